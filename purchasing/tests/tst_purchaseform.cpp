// The purchase invoice form driven as a person would, through its named controls: a new invoice
// from its lines to Save with its vouchers, the refusals before a save, edit and delete with the
// vouchers following, and the print in each style.
#include "documents/core/DocumentKinds.h"
#include "frame/frm_ReportViewer.h"
#include "frame/MainWindowServices.h"
#include "platform/db/Clock.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/searchlist/Zelto_Search.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/core/PurchaseKinds.h"
#include "purchasing/frm_PurchaseStyle1.h"
#include "purchasing/frm_PurchaseStyle2.h"
#include "purchasing/tests/FormDriving.h"
#include "purchasing/tests/PurchaseBook.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/PageFigures.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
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
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace purchasetest;
using testsupport::count;
using testsupport::FormServices;
using testsupport::MsgBoxRecorder;

namespace {

// What an F1 list showed: its visible columns' captions, the first row under them, and the rows
// before and after the filter was typed. The list is then closed without a choice, or with the
// first row left when `choose`.
struct Listed {
    // Both lists are filled in one pass over the visible columns, so entry n of each belongs to
    // the same column. An empty grid gives empty texts in firstRow, never a shorter list.
    QStringList captions, firstRow;
    // Both counts leave out hidden rows, and both stay 0 if the list never got to run the steps
    // queued by pressF1.
    int rows = 0, narrowed = 0;
};

// Counts the rows a user can see rather than rowCount(), which still includes the rows a filter
// has hidden.
int visibleRows(const QTableWidget* grid) {
    int n = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        n += grid->isRowHidden(r) ? 0 : 1;
    return n;
}

// Drives a list that takes over the event loop while it is open. The steps are queued first and
// the key is pressed after, so they run inside that loop, and the key press returns once the list
// has closed. Only then is `seen` filled. The queued steps hold references to this call's locals,
// so they must have run before it returns.
Listed pressF1(searchlist::Zelto_Search& list, QWidget* target, const QString& filter, bool choose = false) {
    Listed seen;
    // Has to be armed before F1 is pressed: a statement placed after the key press would not be
    // reached while the list waits for the user. With `list` as the timer's context, the steps are
    // dropped if the list is destroyed first.
    QTimer::singleShot(0, &list, [&] {
        auto* grid = list.findChild<QTableWidget*>(str("Grid"));
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            seen.captions << grid->horizontalHeaderItem(c)->text();
            seen.firstRow << (grid->rowCount() > 0 ? grid->item(0, c)->text() : QString());
        }
        // Taken before the filter is typed, so that `rows` is the full list and `narrowed` what
        // the same grid still shows afterwards.
        seen.rows = visibleRows(grid);
        auto* box = list.findChild<QLineEdit*>(str("txt_Search"));
        QTest::keyClicks(box, filter);
        seen.narrowed = visibleRows(grid);
        QTest::keyClick(box, choose ? Qt::Key_Return : Qt::Key_Escape);
        // Closes the list if the key did not, for example when Return finds nothing to choose.
        // Left open, it would keep the F1 key press waiting and the test would hang.
        if (list.isVisible())
            list.reject();
    });
    QTest::keyClick(target, Qt::Key_F1);
    return seen;
}

} // namespace

// Each test gets a fresh book from init(), then sets up the services and the message recorder
// before it opens a form, so that messages are recorded instead of stopping the run. Two buttons
// change their meaning with the form's mode: cmd_New starts an entry while browsing and saves it
// while entering or editing, and cmd_Close cancels an open entry. A helper that clicks cmd_New
// twice therefore makes one saved invoice.
class TestPurchaseForm : public QObject {
    Q_OBJECT

    Book m_book;
    // Shared by all tests of the class as the place prints go to; Qt removes the folder when the
    // test object is destroyed.
    QTemporaryDir m_dir;

    // The callers check the result with QVERIFY before they use it, since the helpers that look up
    // controls need a form.
    purchasing::frm_PurchaseStyle1* open() { return openForm<purchasing::frm_PurchaseStyle1>(); }
    // A test's rows for the first layout and the one by lots, as the column "lots".
    static void eitherLayout() {
        // A test using these rows must fetch "lots" and pass it both to openLayout() and to
        // addLine(), or the lines would be typed for the other layout.
        QTest::addColumn<bool>("lots");
        QTest::newRow("first layout") << false;
        QTest::newRow("by lots") << true;
    }
    // The first layout, or the one by lots.
    frame::RecordForm* openLayout(bool lots) {
        // The result is the common base class, so a test for both layouts can only use what the
        // base offers and find the rest through the control names.
        if (!lots)
            return open();
        return openForm<purchasing::frm_PurchaseStyle2>();
    }

