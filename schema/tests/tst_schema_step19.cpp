// Document lines carry their document's date beside its session: a book that stopped at step 18 gets
// every line's date on upgrade, whatever was written to its documents and lines before, and whatever
// writes a line or its document afterwards, the line's session and date stay its document's.
#include "platform/db/Db.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

using testsupport::count;

// The sessions the documents below are moved between.
void sessions() {
    for (int id : {1, 2, 3, 7, 9})
        db::exec(str("INSERT INTO SessionInfo (SessionID, SessionTitle) VALUES (?, ?)"),
                 {id, str("Session %1").arg(id)});
}

qint64 document(int number, const QDate& day, int session) {
    return db::insertReturningId(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID) "
                                     "VALUES ('PURCHASE', ?, ?, ?) RETURNING SalesID"),
                                 {number, day, session});
}

qint64 line(qint64 documentId, double quantity) {
    return db::insertReturningId(
        str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight) "
            "VALUES (?, NULL, ?, 40) RETURNING SalesDetailID"),
        {documentId, quantity});
}

// The lines whose session or date is not their document's.
qint64 linesApart() {
    return count(str("SELECT COUNT(*) FROM data_SalesDetailInfo d INNER JOIN data_SalesInfo s "
                     "ON s.SalesID = d.SalesID WHERE d.SessionID IS NULL OR d.SalesDate IS NULL "
                     "OR d.SessionID <> s.SessionID OR d.SalesDate <> s.SalesDate"));
}

// The writes that touch a line's session or date, run on a book of two documents (numbers 1 and 2)
// with two lines on the first.
void writes_data() {
    QTest::addColumn<QString>("write");
    QTest::newRow("a new line") << QString();
    QTest::newRow("the document's date changed")
        << str("UPDATE data_SalesInfo SET SalesDate = '2024-12-31' WHERE SalesVNo = 1");
    QTest::newRow("the document's session changed")
        << str("UPDATE data_SalesInfo SET SessionID = 7 WHERE SalesVNo = 1");
    QTest::newRow("the document's date and session changed")
        << str("UPDATE data_SalesInfo SET SessionID = 3, SalesDate = '2024-08-15'");
    QTest::newRow("the line moved to another document") << str(
        "UPDATE data_SalesDetailInfo SET SalesID = (SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 2) "
        "WHERE Quantity = 5");
    QTest::newRow("the line's session written over") << str("UPDATE data_SalesDetailInfo SET SessionID = 9");
    QTest::newRow("the line's quantity changed") << str("UPDATE data_SalesDetailInfo SET Quantity = 20");
}

void book() {
    sessions();
    const qint64 first = document(1, QDate(2024, 7, 1), 1);
    document(2, QDate(2025, 1, 2), 2);
    line(first, 5);
    line(first, 6);
}

} // namespace

class TestSchemaStep19 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeGivesEveryLineItsDocumentsDate_data() { writes_data(); }
    void upgradeGivesEveryLineItsDocumentsDate() {
        QFETCH(QString, write);
        testsupport::openAtVersion(18);
        QCOMPARE(schema::storedVersion(db::shared()), 18);
        book();
        if (!write.isEmpty())
            db::exec(write);

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        QCOMPARE(linesApart(), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo")), 2);
        const QStringList indexes = testsupport::indexNames();
        QVERIFY(indexes.contains(str("ix_data_salesdetailinfo_sessionproductdate")));
        QVERIFY(indexes.contains(str("ix_data_salesdetailinfo_productdate")));
        QVERIFY(!indexes.contains(str("ix_data_salesdetailinfo_sessionproduct")));
        // The triggers the step wrote keep an upgraded book as they keep a new one.
        db::exec(str("UPDATE data_SalesInfo SET SalesDate = ?, SessionID = 3 WHERE SalesVNo = 1"),
                 {QDate(2024, 8, 20)});
        line(db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 2")).toLongLong(), 8);
        QCOMPARE(linesApart(), 0);
        // The ledger's lines are dated by the line and still list every line of a purchase.
        QCOMPARE(count(str("SELECT COUNT(*) FROM vw_ProductPurchaseSalesLedger WHERE InQuantity > 0")), 3);
        QCOMPARE(count(str("SELECT COUNT(*) FROM vw_LotNo WHERE SessionID = 3")) +
                     count(str("SELECT COUNT(*) FROM vw_LotNo WHERE SessionID <> 3")),
                 3);
    }

    void linesKeepTheirDocumentsDate_data() { writes_data(); }
    void linesKeepTheirDocumentsDate() {
        QFETCH(QString, write);
        book();
        QCOMPARE(linesApart(), 0);
        if (!write.isEmpty())
            db::exec(write);
        QCOMPARE(linesApart(), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo")), 2);
    }
};

QTEST_MAIN(TestSchemaStep19)
#include "tst_schema_step19.moc"
