/*
 * Posts a day's sales by reading its documents, building the vouchers and handing them to the
 * caller's poster, all inside one guard that catches the failure.
 */
#include "sales/core/Cls_Sales.h"

#include "documents/core/DayVouchers.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentRecord.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/Posting.h"
#include "sales/core/SalesDocument.h"

namespace sales {

bool Cls_Sales::Add_SVAccountEntry(const QDate& day, const ledger::VoucherPoster& poster,
                                   ledger::DayPostingFailure* failure) {
    const bool done = documents::guardedDayPosting(day, [&] {
        const QList<SalesRow> rows = documents::readDocumentsOfDay(day, documents::kindType(documents::KindId::Sales));
        if (rows.isEmpty())
            return;
        SalesSettings settings = currentSalesSettings();
        // A poster with a session of its own overrides the configured one; 0 leaves the configured
        // session standing.
        if (poster.sessionId() != 0)
            settings.sessionId = poster.sessionId();
        documents::postDayVouchers(
            buildDaySalesVouchers(day, rows, settings, ledger::GetDailyBalancesID(day)), poster);
    }, failure);
    // The guard answers true for success, so the answer is turned round. An empty day counts as
    // done.
    return !done;
}

bool Cls_Sales::Delete_SalesAccountVoucher(qint64 salesId) {
    documents::removeDocumentVouchers(salesId);
    return true;
}

} // namespace sales
