/*
 * Hands the documents module the input checks of the trading and daily sales kinds, and for
 * trading also a factory that makes a new posting object on each call.
 */
#include "trading/core/TradingKinds.h"

#include "documents/core/DocumentKinds.h"
#include "trading/core/Cls_Sales3.h"
#include "trading/core/DailySales.h"
#include "trading/core/TradingVoucher.h"

namespace trading {

void registerDocumentKinds() {
    documents::registerKindHooks(documents::KindId::Trading,
                                 {[] { return std::make_unique<Cls_Sales3>(); }, {}});
    documents::registerInputCheck(documents::KindId::Trading, &refusedTradingVoucher);
    documents::registerInputCheck(documents::KindId::DailySales, &refusedSummary);
}

} // namespace trading
