#include "ledger/frm_AccountNatureChange.h"

#include "frame/FormHelpers.h"
#include "ledger/core/AccountNatureChange.h"
#include "ledger/LedgerForms.h"
#include "ledger/ToolWindows.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace ledger {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

frm_AccountNatureChange::frm_AccountNatureChange(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frm_AccountNatureChange"));
    setWindowTitle(QStringLiteral(" Change Account Nature"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    toolwindows::placeWindow(this);
    InitNatureChange();
}

void frm_AccountNatureChange::buildControls() {
    setFixedSize(ui::twipsToPixels(6420), ui::twipsToPixels(3630));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("txt_AccountNo"));
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setMaxLength(10);
    m_title = new ui::DataCombo(this);
    m_title->setObjectName(QStringLiteral("dbc_AccountTitle"));
    m_nature = new QComboBox(this);
    m_nature->setObjectName(QStringLiteral("Cbo_Nature"));
    m_nature->addItem(QStringLiteral("Detail"));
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
    const toolwindows::Footer footer = toolwindows::layOutTool(this, QStringLiteral("Change Account Nature"),
                                                               grid, QStringLiteral("&Change Nature"));
    m_change = footer.action;
    m_close = footer.close;
    m_status = footer.status;

    m_account = new toolwindows::AccountPair(m_number, m_title,
                                             {1, true, toolwindows::AccountPair::NumberRead::Trimmed}, this);
    connect(m_account, &toolwindows::AccountPair::numberEntered, this, [this] {
        if (m_account->chosen() == 0)
            m_title->setFocus();
        else
            m_change->setFocus();
    });
    connect(m_change, &QPushButton::clicked, this, &frm_AccountNatureChange::changeClicked);
}

void frm_AccountNatureChange::InitNatureChange() {
    try {
        PopulateAccounts();
    } catch (const db::DbError& e) {
        toolwindows::reportDbError(QStringLiteral("The Accounts could not be Read."), e.message());
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_nature->setCurrentIndex(m_nature->findText(QStringLiteral("Detail")));
    m_status->showMessage(QStringLiteral("Accounts Nature Change..."));
}

void frm_AccountNatureChange::PopulateAccounts() {
    const auto rows = db::Recordset::open(
        QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts WHERE AccountNature = 'General' "
                       "AND ParentAccount <> 0 AND Discontinue = 0 ORDER BY AccountTitle"));
    if (rows.isEmpty())
        m_title->clearRows();
    else
        m_title->setRows(rows, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
}

void frm_AccountNatureChange::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    forms::followActivation(this, m_followsSubWindow, m_activationQueued, m_activated, [this] {
        m_activated = true;
        activateForm();
    });
}

void frm_AccountNatureChange::activateForm() {
    try {
        if (!toolwindows::booksHave({toolwindows::Need::Account}))
            close();
    } catch (const db::DbError& e) {
        toolwindows::reportDbError(QStringLiteral("The Accounts could not be Read."), e.message());
        close();
    }
}

QString frm_AccountNatureChange::accountText() const {
    return QStringLiteral(" [ ") + m_number->text() + QStringLiteral("  -  ") +
           m_title->currentText().trimmed() + QStringLiteral(" ] ");
}

void frm_AccountNatureChange::changeClicked() {
    const int account = m_account->chosen();
    if (account == 0) {
        ui::MsgBox(QStringLiteral("Pleases Select A Valid Account Title From to Transfer its Transactions."),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        m_title->setFocus();
        return;
    }
    const QString nature = m_nature->currentText().trimmed();
    if (nature.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Select A Valid Nature..."), ui::MsgButtons::OK,
                   ui::MsgIcon::Critical);
        if (m_nature->isEnabled())
            m_nature->setFocus();
        return;
    }
    try {
        if (accountHasChildren(account)) {
            ui::MsgBox(QStringLiteral(
                           "This Account No have Some Detail Accounts So, its Nature Can't be Changed..."),
                       ui::MsgButtons::OK, ui::MsgIcon::Critical);
            m_title->setFocus();
            return;
        }
    } catch (const db::DbError& e) {
        toolwindows::reportDbError(QStringLiteral("The Account could not be Read."), e.message());
        return;
    }
    const QString question = QStringLiteral("Are You Sure..... You Want to Change The Nature") + kCrLf +
                             QStringLiteral(" ") + kCrLf + QStringLiteral(" Of Account No  ") + accountText();
    if (ui::MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;

    if (!toolwindows::runHeld(
            this, {m_change, m_close},
            QStringLiteral("The Account Nature could not be Changed; nothing has been changed."),
            [&] { ChangeAccountNature(account, nature); }))
        return;
    ui::MsgBox(QStringLiteral(" Accounts Nature of  Given.....") + kCrLf + QStringLiteral(" ") + kCrLf +
                   QStringLiteral(" Account No  ") + accountText() + QStringLiteral("  ") + kCrLf +
                   QStringLiteral("  ") + kCrLf + QStringLiteral(" Has Been Successfully Changed........ "),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace ledger
