#include "platform/report/Layout.h"

#include "platform/db/Clock.h"
#include "platform/db/Currency.h"
#include "platform/report/Fonts.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

namespace report {

namespace layout {

// A band instance: its items with y from the block's top.
struct Block {
    double height = 0;
    std::vector<Item> items;
    std::u16string text; // cheaper to append to, piece by piece, than a QString
    bool keepWithNext = false;
    void clear() {
        height = 0;
        keepWithNext = false;
        items.clear();
        text.resize(0); // keeps its room for the next instance
    }
};

struct Accum {
    db::Currency sum;
    double rest = 0; // what the four-place sum leaves out of values with more places
    qint64 count = 0;
    double min = 0, max = 0;
    bool any = false;
};

// What toString() writes of a group's key; a day (PostgreSQL's) written without the general
// formatting, as Qt::ISODate writes it.
QString keyText(const QVariant& key) {
    if (key.typeId() == QMetaType::QDate) {
        const QDate d = *static_cast<const QDate*>(key.constData());
        int parts[3] = {};
        // One conversion from the day number, not one for each part.
        d.getDate(&parts[0], &parts[1], &parts[2]);
        if (d.isValid() && parts[0] >= 0 && parts[0] <= 9999) {
            char16_t text[10];
            const auto digits = [&](int at, int value, int count) {
                for (int i = count - 1; i >= 0; --i, value /= 10)
                    text[at + i] = char16_t(u'0' + value % 10);
            };
            digits(0, parts[0], 4);
            text[4] = u'-';
            digits(5, parts[1], 2);
            text[7] = u'-';
            digits(8, parts[2], 2);
            return QString(reinterpret_cast<const QChar*>(text), 10);
        }
    }
    return key.toString();
}

// A day keyText() writes as its digits: a valid one of the years 1 to 9999.
bool writtenOut(const QDate& d) {
    static const qint64 first = QDate(1, 1, 1).toJulianDay(), last = QDate(9999, 12, 31).toJulianDay();
    const qint64 day = d.toJulianDay();
    return d.isValid() && day >= first && day <= last;
}

// Of one type and one value as they stand: texts, whole numbers and days (a NULL reads as its
// type's empty value: tell NULLs apart first).
bool sameValue(const QVariant& a, const QVariant& b) {
    const int type = a.typeId();
    if (type != b.typeId())
        return false;
    switch (type) {
    case QMetaType::QString:
        return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(a.constData()) == *static_cast<const qlonglong*>(b.constData());
    case QMetaType::Int:
        return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    case QMetaType::QDate:
        return *static_cast<const QDate*>(a.constData()) == *static_cast<const QDate*>(b.constData());
    default:
        return false;
    }
}

bool sameKey(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // The same value reads as the same number or as itself: most rows keep the key above them.
    if (sameValue(a, b))
        return true;
    double x = 0, y = 0;
    if (readsAsNumber(a, &x) && readsAsNumber(b, &y))
        return x == y;
    // Two texts (a day as SQLite gives it) compare as they stand, and two days (PostgreSQL's) that
    // keyText() writes out as days: their texts are equal just when they are.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = *static_cast<const QDate*>(a.constData());
        const QDate y = *static_cast<const QDate*>(b.constData());
        if (writtenOut(x) && writtenOut(y))
            return x == y;
    }
    return keyText(a) == keyText(b);
}

// Money read exactly where it arrives as decimal text (PostgreSQL NUMERIC) or is a four-place
// amount; of a value with more places, its four-place amount, adding what that leaves out to
// `rest`, so that a sum of them is rounded once where it is shown.
// `left`: what the amount leaves out, where it leaves anything out.
db::Currency toMoney(const QVariant& v, std::optional<double>& left) {
    if (const auto exact = exactAmount(v))
        return *exact;
    const double x = toNumber(v);
    if (const auto amount = doubleAmount(x))
        return *amount;
    db::Currency c;
    bool ok = false;
    if (v.typeId() == QMetaType::QString)
        c = db::Currency::fromString(v.toString().trimmed(), &ok);
    if (!ok)
        c = db::Currency::fromDouble(x);
    left = x - c.toDouble();
    return c;
}

db::Currency toMoney(const QVariant& v, double& rest) {
    std::optional<double> left;
    const db::Currency c = toMoney(v, left);
    if (left)
        rest += *left;
    return c;
}

// What toMoney() makes of the expression's value.
db::Currency moneyOf(const Expr& e, const EvalContext& ctx, double& rest) {
    if (const auto exact = e.evalAmount(ctx))
        return *exact;
    return toMoney(e.eval(ctx), rest);
}

// What moneyOf() makes of an expression no row changes ("1", a count's), worked out once.
struct ConstantMoney {
    db::Currency amount;
    std::optional<double> left;
    static std::optional<ConstantMoney> of(const Expr& e) {
        const QVariant* value = e.constantValue();
        if (!value)
            return std::nullopt;
        struct None final : EvalContext {
            QVariant field(int) const override { return {}; }
            QVariant formula(int) const override { return {}; }
            QVariant total(int) const override { return {}; }
        };
        ConstantMoney m;
        if (const auto exact = e.evalAmount(None()))
            m.amount = *exact;
        else
            m.amount = toMoney(*value, m.left);
        return m;
    }
    db::Currency add(double& rest) const {
        if (left)
            rest += *left;
        return amount;
    }
};

// A sum as it is handed on: an exact decimal text, or a double where it holds more places.
QVariant sumValue(db::Currency sum, double rest) {
    return rest == 0 ? QVariant(sum.toString()) : QVariant(sum.toDouble() + rest);
}

// What a layout works out before its first page and never changes after.
struct Prepared {
    int rows = 0;
    std::vector<int> order; // per laid-out position: the row it shows; none where it is the row itself
    // Kept by the prepass: the positions whose breakLevel() is a group's, with that level; at every
    // other position no group changes.
    bool breaksKept = false;
    std::vector<int> breakAt;
    std::vector<quint16> breakLevel;
    std::vector<std::vector<Accum>> accum; // per total: one per instance of its reset level

    int rowAt(int position) const { return order.empty() ? position : order[size_t(position)]; }
    // The position's breakLevel() as kept, or none.
    std::optional<size_t> keptBreak(int position, size_t none) const {
        if (!breaksKept)
            return std::nullopt;
        const auto it = std::lower_bound(breakAt.begin(), breakAt.end(), position);
        return it != breakAt.end() && *it == position ? size_t(breakLevel[size_t(it - breakAt.begin())])
                                                      : none;
    }
};

// Where a page's body begins and ends.
struct Geometry {
    double bodyTop, bodyBottom;
    bool operator<(const Geometry& o) const {
        return bodyTop < o.bodyTop || (bodyTop == o.bodyTop && bodyBottom < o.bodyBottom);
    }
    bool operator==(const Geometry& o) const { return bodyTop == o.bodyTop && bodyBottom == o.bodyBottom; }
};

// Every page's geometry, as one of the few a report's pages have: four bytes a page.
class Geometries {
public:
    Geometry operator[](int page) const { return m_shapes[m_of[size_t(page)]]; }
    // The page's, or the next page's when it is the count so far.
    void set(int page, const Geometry& g) {
        const quint32 i = index(g);
        if (size_t(page) == m_of.size())
            m_of.push_back(i);
        else
            m_of[size_t(page)] = i;
    }

private:
    quint32 index(const Geometry& g) {
        if (m_last < m_shapes.size() && m_shapes[m_last] == g)
            return m_last;
        const auto [it, added] = m_index.emplace(g, quint32(m_shapes.size()));
        if (added)
            m_shapes.push_back(g);
        return m_last = it->second;
    }
    std::vector<Geometry> m_shapes;
    std::map<Geometry, quint32> m_index; // into m_shapes
    quint32 m_last = 0;
    std::vector<quint32> m_of; // per page, into m_shapes
};

// What a row step does, in order, so that it can stop after a band whose subreports run on and go on
// with the next band later.
struct Op {
    enum Kind : quint8 { Start, AfterReportHeader, Finish, Row, Band, Open, GroupBegins, DetailBegins };
    Kind kind;
    int row = -1;
    size_t level = 0; // Open: the groups running after it; GroupBegins: the group
    const report::Band* band = nullptr;
};

// Where a report's rows stood: enough to go on from there.
struct RowsState {
    int row = -1, next = 0;
    size_t open = 0;
    std::vector<int> instance;
    std::vector<QVariant> keys;
    std::vector<db::Currency> running;
    std::vector<double> runningRest;
    std::vector<Op> ops; // the row step under way
    size_t at = 0;       // its next operation
};

// A subreport flowing onto pages, as it stood.
struct FlowState {
    const Report* report = nullptr;
    double dx = 0;
    std::shared_ptr<const Prepared> prepared; // none once it ended
    RowsState rows;
    std::shared_ptr<const std::vector<Block>> pageHeader; // as the flow made it, never changed
    std::vector<Block> ready;
    bool made = false, ended = false;
    int page = 0;
    double y = 0;
};

// Where the main report's layout stood: between two rows, or within a band's subreports while every
// one of them still running is on the page the layout is on. Enough to lay its pages out again from
// there.
struct State : RowsState {
    std::vector<Block> held;
    size_t heldOpen = 0;
    int page = -1;
    double y = 0;
    std::vector<FlowState> flows;
    int flowEndPage = 0;
    double flowEndY = 0;
};

class MainBuilder;

} // namespace layout

