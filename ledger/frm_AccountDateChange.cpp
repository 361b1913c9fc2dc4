/*
 * Collects a from date, a to date and a choice of accounts, inventory or both, and hands them to
 * ChangeTransactionsDate once the user has agreed. The constructor only builds the controls; the
 * dates get their starting values in firstActivation. actionClicked then runs in a fixed order:
 * check the dates, ask, change, report, close. Leaving before the report keeps the window open
 * with its entries, so the user can correct them and press the button again.
 */
#include "ledger/frm_AccountDateChange.h"

#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/TransactionDateChange.h"
#include "platform/ui/MsgBox.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ledger {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Two-digit day and short month name: the 7th of March starts with 07-Mar, so day and month can't
// be mistaken for each other in the question.
const QString kDateFormat = QStringLiteral("dd-MMM-yyyy");
const QString kStatus = QStringLiteral("Change Transactions Date...");

QString shown(const QDate& date) {
    return date.toString(kDateFormat);
}

frame::FormSpec dateChangeSpec() {
    frame::FormSpec spec{QStringLiteral("frm_AccountDateChange"), QStringLiteral(" Change Transactions Date"),
                         6420, 4400};
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    spec.openFailure = QStringLiteral("The Accounts could not be Read.");
    return spec;
}

} // namespace

frm_AccountDateChange::frm_AccountDateChange(QWidget* parent)
    : ToolForm(dateChangeSpec(),
               {QStringLiteral("Change Transactions Date"), QStringLiteral("cmd_Transfer"),
                QStringLiteral("&Change Date")},
               parent) {
    buildControls();
}

void frm_AccountDateChange::buildControls() {
    m_dateFrom = frame::MakeDateBox(this, QStringLiteral("dtp_From"));
    m_dateTo = frame::MakeDateBox(this, QStringLiteral("dtp_To"));
    m_accounts = new QRadioButton(QStringLiteral("Accounts Transactions Only"), this);
    m_accounts->setObjectName(QStringLiteral("Opt_Accounts"));
    m_inventory = new QRadioButton(QStringLiteral("Inventory Transactions Only"), this);
    m_inventory->setObjectName(QStringLiteral("Opt_Inventory"));
    m_both = new QRadioButton(QStringLiteral("Both Accounts And Inventory Transactions"), this);
    m_both->setObjectName(QStringLiteral("Opt_Both"));
    auto* scope = new QButtonGroup(this);
    for (QRadioButton* option : {m_accounts, m_inventory, m_both})
        scope->addButton(option);
    // Both is the starting choice, so actionClicked finds one option checked even when the user
    // touches none.
    m_both->setChecked(true);

    auto* grid = new QGridLayout;
    addLabelledRow(this, grid, 0, QStringLiteral("lbl_DateFrom"), QStringLiteral("Transactions Date :"),
                   m_dateFrom);
    addLabelledRow(this, grid, 1, QStringLiteral("lbl_DateTo"), QStringLiteral("Changed To Date :"),
                   m_dateTo);
    grid->addWidget(m_accounts, 2, 1);
    grid->addWidget(m_inventory, 3, 1);
    grid->addWidget(m_both, 4, 1);
    layOutTool(grid);
}

QList<frame::StartCheck> frm_AccountDateChange::startChecks() const {
    return {accountDefined()};
}

void frm_AccountDateChange::firstActivation() {
    // Proposes moving the day before the working date onto the working date: with a working date
    // of the 15th, from is the 14th and to is the 15th. addDays also crosses month ends, so the
    // 1st gives the last day of the month before.
    m_dateFrom->setDate(frame::AppSettings.WorkingDate.addDays(-1));
    m_dateTo->setDate(frame::AppSettings.WorkingDate);
    showStatus(kStatus);
}

void frm_AccountDateChange::actionClicked() {
    const QDate from = m_dateFrom->date();
    const QDate to = m_dateTo->date();
    // Checked before the question, so dates turned down here are not put to the user for
    // confirmation.
    if (const std::optional<frame::Refusal> refusal = dateChangeRefused(from, to)) {
        showRefusal(*refusal);
        return;
    }

    const QString question = QStringLiteral("Are You Sure..... You Want to Change The ") + kCrLf +
                             QStringLiteral(" ") + kCrLf + QStringLiteral(" Date Of All Transaction  ") +
                             QStringLiteral(" [ ") + shown(from) + QStringLiteral("  To  ") + shown(to) +
                             QStringLiteral(" ] ");
    if (ui::MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;

    // Two buttons are tested; Both is what remains when neither of them is checked.
    const DateChangeScope scope = m_accounts->isChecked()    ? DateChangeScope::Accounts
                                  : m_inventory->isChecked() ? DateChangeScope::Inventory
                                                             : DateChangeScope::Both;
    // Filled by reference inside the action, so it is read only after runAction has returned true.
    DateChangeCounts changed;
    if (!runAction(QStringLiteral("The Transactions Date could not be Changed; nothing has been changed."),
                   [&] { changed = ChangeTransactionsDate(from, to, scope); }))
        return;
    // The change itself can still refuse after the first check let the dates through. That refusal
    // comes back as a value, and the success message and close() are skipped.
    if (changed.refused) {
        showRefusal(*changed.refused);
        return;
    }
    ui::MsgBox(QStringLiteral(" Transactions Date  of  Given Critera.....") + kCrLf + QStringLiteral(" ") +
                   kCrLf + QStringLiteral(" From  ") + QStringLiteral(" [ ") + shown(from) +
                   QStringLiteral(" To Date  ") + shown(to) + QStringLiteral(" ] ") + QStringLiteral("  ") +
                   kCrLf + QStringLiteral("  ") + kCrLf +
                   QStringLiteral(" Has Been Successfully Changed........ "),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace ledger
