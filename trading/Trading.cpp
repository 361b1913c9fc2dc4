#include "trading/Trading.h"

#include "frame/core/FormRegistry.h"
#include "trading/frm_DSR.h"

namespace trading {

void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("frm_DSR"), [](QWidget* parent) -> QWidget* { return new frm_DSR(parent); });
}

} // namespace trading
