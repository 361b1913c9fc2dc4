// A fresh book, as a new user meets it: the first administrator at the log-in window, the first
// session, then through the menus the master data and a salesman, a first purchase and sales invoice
// and a first trading voucher, and every other document window opening on that book; or, with the
// second layouts chosen in the configuration, a lot bought, sold from, summed up in a day's summary
// and settled on a Bejak bill; or stock openings, stock in and out and the stock and party balance
// reports; without a word written into the database by hand.
#include "app/tests/AllForms.h"
#include "app/tests/FreshBook.h"
#include "config/Config.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/forms/CriteriaForm.h"
#include "frame/forms/EntryForm.h"
#include "frame/forms/RecordForm.h"
#include "frame/frm_Main.h"
#include "frame/frm_ReportViewer.h"
#include "ledger/Ledger.h"
#include "parties/Parties.h"
#include "parties/tests/MasterDriver.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/appsystem/PasswordHash.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/menu/SmartMenu.h"
#include "platform/report/Report.h"
#include "products/Products.h"
#include "purchasing/Purchasing.h"
#include "reports/trade/TradeReports.h"
#include "sales/Sales.h"
#include "stock/Stock.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"
#include "trading/Trading.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <functional>

using apptest::choose;
using apptest::count;
using apptest::type;
using mastertest::click;
using mastertest::control;
using mastertest::str;

namespace {

// What a report window shows after Show, every page's laid-out text.
QString shownReport(QWidget* form) {
    click(form, "cmd_Show");
    auto* criteria = qobject_cast<frame::CriteriaForm*>(form);
    if (!criteria || !criteria->viewer()->reportSource())
        return {};
    QString text;
    for (int page = 0; page < criteria->viewer()->reportSource()->pageCount(); ++page)
        text += criteria->viewer()->reportSource()->pageText(page);
    return text;
}

// What a window's entry needs before Save, typed into the window.
using EntryFill = std::function<void(QWidget* form)>;

// The keyboard after a write: the control that has it, in the window, visible and enabled.
QString keyboardOwner(QWidget* form) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !form->isAncestorOf(focus) || !focus->isVisible() || !focus->isEnabled())
        return str("(none)");
    return focus->objectName();
}

} // namespace

Q_DECLARE_METATYPE(EntryFill)

class TestFreshBook : public QObject, public apptest::FreshBook {
    Q_OBJECT

    // The main window shown and active, so that the keys typed reach its windows.
    bool mainInFront() {
        m_main->show();
        m_main->activateWindow();
        return QTest::qWaitForWindowActive(m_main.get());
    }

    // Alt and a letter, as a person types them: to whatever has the keyboard.
    void alt(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : m_main.get(), key, Qt::AltModifier);
    }

    // A trading voucher: 400 weight of the rice bought from the supplier at 80, sold on to the
    // customer at 90.
    void saveTradingVoucher(testsupport::MsgBoxRecorder& box) {
        QWidget* trading = menu("mnuInvDPSS", "frm_DPS");
        QVERIFY(trading);
        click(trading, "cmd_New");
        for (const auto& [name, text] :
             {std::pair{"txt_ProductCode", "1"}, std::pair{"txt_Quantity", "10"},
              std::pair{"txt_Weight", "400"}, std::pair{"txt_PartyCodePurchase", "1"},
              std::pair{"txt_PurchaseRate", "80"}, std::pair{"txt_PartyCodeSales", "2"},
              std::pair{"txt_SalesRate", "90"}})
            type(trading, name, str(text));
        click(trading, "cmd_New"); // Save
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        closeForm(trading);
    }

