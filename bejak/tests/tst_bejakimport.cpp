// The lot import of a Bejak bill: a purchase voucher's lot and vehicle, and every sale of them from
// the purchase date to the bill date (any session, any customer), each sale line once; the vehicle
// alone when the purchase names no lot; a purchase naming neither refused; the default rate.
#include "bejak/core/LotImport.h"
#include "bejak/tests/BejakBook.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace bejaktest;

namespace {

// The last day the import takes, and it counts itself: sale 6, dated this day, is expected, and
// sale 7 of the day after is not.
const QDate kBillDay(2025, 12, 10);

// A line's "date quantity weight rate amount".
QStringList summary(const QList<bejak::BejakLine>& lines) {
    // Cell 3 is the lot, which stands in the text between date and quantity, so a sale of the
    // wrong lot fails the comparison. A lot stored with a trailing blank shows as two blanks.
    QStringList out;
    for (const bejak::BejakLine& line : lines) {
        const QStringList c = bejak::bejakCells(line);
        out << QStringList{c.value(1), c.value(3), c.value(4), c.value(5), c.value(6), c.value(7)}.join(
            QLatin1Char(' '));
    }
    return out;
}

} // namespace

// The schema is opened and the sales are entered afresh before each data row. Purchase 12 is left
// to the tests, since its lot, vehicle and session change by row.
class TestBejakImport : public QObject {
    Q_OBJECT

    SalesBook m_book;
    // Its dates end on 30 June 2025, yet sale 4 is entered in it for December, so a sale's session
    // can't decide whether it is imported.
    int m_other = 0; // an older session

