#include "ledger/Ledger.h"

#include "frame/FormRegistry.h"
#include "ledger/FrmSessionClosing.h"

namespace ledger {

void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("FrmSessionClosing"),
                 [](QWidget* parent) -> QWidget* { return new FrmSessionClosing(parent); });
}

} // namespace ledger
