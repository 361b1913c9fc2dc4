/*
 * Supplies the catalogue windows with a proposed category code, the unit categories still in use,
 * and the test the price boxes run on their text at each change.
 */
#include "products/core/Catalogue.h"

#include "frame/core/MasterRecords.h"

#include <QRegularExpression>

namespace products {

qint64 nextCategoryCode() {
    return frame::nextNumber(QStringLiteral("gen_CategoryInfo"), QStringLiteral("CategoryCode"));
}

db::Recordset activeUnitCategories() {
    return db::Recordset::open(
        QStringLiteral("SELECT UnitCategoryId, UnitCategory FROM gen_UnitCategoriesInfo "
                       "WHERE Discontinue = 0 ORDER BY UnitCategory"));
}

bool scaleTextAccepted(const QString& text) {
    // Empty text passes so that a box can be cleared, and "12." passes as a step towards "12.5";
    // ".5" and "1.2.3" fail.
    static const QRegularExpression scale(QStringLiteral("^([0-9]+(\\.[0-9]*)?)?$"));
    return scale.match(text).hasMatch();
}

} // namespace products
