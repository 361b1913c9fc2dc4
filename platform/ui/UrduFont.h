#pragma once
#include <QString>

namespace ui {

// The face Urdu text is drawn in: the Nastaliq face the forms were designed with when installed,
// else a Naskh face that Qt shapes completely (Debian's Awami Nastaliq loses its dots in Qt),
// else Awami Nastaliq.
QString urduFontFamily();

} // namespace ui
