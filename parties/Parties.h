#pragma once
// The organisation's master lists make their forms known to the frame.
namespace frame {
class FormRegistry;
}

namespace parties {

void registerForms(frame::FormRegistry& registry);

} // namespace parties
