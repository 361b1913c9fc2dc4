// The line entry strip of the voucher form: choosing an account, the key filters, adding a line,
// taking one back, the totals and the keys every control shares.
#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/SearchLists.h"
#include "frame/UrduKeyboard.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Currency.h"
#include "platform/db/Numbers.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "vouchers/VoucherForm.h"
#include "vouchers/core/VoucherStore.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

namespace vouchers {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The value text of a box or cell: the number it begins with in its shortest plain form.
QString valueText(const QString& text) {
    return db::plainNumber(db::leadingNumber(text));
}

void focusIfEnabled(QWidget* control) {
    if (control && control->isEnabled())
        control->setFocus();
}

// Postable accounts, as the search lists name them.
constexpr int kDetailNature = 2;

QString searchChoice() {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    return list ? list->SelectedValue() : QString();
}

} // namespace

// ---- Grid --------------------------------------------------------------------------------------------

int VoucherForm::gridRows() const {
    return m_grid->rowCount() + 1;
}

void VoucherForm::SetVoucherGridHeader() {
    QVariantList header;
    switch (m_kind.family) {
    case Family::Cash:
        header = {str("Account"), 0,    4, str("Acc. No."), 1080, 4, str("Account Title"), 5310, 1,
                  str("Amount"),  1250, 7, str("Remarks"),  6510, 1};
        break;
    case Family::Journal:
        header = {str("ID"),     0,    1, str("Acc. No."), 1155, 4, str("Account Title"), 4860, 1,
                  str("Amount"), 1320, 7, str("Dr/Cr"),    780,  4, str("Remarks"),       6000, 1};
        break;
    case Family::Bank:
        header = {str("Account"), 0,    4, str("Account No"), 1100, 4, str("Account Title"), 5310, 1,
                  str("Amount"),  1250, 7, str("Remrks"),     6510, 1};
        break;
    }
    frame::SetGridHeader(m_grid, header);
    QHeaderView* top = m_grid->horizontalHeader();
    const int twips = ui::pixelsToTwips(top->sizeHint().height());
    top->setFixedHeight(ui::twipsToPixels(static_cast<int>(db::roundHalfEven(twips * 1.3))));
    m_grid->setWordWrap(true);
    m_grid->setRowCount(0);
}

void VoucherForm::appendGridRow(const QStringList& cells) {
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    for (int c = 0; c < cells.size() && c < m_grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (const QTableWidgetItem* head = m_grid->horizontalHeaderItem(c))
            item->setTextAlignment(Qt::Alignment(head->data(Qt::UserRole).toInt()));
        m_grid->setItem(row, c, item);
    }
    // The bank grids keep their last rows in view as they grow.
    if (m_kind.family == Family::Bank && gridRows() > 7)
        scrollGridTo(gridRows() - 6);
}

// Puts the grid row `topRow` (counted with the header as row 0) at the top of the view.
void VoucherForm::scrollGridTo(int topRow) {
    m_grid->verticalScrollBar()->setValue(qMax(0, topRow - 1));
}

void VoucherForm::RecalcVoucherTotals() {
    const bool journal = m_kind.family == Family::Journal;
    db::Currency debit, credit;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* amount = m_grid->item(r, 3);
        const db::Currency value = lineAmount(amount ? amount->text() : QString());
        const QTableWidgetItem* side = journal ? m_grid->item(r, 4) : nullptr;
        if (!journal || (side && side->text() == str("Dr")))
            debit += value;
        else
            credit += value;
    }
    m_netAmount->setText(debit.toPlainString());
    if (journal)
        m_netCredit->setText(credit.toPlainString());
}

// ---- Choosing the account -----------------------------------------------------------------------

void VoucherForm::accountNoEdited(const QString& text) {
    m_numberTyping = true;
    if (text.trimmed().isEmpty()) {
        m_accountTitle->setBoundText(QVariant());
    } else if (m_kind.family == Family::Bank) {
        m_accountTitle->setBoundText(valueText(text));
    } else {
        QString typed = text;
        if (m_kind.family == Family::Journal)
            typed.remove(QLatin1Char(' '));
        const double number = db::roundHalfEven(db::leadingNumber(typed));
        // A number beyond the account numbers' range names no account.
        QString found;
        if (number >= 1 && number <= 2147483647.0) {
            try {
                found = ledger::GetAccountNo(static_cast<int>(number));
            } catch (const db::DbError&) {
                found.clear();
            }
        }
        m_accountTitle->setBoundText(found.isEmpty() ? QVariant() : QVariant(found));
    }
    m_numberTyping = false;
    accountTitleChanged();
}

void VoucherForm::accountTitleChanged() {
    const QVariant chosen = m_accountTitle->boundText();
    if (chosen.isNull()) {
        // Typing a number that names no listed account leaves the number as typed.
        if (!m_numberTyping && !m_accountNo->hasFocus())
            m_accountNo->clear();
        m_balance->clear();
        return;
    }
    if (!m_numberTyping && !m_accountNo->hasFocus())
        m_accountNo->setText(valueText(chosen.toString()));
    try {
        const db::Currency balance =
            ledger::GetAccountBalance(static_cast<db::AccountNo>(db::leadingNumber(chosen.toString())),
                                      frame::AppSettings.WorkingDate, frame::AppSettings.SessionID, true);
        m_balance->setText(balance.toPlainString());
    } catch (const db::DbError&) {
        m_balance->setText(str("0"));
    }
}

