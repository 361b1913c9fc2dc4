#pragma once
// The balance sheet in its styles, the balances under one general head, and the day's purchase or
// sales summary.
#include "frame/core/ReportFilters.h"
#include "platform/db/Keys.h"
#include "platform/report/Rows.h"
#include "reports/core/Criteria.h"

#include <memory>

namespace report {
class Report;
}

namespace reports::accounting {

// ---- Balance sheet ------------------------------------------------------------------------------

// A: by account, English titles; B: the same in Urdu; C (D, E and F show the same): by voucher line.
enum class BalanceSheetStyle { A, B, C };

// Per detail account but the cash account and the cash party's: the opening as of From, the
// period's credits and debits of the chosen unit; only accounts whose balance is not nil.
Statement balanceSheetQuery(const frame::ReportFilters& filters, bool urdu);
// Every voucher line of the period but the cash accounts', with its account's class.
Statement balanceSheetLinesQuery(const frame::ReportFilters& filters);
QString balanceSheetCriteria(const frame::ReportFilters& filters, bool urdu);
// nullptr when there is no row. Throws db::DbError.
std::unique_ptr<report::Report> balanceSheetReport(const frame::ReportFilters& filters,
                                                   BalanceSheetStyle style);

// ---- General-head balances ----------------------------------------------------------------------

struct HeadChoice {
    db::AccountNo head = 0;
    QString headTitle; // as the list shows it
    bool urdu = false;
    bool zeroBalances = false; // list the accounts whose balance is nil too
};

// The general heads: general accounts of level 2 in use, by title.
Statement generalHeadsQuery();
// Per detail account in use directly under the head: its opening as of From, the period's credits
// and debits and its last line's date.
Statement headBalancesQuery(const frame::ReportFilters& filters, const HeadChoice& choice);
QString headCriteria(const frame::ReportFilters& filters, bool urdu);
// Always a report, empty or not.
std::unique_ptr<report::Report> headBalancesReport(const frame::ReportFilters& filters,
                                                   const HeadChoice& choice);

// ---- Purchase and sales summary -----------------------------------------------------------------

// The cash party's cash per date; the net per product and the charge totals; the credit left on
// the other parties per date and party title. Of sales, or of purchases.
struct SummaryRows {
    report::Rows cash;
    report::Rows income;
    report::Rows credit;
};
// The three from one statement.
Statement summaryQuery(const frame::ReportFilters& filters, bool purchases);
SummaryRows summaryRows(const frame::ReportFilters& filters, bool purchases);
// Always a report, with its two sub-reports.
std::unique_ptr<report::Report> summaryReport(const frame::ReportFilters& filters, bool purchases);

} // namespace reports::accounting
