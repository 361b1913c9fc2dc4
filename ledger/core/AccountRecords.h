#pragma once
// The chart of accounts' record operations: the checks an account must pass, saving, updating and
// deleting it with its opening rows. A refusal is answered to the window (frame::Refusal, its focus
// the refused field's control), which shows it. Database errors reach the caller as db::DbError
// after a rollback.
#include "frame/core/Refusal.h"
#include "platform/db/Keys.h"

#include <QString>
#include <optional>

namespace ledger {

enum class AccountField { None, Number, Title, Type, Nature, Parent, Description };

// What the user entered, as the window holds it.
struct AccountEntry {
    QString number; // as typed
    QString title;
    QString type;
    QString nature;                      // "General" or "Detail"
    std::optional<db::AccountNo> parent; // the chosen parent account, if any
    bool discontinue = false;
    QString urduTitle;
};

struct AccountResult {
    bool ok = false;
    AccountField focus = AccountField::None; // where a refusal puts the focus
    frame::Refusal refusal;                  // what the window shows when not ok
    bool lost = false; // refused as changed or deleted by another workstation since it was read
    explicit operator bool() const { return ok; }
};

// Where an account's level and read-only flag come from. The tree window keeps the chart's three
// levels (a Detail account on level 3); the flat window lets the nature decide alone and puts every
// Detail account on level 5.
enum class AccountShape { Tree, Flat };

// Records hold the account's number: voucher lines, a bank voucher, an opening other than zero, a
// child account, a party, party type, product or employee, or the configuration. A renumbered or
// removed account would leave them pointing nowhere; zero opening rows follow the number.
bool AccountNumberInUse(db::AccountNo accountNo);
// One of the configuration's account settings holds the number.
bool AccountNamedByConfiguration(db::AccountNo accountNo);

// A title or Urdu title as stored: line breaks become blanks, and blanks are trimmed.
QString CleanAccountText(const QString& text);

AccountResult ValidateAccountEntry(const AccountEntry& entry);
AccountResult ValidateNewAccount(const AccountEntry& entry);
// The new account with a zero opening row in the loaded current session, in one transaction.
AccountResult SaveAccount(const AccountEntry& entry, AccountShape shape = AccountShape::Tree);
AccountResult ValidateAccountUpdate(const AccountEntry& entry, db::AccountNo storedNo);
// Rewrites the account stored under storedNo and counts one change on it. A new number is refused
// while other records refer to the old one, and must be free. Given `seenChanges` (the account's
// ChangeCount as read), an account another workstation changed or deleted since is refused (lost).
AccountResult UpdateAccount(const AccountEntry& entry, db::AccountNo storedNo,
                            AccountShape shape = AccountShape::Tree,
                            std::optional<qint64> seenChanges = std::nullopt);
// Why the account may not be deleted; nothing when it may. The tree refuses a General account with
// children or a root; the flat window refuses a General account that is read-only or a root,
// whatever its children. The window asks the user before it deletes.
std::optional<frame::Refusal> DeleteRefusal(db::AccountNo accountNo, const QString& nature,
                                            const QString& title, AccountShape shape = AccountShape::Tree);
// What the window showed of the account it deletes, for DeleteRefusal() inside the delete.
struct AccountDeleteCheck {
    QString nature;
    QString title;
    AccountShape shape = AccountShape::Tree;
};
// Deletes the account and its opening rows of every session in one transaction that first holds
// the account: given `seenChanges`, refused when another workstation changed or deleted it since it
// was read (WriteAnswer::lost); given `check`, when DeleteRefusal() finds it may not go now (a child,
// an opening or a line saved meanwhile: WriteAnswer::refused). Nothing is deleted then.
frame::WriteAnswer DeleteAccountRows(db::AccountNo accountNo,
                                     std::optional<qint64> seenChanges = std::nullopt,
                                     const std::optional<AccountDeleteCheck>& check = std::nullopt);

} // namespace ledger
