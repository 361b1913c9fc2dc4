#include "reports/trade/core/PartyBills.h"

#include "documents/core/DocumentKinds.h"
#include "frame/core/Lookups.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "reportlib/Cls_Accounts.h"
#include "reports/trade/core/ProductFilter.h"
#include "platform/db/Literals.h"

namespace reports::trade {

namespace {

using db::str;

using reports::moneySql;

bool isPurchase(BillStyle style) {
    return style == BillStyle::PurchaseSummary || style == BillStyle::PurchaseDetail;
}

bool byDocumentParty(BillStyle style) {
    return style < BillStyle::DetailA;
}

// The lines that name a party of their own, joined to that party; with the party's account
// opening as of From when `opening` (a party without one gets 0).
Statement lineParties(const PartyPeriod& period, bool opening) {
    Statement s{
        str(" FROM data_SalesInfo INNER JOIN data_SalesDetailInfo ON data_SalesInfo.SalesID = "
            "data_SalesDetailInfo.SalesID INNER JOIN vw_PartiesInfo ON data_SalesDetailInfo.PartyID = "
            "vw_PartiesInfo.PartyID"),
        {}};
    if (opening) {
        s.add(str(" LEFT JOIN "));
        s.add(openingAsOf(period.from));
        s.add(str(" Opening ON Opening.AccountNo = vw_PartiesInfo.AccountNo"));
    }
    return s;
}

// The documents' party and product joins of the styles by document party. The products are named
// from their own table: their view, a join, is built whole by SQLite on the right of a LEFT JOIN.
Statement documentParties(BillStyle style) {
    if (style == BillStyle::PurchaseSummary || style == BillStyle::SalesSummary)
        return {str(" FROM data_SalesInfo LEFT JOIN vw_PartiesInfo ON data_SalesInfo.PartyID = "
                    "vw_PartiesInfo.PartyID"),
                {}};
    return {str(" FROM data_SalesInfo INNER JOIN data_SalesDetailInfo ON data_SalesInfo.SalesID = "
                "data_SalesDetailInfo.SalesID LEFT JOIN vw_PartiesInfo ON data_SalesInfo.PartyID = "
                "vw_PartiesInfo.PartyID LEFT JOIN gen_ProductsInfo ON data_SalesDetailInfo.ProductID = "
                "gen_ProductsInfo.ProductID"),
            {}};
}

QString selectList(BillStyle style) {
    const QString opening = moneySql(str("COALESCE(Opening.Opening, 0)")) + str(" AS OpeningBal, ");
    switch (style) {
    case BillStyle::PurchaseSummary:
    case BillStyle::SalesSummary:
        return str("SELECT data_SalesInfo.SalesID, data_SalesInfo.SalesVNo, data_SalesInfo.SalesDate, "
                   "vw_PartiesInfo.PartyID, vw_PartiesInfo.PartyTitle, data_SalesInfo.TotalAmount, "
                   "data_SalesInfo.Bardana, data_SalesInfo.Commission, data_SalesInfo.Tulai, "
                   "data_SalesInfo.GrossAmount, data_SalesInfo.CashReceived");
    case BillStyle::PurchaseDetail:
    case BillStyle::SalesDetail:
        // Quantity and weight summed per document and product; the rate a plain average.
        return str(
            "SELECT data_SalesInfo.PartyID, vw_PartiesInfo.PartyTitle, data_SalesInfo.SalesID, "
            "data_SalesInfo.SalesVNo, data_SalesInfo.SalesDate, gen_ProductsInfo.ProductID, "
            "gen_ProductsInfo.ProductCode, gen_ProductsInfo.ProductTitle, "
            "SUM(data_SalesDetailInfo.Quantity) AS Quantity, SUM(data_SalesDetailInfo.Weight) AS Weight, "
            "AVG(data_SalesDetailInfo.UnitRate) AS UnitRate");
    case BillStyle::DetailA:
        return str(
            "SELECT data_SalesInfo.SalesID, data_SalesInfo.SalesVNo, data_SalesInfo.SalesDate, "
            "data_SalesDetailInfo.PartyID, vw_PartiesInfo.PartyCode, vw_PartiesInfo.PartyTitle, "
            "vw_PartiesInfo.Address, data_SalesDetailInfo.ProductID, gen_ProductsInfo.ProductTitle, "
            "data_SalesDetailInfo.Quantity, data_SalesDetailInfo.UnitRate, data_SalesDetailInfo.Amount AS "
            "amount, data_SalesDetailInfo.AmountAcc");
    case BillStyle::DetailB:
        return str("SELECT data_SalesDetailInfo.PartyID, vw_PartiesInfo.PartyCode, "
                   "vw_PartiesInfo.PartyTitle, "
                   "vw_PartiesInfo.Address, ") +
               opening +
               str("SUM(COALESCE(data_SalesDetailInfo.Quantity, 0)) AS Quantity, "
                   "data_SalesDetailInfo.UnitRate, ") +
               moneySql(str("SUM(COALESCE(data_SalesDetailInfo.Amount, 0))")) + str(" AS Amount, ") +
               moneySql(str("SUM(COALESCE(data_SalesDetailInfo.AmountAcc, 0))")) + str(" AS AmountAcc");
    case BillStyle::DetailC:
        return str("SELECT data_SalesDetailInfo.PartyID, vw_PartiesInfo.PartyCode, "
                   "vw_PartiesInfo.PartyTitle, "
                   "vw_PartiesInfo.Address, ") +
               opening +
               str("data_SalesInfo.SalesDate, COALESCE(data_SalesDetailInfo.Quantity, 0) AS Quantity, "
                   "data_SalesDetailInfo.UnitRate, COALESCE(data_SalesDetailInfo.Amount, 0) AS Amount, "
                   "COALESCE(data_SalesDetailInfo.AmountAcc, 0) AS AmountAcc");
    }
    return {};
}

QString tail(BillStyle style) {
    // Ties are broken by the document and the line, so the order is the same on every database.
    const QString byDocumentPartyTitle = str(
        " ORDER BY COALESCE(vw_PartiesInfo.PartyTitle, ''), vw_PartiesInfo.PartyID, data_SalesInfo.SalesID");
    switch (style) {
    case BillStyle::PurchaseSummary:
    case BillStyle::SalesSummary:
        // A document is one row of its own.
        return byDocumentPartyTitle;
    case BillStyle::PurchaseDetail:
    case BillStyle::SalesDetail:
        return str(" GROUP BY gen_ProductsInfo.ProductID, gen_ProductsInfo.ProductCode, "
                   "gen_ProductsInfo.ProductTitle, "
                   "data_SalesDetailInfo.ProductID, data_SalesInfo.SalesID, data_SalesInfo.SalesVNo, "
                   "data_SalesInfo.SalesDate, data_SalesInfo.PartyID, vw_PartiesInfo.PartyID, "
                   "vw_PartiesInfo.PartyTitle") +
               byDocumentPartyTitle + str(", gen_ProductsInfo.ProductTitle, data_SalesDetailInfo.ProductID");
    case BillStyle::DetailA:
    case BillStyle::DetailC:
        // Every line is a row: two alike both count.
        return str(" ORDER BY vw_PartiesInfo.PartyCode, vw_PartiesInfo.PartyID, data_SalesInfo.SalesDate, "
                   "data_SalesInfo.SalesID, data_SalesDetailInfo.SalesDetailID");
    case BillStyle::DetailB:
        return str(
            " GROUP BY data_SalesDetailInfo.PartyID, vw_PartiesInfo.PartyCode, vw_PartiesInfo.PartyTitle, "
            "vw_PartiesInfo.Address, data_SalesDetailInfo.UnitRate, Opening.Opening"
            " ORDER BY vw_PartiesInfo.PartyCode, data_SalesDetailInfo.PartyID, "
            "data_SalesDetailInfo.UnitRate");
    }
    return {};
}

// The money columns of each style (0-based), read exactly through Currency.
QList<int> moneyColumns(BillStyle style) {
    switch (style) {
    case BillStyle::PurchaseSummary:
    case BillStyle::SalesSummary:
        return {5, 6, 7, 8, 9, 10};
    case BillStyle::PurchaseDetail:
    case BillStyle::SalesDetail:
        return {};
    case BillStyle::DetailA:
        return {11, 12};
    case BillStyle::DetailB:
        return {4, 7, 8};
    case BillStyle::DetailC:
        return {4, 8, 9};
    }
    return {};
}

} // namespace

QStringList billStyleNames() {
    return {str("Purchase Summary Report"), str("Purchase Detail Report"), str("Sales Summary Report"),
            str("Sales Detail Report"),     str("Purchase Detail A"),      str("Purchase Detail B"),
            str("Purchase Detail C")};
}

Statement partyBillsQuery(const PartyPeriod& period, BillStyle style) {
    Statement s{selectList(style), {}};
    if (byDocumentParty(style))
        s.add(documentParties(style));
    else
        s.add(lineParties(period, style != BillStyle::DetailA));
    if (style == BillStyle::DetailA)
        s.add(
            str(" INNER JOIN gen_ProductsInfo ON data_SalesDetailInfo.ProductID = gen_ProductsInfo.ProductID"));
    s.add(str(" WHERE (data_SalesInfo.SalesID > 0)"));
    if (byDocumentParty(style))
        s.add(str(" AND (data_SalesInfo.Type = ?)"), {documents::kindType(isPurchase(style) ? documents::KindId::Purchase : documents::KindId::Sales)});
    // On the line styles every panel level narrows the line party, whatever the document names.
    s.add(partyConditions(period.parties));
    s.add(periodCondition(str("data_SalesInfo.SalesDate"), period.from, period.to));
    s.add(tail(style));
    return s;
}

std::unique_ptr<report::Report> partyBillsReport(const PartyPeriod& period, BillStyle style) {
    // The summaries and style A list the stored figures, none included; B and C sum or read them as 0
    // in the query.
    const report::Rows rows = queryRows(partyBillsQuery(period, style), moneyColumns(style), true);
    if (rows.rowCount() == 0)
        return nullptr;
    auto& library = ravelko::instance();
    std::unique_ptr<report::Report> rpt;
    switch (style) {
    case BillStyle::PurchaseSummary:
    case BillStyle::SalesSummary:
        rpt = library.rpt_PartyWisePurchaseSummarize2();
        break;
    case BillStyle::PurchaseDetail:
    case BillStyle::SalesDetail:
        rpt = library.rpt_PartyWisePurchaseDetail();
        break;
    case BillStyle::DetailA:
        rpt = library.rpt_PartyListReportC();
        break;
    case BillStyle::DetailB:
        rpt = library.rpt_PartyListReportD();
        break;
    case BillStyle::DetailC:
        rpt = library.rpt_PartyListReportE();
        break;
    }
    rpt->Database().SetDataSource(rows);
    if (byDocumentParty(style)) {
        const bool summary = style == BillStyle::PurchaseSummary || style == BillStyle::SalesSummary;
        rpt->ReportTitle(summary ? str("Party Wise Bills Summraize Report")
                                 : str("Party Wise Bills Detail Report"));
        setEnglishFormulas(*rpt, partyCriteria(period));
    } else if (style != BillStyle::DetailB) {
        // The sector's Urdu remarks head the page; none chosen leaves it empty.
        rpt->ReportTitle(frame::GetSectorRemarks(period.parties.sector.key.value_or(0)));
        setUrduFormulas(*rpt, creditListHeading());
    }
    // Style B keeps its template's title and formula texts.
    return rpt;
}

} // namespace reports::trade
