#include "vouchers/VoucherForm.h"

#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/core/Rights.h"
#include "frame/UrduKeyboard.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/OpeningWindows.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vouchers {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

int tw(int twips) {
    return ui::twipsToPixels(twips);
}

// Where the grid stands inside the lines frame, in twips: in browse mode it moves up over the entry
// strip and shows more rows; with at least `scrollFrom` rows (header included) it scrolls so that
// the row `rows - scrollBack` is at the top.
struct GridPlace {
    int top, height, scrollFrom, scrollBack;
};

GridPlace gridPlace(Family family, bool browsing) {
    switch (family) {
    case Family::Cash:
        return browsing ? GridPlace{150, 5865, 17, 15} : GridPlace{780, 5175, 15, 13};
    case Family::Journal:
        return browsing ? GridPlace{120, 6000, 18, 16} : GridPlace{720, 5400, 15, 13};
    case Family::Bank:
        break;
    }
    return browsing ? GridPlace{150, 5865, 17, 15} : GridPlace{780, 5415, 15, 13};
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

VoucherForm::VoucherForm(VoucherKind kind, QWidget* parent)
    : QWidget(parent, Qt::Widget | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint),
      m_kind(kindInfo(kind)) {
    setObjectName(QString::fromLatin1(m_kind.form));
    setWindowTitle(QString::fromUtf8(m_kind.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    m_rights = frame::GetUserRights(QString::fromLatin1(m_kind.menuKey),
                                    appsystem::AppSystem::instance().LoggedInEmployeeCode());
    buildControls();
    wireSignals();
    // The bank forms browse every session of their kind, so their list is known before any display.
    if (m_kind.family == Family::Bank)
        OpenVoucherList();
    frame::CenterForm(this, appsystem::AppSystem::instance().MainWindow());
    SetVoucherGridHeader();
}

// ---- Building --------------------------------------------------------------------------------

void VoucherForm::buildControls() {
    setFixedWidth(tw(14900));
    ledger::openingwindows::setBackground(this, str("img_Desktop1"), str("reportGraphics"));

    m_status = new QStatusBar(this);
    m_status->setObjectName(str("stb_Message"));
    m_status->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(m_status);
    m_statusPanel->setMinimumWidth(tw(14900) - tw(240));
    m_status->addWidget(m_statusPanel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(tw(120), tw(90), tw(120), 0);
    layout->addWidget(buildHeader());
    layout->addWidget(buildLinesFrame(), 1);
    layout->addWidget(buildButtonStrip());
    layout->addWidget(m_status);

    // Enter moves on and Escape clicks Close, whichever control has the focus.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_session, m_businessUnit, m_bankAccount, m_date, m_number, m_remarksMaster, m_accountNo,
             m_accountTitle, m_amount, m_side, m_remarksDetail, m_grid, m_printStyle, m_autoPrint})
        if (control)
            control->installEventFilter(this);
    // The cash and journal vouchers name no business unit.
    m_businessUnit->setEnabled(m_kind.family == Family::Bank);
    setFixedHeight(sizeHint().height());
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, m_close, &QPushButton::click);
}

QWidget* VoucherForm::buildHeader() {
    const bool bank = m_kind.family == Family::Bank;
    const bool journal = m_kind.family == Family::Journal;
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);

    m_session = new ui::DataCombo(header);
    m_session->setObjectName(str("dbc_Session"));
    m_session->setEnabled(false);
    m_businessUnit = new ui::DataCombo(header);
    m_businessUnit->setObjectName(str("dbc_BusinessUnit"));
    m_date = new QDateEdit(header);
    m_date->setObjectName(str("dtp_Date"));
    m_date->setDisplayFormat(str("dd-MMM-yyyy"));
    m_date->setCalendarPopup(true);
    m_code = new QLineEdit(QString::fromLatin1(m_kind.prefix), header);
    m_code->setObjectName(str("txt_Code"));
    m_code->setEnabled(false);
    m_code->setMaxLength(6);
    m_code->setAlignment(Qt::AlignCenter);
    m_code->setFixedWidth(tw(600));
    m_number = new QLineEdit(header);
    m_number->setObjectName(str("txt_VNo"));
    m_number->setMaxLength(8);
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setEnabled(false);
    m_go = new QPushButton(str("&Go"), header);
    m_go->setObjectName(str("cmd_GO"));
    m_remarksMaster = new QLineEdit(header);
    m_remarksMaster->setObjectName(str("txt_RemarksMaster"));
    m_remarksMaster->setMaxLength(200);

    grid->addWidget(caption(bank ? str("Session") : str("Session :"), m_session, header), 0, 0);
    grid->addWidget(m_session, 0, 1);
    grid->addWidget(caption(bank ? str("Business Unit") : str("Business Unit :"), m_businessUnit, header), 0, 2);
    grid->addWidget(m_businessUnit, 0, 3);
    grid->addWidget(caption(bank ? str("Date") : str("Date :"), m_date, header), 0, 4);
    grid->addWidget(m_date, 0, 5);
    const QString numberCaption = bank ? str("V.No") : journal ? str("&V.No :") : str("V.No :");
    grid->addWidget(caption(numberCaption, m_number, header), 0, 6);
    auto* numberBox = new QHBoxLayout;
    numberBox->addWidget(m_code);
    numberBox->addWidget(m_number);
    numberBox->addWidget(m_go);
    grid->addLayout(numberBox, 0, 7);
    int row = 1;
    if (bank) {
        m_bankAccount = new ui::DataCombo(header);
        m_bankAccount->setObjectName(str("dbc_BankAccount"));
        m_bankBalance = new QLabel(str("Balance"), header);
        m_bankBalance->setObjectName(str("lbl_BalanceBank"));
        grid->addWidget(caption(str("Bank Account"), m_bankAccount, header), row, 0);
        grid->addWidget(m_bankAccount, row, 1, 1, 3);
        grid->addWidget(m_bankBalance, row, 4, 1, 2);
        ++row;
    }
    grid->addWidget(caption(journal ? str("Remarks :") : str("Remrarks :"), m_remarksMaster, header), row, 0);
    grid->addWidget(m_remarksMaster, row, 1, 1, 7);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    if (bank) {
        QFont font(ui::installedFamily(str("MS Sans Serif")), 10);
        font.setBold(true);
        m_remarksMaster->setFont(font);
    } else {
        QFont font(ui::urduFontFamily(), 10);
        font.setBold(true);
        m_remarksMaster->setFont(font);
    }
    return header;
}

