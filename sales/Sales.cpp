/*
 * Gives the frame's registry a factory for each of the two sales windows under its class name, and
 * registers the document kinds in the same call.
 */
#include "sales/Sales.h"

#include "frame/core/FormRegistry.h"
#include "sales/core/SalesKinds.h"
#include "sales/frm_SalesStyle1.h"
#include "sales/frm_SalesStyle2.h"

namespace sales {

void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("frm_SalesStyle1"),
                 [](QWidget* parent) -> QWidget* { return new frm_SalesStyle1(parent); });
    registry.add(QStringLiteral("frm_SalesStyle2"),
                 [](QWidget* parent) -> QWidget* { return new frm_SalesStyle2(parent); });
    registerDocumentKinds();
}

} // namespace sales
