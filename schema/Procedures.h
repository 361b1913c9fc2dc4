#pragma once
// The database's stored procedures, run on the shared connection inside the caller's transaction.

namespace schema {

// Gives the session a zero SessionBalances row for every account (group and postable alike) that
// has none in it yet.
void sp_InsertIntoSessionBalances(int sessionId);
// Gives the session a zero StockBalances row for every product, discontinued ones included, that
// has none in it yet.
void sp_InsertIntoStockBalances(int sessionId);

} // namespace schema
