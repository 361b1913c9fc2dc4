/*
 * Runs a window that shows, enters, edits, deletes and prints documents made of a header, a grid
 * of lines and totals under it. The constructors make the buttons and browse controls, and
 * layOutDocument() has to run next, because it creates the grid and the line strip that the other
 * methods use. In an entry a line travels from the strip to the grid through addLine() and back
 * through lineDoubleClicked(). The grid holds the lines as text, and recalcTotals() works from
 * that text. Reading, writing and deleting go through store(), while showHeader(), validateLine(),
 * takeBack() and similar hooks supply what differs between documents.
 */
#include "frame/forms/DocumentForm.h"

#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/ReportPreview.h"
#include "frame/SearchWindowBase.h"
#include "frame/core/AppSettings.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Design.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/TypingLimit.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace frame {

namespace {

// Where a line's values are kept: on its first cell (the header items keep their alignment in
// Qt::UserRole).
constexpr int kLineValueRole = Qt::UserRole + 1;

int tw(int twips) {
    return ui::twipsToPixels(twips);
}

// Accepts null, so callers can pass the control of m_fields.value(0) even when the strip has no
// fields.
void focusIfEnabled(QWidget* control) {
    if (control && control->isEnabled())
        control->setFocus();
}

RecordSpec followingRights(RecordSpec record) {
    record.followRights = true;
    return record;
}

} // namespace

// Turns the plain rows of load() into grid lines in the same order, each with an empty value
// beside its cells.
QList<GridLine> DocumentStore::loadLines(qint64 id) {
    QList<GridLine> lines;
    for (QStringList& cells : load(id))
        lines.append({std::move(cells), {}});
    return lines;
}

// Gives the settings that document windows share; a caller can change the returned copy before
// handing it to the constructor.
DocumentWindow documentWindow(const QString& menuKey, int widthTwips) {
    DocumentWindow w;
    w.form.menuKey = menuKey;
    w.form.widthTwips = widthTwips;
    w.form.flags = kDocumentWindowFlags;
    w.form.backgroundList = QStringLiteral("img_Desktop1");
    w.form.backgroundKey = QStringLiteral("reportGraphics");
    w.record.noRowTitle = QStringLiteral("Edit Validation");
    w.record.editTitle.clear();
    w.record.recordStatus = QStringLiteral("Record:%1/%2");
    // The repeated %1 puts the same number on both sides of the slash, where recordStatus takes
    // two different ones.
    w.record.newStatus = QStringLiteral("Record:%1/%1");
    w.record.changeCount = QStringLiteral("ChangeCount");
    w.document.strip.session = true;
    w.document.strip.number = true;
    w.document.strip.autoPrint = true;
    return w;
}

// The record is copied into the base rather than moved, because m_readFailure still reads it once
// the base has been built.
DocumentForm::DocumentForm(FormSpec spec, RecordSpec record, DocumentSpec document, QWidget* parent)
    : RecordForm(std::move(spec), followingRights(record), parent), m_document(std::move(document)),
      m_readFailure(record.readFailure) {
    makeNavigationButtons();
    m_print = makeButton(QStringLiteral("cmd_Print"), QStringLiteral("&Print"));
    m_search = makeButton(QStringLiteral("cmd_Search"), QStringLiteral("Searc&h"));
    // The document's buttons take Enter when they have the focus.
    for (QPushButton* button : {newButton(), editButton(), deleteButton(), m_print, firstButton(),
                                previousButton(), nextButton(), lastButton(), m_search, closeButton()})
        button->setAutoDefault(true);
    connect(m_print, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_search, &QPushButton::clicked, this, [this] { searchClicked(); });
    m_statusPanel = new QLabel(statusBar());
    // The parameter spec has been moved from by now and hides the accessor of the same name, so
    // the width is read from the base through this->spec().
    m_statusPanel->setMinimumWidth(tw(this->spec().widthTwips) - tw(240));
    statusBar()->addWidget(m_statusPanel, 1);
    m_strip = new QWidget(this);
    m_stripLayout = new QGridLayout(m_strip);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);
    m_stripLayout->setVerticalSpacing(0);
    buildBrowseStrip();
}

DocumentForm::DocumentForm(DocumentWindow window, QWidget* parent)
    : DocumentForm(std::move(window.form), std::move(window.record), std::move(window.document), parent) {}

