#include "documents/core/StockAtDate.h"

#include "documents/core/DocumentKinds.h"
#include "ledger/core/Sessions.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Literals.h"

namespace documents {

namespace {

using db::str;

// One placeholder per value, for "IN (...)".
QString placeholders(const QVariantList& values) {
    return QStringList(values.size(), str("?")).join(str(", "));
}

// The types whose lines bring stock in and take it out, as the kinds table says.
QVariantList typesMoving(StockMove move) {
    QVariantList out;
    for (const QString& type : stockTypes(move))
        out << type;
    return out;
}

} // namespace

StockQuery stockMovementsQuery(const StockPeriod& period) {
    StockQuery q;
    q.text = str("SELECT p.ProductID, p.ProductCode, p.ProductTitle, p.UnitTitle, p.CategoryID, "
                 "COALESCE(o.OpeningBal, 0) + COALESCE(m.BeforeQty, 0) AS OpeningQty, "
                 "COALESCE(o.OpeningWeight, 0) + COALESCE(m.BeforeWeight, 0) AS OpeningWeight, "
                 "COALESCE(m.InQty, 0) AS InQty, COALESCE(m.InWeight, 0) AS InWeight, "
                 "COALESCE(m.OutQty, 0) AS OutQty, COALESCE(m.OutWeight, 0) AS OutWeight "
                 "FROM vw_ProductsInfo p "
                 "LEFT JOIN (SELECT b.ProductID, SUM(b.OpeningBal) AS OpeningBal, "
                 "SUM(b.OpeningWeight) AS OpeningWeight FROM StockBalances b WHERE b.SessionID = ?");
    q.params << period.sessionId;
    if (period.productId) {
        q.text += str(" AND b.ProductID = ?");
        q.params << *period.productId;
    }
    q.text += str(" GROUP BY b.ProductID) o ON o.ProductID = p.ProductID LEFT JOIN (SELECT d.ProductID, ");
    // The lines are summed per product alone, in the order of the session's covering index, so that
    // no line is sorted to be grouped (a grouping by product, type and span sorted every line, which
    // cost more than reading it). Each sum tests the line's date first: a line before From adds to
    // the opening, brought in or taken out, and a line of the period to its move's sums only. The
    // dates sit in the sums rather than in the lines' condition, so that the lines are read
    // from the index as a plain sum of them is.
    const QVariantList in = typesMoving(StockMove::In);
    const QVariantList out = typesMoving(StockMove::Out);
    const QString date = db::comparedDate(str("d.SalesDate"));
    const QVariant to = period.to.isValid() ? period.to : period.from;
    const struct {
        const char* column;
        const char* alias;
    } measures[] = {{"Quantity", "Qty"}, {"Weight", "Weight"}};
    QStringList columns;
    QVariantList values;
    for (const auto& m : measures) {
        // Without From the opening is the stored one and every line of the session is a movement.
        if (!period.from.isValid()) {
            columns << str("0 AS Before%1").arg(str(m.alias));
            continue;
        }
        // Every line summed is of a type that moves stock (the lines' condition below), so a line
        // that does not bring it in takes it out.
        columns << str("SUM(CASE WHEN %1 < ? THEN CASE WHEN s.Type IN (%2) THEN d.%3 ELSE -d.%3 END END) "
                       "AS Before%4")
                       .arg(date, placeholders(in), str(m.column), str(m.alias));
        values << period.from << in;
    }
    for (const auto& [types, move] : {std::pair{&in, "In"}, std::pair{&out, "Out"}})
        for (const auto& m : measures) {
            QString moved = str("CASE WHEN s.Type IN (%1) THEN d.%2 END").arg(placeholders(*types), str(m.column));
            if (period.from.isValid()) {
                moved = str("CASE WHEN %1 < ? THEN NULL WHEN %1 <= ? THEN %2 END").arg(date, moved);
                values << period.from << to;
            }
            columns << str("SUM(%1) AS %2%3").arg(moved, str(move), str(m.alias));
            values << *types;
        }
    q.text += columns.join(str(", "));
    q.params << values;
    // The lines carry their document's session and date, so one index gives a session's lines by
    // product with their dates, quantities and weights; their documents are sought in that session
    // too (the lines' session is their document's), for their type alone.
    q.text += str(" FROM data_SalesDetailInfo d INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
                  "WHERE d.SessionID = ? AND s.SessionID = ? AND s.Type IN (%1)")
                  .arg(placeholders(in + out));
    q.params << period.sessionId << period.sessionId << in << out;
    if (period.productId) {
        // One product's lines up to To are found by its product and date; for every product the
        // same bound would lead SQLite to seek each product's dates in the index without the
        // quantities, so the sums leave out the later lines there instead.
        q.text += str(" AND d.ProductID = ?");
        q.params << *period.productId;
        if (period.from.isValid()) {
            q.text += str(" AND d.SalesDate <= ?");
            q.params << to;
        }
    }
    q.text += str(" GROUP BY d.ProductID) m ON m.ProductID = p.ProductID "
                  "WHERE p.ProductID > 0");
    if (period.productId) {
        q.text += str(" AND p.ProductID = ?");
        q.params << *period.productId;
    }
    return q;
}

namespace {

QList<ProductStock> stockOf(const StockPeriod& period) {
    const StockQuery q = stockMovementsQuery(period);
    const db::Recordset rows = db::Recordset::open(q.text + str(" ORDER BY p.ProductID"), q.params);
    QList<ProductStock> out;
    out.reserve(rows.recordCount());
    for (int i = 0; i < rows.recordCount(); ++i) {
        const QVariant qty = rows.at(i, QStringLiteral("OpeningQty"));
        const QVariant weight = rows.at(i, QStringLiteral("OpeningWeight"));
        out.append({rows.at(i, QStringLiteral("ProductID")).toLongLong(), qty.isNull() ? 0.0 : qty.toDouble(),
                    weight.isNull() ? 0.0 : weight.toDouble()});
    }
    return out;
}

} // namespace

QList<ProductStock> stockAtDate(int sessionId, const QDate& day) {
    return stockOf({sessionId, day, day, std::nullopt});
}

ProductStock productStockAtDate(int sessionId, qint64 productId, const QDate& day) {
    const QList<ProductStock> rows = stockOf({sessionId, day, day, productId});
    return rows.isEmpty() ? ProductStock{productId, 0, 0} : rows.first();
}

double GetProductOpeningQty(int sessionId, int productId, const QDate& day) {
    return productStockAtDate(sessionId, productId, day).quantity;
}

double GetProductOpeningWeight(int sessionId, int productId, const QDate& day) {
    return productStockAtDate(sessionId, productId, day).weight;
}

void CarryForwardStockBalances(int closedSessionId, int newSessionId, const QDate& newStart) {
    // The closed session's stock at the start of the new one, computed as every stock figure is.
    const StockQuery closing = stockMovementsQuery({closedSessionId, newStart, newStart, std::nullopt});
    db::exec(str("UPDATE StockBalances SET OpeningBal = m.OpeningQty, OpeningWeight = m.OpeningWeight FROM (") +
                 closing.text + str(") m WHERE StockBalances.SessionID = ? AND StockBalances.ProductID = m.ProductID"),
             closing.params + QVariantList{newSessionId});
}

void registerStockCarryForward() {
    ledger::registerStockCarryForward(&CarryForwardStockBalances);
}

} // namespace documents
