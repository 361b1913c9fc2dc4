/*
 * Runs a window over one table: fields for the record, a list of the table's rows and the buttons
 * that move between records and write them. A derived window gives a spec and its bindings, then
 * lays itself out; the first activation loads the filters and the newest record. List clicks go
 * through navigate(), and showRecord() in turn moves the list to the current key; m_selecting is
 * raised while the code itself moves or refills the list, so that the grid's signals do not start
 * another navigation. Saving runs the window's own checks, then the lookups, then the write, which
 * is repeated as long as a refusal is answered with a retry. The first list column must hold the
 * key, because rows and records are matched by its text read as a number.
 */
#include "frame/forms/MasterForm.h"

#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace frame {

namespace {

// A title the window gave is kept and a missing one gets the default. The rights and change-count
// settings are overwritten whatever the window passed, so a derived window cannot choose them
// through its RecordSpec.
RecordSpec masterRecordSpec(RecordSpec record) {
    if (!record.unloadTitle)
        record.unloadTitle = QStringLiteral("Save Validation");
    record.followRights = true;
    record.changeCount = kChangeCount;
    return record;
}

const QString kLoading = QStringLiteral("Please Wait while loading Previously Feeded data...");

} // namespace

MasterForm::MasterForm(FormSpec form, MasterSpec master, QWidget* parent, RecordSpec record)
    : RecordForm(std::move(form), masterRecordSpec(std::move(record)), parent), m_master(std::move(master)) {
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(true);
    QVariantList header;
    // Read from m_master, since the parameter was moved from in the initialiser list. The header
    // is one flat list of three values per column: two columns make six entries, in the order
    // caption, width, alignment.
    for (const ListColumn& c : m_master.list)
        header << c.caption << c.widthTwips << c.alignment;
    SetGridHeader(m_grid, header);
    // A click also arrives for the row that is already current, which the signal below does not
    // report; that lets the user bring the same record up again.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row); });
    // Moving sideways between cells of one row also changes the current cell; comparing the rows
    // keeps that from loading the same record again.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous)
            rowChanged(row);
    });
}

// ---- Bindings ----------------------------------------------------------------------------------

void MasterForm::protectTitle(QLineEdit* box, const QString& title, const Refusal& edit,
                              const Refusal& remove) {
    m_protected = {box, title, edit, remove};
}

// Compares what the box shows now, not what the table holds, and ignores case: a title "Cash" also
// protects "CASH". Blanks around the text do count. Without a protectTitle() call there is no box
// and no record is protected.
bool MasterForm::isProtected() const {
    return m_protected.box && m_protected.box->text().compare(m_protected.title, Qt::CaseInsensitive) == 0;
}

// Binds one column twice with opposite flags, so that valuesFor() picks one of the two for a given
// mode. The box is read when the value is asked for, not when it is bound.
void MasterForm::writeText(const QString& column, QLineEdit* box) {
    values << EntryValue{column, [box] { return QVariant(stored(box, true)); }, true, false}
           << EntryValue{column, [box] { return QVariant(stored(box)); }, false, true};
}

// A line break inside the text becomes a blank or vanishes: "a\r\nb" gives "a b" with `blank` and
// "ab" without. Just the pair \r\n is replaced, and the ends are trimmed afterwards, so a break at
// either end leaves nothing behind.
QString MasterForm::stored(const QLineEdit* box, bool blank) {
    QString text = box->text();
    text.replace(QStringLiteral("\r\n"), blank ? QStringLiteral(" ") : QString());
    return text.trimmed();
}

// ---- Layout ------------------------------------------------------------------------------------

