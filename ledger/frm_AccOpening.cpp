/*
 * Lets the user pick an account by number or title, shows its opening balance for the current
 * session and saves a new one. Each route to an account ends in a change of the title list's row,
 * which makes titleChanged() read the stored opening and its change count. UpdateAccountOpening()
 * sends that count back with the typed amount, so the read has to come before the write. The row's
 * item data is the one record of which account is chosen; chosenAccount() gives 0 when there is
 * none.
 */
#include "ledger/frm_AccOpening.h"

#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/SearchLists.h"
#include "frame/core/AppSettings.h"
#include "ledger/OpeningWindows.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/OpeningBalances.h"
#include "platform/db/Db.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/TypingLimit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace ledger {

namespace {

constexpr int kNumberLength = 20;
// Counts characters, sign and decimal point included: "-12345.67" just fits.
constexpr int kAmountLength = 9;

// A signed decimal as the amount box accepts it while it is typed ("-", "12.", "-.5").
bool isAmountText(const QString& text) {
    // The optional group lets an empty box and a lone "-" through, since both occur on the way to
    // a number. "12.5" matches, "1.2.3" and "1-2" do not.
    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d*)?$"));
    return number.match(text).hasMatch();
}

void showMessage(const QString& text) {
    ui::MsgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Information);
}

void focusIfEnabled(QWidget* control) {
    if (control->isEnabled())
        control->setFocus();
}

frame::FormSpec accountOpeningSpec() {
    frame::FormSpec spec{QStringLiteral("frm_AccOpening"),
                         QStringLiteral(" Accounts Opening Balances Posting"), 7200, 4600};
    spec.backgroundList = QStringLiteral("img_Desktop");
    spec.backgroundKey = QStringLiteral("formGraphicsLarge");
    spec.openFailure = QStringLiteral("The Accounts could not be Loaded.");
    return spec;
}

frame::ToolSpec toolSpec() {
    frame::ToolSpec tool;
    tool.heading = QStringLiteral("Accounts Opening Balances Posting");
    tool.largeHeading = true;
    tool.actionName = QStringLiteral("Cmd_Update");
    tool.actionText = QStringLiteral("&Opening Balance Update");
    tool.autoDefault = true;
    return tool;
}

} // namespace

frm_AccOpening::frm_AccOpening(QWidget* parent) : ToolForm(accountOpeningSpec(), toolSpec(), parent) {
    buildControls();
}

void frm_AccOpening::buildControls() {
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("txt_AccountNo"));
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setMaxLength(kNumberLength);
    m_title = new ui::DataCombo(this); // only listed accounts can be chosen
    m_title->setObjectName(QStringLiteral("dbc_AccountTitle"));
    m_balance = new QLineEdit(this);
    m_balance->setObjectName(QStringLiteral("txt_Balance"));
    m_balance->setMaxLength(kAmountLength);
    m_current = new QLabel(QStringLiteral("Current Balance."), this);
    m_current->setObjectName(QStringLiteral("lbl_CurrentBalance"));
    m_new = new QLabel(QStringLiteral("New Balance..."), this);
    m_new->setObjectName(QStringLiteral("lbl_NewBalance"));
    m_print = addActionButton(QStringLiteral("Cmd_Print"), QStringLiteral("&Print"));

    auto* fields = new QGridLayout;
    addLabelledRow(this, fields, 0, QStringLiteral("lbl_AccountNo"), QStringLiteral("Account No"), m_number);
    addLabelledRow(this, fields, 1, QStringLiteral("lbl_AccountTitle"), QStringLiteral("Account Title"),
                   m_title);
    addLabelledRow(this, fields, 2, QStringLiteral("lbl_Balance"), QStringLiteral("Opening Balance"),
                   m_balance);
    fields->addWidget(m_current, 2, 2);
    fields->addWidget(m_new, 3, 2);
    fields->setColumnStretch(1, 1);
    layOutTool(fields);

    // Qt builds the tab chain pair by pair, so each call starts from the control where the
    // previous one ended.
    setTabOrder(m_number, m_title);
    setTabOrder(m_title, m_balance);
    setTabOrder(m_balance, actionButton());
    setTabOrder(actionButton(), m_print);
    setTabOrder(m_print, closeButton());

    // The combo's line edit is a widget of its own and receives its own events, so it needs the
    // filter as well as the combo.
    for (QWidget* w : {static_cast<QWidget*>(m_number), static_cast<QWidget*>(m_title),
                       static_cast<QWidget*>(m_title->lineEdit()), static_cast<QWidget*>(m_balance)})
        w->installEventFilter(this);

    makePicker();
    // Emptying the number empties the entry.
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty())
            clearEntry();
    });
    connect(m_title, &QComboBox::currentIndexChanged, this, &frm_AccOpening::titleChanged);
    connect(m_print, &QPushButton::clicked, this, &frm_AccOpening::printClicked);
}

