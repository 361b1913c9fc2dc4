/*
 * Reads a whole query result into memory and hands out its values by row and column. open() fills
 * the names and rows once; access by name goes through indexOf() and then to current() or at(),
 * which refuse a place outside the rows with DbError. The position may be moved anywhere, since it
 * is checked only when a value is read.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Currency.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

Recordset Recordset::open(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    ReadNow read(sql, params, database);
    QSqlQuery& q = read.query();
    Recordset rs;
    // Taken before the first row is read, so that a result without rows still has its column
    // names.
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        rs.m_columns << record.fieldName(i);
    while (read.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        rs.m_rows << row;
    }
    return rs;
}

int Recordset::indexOf(const QString& name) const {
    // The first match wins when two columns have the same name or differ only in case, as a join
    // can give.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVariantList& Recordset::current() const {
    if (m_position < 0 || m_position >= recordCount())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_rows[m_position];
}

QVariant Recordset::value(const QString& name) const {
    const int column = indexOf(name);
    if (column < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    return current().value(column);
}

QVariant Recordset::value(int column) const {
    if (column < 0 || column >= fieldCount())
        throw DbError(QStringLiteral("Item cannot be found in the collection: %1").arg(column));
    return current().value(column);
}

double Recordset::number(const QString& name) const {
    const QVariant v = value(name);
    return v.isNull() ? 0.0 : v.toDouble();
}

Currency Recordset::money(const QString& name) const { return Currency::fromVariant(value(name)); }

QVariant Recordset::at(int row, const QString& name) const {
    const int column = indexOf(name);
    if (column < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    return at(row, column);
}

QVariant Recordset::at(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount())
        throw DbError(QStringLiteral("Row or column out of range."));
    return m_rows[row].value(column);
}

QDate Recordset::toDate(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default: {
        // SQLite keeps ISO text; a stored time of day is dropped.
        const QString s = value.toString().trimmed();
        // The first ten characters are the date: "2025-12-14 08:30:00" gives 14 December 2025. A
        // text that is no ISO date gives an invalid QDate, not an error.
        QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        return d;
    }
    }
}

} // namespace db
