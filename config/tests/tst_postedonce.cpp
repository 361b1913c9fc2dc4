// Purchases and sales stay posted exactly once whatever the posting setting was when each was saved:
// random runs of setting switches, saves, edits (date and number included), deletes and re-postings
// by date and by document, checked after every step against the documents themselves.
#include "config/core/InventoryPatch.h"
#include "ledger/core/DailyClosing.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentWriter.h"
#include "documents/core/Reposting.h"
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

#include <QMap>
#include <QRandomGenerator>
#include <QtTest>

using namespace salestest;
using testsupport::count;

namespace {

using Effects = QMap<qint64, db::Currency>; // account: debits less credits

// Four days in a row ending with the working date at index 3; indexes 0 to 2 are the days before
// it.
const QDate kDays[] = {kWorking.addDays(-3), kWorking.addDays(-2), kWorking.addDays(-1), kWorking};

db::Currency money(const QVariant& value) {
    return db::Currency::fromVariant(value);
}

// What one stored document moves, worked out from its rows apart from any posting: goods and charges
// against the party's net less its cash, and the cash; a sale the other way round.
void addEffects(Effects& effects, qint64 salesId) {
    const db::Recordset h = db::Recordset::open(
        str("SELECT s.Type, s.Bardana, s.Commission, s.Tulai, s.GrossAmount, s.SpecicalDiscount, "
            "s.CashReceived, p.AccountNo FROM data_SalesInfo s JOIN gen_PartiesInfo p ON p.PartyID = "
            "s.PartyID "
            "WHERE s.SalesID = ?"),
        {salesId});
    const bool purchase = h.at(0, str("Type")).toString() == str("PURCHASE");
    // Amounts are given as a purchase moves them, debits positive, and turned round for a sale.
    // Adding to the entry matters, since two lines, or the party and the cash, may fall on one
    // account.
    const auto move = [&](qint64 account, db::Currency debit) {
        effects[account] += purchase ? debit : -debit;
    };
    const db::Recordset lines = db::Recordset::open(
        str("SELECT pr.AssociatedAccouunt, d.Amount FROM data_SalesDetailInfo d JOIN gen_ProductsInfo pr ON "
            "pr.ProductID = d.ProductID WHERE d.SalesID = ?"),
        {salesId});
    for (int r = 0; r < lines.recordCount(); ++r)
        move(lines.at(r, str("AssociatedAccouunt")).toLongLong(), money(lines.at(r, str("Amount"))));
    // Freight and brokery are left out because randomDocument gives none; a document with either
    // would not balance here.
    move(kBardana, money(h.at(0, str("Bardana"))));
    move(kCommission, money(h.at(0, str("Commission"))));
    move(kTulai, money(h.at(0, str("Tulai"))));
    const db::Currency discount = money(h.at(0, str("SpecicalDiscount")));
    const db::Currency cash = money(h.at(0, str("CashReceived")));
    move(kDiscount, -discount);
    // The party gets what was paid less the net owed, which makes the document sum to zero. For a
    // purchase with goods 1000, bardana 50, discount 5 and cash 100: debits 1050, discount -5,
    // party 100 - 1045 = -945, cash -100.
    move(h.at(0, str("AccountNo")).toLongLong(), cash - (money(h.at(0, str("GrossAmount"))) - discount));
    move(kCash, -cash);
}

} // namespace

// step() changes the book at random and wrong() then adds up the documents and the ledger
// separately and compares them. The fixed tests use the same helpers on chosen documents, so a
// change to request() or wrong() affects them too.
class TestPostedOnce : public QObject {
    Q_OBJECT

    SalesBook m_book;
    purchasing::Cls_Purchase2 m_purchases;
    sales::Cls_Sales2 m_sales;
    // The posting setting that request() puts into a write, read at the moment of the call. init
    // does not reset it, so each test sets it before its first save.
    bool m_daily = false;
    QRandomGenerator m_random;

