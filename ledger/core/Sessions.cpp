/*
 * Lists the accounting sessions, checks and saves them, and opens a new one with the balances of
 * the one it closes. There are two ways in: startFirstSession() checks through
 * firstSessionRefusal() and also starts a working date, while SaveNewSession() checks through
 * sessionEntryRefusal() and carries account and stock balances forward. Both clear the old
 * session's current flag before they insert the new row, and both keep the check and the writes in
 * one transaction. The stock part is a function registered from outside and handed in by the
 * caller, so an empty one means that no stock is carried.
 */
#include "ledger/core/Sessions.h"

#include "frame/core/MasterRecords.h"
#include "ledger/core/OpeningBalances.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Texts.h"
#include "platform/db/Transaction.h"
#include "schema/Procedures.h"

namespace ledger {

// The highest SessionID comes first, so the list runs from the session added last to the oldest.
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

// Both sides are trimmed and upper-cased, so " main " clashes with "Main". exceptSessionId leaves
// one session out, so that a session being edited does not clash with its own title.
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

// An empty answer means that the title can be stored. It is trimmed before the test, so blanks
// around it do not count towards the 50 characters.
QString sessionTitleProblem(const QString& title) {
    return db::textProblem(title.trimmed(), 50, QStringLiteral("Session Title")).value_or(QString());
}

// Answers with the first rule broken, so the order decides which message the user sees. The dates
// are compared here without a test that they are valid; firstSessionRefusal() makes that test
// before it uses a date result.
NewSessionCheck checkFirstSession(const NewSession& s) {
    // A title of blanks alone would be stored empty, so it counts as no title.
    if (s.title.trimmed().isEmpty())
        return NewSessionCheck::EmptyTitle;
    if (!sessionTitleProblem(s.title).isEmpty())
        return NewSessionCheck::TitleNotStorable;
    if (sessionTitleExists(s.title))
        return NewSessionCheck::DuplicateTitle;
    // Both ends belong to the session: a working date equal to `from` or to `to` is accepted, and
    // one day outside either is not.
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

namespace {

// The defaults give an untitled information message; `focus` names the control that the window
// should go to.
frame::Refusal refusal(const QString& message, const char* focus, const QString& title = {},
                       frame::MessageIcon icon = frame::MessageIcon::Information) {
    return {message, title, icon, QString::fromLatin1(focus)};
}

// A date a second program left out, where the window's date boxes always hold one.
std::optional<frame::Refusal> missingDate(const QDate& from, const QDate& to) {
    if (!from.isValid())
        return refusal(QStringLiteral("Please Enter The Session Starting Date"), "dtp_DateFrom");
    if (!to.isValid())
        return refusal(QStringLiteral("Please Enter The Session Ending Date"), "dtp_DateTo");
    return std::nullopt;
}

} // namespace

std::optional<frame::Refusal> firstSessionRefusal(const NewSession& s) {
    using frame::MessageIcon;
    const NewSessionCheck check = checkFirstSession(s);
    // A title fault is reported ahead of the dates. With any other result the dates are first
    // tested for being there, because a comparison made with an invalid QDate says nothing about
    // the session and its message would mislead.
    const bool titleFault = check == NewSessionCheck::EmptyTitle ||
                            check == NewSessionCheck::TitleNotStorable ||
                            check == NewSessionCheck::DuplicateTitle;
    if (!titleFault) {
        if (auto missing = missingDate(s.from, s.to))
            return missing;
        if (!s.startWorkingDate.isValid())
            return refusal(QStringLiteral("Please Enter The Start Working Date"), "dtp_StartDate");
    }
    switch (check) {
    case NewSessionCheck::Ok:
        return std::nullopt;
    case NewSessionCheck::EmptyTitle:
        return refusal(QStringLiteral("Please Enter a Valid Session Title....."), "dbc_Session");
    case NewSessionCheck::TitleNotStorable:
        // The check tells only that the title cannot be stored, so the wording is asked for again
        // here.
        return refusal(sessionTitleProblem(s.title), "dbc_Session");
    case NewSessionCheck::DuplicateTitle:
        return refusal(
            QStringLiteral("This Session Title Already Exists.....Please Enter a Different Session Title"),
            "dbc_Session");
    case NewSessionCheck::StartBeforeSession:
        return refusal(QStringLiteral("Start Working Date can not less then Session Start Date..."),
                       "dtp_StartDate");
    case NewSessionCheck::StartAfterSession:
        return refusal(QStringLiteral("Start Working Date can not greater then Session End Date..."),
                       "dtp_StartDate");
    case NewSessionCheck::SameStartExists:
        return refusal(QStringLiteral("Sorry, same working Date Session already exist ..."), "CmdCancel", {},
                       MessageIcon::Critical);
    case NewSessionCheck::LaterStartExists:
        return refusal(QStringLiteral("Sorry, back date Session Closing not allowed ..."), "CmdCancel", {},
                       MessageIcon::Critical);
    }
    return std::nullopt;
}

// Opens no transaction and checks nothing: the caller must have done both, as startFirstSession()
// does, or a failure halfway could leave no session current. `refused` stays empty in the answer,
// which marks success.
StartedSession myNewWorkingSession(const NewSession& s, int currentSessionId, qint64 currentDailyBalancesId) {
    StartedSession out;
    db::exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0, ChangeCount = ChangeCount + 1 "
                            "WHERE SessionID = ?"),
             {currentSessionId});
    out.sessionId = static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                       "VALUES (?, ?, ?, 1) RETURNING SessionID"),
        {s.title.trimmed(), s.from, s.to}));
    // The same order as for the sessions: the old working date gives up its flag before the new
    // row takes it, so two rows are not current at once.
    db::exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 0 WHERE DailyBalancesID = ?"),
             {currentDailyBalancesId});
    out.dailyBalancesId =
        db::insertReturningId(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) "
                                             "VALUES (?, 1, ?) RETURNING DailyBalancesID"),
                              {s.startWorkingDate, out.sessionId});
    // Both calls need the new session's key, so they can only follow its insert.
    schema::sp_InsertIntoSessionBalances(out.sessionId);
    schema::sp_InsertIntoStockBalances(out.sessionId);
    return out;
}

