#include "ledger/frm_HirearichalChartofAccounts.h"

#include "frame/UrduKeyboard.h"
#include "ledger/ChartWindows.h"
#include "ledger/core/AccountRecords.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledger {

namespace {

const QString kSelectGeneral = QStringLiteral(
    "Please Select On A Valid General Account No From Given Account Tree View on Left Side...");
constexpr int kUrduLength = 100;
constexpr int kKeyRole = Qt::UserRole;

QString nodeText(const db::Recordset& rs) {
    return QString::number(rs.integer(QStringLiteral("AccountNo"))) + QStringLiteral(" - ") +
           rs.text(QStringLiteral("AccountTitle"));
}

frame::FormSpec treeSpec() {
    frame::FormSpec spec{QStringLiteral("frm_HirearichalChartofAccounts"),
                         QStringLiteral(" CHART OF ACCOUNTS"), 11310, 8850};
    spec.menuKey = QStringLiteral("mnuAccCOA");
    spec.backgroundList = QStringLiteral("img_Desktop");
    spec.backgroundKey = QStringLiteral("reportGraphics");
    spec.openFailure = QStringLiteral("The Chart of Accounts could not be Read.");
    return spec;
}

} // namespace

frm_HirearichalChartofAccounts::frm_HirearichalChartofAccounts(QWidget* parent)
    : RecordForm(treeSpec(),
                 {QStringLiteral("Save Validation"), true, QStringLiteral("The Account could not be Read."),
                  QStringLiteral("The Account could not be Saved."),
                  QStringLiteral("The Account could not be Deleted.")},
                 parent) {
    buildControls();
}

void frm_HirearichalChartofAccounts::buildControls() {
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

    m_print = makeButton(QStringLiteral("Cmd_Print"), QStringLiteral("&Print"));

    QGridLayout* fields =
        chartwindows::layOutAccountFields(this, account, m_parent, QStringLiteral("Remakrs :"), m_urdu);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree, 1);
    body->addLayout(fields, 1);
    chartwindows::layOutChart(this, caption, body,
                              {newButton(), editButton(), deleteButton(), m_print, closeButton()},
                              statusBar());

    setTabOrder(m_tree, m_number);
    setTabOrder(m_number, m_title);
    setTabOrder(m_title, m_urdu);
    setTabOrder(m_urdu, newButton());
    for (QWidget* watched : std::initializer_list<QWidget*>{m_number, m_title, m_urdu, m_urdu->viewport()})
        watched->installEventFilter(this);

    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { nodeClicked(item); });
    connect(m_print, &QPushButton::clicked, this, &frm_HirearichalChartofAccounts::printClicked);
}

QWidget* frm_HirearichalChartofAccounts::firstFocus() const {
    return m_tree;
}

bool frm_HirearichalChartofAccounts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        SelectActiveText();
    } else if (event->type() == QEvent::KeyPress && frame::isEnter(static_cast<QKeyEvent*>(event))) {
        if (watched == m_urdu || watched == m_urdu->viewport())
            return true; // the Urdu title holds no line break
        if (watched == m_number) {
            if (m_title->isEnabled())
                m_title->setFocus();
            return true;
        }
    }
    return RecordForm::eventFilter(watched, event);
}

frame::BrowseQuery frm_HirearichalChartofAccounts::browseQuery() const {
    return chartwindows::accountsBrowse();
}

void frm_HirearichalChartofAccounts::setFieldsEditable(bool editable) {
    if (editable) {
        m_number->setEnabled(true);
        m_title->setEnabled(true);
        m_urdu->setEnabled(true);
        m_type->setEnabled(false);
        m_parent->setEnabled(false);
        m_discontinue->setEnabled(false);
        m_tree->setEnabled(false);
        return;
    }
    for (QWidget* field : std::initializer_list<QWidget*>{m_number, m_title, m_type, m_nature, m_parent,
                                                          m_discontinue, m_urdu})
        field->setEnabled(false);
    m_tree->setEnabled(true);
}

void frm_HirearichalChartofAccounts::clearFields() {
    m_title->clear();
    m_urdu->clear();
    m_discontinue->setChecked(false);
}

