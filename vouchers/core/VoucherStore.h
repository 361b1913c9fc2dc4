#pragma once
// Saving, updating and deleting the vouchers of the five voucher forms. No window: the checks
// answer the message, title and control to show, and each write runs in one transaction on the
// shared connection. Database errors reach the caller (db::DbError) after the rollback.
#include "frame/core/Refusal.h"
#include "platform/db/Keys.h"
#include "vouchers/core/VoucherKinds.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace vouchers {

// One grid row as the line entry leaves it: numbers as cell texts.
struct VoucherLine {
    QString accountNo;
    QString accountTitle;
    QString amount;
    QString side; // the journal's "Dr" or "Cr"; ignored by the other kinds
    QString remarks;
};

// The header boxes and the grid at the moment of saving. 0 in sessionId, businessUnitId or
// bankAccountNo means no row is chosen in that list.
struct VoucherEntry {
    VoucherKind kind = VoucherKind::CashPayment;
    int sessionId = 0;
    QDate date;
    QString number; // txt_VNo
    QString remarks;
    int businessUnitId = 0;
    db::AccountNo bankAccountNo = 0;
    QList<VoucherLine> lines;
};

// A refused check: what to show and where to put the focus (the cores' one refusal type).
using CheckFailure = frame::Refusal;
using frame::MessageIcon;

// Why a write was refused inside its transaction; nothing was changed. Changed: another workstation
// changed the voucher since the window read it.
enum class Refusal { None, Missing, ReadOnly, NoRight, Disabled, Changed };

struct SaveResult {
    std::optional<CheckFailure> failure; // set when a check refused the entry
    Refusal refusal = Refusal::None;
    qint64 voucherId = 0;
    QString voucherNo;
    // A new voucher's number as the entry showed it, and as it was saved.
    qint64 shownNumber = 0;
    qint64 number = 0;
    // The book's working date is no longer the one the settings loaded.
    bool workingDateMoved = false;
    // The failure says the write's day is closed: the window's entry moves to the working date.
    bool dayClosed = false;
    bool ok() const { return !failure && refusal == Refusal::None; }
};

// A line amount as stored: the number the text plainly is, rounded to two decimals; 0 (no amount)
// for a text that is not plainly a number ("1e15", "12abc").
db::Currency lineAmount(const QString& text);

// The kind's checks in its order; the first that fails. The dates are checked against the
// working date and the current session, or, for a voucher of an earlier session (ownSessionId),
// against that session's own days.
std::optional<CheckFailure> ValidateVoucher(const VoucherEntry& entry, int ownSessionId = 0);

// A new voucher with its lines, through the ledger's posting path. Inside the transaction every line
// passes what the window's line entry asks of it (checkLine) and names an account the kind's title
// list offers, and a bank voucher's bank is one the bank list offers: else the window's own message. Cash and journal vouchers draw
// their number again, and any kind whose number another workstation saved meanwhile takes the next
// free one; the remarks are stored as they stand. A draft the posting path refuses comes back as a
// failure, with nothing written.
// The employee's log-in must still be enabled and hold the kind's add right when it is written.
SaveResult InsertVoucher(const VoucherEntry& entry, int employeeCode);

// Rewrites the header and every line of the voucher in place (it keeps its key and number), provided
// it is not posted, the employee's log-in is enabled and its rights for the kind allow editing, and
// it still stands as the window read it: `seenChanges`, its change count then (Refusal::Changed).
SaveResult UpdateVoucher(qint64 voucherId, const VoucherEntry& entry, int employeeCode, qint64 seenChanges);

// Deletes the voucher and its lines, on the same conditions with the delete right. A voucher of a
// closed day is neither changed nor deleted, and none is saved into one (a failure naming the day).
SaveResult DeleteCurrentVoucher(VoucherKind kind, qint64 voucherId, int employeeCode, qint64 seenChanges);

// What the window shows for a refused check, and for a refusal inside the write (of a new voucher,
// an update or a delete); nothing for Refusal::None.
enum class Write { Add, Update, Delete };
frame::Refusal refusalOf(const CheckFailure& failure);
std::optional<frame::Refusal> refusalOf(Refusal refusal, Write write);
// What the window takes from a write: a refused check, and a new voucher refused for the user's
// rights or log-in, keep the entry open; a refusal inside an update goes back to browsing. A new
// voucher saved under another number than the one shown says so.
frame::WriteAnswer answerOf(const SaveResult& result, Write write);

// The voucher's entered lines (its amounts as stored), without the contra lines on the cash account or
// on `bankAccount` that the save makes.
QList<VoucherLine> LoadVoucherLines(VoucherKind kind, qint64 voucherId, db::AccountNo bankAccount);

// The voucher of the kind numbered `number` in the session; with `otherSessions`, the session's
// comes first, then the latest other session's. Nothing when there is none.
std::optional<qint64> FindVoucherByNumber(VoucherKind kind, qint64 number, int sessionId, bool otherSessions);

} // namespace vouchers
