/*
 * Answers the ledger's small questions by reading the database: the next voucher or account
 * number, a session's dates, an account's fields and its balance. Nothing here writes, so a number
 * handed out is not reserved and comes again until a record holding it is saved. Balances are
 * built from the session's opening and the kept day sums, and the party and product numbering
 * first looks up a parent account, then counts on under it. A row that is not found is answered
 * with a fallback (0, 1, an empty text, level 5, a current date), which the caller has to tell
 * from a real value.
 */
#include "ledger/core/LedgerServices.h"

#include "frame/core/AppSettings.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace ledger {

namespace {

using db::sql;

// An invalid value and a database NULL both give the fallback, so callers cannot tell an absent
// row from an empty column.
qint64 keyOr(const QVariant& value, qint64 fallback) {
    return value.isValid() && !value.isNull() ? value.toLongLong() : fallback;
}

QString textOr(const QVariant& value) {
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// The highest child + 1, or the parent + 1 while it has none.
db::AccountNo nextUnder(db::AccountNo parent) {
    // Gaps are not filled: under parent 1200 the children 1201 and 1205 give 1206, and no children
    // give 1201.
    const QVariant highest =
        db::scalar(sql("SELECT MAX(AccountNo) FROM Accounts WHERE ParentAccount = ?"), {parent});
    if (!highest.isValid() || highest.isNull())
        return parent + 1;
    return highest.toLongLong() + 1;
}

// Opening plus debits less credits, so a debit balance is positive. Without wholeSession only the
// days before `day` count, the day itself being left out; with it `day` is ignored.
db::Currency balance(db::AccountNo accountNo, const QDate& day, int sessionId, bool wholeSession) {
    // The left joins let an account without an opening row in the session still count its days.
    // The account's kept days of the session, not its lines: one a day at most, however many lines
    // a day holds.
    static const QString sums = sql("SELECT SUM(k.Debit) AS Debit, SUM(k.Credit) AS Credit ");
    const QString days =
        sums + (wholeSession ? sql("FROM AccountDayBalances k WHERE k.SessionID = ? AND k.AccountNo = ?")
                             : sql("FROM AccountDayBalances k "
                                   "WHERE k.SessionID = ? AND k.AccountNo = ? AND k.BalanceDate < ?"));
    const QString text =
        sql("SELECT COALESCE(sb.OpeningBal, 0) AS OpeningBal, COALESCE(t.Debit, 0) AS Debit, "
            "COALESCE(t.Credit, 0) AS Credit "
            "FROM Accounts a "
            "LEFT JOIN SessionBalances sb ON sb.AccountNo = a.AccountNo AND sb.SessionID = ? "
            "LEFT JOIN (") +
        days + sql(") t ON 1 = 1 WHERE a.AccountNo = ?");
    // The values follow the placeholders through the text: the opening's session, the inner
    // query's session and account, the day only when that query asks for it, and the outer account
    // last.
    QVariantList params{sessionId, sessionId, accountNo};
    if (!wholeSession)
        params << day;
    params << accountNo;
    auto rs = db::Recordset::open(text, params);
    // The inner sums always form exactly one row, even without kept days, so an empty answer means
    // that the account itself does not exist.
    if (rs.isEmpty())
        return {};
    // An opening of 100 with debits of 50 and credits of 30 gives 120.
    return rs.money(sql("OpeningBal")) + rs.money(sql("Debit")) - rs.money(sql("Credit"));
}

} // namespace

// ---- Voucher numbers ----------------------------------------------------------------------------

QString VoucherPrefix(VoucherSeries series) {
    // Each prefix must stay three characters long: GetNextVoucherNo() compares the first three
    // characters of a number and reads its digits from the fourth.
    switch (series) {
    case VoucherSeries::BP:
        return sql("BP-");
    case VoucherSeries::BR:
        return sql("BR-");
    case VoucherSeries::CP:
        return sql("CP-");
    case VoucherSeries::CR:
        return sql("CR-");
    case VoucherSeries::JV:
        return sql("JV-");
    case VoucherSeries::SV:
        return sql("SV-");
    case VoucherSeries::PV:
        return sql("PV-");
    case VoucherSeries::BK:
        return sql("BK-");
    case VoucherSeries::TV:
        return sql("TV-");
    }
    return {};
}

// Numbers run apart for each series and session. With CP-9 and CP-10 stored, CP-10 is found and
// the answer is 11.
int GetNextVoucherNo(VoucherSeries series, int sessionId) {
    // The highest number is the longest, and among the longest the last in order (CP-10 ranks above
    // CP-9): one step down the series index. Wide enough for a number stored at the top of the range;
    // the posting refuses what follows it.
    const QVariant next = db::scalar(sql("SELECT CAST(SUBSTR(VoucherNo, 4) AS BIGINT) + 1 FROM Voucher "
                                         "WHERE SUBSTR(VoucherNo, 1, 3) = ? AND SessionID = ? "
                                         "ORDER BY LENGTH(VoucherNo) DESC, VoucherNo DESC LIMIT 1"),
                                     {VoucherPrefix(series), sessionId});
    if (!next.isValid() || next.isNull())
        return 1;
    // Held at the top of int: a stored 2147483647 would give 2147483648, which the cast alone
    // would turn negative.
    return static_cast<int>(std::min<qint64>(next.toLongLong(), std::numeric_limits<int>::max()));
}

// This and the six functions after it only choose the series; the numbering rules are all in
// GetNextVoucherNo().
int GetNextBPVNo(int sessionId) {
    return GetNextVoucherNo(VoucherSeries::BP, sessionId);
}
int GetNextBRVNo(int sessionId) {
    return GetNextVoucherNo(VoucherSeries::BR, sessionId);
}
int GetNextCPVNo(int sessionId) {
    return GetNextVoucherNo(VoucherSeries::CP, sessionId);
}
int GetNextCRVNo(int sessionId) {
    return GetNextVoucherNo(VoucherSeries::CR, sessionId);
}
int GetNextJVNo(int sessionId) {
    return GetNextVoucherNo(VoucherSeries::JV, sessionId);
}
int GetNextSVNo(int sessionId) {
    return GetNextVoucherNo(VoucherSeries::SV, sessionId);
}
int GetNextPVNo(int sessionId) {
    return GetNextVoucherNo(VoucherSeries::PV, sessionId);
}

// ---- Working dates and sessions -----------------------------------------------------------------

qint64 GetDailyBalancesID(const QDate& day) {
    // Any working date's row counts, current or closed; 0 means the day has none.
    return keyOr(db::scalar(sql("SELECT DailyBalancesID FROM DailyBalances WHERE DailyDate = ?"), {day}), 0);
}

QDate GetSessionFrom(int sessionId) {
    const QDate d = db::Recordset::toDate(
        db::scalar(sql("SELECT SessionFrom FROM SessionInfo WHERE SessionID = ?"), {sessionId}));
    // An unknown session or an empty date gives the loaded working date, so the answer does not
    // show that the session was missing.
    return d.isValid() ? d : frame::AppSettings.WorkingDate;
}

QDate GetSessionTo(int sessionId) {
    const QDate d = db::Recordset::toDate(
        db::scalar(sql("SELECT SessionTo FROM SessionInfo WHERE SessionID = ?"), {sessionId}));
    return d.isValid() ? d : frame::AppSettings.WorkingDate;
}

QDateTime GetSessionDate(int sessionId, bool useSessionTo) {
    const QString text = useSessionTo ? sql("SELECT SessionTo FROM SessionInfo WHERE SessionID = ?")
                                      : sql("SELECT SessionFrom FROM SessionInfo WHERE SessionID = ?");
    const QDate d = db::Recordset::toDate(db::scalar(text, {sessionId}));
    // A date found is given at midnight. The fallback is the database clock's present moment, not
    // the working date as in the two functions above.
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : db::clock::now();
}

// ---- Account lookups ----------------------------------------------------------------------------

db::AccountNo FindAccountNo(const QString& typed) {
    // One to nine digits and nothing else, so the conversion below cannot overflow and signs,
    // letters or inner blanks find no account. " 0012 " is trimmed and looks for account 12.
    static const QRegularExpression whole(sql("^[0-9]{1,9}$"));
    const QString text = typed.trimmed();
    if (!whole.match(text).hasMatch())
        return 0;
    return keyOr(db::scalar(sql("SELECT AccountNo FROM Accounts WHERE AccountNo = ?"), {text.toLongLong()}),
                 0);
}

QString GetAccountNo(db::AccountNo accountNo) {
    if (!db::isStorableKey(accountNo))
        return {}; // a typed number no account can have

    const QVariant v = db::scalar(sql("SELECT AccountNo FROM Accounts WHERE AccountNo = ?"), {accountNo});
    // The number comes back as text only when the account exists, so an empty answer serves as the
    // existence test.
    return v.isValid() && !v.isNull() ? QString::number(v.toLongLong()) : QString();
}

QString GetAccountTitle(db::AccountNo accountNo) {
    if (!db::isStorableKey(accountNo))
        return {}; // a typed number no account can have

    return textOr(db::scalar(sql("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?"), {accountNo}));
}

QString GetAccountType(db::AccountNo accountNo) {
    if (!db::isStorableKey(accountNo))
        return {}; // a typed number no account can have

    return textOr(db::scalar(sql("SELECT AccountType FROM Accounts WHERE AccountNo = ?"), {accountNo}));
}

QString GetAccountLevel(db::AccountNo accountNo) {
    // An account that cannot exist or is not found reads as level 5, the level the flat window
    // gives its Detail accounts.
    if (!db::isStorableKey(accountNo))
        return sql("5");

    const QVariant v = db::scalar(sql("SELECT AccountLevel FROM Accounts WHERE AccountNo = ?"), {accountNo});
    return v.isValid() && !v.isNull() ? QString::number(v.toLongLong()) : sql("5");
}

db::AccountNo GetPartyTypeAccount(int partyTypeId) {
    // 0 for an unknown party type or one without an account; GetNextPartyAccountNo() relies on it.
    return keyOr(db::scalar(sql("SELECT AssociatedAccouunt FROM gen_PartyTypesInfo WHERE PartyTypeID = ?"),
                            {partyTypeId}),
                 0);
}

QString GetPartyAccountNo(int partyId) {
    const QVariant v = db::scalar(sql("SELECT AccountNo FROM gen_PartiesInfo WHERE PartyID = ?"), {partyId});
    return v.isValid() && !v.isNull() ? QString::number(v.toLongLong()) : QString();
}

// ---- Balances -----------------------------------------------------------------------------------

db::Currency GetOpeningBalanceAsOf(int sessionId, db::AccountNo accountNo, const QDate& day) {
    return balance(accountNo, day, sessionId, false);
}

// For a statement that needs the opening beside its own rows: `with` goes before its SELECT,
// `columns` after its last selected column (hence the leading comma), and the values before its
// own, as their placeholders come first.
OpeningColumns OpeningBalanceAsOfColumns(int sessionId, db::AccountNo accountNo, const QDate& day) {
    // The kept days read once; named three times, so that both databases keep its one row rather
    // than read it again for each of the statement's rows (joined, PostgreSQL read it again for each
    // voucher it found), and each column a subquery of the select list that names nothing else.
    static const QString with =
        sql("WITH AsOf AS (SELECT (SELECT sb.OpeningBal FROM SessionBalances sb WHERE sb.SessionID = ? AND "
            "sb.AccountNo = ?) AS Opening, SUM(k.Debit) AS Debit, SUM(k.Credit) AS Credit FROM "
            "AccountDayBalances k "
            "WHERE k.SessionID = ? AND k.AccountNo = ? AND k.BalanceDate < ?) ");
    static const QString columns =
        sql(", (SELECT AsOf.Opening FROM AsOf) AS AsOfOpening, (SELECT AsOf.Debit FROM "
            "AsOf) AS AsOfDebit, (SELECT AsOf.Credit FROM AsOf) AS AsOfCredit");
    // Nothing is coalesced here: without an opening row or earlier days these columns are NULL,
    // while the one row is still there.
    return {with, columns, {sessionId, accountNo, sessionId, accountNo, day}};
}

db::Currency OpeningFromColumns(const QVariant& opening, const QVariant& debit, const QVariant& credit) {
    // The same sum as in balance(); the two must change together, or a report's opening would
    // differ from GetOpeningBalanceAsOf().
    return db::Currency::fromVariant(opening) + db::Currency::fromVariant(debit) -
           db::Currency::fromVariant(credit);
}

db::Currency GetAccountBalance(db::AccountNo accountNo, const QDate& day, int sessionId, bool wholeSession) {
    return balance(accountNo, day, sessionId, wholeSession);
}

// ---- Next account numbers -----------------------------------------------------------------------

db::AccountNo GetNextAccountNo(db::AccountNo parentAccountNo) {
    return nextUnder(parentAccountNo);
}

db::AccountNo GetNextChildAccountNo(db::AccountNo parentAccountNo) {
    const QVariant highest =
        db::scalar(sql("SELECT MAX(AccountNo) FROM Accounts WHERE ParentAccount = ?"), {parentAccountNo});
    // Unlike nextUnder(), a parent without children gets no first number here but 0.
    if (!highest.isValid() || highest.isNull())
        return 0;
    const QString parent = QString::number(parentAccountNo);
    static const struct {
        const char* zeros;
        int step;
    } steps[] = {{"00000", 10000}, {"0000", 1000}, {"000", 100}, {"00", 10}, {"0", 1}};
    // The longest run of zeros must be tried first, as a parent ending in "00000" also ends in
    // "0". The step is one digit below the run, which leaves zeros for the next level: parent
    // 1200000 with highest child 1230000 gives 1240000, and parent 1200 with highest child 1230
    // gives 1240.
    for (const auto& s : steps)
        if (parent.endsWith(QLatin1String(s.zeros)))
            return highest.toLongLong() + s.step;
    // A parent that does not end in zero, such as 1205, has no digits left for children.
    return 0;
}

db::AccountNo GetNextPartyAccountNo(int partyTypeId) {
    const db::AccountNo parent = GetPartyTypeAccount(partyTypeId);
    // Without this test a type with no account would be numbered under parent 0, giving a number
    // that belongs to no party group.
    return parent > 0 ? nextUnder(parent) : 0;
}

db::AccountNo GetNextProductAccountNo() {
    // Products are numbered under the configuration's stock account; while none is set the answer
    // is 0.
    const db::AccountNo parent = keyOr(db::scalar(sql("SELECT StockAccount FROM gen_AppConfig")), 0);
    return parent > 0 ? nextUnder(parent) : 0;
}

} // namespace ledger
