// The same documents leave the same ledger under either posting setting: one small day of every
// day-posted kind, cash party's documents paid in part or not at all among them, typed once posted
// per document and once posted by the day's closing, account by account; and a day whose voucher
// would balance only by taking more than rounding out of its goods is not closed.
#include "documents/core/DocumentWriter.h"
#include "ledger/core/DailyClosing.h"
#include "purchasing/core/Cls_Purchase2.h"
#include "purchasing/core/PurchaseKinds.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesKinds.h"
#include "sales/tests/SalesBook.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"
#include "trading/core/DailySales.h"
#include "trading/tests/SummaryDay.h"

#include <QtTest>

using namespace salestest;
using testsupport::count;

namespace {

// A document of the working date: its lines, charges, discount and cash.
Sale documentOf(int number, int party, QList<Line> lines, double cash, double bardana = 0,
                double discount = 0) {
    // The gross is worked out here from the charge and the line amounts, and the discount is only
    // stored, not taken off. For the supplier's purchase below, 50 + 1000 + 2000 gives a gross of
    // 3050 beside a discount of 10. A charge set on the returned entry later has to be added to
    // its gross by hand.
    Sale e;
    e.number = number;
    e.date = kWorking;
    e.party = party;
    e.billNo = QString::number(100 + number);
    e.description = str("Goods");
    e.vehicle = str("TRK 5");
    e.lines = std::move(lines);
    e.bardana = bardana;
    e.discount = discount;
    double gross = bardana;
    for (const Line& l : e.lines)
        gross += l.amount;
    e.gross = gross;
    e.cash = cash;
    return e;
}

} // namespace

// Each test opens its own book through openBook, types documents through save and saveSummary, and
// then reads the ledger. The two posting objects are members because every write request carries a
// plain pointer to one of them, so they have to outlive the insert.
class TestPostingWays : public QObject {
    Q_OBJECT

    SalesBook m_book;
    purchasing::Cls_Purchase2 m_purchases;
    sales::Cls_Sales2 m_sales;

