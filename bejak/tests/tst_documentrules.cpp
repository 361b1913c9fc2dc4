// The document kinds' rules held by their cores, whoever writes (another program, an import): each
// refusal a kind's window makes, and each figure past money's range, fed to the document writer as
// the kind's core builds the document, with no window; the window's message, nothing written, and
// the same document without the fault saved, then changed with the fault: refused, left as it was.
#include "bejak/core/BejakKinds.h"
#include "bejak/tests/BejakBook.h"
#include "documents/core/DocumentKinds.h"
#include "purchasing/core/PurchaseKinds.h"
#include "sales/core/SalesEntry2.h"
#include "sales/core/SalesKinds.h"
#include "stock/core/StockInVoucher.h"
#include "stock/core/StockKinds.h"
#include "stock/core/StockVoucher.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"
#include "trading/core/DailySales.h"
#include "trading/core/TradingKinds.h"
#include "trading/core/TradingVoucher.h"

#include <QtTest>

using namespace bejaktest;
using testsupport::count;

namespace {

// A figure no amount can hold: it reads as 1e20.
const QString kHuge = str("100000000000000000000");

// The three arguments the document writer takes, kept together so that one builder can serve both
// the insert and the update in a test.
struct Write {
    documents::WriteRequest request;
    documents::Fields header;
    QList<documents::Fields> lines;
};

// Series and menu key come from the registered kind, so the kinds must be registered before this
// is called; init does that ahead of each test. The user is the one whose rights init stores, and
// kWorking is the working date that the date rules measure an entry against.
documents::WriteRequest requestOf(documents::KindId kind) {
    documents::WriteRequest r;
    r.series = documents::documentKind(kind).series;
    r.menuKey = documents::documentKind(kind).menuKey;
    r.employeeCode = kUser;
    r.workingDate = kWorking;
    return r;
}

// The amount is computed by the documents' own lineAmount, so a line always agrees with its
// quantity and rate. The usual call, 10 at 100, belongs with the 1000 that the builders put in
// their totals.
documents::InvoiceLine invoiceLine(int product, double quantity, double rate) {
    documents::InvoiceLine line;
    line.itemId = product;
    line.quantity = quantity;
    line.rate = rate;
    line.amount = documents::lineAmount(quantity, 0, rate);
    return line;
}

// Every row of the documents as stored.
QStringList stored() {
    // Each row becomes one string of all its columns, so two calls compare equal only if no column
    // of either table changed and no row came or went. SELECT * keeps columns added later inside
    // the comparison.
    QStringList rows;
    for (const char* table : {"data_SalesInfo", "data_SalesDetailInfo"}) {
        const db::Recordset rs = db::Recordset::open(str("SELECT * FROM %1").arg(str(table)));
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < rs.fieldCount(); ++c)
                values << rs.at(r, c).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// Headers and lines are counted together, so a refusal that left only one of the two behind still
// gives a figure above 0.
int documentRows() {
    return count(str("SELECT COUNT(*) FROM data_SalesInfo")) +
           count(str("SELECT COUNT(*) FROM data_SalesDetailInfo"));
}

} // namespace

// Each builder below makes a document its kind accepts, then applies the one change it is given by
// name. An empty name matches no branch and leaves the document sound. The names are plain strings
// shared with the data tables: one misspelled there would build the sound document, and the test
// would then fail because the insert was saved.
class TestDocumentRules : public QObject {
    Q_OBJECT

    SalesBook m_book;

