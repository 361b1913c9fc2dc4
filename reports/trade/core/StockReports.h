#pragma once
// The product purchases and sales, product stock and product ledger reports without a window: their
// statements with bound values, criteria lines and report objects.
#include "reports/trade/core/ProductFilter.h"

#include <memory>

namespace report {
class Report;
}

namespace reports::trade {

// ---- Product purchases and sales -------------------------------------------------------------------

struct SalePurchaseChoices {
    ProductChoices products;
    Choice group; // a sector: the documents of its parties
    bool sales = false;
    QDate from;
    QDate to;
};

// One row per document line (identical lines of one document each keep their row): SalesID,
// SalesVNo, SalesDate, Source, ProductID, ProductCode, ProductTitle, Opening, Quantity, Weight,
// UnitRate; by product title, then document number.
Statement productSalePurchaseQuery(const SalePurchaseChoices& choices);
QString productSalePurchaseCriteria(const SalePurchaseChoices& choices);
// The report, shown with or without rows. Throws db::DbError.
std::unique_ptr<report::Report> productSalePurchaseReport(const SalePurchaseChoices& choices);

// ---- Product stock ---------------------------------------------------------------------------------

enum class StockKind { Quantity, Weight, Lot };

struct StockChoices {
    ProductChoices products;
    int sessionId = 0;
    StockKind kind = StockKind::Quantity;
    QString title; // the kind's item text
    QDate from;
    QDate to;
};

// Quantity and weight: ProductCode, ProductTitle, UnitTitle, Opening (the stock at the start of
// From), Purchase, Sales (moved From to To), one row per product by title. Lot: PartyID, PartyTitle,
// ProductID, ProductTitle, LotNo, VehicleNo, BAL_QTY of every lot left open.
Statement productStockQuery(const StockChoices& choices);
QString productStockCriteria(const StockChoices& choices);
// nullptr when the query finds no rows. Throws db::DbError.
std::unique_ptr<report::Report> productStockReport(const StockChoices& choices);

// ---- Product ledger --------------------------------------------------------------------------------

struct ProductLedgerChoices {
    ProductChoices products; // a product is chosen
    Choice session;          // a session is chosen
    QString vehicleNo;
    QString lotNo;
    bool quantities = false; // else weights
    int decimals = 0;
    QDate from;
    QDate to;
};

// The product's stock at the start of From in the session (the stored opening when From is the
// session's first day), in quantity or weight. Throws db::DbError.
double productLedgerOpening(const ProductLedgerChoices& choices);
// SalesID, SalesDate, SalesVNo, ProductID, ProductTitle, Type, InQuantity, OutQuantity (or InWeight,
// OutWeight), PartyID, PartyTitle, Description; by date, then document number.
Statement productLedgerQuery(const ProductLedgerChoices& choices);
QString productLedgerCriteria(const ProductLedgerChoices& choices);
// The report with the opening, shown with or without lines. Throws db::DbError.
std::unique_ptr<report::Report> productLedgerReport(const ProductLedgerChoices& choices);

} // namespace reports::trade
