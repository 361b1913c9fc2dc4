#include "platform/db/Db.h"

#include "platform/db/Keys.h"
#include "platform/db/ReadWatch.h"
#include "platform/db/SqliteFiles.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <mutex>
#include <vector>

namespace db {

DbError::DbError(const QString& message, const QString& statement, const QString& code)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement), m_code(code) {}

bool DbError::isConflict() const {
    // deadlock_detected, serialization_failure. A lock wait that ran out is not run again: the
    // wait the settings give is the whole wait.
    return m_code == QLatin1String("40P01") || m_code == QLatin1String("40001") || isBusyAtOnce();
}

bool DbError::isBusy() const {
    return m_code == QLatin1String(kBusyCode);
}

bool DbError::isBusyAtOnce() const {
    return m_code == QLatin1String(kBusyAtOnceCode);
}

bool DbError::isConnectionLost() const {
    return m_code == QLatin1String(kConnectionLostCode);
}

bool DbError::isForeignKeyViolation() const {
    // SQLite's code is its plain constraint code; its text tells the kinds apart.
    return m_code == QLatin1String("23503") ||
           m_message.contains(QLatin1String("FOREIGN KEY constraint failed"));
}

bool DbError::isUniqueViolation() const {
    return m_code == QLatin1String("23505") || m_message.contains(QLatin1String("UNIQUE constraint failed"));
}

namespace {

void pragma(QSqlDatabase& database, const QString& statement) {
    QSqlQuery q(database);
    if (!q.exec(statement))
        throw DbError(q.lastError().text(), statement);
}

QString describe(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.contains(QLatin1String("database is locked")))
        return busyMessage();
    return text.isEmpty() ? error.text() : text;
}

// In WAL mode a statement copies each page it changes into its statement journal first, and past
// SQLite's default of 64 KiB that journal is a temporary file: a 20-line save wrote about 950
// blocks to it, only to throw them away. Held in memory up to 16 MiB instead. Set once, before
// SQLite starts; if something started it first, its default stays. A journal that outgrows it is
// written out in one 16 MiB piece, which the file layer below takes only in smaller ones.
// Nothing here reads SQLite's memory counters: kept, they cost a global lock and four counts on
// every allocation, and a text read as UTF-16 is one.
void configureSqlite() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, 16 * 1024 * 1024);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        installSqliteWriteSplitting();
    });
}

// Failed statements waiting to be freed, by connection. A connection belongs to one thread.
std::map<QString, std::vector<QSqlQuery>>& failedStatements() {
    thread_local std::map<QString, std::vector<QSqlQuery>> held;
    return held;
}

// The statement failed: on PostgreSQL inside a transaction it is kept until the rollback, as
// freeing it now would fail and leave it on the server.
[[noreturn]] void fail(QSqlQuery& q, const QString& sql, const QSqlDatabase& database) {
    DbError error = errorOf(q.lastError(), sql, database);
    if (driver(database) == Driver::PostgreSQL && Transaction::isOpen(database) && !error.isConnectionLost())
        failedStatements()[database.connectionName()].push_back(std::move(q));
    throw error;
}

// The shared connection's settings, to open it again with after the server dropped it.
struct SharedState {
    ConnectionSettings settings;
    bool lost = false;
};

std::atomic<int> g_losses{0};

DbError lostError(const QString& message, const QString& statement) {
    return DbError(message, statement, QString::fromLatin1(kConnectionLostCode));
}

SharedState& sharedState() {
    static SharedState state;
    return state;
}

bool isSharedConnection(const QSqlDatabase& database) {
    return database.connectionName() == QLatin1String(kSharedConnectionName);
}

// connection_exception (class 08); admin_shutdown, crash_shutdown, cannot_connect_now: the server
// ended or refused the session.
bool lostCode(const QString& code) {
    return code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") ||
           code == QLatin1String("57P02") || code == QLatin1String("57P03");
}

bool connectionGone(const QSqlError& error, const QSqlDatabase& database) {
    if (driver(database) != Driver::PostgreSQL)
        return false;
    const QString code = error.nativeErrorCode();
    // The driver closes a connection it found broken.
    if (lostCode(code) || !database.isOpen())
        return true;
    if (!code.isEmpty())
        return false;
    // The client library's own failures carry no code; a connection that still answers refused
    // the statement for another reason.
    QSqlQuery probe(database);
    if (probe.exec(QStringLiteral("SELECT 1")))
        return false;
    const QString probeCode = probe.lastError().nativeErrorCode();
    return probeCode.isEmpty() || lostCode(probeCode);
}

