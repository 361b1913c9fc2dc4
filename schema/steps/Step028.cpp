// Step 28: a SQLite book's carried openings hold the residue of the REAL sum they were carried with
// (-3.5527136788005e-15 for a nil balance, -31443.0399999999 for -31443.04); each is rounded to the
// currency's places, and one that rounds to nothing is written as 0. PostgreSQL's are exact already.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step028(db::Driver driver) {
    Builder b(driver);
    b.add("UPDATE SessionBalances SET OpeningBal = CASE WHEN ROUND(OpeningBal, 4) = 0 THEN 0 "
          "ELSE ROUND(OpeningBal, 4) END WHERE OpeningBal <> ROUND(OpeningBal, 4)");
    return b.take();
}

} // namespace schema::steps
