#include "platform/report/Rows.h"

#include "platform/db/Recordset.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <atomic>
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
    // A column read back from the file: its texts' characters in one run, each text's start in it
    // and the end of the last.
    QString loaded;
    std::vector<quint32> starts;
    QHash<QString, quint32> lookup; // while rows are added
    std::vector<QVariant> values;   // Values
    qint64 textBytes = 0;           // what texts hold, about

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
        case Kind::Text: {
            const quint32 place = places[size_t(row)];
            if (!starts.empty()) // read back: each text made as it is asked for
                return QVariant(QString(loaded.constData() + starts[place],
                                        qsizetype(starts[place + 1] - starts[place])));
            return QVariant(texts[qsizetype(place)]);
        }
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
            // A text found again is kept once; its place plus one, so that one hashing finds it or
            // makes its entry.
            quint32& placed = lookup[text];
            if (placed == 0) {
                texts.append(text);
                placed = quint32(texts.size());
                textBytes += qint64(sizeof(QString)) + 32 + text.size() * 2;
            }
            places.push_back(placed - 1);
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

    qint64 bytes() const {
        return qint64(sizeof(Column) + nulls.capacity() * 8 + bits.capacity() * 8 + places.capacity() * 4 +
                      values.capacity() * sizeof(QVariant)) +
               textBytes;
    }

    // Rows `first` on of another column, each value as it was put in there.
    void copyRows(const Column& from, int first, int n) {
        for (int r = first; r < first + n; ++r) {
            if (from.kind == Kind::Amount && !from.isNull(r))
                addAmount(db::Currency::fromUnits(from.bits[size_t(r)]));
            else
                add(from.at(r));
        }
    }

    template <typename T> static void saveRaw(QDataStream& out, const std::vector<T>& v) {
        out << quint64(v.size());
        out.writeRawData(reinterpret_cast<const char*>(v.data()), int(v.size() * sizeof(T)));
    }
    template <typename T> static void loadRaw(QDataStream& in, std::vector<T>& v) {
        quint64 n = 0;
        in >> n;
        v.resize(size_t(n));
        in.readRawData(reinterpret_cast<char*>(v.data()), int(v.size() * sizeof(T)));
    }

    // The texts as their lengths, then all their characters in one run: read back whole, each text
    // is made only when asked for (made all at once, a segment's thousands of strings cost more to
    // allocate and let go than the rows asked of it).
    void saveTexts(QDataStream& out) const {
        std::vector<quint32> lengths;
        lengths.reserve(size_t(texts.size()));
        for (const QString& t : texts)
            lengths.push_back(quint32(t.size()));
        saveRaw(out, lengths);
        for (const QString& t : texts)
            out.writeRawData(reinterpret_cast<const char*>(t.constData()), int(t.size() * 2));
    }
    void loadTexts(QDataStream& in) {
        std::vector<quint32> lengths;
        loadRaw(in, lengths);
        starts.assign(lengths.size() + 1, 0);
        for (size_t i = 0; i < lengths.size(); ++i)
            starts[i + 1] = starts[i] + lengths[i];
        const qsizetype total = qsizetype(starts.back());
        loaded.resize(total);
        if (in.readRawData(reinterpret_cast<char*>(loaded.data()), int(total * 2)) != int(total * 2))
            in.setStatus(QDataStream::ReadPastEnd);
    }

    // False where a value is of a type that cannot be written.
    bool save(QDataStream& out) const {
        out << quint8(kind) << qint32(size) << qint32(nullType.id()) << anyNull;
        saveRaw(out, nulls);
        saveRaw(out, bits);
        saveRaw(out, places);
        saveTexts(out);
        out << quint64(values.size());
        for (const QVariant& v : values) {
            out << qint32(v.metaType().id()) << v.isNull();
            if (!v.isNull() && !v.metaType().save(out, v.constData()))
                return false;
        }
        return out.status() == QDataStream::Ok;
    }

    void load(QDataStream& in) {
        quint8 k = 0;
        qint32 rows = 0, type = 0;
        in >> k >> rows >> type >> anyNull;
        kind = Kind(k);
        size = rows;
        nullType = QMetaType(type);
        loadRaw(in, nulls);
        loadRaw(in, bits);
        loadRaw(in, places);
        quint64 n = 0;
        loadTexts(in);
        in >> n;
        values.reserve(size_t(n));
        for (quint64 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
            bool null = false;
            in >> type >> null;
            // As the value was: a NULL of its type, or the value read into one.
            QVariant v{QMetaType(type)};
            if (!null)
                QMetaType(type).load(in, v.data());
            values.push_back(std::move(v));
        }
    }
};

