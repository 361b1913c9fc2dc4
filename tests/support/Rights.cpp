/*
 * Puts log-in and rights-object rows straight into the shared test database, with rights letters
 * and menu keys in scrambled form.
 */
#include "tests/support/Rights.h"

#include "platform/appsystem/Scramble.h"
#include "platform/db/Db.h"

namespace testsupport::rights {

QString stored(const QString& letters) {
    return appsystem::ScrambleText(letters, static_cast<int>(letters.size()));
}

void addLogin(int employeeCode, const QString& storedRights, const QString& loginName) {
    // Without a name, code 7 gives "user7", so a second log-in for the same employee needs its own
    // name to be told apart.
    db::exec(QStringLiteral("INSERT INTO LoginInfo (LoginName, EmployeeCode, PasswordHash, RightsString) "
                            "VALUES (?, ?, ?, ?)"),
             {loginName.isEmpty() ? QStringLiteral("user%1").arg(employeeCode) : loginName, employeeCode,
              QStringLiteral("x"), storedRights});
}

void addObject(int objectId, const QString& menuKey) {
    db::exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, MenuName) VALUES (?, ?)"),
             {objectId, appsystem::ScrambleText(menuKey, 200)});
}

} // namespace testsupport::rights
