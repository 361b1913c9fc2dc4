#pragma once
// The party, trade and stock reports make their forms known to the frame.
namespace frame {
class FormRegistry;
}

namespace reports::trade {

void registerForms(frame::FormRegistry& registry);

} // namespace reports::trade
