#pragma once
#include <QSqlDatabase>

namespace db {

// Begins a transaction on construction and rolls it back on destruction unless commit() ran.
class Transaction {
public:
    explicit Transaction(QSqlDatabase database);
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit(); // throws DbError when the commit fails (the transaction is then rolled back)
    void rollback();
    bool active() const { return m_active; }

private:
    QSqlDatabase m_database;
    bool m_active = false;
};

} // namespace db
