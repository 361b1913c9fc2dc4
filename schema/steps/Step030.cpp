// Step 30: on PostgreSQL the trial balance sums each account's kept days from its key's index and
// then fetched every day's row from the table for its debit and credit: at a million lines it took
// twice the lines' own sum. The index holds the two sums as well, so the days are read from it
// alone. SQLite keeps the rows in their key's order (no row id), so its key already holds them.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step030(db::Driver driver) {
    Builder b(driver);
    if (driver == db::Driver::PostgreSQL)
        b.add("CREATE INDEX ix_AccountDayBalances_Sums ON AccountDayBalances "
              "(SessionID, AccountNo, BalanceDate, Debit, Credit)");
    return b.take();
}

} // namespace schema::steps
