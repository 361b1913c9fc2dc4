/*
 * Runs a search window: filters at the top, a result grid below, and a chosen row handed back as a
 * key. Form_Load fits the window to its kind and disables the calling widget; the first show loads
 * the filters, and Show runs the statement supplied by searchStatement() and fills the grid.
 * Choosing a row by click, Enter or Space stores its key, emits chosen and closes the window,
 * which enables the caller again. Changing the reference number or a date empties the grid.
 * m_currentRs keeps the fetched rows behind the grid, and m_highlightedRow must be reset whenever
 * the grid's rows are replaced.
 */
#include "frame/SearchWindowBase.h"

#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Keys.h"
#include "platform/db/Numbers.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace frame {

namespace {

// Stands in the title and the caption label until Form_Load puts the kind's own caption there.
const QString kDesignCaption = QStringLiteral(" Search Window -");
constexpr int kWidthTwips = 10590;
constexpr int kHeightTwips = 6780;
constexpr int kMinRowTwips = 250;
// The most columns FillSearchGrid fills, however many the grid has.
constexpr int kColumns = 7;
const QColor kHighlightText(237, 216, 143);
const QColor kHighlightBack(0, 128, 0);

// A session without its own dates searches up to the working date.
QDate sessionDate(const QVariant& sessionId, bool to) {
    // Either end falls back to the working date when the session has no row or no valid date. A
    // database error is not caught here but passes to sessionChosen.
    const QString sql = to ? QStringLiteral("SELECT SessionTo FROM SessionInfo WHERE SessionID = ?")
                           : QStringLiteral("SELECT SessionFrom FROM SessionInfo WHERE SessionID = ?");
    const QDate date = db::Recordset::toDate(db::scalar(sql, {sessionId}));
    return date.isValid() ? date : AppSettings.WorkingDate;
}

void showDbError(const db::DbError& e) {
    EntryForm::reportDbError(QString(), e);
}

QLabel* labelFor(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

FormSpec searchWindowSpec(const QString& name) {
    FormSpec spec;
    spec.name = name;
    spec.caption = kDesignCaption;
    spec.widthTwips = kWidthTwips;
    spec.heightTwips = kHeightTwips;
    // With CustomizeWindowHint only the listed parts of the frame are asked for, so there is no
    // maximize button. showWindow() repeats the same set for the child window.
    spec.flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsLarge");
    return spec;
}

} // namespace

// The caller is only remembered here; it stays enabled until Form_Load.
SearchWindowBase::SearchWindowBase(const QString& name, QWidget* callingObject, int kind, QWidget* parent)
    : EntryForm(searchWindowSpec(name), parent), m_callingObject(callingObject), m_kind(kind) {
    // The opener may own the window; showWindow() hands a window it shows to its child window or to
    // Qt.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls();
}

// Covers a window destroyed without having been closed, which would otherwise leave the caller
// disabled for good.
SearchWindowBase::~SearchWindowBase() {
    releaseCaller();
}

void SearchWindowBase::buildControls() {
    // Without the main window's picture (set by the base), a light grey.
    if (!autoFillBackground()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(235, 235, 235));
        setPalette(palette);
        setAutoFillBackground(true);
    }

    lbl_Caption = labelFor(this, QStringLiteral("lbl_Caption"), kDesignCaption);
    lbl_Caption->setFont(ui::designFont(QStringLiteral("Arial"), 15, true));
    QPalette captionPalette = lbl_Caption->palette();
    captionPalette.setColor(QPalette::WindowText, QColor(13, 29, 66));
    lbl_Caption->setPalette(captionPalette);

