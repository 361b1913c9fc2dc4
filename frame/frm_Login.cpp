/*
 * Asks for a user name and password and checks them against the log-in stored in QSettings. A
 * match sets m_loginSucceeded, runs the splash hook and accepts the dialog; a mismatch shows a
 * message and leaves it open for another try. Cancelling before a successful log-in offers to end
 * the whole program instead of just closing the dialog. The event filter on the two text boxes
 * handles selection and the Enter key.
 */
#include "frame/frm_Login.h"

#include "frame/FormHelpers.h"
#include "frame/forms/EntryForm.h"
#include "platform/appsystem/PasswordHash.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

namespace frame {

namespace {

// One hook shared by all log-in dialogs. As a local static it is created on first use, so
// setShowSplash() can be called before any dialog exists. It starts out empty.
std::function<void()>& showSplashHook() {
    static std::function<void()> hook;
    return hook;
}

QString lowerForm(const QString& s) {
    return s.toLower();
}
// "ANNA" and "anna" both become "Anna"; an empty text stays empty.
QString capitalForm(const QString& s) {
    return s.left(1).toUpper() + s.mid(1).toLower();
}
QString upperForm(const QString& s) {
    return s.toUpper();
}

// Password boxes show a star for every character, whatever the style's own mask is.
class StarPasswordStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

bool builtInLoginAccepts(const QString& userName, const QString& password) {
    const QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
    const QString expectedUser = settings.value(QLatin1String(kBuiltInLoginUserKey)).toString().toLower();
    const QString hash = settings.value(QLatin1String(kBuiltInLoginHashKey)).toString();
    // Without this test, an empty user name and password would pass the spelling check below when
    // no name is configured.
    if (expectedUser.isEmpty() || hash.isEmpty())
        return false;
    // The three accepted spellings; the password must be spelt the same way as the user name. Its
    // lower-case text is what the hash was made from, so no clear password is ever compared.
    const QString plain = password.toLower();
    // With "anna" configured, "Anna" goes with "Blue" but not with "blue", although both passwords
    // give the same lower-case text. A password of digits reads the same in each form, so it goes
    // with all three spellings of the name.
    bool spelling = false;
    for (auto form : {lowerForm, capitalForm, upperForm})
        spelling = spelling || (userName == form(expectedUser) && password == form(plain));
    // The hash is checked only once the spelling fits. One stored hash serves all three spellings
    // because the lower-case text is what gets verified.
    return spelling && appsystem::verifyPassword(plain, hash);
}

void frm_Login::setShowSplash(std::function<void()> showSplash) {
    showSplashHook() = std::move(showSplash);
}

frm_Login::frm_Login(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frm_Login"));
    setWindowTitle(QStringLiteral(" Login Password"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));

    m_userName = new QLineEdit(this);
    m_userName->setObjectName(QStringLiteral("txtUserName"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    // Made after the box and owned by the dialog, so it is destroyed after the box that uses it.
    auto* stars = new StarPasswordStyle;
    // setStyle() does not take ownership, so without this parent nothing would delete the style.
    stars->setParent(this);
    m_password->setStyle(stars);
    m_session = new QComboBox(this);
    m_session->setObjectName(QStringLiteral("dbc_Session"));

    auto* userLabel = new QLabel(QStringLiteral("&User Name :"), this);
    userLabel->setBuddy(m_userName);
    auto* passwordLabel = new QLabel(QStringLiteral("&Password :"), this);
    passwordLabel->setBuddy(m_password);
    auto* sessionLabel = new QLabel(QStringLiteral("&Server Name :"), this);
    sessionLabel->setBuddy(m_session);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(userLabel, 0, 0);
    fields->addWidget(m_userName, 0, 1);
    fields->addWidget(passwordLabel, 1, 0);
    fields->addWidget(m_password, 1, 1);
    fields->addWidget(sessionLabel, 2, 0);
    fields->addWidget(m_session, 2, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Each call places its second widget after its first, so the pairs must run in chain order:
    // name, password, server, OK, Cancel.
    setTabOrder(m_userName, m_password);
    setTabOrder(m_password, m_session);
    setTabOrder(m_session, m_ok);
    setTabOrder(m_ok, m_cancel);

    // Only the text boxes are filtered; the server list keeps its normal handling of Enter.
    m_userName->installEventFilter(this);
    m_password->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &frm_Login::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &frm_Login::reject);

    // Needs the finished layout for its size hint. The width is at least 360 and the height stays
    // as hinted: a hint of 290 x 140 gives 360 x 140. Centring comes after, when the size is
    // final.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
    CenterForm(this, nullptr);
}

void frm_Login::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs at each showing; when the name box gains the focus, the event filter selects its text,
    // so typing replaces it.
    m_userName->setFocus();
}

bool frm_Login::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // The event is not consumed here, so the box still does its own focus handling.
        box->selectAll();
    } else if (box && event->type() == QEvent::KeyPress) {
        if (isEnter(static_cast<QKeyEvent*>(event))) {
            // Enter moves on; it never presses OK from a text box.
            (box == m_userName ? static_cast<QWidget*>(m_password) : m_ok)->setFocus();
            // Consumes the key; otherwise the dialog would get it and could press its default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_Login::okClicked() {
    if (builtInLoginAccepts(m_userName->text(), m_password->text())) {
        m_loginSucceeded = true;
        // Calling an empty std::function throws, so the hook is tested first. It runs before
        // accept(), while the dialog is still open.
        if (showSplashHook())
            showSplashHook()();
        accept();
        return;
    }
    // Only an empty name sends the user back to the name box. Any other refusal, an unknown name
    // included, goes to the password box with its text selected for retyping.
    QLineEdit* retry = m_userName->text().isEmpty() ? m_userName : m_password;
    ui::MsgBox(retry == m_userName ? QStringLiteral("Invalid User Name... Please Try Again...")
                                   : QStringLiteral("Invalid Password... Please Try Again..."),
               ui::MsgButtons::OK, ui::MsgIcon::Information, QStringLiteral("Login Information"));
    retry->setFocus();
    retry->selectAll();
}

// Cancel, Escape and the title bar's close button all arrive here, as QDialog turns the latter two
// into reject().
void frm_Login::reject() {
    // After a successful log-in there is nothing to confirm: the typed texts are wiped and the
    // dialog closes normally.
    if (m_loginSucceeded) {
        m_userName->clear();
        m_password->clear();
        QDialog::reject();
        return;
    }
    // Yes ends the application's event loops with code 0; No returns with the dialog still open,
    // because QDialog::reject() is not called on this path.
    if (ui::MsgBox(QStringLiteral("Are You Sure You Want To Exit....."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, QStringLiteral("Exit Confirmation")) == ui::MsgResult::Yes)
        QCoreApplication::exit(0);
}

} // namespace frame
