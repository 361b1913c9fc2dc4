#include "ledger/FrmDailyClosing.h"

#include "frame/AppSettings.h"
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "ledger/DailyClosing.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace ledger {

namespace {

const QString kDateFormat = QStringLiteral("dd-MMM-yyyy");

QDateEdit* makeDateBox(const QString& name, QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(kDateFormat);
    return box;
}

} // namespace

FrmDailyClosing::FrmDailyClosing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmDailyClosing"));
    setWindowTitle(QStringLiteral("                        -  Daily Closing  -"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    loadForm();
}

QWidget* FrmDailyClosing::mainWindow() {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    return services ? services->mainWindow() : nullptr;
}

void FrmDailyClosing::buildControls() {
    setFixedSize(ui::twipsToPixels(4800), ui::twipsToPixels(2000));
    m_dateFrom = makeDateBox(QStringLiteral("DTPDateFrom"), this);
    m_dateFrom->setEnabled(false);
    m_dateTo = makeDateBox(QStringLiteral("DTPDateTo"), this);
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("CmdOk"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CmdCancel"));
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(true);
    m_cancel->setDefault(true);

    auto* grid = new QGridLayout(this);
    const auto addRow = [&](int row, const QString& name, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(name);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    addRow(0, QStringLiteral("lbl_DateFrom"), QStringLiteral("Date &From:"), m_dateFrom);
    addRow(1, QStringLiteral("lbl_DateTo"), QStringLiteral("Date &To:"), m_dateTo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(m_ok, &QPushButton::clicked, this, &FrmDailyClosing::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

void FrmDailyClosing::loadForm() {
    m_dateFrom->setDate(db::clock::today());
    m_dateTo->setDate(db::clock::today());
    frame::CenterForm(this, mainWindow());
    m_dateFrom->setDate(frame::AppSettings.WorkingDate);
    m_dateTo->setDate(frame::AppSettings.WorkingDate.addDays(1));
    m_dateTo->setEnabled(false);
}

void FrmDailyClosing::keyPressEvent(QKeyEvent* event) {
    // Cancel is both the default and the cancel button: Esc, and Enter away from the buttons, close.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape || (enter && !qobject_cast<QPushButton*>(focusWidget()))) {
        m_cancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool FrmDailyClosing::CurrentDateExist() const {
    return ledger::CurrentDateExist(m_dateTo->date());
}

bool FrmDailyClosing::GreaterDateExist() const {
    return ledger::GreaterDateExist(m_dateTo->date());
}

void FrmDailyClosing::setBusy(bool busy) {
    m_ok->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    if (QWidget* main = mainWindow()) {
        main->setEnabled(!busy);
        if (busy)
            setEnabled(true); // a child window follows its parent's state; this one shows its buttons' state
    }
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
        ui::MsgBox(QStringLiteral("The Working Dates could not be Read.\n\n") + e.message(),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are You Sure to close the Current Working Date."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information,
                   QStringLiteral("Date Closing Confirmation")) != ui::MsgResult::Yes)
        return;

    const ClosingRequest request{
        m_dateFrom->date(), m_dateTo->date(), static_cast<qint64>(frame::AppSettings.DailyBalancesID),
        frame::AppSettings.SessionID, frame::AppSettings.UseDailyClosingMethod4InvVouchers};
    setBusy(true);
    ClosingResult result = ClosingResult::Closed;
    QString failure;
    try {
        result = closeWorkingDate(request);
    } catch (const db::DbError& e) {
        failure = e.message();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    setBusy(false);

    if (!failure.isEmpty()) {
        ui::MsgBox(QStringLiteral("The Working Date could not be Closed; nothing has been saved.\n\n") +
                       failure,
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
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
        ui::MsgBox(
            QStringLiteral("The Working Date has been Closed, but the Settings could not be Reloaded.\n\n") +
                e.message(),
            ui::MsgButtons::OK, ui::MsgIcon::Critical);
    }
    ui::MsgBox(QStringLiteral("Congratulations... You have Successfully Close the Current Working Date."),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace ledger
