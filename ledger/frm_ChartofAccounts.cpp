/*
 * Keeps a flat grid of accounts and the fields of one account in step, in both directions. A row
 * change made in the grid goes through gridRowChanged, which paints the row and fetches its
 * record. A navigation step arrives in moved, which looks up the row of the current key and
 * selects it with m_handlingRowChange set, so the selection doesn't fetch the record again.
 * refreshList refills the grid and forgets the painted row, so whoever refills it must select and
 * mark a row afterwards, as loadList and saved do.
 */
#include "ledger/frm_ChartofAccounts.h"

#include "frame/FormHelpers.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <array>
#include <cmath>
#include <utility>

namespace ledger {

namespace {

// Holds the account number in a zero-width column; row lookups and fetches read the key from here,
// not from the visible number column.
constexpr int kKeyColumn = 0;
// The shown columns and their declared widths in twips.
constexpr std::array<std::pair<int, int>, 4> kColumnTwips{{{1, 900}, {2, 2300}, {3, 1200}, {4, 850}}};

// Looks a width up by grid column, so the header and fitGridColumns share one table. A column that
// isn't listed gives 0, the width the header also uses for its two hidden columns.
int declaredTwips(int column) {
    for (const auto& [shown, twips] : kColumnTwips)
        if (shown == column)
            return twips;
    return 0;
}

} // namespace

frm_ChartofAccounts::frm_ChartofAccounts(QWidget* parent)
    : ChartForm({QStringLiteral("frm_ChartofAccounts"), QStringLiteral("CHART OF ACCOUNTS"), 10620, 5625},
                {AccountShape::Flat, QStringLiteral("Description :"), true, false}, parent) {
    buildControls();
}

void frm_ChartofAccounts::buildControls() {
    QFont captionFont(QStringLiteral("Arial Black"), 18);
    captionFont.setBold(true);
    captionFont.setItalic(true);
    caption()->setFont(captionFont);
    caption()->setStyleSheet(QStringLiteral("color: red;"));

    m_parent = new ui::DataCombo(this);
    m_parent->setObjectName(QStringLiteral("dbc_Parent"));
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("txt_Description"));
    m_description->setMaxLength(100);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->verticalHeader()->setVisible(false);
    frame::SetGridHeader(m_grid,
                         {QStringLiteral("AccID "), 0, 1, QStringLiteral("Acc. No "), declaredTwips(1), 4,
                          QStringLiteral("Account Title"), declaredTwips(2), 1, QStringLiteral("Type"),
                          declaredTwips(3), 1, QStringLiteral("Natre"), declaredTwips(4), 1,
                          QStringLiteral("Parent Account"), 0, 1, 1});
    QHeaderView* header = m_grid->horizontalHeader();
    // Makes the header a fifth taller than its natural height, rounded to whole pixels: 25 becomes
    // 30.
    header->setFixedHeight(static_cast<int>(std::nearbyint(header->sizeHint().height() * 1.2)));
    m_grid->setWordWrap(true);
    // The resize that matters for the column widths is the viewport's, which also changes when a
    // scroll bar appears; the grid itself is watched separately below for focus.
    m_grid->viewport()->installEventFilter(this);

    // The navigation and print buttons are made before the layouts below ask for them.
    makeNavigationButtons();
    makePrintButton();
    m_search = makeButton(QStringLiteral("cmd_Search"), QStringLiteral("&Search"));

    QGridLayout* fields = layOutFields(m_parent, m_description);
    auto* navigation = new QHBoxLayout;
    for (QPushButton* button : {firstButton(), previousButton(), nextButton(), lastButton()})
        navigation->addWidget(button);
    fields->addLayout(navigation, 7, 0, 1, 3);

    auto* body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addWidget(m_grid, 1);
    layOutChart(body, m_grid,
                {newButton(), editButton(), deleteButton(), printButton(), m_search, closeButton()});

    // Each call places its second widget straight after its first, so the chain has to be built in
    // this order, from the number box to the New button.
    setTabOrder(numberBox(), titleBox());
    setTabOrder(titleBox(), typeBox());
    setTabOrder(typeBox(), natureBox());
    setTabOrder(natureBox(), m_parent);
    setTabOrder(m_parent, m_description);
    setTabOrder(m_description, newButton());
    // The parent combo and its inner line edit are both watched because focus can leave through
    // either one.
    for (QWidget* watched : std::initializer_list<QWidget*>{numberBox(), titleBox(), m_description, m_grid,
                                                            m_parent, m_parent->lineEdit()})
        watched->installEventFilter(this);

    connect(m_grid, &QTableWidget::cellClicked, this, [this] { gridClicked(); });
    // Fires for keyboard moves as well as clicks. cellClicked is connected too because a click on
    // the cell that is already current changes nothing here, yet should show its account again.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { gridRowChanged(); });
}

QWidget* frm_ChartofAccounts::firstFocus() const {
    return newButton();
}

