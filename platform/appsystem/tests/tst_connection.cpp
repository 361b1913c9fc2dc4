/*
 * Checks how the program reads its connection settings, connects, and words a failure. Most cases
 * store settings, either through AppSystem or by writing the settings file itself, then call
 * connectionSettings or Connect and compare the result, the error text and whether the shared
 * connection is open. Settings the program can't take come out of connectionSettings as a thrown
 * Refusal, while Connect answers false and keeps the same text in lastError. The set-up and
 * clean-up slots here serve the whole test class, and the order inside them matters, since
 * AppSystem, the settings file and the shared connection outlive each case.
 */
#include "AppSystemTest.h"
#include "Fixture.h"

#include "platform/appsystem/AppSystem.h"
#include "platform/appsystem/ConnectionConfig.h"
#include "platform/appsystem/PasswordHash.h"
#include "platform/appsystem/Users.h"
#include "platform/menu/SmartMenu.h"
#include "schema/Schema.h"
#include "tests/support/TestDb.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using appsystem::AppSystem;

namespace {

// Removing the group's name removes every key under it, so the next read finds no connection
// settings at all. The change is written out at the latest when the local QSettings goes.
void clearConnectionSettings() {
    QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
    settings.remove(QStringLiteral("Connection"));
}

db::ConnectionSettings sqliteAt(const QString& file) {
    db::ConnectionSettings s;
    s.driver = db::Driver::SQLite;
    s.sqliteFile = file;
    return s;
}

} // namespace

void TestAppSystem::initTestCase() {
    // Before any QSettings or data folder is touched, so the real user's are never.
    QStandardPaths::setTestModeEnabled(true);
    // Many cases store and check passwords; the cheap hashing keeps the run short.
    appsystem::useMinimalHashingCost(true);
    // An override set in the shell that starts the tests would win over whatever settings a case
    // stores.
    qunsetenv(appsystem::kDatabaseOverrideVariable);
    // The program's start routine installs the same step.
    AppSystem::instance().setAfterConnect([] { schema::ensureCurrent(db::shared()); });
}

// AppSystem is one object for the whole run, so log-in state, flag and window pointers are put
// back here. A failed check returns from its case at once and skips the lines after it; without
// this reset a menu pointer left that way would point to a destroyed local.
void TestAppSystem::init() {
    ACCOUNTS_REQUIRE_DB();
    testsupport::openWithSchema();
    clearConnectionSettings();
    auto& system = AppSystem::instance();
    system.logOut();
    system.setReLoginFlag(false);
    system.setMainWindow(nullptr);
    system.setMenuControl(nullptr);
}

void TestAppSystem::cleanupTestCase() {
    clearConnectionSettings();
    // The window must go while the application object made by QTEST_MAIN still exists, as a widget
    // can't outlive it. Deleting a null pointer does nothing, so a run that never made the window
    // is fine too.
    delete AppSystem::instance().LoginWindow();
    db::closeShared();
}