    // Builds the whole book anew, so whatever an earlier pass or test wrote is gone. The order
    // matters: the extra accounts need the session of the new book, and the configuration has to
    // name them before the settings are loaded.
    void openBook(const QString& layout, bool wholeGross) {
        testsupport::openWithSchema();
        m_book = makeSalesBook();
        db::exec(str("INSERT INTO Employees (EmployeeID, EmployeeCode, EmployeeName, Salesman) VALUES (1, 5, "
                     "'Saleem', 1)"));
        // The second layout's charges inside the gross.
        fx::addAccount(510006, str("Bhrti"), 510000, false, {m_book.session});
        fx::addAccount(510007, str("Loading"), 510000, false, {m_book.session});
        fx::addAccount(510008, str("Kraya"), 510000, false, {m_book.session});
        db::exec(str("UPDATE gen_AppConfig SET BhrtiAccount = 510006, LoadingAccount = 510007, "
                     "SvKrayaAccount = 510008"));
        frame::LoadApplicationSettings();
        testsupport::rights::addObject(3, str("mnuInvDSR"));
        db::exec(str("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
                 {testsupport::rights::stored(str("QQQ")), kUser});
        // These two are set in memory only, after the load above, so that the load can't put the
        // configuration's own values over them.
        frame::AppSettings.DefaultPurchaseVoucher = layout;
        frame::AppSettings.AutoProductPurchaseVoucherPost = wholeGross;
        // sameLedgerEitherWay opens a book twice within one test, with no cleanup between, so the
        // hooks of the first pass are dropped before the kinds are registered again.
        documents::clearKindHooks();
        purchasing::registerDocumentKinds();
        sales::registerDocumentKinds();
    }

    // Starts from the sales request and turns it into a purchase one where asked. The cast gives
    // both branches of the choice one pointer type, since the two posting classes don't convert to
    // each other. The daily flag selects posting by the day's closing instead of posting with each
    // document.
    documents::WriteRequest request(bool purchase, bool daily) {
        documents::WriteRequest r = salesRequest(
            purchase ? static_cast<documents::DocumentPosting*>(&m_purchases) : &m_sales, daily);
        if (purchase) {
            r.series = documents::Series::Purchase;
            r.menuKey = str("mnuInvPurchase");
        }
        return r;
    }

    // Returns the refusal's message, or an empty text when the document was saved; typeDay relies
    // on that to tell the two apart.
    QString save(bool purchase, const Sale& e, bool daily) {
        const documents::WriteOutcome saved = documents::insertDocument(
            request(purchase, daily), purchase ? headerOf(e, m_book.session) : saleHeader(e, m_book.session),
            linesOf(e));
        return saved.refusal ? saved.refusal->message : QString();
    }

    // A summary goes through the sales posting object but under its own series and menu key. Its
    // credit rows can't be written before the summary has an id, so they are handed over as a
    // callback that receives it.
    QString saveSummary(const trading::SummaryEntry& e, bool daily) {
        documents::WriteRequest r = request(false, daily);
        r.series = documents::Series::DailySales;
        r.menuKey = str("mnuInvDSR");
        const QList<documents::Fields> rows = trading::creditRows(e);
        // The rows are captured by value, so the callback stored in the request keeps its own
        // copy.
        r.writeCompanions = [rows](qint64 id) { trading::writeCreditRows(id, rows); };
        const documents::WriteOutcome saved = documents::insertDocument(
            r, trading::summaryHeader(e, m_book.cashParty, false), trading::summaryLines(e));
        return saved.refusal ? saved.refusal->message : QString();
    }

    // The day of the kind typed on the working date; an empty text when every document saved.
    QString typeDay(const QString& kind, bool daily) {
        const int cashParty = m_book.cashParty;
        // The amounts are given, not calculated by the test: 4 at 250 is 1000 and 10 at 200 is
        // 2000.
        const Line a{m_book.productA, 4, 0, 250, 1000}, b{m_book.productB, 10, 400, 200, 2000};
        QStringList refused;
        if (kind.startsWith(str("purchases"))) {
            Sale supplier = documentOf(1, m_book.supplier, {a, b}, 500, 50, 10);
            supplier.freight = 301;
            for (const Sale& e : {supplier,
                                  // The cash party paid 600 of 1000: it is owed the other 400.
                                  documentOf(2, cashParty, {{m_book.productA, 10, 0, 100, 1000}}, 600),
                                  documentOf(3, cashParty, {{m_book.productB, 3, 0, 150, 450}}, 0),
                                  documentOf(4, cashParty, {{m_book.productA, 2, 0, 100, 200}}, 200)})
                refused << save(true, e, daily);
        } else if (kind == str("sales")) {
            Sale customer = documentOf(1, m_book.customer1, {a, b}, 700, 50, 10);
            customer.freight = 120;
            customer.broker = m_book.broker;
            customer.dlali = 91.5;
            Sale styleTwo = documentOf(2, m_book.customer2, {{m_book.productB, 5, 0, 300, 1500}}, 0);
            styleTwo.munshiana = 20;
            styleTwo.telephone = 15;
            styleTwo.dara = 40;
            // The three charges above, 20 + 15 + 40, were set after documentOf had summed the
            // gross, so it is raised by 75 here, from 1500 to 1575.
            styleTwo.gross += 75;
            for (const Sale& e : {customer, styleTwo,
                                  documentOf(3, cashParty, {{m_book.productA, 10, 0, 100, 1000}}, 1000),
                                  // Nothing received (written so by another program): owed in full.
                                  documentOf(4, cashParty, {{m_book.productB, 3, 0, 150, 450}}, 0)})
                refused << save(false, e, daily);
        } else {
            refused << saveSummary(summaryday::dayOf(m_book, kWorking), daily);
            refused << save(false, documentOf(2, cashParty, {{m_book.productA, 1, 0, 80, 80}}, 80), daily);
        }
        // Saved documents left empty texts in the list; what remains after this are real refusals.
        refused.removeAll(QString());
        // Posting per document is finished once the documents are saved. In the daily way the
        // ledger is still without them, so the day is closed below, but only if nothing was
        // refused.
        if (!refused.isEmpty() || !daily)
            return refused.join(str("\n"));
        QString failure;
        const ledger::ClosingResult closed = ledger::closeWorkingDate(
            {kWorking, kWorking.addDays(1), static_cast<qint64>(frame::AppSettings.DailyBalancesID),
             m_book.session},
            &failure);
        return closed == ledger::ClosingResult::Closed ? QString() : failure;
    }

private Q_SLOTS:
    // No schema is opened here, because openBook needs the layout and gross setting of the data
    // row first.
    void init() { ACCOUNTS_REQUIRE_DB(); }
    void cleanup() { documents::clearKindHooks(); }
    void cleanupTestCase() { db::closeShared(); }

    void sameLedgerEitherWay_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("wholeGross");
        QTest::newRow("purchases, first layout") << str("purchases") << str("Style-1") << false;
        QTest::newRow("purchases, second layout") << str("purchases") << str("Style-2") << false;
        QTest::newRow("purchases, whole gross to the product") << str("purchases") << str("Style-1") << true;
        QTest::newRow("sales") << str("sales") << str("Style-1") << false;
        QTest::newRow("daily sales summary and a cash sale") << str("summary") << str("Style-1") << false;
    }
    void sameLedgerEitherWay() {
        QFETCH(QString, kind);
        QFETCH(QString, layout);
        QFETCH(bool, wholeGross);
        QMap<qint64, QString> posted[2];
        // The flag is also the index: posted[0] holds the balances posted per document and
        // posted[1] those posted by the closing. Each pass starts from a new book, so the second
        // doesn't add to the first.
        for (const bool daily : {false, true}) {
            openBook(layout, wholeGross);
            QCOMPARE(typeDay(kind, daily), QString());
            posted[daily] = accountBalances();
        }
        // Two empty ledgers would compare equal, so the comparison below proves something only if
        // the first pass posted.
        QVERIFY(!posted[0].isEmpty());
        QCOMPARE(posted[1], posted[0]);
    }

