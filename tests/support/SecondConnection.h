#pragma once
// A second connection to the test database, as another workstation would hold it.
#include <QSqlDatabase>
#include <QString>

namespace testsupport {

// Opens it under `name` for the calling thread only; remove it with QSqlDatabase::removeDatabase
// when done. Throws db::DbError.
QSqlDatabase openSecondConnection(const QString& name);

} // namespace testsupport
