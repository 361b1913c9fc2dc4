#include "sales/core/Cls_Sales.h"

#include "documents/core/DocumentPosting.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesDocument.h"

namespace sales {

bool Cls_Sales::Add_SVAccountEntry(const QDate& day, const ledger::VoucherPoster& poster) {
    try {
        const QList<SalesRow> rows = readSalesDay(day);
        if (rows.isEmpty())
            return false;
        SalesSettings settings = currentSalesSettings();
        if (poster.sessionId() != 0)
            settings.sessionId = poster.sessionId();
        const SalesVouchers drafts =
            buildDaySalesVouchers(day, rows, settings, ledger::GetDailyBalancesID(day));
        poster.post(drafts.posting);
        if (!drafts.cash.lines.isEmpty())
            poster.post(drafts.cash);
        return false;
    } catch (const db::DbError&) {
    } catch (const ledger::PostingRefused&) {
    } catch (const documents::PostingFailed&) {
    }
    return true;
}

bool Cls_Sales::Delete_SalesAccountVoucher(qint64 salesId) {
    Cls_Sales2().Delete_SalesAccountVoucher(salesId);
    return true;
}

void registerDayPosting() {
    ledger::registerSalesPosting([] { return std::make_unique<Cls_Sales>(); });
}

} // namespace sales
