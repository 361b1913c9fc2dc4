/*
 * Puts two pages over one pair of buttons: the log-in form and the form for the first
 * administrator. Each show asks for the number of users and picks the page, and OK then acts for
 * the page in front. Both pages log in through AppSystem::logIn, which answers an empty string on
 * success and otherwise the message to show, in which case the window stays open. Success and
 * reject() both end in finish(), which records the outcome in AppSystem and then closes the
 * dialog.
 */
#include "platform/appsystem/LoginDialog.h"

#include "platform/appsystem/AppSystem.h"
#include "platform/appsystem/Users.h"
#include "platform/db/Db.h"
#include "platform/ui/Design.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace appsystem {

namespace {

QLineEdit* textBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(50);
    return box;
}

} // namespace

LoginDialog::LoginDialog(AppSystem& system, QWidget* parent) : QDialog(parent), m_system(system) {
    setObjectName(QStringLiteral("frm_SystemLogin"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setMinimumWidth(ui::twipsToPixels(5400));

    // The order of the addWidget calls matters: the log-in page becomes index 0 and the set-up
    // page index 1, which settingUpAdministrator() and showEvent() rely on.
    m_pages = new QStackedWidget;

    auto* loginPage = new QWidget;
    auto* loginForm = new QFormLayout(loginPage);
    m_userName = textBox("txt_UserName");
    m_password = ui::passwordBox("txt_Password");
    loginForm->addRow(QStringLiteral("&User Name :"), m_userName);
    loginForm->addRow(QStringLiteral("&Password :"), m_password);
    m_pages->addWidget(loginPage);

    auto* setupPage = new QWidget;
    auto* setupLayout = new QVBoxLayout(setupPage);
    auto* note =
        new QLabel(QStringLiteral("This database has no user yet. Please set up the first administrator."));
    note->setWordWrap(true);
    setupLayout->addWidget(note);
    auto* setupForm = new QFormLayout;
    m_adminName = textBox("txt_AdminName");
    m_adminPassword = ui::passwordBox("txt_AdminPassword");
    m_adminPassword2 = ui::passwordBox("txt_AdminPassword2");
    setupForm->addRow(QStringLiteral("Administrator &Name :"), m_adminName);
    setupForm->addRow(QStringLiteral("&Password :"), m_adminPassword);
    setupForm->addRow(QStringLiteral("Password &Again :"), m_adminPassword2);
    setupLayout->addLayout(setupForm);
    m_pages->addWidget(setupPage);

    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setObjectName(QStringLiteral("cmd_OK"));
    // Enter in an entry box presses OK.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &LoginDialog::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &LoginDialog::reject);
}

bool LoginDialog::settingUpAdministrator() const {
    return m_pages->currentIndex() == 1;
}

// Page, title and size are settled before the base class handles the show, and the focus is set
// after it. As this runs at every show, a window shown again picks its page anew and starts with
// empty password boxes, while the user name typed before is kept.
void LoginDialog::showEvent(QShowEvent* event) {
    bool noUser = false;
    try {
        // When the count cannot be read, noUser stays false, so a database error leads to the
        // log-in page and not to the set-up of an administrator.
        noUser = userCount() == 0;
    } catch (const db::DbError& e) {
        ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Critical);
    }
    const QString title =
        m_system.ApplicationTitle().isEmpty() ? ui::applicationTitle() : m_system.ApplicationTitle();
    setWindowTitle(title + (noUser ? QStringLiteral(" - First Administrator") : QStringLiteral(" - Log In")));
    m_pages->setCurrentIndex(noUser ? 1 : 0);
    // The dialog is as high as the page shown, not as the tallest page: no empty band above the
    // buttons.
    for (int page = 0; page < m_pages->count(); ++page)
        m_pages->widget(page)->setSizePolicy(QSizePolicy::Preferred, page == m_pages->currentIndex()
                                                                         ? QSizePolicy::Preferred
                                                                         : QSizePolicy::Ignored);
    // Of the page's size and fixed at it, as a log-in box is: nothing to stretch, no grip.
    setMinimumSize(ui::twipsToPixels(5400), 0);
    // Lifts the limits that setFixedSize() below left from an earlier show; with them still in
    // force adjustSize() could not fit the window to a page of another height.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(size());
    m_password->clear();
    m_adminPassword->clear();
    m_adminPassword2->clear();
    QDialog::showEvent(event);
    focusBox(noUser ? m_adminName : m_userName);
}

// Selecting the whole text lets the next keystroke replace a wrong entry.
void LoginDialog::focusBox(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

void LoginDialog::onOk() {
    if (settingUpAdministrator())
        setUpAdministrator();
    else
        logInUser();
}

void LoginDialog::logInUser() {
    const QString message = m_system.logIn(m_userName->text(), m_password->text());
    if (!message.isEmpty()) {
        ui::MsgBox(message, ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        // A blank user name, spaces included, sends the user back to the name; in every other case
        // the password is the box to correct.
        focusBox(m_userName->text().trimmed().isEmpty() ? m_userName : m_password);
        return;
    }
    finish(true);
}

// Creates the administrator and logs in at once with the same name and password, so they need not
// be typed a second time. A refusal or a database error returns before the log-in and leaves the
// page open.
void LoginDialog::setUpAdministrator() {
    const QString name = m_adminName->text();
    const QString password = m_adminPassword->text();
    try {
        createFirstAdministrator(name, password, m_adminPassword2->text());
    } catch (const Refusal& e) {
        ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        // The refusal carries only its message here, so the box to correct is worked out from what
        // is empty: first the name, then the password, and otherwise the repeated password.
        if (name.trimmed().isEmpty())
            focusBox(m_adminName);
        else if (password.isEmpty())
            focusBox(m_adminPassword);
        else
            focusBox(m_adminPassword2);
        return;
    } catch (const db::DbError& e) {
        ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return;
    }
    const QString message = m_system.logIn(name, password);
    if (!message.isEmpty()) {
        ui::MsgBox(message, ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        return;
    }
    finish(true);
}

// QDialog sends Escape and the title bar's close button through reject() as well, so this override
// makes them count as an abandoned log-in just as Cancel does.
void LoginDialog::reject() {
    finish(false);
}

void LoginDialog::finish(bool loggedIn) {
    // Has to be read before m_reLogin is reset two lines below, because showing the main window
    // and ending the program both still depend on it.
    const bool atStart = !m_system.m_reLogin;
    m_system.m_abandoned = !loggedIn;
    m_system.m_reLogin = false;
    m_password->clear();
    m_adminPassword->clear();
    m_adminPassword2->clear();
    // The main window is shown before this one goes, so the program never has no window at all.
    if (loggedIn && atStart && m_system.MainWindow())
        m_system.MainWindow()->showMaximized();
    // The result code is what a modal exec() returns. After a modeless start no caller waits for
    // it, hence the quit below, which is queued so that it runs from the event loop once this call
    // has returned.
    done(loggedIn ? QDialog::Accepted : QDialog::Rejected);
    // Main showed this window modeless and returned: abandoned at start, the window ends the program.
    if (!loggedIn && atStart)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

} // namespace appsystem
