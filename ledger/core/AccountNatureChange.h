#pragma once
// Turning a childless General account into a Detail account without a window. Only the nature
// changes: level and read-only flag keep their values.
#include "platform/db/Keys.h"

#include <QString>

namespace ledger {

// True when some account has this one as its parent.
bool accountHasChildren(db::AccountNo accountNo);

// Sets the account's nature in one transaction, committed before the answer; the number of rows
// changed (0 for an unknown account). db::DbError leaves nothing changed.
int ChangeAccountNature(db::AccountNo accountNo, const QString& nature);

} // namespace ledger
