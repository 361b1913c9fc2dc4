/*
 * Exercises the database layer on a real SQLite or PostgreSQL database: recordsets, bound values,
 * transactions and their repeats, writers at the same time, kept statements, and the conversions
 * of money and numbers. init() sets up a fresh table T before each test, so no test may lean on
 * rows another one left. Tests of one driver's behaviour skip themselves on the other. The
 * conversions are driven by tables of rows, most of them at a rounding half or at the edge of the
 * 64-bit range.
 */
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/db/Texts.h"
#include "platform/db/Transaction.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QFile>
#include <QSemaphore>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using db::Currency;

namespace {

// The ends of Currency's range in its units of a ten-thousandth: kMax is 922337203685477.5807, and
// kMin lies one unit further from zero, at -922337203685477.5808.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// A second connection beside the shared one, closed and removed with the object.
class SecondConnection {
public:
    // Only registers the connection; the test sets the database name and opens it. The name must
    // not be in use, as addDatabase() replaces a connection that already has it.
    SecondConnection(const QString& name, const QString& type) : m_name(name) {
        m_database = QSqlDatabase::addDatabase(type, name);
    }
    ~SecondConnection() {
        m_database.close();
        // The member is itself a handle on the connection. Qt wants no handle left when a
        // connection is removed and warns of one still in use, so it is emptied first.
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase& database() { return m_database; }

private:
    QString m_name;
    QSqlDatabase m_database;
};

// The server ACCOUNTS_TEST_PG names ("host=...;port=...;user=...;database=...").
void pointAtTestServer(QSqlDatabase& database) {
    // Each part is split at its first '=' and blanks around key and value are dropped. An unknown
    // key is passed over, and a key left out leaves its setting as it was.
    for (const QString& part :
         qEnvironmentVariable("ACCOUNTS_TEST_PG").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = part.section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("host"))
            database.setHostName(value);
        else if (key == QLatin1String("port"))
            database.setPort(value.toInt());
        else if (key == QLatin1String("user"))
            database.setUserName(value);
        else if (key == QLatin1String("database"))
            database.setDatabaseName(value);
    }
}

} // namespace

