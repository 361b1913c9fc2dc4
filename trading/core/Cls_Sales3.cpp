#include "trading/core/Cls_Sales3.h"

#include "documents/core/DocumentStore.h"
#include "frame/core/AppSettings.h"
#include "trading/core/TradingPosting.h"

namespace trading {

namespace {

// Posts the document; `inPlace` rebuilds its linked voucher, keeping its key. A link to a voucher
// that no longer exists posts a new one.
void post(qint64 salesId, bool inPlace) {
    const QList<TradingRow> rows = readTradingVoucher(salesId);
    if (rows.isEmpty())
        return;
    const TradingRow& doc = rows.first();
    const documents::Links existing =
        inPlace ? documents::Links{doc.accountVoucherId, std::nullopt} : documents::Links{};
    documents::VoucherPair drafts;
    drafts.posting = buildTradingVoucher(rows, frame::AppSettings.Cash);
    documents::writeDocumentVouchers(salesId, doc.date, existing, std::move(drafts));
}

} // namespace

bool Cls_Sales3::Add_SalesAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] { post(salesId, false); }, &m_failure);
}

bool Cls_Sales3::Update_SalesAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] { post(salesId, true); }, &m_failure);
}

bool Cls_Sales3::Delete_SalesAccountVoucher(qint64 salesId) {
    return removeVouchers(salesId);
}

} // namespace trading