// What may run again on the connection opened again: nothing was done by it.
bool changesNothing(const QString& sql) {
    const QString head = sql.trimmed().left(6).toUpper();
    return head == QLatin1String("SELECT") || head == QLatin1String("BEGIN");
}

QString lostMessage(bool writing) {
    return writing ? QStringLiteral("The connection to the database server was lost, so nothing was saved. "
                                    "Please try again.")
                   : QStringLiteral("The connection to the database server was lost. Please try again.");
}

QString unreachableMessage() {
    return QStringLiteral("The database server cannot be reached. Please try again when it is running "
                          "again, or ask your administrator.");
}

} // namespace

DbError errorOf(const QSqlError& error, const QString& statement, const QSqlDatabase& database) {
    const QString code = error.nativeErrorCode();
    // lock_not_available (lock_timeout ran out); SQLite's SQLITE_BUSY
    if ((driver(database) == Driver::PostgreSQL && code == QLatin1String("55P03")) ||
        (driver(database) == Driver::SQLite &&
         (code == QLatin1String("5") || error.text().contains(QLatin1String("database is locked")))))
        return DbError(busyMessage(), statement, QString::fromLatin1(kBusyCode));
    if (connectionGone(error, database)) {
        if (isSharedConnection(database))
            sharedState().lost = true;
        return lostError(lostMessage(Transaction::isOpen(database) || !changesNothing(statement)), statement);
    }
    return DbError(describe(error), statement, code);
}

namespace {

// SQLite's own busy wait sleeps ever longer between its looks at the writer lock, up to 100 ms, so a
// writer looks about 60 times in a 5 s wait; with eight writers saving back to back the lock was
// taken at each of its looks, and it ran out its whole wait while writers that came later won at
// their first. Looking every few milliseconds keeps the wait as long and finds the lock free
// between two other writers' saves.
int busyWait(void* waitMs, int looks) {
    thread_local QElapsedTimer waited;
    if (looks == 0)
        waited.start();
    const qint64 left = static_cast<qint64>(reinterpret_cast<intptr_t>(waitMs)) - waited.elapsed();
    if (left <= 0)
        return 0;
    QThread::usleep(static_cast<unsigned long>(std::min<qint64>(std::min(1 + looks, 4), left) * 1000));
    return 1;
}

// What each session of the shared connection is set up with, at its first opening and again after
// a loss.
void configure(QSqlDatabase& database, const ConnectionSettings& settings) {
    if (settings.driver == Driver::PostgreSQL) {
        // A report's sums run a few hundred milliseconds at most; starting parallel workers for
        // them cost more than they saved (twice the time of a trial balance on a busy server)
        // and takes workers from the other workstations.
        pragma(database, QStringLiteral("SET max_parallel_workers_per_gather = 0"));
        // Statements stay prepared (see ReadNow), but each run is planned for its own values: a
        // plan made once for any value read a product's whole history where its values needed
        // a few of its lines.
        pragma(database, QStringLiteral("SET plan_cache_mode = force_custom_plan"));
        // The trial balance's few hundred sums look costly to the planner, which then compiled the
        // statement on every Show: half its time, for a statement that runs once. No statement of
        // the program runs long enough to win it back. Servers before JIT have no such setting.
        pragma(database, QStringLiteral("SELECT set_config('jit', 'off', false) "
                                        "WHERE current_setting('jit', true) IS NOT NULL"));
        QSqlQuery wait(database);
        wait.prepare(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"));
        wait.addBindValue(QStringLiteral("%1ms").arg(settings.lockWaitMs));
        if (!wait.exec())
            throw DbError(wait.lastError().text(), QStringLiteral("lock_timeout"));
    } else {
        if (const QVariant handle = database.driver()->handle(); qstrcmp(handle.typeName(), "sqlite3*") == 0)
            sqlite3_busy_handler(*static_cast<sqlite3* const*>(handle.data()), &busyWait,
                                 reinterpret_cast<void*>(static_cast<intptr_t>(settings.lockWaitMs)));
        pragma(database, QStringLiteral("PRAGMA foreign_keys = ON"));
        pragma(database, QStringLiteral("PRAGMA journal_mode = WAL"));
        pragma(database, QStringLiteral("PRAGMA synchronous = FULL"));
        // Sized for a book of a few hundred megabytes; both are taken only as the file needs them.
        pragma(database, QStringLiteral("PRAGMA cache_size = -262144"));  // 256 MiB of pages
        pragma(database, QStringLiteral("PRAGMA mmap_size = 268435456")); // 256 MiB mapped
        // A file that is not a database opens fine and fails only here.
        pragma(database, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    }
}

} // namespace

void openShared(const ConnectionSettings& settings) {
    closeShared();
    const QString type =
        settings.driver == Driver::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    QSqlDatabase database = QSqlDatabase::addDatabase(type, QString::fromLatin1(kSharedConnectionName));
    if (settings.driver == Driver::SQLite) {
        configureSqlite();
        database.setDatabaseName(settings.sqliteFile);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(settings.lockWaitMs));
    } else {
        database.setHostName(settings.host);
        database.setPort(settings.port);
        database.setDatabaseName(settings.database);
        database.setUserName(settings.user);
        QString options = settings.options;
        if (!options.contains(QStringLiteral("connect_timeout")))
            options +=
                (options.isEmpty() ? QString() : QStringLiteral(";")) + QStringLiteral("connect_timeout=5");
        database.setConnectOptions(options);
    }
    if (!database.open()) {
        const QString text = describe(database.lastError());
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QString::fromLatin1(kSharedConnectionName));
        throw DbError(text);
    }
    try {
        configure(database, settings);
    } catch (const DbError&) {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QString::fromLatin1(kSharedConnectionName));
        throw;
    }
    sharedState() = {settings, false};
}

