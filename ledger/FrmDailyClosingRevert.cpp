/*
 * Takes back the current working date from a dialog that shows that date and the day before it.
 * The click asks the user first and then leaves the decision to revertWorkingDate(), whose result
 * picks the message. Reverted goes on to dayChanged(); the other two results leave the window
 * open.
 */
#include "ledger/FrmDailyClosingRevert.h"

#include "frame/core/AppSettings.h"
#include "ledger/core/DailyClosingRevert.h"
#include "platform/db/Db.h"

#include <QDateEdit>

namespace ledger {

FrmDailyClosingRevert::FrmDailyClosingRevert(QWidget* parent)
    : DayToolForm(QStringLiteral("FrmDailyClosingRevert"),
                  QStringLiteral("                   -  Revert Daily Closing  -"), parent) {
    m_dateFrom->setDate(frame::AppSettings.WorkingDate);
    // One calendar day back: a working date of 1 March 2023 shows 28 February. Whether that day
    // can become current again is learned only from the revert itself, which answers NoDayBefore
    // when it can't.
    m_dateTo->setDate(frame::AppSettings.WorkingDate.addDays(-1));
}

QList<frame::StartCheck> FrmDailyClosingRevert::startChecks() const {
    return {sessionStarted(), workingDateStarted()};
}

void FrmDailyClosingRevert::actionClicked() {
    if (!confirmed(QStringLiteral("Are You Sure to Revert the Current Working Date."), true))
        return;

    const RevertRequest request{m_dateFrom->date(), m_dateTo->date()};
    RevertResult result = RevertResult::Reverted;
    if (!runAction(QStringLiteral("The Working Date could not be Reverted; nothing has been changed."),
                   [&] { result = revertWorkingDate(request); }))
        return;
    switch (result) {
    case RevertResult::Reverted:
        break;
    case RevertResult::NoDayBefore:
        refused(QStringLiteral("Sorry, the day before the Current Working Date is no working date, "
                               "so it cannot be Reverted ..."),
                true);
        return;
    case RevertResult::WorkingDateMoved:
        refused(QStringLiteral("The Current Working Date has been Changed on another Computer. "
                               "Please Open this Window again."),
                true);
        return;
    }
    dayChanged(QStringLiteral("The Working Date has been Reverted, but the Settings could not be Reloaded."),
               QStringLiteral("Congratulations... You have Successfully Revert the Current Working Date."));
}

} // namespace ledger
