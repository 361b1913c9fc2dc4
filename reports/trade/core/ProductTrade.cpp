/*
 * Builds one report of trade lines from the documents, line by line or, for brokerage, one row per
 * bill, with cash voucher lines on request. Both sources are selects of twelve columns in the same
 * order, joined by UNION ALL inside a derived table and sorted together. The same choices feed the
 * query, the criteria text and the title, which the report function puts into the report object.
 * Values are bound in the order of their question marks, so each piece must add its text and
 * values together.
 */
#include "reports/trade/core/ProductTrade.h"

#include "documents/core/DocumentKinds.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "reportlib/Cls_Accounts.h"
#include "platform/db/Literals.h"

namespace reports::trade {

namespace {

using db::str;

// The kind sets the voucher prefix, the column that names the party, the document type and whether
// lines are grouped. Sales and Brokery read the same sales documents.
Statement documentLines(const ProductTradeChoices& choices) {
    const TradeKind kind = choices.kind;
    const bool brokery = kind == TradeKind::Brokery;
    const QString number = kind == TradeKind::Purchase ? str("'PV-' || CAST(data_SalesInfo.SalesVNo AS VARCHAR(20))")
                           : kind == TradeKind::Trade  ? str("CAST(data_SalesInfo.SalesVNo AS VARCHAR(20))")
                                                       : str("'SV-' || CAST(data_SalesInfo.SalesVNo AS VARCHAR(20))");
    // A trading voucher's lines name their own parties; the other documents name theirs.
    const QString party = kind == TradeKind::Trade ? str("data_SalesDetailInfo.PartyID") : str("data_SalesInfo.PartyID");
    Statement s;
    s.add(str("SELECT data_SalesInfo.SalesID, %1 AS VoucherNo, data_SalesInfo.SalesDate, %2 AS PartyID, "
              "vw_PartiesInfo.PartyTitle, ")
              .arg(number, party));
    // Brokery folds a bill's lines into one row: the rate is a plain average, not weighted by
    // quantity (100 and 200 give 150), and the amount is the bill's Dlali. For the other kinds,
    // weight 80 at rate 500 gives 80 / 40 * 500 = 1000, while weight 0 with quantity 3 gives 3 *
    // 500 = 1500. MIN(SalesDetailID) supplies the LineID that the outer sort needs.
    if (brokery)
        s.add(str("1 AS ProductID, data_SalesInfo.Description AS ProductTitle, "
                  "SUM(data_SalesDetailInfo.Quantity) AS Quantity, SUM(data_SalesDetailInfo.Weight) AS Weight, "
                  "AVG(data_SalesDetailInfo.UnitRate) AS UnitRate, data_SalesInfo.Dlali AS NetAmount, "
                  "MIN(data_SalesDetailInfo.SalesDetailID) AS LineID "));
    else
        // A weighed line's rate is per 40 weight units.
        s.add(str("gen_ProductsInfo.ProductID, gen_ProductsInfo.ProductTitle, data_SalesDetailInfo.Quantity, "
                  "CASE WHEN data_SalesDetailInfo.Weight = 0 THEN 0.00001 ELSE data_SalesDetailInfo.Weight END "
                  "AS Weight, data_SalesDetailInfo.UnitRate, "
                  "CASE WHEN data_SalesDetailInfo.Weight = 0 "
                  "THEN data_SalesDetailInfo.Quantity * data_SalesDetailInfo.UnitRate "
                  "ELSE (data_SalesDetailInfo.Weight / 40) * data_SalesDetailInfo.UnitRate END AS NetAmount, "
                  "data_SalesDetailInfo.SalesDetailID AS LineID "));
    s.add(str("FROM data_SalesInfo INNER JOIN data_SalesDetailInfo "
              "ON data_SalesInfo.SalesID = data_SalesDetailInfo.SalesID "
              "INNER JOIN vw_PartiesInfo ON %1 = vw_PartiesInfo.PartyID "
              "LEFT JOIN gen_ProductsInfo ON data_SalesDetailInfo.ProductID = gen_ProductsInfo.ProductID "
              "WHERE (data_SalesInfo.SalesID > 0) AND (data_SalesInfo.Type = ?)")
              .arg(party),
          {documents::kindType(kind == TradeKind::Purchase ? documents::KindId::Purchase
                               : kind == TradeKind::Trade  ? documents::KindId::Trading
                                                           : documents::KindId::Sales)});
    s.add(periodCondition(str("data_SalesInfo.SalesDate"), choices.from, choices.to));
    // The party is cleared on a copy and gets its own condition below, because Brokery matches it
    // against the bill's BrokerID, while the place levels still go by the bill's party.
    PartyChoices places = choices.parties;
    places.partyType = Choice{};
    places.party = Choice{};
    s.add(partyConditions(places, str("vw_PartiesInfo"), false));
    if (choices.parties.party)
        s.add(str(" AND (%1 = ?)").arg(brokery ? str("data_SalesInfo.BrokerID") : party),
              {*choices.parties.party.key});
    s.add(productConditions({Choice{}, choices.product}, QString(), str("gen_ProductsInfo.ProductID")));
    // GROUP BY has to follow the last condition, since each piece above extends the WHERE.
    if (brokery)
        s.add(str(" GROUP BY data_SalesInfo.SalesID, data_SalesInfo.SalesVNo, data_SalesInfo.SalesDate, "
                  "data_SalesInfo.PartyID, vw_PartiesInfo.PartyTitle, data_SalesInfo.Description, "
                  "data_SalesInfo.Dlali"));
    return s;
}

// Cash payments and receipts on products' own accounts, of the session; the party filters don't apply.
Statement freightLines(const ProductTradeChoices& choices) {
    // The columns line up with documentLines by position: the voucher's description falls under
    // PartyTitle, the account's number and title under ProductID and ProductTitle. The amount is
    // whichever side is filled, so a debit of 500 and a credit of 500 both show 500.
    Statement s;
    s.add(str("SELECT vw_VouchersDetail.VoucherID, vw_VouchersDetail.VoucherNo, vw_VouchersDetail.VoucherDate, "
              "NULL AS PartyID, vw_VouchersDetail.Description, vw_VouchersDetail.AccountNo, "
              "vw_VouchersDetail.AccountTitle, 0 AS Qty, 0 AS Weight, 0 AS UnitRate, "
              "CASE WHEN vw_VouchersDetail.Debit = 0 THEN vw_VouchersDetail.Credit ELSE vw_VouchersDetail.Debit END "
              "AS Amount, vw_VouchersDetail.VoucherDetailID AS LineID "
              "FROM vw_VouchersDetail INNER JOIN gen_ProductsInfo "
              "ON vw_VouchersDetail.AccountNo = gen_ProductsInfo.AssociatedAccouunt "
              "WHERE vw_VouchersDetail.SessionID = ?"),
          {choices.sessionId});
    s.add(periodCondition(str("vw_VouchersDetail.VoucherDate"), choices.from, choices.to));
    s.add(productConditions({Choice{}, choices.product}, QString(), str("gen_ProductsInfo.ProductID")));
    s.add(str(" AND (vw_VouchersDetail.VoucherNo LIKE 'CP-%' OR vw_VouchersDetail.VoucherNo LIKE 'CR-%')"));
    return s;
}

} // namespace

Statement productTradeQuery(const ProductTradeChoices& choices) {
    Statement s;
    // LineID is left out of the outer select but stays in the derived table for the sort. A
    // document and a cash voucher can share an id on one day; VoucherNo then keeps their lines
    // apart.
    s.add(str("SELECT SalesID, VoucherNo, SalesDate, PartyID, PartyTitle, ProductID, ProductTitle, Quantity, "
              "Weight, UnitRate, NetAmount FROM ("));
    s.add(documentLines(choices));
    if (choices.withFreight) {
        s.add(str(" UNION ALL "));
        s.add(freightLines(choices));
    }
    // A document's lines as they were entered, whatever order the database reads them in.
    s.add(str(") TempTable ORDER BY SalesDate, SalesID, VoucherNo, LineID"));
    return s;
}

QString productTradeCriteria(const ProductTradeChoices& choices) {
    CriteriaLine line;
    // The query doesn't filter by party type, so it is cleared here too and the line can't name a
    // choice that had no effect.
    PartyChoices shown = choices.parties;
    shown.partyType = Choice{};
    addPartyCriteria(line, shown);
    if (choices.product)
        line.add(str("Product : "), choices.product.text);
    line.addPeriod(choices.from, choices.to);
    return line.text();
}

QString productTradeTitle(TradeKind kind) {
    switch (kind) {
    case TradeKind::Purchase:
        return str("Party Wise Purchase Report");
    case TradeKind::Sales:
        return str("Party Wise Sales Report");
    case TradeKind::Trade:
        return str("Party Wise Trade Report");
    case TradeKind::Brokery:
        return str("Sale Bill Wise Brokery Report");
    }
    // Reached only by a value outside the enumerators; a new kind without its own case would get
    // an empty title.
    return {};
}

std::unique_ptr<report::Report> productTradeReport(const ProductTradeChoices& choices) {
    auto rpt = ravelko::instance().rpt_PartyWisePurchaseReport();
    rpt->ReportTitle(productTradeTitle(choices.kind));
    // The amounts as the database works them out, unrounded, and the brokerage as stored (none
    // included): the page rounds each once, as it rounds the rate beside it.
    rpt->Database().SetDataSource(queryRows(productTradeQuery(choices)));
    setEnglishFormulas(*rpt, productTradeCriteria(choices));
    return rpt;
}

} // namespace reports::trade
