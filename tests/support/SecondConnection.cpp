#include "tests/support/SecondConnection.h"

#include "platform/db/Db.h"
#include "tests/support/TestDb.h"

#include <QSqlError>

namespace testsupport {

QSqlDatabase openSecondConnection(const QString& name) {
    const db::ConnectionSettings s = lastSettings();
    QSqlDatabase second;
    if (s.driver == db::Driver::PostgreSQL) {
        second = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        second.setHostName(s.host);
        second.setPort(s.port);
        second.setDatabaseName(s.database);
        second.setUserName(s.user);
        second.setConnectOptions(s.options);
    } else {
        second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        second.setDatabaseName(s.sqliteFile);
    }
    if (!second.open())
        throw db::DbError(second.lastError().text());
    if (s.driver == db::Driver::SQLite)
        db::exec(QStringLiteral("PRAGMA busy_timeout = 20000"), {}, second);
    return second;
}

QString asSecondWorkstation(const std::function<void()>& work) {
    const QString name = QStringLiteral("second_workstation");
    QString failure;
    try {
        QSqlDatabase second = openSecondConnection(name);
        const db::SharedOnThisThread workstation(name);
        work();
    } catch (const db::DbError& e) {
        failure = e.message();
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

} // namespace testsupport
