#pragma once
// The one shared database connection and the small set of calls every query goes through.
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

class QSqlDriver;
class QSqlError;

namespace db {

enum class Driver { SQLite, PostgreSQL };

// How long a statement waits for a lock another workstation holds (SQLite's writer lock, a
// PostgreSQL row or table lock) before it gives up with busyMessage().
inline constexpr int kDefaultLockWaitMs = 5000;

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
    int lockWaitMs = kDefaultLockWaitMs;
};

// Thrown by every call here when the database refuses a statement or cannot be reached.
class DbError : public std::runtime_error {
public:
    // code: the database's own code for the failure (on PostgreSQL its SQLSTATE).
    explicit DbError(const QString& message, const QString& statement = {}, const QString& code = {});
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    QString code() const { return m_code; }
    // A deadlock or a serialization failure: the server broke the transaction off because another
    // one crossed it, and the same work may well succeed when run again from its start.
    bool isConflict() const;
    // A key that names no row of the table it refers to, or a row that another row's key still names.
    bool isForeignKeyViolation() const;
    // A value that a unique index already holds in another row.
    bool isUniqueViolation() const;
    // Another workstation held a lock for the whole lock wait; nothing of the statement was done.
    bool isBusy() const;
    // SQLite answered busy inside a transaction without waiting the lock wait out: the write may
    // well go through when run again from its start (a conflict too).
    bool isBusyAtOnce() const;
    // The connection to the server was gone; a transaction it cut was rolled back by the server.
    bool isConnectionLost() const;

private:
    QString m_message;
    QString m_statement;
    QString m_code;
};

inline constexpr const char* kSharedConnectionName = "accounts";

// What a user reads when another workstation's lock stayed taken for the whole lock wait, and the
// code such an error carries on both databases.
QString busyMessage();
inline constexpr char kBusyCode[] = "SQLITE_BUSY";
// The code of a busy answer met at once inside a transaction (see DbError::isBusyAtOnce).
inline constexpr char kBusyAtOnceCode[] = "SQLITE_BUSY_AT_ONCE";

// The code of an error whose connection to the server was gone (or could not be opened again).
inline constexpr char kConnectionLostCode[] = "CONNECTION_LOST";

// The error to throw for `error`, met running `statement` on `database`: the program's own words
// when a lock wait ran out or the connection is gone (the shared connection is then opened again
// before its next statement), else the database's.
DbError errorOf(const QSqlError& error, const QString& statement, const QSqlDatabase& database);

// Frees the statements that failed inside a PostgreSQL transaction on this connection. They can't
// be freed while the transaction is aborted, so they are held until it has rolled back (to its
// savepoint or whole); the transaction guard and a successful statement call this.
void releaseFailedStatements(const QSqlDatabase& database);

// Opens (or reopens) the shared connection; throws DbError with a readable text when it cannot.
// SQLite runs with foreign keys, WAL and synchronous=FULL.
// A connection the server dropped is opened again with these settings before the next statement
// or transaction, when no transaction is open on it; a read it cut runs once more there.
void openShared(const ConnectionSettings& settings);
// How many times a statement failed for a lost connection (or one that could not be opened again),
// so that a step can tell whether one happened while it ran.
int connectionLosses();
void closeShared();
bool isSharedOpen();
QSqlDatabase shared();

// While it lives, shared() answers the named connection on the calling thread, so that a second
// workstation in a test or benchmark thread runs the program's own writes on its own connection.
class SharedOnThisThread {
public:
    explicit SharedOnThisThread(const QString& connectionName);
    ~SharedOnThisThread();
    SharedOnThisThread(const SharedOnThisThread&) = delete;
    SharedOnThisThread& operator=(const SharedOnThisThread&) = delete;

private:
    QString m_previous;
};
Driver driver(const QSqlDatabase& database = shared());
// A DATE column (our own name) for a comparison with a bound date on every line of a pass. SQLite
// reads it without the column's numeric affinity, so that it compares the ISO texts at once where
// it would first try both as numbers; PostgreSQL reads the column itself, so that an index holding
// it tests the date inside the index.
QString comparedDate(const QString& column, const QSqlDatabase& database = shared());

