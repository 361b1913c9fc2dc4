#pragma once
namespace frame {
class FormRegistry;
}

namespace ledger {
// Maps the ledger's form names to their factories.
void registerForms(frame::FormRegistry& registry);
} // namespace ledger
