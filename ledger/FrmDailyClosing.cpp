#include "ledger/FrmDailyClosing.h"

#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "ledger/core/DailyClosing.h"
#include "ledger/LedgerForms.h"
#include "ledger/ToolWindows.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QPushButton>

namespace ledger {

FrmDailyClosing::FrmDailyClosing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmDailyClosing"));
    setWindowTitle(QStringLiteral("                        -  Daily Closing  -"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    loadForm();
}

void FrmDailyClosing::buildControls() {
    const toolwindows::DayControls day = toolwindows::layOutDay(this);
    m_dateFrom = day.dateFrom;
    m_dateTo = day.dateTo;
    m_ok = day.ok;
    m_cancel = day.cancel;
    m_dateFrom->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &FrmDailyClosing::okClicked);
}

void FrmDailyClosing::loadForm() {
    m_dateFrom->setDate(db::clock::today());
    m_dateTo->setDate(db::clock::today());
    frame::CenterForm(this, forms::mainWindow());
    m_dateFrom->setDate(frame::AppSettings.WorkingDate);
    m_dateTo->setDate(frame::AppSettings.WorkingDate.addDays(1));
    m_dateTo->setEnabled(false);
}

void FrmDailyClosing::keyPressEvent(QKeyEvent* event) {
    if (!toolwindows::dayKeyCancels(this, m_cancel, event))
        QWidget::keyPressEvent(event);
}

bool FrmDailyClosing::CurrentDateExist() const {
    return ledger::CurrentDateExist(m_dateTo->date());
}

bool FrmDailyClosing::GreaterDateExist() const {
    return ledger::GreaterDateExist(m_dateTo->date());
}

void FrmDailyClosing::okClicked() {
    try {
        if (CurrentDateExist()) {
            ui::MsgBox(QStringLiteral("Sorry, same working date already exist ..."), ui::MsgButtons::OK,
                       ui::MsgIcon::Critical);
            m_cancel->setFocus();
            return;
        }
        if (GreaterDateExist()) {
            ui::MsgBox(QStringLiteral("Sorry, back date closing not allowed ..."), ui::MsgButtons::OK,
                       ui::MsgIcon::Critical);
            m_cancel->setFocus();
            return;
        }
    } catch (const db::DbError& e) {
        toolwindows::reportDbError(QStringLiteral("The Working Dates could not be Read."), e.message());
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are You Sure to close the Current Working Date."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information,
                   QStringLiteral("Date Closing Confirmation")) != ui::MsgResult::Yes)
        return;

    const ClosingRequest request{
        m_dateFrom->date(), m_dateTo->date(), static_cast<qint64>(frame::AppSettings.DailyBalancesID),
        frame::AppSettings.SessionID, frame::AppSettings.UseDailyClosingMethod4InvVouchers};
    toolwindows::setBusy(this, {m_ok, m_cancel}, true);
    ClosingResult result = ClosingResult::Closed;
    QString failure;
    try {
        result = closeWorkingDate(request);
    } catch (const db::DbError& e) {
        failure = e.message();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    toolwindows::setBusy(this, {m_ok, m_cancel}, false);

    if (!failure.isEmpty()) {
        toolwindows::reportDbError(
            QStringLiteral("The Working Date could not be Closed; nothing has been saved."), failure);
        return;
    }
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
        toolwindows::reportDbError(
            QStringLiteral("The Working Date has been Closed, but the Settings could not be Reloaded."),
            e.message());
    }
    ui::MsgBox(QStringLiteral("Congratulations... You have Successfully Close the Current Working Date."),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace ledger
