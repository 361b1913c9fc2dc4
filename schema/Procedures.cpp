#include "schema/Procedures.h"

namespace schema {

void sp_InsertIntoSessionBalances(int) {}
void sp_InsertIntoStockBalances(int) {}

} // namespace schema
