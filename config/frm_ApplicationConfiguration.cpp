/*
 * Shows the application's one configuration row on two tabs and writes it back when the user
 * applies it. Tables of captions, object names and columns drive the building of the controls, and
 * loading and saving then walk the same lists by column name. The Apply button's enabled state
 * doubles as the mark of unsaved edits, and m_loading keeps texts set by the code from raising it.
 * Applying runs in a fixed order: rights, typed styles, accounts, the save against the change
 * count last seen, then a fresh read.
 */
#include "config/frm_ApplicationConfiguration.h"

#include "config/ConfigRights.h"
#include "config/core/AppConfigStore.h"
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/SearchLists.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/OwnAccounts.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace config {

namespace {

// One row of the accounts tab: the label, the object names of its three controls, and the
// configuration column its number is kept under. With general set, the number must be a General
// account; in the table below only the stock account asks for that.
struct AccountSpec {
    const char* caption;
    const char* box;
    const char* title;
    const char* button;
    const char* column;
    bool general;
};

// Left column first, then the right one.
const AccountSpec kAccounts[] = {
    {"Cas&h Account ", "txt_CashAccount", "txt_CashAccountTitle", "cmd_CashAccount", "Cash", false},
    {"Bardana Account", "txt_BardanaAccount", "txt_BardanaTitle", "Cmd_Bardana", "BardanaAccount", false},
    {"Comission Account", "txt_ComissionAccount", "txt_ComissionTitle", "Cmd_Comission", "CommissionAccount",
     false},
    {"Tulai Account", "txt_TulaiAccount", "txt_TulaiTitle", "Cmd_Tulai", "TulaiAccount", false},
    {"Inv. Expense Account", "txt_ExpenseAccount", "txt_ExpenseAccountTitle", "Cmd_ExpenseAccount",
     "InventoryExpenseAccount", false},
    {"Discount Account", "txt_DiscountAccount", "txt_DiscountAccountTitle", "Cmd_DiscountAccount",
     "DiscountAccount", false},
    {"Stock Products Account", "txt_StockProductsAccount", "txt_StockProductsAccountTitle",
     "Cmd_StockProductsAccount", "StockAccount", true},
    {"Brokery Account", "txt_BrokeryAccount", "txt_BrokeryAccountTitle", "Cmd_BrokeryAccount",
     "BrokeryAccount", false},
    {"Loading Account", "txt_LoadingAccount", "txt_LoadingAccountTitle", "Cmd_LoadingAccount",
     "LoadingAccount", false},
    {"&Kraya Account", "txt_KrayaAccount", "txt_KrayaAccountTitle", "Cmd_KrayaAccount", "KrayaAccount",
     false},
    {"Utrai Account", "txt_UtraiAccount", "txt_UtraiAccountTitle", "Cmd_UtraiAccount", "UtraiAccount", false},
    {"Masjid Fund Account", "txt_MasjidFundAccount", "txt_MasjidFundAccountTitle", "Cmd_MasjidFundAccount",
     "MasjidFundAccount", false},
    {"Dalai Account", "txt_DlaliAccount", "txt_DlaliAccountTitle", "Cmd_DlaliAccount", "DlaliAccount", false},
    {"Munshiana Account", "txt_MunshianaAccount", "txt_MunshianaAccountTitle", "Cmd_MunshianaAccount",
     "MunshianaAccount", false},
    {"Telephone Account", "txt_TelephoneAccount", "txt_TelephoneAccountTitle", "Cmd_TelephoneAccount",
     "TelephoneAccount", false},
    {"Dara Mazdori Account", "txt_DaraAccount", "txt_DaraAccountTitle", "Cmd_DaraAccount", "DaraAccount",
     false},
    {"Bhrti Silai Account", "txt_BhrtiAccount", "txt_BhrtiAccountTitle", "Cmd_BhrtiAccount", "BhrtiAccount",
     false},
    {"Sale Bill Kraya Account", "txt_SvKrayaAccount", "txt_SvKrayaAccountTitle", "Cmd_SvKrayaAccount",
     "SvKrayaAccount", false},
};

// One style list. The styles count is the sole source of its entries: 3 gives Style-1, Style-2 and
// Style-3, so offering another style means raising the number here.
struct StyleSpec {
    const char* caption;
    const char* combo;
    const char* column;
    int styles;         // "Style-1" .. "Style-n"
    bool followsTyping; // a change of its text counts as an edit too
};

// These fill the left-hand columns from the top, with the backup name placed on the row after the
// last one.
const StyleSpec kPrintStyles[] = {
    {"Defa&ult A/c Opeining Print", "Cbo_OpeningPrintStyle", "DefaultOpeiningPrintStyle", 2, true},
    {"Default Purchase Print Style", "Cbo_PurchasePrintStyle", "DefaultPurchasePrintStyle", 3, true},
    {"Default Sales Print Style", "Cbo_SalePrintStyle", "DefaultSalesPrintStyle", 3, true},
    {"Default DSR Print Style", "Cbo_DSRPrintStyle", "DefaultDSRPrintStyle", 2, false},
};
// These fill the right-hand columns. Adding an entry pushes the two Net Cash lists down, and the
// fixed first row of the check boxes must then move as well.
const StyleSpec kVoucherStyles[] = {
    {"Default &Purchase Voucher", "Cbo_DefaultPurchaseVoucher", "DefaultPurchaseVoucher", 2, false},
    {"Default Sales Voucher", "Cbo_DefaultSalesVoucher", "DefaultSalesVoucher", 2, false},
    {"Default DSR Voucher", "Cbo_DefaultDSRVoucher", "DefaultDSRVoucher", 2, false},
};

// A check box and the yes/no column it stands for. The column is the key for both loading and
// saving, so it must match the key used in the configuration row.
struct OptionSpec {
    const char* box;
    const char* column;
    const char* caption;
};

const OptionSpec kOptions[] = {
    {"chk_AutoPrint", "AutoPrint", "Auto Print Check Box in Account Vouchers"},
    {"chk_AutoPrintSystem", "AutoPrintSales", "Auto Print Check Box in System Vouchers"},
    {"chk_ShowBUTitle", "ShowBUTitleAsCompanyName", "&Show Business Unit Title As Company Name In Report"},
    {"Chk_AutoProductPostVoucher", "AutoProductPurchaseVoucherPost",
     "Auto Post P.Voucher Gross Amount to Product"},
    {"Chk_AllowDuplicateInAccountsVouchers", "AllowDuplicateInAccountsVouchers",
     "Allow Duplicate Entry In Accounts Vouchers"},
    {"Chk_AllowDuplicateInSystemVouchers", "AllowDuplicateInSystemVouchers",
     "Allow Duplicate Entry in System Vouchers"},
    {"Chk_UseDailyClosingMethod4InvVouchers", "UseDailyClosingMethod4InvVouchers",
     "Use Daily Closing Posting Method 4 Inventory Vouchers"},
    {"Chk_UsePartyCodeSectorBase", "UsePartyCodeSectorBase", "Use Party Code &Sector Base"},
};

// Reads the text as Latin-1, so the tables above must keep to that character set.
QString str(const char* text) {
    return QString::fromLatin1(text);
}

frame::FormSpec configurationSpec() {
    frame::FormSpec spec{QStringLiteral("frm_ApplicationConfiguration"),
                         QString(58, QLatin1Char(' ')) + QStringLiteral("-  Application Configuration -")};
    spec.menuKey = QStringLiteral("mnuUtilApplications");
    spec.backgroundList = QStringLiteral("img_Desktop");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    spec.openFailure = QStringLiteral("The Configuration could not be Read.");
    return spec;
}

// The buddy makes an ampersand in the caption work as a shortcut: Alt and the marked letter move
// the focus to the control beside the label.
QLabel* buddyLabel(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

constexpr double kLargestAccount = 2147483647.0; // what the account columns hold

// The box's text as an account number: its leading number, rounded to a whole one; 0 when none.
db::AccountNo accountNumber(const QString& text) {
    const double value = db::roundHalfEven(db::leadingNumber(text));
    // The range is tested while the value is still a double, because casting one that the integer
    // type can't hold is undefined. The box has room for 2147483648, for example, and that comes
    // out as 0 here.
    if (value <= 0 || value > kLargestAccount)
        return 0;
    return static_cast<db::AccountNo>(value);
}

// The box holds more digits than an account number may have.
bool pastAnyAccount(const QString& text) {
    // Needed beside accountNumber, which returns 0 both for an empty box and for a number that is
    // too large; only this test tells the two apart.
    return db::roundHalfEven(db::leadingNumber(text)) > kLargestAccount;
}

} // namespace

frm_ApplicationConfiguration::frm_ApplicationConfiguration(QWidget* parent) : EntryForm(configurationSpec(), parent) {
    buildControls();
}

void frm_ApplicationConfiguration::buildControls() {
    auto* heading = new QLabel(QStringLiteral("Application Configuration "), this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    heading->setFont(font);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The tab order matters: ApplyConfiguration turns to index 0 for a refused style and to index
    // 1 for a refused account.
    m_tabs->addTab(buildSystemTab(), QStringLiteral("System Configuration"));
    m_tabs->addTab(buildAccountsTab(), QStringLiteral("Accounts Configuration"));

    m_apply = new QPushButton(QStringLiteral("&Apply"), this);
    m_apply->setObjectName(QStringLiteral("cmd_Apply"));
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("cmd_Ok"));
    m_close = new QPushButton(QStringLiteral("&Cancel"), this);
    m_close->setObjectName(QStringLiteral("cmd_Close"));
    // Nothing is unsaved yet. From here on this enabled state is what the Ok button reads to
    // decide whether a save is due.
    m_apply->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_apply, m_ok, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    connect(m_apply, &QPushButton::clicked, this, [this] {
        // After a refused or failed save the entries stay in their boxes and Apply stays enabled
        // for another try. The exception is a row changed elsewhere, where RefreshConfiguration
        // has already loaded the new values and disabled it.
        if (ApplyConfiguration())
            m_apply->setEnabled(false);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // With Apply disabled there is nothing to save and the form just closes. Otherwise it
        // closes only when the save went through, so a refusal keeps the entries on screen.
        if (m_apply->isEnabled() && !ApplyConfiguration())
            return;
        close();
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

// Lays the page out on four grid columns: labels and boxes of the left half in 0 and 1, those of
// the right half in 2 and 3. The check boxes below span two columns each.
QWidget* frm_ApplicationConfiguration::buildSystemTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // This lambda may capture by reference because it is used only while the page is being built.
    // The signal handlers inside it outlive this call, so they must capture the combo pointer by
    // value.
    auto makeStyle = [&](const StyleSpec& s, int row, int column) {
        auto* combo = new QComboBox(page);
        combo->setObjectName(str(s.combo));
        // Editable so it can show a stored text outside its list; a typed text is matched with the
        // list when the configuration is applied (typedStyleRefusal), never added to it.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // An editable combo box comes with a completer of its own, which would finish the user's
        // typing. It can be removed only after setEditable, since before that there is no line
        // edit to hold it.
        combo->setCompleter(nullptr);
        combo->installEventFilter(this);
        // The combo carries its own data for later steps: FillCombo reads the number of styles,
        // and typedStyleRefusal reads the caption, freed of its shortcut mark, for its message.
        combo->setProperty("styles", s.styles);
        combo->setProperty("caption", str(s.caption).remove(QLatin1Char('&')).trimmed());
        grid->addWidget(buddyLabel(page, str(s.caption), combo), row, column);
        grid->addWidget(combo, row, column + 1);
        m_styles.emplace_back(str(s.column), combo);
        // The activated signal comes only from a choice by the user. A chosen text is from the
        // list by nature, so the typed mark is dropped and no check is needed on applying.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            combo->setProperty("typed", false);
            if (!m_loading)
                m_apply->setEnabled(!combo->currentText().isEmpty());
        });
        // The textEdited signal fires for typing but not for texts set by code, so a stored text
        // that is not in the list is never marked as typed when it is loaded.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo](const QString& text) {
            combo->setProperty("typed", true);
            if (!m_loading)
                m_apply->setEnabled(!text.isEmpty());
        });
        // Unlike textEdited, editTextChanged also fires when the code fills or clears the box,
        // which makes the m_loading test in this handler essential.
        if (s.followsTyping)
            connect(combo, &QComboBox::editTextChanged, this, [this](const QString& text) {
                if (!m_loading)
                    m_apply->setEnabled(!text.isEmpty());
            });
    };
    int row = 0;
    for (const StyleSpec& s : kPrintStyles)
        makeStyle(s, row++, 0);
    m_alias = new QLineEdit(page);
    m_alias->setObjectName(QStringLiteral("txt_BackupAlias"));
    m_alias->setMaxLength(kBackupAliasLength);
    m_alias->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_-]{0,16}")), m_alias));
    grid->addWidget(buddyLabel(page, QStringLiteral("Backup File Name"), m_alias), row, 0);
    grid->addWidget(m_alias, row, 1);
    // The textChanged signal also fires for the setText in LoadConfiguration, so without the
    // m_loading test merely opening the form would count as an edit.
    connect(m_alias, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_loading)
            m_apply->setEnabled(!text.isEmpty());
    });

    row = 0;
    for (const StyleSpec& s : kVoucherStyles)
        makeStyle(s, row++, 2);
    // A list `under` its caption takes both right-hand columns on the row below.
    auto makeData = [&](const QString& name, const QString& caption, bool under) {
        auto* combo = new ui::DataCombo(page);
        combo->setObjectName(name);
        combo->installEventFilter(this);
        grid->addWidget(buddyLabel(page, caption, combo), row, 2);
        // The unit list has its label on row 4 and its box on row 5 across columns 2 and 3, while
        // the party list before it keeps label and box together on row 3.
        if (under)
            grid->addWidget(combo, ++row, 2, 1, 2);
        else
            grid->addWidget(combo, row, 3);
        ++row;
        // A choice counts as an edit only if the box's text matches an entry of its list.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            if (!m_loading && combo->matchedWithList())
                m_apply->setEnabled(true);
        });
        return combo;
    };
    m_party = makeData(QStringLiteral("dbc_NetCashParty"), QStringLiteral("Net Cash Party"), false);
    // A business unit's title is longer than the right-hand column gives room for.
    m_unit = makeData(QStringLiteral("dbc_NetCashBusinessUnit"), QStringLiteral("Net Cash B.Unit"), true);

    // The first free row under both halves: the left one ends at row 4 with the backup name, the
    // right one at row 5 with the unit list.
    row = 6;
    int i = 0;
    for (const OptionSpec& o : kOptions) {
        auto* box = new QCheckBox(str(o.caption), page);
        box->setObjectName(str(o.box));
        // Two boxes share each row, so the third (i = 2) goes to row 7, column 0 and the fourth to
        // row 7, column 2. The eight options fill rows 6 to 9, and the stretch on row 10 takes the
        // spare height.
        grid->addWidget(box, row + i / 2, (i % 2) * 2, 1, 2);
        ++i;
        m_options.emplace_back(str(o.column), box);
        // The clicked signal is not sent by setChecked, so loading the options can't enable Apply
        // and no m_loading test is needed here.
        connect(box, &QCheckBox::clicked, this, [this] { edited(); });
    }
    grid->setRowStretch(row + 4, 1);
    return page;
}

