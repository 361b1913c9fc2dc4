// The master-data list windows, and what the report frame does for the trade reports: driven
// through their named controls.
#include "frame/core/AppSettings.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "reports/trade/ListReports.h"
#include "reports/trade/TradeSpecs.h"
#include "reports/trade/tests/PartyBook.h"
#include "tests/support/Fixture.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Rights.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace reports::trade;
using testsupport::MsgBoxRecorder;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// A window with dates and a text filter of its own, counting its Shows.
class DatedForm : public frame::CriteriaForm {
public:
    // The criteria are changed in a lambda because enterShows has to be set before the base
    // constructor receives them. The filter is added in the body, when the base exists.
    DatedForm()
        : CriteriaForm(
              tradeSpec("frm_Dated", " Dated", ""),
              [] {
                  frame::CriteriaSpec criteria = tradeCriteria("Dated");
                  criteria.enterShows = true;
                  return criteria;
              }(),
              nullptr) {
        auto* box = new QLineEdit(this);
        box->setObjectName(str("txt_Filter"));
        addFilter(0, kWindowColumn, str("lbl_Filter"), str("Filter :"), box);
    }
    int shows = 0;

protected:
    // Counts the call and gives no report, which the frame answers with its No Data message; the
    // enterShows test relies on both.
    std::unique_ptr<report::Report> makeReport() override {
        ++shows;
        return nullptr;
    }
};

// Shows a window and waits up to 10 seconds until it is activated, hidden or deleted. The QPointer
// turns null if the window is deleted meanwhile, so a refused window can be tested without
// touching freed memory. The result is null unless the window is both activated and visible; a
// window left over is removed by cleanup().
template <typename Form> Form* open(Form* form) {
    QPointer<Form> guard(form);
    form->show();
    (void)QTest::qWaitFor([&guard] { return !guard || guard->activated() || !guard->isVisible(); }, 10000);
    return guard && guard->activated() && guard->isVisible() ? guard.data() : nullptr;
}

// Joins the text of the pages in order; without a report the loop ends at once and the result is
// empty.
QString viewerText(frame::CriteriaForm* form) {
    const auto& source = form->viewer()->reportSource();
    QString text;
    for (int page = 0; source && page < source->pageCount(); ++page)
        text += source->pageText(page);
    return text;
}

void carrier(int code, const char* title, const char* company) {
    db::exec(
        str("INSERT INTO gen_CarrierInfo (CarrierCode, CarrierTitle, ServiceCompany, ContactPerson, PhoneNo) "
            "VALUES (?, ?, ?, ?, ?)"),
        {code, str(title), str(company), str("Desk"), str("042-111")});
}

} // namespace

// The tests take their state from init(): the schema, the party book, a fixed clock and one login.
// Controls are found by object name, so renaming one in a window breaks a test here. A failed
// QVERIFY leaves the test at once, which is why deleting windows is left to cleanup() and not to
// the end of a test.
class TestListWindows : public QObject {
    Q_OBJECT

