#pragma once
// What the logged-in user may do in a window: one rights letter per rights object, read from the
// scrambled tables that the system component writes.
#include <QString>

namespace frame {

// The rights text of a rights letter ("ALLOWED", "ALLOWED, ADD NEW" ... "NOTHING"); a lower-case letter
// counts as its capital; anything else, the empty text included, is "NOTHING".
QString GetRightsText(const QString& letter);

// The rights text of the employee for the rights object of the menu key (compared ignoring case).
// "NOTHING" when the employee has no rights row, the key no rights object, or the employee's rights
// string holds no letter at the object's position. Database errors reach the caller (db::DbError).
QString GetUserRights(const QString& menuKey, int employeeCode);

// Whether that rights text holds `word` ("ADD NEW", "EDIT", "DELETE", "PRINT") as one of its words.
// Database errors reach the caller.
bool HoldsUserRight(const QString& menuKey, int employeeCode, const QString& word);

// Whether the employee's log-in is disabled; a write checks it inside its transaction, beside the
// right, so a log-in disabled since the window opened counts. Database errors reach the caller.
bool LoginDisabled(int employeeCode);

} // namespace frame
