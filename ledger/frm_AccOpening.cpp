#include "ledger/frm_AccOpening.h"

#include "ledger/LedgerForms.h"

#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/SearchLists.h"
#include "frame/core/AppSettings.h"
#include "ledger/OpeningWindows.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/OpeningBalances.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ledger {

namespace {

constexpr int kNumberLength = 20;
constexpr int kAmountLength = 9;

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A signed decimal as the amount box accepts it while it is typed ("-", "12.", "-.5").
bool isAmountText(const QString& text) {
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

} // namespace

frm_AccOpening::frm_AccOpening(QWidget* parent)
    : QWidget(parent, Qt::Widget | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint) {
    setObjectName(QStringLiteral("frm_AccOpening"));
    setWindowTitle(QStringLiteral(" Accounts Opening Balances Posting"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    frame::CenterForm(this, forms::mainWindow());
}

void frm_AccOpening::buildControls() {
    setFixedSize(ui::twipsToPixels(7200), ui::twipsToPixels(4600));
    openingwindows::setBackground(this, QStringLiteral("img_Desktop"), QStringLiteral("formGraphicsLarge"));
    auto* heading = openingwindows::makeHeading(QStringLiteral("Accounts Opening Balances Posting"), this);

    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("txt_AccountNo"));
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setMaxLength(kNumberLength);
    m_title = new QComboBox(this);
    m_title->setObjectName(QStringLiteral("dbc_AccountTitle"));
    m_title->setEditable(true);
    m_title->setInsertPolicy(QComboBox::NoInsert); // only listed accounts can be chosen
    m_balance = new QLineEdit(this);
    m_balance->setObjectName(QStringLiteral("txt_Balance"));
    m_balance->setMaxLength(kAmountLength);
    m_current = new QLabel(QStringLiteral("Current Balance."), this);
    m_current->setObjectName(QStringLiteral("lbl_CurrentBalance"));
    m_new = new QLabel(QStringLiteral("New Balance..."), this);
    m_new->setObjectName(QStringLiteral("lbl_NewBalance"));

    const auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(true);
        return b;
    };
    m_update = button(QStringLiteral("Cmd_Update"), QStringLiteral("&Opening Balance Update"));
    m_print = button(QStringLiteral("Cmd_Print"), QStringLiteral("&Print"));
    m_close = button(QStringLiteral("cmd_Close"), QStringLiteral("&Close"));

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(m_status);
    m_status->addWidget(m_statusPanel, 1);

    auto* fields = new QGridLayout;
    const auto addRow = [&](int row, const QString& caption, QWidget* field, QWidget* beside) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        if (beside)
            fields->addWidget(beside, row, 2);
    };
    addRow(0, QStringLiteral("Account No"), m_number, nullptr);
    addRow(1, QStringLiteral("Account Title"), m_title, nullptr);
    addRow(2, QStringLiteral("Opening Balance"), m_balance, m_current);
    fields->addWidget(m_new, 3, 2);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_update, m_print, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ui::twipsToPixels(240), ui::twipsToPixels(120), ui::twipsToPixels(240), 0);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    setTabOrder(m_number, m_title);
    setTabOrder(m_title, m_balance);
    setTabOrder(m_balance, m_update);
    setTabOrder(m_update, m_print);
    setTabOrder(m_print, m_close);

    for (QWidget* w : {static_cast<QWidget*>(m_number), static_cast<QWidget*>(m_title),
                       static_cast<QWidget*>(m_title->lineEdit()), static_cast<QWidget*>(m_balance)})
        w->installEventFilter(this);

    connect(m_number, &QLineEdit::textEdited, this, &frm_AccOpening::numberTyped);
    connect(m_title, &QComboBox::currentIndexChanged, this, &frm_AccOpening::titleChanged);
    connect(m_update, &QPushButton::clicked, this, &frm_AccOpening::UpdateAccountOpening);
    connect(m_print, &QPushButton::clicked, this, &frm_AccOpening::printClicked);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

// ---- Activation ------------------------------------------------------------------------------

void frm_AccOpening::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    openingwindows::followActivation(this, m_followsSubWindow, m_activationQueued, m_activated,
                                     [this] { Form_Activate(); });
}

void frm_AccOpening::Form_Activate() {
    if (m_activated) {
        focusIfEnabled(m_number);
        return;
    }
    m_activated = true;
    try {
        if (!openingwindows::booksReady()) {
            close();
            return;
        }
        PopulateAccounts();
    } catch (const db::DbError& e) {
        ui::MsgBox(QStringLiteral("The Accounts could not be Loaded.\n\n") + e.message(), ui::MsgButtons::OK,
                   ui::MsgIcon::Critical);
        close();
        return;
    }
    focusIfEnabled(m_number);
}

void frm_AccOpening::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_statusPanel->setMinimumWidth(width() - ui::twipsToPixels(120));
}

void frm_AccOpening::PopulateAccounts() {
    const QSignalBlocker block(m_title);
    m_title->clear();
    for (const AccountChoice& account : openingAccounts())
        m_title->addItem(account.accountTitle, account.accountNo);
    m_title->setCurrentIndex(-1);
    m_title->setEditText(QString());
}

// ---- Choosing the account --------------------------------------------------------------------

int frm_AccOpening::chosenAccount() const {
    return m_title->currentIndex() < 0 ? 0 : m_title->currentData().toInt();
}

