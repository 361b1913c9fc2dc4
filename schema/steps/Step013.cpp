// Step 13: the product ledger's lines. One row per product line of a document that moves stock, the
// in side for purchases and stock in, the out side for sales and stock out; trading vouchers and
// Bejak bills move no stock and are not listed, so the lines continue the stock opening.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step013(db::Driver driver) {
    Builder b(driver);
    b.add("CREATE VIEW vw_ProductPurchaseSalesLedger AS "
          "SELECT s.SalesID, s.SalesDate, s.SalesVNo, s.Type, s.SessionID, d.SalesDetailID, "
          "d.ProductID, pr.ProductTitle, pr.CategoryID, "
          "CASE WHEN s.Type IN ('PURCHASE', 'STOCKIN') THEN COALESCE(d.Quantity, 0) "
          "ELSE CAST(0 AS DOUBLE PRECISION) END AS InQuantity, "
          "CASE WHEN s.Type IN ('SALES', 'STOCKOUT') THEN COALESCE(d.Quantity, 0) "
          "ELSE CAST(0 AS DOUBLE PRECISION) END AS OutQuantity, "
          "CASE WHEN s.Type IN ('PURCHASE', 'STOCKIN') THEN COALESCE(d.Weight, 0) "
          "ELSE CAST(0 AS DOUBLE PRECISION) END AS InWeight, "
          "CASE WHEN s.Type IN ('SALES', 'STOCKOUT') THEN COALESCE(d.Weight, 0) "
          "ELSE CAST(0 AS DOUBLE PRECISION) END AS OutWeight, "
          "s.PartyID, pa.PartyTitle, s.Description, "
          // A sales line carries the vehicle it came on; a purchase carries it on the document.
          "COALESCE(d.DVehicleNo, s.VehicleNo) AS VehicleNo, d.LotNo "
          "FROM data_SalesDetailInfo d "
          "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
          "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
          "LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = s.PartyID "
          "WHERE s.Type IN ('PURCHASE', 'STOCKIN', 'SALES', 'STOCKOUT')");
    return b.take();
}

} // namespace schema::steps
