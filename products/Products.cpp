/*
 * Ties the names of four forms to functions that build them, handing each pair to the registry it
 * is given.
 */
#include "products/Products.h"

#include "frame/core/FormRegistry.h"
#include "products/frm_CategoryInfo.h"
#include "products/frm_Product.h"
#include "products/frm_UnitCategories.h"
#include "products/frm_UnitsInformation.h"

namespace products {

void registerForms(frame::FormRegistry& registry) {
    // The lambda captures nothing, so it stays callable after this function returns; each call
    // makes a new form under the given parent.
    registry.add(QStringLiteral("frm_CategoryInfo"),
                 [](QWidget* parent) -> QWidget* { return new frm_CategoryInfo(parent); });
    registry.add(QStringLiteral("frm_UnitCategories"),
                 [](QWidget* parent) -> QWidget* { return new frm_UnitCategories(parent); });
    registry.add(QStringLiteral("frm_UnitsInformation"),
                 [](QWidget* parent) -> QWidget* { return new frm_UnitsInformation(parent); });
    registry.add(QStringLiteral("frm_Product"), [](QWidget* parent) -> QWidget* { return new frm_Product(parent); });
}

} // namespace products
