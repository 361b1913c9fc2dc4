#pragma once
// Party balances over a period, one row per party: the outstandings, the sales and recovery totals
// and the current balances. The opening is the party account's as of From (the current session's
// opening and its lines before From), the debits and credits its session lines of the period.
#include "reports/trade/core/PartyLedger.h"

namespace reports::trade {

// ---- Outstandings ----------------------------------------------------------------------------------

// Summary: parties with lines in the period whose balance is not zero. Detail: one row per party
// and voucher of the period, in one statement (the report reads the same rows through
// outstandingsDetailRows).
Statement outstandingsQuery(const PartyPeriod& period, bool detail);
// The detail's rows, those of outstandingsQuery(period, true) in its order, without a sort of them
// all: each account's vouchers read once in order, then repeated for every chosen party of it.
report::Rows outstandingsDetailRows(const PartyPeriod& period);
std::unique_ptr<report::Report> outstandingsReport(const PartyPeriod& period, bool detail);

// ---- Sales and recovery ----------------------------------------------------------------------------

struct SalesRecoveryChoice {
    bool areaWise = false;
    bool activity = true;
};

// Every active party the filters keep, with or without movements.
Statement salesRecoveryQuery(const PartyPeriod& period, SalesRecoveryChoice choice);
std::unique_ptr<report::Report> salesRecoveryReport(const PartyPeriod& period, SalesRecoveryChoice choice);

// ---- Current balances ------------------------------------------------------------------------------

struct BalanceChoice {
    bool urdu = false;    // Style B: the Urdu name, ordered by its first letter
    bool zeroToo = false; // parties whose balance is zero listed too
};

// Every active party but the cash party; zero balances only when asked.
Statement currentBalancesQuery(const PartyPeriod& period, BalanceChoice choice);
// The report, empty when no party is listed. Throws db::DbError.
std::unique_ptr<report::Report> currentBalancesReport(const PartyPeriod& period, BalanceChoice choice);
// The Urdu date line: "تاريخ : " From, and " تا " To when it differs.
QString urduDates(const QDate& from, const QDate& to);

} // namespace reports::trade
