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

} // namespace db
