#pragma once
// The writes of the master-data lists: one row of one table, inserted, updated or deleted in a
// transaction that first re-checks the user's right on the window's menu key and the list's rules
// (duplicate titles and codes, the records that still use a row). Nothing here asks the user: each
// check answers a Refusal for the window to show after the transaction has gone.
#include "frame/core/Refusal.h"
#include "platform/db/Db.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <variant>

namespace frame {

// A column and the value written to it (a plain identifier from our code, a bound value).
struct MasterValue {
    QString column;
    QVariant value;
};

// No other row may hold this value in the column: texts compare ignoring case and surrounding
// blanks, numbers as they are.
struct DuplicateRule {
    QString column;
    QVariant value;
    bool text = true;
    Refusal refusal;
    bool onInsert = true;
    bool onUpdate = true;
};

// A row of `table` whose `column` holds the key keeps the record in use.
struct UsageRule {
    QString table;
    QString column;
    Refusal refusal;
};

// A text column's length, and the field's name and box for the refusal of a text it can't take.
struct TextColumn {
    QString column;
    int length = 0;
    QString field;
    QString focus;
};

// A value the write must carry, as the window's validation list asks for it: a text of more than
// blanks, a row chosen from a list (a key, neither NULL nor 0), or any value (not NULL).
enum class Required { Text, Key, Value };
struct RequiredValue {
    QString column;
    Required kind = Required::Text;
    Refusal refusal;
};
// One of a validation list, refused with an information box (`title` empty: the program's).
RequiredValue requiredValue(const char* column, Required kind, const char* message, const char* title,
                            const char* focus);

struct MasterTable {
    QString table;
    QString key;
    QString menuKey; // the rights object re-checked in every write; empty: none
    int employeeCode = 0;
    QList<TextColumn> texts; // refused when too long or holding a NUL, before every insert and update
    // The table's validation list, in its order; each kind's core holds its own (a second program
    // writing the table meets it as the window does). Checked first in every insert and update.
    QList<RequiredValue> required = {};
};

// The first required value the write lacks, with its refusal; a column the write does not write is
// not asked for. Nothing when all are there.
std::optional<Refusal> requiredRefusal(const QList<RequiredValue>& required,
                                       const QList<MasterValue>& values);

// The rows that go with a master row, written in its transaction: `before` runs before the row is
// updated or deleted, `after` after it is inserted, updated or deleted. A refusal from either rolls the whole
// write back and is answered instead.
struct WithinWrite {
    std::function<std::optional<Refusal>(qint64 key)> before;
    std::function<std::optional<Refusal>(qint64 key)> after;
};

// The column in which every master row, account, the company profile and the settings row count the
// changes written to them; claimRow() takes such a row as a window read it.
using db::claimRow;
using db::kChangeCount;
using db::RowClaim;
// What a claim that failed answers: the row gone, or changed meanwhile (changedMeanwhile(), "record");
// the window shows the record again as it now stands.
Refusal claimRefusal(RowClaim claim, bool deleting);

// A table of one row (the company profile, the settings): `write(exists)` adds the row or rewrites
// it, in a transaction that first takes the row as the window read it, `seenChanges` being the
// count read with it and nothing when the table was read empty. A row that another workstation
// added, changed or removed since is refused (claimRefusal()), nothing written. Throws db::DbError.
std::optional<Refusal> saveOneRow(const QString& table, const QString& keyColumn,
                                  std::optional<qint64> seenChanges,
                                  const std::function<void(bool exists)>& write);

// Why the employee may not do `right` ("ADD NEW", "EDIT", "DELETE") on the menu key: a disabled
// log-in or a missing right; nothing when allowed. Throws db::DbError.
std::optional<Refusal> rightRefusal(const MasterTable& table, const QString& right);

// The first rule another row breaks (`exceptKey` 0 on an insert, else the row's own key).
std::optional<Refusal> findDuplicate(const MasterTable& table, const QList<DuplicateRule>& rules,
                                     qint64 exceptKey);

// The first usage rule a row of another table meets for the key.
std::optional<Refusal> findUsage(const QList<UsageRule>& rules, qint64 key);

// Inserts the row; its new key, or why not (right, text, duplicate). Throws db::DbError.
std::variant<qint64, Refusal> insertMaster(const MasterTable& table, const QList<MasterValue>& values,
                                           const QList<DuplicateRule>& rules, const WithinWrite& within = {});
// Updates the row and counts one change on it: nothing (written), why not (right, text, duplicate:
// WriteAnswer::refused), or a row gone meanwhile, or, given `seenChanges` (the count read with the
// row), one another workstation changed since (WriteAnswer::lost, nothing written). Throws db::DbError.
WriteAnswer updateMaster(const MasterTable& table, qint64 key, const QList<MasterValue>& values,
                         const QList<DuplicateRule>& rules, const WithinWrite& within = {},
                         std::optional<qint64> seenChanges = std::nullopt);
// The messages of the TableRelationships rules on the table whose referring rows hold the key, each
// after a line break; empty when none does. Rules naming a table or column the book lacks are passed
// over. Throws db::DbError.
QString tableRulesInUse(const QString& table, const QString& keyColumn, qint64 key);

// Deletes the row unless a rule still finds it in use (the TableRelationships rules too when
// `tableRules`: WriteAnswer::refused), or it went meanwhile, or, given `seenChanges`, another
// workstation changed it since (WriteAnswer::lost); nothing when it went. Throws db::DbError.
WriteAnswer deleteMaster(const MasterTable& table, qint64 key, const QList<UsageRule>& usage, bool tableRules,
                         const WithinWrite& within = {}, std::optional<qint64> seenChanges = std::nullopt);

// The first value too long for its column among `texts`, or holding a NUL (PostgreSQL refuses
// either with its own words where SQLite stores it), refused naming the field; nothing when all fit.
std::optional<Refusal> textRefusal(const QList<TextColumn>& texts, const QList<MasterValue>& values);

// The highest whole number of the column plus one (1 for an empty table).
qint64 nextNumber(const QString& table, const QString& column);

} // namespace frame
