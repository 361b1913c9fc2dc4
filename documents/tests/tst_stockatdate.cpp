// The stock of products at a date: each document type in or out, before or on the date, another
// session's documents, and products without an opening row; the product opening helpers and the
// next session's openings give the same figures.
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "schema/Procedures.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/StockAtDate.h"
#include "tests/support/Fixture.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace fx = testsupport::fixture;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// Documents are dated by their distance from this fixed day, so the expected figures do not depend
// on the day the tests run.
const QDate kDay(2025, 7, 10);

} // namespace

class TestStockAtDate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row, and the expected
    // figures count on that: each starts from an opening of 50 (weight 2000) with no documents of
    // an earlier row added in.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_session = fx::addCurrentSession();
        m_other = fx::addSessionRow(str("Old"), false);
        m_rice = fx::addProduct(1, str("Rice"));
        m_wheat = fx::addProduct(2, str("Wheat"));
        m_number = 0;
        // Only rice in the current session gets an opening row. Wheat, and rice in the other
        // session, must stay without one, as productWithoutOpeningRow and currentStockBalance test
        // just that.
        db::exec(str("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) "
                     "VALUES (?, ?, ?, ?)"),
                 {m_session, m_rice, 50.0, 2000.0});
    }
    void cleanupTestCase() { db::closeShared(); }

    // One document of 10 (weight 400) of rice; the stock of rice at the start of kDay.
    void documentMovesStock_data() {
        // The column names and types must match the QFETCH calls of documentMovesStock, which Qt
        // looks up by name while the test runs.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("daysBefore");
        QTest::addColumn<bool>("otherSession");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("weight");
        // An incoming document adds to the opening: 50 + 10 = 60, and weight 2000 + 400 = 2400.
        QTest::newRow("purchase before") << "PURCHASE" << 1 << false << 60.0 << 2400.0;
        QTest::newRow("stock in before") << "STOCKIN" << 5 << false << 60.0 << 2400.0;
        // An outgoing one takes away: 50 - 10 = 40, and weight 2000 - 400 = 1600.
        QTest::newRow("sale before") << "SALES" << 1 << false << 40.0 << 1600.0;
        QTest::newRow("stock out before") << "STOCKOUT" << 9 << false << 40.0 << 1600.0;
        // The date itself is left out: a document dated kDay belongs to the day's movements, not
        // to the stock the day starts with.
        QTest::newRow("purchase on the day") << "PURCHASE" << 0 << false << 50.0 << 2000.0;
        QTest::newRow("sale on the day") << "SALES" << 0 << false << 50.0 << 2000.0;
        // Dated before the day and yet without effect, because this type moves no stock.
        QTest::newRow("trading voucher") << "PSV" << 1 << false << 50.0 << 2000.0;
        QTest::newRow("bejak bill") << "BEJAK" << 1 << false << 50.0 << 2000.0;
        // The same purchase as in the first row, booked in m_other, must leave the current
        // session's 50 as it is.
        QTest::newRow("other session") << "PURCHASE" << 1 << true << 50.0 << 2000.0;
    }
    void documentMovesStock() {
        QFETCH(QString, type);
        QFETCH(int, daysBefore);
        QFETCH(bool, otherSession);
        QFETCH(double, quantity);
        QFETCH(double, weight);
        // One document is the only movement, so the list, the single product call, the two opening
        // helpers and the carried opening below must all give the row's figures.
        document(type, kDay.addDays(-daysBefore), otherSession ? m_other : m_session, m_rice, 10, 400);
        const documents::ProductStock rice = find(documents::stockAtDate(m_session, kDay), m_rice);
        QCOMPARE(rice.quantity, quantity);
        QCOMPARE(rice.weight, weight);
        const documents::ProductStock one = documents::productStockAtDate(m_session, m_rice, kDay);
        QCOMPARE(one.quantity, quantity);
        QCOMPARE(one.weight, weight);
        QCOMPARE(documents::GetProductOpeningQty(m_session, m_rice, kDay), quantity);
        QCOMPARE(documents::GetProductOpeningWeight(m_session, m_rice, kDay), weight);
        // A session starting on the day opens with the same stock, quantity and weight.
        const int next = fx::addSessionRow(str("Next"), false);
        schema::sp_InsertIntoStockBalances(next);
        documents::CarryForwardStockBalances(m_session, next, kDay);
        const db::Recordset opening = db::Recordset::open(
            str("SELECT OpeningBal, OpeningWeight FROM StockBalances WHERE SessionID = ? AND ProductID = ?"),
            {next, m_rice});
        // The two calls above must leave one row for rice between them; a second would count its
        // stock twice in the new session.
        QCOMPARE(opening.recordCount(), 1);
        QCOMPARE(opening.number(str("OpeningBal")), quantity);
        QCOMPARE(opening.number(str("OpeningWeight")), weight);
    }

    // Wheat has no opening row in the session: it still shows, from 0.
    void productWithoutOpeningRow() {
        document(str("PURCHASE"), kDay.addDays(-2), m_session, m_wheat, 7, 280);
        document(str("SALES"), kDay.addDays(-1), m_session, m_wheat, 2, 80);
        const QList<documents::ProductStock> all = documents::stockAtDate(m_session, kDay);
        // One entry for each product, although wheat has two documents and rice has none: rice is
        // listed for its opening, wheat for its movements.
        QCOMPARE(all.size(), 2);
        // Purchase less sale, from 0: 7 - 2 = 5, and weight 280 - 80 = 200.
        QCOMPARE(find(all, m_wheat).quantity, 5.0);
        QCOMPARE(find(all, m_wheat).weight, 200.0);
        QCOMPARE(find(all, m_rice).quantity, 50.0);
        // A key that was never added is answered with 0 by all three calls, not with an error.
        QCOMPARE(documents::productStockAtDate(m_session, 987654, kDay).quantity, 0.0);
        QCOMPARE(documents::GetProductOpeningQty(m_session, 987654, kDay), 0.0);
        QCOMPARE(documents::GetProductOpeningWeight(m_session, 987654, kDay), 0.0);
    }

    // The period's movements count the lines dated From to To, the opening those before From.
    void periodMovements() {
        // Falls before From, so it goes into the opening: 50 + 10 = 60.
        document(str("PURCHASE"), kDay.addDays(-1), m_session, m_rice, 10, 400);
        document(str("PURCHASE"), kDay, m_session, m_rice, 3, 120);
        document(str("STOCKOUT"), kDay.addDays(2), m_session, m_rice, 4, 160);
        document(str("SALES"), kDay.addDays(3), m_session, m_rice, 100, 4000); // after To
        // Both ends of the period count: the purchase on From gives the 3 in, the stock out on To
        // gives the 4 out.
        const documents::StockQuery q = documents::stockMovementsQuery({m_session, kDay, kDay.addDays(2), m_rice});
        const db::Recordset rows = db::Recordset::open(q.text, q.params);
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.number(str("OpeningQty")), 60.0);
        QCOMPARE(rows.number(str("InQty")), 3.0);
        QCOMPARE(rows.number(str("InWeight")), 120.0);
        QCOMPARE(rows.number(str("OutQty")), 4.0);
        QCOMPARE(rows.number(str("OutWeight")), 160.0);
        // Without dates: the stored opening and the whole session as the period.
        const documents::StockQuery whole = documents::stockMovementsQuery({m_session, {}, {}, m_rice});
        const db::Recordset all = db::Recordset::open(whole.text, whole.params);
        // With no From nothing is moved into the opening, which stays at the stored 50; the in
        // side is 10 + 3 = 13 and the out side 4 + 100 = 104, the late sale included.
        QCOMPARE(all.number(str("OpeningQty")), 50.0);
        QCOMPARE(all.number(str("InQty")), 13.0);
        QCOMPARE(all.number(str("OutQty")), 104.0);
    }

    // The product ledger's view, which the database holds, puts each type's lines on the side the
    // kinds table gives it, and lists no type that moves no stock.
    void productLedgerViewAgreesWithTheKinds() {
        // Kinds may share a type, so each type is taken once.
        QStringList types;
        for (const documents::DocumentKind& kind : documents::documentKinds())
            for (const QString& type : kind.types)
                if (!types.contains(type))
                    types << type;
        for (const QString& type : types) {
            // Each pass adds a document under a new number, and the view is read by that number,
            // so documents of earlier passes do not disturb the count.
            document(type, kDay, m_session, m_rice, 10, 400);
            const db::Recordset rows = db::Recordset::open(
                str("SELECT InQuantity, OutQuantity, InWeight, OutWeight FROM vw_ProductPurchaseSalesLedger "
                    "WHERE SalesVNo = ?"),
                {m_number});
            const bool in = documents::stockTypes(documents::StockMove::In).contains(type);
            const bool out = documents::stockTypes(documents::StockMove::Out).contains(type);
            QCOMPARE(rows.recordCount(), in || out ? 1 : 0);
            // A type that moves no stock has no row to read figures from.
            if (rows.isEmpty())
                continue;
            QCOMPARE(rows.number(str("InQuantity")), in ? 10.0 : 0.0);
            QCOMPARE(rows.number(str("OutQuantity")), out ? 10.0 : 0.0);
            QCOMPARE(rows.number(str("InWeight")), in ? 400.0 : 0.0);
            QCOMPARE(rows.number(str("OutWeight")), out ? 400.0 : 0.0);
        }
    }

    void currentStockBalance() {
        // Reads the stored opening alone; a missing row comes back as an empty optional, which
        // differs from an opening of 0.
        const std::optional<schema::StockOpening> rice = schema::sp_CurrentStockBalance(m_session, m_rice);
        QVERIFY(rice);
        QCOMPARE(rice->OpeningBal, 50.0);
        QCOMPARE(rice->OpeningWeight, 2000.0);
        QVERIFY(!schema::sp_CurrentStockBalance(m_session, m_wheat));
        QVERIFY(!schema::sp_CurrentStockBalance(m_other, m_rice));
    }

private:
    // Writes a header and its single line. The date, type and session stand in the header only, so
    // the returned SalesID is what ties the quantity to them.
    void document(const QString& type, const QDate& date, int session, int product, double qty, double weight) {
        const qint64 id = db::insertReturningId(
            str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID) VALUES (?, ?, ?, ?) "
                "RETURNING SalesID"),
            {type, ++m_number, date, session});
        db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight) VALUES (?, ?, ?, ?)"),
                 {id, product, qty, weight});
    }
    static documents::ProductStock find(const QList<documents::ProductStock>& rows, qint64 product) {
        for (const documents::ProductStock& row : rows)
            if (row.productId == product)
                return row;
        // QFAIL returns from the function it stands in without a value, which this one cannot do;
        // the lambda takes that return. The failure is recorded and the caller goes on with a
        // default row.
        [&] { QFAIL("product not listed"); }();
        return {};
    }

    int m_session = 0;
    int m_other = 0;
    int m_rice = 0;
    int m_wheat = 0;
    // The number of the last document written; document() raises it first, so numbering starts at
    // 1.
    int m_number = 0;
};

// Runs the tests on a QCoreApplication, without a display. The moc include below is needed because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestStockAtDate)
#include "tst_stockatdate.moc"
