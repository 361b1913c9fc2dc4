#pragma once
// The accounting vouchers make their forms known to the frame.
namespace frame {
class FormRegistry;
}

namespace vouchers {

void registerForms(frame::FormRegistry& registry);

} // namespace vouchers