// Pages laid out and kept whole; the others keep only where to lay them out again from.
constexpr size_t kKeptPages = 48;
// A page let go is laid out again from the checkpoint of the page at most this many before it: a
// checkpoint on every page would cost more than the page's own bookkeeping.
constexpr size_t kCheckpointEvery = 32;

// The pages' bookkeeping: which are kept whole, and what lays out again those let go. A page let go
// keeps nothing of its own but its geometry.
class PageStore {
public:
    ~PageStore();
    std::vector<std::pair<const Definition*, int>> fontBases; // each definition's first font
    std::vector<int> urdu;                                    // per font: its Urdu stand-in, -1 until needed
    int count = 0;                                            // pages laid out
    layout::Geometries geometry;
    // Per kCheckpointEvery pages, for the first of them: where the row step that began it started;
    // none for the pages before the first row.
    std::vector<std::shared_ptr<const layout::State>> checkpoints;
    std::unordered_map<int, Page> kept; // the pages kept whole
    std::vector<int> recent;            // the kept pages, the one used last at the end
    int undone = 0;                     // the first page the layout under way may still put something on
    qint64 laidOutAgain = 0;            // pages begun again to bring one back, the one begun from too
    const Report* report = nullptr;
    QDate printDate;
    std::shared_ptr<const layout::Prepared> prepared;
    std::unique_ptr<layout::MainBuilder> replay; // the layout begun again, to bring a page back

    bool isKept(int page) const { return kept.find(page) != kept.end(); }
    void keep(int page) {
        recent.erase(std::remove(recent.begin(), recent.end(), page), recent.end());
        recent.push_back(page);
    }
    // Lets the least recently used pages go but the newest few, and never one still being laid out.
    void trim(Document& doc);
    void bringBack(Document& doc, int page);
};

namespace layout {

// A definition's fonts, added to the document once.
int fontBase(Document& doc, const Definition& def) {
    for (const auto& [d, base] : doc.store->fontBases)
        if (d == &def)
            return base;
    const int base = int(doc.fonts.size());
    for (const FontSpec& f : def.fonts)
        doc.fonts.push_back(makeFont(f));
    doc.store->fontBases.emplace_back(&def, base);
    return base;
}

class Builder;

class Context final : public EvalContext {
public:
    Context(const Builder& builder, int row) : m_builder(builder), m_row(row) {}
    QVariant field(int index) const override;
    QVariant formula(int index) const override;
    QVariant total(int index) const override;
    std::optional<db::Currency> fieldAmount(int index) const override;
    std::optional<db::Currency> fieldExact(int index) const override;
    std::optional<db::Currency> totalAmount(int index) const override;
    std::optional<db::Currency> totalExact(int index) const override;
    // What moneyOf() makes of the field, read once for the row.
    db::Currency fieldMoney(int index, double& rest) const;

private:
    const Builder& m_builder;
    int m_row;
};

// What toMoney() makes of the expression's value; a field is read as money once a row.
db::Currency moneyOf(const Expr& e, const Context& ctx, double& rest) {
    if (const int field = e.fieldRef(); field >= 0)
        return ctx.fieldMoney(field, rest);
    return moneyOf(e, static_cast<const EvalContext&>(ctx), rest);
}

// Lays out one report's bands, in reading order, handing each band instance to emit().
class Builder {
public:
    Builder(const Report& report, Document& doc, QDate printDate)
        : m_report(report), m_def(report.definition()), m_doc(doc), m_printDate(printDate),
          m_fontBase(fontBase(doc, m_def)) {}
    virtual ~Builder() = default;

    // The report up to its first row: the rows ordered, the summaries counted, the report header.
    void begin() {
        prepare();
        open();
    }

    // The rows ordered and the summaries counted: what the layout reads and never changes.
    void prepare() {
        auto prepared = std::make_shared<Prepared>();
        m_prepared = m_building = prepared.get();
        m_keepPrepared = prepared;
        m_rows = m_building->rows = m_report.rows().rowCount();
        // Most often the rows come grouped: counted in the same pass that finds it out.
        if (!prepass(m_rows, !m_def.groups.empty() && m_rows > 1)) {
            orderByGroups(m_rows);
            prepass(m_rows, false);
        }
    }
    // Takes what another layout of the same report prepared.
    void share(std::shared_ptr<const Prepared> prepared) {
        m_prepared = prepared.get();
        m_keepPrepared = std::move(prepared);
        m_rows = m_prepared->rows;
    }
    std::shared_ptr<const Prepared> prepared() const { return m_keepPrepared; }

    // The report header, up to the first row.
    void open() {
        const int n = m_rows;
        const size_t levels = m_def.groups.size();
        m_instance.assign(levels + 1, -1);
        m_instance[0] = 0;
        m_running.assign(m_def.totals.size(), db::Currency());
        m_runningRest.assign(m_def.totals.size(), 0.0);
        m_row = n > 0 ? 0 : -1;
        resetRunning(0, m_row);
        m_keys.assign(levels, QVariant());
        m_next = 0;
        m_ops.clear();
        m_at = 0;
        m_ops.push_back({Op::Start});
        section(m_def.reportHeader, m_row);
        m_ops.push_back({Op::AfterReportHeader});
        runOps();
    }

    // Lays out the next row with the groups it ends and begins, or, after the last, the report's
    // end, or some of a band's subreports that run long; false when nothing was left.
    bool step() {
        if (m_at == m_ops.size() && !busy() && !plan())
            return false;
        runOps();
        return true;
    }

    // Between two rows: nothing of a row is left to lay out.
    bool betweenRows() const { return m_at == m_ops.size() && !busy(); }

