/*
 * Shows the accounts as a tree of three levels beside the fields of the chosen one.
 * BuildAccountTree adds the top accounts, then the general ones below them, then the detail ones,
 * and each pass finds its parents in a shared hash that the earlier passes filled. Choosing a node
 * runs nodeClicked, which fetches and displays the account. For a new account, mayAdd keeps the
 * shown account's key and whether it has a parent, and entryStarted uses these with m_level to
 * propose the parent, number and nature.
 */
#include "ledger/frm_HirearichalChartofAccounts.h"

#include "frame/UrduKeyboard.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace ledger {

namespace {

const QString kSelectGeneral = QStringLiteral(
    "Please Select On A Valid General Account No From Given Account Tree View on Left Side...");
constexpr int kUrduLength = 100;
// Holds the node's text key, such as "G:" and the number, not the bare account number.
constexpr int kKeyRole = Qt::UserRole;

// Joins number and title for display, as in "1001 - Cash"; the number is never parsed back from
// this text, as nodes carry their key separately.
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
    : ChartForm(treeSpec(), {AccountShape::Tree, QStringLiteral("Remakrs :"), false, true}, parent) {
    buildControls();
}

void frm_HirearichalChartofAccounts::buildControls() {
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TV"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);

    m_parent = new QComboBox(this);
    m_parent->setObjectName(QStringLiteral("dbc_Parent"));
    m_urdu = new QTextEdit(this);
    m_urdu->setObjectName(QStringLiteral("txt_Description"));
    m_urdu->setAcceptRichText(false);
    m_urdu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    frame::makeUrduBox(m_urdu);
    // QTextEdit has no length limit of its own, so the text is cut here. Replacing it emits
    // textChanged again, but by then it holds 100 characters and the second pass changes nothing.
    // The cursor goes to the end because setPlainText puts it at the start.
    connect(m_urdu, &QTextEdit::textChanged, this, [this] {
        const QString text = m_urdu->toPlainText();
        if (text.size() > kUrduLength) {
            m_urdu->setPlainText(text.left(kUrduLength));
            m_urdu->moveCursor(QTextCursor::End);
        }
    });

    // Made before layOutChart asks for the print button.
    makePrintButton();

    QGridLayout* fields = layOutFields(m_parent, m_urdu);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree, 1);
    body->addLayout(fields, 1);
    layOutChart(body, m_tree, {newButton(), editButton(), deleteButton(), printButton(), closeButton()});

    setTabOrder(m_tree, numberBox());
    setTabOrder(numberBox(), titleBox());
    setTabOrder(titleBox(), m_urdu);
    setTabOrder(m_urdu, newButton());
    // The text box and its viewport are both watched because events of a scrolling editor can
    // reach either one.
    for (QWidget* watched :
         std::initializer_list<QWidget*>{numberBox(), titleBox(), m_urdu, m_urdu->viewport()})
        watched->installEventFilter(this);

    // Needed beside the next connection: a click on the node that is already current changes no
    // current item, yet should show the account again.
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { nodeClicked(item); });
    // The shown account follows the highlighted node, also when the keys move it.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Outside Browse a moved highlight doesn't fetch, so it can't overwrite the fields being
        // entered.
        if (mode() == frame::RecordMode::Browse)
            nodeClicked(item);
    });
}

QWidget* frm_HirearichalChartofAccounts::firstFocus() const {
    return m_tree;
}

bool frm_HirearichalChartofAccounts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Selects the text of the box with the focus, so typing replaces it.
        SelectActiveText();
    } else if (event->type() == QEvent::KeyPress && frame::isEnter(static_cast<QKeyEvent*>(event))) {
        if (watched == m_urdu || watched == m_urdu->viewport())
            return true; // the Urdu title holds no line break
        if (watched == numberBox()) {
            // Enter in the number box acts like Tab towards the title. The key is consumed even
            // when the title is disabled, so it reaches no other handler.
            if (titleBox()->isEnabled())
                titleBox()->setFocus();
            return true;
        }
    }
    return ChartForm::eventFilter(watched, event);
}