void MasterForm::layOut(const QString& heading, const QList<Row>& rows, const QList<QWidget*>& extras,
                        bool listBelow, const FrameNames& frames, bool buttonsAcross) {
    m_caption = new QLabel(heading, this);
    m_caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont font(QStringLiteral("Arial"), 15, QFont::Bold);
    m_caption->setFont(font);

    auto* entry = new QFrame(this);
    entry->setObjectName(frames.entry);
    auto* fields = new QGridLayout(entry);
    // The rows by line: a row beside the one before shares its line.
    QList<QList<const Row*>> lines;
    // The first row opens a line even when it is marked as beside. Rows A, B (beside) and C give
    // the lines [A, B] and [C]. The lines hold pointers into `rows`, which must stay unchanged
    // until the loops are done.
    for (const Row& row : rows) {
        if (!row.beside || lines.isEmpty())
            lines.append(QList<const Row*>{});
        lines.last() << &row;
    }
    // Fewer lines than rows means that at least one line holds two or more: three rows on two
    // lines are paired, three rows on three lines are not.
    const bool paired = lines.size() < rows.size();
    int line = -1;
    for (const QList<const Row*>& onLine : lines) {
        ++line;
        // A line that holds a control carrying its own caption (a check box) is one row of controls
        // after its label, so that the check box does not widen a column of the lines around it.
        bool ownCaption = false;
        // The first row of a line is left out of the test: its label takes the label column even
        // when its text is empty.
        for (const Row* row : onLine)
            ownCaption = ownCaption || (row != onLine.first() && row->labelText.isEmpty());
        // Stays null until the first field of a line with such a control is placed; from then on
        // the labels and fields of that line go into the strip and no longer into grid columns.
        QHBoxLayout* strip = nullptr;
        int column = 0;
        for (const Row* row : onLine) {
            auto* label = new QLabel(row->labelText, entry);
            label->setObjectName(row->labelName);
            label->setBuddy(row->field);
            row->field->setParent(entry);
            if (strip) {
                // An empty label goes into no layout, so it is hidden rather than left lying at
                // the corner of the frame.
                if (row->labelText.isEmpty())
                    label->hide();
                else
                    strip->addWidget(label);
                strip->addWidget(row->field);
                continue;
            }
            fields->addWidget(label, line, column++);
            if (ownCaption) {
                strip = new QHBoxLayout;
                fields->addLayout(strip, line, column, 1, -1);
                strip->addWidget(row->field, 1);
                continue;
            }
            // The one control of its line spans the line.
            fields->addWidget(row->field, line, column++, 1, paired && onLine.size() == 1 ? -1 : 1);
        }
    }
    for (QWidget* extra : extras) {
        extra->setParent(entry);
        fields->addWidget(extra, ++line, 1);
    }
    // In a paired grid the labels stand in columns 0 and 2 and the controls in 1 and 3, so the two
    // control columns share the spare width and the labels keep their own.
    if (paired) {
        fields->setColumnStretch(1, 1);
        fields->setColumnStretch(3, 1);
    }

    auto* buttons = new QFrame(this);
    buttons->setObjectName(frames.buttons);
    layOutButtons(buttons, listBelow || buttonsAcross);

    auto* listFrame = new QFrame(this);
    listFrame->setObjectName(frames.list);
    auto* listLayout = new QVBoxLayout(listFrame);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_grid);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_caption);
    if (listBelow) {
        outer->addWidget(entry);
        outer->addWidget(buttons);
        outer->addWidget(listFrame, 1);
    } else {
        auto* body = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        // The buttons keep to the foot of the list beside them: the spare height stays between the
        // fields and the buttons, not in an empty band under them.
        left->addWidget(entry);
        left->addStretch();
        if (!buttonsAcross)
            left->addWidget(buttons);
        body->addLayout(left);
        body->addWidget(listFrame, 1);
        // Beside the entry the list keeps room for its columns; the entry's boxes give way first.
        int columns = 2 * m_grid->frameWidth() + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The widths are taken as they stand now, so a column that is to be hidden must be hidden
        // before layOut() runs, or its room is still reserved.
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (!m_grid->isColumnHidden(c))
                columns += m_grid->columnWidth(c);
        m_grid->setMinimumWidth(columns);
        outer->addLayout(body, 1);
        if (buttonsAcross)
            outer->addWidget(buttons);
    }
    outer->addWidget(statusBar());
    // A window of a fixed height whose lines do not fit at the usual spacing closes them up rather
    // than cut every box short.
    if (const int height = ui::twipsToPixels(spec().heightTwips);
        height > 0 && outer->sizeHint().height() > height) {
        // A height of 0 in the spec means a free height, so such a window keeps the usual spacing.
        outer->setContentsMargins(6, 4, 6, 4);
        outer->setSpacing(4);
        fields->setContentsMargins(0, 0, 0, 0);
        fields->setVerticalSpacing(2);
        buttons->layout()->setContentsMargins(0, 0, 0, 0);
    }

    // Tab order: the fields, then the buttons, then the list; a tick box the window sets apart comes
    // last, where no Enter from a box lands on it.
    QList<QWidget*> order;
    QList<QWidget*> ticks;
    QList<QWidget*> last;
    for (const Row& row : rows) {
        (row.afterList ? last : order) << row.field;
        if (auto* picker = qobject_cast<ui::DatePicker*>(row.field))
            picker->keyboardOnDate();
    }
    for (QWidget* extra : extras)
        (qobject_cast<QCheckBox*>(extra) ? ticks : order) << extra;
    for (QPushButton* b : {firstButton(), previousButton(), nextButton(), lastButton(), newButton(),
                           editButton(), deleteButton(), closeButton()})
        if (b)
            order << b;
    // Check boxes among the extras come after the list, and fields marked afterList after those.
    // Buttons the window does not have are null and were passed over above.
    order << m_grid << ticks << last;
    leadTabOrder(order);
}

