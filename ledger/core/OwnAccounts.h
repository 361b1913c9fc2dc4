#pragma once
// The accounts that a party or a product gets of its own: a postable account on level 3 under the
// party type's or the stock account, made read-only for the chart's maintenance, with a zero opening
// in the current session. None of these opens a transaction: each runs inside its owner's write.
// Database errors reach the caller as db::DbError.
#include "frame/core/Refusal.h"
#include "platform/db/Keys.h"

#include <QString>
#include <optional>

namespace ledger {

struct OwnAccount {
    db::AccountNo number = 0;
    QString title;       // stored trimmed
    QString description; // the Urdu title; stored trimmed
    db::AccountNo parent = 0;
    int sessionId = 0;
};

// Whether the chart holds the number.
bool AccountExists(db::AccountNo accountNo);
// Whether the number is a General account, one that accounts may stand under.
bool IsGeneralAccount(db::AccountNo accountNo);

// The Accounts row (the parent's type, 'Detail', level 3, read-only, made by the system) and its
// zero SessionBalances row in the session.
void CreateOwnAccount(const OwnAccount& account);

// Why an owner's account may not take the title: another account of the chart holds it already
// (titles are unique whatever their case). `accountNo` is the owner's account: a new owner's, made
// only while the number is free, or a stored owner's (`stored`), renamed only while it exists. The
// refusal names the account that holds the title and puts the focus on `focus`.
std::optional<frame::Refusal> AccountTitleRefusal(const QString& title, db::AccountNo accountNo, bool stored,
                                                  const QString& focus);

// The account's title and Urdu title follow its owner's; nothing when there is no such account.
void RenameOwnAccount(db::AccountNo accountNo, const QString& title, const QString& description);

// What keeps an owner with this account from going: a voucher line on it, or an opening other than
// zero in any session.
bool AccountHasVoucherLines(db::AccountNo accountNo);
bool AccountHasOpening(db::AccountNo accountNo);

// Removes the account and its opening rows of every session when it was made for its owner and
// nothing else names it now (another party, product or employee, or the configuration), and it has
// neither a voucher line nor an opening; else the account stays. True when it was removed.
bool RemoveOwnAccount(db::AccountNo accountNo);

} // namespace ledger
