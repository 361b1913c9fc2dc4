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
    if (driver(m_database) == Driver::SQLite) {
        // The writer lock first: a transaction that read before its first write could not take it
        // later and would fail at once; this way a writer waits its busy time for the other.
        QSqlQuery begin(m_database);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            const QString text = begin.lastError().text();
            // Nothing is done yet when the wait for the writer lock runs out, so the whole
            // transaction may run again like one that crossed another workstation's.
            if (text.contains(QLatin1String("locked")))
                throw DbError(busyMessage(), QStringLiteral("BEGIN IMMEDIATE"), QString::fromLatin1(kBusyCode));
            throw DbError(text, QStringLiteral("BEGIN IMMEDIATE"));
        }
    } else if (!m_database.transaction()) {
        throw DbError(m_database.lastError().text(), QStringLiteral("BEGIN"));
    }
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
        const QSqlError error = m_database.lastError();
        m_database.rollback();
        finish();
        throw DbError(error.text(), QStringLiteral("COMMIT"), error.nativeErrorCode());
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
