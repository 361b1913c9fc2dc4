/*
 * Drives the log-in, users, groups and password windows through their controls, found by object
 * name, and checks both what they show and what reached the store. The windows come from the
 * AppSystem singleton, whose logged-in user, re-login flag and main window decide how they behave,
 * so a test that needs these sets them before it asks for a window. Users matter too: with none
 * stored, the log-in window shows the page for the first administrator. A MsgBoxRecorder collects
 * the message texts for comparison, and the store functions confirm the result afterwards.
 */
#include "AppSystemTest.h"
#include "Fixture.h"

#include "platform/appsystem/AppSystem.h"
#include "platform/appsystem/RightsGrid.h"
#include "platform/appsystem/Users.h"
#include "platform/db/Texts.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SecondConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using appsystem::AppSystem;

namespace {

const QString kBadLogin = QStringLiteral("The user name or password is not correct.");

// qFatal() ends the whole run, so callers need not check for null. A control of that name but of
// another type counts as missing too, as findChild() matches both.
template <typename T> T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void click(QWidget* window, const char* button) {
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

// Clears the box first, so a second call replaces the text: right after wrong gives right, not
// wrongright. The text then goes in key by key, as from a user.
void type(QWidget* window, const char* box, const QString& text) {
    auto* edit = child<QLineEdit>(window, box);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// The room between the page's last box and the buttons below it, in pixels.
int gapAboveButtons(QDialog* dialog, const char* lastBox) {
    // Both edges are mapped into the dialog's coordinates, so the result holds even if the two
    // controls have different parents. With the box ending at 100 and the button starting at 120
    // the result is 20.
    const QWidget* box = child<QLineEdit>(dialog, lastBox);
    const QWidget* ok = child<QPushButton>(dialog, "cmd_OK");
    return ok->mapTo(dialog, QPoint(0, 0)).y() - box->mapTo(dialog, QPoint(0, box->height())).y();
}

// Returns the employee code of Boss. Good for one call in a test, as createFirstAdministrator()
// refuses once the administrator has been set up.
int createBoss() {
    return appsystem::createFirstAdministrator(QStringLiteral("Boss"), QStringLiteral("right"),
                                               QStringLiteral("right"));
}

} // namespace

void TestAppSystem::loginWindowLogsInAtStart() {
    const int code = createBoss();
    auto& system = AppSystem::instance();
    QWidget mainWindow;
    system.setMainWindow(&mainWindow);
    testsupport::MsgBoxRecorder messages;
    QDialog* login = system.LoginWindow();
    login->show();
    // isVisible() is true only when the window around the control is shown as well, so these
    // checks have to follow show().
    QVERIFY(child<QLineEdit>(login, "txt_UserName")->isVisible());
    QVERIFY(!child<QLineEdit>(login, "txt_AdminName")->isVisible());
    QCOMPARE(child<QLineEdit>(login, "txt_Password")->echoMode(), QLineEdit::Password);
    // No band of the taller first-administrator page above the buttons.
    QVERIFY2(gapAboveButtons(login, "txt_Password") <= 30,
             qPrintable(QString::number(gapAboveButtons(login, "txt_Password"))));
    // Fixed at its size, with nothing under its buttons: no grip, no strip.
    QCOMPARE(login->minimumSize(), login->maximumSize());
    QVERIFY(!login->isSizeGripEnabled());
    const QWidget* ok = child<QPushButton>(login, "cmd_OK");
    QVERIFY2(login->height() - ok->geometry().bottom() <= 16,
             qPrintable(QString::number(login->height() - ok->geometry().bottom())));

    // Two failed tries, then a good one on the same window: a refusal must leave it open, with
    // nobody logged in and the main window still hidden.
    click(login, "cmd_OK");
    QCOMPARE(messages.lastText(), QStringLiteral("Please enter your user name."));
    type(login, "txt_UserName", QStringLiteral("boss"));
    type(login, "txt_Password", QStringLiteral("wrong"));
    click(login, "cmd_OK");
    QCOMPARE(messages.lastText(), kBadLogin);
    QVERIFY(login->isVisible());
    QVERIFY(!mainWindow.isVisible());
    QCOMPARE(system.LoggedInEmployeeCode(), 0);

    type(login, "txt_Password", QStringLiteral("right"));
    QTest::keyClick(child<QLineEdit>(login, "txt_Password"), Qt::Key_Return);
    // Still the two messages from the failed tries, so a successful log-in shows none of its own.
    QCOMPARE(messages.messages().size(), 2);
    QVERIFY(!login->isVisible());
    QCOMPARE(login->result(), int(QDialog::Accepted));
    // At start the log-in window itself brings up the main window; on a re-login it leaves it as
    // it was.
    QVERIFY(mainWindow.isVisible());
    QVERIFY(!system.LoginAbandoned());
    QCOMPARE(system.LoggedInEmployeeCode(), code);
    QCOMPARE(system.LoggedInUserName(), QStringLiteral("Boss"));
    // The window object is still there after it closes, so the password must not stay behind in
    // its box.
    QVERIFY(child<QLineEdit>(login, "txt_Password")->text().isEmpty());
}

void TestAppSystem::loginWindowCancel_data() {
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("escape");
    QTest::newRow("at start, Cancel") << true << false;
    QTest::newRow("at start, Escape") << true << true;
    QTest::newRow("log-off, Cancel") << false << false;
    QTest::newRow("log-off, Escape") << false << true;
}

void TestAppSystem::loginWindowCancel() {
    QFETCH(bool, atStart);
    QFETCH(bool, escape);
    createBoss();
    auto& system = AppSystem::instance();
    QWidget mainWindow;
    system.setMainWindow(&mainWindow);
    // The flag tells the window that this is a log-off rather than the start of the program. The
    // outcome expected below is the same for all four rows, with the flag cleared again.
    system.setReLoginFlag(!atStart);
    testsupport::MsgBoxRecorder messages;
    QDialog* login = system.LoginWindow();
    login->show();
    type(login, "txt_UserName", QStringLiteral("Boss"));
    if (escape)
        QTest::keyClick(login, Qt::Key_Escape);
    else
        click(login, "cmd_Cancel");
    QVERIFY(!login->isVisible());
    QVERIFY(system.LoginAbandoned());
    QVERIFY(!system.ReLoginFlag());
    QVERIFY(!mainWindow.isVisible());
    QVERIFY(messages.messages().isEmpty());
    QCOMPARE(system.LoggedInEmployeeCode(), 0);
}

void TestAppSystem::loginWindowAbandonedAtStartEndsProgram() {
    createBoss();
    auto& system = AppSystem::instance();
    QDialog* login = system.LoginWindow();
    login->show();
    // The click comes before exec(), and a quit() called while no event loop runs has no effect.
    // The window's request to end must therefore still be waiting when the loop starts.
    click(login, "cmd_Cancel");
    // Main has returned by now, so the window itself must end the event loop; the timer only
    // keeps a failure from hanging the test.
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 1 after 10 seconds tells a loop that nobody ended from the window's own exit with
    // 0.
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestAppSystem::loginWindowReLoginLeavesMainWindowAlone() {
    createBoss();
    fixture::addUser(QStringLiteral("Clerk"), 9, QStringLiteral("clerkpw"));
    auto& system = AppSystem::instance();
    QWidget mainWindow;
    system.setMainWindow(&mainWindow);
    QCOMPARE(system.logIn(QStringLiteral("Boss"), QStringLiteral("right")), QString());
    system.setReLoginFlag(true);
    QDialog* login = system.LoginWindow();
    login->show();
    type(login, "txt_UserName", QStringLiteral("Clerk"));
    type(login, "txt_Password", QStringLiteral("clerkpw"));
    click(login, "cmd_OK");
    QVERIFY(!login->isVisible());
    QVERIFY(!system.LoginAbandoned());
    QVERIFY(!system.ReLoginFlag());
    // The main window was not shown before and a re-login must not show it, though the same click
    // at start would.
    QVERIFY(!mainWindow.isVisible());
    // Clerk has taken the place of Boss without a logOut() in between.
    QCOMPARE(system.LoggedInEmployeeCode(), 9);
}

void TestAppSystem::loginWindowSetsUpFirstAdministrator() {
    appsystem::syncRightsObjects(appsystem::menuEntries(fixture::sampleMenu()));
    auto& system = AppSystem::instance();
    QWidget mainWindow;
    system.setMainWindow(&mainWindow);
    testsupport::MsgBoxRecorder messages;
    QDialog* login = system.LoginWindow();
    login->show();
    // No log-in exists yet, so the window opens on the page for the first administrator instead of
    // the usual one.
    QVERIFY(child<QLineEdit>(login, "txt_AdminName")->isVisible());
    QVERIFY(!child<QLineEdit>(login, "txt_UserName")->isVisible());
    QCOMPARE(child<QLineEdit>(login, "txt_AdminPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLineEdit>(login, "txt_AdminPassword2")->echoMode(), QLineEdit::Password);
    QVERIFY2(gapAboveButtons(login, "txt_AdminPassword2") <= 30,
             qPrintable(QString::number(gapAboveButtons(login, "txt_AdminPassword2"))));

    type(login, "txt_AdminPassword", QStringLiteral("a"));
    type(login, "txt_AdminPassword2", QStringLiteral("a"));
    click(login, "cmd_OK");
    QCOMPARE(messages.lastText(), QStringLiteral("Please enter the administrator's name."));
    // The name is in now, but the repeated password is b against a, so the next refusal is about
    // the passwords.
    type(login, "txt_AdminName", QStringLiteral("Boss"));
    type(login, "txt_AdminPassword2", QStringLiteral("b"));
    click(login, "cmd_OK");
    QCOMPARE(messages.lastText(), QStringLiteral("The two passwords do not match."));
    QVERIFY(login->isVisible());
    QCOMPARE(appsystem::userCount(), 0);

    type(login, "txt_AdminPassword2", QStringLiteral("a"));
    click(login, "cmd_OK");
    QCOMPARE(messages.messages().size(), 2);
    QVERIFY(!login->isVisible());
    QVERIFY(mainWindow.isVisible());
    QCOMPARE(appsystem::userCount(), 1);
    // Setting up the administrator also logs him in; the window doesn't ask for the new name and
    // password a second time.
    QCOMPARE(system.LoggedInUserName(), QStringLiteral("Boss"));
    QVERIFY(appsystem::isAdministrator(system.LoggedInEmployeeCode()));
}

void TestAppSystem::usersWindowSavesUserAndGuardsLastAdministrator() {
    appsystem::syncRightsObjects(appsystem::menuEntries(fixture::sampleMenu()));
    const int bossCode = createBoss();
    fixture::addEmployee(7, QStringLiteral("Zara"));
    // Saved with three letters, which the store fills up to QANNNNNN; the grid takes these over
    // once the group is chosen.
    const int group = appsystem::saveGroup({0, QStringLiteral("Tellers"), QStringLiteral("QAN")});
    auto& system = AppSystem::instance();
    QCOMPARE(system.logIn(QStringLiteral("Boss"), QStringLiteral("right")), QString());
    testsupport::MsgBoxRecorder messages;
    QDialog* window = system.UsersManagementWindow();
    window->show();
    QVERIFY(window->isVisible());
    QCOMPARE(child<QListWidget>(window, "lst_Users")->count(), 1);

    click(window, "cmd_New");
    type(window, "txt_LoginName", QStringLiteral("zara"));
    auto* employee = child<QComboBox>(window, "cbo_Employee");
    QCOMPARE(employee->findData(bossCode), -1); // taken by Boss
    employee->setCurrentIndex(employee->findData(7));
    auto* groupBox = child<QComboBox>(window, "cbo_Group");
    QCOMPARE(groupBox->currentIndex(), 0);
    // A key press counts as the user's choice and makes the box emit activated(), which
    // setCurrentIndex() doesn't.
    QTest::keyClick(groupBox, Qt::Key_Down); // takes over the group's letters
    QCOMPARE(groupBox->currentData().toInt(), group);
    auto* grid = child<appsystem::RightsGrid>(window, "Grid");
    QCOMPARE(grid->rowCount(), 8);
    QCOMPARE(grid->item(1, int(appsystem::RightsGrid::Column::Key))->text(), QStringLiteral("mnuAccCOA"));
    QCOMPARE(grid->letter(1), QLatin1Char('A'));
    QVERIFY(grid->changed(1)); // the group's letters, not saved yet
    // A single letter may differ from the group's: the user keeps the link to Tellers but is saved
    // with QENNNNNN, as checked below.
    grid->setLetter(1, QLatin1Char('E'));
    QVERIFY(grid->item(1, int(appsystem::RightsGrid::Column::Letter))->text().contains(QStringLiteral("ALLOWED, PRINT")));
    type(window, "txt_Password", QStringLiteral("zpw"));
    type(window, "txt_Password2", QStringLiteral("zpw"));
    click(window, "cmd_Save");
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("The user has been saved.")});

    const appsystem::UserRecord zara = appsystem::userByEmployeeCode(7);
    QCOMPARE(zara.loginName, QStringLiteral("zara"));
    QCOMPARE(zara.groupId, group);
    QCOMPARE(zara.letters, QStringLiteral("QENNNNNN"));
    QCOMPARE(child<QListWidget>(window, "lst_Users")->count(), 2);
    QCOMPARE(child<QListWidget>(window, "lst_Users")->currentItem()->text(), QStringLiteral("zara"));

    // Boss is the only administrator: taking the flag away is refused and nothing is written.
    auto* list = child<QListWidget>(window, "lst_Users");
    list->setCurrentRow(0);
    QCOMPARE(child<QLineEdit>(window, "txt_LoginName")->text(), QStringLiteral("Boss"));
    child<QCheckBox>(window, "chk_Administrator")->setChecked(false);
    click(window, "cmd_Save");
    QCOMPARE(messages.lastText(),
             QStringLiteral("The last enabled administrator cannot lose the administrator right."));
    QVERIFY(appsystem::isAdministrator(bossCode));
    click(window, "cmd_Close");
    QVERIFY(!window->isVisible());
    QCOMPARE(system.logIn(QStringLiteral("zara"), QStringLiteral("zpw")), QString());
}

namespace {

// The groups window as the administrator Boss opens it on the sample menu's rights.
QDialog* groupsWindowOfBoss() {
    // The order matters: the rights objects must be there for the grid's rows, Boss for the
    // log-in, and an administrator's log-in for the window to stay open.
    appsystem::syncRightsObjects(appsystem::menuEntries(fixture::sampleMenu()));
    createBoss();
    auto& system = AppSystem::instance();
    // Null tells the caller that the log-in failed. QVERIFY() can't stand here, as it expands to a
    // return without a value; the callers check the pointer with it instead.
    if (!system.logIn(QStringLiteral("Boss"), QStringLiteral("right")).isEmpty())
        return nullptr;
    QDialog* window = system.GroupsManagementWindow();
    window->show();
    return window;
}

} // namespace

void TestAppSystem::groupsWindowSavesGroup() {
    testsupport::MsgBoxRecorder messages;
    QDialog* window = groupsWindowOfBoss();
    QVERIFY(window);
    type(window, "txt_GroupName", QStringLiteral("Cashiers"));
    child<appsystem::RightsGrid>(window, "Grid")->setLetter(6, QLatin1Char('Q')); // for mnuAccCPV
    click(window, "cmd_Save");
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("The group has been saved.")});
    const auto stored = appsystem::groups();
    QCOMPARE(stored.size(), 1);
    // Row 6 belongs to object id 7, so the Q stands seventh of the eight letters.
    QCOMPARE(stored[0].letters, QStringLiteral("NNNNNNQN"));
    click(window, "cmd_Close");
}

// The rights grid from the keyboard: a letter typed is the row's right, the arrows and Enter move
// on, a click only chooses a row; a changed row stands out until it is saved.
void TestAppSystem::rightsGridIsKeyboardFirst() {
    testsupport::MsgBoxRecorder messages;
    QDialog* window = groupsWindowOfBoss();
    QVERIFY(window);
    // A widget gets the keyboard focus only in the active window, so the wait has to come before
    // setFocus().
    QVERIFY(QTest::qWaitForWindowActive(window));
    type(window, "txt_GroupName", QStringLiteral("Clerks"));
    auto* grid = child<appsystem::RightsGrid>(window, "Grid");
    const int letterColumn = int(appsystem::RightsGrid::Column::Letter);
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(grid->currentRow(), 0);
    QTest::keyClicks(grid, QStringLiteral("q"));
    QCOMPARE(grid->letter(0), QLatin1Char('Q'));
    QVERIFY(grid->changed(0));
    QVERIFY(grid->item(0, letterColumn)->font().bold());
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentRow(), 1);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentRow(), 2);
    QTest::keyClicks(grid, QStringLiteral("E"));
    QTest::keyClicks(grid, QStringLiteral("z")); // no right's letter: nothing changes
    QCOMPARE(grid->letter(2), QLatin1Char('E'));
    // Row 1 was only passed on the way down, so it must be neither changed nor bold.
    QVERIFY(!grid->changed(1) && !grid->item(1, letterColumn)->font().bold());
    // A click on a row's right chooses the row and leaves its right as it was.
    const QRect cell = grid->visualItemRect(grid->item(3, letterColumn));
    // visualItemRect() is in the viewport's coordinates, so the click has to go to the viewport,
    // not to the grid itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid->currentRow(), 3);
    QCOMPARE(grid->letter(3), QLatin1Char('N'));
    QVERIFY(!grid->changed(3));
    click(window, "cmd_Save");
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("The group has been saved.")});
    // Rows 0 and 2 were set to Q and E, the rest stayed N. Had nothing been saved, value(0) would
    // give an empty record and the comparison would fail, with no read past the end of the list.
    QCOMPARE(appsystem::groups().value(0).letters, QStringLiteral("QNENNNNN"));
    // After the save the stored letters are what changed() compares with, so the marks go although
    // the letters stay.
    QVERIFY(!grid->changed(0) && !grid->changed(2));
    click(window, "cmd_Close");
}

