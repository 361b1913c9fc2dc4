/*
 * Keeps one process-wide object that opens the shared database connection, remembers who is logged
 * in and hands out the dialogs. Connect loads the settings, opens or reuses the connection, runs
 * the after-connect step and then adds the menu's rights objects; a step or menu not set
 * beforehand is skipped. m_openSettings records what the shared connection was opened with and is
 * emptied whenever Connect closes or replaces it.
 */
#include "platform/appsystem/AppSystem.h"

#include "platform/appsystem/ChangePasswordDialog.h"
#include "platform/appsystem/ConnectionConfig.h"
#include "platform/appsystem/GroupsDialog.h"
#include "platform/appsystem/LoginDialog.h"
#include "platform/appsystem/Users.h"
#include "platform/appsystem/UsersDialog.h"

#include <QDir>
#include <QFileInfo>

namespace appsystem {

namespace {

// Compares what the driver needs to find its database. SQLite paths are made absolute first, so
// a.db with /data as working folder matches /data/a.db.
bool sameTarget(const db::ConnectionSettings& a, const db::ConnectionSettings& b) {
    if (a.driver != b.driver)
        return false;
    if (a.driver == db::Driver::SQLite)
        return QFileInfo(a.sqliteFile).absoluteFilePath() == QFileInfo(b.sqliteFile).absoluteFilePath();
    return a.host == b.host && a.port == b.port && a.database == b.database && a.user == b.user &&
           a.options == b.options && a.lockWaitMs == b.lockWaitMs;
}

// A connection may still count as open after its server has gone; a failed trial query makes
// Connect open it anew.
bool sharedStillAnswers() {
    try {
        return db::scalar(QStringLiteral("SELECT 1")).toInt() == 1;
    } catch (const db::DbError&) {
        return false;
    }
}

} // namespace

AppSystem& AppSystem::instance() {
    // Never deleted, so no destructor of this object runs while the program's statics are torn
    // down.
    static AppSystem* system = new AppSystem;
    return *system;
}

db::ConnectionSettings AppSystem::connectionSettings() const {
    return loadConnectionSettings();
}

void AppSystem::setConnectionSettings(const db::ConnectionSettings& settings) {
    saveConnectionSettings(settings);
}

bool AppSystem::Connect() {
    // Details left from an earlier try would keep the server's name out of this try's message.
    m_lastError.clear();
    m_lastErrorDetails.clear();
    db::ConnectionSettings settings;
    try {
        settings = connectionSettings();
    } catch (const Refusal& e) {
        m_lastError = e.message();
        db::closeShared();
        m_openSettings = {};
        return false;
    }
    try {
        // At log-off the connection is usually still open; the forms keep working on it.
        const bool reuse = db::isSharedOpen() && sameTarget(settings, m_openSettings) && sharedStillAnswers();
        if (!reuse) {
            // Emptied first, so that an openShared that throws leaves no record of a target that
            // is not open.
            m_openSettings = {};
            if (settings.driver == db::Driver::SQLite)
                QDir().mkpath(QFileInfo(settings.sqliteFile).absolutePath());
            db::openShared(settings);
            m_openSettings = settings;
        }
        // Runs on a reused connection too, and before the rights are synced, since the step may
        // create the tables.
        if (m_afterConnect)
            m_afterConnect();
        if (m_menu)
            syncRightsObjects();
        return true;
    } catch (const Refusal& e) {
        m_lastError = e.message();
    } catch (const db::DbError& e) {
        const ConnectFailure failure = connectFailure(settings, e.message());
        m_lastError = failure.message;
        m_lastErrorDetails = failure.details;
    } catch (const std::exception& e) {
        m_lastError = QString::fromLocal8Bit(e.what());
    }
    // A failure told in the program's own words names the server already.
    if (m_lastErrorDetails.isEmpty())
        m_lastError =
            QStringLiteral("Cannot open the database %1: %2").arg(describeServer(settings), m_lastError);
    db::closeShared();
    m_openSettings = {};
    return false;
}

QSqlDatabase AppSystem::Connection() const {
    return db::shared();
}

QString AppSystem::ServerName() const {
    // m_openSettings names nothing when the connection was opened elsewhere (tests do that).
    const QString open = db::isSharedOpen() ? describeServer(m_openSettings) : QString();
    if (!open.isEmpty())
        return open;
    try {
        return describeServer(connectionSettings());
    } catch (const Refusal&) {
        return {}; // settings that name no book
    }
}

void AppSystem::syncRightsObjects() {
    // The qualified name picks the namespace's function; a bare call would find this method again.
    appsystem::syncRightsObjects(m_menu ? menuEntries(m_menu->SmartItems()) : QList<MenuEntry>{});
}

QString AppSystem::logIn(const QString& userName, const QString& password) {
    try {
        const LoginCheck check = checkLogin(userName, password, m_whileLoggingIn);
        // A failed check leaves the employee code and name as they were.
        if (!check.ok())
            return check.message;
        m_employeeCode = check.employeeCode;
        m_userName = check.loginName;
        m_abandoned = false;
        return {};
    } catch (const db::DbError& e) {
        return e.message();
    }
}

void AppSystem::logOut() {
    // Code 0 stands for nobody logged in; ChangePasswordDialog tests for it.
    m_employeeCode = 0;
    m_userName.clear();
}

QWidget* AppSystem::dialogParent() const {
    return m_mainWindow;
}

QDialog* AppSystem::LoginWindow() {
    // The QPointer turns null when the dialog is destroyed, so the next call builds a new one.
    if (!m_loginWindow)
        m_loginWindow = new LoginDialog(*this);
    return m_loginWindow;
}

QDialog* AppSystem::ChangePasswordWindow() {
    if (!m_changePasswordWindow)
        m_changePasswordWindow = new ChangePasswordDialog(dialogParent());
    return m_changePasswordWindow;
}

QDialog* AppSystem::UsersManagementWindow() {
    if (!m_usersWindow)
        m_usersWindow = new UsersDialog(dialogParent());
    return m_usersWindow;
}

QDialog* AppSystem::GroupsManagementWindow() {
    if (!m_groupsWindow)
        m_groupsWindow = new GroupsDialog(dialogParent());
    return m_groupsWindow;
}

} // namespace appsystem
