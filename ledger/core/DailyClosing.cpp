#include "ledger/core/DailyClosing.h"

#include "ledger/core/DayPosting.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

namespace ledger {

namespace {

// The working-date row of a day; 0 when the day never was a working date.
qint64 dailyBalancesIdOf(const QDate& day) {
    const QVariant id =
        db::scalar(QStringLiteral("SELECT DailyBalancesID FROM DailyBalances WHERE DailyDate = ?"), {day});
    return id.isValid() && !id.isNull() ? id.toLongLong() : 0;
}

} // namespace

bool CurrentDateExist(const QDate& day) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {day})
               .toLongLong() > 0;
}

bool GreaterDateExist(const QDate& day) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate > ?"), {day})
               .toLongLong() > 0;
}

ClosingResult myNewWorkingDate(const ClosingRequest& r, PurchaseDayPosting* purchases,
                               SalesDayPosting* sales) {
    // Clearing first keeps at most one current row at every moment, as the unique index demands.
    // Requiring the row to be still current makes a second workstation that loaded the same working
    // date wait for the first one's commit and then find nothing to clear.
    const int cleared = db::exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 0 "
                                                "WHERE DailyBalancesID = ? AND CurrentDate = 1"),
                                 {r.currentDailyBalancesId});
    if (cleared != 1)
        return ClosingResult::WorkingDateMoved;

    if (r.postInventory && (purchases || sales)) {
        // With the vouchers locked no other workstation adds one until the commit, so every voucher
        // above the highest key so far is this closing's own posting; the mark lets a revert of the
        // closing remove exactly these.
        LockVoucherNumbers();
        const qint64 highestBefore =
            db::scalar(QStringLiteral("SELECT COALESCE(MAX(VoucherID), 0) FROM Voucher")).toLongLong();
        // Purchases always go before sales.
        if (purchases && purchases->Add_PVAccountEntry(r.closedDate))
            return ClosingResult::PurchasePostingFailed;
        if (sales && sales->Add_SVAccountEntry(r.closedDate))
            return ClosingResult::SalePostingFailed;
        db::exec(QStringLiteral("UPDATE Voucher SET PostedByClosing = 1 WHERE VoucherID > ?"),
                 {highestBefore});
    }

    db::exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, ?)"),
             {r.newDate, r.sessionId});

    db::exec(QStringLiteral("UPDATE Voucher SET DailyBalancesID = ? WHERE ReadOnly = 0 AND VoucherDate = ?"),
             {dailyBalancesIdOf(r.closedDate), r.closedDate});
    db::exec(QStringLiteral("UPDATE data_SalesInfo SET ReadOnly = 1 WHERE ReadOnly = 0"));
    return ClosingResult::Closed;
}

ClosingResult closeWorkingDate(const ClosingRequest& request) {
    const auto purchases = request.postInventory ? makePurchasePosting() : nullptr;
    const auto sales = request.postInventory ? makeSalesPosting() : nullptr;
    db::Transaction transaction;
    const ClosingResult result = myNewWorkingDate(request, purchases.get(), sales.get());
    if (result != ClosingResult::Closed) {
        transaction.rollback();
        return result;
    }
    transaction.commit();
    return result;
}

} // namespace ledger
