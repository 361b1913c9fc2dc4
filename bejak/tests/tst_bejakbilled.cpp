// A sale line on a Bejak bill stays as billed: the sale may not be deleted nor the line's product, lot,
// vehicle, quantity, weight or rate changed, each refused in the sale's own write naming the bill,
// while the lines no bill holds stay editable. A bill names the very sale line it took, so a sale with
// two lines of one lot is billed a line at a time; a bill saved while its sale is deleted or changed
// on another workstation is refused rather than naming a sale line that is no longer there.
#include "bejak/core/LotImport.h"
#include "bejak/tests/BejakBook.h"
#include "documents/tests/HeldPosting.h"
#include "platform/db/Numbers.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QSemaphore>
#include <QtTest>
#include <chrono>
#include <functional>
#include <thread>

using namespace bejaktest;
using testsupport::count;

namespace {

const QDate kBillDay(2025, 12, 10);
const QDate kSoldOn(2025, 12, 3);

using HeldPosting = documentstest::HeldPosting<bejak::Cls_Bejak>;

// The sale's lines as stored, "quantity@rate lot vehicle", in the order the sale shows them.
QStringList storedLines(qint64 sale) {
    QStringList out;
    const db::Recordset rs = db::Recordset::open(
        str("SELECT Quantity, UnitRate, LotNo, DVehicleNo FROM data_SalesDetailInfo WHERE SalesID = ? "
            "ORDER BY SalesDetailID"),
        {sale});
    for (int r = 0; r < rs.recordCount(); ++r)
        out << str("%1@%2 %3 %4")
                   .arg(db::plainNumber(rs.at(r, 0).toDouble()), db::plainNumber(rs.at(r, 1).toDouble()),
                        rs.at(r, 2).toString(), rs.at(r, 3).toString());
    return out;
}

// Bill lines that name a sale line no longer there, or one whose quantity, weight or product is not
// the bill line's.
qint64 billLinesAstray() {
    return count(str("SELECT COUNT(*) FROM data_SalesDetailInfo bl LEFT JOIN data_SalesDetailInfo sd ON "
                     "sd.SalesDetailID = bl.FromSalesDetailID WHERE bl.FromSalesDetailID IS NOT NULL AND "
                     "(sd.SalesDetailID IS NULL OR sd.Quantity <> bl.Quantity OR sd.Weight <> bl.Weight OR "
                     "sd.ProductID <> bl.ProductID)"));
}

} // namespace

class TestBejakBilled : public QObject {
    Q_OBJECT

    SalesBook m_book;
    qint64 m_sale = 0; // sale 1: lot L7 on V-1, 5 bags at 1,200 and 10 at 1,000
    bejak::Cls_Bejak m_posting;

    LotLine sold(double quantity, double rate, const char* lot = "L7", const char* vehicle = "V-1") {
        return {m_book.productA, str(lot), quantity, 0, rate, m_book.supplier, str(vehicle)};
    }
    QList<LotLine> saleAsEntered() { return {sold(5, 1200), sold(10, 1000)}; }

    // The bill the window builds from purchase 12 on the bill day, the lines `keep` allows.
    bejak::BejakEntry imported(int number, const std::function<bool(const bejak::BejakLine&)>& keep = {}) {
        const bejak::LotImport found = bejak::ImportLotSales(m_book.session, str("12"), kBillDay, 0);
        QList<bejak::BejakLine> lines;
        for (const bejak::BejakLine& line : found.lines)
            if (!keep || keep(line))
                lines << line;
        bejak::BejakEntry e = billOf(m_book, number, lines, kBillDay);
        e.purchaseId = found.purchaseId;
        return e;
    }
    documents::WriteOutcome save(const bejak::BejakEntry& e, documents::DocumentPosting* posting = nullptr) {
        return documents::insertDocument(bejakRequest(posting ? posting : &m_posting),
                                         bejak::bejakHeader(e, true), bejak::bejakLines(e));
    }
    // Bill 1: the sale's line of 5 bags alone, the user having removed the line of 10.
    qint64 billFirstLine() {
        const documents::WriteOutcome bill =
            save(imported(1, [](const bejak::BejakLine& l) { return l.quantity == 5; }));
        return bill.refusal ? 0 : bill.id;
    }
    documents::WriteOutcome changeSale(const QList<LotLine>& lines, const documents::WriteRequest& request) {
        documents::Fields header;
        header.setKey("PartyID", m_book.customer2);
        return documents::updateDocument(request, m_sale, header, lotLines(lines));
    }
    documents::WriteOutcome changeSale(const QList<LotLine>& lines) {
        return changeSale(lines, salesRequest(nullptr));
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeBejakBook();
        addPurchase(m_book.session, 12, kPurchaseDay, m_book.supplier, str("V-1"),
                    {LotLine{m_book.productA, str("L7"), 100, 0, 90, 0, {}}});
        m_sale = addSale(m_book.session, 1, kSoldOn, m_book.customer1, saleAsEntered());
    }
    void cleanupTestCase() { db::closeShared(); }