bool frm_ChartofAccounts::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        fitGridColumns();
    if (event->type() == QEvent::FocusIn) {
        // The parent test leaves out the line edit inside the combo, whose parent is the combo and
        // not this form.
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && line->parent() == this)
            line->selectAll();
        else if (watched == m_grid)
            MarkGridRow();
    } else if (event->type() == QEvent::FocusOut &&
               (watched == m_parent || watched == m_parent->lineEdit())) {
        // Typed text that matches no parent is wiped when focus leaves, so the box can't show a
        // parent that isn't chosen. While the drop-down list is open the text stays, since opening
        // the list takes the focus away too.
        if (!m_parent->matchedWithList() && !m_parent->view()->isVisible())
            m_parent->setEditText(QString());
    }
    return ChartForm::eventFilter(watched, event);
}

void frm_ChartofAccounts::fitGridColumns() {
    // The columns keep their declared proportions but never run past the grid, so no column hides
    // behind a scroll bar when the window is at its declared size.
    int total = 0;
    for (const auto& [column, twips] : kColumnTwips)
        total += ui::twipsToPixels(twips);
    const int room = m_grid->viewport()->width();
    for (const auto& [column, twips] : kColumnTwips) {
        const int width = ui::twipsToPixels(twips);
        // Shrinks in proportion only when the declared widths exceed the room, and never
        // stretches. With a total of 350 pixels and room for 300, a 60-pixel column gets 60 * 300
        // / 350 = 51; the division rounds down, so the sum can't pass the room.
        m_grid->setColumnWidth(column, total > room ? width * room / total : width);
    }
}

// Runs the base step first, then sets the search button: off outside Browse, on in Browse when the
// browse set has rows. With an empty set the button keeps its state.
void frm_ChartofAccounts::modeChanged(frame::RecordMode mode) {
    ChartForm::modeChanged(mode);
    if (mode != frame::RecordMode::Browse)
        m_search->setEnabled(false);
    else if (navigation().SetCount > 0)
        m_search->setEnabled(true);
}

void frm_ChartofAccounts::fillParentList(const db::Recordset& rows) {
    if (rows.isEmpty())
        m_parent->clearRows();
    else
        m_parent->setRows(rows, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
}

void frm_ChartofAccounts::showParent(const db::Recordset& rs) {
    m_parent->setBoundText(rs.value(QStringLiteral("ParentAccount")));
}

// No bound value means no parent, which callers must tell apart from an account number.
std::optional<db::AccountNo> frm_ChartofAccounts::chosenParent() const {
    const QVariant parent = m_parent->boundText();
    if (parent.isNull())
        return std::nullopt;
    return parent.toLongLong();
}

QString frm_ChartofAccounts::descriptionText() const {
    return m_description->text();
}

void frm_ChartofAccounts::setDescriptionText(const QString& text) {
    m_description->setText(text);
}

// Refills the grid from the browse query. Signals are blocked because emptying and filling the
// table can move the current cell, and each such move would fetch a record through gridRowChanged.
void frm_ChartofAccounts::refreshList() {
    const QSignalBlocker block(m_grid);
    m_grid->setRowCount(0);
    // The painted items are gone with the old rows; a kept index would make MarkGridRow skip a new
    // row that has the same number.
    m_markedRow = -1;
    const auto rs = frame::OpenBrowseSet(browseQuery());
    m_grid->setRowCount(rs.recordCount());
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QString number = QString::number(rs.at(row, QStringLiteral("AccountNo")).toLongLong());
        const QStringList cells{number,
                                number,
                                rs.at(row, QStringLiteral("AccountTitle")).toString(),
                                rs.at(row, QStringLiteral("AccountType")).toString(),
                                rs.at(row, QStringLiteral("AccountNature")).toString(),
                                QString()};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // The column's alignment is read from its header item, so cells line up as the header
            // declares.
            if (QTableWidgetItem* head = m_grid->horizontalHeaderItem(column))
                item->setTextAlignment(Qt::Alignment(head->data(Qt::UserRole).toInt()));
            m_grid->setItem(row, column, item);
        }
    }
    // The end of the list stays in view.
    if (m_grid->rowCount() + 1 > 8)
        setTopRow(m_grid->rowCount() - 7);
}

int frm_ChartofAccounts::topRow() const {
    // The grid scrolls per item, so the scroll bar value is a row index and not a pixel offset.
    return m_grid->verticalScrollBar()->value();
}

void frm_ChartofAccounts::setTopRow(int row) {
    m_grid->verticalScrollBar()->setValue(std::max(0, row));
}

// Searches the hidden key column from the top; -1 means the account isn't in the grid, and callers
// check for it.
int frm_ChartofAccounts::rowOfKey(qint64 key) const {
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (m_grid->item(row, kKeyColumn)->text().toLongLong() == key)
            return row;
    return -1;
}

void frm_ChartofAccounts::setCurrentGridRow(int row) {
    // The flag is saved and restored rather than cleared, so a call made while a row change is
    // being handled doesn't lift the outer guard. The column is at least 1 to keep the current
    // cell off the hidden key column.
    const bool handling = m_handlingRowChange;
    m_handlingRowChange = true;
    m_grid->setCurrentCell(row, std::max(1, m_grid->currentColumn()));
    m_handlingRowChange = handling;
}

