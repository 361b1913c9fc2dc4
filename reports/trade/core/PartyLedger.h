#pragma once
// The party ledgers and balances: party-wise or area-wise ledgers (one line per party or every
// voucher line), the outstandings, the sales and recovery totals and the current balances. Each
// party's opening is that of its account as of From: the current session's opening plus the
// session's lines before From; the movements are the session's lines of the period.
#include "reports/trade/core/PartyFilter.h"

#include <memory>

namespace reports::trade {

struct PartyPeriod {
    PartyChoices parties;
    QDate from; // null: no period condition
    QDate to;   // null: the From day alone
};

// ---- Party ledger ----------------------------------------------------------------------------------

struct LedgerChoice {
    bool areaWise = false;
    bool summarize = true;
};

Statement partyLedgerQuery(const PartyPeriod& period, LedgerChoice choice);
// The ledger; nullptr when no party has a line in the period. Throws db::DbError.
std::unique_ptr<report::Report> partyLedgerReport(const PartyPeriod& period, LedgerChoice choice);

// ---- Shared pieces ---------------------------------------------------------------------------------

// The criteria line of the party reports: the chosen levels, then the dates.
QString partyCriteria(const PartyPeriod& period);
// Per party account: its opening as of `from` (null From: the session's opening), keyed AccountNo,
// column Opening, to be joined to the parties by their account; the lines before From are summed
// for every party's account, or only for the chosen active parties' accounts.
Statement openingAsOf(const QDate& from);
Statement openingAsOf(const QDate& from, const PartyChoices& parties);
// " IN (SELECT AccountNo ...)": the accounts of the chosen active parties, so that a sum reads only
// their lines.
Statement partyAccounts(const PartyChoices& parties);
// " WHERE ...": the chosen active parties' accounts' lines (VoucherDetails) of the period's session
// and dates, found in the lines' covering index.
Statement partyLines(const PartyPeriod& period);
// The chosen active parties as a condition on the parties' own table under `alias`: a region is
// its areas'.
Statement chosenParties(const PartyChoices& parties, const QString& alias);
// The areas and sectors (`Areas`, `Sectors`) of the parties' own table read as `Parties`, when
// `areaWise`: the reports read these few columns, not the parties' view, whose joins would be
// planned for every party.
QString partyAreas(bool areaWise);
// "Parties.AreaID, Areas.AreaTitle, Parties.SectorID, Sectors.SectorTitle, " for `partyAreas(true)`.
QString partyAreaColumns();
// The chosen parties' session lines of the period summed per account: a derived table (AccountNo,
// Debit, Credit, and LastDate when asked).
Statement partyMoves(const PartyPeriod& period, bool lastDate);
// The period's condition on a voucher date column, with the session's.
Statement periodCondition(const QString& sessionColumn, const QString& dateColumn, const PartyPeriod& period);

} // namespace reports::trade
