#include "vouchers/VoucherForm.h"

#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/UrduKeyboard.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypingLimit.h"
#include "platform/db/Literals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vouchers {

namespace {

using db::str;

// The kind's window: its name and questions, its grid and totals, and where the grid stands (in
// browse mode it moves up over the strip and shows more rows).
frame::DocumentWindow windowOf(const KindInfo& kind) {
    frame::DocumentWindow w = frame::documentWindow(QString::fromLatin1(kind.menuKey), 14900);
    w.form.name = QString::fromLatin1(kind.form);
    w.form.caption = QString::fromUtf8(kind.caption);
    w.form.openFailure = str("The vouchers could not be loaded.");
    frame::RecordSpec& record = w.record;
    frame::setFailures(record, str("The voucher"));
    const ui::MsgDefault answer = kind.questionsDefaultToYes ? ui::MsgDefault::First : ui::MsgDefault::Second;
    record.editDefault = record.deleteDefault = record.cancelDefault = answer;
    frame::setVoucherCancelQuestion(record);
    frame::DocumentSpec& spec = w.document;
    const bool bank = kind.family == Family::Bank;
    if (kind.family == Family::Journal) {
        spec.columns = {{str("ID"), 0, 1},        {str("Acc. No."), 1155, 4}, {str("Account Title"), 4860, 1},
                        {str("Amount"), 1320, 7}, {str("Dr/Cr"), 780, 4},     {str("Remarks"), 6000, 1}};
        const auto debit = [](const QStringList& cells) { return cells.value(4) == QStringLiteral("Dr"); };
        spec.totals = {{str("txt_NetAmount"), str("Total Debit :"), 3, debit},
                       {str("txt_NetCredit"), str("Total Credit :"), 3,
                        [debit](const QStringList& cells) { return !debit(cells); }}};
        spec.browsing = {120, 6000, {18, 16}};
        spec.entering = {720, 5400, {15, 13}};
        // The journal's search window also finds the vouchers of other sessions.
        spec.searchesOutsideSet = true;
        spec.strip.autoPrintOpens = frame::AutoPrintOpens::InBrowse;
    } else {
        spec.columns = {{str("Account"), 0, 4},
                        {bank ? str("Account No") : str("Acc. No."), bank ? 1100 : 1080, 4},
                        {str("Account Title"), 5310, 1},
                        {str("Amount"), 1250, 7},
                        {bank ? str("Remrks") : str("Remarks"), 6510, 1}};
        spec.totals = {{str("txt_NetAmount"), str("Total :"), 3, {}}};
        spec.browsing = {150, 5865, {17, 15}};
        spec.entering = {780, bank ? 5415 : 5175, {15, 13}};
        spec.strip.printStyle = true;
        spec.strip.autoPrintOpens = frame::AutoPrintOpens::InBrowseWithDocument;
    }
    // The bank grids keep their last rows in view as they grow.
    if (bank)
        spec.appended = {8, 6};
    else
        spec.takenBack = {15, 13};
    spec.added = {15, 13};
    return w;
}

} // namespace

VoucherForm::VoucherForm(VoucherKind kind, QWidget* parent)
    : DocumentForm(windowOf(kindInfo(kind)), parent), m_kind(kindInfo(kind)) {
    QWidget* header = buildHeader();
    const QList<frame::StripField> strip = buildStrip();
    layOutDocument(header, strip, {});
    bindFields();
    wireSignals();
}

// ---- Building --------------------------------------------------------------------------------