    QString m_problem; // what a step found wrong in its own answer

    // Gives 0 to bound - 1; bound must be above zero.
    int pick(int bound) { return static_cast<int>(m_random.bounded(bound)); }

    static documents::Series series(bool purchase) {
        return purchase ? documents::Series::Purchase : documents::Series::Sales;
    }

    // The two posting classes are different types, so one branch is cast to their common base to
    // give the conditional a single type.
    documents::WriteRequest request(bool purchase) {
        documents::WriteRequest r = salesRequest(
            purchase ? static_cast<documents::DocumentPosting*>(&m_purchases) : &m_sales, m_daily);
        if (purchase) {
            r.series = documents::Series::Purchase;
            r.menuKey = str("mnuInvPurchase");
        }
        return r;
    }

    // A document of whole amounts; now and then one with no amount at all.
    Sale randomDocument(bool purchase) {
        Sale e;
        e.number = pick(6) + 1; // taken numbers draw the next
        e.date = kDays[pick(4)];
        e.party = purchase ? m_book.supplier : m_book.customer1;
        e.billNo = QString::number(pick(1000));
        e.description = str("Goods");
        // One document in ten has lines but no amounts. It has nothing to post, and wrong() checks
        // that no voucher without lines is left by it.
        const bool empty = pick(10) == 0;
        const int lines = 1 + pick(2);
        double gross = 0;
        for (int i = 0; i < lines; ++i) {
            const double amount = empty ? 0 : 10 + pick(5000);
            e.lines.append({i == 0 ? m_book.productA : m_book.productB, 1, 0, amount, amount});
            gross += amount;
        }
        if (!empty) {
            // The charges go into the gross, but the discount does not: it is stored beside the
            // gross and taken off where the net is needed, as addEffects does.
            e.bardana = pick(3) * 25;
            e.commission = pick(2) * 40;
            e.tulai = pick(2) * 15;
            gross += e.bardana + e.commission + e.tulai;
            e.discount = pick(2) * 5;
            // Half the documents have no cash; the others pay less than the net. The bound stays
            // above zero because the smallest gross is 10 and the largest discount 5, which leaves
            // cash of 0 to 4.
            e.cash = pick(2) ? pick(static_cast<int>(gross - e.discount)) : 0;
        }
        e.gross = gross;
        return e;
    }

    documents::Fields headerFor(const Sale& e, bool purchase) {
        return purchase ? headerOf(e, m_book.session) : saleHeader(e, m_book.session);
    }

