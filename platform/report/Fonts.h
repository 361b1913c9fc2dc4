#pragma once
// Fonts of the report engine, sized in its drawing units.
#include "platform/report/Definition.h"

#include <QFont>

namespace report {

// Drawing units per millimetre inside the engine: fonts are sized in these units so that a
// page draws the same at every scale and on every device.
constexpr double kUnitsPerMm = 100.0;

// A font for drawing in engine units. Needs a QGuiApplication.
QFont makeFont(const FontSpec& spec);

} // namespace report