    QVariant fieldValue(int row, int index) const {
        return row < 0 ? QVariant() : m_report.rows().value(m_prepared->rowAt(row), index);
    }
    // A field as exactAmount() reads it (NULL: none, `null` set); each field of the rows read last
    // is kept, as the bands, sums and conditions of one row read the same fields again and again.
    std::optional<db::Currency> fieldExact(int row, int index, bool* null = nullptr) const {
        const int data = row < 0 ? -1 : m_prepared->rowAt(row);
        if (index >= 0 && size_t(index) < m_cells.size()) {
            // Read already: the usual case, kept short.
            const Cell& c = m_cells[size_t(index)];
            if (c.row == data) {
                if (null)
                    *null = c.null;
                return c.exact;
            }
        }
        return readField(row, data, index, null);
    }
    std::optional<db::Currency> readField(int row, int data, int index, bool* null) const {
        if (index < 0 || size_t(index) >= m_cells.size()) {
            const QVariant v = fieldValue(row, index);
            if (null)
                *null = v.isNull();
            return exactAmount(v);
        }
        Cell& c = m_cells[size_t(index)];
        // An amount kept as such is what its text would read as.
        if (const auto amount = data < 0 ? std::nullopt : m_report.rows().amountAt(data, index)) {
            c.null = false;
            c.exact = amount;
        } else {
            static const QVariant none;
            const QVariant& v = data < 0 ? none : m_report.rows().value(data, index);
            c.null = v.isNull();
            c.exact = c.null ? std::nullopt : exactAmount(v);
        }
        c.row = data;
        c.moneyRead = false;
        if (null)
            *null = c.null;
        return c.exact;
    }
    // What moneyOf() makes of a field: as fieldExact() reads it, or, where that is none, its value
    // as toMoney() reads it, kept with the row's cell.
    db::Currency fieldMoney(int row, int index, double& rest) const {
        bool null = false;
        if (const auto exact = fieldExact(row, index, &null); exact || null)
            return null ? db::Currency() : *exact;
        if (index < 0 || size_t(index) >= m_cells.size())
            return toMoney(fieldValue(row, index), rest);
        Cell& c = m_cells[size_t(index)]; // the row's, as fieldExact() left it
        if (!c.moneyRead) {
            c.left.reset();
            c.money = toMoney(fieldValue(row, index), c.left);
            c.moneyRead = true;
        }
        if (c.left)
            rest += *c.left;
        return c.money;
    }
    // Sums and running totals as the amounts they are kept as; none for other summaries.
    std::optional<db::Currency> totalKept(int index) const {
        const TotalDef& t = m_def.totals[size_t(index)];
        if (t.op == TotalOp::Running)
            return m_runningRest[size_t(index)] == 0 ? std::optional(m_running[size_t(index)]) : std::nullopt;
        if (t.op != TotalOp::Sum)
            return std::nullopt;
        const int instance = m_instance.empty() ? 0 : m_instance[size_t(t.resetLevel)];
        const std::vector<Accum>& all = m_prepared->accum[size_t(index)];
        if (instance < 0 || instance >= int(all.size()))
            return db::Currency();
        const Accum& a = all[size_t(instance)];
        return a.rest == 0 ? std::optional(a.sum) : std::nullopt;
    }
    QVariant formulaValue(int index) const { return m_report.formulaValue(index); }
    QVariant totalValue(int index) const {
        const TotalDef& t = m_def.totals[size_t(index)];
        // Sums are handed on as exact decimal texts, so that what is shown is rounded once.
        if (t.op == TotalOp::Running)
            return sumValue(m_running[size_t(index)], m_runningRest[size_t(index)]);
        const int instance = m_instance.empty() ? 0 : m_instance[size_t(t.resetLevel)];
        const std::vector<Accum>& all = m_prepared->accum[size_t(index)];
        if (instance < 0 || instance >= int(all.size()))
            return t.op == TotalOp::Count
                       ? QVariant(qint64(0))
                       : (t.op == TotalOp::Sum ? QVariant(db::Currency().toString()) : QVariant());
        const Accum& a = all[size_t(instance)];
        switch (t.op) {
        case TotalOp::Sum:
            return sumValue(a.sum, a.rest);
        case TotalOp::Count:
            return a.count;
        case TotalOp::Min:
            return a.any ? QVariant(a.min) : QVariant();
        case TotalOp::Max:
            return a.any ? QVariant(a.max) : QVariant();
        case TotalOp::Running:
            break;
        }
        return {};
    }

protected:
    // A band's subreports still flowing onto pages, and some more of them laid out.
    virtual bool busy() const { return false; }
    virtual void advance() {}
    void saveRows(RowsState& s) const {
        s.row = m_row;
        s.next = m_next;
        s.open = m_open;
        s.instance = m_instance;
        s.keys = m_keys;
        s.running = m_running;
        s.runningRest = m_runningRest;
        s.ops = m_ops;
        s.at = m_at;
    }
    void restoreRows(const RowsState& s) {
        m_row = s.row;
        m_next = s.next;
        m_open = s.open;
        m_instance = s.instance;
        m_keys = s.keys;
        m_running = s.running;
        m_runningRest = s.runningRest;
        m_ops = s.ops;
        m_at = s.at;
    }

    virtual void start() {}
    virtual void afterReportHeader() {}
    virtual void finish() {}
    virtual void emit(const Band& band, int row) = 0;

    void section(const Section& s, int row) {
        m_ops.push_back({Op::Row, row});
        for (const report::Band& band : s)
            m_ops.push_back({Op::Band, row, 0, &band});
    }

    // The next row's operations, or the report's end's; false after the end.
    bool plan() {
        m_ops.clear();
        m_at = 0;
        const int n = m_rows;
        const size_t levels = m_def.groups.size();
        if (m_next > n)
            return false;
        if (m_next == n) {
            if (n > 0)
                for (size_t l = levels; l-- > 0;) {
                    section(m_def.groups[l].footer, n - 1);
                    m_ops.push_back({Op::Open, -1, l});
                }
            section(m_def.reportFooter, n > 0 ? n - 1 : -1);
            m_ops.push_back({Op::Finish});
            ++m_next;
            return true;
        }
        const int i = m_next++;
        const size_t brk = m_prepared->keptBreak(i, levels).value_or(breakLevel(i));
        if (i > 0)
            for (size_t l = levels; l-- > brk;) {
                section(m_def.groups[l].footer, i - 1);
                m_ops.push_back({Op::Open, -1, l});
            }
        for (size_t l = brk; l < levels; ++l) {
            m_ops.push_back({Op::GroupBegins, i, l});
            section(m_def.groups[l].header, i);
            m_ops.push_back({Op::Open, -1, l + 1});
        }
        m_ops.push_back({Op::DetailBegins, i});
        section(m_def.detail, i);
        return true;
    }

    // Runs the operations until they are done or a band's subreports run on.
    void runOps() {
        for (;;) {
            if (busy()) {
                advance();
                if (busy())
                    return;
            }
            if (m_at == m_ops.size())
                return;
            const Op op = m_ops[m_at++];
            switch (op.kind) {
            case Op::Start:
                start();
                break;
            case Op::AfterReportHeader:
                afterReportHeader();
                break;
            case Op::Finish:
                finish();
                break;
            case Op::Row:
                m_row = op.row;
                break;
            case Op::Band:
                emit(*op.band, op.row);
                break;
            case Op::Open:
                m_open = op.level;
                break;
            case Op::GroupBegins:
                ++m_instance[op.level + 1];
                resetRunning(int(op.level + 1), op.row);
                updateRunning(op.row, int(op.level + 1));
                break;
            case Op::DetailBegins:
                updateRunning(op.row, 0);
                break;
            }
        }
    }

    // Builds a band instance; false when the band is suppressed.
    bool makeBlock(const Band& band, int row, double dx, Block& out) {
        const Context ctx(*this, row);
        if (!band.suppressIf.isEmpty() && band.suppressIf.test(ctx))
            return false;
        out.clear();
        out.height = band.height;
        const std::vector<float>& shifts = baselineShifts(band);
        for (size_t element = 0; element < band.elements.size(); ++element) {
            const Element& e = band.elements[element];
            if (e.type == ElementType::Subreport)
                continue;
            if (!e.suppressIf.isEmpty() && e.suppressIf.test(ctx))
                continue;
            Item it;
            it.x = float(dx + e.x);
            it.y = float(e.y) + shifts[element];
            it.w = float(e.w);
            it.h = float(e.h < 0 ? std::max(0.0, band.height - e.y) : e.h);
            it.font = quint16(m_fontBase + e.font);
            it.halign = quint8(e.align);
            it.valign = quint8(e.valign);
            if (e.rtl)
                it.flags |= Item::Rtl;
            if (e.type == ElementType::Line || e.type == ElementType::Box) {
                it.kind = e.type == ElementType::Line ? Item::Kind::Line : Item::Kind::Box;
                it.pen = float(e.pen);
                out.items.push_back(it);
                continue;
            }
            QString text;
            bool latin = false;
            bool appended = false; // an amount, written at the end of out.text already
            const size_t at = out.text.size();
            if (e.type == ElementType::PageNumber || e.type == ElementType::PageCount) {
                text = e.type == ElementType::PageNumber ? e.text : QStringLiteral("%2");
                it.flags |= Item::PageNumbers;
            } else {
                text = valueText(e, ctx, latin, out.text, appended);
            }
            // An amount is never empty, nor Urdu.
            if (!appended) {
                if (e.suppressIfEmpty && text.trimmed().isEmpty())
                    continue;
                if (!(it.flags & Item::PageNumbers) && !latin && hasArabicScript(text))
                    it.font = urduVariant(it.font);
                out.text.append(reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size()));
            }
            if (e.canGrow && out.text.size() > at) {
                it.flags |= Item::Wrap;
                const double need = measure(it.font, QStringView(out.text).sliced(qsizetype(at)), e.w);
                if (need > it.h) {
                    it.h = float(need);
                    out.height = std::max(out.height, e.y + need);
                }
            }
            it.textPos = quint32(at);
            it.textLen = quint32(out.text.size() - at);
            out.items.push_back(it);
        }
        return true;
    }

