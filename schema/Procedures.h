#pragma once
// The database's stored procedures, run on the shared connection inside the caller's transaction.
#include <optional>

namespace schema {

// Gives the session a zero SessionBalances row for every account (group and postable alike) that
// has none in it yet.
void sp_InsertIntoSessionBalances(int sessionId);
// Gives the session a zero StockBalances row for every product, discontinued ones included, that
// has none in it yet.
void sp_InsertIntoStockBalances(int sessionId);

// A product's stock opening in a session as stored; nothing when it has no opening row there.
struct StockOpening {
    double OpeningBal = 0;    // quantity
    double OpeningWeight = 0; // weight
};
std::optional<StockOpening> sp_CurrentStockBalance(int sessionId, int productId);

} // namespace schema
