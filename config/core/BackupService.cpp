#include "config/core/BackupService.h"

#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVersionNumber>

#include <filesystem>

namespace config {

namespace {

const QString kGroup = QStringLiteral("Backup");

QSettings userSettings() {
    return QSettings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
}

void report(const Progress& progress, const QString& text) {
    if (progress)
        progress(text);
}

BackupError databaseFailed(const db::DbError& e) {
    return BackupError(kDatabaseFailed, e.message());
}

// The newest client tools installed: they read dumps of every older server.
QString toolPath(const QString& name) {
    QDir lib(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) {
        return QVersionNumber::fromString(a) < QVersionNumber::fromString(b);
    });
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString path = lib.filePath(*it + QStringLiteral("/bin/") + name);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        throw BackupError(kToolFailed, name + QStringLiteral(" is not installed."));
    return found;
}

// The connection arguments of the shared connection. The password is never among them: the tools
// take it where libpq does, from the password file or the environment they inherit.
QStringList connectionArguments() {
    const QSqlDatabase database = db::shared();
    QStringList args;
    if (!database.hostName().isEmpty())
        args << QStringLiteral("--host=") + database.hostName();
    if (database.port() > 0)
        args << QStringLiteral("--port=") + QString::number(database.port());
    if (!database.userName().isEmpty())
        args << QStringLiteral("--username=") + database.userName();
    args << QStringLiteral("--no-password");
    return args;
}

void runTool(const QString& name, const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(toolPath(name), args);
    if (!process.waitForStarted())
        throw BackupError(kToolFailed,
                          name + QStringLiteral(" could not be started: ") + process.errorString());
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString words = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw BackupError(kToolFailed, name + QStringLiteral(" failed: ") +
                                           (words.isEmpty() ? process.errorString() : words));
    }
}

int storedVersion() {
    try {
        return schema::storedVersion(db::shared());
    } catch (const db::DbError& e) {
        throw databaseFailed(e);
    }
}

// ---- SQLite --------------------------------------------------------------------------------------

QString liveFile() {
    return db::shared().databaseName();
}

void vacuumInto(const QString& path) {
    QFile::remove(path);
    try {
        db::exec(QStringLiteral("VACUUM INTO ?"), {path});
    } catch (const db::DbError& e) {
        throw databaseFailed(e);
    }
}

void checkSqliteCopy(const QString& path) {
    const QString name = QStringLiteral("config_restore_check");
    QString failure;
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        copy.setDatabaseName(path);
        if (!copy.open()) {
            failure = copy.lastError().text();
        } else {
            try {
                const QString integrity =
                    db::scalar(QStringLiteral("PRAGMA integrity_check"), {}, copy).toString();
                if (integrity != QLatin1String("ok"))
                    failure = QStringLiteral("The book in the backup is damaged: ") + integrity;
                else if (db::scalar(
                             QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                            "name IN ('SchemaVersion', 'gen_AppConfig', 'Accounts')"),
                             {}, copy)
                             .toInt() != 3)
                    failure = QStringLiteral("The backup holds no book of Munaro Accounts.");
                else if (schema::storedVersion(copy) > schema::currentVersion())
                    failure = QStringLiteral("newer");
            } catch (const db::DbError& e) {
                failure = QStringLiteral("The backup holds no book of Munaro Accounts: ") + e.message();
            }
            copy.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (failure == QLatin1String("newer"))
        throw BackupError(kNewerSchema,
                          QStringLiteral("The backup was made by a newer version of the program."));
    if (!failure.isEmpty())
        throw BackupError(kNotABook, failure);
}

void swapSqliteBook(const QString& restored) {
    const QString live = liveFile();
    db::ConnectionSettings settings;
    settings.driver = db::Driver::SQLite;
    settings.sqliteFile = live;
    db::closeShared();
    std::error_code error;
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(live + QLatin1String(suffix)); // a clean close has merged them already
    std::filesystem::rename(QFile::encodeName(restored).toStdString(), QFile::encodeName(live).toStdString(),
                            error);
    try {
        db::openShared(settings);
    } catch (const db::DbError& e) {
        throw databaseFailed(e);
    }
    if (error)
        throw BackupError(kFileFailed, QStringLiteral("The restored book could not replace the open one: ") +
                                           QString::fromStdString(error.message()));
}

} // namespace

// ---- Settings ----------------------------------------------------------------------------------------

QString backupFolder() {
    QSettings settings = userSettings();
    const QString folder = settings.value(kGroup + QStringLiteral("/Folder")).toString();
    if (!folder.isEmpty())
        return folder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Accounts Backups"));
}

void saveBackupSettings(const QString& folder) {
    QSettings settings = userSettings();
    settings.setValue(kGroup + QStringLiteral("/Folder"), folder);
}

QString backupFilePath(const QString& alias) {
    return QDir(backupFolder()).filePath(alias + QLatin1String(kBackupSuffix));
}