    // How far each element of the band is moved so that the one-line texts of a line (their tops
    // within half a millimetre) stand on one baseline, whatever their sizes and frames: that of its
    // largest text, which stays where it is (of several as large, the baseline most of them share).
    // Worked out once.
    const std::vector<float>& baselineShifts(const Band& band) {
        auto [at, added] = m_baselineShifts.try_emplace(&band);
        std::vector<float>& shifts = at->second;
        if (!added)
            return shifts;
        const size_t n = band.elements.size();
        shifts.assign(n, 0.f);
        std::vector<double> base(n, 0), height(n, 0);
        std::vector<char> oneLine(n, 0);
        for (size_t i = 0; i < n; ++i) {
            const Element& e = band.elements[i];
            if (e.type == ElementType::Subreport || e.type == ElementType::Line ||
                e.type == ElementType::Box || e.canGrow)
                continue;
            const QFontMetricsF& fm = m_doc.fontMetrics(m_fontBase + e.font);
            const double ascent = fm.ascent() / kUnitsPerMm, descent = fm.descent() / kUnitsPerMm;
            const double h = e.h < 0 ? std::max(0.0, band.height - e.y) : e.h;
            base[i] = e.valign == VAlign::Top      ? e.y + ascent
                      : e.valign == VAlign::Bottom ? e.y + h - descent
                                                   : e.y + (h - ascent - descent) / 2 + ascent;
            height[i] = ascent;
            oneLine[i] = 1;
        }
        std::vector<char> placed(n, 0);
        for (size_t i = 0; i < n; ++i) {
            if (!oneLine[i] || placed[i])
                continue;
            std::vector<size_t> line;
            for (size_t j = i; j < n; ++j)
                if (oneLine[j] && !placed[j] && std::abs(band.elements[j].y - band.elements[i].y) <= 0.5) {
                    line.push_back(j);
                    placed[j] = 1;
                }
            double largest = 0;
            for (const size_t j : line)
                largest = std::max(largest, height[j]);
            double reference = base[i];
            size_t most = 0;
            for (const size_t j : line) {
                if (height[j] < largest - 0.01)
                    continue;
                const auto sharing = size_t(std::count_if(line.begin(), line.end(), [&](size_t k) {
                    return height[k] >= largest - 0.01 && std::abs(base[k] - base[j]) <= 0.05;
                }));
                if (sharing > most) {
                    most = sharing;
                    reference = base[j];
                }
            }
            for (const size_t j : line)
                shifts[j] = float(reference - base[j]);
        }
        return shifts;
    }
    std::unordered_map<const Band*, std::vector<float>> m_baselineShifts;

    const Report& m_report;
    const Definition& m_def;
    Document& m_doc;
    QDate m_printDate;
    int m_fontBase;
    int m_row = -1;
    size_t m_open = 0; // group levels whose header is out and whose footer is not yet done
    int m_rows = 0;    // the report's rows
    int m_next = 0;    // the row step() lays out next; m_rows: the report's end

private:
    // `latin`: set when the text is a number or a day written out, which no Urdu face needs. An
    // amount known exactly is appended to `appendTo` instead, `appended` set.
    QString valueText(const Element& e, const Context& ctx, bool& latin, std::u16string& appendTo,
                      bool& appended) const {
        NumberStyle style = NumberStyle::Plain;
        bool designDate = false;
        std::optional<db::Currency> exact;
        bool exactRead = false; // `exact` is what exactAmount() makes of the value
        QVariant v;
        bool valueRead = false; // `v` is an expression's value, worked out with `exact`
        switch (e.type) {
        case ElementType::Text:
            return e.text;
        case ElementType::Title:
            return m_report.reportTitle();
        case ElementType::PrintDate:
            latin = true;
            return formatDate(m_printDate, e.format.date);
        case ElementType::Field: {
            const FieldType t = m_def.fields[size_t(e.index)].type;
            if (t == FieldType::Number || t == FieldType::Currency)
                style = NumberStyle::Money;
            designDate = t == FieldType::DateTime;
            // Only an amount or a number with places is written from its exact amount.
            if (!designDate &&
                (style == NumberStyle::Money || e.format.decimals >= 0 || e.format.decimalsFormula >= 0)) {
                exact = ctx.fieldExact(e.index);
                exactRead = true;
            }
            break;
        }
        case ElementType::Formula:
            break;
        case ElementType::Total:
            if (m_def.totals[size_t(e.index)].op != TotalOp::Count)
                style = NumberStyle::Money;
            exact = ctx.totalExact(e.index);
            exactRead = true;
            break;
        case ElementType::Expr:
            style = NumberStyle::Money;
            exact = e.expr.evalExact(ctx, v);
            exactRead = true;
            valueRead = !exact;
            break;
        default:
            return {};
        }
        const int decimals =
            e.format.decimalsFormula >= 0 ? formulaDecimals(e.format.decimalsFormula, ctx) : -1;
        // An amount known exactly is written from it, as formatValue() would write its value.
        if (exactRead && exact && appendKnownAmount(appendTo, *exact, e.format, style, decimals)) {
            latin = appended = true;
            return {};
        }
        switch (e.type) {
        case ElementType::Field:
            v = ctx.field(e.index);
            break;
        case ElementType::Formula:
            v = ctx.formula(e.index);
            break;
        case ElementType::Total:
            v = ctx.total(e.index);
            break;
        default:
            if (!valueRead)
                v = e.expr.eval(ctx);
            break;
        }
        if (appendWholeNumber(appendTo, v, e.format, style) ||
            appendDoubleAmount(appendTo, v, e.format, style, decimals)) {
            latin = appended = true;
            return {};
        }
        return formatValue(v, e.format, style, designDate, decimals);
    }

    // The places a formula gives, -1 when it gives none; read once, as no formula changes while the
    // pages are laid out.
    int formulaDecimals(int formula, const Context& ctx) const {
        if (m_formulaDecimals.size() <= size_t(formula))
            m_formulaDecimals.resize(size_t(formula) + 1, -2);
        int& decimals = m_formulaDecimals[size_t(formula)];
        if (decimals == -2) {
            decimals = -1;
            const QVariant d = ctx.formula(formula);
            if (!d.isNull() && !d.toString().trimmed().isEmpty())
                decimals = std::clamp(int(toNumber(d)), 0, 10);
        }
        return decimals;
    }
    mutable std::vector<int> m_formulaDecimals; // per formula: its places, -2 until read

    // The Urdu face standing in for a font the designer chose for Latin text.
    quint16 urduVariant(quint16 font) {
        std::vector<int>& urdu = m_doc.store->urdu;
        if (urdu.size() <= font)
            urdu.resize(size_t(font) + 1, -1);
        if (urdu[font] < 0) {
            const QFont designed = m_doc.fonts[font];
            if (isUrduFont(designed)) {
                urdu[font] = font;
            } else {
                m_doc.fonts.push_back(urduFontFor(designed));
                urdu[font] = int(m_doc.fonts.size() - 1);
            }
        }
        return quint16(urdu[font]);
    }

