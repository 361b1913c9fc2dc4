#include "config/core/BackupService.h"

#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteFiles.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVersionNumber>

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

// Runs a tool to its end and answers what it wrote to its output.
QByteArray runTool(const QString& name, const QStringList& args) {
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
    return process.readAllStandardOutput();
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

BackupError notThisBook() {
    return BackupError(kNotABook, QStringLiteral("The backup holds no book of Munaro Accounts."));
}

// Checks the copy of a SQLite book and brings an older one up to this version, in the copy.
void checkSqliteCopy(const QString& path) {
    const QString name = QStringLiteral("config_restore_check");
    QString failure;
    int code = kNotABook;
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        copy.setDatabaseName(path);
        if (!copy.open()) {
            failure = copy.lastError().text();
        } else {
            try {
                const QString integrity =
                    db::scalar(QStringLiteral("PRAGMA integrity_check"), {}, copy).toString();
                if (integrity != QLatin1String("ok")) {
                    failure = QStringLiteral("The book in the backup is damaged: ") + integrity;
                } else if (db::scalar(
                               QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                              "AND name IN ('SchemaVersion', 'gen_AppConfig', 'Accounts')"),
                               {}, copy)
                               .toInt() != 3) {
                    failure = notThisBook().message();
                } else if (schema::storedVersion(copy) > schema::currentVersion()) {
                    code = kNewerSchema;
                    failure = QStringLiteral("The backup was made by a newer version of the program.");
                } else {
                    try {
                        schema::ensureCurrent(copy);
                    } catch (const db::DbError& e) {
                        failure = QStringLiteral("The book in the backup could not be brought up to this "
                                                 "version: ") +
                                  e.message();
                    }
                }
            } catch (const db::DbError& e) {
                failure = QStringLiteral("The backup holds no book of Munaro Accounts: ") + e.message();
            }
            copy.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty())
        throw BackupError(code, failure);
}

// A name of the book's own catalog, as SQL writes it.
QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The tables of the book ("main") or of the attached copy ("restored"), by their name in lower case.
QMap<QString, QString> tablesOf(const QString& schemaName) {
    const db::Recordset rs = db::Recordset::open(
        QStringLiteral("SELECT name FROM ") + schemaName +
        QStringLiteral(".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    QMap<QString, QString> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out.insert(rs.at(r, 0).toString().toLower(), rs.at(r, 0).toString());
    return out;
}

QStringList columnsOf(const QString& schemaName, const QString& table) {
    const db::Recordset rs =
        db::Recordset::open(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schemaName});
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << rs.at(r, 0).toString();
    return out;
}

bool hasSequences(const QString& schemaName) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + schemaName +
                      QStringLiteral(".sqlite_master WHERE name = 'sqlite_sequence'"))
               .toInt() > 0;
}

