/*
 * Drives the login dialog with real key and mouse events and checks what a person would notice:
 * focus, selected text, message boxes, visibility and the recorded success. A known name and
 * password hash are written to the settings before each test function and each data row, so a test
 * may change or remove them without affecting the next. Window finds the dialog's controls and
 * plays the usual entry, while MsgBoxRecorder collects the messages and supplies the answers. The
 * tests run in declaration order, which matters for the last one.
 */
#include "frame/frm_Login.h"
#include "platform/appsystem/PasswordHash.h"
#include "tests/support/MsgBoxRecorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QtTest>

using frame::frm_Login;
using testsupport::MsgBoxRecorder;

namespace {

const QString kInvalidPassword = QStringLiteral("Invalid Password... Please Try Again...");
const QString kInvalidUser = QStringLiteral("Invalid User Name... Please Try Again...");
const QString kExitQuestion = QStringLiteral("Are You Sure You Want To Exit.....");

// Stores the name as given but the password only as its hash. The local QSettings goes out of
// scope here, and other QSettings objects in the process see the new values at once.
void configure(const QString& user, const QString& password) {
    QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
    settings.setValue(QLatin1String(frame::kBuiltInLoginUserKey), user);
    settings.setValue(QLatin1String(frame::kBuiltInLoginHashKey), appsystem::hashPassword(password));
}

void unconfigure() {
    QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
    // QSettings removes a name together with every key below it, so this clears the whole group,
    // not a single value.
    settings.remove(QStringLiteral("BuiltInLogin"));
}

// The dialog on screen and active, as a person meets it.
struct Window {
    // Must stay the first member: members are initialised in declaration order, and the pointers
    // below are looked up inside this form.
    frm_Login form;
    // The four controls belong to the form, so they are not deleted here. A name that isn't found
    // gives null, which open() turns into a failure.
    QLineEdit* user;
    QLineEdit* password;
    QPushButton* ok;
    QPushButton* cancel;
    Window()
        : user(form.findChild<QLineEdit*>(QStringLiteral("txtUserName"))),
          password(form.findChild<QLineEdit*>(QStringLiteral("txtPassword"))),
          ok(form.findChild<QPushButton*>(QStringLiteral("cmdOK"))),
          cancel(form.findChild<QPushButton*>(QStringLiteral("cmdCancel"))) {}
    // Returns false when a control is missing or the window doesn't become active in time.
    // Activation is needed because QApplication::focusWidget() reports nothing without an active
    // window. May be called again on the same form after it has closed.
    bool open() {
        form.show();
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form) && user && password && ok && cancel;
    }
    // Types both entries, moving on with Enter as a person does, and presses OK.
    void enter(const QString& name, const QString& pass) {
        // Keys go straight to the named field wherever the focus is, and an empty string sends
        // none, which leaves the field as it was.
        QTest::keyClicks(user, name);
        QTest::keyClick(user, Qt::Key_Return);
        QTest::keyClicks(password, pass);
        QTest::keyClick(password, Qt::Key_Return);
        QTest::mouseClick(ok, Qt::LeftButton);
    }
};

} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both switches hold for the whole process and have to be set before init() first hashes and
    // stores a password. The lower cost counts because that hash is made again for each data row.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        appsystem::useMinimalHashingCost(true);
    }
    void init() { configure(QStringLiteral("admin"), QStringLiteral("secret")); }
    void cleanupTestCase() { unconfigure(); }

    void looks() {
        Window w;
        QVERIFY(w.open());
        QCOMPARE(w.form.windowTitle(), QStringLiteral(" Login Password"));
        QVERIFY(w.form.findChild<QWidget*>(QStringLiteral("dbc_Session")));
        QCOMPARE(w.password->echoMode(), QLineEdit::Password);
        // Asks the style in effect on this field, since the masking character comes from the style
        // and may be a bullet elsewhere.
        QCOMPARE(w.password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, w.password),
                 int(u'*'));
        QCOMPARE(w.ok->text(), QStringLiteral("OK"));
        QCOMPARE(w.cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(QApplication::focusWidget(), w.user);
        QVERIFY(!w.form.LoginSucceeded());
    }

    // The entries are the valid ones, so an Enter that also pressed OK would show up as a success.
    // Both the main Return key and the keypad's Enter are tried.
    void enterMovesOnWithoutPressingOk() {
        MsgBoxRecorder boxes;
        Window w;
        QVERIFY(w.open());
        QTest::keyClicks(w.user, QStringLiteral("admin"));
        QTest::keyClick(w.user, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.password);
        QTest::keyClicks(w.password, QStringLiteral("secret"));
        QTest::keyClick(w.password, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), w.ok);
        QVERIFY(!w.form.LoginSucceeded());
        QVERIFY(w.form.isVisible());
        QVERIFY(boxes.messages().isEmpty());
    }

    // The stored pair is admin and secret. Lower case, a capital first letter and upper case pass
    // when both entries use the same form, so ADMIN with SECRET is accepted but ADMIN with secret
    // is not.
    void checksTheEntry_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("lower case") << "admin"
                                    << "secret"
                                    << "";
        QTest::newRow("capital first letter") << "Admin"
                                              << "Secret"
                                              << "";
        QTest::newRow("upper case") << "ADMIN"
                                    << "SECRET"
                                    << "";
        QTest::newRow("name lower, password upper") << "admin"
                                                    << "SECRET" << kInvalidPassword;
        QTest::newRow("name upper, password lower") << "ADMIN"
                                                    << "secret" << kInvalidPassword;
        QTest::newRow("wrong case in the middle of the name") << "adMin"
                                                              << "secret" << kInvalidPassword;
        QTest::newRow("wrong case in the middle of the password") << "admin"
                                                                  << "secRet" << kInvalidPassword;
        QTest::newRow("wrong password") << "admin"
                                        << "secrets" << kInvalidPassword;
        // A wrong name gets the password message too; the user name message is for an empty name.
        QTest::newRow("wrong name") << "guest"
                                    << "secret" << kInvalidPassword;
        QTest::newRow("leading space") << " admin"
                                       << "secret" << kInvalidPassword;
        QTest::newRow("trailing space in the password") << "admin"
                                                        << "secret " << kInvalidPassword;
        QTest::newRow("blank name is not empty") << " "
                                                 << "secret" << kInvalidPassword;
        QTest::newRow("empty name") << ""
                                    << "secret" << kInvalidUser;
        // With both entries empty the name is the one reported.
        QTest::newRow("nothing typed") << ""
                                       << "" << kInvalidUser;
    }
    void checksTheEntry() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        MsgBoxRecorder boxes;
        int splashShown = 0;
        frm_Login::setShowSplash([&splashShown] { ++splashShown; });
        Window w;
        QVERIFY(w.open());
        w.enter(user, password);
        // The callback refers to a local counter, so it is taken out before the checks below,
        // which can return early.
        frm_Login::setShowSplash({});

        if (message.isEmpty()) {
            QVERIFY(w.form.LoginSucceeded());
            QCOMPARE(splashShown, 1);
            QVERIFY(!w.form.isVisible());
            QVERIFY(boxes.messages().isEmpty());
            return;
        }
        QVERIFY(!w.form.LoginSucceeded());
        QCOMPARE(splashShown, 0);
        QVERIFY(w.form.isVisible());
        QCOMPARE(boxes.texts(), QStringList{message});
        // first() is valid here because the comparison above has established exactly one message.
        QCOMPARE(boxes.messages().first().title, QStringLiteral("Login Information"));
        QCOMPARE(boxes.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(boxes.messages().first().buttons, ui::MsgButtons::OK);
        // Focus goes to the password unless the name was empty: guest with secret returns to the
        // password field although the name is what differs.
        QLineEdit* retry = message == kInvalidUser ? w.user : w.password;
        QCOMPARE(QApplication::focusWidget(), retry);
        QCOMPARE(retry->selectedText(), retry->text());
    }

    void nothingConfiguredRefusesAll() {
        unconfigure();
        MsgBoxRecorder boxes;
        Window w;
        QVERIFY(w.open());
        w.enter(QStringLiteral("admin"), QStringLiteral("secret"));
        QVERIFY(!w.form.LoginSucceeded());
        QCOMPARE(boxes.texts(), QStringList{kInvalidPassword});
        // Two empty strings must not match a login that isn't configured.
        QVERIFY(!frame::builtInLoginAccepts(QString(), QString()));
    }

    void configuredNameIsTakenInLowerCase() {
        // The capital is in the stored name this time. It has to be lowered before comparing, or
        // admin would be refused.
        configure(QStringLiteral("Admin"), QStringLiteral("secret"));
        QVERIFY(frame::builtInLoginAccepts(QStringLiteral("admin"), QStringLiteral("secret")));
        QVERIFY(frame::builtInLoginAccepts(QStringLiteral("ADMIN"), QStringLiteral("SECRET")));
    }

    void focusSelectsTheWholeText() {
        Window w;
        QVERIFY(w.open());
        w.password->setText(QStringLiteral("abc"));
        w.user->setText(QStringLiteral("admin"));
        // Clears the selection and moves the focus away first, so that the selection found later
        // can only come from the field gaining focus. QLineEdit selects its text by itself for Tab
        // and shortcut focus, but not for the two reasons used here.
        w.password->deselect();
        w.ok->setFocus();
        w.password->setFocus(Qt::OtherFocusReason);
        QCOMPARE(w.password->selectedText(), QStringLiteral("abc"));
        w.user->deselect();
        w.user->setFocus(Qt::ActiveWindowFocusReason);
        QCOMPARE(w.user->selectedText(), QStringLiteral("admin"));
    }

    void cancelBeforeSuccessAsks_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelBeforeSuccessAsks() {
        QFETCH(bool, escape);
        MsgBoxRecorder boxes;
        // Set before the click, because the question is answered while the click is still being
        // handled.
        boxes.answer(ui::MsgResult::No);
        Window w;
        QVERIFY(w.open());
        QTest::keyClicks(w.user, QStringLiteral("adm"));
        if (escape)
            QTest::keyClick(w.user, Qt::Key_Escape);
        else
            QTest::mouseClick(w.cancel, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{kExitQuestion});
        const ui::Message& m = boxes.messages().first();
        QCOMPARE(m.title, QStringLiteral("Exit Confirmation"));
        QCOMPARE(m.icon, ui::MsgIcon::Question);
        QCOMPARE(m.buttons, ui::MsgButtons::YesNo);
        // No: the window stays as it was.
        QVERIFY(w.form.isVisible());
        QCOMPARE(w.user->text(), QStringLiteral("adm"));
        QVERIFY(!w.form.LoginSucceeded());
    }

    void cancelAfterSuccessClosesWithoutAsking() {
        MsgBoxRecorder boxes;
        Window w;
        QVERIFY(w.open());
        w.enter(QStringLiteral("Admin"), QStringLiteral("Secret"));
        QVERIFY(w.form.LoginSucceeded());
        // The same form is shown again, so its earlier success is still in place and Cancel has no
        // reason to ask.
        QVERIFY(w.open()); // opened again
        QCOMPARE(QApplication::focusWidget(), w.user);
        // Text typed after reopening makes the later emptiness checks meaningful.
        QTest::keyClicks(w.user, QStringLiteral("x"));
        QTest::keyClicks(w.password, QStringLiteral("y"));
        QTest::mouseClick(w.cancel, Qt::LeftButton);
        QVERIFY(boxes.messages().isEmpty());
        QVERIFY(!w.form.isVisible());
        QVERIFY(w.user->text().isEmpty());
        QVERIFY(w.password->text().isEmpty());
        QVERIFY(w.form.LoginSucceeded());
    }

    // Last: Yes asks the program to end, which stops every event loop from then on.
    void cancelYesEndsTheProgram() {
        MsgBoxRecorder boxes;
        boxes.answer(ui::MsgResult::Yes);
        Window w;
        // Opening waits in an event loop, so it has to come before the Yes answer; nothing after
        // the click waits.
        QVERIFY(w.open());
        QTest::mouseClick(w.cancel, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{kExitQuestion});
        QVERIFY(!w.form.LoginSucceeded());
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