void TestAppSystem::settingsKeepNoPasswordAndHonourOverride() {
    auto& system = AppSystem::instance();
    // Nothing stored: SQLite in the data folder, which exists.
    const db::ConnectionSettings defaults = system.connectionSettings();
    QCOMPARE(defaults.driver, db::Driver::SQLite);
    QCOMPARE(QFileInfo(defaults.sqliteFile).fileName(), QStringLiteral("accounts.db"));
    QVERIFY(QFileInfo(defaults.sqliteFile).absoluteDir().exists());
    QVERIFY(
        defaults.sqliteFile.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));

    // The port differs from PostgreSQL's usual 5432, so a port lost on the way and replaced by a
    // default would show.
    db::ConnectionSettings pg;
    pg.driver = db::Driver::PostgreSQL;
    pg.host = QStringLiteral("books.example");
    pg.port = 5433;
    pg.database = QStringLiteral("shop");
    pg.user = QStringLiteral("clerk");
    system.setConnectionSettings(pg);
    const db::ConnectionSettings back = system.connectionSettings();
    QCOMPARE(back.driver, db::Driver::PostgreSQL);
    QCOMPARE(back.host, pg.host);
    QCOMPARE(back.port, pg.port);
    QCOMPARE(back.database, pg.database);
    QCOMPARE(back.user, pg.user);
    // Nothing has connected to the new server. With the test's own connection closed as well, the
    // name can only be built from the stored settings, as host:port/database.
    db::closeShared();
    QCOMPARE(system.ServerName(), QStringLiteral("books.example:5433/shop"));

    QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
    // Proves that test mode redirects the settings file; otherwise this case would be writing to
    // the real user's settings.
    QVERIFY2(settings.fileName().contains(QStringLiteral(".qttest")), qPrintable(settings.fileName()));
    // Only the key names are looked at, in any letter case, so Password and DbPass would both be
    // caught.
    for (const QString& key : settings.allKeys())
        QVERIFY2(!key.contains(QStringLiteral("pass"), Qt::CaseInsensitive), qPrintable(key));

    // The override names an SQLite file, whatever the settings say.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tryout.db"));
    // The variable is set just for the one read and removed before the first check. A failing
    // QCOMPARE leaves the function at once, and an override left behind would reach the later
    // cases.
    qputenv(appsystem::kDatabaseOverrideVariable, file.toLocal8Bit());
    const db::ConnectionSettings overridden = system.connectionSettings();
    qunsetenv(appsystem::kDatabaseOverrideVariable);
    QCOMPARE(overridden.driver, db::Driver::SQLite);
    QCOMPARE(overridden.sqliteFile, file);
    // The override was not written into the settings: with the variable gone, the stored
    // PostgreSQL server counts again.
    QCOMPARE(system.connectionSettings().driver, db::Driver::PostgreSQL);
}

// The lock wait is kept in whole seconds; what is not a number or out of range is refused by name, so
// that no other wait is taken quietly.
void TestAppSystem::lockWaitIsASetting_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("waitMs"); // 0: refused
    // An invalid QVariant means that no key is written at all, so the default wait applies.
    QTest::newRow("none") << QVariant() << db::kDefaultLockWaitMs;
    QTest::newRow("twelve seconds") << QVariant(QStringLiteral("12")) << 12000;
    // The upper bound is still taken, and 3601 below is the first value past it. Seconds in the
    // file become milliseconds in the settings: 3600 gives 3600000.
    QTest::newRow("an hour") << QVariant(QStringLiteral("3600")) << 3600000;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << 0;
    QTest::newRow("negative") << QVariant(QStringLiteral("-3")) << 0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("soon")) << 0;
    QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << 0;
    QTest::newRow("past an hour") << QVariant(QStringLiteral("3601")) << 0;
    QTest::newRow("100000") << QVariant(QStringLiteral("100000")) << 0;
}

void TestAppSystem::lockWaitIsASetting() {
    QFETCH(QVariant, stored);
    QFETCH(int, waitMs);
    QString file;
    {
        // The block ends the QSettings object, which writes the value out, before AppSystem reads
        // it. The file name is kept in native form because the refusal shows it that way.
        QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
        if (stored.isValid())
            settings.setValue(QStringLiteral("Connection/LockWaitSeconds"), stored);
        file = QDir::toNativeSeparators(settings.fileName());
    }
    auto& system = AppSystem::instance();
    if (waitMs == 0) {
        try {
            system.connectionSettings();
            // Reached only when nothing was thrown. QFAIL records the failure and returns, so the
            // handler below is left for a real Refusal.
            QFAIL("the wait was taken");
        } catch (const appsystem::Refusal& e) {
            // Both values go in with one arg call, so a percent sign in the file's path can't be
            // mistaken for the second marker.
            QCOMPARE(e.message(),
                     QStringLiteral("The connection settings in %1 give LockWaitSeconds=%2, which "
                                    "the program does not take. The accepted values are whole "
                                    "seconds from 1 to 3600.")
                         .arg(file, stored.toString()));
        }
        return;
    }
    QCOMPARE(system.connectionSettings().lockWaitMs, waitMs);
    // The round trip uses a whole number of seconds, 7000 ms stored as 7, because the file holds
    // no fractions.
    db::ConnectionSettings changed = system.connectionSettings();
    changed.lockWaitMs = 7000;
    system.setConnectionSettings(changed);
    QCOMPARE(system.connectionSettings().lockWaitMs, 7000);
}

