/*
 * Shows one row per rights object and keeps two sets of letters: the current ones in the cells,
 * under kLetterRole, and those of the last load in m_loaded. Typing, the drop-down list and the
 * bulk calls all change a letter through setLetter(), which updates the cell and has markRow()
 * compare it with m_loaded. setObjects() must come before any letters, because it makes the rows
 * and cells they go into. The end of the code holds the administrator check and the database
 * message that the management windows use.
 */
#include "platform/appsystem/RightsGrid.h"

#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace appsystem {

namespace {

// Holds the bare letter; the cell's visible text also contains the description and is never read
// back.
constexpr int kLetterRole = Qt::UserRole;

QString letterText(QChar letter) {
    return QStringLiteral("%1   %2").arg(QString(letter), rightsLetterText(letter));
}

// The list of letters a double click (or F2) offers in the letter's cell.
class LetterChoice : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cbo_Rights"));
        for (QChar letter : rightsLetters())
            box->addItem(letterText(letter), QVariant(QString(letter)));
        // A letter picked from the list is taken at once.
        connect(box, &QComboBox::activated, this, [this, box] {
            // The signals are not const while createEditor() is, hence the casts. The combo box
            // emits activated only for the user's own pick, so setting the index in
            // setEditorData() does not commit anything.
            Q_EMIT const_cast<LetterChoice*>(this)->commitData(box);
            Q_EMIT const_cast<LetterChoice*>(this)->closeEditor(box);
        });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        box->setCurrentIndex(box->findData(index.data(kLetterRole)));
        // The list opens on the next turn of the event loop, when the editor has been placed and
        // shown; with the box as context the call is dropped if the editor is gone by then.
        QTimer::singleShot(0, box, &QComboBox::showPopup);
    }
    // Goes through the grid instead of the model, so that the stored letter, its text and the
    // change mark stay in step. The cast relies on the grid being the delegate's parent, as the
    // grid's constructor arranges.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        auto* grid = static_cast<RightsGrid*>(parent());
        const QString letter = static_cast<QComboBox*>(editor)->currentData().toString();
        if (!letter.isEmpty())
            grid->setLetter(index.row(), letter.at(0));
    }
};

} // namespace

RightsGrid::RightsGrid(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("Grid"));
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("Object"), QStringLiteral("Key"), QStringLiteral("Rights")});
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegateForColumn(static_cast<int>(Column::Letter), new LetterChoice(this));
    // Tab leaves the grid for the next control instead of moving from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    setColumnWidth(static_cast<int>(Column::Caption), ui::twipsToPixels(3300));
    setColumnWidth(static_cast<int>(Column::Key), ui::twipsToPixels(2700));
    horizontalHeader()->setStretchLastSection(true);
}

// Every row starts with the first of rightsLetters(), and m_loaded gets the same letter, so a
// fresh grid shows no changes until letters are set.
void RightsGrid::setObjects(const QList<RightsObject>& objects) {
    m_objects = objects;
    // Going through 0 rows deletes the old cells together with their marks.
    setRowCount(0);
    setRowCount(static_cast<int>(objects.size()));
    const QString all = rightsLetters();
    const QChar first = all.isEmpty() ? QChar() : all.at(0);
    m_loaded = QString(objects.size(), first);
    for (int row = 0; row < objects.size(); ++row) {
        for (const auto& [column, text] : {std::pair{Column::Caption, objects[row].caption},
                                           std::pair{Column::Key, objects[row].key}}) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(row, static_cast<int>(column), item);
        }
        auto* letter = new QTableWidgetItem(letterText(first));
        letter->setData(kLetterRole, QString(first));
        letter->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        setItem(row, static_cast<int>(Column::Letter), letter);
    }
    if (!objects.isEmpty())
        setCurrentCell(0, static_cast<int>(Column::Letter));
}

// Maps letters to rows by ObjectId, not by row: the object with ObjectId 3 takes the character at
// index 2, wherever its row stands. A position beyond the string or a character that is no right
// letter becomes `fill`. If `fill` is no right letter either, setLetter() ignores it and the row
// keeps what it had.
void RightsGrid::showLetters(const QString& letters, QChar fill) {
    const QString valid = rightsLetters();
    for (int row = 0; row < m_objects.size(); ++row) {
        const int position = m_objects[row].objectId - 1;
        QChar letter = position >= 0 && position < letters.size() ? letters.at(position).toUpper() : fill;
        if (!valid.contains(letter))
            letter = fill;
        setLetter(row, letter);
    }
}

