#pragma once
// Closing the working date without a window: the checks, the working-date step and the whole
// closing in its transaction. The form maps the answers to its messages.
#include <QDate>

namespace ledger {

class PurchaseDayPosting;
class SalesDayPosting;

// True when some working date is the day (CurrentDateExist).
bool CurrentDateExist(const QDate& day);
// True when some working date lies after the day (GreaterDateExist).
bool GreaterDateExist(const QDate& day);

enum class ClosingResult {
    Closed,
    PurchasePostingFailed,
    SalePostingFailed,
    // The working date the settings loaded is no longer current: another workstation closed it.
    WorkingDateMoved,
};

struct ClosingRequest {
    QDate closedDate;              // the working date being closed
    QDate newDate;                 // the next working date
    qint64 currentDailyBalancesId; // the working-date row the settings loaded
    int sessionId = 0;             // the current session
    bool postInventory = false;    // UseDailyClosingMethod4InvVouchers
};

// The working-date step, inside the caller's open transaction. Anything but Closed leaves the
// caller to roll back. The posting objects may be null: that side then posts nothing. The vouchers
// the postings write are marked PostedByClosing, for the revert.
ClosingResult myNewWorkingDate(const ClosingRequest& request, PurchaseDayPosting* purchases,
                               SalesDayPosting* sales);

// The whole closing in one transaction, committed only on Closed; the caller reloads the settings
// after a Closed. The posting objects come from the registry. db::DbError leaves nothing written.
ClosingResult closeWorkingDate(const ClosingRequest& request);

} // namespace ledger