void frm_HirearichalChartofAccounts::fillParentList(const db::Recordset& rows) {
    m_parent->clear();
    for (int row = 0; row < rows.recordCount(); ++row)
        m_parent->addItem(rows.at(row, QStringLiteral("AccountTitle")).toString(),
                          rows.at(row, QStringLiteral("AccountNo")).toLongLong());
    // Adding the first item to an empty combo selects it; index -1 undoes that, as it stands for
    // an account without a parent.
    m_parent->setCurrentIndex(-1);
}

void frm_HirearichalChartofAccounts::showParent(const db::Recordset& rs) {
    // findData gives -1 for a parent that isn't in the list, so such an account shows no parent.
    // mayAdd relies on this to recognise a top account.
    m_parent->setCurrentIndex(m_parent->findData(rs.integer(QStringLiteral("ParentAccount"))));
}

// Index -1 becomes nullopt, so no made-up number stands for a missing parent.
std::optional<db::AccountNo> frm_HirearichalChartofAccounts::chosenParent() const {
    if (m_parent->currentIndex() < 0)
        return std::nullopt;
    return m_parent->currentData().toLongLong();
}

QString frm_HirearichalChartofAccounts::descriptionText() const {
    return m_urdu->toPlainText();
}

void frm_HirearichalChartofAccounts::setDescriptionText(const QString& text) {
    // Passes through the textChanged handler as well, so a longer stored text is shown cut to 100
    // characters.
    m_urdu->setPlainText(text);
}

void frm_HirearichalChartofAccounts::showRecord() {
    ChartForm::showRecord();
    // The level is taken from the record just shown and kept, because entryStarted needs it once
    // the fields belong to a new account.
    m_level = GetAccountLevel(navigation().Records.integer(QStringLiteral("AccountNo")));
}

void frm_HirearichalChartofAccounts::loadList() {
    BuildAccountTree();
}

void frm_HirearichalChartofAccounts::refreshList() {
    // A deleted or changed group account must leave or change the parent list too.
    FillParentList();
    BuildAccountTree();
}

// Rebuilds the whole tree. Keys start with "1:" for top accounts, "G:" for general accounts below
// them and "D:" for detail accounts, so each pass can look for parents of one level only.
void frm_HirearichalChartofAccounts::BuildAccountTree() {
    m_tree->clear();
    QHash<QString, QTreeWidgetItem*> nodes;
    const auto roots =
        db::Recordset::open(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts "
                                           "WHERE AccountNature = 'General' AND ParentAccount = 0 "
                                           "ORDER BY AccountNo"));
    for (int row = 0; row < roots.recordCount(); ++row) {
        // A copy of the set is moved to the row, which leaves the constant original where it was.
        db::Recordset one = roots;
        one.move(row);
        auto* item = new QTreeWidgetItem(m_tree, {nodeText(one)});
        const QString key = QStringLiteral("1:") + QString::number(one.integer(QStringLiteral("AccountNo")));
        item->setData(0, kKeyRole, key);
        nodes.insert(key, item);
    }
    // General nodes have to exist before the detail nodes that hang on them; in the other order
    // every detail account would land at the top.
    AddGeneralNodes(nodes);
    AddDetailNodes(nodes);
    // The shown account's node is the highlighted one, so the first key moves on from it.
    if (hasRow()) {
        const QString number = QString::number(navigation().Records.integer(QStringLiteral("AccountNo")));
        // The level of the shown account isn't known here, so the part after the colon is
        // compared: "G:1100" gives "1100". The first match ends the search.
        for (auto it = nodes.cbegin(); it != nodes.cend(); ++it)
            if (it.key().section(QLatin1Char(':'), 1) == number) {
                // The account is already shown; without the block, setting the current item would
                // fetch it again through currentItemChanged.
                const QSignalBlocker quiet(m_tree);
                m_tree->setCurrentItem(it.value());
                break;
            }
    }
}

