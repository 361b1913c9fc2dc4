// Purchase postings: the rounding of line amounts and commission, one invoice's "PV-" and "CP-"
// vouchers for each layout, random invoices that always balance, update in place and delete, and
// the day's posting with its re-posting under daily-closing posting.
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentWriter.h"
#include "documents/core/Reposting.h"
#include "ledger/core/DailyClosing.h"
#include "platform/db/Transaction.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/core/Cls_Purchase2.h"
#include "purchasing/core/PurchaseEntry.h"
#include "purchasing/core/PurchaseInvoice.h"
#include "purchasing/core/PurchaseKinds.h"
#include "purchasing/tests/PurchaseBook.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QRandomGenerator>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QtTest>
#include <chrono>
#include <latch>
#include <thread>

using namespace purchasetest;
using testsupport::count;

namespace {

// The worked example: 400 kg of A at 1,000 per 40 and 50 of B at 30, charges, discount, cash.
Entry workedExample(const Book& b) {
    // Figures tie together: goods 10000 + 1500 = 11500, and 200 + 180 + 150 of charges bring the
    // gross to 12030. Taking off the discount of 30 leaves 12000 for the supplier. Many tests
    // quote these sums, so a change to one field here means recomputing their expected voucher
    // lines.
    Entry e;
    e.number = 17;
    e.party = b.supplier;
    e.billNo = str("101");
    e.description = str("Rice");
    e.vehicle = str("LHR-1");
    // Line fields run product, quantity, weight, rate, amount. The first line is priced by weight,
    // 400 × 1000 / 40 = 10000, and its quantity of 10 plays no part. The second has no weight, so
    // it is 50 × 30 = 1500.
    e.lines = {{b.productA, 10, 400, 1000, 10000}, {b.productB, 50, 0, 30, 1500}};
    e.bardana = 200;
    e.commission = 180;
    e.tulai = 150;
    e.gross = 12030;
    e.discount = 30;
    e.cash = 5000;
    return e;
}

} // namespace

// Tests drive the real document writer against a database and then read back rows of the invoice
// and voucher tables. They share one book and the process-wide settings and kind hooks, so a test
// that changes a setting or registers hooks does so for whatever code runs after it until
// something resets it.
class TestPurchasePosting : public QObject {
    Q_OBJECT

    Book m_book;
    // The per-document posting, handed by pointer to each write request. As a member it outlives
    // the requests built from it within a test.
    purchasing::Cls_Purchase2 m_posting;

    // Inserts through the same entry point the tests of refusals call directly. A refusal is
    // logged, not raised, so a test that depends on the save has to check the returned id itself.
    // With daily set, the request asks for daily-closing posting in place of the invoice's own
    // vouchers.
    qint64 save(const Entry& e, bool daily = false) {
        const documents::WriteOutcome out = documents::insertDocument(
            purchaseRequest(&m_posting, daily), headerOf(e, m_book.session), linesOf(e));
        if (out.refusal)
            qWarning() << out.refusal->message;
        return out.id;
    }
    // A null column converts to 0 here, so this can't tell an unlinked invoice from a link of 0.
    // Tests that expect no voucher ask docColumn(...).isNull() instead.
    qint64 link(qint64 salesId, const char* column) { return docColumn(salesId, column).toLongLong(); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so the rows of a
    // table-driven test don't see one another's documents.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeBook();
    }
    // Hooks set by registerDocumentKinds() live outside the test object and would survive into the
    // next test. Clearing the purchase hooks matters to tests such as dayPostingOfWorkedExample,
    // which save under daily posting and expect no voucher until they post the day themselves.
    void cleanup() { documents::registerKindHooks(documents::KindId::Purchase, {}); }
    void cleanupTestCase() { db::closeShared(); }

