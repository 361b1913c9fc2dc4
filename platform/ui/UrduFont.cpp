/*
 * Picks the first installed of three families, else DejaVu Sans, on the first call and returns
 * that same choice for the rest of the run.
 */
#include "platform/ui/UrduFont.h"

#include <QFontDatabase>
#include <QStringList>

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

} // namespace ui
