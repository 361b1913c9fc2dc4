#pragma once
// Taking back the last daily closing without a window: the working date is dropped, the day before
// becomes current again, and the vouchers that the closing of that day posted are removed so that
// the day can be closed once more. The form maps the answers to its messages.
#include <QDate>

namespace ledger {

enum class RevertResult {
    Reverted,
    // The day before has no working-date row: reverting would leave no current working date.
    NoDayBefore,
    // The dropped date is no longer the current one: another workstation closed or reverted it.
    WorkingDateMoved,
};

struct RevertRequest {
    QDate droppedDate; // the current working date
    QDate dayBefore;   // the date that becomes current again
};

// The revert step, inside the caller's open transaction. Anything but Reverted has changed nothing.
// Only vouchers of the day before that its closing posted go (PostedByClosing); vouchers posted for
// single documents and vouchers entered by hand stay.
RevertResult myNewWorkingDateRevert(const RevertRequest& request);

// The whole revert in one transaction, committed only on Reverted; the caller reloads the settings
// after a Reverted. db::DbError leaves nothing changed.
RevertResult revertWorkingDate(const RevertRequest& request);

} // namespace ledger
