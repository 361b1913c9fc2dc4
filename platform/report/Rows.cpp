#include "platform/report/Rows.h"

#include "platform/db/Recordset.h"

#include <QFile>
#include <QHash>

#include <bit>
#include <utility>

namespace report {

// One column's values, all of one type: numbers, days and amounts as 64 bits, texts as places in a
// list of the column's distinct texts. A column of mixed types keeps its values as they came.
struct Rows::Column {
    enum class Kind : quint8 { Nulls, Int, LongLong, Double, Bool, Date, Text, Amount, Values };
    Kind kind = Kind::Nulls;
    int size = 0;       // rows it holds
    QMetaType nullType; // what its NULLs were
    bool anyNull = false;
    std::vector<quint64> nulls;  // a bit per row
    std::vector<qint64> bits;    // Int to Date, Amount
    std::vector<quint32> places; // Text: into texts
    QStringList texts;
    QHash<QString, quint32> lookup; // while rows are added
    std::vector<QVariant> values;   // Values

    static Kind kindOf(int type) {
        switch (type) {
        case QMetaType::Int:
            return Kind::Int;
        case QMetaType::LongLong:
            return Kind::LongLong;
        case QMetaType::Double:
            return Kind::Double;
        case QMetaType::Bool:
            return Kind::Bool;
        case QMetaType::QDate:
            return Kind::Date;
        case QMetaType::QString:
            return Kind::Text;
        default:
            return Kind::Values;
        }
    }

    bool isNull(int row) const {
        const size_t word = size_t(row) / 64;
        return word < nulls.size() && (nulls[word] >> (row % 64)) & 1;
    }

    QVariant at(int row) const {
        if (kind == Kind::Values)
            return values[size_t(row)];
        if (kind == Kind::Nulls || isNull(row))
            return QVariant(nullType);
        const qint64 b = kind == Kind::Text ? 0 : bits[size_t(row)];
        switch (kind) {
        case Kind::Int:
            return QVariant(int(b));
        case Kind::LongLong:
            return QVariant(qlonglong(b));
        case Kind::Double:
            return QVariant(std::bit_cast<double>(b));
        case Kind::Bool:
            return QVariant(b != 0);
        case Kind::Date:
            return QVariant(QDate::fromJulianDay(b));
        case Kind::Text:
            return QVariant(texts[qsizetype(places[size_t(row)])]);
        case Kind::Amount:
            return QVariant(db::Currency::fromUnits(b).toString());
        default:
            return {};
        }
    }

    // Every value so far kept as it is, for a value of another type.
    void toValues(int count) {
        std::vector<QVariant> all;
        all.reserve(size_t(count) + 1);
        for (int r = 0; r < count; ++r)
            all.push_back(at(r));
        const int held = size;
        *this = Column();
        kind = Kind::Values;
        values = std::move(all);
        size = held;
    }

    void begin(Kind k, int count) {
        kind = k;
        if (k == Kind::Text)
            places.assign(size_t(count), 0);
        else
            bits.assign(size_t(count), 0);
    }

    void add(const QVariant& v) {
        put(v, size);
        ++size;
    }

    void addAmount(db::Currency amount) {
        if (kind == Kind::Nulls)
            begin(Kind::Amount, size);
        if (kind == Kind::Amount)
            bits.push_back(amount.units());
        else
            put(QVariant(amount.toString()), size);
        ++size;
    }

    // `count`: the rows this column holds so far.
    void put(const QVariant& v, int count) {
        if (kind == Kind::Values) {
            values.push_back(v);
            return;
        }
        if (v.isNull()) {
            if (!anyNull) {
                nullType = v.metaType();
                anyNull = true;
            } else if (v.metaType() != nullType) {
                toValues(count);
                values.push_back(v);
                return;
            }
            if (nulls.size() <= size_t(count) / 64)
                nulls.resize(size_t(count) / 64 + 1, 0);
            nulls[size_t(count) / 64] |= quint64(1) << (count % 64);
            if (kind == Kind::Text)
                places.push_back(0);
            else if (kind != Kind::Nulls)
                bits.push_back(0);
            return;
        }
        const Kind k = kindOf(v.typeId());
        if (kind == Kind::Nulls && k != Kind::Values)
            begin(k, count);
        if (k != kind) {
            toValues(count);
            values.push_back(v);
            return;
        }
        const void* data = v.constData();
        switch (k) {
        case Kind::Int:
            bits.push_back(*static_cast<const int*>(data));
            return;
        case Kind::LongLong:
            bits.push_back(*static_cast<const qlonglong*>(data));
            return;
        case Kind::Double:
            bits.push_back(std::bit_cast<qint64>(*static_cast<const double*>(data)));
            return;
        case Kind::Bool:
            bits.push_back(*static_cast<const bool*>(data) ? 1 : 0);
            return;
        case Kind::Date:
            bits.push_back(static_cast<const QDate*>(data)->toJulianDay());
            return;
        case Kind::Text: {
            const QString& text = *static_cast<const QString*>(v.constData());
            // Rows come ordered: a text is most often the one above it.
            if (!places.empty() && !texts.isEmpty() && texts[qsizetype(places.back())] == text &&
                !isNull(count - 1)) {
                places.push_back(places.back());
                return;
            }
            // A text found again is kept once.
            if (const auto it = lookup.constFind(text); it != lookup.cend()) {
                places.push_back(it.value());
                return;
            }
            lookup.insert(text, quint32(texts.size()));
            places.push_back(quint32(texts.size()));
            texts.append(text);
            return;
        }
        default:
            return;
        }
    }