    double measure(int font, QStringView text, double widthMm) {
        if (m_metrics.size() <= size_t(font)) {
            m_metrics.resize(size_t(font) + 1);
            m_oneLine.resize(size_t(font) + 1, -1);
        }
        if (!m_metrics[size_t(font)])
            m_metrics[size_t(font)] = std::make_unique<QFontMetricsF>(m_doc.fonts[size_t(font)]);
        const QFontMetricsF& fm = *m_metrics[size_t(font)];
        const double width = widthMm * kUnitsPerMm;
        const auto wrapped = [&](const QString& t) {
            return fm
                .boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t)
                .height();
        };
        const auto oneLine = [&] {
            double& line = m_oneLine[size_t(font)];
            if (line < 0)
                line = wrapped(QStringLiteral("x"));
            return line / kUnitsPerMm + 0.2;
        };
        // A text of the font's own letters that fits the frame on one line is one line high, whatever
        // it says: the wrapping layout is needed only for longer texts (and other scripts, whose
        // stand-in fonts may be taller). A short one is known so without shaping it or looking it up.
        bool latin = false;
        if (fitsByAdvances(font, fm, text, width, latin))
            return oneLine();
        // The same text in the same frame comes again and again (a party's name on each of its rows).
        const MeasureKey key{font, widthMm, text.toString()};
        if (const auto it = m_measured.constFind(key); it != m_measured.cend())
            return it.value();
        const double height = latin && fm.horizontalAdvance(key.text) <= width
                                  ? oneLine()
                                  : wrapped(key.text) / kUnitsPerMm + 0.2;
        if (m_measured.size() > 4096)
            m_measured.clear();
        m_measured.insert(key, height);
        return height;
    }

    // Whether the text is surely no wider than the frame. Shaping a text costs more than adding up
    // its letters' own advances; kerning moves a text's width by far less than the tenth kept here,
    // so only texts near the frame's width are shaped.
    // `latin`: set when the text is wholly of printable ASCII letters, the only ones added up here.
    bool fitsByAdvances(int font, const QFontMetricsF& fm, QStringView text, double width, bool& latin) {
        if (m_advances.size() <= size_t(font))
            m_advances.resize(size_t(font) + 1);
        std::vector<double>& advance = m_advances[size_t(font)];
        if (advance.empty()) {
            advance.resize(0x7f - 0x20);
            for (char16_t c = 0x20; c < 0x7f; ++c)
                advance[c - 0x20] = fm.horizontalAdvance(QChar(c));
        }
        double sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u > 0x7e)
                return latin = false;
            sum += advance[u - 0x20];
        }
        latin = true;
        return sum * 1.1 + 1 <= width;
    }
    std::vector<std::vector<double>> m_advances; // per font: the advance of each printable ASCII letter
    std::vector<double> m_oneLine;               // per font: the height of one line, -1 until needed

    struct MeasureKey {
        int font;
        double width;
        QString text;
        bool operator==(const MeasureKey& o) const {
            return font == o.font && width == o.width && text == o.text;
        }
    };
    friend size_t qHash(const MeasureKey& k, size_t seed) {
        return qHashMulti(seed, k.font, k.width, k.text);
    }
    QHash<MeasureKey, double> m_measured;

    // A group takes every row with its key wherever the rows put it: rows are gathered group by
    // group, each group's instances in the order their first rows come and, within one, the rows
    // in the order given. Rows already grouped keep their order.
    void orderByGroups(int n) {
        m_building->order.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            m_building->order[size_t(i)] = i;
        std::vector<int> gathered;
        gathered.reserve(size_t(n));
        gather(0, std::vector<int>(m_building->order), gathered);
        m_building->order = std::move(gathered);
    }

    void gather(size_t level, std::vector<int> rows, std::vector<int>& out) {
        if (level == m_def.groups.size() || rows.size() < 2) {
            out.insert(out.end(), rows.begin(), rows.end());
            return;
        }
        // The order is still the identity here, so a position is its row.
        std::vector<std::vector<int>> members; // one per instance, in the order of their first rows
        QHash<GroupKey, size_t> byKey;
        for (const int row : rows) {
            const GroupKey canon = groupKey(m_def.groups[level].key.eval(Context(*this, row)));
            auto it = byKey.find(canon);
            if (it == byKey.end()) {
                it = byKey.insert(canon, members.size());
                members.emplace_back();
            }
            members[it.value()].push_back(row);
        }
        for (std::vector<int>& group : members)
            gather(level + 1, std::move(group), out);
    }

    // Equal for keys sameKey() takes as one.
    struct GroupKey {
        enum Kind : quint8 { Null, Number, Text } kind = Null;
        quint64 bits = 0; // a number's
        QString text;
        bool operator==(const GroupKey& o) const {
            return kind == o.kind && bits == o.bits && text == o.text;
        }
    };
    friend size_t qHash(const GroupKey& k, size_t seed) {
        return qHashMulti(seed, quint8(k.kind), k.bits, k.text);
    }
    static GroupKey groupKey(const QVariant& key) {
        GroupKey k;
        if (key.isNull())
            return k;
        double x = 0;
        if (readsAsNumber(key, &x)) {
            // Equal numbers have equal bits but for the two zeros.
            const double value = x == 0 ? 0.0 : x;
            std::memcpy(&k.bits, &value, sizeof k.bits);
            k.kind = GroupKey::Number;
            return k;
        }
        k.kind = GroupKey::Text;
        k.text = keyText(key);
        return k;
    }

    // Whether every group's rows stand together, each instance's within its outer one's, as the
    // rows' keys come one row after another: gathered, they would keep their order.
    class GroupedCheck {
    public:
        explicit GroupedCheck(size_t levels) : m_previousValue(levels), m_previous(levels), m_seen(levels) {}
        // False once a key comes back after another within the same outer instance.
        bool next(const std::vector<QVariant>& keys) {
            bool changed = m_first;
            m_first = false;
            for (size_t l = 0; l < m_previous.size(); ++l) {
                // The value of the row above makes the key above.
                if (!changed && keys[l].isNull() == m_previousValue[l].isNull() &&
                    sameValue(keys[l], m_previousValue[l]))
                    continue;
                GroupKey key = groupKey(keys[l]);
                m_previousValue[l] = keys[l];
                if (changed)
                    m_seen[l].clear();
                else if (key == m_previous[l])
                    continue;
                changed = true;
                if (m_seen[l].contains(key))
                    return false;
                m_seen[l].insert(key);
                m_previous[l] = std::move(key);
            }
            return true;
        }

    private:
        bool m_first = true;
        std::vector<QVariant> m_previousValue; // the key's value of the row above
        std::vector<GroupKey> m_previous;
        std::vector<QSet<GroupKey>> m_seen; // per level: the keys met within the outer instance
    };

    bool grouped(int n) {
        const size_t levels = m_def.groups.size();
        GroupedCheck check(levels);
        std::vector<QVariant> keys(levels);
        for (int row = 0; row < n; ++row) {
            const Context ctx(*this, row);
            for (size_t l = 0; l < levels; ++l)
                keys[l] = m_def.groups[l].key.eval(ctx);
            if (!check.next(keys))
                return false;
        }
        return true;
    }

    // The outermost group (0-based) whose key changes at this row; the group count when none.
    size_t breakLevel(int row) {
        const Context ctx(*this, row);
        size_t brk = m_def.groups.size();
        for (size_t l = 0; l < m_def.groups.size(); ++l) {
            QVariant key = m_def.groups[l].key.eval(ctx);
            if ((row == 0 || !sameKey(key, m_keys[l])) && brk == m_def.groups.size())
                brk = l;
            m_keys[l] = std::move(key);
        }
        return brk;
    }

    // Summaries other than running totals are known before layout, so headers can show them. With
    // `checkGrouped`, false (and nothing counted) where the rows do not come grouped; the order stays
    // the rows' own then.
    bool prepass(int n, bool checkGrouped) {
        const size_t levels = m_def.groups.size();
        m_building->accum.assign(m_def.totals.size(), {});
        m_building->breaksKept = false;
        m_building->breakAt.clear();
        m_building->breakLevel.clear();
        bool any = false;
        for (const TotalDef& t : m_def.totals)
            any = any || t.op != TotalOp::Running;
        if (!any)
            return !checkGrouped || grouped(n);
        std::optional<GroupedCheck> check;
        if (checkGrouped)
            check.emplace(levels);
        m_keys.assign(levels, QVariant());
        std::vector<int> instance(levels + 1, -1);
        instance[0] = 0;
        m_building->breaksKept = true;
        for (int i = 0; i < n; ++i) {
            const size_t brk = breakLevel(i);
            if (check && !check->next(m_keys))
                return false;
            if (brk < levels) {
                m_building->breakAt.push_back(i);
                m_building->breakLevel.push_back(quint16(brk));
            }
            for (size_t l = brk; l < levels; ++l)
                ++instance[l + 1];
            const Context ctx(*this, i);
            for (size_t t = 0; t < m_def.totals.size(); ++t) {
                const TotalDef& def = m_def.totals[t];
                if (def.op == TotalOp::Running || (def.onceLevel > 0 && brk >= size_t(def.onceLevel)))
                    continue;
                const size_t at = size_t(instance[size_t(def.resetLevel)]);
                std::vector<Accum>& all = m_building->accum[t];
                if (all.size() <= at)
                    all.resize(at + 1);
                accumulate(all[at], def, ctx);
            }
        }
        return true;
    }

    static void accumulate(Accum& a, const TotalDef& t, const Context& ctx) {
        if (!t.where.isEmpty() && !t.where.test(ctx))
            return;
        if (t.op == TotalOp::Count) {
            if (t.of.isEmpty())
                ++a.count;
            else if (const QVariant v = t.of.eval(ctx); !v.isNull() && !v.toString().trimmed().isEmpty())
                ++a.count;
            return;
        }
        if (t.op == TotalOp::Sum) {
            a.sum += moneyOf(t.of, ctx, a.rest);
            return;
        }
        const QVariant v = t.of.eval(ctx);
        if (v.isNull())
            return;
        const double x = toNumber(v);
        a.min = a.any ? std::min(a.min, x) : x;
        a.max = a.any ? std::max(a.max, x) : x;
        a.any = true;
    }

    void resetRunning(int level, int row) {
        const Context ctx(*this, row);
        for (size_t t = 0; t < m_def.totals.size(); ++t) {
            const TotalDef& def = m_def.totals[t];
            if (def.op == TotalOp::Running && def.resetLevel == level) {
                m_runningRest[t] = 0;
                m_running[t] = def.seed.isEmpty() ? db::Currency() : moneyOf(def.seed, ctx, m_runningRest[t]);
            }
        }
    }

    // Adds the row to the running totals counted once per instance of group `onceLevel` (0: to
    // those counted on every row). Such a total takes the row as that group's instance begins, so
    // the group's own header already shows it.
    void updateRunning(int row, int onceLevel) {
        const Context ctx(*this, row);
        if (m_constantOf.size() != m_def.totals.size()) {
            m_constantOf.clear();
            for (const TotalDef& def : m_def.totals)
                m_constantOf.push_back(ConstantMoney::of(def.of));
        }
        for (size_t t = 0; t < m_def.totals.size(); ++t) {
            const TotalDef& def = m_def.totals[t];
            if (def.op == TotalOp::Running && def.onceLevel == onceLevel &&
                (def.where.isEmpty() || def.where.test(ctx)))
                m_running[t] += m_constantOf[t] ? m_constantOf[t]->add(m_runningRest[t])
                                                : moneyOf(def.of, ctx, m_runningRest[t]);
        }
    }
    std::vector<std::optional<ConstantMoney>> m_constantOf; // per total: its operand's, when constant

    struct Cell {
        int row = -2; // the rows' row it was read from
        bool null = false;
        std::optional<db::Currency> exact;
        bool moneyRead = false; // money and left hold what toMoney() made of the value
        db::Currency money;
        std::optional<double> left;
    };
    mutable std::array<Cell, 32> m_cells; // per field: as read last
    std::vector<int> m_instance;          // per level: the current group instance
    std::vector<QVariant> m_keys;         // per group: the key of the previous row
    std::vector<db::Currency> m_running;  // per total
    std::vector<double> m_runningRest;    // per total: as Accum::rest
    std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
    const Prepared* m_prepared = nullptr;
    std::vector<Op> m_ops;          // the row step under way
    size_t m_at = 0;                // its next operation
    Prepared* m_building = nullptr; // while prepare() works it out
    std::shared_ptr<const Prepared> m_keepPrepared;
};