QWidget* VoucherForm::buildLinesFrame() {
    const bool bank = m_kind.family == Family::Bank;
    const bool journal = m_kind.family == Family::Journal;
    m_linesFrame = new QFrame(this);
    m_linesFrame->setObjectName(str("fra_Lines"));
    m_linesFrame->setFrameShape(QFrame::StyledPanel);
    m_linesFrame->setFixedHeight(tw(6260));

    auto* strip = new QWidget(m_linesFrame);
    m_strip = strip;
    strip->setGeometry(tw(60), tw(30), tw(14500), tw(700));
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    m_accountNo = new QLineEdit(strip);
    m_accountNo->setObjectName(str("txt_AccountNo"));
    m_accountNo->setMaxLength(10);
    m_accountNo->setAlignment(Qt::AlignCenter);
    m_accountTitle = new ui::DataCombo(strip);
    m_accountTitle->setObjectName(str("dbc_AccountTitle"));
    m_balance = new QLabel(str("Balance"), strip);
    m_balance->setObjectName(str("lbl_Balance"));
    m_amount = new QLineEdit(strip);
    m_amount->setObjectName(str("txt_Amount"));
    m_amount->setMaxLength(10);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_remarksDetail = new QLineEdit(strip);
    m_remarksDetail->setObjectName(str("txt_RemarksDetail"));
    m_remarksDetail->setMaxLength(200);
    m_add = new QPushButton(str("&Add "), strip);
    m_add->setObjectName(str("cmd_AddEntry"));
    m_clearEntry = new QPushButton(str("Clea&r "), strip);
    m_clearEntry->setObjectName(str("cmd_ClearEntry"));

    QList<QPair<QString, QWidget*>> columns{{bank ? str("A/c No") : str("Acc. No."), m_accountNo},
                                            {str("Accountt Title"), m_accountTitle},
                                            {str("Amount"), m_amount}};
    if (journal) {
        m_side = new QComboBox(strip);
        m_side->setObjectName(str("Cbo_DrorCr"));
        m_side->addItems({str("Dr"), str("Cr")});
        columns << qMakePair(str("Dr / Cr"), static_cast<QWidget*>(m_side));
    }
    columns << qMakePair(str("Remarks"), static_cast<QWidget*>(m_remarksDetail));
    for (int c = 0; c < columns.size(); ++c) {
        grid->addWidget(caption(columns[c].first, columns[c].second, strip), 0, c);
        grid->addWidget(columns[c].second, 1, c);
    }
    grid->addWidget(m_balance, 0, 2, Qt::AlignRight);
    grid->addWidget(m_add, 1, int(columns.size()));
    grid->addWidget(m_clearEntry, 1, int(columns.size()) + 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(int(columns.size()) - 1, 4);
    QFont remarkFont(bank ? ui::installedFamily(str("MS Sans Serif")) : ui::urduFontFamily(), bank ? 10 : 12);
    remarkFont.setBold(true);
    m_remarksDetail->setFont(remarkFont);

    m_grid = new QTableWidget(m_linesFrame);
    m_grid->setObjectName(str("Grid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setWordWrap(true);

    auto* totals = new QWidget(this);
    auto* totalsLayout = new QHBoxLayout(totals);
    totalsLayout->setContentsMargins(0, 0, 0, 0);
    totalsLayout->addStretch();
    m_netAmount = new QLineEdit(totals);
    m_netAmount->setObjectName(str("txt_NetAmount"));
    m_netAmount->setEnabled(false);
    m_netAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalsLayout->addWidget(caption(journal ? str("Total Debit :") : str("Total :"), m_netAmount, totals));
    totalsLayout->addWidget(m_netAmount);
    if (journal) {
        m_netCredit = new QLineEdit(totals);
        m_netCredit->setObjectName(str("txt_NetCredit"));
        m_netCredit->setEnabled(false);
        m_netCredit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totalsLayout->addWidget(caption(str("Total Credit :"), m_netCredit, totals));
        totalsLayout->addWidget(m_netCredit);
    }

    auto* holder = new QWidget(this);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(m_linesFrame, 1);
    holderLayout->addWidget(totals);
    return holder;
}

QWidget* VoucherForm::buildButtonStrip() {
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [strip, row](const char* name, const char* text) {
        auto* b = new QPushButton(str(text), strip);
        b->setObjectName(str(name));
        b->setAutoDefault(true);
        row->addWidget(b);
        return b;
    };
    m_new = button("cmd_New", "Ne&w");
    m_edit = button("cmd_Edit", "&Edit");
    m_delete = button("cmd_Delete", "&Delete");
    m_print = button("cmd_Print", "&Print");
    if (m_kind.family != Family::Journal) {
        m_printStyle = new QComboBox(strip);
        m_printStyle->setObjectName(str("cbo_PrintStyle"));
        row->addWidget(m_printStyle);
    }
    m_autoPrint = new QCheckBox(str("Auto Print"), strip);
    m_autoPrint->setObjectName(str("chk_AutoPrint"));
    row->addWidget(m_autoPrint);
    row->addStretch();
    m_first = button("cmd_First", "&First");
    m_previous = button("cmd_Previous", "Pre&vious");
    m_next = button("cmd_Next", "Ne&xt");
    m_last = button("cmd_Last", "&Last");
    m_search = button("cmd_Search", "Searc&h");
    row->addStretch();
    m_close = button("cmd_Close", "&Close");
    return strip;
}

void VoucherForm::wireSignals() {
    connect(m_new, &QPushButton::clicked, this, &VoucherForm::newClicked);
    connect(m_edit, &QPushButton::clicked, this, &VoucherForm::BeginEditVoucher);
    connect(m_delete, &QPushButton::clicked, this, &VoucherForm::DeleteCurrentVoucher);
    connect(m_print, &QPushButton::clicked, this, &VoucherForm::printClicked);
    connect(m_close, &QPushButton::clicked, this, &VoucherForm::closeClicked);
    connect(m_first, &QPushButton::clicked, this, [this] { navigate(frame::kNavFirst); });
    connect(m_previous, &QPushButton::clicked, this, [this] { navigate(frame::kNavPrevious); });
    connect(m_next, &QPushButton::clicked, this, [this] { navigate(frame::kNavNext); });
    connect(m_last, &QPushButton::clicked, this, [this] { navigate(frame::kNavLast); });
    connect(m_go, &QPushButton::clicked, this, &VoucherForm::goClicked);
    connect(m_search, &QPushButton::clicked, this, &VoucherForm::searchClicked);
    connect(m_add, &QPushButton::clicked, this, &VoucherForm::AddEntry);
    connect(m_clearEntry, &QPushButton::clicked, this, &VoucherForm::ClearLineEntry);
    connect(m_accountNo, &QLineEdit::textEdited, this, &VoucherForm::accountNoEdited);
    connect(m_accountTitle, &QComboBox::currentIndexChanged, this, &VoucherForm::accountTitleChanged);
    connect(m_accountTitle, &QComboBox::editTextChanged, this, &VoucherForm::accountTitleChanged);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &VoucherForm::takeBackLine);
    if (m_bankAccount) {
        connect(m_bankAccount, &QComboBox::currentIndexChanged, this, &VoucherForm::bankAccountChanged);
        connect(m_bankAccount, &QComboBox::editTextChanged, this, &VoucherForm::bankAccountChanged);
    }
    if (m_kind.family == Family::Cash)
        connect(m_remarksMaster, &QLineEdit::textEdited, this, &VoucherForm::remarksMasterEdited);
}

// ---- Activation --------------------------------------------------------------------------------

void VoucherForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only now is the form inside its child window, which is what gets centred.
    if (!m_activatedOnce && !m_activationQueued)
        frame::CenterForm(this, appsystem::AppSystem::instance().MainWindow());
    ledger::openingwindows::followActivation(this, m_followsSubWindow, m_activationQueued, m_activatedOnce,
                                             [this] { Form_Activate(); });
}

bool VoucherForm::startChecksPass() {
    struct Check {
        const char* table;
        const char* message;
        bool bankOnly;
    };
    static const Check checks[] = {
        {"SessionInfo", "No Accounting Session is Strarted. Please First Strart A New Session.", false},
        {"DailyBalances", "No Accounting Date is Strarted. Please First Strart A New Date.", true},
        {"gen_BusinessUnitsInfo", "No Business Unit is Defined. Please First Make At least one Business Unit.",
         true},
        {"Accounts", "No Account No is  Defined. Please First Make At least One Account.", false},
    };
    for (const Check& check : checks) {
        if (check.bankOnly && m_kind.family != Family::Bank)
            continue;
        const QString sql = str("SELECT COUNT(*) AS RecCount FROM ") + str(check.table);
        if (db::scalar(sql).toLongLong() == 0) {
            ui::MsgBox(str(check.message), ui::MsgButtons::OK, ui::MsgIcon::Information);
            return false;
        }
    }
    return true;
}

void VoucherForm::Form_Activate() {
    if (!m_activatedOnce) {
        try {
            if (!startChecksPass()) {
                m_activationQueued = false;
                close();
                return;
            }
            ShowVoucherAt();
        } catch (const db::DbError& e) {
            m_activationQueued = false;
            showDbError(str("The vouchers could not be loaded."), e.message());
            close();
            return;
        }
        m_activatedOnce = true;
        if (m_kind.family != Family::Cash)
            m_autoPrint->setChecked(frame::AppSettings.AutoPrint);
    }
    showSearchChoice();
    if (m_new->isEnabled())
        m_new->setFocus();
}

void VoucherForm::closeEvent(QCloseEvent* event) {
    if (m_mode != Browse) {
        ui::MsgBox(str("Current Entry Must be Save or Cancel ? "), ui::MsgButtons::OK, ui::MsgIcon::Information);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// ---- Modes ---------------------------------------------------------------------------------------

int VoucherForm::SetButtonsForMode(int mode) {
    const auto grants = [this](const char* word) { return m_rights.contains(str(word)); };
    const bool bankOrCash = m_kind.family != Family::Journal;
    if (mode == Browse) {
        const bool any = m_browse.SetCount > 0;
        for (QPushButton* b : {m_first, m_last, m_previous, m_next})
            b->setEnabled(any);
        m_search->setEnabled(any || !bankOrCash);
        if (bankOrCash)
            m_autoPrint->setEnabled(any);
        m_edit->setEnabled(any && grants("EDIT"));
        m_delete->setEnabled(any && grants("DELETE"));
        m_print->setEnabled(any && grants("PRINT"));
        m_new->setEnabled(grants("ADD NEW"));
        m_close->setEnabled(true);
        m_new->setText(str("&New"));
        m_search->setText(str("Searc&h"));
        m_close->setText(str("&Close"));
        return mode;
    }
    for (QPushButton* b : {m_first, m_print, m_last, m_previous, m_next, m_edit, m_delete, m_search})
        b->setEnabled(false);
    if (bankOrCash)
        m_autoPrint->setEnabled(false);
    m_new->setText(mode == Edit ? str("&Update") : str("&Save"));
    // A user who may edit but not add can still store the edit.
    if (mode == Edit)
        m_new->setEnabled(grants("EDIT"));
    m_close->setText(str("&Cancel"));
    m_close->setEnabled(true);
    return mode;
}

void VoucherForm::LockControlsForMode(int action) {
    const bool journal = m_kind.family == Family::Journal;
    if (action == Unlock || action == Lock) {
        const bool open = action == Unlock;
        m_session->setEnabled(false);
        if (!open)
            m_businessUnit->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{m_accountNo, m_accountTitle, m_date, m_remarksMaster,
                                                          m_remarksDetail, m_amount})
            w->setEnabled(open);
        if (m_bankAccount)
            m_bankAccount->setEnabled(open);
        m_number->setEnabled(!open);
        m_go->setEnabled(!open);
        m_netAmount->setEnabled(false);
        if (journal) {
            m_side->setEnabled(open);
            m_netCredit->setEnabled(false);
            m_autoPrint->setEnabled(!open);
        }
        if (open) {
            m_add->setEnabled(true);
            m_clearEntry->setEnabled(true);
        }
        if (m_kind.family == Family::Cash)
            m_printStyle->setEnabled(!open);
        return;
    }
    // Clear.
    m_accountNo->clear();
    m_accountTitle->setBoundText(QVariant());
    if (m_bankAccount)
        m_bankAccount->setBoundText(QVariant());
    m_date->setDate(frame::AppSettings.WorkingDate.isValid() ? frame::AppSettings.WorkingDate
                                                             : db::clock::today());
    m_number->clear();
    m_remarksMaster->clear();
    m_remarksDetail->clear();
    m_amount->clear();
    m_netAmount->clear();
    if (journal) {
        m_side->setCurrentText(str("Dr"));
        m_netCredit->clear();
    }
    if (m_kind.family == Family::Cash && m_printStyle->count() > 1)
        m_printStyle->setCurrentIndex(1);
    if (m_kind.family != Family::Bank)
        applyRemarksLanguage();
    m_grid->setRowCount(0);
}

void VoucherForm::applyRemarksLanguage() {
    const bool urdu = frame::AppSettings.ShowBUTitleAsCompanyName;
    for (QLineEdit* box : {m_remarksMaster, m_remarksDetail}) {
        box->setAlignment(urdu ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        box->setLayoutDirection(urdu ? Qt::RightToLeft : Qt::LeftToRight);
        // The map stays once installed; a box keeps it for the rest of its life.
        if (urdu)
            frame::installUrduKeyboard(box);
    }
}

void VoucherForm::ArrangeGridForMode() {
    const GridPlace place = gridPlace(m_kind.family, m_mode == Browse);
    m_grid->setGeometry(tw(60), tw(place.top), m_linesFrame->width() - tw(120), tw(place.height));
    // Browsing needs no entry strip; the grid takes its place.
    m_strip->setVisible(m_mode != Browse);
    if (gridRows() >= place.scrollFrom)
        scrollGridTo(gridRows() - place.scrollBack);
}

void VoucherForm::StartNewVoucher() {
    m_mode = SetButtonsForMode(New);
    LockControlsForMode(Unlock);
    LockControlsForMode(Clear);
    m_session->setBoundText(frame::AppSettings.SessionID);
    try {
        const int sessionId = static_cast<int>(db::leadingNumber(m_session->boundText().toString()));
        m_number->setText(QString::number(ledger::GetNextVoucherNo(m_kind.series, sessionId)));
    } catch (const db::DbError& e) {
        showDbError(str("The next voucher number could not be read."), e.message());
    }
    const QString remarks = m_kind.remarksCaption(frame::AppSettings.ShowBUTitleAsCompanyName) +
                            db::plainNumber(db::leadingNumber(m_number->text()));
    m_remarksMaster->setText(remarks);
    m_remarksDetail->setText(remarks);
    const qint64 shown = m_browse.SetCount + 1;
    m_statusPanel->setText(QStringLiteral("Record:%1/%1").arg(shown));
    ArrangeGridForMode();
    m_date->setDate(frame::AppSettings.WorkingDate.isValid() ? frame::AppSettings.WorkingDate
                                                             : db::clock::today());
    QWidget* focus = m_kind.family == Family::Bank ? static_cast<QWidget*>(m_bankAccount) : m_accountNo;
    if (focus->isEnabled())
        focus->setFocus();
}

bool VoucherForm::ConfirmEdit() {
    if (m_browse.Records.isEmpty()) {
        ui::MsgBox(str("Please Select The Proper Record."), ui::MsgButtons::OK, ui::MsgIcon::Information,
                   str("Edit Validation"));
        return false;
    }
    return ui::MsgBox(str("Are you sure you want to Edit this Record..."), ui::MsgButtons::YesNo,
                      ui::MsgIcon::Information, QString(),
                      m_kind.questionsDefaultToYes ? ui::MsgDefault::First : ui::MsgDefault::Second) ==
           ui::MsgResult::Yes;
}

void VoucherForm::BeginEditVoucher() {
    if (!ConfirmEdit())
        return;
    m_mode = SetButtonsForMode(Edit);
    LockControlsForMode(Unlock);
    ArrangeGridForMode();
    ClearLineEntry();
    if (m_accountNo->isEnabled())
        m_accountNo->setFocus();
}

void VoucherForm::closeClicked() {
    if (m_mode == Browse) {
        close();
        return;
    }
    if (ui::MsgBox(str("Cancel the Current Voucher???"), ui::MsgButtons::YesNo, ui::MsgIcon::Question,
                   str("Voucher Cancellation"),
                   m_kind.questionsDefaultToYes ? ui::MsgDefault::First : ui::MsgDefault::Second) !=
        ui::MsgResult::Yes)
        return;
    m_mode = SetButtonsForMode(Browse);
    LockControlsForMode(Lock);
    DisplayVoucher();
    ArrangeGridForMode();
    if (m_new->isEnabled())
        m_new->setFocus();
}

void VoucherForm::newClicked() {
    switch (m_mode) {
    case Browse:
        StartNewVoucher();
        break;
    case New:
        InsertVoucher();
        break;
    case Edit:
        UpdateVoucher();
        break;
    }
}

void VoucherForm::showDbError(const QString& what, const QString& reason) {
    ui::MsgBox(what + str("\n\n") + reason, ui::MsgButtons::OK, ui::MsgIcon::Critical);
}

} // namespace vouchers
