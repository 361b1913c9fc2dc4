#pragma once
// The lots' view of one pass over the lines, as steps 21, 23 and 27 create it: a purchase line takes
// its document's party and vehicle, a sale line its own. `document` names the line's document key;
// `more`, the columns a later step adds at the end.
#include <QString>

namespace schema::steps {

inline QString lotView(const char* document, const char* more = "") {
    return QStringLiteral(
               "CREATE VIEW vw_LotNo AS "
               "SELECT %1 AS SalesID, "
               "CASE WHEN s.Type = 'PURCHASE' THEN 'PV-' ELSE 'SV-' END || CAST(s.SalesVNo AS VARCHAR(20)) "
               "AS SalesVNo, s.SalesDate, d.SessionID, s.Type, "
               "CASE WHEN s.Type = 'PURCHASE' THEN s.PartyID ELSE d.PartyID END AS PartyID, p.PartyTitle, "
               "d.ProductID, pr.ProductTitle, d.LotNo, "
               "CASE WHEN s.Type = 'PURCHASE' THEN s.VehicleNo ELSE d.DVehicleNo END AS VehicleNo, "
               "CASE WHEN s.Type = 'PURCHASE' THEN COALESCE(d.Quantity, 0) ELSE CAST(0 AS DOUBLE PRECISION) "
               "END "
               "AS InQuantity, "
               "CASE WHEN s.Type = 'PURCHASE' THEN CAST(0 AS DOUBLE PRECISION) ELSE COALESCE(d.Quantity, 0) "
               "END "
               "AS OutQuantity, "
               "CASE WHEN s.Type = 'PURCHASE' THEN CAST(0 AS DOUBLE PRECISION) ELSE COALESCE(d.Weight, 0) "
               "END "
               "AS OutWeight, "
               "d.UnitRate, s.CashReceived%2 "
               "FROM data_SalesDetailInfo d "
               "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
               "LEFT JOIN gen_PartiesInfo p ON p.PartyID = "
               "CASE WHEN s.Type = 'PURCHASE' THEN s.PartyID ELSE d.PartyID END "
               "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
               "WHERE s.Type IN ('PURCHASE', 'SALES')")
        .arg(QLatin1String(document), QLatin1String(more));
}

} // namespace schema::steps
