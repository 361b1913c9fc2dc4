/*
 * Hands the registry a factory, so a window is built only when asked for, then registers the
 * document kinds.
 */
#include "bejak/Bejak.h"

#include "bejak/core/BejakKinds.h"
#include "bejak/frm_BejakBill.h"
#include "frame/core/FormRegistry.h"

namespace bejak {

void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("frm_BejakBill"),
                 [](QWidget* parent) -> QWidget* { return new frm_BejakBill(parent); });
    registerDocumentKinds();
}

} // namespace bejak