    // One random step; its name, for the failure message.
    QString step() {
        // Read afresh at each step, since saves and deletes change the list, and sorted so that
        // the same seed picks the same documents on a new run.
        const QList<qint64> ids = [] {
            QList<qint64> out;
            const db::Recordset rs =
                db::Recordset::open(str("SELECT SalesID FROM data_SalesInfo ORDER BY SalesID"));
            for (int r = 0; r < rs.recordCount(); ++r)
                out << rs.at(r, str("SalesID")).toLongLong();
            return out;
        }();
        // Of ten values, 0 switches the setting, 1 to 3 save, 4 to 6 edit, 7 and 8 delete, and 9
        // re-posts. In a book without documents, 1 to 9 all save.
        const int kind = pick(10);
        if (kind == 0) {
            m_daily = !m_daily;
            return m_daily ? str("daily posting on") : str("daily posting off");
        }
        if (kind <= 3 || ids.isEmpty()) {
            const bool purchase = pick(2) == 0;
            Sale e = randomDocument(purchase);
            // Half the time the number New proposes, which must save as it is.
            const bool proposed = pick(2) == 0;
            if (proposed)
                e.number = static_cast<int>(documents::nextNumber(series(purchase), m_book.session));
            const documents::WriteOutcome saved =
                documents::insertDocument(request(purchase), headerFor(e, purchase), linesOf(e));
            // A refusal counts as a problem just for the proposed number. A number drawn at random
            // may be refused or replaced, and wrong() then judges the book as it stands.
            if (proposed && saved.refusal)
                m_problem =
                    str("the proposed number %1 was refused: %2").arg(e.number).arg(saved.refusal->message);
            else if (proposed && saved.number != e.number)
                m_problem = str("the proposed number %1 was saved as %2").arg(e.number).arg(saved.number);
            return proposed ? str("save as proposed") : str("save");
        }
        const qint64 id = ids.at(pick(static_cast<int>(ids.size())));
        const bool purchase = docColumn(id, "Type").toString() == str("PURCHASE");
        if (kind <= 6) {
            Sale e = randomDocument(purchase);
            // The edit keeps the stored type, and mostly the number, while date, lines and amounts
            // are drawn anew, so a document can move to another day or across the working date.
            e.number = docColumn(id, "SalesVNo").toInt();
            if (pick(4) == 0)
                e.number = documents::nextNumber(
                    purchase ? documents::Series::Purchase : documents::Series::Sales, m_book.session);
            documents::updateDocument(request(purchase), id, headerFor(e, purchase), linesOf(e));
            return str("edit");
        }
        if (kind <= 8) {
            documents::deleteDocument(request(purchase), id);
            return str("delete");
        }
        db::Transaction t;
        const bool byDate = pick(2) == 0;
        // By date the start is one of the three days before the working date; by document it can
        // be the working date as well, as those documents have vouchers of their own.
        const auto result = byDate ? config::RepostByDate(m_book.session, kDays[pick(3)], kWorking)
                                   : config::RepostByDocument(m_book.session, kDays[pick(4)]);
        // Without the commit a failed re-posting must leave the book as it was, which wrong()
        // checks next. Failing is allowed, but one by document has to say where and why it
        // stopped.
        if (result == documents::RepostResult::Done)
            t.commit();
        else if (!byDate && (result.document().isEmpty() || result.reason().isEmpty()))
            m_problem = str("a re-posting by document failed without naming the document and why");
        return byDate ? str("re-post by date") : str("re-post by document");
    }

