// Sales postings: one document's "SV-" and "CR-" vouchers (plain invoices, the cash party, brokery,
// freight and daily sales summaries), random invoices that always balance, update in place and
// delete, and the day's posting with its re-posting under daily-closing posting.
#include "documents/core/DocumentKinds.h"
#include "documents/core/Reposting.h"
#include "ledger/core/DailyClosing.h"
#include "ledger/core/DailyClosingRevert.h"
#include "ledger/tests/ClosedElsewhere.h"
#include "platform/db/Transaction.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/core/PurchaseInvoice.h"
#include "purchasing/core/PurchaseKinds.h"
#include "sales/core/Cls_Sales.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesDocument.h"
#include "sales/core/SalesKinds.h"
#include "sales/tests/SalesBook.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace salestest;
using testsupport::count;

namespace {

// Two lines (1,000 by count and 2,000 by weight), Bardana 50, Commission 40, Tulai 10, discount 20.
Sale twoLines(const SalesBook& b) {
    Sale e;
    e.number = 5;
    e.party = b.customer1;
    e.billNo = str("5");
    e.description = str("Rice");
    e.vehicle = str("ABC 123");
    // The first line has no weight and is priced by count, 4 x 250 = 1000. The second is priced by
    // weight per 40, 400 / 40 x 200 = 2000.
    e.lines = {{b.productA, 4, 0, 250, 1000}, {b.productB, 10, 400, 200, 2000}};
    e.bardana = 50;
    e.commission = 40;
    e.tulai = 10;
    // 3000 goods + 50 + 40 + 10 = 3100, and the discount makes the net 3080. A test that changes a
    // charge has to change the gross with it, or the posting refuses the document.
    e.gross = 3100;
    e.discount = 20;
    return e;
}

} // namespace

// These tests work without a window: a Sale is turned into a header and lines, goes through the
// documents writers, and the vouchers are read back as text lines of account, side, amount and
// description. The daily flag decides when the ledger is reached. With it off, saving posts the
// sale's own vouchers; with it on, the sale waits for the day's posting or the closing.
class TestSalesPosting : public QObject {
    Q_OBJECT

    SalesBook m_book;
    // The requests are given the address of this object, so it has to live as long as they do. As
    // a member it outlasts every test.
    sales::Cls_Sales2 m_posting;

