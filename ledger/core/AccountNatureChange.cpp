/*
 * Counts an account's children and rewrites its nature; ChangeAccountNature does not make the
 * count itself, so a caller that wants childless accounts only must ask accountHasChildren first.
 */
#include "ledger/core/AccountNatureChange.h"

#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

namespace ledger {

bool accountHasChildren(db::AccountNo accountNo) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ParentAccount = ?"), {accountNo})
               .toLongLong() > 0;
}

int ChangeAccountNature(db::AccountNo accountNo, const QString& nature) {
    db::Transaction transaction;
    // Raising ChangeCount lets a window holding the earlier count notice the change.
    const int changed = db::exec(
        QStringLiteral(
            "UPDATE Accounts SET AccountNature = ?, ChangeCount = ChangeCount + 1 WHERE AccountNo = ?"),
        {nature.trimmed(), accountNo});
    transaction.commit();
    return changed;
}

} // namespace ledger
