/*
 * Reads, checks and writes the accounting sessions, and carries balances from a closed session
 * into the next. The check functions only read and answer with a code; the saves don't repeat
 * them, so callers run them first. startFirstSession(), SaveNewSession() and UpdateSession() open
 * a transaction around their statements, while myNewWorkingSession() and the carry-forward
 * functions open none and count on their caller's. The two ways of adding a session share an
 * order: clear the old current flag, insert the session, then run the balance procedures with its
 * new id.
 */
#include "ledger/Sessions.h"

#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "schema/Procedures.h"

namespace ledger {

QList<SessionListItem> sessionList() {
    // The highest id comes first, which puts the latest added session at the head of the list.
    auto rs =
        db::Recordset::open(QStringLiteral("SELECT SessionID, SessionTitle, CurrentSession FROM SessionInfo "
                                           "ORDER BY SessionID DESC"));
    QList<SessionListItem> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << SessionListItem{static_cast<int>(rs.integer(QStringLiteral("SessionID"))),
                               rs.text(QStringLiteral("SessionTitle")),
                               rs.flag(QStringLiteral("CurrentSession"))};
    return out;
}

// Case and outer blanks don't count, so "Main " and "MAIN" are the same title. The session with
// exceptSessionId is left out; without that, saving an edited session under its unchanged title
// would report a duplicate.
bool sessionTitleExists(const QString& title, int exceptSessionId) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo "
                                     "WHERE UPPER(TRIM(SessionTitle)) = UPPER(TRIM(?)) AND SessionID <> ?"),
                      {title.trimmed(), exceptSessionId})
               .toLongLong() > 0;
}

bool sessionStartsOn(const QDate& day) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo WHERE SessionFrom = ?"), {day})
               .toLongLong() > 0;
}

bool sessionStartsAfter(const QDate& day) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo WHERE SessionFrom > ?"), {day})
               .toLongLong() > 0;
}

// The first rule that fails decides the answer, title before dates. Both ends of the session are
// allowed as the first working date: for 1 July to 30 June, either of those days passes and the 30
// June before gives StartBeforeSession. The last two rules look at stored sessions that start on
// the new one's last day or later.
NewSessionCheck checkFirstSession(const NewSession& s) {
    // A title of blanks alone would be stored empty, so it counts as no title.
    if (s.title.trimmed().isEmpty())
        return NewSessionCheck::EmptyTitle;
    if (sessionTitleExists(s.title))
        return NewSessionCheck::DuplicateTitle;
    if (s.startWorkingDate < s.from)
        return NewSessionCheck::StartBeforeSession;
    if (s.startWorkingDate > s.to)
        return NewSessionCheck::StartAfterSession;
    if (sessionStartsOn(s.to))
        return NewSessionCheck::SameStartExists;
    if (sessionStartsAfter(s.to))
        return NewSessionCheck::LaterStartExists;
    return NewSessionCheck::Ok;
}

// Call it inside a transaction: a failure after the first update would otherwise leave the old
// session without its flag and no new one in its place.
StartedSession myNewWorkingSession(const NewSession& s, int currentSessionId, qint64 currentDailyBalancesId) {
    StartedSession out;
    db::exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0 WHERE SessionID = ?"),
             {currentSessionId});
    out.sessionId = static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                       "VALUES (?, ?, ?, 1) RETURNING SessionID"),
        {s.title.trimmed(), s.from, s.to}));
    // The same hand-over for the working date: the old day loses its flag before the new row takes
    // it. The new row holds the new session's id, so the session has to be inserted first.
    db::exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 0 WHERE DailyBalancesID = ?"),
             {currentDailyBalancesId});
    out.dailyBalancesId =
        db::insertReturningId(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) "
                                             "VALUES (?, 1, ?) RETURNING DailyBalancesID"),
                              {s.startWorkingDate, out.sessionId});
    schema::sp_InsertIntoSessionBalances(out.sessionId);
    schema::sp_InsertIntoStockBalances(out.sessionId);
    return out;
}

namespace {

// Takes out line breaks anywhere and then trims the ends, so "Year", a line break and "2024"
// become "Year2024". The check and the saves of a SessionEntry both use it, so the title compared
// is the title stored.
QString storedTitle(const QString& typed) {
    QString title = typed;
    title.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return title.trimmed();
}

} // namespace