QWidget* VoucherForm::buildHeader() {
    const bool bank = m_kind.family == Family::Bank;
    const bool journal = m_kind.family == Family::Journal;
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    sessionList()->setEnabled(false);
    m_businessUnit = frame::MakeList(header, str("dbc_BusinessUnit"));
    m_date = frame::MakeDateBox(header, str("dtp_Date"), true);
    m_code = frame::MakeTextBox(header, str("txt_Code"), 6, Qt::AlignCenter);
    m_code->setText(m_kind.prefixText());
    m_code->setEnabled(false);
    m_code->setFixedWidth(ui::twipsToPixels(600));
    ui::limitTyping(numberBox(), 8);
    numberBox()->setEnabled(false);
    m_remarksMaster = frame::MakeTextBox(header, str("txt_RemarksMaster"), 200);
    const auto place = [&](const QString& text, QWidget* control, int row, int column, int span = 1) {
        frame::placeBefore(grid, header, text, control, row, column, span);
    };
    const QString colon = bank ? QString() : str(" :");
    place(str("Session") + colon, sessionList(), 0, 0);
    place(str("Business Unit") + colon, m_businessUnit, 0, 2);
    place(str("Date") + colon, m_date, 0, 4);
    // The series' prefix stands before the number.
    frame::placeWithButton(grid, header,
                           bank      ? str("V.No")
                           : journal ? str("&V.No :")
                                     : str("V.No :"),
                           numberBox(), goButton(), 0, 6, m_code);
    if (bank) {
        m_bankAccount = frame::MakeList(header, str("dbc_BankAccount"));
        m_bankBalance = frame::MakeLabel(header, str("lbl_BalanceBank"), str("Balance"));
        place(str("Bank Account"), m_bankAccount, 1, 0, 3);
        grid->addWidget(m_bankBalance, 1, 4, 1, 2);
    }
    place(journal ? str("Remarks :") : str("Remrarks :"), m_remarksMaster, bank ? 2 : 1, 0, 7);
    // Tab runs through the header as it reads, the base's session list and number box included.
    frame::chainTabOrder({sessionList(), m_businessUnit, m_date, m_code, numberBox(), goButton(),
                          m_remarksMaster, m_bankAccount});
    // The business unit's long titles take the room the session's short ones leave.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    frame::setBoldFont(m_remarksMaster,
                       bank ? ui::installedFamily(str("MS Sans Serif")) : ui::urduFontFamily(), 10);
    return header;
}

QList<frame::StripField> VoucherForm::buildStrip() {
    const bool bank = m_kind.family == Family::Bank;
    QWidget* strip = lineStrip();
    m_accountNo = frame::MakeTextBox(strip, str("txt_AccountNo"), 10, Qt::AlignCenter);
    m_accountTitle = frame::MakeList(strip, str("dbc_AccountTitle"));
    m_balance = frame::MakeLabel(strip, str("lbl_Balance"), str("Balance"));
    m_amount = frame::MakeTextBox(strip, str("txt_Amount"), 10, Qt::AlignRight | Qt::AlignVCenter);
    m_remarksDetail = frame::MakeTextBox(strip, str("txt_RemarksDetail"), 200);
    QList<frame::StripField> fields{{bank ? str("A/c No") : str("Acc. No."), m_accountNo, 0},
                                    {str("Accountt Title"), m_accountTitle, 3},
                                    {str("Amount"), m_amount, 0}};
    if (m_kind.family == Family::Journal) {
        m_side = new QComboBox(strip);
        m_side->setObjectName(str("Cbo_DrorCr"));
        m_side->addItems({str("Dr"), str("Cr")});
        fields << frame::StripField{str("Dr / Cr"), m_side, 0};
    }
    fields << frame::StripField{str("Remarks"), m_remarksDetail, 4};
    // Over the title's end, clear of the amount's caption however long the balance grows.
    stripLayout()->addWidget(m_balance, 0, 1, Qt::AlignRight);
    frame::setBoldFont(m_remarksDetail,
                       bank ? ui::installedFamily(str("MS Sans Serif")) : ui::urduFontFamily(),
                       bank ? 10 : 12);
    return fields;
}