void MasterForm::layOutButtons(QFrame* frame, bool fullWidth) {
    QList<QPushButton*> record;
    for (QPushButton* b : {firstButton(), previousButton(), nextButton(), lastButton()})
        if (b)
            record << b;
    QList<QPushButton*> actions;
    for (QPushButton* b : {newButton(), editButton(), deleteButton(), closeButton()})
        if (b)
            actions << b;
    auto* lines = new QVBoxLayout(frame);
    auto* first = new QHBoxLayout;
    lines->addLayout(first);
    // Adds up the smallest width of each button and one spacing for each, to compare with the
    // fixed width of the window.
    int needed = 0;
    for (QPushButton* b : record + actions)
        needed += b->minimumSizeHint().width() + first->spacing();
    // The record buttons get a line of their own when one line cannot hold every caption: across a
    // window of a fixed width that is too narrow, or under the entry beside the list.
    const int width = ui::twipsToPixels(spec().widthTwips);
    // Without record buttons one line is enough. Otherwise the frame must span a window of fixed
    // width and the buttons must fit with 40 pixels to spare: at 600 pixels they may need up to
    // 560. A free width (0) gives two lines.
    const bool oneLine = record.isEmpty() || (fullWidth && width > 0 && needed <= width - 40);
    // With one line both names mean the same layout, and the action buttons simply follow the
    // record buttons.
    QHBoxLayout* second = first;
    if (!oneLine) {
        second = new QHBoxLayout;
        lines->addLayout(second);
    }
    for (QPushButton* b : record)
        first->addWidget(b);
    for (QPushButton* b : actions)
        second->addWidget(b);
}

// An empty text stands both for no search list and for a list with nothing chosen, so callers
// cannot tell the two apart.
QString MasterForm::searchedValue() {
    auto* services = MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    return list ? list->SelectedValue().trimmed() : QString();
}

