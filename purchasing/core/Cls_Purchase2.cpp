#include "purchasing/core/Cls_Purchase2.h"

#include "documents/core/DocumentStore.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "purchasing/core/PurchaseInvoice.h"

namespace purchasing {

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

InvoiceVouchers draftsFor(const Invoice& invoice) {
    InvoiceVouchers drafts = buildInvoiceVouchers(invoice, currentSettings());
    const qint64 dailyBalancesId = ledger::GetDailyBalancesID(invoice.date);
    drafts.posting.dailyBalancesId = dailyBalancesId;
    drafts.cash.dailyBalancesId = dailyBalancesId;
    return drafts;
}

void post(const Invoice& invoice) {
    const InvoiceVouchers drafts = draftsFor(invoice);
    const ledger::VoucherPoster poster;
    documents::Links links{poster.post(drafts.posting).voucherId, invoice.cashVoucherId};
    if (!drafts.cash.lines.isEmpty())
        links.cashVoucherId = poster.post(drafts.cash).voucherId;
    documents::setLinks(invoice.salesId, links);
}

} // namespace

bool Cls_Purchase2::Add_PurchaseAccountVoucher(qint64 salesId) {
    return guarded([&] {
        if (const std::optional<Invoice> invoice = readInvoice(salesId))
            post(*invoice);
    });
}

bool Cls_Purchase2::Update_PurchaseAccountVoucher(qint64 salesId) {
    return guarded([&] {
        const std::optional<Invoice> invoice = readInvoice(salesId);
        if (!invoice)
            return;
        if (!invoice->accountVoucherId) {
            post(*invoice);
            return;
        }
        InvoiceVouchers drafts = draftsFor(*invoice);
        drafts.posting.description = QStringLiteral("Auto Purchase Voucher");
        const ledger::VoucherPoster poster;
        documents::Links links{documents::writeVoucher(invoice->accountVoucherId, drafts.posting, poster),
                               std::nullopt};
        if (!drafts.cash.lines.isEmpty())
            links.cashVoucherId = documents::writeVoucher(invoice->cashVoucherId, drafts.cash, poster);
        else if (invoice->cashVoucherId)
            ledger::unpost(*invoice->cashVoucherId);
        documents::setLinks(salesId, links);
    });
}

bool Cls_Purchase2::Delete_PurchaseAccountVoucher(qint64 salesId) {
    return guarded([&] {
        const documents::Links links = documents::links(salesId);
        if (links.accountVoucherId)
            ledger::unpost(*links.accountVoucherId);
        if (links.cashVoucherId)
            ledger::unpost(*links.cashVoucherId);
        documents::setLinks(salesId, {});
    });
}

} // namespace purchasing