// Makes just the controls the strip asks for. m_printStyle and m_autoPrint are tested for null
// wherever they are used later, but the session and number methods use m_session and m_number
// directly, so a window calling those needs strip.session and strip.number switched on.
void DocumentForm::buildBrowseStrip() {
    const BrowseStrip& strip = m_document.strip;
    if (strip.session) {
        m_session = new ui::DataCombo(this);
        m_session->setObjectName(QStringLiteral("dbc_Session"));
        if (strip.sessionBrowses)
            connect(m_session, &QComboBox::currentIndexChanged, this, &DocumentForm::sessionChanged);
    }
    if (strip.number) {
        m_number = new QLineEdit(this);
        m_number->setObjectName(QStringLiteral("txt_VNo"));
        m_number->setAlignment(Qt::AlignCenter | Qt::AlignVCenter);
        m_go = new QPushButton(QStringLiteral("&Go"), this);
        m_go->setObjectName(QStringLiteral("cmd_GO"));
        connect(m_go, &QPushButton::clicked, this, &DocumentForm::goClicked);
    }
    if (strip.printStyle) {
        if (!strip.printStyleCaption.isEmpty())
            m_printStyleCaption = new QLabel(strip.printStyleCaption, this);
        m_printStyle = new QComboBox(this);
        m_printStyle->setObjectName(QStringLiteral("cbo_PrintStyle"));
        if (m_printStyleCaption)
            m_printStyleCaption->setBuddy(m_printStyle);
    }
    if (strip.autoPrint) {
        m_autoPrint = new QCheckBox(QStringLiteral("Auto Print"), this);
        m_autoPrint->setObjectName(QStringLiteral("chk_AutoPrint"));
    }
}

// ---- Building --------------------------------------------------------------------------------------

void DocumentForm::layOutDocument(QWidget* header, const QList<StripField>& strip,
                                  const QList<QWidget*>& printOptions, QWidget* charges) {
    // Kept for later: addLine() and entryStarted() put the focus on the first field, and
    // enterPressed() compares controls with this list.
    m_fields = strip;
    // The base's print options stand first beside Print.
    for (QWidget* option : {static_cast<QWidget*>(m_printStyleCaption), static_cast<QWidget*>(m_printStyle),
                            static_cast<QWidget*>(m_autoPrint)})
        if (option && !(option == m_autoPrint && m_document.strip.autoPrintByTotals))
            m_printOptions << option;
    m_printOptions << printOptions;
    m_linesFrame = new QFrame(this);
    m_linesFrame->setObjectName(QStringLiteral("fra_Lines"));
    m_linesFrame->setFrameShape(QFrame::StyledPanel);
    m_linesFrame->setFixedHeight(tw(m_document.linesFrameTwips));
    m_strip->setParent(m_linesFrame);
    // The strip is placed by hand inside the frame, and arrangeForMode() later corrects its height
    // and fits the grid around it.
    m_strip->setGeometry(tw(60), tw(30), tw(spec().widthTwips - 400), tw(m_document.stripHeightTwips));
    // Captions go in row 0 and controls in row 1, one column a field. With four fields these fill
    // columns 0 to 3, which leaves column 4 for Add and column 5 for Clear.
    for (int c = 0; c < strip.size(); ++c) {
        auto* caption = new QLabel(strip[c].caption, m_strip);
        caption->setBuddy(strip[c].control);
        m_stripLayout->addWidget(caption, 0, c);
        m_stripLayout->addWidget(strip[c].control, 1, c);
        if (strip[c].stretch > 0)
            m_stripLayout->setColumnStretch(c, strip[c].stretch);
    }
    m_add = new QPushButton(QStringLiteral("&Add "), m_strip);
    m_add->setObjectName(QStringLiteral("cmd_AddEntry"));
    m_clearLine = new QPushButton(QStringLiteral("Clea&r "), m_strip);
    m_clearLine->setObjectName(QStringLiteral("cmd_ClearEntry"));
    m_stripLayout->addWidget(m_add, 1, int(strip.size()));
    m_stripLayout->addWidget(m_clearLine, 1, int(strip.size()) + 1);
    // Changing a widget's parent hides it, so the strip has to be shown again after its move into
    // the frame.
    m_strip->show();

    // The grid maker takes one flat list with three entries for each column: caption, width in
    // twips and alignment, in that order.
    QVariantList columns;
    for (const GridColumn& column : m_document.columns)
        columns << column.caption << column.widthTwips << column.align;
    m_grid = MakeLinesGrid(m_linesFrame, columns, m_document.gridHeaderScale);

    auto* holder = new QWidget(this);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(placeLines(m_linesFrame), 1);
    holderLayout->addWidget(buildTotals(charges));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(tw(120), tw(90), tw(120), 0);
    layout->addWidget(header, m_document.lineGrid ? 0 : 1);
    // A document without a line grid hides the holder but still has its grid and total boxes, so
    // clearFields(), showRecord() and recalcTotals() need no special case.
    if (m_document.lineGrid)
        layout->addWidget(holder, 1);
    else
        holder->hide();
    layout->addWidget(buildButtonStrip(m_printOptions));
    layout->addWidget(statusBar());
    setTabChain(charges);

    connect(m_add, &QPushButton::clicked, this, &DocumentForm::addLine);
    connect(m_clearLine, &QPushButton::clicked, this, [this] { clearLine(); });
    // One slot serves both signals. It ignores the row they carry and asks the grid for its
    // current row.
    if (m_document.takeBackOnClick)
        connect(m_grid, &QTableWidget::cellClicked, this, &DocumentForm::lineDoubleClicked);
    else
        connect(m_grid, &QTableWidget::cellDoubleClicked, this, &DocumentForm::lineDoubleClicked);
    // A window of a declared height gives the lines what its other parts leave, or takes from them
    // what its parts need more at the program's fonts, down to three quarters of the lines' designed
    // height; one without takes the height its parts need.
    int height = sizeHint().height();
    const int declared = tw(spec().heightTwips);
    if (declared > 0) {
        const int frame = m_linesFrame->maximumHeight();
        // With a designed frame of 400 pixels, parts needing 700 and a declared height of 650, the
        // lines get 400 + 650 - 700 = 350 and the window ends at 650. With 550 declared the sum
        // gives 250, the floor of 300 wins, and the window ends at 600, taller than declared.
        const int lines = std::max(frame + declared - height, frame * 3 / 4);
        m_linesFrame->setFixedHeight(lines);
        height += lines - frame;
    }
    setFixedHeight(height);
}

