#pragma once
// The debits and credits kept for each account and day of a session (AccountDayBalances), which
// the database writes with every voucher line: the check that recomputes them from the lines and
// the maintenance that builds them again from the lines.
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>

namespace ledger {

// A day whose kept sums differ from its lines' (a missing row counts as noughts).
struct KeptDayMismatch {
    int sessionId = 0;
    db::AccountNo accountNo = 0;
    QDate day;
    db::Currency keptDebit, keptCredit;
    db::Currency lineDebit, lineCredit;
    // A sum past what the program holds (a book saved before such a day was refused): the amounts
    // above are left at nought.
    bool tooLarge = false;
};

// Every day of the book whose kept sums differ from its lines, in session, account and day order;
// empty when they agree to the ten-thousandth. Reads every line once.
QList<KeptDayMismatch> checkKeptBalances();

// Builds the kept days again from the lines, in one transaction that holds every voucher writer off
// meanwhile (joining the caller's when it has one). Answers the number of days kept. Throws
// db::DbError.
int rebuildKeptBalances();

} // namespace ledger
