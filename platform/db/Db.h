#pragma once
// The one shared database connection and the small set of calls every query goes through.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

namespace db {

enum class Driver { SQLite, PostgreSQL };

// Where the shared connection goes. The PostgreSQL password never lives here: libpq reads
// it from the user's password file or PGPASSWORD.
struct ConnectionSettings {
    Driver driver = Driver::SQLite;
    QString sqliteFile;
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString options; // extra libpq options, e.g. connect_timeout=5
};

// Thrown by every call here when the database refuses a statement or cannot be reached.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& statement = {});
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};

inline constexpr const char* kSharedConnectionName = "accounts";

// What a user reads when SQLite's writer lock stayed taken for the whole busy wait.
QString busyMessage();

// Frees the statements that failed inside a PostgreSQL transaction on this connection. They can't
// be freed while the transaction is aborted, so they are held until it has rolled back (to its
// savepoint or whole); the transaction guard and a successful statement call this.
void releaseFailedStatements(const QSqlDatabase& database);

// Opens (or reopens) the shared connection; throws DbError with a readable text when it cannot.
// SQLite runs with foreign keys, WAL and synchronous=FULL.
void openShared(const ConnectionSettings& settings);
void closeShared();
bool isSharedOpen();
QSqlDatabase shared();
Driver driver(const QSqlDatabase& database = shared());

// Runs a statement with bound values and hands back the forward-only result; throws DbError.
QSqlQuery run(const QString& sql, const QVariantList& params = {}, const QSqlDatabase& database = shared());
// Runs a statement with bound values; returns the number of rows it changed.
int exec(const QString& sql, const QVariantList& params = {}, const QSqlDatabase& database = shared());
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& params = {}, const QSqlDatabase& database = shared());
// Runs "INSERT ... RETURNING <column>" and answers the returned value as an integer.
qint64 insertReturningId(const QString& sql, const QVariantList& params = {},
                         const QSqlDatabase& database = shared());

// Inside a transaction: makes every other writer of the table wait until this transaction ends, so
// that a number drawn as "highest plus one" stays free until it is saved. Call it before the
// transaction reads the table. The table and key column names come from fixed lists in our code.
void lockForNumbering(const QString& table, const QString& keyColumn, const QSqlDatabase& database = shared());

// A flag column (SMALLINT 0/1) read as a Boolean, NULL counting as false.
bool toFlag(const QVariant& value);

} // namespace db