QVariant Context::field(int index) const {
    return m_builder.fieldValue(m_row, index);
}
QVariant Context::formula(int index) const {
    return m_builder.formulaValue(index);
}
QVariant Context::total(int index) const {
    return m_builder.totalValue(index);
}
std::optional<db::Currency> Context::fieldAmount(int index) const {
    bool null = false;
    const auto exact = m_builder.fieldExact(m_row, index, &null);
    return null ? std::optional<db::Currency>(db::Currency()) : exact;
}
std::optional<db::Currency> Context::fieldExact(int index) const {
    return m_builder.fieldExact(m_row, index);
}
std::optional<db::Currency> Context::totalAmount(int index) const {
    if (const auto kept = m_builder.totalKept(index))
        return kept;
    return EvalContext::totalAmount(index);
}
db::Currency Context::fieldMoney(int index, double& rest) const {
    return m_builder.fieldMoney(m_row, index, rest);
}
std::optional<db::Currency> Context::totalExact(int index) const {
    if (const auto kept = m_builder.totalKept(index))
        return kept;
    return EvalContext::totalExact(index);
}

void put(Page& page, double y, const Block& block) {
    const quint32 base = quint32(page.text.size());
    page.text.append(reinterpret_cast<const QChar*>(block.text.data()), qsizetype(block.text.size()));
    const size_t first = page.items.size();
    page.items.insert(page.items.end(), block.items.begin(), block.items.end());
    for (auto it = page.items.begin() + long(first); it != page.items.end(); ++it) {
        it->y = float(it->y + y);
        it->textPos += base;
    }
}

// A subreport's content, collected as blocks for its parent to flow onto pages.
class SubBuilder final : public Builder {
public:
    SubBuilder(const Report& report, Document& doc, QDate printDate, double dx)
        : Builder(report, doc, printDate), m_dx(dx) {}
    // Goes on where a saved flow stood, with what its first layout prepared.
    SubBuilder(Document& doc, QDate printDate, const FlowState& from)
        : Builder(*from.report, doc, printDate), m_pageHeader(from.pageHeader), m_dx(from.dx) {
        share(from.prepared);
        restoreRows(from.rows);
    }
    void save(FlowState& s) const {
        s.report = &m_report;
        s.dx = m_dx;
        s.prepared = prepared();
        saveRows(s.rows);
        s.pageHeader = m_pageHeader;
    }
    std::vector<Block> blocks;
    // Repeated where the content runs onto a further page.
    const std::vector<Block>& pageHeader() const { return *m_pageHeader; }

protected:
    void start() override {
        auto header = std::make_shared<std::vector<Block>>();
        for (const Band& band : m_def.pageHeader)
            if (Block b; makeBlock(band, m_row, m_dx, b))
                header->push_back(std::move(b));
        m_pageHeader = std::move(header);
    }

    void emit(const Band& band, int row) override {
        Block b;
        if (!spare.empty()) {
            b = std::move(spare.back());
            spare.pop_back();
        }
        if (makeBlock(band, row, m_dx, b)) {
            b.keepWithNext = band.keepWithNext;
            blocks.push_back(std::move(b));
        } else {
            recycle(std::move(b));
        }
    }

public:
    // A block placed: its room serves a later one.
    void recycle(Block&& b) {
        if (spare.size() < 64)
            spare.push_back(std::move(b));
    }

private:
    std::shared_ptr<const std::vector<Block>> m_pageHeader = std::make_shared<const std::vector<Block>>();
    double m_dx;
    std::vector<Block> spare; // placed blocks, kept for their room
};

// The main report: places band instances onto pages, with page header and footer on each.
class MainBuilder final : public Builder {
public:
    MainBuilder(const Report& report, Document& doc, QDate printDate) : Builder(report, doc, printDate) {}

    // A layout begun again where `from` stood (none: from the report's start) with what the first one
    // prepared, onto pages of its own.
    MainBuilder(const Report& report, Document& doc, QDate printDate,
                std::shared_ptr<const Prepared> prepared, const State* from)
        : Builder(report, doc, printDate), m_again(true) {
        share(std::move(prepared));
        if (!from) {
            open();
            return;
        }
        restore(*from);
        m_first = m_page;
        m_partial = true; // what the page had before the checkpoint is not laid out again
        m_own.emplace_back();
        ++doc.store->laidOutAgain;
    }