    // With daily set the sale is stored and no voucher is made for it.
    qint64 save(const Sale& e, bool daily = false) {
        const documents::WriteOutcome out = documents::insertDocument(
            salesRequest(&m_posting, daily), saleHeader(e, m_book.session), linesOf(e));
        // The reason for a refusal goes to the test log, because callers get just the id. Tests
        // that check a refusal call insertDocument() themselves.
        if (out.refusal)
            qWarning() << out.refusal->message;
        return out.id;
    }
    // A NULL link comes back as 0. Tests that a voucher is absent therefore ask docColumn() for
    // null instead.
    qint64 link(qint64 salesId, const char* column) { return docColumn(salesId, column).toLongLong(); }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeSalesBook();
    }
    void cleanup() {
        // Some tests register document kinds, and that registration is not tied to any object
        // here. Clearing it keeps the next test from running with kinds it did not ask for.
        documents::clearKindHooks();
    }
    void cleanupTestCase() { db::closeShared(); }

    // Each case: the invoice changed from twoLines(), and the sales voucher's lines as written.
    void invoiceVoucherLines_data() {
        // The change is a key looked up in the test below. A key with no branch there would run
        // the unchanged invoice without complaint, so a new row that alters the sale needs its
        // branch too.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("lines");
        const QString t = str(" Rice");
        // Both sides come to 3100: credits 50 + 40 + 10 + 1000 + 2000, debits 20 + 3080. Charges
        // come first, then the discount, the party and the goods.
        QTest::newRow("charges and discount")
            << str("")
            << QStringList{str("510001 Cr 50") + t,  str("510002 Cr 40") + t,   str("510003 Cr 10") + t,
                           str("410001 Dr 20") + t,  str("210004 Dr 3080") + t, str("130001 Cr 1000") + t,
                           str("130002 Cr 2000") + t};
        // Without a description the lines fall back to a fixed text, except the party's own line,
        // which stays without one.
        QTest::newRow("no description") << str("nodesc")
                                        << QStringList{str("510001 Cr 50 Auto Sales Voucher"),
                                                       str("510002 Cr 40 Auto Sales Voucher"),
                                                       str("510003 Cr 10 Auto Sales Voucher"),
                                                       str("410001 Dr 20 Auto Sales Voucher"),
                                                       str("210004 Dr 3080"),
                                                       str("130001 Cr 1000 Auto Sales Voucher"),
                                                       str("130002 Cr 2000 Auto Sales Voucher")};
        // Both charges of 2.5 become 2, so the credits would fall 1 short of the party's 3005. The
        // last goods line takes that 1 and is posted as 2001. The zero commission and discount get
        // no line at all.
        QTest::newRow("half charges round to even; goods absorb")
            << str("halves")
            << QStringList{str("510001 Cr 2") + t, str("510003 Cr 2") + t, str("210004 Dr 3005") + t,
                           str("130001 Cr 1000") + t, str("130002 Cr 2001") + t};
        // The brokery is a pair of 75 that balances by itself, so the customer still owes 3080 and
        // the goods are unchanged.
        QTest::newRow("brokery before the charges")
            << str("brokery")
            << QStringList{str("510005 Dr 75 Brokery Rice"), str("210003 Cr 75 Brokery Rice"),
                           str("510001 Cr 50") + t,          str("510002 Cr 40") + t,
                           str("510003 Cr 10") + t,          str("410001 Dr 20") + t,
                           str("210004 Dr 3080") + t,        str("130001 Cr 1000") + t,
                           str("130002 Cr 2000") + t};
        // The 300 is shared in proportion to the amounts, 1000 to 2000, giving 100 and 200. Each
        // share follows its goods line, and the party is credited the whole 300.
        QTest::newRow("freight shared by the goods")
            << str("freight")
            << QStringList{str("510001 Cr 50") + t,   str("510002 Cr 40") + t,
                           str("510003 Cr 10") + t,   str("410001 Dr 20") + t,
                           str("210004 Dr 3080") + t, str("210004 Cr 300 Freight Charges ABC 123"),
                           str("130001 Cr 1000") + t, str("130001 Dr 100 Freight Charges ABC 123"),
                           str("130002 Cr 2000") + t, str("130002 Dr 200 Freight Charges ABC 123")};
        // The net is debited to the cash party's account in place of a customer's. The cash itself
        // is not here: it goes on the separate cash voucher.
        QTest::newRow("cash party pays its net")
            << str("cashparty")
            << QStringList{str("510001 Cr 50") + t,  str("510002 Cr 40") + t,   str("510003 Cr 10") + t,
                           str("410001 Dr 20") + t,  str("210002 Dr 3080") + t, str("130001 Cr 1000") + t,
                           str("130002 Cr 2000") + t};
    }
    void invoiceVoucherLines() {
        QFETCH(QString, change);
        QFETCH(QStringList, lines);
        Sale e = twoLines(m_book);
        if (change == str("nodesc")) {
            // A null value, which is what brings in the fallback text.
            e.description = QVariant();
        } else if (change == str("halves")) {
            e.bardana = 2.5;
            e.commission = 0;
            e.tulai = 2.5;
            e.discount = 0;
            // 3000 + 2.5 + 2.5. The document's own figures agree exactly, so the difference left
            // to the goods comes from rounding alone.
            e.gross = 3005;
        } else if (change == str("brokery")) {
            e.broker = m_book.broker;
            e.dlali = 75;
        } else if (change == str("freight")) {
            e.freight = 300;
        } else if (change == str("cashparty")) {
            e.party = m_book.cashParty;
            // The cash party has to pay its full net, 3080.
            e.cash = 3080;
        }
        const qint64 id = save(e);
        QVERIFY(id > 0);
        const qint64 sv = link(id, "AccountVoucherID");
        // The voucher takes its number from the sale, which is number 5.
        QCOMPARE(header(sv, "VoucherNo").toString(), str("SV-5"));
        QCOMPARE(header(sv, "ReadOnly").toInt(), 1);
        QCOMPARE(voucherLines(sv), lines);
        QCOMPARE(voucherImbalance(sv), db::Currency());
        // A cash voucher exists exactly when cash was received, so of these rows just the cash
        // party's has one.
        QCOMPARE(docColumn(id, "CashVoucherID").isNull(), e.cash == 0);
    }

    void cashReceivedMakesCashVoucher() {
        Sale e = twoLines(m_book);
        e.cash = 100;
        const qint64 id = save(e);
        const qint64 cr = link(id, "CashVoucherID");
        // Cash vouchers are numbered on their own: this one is CR-1 although the sale is number 5.
        QCOMPARE(header(cr, "VoucherNo").toString(), str("CR-1"));
        QCOMPARE(voucherLines(cr), QStringList({str("210004 Cr 100 Rice"), str("120001 Dr 100 Rice")}));
        // The cash party's sale clears its own account over both vouchers.
        Sale cash = twoLines(m_book);
        cash.number = 6;
        cash.party = m_book.cashParty;
        cash.cash = 3080;
        save(cash);
        QCOMPARE(accountSum(kCashParty), db::Currency());
    }

    void summaryPostsCashAndCreditSales() {
        Sale master;
        master.number = 3;
        master.party = m_book.cashParty;
        master.description = str("DSR");
        master.lines = {{m_book.productA, 10, 0, 100, 1000}};
        master.gross = 1000;
        // The 1000 of goods divides into 500 cash and the two credit sales of 300 and 200. The
        // credit sales have no lines of their own; the goods stand on the master.
        master.cash = 500;
        Sale one;
        one.party = m_book.customer1;
        one.description = str("Credit one");
        one.gross = 300;
        Sale two;
        two.party = m_book.customer2;
        two.gross = 200;
        const qint64 id = saveSummary(master, {one, two}, m_book.session);
        // saveSummary() is followed by an explicit posting, so the method is tested here directly
        // and not through a writer.
        QVERIFY(m_posting.Add_SalesAccountVoucher(id));
        const qint64 sv = link(id, "AccountVoucherID");
        // The cash party is debited just the 500 received, and each credit customer its own sale
        // with its own description, or none where it has none.
        QCOMPARE(voucherLines(sv), QStringList({str("210002 Dr 500 DSR"), str("210004 Dr 300 Credit one"),
                                                str("210005 Dr 200"), str("130001 Cr 1000 DSR")}));
        QCOMPARE(voucherLines(link(id, "CashVoucherID")),
                 QStringList({str("210002 Cr 500 DSR"), str("120001 Dr 500 DSR")}));
        // Three rows were saved, and the master alone holds the link to the voucher.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE AccountVoucherID IS NOT NULL")), 1);
        // Posted on its own, credit rows included: the day's posting leaves all of it out.
        db::Transaction t;
        // The result does not tell whether anything was posted: false comes back here, where
        // nothing is, and also in dayPostingOfWorkedExample(), where two vouchers are. The voucher
        // count below is the real check.
        QCOMPARE(sales::Cls_Sales().Add_SVAccountEntry(kDay,
                                                       ledger::VoucherPoster(ledger::PostedBy::DailyClosing)),
                 false);
        t.commit();
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE PostedByClosing = 1")), 0);
    }

    // A posting makes good the rounding to whole units on its goods, never a gap between a document's
    // lines and charges and its gross or net: that is refused, and a summary's cash below 0 never
    // reaches the cash party.
    void gapsRefusedRoundingTaken_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("line");
        QTest::addColumn<double>("tulai");
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("cash");
        QTest::addColumn<bool>("refused");
        // The Tulai of 2.5 is posted as 2 while the party keeps its exact 1002.5, so the goods
        // take 1000.5. That is half a unit off the line, the most the check at the end allows.
        QTest::newRow("sale, half a unit of Tulai")
            << str("sale") << 1000.0 << 2.5 << 1002.5 << 0.0 << 0.0 << false;
        // The sum agrees, 1000 - 100 = 900; it is refused because the charge is negative.
        QTest::newRow("sale, Tulai below 0")
            << str("sale") << 1000.0 << -100.0 << 900.0 << 0.0 << 0.0 << true;
        // Nothing on the document explains the extra 100 in the gross.
        QTest::newRow("sale, gross off its lines")
            << str("sale") << 1000.0 << 0.0 << 1100.0 << 0.0 << 0.0 << true;
        QTest::newRow("summary, cash received")
            << str("summary") << 1000.0 << 0.0 << 1000.0 << 0.0 << 1000.0 << false;
        // The arithmetic holds, 125 + 53.5 = 178.5 and 178.5 - 829 = -650.5, so what is refused is
        // the net and cash below 0.
        QTest::newRow("summary, net and cash below 0")
            << str("summary") << 125.0 << 53.5 << 178.5 << 829.0 << -650.5 << true;
        QTest::newRow("purchase, half a unit of Tulai")
            << str("purchase") << 1000.0 << 2.5 << 1002.5 << 0.0 << 0.0 << false;
        // The gross is 86,761 more than the line, far beyond any rounding. Purchases are held to
        // the same rule as sales.
        QTest::newRow("purchase, gross off its lines")
            << str("purchase") << 784452.0 << 0.0 << 871213.0 << 0.0 << 0.0 << true;
    }
    void gapsRefusedRoundingTaken() {
        QFETCH(QString, kind);
        QFETCH(double, line);
        QFETCH(double, tulai);
        QFETCH(double, gross);
        QFETCH(double, discount);
        QFETCH(double, cash);
        QFETCH(bool, refused);
        const auto money = [](double value) { return db::Currency::fromDouble(value); };
        documents::DocumentRecord doc;
        // The document is built in memory and not saved. Its number 7 is what the day's failure
        // has to name further down.
        doc.salesId = 7;
        doc.salesVNo = 7;
        doc.date = kDay;
        doc.sessionId = m_book.session;
        doc.partyId = kind == str("summary") ? m_book.cashParty : m_book.customer1;
        doc.partyAccount = kind == str("summary") ? kCashParty : kCustomer1;
        // A summary is told from a plain sale by a dsrId, which for the master is its own id.
        if (kind == str("summary"))
            doc.dsrId = doc.salesId;
        doc.lines = {{m_book.productA, 130001, 1, 0, line, money(line)}};
        doc.total = money(line);
        doc.tulai = money(tulai);
        doc.gross = money(gross);
        doc.discount = money(discount);
        doc.cash = money(cash);
        std::optional<documents::VoucherPair> built;
        QString failure;
        // The builders report a refusal by throwing PostingFailed. No other exception is caught,
        // so anything else fails the test instead of passing as a refusal.
        try {
            built = kind == str("purchase")
                        ? purchasing::buildInvoiceVouchers(doc, purchasing::currentSettings())
                        : sales::buildSalesVouchers({doc}, sales::currentSalesSettings());
        } catch (const documents::PostingFailed& failed) {
            failure = failed.reason();
        }
        QCOMPARE(built.has_value(), !refused);
        // The day's posting takes the same document as it stands.
        if (kind != str("summary")) {
            QString dayFailure, blamed;
            try {
                if (kind == str("purchase"))
                    purchasing::buildDayVouchers(kDay, {doc}, purchasing::currentSettings(), 0);
                else
                    sales::buildDaySalesVouchers(kDay, {doc}, sales::currentSalesSettings(), 0);
            } catch (const documents::PostingFailed& failed) {
                dayFailure = failed.reason();
                blamed = failed.document();
            }
            QCOMPARE(dayFailure.isEmpty(), !refused);
            if (refused)
                QVERIFY2(blamed.startsWith(str("V.No 7 of ")), qPrintable(blamed));
        }
        if (refused) {
            QVERIFY2(failure.startsWith(str("The document's amounts don't agree")), qPrintable(failure));
            // A refused row ends here: nothing was built, and reading the result below would be
            // undefined.
            return;
        }
        // The goods take at most the rounding.
        QVERIFY(documents::imbalance(built->posting).isZero());
        // Only the goods account is held to the half unit. If the difference were pushed onto
        // another account the balance would still hold, but it would be posted in the wrong place.
        for (const ledger::DraftLine& l : built->posting.lines)
            if (l.accountNo == 130001)
                QVERIFY2((l.amount - money(line)).abs() <= money(0.5), qPrintable(l.amount.toPlainString()));
    }

    void randomInvoicesAlwaysBalance() {
        // The seed is fixed, so the same 40 invoices come back on every run and a failure can be
        // repeated. Adding or moving a draw changes the invoices after it.
        QRandomGenerator random(20251215);
        for (int n = 1; n <= 40; ++n) {
            Sale e;
            e.number = n;
            // About three in four go to the customer and the rest to the cash party.
            e.party = random.bounded(4) ? m_book.customer1 : m_book.cashParty;
            double total = 0;
            const int lines = 1 + random.bounded(4);
            for (int l = 0; l < lines; ++l) {
                const double weight = random.bounded(2) ? random.bounded(5000) / 10.0 : 0;
                const double quantity = random.bounded(100) + 1;
                const double rate = random.bounded(100000) / 100.0;
                // A line shown again after an update carries its unrounded amount.
                const double amount = random.bounded(3)
                                          ? purchasing::lineAmount(quantity, weight, rate).toDouble()
                                          : (weight > 0 ? weight / 40 * rate : quantity * rate);
                e.lines.append({l % 2 ? m_book.productB : m_book.productA, quantity, weight, rate, amount});
                // Rounded after each line, not once at the end: two lines of 83.25 give 83, then
                // 166.25 and so 166. The gross can thus differ from the exact sum by up to half a
                // unit per line, and the posting has to accept that.
                total = purchasing::whole(db::Currency::fromDouble(total + amount)).toDouble();
            }
            e.bardana = random.bounded(1000) / 10.0;
            e.commission = purchasing::commissionOf(db::Currency::fromDouble(total)).toDouble();
            e.tulai = random.bounded(300);
            e.gross = total + e.bardana + e.commission + e.tulai;
            // Quarter steps up to 12.25, so the net often has a fraction.
            e.discount = random.bounded(50) / 4.0;
            const double net = e.gross - e.discount;
            // No window, and no writer, takes a cash above the net.
            e.cash = e.party == m_book.cashParty
                         ? net
                         : std::min<double>(random.bounded(2) ? random.bounded(1000) : 0, net);
            // Thirds such as 100 / 3 cannot be split evenly, which tests that the shares given to
            // the goods still add up to the whole freight.
            e.freight = random.bounded(3) ? random.bounded(800) / 3.0 : 0;
            const qint64 id = save(e);
            QVERIFY2(id > 0, qPrintable(QString::number(n)));
            const qint64 sv = link(id, "AccountVoucherID");
            QCOMPARE(voucherImbalance(sv), db::Currency());
            const db::AccountNo partyAccount = e.party == m_book.cashParty ? kCashParty : kCustomer1;
            // The side is part of the condition because freight also puts a credit line on the
            // customer's account in the same voucher.
            const db::Currency party =
                db::Currency::fromVariant(db::scalar(str("SELECT Amount FROM VoucherDetails WHERE VoucherID "
                                                         "= ? AND AccountNo = ? AND DrOrCr = 'Dr'"),
                                                     {sv, partyAccount}));
            // The party is posted the exact net with its decimals, not rounded; the rounding falls
            // on other lines.
            QCOMPARE(
                party.toPlainString(),
                (db::Currency::fromDouble(e.gross) - db::Currency::fromDouble(e.discount)).toPlainString());
            // An invoice without cash has no second voucher to check.
            if (!docColumn(id, "CashVoucherID").isNull())
                QCOMPARE(voucherImbalance(link(id, "CashVoucherID")), db::Currency());
        }
    }

    void updateFollowsCashReceived() {
        Sale e = twoLines(m_book);
        e.cash = 100;
        const qint64 id = save(e);
        const qint64 sv = link(id, "AccountVoucherID");
        const qint64 cr = link(id, "CashVoucherID");
        // The sale is captured by reference, so each call writes whatever the fields hold at that
        // moment.
        const auto update = [&] {
            return documents::updateDocument(salesRequest(&m_posting), id, saleHeader(e, m_book.session),
                                             linesOf(e));
        };
        e.cash = 150;
        QVERIFY(!update().refusal);
        // The update rewrites the vouchers in place: ids and numbers stay the same while the lines
        // change.
        QCOMPARE(link(id, "AccountVoucherID"), sv);
        QCOMPARE(link(id, "CashVoucherID"), cr);
        QCOMPARE(header(cr, "VoucherNo").toString(), str("CR-1"));
        QCOMPARE(voucherLines(cr).first(), str("210004 Cr 150 Rice"));

        // With no cash left the voucher is removed and the sale's link to it emptied, so nothing
        // points at a missing row.
        e.cash = 0;
        QVERIFY(!update().refusal);
        QVERIFY(docColumn(id, "CashVoucherID").isNull());
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {cr}), 0);

        e.cash = 100;
        // Two changes in one update: the cash returns and the sale moves a day back. The sales
        // voucher keeps its id and number and takes the new date, and a cash voucher is made
        // again.
        e.date = kDay.addDays(-1);
        QVERIFY(!update().refusal);
        QCOMPARE(link(id, "AccountVoucherID"), sv);
        QCOMPARE(header(sv, "VoucherNo").toString(), str("SV-5"));
        QCOMPARE(db::Recordset::toDate(header(sv, "VoucherDate")), kDay.addDays(-1));
        QVERIFY(link(id, "CashVoucherID") > 0);
        // One sales and one cash voucher: the removal and the new voucher left nothing behind.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 2);
    }

    void deleteRemovesVouchersAndNothingIsLeftOnFailure() {
        const qint64 id = save(twoLines(m_book));
        QVERIFY(!documents::deleteDocument(salesRequest(&m_posting), id).refusal);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
        // The sales table is empty by now, so this id belongs to no sale. Deleting or updating its
        // vouchers counts as success, with nothing to do.
        QVERIFY(m_posting.Delete_SalesAccountVoucher(12345));
        QVERIFY(m_posting.Update_SalesAccountVoucher(12345));

        // The sale has a Bardana charge of 50, so the posting needs this account and cannot go on
        // without it.
        frame::AppSettings.BardanaAccount = 0;
        const auto out =
            documents::insertDocument(salesRequest(&m_posting), saleHeader(twoLines(m_book), m_book.session),
                                      linesOf(twoLines(m_book)));
        QVERIFY(out.refusal);
        QCOMPARE(out.refusal->message,
                 str("Error Found Posting Sales Account Voucher Transaction....\n"
                     "The posting needs the Bardana Account of the configuration, and none is set."));
        // The failure came while posting, yet the sale is gone as well: document and vouchers are
        // written together or not at all.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // The day's posting of the worked example; the cash party's line carries the day's cash. The
    // day's voucher takes the first number no sale has (the sales are 1 and 2).
    void dayPostingOfWorkedExample() {
        Sale one;
        one.number = 1;
        one.party = m_book.customer1;
        one.billNo = str("201");
        one.description = str("Wheat");
        one.lines = {{m_book.productA, 5, 200, 1200, 6000}};
        one.bardana = 100;
        // 6000 / 64 = 93.75, rounded to 94. The goods are 200 / 40 x 1200 = 6000.
        one.commission = 94;
        one.tulai = 80;
        one.gross = 6274;
        one.discount = 4;
        // The net is 6274 - 4 = 6270, so after 2000 in cash the customer owes 4270, which is the
        // amount on its line of the day's voucher.
        one.cash = 2000;
        Sale two;
        two.number = 2;
        two.party = m_book.cashParty;
        two.billNo = str("202");
        two.lines = {{m_book.productB, 20, 0, 50, 1000}};
        two.gross = 1000;
        two.cash = 1000;
        save(one, true);
        save(two, true);
        // Both sales were saved for the day's posting, so the ledger is still empty.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);

        // The caller owns the transaction: the posting writes inside it, and the commit comes
        // before the vouchers are read.
        db::Transaction t;
        sales::Cls_Sales day;
        QCOMPARE(day.Add_SVAccountEntry(kDay, ledger::VoucherPoster(ledger::PostedBy::DailyClosing)), false);
        t.commit();
        const qint64 sv =
            db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo LIKE 'SV-%'")).toLongLong();
        const qint64 cr =
            db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo LIKE 'CR-%'")).toLongLong();
        QCOMPARE(header(sv, "VoucherNo").toString(), str("SV-3"));
        QCOMPARE(header(sv, "Description").toString(), str("Daily Sales Voucher On 14-Dec-2025"));
        const QString text = str("Auto SV-3 On 14-Dec-2025");
        // Unlike a single sale's voucher, the goods come before the charges. Both sides come to
        // 7274: credits 7000 + 274, debits 4 + 4270 + 3000, where 3000 is the cash of both sales,
        // 2000 + 1000.
        QCOMPARE(voucherLines(sv),
                 QStringList({str("130001 Cr 6000 ") + text, str("130002 Cr 1000 ") + text,
                              str("510001 Cr 100 ") + text, str("510002 Cr 94 ") + text,
                              str("510003 Cr 80 ") + text, str("410001 Dr 4 ") + text,
                              str("210004 Dr 4270 B.No 201 - Wheat"), str("210002 Dr 3000 ") + text}));
        QCOMPARE(voucherLines(cr), QStringList({str("210002 Cr 3000 Auto CR-1 On 14-Dec-2025"),
                                                str("120001 Dr 3000 Auto CR-1 On 14-Dec-2025")}));
        QCOMPARE(accountSum(kCashParty), db::Currency());
        // A sale posted with its day gets no link to the day's voucher. Id 1 is the first sale
        // saved in the new schema.
        QVERIFY(docColumn(1, "AccountVoucherID").isNull());
    }

    // Summaries join the day: the master's lines and cash, a party line per credit sale; a party that
    // paid more than its net is credited the difference. The day's voucher takes a number neither
    // document has.
    void dayPostingWithSummaryAndOverpayment() {
        Sale master;
        master.number = 1;
        master.party = m_book.cashParty;
        // The amount is taken as given: the voucher below shows 5000, not 3 x 1000. The master's
        // 5000 is made up of 4500 cash and the credit sale of 500.
        master.lines = {{m_book.productA, 3, 0, 1000, 5000}};
        master.gross = 5000;
        master.cash = 4500;
        Sale credit;
        credit.party = m_book.customer2;
        credit.billNo = str("7");
        credit.gross = 500;
        saveSummary(master, {credit}, m_book.session);
        Sale over;
        over.number = 1;
        over.party = m_book.customer1;
        over.billNo = str("9");
        over.lines = {{m_book.productB, 1, 0, 100, 100}};
        over.gross = 100;
        over.cash = 100;
        // Saved so by an older program: the writers now refuse a cash above the net.
        db::exec(str("UPDATE data_SalesInfo SET CashReceived = 120 WHERE SalesID = ?"), {save(over, true)});

        db::Transaction t;
        QCOMPARE(sales::Cls_Sales().Add_SVAccountEntry(kDay,
                                                       ledger::VoucherPoster(ledger::PostedBy::DailyClosing)),
                 false);
        t.commit();
        const qint64 sv =
            db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo LIKE 'SV-%'")).toLongLong();
        const QStringList lines = voucherLines(sv);
        QVERIFY(lines.contains(str("130001 Cr 5000 Auto SV-3 On 14-Dec-2025")));
        QVERIFY(lines.contains(str("210005 Dr 500 B.No 7 -")));
        // 120 paid against 100 puts the customer's line on the credit side, with 20. The full 120
        // still counts in the cash party's line: 4500 + 120 = 4620.
        QVERIFY(lines.contains(str("210004 Cr 20 B.No 9 -")));
        QVERIFY(lines.contains(str("210002 Dr 4620 Auto SV-3 On 14-Dec-2025")));
        QCOMPARE(voucherImbalance(sv), db::Currency());
    }

    void dayWithoutSalesPostsNothing() {
        db::Transaction t;
        QCOMPARE(sales::Cls_Sales().Add_SVAccountEntry(kDay,
                                                       ledger::VoucherPoster(ledger::PostedBy::DailyClosing)),
                 false);
        t.commit();
        // A day with no sales leaves no voucher at all, not even an empty header.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // Another workstation closed the working date while this one still has it loaded: a sale of
    // that day saved here afterwards is refused by name with nothing written, and a sale the closing
    // locked can be neither changed nor deleted here.
    void dayClosedByAnotherWorkstation_data() {
        QTest::addColumn<bool>("daily");
        QTest::newRow("per document") << false;
        QTest::newRow("daily closing") << true;
    }
    void dayClosedByAnotherWorkstation() {
        QFETCH(bool, daily);
        // Registered before the closing, because in the daily row it is the closing that has to
        // post the sale.
        purchasing::registerDocumentKinds();
        sales::registerDocumentKinds();
        Sale e = twoLines(m_book);
        e.date = kWorking;
        const qint64 locked = save(e, daily);
        QVERIFY(locked != 0);
        QCOMPARE(closeWorkingDate(), ledger::ClosingResult::Closed);
        // The same 3080 in both rows, whether it was posted when the sale was saved or at the
        // closing.
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(3080));

        // This workstation's requests still carry the working date it loaded.
        Sale late = twoLines(m_book);
        late.number = 6;
        late.date = kWorking;
        // A customer with no other sale, so a zero sum on its account below proves that the
        // refused sale posted nothing.
        late.party = m_book.customer2;
        const documents::WriteOutcome refused = documents::insertDocument(
            salesRequest(&m_posting, daily), saleHeader(late, m_book.session), linesOf(late));
        QVERIFY(refused.refusal);
        // The outcome marks this refusal as a moved working date, apart from the message, so a
        // caller can tell it from other refusals without reading text.
        QVERIFY(refused.workingDateMoved);
        QCOMPARE(refused.refusal->message, closedelsewhere::refusal(kWorking, kWorking.addDays(1)));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 1);
        QCOMPARE(accountSum(kCustomer2), db::Currency());

        e.bardana = 150;
        // 3000 + 150 + 40 + 10 = 3200, so the changed sale agrees with itself and the closed day
        // is the one reason left to refuse it.
        e.gross = 3200;
        const documents::WriteOutcome changed = documents::updateDocument(
            salesRequest(&m_posting, daily), locked, saleHeader(e, m_book.session), linesOf(e));
        QVERIFY(changed.refusal);
        QCOMPARE(changed.refusal->message, closedelsewhere::refusal(kWorking, kWorking.addDays(1)));
        QVERIFY(documents::deleteDocument(salesRequest(&m_posting, daily), locked).refusal);
        // The stored sale still has its first gross, and the ledger below its first 3080: neither
        // the update nor the delete got partway.
        QCOMPARE(docColumn(locked, "GrossAmount").toDouble(), 3100.0);
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(3080));
    }

    // Another workstation took the closing back while this one still has the later working date
    // loaded: a sale of the day open again is left to that day's closing, which posts it once.
    void dayReopenedByAnotherWorkstation() {
        purchasing::registerDocumentKinds();
        sales::registerDocumentKinds();
        Sale e = twoLines(m_book);
        e.date = kWorking;
        QVERIFY(save(e, true) != 0);
        QCOMPARE(closeWorkingDate(), ledger::ClosingResult::Closed);
        QCOMPARE(ledger::revertWorkingDate({kWorking.addDays(1), kWorking}), ledger::RevertResult::Reverted);

        documents::WriteRequest stale = salesRequest(&m_posting, true);
        // Set by hand to the later date, as a workstation would send it that has not noticed the
        // closing being taken back.
        stale.workingDate = kWorking.addDays(1);
        Sale late = twoLines(m_book);
        late.number = 6;
        late.date = kWorking;
        QVERIFY(!documents::insertDocument(stale, saleHeader(late, m_book.session), linesOf(late)).refusal);
        // The revert removed the vouchers of the first closing. The late sale was not posted
        // either, although its date lies before the working date its request carries.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(closeWorkingDate(), ledger::ClosingResult::Closed);
        // Two sales of 3080, each posted once. Had the late sale been posted at saving as well as
        // at the closing, the sum would be higher.
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(2 * 3080));
    }

    // The posting setting switched between a sale's saving and its day's closing (here, or by another
    // workstation that loaded it otherwise): the sale is in the ledger once all the same.
    void settingSwitchedBeforeTheClosing_data() {
        QTest::addColumn<bool>("dailyAtSave");
        QTest::addColumn<bool>("dailyAtClosing");
        // The sale is stored unposted, and the closing has to pick it up although the setting now
        // says per document.
        QTest::newRow("daily, then per document") << true << false;
        // The reverse: the sale already has its vouchers, and the closing has to leave it out
        // although the setting now says daily.
        QTest::newRow("per document, then daily") << false << true;
        QTest::newRow("daily throughout") << true << true;
        QTest::newRow("per document throughout") << false << false;
    }
    void settingSwitchedBeforeTheClosing() {
        QFETCH(bool, dailyAtSave);
        QFETCH(bool, dailyAtClosing);
        purchasing::registerDocumentKinds();
        sales::registerDocumentKinds();
        Sale e = twoLines(m_book);
        e.date = kWorking;
        QVERIFY(save(e, dailyAtSave) != 0);
        // Changed after the save and before the closing, the one moment at which the two can
        // disagree about who posts the sale.
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = dailyAtClosing;
        QCOMPARE(closeWorkingDate(), ledger::ClosingResult::Closed);
        // A sale left out would give 0, and one posted twice 6160.
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(3080));
    }

    // The one-date re-posting takes the sales after the purchases and leaves other vouchers alone.
    void repostingOfADatePostsSalesToo() {
        purchasing::registerDocumentKinds();
        sales::registerDocumentKinds();
        Sale e = twoLines(m_book);
        const qint64 id = save(e, true);
        // Two vouchers of the same date that belong to no sale, on the same stock and customer
        // accounts. They make sure the re-posting picks its vouchers by more than date and
        // account.
        const qint64 hand = fx::addTransfer(m_book.session, str("JV-1"), kDay, kStockA, kCustomer1,
                                            db::Currency::fromDouble(50));
        const qint64 trading = fx::addVoucher(
            m_book.session, str("TV-1"), kDay,
            {{kStockA, db::Currency::fromDouble(10), {}}, {kCustomer1, db::Currency::fromDouble(-10), {}}},
            true);
        e.bardana = 150;
        e.gross = 3200;
        // The update is what sets off the re-posting of the date. It is done twice, so that a
        // second run which added a voucher instead of replacing the first would show in the count.
        QVERIFY(!documents::updateDocument(salesRequest(&m_posting, true), id, saleHeader(e, m_book.session),
                                           linesOf(e))
                     .refusal);
        QVERIFY(!documents::updateDocument(salesRequest(&m_posting, true), id, saleHeader(e, m_book.session),
                                           linesOf(e))
                     .refusal);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SV-%'")), 1);
        const qint64 sv =
            db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo LIKE 'SV-%'")).toLongLong();
        // The new net: 3200 less the discount of 20.
        QVERIFY(voucherLines(sv).contains(str("210004 Dr 3180 B.No 5 - Rice")));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherID IN (?, ?)"), {hand, trading}), 2);
        // Two lines in each of the two vouchers, so their details are intact and not just their
        // headers.
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID IN (?, ?)"), {hand, trading}),
                 4);
    }

private:
    // Another workstation closes the working date of the book's session.
    ledger::ClosingResult closeWorkingDate() const {
        // The current day is looked up on each call, so the helper also works for the second
        // closing, after a revert.
        const qint64 day =
            db::scalar(str("SELECT DailyBalancesID FROM DailyBalances WHERE CurrentDate = 1")).toLongLong();
        return ledger::closeWorkingDate({kWorking, kWorking.addDays(1), day, m_book.session});
    }
};

// No widgets are used, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestSalesPosting)
#include "tst_salesposting.moc"