    // Empty when the book holds every document exactly once; else what is wrong.
    QString wrong() {
        // Two sums per account, one worked out from the documents and one read from the voucher
        // lines. The whole ledger is read, so the comparison holds just for a book that starts
        // without vouchers.
        Effects expected, posted;
        const db::Recordset docs =
            db::Recordset::open(str("SELECT SalesID, SalesVNo, SalesDate, Type, AccountVoucherID, "
                                    "CashVoucherID FROM data_SalesInfo"));
        for (int r = 0; r < docs.recordCount(); ++r) {
            const qint64 id = docs.at(r, str("SalesID")).toLongLong();
            // A link to either voucher means that the document is posted by itself. One without
            // links is posted with its day, and so counts once that day is before the working
            // date.
            const bool own =
                !docs.at(r, str("AccountVoucherID")).isNull() || !docs.at(r, str("CashVoucherID")).isNull();
            // A day-posted document of the working date waits for the closing.
            if (own || db::Recordset::toDate(docs.at(r, str("SalesDate"))) < kWorking)
                addEffects(expected, id);
            // Day-posted documents have no voucher number of their own to check. For the others,
            // sale 3 must stand as SV-3 and purchase 3 as PV-3.
            if (docs.at(r, str("AccountVoucherID")).isNull())
                continue;
            const QString number =
                (docs.at(r, str("Type")).toString() == str("PURCHASE") ? str("PV-") : str("SV-")) +
                docs.at(r, str("SalesVNo")).toString();
            const QString voucherNo =
                header(docs.at(r, str("AccountVoucherID")).toLongLong(), "VoucherNo").toString();
            if (voucherNo != number)
                return str("document %1 is posted as %2").arg(number, voucherNo);
        }
        const db::Recordset lines = db::Recordset::open(str(
            "SELECT d.AccountNo, d.DrOrCr, d.Amount FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = "
            "d.VoucherID"));
        for (int r = 0; r < lines.recordCount(); ++r) {
            const db::Currency amount = money(lines.at(r, str("Amount")));
            posted[lines.at(r, str("AccountNo")).toLongLong()] +=
                lines.at(r, str("DrOrCr")).toString() == str("Dr") ? amount : -amount;
        }
        // Both maps are walked so that an account found in just one of them is compared too. A
        // missing account reads as zero, so an entry of zero on one side matches no entry on the
        // other.
        for (const Effects* effects : {&expected, &posted})
            for (auto it = effects->cbegin(); it != effects->cend(); ++it)
                if (expected.value(it.key()) != posted.value(it.key()))
                    return str("account %1: documents %2, ledger %3")
                        .arg(it.key())
                        .arg(expected.value(it.key()).toPlainString(),
                             posted.value(it.key()).toPlainString());
        // The checks from here on catch what equal totals cannot show, since a voucher without
        // lines moves no account.
        if (const qint64 empty = count(str("SELECT COUNT(*) FROM Voucher v WHERE NOT EXISTS (SELECT 1 FROM "
                                           "VoucherDetails d WHERE d.VoucherID = v.VoucherID)")))
            return str("%1 vouchers without lines").arg(empty);
        // Vouchers that are not day postings must be linked from a document. A null link does not
        // disturb the test: IN is true on a match with the other link and otherwise does not count
        // as true.
        if (const qint64 stray = count(str(
                "SELECT COUNT(*) FROM Voucher v WHERE v.PostedByClosing = 0 AND NOT EXISTS (SELECT 1 FROM "
                "data_SalesInfo s WHERE v.VoucherID IN (s.AccountVoucherID, s.CashVoucherID))")))
            return str("%1 vouchers of no document").arg(stray);
        // The working date is still open, so a day voucher on it or later would post documents
        // that the closing has yet to take.
        if (const qint64 early = count(str("SELECT COUNT(*) FROM Voucher WHERE PostedByClosing = 1 AND "
                                           "VoucherDate >= ?"),
                                       {kWorking}))
            return str("%1 day vouchers of the working date").arg(early);
        return {};
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeSalesBook();
        purchasing::registerDocumentKinds();
        sales::registerDocumentKinds();
    }
    void cleanup() {
        documents::clearKindHooks();
    }
    void cleanupTestCase() { db::closeShared(); }

    // One document in the ledger the same whichever way it was posted: by its own vouchers, or by
    // its day's under daily-closing posting. Brokery, freight and Utrai included.
    void sameAmountsEitherWay_data() {
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("extra");
        QTest::newRow("sale with brokery") << false << str("Style-1") << str("brokery");
        QTest::newRow("sale with freight") << false << str("Style-1") << str("freight");
        QTest::newRow("cash party's sale with freight") << false << str("Style-1") << str("cash party");
        QTest::newRow("purchase with freight") << true << str("Style-1") << str("freight");
        // Same amounts and charge as the row above; the Style-2 layout is the one difference.
        QTest::newRow("purchase with Utrai") << true << str("Style-2") << str("freight");
    }
    void sameAmountsEitherWay() {
        QFETCH(bool, purchase);
        QFETCH(QString, layout);
        QFETCH(QString, extra);
        frame::AppSettings.DefaultPurchaseVoucher = layout;
        Sale e;
        e.party = purchase ? m_book.supplier : m_book.customer1;
        e.billNo = str("7");
        e.description = str("Goods");
        e.vehicle = str("TRK 5");
        e.lines = {{m_book.productA, 4, 0, 250, 1000}, {m_book.productB, 10, 400, 200, 2000}};
        e.bardana = 50;
        e.gross = 3050;
        e.cash = 500;
        if (extra == str("brokery")) {
            e.broker = m_book.broker;
            e.dlali = 91.5;
        } else {
            e.freight = 301;
        }
        if (extra == str("cash party")) {
            e.party = m_book.cashParty;
            e.cash = 3050;
        }
        // Indexed by the setting: 0 holds the balances under the document's own vouchers, 1 those
        // under its day's.
        QMap<qint64, QString> posted[2];
        for (bool daily : {false, true}) {
            m_daily = daily;
            const documents::WriteOutcome saved =
                documents::insertDocument(request(purchase), headerFor(e, purchase), linesOf(e));
            QVERIFY2(!saved.refusal, saved.refusal ? qPrintable(saved.refusal->message) : "");
            posted[daily] = accountBalances();
            // Deleting under the same setting must empty the ledger again; otherwise the second
            // round would add to the first and the balances could not be compared.
            QVERIFY(!documents::deleteDocument(request(purchase), saved.id).refusal);
            QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
        }
        // Without this, two rounds that posted nothing at all would pass as equal.
        QVERIFY(!posted[0].isEmpty());
        QCOMPARE(posted[1], posted[0]);
    }

