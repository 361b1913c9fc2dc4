// What the windows refuse, refused again by the document writer for every kind, whoever calls it
// (another program, an import): each case with the window's message, nothing written, and the same
// document without the fault saved.
#include "documents/core/DocumentKinds.h"
#include "purchasing/core/PurchaseKinds.h"
#include "sales/core/SalesKinds.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"
#include "trading/core/TradingKinds.h"
#include "trading/tests/TradingBook.h"

#include <QtTest>

using namespace tradingtest;
using testsupport::count;

namespace {

// Checks that the document writer itself refuses faulty purchase, sales, stock and trading
// documents, on insert and on update. Each data row names a kind, one fault and the expected
// message; documentOf builds the document with that fault, or a sound one when the change is
// empty. The single test inserts the faulty one, then the sound one, then tries to update the
// saved one with the fault. The database, the rights and the registered kinds are set up by init,
// which must have run before a document is built from m_book.
struct Write {
    documents::WriteRequest request;
    documents::Fields header;
    QList<documents::Fields> lines;
};

// Fills only what these kinds need and leaves the other request fields at their defaults. Trading
// takes its request from tradingRequest instead.
documents::WriteRequest requestOf(documents::Series series, const char* menuKey) {
    documents::WriteRequest r;
    r.series = series;
    r.menuKey = str(menuKey);
    r.employeeCode = kUser;
    r.workingDate = kWorking;
    return r;
}

} // namespace

class TestCoreInput : public QObject {
    Q_OBJECT

    TradingBook m_book;

