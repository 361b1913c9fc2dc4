// The product ledger's lines: each document type on its side, trading vouchers and Bejak bills left
// out, the vehicle from the line or else its document; and a book from before the view gets it.
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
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

} // namespace

// A function whose name ends in _data supplies the rows for the function of the same name without
// it.
class TestProductLedgerView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { ACCOUNTS_REQUIRE_DB(); }
    void cleanupTestCase() { db::closeShared(); }

    // The test writes one line of quantity 5 and weight 200 for each type, so a row here only says
    // on which side they must appear: STOCKIN gives 5 and 200 in and noughts out, SALES the
    // reverse. A listed of 0 means the view must give no row.
    void lineSides_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("listed");
        QTest::addColumn<double>("inQuantity");
        QTest::addColumn<double>("outQuantity");
        QTest::addColumn<double>("inWeight");
        QTest::addColumn<double>("outWeight");
        QTest::newRow("purchase") << "PURCHASE" << 1 << 5.0 << 0.0 << 200.0 << 0.0;
        QTest::newRow("stock in") << "STOCKIN" << 1 << 5.0 << 0.0 << 200.0 << 0.0;
        QTest::newRow("sale") << "SALES" << 1 << 0.0 << 5.0 << 0.0 << 200.0;
        QTest::newRow("stock out") << "STOCKOUT" << 1 << 0.0 << 5.0 << 0.0 << 200.0;
        QTest::newRow("trading voucher") << "PSV" << 0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("bejak bill") << "BEJAK" << 0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void lineSides() {
        QFETCH(QString, type);
        QFETCH(int, listed);
        QFETCH(double, inQuantity);
        QFETCH(double, outQuantity);
        QFETCH(double, inWeight);
        QFETCH(double, outWeight);
        // Each data row gets a newly built book, so the fixed product code and document number
        // cannot clash with the row before.
        testsupport::openWithSchemaBuiltHere();
        const qint64 product = db::insertReturningId(
            str("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, CategoryID, Discontinue) "
                "VALUES (1, 'Rice', 3, 0) RETURNING ProductID"));
        const qint64 id = db::insertReturningId(
            str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, Description, VehicleNo) "
                "VALUES (?, 1, ?, 'Load', 'LHR-1') RETURNING SalesID"),
            {type, QDate(2025, 7, 2)});
        db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, LotNo) "
                     "VALUES (?, ?, 5, 200, 'L7')"),
                 {id, product});
        const db::Recordset rows =
            db::Recordset::open(str("SELECT * FROM vw_ProductPurchaseSalesLedger WHERE SalesID = ?"), {id});
        // An unlisted type leaves no record to read, so the function ends here for it; for the
        // others this also shows that the joins do not double the line.
        QCOMPARE(rows.recordCount(), listed);
        if (!listed)
            return;
        QCOMPARE(rows.number(str("InQuantity")), inQuantity);
        QCOMPARE(rows.number(str("OutQuantity")), outQuantity);
        QCOMPARE(rows.number(str("InWeight")), inWeight);
        QCOMPARE(rows.number(str("OutWeight")), outWeight);
        QCOMPARE(rows.text(str("ProductTitle")), str("Rice"));
        QCOMPARE(rows.integer(str("CategoryID")), 3);
        QCOMPARE(rows.text(str("VehicleNo")), str("LHR-1"));
        QCOMPARE(rows.text(str("LotNo")), str("L7"));
        QVERIFY(rows.isNull(str("PartyTitle"))); // a document without a party
    }

    // The line's own vehicle wins over its document's.
    void lineVehicle() {
        testsupport::openWithSchemaBuiltHere();
        const qint64 id = db::insertReturningId(
            str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, VehicleNo) VALUES ('SALES', 1, ?, 'A') "
                "RETURNING SalesID"),
            {QDate(2025, 7, 2)});
        // The line names no product, so the view must also keep lines without one.
        db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, Quantity, DVehicleNo) VALUES (?, 1, 'B')"), {id});
        // No condition is needed, as this is the only line in the book.
        QCOMPARE(db::scalar(str("SELECT VehicleNo FROM vw_ProductPurchaseSalesLedger")).toString(), str("B"));
    }

    void upgradeAddsTheView() {
        testsupport::openEmpty();
        const auto& all = schema::allSteps();
        // The step that makes the view, found by its text so that it may take any number.
        const auto before = std::find_if(all.begin(), all.end(), [](const schema::Step& step) {
            // Asking a step for its statements only produces their text; nothing runs on the
            // database here.
            for (const schema::Statement& statement : step.statements(db::driver()))
                if (statement.sql.contains(str("VIEW vw_ProductPurchaseSalesLedger")))
                    return true;
            return false;
        });
        QVERIFY(before != all.end());
        // The range stops before the view's step, so the book lacks that step and the ones after
        // it, while its versions still run from 1 without a gap.
        schema::applySteps(db::shared(), std::vector<schema::Step>(all.begin(), before));
        // The name is given in lower case because that is the form tableNames returns.
        QVERIFY(!testsupport::tableNames(QSql::AllTables).contains(str("vw_productpurchasesalesledger")));
        // Takes up where the shortened list ended and runs the remaining steps.
        schema::ensureCurrent(db::shared());
        QVERIFY(testsupport::tableNames(QSql::AllTables).contains(str("vw_productpurchasesalesledger")));
        // Reading from the view proves that its query works; being listed would not show that. The
        // book has no documents, hence 0.
        QCOMPARE(count(str("SELECT COUNT(*) FROM vw_ProductPurchaseSalesLedger")), 0);
    }
};

QTEST_GUILESS_MAIN(TestProductLedgerView)
#include "tst_productledgerview.moc"
