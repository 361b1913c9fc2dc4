#pragma once
// Our stand-in for the outside system component: connection settings, the shared connection,
// log-in, users, groups, passwords and the rights tables.
#include "platform/db/Db.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/menu/SmartMenu.h"
#include <QString>
#include <functional>

class QDialog;

namespace appsystem {

class AppSystem : public QObject {
    Q_OBJECT
public:
    static AppSystem& instance();

    // Hand-over at start.
    void setApplicationTitle(const QString& title) { m_title = title; }
    QString ApplicationTitle() const { return m_title; }
    void setApplicationPath(const QString& path) { m_path = path; }
    QString ApplicationPath() const { return m_path; }
    void setMainWindow(QWidget* window) { m_mainWindow = window; }
    QWidget* MainWindow() const { return m_mainWindow; }
    void setSplashWindow(QWidget* window) { m_splash = window; }
    void setStartUpFlag(bool flag) { m_startUp = flag; }
    void setMenuControl(menu::SmartMenu* menuControl) { m_menu = menuControl; }
    menu::SmartMenu* MenuControl() const { return m_menu; }

    // The connection settings (driver, SQLite file, PostgreSQL host, port, database, user); a
    // Refusal when they hold a key or driver the program does not know.
    db::ConnectionSettings connectionSettings() const;
    void setConnectionSettings(const db::ConnectionSettings& settings);

    // Opens the shared connection with the settings, then runs the after-connect step (the start
    // routine's: a new SQLite file gets the schema, an older database is brought up to date). False
    // when it cannot; lastError() says why.
    bool Connect();
    // What runs on the shared connection right after each Connect opens it; it may throw.
    void setAfterConnect(std::function<void()> step) { m_afterConnect = std::move(step); }
    QString lastError() const { return m_lastError; }
    // The client library's own text behind lastError(), when lastError() tells it in other words.
    QString lastErrorDetails() const { return m_lastErrorDetails; }
    // The one connection object; valid (and closed) before Connect.
    QSqlDatabase Connection() const;

    // The log-in window: modeless at start, modal at log-off. It asks for the first administrator
    // when the database has no user yet.
    QDialog* LoginWindow();
    void setReLoginFlag(bool flag) { m_reLogin = flag; }
    bool ReLoginFlag() const { return m_reLogin; }
    bool LoginAbandoned() const { return m_abandoned; }
    QString ServerName() const;
    int LoggedInEmployeeCode() const { return m_employeeCode; }
    QString LoggedInUserName() const { return m_userName; }

    QDialog* ChangePasswordWindow();
    QDialog* UsersManagementWindow();
    QDialog* GroupsManagementWindow();

    // Used by the log-in window and by tests: checks the name and password and, on success, makes
    // that user the logged-in one. Answers an empty text on success, else the message to show.
    QString logIn(const QString& userName, const QString& password);
    // What runs while the password's slow hash is checked on a thread of its own; it must not
    // depend on who logs in, nor show anything.
    void setWhileLoggingIn(std::function<void()> step) { m_whileLoggingIn = std::move(step); }
    void logOut();

    // Adds the menu control's items (and the products key) to sec_RightsObjects; Connect calls it.
    void syncRightsObjects();

private:
    AppSystem() = default;
    friend class LoginDialog;
    QWidget* dialogParent() const;

    QString m_title;
    QString m_path;
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_splash;
    QPointer<menu::SmartMenu> m_menu;
    std::function<void()> m_afterConnect;
    std::function<void()> m_whileLoggingIn;
    bool m_startUp = false;
    bool m_reLogin = false;
    bool m_abandoned = false;
    int m_employeeCode = 0;
    QString m_userName;
    QString m_lastError;
    QString m_lastErrorDetails;
    db::ConnectionSettings m_openSettings; // what the shared connection was opened with
    QPointer<QDialog> m_loginWindow;
    QPointer<QDialog> m_changePasswordWindow;
    QPointer<QDialog> m_usersWindow;
    QPointer<QDialog> m_groupsWindow;
};

} // namespace appsystem
