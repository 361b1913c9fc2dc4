#include "AppSystemTest.h"
#include "Fixture.h"

#include "platform/appsystem/AppSystem.h"
#include "platform/appsystem/ConnectionConfig.h"
#include "platform/appsystem/PasswordHash.h"
#include "platform/menu/SmartMenu.h"
#include "schema/Schema.h"
#include "tests/support/TestDb.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using appsystem::AppSystem;

namespace {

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
    appsystem::useMinimalHashingCost(true);
    qunsetenv(appsystem::kDatabaseOverrideVariable);
    // The program's start routine installs the same step.
    AppSystem::instance().setAfterConnect([] { schema::ensureCurrent(db::shared()); });
}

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
    db::closeShared();
    QCOMPARE(system.ServerName(), QStringLiteral("books.example:5433/shop"));

    QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
    QVERIFY2(settings.fileName().contains(QStringLiteral(".qttest")), qPrintable(settings.fileName()));
    for (const QString& key : settings.allKeys())
        QVERIFY2(!key.contains(QStringLiteral("pass"), Qt::CaseInsensitive), qPrintable(key));

    // The override names an SQLite file, whatever the settings say.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tryout.db"));
    qputenv(appsystem::kDatabaseOverrideVariable, file.toLocal8Bit());
    const db::ConnectionSettings overridden = system.connectionSettings();
    qunsetenv(appsystem::kDatabaseOverrideVariable);
    QCOMPARE(overridden.driver, db::Driver::SQLite);
    QCOMPARE(overridden.sqliteFile, file);
    QCOMPARE(system.connectionSettings().driver, db::Driver::PostgreSQL);
}

// The lock wait is kept in whole seconds; what is missing, not a number or out of range leaves the
// default.
void TestAppSystem::lockWaitIsASetting_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("waitMs");
    QTest::newRow("none") << QVariant() << db::kDefaultLockWaitMs;
    QTest::newRow("twelve seconds") << QVariant(QStringLiteral("12")) << 12000;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << db::kDefaultLockWaitMs;
    QTest::newRow("negative") << QVariant(QStringLiteral("-3")) << db::kDefaultLockWaitMs;
    QTest::newRow("not a number") << QVariant(QStringLiteral("soon")) << db::kDefaultLockWaitMs;
    QTest::newRow("past an hour") << QVariant(QStringLiteral("3601")) << db::kDefaultLockWaitMs;
}

void TestAppSystem::lockWaitIsASetting() {
    QFETCH(QVariant, stored);
    QFETCH(int, waitMs);
    {
        QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
        if (stored.isValid())
            settings.setValue(QStringLiteral("Connection/LockWaitSeconds"), stored);
    }
    auto& system = AppSystem::instance();
    QCOMPARE(system.connectionSettings().lockWaitMs, waitMs);
    db::ConnectionSettings changed = system.connectionSettings();
    changed.lockWaitMs = 7000;
    system.setConnectionSettings(changed);
    QCOMPARE(system.connectionSettings().lockWaitMs, 7000);
}

void TestAppSystem::connectBuildsSchemaOnNewFile() {
    auto& system = AppSystem::instance();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("not/yet/there/books.db"));
    system.setConnectionSettings(sqliteAt(file));
    QVERIFY2(system.Connect(), qPrintable(system.lastError()));
    QVERIFY(system.lastError().isEmpty());
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(system.Connection().isOpen());
    QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM LoginInfo")).toInt(), 0);
    QCOMPARE(system.ServerName(), QFileInfo(file).absoluteFilePath());
    // At log-off the program connects again on the open connection.
    QVERIFY2(system.Connect(), qPrintable(system.lastError()));
    QVERIFY(db::isSharedOpen());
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
    QVERIFY2(system.lastError().contains(appsystem::describeServer(settings)),
             qPrintable(system.lastError()));
    QVERIFY(!db::isSharedOpen());
}

void TestAppSystem::connectSyncsTheMenu() {
    auto& system = AppSystem::instance();
    system.setConnectionSettings(testsupport::lastSettings());
    menu::SmartMenu bar;
    bar.setItems(fixture::sampleMenu());
    system.setMenuControl(&bar);
    QVERIFY2(system.Connect(), qPrintable(system.lastError()));
    QCOMPARE(fixture::storedKeys(), fixture::sampleKeys());
    if (testsupport::target() == testsupport::Target::PostgreSQL) {
        const db::ConnectionSettings s = testsupport::lastSettings();
        QCOMPARE(system.ServerName(), QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.database));
    }
    system.setMenuControl(nullptr);
}

QTEST_MAIN(TestAppSystem)
