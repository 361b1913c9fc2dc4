// The sales invoice window driven through its named controls: line amounts, commission and the
// description as lines are added, a new invoice saved with its vouchers, the cash sale's check, an
// update that keeps the stored amounts and bill number, delete, and the invoice printed in each style.
#include "documents/core/InvoicePrint.h"
#include "parties/tests/MasterDriver.h"
#include "platform/db/Clock.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "purchasing/core/PurchasePrint.h"
#include "sales/core/SalesEntry.h"
#include "sales/frm_SalesStyle1.h"
#include "sales/tests/SalesBook.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/PageFigures.h"
#include "tests/support/Queries.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace salestest;
using mastertest::click;
using mastertest::control;
using testsupport::count;
using testsupport::MsgBoxRecorder;

namespace {

// Text goes in as key events, so the window's edit handlers run as they do for a user; setText()
// would not emit textEdited. The old content is selected and removed first, so the new text
// replaces it rather than joining it.
void type(QWidget* form, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(form, name);
    box->setFocus();
    box->selectAll();
    // Backspace clears the selection on its own, so an empty text leaves the box blank. The
    // by-count lines depend on that for their weight.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QString text(QWidget* form, const char* name) {
    return control<QLineEdit>(form, name)->text();
}

// Fills the entry strip and presses Add, with an empty weight meaning a line priced by count. It
// does not check that the line was accepted, so a caller looks at the recorded messages, the grid
// or the totals afterwards.
void addLine(QWidget* form, int code, const QString& quantity, const QString& weight, const QString& rate) {
    type(form, "txt_ProductCode", QString::number(code));
    type(form, "txt_Quantity", quantity);
    type(form, "txt_Weight", weight);
    type(form, "txt_rate", rate);
    click(form, "cmd_AddEntry");
}

} // namespace

// Each test gets a new schema and its own window, and checks both the boxes on screen and the rows
// saved. The button cmd_New has three uses: it starts an invoice, saves a new one and updates one
// under edit, so what a click does depends on the mode the earlier clicks left. MsgBoxRecorder
// collects the messages, and an empty list is how most tests show that nothing was refused.
class TestSalesForm : public QObject {
    Q_OBJECT

    SalesBook m_book;

