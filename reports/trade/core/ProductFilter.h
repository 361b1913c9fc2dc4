#pragma once
// The product filter without a window: the lists' queries, the report conditions with their bound
// values, and the criteria pieces. A list with no chosen item narrows nothing.
#include "reports/trade/core/TradeReport.h"

namespace reports::trade {

struct ProductChoices {
    Choice category;
    Choice product;
};

// Every category, discontinued ones too, by title: CategoryID, CategoryTitle.
Statement categoriesQuery();
// Products in use, of the chosen category when `byCategory` and one is chosen, by title: Productid,
// ProductTitle.
Statement productsQuery(const ProductChoices& choices, bool byCategory = true);
// The product title search list's rows: ProductTitle, Code, UnitTitle, ProductID.
Statement productSearchQuery();

// " AND (categoryColumn = ?)" and " AND (productColumn = ?)", each when chosen and its column given.
Statement productConditions(const ProductChoices& choices, const QString& categoryColumn,
                            const QString& productColumn);
// " AND (column BETWEEN ? AND ?)", or the day of From when To is empty; nothing without From.
Statement periodCondition(const QString& column, const QDate& from, const QDate& to);
// "Category : " and the category's title, then `productLabel` and the product's title, when chosen.
void addProductCriteria(CriteriaLine& line, const ProductChoices& choices, const QString& productLabel);

} // namespace reports::trade