// ---- Activation ------------------------------------------------------------------------------

QList<frame::StartCheck> frm_AccOpening::startChecks() const {
    return openingwindows::startChecks();
}

void frm_AccOpening::firstActivation() {
    PopulateAccounts();
    focusIfEnabled(m_number);
}

// Coming back to the window only moves the focus; the account list and a half-made entry stay as
// they were.
void frm_AccOpening::laterActivation() {
    focusIfEnabled(m_number);
}

QWidget* frm_AccOpening::firstFocus() const {
    return m_number;
}

void frm_AccOpening::PopulateAccounts() {
    // Adding the first item to an empty combo makes it current. Unblocked, that signal would run
    // titleChanged() and read a balance for an account nobody chose.
    const QSignalBlocker block(m_title);
    m_title->clear();
    for (const AccountChoice& account : openingAccounts())
        m_title->addItem(account.accountTitle, account.accountNo);
    // Undoes the automatic choice of the first row, so that the window opens with no account
    // chosen.
    m_title->setCurrentIndex(-1);
    m_title->setEditText(QString());
}

// ---- Choosing the account --------------------------------------------------------------------

// A number typed chooses its account, a title chosen writes its number; F1 opens the account search
// lists, and a search closed without a choice empties the entry.
void frm_AccOpening::makePicker() {
    frame::CodePicker::Spec spec;
    // keyOf and codeOf are the two directions of one mapping: typed text to the account's key, and
    // the key back to the number shown.
    spec.keyOf = [](const QString& typed) { return frame::foundKey(FindAccountNo(typed)); };
    spec.codeOf = [](qint64 account) { return GetAccountNo(account); };
    spec.lookupFailed = [](const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Found."), e);
    };
    spec.codeSearch = [] { frame::SearchAccountNo(0, {}, false, {}); };
    spec.listSearch = [] { frame::SearchAccountTitle(0, {}, false, {}); };
    spec.codeSearchWhenFilled = true;
    spec.emptySearchClears = true;
    spec.listSignals = true; // the opening follows the title's row
    spec.follow = frame::CodePicker::Follow::Row;
    spec.enter = frame::CodePicker::Enter::Route;
    spec.next = m_balance;
    m_picker = new frame::CodePicker(m_number, m_title, std::move(spec), this);
}

db::AccountNo frm_AccOpening::chosenAccount() const {
    return m_title->currentIndex() < 0 ? 0 : m_title->currentData().toLongLong();
}

// The picker writes the number.
void frm_AccOpening::titleChanged() {
    m_new->clear();
    const db::AccountNo account = chosenAccount();
    // No row is chosen, so the old account's figures must not stay on view.
    if (account == 0) {
        m_balance->clear();
        m_current->clear();
        return;
    }
    AccountOpening stored;
    try {
        stored = accountOpeningAsRead(frame::AppSettings.SessionID, account);
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Opening Balance could not be Read."), e);
    }
    // Kept for UpdateAccountOpening(), which passes it on so that the write can tell whether the
    // opening changed after this read.
    m_seenChanges = stored.changeCount;
    m_current->setText(stored.amount.toPlainString());
    m_balance->setText(stored.amount.toPlainString());
}

// Brings the typed text and the chosen row into agreement: text equal to the row's title stays,
// text naming another title chooses that row, and anything else empties the list.
void frm_AccOpening::leaveTitleList() {
    if (m_title->currentIndex() >= 0 && m_title->currentText() == m_title->itemText(m_title->currentIndex()))
        return;
    // MatchFixedString ignores case and the text is trimmed, so " cash " finds "Cash". Setting a
    // different row fires titleChanged(), which loads its balance.
    const int match = m_title->findText(m_title->currentText().trimmed(), Qt::MatchFixedString);
    if (match >= 0 && !m_title->currentText().trimmed().isEmpty()) {
        m_title->setCurrentIndex(match);
        return;
    }
    m_title->setCurrentIndex(-1);
    m_title->setEditText(QString());
}

