#include "platform/db/Transaction.h"

#include "platform/db/Db.h"

#include <QSqlError>

namespace db {

Transaction::Transaction() : Transaction(shared()) {}

Transaction::Transaction(QSqlDatabase database) : m_database(std::move(database)) {
    if (!m_database.transaction())
        throw DbError(m_database.lastError().text(), QStringLiteral("BEGIN"));
    m_active = true;
}

Transaction::~Transaction() {
    if (m_active)
        m_database.rollback();
}

void Transaction::commit() {
    if (!m_active)
        return;
    if (!m_database.commit()) {
        const QString text = m_database.lastError().text();
        m_database.rollback();
        m_active = false;
        throw DbError(text, QStringLiteral("COMMIT"));
    }
    m_active = false;
}

void Transaction::rollback() {
    if (!m_active)
        return;
    m_database.rollback();
    m_active = false;
}

} // namespace db
