/*
 * Calls the appsystem functions and the AppSystem singleton without a window, then reads the
 * outcome back through the same functions or by plain SQL. Rights are a string of letters, one per
 * rights object: the letter at index i belongs to object id i + 1, so tests that look at letters
 * first sync the sample menu's keys. A refused store call throws a Refusal, whose text refusalOf()
 * returns for comparison, whereas AppSystem::logIn() returns its text itself. A function ending in
 * _data() supplies the rows over which Qt Test repeats the test of the same name.
 */
#include "AppSystemTest.h"
#include "Fixture.h"

#include "platform/appsystem/AppSystem.h"
#include "platform/appsystem/PasswordHash.h"
#include "platform/appsystem/Scramble.h"
#include "platform/appsystem/Users.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "tests/support/TestDb.h"

#include <QThread>
#include <QtTest>

using appsystem::AppSystem;
using appsystem::Refusal;

namespace {

// The message of the Refusal that `call` throws; empty when it throws none.
template <typename Call> QString refusalOf(Call call) {
    // Only a Refusal is turned into text; an exception of another type leaves refusalOf() and
    // fails the test instead of being compared as a message.
    try {
        call();
    } catch (const Refusal& e) {
        return e.message();
    }
    return {};
}

QString plainUserLetters(int employeeCode) {
    return appsystem::UnscrambleText(fixture::storedUserRights(employeeCode));
}

} // namespace

void TestAppSystem::menuEntriesWalkDepthFirst() {
    const QList<appsystem::MenuEntry> entries = appsystem::menuEntries(fixture::sampleMenu());
    QStringList keys;
    for (const auto& e : entries)
        keys << e.key;
    QStringList expected = fixture::sampleKeys();
    expected.removeLast(); // the products key is the store's addition, not the menu's
    QCOMPARE(keys, expected);
    QCOMPARE(entries.first().caption, QStringLiteral("General"));
}

// Runs three syncs on one book: the first stores the sample keys, the second meets a changed menu,
// the third repeats the second. Two users and a group are added in between, because a new rights
// object must also lengthen the letter strings already stored.
void TestAppSystem::rightsSyncKeepsIdsAndAppends() {
    appsystem::syncRightsObjects(appsystem::menuEntries(fixture::sampleMenu()));
    QCOMPARE(fixture::storedKeys(), fixture::sampleKeys());
    const auto objects = appsystem::rightsObjects();
    // Ids must run from 1 without a gap, since an id doubles as a position in the letter strings:
    // object 2 is read at index 1.
    for (int i = 0; i < objects.size(); ++i)
        QCOMPARE(objects[i].objectId, i + 1);
    QCOMPARE(objects[1].caption, QStringLiteral("Chart of Accounts"));
    const QString rawKey =
        db::scalar(QStringLiteral("SELECT MenuName FROM sec_RightsObjects WHERE ObjectId = 2")).toString();
    // The key is filled up to 200 characters before it is stored, so the nine letters of mnuAccCOA
    // don't show in the length; UnscrambleText() has to drop the filler again to give the bare key
    // back.
    QCOMPARE(rawKey.size(), 200);
    QVERIFY(!rawKey.startsWith(QStringLiteral("mnuAccCOA")));
    QCOMPARE(appsystem::UnscrambleText(rawKey), QStringLiteral("mnuAccCOA"));

    fixture::addUser(QStringLiteral("Boss"), 1, QStringLiteral("pw"), true);
    fixture::addUser(QStringLiteral("Clerk"), 2, QStringLiteral("pw"), false, false, QStringLiteral("ABC"));
    const int group = appsystem::saveGroup({0, QStringLiteral("Tellers"), QStringLiteral("QQ")});
    QCOMPARE(plainUserLetters(2), QStringLiteral("ABCNNNNN"));

    // A new item at the front, one item gone, one key in other capitals: only the new key is added.
    QList<menu::SmartItem> changed = fixture::sampleMenu();
    menu::SmartItem fresh;
    fresh.caption = QStringLiteral("Fresh");
    fresh.key = QStringLiteral("mnuFresh");
    // Putting the new item first moves the others up by one: the former first item is now
    // changed[1] and the former second is changed[2].
    changed.prepend(fresh);
    changed[2].subItems.clear(); // drops mnuAccCPV
    // Keys are matched without regard to case. Were this one taken as new, storedKeys() would hold
    // an extra entry and the letter strings would grow by two instead of one.
    changed[1].subItems[0].key = QStringLiteral("MNUACCCOA");
    appsystem::syncRightsObjects(appsystem::menuEntries(changed));
    QStringList expected = fixture::sampleKeys();
    expected << QStringLiteral("mnuFresh");
    QCOMPARE(fixture::storedKeys(), expected);
    // The dropped item keeps its row and id 7, as freeing or renumbering it would shift letters
    // onto the wrong objects. With eight ids taken, the newcomer gets 8 + 1 = 9, even though it
    // stands first in the menu.
    QCOMPARE(fixture::objectIdOf(QStringLiteral("mnuAccCPV")), 7);
    QCOMPARE(fixture::objectIdOf(QStringLiteral("mnuFresh")), 9);

    // One letter more for the ninth object: Q for the administrator, N for the plain user and the
    // group. The ABC and QQ given earlier stay where they were.
    QCOMPARE(plainUserLetters(1), QStringLiteral("QQQQQQQQQ"));
    QCOMPARE(plainUserLetters(2), QStringLiteral("ABCNNNNNN"));
    QCOMPARE(appsystem::UnscrambleText(fixture::storedGroupRights(group)), QStringLiteral("QQNNNNNNN"));

    appsystem::syncRightsObjects(appsystem::menuEntries(changed));
    QCOMPARE(fixture::storedKeys(), expected);
}