// The copy attached to the shared connection as "restored", with foreign keys off so that the rows
// come over as the backup holds them; both undone when it goes. SQLite does both only outside a
// transaction.
class AttachedCopy {
public:
    explicit AttachedCopy(const QString& path) {
        db::exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        try {
            db::exec(QStringLiteral("ATTACH DATABASE ? AS restored"), {path});
        } catch (...) {
            QSqlQuery(db::shared()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
            throw;
        }
    }
    ~AttachedCopy() {
        QSqlQuery q(db::shared());
        q.exec(QStringLiteral("DETACH DATABASE restored"));
        q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    AttachedCopy(const AttachedCopy&) = delete;
    AttachedCopy& operator=(const AttachedCopy&) = delete;
};

// The statement that drops an object of the catalog's type; empty for a type of no concern.
QString dropStatement(const QString& type) {
    for (const char* known : {"trigger", "view", "index", "table"})
        if (type == QLatin1String(known))
            return QStringLiteral("DROP ") + type.toUpper() + QStringLiteral(" IF EXISTS main.");
    return {};
}

// Puts the rows of the checked copy in place of the book's in one transaction on the open file, so
// that another program that has the book open sees the restored book and writes into it; a file
// renamed over the book would take those writes away from it. What the copy lacks is dropped. Every
// name joined into the statements comes from the book's own catalog.
void replaceSqliteRows(const QString& copy) {
    try {
        AttachedCopy attached(copy);
        db::Transaction tx;
        const db::Recordset lacking = db::Recordset::open(QStringLiteral(
            "SELECT m.type, m.name FROM main.sqlite_master m WHERE m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "AND NOT EXISTS (SELECT 1 FROM restored.sqlite_master r "
            "WHERE r.type = m.type AND LOWER(r.name) = LOWER(m.name)) "
            "ORDER BY CASE m.type WHEN 'trigger' THEN 0 WHEN 'view' THEN 1 WHEN 'index' THEN 2 ELSE 3 END"));
        for (int r = 0; r < lacking.recordCount(); ++r) {
            const QString drop = dropStatement(lacking.at(r, 0).toString());
            if (!drop.isEmpty())
                db::exec(drop + quoted(lacking.at(r, 1).toString()));
        }
        const QMap<QString, QString> live = tablesOf(QStringLiteral("main"));
        const QMap<QString, QString> restored = tablesOf(QStringLiteral("restored"));
        if (live.keys() != restored.keys())
            throw notThisBook();
        // The triggers would rewrite rows as they arrive; the book's own come back at the end.
        const db::Recordset triggers = db::Recordset::open(
            QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'trigger'"));
        for (int r = 0; r < triggers.recordCount(); ++r)
            db::exec(dropStatement(QStringLiteral("trigger")) + quoted(triggers.at(r, 0).toString()));
        for (auto it = live.cbegin(); it != live.cend(); ++it) {
            const QStringList columns = columnsOf(QStringLiteral("main"), it.value());
            QStringList copied = columnsOf(QStringLiteral("restored"), restored.value(it.key()));
            QStringList mine = columns;
            for (QStringList* list : {&mine, &copied}) {
                for (QString& c : *list)
                    c = c.toLower();
                list->sort();
            }
            if (mine != copied)
                throw notThisBook();
            QStringList names;
            for (const QString& c : columns)
                names << quoted(c);
            const QString list = names.join(QStringLiteral(", "));
            const QString table = quoted(it.value());
            db::exec(QStringLiteral("DELETE FROM main.") + table);
            db::exec(QStringLiteral("INSERT INTO main.") + table + QStringLiteral(" (") + list +
                     QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM restored.") +
                     quoted(restored.value(it.key())));
        }
        // The next keys go on where the backup's went, also past rows deleted before the backup.
        if (hasSequences(QStringLiteral("main")) && hasSequences(QStringLiteral("restored"))) {
            db::exec(QStringLiteral("DELETE FROM main.sqlite_sequence"));
            db::exec(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT name, seq FROM "
                                    "restored.sqlite_sequence"));
        }
        for (int r = 0; r < triggers.recordCount(); ++r)
            db::exec(triggers.at(r, 1).toString());
        tx.commit();
    } catch (const db::DbError& e) {
        throw databaseFailed(e);
    }
}

// ---- PostgreSQL ----------------------------------------------------------------------------------

// Run in the restore's transaction before the dump's statements: everything of the book's schema
// goes, so that no table, view or function the backup lacks is left behind (an older backup's upgrade
// would meet it). Objects of an extension stay with their extension.
const char* const kEmptyTheSchema = R"(SET client_min_messages = warning;
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT c.relname, c.relkind FROM pg_catalog.pg_class c
             WHERE c.relnamespace = current_schema()::regnamespace
               AND c.relkind IN ('r', 'p', 'f', 'v', 'm', 'S')
               AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d
                               WHERE d.classid = 'pg_catalog.pg_class'::regclass
                                 AND d.objid = c.oid AND d.deptype = 'e')
             ORDER BY c.relkind IN ('r', 'p', 'f') DESC
    LOOP
        EXECUTE format('DROP %s IF EXISTS %I.%I CASCADE',
                       CASE r.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW'
                                      WHEN 'S' THEN 'SEQUENCE' WHEN 'f' THEN 'FOREIGN TABLE'
                                      ELSE 'TABLE' END,
                       current_schema(), r.relname);
    END LOOP;
    FOR r IN SELECT p.oid::regprocedure AS routine FROM pg_catalog.pg_proc p
             WHERE p.pronamespace = current_schema()::regnamespace AND p.prokind IN ('f', 'p')
               AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d
                               WHERE d.classid = 'pg_catalog.pg_proc'::regclass
                                 AND d.objid = p.oid AND d.deptype = 'e')
    LOOP
        EXECUTE format('DROP ROUTINE IF EXISTS %s CASCADE', r.routine);
    END LOOP;
END $$;
)";

// The dump's table of contents names the tables every book has.
void checkDumpHoldsBook(const QString& contents) {
    static const QRegularExpression table(QStringLiteral("^\\d+; \\d+ \\d+ TABLE \\S+ (\\S+) "),
                                          QRegularExpression::MultilineOption);
    QSet<QString> tables;
    for (auto it = table.globalMatch(contents); it.hasNext();)
        tables.insert(it.next().captured(1).toLower());
    for (const char* name : {"schemaversion", "gen_appconfig", "accounts"})
        if (!tables.contains(QLatin1String(name)))
            throw notThisBook();
}

// Another program's session on the book; the server's own workers (autovacuum and the like) are
// none.
qint64 otherSessions() {
    try {
        return db::scalar(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_stat_activity "
                                         "WHERE datname = current_database() AND pid <> pg_backend_pid() "
                                         "AND backend_type = 'client backend'"))
            .toLongLong();
    } catch (const db::DbError& e) {
        throw databaseFailed(e);
    }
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
    // Renamed over one of them, it would take the book, or its log, away from every connection.
    if (db::isBookFile(targetPath))
        throw BackupError(kFileFailed,
                          QStringLiteral("A backup can't be written onto the book's own files."));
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

