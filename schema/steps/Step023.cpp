// Step 23: a lot's newest purchase is found by stepping back from the newest line, not by sorting
// all of its lines. The lots' view names a line's document by the line's own column (the same
// value), so that an index of the lines by product, or by lot and document, gives the lines in
// document order; the lot index gains the document for that, and the product, which a look-up of
// one product's lot then tests in the index.
#include "schema/steps/Builder.h"

#include "schema/steps/LotView.h"

namespace schema::steps {

std::vector<Statement> step023(db::Driver driver) {
    Builder b(driver);
    b.add("DROP VIEW vw_LotNo");
    b.add(lotView("d.SalesID"));
    b.add("DROP INDEX ix_data_SalesDetailInfo_LotKey");
    b.add("CREATE INDEX ix_data_SalesDetailInfo_LotKey ON data_SalesDetailInfo (UPPER(TRIM(LotNo)), SalesID, "
          "ProductID)");
    // PostgreSQL keeps no figures of an indexed expression until the table is analysed, and its
    // planner walked every document back from the newest without them.
    if (driver == db::Driver::PostgreSQL)
        b.add("ANALYZE data_SalesDetailInfo");
    return b.take();
}

} // namespace schema::steps
