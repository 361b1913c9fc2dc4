#pragma once
// The daily trading vouchers make their forms known to the frame.
namespace frame {
class FormRegistry;
}

namespace trading {

void registerForms(frame::FormRegistry& registry);

} // namespace trading
