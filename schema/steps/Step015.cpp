// Step 15: lot numbers are compared as the old server compared them, without regard to case or the
// blanks around them; an index on that form keeps the lot look-up of the sales entry to the lot's own
// lines.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step015(db::Driver driver) {
    Builder b(driver);
    b.add("CREATE INDEX ix_data_SalesDetailInfo_LotKey ON data_SalesDetailInfo (UPPER(TRIM(LotNo)))");
    return b.take();
}

} // namespace schema::steps