    // The sale after bill 1 took its line of 5 bags: what each write of the sale does.
    void billedSaleWrites_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("refused"); // empty: written
        QTest::addColumn<QStringList>("stored");
        const QString held = str(
            "This sale is on Bejak Bill No. 1, so its line of Rice (lot L7, quantity 5) can't be changed or "
            "removed: a billed line keeps its product, lot, vehicle, quantity, weight and rate. Nothing was "
            "saved.");
        const QStringList asEntered{str("5@1200 L7 V-1"), str("10@1000 L7 V-1")};
        QTest::newRow("deleted") << str("delete")
                                 << str("This sale is on Bejak Bill No. 1, so it can't be deleted.")
                                 << asEntered;
        for (const char* field : {"product", "lot", "vehicle", "quantity", "weight", "rate", "removed"})
            QTest::newRow(field) << str(field) << held << asEntered;
        QTest::newRow("the customer only") << str("customer") << QString() << asEntered;
        QTest::newRow("lot in small letters")
            << str("small lot") << QString() << QStringList{str("5@1200 l7 V-1"), str("10@1000 L7 V-1")};
        QTest::newRow("the other line's quantity and rate")
            << str("other") << QString() << QStringList{str("5@1200 L7 V-1"), str("12@1100 L7 V-1")};
        QTest::newRow("the other line removed")
            << str("other removed") << QString() << QStringList{str("5@1200 L7 V-1")};
        QTest::newRow("a line added")
            << str("added") << QString()
            << QStringList{str("5@1200 L7 V-1"), str("10@1000 L7 V-1"), str("3@900 L7 V-1")};
    }
    void billedSaleWrites() {
        QFETCH(QString, write);
        QFETCH(QString, refused);
        QFETCH(QStringList, stored);
        QVERIFY(billFirstLine() != 0);
        const qint64 heldKey =
            db::scalar(
                str("SELECT FromSalesDetailID FROM data_SalesDetailInfo WHERE FromSalesDetailID IS NOT NULL"))
                .toLongLong();
        QList<LotLine> lines = saleAsEntered();
        LotLine& first = lines[0];
        if (write == str("product"))
            first.product = m_book.productB;
        else if (write == str("lot"))
            first.lot = str("L8");
        else if (write == str("vehicle"))
            first.vehicle = str("V-2");
        else if (write == str("quantity"))
            first.quantity = 15;
        else if (write == str("weight"))
            first.weight = 200;
        else if (write == str("rate"))
            first.rate = 1800;
        else if (write == str("removed"))
            lines.removeFirst();
        else if (write == str("small lot"))
            first.lot = str("l7");
        else if (write == str("other"))
            lines[1] = sold(12, 1100);
        else if (write == str("other removed"))
            lines.removeLast();
        else if (write == str("added"))
            lines << sold(3, 900);
        const documents::WriteOutcome out = write == str("delete")
                                                ? documents::deleteDocument(salesRequest(nullptr), m_sale)
                                                : changeSale(lines);
        QCOMPARE(refusalText(out), refused);
        if (out.refusal)
            QCOMPARE(out.refusal->icon,
                     write == str("delete") ? frame::MessageIcon::Critical : frame::MessageIcon::Information);
        QCOMPARE(storedLines(m_sale), stored);
        QCOMPARE(docColumn(m_sale, "PartyID").toInt(),
                 refused.isEmpty() ? m_book.customer2 : m_book.customer1);
        // The billed line is the same row still, and the bill names it.
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesDetailID = ? AND SalesID = ? "
                      "AND Quantity = 5"),
                  {heldKey, m_sale}),
            1);
        QCOMPARE(billLinesAstray(), 0);
    }

    // Once the bill is gone, its sale may be changed and deleted again.
    void saleFreedWithItsBill() {
        const qint64 bill = billFirstLine();
        QVERIFY(bill != 0);
        QVERIFY(!documents::deleteDocument(bejakRequest(&m_posting), bill).refusal);
        QCOMPARE(refusalText(changeSale({sold(15, 1200), sold(10, 1000)})), QString());
        QCOMPARE(refusalText(documents::deleteDocument(salesRequest(nullptr), m_sale)), QString());
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ?"), {m_sale}), 0);
    }

    // A sale's two lines of lot L7 billed in two goes: the second bill takes the line the first left,
    // and a third finds nothing left; each line is on one bill.
    void twoLinesOfOneLotBilledInTwoGoes() {
        QVERIFY(billFirstLine() != 0);
        const bejak::LotImport second = bejak::ImportLotSales(m_book.session, str("12"), kBillDay, 0);
        QCOMPARE(int(second.outcome), int(bejak::LotImport::Outcome::Imported));
        QCOMPARE(second.lines.size(), 1);
        QCOMPARE(second.lines.first().quantity, 10.0);
        QCOMPARE(second.lines.first().rate, 1000.0);
        QCOMPARE(bejak::leftOutMessage(second),
                 str("1 sale line(s) of this lot already on Bejak Bill No. 1 were left out."));
        QCOMPARE(refusalText(save(imported(2))), QString());
        const bejak::LotImport third = bejak::ImportLotSales(m_book.session, str("12"), kBillDay, 0);
        QCOMPARE(int(third.outcome), int(bejak::LotImport::Outcome::AllBilled));
        QCOMPARE(bejak::leftOutMessage(third), str("Every sale of this lot up to the bill date is already on "
                                                   "Bejak Bill No. 1, 2, so there is nothing left to bill."));
        // Both lines are paid to the supplier, once: 6,000 and 10,000.
        QCOMPARE(count(str("SELECT CAST(SUM(d.Amount) AS INTEGER) FROM data_SalesDetailInfo d INNER JOIN "
                           "data_SalesInfo s ON s.SalesID = d.SalesID WHERE s.Type = 'BEJAK'")),
                 16000);
        QCOMPARE(count(str("SELECT COUNT(DISTINCT FromSalesDetailID) FROM data_SalesDetailInfo")), 2);
        QCOMPARE(billLinesAstray(), 0);
        // A bill edited takes its own line again, and not the other bill's.
        const qint64 firstBill = db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE Type = 'BEJAK' AND "
                                                "SalesVNo = 1"))
                                     .toLongLong();
        const bejak::LotImport edited =
            bejak::ImportLotSales(m_book.session, str("12"), kBillDay, 0, firstBill);
        QCOMPARE(edited.lines.size(), 1);
        QCOMPARE(edited.lines.first().quantity, 5.0);
    }

    // A line of an older bill that names only its sale (the upgrade could not tell which of two lines
    // alike it took) holds every line of that sale with its product, lot and vehicle, as before.
    void olderBillLineHoldsItsSalesLinesOfTheLot() {
        QVERIFY(billFirstLine() != 0);
        db::exec(str("UPDATE data_SalesDetailInfo SET FromSalesDetailID = NULL"));
        const bejak::LotImport again = bejak::ImportLotSales(m_book.session, str("12"), kBillDay, 0);
        QCOMPARE(int(again.outcome), int(bejak::LotImport::Outcome::AllBilled));
        const QString changed = refusalText(changeSale({sold(5, 1200), sold(11, 1000)}));
        QVERIFY2(changed.startsWith(
                     str("This sale is on Bejak Bill No. 1, so its line of Rice (lot L7, quantity ")),
                 qPrintable(changed));
        QCOMPARE(refusalText(documents::deleteDocument(salesRequest(nullptr), m_sale)),
                 str("This sale is on Bejak Bill No. 1, so it can't be deleted."));
    }

    // Workstation 1 has imported the lot when workstation 2 deletes or changes the sale: whichever
    // write comes second waits for the first and is then refused, so no bill line names a sale line
    // that is gone or changed.
    void billAndItsSaleWrittenAtOnce_data() {
        QTest::addColumn<bool>("billFirst");
        QTest::addColumn<bool>("deleting");
        QTest::newRow("bill first, sale deleted") << true << true;
        QTest::newRow("bill first, sale changed") << true << false;
        QTest::newRow("sale deleted first") << false << true;
        QTest::newRow("sale changed first") << false << false;
    }
    void billAndItsSaleWrittenAtOnce() {
        QFETCH(bool, billFirst);
        QFETCH(bool, deleting);
        const bejak::BejakEntry bill = imported(1);
        QCOMPARE(bill.lines.size(), 2);
        HeldPosting held;
        QSemaphore saleReached;
        const auto writeSale = [&](bool holding) {
            documents::WriteRequest r = salesRequest(nullptr);
            const auto hold = [&](qint64) {
                if (!holding)
                    return;
                saleReached.release();
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            };
            if (deleting) {
                r.removeCompanions = hold;
                return documents::deleteDocument(r, m_sale);
            }
            r.checkWritten = hold;
            return changeSale({sold(15, 1800), sold(10, 1000)}, r);
        };
        documents::WriteOutcome others;
        QString otherFailure;
        std::thread other([&] {
            otherFailure = testsupport::asSecondWorkstation(
                [&] { others = billFirst ? save(bill, &held) : writeSale(true); });
            held.reached.release();
            saleReached.release();
        });
        (billFirst ? held.reached : saleReached).acquire();
        const documents::WriteOutcome mine = billFirst ? writeSale(false) : save(bill);
        other.join();
        QCOMPARE(otherFailure, QString());
        QCOMPARE(refusalText(others), QString());
        const qint64 bills = count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'BEJAK'"));
        if (billFirst) {
            QVERIFY2(refusalText(mine).startsWith(str("This sale is on Bejak Bill No. 1, so it")),
                     qPrintable(refusalText(mine)));
            QCOMPARE(bills, 1);
            QCOMPARE(storedLines(m_sale), (QStringList{str("5@1200 L7 V-1"), str("10@1000 L7 V-1")}));
        } else {
            QCOMPARE(
                refusalText(mine),
                str("A sale this bill takes was changed or deleted by another user meanwhile, so this bill "
                    "can't take it; nothing was saved. Please import the purchase voucher again."));
            QCOMPARE(mine.refusal->focus, str("txt_PVNo"));
            QCOMPARE(bills, 0);
            QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'BK-%'")), 0);
        }
        QCOMPARE(billLinesAstray(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBejakBilled)
#include "tst_bejakbilled.moc"