    // The sound bill has one line, 10 at 100 for 1000. Changes are made to the entry before the
    // header and lines are built from it, so they pass through the same core functions as a real
    // bill.
    Write bejakBill(const QString& change) const {
        bejak::BejakEntry e = billOf(m_book, 1, {str("1|05-Dec-2025|Rice|L7|10|0|100|1000")});
        if (change == str("no lines"))
            e.lines.clear();
        if (change == str("no business unit"))
            e.businessUnitId.reset();
        if (change == str("after the working date"))
            e.date = kWorking.addDays(1);
        if (change == str("before the session"))
            e.date = QDate(2025, 6, 30);
        if (change == str("S.Date"))
            e.lines.first().saleDate = QDate();
        // The two factors are each just under 1e12, so each is a modest figure alone, but their
        // product is about 1e24, far past what money can hold. The amount is worked out again so
        // that the line still agrees with itself.
        if (change == str("line amount")) {
            e.lines.first().quantity = 999999999999;
            e.lines.first().rate = 999999999999;
            e.lines.first().amount = bejak::lineAmount(999999999999, 0, 999999999999);
        }
        if (change == str("Kraya Truck"))
            e.deductions.krayaTruck = kHuge;
        if (change == str("Bardana"))
            e.deductions.bardana = kHuge;
        if (change == str("Dara"))
            e.deductions.dara = kHuge;
        // Unlike the kHuge cases, each figure here still fits in money, whose whole part ends at
        // 922337203685477. Only together do they leave the range, at 1844674407370954, so this
        // reaches the check on the running gross and not the one on a single box.
        if (change == str("Dara takes the gross")) {
            e.deductions.dara = str("922337203685477");
            e.deductions.bardana = str("922337203685477");
        }
        if (change == str("Telephone"))
            e.deductions.telephone = kHuge;
        if (change == str("sales up to line 2")) {
            e.lines = {bejaktest::lineOf(str("1|05-Dec-2025|Rice|L7|1|0|922337203685000|922337203685000")),
                       bejaktest::lineOf(str("1|05-Dec-2025|Rice|L7|1|0|922337203685000|922337203685000"))};
            e.total = db::Currency();
        }
        Write w{requestOf(documents::KindId::Bejak), bejak::bejakHeader(e, true), bejak::bejakLines(e)};
        // The break is put straight into the finished header, as another program might write it,
        // so nothing done while building the header can have removed it beforehand.
        if (change == str("line break"))
            w.header.set("Description", str("one\r\ntwo"));
        return w;
    }

    // This voucher is dated on the working date itself, and its header and lines come from the
    // stock core's own builders. The V.No change uses 0, a number that is present and numeric yet
    // still refused.
    Write stockVoucher(const QString& change) const {
        stock::StockVoucherEntry e;
        e.sessionId = m_book.session;
        e.businessUnitId = 1;
        e.date = kWorking;
        e.number = str("1");
        e.type = str("STOCKIN");
        e.description = str("Opening");
        e.lines = {invoiceLine(m_book.productA, 10, 100)};
        if (change == str("no lines"))
            e.lines.clear();
        if (change == str("no business unit"))
            e.businessUnitId.reset();
        if (change == str("after the working date"))
            e.date = kWorking.addDays(1);
        if (change == str("V.No"))
            e.number = str("0");
        if (change == str("line amount"))
            e.lines = {invoiceLine(m_book.productA, 999999999999, 999999999999)};
        Write w{requestOf(documents::KindId::StockInOut), stock::stockVoucherHeader(e),
                stock::stockVoucherLines(e)};
        if (change == str("line break"))
            w.header.set("Description", str("one\r\ntwo"));
        return w;
    }

    // The older purchase voucher the stock-in window enters, under the stock voucher's right.
    Write stockIn(const QString& change) const {
        // The sound entry is dated on the working date because this kind accepts no other day: the
        // change to kDay is refused here, while purchase() below is dated kDay and is saved.
        documents::InvoiceEntry e;
        e.sessionId = m_book.session;
        e.businessUnitId = 1;
        e.partyId = m_book.supplier;
        e.employeeId = 1;
        e.date = kWorking;
        e.billDate = kWorking;
        e.number = str("1");
        e.billNo = str("1");
        e.customerName = str("Walk-in");
        e.lines = {invoiceLine(m_book.productA, 10, 100)};
        // The three totals are set by hand to match the single line, 10 at 100. A change to that
        // line needs the same change here to keep the entry consistent.
        e.total = e.gross = e.net = db::Currency::fromDouble(1000);
        if (change == str("before the working date"))
            e.date = kDay;
        if (change == str("no salesman"))
            e.employeeId.reset();
        if (change == str("Bill.No"))
            e.billNo = str("0");
        // The header is the stock-in's own, but the lines come from the builder that purchase()
        // uses too.
        Write w{requestOf(documents::KindId::Purchase), stock::stockInHeader(e, false),
                documents::documentLines(e)};
        // The request keeps the purchase series and takes the stock voucher's menu key instead of
        // the purchase's. Without this line it would be the same request that purchase() sends.
        w.request.menuKey = documents::documentKind(documents::KindId::StockInOut).menuKey;
        return w;
    }

