// Where Enter sends the focus in every master-data and document window during an entry, as the
// person at the keyboard expects it: along each window's own order, never onto a tick box the next
// typed text would tick, never past a box.
#include "app/tests/AllForms.h"
#include "app/tests/EveryKindBook.h"
#include "frame/core/FormRegistry.h"
#include "frame/forms/RecordForm.h"
#include "frame/frm_Main.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"
#include "vouchers/Vouchers.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(frame::RecordMode)

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// The named control that holds the keyboard: the focused widget, or the composite control (a list,
// a date picker) it stands in for.
QString focusedControl() {
    const QWidget* w = QApplication::focusWidget();
    while (w && w->parentWidget() &&
           (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
            w->parentWidget()->focusProxy() == w))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Puts the keyboard in the control as the Enter before would: in the editor a composite control
// hands its focus to.
void focusControl(QWidget* control) {
    while (control->focusProxy())
        control = control->focusProxy();
    control->setFocus(Qt::TabFocusReason);
}

} // namespace

class TestEnterOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        apptest::registerAllForms();
        vouchers::registerForms(frame::FormRegistry::instance());
    }
    // One book for the rows of a test: they type and press Enter, and save nothing another row reads.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        const QByteArray function = QTest::currentTestFunction();
        if (function == m_bookFor)
            return;
        const QString failed = apptest::openEveryKindBook();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_bookFor = function;
    }
    void cleanupTestCase() { db::closeShared(); }

    // Enter in a box while a record is edited, and where the window's own keys send it elsewhere:
    // an employee without a hire date has the date's tick box next, which then opens the date.
    void enterWhileEditing_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("hired");
        QTest::newRow("employee hired, address")
            << str("frm_EmployeesInfo") << str("txt_Address") << str("DTHireDate/Date") << true;
        QTest::newRow("employee hired, date")
            << str("frm_EmployeesInfo") << str("DTHireDate/Date") << str("txt_Mobile") << true;
        QTest::newRow("employee not hired, address")
            << str("frm_EmployeesInfo") << str("txt_Address") << str("DTHireDate/Check") << false;
        QTest::newRow("employee not hired, tick box")
            << str("frm_EmployeesInfo") << str("DTHireDate/Check") << str("txt_Mobile") << false;
        QTest::newRow("region name") << str("frm_RegionInfo") << str("txt_Name") << str("txt_Remarks")
                                     << true;
        QTest::newRow("party title") << str("frm_PartiesInfo") << str("txt_Title") << str("txt_Address")
                                     << true;
    }
    void enterWhileEditing() {
        QFETCH(QString, form);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, hired);
        if (!hired)
            db::exec(str("UPDATE Employees SET HireDate = NULL"));
        else
            db::exec(str("UPDATE Employees SET HireDate = ?"), {QDateTime(QDate(2024, 3, 5), QTime(9, 30))});
        testsupport::MsgBoxRecorder box;
        frame::frm_Main main;
        QPointer<QWidget> window;
        frame::RecordForm* entry = nullptr;
        openIn(main, form, frame::RecordMode::Edit, window, entry);
        QVERIFY(entry);
        box.clear(); // the edit's own question
        QWidget* start = namedControl(window, from);
        QVERIFY2(start && start->isEnabled(), qPrintable(from + str(" is not open")));
        if (start->focusPolicy() == Qt::ClickFocus)
            start->setFocus(Qt::MouseFocusReason);
        else
            focusControl(start);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(10);
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(QApplication::focusWidget(), namedControl(window, to));
        QCOMPARE(entry->mode(), frame::RecordMode::Edit);
    }

    // Enter on a push button presses it, in every mode the button is open in.
    void enterPressesTheButton_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<frame::RecordMode>("mode");
        QTest::addColumn<QString>("button");
        const char* documents[] = {"frm_PurchaseStyle1",
                                   "frm_PurchaseStyle2",
                                   "frm_SalesStyle1",
                                   "frm_SalesStyle2",
                                   "frm_DSR",
                                   "frm_DPS",
                                   "frm_StockIn",
                                   "frm_StockInOut",
                                   "frm_BejakBill",
                                   "frm_CashPaymentVoucher",
                                   "frm_CashReceiptVoucher",
                                   "frm_JournalVoucher",
                                   "frm_BankReceiptVoucher",
                                   "frm_BankPaymentVoucher"};
        for (const char* form : documents) {
            QTest::addRow("%s browse cmd_GO", form)
                << str(form) << frame::RecordMode::Browse << str("cmd_GO");
            QTest::addRow("%s browse cmd_New", form)
                << str(form) << frame::RecordMode::Browse << str("cmd_New");
            // The trading voucher and the Bejak bill take their lines otherwise.
            if (str(form) == str("frm_DPS") || str(form) == str("frm_BejakBill"))
                continue;
            QTest::addRow("%s new cmd_AddEntry", form)
                << str(form) << frame::RecordMode::New << str("cmd_AddEntry");
            QTest::addRow("%s edit cmd_ClearEntry", form)
                << str(form) << frame::RecordMode::Edit << str("cmd_ClearEntry");
        }
        QTest::newRow("frm_BejakBill new cmd_GOPV")
            << str("frm_BejakBill") << frame::RecordMode::New << str("cmd_GOPV");
        QTest::newRow("frm_RegionInfo new save")
            << str("frm_RegionInfo") << frame::RecordMode::New << str("cmd_New");
        QTest::newRow("frm_RegionInfo browse edit")
            << str("frm_RegionInfo") << frame::RecordMode::Browse << str("cmd_Edit");
        QTest::newRow("frm_StockOpening new add")
            << str("frm_StockOpening") << frame::RecordMode::New << str("cmd_AddEntry");
        QTest::newRow("frm_StockOpening new clear")
            << str("frm_StockOpening") << frame::RecordMode::New << str("cmd_ClearEntry");
    }
    void enterPressesTheButton() {
        QFETCH(QString, form);
        QFETCH(frame::RecordMode, mode);
        QFETCH(QString, button);
        testsupport::MsgBoxRecorder box;
        frame::frm_Main main;
        QPointer<QWidget> window;
        frame::RecordForm* entry = nullptr;
        openIn(main, form, mode, window, entry);
        QVERIFY(entry);
        auto* pressed = window->findChild<QAbstractButton*>(button);
        QVERIFY2(pressed && pressed->isEnabled() && pressed->isVisible(),
                 qPrintable(button + str(" is not open")));
        QSignalSpy clicks(pressed, &QAbstractButton::clicked);
        pressed->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), pressed);
        QTest::keyClick(pressed, Qt::Key_Return);
        QTest::qWait(10);
        QCOMPARE(clicks.count(), 1);
    }

    void enterDuringAnEntry_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("typed"); // typed into `from` before the Enter
        // Each window's chain of the controls open in a new entry; a tick box is reached only where
        // the window's order puts it among the boxes.
        const QList<std::pair<const char*, QStringList>> chains{
            {"frm_RegionInfo", {str("txt_Name"), str("txt_Remarks"), str("cmd_New")}},
            {"frm_AreaInfo", {str("txt_Title"), str("txt_Remarks"), str("cmd_New")}},
            {"frm_SectorInfo", {str("txt_Title"), str("txt_Remarks"), str("cmd_New")}},
            {"frm_BusinessUnitInfo",
             {str("txt_Name"), str("txt_Type"), str("txt_Description"), str("cmd_New")}},
            {"frm_CarrierInfo",
             {str("txt_carrier"), str("dbc_servicecompany"), str("txt_ContactPerson"), str("txt_NTNNo"),
              str("txt_PhoneNo"), str("txt_Description"), str("cmd_New")}},
            {"frm_PartyTypeInfo", {str("txt_Name"), str("txt_Description"), str("txt_AccountNo")}},
            {"frm_PartiesInfo",
             {str("dbc_Sector"), str("dbc_PartyType"), str("Cbo_ShowIn"), str("txt_Title"),
              str("txt_Address"), str("dtp_Date"), str("dbc_Business"), str("txt_Mobile"), str("txt_City"),
              str("txt_Phone"), str("txt_Country"), str("txt_NICNo"), str("txt_Email"), str("txt_Notes"),
              str("cmd_New")}},
            {"frm_EmployeesInfo",
             {str("dbc_StaffGroup"), str("txt_Title"), str("txt_Address"), str("DTHireDate"),
              str("txt_Mobile"), str("txt_City"), str("txt_Phone"), str("txt_Country"), str("txt_NICNo"),
              str("txt_Email"), str("txt_Notes"), str("txt_MonthlySalary"), str("Chk_SalariedEmployee"),
              str("chk_Salesman"), str("cmd_New")}},
            {"frm_CategoryInfo", {str("txt_Title"), str("txt_Description"), str("cmd_New")}},
            {"frm_UnitCategories", {str("txt_Name"), str("txt_Remarks"), str("cmd_New")}},
            {"frm_UnitsInformation",
             {str("txt_Title"), str("txt_Remarks"), str("txt_Scale"), str("cmd_New")}},
            {"frm_Product",
             {str("txt_Code"), str("txt_Title"), str("dbc_Unit"), str("txt_unitprice"), str("txt_SPrice"),
              str("txt_description")}},
        };
        for (const auto& [form, chain] : chains)
            for (int i = 1; i < chain.size(); ++i)
                QTest::addRow("%s %s", form, qPrintable(chain.at(i - 1)))
                    << str(form) << chain.at(i - 1) << chain.at(i) << QString();
        // Where a window's own keys send the focus elsewhere than the next box; in the documents, a
        // code that names its party, salesman, product or account (supplier 1, customer 2, salesman
        // 5, product 1) or none.
        const QList<std::tuple<const char*, const char*, const char*, const char*>> own{
            {"frm_Product", "Chk_CalculateCommission", "txt_Title", ""},
            {"frm_Product", "txt_CashAccountTitle", "cmd_New", ""},
            {"frm_CategoryInfo", "txt_Code", "txt_Code", ""},
            {"frm_PurchaseStyle1", "txt_PartyCode", "dbc_Party", ""},
            {"frm_PurchaseStyle1", "txt_PartyCode", "txt_VehicleNo", "1"},
            {"frm_PurchaseStyle1", "txt_EmployeeCode", "dbc_Employee", ""},
            {"frm_PurchaseStyle1", "txt_EmployeeCode", "txt_VehicleNo", "5"},
            {"frm_PurchaseStyle1", "txt_TransCode", "txt_BilityNo", ""},
            {"frm_PurchaseStyle1", "txt_VehicleNo", "txt_ProductCode", ""},
            {"frm_PurchaseStyle1", "txt_ProductCode", "dbc_productTitle", ""},
            {"frm_PurchaseStyle1", "txt_ProductCode", "txt_Quantity", "1"},
            {"frm_PurchaseStyle1", "txt_Quantity", "txt_Weight", ""},
            {"frm_PurchaseStyle1", "txt_Weight", "txt_rate", ""},
            {"frm_PurchaseStyle2", "txt_PartyCode", "txt_Quantity", "1"},
            {"frm_PurchaseStyle2", "txt_VehicleNo", "txt_ProductCode", ""},
            {"frm_SalesStyle1", "txt_PartyCode", "dbc_Party", ""},
            {"frm_SalesStyle1", "txt_PartyCode", "dtp_Date", "2"},
            {"frm_SalesStyle1", "txt_EmployeeCode", "txt_VehicleNo", "5"},
            {"frm_SalesStyle1", "txt_ProductCode", "txt_Quantity", "1"},
            {"frm_SalesStyle1", "txt_Quantity", "txt_Weight", ""},
            {"frm_SalesStyle1", "txt_Weight", "txt_rate", ""},
            {"frm_SalesStyle2", "txt_PartyCode", "dbc_Party", ""},
            {"frm_SalesStyle2", "txt_PartyCode", "txt_ProductCode", "2"},
            {"frm_SalesStyle2", "txt_EmployeeCode", "dbc_Employee", ""},
            {"frm_SalesStyle2", "txt_EmployeeCode", "txt_VehicleNo", "5"},
            {"frm_SalesStyle2", "txt_Quantity", "txt_Weight", ""},
            {"frm_SalesStyle2", "txt_Weight", "txt_rate", ""},
            {"frm_BejakBill", "txt_PartyCode", "dbc_Party", ""},
            {"frm_BejakBill", "txt_PartyCode", "txt_VehicleNo", "1"},
            {"frm_BejakBill", "txt_VehicleNo", "txt_LotNo", ""},
            {"frm_BejakBill", "txt_LotNo", "txt_Rate", ""},
            {"frm_BejakBill", "txt_Rate", "txt_PVNo", ""},
            {"frm_BejakBill", "txt_PVNo", "cmd_GOPV", ""},
            {"frm_DPS", "txt_EmployeeCode", "dbc_Employee", ""},
            {"frm_DPS", "txt_EmployeeCode", "txt_description", "5"},
            {"frm_CashPaymentVoucher", "txt_AccountNo", "dbc_AccountTitle", ""},
            {"frm_CashPaymentVoucher", "txt_AccountNo", "txt_Amount", "510001"},
            {"frm_CashPaymentVoucher", "txt_Amount", "txt_RemarksDetail", ""},
            {"frm_JournalVoucher", "txt_Amount", "Cbo_DrorCr", ""},
            {"frm_JournalVoucher", "Cbo_DrorCr", "txt_RemarksDetail", ""},
            // The last charges go on to New past the page not shown and the buttons not open.
            {"frm_DSR", "txt_Bardana", "txt_Commission", ""},
            {"frm_DSR", "txt_CashRecieved", "cmd_New", ""},
            {"frm_PurchaseStyle1", "txt_Freight", "cmd_New", ""},
            {"frm_PurchaseStyle2", "txt_CashPaid", "txt_Utrai", ""},
            {"frm_PurchaseStyle2", "txt_Utrai", "cmd_New", ""},
            {"frm_SalesStyle1", "txt_Freight", "cmd_New", ""},
            {"frm_SalesStyle2", "txt_Freight", "cmd_New", ""},
        };
        for (const auto& [form, from, to, typed] : own)
            QTest::addRow("%s %s%s%s", form, from, *typed ? " " : "", typed)
                << str(form) << str(from) << str(to) << str(typed);
    }
    void enterDuringAnEntry() {
        QFETCH(QString, form);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, typed);
        testsupport::MsgBoxRecorder box;
        // As the menu opens it: a child window of the main window.
        frame::frm_Main main;
        QPointer<QWidget> window;
        frame::RecordForm* entry = nullptr;
        openIn(main, form, frame::RecordMode::New, window, entry);
        QVERIFY(entry);
        auto* start = window->findChild<QWidget*>(from);
        QVERIFY2(start && start->isEnabled(), qPrintable(from + str(" is not open")));
        focusControl(start);
        QCOMPARE(focusedControl(), from);
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            box->clear();
            QTest::keyClicks(box, typed);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(10);
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(focusedControl(), to);
        entry->closeButton()->click();
    }

    // Enter in every open box of every entry window, in a new entry, moves the focus on, or says why
    // it cannot (a line the strip's checks refuse); only a box whose own Enter keeps it there stays.
    void enterLeavesEveryBox_data() {
        QTest::addColumn<QString>("form");
        for (const char* form :
             {"frm_PurchaseStyle1", "frm_PurchaseStyle2", "frm_SalesStyle1", "frm_SalesStyle2", "frm_DSR", "frm_DPS",
              "frm_StockIn", "frm_StockInOut", "frm_BejakBill", "frm_CashPaymentVoucher", "frm_CashReceiptVoucher",
              "frm_JournalVoucher", "frm_BankReceiptVoucher", "frm_BankPaymentVoucher", "frm_RegionInfo",
              "frm_AreaInfo", "frm_SectorInfo", "frm_BusinessUnitInfo", "frm_CarrierInfo", "frm_PartyTypeInfo",
              "frm_PartiesInfo", "frm_EmployeesInfo", "frm_CategoryInfo", "frm_UnitCategories",
              "frm_UnitsInformation", "frm_Product"})
            QTest::newRow(form) << str(form);
    }
    void enterLeavesEveryBox() {
        QFETCH(QString, form);
        // Where a box's own Enter keeps the focus: the category code takes the next free code.
        static const QSet<QString> keeps{str("frm_CategoryInfo/txt_Code")};
        testsupport::MsgBoxRecorder box;
        frame::frm_Main main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QPointer<QWidget> window = main.openForm(form);
        QVERIFY(window);
        auto* record = qobject_cast<frame::RecordForm*>(window.data());
        QVERIFY(record);
        QVERIFY(QTest::qWaitFor([&] { return !window || record->activated(); }, 10000));
        QVERIFY(window);
        QVERIFY(record->newButton() && record->newButton()->isEnabled());
        record->newButton()->click();
        QCOMPARE(record->mode(), frame::RecordMode::New);
        // Enter in a list that names nothing searches it: the search list opened is closed again.
        bool searched = false;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&searched] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                searched = true;
                modal->close();
            }
        });
        closer.start(20);
        int walked = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            const bool typedInto = qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
                                   (qobject_cast<QLineEdit*>(control) && !control->focusProxy() &&
                                    !qobject_cast<QLineEdit*>(control)->isReadOnly());
            if (!typedInto || name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !control->isVisible() ||
                !control->isEnabled() || keeps.contains(form + QLatin1Char('/') + name) ||
                qobject_cast<QComboBox*>(control->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
                continue;
            if (record->mode() != frame::RecordMode::New)
                break; // an Enter before ended the entry
            if (!main.isActiveWindow()) { // the search list closed took the activation along
                main.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&main));
            }
            focusControl(control);
            if (focusedControl() != name)
                continue; // a control that hands its focus on (a date picker's tick box)
            box.clear();
            searched = false;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            ++walked;
            QVERIFY2(focusedControl() != name || !box.texts().isEmpty() || searched,
                     qPrintable(name + str(" keeps the focus on Enter")));
        }
        QVERIFY(walked > 0);
        box.answer(ui::MsgResult::Yes);
        if (window)
            window->close();
    }

