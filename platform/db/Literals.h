#pragma once
// Literals as text, written once for every file that builds its texts and statements from them:
// the sources are UTF-8, the SQL is plain ASCII.
#include <QString>

namespace db {

inline QString str(const char* text) {
    return QString::fromUtf8(text);
}

inline QString sql(const char* text) {
    return QString::fromLatin1(text);
}

// A DATE column read as it stands but without SQLite's numeric affinity, for a comparison with a
// bound date on every line of a pass: SQLite then compares the ISO texts at once, where it would
// first try both as numbers. PostgreSQL reads the column itself. The column name is our own.
inline QString comparedDate(const QString& column) {
    return QStringLiteral("COALESCE(%1, NULL)").arg(column);
}

} // namespace db
