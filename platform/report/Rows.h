#pragma once
// The rows a report draws from: an in-memory table. Column names are kept only to be shown by
// tools; reports bind columns by position.
#include "platform/db/Currency.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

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
    Rows() = default;
    Rows(QStringList columnNames, QVector<QVariantList> rowValues = {})
        : columns(std::move(columnNames)), rows(std::move(rowValues)) {}

    QStringList columns;
    // The rows as they are built; compact() moves them into columns of one type each, as a report
    // keeps them (a value per cell costs several times its content).
    QVector<QVariantList> rows;

    int rowCount() const {
        return m_chosen ? chosenCount() : m_store ? m_store->count : static_cast<int>(rows.size());
    }
    // A missing column (short row) reads as NULL.
    QVariant value(int row, int column) const {
        if (m_chosen)
            return chosenValue(row, column);
        if (m_store)
            return m_store->value(row, column);
        const QVariantList& r = rows[row];
        return column < r.size() ? r[column] : QVariant();
    }

    // The cell's amount where its column keeps amounts as such (addAmount()), without its text.
    std::optional<db::Currency> amountAt(int row, int column) const;

    // Every row as its list of values, for tests and tools.
    QVector<QVariantList> toList() const;

    // Moves `rows` after those already compact, each value read back as it was put in.
    void compact();
    // Adds a row to the compact columns straight away, a cell at a time: add() each cell, then
    // endRow(). An amount added as such reads as the text Currency writes.
    void add(int column, const QVariant& value);
    void addAmount(int column, db::Currency amount);
    void endRow();

    // Rows of `from` read where they are kept, not copied: row r is from's row rows[r], column c its
    // column columns[c] (-1, or past the list: NULL). For a report's subreports that list its own
    // rows again. Adding to the result copies its rows first; `from` is left as it is.
    static Rows chosenOf(const Rows& from, std::vector<int> rows, std::vector<int> columns);

    static Rows fromRecordset(const db::Recordset& recordset);
    // Takes the recordset's rows over; the recordset is left empty.
    static Rows fromRecordset(db::Recordset&& recordset);
    // A header row, then one row per record; quoted cells may hold commas, doubled quotes and
    // line breaks; an empty cell is NULL. Throws ReportError when the file cannot be read.
    static Rows fromCsv(const QString& path);
    static Rows parseCsv(const QString& text);

    // Once the rows of every report at hand pass `bytes` in memory together, these rows are cut
    // into segments of 2^shift rows written to a temporary file (removed with the rows) and read
    // back a few at a time, so that rows written out are read from one thread at a time, as the
    // report they belong to. Set before the first row is added; for tests.
    void setSpillBound(qint64 bytes, int shift = kSegmentShift);
    // Whether some rows are kept in the temporary file.
    bool spilled() const;

    static constexpr qint64 kSpillBytes = 128LL << 20;
    // A segment is read back whole for any of its rows: a layout that gathers a group's rows from
    // apart (rows ordered otherwise than its groups) reads a few thousand of them at each turn.
    static constexpr int kSegmentShift = 12;

private:
    struct Column;
    struct Segment;
    struct Spill;
    struct Store {
        // The rows from done.size() << shift on: all of them until they pass the bound (split),
        // then the segment being filled.
        std::vector<Column> columns;
        int count = 0; // rows ended
        int shift = kSegmentShift;
        qint64 bound = kSpillBytes;
        bool split = false;
        qint64 held = 0; // bytes of the segments done kept in memory
        qint64 live = 0; // bytes of `columns` before the split, as last counted
        // The segments done; none where it is written out, at its offset.
        std::vector<std::shared_ptr<const Segment>> done;
        std::vector<qint64> offsets;
        std::shared_ptr<Spill> spill;
        Store();
        Store(const Store&);
        ~Store();
        QVariant value(int row, int column) const;
        std::optional<db::Currency> amountAt(int row, int column) const;
        void endSegment();
        void keep(std::shared_ptr<Segment> segment);
        void writeOut(bool now);
    };
    struct Chosen;
    int chosenCount() const;
    QVariant chosenValue(int row, int column) const;
    void ownRows(); // chosen rows copied into a store of their own, to be added to
    Store& store();
    Column& column(int column);     // with a cell for every row ended
    std::shared_ptr<Store> m_store; // shared by copies; a copy added to is copied first
    std::shared_ptr<const Chosen> m_chosen;
};

} // namespace report