    // Dated kDay and not the working date, so the sound case also shows that an ordinary purchase
    // may carry that day. The total, gross and net of 1000 again follow from 10 at 100.
    Write purchase(const QString& change) const {
        documents::InvoiceEntry e;
        e.sessionId = m_book.session;
        e.businessUnitId = 1;
        e.partyId = m_book.supplier;
        e.date = kDay;
        e.number = str("1");
        e.lines = {invoiceLine(m_book.productA, 10, 100)};
        e.total = e.gross = e.net = db::Currency::fromDouble(1000);
        if (change == str("Freight"))
            e.freight = kHuge;
        if (change == str("no party"))
            e.partyId.reset();
        if (change == str("no lines"))
            e.lines.clear();
        if (change == str("after the working date"))
            e.date = kWorking.addDays(1);
        if (change == str("V.No"))
            e.number = str("0");
        if (change == str("Bardana"))
            e.bardana = kHuge;
        Write w{requestOf(documents::KindId::Purchase), documents::updateHeader(e),
                documents::documentLines(e)};
        // The header comes from updateHeader, so the type is added here for the insert. The update
        // half of the refusal test drops it again.
        w.header.set("Type", documents::kindType(documents::KindId::Purchase));
        // A lone line feed, where the other kinds get a carriage return and line feed pair, so
        // both forms of line break are covered.
        if (change == str("line break"))
            w.header.set("Description", str("Moved to\nstore two"));
        return w;
    }

    // The name i is a reference into the entry, not a copy, so what is set or reset through it is
    // what salesHeader2 later reads.
    Write sale2(const QString& change) const {
        sales::SalesEntry2 e;
        documents::InvoiceEntry& i = e.invoice;
        i.sessionId = m_book.session;
        i.businessUnitId = 1;
        i.partyId = m_book.customer1;
        i.date = kDay;
        i.number = str("1");
        i.total = i.gross = i.net = db::Currency::fromDouble(1000);
        e.lines = {{invoiceLine(m_book.productA, 10, 100), 0, QString()}};
        e.brokerId = m_book.broker;
        if (change == str("Brokery"))
            e.brokery = kHuge;
        if (change == str("no business unit"))
            i.businessUnitId.reset();
        return {requestOf(documents::KindId::Sales), sales::salesHeader2(e, false), sales::salesLines2(e)};
    }

    // The entry names no party of its own; the book's cash party is handed to summaryHeader
    // separately.
    Write summary(const QString& change) const {
        trading::SummaryEntry e;
        e.sessionId = m_book.session;
        e.businessUnitId = 1;
        e.employeeId = 1;
        e.date = kDay;
        e.number = str("1");
        e.billNo = str("1");
        e.description = str("Day");
        e.lines = {
            {static_cast<qint64>(m_book.productA), QString(), QString(), 10, db::Currency::fromDouble(1000)}};
        e.total = e.gross = e.net = db::Currency::fromDouble(1000);
        if (change == str("Bardana"))
            e.bardana = kHuge;
        // Set on the entry and not on the finished header, so here the break travels through
        // summaryHeader on its way to the writer.
        if (change == str("line break"))
            e.description = str("one\r\ntwo");
        if (change == str("no lines"))
            e.lines.clear();
        if (change == str("before the session"))
            e.date = QDate(2025, 6, 30);
        return {requestOf(documents::KindId::DailySales), trading::summaryHeader(e, m_book.cashParty, false),
                trading::summaryLines(e)};
    }

