#pragma once
// The trial balance, the subsidiary sheet (the trial balance of one general account's detail
// accounts) and the chart-of-accounts listing: their queries and their report objects.
#include "frame/core/ReportFilters.h"
#include "platform/db/Keys.h"
#include "reports/core/Criteria.h"

#include <memory>
#include <optional>

namespace report {
class Report;
}

namespace reports::accounting {

// " FROM Accounts LEFT JOIN ..." with, per account, its opening as of From (kOpeningAsOf: the
// session's opening plus the session's lines before From, every business unit) and its lines of
// the chosen session, unit and dates (kDebit, kCredit; kMoved: it has one; Movement.LastDate, the
// latest line's date, when `lastDate`). The figures are the sums as they stand, for reading through
// Currency; a comparison in SQL takes them through moneySql.
extern const QString kOpeningAsOf;
extern const QString kDebit;
extern const QString kCredit;
extern const QString kMoved;
Statement accountFiguresSource(const frame::ReportFilters& filters, bool lastDate = false);

// Per account: its opening as of From (the session's opening plus the session's lines before From,
// every business unit), and its debits and credits of the chosen session, unit and dates. Listed
// are the accounts with a line in the period or an opening; with `filters.overall` every account.
// `parent`: only the detail accounts directly under that general account.
Statement trialBalanceQuery(const frame::ReportFilters& filters, std::optional<db::AccountNo> parent = {});

// The report (rpt_TrialBalanceDetail) over those rows; nullptr when there is none, unless
// `showEmpty`. Throws db::DbError.
std::unique_ptr<report::Report> trialBalanceReport(const frame::ReportFilters& filters,
                                                   std::optional<db::AccountNo> parent = {},
                                                   bool showEmpty = false);

// The general accounts a subsidiary sheet is made for: in use and not a root, by title.
Statement subsidiaryParentsQuery();

// Every account, discontinued ones too, by number (rpt_COA_Report); nullptr when there is none.
std::unique_ptr<report::Report> chartOfAccountsReport();

} // namespace reports::accounting