void TestAppSystem::lettersAreStoredScrambled() {
    appsystem::syncRightsObjects(appsystem::menuEntries(fixture::sampleMenu()));
    fixture::addUser(QStringLiteral("Clerk"), 4, QStringLiteral("pw"), false, false, QStringLiteral("qaneb"));
    // The five letters given are put in capitals and filled up with N to one per object: qaneb
    // becomes QANEB plus NNN for the eight objects.
    const QString plain = QStringLiteral("QANEBNNN");
    const QString stored = fixture::storedUserRights(4);
    // Scrambled to exactly its own length, the text gains nothing, unlike the menu keys, which are
    // filled up to 200.
    QCOMPARE(stored, appsystem::ScrambleText(plain, static_cast<int>(plain.size())));
    QCOMPARE(stored.size(), plain.size()); // neither marker nor filler
    QVERIFY(!stored.contains(QLatin1Char('Q')));
    QCOMPARE(appsystem::UnscrambleText(stored), plain);
    // The rights lookup reads the first letters through the same transform.
    QCOMPARE(appsystem::ScrambleText(stored, 300).left(plain.size()), plain);
}

void TestAppSystem::firstAdministratorRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("message");
    const QString pw = QStringLiteral("s3cret");
    QTest::newRow("empty name") << QString() << pw << pw
                                << QStringLiteral("Please enter the administrator's name.");
    QTest::newRow("blank name") << QStringLiteral("   ") << pw << pw
                                << QStringLiteral("Please enter the administrator's name.");
    // Both passwords are empty and therefore equal, so the comparison of the two can't be what
    // refuses this row.
    QTest::newRow("empty password") << QStringLiteral("Boss") << QString() << QString()
                                    << QStringLiteral("Please enter the password.");
    QTest::newRow("passwords differ") << QStringLiteral("Boss") << pw << QStringLiteral("s3creT")
                                      << QStringLiteral("The two passwords do not match.");
}

void TestAppSystem::firstAdministratorRefusals() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, repeated);
    QFETCH(QString, message);
    QCOMPARE(refusalOf([&] { appsystem::createFirstAdministrator(name, password, repeated); }), message);
    // A refusal must leave no half-made administrator: neither a log-in nor the employee row that
    // goes with it.
    QCOMPARE(appsystem::userCount(), 0);
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toInt(), 0);
}

