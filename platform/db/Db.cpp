#include "platform/db/Db.h"

#include "platform/db/Transaction.h"

#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <map>
#include <vector>

namespace db {

DbError::DbError(const QString& message, const QString& statement, const QString& code)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement), m_code(code) {}

bool DbError::isConflict() const {
    // deadlock_detected, serialization_failure; SQLite's writer lock still taken after the busy wait
    return m_code == QLatin1String("40P01") || m_code == QLatin1String("40001") ||
           m_code == QLatin1String(kBusyCode);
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

// Failed statements waiting to be freed, by connection. A connection belongs to one thread.
std::map<QString, std::vector<QSqlQuery>>& failedStatements() {
    thread_local std::map<QString, std::vector<QSqlQuery>> held;
    return held;
}

// The statement failed: on PostgreSQL inside a transaction it is kept until the rollback, as
// freeing it now would fail and leave it on the server.
[[noreturn]] void fail(QSqlQuery& q, const QString& sql, const QSqlDatabase& database) {
    DbError error(describe(q.lastError()), sql, q.lastError().nativeErrorCode());
    if (driver(database) == Driver::PostgreSQL && Transaction::isOpen(database))
        failedStatements()[database.connectionName()].push_back(std::move(q));
    throw error;
}

} // namespace

void openShared(const ConnectionSettings& settings) {
    closeShared();
    const QString type = settings.driver == Driver::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    QSqlDatabase database = QSqlDatabase::addDatabase(type, QString::fromLatin1(kSharedConnectionName));
    if (settings.driver == Driver::SQLite) {
        database.setDatabaseName(settings.sqliteFile);
    } else {
        database.setHostName(settings.host);
        database.setPort(settings.port);
        database.setDatabaseName(settings.database);
        database.setUserName(settings.user);
        QString options = settings.options;
        if (!options.contains(QStringLiteral("connect_timeout")))
            options += (options.isEmpty() ? QString() : QStringLiteral(";")) + QStringLiteral("connect_timeout=5");
        database.setConnectOptions(options);
    }
    if (!database.open()) {
        const QString text = describe(database.lastError());
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QString::fromLatin1(kSharedConnectionName));
        throw DbError(text);
    }
    try {
        if (settings.driver == Driver::PostgreSQL) {
            // A report's sums run a few hundred milliseconds at most; starting parallel workers for
            // them cost more than they saved (twice the time of a trial balance on a busy server)
            // and takes workers from the other workstations.
            pragma(database, QStringLiteral("SET max_parallel_workers_per_gather = 0"));
        } else {
            pragma(database, QStringLiteral("PRAGMA foreign_keys = ON"));
            pragma(database, QStringLiteral("PRAGMA journal_mode = WAL"));
            pragma(database, QStringLiteral("PRAGMA synchronous = FULL"));
            pragma(database, QStringLiteral("PRAGMA busy_timeout = 5000"));
            // Sized for a book of a few hundred megabytes; both are taken only as the file needs them.
            pragma(database, QStringLiteral("PRAGMA cache_size = -262144"));  // 256 MiB of pages
            pragma(database, QStringLiteral("PRAGMA mmap_size = 268435456")); // 256 MiB mapped
            // A file that is not a database opens fine and fails only here.
            pragma(database, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        }
    } catch (const DbError&) {
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QString::fromLatin1(kSharedConnectionName));
        throw;
    }
}

void closeShared() {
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

QString busyMessage() {
    return QStringLiteral("The book is busy with another user's work. Please try again.");
}

void releaseFailedStatements(const QSqlDatabase& database) {
    auto& held = failedStatements();
    if (const auto it = held.find(database.connectionName()); it != held.end())
        held.erase(it);
}

QSqlQuery run(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    QSqlQuery q(database);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // PostgreSQL prepares no DDL, so a statement without values runs as it stands.
    if (params.isEmpty()) {
        if (!q.exec(sql))
            fail(q, sql, database);
    } else {
        if (!q.prepare(sql))
            fail(q, sql, database);
        for (const QVariant& p : params)
            q.addBindValue(p);
        if (!q.exec())
            fail(q, sql, database);
    }
    // A statement ran, so the transaction is not aborted (any more): what failed before can go.
    if (!failedStatements().empty())
        releaseFailedStatements(database);
    return q;
}

int exec(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    QSqlQuery q = run(sql, params, database);
    return q.numRowsAffected();
}

QVariant scalar(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    QSqlQuery q = run(sql, params, database);
    if (!q.next())
        return {};
    return q.value(0);
}

qint64 insertReturningId(const QString& sql, const QVariantList& params, const QSqlDatabase& database) {
    QSqlQuery q = run(sql, params, database);
    if (!q.next())
        throw DbError(QStringLiteral("The new row's key was not returned."), sql);
    return q.value(0).toLongLong();
}

bool retryAfter(const DbError& error, int attempt, const QSqlDatabase& database) {
    if (!error.isConflict() || attempt >= kWriteAttempts || Transaction::isOpen(database))
        return false;
    const int ceiling = 20 << attempt; // milliseconds: 40, 80, 160, 320
    QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(ceiling / 4, ceiling)));
    return true;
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

} // namespace db
