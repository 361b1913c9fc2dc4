#pragma once
// Closing the working date without a window: the checks, the working-date step and the whole
// closing in its transaction. The form maps the answers to its messages.
#include "frame/core/Refusal.h"
#include "ledger/core/DayPosting.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace ledger {

// True when some working date is the day (CurrentDateExist).
bool CurrentDateExist(const QDate& day);
// True when some working date lies after the day (GreaterDateExist).
bool GreaterDateExist(const QDate& day);

enum class ClosingResult {
    Closed,
    // A day posting failed; its message says which.
    DayPostingFailed,
    // The working date the settings loaded is no longer current: another workstation closed it.
    WorkingDateMoved,
    // closingRefusal() said no; its message goes to `failure`.
    Refused,
};

struct ClosingRequest {
    QDate closedDate;              // the working date being closed
    QDate newDate;                 // the next working date
    qint64 currentDailyBalancesId; // the working-date row the settings loaded
    int sessionId = 0;             // the current session
};

// The closing window's checks with its messages: both dates given (the window's always are), the
// next working date not one already, nor before one; nothing when the day may be closed.
std::optional<frame::Refusal> closingRefusal(const ClosingRequest& request);

// The working-date step, inside the caller's open transaction, closingRefusal() first (after the
// working-date row is taken, so that a closing another workstation made meanwhile reads as such). Anything
// but Closed leaves the caller to roll back. The day postings run in their order, the first that fails stops
// the closing and its message goes to `failure`. They run whatever the posting setting says now: a document
// saved while it said "by day" waits for this closing, and one posted by its own vouchers is not theirs. The
// vouchers the postings write are marked PostedByClosing, for the revert.
ClosingResult myNewWorkingDate(const ClosingRequest& request, const QList<DayPosting>& postings,
                               QString* failure = nullptr);

// The whole closing in one transaction, committed only on Closed; the caller reloads the settings
// after a Closed. The day postings are the registered ones. db::DbError leaves nothing written.
ClosingResult closeWorkingDate(const ClosingRequest& request, QString* failure = nullptr);

// The book's current working date; invalid when none is recorded. A write reads it after the locks
// a closing takes, so that it sees the closings that ended before it.
QDate bookWorkingDate();

// Whether the day is closed: a working date the daily closing recorded and moved past (its row is no
// longer current, and lies before the book's working date). A day before the first working date was
// never closed. Read inside a write, after the locks a closing takes, whatever date the window holds.
bool dayClosed(const QDate& day);

// The refusal of a write that adds, changes or removes something dated in a closed day, naming it
// and the book's working date now; empty when the day is not closed.
QString closedDayRefusal(const QDate& day);

} // namespace ledger