    dbc_Session = new ui::DataCombo(this);
    dbc_Session->setObjectName(QStringLiteral("dbc_Session"));
    dbc_BusinessUnit = new ui::DataCombo(this);
    dbc_BusinessUnit->setObjectName(QStringLiteral("dbc_BusinessUnit"));
    txt_VNo = new QLineEdit(this);
    txt_VNo->setObjectName(QStringLiteral("txt_VNo"));
    txt_VNo->setAlignment(Qt::AlignCenter);
    txt_VNo->setEnabled(false);
    txt_refNo = new QLineEdit(this);
    txt_refNo->setObjectName(QStringLiteral("txt_refNo"));
    txt_refNo->setAlignment(Qt::AlignCenter);
    dtp_From = new ui::DatePicker(this);
    dtp_From->setObjectName(QStringLiteral("dtp_From"));
    dtp_To = new ui::DatePicker(this);
    dtp_To->setObjectName(QStringLiteral("dtp_To"));
    cmd_Clear = new QPushButton(QStringLiteral("C&lear"), this);
    cmd_Clear->setObjectName(QStringLiteral("cmd_Clear"));
    cmd_Show = new QPushButton(QStringLiteral("Sho&w"), this);
    cmd_Show->setObjectName(QStringLiteral("cmd_Show"));
    // Works together with m_showIsDefault: this marks the button, while enterPressed() goes by the
    // flag. Both are switched off when the grid gets the focus.
    cmd_Show->setDefault(true);
    Cmd_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    Cmd_Cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
    for (QPushButton* button : {cmd_Clear, cmd_Show, Cmd_Cancel})
        button->setAutoDefault(true); // Enter on a button that holds the focus presses it

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The highlighted row carries its own colours; a selection would paint over them.
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setWordWrap(true);
    Grid->verticalHeader()->setVisible(false);
    Grid->verticalHeader()->setMinimumSectionSize(ui::twipsToPixels(kMinRowTwips));
    Grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Two minimum rows high, 500 twips, so a wrapped heading has room for a second line.
    Grid->horizontalHeader()->setFixedHeight(ui::twipsToPixels(2 * kMinRowTwips));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The grid chooses with Enter and Space; the date boxes' ticks take Enter like the boxes.
    Grid->installEventFilter(this);
    dtp_From->checkBox()->installEventFilter(this);
    dtp_To->checkBox()->installEventFilter(this);

    auto* filters = new QGridLayout;
    filters->addWidget(labelFor(this, QStringLiteral("lbl_Session"), QStringLiteral("Session :")), 0, 0);
    filters->addWidget(dbc_Session, 1, 0);
    filters->addWidget(labelFor(this, QStringLiteral("lbl_BusinessUnit"), QStringLiteral("Business Unit :")),
                       0, 1);
    filters->addWidget(dbc_BusinessUnit, 1, 1);
    filters->addWidget(labelFor(this, QStringLiteral("lbl_VNo"), QStringLiteral("V, No :")), 0, 2, 1, 2);
    filters->addWidget(txt_VNo, 1, 2);
    filters->addWidget(txt_refNo, 1, 3);
    filters->addWidget(labelFor(this, QStringLiteral("lbl_From"), QStringLiteral("Date From :")), 0, 4);
    filters->addWidget(dtp_From, 1, 4);
    filters->addWidget(labelFor(this, QStringLiteral("lbl_To"), QStringLiteral("Date To :")), 0, 5);
    filters->addWidget(dtp_To, 1, 5);
    filters->addWidget(cmd_Clear, 1, 6);
    filters->setColumnStretch(0, 3);
    filters->setColumnStretch(1, 3);
    filters->setColumnStretch(2, 1);
    filters->setColumnStretch(3, 1);

    // An empty slot for further controls. Its stretch takes the spare width, which keeps Show and
    // Cancel at the right edge.
    m_extraRow = new QHBoxLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(m_extraRow, 1);
    buttons->addWidget(cmd_Show);
    buttons->addWidget(Cmd_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Caption);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    layout->addWidget(Grid, 1);
    layout->addWidget(StatusBar1);

