/*
 * Loads, checks and saves the connection settings, and puts connection failures into words for the
 * user. Loading throws a Refusal for keys, drivers or values it does not take, fills in defaults
 * for absent ones, and lets an environment variable put a SQLite file in place of what the
 * settings name. The key names and driver words are shared by loading, saving and the messages, so
 * the three agree. The functions that describe a server or a failure work only on the values
 * handed to them.
 */
#include "platform/appsystem/ConnectionConfig.h"

#include "platform/appsystem/Users.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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
// In milliseconds this is 3,600,000, which still fits an int.
constexpr int kLongestLockWaitSeconds = 3600;

// These words are both saved under Driver and compared on loading. They must stay lower case,
// because the typed value is lowered before the comparison.
QString driverName(db::Driver driver) {
    return driver == db::Driver::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

// Each key that loading reads or saving writes has to be here, or refuseUnknown would turn down
// settings the program saved itself.
const QStringList& knownKeys() {
    static const QStringList keys{kDriver, kSqliteFile, kHost, kPort, kDatabase, kUser, kLockWait};
    return keys;
}

// "a, b and c"
QString listed(const QStringList& words) {
    // A single word comes back alone and an empty list gives an empty text; Host, Port, User
    // becomes "Host, Port and User".
    if (words.size() < 2)
        return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + words.last();
}

// The group is open on `settings`.
void refuseUnknown(const QSettings& settings, const QString& driver) {
    QStringList unknown;
    // Keys come relative to the open group, and the comparison minds case, so an entry listed as
    // "host" counts as unknown.
    for (const QString& key : settings.allKeys())
        if (!knownKeys().contains(key))
            unknown << key;
    if (!unknown.isEmpty()) {
        unknown.sort();
        throw Refusal(
            QStringLiteral("The connection settings in %1 hold %2 %3, which the program does not know. "
                           "The keys it reads under [Connection] are %4.")
                .arg(QDir::toNativeSeparators(settings.fileName()),
                     unknown.size() == 1 ? QStringLiteral("the key") : QStringLiteral("the keys"),
                     listed(unknown), listed(knownKeys())));
    }
    // Case is ignored for the comparison, but the message shows the driver as typed. An empty
    // driver passes here and later means SQLite.
    const QString name = driver.toLower();
    if (!driver.isEmpty() && name != driverName(db::Driver::SQLite) &&
        name != driverName(db::Driver::PostgreSQL))
        throw Refusal(
            QStringLiteral("The connection settings in %1 give Driver=%2, which the program does not "
                           "know. The accepted values are %3 and %4.")
                .arg(QDir::toNativeSeparators(settings.fileName()), driver, driverName(db::Driver::SQLite),
                     driverName(db::Driver::PostgreSQL)));
}

QString fileOf(const QSettings& settings) {
    return QDir::toNativeSeparators(settings.fileName());
}

// The key's value as typed, blanks aside; empty when the key is absent.
QString typed(const QSettings& settings, const QString& key) {
    return settings.value(key).toString().trimmed();
}

// A whole number within [lowest, highest] at `key`; the key must be there.
int wholeIn(const QSettings& settings, const QString& key, int lowest, int highest, const QString& accepted) {
    // toInt clears the flag for an empty text, for "5432.0" and for numbers too large for an int.
    // A port of 70000 parses, then fails against the highest value.
    bool whole = false;
    const QString text = typed(settings, key);
    const int value = text.toInt(&whole);
    if (!whole || value < lowest || value > highest)
        throw Refusal(QStringLiteral("The connection settings in %1 give %2=%3, which the program does not "
                                     "take. The accepted values are %4.")
                          .arg(fileOf(settings), key, text, accepted));
    return value;
}

// PostgreSQL's keys given without saying which database: they would open a private SQLite book.
void refuseServerWithoutDriver(const QSettings& settings, const QString& driver) {
    if (!driver.isEmpty())
        return;
    QStringList given;
    // Keys with blank values do not count as given. Host=db1 and Port=5433 without a Driver are
    // reported as "Host and Port".
    for (const QString& key : {kHost, kPort, kDatabase, kUser})
        if (!typed(settings, key).isEmpty())
            given << key;
    if (!given.isEmpty())
        throw Refusal(
            QStringLiteral("The connection settings in %1 give %2 but no Driver. The accepted values "
                           "of Driver are %3 and %4.")
                .arg(fileOf(settings), listed(given), driverName(db::Driver::SQLite),
                     driverName(db::Driver::PostgreSQL)));
}

} // namespace

QString defaultSqliteFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // SQLite can create a missing file but not its folder, so the folder has to exist before the
    // path is used.
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("accounts.db"));
}