// Adds one disabled box for each entry of m_document.totals, in the same order. recalcTotals()
// pairs boxes and totals by index, so the two lists must stay in step.
QWidget* DocumentForm::buildTotals(QWidget* charges) {
    auto* totals = new QWidget(this);
    auto* column = new QVBoxLayout(totals);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    if (charges)
        column->addWidget(charges);
    if (m_autoPrint && m_document.strip.autoPrintByTotals)
        row->addWidget(m_autoPrint);
    row->addStretch();
    for (const LineTotal& total : m_document.totals) {
        auto* box = new QLineEdit(totals);
        box->setObjectName(total.name);
        box->setEnabled(false);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* caption = new QLabel(total.caption, totals);
        caption->setBuddy(box);
        row->addWidget(caption);
        row->addWidget(box);
        m_totalBoxes << box;
    }
    return totals;
}

QWidget* DocumentForm::buildButtonStrip(const QList<QWidget*>& printOptions) {
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* w : {editButton(), deleteButton(), m_print, firstButton(), previousButton(),
                           nextButton(), lastButton(), m_search})
        ui::shrinkToCaption(w);
    // The New and Close buttons read other captions in an entry.
    ui::shrinkToCaption(newButton(), {newCaption(RecordMode::New), newCaption(RecordMode::Edit)});
    ui::shrinkToCaption(closeButton(), {closeCaption(RecordMode::Edit)});
    for (QWidget* w : {newButton(), editButton(), deleteButton(), m_print})
        row->addWidget(w);
    for (QWidget* option : printOptions) {
        ui::keepWidth(option);
        row->addWidget(option);
    }
    // This stretch and the one after the loop share the spare width, which keeps the navigation
    // buttons between the record buttons and Close.
    row->addStretch();
    for (QWidget* w : {firstButton(), previousButton(), nextButton(), lastButton(), m_search})
        row->addWidget(w);
    row->addStretch();
    row->addWidget(closeButton());
    return strip;
}