    // Whether save() keeps enough to go on from here: between rows, or within a band's subreports
    // while every one still running is on the page the layout is on (what they put on it is not kept,
    // as the page is not laid out again whole from there).
    bool resumable() const {
        if (betweenRows())
            return true;
        return std::all_of(m_flows.begin(), m_flows.end(),
                           [this](const Flow& f) { return f.ended || f.c.page == m_page; });
    }
    void save(State& s) const {
        saveRows(s);
        s.held = m_held;
        s.heldOpen = m_heldOpen;
        s.page = m_page;
        s.y = m_y;
        s.flows.resize(m_flows.size());
        for (size_t i = 0; i < m_flows.size(); ++i) {
            const Flow& f = m_flows[i];
            FlowState& to = s.flows[i];
            to = FlowState();
            if (!f.ended) { // an ended one needs only its place
                f.sub->save(to);
                to.ready.assign(f.ready.begin(), f.ready.end());
            }
            to.made = f.made;
            to.ended = f.ended;
            to.page = f.c.page;
            to.y = f.c.y;
        }
        s.flowEndPage = m_flowEnd.page;
        s.flowEndY = m_flowEnd.y;
    }

    // A layout begun again: the first of its own pages it still holds, whole or not.
    int firstOwn() const { return m_first; }
    bool firstPartial() const { return m_partial; }
    int currentPage() const { return m_page; }
    int opened() const { return m_again ? m_first + int(m_own.size()) : m_doc.store->count; }
    // Hands its first own page over (it is done, or the layout is).
    Page takeFirst() {
        Page p = std::move(m_own.front());
        m_own.pop_front();
        ++m_first;
        m_partial = false;
        return p;
    }

protected:
    void start() override { newPage(false); }
    void afterReportHeader() override {
        placeHeld();
        placePageHeader();
    }

    void emit(const Band& band, int row) override {
        if (!makeBlock(band, row, left(), m_block))
            return;
        if (band.keepWithNext && !band.hasSubreport) {
            if (m_held.empty())
                m_heldOpen = m_open;
            m_held.push_back(m_block);
            double held = 0;
            for (const Block& b : m_held)
                held += b.height;
            const Geometry& g = geometry(m_page);
            if (held > g.bodyBottom - g.bodyTop) // more than a page can hold together: let them break
                placeHeldOneByOne();
            return;
        }
        breakUnlessRoomFor(m_block.height);
        placeHeld();
        const int page = m_page;
        const double y = m_y;
        put(at(page), y, m_block);
        m_y += m_block.height;
        if (band.hasSubreport)
            placeSubreports(band, row, page, y);
    }

    void finish() override {
        if (m_held.empty())
            return;
        breakUnlessRoomFor(0);
        placeHeld();
    }

private:
    void restore(const State& s) {
        restoreRows(s);
        m_held = s.held;
        m_heldOpen = s.heldOpen;
        m_page = s.page;
        m_y = s.y;
        m_flows.clear();
        for (const FlowState& from : s.flows) {
            Flow& f = m_flows.emplace_back();
            if (!from.ended)
                f.sub = std::make_unique<SubBuilder>(m_doc, m_printDate, from);
            f.ready.assign(from.ready.begin(), from.ready.end());
            f.made = from.made;
            f.ended = from.ended;
            f.c = {from.page, from.y};
        }
        m_flowEnd = {s.flowEndPage, s.flowEndY};
    }

    // A page being laid out: the document's, or this layout's own when it is one begun again.
    // Every page the first layout may still put something on is kept whole.
    Page& at(int page) { return m_again ? m_own[size_t(page - m_first)] : m_doc.store->kept[page]; }
    Geometry geometry(int page) const { return m_doc.store->geometry[page]; }

    // Starts a new page unless the held bands and a block of that height fit below the cursor.
    void breakUnlessRoomFor(double height) {
        for (const Block& b : m_held)
            height += b.height;
        const Geometry& g = geometry(m_page);
        if (m_y + height > g.bodyBottom + 1e-6 && m_y > g.bodyTop + 1e-6)
            newPage(true);
    }

    void placeHeldOneByOne() {
        std::vector<Block> held;
        held.swap(m_held);
        for (const Block& b : held) {
            breakUnlessRoomFor(b.height);
            put(at(m_page), m_y, b);
            m_y += b.height;
        }
    }

    // Bands kept with the next one go down together with it (they never break among themselves).
    void placeHeld() {
        for (const Block& b : m_held) {
            put(at(m_page), m_y, b);
            m_y += b.height;
        }
        m_held.clear();
    }
    struct Cursor {
        int page;
        double y;
        bool operator<(const Cursor& o) const { return page < o.page || (page == o.page && y < o.y); }
    };

    double left() const { return m_def.margins[0]; }

    void newPage(bool withHeader) {
        if (m_again) {
            m_own.emplace_back();
            ++m_doc.store->laidOutAgain;
        } else {
            PageStore& store = *m_doc.store;
            const int page = store.count++;
            store.kept[page];
            store.keep(page);
            if (size_t(page) % kCheckpointEvery == 0)
                store.checkpoints.emplace_back();
        }
        m_page = opened() - 1;
        const double top = m_def.margins[1];
        const double bottom = m_def.pageSize.height() - m_def.margins[3];
        std::vector<Block> footer;
        double height = 0;
        for (const Band& band : m_def.pageFooter) {
            Block b;
            if (makeBlock(band, m_row, left(), b)) {
                height += b.height;
                footer.push_back(std::move(b));
            }
        }
        double y = bottom - height;
        for (const Block& b : footer) {
            put(at(m_page), y, b);
            y += b.height;
        }
        Geometries& all = m_doc.store->geometry;
        all.set(m_page, {top, bottom - height}); // the same when laid out again
        m_y = top;
        if (withHeader) {
            placePageHeader();
            // Groups still running when the page breaks say so at its top, outermost first; a
            // header held back for the next band is not running yet.
            const size_t open = m_held.empty() ? m_open : m_heldOpen;
            for (size_t l = 0; l < open; ++l)
                placeBands(m_def.groups[l].continued);
            setBodyTop();
        }
    }

    void placePageHeader() {
        placeBands(m_def.pageHeader);
        setBodyTop();
    }

    void setBodyTop() {
        Geometry g = geometry(m_page);
        g.bodyTop = m_y;
        m_doc.store->geometry.set(m_page, g);
    }

    void placeBands(const Section& section) {
        Block b;
        for (const Band& band : section)
            if (makeBlock(band, m_row, left(), b)) {
                put(at(m_page), m_y, b);
                m_y += b.height;
            }
    }

    // A subreport of a band being laid out.
    struct Flow {
        std::unique_ptr<SubBuilder> sub;
        std::deque<Block> ready; // made, not yet placed
        bool made = false;       // every block is made
        bool ended = false;      // and placed
        Cursor c;
        std::deque<std::pair<int, Page>> parts; // what it put on each page, until that page is done
        Page& on(int page) {
            if (parts.empty() || parts.back().first != page)
                parts.emplace_back(page, Page());
            return parts.back().second;
        }
    };
    std::vector<Flow> m_flows;
    Cursor m_flowEnd{0, 0};

    // Subreports of one band run side by side from their places down, across pages when long;
    // the report goes on below the longest. They are laid out a few bands at a time, the one
    // furthest behind first, so that a page is out as soon as every one of them has left it.
    void placeSubreports(const Band& band, int row, int page, double y) {
        m_flowEnd = {m_page, m_y};
        const Context ctx(*this, row);
        for (const Element& e : band.elements) {
            if (e.type != ElementType::Subreport || (!e.suppressIf.isEmpty() && e.suppressIf.test(ctx)))
                continue;
            Flow& f = m_flows.emplace_back();
            f.sub =
                std::make_unique<SubBuilder>(m_report.subreport(e.index), m_doc, m_printDate, left() + e.x);
            f.sub->begin();
            f.c = {page, y + e.y};
        }
        advance();
    }

    bool busy() const override { return !m_flows.empty(); }

    void advance() override {
        for (int placed = 0; placed < 32 && !m_flows.empty(); ++placed) {
            Flow* f = nullptr;
            for (Flow& g : m_flows)
                if (!g.ended && (!f || g.c < f->c))
                    f = &g;
            if (!f)
                break;
            placeNext(*f);
            flushDone();
        }
        if (std::all_of(m_flows.begin(), m_flows.end(), [](const Flow& f) { return f.ended; })) {
            flushDone();
            m_flows.clear();
            m_page = m_flowEnd.page;
            m_y = m_flowEnd.y;
        }
    }

