#pragma once
// The logged-in employee's rights on configuration windows, as the rights tables hold them.
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "tests/support/Rights.h"

#include <QStringList>

namespace configtest {

// One letter per menu key, in order; no letters: no log-in row at all.
inline void grantRights(const QString& letters, const QStringList& menuKeys) {
    const int employee = appsystem::AppSystem::instance().LoggedInEmployeeCode();
    db::exec(QStringLiteral("DELETE FROM LoginInfo"));
    db::exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    if (letters.isEmpty())
        return;
    testsupport::rights::addLogin(employee, testsupport::rights::stored(letters), QStringLiteral("admin"));
    for (int i = 0; i < menuKeys.size(); ++i)
        testsupport::rights::addObject(i + 1, menuKeys.at(i));
}

} // namespace configtest
