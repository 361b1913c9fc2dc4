#include "ledger/Ledger.h"

#include "frame/FormRegistry.h"

namespace ledger {
void registerForms(frame::FormRegistry&) {}
} // namespace ledger
