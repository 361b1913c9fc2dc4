#pragma once
// The one settings row (gen_AppConfig) as the configuration window edits it: read whole, written
// whole by one statement in a transaction that holds the row as it was read.
#include "frame/core/Refusal.h"
#include "platform/db/Keys.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace config {

// The columns the window writes, in the order the statements name them.
const QStringList& styleColumns();   // the seven style texts
const QStringList& optionColumns();  // the eight flags
const QStringList& accountColumns(); // the eighteen accounts

struct AppConfigRow {
    QMap<QString, QString> styles;         // trimmed text, '' when empty
    QString backUpAlias;                   // stored trimmed; NULL when blank
    QMap<QString, bool> options;           // absent: false
    QMap<QString, db::AccountNo> accounts; // absent or not above 0: NULL
    std::optional<int> cashPartyId;        // nullopt: NULL
    std::optional<int> cashBusinessUnitId; // nullopt: NULL
    qint64 changeCount = 0;                // the row's ChangeCount as read
};

// The stored row; nullopt when the table has none. Throws db::DbError.
std::optional<AppConfigRow> loadAppConfig();

// Inserts the row when the table has none, else updates it. `seenChanges` is the count read with the
// row, nothing when the table was read empty: a row another workstation added, changed or removed
// since is refused (changedMeanwhile()) and nothing is written. Throws db::DbError.
std::optional<frame::Refusal> saveAppConfig(const AppConfigRow& row, std::optional<qint64> seenChanges);

// A backup name is a plain file name: letters, digits, "-" and "_", at most 16 characters.
inline constexpr int kBackupAliasLength = 16;
bool isValidBackupAlias(const QString& alias);

} // namespace config
