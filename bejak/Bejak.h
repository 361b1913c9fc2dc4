#pragma once
// The Bejak bill makes its form known to the frame and its posting to the kinds table.
namespace frame {
class FormRegistry;
}

namespace bejak {

void registerForms(frame::FormRegistry& registry);

} // namespace bejak
