#pragma once
namespace frame {
class FormRegistry;
}

namespace config {
// Maps the configuration forms' names to their factories.
void registerForms(frame::FormRegistry& registry);
} // namespace config