void frm_AccOpening::chooseAccount(int accountNo) {
    const int index = accountNo == 0 ? -1 : m_title->findData(accountNo);
    if (index != m_title->currentIndex())
        m_title->setCurrentIndex(index);
    else if (index < 0)
        m_title->setEditText(QString());
}

void frm_AccOpening::numberTyped(const QString& text) {
    if (text.isEmpty()) {
        clearEntry();
        return;
    }
    int account = 0;
    try {
        account = FindAccountNo(text);
    } catch (const db::DbError& e) {
        ui::MsgBox(QStringLiteral("The Account could not be Found.\n\n") + e.message(), ui::MsgButtons::OK,
                   ui::MsgIcon::Critical);
    }
    // The number being typed stays as it is while no account answers to it yet.
    m_typingNumber = true;
    chooseAccount(account);
    m_typingNumber = false;
}

void frm_AccOpening::titleChanged() {
    m_new->clear();
    m_storedOpening = 0;
    const int account = chosenAccount();
    if (account == 0) {
        if (!m_typingNumber)
            m_number->clear();
        m_balance->clear();
        m_current->clear();
        return;
    }
    try {
        if (!m_typingNumber)
            m_number->setText(GetAccountNo(account));
        m_storedOpening = accountOpening(frame::AppSettings.SessionID, account).toDouble();
    } catch (const db::DbError& e) {
        ui::MsgBox(QStringLiteral("The Opening Balance could not be Read.\n\n") + e.message(),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
    }
    const QString shown = db::Currency::fromDouble(m_storedOpening).toPlainString();
    m_current->setText(shown);
    m_balance->setText(shown);
}

QString frm_AccOpening::searchChoice() {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    return list ? list->SelectedValue() : QString();
}

void frm_AccOpening::searchNumber() {
    frame::SearchAccountNo(0, {}, false, {});
    m_number->setText(searchChoice());
    numberTyped(m_number->text());
}

void frm_AccOpening::searchTitle() {
    frame::SearchAccountTitle(0, {}, false, {});
    chooseAccount(searchChoice().toInt());
}

void frm_AccOpening::leaveTitleList() {
    if (m_title->currentIndex() >= 0 && m_title->currentText() == m_title->itemText(m_title->currentIndex()))
        return;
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
        const QSignalBlocker block(m_title);
        m_title->setCurrentIndex(-1);
        m_title->setEditText(QString());
    }
    m_storedOpening = 0;
    m_number->clear();
    m_balance->clear();
    m_current->clear();
    m_new->clear();
    m_number->setFocus();
}

// ---- Update and print ------------------------------------------------------------------------

void frm_AccOpening::UpdateAccountOpening() {
    const int account = chosenAccount();
    if (account == 0) {
        showMessage(QStringLiteral("Sorry, No Data Found to update..."));
        focusIfEnabled(m_number);
        return;
    }
    try {
        updateAccountOpening(frame::AppSettings.SessionID, account, amountFromText(m_balance->text()));
    } catch (const db::DbError& e) {
        ui::MsgBox(QStringLiteral("The Opening Balance could not be Updated; nothing has been saved.\n\n") +
                       e.message(),
                   ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return;
    }
    showMessage(QStringLiteral("This Selected Account Opening Balances has been successfully updated...."));
    clearEntry();
}

void frm_AccOpening::printClicked() {
    m_print->setEnabled(false);
    const frame::AppSettingsRecord& settings = frame::AppSettings;
    openingwindows::printOpenings(settings.SessionID, settings.SessionTitle,
                                  QStringLiteral("Dated:") + shortDate(settings.SessionFrom));
    m_print->setEnabled(true);
}

// ---- Keys ------------------------------------------------------------------------------------

bool frm_AccOpening::amountKeyRefused(const QString& typed) const {
    static const QString alwaysRefused = QStringLiteral(" +,$");
    if (typed.isEmpty() || !typed.at(0).isPrint() || typed == QStringLiteral("-"))
        return false;
    if (alwaysRefused.contains(typed))
        return true;
    return !isAmountText(m_balance->text() + typed);
}

bool frm_AccOpening::eventFilter(QObject* watched, QEvent* event) {
    const bool inTitle = watched == m_title || watched == m_title->lineEdit();
    if (event->type() == QEvent::FocusIn && (watched == m_number || watched == m_balance)) {
        auto* box = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, box, &QLineEdit::selectAll); // after the click that gave the focus
    } else if (event->type() == QEvent::FocusOut && inTitle && !m_title->hasFocus()) {
        leaveTitleList();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_number) {
            if (key->key() == Qt::Key_F1) {
                searchNumber();
                return true;
            }
            if (isEnter(key)) {
                focusIfEnabled(chosenAccount() == 0 ? static_cast<QWidget*>(m_title) : m_balance);
                return true;
            }
        } else if (inTitle) {
            if (key->key() == Qt::Key_F1) {
                searchTitle();
                return true;
            }
            if (isEnter(key) && chosenAccount() == 0) {
                leaveTitleList(); // a title typed in full chooses its account
                if (chosenAccount() == 0)
                    searchTitle();
                return true;
            }
            if (isEnter(key)) {
                leaveTitleList();
                frame::MoveFocus(this, m_title);
                return true;
            }
        } else if (watched == m_balance) {
            if (isEnter(key)) {
                frame::MoveFocus(this, m_balance);
                return true;
            }
            if (key->key() != Qt::Key_Backspace && amountKeyRefused(key->text()))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ledger