    // Expected amounts are text because the test compares toPlainString(), which also pins that a
    // whole amount prints without decimals.
    void lineAmountsRoundHalfToEven_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("amount");
        // 5 × 0.5 = 2.5 lies halfway and goes down to the even 2, while the next row's 3 × 0.5 =
        // 1.5 goes up to the same 2. Rounding halves up would give 3 for the first, and cutting
        // off decimals would give 1 for the second.
        QTest::newRow("5 at 0.5") << 5.0 << 0.0 << 0.5 << str("2");
        QTest::newRow("3 at 0.5") << 3.0 << 0.0 << 0.5 << str("2");
        QTest::newRow("1000 kg at 50") << 0.0 << 1000.0 << 50.0 << str("1250");
        // Rates on weight are per 40 kg: 33 × 100 / 40 = 82.5, which goes to the even 82. The row
        // above is 1000 × 50 / 40 = 1250 exactly, so it checks the divisor alone.
        QTest::newRow("33 kg at 100") << 0.0 << 33.0 << 100.0 << str("82");
        // With both given, the weight prices the line: 40 × 10 / 40 = 10. Pricing by quantity
        // would give 70.
        QTest::newRow("weight wins") << 7.0 << 40.0 << 10.0 << str("10");
    }
    void lineAmountsRoundHalfToEven() {
        QFETCH(double, quantity);
        QFETCH(double, weight);
        QFETCH(double, rate);
        QFETCH(QString, amount);
        QCOMPARE(purchasing::lineAmount(quantity, weight, rate).toPlainString(), amount);
    }

    // The rows agree with a rate of one sixty-fourth of the total: 96 / 64 = 1.5 goes up to 2 and
    // 160 / 64 = 2.5 goes down to 2, both halves. 1000 / 64 = 15.625 gives 16, and 11500 / 64 =
    // 179.69 gives the 180 used in workedExample.
    void commissionRoundsHalfToEven_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("commission");
        QTest::newRow("96") << 96 << str("2");
        QTest::newRow("160") << 160 << str("2");
        QTest::newRow("1000") << 1000 << str("16");
        QTest::newRow("11500") << 11500 << str("180");
    }
    void commissionRoundsHalfToEven() {
        QFETCH(int, total);
        QFETCH(QString, commission);
        QCOMPARE(purchasing::commissionOf(db::Currency::fromDouble(total)).toPlainString(), commission);
    }

    // Compares whole line lists, so the order of the lines counts as well as their amounts. Debits
    // of 200 + 180 + 150 + 10000 + 1500 and credits of 30 + 12000 both come to 12030.
    void workedExamplePostsBothVouchers() {
        const qint64 id = save(workedExample(m_book));
        QVERIFY(id > 0);
        const qint64 pv = link(id, "AccountVoucherID");
        const qint64 cp = link(id, "CashVoucherID");
        // The invoice voucher takes the invoice's own number, 17.
        QCOMPARE(header(pv, "VoucherNo").toString(), str("PV-17"));
        QCOMPARE(header(pv, "ReadOnly").toInt(), 1);
        QCOMPARE(voucherLines(pv),
                 QStringList({str("510001 Dr 200 Rice"), str("510002 Dr 180 Rice"), str("510003 Dr 150 Rice"),
                              str("410001 Cr 30 Rice"), str("210001 Cr 12000 Rice"),
                              str("130001 Dr 10000 Rice"), str("130002 Dr 1500 Rice")}));
        // The cash voucher is checked by prefix alone because its number does not come from the
        // invoice.
        QVERIFY(header(cp, "VoucherNo").toString().startsWith(str("CP-")));
        QCOMPARE(voucherLines(cp), QStringList({str("210001 Dr 5000 Freight Charges LHR-1"),
                                                str("120001 Cr 5000 Freight Charges LHR-1")}));
    }

    // Under this layout the freight is paid out through the cash voucher as a second debit and
    // credit pair, after the pair for the cash paid.
    void secondLayoutPaysUtraiInCash() {
        frame::AppSettings.DefaultPurchaseVoucher = str("Style-2");
        Entry e = workedExample(m_book);
        e.freight = 600;
        const qint64 id = save(e);
        QCOMPARE(voucherImbalance(link(id, "AccountVoucherID")), db::Currency());
        const QStringList cash = voucherLines(link(id, "CashVoucherID"));
        // Skips the first two lines, the pair for the 5000 of cash, and compares the rest. An
        // extra line at the end would fail the comparison too.
        QCOMPARE(cash.mid(2),
                 QStringList({str("210001 Dr 600 Rice, Utrai"), str("120001 Cr 600 Rice, Utrai")}));
    }

    // Here the freight is settled inside the invoice voucher: the supplier is debited 600 and the
    // goods account credited 600, so nothing is left for a cash voucher. With no description on
    // the entry, the lines fall back to a standard text.
    void firstLayoutFreightWithoutCashMakesNoCashVoucher() {
        Entry e;
        e.party = m_book.supplier;
        e.lines = {{m_book.productA, 10, 400, 1000, 10000}};
        e.gross = 10000;
        e.freight = 600;
        const qint64 id = save(e);
        const qint64 pv = link(id, "AccountVoucherID");
        QCOMPARE(voucherLines(pv),
                 QStringList(
                     {str("210001 Cr 10000 Auto Purchase Voucher"), str("210001 Dr 600 Freight Charges"),
                      str("130001 Dr 10000 Auto Purchase Voucher"), str("130001 Cr 600 Freight Charges")}));
        // Both the link and the table are checked, since a null link alone would not show a cash
        // voucher written but left unlinked.
        QVERIFY(docColumn(id, "CashVoucherID").isNull());
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'CP-%'")), 0);
    }

    // The freight is split in proportion to line amounts, not evenly: 100 × 200 / 300 = 66.6667
    // and 100 × 100 / 300 = 33.3333. The shares keep four decimals and must add up to exactly 100,
    // or the voucher would be out by the last digit.
    void freightOnSeveralLinesIsSharedByValue() {
        Entry e;
        e.party = m_book.supplier;
        e.lines = {{m_book.productA, 1, 0, 200, 200}, {m_book.productB, 1, 0, 100, 100}};
        e.gross = 300;
        e.freight = 100;
        const qint64 pv = link(save(e), "AccountVoucherID");
        const QStringList lines = voucherLines(pv);
        QVERIFY(lines.contains(str("130001 Cr 66.6667 Freight Charges")));
        QVERIFY(lines.contains(str("130002 Cr 33.3333 Freight Charges")));
        QCOMPARE(voucherImbalance(pv), db::Currency());
    }

    void randomInvoicesAlwaysBalance() {
        // The fixed seed makes a failure repeatable. Adding, removing or reordering a draw below
        // changes the invoices that follow it, so a failure seen before may no longer come up.
        QRandomGenerator random(20251214);
        for (int n = 1; n <= 40; ++n) {
            frame::AppSettings.DefaultPurchaseVoucher = random.bounded(2) ? str("Style-1") : str("Style-2");
            Entry e;
            e.number = n;
            e.party = m_book.supplier;
            double total = 0;
            const int lines = 1 + random.bounded(4);
            for (int l = 0; l < lines; ++l) {
                // About half of the lines have no weight and are priced by quantity, so both
                // branches of lineAmount are mixed within the invoices. Quantity starts at 1,
                // which leaves no line without anything to price.
                const double weight = random.bounded(2) ? random.bounded(5000) / 10.0 : 0;
                const double quantity = random.bounded(100) + 1;
                const double rate = random.bounded(100000) / 100.0;
                // The amount comes from the code under test, as lineAmountsRoundHalfToEven checks
                // that function on its own. What this loop checks is that the vouchers balance
                // whatever amounts come in.
                const double amount = purchasing::lineAmount(quantity, weight, rate).toDouble();
                e.lines.append({l % 2 ? m_book.productB : m_book.productA, quantity, weight, rate, amount});
                total += amount;
            }
            e.bardana = random.bounded(1000) / 10.0; // fractions the form accepts
            e.commission = purchasing::commissionOf(db::Currency::fromDouble(total)).toDouble();
            e.tulai = random.bounded(300);
            e.gross = total + e.bardana + e.commission + e.tulai;
            // Discounts fall on quarters and the freight below on thirds, such as 100 / 3, so the
            // posting has to cope with fractions that don't fit whole amounts or even four
            // decimals.
            e.discount = random.bounded(50) / 4.0;
            e.cash = random.bounded(2) ? random.bounded(1000) : 0;
            e.freight = random.bounded(3) ? random.bounded(800) / 3.0 : 0;
            const qint64 id = save(e);
            // The message carries the loop number, which together with the seed identifies the
            // failing invoice.
            QVERIFY2(id > 0, qPrintable(QString::number(n)));
            const qint64 pv = link(id, "AccountVoucherID");
            QCOMPARE(voucherImbalance(pv), db::Currency());
            // A balanced voucher could still have moved a rounding difference onto the supplier.
            // Reading the supplier's credit separately shows that he is owed the exact gross less
            // discount, so any difference has to be absorbed elsewhere in the voucher.
            const db::Currency party =
                db::Currency::fromVariant(db::scalar(str("SELECT Amount FROM VoucherDetails WHERE VoucherID "
                                                         "= ? AND AccountNo = ? AND DrOrCr = 'Cr'"),
                                                     {pv, kSupplier}));
            QCOMPARE(
                party.toPlainString(),
                (db::Currency::fromDouble(e.gross) - db::Currency::fromDouble(e.discount)).toPlainString());
            if (!docColumn(id, "CashVoucherID").isNull())
                QCOMPARE(voucherImbalance(link(id, "CashVoucherID")), db::Currency());
        }
    }

    // Other records may refer to a voucher by its id or number, so an update has to refill the
    // existing vouchers. The ids and the cash voucher's number are noted before the first update
    // for that comparison.
    void updateRebuildsVouchersInPlace() {
        Entry e = workedExample(m_book);
        const qint64 id = save(e);
        const qint64 pv = link(id, "AccountVoucherID");
        const qint64 cp = link(id, "CashVoucherID");
        const QString cpNo = header(cp, "VoucherNo").toString();

        e.cash = 4000;
        // Dropping the discount with the gross unchanged raises the supplier's credit from 12000
        // to 12030, which shows that the lines were rebuilt and not just kept.
        e.discount = 0;
        e.gross = 12030;
        auto out = documents::updateDocument(purchaseRequest(&m_posting), id, headerOf(e, m_book.session),
                                             linesOf(e));
        QVERIFY(!out.refusal);
        QCOMPARE(link(id, "AccountVoucherID"), pv);
        QCOMPARE(link(id, "CashVoucherID"), cp);
        QCOMPARE(header(pv, "VoucherNo").toString(), str("PV-17"));
        QCOMPARE(header(pv, "Description").toString(), str("Auto Purchase Voucher"));
        QCOMPARE(header(cp, "VoucherNo").toString(), cpNo);
        QVERIFY(voucherLines(pv).contains(str("210001 Cr 12030 Rice")));
        QCOMPARE(voucherLines(cp).first(), str("210001 Dr 4000 Freight Charges LHR-1"));

        // No cash and no freight any more: the cash voucher goes.
        e.cash = 0;
        out = documents::updateDocument(purchaseRequest(&m_posting), id, headerOf(e, m_book.session),
                                        linesOf(e));
        QVERIFY(!out.refusal);
        QVERIFY(docColumn(id, "CashVoucherID").isNull());
        // Header and detail rows are counted separately, so lines left behind by a removed header
        // would be noticed.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {cp}), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {cp}), 0);
    }

    // The database holds this one invoice, so empty tables prove that its lines and both vouchers
    // went with it.
    void deleteRemovesDocumentAndVouchers() {
        const qint64 id = save(workedExample(m_book));
        QVERIFY(!documents::deleteDocument(purchaseRequest(&m_posting), id).refusal);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
    }

    // A posting that fails leaves nothing of the document or its vouchers, on every write.
    void failedPostingWritesNothing() {
        const qint64 id = save(workedExample(m_book));
        const qlonglong vouchers = count(str("SELECT COUNT(*) FROM VoucherDetails"));
        // The account is cleared both in the stored configuration and in the loaded settings, so
        // the posting finds none whichever of the two it reads. The first invoice is saved before
        // this, while the account is still set.
        db::exec(str("UPDATE gen_AppConfig SET BardanaAccount = 0"));
        frame::AppSettings.BardanaAccount = 0;

        Entry other = workedExample(m_book);
        other.number = 18;
        const auto inserted = documents::insertDocument(purchaseRequest(&m_posting),
                                                        headerOf(other, m_book.session), linesOf(other));
        // QVERIFY returns from the test on failure, which keeps the next line from dereferencing
        // an empty refusal.
        QVERIFY(inserted.refusal);
        QCOMPARE(inserted.refusal->message,
                 str("Error Found Posting Purchase Account Voucher Transaction....\n"
                     "The posting needs the Bardana Account of the configuration, and none is set."));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), vouchers);

        Entry changed = workedExample(m_book);
        changed.bardana = 300;
        // The gross follows the higher Bardana, 12030 + 100 = 12130, so the entry stays consistent
        // and the missing account is what stops it.
        changed.gross = 12130;
        const auto updated = documents::updateDocument(purchaseRequest(&m_posting), id,
                                                       headerOf(changed, m_book.session), linesOf(changed));
        QVERIFY(updated.refusal);
        // The stored header still has 200, not 300: the header change was undone together with the
        // failed posting.
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "Bardana")).toPlainString(), str("200"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), vouchers);
    }

    // Goods lines that all round to nothing leave the charges' rounding nowhere to go: refused, saying so.
    void roundingWithoutGoodsIsRefused() {
        Entry e;
        e.party = m_book.supplier;
        // An amount of 0.4 rounds to 0, so no goods line remains to take up a difference. The
        // charge of 10.5 rounds to the even 10 against a gross of 10.9, which leaves the 0.9 named
        // in the message.
        e.lines = {{m_book.productA, 1, 0, 0.4, 0.4}};
        e.bardana = 10.5;
        e.gross = 10.9;
        const auto out =
            documents::insertDocument(purchaseRequest(&m_posting), headerOf(e, m_book.session), linesOf(e));
        QVERIFY(out.refusal);
        QVERIFY2(out.refusal->message.startsWith(
                     str("Error Found Posting Purchase Account Voucher Transaction....\n"
                         "The goods lines all round to nothing, so the rounding difference of 0.9 ")),
                 qPrintable(out.refusal->message));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // An invoice with no amount is saved without a voucher, per document and by its day.
    void noAmountNoVoucher() {
        purchasing::registerDocumentKinds();
        Entry e;
        e.party = m_book.supplier;
        e.lines = {{m_book.productA, 1, 0, 0, 0}};
        const qint64 id = save(e);
        QVERIFY(id > 0);
        QVERIFY(docColumn(id, "AccountVoucherID").isNull());
        // The second invoice takes the other route, daily posting with the hooks registered, and
        // must not bring about a voucher for the day either.
        e.number = 2;
        QVERIFY(save(e, true) > 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // An invoice's own voucher carries its number, and no day's voucher ever holds it: a day's voucher
    // takes a number no invoice has, and New's number skips those day vouchers hold, so a day-posted
    // invoice changed under per-document posting and a new one both save with their vouchers.
    void dayVouchersLeaveInvoicesTheirNumbers() {
        purchasing::registerDocumentKinds();
        // Builds the smallest invoice that posts, one line of 100 with a gross of 100. The number
        // is the parameter because the numbering is what this test is about.
        const auto simple = [this](int number) {
            Entry e;
            e.number = number;
            e.party = m_book.supplier;
            e.billNo = QString::number(number);
            e.lines = {{m_book.productA, 1, 0, 100, 100}};
            e.gross = 100;
            return e;
        };
        QList<qint64> ids;
        for (int n = 1; n <= 3; ++n)
            ids << save(
                simple(static_cast<int>(documents::nextNumber(documents::Series::Purchase, m_book.session))),
                true);
        // Saved without daily posting, so this fourth invoice needs a voucher under its own number
        // while day vouchers are already in the table.
        QVERIFY(save(simple(static_cast<int>(
                    documents::nextNumber(documents::Series::Purchase, m_book.session)))) > 0);
        // Looks for a collision: a voucher posted by closing whose number equals "PV-" plus the
        // number of an invoice in the same session. A day voucher PV-2 beside invoice 2 would be
        // counted.
        QCOMPARE(
            count(str(
                "SELECT COUNT(*) FROM Voucher v JOIN data_SalesInfo s ON s.SessionID = v.SessionID "
                "AND v.VoucherNo = 'PV-' || CAST(s.SalesVNo AS VARCHAR(20)) WHERE v.PostedByClosing = 1")),
            0);
        // The update goes per document for an invoice that was day-posted until now, so it needs a
        // voucher of its own. It keeps its stored number, and that voucher must be free to take
        // it.
        const int second = docColumn(ids[1], "SalesVNo").toInt();
        QVERIFY(!documents::updateDocument(purchaseRequest(&m_posting), ids[1],
                                           headerOf(simple(second), m_book.session), linesOf(simple(second)))
                     .refusal);
        QCOMPARE(header(link(ids[1], "AccountVoucherID"), "VoucherNo").toString(),
                 str("PV-") + QString::number(second));
        const qint64 proposed = documents::nextNumber(documents::Series::Purchase, m_book.session);
        const Entry next = simple(static_cast<int>(proposed));
        const auto out = documents::insertDocument(purchaseRequest(&m_posting),
                                                   headerOf(next, m_book.session), linesOf(next));
        QVERIFY2(!out.refusal, out.refusal ? qPrintable(out.refusal->message) : "");
        // The writer may move to another number when the proposed one is taken. Equality here
        // shows that the proposal was usable as it stood.
        QCOMPARE(out.number, proposed);
        QCOMPARE(header(link(out.id, "AccountVoucherID"), "VoucherNo").toString(),
                 str("PV-") + QString::number(proposed));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 5);
    }

    void lockedDocumentIsRefusedInTheWrite() {
        const qint64 id = save(workedExample(m_book));
        // The lock comes after the save, so the refusal has to be decided from the stored state
        // inside the delete, not from what was known when the invoice was opened.
        documents::lockOpenDocuments();
        const auto out = documents::deleteDocument(purchaseRequest(&m_posting), id);
        QVERIFY(out.refusal);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 1);
        QVERIFY(docColumn(id, "AccountVoucherID").toLongLong() > 0);
    }

    // Deleted by another workstation meanwhile: said so, not called locked.
    void goneDocumentIsReportedGone() {
        const qint64 id = save(workedExample(m_book));
        // Locking first makes the two refusals compete: the rows are then removed by plain SQL,
        // and the answer must speak of the missing document, not of a lock.
        documents::lockOpenDocuments();
        db::exec(str("DELETE FROM data_SalesDetailInfo"));
        db::exec(str("DELETE FROM data_SalesInfo"));
        const QString gone = str("This document no longer exists; another user may have deleted it.");
        const auto deleted = documents::deleteDocument(purchaseRequest(&m_posting), id);
        // Compares against an empty string when nothing was refused, so a write that goes through
        // fails the test without an empty optional being read.
        QCOMPARE(deleted.refusal ? deleted.refusal->message : QString(), gone);
        const Entry e = workedExample(m_book);
        const auto updated = documents::updateDocument(purchaseRequest(&m_posting), id,
                                                       headerOf(e, m_book.session), linesOf(e));
        QCOMPARE(updated.refusal ? updated.refusal->message : QString(), gone);
    }

    // Two workstations that read the same invoice write it at the same moment, each with the change
    // count it read: one write holds, the other is refused as stale with nothing of it written,
    // whichever comes first.
    void simultaneousWritesOfOneReading_data() {
        // Two deletes are left out: the rows cover update against update and each side deleting
        // against the other's update.
        QTest::addColumn<bool>("iDelete");
        QTest::addColumn<bool>("otherDeletes");
        QTest::newRow("both update") << false << false;
        QTest::newRow("update against a delete") << false << true;
        QTest::newRow("delete against an update") << true << false;
    }
    void simultaneousWritesOfOneReading() {
        QFETCH(bool, iDelete);
        QFETCH(bool, otherDeletes);
        const qint64 id = save(workedExample(m_book));
        // Both writers send this same count. The first to commit raises it or removes the row, and
        // the second then no longer finds what it read.
        const qint64 seen = docColumn(id, "ChangeCount").toLongLong();
        const auto write = [&](bool deletes, const char* description) {
            documents::WriteRequest r = purchaseRequest(&m_posting);
            r.seenChanges = seen;
            if (deletes)
                return documents::deleteDocument(r, id);
            Entry e = workedExample(m_book);
            e.description = str(description);
            e.tulai = 50;
            // Lowering tulai from 150 to 50 takes 100 off the gross, 12030 - 100 = 11930, so the
            // update also has to rebuild its voucher lines.
            e.gross = 11930;
            return documents::updateDocument(r, id, headerOf(e, m_book.session), linesOf(e));
        };
        // Neither side goes on until both have arrived, which brings the writes as close together
        // as possible. The checks below hold for either order, so the test does not depend on
        // which thread wins.
        std::latch start(2);
        documents::WriteOutcome others;
        QString otherFailure;
        std::thread other([&] {
            otherFailure = testsupport::asSecondWorkstation([&] {
                start.arrive_and_wait();
                others = write(otherDeletes, "Theirs");
            });
        });
        start.arrive_and_wait();
        const documents::WriteOutcome mine = write(iDelete, "Mine");
        // The other thread writes others and otherFailure, so they may be read only after the
        // join. It also has to come before the checks, since those can return and a std::thread
        // destroyed while joinable ends the program.
        other.join();
        QCOMPARE(otherFailure, QString());
        // The negations turn both optionals into booleans, and the inequality then holds when one
        // write was refused and the other was not. Two successes and two refusals both fail.
        QVERIFY2(!mine.refusal != !others.refusal, "exactly one write holds");
        const documents::WriteOutcome& lost = mine.refusal ? mine : others;
        const bool winnerDeleted = mine.refusal ? otherDeletes : iDelete;
        const bool loserDeletes = mine.refusal ? iDelete : otherDeletes;
        QVERIFY(lost.stale);
        // What the loser is told depends on the winner: a deleted invoice is reported gone, a
        // changed one as changed meanwhile, worded for whether the loser was updating or deleting.
        QCOMPARE(lost.refusal->message,
                 winnerDeleted ? str("This document no longer exists; another user may have deleted it.")
                               : frame::changedMeanwhile(str("document"), loserDeletes).message);
        if (winnerDeleted) {
            QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
            QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
            return;
        }
        QCOMPARE(docColumn(id, "Description").toString(), mine.refusal ? str("Theirs") : str("Mine"));
        // Exactly one step up: a refused write that had still touched the header would show as a
        // second one.
        QCOMPARE(docColumn(id, "ChangeCount").toLongLong(), seen + 1);
        QVERIFY(link(id, "AccountVoucherID") > 0);
        // Groups the lines by voucher and counts the groups whose debits less credits are not
        // zero. Zero groups means that no voucher was left half rebuilt.
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM (SELECT VoucherID FROM VoucherDetails GROUP BY VoucherID HAVING "
                      "SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END) <> 0) u")),
            0);
    }

    // Saving the same entry twice offers number 17 twice. The second save is not refused but
    // stored as 18, so callers have to read the number from the outcome.
    void takenNumberDrawsTheNextOne() {
        Entry e = workedExample(m_book);
        const qint64 first = save(e);
        const qint64 second = save(e);
        QCOMPARE(docColumn(first, "SalesVNo").toInt(), 17);
        QCOMPARE(docColumn(second, "SalesVNo").toInt(), 18);
        QCOMPARE(documents::nextNumber(documents::Series::Purchase, m_book.session), 19);
        // Purchases don't advance the sales series, which still starts at 1 after two of them.
        QCOMPARE(documents::nextNumber(documents::Series::Sales, m_book.session), 1);
    }

    // The day's posting of the worked example; the day's cash credited to the cash party keeps the
    // posting voucher balanced. The day's voucher takes the first number no invoice has (1 and 2).
    void dayPostingOfWorkedExample() {
        Entry one;
        one.number = 1;
        one.party = m_book.supplier;
        one.billNo = str("101");
        one.description = str("Rice");
        one.lines = {{m_book.productA, 10, 400, 1000, 10000}};
        one.bardana = 200;
        one.commission = 156;
        one.tulai = 150;
        // Gross is 10000 + 200 + 156 + 150 = 10506, with commission 10000 / 64 = 156.25 rounded to
        // 156. Less the discount of 6 that is 10500, and after 5000 in cash the supplier is still
        // owed 5500.
        one.gross = 10506;
        one.discount = 6;
        one.cash = 5000;
        Entry two;
        two.number = 2;
        // A purchase from the cash party itself, paid in full. It gets no line of its own in the
        // day's voucher; its 1500 joins the cash of the first invoice, 5000 + 1500 = 6500.
        two.party = m_book.cashParty;
        two.billNo = str("102");
        two.lines = {{m_book.productB, 50, 0, 30, 1500}};
        two.gross = 1500;
        two.cash = 1500;
        save(one, true);
        save(two, true);
        // Daily saves without registered hooks leave the posting to the explicit call below, so
        // whatever is in the table afterwards came from it.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);

        // The posting is called directly, without the document writer around it, so the test
        // supplies the transaction and commits it.
        db::Transaction t;
        purchasing::Cls_Purchase day;
        // The result is false here, where vouchers are written, and also for a day without
        // purchases, so it can't be used to tell whether anything was posted.
        QCOMPARE(day.Add_PVAccountEntry(kDay, ledger::VoucherPoster(ledger::PostedBy::DailyClosing)), false);
        t.commit();
        const qint64 pv =
            db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo LIKE 'PV-%'")).toLongLong();
        const qint64 cp =
            db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo LIKE 'CP-%'")).toLongLong();
        QCOMPARE(header(pv, "VoucherNo").toString(), str("PV-3"));
        QCOMPARE(header(pv, "Description").toString(), str("Daily Purcase Voucher On 14-Dec-2025"));
        const QString text = str("Auto PV-3 On 14-Dec-2025");
        // Goods and charges are summed by account over the day, the supplier's credit keeps its
        // bill number. Debits 10000 + 1500 + 200 + 156 + 150 and credits 6 + 5500 + 6500 both come
        // to 12006.
        QCOMPARE(voucherLines(pv),
                 QStringList({str("130001 Dr 10000 ") + text, str("130002 Dr 1500 ") + text,
                              str("510001 Dr 200 ") + text, str("510002 Dr 156 ") + text,
                              str("510003 Dr 150 ") + text, str("410001 Cr 6 ") + text,
                              str("210001 Cr 5500 B.No 101 - Rice"), str("210002 Cr 6500 ") + text}));
        QCOMPARE(header(cp, "Description").toString(), str("Daily Purchase Voucher On 14-Dec-2025"));
        // Debits the cash party with the same 6500 that the day's purchase voucher credited, so
        // the two vouchers together leave that account level and the money comes out of the cash
        // account.
        QCOMPARE(voucherLines(cp), QStringList({str("210002 Dr 6500 Auto CP-1 On 14-Dec-2025"),
                                                str("120001 Cr 6500 Auto CP-1 On 14-Dec-2025")}));
        // A day's voucher belongs to no single invoice, so the invoice's link stays null.
        QVERIFY(docColumn(db::scalar(str("SELECT MIN(SalesID) FROM data_SalesInfo")).toLongLong(),
                          "AccountVoucherID")
                    .isNull());
    }

    void dayWithoutPurchasesPostsNothing() {
        db::Transaction t;
        purchasing::Cls_Purchase day;
        QCOMPARE(day.Add_PVAccountEntry(kDay, ledger::VoucherPoster(ledger::PostedBy::DailyClosing)), false);
        t.commit();
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // A back-dated change re-posts its day and leaves hand-entered and other posted vouchers alone.
    void backDatedChangeRepostsItsDay() {
        purchasing::registerDocumentKinds();
        Entry e = workedExample(m_book);
        // Without cash the day needs no cash voucher, and the supplier's credit is the whole net
        // amount.
        e.cash = 0;
        const qint64 id = save(e, true);
        {
            // The block ends this transaction before the vouchers below are added and the invoice
            // is updated.
            db::Transaction t;
            QCOMPARE(documents::PostInventoryVouchersOfDate(kDay, m_book.session),
                     documents::RepostResult::Done);
            t.commit();
        }
        // Two vouchers on the same day and on accounts the purchase posting also uses, so a
        // re-posting that cleared by date or by account would take them along.
        const qint64 hand = fx::addTransfer(m_book.session, str("JV-1"), kDay, kStockA, kSupplier,
                                            db::Currency::fromDouble(50));
        const qint64 trading = fx::addVoucher(
            m_book.session, str("TV-1"), kDay,
            {{kStockA, db::Currency::fromDouble(10), {}}, {kSupplier, db::Currency::fromDouble(-10), {}}},
            true);
        // The gross rises with the Bardana, from 200 to 1200: 12030 + 1000 = 13030. Less the
        // discount of 30, the supplier's line must read 13000.
        e.gross = 13030;
        e.bardana = 1200;
        const auto out = documents::updateDocument(purchaseRequest(&m_posting, true), id,
                                                   headerOf(e, m_book.session), linesOf(e));
        QVERIFY(!out.refusal);
        // One purchase voucher for the day means that the re-posting replaced the earlier one and
        // did not add a second.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'PV-%'")), 1);
        const qint64 pv =
            db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo LIKE 'PV-%'")).toLongLong();
        QVERIFY(voucherLines(pv).contains(str("210001 Cr 13000 B.No 101 - Rice")));
        QCOMPARE(header(pv, "SessionID").toInt(), m_book.session);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherID IN (?, ?)"), {hand, trading}), 2);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID IN (?, ?)"), {hand, trading}),
                 4);
        QVERIFY(docColumn(id, "AccountVoucherID").isNull());
    }

    // Another workstation saves invoice 1 and holds its transaction a moment; this one, which also
    // proposed 1, waits for it and takes 2.
    void twoWorkstationsGetDifferentNumbers() {
        // Released once the other side has its uncommitted row in place, so this side can't start
        // numbering too early and take 1 for itself.
        QSemaphore inserted;
        QString failure;
        std::thread other([&] {
            const QString name = str("second_workstation");
            try {
                // Opened inside the thread because a Qt database connection may be used only by
                // the thread that created it.
                QSqlDatabase second = testsupport::openSecondConnection(name);
                db::Transaction tx(second);
                // Takes the numbering lock before the insert and keeps it until the commit. It is
                // what makes the save on this side wait.
                db::lockForNumbering(str("data_SalesInfo"), str("SalesID"), second);
                db::exec(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SessionID, SalesDate) VALUES "
                             "('PURCHASE', 1, ?, ?)"),
                         {m_book.session, kDay}, second);
                inserted.release();
                // Keeps the transaction open long enough for this side to reach the lock. Without
                // the pause the commit could come first, and the test would pass without any
                // waiting.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                tx.commit();
            } catch (const db::DbError& e) {
                failure = e.message();
                // Releases on failure too, or acquire() below would block for good and the error
                // would not be reported.
                inserted.release();
            }
            // Placed after the try block, where the QSqlDatabase copy and the transaction are
            // already gone. Qt warns and leaves queries unusable if a connection is removed while
            // still in use.
            QSqlDatabase::removeDatabase(name);
        });
        inserted.acquire();
        Entry e = workedExample(m_book);
        e.number = 1;
        qint64 mine = 0;
        try {
            mine = save(e);
        } catch (...) {
            // An exception passing a joinable std::thread would end the whole program, so the
            // thread is joined first and the exception passed on.
            other.join();
            throw;
        }
        other.join();
        QCOMPARE(failure, QString());
        // The entry asked for 1, which the other side has by now committed, so the writer moved on
        // to 2 and named the voucher after the final number.
        QCOMPARE(docColumn(mine, "SalesVNo").toInt(), 2);
        QCOMPARE(header(link(mine, "AccountVoucherID"), "VoucherNo").toString(), str("PV-2"));
    }

    // With daily-closing posting on, closing the working date posts its purchases through the
    // registered day posting, into the session being closed.
    void closingPostsTheDay() {
        purchasing::registerDocumentKinds();
        Entry e = workedExample(m_book);
        // Dated on the working date itself, unlike the back-dated tests, so the save posts nothing
        // and the day waits for its closing.
        e.date = kWorking;
        const qint64 id = save(e, true);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        ledger::ClosingRequest request;
        request.closedDate = kWorking;
        request.newDate = kWorking.addDays(1);
        // The request names the open daily balances record and session from the current settings
        // and book, so the closing acts on the day the invoice was saved in.
        request.currentDailyBalancesId = frame::AppSettings.DailyBalancesID;
        request.sessionId = m_book.session;
        QCOMPARE(ledger::closeWorkingDate(request), ledger::ClosingResult::Closed);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'PV-%' AND PostedByClosing = 1 "
                           "AND SessionID = ?"),
                       {m_book.session}),
                 1);
        // The 5000 of cash in the worked example is what calls for this second voucher.
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'CP-%' AND PostedByClosing = 1")),
            1);
        // Closing also locks the invoice, which was still open when it was saved.
        QCOMPARE(docColumn(id, "ReadOnly").toInt(), 1);
    }

    // The rights are read again in the write: a user who lost them meanwhile writes nothing.
    void rightsAreCheckedInTheWrite() {
        const qint64 id = save(workedExample(m_book));
        testsupport::rights::addLogin(91, testsupport::rights::stored(str("I"))); // no ADD NEW
        testsupport::rights::addLogin(92, testsupport::rights::stored(str("B"))); // ADD NEW only
        documents::WriteRequest noAdd = purchaseRequest(&m_posting);
        noAdd.employeeCode = 91;
        Entry other = workedExample(m_book);
        other.number = 18;
        // The rest of the request is in order and 18 is free, so the missing right is what is left
        // to refuse it.
        QVERIFY(documents::insertDocument(noAdd, headerOf(other, m_book.session), linesOf(other)).refusal);
        documents::WriteRequest addOnly = purchaseRequest(&m_posting);
        addOnly.employeeCode = 92;
        QVERIFY(documents::deleteDocument(addOnly, id).refusal);
        QVERIFY(
            documents::updateDocument(addOnly, id, headerOf(other, m_book.session), linesOf(other)).refusal);
        // The refused update carried number 18 and the refused insert would have added a row. One
        // invoice still numbered 17 with its two vouchers shows that neither left a trace.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 1);
        QCOMPARE(docColumn(id, "SalesVNo").toInt(), 17);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 2);
    }

    // Input the tables can't take is the writer's refusal, naming the field; the document and its
    // vouchers stay as they were.
    void inputRefusedInTheWrite() {
        const qint64 id = save(workedExample(m_book));
        Entry other = workedExample(m_book);
        // One character over the limit of 50, the smallest length that must be refused.
        other.billNo = QString(51, QLatin1Char('9'));
        const QString message = str("The Bill No is too long: it can hold at most 50 characters.");
        auto out = documents::insertDocument(purchaseRequest(&m_posting), headerOf(other, m_book.session),
                                             linesOf(other));
        QVERIFY(out.refusal);
        QCOMPARE(out.refusal->message, message);
        // The refusal also names the input box, so the form can put the cursor where the
        // correction is needed.
        QCOMPARE(out.refusal->focus, str("txt_BillNo"));
        out = documents::updateDocument(purchaseRequest(&m_posting), id, headerOf(other, m_book.session),
                                        linesOf(other));
        QVERIFY(out.refusal);
        QCOMPARE(out.refusal->message, message);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 1);
        QCOMPARE(docColumn(id, "BillNo").toString(), str("101"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 2);
    }

    void moneyOutOfRangeRefused_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QString>("message");
        const QString big = str("1000000000000000");
        // An ordinary line of 10 at 5 = 50, used where a header field is at fault so that the line
        // can't cause the refusal.
        const QStringList fine{str("10"), str(""), str("5"), str("50")};
        QTest::newRow("freight") << "freight" << fine
                                 << str("The Freight is out of range: no amount can be that large.");
        QTest::newRow("commission") << "commission" << fine
                                    << str("The Commission is out of range: no amount can be that large.");
        QTest::newRow("negative discount")
            << "discount" << fine << str("The Discount is out of range: no amount can be that large.");
        QTest::newRow("rate") << QString() << QStringList{str("1"), str(""), big, str("0")}
                              << str("The Rate of line 1 is out of range: no amount can be that large.");
        // Each factor is acceptable by itself, but 1000 × 10^12 = 10^15 is not, so the product has
        // to be checked and the message names the amount. The next row reaches the same 10^15 by
        // weight: 400000 × 10^11 / 40.
        QTest::newRow("quantity times rate")
            << QString() << QStringList{str("1000"), str(""), str("1000000000000"), str("0")}
            << str("The Amount of line 1 is out of range: no amount can be that large.");
        QTest::newRow("weight times rate")
            << QString() << QStringList{str("1"), str("400000"), str("100000000000"), str("0")}
            << str("The Amount of line 1 is out of range: no amount can be that large.");
        // 1000 × 10^9 = 10^12 is large but accepted; the empty message stands for no refusal. It
        // guards against a limit set too low.
        QTest::newRow("in range") << QString()
                                  << QStringList{str("1000"), str(""), str("1000000000"), str("0")}
                                  << QString();
    }
    // Past the range of money an amount used to be stored as 0; it is refused, naming the field.
    void moneyOutOfRangeRefused() {
        QFETCH(QString, box);
        QFETCH(QStringList, line);
        QFETCH(QString, message);
        purchasing::PurchaseEntry e;
        e.sessionId = m_book.session;
        e.businessUnitId = 1;
        e.partyId = m_book.supplier;
        e.employeeId = 1;
        e.date = kDay;
        e.number = str("1");
        e.billNo = str("1");
        // The grid's text is read into the entry's lines first, refusing a line that is not money.
        std::optional<frame::Refusal> refused = documents::readInvoiceLines(
            {QStringList{QString::number(m_book.productA), str("1"), str("Rice")} + line}, -1, e.lines);
        // The discount is tested with the negative value, so the lower end of the range is covered
        // as well as the upper.
        const QString big = box == str("discount") ? str("-1000000000000000") : str("1000000000000000");
        if (box == str("freight"))
            e.freight = big;
        else if (box == str("commission"))
            e.commission = big;
        else if (box == str("discount"))
            e.discount = big;
        // Validation runs only on lines that could be read, and an earlier refusal is kept. Either
        // step may therefore supply the message compared below.
        if (!refused)
            refused = purchasing::ValidateDocument(e, kWorking, QDate());
        QCOMPARE(refused ? refused->message : QString(), message);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The include after it brings in
// the meta-object code for the Q_OBJECT class defined in this source file, without which the
// program would not link.
QTEST_GUILESS_MAIN(TestPurchasePosting)
#include "tst_purchaseposting.moc"