// The base made the record buttons first; the tab order runs header, strip, grid, totals, buttons.
void DocumentForm::setTabChain(QWidget* charges) {
    // The chain is collected first and linked afterwards, pair by pair. Among the charges,
    // controls that pass their focus to a proxy are left out, as are controls already listed,
    // since a widget can hold just one place in the order.
    QList<QWidget*> chain;
    for (const StripField& field : std::as_const(m_fields))
        chain << field.control;
    chain << m_add << m_clearLine << m_grid;
    if (m_autoPrint && m_document.strip.autoPrintByTotals)
        chain << m_autoPrint;
    for (QLineEdit* box : std::as_const(m_totalBoxes))
        chain << box;
    // The charges in the order they stand, so that Enter in the last of them goes on to the buttons.
    if (charges)
        for (QWidget* control : charges->findChildren<QWidget*>())
            if ((control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() &&
                !chain.contains(control))
                chain << control;
    // Add, Clear and the grid are in the chain whatever the document has, so there is a last
    // widget here: the grid itself, or a later check box, total or charge. showEvent() hangs the
    // buttons behind it again.
    m_lastBeforeButtons = chain.last();
    chain << buttonChain();
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// Lists the buttons in the order buildButtonStrip() lays them out. An Auto Print box that stands
// by the totals is not in m_printOptions, so it does not turn up here a second time.
QList<QWidget*> DocumentForm::buttonChain() const {
    QList<QWidget*> chain{newButton(), editButton(), deleteButton(), m_print};
    chain << m_printOptions << firstButton() << previousButton() << nextButton() << lastButton() << m_search
          << closeButton();
    return chain;
}

void DocumentForm::showEvent(QShowEvent* event) {
    // The window's own order of its header, set after the base's, leaves the buttons ahead of the
    // header in the round of the focus, where Enter, which never goes round, cannot reach them from
    // the last box: they follow it again.
    if (!m_buttonsChained && m_lastBeforeButtons) {
        // Set at the first show, so hiding and showing the window again does not rebuild the
        // order.
        m_buttonsChained = true;
        QWidget* previous = m_lastBeforeButtons;
        for (QWidget* button : buttonChain()) {
            setTabOrder(previous, button);
            previous = button;
        }
    }
    RecordForm::showEvent(event);
}

// ---- Lines -----------------------------------------------------------------------------------------

QStringList DocumentForm::lineCells(int row) const {
    // A cell without an item reads as an empty string, so the list has one entry for each column
    // and its indexes match the column numbers.
    QStringList cells;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QTableWidgetItem* item = m_grid->item(row, c);
        cells << (item ? item->text() : QString());
    }
    return cells;
}

// The value rides on the item of column 0, where replaceLine() put it; a row without that item
// gives an invalid QVariant.
QVariant DocumentForm::lineValue(int row) const {
    const QTableWidgetItem* item = m_grid->item(row, 0);
    return item ? item->data(kLineValueRole) : QVariant();
}

int DocumentForm::lineCount() const {
    return m_grid->rowCount();
}

QList<QStringList> DocumentForm::lines() const {
    QList<QStringList> all;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        all << lineCells(r);
    return all;
}

// Counts one more than the lines, and the from and back numbers of a GridScroll are measured in
// this count.
int DocumentForm::gridRows() const {
    return m_grid->rowCount() + 1;
}

// A rule whose from is 0 does nothing. With from 8 and back 5, a grid of 10 lines counts 11 rows,
// which reaches 8, so the bar goes to 11 - 5 - 1 = 5; with 6 lines the count is 7 and the grid
// stays where it is.
void DocumentForm::scroll(const GridScroll& rule) {
    if (rule.from > 0 && gridRows() >= rule.from)
        m_grid->verticalScrollBar()->setValue(qMax(0, gridRows() - rule.back - 1));
}

// Serves both loading and entry. The new row has no items until replaceLine() makes them, and the
// totals are left to the caller, so that loading many lines adds them up once.
void DocumentForm::appendLine(const QStringList& cells, const QVariant& value) {
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    replaceLine(row, cells, value);
    scroll(m_document.appended);
}

// A row outside the grid is ignored. Cells beyond the last column are dropped, and columns beyond
// the given cells keep the text they had. The totals are not touched, so a caller that changes an
// amount has to run recalcTotals().
void DocumentForm::replaceLine(int row, const QStringList& cells, const QVariant& value) {
    if (row < 0 || row >= m_grid->rowCount())
        return;
    for (int c = 0; c < cells.size() && c < m_grid->columnCount(); ++c) {
        QTableWidgetItem* item = m_grid->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            m_grid->setItem(row, c, item);
        }
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // The header item carries the column's alignment in Qt::UserRole; the left alignment above
        // serves a column without a header item.
        if (const QTableWidgetItem* head = m_grid->horizontalHeaderItem(c))
            alignment = Qt::Alignment(head->data(Qt::UserRole).toInt());
        // Urdu reads from the right, as the Urdu boxes stand.
        if (cells[c].isRightToLeft())
            alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
        item->setTextAlignment(alignment);
        item->setText(cells[c]);
        // The value is stored together with the first cell, so a line given without cells keeps no
        // value.
        if (c == 0)
            item->setData(kLineValueRole, value);
    }
}

db::Currency DocumentForm::cellAmount(const QString& text) const {
    return db::Currency::fromString(text.trimmed());
}

// Adds up each total afresh from the grid's text, so it can run after any change of the lines. The
// hook at the end runs once all boxes are filled and can therefore read the new sums.
void DocumentForm::recalcTotals() {
    for (int t = 0; t < m_document.totals.size(); ++t) {
        const LineTotal& total = m_document.totals[t];
        db::Currency sum;
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            const QStringList cells = lineCells(r);
            // A total without a counts test takes in each line; otherwise the test sees all the
            // cells of the line. If lines of 100 and 50 stand in the grid and the test turns down
            // the second, the sum is 100.
            if (!total.counts || total.counts(cells))
                sum += cellAmount(cells.value(total.column));
        }
        m_totalBoxes[t]->setText(sum.toPlainString());
    }
    totalsRecalculated();
}

