/*
 * Builds three reports on products: their purchase or sales lines, their stock by quantity, weight
 * or lot, and the ledger of one product. Each has a function for the statement, one for the
 * criteria line and one that runs the statement and fills a report object, all reading the same
 * choices. The stock report looks at its rows first and gives no report when there are none. The
 * ledger also needs an opening figure, worked out apart from its rows and passed as a formula.
 */
#include "reports/trade/core/StockReports.h"

#include "documents/core/DocumentKinds.h"
#include "frame/core/AppSettings.h"
#include "frame/core/LotIdentity.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "reportlib/Cls_Accounts.h"
#include "schema/Procedures.h"
#include "documents/core/StockAtDate.h"
#include "platform/db/Literals.h"

namespace reports::trade {

namespace {

using db::str;

} // namespace

// ---- Product purchases and sales -------------------------------------------------------------------

Statement productSalePurchaseQuery(const SalePurchaseChoices& choices) {
    // The placeholders are filled in the order the pieces are added: type, sector, category,
    // product, dates. A new condition must add its text and value at the same place, before the
    // ORDER BY.
    Statement s;
    // The source is the line's document type, the one chosen. The products come from their own table:
    // their view adds only the unit, which is not shown, and a join to the view reads it whole.
    s.add(str("SELECT data_SalesInfo.SalesID, data_SalesInfo.SalesVNo, data_SalesInfo.SalesDate, "
              "data_SalesInfo.Type AS Source, "
              "gen_ProductsInfo.ProductID, gen_ProductsInfo.ProductCode, gen_ProductsInfo.ProductTitle, "
              "0 AS Opening, "
              "data_SalesDetailInfo.Quantity, data_SalesDetailInfo.Weight, data_SalesDetailInfo.UnitRate "
              "FROM data_SalesInfo INNER JOIN data_SalesDetailInfo "
              "ON data_SalesInfo.SalesID = data_SalesDetailInfo.SalesID "
              "LEFT JOIN gen_ProductsInfo ON data_SalesDetailInfo.ProductID = gen_ProductsInfo.ProductID "
              "WHERE data_SalesInfo.SalesID > 0 AND data_SalesInfo.Type = ?"),
          {documents::kindType(choices.sales ? documents::KindId::Sales : documents::KindId::Purchase)});
    // A subquery rather than a join, so the parties' view can't multiply a document's lines.
    if (choices.group)
        s.add(str(" AND data_SalesInfo.PartyID IN (SELECT PartyID FROM vw_PartiesInfo WHERE SectorID = ?)"),
              {*choices.group.key});
    // The category is read from the product's row, so choosing one drops lines for which the LEFT
    // JOIN finds no product; the product is tested on the line itself.
    s.add(productConditions(choices.products, str("gen_ProductsInfo.CategoryID"),
                            str("data_SalesDetailInfo.ProductID")));
    // The line's own date (its document's): one product's lines of the period are found from the
    // product's lines.
    s.add(periodCondition(str("data_SalesDetailInfo.SalesDate"), choices.from, choices.to));
    // Every line keeps its row, identical ones too, so the totals count them all.
    s.add(str(" ORDER BY gen_ProductsInfo.ProductTitle, data_SalesInfo.SalesVNo, "
              "data_SalesDetailInfo.SalesDetailID"));
    return s;
}

namespace {

// The product's choices under "Product Name : ", then the dates.
QString productPeriodCriteria(const ProductChoices& products, const QDate& from, const QDate& to) {
    CriteriaLine line;
    addProductCriteria(line, products, str("Product Name : "));
    line.addDates(from, to);
    return line.text();
}

} // namespace

QString productSalePurchaseCriteria(const SalePurchaseChoices& choices) {
    return productPeriodCriteria(choices.products, choices.from, choices.to);
}

std::unique_ptr<report::Report> productSalePurchaseReport(const SalePurchaseChoices& choices) {
    auto rpt = ravelko::instance().rpt_ProductlLedgerReport2();
    rpt->ReportTitle(choices.sales ? str("Products Sales Detail Report") : str("Products Purchase Dtail Report"));
    rpt->Database().SetDataSource(queryRows(productSalePurchaseQuery(choices)));
    setEnglishFormulas(*rpt, productSalePurchaseCriteria(choices));
    return rpt;
}

// ---- Product stock ---------------------------------------------------------------------------------

Statement productStockQuery(const StockChoices& choices) {
    Statement s;
    if (choices.kind == StockKind::Lot) {
        // Lots ignore the category and the dates.
        const QString lot = str("LotNo"), vehicle = str("VehicleNo");
        // The two lotPurchaseRows values come before the session because the lotShown expressions
        // stand in the select list, ahead of the WHERE.
        s.add(str("SELECT PartyID, PartyTitle, ProductID, ProductTitle, %1 AS LotNo, %2 AS VehicleNo, "
                  "SUM(InQuantity) - SUM(OutQuantity) AS BAL_QTY FROM vw_LotNo WHERE SessionID = ?")
                  .arg(frame::lotShown(lot), frame::lotShown(vehicle)),
              {frame::lotPurchaseRows(), frame::lotPurchaseRows(), choices.sessionId});
        s.add(productConditions({Choice{}, choices.products.product}, QString(), str("ProductID")));
        // Grouping is by lotKey while the select shows lotShown, so texts with one key share a
        // row. A lot with 100 in and 100 out is dropped; one with 100 in and 130 out stays with
        // -30.
        s.add(str(" GROUP BY PartyID, PartyTitle, ProductID, ProductTitle, %1, %2 "
                  "HAVING SUM(InQuantity) - SUM(OutQuantity) <> 0 ORDER BY ProductTitle, LotNo")
                  .arg(frame::lotKey(lot), frame::lotKey(vehicle)));
        return s;
    }
    const bool weight = choices.kind == StockKind::Weight;
    // The session, dates and product go into this statement, which becomes the derived table t.
    // Its values are added along with its text, so they precede the category's.
    const documents::StockQuery stock = documents::stockMovementsQuery(
        {choices.sessionId, choices.from, choices.to, choices.products.product.key});
    // One flag picks all three columns, so opening, purchase and sales are in the same measure,
    // under names that don't change with it.
    s.add(str("SELECT t.ProductCode, t.ProductTitle, t.UnitTitle, %1 AS Opening, %2 AS Purchase, %3 AS Sales "
              "FROM (")
              .arg(weight ? str("t.OpeningWeight") : str("t.OpeningQty"), weight ? str("t.InWeight") : str("t.InQty"),
                   weight ? str("t.OutWeight") : str("t.OutQty")));
    s.add(stock.text, stock.params);
    // WHERE 1 = 1 gives the optional category piece, which starts with AND, something to follow.
    s.add(str(") t WHERE 1 = 1"));
    s.add(productConditions({choices.products.category, Choice{}}, str("t.CategoryID"), QString()));
    s.add(str(" ORDER BY t.ProductTitle, t.ProductID"));
    return s;
}

QString productStockCriteria(const StockChoices& choices) {
    return productPeriodCriteria(choices.products, choices.from, choices.to);
}

std::unique_ptr<report::Report> productStockReport(const StockChoices& choices) {
    const Statement query = productStockQuery(choices);
    // The rows are read before a report object is made, so an empty result ends here, and the same
    // recordset then fills the report without a second query.
    const db::Recordset rows = db::Recordset::open(query.text, query.params);
    if (rows.isEmpty())
        return nullptr;
    auto rpt = choices.kind == StockKind::Lot ? ravelko::instance().rpt_PartyWisePurchaseReportA()
                                              : ravelko::instance().rpt_PrductWiseStockIOReport();
    rpt->ReportTitle(choices.title.trimmed());
    rpt->Database().SetDataSource(report::Rows::fromRecordset(rows));
    setEnglishFormulas(*rpt, productStockCriteria(choices));
    return rpt;
}

// ---- Product ledger --------------------------------------------------------------------------------

double productLedgerOpening(const ProductLedgerChoices& choices) {
    // A product and a session are expected to be chosen; a missing key would be passed on as 0.
    const int session = static_cast<int>(choices.session.key.value_or(0));
    const qint64 product = choices.products.product.key.value_or(0);
    // The stored opening serves only when From is exactly the session's first day and a stored one
    // is found; otherwise the stock is worked out as of From. For a session starting on 1 July,
    // From 1 July looks for the stored figure, while From 2 July is calculated.
    if (choices.from.isValid() && choices.from == ledger::GetSessionFrom(session)) {
        if (const std::optional<schema::StockOpening> stored =
                schema::sp_CurrentStockBalance(session, static_cast<int>(product)))
            return choices.quantities ? stored->OpeningBal : stored->OpeningWeight;
    }
    const documents::ProductStock at = documents::productStockAtDate(session, product, choices.from);
    return choices.quantities ? at.quantity : at.weight;
}

Statement productLedgerQuery(const ProductLedgerChoices& choices) {
    Statement s;
    // The same flag picks these columns and the opening, so movements and opening are in one
    // measure. Rows without a party title are labelled as stock vouchers.
    s.add(str("SELECT SalesID, SalesDate, SalesVNo, ProductID, ProductTitle, Type, %1, PartyID, "
              "COALESCE(PartyTitle, 'STOCK IN OUT VOUCHER') AS PartyTitle, Description "
              "FROM vw_ProductPurchaseSalesLedger WHERE (SalesID > 0)")
              .arg(choices.quantities ? str("InQuantity, OutQuantity") : str("InWeight, OutWeight")));
    s.add(productConditions(choices.products, str("CategoryID"), str("ProductID")));
    // Typed numbers are values, matched as the server compares texts.
    if (const QString vehicle = choices.vehicleNo.trimmed(); !vehicle.isEmpty())
        s.add(str(" AND ") + frame::sameLot(str("VehicleNo")), {vehicle});
    if (const QString lot = choices.lotNo.trimmed(); !lot.isEmpty())
        s.add(str(" AND ") + frame::sameLot(str("LotNo")), {lot});
    s.add(periodCondition(str("SalesDate"), choices.from, choices.to));
    // SalesDetailID isn't selected; it only fixes the order of lines that share a date and number.
    s.add(str(" ORDER BY SalesDate, SalesVNo, SalesDetailID"));
    return s;
}

QString productLedgerCriteria(const ProductLedgerChoices& choices) {
    CriteriaLine line;
    if (choices.session)
        line.add(str("Session: "), choices.session.text);
    addProductCriteria(line, choices.products, str("Product Name : "));
    line.addDates(choices.from, choices.to);
    return line.text();
}

std::unique_ptr<report::Report> productLedgerReport(const ProductLedgerChoices& choices) {
    // The rows hold only movements, so the opening is fetched separately and handed over as a
    // formula below.
    const double opening = productLedgerOpening(choices);
    auto rpt = ravelko::instance().rpt_ProductLedgerReport();
    rpt->ReportTitle(str("Product Wise Stock Ledger Report"));
    rpt->Database().SetDataSource(queryRows(productLedgerQuery(choices)));
    // Formulas are set by position, so these numbers must match the report object's own order:
    // company, footer, opening, decimals, criteria.
    rpt->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
    rpt->FormulaFields().Item(2).Text = frame::AppSettings.LetterHeadFooter;
    rpt->FormulaFields().Item(3).Text = opening;
    rpt->FormulaFields().Item(4).Text = choices.decimals;
    rpt->FormulaFields().Item(5).Text = productLedgerCriteria(choices);
    return rpt;
}

} // namespace reports::trade