    // activated and textEdited fire only for the user's own choice or typing. Filling the list
    // from code therefore does not run sessionChosen and overwrite the dates set by loadFilters.
    connect(dbc_Session, &QComboBox::activated, this, &SearchWindowBase::sessionChosen);
    connect(dbc_Session->lineEdit(), &QLineEdit::textEdited, this, &SearchWindowBase::sessionChosen);
    // textChanged also fires when code changes the text, so clearing the box empties the grid as
    // well.
    connect(txt_refNo, &QLineEdit::textChanged, this, &SearchWindowBase::ClearResultGrid);
    // An end date means nothing without a start date, so unticking From unticks To. Code that
    // ticks both has to tick From first.
    connect(dtp_From, &ui::DatePicker::changed, this, [this] {
        ClearResultGrid();
        if (!dtp_From->isChecked())
            dtp_To->setChecked(false);
    });
    connect(dtp_To, &ui::DatePicker::changed, this, &SearchWindowBase::ClearResultGrid);
    connect(cmd_Clear, &QPushButton::clicked, this, &SearchWindowBase::clearFilters);
    connect(cmd_Show, &QPushButton::clicked, this, &SearchWindowBase::cmd_Show_Click);
    connect(Cmd_Cancel, &QPushButton::clicked, this, &SearchWindowBase::closeWindow);
    // Arrow keys, clicks and setCurrentCell all arrive here, so the highlight follows the current
    // cell whichever way it moved.
    connect(Grid, &QTableWidget::currentCellChanged, this, &SearchWindowBase::HighlightGridRow);
    // The clicked cell is made current first, because ReturnSelectedRow reads the grid's current
    // row.
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        Grid->setCurrentCell(row, column);
        ReturnSelectedRow();
    });
}

// Prepares the window for its kind before it is shown. Without a kind, the title and grid columns
// are left as they are; a kind with no columns changes only the title.
void SearchWindowBase::Form_Load(const std::optional<Kind>& kind, const QList<QWidget*>& extras) {
    m_exists = true;
    m_kindInfo = kind;
    if (kind) {
        setWindowTitle(kind->caption);
        if (!kind->columns.isEmpty())
            GridColumns(Grid, kind->columns);
    }
    lbl_Caption->setText(windowTitle());
    // The caller stays disabled while the window is open. The flag records that this window did
    // it, so that releaseCaller() undoes nothing else.
    if (m_callingObject) {
        m_callingObject->setEnabled(false);
        m_callerDisabled = true;
    }

    QList<QWidget*> order{dbc_Session,          txt_refNo,          dbc_BusinessUnit,   dtp_From->checkBox(),
                          dtp_From->dateEdit(), dtp_To->checkBox(), dtp_To->dateEdit(), cmd_Clear};
    // Extra controls come between Clear and Show in the tab order, and each widget is then chained
    // to the one before it.
    order << extras << cmd_Show << Grid << Cmd_Cancel;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The box only displays the kind's prefix, so the focus should pass it by.
    txt_VNo->setFocusPolicy(Qt::NoFocus);
}

QWidget* SearchWindowBase::firstFocus() const {
    return dbc_Session;
}

void SearchWindowBase::showEvent(QShowEvent* event) {
    EntryForm::showEvent(event);
    // At the show itself, not at the base's later first activation: the opener may search as soon
    // as open() returns.
    if (!m_filtersLoaded) {
        // Set before loading, so hiding and showing the window again keeps the filters the user
        // has set.
        m_filtersLoaded = true;
        loadFilters();
    }
}

void SearchWindowBase::loadFilters() {
    // The range opens as the application's session start up to the working date, not the dates of
    // the session preselected in the list.
    dtp_From->setDate(AppSettings.SessionFrom);
    dtp_To->setDate(AppSettings.WorkingDate);
    dtp_From->setChecked(true);
    dtp_To->setChecked(true);
    // A failed fill is reported and the window still opens. If the session list fails, the
    // business units are not loaded either, since both are filled in one go.
    try {
        FillCombo();
    } catch (const db::DbError& e) {
        showDbError(e);
    }
    setStatusText(QStringLiteral("Ready"));
    txt_VNo->setText(m_kindInfo ? m_kindInfo->prefix : QString());
}

