// Invoice writes of two workstations at once: writes that would cross (one holding its document
// while the other holds vouchers) queue instead of deadlocking, and a write that a deadlock still
// breaks off runs again whole and is saved once.
#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentWriter.h"
#include "documents/core/Reposting.h"
#include "documents/tests/HeldPosting.h"
#include "frame/core/MasterRecords.h"
#include "ledger/core/DailyClosing.h"
#include "ledger/core/DailyClosingRevert.h"
#include "platform/db/Transaction.h"
#include "purchasing/core/Cls_Purchase2.h"
#include "purchasing/core/PurchaseKinds.h"
#include "purchasing/tests/PurchaseBook.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QSemaphore>
#include <QSqlDatabase>
#include <QtTest>
#include <chrono>
#include <thread>

using namespace purchasetest;
using testsupport::count;

namespace {

Entry invoice(const Book& b, int number, double cash) {
    Entry e;
    e.number = number;
    e.party = b.supplier;
    e.billNo = QString::number(number);
    e.description = str("Rice");
    e.lines = {{b.productA, 10, 400, 1000, 10000}};
    e.gross = 10000;
    e.cash = cash;
    return e;
}

// The invoice posting, which first tells the other workstation that its write has reached the
// posting and holds its transaction a moment.
using HeldPosting = documentstest::HeldPosting<purchasing::Cls_Purchase2>;

// The invoice posting, broken off by a deadlock within its first `failures` runs.
class DeadlockedPosting : public documents::DocumentPosting {
public:
    explicit DeadlockedPosting(int failures) : m_failures(failures) {}
    int runs = 0;
    bool add(qint64 id) override {
        return documents::guardedPosting([&] {
                   if (++runs <= m_failures)
                       throw db::DbError(str("deadlock detected"), QString(), str("40P01"));
               }) &&
               m_posting.add(id);
    }
    bool update(qint64 id) override { return m_posting.update(id); }
    bool remove(qint64 id) override { return m_posting.remove(id); }

private:
    purchasing::Cls_Purchase2 m_posting;
    int m_failures = 0;
};

frame::MasterTable masterTable(const char* table, const char* key) {
    frame::MasterTable t;
    t.table = str(table);
    t.key = str(key);
    return t;
}

} // namespace

class TestPurchaseConcurrency : public QObject {
    Q_OBJECT

    Book m_book;
    purchasing::Cls_Purchase2 m_posting;

    qint64 save(const Entry& e) {
        const documents::WriteOutcome out =
            documents::insertDocument(purchaseRequest(&m_posting), headerOf(e, m_book.session), linesOf(e));
        return out.refusal ? 0 : out.id;
    }

