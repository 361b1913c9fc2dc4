#pragma once
// Moving every transaction of one date to another date of the current session without a window:
// the checks on the two dates, and the statements of each scope in one transaction.
#include "frame/core/Refusal.h"

#include <QDate>
#include <optional>

namespace ledger {

enum class DateChangeScope {
    Accounts,  // vouchers entered by hand
    Inventory, // inventory documents and the vouchers made by posting
    Both,      // inventory documents and every voucher
};

enum class DateChangeCheck {
    Ok,
    FromMissing,
    ToMissing,
    FromBeforeSession,
    FromAfterWorkingDate,
    ToBeforeSession,
    ToAfterWorkingDate,
};

// The first check that fails, in the order the window asks them; both limits are inclusive and
// equal dates pass.
DateChangeCheck checkDateChange(const QDate& from, const QDate& to, const QDate& sessionFrom,
                                const QDate& workingDate);

// The message of a failed check, its focus on the picker named `fromControl` or `toControl`; nothing
// for Ok.
std::optional<frame::Refusal> dateChangeRefusal(DateChangeCheck check, const QString& fromControl,
                                                const QString& toControl);

// The window's checks against the current session's start and the working date the settings hold,
// with its messages (focus on "dtp_From" or "dtp_To"); nothing when the dates may be changed.
std::optional<frame::Refusal> dateChangeRefused(const QDate& from, const QDate& to);

struct DateChangeCounts {
    int vouchers = 0;
    int documents = 0;
    std::optional<frame::Refusal> refused{}; // dateChangeRefused() said no: nothing changed
};

// The scope's statements in one transaction, after dateChangeRefused() inside it, committed before
// the answer. The moved vouchers take
// the working-date record of `to` (0 when it has none). db::DbError leaves nothing changed.
DateChangeCounts ChangeTransactionsDate(const QDate& from, const QDate& to, DateChangeScope scope);

} // namespace ledger
