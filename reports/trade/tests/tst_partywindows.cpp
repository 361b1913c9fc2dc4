// The party report windows driven through their named controls: the filter panel's cascade, code
// box and searches, the defaults, Show and the variants, the rights.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "reports/trade/PartyReports.h"
#include "reports/trade/TradeReports.h"
#include "reports/trade/tests/PartyBook.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Rights.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace reports::trade;
using namespace partybook;
using testsupport::MsgBoxRecorder;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// The search goes through all descendants and needs both the object name and the type to match, so
// a control that exists under another class counts as missing too. qFatal ends the whole run,
// which is why callers use the result without a null check.
template <typename T> T* control(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(str(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// The position here fixes two things in init: the object number, counted from 1, and the length of
// the rights string, one letter for each key. A menu key added here extends both.
const char* const kMenuKeys[] = {"mnuMiscPartyPaymentReceiptsLedger", "mnuMiscPartyWiseOutStandings",
                                 "mnuAccReportPartyWiseCurrentBalance", "mnuSalesPWBilsReport"};

// Keeps the order of the rows, so a comparison with this list checks the sorting as well as the
// contents.
QStringList items(const ui::DataCombo* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Picks an item as a person does: the list focused, the row chosen.
void pick(ui::DataCombo* list, const char* text) {
    list->setFocus();
    // findText gives -1 for a text that is not listed. The check below then records the failure
    // and returns from this helper alone; the calling test carries on with the old choice.
    const int row = list->findText(str(text));
    QVERIFY2(row >= 0, text);
    list->setCurrentIndex(row);
}

} // namespace

// Each test starts from a freshly built book, a fixed clock, one login and new form services, all
// set up by init and taken down by cleanup. Tests therefore share no data and can run in any order
// or singly.
class TestPartyWindows : public QObject {
    Q_OBJECT

    Book m_book;
    // Owned by the fixture: created at the end of init, deleted in cleanup once the forms are
    // gone. Tests read the status text that Show leaves here.
    testsupport::FormServices* m_services = nullptr;

    // Shows a new form and waits up to ten seconds until it is activated, hidden or deleted.
    // Returns null unless it ended up both activated and visible, so a refused form and one that
    // timed out look the same to the caller.
    template <typename Form> Form* open() {
        auto* form = new Form;
        // A form may close and delete itself while the events run. The guard turns null in that
        // case, where the raw pointer would dangle.
        QPointer<Form> guard(form);
        form->show();
        (void)QTest::qWaitFor([&guard] { return !guard || guard->activated() || !guard->isVisible(); },
                              10000);
        // The result of the wait is ignored, so the state is tested again here: the wait also ends
        // for a form that was hidden or destroyed.
        return guard && guard->activated() && guard->isVisible() ? guard.data() : nullptr;
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // Today's date is pinned because the tests compare default dates and printed periods such
        // as "To 20-Jul-2025" literally.
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 0)));
        m_book = build();
        int object = 1;
        for (const char* key : kMenuKeys)
            testsupport::rights::addObject(object++, str(key));
        // Gives employee 0 one Q for each menu key, here "QQQQ", which lets every form in these
        // tests open. The rights test swaps the letters for Z to get a refusal.
        testsupport::rights::addLogin(
            0, testsupport::rights::stored(QString(int(std::size(kMenuKeys)), QLatin1Char('Q'))));
        m_services = new testsupport::FormServices;
    }
    void cleanup() {
        db::clock::setFixed({});
        // Forms are made without a parent, so they are found among the top-level windows. This
        // also catches the form of a test that stopped early at a failed check.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frame::CriteriaForm*>(w))
                w->deleteLater();
        // deleteLater only posts an event. Sending those events now destroys the forms while the
        // services still exist; without this line the forms could outlive the services deleted
        // next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_services;
        m_services = nullptr;
    }
    // Runs once after the last test, since the shared connection is kept open from one test to the
    // next.
    void cleanupTestCase() { db::closeShared(); }

    void registered() {
        frame::FormRegistry registry;
        registerForms(registry);
        for (const char* name : {"frm_rpt_Transporter", "frm_Rpt_RegionVsAreaReport", "frm_Rpt_PartiesReport",
                                 "frm_rpt_PartyWiseLedgerReport", "frm_rpt_PartyWiseOutStandingsReport",
                                 "frm_rpt_PartyWiseSalRecReport", "frm_rpt_PartyWiseEndingBalanceReport",
                                 "frm_rpt_PartyWiseDailyBillsReport"})
            QVERIFY2(registry.contains(str(name)), name);
    }

    // First activation: every list at "all", the code box empty, the session's start to the working
    // date, party-wise and summarised.
    void ledgerDefaults() {
        auto* form = open<frm_rpt_PartyWiseLedgerReport>();
        QVERIFY(form);
        // Lists with several entries stand in an extra pair of parentheses, because the macro
        // would otherwise split its arguments at the commas inside the braces.
        QCOMPARE(items(control<ui::DataCombo>(form, "dbc_Region")),
                 (QStringList{str("North"), str("South")}));
        QCOMPARE(items(control<ui::DataCombo>(form, "dbc_Area")), (QStringList{str("Lahore"), str("Okara")}));
        QCOMPARE(control<ui::DataCombo>(form, "dbc_Sector")->count(), 3);
        QCOMPARE(items(control<ui::DataCombo>(form, "dbc_PartyType")),
                 (QStringList{str("Both"), str("Customers"), str("Suppliers")}));
        QCOMPARE(items(control<ui::DataCombo>(form, "dbc_Party")),
                 (QStringList{str("Akram"), str("Bashir"), str("Chaudhry"), str("Zero Sum")}));
        // A null bound value means that nothing is chosen, which the form reads as all. This holds
        // for the party type too, although its list has an entry "Both".
        for (const char* name : {"dbc_Region", "dbc_Area", "dbc_Sector", "dbc_PartyType", "dbc_Party"})
            QVERIFY2(control<ui::DataCombo>(form, name)->boundText().isNull(), name);
        QVERIFY(control<QLineEdit>(form, "txt_PCode")->text().isEmpty());
        QCOMPARE(control<ui::DatePicker>(form, "dtp_From")->date(), kSessionStart);
        QCOMPARE(control<ui::DatePicker>(form, "dtp_To")->date(), kWorking);
        QVERIFY(control<QRadioButton>(form, "Opt_PartyWise")->isChecked());
        QVERIFY(control<QCheckBox>(form, "chk_Summarize")->isChecked());
        QVERIFY(control<QPushButton>(form, "cmd_Show")->isDefault());
    }

    // A region narrows areas, sectors and parties; an area the sectors and parties; a party type
    // survives a region change and keeps narrowing the parties.
    void cascade() {
        auto* form = open<frm_rpt_PartyWiseLedgerReport>();
        QVERIFY(form);
        auto* region = control<ui::DataCombo>(form, "dbc_Region");
        auto* area = control<ui::DataCombo>(form, "dbc_Area");
        auto* sector = control<ui::DataCombo>(form, "dbc_Sector");
        auto* type = control<ui::DataCombo>(form, "dbc_PartyType");
        auto* party = control<ui::DataCombo>(form, "dbc_Party");
        // The type is chosen before any region, so the steps below can show that it outlasts the
        // region change. Bashir drops out here as the one party who is not a customer.
        pick(type, "Customers");
        QCOMPARE(items(party), (QStringList{str("Akram"), str("Chaudhry"), str("Zero Sum")}));
        pick(region, "South");
        QCOMPARE(items(area), QStringList{str("Okara")});
        QCOMPARE(items(sector), QStringList{str("Depalpur")});
        // Depalpur also has Bashir, as currentBalances shows. His absence proves that the type
        // still filters the parties and is not merely left standing in its box.
        QCOMPARE(items(party), QStringList{str("Zero Sum")});
        QCOMPARE(type->currentText(), str("Customers"));
        pick(region, "North");
        pick(area, "Lahore");
        // Choosing an area refills the lists below it, but must not clear the area itself.
        QVERIFY(area->boundText().isValid());
        QCOMPARE(items(sector), (QStringList{str("Mall Road"), str("Anarkali")}));
        pick(sector, "Anarkali");
        QCOMPARE(items(party), QStringList{str("Chaudhry")});
        // Typed text that names no region is cleared on leaving, and the region stands for all.
        region->setFocus();
        // Sets the text without choosing a row, as typing would. The form deals with it when the
        // focus leaves the list, hence the move to another control on the next line.
        region->setEditText(str("Nowhere"));
        control<QPushButton>(form, "cmd_Close")->setFocus();
        // Polled, because the focus change may reach the list only after events have been
        // processed.
        QTRY_COMPARE(region->currentText(), QString());
        // Okara is back although Lahore had been picked under North: clearing the region refills
        // the areas from all regions.
        QCOMPARE(items(area), (QStringList{str("Lahore"), str("Okara")}));
    }

    // A code typed chooses its party; an unknown code or an empty box chooses none; a party picked
    // in the list writes its code; Enter in the box routes to the list or to Show.
    void codeBox() {
        auto* form = open<frm_rpt_PartyWiseLedgerReport>();
        QVERIFY(form);
        auto* code = control<QLineEdit>(form, "txt_PCode");
        auto* party = control<ui::DataCombo>(form, "dbc_Party");
        code->setFocus();
        // A widget reports focus only once its window is active, which the window system may grant
        // late, so the test waits before typing.
        QTRY_VERIFY(code->hasFocus());
        // The party follows each change of the text; no Enter is needed for Bashir to appear on
        // the next line.
        QTest::keyClicks(code, str("2"));
        QCOMPARE(party->currentText(), str("Bashir"));
        // With a party chosen, Enter moves on to Show. Further down, with none chosen, the same
        // key leads to the party list instead.
        QTest::keyClick(code, Qt::Key_Return);
        QTRY_VERIFY(control<QPushButton>(form, "cmd_Show")->hasFocus());
        code->setFocus();
        QTRY_VERIFY(code->hasFocus());
        QTest::keyClicks(code, str("9"));
        // The code no longer matches a party, so the earlier choice of Bashir must be dropped;
        // kept, it would let Show report on a party that the box does not name.
        QVERIFY(party->boundText().isNull());
        QTest::keyClick(code, Qt::Key_Return);
        QTRY_VERIFY(party->hasFocus());
        pick(party, "Akram");
        QCOMPARE(code->text(), str("1"));
    }

    // Show: the summary of every party with lines; the area-wise detail with its title; a period
    // with nothing shows the message and keeps the report.
    void ledgerShow() {
        // Created before the form so that messages raised while it opens are recorded as well.
        MsgBoxRecorder recorder;
        auto* form = open<frm_rpt_PartyWiseLedgerReport>();
        QVERIFY(form);
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QVERIFY(recorder.messages().isEmpty());
        auto shown = form->viewer()->reportSource();
        QVERIFY(shown);
        QCOMPARE(shown->reportTitle(), str("Parties Summarize Ledger Report"));
        // The book has four parties, but the summary leaves out the one without lines.
        QCOMPARE(shown->rows().rowCount(), 3);
        // The date part brings its own leading space. With no filter the text starts with that
        // space; after "Region : North, " it makes the two spaces expected further down.
        QCOMPARE(shown->formulaValue(1).toString(), str(" Date From: 01-Jul-2025 To 20-Jul-2025"));
        QCOMPARE(m_services->status, str("Ready..."));

        control<QRadioButton>(form, "Opt_AreaWise")->setChecked(true);
        control<QCheckBox>(form, "chk_Summarize")->setChecked(false);
        pick(control<ui::DataCombo>(form, "dbc_Region"), "North");
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        shown = form->viewer()->reportSource();
        QCOMPARE(shown->reportTitle(), str("Area Wise Detail Ledger Report"));
        QCOMPARE(shown->rows().rowCount(), 4);
        QCOMPARE(shown->formulaValue(1).toString(),
                 str("Region : North,  Date From: 01-Jul-2025 To 20-Jul-2025"));

        // One day past the To date of 20 July, so the period holds no day at all and the result is
        // empty.
        control<ui::DatePicker>(form, "dtp_From")->setDate(QDate(2025, 7, 21));
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QCOMPARE(recorder.lastText(), str("No Data Found To Preview Report...."));
        // Compares with the report fetched before the last click: the viewer must still hold that
        // same one, not an empty replacement.
        QCOMPARE(form->viewer()->reportSource(), shown);
    }

    // Detail enables the three options and switches to the detail report; unticking disables them.
    void outstandings() {
        auto* form = open<frm_rpt_PartyWiseOutStandingsReport>();
        QVERIFY(form);
        auto* detail = control<QCheckBox>(form, "chk_Detail");
        QVERIFY(!detail->isChecked());
        QVERIFY(control<QRadioButton>(form, "Opt_All")->isChecked());
        // All is already checked, yet the options stay disabled until Detail is ticked, as they
        // apply to the detail report.
        QVERIFY(!control<QRadioButton>(form, "Opt_Recoverable")->isEnabled());
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QCOMPARE(form->viewer()->reportSource()->reportTitle(), str("Parties Out Standings Balance Report"));
        QCOMPARE(form->viewer()->reportSource()->rows().rowCount(), 2);
        QTest::mouseClick(detail, Qt::LeftButton);
        QVERIFY(control<QRadioButton>(form, "Opt_FullyRecovered")->isEnabled());
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QCOMPARE(form->viewer()->reportSource()->reportTitle(), str("Area Wise Out Standings Bills Report"));
        QCOMPARE(form->viewer()->reportSource()->rows().rowCount(), 7);
        // Each of Akram's three rows carries his opening of 1,000.00: his printed total is his
        // balance, as the summary has it.
        const QString page = form->viewer()->reportSource()->pageText(0);
        // 3,300.00 less 300.00 gives 3,000.00, with the opening counted once. Added for each of
        // the three rows, it would raise the first figure by 2,000.00 to 5,300.00.
        QVERIFY2(page.contains(str("Party Total | 3,300.00 | 300.00 | 3,000.00 | Dr")), qPrintable(page));
        QTest::mouseClick(detail, Qt::LeftButton);
        QVERIFY(!control<QRadioButton>(form, "Opt_All")->isEnabled());
    }

    // Opened by its name, it follows the party ledger's rights: the activity report first.
    void salesRecoveryByName() {
        frame::FormRegistry registry;
        registerForms(registry);
        // The registry hands out a general form pointer. The cast gives null when the name is
        // registered for another class, so the next check covers the class as well as the
        // creation.
        auto* form = qobject_cast<frm_rpt_PartyWiseSalRecReport*>(
            registry.create(str("frm_rpt_PartyWiseSalRecReport")));
        QVERIFY(form);
        // This form has no key of its own in kMenuKeys; the right to the ledger opens it.
        QCOMPARE(form->spec().menuKey, str("mnuMiscPartyPaymentReceiptsLedger"));
        // open() builds its form with new, so this one from the registry is shown and awaited by
        // hand.
        QPointer<frm_rpt_PartyWiseSalRecReport> guard(form);
        form->show();
        QTRY_VERIFY(guard->activated());
        QVERIFY(control<QCheckBox>(form, "chk_Activity")->isChecked());
        QVERIFY(control<QRadioButton>(form, "Opt_PartyWise")->isChecked());
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QCOMPARE(form->viewer()->reportSource()->reportTitle(), str("Party Wise Activity Report"));
        QCOMPARE(form->viewer()->reportSource()->rows().rowCount(), 4);
    }

    // The first sector is chosen and narrows the parties; Style A first; an empty result still
    // shows a report, without a message.
    void currentBalances() {
        MsgBoxRecorder recorder;
        auto* form = open<frm_rpt_PartyWiseEndingBalanceReport>();
        QVERIFY(form);
        auto* style = control<QComboBox>(form, "cbo_PrintStyle");
        QCOMPARE(style->count(), 2);
        QCOMPARE(style->currentText(), str("Style A"));
        // Unlike in the ledger, a sector is already chosen on opening, which is why the party list
        // below holds Akram alone.
        QCOMPARE(control<ui::DataCombo>(form, "dbc_Sector")->currentText(), str("Mall Road"));
        QCOMPARE(items(control<ui::DataCombo>(form, "dbc_Party")), QStringList{str("Akram")});
        QVERIFY(!control<QCheckBox>(form, "chk_ShowZeroBalance")->isChecked());
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        auto shown = form->viewer()->reportSource();
        QCOMPARE(shown->reportTitle(), str("Party Wise Current Balance Report"));
        QCOMPARE(shown->rows().rowCount(), 1);
        QCOMPARE(shown->formulaValue(1).toString(),
                 str("Sector : Mall Road,  Date From: 01-Jul-2025 To 20-Jul-2025"));
        pick(control<ui::DataCombo>(form, "dbc_Sector"), "Depalpur");
        QCOMPARE(items(control<ui::DataCombo>(form, "dbc_Party")),
                 (QStringList{str("Bashir"), str("Zero Sum")}));
        pick(control<ui::DataCombo>(form, "dbc_Party"), "Zero Sum");
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QVERIFY(recorder.messages().isEmpty());
        // The party is left out for its zero balance, and the empty report replaces the earlier
        // one. The ledger would show a message here and keep the old report.
        QCOMPARE(form->viewer()->reportSource()->rows().rowCount(), 0);
        // The same party and period as before: ticking this box is what brings the row back, so
        // the count rises from 0 to 1.
        QTest::mouseClick(control<QCheckBox>(form, "chk_ShowZeroBalance"), Qt::LeftButton);
        style->setCurrentIndex(1);
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        shown = form->viewer()->reportSource();
        QCOMPARE(shown->name(), str("rpt_PartyWiseEndingBalanceReportA"));
        QCOMPARE(shown->rows().rowCount(), 1);
    }

    // The bills: "Purchase Detail B" first, the working date both ends, the first sector chosen, no
    // party code; each print style its report; Enter presses Show.
    void bills() {
        MsgBoxRecorder recorder;
        // Added before the form opens. The returned numbers are kept to identify a bill in the
        // result at the end.
        const Bills bills = addBills(m_book);
        auto* form = open<frm_rpt_PartyWiseDailyBillsReport>();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), str(" Parties Sales Purchase Bills Report"));
        QCOMPARE(form->spec().menuKey, str("mnuSalesPWBilsReport"));
        QCOMPARE(control<QLabel>(form, "lbl_Caption")->text(), str("Parties Sales Purchase Bills Report"));
        auto* style = control<QComboBox>(form, "cbo_PrintStyle");
        QVERIFY(!style->isEditable());
        QCOMPARE(style->count(), 7);
        QCOMPARE(style->currentText(), str("Purchase Detail B"));
        QCOMPARE(control<QLabel>(form, "lbl_PrintStyle")->text(), str("P. Style :"));
        QCOMPARE(control<ui::DatePicker>(form, "dtp_From")->date(), kWorking);
        QCOMPARE(control<ui::DatePicker>(form, "dtp_To")->date(), kWorking);
        auto* sector = control<ui::DataCombo>(form, "dbc_Sector");
        QCOMPARE(sector->currentText(), str("Mall Road"));
        QCOMPARE(items(control<ui::DataCombo>(form, "dbc_Party")), QStringList{str("Akram")});
        QVERIFY(control<QLineEdit>(form, "txt_PCode")->text().isEmpty());
        QVERIFY(control<QPushButton>(form, "cmd_Show")->isDefault());

        // Nothing on the working date: the message, no report.
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        QCOMPARE(recorder.lastText(), str("No Data Found To Preview Report...."));
        // No report had been shown yet, so there is none to keep and the viewer stays empty.
        QVERIFY(!form->viewer()->reportSource());

        // Widens the period from the single working day to 9 to 20 July, which brings one purchase
        // into range.
        control<ui::DatePicker>(form, "dtp_From")->setDate(QDate(2025, 7, 9));
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        auto shown = form->viewer()->reportSource();
        QVERIFY(shown);
        QCOMPARE(shown->name(), str("rpt_PartyListReportD"));
        QCOMPARE(shown->rows().rowCount(), 1);
        // Compared as text, so the four decimals are checked too and no rounding through a
        // floating-point number comes in.
        QCOMPARE(shown->rows().value(0, 4).toString(), str("3000.0000"));
        QCOMPARE(m_services->status, str("Ready..."));

        // Style A over every sector: the lines of both line parties, no sector's remarks for a title.
        sector->setFocus();
        // Emptying the text is not enough by itself: the sector counts as cleared once the focus
        // has left the list, so the test waits for a null value before it presses Show.
        sector->setEditText(QString());
        control<QPushButton>(form, "cmd_Close")->setFocus();
        QTRY_VERIFY(sector->boundText().isNull());
        style->setCurrentIndex(4);
        QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
        shown = form->viewer()->reportSource();
        QCOMPARE(shown->name(), str("rpt_PartyListReportC"));
        QCOMPARE(shown->rows().rowCount(), 5);
        QCOMPARE(shown->reportTitle(), QString());

        // The sales of the South: its first sector is chosen; Enter shows.
        pick(control<ui::DataCombo>(form, "dbc_Region"), "South");
        // The sector had just been cleared, so Depalpur can only come from the region change,
        // which chooses the first sector of the new list.
        QCOMPARE(sector->currentText(), str("Depalpur"));
        style->setCurrentIndex(2);
        style->setFocus();
        QTRY_VERIFY(style->hasFocus());
        // The key goes to the style list, not to the button. Show runs within the key event, so
        // the new report can be read straight afterwards.
        QTest::keyClick(style, Qt::Key_Return);
        shown = form->viewer()->reportSource();
        QCOMPARE(shown->reportTitle(), str("Party Wise Bills Summraize Report"));
        QCOMPARE(shown->rows().rowCount(), 1);
        // The first column holds the bill's number, which shows that the single row is the credit
        // bill made by addBills and not just some row.
        QCOMPARE(shown->rows().value(0, 0).toInt(), bills.credit);
        QCOMPARE(shown->formulaValue(1).toString(),
                 str("Region : South, Sector : Depalpur,  Date From: 09-Jul-2025 To 20-Jul-2025"));
    }

    // Without the right on the menu key a report does not open.
    void rights() {
        // init has already given employee 0 a login with full rights. It is removed first so that
        // the one added next is the only login for that code.
        db::exec(str("DELETE FROM LoginInfo WHERE EmployeeCode = 0"));
        testsupport::rights::addLogin(
            0, testsupport::rights::stored(QString(int(std::size(kMenuKeys)), QLatin1Char('Z'))));
        MsgBoxRecorder recorder;
        // A refused form does not end up activated and visible, so open() returns null. The
        // message checked next tells the refusal from a mere timeout.
        QVERIFY(!open<frm_rpt_PartyWiseEndingBalanceReport>());
        QCOMPARE(recorder.lastText(), str("You have no right to view this report."));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPartyWindows)
#include "tst_partywindows.moc"
