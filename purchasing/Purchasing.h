#pragma once
// Purchasing makes its forms known to the frame and its day posting to the daily closing.
namespace frame {
class FormRegistry;
}

namespace purchasing {

void registerForms(frame::FormRegistry& registry);

} // namespace purchasing