// Judges the key by the text the box would hold with it added at the end, and answers true when
// the key is to be dropped. Keys that type nothing leave first, because the code below reads the
// first character of the key's text.
bool DocumentForm::refusesNumberKey(const QLineEdit* box, const QKeyEvent* key) {
    // Enter, Tab, Escape, Backspace and the editing keys type no text.
    if (!ui::typesText(key))
        return false;
    const QString text = key->text();
    const char16_t k = text.at(0).unicode();
    // After "12" a point gives "12." and passes, and a 5 then gives "12.5"; a second point is
    // dropped. A point typed into an empty box is dropped too, since the pattern wants a digit
    // with it.
    static const QRegularExpression numeric(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    bool drop = !numeric.match(box->text() + text).hasMatch();
    if (k == u' ' || k == u'$' || k == u'+' || k == u',' || k == u'-')
        drop = true;
    return drop;
}

void DocumentForm::watchKeys(const QList<QWidget*>& controls) {
    // Installed once: a second install would put the form before filters installed since.
    for (QWidget* control : controls)
        if (control && !m_keyControls.contains(control)) {
            m_keyControls.insert(control);
            control->installEventFilter(this);
        }
}

// Each box goes into both sets: eventFilter() passes anything outside m_keyControls straight to
// the base, so membership of m_numberBoxes alone would have no effect.
void DocumentForm::refuseNonNumbers(const QList<QLineEdit*>& boxes) {
    for (QLineEdit* box : boxes)
        if (box) {
            m_numberBoxes.insert(box);
            watchKeys({box});
        }
}

// A key press goes first to the number check, then to keyPressed(), then to the base, and the
// first that takes it ends the journey by returning true. Loss of focus is acted on but still
// handed to the base.
bool DocumentForm::eventFilter(QObject* watched, QEvent* event) {
    if (!m_keyControls.contains(watched))
        return RecordForm::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* control = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // The cast to QLineEdit holds because refuseNonNumbers(), which takes line edits, is what
        // fills m_numberBoxes.
        if (m_numberBoxes.contains(watched) && refusesNumberKey(static_cast<QLineEdit*>(control), key))
            return true;
        if (keyPressed(control, key))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Text typed into a list that matches none of its entries is wiped when the focus leaves,
        // so it cannot stay there looking like a choice.
        if (auto* list = qobject_cast<ui::DataCombo*>(watched); list && !list->matchedWithList())
            list->setEditText(QString());
    }
    return RecordForm::eventFilter(watched, event);
}

// The strip is read into the grid before clearLine() empties it. When validateLine() refuses,
// strip and grid stay as they are; save() relies on this and compares the line count to learn
// whether the line went in.
void DocumentForm::addLine() {
    if (!validateLine())
        return;
    appendLine(stripCells(), stripValue());
    // Runs after the appended rule that appendLine() has already applied, so where both rules
    // apply this one decides the final position.
    scroll(m_document.added);
    recalcTotals();
    clearLine();
    focusIfEnabled(m_fields.value(0).control);
}

void DocumentForm::printOrPreview(const std::function<std::unique_ptr<report::Report>()>& make, bool atOnce,
                                  int zoomPercentIfWide, const QString& failure) {
    printOrPreviewReport(make, atOnce, zoomPercentIfWide, failure);
}

// Takes the choice of printing at once from the Auto Print box; a window without the box counts as
// unticked.
void DocumentForm::printOrPreview(const std::function<std::unique_ptr<report::Report>()>& make,
                                  int zoomPercentIfWide, const QString& failure) {
    printOrPreview(make, m_autoPrint && m_autoPrint->isChecked(), zoomPercentIfWide, failure);
}

// Moves the current line out of the grid and back to the strip, in an entry only. The strip must
// be empty, or the line typed there would be lost. A line added again afterwards goes to the end
// of the grid, not to its old row.
void DocumentForm::lineDoubleClicked() {
    if (mode() == RecordMode::Browse)
        return;
    if (!stripEmpty()) {
        ui::MsgBox(m_document.takeBackRefusal, ui::MsgButtons::OK, ui::MsgIcon::Information);
        return;
    }
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount())
        return;
    // The cells and the value are read before removeRow(), which deletes the items that hold them.
    takeBack({lineCells(row), lineValue(row)});
    m_grid->removeRow(row);
    recalcTotals();
    scroll(m_document.takenBack);
    focusIfEnabled(m_fields.value(0).control);
}

