#pragma once
// A query result held in memory, so its record count is known on every driver and it can be
// walked both ways, as the forms' navigation needs.
#include "platform/db/Db.h"

#include <QDate>
#include <QStringList>
#include <QVector>

#include <utility>

namespace db {

class Currency;

class Recordset {
public:
    Recordset() = default;
    // Runs the query with bound values and reads every row; throws DbError.
    static Recordset open(const QString& sql, const QVariantList& params = {},
                          const QSqlDatabase& database = shared());

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool eof() const { return m_position >= recordCount(); }
    bool bof() const { return m_position < 0 || recordCount() == 0; }
    int position() const { return m_position; } // 0-based
    void move(int position) { m_position = position; }
    void moveFirst() { m_position = 0; }
    void moveLast() { m_position = recordCount() - 1; }
    void moveNext() { ++m_position; }
    void movePrevious() { --m_position; }

    int fieldCount() const { return static_cast<int>(m_columns.size()); }
    QString fieldName(int column) const { return m_columns.value(column); }
    // Column index by name without regard to case (PostgreSQL folds unquoted names); -1 when absent.
    int indexOf(const QString& name) const;

    // Values of the current row; an unknown column name throws DbError.
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString text(const QString& name) const { return value(name).toString(); }
    qint64 integer(const QString& name) const { return value(name).toLongLong(); }
    double number(const QString& name) const;
    bool flag(const QString& name) const { return toFlag(value(name)); }
    QDate date(const QString& name) const { return toDate(value(name)); }
    Currency money(const QString& name) const;

    // Any row, by 0-based row index.
    QVariant at(int row, const QString& name) const;
    QVariant at(int row, int column) const;

    static QDate toDate(const QVariant& value);

    // The rows themselves, moved out: the recordset is empty after.
    QVector<QVariantList> takeRows() {
        m_position = 0;
        return std::exchange(m_rows, {});
    }

private:
    const QVariantList& current() const;
    QStringList m_columns;
    QVector<QVariantList> m_rows;
    int m_position = 0;
};

} // namespace db
