// Step 32 is another branch's; this empty stand-in keeps the numbering whole until that branch's
// step takes its place.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step032(db::Driver driver) {
    Builder b(driver);
    return b.take();
}

} // namespace schema::steps
