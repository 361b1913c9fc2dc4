/*
 * Makes the stock windows available to the program: registerForms first installs the stock
 * carry-forward and the stock voucher's checks, then gives the registry one factory for each
 * window. A window is built only when its factory is called, under the parent passed to it.
 */
#include "stock/Stock.h"

#include "documents/core/StockAtDate.h"
#include "frame/core/FormRegistry.h"
#include "stock/core/StockKinds.h"
#include "stock/frm_StockIn.h"
#include "stock/frm_StockInOut.h"
#include "stock/frm_StockOpening.h"

namespace stock {

void registerForms(frame::FormRegistry& registry) {
    // A new session opens every product at the closing stock of its documents.
    documents::registerStockCarryForward();
    registerDocumentKinds();
    registry.add(QStringLiteral("frm_StockIn"),
                 [](QWidget* parent) -> QWidget* { return new frm_StockIn(parent); });
    registry.add(QStringLiteral("frm_StockInOut"),
                 [](QWidget* parent) -> QWidget* { return new frm_StockInOut(parent); });
    registry.add(QStringLiteral("frm_StockOpening"),
                 [](QWidget* parent) -> QWidget* { return new frm_StockOpening(parent); });
}

} // namespace stock
