// The purchase invoice by lots without its window: the description written from the bags bought in
// English and Urdu, a new invoice's description, the rate of the chosen party's newest purchase, and
// the columns it writes and reads (lots; an update keeps the bill and salesman columns).
#include "documents/core/DocumentStore.h"
#include "frame/core/UrduKeyMap.h"
#include "platform/db/Transaction.h"
#include "purchasing/core/PurchaseEntry.h"
#include "purchasing/tests/PurchaseBook.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace purchasetest;

namespace {

// A code page 1256 text, byte by byte, as Unicode.
QString fromCodePage(std::initializer_list<int> bytes) {
    QString out;
    for (int b : bytes)
        out += frame::urduCodeToUnicode(b);
    return out;
}

// The expected Urdu is kept as codes and converted through frame::urduCodeToUnicode at start-up,
// so a change to that map changes these texts too.
const QString kUrduBill = fromCodePage({0xE4, 0x90, 0x20, 0x81, 0xD1, 0x8D, 0xEC, 0xD2, 0x20, 0xC8, 0xE1});
// Written out whole, not built on kUrduBill: the space (0x20) that stands there before 0xC8 is
// absent here, and the vehicle follows the last code directly.
const QString kUrduBillVehicle = fromCodePage(
    {0xE4, 0x90, 0x20, 0x81, 0xD1, 0x8D, 0xEC, 0xD2, 0xC8, 0xE1, 0x20, 0x90, 0xC7, 0x9A, 0xEC, 0x20, 0xE4, 0xE3, 0xC8, 0xD1});
// Ends in a space, so the invoice number is appended as it is.
const QString kUrduPrefix =
    fromCodePage({0x81, 0xD1, 0x8D, 0xEC, 0xD2, 0x20, 0xC8, 0xE1, 0x20, 0xE4, 0xE3, 0xC8, 0xD1, 0x2E, 0x20});

} // namespace

