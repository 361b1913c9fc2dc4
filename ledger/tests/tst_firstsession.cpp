// The first-session window on an empty database: its checks, the start itself and Cancel.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "ledger/FrmSessionClosing.h"
#include "ledger/Ledger.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

using testsupport::MsgBoxRecorder;

namespace {

// Texts are compared with the window's messages character for character, so the spelling here has
// to match what the window shows, and a change of wording has to be made in both places.
const QString kLoadMessage =
    QStringLiteral("Please Verfiry the First Session Title + Date for Normal Accounts Transactions...");
const QString kConfirmation = QStringLiteral("Are You Sure to Start First Working Session");
const QString kSuccess = QStringLiteral("Congratulations... Current Session has been successfully Starting");
// Every expected date is counted from this day. Date From and the start date default to 11 March
// 2025 and Date To to 10 March 2026.
const QDate kToday(2025, 3, 10);

using testsupport::count;

// Adds a session that is not the current one, as CurrentSession is 0. The row gives no SessionID,
// so the tests compare titles and counts rather than fixed ids.
void addSession(const QString& title, const QDate& from, const QDate& to) {
    db::exec(QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                            "VALUES (?, ?, ?, 0)"),
             {title, from, to});
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. init() and cleanup() run around each row, so a row starts with a fresh schema, main
// window, message recorder and exit count. A test seeds the database, calls open(), enters values
// through the helpers, clicks Ok or Cancel, then checks the messages, the focus, the tables and
// whether the main window was released.
class TestFirstSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ledger::registerForms(frame::FormRegistry::instance()); }

    // The order matters: the schema must be open and the clock fixed before the settings are
    // loaded, because databaseErrorLeavesNothingAndAllowsRetry expects the WorkingDate of a
    // database without a working day to be kToday.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kToday, QTime(9, 30)));
        frame::LoadApplicationSettings();
        m_main = std::make_unique<QWidget>();
        m_main->show();
        appsystem::AppSystem::instance().setMainWindow(m_main.get());
        m_exits = 0;
        // Counts exits instead of ending the test process. The lambda holds this object, so
        // cleanup() replaces it with an empty hook.
        ledger::FrmSessionClosing::setExitHook([this] { ++m_exits; });
        // The recorder has to exist before open(), since the window's load message is expected as
        // its first entry.
        m_box = std::make_unique<MsgBoxRecorder>();
    }

    // The form goes before the main window it was created with. If the form has already destroyed
    // itself, the QPointer is null and the delete does nothing.
    void cleanup() {
        delete m_form.data();
        m_main.reset();
        m_box.reset();
        ledger::FrmSessionClosing::setExitHook({});
        db::clock::setFixed({});
    }

    void cleanupTestCase() { db::closeShared(); }

    void opensReadyForTheFirstSession() {
        QVERIFY(frame::FormRegistry::instance().contains(QStringLiteral("FrmSessionClosing")));
        open();
        QVERIFY(qobject_cast<ledger::FrmSessionClosing*>(m_form.data()));
        QVERIFY(m_form->isWindow());
        QVERIFY(m_form->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The window type is a value in the low bits, not a single flag. Qt::Tool shares bits with
        // Qt::Dialog and Qt::Popup, so the masked value is compared as a whole.
        QCOMPARE(m_form->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("                        -  Session Closing  -"));

        QCOMPARE(m_box->texts(), QStringList{kLoadMessage});
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Information);

        // The proposed period starts tomorrow and includes both ends: 11 March 2025 to 10 March
        // 2026 is 365 days.
        QCOMPARE(dateBox("dtp_DateFrom")->date(), kToday.addDays(1));
        QCOMPARE(dateBox("dtp_DateTo")->date(), kToday.addDays(365));
        QCOMPARE(dateBox("dtp_StartDate")->date(), kToday.addDays(1));
        for (const char* name : {"dtp_DateFrom", "dtp_DateTo", "dtp_StartDate"})
            QCOMPARE(dateBox(name)->displayFormat(), QStringLiteral("dd-MMM-yyyy"));
        QVERIFY(session()->isEditable());
        QCOMPARE(session()->count(), 0);
        QCOMPARE(session()->currentText(), QString());
        QCOMPARE(button("CmdOk")->text(), QStringLiteral("&Ok"));
        QCOMPARE(button("CmdCancel")->text(), QStringLiteral("&Cancel"));
        QVERIFY(hasFocus(session()));

        // The main window stays disabled while this one is open. In Qt, disabling a parent spreads
        // to its children, so the form and its Ok button are checked to be usable all the same.
        QVERIFY(!m_main->isEnabled());
        QVERIFY(m_form->isEnabled());
        QVERIFY(button("CmdOk")->isEnabled());
    }

    void listsExistingSessionsNewestFirst() {
        // "Newer" has both the later dates and the later insert, so it comes first by either
        // measure, and its item data is the larger number.
        addSession(QStringLiteral("Older"), QDate(2020, 1, 1), QDate(2020, 12, 31));
        addSession(QStringLiteral("Newer"), QDate(2021, 1, 1), QDate(2021, 12, 31));
        open();
        QCOMPARE(session()->count(), 2);
        QCOMPARE(session()->itemText(0), QStringLiteral("Newer"));
        QCOMPARE(session()->itemText(1), QStringLiteral("Older"));
        QVERIFY(session()->itemData(0).toInt() > session()->itemData(1).toInt());
        QCOMPARE(session()->currentText(), QString()); // the new title is typed, not chosen
    }

    // The rows are the links of one chain: session, Date From, Date To, start date, Ok. A control
    // added to the window in between needs its own row and a changed target in the row before it.
    void enterMovesToTheNextField_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("session") << "dbc_Session"
                                 << "dtp_DateFrom";
        QTest::newRow("date from") << "dtp_DateFrom"
                                   << "dtp_DateTo";
        QTest::newRow("date to") << "dtp_DateTo"
                                 << "dtp_StartDate";
        QTest::newRow("start date") << "dtp_StartDate"
                                    << "CmdOk";
    }
    void enterMovesToTheNextField() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        open();
        // A title has to be in the box for the list check below to mean something: by default an
        // editable QComboBox adds its text to the list on Enter, which would make the count 1.
        type(QStringLiteral("Year One"));
        press(control(from), Qt::Key_Return);
        QVERIFY2(hasFocus(control(to)), qPrintable(m_form->focusWidget()->objectName()));
        QCOMPARE(session()->count(), 0); // Enter never turns the typed title into a list entry
        // Still just the load message, so Enter moved the focus without setting off the checks
        // behind Ok.
        QCOMPARE(m_box->texts(), QStringList{kLoadMessage});
    }

    void entryIsChecked_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("startFromDateFrom"); // days from Date From; -1 means before it
        QTest::addColumn<int>("startFromDateTo");   // used when startFromDateFrom is 0
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString empty = QStringLiteral("Please Enter a Valid Session Title.....");
        const QString duplicate =
            QStringLiteral("This Session Title Already Exists.....Please Enter a Different Session Title");
        // The title rows leave both offsets at 0, so the start date keeps its default, equal to
        // Date From, and the title alone is at fault.
        QTest::newRow("empty title") << "" << 0 << 0 << empty << "dbc_Session";
        QTest::newRow("blanks only") << "   " << 0 << 0 << empty << "dbc_Session";
        // The seeded title is "Year Zero". These three rows show that outer blanks and letter case
        // do not make a title different.
        QTest::newRow("same title") << "Year Zero" << 0 << 0 << duplicate << "dbc_Session";
        QTest::newRow("same title with blanks") << "  Year Zero " << 0 << 0 << duplicate << "dbc_Session";
        QTest::newRow("same title other case") << "YEAR zero" << 0 << 0 << duplicate << "dbc_Session";
        // With the default dates this start is 10 March 2025, one day before Date From. The next
        // row uses 11 March 2026, one day after Date To.
        QTest::newRow("start a day before")
            << "Year One" << -1 << 0 << "Start Working Date can not less then Session Start Date..."
            << "dtp_StartDate";
        QTest::newRow("start a day after")
            << "Year One" << 0 << 1 << "Start Working Date can not greater then Session End Date..."
            << "dtp_StartDate";
    }
    void entryIsChecked() {
        QFETCH(QString, title);
        QFETCH(int, startFromDateFrom);
        QFETCH(int, startFromDateTo);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // This session starts in 2019, long before the proposed Date To, so it can collide by
        // title but not by date.
        addSession(QStringLiteral("Year Zero"), QDate(2019, 1, 1), QDate(2019, 12, 31));
        open();
        type(title);
        if (startFromDateFrom != 0)
            dateBox("dtp_StartDate")->setDate(dateBox("dtp_DateFrom")->date().addDays(startFromDateFrom));
        else if (startFromDateTo != 0)
            dateBox("dtp_StartDate")->setDate(dateBox("dtp_DateTo")->date().addDays(startFromDateTo));
        clickOk();

        // The refusal is the last message: a failed check ends the attempt before the confirmation
        // is asked.
        QCOMPARE(m_box->texts(), (QStringList{kLoadMessage, message}));
        QCOMPARE(m_box->messages().last().icon, ui::MsgIcon::Information);
        QCOMPARE(m_box->messages().last().buttons, ui::MsgButtons::OK);
        QVERIFY2(hasFocus(control(focus)), qPrintable(m_form->focusWidget()->objectName()));
        // The one row is the seeded session, so the refused entry wrote nothing.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances")), 0);
        // The window stays open and the main window locked, so the user can correct the entry and
        // press Ok again.
        QVERIFY(m_form && m_form->isVisible());
        QVERIFY(!m_main->isEnabled());
    }

    void startDateOnEitherEndIsAccepted_data() {
        QTest::addColumn<bool>("onLastDay");
        QTest::newRow("first day") << false;
        QTest::newRow("last day") << true;
    }
    // Both limits are inclusive. The start dates tried are 11 March 2025 and 10 March 2026, and
    // each is stored as the first working day.
    void startDateOnEitherEndIsAccepted() {
        QFETCH(bool, onLastDay);
        open();
        type(QStringLiteral("Year One"));
        const QDate start = onLastDay ? dateBox("dtp_DateTo")->date() : dateBox("dtp_DateFrom")->date();
        dateBox("dtp_StartDate")->setDate(start);
        clickOk();
        QCOMPARE(m_box->texts(), (QStringList{kLoadMessage, kConfirmation, kSuccess}));
        QCOMPARE(db::Recordset::toDate(db::scalar(QStringLiteral("SELECT DailyDate FROM DailyBalances"))),
                 start);
    }

    // CurrentSessionExist and GreaterSessionDateExist compare the sessions' first days with Date To.
    void sessionDatesMustNotCollide_data() {
        QTest::addColumn<int>("existingStartFromDateTo");
        QTest::addColumn<QString>("message"); // empty: no collision, the confirmation follows
        // With Date To on 10 March 2026, the existing session starts on 10, 11 or 9 March 2026.
        // The last is let through although it overlaps the proposed period, because only its first
        // day is compared.
        QTest::newRow("starts on Date To") << 0 << "Sorry, same working Date Session already exist ...";
        QTest::newRow("starts after Date To") << 1 << "Sorry, back date Session Closing not allowed ...";
        QTest::newRow("starts before Date To") << -1 << "";
    }
    void sessionDatesMustNotCollide() {
        QFETCH(int, existingStartFromDateTo);
        QFETCH(QString, message);
        // Worked out from kToday because the row must be in the database before the window opens;
        // it equals the window's default Date To. The seeded session ends 400 days later, after
        // its start in every row.
        const QDate dateTo = kToday.addDays(365);
        addSession(QStringLiteral("Year Zero"), dateTo.addDays(existingStartFromDateTo), dateTo.addDays(400));
        open();
        auto* form = qobject_cast<ledger::FrmSessionClosing*>(m_form.data());
        // Both checks are asked directly before Ok is clicked, so a wrong result can be told apart
        // from a wrong message.
        QCOMPARE(form->CurrentSessionExist(), existingStartFromDateTo == 0);
        QCOMPARE(form->GreaterSessionDateExist(), existingStartFromDateTo > 0);
        type(QStringLiteral("Year One"));
        // With no answers set, the recorder lets a start go through to its success message, as
        // startDateOnEitherEndIsAccepted shows. They are set here so that the last row ends at the
        // question.
        m_box->answer(ui::MsgResult::OK);
        m_box->answer(ui::MsgResult::No);
        clickOk();
        if (message.isEmpty()) {
            QCOMPARE(m_box->texts(), (QStringList{kLoadMessage, kConfirmation}));
            return;
        }
        QCOMPARE(m_box->texts(), (QStringList{kLoadMessage, message}));
        QCOMPARE(m_box->messages().last().icon, ui::MsgIcon::Critical);
        // Unlike the entry checks, which return to the field to correct, a date collision leaves
        // the focus on Cancel.
        QVERIFY(hasFocus(button("CmdCancel")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);
    }

    void noThenOkAsksAgain() {
        open();
        type(QStringLiteral("Year One"));
        // An answer is set before each click because the question is asked and answered while
        // clickOk() is still running.
        m_box->answer(ui::MsgResult::No);
        clickOk();
        m_box->answer(ui::MsgResult::No);
        clickOk();
        QCOMPARE(m_box->texts(), (QStringList{kLoadMessage, kConfirmation, kConfirmation}));
        // Message 0 is the load message, so the two questions are at 1 and 2.
        for (int i : {1, 2}) {
            const ui::Message& asked = m_box->messages().at(i);
            QCOMPARE(asked.title, QStringLiteral("Confirmation to Start"));
            QCOMPARE(asked.buttons, ui::MsgButtons::YesNo);
            QCOMPARE(asked.icon, ui::MsgIcon::Information);
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 0);
        QVERIFY(m_form && m_form->isVisible());
        QVERIFY(!m_main->isEnabled());
    }

    void startRecordsTheFirstSession() {
        db::exec(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) VALUES (1, ?)"),
                 {QStringLiteral("Rice")});
        db::exec(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) VALUES (2, ?)"),
                 {QStringLiteral("Wheat")});
        // Counted before the start, to be compared with the number of opening balances written by
        // it.
        const qint64 accounts = count(QStringLiteral("SELECT COUNT(*) FROM Accounts"));
        QVERIFY(accounts > 0); // the root accounts come with the database
        open();
        // The outer blanks must be gone from the stored title, while the apostrophe, which would
        // end a string literal in SQL text, must survive.
        type(QStringLiteral("  Munaro's First Year  "));
        const QDate from = dateBox("dtp_DateFrom")->date();
        const QDate to = dateBox("dtp_DateTo")->date();
        // Ten days in, 21 March 2025, so that a mix-up of the start date with Date From would show
        // in DailyDate and WorkingDate.
        const QDate start = from.addDays(10);
        dateBox("dtp_StartDate")->setDate(start);

        // What the user sees at the success message: the start committed and the settings reloaded,
        // the main window not yet given back.
        int settingsSessionAtSuccess = -1;
        // The initial values are the opposite of what is expected, so the checks at the end fail
        // if the success message never comes.
        bool mainEnabledAtSuccess = true;
        qint64 sessionsAtSuccess = -1;
        QList<ui::Message> shown;
        // Set after open(), so the load message is not among those shown and two remain: the
        // question and the success. The lambda refers to local variables and is meant for use
        // during this test alone.
        ui::setMsgBoxResponder([&](const ui::Message& m) {
            shown << m;
            if (m.text == kSuccess) {
                settingsSessionAtSuccess = frame::AppSettings.SessionID;
                mainEnabledAtSuccess = m_main->isEnabled();
                sessionsAtSuccess = count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo"));
            }
            return m.buttons == ui::MsgButtons::YesNo ? ui::MsgResult::Yes : ui::MsgResult::OK;
        });
        clickOk();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).text, kConfirmation);
        QCOMPARE(shown.at(1).text, kSuccess);
        QCOMPARE(shown.at(1).icon, ui::MsgIcon::Information);

        auto rs = db::Recordset::open(QStringLiteral("SELECT * FROM SessionInfo"));
        QCOMPARE(rs.recordCount(), 1);
        const int sessionId = static_cast<int>(rs.integer(QStringLiteral("SessionID")));
        QCOMPARE(rs.text(QStringLiteral("SessionTitle")), QStringLiteral("Munaro's First Year"));
        QCOMPARE(rs.date(QStringLiteral("SessionFrom")), from);
        QCOMPARE(rs.date(QStringLiteral("SessionTo")), to);
        QVERIFY(rs.flag(QStringLiteral("CurrentSession")));

        auto day = db::Recordset::open(QStringLiteral("SELECT * FROM DailyBalances"));
        QCOMPARE(day.recordCount(), 1);
        QCOMPARE(day.date(QStringLiteral("DailyDate")), start);
        QVERIFY(day.flag(QStringLiteral("CurrentDate")));
        QCOMPARE(day.integer(QStringLiteral("SessionId")), sessionId);

        // Three checks together show one zero opening balance per account: as many rows as
        // accounts for this session, no account without a row, and no further rows in the table.
        QCOMPARE(count(QStringLiteral(
                           "SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ? AND OpeningBal = 0"),
                       {sessionId}),
                 accounts);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Accounts a WHERE NOT EXISTS "
                                      "(SELECT 1 FROM SessionBalances b WHERE b.AccountNo = a.AccountNo "
                                      "AND b.SessionID = ?)"),
                       {sessionId}),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances")), accounts);
        // One row for each of the two products added above, and the total below shows there are no
        // others.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM StockBalances WHERE SessionID = ? AND OpeningBal = 0"),
                  {sessionId}),
            2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM StockBalances")), 2);

        QCOMPARE(frame::AppSettings.SessionID, sessionId);
        QCOMPARE(frame::AppSettings.SessionTitle, QStringLiteral("Munaro's First Year"));
        QCOMPARE(frame::AppSettings.SessionFrom, from);
        QCOMPARE(frame::AppSettings.WorkingDate, start);
        QCOMPARE(static_cast<qint64>(frame::AppSettings.DailyBalancesID),
                 day.integer(QStringLiteral("DailyBalancesID")));

        QCOMPARE(settingsSessionAtSuccess, sessionId);
        QCOMPARE(sessionsAtSuccess, 1);
        QVERIFY(!mainEnabledAtSuccess);
        QVERIFY(m_main->isEnabled());
        // The form may be gone already or merely hidden, depending on how it closes.
        QVERIFY(m_form.isNull() || !m_form->isVisible());
        // A deleteLater() is normally carried out on return to the event loop, which does not
        // happen inside a test, so the pending deletions are forced here before the QPointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_form.isNull());
        // A successful start releases the main window and must not go through the exit hook that
        // Cancel uses.
        QCOMPARE(m_exits, 0);
    }

    void databaseErrorLeavesNothingAndAllowsRetry() {
        open();
        type(QStringLiteral("Year One"));
        // The working-date table out of reach: the session row is already written when the start fails.
        db::exec(QStringLiteral("ALTER TABLE DailyBalances RENAME TO DailyBalancesAway"));
        clickOk();
        QCOMPARE(m_box->messages().size(), 3);
        QCOMPARE(m_box->messages().at(1).text, kConfirmation);
        // Copied, so it does not depend on the recorder's list, which is cleared further down.
        const ui::Message failure = m_box->messages().at(2);
        QCOMPARE(failure.icon, ui::MsgIcon::Critical);
        QVERIFY(failure.text.startsWith(
            QStringLiteral("The Session could not be Started; nothing has been saved.\n\n")));
        // The fixed text is 59 characters long, so more than 60 means that at least two characters
        // follow it.
        QVERIFY(failure.text.size() > 60); // the database's reason follows
        // The session row written before the failure must have been rolled back.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances")), 0);
        // The settings must not have moved to the failed start, whose date would be 11 March 2025.
        QCOMPARE(frame::AppSettings.WorkingDate, kToday);
        QVERIFY(m_form && m_form->isVisible());
        QVERIFY(!m_main->isEnabled());

        db::exec(QStringLiteral("ALTER TABLE DailyBalancesAway RENAME TO DailyBalances"));
        m_box->clear();
        // Nothing is typed again: the title and dates must have survived the failure for this
        // second attempt to succeed.
        clickOk();
        QCOMPARE(m_box->texts(), (QStringList{kConfirmation, kSuccess}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo WHERE CurrentSession = 1")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1")), 1);
        QVERIFY(m_main->isEnabled());
    }

    void cancelEndsTheProgram_data() {
        QTest::addColumn<QString>("how"); // "click", or the control that has the focus when Esc is pressed
        QTest::newRow("Cancel button") << "click";
        QTest::newRow("Esc in the session box") << "dbc_Session";
        QTest::newRow("Esc in a date box") << "dtp_DateTo";
        QTest::newRow("Esc on Ok") << "CmdOk";
    }
    // A title is typed first to show that leaving with an unsaved entry asks nothing. The hook
    // must be called exactly once, whichever way the user cancels.
    void cancelEndsTheProgram() {
        QFETCH(QString, how);
        open();
        type(QStringLiteral("Year One"));
        if (how == QLatin1String("click"))
            QTest::mouseClick(button("CmdCancel"), Qt::LeftButton);
        else
            press(control(how), Qt::Key_Escape);
        QCOMPARE(m_exits, 1);
        QCOMPARE(m_box->texts(), QStringList{kLoadMessage}); // no question asked
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 0);
    }

