#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using db::Currency;

class TestDb : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openEmpty();
        db::exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(50), "
                                "Amount NUMERIC(19,4), D DATE)"));
    }
    void cleanupTestCase() { db::closeShared(); }

    void recordsetCountsAndWalks() {
        for (int i = 1; i <= 3; ++i)
            db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (?, ?)"), {i, QStringLiteral("n%1").arg(i)});
        auto rs = db::Recordset::open(QStringLiteral("SELECT ID, Name FROM T ORDER BY ID"));
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.integer(QStringLiteral("id")), 1); // names ignore case on both drivers
        rs.moveLast();
        QCOMPARE(rs.text(QStringLiteral("NAME")), QStringLiteral("n3"));
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(db::DbError, rs.value(0));
        QCOMPARE(db::Recordset::open(QStringLiteral("SELECT * FROM T WHERE ID > 9")).recordCount(), 0);
    }

    void userTextIsBoundNotJoined() {
        const QString hostile = QStringLiteral("x'); DROP TABLE T; --");
        db::exec(QStringLiteral("INSERT INTO T (ID, Name) VALUES (1, ?)"), {hostile});
        QCOMPARE(db::scalar(QStringLiteral("SELECT Name FROM T WHERE Name = ?"), {hostile}).toString(), hostile);
    }

    void moneyRoundTripsExactly() {
        const Currency a = Currency::fromString(QStringLiteral("12345678901.2345"));
        db::exec(QStringLiteral("INSERT INTO T (ID, Amount) VALUES (1, ?)"), {a.toSql()});
        db::exec(QStringLiteral("INSERT INTO T (ID, Amount) VALUES (2, ?)"), {Currency::fromDouble(0.1).toSql()});
        db::exec(QStringLiteral("INSERT INTO T (ID, Amount) VALUES (3, ?)"), {Currency::fromDouble(0.2).toSql()});
        auto rs = db::Recordset::open(QStringLiteral("SELECT Amount FROM T WHERE ID = 1"));
        QCOMPARE(rs.money(QStringLiteral("Amount")), a);
        const auto sum = Currency::fromVariant(db::scalar(QStringLiteral("SELECT SUM(Amount) FROM T WHERE ID > 1")));
        QCOMPARE(sum, Currency::fromString(QStringLiteral("0.3")));
    }

    void datesBindAndReadBack() {
        const QDate d(2025, 12, 14);
        db::exec(QStringLiteral("INSERT INTO T (ID, D) VALUES (1, ?)"), {d});
        db::exec(QStringLiteral("INSERT INTO T (ID, D) VALUES (2, ?)"), {d.addDays(40)});
        auto rs = db::Recordset::open(QStringLiteral("SELECT D FROM T WHERE D < ? ORDER BY D"), {d.addDays(1)});
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.date(QStringLiteral("D")), d);
    }

    void transactionRollsBackUnlessCommitted() {
        {
            db::Transaction tx;
            db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
        try {
            db::Transaction tx;
            db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
            db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (1)")); // duplicate key
            tx.commit();
            QFAIL("the duplicate key was accepted");
        } catch (const db::DbError&) {
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
        {
            db::Transaction tx;
            db::exec(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
            tx.commit();
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
    }

    void sqliteRunsSafely() {
        if (testsupport::target() != testsupport::Target::SQLite)
            QSKIP("SQLite only");
        QCOMPARE(db::scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        QCOMPARE(db::scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(db::scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
    }

    void unreadableFileIsRefused() {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("junk.db")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        db::ConnectionSettings s;
        s.sqliteFile = f.fileName();
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::openShared(s));
        QVERIFY(!db::isSharedOpen());
    }

    void currencyFromDouble_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("units");
        QTest::newRow("plain") << 12.5 << qint64(125000);
        // exact binary halves of a ten-thousandth
        QTest::newRow("half to even down") << 1.03125 << qint64(10312);
        QTest::newRow("half to even up") << 1.09375 << qint64(10938);
        QTest::newRow("negative half") << -1.03125 << qint64(-10312);
        QTest::newRow("binary noise") << 0.1 + 0.2 << qint64(3000);
    }
    void currencyFromDouble() {
        QFETCH(double, value);
        QFETCH(qint64, units);
        QCOMPARE(Currency::fromDouble(value).units(), units);
    }

    void currencyText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("plain");
        QTest::newRow("integer") << "42" << true << qint64(420000) << "42";
        QTest::newRow("negative fraction") << "-0.25" << true << qint64(-2500) << "-0.25";
        QTest::newRow("fifth place half even") << "1.00005" << true << qint64(10000) << "1";
        QTest::newRow("fifth place half odd") << "1.00015" << true << qint64(10002) << "1.0002";
        QTest::newRow("half with tail") << "1.000051" << true << qint64(10001) << "1.0001";
        QTest::newRow("junk") << "12a" << false << qint64(0) << "0";
        QTest::newRow("empty") << "" << false << qint64(0) << "0";
    }
    void currencyText() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        QFETCH(QString, plain);
        bool parsed = !ok;
        const Currency c = Currency::fromString(text, &parsed);
        QCOMPARE(parsed, ok);
        QCOMPARE(c.units(), units);
        QCOMPARE(c.toPlainString(), plain);
    }

    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("leading");
        QTest::newRow("digits then letters") << "12abc" << 12.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("blanks and sign") << "  -3.5kg" << -3.5;
        QTest::newRow("two points") << "1.2.3" << 1.2;
        QTest::newRow("empty") << "" << 0.0;
    }
    void numbers() {
        QFETCH(QString, text);
        QFETCH(double, leading);
        QCOMPARE(db::leadingNumber(text), leading);
    }

    void roundingAndPlainForm() {
        QCOMPARE(db::roundHalfEven(2.5), 2.0);
        QCOMPARE(db::roundHalfEven(3.5), 4.0);
        QCOMPARE(db::roundHalfEven(-2.5), -2.0);
        QCOMPARE(db::roundHalfEven(1.25, 1), 1.2);
        QCOMPARE(db::plainNumber(1234567.25), QStringLiteral("1234567.25"));
        QCOMPARE(db::plainNumber(1e20), QStringLiteral("100000000000000000000"));
        QCOMPARE(db::plainNumber(-0.0), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(TestDb)
#include "tst_db.moc"