void frm_HirearichalChartofAccounts::modeChanged(frame::RecordMode mode) {
    if (mode != frame::RecordMode::Browse) {
        m_print->setEnabled(false);
        return;
    }
    const QString rights = rightsText();
    const bool any = navigation().SetCount > 0;
    editButton()->setEnabled(any && rights.contains(QStringLiteral("EDIT")));
    deleteButton()->setEnabled(any && rights.contains(QStringLiteral("DELETE")));
    m_print->setEnabled(any && rights.contains(QStringLiteral("PRINT")));
    newButton()->setEnabled(rights.contains(QStringLiteral("ADD NEW")));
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

void frm_HirearichalChartofAccounts::showRecord() {
    const db::Recordset& rs = navigation().Records;
    const QString rights = rightsText();
    if (rs.flag(QStringLiteral("ThroughSystemOnly"))) {
        editButton()->setEnabled(false);
        deleteButton()->setEnabled(false);
    } else {
        editButton()->setEnabled(rights.contains(QStringLiteral("EDIT")));
        deleteButton()->setEnabled(rights.contains(QStringLiteral("DELETE")));
    }
    const int number = static_cast<int>(rs.integer(QStringLiteral("AccountNo")));
    chartwindows::showAccount({m_number, m_discontinue, m_title, m_type, m_nature}, rs);
    m_parent->setCurrentIndex(m_parent->findData(rs.integer(QStringLiteral("ParentAccount"))));
    m_urdu->setPlainText(chartwindows::descriptionOf(rs));
    m_discontinue->setChecked(rs.flag(QStringLiteral("Discontinue")));
    m_level = GetAccountLevel(number);
}

void frm_HirearichalChartofAccounts::firstActivation() {
    setStatus(QStringLiteral("Please Wait while loading Previously Feeded data..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        FillParentList();
        fetch(frame::kNavNewest);
        setMode(frame::RecordMode::Browse);
        displayRecord();
        BuildAccountTree();
    } catch (const db::DbError& e) {
        setMode(frame::RecordMode::Browse);
        reportDbError(QStringLiteral("The Chart of Accounts could not be Read."), e);
    }
}

void frm_HirearichalChartofAccounts::refreshList() {
    // A deleted or changed group account must leave or change the parent list too.
    FillParentList();
    BuildAccountTree();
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
        fetch(number);
        displayRecord();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Read."), e);
    }
}

bool frm_HirearichalChartofAccounts::mayAdd() {
    if (!m_tree->currentItem() || !hasRow() || m_nature->currentText() == QStringLiteral("Detail")) {
        ui::MsgBox(kSelectGeneral, ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return false;
    }
    m_shownKey = navigation().CurrentKey;
    m_shownHasParent = m_parent->currentIndex() >= 0;
    return true;
}

void frm_HirearichalChartofAccounts::entryStarted(frame::RecordMode mode) {
    if (mode == frame::RecordMode::Edit) {
        m_number->setEnabled(m_nature->currentText() == QStringLiteral("Detail"));
        if (m_title->isEnabled())
            m_title->setFocus();
        return;
    }
    const int shown = static_cast<int>(m_shownKey);
    try {
        if (m_shownHasParent && m_level == QStringLiteral("2")) {
            m_parent->setCurrentIndex(m_parent->findData(shown));
            m_number->setText(QString::number(GetNextAccountNo(shown)));
        } else if (!m_shownHasParent) {
            m_parent->setCurrentIndex(m_parent->findData(shown));
            m_number->setText(QString::number(GetNextChildAccountNo(shown)));
        }
    } catch (const db::DbError&) {
        // No proposal: the user types the number.
    }
    m_nature->setCurrentIndex(m_nature->findText(m_level == QStringLiteral("2") ? QStringLiteral("Detail")
                                                                                : QStringLiteral("General")));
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

std::optional<qint64> frm_HirearichalChartofAccounts::save(frame::RecordMode mode) {
    const AccountEntry entry = typedEntry();
    const AccountResult result =
        mode == frame::RecordMode::New
            ? ledger::SaveAccount(entry)
            : ledger::UpdateAccount(entry, static_cast<int>(navigation().CurrentKey));
    if (!result) {
        showRefusal(result.refusal);
        return std::nullopt;
    }
    // An edited account again, under its number as it now stands.
    return mode == frame::RecordMode::New ? frame::kNavNewest : entry.number.trimmed().toLongLong();
}

bool frm_HirearichalChartofAccounts::mayEdit() {
    return chartwindows::canEditAccount(navigation().CurrentKey);
}

bool frm_HirearichalChartofAccounts::mayDelete(qint64 key) {
    if (const auto refusal =
            ledger::DeleteRefusal(static_cast<int>(key), m_nature->currentText(), m_title->text())) {
        showRefusal(*refusal);
        return false;
    }
    return true;
}

bool frm_HirearichalChartofAccounts::remove(qint64 key) {
    DeleteAccountRows(static_cast<int>(key));
    return true;
}

void frm_HirearichalChartofAccounts::cancelled() {
    // The tree and lists stand as they were.
    setMode(frame::RecordMode::Browse);
    displayRecord();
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

} // namespace ledger
