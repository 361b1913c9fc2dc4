#include "ledger/frm_HirearichalChartofAccounts.h"

#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/ReportPreview.h"
#include "frame/core/Rights.h"
#include "frame/UrduKeyboard.h"
#include "frame/frm_ReportViewer.h"
#include "ledger/AccountRecords.h"
#include "ledger/ChartWindows.h"
#include "ledger/LedgerForms.h"
#include "ledger/core/LedgerServices.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "reportlib/Cls_Accounts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledger {

namespace {

const QString kMenuKey = QStringLiteral("mnuAccCOA");
const QString kSelectGeneral = QStringLiteral(
    "Please Select On A Valid General Account No From Given Account Tree View on Left Side...");
constexpr int kUrduLength = 100;
constexpr int kKeyRole = Qt::UserRole;

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

QString nodeText(const db::Recordset& rs) {
    return QString::number(rs.integer(QStringLiteral("AccountNo"))) + QStringLiteral(" - ") +
           rs.text(QStringLiteral("AccountTitle"));
}

using forms::reportDbError;

} // namespace

frm_HirearichalChartofAccounts::frm_HirearichalChartofAccounts(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frm_HirearichalChartofAccounts"));
    setWindowTitle(QStringLiteral(" CHART OF ACCOUNTS"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    m_nav.Query = chartwindows::accountsBrowse();
    try {
        m_rightsText =
            frame::GetUserRights(kMenuKey, appsystem::AppSystem::instance().LoggedInEmployeeCode());
    } catch (const db::DbError& e) {
        m_rightsText = QStringLiteral("NOTHING");
        reportDbError(QStringLiteral("The Rights could not be Read."), e.message());
    }
    m_activated = false;
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    frame::CenterForm(this, services ? services->mainWindow() : nullptr);
    ResetBrowseQuery();
}

void frm_HirearichalChartofAccounts::buildControls() {
    setFixedSize(ui::twipsToPixels(11310), ui::twipsToPixels(8850));
    if (frame::MainWindowServices* services = frame::MainWindowServices::instance()) {
        const QPixmap background =
            services->picture(QStringLiteral("img_Desktop"), QStringLiteral("reportGraphics"));
        if (!background.isNull()) {
            QPalette palette = this->palette();
            palette.setBrush(QPalette::Window, QBrush(background));
            setPalette(palette);
            setAutoFillBackground(true);
        }
    }
    auto* caption = new QLabel(QStringLiteral("CHART OF ACCOUNTS"), this);
    caption->setObjectName(QStringLiteral("lbl_Caption"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TV"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);

    const chartwindows::AccountControls account = chartwindows::makeAccountControls(this);
    m_number = account.number;
    m_discontinue = account.discontinue;
    m_title = account.title;
    m_type = account.type;
    m_nature = account.nature;
    m_parent = new QComboBox(this);
    m_parent->setObjectName(QStringLiteral("dbc_Parent"));
    for (QComboBox* box : {m_type, m_nature, m_parent}) {
        box->setEnabled(false);
        box->setCurrentIndex(-1);
    }
    m_urdu = new QTextEdit(this);
    m_urdu->setObjectName(QStringLiteral("txt_Description"));
    m_urdu->setAcceptRichText(false);
    m_urdu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    frame::makeUrduBox(m_urdu);
    connect(m_urdu, &QTextEdit::textChanged, this, [this] {
        const QString text = m_urdu->toPlainText();
        if (text.size() > kUrduLength) {
            m_urdu->setPlainText(text.left(kUrduLength));
            m_urdu->moveCursor(QTextCursor::End);
        }
    });

    const chartwindows::ChartButtons chartButtons = chartwindows::makeChartButtons(this);
    m_new = chartButtons.add;
    m_edit = chartButtons.edit;
    m_delete = chartButtons.remove;
    m_print = chartButtons.print;
    m_close = chartButtons.close;
    m_status = chartButtons.status;

    QGridLayout* fields =
        chartwindows::layOutAccountFields(this, account, m_parent, QStringLiteral("Remakrs :"), m_urdu);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree, 1);
    body->addLayout(fields, 1);
    chartwindows::layOutChart(this, caption, body, {m_new, m_edit, m_delete, m_print, m_close}, m_status);

    setTabOrder(m_tree, m_number);
    setTabOrder(m_number, m_title);
    setTabOrder(m_title, m_urdu);
    setTabOrder(m_urdu, m_new);
    // The window sees every key first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { nodeClicked(item); });
    connect(m_new, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::newClicked);
    connect(m_edit, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::EditAccount);
    connect(m_delete, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::DeleteAccount);
    connect(m_print, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::printClicked);
    connect(m_close, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::closeClicked);
}

void frm_HirearichalChartofAccounts::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_activated) {
        LoadChart();
        m_activated = true;
    }
    if (m_tree->isEnabled())
        m_tree->setFocus();
}

void frm_HirearichalChartofAccounts::closeEvent(QCloseEvent* event) {
    if (!chartwindows::mayClose(m_mode)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frm_HirearichalChartofAccounts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn &&
        (watched == m_number || watched == m_title || watched == m_urdu || watched == m_urdu->viewport())) {
        SelectActiveText();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        m_close->click();
        return true;
    }
    if (!isEnter(key))
        return QWidget::eventFilter(watched, event);
    if (watched == m_urdu || watched == m_urdu->viewport())
        return true; // the Urdu title holds no line break
    if (watched == m_number) {
        if (m_title->isEnabled())
            m_title->setFocus();
        return true;
    }
    if (qobject_cast<QPushButton*>(watched))
        return QWidget::eventFilter(watched, event);
    frame::MoveFocus(this, qobject_cast<QWidget*>(watched));
    return true;
}

void frm_HirearichalChartofAccounts::ResetBrowseQuery() {
    m_nav.Query = chartwindows::accountsBrowse();
}

void frm_HirearichalChartofAccounts::SetFieldState(int state) {
    switch (state) {
    case 0:
        m_number->setEnabled(true);
        m_title->setEnabled(true);
        m_urdu->setEnabled(true);
        m_type->setEnabled(false);
        m_parent->setEnabled(false);
        m_discontinue->setEnabled(false);
        m_tree->setEnabled(false);
        break;
    case 1:
        for (QWidget* field : std::initializer_list<QWidget*>{m_number, m_title, m_type, m_nature, m_parent,
                                                              m_discontinue, m_urdu})
            field->setEnabled(false);
        m_tree->setEnabled(true);
        break;
    case 2:
        m_title->clear();
        m_urdu->clear();
        m_discontinue->setChecked(false);
        break;
    default:
        break;
    }
}

int frm_HirearichalChartofAccounts::SetButtonsForMode(int mode) {
    m_mode = mode;
    if (mode == 0) {
        const bool any = m_nav.SetCount > 0;
        m_edit->setEnabled(any && m_rightsText.contains(QStringLiteral("EDIT")));
        m_delete->setEnabled(any && m_rightsText.contains(QStringLiteral("DELETE")));
        m_print->setEnabled(any && m_rightsText.contains(QStringLiteral("PRINT")));
        m_new->setEnabled(m_rightsText.contains(QStringLiteral("ADD NEW")));
        m_close->setEnabled(true);
    } else {
        m_print->setEnabled(false);
        m_edit->setEnabled(false);
        m_delete->setEnabled(false);
    }
    chartwindows::captionButtons(m_new, m_close, mode);
    return mode;
}

void frm_HirearichalChartofAccounts::FillParentList() {
    m_parent->clear();
    const auto rs = db::Recordset::open(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts "
                                                       "WHERE AccountNature = 'General' AND Discontinue = 0 "
                                                       "ORDER BY AccountTitle"));
    for (int row = 0; row < rs.recordCount(); ++row)
        m_parent->addItem(rs.at(row, QStringLiteral("AccountTitle")).toString(),
                          rs.at(row, QStringLiteral("AccountNo")).toLongLong());
    m_parent->setCurrentIndex(-1);
}

