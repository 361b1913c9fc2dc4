#pragma once
// The ledger-like reports: one account's ledger (English or Urdu), the all-accounts ledger, the
// transaction book, and the day book and cash book. Each opens with a balance as of From: the
// session's opening plus the session's lines before From, over every business unit.
#include "frame/core/ReportFilters.h"
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"
#include "platform/report/Rows.h"
#include "reports/core/Criteria.h"

#include <memory>

namespace report {
class Report;
}

namespace reports::accounting {

// The balance of the account at the start of From in the chosen session (From empty: the session's
// opening). Throws db::DbError.
db::Currency openingAsOf(const frame::ReportFilters& filters, db::AccountNo account);
// The same for the cash account of the settings.
db::Currency openingAsOfCash(const frame::ReportFilters& filters);
// The cash account's own balance at the end of the period: its opening as of From and its lines of
// the chosen session, unit and dates. The books print it as their cash closing, whatever the cash
// party's account carries. Throws db::DbError.
db::Currency closingOfCash(const frame::ReportFilters& filters);
// The same from the opening as of From already taken.
db::Currency closingOfCash(const frame::ReportFilters& filters, db::Currency opening);

// A LIKE pattern matching texts that contain `text` (or begin with it), its own wildcards taken
// literally; used with ESCAPE '!'.
QString likeContaining(const QString& text);
QString likeStartingWith(const QString& text);

struct LedgerChoice {
    db::AccountNo account = 0;
    QString accountNoText; // as the number box shows it
    QString accountTitle;  // as the list shows it
    bool urdu = false;
    db::Currency amount; // zero: every amount
    QString remarks;     // blank: every description
};

Statement accountLedgerQuery(const frame::ReportFilters& filters, const LedgerChoice& choice);
// "A/c Title: 130004 - Title,  From: 01-Dec-2008 To 03-Dec-2008" and its Urdu twin.
QString ledgerCriteria(const frame::ReportFilters& filters, const LedgerChoice& choice,
                       const QString& urduTitle);
// Always a report: a range without lines shows the opening alone.
std::unique_ptr<report::Report> accountLedgerReport(const frame::ReportFilters& filters,
                                                    const LedgerChoice& choice);

// Every line but the cash account's and the cash party's account's (vw_VouchersDetail).
Statement allAccountsLedgerQuery(const frame::ReportFilters& filters);
std::unique_ptr<report::Report> allAccountsLedgerReport(const frame::ReportFilters& filters);

// A book as its report prints it, from one read of the period's lines: the cash opening as of From,
// the rows, style A's income and expense sides (amounts under Debit) and the cash account's own
// closing, whatever the cash party's account carries.
struct BookRows {
    db::Currency opening;
    report::Rows lines;
    report::Rows income;
    report::Rows expense;
    db::Currency closing;
};

// The period's lines, each with its account's session opening, but the cash account's and the cash
// party's account's, by date, voucher and account, Credit before Debit.
BookRows transactionBookRows(const frame::ReportFilters& filters);
std::unique_ptr<report::Report> transactionBookReport(const frame::ReportFilters& filters);

enum class DayBookStyle { A, B };
// Both books turn the sides: a line credited stands under Debit (received), one debited under
// Credit (paid), so that opening + Debit - Credit follows the cash. The cash book: the lines of the
// vouchers that move cash, but the cash account's own. The day book: every line but the cash
// account's and the cash party's. Rows by date, voucher and account; the sides by date, voucher and
// line.
BookRows dayBookRows(const frame::ReportFilters& filters, bool cashBook);
std::unique_ptr<report::Report> dayBookReport(const frame::ReportFilters& filters, bool cashBook,
                                              DayBookStyle style);

} // namespace reports::accounting