// Runs a statement with bound values and hands back the forward-only result; throws DbError.
QSqlQuery run(const QString& sql, const QVariantList& params = {}, const QSqlDatabase& database = shared());
// Runs a statement whose result the caller reads before this object ends (exec, scalar and the
// recordset read through it). A statement with values on the shared connection stays prepared for
// its next run, so its result is let go when this ends; any other is run as run() runs it.
class ReadNow {
public:
    ReadNow(const QString& sql, const QVariantList& params, const QSqlDatabase& database = shared());
    ~ReadNow();
    ReadNow(const ReadNow&) = delete;
    ReadNow& operator=(const ReadNow&) = delete;
    QSqlQuery& query() { return *m_query; }
    // The next row, as query().next(), counted for a ReadWatch on this thread (which may give the
    // read up there: ReadAbandoned).
    bool next();

private:
    void start(const QString& sql, const QVariantList& params, const QSqlDatabase& database);
    QSqlQuery m_own;
    QSqlQuery* m_query = nullptr;
};
// A read given up while its rows still come: the server is told to stop, and what it still sends
// is dropped, so that the connection's next statement does not first read the rest.
void letReadGo(const QSqlDriver* driver);
// Lets go of the statements kept prepared on the shared connection.
void forgetKeptStatements();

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

// Inside a transaction: whether the row of `table` whose `keyColumn` holds `key` exists, held so
// until the transaction ends. Named: others may hold it too, but none may delete it or change its
// key (a master a document names). Deleting: no other transaction may hold or change it (a master
// about to be deleted). SQLite's one writer lock, taken when the transaction began, holds it already.
// The table and column names come from fixed lists in our code.
enum class Hold { Named, Deleting };
bool holdRow(const QString& table, const QString& keyColumn, qint64 key, Hold hold,
             const QSqlDatabase& database = shared());

// The column in which a row that windows edit counts the changes written to it.
inline const QString kChangeCount = QStringLiteral("ChangeCount");
// How a write of a row read with its change count finds the row (claimRow()).
enum class RowClaim { Taken, Missing, Changed };
// Inside the caller's transaction, before a window rewrites or removes a row it read: counts one
// change on the row while its count is still `seenChanges`, the one read with the row, in one
// statement that takes the row for the rest of the transaction. Missing: the row went meanwhile;
// Changed: another workstation wrote it since; nothing was written then. The table and column
// names come from fixed lists in our code. Throws DbError.
RowClaim claimRow(const QString& table, const QString& keyColumn, qint64 key, qint64 seenChanges);

// How often in all a write that meets a deadlock or a serialization failure is run.
inline constexpr int kWriteAttempts = 5;

// After `error` broke off attempt `attempt` of a write begun `elapsedMs` ago: true when no
// transaction of the caller's stays open on the connection (only the outermost transaction can run
// again) and it is a conflict with attempts left, or a busy answer met at once while the write has
// not yet waited the connection's lock wait; it then waits a short, random moment (growing, for a
// conflict), so that the writers that crossed don't meet again at once.
bool retryAfter(const DbError& error, int attempt, qint64 elapsedMs, const QSqlDatabase& database = shared());
// What a write that is not run again reports for `error`: a busy answer met at once until the lock
// wait was spent is a lock wait that ran out.
DbError givenUp(const DbError& error);

// Runs `work`, which opens, fills and commits a transaction of its own, and runs it again from its
// start when another workstation's write crossed it (see retryAfter); the error of the last attempt
// goes through. Everything the work draws (numbers, keys) is drawn again on each attempt.
template <typename Work> auto retryOnConflict(Work work, const QSqlDatabase& database = shared()) {
    QElapsedTimer waited;
    waited.start();
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const DbError& error) {
            if (!retryAfter(error, attempt, waited.elapsed(), database))
                throw givenUp(error);
        }
    }
}

// A flag column (SMALLINT 0/1) read as a Boolean, NULL counting as false.
bool toFlag(const QVariant& value);

} // namespace db