// One administrator disables a log-in; a second, whose window read it before, changes one of its
// rights: refused with the documents' message, the log-in stays disabled and is shown as it stands.
void TestAppSystem::usersWindowRefusesAStaleSave() {
    appsystem::syncRightsObjects(appsystem::menuEntries(fixture::sampleMenu()));
    createBoss();
    fixture::addUser(QStringLiteral("Zara"), 7, QStringLiteral("zpw"));
    auto& system = AppSystem::instance();
    QCOMPARE(system.logIn(QStringLiteral("Boss"), QStringLiteral("right")), QString());
    testsupport::MsgBoxRecorder messages;
    QDialog* window = system.UsersManagementWindow();
    window->show();
    // Choosing Zara loads her record into the window now, before the second workstation changes
    // it; that is what makes the save further down stale.
    child<QListWidget>(window, "lst_Users")->setCurrentRow(1);
    QCOMPARE(child<QLineEdit>(window, "txt_LoginName")->text(), QStringLiteral("Zara"));
    QCOMPARE(testsupport::asSecondWorkstation([] {
                 appsystem::UserRecord zara = appsystem::userByEmployeeCode(7);
                 zara.disabled = true;
                 appsystem::saveUser(zara, {}, {});
             }),
             QString());
    // A different field from the one changed elsewhere: the save is refused all the same, so two
    // changes to one record are not merged.
    child<appsystem::RightsGrid>(window, "Grid")->setLetter(1, QLatin1Char('Q'));
    click(window, "cmd_Save");
    QCOMPARE(messages.texts(), QStringList{db::changedMeanwhileText(QStringLiteral("record"), false)});
    const appsystem::UserRecord zara = appsystem::userByEmployeeCode(7);
    QVERIFY(zara.disabled);
    QCOMPARE(zara.letters, QStringLiteral("NNNNNNNN"));
    QVERIFY(child<QCheckBox>(window, "chk_Disabled")->isChecked());

    // As it now stands, the change saves.
    messages.clear();
    // Entered once more, this time on the record as it was reloaded after the refusal.
    child<appsystem::RightsGrid>(window, "Grid")->setLetter(1, QLatin1Char('Q'));
    click(window, "cmd_Save");
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("The user has been saved.")});
    QCOMPARE(appsystem::userByEmployeeCode(7).letters, QStringLiteral("NQNNNNNN"));
    // Still disabled: the save started from the reloaded record, so it didn't undo the other
    // administrator's change.
    QVERIFY(appsystem::userByEmployeeCode(7).disabled);
    click(window, "cmd_Close");
}