void TestAppSystem::connectBuildsSchemaOnNewFile() {
    auto& system = AppSystem::instance();
    QTemporaryDir dir;
    // None of the folders in this path exist, so Connect has to make them before SQLite can create
    // the file.
    const QString file = dir.filePath(QStringLiteral("not/yet/there/books.db"));
    system.setConnectionSettings(sqliteAt(file));
    QVERIFY2(system.Connect(), qPrintable(system.lastError()));
    QVERIFY(system.lastError().isEmpty());
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(system.Connection().isOpen());
    // The schema comes from the step set in initTestCase, which Connect runs once the connection
    // is open. Without that step the new file would hold no tables.
    QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
    // A new book has the log-in table but no user in it.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")).toInt(), 0);
    QCOMPARE(system.ServerName(), QFileInfo(file).absoluteFilePath());
    // At log-off the program connects again on the open connection.
    QVERIFY2(system.Connect(), qPrintable(system.lastError()));
    QVERIFY(db::isSharedOpen());
    // Closed before the temporary folder is deleted at the end of the case, so that no open file
    // is left in it.
    db::closeShared();
}

void TestAppSystem::connectFailureLeavesNoConnection_data() {
    QTest::addColumn<bool>("postgres");
    QTest::newRow("file of random bytes") << false;
    QTest::newRow("no PostgreSQL server answers") << true;
}

void TestAppSystem::connectFailureLeavesNoConnection() {
    QFETCH(bool, postgres);
    auto& system = AppSystem::instance();
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    if (postgres) {
        settings.driver = db::Driver::PostgreSQL;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = 1; // nobody listens there
        settings.database = QStringLiteral("accounts");
        settings.user = QStringLiteral("nobody");
    } else {
        // The file must hold something: SQLite takes an empty file for a new database and would
        // open it. The fixed seed gives the same bytes on each run, so a failure can be repeated.
        settings = sqliteAt(dir.filePath(QStringLiteral("garbage.db")));
        QFile garbage(settings.sqliteFile);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        QByteArray bytes(8192, '\0');
        QRandomGenerator random(7);
        for (char& b : bytes)
            b = static_cast<char>(random.bounded(256));
        garbage.write(bytes);
        garbage.close();
    }
    system.setConnectionSettings(settings);
    QVERIFY(db::isSharedOpen()); // the test's own database, which a failed Connect must not leave open either
    QVERIFY(!system.Connect());
    QVERIFY(!system.lastError().trimmed().isEmpty());
    // The message has to name the server or file that was tried, in the same form describeServer
    // gives it.
    QVERIFY2(system.lastError().contains(appsystem::describeServer(settings)),
             qPrintable(system.lastError()));
    QVERIFY(!db::isSharedOpen());
}

void TestAppSystem::connectSyncsTheMenu() {
    auto& system = AppSystem::instance();
    // Points Connect at the database init has just opened, so the case works with either kind of
    // database.
    system.setConnectionSettings(testsupport::lastSettings());
    menu::SmartMenu bar;
    bar.setItems(fixture::sampleMenu());
    // The menu has to be set before Connect, which stores a rights object for its keys while
    // connecting.
    system.setMenuControl(&bar);
    QVERIFY2(system.Connect(), qPrintable(system.lastError()));
    QCOMPARE(fixture::storedKeys(), fixture::sampleKeys());
    if (testsupport::target() == testsupport::Target::PostgreSQL) {
        const db::ConnectionSettings s = testsupport::lastSettings();
        QCOMPARE(system.ServerName(), QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.database));
    }
    // The bar is a local and is destroyed on return, so AppSystem must let go of it first.
    system.setMenuControl(nullptr);
}