// An account outside the three-level shape has no node to hang on; it stands at the top so that
// it can still be clicked.
void frm_HirearichalChartofAccounts::AddGeneralNodes(QHash<QString, QTreeWidgetItem*>& nodes) {
    auto rs =
        db::Recordset::open(QStringLiteral("SELECT AccountNo, AccountTitle, ParentAccount FROM Accounts "
                                           "WHERE AccountNature = 'General' AND ParentAccount <> 0 "
                                           "ORDER BY AccountNo"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Only top accounts are searched. A general account whose parent is itself a second-level
        // account gets a null pointer and is placed at the top.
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
        // Only "G:" keys are searched, so a detail account directly under a top account also
        // stands at the top of the tree.
        QTreeWidgetItem* parent =
            nodes.value(QStringLiteral("G:") + QString::number(rs.integer(QStringLiteral("ParentAccount"))));
        auto* item = parent ? new QTreeWidgetItem(parent, {nodeText(rs)})
                            : new QTreeWidgetItem(m_tree, {nodeText(rs)});
        const QString key = QStringLiteral("D:") + QString::number(rs.integer(QStringLiteral("AccountNo")));
        item->setData(0, kKeyRole, key);
        // Blue text sets the detail accounts apart from the general ones.
        item->setForeground(0, QBrush(Qt::blue));
        nodes.insert(key, item);
    }
}

// Shows the account of a node. A null item, which the tree reports when nothing is current, is
// ignored.
void frm_HirearichalChartofAccounts::nodeClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    // The number is read from the last six characters of the key: "D:110001" gives 110001. Text
    // that isn't a number converts to 0 and stops at the next test.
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

// Allows a new account only below a shown general account with a current node; otherwise the user
// is told to pick one.
bool frm_HirearichalChartofAccounts::mayAdd() {
    if (!m_tree->currentItem() || !hasRow() || natureBox()->currentText() == QStringLiteral("Detail")) {
        ui::MsgBox(kSelectGeneral, ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return false;
    }
    // Taken while the fields still show the parent-to-be; entryStarted reads both after the entry
    // has begun.
    m_shownKey = navigation().CurrentKey;
    m_shownHasParent = m_parent->currentIndex() >= 0;
    return true;
}

void frm_HirearichalChartofAccounts::entryStarted(frame::RecordMode mode) {
    if (mode == frame::RecordMode::Edit) {
        // Only a detail account's number can be changed in an edit; a general account's number box
        // is disabled.
        numberBox()->setEnabled(natureBox()->currentText() == QStringLiteral("Detail"));
        if (titleBox()->isEnabled())
            titleBox()->setFocus();
        return;
    }
    try {
        // Below a second-level account the new one takes the shown account as parent and its
        // number from GetNextAccountNo. Below a top account GetNextChildAccountNo supplies it. The
        // parent is set before the number is asked for, so it stays chosen even when that query
        // fails.
        if (m_shownHasParent && m_level == QStringLiteral("2")) {
            m_parent->setCurrentIndex(m_parent->findData(m_shownKey));
            numberBox()->setText(QString::number(GetNextAccountNo(m_shownKey)));
        } else if (!m_shownHasParent) {
            m_parent->setCurrentIndex(m_parent->findData(m_shownKey));
            numberBox()->setText(QString::number(GetNextChildAccountNo(m_shownKey)));
        }
    } catch (const db::DbError&) {
        // No proposal: the user types the number.
    }
    // Nature follows the level of the shown account: level "2" gives Detail, any other level
    // General.
    natureBox()->setCurrentIndex(natureBox()->findText(
        m_level == QStringLiteral("2") ? QStringLiteral("Detail") : QStringLiteral("General")));
    discontinueBox()->setChecked(false);
    if (titleBox()->isEnabled())
        titleBox()->setFocus();
}

// The refusal comes before the question here.
bool frm_HirearichalChartofAccounts::mayDelete(qint64 key) {
    // Turns the refusal into a permission: a refused key gives false.
    return !deleteRefused(key);
}

void frm_HirearichalChartofAccounts::cancelled() {
    // The tree and lists stand as they were.
    setMode(frame::RecordMode::Browse);
    // Puts the record's values back into the fields, replacing what was typed; the mode is already
    // Browse by then.
    displayRecord();
}

// Asks the form for its focus widget instead of using the watched object, so one routine serves
// all the boxes. Line edits and the text box share no base with selectAll, so they are handled
// apart.
void frm_HirearichalChartofAccounts::SelectActiveText() {
    QWidget* active = focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(active))
        line->selectAll();
    else if (active == m_urdu || active == m_urdu->viewport())
        m_urdu->selectAll();
}

} // namespace ledger
