#pragma once
// Where the shared connection goes, kept in the user's settings (organisation "Munaro", application
// "Accounts", group "Connection"). No password is ever kept: libpq takes it from ~/.pgpass or
// PGPASSWORD.
#include "platform/db/Db.h"

#include <QString>

namespace appsystem {

// An SQLite file named here is used instead of the settings (for tests and for trying the program).
inline constexpr const char* kDatabaseOverrideVariable = "ACCOUNTS_DB";

db::ConnectionSettings loadConnectionSettings();
void saveConnectionSettings(const db::ConnectionSettings& settings);
// The SQLite file used when the settings name none: accounts.db in the program's data folder.
QString defaultSqliteFile();
// What the main window's caption shows: the SQLite file, or "host:port/database".
QString describeServer(const db::ConnectionSettings& settings);

} // namespace appsystem
