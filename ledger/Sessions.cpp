#include "ledger/Sessions.h"

#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "schema/Procedures.h"

namespace ledger {

QList<SessionListItem> sessionList() {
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

StartedSession myNewWorkingSession(const NewSession& s, int currentSessionId, qint64 currentDailyBalancesId) {
    StartedSession out;
    db::exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0 WHERE SessionID = ?"),
             {currentSessionId});
    out.sessionId = static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                       "VALUES (?, ?, ?, 1) RETURNING SessionID"),
        {s.title.trimmed(), s.from, s.to}));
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

StartedSession startFirstSession(const NewSession& s, int currentSessionId, qint64 currentDailyBalancesId) {
    db::Transaction transaction;
    const StartedSession out = myNewWorkingSession(s, currentSessionId, currentDailyBalancesId);
    transaction.commit();
    return out;
}

} // namespace ledger