// A settings file as a clerk edits it by hand. `refusal` holds %1 for the file's name; none: the
// driver is taken.
void TestAppSystem::settingsFiles_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("postgres");
    const QString keys =
        QStringLiteral("The keys it reads under [Connection] are Driver, SQLiteFile, Host, Port, "
                       "Database, User and LockWaitSeconds.");
    // The value is joined on with plus and not with arg, which would fill %1 too early;
    // settingsFiles puts the file's name there later.
    const auto badDriver = [](const char* value) {
        return QStringLiteral("The connection settings in %1 give Driver=") + QString::fromLatin1(value) +
               QStringLiteral(
                   ", which the program does not know. The accepted values are sqlite and postgresql.");
    };
    QTest::newRow("postgresql") << QStringLiteral(
                                       "[Connection]\nDriver=postgresql\nHost=books\nUser=clerk1\n")
                                << QString() << true;
    // The driver's value is taken in any letter case and with blanks around it. Key names are
    // stricter: the row with driver in small letters is refused.
    QTest::newRow("PostgreSQL, in blanks")
        << QStringLiteral("[Connection]\nDriver =  PostgreSQL \nDatabase=accounts\n") << QString() << true;
    QTest::newRow("sqlite") << QStringLiteral("[Connection]\nDriver=sqlite\nSQLiteFile=/tmp/x.db\n")
                            << QString() << false;
    // No driver, or an empty one, means SQLite as long as no server key stands beside it; the rows
    // further down refuse that mixture.
    QTest::newRow("no driver") << QStringLiteral("[Connection]\nLockWaitSeconds=5\n") << QString() << false;
    QTest::newRow("empty driver") << QStringLiteral("[Connection]\nDriver=\n") << QString() << false;
    // Only the [Connection] group is checked for unknown keys, so the settings of other parts of
    // the program may share the file.
    QTest::newRow("other groups") << QStringLiteral("[Backup]\nFolder=/tmp\n[Reports]\nPdfFolder=/tmp\n")
                                  << QString() << false;
    QTest::newRow("postgres") << QStringLiteral("[Connection]\nDriver=postgres\nHost=books\n")
                              << badDriver("postgres") << false;
    QTest::newRow("Postgre SQL") << QStringLiteral("[Connection]\nDriver=Postgre SQL\n")
                                 << badDriver("Postgre SQL") << false;
    QTest::newRow("a server the program has no driver for")
        << QStringLiteral("[Connection]\nDriver=mysql\n") << badDriver("mysql") << false;
    // Were the key passed over, the host would quietly stay unset and the program might look for
    // its server elsewhere. The refusal therefore names the key and lists the known ones.
    QTest::newRow("misspelt key")
        << QStringLiteral("[Connection]\nDriver=postgresql\nHots=books\n")
        << QStringLiteral(
               "The connection settings in %1 hold the key Hots, which the program does not know. ") +
               keys
        << false;
    QTest::newRow("key in small letters")
        << QStringLiteral("[Connection]\ndriver=postgresql\n")
        << QStringLiteral(
               "The connection settings in %1 hold the key driver, which the program does not know. ") +
               keys
        << false;
    const auto taken = [](const char* keyAndValue, const char* accepted) {
        return QStringLiteral("The connection settings in %1 give ") + QString::fromLatin1(keyAndValue) +
               QStringLiteral(", which the program does not take. The accepted values are ") +
               QString::fromLatin1(accepted) + QLatin1Char('.');
    };
    const auto noDriver = [](const char* keys) {
        return QStringLiteral("The connection settings in %1 give ") + QString::fromLatin1(keys) +
               QStringLiteral(" but no Driver. The accepted values of Driver are sqlite and postgresql.");
    };
    // Falling back to SQLite here would open a private book for someone who meant a server, so the
    // server keys found are named in the refusal.
    QTest::newRow("an empty driver beside a server")
        << QStringLiteral("[Connection]\nDriver=\nHost=books\nDatabase=accounts\n")
        << noDriver("Host and Database") << false;
    QTest::newRow("a server with no driver")
        << QStringLiteral("[Connection]\nHost=books\nDatabase=accounts\n") << noDriver("Host and Database")
        << false;
    // A port and a user alone already point to a server; the host is not needed for the refusal.
    QTest::newRow("a user and a port with no driver")
        << QStringLiteral("[Connection]\nPort=5432\nUser=clerk1\n") << noDriver("Port and User") << false;
    // The whole text must be a number; its leading 54 is not taken as the port.
    QTest::newRow("a port in letters") << QStringLiteral("[Connection]\nDriver=postgresql\nPort=54x32\n")
                                       << taken("Port=54x32", "whole numbers from 1 to 65535") << false;
    QTest::newRow("port 0") << QStringLiteral("[Connection]\nDriver=postgresql\nPort=0\n")
                            << taken("Port=0", "whole numbers from 1 to 65535") << false;
    QTest::newRow("a port past the last") << QStringLiteral("[Connection]\nDriver=postgresql\nPort=99999\n")
                                          << taken("Port=99999", "whole numbers from 1 to 65535") << false;
    // An empty port is refused although a missing one is fine, as the first row shows: a key that
    // is written must have a usable value.
    QTest::newRow("an empty port") << QStringLiteral("[Connection]\nDriver=postgresql\nPort=\n")
                                   << taken("Port=", "whole numbers from 1 to 65535") << false;
    // 65535 is the highest port TCP has and is still taken.
    QTest::newRow("the last port") << QStringLiteral("[Connection]\nDriver=postgresql\nPort=65535\n")
                                   << QString() << true;
    const QString noDatabase =
        QStringLiteral("The connection settings in %1 give Database= with no name. The "
                       "accepted values are the name of a database on the server.");
    QTest::newRow("an empty database")
        << QStringLiteral("[Connection]\nDriver=postgresql\nDatabase=\n") << noDatabase << false;
    // The quotes keep the blanks, which the settings reader would strip from a bare value. A name
    // of blanks alone counts as no name.
    QTest::newRow("a blank database")
        << QStringLiteral("[Connection]\nDriver=postgresql\nDatabase=\"   \"\n") << noDatabase << false;
    QTest::newRow("a lock wait in letters")
        << QStringLiteral("[Connection]\nDriver=postgresql\nLockWaitSeconds=abc\n")
        << taken("LockWaitSeconds=abc", "whole seconds from 1 to 3600") << false;
    // The wait is checked whatever the driver is: this file has none and would otherwise mean
    // SQLite.
    QTest::newRow("a lock wait past an hour")
        << QStringLiteral("[Connection]\nLockWaitSeconds=100000\n")
        << taken("LockWaitSeconds=100000", "whole seconds from 1 to 3600") << false;
    // Empty server keys and a port are harmless when the driver is given as sqlite. A check that
    // refused them would stop the program from reading back a file it wrote itself.
    QTest::newRow("a book's file, as the program saves it")
        << QStringLiteral("[Connection]\nDriver=sqlite\nSQLiteFile=/tmp/x.db\nHost=\nPort=5432\nDatabase=\n"
                          "User=\nLockWaitSeconds=5\n")
        << QString() << false;
    // Unknown keys are reported before the driver is judged, so the wrong Driver=postgres is not
    // mentioned. They are listed in alphabetical order, not in the file's: Hots comes first in the
    // text but second in the message. Password is among them, as it is no setting the program
    // reads.
    QTest::newRow("two unknown keys, and a bad driver")
        << QStringLiteral("[Connection]\nDriver=postgres\nHots=books\nDatabse=accounts\nPassword=x\n")
        << QStringLiteral("The connection settings in %1 hold the keys Databse, Hots and Password, which the "
                          "program does not know. ") +
               keys
        << false;
}

