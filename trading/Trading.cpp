/*
 * Gives the frame's registry a factory for each of the two voucher windows, by form name, and
 * registers the trading document kinds in the same call.
 */
#include "trading/Trading.h"

#include "frame/core/FormRegistry.h"
#include "trading/core/TradingKinds.h"
#include "trading/frm_DPS.h"
#include "trading/frm_DSR.h"

namespace trading {

void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("frm_DSR"), [](QWidget* parent) -> QWidget* { return new frm_DSR(parent); });
    registry.add(QStringLiteral("frm_DPS"), [](QWidget* parent) -> QWidget* { return new frm_DPS(parent); });
    registerDocumentKinds();
}

} // namespace trading
