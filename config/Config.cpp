#include "config/Config.h"

#include "config/frmCompanyInfo.h"
#include "config/frm_ApplicationConfiguration.h"
#include "frame/core/FormRegistry.h"

namespace config {

void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("frm_ApplicationConfiguration"),
                 [](QWidget* parent) -> QWidget* { return new frm_ApplicationConfiguration(parent); });
    registry.add(QStringLiteral("frmCompanyInfo"),
                 [](QWidget* parent) -> QWidget* { return new frmCompanyInfo(parent); });
}

} // namespace config
