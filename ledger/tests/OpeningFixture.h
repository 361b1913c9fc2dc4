/*
 * Writes sessions, accounts and opening balances with plain SQL and reads them back for
 * comparison. The helpers share no state but the database: the id returned by addSession is what
 * setOpening and stored take to find a row.
 */
#pragma once
// A small book for the opening tests: sessions, Detail accounts under the cash group and their
// opening rows, written straight into a database built by the schema.
#include "platform/db/Currency.h"
#include "platform/db/Db.h"

#include <QDate>
#include <QString>

namespace openingfixture {

inline int addSession(const QString& title, const QDate& from, bool current) {
    // Clearing the flag everywhere first leaves the new session as the sole current one; with
    // current false the existing flag is untouched.
    if (current)
        db::exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0"));
    return static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                       "VALUES (?, ?, ?, ?) RETURNING SessionID"),
        {title, from, from.addDays(364), current ? 1 : 0}));
}

inline void addAccount(int accountNo, const QString& title, const QString& nature = QStringLiteral("Detail"),
                       bool discontinued = false) {
    db::exec(
        QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, "
                       "ParentAccount, AccountLevel, Description, Discontinue, ReadOnly, ThroughSystemOnly) "
                       "VALUES (?, ?, 'ASSESTS', ?, 120000, ?, '', ?, 0, 0)"),
        {accountNo, title, nature, nature == QStringLiteral("Detail") ? 3 : 2, discontinued ? 1 : 0});
}

inline void setOpening(int sessionId, int accountNo, double opening, double debit = 0, double credit = 0) {
    const auto money = [](double v) { return db::Currency::fromDouble(v).toSql(); };
    // Deleting first makes a repeated call replace the row, including debit and credit, which fall
    // back to zero when not given.
    db::exec(QStringLiteral("DELETE FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"),
             {sessionId, accountNo});
    db::exec(
        QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {sessionId, accountNo, money(opening), money(debit), money(credit)});
}

struct StoredOpening {
    db::Currency opening;
    db::Currency debit;
    db::Currency credit;
    // Tells a missing row from a stored row of zeros, since the amounts look alike in both.
    bool exists = false;
};

inline StoredOpening stored(int sessionId, int accountNo) {
    QSqlQuery q = db::run(QStringLiteral("SELECT OpeningBal, DrAmount, CrAmount FROM SessionBalances "
                                         "WHERE SessionID = ? AND AccountNo = ?"),
                          {sessionId, accountNo});
    StoredOpening out;
    if (q.next()) {
        out.opening = db::Currency::fromVariant(q.value(0));
        out.debit = db::Currency::fromVariant(q.value(1));
        out.credit = db::Currency::fromVariant(q.value(2));
        out.exists = true;
    }
    return out;
}

// Taking the amount as text avoids passing through a double, which cannot hold a value such as
// 0.10 exactly.
inline db::Currency money(const char* text) {
    return db::Currency::fromString(QString::fromLatin1(text));
}

// The query should yield a single number, such as a COUNT; a null result reads as 0.
inline qint64 rowCount(const QString& sql, const QVariantList& params = {}) {
    return db::scalar(sql, params).toLongLong();
}

} // namespace openingfixture
