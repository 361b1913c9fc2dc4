#pragma once
// What every accounting report window shares in its description.
#include "frame/forms/CriteriaForm.h"

namespace reports::accounting {

inline frame::FormSpec reportSpec(const char* name, const char* caption, const char* menuKey) {
    return frame::reportFormSpec(name, caption, menuKey);
}

} // namespace reports::accounting
