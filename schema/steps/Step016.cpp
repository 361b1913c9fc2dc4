// Step 16: a Bejak bill stands on the purchase it was built from (its BillNo is that purchase's
// number in the bill's session), so the purchase may not be deleted while the bill is there: a view
// pairs each bill with its purchase, and the delete guard's rule on documents reads it.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step016(db::Driver driver) {
    Builder b(driver);
    b.add("CREATE VIEW vw_BejakBillPurchases AS "
          "SELECT p.SalesID AS PurchaseID, s.SalesID "
          "FROM data_SalesInfo s "
          "INNER JOIN data_SalesInfo p ON p.SessionID = s.SessionID AND p.Type = 'PURCHASE' "
          "AND CAST(p.SalesVNo AS VARCHAR(20)) = TRIM(s.BillNo) "
          "WHERE s.Type = 'BEJAK'");
    b.add("INSERT INTO TableRelationships (TableName, PrimaryKey, ForeignTableName, ForeignKey, ErrorMessage) "
          "VALUES (?, ?, ?, ?, ?)",
          {QStringLiteral("DATA_SALESINFO"), QStringLiteral("SALESID"), QStringLiteral("vw_BejakBillPurchases"),
           QStringLiteral("PurchaseID"), QStringLiteral("This Purchase is Used in Bejak Bills...")});
    return b.take();
}

} // namespace schema::steps