namespace {

// Line breaks are removed, not replaced by a blank: "North", a break and "East" become
// "NorthEast". The checks and the writes of a session entry both go through here, so the title
// tested for duplicates is the one stored.
QString storedTitle(const QString& typed) {
    QString title = typed;
    title.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return title.trimmed();
}

} // namespace

// Debits add and credits subtract, so a credit balance is carried as a negative opening. With an
// opening of 1000, Dr 300 and Cr 120 before newStart and Cr 50 after it, the session's lines sum
// to 130; taking off the late -50 gives 180, and 1180 is carried. The result replaces OpeningBal
// and is not added to it, so a second run carries the same figures. The cash party's account is
// left out and keeps the opening it has.
void CarryForwardAccountBalances(int closedSessionId, int newSessionId, const QDate& newStart,
                                 db::AccountNo cashPartyAccountNo) {
    // One statement for the whole chart; the closed session's lines are summed once, grouped by
    // account, instead of once per account, and reached through the session they carry. Only lines
    // dated before the new start count: the session's lines are summed from the covering index alone,
    // and the lines of its vouchers dated from the new start on (as a rule none) are taken off, so no
    // line needs its voucher read. A zero balance writes the zero the row already holds. The sum is
    // stored to the currency's places, as SQLite adds REALs with a residue (10.10 + 20.20 - 30.30
    // is not 0 there).
    const QString signedAmount = QStringLiteral(
        "SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount WHEN d.DrOrCr = 'Cr' THEN -d.Amount ELSE 0 END)");
    // The LEFT JOINs keep accounts that have no opening or no lines, which count as 0. UNION ALL
    // matters: with Dr 80 before newStart and Cr 40 after it, the session's sum is 40 and the part
    // taken off is also +40. A plain UNION would merge the two equal rows and carry 40 instead of
    // 80. The values are bound by position, so their list must follow the order of the
    // placeholders.
    db::exec(QStringLiteral(
                 "UPDATE SessionBalances SET OpeningBal = m.Balance, ChangeCount = ChangeCount + 1 FROM ("
                 "SELECT a.AccountNo, %2 AS Balance "
                 "FROM Accounts a "
                 "LEFT JOIN (SELECT AccountNo, SUM(OpeningBal) AS Opening FROM SessionBalances "
                 "WHERE SessionID = ? GROUP BY AccountNo) o ON o.AccountNo = a.AccountNo "
                 "LEFT JOIN (SELECT u.AccountNo, SUM(u.Movement) AS Movement FROM ("
                 "SELECT d.AccountNo, %1 AS Movement FROM VoucherDetails d "
                 "WHERE d.SessionID = ? GROUP BY d.AccountNo "
                 "UNION ALL SELECT d.AccountNo, -%1 AS Movement "
                 "FROM Voucher v JOIN VoucherDetails d ON d.VoucherID = v.VoucherID "
                 "WHERE v.SessionID = ? AND v.VoucherDate >= ? GROUP BY d.AccountNo) u "
                 "GROUP BY u.AccountNo) mv ON mv.AccountNo = a.AccountNo "
                 "WHERE a.AccountNature = 'Detail' AND a.AccountNo <> ?) m "
                 "WHERE SessionBalances.SessionID = ? AND SessionBalances.AccountNo = m.AccountNo")
                 .arg(signedAmount,
                      storedOpening(QStringLiteral("COALESCE(o.Opening, 0) + COALESCE(mv.Movement, 0)"))),
             {closedSessionId, closedSessionId, closedSessionId, newStart, cashPartyAccountNo, newSessionId});
}

