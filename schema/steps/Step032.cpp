// Step 32: a lot's newest purchase of one product is found among that product's lines of the lot.
// The lot index holds a lot's lines in document order, so a look-up of one product stepped back over
// every line of the lot until that product's newest purchase: a lot number that many documents share
// cost as many steps, more the larger the book.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step032(db::Driver driver) {
    Builder b(driver);
    b.add("CREATE INDEX ix_data_SalesDetailInfo_LotProduct ON data_SalesDetailInfo (UPPER(TRIM(LotNo)), "
          "ProductID, SalesID)");
    // The new index's expression has no figures until the table is analysed (see step 23).
    if (driver == db::Driver::PostgreSQL)
        b.add("ANALYZE data_SalesDetailInfo");
    return b.take();
}

} // namespace schema::steps
