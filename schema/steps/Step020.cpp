// Step 20: the documents that were paid in cash, by their cash voucher, so that a day's vouchers
// find their document in one index step. Partial because most documents have no cash voucher; a
// whole-table index made SQLite read the documents once per voucher line instead.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step020(db::Driver driver) {
    Builder b(driver);
    b.add("CREATE INDEX ix_data_SalesInfo_CashVoucher ON data_SalesInfo (CashVoucherID) "
          "WHERE CashVoucherID IS NOT NULL");
    return b.take();
}

} // namespace schema::steps
