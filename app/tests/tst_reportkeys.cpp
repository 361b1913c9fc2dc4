// Escape in every report window: only the lists without filters, and the regions list whose Close is
// its cancel button, close on it; the others keep their filters, wherever the keyboard is.
#include "app/tests/AllForms.h"
#include "app/tests/EveryKindBook.h"
#include "frame/core/FormRegistry.h"
#include "frame/forms/CriteriaForm.h"
#include "frame/frm_Main.h"
#include "platform/ui/DatePicker.h"
#include "reports/accounting/AccountingReports.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"
#include "vouchers/Vouchers.h"

#include <QApplication>
#include <QDateEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

class TestReportKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        apptest::registerAllForms();
        vouchers::registerForms(frame::FormRegistry::instance());
        reports::accounting::registerForms(frame::FormRegistry::instance());
    }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        const QString failed = apptest::openEveryKindBook();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanupTestCase() { db::closeShared(); }

    void escapeInAReportWindow_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("focus"); // "From": the From date's box; empty: where the window puts it
        QTest::addColumn<bool>("closes");
        const QStringList closing{str("frm_rpt_Transporter"), str("frm_Rpt_RegionVsAreaReport"),
                                  str("frm_rpt_COA")};
        int reports = 0;
        for (const QString& name : frame::FormRegistry::instance().names()) {
            if (!name.startsWith(str("frm_rpt"), Qt::CaseInsensitive))
                continue;
            ++reports;
            const bool closes = closing.contains(name);
            QTest::addRow("%s", qPrintable(name)) << name << QString() << closes;
            if (!closes)
                QTest::addRow("%s from date", qPrintable(name)) << name << str("From") << false;
        }
        QVERIFY(reports > 20);
    }
    void escapeInAReportWindow() {
        QFETCH(QString, form);
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        testsupport::MsgBoxRecorder box;
        frame::frm_Main main;
        QPointer<QWidget> window;
        frame::CriteriaForm* report = nullptr;
        openReport(main, form, window, report);
        QVERIFY(report);
        QDate from;
        if (focus == str("From")) {
            if (!report->fromPicker())
                QSKIP("the window has no dates");
            // A date of the user's own, which the Escape must not lose.
            from = report->fromPicker()->date().addDays(-3);
            report->fromPicker()->setDate(from);
            report->fromPicker()->dateEdit()->setFocus(Qt::TabFocusReason);
        }
        QWidget* keyboard = QApplication::focusWidget();
        QVERIFY(keyboard && window->isAncestorOf(keyboard));
        QTest::keyClick(keyboard, Qt::Key_Escape);
        QTest::qWait(20);
        QCOMPARE(main.subWindowOf(form) == nullptr, closes);
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        if (!closes && from.isValid())
            QCOMPARE(report->fromPicker()->date(), from);
        // With the keyboard in the main window the Escape is still the active window's.
        if (window) {
            main.setFocus();
            QTest::keyClick(&main, Qt::Key_Escape);
            QTest::qWait(20);
            QCOMPARE(main.subWindowOf(form) == nullptr, closes);
        }
    }

    // Right after a list opens, however the activation went (none of the child windows active, the
    // keyboard in the main window), one Escape closes it.
    void oneEscapeRightAfterOpening_data() {
        QTest::addColumn<QString>("form");
        for (const char* name : {"frm_rpt_Transporter", "frm_Rpt_RegionVsAreaReport", "frm_rpt_COA"})
            QTest::newRow(name) << str(name);
    }
    void oneEscapeRightAfterOpening() {
        QFETCH(QString, form);
        testsupport::MsgBoxRecorder box;
        frame::frm_Main main;
        QPointer<QWidget> window;
        frame::CriteriaForm* report = nullptr;
        openReport(main, form, window, report);
        QVERIFY(report);
        main.mdiArea()->setActiveSubWindow(nullptr);
        main.setFocus();
        QTest::keyClick(&main, Qt::Key_Escape);
        QTest::qWait(20);
        QVERIFY(main.subWindowOf(form) == nullptr);
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
    }

private:
    // The report window as the menu opens it, after its first activation.
    static void openReport(frame::frm_Main& main, const QString& form, QPointer<QWidget>& window,
                           frame::CriteriaForm*& report) {
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        window = main.openForm(form);
        QVERIFY(window);
        auto* shown = qobject_cast<frame::CriteriaForm*>(window.data());
        QVERIFY(shown);
        QVERIFY(QTest::qWaitFor([&] { return !window || shown->activated(); }, 10000));
        QVERIFY(window);
        report = shown;
    }
};

QTEST_MAIN(TestReportKeys)
#include "tst_reportkeys.moc"
