#include "purchasing/core/PurchaseKinds.h"

#include "documents/core/DocumentKinds.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/core/Cls_Purchase2.h"

namespace purchasing {

void registerDocumentKinds() {
    documents::registerKindHooks(
        documents::KindId::Purchase,
        {[] { return std::make_unique<Cls_Purchase2>(); },
         [](const QDate& day, const ledger::VoucherPoster& poster, ledger::DayPostingFailure& failure) {
             return !Cls_Purchase().Add_PVAccountEntry(day, poster, &failure);
         }});
}

} // namespace purchasing
