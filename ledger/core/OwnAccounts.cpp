/*
 * Creates, renames and removes Detail accounts that belong to another record, and answers the
 * questions asked around those steps. CreateOwnAccount() marks an account ThroughSystemOnly, and
 * RemoveOwnAccount() deletes nothing without that mark. No transaction is opened here, so the
 * paired statements of creating and removing stand or fall together only inside a transaction of
 * the caller.
 */
#include "ledger/core/OwnAccounts.h"

#include "ledger/core/AccountRecords.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/OpeningBalances.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"

namespace ledger {

namespace {

using db::sql;

// The statement must return a count in its first column.
bool any(const char* text, const QVariantList& params) {
    return db::scalar(sql(text), params).toLongLong() > 0;
}

} // namespace

// A number that cannot be a stored key is answered without a query.
bool AccountExists(db::AccountNo accountNo) {
    if (!db::isStorableKey(accountNo))
        return false;

    return any("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ?", {accountNo});
}

bool IsGeneralAccount(db::AccountNo accountNo) {
    if (!db::isStorableKey(accountNo))
        return false;

    return any("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ? AND UPPER(TRIM(AccountNature)) = 'GENERAL'",
               {accountNo});
}

// The type is copied from the parent and is empty when the parent does not exist.
void CreateOwnAccount(const OwnAccount& account) {
    db::exec(sql("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
                 "AccountLevel, Description, Discontinue, ReadOnly, ThroughSystemOnly) "
                 "VALUES (?, ?, ?, 'Detail', ?, 3, ?, 0, 1, 1)"),
             {account.number, account.title.trimmed(), GetAccountType(account.parent), account.parent,
              account.description.trimmed()});
    // The zero row makes the account appear in sessionOpenings(), which skips accounts without a
    // row in the session.
    db::exec(sql("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                 "VALUES (?, ?, 0, 0, 0)"),
             {account.sessionId, account.number});
}

// Pass stored as true for a rename and false for a new account. When that does not match the
// table, the title is not judged and nullopt comes back.
std::optional<frame::Refusal> AccountTitleRefusal(const QString& title, db::AccountNo accountNo, bool stored,
                                                  const QString& focus) {
    if (accountNo <= 0 || AccountExists(accountNo) != stored)
        return std::nullopt;
    // Leaving out the account's own number lets it keep its title or change just the case. With
    // several holders the lowest number is reported.
    const db::Recordset holder =
        db::Recordset::open(sql("SELECT AccountNo, AccountTitle FROM Accounts "
                                "WHERE UPPER(AccountTitle) = UPPER(CAST(? AS VARCHAR(100))) "
                                "AND AccountNo <> ? ORDER BY AccountNo"),
                            {title.trimmed(), accountNo});
    if (holder.eof())
        return std::nullopt;
    return frame::Refusal{QStringLiteral("Account Title Already Exists (%1 - %2), Please Choose Another Name")
                              .arg(QString::number(holder.value(0).toLongLong()), holder.value(1).toString()),
                          QStringLiteral("Repetation Discouraged"), frame::MessageIcon::Information, focus};
}

void RenameOwnAccount(db::AccountNo accountNo, const QString& title, const QString& description) {
    db::exec(sql("UPDATE Accounts SET AccountTitle = ?, Description = ?, ChangeCount = ChangeCount + 1 "
                 "WHERE AccountNo = ?"),
             {title.trimmed(), description.trimmed(), accountNo});
}

bool AccountHasVoucherLines(db::AccountNo accountNo) {
    return any("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?", {accountNo});
}

// Looks across all sessions; the zero row from CreateOwnAccount() does not count as an opening.
bool AccountHasOpening(db::AccountNo accountNo) {
    return db::scalar(sql("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ? AND ") +
                          holdsOpening(sql("OpeningBal")),
                      {accountNo})
               .toLongLong() > 0;
}

bool RemoveOwnAccount(db::AccountNo accountNo) {
    if (accountNo <= 0)
        return false;
    if (!any("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ? AND ThroughSystemOnly = 1", {accountNo}))
        return false;
    // The owner's own row is gone by now, so whatever still names the account keeps it.
    if (AccountNumberInUse(accountNo))
        return false;
    // The balance rows of every session go before the account, so none is left naming an account
    // that no longer exists.
    db::exec(sql("DELETE FROM SessionBalances WHERE AccountNo = ?"), {accountNo});
    db::exec(sql("DELETE FROM Accounts WHERE AccountNo = ?"), {accountNo});
    return true;
}

} // namespace ledger
