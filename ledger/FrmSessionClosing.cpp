#include "ledger/FrmSessionClosing.h"

#include "ledger/LedgerForms.h"

#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "ledger/core/Sessions.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledger {

namespace {

constexpr int kTitleLength = 50; // SessionInfo.SessionTitle
const QString kDateFormat = QStringLiteral("dd-MMM-yyyy");

FrmSessionClosing::ExitHook& exitHook() {
    static FrmSessionClosing::ExitHook hook;
    return hook;
}

QDateEdit* makeDateBox(const QString& name, QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(kDateFormat);
    box->setCalendarPopup(true);
    return box;
}

bool isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

FrmSessionClosing::FrmSessionClosing(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmSessionClosing"));
    setWindowTitle(QStringLiteral("                        -  Session Closing  -"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    loadWindow();
}

void FrmSessionClosing::setExitHook(ExitHook hook) {
    exitHook() = std::move(hook);
}

void FrmSessionClosing::buildControls() {
    setFixedSize(ui::twipsToPixels(5400), ui::twipsToPixels(2900));

    // Without a title bar the window needs a border of its own to stand out from the desktop.
    auto* border = new QFrame(this);
    border->setFrameShape(QFrame::Box);
    border->setFrameShadow(QFrame::Raised);
    border->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(border);

    m_session = new QComboBox(border);
    m_session->setObjectName(QStringLiteral("dbc_Session"));
    m_session->setEditable(true);
    m_session->setInsertPolicy(QComboBox::NoInsert); // the typed title is a new session, not a list entry
    m_session->lineEdit()->setMaxLength(kTitleLength);
    m_dateFrom = makeDateBox(QStringLiteral("dtp_DateFrom"), border);
    m_dateTo = makeDateBox(QStringLiteral("dtp_DateTo"), border);
    m_startDate = makeDateBox(QStringLiteral("dtp_StartDate"), border);

    m_ok = new QPushButton(QStringLiteral("&Ok"), border);
    m_ok->setObjectName(QStringLiteral("CmdOk"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), border);
    m_cancel->setObjectName(QStringLiteral("CmdCancel"));
    for (QPushButton* button : {m_ok, m_cancel})
        button->setAutoDefault(true); // Enter on a focused button presses it

    auto* grid = new QGridLayout(border);
    grid->setContentsMargins(ui::twipsToPixels(240), ui::twipsToPixels(240), ui::twipsToPixels(240),
                             ui::twipsToPixels(240));
    const auto addRow = [&](int row, const QString& name, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, border);
        label->setObjectName(name);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    addRow(0, QStringLiteral("lbl_Session"), QStringLiteral("Session :"), m_session);
    addRow(1, QStringLiteral("lbl_DateFrom"), QStringLiteral("Date &From :"), m_dateFrom);
    addRow(2, QStringLiteral("lbl_DateTo"), QStringLiteral("Date &To :"), m_dateTo);
    addRow(3, QStringLiteral("lbl_StartDate"), QStringLiteral("&Start W.Date :"), m_startDate);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);

    setTabOrder(m_session, m_dateFrom);
    setTabOrder(m_dateFrom, m_dateTo);
    setTabOrder(m_dateTo, m_startDate);
    setTabOrder(m_startDate, m_ok);
    setTabOrder(m_ok, m_cancel);

    for (QWidget* field : {static_cast<QWidget*>(m_session), static_cast<QWidget*>(m_session->lineEdit()),
                           static_cast<QWidget*>(m_dateFrom), static_cast<QWidget*>(m_dateTo),
                           static_cast<QWidget*>(m_startDate)})
        field->installEventFilter(this);

    connect(m_ok, &QPushButton::clicked, this, &FrmSessionClosing::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &FrmSessionClosing::cancelClicked);
}

void FrmSessionClosing::loadWindow() {
    frame::CenterForm(this, forms::mainWindow());

    ui::MsgBox(
        QStringLiteral("Please Verfiry the First Session Title + Date for Normal Accounts Transactions..."),
        ui::MsgButtons::OK, ui::MsgIcon::Information);
    QDate working = frame::AppSettings.WorkingDate;
    if (!working.isValid()) // settings not loaded yet: their default is today
        working = db::clock::today();
    m_dateFrom->setDate(working.addDays(1));
    m_dateTo->setDate(working.addDays(365));
    m_startDate->setDate(m_dateFrom->date()); // the check demands a day within the session

    try {
        for (const SessionListItem& item : sessionList())
            m_session->addItem(item.title, item.sessionId);
    } catch (const db::DbError& e) {
        ui::MsgBox(QStringLiteral("The Sessions could not be Read.\n\n") + e.message(), ui::MsgButtons::OK,
                   ui::MsgIcon::Critical);
    }
    m_session->setCurrentIndex(-1);
    m_session->setEditText(QString());

    if (QWidget* main = forms::mainWindow()) {
        main->setEnabled(false);
        // A child window follows its parent's disabled state; this one must stay usable.
        setEnabled(true);
    }
}

void FrmSessionClosing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_session->isEnabled())
            m_session->setFocus();
    }
}