void TestAppSystem::firstAdministratorCreatesRows_data() {
    QTest::addColumn<QStringList>("employees"); // "code:name"
    QTest::addColumn<int>("expectedCode");
    QTest::newRow("no employee yet") << QStringList{} << 1;
    // The new code is the highest plus one, 7 + 1 = 8, not the number of employees plus one, which
    // would give 3.
    QTest::newRow("highest code plus one")
        << QStringList{QStringLiteral("3:Clerk"), QStringLiteral("7:Driver")} << 8;
    // An employee already called administrator, here in small letters, is taken over with his code
    // 5 instead of getting a second row beside him.
    QTest::newRow("existing ADMINISTRATOR row")
        << QStringList{QStringLiteral("2:Clerk"), QStringLiteral("5:administrator")} << 5;
}

void TestAppSystem::firstAdministratorCreatesRows() {
    QFETCH(QStringList, employees);
    QFETCH(int, expectedCode);
    for (const QString& e : employees)
        fixture::addEmployee(e.section(QLatin1Char(':'), 0, 0).toInt(), e.section(QLatin1Char(':'), 1));
    // Must come before the administrator is created, so that there are eight objects to give him a
    // Q for; the check of RightsString below counts on eight.
    appsystem::syncRightsObjects(appsystem::menuEntries(fixture::sampleMenu()));

    const QString password = QStringLiteral("s3cret");
    QCOMPARE(appsystem::createFirstAdministrator(QStringLiteral("  Boss "), password, password),
             expectedCode);
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM Employees WHERE UPPER(TRIM(EmployeeName)) = ?"),
                        {QStringLiteral("ADMINISTRATOR")})
                 .toInt(),
             1);
    // Code 5 marks the row where the existing employee is reused, so the count stays at 2.
    // Otherwise one is added: 0 becomes 1, and 2 becomes 3.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toInt(),
             employees.size() + (expectedCode == 5 ? 0 : 1));
    // In the book's first business unit and staff group, so that his employees window can add others.
    QCOMPARE(db::scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM Employees e WHERE e.EmployeeCode = ? "
                            "AND e.BusinessUnitID = (SELECT MIN(BusinessUnitID) FROM gen_BusinessUnitsInfo) "
                            "AND e.StaffGroupID = (SELECT MIN(StaffGroupID) FROM gen_StaffGroups)"),
                        {expectedCode})
                 .toInt(),
             1);

    const auto rs = db::Recordset::open(QStringLiteral("SELECT * FROM LoginInfo"));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text(QStringLiteral("LoginName")), QStringLiteral("Boss"));
    QCOMPARE(rs.integer(QStringLiteral("EmployeeCode")), expectedCode);
    const QString hash = rs.text(QStringLiteral("PasswordHash"));
    QVERIFY(!hash.contains(password));
    QVERIFY(appsystem::verifyPassword(password, hash));
    QVERIFY(rs.flag(QStringLiteral("IsAdministrator")));
    QVERIFY(!rs.flag(QStringLiteral("Disabled")));
    QCOMPARE(appsystem::UnscrambleText(rs.text(QStringLiteral("RightsString"))),
             QString(8, QLatin1Char('Q')));

    QCOMPARE(
        refusalOf([&] { appsystem::createFirstAdministrator(QStringLiteral("Other"), password, password); }),
        QStringLiteral("The first administrator has already been set up."));
    QCOMPARE(appsystem::userCount(), 1);
}

