#pragma once
// The accounting reports make their forms known to the frame.
namespace frame {
class FormRegistry;
}

namespace reports::accounting {

void registerForms(frame::FormRegistry& registry);

} // namespace reports::accounting
