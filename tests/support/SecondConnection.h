#pragma once
// A second connection to the test database, as another workstation would hold it.
#include <QSqlDatabase>
#include <QString>

#include <functional>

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

} // namespace testsupport