private Q_SLOTS:
    void initTestCase() { prepareProgram(); }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        openEmptyBook();
    }
    void cleanup() { closeBook(); }
    void cleanupTestCase() { db::closeShared(); }

    void firstInvoicesThroughTheMenus() {
        testsupport::MsgBoxRecorder box;
        startFreshBook(box);
        if (QTest::currentTestFailed())
            return;

        // The first purchase, then the first sale.
        for (const auto& [key, formName, partyCode] :
             {std::tuple{"mnuInvPurchase", "frm_PurchaseStyle1", "1"},
              std::tuple{"mnuInvSales", "frm_SalesStyle1", "2"}}) {
            QWidget* invoice = menu(key, formName);
            QVERIFY2(invoice, formName);
            click(invoice, "cmd_New");
            type(invoice, "txt_PartyCode", str(partyCode));
            type(invoice, "txt_ProductCode", str("1"));
            type(invoice, "txt_Quantity", str("10"));
            type(invoice, "txt_rate", str("2500"));
            click(invoice, "cmd_AddEntry");
            click(invoice, "cmd_New"); // Save
            QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
            closeForm(invoice);
        }
        QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE AccountVoucherID IS NOT NULL"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM Voucher WHERE VoucherNo IN ('PV-1', 'SV-1')"), 2);

        saveTradingVoucher(box);
        QCOMPARE(count("SELECT COUNT(*) FROM Voucher WHERE VoucherNo = 'TV-1'"), 1);

        // Every other document window opens on this book without a word.
        for (const auto& [key, formName] :
             {std::pair{"mnuInvDSR", "frm_DSR"}, std::pair{"mnuStockInOut", "frm_StockInOut"},
              std::pair{"mnuInvStockOpening", "frm_StockOpening"},
              std::pair{"mnuBejakBill", "frm_BejakBill"}}) {
            QWidget* form = menu(key, formName);
            QVERIFY2(form, formName);
            QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
            closeForm(form);
        }
    }

    // Stock from an empty list: an opening entered in the openings window, a stock in and a stock
    // out voucher and a trading voucher (which moves no stock); the stock report shows the opening
    // plus the stock in less the stock out, and the party balances the trading voucher's amounts.
    void stockThroughTheWindows() {
        testsupport::MsgBoxRecorder box;
        startFreshBook(box);
        if (QTest::currentTestFailed())
            return;

        QWidget* openings = menu("mnuInvStockOpening", "frm_StockOpening");
        QVERIFY(openings);
        click(openings, "cmd_Edit");
        type(openings, "txt_PCode", str("1"));
        type(openings, "txt_Qty", str("50"));
        type(openings, "txt_Weight", str("2000"));
        control<QComboBox>(openings, "Cbo_InorOut")->setCurrentText(str("In"));
        click(openings, "cmd_AddEntry");
        click(openings, "cmd_New"); // Update
        QCOMPARE(box.texts(), QStringList({str("Are you sure you want to Edit this Record...")}));
        box.clear();
        closeForm(openings);
        QCOMPARE(count("SELECT COUNT(*) FROM StockBalances WHERE OpeningBal = 50 AND OpeningWeight = 2000"),
                 1);

        QWidget* stockForm = menu("mnuStockInOut", "frm_StockInOut");
        QVERIFY(stockForm);
        for (const auto& [kind, quantity] : {std::pair{"STOCKIN", "20"}, std::pair{"STOCKOUT", "5"}}) {
            click(stockForm, "cmd_New");
            control<QComboBox>(stockForm, "cbo_PrintStyle")->setCurrentText(str(kind));
            type(stockForm, "txt_ProductCode", str("1"));
            type(stockForm, "txt_Quantity", str(quantity));
            click(stockForm, "cmd_AddEntry");
            click(stockForm, "cmd_New"); // Save
        }
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        closeForm(stockForm);
        QCOMPARE(count("SELECT COUNT(*) FROM data_SalesInfo WHERE Type IN ('STOCKIN', 'STOCKOUT')"), 2);

        saveTradingVoucher(box);

        QWidget* stockReport = menu("mnuProudctWiseStockReport", "frm_rpt_ProductWiseStockReport");
        QVERIFY(stockReport);
        const QString stock = shownReport(stockReport);
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QVERIFY2(stock.contains(str("1 | Rice | Bag | 50.00 | 20.00 | 5.00 | 65.00")), qPrintable(stock));
        closeForm(stockReport);

        QWidget* balances =
            menu("mnuAccReportPartyWiseCurrentBalance", "frm_rpt_PartyWiseEndingBalanceReport");
        QVERIFY(balances);
        const QString parties = shownReport(balances);
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QVERIFY2(parties.contains(str("1 | 210001 | Ali Traders | 0.00 | 0.00 | 800.00 | 800.00 | Cr")),
                 qPrintable(parties));
        QVERIFY2(parties.contains(str("Grand Total | 0.00 | 900.00 | 800.00 | 100.00 | Dr")),
                 qPrintable(parties));
        closeForm(balances);
    }

    void keysAfterEveryWrite_data() {
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<EntryFill>("fill");
        QTest::addColumn<QString>("cancelFocus"); // where a cancelled entry leaves the keyboard
        const auto invoice = [](const char* partyCode) {
            return EntryFill([partyCode](QWidget* form) {
                for (const auto& [name, text] :
                     {std::pair{"txt_PartyCode", partyCode}, std::pair{"txt_ProductCode", "1"},
                      std::pair{"txt_Quantity", "10"}, std::pair{"txt_rate", "2500"}})
                    type(form, name, str(text));
                click(form, "cmd_AddEntry");
            });
        };
        QTest::newRow("purchase") << str("mnuInvPurchase") << str("frm_PurchaseStyle1") << invoice("1")
                                  << str("cmd_New");
        QTest::newRow("sale") << str("mnuInvSales") << str("frm_SalesStyle1") << invoice("2")
                              << str("cmd_New");
        QTest::newRow("trading voucher")
            << str("mnuInvDPSS") << str("frm_DPS") << EntryFill([](QWidget* form) {
                   for (const auto& [name, text] :
                        {std::pair{"txt_ProductCode", "1"}, std::pair{"txt_Quantity", "10"},
                         std::pair{"txt_Weight", "400"}, std::pair{"txt_PartyCodePurchase", "1"},
                         std::pair{"txt_PurchaseRate", "80"}, std::pair{"txt_PartyCodeSales", "2"},
                         std::pair{"txt_SalesRate", "90"}})
                       type(form, name, str(text));
               })
            << str("dbc_Session");
        QTest::newRow("stock in")
            << str("mnuStockInOut") << str("frm_StockInOut") << EntryFill([](QWidget* form) {
                   control<QComboBox>(form, "cbo_PrintStyle")->setCurrentText(str("STOCKIN"));
                   type(form, "txt_ProductCode", str("1"));
                   type(form, "txt_Quantity", str("20"));
                   click(form, "cmd_AddEntry");
               })
            << str("cmd_New");
        QTest::newRow("region") << str("mnuGeneralRegion") << str("frm_RegionInfo")
                                << EntryFill([](QWidget* form) { type(form, "txt_Name", str("Sindh")); })
                                << str("cmd_New");
        QTest::newRow("party") << str("mnuAccReceiveables") << str("frm_PartiesInfo")
                               << EntryFill([](QWidget* form) {
                                      choose(form, "dbc_PartyType", str("Customers"));
                                      type(form, "txt_Title", str("Karim Store"));
                                  })
                               << str("cmd_New");
    }
    // After a save, an update, a cancel and a delete, typed with the buttons' Alt letters, New (or
    // where the window's cancel puts it) has the keyboard and the next Alt letter works.
    void keysAfterEveryWrite() {
        QFETCH(QString, menuKey);
        QFETCH(QString, formName);
        QFETCH(EntryFill, fill);
        QFETCH(QString, cancelFocus);
        testsupport::MsgBoxRecorder box;
        startFreshBook(box);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(mainInFront());
        QWidget* form = menu(menuKey.toLatin1().constData(), formName.toLatin1().constData());
        QVERIFY(form);
        auto* record = qobject_cast<frame::RecordForm*>(form);
        QVERIFY(record);
        alt(Qt::Key_N);
        QTRY_COMPARE(record->mode(), frame::RecordMode::New);
        fill(form);
        box.clear();
        alt(Qt::Key_S); // Save
        QTRY_COMPARE(record->mode(), frame::RecordMode::Browse);
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(keyboardOwner(form), str("cmd_New"));
        alt(Qt::Key_E);
        QTRY_COMPARE(record->mode(), frame::RecordMode::Edit);
        alt(Qt::Key_U); // Update
        QTRY_COMPARE(record->mode(), frame::RecordMode::Browse);
        QCOMPARE(keyboardOwner(form), str("cmd_New"));
        alt(Qt::Key_E);
        QTRY_COMPARE(record->mode(), frame::RecordMode::Edit);
        alt(Qt::Key_C); // Cancel
        QTRY_COMPARE(record->mode(), frame::RecordMode::Browse);
        QCOMPARE(keyboardOwner(form), cancelFocus);
        const qint64 shown = record->navigation().CurrentKey;
        box.clear();
        alt(Qt::Key_D);
        QTRY_VERIFY(!box.texts().isEmpty());
        QTRY_VERIFY(record->navigation().CurrentKey != shown);
        QCOMPARE(keyboardOwner(form), str("cmd_New"));
        alt(Qt::Key_N);
        QTRY_COMPARE(record->mode(), frame::RecordMode::New);
        alt(Qt::Key_C);
        QTRY_COMPARE(record->mode(), frame::RecordMode::Browse);
    }

    void reportKeysStayInTheWindow_data() {
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("message"); // what Show says; empty: the report is shown
        QTest::newRow("before Show") << str("mnuProudctWiseStockReport")
                                     << str("frm_rpt_ProductWiseStockReport") << false << QString();
        QTest::newRow("after Show") << str("mnuProudctWiseStockReport")
                                    << str("frm_rpt_ProductWiseStockReport") << true << QString();
        QTest::newRow("no data") << str("mnuMiscPartyWiseOutStandings")
                                 << str("frm_rpt_PartyWiseOutStandingsReport") << true
                                 << str("No Data Found To Preview Report....");
    }
    // With another report window open, a report's Show typed with its Alt letter leaves the keyboard
    // in that window, and its Close answers Alt+C.
    void reportKeysStayInTheWindow() {
        QFETCH(QString, menuKey);
        QFETCH(QString, formName);
        QFETCH(bool, shown);
        QFETCH(QString, message);
        testsupport::MsgBoxRecorder box;
        startFreshBook(box);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(mainInFront());
        QPointer<QWidget> other =
            menu("mnuAccReportPartyWiseCurrentBalance", "frm_rpt_PartyWiseEndingBalanceReport");
        QVERIFY(other);
        QPointer<QWidget> form = menu(menuKey.toLatin1().constData(), formName.toLatin1().constData());
        QVERIFY(form);
        QMdiSubWindow* sub = m_main->subWindowOf(formName);
        QVERIFY(sub);
        if (shown) {
            box.clear();
            alt(Qt::Key_W); // Show
            auto* criteria = qobject_cast<frame::CriteriaForm*>(form.data());
            QVERIFY(criteria);
            QVERIFY(!criteria->viewer()->reportSource());
            QTRY_VERIFY(!box.texts().isEmpty() || criteria->viewer()->reportSource());
            QCOMPARE(box.lastText(), message);
            QCOMPARE(sub->mdiArea()->activeSubWindow(), sub);
            QVERIFY2(keyboardOwner(form) != str("(none)"), qPrintable(keyboardOwner(form)));
        }
        alt(Qt::Key_C); // Close
        QTRY_VERIFY(!form || !form->isVisible());
        QVERIFY(other && other->isVisible());
    }

    // The configuration switched to the second layouts while the program runs: the same menu items
    // open them. A lot bought and sold names its supplier and vehicle on the sale; the day's summary
    // takes the next number after that sale; the Bejak bill of the purchase imports the sale.
    void aLotThroughTheSecondLayouts() {
        testsupport::MsgBoxRecorder box;
        startFreshBook(box);
        if (QTest::currentTestFailed())
            return;
        openMarketChargesAccount(box);
        if (QTest::currentTestFailed())
            return;

        QWidget* configuration = menu("mnuUtilApplications", "frm_ApplicationConfiguration");
        QVERIFY(configuration);
        for (const char* charge : {"txt_ComissionAccount", "txt_DlaliAccount", "txt_MunshianaAccount",
                                   "txt_MasjidFundAccount", "txt_KrayaAccount", "txt_UtraiAccount"})
            type(configuration, charge, str("410001"));
        choose(configuration, "Cbo_DefaultPurchaseVoucher", str("Style-2"));
        choose(configuration, "Cbo_DefaultSalesVoucher", str("Style-2"));
        choose(configuration, "dbc_NetCashParty", str("Counter Sales"));
        click(configuration, "cmd_Ok");
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));

        QWidget* purchase = menu("mnuInvPurchase", "frm_PurchaseStyle2");
        QVERIFY(purchase);
        click(purchase, "cmd_New");
        for (const auto& [name, text] :
             {std::pair{"txt_PartyCode", "1"}, std::pair{"txt_VehicleNo", "LHR-9"},
              std::pair{"txt_ProductCode", "1"}, std::pair{"txt_LotNo", "L-7"},
              std::pair{"txt_Quantity", "10"}, std::pair{"txt_Weight", "400"}, std::pair{"txt_rate", "2500"}})
            type(purchase, name, str(text));
        click(purchase, "cmd_AddEntry");
        click(purchase, "cmd_New"); // Save
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        closeForm(purchase);

        QWidget* sale = menu("mnuInvSales", "frm_SalesStyle2");
        QVERIFY(sale);
        click(sale, "cmd_New");
        type(sale, "txt_PartyCode", str("2"));
        type(sale, "txt_ProductCode", str("1"));
        type(sale, "txt_LotNo", str("l-7 "));
        QTest::keyClick(control<QLineEdit>(sale, "txt_LotNo"), Qt::Key_Return);
        QCOMPARE(control<QLineEdit>(sale, "txt_SupplierCode")->text(), str("1"));
        QCOMPARE(control<QLineEdit>(sale, "txt_VehicleNo")->text(), str("LHR-9"));
        for (const auto& [name, text] :
             {std::pair{"txt_Quantity", "4"}, std::pair{"txt_Weight", "160"}, std::pair{"txt_rate", "2700"}})
            type(sale, name, str(text));
        click(sale, "cmd_AddEntry");
        click(sale, "cmd_New"); // Save
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        closeForm(sale);
        QCOMPARE(count("SELECT COUNT(*) FROM Voucher WHERE VoucherNo IN ('PV-1', 'SV-1')"), 2);

        // The day's counter sales: 3000, of which 1000 on credit to the customer and 2000 in cash.
        QWidget* summary = menu("mnuInvDSR", "frm_DSR");
        QVERIFY(summary);
        click(summary, "cmd_New");
        for (const auto& [name, text] : {std::pair{"txt_ProductCode", "1"}, std::pair{"txt_Quantity", "2"},
                                         std::pair{"txt_Amount", "3000"}})
            type(summary, name, str(text));
        click(summary, "cmd_AddEntry");
        for (const auto& [name, text] : {std::pair{"txt_PartyCode", "2"}, std::pair{"txt_CSAmount", "1000"}})
            type(summary, name, str(text));
        click(summary, "cmd_AddCS");
        type(summary, "txt_CashRecieved", str("2000"));
        click(summary, "cmd_New"); // Save
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        closeForm(summary);
        QCOMPARE(count("SELECT COUNT(*) FROM Voucher WHERE VoucherNo = 'SV-2'"), 1);

        // The supplier's bill for the lot: the sale imported from the purchase's number.
        QWidget* bejak = menu("mnuBejakBill", "frm_BejakBill");
        QVERIFY(bejak);
        click(bejak, "cmd_New");
        type(bejak, "txt_PVNo", str("1"));
        click(bejak, "cmd_GOPV");
        QCOMPARE(control<QTableWidget>(bejak, "Grid")->rowCount(), 1);
        click(bejak, "cmd_New"); // Save
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        closeForm(bejak);
        QCOMPARE(count("SELECT COUNT(*) FROM Voucher WHERE VoucherNo = 'BK-1'"), 1);
        QCOMPARE(apptest::unbalancedVouchers(), 0);
    }
};

QTEST_MAIN(TestFreshBook)
#include "tst_freshbook.moc"
