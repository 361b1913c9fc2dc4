// Step 25: a document and a voucher count the changes written to them, so that a window saving or
// deleting the record it read compares the count it read with the stored one in the write itself,
// and a record another workstation changed or deleted meanwhile is refused rather than overwritten.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step025(db::Driver driver) {
    Builder b(driver);
    b.add("ALTER TABLE data_SalesInfo ADD COLUMN ChangeCount INTEGER NOT NULL DEFAULT 0");
    b.add("ALTER TABLE Voucher ADD COLUMN ChangeCount INTEGER NOT NULL DEFAULT 0");
    return b.take();
}

} // namespace schema::steps
