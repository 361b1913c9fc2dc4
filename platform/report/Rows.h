#pragma once
// The rows a report draws from: a plain in-memory table. Column names are kept only to be
// shown by tools; reports bind columns by position.
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <stdexcept>

namespace db {
class Recordset;
}

namespace report {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

struct Rows {
    QStringList columns;
    QVector<QVariantList> rows;

    int rowCount() const { return static_cast<int>(rows.size()); }
    // A missing column (short row) reads as NULL.
    const QVariant& value(int row, int column) const {
        static const QVariant null;
        const QVariantList& r = rows[row];
        return column < r.size() ? r[column] : null;
    }

    static Rows fromRecordset(const db::Recordset& recordset);
    // Takes the recordset's rows over; the recordset is left empty.
    static Rows fromRecordset(db::Recordset&& recordset);
    // A header row, then one row per record; quoted cells may hold commas, doubled quotes and
    // line breaks; an empty cell is NULL. Throws ReportError when the file cannot be read.
    static Rows fromCsv(const QString& path);
    static Rows parseCsv(const QString& text);
};

} // namespace report