    // The kind's document as its window writes it, with `change` made to it.
    Write documentOf(const QString& kind, const QString& change) const {
        // Trading has an entry type of its own with amounts held as text, so it is built and
        // returned apart. The changes further down, the lone surrogate among them, never reach it.
        if (kind == str("trading")) {
            trading::TradingEntry e = deal(m_book);
            if (change == str("weight"))
                e.weight = str("-400");
            // The same size as the 1e15 used for a line rate below; only the rate changes, and the
            // deal's amounts stay as they were.
            if (change == str("purchase rate"))
                e.purchaseRate = str("1000000000000000");
            if (change == str("sale rate"))
                e.saleRate = str("1000000000000000");
            return {tradingRequest(nullptr), trading::voucherHeader(e, false), trading::voucherLines(e)};
        }
        Entry e;
        e.party = kind == str("sales") ? m_book.buyer : m_book.supplier;
        e.lines = {{m_book.productA, 10, 0, 100, 1000}};
        e.gross = 1000;
        // Gross 1000 less 0.4 is 999.6, yet the expected message gives the net as 1000 and the
        // sound document with 1000 in cash must save. The discount thus shows that cash is held
        // against the rounded net.
        e.discount = 0.4;
        e.cash = change == str("cash") ? 1400 : 1000;
        // The line's amount and the gross are left alone here and for the rate, so nothing but the
        // named field differs from the sound document.
        if (change == str("line weight"))
            e.lines.first().weight = -400;
        if (change == str("line rate"))
            e.lines.first().rate = 1e15;
        Write w{requestOf(documents::Series::Purchase, "mnuInvPurchase"), headerOf(e, m_book.session),
                linesOf(e)};
        // Sales keeps the header and lines built above, already with the buyer as party, and
        // differs in its request and Type.
        if (kind == str("sales")) {
            w.request = requestOf(documents::Series::Sales, "mnuInvSales");
            w.header.set("Type", str("SALES"));
        }
        if (kind == str("stock")) {
            w.request = requestOf(documents::Series::Stock, "mnuStockInOut");
            // The stock header starts from empty, so it carries none of the party, discount or
            // cash fields set for a purchase; the lines are kept.
            w.header = documents::Fields();
            w.header.set("Type", str("STOCKIN")).set("SalesVNo", 1).set("SalesDate", kDay);
            w.header.set("SessionID", m_book.session)
                .set("BusinessUnitID", 1)
                .set("Description", str("Opening"));
        }
        // Has to come after the stock header is rebuilt, or the change would be lost. 0xD83D is
        // the first half of a surrogate pair; without its second half the text is not valid
        // Unicode.
        if (change == str("lone surrogate"))
            w.header.set("Description", QString(QChar(0xD83D)) + str("rice"));
        return w;
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // Needs the open schema, and adds the rights objects 2 and 3 that the two below continue.
        m_book = makeTradingBook();
        testsupport::rights::addObject(4, str("mnuInvSales"));
        testsupport::rights::addObject(5, str("mnuStockInOut"));
        // Replaces the three letters makeTradingBook stored with five, one for each rights object
        // by position, so the sales and stock keys at 4 and 5 are covered too.
        db::exec(str("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
                 {testsupport::rights::stored(str("QQQQQ")), kUser});
        purchasing::registerDocumentKinds();
        sales::registerDocumentKinds();
        trading::registerDocumentKinds();
    }
    // Drops the registered kinds after each run, so the next init registers them afresh.
    void cleanup() { documents::clearKindHooks(); }
    void cleanupTestCase() { db::closeShared(); }

    void refusedByTheWriter_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const auto cash = [](const char* caption) {
            // arg replaces both places of %1, so the caption appears twice in the message. The
            // figures 1400 and 1000 are those of documentOf and must change with it.
            return str("%1 (1400) is more than the Net Amount (1000). Please correct the %1.")
                .arg(str(caption));
        };
        QTest::newRow("purchase, cash above the net") << "purchase"
                                                      << "cash" << cash("Cash Paid");
        QTest::newRow("sale, cash above the net") << "sales"
                                                  << "cash" << cash("Cash Recieved");
        QTest::newRow("purchase, line weight below 0")
            << "purchase"
            << "line weight"
            << "The Weight of line 1 can't be below 0; nothing was saved.";
        QTest::newRow("sale, line rate past money")
            << "sales"
            << "line rate"
            << "The Rate of line 1 is out of range: no amount can be that large.";
        QTest::newRow("trading, weight below 0") << "trading"
                                                 << "weight"
                                                 << "Invalid or Missing Product Weight";
        QTest::newRow("trading, purchase rate past money")
            << "trading"
            << "purchase rate"
            << "The Purchase Rate is out of range: no amount can be that large.";
        QTest::newRow("trading, sale rate past money")
            << "trading"
            << "sale rate"
            << "The Sale Rate is out of range: no amount can be that large.";
        QTest::newRow("sale, a lone surrogate")
            << "sales"
            << "lone surrogate"
            << "The Description holds a character that can't be saved; please type it again.";
        // Repeats the sales case on the header that stock builds for itself, showing that the
        // check doesn't depend on the kind.
        QTest::newRow("stock, a lone surrogate")
            << "stock"
            << "lone surrogate"
            << "The Description holds a character that can't be saved; please type it again.";
    }
    void refusedByTheWriter() {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(QString, message);
        Write faulty = documentOf(kind, change);
        const documents::WriteOutcome refused =
            documents::insertDocument(faulty.request, faulty.header, faulty.lines);
        QVERIFY(refused.refusal);
        QCOMPARE(refused.refusal->message, message);
        // A message alone would not prove that nothing was stored, so the table is counted as
        // well.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);

        // An empty change matches none of the faults. That this document saves in the same
        // database shows the refusal came from the fault and not from the setup.
        const Write sound = documentOf(kind, QString());
        const documents::WriteOutcome saved =
            documents::insertDocument(sound.request, sound.header, sound.lines);
        QVERIFY2(!saved.refusal, qPrintable(saved.refusal ? saved.refusal->message : QString()));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 1);

        // A change to the saved document is held to the same rules.
        faulty = documentOf(kind, change);
        // The update finds its document by saved.id; the header goes in without a number of its
        // own.
        faulty.header.drop("SalesVNo");
        const documents::WriteOutcome changed =
            documents::updateDocument(faulty.request, saved.id, faulty.header, faulty.lines);
        QVERIFY(changed.refusal);
        QCOMPARE(changed.refusal->message, message);
        // The stored description and cash must still be the sound document's. These are the fields
        // the surrogate and cash faults would have altered; for line and rate faults the message
        // is the test.
        QCOMPARE(docColumn(saved.id, "Description").toString(),
                 sound.header.value(str("Description")).toString());
        QCOMPARE(docColumn(saved.id, "CashReceived").toDouble(),
                 sound.header.value(str("CashReceived")).toDouble());
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestCoreInput)
#include "tst_coreinput.moc"