private:
    // The window as the menu opens it, in the mode asked: browsing its last record, a new entry, or
    // that record edited.
    static void openIn(frame::frm_Main& main, const QString& form, frame::RecordMode mode,
                       QPointer<QWidget>& window, frame::RecordForm*& entry) {
        entry = nullptr;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        window = main.openForm(form);
        QVERIFY(window);
        auto* record = qobject_cast<frame::RecordForm*>(window.data());
        QVERIFY(record);
        QVERIFY(QTest::qWaitFor([&] { return !window || record->activated(); }, 10000));
        QVERIFY(window);
        if (mode == frame::RecordMode::New)
            record->newButton()->click();
        else if (mode == frame::RecordMode::Edit)
            record->editButton()->click();
        QCOMPARE(record->mode(), mode);
        entry = record;
    }
    QByteArray m_bookFor; // the test whose rows the book was opened for
    // A control by its name, or by its name and its part's ("DTHireDate/Check").
    static QWidget* namedControl(QWidget* window, const QString& path) {
        QWidget* w = window;
        for (const QString& name : path.split(QLatin1Char('/')))
            w = w ? w->findChild<QWidget*>(name) : nullptr;
        return w;
    }
};

QTEST_MAIN(TestEnterOrder)
#include "tst_enterorder.moc"
