// The second sales layout driven through its named controls: brokery outside the gross and the
// Bhrti, Loading and Kraya charges inside it, the description in English and Urdu, the lot look-up
// on Enter, a line taken back, a sale saved with balanced vouchers, printed, changed and deleted,
// the daily-closing posting switched midway, and boxes that take no more than their length.
#include "documents/core/InvoicePrint.h"
#include "frame/core/Lookups.h"
#include "frame/frm_ReportViewer.h"
#include "parties/tests/MasterDriver.h"
#include "platform/db/Clock.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "sales/core/SalesEntry.h"
#include "sales/core/SalesEntry2.h"
#include "sales/core/SalesKinds.h"
#include "sales/frm_SalesStyle1.h"
#include "sales/frm_SalesStyle2.h"
#include "sales/tests/SalesBook.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/PageFigures.h"
#include "tests/support/Queries.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QtTest>

using namespace salestest;
using mastertest::click;
using mastertest::control;
using testsupport::count;
using testsupport::MsgBoxRecorder;

namespace {

// Account codes for the three charges. init() creates them as accounts and writes them into
// gen_AppConfig, so voucher lines such as "510006 Cr 3" and the sums by account can be checked
// against them.
constexpr int kBhrti = 510006, kLoading = 510007, kKraya = 510008;

// Replaces a box's text through real key events, so the form reacts as it does to a user,
// including the textEdited signal that setText() doesn't send. Backspace has its own step because
// keyClicks() with an empty text sends no key: without it, type(form, name, "") would leave the
// old text standing. The box is therefore empty for a moment on each call, and the form works out
// its figures for that state too; cashStaysAsTyped() depends on this.
void type(QWidget* form, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(form, name);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QString text(QWidget* form, const char* name) {
    return control<QLineEdit>(form, name)->text();
}

// Fills the entry boxes and adds the line to the grid. Supplier and vehicle are not touched, so
// the line takes whatever those boxes hold; a test that wants them on a line types them before
// this call. An omitted lot clears the lot box rather than keeping the last one.
void addLine(QWidget* form, int code, const QString& quantity, const QString& weight, const QString& rate,
             const QString& lot = {}) {
    type(form, "txt_ProductCode", QString::number(code));
    if (form->findChild<QLineEdit*>(str("txt_LotNo"))) // the first layout has none
        type(form, "txt_LotNo", lot);
    type(form, "txt_Quantity", quantity);
    type(form, "txt_Weight", weight);
    type(form, "txt_rate", rate);
    click(form, "cmd_AddEntry");
}

// Picks the list entry by its key, such as a PartyID, not by the text shown.
void choose(QWidget* form, const char* list, const QVariant& key) {
    control<ui::DataCombo>(form, list)->setBoundText(key);
}

QVariant chosen(QWidget* form, const char* list) {
    return control<ui::DataCombo>(form, list)->boundText();
}

// Writes a purchase with one line straight into the tables and returns its SalesID. No form takes
// part and no voucher is written, so the account sums stay as they were. The number, supplier,
// vehicle, product and lot are what the lot tests look up; weight and amount are plain zeros.
qint64 purchase(int number, int session, int supplier, const QString& vehicle, int product,
                const QString& lot, double quantity) {
    const qint64 id = db::insertReturningId(
        str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, PartyID, VehicleNo) "
            "VALUES ('PURCHASE', ?, ?, ?, ?, ?) RETURNING SalesID"),
        {number, kDay, session, supplier, vehicle});
    // The line needs the SalesID returned by the header's insert, so the header goes first.
    db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, UnitRate, Amount, "
                 "LotNo) "
                 "VALUES (?, ?, ?, 0, 100, 0, ?)"),
             {id, product, quantity, lot});
    return id;
}

// Gives the nearest named widget that has the focus. focusWidget() can return an unnamed inner
// child of a compound control, so the loop climbs until it meets an object name. The result is
// null when nothing has the focus or no ancestor has a name, and the callers here use it without a
// check.
QWidget* focused(QWidget* form) {
    QWidget* focus = form->focusWidget();
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus;
}

} // namespace

// Each test, and each row of a table-driven test, runs between init() and cleanup(), with its own
// sales book in m_book. The tests work the form by control name and then read the tables and
// vouchers back. Two buttons change their role: cmd_New starts a sale and, while one is being
// entered or edited, saves it; cmd_Close cancels an entry that is open. MsgBoxRecorder collects
// the messages, so an empty list of texts shows that a step raised none.
class TestSalesStyle2 : public QObject {
    Q_OBJECT

    SalesBook m_book;

    // The result can be null, so each caller checks it before going on.
    sales::frm_SalesStyle2* open() { return mastertest::open(new sales::frm_SalesStyle2); }
    // A test's rows for the first layout and this one, as the column "second".
    static void eitherLayout() {
        QTest::addColumn<bool>("second");
        QTest::newRow("first layout") << false;
        QTest::newRow("second layout") << true;
    }
    // This layout, or the first.
    frame::RecordForm* openLayout(bool second) {
        if (second)
            return open();
        return mastertest::open(new sales::frm_SalesStyle1);
    }

    // A sale to customer one through the broker: two lines of lot L1 and every charge.
    sales::frm_SalesStyle2* enterSale() {
        auto* form = open();
        if (!form)
            return nullptr;
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("4"));
        choose(form, "dbc_Broker", m_book.broker);
        // Without a weight the amount is quantity × rate; the second line has one, so both ways of
        // working out an amount are in the sale.
        addLine(form, 1, str("20"), str(""), str("100"), str("L1"));
        addLine(form, 2, str("1"), str("100"), str("1250"), str("L1"));
        // The five charges all differ, so a figure that lands in the wrong account or beside the
        // wrong caption shows up.
        type(form, "txt_Bardana", str("20"));
        type(form, "txt_Tulai", str("5"));
        type(form, "txt_Bhrti", str("3"));
        type(form, "txt_Loading", str("2"));
        type(form, "txt_Kraya", str("4"));
        type(form, "txt_SpecicalDisc", str("30"));
        type(form, "txt_CashReceived", str("1000"));
        type(form, "txt_Freight", str("50"));
        return form;
    }

