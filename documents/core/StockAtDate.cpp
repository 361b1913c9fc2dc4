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

// The sum of one line column over the lines a condition picks, within the document types bound.
QString movedSum(const char* column, const QVariantList& types, const QString& when, const char* alias) {
    return str("SUM(CASE WHEN s.Type IN (%1) AND %2 THEN d.%3 ELSE 0 END) AS %4")
        .arg(placeholders(types), when, str(column), str(alias));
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
    // Lines before From make the opening, lines from From on (to To) the period's movements. Each
    // condition's values are bound in the order its placeholders appear.
    QString before = str("1 = 0");
    QString within = str("1 = 1");
    QVariantList beforeValues;
    QVariantList withinValues;
    if (period.from.isValid()) {
        before = str("d.SalesDate < ?");
        beforeValues = {period.from};
        within = str("d.SalesDate >= ?");
        withinValues = {period.from};
    }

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
    q.text += str(" GROUP BY b.ProductID) o ON o.ProductID = p.ProductID LEFT JOIN (SELECT d.ProductID, ");
    const QVariantList in = typesMoving(StockMove::In);
    const QVariantList out = typesMoving(StockMove::Out);
    const struct {
        const char* column;
        const QVariantList& types;
        bool before;
        const char* alias;
    } sums[] = {
        {"Quantity", in, true, "BeforeInQty"},   {"Quantity", out, true, "BeforeOutQty"},
        {"Weight", in, true, "BeforeInWeight"},  {"Weight", out, true, "BeforeOutWeight"},
        {"Quantity", in, false, "InQty"},        {"Quantity", out, false, "OutQty"},
        {"Weight", in, false, "InWeight"},       {"Weight", out, false, "OutWeight"},
    };
    QStringList columns;
    for (const auto& sum : sums) {
        columns << movedSum(sum.column, sum.types, sum.before ? before : within, sum.alias);
        q.params << sum.types << (sum.before ? beforeValues : withinValues);
    }
    q.text += columns.join(str(", "));
    // The lines carry their document's session and date, so one index finds a session's lines of a
    // product up to a day, with their quantities and weights; their documents are sought in that
    // session too (the lines' session is their document's).
    q.text += str(" FROM data_SalesDetailInfo d INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
                  "WHERE d.SessionID = ? AND s.SessionID = ? AND s.Type IN (%1)")
                  .arg(placeholders(in + out));
    q.params << period.sessionId << period.sessionId << in << out;
    if (period.from.isValid()) {
        q.text += str(" AND d.SalesDate <= ?");
        q.params << (period.to.isValid() ? period.to : period.from);
    }
    if (period.productId) {
        q.text += str(" AND d.ProductID = ?");
        q.params << *period.productId;
    }
    q.text += str(" GROUP BY d.ProductID) m ON m.ProductID = p.ProductID WHERE p.ProductID > 0");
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