    // Day postings made under daily-closing posting never hold the number a document needs once the
    // setting is off: two back-dated documents, the first changed (its day posted again), then New's
    // number saves, each day-posted document takes its own voucher, and a re-posting by document
    // from the first day succeeds.
    void numbersSaveAfterDayPostings_data() {
        QTest::addColumn<bool>("purchase");
        QTest::newRow("sales") << false;
        QTest::newRow("purchases") << true;
    }
    void numbersSaveAfterDayPostings() {
        QFETCH(bool, purchase);
        const auto document = [&](int number, const QDate& date, double amount) {
            Sale e;
            e.number = number;
            e.date = date;
            e.party = purchase ? m_book.supplier : m_book.customer1;
            e.billNo = QString::number(number);
            e.lines = {{m_book.productA, 1, 0, amount, amount}};
            e.gross = amount;
            return e;
        };
        m_daily = true;
        // The later day is posted first: document 1 lies one day before the working date, document
        // 2 two days before. Numbers and dates therefore run in opposite order.
        const documents::WriteOutcome first =
            documents::insertDocument(request(purchase), headerFor(document(1, kDays[2], 100), purchase),
                                      linesOf(document(1, kDays[2], 100)));
        const documents::WriteOutcome second =
            documents::insertDocument(request(purchase), headerFor(document(2, kDays[1], 200), purchase),
                                      linesOf(document(2, kDays[1], 200)));
        QVERIFY(!first.refusal && !second.refusal);
        // The change from 100 to 150 posts the day again. The count of 2 that follows shows that
        // the day's voucher was replaced, not joined by another.
        QVERIFY(!documents::updateDocument(request(purchase), first.id,
                                           headerFor(document(1, kDays[2], 150), purchase),
                                           linesOf(document(1, kDays[2], 150)))
                     .refusal);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE PostedByClosing = 1")), 2);

        m_daily = false;
        const qint64 proposed = documents::nextNumber(series(purchase), m_book.session);
        const Sale next = document(static_cast<int>(proposed), kWorking, 300);
        const documents::WriteOutcome saved =
            documents::insertDocument(request(purchase), headerFor(next, purchase), linesOf(next));
        QVERIFY2(!saved.refusal, saved.refusal ? qPrintable(saved.refusal->message) : "");
        QCOMPARE(saved.number, proposed);
        // The documents are saved again unchanged, now with daily posting off. Each must leave its
        // day's voucher and take one under its own number, 1 or 2, which no day voucher may be
        // holding.
        for (const auto& [id, e] : {std::pair{first.id, document(1, kDays[2], 150)},
                                    std::pair{second.id, document(2, kDays[1], 200)}}) {
            const documents::WriteOutcome changed =
                documents::updateDocument(request(purchase), id, headerFor(e, purchase), linesOf(e));
            QVERIFY2(!changed.refusal, changed.refusal ? qPrintable(changed.refusal->message) : "");
        }
        QCOMPARE(wrong(), QString());
        db::Transaction t;
        // The start lies before the first document, so all three are posted again.
        QVERIFY(config::RepostByDocument(m_book.session, kDays[0]) == documents::RepostResult::Done);
        t.commit();
        QCOMPARE(wrong(), QString());
    }

