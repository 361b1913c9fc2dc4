#pragma once
// Users and rights rows as the system component stores them, for tests of who may do what.
#include <QString>

namespace testsupport::rights {

// A rights string as stored: its letters, each flipped by the key, with no marker.
QString stored(const QString& letters);

// A log-in row for the employee with the stored rights string (its password hash is a dummy); the
// log-in name is "user<code>" unless one is given.
void addLogin(int employeeCode, const QString& storedRights, const QString& loginName = {});

// A rights object: the position of the menu key's letter in every rights string.
void addObject(int objectId, const QString& menuKey);

} // namespace testsupport::rights