// Qt Test finds its work by the names of the private slots: a slot ending in _data fills the table
// for the slot without that ending, which then runs once for each row. A renamed test must keep
// both names in step.
class TestDb : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each row of a test with a table too, not just once per function, so each row
    // begins with an empty T.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openEmpty();
        // The primary key serves the tests that need a statement to fail, by a second row with the
        // same ID. Amount has four decimal places, the same as Currency's units, so storing an
        // amount rounds nothing away.
        db::exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(50), "
                                "Amount NUMERIC(19,4), D DATE)"));
    }
    void cleanupTestCase() { db::closeShared(); }

    void recordsetCountsAndWalks() {
        for (int i = 1; i <= 3; ++i)
            db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, ?)"),
                     {i, QStringLiteral("n%1").arg(i)});
        auto rs = db::Recordset::open(QStringLiteral("SELECT ID, Name FROM T ORDER BY ID"));
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.integer(QStringLiteral("id")), 1); // names ignore case on both drivers
        rs.moveLast();
        QCOMPARE(rs.text(QStringLiteral("NAME")), QStringLiteral("n3"));
        // A step past the last row is allowed and only makes eof() true; with three rows the
        // position is now 3. It is reading a value there that throws.
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(db::DbError, rs.value(0));
        // A query that finds nothing gives a recordset of no rows, not an error.
        QCOMPARE(db::Recordset::open(QStringLiteral("SELECT * FROM T WHERE ID > 9")).recordCount(), 0);
    }

    void userTextIsBoundNotJoined() {
        // Joined into the statement, the quote would end the string and the DROP TABLE would be
        // read as SQL. Bound, it is stored as it stands, and the look-up that binds it again finds
        // the row.
        const QString hostile = QStringLiteral("x'); DROP TABLE T; --");
        db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (1, ?)"), {hostile});
        QCOMPARE(db::scalar(QStringLiteral("SELECT Name FROM T WHERE Name = ?"), {hostile}).toString(),
                 hostile);
    }

    // A text holding a NUL is bound whole or not sent at all: SQLite keeps it whole; PostgreSQL's
    // driver would end the statement at it, so the program refuses it in its own words before
    // anything is sent, and the transaction goes on.
    void textWithNulIsBoundWholeOrRefused_data() {
        QTest::addColumn<bool>("kept"); // through the statements kept prepared, else run afresh
        QTest::addColumn<QString>("sql");
        const QString find =
            QStringLiteral("SELECT COUNT(*) FROM T WHERE UPPER(TRIM(Name)) = UPPER(TRIM(?))");
        const QString insert = QStringLiteral("INSERT INTO T (ID, Name) VALUES (2, ?)");
        QTest::newRow("look-up") << true << find;
        QTest::newRow("look-up, run afresh") << false << find;
        QTest::newRow("insert") << true << insert;
        QTest::newRow("insert, run afresh") << false << insert;
    }
    void textWithNulIsBoundWholeOrRefused() {
        QFETCH(bool, kept);
        QFETCH(QString, sql);
        // The NUL stands in the middle with more text behind it, so a text cut off there would
        // come back as "Bo" and be noticed.
        const QString typed = QStringLiteral("Bo") + QChar(u'\0') + QStringLiteral("ss'");
        db::Transaction tx;
        db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (1, ?)"), {QStringLiteral("Boss")});
        // Stays empty when nothing is thrown, which is what SQLite is expected to give.
        QString refused;
        try {
            if (kept)
                db::exec(sql, {typed});
            else
                db::run(sql, {typed});
        } catch (const db::DbError& e) {
            refused = e.message();
        }
        const bool postgres = testsupport::target() == testsupport::Target::PostgreSQL;
        QCOMPARE(refused,
                 postgres ? QStringLiteral("A text holds a character that can't be sent to the book; please "
                                           "type it again without it.")
                          : QString());
        // PostgreSQL takes no further statement in a transaction once one has failed on the
        // server. That this insert goes through shows that the refusal came before anything was
        // sent.
        db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (3, ?)"), {QStringLiteral("after")});
        tx.commit();
        // Rows 1 and 3 are there in each case. Row 2 is added only by the insert rows of the
        // table, and only on SQLite, which makes 3; a look-up or a refused insert leaves 2.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(),
                 postgres || !sql.startsWith(QLatin1String("INSERT")) ? 2 : 3);
        if (!postgres && sql.startsWith(QLatin1String("INSERT")))
            QCOMPARE(db::scalar(QStringLiteral("SELECT Name FROM T WHERE ID = 2")).toString(), typed);
    }

    void moneyRoundTripsExactly() {
        // Fifteen significant digits, as many as a double is sure to give back unchanged. That
        // matters on SQLite, where amounts are bound as doubles.
        const Currency a = Currency::fromString(QStringLiteral("12345678901.2345"));
        db::exec(QStringLiteral("INSERT INTO T (ID, Amount) VALUES (1, ?)"), {a.toSql()});
        db::exec(QStringLiteral("INSERT INTO T (ID, Amount) VALUES (2, ?)"),
                 {Currency::fromDouble(0.1).toSql()});
        db::exec(QStringLiteral("INSERT INTO T (ID, Amount) VALUES (3, ?)"),
                 {Currency::fromDouble(0.2).toSql()});
        auto rs = db::Recordset::open(QStringLiteral("SELECT Amount FROM T WHERE ID = 1"));
        QCOMPARE(rs.money(QStringLiteral("Amount")), a);
        // Added as doubles, 0.1 and 0.2 make 0.30000000000000004. Reading the sum rounds it to the
        // ten-thousandth, 3000 units, so it equals 0.3 on both drivers.
        const auto sum =
            Currency::fromVariant(db::scalar(QStringLiteral("SELECT SUM(Amount) FROM T WHERE ID > 1")));
        QCOMPARE(sum, Currency::fromString(QStringLiteral("0.3")));
    }

    void datesBindAndReadBack() {
        const QDate d(2025, 12, 14);
        db::exec(QStringLiteral("INSERT INTO T (ID, D) VALUES (1, ?)"), {d});
        // Forty days on is 23 January 2026: a later date with a smaller month. The condition below
        // keeps it out only if dates are compared with the year first.
        db::exec(QStringLiteral("INSERT INTO T (ID, D) VALUES (2, ?)"), {d.addDays(40)});
        auto rs =
            db::Recordset::open(QStringLiteral("SELECT D FROM T WHERE D < ? ORDER BY D"), {d.addDays(1)});
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.date(QStringLiteral("D")), d);
    }

    // Rows put in order after they are read stand as the database orders its texts byte by byte:
    // numbers in texts, case, a prefix, and the characters of the planes above and just below the
    // surrogates.
    void textsOrderAsTheDatabaseOrdersThem() {
        // U+1F600 is the pair D83D DE00 in UTF-16, so by plain units it would sort before U+E000
        // and U+FFFD, though its code point is higher. compareCodePoints() shifts D83D to F83D and
        // FFFD to F7FD, which puts the two in the right order.
        const QStringList texts{QStringLiteral("CP-9"),     QStringLiteral("CP-10"),
                                QStringLiteral("cp-1"),     QStringLiteral("CP-1"),
                                QStringLiteral("CP-"),      QStringLiteral("CR-1"),
                                QStringLiteral("\uFFFD-1"), QStringLiteral("\U0001F600-1"),
                                QStringLiteral("\u00E9-1"), QStringLiteral("\uE000")};
        for (int i = 0; i < texts.size(); ++i)
            db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, ?)"), {i + 1, texts[i]});
        QStringList ordered;
        const auto rs = db::Recordset::open(QStringLiteral("SELECT Name FROM T ORDER BY Name"));
        for (int r = 0; r < rs.recordCount(); ++r)
            ordered << rs.at(r, 0).toString();
        QStringList sorted = texts;
        // The comparison answers a sign, while std::sort needs a strict "comes before"; "less or
        // equal" here would break its rules for equal texts.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return db::compareCodePoints(a, b) < 0; });
        QCOMPARE(sorted, ordered);
        QCOMPARE(db::compareCodePoints(QStringLiteral("CP-1"), QStringLiteral("CP-1")), 0);
    }

    void transactionRollsBackUnlessCommitted() {
        {
            // Leaves the block without commit(), so the destructor alone has to undo the insert.
            db::Transaction tx;
            db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
        try {
            db::Transaction tx;
            db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
            // The exception destroys `tx` before the handler is entered, so the transaction has
            // been rolled back by the time the rows are counted. PostgreSQL would refuse that
            // count inside a failed transaction.
            db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)")); // duplicate key
            tx.commit();
            QFAIL("the duplicate key was accepted");
        } catch (const db::DbError&) {
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
        {
            // The counterpart: after commit() the destructor finds the guard inactive and rolls
            // nothing back.
            db::Transaction tx;
            db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
            tx.commit();
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
    }

    void transactionKnowsWhenItIsOpen() {
        QVERIFY(!db::Transaction::isOpen());
        {
            db::Transaction tx;
            // Asked both ways, since isOpen() without an argument means the shared connection, and
            // the guards are counted by connection name.
            QVERIFY(db::Transaction::isOpen());
            QVERIFY(db::Transaction::isOpen(db::shared()));
            // commit() takes the guard out of the count at once, although `tx` lives on to the end
            // of the block.
            tx.commit();
            QVERIFY(!db::Transaction::isOpen());
        }
        {
            db::Transaction tx;
            tx.rollback();
            QVERIFY(!db::Transaction::isOpen());
        }
        { db::Transaction tx; }
        // A guard ended by its destructor alone gives its count back as well. Were one left over,
        // a service asking isOpen() would join a transaction that no longer exists.
        QVERIFY(!db::Transaction::isOpen());
        // Nor does a guard that an exception unwinds.
        try {
            db::Transaction tx;
            db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
            db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        } catch (const db::DbError&) {
        }
        QVERIFY(!db::Transaction::isOpen());
    }

    void sqliteRunsSafely() {
        if (testsupport::target() != testsupport::Target::SQLite)
            QSKIP("SQLite only");
        // SQLite normally starts a connection with foreign keys unchecked and doesn't keep the
        // setting in the file, so it has to be made each time the book is opened.
        QCOMPARE(db::scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        QCOMPARE(db::scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(db::scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
        // A negative cache size counts KiB instead of pages: 262,144 KiB are 256 MiB.
        QCOMPARE(db::scalar(QStringLiteral("PRAGMA cache_size")).toInt(), -262144);
        // SQLite may lower the size asked for to a limit set when it was built, so no exact figure
        // is expected here.
        QVERIFY(db::scalar(QStringLiteral("PRAGMA mmap_size")).toLongLong() > 0);
    }

    // A statement inside a transaction keeps the pages it changes in its statement journal, held in
    // memory up to a size and then written out to a temporary file. On a large book one statement
    // (an upgrade step, a rebuild of kept balances) passes that size; it must go through.
    void statementJournalPastMemoryGoesThrough() {
        if (testsupport::target() != testsupport::Target::SQLite)
            QSKIP("SQLite only");
        // The UNIQUE on Body does two things: its index has to be rewritten along with the table,
        // and it could stop an update half way, which is why SQLite needs a statement journal to
        // undo that one statement.
        db::exec(
            QStringLiteral("CREATE TABLE W (ID INTEGER NOT NULL PRIMARY KEY, Body TEXT NOT NULL UNIQUE)"));
        // The number padded to 400 digits makes each text long and different from the others.
        // 60,000 of them are 24 million bytes, and the index holds them a second time.
        db::exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                           "INSERT INTO W (ID, Body) SELECT i, printf('%0400d', i) FROM n"));
        db::Transaction transaction;
        // An earlier change in the same transaction: if the update below failed, only its own
        // pages would have to go back, not this row.
        db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (1, 'first')"));
        // Touches each row of W in one statement, so the pages it changes all go into one journal.
        // The answer of exec() is the number of rows changed.
        QCOMPARE(db::exec(QStringLiteral("UPDATE W SET Body = 'x' || Body")), 60000);
        transaction.commit();
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM W WHERE Body LIKE 'x%'")).toInt(), 60000);
    }

    // Transactions that read before they write, eight at once on one file: each waits its turn for
    // the writer lock instead of failing with "database is locked".
    void sqliteWritersWaitTheirTurn() {
        if (testsupport::target() != testsupport::Target::SQLite)
            QSKIP("SQLite only");
        // The writers open the shared connection's file by its path, each through a connection of
        // its own, so they meet at the file's lock as separate programs would.
        const QString file = testsupport::lastSettings().sqliteFile;
        QVERIFY(!file.isEmpty());
        constexpr int kWriters = 8;
        constexpr int kRounds = 60;
        std::atomic<int> failures{0};
        std::atomic<int> done{0};
        // A QStringList may not be changed by two threads at once, hence the mutex; the two
        // counters are atomic and need none.
        QStringList errors;
        std::mutex errorsLock;
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            // `w` is copied because the loop changes it while the threads run. The rest is taken
            // by reference, which holds because the threads are joined before the function ends.
            writers.emplace_back([&, w] {
                const QString name = QStringLiteral("writer%1").arg(w);
                {
                    // Made, used and removed inside the thread, since Qt lets a connection be used
                    // only by the thread that made it. The inner block ends it before the thread
                    // does.
                    SecondConnection connection(name, QStringLiteral("QSQLITE"));
                    QSqlDatabase& database = connection.database();
                    database.setDatabaseName(file);
                    database.open();
                    try {
                        // SQLite's busy handler backs off in sleeps, so on a loaded machine one writer
                        // can wait behind the others for seconds; the point is that it waits, not how long.
                        db::exec(QStringLiteral("PRAGMA busy_timeout = 60000"), {}, database);
                        for (int round = 0; round < kRounds; ++round) {
                            // Each writer keeps to five IDs of its own: writer 3 uses 3000 to
                            // 3004. No two writers touch the same row, so whatever holds them up
                            // is the file's one writer lock.
                            const int id = w * 1000 + round % 5;
                            // Takes the writer lock before the count is read. With a plain BEGIN
                            // the count would fix a snapshot, and the first write would fail at
                            // once, without waiting, if another writer had committed since.
                            db::Transaction tx(database);
                            const int found =
                                db::scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE ID = ?"), {id},
                                           database)
                                    .toInt();
                            // Rounds 0 to 4 insert the five rows. Round 5 finds the first again
                            // and updates it, round 6 deletes the second, and round 11 finds that
                            // one missing and inserts it anew, so the three kinds of write keep
                            // mixing.
                            if (found == 0)
                                db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, 'new')"), {id},
                                         database);
                            else if (round % 3 == 0)
                                db::exec(QStringLiteral("DELETE FROM T WHERE ID = ?"), {id}, database);
                            else
                                db::exec(QStringLiteral("UPDATE T SET Name = ? WHERE ID = ?"),
                                         {QString::number(round), id}, database);
                            tx.commit();
                            ++done;
                        }
                    } catch (const db::DbError& e) {
                        // Only noted here; the checks wait until the threads are joined. An error
                        // ends this writer's loop, so its remaining rounds are missing from `done`
                        // as well.
                        ++failures;
                        const std::lock_guard<std::mutex> hold(errorsLock);
                        errors << e.message();
                    }
                }
            });
        }
        for (std::thread& t : writers)
            t.join();
        // Compared before the counts, so that a failure shows the messages themselves.
        QCOMPARE(errors, QStringList());
        QCOMPARE(failures.load(), 0);
        // 8 writers with 60 rounds each, 480 commits: none was lost or skipped.
        QCOMPARE(done.load(), kWriters * kRounds);
    }

    // A write broken off by a deadlock or a serialization failure runs again from its start; any
    // other error (a lock wait that ran out too), the last attempt's, and one met inside a caller's
    // transaction go through.
    void conflictsAreRunAgain_data() {
        // `failures` is how many runs end in the error, `runs` how many are expected. Where the
        // write is saved in the end, `runs` is one more than `failures`.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("inCallersTransaction");
        QTest::addColumn<int>("runs");
        QTest::addColumn<bool>("saved");
        QTest::newRow("deadlock once") << QStringLiteral("40P01") << 1 << false << 2 << true;
        QTest::newRow("serialization failure twice") << QStringLiteral("40001") << 2 << false << 3 << true;
        QTest::newRow("other error") << QStringLiteral("23505") << 1 << false << 1 << false;
        // The lock wait the settings give is the whole wait.
        QTest::newRow("lock kept past the lock wait")
            << QString::fromLatin1(db::kBusyCode) << 1 << false << 1 << false;
        // 99 failures are more than the attempts allowed, so each run fails. The count has to stop
        // at kWriteAttempts, and the last error comes out.
        QTest::newRow("deadlock every time")
            << QStringLiteral("40P01") << 99 << false << db::kWriteAttempts << false;
        // The same code as in the first row, yet only one run: the broken transaction belongs to
        // the caller, and repeating the inner part alone could not bring back what the caller did
        // before.
        QTest::newRow("inside a caller's transaction") << QStringLiteral("40P01") << 1 << true << 1 << false;
    }
    void conflictsAreRunAgain() {
        QFETCH(QString, code);
        QFETCH(int, failures);
        QFETCH(bool, inCallersTransaction);
        QFETCH(int, runs);
        QFETCH(bool, saved);
        // Opened outside retryOnConflict(), so isOpen() is true inside it and the write below
        // makes no transaction of its own.
        std::optional<db::Transaction> callers;
        if (inCallersTransaction)
            callers.emplace();
        int ran = 0;
        bool thrown = false;
        try {
            const int id = db::retryOnConflict([&] {
                std::optional<db::Transaction> own; // joins the caller's transaction when it has one
                if (!db::Transaction::isOpen())
                    own.emplace();
                ++ran;
                // The run's number is the ID, so the runs never clash with each other. A failed
                // run that was not rolled back would show as an extra row in the count at the end.
                db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, 'run')"), {ran});
                // Thrown after the insert, so that there is something to undo, and before the
                // commit. `own` is destroyed on the way out and rolls back before the next run
                // starts.
                if (ran <= failures)
                    throw db::DbError(QStringLiteral("crossed"), QString(), code);
                if (own)
                    own->commit();
                return ran;
            });
            QCOMPARE(id, runs);
        } catch (const db::DbError& e) {
            QCOMPARE(e.code(), code);
            thrown = true;
        }
        // The insert made in the caller's transaction is still there at this point and this
        // connection would count it, so the caller rolls back first.
        if (callers)
            callers->rollback();
        QCOMPARE(ran, runs);
        QCOMPARE(thrown, !saved);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), saved ? 1 : 0);
    }

    // Two workstations updating two rows in crossing order: the server breaks one off with a
    // deadlock, which is known as a conflict, and that write runs again and is saved.
    void crossingWritesDeadlockAndRunAgain() {
        if (testsupport::target() != testsupport::Target::PostgreSQL)
            QSKIP("PostgreSQL only");
        db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (1, 'a'), (2, 'b')"));
        // The semaphores fix the order. The other thread updates row 2 and releases otherHolds;
        // this one, holding row 1, waits for that, releases mineHeld and asks for row 2. When the
        // other then asks for row 1, each waits for the other.
        QSemaphore otherHolds, mineHeld;
        QString otherFailure;
        std::thread other([&] {
            try {
                // Opened in the thread that uses it. The handle ends with the try block, so none
                // is left when the connection is removed below.
                QSqlDatabase database = testsupport::openSecondConnection(QStringLiteral("other"));
                db::Transaction tx(database);
                db::exec(QStringLiteral("UPDATE T SET Name = 'other' WHERE ID = 2"), {}, database);
                otherHolds.release();
                mineHeld.acquire();
                // This one waits second, so the server's check finds the cycle in the first waiter.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                db::exec(QStringLiteral("UPDATE T SET Name = 'other' WHERE ID = 1"), {}, database);
                tx.commit();
            } catch (const db::DbError& e) {
                otherFailure = e.message();
                // Needed when the thread fails before its own release: the main thread would
                // otherwise wait in acquire() for ever.
                otherHolds.release();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        });
        int ran = 0;
        QString firstError;
        try {
            db::retryOnConflict([&] {
                db::Transaction tx;
                ++ran;
                try {
                    db::exec(QStringLiteral("UPDATE T SET Name = 'mine' WHERE ID = 1"));
                    // Only the first run takes part in the exchange. The other thread releases
                    // once in a run that goes well, so a second acquire() would never return.
                    if (ran == 1) {
                        otherHolds.acquire();
                        mineHeld.release();
                    }
                    db::exec(QStringLiteral("UPDATE T SET Name = 'mine' WHERE ID = 2"));
                } catch (const db::DbError& e) {
                    // Keeps the code of the first error, the one the server gave for the deadlock,
                    // and passes the exception on so that retryOnConflict() can judge it.
                    if (firstError.isEmpty())
                        firstError = e.code();
                    throw;
                }
                tx.commit();
            });
        } catch (...) {
            // A std::thread destroyed without having been joined ends the whole program, so it is
            // joined before the exception goes on.
            other.join();
            throw;
        }
        other.join();
        QCOMPARE(otherFailure, QString());
        QCOMPARE(firstError, QStringLiteral("40P01"));
        QCOMPARE(ran, 2);
        // Once this side is broken off, the other gets row 1 and commits both rows. The second run
        // then writes over them, so both read 'mine' in the end.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE Name = 'mine'")).toInt(), 2);
    }

    // Statements run again and again stay prepared; what they read stays current: another
    // workstation's commit, a rolled-back write of this one, and a column added since.
    void keptStatementsReadWhatIsThere() {
        // The same two texts are run several times below with different values, so that a
        // statement kept from an earlier run can serve the later ones.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM T WHERE ID > ?");
        const QString row = QStringLiteral("SELECT * FROM T WHERE ID = ?");
        db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, ?)"), {1, QStringLiteral("a")});
        QCOMPARE(db::scalar(count, {0}).toInt(), 1);
        // ID, Name, Amount and D, the four columns init() makes. The number is needed for the
        // comparison after the ALTER TABLE.
        QCOMPARE(db::Recordset::open(row, {1}).fieldCount(), 4);

        const QString other = testsupport::asSecondWorkstation([] {
            db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, ?)"), {2, QStringLiteral("b")});
        });
        QCOMPARE(other, QString());
        QCOMPARE(db::Recordset::open(QStringLiteral("SELECT ID FROM T WHERE ID > ?"), {0}).recordCount(), 2);
        QCOMPARE(db::scalar(count, {0}).toInt(), 2);

        {
            db::Transaction tx;
            db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, ?)"), {3, QStringLiteral("c")});
            // Inside the transaction its own uncommitted row counts. The block then ends without a
            // commit, and the same statement has to answer 2 again.
            QCOMPARE(db::scalar(count, {0}).toInt(), 3);
        }
        QCOMPARE(db::scalar(count, {0}).toInt(), 2);

        // The SELECT * was first run with four columns. PostgreSQL refuses to run a prepared
        // statement whose result columns have changed since, so the five columns below are reached
        // only by preparing it anew.
        db::exec(QStringLiteral("ALTER TABLE T ADD COLUMN Extra INTEGER"));
        auto rs = db::Recordset::open(row, {2});
        QCOMPARE(rs.fieldCount(), 5);
        QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("b"));
    }

    // A statement that fails inside a transaction is freed once the transaction rolls back to its
    // savepoint, rather than left prepared on the server.
    void failedStatementIsFreedAfterTheRollback() {
        if (testsupport::target() != testsupport::Target::PostgreSQL)
            QSKIP("PostgreSQL only");
        // The view lists the prepared statements of the asking session only, so other connections
        // to the server don't disturb the count.
        const auto prepared = [] {
            return db::scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toInt();
        };
        db::Transaction tx;
        db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {1});
        const int before = prepared(); // the insert stays prepared for its next run
        // Three rounds, so that a statement left behind by each failure would make the count grow.
        for (int attempt = 0; attempt < 3; ++attempt) {
            // After an error PostgreSQL refuses everything until the transaction is rolled back,
            // at least to a savepoint. That includes freeing a statement, which therefore has to
            // wait until then.
            db::exec(QStringLiteral("SAVEPOINT clash"));
            // Fails on ID 1, which is taken. Its text differs from the insert above, so it is a
            // statement of its own, and the one already prepared is not touched by the failure.
            QVERIFY_THROWS_EXCEPTION(
                db::DbError, db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, NULL)"), {1}));
            db::exec(QStringLiteral("ROLLBACK TO SAVEPOINT clash"));
            db::exec(QStringLiteral("RELEASE SAVEPOINT clash"));
        }
        QCOMPARE(prepared(), before);
        // The insert that went well before must still run after its neighbours were freed, and
        // needs no further statement prepared: the count below is the same as before.
        db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {2});
        tx.commit();
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 2);
        QCOMPARE(prepared(), before);
    }

    void unreadableFileIsRefused() {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("junk.db")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes without the header SQLite looks for. SQLite opens a file without reading it,
        // so the fault only shows when a first statement needs the content; openShared() has to
        // report it all the same.
        f.write(QByteArray(4096, 'x'));
        f.close();
        db::ConnectionSettings s;
        s.sqliteFile = f.fileName();
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::openShared(s));
        // A refused opening must not leave a shared connection behind that looks usable.
        QVERIFY(!db::isSharedOpen());
    }

    void currencyFromDouble_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::newRow("plain") << 12.5 << true << qint64(125000);
        // exact binary halves of a ten-thousandth
        QTest::newRow("half to even down") << 1.03125 << true << qint64(10312);
        // 1.03125 in the row above is 10312.5 units and goes down to 10312. 1.09375 is 10937.5 and
        // goes up to 10938. Each time the even neighbour is taken.
        QTest::newRow("half to even up") << 1.09375 << true << qint64(10938);
        QTest::newRow("negative half") << -1.03125 << true << qint64(-10312);
        QTest::newRow("binary noise") << 0.1 + 0.2 << true << qint64(3000);
        QTest::newRow("tiny") << 1e-300 << true << qint64(0);
        // Near the edge the doubles lie 0.125 apart; ten thousand times this one is 2^63 - 1024.
        QTest::newRow("last double below the edge")
            << 922337203685477.5 << true << qint64(9223372036854774784);
        // Ten thousand times this lies nearest to the double 2^63, one unit past kMax, and is
        // refused. The same with a minus sign gives -2^63, which is kMin and still fits.
        QTest::newRow("next double is 2^63") << 922337203685477.625 << false << qint64(0);
        QTest::newRow("-2^63 is the smallest") << -922337203685477.625 << true << kMin;
        QTest::newRow("below the smallest") << -922337203685477.75 << false << qint64(0);
        QTest::newRow("huge") << 1e300 << false << qint64(0);
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0);
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << qint64(0);
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << false << qint64(0);
    }
    void currencyFromDouble() {
        QFETCH(double, value);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        // Starts as the opposite of what is expected, so a conversion that never sets the flag
        // fails the check.
        bool converted = !ok;
        QCOMPARE(Currency::fromDouble(value, &converted).units(), units);
        QCOMPARE(converted, ok);
    }

    void currencyText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("plain");
        QTest::newRow("integer") << "42" << true << qint64(420000) << "42";
        QTest::newRow("negative fraction") << "-0.25" << true << qint64(-2500) << "-0.25";
        // 1.00005 is 10000.5 units and goes to the even 10000, 1.00015 is 10001.5 and goes to
        // 10002. In 1.000051 a digit follows the half, so it is no longer a tie and goes up to
        // 10001.
        QTest::newRow("fifth place half even") << "1.00005" << true << qint64(10000) << "1";
        QTest::newRow("fifth place half odd") << "1.00015" << true << qint64(10002) << "1.0002";
        QTest::newRow("half with tail") << "1.000051" << true << qint64(10001) << "1.0001";
        QTest::newRow("junk") << "12a" << false << qint64(0) << "0";
        QTest::newRow("empty") << "" << false << qint64(0) << "0";
        // Units have no negative zero, so the sign is gone when the amount is written out again.
        QTest::newRow("minus zero") << "-0" << true << qint64(0) << "0";
        QTest::newRow("plus sign") << "+7" << true << qint64(70000) << "7";
        // Leading zeros don't count towards the size, so a text far longer than the largest amount
        // can still be a small one.
        QTest::newRow("leading zeros") << "000000000000000000000000012.5" << true << qint64(125000) << "12.5";
        QTest::newRow("many decimals")
            << "1.23455000000000000000000000001" << true << qint64(12346) << "1.2346";
        QTest::newRow("largest") << "922337203685477.5807" << true << kMax << "922337203685477.5807";
        QTest::newRow("smallest") << "-922337203685477.5808" << true << kMin << "-922337203685477.5808";
        // The range is judged after rounding. This one rounds up to .5807 and just fits, while
        // .58075 further down is a tie that goes to the even .5808 and so falls one unit past the
        // end.
        QTest::newRow("rounds up to the largest")
            << "922337203685477.580650001" << true << kMax << "922337203685477.5807";
        QTest::newRow("one past the largest") << "922337203685477.5808" << false << qint64(0) << "0";
        QTest::newRow("one below the smallest") << "-922337203685477.5809" << false << qint64(0) << "0";
        QTest::newRow("rounds past the largest") << "922337203685477.58075" << false << qint64(0) << "0";
        QTest::newRow("huge") << "99999999999999999999999999999999999999999" << false << qint64(0) << "0";
        // This is -2^64, which would come out as 0 if the digits were gathered in 64 bits and
        // allowed to wrap.
        QTest::newRow("huge negative") << "-18446744073709551616" << false << qint64(0) << "0";
        QTest::newRow("huge then junk") << "99999999999999999999x" << false << qint64(0) << "0";
    }
    void currencyText() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        QFETCH(QString, plain);
        // Set to the wrong answer first, as in currencyFromDouble(), so that an untouched flag is
        // noticed.
        bool parsed = !ok;
        const Currency c = Currency::fromString(text, &parsed);
        QCOMPARE(parsed, ok);
        QCOMPARE(c.units(), units);
        QCOMPARE(c.toPlainString(), plain);
    }

    void currencyFromDatabase_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("units");
        // NULL reads as a zero amount and not as an error, as in Recordset::number().
        QTest::newRow("NULL") << QVariant(QMetaType(QMetaType::QString)) << true << qint64(0);
        QTest::newRow("largest text") << QVariant(QStringLiteral("922337203685477.5807")) << true << kMax;
        QTest::newRow("text past the largest")
            << QVariant(QStringLiteral("922337203685477.5808")) << false << qint64(0);
        // A NUMERIC(19,4) column goes up to 999999999999999.9999, further than 64 bits of
        // ten-thousandths. Such an amount must be refused on reading, since it can be stored but
        // not held here.
        QTest::newRow("NUMERIC's own largest")
            << QVariant(QStringLiteral("999999999999999.9999")) << false << qint64(0);
        // 1.5e3 is 1500, which makes 15,000,000 units.
        QTest::newRow("exponent text") << QVariant(QStringLiteral("1.5e3")) << true << qint64(15000000);
        QTest::newRow("exponent text too large") << QVariant(QStringLiteral("1e16")) << false << qint64(0);
        QTest::newRow("NaN text") << QVariant(QStringLiteral("NaN")) << false << qint64(0);
        // Differs from "NaN" above: a text that is no number reads as 0, while one that says it is
        // not a number throws.
        QTest::newRow("text that is no number") << QVariant(QStringLiteral("abc")) << true << qint64(0);
        // Times 10,000 this is 9223372036854770000, still below kMax, which ends in 4775807. One
        // whole more ends in 4780000 and is past it.
        QTest::newRow("largest whole")
            << QVariant(qlonglong(922337203685477)) << true << qint64(9223372036854770000);
        QTest::newRow("whole past the largest") << QVariant(qlonglong(922337203685478)) << false << qint64(0);
        QTest::newRow("smallest whole")
            << QVariant(qlonglong(-922337203685477)) << true << qint64(-9223372036854770000);
        QTest::newRow("unsigned too large")
            << QVariant(qulonglong(18446744073709551615ULL)) << false << qint64(0);
        QTest::newRow("real") << QVariant(0.25) << true << qint64(2500);
        QTest::newRow("real NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << false << qint64(0);
        QTest::newRow("real too large") << QVariant(1e15) << false << qint64(0);
    }
    void currencyFromDatabase() {
        QFETCH(QVariant, value);
        QFETCH(bool, fits);
        QFETCH(qint64, units);
        if (!fits) {
            QVERIFY_THROWS_EXCEPTION(db::DbError, Currency::fromVariant(value));
            return;
        }
        QCOMPARE(Currency::fromVariant(value).units(), units);
    }

    void currencyArithmetic_data() {
        // `b` has no part in "neg" and "abs". Where `fits` is false, `result` is not looked at, as
        // the operation has to throw.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("result");
        QTest::newRow("sum") << "+" << qint64(15000) << qint64(-2500) << true << qint64(12500);
        // The two ends cancel to -1, as there is one more negative value than positive ones.
        QTest::newRow("largest and smallest") << "+" << kMax << kMin << true << qint64(-1);
        QTest::newRow("one past the largest") << "+" << kMax << qint64(1) << false << qint64(0);
        QTest::newRow("one below the smallest") << "+" << kMin << qint64(-1) << false << qint64(0);
        QTest::newRow("down to the smallest") << "-" << qint64(-1) << kMax << true << kMin;
        QTest::newRow("difference past the largest") << "-" << qint64(0) << kMin << false << qint64(0);
        QTest::newRow("difference below the smallest") << "-" << kMin << qint64(1) << false << qint64(0);
        QTest::newRow("added in place") << "+=" << kMax << qint64(1) << false << qint64(0);
        QTest::newRow("taken in place") << "-=" << kMin << qint64(1) << false << qint64(0);
        QTest::newRow("in place within range") << "-=" << qint64(0) << kMax << true << -kMax;
        QTest::newRow("negated largest") << "neg" << kMax << qint64(0) << true << -kMax;
        // The opposite of kMin would be kMax + 1, which 64 bits can't hold. Negating it and taking
        // its size are therefore refused, while kMin + 1 in the last row gives exactly kMax.
        QTest::newRow("negated smallest") << "neg" << kMin << qint64(0) << false << qint64(0);
        QTest::newRow("size of the smallest") << "abs" << kMin << qint64(0) << false << qint64(0);
        QTest::newRow("size of one past it") << "abs" << kMin + 1 << qint64(0) << true << kMax;
    }
    void currencyArithmetic() {
        QFETCH(QString, operation);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(bool, fits);
        QFETCH(qint64, result);
        const Currency x = Currency::fromUnits(a), y = Currency::fromUnits(b);
        // Wrapped in a lambda so that the operation runs inside the check for the exception. The
        // return type is deduced as a plain Currency, so what += and -= give is copied out and
        // `inPlace` may end with the call.
        const auto apply = [&] {
            Currency inPlace = x;
            if (operation == QLatin1String("+"))
                return x + y;
            if (operation == QLatin1String("-"))
                return x - y;
            if (operation == QLatin1String("+="))
                return inPlace += y;
            if (operation == QLatin1String("-="))
                return inPlace -= y;
            if (operation == QLatin1String("neg"))
                return -x;
            return x.abs();
        };
        if (!fits) {
            QVERIFY_THROWS_EXCEPTION(db::DbError, apply());
            return;
        }
        QCOMPARE(apply().units(), result);
    }

    // The form a value is bound in follows the connection it is bound on, whatever the shared one is.
    void moneyBindsInTheFormOfItsConnection() {
        const QList<Currency> values = {Currency::fromUnits(kMax), Currency::fromUnits(kMin),
                                        Currency::fromString(QStringLiteral("-12345678901.2345")),
                                        Currency::fromUnits(1)};
        {
            SecondConnection lite(QStringLiteral("currency_sqlite"), QStringLiteral("QSQLITE"));
            lite.database().setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(lite.database().open());
            // SQLite is handed a double and PostgreSQL, further down, a text, which its NUMERIC
            // reads digit by digit.
            QCOMPARE(values[0].toSql(lite.database()).typeId(), QMetaType::Double);
            db::exec(QStringLiteral("CREATE TABLE M (ID INTEGER, Amount NUMERIC(19,4))"), {},
                     lite.database());
            // This amount has fifteen digits and survives the way through a double. kMax has
            // nineteen, more than a double can keep, so it is stored and read back only on
            // PostgreSQL.
            const Currency amount = values[2];
            db::exec(QStringLiteral("INSERT INTO M (ID, Amount) VALUES (1, ?)"),
                     {amount.toSql(lite.database())}, lite.database());
            QCOMPARE(
                db::scalar(QStringLiteral("SELECT typeof(Amount) FROM M"), {}, lite.database()).toString(),
                QStringLiteral("real"));
            QCOMPARE(Currency::fromVariant(
                         db::scalar(QStringLiteral("SELECT Amount FROM M"), {}, lite.database())),
                     amount);
        }
        // The SQLite half has been checked by now, although the whole test is then reported as
        // skipped.
        if (qEnvironmentVariableIsEmpty("ACCOUNTS_TEST_PG"))
            QSKIP("ACCOUNTS_TEST_PG is not set: PostgreSQL's form is not tried");
        SecondConnection pg(QStringLiteral("currency_pg"), QStringLiteral("QPSQL"));
        pointAtTestServer(pg.database());
        QVERIFY2(pg.database().open(), qPrintable(pg.database().lastError().text()));
        QCOMPARE(values[0].toSql(pg.database()).typeId(), QMetaType::QString);
        // A temporary table is seen by this connection alone and goes when it closes, so nothing
        // stays behind on the test server.
        db::exec(QStringLiteral("CREATE TEMPORARY TABLE M (ID INTEGER, Amount NUMERIC(19,4))"), {},
                 pg.database());
        // The ID is the index in `values`. The sum over IDs 0 and 3 at the end therefore adds one
        // unit to the largest amount and makes 922337203685477.5808, which the column type can sum
        // but Currency can't hold.
        for (int i = 0; i < values.size(); ++i)
            db::exec(QStringLiteral("INSERT INTO M (ID, Amount) VALUES (?, ?)"),
                     {i, values[i].toSql(pg.database())}, pg.database());
        const auto rows =
            db::Recordset::open(QStringLiteral("SELECT Amount FROM M ORDER BY ID"), {}, pg.database());
        QCOMPARE(rows.recordCount(), values.size());
        // Compared as texts with their four decimals, so that no conversion to a number can hide a
        // lost last digit.
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(rows.at(i, QStringLiteral("Amount")).toString(), values[i].toString());
        // The sum past the largest amount is refused as it is read, not wrapped.
        QVERIFY_THROWS_EXCEPTION(
            db::DbError,
            Currency::fromVariant(db::scalar(QStringLiteral("SELECT SUM(Amount) FROM M WHERE ID IN (0, 3)"),
                                             {}, pg.database())));
    }

    void currencyProduct_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("perForty");
        QTest::addColumn<int>("places");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("amount");
        // 0.5 × 12.25 is 6.125, a tie between 6.12 and 6.13 that goes to the even 6.12. 0.5 ×
        // 12.75 is 6.375 and goes up to 6.38.
        QTest::newRow("half down to even") << 0.5 << 12.25 << false << 2 << true << "6.12";
        QTest::newRow("half up to even") << 0.5 << 12.75 << false << 2 << true << "6.38";
        // 1.5 × 10.01 is 15.015 in decimals, a tie that goes to 15.02. A double can't hold 10.01
        // exactly, so rounding the binary product could miss the tie. The next two rows ask the
        // same of 1.015 and 2.675.
        QTest::newRow("decimal half a double misses") << 1.5 << 10.01 << false << 2 << true << "15.02";
        QTest::newRow("1.015 stays a half") << 1.015 << 1.0 << false << 2 << true << "1.02";
        QTest::newRow("2.675 stays a half") << 2.675 << 1.0 << false << 2 << true << "2.68";
        QTest::newRow("below a half") << 1.0 << 2.67499 << false << 2 << true << "2.67";
        QTest::newRow("whole half down") << 0.5 << 5.0 << false << 0 << true << "2";
        QTest::newRow("whole half up") << 1.5 << 7.0 << false << 0 << true << "10";
        QTest::newRow("whole 3.5") << 3.5 << 1.0 << false << 0 << true << "4";
        QTest::newRow("four places") << 0.123456 << 1.0 << false << 4 << true << "0.1235";
        // The factor is really 0.30000000000000004; the stray last digit must not reach the
        // amount.
        QTest::newRow("a sum of doubles") << 0.1 + 0.2 << 10.0 << false << 2 << true << "3";
        // Ties go to the even neighbour on the negative side as well: -2.5 gives -2, and not -3.
        QTest::newRow("negative half") << -2.5 << 1.0 << false << 0 << true << "-2";
        QTest::newRow("negative decimal half") << -1.5 << 10.01 << false << 2 << true << "-15.02";
        QTest::newRow("two negatives") << -3.0 << -2.5 << false << 0 << true << "8";
        // Forty units of weight share one rate: 100 × 1234.5 / 40 is 3086.25. Kept to one place
        // that is a tie and gives 3086.2, the even one.
        QTest::newRow("100 kg at 1234.5") << 100.0 << 1234.5 << true << 2 << true << "3086.25";
        QTest::newRow("100 kg at 1234.5, whole") << 100.0 << 1234.5 << true << 0 << true << "3086";
        QTest::newRow("100 kg at 1234.5, one place") << 100.0 << 1234.5 << true << 1 << true << "3086.2";
        // 37,500 / 40 is 937.5 and goes up to the even 938. The next row, 45,500 / 40, is 1137.5
        // and goes up to 1138.
        QTest::newRow("37.5 kg at 1000, whole") << 37.5 << 1000.0 << true << 0 << true << "938";
        QTest::newRow("45.5 kg at 1000, whole") << 45.5 << 1000.0 << true << 0 << true << "1138";
        // 0.03 / 40 is 0.00075, or 7.5 units, and goes to 8. Rounding the product before dividing
        // could lose this tie.
        QTest::newRow("0.1 kg at 0.3") << 0.1 << 0.3 << true << 4 << true << "0.0008";
        QTest::newRow("returned weight") << -100.0 << 1234.5 << true << 2 << true << "-3086.25";
        QTest::newRow("largest whole") << 922337203685477.0 << 1.0 << false << 0 << true << "922337203685477";
        QTest::newRow("smallest whole")
            << -922337203685477.0 << 1.0 << false << 0 << true << "-922337203685477";
        QTest::newRow("past the largest") << 922337203685478.0 << 1.0 << false << 0 << false << "0";
        // The product, 1e400, is more than a double can hold, so the result has to be refused
        // rather than worked out from an infinity.
        QTest::newRow("far past") << 1e200 << 1e200 << true << 2 << false << "0";
        QTest::newRow("tiny") << 1e-300 << 1e-300 << false << 4 << true << "0";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 1.0 << false << 2 << false << "0";
        QTest::newRow("infinite rate")
            << 1.0 << std::numeric_limits<double>::infinity() << true << 2 << false << "0";
    }
    void currencyProduct() {
        QFETCH(double, factor);
        QFETCH(double, rate);
        QFETCH(bool, perForty);
        QFETCH(int, places);
        QFETCH(bool, ok);
        QFETCH(QString, amount);
        bool converted = !ok;
        // One table serves both functions. The columns are the same, and only the division by
        // forty sets them apart.
        const Currency c = perForty ? Currency::perForty(factor, rate, places, &converted)
                                    : Currency::product(factor, rate, places, &converted);
        QCOMPARE(converted, ok);
        QCOMPARE(c.toPlainString(), amount);
    }

    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("leading");
        QTest::addColumn<bool>("plain"); // read alike by the strict reading
        QTest::newRow("digits then letters") << "12abc" << 12.0 << false;
        QTest::newRow("letters") << "abc" << 0.0 << false;
        QTest::newRow("blanks and sign") << "  -3.5kg" << -3.5 << false;
        QTest::newRow("two points") << "1.2.3" << 1.2 << false;
        // An empty text counts as a plain 0, while the lone point in the last row, which has no
        // digit, is refused by the strict reading and gives 0 only in the lenient one.
        QTest::newRow("empty") << "" << 0.0 << true;
        // The lenient reading stops at the letter and takes 1 for what was meant as a far larger
        // number. The strict one gives nothing, so the caller can refuse the text.
        QTest::newRow("exponent") << "1e15" << 1.0 << false;
        QTest::newRow("capital exponent") << "1E3" << 1.0 << false;
        QTest::newRow("grouping") << "1,000" << 1.0 << false;
        QTest::newRow("plain, blanks around") << " -12.50 " << -12.5 << true;
        QTest::newRow("point last") << "3." << 3.0 << true;
        QTest::newRow("point alone") << "." << 0.0 << false;
    }
    void numbers() {
        QFETCH(QString, text);
        QFETCH(double, leading);
        QFETCH(bool, plain);
        QCOMPARE(db::leadingNumber(text), leading);
        const std::optional<double> strict = db::plainNumberOf(text);
        // Checked before the value is taken, since reading an empty optional is undefined.
        QCOMPARE(strict.has_value(), plain);
        if (plain)
            QCOMPARE(*strict, leading);
    }

    void keys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("key");
        QTest::newRow("account") << "120001" << true << qint64(120001);
        QTest::newRow("blanks and unit") << " 42 kg" << true << qint64(42);
        QTest::newRow("zero fraction") << "7.00" << true << qint64(7);
        // Past 2^53, which is 9007199254740992, a double no longer holds each whole number. This
        // odd key would come back changed if it went through one on the way.
        QTest::newRow("beyond a double's digits")
            << "900719925474099301" << true << qint64(900719925474099301);
        // "7.00" above is still a key because its decimals are zeros; here something would be cut
        // off, so nothing is given.
        QTest::newRow("fraction") << "12.5" << false << qint64(0);
        QTest::newRow("letters") << "abc" << true << qint64(0);
        // Nineteen digits, one more than allowed. This number would still fit 64 bits, so it is
        // the count of digits that decides, and eighteen digits can never overflow.
        QTest::newRow("too long") << "1234567890123456789" << false << qint64(0);
    }
    void keys() {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(qint64, key);
        const std::optional<qint64> got = db::leadingKey(text);
        QCOMPARE(got.has_value(), read);
        if (read)
            QCOMPARE(*got, key);
    }

    void roundingAndPlainForm() {
        QCOMPARE(db::roundHalfEven(2.5), 2.0);
        QCOMPARE(db::roundHalfEven(3.5), 4.0);
        QCOMPARE(db::roundHalfEven(-2.5), -2.0);
        // 1.25 is held exactly in binary, so this is a true tie: 12.5 tenths go to the even 12.
        QCOMPARE(db::roundHalfEven(1.25, 1), 1.2);
        QCOMPARE(db::plainNumber(1234567.25), QStringLiteral("1234567.25"));
        // Written with an exponent, this could not be read back: leadingNumber() would stop at the
        // "e" and give 1.
        QCOMPARE(db::plainNumber(1e20), QStringLiteral("100000000000000000000"));
        // Negative zero is a value of its own in a double; its sign must not show in the text.
        QCOMPARE(db::plainNumber(-0.0), QStringLiteral("0"));
        QCOMPARE(db::plainLeadingNumber(QStringLiteral(" 12.50 kg")), QStringLiteral("12.5"));
        QCOMPARE(db::plainLeadingNumber(QStringLiteral("abc")), QStringLiteral("0"));
    }
};

// Runs the tests under an application object without a window system. The .moc file below must be
// included because a class with Q_OBJECT stands in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDb)
#include "tst_db.moc"
