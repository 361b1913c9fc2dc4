// The purchase invoice form driven as a person would, through its named controls: a new invoice
// from its lines to Save with its vouchers, the refusals before a save, edit and delete with the
// vouchers following, and the print in each style.
#include "frame/MainWindowServices.h"
#include "frame/frm_ReportViewer.h"
#include "ledger/core/DayPosting.h"
#include "platform/db/Clock.h"
#include "platform/report/Report.h"
#include "platform/searchlist/Zelto_Search.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/frm_PurchaseStyle1.h"
#include "purchasing/tests/PurchaseBook.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace purchasetest;
using testsupport::count;
using testsupport::FormServices;
using testsupport::MsgBoxRecorder;

namespace {

template <typename T> T* control(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(str(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QPushButton* button(QWidget* form, const char* name) {
    return control<QPushButton>(form, name);
}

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

} // namespace

class TestPurchaseForm : public QObject {
    Q_OBJECT

    Book m_book;
    QTemporaryDir m_dir;

    purchasing::frm_PurchaseStyle1* open() {
        auto* form = new purchasing::frm_PurchaseStyle1;
        QPointer<purchasing::frm_PurchaseStyle1> guard(form);
        form->show();
        (void)QTest::qWaitFor([&guard] { return !guard || guard->activated() || !guard->isVisible(); },
                              10000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard && guard->activated() ? guard.data() : nullptr;
    }

    void addLine(QWidget* form, int code, const char* quantity, const char* weight, const char* rate) {
        type(form, "txt_ProductCode", QString::number(code));
        type(form, "txt_Quantity", str(quantity));
        type(form, "txt_Weight", str(weight));
        type(form, "txt_rate", str(rate));
        button(form, "cmd_AddEntry")->click();
    }

    // The worked invoice: rice by weight, wheat by count, charges, discount and cash.
    void enterInvoice(QWidget* form) {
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
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QSettings(str("Munaro"), str("Accounts"))
            .setValue(str("Reports/PdfFolder"), m_dir.filePath(str("printed")));
    }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 30)));
        m_book = makeBook();
        testsupport::rights::addLogin(0, testsupport::rights::stored(str("Q")));
        db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1)"));
        db::exec(str("UPDATE gen_ProductsInfo SET CalculateCommission = 1 WHERE ProductID = ?"),
                 {m_book.productB});
    }
    void cleanup() {
        db::clock::setFixed({});
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<purchasing::frm_PurchaseStyle1*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { db::closeShared(); }

    void newInvoiceSavedWithItsVouchers() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterInvoice(form);
        QCOMPARE(box.texts().join(str(" | ")), QString());
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        QCOMPARE(control<QTableWidget>(form, "Grid")->rowCount(), 2);
        QCOMPARE(text(form, "txt_TotalAmount"), str("11500"));
        QCOMPARE(text(form, "txt_Commission"), str("180"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("12030"));
        QCOMPARE(text(form, "txt_NetAmount"), str("12000"));
        QCOMPARE(text(form, "txt_description"), str("Wheat, 50 kg @30"));
        button(form, "cmd_New")->click(); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        QCOMPARE(
            voucherLines(docColumn(id, "AccountVoucherID").toLongLong()),
            QStringList({str("510001 Dr 200 Wheat, 50 kg @30"), str("510002 Dr 180 Wheat, 50 kg @30"),
                         str("510003 Dr 150 Wheat, 50 kg @30"), str("410001 Cr 30 Wheat, 50 kg @30"),
                         str("210001 Cr 12000 Wheat, 50 kg @30"), str("130001 Dr 10000 Wheat, 50 kg @30"),
                         str("130002 Dr 1500 Wheat, 50 kg @30")}));
        QCOMPARE(voucherImbalance(docColumn(id, "CashVoucherID").toLongLong()), db::Currency());
        // Shown again as stored.
        QCOMPARE(text(form, "txt_GrossAmount"), str("12030"));
        QCOMPARE(text(form, "txt_CashPaid"), str("5000"));

        // Printed in each style: English, English, Urdu.
        for (int style = 0; style < 3; ++style) {
            control<QComboBox>(form, "cbo_PrintStyle")->setCurrentIndex(style);
            button(form, "cmd_Print")->click();
        }
        QCOMPARE(services.area.subWindowList().size(), 3);
        auto* viewer =
            qobject_cast<frame::frm_ReportViewer*>(services.area.subWindowList().first()->widget());
        QVERIFY(viewer);
        const QString page = viewer->Temp->pageText(0);
        QVERIFY2(page.contains(str("Rice")) && page.contains(str("Wheat")), qPrintable(page));
        QCOMPARE(box.texts(), QStringList());
    }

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
        if (!boxName.isEmpty())
            control<QLineEdit>(form, boxName.toLatin1().constData())->setText(typed);
        button(form, "cmd_New")->click();
        QCOMPARE(box.lastText(), message);
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
    }

    void editAndDeleteFollowTheVouchers() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterInvoice(form);
        type(form, "txt_BillNo", str("0012"));
        button(form, "cmd_New")->click();
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        const qint64 pv = docColumn(id, "AccountVoucherID").toLongLong();

        button(form, "cmd_Edit")->click();
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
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
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
    }

    // Under daily-closing posting a save posts nothing; changing a document of an earlier day
    // re-posts that day behind the progress window, in the same transaction.
    void dailyPostingRepostsAnEarlierDay() {
        FormServices services;
        MsgBoxRecorder box;
        purchasing::registerDayPosting();
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = true;
        auto* form = open();
        QVERIFY(form);
        enterInvoice(form);
        control<QDateEdit>(form, "dtp_Date")->setDate(kDay);
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList());
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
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
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'PV-%' AND PostedByClosing = 1")),
            1);
        const qint64 pv =
            db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo LIKE 'PV-%'")).toLongLong();
        QVERIFY2(voucherLines(pv).contains(str("510003 Dr 1150 Auto PV-1 On 14-Dec-2025")),
                 qPrintable(voucherLines(pv).join(str("\n"))));
        QVERIFY(services.area.subWindowList().isEmpty()); // the progress window closed itself
        ledger::registerPurchasePosting({});
    }
};

QTEST_MAIN(TestPurchaseForm)
#include "tst_purchaseform.moc"
