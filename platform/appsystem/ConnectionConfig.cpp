#include "platform/appsystem/ConnectionConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace appsystem {

namespace {

const QString kDriver = QStringLiteral("Driver");
const QString kSqliteFile = QStringLiteral("SQLiteFile");
const QString kHost = QStringLiteral("Host");
const QString kPort = QStringLiteral("Port");
const QString kDatabase = QStringLiteral("Database");
const QString kUser = QStringLiteral("User");
// Whole seconds a save waits for another workstation's lock before it gives up, on both databases.
const QString kLockWait = QStringLiteral("LockWaitSeconds");
constexpr int kLongestLockWaitSeconds = 3600;

QString driverName(db::Driver driver) {
    return driver == db::Driver::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

} // namespace

QString defaultSqliteFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("accounts.db"));
}

db::ConnectionSettings loadConnectionSettings() {
    QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
    settings.beginGroup(QStringLiteral("Connection"));
    db::ConnectionSettings s;
    const QString driver = settings.value(kDriver, QStringLiteral("sqlite")).toString().trimmed().toLower();
    s.driver = driver == QLatin1String("postgresql") ? db::Driver::PostgreSQL : db::Driver::SQLite;
    s.sqliteFile = settings.value(kSqliteFile).toString().trimmed();
    s.host = settings.value(kHost, QStringLiteral("localhost")).toString().trimmed();
    bool portOk = false;
    s.port = settings.value(kPort, 5432).toInt(&portOk);
    if (!portOk || s.port <= 0)
        s.port = 5432;
    s.database = settings.value(kDatabase, QStringLiteral("accounts")).toString().trimmed();
    s.user = settings.value(kUser).toString().trimmed();
    bool waitOk = false;
    const int waitSeconds = settings.value(kLockWait).toInt(&waitOk);
    if (waitOk && waitSeconds > 0 && waitSeconds <= kLongestLockWaitSeconds)
        s.lockWaitMs = waitSeconds * 1000;
    settings.endGroup();

    const QString override = qEnvironmentVariable(kDatabaseOverrideVariable).trimmed();
    if (!override.isEmpty()) {
        s.driver = db::Driver::SQLite;
        s.sqliteFile = override;
    }
    if (s.driver == db::Driver::SQLite && s.sqliteFile.isEmpty())
        s.sqliteFile = defaultSqliteFile();
    return s;
}

void saveConnectionSettings(const db::ConnectionSettings& s) {
    QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
    settings.beginGroup(QStringLiteral("Connection"));
    settings.setValue(kDriver, driverName(s.driver));
    settings.setValue(kSqliteFile, s.sqliteFile);
    settings.setValue(kHost, s.host);
    settings.setValue(kPort, s.port);
    settings.setValue(kDatabase, s.database);
    settings.setValue(kUser, s.user);
    settings.setValue(kLockWait, (s.lockWaitMs + 999) / 1000);
    settings.endGroup();
    settings.sync();
}

QString describeServer(const db::ConnectionSettings& s) {
    if (s.driver == db::Driver::SQLite)
        return s.sqliteFile.isEmpty() ? QString() : QFileInfo(s.sqliteFile).absoluteFilePath();
    return QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.database);
}

} // namespace appsystem
