#pragma once
// The log-in window: user name and password, or, on a database without users, the set-up of the
// first administrator. Modeless at start (it then shows the main window or ends the program),
// modal at log-off.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace appsystem {

class AppSystem;

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(AppSystem& system, QWidget* parent = nullptr);

    bool settingUpAdministrator() const;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOk();
    void logInUser();
    void setUpAdministrator();
    void finish(bool loggedIn);
    void focusBox(QLineEdit* box);

    AppSystem& m_system;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_adminName = nullptr;
    QLineEdit* m_adminPassword = nullptr;
    QLineEdit* m_adminPassword2 = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace appsystem