    // Places the flow's next block, with the blocks it is kept with made first.
    void placeNext(Flow& f) {
        const auto chainOpen = [&] {
            size_t k = 0;
            while (k < f.ready.size() && f.ready[k].keepWithNext)
                ++k;
            return k == f.ready.size();
        };
        while (!f.made && (f.ready.empty() || chainOpen())) {
            f.made = !f.sub->step();
            for (Block& b : f.sub->blocks)
                f.ready.push_back(std::move(b));
            f.sub->blocks.clear();
        }
        if (f.ready.empty()) {
            f.ended = true;
            m_flowEnd = std::max(m_flowEnd, f.c);
            return;
        }
        const Block& b = f.ready.front();
        Cursor& c = f.c;
        const Geometry& g = geometry(c.page);
        double need = b.height; // with the blocks it is kept with, when a page can hold them
        for (size_t k = 0; k + 1 < f.ready.size() && f.ready[k].keepWithNext; ++k)
            need += f.ready[k + 1].height;
        if (need > g.bodyBottom - g.bodyTop)
            need = b.height;
        if (c.y + need > g.bodyBottom + 1e-6 && c.y > g.bodyTop + 1e-6) {
            ++c.page;
            if (c.page >= opened())
                newPage(true);
            c.y = geometry(c.page).bodyTop;
            for (const Block& h : f.sub->pageHeader()) {
                put(f.on(c.page), c.y, h);
                c.y += h.height;
            }
        }
        put(f.on(c.page), c.y, b);
        c.y += b.height;
        f.sub->recycle(std::move(f.ready.front()));
        f.ready.pop_front();
        if (f.made && f.ready.empty()) {
            f.ended = true;
            m_flowEnd = std::max(m_flowEnd, f.c);
        }
    }

    // Moves what the flows put on the pages every one of them has left onto those pages, the
    // subreports' in their order on each.
    void flushDone() {
        int done = std::numeric_limits<int>::max();
        for (const Flow& f : m_flows)
            if (!f.ended)
                done = std::min(done, f.c.page);
        for (Flow& f : m_flows)
            while (!f.parts.empty() && f.parts.front().first < done) {
                append(at(f.parts.front().first), f.parts.front().second);
                f.parts.pop_front();
            }
    }

    static void append(Page& to, const Page& from) {
        const quint32 base = quint32(to.text.size());
        to.text += from.text;
        for (Item it : from.items) {
            it.textPos += base;
            to.items.push_back(it);
        }
    }

public:
    // The first page something may still be put on.
    int firstUndone() const {
        int undone = m_page;
        for (const Flow& f : m_flows)
            if (!f.ended)
                undone = std::min(undone, f.c.page);
        return undone;
    }

    bool m_again = false;   // a layout begun again, onto pages of its own
    std::deque<Page> m_own; // its pages from m_first on
    int m_first = 0;
    bool m_partial = false;    // m_first has only what followed the checkpoint
    std::vector<Block> m_held; // kept-with-next band instances waiting for the band after them
    size_t m_heldOpen = 0;     // the running groups when the first of them was held
    int m_page = -1;
    double m_y = 0;
    Block m_block;
};

} // namespace layout

// The layout still to do: the main report's builder, stopped between rows.
class PendingLayout {
public:
    virtual ~PendingLayout() = default;
    // Lays out the next row; false when nothing was left.
    virtual bool step() = 0;
};

namespace layout {

class PendingMain final : public PendingLayout {
public:
    PendingMain(const Report& report, Document& doc, QDate printDate)
        : m_doc(doc), m_builder(report, doc, printDate) {
        m_builder.begin();
        doc.store->prepared = m_builder.prepared();
        doc.store->undone = m_builder.firstUndone();
    }
    // Each page begun keeps where the layout last stood that it can go on from: the start of the row
    // it began in, or of the step of that row's subreports before it, so that a report whose rows
    // run over many pages each is not laid out again from a row's start. Most steps begin no page:
    // where they start is kept in one reused state, copied for the pages.
    bool step() override {
        const size_t before = size_t(m_doc.store->count);
        if (m_builder.resumable()) {
            m_builder.save(m_start);
            m_started = true;
            m_from.reset();
        }
        const bool more = m_builder.step();
        PageStore& store = *m_doc.store;
        const size_t count = size_t(store.count);
        if (count > before && !m_from && m_started)
            m_from = std::make_shared<const State>(m_start);
        for (size_t p = before; p < count; ++p)
            if (p % kCheckpointEvery == 0)
                store.checkpoints[p / kCheckpointEvery] = m_from;
        store.undone = more ? m_builder.firstUndone() : store.count;
        store.trim(m_doc);
        return more;
    }

private:
    Document& m_doc;
    MainBuilder m_builder;
    State m_start;                       // where the row under way started
    bool m_started = false;              // m_start holds a row's start: none before the first
    std::shared_ptr<const State> m_from; // m_start as the pages begun in that row keep it
};

} // namespace layout

PageStore::~PageStore() = default;

void PageStore::trim(Document& doc) {
    if (recent.size() <= kKeptPages)
        return;
    // The pages from `undone` on may still grow while the layout goes on.
    const int done = doc.complete() ? count : undone;
    for (size_t i = 0; i < recent.size() && recent.size() > kKeptPages;) {
        const int p = recent[i];
        if (p >= done) {
            ++i;
            continue;
        }
        kept.erase(p);
        recent.erase(recent.begin() + long(i));
    }
}

void PageStore::bringBack(Document& doc, int page) {
    // A layout begun again goes on from where it stopped when the page follows closely; otherwise it
    // begins again at the checkpoint kept for it, a few pages before it at most.
    const bool near = replay && replay->firstOwn() + (replay->firstPartial() ? 1 : 0) <= page &&
                      page <= replay->currentPage() + 4;
    if (!near)
        replay = std::make_unique<layout::MainBuilder>(*report, doc, printDate, prepared,
                                                       checkpoints[size_t(page) / kCheckpointEvery].get());
    while (!isKept(page)) {
        const bool more = replay->step();
        // Its pages before the one it is on are done, every one once it ended.
        const int done = more ? replay->firstUndone() : std::numeric_limits<int>::max();
        while (replay->firstOwn() < done && replay->firstOwn() < replay->opened()) {
            const bool partial = replay->firstPartial();
            const int p = replay->firstOwn();
            Page taken = replay->takeFirst();
            if (!partial && !isKept(p)) {
                kept.emplace(p, std::move(taken));
                keep(p);
            }
        }
        if (!more) {
            replay.reset();
            break;
        }
    }
}

Document::Document() : store(std::make_unique<PageStore>()) {}
Document::~Document() = default;

int Document::pageCount() const {
    return store->count;
}
int Document::pagesKept() const {
    return int(store->kept.size());
}
qint64 Document::pagesLaidOutAgain() const {
    return store->laidOutAgain;
}

const Page& Document::page(int page) const {
    const bool back = !store->isKept(page);
    if (back)
        store->bringBack(const_cast<Document&>(*this), page);
    // The page asked for is the last to go.
    if (back || store->recent.back() != page) {
        store->keep(page);
        store->trim(const_cast<Document&>(*this));
    }
    return store->kept[page];
}

std::unique_ptr<Document> startLayout(const Report& report) {
    auto doc = std::make_unique<Document>();
    doc->pageSize = report.pageSizeMm();
    doc->store->report = &report;
    doc->store->printDate = db::clock::today();
    doc->pending = std::make_unique<layout::PendingMain>(report, *doc, doc->store->printDate);
    return doc;
}

std::unique_ptr<Document> layoutReport(const Report& report) {
    auto doc = startLayout(report);
    doc->layoutAll();
    return doc;
}

bool Document::layOutRow() {
    if (!pending)
        return false;
    if (!pending->step()) {
        pending.reset();
        return false;
    }
    return true;
}

bool Document::layoutUntil(int page) {
    // A page is done once the layout has left it: nothing goes back to it but its page count.
    while (pending && page >= store->undone)
        if (!layOutRow())
            break;
    return page >= 0 && page < pageCount();
}

void Document::layoutAll() {
    while (layOutRow()) {
    }
}

bool Document::layoutFor(qint64 nanoseconds) {
    QElapsedTimer timer;
    timer.start();
    // Some rows at least, however short the time.
    do {
        for (int i = 0; i < 16 && layOutRow(); ++i) {
        }
    } while (pending && timer.nsecsElapsed() < nanoseconds);
    return complete();
}

} // namespace report
