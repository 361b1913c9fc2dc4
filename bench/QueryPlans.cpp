/*
 * Records the statements run on the shared connection while a PlanCapture is active and reports
 * each one's plan, with the large tables and master lists it reads whole. On SQLite a trace
 * callback collects the statement texts, and finish() explains them afterwards. On PostgreSQL
 * auto_explain sends each plan as a notice while the statement runs, and finish() only parses what
 * was gathered. The order is to construct the capture, check that it is available, run the work,
 * then call finish(), which stops the recording before it reads anything.
 */
#include "bench/QueryPlans.h"

#include "platform/db/Db.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

// The two client libraries are already in the process (Qt's drivers loaded them); their few entry
// points used here are looked up there, so the benchmark needs neither's headers.
namespace bench {

namespace {

using TraceCallback = int (*)(unsigned, void*, void*, void*);
using TraceV2 = int (*)(void*, unsigned, TraceCallback, void*);
using ExpandedSql = char* (*)(void*);
using SqliteFree = void (*)(void*);
using NoticeProcessor = void (*)(void*, const char*);
using SetNoticeProcessor = NoticeProcessor (*)(void*, NoticeProcessor, void*);

// SQLite's SQLITE_TRACE_STMT event, raised when a statement starts to run; defined here because
// the header is not included.
constexpr unsigned kTraceStmt = 0x01;

// RTLD_NOLOAD finds the library only if the process already holds it, so no second copy with its
// own state is brought in. Answers null when the library or the function is missing, which callers
// must check.
void* symbol(const char* library, const char* name) {
    void* lib = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return lib ? dlsym(lib, name) : nullptr;
}

// Qt names the handle's type as the client library's header spells it.
void* connectionHandle(std::initializer_list<const char*> typeNames) {
    // The type name is checked before the untyped pointer is used, since a handle of another
    // driver would be cast to the wrong thing. Null means no match.
    const QVariant h = db::shared().driver()->handle();
    if (!h.isValid() || std::none_of(typeNames.begin(), typeNames.end(),
                                     [&h](const char* name) { return qstrcmp(h.typeName(), name) == 0; }))
        return nullptr;
    // The variant stores the connection pointer itself, so constData() points to that pointer and
    // one dereference gives the connection.
    return *static_cast<void* const*>(h.constData());
}

bool isQuery(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Alias (or name) -> the tables it may stand for, read from the statement and from the views it
// may go through: SQLite's plans name a table by its alias.
QHash<QString, QSet<QString>> aliases(const QStringList& texts) {
    // In "FROM Voucher v" the first group takes Voucher and the second v; "AS" between them is
    // optional.
    static const QRegularExpression re(
        QStringLiteral("\\b(?:FROM|JOIN|UPDATE|INTO)\\s+(\\w+)(?:\\s+(?:AS\\s+)?(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    // Without this list "FROM Voucher WHERE" would record WHERE as an alias of Voucher.
    static const QSet<QString> keywords{
        QStringLiteral("WHERE"), QStringLiteral("JOIN"),  QStringLiteral("INNER"),  QStringLiteral("LEFT"),
        QStringLiteral("ON"),    QStringLiteral("SET"),   QStringLiteral("GROUP"),  QStringLiteral("ORDER"),
        QStringLiteral("UNION"), QStringLiteral("LIMIT"), QStringLiteral("VALUES"), QStringLiteral("SELECT")};
    QHash<QString, QSet<QString>> out;
    for (const QString& text : texts) {
        auto it = re.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString table = m.captured(1).toUpper();
            // A table also stands for itself, so that a scan naming it without an alias is
            // resolved. Keys and values are upper case, and lookups must be too.
            out[table].insert(table);
            const QString alias = m.captured(2).toUpper();
            if (!alias.isEmpty() && !keywords.contains(alias))
                out[alias].insert(table);
        }
    }
    return out;
}

// Answers the names in the order and spelling of the list. The set must hold upper-case names, or
// nothing matches.
QStringList listed(const QStringList& list, const QSet<QString>& tables) {
    QStringList out;
    for (const QString& name : list)
        if (tables.contains(name.toUpper()))
            out << name;
    return out;
}

QStringList largeOnes(const QSet<QString>& tables) {
    return listed(largeTables(), tables);
}

// Keeps the order of first appearance, so a table scanned twice in one plan is reported once.
void addOnce(QStringList& to, const QStringList& names) {
    for (const QString& name : names)
        if (!to.contains(name))
            to << name;
}

} // namespace

// The tables reported in wholeMasters, kept apart from the large ones because callers judge the
// two differently.
const QStringList& masterTables() {
    static const QStringList list{QStringLiteral("gen_PartiesInfo"), QStringLiteral("gen_ProductsInfo"),
                                  QStringLiteral("Accounts")};
    return list;
}

// The tables whose whole read counts as a full scan. A table missing from both lists is still
// shown in the plan's lines but is not flagged.
const QStringList& largeTables() {
    static const QStringList list{QStringLiteral("VoucherDetails"), QStringLiteral("Voucher"),
                                  QStringLiteral("data_SalesInfo"), QStringLiteral("data_SalesDetailInfo")};
    return list;
}

// The C libraries take plain function pointers, so these are static functions that get their
// PlanCapture back through the context pointer. The capture must therefore stay at its address
// while it is registered.
struct PlanCaptureAccess {
    static int trace(unsigned type, void* ctx, void* stmt, void* x) {
        if (type != kTraceStmt)
            return 0;
        auto* self = static_cast<PlanCapture*>(ctx);
        const QString text = QString::fromUtf8(static_cast<const char*>(x));
        // SQLite passes the statements inside triggers as comments beginning with "--", which
        // cannot be explained. A repeated text is kept once, with the values of its first run: a
        // query run for 50 parties gives one plan.
        if (text.startsWith(QLatin1String("--")) || self->m_texts.contains(text))
            return 0;
        static const auto expandedSql =
            reinterpret_cast<ExpandedSql>(symbol("libsqlite3.so.0", "sqlite3_expanded_sql"));
        static const auto sqliteFree =
            reinterpret_cast<SqliteFree>(symbol("libsqlite3.so.0", "sqlite3_free"));
        // The expanded text has the bound values written in, so it can be explained later without
        // binding. When SQLite gives none, the plain text is used instead.
        char* expanded = expandedSql ? expandedSql(stmt) : nullptr;
        // The two lists grow together: finish() pairs the text and its expansion by index.
        self->m_texts << text;
        self->m_expanded << (expanded ? QString::fromUtf8(expanded) : text);
        if (expanded && sqliteFree)
            sqliteFree(expanded);
        return 0;
    }
    static void toStderr(void*, const char* message) { fputs(message, stderr); }
    static void notice(void* ctx, const char* message) {
        static_cast<PlanCapture*>(ctx)->m_notices << QString::fromUtf8(message);
    }
};

// Each early return leaves the reason in m_why and skips the two flags at the end, so a failed
// start is neither available nor running and stop() has nothing to undo.
PlanCapture::PlanCapture() {
    if (db::driver() == db::Driver::SQLite) {
        const auto trace = reinterpret_cast<TraceV2>(symbol("libsqlite3.so.0", "sqlite3_trace_v2"));
        m_handle = connectionHandle({"sqlite3*"});
        if (!trace || !m_handle) {
            m_why = QStringLiteral("the SQLite library or connection handle was not found");
            return;
        }
        trace(m_handle, kTraceStmt, &PlanCaptureAccess::trace, this);
    } else {
        const auto set = reinterpret_cast<SetNoticeProcessor>(symbol("libpq.so.5", "PQsetNoticeProcessor"));
        // The handle's type may be spelled either way, so both names are accepted.
        m_handle = connectionHandle({"PGconn*", "pg_conn*"});
        if (!set || !m_handle) {
            m_why = QStringLiteral("libpq (%1) or the connection handle (%2) was not found")
                        .arg(set ? QStringLiteral("found") : QStringLiteral("missing"),
                             QString::fromLatin1(db::shared().driver()->handle().typeName()));
            return;
        }
        // A server may refuse to load the module, for instance for lack of rights; that becomes
        // the reason for having no plans and does not end the benchmark.
        try {
            db::exec(QStringLiteral("LOAD 'auto_explain'"));
            db::exec(QStringLiteral("SET auto_explain.log_level = 'notice'"));
            // A threshold of 0 logs every statement however short; stop() sets -1, which turns the
            // logging off.
            db::exec(QStringLiteral("SET auto_explain.log_min_duration = 0"));
        } catch (const db::DbError& e) {
            m_why = QStringLiteral("auto_explain could not be loaded: ") + e.message();
            return;
        }
        set(m_handle, &PlanCaptureAccess::notice, this);
    }
    m_available = true;
    m_running = true;
}

PlanCapture::~PlanCapture() {
    stop();
}

void PlanCapture::stop() {
    if (!m_running)
        return;
    // Cleared first, so that the destructor's call after finish() does nothing.
    m_running = false;
    if (db::driver() == db::Driver::SQLite) {
        const auto trace = reinterpret_cast<TraceV2>(symbol("libsqlite3.so.0", "sqlite3_trace_v2"));
        trace(m_handle, 0, nullptr, nullptr);
    } else {
        db::exec(QStringLiteral("SET auto_explain.log_min_duration = -1"));
        // Later notices go to the standard error, as libpq's own processor writes them (the
        // driver's processor is not restored: the argument it was installed with is not known).
        const auto set = reinterpret_cast<SetNoticeProcessor>(symbol("libpq.so.5", "PQsetNoticeProcessor"));
        set(m_handle, &PlanCaptureAccess::toStderr, nullptr);
    }
}

QList<QueryPlan> PlanCapture::finish() {
    // Must come before the reading below: the queries finish() runs use the same connection, and a
    // live trace would add them to the lists being walked.
    stop();
    QList<QueryPlan> out;
    if (!m_available)
        return out;
    static const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)"));
    static const QRegularExpression throughIndex(QStringLiteral("USING (?:COVERING )?INDEX (\\w+)"));
    // A view SQLite cannot merge into the statement is made whole before the statement reads it.
    static const QRegularExpression built(QStringLiteral("^(?:MATERIALIZE|CO-ROUTINE) (\\w+)"));
    // Not anchored, so it also finds "Parallel Seq Scan on" and indented lines.
    static const QRegularExpression seqScan(QStringLiteral("Seq Scan on (\\w+)"));
    if (db::driver() == db::Driver::SQLite) {
        for (qsizetype i = 0; i < m_texts.size(); ++i) {
            if (!isQuery(m_texts[i]))
                continue;
            QueryPlan plan;
            plan.sql = m_texts[i];
            // The numbering lock's statement reads no row, whatever its plan says.
            const bool readsNothing = m_texts[i].contains(QLatin1String("WHERE 1 = 0"));
            QStringList texts{m_texts[i]};
            QSqlQuery views(db::shared());
            views.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view'"));
            QStringList viewTexts;
            while (views.next())
                viewTexts << views.value(0).toString();
            QSqlQuery viewNames(db::shared());
            viewNames.exec(QStringLiteral("SELECT UPPER(name) FROM sqlite_master WHERE type = 'view'"));
            QSet<QString> viewSet;
            while (viewNames.next())
                viewSet.insert(viewNames.value(0).toString());
            // The statement's own aliases are kept apart from those of the views and looked up
            // first, as a short alias may mean another table inside a view.
            const auto own = aliases(texts);
            const auto viewAliases = aliases(viewTexts);
            QSqlQuery q(db::shared());
            if (!q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + m_expanded[i])) {
                plan.lines << QStringLiteral("(could not be explained)");
                out << plan;
                continue;
            }
            QHash<int, int> depth;
            while (q.next()) {
                const int id = q.value(0).toInt();
                const int parent = q.value(1).toInt();
                // Rows name their parent's id, and a top row's parent, 0, has no entry: -1 + 1
                // gives depth 0. A child of that row gets 1 and is indented by two spaces.
                depth[id] = depth.value(parent, -1) + 1;
                const QString detail = q.value(3).toString();
                plan.lines << QString(depth[id] * 2, QLatin1Char(' ')) + detail;
                if (const auto b = built.match(detail);
                    b.hasMatch() && viewSet.contains(b.captured(1).toUpper()))
                    addOnce(plan.wholeMasters, {QStringLiteral("view ") + b.captured(1)});
                const auto m = scan.match(detail);
                if (!m.hasMatch() || readsNothing)
                    continue;
                const QString name = m.captured(1).toUpper();
                // A scanned name is looked up in the statement, then in the views, and is last
                // taken as a table name itself.
                QSet<QString> tables = own.value(name);
                if (tables.isEmpty())
                    tables = viewAliases.value(name);
                if (tables.isEmpty())
                    tables.insert(name);
                // An alias two views give to two tables is told apart by the index the scan goes
                // through, which is of one table.
                if (const auto ix = throughIndex.match(detail); ix.hasMatch() && tables.size() > 1) {
                    // If the index has no entry, all candidate tables stay, and each listed one is
                    // flagged.
                    QSqlQuery owner(db::shared());
                    owner.prepare(QStringLiteral(
                        "SELECT UPPER(tbl_name) FROM sqlite_master WHERE type = 'index' AND name = ?"));
                    owner.addBindValue(ix.captured(1));
                    if (owner.exec() && owner.next())
                        tables = {owner.value(0).toString()};
                }
                addOnce(plan.fullScans, largeOnes(tables));
                // A covering index of a master read through is a scan of the whole list too, but
                // not a search of it.
                addOnce(plan.wholeMasters, listed(masterTables(), tables));
            }
            out << plan;
        }
    } else {
        QSet<QString> seen;
        for (const QString& notice : m_notices) {
            const qsizetype at = notice.indexOf(QLatin1String("Query Text: "));
            if (at < 0)
                continue;
            // Skips the 12 characters of "Query Text: "; the first line is then the statement and
            // the rest its plan.
            QStringList lines = notice.mid(at + 12).split(QLatin1Char('\n'));
            QueryPlan plan;
            // Statements with bound values run as prepared statements: the text is the PREPARE's.
            static const QRegularExpression prepare(
                QStringLiteral("^PREPARE\\s+\\w+(\\s*\\([^)]*\\))?\\s+AS\\s+"),
                QRegularExpression::CaseInsensitiveOption);
            // For example "PREPARE p1 (integer) AS SELECT 1" becomes "SELECT 1", so the same
            // statement under two prepared names is seen as one.
            plan.sql = lines.takeFirst().trimmed().remove(prepare);
            if (seen.contains(plan.sql))
                continue;
            seen.insert(plan.sql);
            for (const QString& line : lines) {
                if (line.trimmed().isEmpty())
                    continue;
                plan.lines << line;
                const auto m = seqScan.match(line);
                if (!m.hasMatch())
                    continue;
                // PostgreSQL prints the table's real name before any alias, so no alias lookup is
                // needed; only the letter case has to be levelled.
                addOnce(plan.fullScans, largeOnes({m.captured(1).toUpper()}));
                addOnce(plan.wholeMasters, listed(masterTables(), {m.captured(1).toUpper()}));
            }
            out << plan;
        }
    }
    return out;
}

} // namespace bench
