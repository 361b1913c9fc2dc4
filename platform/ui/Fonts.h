#pragma once
// The one place that maps the font families the forms and reports were designed with to the
// fonts installed here.
#include <QFont>
#include <QString>

namespace ui {

// The installed family to use for a designed one (Arial, Times New Roman, MS Sans Serif, Verdana,
// Alvi Nastaleeq ...); the name itself when it is installed.
QString installedFamily(const QString& family);
// The face Urdu text is drawn in: the Nastaliq face the forms were designed with when installed,
// else a Naskh face that Qt shapes completely (Debian's Awami Nastaliq loses its dots in Qt),
// else Awami Nastaliq.
QString urduFontFamily();
// A widget font of a designed family and point size.
QFont designFont(const QString& family, double points, bool bold = false);

} // namespace ui
