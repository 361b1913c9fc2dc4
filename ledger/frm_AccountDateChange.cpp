#include "ledger/frm_AccountDateChange.h"

#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "ledger/LedgerForms.h"
#include "ledger/ToolWindows.h"
#include "ledger/core/TransactionDateChange.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace ledger {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDateFormat = QStringLiteral("dd-MMM-yyyy");
const QString kStatus = QStringLiteral("Change Transactions Date...");

QDateEdit* makeDateBox(const QString& name, QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(kDateFormat);
    return box;
}

QString shown(const QDate& date) {
    return date.toString(kDateFormat);
}

} // namespace

frm_AccountDateChange::frm_AccountDateChange(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frm_AccountDateChange"));
    setWindowTitle(QStringLiteral(" Change Transactions Date"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    toolwindows::placeWindow(this);
}

void frm_AccountDateChange::buildControls() {
    setFixedSize(ui::twipsToPixels(6420), ui::twipsToPixels(4400));
    m_dateFrom = makeDateBox(QStringLiteral("dtp_From"), this);
    m_dateTo = makeDateBox(QStringLiteral("dtp_To"), this);
    m_accounts = new QRadioButton(QStringLiteral("Accounts Transactions Only"), this);
    m_accounts->setObjectName(QStringLiteral("Opt_Accounts"));
    m_inventory = new QRadioButton(QStringLiteral("Inventory Transactions Only"), this);
    m_inventory->setObjectName(QStringLiteral("Opt_Inventory"));
    m_both = new QRadioButton(QStringLiteral("Both Accounts And Inventory Transactions"), this);
    m_both->setObjectName(QStringLiteral("Opt_Both"));
    auto* scope = new QButtonGroup(this);
    for (QRadioButton* option : {m_accounts, m_inventory, m_both})
        scope->addButton(option);
    m_both->setChecked(true);

    auto* grid = new QGridLayout;
    forms::addLabelledRow(this, grid, 0, QStringLiteral("lbl_DateFrom"),
                          QStringLiteral("Transactions Date :"), m_dateFrom);
    forms::addLabelledRow(this, grid, 1, QStringLiteral("lbl_DateTo"), QStringLiteral("Changed To Date :"),
                          m_dateTo);
    grid->addWidget(m_accounts, 2, 1);
    grid->addWidget(m_inventory, 3, 1);
    grid->addWidget(m_both, 4, 1);
    const toolwindows::Footer footer = toolwindows::layOutTool(
        this, QStringLiteral("Change Transactions Date"), grid, QStringLiteral("&Change Date"));
    m_change = footer.action;
    m_close = footer.close;
    m_status = footer.status;

    for (QWidget* date : {m_dateFrom, m_dateTo})
        date->installEventFilter(this);
    connect(m_change, &QPushButton::clicked, this, &frm_AccountDateChange::changeClicked);
}

bool frm_AccountDateChange::eventFilter(QObject* watched, QEvent* event) {
    return toolwindows::enterMovesFocus(this, watched, event) || QWidget::eventFilter(watched, event);
}

void frm_AccountDateChange::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    forms::followActivation(this, m_followsSubWindow, m_activationQueued, m_activated, [this] {
        m_activated = true;
        activateForm();
    });
}

void frm_AccountDateChange::activateForm() {
    try {
        if (!toolwindows::booksHave({toolwindows::Need::Account})) {
            close();
            return;
        }
    } catch (const db::DbError& e) {
        toolwindows::reportDbError(QStringLiteral("The Accounts could not be Read."), e.message());
        close();
        return;
    }
    m_dateFrom->setDate(frame::AppSettings.WorkingDate.addDays(-1));
    m_dateTo->setDate(frame::AppSettings.WorkingDate);
    m_status->showMessage(kStatus);
}

void frm_AccountDateChange::changeClicked() {
    const QDate from = m_dateFrom->date();
    const QDate to = m_dateTo->date();
    struct Refusal {
        QString text;
        ui::MsgIcon icon = ui::MsgIcon::None;
        QDateEdit* focus = nullptr; // none: the dates pass
    };
    Refusal refusal;
    switch (checkDateChange(from, to, frame::AppSettings.SessionFrom, frame::AppSettings.WorkingDate)) {
    case DateChangeCheck::Ok:
        break;
    case DateChangeCheck::FromMissing:
        refusal = {QStringLiteral("Please Select A Valid Transaction Date..."), ui::MsgIcon::Information,
                   m_dateFrom};
        break;
    case DateChangeCheck::ToMissing:
        refusal = {QStringLiteral("Transaction To Date is missing..."), ui::MsgIcon::Information, m_dateTo};
        break;
    case DateChangeCheck::FromBeforeSession:
        refusal = {
            QStringLiteral("From Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid "
                           "Date."),
            ui::MsgIcon::Critical, m_dateFrom};
        break;
    case DateChangeCheck::FromAfterWorkingDate:
        refusal = {QStringLiteral("From Date Must Be Equal To Current Date. So! Please Enter a Valid Date."),
                   ui::MsgIcon::Critical, m_dateFrom};
        break;
    case DateChangeCheck::ToBeforeSession:
        refusal = {
            QStringLiteral("Changed To Date Must Be Equal To Current Session Start Date. So! Please Enter a "
                           "Valid Date."),
            ui::MsgIcon::Critical, m_dateTo};
        break;
    case DateChangeCheck::ToAfterWorkingDate:
        refusal = {
            QStringLiteral("Change To Date Must Be Equal To Current Date. So! Please Enter a Valid Date."),
            ui::MsgIcon::Critical, m_dateTo};
        break;
    }
    if (refusal.focus) {
        ui::MsgBox(refusal.text, ui::MsgButtons::OK, refusal.icon);
        if (refusal.focus->isEnabled())
            refusal.focus->setFocus();
        return;
    }

    const QString question = QStringLiteral("Are You Sure..... You Want to Change The ") + kCrLf +
                             QStringLiteral(" ") + kCrLf + QStringLiteral(" Date Of All Transaction  ") +
                             QStringLiteral(" [ ") + shown(from) + QStringLiteral("  To  ") + shown(to) +
                             QStringLiteral(" ] ");
    if (ui::MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;

    const DateChangeScope scope = m_accounts->isChecked()    ? DateChangeScope::Accounts
                                  : m_inventory->isChecked() ? DateChangeScope::Inventory
                                                             : DateChangeScope::Both;
    if (!toolwindows::runHeld(
            this, {m_change, m_close},
            QStringLiteral("The Transactions Date could not be Changed; nothing has been changed."),
            [&] { ChangeTransactionsDate(from, to, scope); }))
        return;
    ui::MsgBox(QStringLiteral(" Transactions Date  of  Given Critera.....") + kCrLf + QStringLiteral(" ") +
                   kCrLf + QStringLiteral(" From  ") + QStringLiteral(" [ ") + shown(from) +
                   QStringLiteral(" To Date  ") + shown(to) + QStringLiteral(" ] ") + QStringLiteral("  ") +
                   kCrLf + QStringLiteral("  ") + kCrLf +
                   QStringLiteral(" Has Been Successfully Changed........ "),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace ledger
