// Lots through the lot view: what remains of a lot as the search list sums it, and the look-up of a
// lot's supplier and vehicle from its newest purchase, by lot and product, on both databases.
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "sales/core/LotLookup.h"
#include "sales/tests/SalesBook.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace salestest;

namespace {

qint64 addDocument(const char* type, int number, int session, QVariant party, const QString& vehicle) {
    return db::insertReturningId(
        str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, PartyID, VehicleNo) "
            "VALUES (?, ?, ?, ?, ?, ?) RETURNING SalesID"),
        {str(type), number, kDay, session, party, vehicle});
}

void addLine(qint64 document, int product, double quantity, const QVariant& lot, QVariant supplier = {},
             const QString& vehicle = {}) {
    db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, UnitRate, Amount, "
                 "LotNo, PartyID, DVehicleNo) VALUES (?, ?, ?, 0, 100, 0, ?, ?, ?)"),
             {document, product, quantity, lot, supplier, vehicle});
}

// What remains of each lot with something left, as "lot balance", by lot.
QStringList balances(const QList<qint64>& products = {}) {
    QString sql = str("SELECT LotNo, SUM(InQuantity) - SUM(OutQuantity) AS BAL_QTY FROM vw_LotNo "
                      "GROUP BY PartyTitle, VehicleNo, ProductID, ProductTitle, LotNo "
                      "HAVING SUM(InQuantity) - SUM(OutQuantity) <> 0");
    QVariantList values;
    for (qint64 p : products) {
        sql += str(" AND ProductID = ?");
        values << p;
    }
    const db::Recordset rs = db::Recordset::open(sql + str(" ORDER BY LotNo"), values);
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.at(r, str("LotNo")).toString() + str(" ") + QString::number(rs.at(r, str("BAL_QTY")).toDouble());
    return out;
}

} // namespace

class TestLotLookup : public QObject {
    Q_OBJECT

    SalesBook m_book;
    int m_other = 0;

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeSalesBook();
        m_other = m_book.customer1; // a second supplier
        // Lot L1 of rice bought twice (the second purchase is the newest), L2 of wheat once, and rice
        // of L1 sold on two lines naming the first purchase's supplier and vehicle.
        const qint64 first = addDocument("PURCHASE", 12, m_book.session, m_book.supplier, str("LHR-1"));
        addLine(first, m_book.productA, 100, str("L1"));
        addLine(first, m_book.productB, 40, str("L2"));
        const qint64 second = addDocument("PURCHASE", 13, m_book.session, m_other, str("KHI-9"));
        addLine(second, m_book.productA, 10, str("l1 "));
        const qint64 sale = addDocument("SALES", 1, m_book.session, m_book.customer2, QString());
        addLine(sale, m_book.productA, 30, str("L1"), m_book.supplier, str("LHR-1"));
        addLine(sale, m_book.productA, 20, str("L1"), m_book.supplier, str("LHR-1"));
        // Documents of other kinds never count, not even with a lot number.
        const qint64 stockIn = addDocument("STOCKIN", 1, m_book.session, QVariant(), QString());
        addLine(stockIn, m_book.productA, 999, str("L1"));
    }
    void cleanupTestCase() { db::closeShared(); }

    void balancesOfLots() {
        QCOMPARE(balances(), (QStringList{str("L1 50"), str("L2 40"), str("l1  10")}));
        QCOMPARE(balances({m_book.productB}), QStringList{str("L2 40")});
        // Sold out: the lot leaves the list.
        const qint64 sale = addDocument("SALES", 2, m_book.session, m_book.customer2, QString());
        addLine(sale, m_book.productA, 50, str("L1"), m_book.supplier, str("LHR-1"));
        QCOMPARE(balances(), (QStringList{str("L2 40"), str("l1  10")}));
    }

    void purchaseNumbersAsTheBillFindsThem_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("lines");
        QTest::newRow("PV-12") << str("PV-12") << 2;
        QTest::newRow("leading zero") << str("PV-012") << 0;
        QTest::newRow("a sale's number") << str("PV-1") << 0;
    }
    void purchaseNumbersAsTheBillFindsThem() {
        QFETCH(QString, number);
        QFETCH(int, lines);
        const db::Recordset rs = db::Recordset::open(
            str("SELECT LotNo FROM vw_LotNo WHERE SalesVNo = ? AND SessionID = ? AND Type = 'PURCHASE'"),
            {number, m_book.session});
        QCOMPARE(rs.recordCount(), lines);
    }

    // Each row: the lot typed, the product chosen (0 none), and the supplier ("first", "other", "")
    // and vehicle found; "none" when nothing is found.
    void newestPurchaseOfALot_data() {
        QTest::addColumn<QString>("lot");
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("vehicle");
        QTest::newRow("newest of two purchases, any case and blanks") << str("L1") << 0 << str("other")
                                                                      << str("KHI-9");
        QTest::newRow("typed with blanks and in small letters") << str("  l1 ") << 1 << str("other")
                                                                << str("KHI-9");
        QTest::newRow("of the chosen product only") << str("L1") << 2 << str("none") << str("");
        QTest::newRow("another lot") << str("L2") << 2 << str("first") << str("LHR-1");
        QTest::newRow("no such lot") << str("L9") << 0 << str("none") << str("");
        QTest::newRow("a quote is only a character") << str("L1' OR '1'='1") << 0 << str("none") << str("");
        QTest::newRow("blanks: newest purchase of the product") << str("   ") << 2 << str("first")
                                                                << str("LHR-1");
        QTest::newRow("blanks, no product: newest purchase") << str(" ") << 0 << str("other") << str("KHI-9");
    }
    void newestPurchaseOfALot() {
        QFETCH(QString, lot);
        QFETCH(int, product);
        QFETCH(QString, supplier);
        QFETCH(QString, vehicle);
        const std::optional<qint64> chosen =
            product == 0 ? std::nullopt
                         : std::optional<qint64>(product == 1 ? m_book.productA : m_book.productB);
        const auto found = sales::newestLotPurchase(lot, chosen);
        if (supplier == str("none")) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(found->supplierId.value_or(0), supplier == str("first") ? m_book.supplier : m_other);
        QCOMPARE(found->vehicleNo, vehicle);
    }

    // One product's purchase of a lot seeks that product's lines of the lot: stepping back over every
    // line of the lot costs as many steps as documents share the lot number (SQLite's plan).
    void lotAndProductSeekTheProductsLines() {
        if (db::driver() != db::Driver::SQLite)
            QSKIP("the plans read here are SQLite's");
        const sales::LotPurchaseQuery q = sales::newestLotPurchaseQuery(str("L1"), m_book.productA);
        const QStringList steps = testsupport::sqlitePlan(q.sql, q.values);
        QVERIFY(!steps.isEmpty());
        QVERIFY2(!steps.filter(str("SEARCH d ")).filter(str("=? AND ProductID=?")).isEmpty(),
                 qPrintable(steps.join(str("\n"))));
    }

    void aPurchaseWithoutPartyGivesNoSupplier() {
        const qint64 bought = addDocument("PURCHASE", 14, m_book.session, QVariant(), QString());
        addLine(bought, m_book.productB, 5, str("L5"));
        const auto found = sales::newestLotPurchase(str("L5"), std::nullopt);
        QVERIFY(found);
        QVERIFY(!found->supplierId);
        QCOMPARE(found->vehicleNo, QString());
    }
};

QTEST_MAIN(TestLotLookup)
#include "tst_lotlookup.moc"
