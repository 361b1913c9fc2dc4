// Re-posting a session's purchases and sales from a date on (by document and by date) over a book
// with hand-entered, trading and Bejak vouchers and a second session that must all survive, and the
// unlock range checks and the unlock itself.
#include "config/core/InventoryPatch.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/Reposting.h"
#include "ledger/core/DailyClosing.h"
#include "platform/db/Transaction.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/core/Cls_Purchase2.h"
#include "purchasing/core/PurchaseKinds.h"
#include "sales/core/Cls_Sales.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesKinds.h"
#include "sales/tests/SalesBook.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace salestest;
using testsupport::count;

namespace {

// The two days that hold a purchase and a sale each. A re-posting from kDay2 on must leave kDay1
// alone, and both come before kWorking, the day not yet closed.
const QDate kDay1 = kDay.addDays(-2), kDay2 = kDay;

// 4 at 250 make 1000, and 10 bardana bring the gross to 1010; 100 in cash leaves 910 owed by the
// customer. The bardana makes the posting depend on a Bardana account, which the failure tests
// take away.
Sale sale(const SalesBook& b, int number, const QDate& date) {
    Sale e;
    e.number = number;
    e.date = date;
    e.party = b.customer1;
    e.billNo = QString::number(number);
    e.description = str("Sale");
    e.lines = {{b.productA, 4, 0, 250, 1000}};
    e.bardana = 10;
    e.gross = 1010;
    e.cash = 100;
    return e;
}

// 10 at 50, with neither bardana nor cash. It posts even while no Bardana account is set, so the
// failure tests can expect a sale to be what stops them.
Entry purchase(const SalesBook& b, int number, const QDate& date) {
    Entry e;
    e.number = number;
    e.date = date;
    e.party = b.supplier;
    e.billNo = QString::number(number);
    e.lines = {{b.productB, 10, 0, 50, 500}};
    e.gross = 500;
    return e;
}

// Lists the vouchers a re-posting must leave alone as number and line count, sorted so that two
// lists compare directly. The left join keeps a voucher that has lost its lines: it would show as
// TV-1/0 instead of vanishing. The lowest SessionID is taken as the book's own session.
QStringList survivors() {
    QStringList out;
    const db::Recordset rs = db::Recordset::open(str(
        "SELECT v.VoucherNo, COUNT(d.VoucherDetailID) AS Lines FROM Voucher v LEFT JOIN VoucherDetails d "
        "ON d.VoucherID = v.VoucherID WHERE v.VoucherNo IN ('JV-1', 'TV-1', 'BK-1', 'CP-9') OR v.SessionID "
        "<> "
        "(SELECT MIN(SessionID) FROM SessionInfo) GROUP BY v.VoucherID, v.VoucherNo ORDER BY v.VoucherNo"));
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.at(r, str("VoucherNo")).toString() + str("/") + rs.at(r, str("Lines")).toString();
    return out;
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so a test builds its
// own book, re-posts or unlocks part of it, and compares the ledger with what it noted before.
class TestInventoryPatch : public QObject {
    Q_OBJECT

    SalesBook m_book;
    purchasing::Cls_Purchase2 m_purchases;
    sales::Cls_Sales2 m_sales;
    // Ids in the order buildBook saves: 0 and 1 are the purchase and sale of kDay1, 2 and 3 those
    // of kDay2, 4 the sale of kWorking. The tests index by these positions.
    QList<qint64> m_ids;
    QStringList m_survivors;

    // With daily off, a document is posted by its own vouchers at the save; with daily on, it
    // belongs to its day's vouchers. The survivors are listed last, once the vouchers to be spared
    // are in.
    void buildBook(bool daily) {
        const auto savePurchase = [&](const Entry& e) {
            documents::WriteRequest r = salesRequest(&m_purchases, daily);
            // salesRequest fills in the series and menu key of a sale, so a purchase has to
            // replace both.
            r.series = documents::Series::Purchase;
            r.menuKey = str("mnuInvPurchase");
            m_ids << documents::insertDocument(r, headerOf(e, m_book.session), linesOf(e)).id;
        };
        const auto saveSale = [&](const Sale& e) {
            m_ids << documents::insertDocument(salesRequest(&m_sales, daily), saleHeader(e, m_book.session),
                                               linesOf(e))
                         .id;
        };
        savePurchase(purchase(m_book, 1, kDay1));
        saveSale(sale(m_book, 1, kDay1));
        savePurchase(purchase(m_book, 2, kDay2));
        saveSale(sale(m_book, 2, kDay2));
        saveSale(sale(m_book, 3, kWorking));
        QVERIFY(!m_ids.contains(0));
        const auto pair = [](int amount) {
            return QList<fx::Line>{{kStockA, db::Currency::fromDouble(amount), {}},
                                   {kCustomer1, db::Currency::fromDouble(-amount), {}}};
        };
        // These vouchers bear the date the re-postings start from and use the same customer
        // account as the sales, so a removal going by date or account alone would take them too.
        fx::addTransfer(m_book.session, str("JV-1"), kDay2, kStockA, kCustomer1,
                        db::Currency::fromDouble(50));
        fx::addVoucher(m_book.session, str("TV-1"), kDay2, pair(10), true);
        fx::addVoucher(m_book.session, str("BK-1"), kDay2, pair(20), true);
        fx::addVoucher(m_book.session, str("CP-9"), kDay2, pair(30), true); // a Bejak bill's cash voucher
        const int other = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                         QDate(2025, 6, 30), false);
        // Numbered like a sales voucher, dated kDay2 and marked as posted by a closing: just its
        // session tells it from the day voucher of the book's own sales.
        const qint64 closed = fx::addVoucher(other, str("SV-1"), kDay2, pair(40), true);
        db::exec(str("UPDATE Voucher SET PostedByClosing = 1 WHERE VoucherID = ?"), {closed});
        m_survivors = survivors();
        QCOMPARE(m_survivors.size(), 5);
    }

    qint64 link(qint64 id) { return docColumn(id, "AccountVoucherID").toLongLong(); }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeSalesBook();
        m_ids.clear();
        purchasing::registerDocumentKinds();
        sales::registerDocumentKinds();
    }
    void cleanup() { documents::clearKindHooks(); }
    void cleanupTestCase() { db::closeShared(); }