void TestAppSystem::managementWindowsRefuseNonAdministrators_data() {
    QTest::addColumn<bool>("users");
    QTest::newRow("users") << true;
    QTest::newRow("groups") << false;
}

void TestAppSystem::managementWindowsRefuseNonAdministrators() {
    QFETCH(bool, users);
    createBoss();
    fixture::addUser(QStringLiteral("Clerk"), 9, QStringLiteral("clerkpw"));
    auto& system = AppSystem::instance();
    QCOMPARE(system.logIn(QStringLiteral("Clerk"), QStringLiteral("clerkpw")), QString());
    testsupport::MsgBoxRecorder messages;
    QDialog* window = users ? system.UsersManagementWindow() : system.GroupsManagementWindow();
    window->show();
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Only an administrator can manage users and groups.")});
    // The message has come by the time show() returns, but the closing may wait for the event
    // loop; QTRY_VERIFY() keeps events running until the window is gone or its time is up.
    QTRY_VERIFY(!window->isVisible());
}

void TestAppSystem::changePasswordWindow() {
    const int code = createBoss();
    auto& system = AppSystem::instance();
    QCOMPARE(system.logIn(QStringLiteral("Boss"), QStringLiteral("right")), QString());
    testsupport::MsgBoxRecorder messages;
    QDialog* window = system.ChangePasswordWindow();
    window->show();
    type(window, "txt_OldPassword", QStringLiteral("wrong"));
    type(window, "txt_NewPassword", QStringLiteral("fresh"));
    type(window, "txt_NewPassword2", QStringLiteral("fresh"));
    click(window, "cmd_OK");
    QCOMPARE(messages.lastText(), QStringLiteral("The current password is not correct."));
    QVERIFY(window->isVisible());
    // Only the old password is typed again; the two boxes with fresh must have kept their text
    // after the refusal, as the log-in at the end proves.
    type(window, "txt_OldPassword", QStringLiteral("right"));
    click(window, "cmd_OK");
    QCOMPARE(messages.lastText(), QStringLiteral("Your password has been changed."));
    QVERIFY(!window->isVisible());
    QCOMPARE(system.logIn(QStringLiteral("Boss"), QStringLiteral("fresh")), QString());
    QCOMPARE(system.LoggedInEmployeeCode(), code);
}
