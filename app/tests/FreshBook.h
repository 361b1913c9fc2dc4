#pragma once
// A fresh book as a new user meets it, made through the windows: the first administrator at the
// log-in window, the first session, then through the menus the master data and a salesman.
#include "app/tests/AllForms.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/forms/EntryForm.h"
#include "frame/frm_Main.h"
#include "parties/tests/MasterDriver.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/appsystem/PasswordHash.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/menu/SmartMenu.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

namespace apptest {

using mastertest::click;
using mastertest::control;
using mastertest::str;

// Types into a box that has the focus, as a person does.
inline void type(QWidget* form, const char* name, const QString& text) {
    control<QLineEdit>(form, name)->setFocus();
    mastertest::type(form, name, text);
}

// Picks a row of a list by its text, as a click in the open list does.
inline void choose(QWidget* form, const char* name, const QString& text) {
    auto* list = control<QComboBox>(form, name);
    const int row = list->findText(text);
    if (row < 0)
        qFatal("no %s in %s", qPrintable(text), name);
    list->setFocus();
    list->setCurrentIndex(row);
    Q_EMIT list->activated(row);
}

inline qlonglong count(const char* sql) {
    return db::scalar(str(sql)).toLongLong();
}

// The vouchers whose Dr and Cr differ.
inline qlonglong unbalancedVouchers() {
    return count("SELECT COUNT(*) FROM (SELECT VoucherID FROM VoucherDetails GROUP BY VoucherID "
                 "HAVING SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END) <> 0) unbalanced");
}

class FreshBook {
protected:
    inline static const QDate kToday{2026, 3, 2};

    // The program's forms and a quick password hash, once per test program.
    static void prepareProgram() {
        appsystem::useMinimalHashingCost(true);
        registerAllForms();
    }

    // The book a first start makes, today at nine, with the settings a new book has.
    void openEmptyBook() {
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        frame::AppSettings = frame::AppSettingsRecord{};
    }

    void closeBook() {
        m_main.reset();
        db::clock::setFixed({});
    }

    std::unique_ptr<frame::frm_Main> m_main;

    // Opens the menu item's window and lets its first activation run.
    QWidget* menu(const char* key, const char* formName) {
        m_main->SmartMenu_ItemClick(str(key));
        QMdiSubWindow* sub = m_main->subWindowOf(str(formName));
        if (!sub)
            return nullptr;
        QPointer<QWidget> form = sub->widget();
        auto* entry = qobject_cast<frame::EntryForm*>(form.data());
        (void)QTest::qWaitFor([&] { return !form || !entry || entry->activated() || !form->isVisible(); },
                              10000);
        QCoreApplication::processEvents();
        return form && form->isVisible() ? form.data() : nullptr;
    }

