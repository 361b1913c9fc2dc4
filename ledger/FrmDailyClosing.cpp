/*
 * Closes the current working date from a dialog that shows that date and the day after it. A click
 * on Ok builds one request, tests it with closingRefusal(), asks the user and only then runs
 * closeWorkingDate() through runAction(). Closed goes on to dayChanged(); the other results show a
 * message and leave the window open.
 */
#include "ledger/FrmDailyClosing.h"

#include "frame/core/AppSettings.h"
#include "ledger/core/DailyClosing.h"
#include "platform/db/Db.h"

#include <QDateEdit>
#include <QPushButton>

namespace ledger {

FrmDailyClosing::FrmDailyClosing(QWidget* parent)
    : DayToolForm(QStringLiteral("FrmDailyClosing"),
                  QStringLiteral("                        -  Daily Closing  -"), parent) {
    m_dateFrom->setDate(frame::AppSettings.WorkingDate);
    // The next calendar day, with no skipping of weekends or holidays: a working date of 31
    // January gives 1 February.
    m_dateTo->setDate(frame::AppSettings.WorkingDate.addDays(1));
}

bool FrmDailyClosing::CurrentDateExist() const {
    return ledger::CurrentDateExist(m_dateTo->date());
}

bool FrmDailyClosing::GreaterDateExist() const {
    return ledger::GreaterDateExist(m_dateTo->date());
}

void FrmDailyClosing::actionClicked() {
    // Taken once, before the question, so the check and the closing work on the same dates and
    // ids.
    const ClosingRequest request{m_dateFrom->date(), m_dateTo->date(),
                                 static_cast<qint64>(frame::AppSettings.DailyBalancesID),
                                 frame::AppSettings.SessionID};
    try {
        // Asked before the confirmation, so the user isn't made to confirm a closing that is
        // already known to be refused.
        if (const auto refusal = closingRefusal(request)) {
            showRefusal(*refusal);
            return;
        }
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Working Dates could not be Read."), e);
        return;
    }
    if (!confirmed(QStringLiteral("Are You Sure to close the Current Working Date."), false))
        return;

    ClosingResult result = ClosingResult::Closed;
    // Handed to closeWorkingDate() for its words; the DayPostingFailed and Refused cases show it.
    QString failure;
    if (!runAction(QStringLiteral("The Working Date could not be Closed; nothing has been saved."),
                   [&] { result = closeWorkingDate(request, &failure); }))
        return;
    switch (result) {
    case ClosingResult::Closed:
        break;
    case ClosingResult::DayPostingFailed:
        refused(failure, false);
        return;
    case ClosingResult::Refused:
        refused(failure, true);
        return;
    case ClosingResult::WorkingDateMoved:
        refused(QStringLiteral("The Current Working Date has been Closed on another Computer. "
                               "Please Open this Window again."),
                true);
        return;
    }
    dayChanged(QStringLiteral("The Working Date has been Closed, but the Settings could not be Reloaded."),
               QStringLiteral("Congratulations... You have Successfully Close the Current Working Date."));
}

} // namespace ledger
