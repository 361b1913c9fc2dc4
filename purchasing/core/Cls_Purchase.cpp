/*
 * Posts one day's purchase invoices as day vouchers: it reads them, builds the vouchers and passes
 * them to the poster, all inside guardedDayPosting, which tells whether the work succeeded.
 */
#include "purchasing/core/Cls_Purchase.h"

#include "documents/core/DayVouchers.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentRecord.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/Posting.h"
#include "purchasing/core/PurchaseInvoice.h"

namespace purchasing {

bool Cls_Purchase::Add_PVAccountEntry(const QDate& day, const ledger::VoucherPoster& poster,
                                      ledger::DayPostingFailure* failure) {
    const bool done = documents::guardedDayPosting(day, [&] {
        const QList<Invoice> invoices = documents::readDocumentsOfDay(day, documents::kindType(documents::KindId::Purchase));
        if (invoices.isEmpty())
            return;
        PostingSettings settings = currentSettings();
        // The poster's session replaces the one from the settings unless it is 0.
        if (poster.sessionId() != 0)
            settings.sessionId = poster.sessionId();
        documents::postDayVouchers(buildDayVouchers(day, invoices, settings, ledger::GetDailyBalancesID(day)),
                                   poster);
    }, failure);
    // Turned round, because callers expect true for failure.
    return !done;
}

} // namespace purchasing
