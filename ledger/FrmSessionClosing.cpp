/*
 * Asks for the title and dates of the first session and starts it, with the main window disabled
 * meanwhile. The constructor builds the controls, then fills them from the settings and the stored
 * sessions. Ok checks the typed values, asks the user and calls startSession(), which writes the
 * session and reloads the settings; after that the main window is enabled again and this one
 * closes.
 */
#include "ledger/FrmSessionClosing.h"

#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/Sessions.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ledger {

namespace {

constexpr int kTitleLength = 50; // SessionInfo.SessionTitle

// The function's static is built on first use, so setExitHook() and cancel() share one hook
// whichever runs first.
FrmSessionClosing::ExitHook& exitHook() {
    static FrmSessionClosing::ExitHook hook;
    return hook;
}

frame::FormSpec sessionClosingSpec() {
    frame::FormSpec spec{QStringLiteral("FrmSessionClosing"),
                         QStringLiteral("                        -  Session Closing  -"), 5400, 2900};
    // Without a frame the window has no title bar, and so no close button beside Ok and Cancel.
    spec.flags = Qt::Tool | Qt::FramelessWindowHint;
    return spec;
}

frame::ToolSpec toolSpec() {
    frame::ToolSpec tool = frame::ToolSpec::okCancel();
    tool.framed = true;
    return tool;
}

} // namespace

FrmSessionClosing::FrmSessionClosing(QWidget* parent) : ToolForm(sessionClosingSpec(), toolSpec(), parent) {
    // The order is fixed: loadWindow() writes into the boxes that buildControls() creates.
    buildControls();
    loadWindow();
}

void FrmSessionClosing::setExitHook(ExitHook hook) {
    exitHook() = std::move(hook);
}

void FrmSessionClosing::buildControls() {
    m_session = new QComboBox(this);
    m_session->setObjectName(QStringLiteral("dbc_Session"));
    m_session->setEditable(true);
    m_session->setInsertPolicy(QComboBox::NoInsert); // the typed title is a new session, not a list entry
    m_session->lineEdit()->setMaxLength(kTitleLength);
    m_dateFrom = frame::MakeDateBox(this, QStringLiteral("dtp_DateFrom"), true);
    m_dateTo = frame::MakeDateBox(this, QStringLiteral("dtp_DateTo"), true);
    m_startDate = frame::MakeDateBox(this, QStringLiteral("dtp_StartDate"), true);

    auto* grid = new QGridLayout;
    addLabelledRow(this, grid, 0, QStringLiteral("lbl_Session"), QStringLiteral("Session :"), m_session);
    addLabelledRow(this, grid, 1, QStringLiteral("lbl_DateFrom"), QStringLiteral("Date &From :"), m_dateFrom);
    addLabelledRow(this, grid, 2, QStringLiteral("lbl_DateTo"), QStringLiteral("Date &To :"), m_dateTo);
    addLabelledRow(this, grid, 3, QStringLiteral("lbl_StartDate"), QStringLiteral("&Start W.Date :"),
                   m_startDate);
    grid->setColumnStretch(1, 1);
    layOutTool(grid);

    setTabOrder(m_session, m_dateFrom);
    setTabOrder(m_dateFrom, m_dateTo);
    setTabOrder(m_dateTo, m_startDate);
    setTabOrder(m_startDate, actionButton());
    setTabOrder(actionButton(), closeButton());
}

void FrmSessionClosing::loadWindow() {
    ui::MsgBox(
        QStringLiteral("Please Verfiry the First Session Title + Date for Normal Accounts Transactions..."),
        ui::MsgButtons::OK, ui::MsgIcon::Information);
    QDate working = frame::AppSettings.WorkingDate;
    if (!working.isValid()) // settings not loaded yet: their default is today
        working = db::clock::today();
    m_dateFrom->setDate(working.addDays(1));
    // Counted from the working date, not from Date From: a working date of 30 June 2022 gives 1
    // July 2022 to 30 June 2023, 365 days with both ends.
    m_dateTo->setDate(working.addDays(365));
    m_startDate->setDate(m_dateFrom->date()); // the check demands a day within the session

    // A failed read is reported and leaves the list without its sessions, but the window still
    // opens and a title can be typed.
    try {
        for (const SessionListItem& item : sessionList())
            m_session->addItem(item.title, item.sessionId);
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Sessions could not be Read."), e);
    }
    // A combo box selects the first item added to it, so the selection and the text are cleared;
    // otherwise a stored title would stand there as the new session's.
    m_session->setCurrentIndex(-1);
    m_session->setEditText(QString());

    if (QWidget* main = mainWindow()) {
        main->setEnabled(false);
        // A child window follows its parent's disabled state; this one must stay usable.
        setEnabled(true);
    }
}

QWidget* FrmSessionClosing::firstFocus() const {
    return m_session;
}

// Reads the controls afresh on each call, once for the check and once for the start. The title
// goes out as typed and is trimmed where it is stored.
NewSession FrmSessionClosing::typedSession() const {
    return NewSession{m_session->currentText(), m_dateFrom->date(), m_dateTo->date(), m_startDate->date()};
}

bool FrmSessionClosing::CurrentSessionExist() const {
    return sessionStartsOn(m_dateTo->date());
}

bool FrmSessionClosing::GreaterSessionDateExist() const {
    return sessionStartsAfter(m_dateTo->date());
}

void FrmSessionClosing::actionClicked() {
    try {
        if (const auto refusal = firstSessionRefusal(typedSession())) {
            showRefusal(*refusal);
            return;
        }
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Session could not be Checked."), e);
        return;
    }

    if (ui::MsgBox(QStringLiteral("Are You Sure to Start First Working Session"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information, QStringLiteral("Confirmation to Start")) != ui::MsgResult::Yes)
        return;
    if (!startSession())
        return;

    ui::MsgBox(QStringLiteral("Congratulations... Current Session has been successfully Starting"),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    // Handles waiting repaints while mouse and key input is held back, so no click is acted on
    // before the windows change over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // loadWindow() disabled the main window and nothing else in this form enables it, so without
    // this step it would stay dead after a successful start.
    if (QWidget* main = mainWindow())
        main->setEnabled(true);
    close();
}

bool FrmSessionClosing::startSession() {
    StartedSession started;
    if (!runAction(QStringLiteral("The Session could not be Started; nothing has been saved."), [&] {
            // The two ids name the session and the day whose current flags are cleared before the
            // new rows go in; an id that matches no row changes nothing.
            started = startFirstSession(typedSession(), frame::AppSettings.SessionID,
                                        static_cast<qint64>(frame::AppSettings.DailyBalancesID));
        }))
        return false;
    if (started.refused) {
        showRefusal(*started.refused);
        return false;
    }
    // The session is committed; a failed reload does not undo it, the user only learns of it.
    try {
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Session has been Started, but the Settings could not be Reloaded."),
                      e);
    }
    return true;
}

// The main window stays disabled, as the program is meant to end here. QCoreApplication::exit()
// only tells the event loop to stop, so control still returns to the caller first.
void FrmSessionClosing::cancel() {
    if (exitHook())
        exitHook()();
    else
        QCoreApplication::exit(0);
}

} // namespace ledger
