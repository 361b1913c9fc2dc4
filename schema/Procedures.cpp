#include "schema/Procedures.h"

#include "platform/db/Db.h"
#include "platform/db/Recordset.h"

namespace schema {

// Each is one set-based statement on the shared connection, so it joins the caller's transaction.
// Accounts and products that already have a row in the session are left alone, so a second call
// adds nothing and an opening already written is kept.

void sp_InsertIntoSessionBalances(int sessionId) {
    db::exec(
        QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                       "SELECT CAST(? AS INTEGER), a.AccountNo, 0, 0, 0 FROM Accounts a "
                       "WHERE NOT EXISTS (SELECT 1 FROM SessionBalances b "
                       "WHERE b.SessionID = ? AND b.AccountNo = a.AccountNo) "
                       "ORDER BY a.AccountNo"),
        {sessionId, sessionId});
}

void sp_InsertIntoStockBalances(int sessionId) {
    db::exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) "
                            "SELECT CAST(? AS INTEGER), p.ProductID, 0, 0 FROM gen_ProductsInfo p "
                            "WHERE NOT EXISTS (SELECT 1 FROM StockBalances s "
                            "WHERE s.SessionID = ? AND s.ProductID = p.ProductID) "
                            "ORDER BY p.ProductID"),
             {sessionId, sessionId});
}

std::optional<StockOpening> sp_CurrentStockBalance(int sessionId, int productId) {
    // One row per session and product (a unique index), so the first row is the opening.
    const db::Recordset row = db::Recordset::open(
        QStringLiteral("SELECT OpeningBal, OpeningWeight FROM StockBalances WHERE SessionID = ? AND ProductID = ?"),
        {sessionId, productId});
    if (row.isEmpty())
        return std::nullopt;
    return StockOpening{row.number(QStringLiteral("OpeningBal")), row.number(QStringLiteral("OpeningWeight"))};
}

} // namespace schema