class TestPurchaseLot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt runs this once after the last test; the connection is shared by the database tests, so
    // none of them closes it itself.
    void cleanupTestCase() { db::closeShared(); }

    void descriptionOfTheBags_data() {
        QTest::addColumn<double>("netQuantity");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<bool>("urdu");
        QTest::addColumn<QString>("description");
        QTest::newRow("english") << 12.0 << QString() << false << str("12 Bag Purchase Bill");
        QTest::newRow("english, vehicle") << 12.0 << str("LHR-1") << false
                                          << str("12 Bag Purchase Bill, Veh # LHR-1");
        // An empty vehicle is left out, but two blanks are kept untrimmed, so the text ends in
        // three spaces: one of the label and two typed.
        QTest::newRow("blank vehicle counts") << 6.0 << str("  ") << false << str("6 Bag Purchase Bill, Veh #   ");
        QTest::newRow("urdu") << 7.0 << QString() << true << str("7") + kUrduBill;
        QTest::newRow("urdu, vehicle") << 7.0 << str("LHR-1") << true << str("7") + kUrduBillVehicle + str("LHR-1");
    }
    void descriptionOfTheBags() {
        QFETCH(double, netQuantity);
        QFETCH(QString, vehicle);
        QFETCH(bool, urdu);
        QFETCH(QString, description);
        QCOMPARE(purchasing::lotDescription(netQuantity, vehicle, urdu), description);
    }

    // Each running sum of the bags is rounded, halves to even: 2.5 then 3.5 give 2, then 6.
    void netQuantityRoundsEachSum() {
        QList<documents::InvoiceLine> lines;
        // The quantity is the fourth cell; -1 says that the rows carry no lot column, which
        // columnsWrittenAndRead places at 3.
        documents::readInvoiceLines(
            {{str("1"), str("1"), str("Rice"), str("2.5"), str("0"), str("1"), str("2")},
             {str("1"), str("1"), str("Rice"), str("3.5"), str("0"), str("1"), str("4")}},
            -1, lines);
        QCOMPARE(purchasing::computeLineTotals(lines.mid(0, 1), false).netQty, 2.0);
        // The first sum is 2, so the second is 2 + 3.5 = 5.5, which goes to the even 6. Rounding
        // halves up would give 3, then 6.5 and 7.
        QCOMPARE(purchasing::computeLineTotals(lines, false).netQty, 6.0);
    }

    void newDescription_data() {
        QTest::addColumn<bool>("urdu");
        QTest::addColumn<QString>("description");
        QTest::newRow("english") << false << str("PV.No. 12");
        QTest::newRow("urdu") << true << kUrduPrefix + str("12");
    }
    void newDescription() {
        QFETCH(bool, urdu);
        QFETCH(QString, description);
        QCOMPARE(purchasing::lotNewDescription(str("12"), urdu), description);
    }

    // The newest purchase line of the product from the chosen party; none from it gives 0.
    void rateOfThePartysNewestPurchase() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        const Book b = makeBook();
        // Stores one purchase of productA with quantity 1 and the rate as its amount, in a
        // transaction of its own, so the numbers 1 to 3 run in order of age.
        const auto bought = [&](int number, int party, double rate) {
            Entry e;
            e.number = number;
            e.party = party;
            e.lines = {{b.productA, 1, 0, rate, rate}};
            db::Transaction transaction;
            documents::insertDocument(documents::Series::Purchase, headerOf(e, b.session), linesOf(e));
            transaction.commit();
        };
        bought(1, b.supplier, 90);
        bought(2, b.supplier, 95);
        bought(3, b.cashParty, 120);
        // 90 is older and 120 is newer but from another party, so 95 shows that both the party and
        // the age count.
        QCOMPARE(purchasing::partyRate(b.productA, b.supplier), 95.0);
        QCOMPARE(purchasing::partyRate(b.productA, b.cashParty), 120.0);
        QCOMPARE(purchasing::partyRate(b.productB, b.supplier), 0.0);
        // Without a party the product's newest purchase counts whoever sold it, here number 3 at
        // 120.
        QCOMPARE(purchasing::partyRate(b.productA, std::nullopt), 120.0);
        // Number 3 is the cash party's sole purchase. With its party gone it no longer matches
        // that party, so the rate falls to 0.
        db::exec(str("UPDATE data_SalesInfo SET PartyID = NULL WHERE SalesVNo = 3"));
        QCOMPARE(purchasing::partyRate(b.productA, b.cashParty), 0.0);
    }

    // Lots are written trimmed and read back into their column; an update writes no bill, bility,
    // transporter or salesman column, so the row keeps them.
    void columnsWrittenAndRead() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        const Book b = makeBook();
        purchasing::PurchaseEntry e;
        e.sessionId = b.session;
        e.businessUnitId = 1;
        e.partyId = b.supplier;
        e.date = kDay;
        e.number = str("4");
        e.description = str("Rice 'A'");
        // The lot has blanks around it to be trimmed and an apostrophe that must reach the
        // database as text. The amount is 130 x 1001 / 40 = 3253.25, held as the whole 3253.
        documents::readInvoiceLines({{QString::number(b.productA), str("1"), str("Rice"), str(" L'1 "),
                                      str("2"), str("130"), str("1001"), str("3253")}},
                                    3, e.lines);
        e.lotted = true;
        // One entry gives both headers; the flag tells an update from an insert.
        const documents::Fields inserted = purchasing::lotLayoutHeader(e, false);
        const documents::Fields updated = purchasing::lotLayoutHeader(e, true);
        QCOMPARE(inserted.value(str("Type")).toString(), str("PURCHASE"));
        // Type is checked with them: it is set at the insert and left alone by an update.
        for (const char* column : {"Type", "BillNo", "BilityNo", "BillDate", "TransporterID", "EmployeeID"})
            QVERIFY2(!updated.columns().contains(str(column)), column);
        db::Transaction transaction;
        const qint64 id =
            documents::insertDocument(documents::Series::Purchase, inserted, purchasing::documentLines(e));
        transaction.commit();
        // The rows come back in the cell order they were entered in, numbers as plain text, with
        // only the lot changed by the trimming.
        QCOMPARE(purchasing::loadDocumentRows(id, 3),
                 QList<QStringList>({{QString::number(b.productA), str("1"), str("Rice"), str("L'1"),
                                      str("2"), str("130"), str("1001"), str("3253")}}));
        QCOMPARE(docColumn(id, "Description").toString(), str("Rice 'A'"));
    }
};

QTEST_MAIN(TestPurchaseLot)
#include "tst_purchaselot.moc"