    void byDocumentRebuildsFromTheDate() {
        buildBook(false);
        // Ids are noted instead of contents, because a voucher deleted and written again would
        // have the same lines under a new id.
        const qint64 keptPurchase = link(m_ids[0]), keptSale = link(m_ids[1]);
        const QStringList before = voucherLines(link(m_ids[3]));
        // A posting damaged by hand; the patch rebuilds it from the document.
        db::exec(str("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {link(m_ids[3])});
        QStringList labels;
        {
            db::Transaction t;
            QCOMPARE(config::RepostByDocument(m_book.session, kDay2,
                                              [&](int, int, const QString& l) {
                                                  if (!l.isEmpty())
                                                      labels << l;
                                              }),
                     documents::RepostResult::Done);
            t.commit();
        }
        QCOMPARE(link(m_ids[0]), keptPurchase);
        QCOMPARE(link(m_ids[1]), keptSale);
        QCOMPARE(voucherLines(link(m_ids[3])), before);
        QCOMPARE(labels.last(), str("Posting Sales Accounts Vouchers of V.No 3 of Date 16-Dec-2025"));
        // Three sales give three vouchers. Without the session in the filter, SV-1 of the second
        // session would make it four; that session has no PV- or CR- number, so the next two
        // counts need no filter.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SV-%' AND SessionID = ?"),
                       {m_book.session}),
                 3);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'PV-%'")), 2);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'CR-%'")), 3);
        QCOMPARE(survivors(), m_survivors);
    }

    void failureLeavesEverythingAsItWas() {
        buildBook(false);
        const qlonglong lines = count(str("SELECT COUNT(*) FROM VoucherDetails"));
        // The re-posting now stops at the first sale, whose bardana has no account to go to. The
        // transaction ends without a commit, and the line count and the sale's link must be as
        // before.
        frame::AppSettings.BardanaAccount = 0;
        {
            db::Transaction t;
            QCOMPARE(config::RepostByDocument(m_book.session, kDay1),
                     documents::RepostResult::failedIn(documents::KindId::Sales));
        }
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), lines);
        QVERIFY(link(m_ids[1]) > 0);
        QCOMPARE(documents::repostMessage(documents::RepostResult::failedIn(documents::KindId::Sales)),
                 str("Date Can't be Closed Due to Sale Voucher Posting Error..."));
    }

    // Every refusal of a re-posting, by document or by date, or of a day's closing names the document
    // it stopped at and why.
    void failureNamesTheDocument_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QDate>("day"); // of the first sale, whose bardana has no account
        // The two re-postings start at kDay1 and fail at sale 1. The closing posts kWorking, so
        // there the failing document is sale 3.
        QTest::newRow("by document") << str("by document") << kDay1;
        QTest::newRow("by date") << str("by date") << kDay1;
        QTest::newRow("closing") << str("closing") << kWorking;
    }
    void failureNamesTheDocument() {
        QFETCH(QString, way);
        QFETCH(QDate, day);
        buildBook(way != str("by document"));
        const QString document =
            str("V.No %1 of Date %2")
                .arg(count(
                    str("SELECT MIN(SalesVNo) FROM data_SalesInfo WHERE Type = 'SALES' AND SalesDate = ?"),
                    {day}))
                .arg(day.toString(str("dd-MMM-yyyy")));
        // Cleared only after the book is built, since a sale posted at its save needs the account
        // as well.
        frame::AppSettings.BardanaAccount = 0;
        QString message;
        db::Transaction t;
        if (way == str("closing")) {
            // The closing is called with no transaction open, so the one meant for the re-postings
            // ends first.
            t.rollback();
            const ledger::ClosingRequest request{kWorking, kWorking.addDays(1),
                                                 static_cast<qint64>(frame::AppSettings.DailyBalancesID),
                                                 m_book.session};
            QCOMPARE(ledger::closeWorkingDate(request, &message), ledger::ClosingResult::DayPostingFailed);
        } else {
            const documents::RepostResult result = way == str("by date")
                                                       ? config::RepostByDate(m_book.session, kDay1, kWorking)
                                                       : config::RepostByDocument(m_book.session, kDay1);
            message = documents::repostMessage(result);
        }
        QCOMPARE(message,
                 str("Date Can't be Closed Due to Sale Voucher Posting Error...\n") + document +
                     str(": The posting needs the Bardana Account of the configuration, and none is set."));
    }

    void byDateRepostsClosedDaysOnly() {
        buildBook(true);
        for (const QDate& day : {kDay1, kDay2}) {
            db::Transaction t;
            QCOMPARE(documents::PostInventoryVouchersOfDate(day, m_book.session),
                     documents::RepostResult::Done);
            t.commit();
        }
        // Gives 0 when the day has no such voucher. The session has to be part of the search,
        // because SV-1 of the other session shares prefix, date and mark with the sales voucher of
        // kDay2.
        const auto dayVoucher = [this](const char* prefix, const QDate& day) {
            return db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo LIKE ? AND VoucherDate = ? "
                                  "AND PostedByClosing = 1 AND SessionID = ?"),
                              {str(prefix), day, m_book.session})
                .toLongLong();
        };
        const qint64 firstDay = dayVoucher("SV-%", kDay1);
        // Changes the stored sale without touching the ledger: bardana from 10 to 20, gross from
        // 1010 to 1020. The new amounts can reach the ledger just through a re-posting that reads
        // the document again.
        db::exec(str("UPDATE data_SalesInfo SET Bardana = 20, GrossAmount = 1020 WHERE SalesID = ?"),
                 {m_ids[3]});
        {
            db::Transaction t;
            // The range takes in kWorking on purpose: that day has a sale but is still open, so it
            // must come out without a day voucher.
            QCOMPARE(config::RepostByDate(m_book.session, kDay2, kWorking), documents::RepostResult::Done);
            t.commit();
        }
        QCOMPARE(dayVoucher("SV-%", kDay1), firstDay);
        // The new gross less the cash: 1020 - 100 = 920.
        QVERIFY(voucherLines(dayVoucher("SV-%", kDay2)).contains(str("210004 Dr 920 B.No 2 - Sale")));
        QCOMPARE(voucherImbalance(dayVoucher("SV-%", kDay2)), db::Currency());
        QCOMPARE(dayVoucher("SV-%", kWorking), 0);
        // Three day vouchers for each of the two posted days: purchases, sales and the cash of the
        // sales. More than six would mean that kDay2 was posted beside its old vouchers instead of
        // in their place.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE PostedByClosing = 1 AND SessionID = ?"),
                       {m_book.session}),
                 6);
        QCOMPARE(survivors(), m_survivors);
    }

    void unlockRange_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QDate start(2025, 7, 1);
        QTest::newRow("the day before the working date")
            << kWorking.addDays(-1) << kWorking.addDays(-1) << str("") << str("");
        QTest::newRow("session start to working date") << start << kWorking << str("") << str("");
        QTest::newRow("no from") << QDate() << kWorking << str("Please Select A Valid Transaction Date...")
                                 << str("dtp_From");
        QTest::newRow("from before the session")
            << start.addDays(-1) << kWorking
            << str("From Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid Date.")
            << str("dtp_From");
        QTest::newRow("to after the working date")
            << start << kWorking.addDays(1)
            << str("Change To Date Must Be Equal To Current Date. So! Please Enter a Valid Date.")
            << str("dtp_To");
        QTest::newRow("from after to")
            << kWorking << kWorking.addDays(-1)
            << str("From Date Must Not Be After To Date. So! Please Enter a Valid Date.") << str("dtp_From");
    }
    void unlockRange() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const auto refusal = config::checkUnlockRange(from, to, QDate(2025, 7, 1), kWorking);
        QCOMPARE(refusal ? refusal->message : QString(), message);
        QCOMPARE(refusal ? refusal->focus : QString(), focus);
        // The unlock itself, with no window, refuses the same and unlocks nothing then.
        db::exec(str("INSERT INTO data_SalesInfo (Type, SessionID, SalesDate, ReadOnly) VALUES ('SALES', ?, "
                     "?, 1)"),
                 {m_book.session, kWorking.addDays(-1)});
        // Here just the two dates are passed, without session start or working date, and the
        // answer must still match that of the check above.
        const auto unlocked = config::UnlockInventory(from, to);
        QCOMPARE(unlocked ? unlocked->message : QString(), message);
        // The locked sale lies one day before the working date, inside both accepted ranges, so
        // one row opens; after a refusal none may.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly = 0")),
                 message.isEmpty() ? 1 : 0);
    }

    void unlockOpensOnlyTheRange() {
        buildBook(true);
        documents::lockOpenDocuments();
        {
            db::Transaction t;
            documents::unlockDocuments(kDay2, kDay2);
            t.commit();
        }
        // Purchases and sales share this table, so kDay2 has two rows. With the total and the
        // count for that date both at 2, no other day can have been opened.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly = 0")), 2);
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly = 0 AND SalesDate = ?"), {kDay2}),
            2);
    }
};

QTEST_GUILESS_MAIN(TestInventoryPatch)
#include "tst_inventorypatch.moc"
