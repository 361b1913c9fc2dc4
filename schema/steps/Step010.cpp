// Step 10: the inventory documents' numbering and lookups. Each series of document numbers is unique
// within its session (the credit rows of a daily sales summary carry their master's number and stay
// outside), the newest purchase line of a product is found through an index, and so are a day's
// documents of one kind.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step010(db::Driver driver) {
    Builder b(driver);
    // The series a document draws its number from; stock in and stock out share one, and a daily
    // sales summary (DSRID set) numbers apart from the plain sales.
    b.add("CREATE UNIQUE INDEX ux_data_SalesInfo_Series ON data_SalesInfo (SessionID, "
          "(CASE WHEN Type IN ('STOCKIN', 'STOCKOUT') THEN 'STOCK' "
          "WHEN Type = 'SALES' AND DSRID IS NOT NULL THEN 'DSR' ELSE Type END), SalesVNo) "
          "WHERE DSRID IS NULL OR DSRID = SalesID");
    b.add("CREATE INDEX ix_data_SalesInfo_SessionTypeNo ON data_SalesInfo (SessionID, Type, SalesVNo)");
    b.add("CREATE INDEX ix_data_SalesInfo_TypeDate ON data_SalesInfo (Type, SalesDate)");
    b.add("CREATE INDEX ix_data_SalesInfo_TypeSession ON data_SalesInfo (Type, SessionID, SalesID)");
    b.add("CREATE INDEX ix_data_SalesDetailInfo_ProductLine ON data_SalesDetailInfo (ProductID, "
          "SalesDetailID)");
    // A day's postings made by the closing, which a re-posting of that day replaces.
    b.add(
        "CREATE INDEX ix_Voucher_ClosingDay ON Voucher (VoucherDate, SessionID, PostedByClosing, ReadOnly)");
    return b.take();
}

} // namespace schema::steps
