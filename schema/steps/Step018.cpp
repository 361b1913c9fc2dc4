// Step 18: a session's documents that are no summary's rows, in key order, so that a document
// window's browse set finds its first and last key, and the neighbour of a key, in one index step
// on both databases (the key's own index, filtered by session, read documents of earlier sessions).
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step018(db::Driver driver) {
    Builder b(driver);
    b.add("CREATE INDEX ix_data_SalesInfo_PlainSession ON data_SalesInfo (Type, SessionID, SalesID) "
          "WHERE DSRID IS NULL");
    return b.take();
}

} // namespace schema::steps
