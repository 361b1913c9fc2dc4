#pragma once
// The ledger's plain services: voucher numbers, working-date and session lookups, account
// balances, small account lookups and the next free account numbers. Vouchers are written through
// ledger/core/Posting.h. No window is needed; every statement runs on the shared connection and
// throws db::DbError on failure.
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace ledger {

// ---- Voucher numbers ----------------------------------------------------------------------------

enum class VoucherSeries { BP, BR, CP, CR, JV, SV, PV, BK, TV };

// "CP-" and the like: the three characters every VoucherNo of the series begins with.
QString VoucherPrefix(VoucherSeries series);

// The highest running number of the series in the session, plus 1; 1 when there is none.
int GetNextVoucherNo(VoucherSeries series, int sessionId);
int GetNextBPVNo(int sessionId);
int GetNextBRVNo(int sessionId);
int GetNextCPVNo(int sessionId);
int GetNextCRVNo(int sessionId);
int GetNextJVNo(int sessionId);
int GetNextSVNo(int sessionId);
int GetNextPVNo(int sessionId);

// ---- Working dates and sessions -----------------------------------------------------------------

// The working-date record of the day; 0 when the day has none.
qint64 GetDailyBalancesID(const QDate& day);
// The session's first and last day; the loaded working date when the session or the day is missing.
QDate GetSessionFrom(int sessionId);
QDate GetSessionTo(int sessionId);
// SessionTo with useSessionTo, else SessionFrom; the current date and time when missing.
QDateTime GetSessionDate(int sessionId, bool useSessionTo);

// ---- Account lookups ----------------------------------------------------------------------------

// The account whose number the text spells; 0 when none, and without a query when the text is not
// a whole decimal number.
db::AccountNo FindAccountNo(const QString& typed);
QString GetAccountNo(db::AccountNo accountNo);      // the number as text, empty when no such account
QString GetAccountTitle(db::AccountNo accountNo);   // empty when none
QString GetAccountType(db::AccountNo accountNo);    // empty when none
QString GetAccountLevel(db::AccountNo accountNo);   // "5" when none
db::AccountNo GetPartyTypeAccount(int partyTypeId); // 0 when none
QString GetPartyAccountNo(int partyId);             // empty when none

// ---- Balances -----------------------------------------------------------------------------------

// Signed, positive = debit: the session opening plus the lines of the session dated before the day.
// An account without an opening row in the session counts its lines from zero.
db::Currency GetOpeningBalanceAsOf(int sessionId, db::AccountNo accountNo, const QDate& day);
// The same opening as three columns of another statement, so that a report's lines bring it in the
// same round trip: `with` begins that statement, `columns` continues its select list, the opening
// read once however many rows the statement returns (the session's opening and the debits and
// credits kept before the day). OpeningFromColumns() adds them up as GetOpeningBalanceAsOf does.
struct OpeningColumns {
    QString with;        // "WITH AsOf AS (…) "
    QString columns;     // ", (…) AS AsOfOpening, (…) AS AsOfDebit, (…) AS AsOfCredit"
    QVariantList params; // the with's
};
OpeningColumns OpeningBalanceAsOfColumns(int sessionId, db::AccountNo accountNo, const QDate& day);
db::Currency OpeningFromColumns(const QVariant& opening, const QVariant& debit, const QVariant& credit);
// The same over the whole session (wholeSession) or before the day. A database error reaches the
// caller, so that it is never shown as a zero balance.
db::Currency GetAccountBalance(db::AccountNo accountNo, const QDate& day, int sessionId, bool wholeSession);

// ---- Next account numbers -----------------------------------------------------------------------

// The highest child of the parent + 1; the parent + 1 when it has no child.
db::AccountNo GetNextAccountNo(db::AccountNo parentAccountNo);
// The highest child + the step of the parent's trailing zeros; 0 when no number can be proposed.
db::AccountNo GetNextChildAccountNo(db::AccountNo parentAccountNo);
// Under the party type's associated account; 0 when the type or its account is missing.
db::AccountNo GetNextPartyAccountNo(int partyTypeId);
// Under the configuration's stock account as stored now; 0 when none is configured.
db::AccountNo GetNextProductAccountNo();

// The product openings are the stock figures of documents/core (StockAtDate.h), which know how each
// document kind moves stock.

} // namespace ledger
