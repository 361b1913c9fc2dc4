// A book that stopped at step 23 gets its Bejak bills paired with their purchases by key where the
// bill's purchase text names exactly one purchase of its session, and their lines with the sales they
// copy where exactly one sale line matches; the delete guard then reads the key.
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

using testsupport::count;

// For a bill, billNo holds the typed text that names its purchase; the purchases and sales here
// leave it empty.
qint64 document(const char* type, int number, int session, const QDate& date, const QVariant& billNo = {}) {
    return db::insertReturningId(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, "
                                     "BillNo) VALUES (?, ?, ?, ?, ?) "
                                     "RETURNING SalesID"),
                                 {str(type), number, date, session, billNo});
}

// Weight, rate and amount are the same on every line, so they cannot tell two lines apart. Vehicle
// and date stay empty unless given: the bill lines below leave out the vehicle so that the test
// can see whether the upgrade fills it in.
qint64 line(qint64 document, int product, double quantity, const char* lot, const QVariant& vehicle = {},
            const QDate& date = {}) {
    return db::insertReturningId(
        str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, UnitRate, Amount, "
            "LotNo, "
            "DVehicleNo, DDate) VALUES (?, ?, ?, 0, 100, ?, ?, ?, ?) RETURNING SalesDetailID"),
        {document, product, quantity, db::Currency::fromString(str("0")).toSql(), str(lot), vehicle,
         date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>())});
}

// Table and column names cannot be bound as parameters, so they are put into the text, while the
// id is bound.
QVariant column(const char* table, const char* column, const char* key, qint64 id) {
    return db::scalar(str("SELECT %1 FROM %2 WHERE %3 = ?").arg(str(column), str(table), str(key)), {id});
}

} // namespace

class TestSchemaStep24 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradePairsBillsWhereTheTextIsPlain() {
        testsupport::openAtVersion(23);
        QCOMPARE(schema::storedVersion(db::shared()), 23);
        const int session = testsupport::fixture::addSessionRow(str("Session 2025"), true);
        const int other = testsupport::fixture::addSessionRow(str("Session 2024"), false);
        const int rice = testsupport::fixture::addProduct(1, str("Rice"));
        const QDate bought(2025, 12, 1), soldOn(2025, 12, 3);
        const qint64 purchase = document("PURCHASE", 12, session, bought);
        // The same number in another session. If the session were ignored, "12" would name two
        // purchases and no bill could be paired.
        document("PURCHASE", 12, other, bought);
        line(purchase, rice, 100, "L7");
        const qint64 sale = document("SALES", 1, session, soldOn);
        line(sale, rice, 50, "L7", str("V-1"));
        // Two lines alike in product, quantity, lot and date but with different vehicles. A bill
        // line of 30 fits both, so there is no single sale line to take the vehicle from.
        const qint64 twice = document("SALES", 2, session, soldOn);
        line(twice, rice, 30, "L7", str("V-1"));
        line(twice, rice, 30, "L7", str("V-2"));

        // The blanks around 12 must not stop the bill from finding purchase 12.
        const qint64 plain = document("BEJAK", 1, session, QDate(2025, 12, 10), str(" 12 "));
        // Fits the single line of 50 on sale 1, although the lot is written with a small letter.
        const qint64 matched = line(plain, rice, 50, "l7", {}, soldOn);
        const qint64 ambiguous = line(plain, rice, 30, "L7", {}, soldOn);
        // Same product, quantity and lot as the matched line, but dated 4 December where the sale
        // is of 3 December, so the date alone keeps it unpaired.
        const qint64 unmatched = line(plain, rice, 50, "L7", {}, QDate(2025, 12, 4));
        // A sale on two older bills of the lot: neither is paired with it.
        line(document("SALES", 3, session, soldOn), rice, 40, "L7", str("V-1"));
        // Both bills name purchase 12 properly, so what is in doubt is their lines: each fits the
        // one sale line of 40, and giving it to either would be a guess.
        const qint64 first =
            line(document("BEJAK", 4, session, QDate(2025, 12, 10), str("12")), rice, 40, "L7", {}, soldOn);
        const qint64 second =
            line(document("BEJAK", 5, session, QDate(2025, 12, 10), str("12")), rice, 40, "L7", {}, soldOn);
        // "012" differs from "12" as text and is not read as the same number; "7" on the next bill
        // names no purchase at all.
        const qint64 padded = document("BEJAK", 2, session, QDate(2025, 12, 10), str("012"));
        const qint64 missing = document("BEJAK", 3, session, QDate(2025, 12, 10), str("7"));
        // Read before the upgrade, because the step removes this view. The three are bills 1, 4
        // and 5, those whose text is 12 once blanks are dropped.
        QCOMPARE(count(str("SELECT COUNT(*) FROM vw_BejakBillPurchases WHERE PurchaseID = ?"), {purchase}),
                 3);

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        QCOMPARE(column("data_SalesInfo", "PurchaseID", "SalesID", plain).toLongLong(), purchase);
        for (qint64 bill : {padded, missing})
            QVERIFY(column("data_SalesInfo", "PurchaseID", "SalesID", bill).isNull());
        // The purchase itself must not come out paired, though it sits in the same table as the
        // bills.
        QVERIFY(column("data_SalesInfo", "PurchaseID", "SalesID", purchase).isNull());
        QCOMPARE(column("data_SalesDetailInfo", "FromSalesID", "SalesDetailID", matched).toLongLong(), sale);
        // The bill line was written without a vehicle, so V-1 can only have come from the sale
        // line it was paired with.
        QCOMPARE(column("data_SalesDetailInfo", "DVehicleNo", "SalesDetailID", matched).toString(),
                 str("V-1"));
        // A line left unpaired must not pick up a vehicle either, even where, as for the two lines
        // of 40, the candidate sale line has one.
        for (qint64 l : {ambiguous, unmatched, first, second}) {
            QVERIFY(column("data_SalesDetailInfo", "FromSalesID", "SalesDetailID", l).isNull());
            QVERIFY(column("data_SalesDetailInfo", "DVehicleNo", "SalesDetailID", l).isNull());
        }
        // Counts over the whole table, so a key set on a purchase's or a sale's own line would
        // show up as well.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE FromSalesID IS NOT NULL")), 1);

        // The guard's rule reads the bill's key; the view that paired by text is gone.
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM TableRelationships WHERE ForeignTableName = 'data_SalesInfo' "
                      "AND ForeignKey = 'PurchaseID' AND TableName = 'DATA_SALESINFO' AND PrimaryKey = "
                      "'SALESID' AND ErrorMessage = 'This Purchase is Used in Bejak Bills...'")),
            1);
        // Compared in capitals so that a rule left behind under another spelling of the view's
        // name is still found.
        QCOMPARE(count(str("SELECT COUNT(*) FROM TableRelationships WHERE UPPER(ForeignTableName) = "
                           "'VW_BEJAKBILLPURCHASES'")),
                 0);
        QVERIFY(
            !db::shared().tables(QSql::Views).contains(str("vw_bejakbillpurchases"), Qt::CaseInsensitive));
    }
};

QTEST_MAIN(TestSchemaStep24)
#include "tst_schema_step24.moc"