void TestAppSystem::logInChecks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    const QString bad = QStringLiteral("The user name or password is not correct.");
    QTest::newRow("correct") << QStringLiteral("Boss") << QStringLiteral("right") << QString();
    QTest::newRow("name ignores case and blanks")
        << QStringLiteral("  bOSS ") << QStringLiteral("right") << QString();
    QTest::newRow("password counts case") << QStringLiteral("Boss") << QStringLiteral("Right") << bad;
    // A wrong password and an unknown name get the same text, so the answer doesn't tell which
    // names exist.
    QTest::newRow("unknown user, same message") << QStringLiteral("Nobody") << QStringLiteral("right") << bad;
    QTest::newRow("empty name") << QString() << QStringLiteral("right")
                                << QStringLiteral("Please enter your user name.");
    QTest::newRow("blank name") << QStringLiteral("   ") << QString()
                                << QStringLiteral("Please enter your user name.");
    QTest::newRow("disabled user") << QStringLiteral("Gone") << QStringLiteral("gonepw")
                                   << QStringLiteral("This user is disabled. Please ask your administrator.");
    // That a log-in is disabled is told only along with its right password; with a wrong one the
    // general message comes.
    QTest::newRow("disabled user, wrong password") << QStringLiteral("Gone") << QStringLiteral("x") << bad;
    // SQLite looks the name up whole and finds none; PostgreSQL can't be sent it.
    QTest::newRow("name holding a NUL")
        << QStringLiteral("Bo") + QChar(u'\0') + QStringLiteral("ss") << QStringLiteral("right")
        << (testsupport::target() == testsupport::Target::PostgreSQL
                ? QStringLiteral(
                      "A text holds a character that can't be sent to the book; please type it again "
                      "without it.")
                : bad);
}

void TestAppSystem::logInChecks() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    const int code = appsystem::createFirstAdministrator(QStringLiteral("Boss"), QStringLiteral("right"),
                                                         QStringLiteral("right"));
    fixture::addUser(QStringLiteral("Gone"), 20, QStringLiteral("gonepw"), false, true);
    auto& system = AppSystem::instance();
    QCOMPARE(system.logIn(name, password), message);
    // A failed log-in leaves code 0 and an empty name. After a good one the name has its stored
    // spelling, so typing bOSS still gives Boss.
    QCOMPARE(system.LoggedInEmployeeCode(), message.isEmpty() ? code : 0);
    QCOMPARE(system.LoggedInUserName(), message.isEmpty() ? QStringLiteral("Boss") : QString());

    // The same verdict with a step that runs while the hash is checked: it runs once, on this
    // thread, for every name that was looked up, found or not, and reads the book meanwhile.
    system.logOut();
    int runs = 0;
    bool here = true;
    // A QCOMPARE() that fails in here returns from the lambda alone: the log-in goes on, and the
    // test is still marked as failed.
    system.setWhileLoggingIn([&] {
        ++runs;
        here = here && QThread::currentThread() == thread();
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")).toInt(), 2);
    });
    const QString withStep = system.logIn(name, password);
    // The singleton outlives this function and the step refers to its locals, so it must be taken
    // out before they go.
    system.setWhileLoggingIn({});
    QCOMPARE(withStep, message);
    QCOMPARE(system.LoggedInEmployeeCode(), message.isEmpty() ? code : 0);
    // No run is due where the lookup isn't reached: a blank name, or the NUL name on PostgreSQL.
    // Nobody still counts one run, and so does the NUL name on SQLite, where the lookup merely
    // finds nothing.
    QCOMPARE(runs, name.trimmed().isEmpty() || message.startsWith(QStringLiteral("A text holds")) ? 0 : 1);
    QVERIFY(here);
}

