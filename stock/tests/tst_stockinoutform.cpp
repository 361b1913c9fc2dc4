// The stock in and stock out voucher driven through its named controls: one number series for both
// types, save, update and delete without a voucher ever written, the refusals before a save, the
// line entry, Go, Cancel, the rights and the print.
#include "frame/frm_ReportViewer.h"
#include "platform/db/Clock.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "stock/frm_StockInOut.h"
#include "stock/tests/FormDriving.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace stocktest;
using testsupport::count;
using testsupport::FormServices;
using testsupport::MsgBoxRecorder;

namespace {

// The stored vouchers, "number type date: product quantity weight rate amount, ..." in key order.
QStringList stored() {
    // The voucher's description stands in square brackets between the date and the lines, so a
    // voucher with an empty description would read "[]". One string per voucher lets a single
    // comparison check the head and its lines together.
    QStringList out;
    // Nothing filters by type or session, so a comparison with the whole list also fails on a
    // voucher that was written but not expected.
    const auto heads = db::Recordset::open(
        str("SELECT SalesID, SalesVNo, Type, SalesDate, Description FROM data_SalesInfo ORDER BY SalesID"));
    for (int r = 0; r < heads.recordCount(); ++r) {
        QStringList lines;
        // The lines come in the order of their own key, which the expected strings rely on when a
        // voucher has more than one line.
        const auto rs = db::Recordset::open(
            str("SELECT ProductID, Quantity, Weight, UnitRate, Amount FROM data_SalesDetailInfo "
                "WHERE SalesID = ? ORDER BY SalesDetailID"),
            {heads.at(r, str("SalesID"))});
        for (int l = 0; l < rs.recordCount(); ++l)
            lines << str("%1 %2 %3 %4 %5")
                         .arg(rs.at(l, str("ProductID")).toInt())
                         .arg(db::plainNumber(rs.at(l, str("Quantity")).toDouble()),
                              db::plainNumber(rs.at(l, str("Weight")).toDouble()),
                              db::plainNumber(rs.at(l, str("UnitRate")).toDouble()),
                              db::plainNumber(rs.at(l, str("Amount")).toDouble()));
        // Every arg() call fills the lowest marker still open, so the calls have to stay in the
        // order of the markers. The description goes in before the lines, so a test's description
        // must not itself hold a percent sign followed by a digit.
        out << str("%1 %2 %3 [%4]: %5")
                   .arg(heads.at(r, str("SalesVNo")).toInt())
                   .arg(heads.at(r, str("Type")).toString())
                   .arg(db::Recordset::toDate(heads.at(r, str("SalesDate"))).toString(str("dd-MMM-yyyy")))
                   .arg(heads.at(r, str("Description")).toString())
                   .arg(lines.join(str(", ")));
    }
    return out;
}

} // namespace

// Each test follows the same path: init() prepares the tables, the test makes the form services
// and the message recorder, and only then opens the window. The buttons change their job with the
// mode: cmd_New starts a voucher while browsing and saves it in New or Edit, and cmd_Close cancels
// while a voucher is being edited. Results are read back from the tables as well as from the
// controls, because a window can show a value that was never written.
class TestStockInOutForm : public QObject {
    Q_OBJECT

    Book m_book;

    // The tests check the returned pointer with QVERIFY before they touch a control.
    stock::frm_StockInOut* open() { return openForm<stock::frm_StockInOut>(); }

    // The product is chosen by its code, and the form finds the title from it. An empty quantity
    // or weight is allowed and ends up as 0. The helper doesn't check that the line went in, so a
    // test that expects a refusal can use it and look at the messages afterwards.
    void addLine(QWidget* form, int code, const char* quantity, const char* weight) {
        type(form, "txt_ProductCode", QString::number(code));
        type(form, "txt_Quantity", str(quantity));
        type(form, "txt_Weight", str(weight));
        button(form, "cmd_AddEntry")->click();
    }

