#include "ledger/frm_AccountTransferData.h"

#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "ledger/core/AccountTransfer.h"
#include "ledger/LedgerForms.h"
#include "ledger/ToolWindows.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace ledger {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kStatus = QStringLiteral("Accounts Data Shift...");

QLineEdit* makeNumberBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setMaxLength(10);
    return box;
}

ui::DatePicker* makeDatePicker(const QString& name, QWidget* parent) {
    auto* picker = new ui::DatePicker(parent);
    picker->setObjectName(name);
    return picker;
}

ui::DataCombo* makeCombo(const QString& name, QWidget* parent) {
    auto* combo = new ui::DataCombo(parent);
    combo->setObjectName(name);
    return combo;
}

} // namespace

frm_AccountTransferData::frm_AccountTransferData(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frm_AccountTransferData"));
    setWindowTitle(QStringLiteral(" Transfer Account Data"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    toolwindows::placeWindow(this);
}

void frm_AccountTransferData::buildControls() {
    setFixedSize(ui::twipsToPixels(7200), ui::twipsToPixels(4400));
    m_session = makeCombo(QStringLiteral("dbc_Session"), this);
    m_number = makeNumberBox(QStringLiteral("txt_AccountNo"), this);
    m_title = makeCombo(QStringLiteral("dbc_AccountTitle"), this);
    m_numberTo = makeNumberBox(QStringLiteral("txt_AccountNoTo"), this);
    m_titleTo = makeCombo(QStringLiteral("dbc_AccountTitleTo"), this);
    m_dateFrom = makeDatePicker(QStringLiteral("dtp_From"), this);
    m_dateTo = makeDatePicker(QStringLiteral("dtp_To"), this);

    auto* grid = new QGridLayout;
    const auto addLabel = [&](int row, const QString& name, const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
    };
    addLabel(0, QStringLiteral("lbl_Session"), QStringLiteral("Session :"), m_session);
    grid->addWidget(m_session, 0, 1, 1, 2);
    addLabel(1, QStringLiteral("lbl_AccountNo"), QStringLiteral("A/c No From :"), m_number);
    grid->addWidget(m_number, 1, 1);
    grid->addWidget(m_title, 1, 2);
    addLabel(2, QStringLiteral("lbl_AccountNoTo"), QStringLiteral("A/c No To :"), m_numberTo);
    grid->addWidget(m_numberTo, 2, 1);
    grid->addWidget(m_titleTo, 2, 2);
    addLabel(3, QStringLiteral("lbl_DateFrom"), QStringLiteral("Date From :"), m_dateFrom);
    grid->addWidget(m_dateFrom, 3, 1);
    auto* toRow = new QHBoxLayout;
    auto* toLabel = new QLabel(QStringLiteral("To :"), this);
    toLabel->setObjectName(QStringLiteral("lbl_DateTo"));
    toRow->addWidget(toLabel);
    toRow->addWidget(m_dateTo, 1);
    grid->addLayout(toRow, 3, 2);
    grid->setColumnStretch(2, 1);

    const toolwindows::Footer footer = toolwindows::layOutTool(this, QStringLiteral("Transfer Account Data"),
                                                               grid, QStringLiteral("&Transfer Data"));
    m_transfer = footer.action;
    m_close = footer.close;
    m_status = footer.status;

    setTabOrder(m_session, m_number);
    setTabOrder(m_number, m_title);
    setTabOrder(m_title, m_numberTo);
    setTabOrder(m_numberTo, m_titleTo);
    setTabOrder(m_titleTo, m_dateFrom->checkBox());
    setTabOrder(m_dateFrom->checkBox(), m_dateFrom->dateEdit());
    setTabOrder(m_dateFrom->dateEdit(), m_dateTo->checkBox());
    setTabOrder(m_dateTo->checkBox(), m_dateTo->dateEdit());
    setTabOrder(m_dateTo->dateEdit(), m_transfer);
    setTabOrder(m_transfer, m_close);

    m_from = new toolwindows::AccountPair(m_number, m_title,
                                          {2, false, toolwindows::AccountPair::NumberRead::Trimmed}, this);
    m_to = new toolwindows::AccountPair(
        m_numberTo, m_titleTo, {2, false, toolwindows::AccountPair::NumberRead::LeadingNumber}, this);
    connect(m_from, &toolwindows::AccountPair::numberEntered, this, [this] {
        if (m_from->chosen() == 0)
            m_title->setFocus();
        else
            m_transfer->setFocus();
    });
    connect(m_to, &toolwindows::AccountPair::numberEntered, this, [this] {
        if (m_to->chosen() == 0)
            m_titleTo->setFocus();
        else
            m_dateFrom->dateEdit()->setFocus();
    });
    // The session list loses a typed text that names no session.
    m_session->installEventFilter(this);
    for (QWidget* date :
         {static_cast<QWidget*>(m_dateFrom->dateEdit()), static_cast<QWidget*>(m_dateTo->dateEdit()),
          static_cast<QWidget*>(m_dateFrom->checkBox()), static_cast<QWidget*>(m_dateTo->checkBox())})
        date->installEventFilter(this);

    connect(m_dateFrom, &ui::DatePicker::changed, this, &frm_AccountTransferData::dateFromChanged);
    connect(m_transfer, &QPushButton::clicked, this, &frm_AccountTransferData::transferClicked);
}

bool frm_AccountTransferData::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_session && event->type() == QEvent::FocusOut) {
        if (!m_session->matchedWithList() && !m_session->view()->isVisible())
            m_session->setEditText(QString());
        return false;
    }
    if (watched != m_session && toolwindows::enterMovesFocus(this, watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void frm_AccountTransferData::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    forms::followActivation(this, m_followsSubWindow, m_activationQueued, m_activated, [this] {
        m_activated = true;
        activateForm();
    });
}

void frm_AccountTransferData::activateForm() {
    try {
        if (!toolwindows::booksHave(
                {toolwindows::Need::Session, toolwindows::Need::WorkingDate, toolwindows::Need::Account})) {
            close();
            return;
        }
        PopulateSession();
        PopulateAccounts();
    } catch (const db::DbError& e) {
        toolwindows::reportDbError(QStringLiteral("The Sessions and Accounts could not be Read."),
                                   e.message());
        close();
        return;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (ui::DatePicker* picker : {m_dateFrom, m_dateTo})
        picker->setChecked(true);
    m_dateFrom->setDate(frame::AppSettings.SessionFrom);
    m_dateTo->setDate(frame::AppSettings.WorkingDate);
    m_status->showMessage(kStatus);
}

void frm_AccountTransferData::PopulateSession() {
    const auto rows = db::Recordset::open(QStringLiteral(
        "SELECT SessionInfo.SessionID, SessionInfo.SessionTitle FROM SessionInfo ORDER BY SessionID DESC"));
    if (rows.isEmpty()) {
        m_session->clearRows();
        return;
    }
    m_session->setRows(rows, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
    m_session->setBoundText(rows.at(0, QStringLiteral("SessionID")));
}

void frm_AccountTransferData::PopulateAccounts() {
    const auto rows = db::Recordset::open(
        QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts "
                       "WHERE Discontinue = 0 AND AccountNature = 'Detail' ORDER BY AccountTitle"));
    for (ui::DataCombo* title : {m_title, m_titleTo}) {
        if (rows.isEmpty())
            title->clearRows();
        else
            title->setRows(rows, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
    }
}

void frm_AccountTransferData::dateFromChanged() {
    // Unticked, the from date takes the to date along; ticked, the to date follows it forward, or
    // else goes back to the working date.
    if (!m_dateFrom->isChecked()) {
        m_dateTo->setChecked(false);
        return;
    }
    const QDate from = m_dateFrom->date();
    const bool toHeld = m_dateTo->isChecked();
    m_dateTo->setChecked(true);
    m_dateTo->setDate(toHeld && from > m_dateTo->date() ? from : frame::AppSettings.WorkingDate);
}

QString frm_AccountTransferData::accountText(const QLineEdit* number, const ui::DataCombo* title) const {
    return QStringLiteral(" [ ") + db::plainNumber(db::leadingNumber(number->text())) +
           QStringLiteral("  -  ") + title->currentText().trimmed() + QStringLiteral(" ] ");
}

void frm_AccountTransferData::transferClicked() {
    const int from = m_from->chosen();
    const int to = m_to->chosen();
    if (from == 0) {
        ui::MsgBox(QStringLiteral("Pleases Select A Valid Account Title From to Transfer its Transactions."),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        m_title->setFocus();
        return;
    }
    if (to == 0) {
        ui::MsgBox(QStringLiteral("Pleases Select A Valid Account Title To Transfer Transactions."),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        m_titleTo->setFocus();
        return;
    }
    const QString fromText = accountText(m_number, m_title);
    const QString toText = accountText(m_numberTo, m_titleTo);
    const QString question =
        QStringLiteral("Are You Sure..... You Want to Transfer All Transaction In Given Criteria ") + kCrLf +
        QStringLiteral(" ") + kCrLf + QStringLiteral(" Of Account No  ") + fromText + QStringLiteral(" ") +
        kCrLf + QStringLiteral(" ") + kCrLf + QStringLiteral(" To Account No  ") + toText +
        QStringLiteral(" ");
    if (ui::MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;

    TransferCriteria criteria;
    criteria.fromAccount = from;
    criteria.toAccount = to;
    if (const QVariant session = m_session->boundText(); !session.isNull())
        criteria.sessionId = session.toInt();
    criteria.dateFrom = m_dateFrom->value().toDate();
    criteria.dateTo = criteria.dateFrom.isValid() ? m_dateTo->value().toDate() : QDate();

    if (!toolwindows::runHeld(
            this, {m_transfer, m_close},
            QStringLiteral("The Transactions could not be Transfered; nothing has been changed."),
            [&] { TransferAccountData(criteria); }))
        return;
    ui::MsgBox(QStringLiteral(" All The Accounts Transactions In Given Criteria.....") + kCrLf +
                   QStringLiteral(" ") + kCrLf + QStringLiteral(" Of  Account No  ") + fromText +
                   QStringLiteral("  ") + kCrLf + QStringLiteral("  ") + kCrLf +
                   QStringLiteral(" Have Been Successfully Transfered........  ") + kCrLf +
                   QStringLiteral(" ") + kCrLf + QStringLiteral(" To Account No  ") + toText +
                   QStringLiteral("   "),
               ui::MsgButtons::OK, ui::MsgIcon::Information, QStringLiteral("Transfer Data Confirmation"));
    close();
}

} // namespace ledger
