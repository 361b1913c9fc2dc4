#pragma once
// The product catalogue's master lists make their forms known to the frame.
namespace frame {
class FormRegistry;
}

namespace products {

void registerForms(frame::FormRegistry& registry);

} // namespace products
