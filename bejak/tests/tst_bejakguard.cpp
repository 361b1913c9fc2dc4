// A Bejak bill always stands on its purchase, and bills each sale line once: the purchase is guarded
// by the bill's key for it (a purchase that takes a freed number inherits nothing), a delete checks
// the guard inside its own write, a bill's save checks that its purchase still stands and that no
// other bill took its sales meanwhile, and the import leaves out what other bills hold. What two
// workstations do at once runs on two connections that really interleave.
#include "bejak/core/LotImport.h"
#include "bejak/tests/BejakBook.h"
#include "documents/tests/HeldPosting.h"
#include "frame/core/MasterRecords.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QSemaphore>
#include <QtTest>
#include <chrono>
#include <thread>

using namespace bejaktest;
using testsupport::count;

namespace {

const QDate kBillDay(2025, 12, 10);
const QString kInUse = QStringLiteral("\r\nThis Purchase is Used in Bejak Bills...");

// The Bejak posting, which first tells the other workstation that its save has reached the posting
// and holds its transaction a moment.
using HeldPosting = documentstest::HeldPosting<bejak::Cls_Bejak>;

} // namespace

class TestBejakGuard : public QObject {
    Q_OBJECT

    SalesBook m_book;
    qint64 m_purchase = 0; // purchase 12: 100 bags of lot L7 on V-1
    bejak::Cls_Bejak m_posting;

    LotLine sold(const char* lot, const char* vehicle, double quantity) {
        return {m_book.productA, str(lot), quantity, 0, 1000, m_book.supplier, str(vehicle)};
    }

    // The bill the window would build from the purchase's import on the bill day.
    bejak::BejakEntry imported(int number, const QString& purchase = str("12"), qint64 ownBill = 0) {
        const bejak::LotImport found = bejak::ImportLotSales(m_book.session, purchase, kBillDay, 0, ownBill);
        bejak::BejakEntry e = billOf(m_book, number, found.lines, kBillDay);
        e.pvNumber = purchase;
        e.purchaseId = found.purchaseId;
        return e;
    }

    documents::WriteOutcome save(const bejak::BejakEntry& e, documents::DocumentPosting* posting = nullptr) {
        return documents::insertDocument(bejakRequest(posting ? posting : &m_posting),
                                         bejak::bejakHeader(e, true), bejak::bejakLines(e));
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeBejakBook();
        m_purchase = addPurchase(m_book.session, 12, kPurchaseDay, m_book.supplier, str("V-1"),
                                 {LotLine{m_book.productA, str("L7"), 100, 0, 90, 0, {}}});
        addSale(m_book.session, 1, QDate(2025, 12, 3), m_book.customer1, {sold("L7", "V-1", 50)});
        addSale(m_book.session, 2, QDate(2025, 12, 5), m_book.customer2, {sold("L7", "V-1", 30)});
    }
    void cleanupTestCase() { db::closeShared(); }

