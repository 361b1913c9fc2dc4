#include "purchasing/core/PurchaseKinds.h"

#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoiceEntry.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/core/Cls_Purchase2.h"

namespace purchasing {

std::optional<frame::Refusal> refusedPurchase(const documents::Fields& header,
                                              const QList<documents::Fields>& lines,
                                              const documents::WriteContext& context) {
    using documents::KindId;
    // Written under the stock voucher's right it is the older purchase voucher of the stock-in
    // window, which names a salesman and a bill number and is entered on the working date only.
    const bool stockIn = context.menuKey == documents::documentKind(KindId::StockInOut).menuKey;
    return documents::documentRefused(header, lines, context.workingDate, context.sessionFrom, context.update,
                                      {true, stockIn, stockIn, stockIn});
}

void registerDocumentKinds() {
    documents::registerKindHooks(
        documents::KindId::Purchase,
        {[] { return std::make_unique<Cls_Purchase2>(); },
         [](const QDate& day, const ledger::VoucherPoster& poster, ledger::DayPostingFailure& failure) {
             return !Cls_Purchase().Add_PVAccountEntry(day, poster, &failure);
         }});
    documents::registerInputCheck(documents::KindId::Purchase, &refusedPurchase);
}

} // namespace purchasing
