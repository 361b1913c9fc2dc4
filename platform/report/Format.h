#pragma once
// How a value is written on a report page.
#include "platform/db/Currency.h"
#include "platform/report/Definition.h"

#include <string>

namespace report {

enum class NumberStyle {
    Plain, // numbers in their shortest form unless the element gives decimals
    Money  // two decimals with thousands separators unless the element says otherwise
};

// decimalsFromFormula: the places a formula gives (used when the format names one), else -1.
QString formatValue(const QVariant& value, const ValueFormat& format, NumberStyle style, bool designDate,
                    int decimalsFromFormula);
// Appends what formatValue() writes for a value whose exactAmount() is `amount`, where it writes it
// from that amount alone; false, appending nothing, where it writes it otherwise (a plain number's
// shortest form, more than four places).
bool appendKnownAmount(QString& out, db::Currency amount, const ValueFormat& format, NumberStyle style,
                       int decimalsFromFormula);
// The same, onto a text being built.
bool appendKnownAmount(std::u16string& out, db::Currency amount, const ValueFormat& format, NumberStyle style,
                       int decimalsFromFormula);
// Appends what formatValue() writes for a value of a whole-number type where that is its digits
// alone (a code, a count); false, appending nothing, otherwise.
bool appendWholeNumber(std::u16string& out, const QVariant& value, const ValueFormat& format,
                       NumberStyle style);
// Appends what formatValue() writes for a double it writes as the four-place amount it stands for (a
// quantity, a rate); false, appending nothing, otherwise.
bool appendDoubleAmount(std::u16string& out, const QVariant& value, const ValueFormat& format,
                        NumberStyle style, int decimalsFromFormula);
QString formatNumber(double value, int decimals, bool thousands);
// An amount at the given places (0 to 4), half to even, worked out from its exact value.
QString formatAmount(db::Currency value, int decimals, bool thousands);
QString formatDate(const QDate& date, const QString& pattern);

} // namespace report