struct Rows::Segment {
    std::vector<Column> columns;

    const Column* find(int column) const {
        return size_t(column) < columns.size() ? &columns[size_t(column)] : nullptr;
    }
};

// The temporary file segments are written to, shared by copies of the rows, and the few segments
// read back last.
struct Rows::Spill {
    QTemporaryFile file;
    bool failed = false; // the file could not be made or written: segments stay in memory
    std::vector<std::pair<qint64, std::shared_ptr<const Segment>>> cache; // the one used last first
    static constexpr size_t kCached = 3; // rows are read in order, or a page's few again

    static constexpr qint64 kStays = -2; // a segment that cannot be written (or no file to write it to)

    // Where the segment went, or kStays.
    qint64 write(const Segment& segment) {
        if (failed || (!file.isOpen() && !file.open())) {
            failed = true;
            return kStays;
        }
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian); // texts as they are in memory: copied, not turned
            out << quint32(segment.columns.size());
            for (const Column& c : segment.columns)
                if (!c.save(out))
                    return kStays;
        }
        const qint64 at = file.size();
        const qint64 length = qToLittleEndian(qint64(bytes.size()));
        if (!file.seek(at) || file.write(reinterpret_cast<const char*>(&length), 8) != 8 ||
            file.write(bytes) != bytes.size()) {
            failed = true;
            return kStays;
        }
        return at;
    }

    // The segment written at `at`, read back or still at hand.
    const Segment& read(qint64 at) {
        if (!cache.empty() && cache.front().first == at) // most often the one read last
            return *cache.front().second;
        for (size_t i = 0; i < cache.size(); ++i)
            if (cache[i].first == at) {
                if (i > 0)
                    std::rotate(cache.begin(), cache.begin() + qsizetype(i),
                                cache.begin() + qsizetype(i) + 1);
                return *cache.front().second;
            }
        if (!file.seek(at))
            throw ReportError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        qint64 length = -1;
        const bool ok = file.read(reinterpret_cast<char*>(&length), 8) == 8;
        length = qFromLittleEndian(length);
        const QByteArray bytes = ok && length >= 0 ? file.read(length) : QByteArray();
        if (!ok || bytes.size() != length)
            throw ReportError(QStringLiteral("%1: the report's rows could not be read back (%2)")
                                  .arg(file.fileName(), file.errorString()));
        auto segment = std::make_shared<Segment>();
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        quint32 columns = 0;
        in >> columns;
        segment->columns.resize(columns);
        for (Column& c : segment->columns)
            c.load(in);
        if (in.status() != QDataStream::Ok)
            throw ReportError(
                QStringLiteral("%1: the report's rows could not be read back").arg(file.fileName()));
        if (cache.size() == kCached)
            cache.pop_back();
        cache.insert(cache.begin(), {at, std::move(segment)});
        return *cache.front().second;
    }
};

namespace {
// The bytes of every store's segments done kept in memory: the bound holds for all rows at hand
// (a report and its subreports, several reports open), not for each store alone.
std::atomic<qint64> g_held{0};
} // namespace

