#include "documents/core/StockAtDate.h"

#include "documents/core/DocumentKinds.h"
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

// The sum of one grouped column over the groups of the document types bound and of one span.
QString movedSum(const char* column, const QVariantList& types, int span, const char* alias) {
    return str("SUM(CASE WHEN g.Type IN (%1) AND g.Span = %2 THEN g.%3 ELSE 0 END) AS %4")
        .arg(placeholders(types), QString::number(span), str(column), str(alias));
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
                 "COALESCE(o.OpeningBal, 0) + COALESCE(m.BeforeInQty, 0) - COALESCE(m.BeforeOutQty, 0) "
                 "AS OpeningQty, "
                 "COALESCE(o.OpeningWeight, 0) + COALESCE(m.BeforeInWeight, 0) - COALESCE(m.BeforeOutWeight, 0) "
                 "AS OpeningWeight, "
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
    q.text += str(" GROUP BY b.ProductID) o ON o.ProductID = p.ProductID LEFT JOIN (SELECT g.ProductID, ");
    // The lines are summed once per product, type and span (1 before From, the opening; 0 from From
    // to To, the movements; 2 after To, left out), and the few groups of a product are then summed
    // by move: a line is read once and tested once, where a sum per move and span tested every line
    // eight times. The span sits in the sums rather than as a condition on the line's date, so that
    // the lines are read from the session's covering index as a plain sum of them is.
    const QVariantList in = typesMoving(StockMove::In);
    const QVariantList out = typesMoving(StockMove::Out);
    const struct {
        const char* column;
        const QVariantList& types;
        int span;
        const char* alias;
    } sums[] = {
        {"Quantity", in, 1, "BeforeInQty"},  {"Quantity", out, 1, "BeforeOutQty"},
        {"Weight", in, 1, "BeforeInWeight"}, {"Weight", out, 1, "BeforeOutWeight"},
        {"Quantity", in, 0, "InQty"},        {"Quantity", out, 0, "OutQty"},
        {"Weight", in, 0, "InWeight"},       {"Weight", out, 0, "OutWeight"},
    };
    QStringList columns;
    for (const auto& sum : sums) {
        columns << movedSum(sum.column, sum.types, sum.span, sum.alias);
        q.params << sum.types;
    }
    q.text += columns.join(str(", "));
    // Without From the opening is the stored one and every line of the session is a movement.
    QString span = str("0");
    if (period.from.isValid()) {
        span = str("CASE WHEN %1 < ? THEN 1 WHEN %1 <= ? THEN 0 ELSE 2 END").arg(db::comparedDate(str("d.SalesDate")));
        q.params << period.from << (period.to.isValid() ? period.to : period.from);
    }
    // The lines carry their document's session and date, so one index gives a session's lines by
    // product with their dates, quantities and weights; their documents are sought in that session
    // too (the lines' session is their document's), for their type alone.
    q.text += str(" FROM (SELECT d.ProductID, s.Type, %1 AS Span, SUM(d.Quantity) AS Quantity, "
                  "SUM(d.Weight) AS Weight FROM data_SalesDetailInfo d "
                  "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
                  "WHERE d.SessionID = ? AND s.SessionID = ? AND s.Type IN (%2)")
                  .arg(span, placeholders(in + out));
    q.params << period.sessionId << period.sessionId << in << out;
    if (period.productId) {
        // One product's lines up to To are found by its product and date; for every product the
        // same bound would lead SQLite to seek each product's dates in the index without the
        // quantities, so the span leaves out the later lines there instead.
        q.text += str(" AND d.ProductID = ?");
        q.params << *period.productId;
        if (period.from.isValid()) {
            q.text += str(" AND d.SalesDate <= ?");
            q.params << (period.to.isValid() ? period.to : period.from);
        }
    }
    q.text += str(" GROUP BY d.ProductID, s.Type, Span) g GROUP BY g.ProductID) m ON m.ProductID = p.ProductID "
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

} // namespace documents