void VoucherForm::chooseAccount(const QVariant& accountNo) {
    m_accountTitle->setBoundText(accountNo);
    accountTitleChanged();
}

void VoucherForm::bankAccountChanged() {
    const QVariant chosen = m_bankAccount->boundText();
    if (chosen.isNull()) {
        m_bankBalance->clear();
        return;
    }
    try {
        const db::Currency balance =
            ledger::GetAccountBalance(static_cast<db::AccountNo>(db::leadingNumber(chosen.toString())),
                                      frame::AppSettings.WorkingDate, frame::AppSettings.SessionID, true);
        m_bankBalance->setText(balance.toPlainString());
    } catch (const db::DbError&) {
        m_bankBalance->setText(str("0"));
    }
}

void VoucherForm::searchAccountNo() {
    frame::SearchAccountNo(kDetailNature, {}, false, {});
    const QString chosen = searchChoice();
    if (chosen.isEmpty())
        return;
    m_accountNo->setText(chosen);
    accountNoEdited(chosen);
}

void VoucherForm::searchAccountTitle() {
    frame::SearchAccountTitle(kDetailNature, {}, false, {});
    const QString chosen = searchChoice();
    if (!chosen.isEmpty())
        chooseAccount(chosen);
    if (m_kind.family == Family::Bank)
        focusIfEnabled(m_accountTitle->boundText().isNull() ? static_cast<QWidget*>(m_accountTitle) : m_amount);
}

void VoucherForm::searchBankAccount() {
    frame::SearchAccountTitle(kDetailNature, {}, false, {static_cast<qint64>(frame::AppSettings.BankAccount)});
    const QString chosen = searchChoice();
    if (!chosen.isEmpty())
        m_bankAccount->setBoundText(chosen);
    bankAccountChanged();
}

// ---- Lines --------------------------------------------------------------------------------------------

QString VoucherForm::defaultRemark() const {
    return m_kind.remarksCaption(frame::AppSettings.ShowBUTitleAsCompanyName) + valueText(m_number->text());
}

bool VoucherForm::CheckDuplicateAccount() {
    const QString chosen = m_accountTitle->boundText().toString().trimmed();
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* number = m_grid->item(r, 1);
        if (number && number->text() == chosen) {
            ui::MsgBox(str("This Account Name Transiction has Been Already Entered..."), ui::MsgButtons::OK,
                       ui::MsgIcon::Information);
            focusIfEnabled(m_accountTitle);
            return true;
        }
    }
    return false;
}

bool VoucherForm::ValidateVoucherLine() {
    const bool journal = m_kind.family == Family::Journal;
    const QString dots = journal ? str("...") : QString();
    if (m_accountTitle->boundText().isNull()) {
        ui::MsgBox(str("Account Title is Missing") + dots, ui::MsgButtons::OK, ui::MsgIcon::Critical);
        focusIfEnabled(m_accountTitle);
        return false;
    }
    // The line keeps two decimals, so an amount that rounds to nothing is no amount.
    if (!(lineAmount(m_amount->text()) > db::Currency())) {
        ui::MsgBox(str("Account Amount is Missing") + dots, ui::MsgButtons::OK, ui::MsgIcon::Information);
        if (journal)
            m_amount->clear();
        focusIfEnabled(m_amount);
        return false;
    }
    if (journal && m_side->currentText().isEmpty()) {
        ui::MsgBox(str("Dr or Cr Amount Choice is Missing"), ui::MsgButtons::OK, ui::MsgIcon::None);
        focusIfEnabled(m_side);
        return false;
    }
    if (!frame::AppSettings.AllowDuplicateInAccountsVouchers && CheckDuplicateAccount())
        return false;
    return true;
}

void VoucherForm::AddEntry() {
    if (!ValidateVoucherLine())
        return;
    QString remark = m_remarksDetail->text().trimmed();
    if (remark.isEmpty())
        remark = defaultRemark();
    const QString amount = lineAmount(m_amount->text()).toPlainString();
    QStringList cells;
    switch (m_kind.family) {
    case Family::Cash:
        cells = {valueText(m_accountTitle->boundText().toString()), valueText(m_accountNo->text()),
                 m_accountTitle->currentText(), amount, remark};
        break;
    case Family::Journal:
        cells = {str("0"), m_accountNo->text(), m_accountTitle->currentText(), amount, m_side->currentText(),
                 remark};
        break;
    case Family::Bank:
        cells = {str("0"), valueText(m_accountNo->text()), m_accountTitle->currentText(), amount, remark};
        break;
    }
    appendGridRow(cells);
    if (gridRows() > 14)
        scrollGridTo(gridRows() - 13);
    RecalcVoucherTotals();
    ClearLineEntry();
    focusIfEnabled(m_accountNo);
}

void VoucherForm::ClearLineEntry() {
    m_accountNo->clear();
    m_accountTitle->setBoundText(QVariant());
    m_amount->clear();
    m_balance->clear();
}