void SearchWindowBase::FillCombo() {
    // setRows comes before setBoundText because the key chosen must be among the rows. An empty
    // result selects nothing.
    const auto fill = [](ui::DataCombo* list, const db::Recordset& rows, const QString& shown,
                         const QString& key, bool chooseFirst) {
        list->setRows(rows, shown, key);
        if (chooseFirst && !rows.isEmpty())
            list->setBoundText(rows.at(0, key));
    };
    // Sorted by SessionID descending, so the first row, which is preselected, is the session with
    // the highest ID.
    fill(dbc_Session,
         db::Recordset::open(
             QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo ORDER BY SessionID DESC")),
         QStringLiteral("SessionTitle"), QStringLiteral("SessionID"), true);
    // businessUnitOrder() is joined into the SQL as text, so it must return fixed column names,
    // never input. Whether the first unit is preselected is left to preselectsBusinessUnit().
    fill(dbc_BusinessUnit,
         db::Recordset::open(
             QStringLiteral("SELECT BusinessUnitID, BusinessUnitTitle FROM gen_BusinessUnitsInfo "
                            "WHERE Discontinue = 0 ORDER BY ") +
             businessUnitOrder()),
         QStringLiteral("BusinessUnitTitle"), QStringLiteral("BusinessUnitID"), preselectsBusinessUnit());
}

void SearchWindowBase::sessionChosen() {
    const QVariant session = dbc_Session->boundText();
    // These hold when no session is bound, so emptying the box brings back the range the window
    // opened with.
    QDate from = AppSettings.SessionFrom;
    QDate to = AppSettings.WorkingDate;
    try {
        if (!session.isNull()) {
            // Both dates are read before either box is touched, so a database error on the second
            // leaves the old range whole.
            from = sessionDate(session, false);
            to = sessionDate(session, true);
        }
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    dtp_From->setDate(from);
    dtp_To->setDate(to);
    // Choosing a session ticks both dates again even if the user had unticked them.
    dtp_From->setChecked(true);
    dtp_To->setChecked(true);
}

void SearchWindowBase::GridColumns(QTableWidget* grid, const QVariantList& columns) {
    SetGridHeader(grid, columns);
    // The grid is a parameter, so only new columns on the window's own grid void the remembered
    // highlight.
    if (grid == Grid)
        m_highlightedRow = -1;
}

void SearchWindowBase::ClearResultGrid() {
    // Only the display is emptied; m_currentRs keeps its rows until the next search replaces them.
    Grid->setRowCount(0);
    m_highlightedRow = -1;
}

void SearchWindowBase::setStatusText(const QString& text) {
    StatusBar1->showMessage(text);
}

bool SearchWindowBase::refNoTyped() const {
    return !txt_refNo->text().isEmpty();
}

// Gives 0 when the text yields no number or one that cannot be a key. refNoTyped() tells that case
// apart from an empty box, which also gives 0.
qint64 SearchWindowBase::typedRefNo() const {
    const std::optional<qint64> number = db::leadingKey(txt_refNo->text());
    return number && db::isStorableKey(*number) ? *number : 0;
}

// Each piece starts with " AND", so the statement must already have a WHERE condition, and its own
// values must already be in params. Column names are pasted into the text and must be fixed; the
// values are bound.
void SearchWindowBase::appendCommonConditions(Statement& statement, const QString& sessionColumn,
                                              const QString& unitColumn, const QString& dateColumn) const {
    const QVariant session = dbc_Session->boundText();
    if (!session.isNull()) {
        statement.sql += QStringLiteral(" AND %1 = ?").arg(sessionColumn);
        statement.params << session;
    }
    const QVariant unit = dbc_BusinessUnit->boundText();
    if (!unit.isNull()) {
        statement.sql += QStringLiteral(" AND %1 = ?").arg(unitColumn);
        statement.params << unit;
    }
    // Without From there is no date condition at all, even if To is ticked.
    if (!dtp_From->isChecked())
        return;
    if (dtp_To->isChecked()) {
        // BETWEEN includes both ends. With From alone, the branch below asks for that single day,
        // not for everything since.
        statement.sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(dateColumn);
        statement.params << dtp_From->date() << dtp_To->date();
    } else {
        statement.sql += QStringLiteral(" AND %1 = ?").arg(dateColumn);
        statement.params << dtp_From->date();
    }
}

// The chosen session stays, so the next search is still limited to it. A null business unit and
// unticked dates make appendCommonConditions leave those conditions out.
void SearchWindowBase::clearFilters() {
    ClearResultGrid();
    dbc_BusinessUnit->setBoundText(QVariant());
    txt_refNo->clear();
    dtp_To->setChecked(false);
    dtp_From->setChecked(false);
    setStatusText(QStringLiteral("Ready..."));
}

void SearchWindowBase::cmd_Show_Click() {
    m_highlightedRow = -1;
    try {
        FillSearchGrid();
    } catch (const db::DbError& e) {
        showDbError(e);
    }
    // Happens after a failed search too. Taking the focus ends Show's role as default button, so
    // the next Enter chooses a row instead of searching again.
    Grid->setFocus();
}

void SearchWindowBase::FillSearchGrid() {
    const std::optional<Statement> statement = searchStatement();
    // No statement means no search: the rows and the status text stay as they were.
    if (!statement)
        return;
    // Opened before the grid is cleared, so a query that throws leaves the earlier results on
    // screen.
    m_currentRs = db::Recordset::open(statement->sql, statement->params);
    ClearResultGrid();
    const int count = m_currentRs.recordCount();
    setStatusText(QString::number(count) + QStringLiteral(" Items Found."));
    const QStringList fields = resultFields();
    const int columns = std::min(Grid->columnCount(), kColumns);
    Grid->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        m_currentRs.move(row);
        for (int column = 0; column < columns; ++column) {
            // value() gives an empty string past the end of the list, so a grid with more columns
            // than fields gets blank cells, as it does for null values.
            const QString field = fields.value(column);
            QString text;
            if (!field.isEmpty() && !m_currentRs.isNull(field)) {
                // Formatting goes by position: resultFields() must name a date field fourth and a
                // money field fifth. The C locale keeps month names English on every system, so 5
                // March 2024 shows as 05-Mar-2024.
                if (column == 3)
                    text = QLocale::c().toString(m_currentRs.date(field), QStringLiteral("dd-MMM-yyyy"));
                else if (column == 4)
                    text = m_currentRs.money(field).toPlainString();
                else
                    text = m_currentRs.text(field);
            }
            auto* item = new QTableWidgetItem(text);
            // The alignment is stored as a number in the heading's UserRole data, so each cell
            // lines up as its column's heading prescribes.
            if (const QTableWidgetItem* header = Grid->horizontalHeaderItem(column))
                item->setTextAlignment(Qt::Alignment(header->data(Qt::UserRole).toInt()));
            Grid->setItem(row, column, item);
        }
    }
    m_currentRs.moveFirst();
    // Done after the cells exist, because it fires currentCellChanged and HighlightGridRow can
    // only paint items that are there.
    if (count > 0 && columns > 1)
        Grid->setCurrentCell(0, 1);
}

void SearchWindowBase::HighlightGridRow() {
    const int row = Grid->currentRow();
    // Moving sideways within the highlighted row changes nothing, so nothing is repainted.
    if (row < 0 || row == m_highlightedRow)
        return;
    // The bounds test guards against a remembered row that no longer exists after the grid has
    // shrunk.
    if (m_highlightedRow >= 0 && m_highlightedRow < Grid->rowCount())
        paintRow(m_highlightedRow, false);
    paintRow(row, true);
    m_highlightedRow = row;
}

void SearchWindowBase::paintRow(int row, bool highlighted) {
    for (int column = 0; column < Grid->columnCount(); ++column) {
        QTableWidgetItem* item = Grid->item(row, column);
        if (!item)
            continue;
        QFont font = item->font();
        font.setBold(highlighted);
        item->setFont(font);
        if (highlighted) {
            item->setForeground(kHighlightText);
            item->setBackground(kHighlightBack);
        } else {
            // An empty value removes the item's own colour, so the cell goes back to the grid's
            // palette rather than to a fixed one.
            item->setData(Qt::ForegroundRole, QVariant());
            item->setData(Qt::BackgroundRole, QVariant());
        }
    }
}

// Reads the key from the first cell of the current row, so the first result field must be a
// whole-number key. A missing cell or text such as "" or "12a" leaves the window open with nothing
// chosen.
void SearchWindowBase::ReturnSelectedRow() {
    const int row = Grid->currentRow();
    const QTableWidgetItem* key = row >= 0 ? Grid->item(row, 0) : nullptr;
    if (!key)
        return;
    bool whole = false;
    const qint64 id = key->text().toLongLong(&whole);
    if (!whole)
        return;
    m_selectedId = id;
    const QString keyField = resultFields().value(0);
    // Moves the recordset to the chosen record by its key. If the key is not found, the recordset
    // is left at its end.
    m_currentRs.moveFirst();
    while (!m_currentRs.eof() && m_currentRs.integer(keyField) != id)
        m_currentRs.moveNext();
    // Emitted once the key is stored and the record is current, and before closing, so a directly
    // connected receiver runs while the window still exists and the caller is still disabled.
    Q_EMIT chosen(id);
    closeWindow();
}

bool SearchWindowBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && event->type() == QEvent::FocusIn) {
        m_showIsDefault = false;
        cmd_Show->setDefault(false);
        HighlightGridRow();
        // The event is only observed; the grid must still receive it to handle its own focus.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return EntryForm::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Consumed here, so the key does not go on to the grid or to the base class's Enter handling.
    if (watched == Grid && (isEnter(key) || key->key() == Qt::Key_Space)) {
        ReturnSelectedRow();
        return true;
    }
    if ((watched == dtp_From->checkBox() || watched == dtp_To->checkBox()) && isEnter(key)) {
        enterPressed(static_cast<QWidget*>(watched));
        return true;
    }
    return EntryForm::eventFilter(watched, event);
}

