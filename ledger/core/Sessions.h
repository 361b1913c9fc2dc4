#pragma once
// Accounting sessions without a window: the session list, the checks a new session must pass and
// the start of the first session. The forms map the answers to their messages and focus.
#include "frame/core/Refusal.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace ledger {

struct SessionListItem {
    int sessionId = 0;
    QString title;
    bool current = false;
};

// Every session, newest first.
QList<SessionListItem> sessionList();

// True when a session other than exceptSessionId already carries the title (trimmed, case ignored).
bool sessionTitleExists(const QString& title, int exceptSessionId = 0);
// True when some session starts on the day (CurrentSessionExist).
bool sessionStartsOn(const QDate& day);
// True when some session starts after the day (GreaterSessionDateExist).
bool sessionStartsAfter(const QDate& day);

struct NewSession {
    QString title; // as typed; stored trimmed
    QDate from;
    QDate to;
    QDate startWorkingDate;
};

enum class NewSessionCheck {
    Ok,
    EmptyTitle,
    TitleNotStorable,
    DuplicateTitle,
    StartBeforeSession,
    StartAfterSession,
    SameStartExists,
    LaterStartExists,
};

// The first failing check, in the order the first-session window reports them.
NewSessionCheck checkFirstSession(const NewSession& session);
// The first-session window's checks with its messages and focus: a date missing (no window leaves
// one empty), then checkFirstSession(); nothing when the session may start.
std::optional<frame::Refusal> firstSessionRefusal(const NewSession& session);

struct StartedSession {
    int sessionId = 0;
    qint64 dailyBalancesId = 0;
    std::optional<frame::Refusal> refused{}; // the checks said no: nothing written
};

// Makes the session current with its first working date and gives every
// account and product its zero opening row. Runs inside the caller's transaction; the current
// session and working-date row are those the settings hold.
StartedSession myNewWorkingSession(const NewSession& session, int currentSessionId,
                                   qint64 currentDailyBalancesId);

// The whole start in one transaction, committed on return, after firstSessionRefusal() inside it (a
// refusal writes nothing); a db::DbError leaves nothing written. The caller reloads the settings
// afterwards.
StartedSession startFirstSession(const NewSession& session, int currentSessionId,
                                 qint64 currentDailyBalancesId);

// The closed session C's ending balances as the new session N's openings, counting only vouchers
// and documents of C dated before N's start. Both run inside the caller's transaction, on the
// opening rows that N already has.
// Detail accounts only; the cash party's account and zero balances keep their zero opening.
void CarryForwardAccountBalances(int closedSessionId, int newSessionId, const QDate& newStart,
                                 db::AccountNo cashPartyAccountNo);
// The carry-forward of the products' closing stock, inside the same transaction. The stock figures
// live with the document kinds, above the ledger: the documents layer registers how (as it registers
// its day postings), or a caller hands one in.
using StockCarryForward = std::function<void(int closedSessionId, int newSessionId, const QDate& newStart)>;
void registerStockCarryForward(StockCarryForward carry);
// The registered carry-forward; empty when none is, and the products then open at zero.
const StockCarryForward& registeredStockCarryForward();
// N's zero opening rows for every account and product, then both carry-forwards.
void CarryForwardBalances(int closedSessionId, int newSessionId, const QDate& newStart,
                          db::AccountNo cashPartyAccountNo, const StockCarryForward& carryStock);

struct SessionEntry {
    QString title; // as typed; stored trimmed, without line breaks
    QDate from;
    QDate to;
};

enum class SessionEntryCheck { Ok, EmptyTitle, TitleNotStorable, DuplicateTitle };
// Why a typed title can't be stored (too long for its column, or holding a NUL); empty when it can.
QString sessionTitleProblem(const QString& title);
// The checks of a new session (exceptSessionId 0) or of a change to the session exceptSessionId.
SessionEntryCheck checkSessionEntry(const SessionEntry& entry, int exceptSessionId = 0);
// The sessions window's checks with its messages and focus: checkSessionEntry(), then a date missing
// (no window leaves one empty); nothing when the entry may be saved.
std::optional<frame::Refusal> sessionEntryRefusal(const SessionEntry& entry, int exceptSessionId = 0);

// A session written, or why not (nothing written then).
struct SessionWrite {
    int sessionId = 0;
    std::optional<frame::Refusal> refused{};
};

// Starts the new session in one transaction, committed on return: sessionEntryRefusal() inside it,
// then the closed session loses its current flag before the new row takes it, then the balances are
// carried forward. The caller reloads the settings afterwards; a db::DbError leaves nothing written.
SessionWrite SaveNewSession(const SessionEntry& entry, int closedSessionId, db::AccountNo cashPartyAccountNo,
                            const StockCarryForward& carryStock);
// Rewrites title and dates of one session in its own transaction, after the same checks inside it
// (WriteAnswer::refused), and counts one change on it; given `seenChanges` (the session's ChangeCount
// as read), a session another workstation changed or removed since is refused first
// (WriteAnswer::lost), nothing written.
frame::WriteAnswer UpdateSession(int sessionId, const SessionEntry& entry,
                                 std::optional<qint64> seenChanges = std::nullopt);

} // namespace ledger