// What each control shows of the voucher, how it is emptied and when it is open.
void VoucherForm::bindFields() {
    bindSessionShown();
    bindDate(m_date, str("VoucherDate"), &frame::workingDate);
    bind({numberBox(), str("VoucherNo"),
          [this](const QVariant& v) { numberBox()->setText(v.toString().mid(3)); },
          [this] { numberBox()->clear(); }, frame::Opens::InBrowse});
    bindText(m_remarksMaster, str("Description"));
    if (m_bankAccount)
        bindKey(m_bankAccount, str("BankId"));
    // The strip's fields open in an entry and are emptied with it.
    bindBlank({m_accountNo});
    bind({m_accountTitle, {}, {}, [this] { m_accountTitle->setBoundText(QVariant()); }});
    bindBlank({m_remarksDetail, m_amount});
    if (m_side)
        bind({m_side, {}, {}, [this] { m_side->setCurrentText(str("Dr")); }});
    // The bank vouchers show their business unit, the cash vouchers the company's name.
    if (m_kind.family == Family::Bank)
        bindKey(m_businessUnit, str("BusinessUnitID"), nullptr, nullptr, true);
    else if (m_kind.family == Family::Cash)
        bind({m_businessUnit, {}, [this](const QVariant&) {
                  m_businessUnit->setEditText(frame::AppSettings.CompanyName);
              }});
    openInEntry({addButton(), clearLineButton()});
    openInBrowse({goButton()});
    // The cash forms' print style is chosen while browsing.
    if (m_kind.family == Family::Cash)
        openInBrowse({printStyleList()});
}

void VoucherForm::wireSignals() {
    // Digits with one decimal point, Backspace, Enter, Tab and Escape in the number boxes; never a
    // sign, a grouping mark, a currency sign or a blank.
    refuseNonNumbers({m_accountNo, m_amount, numberBox()});
    // The cash and journal vouchers name no business unit.
    m_businessUnit->setEnabled(m_kind.family == Family::Bank);
    makeAccountPickers();
    if (m_kind.family == Family::Cash)
        connect(m_remarksMaster, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (m_remarksMaster->hasFocus())
                m_remarksDetail->setText(text.trimmed());
        });
}

// ---- Activation --------------------------------------------------------------------------------

QList<frame::StartCheck> VoucherForm::startChecks() const {
    if (m_kind.family != Family::Bank)
        return {sessionStarted(), accountDefined()};
    return {sessionStarted(), workingDateStarted(), businessUnitDefined(), accountDefined()};
}

// The first showing; a database error closes the form. The bank forms show their nil total at once.
void VoucherForm::firstActivation() {
    openNewestAfter([this] { fillLists(); });
    if (m_kind.family == Family::Bank)
        recalcTotals();
    laterActivation();
}

// ---- Modes ---------------------------------------------------------------------------------------

void VoucherForm::setFieldsEditable(bool editable) {
    openBindings(editable);
    // Only the bank vouchers name a business unit, and there is a choice only among several.
    m_businessUnit->setEnabled(m_kind.family == Family::Bank && m_businessUnit->listCount() > 1);
}

void VoucherForm::clearHeader() {
    clearBindings();
    if (m_kind.family == Family::Cash && printStyleList()->count() > 1)
        printStyleList()->setCurrentIndex(1);
    // The remarks follow the Urdu setting as it stands at each clear.
    if (m_kind.family != Family::Bank)
        for (QLineEdit* box : {m_remarksMaster, m_remarksDetail})
            frame::followLanguage(box, frame::AppSettings.ShowBUTitleAsCompanyName);
}

void VoucherForm::newRecordDefaults() {
    sessionList()->setBoundText(frame::AppSettings.SessionID);
    nextNumber([this](int sessionId) { return ledger::GetNextVoucherNo(m_kind.series, sessionId); });
    m_remarksMaster->setText(defaultRemark());
    m_remarksDetail->setText(defaultRemark());
    m_date->setDate(frame::workingDate());
}

QWidget* VoucherForm::newRecordFocus() const {
    return m_kind.family == Family::Bank ? static_cast<QWidget*>(m_bankAccount) : m_accountNo;
}

} // namespace vouchers
