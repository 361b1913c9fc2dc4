#pragma once
// What the product category and unit windows read besides their own record.
#include "platform/db/Recordset.h"

#include <QString>

namespace products {

// The next category code: the highest stored code plus one, 1 for the first category.
qint64 nextCategoryCode();
// Unit categories with Discontinue 0, by name (UnitCategoryId, UnitCategory).
db::Recordset activeUnitCategories();
// Whether the scale box may hold this text: digits with at most one decimal point after a digit.
bool scaleTextAccepted(const QString& text);

} // namespace products
