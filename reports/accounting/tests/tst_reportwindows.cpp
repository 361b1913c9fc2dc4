// The report windows driven through their named controls: defaults, filter rules, Show, the
// refusals, and the rights on their menu keys.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "reports/accounting/AccountingReports.h"
#include "reports/accounting/BookReports.h"
#include "reports/accounting/LedgerReports.h"
#include "reports/accounting/tests/Book.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Rights.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace reports;
using namespace reports::accounting;
using namespace bookfixture;
using testsupport::MsgBoxRecorder;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// Looks through all levels below the form for a child of type T with that object name. A missing
// one ends the whole test program through qFatal, so callers use the result without a null test.
template <typename T> T* control(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(str(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// init numbers the rights objects from 1 in this order, and grant makes a string with one letter
// for each key, so a key added here gets both without a change elsewhere.
const char* const kMenuKeys[] = {"mnuRptAcc_TrialBalance",
                                 "mnuRptAcc_SelectedTrial",
                                 "mnuRptAcc_COA",
                                 "mnuRptAcc_AccLedgerPartyWise",
                                 "mnuReports_Accounts_Ledger",
                                 "mnuAccRptGeneralAccBalanceReport",
                                 "mnuRptAcc_TransactionBook",
                                 "mnuRptAcc_CashBook",
                                 "mnuRptAcc_DailyVouchers",
                                 "mnuRptAcc_BalanceSheet",
                                 "mnuDailyActivitReportsMallRokker"};
// registered and everyReport both run over this list, so a form added here is also opened, shown
// and refused by test.
const char* const kForms[] = {"frm_rpt_TrialBalanceReport",
                              "frm_rpt_SubSidiarySheetReport",
                              "frm_rpt_COA",
                              "frm_rpt_AccountLedgerReport",
                              "frm_rpt_AccountLedgerOverAllReport",
                              "frm_rpt_ParentAccountReport",
                              "frm_rpt_DailyTransactionsReport",
                              "frm_rpt_DayBookReport",
                              "frm_rpt_DailyVouchersReport",
                              "frm_rpt_BalanceSheetReport",
                              "frm_rpt_MallRokkerReport"};

// The logged-in employee (code 0) with one rights letter on every report key.
void grant(QChar letter) {
    // The old login row goes first, so a second call replaces the rights instead of adding a row
    // for the same employee. The eleven keys and the letter Q give "QQQQQQQQQQQ" to be stored. Q
    // lets the windows open and Z does not, as everyReport checks.
    db::exec(str("DELETE FROM LoginInfo WHERE EmployeeCode = 0"));
    testsupport::rights::addLogin(0, testsupport::rights::stored(QString(int(std::size(kMenuKeys)), letter)));
}

QString viewerText(frame::CriteriaForm* form) {
    const auto& source = form->viewer()->reportSource();
    if (!source)
        return {};
    QString text;
    for (int page = 0; page < source->pageCount(); ++page)
        text += source->pageText(page);
    return text;
}

} // namespace

// Drives the windows as a user would: a test opens a form, finds its controls by object name, sets
// or clicks them, and then reads the messages caught by MsgBoxRecorder or the report held by the
// form's viewer. Each test starts from a newly built book, a fixed clock and the letter Q on each
// menu key. Forms still open at the end are deleted by cleanup.
class TestReportWindows : public QObject {
    Q_OBJECT

    Book m_book;

    // Opens the form and lets its first activation run; null when it closed itself.
    template <typename Form> Form* open() {
        auto* form = new Form;
        // The guard turns null when the form is deleted. The wait ends when the form is gone,
        // activated or hidden, or after ten seconds; its result is dropped because the return
        // tests these states afresh.
        QPointer<Form> guard(form);
        form->show();
        (void)QTest::qWaitFor([&guard] { return !guard || guard->activated() || !guard->isVisible(); },
                              10000);
        // A form that called deleteLater still exists until that event is handled. Sending those
        // events now makes the guard null before it is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard && guard->activated() && guard->isVisible() ? guard.data() : nullptr;
    }

    // Does the same as open for a form known by its registered name. Null means either that the
    // name gave no CriteriaForm or that the form did not stay open.
    frame::CriteriaForm* openNamed(const frame::FormRegistry& registry, const QString& name) {
        auto* form = qobject_cast<frame::CriteriaForm*>(registry.create(name));
        if (!form)
            return nullptr;
        QPointer<frame::CriteriaForm> guard(form);
        form->show();
        (void)QTest::qWaitFor([&guard] { return !guard || guard->activated() || !guard->isVisible(); },
                              10000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard && guard->activated() && guard->isVisible() ? guard.data() : nullptr;
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 0)));
        m_book = build();
        int object = 1;
        for (const char* key : kMenuKeys)
            testsupport::rights::addObject(object++, str(key));
        grant(QLatin1Char('Q'));
    }
    void cleanup() {
        db::clock::setFixed({});
        // The forms are collected first and deleted afterwards, each through a QPointer, because
        // deleting one widget can take others with it; the pointer is then null and delete does
        // nothing.
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frame::CriteriaForm*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { db::closeShared(); }

    void registered() {
        frame::FormRegistry registry;
        registerForms(registry);
        for (const char* name : kForms)
            QVERIFY2(registry.contains(str(name)), name);
    }

    // The day book's and the daily vouchers' filters stand in a frame named Frame1.
    void booksFilterFrame() {
        frame::FormRegistry registry;
        registerForms(registry);
        for (const char* name : {"frm_rpt_DayBookReport", "frm_rpt_DailyVouchersReport"}) {
            // The form is built but not shown, and the unique_ptr deletes it at the end of each
            // pass.
            std::unique_ptr<QWidget> form(registry.create(str(name)));
            auto* filters = form->findChild<QFrame*>(str("Frame1"));
            QVERIFY2(filters, name);
            QVERIFY(filters->findChild<QWidget*>(str("dtp_From")));
        }
    }

    // First activation: the newest session, no unit, From the session's start, To the working
    // date, decimals "0".
    void defaults() {
        auto* form = open<frm_rpt_TrialBalanceReport>();
        QVERIFY(form);
        QCOMPARE(control<ui::DataCombo>(form, "dbc_Session")->currentText(), str("Session 2025"));
        QVERIFY(control<ui::DataCombo>(form, "dbc_BusinessUnit")->boundText().isNull());
        QCOMPARE(control<ui::DatePicker>(form, "dtp_From")->date(), kSessionStart);
        QCOMPARE(control<ui::DatePicker>(form, "dtp_To")->date(), kWorking);
        QCOMPARE(control<QComboBox>(form, "cbo_Decimal")->currentText(), str("0"));
        QVERIFY(!control<QCheckBox>(form, "Chk_OverAll")->isChecked());
    }

    void sessionAndFromRules() {
        auto* form = open<frm_rpt_TrialBalanceReport>();
        QVERIFY(form);
        auto* session = control<ui::DataCombo>(form, "dbc_Session");
        auto* from = control<ui::DatePicker>(form, "dtp_From");
        auto* to = control<ui::DatePicker>(form, "dtp_To");
        session->setFocus();
        QTRY_VERIFY(session->hasFocus());
        // The list runs from the newest session down, so index 0 is Session 2025. Choosing a
        // session moves both dates to its first and last day.
        session->setCurrentIndex(1); // Session 2024
        QCOMPARE(from->date(), QDate(2024, 7, 1));
        QCOMPARE(to->date(), QDate(2025, 6, 30));

        // 1 August lies after the To of 30 June 2025, so the period shrinks to that one day.
        from->setDate(QDate(2025, 8, 1)); // after To: To follows
        QCOMPARE(to->date(), QDate(2025, 8, 1));
        // 2 July is before the To of 1 August just set, yet To does not stay there: it goes back
        // to the working date, 20 July.
        from->setDate(QDate(2025, 7, 2)); // not after To: To becomes the working date
        QCOMPARE(to->date(), kWorking);
        from->setChecked(false);
        QVERIFY(!to->isChecked());

        // Typed text that names no session is cleared when the list is left.
        session->setFocus();
        session->setEditText(str("no such session"));
        // Moving the focus away is what clears the text. QTRY_COMPARE keeps checking for a while,
        // as focus changes arrive through the event loop.
        control<QPushButton>(form, "cmd_Close")->setFocus();
        QTRY_COMPARE(session->currentText(), QString());
    }

    void showPutsTheReportInTheViewer() {
        MsgBoxRecorder recorder;
        auto* form = open<frm_rpt_TrialBalanceReport>();
        QVERIFY(form);
        // Index 2 stands for two decimals: the report carries the number as formula 4, and the
        // totals are printed as 17,000.00.
        control<QComboBox>(form, "cbo_Decimal")->setCurrentIndex(2);
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QVERIFY(recorder.messages().isEmpty());
        const QString text = viewerText(form);
        // The pairs are debit and credit of the openings, the period and the closings. Openings of
        // 10000, 5000 and 2000 make 17000 against 3000 and 14000; the period moves 9600 each way;
        // the closings come to 21600 each way.
        QVERIFY2(text.contains(str(
                     "Grand Total | 17,000.00 | 17,000.00 | 9,600.00 | 9,600.00 | 21,600.00 | 21,600.00")),
                 qPrintable(text));
        QCOMPARE(form->viewer()->reportSource()->formulaValue(4).toInt(), 2);
        QVERIFY(control<QPushButton>(form, "cmd_Show")->isEnabled());
    }

    void showRefusals() {
        MsgBoxRecorder recorder;
        auto* form = open<frm_rpt_TrialBalanceReport>();
        QVERIFY(form);
        // No session: every year's openings and lines would be counted together.
        auto* session = control<ui::DataCombo>(form, "dbc_Session");
        // The list takes typed text, so both the chosen row and the text in its edit line are
        // cleared.
        session->setCurrentIndex(-1);
        session->setEditText(QString());
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QCOMPARE(recorder.lastText(), str("Please Select A Session To View its Report."));
        QVERIFY(!form->viewer()->reportSource());

        // A period with nothing in it: the message, and the viewer keeps its report.
        session->setCurrentIndex(0);
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        const auto shown = form->viewer()->reportSource();
        QVERIFY(shown);
        // (Session 2024 without its openings has nothing before its January voucher.)
        db::exec(str("DELETE FROM SessionBalances"));
        session->setCurrentIndex(1);
        // To has to be set after From, since a From that is not after To sends To back to the
        // working date.
        control<ui::DatePicker>(form, "dtp_From")->setDate(QDate(2024, 8, 1));
        control<ui::DatePicker>(form, "dtp_To")->setDate(QDate(2024, 8, 31));
        recorder.clear();
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QCOMPARE(recorder.lastText(), str("No Data Found To Preview Report...."));
        QCOMPARE(recorder.messages().last().title, str("Preview Report"));
        QCOMPARE(form->viewer()->reportSource(), shown);
    }

    // Each report opens from its registered name, and with its defaults Show puts a report in
    // its viewer; without the right on its menu key it does not open.
    void everyReport_data() {
        QTest::addColumn<QString>("form");
        for (const char* name : kForms)
            QTest::newRow(name) << str(name);
    }
    void everyReport() {
        QFETCH(QString, form);
        frame::FormRegistry registry;
        registerForms(registry);
        testsupport::SearchListServices services;
        MsgBoxRecorder recorder;
        auto* opened = openNamed(registry, form);
        QVERIFY(opened);
        // Show refuses a ledger without an account, so the first one is chosen where the form has
        // such a list and nothing is chosen yet. The subsidiary sheet already opens with one.
        if (auto* list = opened->findChild<ui::DataCombo*>(str("dbc_AccountTitle"));
            list && list->boundText().isNull())
            list->setCurrentIndex(0);
        // A period with lines in it for the reports that start at the working date.
        if (auto* from = opened->findChild<ui::DatePicker*>(str("dtp_From"))) {
            // From goes first here too, as changing it moves To. A form with a From picker must
            // also have a To picker, for the second lookup is used without a null test.
            from->setDate(kSessionStart);
            opened->findChild<ui::DatePicker*>(str("dtp_To"))->setDate(kWorking);
        }
        // The chart of accounts has no Show button; it fills its viewer on opening, so the checks
        // below apply to it as well.
        if (auto* show = opened->findChild<QPushButton*>(str("cmd_Show")))
            QTest::mouseClick(show, Qt::LeftButton);
        QVERIFY2(recorder.messages().isEmpty(), qPrintable(recorder.lastText()));
        QVERIFY(opened->viewer()->reportSource());
        QVERIFY(!viewerText(opened).isEmpty());
        delete opened;

        // Z takes the place of Q on each key. The form must then not stay open, which openNamed
        // reports as null, and the message gives the reason.
        grant(QLatin1Char('Z'));
        QVERIFY(!openNamed(registry, form));
        QCOMPARE(recorder.lastText(), str("You have no right to view this report."));
    }

    void accountLedgerWindow() {
        testsupport::SearchListServices services;
        MsgBoxRecorder recorder;
        auto* form = open<frm_rpt_AccountLedgerReport>();
        QVERIFY(form);
        auto* number = control<QLineEdit>(form, "txt_AccountNo");
        auto* title = control<ui::DataCombo>(form, "dbc_AccountTitle");
        // Unlike the subsidiary sheet, this window opens with no account chosen, so Show refuses
        // at first.
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QCOMPARE(recorder.lastText(), str("Pleases Select A Valid Account Title To View its Transactions."));
        number->setFocus();
        QTest::keyClicks(number, str("130001"));
        QCOMPARE(title->currentText(), str("Akram Traders"));
        control<ui::DatePicker>(form, "dtp_From")->setDate(QDate(2025, 7, 9));
        // The letter and the second point are dropped: of 12a.5.0 there remain 1, 2, the point, 5
        // and 0.
        QTest::keyClicks(control<QLineEdit>(form, "txt_Amount"), str("12a.5.0"));
        QCOMPARE(control<QLineEdit>(form, "txt_Amount")->text(), str("12.50"));
        control<QLineEdit>(form, "txt_Amount")->clear();
        recorder.clear();
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QVERIFY(recorder.messages().isEmpty());
        // Formula 3 is the opening on 9 July: 2000 at the session's start, plus 2500 debit and
        // less 1500 credit before that day. The trial balance shows the same 3000 for this
        // account.
        QCOMPARE(form->viewer()->reportSource()->formulaValue(3).toString(), QStringLiteral("3000.0000"));
        QCOMPARE(form->viewer()->reportSource()->formulaValue(1).toString(),
                 str("A/c Title: 130001 - Akram Traders,  From: 09-Jul-2025 To 20-Jul-2025"));
    }

    void subsidiarySheet() {
        testsupport::SearchListServices services;
        MsgBoxRecorder recorder;
        auto* form = open<frm_rpt_SubSidiarySheetReport>();
        QVERIFY(form);
        auto* number = control<QLineEdit>(form, "txt_AccountNo");
        auto* title = control<ui::DataCombo>(form, "dbc_AccountTitle");
        // The alphabetically first general account below a root: "Both".
        QCOMPARE(title->currentText(), str("Both"));
        QCOMPARE(number->text(), str("140000"));

        // A typed detail account's number chooses nothing, and Show refuses.
        number->setFocus();
        number->selectAll();
        // selectAll makes the keys replace the number that stands there instead of adding to it.
        QTest::keyClicks(number, str("130001"));
        QVERIFY(title->boundText().isNull());
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QCOMPARE(recorder.lastText(), str("Pleases Select A Valid Account Title To View its Transactions."));
        QCOMPARE(recorder.messages().last().title, str("Missing Information"));

        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, str("130000"));
        QCOMPARE(title->currentText(), str("Customers"));
        recorder.clear();
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QVERIFY(recorder.messages().isEmpty());
        const QString text = viewerText(form);
        // The sheet lists the detail accounts directly under 130000, so Akram Traders is in it and
        // 120001 is not.
        QVERIFY2(text.contains(str("130001 | Akram Traders")), qPrintable(text));
        QVERIFY2(!text.contains(str("120001")), qPrintable(text));

        // Letters can't be typed into the number.
        number->clear();
        QTest::keyClicks(number, str("12a.5.1"));
        QCOMPARE(number->text(), str("12.51"));
    }

    void chartOfAccountsShowsOnOpening() {
        auto* form = open<frm_rpt_COA>();
        QVERIFY(form);
        // With no button to press, the report has to be in the viewer by the time open returns,
        // after the first activation.
        QVERIFY(!form->findChild<QPushButton*>(str("cmd_Show")));
        const QString text = viewerText(form);
        QVERIFY2(text.contains(str("Bashir & Sons")), qPrintable(text));
    }
};

QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
