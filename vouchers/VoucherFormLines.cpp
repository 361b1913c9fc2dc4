// The line entry strip of the voucher form: choosing an account, the key filters, the line's cells,
// taking one back and the amounts the totals add.
#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/SearchLists.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Currency.h"
#include "platform/db/Numbers.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "vouchers/VoucherForm.h"
#include "vouchers/core/VoucherStore.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace vouchers {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// The value text of a box or cell: the number it begins with in its shortest plain form.
QString valueText(const QString& text) {
    return db::plainNumber(db::leadingNumber(text));
}

// Postable accounts, as the search lists name them.
constexpr int kDetailNature = 2;

// The account's balance at the working date, or nothing without an account.
void showBalance(QLabel* label, std::optional<qint64> account) {
    if (!account) {
        label->clear();
        return;
    }
    try {
        const db::Currency balance = ledger::GetAccountBalance(*account, frame::AppSettings.WorkingDate,
                                                               frame::AppSettings.SessionID, true);
        label->setText(balance.toPlainString());
    } catch (const db::DbError&) {
        label->setText(str("0"));
    }
}

} // namespace

// ---- Totals ------------------------------------------------------------------------------------------

db::Currency VoucherForm::cellAmount(const QString& text) const {
    return lineAmount(text);
}

// ---- Choosing the account -----------------------------------------------------------------------

void VoucherForm::makeAccountPicker() {
    frame::CodePicker::Spec spec;
    // The list holds the postable accounts by number: the number typed is the key it names.
    spec.keyOf = [journal = m_kind.family == Family::Journal](const QString& text) {
        QString typed = text;
        if (journal)
            typed.remove(QLatin1Char(' '));
        return db::leadingKey(typed);
    };
    spec.codeOf = [](qint64 account) { return QString::number(account); };
    if (m_kind.family != Family::Bank)
        spec.codeSearch = [] { frame::SearchAccountNo(kDetailNature, {}, false, {}); };
    spec.listSearch = [] { frame::SearchAccountTitle(kDetailNature, {}, false, {}); };
    spec.codeSearchWhenFilled = true;
    spec.follow = frame::CodePicker::Follow::AnyChange;
    spec.enter = frame::CodePicker::Enter::RouteAfterForm;
    spec.afterCodeSearch = frame::CodePicker::Then::Route;
    if (m_kind.family == Family::Bank)
        spec.afterListSearch = frame::CodePicker::Then::Route;
    spec.next = m_amount;
    m_account = new frame::CodePicker(m_accountNo, m_accountTitle, std::move(spec), this);
    connect(m_account, &frame::CodePicker::changed, this,
            [this] { showBalance(m_balance, m_account->chosen()); });
}

void VoucherForm::bankAccountChanged() {
    showBalance(m_bankBalance, frame::keyOfValue(m_bankAccount->boundText()));
}

void VoucherForm::searchBankAccount() {
    frame::SearchAccountTitle(kDetailNature, {}, false,
                              {static_cast<qint64>(frame::AppSettings.BankAccount)});
    const QString chosen = frame::SearchChoice();
    if (!chosen.isEmpty())
        m_bankAccount->setBoundText(chosen);
    bankAccountChanged();
}

// ---- Lines --------------------------------------------------------------------------------------------

QString VoucherForm::defaultRemark() const {
    return m_kind.remarksCaption(frame::AppSettings.ShowBUTitleAsCompanyName) +
           valueText(numberBox()->text());
}

bool VoucherForm::duplicateAccount() {
    const QString chosen = m_accountTitle->boundText().toString().trimmed();
    for (const QStringList& line : lines()) {
        if (line.value(1) == chosen) {
            ui::MsgBox(str("This Account Name Transiction has Been Already Entered..."), ui::MsgButtons::OK,
                       ui::MsgIcon::Information);
            frame::FocusIfEnabled(m_accountTitle);
            return true;
        }
    }
    return false;
}