    // A billed purchase's delete is refused by the write itself, whatever the window checked before.
    void billedPurchaseDeleteRefusedInTheWrite() {
        QVERIFY(!save(imported(1)).refusal);
        const documents::WriteOutcome out = documents::deleteDocument(purchaseRequest(), m_purchase);
        QCOMPARE(refusalText(out), kInUse);
        QCOMPARE(out.refusal->icon, frame::MessageIcon::Critical);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?"), {m_purchase}), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ?"), {m_purchase}), 1);
    }

    // A bill whose purchase went (as older books may hold one) guards nothing: the purchase that takes
    // the freed number is no bill's and may be deleted.
    void freedNumberInheritsNoGuard() {
        const documents::WriteOutcome bill = save(imported(1));
        QVERIFY(!bill.refusal);
        QCOMPARE(docColumn(bill.id, "PurchaseID").toLongLong(), m_purchase);
        db::exec(str("DELETE FROM data_SalesDetailInfo WHERE SalesID = ?"), {m_purchase});
        db::exec(str("DELETE FROM data_SalesInfo WHERE SalesID = ?"), {m_purchase});
        const qint64 next = addPurchase(m_book.session, 12, kPurchaseDay, m_book.supplier, str("V-3"),
                                        {LotLine{m_book.productA, str("L3"), 5, 0, 90, 0, {}}});
        QCOMPARE(frame::tableRulesInUse(str("data_SalesInfo"), str("SalesID"), next), QString());
        QCOMPARE(refusalText(documents::deleteDocument(purchaseRequest(), next)), QString());
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?"), {next}), 0);
    }

    // Workstation 2 saves a bill from the purchase while workstation 1, whose guard saw no bill,
    // deletes the purchase: the delete waits for the save and is then refused, or the save waits for
    // the delete and is then refused; either way the bill stands on its purchase or is not saved.
    void billAndDeleteOfItsPurchaseAtOnce_data() {
        QTest::addColumn<bool>("billFirst");
        QTest::newRow("the bill's save first") << true;
        QTest::newRow("the purchase's delete first") << false;
    }
    void billAndDeleteOfItsPurchaseAtOnce() {
        QFETCH(bool, billFirst);
        const bejak::BejakEntry bill = imported(1); // the bill window has imported the lot
        QCOMPARE(bill.lines.size(), 2);
        QCOMPARE(frame::tableRulesInUse(str("data_SalesInfo"), str("SalesID"), m_purchase), QString());
        HeldPosting held;
        QSemaphore deleteReached;
        documents::WriteOutcome others;
        QString otherFailure;
        std::thread other([&] {
            otherFailure = testsupport::asSecondWorkstation([&] {
                if (billFirst) {
                    others = save(bill, &held);
                } else {
                    documents::WriteRequest r = purchaseRequest();
                    r.removeCompanions = [&](qint64) {
                        deleteReached.release();
                        std::this_thread::sleep_for(std::chrono::milliseconds(400));
                    };
                    others = documents::deleteDocument(r, m_purchase);
                }
            });
            held.reached.release();
            deleteReached.release();
        });
        (billFirst ? held.reached : deleteReached).acquire();
        const documents::WriteOutcome mine =
            billFirst ? documents::deleteDocument(purchaseRequest(), m_purchase) : save(bill);
        other.join();
        QCOMPARE(otherFailure, QString());
        QCOMPARE(refusalText(others), QString());
        const qint64 bills = count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'BEJAK'"));
        const qint64 purchases =
            count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?"), {m_purchase});
        if (billFirst) {
            QCOMPARE(refusalText(mine), kInUse);
            QCOMPARE(bills, 1);
            QCOMPARE(purchases, 1);
        } else {
            QCOMPARE(
                refusalText(mine),
                str("The purchase voucher this bill was imported from no longer exists; another user may "
                    "have deleted it. Nothing was saved."));
            QCOMPARE(mine.refusal->focus, str("txt_PVNo"));
            QCOMPARE(bills, 0);
            QCOMPARE(purchases, 0);
            QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        }
    }

    // The import takes each sale line once across the lot's bills: a second bill of a lot billed whole
    // is refused naming the bill, one made after new sales takes only those and says what it left
    // out, and a bill edited takes its own lines again. A line of another vehicle's lot of the same
    // number, on the same sale, is that lot's.
    void importLeavesOutWhatOtherBillsHold() {
        addPurchase(m_book.session, 13, kPurchaseDay, m_book.supplier, str("V-2"),
                    {LotLine{m_book.productA, str("L7"), 20, 0, 90, 0, {}}});
        addSale(m_book.session, 3, QDate(2025, 12, 4), m_book.customer1,
                {sold("L7", "V-2", 8), sold("L7", "V-1", 0.5)});
        bejak::LotImport first = bejak::ImportLotSales(m_book.session, str("12"), kBillDay, 0);
        QCOMPARE(first.lines.size(), 3);
        QCOMPARE(first.leftOut, 0);
        QCOMPARE(bejak::leftOutMessage(first), QString());
        const documents::WriteOutcome bill1 = save(imported(1));
        QVERIFY(!bill1.refusal);

        const bejak::LotImport again = bejak::ImportLotSales(m_book.session, str("12"), kBillDay, 0);
        QCOMPARE(int(again.outcome), int(bejak::LotImport::Outcome::AllBilled));
        QVERIFY(again.lines.isEmpty());
        QCOMPARE(bejak::leftOutMessage(again), str("Every sale of this lot up to the bill date is already on "
                                                   "Bejak Bill No. 1, so there is nothing left to bill."));
        const bejak::LotImport otherLot = bejak::ImportLotSales(m_book.session, str("13"), kBillDay, 0);
        QCOMPARE(otherLot.lines.size(), 1);
        QCOMPARE(otherLot.lines.first().quantity, 8.0);
        QCOMPARE(otherLot.leftOut, 0);

        addSale(m_book.session, 4, QDate(2025, 12, 8), m_book.customer2, {sold("L7", "V-1", 10)});
        const bejak::LotImport later = bejak::ImportLotSales(m_book.session, str("12"), kBillDay, 0);
        QCOMPARE(int(later.outcome), int(bejak::LotImport::Outcome::Imported));
        QCOMPARE(later.lines.size(), 1);
        QCOMPARE(later.lines.first().quantity, 10.0);
        QCOMPARE(bejak::leftOutMessage(later),
                 str("3 sale line(s) of this lot already on Bejak Bill No. 1 were left out."));
        QVERIFY(!save(imported(2)).refusal);

        const bejak::LotImport edited =
            bejak::ImportLotSales(m_book.session, str("12"), kBillDay, 0, bill1.id);
        QCOMPARE(edited.lines.size(), 3);
        QCOMPARE(bejak::leftOutMessage(edited),
                 str("1 sale line(s) of this lot already on Bejak Bill No. 2 were left out."));
        // The lot's 90.5 bags sold are billed once: 80.5 on the first bill, 10 on the second.
        QCOMPARE(
            count(str("SELECT SUM(d.Quantity) * 10 FROM data_SalesDetailInfo d INNER JOIN data_SalesInfo s "
                      "ON s.SalesID = d.SalesID WHERE s.Type = 'BEJAK' AND UPPER(d.DVehicleNo) = 'V-1'")),
            905);
    }

    // A lot bought on its vehicle alone is sold without a lot number; its sales are billed once too.
    void saleWithoutALotBilledOnce() {
        addPurchase(m_book.session, 14, kPurchaseDay, m_book.supplier, str("V-4"),
                    {LotLine{m_book.productA, QString(), 20, 0, 90, 0, {}}});
        addSale(m_book.session, 3, QDate(2025, 12, 4), m_book.customer1,
                {LotLine{m_book.productA, QString(), 6, 0, 1000, m_book.supplier, str("V-4")}});
        const bejak::BejakEntry bill = imported(1, str("14"));
        QCOMPARE(bill.lines.size(), 1);
        QVERIFY(!save(bill).refusal);
        const bejak::LotImport again = bejak::ImportLotSales(m_book.session, str("14"), kBillDay, 0);
        QCOMPARE(int(again.outcome), int(bejak::LotImport::Outcome::AllBilled));
        QCOMPARE(refusalText(save(bejak::BejakEntry(bill))).left(40),
                 str("A sale of this lot is already on Bejak B"));
    }

    // Two workstations import the same lot and save at once: the second save waits for the first and
    // is then refused, naming the bill that took the sales.
    void sameLotSavedTwiceAtOnce() {
        const bejak::BejakEntry mine = imported(2);
        const bejak::BejakEntry theirs = imported(1);
        HeldPosting held;
        documents::WriteOutcome others;
        QString otherFailure;
        std::thread other([&] {
            otherFailure = testsupport::asSecondWorkstation([&] { others = save(theirs, &held); });
            held.reached.release();
        });
        held.reached.acquire();
        const documents::WriteOutcome out = save(mine);
        other.join();
        QCOMPARE(otherFailure, QString());
        QCOMPARE(refusalText(others), QString());
        QCOMPARE(
            refusalText(out),
            str("A sale of this lot is already on Bejak Bill No. 1, saved by another user meanwhile, so "
                "this bill can't take it; nothing was saved. Please import the purchase voucher again."));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'BEJAK'")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'BK-%'")), 1);
    }
};

QTEST_GUILESS_MAIN(TestBejakGuard)
#include "tst_bejakguard.moc"
