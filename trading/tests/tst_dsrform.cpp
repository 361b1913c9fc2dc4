// The daily sales summary window driven through its named controls: lines, charges, cash and two
// credit customers balanced to zero and saved with their posting; the balance and credit-sale checks;
// an update and a delete; and the voucher print of a summary that daily closing has not posted yet.
#include "config/Config.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "ledger/tests/ClosedElsewhere.h"
#include "parties/tests/MasterDriver.h"
#include "platform/db/Clock.h"
#include "platform/ui/DataCombo.h"
#include "sales/core/SalesKinds.h"
#include "sales/tests/SalesBook.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"
#include "trading/frm_DSR.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace salestest;
using mastertest::click;
using mastertest::control;
using mastertest::type;
using testsupport::count;
using testsupport::MsgBoxRecorder;

namespace {

QString text(QWidget* form, const char* name) {
    return control<QLineEdit>(form, name)->text();
}

void addLine(QWidget* form, int code, const QString& quantity, const QString& amount) {
    control<QTabWidget>(form, "SSTab1")->setCurrentIndex(0);
    type(form, "txt_ProductCode", QString::number(code));
    type(form, "txt_Quantity", quantity);
    type(form, "txt_Amount", amount);
    click(form, "cmd_AddEntry");
}

void addCredit(QWidget* form, int code, const QString& amount, const QString& billNo = {}) {
    control<QTabWidget>(form, "SSTab1")->setCurrentIndex(1);
    type(form, "txt_PartyCode", QString::number(code));
    type(form, "txt_CSBNo", billNo);
    type(form, "txt_CSAmount", amount);
    click(form, "cmd_AddCS");
}

} // namespace

class TestDsrForm : public QObject {
    Q_OBJECT

    SalesBook m_book;

    trading::frm_DSR* open() { return mastertest::open(new trading::frm_DSR); }