void frm_AccOpening::clearEntry() {
    {
        // The blocked signal keeps titleChanged() from running, which is why the balance and both
        // labels are cleared by hand below.
        const QSignalBlocker block(m_title);
        m_title->setCurrentIndex(-1);
        m_title->setEditText(QString());
    }
    m_number->clear();
    m_balance->clear();
    m_current->clear();
    m_new->clear();
    m_number->setFocus();
}

// ---- Update and print ------------------------------------------------------------------------

void frm_AccOpening::actionClicked() {
    UpdateAccountOpening();
}

void frm_AccOpening::UpdateAccountOpening() {
    const db::AccountNo account = chosenAccount();
    const db::Currency amount = amountFromText(m_balance->text());
    frame::WriteAnswer answer;
    // The lambda fills the answer declared outside it. When runAction() returns false there is no
    // answer to look at, and the entry stays as typed.
    if (!runAction(QStringLiteral("The Opening Balance could not be Updated; nothing has been saved."), [&] {
            answer = updateAccountOpening(frame::AppSettings.SessionID, account, amount, m_seenChanges);
        }))
        return;
    // A refusal leaves the typed amount in place to be corrected, whereas a lost write reloads the
    // opening: the stored amount replaces the typed one and the fresh change count lets a second
    // attempt go ahead.
    if (answer.refused) {
        showRefusal(*answer.refused);
        return;
    }
    if (answer.lost) {
        showRefusal(*answer.lost);
        titleChanged(); // the opening as it now stands
        return;
    }
    showMessage(QStringLiteral("This Selected Account Opening Balances has been successfully updated...."));
    clearEntry();
}

void frm_AccOpening::printClicked() {
    // A disabled button takes no clicks, so no second print can start while printOpenings() runs.
    // The print covers the session and does not depend on the account chosen.
    m_print->setEnabled(false);
    const frame::AppSettingsRecord& settings = frame::AppSettings;
    openingwindows::printOpenings(this, settings.SessionID, settings.SessionTitle,
                                  QStringLiteral("Dated:") + shortDate(settings.SessionFrom));
    m_print->setEnabled(true);
}

// ---- Keys ------------------------------------------------------------------------------------

// Enter in the number box and in a title list that names no account is the picker's.
void frm_AccOpening::enterPressed(QWidget* control) {
    if (control == m_title && chosenAccount() == 0) {
        leaveTitleList(); // a title typed in full chooses its account
        return;
    }
    // An account is chosen here, but the text may have been edited since. Settling it first means
    // the base class handles Enter with text and row in agreement.
    if (control == m_title)
        leaveTitleList();
    ToolForm::enterPressed(control);
}

bool frm_AccOpening::amountKeyRefused(const QString& typed) const {
    static const QString alwaysRefused = QStringLiteral(" +,$");
    // The empty test has to come first: at(0) needs a character, and contains() is true for an
    // empty string. Control characters such as Backspace pass, so editing keys keep working.
    if (typed.isEmpty() || !typed.at(0).isPrint() || typed == QStringLiteral("-"))
        return false;
    if (alwaysRefused.contains(typed))
        return true;
    // Judges the text as it would read with the key added: with "12.5" in the box, "0" gives
    // "12.50" and passes, while "." gives "12.5." and is refused.
    return !isAmountText(m_balance->text() + typed);
}

bool frm_AccOpening::eventFilter(QObject* watched, QEvent* event) {
    const bool inTitle = watched == m_title || watched == m_title->lineEdit();
    // The focus is tested on the combo itself, so the typed title is settled only once the combo
    // has really lost it. The event is not consumed and still reaches the base class.
    if (event->type() == QEvent::FocusOut && inTitle && !m_title->hasFocus()) {
        leaveTitleList();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key before the balance box sees it.
        if (watched == m_balance && ui::typesText(key) && amountKeyRefused(key->text()))
            return true;
    }
    return ToolForm::eventFilter(watched, event);
}

} // namespace ledger