void VoucherForm::takeBackLine() {
    if (m_mode == Browse)
        return;
    if (!m_accountTitle->currentText().isEmpty() || !m_amount->text().isEmpty() || !m_accountNo->text().isEmpty()) {
        ui::MsgBox(str("First Clear the above entry...."), ui::MsgButtons::OK, ui::MsgIcon::Information);
        return;
    }
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount())
        return;
    const auto cell = [this, row](int column) {
        const QTableWidgetItem* item = m_grid->item(row, column);
        return item ? item->text() : QString();
    };
    const bool bank = m_kind.family == Family::Bank;
    const bool journal = m_kind.family == Family::Journal;
    m_accountNo->setText(bank ? valueText(cell(1)) : cell(1));
    if (bank) {
        m_accountTitle->setBoundText(valueText(cell(1)));
    } else {
        const double number = db::leadingNumber(cell(1));
        QString found;
        if (number >= 1 && number <= 2147483647.0)
            found = ledger::GetAccountNo(static_cast<int>(db::roundHalfEven(number)));
        m_accountTitle->setBoundText(found.isEmpty() ? QVariant() : QVariant(found));
    }
    m_numberTyping = true; // the number box already holds the line's number
    accountTitleChanged();
    m_numberTyping = false;
    m_amount->setText(bank ? valueText(cell(3)) : cell(3));
    if (journal)
        m_side->setCurrentText(cell(4));
    const QString remark = cell(journal ? 5 : 4);
    m_remarksDetail->setText(bank ? remark.trimmed() : remark);
    if (m_grid->rowCount() < 2)
        m_grid->setRowCount(0);
    else
        m_grid->removeRow(row);
    RecalcVoucherTotals();
    if (!bank && gridRows() > 14)
        scrollGridTo(gridRows() - 13);
    focusIfEnabled(m_accountNo);
}

void VoucherForm::remarksMasterEdited(const QString& text) {
    if (m_remarksMaster->hasFocus())
        m_remarksDetail->setText(text.trimmed());
}

// ---- Keys -------------------------------------------------------------------------------------------

// Digits with one decimal point, Backspace and Enter; never a sign, a grouping mark, a currency sign
// or a blank.
bool VoucherForm::filterNumberKey(QLineEdit* box, QKeyEvent* key) {
    const QString text = key->text();
    if (text.isEmpty() || isEnter(key))
        return false;
    const char16_t k = text.at(0).unicode();
    if (k == 127)
        return false;
    static const QRegularExpression numeric(str("^(\\d+\\.?\\d*|\\.\\d+)$"));
    bool drop = k != 8 && !numeric.match(box->text() + text).hasMatch();
    if (k == u' ' || k == u'$' || k == u'+' || k == u',' || k == u'-')
        drop = true;
    return drop;
}

bool VoucherForm::handleKey(QWidget* control, QKeyEvent* key) {
    const bool enter = isEnter(key);
    const bool f1 = key->key() == Qt::Key_F1;
    if (control == m_accountNo || control == m_amount || control == m_number) {
        if (filterNumberKey(static_cast<QLineEdit*>(control), key))
            return true;
    }
    if (control == m_accountTitle && (f1 || (enter && m_accountTitle->boundText().isNull()))) {
        searchAccountTitle();
        return true;
    }
    if (control == m_bankAccount && (f1 || (enter && m_bankAccount->boundText().isNull()))) {
        searchBankAccount();
        return true;
    }
    if (enter)
        frame::MoveFocus(this, control);
    if (control == m_accountNo && (enter || f1)) {
        if (f1 && m_kind.family != Family::Bank)
            searchAccountNo();
        // After the form's own Enter handling has moved on.
        QTimer::singleShot(0, this, [this] {
            focusIfEnabled(m_accountTitle->boundText().isNull() ? static_cast<QWidget*>(m_accountTitle)
                                                                : m_amount);
        });
        return f1;
    }
    if (control == m_remarksDetail && enter) {
        AddEntry();
        return m_kind.family != Family::Bank;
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
    return QWidget::eventFilter(watched, event);
}

VoucherEntry VoucherForm::entry() const {
    VoucherEntry e;
    e.kind = m_kind.kind;
    e.sessionId = static_cast<int>(db::leadingNumber(m_session->boundText().toString()));
    e.date = m_date->date();
    e.number = m_number->text();
    e.remarks = m_remarksMaster->text();
    e.businessUnitId = static_cast<int>(db::leadingNumber(m_businessUnit->boundText().toString()));
    if (m_bankAccount)
        e.bankAccountNo =
            static_cast<db::AccountNo>(db::leadingNumber(m_bankAccount->boundText().toString()));
    const bool journal = m_kind.family == Family::Journal;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const auto cell = [this, r](int column) {
            const QTableWidgetItem* item = m_grid->item(r, column);
            return item ? item->text() : QString();
        };
        e.lines << VoucherLine{cell(1), cell(2), cell(3), journal ? cell(4) : QString(), cell(journal ? 5 : 4)};
    }
    return e;
}

} // namespace vouchers
