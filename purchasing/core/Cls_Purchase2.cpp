#include "purchasing/core/Cls_Purchase2.h"

#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentRecord.h"
#include "documents/core/DocumentStore.h"
#include "ledger/core/LedgerServices.h"
#include "purchasing/core/PurchaseInvoice.h"

namespace purchasing {

namespace {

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
    return documents::guardedPosting([&] {
        const QList<Invoice> found = documents::readDocument(salesId);
        if (!found.isEmpty())
            post(found.first());
    });
}

bool Cls_Purchase2::Update_PurchaseAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] {
        const QList<Invoice> found = documents::readDocument(salesId);
        if (found.isEmpty())
            return;
        const Invoice& invoice = found.first();
        if (!invoice.accountVoucherId) {
            post(invoice);
            return;
        }
        InvoiceVouchers drafts = draftsFor(invoice);
        drafts.posting.description = QStringLiteral("Auto Purchase Voucher");
        const ledger::VoucherPoster poster;
        documents::Links links{documents::writeVoucher(invoice.accountVoucherId, drafts.posting, poster),
                               std::nullopt};
        if (!drafts.cash.lines.isEmpty())
            links.cashVoucherId = documents::writeVoucher(invoice.cashVoucherId, drafts.cash, poster);
        else if (invoice.cashVoucherId)
            ledger::unpost(*invoice.cashVoucherId);
        documents::setLinks(salesId, links);
    });
}

bool Cls_Purchase2::Delete_PurchaseAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] {
        const documents::Links links = documents::links(salesId);
        if (links.accountVoucherId)
            ledger::unpost(*links.accountVoucherId);
        if (links.cashVoucherId)
            ledger::unpost(*links.cashVoucherId);
        documents::setLinks(salesId, {});
    });
}

} // namespace purchasing
