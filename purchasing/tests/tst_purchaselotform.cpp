// The purchase invoice by lots driven through its named controls: a new invoice with lot numbers,
// Utrai and its description to Save with its vouchers and Print, the line check and refusals, the
// party's rate, edit and delete, daily-closing posting and the posting setting changed between a
// save and a change, Urdu typing, and every box given one character more than it holds.
#include "documents/core/DocumentKinds.h"
#include "frame/core/UrduKeyMap.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Clock.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "purchasing/core/PurchaseKinds.h"
#include "purchasing/frm_PurchaseStyle2.h"
#include "purchasing/tests/FormDriving.h"
#include "purchasing/tests/PurchaseBook.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/PageFigures.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace purchasetest;
using purchasing::frm_PurchaseStyle2;
using testsupport::count;
using testsupport::FormServices;
using testsupport::MsgBoxRecorder;

namespace {

// What the ledger credits the supplier, over every voucher.
db::Currency supplierCredited() {
    // Summed over all vouchers on purpose: an amount posted both by a document's own voucher and
    // by its day's would show up doubled here.
    const db::Recordset rs = db::Recordset::open(
        str("SELECT Amount FROM VoucherDetails WHERE AccountNo = ? AND DrOrCr = 'Cr'"), {kSupplier});
    db::Currency credited;
    for (int r = 0; r < rs.recordCount(); ++r)
        credited += db::Currency::fromVariant(rs.at(r, str("Amount")));
    return credited;
}

// Has no WHERE, so it names the right document only while the table holds a single one; the tests
// call it after their first save.
qint64 onlyDocument() {
    return db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
}

// Gives each line as "lot amount" in the order the lines were stored. A line without a lot keeps
// the separating space, as in " 3253".
QStringList lineRows(qint64 salesId) {
    const db::Recordset rs = db::Recordset::open(
        str("SELECT LotNo, Amount FROM data_SalesDetailInfo WHERE SalesID = ? ORDER BY SalesDetailID"), {salesId});
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.at(r, str("LotNo")).toString() + str(" ") +
                   db::Currency::fromVariant(rs.at(r, str("Amount"))).toPlainString();
    return out;
}

} // namespace

// Each test opens the real window on a fresh book, types into controls found by name and then
// checks both the window and the tables. cmd_New has two roles: in Browse it starts an invoice,
// and while one is being entered or edited it saves it. MsgBoxRecorder collects the messages, so
// an empty list means that nothing was asked or refused.
class TestPurchaseLotForm : public QObject {
    Q_OBJECT

    Book m_book;
    // A member, so that the folder handed to printInto lasts through all the tests; QTemporaryDir
    // removes it when the test object goes.
    QTemporaryDir m_dir;

    frm_PurchaseStyle2* open() { return openForm<frm_PurchaseStyle2>(); }

    // Types one line into the entry strip and presses Add. The code goes first because the window
    // fills in the rate from product and party; the rate typed last replaces it. Whether the line
    // was taken is for the caller to check, since Add can refuse it.
    void addLine(QWidget* form, int code, const char* lot, const char* quantity, const char* weight,
                 const char* rate) {
        type(form, "txt_ProductCode", QString::number(code));
        type(form, "txt_LotNo", str(lot));
        type(form, "txt_Quantity", str(quantity));
        type(form, "txt_Weight", str(weight));
        type(form, "txt_rate", str(rate));
        button(form, "cmd_AddEntry")->click();
    }

