/*
 * Writes small accounting books straight into the tables with SQL, past the checks of the
 * program's own forms. The keys that the database assigns come back to the caller and go into the
 * later calls: a session first, then accounts with opening rows in it, then vouchers on those
 * accounts. Sessions, accounts and vouchers that need several statements are written inside a
 * transaction committed at the end. Transfers and parties are built on the voucher and account
 * functions.
 */
#include "tests/support/Fixture.h"

#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

namespace testsupport::fixture {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

int addSession(const QString& title, const QDate& from, const QDate& to, const QDate& workingDate,
               bool current) {
    db::Transaction tx;
    if (current) {
        // The flags of the earlier session and its working date are cleared before the new rows go
        // in, so that one session and one date are current afterwards.
        db::exec(str("UPDATE SessionInfo SET CurrentSession = 0 WHERE CurrentSession = 1"));
        db::exec(str("UPDATE DailyBalances SET CurrentDate = 0 WHERE CurrentDate = 1"));
    }
    const int session = static_cast<int>(db::insertReturningId(
        str("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
            "VALUES (?, ?, ?, ?) RETURNING SessionID"),
        {title, from, to, current ? 1 : 0}));
    // A session that is not current gets its working date as well, only without the flag.
    db::exec(str("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, ?, ?)"),
             {workingDate, current ? 1 : 0, session});
    // This covers the accounts that exist at this moment. An account added later gets its row
    // through the openingSessions of addAccount.
    if (current)
        db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                     "SELECT ?, AccountNo, 0, 0, 0 FROM Accounts"),
                 {session});
    tx.commit();
    return session;
}

int addCurrentSession() {
    return addSession(str("Session 2025"), QDate(2025, 7, 1), QDate(2026, 6, 30), QDate(2025, 7, 1));
}

void addAccount(int accountNo, const QString& title, int parent, bool general,
                const QList<int>& openingSessions) {
    db::Transaction tx;
    // The row is selected from the parent's, which supplies the type and the level: a General
    // account under a parent on level 1 lands on level 2, a Detail account on 3 wherever it hangs.
    // The parent must exist, since otherwise the select finds nothing and no account is inserted.
    // General accounts are also marked read-only.
    db::exec(str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
                 "AccountLevel, Description, Discontinue, ReadOnly, ThroughSystemOnly) "
                 "SELECT ?, ?, p.AccountType, ?, ?, CASE WHEN ? = 1 THEN p.AccountLevel + 1 ELSE 3 END, '', "
                 "0, ?, 0 "
                 "FROM Accounts p WHERE p.AccountNo = ?"),
             {accountNo, title, general ? str("General") : str("Detail"), parent, general ? 1 : 0,
              general ? 1 : 0, parent});
    for (int session : openingSessions)
        db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                     "VALUES (?, ?, 0, 0, 0)"),
                 {session, accountNo});
    tx.commit();
}

void setOpening(int sessionId, int accountNo, db::Currency opening) {
    const int changed =
        db::exec(str("UPDATE SessionBalances SET OpeningBal = ? WHERE SessionID = ? AND AccountNo = ?"),
                 {opening.toSql(), sessionId, accountNo});
    // No row changed means that the account has no opening row in this session yet, so one is
    // added with zero movements.
    if (changed == 0)
        db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                     "VALUES (?, ?, ?, 0, 0)"),
                 {sessionId, accountNo, opening.toSql()});
}

qint64 addVoucher(int sessionId, const QString& voucherNo, const QDate& date, const QList<Line>& lines,
                  bool readOnly) {
    db::Transaction tx;
    // The voucher number also serves as the description.
    const qint64 id = db::insertReturningId(
        str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID, Description, ReadOnly) "
            "VALUES (?, ?, ?, ?, ?) RETURNING VoucherID"),
        {voucherNo, date, sessionId, voucherNo, readOnly ? 1 : 0});
    // The sign moves from the amount into DrOrCr: -250 is stored as 250 Cr, and zero counts as Dr.
    // The lines are not checked for balance, so a test can write an unbalanced voucher on purpose.
    for (const Line& line : lines)
        db::exec(str("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Description) "
                     "VALUES (?, ?, ?, ?, ?)"),
                 {id, line.accountNo, line.amount.abs().toSql(),
                  line.amount < db::Currency() ? str("Cr") : str("Dr"), line.description});
    tx.commit();
    return id;
}

qint64 addTransfer(int sessionId, const QString& voucherNo, const QDate& date, int debitAccount,
                   int creditAccount, db::Currency amount) {
    // A negative amount would swap the two sides, because each line's sign decides its side.
    return addVoucher(sessionId, voucherNo, date, {{debitAccount, amount, {}}, {creditAccount, -amount, {}}});
}

int addParty(int code, const QString& title, int accountNo, int parentAccount, int sessionId) {
    // The account goes in first because the party's row refers to its number.
    addAccount(accountNo, title, parentAccount, false, {sessionId});
    return static_cast<int>(db::insertReturningId(str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, "
                                                      "AccountNo) VALUES (?, ?, ?) RETURNING PartyID"),
                                                  {code, title, accountNo}));
}

int addSessionRow(const QString& title, bool current) {
    // Unlike addSession, this leaves the flag of an earlier current session alone, so two sessions
    // can end up current.
    return static_cast<int>(db::insertReturningId(
        str("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
            "VALUES (?, ?, ?, ?) RETURNING SessionID"),
        {title, QDate(2025, 7, 1), QDate(2026, 6, 30), current ? 1 : 0}));
}

int addProduct(int code, const QString& title, bool discontinued) {
    return static_cast<int>(db::insertReturningId(
        str("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, Discontinue) VALUES (?, ?, ?) "
            "RETURNING ProductID"),
        {code, title, discontinued ? 1 : 0}));
}

int addBusinessUnit(const QString& title, bool discontinued) {
    return static_cast<int>(db::insertReturningId(
        str("INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle, BusinessUnitType, Discontinue) VALUES (?, ?, ?) "
            "RETURNING BusinessUnitID"),
        {title, str("Trading"), discontinued ? 1 : 0}));
}

} // namespace testsupport::fixture
