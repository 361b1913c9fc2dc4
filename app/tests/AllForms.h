/*
 * Fills the one shared registry so that a test can open windows by form name; it has to run before
 * the first such window is asked for.
 */
#pragma once
// Every subsystem's forms in the frame's registry, as the program's start registers them.
#include "bejak/Bejak.h"
#include "config/Config.h"
#include "frame/core/FormRegistry.h"
#include "ledger/Ledger.h"
#include "parties/Parties.h"
#include "products/Products.h"
#include "purchasing/Purchasing.h"
#include "reports/trade/TradeReports.h"
#include "sales/Sales.h"
#include "stock/Stock.h"
#include "trading/Trading.h"

namespace apptest {

// Neither vouchers nor reports::accounting is registered here, so a test that opens voucher
// windows calls vouchers::registerForms as well.
inline void registerAllForms() {
    auto& registry = frame::FormRegistry::instance();
    ledger::registerForms(registry);
    config::registerForms(registry);
    parties::registerForms(registry);
    products::registerForms(registry);
    purchasing::registerForms(registry);
    sales::registerForms(registry);
    trading::registerForms(registry);
    stock::registerForms(registry);
    bejak::registerForms(registry);
    reports::trade::registerForms(registry);
}

} // namespace apptest
