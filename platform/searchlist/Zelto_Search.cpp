/*
 * Shows the rows of a caller's query in a modal grid, narrows them as the user types, and keeps
 * one field of the chosen row. ShowList clears the last choice, loads the rows, applies an empty
 * filter and blocks until the dialog closes. Enter and double click both end in chooseRow, which
 * stores the value and accepts. Filtering only hides grid rows, so a grid row and its record in
 * m_rows share one index, and applyFilter and chooseRow both depend on that.
 */
#include "platform/searchlist/Zelto_Search.h"

#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace searchlist {

Zelto_Search::Zelto_Search(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Zelto_Search"));
    setModal(true);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("txt_Search"));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addWidget(m_grid);
    // Both widgets are watched so that Enter chooses a row whichever of them has the focus.
    m_filter->installEventFilter(this);
    m_grid->installEventFilter(this);
    connect(m_filter, &QLineEdit::textChanged, this, &Zelto_Search::applyFilter);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { chooseRow(row); });
}

Zelto_Search::~Zelto_Search() = default;

// Must be called before setListParams and AddColumn, since it empties what they fill.
void Zelto_Search::setListSQL(const QString& sql) {
    m_sql = sql;
    m_params.clear();
    m_columns.clear();
}

void Zelto_Search::AddColumn(int widthTwips, const QString& field, const QString& caption) {
    m_columns.push_back({widthTwips, field, caption});
}

void Zelto_Search::ShowList() {
    m_selected.clear();
    setWindowTitle(m_caption);
    if (m_width > 0 && m_height > 0)
        resize(ui::twipsToPixels(m_width), ui::twipsToPixels(m_height));
    m_grid->setFont(m_font);
    m_filter->setFont(m_font);
    loadRows();
    {
        // Clearing an already empty box emits no textChanged, so the filter is applied by hand
        // below; the blocker keeps a box with text from applying it twice.
        const QSignalBlocker block(m_filter);
        m_filter->clear();
    }
    applyFilter(QString());
    m_filter->setFocus(Qt::OtherFocusReason);
    exec();
    // Each list adds its own columns; none may linger into the next one.
    m_columns.clear();
    m_rows = db::Recordset();
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(0);
}

void Zelto_Search::loadRows() {
    m_rows = db::Recordset();
    try {
        m_rows = db::Recordset::open(m_sql, m_params, m_connection);
    } catch (...) {
        // A list that cannot be read is shown empty; the caller reads an empty choice.
        m_rows = db::Recordset();
    }
    m_grid->clear();
    m_grid->setColumnCount(static_cast<int>(m_columns.size()));
    m_grid->setRowCount(m_rows.recordCount());
    for (int c = 0; c < m_columns.size(); ++c) {
        const Column& column = m_columns[c];
        m_grid->setHorizontalHeaderItem(c, new QTableWidgetItem(column.caption));
        m_grid->setColumnHidden(c, column.width <= 0);
        // A column is never narrower than its heading.
        const QHeaderView* heading = m_grid->horizontalHeader();
        const int headingWidth =
            heading->fontMetrics().horizontalAdvance(column.caption) +
            2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading) + 2;
        if (column.width > 0)
            m_grid->setColumnWidth(c, std::max(ui::twipsToPixels(column.width), headingWidth));
        // A field the query lacks gives blank cells instead of a failure, and a hidden column is
        // filled like the others.
        const int field = m_rows.indexOf(column.field);
        for (int r = 0; r < m_rows.recordCount(); ++r) {
            const QString text = field < 0 ? QString() : m_rows.at(r, field).toString();
            m_grid->setItem(r, c, new QTableWidgetItem(text));
        }
    }
}

void Zelto_Search::applyFilter(const QString& text) {
    // Matched from the start of the search field, as typed, without regard to case.
    const QString wanted = text.trimmed();
    // Without the search field in the result every row matches, so typing hides nothing.
    const int field = m_rows.indexOf(m_searchField);
    int first = -1;
    for (int r = 0; r < m_rows.recordCount(); ++r) {
        const bool match = wanted.isEmpty() || field < 0 ||
                           m_rows.at(r, field).toString().trimmed().startsWith(wanted, Qt::CaseInsensitive);
        m_grid->setRowHidden(r, !match);
        if (match && first < 0)
            first = r;
    }
    // Selecting the first match lets Enter choose it at once: "ap" over Banana, Apple, apricot
    // selects row 1.
    if (first >= 0)
        m_grid->selectRow(first);
    else
        m_grid->clearSelection();
}

void Zelto_Search::chooseRow(int row) {
    if (row < 0 || row >= m_rows.recordCount() || m_grid->isRowHidden(row))
        return;
    // A return field missing from the result still accepts the dialog, with an empty value.
    const int field = m_rows.indexOf(m_returnField);
    m_selected = field < 0 ? QString() : m_rows.at(row, field).toString();
    accept();
}

void Zelto_Search::chooseCurrent() {
    // The selection is read, not the current cell, which clearSelection leaves in place; with no
    // match Enter therefore does nothing and the list stays open.
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        chooseRow(rows.first().row());
}

bool Zelto_Search::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseCurrent();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The arrows move through the list while the user types into the filter box.
        if (watched == m_filter) {
            // The grid gets its own copy while the focus stays in the box. This filter sees the
            // copy too, but with the grid as the watched object it falls through to the grid's own
            // handling and is not forwarded again.
            QKeyEvent copy(key->type(), key->key(), key->modifiers());
            QCoreApplication::sendEvent(m_grid, &copy);
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace searchlist