    testsupport::FormServices* m_services = nullptr;
    partybook::Book m_book;

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // The clock stands on the book's working date, a Sunday, which enterShows expects in the
        // status line as "Sunday, 20 July, 2025".
        db::clock::setFixed(QDateTime(QDate(2025, 7, 20), QTime(9, 0)));
        m_book = partybook::build();
        testsupport::rights::addObject(1, str("mnuMiscGeneralTransporters"));
        testsupport::rights::addObject(2, str("mnuMiscGeneralRASReport"));
        testsupport::rights::addObject(3, str("mnumiscGeneralParties"));
        // The stored rights decide whether a window opens: with these the transporter list does,
        // while transporterRights puts others in their place and is refused.
        testsupport::rights::addLogin(0, testsupport::rights::stored(str("QQQ")));
        m_services = new testsupport::FormServices;
    }
    void cleanup() {
        db::clock::setFixed({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frame::CriteriaForm*>(w))
                w->deleteLater();
        // deleteLater() only queues the deletion, so the queue is flushed by hand here. The
        // windows have to be gone before the services are deleted, since a closing window may
        // still write to the status line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_services;
        m_services = nullptr;
    }
    void cleanupTestCase() { db::closeShared(); }

    // The list shows as the window opens, ordered by title, discontinued carriers too; the window
    // leaves the status line alone.
    void transporters() {
        // Zafar goes in first, so the order Awan, Zafar checked below cannot merely be the insert
        // order.
        carrier(2, "Zafar Goods", "Zafar & Sons");
        carrier(1, "Awan Cargo", "Awan Ltd");
        db::exec(str("UPDATE gen_CarrierInfo SET Discontinue = 1 WHERE CarrierCode = 2"));
        m_services->status = str("before");
        // The recorder must exist before the window opens, because the list is run during opening
        // and a message could come then.
        MsgBoxRecorder recorder;
        auto* form = open(new frm_rpt_Transporter);
        QVERIFY(form);
        QVERIFY(recorder.messages().isEmpty());
        QVERIFY(form->findChild<QWidget*>(str("CRViewer")));
        QVERIFY(!form->findChild<QWidget*>(str("cmd_Show")));
        const auto& shown = form->viewer()->reportSource();
        QVERIFY(shown);
        QCOMPARE(shown->reportTitle(), str("Chart Of Accounts"));
        QCOMPARE(shown->rows().rowCount(), 2);
        QCOMPARE(shown->rows().value(0, 2).toString(), str("Awan Cargo"));
        QCOMPARE(shown->rows().value(1, 2).toString(), str("Zafar Goods"));
        QVERIFY(viewerText(form).contains(str("Zafar & Sons")));
        QCOMPARE(m_services->status, str("before"));
        form->close();
        QCOMPARE(m_services->status, str("before"));
    }

    // Without the right on its menu key the list does not open.
    void transporterRights() {
        // The login from init() is removed first, so that employee 0 is left with just the other
        // rights.
        db::exec(str("DELETE FROM LoginInfo WHERE EmployeeCode = 0"));
        testsupport::rights::addLogin(0, testsupport::rights::stored(str("ZZZ")));
        carrier(1, "Awan Cargo", "Awan Ltd");
        MsgBoxRecorder recorder;
        QVERIFY(!open(new frm_rpt_Transporter));
        QCOMPARE(recorder.lastText(), str("You have no right to view this report."));
    }

    // Having no carriers does not stop the window from opening: it reports that there is no data
    // and stays without a report source.
    void noTransporter() {
        MsgBoxRecorder recorder;
        auto* form = open(new frm_rpt_Transporter);
        QVERIFY(form);
        QCOMPARE(recorder.lastText(), str("No Data Found To Preview Report...."));
        QCOMPARE(recorder.messages().last().title, str("Preview Report"));
        QVERIFY(!form->viewer()->reportSource());
    }

    // A lower-case s closes the list; an upper-case one does not.
    void transporterKeys() {
        carrier(1, "Awan Cargo", "Awan Ltd");
        auto* form = open(new frm_rpt_Transporter);
        QVERIFY(form);
        // The window may be deleted as it closes, so the last check accepts a null guard as well
        // as a hidden window.
        QPointer<QWidget> guard(form);
        form->setFocus();
        QTest::keyClick(form, Qt::Key_S, Qt::ShiftModifier);
        QVERIFY(form->isVisible());
        QTest::keyClick(form, Qt::Key_S);
        QVERIFY(!guard || !guard->isVisible());
    }

    // Show is the default button: Enter in a filter shows; the dates start at the session's start
    // and the working date; closing writes today's date into the status line.
    void enterShows() {
        MsgBoxRecorder recorder;
        auto* form = open(new DatedForm);
        QVERIFY(form);
        QCOMPARE(form->findChild<ui::DatePicker*>(str("dtp_From"))->date(), frame::AppSettings.SessionFrom);
        QCOMPARE(form->findChild<ui::DatePicker*>(str("dtp_To"))->date(), frame::AppSettings.WorkingDate);
        QVERIFY(form->findChild<QPushButton*>(str("cmd_Show"))->isDefault());
        auto* box = form->findChild<QLineEdit*>(str("txt_Filter"));
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Return);
        // One Enter must ask for exactly one report; a count of 2 would mean that the key was
        // acted on twice.
        QCOMPARE(form->shows, 1);
        QCOMPARE(recorder.lastText(), str("No Data Found To Preview Report...."));
        QCOMPARE(m_services->status, str("Ready..."));
        form->close();
        QCOMPARE(m_services->status, str("Sunday, 20 July, 2025"));
    }

    // The variant controls: Summarize empties and disables the lists; the sector variant unticks
    // and disables Summarize and enables the sectors; back to regions disables the sectors.
    void regionWindow() {
        auto* form = open(new frm_Rpt_RegionVsAreaReport);
        QVERIFY(form);
        auto* region = form->findChild<ui::DataCombo*>(str("dbc_Region"));
        auto* area = form->findChild<ui::DataCombo*>(str("dbc_Area"));
        auto* sector = form->findChild<ui::DataCombo*>(str("dbc_Sector"));
        auto* summarize = form->findChild<QCheckBox*>(str("chk_Summarize"));
        QCOMPARE(region->count(), 3); // the discontinued region too
        QVERIFY(form->findChild<QRadioButton*>(str("opt_Region"))->isChecked());
        QVERIFY(!form->findChild<QPushButton*>(str("cmd_Show"))->isDefault());
        region->setFocus();
        region->setCurrentIndex(region->findText(str("North")));
        // North holds only Lahore, and Lahore holds Mall Road and Anarkali, so choosing the region
        // narrows the lists to 1 and 2.
        QCOMPARE(area->count(), 1);
        QCOMPARE(sector->count(), 2);
        QTest::mouseClick(form->findChild<QPushButton*>(str("cmd_Show")), Qt::LeftButton);
        QCOMPARE(form->viewer()->reportSource()->rows().rowCount(), 1);
        QTest::mouseClick(summarize, Qt::LeftButton);
        QVERIFY(!region->isEnabled() && !area->isEnabled() && !sector->isEnabled());
        QVERIFY(region->currentText().isEmpty());
        // Both areas are back, as emptying the region lifts its filter from the area list.
        QCOMPARE(area->count(), 2);
        QTest::mouseClick(form->findChild<QPushButton*>(str("cmd_Show")), Qt::LeftButton);
        // The report is no longer limited to North, hence more rows than the 1 above. Formula
        // field 2 carries the Summarize flag.
        QCOMPARE(form->viewer()->reportSource()->rows().rowCount(), 3);
        QCOMPARE(form->viewer()->reportSource()->formulaValue(2).toBool(), true);
        // The radio button named opt_Area selects the sector variant, whose report is
        // rpt_RegionVsAreaVsTown_Report. The click has to undo Summarize as well, since the lists
        // it disabled are needed again.
        QTest::mouseClick(form->findChild<QRadioButton*>(str("opt_Area")), Qt::LeftButton);
        QVERIFY(!summarize->isChecked() && !summarize->isEnabled());
        QVERIFY(sector->isEnabled() && region->isEnabled());
        QTest::mouseClick(form->findChild<QPushButton*>(str("cmd_Show")), Qt::LeftButton);
        QCOMPARE(form->viewer()->reportSource()->name(), str("rpt_RegionVsAreaVsTown_Report"));
        QCOMPARE(form->viewer()->reportSource()->rows().rowCount(), 3);
        // Going back enables Summarize but does not restore its earlier tick.
        QTest::mouseClick(form->findChild<QRadioButton*>(str("opt_Region")), Qt::LeftButton);
        QVERIFY(!sector->isEnabled() && summarize->isEnabled() && !summarize->isChecked());
    }

    // Defaults, the sector focused; style C with a Counter above 32767 is refused with a message.
    void partiesWindow() {
        MsgBoxRecorder recorder;
        auto* form = open(new frm_Rpt_PartiesReport);
        QVERIFY(form);
        QVERIFY(form->findChild<QWidget*>(str("CRViewer1")));
        QCOMPARE(form->findChild<QComboBox*>(str("cbo_PrintStyle"))->currentText(), str("Style A"));
        QCOMPARE(form->findChild<QComboBox*>(str("Cbo_Discontinue"))->currentText(), str("Yes"));
        QVERIFY(!form->findChild<QWidget*>(str("dbc_Party")));
        QTRY_VERIFY(form->findChild<ui::DataCombo*>(str("dbc_Sector"))->hasFocus());
        QTest::mouseClick(form->findChild<QPushButton*>(str("cmd_Show")), Qt::LeftButton);
        QCOMPARE(form->viewer()->reportSource()->rows().rowCount(), 4);
        auto* counter = form->findChild<QLineEdit*>(str("txt_VNo"));
        counter->setFocus();
        // Of the eleven keys typed, the field keeps the six digits. Their value, 400000, is above
        // 32767, the largest signed 16-bit number, and so leads to the refusal below.
        QTest::keyClicks(counter, str("4-0 0+0,0$0"));
        QCOMPARE(counter->text(), str("400000"));
        form->findChild<QComboBox*>(str("cbo_PrintStyle"))->setCurrentIndex(2);
        QTest::mouseClick(form->findChild<QPushButton*>(str("cmd_Show")), Qt::LeftButton);
        QCOMPARE(recorder.lastText(), str("The Counter Can Not Be More Than 32767."));
        // The same style goes through with a small Counter, which shows that the value was refused
        // and not the style.
        counter->setText(str("2"));
        QTest::mouseClick(form->findChild<QPushButton*>(str("cmd_Show")), Qt::LeftButton);
        QCOMPARE(form->viewer()->reportSource()->rows().rowCount(), 10);
    }
};

// The test class is declared in a source file, so the moc output included below is needed for its
// Q_OBJECT code to link.
QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