void CarryForwardBalances(int closedSessionId, int newSessionId, const QDate& newStart,
                          db::AccountNo cashPartyAccountNo, const StockCarryForward& carryStock) {
    // The rows come first: CarryForwardAccountBalances() is an UPDATE, and an account without a
    // row in the new session would be passed over in silence.
    schema::sp_InsertIntoSessionBalances(newSessionId);
    schema::sp_InsertIntoStockBalances(newSessionId);
    CarryForwardAccountBalances(closedSessionId, newSessionId, newStart, cashPartyAccountNo);
    // An empty std::function counts as false here; calling it would throw.
    if (carryStock)
        carryStock(closedSessionId, newSessionId, newStart);
}

namespace {
StockCarryForward& stockCarryForwardHook() {
    // A static inside the function is built on first use, so a registration made while other
    // globals are still being initialised finds it ready.
    static StockCarryForward carry;
    return carry;
}
} // namespace

// Holds one function: a later registration replaces the earlier one.
void registerStockCarryForward(StockCarryForward carry) {
    stockCarryForwardHook() = std::move(carry);
}

// Empty until something is registered, so test it before calling it, as CarryForwardBalances()
// does.
const StockCarryForward& registeredStockCarryForward() {
    return stockCarryForwardHook();
}

// Covers the title alone; sessionEntryRefusal() adds the dates. The empty test runs on the cleaned
// title, so one made of blanks and line breaks counts as empty.
SessionEntryCheck checkSessionEntry(const SessionEntry& entry, int exceptSessionId) {
    if (storedTitle(entry.title).isEmpty())
        return SessionEntryCheck::EmptyTitle;
    if (!sessionTitleProblem(storedTitle(entry.title)).isEmpty())
        return SessionEntryCheck::TitleNotStorable;
    if (sessionTitleExists(storedTitle(entry.title), exceptSessionId))
        return SessionEntryCheck::DuplicateTitle;
    return SessionEntryCheck::Ok;
}

