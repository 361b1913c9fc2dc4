#pragma once
// How the trade report tests read a report: its rows as text, its laid-out pages, and the pages
// expected of it, kept in files beside the tests.
#include "platform/report/Report.h"
#include "platform/report/Rows.h"

#include <QFile>
#include <QStringList>

namespace reporttext {

// One line per row, cells joined by " | ", dates written ISO, a NULL as nothing (PostgreSQL's
// carry their column's type, which writes one as 0).
inline QStringList rowLines(const report::Rows& rows) {
    QStringList lines;
    for (const QVariantList& row : rows.toList()) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << (cell.isNull()                         ? QString()
                      : cell.typeId() == QMetaType::QDate ? cell.toDate().toString(Qt::ISODate)
                                                          : cell.toString());
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines;
}

inline QStringList pageLines(report::Report& report) {
    QStringList lines;
    for (int page = 0; page < report.pageCount(); ++page)
        lines += report.pageText(page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines;
}

// The lines of a file of the expected folder.
inline QStringList expectedLines(const QString& name) {
    QFile file(QStringLiteral(EXPECTED_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("missing expected file ") + name};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace reporttext
