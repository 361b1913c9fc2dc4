// Step 21: a product's lots read each of its lines once. The view took the purchases' lines and the
// sales' lines in two passes over the same lines; one pass tells them apart by their document's
// type, with the same party, vehicle, number and quantities for each.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step021(db::Driver driver) {
    Builder b(driver);
    b.add("DROP VIEW vw_LotNo");
    b.add("CREATE VIEW vw_LotNo AS "
          "SELECT s.SalesID, "
          "CASE WHEN s.Type = 'PURCHASE' THEN 'PV-' ELSE 'SV-' END || CAST(s.SalesVNo AS VARCHAR(20)) AS SalesVNo, "
          "s.SalesDate, d.SessionID, s.Type, "
          "CASE WHEN s.Type = 'PURCHASE' THEN s.PartyID ELSE d.PartyID END AS PartyID, p.PartyTitle, "
          "d.ProductID, pr.ProductTitle, d.LotNo, "
          "CASE WHEN s.Type = 'PURCHASE' THEN s.VehicleNo ELSE d.DVehicleNo END AS VehicleNo, "
          "CASE WHEN s.Type = 'PURCHASE' THEN COALESCE(d.Quantity, 0) ELSE CAST(0 AS DOUBLE PRECISION) END "
          "AS InQuantity, "
          "CASE WHEN s.Type = 'PURCHASE' THEN CAST(0 AS DOUBLE PRECISION) ELSE COALESCE(d.Quantity, 0) END "
          "AS OutQuantity, "
          "CASE WHEN s.Type = 'PURCHASE' THEN CAST(0 AS DOUBLE PRECISION) ELSE COALESCE(d.Weight, 0) END "
          "AS OutWeight, "
          "d.UnitRate, s.CashReceived "
          "FROM data_SalesDetailInfo d "
          "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
          "LEFT JOIN gen_PartiesInfo p ON p.PartyID = "
          "CASE WHEN s.Type = 'PURCHASE' THEN s.PartyID ELSE d.PartyID END "
          "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
          "WHERE s.Type IN ('PURCHASE', 'SALES')");
    return b.take();
}

} // namespace schema::steps