// The refused rows are judged against two employees that the test sets up: 1 already has the
// log-in Ali, 2 has none.
void TestAppSystem::userRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("employeeCode");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("message");
    const QString pw = QStringLiteral("pw");
    QTest::newRow("accepted") << QStringLiteral("Bilal") << 2 << pw << pw << QString();
    QTest::newRow("name taken, other case and blanks")
        << QStringLiteral(" ALI ") << 2 << pw << pw
        << QStringLiteral("A user with this name already exists.");
    QTest::newRow("employee has a log-in")
        << QStringLiteral("Bilal") << 1 << pw << pw << QStringLiteral("This employee already has a log-in.");
    QTest::newRow("blank name") << QStringLiteral("  ") << 2 << pw << pw
                                << QStringLiteral("Please enter the user name.");
    QTest::newRow("name too long") << QString(51, QLatin1Char('x')) << 2 << pw << pw
                                   << QStringLiteral("The user name may have at most 50 characters.");
    QTest::newRow("name with a NUL")
        << QStringLiteral("Bi") + QChar(u'\0') + QStringLiteral("lal") << 2 << pw << pw
        << QStringLiteral("The name holds a character that can't be saved; please type it again.");
    QTest::newRow("no employee") << QStringLiteral("Bilal") << 0 << pw << pw
                                 << QStringLiteral("Please choose an employee.");
    QTest::newRow("unknown employee")
        << QStringLiteral("Bilal") << 99 << pw << pw << QStringLiteral("Please choose an employee.");
    QTest::newRow("new user without password") << QStringLiteral("Bilal") << 2 << QString() << QString()
                                               << QStringLiteral("Please enter a password for the new user.");
    QTest::newRow("passwords differ") << QStringLiteral("Bilal") << 2 << pw << QStringLiteral("pW")
                                      << QStringLiteral("The two passwords do not match.");
}

void TestAppSystem::userRules() {
    QFETCH(QString, name);
    QFETCH(int, employeeCode);
    QFETCH(QString, password);
    QFETCH(QString, repeated);
    QFETCH(QString, message);
    fixture::addUser(QStringLiteral("Ali"), 1, QStringLiteral("alipw"));
    fixture::addEmployee(2, QStringLiteral("Bilal"));
    // Only the name and the employee are set; with the other fields at their defaults saveUser()
    // takes the record as a new user, which is why a password is required.
    appsystem::UserRecord u;
    u.loginName = name;
    u.employeeCode = employeeCode;
    QCOMPARE(refusalOf([&] { appsystem::saveUser(u, password, repeated); }), message);
    QCOMPARE(appsystem::userCount(), message.isEmpty() ? 2 : 1);
    if (message.isEmpty())
        QCOMPARE(AppSystem::instance().logIn(name, password), QString());
}

// One enabled administrator must remain. Three ways to lose him are tried on Boss (taking the
// flag, disabling, deleting), and the guard is then tested again as other administrators join.
void TestAppSystem::lastAdministratorGuard() {
    const int code = appsystem::createFirstAdministrator(QStringLiteral("Boss"), QStringLiteral("pw"),
                                                         QStringLiteral("pw"));
    const appsystem::UserRecord boss = appsystem::userByEmployeeCode(code);
    auto demoted = boss;
    demoted.administrator = false;
    auto disabled = boss;
    disabled.disabled = true;
    const QString cannotDemote =
        QStringLiteral("The last enabled administrator cannot lose the administrator right.");
    // Empty passwords mean that an existing user keeps the one he has; the same call goes through
    // further down, once a deputy is there.
    QCOMPARE(refusalOf([&] { appsystem::saveUser(demoted, {}, {}); }), cannotDemote);
    QCOMPARE(refusalOf([&] { appsystem::saveUser(disabled, {}, {}); }),
             QStringLiteral("The last enabled administrator cannot be disabled."));
    QCOMPARE(refusalOf([&] {
                 appsystem::deleteUser(boss.loginId, appsystem::userByEmployeeCode(code).changeCount);
             }),
             QStringLiteral("The last enabled administrator cannot be deleted."));
    QVERIFY(appsystem::isAdministrator(code));

    // A disabled administrator is no stand-in; an enabled one is.
    fixture::addUser(QStringLiteral("Sleepy"), 10, QStringLiteral("pw"), true, true);
    QCOMPARE(refusalOf([&] { appsystem::saveUser(demoted, {}, {}); }), cannotDemote);
    const int deputy = fixture::addUser(QStringLiteral("Deputy"), 11, QStringLiteral("pw"), true);
    // The copy refused before now saves unchanged: what differs is that Deputy is an enabled
    // administrator, and the refusals have not made the copy out of date.
    QCOMPARE(refusalOf([&] { appsystem::saveUser(demoted, {}, {}); }), QString());
    QVERIFY(!appsystem::isAdministrator(code));
    // The guard now rests on Deputy: Boss has lost the flag, and Sleepy doesn't count while
    // disabled.
    QCOMPARE(refusalOf([&] { appsystem::deleteUser(deputy, appsystem::userByEmployeeCode(11).changeCount); }),
             QStringLiteral("The last enabled administrator cannot be deleted."));
    // Boss can go now that he is a plain user. His change count is read anew, since the record in
    // boss dates from before the demotion. Sleepy and Deputy remain, hence the 2 below.
    QCOMPARE(refusalOf([&] {
                 appsystem::deleteUser(boss.loginId, appsystem::userByEmployeeCode(code).changeCount);
             }),
             QString());
    QCOMPARE(appsystem::userCount(), 2);
}

