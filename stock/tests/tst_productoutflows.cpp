// Product outflows: the row each outflow writes (a stock holder of 0 as none, the source's line
// breaks taken out), the delete by source as given, and the update that changes nothing.
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/core/Cls_StockOut.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using testsupport::count;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

const QDate kDay(2025, 12, 16);

// Counts the whole table with no filter on IsDeleted, so a row that was merely flagged as deleted
// would still be counted.
qint64 rows() {
    return count(str("SELECT COUNT(*) FROM data_ProductOutflows"));
}

} // namespace

// Most tests here count or read the whole table, so they depend on starting without outflow rows.
// Qt Test runs init before each test function, and again for each data row, so no case may rely on
// rows added by another.
class TestProductOutflows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
    }
    void cleanupTestCase() { db::closeShared(); }

    void addWritesOneRow_data() {
        QTest::addColumn<int>("holder");
        // A QVariant rather than an int, so that a null one can stand for a NULL column, which 0
        // could not.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("no holder") << 0 << QVariant();
        QTest::newRow("a holder") << 12 << QVariant(12);
    }
    void addWritesOneRow() {
        QFETCH(int, holder);
        QFETCH(QVariant, stored);
        // The figures 41, 3, 25, 1200, 2 and 1 all differ, so two arguments written to each
        // other's columns would fail the checks below.
        stock::Cls_StockOut().Add_OutFlow(kDay, 41, str("SALES"), 3, 25, 1200, 2, 1, holder);
        const auto rs = db::Recordset::open(str("SELECT * FROM data_ProductOutflows"));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.date(str("OutflowDate")), kDay);
        QCOMPARE(rs.integer(str("SourceId")), 41);
        QCOMPARE(rs.text(str("Source")), str("SALES"));
        QCOMPARE(rs.integer(str("ProductId")), 3);
        QCOMPARE(rs.integer(str("Qty")), 25);
        QCOMPARE(rs.integer(str("Rate")), 1200);
        QCOMPARE(rs.integer(str("SessionID")), 2);
        QCOMPARE(rs.integer(str("BusinessUnitID")), 1);
        // Compared as nullness first: a holder of 0 must give NULL, while 12 must give a value.
        // The number is read only in the second case.
        QCOMPARE(rs.isNull(str("StockHolderID")), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(rs.integer(str("StockHolderID")), stored.toInt());
        QCOMPARE(rs.integer(str("IsDeleted")), 0);
    }

    // The source as stored, and which texts given to the delete find it again.
    void deleteFindsTheSourceAsStored_data() {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("deletedBy");
        QTest::addColumn<qint64>("left");
        QTest::newRow("plain") << str("SALES") << str("SALES") << str("SALES") << qint64(0);
        QTest::newRow("apostrophe") << str("Ali's bill") << str("Ali's bill") << str("Ali's bill") << qint64(0);
        // The add stores "StockOut", but the delete looks for the text exactly as given, break
        // included. That matches nothing, so one row is left; the next case passes "StockOut" and
        // leaves none.
        QTest::newRow("line break, given with it")
            << str("Stock\r\nOut") << str("StockOut") << str("Stock\r\nOut") << qint64(1);
        QTest::newRow("line break, given without it")
            << str("Stock\r\nOut") << str("StockOut") << str("StockOut") << qint64(0);
        QTest::newRow("another source") << str("SALES") << str("SALES") << str("PURCHASE") << qint64(1);
    }
    void deleteFindsTheSourceAsStored() {
        QFETCH(QString, added);
        QFETCH(QString, stored);
        QFETCH(QString, deletedBy);
        QFETCH(qint64, left);
        stock::Cls_StockOut out;
        out.Add_OutFlow(kDay, 7, added, 1, 1, 1, 1, 1, 0);
        out.Add_OutFlow(kDay, 8, added, 1, 1, 1, 1, 1, 0); // another document of the same source
        QCOMPARE(db::scalar(str("SELECT Source FROM data_ProductOutflows WHERE SourceId = 7")).toString(), stored);
        out.Delete_OutFlow(7, deletedBy);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_ProductOutflows WHERE SourceId = 7")), left);
        // Document 8 has the same source text as 7, so its survival shows that the delete matches
        // on the source id too.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_ProductOutflows WHERE SourceId = 8")), 1);
    }

    // An exception from the delete would fail this test; returning normally is the main thing
    // checked.
    void deleteOfNoRowsIsNoError() {
        stock::Cls_StockOut().Delete_OutFlow(99, str("SALES"));
        QCOMPARE(rows(), 0);
    }

    void updateChangesNothing() {
        stock::Cls_StockOut out;
        out.Add_OutFlow(kDay, 7, str("SALES"), 1, 5, 10, 1, 1, 0);
        // Everything but the source id and the source differs from the add, so the row is found by
        // its key yet must keep quantity 5 and its first date.
        out.Update_OutFlow(kDay.addDays(1), 7, str("SALES"), 2, 50, 100, 2, 2, 3);
        const auto rs = db::Recordset::open(str("SELECT ProductId, Qty, Rate, OutflowDate FROM data_ProductOutflows"));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.integer(str("Qty")), 5);
        QCOMPARE(rs.date(str("OutflowDate")), kDay);
    }

    // They join the caller's transaction: a rollback takes the row back.
    void addJoinsTheCallersTransaction() {
        {
            // Never committed: leaving the inner block destroys it, which rolls the insert back.
            // The count inside the block sees 1 row, the one after it 0.
            db::Transaction transaction;
            stock::Cls_StockOut().Add_OutFlow(kDay, 7, str("SALES"), 1, 5, 10, 1, 1, 0);
            QCOMPARE(rows(), 1);
        }
        QCOMPARE(rows(), 0);
    }

    // A source longer than the column holds is refused alike on both databases, and writes nothing.
    void overlongSourceIsRefused() {
        // Exactly 50 characters is the longest source accepted. The 51 tried below must throw,
        // leaving only the first row.
        const QString fits(50, QLatin1Char('S'));
        stock::Cls_StockOut out;
        out.Add_OutFlow(kDay, 7, fits, 1, 5, 10, 1, 1, 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, out.Add_OutFlow(kDay, 8, fits + str("S"), 1, 5, 10, 1, 1, 0));
        QCOMPARE(rows(), 1);
    }
};

// Runs the tests on a QCoreApplication, without a GUI, as nothing here needs a window.
QTEST_GUILESS_MAIN(TestProductOutflows)
#include "tst_productoutflows.moc"