QWidget* frm_ApplicationConfiguration::buildAccountsTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // One validator serves all the number boxes and belongs to the page. It lets through an empty
    // box, digits, and digits with a decimal part, so accountNumber never meets a sign or a letter
    // typed by the user.
    const auto* validator =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(\\d+(\\.\\d*)?)?")), page);
    int i = 0;
    m_accounts.reserve(std::size(kAccounts));
    for (const AccountSpec& a : kAccounts) {
        AccountRow row{str(a.column), a.general};
        row.box = new QLineEdit(page);
        row.box->setObjectName(str(a.box));
        row.box->setMaxLength(10);
        row.box->setAlignment(Qt::AlignCenter);
        // A number of ten digits at most: the room beyond it goes to the account's title.
        row.box->setMaximumWidth(row.box->fontMetrics().horizontalAdvance(QString(11, QLatin1Char('0'))) + 12);
        row.box->setValidator(validator);
        row.box->setProperty("caption", str(a.caption).remove(QLatin1Char('&')).trimmed());
        row.title = new QLineEdit(page);
        row.title->setObjectName(str(a.title));
        // The title only mirrors the number beside it. Since neither it nor the search button
        // takes the focus, the Tab key goes straight from one account number to the next.
        row.title->setReadOnly(true);
        row.title->setFocusPolicy(Qt::NoFocus);
        // Room for an account's title of some twenty letters.
        row.title->setMinimumWidth(row.title->fontMetrics().averageCharWidth() * 22);
        row.search = new QPushButton(QStringLiteral("..."), page);
        row.search->setObjectName(str(a.button));
        row.search->setFocusPolicy(Qt::NoFocus);
        row.search->setMaximumWidth(row.search->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
        // Nine accounts to a column, each using four grid columns. The tenth (i = 9) starts again
        // at row 0 in grid column 4, and the eighteenth ends at row 8. A nineteenth would open a
        // third column.
        const int r = i % 9;
        const int c = (i / 9) * 4;
        grid->addWidget(buddyLabel(page, str(a.caption), row.box), r, c);
        grid->addWidget(row.box, r, c + 1);
        grid->addWidget(row.title, r, c + 2);
        grid->addWidget(row.search, r, c + 3);
        grid->setColumnStretch(c + 2, 1);
        m_accounts.push_back(row);
        ++i;
    }
    // The handlers keep an index and look the row up whenever a signal arrives, so m_accounts must
    // not be reordered or shortened once the page is built.
    for (std::size_t k = 0; k < m_accounts.size(); ++k) {
        connect(m_accounts[k].box, &QLineEdit::textChanged, this, [this, k] {
            // Runs during loading too, since this is how the titles appear when the stored numbers
            // are put into the boxes. Only the edit mark is held back.
            showTitle(m_accounts[k]);
            if (!m_loading)
                edited();
        });
        connect(m_accounts[k].search, &QPushButton::clicked, this,
                [this, k] { searchAccount(m_accounts[k]); });
    }
    return page;
}