void DocumentForm::arrangeForMode() {
    const bool browsing = mode() == RecordMode::Browse;
    const LinesPlace& place = browsing ? m_document.browsing : m_document.entering;
    // The strip is as high as its fonts need; a grid below it gives up what the strip takes more.
    m_strip->resize(m_strip->width(), std::max(tw(m_document.stripHeightTwips), m_strip->sizeHint().height()));
    // The grid keeps its distance from the frame's foot when the frame is taller than designed.
    const int grown = m_linesFrame->maximumHeight() - tw(m_document.linesFrameTwips);
    // Take a grid placed at 40 with a height of 200, all in pixels, in a frame designed for 260
    // and now 240 high. It has grown by -20, so the foot moves from 240 to 220 and the grid is 180
    // high. The frame's inner edge caps the foot if it comes sooner.
    const int bottom = std::min(tw(place.top + place.height) + grown, m_linesFrame->contentsRect().bottom());
    int top = tw(place.top);
    // QRect::bottom() is the last row of pixels inside the strip, so adding 2 leaves one free
    // pixel between strip and grid. A strip ending at 49 pushes a grid placed at 40 down to 51;
    // the foot stays, and the grid loses the 11 pixels.
    if (!browsing && m_document.hasLineStrip)
        top = std::max(top, m_strip->geometry().bottom() + 2);
    m_grid->setGeometry(tw(60), top, m_linesFrame->width() - tw(120), bottom - top);
    m_strip->setVisible(!browsing && m_document.hasLineStrip);
    scroll(place.scroll);
}

// The base handles the key first, so that the focus addLine() sets on the first field is the one
// that stays. With an empty strip and no field named, the index comes to -1 and nothing is added.
void DocumentForm::enterPressed(QWidget* control) {
    RecordForm::enterPressed(control);
    // Enter in the strip's last field (or the one the DocumentSpec names) adds the line.
    const int field = m_document.addOnEnterField < 0 ? int(m_fields.size()) - 1 : m_document.addOnEnterField;
    if (control && field >= 0 && field < m_fields.size() && control == m_fields.at(field).control)
        addLine();
}

// ---- The browse strip -------------------------------------------------------------------------------

void DocumentForm::followSessionList() {
    // The callers here run this once the combo holds its session and before they fetch, so that
    // m_browseSession and the list agree by then.
    m_browseSession = m_session->boundText();
}

void DocumentForm::fillSessions(const db::Recordset& rows) {
    FillSessionList(m_session, rows);
}

void DocumentForm::fillSessions() {
    FillSessionList(m_session);
}

void DocumentForm::fillSessions(Sessions sessions) {
    FillSessionList(m_session, sessions);
}

// The lists have to be filled first, because followSessionList() copies the session the combo
// holds at that moment.
void DocumentForm::showNewestAfter(const std::function<void()>& fillLists) {
    setStatus(QStringLiteral("Please wait while loading Products Information"));
    fillLists();
    followSessionList();
    browse(kNavNewest);
    arrangeForMode();
}

// Prepares like showNewestAfter() but takes the remaining steps singly: the record is fetched, the
// form goes into Browse mode, and only then is the record displayed.
void DocumentForm::openNewestAfter(const std::function<void()>& fillLists) {
    setStatus(QStringLiteral("Please wait while loading Products Information"));
    fillLists();
    followSessionList();
    fetch(kNavNewest);
    setMode(RecordMode::Browse);
    displayRecord();
    arrangeForMode();
}

// Switches to the session in AppSettings before asking for a number, whatever session was being
// browsed. An empty result means that a database error came up and has already been reported.
std::optional<QString> DocumentForm::newNumber(const std::function<qint64(int sessionId)>& next,
                                               const QString& failure) {
    chooseSession(AppSettings.SessionID);
    try {
        fetch(kNavNewest);
    } catch (const db::DbError& e) {
        reportDbError(failure, e);
        return std::nullopt;
    }
    return nextNumber(next, failure);
}

std::optional<QString> DocumentForm::nextNumber(const std::function<qint64(int sessionId)>& next,
                                                const QString& failure) {
    try {
        // Without a chosen session the key falls back to 0, and next() is asked with that.
        const int sessionId = static_cast<int>(keyOfValue(m_session->boundText()).value_or(0));
        const QString number = QString::number(next(sessionId));
        m_number->setText(number);
        return number;
    } catch (const db::DbError& e) {
        reportDbError(failure, e);
        return std::nullopt;
    }
}

void DocumentForm::bindSessionShown() {
    bind({m_session,
          QStringLiteral("SessionID"),
          [this](const QVariant& v) { m_session->setBoundText(v); },
          {},
          Opens::Never});
}

