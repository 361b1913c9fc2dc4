// What a workstation meets when another holds a lock past the lock wait, and when the server drops
// its connection: the program's own message, nothing written, and the next statement working.
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSqlDriver>
#include <QtTest>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// The lock wait a test gives, far below the other workstation's hold.
constexpr int kTestWaitMs = 300;
// How long the other workstation holds its lock when nobody lets it go: short of the default wait,
// so that a wait the setting did not shorten ends with the lock free and the write done.
constexpr int kHoldMs = 3000;

int count() {
    return db::scalar(str("SELECT COUNT(*) FROM T")).toInt();
}

// Another workstation on a thread of its own changes row 1 in a transaction, which holds the row
// (PostgreSQL) or the writer lock (SQLite) until it is let go or `holdMs` passed; it then commits
// when `commits`, else rolls back.
class OtherWorkstation {
public:
    OtherWorkstation(int holdMs, bool commits)
        : m_thread([this, holdMs, commits] {
              try {
                  QSqlDatabase database = testsupport::openSecondConnection(str("other"));
                  {
                      db::Transaction tx(database);
                      db::exec(str("UPDATE T SET Name = 'other' WHERE ID = 1"), {}, database);
                      m_holding.release();
                      m_release.tryAcquire(1, holdMs);
                      if (commits)
                          tx.commit();
                  }
                  database.close();
              } catch (const db::DbError& e) {
                  m_failure = e.message();
                  m_holding.release();
              }
              QSqlDatabase::removeDatabase(str("other"));
          }) {
        m_holding.acquire();
    }
    ~OtherWorkstation() { letGo(); }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    // Lets go of the lock at once; what failed there, empty when nothing did.
    QString letGo() {
        m_release.release();
        if (m_thread.joinable())
            m_thread.join();
        return m_failure;
    }

private:
    QSemaphore m_holding, m_release;
    QString m_failure;
    std::thread m_thread;
};

} // namespace

class TestSessions : public QObject {
    Q_OBJECT

