/*
 * Lets the user pick one General account, by number or by title, and has ChangeAccountNature give
 * it the nature shown in a locked list. The account list is read while the window is constructed,
 * not on activation, so a read failure has to be handled here. actionClicked checks the choice,
 * looks for child accounts, asks, makes the change and closes; a refusal, a No or a failure leaves
 * the window open with its entries.
 */
#include "ledger/frm_AccountNatureChange.h"

#include "ledger/AccountPair.h"
#include "ledger/core/AccountNatureChange.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ledger {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

frame::FormSpec formSpec() {
    frame::FormSpec spec{QStringLiteral("frm_AccountNatureChange"), QStringLiteral(" Change Account Nature"),
                         6420, 3630};
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    spec.openFailure = QStringLiteral("The Accounts could not be Read.");
    return spec;
}

} // namespace

frm_AccountNatureChange::frm_AccountNatureChange(QWidget* parent)
    : ToolForm(formSpec(),
               {QStringLiteral("Change Account Nature"), QStringLiteral("cmd_Transfer"),
                QStringLiteral("&Change Nature")},
               parent) {
    // The controls have to exist first: InitNatureChange fills the title list and selects the
    // nature in them.
    buildControls();
    InitNatureChange();
}

void frm_AccountNatureChange::buildControls() {
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("txt_AccountNo"));
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setMaxLength(10);
    m_title = new ui::DataCombo(this);
    m_title->setObjectName(QStringLiteral("dbc_AccountTitle"));
    m_nature = new QComboBox(this);
    m_nature->setObjectName(QStringLiteral("Cbo_Nature"));
    m_nature->addItem(QStringLiteral("Detail"));
    // Adding the first item to an empty combo box selects it, so the choice is taken back here.
    // InitNatureChange selects Detail later, and the disabled box keeps the user from changing it.
    m_nature->setCurrentIndex(-1);
    m_nature->setEnabled(false);
    auto* grid = new QGridLayout;
    auto* numberLabel = new QLabel(QStringLiteral("A/c No From :"), this);
    numberLabel->setObjectName(QStringLiteral("lbl_AccountNo"));
    numberLabel->setBuddy(m_number);
    grid->addWidget(numberLabel, 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(m_title, 0, 2);
    auto* natureLabel = new QLabel(QStringLiteral("Account Nature :"), this);
    natureLabel->setObjectName(QStringLiteral("lbl_Nature"));
    natureLabel->setBuddy(m_nature);
    grid->addWidget(natureLabel, 1, 0);
    grid->addWidget(m_nature, 1, 1);
    grid->setColumnStretch(2, 1);
    layOutTool(grid);

    // Ties the number box and the title list to one choice. actionClicked reads the account
    // through m_account, so it must be set before the button can be used.
    m_account = accountPair(m_number, m_title, {1, true, false, actionButton()}, this);
}

void frm_AccountNatureChange::InitNatureChange() {
    // Runs inside the constructor: a DbError that got out would stop the window from being
    // created. Caught here, it is reported and the window opens without accounts to choose.
    try {
        PopulateAccounts();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Accounts could not be Read."), e);
    }
    // Lets pending paint and other events run while clicks and keys wait, so the user can't act on
    // a window that is still being set up.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_nature->setCurrentIndex(m_nature->findText(QStringLiteral("Detail")));
    showStatus(QStringLiteral("Accounts Nature Change..."));
}

void frm_AccountNatureChange::PopulateAccounts() {
    // Offers General accounts that are still in use and have a parent; those whose ParentAccount
    // is 0 are left out. Child accounts are not looked at here, so actionClicked has to test for
    // them.
    const auto rows = db::Recordset::open(
        QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts WHERE AccountNature = 'General' "
                       "AND ParentAccount <> 0 AND Discontinue = 0 ORDER BY AccountTitle"));
    if (rows.isEmpty())
        m_title->clearRows();
    else
        m_title->setRows(rows, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
}

QList<frame::StartCheck> frm_AccountNatureChange::startChecks() const {
    return {accountDefined()};
}

// Builds the account part of both messages from what the controls show: number 1201 with title
// Cash gives [ 1201  -  Cash ].
QString frm_AccountNatureChange::accountText() const {
    return QStringLiteral(" [ ") + m_number->text() + QStringLiteral("  -  ") +
           m_title->currentText().trimmed() + QStringLiteral(" ] ");
}

void frm_AccountNatureChange::actionClicked() {
    // No choice becomes 0, so a missing account and the number 0 are refused by the same test.
    const db::AccountNo account = m_account->chosen().value_or(0);
    if (account == 0) {
        showRefusal(
            {QStringLiteral("Pleases Select A Valid Account Title From to Transfer its Transactions."),
             {},
             frame::MessageIcon::Critical,
             m_title->objectName()});
        return;
    }
    const QString nature = m_nature->currentText().trimmed();
    if (nature.isEmpty()) {
        showRefusal({QStringLiteral("Please Select A Valid Nature..."),
                     {},
                     frame::MessageIcon::Critical,
                     m_nature->objectName()});
        return;
    }
    try {
        // Read at the moment of the click, because the list doesn't filter on children. It comes
        // before the question, so the user isn't asked to confirm a change that will be refused.
        if (accountHasChildren(account)) {
            showRefusal({QStringLiteral(
                             "This Account No have Some Detail Accounts So, its Nature Can't be Changed..."),
                         {},
                         frame::MessageIcon::Critical,
                         m_title->objectName()});
            return;
        }
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Read."), e);
        return;
    }
    const QString question = QStringLiteral("Are You Sure..... You Want to Change The Nature") + kCrLf +
                             QStringLiteral(" ") + kCrLf + QStringLiteral(" Of Account No  ") + accountText();
    if (ui::MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;

    // A false result means the change did not go through; returning here skips the success message
    // and keeps the window open for another try.
    if (!runAction(QStringLiteral("The Account Nature could not be Changed; nothing has been changed."),
                   [&] { ChangeAccountNature(account, nature); }))
        return;
    ui::MsgBox(QStringLiteral(" Accounts Nature of  Given.....") + kCrLf + QStringLiteral(" ") + kCrLf +
                   QStringLiteral(" Account No  ") + accountText() + QStringLiteral("  ") + kCrLf +
                   QStringLiteral("  ") + kCrLf + QStringLiteral(" Has Been Successfully Changed........ "),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace ledger