bool frm_ApplicationConfiguration::eventFilter(QObject* watched, QEvent* event) {
    // When the focus leaves the party or unit list, a text that matches none of its entries is
    // emptied, so no name stays on screen without an entry behind it. The event itself still goes
    // on to the base class.
    if (event->type() == QEvent::FocusOut) {
        for (ui::DataCombo* combo : {m_party, m_unit})
            if (watched == combo && !combo->matchedWithList())
                combo->setEditText(QString());
    }
    return EntryForm::eventFilter(watched, event);
}

void frm_ApplicationConfiguration::firstActivation() {
    if (!allowedOrRefused(*this)) {
        close();
        return;
    }
    RefreshConfiguration();
}

// Both the lists and the settings are read again, so a party, a unit or a setting changed in the
// meantime shows up when the user returns to the form.
void frm_ApplicationConfiguration::laterActivation() {
    RefreshConfiguration();
}

// Has no m_loading test of its own. Callers either make that test first or answer a signal that
// only the user can cause.
void frm_ApplicationConfiguration::edited() {
    m_apply->setEnabled(true);
}

// Must run before LoadConfiguration, because clearing the style lists also wipes the texts shown
// in them. Discontinued units and parties are not offered.
void frm_ApplicationConfiguration::FillCombo() {
    const db::Recordset units = db::Recordset::open(QStringLiteral(
        "SELECT BusinessUnitID, BusinessUnitTitle FROM gen_BusinessUnitsInfo WHERE Discontinue = 0 "
        "ORDER BY BusinessUnitTitle"));
    m_unit->setRows(units, QStringLiteral("BusinessUnitTitle"), QStringLiteral("BusinessUnitID"));
    const db::Recordset parties = db::Recordset::open(QStringLiteral(
        "SELECT PartyID, PartyTitle FROM gen_PartiesInfo WHERE Discontinue = 0 ORDER BY PartyTitle"));
    m_party->setRows(parties, QStringLiteral("PartyTitle"), QStringLiteral("PartyID"));
    for (const auto& [column, combo] : m_styles) {
        combo->clear();
        for (int n = 1; n <= combo->property("styles").toInt(); ++n)
            combo->addItem(QStringLiteral("Style-%1").arg(n));
        // Adding the first entry to an empty combo box selects it, which would leave Style-1
        // showing as if it had been stored. The text is therefore blanked until LoadConfiguration
        // sets the real one.
        combo->setEditText(QString());
        combo->setProperty("typed", false);
    }
}

