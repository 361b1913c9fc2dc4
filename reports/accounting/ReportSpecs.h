#pragma once
// What every accounting report window shares in its description.
#include "frame/forms/EntryForm.h"

namespace reports::accounting {

inline frame::FormSpec reportSpec(const char* name, const char* caption, const char* menuKey) {
    frame::FormSpec spec;
    spec.name = QString::fromUtf8(name);
    spec.caption = QString::fromUtf8(caption);
    spec.menuKey = QString::fromUtf8(menuKey);
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("reportGraphics");
    spec.openFailure = QStringLiteral("The Report could not be Opened.");
    return spec;
}

} // namespace reports::accounting
