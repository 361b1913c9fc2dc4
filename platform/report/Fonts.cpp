/*
 * Builds report fonts in engine units, turning points into pixel sizes. Urdu text can be detected
 * by its code points and given a face of its own. Fitting works from widths the caller measured
 * with the same font.
 */
#include "platform/report/Fonts.h"

#include "platform/ui/Fonts.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// The size the Urdu prints use for their rows.
constexpr double kUrduPoints = 10.0;

// 10 points give 10 * 25.4 / 72 * 100 = 352.8, so 353 units; the floor of 1 keeps the size valid
// for setPixelSize().
int pixelsForPoints(double points) {
    return std::max(1, int(std::lround(points * 25.4 / 72.0 * kUnitsPerMm)));
}

} // namespace

QFont makeFont(const FontSpec& spec) {
    QFont f(ui::installedFamily(spec.family));
    f.setPixelSize(pixelsForPoints(spec.size));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

bool hasArabicScript(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x0600)
            continue;
        if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0xFB50 && u <= 0xFDFF) ||
            (u >= 0xFE70 && u <= 0xFEFF))
            return true;
    }
    return false;
}

bool isUrduFont(const QFont& font) {
    return font.family() == ui::urduFontFamily();
}

QFont urduFontFor(const QFont& designed) {
    QFont f(designed);
    f.setFamily(ui::urduFontFamily());
    f.setItalic(false); // a slanted Urdu face is a distortion, not a style
    // A font sized in points reports pixelSize() as -1, so it takes the 353 minimum.
    f.setPixelSize(std::max(designed.pixelSize(), pixelsForPoints(kUrduPoints)));
    return f;
}

QFont fittedFont(const QFont& font, double textWidth, double frameWidth) {
    QFont f(font);
    if (textWidth <= 0 || frameWidth <= 0)
        return f;
    const double scale = std::max(0.5, frameWidth / textWidth);
    f.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    return f;
}

} // namespace report