    // New, two lines (3000), Bardana 100, discount 100, cash 1000 and two credit sales of 1200 and 800.
    void enterDay(trading::frm_DSR* form) {
        click(form, "cmd_New");
        addLine(form, 1, str("10"), str("1000.5"));
        addLine(form, 2, str("4"), str("2000"));
        type(form, "txt_Bardana", str("100"));
        type(form, "txt_SpecicalDisc", str("100"));
        type(form, "txt_CashRecieved", str("1000"));
        addCredit(form, 4, str("1200"), str("15"));
        addCredit(form, 5, str("800"));
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 30)));
        m_book = makeSalesBook();
        testsupport::rights::addObject(3, str("mnuInvDSR"));
        testsupport::rights::addLogin(0, testsupport::rights::stored(str("QQQ")));
        db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1)"));
        sales::registerDocumentKinds();
    }
    void cleanup() {
        db::clock::setFixed({});
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<trading::frm_DSR*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        documents::clearKindHooks();
    }
    void cleanupTestCase() { db::closeShared(); }

    void balancedDaySavedWithCreditSalesAndPosted() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), str(" Daily Sales Summary (DSR)"));
        enterDay(form);
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(text(form, "txt_TotalAmount"), str("3000")); // 1000.5 rounds half to even
        QCOMPARE(text(form, "txt_GrossAmount"), str("3100"));
        QCOMPARE(text(form, "txt_NetAmount"), str("3000"));
        QCOMPARE(text(form, "txt_NetCreditSupply"), str("2000"));
        QCOMPARE(text(form, "txt_Balance"), str("0"));
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        QCOMPARE(text(form, "txt_description"), str("SV.No. 1"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts().join(str("|")), QString());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesID = DSRID")).toLongLong();
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE DSRID = ? AND SalesVNo = 1"), {id}), 3);
        const qint64 sv = docColumn(id, "AccountVoucherID").toLongLong();
        QCOMPARE(voucherImbalance(sv), db::Currency());
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(1200));
        QCOMPARE(accountSum(kCustomer2), db::Currency::fromDouble(800));
        QCOMPARE(accountSum(kCashParty), db::Currency());
        // Shown again as stored.
        QCOMPARE(control<QTableWidget>(form, "Grid_CS")->rowCount(), 2);
        QCOMPARE(control<QTableWidget>(form, "Grid")->rowCount(), 2);
        QCOMPARE(text(form, "txt_NetCreditSupply"), str("2000"));
        QCOMPARE(text(form, "txt_Balance"), str("0"));
        // The credit-sale entry is closed and empty while browsing, not showing the cash party.
        for (const char* name : {"txt_PartyCode", "txt_CSBNo", "txt_CSAmount", "txt_CSDescription"}) {
            QVERIFY2(!control<QLineEdit>(form, name)->isEnabled(), name);
            QCOMPARE(text(form, name), QString());
        }
        QVERIFY(!control<QWidget>(form, "dbc_Party")->isEnabled());
        QVERIFY(!control<QWidget>(form, "cmd_AddCS")->isEnabled());
        QVERIFY(!control<QWidget>(form, "Cmd_ClearCS")->isEnabled());

        // Changed: the second customer's credit goes to the cash.
        click(form, "cmd_Edit");
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        for (const char* name : {"txt_PartyCode", "txt_CSBNo", "txt_CSAmount", "txt_CSDescription", "cmd_AddCS"})
            QVERIFY2(control<QWidget>(form, name)->isEnabled(), name);
        control<QTabWidget>(form, "SSTab1")->setCurrentIndex(1);
        type(form, "txt_PartyCode", QString());
        control<ui::DataCombo>(form, "dbc_Party")->setBoundText(QVariant());
        auto* credits = control<QTableWidget>(form, "Grid_CS");
        credits->setCurrentCell(1, 3);
        Q_EMIT credits->cellClicked(1, 3);
        QCOMPARE(credits->rowCount(), 1);
        QCOMPARE(text(form, "txt_CSAmount"), str("800"));
        click(form, "Cmd_ClearCS");
        type(form, "txt_CashRecieved", str("1800"));
        QCOMPARE(text(form, "txt_Balance"), str("0"));
        click(form, "cmd_New"); // Update
        QCOMPARE(box.texts().join(str("|")), str("Are you sure you want to Edit this Record..."));
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(docColumn(id, "AccountVoucherID").toLongLong(), sv);
        QCOMPARE(accountSum(kCustomer2), db::Currency());
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 2);

        click(form, "cmd_Delete");
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // One line of 1,000 and a discount of 1.5: the net shown is 998.5, and a cash of 998.5 leaves a
    // balance of 0. The summary saves, and saves again on Update.
    void balancedWithANetOfHalvesSaves() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        addLine(form, 1, str("1"), str("1000"));
        type(form, "txt_SpecicalDisc", str("1.5"));
        type(form, "txt_CashRecieved", str("998.5"));
        QCOMPARE(text(form, "txt_NetAmount"), str("998.5"));
        QCOMPARE(text(form, "txt_Balance"), str("0"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesID = DSRID")).toLongLong();
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "CashReceived")).toPlainString(), str("998.5"));
        QCOMPARE(voucherImbalance(docColumn(id, "AccountVoucherID").toLongLong()), db::Currency());

        click(form, "cmd_Edit");
        QCOMPARE(text(form, "txt_NetAmount"), str("998.5"));
        type(form, "txt_description", str("Changed"));
        click(form, "cmd_New"); // Update
        QCOMPARE(box.texts(), QStringList{str("Are you sure you want to Edit this Record...")});
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(docColumn(id, "Description").toString(), str("Changed"));
    }

    // A sale saved by another workstation takes the number shown: the summary is saved under the
    // next, with its credit rows, its bill number and description (as proposed) and its voucher, and
    // the user is told.
    void secondWorkstationTakesTheNumber() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterDay(form);
        QCOMPARE(text(form, "txt_BillNo"), str("1"));
        const QString failure = testsupport::asSecondWorkstation([&] {
            Sale sale;
            sale.party = m_book.customer1;
            sale.lines = {{m_book.productA, 1, 0, 100, 100}};
            sale.gross = 100;
            documents::insertDocument(salesRequest(nullptr), saleHeader(sale, m_book.session), linesOf(sale));
        });
        QCOMPARE(failure, QString());
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(),
                 QStringList{str("V.No 1 was saved by another user meanwhile, so this document was "
                                 "saved as V.No 2.")});
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesID = DSRID")).toLongLong();
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE DSRID = ? AND SalesVNo = 2"), {id}), 3);
        QCOMPARE(docColumn(id, "BillNo").toString(), str("2"));
        QCOMPARE(docColumn(id, "Description").toString(), str("SV.No. 2"));
        QCOMPARE(header(docColumn(id, "AccountVoucherID").toLongLong(), "VoucherNo").toString(), str("SV-2"));
        QCOMPARE(text(form, "txt_VNo"), str("2"));
    }

    // Another workstation closes the day of the summary being typed here: Save says so and keeps
    // everything typed, dated now on the book's working date, so that Save again stores it on that
    // day and never in the closed one; typed back into the closed day, it is refused again.
    void dayClosedWhileTyping() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterDay(form);
        QCOMPARE(closedelsewhere::closeWorkingDate(m_book.session), QString());
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList{closedelsewhere::refusal(kWorking, kWorking.addDays(1))});
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(control<QTableWidget>(form, "Grid")->rowCount(), 2);
        QCOMPARE(control<QTableWidget>(form, "Grid_CS")->rowCount(), 2);
        QCOMPARE(frame::AppSettings.WorkingDate, kWorking.addDays(1));
        QCOMPARE(control<QDateEdit>(form, "dtp_Date")->date(), kWorking.addDays(1));

        box.clear();
        control<QDateEdit>(form, "dtp_Date")->setDate(kWorking);
        click(form, "cmd_New");
        QCOMPARE(box.texts(), QStringList{closedelsewhere::refusal(kWorking, kWorking.addDays(1))});
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(control<QDateEdit>(form, "dtp_Date")->date(), kWorking.addDays(1));

        box.clear();
        click(form, "cmd_New");
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ?"), {kWorking.addDays(1)}),
                 3);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ?"), {kWorking}), 0);
    }

    void unbalancedDayAndCreditChecks() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterDay(form);
        // The cash party is no credit customer; a party twice is refused.
        addCredit(form, 2, str("5"));
        QCOMPARE(box.lastText(), str(" Party Name is Missing"));
        click(form, "Cmd_ClearCS");
        addCredit(form, 4, str("5"));
        QCOMPARE(box.lastText(), str("This Party Name has Been Already Entered..."));
        click(form, "Cmd_ClearCS");
        addCredit(form, 3, str("0"));
        QCOMPARE(box.lastText(), str("Party Credit Amount is Missing"));
        click(form, "Cmd_ClearCS");
        addCredit(form, 3, str("5"));
        QCOMPARE(text(form, "txt_Balance"), str("-5"));
        click(form, "cmd_New");
        QCOMPARE(box.lastText(), str("Difference Balance Amount Should be Zero..."));
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        // Cash above the net is cut back to it.
        type(form, "txt_CashRecieved", str("5000"));
        QCOMPARE(text(form, "txt_CashRecieved"), str("3000"));
        QCOMPARE(text(form, "txt_Balance"), str("-2005"));
    }

    // A net below 0 leaves the cash box at 0, whatever is typed: the day can't balance and is not
    // saved, so no cash below 0 is stored or posted.
    void negativeNetLeavesCashAtZero() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        addLine(form, 1, str("1"), str("125"));
        type(form, "txt_Tulai", str("53.5"));
        type(form, "txt_SpecicalDisc", str("829"));
        QCOMPARE(text(form, "txt_NetAmount"), str("-650.5")); // a charge typed is taken exactly
        type(form, "txt_CashRecieved", str("0"));
        QCOMPARE(text(form, "txt_CashRecieved"), str("0"));
        QCOMPARE(text(form, "txt_Balance"), str("-650.5"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList{str("Difference Balance Amount Should be Zero...")});
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // Without a Net Cash Party the save says which setting is missing and where, before anything is
    // written; the day stays on screen and is saved once the configuration window sets the party.
    void savedOnceTheNetCashPartyIsSet() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        db::exec(str("UPDATE gen_AppConfig SET CashPartyID = NULL"));
        frame::LoadApplicationSettings();
        testsupport::rights::addObject(4, str("mnuUtilApplications"));
        db::exec(str("UPDATE LoginInfo SET RightsString = ?"), {testsupport::rights::stored(str("QQQA"))});
        auto* form = open();
        QVERIFY(form);
        enterDay(form);
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(),
                 QStringList{
                     str("No Net Cash Party is set, and a daily sales summary is saved for it. Please choose "
                         "the Net Cash Party in the Application Configuration (System Configuration), then "
                         "save again.")});
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);

        config::registerForms(frame::FormRegistry::instance());
        QPointer<QWidget> settings =
            frame::FormRegistry::instance().create(str("frm_ApplicationConfiguration"), nullptr);
        QVERIFY(settings);
        settings->show();
        QVERIFY(QTest::qWaitForWindowExposed(settings.data()));
        QCoreApplication::processEvents(); // the first activation fills the window
        QCoreApplication::processEvents();
        auto* party = control<QComboBox>(settings, "dbc_NetCashParty");
        const int at = party->findData(m_book.cashParty);
        QVERIFY(at >= 0);
        party->setCurrentIndex(at);
        Q_EMIT party->activated(at);
        click(settings, "cmd_Ok");
        QTRY_VERIFY(!settings);

        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts().size(), 1);
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesID = DSRID")).toLongLong();
        QCOMPARE(docColumn(id, "PartyID").toLongLong(), m_book.cashParty);
        QCOMPARE(voucherImbalance(docColumn(id, "AccountVoucherID").toLongLong()), db::Currency());
    }

    // Amounts worked out from the lines and charges are shown, saved and posted whole, however short
    // the box's typing limit (gross, net, credit supply and balance take 9 typed characters); the
    // lines and credit sales saved are the values added, not their cells' text.
    void computedAmountsKeptWhole_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("bardana");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("credit"); // each credit sale is rounded to whole units
        QTest::addColumn<QString>("cash");
        QTest::newRow("ten digits") << str("1000000000") << QString() << str("1000000000")
                                    << str("1000000000") << QString();
        QTest::newRow("a half") << str("12345678") << str("0.5") << str("12345678.5") << str("12345678")
                                << str("0.5");
    }
    void computedAmountsKeptWhole() {
        QFETCH(QString, amount);
        QFETCH(QString, bardana);
        QFETCH(QString, gross);
        QFETCH(QString, credit);
        QFETCH(QString, cash);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        addLine(form, 1, str("1"), amount);
        type(form, "txt_Bardana", bardana);
        type(form, "txt_CashRecieved", cash);
        addCredit(form, 4, credit);
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(text(form, "txt_GrossAmount"), gross);
        QCOMPARE(text(form, "txt_NetAmount"), gross);
        QCOMPARE(text(form, "txt_NetCreditSupply"), credit);
        QCOMPARE(text(form, "txt_Balance"), str("0"));
        // What is saved is each line and credit sale as added, whatever their cells read.
        control<QTableWidget>(form, "Grid")->item(0, int(trading::LineCol::Amount))->setText(str("1"));
        control<QTableWidget>(form, "Grid_CS")->item(0, int(trading::CreditCol::Amount))->setText(str("1"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(db::Currency::fromVariant(db::scalar(str("SELECT Amount FROM data_SalesDetailInfo")))
                     .toPlainString(),
                 amount);
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesID = DSRID")).toLongLong();
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "GrossAmount")).toPlainString(), gross);
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "TotalAmount")).toPlainString(), amount);
        const qint64 sv = docColumn(id, "AccountVoucherID").toLongLong();
        QCOMPARE(voucherImbalance(sv), db::Currency());
        QCOMPARE(accountSum(kCustomer1).toPlainString(), credit);
        // The goods take what the customers and the cash are posted.
        QCOMPARE(accountSum(kStockA).toPlainString(), str("-") + gross);
        QCOMPARE(text(form, "txt_GrossAmount"), gross);
        QCOMPARE(text(form, "txt_NetCreditSupply"), credit);
    }

    void voucherPrintOfAnUnpostedSummary() {
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = true;
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterDay(form);
        click(form, "cmd_New");
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        control<QComboBox>(form, "cbo_PrintStyle")->setCurrentIndex(0);
        control<QCheckBox>(form, "chk_AutoPrint")->setChecked(true);
        click(form, "cmd_Print");
        QCOMPARE(box.lastText(), str("No Data Found To Preview Report...."));
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
    }
};

QTEST_MAIN(TestDsrForm)
#include "tst_dsrform.moc"