// The flag is raised here because FillCombo does not raise it itself, though its changes fire the
// edit signals. Apply is disabled last, once screen and stored row agree.
void frm_ApplicationConfiguration::RefreshConfiguration() {
    m_loading = true;
    FillCombo();
    LoadConfiguration();
    m_loading = false;
    m_apply->setEnabled(false);
}

void frm_ApplicationConfiguration::LoadConfiguration() {
    const std::optional<AppConfigRow> row = loadAppConfig();
    // Remembers which state of the row the user is looking at; SaveConfiguration hands it to
    // saveAppConfig. With no row there is no count, and the boxes stay as they are.
    m_seenChanges = row ? std::optional<qint64>(row->changeCount) : std::nullopt;
    if (!row)
        return;
    // The earlier value is put back at the end rather than plain false, because
    // RefreshConfiguration and ApplyConfiguration call this with the flag already raised and still
    // rely on it.
    const bool wasLoading = m_loading;
    m_loading = true;
    for (const auto& [column, combo] : m_styles) {
        combo->setEditText(row->styles.value(column));
        combo->setProperty("typed", false);
    }
    m_alias->setText(row->backUpAlias);
    for (AccountRow& a : m_accounts) {
        const db::AccountNo no = row->accounts.value(a.column, 0);
        // A column without an account shows an empty box rather than a 0.
        a.box->setText(row->accounts.contains(a.column) ? QString::number(no) : QString());
    }
    m_party->setBoundText(row->cashPartyId ? QVariant(*row->cashPartyId) : QVariant());
    m_unit->setBoundText(row->cashBusinessUnitId ? QVariant(*row->cashBusinessUnitId) : QVariant());
    for (const auto& [column, box] : m_options)
        box->setChecked(row->options.value(column));
    m_loading = wasLoading;
}

