/*
 * Ties refusedStockVoucher to the StockInOut kind, so it must run before the first such voucher is
 * written.
 */
#include "stock/core/StockKinds.h"

#include "documents/core/DocumentKinds.h"
#include "stock/core/StockVoucher.h"

namespace stock {

void registerDocumentKinds() {
    documents::registerInputCheck(documents::KindId::StockInOut, &refusedStockVoucher);
}

} // namespace stock