CheckedBackup::CheckedBackup() = default;
CheckedBackup::CheckedBackup(CheckedBackup&&) noexcept = default;
CheckedBackup& CheckedBackup::operator=(CheckedBackup&&) noexcept = default;
CheckedBackup::~CheckedBackup() = default;

namespace {

QString bookCopy(const QTemporaryDir& work) {
    return work.filePath(QStringLiteral("book"));
}

QString bookScript(const QTemporaryDir& work) {
    return work.filePath(QStringLiteral("book.sql"));
}

} // namespace

CheckedBackup checkBackup(const QString& sourcePath, const QString& password, const Progress& progress) {
    if (password.isEmpty())
        throw BackupError(kNoPassword, QStringLiteral("No backup password was given."));
    const bool sqlite = db::driver() == db::Driver::SQLite;
    // Not even opened: closing it again would drop the book's locks (see isBookFile).
    if (db::isBookFile(sourcePath))
        throw BackupError(kForeignFile, QStringLiteral("The file is the open book itself, not a backup."));

    report(progress, QStringLiteral("Checking the backup file..."));
    CheckedBackup checked;
    // Beside the book: a copy of a large book may not fit in the temporary folder.
    checked.m_work =
        std::make_unique<QTemporaryDir>(sqlite ? liveFile() + QStringLiteral(".restore-XXXXXX") : QString());
    const QTemporaryDir& work = *checked.m_work;
    if (!work.isValid())
        throw BackupError(kFileFailed, QStringLiteral("No temporary folder: ") + work.errorString());
    const BackupHeader header = openBackup(sourcePath, bookCopy(work), password);
    if (header.kind != (sqlite ? BackupKind::SQLite : BackupKind::PostgreSQL))
        throw BackupError(kOtherDriver, QStringLiteral("The backup is of another kind of database."));
    if (header.schemaVersion > schema::currentVersion())
        throw BackupError(kNewerSchema,
                          QStringLiteral("The backup was made by a newer version of the program."));
    if (sqlite) {
        checkSqliteCopy(bookCopy(work));
    } else {
        checkDumpHoldsBook(QString::fromUtf8(
            runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), bookCopy(work)})));
        // Reads the whole dump, so that a restore fails on nothing in it.
        runTool(QStringLiteral("pg_restore"),
                {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--no-owner"),
                 QStringLiteral("--no-privileges"), QStringLiteral("--file=") + bookScript(work),
                 bookCopy(work)});
    }
    return checked;
}

void refuseWhileOthersConnected() {
    if (db::driver() != db::Driver::SQLite && otherSessions() > 0)
        throw BackupError(kOthersConnected,
                          QStringLiteral("Other workstations are connected to the book; the restore needs it "
                                         "alone."));
}

void restoreBook(const CheckedBackup& backup, const Progress& progress) {
    if (db::Transaction::isOpen())
        throw BackupError(kDatabaseFailed,
                          QStringLiteral("A restore can't run while a transaction is open."));
    const QTemporaryDir& work = *backup.m_work;
    if (db::driver() == db::Driver::SQLite) {
        report(progress, QStringLiteral("Keeping a copy of the open book..."));
        vacuumInto(previousBookPath());
        report(progress, QStringLiteral("Restoring the book..."));
        replaceSqliteRows(bookCopy(work));
    } else {
        refuseWhileOthersConnected();
        report(progress, QStringLiteral("Restoring the book..."));
        const QString prefix = work.filePath(QStringLiteral("empty.sql"));
        QFile file(prefix);
        if (!file.open(QIODevice::WriteOnly) || file.write(kEmptyTheSchema) < 0 || !file.flush())
            throw BackupError(kFileFailed, prefix + QStringLiteral(": ") + file.errorString());
        file.close();
        // One transaction: a failure keeps the old book whole.
        runTool(QStringLiteral("psql"),
                connectionArguments()
                    << QStringLiteral("--no-psqlrc") << QStringLiteral("--quiet")
                    << QStringLiteral("--set=ON_ERROR_STOP=1") << QStringLiteral("--single-transaction")
                    << QStringLiteral("--output=") + QProcess::nullDevice()
                    << QStringLiteral("--file=") + prefix << QStringLiteral("--file=") + bookScript(work)
                    << QStringLiteral("--dbname=") + db::shared().databaseName());
    }
    // A book from an older version is brought up to this one.
    try {
        schema::ensureCurrent(db::shared());
    } catch (const db::DbError& e) {
        throw databaseFailed(e);
    }
}

void restoreBook(const QString& sourcePath, const QString& password, const Progress& progress) {
    if (db::Transaction::isOpen())
        throw BackupError(kDatabaseFailed,
                          QStringLiteral("A restore can't run while a transaction is open."));
    restoreBook(checkBackup(sourcePath, password, progress), progress);
}

} // namespace config
