#pragma once
// The stock of products at a date, never stored as a running figure: a product's opening in the
// session plus the lines of that session dated before the date, each brought in or taken out as the
// kinds table says of its document's type (purchases and stock in bring it in, sales and stock out
// take it out; trading vouchers and Bejak bills move none). A product without an opening row in the
// session starts from 0.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace documents {

// An SQL text and the values for its placeholders, in order.
struct StockQuery {
    QString text;
    QVariantList params;
};

struct StockPeriod {
    int sessionId = 0;
    QDate from; // null: the opening is the session's stored one and the period is the whole session
    QDate to;   // null: the period is the day of From alone
    std::optional<qint64> productId; // narrows every part of the query to one product
};

// One row per product of vw_ProductsInfo (key above 0), discontinued ones included, with the columns
// ProductID, ProductCode, ProductTitle, UnitTitle, CategoryID, OpeningQty and OpeningWeight (the
// stock at the start of From), InQty, InWeight, OutQty and OutWeight (moved by the session's lines
// dated From to To). Only fixed text of our own; every value is bound.
StockQuery stockMovementsQuery(const StockPeriod& period);

struct ProductStock {
    qint64 productId = 0;
    double quantity = 0;
    double weight = 0;
};

// Every product's stock at the start of `day` in the session, by ProductID. Throws db::DbError.
QList<ProductStock> stockAtDate(int sessionId, const QDate& day);
// One product's (zeros for a product that doesn't exist). Throws db::DbError.
ProductStock productStockAtDate(int sessionId, qint64 productId, const QDate& day);
// The same figures for the product opening helpers: 0 for an unknown product. Throw db::DbError.
double GetProductOpeningQty(int sessionId, int productId, const QDate& day);
double GetProductOpeningWeight(int sessionId, int productId, const QDate& day);

// The closed session's closing stock, quantity and weight, as the new session's openings: every
// product's stock at the start of `newStart` in the closed session. Runs inside the caller's
// transaction, on the opening rows the new session already has. Throws db::DbError.
void CarryForwardStockBalances(int closedSessionId, int newSessionId, const QDate& newStart);
// Makes it the ledger's carry-forward of stock when a new session starts.
void registerStockCarryForward();

} // namespace documents