// Gathers the controls into a row without checking them, so ApplyConfiguration must run
// typedStyleRefusal and accountRefusal first. A returned refusal means that nothing was saved.
std::optional<frame::Refusal> frm_ApplicationConfiguration::SaveConfiguration() {
    AppConfigRow row;
    for (const auto& [column, combo] : m_styles)
        row.styles.insert(column, combo->currentText().trimmed());
    row.backUpAlias = m_alias->text().trimmed();
    for (const auto& [column, box] : m_options)
        row.options.insert(column, box->isChecked());
    // An empty box or a 0 adds no entry to the row, and LoadConfiguration shows such a missing
    // entry as an empty box again.
    for (const AccountRow& a : m_accounts)
        if (const db::AccountNo no = accountNumber(a.box->text()); no > 0)
            row.accounts.insert(a.column, no);
    if (const QVariant id = m_party->boundText(); !id.isNull())
        row.cashPartyId = id.toInt();
    if (const QVariant id = m_unit->boundText(); !id.isNull())
        row.cashBusinessUnitId = id.toInt();
    return saveAppConfig(row, m_seenChanges);
}

// A number no account can have is refused rather than saved as none; an account that accounts
// stand under (the stock account) must be a General account.
std::optional<frame::Refusal> frm_ApplicationConfiguration::accountRefusal() const {
    for (const AccountRow& a : m_accounts) {
        // Has to come before accountNumber, which turns too large a number into 0; it would then
        // pass as an empty box and the user's entry would be lost without a word.
        if (pastAnyAccount(a.box->text()))
            return frame::Refusal{QStringLiteral("The %1 No. is Too Large for an Account....")
                                      .arg(a.box->property("caption").toString()),
                                  QStringLiteral("Save Validation"), frame::MessageIcon::Information,
                                  a.box->objectName()};
        const db::AccountNo no = accountNumber(a.box->text());
        // The ledger is asked only for a row that needs a General account and has a number. An
        // empty stock account is therefore accepted.
        if (a.general && no > 0 && !ledger::IsGeneralAccount(no))
            return frame::Refusal{QStringLiteral("The %1 Must be a General Account....")
                                      .arg(a.box->property("caption").toString()),
                                  QStringLiteral("Save Validation"), frame::MessageIcon::Information,
                                  a.box->objectName()};
    }
    return std::nullopt;
}

