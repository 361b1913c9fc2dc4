/*
 * Registers the two purchase windows under their form names, each with a function that creates one
 * on request, and then the module's document kinds, so a single call sets up both.
 */
#include "purchasing/Purchasing.h"

#include "frame/core/FormRegistry.h"
#include "purchasing/core/PurchaseKinds.h"
#include "purchasing/frm_PurchaseStyle1.h"
#include "purchasing/frm_PurchaseStyle2.h"

namespace purchasing {

void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("frm_PurchaseStyle1"),
                 [](QWidget* parent) -> QWidget* { return new frm_PurchaseStyle1(parent); });
    registry.add(QStringLiteral("frm_PurchaseStyle2"),
                 [](QWidget* parent) -> QWidget* { return new frm_PurchaseStyle2(parent); });
    registerDocumentKinds();
}

} // namespace purchasing