    // The figures are given as text and agree with one another: 10 at 80 is 800, 10 at 90 is 900,
    // and the difference is 100. Keep them in step when changing one, or the sound voucher no
    // longer adds up.
    Write trade(const QString& change) const {
        trading::TradingEntry e;
        e.sessionId = m_book.session;
        e.businessUnitId = 1;
        e.employeeId = 1;
        e.productId = m_book.productA;
        e.purchaseParty = m_book.supplier;
        e.salesParty = m_book.customer1;
        e.date = kDay;
        e.billDate = kDay;
        e.number = str("1");
        e.billNo = str("1");
        e.description = change == str("line break") ? str("one\r\ntwo") : str("Rice");
        e.quantity = str("10");
        e.weight = str("400");
        e.purchaseRate = str("80");
        e.saleRate = str("90");
        e.purchaseAmount = str("800");
        e.saleAmount = str("900");
        e.difference = str("100");
        if (change == str("no salesman"))
            e.employeeId.reset();
        if (change == str("Bill.No"))
            e.billNo = str("0");
        if (change == str("after the working date"))
            e.date = kWorking.addDays(1);
        // A negative weight is a readable number, so this tests the rule on its sign and not on
        // its form.
        if (change == str("weight"))
            e.weight = str("-400");
        return {requestOf(documents::KindId::Trading), trading::voucherHeader(e, false),
                trading::voucherLines(e)};
    }

    // Any kind not matched above falls through to the trading voucher, so a misspelled kind in a
    // data table would quietly build the wrong document.
    Write documentOf(const QString& kind, const QString& change) const {
        if (kind == str("bejak"))
            return bejakBill(change);
        if (kind == str("stock"))
            return stockVoucher(change);
        if (kind == str("stock in"))
            return stockIn(change);
        if (kind == str("purchase"))
            return purchase(change);
        if (kind == str("sale 2"))
            return sale2(change);
        if (kind == str("summary"))
            return summary(change);
        return trade(change);
    }

private Q_SLOTS:
    // QtTest runs this before every data row, not once per function, so each row starts from a
    // newly made book and no case sees documents saved by another.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeBejakBook();
        testsupport::rights::addObject(4, str("mnuStockInOut"));
        testsupport::rights::addObject(5, str("mnuInvDSR"));
        testsupport::rights::addObject(6, str("mnuInvDPSS"));
        // An UPDATE touches only rows that exist, so the user must already be in LoginInfo by now.
        // The string has six letters, as many as the highest object number added above.
        db::exec(str("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
                 {testsupport::rights::stored(str("QQQQQQ")), kUser});
        // The stock-in, summary and trading builders name employee 1 as their salesman, and this
        // is the row they refer to.
        db::exec(str("INSERT INTO Employees (EmployeeID, EmployeeCode, EmployeeName, Salesman) "
                     "VALUES (1, 5, 'Saleem', 1)"));
        // Registered again for each row, because cleanup clears the hooks after the one before. A
        // new kind added to documentOf needs its registration here as well.
        purchasing::registerDocumentKinds();
        sales::registerDocumentKinds();
        trading::registerDocumentKinds();
        bejak::registerDocumentKinds();
        stock::registerDocumentKinds();
    }
    void cleanup() { documents::clearKindHooks(); }
    void cleanupTestCase() { db::closeShared(); }