// A style typed into its box is taken as the list's entry of that name (blanks and case aside); one
// the list does not hold is refused by name. A text the box was loaded with stays as it is.
std::optional<frame::Refusal> frm_ApplicationConfiguration::typedStyleRefusal() {
    for (const auto& [column, combo] : m_styles) {
        const QString typed = combo->currentText().trimmed();
        if (!combo->property("typed").toBool() || typed.isEmpty())
            continue;
        // MatchFixedString ignores case, so "style-2" typed with a blank after it finds Style-2
        // and the box then shows the list's own spelling.
        if (const int entry = combo->findText(typed, Qt::MatchFixedString); entry >= 0) {
            // Correcting the text fires the same signals as an edit, so they are muted for these
            // two calls.
            const bool wasLoading = std::exchange(m_loading, true);
            combo->setCurrentIndex(entry);
            combo->setEditText(combo->itemText(entry));
            m_loading = wasLoading;
            combo->setProperty("typed", false);
            continue;
        }
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        // Taken off to stand after the "or": three entries read "Style-1, Style-2 or Style-3". The
        // list must not be empty here, which holds because FillCombo gives each box at least two
        // entries.
        const QString last = entries.takeLast();
        return frame::Refusal{
            QStringLiteral("There is no %1 for the %2. Please choose %3.")
                .arg(typed, combo->property("caption").toString(),
                     entries.isEmpty() ? last
                                       : entries.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last),
            QStringLiteral("Save Validation"), frame::MessageIcon::Information, combo->objectName()};
    }
    return std::nullopt;
}

