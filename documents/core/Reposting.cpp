#include "documents/core/Reposting.h"

#include "ledger/core/DayPosting.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"

namespace documents {

RepostResult PostInventoryVouchersOfDate(const QDate& day, int sessionId, const RepostProgress& progress) {
    const auto report = [&](int value, const QString& label) {
        if (progress)
            progress(value, label);
    };
    report(4, QStringLiteral("Deleting Inventory Auto Accounts Transaction..."));
    removeDayVouchers(day, sessionId);
    report(8, QStringLiteral("Posting Inventory Auto Accounts Transactions of Date ") +
                  day.toString(QStringLiteral("dd-MMM-yyyy")) + QStringLiteral("..."));

    const ledger::VoucherPoster poster(ledger::PostedBy::DailyClosing, sessionId);
    try {
        if (const auto purchases = ledger::makePurchasePosting();
            purchases && purchases->Add_PVAccountEntry(day, poster))
            return RepostResult::PurchaseFailed;
    } catch (const ledger::PostingRefused&) {
        return RepostResult::PurchaseFailed;
    }
    report(12, {});
    try {
        if (const auto sales = ledger::makeSalesPosting(); sales && sales->Add_SVAccountEntry(day, poster))
            return RepostResult::SalesFailed;
    } catch (const ledger::PostingRefused&) {
        return RepostResult::SalesFailed;
    }
    report(16, {});
    return RepostResult::Done;
}

void removeDayVouchers(const QDate& day, int sessionId) {
    // Only the day postings' vouchers carry the closing's mark; per-document postings (trading,
    // Bejak, invoices) and hand-entered vouchers of the day stay.
    const QString closingVouchers = QStringLiteral(
        "SELECT VoucherID FROM Voucher WHERE VoucherDate = ? AND SessionID = ? AND ReadOnly = 1 "
        "AND PostedByClosing = 1");
    db::exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID IN (") + closingVouchers +
                 QStringLiteral(")"),
             {day, sessionId});
    db::exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID IN (") + closingVouchers +
                 QStringLiteral(")"),
             {day, sessionId});
}

QString repostMessage(RepostResult result) {
    switch (result) {
    case RepostResult::PurchaseFailed:
        return QStringLiteral("Date Can't be Closed Due to Purchase Voucher Posting Error...");
    case RepostResult::SalesFailed:
        return QStringLiteral("Date Can't be Closed Due to Sale Voucher Posting Error...");
    case RepostResult::Done:
        break;
    }
    return {};
}

} // namespace documents
