// Step 24: a Bejak bill names the purchase it was imported from by the purchase's key, and each of
// its lines the sale it was taken from, so that a purchase guarded by a bill is that purchase alone
// (never the one that later takes its freed number) and a sale is billed once. Existing bills are
// paired where their texts name exactly one purchase, their lines where exactly one sale line matches
// and no other bill line matches it.
#include "schema/steps/Builder.h"

namespace schema::steps {

namespace {

// The purchases of the bill's session whose number the bill's purchase text is.
const char* kPurchaseOfBill =
    "FROM data_SalesInfo p WHERE p.SessionID = data_SalesInfo.SessionID AND "
    "p.Type = 'PURCHASE' AND CAST(p.SalesVNo AS VARCHAR(20)) = TRIM(data_SalesInfo.BillNo)";

// The sale lines a bill line copies: the same product, lot, day, quantity and weight.
const char* kSaleOfLine =
    "FROM data_SalesDetailInfo sd INNER JOIN data_SalesInfo s ON s.SalesID = sd.SalesID "
    "WHERE s.Type = 'SALES' AND sd.ProductID = data_SalesDetailInfo.ProductID AND "
    "UPPER(TRIM(sd.LotNo)) = UPPER(TRIM(data_SalesDetailInfo.LotNo)) AND "
    "s.SalesDate = data_SalesDetailInfo.DDate AND sd.Quantity = data_SalesDetailInfo.Quantity "
    "AND COALESCE(sd.Weight, 0) = COALESCE(data_SalesDetailInfo.Weight, 0)";

// The bill lines that copy what the bill line copies, itself among them.
const char* kBillLineLikeIt =
    "FROM data_SalesDetailInfo bd INNER JOIN data_SalesInfo bs ON bs.SalesID = bd.SalesID "
    "WHERE bs.Type = 'BEJAK' AND bd.ProductID = data_SalesDetailInfo.ProductID AND "
    "UPPER(TRIM(bd.LotNo)) = UPPER(TRIM(data_SalesDetailInfo.LotNo)) AND "
    "bd.DDate = data_SalesDetailInfo.DDate AND bd.Quantity = data_SalesDetailInfo.Quantity "
    "AND COALESCE(bd.Weight, 0) = COALESCE(data_SalesDetailInfo.Weight, 0)";

QString with(const char* head, const char* from, const char* tail = "") {
    return QString::fromLatin1(head) + QString::fromLatin1(from) + QString::fromLatin1(tail);
}

} // namespace

std::vector<Statement> step024(db::Driver driver) {
    Builder b(driver);
    b.add("ALTER TABLE data_SalesInfo ADD COLUMN PurchaseID INTEGER");
    b.add(with("UPDATE data_SalesInfo SET PurchaseID = (SELECT MIN(p.SalesID) ", kPurchaseOfBill,
               ") WHERE Type = 'BEJAK' AND (SELECT COUNT(*) ") +
          with("", kPurchaseOfBill, ") = 1"));
    b.add("CREATE INDEX ix_data_SalesInfo_Purchase ON data_SalesInfo (PurchaseID)");
    // The delete guard's rule reads the key itself; the view that paired by text goes.
    b.add("UPDATE TableRelationships SET ForeignTableName = 'data_SalesInfo', ForeignKey = 'PurchaseID' "
          "WHERE UPPER(ForeignTableName) = 'VW_BEJAKBILLPURCHASES'");
    b.add("DROP VIEW vw_BejakBillPurchases");

    b.add("ALTER TABLE data_SalesDetailInfo ADD COLUMN FromSalesID INTEGER");
    // A sale two bills took already is left to neither: each stays as it was, and editable.
    b.add(with("UPDATE data_SalesDetailInfo SET FromSalesID = (SELECT MIN(s.SalesID) ", kSaleOfLine, "), ") +
          with("DVehicleNo = (SELECT MIN(sd.DVehicleNo) ", kSaleOfLine,
               ") WHERE SalesID IN (SELECT SalesID FROM data_SalesInfo WHERE Type = 'BEJAK') AND "
               "(SELECT COUNT(*) ") +
          with("", kSaleOfLine, ") = 1 AND (SELECT COUNT(*) ") + with("", kBillLineLikeIt, ") = 1"));
    b.add("CREATE INDEX ix_data_SalesDetailInfo_FromSale ON data_SalesDetailInfo (FromSalesID, ProductID)");
    return b.take();
}

} // namespace schema::steps
