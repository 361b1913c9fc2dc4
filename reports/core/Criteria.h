#pragma once
// What every report shares without a window: the filter clauses with their bound values, the
// criteria line a report prints, and the rows a report object is given.
#include "frame/core/Refusal.h"
#include "frame/core/ReportFilters.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

namespace db {
class Recordset;
}
namespace report {
struct Rows;
}

namespace reports {

// An SQL text and the values for its placeholders, in order.
struct Statement {
    QString text;
    QVariantList params;

    Statement& add(const QString& clause, const QVariantList& values = {});
    Statement& add(const Statement& other) { return add(other.text, other.params); }
};

// The columns the common clauses test, qualified by a fixed name of our own ("vw_VouchersDetail").
struct FilterColumns {
    QString session;
    QString businessUnit; // empty: the source has none, no clause
    QString date;

    // The usual three columns of a voucher-line source.
    static FilterColumns of(const QString& source);
};

// The clauses of the chosen filters, each only when set, in the order session, business unit,
// dates (From and To: between; From alone: that day; no From: none).
Statement filterClauses(const FilterColumns& columns, const frame::ReportFilters& filters);

// Whether a voucher of the session (of any session when none) is dated before the day. As a rule
// none is dated before its session's first day: an opening as of that day then needs no sum of
// lines.
bool vouchersBefore(std::optional<int> sessionId, const QDate& day);
// Whether a voucher of the session (of any session when none) is dated after the day: none is when
// To is the session's end or its latest day, and the lines up to To are then every line.
bool vouchersAfter(std::optional<int> sessionId, const QDate& day);

// "dd-MMM-yyyy" with English month names, whatever the system's language.
QString dateText(const QDate& day);

// The criteria line: "Session: " title, "B-Unit: " title (when withUnit), then the dates
// (" Date From: " From " To " To, or " Dated: " From), parts joined by ", ".
QString criteriaText(const frame::ReportFilters& filters, bool withUnit);

// Show without a chosen session is refused by the windows whose figures need one.
frame::Refusal noSessionRefusal();

// The rows of a query for a report, the money columns (0-based) read exactly through Currency, so
// that totals are right to the last digit on every driver.
report::Rows reportRows(const db::Recordset& rows, const QList<int>& moneyColumns);
// The same, taking the recordset's rows over rather than copying them.
report::Rows reportRows(db::Recordset&& rows, const QList<int>& moneyColumns);
// The same, read from the query straight into the report's compact columns. With `keepNulls` a
// money column's NULL stays NULL (printed as no figure) rather than reading as 0.
report::Rows reportRows(const Statement& query, const QList<int>& moneyColumns, bool keepNulls = false);

// An amount worked out in SQL, taken at the ten-thousandth: sums of REAL amounts on SQLite leave
// residues (10.10 + 20.20 - 30.30 is not 0), so every amount a report compares or totals in SQL
// goes through this, and every amount it lists that is not read through Currency (reportRows),
// which takes it at the ten-thousandth itself.
QString moneySql(const QString& expression);

// An amount handed to a report as a formula value: exact, to the last ten-thousandth, so that a
// ledger's closing is the account's balance.
QVariant amountFormula(db::Currency amount);

} // namespace reports