private:
    // Creates the window by its registered name, as registered in initTestCase(), and hands it the
    // main window. Anything that must affect the opening, such as seeded sessions, has to be in
    // place before this call.
    void open() {
        m_form = frame::FormRegistry::instance().create(QStringLiteral("FrmSessionClosing"), m_main.get());
        QVERIFY(m_form);
        m_form->show();
    }
    // Looks a control up by object name at any depth. A missing name stops the whole run through
    // qFatal, so callers need no null check for it.
    QWidget* control(const QString& name) const {
        auto* w = m_form->findChild<QWidget*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QComboBox* session() const { return qobject_cast<QComboBox*>(control(QStringLiteral("dbc_Session"))); }
    QDateEdit* dateBox(const char* name) const {
        return qobject_cast<QDateEdit*>(control(QLatin1String(name)));
    }
    QPushButton* button(const char* name) const {
        return qobject_cast<QPushButton*>(control(QLatin1String(name)));
    }

    // The control, or the inner editor it hands its focus to, holds the window's focus.
    bool hasFocus(QWidget* w) const {
        // focusWidget() gives the child that holds the focus within the window, even when the
        // window is not the active one, so the tests do not depend on the desktop activating it.
        QWidget* focused = m_form->focusWidget();
        return focused && (focused == w || w->isAncestorOf(focused) || w->focusProxy() == focused);
    }
    // A key as the person types it: to whatever holds the focus once the control is entered.
    void press(QWidget* w, Qt::Key key) {
        w->setFocus(Qt::TabFocusReason);
        // An editable combo box can pass the focus to its line edit, so the key goes to the widget
        // that really holds it. The control itself is used if none does.
        QWidget* target = m_form->focusWidget() ? m_form->focusWidget() : w;
        QTest::keyClick(target, key);
    }
    void type(const QString& text) {
        session()->setFocus(Qt::TabFocusReason);
        session()->lineEdit()->clear();
        QTest::keyClicks(session()->lineEdit(), text);
        // An editable combo box may complete typed text from its list, so this confirms that the
        // box holds exactly what was typed, outer blanks included.
        QCOMPARE(session()->currentText(), text);
    }
    // The click is handled before this returns, message boxes included, so answers have to be set
    // beforehand and results can be checked right after.
    void clickOk() { QTest::mouseClick(button("CmdOk"), Qt::LeftButton); }

    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<MsgBoxRecorder> m_box;
    // A QPointer because the window can destroy itself after a successful start; it then turns
    // null instead of dangling.
    QPointer<QWidget> m_form;
    int m_exits = 0;
};

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFirstSession)
#include "tst_firstsession.moc"
