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

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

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
    void init() {
        ACCOUNTS_REQUIRE_DB();
        const QString failed = apptest::openEveryKindBook();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanupTestCase() { db::closeShared(); }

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
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QPointer<QWidget> window(main.openForm(form));
        QVERIFY(window);
        auto* entry = qobject_cast<frame::RecordForm*>(window.data());
        QVERIFY(entry);
        QVERIFY(QTest::qWaitFor([&] { return !window || entry->activated(); }, 10000));
        QVERIFY(window);
        entry->newButton()->click();
        QCOMPARE(entry->mode(), frame::RecordMode::New);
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
};

QTEST_MAIN(TestEnterOrder)
#include "tst_enterorder.moc"