void MasterForm::showLoading() {
    setStatus(kLoading);
    // The reads that follow block the event loop, so the status text is painted now. User input is
    // held back, or a click or key could act on a window that is only half loaded.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- Opening -----------------------------------------------------------------------------------

void MasterForm::firstActivation() {
    // Checked before anything is read: without the right the window closes and neither filters nor
    // records are loaded.
    if (!hasRight(QStringLiteral("ALLOWED"))) {
        ui::MsgBox(QStringLiteral("You have no right to open this window."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information);
        close();
        return;
    }
    showLoading();
    // A loadFilters() that answers true suppresses this browse, so such a window has to bring up
    // its first record itself. A database error from either call is left to the base, which
    // reports it and closes the window.
    if (!loadFilters())
        browse(kNavNewest);
    if (newButton()->isEnabled())
        newButton()->setFocus();
}

void MasterForm::filterChanged() {
    // Browsing while a record is being entered would replace what the user has typed.
    if (mode() != RecordMode::Browse)
        return;
    browse(kNavNewest);
}

// ---- Records -----------------------------------------------------------------------------------

BrowseQuery MasterForm::browseQuery() const {
    // Uses the same browseWhere() as listQuery(), so that record navigation and the list cover the
    // same rows. A condition added to one of them alone would let the buttons reach records that
    // the list does not show.
    BrowseQuery query;
    query.Table = m_master.table;
    query.Key = m_master.key;
    query.Columns = m_master.columns;
    query.Where = browseWhere();
    return query;
}

void MasterForm::showRecord() {
    showBindings();
    // A current key that is not in the list clears the selection instead of leaving the former row
    // marked.
    selectKey(navigation().CurrentKey);
}

void MasterForm::clearFields() {
    clearBindings();
}

void MasterForm::setFieldsEditable(bool editable) {
    openBindings(editable);
    // Filters are the reverse of the fields: open while browsing, locked during an entry. The list
    // is locked as well unless the window allows it during entry.
    for (QWidget* filter : m_filters)
        filter->setEnabled(!editable);
    m_grid->setEnabled(!editable || m_master.listDuringEntry);
}

void MasterForm::modeChanged(RecordMode mode) {
    Q_UNUSED(mode);
}

void MasterForm::entryStarted(RecordMode mode) {
    try {
        entryOpened(mode);
    } catch (const db::DbError& e) {
        // The error stops here, so the entry stays open and the focus is still placed below.
        reportDbError(QStringLiteral("The Record could not be Read."), e);
    }
    if (QWidget* focus = entryFocus(); focus && focus->isEnabled() && !focus->hasFocus())
        focus->setFocus();
}

MasterTable MasterForm::masterTable() const {
    // Built anew at each call, so the employee code is that of whoever is logged in when the write
    // happens.
    return {m_master.table, m_master.key,
            spec().menuKey, appsystem::AppSystem::instance().LoggedInEmployeeCode(),
            m_master.texts, m_master.required};
}

// Calls the value functions of the bindings that apply to the mode, reading the controls as they
// are now. One save() comes here several times, so a value function must not change anything or
// ask the user.
QList<MasterValue> MasterForm::valuesFor(RecordMode mode) const {
    QList<MasterValue> out;
    for (const EntryValue& v : values)
        if (mode == RecordMode::New ? v.onInsert : v.onUpdate)
            out << MasterValue{v.column, v.value()};
    return out;
}

// The values are read here and copied into the rules; later typing does not change a rule already
// built.
QList<DuplicateRule> MasterForm::duplicatesFor(RecordMode mode) const {
    QList<DuplicateRule> out;
    for (const EntryDuplicate& d : duplicates)
        if (mode == RecordMode::New ? d.onInsert : d.onUpdate)
            out << DuplicateRule{d.column, d.value(), d.text, d.refusal};
    return out;
}

// Lets a window put a required column at a chosen place in its `checks` order. The rule is copied,
// while the mode and the values are read when the check runs. A column without a rule gives a
// check that passes.
EntryCheck MasterForm::requiredCheck(const QString& column) const {
    for (const RequiredValue& rule : m_master.required)
        if (rule.column == column)
            return {[this, rule] { return !requiredRefusal({rule}, valuesFor(mode())); }, rule.refusal};
    return {[] { return true; }, {}};
}

// Returns the key of the written record, or nothing when a check, a refusal or a lost write
// stopped it; the caller must then treat the entry as still unsaved. The first failing step ends
// the attempt, so the user sees one message at a time. Database errors are not caught here.
std::optional<qint64> MasterForm::save(RecordMode mode) {
    for (const EntryCheck& check : checks) {
        if (!check.passes()) {
            // A check that asked the user and was answered No has nothing more to say.
            if (!check.refusal.message.isEmpty())
                showRefusal(check.refusal);
            return std::nullopt;
        }
    }
    // What the list left out of its own order.
    if (auto refused = requiredRefusal(m_master.required, valuesFor(mode))) {
        showRefusal(*refused);
        return std::nullopt;
    }
    const MasterTable table = masterTable();
    // A new record has no key yet, and 0 stands for that; an edited one passes its own key on to
    // the duplicate lookup and the update.
    const qint64 own = mode == RecordMode::Edit ? navigation().CurrentKey : 0;
    const QList<DuplicateRule> rules = duplicatesFor(mode);
    // Texts first: a NUL would make the lookups below fail on PostgreSQL.
    if (auto refused = textRefusal(table.texts, valuesFor(mode))) {
        showRefusal(*refused);
        return std::nullopt;
    }
    // The rules are checked before the transaction for the message and focus, and again inside it.
    if (auto refused = findDuplicate(table, rules, own)) {
        showRefusal(*refused);
        return std::nullopt;
    }
    if (auto refused = entryRefusal(mode)) {
        showRefusal(*refused);
        return std::nullopt;
    }
    const WithinWrite within =
        writeWithin(mode == RecordMode::New ? MasterWrite::Insert : MasterWrite::Update);
    // Each turn tries the whole write again with the values read afresh from the fields. Every way
    // out is a return; only a Retry answer goes round again.
    for (;;) {
        std::optional<Refusal> refused;
        qint64 key = own;
        if (mode == RecordMode::New) {
            // The result holds either a refusal or the key of the new row, which becomes the
            // return value.
            const auto result = insertMaster(table, valuesFor(mode), rules, within);
            if (const auto* r = std::get_if<Refusal>(&result))
                refused = *r;
            else
                key = std::get<qint64>(result);
        } else {
            const WriteAnswer answer =
                updateMaster(table, own, valuesFor(mode), rules, within, seenChanges());
            // A lost write has its own path: it is never offered for retry and does not reach
            // answerRefusal().
            if (answer.lost) {
                lostWrite(*answer.lost);
                return std::nullopt;
            }
            refused = answer.refused;
        }
        if (!refused)
            return key;
        switch (answerRefusal(*refused)) {
        case RefusalAnswer::Retry:
            // Inside the switch this continues the surrounding loop, which is what starts the next
            // attempt.
            continue;
        case RefusalAnswer::Quiet:
            return std::nullopt;
        case RefusalAnswer::Show:
            showRefusal(*refused);
            return std::nullopt;
        }
    }
}

void MasterForm::saved(RecordMode mode) {
    // Whether the window jumps to the end of the list is set separately for new and for edited
    // records. The list is ordered by key, so its last row is the highest key shown, which after
    // an edit need not be the record just saved. An empty list leaves the window where it is.
    const bool lastRow = mode == RecordMode::New ? m_master.lastRowAfterSave : m_master.lastRowAfterUpdate;
    if (lastRow && m_grid->rowCount() > 0)
        showListRow(m_grid->rowCount() - 1);
}

bool MasterForm::mayAskEdit() {
    if (isProtected()) {
        showRefusal(m_protected.edit);
        return false;
    }
    return true;
}

bool MasterForm::mayDelete(qint64 key) {
    if (isProtected()) {
        showRefusal(m_protected.remove);
        return false;
    }
    // The checks below are put off, not dropped: remove() hands the usage and table rules to
    // deleteMaster() and runs deleteRefusal() within the write. The protected title is tested in
    // this method alone, so it has to stay above this line.
    if (m_master.askBeforeGuards)
        return true;
    if (m_master.tableRules && recordInUse(m_master.table, m_master.key))
        return false;
    if (auto refused = findUsage(m_master.usage, key)) {
        showRefusal(*refused);
        return false;
    }
    if (auto refused = deleteRefusal(key)) {
        showRefusal(*refused);
        return false;
    }
    return true;
}

bool MasterForm::remove(qint64 key) {
    // The window's `before` step is copied into the new function before being replaced; calling
    // within.before from inside would make the function call itself. deleteRefusal() goes first,
    // and the window's own step, if there is one, runs when it has no objection.
    WithinWrite within = writeWithin(MasterWrite::Delete);
    // The window's guards hold inside the delete too.
    within.before = [this, before = within.before](qint64 k) -> std::optional<Refusal> {
        if (auto refused = deleteRefusal(k))
            return refused;
        return before ? before(k) : std::nullopt;
    };
    const WriteAnswer answer =
        deleteMaster(masterTable(), key, m_master.usage, m_master.tableRules, within, seenChanges());
    if (answer.lost) {
        lostWrite(*answer.lost);
        return false;
    }
    if (answer.refused) {
        showRefusal(*answer.refused);
        return false;
    }
    // After a delete the rows move up, and the remembered number may belong to another record.
    // Forgetting it makes the next selectRow() paint its row even when the number is the same.
    m_painted = -1;
    return true;
}

void MasterForm::cancelled() {
    try {
        reloadFilters();
    } catch (const db::DbError& e) {
        // A failure to reload the filters is reported, and the window still goes back to a record
        // below.
        reportDbError(QStringLiteral("The Record could not be Read."), e);
    }
    const qint64 shown = navigation().CurrentKey;
    // With cancelKeepsRecord and a current key of 12 the window returns to record 12; with no key
    // (0) or without the setting it goes to the newest.
    browse(m_master.cancelKeepsRecord && shown > 0 ? shown : kNavNewest);
    if (QWidget* focus = cancelFocus(); focus && focus->isEnabled())
        focus->setFocus();
    else
        focusBrowse();
}

// ---- The list ----------------------------------------------------------------------------------

ListQuery MasterForm::listQuery() const {
    // Fields id and title of table T without a condition give "SELECT id, title FROM T ORDER BY
    // id". The names and the condition become part of the SQL text, so what a user typed belongs
    // in the condition's Values, which travel as parameters. All four places are filled in one
    // pass, so a "%1" inside the condition is left alone.
    QStringList fields;
    for (const ListColumn& c : m_master.list)
        fields << c.field;
    const BrowseCondition where = browseWhere();
    return {QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                .arg(fields.join(QStringLiteral(", ")), m_master.table,
                     where.Text.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.Text, m_master.key),
            where.Values};
}

void MasterForm::refreshList() {
    // The rows are read before the grid is touched, so an error on opening the query leaves the
    // old list standing.
    const ListQuery query = listQuery();
    const db::Recordset rows = db::Recordset::open(query.sql, query.params);
    // Emptying and resizing the grid can change its current cell, which would otherwise come back
    // through rowChanged() as a navigation.
    m_selecting = true;
    m_grid->clearContents();
    m_grid->setRowCount(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < m_master.list.size(); ++c) {
            const QVariant value = rows.at(r, m_master.list.at(c).field);
            auto* item = new QTableWidgetItem(value.isNull() ? QString() : value.toString());
            item->setTextAlignment(gridAlignment(m_master.list.at(c).alignment));
            m_grid->setItem(r, c, item);
        }
    }
    // The new items carry no highlight, so there is no painted row to restore.
    m_painted = -1;
    m_selecting = false;
}

// Marks a row without loading its record. A row outside the list, such as -1, clears the current
// cell and the highlight.
void MasterForm::selectRow(int row) {
    m_selecting = true;
    if (row >= 0 && row < m_grid->rowCount()) {
        // The current cell is put in the first visible column: with column 0 hidden, row 5 becomes
        // cell (5, 1). The search stops at the last column even when all are hidden.
        int column = 0;
        while (column < m_grid->columnCount() - 1 && m_grid->isColumnHidden(column))
            ++column;
        m_grid->setCurrentCell(row, column);
        // The shown row stays within the scroll number of rows below the top visible row.
        const int top = m_grid->rowAt(0);
        // With row 10 at the top and scrollRows at 8, row 18 is just scrolled into view if needed,
        // while row 19 is set at the bottom edge.
        if (top >= 0 && row - top > m_master.scrollRows)
            m_grid->scrollToItem(m_grid->item(row, column), QAbstractItemView::PositionAtBottom);
        else
            m_grid->scrollToItem(m_grid->item(row, column));
    } else {
        m_grid->setCurrentCell(-1, -1);
    }
    // Repaints just when the row changes, and clears the old one first so that no two rows stay
    // highlighted.
    if (m_master.highlightRow && row != m_painted) {
        if (m_painted >= 0)
            paintRow(m_painted, false);
        if (row >= 0 && row < m_grid->rowCount())
            paintRow(row, true);
        m_painted = row;
    }
    m_selecting = false;
}

void MasterForm::selectKey(qint64 key) {
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, 0);
        // The key is compared as a number, so column 0 must show it plainly, without grouping or
        // other text.
        if (item && item->text().toLongLong() == key) {
            selectRow(r);
            return;
        }
    }
    selectRow(-1);
}

