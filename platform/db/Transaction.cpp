#include "platform/db/Transaction.h"

#include "platform/db/Db.h"

#include <QHash>
#include <QSqlError>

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
    if (!m_database.transaction())
        throw DbError(m_database.lastError().text(), QStringLiteral("BEGIN"));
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
    auto& guards = openGuards();
    const QString name = m_database.connectionName();
    if (--guards[name] <= 0)
        guards.remove(name);
}

void Transaction::commit() {
    if (!m_active)
        return;
    if (!m_database.commit()) {
        const QString text = m_database.lastError().text();
        m_database.rollback();
        finish();
        throw DbError(text, QStringLiteral("COMMIT"));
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
