#include "purchasing/core/Cls_Purchase.h"

#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentRecord.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "purchasing/core/PurchaseInvoice.h"

namespace purchasing {

bool Cls_Purchase::Add_PVAccountEntry(const QDate& day, const ledger::VoucherPoster& poster) {
    try {
        const QList<Invoice> invoices = documents::readDocumentsOfDay(day, QStringLiteral("PURCHASE"));
        if (invoices.isEmpty())
            return false;
        PostingSettings settings = currentSettings();
        if (poster.sessionId() != 0)
            settings.sessionId = poster.sessionId();
        const DayVouchers drafts = buildDayVouchers(day, invoices, settings, ledger::GetDailyBalancesID(day));
        if (!drafts.posting.lines.isEmpty())
            poster.post(drafts.posting);
        if (!drafts.cash.lines.isEmpty())
            poster.post(drafts.cash);
        return false;
    } catch (const db::DbError& e) {
        if (e.isConflict())
            throw; // the whole write runs again
    } catch (const ledger::PostingRefused&) {
    } catch (const documents::PostingFailed&) {
    }
    return true;
}

void registerDayPosting() {
    ledger::registerPurchasePosting([] { return std::make_unique<Cls_Purchase>(); });
}

} // namespace purchasing