void SearchWindowBase::enterPressed(QWidget* control) {
    if (!control)
        return;
    // Until the grid has had the focus, Enter in a box searches, as a default button would.
    if (m_showIsDefault)
        cmd_Show->click();
    else
        enterInBox(control);
}

void SearchWindowBase::escapePressed() {
    closeWindow();
}

void SearchWindowBase::closeWindow() {
    // Inside an MDI area the frame is the one to close; it closes this widget in turn, so
    // closeEvent runs on both paths.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void SearchWindowBase::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A refused close keeps the window open, so the caller must stay disabled.
    if (!event->isAccepted())
        return;
    m_exists = false;
    releaseCaller();
}

// Runs from closeEvent and again from the destructor. Clearing the flag makes the second call do
// nothing, so a caller disabled for another reason in between is not enabled by mistake.
void SearchWindowBase::releaseCaller() {
    if (m_callerDisabled && m_callingObject)
        m_callingObject->setEnabled(true);
    m_callerDisabled = false;
}

void SearchWindowBase::showWindow(SearchWindowBase* window) {
    MainWindowServices* services = MainWindowServices::instance();
    QMdiArea* area = services ? services->mdiArea() : nullptr;
    if (!area) {
        // With no MDI area the window stands alone and Qt deletes it on closing, so the opener
        // must not delete it as well.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Makes the child window the parent, which is what closeWindow() looks for, and also the
    // owner: deleting it on close deletes the search window too.
    sub->setWidget(window);
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->setWindowTitle(window->windowTitle());
    area->addSubWindow(sub);
    sub->show();
    area->setActiveSubWindow(sub);
}

} // namespace frame