void TestAppSystem::settingsFiles() {
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(bool, postgres);
    // The temporary QSettings only tells the path and is gone before the file is rewritten, so it
    // can't write over the text.
    const QString file = QSettings(QStringLiteral("Munaro"), QStringLiteral("Accounts")).fileName();
    {
        // Written as plain bytes, because QSettings would tidy the blanks, empty values and odd
        // keys the rows are about. Leaving the block closes the file and flushes it before it is
        // read.
        QFile settings(file);
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write(text.toUtf8());
    }
    const QString privateBook = appsystem::defaultSqliteFile();
    // Removed beforehand, so that finding the file after the refusal would prove that Connect had
    // created it.
    QFile::remove(privateBook);
    auto& system = AppSystem::instance();
    if (refusal.isEmpty()) {
        QCOMPARE(system.connectionSettings().driver, postgres ? db::Driver::PostgreSQL : db::Driver::SQLite);
        return;
    }
    const QString expected = refusal.arg(QDir::toNativeSeparators(file));
    try {
        system.connectionSettings();
        QFAIL("the settings were taken");
    } catch (const appsystem::Refusal& e) {
        QCOMPARE(e.message(), expected);
    }
    // Reading bad settings leaves the open connection alone; it is Connect that closes it, as the
    // check after the call shows.
    QVERIFY(db::isSharedOpen());
    QVERIFY(!system.Connect());
    QCOMPARE(system.lastError(), expected);
    // The refusal is the program's own text, so there is no library message to keep as details.
    QVERIFY(system.lastErrorDetails().isEmpty());
    QVERIFY(!db::isSharedOpen());
    QVERIFY(!QFileInfo::exists(privateBook)); // no book of its own was opened instead
    // With settings that can't be read there is no server to name; ServerName answers an empty
    // text and does not throw.
    QCOMPARE(system.ServerName(), QString());
}