    // The window has to be browsing when this is called: the first click on cmd_New starts the
    // voucher and the second saves it. Called in the middle of an edit, the first click would save
    // that edit instead. The date, number and description stay as New filled them.
    void saveVoucher(QWidget* form, const char* kind, int code, const char* quantity, const char* weight) {
        button(form, "cmd_New")->click();
        control<QComboBox>(form, "cbo_PrintStyle")->setCurrentText(str(kind));
        addLine(form, code, quantity, weight);
        button(form, "cmd_New")->click();
    }

private Q_SLOTS:
    // Qt runs this before each test function and again before each data row, so no row sees the
    // vouchers of the one before. The clock is pinned first, at 9:30 on the working date, so that
    // the day of the run can't move the results; the expected texts spell that date as
    // 16-Dec-2025.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 30)));
        m_book = makeBook();
    }
    // A failed QCOMPARE or QVERIFY leaves the test function at once, so releasing the clock and
    // closing the windows belong here, where Qt comes after a failure too.
    void cleanup() {
        db::clock::setFixed({});
        closeForms<stock::frm_StockInOut>();
    }
    // Runs once, after the last test has been cleaned up.
    void cleanupTestCase() { db::closeShared(); }

    // Stock in and stock out draw from one series, and nothing reaches the ledger whatever the
    // daily-closing setting says.
    void oneSeriesAndNoVoucher_data() {
        // The flag goes into the setting and nowhere else: both rows go through the same steps and
        // expect the same result.
        QTest::addColumn<bool>("dailyPosting");
        QTest::newRow("per document") << false;
        QTest::newRow("daily closing") << true;
    }
    void oneSeriesAndNoVoucher() {
        QFETCH(bool, dailyPosting);
        // Set before the window opens, so it holds whether the form reads it on opening or on
        // saving.
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = dailyPosting;
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        // With no voucher stored the window still opens, standing on no record.
        QCOMPARE(form->statusBar()->findChild<QLabel*>()->text(), str("Record:0/0"));
        // New fills in the voucher by itself: the next number, a description built from that
        // number, the type STOCKIN and the working date.
        button(form, "cmd_New")->click();
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        QCOMPARE(text(form, "txt_description"), str("SIO.V.No. 1"));
        QCOMPARE(control<QComboBox>(form, "cbo_PrintStyle")->currentText(), str("STOCKIN"));
        QCOMPARE(control<QDateEdit>(form, "dtp_Date")->date(), kWorking);
        addLine(form, 1, "5", "200");
        button(form, "cmd_New")->click();
        saveVoucher(form, "STOCKIN", 2, "1.5", "");
        // A line with neither quantity nor weight is taken and stored with zeros. The stock out
        // gets number 3, following the two stock ins, where a series of its own would have given
        // it 1.
        saveVoucher(form, "STOCKOUT", 3, "", "");
        // Saving a new voucher asks nothing and reports nothing.
        QCOMPARE(box.texts(), QStringList());
        // Rate and amount, the last two figures of each line, are 0 because the line strip is
        // never given a price here.
        QCOMPARE(stored(), QStringList({str("1 STOCKIN 16-Dec-2025 [SIO.V.No. 1]: 1 5 200 0 0"),
                                        str("2 STOCKIN 16-Dec-2025 [SIO.V.No. 2]: 2 1.5 0 0 0"),
                                        str("3 STOCKOUT 16-Dec-2025 [SIO.V.No. 3]: 3 0 0 0 0")}));
        // After the save the window is browsing again and stands on the voucher just written.
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(text(form, "txt_VNo"), str("3"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);

        // The window stands on voucher 3, so that is the one edited, updated and then deleted.
        // Both questions are recorded and both actions go ahead without an answer being set.
        button(form, "cmd_Edit")->click();
        type(form, "txt_description", str("moved"));
        button(form, "cmd_New")->click();
        button(form, "cmd_Delete")->click();
        // Two texts for three actions: Edit and Delete ask, while the Update between them goes
        // through in silence.
        QCOMPARE(box.texts(), QStringList({str("Are you sure you want to Edit this Record..."),
                                           str("Are you sure you want to Delete this Record...")}));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 2);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(text(form, "txt_VNo"), str("2")); // the next lower one is shown
    }

    // An empty message means that the voucher must be saved; any other text is the refusal
    // expected.
    void refusalsKeepTheEntry_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QString>("message");
        QTest::newRow("no line") << kWorking << str("1") << false
                                 << str("Sorry, Empty Detail Of Voucher Not Allowed....");
        // The dates one day past either end of the allowed range give the same message, although
        // it speaks only of the working date.
        QTest::newRow("after the working date")
            << kWorking.addDays(1) << str("1") << true
            << str("Entry Date Must Be Equal To Current Working Date. So! Please Enter a Valid Date.");
        QTest::newRow("before the session")
            << kSessionFrom.addDays(-1) << str("1") << true
            << str("Entry Date Must Be Equal To Current Working Date. So! Please Enter a Valid Date.");
        QTest::newRow("no number") << kWorking << QString() << true << str("Invalid or Missing V.No.");
        // The range includes its lower end, which this row proves beside the one a day earlier.
        QTest::newRow("session's first day") << kSessionFrom << str("1") << true << QString();
    }
    void refusalsKeepTheEntry() {
        QFETCH(QDate, date);
        QFETCH(QString, number);
        QFETCH(bool, withLine);
        QFETCH(QString, message);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        // New comes first because it fills in the date and the number itself; values set before it
        // would be replaced.
        button(form, "cmd_New")->click();
        control<QDateEdit>(form, "dtp_Date")->setDate(date);
        control<QLineEdit>(form, "txt_VNo")->setText(number);
        if (withLine)
            addLine(form, 1, "5", "");
        button(form, "cmd_New")->click();
        // With no message recorded lastText() is empty, so the same comparison serves the row that
        // saves.
        QCOMPARE(box.lastText(), message);
        // A refused save leaves the voucher open in New for the user to correct, and no head is
        // written to the table.
        QCOMPARE(form->mode(), message.isEmpty() ? frame::RecordMode::Browse : frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), message.isEmpty() ? 1 : 0);
    }

    // Remarks keep their words apart where a line break was pasted, and keep their apostrophe; a box takes no
    // more than it holds; a line is saved as it was added.
    void typedValuesAsStored() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        // Set directly, because a line break can't be typed into the box as a character. The
        // carriage return and the line feed are two characters but become one blank in the stored
        // text.
        control<QLineEdit>(form, "txt_description")->setText(str("Ali's\r\ngoods"));
        type(form, "txt_ProductCode", str("1"));
        type(form, "txt_Quantity", str("12345678901")); // one digit longer than the box
        type(form, "txt_Weight", str("1-2+3 4,5$6.5.7x"));
        button(form, "cmd_AddEntry")->click();
        QCOMPARE(grid(form)->item(0, 3)->text(), str("1234567890"));
        // From "1-2+3 4,5$6.5.7x" the digits and the first point stay: the signs, blank, comma,
        // dollar and x are dropped, and so is the second point, which leaves 123456.57.
        QCOMPARE(grid(form)->item(0, 4)->text(), str("123456.57"));
        // What is saved is the line as added, whatever its cells read.
        grid(form)->item(0, 3)->setText(str("1"));
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(stored(),
                 QStringList({str("1 STOCKIN 16-Dec-2025 [Ali's goods]: 1 1234567890 123456.57 0 0")}));
        // The description box holds 100 characters, so the last of the 101 typed is lost.
        button(form, "cmd_Edit")->click();
        type(form, "txt_description", QString(101, QLatin1Char('r')));
        QCOMPARE(text(form, "txt_description").size(), 100);
    }

    // The line strip: a product needed, a duplicate refused unless allowed, Enter in the weight adds,
    // a clicked line goes back into the strip once it is empty.
    void lineEntry() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        // Nothing has been entered yet, so the missing product is what the message reports.
        button(form, "cmd_AddEntry")->click();
        QCOMPARE(box.lastText(), str(" Product Title is Missing"));
        addLine(form, 1, "5", "");
        // The same product again, with another quantity: the product alone makes it a duplicate.
        addLine(form, 1, "6", "");
        QCOMPARE(box.lastText(), str("This Product has Been Already Entered..."));
        // Changed while the window is open, and the next line added already follows it.
        frame::AppSettings.AllowDuplicateInSystemVouchers = true;
        type(form, "txt_ProductCode", str("1"));
        type(form, "txt_Quantity", QString());
        type(form, "txt_Weight", str("40"));
        // Return in the weight box does what cmd_AddEntry does: the second line for product 1 goes
        // in and the cursor goes back to the product code for the next one.
        QTest::keyClick(control<QLineEdit>(form, "txt_Weight"), Qt::Key_Return);
        QCOMPARE(grid(form)->rowCount(), 2);
        // The quantity was left empty and the grid shows it as 0.
        QCOMPARE(grid(form)->item(1, 3)->text(), str("0"));
        QCOMPARE(form->focusWidget()->objectName(), str("txt_ProductCode"));

        box.clear();
        // One filled box is enough to block taking a line back, since the line would overwrite
        // what stands in the strip.
        type(form, "txt_Quantity", str("1"));
        // The cells belong to the table's viewport, and visualRect() gives its position in
        // viewport coordinates, so the click has to be sent there and not to the table itself.
        QTest::mouseClick(grid(form)->viewport(), Qt::LeftButton, {},
                          grid(form)->visualRect(grid(form)->model()->index(0, 2)).center());
        QCOMPARE(box.texts(), QStringList({str("Please... First Clear the above Entry")}));
        button(form, "cmd_ClearEntry")->click();
        QTest::mouseClick(grid(form)->viewport(), Qt::LeftButton, {},
                          grid(form)->visualRect(grid(form)->model()->index(0, 2)).center());
        // The line moves and isn't copied: one of the two rows is gone from the grid, and its
        // product and quantity stand in the strip, to be added again or dropped.
        QCOMPARE(grid(form)->rowCount(), 1);
        QCOMPARE(text(form, "txt_ProductCode"), str("1"));
        QCOMPARE(text(form, "txt_Quantity"), str("5"));
        QCOMPARE(control<QComboBox>(form, "dbc_productTitle")->currentText(), str("Rice"));
    }

    // Editing changes type, date and lines, never the session or the number; Cancel goes back to the
    // newest voucher, not the one edited.
    void editAndCancel() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        saveVoucher(form, "STOCKIN", 1, "5", "");
        saveVoucher(form, "STOCKIN", 2, "7", "");
        // After two saves the window stands on voucher 2, so First is needed to reach voucher 1.
        button(form, "cmd_First")->click();
        button(form, "cmd_Edit")->click();
        QVERIFY(!control<QLineEdit>(form, "txt_VNo")->isEnabled());
        QVERIFY(!control<QComboBox>(form, "dbc_Session")->isEnabled());
        control<QComboBox>(form, "cbo_PrintStyle")->setCurrentText(str("STOCKOUT"));
        // A day before the working date is still within the session, so the save takes it.
        control<QDateEdit>(form, "dtp_Date")->setDate(kWorking.addDays(-1));
        // The click moves the voucher's one line into the strip and empties the grid. addLine()
        // then types product 3 over it, so the update replaces the line for product 1 instead of
        // adding a second.
        QTest::mouseClick(grid(form)->viewport(), Qt::LeftButton, {},
                          grid(form)->visualRect(grid(form)->model()->index(0, 2)).center());
        addLine(form, 3, "9", "90");
        button(form, "cmd_New")->click();
        QCOMPARE(stored(), QStringList({str("1 STOCKOUT 15-Dec-2025 [SIO.V.No. 1]: 3 9 90 0 0"),
                                        str("2 STOCKIN 16-Dec-2025 [SIO.V.No. 2]: 2 7 0 0 0")}));
        QCOMPARE(text(form, "txt_VNo"), str("1")); // the updated voucher is shown again

        // This second edit is meant to be thrown away. The added line must not reach the table,
        // and voucher 1, which is being edited, must not be the one shown after Cancel.
        button(form, "cmd_Edit")->click();
        addLine(form, 1, "1", "");
        box.clear();
        button(form, "cmd_Close")->click(); // Cancel
        QCOMPARE(box.texts(), QStringList({str("Do you want to Cancel Current Operation")}));
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        // One line for each of the two vouchers, so the line added before Cancel was not written.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo")), 2);
    }

    // A number typed over the shown voucher's and left without Go: Edit shows the voucher's own
    // number and Update keeps it, whether the typed number is free or another voucher's.
    void numberLeftTypedIsNotWritten_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a free number") << str("9");
        QTest::newRow("another voucher's") << str("1");
    }
    void numberLeftTypedIsNotWritten() {
        QFETCH(QString, typed);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        saveVoucher(form, "STOCKIN", 1, "5", "");
        saveVoucher(form, "STOCKIN", 2, "7", "");
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        // Typed into the box without cmd_GO, so the window still stands on voucher 2.
        type(form, "txt_VNo", typed);
        button(form, "cmd_Edit")->click();
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        // The added line gives Update something to write, and shows under which voucher it is
        // written.
        addLine(form, 3, "9", "90");
        // Drops the question asked by Edit, so that the check below sees what Update alone says.
        box.clear();
        button(form, "cmd_New")->click(); // Update
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesVNo IN (1, 2)")), 2);
        // Two lines under number 2, the saved one and the added one. Had the typed number been
        // used, they would not both be found here.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo d JOIN data_SalesInfo s ON "
                           "s.SalesID = d.SalesID WHERE s.SalesVNo = 2")),
                 2);
    }

    // The second column names the voucher the window must stand on afterwards. After a refusal
    // that is still 5, where it opened.
    void goFindsOnlyThisSessionsVouchers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("stock voucher") << str("4") << str("4") << QString();
        QTest::newRow("a purchase's number") << str("9") << str("5") << str("Sorry.. Voucher No Not Found...");
        QTest::newRow("another session's") << str("8") << str("5") << str("Sorry.. Voucher No Not Found...");
        QTest::newRow("zero") << str("0") << str("5") << str("Invalid Voucher No...");
    }
    void goFindsOnlyThisSessionsVouchers() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        // The heads are written straight into the table, before the window opens, because a
        // purchase and a voucher of another session are needed too. They have no lines.
        const auto add = [](const char* type, int number, int session) {
            db::exec(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID) "
                         "VALUES (?, ?, ?, ?, 1)"),
                     {str(type), number, kWorking, session});
        };
        add("STOCKIN", 4, m_book.session);
        add("STOCKOUT", 5, m_book.session);
        add("PURCHASE", 9, m_book.session);
        add("STOCKIN", 8, m_book.oldSession);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        // The window opens on the highest stock voucher of the current session: 9 is a purchase
        // and 8 belongs to the old session.
        QCOMPARE(text(form, "txt_VNo"), str("5"));
        type(form, "txt_VNo", typed);
        button(form, "cmd_GO")->click();
        QCOMPARE(box.lastText(), message);
        // After a refusal the box keeps the number typed, so the box alone doesn't tell which
        // voucher is current.
        QCOMPARE(text(form, "txt_VNo"), message.isEmpty() ? shown : typed);
        // The key of the current record settles it. The four numbers inserted above are all
        // different, so the number alone finds the right head.
        QCOMPARE(form->navigation().CurrentKey,
                 db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = ?"), {shown.toInt()})
                     .toLongLong());
    }

    // The buttons follow the rights on "mnuStockInOut", and a locked voucher of an earlier day can't be
    // changed whatever they say.
    void rightsAndLock_data() {
        // The four digits stand for the buttons in the order given, 1 for enabled: "1001" is New
        // and Print without Edit and Delete. The last row has the same letter as the first, so the
        // lock alone makes the difference.
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("enabled"); // New, Edit, Delete, Print
        QTest::newRow("everything") << str("Q") << false << str("1111");
        QTest::newRow("allowed alone") << str("A") << false << str("0000");
        QTest::newRow("add new and print") << str("H") << false << str("1001");
        QTest::newRow("edit and delete") << str("I") << false << str("0110");
        QTest::newRow("locked, earlier day") << str("Q") << true << str("1001");
    }
    void rightsAndLock() {
        QFETCH(QString, letter);
        QFETCH(bool, locked);
        QFETCH(QString, enabled);
        // The voucher is there before the window opens, so that Edit, Delete and Print have a
        // record to act on. The locked row gets both marks at once, the earlier date and ReadOnly.
        db::exec(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, ReadOnly) "
                     "VALUES ('STOCKIN', 1, ?, ?, 1, ?)"),
                 {locked ? kWorking.addDays(-1) : kWorking, m_book.session, locked ? 1 : 0});
        // The first letter is the one for this window; the second stays the same in all rows. The
        // rights have to be in place before the window opens.
        grantRights(letter, str("Q"));
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QString seen;
        for (const char* name : {"cmd_New", "cmd_Edit", "cmd_Delete", "cmd_Print"})
            seen += button(form, name)->isEnabled() ? str("1") : str("0");
        QCOMPARE(seen, enabled);
        // Finding a voucher needs none of these rights: Go and Search stay enabled in each row,
        // even where the four other buttons are off.
        QVERIFY(button(form, "cmd_GO")->isEnabled());
        QVERIFY(button(form, "cmd_Search")->isEnabled());
    }

    // Both types print on the same layout under the purchase bill's title; Auto Print prints a new
    // voucher at once and never an update.
    void print() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        saveVoucher(form, "STOCKOUT", 1, "5", "200");
        // Print opens a report viewer as a subwindow of the services' MDI area, which is where the
        // test finds it.
        button(form, "cmd_Print")->click();
        QCOMPARE(services.area.subWindowList().size(), 1);
        auto* viewer = qobject_cast<frame::frm_ReportViewer*>(services.area.subWindowList().first()->widget());
        QVERIFY(viewer);
        QCOMPARE(viewer->Temp->reportTitle(), str("Purchase Bill Invoice."));
        // Page 0 is the first page. On a failure its text is printed, which shows what the report
        // held instead.
        QVERIFY2(viewer->Temp->pageText(0).contains(str("Rice")), qPrintable(viewer->Temp->pageText(0)));
        QCOMPARE(box.texts(), QStringList());

        // Auto print: the new voucher goes to the printer (here a PDF folder), no viewer opens.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QSettings(str("Munaro"), str("Accounts")).setValue(str("Reports/PdfFolder"), dir.path());
        // Counts the files afresh at every call, so the same lambda shows both that a print was
        // made and that none was added.
        const auto printed = [&dir] { return QDir(dir.path()).entryList(QDir::Files).size(); };
        control<QCheckBox>(form, "chk_AutoPrint")->setChecked(true);
        saveVoucher(form, "STOCKIN", 2, "1", "");
        QCOMPARE(printed(), 1);
        // Nothing is changed between Edit and Update, yet this is a full save. The file count
        // stays at 1 because it isn't a new voucher.
        button(form, "cmd_Edit")->click();
        button(form, "cmd_New")->click(); // Update
        QCOMPARE(printed(), 1);
        // The one viewer is still that of the Print button above.
        QCOMPARE(services.area.subWindowList().size(), 1);
        // The temporary folder goes when the test ends, so the setting must not go on pointing to
        // it.
        QSettings(str("Munaro"), str("Accounts")).remove(str("Reports/PdfFolder"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// below the class.
QTEST_MAIN(TestStockInOutForm)
#include "tst_stockinoutform.moc"