    // Types one line into the entry boxes and adds it to the grid. An empty weight makes the
    // amount quantity times rate: 50 at 30 is 1500. With a weight the rate counts per 40 of it:
    // 400 at 1000 is 400 / 40 x 1000 = 10000, whatever the quantity.
    void addLine(QWidget* form, int code, const char* quantity, const char* weight, const char* rate,
                 bool lots = false) {
        type(form, "txt_ProductCode", QString::number(code));
        // Only the layout by lots is given a lot, the same fixed one for each line; the tests that
        // use it are not about telling lots apart.
        if (lots)
            type(form, "txt_LotNo", str("L1"));
        type(form, "txt_Quantity", str(quantity));
        type(form, "txt_Weight", str(weight));
        type(form, "txt_rate", str(rate));
        button(form, "cmd_AddEntry")->click();
    }

    // The worked invoice: rice by weight, wheat by count, charges, discount and cash.
    void enterInvoice(QWidget* form) {
        // Leaves the form in the middle of the entry: the caller may change more boxes and must
        // click cmd_New once more to save. The party is typed before the lines, and the charges
        // after them.
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        addLine(form, 1, "10", "400", "1000");
        addLine(form, 2, "50", "", "30");
        type(form, "txt_Bardana", str("200"));
        type(form, "txt_Tulai", str("150"));
        type(form, "txt_SpecicalDisc", str("30"));
        type(form, "txt_CashPaid", str("5000"));
    }

private Q_SLOTS:
    // Runs once, before the first test. If the folder could not be made, the failed check here
    // keeps Qt from running any test of the class.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        printInto(m_dir);
    }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        // Built anew for each test and each data row, so record numbers start at 1 and the counts
        // over whole tables in the tests are exact.
        m_book = windowBook();
        // A second salesman beside the one with code 5, so that the F1 list has two rows to narrow
        // to one, and code 6 is there to be chosen.
        db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (6, 'Tariq', 1)"));
        // Each text is a code and a title split at the colon: "1:Bilal Goods" is stored as code 1
        // with the title "Bilal Goods". Two carriers are needed for the same reason as two
        // salesmen.
        for (const char* carrier : {"1:Bilal Goods", "2:City Cargo"})
            db::exec(
                str("INSERT INTO gen_CarrierInfo (CarrierCode, CarrierTitle, ServiceCompany, ContactPerson) "
                    "VALUES (?, ?, '', '')"),
                {str(carrier).section(QLatin1Char(':'), 0, 0).toInt(),
                 str(carrier).section(QLatin1Char(':'), 1)});
    }
    // Qt calls this after a failed test too, so a form left open by a check that stopped the test
    // halfway does not reach the next one. Both layouts are closed because a test may have opened
    // either.
    void cleanup() {
        db::clock::setFixed({});
        closeForms<purchasing::frm_PurchaseStyle1>();
        closeForms<purchasing::frm_PurchaseStyle2>();
    }
    // Once after the last test and not in cleanup(), as the tests run one after another on the
    // shared connection.
    void cleanupTestCase() { db::closeShared(); }

    // A code as long as its master's window allows is kept whole in the window's code box, whether
    // its record is chosen by title or the code is typed: a cut code would name the shorter one.
    void longCodeKeptWhole_data() {
        // Each insert takes two values in the same order, the code and then the title, so the test
        // body can run any of them without knowing the table.
        QTest::addColumn<QString>("codeBox");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("insert");
        // The %1 stays open for the test body: Qt calls a data function before init(), so the
        // supplier of the row's own book is not known yet.
        const QString supplierType = str("(SELECT PartyTypeID FROM gen_PartiesInfo WHERE PartyID = %1)");
        QTest::newRow("product") << str("txt_ProductCode") << str("dbc_productTitle")
                                 << str("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) VALUES (?, ?)");
        // Here arg() puts the subselect in place of %1, and the subselect brings its own %1 along.
        // That one is not replaced in the same call and is left for the supplier's id. The new
        // party thus gets the supplier's type.
        QTest::newRow("party") << str("txt_PartyCode") << str("dbc_Party")
                               << str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AccountNo, PartyTypeID) "
                                      "VALUES (?, ?, 0, %1)")
                                      .arg(supplierType);
        // Salesman is set to 1 because the form's list is one of salesmen, not of every employee.
        QTest::newRow("salesman") << str("txt_EmployeeCode") << str("dbc_Employee")
                                  << str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) "
                                         "VALUES (?, ?, 1)");
        QTest::newRow("carrier") << str("txt_TransCode") << str("dbc_Transporter")
                                 << str("INSERT INTO gen_CarrierInfo (CarrierCode, CarrierTitle, ServiceCompany, "
                                        "ContactPerson) VALUES (?, ?, '', '')");
    }
    void longCodeKeptWhole() {
        QFETCH(QString, codeBox);
        QFETCH(QString, listName);
        QFETCH(QString, insert);
        // Only the party's insert has a place for the supplier. Calling arg() on a text without
        // one would leave it unchanged but print a Qt warning.
        const QString sql = insert.contains(str("%1")) ? insert.arg(m_book.supplier) : insert;
        // The shorter code is the longer one without its last digit. A box that kept only six
        // characters of 1234567 would hold 123456 and find "Short Code", a wrong record rather
        // than none, which the title checks below would show.
        db::exec(sql, {123456, str("Short Code")});
        db::exec(sql, {1234567, str("Long Code")});
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        const QByteArray boxName = codeBox.toUtf8();
        auto* list = control<ui::DataCombo>(form, listName.toUtf8().constData());
        const int row = list->findText(str("Long Code"));
        QVERIFY(row >= 0);
        list->setFocus();
        list->setCurrentIndex(row);
        // Qt emits activated() only when a user picks an entry, not on setCurrentIndex(), so the
        // test sends it itself to set off what follows a choice.
        Q_EMIT list->activated(row);
        QCOMPARE(text(form, boxName.constData()), str("1234567"));
        QCOMPARE(list->currentText(), str("Long Code"));

        // The second way in: the same code typed by key must also stay whole and must not move the
        // list to the shorter code's record.
        type(form, boxName.constData(), str("1234567"));
        QCOMPARE(text(form, boxName.constData()), str("1234567"));
        QCOMPARE(list->currentText(), str("Long Code"));
        QCOMPARE(box.texts(), QStringList());
    }

    void newInvoiceSavedWithItsVouchers() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterInvoice(form);
        // Joined into one text so that a failure prints the messages that came up instead of only
        // a difference in list length.
        QCOMPARE(box.texts().join(str(" | ")), QString());
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        QCOMPARE(control<QTableWidget>(form, "Grid")->rowCount(), 2);
        // The lines give 10000 + 1500 = 11500. Gross adds the charges 200 and 150 and the
        // commission 180, which makes 12030; net takes off the discount of 30 and is 12000. The
        // cash paid changes none of these.
        QCOMPARE(text(form, "txt_TotalAmount"), str("11500"));
        QCOMPARE(text(form, "txt_Commission"), str("180"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("12030"));
        QCOMPARE(text(form, "txt_NetAmount"), str("12000"));
        // The description the form made up names the wheat, the line added last. It is saved with
        // the invoice and comes back on every line of the voucher below.
        QCOMPARE(text(form, "txt_description"), str("Wheat, 50 kg @30"));
        button(form, "cmd_New")->click(); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        // The order of the lines is compared too. The debits 200 + 180 + 150 + 10000 + 1500 and
        // the credits 30 + 12000 both come to 12030, so the voucher balances; the supplier is
        // credited with the net amount, and the cash is left to the second voucher.
        QCOMPARE(
            voucherLines(docColumn(id, "AccountVoucherID").toLongLong()),
            QStringList({str("510001 Dr 200 Wheat, 50 kg @30"), str("510002 Dr 180 Wheat, 50 kg @30"),
                         str("510003 Dr 150 Wheat, 50 kg @30"), str("410001 Cr 30 Wheat, 50 kg @30"),
                         str("210001 Cr 12000 Wheat, 50 kg @30"), str("130001 Dr 10000 Wheat, 50 kg @30"),
                         str("130002 Dr 1500 Wheat, 50 kg @30")}));
        // A default Currency is zero: the debits and credits of the cash voucher must cancel out
        // exactly.
        QCOMPARE(voucherImbalance(docColumn(id, "CashVoucherID").toLongLong()), db::Currency());
        // Shown again as stored.
        QCOMPARE(text(form, "txt_GrossAmount"), str("12030"));
        QCOMPARE(text(form, "txt_CashPaid"), str("5000"));

        // Printed in each style: English, English, Urdu.
        for (int style = 0; style < 3; ++style) {
            // The style is chosen by its place in the box, so the loop depends on the order of the
            // entries. Each print opens a window of its own, which gives the three counted below.
            control<QComboBox>(form, "cbo_PrintStyle")->setCurrentIndex(style);
            button(form, "cmd_Print")->click();
        }
        QCOMPARE(services.area.subWindowList().size(), 3);
        // Qt lists the windows in the order they were created, so the first belongs to style 0 and
        // the one at index 2 to style 2. The cast gives null for a window of another type, hence
        // the check before use.
        auto* viewer =
            qobject_cast<frame::frm_ReportViewer*>(services.area.subWindowList().first()->widget());
        QVERIFY(viewer);
        const QString page = viewer->Temp->pageText(0);
        QVERIFY2(page.contains(str("Rice")) && page.contains(str("Wheat")), qPrintable(page));
        QCOMPARE(box.texts(), QStringList());
        // The Urdu bill adds up to the net the window showed.
        auto* urdu = qobject_cast<frame::frm_ReportViewer*>(services.area.subWindowList().at(2)->widget());
        QVERIFY(urdu);
        // Passes the total of the lines and the net amount; an empty answer means that the figures
        // on the page agree with them, otherwise the text says what does not.
        const QString mismatch = testsupport::urduBillMismatch(urdu->Temp->pageText(0), 11500, 12000);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // An empty boxName means that no box is changed. An empty `typed` together with a box name
    // clears that box, which is how the missing bill number is made.
    void refusalsKeepTheEntry_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<QString>("message");
        QTest::newRow("no lines") << QString() << QString() << false
                                  << str("Sorry, Empty Detail Of Voucher Not Allowed....");
        QTest::newRow("no bill no") << str("txt_BillNo") << QString() << true
                                    << str("Invalid or Missing Bill.No.");
        QTest::newRow("bardana out of range")
            << str("txt_Bardana") << str("1000000000000000") << true
            << str("The Bardana is out of range: no amount can be that large.");
    }
    void refusalsKeepTheEntry() {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(bool, withLines);
        QFETCH(QString, message);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        if (withLines)
            addLine(form, 1, "10", "", "5");
        // setText() puts the text in at once instead of key by key, and also replaces what the new
        // entry already had in the box.
        if (!boxName.isEmpty())
            control<QLineEdit>(form, boxName.toLatin1().constData())->setText(typed);
        button(form, "cmd_New")->click();
        QCOMPARE(box.lastText(), message);
        // Still in New mode and nothing stored: after the refusal the user can correct the entry
        // and save again.
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
    }

    void editAndDeleteFollowTheVouchers() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterInvoice(form);
        // The leading zeros matter: the bill number is text, and a round trip through a number
        // would bring it back as 12.
        type(form, "txt_BillNo", str("0012"));
        button(form, "cmd_New")->click();
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        // Remembered before the edit, to show that an update writes the posting voucher again
        // under its own id instead of replacing it with a new one.
        const qint64 pv = docColumn(id, "AccountVoucherID").toLongLong();

        button(form, "cmd_Edit")->click();
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        // With no cash left to pay, the update must remove the cash voucher and clear the link to
        // it, so one voucher of the two remains.
        type(form, "txt_CashPaid", str("0"));
        button(form, "cmd_New")->click(); // Update
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(docColumn(id, "AccountVoucherID").toLongLong(), pv);
        QVERIFY(docColumn(id, "CashVoucherID").isNull());
        QCOMPARE(docColumn(id, "BillNo").toString(), str("0012"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 1);

        button(form, "cmd_Delete")->click();
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        // The voucher lines are counted separately, as lines could be left behind after their
        // vouchers have gone.
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
    }

    // A document that other rows refer to stays, with the message of the rule that found them and
    // no delete question: among them the Bejak bill built from a purchase (the bill's purchase number
    // in its session).
    void aDocumentInUseIsNotDeleted_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message"); // empty: nothing refers to it, and it goes
        QTest::newRow("a rule of the book") << str("summary") << str("\r\nThis Invoice is in a Summary...");
        QTest::newRow("a Bejak bill built from it") << str("bill") << str("\r\nThis Purchase is Used in Bejak Bills...");
        QTest::newRow("a Bejak bill of another purchase") << str("other bill") << QString();
    }
    void aDocumentInUseIsNotDeleted() {
        QFETCH(QString, user);
        QFETCH(QString, message);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterInvoice(form);
        button(form, "cmd_New")->click();
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        // The rule is a row of data, not code: it names a table and column that may refer to an
        // invoice, and the message to show. The form puts a line break before that message, which
        // is why the expected text starts with one and the stored text does not.
        if (user == str("summary")) {
            db::exec(str("INSERT INTO TableRelationships (TableName, PrimaryKey, ForeignTableName, ForeignKey, "
                         "ErrorMessage) VALUES ('DATA_SALESINFO', 'SALESID', 'data_SalesInfo', 'DSRID', "
                         "'This Invoice is in a Summary...')"));
            // The invoice is made to refer to itself, which is enough for the rule to find a user,
            // as the rule looks in the invoices' own table.
            db::exec(str("UPDATE data_SalesInfo SET DSRID = ? WHERE SalesID = ?"), {id, id});
        } else {
            // A bill names the purchase it was built from by its key.
            const bool built = user == str("bill");
            // For "other bill" the number is one higher, so with purchase 1 the bill names
            // purchase 2 and has no key. Such a bill must not keep purchase 1 from being deleted.
            const qint64 billed = docColumn(id, "SalesVNo").toLongLong() + (built ? 0 : 1);
            db::exec(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BillNo, "
                         "PurchaseID) VALUES ('BEJAK', 1, ?, ?, ?, ?)"),
                     {docColumn(id, "SalesDate"), docColumn(id, "SessionID"), QString::number(billed),
                      built ? QVariant(id) : QVariant(QMetaType::fromType<qint64>())});
        }
        // Forgets the messages so far, so that the comparison below sees just those of the delete.
        box.clear();
        button(form, "cmd_Delete")->click();
        // Counts purchases only, since the bill added above is a row of the same table and stays
        // in either case.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'PURCHASE'")),
                 message.isEmpty() ? 0 : 1);
        // Exactly one message also proves that no delete question was asked before the refusal.
        // When the delete goes through, the messages are not compared.
        if (!message.isEmpty())
            QCOMPARE(box.texts(), QStringList{message});
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
    }

    // Under daily-closing posting a save posts nothing; changing a document of an earlier day
    // re-posts that day behind the progress window, in the same transaction.
    void dailyPostingRepostsAnEarlierDay() {
        FormServices services;
        MsgBoxRecorder box;
        // Registers what is needed to post a whole day's documents of this kind; it comes before
        // the save, which already re-posts a day.
        purchasing::registerDocumentKinds();
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = true;
        auto* form = open();
        QVERIFY(form);
        enterInvoice(form);
        // Set after the entry is filled in and before the save, so that the invoice is stored for
        // the earlier day and that day has to be posted again.
        control<QDateEdit>(form, "dtp_Date")->setDate(kDay);
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList());
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        // The invoice carries no link to a voucher under this way of posting; the voucher is found
        // by its number and its PostedByClosing mark instead.
        QVERIFY(docColumn(id, "AccountVoucherID").isNull());
        // The back-dated new document re-posted its day.
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'PV-%' AND PostedByClosing = 1")),
            1);

        button(form, "cmd_Edit")->click();
        box.clear(); // the edit question
        type(form, "txt_Tulai", str("1150"));
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList());
        // Still one after the second re-posting: the day's old voucher was replaced, not joined by
        // another.
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'PV-%' AND PostedByClosing = 1")),
            1);
        // Looked up afresh by its number, as the invoice has no link to follow.
        const qint64 pv =
            db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo LIKE 'PV-%'")).toLongLong();
        // The changed charge, 1150 instead of 150, must be in the voucher. The text after the
        // amount is one made for the day's posting, not the invoice's own description.
        QVERIFY2(voucherLines(pv).contains(str("510003 Dr 1150 Auto PV-2 On 14-Dec-2025")),
                 qPrintable(voucherLines(pv).join(str("\n"))));
        QVERIFY(services.area.subWindowList().isEmpty()); // the progress window closed itself
        // The registration outlives this test object's forms and book, so the purchase kind gets
        // empty hooks again for the tests that follow.
        documents::registerKindHooks(documents::KindId::Purchase, {});
    }

    // A computed amount is never cut to its box's typed length: shown and saved whole, and the
    // cash party pays (and is credited) exactly that.
    void computedAmountsStayWhole_data() {
        // Both amounts are ten characters long, one more than can be typed. 1234150 x 1 + 0.25
        // gives 1234150.25, and 123456789 x 10 gives 1234567890. Typing 12345678901 is first cut
        // to 123456789; that is above the first net, which takes its place, but below the second,
        // so there it stays.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("bardana");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("typedCash"); // 12345678901 typed: at most 9 characters, at most the net
        QTest::newRow("gross with paisas")
            << str("1234150") << str("1") << str("0.25") << str("1234150.25") << str("1234150.25");
        QTest::newRow("ten digits") << str("123456789") << str("10") << str("") << str("1234567890")
                                    << str("123456789");
    }
    void computedAmountsStayWhole() {
        QFETCH(QString, quantity);
        QFETCH(QString, rate);
        QFETCH(QString, bardana);
        QFETCH(QString, gross);
        QFETCH(QString, typedCash);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("2")); // the cash party: the cash paid follows the net amount
        addLine(form, 1, quantity.toLatin1().constData(), "", rate.toLatin1().constData());
        if (!bardana.isEmpty())
            type(form, "txt_Bardana", bardana);
        QCOMPARE(text(form, "txt_GrossAmount"), gross);
        QCOMPARE(text(form, "txt_NetAmount"), gross);
        QCOMPARE(text(form, "txt_CashPaid"), gross);
        button(form, "cmd_New")->click(); // Save
        QCOMPARE(box.texts(), QStringList());
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        // Compared as exact decimal text, so that neither a lost digit nor a rounding in a double
        // can pass.
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "GrossAmount")).toPlainString(), gross);
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "CashReceived")).toPlainString(), gross);
        // The pattern is tied to the start of the line and ends with a space after the amount, so
        // a longer account or amount does not match. Exactly one line may credit the cash party.
        QVERIFY2(voucherLines(docColumn(id, "AccountVoucherID").toLongLong())
                         .filter(QRegularExpression(str("^%1 Cr %2 ").arg(kCashParty).arg(gross)))
                         .size() == 1,
                 qPrintable(voucherLines(docColumn(id, "AccountVoucherID").toLongLong()).join(str("\n"))));
        QCOMPARE(text(form, "txt_GrossAmount"), gross);
        button(form, "cmd_Edit")->click();
        type(form, "txt_CashPaid", str("12345678901"));
        QCOMPARE(text(form, "txt_CashPaid"), typedCash);
    }

    // Cancel after editing an older invoice shows the newest, as stored, on either layout.
    void cancelShowsTheNewest_data() { eitherLayout(); }
    void cancelShowsTheNewest() {
        QFETCH(bool, lots);
        FormServices services;
        MsgBoxRecorder box;
        frame::RecordForm* form = openLayout(lots);
        QVERIFY(form);
        // Gives invoices 1 and 2 charges that differ, 150 and 160, so the box tells which of them
        // the form shows.
        for (const char* tulai : {"150", "160"}) {
            button(form, "cmd_New")->click();
            type(form, "txt_PartyCode", str("1"));
            addLine(form, 2, "50", "", "30", lots);
            type(form, "txt_Tulai", str(tulai));
            button(form, "cmd_New")->click(); // Save
        }
        QCOMPARE(box.texts(), QStringList());
        button(form, "cmd_First")->click();
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        button(form, "cmd_Edit")->click();
        type(form, "txt_Tulai", str("999"));
        button(form, "cmd_Close")->click(); // Cancel, answered Yes
        QCOMPARE(box.lastText(), str("Do you want to Cancel Current Operation"));
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // The form goes to invoice 2, not back to invoice 1, which was being edited.
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        QCOMPARE(text(form, "txt_Tulai"), str("160"));
        // Read from the table, as the form now shows the other invoice: the 999 typed before the
        // cancel must not have been stored.
        QCOMPARE(docColumn(db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 1")).toLongLong(),
                           "Tulai")
                     .toDouble(),
                 150.0);
    }

    // Another workstation's purchase is in the window's count at the next refresh (an entry cancelled
    // shows the newest again) and after the window's own save, as the database keeps the count.
    void anotherWorkstationsPurchaseCounted() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        // Reads the label anew at each call, so the later checks see the text of that moment.
        const auto status = [form] {
            return control<QStatusBar>(form, "stb_Message")->findChild<QLabel*>()->text();
        };
        const auto saveOne = [&] {
            button(form, "cmd_New")->click();
            type(form, "txt_PartyCode", str("1"));
            type(form, "txt_EmployeeCode", str("5"));
            addLine(form, 2, "50", "", "30");
            button(form, "cmd_New")->click(); // Save
        };
        saveOne();
        QCOMPARE(status(), str("Record:1/1"));
        // Saves through a connection of its own, past the form, and returns the error text, which
        // is empty when the save went through. The line is 5 at 30, with its amount of 150 given
        // outright because no form computes it here.
        const auto otherSaves = [this] {
            return testsupport::asSecondWorkstation([this] {
                Entry e;
                e.party = m_book.supplier;
                e.lines = {{m_book.productB, 5, 0, 30, 150}};
                db::Transaction t;
                documents::insertDocument(documents::Series::Purchase, headerOf(e, m_book.session),
                                          linesOf(e));
                t.commit();
            });
        };
        QCOMPARE(otherSaves(), QString());
        // The form does not learn of the other save by itself; its count stays as it was until
        // something makes it read again.
        QCOMPARE(status(), str("Record:1/1"));
        button(form, "cmd_New")->click();
        button(form, "cmd_Close")->click(); // Cancel, answered Yes
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(status(), str("Record:2/2"));
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        // The second foreign save comes just before the form's own. The invoices are then 1 own, 2
        // and 3 from the other side and 4 own, so a form that merely added one to its last count
        // would show 3 instead of 4.
        QCOMPARE(otherSaves(), QString());
        saveOne();
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 4);
        QCOMPARE(status(), str("Record:4/4"));
        QCOMPARE(text(form, "txt_VNo"), str("4"));
        // Invoice 3 was never shown in this form, so reaching it proves that the other side's
        // records can be stepped through as well as counted.
        button(form, "cmd_Previous")->click();
        QCOMPARE(status(), str("Record:3/4"));
        QCOMPARE(box.texts(), QStringList{str("Do you want to Cancel Current Operation")});
    }

    // A text that is no code of its kind names nothing and says nothing, in the carrier's code box
    // as in the others.
    void textThatIsNoCodeNamesNothing_data() {
        QTest::addColumn<QString>("codeBox");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("typed");
        const std::pair<const char*, const char*> boxes[] = {
            {"txt_TransCode", "dbc_Transporter"}, {"txt_PartyCode", "dbc_Party"}, {"txt_EmployeeCode", "dbc_Employee"}};
        // Makes twelve rows, four texts for each of three boxes. "7x" begins like a code, "1e3" is
        // a number only in floating-point notation, and "99999999999" is all digits but too large
        // for a 32-bit integer.
        for (const auto& [codeBox, list] : boxes)
            for (const char* typed : {"A", "7x", "1e3", "99999999999"})
                QTest::addRow("%s %s", codeBox, typed) << str(codeBox) << str(list) << str(typed);
    }
    void textThatIsNoCodeNamesNothing() {
        QFETCH(QString, codeBox);
        QFETCH(QString, listName);
        QFETCH(QString, typed);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, codeBox.toUtf8().constData(), typed);
        QCOMPARE(box.texts(), QStringList());
        // A null bound value means that no record is chosen, which is more than an empty text in
        // the list.
        QVERIFY(control<ui::DataCombo>(form, listName.toUtf8().constData())->boundText().isNull());
    }

    // Enter in the transporter code goes on past the transporter list; F1 in the salesman code
    // writes the chosen code and goes on.
    void transporterEnterAndSalesmanF1MoveOn() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        auto* transCode = control<QLineEdit>(form, "txt_TransCode");
        transCode->setFocus();
        QTest::keyClick(transCode, Qt::Key_Return);
        // Waits for the focus to arrive, as it may move only after further events have been
        // handled.
        QTRY_COMPARE(focusName(form), str("txt_BilityNo"));

        auto* employeeCode = control<QLineEdit>(form, "txt_EmployeeCode");
        // Emptied first, so that a code already in the box cannot be mixed up with the one chosen
        // from the list.
        employeeCode->clear();
        employeeCode->setFocus();
        // The filter "6" leaves Tariq as the first row, and Return takes it. The list beside the
        // box must then show his name, and the focus must have moved on to that list.
        pressF1(services.list, employeeCode, str("6"), true);
        QCOMPARE(employeeCode->text(), str("6"));
        QCOMPARE(control<QComboBox>(form, "dbc_Employee")->currentText(), str("Tariq"));
        QCOMPARE(focusName(form), str("dbc_Employee"));
        QCOMPARE(box.texts(), QStringList());
    }

    // Taking back the only line leaves total, gross and net at 0 whatever the charges, the
    // commission as it stood, and the cash paid no more than the net; on either layout.
    void takingBackTheOnlyLine_data() { eitherLayout(); }
    void takingBackTheOnlyLine() {
        QFETCH(bool, lots);
        FormServices services;
        MsgBoxRecorder box;
        frame::RecordForm* form = openLayout(lots);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        // The line is 64 x 100 = 6400. With the charges 200 and 50 and the commission 100 that
        // makes 6750, and less the discount of 30 the net is 6720.
        addLine(form, 2, "64", "", "100", lots); // wheat calculates commission: 100
        type(form, "txt_Bardana", str("200"));
        type(form, "txt_Tulai", str("50"));
        type(form, "txt_SpecicalDisc", str("30"));
        type(form, "txt_CashPaid", str("6000"));
        QCOMPARE(text(form, "txt_Commission"), str("100"));
        QCOMPARE(text(form, "txt_NetAmount"), str("6720"));
        auto* grid = control<QTableWidget>(form, "Grid");
        // A click on a cell of the line takes the line back. The rectangle is given in the
        // coordinates of the viewport, so the click has to be sent there and not to the grid
        // itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(0, 2)).center());
        QCOMPARE(grid->rowCount(), 0);
        // The line is not thrown away: its values return to the entry boxes, to be corrected and
        // added again.
        QCOMPARE(text(form, "txt_ProductCode"), str("2"));
        QCOMPARE(text(form, "txt_TotalAmount"), str("0"));
        QCOMPARE(text(form, "txt_Commission"), str("100"));
        QCOMPARE(text(form, "txt_Bardana"), str("200"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("0"));
        QCOMPARE(text(form, "txt_NetAmount"), str("0"));
        // The cash typed stays as typed until the next line: the net's fall does not lower it.
        QCOMPARE(text(form, "txt_CashPaid"), str("6000"));
        QCOMPARE(box.texts(), QStringList());
    }

    // Every F1 list of the window shows its code and title columns and narrows to what is typed.
    void searchListsShowAndNarrow_data() {
        // Each filter is chosen to fit exactly one of the two records its list holds, in the code
        // column or in the title column.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("filter");
        QTest::newRow("party code") << str("txt_PartyCode") << str("2");
        QTest::newRow("party name") << str("dbc_Party") << str("Cash");
        QTest::newRow("salesman code") << str("txt_EmployeeCode") << str("5");
        QTest::newRow("salesman name") << str("dbc_Employee") << str("Sal");
        QTest::newRow("transporter code") << str("txt_TransCode") << str("2");
        QTest::newRow("transporter name") << str("dbc_Transporter") << str("City");
        QTest::newRow("product code") << str("txt_ProductCode") << str("2");
        QTest::newRow("product title") << str("dbc_productTitle") << str("Wh");
    }
    void searchListsShowAndNarrow() {
        // This name hides the control<>() helper within the test, which is why the target is
        // looked up with findChild() below.
        QFETCH(QString, control);
        QFETCH(QString, filter);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        auto* target = form->findChild<QWidget*>(control);
        QVERIFY(target);
        // Only the code boxes are emptied; the cast gives null for the title lists, which are left
        // as they are.
        if (auto* code = qobject_cast<QLineEdit*>(target))
            code->clear();
        target->setFocus();
        const Listed seen = pressF1(services.list, target, filter);
        QVERIFY2(seen.captions.size() >= 2, qPrintable(seen.captions.join(str(", "))));
        // value() gives an empty text for a missing column instead of reading past the end, so a
        // list with too few columns fails the check rather than stopping the program.
        QVERIFY2(!seen.firstRow.value(0).isEmpty() && !seen.firstRow.value(1).isEmpty(),
                 qPrintable(seen.captions.join(str(", ")) + str(" | ") + seen.firstRow.join(str(", "))));
        // Two records of each kind come from the book and init(); adding one there changes this
        // count and perhaps what the filters leave.
        QCOMPARE(seen.rows, 2);
        QCOMPARE(seen.narrowed, 1);
    }
};

// Creates a full QApplication, which the widgets need; the guiless variant would not be enough
// here.
QTEST_MAIN(TestPurchaseForm)
#include "tst_purchaseform.moc"