void DocumentForm::chooseSession(const QVariant& sessionId) {
    {
        // Keeps sessionChanged() from answering a choice made by code, which would start a fetch
        // of its own. The block ends with the braces, and followSessionList() then does the one
        // step still needed.
        const QSignalBlocker block(m_session);
        m_session->setBoundText(sessionId);
    }
    followSessionList();
}

// The button is disabled while print() runs, so a second click cannot start the same print again.
// Afterwards its state is worked out anew instead of restored, as the mode or the record may have
// changed meanwhile.
void DocumentForm::printWithButtonHeld(const std::function<void()>& print) {
    m_print->setEnabled(false);
    print();
    m_print->setEnabled(mode() == RecordMode::Browse && hasRow() && hasRight(QStringLiteral("PRINT")));
}

void DocumentForm::written(RecordMode mode) {
    autoPrintNew(mode, [this] { printDocument(); });
}

void DocumentForm::printClicked() {
    printWithButtonHeld([this] { printDocument(); });
}

// Prints only after a new document, never after an edit, and only with the box ticked and the
// PRINT right held.
void DocumentForm::autoPrintNew(RecordMode mode, const std::function<void()>& print) {
    if (mode == RecordMode::New && m_autoPrint && m_autoPrint->isChecked() &&
        hasRight(QStringLiteral("PRINT")))
        print();
}

// Changes before the window is activated are ignored, as filling the list also raises the signal,
// and so is an empty choice in Browse. In Browse the newest document of the session is shown; in
// an entry it is fetched without being displayed, so what has been typed stays on screen.
void DocumentForm::sessionChanged() {
    if (!activated())
        return;
    if (mode() == RecordMode::Browse && m_session->boundText().isNull())
        return;
    followSessionList();
    if (mode() == RecordMode::Browse) {
        browse(kNavNewest);
        arrangeForMode();
    } else {
        try {
            fetch(kNavNewest);
        } catch (const db::DbError& e) {
            reportDbError(m_readFailure, e);
        }
    }
}

void DocumentForm::setPrintOptions(const QStringList& styles, const QString& preferred, bool autoPrint) {
    if (m_printStyle) {
        m_printStyle->clear();
        m_printStyle->addItems(styles);
        // findText() answers -1 for a style that is not in the list, and the first style is then
        // chosen.
        const int index = m_printStyle->findText(preferred);
        m_printStyle->setCurrentIndex(index >= 0 ? index : 0);
    }
    if (m_autoPrint)
        m_autoPrint->setChecked(autoPrint);
}

// Looks up the typed number and moves to its document. The test is written as not greater than
// zero so that it turns away zero, negative numbers and a NaN alike.
void DocumentForm::goClicked() {
    const double typed = db::leadingNumber(m_number->text());
    if (!(typed > 0)) {
        ui::MsgBox(QStringLiteral("Invalid Voucher No..."), ui::MsgButtons::OK, ui::MsgIcon::Information);
        focusIfEnabled(m_number);
        return;
    }
    // No document is numbered with a fraction, nor past what a key holds: not found, never the
    // number it would be cut to.
    const bool whole = typed == std::trunc(typed) && typed <= 1e15;
    // Stays empty when no lookup is made: 12.5 differs from its whole part 12, so findByNumber()
    // is not called and the user gets the usual message that nothing was found. Up to the limit of
    // 1e15 a double still holds every whole number exactly.
    std::optional<qint64> found;
    try {
        if (whole)
            found = findByNumber(typed);
    } catch (const db::DbError& e) {
        // A strip without a text of its own for this failure uses the form's general one for
        // reading.
        const QString& failure = m_document.strip.findFailure;
        reportDbError(failure.isEmpty() ? m_readFailure : failure, e);
        return;
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Sorry.. Voucher No Not Found..."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information);
        focusIfEnabled(m_number);
        return;
    }
    navigate(*found);
    focusIfEnabled(newButton());
}

// The connection is made at each click, so openSearchWindow() has to give a window not connected
// before; a reused one would report a single choice twice. A null window ends the matter quietly.
void DocumentForm::searchClicked() {
    SearchWindowBase* window = openSearchWindow();
    if (!window)
        return;
    m_searchWindow = window;
    connect(window, &SearchWindowBase::chosen, this, &DocumentForm::searchChoiceMade);
}

void DocumentForm::searchChoiceMade(qint64 id) {
    // The window closes right after its choice; show it once the window has gone.
    QTimer::singleShot(0, this, [this, id] {
        // The mode is tested when the timer fires, not when the choice is made, so an entry begun
        // in between is not replaced by the chosen document.
        if (mode() == RecordMode::Browse)
            navigate(id);
    });
}

void DocumentForm::laterActivation() {
    focusIfEnabled(newButton());
}