void closeShared() {
    forgetKeptStatements();
    sharedState().lost = false;
    const QString name = QString::fromLatin1(kSharedConnectionName);
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(name, false);
        // Keeps the planner's statistics current for the tables this connection used.
        if (database.isOpen() && driver(database) == Driver::SQLite)
            QSqlQuery(database).exec(QStringLiteral("PRAGMA optimize"));
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool isSharedOpen() {
    const QString name = QString::fromLatin1(kSharedConnectionName);
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

namespace {

QString& threadConnection() {
    thread_local QString name;
    return name;
}

} // namespace

SharedOnThisThread::SharedOnThisThread(const QString& connectionName) : m_previous(threadConnection()) {
    threadConnection() = connectionName;
}

SharedOnThisThread::~SharedOnThisThread() {
    threadConnection() = m_previous;
}

QSqlDatabase shared() {
    const QString& name = threadConnection();
    return QSqlDatabase::database(name.isEmpty() ? QString::fromLatin1(kSharedConnectionName) : name, false);
}

Driver driver(const QSqlDatabase& database) {
    return database.driverName() == QLatin1String("QPSQL") ? Driver::PostgreSQL : Driver::SQLite;
}

QString comparedDate(const QString& column, const QSqlDatabase& database) {
    return driver(database) == Driver::SQLite ? QStringLiteral("COALESCE(%1, NULL)").arg(column) : column;
}

QString busyMessage() {
    return QStringLiteral("Another workstation is saving, so nothing was saved. Please try again.");
}

void releaseFailedStatements(const QSqlDatabase& database) {
    auto& held = failedStatements();
    if (const auto it = held.find(database.connectionName()); it != held.end())
        held.erase(it);
}

namespace {

void prepareQuery(QSqlQuery& q) {
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

// A statement ran, so the transaction is not aborted (any more): what failed before can go.
void ran(const QSqlDatabase& database) {
    if (!failedStatements().empty())
        releaseFailedStatements(database);
}

bool changesSchema(const QString& sql) {
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER")) ||
           head.startsWith(QLatin1String("DROP"));
}

// Statements with values kept prepared on the shared connection, the most recently run first, so
// that SQLite parses and PostgreSQL plans a report's statements once rather than on every run. Only
// the main thread's shared connection keeps them: closeShared forgets them, and a schema change does.
struct KeptStatement {
    QString sql;
    QSqlQuery query;
};
struct Kept {
    QPointer<QSqlDriver> driver;
    std::list<KeptStatement> statements;
    QHash<QString, std::list<KeptStatement>::iterator> bySql;
    int inUse = 0; // ReadNow objects reading a kept statement now
};
constexpr int kKeptStatements = 256;

// Never destroyed: the statements must not outlive their driver at the program's exit.
Kept& kept() {
    static Kept* const statements = new Kept;
    return *statements;
}

bool keeps(const QSqlDatabase& database) {
    return threadConnection().isEmpty() &&
           database.connectionName() == QLatin1String(kSharedConnectionName) && database.driver() &&
           QThread::currentThread() == database.driver()->thread();
}

// Qt's PostgreSQL driver writes each bound value into the text of the statement it sends, and the
// client library reads that text only up to its first NUL: a text holding one would end the
// statement inside its quotes. PostgreSQL keeps no NUL in a text in any case, so such a value is
// refused before anything is sent, for every statement alike; SQLite binds it whole.
void checkSendable(const QVariantList& params, const QString& sql, const QSqlDatabase& database) {
    if (driver(database) != Driver::PostgreSQL)
        return;
    for (const QVariant& p : params)
        if (p.typeId() == QMetaType::QString &&
            static_cast<const QString*>(p.constData())->contains(QChar(u'\0')))
            throw DbError(
                QStringLiteral("A text holds a character that can't be sent to the book; please type it "
                               "again without it."),
                sql);
}

} // namespace

void forgetKeptStatements() {
    Kept& k = kept();
    k.bySql.clear();
    k.statements.clear();
    k.driver = nullptr;
}

namespace {

// While it lives, the driver's warnings that a statement could not be freed are dropped.
class QuietFreeing {
public:
    QuietFreeing() { forwarded() = qInstallMessageHandler(&filter); }
    ~QuietFreeing() { qInstallMessageHandler(forwarded()); }
    QuietFreeing(const QuietFreeing&) = delete;
    QuietFreeing& operator=(const QuietFreeing&) = delete;

private:
    static QtMessageHandler& forwarded() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.startsWith(QLatin1String("Unable to free statement")))
            return;
        if (forwarded())
            forwarded()(type, context, text);
        else
            fprintf(stderr, "%s\n", qPrintable(text));
    }
};

// When the shared connection was found gone, opens it again with the settings it was opened with,
// unless a transaction is open on it (that one's work is lost and fails whole first). Throws DbError
// (isConnectionLost) when the server cannot be reached.
void reconnectIfLost(const QSqlDatabase& database) {
    SharedState& state = sharedState();
    if (!state.lost || !isSharedConnection(database))
        return;
    // The transaction's work went with the old session; it fails whole, and a statement still being
    // read would lose its result: the next action opens the connection again.
    if (Transaction::isOpen(database) || kept().inUse > 0)
        throw lostError(lostMessage(Transaction::isOpen(database)), QString());
    QSqlDatabase same = database;
    same.close();
    // Their prepared statements went with the old session; the driver's complaint for each, that
    // it could not free it, says nothing.
    {
        const QuietFreeing quiet;
        forgetKeptStatements();
        releaseFailedStatements(same);
    }
    try {
        if (!same.open())
            throw DbError(describe(same.lastError()));
        configure(same, state.settings);
    } catch (const DbError&) {
        same.close();
        throw lostError(unreachableMessage(), QString());
    }
    state.lost = false;
}

} // namespace

int connectionLosses() {
    return g_losses.load();
}

namespace {

// The connection's lock wait: the shared connection's settings, or SQLite's busy timeout as the
// connection was opened with (Qt's default when none).
qint64 lockWaitOf(const QSqlDatabase& database) {
    if (isSharedConnection(database))
        return sharedState().settings.lockWaitMs;
    const QString option = QStringLiteral("QSQLITE_BUSY_TIMEOUT=");
    for (const QString& part : database.connectOptions().split(QLatin1Char(';')))
        if (part.trimmed().startsWith(option))
            return part.trimmed().mid(option.size()).toLongLong();
    return kDefaultLockWaitMs;
}

// A short, random moment between two tries of a lock that was found taken.
void pauseBeforeTryingAgain() {
    QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(5, 20)));
}

