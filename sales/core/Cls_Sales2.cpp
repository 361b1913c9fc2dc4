#include "sales/core/Cls_Sales2.h"

#include "documents/core/DocumentRecord.h"
#include "documents/core/DocumentStore.h"
#include "sales/core/SalesDocument.h"

namespace sales {

namespace {

// Posts the document; `inPlace` rebuilds its linked vouchers, keeping their keys.
void post(const QList<SalesRow>& rows, bool inPlace) {
    if (rows.isEmpty())
        return;
    const SalesRow& doc = rows.first();
    const documents::Links existing =
        inPlace ? documents::Links{doc.accountVoucherId, doc.cashVoucherId} : documents::Links{};
    documents::writeDocumentVouchers(doc.salesId, doc.date, existing,
                                     buildSalesVouchers(rows, currentSalesSettings()));
}

} // namespace

bool Cls_Sales2::Add_SalesAccountVoucher(qint64 salesId) {
    return documents::guardedPosting(
        [&] { post(documents::readDocument(salesId, documents::WithRows::SummaryRows), false); }, &m_failure);
}

// A document never posted (saved under daily-closing posting) is posted as new.
bool Cls_Sales2::Update_SalesAccountVoucher(qint64 salesId) {
    return documents::guardedPosting(
        [&] { post(documents::readDocument(salesId, documents::WithRows::SummaryRows), true); }, &m_failure);
}

bool Cls_Sales2::Delete_SalesAccountVoucher(qint64 salesId) {
    return removeVouchers(salesId);
}

} // namespace sales