// ---- Records ---------------------------------------------------------------------------------------

void DocumentForm::setStatus(const QString& text) {
    m_statusPanel->setText(text);
}

// Print needs a record in the set, while Search can stay open on an empty set when
// searchesOutsideSet is on. An Auto Print box set to Always is left alone, one set to InBrowse
// opens in Browse even without records, and otherwise it needs a record too.
void DocumentForm::modeChanged(RecordMode mode) {
    const bool browsing = mode == RecordMode::Browse;
    const bool any = navigation().SetCount > 0;
    m_print->setEnabled(browsing && any && hasRight(QStringLiteral("PRINT")));
    m_search->setEnabled(browsing && (any || m_document.searchesOutsideSet));
    if (const AutoPrintOpens opens = m_document.strip.autoPrintOpens;
        m_autoPrint && opens != AutoPrintOpens::Always)
        m_autoPrint->setEnabled(browsing && (any || opens == AutoPrintOpens::InBrowse));
    arrangeForMode();
}

// Setting the row count to 0 deletes the items, and the line values go with them. The totals
// become blank, not zero.
void DocumentForm::clearFields() {
    clearHeader();
    m_grid->setRowCount(0);
    for (QLineEdit* box : std::as_const(m_totalBoxes))
        box->clear();
    // showRecord() opens them again for a document it shows.
    for (QPushButton* button : {editButton(), deleteButton(), m_print})
        button->setEnabled(false);
}

// Lines are appended to what the grid holds, so clearFields() has to come first or the previous
// document's lines would stay above them. Edit and Delete need an editable record as well as the
// right, while Print asks for the right alone.
void DocumentForm::showRecord() {
    showHeader();
    const bool editable = recordEditable();
    editButton()->setEnabled(editable && hasRight(QStringLiteral("EDIT")));
    deleteButton()->setEnabled(editable && hasRight(QStringLiteral("DELETE")));
    m_print->setEnabled(hasRight(QStringLiteral("PRINT")));
    const QList<GridLine> loaded = store().loadLines(navigation().CurrentKey);
    for (const GridLine& line : loaded)
        appendLine(line.cells, line.value);
    // For a document without lines the total boxes stay blank, and totalsRecalculated() is not
    // called.
    if (!loaded.isEmpty())
        recalcTotals();
}

// A new document gets its defaults before the focus is placed, and newRecordFocus() may return
// null to leave the focus to the strip's first field. An edit starts with an empty strip.
void DocumentForm::entryStarted(RecordMode mode) {
    if (mode == RecordMode::New) {
        newRecordDefaults();
        QWidget* focus = newRecordFocus();
        focusIfEnabled(focus ? focus : m_fields.value(0).control);
        return;
    }
    clearLine();
    focusIfEnabled(m_fields.value(0).control);
}

void DocumentForm::cancelled() {
    if (m_document.cancelShowsNewest)
        browse(kNavNewest);
    else
        RecordForm::cancelled();
    arrangeForMode();
    focusBrowse();
}

// Returns the id of the written document, or nothing when the entry has to go on. A line still
// standing in the strip is dealt with first: the lambda adds it and reports success only if the
// grid has grown, so a line that validateLine() refuses can stop the save before the store is
// called.
std::optional<qint64> DocumentForm::save(RecordMode mode) {
    if (m_document.hasLineStrip && !stripEmpty() && !addTypedLineFirst(mode, [this] {
            const int before = lineCount();
            addLine();
            return lineCount() > before;
        }))
        return std::nullopt;
    const WriteAnswer answer =
        mode == RecordMode::New ? store().insert() : store().update(navigation().CurrentKey, seenChanges());
    // A refusal and a lost record both end the save, but a lost one goes through refusedWrite()
    // and a new arrangement, just as a refused deletion does in remove().
    if (answer.refused) {
        showRefusal(*answer.refused);
        return std::nullopt;
    }
    if (answer.lost) {
        refusedWrite(*answer.lost);
        arrangeForMode();
        return std::nullopt;
    }
    // A notice does not undo the write: the message is shown and the id is still returned.
    if (answer.notice)
        showRefusal(*answer.notice);
    return answer.id;
}

// The window is arranged for its mode before written() runs, since that may print the new
// document.
void DocumentForm::saved(RecordMode mode) {
    arrangeForMode();
    written(mode);
}

// A Refusal from the store means that the document was not deleted, and false tells the caller so;
// an empty answer is success.
bool DocumentForm::remove(qint64 key) {
    if (const std::optional<Refusal> refusal = store().remove(key, seenChanges())) {
        refusedWrite(*refusal);
        arrangeForMode();
        return false;
    }
    return true;
}

} // namespace frame