// The server is there, the database is not: said in the program's words, the server's text kept
// under the details.
void TestAppSystem::missingDatabaseInTheProgramsWords() {
    if (testsupport::target() != testsupport::Target::PostgreSQL)
        QSKIP("a missing database is a server's");
    // Only the database name is changed from settings known to work, so the missing database is
    // the one thing that can fail.
    db::ConnectionSettings settings = testsupport::lastSettings();
    settings.database = QStringLiteral("accounts_no_such_book");
    auto& system = AppSystem::instance();
    system.setConnectionSettings(settings);
    QVERIFY(!system.Connect());
    QCOMPARE(
        system.lastError(),
        QStringLiteral("The server %1:%2 has no database named accounts_no_such_book. Check Database in the "
                       "connection settings, or ask your administrator to create it.")
            .arg(settings.host)
            .arg(settings.port));
    QVERIFY2(system.lastErrorDetails().contains(
                 QStringLiteral("database \"accounts_no_such_book\" does not exist")),
             qPrintable(system.lastErrorDetails()));
    QVERIFY(!db::isSharedOpen());
}

// A user the server does not have, and a socket folder no server listens in, on the real client
// library: told in the program's words, with its text under the details.
void TestAppSystem::serverRefusalsInTheProgramsWords_data() {
    QTest::addColumn<bool>("role");
    QTest::newRow("missing role") << true;
    QTest::newRow("no socket") << false;
}

void TestAppSystem::serverRefusalsInTheProgramsWords() {
    if (testsupport::target() != testsupport::Target::PostgreSQL)
        QSKIP("a server's refusals");
    QFETCH(bool, role);
    db::ConnectionSettings settings = testsupport::lastSettings();
    QTemporaryDir nowhere;
    QString expected;
    if (role) {
        settings.user = QStringLiteral("accounts_no_such_clerk");
        expected =
            QStringLiteral("The server %1:%2 has no user named accounts_no_such_clerk. Check User in the "
                           "connection settings, or ask your administrator to create it.")
                .arg(settings.host)
                .arg(settings.port);
    } else {
        // The PostgreSQL client takes a host that begins with a slash as the folder of a Unix
        // socket. In this empty folder the socket file, named .s.PGSQL. and the port, can't be
        // found.
        settings.host = nowhere.path();
        expected =
            QStringLiteral("No database server answers on the socket %1/.s.PGSQL.%2. Check Host and Port "
                           "in the connection settings, or ask your administrator whether the server "
                           "runs.")
                .arg(nowhere.path())
                .arg(settings.port);
    }
    auto& system = AppSystem::instance();
    system.setConnectionSettings(settings);
    QVERIFY(!system.Connect());
    QCOMPARE(system.lastError(), expected);
    // The two causes leave different library texts: the server itself reports a missing role,
    // while the missing socket is the operating system's error.
    QVERIFY2(system.lastErrorDetails().contains(role ? QStringLiteral("does not exist")
                                                     : QStringLiteral("No such file or directory")),
             qPrintable(system.lastErrorDetails()));
    QVERIFY(!db::isSharedOpen());
}