    // The server ends the shared connection's session, as its restart does.
    static void dropSharedConnection() {
        const qint64 pid = db::scalar(str("SELECT pg_backend_pid()")).toLongLong();
        const QString name = str("administrator");
        {
            QSqlDatabase other = testsupport::openSecondConnection(name);
            QVERIFY(testsupport::endServerSession(pid, other));
            other.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    static bool onPostgres() { return testsupport::target() == testsupport::Target::PostgreSQL; }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openEmpty();
        db::exec(str("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(50))"));
        db::exec(str("INSERT INTO T (ID, Name) VALUES (1, 'first')"));
    }
    void cleanupTestCase() { db::closeShared(); }

    // Another workstation holds the row (PostgreSQL) or the writer lock (SQLite) and saves nothing
    // for long: this one's write ends after the lock wait of its settings with the busy message, is
    // not run again, and writes nothing; once the lock is free, the same write is saved.
    void lockWaitEndsWithTheBusyMessage() {
        db::ConnectionSettings settings = testsupport::lastSettings();
        settings.lockWaitMs = kTestWaitMs;
        db::openShared(settings);
        OtherWorkstation other(kHoldMs, false);
        int runs = 0;
        db::DbError refused(QString{});
        try {
            db::retryOnConflict([&] {
                ++runs;
                db::Transaction tx;
                db::exec(str("INSERT INTO T (ID, Name) VALUES (2, 'mine')"));
                db::exec(str("UPDATE T SET Name = 'mine' WHERE ID = 1"));
                tx.commit();
            });
        } catch (const db::DbError& e) {
            refused = e;
        }
        QCOMPARE(other.letGo(), QString());
        QCOMPARE(refused.message(), db::busyMessage());
        QVERIFY(refused.isBusy());
        QCOMPARE(runs, 1);
        QCOMPARE(count(), 1);
        QCOMPARE(db::scalar(str("SELECT Name FROM T WHERE ID = 1")).toString(), str("first"));

        db::Transaction tx;
        db::exec(str("UPDATE T SET Name = 'mine' WHERE ID = 1"));
        tx.commit();
        QCOMPARE(db::scalar(str("SELECT Name FROM T WHERE ID = 1")).toString(), str("mine"));
    }

    // SQLite answers busy at once, without waiting, where waiting could not help at that moment (here
    // its wait is turned off). Such an answer is tried again until the lock wait is spent: a write
    // whose lock another workstation lets go within the wait is saved; one held past it ends with
    // the busy message, and only after the whole wait, with nothing written.
    void busyAnsweredAtOnce_data() {
        QTest::addColumn<bool>("transaction");
        QTest::addColumn<int>("holdMs");
        QTest::newRow("one statement, the lock let go soon") << false << 100;
        QTest::newRow("a transaction, the lock let go soon") << true << 100;
        QTest::newRow("one statement, the lock held past the wait") << false << kHoldMs;
        QTest::newRow("a transaction, the lock held past the wait") << true << kHoldMs;
    }
    void busyAnsweredAtOnce() {
        if (onPostgres())
            QSKIP("the busy answer is SQLite's");
        QFETCH(bool, transaction);
        QFETCH(int, holdMs);
        db::ConnectionSettings settings = testsupport::lastSettings();
        settings.lockWaitMs = kTestWaitMs;
        db::openShared(settings);
        const QVariant handle = db::shared().driver()->handle();
        QCOMPARE(handle.typeName(), "sqlite3*");
        sqlite3* const connection = *static_cast<sqlite3* const*>(handle.data());
        sqlite3_busy_handler(
            connection, [](void*, int) { return 0; }, nullptr);
        OtherWorkstation other(holdMs, true);
        QElapsedTimer waited;
        waited.start();
        db::DbError refused(QString{});
        try {
            if (transaction)
                db::retryOnConflict([&] {
                    db::Transaction tx;
                    db::exec(str("INSERT INTO T (ID, Name) VALUES (2, 'mine')"));
                    tx.commit();
                });
            else
                db::exec(str("INSERT INTO T (ID, Name) VALUES (2, 'mine')"));
        } catch (const db::DbError& e) {
            refused = e;
        }
        const qint64 elapsed = waited.elapsed();
        const QString otherFailure = other.letGo();
        sqlite3_busy_timeout(connection, kTestWaitMs);
        QCOMPARE(otherFailure, QString());
        if (holdMs < kTestWaitMs) {
            QCOMPARE(refused.message(), QString());
            QCOMPARE(count(), 2);
        } else {
            QCOMPARE(refused.message(), db::busyMessage());
            QVERIFY(refused.isBusy());
            QVERIFY2(elapsed >= kTestWaitMs, qPrintable(QString::number(elapsed)));
            QCOMPARE(count(), 1);
        }
    }

    // A busy answer met at once inside a transaction runs the whole write again from its start; one
    // met on every run ends as a lock wait that ran out, once the wait is spent.
    void busyAtOnceInsideATransactionRunsTheWriteAgain_data() {
        QTest::addColumn<int>("answers"); // how many runs meet it
        QTest::newRow("twice") << 2;
        QTest::newRow("on every run") << 1000;
    }
    void busyAtOnceInsideATransactionRunsTheWriteAgain() {
        QFETCH(int, answers);
        db::ConnectionSettings settings = testsupport::lastSettings();
        settings.lockWaitMs = kTestWaitMs;
        db::openShared(settings);
        int runs = 0;
        QElapsedTimer waited;
        waited.start();
        db::DbError refused(QString{});
        try {
            db::retryOnConflict([&] {
                ++runs;
                db::Transaction tx;
                db::exec(str("INSERT INTO T (ID, Name) VALUES (2, 'mine')"));
                if (runs <= answers)
                    throw db::DbError(db::busyMessage(), QString(), QString::fromLatin1(db::kBusyAtOnceCode));
                tx.commit();
            });
        } catch (const db::DbError& e) {
            refused = e;
        }
        if (answers < 10) {
            QCOMPARE(refused.message(), QString());
            QCOMPARE(runs, answers + 1);
            QCOMPARE(count(), 2);
        } else {
            QVERIFY(refused.isBusy());
            QCOMPARE(refused.message(), db::busyMessage());
            QVERIFY(waited.elapsed() >= kTestWaitMs);
            QVERIFY(runs > 1);
            QCOMPARE(count(), 1);
        }
    }

    // After the server dropped the session, the next read opens the connection again, set up as the
    // first opening set it up, and reads as before.
    void nextReadOpensTheConnectionAgain() {
        if (!onPostgres())
            QSKIP("a server connection is PostgreSQL's");
        db::ConnectionSettings settings = testsupport::lastSettings();
        settings.lockWaitMs = 4000;
        db::openShared(settings);
        const qint64 before = db::scalar(str("SELECT pg_backend_pid()")).toLongLong();
        dropSharedConnection();
        QCOMPARE(db::scalar(str("SELECT Name FROM T WHERE ID = ?"), {1}).toString(), str("first"));
        QVERIFY(db::scalar(str("SELECT pg_backend_pid()")).toLongLong() != before);
        QCOMPARE(db::scalar(str("SHOW lock_timeout")).toString(), str("4s"));
        QCOMPARE(db::scalar(str("SHOW plan_cache_mode")).toString(), str("force_custom_plan"));
        QCOMPARE(db::scalar(str("SHOW jit")).toString(), str("off"));
        // A transaction begun after a drop begins on the connection opened again.
        dropSharedConnection();
        db::Transaction tx;
        db::exec(str("INSERT INTO T (ID, Name) VALUES (2, 'after')"));
        tx.commit();
        QCOMPARE(count(), 2);
    }

    // A write the drop cuts is rolled back whole and says that nothing was saved; it is never run a
    // second time; the next write is saved.
    void writeCutByTheDropSavesNothing_data() {
        // 0: before its one statement, 1: between its two statements, 2: before its commit
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("one statement of its own") << 0 << false;
        QTest::newRow("between two statements") << 1 << true;
        QTest::newRow("before the commit") << 2 << true;
    }
    void writeCutByTheDropSavesNothing() {
        if (!onPostgres())
            QSKIP("a server connection is PostgreSQL's");
        QFETCH(int, cut);
        QFETCH(bool, inTransaction);
        db::DbError refused(QString{});
        try {
            if (!inTransaction) {
                dropSharedConnection();
                db::exec(str("INSERT INTO T (ID, Name) VALUES (2, 'cut')"));
            } else {
                db::Transaction tx;
                db::exec(str("INSERT INTO T (ID, Name) VALUES (2, 'cut')"));
                if (cut == 1)
                    dropSharedConnection();
                db::exec(str("INSERT INTO T (ID, Name) VALUES (3, 'cut')"));
                if (cut == 2)
                    dropSharedConnection();
                tx.commit();
            }
        } catch (const db::DbError& e) {
            refused = e;
        }
        QVERIFY(refused.isConnectionLost());
        QVERIFY2(refused.message().contains(str("nothing was saved")), qPrintable(refused.message()));
        QVERIFY(!db::Transaction::isOpen());
        QCOMPARE(count(), 1);
        db::exec(str("INSERT INTO T (ID, Name) VALUES (4, 'next')"));
        QCOMPARE(count(), 2);
    }
};

QTEST_MAIN(TestSessions)
#include "tst_sessions.moc"