bool frm_HirearichalChartofAccounts::hasRow() const {
    return chartwindows::hasRow(m_nav);
}

void frm_HirearichalChartofAccounts::setStatus(const QString& text) {
    m_status->showMessage(text);
}

void frm_HirearichalChartofAccounts::ShowAccount() {
    SetFieldState(2);
    setStatus(chartwindows::recordText(m_nav));
    if (!hasRow())
        return;
    const db::Recordset& rs = m_nav.Records;
    if (rs.flag(QStringLiteral("ThroughSystemOnly"))) {
        m_edit->setEnabled(false);
        m_delete->setEnabled(false);
    } else {
        m_edit->setEnabled(m_rightsText.contains(QStringLiteral("EDIT")));
        m_delete->setEnabled(m_rightsText.contains(QStringLiteral("DELETE")));
    }
    const int number = static_cast<int>(rs.integer(QStringLiteral("AccountNo")));
    chartwindows::showAccount({m_number, m_discontinue, m_title, m_type, m_nature}, rs);
    m_parent->setCurrentIndex(m_parent->findData(rs.integer(QStringLiteral("ParentAccount"))));
    m_urdu->setPlainText(chartwindows::descriptionOf(rs));
    m_discontinue->setChecked(rs.flag(QStringLiteral("Discontinue")));
    m_level = GetAccountLevel(number);
}

