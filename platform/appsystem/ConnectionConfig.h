#pragma once
// Where the shared connection goes, kept in the user's settings (organisation "Munaro", application
// "Accounts", group "Connection"). No password is ever kept: libpq takes it from ~/.pgpass or
// PGPASSWORD.
#include "platform/db/Db.h"

#include <QString>

namespace appsystem {

// An SQLite file named here is used instead of the settings (for tests and for trying the program).
inline constexpr const char* kDatabaseOverrideVariable = "ACCOUNTS_DB";

// Throws Refusal when the group holds a key or a Driver the program does not know: a misspelt
// setting must not quietly open another book.
db::ConnectionSettings loadConnectionSettings();
void saveConnectionSettings(const db::ConnectionSettings& settings);
// The SQLite file used when the settings name none: accounts.db in the program's data folder.
QString defaultSqliteFile();
// What the main window's caption shows: the SQLite file, or "host:port/database".
QString describeServer(const db::ConnectionSettings& settings);

// Why a connection could not be opened, in the program's words where the client library's text is
// one it knows (no such database, a refused password); `details` then keeps that text.
struct ConnectFailure {
    QString message;
    QString details;
};
ConnectFailure connectFailure(const db::ConnectionSettings& settings, const QString& clientText);

} // namespace appsystem
