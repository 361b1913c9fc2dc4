#include "ledger/FrmDailyClosing.h"

#include "frame/core/AppSettings.h"
#include "ledger/core/DailyClosing.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"

#include <QDateEdit>
#include <QPushButton>

namespace ledger {

FrmDailyClosing::FrmDailyClosing(QWidget* parent)
    : DayToolForm(QStringLiteral("FrmDailyClosing"),
                  QStringLiteral("                        -  Daily Closing  -"), parent) {
    m_dateFrom->setDate(frame::AppSettings.WorkingDate);
    m_dateTo->setDate(frame::AppSettings.WorkingDate.addDays(1));
}

bool FrmDailyClosing::CurrentDateExist() const {
    return ledger::CurrentDateExist(m_dateTo->date());
}

bool FrmDailyClosing::GreaterDateExist() const {
    return ledger::GreaterDateExist(m_dateTo->date());
}

void FrmDailyClosing::actionClicked() {
    try {
        if (CurrentDateExist()) {
            showRefusal({QStringLiteral("Sorry, same working date already exist ..."),
                         {},
                         frame::MessageIcon::Critical,
                         closeButton()->objectName()});
            return;
        }
        if (GreaterDateExist()) {
            showRefusal({QStringLiteral("Sorry, back date closing not allowed ..."),
                         {},
                         frame::MessageIcon::Critical,
                         closeButton()->objectName()});
            return;
        }
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Working Dates could not be Read."), e);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are You Sure to close the Current Working Date."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information,
                   QStringLiteral("Date Closing Confirmation")) != ui::MsgResult::Yes)
        return;

    const ClosingRequest request{
        m_dateFrom->date(), m_dateTo->date(), static_cast<qint64>(frame::AppSettings.DailyBalancesID),
        frame::AppSettings.SessionID, frame::AppSettings.UseDailyClosingMethod4InvVouchers};
    ClosingResult result = ClosingResult::Closed;
    if (!runAction(QStringLiteral("The Working Date could not be Closed; nothing has been saved."),
                   [&] { result = closeWorkingDate(request); }))
        return;
    switch (result) {
    case ClosingResult::Closed:
        break;
    case ClosingResult::PurchasePostingFailed:
        ui::MsgBox(QStringLiteral("Date Can't be Closed Due to Purchase Voucher Posting Error..."),
                   ui::MsgButtons::OK, ui::MsgIcon::Information);
        return;
    case ClosingResult::SalePostingFailed:
        ui::MsgBox(QStringLiteral("Date Can't be Closed Due to Sale Voucher Posting Error..."),
                   ui::MsgButtons::OK, ui::MsgIcon::Information);
        return;
    case ClosingResult::WorkingDateMoved:
        ui::MsgBox(QStringLiteral("The Current Working Date has been Closed on another Computer. "
                                  "Please Open this Window again."),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return;
    }

    // The day is committed; a failed reload does not undo it, the user only learns of it.
    try {
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        reportDbError(
            QStringLiteral("The Working Date has been Closed, but the Settings could not be Reloaded."), e);
    }
    ui::MsgBox(QStringLiteral("Congratulations... You have Successfully Close the Current Working Date."),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace ledger
