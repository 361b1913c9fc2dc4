#pragma once
// The product-wise trade report without a window: purchase, sales or trading lines, or the sales
// bills with their brokerage, and the cash lines on products' accounts.
#include "reports/trade/core/PartyFilter.h"
#include "reports/trade/core/ProductFilter.h"

#include <memory>

namespace report {
class Report;
}

namespace reports::trade {

enum class TradeKind { Purchase, Sales, Trade, Brokery };

struct ProductTradeChoices {
    PartyChoices parties; // region, area, sector and party; the party type is not offered
    Choice product;
    TradeKind kind = TradeKind::Purchase;
    bool withFreight = false; // the cash voucher lines on products' own accounts too
    int sessionId = 0;        // the session of those cash lines
    QDate from;
    QDate to;
};

// SalesID, VoucherNo, SalesDate, PartyID, PartyTitle, ProductID, ProductTitle, Quantity, Weight,
// UnitRate, NetAmount, by date.
Statement productTradeQuery(const ProductTradeChoices& choices);
QString productTradeCriteria(const ProductTradeChoices& choices);
QString productTradeTitle(TradeKind kind);
// The report, shown with or without rows. Throws db::DbError.
std::unique_ptr<report::Report> productTradeReport(const ProductTradeChoices& choices);

} // namespace reports::trade
