#pragma once
// What the party, trade and stock reports share without a window: the criteria line, the usual
// formula fields, and the rows a report object is given.
#include "reports/core/Criteria.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace report {
class Report;
struct Rows;
} // namespace report

namespace reports::trade {

using reports::dateText;
using reports::Statement;

// A chosen item of a list: its key and the text it shows; no key: nothing chosen.
struct Choice {
    std::optional<qint64> key;
    QString text;

    explicit operator bool() const { return key.has_value(); }
};

// The line of filters a report prints: pieces joined by ", ", then the dates.
class CriteriaLine {
public:
    // label and text, after ", " when the line is not empty.
    void add(const QString& label, const QString& text);
    // " Date From: " From " To " To, or " Dated: " From when To is empty; nothing without From.
    void addDates(const QDate& from, const QDate& to);
    // " Date From: " From " To " To, or " Dated: " From when To is From.
    void addPeriod(const QDate& from, const QDate& to);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Formula fields 1 to 3 of the English reports: company, criteria, letter-head footer.
void setEnglishFormulas(report::Report& rpt, const QString& criteria);
// Formula fields 1 to 3 of the Urdu reports: Urdu company, `heading`, Urdu letter-head footer.
void setUrduFormulas(report::Report& rpt, const QString& heading);

// The rows of a statement, the money columns (0-based) read exactly through Currency; with
// `keepNulls` a NULL among them stays NULL.
report::Rows queryRows(const Statement& query, const QList<int>& moneyColumns = {}, bool keepNulls = false);

// The fixed Urdu heading of the credit-accounts lists.
QString creditListHeading();

} // namespace reports::trade
