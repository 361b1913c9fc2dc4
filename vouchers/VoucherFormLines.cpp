// The line entry strip of the voucher form: choosing the accounts, the line's cells, taking one back
// and the amounts the totals add.
#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/SearchLists.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Currency.h"
#include "platform/db/Numbers.h"
#include "platform/ui/DataCombo.h"
#include "vouchers/VoucherForm.h"
#include "vouchers/core/VoucherLines.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace vouchers {

namespace {

// Postable accounts, as the search lists name them.
constexpr int kDetailNature = 2;

} // namespace

// Reads with the same lineAmount that stripCells uses to write the Amount cell, so a total adds
// the figure the cell was made from.
db::Currency VoucherForm::cellAmount(const QString& text) const {
    return lineAmount(text);
}

// ---- Choosing the accounts ----------------------------------------------------------------------

void VoucherForm::makeAccountPickers() {
    // The controls must already exist: the account picker takes m_amount as its next stop, and
    // m_bankAccount decides whether a second picker is made. That is why the constructor builds
    // header and strip before wireSignals calls this.
    frame::CodePicker::Spec spec;
    // The list holds the postable accounts by number: the number typed is the key it names.
    spec.keyOf = [journal = m_kind.family == Family::Journal](const QString& text) {
        // In a journal "10 25" becomes "1025" before the key is read; the other kinds pass the
        // text as it stands.
        QString typed = text;
        if (journal)
            typed.remove(QLatin1Char(' '));
        return db::leadingKey(typed);
    };
    // Key and code are the same number here, so account 1025 is written back as "1025".
    spec.codeOf = [](qint64 account) { return QString::number(account); };
    // Without this the bank forms' number box has no search of its own; their title list still
    // gets one.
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
            [this] { m_balance->setText(balanceText(m_account->chosen())); });
    // Only the bank kinds build this list, so for cash and journal m_bankPicker stays null, which
    // entry() tests.
    if (!m_bankAccount)
        return;
    // The bank list alone: F1, or Enter while it names none, searches the accounts under the bank's;
    // its balance follows every change.
    frame::CodePicker::Spec bank;
    bank.listSearch = [] {
        frame::SearchAccountTitle(kDetailNature, {}, false,
                                  {static_cast<qint64>(frame::AppSettings.BankAccount)});
    };
    bank.follow = frame::CodePicker::Follow::AnyChange;
    // The null stands for the code box: the bank account is chosen from its list alone.
    m_bankPicker = new frame::CodePicker(nullptr, m_bankAccount, std::move(bank), this);
    connect(m_bankPicker, &frame::CodePicker::changed, this,
            [this] { m_bankBalance->setText(balanceText(m_bankPicker->chosen())); });
}

// ---- Lines --------------------------------------------------------------------------------------------

QString VoucherForm::defaultRemark() const {
    // The number is read from its box at the moment of the call, so newRecordDefaults sets the
    // number before it asks for the remark.
    return defaultRemarks(m_kind, frame::AppSettings.ShowBUTitleAsCompanyName, numberBox()->text());
}

QList<VoucherLine> VoucherForm::enteredLines() const {
    // The grid's text cells are the source of the lines, so lineOfCells has to read back what
    // gridCells wrote for the same kind.
    QList<VoucherLine> entered;
    for (const QStringList& cells : lines())
        entered << lineOfCells(m_kind, cells);
    return entered;
}

bool VoucherForm::validateLine() {
    // The account is the key bound to the title list, not the text in the number box. Title and
    // remarks are left empty, so checkLine can't judge them from this line.
    const VoucherLine line{m_accountTitle->boundText().toString(), QString(), m_amount->text(),
                           m_side ? m_side->currentText() : QString(), QString()};
    // The lines already in the grid go along with the setting on duplicates, so the new line can
    // be compared with them.
    const auto refused =
        checkLine(m_kind, line, enteredLines(), frame::AppSettings.AllowDuplicateInAccountsVouchers);
    if (!refused)
        return true;
    // A refusal names its control by object name. Only one that points to txt_Amount empties the
    // box below; after any other the typed amount stays for correction.
    showRefusal(*refused);
    // The journal empties an amount it refuses.
    if (m_kind.family == Family::Journal && refused->focus == m_amount->objectName())
        m_amount->clear();
    return false;
}

QStringList VoucherForm::stripCells() const {
    const bool journal = m_kind.family == Family::Journal;
    // A remark of blanks alone counts as none and takes the default.
    const QString remark = m_remarksDetail->text().trimmed();
    // The amount cell holds the parsed value as plain text, not the typing itself. The journal
    // keeps the account number as typed, while the other kinds reduce it to its leading number.
    const VoucherLine line{journal ? m_accountNo->text() : db::plainLeadingNumber(m_accountNo->text()),
                           m_accountTitle->currentText(), lineAmount(m_amount->text()).toPlainString(),
                           journal ? m_side->currentText() : QString(),
                           remark.isEmpty() ? defaultRemark() : remark};
    // The cash kinds keep the chosen account in the hidden cell.
    const bool cash = m_kind.family == Family::Cash;
    // The last argument fills the hidden cell; bank and journal lines carry "0" there.
    return gridCells(m_kind, line,
                     cash ? db::plainLeadingNumber(m_accountTitle->boundText().toString())
                          : QStringLiteral("0"));
}

// Remarks and Dr/Cr are left alone, so they carry over to the next line; clearHeader empties them
// through the bindings.
void VoucherForm::clearLine() {
    m_accountNo->clear();
    m_accountTitle->setBoundText(QVariant());
    m_amount->clear();
    m_balance->clear();
}

bool VoucherForm::stripEmpty() const {
    // The remark isn't asked about because newRecordDefaults fills it beforehand and clearLine
    // keeps it: a strip holding only a remark counts as empty.
    return m_accountTitle->currentText().isEmpty() && m_amount->text().isEmpty() &&
           m_accountNo->text().isEmpty();
}

void VoucherForm::takeBackLine(const QStringList& cells) {
    const bool bank = m_kind.family == Family::Bank;
    const VoucherLine line = lineOfCells(m_kind, cells);
    // The choice goes through the picker, which holds both the number box and the title list,
    // instead of setting either one directly.
    m_account->choose(db::leadingKey(line.accountNo));
    m_amount->setText(bank ? db::plainLeadingNumber(line.amount) : line.amount);
    if (m_side)
        m_side->setCurrentText(line.side);
    m_remarksDetail->setText(bank ? line.remarks.trimmed() : line.remarks);
}

VoucherEntry VoucherForm::entry() const {
    VoucherEntry e;
    e.kind = m_kind.kind;
    // Nothing bound gives session 0. For an update, storeCalls replaces this with the session of
    // the voucher's own row when there is one.
    e.sessionId = static_cast<int>(frame::keyOfValue(sessionList()->boundText()).value_or(0));
    e.date = m_date->date();
    e.number = numberBox()->text();
    e.remarks = m_remarksMaster->text();
    e.businessUnitId = static_cast<int>(frame::keyOfValue(m_businessUnit->boundText()).value_or(0));
    // With no bank chosen the number is 0; cash and journal entries leave the field as
    // VoucherEntry initialises it.
    if (m_bankPicker)
        e.bankAccountNo = m_bankPicker->chosen().value_or(0);
    e.lines = enteredLines();
    return e;
}

} // namespace vouchers