void frm_HirearichalChartofAccounts::LoadChart() {
    setStatus(QStringLiteral("Please Wait while loading Previously Feeded data..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        FillParentList();
        ResetBrowseQuery();
        frame::NavigateRecord(m_nav, frame::kNavNewest);
        SetButtonsForMode(0);
        SetFieldState(1);
        ShowAccount();
        BuildAccountTree();
    } catch (const db::DbError& e) {
        SetButtonsForMode(0);
        SetFieldState(1);
        reportDbError(QStringLiteral("The Chart of Accounts could not be Read."), e.message());
    }
}

void frm_HirearichalChartofAccounts::BuildAccountTree() {
    m_tree->clear();
    QHash<QString, QTreeWidgetItem*> nodes;
    const auto roots =
        db::Recordset::open(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts "
                                           "WHERE AccountNature = 'General' AND ParentAccount = 0 "
                                           "ORDER BY AccountNo"));
    for (int row = 0; row < roots.recordCount(); ++row) {
        db::Recordset one = roots;
        one.move(row);
        auto* item = new QTreeWidgetItem(m_tree, {nodeText(one)});
        const QString key = QStringLiteral("1:") + QString::number(one.integer(QStringLiteral("AccountNo")));
        item->setData(0, kKeyRole, key);
        nodes.insert(key, item);
    }
    AddGeneralNodes(nodes);
    AddDetailNodes(nodes);
}

