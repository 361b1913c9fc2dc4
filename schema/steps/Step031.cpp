// Step 31: every party's ledger detail walks the parties in their report's order (title, then
// number) and reads each one's lines in date order from the session's account index, so that no
// sort of all the lines (tens of millions of rows on a large book) is needed before the first page.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step031(db::Driver driver) {
    Builder b(driver);
    b.add("CREATE INDEX ix_gen_PartiesInfo_TitleOrder ON gen_PartiesInfo (PartyTitle, PartyID)");
    return b.take();
}

} // namespace schema::steps
