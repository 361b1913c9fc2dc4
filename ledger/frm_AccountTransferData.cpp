/*
 * Gathers a session, two accounts and an optional date range into a TransferCriteria and passes it
 * to TransferAccountData after a confirmation. Each account is a number box and a title list
 * joined by a CodePicker, and actionClicked takes the accounts from m_from and m_to, not from the
 * boxes. firstActivation fills the lists and dates; from then on dateFromChanged keeps the to date
 * in step with the from date. The window closes after a successful transfer and otherwise stays
 * open with its entries.
 */
#include "ledger/frm_AccountTransferData.h"

#include "frame/core/AppSettings.h"
#include "ledger/AccountPair.h"
#include "ledger/core/AccountTransfer.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MsgBox.h"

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

frame::FormSpec formSpec() {
    frame::FormSpec spec{QStringLiteral("frm_AccountTransferData"), QStringLiteral(" Transfer Account Data"),
                         7200, 4400};
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    spec.openFailure = QStringLiteral("The Sessions and Accounts could not be Read.");
    return spec;
}

} // namespace

frm_AccountTransferData::frm_AccountTransferData(QWidget* parent)
    : ToolForm(formSpec(),
               {QStringLiteral("Transfer Account Data"), QStringLiteral("cmd_Transfer"),
                QStringLiteral("&Transfer Data")},
               parent) {
    buildControls();
}

void frm_AccountTransferData::buildControls() {
    m_session = makeCombo(QStringLiteral("dbc_Session"), this);
    m_number = makeNumberBox(QStringLiteral("txt_AccountNo"), this);
    m_title = makeCombo(QStringLiteral("dbc_AccountTitle"), this);
    m_numberTo = makeNumberBox(QStringLiteral("txt_AccountNoTo"), this);
    m_titleTo = makeCombo(QStringLiteral("dbc_AccountTitleTo"), this);
    m_dateFrom = makeDatePicker(QStringLiteral("dtp_From"), this);
    m_dateTo = makeDatePicker(QStringLiteral("dtp_To"), this);

    auto* grid = new QGridLayout;
    // Adds a label in column 0 and makes the field its buddy. The fields are created before the
    // first call, because the buddy has to exist.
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

    layOutTool(grid);

    // Each date picker holds a check box and a date edit that take the focus separately, so both
    // are chained. The calls follow the path from the session to the close button, each starting
    // from the widget the one before ended on; a new field has to be put into the chain at its
    // place.
    setTabOrder(m_session, m_number);
    setTabOrder(m_number, m_title);
    setTabOrder(m_title, m_numberTo);
    setTabOrder(m_numberTo, m_titleTo);
    setTabOrder(m_titleTo, m_dateFrom->checkBox());
    setTabOrder(m_dateFrom->checkBox(), m_dateFrom->dateEdit());
    setTabOrder(m_dateFrom->dateEdit(), m_dateTo->checkBox());
    setTabOrder(m_dateTo->checkBox(), m_dateTo->dateEdit());
    setTabOrder(m_dateTo->dateEdit(), actionButton());
    setTabOrder(actionButton(), closeButton());

    // The two pairs are independent of each other. actionClicked reads both, so they have to be
    // set up here, once their boxes and the widgets named in the options exist.
    m_from = accountPair(m_number, m_title, {2, false, false, actionButton()}, this);
    m_to = accountPair(m_numberTo, m_titleTo, {2, false, true, m_dateFrom->dateEdit()}, this);
    // The session list loses a typed text that names no session.
    m_session->installEventFilter(this);

    connect(m_dateFrom, &ui::DatePicker::changed, this, &frm_AccountTransferData::dateFromChanged);
}

bool frm_AccountTransferData::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_session && event->type() == QEvent::FocusOut) {
        // Opening the drop-down list also takes the focus from the box. The text is left alone
        // while the list is visible, or it would be wiped as the user goes to pick a session.
        if (!m_session->matchedWithList() && !m_session->view()->isVisible())
            m_session->setEditText(QString());
    }
    // The event is passed on in both cases, so the box still does its own work on losing the
    // focus.
    return ToolForm::eventFilter(watched, event);
}

QList<frame::StartCheck> frm_AccountTransferData::startChecks() const {
    return {sessionStarted(), workingDateStarted(), accountDefined()};
}

