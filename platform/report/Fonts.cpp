#include "platform/report/Fonts.h"

#include "platform/ui/UrduFont.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <cmath>

namespace report {

QString installedFamily(const QString& family) {
    static QMutex mutex;
    static QHash<QString, QString> cache;
    QMutexLocker lock(&mutex);
    const auto found = cache.constFind(family);
    if (found != cache.constEnd())
        return found.value();
    QString chosen = family;
    if (!QFontDatabase::hasFamily(family)) {
        const QString key = family.toLower();
        if (key == QLatin1String("times new roman") ||
            (key.contains(QLatin1String("serif")) && !key.contains(QLatin1String("sans"))))
            chosen = QStringLiteral("DejaVu Serif");
        else if (key.contains(QLatin1String("nastaleeq")) || key.contains(QLatin1String("nastaliq")) ||
                 key.contains(QLatin1String("urdu")))
            chosen = ui::urduFontFamily();
        else
            chosen = QStringLiteral("DejaVu Sans"); // Arial, MS Sans Serif and any other missing family
    }
    cache.insert(family, chosen);
    return chosen;
}

QFont makeFont(const FontSpec& spec) {
    QFont f(installedFamily(spec.family));
    f.setPixelSize(std::max(1, int(std::lround(spec.size * 25.4 / 72.0 * kUnitsPerMm))));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

} // namespace report