void MasterForm::paintRow(int row, bool painted) {
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        QTableWidgetItem* item = m_grid->item(row, c);
        if (!item)
            continue;
        // Empty brushes hand the cell back to the grid's own colours. Colours or bold type that a
        // window gave a cell itself are lost once the highlight has passed over it.
        item->setForeground(painted ? QBrush(Qt::white) : QBrush());
        item->setBackground(painted ? QBrush(QColor(0, 0, 255)) : QBrush());
        QFont font = item->font();
        font.setBold(painted);
        item->setFont(font);
    }
}

void MasterForm::showListRow(int row) {
    const QTableWidgetItem* item = m_grid->item(row, 0);
    if (!item)
        return;
    bool ok = false;
    const qint64 key = item->text().toLongLong(&ok);
    // A row whose first column is not a positive whole number has no record to go to, and the
    // window stays as it is.
    if (!ok || key <= 0)
        return;
    navigate(key);
    // Comes after navigate(), so the row that was asked for is the marked one, whatever the
    // navigation did to the selection.
    selectRow(row);
}

void MasterForm::rowClicked(int row) {
    // During an entry a click loads nothing unless the window allows the list then; otherwise it
    // would replace the typed values.
    if (m_selecting || (mode() != RecordMode::Browse && !m_master.listDuringEntry))
        return;
    showListRow(row);
}

void MasterForm::rowChanged(int row) {
    // A negative row means the grid has lost its current cell. Without followRow, moving with the
    // arrow keys marks rows but loads no record until one is clicked.
    if (m_selecting || !m_master.followRow || row < 0)
        return;
    if (mode() != RecordMode::Browse && !m_master.listDuringEntry)
        return;
    showListRow(row);
}

void MasterForm::moved(qint64 code) {
    Q_UNUSED(code);
}

} // namespace frame