    // Each invoice's posting voucher numbered as the invoice, and no invoice voucher left unlinked.
    void checkVouchersFollowInvoices() {
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo d LEFT JOIN Voucher v ON v.VoucherID = "
                           "d.AccountVoucherID WHERE v.VoucherNo IS NULL OR v.VoucherNo <> 'PV-' || "
                           "CAST(d.SalesVNo AS VARCHAR(20))")),
                 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher v WHERE NOT EXISTS (SELECT 1 FROM data_SalesInfo d "
                           "WHERE d.AccountVoucherID = v.VoucherID OR d.CashVoucherID = v.VoucherID)")),
                 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails l WHERE NOT EXISTS (SELECT 1 FROM Voucher v "
                           "WHERE v.VoucherID = l.VoucherID)")),
                 0);
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeBook();
    }
    void cleanup() { documents::clearKindHooks(); }
    void cleanupTestCase() { db::closeShared(); }

    // Another workstation's write holds its document (or the documents' series) and is about to
    // post; this one deletes an invoice, which takes that invoice's vouchers and then its row. Taken
    // in that crossing order the two deadlocked, and the delete failed.
    void crossingWritesQueue_data() {
        QTest::addColumn<bool>("otherUpdates"); // else it saves a new invoice
        QTest::newRow("an update of the same invoice") << true;
        QTest::newRow("a new invoice") << false;
    }
    void crossingWritesQueue() {
        QFETCH(bool, otherUpdates);
        const qint64 target = save(invoice(m_book, 1, 5000));
        QVERIFY(target > 0);
        HeldPosting held;
        documents::WriteOutcome others;
        QString otherFailure;
        std::thread other([&] {
            otherFailure = testsupport::asSecondWorkstation([&] {
                const Entry e = invoice(m_book, otherUpdates ? 1 : 2, 300);
                others = otherUpdates ? documents::updateDocument(purchaseRequest(&held), target,
                                                                  headerOf(e, m_book.session), linesOf(e))
                                      : documents::insertDocument(purchaseRequest(&held),
                                                                  headerOf(e, m_book.session), linesOf(e));
            });
            held.reached.release();
        });
        held.reached.acquire();
        documents::WriteOutcome mine;
        QString myFailure;
        try {
            mine = documents::deleteDocument(purchaseRequest(&m_posting), target);
        } catch (const db::DbError& e) {
            myFailure = e.message();
        }
        other.join();
        QCOMPARE(otherFailure, QString());
        QCOMPARE(myFailure, QString());
        QVERIFY(!others.refusal);
        QVERIFY2(!mine.refusal, qPrintable(mine.refusal ? mine.refusal->message : QString()));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?"), {target}), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), otherUpdates ? 0 : 1);
        checkVouchersFollowInvoices();
    }

    // Another workstation changes a purchase of the day just closed (opened again by the unlock tool),
    // which re-posts that day, while this one takes the closing back: the revert waits for the save
    // instead of deadlocking with it, and then removes the day's vouchers the save re-posted.
    void revertWaitsForARepostingSave() {
        purchasing::registerDocumentKinds();
        Entry first = invoice(m_book, 1, 0);
        first.date = kWorking;
        documents::WriteRequest daily = purchaseRequest(nullptr);
        daily.dailyPosting = true;
        const qint64 firstId =
            documents::insertDocument(daily, headerOf(first, m_book.session), linesOf(first)).id;
        QVERIFY(firstId != 0);
        ledger::ClosingRequest closing;
        closing.closedDate = kWorking;
        closing.newDate = kWorking.addDays(1);
        closing.currentDailyBalancesId =
            db::scalar(str("SELECT DailyBalancesID FROM DailyBalances WHERE CurrentDate = 1")).toLongLong();
        closing.sessionId = m_book.session;
        QCOMPARE(ledger::closeWorkingDate(closing), ledger::ClosingResult::Closed);
        QVERIFY(count(str("SELECT COUNT(*) FROM Voucher WHERE PostedByClosing = 1")) > 0);
        documents::unlockDocuments(kWorking, kWorking);

        QSemaphore reached;
        documents::WriteOutcome others;
        QString otherFailure;
        std::thread other([&] {
            otherFailure = testsupport::asSecondWorkstation([&] {
                documents::WriteRequest late = daily;
                late.workingDate = kWorking.addDays(1);
                bool held = false;
                late.repost = [&](const QDate& day, int sessionId) {
                    if (!held) {
                        held = true;
                        reached.release();
                        std::this_thread::sleep_for(std::chrono::milliseconds(400));
                    }
                    return documents::PostInventoryVouchersOfDate(day, sessionId);
                };
                Entry changed = invoice(m_book, 1, 0);
                changed.date = kWorking;
                changed.billNo = str("77");
                others = documents::updateDocument(late, firstId, headerOf(changed, m_book.session),
                                                   linesOf(changed));
            });
            if (!reached.available())
                reached.release();
        });
        reached.acquire();
        QString myFailure;
        ledger::RevertResult reverted = ledger::RevertResult::WorkingDateMoved;
        try {
            reverted = ledger::revertWorkingDate({kWorking.addDays(1), kWorking});
        } catch (const db::DbError& e) {
            myFailure = e.message();
        }
        other.join();
        QCOMPARE(otherFailure, QString());
        QCOMPARE(myFailure, QString());
        QVERIFY2(!others.refusal, others.refusal ? qPrintable(others.refusal->message) : "");
        QCOMPARE(reverted, ledger::RevertResult::Reverted);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE BillNo = '77'")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1 AND DailyDate = ?"), {kWorking}),
                 1);
    }

    // A posting broken off by a deadlock: the whole write runs again (the invoice's number drawn
    // anew) and the invoice is saved once with its vouchers; one broken off every time is reported
    // as the database's error, with nothing saved.
    void deadlockedWriteRunsAgain_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("saved");
        QTest::newRow("once") << 1 << true;
        QTest::newRow("every time") << db::kWriteAttempts << false;
    }
    void deadlockedWriteRunsAgain() {
        QFETCH(int, failures);
        QFETCH(bool, saved);
        DeadlockedPosting posting(failures);
        const Entry e = invoice(m_book, 4, 5000);
        bool thrown = false;
        try {
            const documents::WriteOutcome out =
                documents::insertDocument(purchaseRequest(&posting), headerOf(e, m_book.session), linesOf(e));
            QVERIFY(!out.refusal);
        } catch (const db::DbError& error) {
            QVERIFY(error.isConflict());
            thrown = true;
        }
        QCOMPARE(thrown, !saved);
        QCOMPARE(posting.runs, saved ? failures + 1 : failures);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesVNo = 4")), saved ? 1 : 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), saved ? 1 : 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), saved ? 2 : 0);
        checkVouchersFollowInvoices();
    }
    // One workstation deletes the invoice's party or product while the other saves the invoice:
    // whichever comes second is refused with the program's message, and the book keeps the first.
    void masterDeletedWhileInvoiceSaves_data() {
        QTest::addColumn<bool>("product");
        QTest::addColumn<bool>("deleteFirst");
        QTest::newRow("party deleted, then the invoice") << false << true;
        QTest::newRow("invoice, then the party deleted") << false << false;
        QTest::newRow("product deleted, then the invoice") << true << true;
        QTest::newRow("invoice, then the product deleted") << true << false;
    }
    void masterDeletedWhileInvoiceSaves() {
        QFETCH(bool, product);
        QFETCH(bool, deleteFirst);
        const frame::MasterTable table = product ? masterTable("gen_ProductsInfo", "ProductID")
                                                 : masterTable("gen_PartiesInfo", "PartyID");
        const qint64 master = product ? m_book.productA : m_book.supplier;
        const Entry e = invoice(m_book, 1, 0);
        const auto removeMaster = [&](QSemaphore* reached) {
            frame::WithinWrite within;
            if (reached)
                within.after = [reached](qint64) -> std::optional<frame::Refusal> {
                    reached->release();
                    std::this_thread::sleep_for(std::chrono::milliseconds(400));
                    return std::nullopt;
                };
            return frame::deleteMaster(table, master, {}, true, within).refused;
        };

        HeldPosting held;
        QSemaphore deleting;
        std::optional<frame::Refusal> deleteRefused;
        documents::WriteOutcome saved;
        QString otherFailure;
        std::thread other([&] {
            otherFailure = testsupport::asSecondWorkstation([&] {
                if (deleteFirst)
                    deleteRefused = removeMaster(&deleting);
                else
                    saved = documents::insertDocument(purchaseRequest(&held), headerOf(e, m_book.session),
                                                      linesOf(e));
            });
            held.reached.release();
            deleting.release();
        });
        (deleteFirst ? deleting : held.reached).acquire();
        QString myFailure;
        try {
            if (deleteFirst)
                saved = documents::insertDocument(purchaseRequest(&m_posting), headerOf(e, m_book.session),
                                                  linesOf(e));
            else
                deleteRefused = removeMaster(nullptr);
        } catch (const db::DbError& error) {
            myFailure = error.message();
        }
        other.join();
        QCOMPARE(otherFailure, QString());
        QCOMPARE(myFailure, QString());
        const QString masterCount = str("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table.table, table.key);
        if (deleteFirst) {
            QVERIFY(!deleteRefused);
            QVERIFY(saved.refusal);
            QCOMPARE(
                saved.refusal->message,
                product
                    ? str("The product of line 1 no longer exists; another user may have deleted it.")
                    : str("The party of this document no longer exists; another user may have deleted it."));
            QCOMPARE(count(masterCount, {master}), 0);
            QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
            QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        } else {
            QVERIFY(!saved.refusal);
            QVERIFY(deleteRefused);
            QCOMPARE(deleteRefused->message, product
                                                 ? str("\r\nThis Product is Used in Inventory Documents...")
                                                 : str("\r\nThis Party is Used in Inventory Documents..."));
            QCOMPARE(count(masterCount, {master}), 1);
            QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 1);
            checkVouchersFollowInvoices();
        }
    }

    // A key the checks don't hold (the document's session) that went meanwhile still answers with
    // the program's words; so does a delete that only the database's own rule keeps from going.
    void keyTheDatabaseRefusesIsAnswered() {
        Entry e = invoice(m_book, 1, 0);
        const documents::WriteOutcome out = documents::insertDocument(
            purchaseRequest(&m_posting), headerOf(e, m_book.session + 100), linesOf(e));
        QVERIFY(out.refusal);
        QCOMPARE(
            out.refusal->message,
            str("A record this document names was deleted by another user meanwhile; nothing was saved."));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);

        QVERIFY(save(invoice(m_book, 1, 0)) > 0);
        const auto refused =
            frame::deleteMaster(masterTable("gen_PartiesInfo", "PartyID"), m_book.supplier, {}, false)
                .refused;
        QVERIFY(refused);
        QCOMPARE(refused->message, str("This Record is in use by another record and can't be deleted."));
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyID = ?"), {m_book.supplier}), 1);
    }
};

QTEST_GUILESS_MAIN(TestPurchaseConcurrency)
#include "tst_purchaseconcurrency.moc"
