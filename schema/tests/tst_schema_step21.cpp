// A book that stopped at step 20 reads its lots in one pass over the lines: every row of the lots'
// view is the row it was, for purchases and sales, with and without a party or a vehicle, a party the
// book no longer has, a line without quantities, and documents of the other kinds left out.
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Fixture.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

int party(int code, const QString& title) {
    return int(db::insertReturningId(str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AccountNo) "
                                         "VALUES (?, ?, 0) RETURNING PartyID"),
                                     {code, title}));
}

// The date follows from the number, 3 July 2025 plus that many days, so number 12 falls on 15 July
// and number 1 on 4 July. The numbers used below all differ, so no two documents share a date and
// a row joined to the wrong document would show it.
int document(const char* type, int number, int session, const QVariant& party, const QVariant& vehicle) {
    return int(db::insertReturningId(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, "
                                         "PartyID, VehicleNo, CashReceived) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING SalesID"),
                                     {str(type), number, QDate(2025, 7, 3).addDays(number), session, party,
                                      vehicle, db::Currency::fromString(str("10")).toSql()}));
}

// Party and vehicle here belong to the line, apart from those of its document. Left out, they are
// empty variants, as on the purchase lines below. Rate and amount are the same on every line, so
// rows differ by quantity, weight, lot, party and vehicle.
void line(int document, int product, const QVariant& quantity, const QVariant& weight, const QVariant& lot,
          const QVariant& party = {}, const QVariant& vehicle = {}) {
    db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, UnitRate, Amount, "
                 "PartyID, LotNo, DVehicleNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {document, product, quantity, weight, 1200.0, db::Currency::fromString(str("0")).toSql(), party,
              lot, vehicle});
}

// Reads the whole view as plain values, with the column names handed back through the parameter.
// SELECT * takes in whatever columns the view has at that version, and the ORDER BY gives both
// reads the same row order, without which comparing by position would mean nothing. None of the
// rows built below tie on those sort columns.
QList<QVariantList> lots(QStringList& columns) {
    const db::Recordset rs = db::Recordset::open(
        str("SELECT * FROM vw_LotNo ORDER BY SalesID, ProductID, LotNo, InQuantity, OutQuantity"));
    columns.clear();
    // Names are lowered so that a view written again with other capitals still counts as having
    // the same columns.
    for (int c = 0; c < rs.fieldCount(); ++c)
        columns << rs.fieldName(c).toLower();
    QList<QVariantList> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << rs.at(r, c);
        rows << row;
    }
    return rows;
}

} // namespace

class TestSchemaStep21 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeKeepsEveryLotRow() {
        testsupport::openAtVersion(20);
        QCOMPARE(schema::storedVersion(db::shared()), 20);
        const int session = testsupport::fixture::addSessionRow(str("Session 2025"), true);
        const int supplier = party(1, str("Akram Traders"));
        const int buyer = party(2, str("Bashir & Sons"));
        const int rice = testsupport::fixture::addProduct(1, str("Rice Basmati"));
        const int wheat = testsupport::fixture::addProduct(2, str("Wheat"));
        const QVariant none;
        const int buy = document("PURCHASE", 12, session, supplier, str("LHR-1"));
        // The blanks around L1 here and the small letter in "l1" on the sale below are deliberate:
        // the view's lot text has to come out after the upgrade just as it did before.
        line(buy, rice, 100.0, 4000.0, str(" L1 "));
        line(buy, wheat, none, none, str("W1"));
        const int unnamed = document("PURCHASE", 13, session, none, none);
        line(unnamed, rice, 40.0, 1600.0, str("L2"));
        const int sale = document("SALES", 1, session, buyer, str("KHI-9"));
        // The line names the supplier and the vehicle LHR-1 while its document names the buyer and
        // KHI-9, so a view that took one for the other would give a different row.
        line(sale, rice, 30.0, 1200.0, str("l1"), supplier, str("LHR-1"));
        line(sale, rice, 5.0, 200.0, str("L2"), 999, none); // a party the book no longer has
        line(sale, wheat, none, none, str("W1"), supplier, str("LHR-1"));
        // Incremented before use, so the three documents are numbered 21, 22 and 23. Their lines
        // share lot L1 with the purchase, so only the document's type can keep them out.
        int number = 20;
        for (const char* other : {"STOCKIN", "STOCKOUT", "BEJAK"})
            line(document(other, ++number, session, supplier, str("LHR-1")), rice, 999.0, 0.0, str("L1"),
                 supplier, str("LHR-1"));

        QStringList columnsBefore, columnsAfter;
        const QList<QVariantList> before = lots(columnsBefore);
        // Nine lines were written: three on purchases, three on sales and three on the other
        // kinds. Six rows show that the old view left out the last three and kept the lines with
        // null quantities, so the comparison does not rest on an empty or partial list.
        QCOMPARE(before.size(), 6);
        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        const QList<QVariantList> after = lots(columnsAfter);
        // Later steps add columns at the end only.
        QCOMPARE(columnsAfter.mid(0, columnsBefore.size()), columnsBefore);
        // QCOMPARE leaves the test on failure, so the loops below never index past the end of the
        // later rows.
        QCOMPARE(after.size(), before.size());
        // Nulls are accepted as equal when both sides are null, whatever == says of them. In the
        // message the row number is filled in first and the three texts together in one arg()
        // call, so a percent sign inside a value is not taken for a placeholder.
        for (int r = 0; r < before.size(); ++r)
            for (int c = 0; c < columnsBefore.size(); ++c)
                QVERIFY2(
                    after[r][c] == before[r][c] || (after[r][c].isNull() && before[r][c].isNull()),
                    qPrintable(str("row %1, %2: %3, was %4")
                                   .arg(r)
                                   .arg(columnsBefore[c], after[r][c].toString(), before[r][c].toString())));
    }
};

QTEST_MAIN(TestSchemaStep21)
#include "tst_schema_step21.moc"