Rows::Store::Store() = default;
Rows::Store::Store(const Store& o)
    : columns(o.columns), count(o.count), shift(o.shift), bound(o.bound), split(o.split), held(o.held),
      live(o.live), done(o.done), offsets(o.offsets), spill(o.spill) {
    g_held += held + live; // its rows counted again: more than they are, never less
}
Rows::Store::~Store() {
    g_held -= held + live;
}

void Rows::Store::endSegment() {
    if (!split) {
        // Kept as one until past the bound, each text once for all rows.
        qint64 bytes = 0;
        for (const Column& c : columns)
            bytes += c.bytes();
        g_held += bytes - live;
        live = bytes;
        if (g_held <= bound)
            return;
        // Past it: the rows so far go to the file a segment at a time, each with its own texts.
        g_held -= live;
        live = 0;
        split = true;
        std::vector<Column> all = std::exchange(columns, std::vector<Column>(columns.size()));
        for (int first = 0; first < count; first += 1 << shift) {
            auto segment = std::make_shared<Segment>();
            segment->columns.resize(all.size());
            for (size_t c = 0; c < all.size(); ++c) {
                segment->columns[c].copyRows(all[c], first, 1 << shift);
                segment->columns[c].squeeze();
            }
            keep(std::move(segment));
            writeOut(true);
        }
        return;
    }
    for (Column& c : columns)
        c.squeeze();
    auto segment = std::make_shared<Segment>();
    segment->columns.resize(columns.size());
    for (size_t c = 0; c < columns.size(); ++c)
        segment->columns[c] = std::exchange(columns[c], Column());
    keep(std::move(segment));
    writeOut(false);
}

void Rows::Store::keep(std::shared_ptr<Segment> segment) {
    qint64 bytes = 0;
    for (const Column& c : segment->columns)
        bytes += c.bytes();
    done.push_back(std::move(segment));
    offsets.push_back(-1);
    held += bytes;
    g_held += bytes;
}

// Past the bound (or `now`): every segment done goes to the file, but those that cannot.
void Rows::Store::writeOut(bool now) {
    if (!now && g_held <= bound)
        return;
    if (!spill)
        spill = std::make_shared<Spill>();
    for (size_t i = 0; i < done.size(); ++i) {
        if (!done[i] || offsets[i] == Spill::kStays)
            continue;
        offsets[i] = spill->write(*done[i]);
        if (offsets[i] == Spill::kStays)
            continue;
        qint64 freed = 0;
        for (const Column& c : done[i]->columns)
            freed += c.bytes();
        held -= freed;
        g_held -= freed;
        done[i].reset();
    }
}

QVariant Rows::Store::value(int row, int column) const {
    const size_t segment = size_t(row) >> shift;
    if (segment >= done.size()) {
        const int at = row - int(done.size() << shift);
        return size_t(column) < columns.size() ? columns[size_t(column)].at(at) : QVariant();
    }
    const int at = row - int(segment << shift);
    if (const Segment* s = done[segment].get()) {
        const Column* c = s->find(column);
        return c ? c->at(at) : QVariant();
    }
    const Column* c = spill->read(offsets[segment]).find(column);
    return c ? c->at(at) : QVariant();
}

std::optional<db::Currency> Rows::Store::amountAt(int row, int column) const {
    const size_t segment = size_t(row) >> shift;
    const int at = row - int(std::min(segment, done.size()) << shift);
    const auto amount = [at](const Column* c) -> std::optional<db::Currency> {
        if (!c || c->kind != Column::Kind::Amount || c->isNull(at))
            return std::nullopt;
        return db::Currency::fromUnits(c->bits[size_t(at)]);
    };
    if (segment >= done.size())
        return amount(size_t(column) < columns.size() ? &columns[size_t(column)] : nullptr);
    if (const Segment* s = done[segment].get())
        return amount(s->find(column));
    return amount(spill->read(offsets[segment]).find(column));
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
    const int rows = s.count - int(s.done.size() << s.shift);
    while (c.size < rows)
        c.add(QVariant());
    return c;
}

