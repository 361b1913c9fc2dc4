#include "purchasing/core/Cls_Purchase2.h"

#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentRecord.h"
#include "documents/core/DocumentStore.h"
#include "purchasing/core/PurchaseInvoice.h"

namespace purchasing {

namespace {

// Posts the invoice; `inPlace` rebuilds its linked vouchers, keeping their keys.
void post(qint64 salesId, bool inPlace) {
    const QList<Invoice> found = documents::readDocument(salesId);
    if (found.isEmpty())
        return;
    const Invoice& invoice = found.first();
    InvoiceVouchers drafts = buildInvoiceVouchers(invoice, currentSettings());
    documents::Links existing;
    if (inPlace) {
        existing = {invoice.accountVoucherId, invoice.cashVoucherId};
        if (invoice.accountVoucherId)
            drafts.posting.description = QStringLiteral("Auto Purchase Voucher");
    }
    documents::writeDocumentVouchers(salesId, invoice.date, existing, std::move(drafts));
}

} // namespace

bool Cls_Purchase2::Add_PurchaseAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] { post(salesId, false); }, &m_failure);
}

// An invoice never posted (saved under daily-closing posting) is posted as new.
bool Cls_Purchase2::Update_PurchaseAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] { post(salesId, true); }, &m_failure);
}

bool Cls_Purchase2::Delete_PurchaseAccountVoucher(qint64 salesId) {
    return removeVouchers(salesId);
}

} // namespace purchasing