// The new opening is the closed session's opening plus its debits less its credits dated before
// newStart: 1000 with Dr 500 and Cr 200 gives 1300, and a voucher dated on newStart is left out. A
// SUM over no rows is null, which COALESCE turns into 0. Only Detail accounts are written, and the
// cash party account is passed over.
void CarryForwardAccountBalances(int closedSessionId, int newSessionId, const QDate& newStart,
                                 qint64 cashPartyAccountNo) {
    // One statement for the whole chart. A zero balance writes the zero the row already holds.
    db::exec(
        QStringLiteral(
            "UPDATE SessionBalances SET OpeningBal = "
            "COALESCE((SELECT SUM(o.OpeningBal) FROM SessionBalances o "
            "WHERE o.SessionID = ? AND o.AccountNo = SessionBalances.AccountNo), 0) + "
            "COALESCE((SELECT SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount "
            "WHEN d.DrOrCr = 'Cr' THEN -d.Amount ELSE 0 END) "
            "FROM VoucherDetails d JOIN Voucher v ON v.VoucherID = d.VoucherID "
            "WHERE d.AccountNo = SessionBalances.AccountNo AND v.SessionID = ? AND v.VoucherDate < ?), 0) "
            "WHERE SessionID = ? AND AccountNo IN "
            "(SELECT AccountNo FROM Accounts WHERE AccountNature = 'Detail' AND AccountNo <> ?)"),
        {closedSessionId, closedSessionId, newStart, newSessionId, cashPartyAccountNo});
}

// The same sum by product: an opening of 10, purchases of 40 and sales of 15 give 35. The filter
// on the two types matters, because the ELSE branch subtracts whatever isn't a purchase. Products
// outside vw_ProductsInfo keep the opening they have.
void CarryForwardStockBalances(int closedSessionId, int newSessionId, const QDate& newStart) {
    db::exec(QStringLiteral(
                 "UPDATE StockBalances SET OpeningBal = "
                 "COALESCE((SELECT SUM(o.OpeningBal) FROM StockBalances o "
                 "WHERE o.SessionID = ? AND o.ProductID = StockBalances.ProductID), 0) + "
                 "COALESCE((SELECT SUM(CASE WHEN h.Type = 'PURCHASE' THEN l.Quantity ELSE -l.Quantity END) "
                 "FROM data_SalesDetailInfo l JOIN data_SalesInfo h ON h.SalesID = l.SalesID "
                 "WHERE l.ProductID = StockBalances.ProductID AND h.SessionID = ? AND h.SalesDate < ? "
                 "AND h.Type IN ('PURCHASE', 'SALES')), 0) "
                 "WHERE SessionID = ? AND ProductID IN (SELECT ProductID FROM vw_ProductsInfo)"),
             {closedSessionId, closedSessionId, newStart, newSessionId});
}

void CarryForwardBalances(int closedSessionId, int newSessionId, const QDate& newStart,
                          qint64 cashPartyAccountNo) {
    // The two updates further down change existing rows and add none, so the new session's balance
    // rows must be in place before they run.
    schema::sp_InsertIntoSessionBalances(newSessionId);
    schema::sp_InsertIntoStockBalances(newSessionId);
    CarryForwardAccountBalances(closedSessionId, newSessionId, newStart, cashPartyAccountNo);
    CarryForwardStockBalances(closedSessionId, newSessionId, newStart);
}

// The title is tested in its stored form, so one made up of blanks and line breaks alone counts as
// empty.
SessionEntryCheck checkSessionEntry(const SessionEntry& entry, int exceptSessionId) {
    if (storedTitle(entry.title).isEmpty())
        return SessionEntryCheck::EmptyTitle;
    if (sessionTitleExists(storedTitle(entry.title), exceptSessionId))
        return SessionEntryCheck::DuplicateTitle;
    return SessionEntryCheck::Ok;
}

int SaveNewSession(const SessionEntry& entry, int closedSessionId, qint64 cashPartyAccountNo) {
    db::Transaction transaction;
    // The unique index on the current flag allows one current session at a time: clear first.
    db::exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0 WHERE SessionID = ?"),
             {closedSessionId});
    const int newSessionId = static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                       "VALUES (?, ?, ?, 1) RETURNING SessionID"),
        {storedTitle(entry.title), entry.from, entry.to}));
    // The new session's first day is the cut-off: entries of the closed session dated on or after
    // it stay out of the opening balances.
    CarryForwardBalances(closedSessionId, newSessionId, entry.from, cashPartyAccountNo);
    // Reached only when the flag change, the insert and both carry-forwards have run without an
    // exception, so a half-filled session is not committed.
    transaction.commit();
    return newSessionId;
}

// Writes the title and the two dates only; the current flag and the opening balances stay as they
// are, even when the first day moves.
void UpdateSession(int sessionId, const SessionEntry& entry) {
    db::Transaction transaction;
    db::exec(QStringLiteral("UPDATE SessionInfo SET SessionTitle = ?, SessionFrom = ?, SessionTo = ? "
                            "WHERE SessionID = ?"),
             {storedTitle(entry.title), entry.from, entry.to, sessionId});
    transaction.commit();
}

StartedSession startFirstSession(const NewSession& s, int currentSessionId, qint64 currentDailyBalancesId) {
    db::Transaction transaction;
    const StartedSession out = myNewWorkingSession(s, currentSessionId, currentDailyBalancesId);
    transaction.commit();
    return out;
}

} // namespace ledger