    void closeForm(QWidget* form) {
        if (QMdiSubWindow* sub = m_main->subWindowOf(form->objectName()))
            sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A new record of a master window: New, the fields, Save.
    void saveNew(QWidget* form, const QList<std::pair<const char*, QString>>& boxes) {
        click(form, "cmd_New");
        for (const auto& [name, text] : boxes)
            type(form, name, text);
        click(form, "cmd_New");
    }

    // An income account for the market charges a commission agent earns, 410001: a group under
    // Revenues, then the account under it, made in the chart of accounts.
    void openMarketChargesAccount(testsupport::MsgBoxRecorder& box) {
        QWidget* chart = menu("mnuAccCOA", "frm_HirearichalChartofAccounts");
        QVERIFY(chart);
        auto* tree = control<QTreeWidget>(chart, "TV");
        const auto clickNode = [tree](const QString& key) {
            tree->expandAll();
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->data(0, Qt::UserRole).toString() == key) {
                    tree->scrollToItem(*it);
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                      tree->visualItemRect(*it).center());
                    return true;
                }
            return false;
        };
        QVERIFY(clickNode(str("1:400000")));
        click(chart, "cmd_New");
        control<QLineEdit>(chart, "txt_AccountNo")->clear();
        type(chart, "txt_AccountNo", str("410000"));
        type(chart, "txt_Title", str("Market Charges"));
        click(chart, "cmd_New"); // Save
        QVERIFY(clickNode(str("G:410000")));
        click(chart, "cmd_New");
        type(chart, "txt_Title", str("Commission Earned"));
        click(chart, "cmd_New"); // Save
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 410001 AND AccountNature = 'Detail'"),
                 1);
        closeForm(chart);
    }

    // The log-in, the first session and the master data: a supplier (code 1), a customer (code 2), the
    // party of counter sales (code 3), a product (code 1) and a salesman.
    void startFreshBook(testsupport::MsgBoxRecorder& box) {
        m_main = std::make_unique<frame::frm_Main>();
        auto& system = appsystem::AppSystem::instance();
        system.setMainWindow(m_main.get());
        system.setMenuControl(m_main->smartMenu());
        system.syncRightsObjects();

        // The log-in window asks for the first administrator.
        QDialog* login = system.LoginWindow();
        login->show();
        type(login, "txt_AdminName", str("owner"));
        type(login, "txt_AdminPassword", str("first-Pass1"));
        type(login, "txt_AdminPassword2", str("first-Pass1"));
        click(login, "cmd_OK");
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QVERIFY(system.LoggedInEmployeeCode() > 0);

        // The main window's first activation asks for the first session.
        m_main->Form_Activate();
        QWidget* session = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == str("FrmSessionClosing") && top->isVisible())
                session = top;
        QVERIFY(session);
        auto* title = control<QComboBox>(session, "dbc_Session");
        title->setFocus();
        QTest::keyClicks(title->lineEdit(), str("2026"));
        click(session, "CmdOk");
        QCOMPARE(count("SELECT COUNT(*) FROM DailyBalances"), 1);
        box.clear();

        // Where the parties are.
        QWidget* region = menu("mnuGeneralRegion", "frm_RegionInfo");
        QVERIFY(region);
        saveNew(region, {{"txt_Name", str("Punjab")}});
        closeForm(region);
        QWidget* area = menu("mnuGeneralArea", "frm_AreaInfo");
        QVERIFY(area);
        saveNew(area, {{"txt_Title", str("Multan")}});
        closeForm(area);
        QWidget* sector = menu("mnuGeneralSectors", "frm_SectorInfo");
        QVERIFY(sector);
        saveNew(sector, {{"txt_Title", str("Grain Market")}});
        closeForm(sector);
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));

        QWidget* partiesForm = menu("mnuAccReceiveables", "frm_PartiesInfo");
        QVERIFY(partiesForm);
        for (const auto& [typeTitle, name] :
             {std::pair{"Suppliers", "Ali Traders"}, std::pair{"Customers", "Bashir Store"},
              std::pair{"Customers", "Counter Sales"}}) {
            click(partiesForm, "cmd_New");
            choose(partiesForm, "dbc_PartyType", str(typeTitle));
            type(partiesForm, "txt_Title", str(name));
            click(partiesForm, "cmd_New");
        }
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo"), 3);
        closeForm(partiesForm);

        // A product.
        QWidget* units = menu("mnuGeneralUnitsInfo", "frm_UnitsInformation");
        QVERIFY(units);
        saveNew(units, {{"txt_Title", str("Bag")}, {"txt_Scale", str("1")}});
        closeForm(units);
        QWidget* categories = menu("mnuGeneralCategoryInfo", "frm_CategoryInfo");
        QVERIFY(categories);
        saveNew(categories, {{"txt_Title", str("Grain")}});
        closeForm(categories);
        QWidget* productsForm = menu("mnuGeneralProducts", "frm_Product");
        QVERIFY(productsForm);
        saveNew(productsForm, {{"txt_Title", str("Rice")}});
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(count("SELECT COUNT(*) FROM gen_ProductsInfo WHERE AssociatedAccouunt > 0"), 1);
        closeForm(productsForm);

        // The salesman, in the unit of the administrator the window shows.
        QWidget* employees = menu("mnuSecurityEmployeeInfo", "frm_EmployeesInfo");
        QVERIFY(employees);
        click(employees, "cmd_New");
        type(employees, "txt_Title", str("Saleem"));
        control<QCheckBox>(employees, "chk_Salesman")->setChecked(true);
        click(employees, "cmd_New");
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(count("SELECT COUNT(*) FROM Employees WHERE Salesman = 1 AND BusinessUnitID IS NOT NULL"),
                 1);
        closeForm(employees);
    }
};

} // namespace apptest