QString previousBookPath() {
    return liveFile() + QStringLiteral(".before-restore");
}

QString describeBook() {
    const QSqlDatabase database = db::shared();
    if (db::driver(database) == db::Driver::SQLite)
        return database.databaseName();
    return database.databaseName() + QStringLiteral(" on ") +
           (database.hostName().isEmpty() ? QStringLiteral("localhost") : database.hostName());
}

// ---- Backup and restore ----------------------------------------------------------------------------

void backUpBook(const QString& targetPath, const QString& password, const Progress& progress) {
    if (password.isEmpty())
        throw BackupError(kNoPassword, QStringLiteral("No backup password was given."));
    if (db::Transaction::isOpen())
        throw BackupError(kDatabaseFailed,
                          QStringLiteral("A backup can't be taken while a transaction is open."));
    QTemporaryDir work;
    if (!work.isValid())
        throw BackupError(kFileFailed, QStringLiteral("No temporary folder: ") + work.errorString());
    const QString copy = work.filePath(QStringLiteral("book"));
    BackupHeader header;
    header.schemaVersion = storedVersion();

    report(progress, QStringLiteral("Copying the book..."));
    if (db::driver() == db::Driver::SQLite) {
        header.kind = BackupKind::SQLite;
        vacuumInto(copy);
    } else {
        header.kind = BackupKind::PostgreSQL;
        runTool(QStringLiteral("pg_dump"),
                connectionArguments() << QStringLiteral("--format=custom") << QStringLiteral("--no-owner")
                                      << QStringLiteral("--no-privileges") << QStringLiteral("--file=") + copy
                                      << QStringLiteral("--dbname=") + db::shared().databaseName());
    }

    report(progress, QStringLiteral("Writing the backup file..."));
    if (!QDir().mkpath(QFileInfo(targetPath).absolutePath()))
        throw BackupError(kFileFailed, QStringLiteral("The backup folder could not be made."));
    // Written beside the target and renamed over it only when complete.
    QSaveFile out(targetPath);
    if (!out.open(QIODevice::WriteOnly))
        throw BackupError(kFileFailed, targetPath + QStringLiteral(": ") + out.errorString());
    sealBackup(copy, out, header, password);
    if (!out.commit())
        throw BackupError(kFileFailed, targetPath + QStringLiteral(": ") + out.errorString());
}

void restoreBook(const QString& sourcePath, const QString& password, const Progress& progress) {
    if (password.isEmpty())
        throw BackupError(kNoPassword, QStringLiteral("No backup password was given."));
    if (db::Transaction::isOpen())
        throw BackupError(kDatabaseFailed,
                          QStringLiteral("A restore can't run while a transaction is open."));
    const bool sqlite = db::driver() == db::Driver::SQLite;

    report(progress, QStringLiteral("Checking the backup file..."));
    // On SQLite the copy is made beside the book, so it can be renamed over it.
    QTemporaryDir work(sqlite ? liveFile() + QStringLiteral(".restore-XXXXXX") : QString());
    if (!work.isValid())
        throw BackupError(kFileFailed, QStringLiteral("No temporary folder: ") + work.errorString());
    const QString copy = work.filePath(QStringLiteral("book"));
    const BackupHeader header = openBackup(sourcePath, copy, password);
    if (header.kind != (sqlite ? BackupKind::SQLite : BackupKind::PostgreSQL))
        throw BackupError(kOtherDriver, QStringLiteral("The backup is of another kind of database."));
    if (header.schemaVersion > schema::currentVersion())
        throw BackupError(kNewerSchema,
                          QStringLiteral("The backup was made by a newer version of the program."));

    if (sqlite) {
        checkSqliteCopy(copy);
        report(progress, QStringLiteral("Keeping a copy of the open book..."));
        vacuumInto(previousBookPath());
        report(progress, QStringLiteral("Restoring the book..."));
        swapSqliteBook(copy);
    } else {
        const qint64 others =
            db::scalar(
                QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                               "AND pid <> pg_backend_pid()"))
                .toLongLong();
        if (others > 0)
            throw BackupError(
                kOthersConnected,
                QStringLiteral("Other workstations are connected to the book; the restore needs it "
                               "alone."));
        report(progress, QStringLiteral("Restoring the book..."));
        // One transaction: a failure keeps the old data.
        runTool(QStringLiteral("pg_restore"),
                connectionArguments()
                    << QStringLiteral("--single-transaction") << QStringLiteral("--exit-on-error")
                    << QStringLiteral("--clean") << QStringLiteral("--if-exists")
                    << QStringLiteral("--no-owner") << QStringLiteral("--no-privileges")
                    << QStringLiteral("--dbname=") + db::shared().databaseName() << copy);
    }
    // A book from an older version is brought up to this one.
    try {
        schema::ensureCurrent(db::shared());
    } catch (const db::DbError& e) {
        throw databaseFailed(e);
    }
}

} // namespace config
