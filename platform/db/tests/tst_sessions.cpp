// What a workstation meets when another holds a lock past the lock wait, and when the server drops
// its connection: the program's own message, nothing written, and the next statement working.
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QSemaphore>
#include <QtTest>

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
        QSemaphore holding, release;
        QString otherFailure;
        std::thread other([&] {
            try {
                QSqlDatabase database = testsupport::openSecondConnection(str("other"));
                {
                    db::Transaction tx(database);
                    db::exec(str("UPDATE T SET Name = 'other' WHERE ID = 1"), {}, database);
                    holding.release();
                    release.tryAcquire(1, kHoldMs);
                }
                database.close();
            } catch (const db::DbError& e) {
                otherFailure = e.message();
                holding.release();
            }
            QSqlDatabase::removeDatabase(str("other"));
        });
        holding.acquire();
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
        release.release();
        other.join();
        QCOMPARE(otherFailure, QString());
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