db::ConnectionSettings loadConnectionSettings() {
    QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
    settings.beginGroup(QStringLiteral("Connection"));
    db::ConnectionSettings s;
    const QString driver = settings.value(kDriver).toString().trimmed();
    // Blanks alone count as no override.
    const QString override = qEnvironmentVariable(kDatabaseOverrideVariable).trimmed();
    // The override's file is used in place of what the settings name.
    if (override.isEmpty()) {
        refuseUnknown(settings, driver);
        refuseServerWithoutDriver(settings, driver);
    }
    // Without an override, only an empty, sqlite or postgresql driver gets this far. With one, any
    // other text falls to SQLite, which the override sets anyway.
    s.driver =
        driver.toLower() == driverName(db::Driver::PostgreSQL) ? db::Driver::PostgreSQL : db::Driver::SQLite;
    s.sqliteFile = typed(settings, kSqliteFile);
    // The default serves only an absent key; "Host=" with nothing after it gives an empty host.
    // Database works the same way, hence the test for an empty name below.
    s.host = settings.value(kHost, QStringLiteral("localhost")).toString().trimmed();
    s.database = settings.value(kDatabase, QStringLiteral("accounts")).toString().trimmed();
    // A value the server can't take is refused rather than replaced by another.
    if (override.isEmpty() && s.driver == db::Driver::PostgreSQL) {
        // An absent port keeps the value that ConnectionSettings starts with.
        if (settings.contains(kPort))
            s.port = wholeIn(settings, kPort, 1, 65535, QStringLiteral("whole numbers from 1 to 65535"));
        if (s.database.isEmpty())
            throw Refusal(QStringLiteral("The connection settings in %1 give Database= with no name. The "
                                         "accepted values are the name of a database on the server.")
                              .arg(fileOf(settings)));
    }
    s.user = typed(settings, kUser);
    // Checked under an override too, because the wait applies to both databases. The settings hold
    // seconds and the program milliseconds: 30 becomes 30000.
    if (settings.contains(kLockWait))
        s.lockWaitMs = wholeIn(settings, kLockWait, 1, kLongestLockWaitSeconds,
                               QStringLiteral("whole seconds from 1 to %1").arg(kLongestLockWaitSeconds)) *
                       1000;
    settings.endGroup();

    // Applied after the settings are read, so it replaces their driver and file while the lock
    // wait from the settings still holds.
    if (!override.isEmpty()) {
        s.driver = db::Driver::SQLite;
        s.sqliteFile = override;
    }
    // Comes last, so the default folder is created only when neither the settings nor the override
    // names a file.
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
    // Rounds up to whole seconds: 1500 ms gives 2499 / 1000 = 2, and 1 ms gives 1. Rounding down
    // would turn a wait under a second into 0, which loading refuses.
    settings.setValue(kLockWait, (s.lockWaitMs + 999) / 1000);
    settings.endGroup();
    // Writes the values out now instead of leaving it to a later moment.
    settings.sync();
}

QString describeServer(const db::ConnectionSettings& s) {
    // An empty answer means that no file is named; ServerName then falls back to the saved
    // settings.
    if (s.driver == db::Driver::SQLite)
        return s.sqliteFile.isEmpty() ? QString() : QFileInfo(s.sqliteFile).absoluteFilePath();
    return QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.database);
}

// Filled details mean the message is in the program's own words, with the client's text kept
// behind it. Connect reads empty details as a sign to put the server's name in front.
ConnectFailure connectFailure(const db::ConnectionSettings& s, const QString& clientText) {
    if (s.driver != db::Driver::PostgreSQL)
        return {clientText, {}};
    const QString server = QStringLiteral("%1:%2").arg(s.host).arg(s.port);
    // The server's words (PostgreSQL's, in English); a log-in name left empty is the machine's.
    const auto quoted = [&clientText](const char* pattern) {
        // No match and an empty quoted name both give an empty text, so the search moves on to the
        // next pattern.
        const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(clientText);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    if (const QString database = quoted(R"re(database "(.*)" does not exist)re"); !database.isEmpty())
        return {QStringLiteral("The server %1 has no database named %2. Check Database in the connection "
                               "settings, or ask your administrator to create it.")
                    .arg(server, database),
                clientText};
    if (const QString user = quoted(R"re(password authentication failed for user "(.*)")re"); !user.isEmpty())
        return {QStringLiteral("The server %1 refused the password of the user %2. Check the password in the "
                               "password file (~/.pgpass) or in PGPASSWORD, or ask your administrator.")
                    .arg(server, user),
                clientText};
    if (const QString user = quoted(R"re(role "(.*)" does not exist)re"); !user.isEmpty())
        return {
            QStringLiteral("The server %1 has no user named %2. Check User in the connection settings, or "
                           "ask your administrator to create it.")
                .arg(server, user),
            clientText};
    // Only these two reasons are reworded; another socket failure, such as a denied permission,
    // keeps the client's own text.
    if (const QString socket =
            quoted(R"re(on socket "(.*)" failed: (?:No such file or directory|Connection refused))re");
        !socket.isEmpty())
        return {QStringLiteral("No database server answers on the socket %1. Check Host and Port in the "
                               "connection settings, or ask your administrator whether the server runs.")
                    .arg(socket),
                clientText};
    if (clientText.contains(QLatin1String("no password supplied")))
        return {QStringLiteral("The server %1 asks for a password, and none was found for it in the password "
                               "file (~/.pgpass) or in PGPASSWORD. Ask your administrator for it.")
                    .arg(server),
                clientText};
    // A text that fits no pattern is passed on unchanged, so an unfamiliar failure or one in
    // another language still reaches the user.
    return {clientText, {}};
}

} // namespace appsystem
