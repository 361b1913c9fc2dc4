/*
 * Builds the product lists' statements and the pieces of SQL and criteria text that the product
 * reports append to their own. Each condition piece starts with " AND ", so the statement it joins
 * must already have its WHERE, and its values travel with its text in the order of the question
 * marks. Column names are pasted into the text, so they must come from code, while the chosen keys
 * are bound.
 */
#include "reports/trade/core/ProductFilter.h"
#include "platform/db/Literals.h"

namespace reports::trade {

namespace {

using db::str;

} // namespace

Statement categoriesQuery() {
    return {str("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo ORDER BY CategoryTitle"), {}};
}

Statement productsQuery(const ProductChoices& choices, bool byCategory) {
    Statement s{str("SELECT ProductID AS Productid, ProductTitle FROM gen_ProductsInfo WHERE Discontinue = 0"), {}};
    if (byCategory && choices.category)
        s.add(str(" AND CategoryID = ?"), {*choices.category.key});
    s.add(str(" ORDER BY ProductTitle"));
    return s;
}

Statement productSearchQuery() {
    return {str("SELECT ProductTitle, ProductCode AS Code, UnitTitle, ProductID FROM vw_ProductsInfo "
                "WHERE (Discontinue = 0)"),
            {}};
}

// An empty column name leaves its choice out even when one is made, which lets a report filter by
// product alone.
Statement productConditions(const ProductChoices& choices, const QString& categoryColumn,
                            const QString& productColumn) {
    Statement s;
    if (choices.category && !categoryColumn.isEmpty())
        s.add(str(" AND (%1 = ?)").arg(categoryColumn), {*choices.category.key});
    if (choices.product && !productColumn.isEmpty())
        s.add(str(" AND (%1 = ?)").arg(productColumn), {*choices.product.key});
    return s;
}

// A To without a From adds nothing. BETWEEN includes both end days.
Statement periodCondition(const QString& column, const QDate& from, const QDate& to) {
    Statement s;
    if (!from.isValid())
        return s;
    if (to.isValid())
        s.add(str(" AND (%1 BETWEEN ? AND ?)").arg(column), {from, to});
    else
        s.add(str(" AND (%1 = ?)").arg(column), {from});
    return s;
}

void addProductCriteria(CriteriaLine& line, const ProductChoices& choices, const QString& productLabel) {
    if (choices.category)
        line.add(str("Category : "), choices.category.text);
    if (choices.product)
        line.add(productLabel, choices.product.text);
}

} // namespace reports::trade
