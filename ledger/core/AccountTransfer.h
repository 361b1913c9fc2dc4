#pragma once
// Moving one account's ledger entries to another without a window: every voucher line of the from
// account within the session and dates is made to point at the to account, and, when both accounts
// belong to parties, the from party's inventory documents within the same criteria go to the to
// party. Amounts, sides, numbers, dates and vouchers stay as they are.
#include "platform/db/Keys.h"

#include <QDate>
#include <optional>

namespace ledger {

struct TransferCriteria {
    db::AccountNo fromAccount = 0;
    db::AccountNo toAccount = 0;
    std::optional<int> sessionId; // none: every session
    QDate dateFrom;               // null: no date condition
    QDate dateTo;                 // null: only the day dateFrom
};

struct TransferCounts {
    int lines = 0;     // voucher lines moved
    int documents = 0; // inventory documents given the to account's party
};

// Both statements in one transaction, committed before the answer. db::DbError leaves nothing changed.
TransferCounts TransferAccountData(const TransferCriteria& criteria);

} // namespace ledger