void frm_ChartofAccounts::paintRow(int row, bool marked) {
    // Accepts any index: MarkGridRow passes -1 when no row was painted before.
    if (row < 0 || row >= m_grid->rowCount())
        return;
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        QTableWidgetItem* item = m_grid->item(row, column);
        if (!item)
            continue;
        QFont font = item->font();
        font.setBold(marked);
        item->setFont(font);
        // Empty brushes hand the cell back to the view's default colours when the mark is taken
        // off.
        item->setForeground(marked ? QBrush(Qt::white) : QBrush());
        item->setBackground(marked ? QBrush(QColor(0, 0, 255)) : QBrush());
    }
}

// Moves the highlight from the painted row to the current one. It does nothing when they are the
// same, so repeated calls are cheap, and m_marking stops a nested call while the items are being
// changed.
void frm_ChartofAccounts::MarkGridRow() {
    const int current = m_grid->currentRow();
    if (m_marking || current == m_markedRow || m_grid->rowCount() == 0 || current < 0)
        return;
    m_marking = true;
    paintRow(m_markedRow, false);
    paintRow(current, true);
    m_markedRow = current;
    m_marking = false;
}

// Starts on the last account, in line with the scroll position refreshList leaves.
void frm_ChartofAccounts::loadList() {
    refreshList();
    if (m_grid->rowCount() > 0) {
        setCurrentGridRow(m_grid->rowCount() - 1);
        MarkGridRow();
    }
}

// Follows a navigation step in the grid. The current row is noted before it is changed, since the
// comparison at the end decides whether to repaint.
void frm_ChartofAccounts::moved(qint64 code) {
    const int oldRow = m_grid->currentRow();
    const int row = rowOfKey(navigation().CurrentKey);
    if (row < 0)
        return;
    setCurrentGridRow(row);
    if (code == frame::kNavFirst) {
        setTopRow(0);
    } else if (code == frame::kNavPrevious) {
        if (row < topRow())
            setTopRow(row);
        // Scrolls only when the row lies more than 17 below the top. For row 30 with top row 10
        // the distance is 20, so the top becomes 14.
        if (row - topRow() > 17)
            setTopRow(row - 16);
    } else if (code == frame::kNavNext) {
        // Stepping forward uses a shorter distance: row 9 with top row 0 moves the top to 2.
        if (row - topRow() > 8)
            setTopRow(row - 7);
    } else if (code == frame::kNavLast) {
        if (row - topRow() > 17)
            setTopRow(row - 16);
    }
    if (row != oldRow)
        MarkGridRow();
}

void frm_ChartofAccounts::gridClicked() {
    const int row = m_grid->currentRow();
    if (row < 0 || m_grid->rowCount() == 0)
        return;
    // A failed read is reported here and goes no further, as this runs from a grid signal.
    try {
        fetch(m_grid->item(row, kKeyColumn)->text().toLongLong());
        displayRecord();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Read."), e);
    }
}

void frm_ChartofAccounts::gridRowChanged() {
    if (m_handlingRowChange)
        return;
    // Guards against a second fetch should marking or showing the record move the current cell
    // again.
    m_handlingRowChange = true;
    MarkGridRow();
    gridClicked();
    m_handlingRowChange = false;
}

// A new account gets a proposed number from the chosen parent. With nature Detail and a number in
// the box GetNextAccountNo supplies it, otherwise GetNextChildAccountNo; without a parent the box
// is left alone. An edit goes straight to the title.
void frm_ChartofAccounts::entryStarted(frame::RecordMode mode) {
    if (mode == frame::RecordMode::Edit) {
        titleBox()->setFocus();
        return;
    }
    const std::optional<db::AccountNo> parent = chosenParent();
    const bool detail = natureBox()->currentText() == QStringLiteral("Detail");
    const bool numberShown = !numberBox()->text().isEmpty();
    try {
        if (parent)
            numberBox()->setText(detail && numberShown ? QString::number(GetNextAccountNo(*parent))
                                                       : QString::number(GetNextChildAccountNo(*parent)));
    } catch (const db::DbError&) {
        // No proposal: the user types the number.
    }
    numberBox()->setFocus();
}

// Selects a row again after a save. An edited account is found by its key; after an addition the
// last row is taken and scrolled into view.
void frm_ChartofAccounts::saved(frame::RecordMode mode) {
    if (mode == frame::RecordMode::Edit) {
        if (const int row = rowOfKey(navigation().CurrentKey); row >= 0) {
            setCurrentGridRow(row);
            MarkGridRow();
        }
        return;
    }
    if (m_grid->rowCount() == 0)
        return;
    const int last = m_grid->rowCount() - 1;
    setCurrentGridRow(last);
    if (last - topRow() > 17)
        setTopRow(last - 16);
    // Lets pending layout and paint work finish before the row is marked. User input is held back,
    // so no click or key can change the row in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    MarkGridRow();
}

// The question comes before the refusal here.
bool frm_ChartofAccounts::remove(qint64 key) {
    // A refused key returns false before the base removal is reached.
    if (deleteRefused(key))
        return false;
    return ChartForm::remove(key);
}

} // namespace ledger