// An account outside the three-level shape has no node to hang on; it stands at the top so that
// it can still be clicked.
void frm_HirearichalChartofAccounts::AddGeneralNodes(QHash<QString, QTreeWidgetItem*>& nodes) {
    auto rs =
        db::Recordset::open(QStringLiteral("SELECT AccountNo, AccountTitle, ParentAccount FROM Accounts "
                                           "WHERE AccountNature = 'General' AND ParentAccount <> 0 "
                                           "ORDER BY AccountNo"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QTreeWidgetItem* parent =
            nodes.value(QStringLiteral("1:") + QString::number(rs.integer(QStringLiteral("ParentAccount"))));
        auto* item = parent ? new QTreeWidgetItem(parent, {nodeText(rs)})
                            : new QTreeWidgetItem(m_tree, {nodeText(rs)});
        const QString key = QStringLiteral("G:") + QString::number(rs.integer(QStringLiteral("AccountNo")));
        item->setData(0, kKeyRole, key);
        nodes.insert(key, item);
    }
}

void frm_HirearichalChartofAccounts::AddDetailNodes(QHash<QString, QTreeWidgetItem*>& nodes) {
    auto rs =
        db::Recordset::open(QStringLiteral("SELECT AccountNo, AccountTitle, ParentAccount FROM Accounts "
                                           "WHERE AccountNature = 'Detail' ORDER BY AccountNo"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QTreeWidgetItem* parent =
            nodes.value(QStringLiteral("G:") + QString::number(rs.integer(QStringLiteral("ParentAccount"))));
        auto* item = parent ? new QTreeWidgetItem(parent, {nodeText(rs)})
                            : new QTreeWidgetItem(m_tree, {nodeText(rs)});
        const QString key = QStringLiteral("D:") + QString::number(rs.integer(QStringLiteral("AccountNo")));
        item->setData(0, kKeyRole, key);
        item->setForeground(0, QBrush(Qt::blue));
        nodes.insert(key, item);
    }
}

void frm_HirearichalChartofAccounts::nodeClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    const qint64 number = item->data(0, kKeyRole).toString().right(6).toLongLong();
    if (number <= 0)
        return;
    try {
        // A discontinued account is not in the browse set: the account shown before stays whole.
        if (db::toFlag(
                db::scalar(QStringLiteral("SELECT Discontinue FROM Accounts WHERE AccountNo = ?"), {number})))
            return;
        ResetBrowseQuery();
        frame::NavigateRecord(m_nav, number);
        ShowAccount();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Read."), e.message());
    }
}

void frm_HirearichalChartofAccounts::newClicked() {
    switch (m_mode) {
    case 0:
        return PrepareNewAccount();
    case 2:
        return SaveAccount();
    case 1:
        return UpdateAccount();
    default:
        return;
    }
}

void frm_HirearichalChartofAccounts::PrepareNewAccount() {
    if (!m_tree->currentItem() || !hasRow() || m_nature->currentText() == QStringLiteral("Detail")) {
        ui::MsgBox(kSelectGeneral, ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return;
    }
    const int shown = static_cast<int>(m_nav.CurrentKey);
    const bool hasParent = m_parent->currentIndex() >= 0;
    const QString shownLevel = m_level;
    SetButtonsForMode(2);
    SetFieldState(0);
    SetFieldState(2);
    setStatus(QStringLiteral("New Record:") + QString::number(m_nav.SetCount + 1) + QStringLiteral("/") +
              QString::number(m_nav.SetCount + 1));
    try {
        if (hasParent && shownLevel == QStringLiteral("2")) {
            m_parent->setCurrentIndex(m_parent->findData(shown));
            m_number->setText(QString::number(GetNextAccountNo(shown)));
        } else if (!hasParent) {
            m_parent->setCurrentIndex(m_parent->findData(shown));
            m_number->setText(QString::number(GetNextChildAccountNo(shown)));
        }
    } catch (const db::DbError&) {
        // No proposal: the user types the number.
    }
    m_nature->setCurrentIndex(m_nature->findText(
        shownLevel == QStringLiteral("2") ? QStringLiteral("Detail") : QStringLiteral("General")));
    m_discontinue->setChecked(false);
    if (m_title->isEnabled())
        m_title->setFocus();
}

AccountEntry frm_HirearichalChartofAccounts::typedEntry() const {
    AccountEntry entry;
    entry.number = m_number->text();
    entry.title = m_title->text();
    entry.type = m_type->currentText();
    entry.nature = m_nature->currentText();
    if (m_parent->currentIndex() >= 0)
        entry.parent = static_cast<int>(m_parent->currentData().toLongLong());
    entry.discontinue = m_discontinue->isChecked();
    entry.urduTitle = m_urdu->toPlainText();
    return entry;
}

void frm_HirearichalChartofAccounts::focusField(int field) {
    chartwindows::focusField(static_cast<AccountField>(field), m_number, m_title, m_type, m_nature, m_parent);
}

void frm_HirearichalChartofAccounts::SaveAccount() {
    try {
        const AccountResult result = ledger::SaveAccount(typedEntry());
        if (!result) {
            focusField(static_cast<int>(result.focus));
            return;
        }
        frame::NavigateRecord(m_nav, frame::kNavNewest);
        SetButtonsForMode(0);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        FillParentList();
        ShowAccount();
        BuildAccountTree();
        SetFieldState(1);
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Saved."), e.message());
    }
}

void frm_HirearichalChartofAccounts::UpdateAccount() {
    try {
        const AccountEntry entry = typedEntry();
        const AccountResult result = ledger::UpdateAccount(entry, static_cast<int>(m_nav.CurrentKey));
        if (!result) {
            focusField(static_cast<int>(result.focus));
            return;
        }
        // The row again, under its number as it now stands.
        frame::NavigateRecord(m_nav, entry.number.trimmed().toLongLong());
        FillParentList();
        SetButtonsForMode(0);
        ShowAccount();
        BuildAccountTree();
        SetFieldState(1);
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Saved."), e.message());
    }
}

bool frm_HirearichalChartofAccounts::ConfirmEdit() {
    return chartwindows::confirmEdit(hasRow());
}

bool frm_HirearichalChartofAccounts::CanEditAccount() {
    return chartwindows::canEditAccount(m_nav.CurrentKey);
}

void frm_HirearichalChartofAccounts::EditAccount() {
    try {
        if (!ConfirmEdit() || !CanEditAccount())
            return;
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Read."), e.message());
        return;
    }
    SetButtonsForMode(1);
    SetFieldState(0);
    m_number->setEnabled(m_nature->currentText() == QStringLiteral("Detail"));
    if (m_title->isEnabled())
        m_title->setFocus();
}

void frm_HirearichalChartofAccounts::DeleteAccount() {
    const qint64 number = m_number->text().trimmed().toLongLong();
    try {
        if (!ledger::DeleteAccount(static_cast<int>(number), m_nature->currentText(), m_title->text()))
            return;
        const qint64 code = number > m_nav.MinKey    ? frame::kNavPrevious
                            : number >= m_nav.MaxKey ? frame::kNavNewest
                                                     : frame::kNavNext;
        frame::ShowNavigationEnd(frame::NavigateRecord(m_nav, code));
        ResetBrowseQuery();
        // A deleted group account must leave the parent list too.
        FillParentList();
        SetButtonsForMode(0);
        ShowAccount();
        BuildAccountTree();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Deleted."), e.message());
    }
}

void frm_HirearichalChartofAccounts::SelectActiveText() {
    QWidget* active = focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(active))
        line->selectAll();
    else if (active == m_urdu || active == m_urdu->viewport())
        m_urdu->selectAll();
}

void frm_HirearichalChartofAccounts::printClicked() {
    m_print->setEnabled(false);
    PrintVoucherCOA();
    m_print->setEnabled(true);
}

void frm_HirearichalChartofAccounts::PrintVoucherCOA() {
    chartwindows::printChart(true);
}

void frm_HirearichalChartofAccounts::closeClicked() {
    if (!chartwindows::cancelsEntry(this, m_close))
        return;
    SetButtonsForMode(0);
    ShowAccount();
    SetFieldState(1);
}

} // namespace ledger