bool VoucherForm::validateLine() {
    const bool journal = m_kind.family == Family::Journal;
    const QString dots = journal ? str("...") : QString();
    if (m_accountTitle->boundText().isNull()) {
        ui::MsgBox(str("Account Title is Missing") + dots, ui::MsgButtons::OK, ui::MsgIcon::Critical);
        frame::FocusIfEnabled(m_accountTitle);
        return false;
    }
    // The line keeps two decimals, so an amount that rounds to nothing is no amount.
    if (!(lineAmount(m_amount->text()) > db::Currency())) {
        ui::MsgBox(str("Account Amount is Missing") + dots, ui::MsgButtons::OK, ui::MsgIcon::Information);
        if (journal)
            m_amount->clear();
        frame::FocusIfEnabled(m_amount);
        return false;
    }
    if (journal && m_side->currentText().isEmpty()) {
        ui::MsgBox(str("Dr or Cr Amount Choice is Missing"), ui::MsgButtons::OK, ui::MsgIcon::None);
        frame::FocusIfEnabled(m_side);
        return false;
    }
    if (!frame::AppSettings.AllowDuplicateInAccountsVouchers && duplicateAccount())
        return false;
    return true;
}

QStringList VoucherForm::stripCells() const {
    QString remark = m_remarksDetail->text().trimmed();
    if (remark.isEmpty())
        remark = defaultRemark();
    const QString amount = lineAmount(m_amount->text()).toPlainString();
    switch (m_kind.family) {
    case Family::Cash:
        return {valueText(m_accountTitle->boundText().toString()), valueText(m_accountNo->text()),
                m_accountTitle->currentText(), amount, remark};
    case Family::Journal:
        return {str("0"), m_accountNo->text(),   m_accountTitle->currentText(),
                amount,   m_side->currentText(), remark};
    case Family::Bank:
        break;
    }
    return {str("0"), valueText(m_accountNo->text()), m_accountTitle->currentText(), amount, remark};
}

void VoucherForm::clearLine() {
    m_accountNo->clear();
    m_accountTitle->setBoundText(QVariant());
    m_amount->clear();
    m_balance->clear();
}

bool VoucherForm::stripEmpty() const {
    return m_accountTitle->currentText().isEmpty() && m_amount->text().isEmpty() &&
           m_accountNo->text().isEmpty();
}

void VoucherForm::takeBackLine(const QStringList& cells) {
    const bool bank = m_kind.family == Family::Bank;
    const bool journal = m_kind.family == Family::Journal;
    m_account->choose(db::leadingKey(cells.value(1)));
    m_amount->setText(bank ? valueText(cells.value(3)) : cells.value(3));
    if (journal)
        m_side->setCurrentText(cells.value(4));
    const QString remark = cells.value(journal ? 5 : 4);
    m_remarksDetail->setText(bank ? remark.trimmed() : remark);
}

// ---- Keys -------------------------------------------------------------------------------------------

// The header's and the strip's own keys; Enter moving on, Enter adding the line and Escape are the
// base's.
bool VoucherForm::handleKey(QWidget* control, QKeyEvent* key) {
    const bool enter = frame::isEnter(key);
    const bool f1 = key->key() == Qt::Key_F1;
    // Digits with one decimal point, Backspace, Enter, Tab and Escape; never a sign, a grouping mark,
    // a currency sign or a blank.
    if (control == m_accountNo || control == m_amount || control == numberBox()) {
        if (refusesNumberKey(static_cast<QLineEdit*>(control), key))
            return true;
    }
    // A list with nothing chosen searches on Enter.
    if (control == m_bankAccount && (f1 || (enter && m_bankAccount->boundText().isNull()))) {
        searchBankAccount();
        return true;
    }
    return false;
}

bool VoucherForm::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && control)
        return handleKey(control, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
    }
    // A list left with typed text that names none of its rows is emptied.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (auto* list = qobject_cast<ui::DataCombo*>(watched);
            list && reason != Qt::PopupFocusReason && !list->matchedWithList())
            list->setEditText(QString());
    }
    return DocumentForm::eventFilter(watched, event);
}

VoucherEntry VoucherForm::entry() const {
    VoucherEntry e;
    e.kind = m_kind.kind;
    e.sessionId = static_cast<int>(frame::keyOfValue(sessionList()->boundText()).value_or(0));
    e.date = m_date->date();
    e.number = numberBox()->text();
    e.remarks = m_remarksMaster->text();
    e.businessUnitId = static_cast<int>(frame::keyOfValue(m_businessUnit->boundText()).value_or(0));
    if (m_bankAccount)
        e.bankAccountNo = frame::keyOfValue(m_bankAccount->boundText()).value_or(0);
    const bool journal = m_kind.family == Family::Journal;
    for (const QStringList& cells : lines())
        e.lines << VoucherLine{cells.value(1), cells.value(2), cells.value(3),
                               journal ? cells.value(4) : QString(), cells.value(journal ? 5 : 4)};
    return e;
}

} // namespace vouchers