private Q_SLOTS:
    void initTestCase() { sales::registerDocumentKinds(); } // the day posting of sales
    // Qt Test calls this before each row of a table-driven test as well, so no row sees the sales
    // of the row before it.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // Fixes the program's clock so that dates and times don't depend on the day the tests run;
        // cleanup() releases it.
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 30)));
        // Has to come before the accounts below, which are added for this book's session.
        m_book = makeSalesBook();
        fx::addAccount(kBhrti, str("Bhrti"), 510000, false, {m_book.session});
        fx::addAccount(kLoading, str("Loading"), 510000, false, {m_book.session});
        fx::addAccount(kKraya, str("Kraya"), 510000, false, {m_book.session});
        // Ties each charge to its account. The settings loaded further down have to see these
        // values, so this update comes before the load.
        db::exec(str("UPDATE gen_AppConfig SET BhrtiAccount = ?, LoadingAccount = ?, SvKrayaAccount = ?"),
                 {kBhrti, kLoading, kKraya});
        testsupport::rights::addLogin(0, testsupport::rights::stored(str("QQ")));
        db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1)"));
        // Gives the product with code 1 a commission while code 2 has none. That is why the row
        // with charges in brokeryGrossAndNet() expects 16 and the rows for code 2 expect 0.
        db::exec(str("UPDATE gen_ProductsInfo SET CalculateCommission = 1 WHERE ProductID = ?"),
                 {m_book.productA});
        // AppSettings is global and outlives a test. It is loaded after the table updates, and the
        // two switches are set after the load, so that a test which turned one on doesn't pass it
        // to the next.
        frame::LoadApplicationSettings();
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
        frame::AppSettings.ShowBUTitleAsCompanyName = false;
    }
    // Runs after a failed check too. QVERIFY and QCOMPARE leave the test function at once, so
    // forms can still be open here.
    void cleanup() {
        db::clock::setFixed({});
        // The forms are gathered first and deleted afterwards. QPointer turns null if deleting one
        // form also destroys another in the list, and deleting a null pointer does nothing.
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<sales::frm_SalesStyle2*>(w) || qobject_cast<sales::frm_SalesStyle1*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        // Carries out deletions requested with deleteLater(), which would otherwise wait for an
        // event loop and could reach into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { db::closeShared(); }

    // Brokery is 3 per cent of the total, halves to even, while a broker is chosen; it never enters
    // the gross, which the Bhrti, Loading and Kraya charges do.
    void brokeryGrossAndNet_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("broker");
        QTest::addColumn<QStringList>("charges");  // Bardana, Tulai, Bhrti, Loading, Kraya, Discount
        QTest::addColumn<QStringList>("expected"); // Brokery, Commission, Gross, Net
        // Six entries, in the order of the boxes array in the test, which reads six by index. An
        // empty entry leaves its box untouched.
        const QStringList none{str(""), str(""), str(""), str(""), str(""), str("")};
        // 3 per cent of 50 is 1.5, which goes up to the even 2.
        QTest::newRow("50") << 2 << "1"
                            << "50" << true << none << QStringList{"2", "0", "50", "50"};
        // 4.5 goes down to the even 4; rounding halves up would give 5.
        QTest::newRow("150") << 2 << "1"
                             << "150" << true << none << QStringList{"4", "0", "150", "150"};
        // 7.5 goes up to the even 8; rounding halves down would give 7.
        QTest::newRow("250") << 2 << "1"
                             << "250" << true << none << QStringList{"8", "0", "250", "250"};
        // 37.5 goes up to the even 38. The gross stays 1250, so the brokery is not in it.
        QTest::newRow("1250") << 2 << "1"
                              << "1250" << true << none << QStringList{"38", "0", "1250", "1250"};
        // The same line as the row before but without a broker, so the brokery has to drop from 38
        // to 0.
        QTest::newRow("no broker") << 2 << "1"
                                   << "1250" << false << none << QStringList{"0", "0", "1250", "1250"};
        // The line is 10 × 100 = 1000, and the brokery is 30. The charges 20 + 5 + 3 + 2 + 4 = 34
        // and the commission of 16 bring the gross to 1050, and the discount of 12.5 leaves a net
        // of 1037.5, shown with its half.
        QTest::newRow("charges inside, discount of a half")
            << 1 << "10"
            << "100" << true << QStringList{str("20"), str("5"), str("3"), str("2"), str("4"), str("12.5")}
            << QStringList{"30", "16", "1050", "1037.5"};
    }
    void brokeryGrossAndNet() {
        QFETCH(int, code);
        QFETCH(QString, quantity);
        QFETCH(QString, rate);
        QFETCH(bool, broker);
        QFETCH(QStringList, charges);
        QFETCH(QStringList, expected);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        // A new sale has to start without a broker; if one were chosen already, the row without a
        // broker would test nothing.
        QVERIFY(!chosen(form, "dbc_Broker").isValid() || chosen(form, "dbc_Broker").isNull());
        if (broker)
            choose(form, "dbc_Broker", m_book.broker);
        addLine(form, code, quantity, str(""), rate);
        const char* boxes[] = {"txt_Bardana", "txt_Tulai", "txt_Bhrti",
                               "txt_Loading", "txt_Kraya", "txt_SpecicalDisc"};
        for (int i = 0; i < 6; ++i)
            if (!charges[i].isEmpty())
                type(form, boxes[i], charges[i]);
        // If the freight entered the gross or the net, every expected figure for them would be off
        // by 75.
        type(form, "txt_Freight", str("75")); // outside the gross too
        QCOMPARE(box.texts(), QStringList());
        // All four boxes are compared in one list, so a failure shows the figures together.
        QCOMPARE((QStringList{text(form, "txt_Brokery"), text(form, "txt_Commission"),
                              text(form, "txt_GrossAmount"), text(form, "txt_NetAmount")}),
                 expected);
    }

    // The description names the invoice's bags and the vehicle of the line added last; under the
    // Urdu switch in Urdu. A vehicle of blanks counts as one.
    void description_data() {
        QTest::addColumn<bool>("urdu");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("description");
        QTest::newRow("english") << false << ""
                                 << "SV.No. 1"
                                 << "7 Bag Sale Bill";
        QTest::newRow("english, vehicle") << false << "LHR 1"
                                          << "SV.No. 1"
                                          << "7 Bag Sale Bill, Veh # LHR 1";
        // The text ends in three blanks: one that follows "Veh #" and the two of the vehicle
        // itself. The vehicle is not trimmed here.
        QTest::newRow("english, blanks") << false << "  "
                                         << "SV.No. 1"
                                         << "7 Bag Sale Bill, Veh #   ";
        QTest::newRow("urdu") << true << ""
                              << "سىل بل نمبر. 1"
                              << "7نگ سىل بل";
        QTest::newRow("urdu, vehicle") << true << "LHR 1"
                                       << "سىل بل نمبر. 1"
                                       << "7نگ سىل بل گاڑى نمبرLHR 1";
    }
    void description() {
        QFETCH(bool, urdu);
        QFETCH(QString, vehicle);
        QFETCH(QString, prefix);
        QFETCH(QString, description);
        // Set before the form is opened. This switch selects the Urdu wording.
        frame::AppSettings.ShowBUTitleAsCompanyName = urdu;
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        // Before any line is added the box holds just the sale's number, which is 1 in a fresh
        // book.
        QCOMPARE(text(form, "txt_description"), prefix);
        addLine(form, 2, str("3"), str(""), str("10"));
        // Set between the two lines, so the first is added without a vehicle and the second with
        // one. The description has to follow the second.
        control<QLineEdit>(form, "txt_VehicleNo")->setText(vehicle);
        addLine(form, 1, str("4"), str(""), str("10"));
        QCOMPARE(text(form, "txt_description"), description);
        QCOMPARE(text(form, "txt_VehicleNo"), vehicle); // kept for the next line
    }

    // Enter in the lot box takes the supplier, vehicle and lot text of the lot's newest purchase (of
    // the chosen product); a lot without a purchase empties them; an empty box looks nothing up.
    void lotLookup_data() {
        QTest::addColumn<QString>("lot");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("supplierCode");
        QTest::addColumn<QString>("vehicle");
        // Product code 1 is on purchase 13, from the party with code 5 and vehicle KHI-9.
        QTest::newRow("newest purchase") << "L1" << 1 << "5"
                                         << "KHI-9";
        // Purchase 13 is newer and has the same lot, but for another product. Code 2 therefore has
        // to reach back to purchase 12; a look-up by lot alone would give KHI-9.
        QTest::newRow("of the chosen product") << "L1" << 2 << "1"
                                               << "LHR-1";
        QTest::newRow("no purchase") << "L9" << 1 << ""
                                     << "";
        // A leading blank and small letters still find L1, and the box then shows the purchase's
        // own spelling.
        QTest::newRow("in small letters") << " l1" << 2 << "1"
                                          << "LHR-1";
        // The supplier and vehicle typed beforehand stay, where the row without a purchase has
        // them emptied.
        QTest::newRow("empty box") << "" << 1 << "3"
                                   << "OLD";
    }
    void lotLookup() {
        QFETCH(QString, lot);
        QFETCH(int, code);
        QFETCH(QString, supplierCode);
        QFETCH(QString, vehicle);
        purchase(12, m_book.session, m_book.supplier, str("LHR-1"), m_book.productB, str("L1"), 40);
        // The same lot as the purchase before, with another product, party and vehicle, so the
        // result tells which of the two was found.
        purchase(13, m_book.session, m_book.customer2, str("KHI-9"), m_book.productA, str("L1"), 10);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        // Values that no purchase has. They show whether Enter replaced them, emptied them or left
        // them alone.
        type(form, "txt_SupplierCode", str("3"));
        type(form, "txt_VehicleNo", str("OLD"));
        type(form, "txt_ProductCode", QString::number(code));
        type(form, "txt_LotNo", lot);
        // The look-up hangs on the Return key, so typing the lot alone isn't enough.
        QTest::keyClick(control<QLineEdit>(form, "txt_LotNo"), Qt::Key_Return);
        // QTRY_COMPARE keeps trying for a while, because the focus may move only once pending
        // events have run. The checks below rely on the look-up being over by then.
        QTRY_COMPARE(focused(form)->objectName(), str("txt_Quantity"));
        QCOMPARE(text(form, "txt_SupplierCode"), supplierCode);
        // The code box and the supplier list have to agree: the list's key is the PartyID that
        // belongs to the code shown, and it is empty when the code is.
        QCOMPARE(chosen(form, "dbc_Supplier").toString(),
                 supplierCode.isEmpty() ? QString() : QString::number(frame::GetPartyID(supplierCode)));
        QCOMPARE(text(form, "txt_VehicleNo"), vehicle);
        // A lot a purchase holds is shown as the purchase wrote it.
        QCOMPARE(text(form, "txt_LotNo"), supplierCode.isEmpty() || lot.isEmpty() ? lot : str("L1"));
        QCOMPARE(box.texts(), QStringList());
    }

    // A line carries its lot, supplier and vehicle; taken back, they return to the entry.
    void lineCarriesItsLotAndComesBack() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        // Added before the supplier, vehicle and lot are typed, so these cells show how a line
        // without them is held: empty texts, and a supplier of 0.
        addLine(form, 2, str("5"), str(""), str("10")); // no lot, no supplier
        type(form, "txt_SupplierCode", str("1"));
        type(form, "txt_VehicleNo", str("LHR-1 "));
        // The blanks around the lot, and the one after the vehicle above, are trimmed when the
        // line is added, as the columns below show.
        addLine(form, 1, str("4"), str("80"), str("400"), str(" L1 "));
        QCOMPARE(mastertest::column(form, 3), (QStringList{str(""), str("L1")}));
        QCOMPARE(mastertest::column(form, 8), (QStringList{str("0"), QString::number(m_book.supplier)}));
        QCOMPARE(mastertest::column(form, 9), (QStringList{str(""), str("LHR-1")}));
        // Overwrites the entry boxes first, so that values which come back can only be from the
        // line and not left over.
        type(form, "txt_SupplierCode", str("5"));
        type(form, "txt_VehicleNo", str("X"));
        // Makes the second line current before it is clicked.
        control<QTableWidget>(form, "Grid")->setCurrentCell(1, 2);
        // A click on a grid line takes it back into the entry. The item's rectangle is in viewport
        // coordinates, so the click has to go to the viewport and not to the table.
        QTest::mouseClick(control<QTableWidget>(form, "Grid")->viewport(), Qt::LeftButton, {},
                          control<QTableWidget>(form, "Grid")
                              ->visualItemRect(control<QTableWidget>(form, "Grid")->item(1, 2))
                              .center());
        // The line is moved, not copied: it leaves the grid while it is being edited.
        QCOMPARE(control<QTableWidget>(form, "Grid")->rowCount(), 1);
        QCOMPARE(text(form, "txt_LotNo"), str("L1"));
        QCOMPARE(text(form, "txt_rate"), str("400"));
        // 80 × 400 / 40 = 800. The line has a weight, so its quantity of 4 plays no part.
        QCOMPARE(text(form, "txt_Amount"), str("800"));
        // The list goes back to the line's supplier, whose code is 1, although the code box beside
        // it still reads 5.
        QCOMPARE(chosen(form, "dbc_Supplier").toLongLong(), m_book.supplier);
        QCOMPARE(text(form, "txt_SupplierCode"), str("5")); // the code box keeps what it had
        QCOMPARE(text(form, "txt_VehicleNo"), str("LHR-1"));
        QTRY_COMPARE(focused(form)->objectName(), str("txt_LotNo"));
        QCOMPARE(box.texts(), QStringList());
    }

    // A lot typed in other letters or with blanks is stored as the lot's purchase (of the line's
    // product) wrote it, and shown so once saved; a lot no purchase holds is stored as typed.
    void lotStoredAsItsPurchaseWroteIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("stored");
        QTest::newRow("small letters") << str("l7") << 1 << str("L7");
        QTest::newRow("blanks around") << str(" L7 ") << 1 << str("L7");
        // The purchase of L7 is for product code 1. Code 2 finds no purchase of its own, so the
        // lot keeps its small letter.
        QTest::newRow("another product's lot") << str("l7") << 2 << str("l7");
        // With no purchase to copy from, the letters stay as typed, but the leading blank is still
        // trimmed.
        QTest::newRow("no purchase") << str(" x9") << 1 << str("x9");
    }
    void lotStoredAsItsPurchaseWroteIt() {
        QFETCH(QString, typed);
        QFETCH(int, code);
        QFETCH(QString, stored);
        purchase(12, m_book.session, m_book.supplier, str("LHR-1"), m_book.productA, str("L7"), 100);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("4"));
        addLine(form, code, str("30"), str(""), str("100"), typed);
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        // Back in Browse means that the save went through; a refused save leaves the form in its
        // entry mode.
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // The purchase has a line in the same table, so the query is limited to sales.
        QCOMPARE(db::scalar(str("SELECT d.LotNo FROM data_SalesDetailInfo d INNER JOIN data_SalesInfo s "
                                "ON s.SalesID = d.SalesID WHERE s.Type = 'SALES'"))
                     .toString(),
                 stored);
        // After the save the grid shows the stored lot, not the one typed.
        QCOMPARE(mastertest::column(form, 3), QStringList{stored});
    }

    // From New to Save, Print, Edit and Delete: the sale's vouchers balance, the party is posted
    // its net, the broker his brokery, and each charge reaches its account; the lines saved are the
    // lines added.
    void saleSavedPostedPrintedChangedAndDeleted() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = enterSale();
        QVERIFY(form);
        // 2000 + 3125 = 5125; commission of the last line's product: none; brokery 154 (153.75).
        QCOMPARE(text(form, "txt_TotalAmount"), str("5125"));
        // 3 per cent of 5125 is 153.75, shown as a whole amount.
        QCOMPARE(text(form, "txt_Brokery"), str("154"));
        // 5125 plus the charges 20 + 5 + 3 + 2 + 4. The brokery of 154 stays out.
        QCOMPARE(text(form, "txt_GrossAmount"), str("5159"));
        // 5159 less the discount of 30. Freight and cash received don't change it.
        QCOMPARE(text(form, "txt_NetAmount"), str("5129"));
        // What is saved is each line as added, whatever its cells read.
        for (int row = 0; row < 2; ++row)
            for (const sales::Col2 column :
                 {sales::Col2::LotNo, sales::Col2::Amount, sales::Col2::SupplierID})
                control<QTableWidget>(form, "Grid")->item(row, int(column))->setText(str("9"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id =
            db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE Type = 'SALES'")).toLongLong();
        // Finding the lot still L1 and the supplier null, although the cells were overwritten with
        // 9, shows that the save doesn't read the cell texts. A supplier of 0 in the entry is
        // stored as null.
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE LotNo = 'L1' AND PartyID IS NULL")),
            2);
        // Had the overwritten cells been saved, this would be 18.
        QCOMPARE(db::Currency::fromVariant(db::scalar(str("SELECT SUM(Amount) FROM data_SalesDetailInfo"))),
                 db::Currency::fromDouble(5125));
        QVERIFY(docColumn(id, "TransporterID").isNull());
        QCOMPARE(docColumn(id, "BrokerID").toLongLong(), m_book.broker);
        // The brokery is kept in column Dlali, and the Kraya charge in column Dara.
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "Dlali")).toPlainString(), str("154"));
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "Dara")).toPlainString(), str("4"));
        const qint64 sv = docColumn(id, "AccountVoucherID").toLongLong();
        const qint64 cr = docColumn(id, "CashVoucherID").toLongLong();
        // A sale that posts its own vouchers has two, one for the sale and one for the cash. Each
        // has to balance by itself.
        QCOMPARE(voucherImbalance(sv), db::Currency());
        QCOMPARE(voucherImbalance(cr), db::Currency());
        const QStringList lines = voucherLines(sv);
        // The brokery is a pair of its own, debited to 510005 and credited to the broker at
        // 210003, so it doesn't touch the customer's 5129. Each charge is credited to the account
        // that init() set for it.
        for (const QString& line : {str("510005 Dr 154"), str("210003 Cr 154"), str("510006 Cr 3"),
                                    str("510007 Cr 2"), str("510008 Cr 4"), str("210004 Dr 5129")})
            QVERIFY2(!lines.filter(line).isEmpty(), qPrintable(line));
        // Both the cash of 1000 and the freight of 50 are credited to the customer, which leaves
        // 5129 - 1000 - 50 = 4079 owed.
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromString(str("5129")) -
                                             db::Currency::fromString(str("1000")) -
                                             db::Currency::fromString(str("50")));
        // Shown again as stored.
        QCOMPARE(text(form, "txt_Brokery"), str("154"));
        QCOMPARE(text(form, "txt_Bhrti"), str("3"));
        QCOMPARE(text(form, "txt_NetAmount"), str("5129"));
        QCOMPARE(text(form, "txt_SupplierCode"), QString());
        QCOMPARE(mastertest::column(form, 3), (QStringList{str("L1"), str("L1")}));

        // Runs each print style from 0 to 2 on the stored sale and checks just that a report is
        // produced.
        for (int style = 0; style < 3; ++style) {
            const auto rpt = documents::PrintInvoice(style, id, sales::salesTitles());
            QVERIFY(rpt);
        }

        click(form, "cmd_Edit");
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        type(form, "txt_Kraya", str("40"));
        // Kraya goes from 4 to 40, so the net rises by 36, from 5129 to 5165.
        QCOMPARE(text(form, "txt_NetAmount"), str("5165"));
        click(form, "cmd_New"); // Update
        // The list also holds the question asked by Edit, so it is searched for errors and not
        // expected to be empty.
        QCOMPARE(box.texts().filter(str("Error")), QStringList());
        // The update keeps the sale's voucher and rewrites its lines, so its ID has to be the same
        // as before.
        QCOMPARE(docColumn(id, "AccountVoucherID").toLongLong(), sv);
        QCOMPARE(voucherImbalance(sv), db::Currency());
        QVERIFY(!voucherLines(sv).filter(str("510008 Cr 40")).isEmpty());
        // Still two lines: the update must not add the saved lines a second time.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE LotNo = 'L1'")), 2);

        click(form, "cmd_Delete");
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        // Both the sale's voucher and the cash voucher have to go with the sale.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // A customer's cash typed before a charge is typed again over itself stays as typed, in a new sale
    // and in an edit, and is what is saved and received; a cash the net fell under is refused at the
    // update, the stored sale kept.
    void cashStaysAsTyped() {
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("4"));
        addLine(form, 2, str("10"), str(""), str("100"), str("L1"));
        type(form, "txt_Tulai", str("500"));
        // 10 × 100 = 1000 and Tulai 500.
        QCOMPARE(text(form, "txt_NetAmount"), str("1500"));
        type(form, "txt_CashReceived", str("1400"));
        // The same figure is typed again, but type() empties the box first. The net falls to 1000
        // for a moment, below the cash of 1400, before it returns to 1500. A form that cut the
        // cash to the net at each keystroke would lose the 1400 here.
        type(form, "txt_Tulai", str("500"));
        QCOMPARE(text(form, "txt_CashReceived"), str("1400"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts().join(str("|")), QString());
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        // Reads the table afresh on each call, so it can be compared after every save.
        const auto received = [id] {
            return db::Currency::fromVariant(docColumn(id, "CashReceived")).toPlainString();
        };
        QCOMPARE(received(), str("1400"));
        // The cash voucher has to credit the customer with the amount typed.
        QVERIFY(!voucherLines(docColumn(id, "CashVoucherID").toLongLong())
                     .filter(str("210004 Cr 1400"))
                     .isEmpty());

        const QString editing = str("Are you sure you want to Edit this Record...");
        click(form, "cmd_Edit");
        type(form, "txt_Tulai", str("500"));
        QCOMPARE(text(form, "txt_CashReceived"), str("1400"));
        click(form, "cmd_New"); // Update
        // Just the question from Edit: the update itself raised no message.
        QCOMPARE(box.texts(), QStringList{editing});
        QCOMPARE(received(), str("1400"));

        click(form, "cmd_Edit");
        // This time the charge stays out, so the net remains at 1000, under the cash of 1400. The
        // box still isn't changed; the mismatch is left for the save to refuse.
        type(form, "txt_Tulai", str(""));
        QCOMPARE(text(form, "txt_CashReceived"), str("1400"));
        click(form, "cmd_New"); // Update
        // Two questions, one for each Edit, and then the refusal with both amounts.
        QCOMPARE(box.texts(), (QStringList{editing, editing,
                                           str("Cash Recvd (1400) is more than the Net Amount (1000). Please "
                                               "correct the Cash Recvd.")}));
        // After the refusal the entry stays open with the focus in the box to correct, while the
        // stored sale keeps its cash and its Tulai of 500.
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        QCOMPARE(focused(form)->objectName(), str("txt_CashReceived"));
        QCOMPARE(received(), str("1400"));
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "Tulai")).toPlainString(), str("500"));
    }

    // The customer's Urdu bill prints each charge on its own line, the brokery on none, the mosque
    // fund (which this layout has no box for) as 0.00 like every charge without a figure, and its
    // charges and goods add up to the net the window showed.
    void urduBillPrintsEachChargeOnItsLine() {
        // The report opens as a window inside the services' MDI area, which the test searches
        // below.
        testsupport::FormServices services;
        MsgBoxRecorder box;
        auto* form = enterSale();
        QVERIFY(form);
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        control<QComboBox>(form, "cbo_PrintStyle")->setCurrentIndex(2);
        control<QCheckBox>(form, "chk_AutoPrint")->setChecked(false);
        click(form, "cmd_Print");
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(services.area.subWindowList().size(), 1);
        auto* viewer =
            qobject_cast<frame::frm_ReportViewer*>(services.area.subWindowList().front()->widget());
        QVERIFY(viewer && viewer->Temp);
        const QString page = viewer->Temp->pageText(0);
        const QMap<QString, QString> figures = testsupport::captionedAmounts(page);
        // The captions and figures as printed: Bhrti's 3 and Loading's 2 each have a line, and the
        // brokery caption reads 0.00 although 154 is stored. The last line is the sum, 4 + 5 + 20
        // + 3 + 2 = 34.
        const QList<std::pair<QString, QString>> lines{
            {str("کرایہ"), str("4.00")},      {str("تلائی"), str("5.00")},   {str("مسجد فنڈ"), str("0.00")},
            {str("باردانہ"), str("20.00")},   {str("کمیشن"), str("0.00")},   {str("دلالی"), str("0.00")},
            {str("منشیانہ"), str("0.00")},    {str("ٹیلیفون"), str("3.00")}, {str("دھڑا"), str("2.00")},
            {str("کل اخراجات"), str("34.00")}};
        // A caption missing from the page gives an empty value, which also fails the comparison.
        for (const auto& [caption, amount] : lines)
            QVERIFY2(figures.value(caption) == amount, qPrintable(caption + str(" in:\n") + page));
        // Gives an empty text when the printed figures add up to the total and net shown in the
        // form, and otherwise a text for the failure message.
        const QString mismatch = testsupport::urduBillMismatch(page, text(form, "txt_TotalAmount").toDouble(),
                                                               text(form, "txt_NetAmount").toDouble());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Saved under daily-closing posting, changed after the setting was switched off: the sale is in
    // the ledger once, first through its day's vouchers, then through its own.
    void settingSwitchedMidway() {
        // Set before the form is opened and the sale saved, so that the sale goes into its day's
        // vouchers.
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = true;
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = enterSale();
        QVERIFY(form);
        control<QDateEdit>(form, "dtp_Date")->setDate(kDay);
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts().join(str("|")), QString());
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        // No voucher of its own. The balances below can therefore come only from the day's
        // vouchers.
        QVERIFY(docColumn(id, "AccountVoucherID").isNull());
        const db::Currency owed = db::Currency::fromString(str("5129")) -
                                  db::Currency::fromString(str("1000")) - db::Currency::fromString(str("50"));
        QCOMPARE(accountSum(kCustomer1), owed); // through the day's vouchers, freight too
        // Credits count as negative in these sums, so what is owed to the broker is -154.
        QCOMPARE(accountSum(kBroker), -db::Currency::fromString(str("154")));

        frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
        // The update changes no figure; saving again under the other setting is enough to move the
        // posting.
        click(form, "cmd_Edit");
        click(form, "cmd_New"); // Update
        QCOMPARE(box.texts().filter(str("Error")), QStringList());
        QVERIFY(!docColumn(id, "AccountVoucherID").isNull());
        // The same amount as before. If the day's vouchers still held the sale beside its own,
        // this would be doubled.
        QCOMPARE(accountSum(kCustomer1), owed); // its own
        QCOMPARE(accountSum(kBroker), -db::Currency::fromString(str("154")));
        QCOMPARE(accountSum(kBhrti), -db::Currency::fromString(str("3")));
    }

    // The layout switched midway: a sale saved on this layout and changed on the first keeps what
    // only this layout shows (each line's lot, supplier and vehicle, the broker and his charges).
    void layoutSwitchedMidway() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("4"));
        choose(form, "dbc_Broker", m_book.broker);
        type(form, "txt_Bhrti", str("3"));
        addLine(form, 1, str("20"), str(""), str("100"), str("L1"));
        // Typed after the first line was added, so just the second line carries a supplier and a
        // vehicle. The comparison thus covers filled and empty values.
        type(form, "txt_SupplierCode", str("1"));
        type(form, "txt_VehicleNo", str("V-9"));
        addLine(form, 2, str("2"), str(""), str("100"), str("L2"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts().join(str(" | ")), QString());
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        // Takes a snapshot of the sale as texts: one row for each line in the order of
        // SalesDetailID, then the broker and charge columns. Taken before and after the change, it
        // shows a lost value as a difference.
        const auto stored = [id] {
            QStringList rows;
            const db::Recordset rs = db::Recordset::open(
                str("SELECT LotNo, PartyID, DVehicleNo, Quantity, Amount FROM data_SalesDetailInfo "
                    "WHERE SalesID = ? ORDER BY SalesDetailID"),
                {id});
            for (int r = 0; r < rs.recordCount(); ++r)
                rows << QStringList{rs.at(r, 0).toString(), rs.at(r, 1).toString(), rs.at(r, 2).toString(),
                                    rs.at(r, 3).toString(),
                                    db::Currency::fromVariant(rs.at(r, 4)).toPlainString()}
                            .join(QLatin1Char('|'));
            for (const char* column : {"BrokerID", "Dlali", "Dara", "Telephone", "Munshiana"})
                rows << docColumn(id, column).toString();
            return rows;
        };
        const QStringList before = stored();
        const QStringList lines = voucherLines(docColumn(id, "AccountVoucherID").toLongLong());
        form->close();

        auto* first = mastertest::open(new sales::frm_SalesStyle1);
        QVERIFY(first);
        click(first, "cmd_Last");
        click(first, "cmd_Edit"); // asks first
        // Drops the question asked by Edit, so the next check sees messages from the update alone.
        box.clear();
        click(first, "cmd_New"); // Update
        QCOMPARE(box.texts().join(str(" | ")), QString());
        QCOMPARE(stored(), before);
        // Makes sure that the snapshot held real values, since two empty ones would also be equal.
        // The last part is 2 × 100 = 200.
        QCOMPARE(before.at(1), str("L2|%1|V-9|2|200").arg(m_book.supplier));
        // The voucher has to be unchanged as well, line for line.
        QCOMPARE(voucherLines(docColumn(id, "AccountVoucherID").toLongLong()), lines);
        delete first;
    }

    // A sale whose first line is on a Bejak bill, on either layout: its delete is refused before the
    // confirmation, and a change of that line at the save, naming the bill; the entry stays open.
    void billedSaleStaysAsBilled_data() { eitherLayout(); }
    void billedSaleStaysAsBilled() {
        QFETCH(bool, second);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        // The sale is entered on the second layout in both rows; the row selects just the layout
        // that tries to delete and change it.
        auto* entered = enterSale();
        QVERIFY(entered);
        click(entered, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        entered->close();
        const qint64 sale =
            db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE Type = 'SALES'")).toLongLong();
        // The lowest SalesDetailID is the first line added, the one with quantity 20.
        const qint64 line =
            db::scalar(str("SELECT MIN(SalesDetailID) FROM data_SalesDetailInfo WHERE SalesID = ?"), {sale})
                .toLongLong();
        // The bill is written straight into the tables. What ties it to the sale are FromSalesID
        // and FromSalesDetailID on its line, below.
        const qint64 bill =
            db::insertReturningId(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, "
                                      "SessionID) VALUES ('BEJAK', 1, ?, ?) RETURNING SalesID"),
                                  {kDay, m_book.session});
        db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, FromSalesID, "
                     "FromSalesDetailID) VALUES (?, ?, 20, ?, ?)"),
                 {bill, m_book.productA, sale, line});
        // Kept to show later that the refused change didn't reach the vouchers.
        const QStringList stored = voucherLines(docColumn(sale, "AccountVoucherID").toLongLong());

        auto* form = openLayout(second);
        QVERIFY(form);
        click(form, "cmd_Last");
        box.clear();
        click(form, "cmd_Delete");
        // A single message: the refusal comes in place of the confirmation, not after it.
        QCOMPARE(box.texts(), QStringList{str("This sale is on Bejak Bill No. 1, so it can't be deleted.")});
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ?"), {sale}), 2);

        click(form, "cmd_Edit");
        auto* grid = control<QTableWidget>(form, "Grid");
        grid->setCurrentCell(0, 2);
        // Takes the billed line back into the entry, where its quantity is changed from 20 to 25
        // and the line added again.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(0, 2)).center());
        type(form, "txt_Quantity", str("25"));
        click(form, "cmd_AddEntry");
        // Drops the question asked by Edit. From here the last message can only come from the
        // update.
        box.clear();
        click(form, "cmd_New"); // Update
        QVERIFY2(box.lastText().startsWith(str("This sale is on Bejak Bill No. 1, so its line of ")),
                 qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        // The line has to keep both its ID and its quantity: the bill refers to it by
        // SalesDetailID, so a line deleted and written anew would break that link.
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesDetailID = ? AND Quantity = 20"),
                  {line}),
            1);
        QCOMPARE(voucherLines(docColumn(sale, "AccountVoucherID").toLongLong()), stored);
        click(form, "cmd_Close"); // Cancel, answered Yes
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
    }

    // A sale saved here with its Bhrti, Loading and Kraya and its line changed on the first layout:
    // the charges stay in the gross the first layout works out, so the voucher posts what it shows.
    void chargesStayInTheFirstLayoutsGross_data() {
        QTest::addColumn<QString>("rate"); // the line's on the first layout
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("goods");
        // Goods 5 × 100 = 500 and charges 300 + 100 + 100 = 500 make 1000.
        QTest::newRow("line as it was") << str("100") << str("1000") << str("500");
        // Goods 5 × 60 = 300 and the same 500 of charges make 800. If the first layout left the
        // charges out, the gross would be 300.
        QTest::newRow("line lowered to 300") << str("60") << str("800") << str("300");
    }
    void chargesStayInTheFirstLayoutsGross() {
        QFETCH(QString, rate);
        QFETCH(QString, gross);
        QFETCH(QString, goods);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("4"));
        addLine(form, 2, str("5"), str(""), str("100"));
        type(form, "txt_Bhrti", str("300"));
        type(form, "txt_Loading", str("100"));
        type(form, "txt_Kraya", str("100"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("1000"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts().join(str("|")), QString());
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        form->close();

        frame::AppSettings.DefaultSalesVoucher = str("Style-1");
        auto* first = mastertest::open(new sales::frm_SalesStyle1);
        QVERIFY(first);
        // The stored sale is shown as soon as the layout opens, with the charges in its gross.
        QCOMPARE(text(first, "txt_GrossAmount"), str("1000"));
        click(first, "cmd_Edit");
        auto* grid = control<QTableWidget>(first, "Grid");
        // Takes the line back so that its rate can be changed. Adding it again makes the first
        // layout work out the gross anew, even in the row where the rate stays the same.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 2)).center());
        type(first, "txt_rate", rate);
        click(first, "cmd_AddEntry");
        QCOMPARE(text(first, "txt_GrossAmount"), gross);
        QCOMPARE(text(first, "txt_NetAmount"), gross);
        click(first, "cmd_New"); // Update
        QCOMPARE(box.texts(), QStringList({str("Are you sure you want to Edit this Record...")}));
        QCOMPARE(first->mode(), frame::RecordMode::Browse);
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "GrossAmount")).toPlainString(), gross);
        // Column Munshiana holds the Bhrti charge, and the first layout's update has to leave it
        // alone.
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "Munshiana")).toPlainString(), str("300"));
        const qint64 sv = docColumn(id, "AccountVoucherID").toLongLong();
        QCOMPARE(voucherImbalance(sv), db::Currency());
        const QStringList lines = voucherLines(sv);
        // The customer's debit equals the credits. For the lowered line that is 800 = 300 + 100 +
        // 100 for the charges + 300 for the goods.
        for (const QString& line : {str("%1 Dr %2").arg(kCustomer1).arg(gross), str("%1 Cr 300").arg(kBhrti),
                                    str("%1 Cr 100").arg(kLoading), str("%1 Cr 100").arg(kKraya),
                                    str("%1 Cr %2").arg(kStockB).arg(goods)})
            QVERIFY2(lines.filter(QRegularExpression(str("^%1( |$)").arg(QRegularExpression::escape(line))))
                             .size() == 1,
                     qPrintable(lines.join(str("\n"))));
        QCOMPARE(text(first, "txt_GrossAmount"), gross);
    }

    // A cash sale with a discount of a half: net and cash received are shown whole, and the save
    // takes the cash as shown, on either layout.
    void cashSaleWithAHalfDiscount_data() { eitherLayout(); }
    void cashSaleWithAHalfDiscount() {
        QFETCH(bool, second);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        frame::RecordForm* form = openLayout(second);
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("2")); // the cash party
        // Typed before there is a line, so adding the line has to bring the discount into the net.
        type(form, "txt_SpecicalDisc", str("12.5"));
        addLine(form, 2, str("10"), str(""), str("100"));
        // 1000 - 12.5 = 987.5, shown as 988 for the cash party. In brokeryGrossAndNet(), where no
        // cash party is entered, a net of 1037.5 keeps its half.
        QCOMPARE(text(form, "txt_NetAmount"), str("988"));
        // Nobody typed this: for the cash party the form fills in the cash from the net.
        QCOMPARE(text(form, "txt_CashReceived"), str("988"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "CashReceived")).toPlainString(), str("988"));
        // The discount is stored with its half although the net is whole, so the voucher has to
        // balance despite the difference of 0.5.
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "SpecicalDiscount")).toPlainString(), str("12.5"));
        QCOMPARE(voucherImbalance(docColumn(id, "AccountVoucherID").toLongLong()), db::Currency());
        QCOMPARE(voucherImbalance(docColumn(id, "CashVoucherID").toLongLong()), db::Currency());
        QCOMPARE(accountSum(kCashParty), db::Currency()); // paid in full
    }

    // Cancel after editing an older sale shows the newest, as stored, on either layout.
    void cancelShowsTheNewest_data() { eitherLayout(); }
    void cancelShowsTheNewest() {
        QFETCH(bool, second);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        frame::RecordForm* form = openLayout(second);
        QVERIFY(form);
        // Saves two sales, numbers 1 and 2, that differ in Tulai, so that the number and the
        // charge both tell which one is shown.
        for (const char* tulai : {"5", "6"}) {
            click(form, "cmd_New");
            type(form, "txt_PartyCode", str("4"));
            addLine(form, 2, str("1"), str(""), str("100"));
            type(form, "txt_Tulai", str(tulai));
            click(form, "cmd_New"); // Save
        }
        QCOMPARE(box.texts(), QStringList());
        click(form, "cmd_First");
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        click(form, "cmd_Edit");
        // A value in neither sale. It would show if the cancelled entry were left in the boxes.
        type(form, "txt_Tulai", str("999"));
        click(form, "cmd_Close"); // Cancel, answered Yes
        QCOMPARE(box.lastText(), str("Do you want to Cancel Current Operation"));
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // Sale 2 and not sale 1, which was being edited. Its Tulai of 6 comes from the table.
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        QCOMPARE(text(form, "txt_Tulai"), str("6"));
    }

    // A posting that cannot be made (the broker's brokery has no account to go to) leaves nothing.
    void postingFailureLeavesNothing() {
        // Takes away the account that the brokery is debited to. The sale from enterSale() has a
        // broker and a brokery of 154, so its posting runs into this.
        db::exec(str("UPDATE gen_AppConfig SET BrokeryAccount = 0"));
        // The form works from AppSettings, so the changed table has to be loaded again. The
        // posting switch is set once more after the load, as in init().
        frame::LoadApplicationSettings();
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = enterSale();
        QVERIFY(form);
        click(form, "cmd_New");
        QVERIFY(box.texts().join(u'|').contains(
            str("Error Found Posting Sales Account Voucher Transaction....")));
        // The entry stays open as a new sale. The sale and its vouchers stand or fall together, so
        // neither table may hold a row.
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // A customer, broker or lot supplier that another workstation deleted while the sale was being
    // entered: the save names it and writes nothing.
    void mastersDeletedMeanwhileAreNamed_data() {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("message");
        QTest::newRow("customer") << str("customer")
                                  << str("The party of this document no longer exists; another user may have "
                                         "deleted it.");
        QTest::newRow("broker") << str("broker")
                                << str("The broker of this document no longer exists; another user may have "
                                       "deleted it.");
        QTest::newRow("lot supplier") << str("supplier")
                                      << str("The supplier of this document no longer exists; another user may "
                                             "have deleted it.");
    }
    void mastersDeletedMeanwhileAreNamed() {
        QFETCH(QString, gone);
        QFETCH(QString, message);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, "txt_PartyCode", str("4"));
        choose(form, "dbc_Broker", m_book.broker);
        type(form, "txt_SupplierCode", str("1"));
        addLine(form, 1, str("20"), str(""), str("100"), str("L1"));
        // Confirms that the line holds the supplier before he is deleted; without this, the row
        // for the lot supplier could pass or fail for another reason.
        QCOMPARE(mastertest::column(form, 8), QStringList{QString::number(m_book.supplier)});
        const int party = gone == str("customer") ? m_book.customer1
                          : gone == str("broker") ? m_book.broker
                                                  : m_book.supplier;
        // Runs the delete as another workstation would, while the form still holds the party's
        // key. An empty result means that the delete worked.
        QCOMPARE(testsupport::asSecondWorkstation(
                     [&] { db::exec(str("DELETE FROM gen_PartiesInfo WHERE PartyID = ?"), {party}); }),
                 QString());
        click(form, "cmd_New"); // Save
        // Looks for the exact message among all those recorded, and prints them all if it isn't
        // there.
        QVERIFY2(box.texts().contains(message), qPrintable(box.texts().join(u'|')));
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // A box takes no more than its length: one character more is not taken.
    void boxesTakeTheirLength_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        // The name also serves as the row's name, so a failure says which box it was.
        for (const auto& [name, length] :
             std::initializer_list<std::pair<const char*, int>>{{"txt_PartyCode", 8},
                                                                {"txt_BillNo", 8},
                                                                {"txt_SupplierCode", 8},
                                                                {"txt_BilityNo", 10},
                                                                {"txt_EmployeeCode", 8},
                                                                {"txt_VehicleNo", 15},
                                                                {"txt_description", 100},
                                                                {"txt_ProductCode", 8},
                                                                {"txt_LotNo", 12},
                                                                {"txt_Quantity", 12},
                                                                {"txt_Weight", 12},
                                                                {"txt_rate", 12},
                                                                {"txt_Tulai", 6},
                                                                {"txt_Bhrti", 6},
                                                                {"txt_Loading", 6},
                                                                {"txt_Kraya", 6},
                                                                {"txt_SpecicalDisc", 6},
                                                                {"txt_CashReceived", 9},
                                                                {"txt_Freight", 9}})
            QTest::newRow(name) << str(name) << length;
    }
    void boxesTakeTheirLength() {
        QFETCH(QString, name);
        QFETCH(int, length);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        // The rate gives a net of 9999999999, well above the nine ones that the cash box can hold.
        addLine(form, 2, str("1"), str(""), str("9999999999")); // room for the cash received
        // Ones are accepted by text boxes and number boxes alike, so the length alone decides what
        // is refused.
        type(form, name.toLatin1().constData(), QString(length + 1, QLatin1Char('1')));
        QCOMPARE(text(form, name.toLatin1().constData()).size(), length);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it.
QTEST_MAIN(TestSalesStyle2)
#include "tst_salesstyle2.moc"
