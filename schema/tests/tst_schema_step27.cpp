// A book that stopped at step 26 gets each Bejak bill line that names its sale paired with the very
// sale line it took, where the sale's lines and the bill lines tell which; the rest stay unpaired.
// Afterwards a sale line is on one bill line at most, and the lots' view gives each line's key.
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "schema/Schema.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>
#include <algorithm>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

using testsupport::count;

// Every document and line in this test carries this one date, so the date cannot decide a pairing;
// product, lot, vehicle, quantity and weight are left to do it.
const QDate kSold(2025, 12, 3);

qint64 document(const char* type, int number, int session) {
    return db::insertReturningId(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID) "
                                     "VALUES (?, ?, ?, ?) RETURNING SalesID"),
                                 {str(type), number, kSold, session});
}

// A line "quantity|weight|lot|vehicle|product" (the product 1 or 2), naming `sale` when given.
qint64 line(qint64 document, const QString& cells, const QList<int>& products, const QVariant& sale = {}) {
    // "5|200|L7|V-1" gives quantity 5, weight 200, lot L7 and vehicle V-1. With no fifth cell the
    // product text defaults to "1", which becomes index 0 in the list; "2" becomes index 1. A
    // number outside the list would make at() fail. Cells are not trimmed, so the blanks in " l7 "
    // reach the database.
    const QStringList c = cells.split(QLatin1Char('|'));
    return db::insertReturningId(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, "
                                     "Weight, UnitRate, Amount, LotNo, "
                                     "DVehicleNo, DDate, FromSalesID) VALUES (?, ?, ?, ?, 1000, ?, ?, ?, ?, "
                                     "?) RETURNING SalesDetailID"),
                                 {document, products.at(c.value(4, str("1")).toInt() - 1),
                                  c.value(0).toDouble(), c.value(1).toDouble(),
                                  db::Currency::fromString(str("0")).toSql(), c.value(2), c.value(3), kSold,
                                  sale.isValid() ? sale : QVariant(QMetaType::fromType<qint64>())});
}

} // namespace

