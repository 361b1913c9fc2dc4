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

// True when the text holds a letter of the Arabic script (Urdu).
bool hasArabicScript(const QString& text);

// The font Urdu text takes in a field designed with a Latin face: Latin faces carry no Urdu of
// their own and the fallback draws it far too small, so the Urdu face at a size that reads on paper.
QFont urduFontFor(const QFont& designed);
bool isUrduFont(const QFont& font);

// A single line that is wider than its frame: the font shrunk so the line fits, though never
// below half its designed size.
QFont fittedFont(const QFont& font, double textWidth, double frameWidth);

} // namespace report