    // Rice by weight in lot L-7, wheat by count in lot L'8, charges, discount, cash and Utrai.
    void enterInvoice(QWidget* form, bool started = false) {
        // A caller that has already pressed New passes started, as a second press would try to
        // save the empty invoice.
        if (!started)
            button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        type(form, "txt_VehicleNo", str("LHR-1"));
        // With a weight the amount goes by weight, the rate being for 40: 400 x 1000 / 40 = 10000.
        // The blanks around the lot are to be trimmed.
        addLine(form, 1, " L-7 ", "10", "400", "1000");
        // Without a weight the amount goes by count: 50 x 30 = 1500.
        addLine(form, 2, "L'8", "50", "", "30");
        type(form, "txt_Bardana", str("200"));
        type(form, "txt_Tulai", str("150"));
        type(form, "txt_SpecicalDisc", str("30"));
        type(form, "txt_CashPaid", str("5000"));
        // Utrai stays out of the net: it is paid in cash and posted in the cash voucher beside the
        // cash paid.
        type(form, "txt_Utrai", str("600"));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        printInto(m_dir);
    }
    // Runs before each test and each data row. The settings belong to the whole process, so the
    // layout and the language of the description are set here before a window is opened.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        m_book = windowBook();
        frame::AppSettings.DefaultPurchaseVoucher = str("Style-2");
        frame::AppSettings.ShowBUTitleAsCompanyName = false;
    }
    // Qt calls this after each test and each data row, also when a check failed, so an open
    // window, a fixed clock or the Purchase hooks of one test do not reach the next.
    void cleanup() {
        db::clock::setFixed({});
        documents::registerKindHooks(documents::KindId::Purchase, {});
        closeForms<frm_PurchaseStyle2>();
    }
    void cleanupTestCase() { db::closeShared(); }

    void newInvoiceSavedWithUtraiInCash() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), str(" Purchase Invoice - 2"));
        // This layout has no box for the bill number or the salesman, which is why the saved
        // EmployeeID is NULL and why an update must leave those columns alone.
        QVERIFY(!form->findChild<QWidget*>(str("txt_BillNo")));
        QVERIFY(!form->findChild<QWidget*>(str("dbc_Employee")));
        button(form, "cmd_New")->click();
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        QCOMPARE(text(form, "txt_description"), str("PV.No. 1"));
        enterInvoice(form, true);
        // Joined into one text, so a failed comparison prints the messages themselves.
        QCOMPARE(box.texts().join(str(" | ")), QString());
        auto* grid = control<QTableWidget>(form, "Grid");
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), str("Lot No"));
        QCOMPARE(grid->item(0, 3)->text(), str("L-7"));
        // 10 + 50 bags; the count is used, not the weight.
        QCOMPARE(text(form, "txt_NetQty"), str("60"));
        // 10000 + 1500 goods. Bardana 200, Tulai 150 and commission 180 bring the gross to 12030,
        // and the discount of 30 brings the net to 12000.
        QCOMPARE(text(form, "txt_TotalAmount"), str("11500"));
        QCOMPARE(text(form, "txt_Commission"), str("180"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("12030"));
        QCOMPARE(text(form, "txt_NetAmount"), str("12000"));
        // Adding lines has replaced "PV.No. 1" with the text built from the bags and the vehicle;
        // the vouchers below carry the same text.
        QCOMPARE(text(form, "txt_description"), str("60 Bag Purchase Bill, Veh # LHR-1"));
        button(form, "cmd_New")->click(); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);

        const qint64 id = onlyDocument();
        QCOMPARE(lineRows(id), QStringList({str("L-7 10000"), str("L'8 1500")}));
        // Utrai has no column of its own name: it is stored in Freight.
        QCOMPARE(docColumn(id, "Freight").toDouble(), 600.0);
        // Columns without a box are stored as NULL, not as 0 or an empty text.
        QVERIFY(docColumn(id, "EmployeeID").isNull());
        QVERIFY(docColumn(id, "TransporterID").isNull());
        const qint64 pv = docColumn(id, "AccountVoucherID").toLongLong();
        QCOMPARE(header(pv, "VoucherNo").toString(), str("PV-1"));
        QCOMPARE(voucherImbalance(pv), db::Currency());
        // The supplier is credited with the net of 12000, after the discount and without the Utrai
        // of 600.
        QVERIFY(voucherLines(pv).contains(str("210001 Cr 12000 60 Bag Purchase Bill, Veh # LHR-1")));
        // One cash voucher holds two balanced pairs, 5000 for the cash paid and 600 for the Utrai,
        // so 5600 leaves the cash account. Each pair has its own wording.
        QCOMPARE(voucherLines(docColumn(id, "CashVoucherID").toLongLong()),
                 QStringList({str("210001 Dr 5000 Freight Charges LHR-1"), str("120001 Cr 5000 Freight Charges LHR-1"),
                              str("210001 Dr 600 60 Bag Purchase Bill, Veh # LHR-1, Utrai"),
                              str("120001 Cr 600 60 Bag Purchase Bill, Veh # LHR-1, Utrai")}));
        // Shown again as stored, lots included.
        QCOMPARE(grid->item(1, 3)->text(), str("L'8"));
        QCOMPARE(text(form, "txt_Utrai"), str("600"));

        // Each print style opens a report window of its own, so three prints leave three windows
        // in the area.
        for (int style = 0; style < 3; ++style) {
            control<QComboBox>(form, "cbo_PrintStyle")->setCurrentIndex(style);
            button(form, "cmd_Print")->click();
        }
        QCOMPARE(services.area.subWindowList().size(), 3);
        auto* viewer = qobject_cast<frame::frm_ReportViewer*>(services.area.subWindowList().first()->widget());
        QVERIFY(viewer);
        QVERIFY2(viewer->Temp->pageText(0).contains(str("Rice")), qPrintable(viewer->Temp->pageText(0)));
        QCOMPARE(box.texts(), QStringList());
        // The Urdu bill adds up to the net the window showed; the Utrai paid in cash is not on it.
        auto* urdu = qobject_cast<frame::frm_ReportViewer*>(services.area.subWindowList().at(2)->widget());
        QVERIFY(urdu);
        const QString mismatch = testsupport::urduBillMismatch(urdu->Temp->pageText(0), 11500, 12000);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // Go finds purchases by their number in the session.
        type(form, "txt_VNo", str("2"));
        button(form, "cmd_GO")->click();
        QCOMPARE(box.texts(), QStringList({str("Sorry.. Voucher No Not Found...")}));
        type(form, "txt_VNo", str("1"));
        button(form, "cmd_GO")->click();
        QCOMPARE(box.texts().size(), 1);
        QCOMPARE(text(form, "txt_Utrai"), str("600"));
    }

    // Enter in the party code goes to the quantity, in the product code to the lot; a line taken
    // back brings its lot back.
    void enterMovesAndTakingBack() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        QTest::keyClick(control<QLineEdit>(form, "txt_PartyCode"), Qt::Key_Return);
        // The focus may move only when events are next handled, so the check is repeated until it
        // holds or times out.
        QTRY_COMPARE(focusName(form), str("txt_Quantity"));
        type(form, "txt_ProductCode", str("2"));
        QTest::keyClick(control<QLineEdit>(form, "txt_ProductCode"), Qt::Key_Return);
        QTRY_COMPARE(focusName(form), str("txt_LotNo"));
        type(form, "txt_LotNo", str("A1"));
        type(form, "txt_Quantity", str("3"));
        type(form, "txt_rate", str("0")); // no rate needed here
        button(form, "cmd_AddEntry")->click();
        auto* grid = control<QTableWidget>(form, "Grid");
        QCOMPARE(grid->rowCount(), 1);
        // No vehicle was typed, so the text ends after the bags.
        QCOMPARE(text(form, "txt_description"), str("3 Bag Purchase Bill"));
        // A click on a row takes the line back into the entry strip and out of the grid. The mouse
        // event goes to the viewport because visualItemRect() is in its coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 2)).center());
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(text(form, "txt_LotNo"), str("A1"));
        QCOMPARE(text(form, "txt_Quantity"), str("3"));
        // Taking back the last line leaves the description as it was; it returns neither to
        // "PV.No." nor to a count of 0.
        QCOMPARE(text(form, "txt_description"), str("3 Bag Purchase Bill"));
        QCOMPARE(box.texts(), QStringList());
    }

    // The rate is the newest of the product bought from the chosen party, none from another.
    void rateFollowsTheParty() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterInvoice(form);
        // The first press saves the invoice, giving the supplier a purchase of product 1 at 1000;
        // the press after the message check starts the next invoice.
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList());
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        type(form, "txt_ProductCode", str("1"));
        QCOMPARE(text(form, "txt_rate"), str("1000"));
        // The product stays in the strip while the party changes, and the rate is looked up again
        // each time: party 2 has sold none of it, so 0 replaces the 1000.
        type(form, "txt_PartyCode", str("2"));
        QCOMPARE(text(form, "txt_rate"), str("0"));
        type(form, "txt_PartyCode", str("1"));
        QCOMPARE(text(form, "txt_rate"), str("1000"));
    }

    // Each row spoils one thing and fills in the others, so the message and the focused control
    // belong to that one check. An empty vno means that the number given by New is kept.
    void refusals_data() {
        QTest::addColumn<bool>("withParty");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QString>("vno");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no party") << false << true << QString() << str("Please Select The Party...")
                                  << str("dbc_Party");
        QTest::newRow("no lines") << true << false << QString()
                                  << str("Sorry, Empty Detail Of Voucher Not Allowed....") << str("txt_ProductCode");
        // A number of 0 counts as missing. The focus goes to the product code, not to the number
        // box.
        QTest::newRow("no v.no") << true << true << str("0") << str("Invalid or Missing V.No.")
                                 << str("txt_ProductCode");
    }
    void refusals() {
        QFETCH(bool, withParty);
        QFETCH(bool, withLine);
        QFETCH(QString, vno);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        if (withParty)
            type(form, "txt_PartyCode", str("1"));
        if (withLine)
            addLine(form, 1, "", "10", "", "5");
        // setText() changes the box without the textEdited or editingFinished signals that typing
        // would raise.
        if (!vno.isEmpty())
            control<QLineEdit>(form, "txt_VNo")->setText(vno);
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList{message});
        QCOMPARE(focusName(form), focus);
        // A refused save keeps the window in New with the entry in place, and nothing is stored.
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
    }

    void lineCheck_data() {
        QTest::addColumn<bool>("autoPost");
        QTest::addColumn<bool>("duplicates");
        QTest::addColumn<QString>("message");
        QTest::newRow("duplicate product") << false << false << str("This Product has Been Already Entered...");
        QTest::newRow("duplicates allowed") << false << true << QString();
        // Both settings are on, and the second line is still refused: allowing duplicates does not
        // lift the limit of one product, even when the second line repeats the first product.
        QTest::newRow("one product per voucher")
            << true << true << str("You Can Purchase Only One Product In One Voucher");
    }
    void lineCheck() {
        QFETCH(bool, autoPost);
        QFETCH(bool, duplicates);
        QFETCH(QString, message);
        FormServices services;
        MsgBoxRecorder box;
        frame::AppSettings.AutoProductPurchaseVoucherPost = autoPost;
        frame::AppSettings.AllowDuplicateInSystemVouchers = duplicates;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        // The rate is left empty, which the line check accepts. The two lines differ in their lot,
        // yet the same product still counts as a duplicate.
        addLine(form, 1, "L1", "1", "", "");
        addLine(form, 1, "L2", "1", "", "");
        QCOMPARE(box.lastText(), message);
        // An expected message means that the second line was kept out, leaving 1 row; no message
        // means that both are in the grid.
        QCOMPARE(control<QTableWidget>(form, "Grid")->rowCount(), message.isEmpty() ? 2 : 1);
        frame::AppSettings.AutoProductPurchaseVoucherPost = false;
        frame::AppSettings.AllowDuplicateInSystemVouchers = false;
    }

    // Goods lines all of rate 0, which the line check takes, with a charge of a fraction: its
    // rounding has no goods line to go to, so the save is refused before anything is written,
    // whatever the posting setting. Whole charges save.
    void roundingWithoutGoodsRefusedBeforeTheWrite_data() {
        // 10.5 leaves a half to be rounded away, while 10 leaves nothing. Both posting settings
        // must give the same refusal.
        QTest::addColumn<bool>("daily");
        QTest::addColumn<QString>("bardana");
        QTest::addColumn<QString>("refusal");
        const QString reason = str("The goods lines all round to nothing, so the rounding difference of 0.5 has no "
                                   "goods line to go to. Enter goods worth at least 1, or whole amounts.");
        QTest::newRow("per document") << false << str("10.5") << reason;
        QTest::newRow("daily posting") << true << str("10.5") << reason;
        QTest::newRow("whole charges") << false << str("10") << QString();
    }
    void roundingWithoutGoodsRefusedBeforeTheWrite() {
        QFETCH(bool, daily);
        QFETCH(QString, bardana);
        QFETCH(QString, refusal);
        FormServices services;
        MsgBoxRecorder box;
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = daily;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        // A rate of 0 and an empty rate both make a line worth 0, so neither line can take the
        // rounding.
        addLine(form, 1, "L1", "5", "", "0");
        addLine(form, 2, "L2", "3", "", "");
        type(form, "txt_Bardana", bardana);
        // With goods worth 0 the net is the charge alone, shown with its fraction.
        QCOMPARE(text(form, "txt_NetAmount"), bardana);
        button(form, "cmd_New")->click(); // Save
        // Put back before the two ways out below, so both leave the setting off for the tests that
        // follow.
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
        if (refusal.isEmpty()) {
            QCOMPARE(box.texts(), QStringList());
            QCOMPARE(form->mode(), frame::RecordMode::Browse);
            // Goods worth 0 are no obstacle by themselves: with a whole charge the document is
            // stored and its voucher balances.
            QCOMPARE(voucherImbalance(docColumn(onlyDocument(), "AccountVoucherID").toLongLong()), db::Currency());
            return;
        }
        QCOMPARE(box.texts(), QStringList{refusal});
        QCOMPARE(box.messages().first().title, str("Saving Validation"));
        QCOMPARE(focusName(form), str("txt_ProductCode"));
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        // The voucher table is checked as well as the document's, as either kind of posting would
        // leave a row here.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // A document the first layout stored keeps its bill, bility, transporter and salesman through an
    // update here, and its stored line amounts; delete takes its vouchers with it.
    void editKeepsWhatThisLayoutDoesNotShow() {
        FormServices services;
        MsgBoxRecorder box;
        Entry e;
        e.party = m_book.supplier;
        e.billNo = str("0012");
        // By weight the line is worth 130 x 1001 / 40 = 3253.25, but 3253 is stored. An update
        // that worked the amount out afresh could change it.
        e.lines = {{m_book.productA, 2, 130, 1001, 3253}};
        e.gross = 3253;
        db::Transaction transaction;
        // Stored directly and not through the window, which has no box for the bill number. The
        // bility and the salesman are then put in by SQL.
        const qint64 id = documents::insertDocument(documents::Series::Purchase, headerOf(e, m_book.session),
                                                    linesOf(e));
        transaction.commit();
        db::exec(str("UPDATE data_SalesInfo SET BilityNo = 'B-9', EmployeeID = 1 WHERE SalesID = ?"), {id});
        auto* form = open();
        QVERIFY(form);
        // The window opens showing the stored document, so no Go is needed. With the lot at column
        // 3 the amount stands at 7.
        QCOMPARE(control<QTableWidget>(form, "Grid")->item(0, 7)->text(), str("3253"));
        button(form, "cmd_Edit")->click();
        // The one change: Tulai 7 on goods of 3253 makes the 3260 expected in the document and in
        // the ledger.
        type(form, "txt_Tulai", str("7"));
        button(form, "cmd_New")->click(); // Update
        QCOMPARE(box.texts(), QStringList({str("Are you sure you want to Edit this Record...")}));
        QCOMPARE(docColumn(id, "BillNo").toString(), str("0012"));
        QCOMPARE(docColumn(id, "BilityNo").toString(), str("B-9"));
        QCOMPARE(docColumn(id, "EmployeeID").toLongLong(), 1);
        // The line keeps its stored 3253 and its empty lot, hence the space in front.
        QCOMPARE(lineRows(id), QStringList({str(" 3253")}));
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "GrossAmount")).toPlainString(), str("3260"));
        const qint64 pv = docColumn(id, "AccountVoucherID").toLongLong();
        QCOMPARE(voucherImbalance(pv), db::Currency());
        QCOMPARE(supplierCredited().toPlainString(), str("3260"));

        // Cleared so that the question asked by Delete can be compared alone.
        box.clear();
        button(form, "cmd_Delete")->click();
        QCOMPARE(box.texts(), QStringList({str("Are you sure you want to Delete this Record...")}));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // Whichever posting setting saved a back-dated document and whichever changed it, its amounts
    // are in the ledger once: by its own vouchers or in its day's.
    void postingSettingChangedBetweenSaveAndChange_data() {
        QTest::addColumn<bool>("dailyAtSave");
        QTest::addColumn<bool>("dailyAtChange");
        QTest::newRow("saved daily, changed per document") << true << false;
        QTest::newRow("saved per document, changed daily") << false << true;
        QTest::newRow("daily throughout") << true << true;
    }
    void postingSettingChangedBetweenSaveAndChange() {
        QFETCH(bool, dailyAtSave);
        QFETCH(bool, dailyAtChange);
        FormServices services;
        MsgBoxRecorder box;
        // This test needs the kind hooks in place; cleanup takes those of Purchase off again.
        purchasing::registerDocumentKinds();
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = dailyAtSave;
        auto* form = open();
        QVERIFY(form);
        enterInvoice(form);
        type(form, "txt_CashPaid", str("0"));
        // Moving the date to kDay makes this the back-dated document that the rows are about.
        control<QDateEdit>(form, "dtp_Date")->setDate(kDay);
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList());
        const qint64 id = onlyDocument();
        // Daily posting gives the document no voucher of its own, so the column stays NULL;
        // posting per document fills it at the save.
        QCOMPARE(docColumn(id, "AccountVoucherID").isNull(), dailyAtSave);
        // The supplier is credited with the same net of 12000 under either setting; only the
        // voucher that holds it differs.
        QCOMPARE(supplierCredited().toPlainString(), str("12000"));

        // The setting changes while the window is open, so the update must look at how the
        // document was posted as well as at the present setting.
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = dailyAtChange;
        button(form, "cmd_Edit")->click();
        // Tulai goes from 150 to 1150, which raises the net by 1000 to 13000.
        type(form, "txt_Tulai", str("1150"));
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList({str("Are you sure you want to Edit this Record...")}));
        QCOMPARE(supplierCredited().toPlainString(), str("13000"));
        // The sum alone could hide a leftover of the earlier posting; a single credit line shows
        // that it was replaced and not added to.
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ? AND DrOrCr = 'Cr'"),
                       {kSupplier}),
                 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'PV-%'")), 1);
        // Once posted by its own vouchers it keeps them; else its day holds it.
        QCOMPARE(docColumn(id, "AccountVoucherID").isNull(), dailyAtSave && dailyAtChange);

        box.clear();
        button(form, "cmd_Delete")->click();
        QCOMPARE(box.texts(), QStringList({str("Are you sure you want to Delete this Record...")}));
        // Debits are counted too, so the Utrai posting against the supplier must be gone along
        // with the net.
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?"), {kSupplier}), 0);
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
    }

    // Under the company-title setting the description is Urdu: its prefix, right-aligned, keys typed
    // as Urdu letters; without it English, left-aligned, keys as typed.
    void urduDescription_data() {
        QTest::addColumn<bool>("urdu");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("typedA");
        QTest::newRow("english") << false << str("PV.No. 1") << str("a");
        // The expected letter goes through the key map and then the code map, so the row follows
        // any change in either.
        QTest::newRow("urdu") << true << QString::fromUtf8("پرچىز بل نمبر. 1")
                              << QString(frame::urduCodeToUnicode(frame::urduKeyCode('a')));
    }
    void urduDescription() {
        QFETCH(bool, urdu);
        QFETCH(QString, description);
        QFETCH(QString, typedA);
        FormServices services;
        MsgBoxRecorder box;
        // Set before the window opens, as alignment, prefix and typing all depend on it.
        frame::AppSettings.ShowBUTitleAsCompanyName = urdu;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        auto* described = control<QLineEdit>(form, "txt_description");
        QCOMPARE(described->text(), description);
        QCOMPARE(bool(described->alignment() & Qt::AlignRight), urdu);
        described->setFocus();
        // Puts the cursor at the end and drops any selection, which the key would otherwise
        // replace.
        described->end(false);
        QTest::keyClick(described, Qt::Key_A, Qt::NoModifier);
        QCOMPARE(described->text(), description + typedA);
        // Adding a line rewrites the description and discards the letter just typed: "PV.No. 1a"
        // becomes "7 Bag Purchase Bill".
        addLine(form, 1, "", "7", "", "1");
        QCOMPARE(described->text(), str("7") + (urdu ? QString::fromUtf8("نگ پرچىز بل") : str(" Bag Purchase Bill")));
        frame::AppSettings.ShowBUTitleAsCompanyName = false;
    }

    // Each box takes as many characters as it holds and drops the one more.
    void valuesOneLongerThanTheirBox_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<int>("holds");
        // Pairs of a box and the number of characters it holds; the box's name also names the row
        // in the test output.
        for (const auto& [name, holds] : std::initializer_list<std::pair<const char*, int>>{
                 {"txt_PartyCode", 8}, {"txt_VehicleNo", 15}, {"txt_description", 100}, {"txt_ProductCode", 8},
                 {"txt_LotNo", 12}, {"txt_Quantity", 12}, {"txt_Weight", 12}, {"txt_rate", 12},
                 {"txt_Tulai", 6}, {"txt_SpecicalDisc", 6}, {"txt_Utrai", 9}})
            QTest::newRow(name) << str(name) << holds;
    }
    void valuesOneLongerThanTheirBox() {
        QFETCH(QString, boxName);
        QFETCH(int, holds);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        // The digit 1 suits number boxes and text boxes alike. For a box of 8, nine are typed and
        // eight must remain.
        const QString typed = QString(holds + 1, QLatin1Char('1'));
        // The bytes made by toLatin1() last until the end of this statement, long enough for the
        // call; the pointer must not be kept beyond it.
        type(form, boxName.toLatin1().constData(), typed);
        QCOMPARE(text(form, boxName.toLatin1().constData()), typed.left(holds));
    }

    // Cash typed before a charge is typed again over itself stays as typed for a supplier; the cash
    // party's follows the net; a cash left above the net is refused at the save, nothing written.
    void cashStaysAsTyped_data() {
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("tulaiAgain");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("charge typed again") << str("1") << str("500") << str("1400") << QString();
        // An emptied Tulai drops the net from 1500 to the goods' 1000. The 1400 stays in the box
        // and is refused only at the save.
        QTest::newRow("net falls under the cash")
            << str("1") << str("") << str("1400")
            << str("Cash Paid (1400) is more than the Net Amount (1000). Please correct the Cash Paid.");
        // Party 2 is the cash party: retyping the charge sets its cash to the full net of 1500,
        // over the 1400 typed.
        QTest::newRow("cash party follows the net") << str("2") << str("500") << str("1500") << QString();
    }
    void cashStaysAsTyped() {
        QFETCH(QString, party);
        QFETCH(QString, tulaiAgain);
        QFETCH(QString, cash);
        QFETCH(QString, refusal);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", party);
        // 10 x 100 = 1000 of goods, which the Tulai of 500 raises to 1500.
        addLine(form, 1, "L-1", "10", "", "100");
        type(form, "txt_Tulai", str("500"));
        QCOMPARE(text(form, "txt_NetAmount"), str("1500"));
        type(form, "txt_CashPaid", str("1400"));
        // The cash must be typed before this, since the test is about what working the net out
        // again does to it.
        type(form, "txt_Tulai", tulaiAgain);
        QCOMPARE(text(form, "txt_CashPaid"), cash);
        button(form, "cmd_New")->click(); // Save
        if (!refusal.isEmpty()) {
            QCOMPARE(box.texts(), QStringList{refusal});
            // The focus goes to the box that has to be corrected, and the window stays in New.
            QCOMPARE(focusName(form), str("txt_CashPaid"));
            QCOMPARE(form->mode(), frame::RecordMode::New);
            QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
            return;
        }
        QCOMPARE(box.texts(), QStringList());
        const qint64 id = onlyDocument();
        // The cash paid is stored in CashReceived and must equal what the box showed, typed or
        // following the net.
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "CashReceived")).toPlainString(), cash);
        const QStringList paid = voucherLines(docColumn(id, "CashVoucherID").toLongLong());
        // No vehicle was typed here, so the wording ends at "Freight Charges", where
        // newInvoiceSavedWithUtraiInCash has LHR-1 after it.
        QVERIFY2(paid.contains(str("120001 Cr ") + cash + str(" Freight Charges")),
                 qPrintable(paid.join(str(" | "))));
    }

    // A net below 0 leaves the cash box at 0, whatever is typed there, and 0 is saved: no cash voucher.
    void negativeNetLeavesCashAtZero() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        addLine(form, 1, "L-1", "1", "", "125");
        type(form, "txt_Tulai", str("53.5"));
        type(form, "txt_SpecicalDisc", str("829"));
        // 125 of goods + 53.5 Tulai - 829 discount = -650.5.
        QCOMPARE(text(form, "txt_NetAmount"), str("-650.5")); // a charge typed is taken exactly
        type(form, "txt_CashPaid", str("0"));
        QCOMPARE(text(form, "txt_CashPaid"), str("0"));
        // A typed 5 falls back to 0 at once, so no message is needed at the save.
        type(form, "txt_CashPaid", str("5"));
        QCOMPARE(text(form, "txt_CashPaid"), str("0"));
        button(form, "cmd_New")->click(); // Save
        // The net has a half here too, but unlike goods worth 0 the line of 125 can take the
        // rounding, so the save goes through.
        QCOMPARE(box.texts(), QStringList());
        const qint64 id = onlyDocument();
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "CashReceived")), db::Currency());
        // With no cash and no Utrai there is nothing to pay, and the column stays NULL; the
        // purchase voucher is still written and balances.
        QVERIFY(docColumn(id, "CashVoucherID").isNull());
        QCOMPARE(voucherImbalance(docColumn(id, "AccountVoucherID").toLongLong()), db::Currency());
    }

    // A line worth more than money holds is refused at Add, naming it, and never goes into the grid;
    // nothing is written.
    void lineBeyondMoneyRefused() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        // Both numbers fill their boxes of 12 characters; multiplied they come close to 10 to the
        // power of 24.
        addLine(form, 1, "L", "999999999999", "", "999999999999");
        // The line is named by the place it would have taken in the grid, 1, though it never gets
        // there.
        QCOMPARE(box.texts(), QStringList({str("The Amount of line 1 is out of range: no amount can be that large.")}));
        QCOMPARE(control<QTableWidget>(form, "Grid")->rowCount(), 0);
        button(form, "cmd_New")->click();
        // Save asks to add the line left in the strip, which is refused again by name.
        const QString tooLarge = str("The Amount of line 1 is out of range: no amount can be that large.");
        // The recorder still holds the message from Add, so it comes first; then come the question
        // and, once that is answered with yes, the same refusal again.
        QCOMPARE(box.texts(),
                 QStringList({tooLarge, str("The Entry above is not Added. Do you want to Add it before Save?"),
                              tooLarge}));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
    }
};

QTEST_MAIN(TestPurchaseLotForm)
#include "tst_purchaselotform.moc"