void RightsGrid::setLetters(const QString& letters, QChar fill) {
    showLetters(letters, fill);
    // While showLetters() ran, the rows were still marked against the previous load; taking the
    // new letters as the base and marking again clears that.
    for (int row = 0; row < m_objects.size(); ++row) {
        m_loaded[row] = letter(row);
        markRow(row);
    }
}

// Leaves m_loaded alone, so each row that now differs from the last load is marked as changed.
void RightsGrid::takeLetters(const QString& letters, QChar fill) {
    showLetters(letters, fill);
}

// The highest ObjectId, not the number of rows, because the ids may have gaps; 0 without objects.
int RightsGrid::span() const {
    int span = 0;
    for (const RightsObject& o : m_objects)
        span = std::max(span, o.objectId);
    return span;
}

// The reverse of showLetters(): with ObjectIds 1 and 3 holding X and Y and a fill of "-", span()
// is 3 and the result is "X-Y". The order of the rows plays no part.
QString RightsGrid::letters(QChar fill) const {
    QString out(span(), fill);
    for (int row = 0; row < m_objects.size(); ++row) {
        const int position = m_objects[row].objectId - 1;
        const QChar given = letter(row);
        if (position >= 0 && !given.isNull())
            out[position] = given;
    }
    return out;
}

// A null QChar stands for a row without a cell or without a stored letter.
QChar RightsGrid::letter(int row) const {
    const QTableWidgetItem* cell = item(row, static_cast<int>(Column::Letter));
    const QString letter = cell ? cell->data(kLetterRole).toString() : QString();
    return letter.isEmpty() ? QChar() : letter.at(0);
}

// Lower case is accepted and stored as upper case. A row that does not exist has no cell and is
// ignored like an unknown letter.
void RightsGrid::setLetter(int row, QChar letter) {
    QTableWidgetItem* cell = item(row, static_cast<int>(Column::Letter));
    letter = letter.toUpper();
    if (!cell || !rightsLetters().contains(letter))
        return;
    cell->setData(kLetterRole, QString(letter));
    cell->setText(letterText(letter));
    markRow(row);
}

// A row outside the loaded range counts as unchanged, which also lets markRow() read m_loaded
// without a check of its own.
bool RightsGrid::changed(int row) const {
    return row >= 0 && row < m_loaded.size() && letter(row) != m_loaded.at(row);
}

// Sets or clears the marks on all three cells, so a letter changed back to its loaded value loses
// them again.
void RightsGrid::markRow(int row) {
    const bool differs = changed(row);
    for (int column = 0; column < columnCount(); ++column)
        if (QTableWidgetItem* cell = item(row, column)) {
            QFont font = cell->font();
            font.setBold(differs);
            cell->setFont(font);
            // The tint is derived from the palette, so it follows the colour scheme in use; an
            // empty brush gives the cell its normal background back.
            cell->setBackground(differs ? palette().brush(QPalette::AlternateBase).color().darker(115)
                                        : QBrush());
            cell->setToolTip(differs ? QStringLiteral("Changed from %1 (not yet saved)")
                                           .arg(letterText(m_loaded.at(row)))
                                     : QString());
        }
}

void RightsGrid::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow();
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Letters are caught before the base class, whose keyboard search would use them to jump to
    // another row. Shift is let through, while Ctrl, Alt and Meta combinations remain shortcuts.
    // During editing the key belongs to the open editor.
    if (plain && text.size() == 1 && text.at(0).isLetter() && state() != EditingState) {
        // A letter is the row's right; one that is no right letter changes nothing.
        if (row >= 0)
            setLetter(row, text.at(0));
        event->accept();
        return;
    }
    // With no current row, row is -1 and Enter goes to the first row. Accepting the event keeps
    // Enter from reaching the dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        if (row + 1 < rowCount())
            setCurrentCell(row + 1, static_cast<int>(Column::Letter));
        else
            focusNextChild();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// A failed query counts as not admitted, but only the database error is shown then, not also the
// message about administrators.
bool admitAdministratorOnly(QDialog* window) {
    bool admitted = false;
    bool failed = false;
    try {
        admitted = isAdministrator(AppSystem::instance().LoggedInEmployeeCode());
    } catch (const db::DbError& e) {
        showDbError(e);
        failed = true;
    }
    if (!admitted) {
        if (!failed)
            ui::MsgBox(QStringLiteral("Only an administrator can manage users and groups."),
                       ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        // Queued because the caller is still inside its showEvent(); the window closes once that
        // has finished.
        QMetaObject::invokeMethod(window, &QDialog::reject, Qt::QueuedConnection);
    }
    return admitted;
}

void showDbError(const db::DbError& e) {
    ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Critical);
}

} // namespace appsystem