    // Kind and change pick the document through documentOf; message and focus are what the refusal
    // must carry, compared letter for letter. The focus is the name of a control, checked only as
    // text since no window exists here.
    void windowRefusalsHoldInTheStore_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString empty = str("Sorry, Empty Detail Of Voucher Not Allowed....");
        // The same wording is expected for a date after the working date and for one before the
        // session, so the message alone does not tell which bound was crossed.
        const QString workingDate =
            str("Entry Date Must Be Equal To Current Working Date. So! Please Enter a "
                "Valid Date.");
        // Builds the expected text around a box's label: "Freight" gives "The Freight is out of
        // range: no amount can be that large."
        const auto outOfRange = [](const char* name) {
            return str("The %1 is out of range: no amount can be that large.").arg(str(name));
        };
        // QtTest turns a plain literal streamed into a QString column into a QString, which is why
        // these rows need no str().
        QTest::newRow("bejak, no lines") << "bejak"
                                         << "no lines" << empty << "txt_VNo";
        QTest::newRow("bejak, no business unit") << "bejak"
                                                 << "no business unit"
                                                 << "Please Select The Business Unit"
                                                 << "dbc_BusinessUnit";
        QTest::newRow("bejak, after the working date")
            << "bejak"
            << "after the working date" << workingDate << "dtp_Date";
        QTest::newRow("bejak, before the session") << "bejak"
                                                   << "before the session" << workingDate << "dtp_Date";
        QTest::newRow("bejak, S.Date no date") << "bejak"
                                               << "S.Date"
                                               << "The S.Date of line 1 is not a date."
                                               << "Grid";
        QTest::newRow("bejak, line amount") << "bejak"
                                            << "line amount" << outOfRange("Amount of line 1") << "Grid";
        QTest::newRow("bejak, Kraya Truck") << "bejak"
                                            << "Kraya Truck" << outOfRange("Kraya Truck") << "txt_KrayaTruck";
        QTest::newRow("bejak, Bardana") << "bejak"
                                        << "Bardana" << outOfRange("Bardana") << "txt_Bardana";
        QTest::newRow("bejak, Dara") << "bejak"
                                     << "Dara" << outOfRange("Dara") << "txt_Dara";
        QTest::newRow("bejak, Telephone") << "bejak"
                                          << "Telephone" << outOfRange("Telephone") << "txt_Telephone";
        QTest::newRow("bejak, Dara takes the gross")
            << "bejak"
            << "Dara takes the gross"
            << "The Dara takes the Gross Amount out of range: no amount can be that large."
            << "txt_Dara";
        QTest::newRow("bejak, sales up to line 2")
            << "bejak"
            << "sales up to line 2"
            << "The sales up to line 2 take the Total Amount out of range: no amount can be that large."
            << "Grid";
        QTest::newRow("stock, no lines") << "stock"
                                         << "no lines" << empty << "txt_ProductCode";
        QTest::newRow("stock, no business unit") << "stock"
                                                 << "no business unit"
                                                 << "Please Select The Business Unit"
                                                 << "dbc_BusinessUnit";
        QTest::newRow("stock, after the working date")
            << "stock"
            << "after the working date" << workingDate << "dtp_Date";
        QTest::newRow("stock, V.No") << "stock"
                                     << "V.No"
                                     << "Invalid or Missing V.No."
                                     << "txt_ProductCode";
        QTest::newRow("stock, line amount") << "stock"
                                            << "line amount" << outOfRange("Amount of line 1") << "txt_rate";
        // The stock-in has its own wording, "Current Sales Date", so the shared workingDate text
        // cannot be used for it.
        QTest::newRow("stock in, before the working date")
            << "stock in"
            << "before the working date"
            << "Entry Date Must Be Equal To Current Sales Date. So! Please Enter a Valid Date."
            << "dtp_Date";
        QTest::newRow("stock in, no salesman") << "stock in"
                                               << "no salesman"
                                               << "Please Select The Sales Man..."
                                               << "dbc_Employee";
        QTest::newRow("stock in, Bill.No") << "stock in"
                                           << "Bill.No"
                                           << "Invalid or Missing Bill.No."
                                           << "txt_BillNo";
        QTest::newRow("purchase, Freight") << "purchase"
                                           << "Freight" << outOfRange("Freight") << "txt_Freight";
        QTest::newRow("purchase, Bardana") << "purchase"
                                           << "Bardana" << outOfRange("Bardana") << "txt_Bardana";
        QTest::newRow("sale 2, Brokery") << "sale 2"
                                         << "Brokery" << outOfRange("Brokery") << "txt_Brokery";
        QTest::newRow("purchase, no party") << "purchase"
                                            << "no party"
                                            << "Please Select The Party..."
                                            << "dbc_Party";
        QTest::newRow("purchase, no lines") << "purchase"
                                            << "no lines" << empty << "txt_ProductCode";
        QTest::newRow("purchase, after the working date")
            << "purchase"
            << "after the working date" << workingDate << "dtp_Date";
        QTest::newRow("purchase, V.No") << "purchase"
                                        << "V.No"
                                        << "Invalid or Missing V.No."
                                        << "txt_ProductCode";
        QTest::newRow("sale 2, no business unit") << "sale 2"
                                                  << "no business unit"
                                                  << "Please Select The Business Unit"
                                                  << "dbc_BusinessUnit";
        QTest::newRow("summary, Bardana") << "summary"
                                          << "Bardana" << outOfRange("Bardana") << "txt_Bardana";
        QTest::newRow("summary, no lines") << "summary"
                                           << "no lines" << empty << "txt_ProductCode";
        QTest::newRow("summary, before the session") << "summary"
                                                     << "before the session" << workingDate << "dtp_Date";
        QTest::newRow("trading, no salesman") << "trading"
                                              << "no salesman"
                                              << "Please Select The Sales Man..."
                                              << "dbc_Employee";
        QTest::newRow("trading, Bill.No") << "trading"
                                          << "Bill.No"
                                          << "Invalid or Missing Bill.No."
                                          << "txt_BillNo";
        QTest::newRow("trading, after the working date")
            << "trading"
            << "after the working date" << workingDate << "dtp_Date";
        QTest::newRow("trading, weight below 0") << "trading"
                                                 << "weight"
                                                 << "Invalid or Missing Product Weight"
                                                 << "txt_Weight";
    }
    // Three steps on one database: the faulty document is refused on insert, the same document
    // without the fault is saved, and that saved document is then refused when changed to carry
    // the fault.
    void windowRefusalsHoldInTheStore() {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const Write faulty = documentOf(kind, change);
        const documents::WriteOutcome refused =
            documents::insertDocument(faulty.request, faulty.header, faulty.lines);
        QVERIFY2(refused.refusal, "saved");
        QCOMPARE(refused.refusal->message, message);
        QCOMPARE(refused.refusal->focus, focus);
        // Zero is the right figure only because the book made in init holds no documents. If it
        // ever did, this would have to compare with a count taken before the insert.
        QCOMPARE(documentRows(), 0);

        // Saving the sound twin shows that the refusal came from the one change and not from
        // something else amiss in the builder.
        const Write sound = documentOf(kind, QString());
        const documents::WriteOutcome saved =
            documents::insertDocument(sound.request, sound.header, sound.lines);
        // The message is read only if there is a refusal, so an empty one is not dereferenced
        // should the macro evaluate its text while the check passes.
        QVERIFY2(!saved.refusal, qPrintable(saved.refusal ? saved.refusal->message : QString()));
        QVERIFY(documentRows() > 0);

        // A change to the saved document is held to the same rules (an edit keeps its number), and
        // leaves it as it was.
        if (change == str("V.No"))
            return;
        // Taken after the sound document is saved and before the update is tried; the last
        // comparison depends on that order.
        const QStringList before = stored();
        Write changed = documentOf(kind, change);
        // The update goes without number and type. A fault in the number would be lost with the
        // dropped field, which is why the V.No cases have already returned.
        changed.header.drop("SalesVNo").drop("Type");
        const documents::WriteOutcome update =
            documents::updateDocument(changed.request, saved.id, changed.header, changed.lines);
        // On an update only the message is compared; the focus was checked on the insert alone.
        QVERIFY2(update.refusal, "saved");
        QCOMPARE(update.refusal->message, message);
        QCOMPARE(stored(), before);
    }

    // A line break pasted into a one-line box becomes a blank, whichever kind's core writes it.
    void lineBreakBecomesABlank_data() {
        // The stock-in and second sale builders have no line break change, so they are not listed.
        // A carriage return and line feed pair must become one blank, not two.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored");
        for (const char* kind : {"bejak", "stock", "summary", "trading"})
            QTest::newRow(kind) << str(kind) << str("one two");
        QTest::newRow("purchase, a lone line feed") << str("purchase") << str("Moved to store two");
    }
    void lineBreakBecomesABlank() {
        QFETCH(QString, kind);
        // This local hides the helper function of the same name for the rest of the test.
        QFETCH(QString, stored);
        const Write w = documentOf(kind, str("line break"));
        const documents::WriteOutcome saved = documents::insertDocument(w.request, w.header, w.lines);
        QVERIFY2(!saved.refusal, qPrintable(saved.refusal ? saved.refusal->message : QString()));
        // Read back from the database and not from the header, so it checks what was actually
        // written.
        QCOMPARE(docColumn(saved.id, "Description").toString(), stored);
    }
};

// The guiless main starts QtTest without a GUI application, so the cores tested here must work
// with no window. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestDocumentRules)
#include "tst_documentrules.moc"
