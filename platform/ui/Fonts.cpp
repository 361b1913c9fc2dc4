/*
 * Turns a designed font family into one to draw with, and builds fonts from it. Both lookups are
 * remembered for the whole run, so fonts installed later go unnoticed for families already asked
 * about.
 */
#include "platform/ui/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace ui {

QString urduFontFamily() {
    static const QString family = [] {
        for (const char* name : {"Alvi Nastaleeq", "Noto Naskh Arabic", "Awami Nastaliq"})
            if (QFontDatabase::hasFamily(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        return QStringLiteral("DejaVu Sans");
    }();
    return family;
}

QString installedFamily(const QString& family) {
    static QMutex mutex;
    static QHash<QString, QString> cache;
    // Held through the whole lookup, so threads can share the cache; urduFontFamily() does not
    // take this lock, so calling it below cannot deadlock.
    QMutexLocker lock(&mutex);
    const auto found = cache.constFind(family);
    if (found != cache.constEnd())
        return found.value();
    QString chosen = family;
    if (!QFontDatabase::hasFamily(family)) {
        const QString key = family.toLower();
        // When missing, "MS Serif" gets the serif face, while "MS Sans Serif" contains both words
        // and falls through to DejaVu Sans.
        if (key == QLatin1String("times new roman") ||
            (key.contains(QLatin1String("serif")) && !key.contains(QLatin1String("sans"))))
            chosen = QStringLiteral("DejaVu Serif");
        else if (key.contains(QLatin1String("nastaleeq")) || key.contains(QLatin1String("nastaliq")) ||
                 key.contains(QLatin1String("urdu")))
            chosen = urduFontFamily();
        else
            chosen = QStringLiteral("DejaVu Sans"); // Arial, MS Sans Serif and any other missing family
    }
    cache.insert(family, chosen);
    return chosen;
}

QFont designFont(const QString& family, double points, bool bold) {
    QFont font(installedFamily(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace ui