// Runs `once`. SQLite answers busy at once, without its lock wait, where waiting could not help at
// that moment (a transaction's lock taken or let go while it looked); only a busy answer after the
// whole wait means another workstation held the lock that long. Outside a transaction the statement
// did nothing and is run again until the wait is spent; inside one it goes up as a conflict, for the
// write to run again from its start.
template <typename Once> auto waitingOutBusy(const QSqlDatabase& database, Once once) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            return once();
        } catch (const DbError& e) {
            const bool atOnce =
                e.isBusy() && driver(database) == Driver::SQLite && waited.elapsed() < lockWaitOf(database);
            if (!atOnce)
                throw;
            if (Transaction::isOpen(database))
                throw DbError(e.message(), e.statement(), QString::fromLatin1(kBusyAtOnceCode));
        }
        pauseBeforeTryingAgain();
    }
}

// Runs `once`; when the shared connection turns out gone and the statement changes nothing and
// no transaction is open, runs it once more on the connection opened again.
template <typename Once> auto againAfterLoss(const QString& sql, const QSqlDatabase& database, Once once) {
    try {
        reconnectIfLost(database);
        try {
            return waitingOutBusy(database, once);
        } catch (const DbError& e) {
            if (!e.isConnectionLost() || !isSharedConnection(database) || Transaction::isOpen(database) ||
                !changesNothing(sql))
                throw;
        }
        reconnectIfLost(database);
        return once();
    } catch (const DbError& e) {
        // Counted only when the caller meets it: a read run again on the new connection lost nothing.
        if (e.isConnectionLost())
            ++g_losses;
        throw;
    }
}

