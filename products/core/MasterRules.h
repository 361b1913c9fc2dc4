#pragma once
// The validation lists of the catalogue's master tables: what each write of a row must carry, with
// the window's message, title and focus. The windows check them in their order and every insert and
// update checks them again inside its transaction, so a second program meets them too.
#include "frame/core/MasterRecords.h"

namespace products {

QList<frame::RequiredValue> unitCategoryRequired(); // gen_UnitCategoriesInfo
QList<frame::RequiredValue> categoryRequired();     // gen_CategoryInfo
QList<frame::RequiredValue> unitRequired();         // gen_Units
QList<frame::RequiredValue> productRequired();      // gen_ProductsInfo

} // namespace products