bool FrmSessionClosing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key)) {
            QWidget* control = watched == m_session->lineEdit() ? m_session : qobject_cast<QWidget*>(watched);
            frame::MoveFocus(this, control);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            m_cancel->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSessionClosing::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        m_cancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

NewSession FrmSessionClosing::typedSession() const {
    return NewSession{m_session->currentText(), m_dateFrom->date(), m_dateTo->date(), m_startDate->date()};
}

bool FrmSessionClosing::CurrentSessionExist() const {
    return sessionStartsOn(m_dateTo->date());
}

bool FrmSessionClosing::GreaterSessionDateExist() const {
    return sessionStartsAfter(m_dateTo->date());
}

void FrmSessionClosing::okClicked() {
    const NewSession entry = typedSession();
    try {
        const auto refuse = [](const QString& text, QWidget* focus,
                               ui::MsgIcon icon = ui::MsgIcon::Information) {
            ui::MsgBox(text, ui::MsgButtons::OK, icon);
            focus->setFocus();
        };
        switch (checkFirstSession(entry)) {
        case NewSessionCheck::Ok:
            break;
        case NewSessionCheck::EmptyTitle:
            return refuse(QStringLiteral("Please Enter a Valid Session Title....."), m_session);
        case NewSessionCheck::DuplicateTitle:
            return refuse(QStringLiteral(
                              "This Session Title Already Exists.....Please Enter a Different Session Title"),
                          m_session);
        case NewSessionCheck::StartBeforeSession:
            return refuse(QStringLiteral("Start Working Date can not less then Session Start Date..."),
                          m_startDate);
        case NewSessionCheck::StartAfterSession:
            return refuse(QStringLiteral("Start Working Date can not greater then Session End Date..."),
                          m_startDate);
        case NewSessionCheck::SameStartExists:
            return refuse(QStringLiteral("Sorry, same working Date Session already exist ..."), m_cancel,
                          ui::MsgIcon::Critical);
        case NewSessionCheck::LaterStartExists:
            return refuse(QStringLiteral("Sorry, back date Session Closing not allowed ..."), m_cancel,
                          ui::MsgIcon::Critical);
        }
    } catch (const db::DbError& e) {
        ui::MsgBox(QStringLiteral("The Session could not be Checked.\n\n") + e.message(), ui::MsgButtons::OK,
                   ui::MsgIcon::Critical);
        return;
    }

    if (ui::MsgBox(QStringLiteral("Are You Sure to Start First Working Session"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information, QStringLiteral("Confirmation to Start")) != ui::MsgResult::Yes)
        return;
    if (!startSession())
        return;

    ui::MsgBox(QStringLiteral("Congratulations... Current Session has been successfully Starting"),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (QWidget* main = forms::mainWindow())
        main->setEnabled(true);
    close();
}

bool FrmSessionClosing::startSession() {
    try {
        startFirstSession(typedSession(), frame::AppSettings.SessionID,
                          static_cast<qint64>(frame::AppSettings.DailyBalancesID));
    } catch (const db::DbError& e) {
        ui::MsgBox(QStringLiteral("The Session could not be Started; nothing has been saved.\n\n") +
                       e.message(),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return false;
    }
    // The session is committed; a failed reload does not undo it, the user only learns of it.
    try {
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        ui::MsgBox(
            QStringLiteral("The Session has been Started, but the Settings could not be Reloaded.\n\n") +
                e.message(),
            ui::MsgButtons::OK, ui::MsgIcon::Critical);
    }
    return true;
}

void FrmSessionClosing::cancelClicked() {
    if (exitHook())
        exitHook()();
    else
        QCoreApplication::exit(0);
}

} // namespace ledger