    void squeeze() {
        lookup = {};
        nulls.shrink_to_fit();
        bits.shrink_to_fit();
        places.shrink_to_fit();
        values.shrink_to_fit();
        texts.squeeze();
    }
};

QVariant Rows::Store::value(int row, int column) const {
    return size_t(column) < columns.size() ? columns[size_t(column)].at(row) : QVariant();
}

Rows::Store& Rows::store() {
    if (!m_store)
        m_store = std::make_shared<Store>();
    else if (m_store.use_count() > 1)
        m_store = std::make_shared<Store>(*m_store);
    return *m_store;
}

Rows::Column& Rows::column(int column) {
    Store& s = store();
    while (s.columns.size() <= size_t(column))
        s.columns.emplace_back();
    Column& c = s.columns[size_t(column)];
    // A cell no row had so far reads as NULL on those rows.
    while (c.size < s.count)
        c.add(QVariant());
    return c;
}

void Rows::add(int column, const QVariant& value) {
    // Most often: a column this row has not reached yet, of a store of its own.
    if (m_store && m_store.use_count() == 1 && size_t(column) < m_store->columns.size()) {
        Column& c = m_store->columns[size_t(column)];
        if (c.size == m_store->count) {
            c.add(value);
            return;
        }
    }
    this->column(column).add(value);
}

void Rows::addAmount(int column, db::Currency amount) {
    this->column(column).addAmount(amount);
}

void Rows::endRow() {
    Store& s = store();
    ++s.count;
    for (Column& c : s.columns)
        while (c.size < s.count)
            c.add(QVariant());
}

std::optional<db::Currency> Rows::amountAt(int row, int column) const {
    if (!m_store || size_t(column) >= m_store->columns.size())
        return std::nullopt;
    const Column& c = m_store->columns[size_t(column)];
    if (c.kind != Column::Kind::Amount || c.isNull(row))
        return std::nullopt;
    return db::Currency::fromUnits(c.bits[size_t(row)]);
}

QVector<QVariantList> Rows::toList() const {
    if (!m_store)
        return rows;
    QVector<QVariantList> all;
    all.reserve(m_store->count);
    for (int r = 0; r < m_store->count; ++r) {
        QVariantList row;
        for (size_t c = 0; c < m_store->columns.size(); ++c)
            row << m_store->value(r, int(c));
        all << row;
    }
    return all + rows;
}

void Rows::compact() {
    if (rows.isEmpty() && m_store)
        return;
    // Taken over, so that each row goes as soon as it is kept.
    QVector<QVariantList> all = std::exchange(rows, {});
    for (QVariantList& row : all) {
        for (int c = 0; c < row.size(); ++c)
            add(c, row.at(c));
        row = QVariantList();
        endRow();
    }
    for (Column& c : store().columns)
        c.squeeze();
}

Rows Rows::fromRecordset(const db::Recordset& recordset) {
    Rows out;
    const int columns = recordset.fieldCount();
    for (int c = 0; c < columns; ++c)
        out.columns << recordset.fieldName(c);
    out.rows.reserve(recordset.recordCount());
    for (int r = 0; r < recordset.recordCount(); ++r) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << recordset.at(r, c);
        out.rows << row;
    }
    return out;
}

Rows Rows::fromRecordset(db::Recordset&& recordset) {
    Rows out;
    for (int c = 0; c < recordset.fieldCount(); ++c)
        out.columns << recordset.fieldName(c);
    out.rows = recordset.takeRows();
    return out;
}

Rows Rows::fromCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return parseCsv(QString::fromUtf8(file.readAll()));
}

Rows Rows::parseCsv(const QString& text) {
    QVector<QVariantList> records;
    QVariantList record;
    QString cell;
    bool quoted = false; // the cell began with a quote
    bool inQuotes = false;
    bool any = false; // anything seen on the current record
    auto endCell = [&] {
        record << ((cell.isEmpty() && !quoted) ? QVariant() : QVariant(cell));
        cell.clear();
        quoted = false;
    };
    auto endRecord = [&] {
        if (any) {
            endCell();
            records << record;
        }
        record.clear();
        any = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (inQuotes) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    cell += ch;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cell += ch;
            }
            continue;
        }
        if (ch == QLatin1Char('"') && cell.isEmpty() && !quoted) {
            inQuotes = quoted = any = true;
        } else if (ch == QLatin1Char(',')) {
            any = true;
            endCell();
        } else if (ch == QLatin1Char('\n')) {
            endRecord();
        } else if (ch != QLatin1Char('\r') && !(ch == QChar(0xFEFF) && i == 0)) {
            cell += ch;
            any = true;
        }
    }
    endRecord();

    Rows out;
    if (records.isEmpty())
        return out;
    for (const QVariant& name : records.takeFirst())
        out.columns << name.toString();
    out.rows = std::move(records);
    return out;
}

} // namespace report
