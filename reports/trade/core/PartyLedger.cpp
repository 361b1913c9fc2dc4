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

Statement openingAsOf(const QDate& from) {
    const int session = frame::AppSettings.SessionID;
    Statement s{
        str("(SELECT OpeningLines.AccountNo, SUM(OpeningLines.Amount) AS Opening FROM ("
            "SELECT SessionBalances.AccountNo, SessionBalances.OpeningBal AS Amount FROM SessionBalances "
            "WHERE SessionBalances.SessionID = ?"),
        {session}};
    if (from.isValid())
        s.add(str(" UNION ALL SELECT VoucherDetails.AccountNo, CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN "
                  "VoucherDetails.Amount ELSE -VoucherDetails.Amount END AS Amount FROM VoucherDetails "
                  "INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID "
                  "WHERE VoucherDetails.SessionID = ? AND Voucher.VoucherDate < ? AND VoucherDetails.AccountNo "
                  "IN (SELECT AccountNo FROM gen_PartiesInfo)"),
              {session, from});
    s.add(str(") OpeningLines GROUP BY OpeningLines.AccountNo)"));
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
    if (choice.summarize)
        s.add(str("SELECT ") + area +
              str("vw_PartiesInfo.PartyID, vw_PartiesInfo.PartyCode, vw_PartiesInfo.PartyTitle, ") + opening +
              moneySql(str("SUM(vw_VouchersDetail.Debit)")) + str(" AS Debit, ") +
              moneySql(str("SUM(vw_VouchersDetail.Credit)")) + str(" AS Credit"));
    else
        s.add(str("SELECT ") + area +
              str("vw_PartiesInfo.PartyID, vw_PartiesInfo.PartyCode, vw_PartiesInfo.PartyTitle, ") + opening +
              str("COALESCE(vw_VouchersDetail.Debit, 0) AS Debit, COALESCE(vw_VouchersDetail.Credit, 0) AS "
                  "Credit, ") +
              (choice.areaWise ? str("vw_VouchersDetail.VoucherDate, vw_VouchersDetail.Description")
                               : str("vw_VouchersDetail.Description, vw_VouchersDetail.VoucherDate")));
    s.add(str(" FROM vw_PartiesInfo INNER JOIN vw_VouchersDetail ON vw_PartiesInfo.AccountNo = "
              "vw_VouchersDetail.AccountNo LEFT JOIN "));
    s.add(openingAsOf(period.from));
    s.add(str(
        " Opening ON Opening.AccountNo = vw_PartiesInfo.AccountNo WHERE (vw_PartiesInfo.Discontinue = 0)"));
    s.add(partyConditions(period.parties));
    s.add(periodCondition(str("vw_VouchersDetail.SessionID"), str("vw_VouchersDetail.VoucherDate"), period));
    if (choice.summarize) {
        s.add(str(" GROUP BY ") + area +
              str("vw_PartiesInfo.PartyID, vw_PartiesInfo.PartyCode, vw_PartiesInfo.PartyTitle, "
                  "Opening.Opening"));
        s.add(str(" ORDER BY vw_PartiesInfo.PartyTitle, vw_PartiesInfo.PartyID"));
    } else {
        // Every line stands alone, so two alike on one day both count.
        s.add(
            str(" ORDER BY vw_PartiesInfo.PartyTitle, vw_PartiesInfo.PartyID, vw_VouchersDetail.VoucherDate, "
                "vw_VouchersDetail.VoucherID, vw_VouchersDetail.VoucherDetailID"));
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