// The refused attempts come first, and the calls after them still give old as the current
// password, so a refusal that had changed it all the same would make the next check fail.
void TestAppSystem::changePasswordRules() {
    const int code = appsystem::createFirstAdministrator(QStringLiteral("Boss"), QStringLiteral("old"),
                                                         QStringLiteral("old"));
    const QString newPw = QStringLiteral("new");
    QCOMPARE(refusalOf([&] { appsystem::changePassword(code, QStringLiteral("wrong"), newPw, newPw); }),
             QStringLiteral("The current password is not correct."));
    QCOMPARE(refusalOf([&] {
                 appsystem::changePassword(code, QStringLiteral("old"), newPw, QStringLiteral("newer"));
             }),
             QStringLiteral("The two passwords do not match."));
    QCOMPARE(refusalOf([&] { appsystem::changePassword(code, QStringLiteral("old"), {}, {}); }),
             QStringLiteral("Please enter the password."));
    QCOMPARE(refusalOf([&] { appsystem::changePassword(code, QStringLiteral("old"), newPw, newPw); }),
             QString());
    auto& system = AppSystem::instance();
    QCOMPARE(system.logIn(QStringLiteral("Boss"), QStringLiteral("old")),
             QStringLiteral("The user name or password is not correct."));
    QCOMPARE(system.logIn(QStringLiteral("Boss"), newPw), QString());
}

// A user holds his own copy of the letters beside the link to his group, which is why they survive
// when the group is deleted.
void TestAppSystem::groupsKeepLettersAndUnlinkOnDelete() {
    appsystem::syncRightsObjects(appsystem::menuEntries(fixture::sampleMenu()));
    // Id 0 asks for a new group. The letters are put in capitals, the unknown ? turns into N and
    // the rest is filled up, so qa? becomes QANNNNNN.
    const int group = appsystem::saveGroup({0, QStringLiteral(" Tellers "), QStringLiteral("qa?")});
    const auto stored = appsystem::groups();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].name, QStringLiteral("Tellers"));
    QCOMPARE(stored[0].letters, QStringLiteral("QANNNNNN"));
    QCOMPARE(refusalOf([] {
                 appsystem::saveGroup({0, QStringLiteral("TELLERS"), {}});
             }),
             QStringLiteral("A group with this name already exists."));
    QCOMPARE(refusalOf([] {
                 appsystem::saveGroup({0, QStringLiteral(" "), {}});
             }),
             QStringLiteral("Please enter the group name."));

    fixture::addEmployee(5, QStringLiteral("Eve"));
    appsystem::UserRecord eve;
    eve.loginName = QStringLiteral("Eve");
    eve.employeeCode = 5;
    eve.groupId = group;
    eve.letters = stored[0].letters;
    appsystem::saveUser(eve, QStringLiteral("pw"), QStringLiteral("pw"));
    QCOMPARE(appsystem::userByEmployeeCode(5).groupId, group);

    appsystem::deleteGroup(group, appsystem::groups().at(0).changeCount);
    QVERIFY(appsystem::groups().isEmpty());
    const appsystem::UserRecord after = appsystem::userByEmployeeCode(5);
    // Only the link goes, back to 0 for no group; the user keeps the rights he had.
    QCOMPARE(after.groupId, 0);
    QCOMPARE(after.letters, QStringLiteral("QANNNNNN"));
}
