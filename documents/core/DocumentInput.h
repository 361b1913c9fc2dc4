#pragma once
// What the document tables can take. A document is checked before it is written, so input they
// can't hold is refused with a message naming the field, the same on both databases, instead of
// the database's own error (or, on SQLite, being stored as it would never read back).
#include "documents/core/DocumentStore.h"
#include "frame/core/Refusal.h"

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

namespace documents {

class InputRefused : public std::runtime_error {
public:
    explicit InputRefused(frame::Refusal refusal)
        : std::runtime_error("document input refused"), m_refusal(std::move(refusal)) {}
    const frame::Refusal& refusal() const { return m_refusal; }

private:
    frame::Refusal m_refusal;
};

// A typed amount as its column's value: the money when it fits, else the number itself, which the
// checks then refuse by the box's name, so that a figure past money's range is never stored as 0.
QVariant amountValue(double number);
// The same of a box's text, read as the number it begins with.
QVariant typedAmount(const QString& text);
// A column's value as money; nothing when it does not fit (or is no number).
std::optional<db::Currency> moneyValue(const QVariant& value);

// A header's amount column and how the kind's window names its box.
struct AmountName {
    const char* column;
    const char* name;
    const char* focus;
};
// The first of the header's amount columns that money can't hold, refused by the kind's name for it
// ("The Kraya Truck is out of range: no amount can be that large."): the kind's `names` first, in
// its window's order, then the other columns by the names every kind shares. Nothing when all fit.
std::optional<frame::Refusal> amountOutOfRange(const Fields& header,
                                               std::initializer_list<AmountName> names = {});
// The first line whose rate, amount or amount worked out (weight ÷ 40 × rate when weighed, else
// quantity × rate) money can't hold, refused by its number as the windows refuse it.
std::optional<frame::Refusal> lineAmountsOutOfRange(const QList<Fields>& lines,
                                                    const char* focus = "txt_rate");

// Throws InputRefused for a text too long for its column or holding a NUL, a number above the highest
// a document can take, a charge, discount or cash below 0 or an amount past money's range, a line
// naming no product, a line's quantity, weight or rate below 0 or its rate, amount or amount worked
// out past money's range, and a party,
// supplier, broker, salesman, carrier, line party or product that no longer exists.
void checkInput(const Fields& header, const QList<Fields>& lines);
// Throws InputRefused unless the header names one of `types` (the kinds table's types of its kind),
// exactly as the table writes it; a header without a Type passes only when `required` is false.
void checkType(const Fields& header, const QStringList& types, bool required);
// Throws InputRefused when the number drawn leaves the series no room.
void checkDrawnNumber(qint64 number);

} // namespace documents
