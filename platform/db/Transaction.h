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

    // True while a guard of this thread holds the connection's transaction open, so that a service
    // can join its caller's transaction or else open its own.
    static bool isOpen(const QSqlDatabase& database);
    static bool isOpen();

private:
    void finish();
    QSqlDatabase m_database;
    bool m_active = false;
};

} // namespace db