    sales::frm_SalesStyle1* open() { return mastertest::open(new sales::frm_SalesStyle1); }

private Q_SLOTS:
    void init() {
        // Stands first because the steps after it need the database.
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // A fixed clock keeps the outcome from depending on the day the test is run. cleanup()
        // releases it again.
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 30)));
        m_book = makeSalesBook();
        testsupport::rights::addLogin(0, testsupport::rights::stored(str("QQ")));
        db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1)"));
        // Product A alone gets the commission flag. The rows below rely on the contrast: a last
        // line of code 1 gives a commission, a last line of code 2 gives 0.
        db::exec(str("UPDATE gen_ProductsInfo SET CalculateCommission = 1 WHERE ProductID = ?"),
                 {m_book.productA});
    }
    void cleanup() {
        db::clock::setFixed({});
        // The windows are gathered before any is deleted, and held by QPointer: if deleting one
        // destroys another in the list, that entry turns null and deleting it does nothing.
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<sales::frm_SalesStyle1*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        // Runs the pending deleteLater() calls now, so that no object of this test is still
        // waiting to be destroyed while the next one runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { db::closeShared(); }

    // Each row: lines as "code,quantity,weight,rate" and the amount box after the last one is typed,
    // then the totals once all are added.
    void linesAndTotals_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("description");
        // Weight is priced per 40 kg: 10 / 40 x 333 = 83.25, shown as 83.
        QTest::newRow("10 kg at 333") << QStringList{str("2,1,10,333")} << str("83") << str("83") << str("0")
                                      << str("Wheat, 1 Bag, 10 Kg @333, Veh# ABC 123");
        // 20 / 40 x 5 = 2.5 goes down to 2, while the next row's 60 / 40 x 5 = 7.5 goes up to 8.
        // Together they rule out both rounding halves up and cutting the fraction off.
        QTest::newRow("20 kg at 5, half to even") << QStringList{str("2,1,20,5")} << str("2") << str("2")
                                                  << str("0") << str("Wheat, 1 Bag, 20 Kg @5, Veh# ABC 123");
        QTest::newRow("60 kg at 5") << QStringList{str("2,1,60,5")} << str("8") << str("8") << str("0")
                                    << str("Wheat, 1 Bag, 60 Kg @5, Veh# ABC 123");
        // With no weight the count is priced: 4 x 250 = 1000. The description then leaves out the
        // Kg part.
        QTest::newRow("by count") << QStringList{str("2,4,,250")} << str("1000") << str("1000") << str("0")
                                  << str("Wheat, 4 Bag @250, Veh # ABC 123");
        // The amount is that of the last line, 8 x 100 = 800, while the total takes in both, 3200
        // + 800. The last product has no commission flag, so the commission of the whole invoice
        // is 0.
        QTest::newRow("commission follows the last line, none")
            << QStringList{str("1,32,,100"), str("2,8,,100")} << str("800") << str("4000") << str("0")
            << str("40 Bag, Veh# ABC 123");
        // The same two lines the other way round. The flagged product now comes last, and the
        // commission is taken on the whole total: 4000 / 64 = 62.5, rounded to the even 62. With
        // two products the description gives the summed bags and no name or rate.
        QTest::newRow("commission follows the last line, 4000/64")
            << QStringList{str("2,8,,100"), str("1,32,,100")} << str("3200") << str("4000") << str("62")
            << str("40 Bag, Veh# ABC 123");
    }
    void linesAndTotals() {
        QFETCH(QStringList, lines);
        QFETCH(QString, amount);
        QFETCH(QString, total);
        QFETCH(QString, commission);
        QFETCH(QString, description);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        // The vehicle number is part of the description checked at the end.
        type(form, "txt_VehicleNo", str("ABC 123"));
        QString shown;
        for (const QString& line : lines) {
            // split() keeps empty parts, so "2,4,,250" still gives four values, with the weight
            // empty.
            const QStringList v = line.split(QLatin1Char(','));
            type(form, "txt_ProductCode", v[0]);
            type(form, "txt_Quantity", v[1]);
            type(form, "txt_Weight", v[2]);
            type(form, "txt_rate", v[3]);
            // Read before Add, while the strip still holds the line being typed. Each pass
            // overwrites it, so the last line's amount is the one compared.
            shown = text(form, "txt_Amount");
            click(form, "cmd_AddEntry");
        }
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(shown, amount);
        QCOMPARE(text(form, "txt_TotalAmount"), total);
        QCOMPARE(text(form, "txt_Commission"), commission);
        QCOMPARE(text(form, "txt_description"), description);
    }

    // A line whose amount money can't hold is refused by name at Add: the grid and totals stay as
    // they were, and no amount of 0 goes in.
    void lineAmountOutOfRangeRefusedAtAdd() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("4"));
        // The product is about 10 to the power 24, from two figures that are each typed without
        // trouble; it is their product that has to be caught.
        addLine(form, 2, str("999999999999"), str(""), str("999999999999"));
        // The line is called 1 although the grid is empty: the message gives the number the line
        // would have had.
        QCOMPARE(box.texts(),
                 QStringList{str("The Amount of line 1 is out of range: no amount can be that large.")});
        QCOMPARE(control<QTableWidget>(form, "Grid")->rowCount(), 0);
        // The total box is still blank rather than "0", so the refused line did not even cause a
        // total to be written.
        QCOMPARE(text(form, "txt_TotalAmount"), QString());
        // Focus ends in the rate box, where the figure can be corrected.
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(form, "txt_rate"));
    }

    // A line is kept as it was added, its rate with the five decimals typed: the grid shows it, the
    // save writes it whatever its cells read, and it comes back whole into the strip.
    void lineKeptAsAdded() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("4"));
        addLine(form, 2, str("10"), str(""), str("12.34567"));
        const int rate = int(documents::Col::Rate);
        QCOMPARE(mastertest::column(form, rate), QStringList{str("12.34567")});
        // 10 x 12.34567 = 123.4567, rounded to 123. The amount is rounded and the rate is not.
        QCOMPARE(mastertest::column(form, int(documents::Col::Amount)), QStringList{str("123")});
        auto* grid = control<QTableWidget>(form, "Grid");
        // The cells are overwritten with a wrong figure. A save that read the grid would store a
        // quantity, rate and amount of 1, and the comparisons below would fail.
        for (const documents::Col column :
             {documents::Col::Quantity, documents::Col::Rate, documents::Col::Amount})
            grid->item(0, int(column))->setText(str("1"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // No WHERE is needed, since the schema is new and this test saves a single line.
        const auto stored = [](const char* column) {
            return db::scalar(str("SELECT %1 FROM data_SalesDetailInfo").arg(str(column)));
        };
        QCOMPARE(stored("Quantity").toDouble(), 10.0);
        QCOMPARE(stored("UnitRate").toDouble(), 12.34567);
        QCOMPARE(db::Currency::fromVariant(stored("Amount")), db::Currency::fromDouble(123));
        // The cell was set to "1" above, so reading the typed rate here shows that the grid was
        // filled again after the save.
        QCOMPARE(mastertest::column(form, rate), QStringList{str("12.34567")});
        click(form, "cmd_Edit");
        grid->setCurrentCell(0, rate);
        // setCurrentCell() does not emit cellClicked, so the signal is sent by hand to bring the
        // row into the strip.
        Q_EMIT grid->cellClicked(0, rate);
        QCOMPARE(text(form, "txt_rate"), str("12.34567"));
        QCOMPARE(text(form, "txt_Amount"), str("123"));
        // Puts the line back from the strip, so the update below writes a rate that has been
        // through the strip's text and must still have its five decimals.
        click(form, "cmd_AddEntry");
        click(form, "cmd_New"); // Update
        QCOMPARE(stored("UnitRate").toDouble(), 12.34567);
    }

    void newInvoiceSavedPostedAndPrinted() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), str(" Sales Invoice (1)"));
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("4"));
        // 32 x 100 = 3200, and the commission on it is 3200 / 64 = 50.
        addLine(form, 1, str("32"), str(""), str("100"));
        type(form, "txt_Bardana", str("100"));
        type(form, "txt_Tulai", str("20"));
        type(form, "txt_SpecicalDisc", str("70"));
        type(form, "txt_CashReceived", str("9000"));
        QCOMPARE(text(form, "txt_Commission"), str("50"));
        // 3200 goods + 100 Bardana + 20 Tulai + 50 commission = 3370, and the discount of 70
        // brings the net to 3300.
        QCOMPARE(text(form, "txt_GrossAmount"), str("3370"));
        QCOMPARE(text(form, "txt_NetAmount"), str("3300"));
        QCOMPARE(text(form, "txt_CashReceived"), str("3300")); // cut back to the net
        // Part payment: it gives the invoice a cash voucher and still leaves the party owing 3000.
        type(form, "txt_CashReceived", str("300"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        QCOMPARE(docColumn(id, "Type").toString(), str("SALES"));
        QVERIFY(docColumn(id, "DSRID").isNull());
        const QString d = str(" Rice, 32 Bag @100, Veh #"); // the empty vehicle number trails
        // Both sides come to 3370: credits 100 + 50 + 20 + 3200, debits 70 + 3300. The order of
        // the lines is compared too.
        QCOMPARE(
            voucherLines(docColumn(id, "AccountVoucherID").toLongLong()),
            QStringList({str("510001 Cr 100") + d, str("510002 Cr 50") + d, str("510003 Cr 20") + d,
                         str("410001 Dr 70") + d, str("210004 Dr 3300") + d, str("130001 Cr 3200") + d}));
        QCOMPARE(voucherLines(docColumn(id, "CashVoucherID").toLongLong()),
                 QStringList({str("210004 Cr 300") + d, str("120001 Dr 300") + d}));
        QCOMPARE(text(form, "txt_CashReceived"), str("300"));
        QCOMPARE(text(form, "txt_VNo"), str("1"));

        for (int style = 0; style < 3; ++style) {
            const auto rpt = purchasing::PrintInvoice(style, id, sales::salesTitles());
            QVERIFY(rpt);
            // Style 2 alone carries the Urdu heading; styles 0 and 1 share the English one.
            QCOMPARE(rpt->FormulaFields().Item(2).Text,
                     style == 2 ? sales::salesTitles().urduHeading : str("SALES BILL INVOICE"));
        }
        // The Urdu bill adds up: goods 3,200, charges 170, less 70: the net 3,300.
        const auto urdu = purchasing::PrintInvoice(2, id, sales::salesTitles());
        const QString mismatch = testsupport::urduBillMismatch(urdu->pageText(0), 3200, 3300);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // A charge an older book holds no figure for prints 0.00 as the others do, and a product
        // without an Urdu name prints its English one rather than nothing.
        db::exec(str("UPDATE data_SalesInfo SET MasjidFund = NULL, Dlali = NULL, Munshiana = NULL WHERE "
                     "SalesID = ?"),
                 {id});
        db::exec(str("UPDATE gen_ProductsInfo SET Description = NULL"));
        // Read after both updates, so the rows come from the emptied charges and names. The loop
        // then checks nine charge columns, those left alone included.
        const db::Recordset rows = documents::urduDocumentRows(id);
        QVERIFY(!rows.isEmpty());
        for (const char* charge : {"KrayaTruck", "Utrai", "MasjidFund", "Bardana", "Commission", "Dlali",
                                   "Munshiana", "Telephone", "Dara"})
            QVERIFY2(!rows.value(QString::fromLatin1(charge)).isNull(), charge);
        QCOMPARE(rows.value(str("ProductTitle")).toString(), str("Rice"));
    }

    void cashSaleMustBePaidInFull() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("2"));
        addLine(form, 2, str("10"), str(""), str("500"));
        // For the cash party the window fills in the cash itself, with the net: 10 x 500 = 5000.
        QCOMPARE(text(form, "txt_CashReceived"), str("5000"));
        type(form, "txt_CashReceived", str("4000"));
        click(form, "cmd_New");
        QCOMPARE(box.lastText(),
                 str("A Cash Sale Must Be Received In Full: Cash Recieved Must Be Equal To Net Amount."));
        // A refused save leaves the window in New mode with its entries, so correcting the cash
        // and pressing the same button is enough to save.
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        type(form, "txt_CashReceived", str("5000"));
        click(form, "cmd_New");
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // The sale debits the cash party 5000 and the cash voucher credits it 5000, which leaves
        // its account at zero.
        QCOMPARE(accountSum(kCashParty), db::Currency());
    }

    // What is shown is what is stored: an unrounded stored amount and a bill number with letters
    // come back unchanged through an update; a delete takes the vouchers along.
    void updateKeepsStoredFiguresThenDelete() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("4"));
        addLine(form, 2, str("1"), str("10"), str("333"));
        control<QLineEdit>(form, "txt_BillNo")->setText(str("12A"));
        click(form, "cmd_New");
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        // The window stored 10 / 40 x 333 as 83. Writing 83.25 behind its back gives a figure that
        // any recalculation during the update would change back.
        db::exec(str("UPDATE data_SalesDetailInfo SET Amount = 83.25"));
        // Loads the invoice again, so the window shows the changed amount and not the one it still
        // had.
        click(form, "cmd_Last");
        QCOMPARE(control<QTableWidget>(form, "Grid")->item(0, 6)->text(), str("83.25"));
        click(form, "cmd_Edit");
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        click(form, "cmd_New"); // Update
        // Just the messages containing "Error" are ruled out here; other messages may appear
        // during these steps.
        QCOMPARE(box.texts().filter(str("Error")), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(docColumn(id, "BillNo").toString(), str("12A"));
        QCOMPARE(db::Currency::fromVariant(db::scalar(str("SELECT Amount FROM data_SalesDetailInfo")))
                     .toPlainString(),
                 str("83.25"));
        QCOMPARE(voucherImbalance(docColumn(id, "AccountVoucherID").toLongLong()), db::Currency());

        click(form, "cmd_Delete");
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // New starts in the party list; a cash sale of ten digits is received and saved whole.
    void newStartsInThePartyListAndCashStaysWhole() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        // The focus may sit on an unnamed inner widget, such as a combo box's editor, so the loop
        // climbs to the nearest parent that has a name.
        QWidget* focus = form->focusWidget();
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), str("dbc_Party"));
        type(form, "txt_PartyCode", str("2")); // the cash party
        addLine(form, 2, str("123456789"), str(""), str("10"));
        QCOMPARE(text(form, "txt_CashReceived"), str("1234567890"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        // Compared as plain text, so a lost digit or an exponent would show.
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "CashReceived")).toPlainString(), str("1234567890"));
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "GrossAmount")).toPlainString(), str("1234567890"));
    }

    void defaultRateIsTheNewestLineOfAnyDocument() {
        // With no line yet for the product the rate is 0, not an error.
        QCOMPARE(sales::lastRate(m_book.productA), 0.0);
        Entry bought;
        bought.party = m_book.supplier;
        // A purchase of 1 at 2500. It is the only document, so a sale's default rate of 2500 can
        // have come from nowhere else.
        bought.lines = {{m_book.productA, 1, 0, 2500, 2500}};
        documents::Fields h = headerOf(bought, m_book.session);
        db::Transaction t;
        documents::insertDocument(documents::Series::Purchase, h, linesOf(bought));
        // insertDocument() runs inside the transaction opened here, and the commit is what keeps
        // its rows for the lookup that follows.
        t.commit();
        QCOMPARE(sales::lastRate(m_book.productA), 2500.0);
    }
};

// The tests open widgets, so they need the QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestSalesForm)
#include "tst_salesform.moc"
