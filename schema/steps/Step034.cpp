// Step 34: the accounts' openings, the sessions, the log-ins and the groups count the changes
// written to them, as master records do, so that an openings grid, an account's opening, a session,
// a user or a group saved or deleted as a window read it is refused when another workstation
// changed it meanwhile.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step034(db::Driver driver) {
    Builder b(driver);
    for (const char* table : {"SessionBalances", "SessionInfo", "LoginInfo", "sec_Groups"})
        b.add(QStringLiteral("ALTER TABLE %1 ADD COLUMN ChangeCount INTEGER NOT NULL DEFAULT 0")
                  .arg(QLatin1String(table)));
    return b.take();
}

} // namespace schema::steps
