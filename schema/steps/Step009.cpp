// Step 9: a voucher series in key order, of a session and of the whole book, so that the voucher
// forms' navigator finds the bounds and neighbours of its browse set with one index step each.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step009(db::Driver driver) {
    Builder b(driver);
    b.add("CREATE INDEX ix_Voucher_SeriesSessionKey ON Voucher "
          "(SUBSTR(VoucherNo, 1, 3), SessionID, VoucherID)");
    // The bank forms browse their series in every session.
    b.add("CREATE INDEX ix_Voucher_SeriesKey ON Voucher (SUBSTR(VoucherNo, 1, 3), VoucherID)");
    return b.take();
}

} // namespace schema::steps
