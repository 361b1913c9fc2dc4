#include "stock/Stock.h"

#include "frame/core/FormRegistry.h"
#include "stock/frm_StockIn.h"
#include "stock/frm_StockInOut.h"
#include "stock/frm_StockOpening.h"

namespace stock {

void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("frm_StockIn"),
                 [](QWidget* parent) -> QWidget* { return new frm_StockIn(parent); });
    registry.add(QStringLiteral("frm_StockInOut"),
                 [](QWidget* parent) -> QWidget* { return new frm_StockInOut(parent); });
    registry.add(QStringLiteral("frm_StockOpening"),
                 [](QWidget* parent) -> QWidget* { return new frm_StockOpening(parent); });
}

} // namespace stock
