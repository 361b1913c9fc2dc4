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


// A party's opening as of From over the accounts `accounts` names (" IN (...)"). The days before
// From are read only when the session has a voucher dated before it; without them the opening is
// the session's one row per account, read as it stands so that the joins seek it.
Statement openingOf(const QDate& from, const Statement& accounts) {
    const int session = frame::AppSettings.SessionID;
    const bool linesBefore = from.isValid() && vouchersBefore(session, from);
    if (!linesBefore) {
        // Every user joins it to the chosen parties by account: the session's rows are seeked there,
        // and a test of each against the parties' list would only repeat that join.
        return {str("(SELECT SessionBalances.AccountNo, SessionBalances.OpeningBal AS Opening FROM "
                    "SessionBalances WHERE SessionBalances.SessionID = ?)"),
                {session}};
    }
    Statement s{
        str("(SELECT OpeningLines.AccountNo, SUM(OpeningLines.Amount) AS Opening FROM ("
            "SELECT SessionBalances.AccountNo, SessionBalances.OpeningBal AS Amount FROM SessionBalances "
            "WHERE SessionBalances.SessionID = ? AND SessionBalances.AccountNo"),
        {session}};
    s.add(accounts);
    // The kept days before From, one row an account and day, not the lines of those days.
    s.add(str(" UNION ALL SELECT AccountDayBalances.AccountNo, "
              "AccountDayBalances.Debit - AccountDayBalances.Credit AS Amount FROM AccountDayBalances "
              "WHERE AccountDayBalances.SessionID = ? AND AccountDayBalances.BalanceDate < ? "
              "AND AccountDayBalances.AccountNo"),
          {session, from});
    s.add(accounts);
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
    Statement s{str(" IN (SELECT p.AccountNo FROM gen_PartiesInfo p WHERE "), {}};
    s.add(chosenParties(parties, str("p")));
    s.add(str(")"));
    return s;
}

Statement partyLines(const PartyPeriod& period) {
    Statement s{str(" WHERE VoucherDetails.AccountNo"), {}};
    s.add(partyAccounts(period.parties));
    s.add(periodCondition(str("VoucherDetails.SessionID"), str("VoucherDetails.VoucherDate"), period));
    return s;
}

Statement chosenParties(const PartyChoices& parties, const QString& alias) {
    Statement s{QStringLiteral("(%1.Discontinue = 0)").arg(alias), {}};
    PartyChoices own = parties;
    own.region = {};
    s.add(partyConditions(own, alias));
    if (parties.region)
        s.add(QStringLiteral(" AND (%1.AreaID IN (SELECT gen_AreaInfo.AreaID FROM gen_AreaInfo WHERE "
                             "gen_AreaInfo.RegionID = ?))")
                  .arg(alias),
              {*parties.region.key});
    return s;
}

QString partyAreas(bool areaWise) {
    return areaWise ? str(" LEFT JOIN gen_AreaInfo Areas ON Areas.AreaID = Parties.AreaID"
                          " LEFT JOIN gen_SectorInfo Sectors ON Sectors.SectorID = Parties.SectorID")
                    : QString();
}

QString partyAreaColumns() {
    return str("Parties.AreaID, Areas.AreaTitle, Parties.SectorID, Sectors.SectorTitle, ");
}

Statement partyMoves(const PartyPeriod& period, bool lastDate) {
    // A line is a debit or a credit (the table holds no other side), so the credits are the lines'
    // total less the debits: one test of the side per line, not two. The latest date is one step
    // down each account's range of the session's date index, taken once per account: a comparison
    // of every line's date costs more.
    Statement s{
        str("(SELECT VoucherDetails.AccountNo, "
            "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END) AS Debit, "
            "SUM(VoucherDetails.Amount) - "
            "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END) AS Credit"),
        {}};
    if (lastDate) {
        s.add(str(", (SELECT MAX(Latest.VoucherDate) FROM VoucherDetails Latest WHERE "
                  "(Latest.AccountNo = VoucherDetails.AccountNo)"));
        s.add(periodCondition(str("Latest.SessionID"), str("Latest.VoucherDate"), period));
        s.add(str(") AS LastDate"));
    }
    s.add(str(" FROM VoucherDetails"));
    s.add(partyLines(period));
    s.add(str(" GROUP BY VoucherDetails.AccountNo)"));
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
    const QString area = choice.areaWise ? partyAreaColumns() : QString();
    const QString opening = moneySql(str("COALESCE(Opening.Opening, 0)")) + str(" AS Opening, ");
    Statement s;
    const QString parties = str("Parties.PartyID, Parties.PartyCode, Parties.PartyTitle, ");
    if (choice.summarize) {
        // A summary's party totals are its account's: the lines are summed once per account, never
        // once per party's line, and only the parties with lines are looked up.
        s.add(str("SELECT ") + area + parties + opening + moneySql(str("Lines.Debit")) + str(" AS Debit, ") +
              moneySql(str("Lines.Credit")) + str(" AS Credit FROM "));
        s.add(partyMoves(period, false));
        s.add(str(" Lines INNER JOIN gen_PartiesInfo Parties ON Parties.AccountNo = Lines.AccountNo") +
              partyAreas(choice.areaWise) + str(" LEFT JOIN "));
        s.add(openingAsOf(period.from, period.parties));
        s.add(str(" Opening ON Opening.AccountNo = Parties.AccountNo WHERE "));
    } else {
        // The chosen parties' lines read by their own session and date, joined straight to them (a
        // plain join is planned in about half the time a derived table of the lines takes), each
        // party's opening found once before its lines. The parties come first, walked in the
        // report's order from their title index, and each one's lines follow in date order from the
        // session's account index: only the lines of one party's day are put in order, never all
        // of them (on a large book, SQLite's sort of every line wrote gigabytes and took longer
        // than the lines' reading). SQLite keeps a CROSS JOIN's tables in the order written.
        s.add(str("SELECT ") + area + parties + opening +
              str("CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END AS Debit, "
                  "CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN VoucherDetails.Amount ELSE 0 END AS Credit, ") +
              (choice.areaWise ? str("VoucherDetails.VoucherDate, VoucherDetails.Description")
                               : str("VoucherDetails.Description, VoucherDetails.VoucherDate")) +
              str(" FROM gen_PartiesInfo Parties") + partyAreas(choice.areaWise) + str(" LEFT JOIN "));
        s.add(openingAsOf(period.from, period.parties));
        s.add(str(" Opening ON Opening.AccountNo = Parties.AccountNo CROSS JOIN VoucherDetails WHERE "
                  "(VoucherDetails.AccountNo = Parties.AccountNo) AND "));
    }
    s.add(chosenParties(period.parties, str("Parties")));
    if (choice.summarize) {
        s.add(str(" ORDER BY Parties.PartyTitle, Parties.PartyID"));
    } else {
        s.add(periodCondition(str("VoucherDetails.SessionID"), str("VoucherDetails.VoucherDate"), period));
        // Every line stands alone, so two alike on one day both count.
        s.add(str(" ORDER BY Parties.PartyTitle, Parties.PartyID, VoucherDetails.VoucherDate, "
                  "VoucherDetails.VoucherID, VoucherDetails.VoucherDetailID"));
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
