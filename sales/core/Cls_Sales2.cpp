#include "sales/core/Cls_Sales2.h"

#include "documents/core/DocumentStore.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "sales/core/SalesDocument.h"

namespace sales {

namespace {

// Runs one posting step; any failure answers false, leaving the rollback to the caller.
template <typename Work> bool guarded(Work work) {
    try {
        work();
        return true;
    } catch (const db::DbError&) {
    } catch (const ledger::PostingRefused&) {
    } catch (const documents::PostingFailed&) {
    }
    return false;
}

SalesVouchers draftsFor(const QList<SalesRow>& rows) {
    SalesVouchers drafts = buildSalesVouchers(rows, currentSalesSettings());
    const qint64 dailyBalancesId = ledger::GetDailyBalancesID(rows.first().date);
    drafts.posting.dailyBalancesId = dailyBalancesId;
    drafts.cash.dailyBalancesId = dailyBalancesId;
    return drafts;
}

void post(const QList<SalesRow>& rows) {
    const SalesVouchers drafts = draftsFor(rows);
    const ledger::VoucherPoster poster;
    documents::Links links{poster.post(drafts.posting).voucherId, rows.first().cashVoucherId};
    if (!drafts.cash.lines.isEmpty())
        links.cashVoucherId = poster.post(drafts.cash).voucherId;
    documents::setLinks(rows.first().salesId, links);
}

} // namespace

bool Cls_Sales2::Add_SalesAccountVoucher(qint64 salesId) {
    return guarded([&] {
        const QList<SalesRow> rows = readSalesDocument(salesId);
        if (!rows.isEmpty())
            post(rows);
    });
}

bool Cls_Sales2::Update_SalesAccountVoucher(qint64 salesId) {
    return guarded([&] {
        const QList<SalesRow> rows = readSalesDocument(salesId);
        if (rows.isEmpty())
            return;
        const SalesRow& doc = rows.first();
        if (!doc.accountVoucherId) {
            post(rows);
            return;
        }
        const SalesVouchers drafts = draftsFor(rows);
        const ledger::VoucherPoster poster;
        documents::Links links{documents::writeVoucher(doc.accountVoucherId, drafts.posting, poster),
                               std::nullopt};
        if (!drafts.cash.lines.isEmpty())
            links.cashVoucherId = documents::writeVoucher(doc.cashVoucherId, drafts.cash, poster);
        else if (doc.cashVoucherId)
            ledger::unpost(*doc.cashVoucherId);
        documents::setLinks(salesId, links);
    });
}

bool Cls_Sales2::Delete_SalesAccountVoucher(qint64 salesId) {
    return guarded([&] {
        const documents::Links links = documents::links(salesId);
        if (links.accountVoucherId)
            ledger::unpost(*links.accountVoucherId);
        if (links.cashVoucherId)
            ledger::unpost(*links.cashVoucherId);
        documents::setLinks(salesId, {});
    });
}

} // namespace sales