    // A back-dated document of a day before the first working date joins its day's vouchers, once:
    // the save re-posts that day in its own transaction, as an edit does. A day the closing closed
    // takes no new document.
    void backDatedDocumentJoinsItsDay() {
        m_daily = true;
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = true;
        // Closes 16-Dec-2025 before it has any document and moves the working date to 17-Dec-2025,
        // so the refusal below comes from the day being closed and not from its contents.
        const ledger::ClosingRequest closing{kWorking, kWorking.addDays(1),
                                             static_cast<qint64>(frame::AppSettings.DailyBalancesID),
                                             m_book.session};
        QCOMPARE(ledger::closeWorkingDate(closing), ledger::ClosingResult::Closed);
        for (const bool purchase : {true, false}) {
            Sale e;
            e.number = static_cast<int>(documents::nextNumber(series(purchase), m_book.session));
            e.date = kWorking;
            e.party = purchase ? m_book.supplier : m_book.customer1;
            e.billNo = str("9");
            e.lines = {{m_book.productA, 1, 0, purchase ? 700.0 : 900.0, purchase ? 700.0 : 900.0}};
            e.gross = purchase ? 700 : 900;
            documents::WriteRequest r = request(purchase);
            // The request carries the new working date, so the writer is not working from an
            // outdated one when it refuses the closed day.
            r.workingDate = kWorking.addDays(1);
            const documents::WriteOutcome refused =
                documents::insertDocument(r, headerFor(e, purchase), linesOf(e));
            QCOMPARE(refused.refusal ? refused.refusal->message : QString(),
                     str("16-Dec-2025 was closed by another workstation meanwhile, so nothing was saved; the "
                         "working date is now 17-Dec-2025."));
            // 15-Dec-2025 was never the working date, so no closing has closed it, and the same
            // request is accepted with just the date changed.
            e.date = kDays[2];
            const documents::WriteOutcome saved = documents::insertDocument(r, headerFor(e, purchase), linesOf(e));
            QVERIFY2(!saved.refusal, saved.refusal ? qPrintable(saved.refusal->message) : "");
        }
        // The party's one line in all the ledger, in its day's voucher.
        for (const auto& [prefix, party, amount] :
             {std::tuple{"PV-%", kSupplier, 700}, std::tuple{"SV-%", kCustomer1, 900}}) {
            // Searched over the whole ledger: a second line would mean that the document was
            // posted twice, once by itself and once with its day. The next count ties the one line
            // to the right voucher, day and amount.
            QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?"), {party}), 1);
            QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID "
                               "WHERE v.VoucherNo LIKE ? AND v.VoucherDate = ? AND v.PostedByClosing = 1 AND "
                               "d.AccountNo = ? AND d.Amount = ?"),
                         {str(prefix), kDays[2], party, amount}),
                     1);
        }
    }

    void randomSequences_data() {
        QTest::addColumn<quint32>("seed");
        // Fixed seeds make a failing run repeat step for step.
        for (quint32 seed : {1u, 2u, 3u, 4u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void randomSequences() {
        QFETCH(quint32, seed);
        m_random.seed(seed);
        m_daily = false;
        QStringList steps;
        m_problem.clear();
        for (int i = 0; i < 80; ++i) {
            steps << step();
            // A problem noted by the step itself goes first, as it names the cause more closely
            // than a difference in balances. The failure message lists the steps so far in order,
            // so the run can be followed.
            const QString problem = m_problem.isEmpty() ? wrong() : m_problem;
            if (!problem.isEmpty())
                QFAIL(qPrintable(problem + str(" after: ") + steps.join(str(", "))));
        }
    }
};

QTEST_GUILESS_MAIN(TestPostedOnce)
#include "tst_postedonce.moc"
