#include "documents/core/Reposting.h"

#include "ledger/core/DayPosting.h"
#include "ledger/core/Posting.h"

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
    // The bar's second half is shared among the kinds' day postings; a kind whose posting is not
    // registered posts nothing.
    const QList<const DocumentKind*> kinds = dayPostingKinds();
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const DocumentKind& kind = *kinds.at(i);
        if (kind.hooks.dayPosting) {
            bool done = false;
            ledger::DayPostingFailure why;
            try {
                done = kind.hooks.dayPosting(day, poster, why);
            } catch (const ledger::PostingRefused& refused) {
                why = {ledger::dayVoucherName(day), refused.refusal().message};
            }
            if (!done)
                return RepostResult::failedIn(kind.id, why.document, why.reason);
        }
        report(8 + static_cast<int>(8 * (i + 1) / kinds.size()), {});
    }
    return RepostResult::Done;
}

void removeDayVouchers(const QDate& day, int sessionId) {
    // Only the day postings' vouchers carry the closing's mark; per-document postings (trading,
    // Bejak, invoices) and hand-entered vouchers of the day stay.
    ledger::unpost(ledger::ClosingVouchers{day, day.addDays(1), sessionId});
}

QString repostMessage(const RepostResult& result) {
    if (const std::optional<KindId> kind = result.failedKind()) {
        const DocumentKind& failed = documentKind(*kind);
        return ledger::postingFailureMessage(failed.repost ? failed.repost->failure : QString(),
                                             result.document(), result.reason());
    }
    return {};
}

} // namespace documents