std::optional<frame::Refusal> sessionEntryRefusal(const SessionEntry& entry, int exceptSessionId) {
    switch (checkSessionEntry(entry, exceptSessionId)) {
    case SessionEntryCheck::Ok:
        // A good title does not end the matter: control leaves the switch and goes on to the dates
        // below.
        break;
    case SessionEntryCheck::EmptyTitle:
        return refusal(QStringLiteral(" Please Enter The Session Title "), "txt_SessionTitle");
    case SessionEntryCheck::TitleNotStorable:
        return refusal(sessionTitleProblem(entry.title), "txt_SessionTitle");
    case SessionEntryCheck::DuplicateTitle:
        return refusal(QStringLiteral("This Session Title Already Exists"), "txt_SessionTitle",
                       QStringLiteral("Repetation Discouraged"));
    }
    return missingDate(entry.from, entry.to);
}

// A refusal comes back with session id 0, before anything is written. The old session's flag, the
// new row and the carried balances share one commit, so no other connection sees a new session
// whose openings are still missing.
SessionWrite SaveNewSession(const SessionEntry& entry, int closedSessionId, db::AccountNo cashPartyAccountNo,
                            const StockCarryForward& carryStock) {
    db::Transaction transaction;
    // The title's unique index backs the check against another workstation saving meanwhile.
    if (auto refused = sessionEntryRefusal(entry))
        return {0, refused};
    // The unique index on the current flag allows one current session at a time: clear first.
    db::exec(QStringLiteral("UPDATE SessionInfo SET CurrentSession = 0, ChangeCount = ChangeCount + 1 "
                            "WHERE SessionID = ?"),
             {closedSessionId});
    const int newSessionId = static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                       "VALUES (?, ?, ?, 1) RETURNING SessionID"),
        {storedTitle(entry.title), entry.from, entry.to}));
    // The new session's first day is also the cut-off: lines of the closed session dated on or
    // after it stay out of the openings.
    CarryForwardBalances(closedSessionId, newSessionId, entry.from, cashPartyAccountNo, carryStock);
    transaction.commit();
    return {newSessionId, std::nullopt};
}

// Gives three kinds of answer: `lost` when the row could not be claimed, `refused` when the entry
// breaks a rule, and neither when it was saved. The first two leave before the commit.
frame::WriteAnswer UpdateSession(int sessionId, const SessionEntry& entry,
                                 std::optional<qint64> seenChanges) {
    db::Transaction transaction;
    frame::WriteAnswer answer;
    // The claim comes before the entry's checks, so a user whose copy is out of date hears that
    // first and not a complaint about the title. Without seenChanges no claim is made and the save
    // goes ahead whatever the row's count is.
    if (seenChanges)
        if (const frame::RowClaim claim = frame::claimRow(
                QStringLiteral("SessionInfo"), QStringLiteral("SessionID"), sessionId, *seenChanges);
            claim != frame::RowClaim::Taken) {
            answer.lost = frame::claimRefusal(claim, false);
            return answer;
        }
    // The assignment is meant: the refusal is kept in the answer and tested in one step. Passing
    // sessionId lets the session keep its own title.
    if ((answer.refused = sessionEntryRefusal(entry, sessionId)))
        return answer;
    // The statement raises ChangeCount itself only when no claim was made; after a claim it leaves
    // the count alone.
    db::exec(QStringLiteral("UPDATE SessionInfo SET SessionTitle = ?, SessionFrom = ?, SessionTo = ?%1 "
                            "WHERE SessionID = ?")
                 .arg(seenChanges ? QString() : QStringLiteral(", ChangeCount = ChangeCount + 1")),
             {storedTitle(entry.title), entry.from, entry.to, sessionId});
    transaction.commit();
    return answer;
}

StartedSession startFirstSession(const NewSession& s, int currentSessionId, qint64 currentDailyBalancesId) {
    db::Transaction transaction;
    // Checked inside the transaction that writes. A refusal is returned with both keys 0 and
    // nothing written.
    if (auto refused = firstSessionRefusal(s))
        return {0, 0, refused};
    const StartedSession out = myNewWorkingSession(s, currentSessionId, currentDailyBalancesId);
    transaction.commit();
    return out;
}

} // namespace ledger