QSqlQuery runOnce(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    QSqlQuery q(database);
    prepareQuery(q);
    // PostgreSQL prepares no DDL, so a statement without values runs as it stands.
    if (params.isEmpty()) {
        if (changesSchema(sql) && keeps(database))
            forgetKeptStatements();
        if (!q.exec(sql))
            fail(q, sql, database);
    } else {
        checkSendable(params, sql, database);
        if (!q.prepare(sql))
            fail(q, sql, database);
        for (const QVariant& p : params)
            q.addBindValue(p);
        if (!q.exec())
            fail(q, sql, database);
    }
    ran(database);
    return q;
}

} // namespace

namespace {

// A statement run while a watched read tells its window how far it has got would take the read's
// connection from under it.
void refuseDuringWatchedRead(const QString& sql) {
    if (ReadWatch::tellingWatcher())
        throw DbError(QStringLiteral("A report is still being read. Please try again when it is shown."),
                      sql);
}

} // namespace

QSqlQuery run(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    refuseDuringWatchedRead(sql);
    return againAfterLoss(sql, database, [&] { return runOnce(sql, params, database); });
}

ReadNow::ReadNow(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    if (params.isEmpty() || !keeps(database)) {
        m_own = run(sql, params, database);
        m_query = &m_own;
        return;
    }
    refuseDuringWatchedRead(sql);
    checkSendable(params, sql, database);
    againAfterLoss(sql, database, [&] { start(sql, params, database); });
    ++kept().inUse;
}

void ReadNow::start(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    Kept& k = kept();
    if (k.driver != database.driver()) {
        forgetKeptStatements();
        k.driver = database.driver();
    }
    auto found = k.bySql.find(sql);
    if (found != k.bySql.end()) {
        k.statements.splice(k.statements.begin(), k.statements, found.value());
    } else {
        QSqlQuery q(database);
        prepareQuery(q);
        if (!q.prepare(sql))
            fail(q, sql, database);
        k.statements.push_front({sql, std::move(q)});
        k.bySql.insert(sql, k.statements.begin());
        if (k.statements.size() > kKeptStatements) {
            k.bySql.remove(k.statements.back().sql);
            k.statements.pop_back();
        }
    }
    QSqlQuery& q = k.statements.front().query;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec()) {
        // A statement that failed is let go, as one not kept would be.
        QSqlQuery failed = std::move(q);
        k.bySql.remove(sql);
        k.statements.pop_front();
        fail(failed, sql, database);
    }
    ran(database);
    m_query = &q;
}

