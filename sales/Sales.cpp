#include "sales/Sales.h"

#include "frame/core/FormRegistry.h"
#include "sales/core/SalesKinds.h"
#include "sales/frm_SalesStyle1.h"

namespace sales {

void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("frm_SalesStyle1"),
                 [](QWidget* parent) -> QWidget* { return new frm_SalesStyle1(parent); });
    registerDocumentKinds();
}

} // namespace sales
