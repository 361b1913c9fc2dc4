#include "ledger/core/DailyClosingRevert.h"

#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

namespace ledger {

RevertResult myNewWorkingDateRevert(const RevertRequest& r) {
    if (db::scalar(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {r.dayBefore})
            .toLongLong() == 0)
        return RevertResult::NoDayBefore;
    // Dropping the current row first keeps at most one current row at every moment; requiring it to
    // be current makes a second workstation with the same stale date wait and then find nothing.
    if (db::exec(QStringLiteral("DELETE FROM DailyBalances WHERE DailyDate = ? AND CurrentDate = 1"),
                 {r.droppedDate}) == 0)
        return RevertResult::WorkingDateMoved;
    // Rows of the dropped date that are not current cannot exist while dates only rise; should one be
    // there, it goes too, as the date is no working date any more.
    db::exec(QStringLiteral("DELETE FROM DailyBalances WHERE DailyDate = ?"), {r.droppedDate});

    unpost(ClosingVouchers{r.dayBefore, r.dayBefore.addDays(1), 0});
    db::exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 1 WHERE DailyDate = ?"), {r.dayBefore});
    return RevertResult::Reverted;
}

RevertResult revertWorkingDate(const RevertRequest& request) {
    return db::retryOnConflict([&] {
        db::Transaction transaction;
        // It removes vouchers that a document's re-posting may be rebuilding: the locks first, in the
        // order every document write takes them, so that the two queue instead of deadlocking.
        lockDocumentsAndVouchers();
        const RevertResult result = myNewWorkingDateRevert(request);
        if (result != RevertResult::Reverted) {
            transaction.rollback();
            return result;
        }
        transaction.commit();
        return result;
    });
}

} // namespace ledger
