#include "platform/db/Transaction.h"

#include "platform/db/Db.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

// Open guards by connection name. A connection belongs to one thread, so each thread keeps its own.
QHash<QString, int>& openGuards() {
    thread_local QHash<QString, int> guards;
    return guards;
}

} // namespace

Transaction::Transaction() : Transaction(shared()) {}

Transaction::Transaction(QSqlDatabase database) : m_database(std::move(database)) {
    // The writer lock first on SQLite: a transaction that read before its first write could not
    // take it later and would fail at once; this way a writer waits its lock wait for the other.
    // Nothing is done yet, so on PostgreSQL a connection found gone begins again on a new one.
    run(driver(m_database) == Driver::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), {},
        m_database);
    m_active = true;
    ++openGuards()[m_database.connectionName()];
}

Transaction::~Transaction() {
    if (m_active) {
        m_database.rollback();
        finish();
    }
}

void Transaction::finish() {
    m_active = false;
    releaseFailedStatements(m_database);
    auto& guards = openGuards();
    const QString name = m_database.connectionName();
    if (--guards[name] <= 0)
        guards.remove(name);
}

void Transaction::commit() {
    if (!m_active)
        return;
    if (!m_database.commit()) {
        const DbError error = errorOf(m_database.lastError(), QStringLiteral("COMMIT"), m_database);
        m_database.rollback();
        finish();
        throw error;
    }
    finish();
}

void Transaction::rollback() {
    if (!m_active)
        return;
    m_database.rollback();
    finish();
}

bool Transaction::isOpen(const QSqlDatabase& database) {
    return openGuards().value(database.connectionName()) > 0;
}

bool Transaction::isOpen() {
    return isOpen(shared());
}

} // namespace db