void letReadGo(const QSqlDriver* driver) {
    // SQLite's statement simply stops where it is when it is let go.
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL)
        return;
    // The driver's handle carries the client library's connection (named by its struct's name).
    const QVariant handle = driver->handle();
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return;
    PGconn* connection = *static_cast<PGconn* const*>(handle.constData());
    if (!connection || PQstatus(connection) != CONNECTION_OK)
        return;
    // A statement still at work on the server stops there.
    if (PGcancel* cancel = PQgetCancel(connection)) {
        char error[256];
        PQcancel(cancel, error, int(sizeof error));
        PQfreeCancel(cancel);
    }
    const QSqlDatabase database = QSqlDatabase::database(QString::fromLatin1(kSharedConnectionName), false);
    if (database.driver() == driver && !Transaction::isOpen(database)) {
        // A prepared statement (every one with values) is sent from a store the server filled first,
        // which no cancel stops: the rows left would all come before the next statement. The session
        // is ended instead, and opened again before the next statement as after a loss.
        QuietFreeing quiet;
        const_cast<QSqlDriver*>(driver)->close();
        sharedState().lost = true;
        return;
    }
    while (PGresult* result = PQgetResult(connection))
        PQclear(result);
}

bool ReadNow::next() {
    if (!m_query->next())
        return false;
    ReadWatch::rowRead(m_query->driver());
    return true;
}

ReadNow::~ReadNow() {
    // SQLite holds its read snapshot while a statement stands unfinished.
    if (m_query != &m_own) {
        m_query->finish();
        --kept().inUse;
    }
}

int exec(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    ReadNow read(sql, params, database);
    return read.query().numRowsAffected();
}

QVariant scalar(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    ReadNow read(sql, params, database);
    QSqlQuery& q = read.query();
    if (!q.next())
        return {};
    return q.value(0);
}

qint64 insertReturningId(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    ReadNow read(sql, params, database);
    QSqlQuery& q = read.query();
    if (!q.next())
        throw DbError(QStringLiteral("The new row's key was not returned."), sql);
    return q.value(0).toLongLong();
}

bool retryAfter(const DbError& error, int attempt, qint64 elapsedMs, const QSqlDatabase& database) {
    if (Transaction::isOpen(database))
        return false;
    if (error.isBusyAtOnce()) {
        if (elapsedMs >= lockWaitOf(database))
            return false;
        pauseBeforeTryingAgain();
        return true;
    }
    if (!error.isConflict() || attempt >= kWriteAttempts)
        return false;
    const int ceiling = 20 << attempt; // milliseconds: 40, 80, 160, 320
    QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(ceiling / 4, ceiling)));
    return true;
}

DbError givenUp(const DbError& error) {
    return error.isBusyAtOnce() ? DbError(busyMessage(), error.statement(), QString::fromLatin1(kBusyCode))
                                : error;
}

bool toFlag(const QVariant& value) {
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed().toLower();
        return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t");
    }
    return value.toLongLong() != 0;
}

void lockForNumbering(const QString& table, const QString& keyColumn, const QSqlDatabase& database) {
    if (driver(database) == Driver::PostgreSQL) {
        // Conflicts with itself and with every insert, update and delete on the table.
        exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table), {}, database);
        return;
    }
    // An update that changes nothing still takes SQLite's one writer lock, held to the commit.
    exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(table, keyColumn), {}, database);
}

bool holdRow(const QString& table, const QString& keyColumn, qint64 key, Hold hold,
             const QSqlDatabase& database) {
    if (!isStorableKey(key))
        return false; // no row holds it
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, keyColumn);
    if (driver(database) == Driver::PostgreSQL)
        sql += hold == Hold::Named ? QStringLiteral(" FOR KEY SHARE") : QStringLiteral(" FOR UPDATE");
    return scalar(sql, {key}, database).isValid();
}

RowClaim claimRow(const QString& table, const QString& keyColumn, qint64 key, qint64 seenChanges) {
    if (exec(QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE %3 = ? AND %2 = ?")
                 .arg(table, kChangeCount, keyColumn),
             {key, seenChanges}) == 1)
        return RowClaim::Taken;
    return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(keyColumn, table), {key}).isValid()
               ? RowClaim::Changed
               : RowClaim::Missing;
}

} // namespace db