struct Rows::Chosen {
    Rows from;
    std::vector<int> rows;
    std::vector<int> columns;

    int mapped(int column) const { return size_t(column) < columns.size() ? columns[size_t(column)] : -1; }
};

Rows Rows::chosenOf(const Rows& from, std::vector<int> rows, std::vector<int> columns) {
    const int count = from.rowCount();
    for (const int r : rows)
        if (r < 0 || r >= count)
            throw ReportError(
                QStringLiteral("A chosen row (%1) is not one of the %2 rows.").arg(r).arg(count));
    Rows out;
    out.columns = from.columns;
    out.m_chosen = std::make_shared<const Chosen>(Chosen{from, std::move(rows), std::move(columns)});
    return out;
}

int Rows::chosenCount() const {
    return int(m_chosen->rows.size());
}

QVariant Rows::chosenValue(int row, int column) const {
    const int from = m_chosen->mapped(column);
    return from < 0 ? QVariant() : m_chosen->from.value(m_chosen->rows[size_t(row)], from);
}

void Rows::ownRows() {
    const std::shared_ptr<const Chosen> chosen = std::exchange(m_chosen, nullptr);
    const int width = int(chosen->columns.size());
    for (const int r : chosen->rows) {
        for (int c = 0; c < width; ++c) {
            const int from = chosen->mapped(c);
            if (from < 0)
                add(c, QVariant());
            else if (const auto amount = chosen->from.amountAt(r, from))
                addAmount(c, *amount);
            else
                add(c, chosen->from.value(r, from));
        }
        endRow();
    }
}

void Rows::add(int column, const QVariant& value) {
    if (m_chosen)
        ownRows();
    // Most often: a column this row has not reached yet, of a store of its own.
    if (m_store && m_store.use_count() == 1 && size_t(column) < m_store->columns.size()) {
        Column& c = m_store->columns[size_t(column)];
        if (c.size == m_store->count - int(m_store->done.size() << m_store->shift)) {
            c.add(value);
            return;
        }
    }
    this->column(column).add(value);
}

void Rows::addAmount(int column, db::Currency amount) {
    if (m_chosen)
        ownRows();
    this->column(column).addAmount(amount);
}

void Rows::endRow() {
    if (m_chosen)
        ownRows();
    Store& s = store();
    ++s.count;
    const int rows = s.count - int(s.done.size() << s.shift);
    for (Column& c : s.columns)
        while (c.size < rows)
            c.add(QVariant());
    if (rows % (1 << s.shift) == 0)
        s.endSegment();
}

void Rows::setSpillBound(qint64 bytes, int shift) {
    if (m_chosen)
        ownRows();
    Store& s = store();
    if (s.count > 0)
        throw ReportError(QStringLiteral("The rows' bound is set before the first row."));
    s.bound = bytes;
    s.shift = std::clamp(shift, 1, 30);
}

bool Rows::spilled() const {
    if (m_chosen)
        return m_chosen->from.spilled();
    return m_store &&
           std::any_of(m_store->offsets.begin(), m_store->offsets.end(), [](qint64 at) { return at >= 0; });
}

std::optional<db::Currency> Rows::amountAt(int row, int column) const {
    if (m_chosen) {
        const int from = m_chosen->mapped(column);
        return from < 0 ? std::nullopt : m_chosen->from.amountAt(m_chosen->rows[size_t(row)], from);
    }
    if (!m_store)
        return std::nullopt;
    return m_store->amountAt(row, column);
}

QVector<QVariantList> Rows::toList() const {
    if (m_chosen) {
        QVector<QVariantList> all;
        all.reserve(chosenCount());
        for (int r = 0; r < chosenCount(); ++r) {
            QVariantList row;
            for (size_t c = 0; c < m_chosen->columns.size(); ++c)
                row << chosenValue(r, int(c));
            all << row;
        }
        return all;
    }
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
    if (rows.isEmpty() && (m_store || m_chosen))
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
