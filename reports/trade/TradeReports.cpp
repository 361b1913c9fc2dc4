#include "reports/trade/TradeReports.h"

#include "frame/core/FormRegistry.h"
#include "reports/trade/ProductReports.h"

namespace reports::trade {

namespace {

template <typename Form> void add(frame::FormRegistry& registry, const char* name) {
    registry.add(QString::fromUtf8(name), [](QWidget* parent) -> QWidget* { return new Form(parent); });
}

} // namespace

void registerForms(frame::FormRegistry& registry) {
    add<frm_rpt_ProductSalePurchaseReport>(registry, "frm_rpt_ProductSalePurchaseReport");
    add<frm_rpt_ProductWiseStockReport>(registry, "frm_rpt_ProductWiseStockReport");
    add<frm_rpt_ProductLedgerReport>(registry, "frm_rpt_ProductLedgerReport");
}

} // namespace reports::trade
