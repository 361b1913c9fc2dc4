#pragma once
// Sales makes its forms known to the frame and its day posting to the daily closing.
namespace frame {
class FormRegistry;
}

namespace sales {

void registerForms(frame::FormRegistry& registry);

} // namespace sales
