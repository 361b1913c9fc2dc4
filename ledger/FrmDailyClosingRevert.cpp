#include "ledger/FrmDailyClosingRevert.h"

#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "ledger/core/DailyClosingRevert.h"
#include "ledger/LedgerForms.h"
#include "ledger/ToolWindows.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QPushButton>

namespace ledger {

FrmDailyClosingRevert::FrmDailyClosingRevert(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmDailyClosingRevert"));
    setWindowTitle(QStringLiteral("                   -  Revert Daily Closing  -"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    loadForm();
}

void FrmDailyClosingRevert::buildControls() {
    const toolwindows::DayControls day = toolwindows::layOutDay(this);
    m_dateFrom = day.dateFrom;
    m_dateTo = day.dateTo;
    m_ok = day.ok;
    m_cancel = day.cancel;
    m_dateFrom->setEnabled(false);
    m_dateTo->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &FrmDailyClosingRevert::okClicked);
}

void FrmDailyClosingRevert::loadForm() {
    m_dateFrom->setDate(db::clock::today());
    m_dateTo->setDate(db::clock::today());
    frame::CenterForm(this, forms::mainWindow());
    m_dateFrom->setDate(frame::AppSettings.WorkingDate);
    m_dateTo->setDate(frame::AppSettings.WorkingDate.addDays(-1));
}

void FrmDailyClosingRevert::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    forms::followActivation(this, m_followsSubWindow, m_activationQueued, m_activated, [this] {
        m_activated = true;
        activateForm();
    });
}

void FrmDailyClosingRevert::activateForm() {
    try {
        if (!toolwindows::booksHave({toolwindows::Need::Session, toolwindows::Need::WorkingDate}))
            close();
    } catch (const db::DbError& e) {
        toolwindows::reportDbError(QStringLiteral("The Working Dates could not be Read."), e.message());
        close();
    }
}

void FrmDailyClosingRevert::keyPressEvent(QKeyEvent* event) {
    if (!toolwindows::dayKeyCancels(this, m_cancel, event))
        QWidget::keyPressEvent(event);
}

void FrmDailyClosingRevert::okClicked() {
    if (ui::MsgBox(QStringLiteral("Are You Sure to Revert the Current Working Date."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Critical, QStringLiteral("Date Closing Confirmation")) != ui::MsgResult::Yes)
        return;

    const RevertRequest request{m_dateFrom->date(), m_dateTo->date()};
    toolwindows::setBusy(this, {m_ok, m_cancel}, true);
    RevertResult result = RevertResult::Reverted;
    QString failure;
    try {
        result = revertWorkingDate(request);
    } catch (const db::DbError& e) {
        failure = e.message();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    toolwindows::setBusy(this, {m_ok, m_cancel}, false);

    if (!failure.isEmpty()) {
        toolwindows::reportDbError(
            QStringLiteral("The Working Date could not be Reverted; nothing has been changed."), failure);
        return;
    }
    switch (result) {
    case RevertResult::Reverted:
        break;
    case RevertResult::NoDayBefore:
        ui::MsgBox(QStringLiteral("Sorry, the day before the Current Working Date is no working date, "
                                  "so it cannot be Reverted ..."),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return;
    case RevertResult::WorkingDateMoved:
        ui::MsgBox(QStringLiteral("The Current Working Date has been Changed on another Computer. "
                                  "Please Open this Window again."),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return;
    }

    // The revert is committed; a failed reload does not undo it, the user only learns of it.
    try {
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        toolwindows::reportDbError(
            QStringLiteral("The Working Date has been Reverted, but the Settings could not be Reloaded."),
            e.message());
    }
    ui::MsgBox(QStringLiteral("Congratulations... You have Successfully Revert the Current Working Date."),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace ledger
