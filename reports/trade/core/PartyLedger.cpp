#include "reports/trade/core/PartyLedger.h"

#include "frame/core/AppSettings.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "reportlib/Cls_Accounts.h"
#include "platform/db/Literals.h"

namespace reports::trade {

namespace {

using db::str;

using reports::moneySql;

const char* const kLedgerAreaColumns =
    "vw_PartiesInfo.AreaID, vw_PartiesInfo.AreaTitle, vw_PartiesInfo.SectorID, vw_PartiesInfo.SectorTitle, ";

} // namespace

namespace {

// A party's opening as of From over the accounts `accounts` names (" IN (...)"). The lines before
// From are read only when the session has a voucher dated before it.
Statement openingOf(const QDate& from, const Statement& accounts) {
    const int session = frame::AppSettings.SessionID;
    Statement s{
        str("(SELECT OpeningLines.AccountNo, SUM(OpeningLines.Amount) AS Opening FROM ("
            "SELECT SessionBalances.AccountNo, SessionBalances.OpeningBal AS Amount FROM SessionBalances "
            "WHERE SessionBalances.SessionID = ? AND SessionBalances.AccountNo"),
        {session}};
    s.add(accounts);
    if (from.isValid() && vouchersBefore(session, from)) {
        s.add(str(" UNION ALL SELECT VoucherDetails.AccountNo, CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN "
                  "VoucherDetails.Amount ELSE -VoucherDetails.Amount END AS Amount FROM VoucherDetails "
                  "WHERE VoucherDetails.SessionID = ? AND VoucherDetails.VoucherDate < ? "
                  "AND VoucherDetails.AccountNo"),
              {session, from});
        s.add(accounts);
    }
    s.add(str(") OpeningLines GROUP BY OpeningLines.AccountNo)"));
    return s;
}

} // namespace

Statement openingAsOf(const QDate& from) {
    return openingOf(from, {str(" IN (SELECT AccountNo FROM gen_PartiesInfo)"), {}});
}

Statement openingAsOf(const QDate& from, const PartyChoices& parties) {
    return openingOf(from, partyAccounts(parties));
}

Statement partyAccounts(const PartyChoices& parties) {
    // The parties' own table, not their view: the view's joins would be planned for every sum. A
    // region is its areas'.
    Statement s{str(" IN (SELECT p.AccountNo FROM gen_PartiesInfo p WHERE (p.Discontinue = 0)"), {}};
    PartyChoices own = parties;
    own.region = {};
    s.add(partyConditions(own, str("p")));
    if (parties.region)
        s.add(str(" AND (p.AreaID IN (SELECT gen_AreaInfo.AreaID FROM gen_AreaInfo WHERE "
                  "gen_AreaInfo.RegionID = ?))"),
              {*parties.region.key});
    s.add(str(")"));
    return s;
}

Statement partyMoves(const PartyPeriod& period, bool lastDate) {
    // The latest date costs a comparison of every line: only the reports that print it ask for it.
    Statement s{
        str("(SELECT VoucherDetails.AccountNo, "
            "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END) AS Debit, "
            "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN VoucherDetails.Amount ELSE 0 END) AS Credit") +
            (lastDate ? str(", MAX(VoucherDetails.VoucherDate) AS LastDate") : QString()) +
            str(" FROM VoucherDetails WHERE VoucherDetails.AccountNo"),
        {}};
    s.add(partyAccounts(period.parties));
    s.add(periodCondition(str("VoucherDetails.SessionID"), str("VoucherDetails.VoucherDate"), period));
    s.add(str(" GROUP BY VoucherDetails.AccountNo)"));
    return s;
}

Statement partyLines(const PartyPeriod& period) {
    Statement s{str("(SELECT VoucherDetails.VoucherDetailID, VoucherDetails.VoucherID, VoucherDetails.AccountNo, "
                    "VoucherDetails.VoucherDate, VoucherDetails.Description, "
                    "CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END AS Debit, "
                    "CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN VoucherDetails.Amount ELSE 0 END AS Credit "
                    "FROM VoucherDetails WHERE VoucherDetails.AccountNo"),
                {}};
    s.add(partyAccounts(period.parties));
    s.add(periodCondition(str("VoucherDetails.SessionID"), str("VoucherDetails.VoucherDate"), period));
    s.add(str(")"));
    return s;
}

Statement periodCondition(const QString& sessionColumn, const QString& dateColumn,
                          const PartyPeriod& period) {
    Statement s{QStringLiteral(" AND (%1 = ?)").arg(sessionColumn), {frame::AppSettings.SessionID}};
    if (period.from.isValid()) {
        if (period.to.isValid())
            s.add(QStringLiteral(" AND (%1 BETWEEN ? AND ?)").arg(dateColumn), {period.from, period.to});
        else
            s.add(QStringLiteral(" AND (%1 = ?)").arg(dateColumn), {period.from});
    }
    return s;
}

QString partyCriteria(const PartyPeriod& period) {
    CriteriaLine line;
    addPartyCriteria(line, period.parties);
    line.addDates(period.from, period.to);
    return line.text();
}

Statement partyLedgerQuery(const PartyPeriod& period, LedgerChoice choice) {
    const QString area = choice.areaWise ? str(kLedgerAreaColumns) : QString();
    const QString opening = moneySql(str("COALESCE(Opening.Opening, 0)")) + str(" AS Opening, ");
    Statement s;
    // A summary's party totals are its account's: the lines are summed once per account, never
    // once per party's line.
    if (choice.summarize) {
        s.add(str("SELECT ") + area +
              str("vw_PartiesInfo.PartyID, vw_PartiesInfo.PartyCode, vw_PartiesInfo.PartyTitle, ") + opening +
              moneySql(str("Lines.Debit")) + str(" AS Debit, ") + moneySql(str("Lines.Credit")) +
              str(" AS Credit FROM vw_PartiesInfo INNER JOIN "));
        s.add(partyMoves(period, false));
    } else {
        s.add(str("SELECT ") + area +
              str("vw_PartiesInfo.PartyID, vw_PartiesInfo.PartyCode, vw_PartiesInfo.PartyTitle, ") + opening +
              str("COALESCE(Lines.Debit, 0) AS Debit, COALESCE(Lines.Credit, 0) AS Credit, ") +
              (choice.areaWise ? str("Lines.VoucherDate, Lines.Description")
                               : str("Lines.Description, Lines.VoucherDate")) +
              str(" FROM vw_PartiesInfo INNER JOIN "));
        s.add(partyLines(period));
    }
    s.add(str(" Lines ON vw_PartiesInfo.AccountNo = Lines.AccountNo LEFT JOIN "));
    s.add(openingAsOf(period.from, period.parties));
    s.add(str(
        " Opening ON Opening.AccountNo = vw_PartiesInfo.AccountNo WHERE (vw_PartiesInfo.Discontinue = 0)"));
    s.add(partyConditions(period.parties));
    if (choice.summarize) {
        s.add(str(" ORDER BY vw_PartiesInfo.PartyTitle, vw_PartiesInfo.PartyID"));
    } else {
        // Every line stands alone, so two alike on one day both count.
        s.add(str(" ORDER BY vw_PartiesInfo.PartyTitle, vw_PartiesInfo.PartyID, Lines.VoucherDate, "
                  "Lines.VoucherID, Lines.VoucherDetailID"));
    }
    return s;
}

std::unique_ptr<report::Report> partyLedgerReport(const PartyPeriod& period, LedgerChoice choice) {
    const int first = choice.areaWise ? 7 : 3;
    const report::Rows rows = queryRows(partyLedgerQuery(period, choice), {first, first + 1, first + 2});
    if (rows.rowCount() == 0)
        return nullptr;
    auto& library = ravelko::instance();
    std::unique_ptr<report::Report> rpt;
    if (choice.areaWise && choice.summarize) {
        rpt = library.rpt_AreaWisePartyLedgerReport();
        rpt->ReportTitle(str("Area Wise Summarize Ledger Report"));
    } else if (choice.areaWise) {
        rpt = library.rpt_AreaWisePartyDetailLedgerReport();
        rpt->ReportTitle(str("Area Wise Detail Ledger Report"));
    } else if (choice.summarize) {
        rpt = library.rpt_PartyWiseLedgerReport();
        rpt->ReportTitle(str("Parties Summarize Ledger Report"));
    } else {
        rpt = library.rpt_PartyWiseDetailLedgerReport();
        rpt->ReportTitle(str("Parties Detail Ledger Report"));
    }
    rpt->Database().SetDataSource(rows);
    setEnglishFormulas(*rpt, partyCriteria(period));
    return rpt;
}

} // namespace reports::trade