class TestSchemaStep27 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    // Each bill line is on a bill of its own; "paired" gives, for each, the sale line it is paired
    // with (its place among the sale's lines), -1 for none.
    void upgradePairsBillLinesWithSaleLines_data() {
        // QtTest runs the test below once for each row added here. "paired" needs one entry for
        // each entry of "bill", because the test reads the two by the same index.
        QTest::addColumn<QStringList>("sale");
        QTest::addColumn<QStringList>("bill");
        QTest::addColumn<QList<int>>("paired");
        // The quantities differ, 10 against 8, but the sale has a single line of that product, lot
        // and vehicle, so nothing else could be meant.
        QTest::newRow("one line, its quantity changed on the bill")
            << QStringList{str("10|0|L7|V-1")} << QStringList{str("8|0|L7|V-1")} << QList<int>{0};
        QTest::newRow("lot and vehicle in other letters and blanks")
            << QStringList{str("10|0| l7 |v-1")} << QStringList{str("10|0|L7|V-1 ")} << QList<int>{0};
        // Lot and vehicle fit both sale lines, so the quantity decides: 5 is the line at place 0.
        QTest::newRow("two lines of the lot, one billed")
            << QStringList{str("5|0|L7|V-1"), str("10|0|L7|V-1")} << QStringList{str("5|0|L7|V-1")}
            << QList<int>{0};
        // The bill lines come in the opposite order to the sale's, so pairing by position would
        // give 0, 1 instead of 1, 0.
        QTest::newRow("two lines of the lot, both billed")
            << QStringList{str("5|0|L7|V-1"), str("10|0|L7|V-1")}
            << QStringList{str("10|0|L7|V-1"), str("5|0|L7|V-1")} << QList<int>{1, 0};
        // Both sale lines have quantity 5; the weight of 300 picks the second.
        QTest::newRow("two lines told apart by their weight")
            << QStringList{str("5|200|L7|V-1"), str("5|300|L7|V-1")} << QStringList{str("5|300|L7|V-1")}
            << QList<int>{1};
        QTest::newRow("another product's line of the lot")
            << QStringList{str("10|0|L7|V-1|1"), str("10|0|L7|V-1|2")} << QStringList{str("10|0|L7|V-1|2")}
            << QList<int>{1};
        QTest::newRow("another vehicle's line of the lot")
            << QStringList{str("10|0|L7|V-1"), str("10|0|L7|V-2")} << QStringList{str("10|0|L7|V-2")}
            << QList<int>{1};
        QTest::newRow("two lines alike: ambiguous") << QStringList{str("5|0|L7|V-1"), str("5|0|L7|V-1")}
                                                    << QStringList{str("5|0|L7|V-1")} << QList<int>{-1};
        // 7 is neither 5 nor 10, and with two candidates left the nearer one is not taken.
        QTest::newRow("a quantity neither line has: ambiguous")
            << QStringList{str("5|0|L7|V-1"), str("10|0|L7|V-1")} << QStringList{str("7|0|L7|V-1")}
            << QList<int>{-1};
        // Either bill line alone would find its sale line, but the two claim the same one, so
        // neither gets it.
        QTest::newRow("one line on two bills: ambiguous")
            << QStringList{str("10|0|L7|V-1")} << QStringList{str("10|0|L7|V-1"), str("10|0|L7|V-1")}
            << QList<int>{-1, -1};
        QTest::newRow("no line of the bill line's lot")
            << QStringList{str("10|0|L8|V-1")} << QStringList{str("10|0|L7|V-1")} << QList<int>{-1};
    }
    void upgradePairsBillLinesWithSaleLines() {
        QFETCH(QStringList, sale);
        QFETCH(QStringList, bill);
        QFETCH(QList<int>, paired);
        // The lines have to be written at version 26, with the sale's key but no sale line's key,
        // for the step to have something to pair.
        testsupport::openAtVersion(26);
        QCOMPARE(schema::storedVersion(db::shared()), 26);
        const int session = testsupport::fixture::addSessionRow(str("Session 2025"), true);
        const QList<int> products{testsupport::fixture::addProduct(1, str("Rice")),
                                  testsupport::fixture::addProduct(2, str("Wheat"))};
        // All the sale lines of a data row go on this one sale, so the sale's key alone cannot
        // tell them apart.
        const qint64 saleId = document("SALES", 1, session);
        QList<qint64> saleLines, billLines;
        // The ids are kept in the order of the cells, which is what the places in "paired" count
        // from.
        for (const QString& cells : sale)
            saleLines << line(saleId, cells, products);
        int number = 0;
        // A new document for each line, numbered from 1. Passing saleId fills FromSalesID, which
        // the unnamed line after the loop leaves null. That line copies the sale's first line cell
        // for cell, so it would be an easy match if the missing sale key were overlooked.
        for (const QString& cells : bill)
            billLines << line(document("BEJAK", ++number, session), cells, products, saleId);
        // A line of an older bill that names no sale stays unpaired.
        const qint64 unnamed = line(document("BEJAK", ++number, session), sale.first(), products);

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        for (qsizetype i = 0; i < billLines.size(); ++i) {
            const QVariant named =
                db::scalar(str("SELECT FromSalesDetailID FROM data_SalesDetailInfo WHERE SalesDetailID = ?"),
                           {billLines[i]});
            // -1 asks for a null key. Otherwise the place is turned into the id of that sale line:
            // for {1, 0} the first bill line must name the second sale line and the second bill
            // line the first.
            if (paired.at(i) < 0)
                QVERIFY2(named.isNull(), qPrintable(named.toString()));
            else
                QCOMPARE(named.toLongLong(), saleLines.at(paired.at(i)));
        }
        QVERIFY(db::scalar(str("SELECT FromSalesDetailID FROM data_SalesDetailInfo WHERE SalesDetailID = ?"),
                           {unnamed})
                    .isNull());
        // Each sale line is on one bill line at most, and the lots' view names it.
        const auto taken = std::find_if(paired.cbegin(), paired.cend(), [](int at) { return at >= 0; });
        // Picks a sale line for the checks below: the first one paired, so {1, 0} gives the line
        // at place 1. Where the row expects no pairing it falls back to the sale's first line.
        const qint64 held = taken != paired.cend() ? saleLines.at(*taken) : saleLines.first();
        // With nothing paired, no bill line holds that sale line yet, so the insert below would be
        // a first claim and prove nothing. The unnamed line is made to hold it here, which must
        // succeed for the refusal to count as a second claim.
        if (taken == paired.cend())
            db::exec(str("UPDATE data_SalesDetailInfo SET FromSalesDetailID = ? WHERE SalesDetailID = ?"),
                     {held, unnamed});
        // The sale line is already held by another line, so a second row naming it must be turned
        // away by the database itself, whatever document it is written to.
        QVERIFY(testsupport::refused(
            str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, FromSalesDetailID) "
                "VALUES (?, ?, 1, ?)"),
            {saleId, products.first(), held}));
        // The view must give the sale line under its own key and its own sale, and once: being
        // named by a bill line must not double the row.
        QCOMPARE(count(str("SELECT COUNT(*) FROM vw_LotNo WHERE SalesDetailID = ? AND SalesID = ?"),
                       {held, saleId}),
                 1);
    }
};

QTEST_MAIN(TestSchemaStep27)
#include "tst_schema_step27.moc"
