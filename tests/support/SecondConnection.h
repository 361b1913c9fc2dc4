#pragma once
// A second connection to the test database, as another workstation would hold it.
#include <QSemaphore>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <thread>

namespace testsupport {

// Opens it under `name` for the calling thread only; remove it with QSqlDatabase::removeDatabase
// when done. Throws db::DbError.
QSqlDatabase openSecondConnection(const QString& name);

// Runs `work` on the calling thread as another workstation: every shared call goes through a second
// connection. The database's failure message, empty when there was none.
QString asSecondWorkstation(const std::function<void()>& work);

// Ends the PostgreSQL server session `pid` from the connection `other`, as a restart of the server
// does, and waits until the server has let it go; false when it is still there after 10 s.
bool endServerSession(qint64 pid, const QSqlDatabase& other);

// Another workstation holding the numbering lock of `table` in an open transaction, from when the
// object is made until release() (or its end; at most 3 s).
class HeldNumbering {
public:
    HeldNumbering(const QString& table, const QString& keyColumn);
    ~HeldNumbering();
    HeldNumbering(const HeldNumbering&) = delete;
    HeldNumbering& operator=(const HeldNumbering&) = delete;
    void release();

private:
    QSemaphore m_holding, m_release;
    std::thread m_thread;
};

} // namespace testsupport
