#include "tests/support/TestDb.h"

#include "schema/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <utility>

namespace testsupport {

namespace {

db::ConnectionSettings g_last;

// ACCOUNTS_TEST_PG holds "key=value;..." with host, port, user and database of a server on which
// this process may create databases.
QMap<QString, QString> pgParams() {
    QMap<QString, QString> out;
    const QString spec = qEnvironmentVariable("ACCOUNTS_TEST_PG");
    for (const QString& part : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0)
            out.insert(part.left(eq).trimmed(), part.mid(eq + 1).trimmed());
    }
    return out;
}

QString processDatabaseName() {
    QString exe = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    exe.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("t_%1_%2").arg(exe).arg(QCoreApplication::applicationPid());
}

db::ConnectionSettings pgSettings(const QString& database) {
    const auto p = pgParams();
    db::ConnectionSettings s;
    s.driver = db::Driver::PostgreSQL;
    s.host = p.value(QStringLiteral("host"), QStringLiteral("localhost"));
    s.port = p.value(QStringLiteral("port"), QStringLiteral("5432")).toInt();
    s.user = p.value(QStringLiteral("user"));
    s.database = database;
    return s;
}

const QString kAdminConnection = QStringLiteral("pg_admin");

void closePgAdmin();

// One connection to the server's maintenance database for the whole process: it creates and
// drops the test databases.
QSqlDatabase pgAdmin() {
    if (QSqlDatabase::contains(kAdminConnection))
        return QSqlDatabase::database(kAdminConnection);
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
    const db::ConnectionSettings s =
        pgSettings(pgParams().value(QStringLiteral("database"), QStringLiteral("postgres")));
    admin.setHostName(s.host);
    admin.setPort(s.port);
    admin.setUserName(s.user);
    admin.setDatabaseName(s.database);
    if (!admin.open())
        qFatal("cannot reach the test PostgreSQL server: %s", qPrintable(admin.lastError().text()));
    qAddPostRoutine(closePgAdmin);
    return admin;
}

// Database names here are made of digits, lower-case letters and underscores only.
void pgAdminExec(const QString& sql) {
    QSqlQuery q(pgAdmin());
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// A closed connection's server process leaves a moment later; the server, finding it still there,
// would make a DROP or a copy of that database wait a tenth of a second.
void waitUntilUnused(const QString& database) {
    QSqlQuery q(pgAdmin());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_stat_activity WHERE datname = ?"));
    q.addBindValue(database);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (!q.exec() || !q.next() || q.value(0).toInt() == 0)
            return;
        QThread::usleep(500);
    }
}

bool g_pgDatabaseCreated = false;

void ensurePgDatabase() {
    if (g_pgDatabaseCreated)
        return;
    const QString name = processDatabaseName();
    pgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    pgAdminExec(QStringLiteral("CREATE DATABASE ") + name +
                QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
    g_pgDatabaseCreated = true;
}

QString g_pgTemplate;

void dropPgDatabase(const QString& name) {
    waitUntilUnused(name);
    pgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
}

// At the process's end, while the application object still stands: the server keeps no database
// of a finished test program (many of them slow down the autovacuum's round).
void closePgAdmin() {
    if (!QSqlDatabase::contains(kAdminConnection))
        return;
    if (g_pgDatabaseCreated) {
        db::closeShared();
        dropPgDatabase(processDatabaseName());
        g_pgDatabaseCreated = false;
    }
    if (!g_pgTemplate.isEmpty())
        dropPgDatabase(std::exchange(g_pgTemplate, QString()));
    QSqlDatabase::database(kAdminConnection, false).close();
    QSqlDatabase::removeDatabase(kAdminConnection);
}

// The current schema with its seed rows, built once in this process into a database of its own
// that every case's database is copied from. The name is this process's own, so test programs
// running side by side never copy each other's.
const QString& pgTemplate() {
    if (!g_pgTemplate.isEmpty())
        return g_pgTemplate;
    const QString name = QStringLiteral("%1_schema_%2")
                             .arg(processDatabaseName())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    pgAdminExec(QStringLiteral("CREATE DATABASE ") + name +
                QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"));
    try {
        db::openShared(pgSettings(name));
        schema::build(db::shared());
        db::closeShared();
    } catch (const db::DbError&) {
        db::closeShared();
        dropPgDatabase(name);
        throw;
    }
    // The server copies a database only while no one is connected to it.
    waitUntilUnused(name);
    g_pgTemplate = name;
    return g_pgTemplate;
}

QTemporaryDir& sqliteFolder() {
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir)
        dir = std::make_unique<QTemporaryDir>();
    return *dir;
}

db::ConnectionSettings newSqliteFile() {
    static int counter = 0;
    db::ConnectionSettings s;
    s.driver = db::Driver::SQLite;
    s.sqliteFile = sqliteFolder().filePath(QStringLiteral("test%1.db").arg(++counter));
    return s;
}

// The SQLite counterpart of pgTemplate(): a file each case's database is copied from.
const QString& sqliteTemplate() {
    static QString file;
    if (!file.isEmpty())
        return file;
    const db::ConnectionSettings s = newSqliteFile();
    try {
        db::openShared(s);
        schema::build(db::shared());
    } catch (const db::DbError&) {
        db::closeShared();
        throw;
    }
    // A copy takes the main file alone: whatever the log still holds goes into it first.
    if (db::scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).toInt() != 0)
        qFatal("the schema template's log could not be written into its file");
    db::closeShared();
    if (QFileInfo(s.sqliteFile + QStringLiteral("-wal")).size() > 0)
        qFatal("the schema template still has a log beside it");
    file = s.sqliteFile;
    return file;
}

} // namespace

Target target() {
    return qEnvironmentVariable("ACCOUNTS_TEST_DB") == QLatin1String("pg") ? Target::PostgreSQL : Target::SQLite;
}

bool postgresMissing() {
    return target() == Target::PostgreSQL && qEnvironmentVariableIsEmpty("ACCOUNTS_TEST_PG");
}

void openEmpty() {
    db::closeShared();
    if (target() == Target::PostgreSQL) {
        ensurePgDatabase();
        g_last = pgSettings(processDatabaseName());
        db::openShared(g_last);
        db::exec(QStringLiteral("DROP SCHEMA public CASCADE"));
        db::exec(QStringLiteral("CREATE SCHEMA public"));
    } else {
        g_last = newSqliteFile();
        db::openShared(g_last);
    }
}

void openWithSchema() {
    db::closeShared();
    if (target() == Target::PostgreSQL) {
        const QString& source = pgTemplate();
        const QString name = processDatabaseName();
        dropPgDatabase(name);
        pgAdminExec(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" TEMPLATE ") + source);
        g_pgDatabaseCreated = true;
        g_last = pgSettings(name);
    } else {
        const QString& source = sqliteTemplate();
        g_last = newSqliteFile();
        if (!QFile::copy(source, g_last.sqliteFile))
            qFatal("cannot copy the schema template to %s", qPrintable(g_last.sqliteFile));
    }
    db::openShared(g_last);
}

void openWithSchemaBuiltHere() {
    openEmpty();
    schema::build(db::shared());
}

db::ConnectionSettings lastSettings() { return g_last; }

} // namespace testsupport
