#pragma once
// What a text column can take. PostgreSQL refuses a text longer than its column or holding a NUL
// where SQLite would store it, and neither keeps half a surrogate pair as given, so the stores check
// before they write, the same on both.
#include <QString>

#include <optional>

namespace db {

// Why `text` can't be stored in a column of `maxLength` characters, naming the field ("Account
// Title"); nothing when it can.
std::optional<QString> textProblem(const QString& text, int maxLength, const QString& field);

// Negative, zero or positive as `a` comes before, with or after `b` in the order of their code
// points: the order of a text column whose collation compares bytes (SQLite's, PostgreSQL's "C"),
// for rows put in order after they are read.
int compareCodePoints(const QString& a, const QString& b);

// What a write of a record that another workstation changed since it was read answers (`what`:
// "document", "voucher", "record"; `deleting`: a delete): nothing is written, and the window shows
// the record again as it now stands.
QString changedMeanwhileText(const QString& what, bool deleting);

// A one-line box's text as it is stored: each line break pasted into it (CR LF, CR or LF, or a run
// of them) becomes one blank, so that the words on either side stay apart.
QString oneLine(const QString& text);

} // namespace db
