// Step 4: vouchers that a daily closing posts carry a mark, so that reverting the closing removes
// them and leaves the vouchers posted for single documents of the same day.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step004(db::Driver driver) {
    Builder b(driver);
    b.add("ALTER TABLE Voucher ADD COLUMN PostedByClosing SMALLINT NOT NULL DEFAULT 0");
    return b.take();
}

} // namespace schema::steps