    // Without a weight a line's amount is quantity times rate; with one it is weight times rate
    // over 40, so 1200 at 1000 gives 30000 whatever the 30 bags.
    LotLine sold(const char* lot, const char* vehicle, double quantity, double weight = 0,
                 double rate = 100) {
        return {m_book.productA, str(lot), quantity, weight, rate, m_book.supplier, str(vehicle)};
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeBejakBook();
        m_other = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                 QDate(2025, 6, 30), false);
        // The sales around purchase 12's lot L7 on V-1, bought on 1 December.
        addSale(m_book.session, 1, QDate(2025, 11, 30), m_book.customer1, {sold("L7", "V-1", 5)}); // before
        // Dated on the purchase day itself: the lower end of the range counts too.
        addSale(m_book.session, 2, kPurchaseDay, m_book.customer1, {sold("L7", "V-1", 30, 1200, 1000)});
        // Two lots on one sale: a purchase of L7 may take the first line and must leave the
        // second.
        addSale(m_book.session, 3, QDate(2025, 12, 5), m_book.customer2,
                {sold("L7", "V-1", 20), sold("L9", "V-1", 7)});
        // The lot and vehicle are matched whatever their case or trailing blank, but the lot is
        // loaded as it was entered, hence "l7  10" in the expected rows.
        addSale(m_other, 4, QDate(2025, 12, 7), m_book.customer2, {sold("l7 ", "v-1", 10)}); // any session
        // The same lot number on another vehicle, which the rows for L7 on V-1 must not pick up.
        addSale(m_book.session, 5, QDate(2025, 12, 8), m_book.customer1, {sold("L7", "V-2", 3)});
        addSale(m_book.session, 6, kBillDay, m_book.customer1, {sold("L7", "V-1", 1)});
        addSale(m_book.session, 7, QDate(2025, 12, 11), m_book.customer1, {sold("L7", "V-1", 2)}); // after
    }
    void cleanupTestCase() { db::closeShared(); }

    // Each row: the purchase's lines (lot, vehicle) as "lot/vehicle", and the lines loaded.
    void importedLines_data() {
        QTest::addColumn<QStringList>("lots");
        QTest::addColumn<double>("defaultRate");
        QTest::addColumn<QStringList>("lines");
        // Sales 2, 3, 4 and 6. Sale 1 falls a day before the purchase and sale 7 a day after the
        // bill.
        const QStringList lot7{str("01-Dec-2025 L7 30 1200 1000 30000"), str("05-Dec-2025 L7 20 0 100 2000"),
                               str("07-Dec-2025 l7  10 0 100 1000"), str("10-Dec-2025 L7 1 0 100 100")};
        QTest::newRow("one lot") << QStringList{"L7/V-1"} << 0.0 << lot7;
        QTest::newRow("the lot on two lines, loaded once") << QStringList{"L7/V-1", "L7/V-1"} << 0.0 << lot7;
        // A line of the vehicle alone takes its other lots' sales, never the lot's again.
        QTest::newRow("the lot and its vehicle alone: each sale once")
            << QStringList{"L7/V-1", "/V-1"} << 0.0
            << (lot7 + QStringList{str("05-Dec-2025 L9 7 0 100 700")});
        // The loaded order follows the purchase's lines. Here the vehicle's line takes the five
        // sales in date order and leaves the lot's line nothing; in the row above, L9 came last,
        // after the lot's four.
        QTest::newRow("the vehicle alone first: each sale once")
            << QStringList{"/V-1", "L7/V-1"} << 0.0
            << QStringList{str("01-Dec-2025 L7 30 1200 1000 30000"), str("05-Dec-2025 L9 7 0 100 700"),
                           str("05-Dec-2025 L7 20 0 100 2000"), str("07-Dec-2025 l7  10 0 100 1000"),
                           str("10-Dec-2025 L7 1 0 100 100")};
        // A default rate replaces the sale's own and the amount is worked out again: 1200 x 1250 /
        // 40 is 37500, and 20 x 1250 is 25000. A default of 0 keeps the sale's rate.
        QTest::newRow("default rate")
            << QStringList{"L7/V-1"} << 1250.0
            << QStringList{str("01-Dec-2025 L7 30 1200 1250 37500"), str("05-Dec-2025 L7 20 0 1250 25000"),
                           str("07-Dec-2025 l7  10 0 1250 12500"), str("10-Dec-2025 L7 1 0 1250 1250")};
        QTest::newRow("vehicle alone: every lot on it")
            << QStringList{"/V-2"} << 0.0 << QStringList{str("08-Dec-2025 L7 3 0 100 300")};
        QTest::newRow("lot alone: every vehicle")
            << QStringList{"L9/"} << 0.0 << QStringList{str("05-Dec-2025 L9 7 0 100 700")};
    }
    void importedLines() {
        QFETCH(QStringList, lots);
        QFETCH(double, defaultRate);
        QFETCH(QStringList, lines);
        QList<LotLine> bought;
        QString vehicle;
        // The vehicle belongs to the purchase's header, not to its lines, so the last entry's
        // vehicle is the one saved; entries of one row must name the same vehicle. "/V-1" splits
        // into an empty lot and V-1.
        for (const QString& lot : lots) {
            const QStringList parts = lot.split(QLatin1Char('/'));
            bought << LotLine{m_book.productA, parts[0], 100, 0, 90, 0, {}};
            vehicle = parts[1];
        }
        addPurchase(m_book.session, 12, kPurchaseDay, m_book.supplier, vehicle, bought, 6500);
        const bejak::LotImport found =
            bejak::ImportLotSales(m_book.session, str("12"), kBillDay, defaultRate);
        QCOMPARE(int(found.outcome), int(bejak::LotImport::Outcome::Imported));
        // Compares the order as well as the content, so a sale loaded twice or out of place fails.
        QCOMPARE(summary(found.lines), lines);
        QCOMPARE(found.header.date, kPurchaseDay);
        QCOMPARE(found.header.partyId, std::optional<qint64>(m_book.supplier));
        QCOMPARE(found.header.vehicleNo, vehicle);
        QCOMPARE(found.header.cashPaid, str("6500"));
    }

    void notFoundOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("otherSession");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<int>("outcome");
        const int notFound = int(bejak::LotImport::Outcome::NotFound);
        QTest::newRow("012 is not 12") << str("012") << false << str("L7") << str("V-1") << notFound;
        // Sales are taken from any session, but the voucher number is looked up in the bill's own
        // session alone.
        QTest::newRow("another session's voucher")
            << str("12") << true << str("L7") << str("V-1") << notFound;
        // Past 2147483647 the number must come back as not found, neither wrapped onto another
        // voucher nor failing in the query.
        QTest::newRow("a number past 32 bits")
            << str("99999999999999") << false << str("L7") << str("V-1") << notFound;
        QTest::newRow("neither lot nor vehicle")
            << str("12") << false << str(" ") << str("") << int(bejak::LotImport::Outcome::NoLot);
    }
    void notFoundOrRefused() {
        QFETCH(QString, typed);
        QFETCH(bool, otherSession);
        QFETCH(QString, lot);
        QFETCH(QString, vehicle);
        QFETCH(int, outcome);
        // Voucher 12 exists in each row, so a NotFound comes from the typed text or the session
        // and not from an empty table.
        addPurchase(otherSession ? m_other : m_book.session, 12, kPurchaseDay, m_book.supplier, vehicle,
                    {LotLine{m_book.productA, lot, 100, 0, 90, 0, {}}});
        const bejak::LotImport found = bejak::ImportLotSales(m_book.session, typed, kBillDay, 0);
        QCOMPARE(int(found.outcome), outcome);
        QVERIFY(found.lines.isEmpty());
    }

    // The range is empty although sale 1 is dated on that very bill day. The outcome is still
    // Imported, so a caller has to look at the lines as well as the outcome.
    void billDateBeforePurchaseLoadsNothing() {
        addPurchase(m_book.session, 12, kPurchaseDay, m_book.supplier, str("V-1"),
                    {LotLine{m_book.productA, str("L7"), 100, 0, 90, 0, {}}});
        const bejak::LotImport found =
            bejak::ImportLotSales(m_book.session, str("12"), QDate(2025, 11, 30), 0);
        QCOMPARE(int(found.outcome), int(bejak::LotImport::Outcome::Imported));
        QVERIFY(found.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBejakImport)
#include "tst_bejakimport.moc"