    // A summary an older program saved with its cash 400 short of what its credits leave: its
    // voucher balances only by taking 400 out of the goods, which is no rounding, so the day is not
    // closed and the message names the day's voucher and why.
    void dayOutOfBalanceIsNotClosed() {
        openBook(str("Style-1"), false);
        // Saved in the daily way, so no voucher exists yet and the first attempt to post the day
        // is the closing.
        QCOMPARE(saveSummary(summaryday::dayOf(m_book, kWorking), true), QString());
        // Written straight to the table, past the document writer. The condition picks the
        // summary's own row; its credit rows carry the same DSRID but another SalesID, and stay as
        // they were.
        db::exec(str("UPDATE data_SalesInfo SET CashReceived = 100 WHERE DSRID = SalesID"));
        QString failure;
        QCOMPARE(ledger::closeWorkingDate({kWorking, kWorking.addDays(1),
                                           static_cast<qint64>(frame::AppSettings.DailyBalancesID),
                                           m_book.session},
                                          &failure),
                 ledger::ClosingResult::DayPostingFailed);
        QCOMPARE(failure, str("Date Can't be Closed Due to Sale Voucher Posting Error...\n"
                              "The day's voucher of Date 16-Dec-2025: Its debits and credits differ by "
                              "400, more than rounding to whole units leaves, so it can't be posted."));
        // A refused closing has to leave nothing behind: no voucher, and the book still on the
        // same working date.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(ledger::bookWorkingDate(), kWorking);
    }
};

QTEST_GUILESS_MAIN(TestPostingWays)
#include "tst_postingways.moc"