// Returns true once the row has been saved, and false after any refusal or failed save. The Apply
// and Ok buttons build on that answer.
bool frm_ApplicationConfiguration::ApplyConfiguration() {
    if (!allowedOrRefused(*this, true))
        return false;
    try {
        if (auto refused = typedStyleRefusal()) {
            m_tabs->setCurrentIndex(0);
            showRefusal(*refused);
            return false;
        }
        if (auto refused = accountRefusal()) {
            m_tabs->setCurrentIndex(1);
            showRefusal(*refused);
            return false;
        }
        if (const auto lost = SaveConfiguration()) {
            // Changed by another workstation meanwhile: said so, then the settings as they now stand.
            showRefusal(*lost);
            RefreshConfiguration();
            return false;
        }
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Configuration could not be Saved."), e);
        return false;
    }
    // A separate try, because the save has already succeeded: a failure from here on gets its own
    // message about reading, and the method still returns true.
    try {
        m_loading = true;
        // Besides the values this takes up the row's current change count, which the next Apply in
        // the same window has to present.
        LoadConfiguration();
        m_loading = false;
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        // LoadConfiguration puts the flag back only when it returns normally. Left raised after an
        // exception, it would keep later edits from enabling Apply.
        m_loading = false;
        reportDbError(QStringLiteral("The Configuration could not be Read."), e);
    }
    return true;
}

void frm_ApplicationConfiguration::showTitle(const AccountRow& row) {
    QString title;
    // Runs on each change of the text, so typing 105 looks up 1, then 10, then 105. An empty box,
    // a 0 or too large a number clears the title without a lookup.
    if (const db::AccountNo no = accountNumber(row.box->text()); no > 0) {
        try {
            title = ledger::GetAccountTitle(no);
        } catch (const db::DbError&) {
            title.clear(); // a title that can't be read is shown as none
        }
    }
    row.title->setText(title);
}

void frm_ApplicationConfiguration::searchAccount(AccountRow& row) {
    frame::SearchAccountTitle(row.general ? 1 : 0, {}, false, {});
    auto* services = frame::MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    // The pick is read from the main window's search list, which may not exist. Without a selected
    // value the box keeps its number; with one, setText brings up the new title through the
    // textChanged handler.
    if (list && !list->SelectedValue().isEmpty())
        row.box->setText(list->SelectedValue());
    edited();
}

} // namespace config