void frm_AccountTransferData::firstActivation() {
    // The lists are filled before events are let through, and user input stays held back
    // meanwhile, so the window is not painted half filled or used too early.
    PopulateSession();
    PopulateAccounts();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (ui::DatePicker* picker : {m_dateFrom, m_dateTo})
        picker->setChecked(true);
    // The default range runs from the start of the session to the working date. The to date is set
    // last, so it ends on the working date whatever dateFromChanged did when the from date was
    // set.
    m_dateFrom->setDate(frame::AppSettings.SessionFrom);
    m_dateTo->setDate(frame::AppSettings.WorkingDate);
    showStatus(kStatus);
}

void frm_AccountTransferData::PopulateSession() {
    const auto rows = db::Recordset::open(QStringLiteral(
        "SELECT SessionInfo.SessionID, SessionInfo.SessionTitle FROM SessionInfo ORDER BY SessionID DESC"));
    if (rows.isEmpty()) {
        m_session->clearRows();
        return;
    }
    m_session->setRows(rows, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
    // The rows come with the highest SessionID first, so row 0 is the newest number: with sessions
    // 5, 6 and 7 the list starts on 7. The empty case has returned above, so row 0 exists.
    m_session->setBoundText(rows.at(0, QStringLiteral("SessionID")));
}

void frm_AccountTransferData::PopulateAccounts() {
    // Read once for both title lists, so from and to offer the same accounts: Detail accounts that
    // are not discontinued. An empty result clears both lists, so no earlier rows stay.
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
    // Has to be read before the next line ticks the box, or the to date would look as if it had
    // been in use all along.
    const bool toHeld = m_dateTo->isChecked();
    m_dateTo->setChecked(true);
    // With the to date ticked on the 5th, a from date of the 10th moves it to the 10th, while a
    // from date of the 3rd sets it to the working date. A to date that was unticked gets the
    // working date in either case.
    m_dateTo->setDate(toHeld && from > m_dateTo->date() ? from : frame::AppSettings.WorkingDate);
}

QString frm_AccountTransferData::accountText(const QLineEdit* number, const ui::DataCombo* title) const {
    // The number is read back from the box as a key, and a text without one shows as 0. For 1201
    // and the title Cash the result is [ 1201  -  Cash ].
    return QStringLiteral(" [ ") + QString::number(db::leadingKey(number->text()).value_or(0)) +
           QStringLiteral("  -  ") + title->currentText().trimmed() + QStringLiteral(" ] ");
}

void frm_AccountTransferData::actionClicked() {
    // An account that was not chosen becomes 0, and the two tests below refuse it. The from
    // account is tested first, so with both missing the user is sent to that one.
    const db::AccountNo from = m_from->chosen().value_or(0);
    const db::AccountNo to = m_to->chosen().value_or(0);
    if (from == 0) {
        showRefusal(
            {QStringLiteral("Pleases Select A Valid Account Title From to Transfer its Transactions."),
             {},
             frame::MessageIcon::Critical,
             m_title->objectName()});
        return;
    }
    if (to == 0) {
        showRefusal({QStringLiteral("Pleases Select A Valid Account Title To Transfer Transactions."),
                     {},
                     frame::MessageIcon::Critical,
                     m_titleTo->objectName()});
        return;
    }
    // Both texts are taken before the transfer and used again in the final message, so question
    // and confirmation name the same accounts.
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
    // Without a chosen session the field keeps the default that TransferCriteria gives it; a null
    // must not be turned into session 0 by toInt().
    if (const QVariant session = m_session->boundText(); !session.isNull())
        criteria.sessionId = session.toInt();
    criteria.dateFrom = m_dateFrom->value().toDate();
    // The to date counts only together with a from date. Without a valid from date it is sent as
    // an invalid QDate, whatever its own box holds, so no range goes out with an end and no start.
    criteria.dateTo = criteria.dateFrom.isValid() ? m_dateTo->value().toDate() : QDate();

    // The lambda runs within runAction, which shows the given text on failure and returns false;
    // the confirmation and close() are then skipped.
    if (!runAction(QStringLiteral("The Transactions could not be Transfered; nothing has been changed."),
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
