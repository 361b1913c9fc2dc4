/*
 * Opens further named connections with the settings of the last opened test database, so that a
 * test can meet the locks and failures another workstation would cause. asSecondWorkstation
 * borrows the calling thread, while HeldNumbering has a thread of its own and two semaphores: one
 * reports that the lock is held, the other tells the thread to let go.
 */
#include "tests/support/SecondConnection.h"

#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDb.h"

#include <QSqlError>
#include <QTest>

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
    // Wait up to 20 s for another connection's lock before failing as busy.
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
    // Comes after the try block, where the handle has gone out of scope; Qt wants no handle left
    // when a name is removed.
    QSqlDatabase::removeDatabase(name);
    return failure;
}

bool endServerSession(qint64 pid, const QSqlDatabase& other) {
    db::scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}, other);
    // The call above only signals the session, so its row is polled until it disappears.
    return QTest::qWaitFor(
        [&] {
            return db::scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid},
                              other)
                       .toInt() == 0;
        },
        10000);
}

HeldNumbering::HeldNumbering(const QString& table, const QString& keyColumn)
    : m_thread([this, table, keyColumn] {
          const QString name = QStringLiteral("numbering_held");
          {
              QSqlDatabase database = openSecondConnection(name);
              {
                  // The scopes fix the order: the transaction ends, the connection closes, its
                  // handle goes, and then the name is removed.
                  db::Transaction tx(database);
                  db::lockForNumbering(table, keyColumn, database);
                  m_holding.release();
                  m_release.tryAcquire(1, 3000);
              }
              database.close();
          }
          QSqlDatabase::removeDatabase(name);
      }) {
    // Returns only once the lock is held, so the test can't get to the numbering first.
    m_holding.acquire();
}

HeldNumbering::~HeldNumbering() {
    release();
}

void HeldNumbering::release() {
    // A second call, such as the destructor's after an explicit release(), finds the thread joined
    // and does nothing.
    if (!m_thread.joinable())
        return;
    m_release.release();
    m_thread.join();
}

} // namespace testsupport