// The client library's texts (as its version on this machine words them) and what the user reads.
void TestAppSystem::connectFailureWords_data() {
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("clientText");
    QTest::addColumn<QString>("message");
    const QString server = QStringLiteral("books.office.lan:5433");
    QTest::newRow("missing database")
        << true
        << QStringLiteral(
               "connection to server at \"books.office.lan\" (10.0.0.4), port 5433 failed: FATAL:  "
               "database \"acounts\" does not exist\nQPSQL: Unable to connect")
        << QStringLiteral("The server %1 has no database named acounts. Check Database in the connection "
                          "settings, or ask your administrator to create it.")
               .arg(server);
    // The user's name must be taken from the quotes in the library's text, since the test sets no
    // user in the settings.
    QTest::newRow("refused password")
        << true
        << QStringLiteral(
               "connection to server at \"books.office.lan\" (10.0.0.4), port 5433 failed: FATAL:  "
               "password authentication failed for user \"clerk1\"\nQPSQL: Unable to connect")
        << QStringLiteral("The server %1 refused the password of the user clerk1. Check the password in the "
                          "password file (~/.pgpass) or in PGPASSWORD, or ask your administrator.")
               .arg(server);
    QTest::newRow("no password")
        << true
        << QStringLiteral("connection to server at \"books.office.lan\" (10.0.0.4), port 5433 failed: "
                          "fe_sendauth: no password supplied\nQPSQL: Unable to connect")
        << QStringLiteral("The server %1 asks for a password, and none was found for it in the password file "
                          "(~/.pgpass) or in PGPASSWORD. Ask your administrator for it.")
               .arg(server);
    // A refused TCP connection has no wording of its own and is shown as the library put it. The
    // same refusal on a socket, two rows on, does get one.
    QTest::newRow("no server answers")
        << true
        << QStringLiteral(
               "connection to server at \"books.office.lan\" (10.0.0.4), port 5433 failed: Connection "
               "refused")
        << QString();
    QTest::newRow("missing role")
        << true
        << QStringLiteral(
               "connection to server at \"books.office.lan\" (10.0.0.4), port 5433 failed: FATAL:  role "
               "\"clerk9\" does not exist\nQPSQL: Unable to connect")
        << QStringLiteral(
               "The server %1 has no user named clerk9. Check User in the connection settings, or ask "
               "your administrator to create it.")
               .arg(server);
    // The socket's full path, port included, is carried over into the message.
    QTest::newRow("no socket")
        << true
        << QStringLiteral(
               "connection to server on socket \"/run/books/.s.PGSQL.5433\" failed: No such file or "
               "directory\n\tIs the server running locally and accepting connections on that socket?"
               "\nQPSQL: Unable to connect")
        << QStringLiteral(
               "No database server answers on the socket /run/books/.s.PGSQL.5433. Check Host and "
               "Port in the connection settings, or ask your administrator whether the server runs.");
    // A socket file left without a server gives another cause than a missing one, but the user
    // reads the same advice.
    QTest::newRow("a socket no server listens on")
        << true
        << QStringLiteral(
               "connection to server on socket \"/run/books/.s.PGSQL.5433\" failed: Connection "
               "refused\n\tIs the server running locally and accepting connections on that socket?")
        << QStringLiteral(
               "No database server answers on the socket /run/books/.s.PGSQL.5433. Check Host and "
               "Port in the connection settings, or ask your administrator whether the server runs.");
    QTest::newRow("SQLite") << false << QStringLiteral("file is not a database") << QString();
}

// Calls connectFailure directly with made-up settings, so these wordings are tested without any
// server to connect to.
void TestAppSystem::connectFailureWords() {
    QFETCH(bool, postgres);
    QFETCH(QString, clientText);
    QFETCH(QString, message);
    db::ConnectionSettings settings;
    settings.driver = postgres ? db::Driver::PostgreSQL : db::Driver::SQLite;
    settings.host = QStringLiteral("books.office.lan");
    settings.port = 5433;
    settings.database = QStringLiteral("acounts");
    const appsystem::ConnectFailure failure = appsystem::connectFailure(settings, clientText);
    // What the program can't word is told as the library said it, with nothing under the details.
    QCOMPARE(failure.message, message.isEmpty() ? clientText : message);
    // The library's text moves to the details only when a worded message has taken its place;
    // otherwise it would be shown twice.
    QCOMPARE(failure.details, message.isEmpty() ? QString() : clientText);
}

// Supplies main for the whole test program, so it may stand in only one of the files that define
// the cases of this class.
QTEST_MAIN(TestAppSystem)
