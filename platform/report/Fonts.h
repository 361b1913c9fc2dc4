#pragma once
// The one place that maps the font families report definitions name to installed fonts.
#include "platform/report/Definition.h"

#include <QFont>

namespace report {

// Drawing units per millimetre inside the engine: fonts are sized in these units so that a
// page draws the same at every scale and on every device.
constexpr double kUnitsPerMm = 100.0;

// The installed family to use for a family a definition names (Arial, Times New Roman,
// MS Sans Serif, Alvi Nastaleeq ...); the name itself when it is installed.
QString installedFamily(const QString& family);
// A font for drawing in engine units. Needs a QGuiApplication.
QFont makeFont(const FontSpec& spec);

} // namespace report
