#include "platform/report/Fonts.h"

#include "platform/ui/Fonts.h"

#include <cmath>

namespace report {

QFont makeFont(const FontSpec& spec) {
    QFont f(ui::installedFamily(spec.family));
    f.setPixelSize(std::max(1, int(std::lround(spec.size * 25.4 / 72.0 * kUnitsPerMm))));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

} // namespace report
