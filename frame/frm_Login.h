#pragma once
// The program's own small log-in dialog, checked against the one configured built-in log-in.
#include <QDialog>
#include <functional>

class QLineEdit;
class QComboBox;
class QPushButton;

namespace frame {

// Where the built-in log-in is configured: QSettings "Munaro"/"Accounts", the expected user name in
// lower case, and the hash (appsystem::hashPassword) of the lower-case password.
inline constexpr const char* kBuiltInLoginUserKey = "BuiltInLogin/UserName";
inline constexpr const char* kBuiltInLoginHashKey = "BuiltInLogin/PasswordHash";

// True when the user name is the configured one written all in lower case, with a capital first letter
// and the rest lower case, or all in capitals, and the password is written the same way and is the
// configured one. Nothing configured: false.
bool builtInLoginAccepts(const QString& userName, const QString& password);

class frm_Login : public QDialog {
    Q_OBJECT
public:
    explicit frm_Login(QWidget* parent = nullptr);

    bool LoginSucceeded() const { return m_loginSucceeded; }

    // Shows the splash window after a successful log-in; the start routine sets it.
    static void setShowSplash(std::function<void()> showSplash);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okClicked();

    QLineEdit* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    QComboBox* m_session = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_loginSucceeded = false;
};

} // namespace frame
