#include "tests/support/TestDb.h"

#include "schema/Schema.h"
#include "schema/Steps.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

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

void ensurePgDatabase() {
    static bool created = false;
    if (created)
        return;
    const auto p = pgParams();
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg_admin"));
        const db::ConnectionSettings s = pgSettings(p.value(QStringLiteral("database"), QStringLiteral("postgres")));
        admin.setHostName(s.host);
        admin.setPort(s.port);
        admin.setUserName(s.user);
        admin.setDatabaseName(s.database);
        if (!admin.open())
            qFatal("cannot reach the test PostgreSQL server: %s", qPrintable(admin.lastError().text()));
        QSqlQuery q(admin);
        const QString name = processDatabaseName(); // digits and letters only
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
        if (!q.exec(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0")))
            qFatal("cannot create the test database: %s", qPrintable(q.lastError().text()));
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pg_admin"));
    created = true;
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

// The current schema with its seed rows, built once in this process into a file that every case's
// database is copied from.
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
    // On PostgreSQL a copy of a template database is a new database each time, and the autovacuum
    // goes to never-visited databases first: a test waiting for it on its own database waited past
    // its limit while the other test programs made new ones. The schema is built in place there.
    if (target() == Target::PostgreSQL) {
        openWithSchemaBuiltHere();
        return;
    }
    db::closeShared();
    const QString& source = sqliteTemplate();
    g_last = newSqliteFile();
    if (!QFile::copy(source, g_last.sqliteFile))
        qFatal("cannot copy the schema template to %s", qPrintable(g_last.sqliteFile));
    db::openShared(g_last);
}

void openWithSchemaBuiltHere() {
    openEmpty();
    schema::build(db::shared());
}

void openAtVersion(int version) {
    openEmpty();
    const auto& all = schema::allSteps();
    schema::applySteps(db::shared(), std::vector<schema::Step>(all.begin(), all.begin() + version));
}

db::ConnectionSettings lastSettings() { return g_last; }

} // namespace testsupport
