/*
 * Edits a session's stock openings as one list: the rows are read into a grid, changed there and
 * written back together. showRecord() fills the grid and keeps the rows as read in m_shown; save()
 * sends both to UpdateStockOpening(), which can then tell whether the openings changed in the
 * meantime. A line goes from the entry row to the grid through addEntry() and comes back through
 * takeBack(), and the totals are worked out again after either. Until a save, the changes exist in
 * the grid alone. showRecord() enables editing just for the current session and a user with the
 * EDIT right.
 */
#include "stock/frm_StockOpening.h"

#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/SearchLists.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Lookups.h"
#include "frame/forms/DocumentForm.h"
#include "frame/frm_ReportViewer.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "stock/core/StockOpenings.h"
#include "platform/db/Literals.h"

#include <QComboBox>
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
#include <QVBoxLayout>

namespace stock {

namespace {

using db::str;

int tw(int twips) {
    return ui::twipsToPixels(twips);
}

// The products offered: those not discontinued that have an opening row in any session.
const char* kProductList = "SELECT s.ProductID, p.ProductTitle FROM StockBalances s "
                           "LEFT JOIN gen_ProductsInfo p ON s.ProductID = p.ProductID WHERE p.Discontinue = 0 "
                           "GROUP BY s.ProductID, p.ProductTitle ORDER BY p.ProductTitle";
// The conditions must stay those of kProductList, or the search would find products the list
// doesn't offer. Testing p.Discontinue in the WHERE also drops opening rows whose product is gone,
// because NULL = 0 isn't true, so the left join works as an inner one here.
const char* kProductSearch = "SELECT p.ProductCode, p.ProductTitle, s.ProductID FROM StockBalances s "
                             "LEFT JOIN gen_ProductsInfo p ON s.ProductID = p.ProductID WHERE p.Discontinue = 0 "
                             "GROUP BY s.ProductID, p.ProductCode, p.ProductTitle";

frame::FormSpec formSpec() {
    frame::FormSpec form;
    form.name = str("frm_StockOpening");
    form.caption = str(" Stock Opening Balances");
    form.widthTwips = 8820;
    form.heightTwips = 7200;
    form.flags = frame::kDocumentWindowFlags;
    form.menuKey = str("mnuInvStockOpening");
    form.backgroundList = str("img_Desktop1");
    form.backgroundKey = str("formGraphicsMedium");
    form.openFailure = str("The stock openings could not be loaded.");
    return form;
}

frame::RecordSpec recordSpec() {
    frame::RecordSpec record;
    record.unloadTitle = QString();
    // Openings are not deleted as records: a line is taken out of the grid and the whole list
    // saved. The constructor hides the delete button to match.
    record.deletes = false;
    record.readFailure = str("The stock openings could not be read.");
    record.saveFailure = str("The stock openings could not be saved; they were left as they were.");
    record.noRowTitle = str("Edit Validation");
    record.editTitle.clear();
    record.editDefault = ui::MsgDefault::Second;
    record.cancelQuestion = str("Cancel the Current Voucher???");
    record.cancelTitle = str("Voucher Cancellation");
    record.cancelIcon = ui::MsgIcon::Question;
    record.cancelDefault = ui::MsgDefault::Second;
    return record;
}

} // namespace

frm_StockOpening::frm_StockOpening(QWidget* parent) : RecordForm(formSpec(), recordSpec(), parent) {
    deleteButton()->hide();
    newButton()->setText(str("Ne&w"));
    // The print button must exist before layOut(), which puts it in the button row and the tab
    // order.
    m_print = makeButton(str("cmd_Print"), str("&Print"));
    connect(m_print, &QPushButton::clicked, this, &frm_StockOpening::PrintStockOpening);
    // buildEntry() runs before layOut() because it is the argument, and layOut() needs the entry
    // controls for the tab order. The bindings and connections below need the controls of both.
    layOut(buildEntry());
    using frame::Opens;
    // The session list has no column and no clearing action. It selects what is shown, so emptying
    // the fields must leave its choice alone.
    bind({m_session, {}, {}, {}, Opens::InBrowse});
    bind({m_code, {}, {}, [this] { m_code->clear(); }});
    bind({m_product, {}, {}, [this] { frame::chooseQuietly(m_product, QVariant()); }});
    for (QLineEdit* box : {m_quantity, m_weight})
        bind({box, {}, {}, [box] { box->clear(); }});
    openInEntry({m_direction});
    connect(m_session, &QComboBox::currentIndexChanged, this, &frm_StockOpening::sessionChosen);
    connect(m_add, &QPushButton::clicked, this, &frm_StockOpening::addEntry);
    connect(m_clear, &QPushButton::clicked, this, &frm_StockOpening::clearLineEntry);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &frm_StockOpening::takeBack);
    m_quantity->installEventFilter(this);
    m_weight->installEventFilter(this);
    m_direction->installEventFilter(this);
}

// ---- Building --------------------------------------------------------------------------------

QWidget* frm_StockOpening::buildEntry() {
    m_lines = new QWidget(this);
    // The filter is set before the grid exists, which is why eventFilter() tests m_grid before it
    // calls placeGrid().
    m_lines->installEventFilter(this);
    auto* entry = new QWidget(m_lines);
    auto* row = new QGridLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setVerticalSpacing(0);
    m_code = frame::MakeTextBox(entry, str("txt_PCode"), 10, Qt::AlignCenter);
    m_product = frame::MakeList(entry, str("dbc_Product"));
    m_quantity = frame::MakeTextBox(entry, str("txt_Qty"), 10, Qt::AlignCenter);
    m_weight = frame::MakeTextBox(entry, str("txt_Weight"), 10, Qt::AlignCenter);
    m_direction = new QComboBox(entry);
    m_direction->setObjectName(str("Cbo_InorOut"));
    m_direction->addItems({str("In"), str("Out")});
    // No direction is chosen at first, so the user has to pick one; checkLineEntry() refuses a
    // line without it.
    m_direction->setCurrentIndex(-1);
    m_add = makeButton(str("cmd_AddEntry"), str("&Add "));
    m_clear = makeButton(str("cmd_ClearEntry"), str("Clea&r "));
    // The two buttons become children of the entry row, so they disappear with it when placeGrid()
    // hides the row.
    m_add->setParent(entry);
    m_clear->setParent(entry);
    const QList<std::pair<const char*, QWidget*>> fields{{"P.Code", m_code},     {"Product Title", m_product},
                                                         {"Quantity", m_quantity}, {"Weight", m_weight},
                                                         {"In / Out", m_direction}};
    // Captions go in row 0 and their boxes in row 1, one column for each field. With five fields
    // in columns 0 to 4, Add and Clear follow in columns 5 and 6.
    for (int c = 0; c < fields.size(); ++c) {
        auto* caption = new QLabel(str(fields[c].first), entry);
        caption->setBuddy(fields[c].second);
        row->addWidget(caption, 0, c);
        row->addWidget(fields[c].second, 1, c);
    }
    row->setColumnStretch(1, 4);
    // Codes and figures of a few digits: the room goes to the product's title.
    const int figures = m_code->fontMetrics().horizontalAdvance(QString(7, QLatin1Char('0'))) + 12;
    for (QWidget* box : {static_cast<QWidget*>(m_code), static_cast<QWidget*>(m_quantity),
                         static_cast<QWidget*>(m_weight)})
        box->setMaximumWidth(figures);
    for (QPushButton* button : {m_add, m_clear})
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 24);
    row->addWidget(m_add, 1, int(fields.size()));
    row->addWidget(m_clear, 1, int(fields.size()) + 1);

    // The columns must keep the order of OpeningCol: appendRow() fills them by position, and the
    // duplicate check and takeBack() read them by it. The product id has a width of 0, present but
    // out of sight.
    m_grid = frame::MakeLinesGrid(m_lines,
                                  {str("ID"), 0, 1, str("P.Code"), 1320, 4, str("Product Title"), 4000, 1,
                                   str("Quantity"), 1000, 7, str("Weight"), 1300, 7, str("In/Out"), 1000, 4},
                                  150);

    frame::CodePicker::Spec spec;
    // GetProductID() answers 0 for a code it can't match. That is turned into an empty result, so
    // that 0 isn't taken for a product's key.
    spec.keyOf = [](const QString& typed) -> std::optional<qint64> {
        const qint64 id = frame::GetProductID(typed.trimmed());
        return id ? std::optional<qint64>(id) : std::nullopt;
    };
    spec.codeOf = &frame::GetProductCode;
    spec.codeSearch = [] { frame::SearchOpeningProductCode(str(kProductSearch)); };
    spec.listSearch = [] { frame::SearchOpeningProductTitle(str(kProductSearch)); };
    spec.follow = frame::CodePicker::Follow::ListFocused;
    spec.enter = frame::CodePicker::Enter::RouteAfterForm;
    spec.leave = frame::CodePicker::Leave::Clear;
    // Once a product is settled, the quantity box comes next; it was created above, before its
    // pointer is copied here.
    spec.next = m_quantity;
    m_productPicker = new frame::CodePicker(m_code, m_product, std::move(spec), this);
    return m_lines;
}

void frm_StockOpening::layOut(QWidget* entry) {
    auto* top = new QHBoxLayout;
    m_session = frame::MakeList(this, str("dbc_Session"));
    auto* sessionLabel = new QLabel(str("Session "), this);
    sessionLabel->setBuddy(m_session);
    top->addWidget(sessionLabel);
    top->addWidget(m_session, 1);

    auto* totals = new QHBoxLayout;
    m_netIn = frame::MakeTextBox(this, str("txt_NetStockIn"), 32767, Qt::AlignRight);
    m_netOut = frame::MakeTextBox(this, str("txt_NetStockOut"), 32767, Qt::AlignRight);
    totals->addStretch();
    for (const auto& [caption, box] : {std::pair{"Total S.I.N :", m_netIn}, std::pair{"Total S.Out :", m_netOut}}) {
        // The totals are worked out from the grid, so their boxes take no typing.
        box->setEnabled(false);
        auto* label = new QLabel(str(caption), this);
        label->setBuddy(box);
        totals->addWidget(label);
        totals->addWidget(box);
    }

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(newButton()), static_cast<QWidget*>(editButton()),
                       static_cast<QWidget*>(m_print)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(closeButton());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(tw(60), tw(90), tw(60), 0);
    layout->addWidget(frame::MakeHeading(this, str("Stock Opening Balances")));
    layout->addLayout(top);
    // The lines area has the stretch and takes the spare height. Its resize reaches eventFilter(),
    // which places the grid again.
    layout->addWidget(entry, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    layout->addWidget(statusBar());
    // Each control is linked to the one before it, so the order of this list is the order of the
    // Tab key. A control missing here stays where Qt put it when it was created.
    const QList<QWidget*> order{m_session, m_code,  m_product, m_quantity, m_weight, m_direction,     m_add,
                                m_clear,   m_grid,  newButton(), editButton(), closeButton(), m_print};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The grid stands over the entry row while browsing and below it while editing, ending where the
// totals begin. While browsing the row under the grid is hidden, so nothing there takes a click.
void frm_StockOpening::placeGrid() {
    // The lines area has no layout of its own, so both parts are placed by hand. Say it is 400
    // pixels high, the entry row 40 and the gap 2: while editing the grid starts at 42 and is 358
    // high, and while browsing it starts at 0 and takes all 400.
    const bool browsing = mode() == frame::RecordMode::Browse;
    QWidget* entry = m_code->parentWidget();
    const int rowHeight = entry->sizeHint().height();
    entry->setGeometry(0, 0, m_lines->width(), rowHeight);
    entry->setVisible(!browsing);
    const int top = browsing ? 0 : rowHeight + tw(30);
    m_grid->setGeometry(0, top, m_lines->width(), m_lines->height() - top);
    m_grid->raise();
}

// ---- Activation --------------------------------------------------------------------------------

QList<frame::StartCheck> frm_StockOpening::startChecks() const {
    // The window needs a started session and at least one product, since a line can't be entered
    // without either.
    return {sessionStarted(),
            {str("gen_ProductsInfo"), str("No Products is  Defined. Please First Make At least One Product.")}};
}

void frm_StockOpening::firstActivation() {
    statusBar()->showMessage(str("Please wait while loading Products Information"));
    // The lists are filled before the first browse because browseQuery() takes its session from
    // them. sessionChosen() ignores changes until the window is activated.
    FillCombo();
    browse(frame::kNavNewest);
    laterActivation();
}

void frm_StockOpening::laterActivation() {
    frame::FocusIfEnabled(m_code);
}

void frm_StockOpening::FillCombo() {
    frame::FillSessionList(m_session);
    // The product list sends no signals until this method ends, so filling it and emptying its
    // choice don't look like a choice made by the user.
    const QSignalBlocker block(m_product);
    m_productPicker->fill(str(kProductList), {}, str("ProductTitle"), str("ProductID"));
    m_product->setBoundText(QVariant());
}

std::optional<qint64> frm_StockOpening::chosenSession() const {
    return frame::keyOfValue(m_session->boundText());
}

void frm_StockOpening::sessionChosen() {
    // Browsing again would replace the grid's rows, so a change of session counts only while
    // browsing, when there are no unsaved lines to lose.
    if (!activated() || mode() != frame::RecordMode::Browse || !chosenSession())
        return;
    browse(frame::kNavNewest);
}

frame::BrowseQuery frm_StockOpening::browseQuery() const {
    frame::BrowseQuery query;
    query.Table = str("StockBalances");
    query.Key = str("StockBalancesID");
    query.Columns = {str("StockBalancesID"), str("SessionID"), str("ProductID"), str("OpeningBal"),
                     str("StockIn"),         str("StockOut"),  str("OpeningWeight")};
    // With no session chosen the query carries no condition. Its rows serve for moving about and
    // counting; the grid is filled by LoadOpeningLines() in showRecord().
    if (const auto session = chosenSession())
        query.Where = {str("SessionID = ?"), {*session}};
    return query;
}

// ---- Showing -------------------------------------------------------------------------------------

// The status line names the session shown rather than a record's place.
void frm_StockOpening::setStatus(const QString&) {
    RecordForm::setStatus(str("Stock Opening Balance of Current ") + m_session->currentText());
}

void frm_StockOpening::clearFields() {
    clearBindings();
    m_netIn->clear();
    m_netOut->clear();
    m_grid->setRowCount(0);
    // The copy is emptied together with the grid, so that save() can't compare new rows with those
    // of a session shown earlier.
    m_shown.clear();
}

void frm_StockOpening::showRecord() {
    // Both sides are compared as optionals, so having no session chosen counts as not current,
    // whatever the current session's id is.
    const bool current = chosenSession() == std::optional<qint64>(frame::AppSettings.SessionID);
    editButton()->setEnabled(current && hasRight(str("EDIT")));
    newButton()->setEnabled(current && hasRight(str("EDIT")));
    const auto session = chosenSession();
    // A missing session is passed on as 0.
    const QList<QStringList> loaded = LoadOpeningLines(static_cast<int>(session.value_or(0)));
    // The rows are kept exactly as read, before they pass through the grid, because
    // UpdateStockOpening() compares them with what the database holds at the time of the save.
    m_shown = loaded;
    // Loaded rows get no colour, so the coloured ones are those added by hand since the list was
    // shown.
    for (const QStringList& cells : loaded)
        appendRow(cells, false);
    // For a session without openings the total boxes stay blank, as clearFields() left them,
    // rather than showing a figure.
    if (!loaded.isEmpty())
        computeTotals();
}

void frm_StockOpening::modeChanged(frame::RecordMode mode) {
    const bool browsing = mode == frame::RecordMode::Browse;
    // New serves only as Update: openings are entered by editing the current session's list.
    newButton()->setVisible(!browsing);
    if (browsing && navigation().SetCount == 0)
        newButton()->setEnabled(false);
    // Printing reads the stored openings, not the grid, so it is open while browsing only; a print
    // made during editing would leave out the unsaved changes.
    m_print->setEnabled(browsing && hasRight(str("PRINT")));
    // placeGrid() asks mode() and doesn't get this parameter, so the form's mode must already be
    // the new one when this runs.
    placeGrid();
}

void frm_StockOpening::entryStarted(frame::RecordMode) {
    clearLineEntry();
    // Enables the button again in case modeChanged() turned it off for a session without rows;
    // otherwise the first openings of a session could not be saved with it.
    newButton()->setEnabled(hasRight(str("EDIT")));
    frame::FocusIfEnabled(m_code);
}

// ---- Lines ---------------------------------------------------------------------------------------

QList<QStringList> frm_StockOpening::rows() const {
    // The grid is the one place where the edited list is held, so the totals, the duplicate check
    // and the save read it through here. A cell without an item becomes an empty text, which keeps
    // the later cells in their columns.
    QList<QStringList> all;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_grid->columnCount(); ++c)
            cells << (m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString());
        all << cells;
    }
    return all;
}

bool frm_StockOpening::checkLineEntry() {
    // Shows the message, moves the focus and returns false, so that a failing check can end the
    // method in one statement. The first failure stops the rest.
    const auto say = [](const char* text, const char* title, ui::MsgIcon icon, QWidget* focus) {
        ui::MsgBox(str(text), ui::MsgButtons::OK, icon, str(title));
        frame::FocusIfEnabled(focus);
        return false;
    };
    const auto product = m_productPicker->chosen();
    if (!product)
        return say("Product Title is Missing", "Missing Information", ui::MsgIcon::Critical, m_product);
    // Requiring more than 0 refuses an empty box, which reads as 0. UpdateStockOpening() writes an
    // opening only for quantities above 0, so such a line would not be kept.
    if (!(db::leadingNumber(m_quantity->text()) > 0)) {
        m_quantity->clear();
        return say("Product Stock Opening Quantity is Missing", "Missing Information", ui::MsgIcon::Information,
                   m_quantity);
    }
    // A weight that is not a number would be stored as another weight (its leading digits, or 0).
    static const QRegularExpression weight(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)?$"));
    // "12", "12.", ".5" and an empty box pass, the empty one counting as 0 later. "1.2.3", "-4"
    // and "5kg" don't.
    if (!weight.match(m_weight->text().trimmed()).hasMatch())
        return say("Product Stock Opening Weight is not a Number", "Invalid Information",
                   ui::MsgIcon::Information, m_weight);
    if (m_direction->currentText().isEmpty())
        return say("Stock In or Stock Out Choice is Missing", "Missing Information", ui::MsgIcon::Information,
                   m_direction);
    // A product has one opening row in a session, so a second line for it, even in the other
    // direction, is refused. To change a line, the user takes it back first, which removes it from
    // the grid.
    for (const QStringList& cells : rows())
        if (db::leadingKey(cells.value(int(OpeningCol::ProductID))) == product)
            return say("This Product Stock Opening Transiction has Been Already Entered...", "Duplicate Dicouraged",
                       ui::MsgIcon::Information, m_product);
    return true;
}

void frm_StockOpening::appendRow(const QStringList& cells, bool coloured) {
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    // Yellow marks "In"; any other direction gets green. The colour is applied below only to rows
    // added by hand.
    const QColor colour = cells.value(int(OpeningCol::InOrOut)) == str("In") ? QColor(0xFF, 0xFF, 0x00)
                                                                             : QColor(0x00, 0xFF, 0x00);
    // Cells beyond the grid's columns are dropped, and a short row leaves its last cells without
    // an item, which rows() reads as empty text.
    for (int c = 0; c < cells.size() && c < m_grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (const QTableWidgetItem* head = m_grid->horizontalHeaderItem(c))
            item->setTextAlignment(Qt::Alignment(head->data(Qt::UserRole).toInt()));
        if (coloured && c > 0)
            item->setBackground(colour);
        // The grid takes ownership of the item, so it isn't deleted here.
        m_grid->setItem(row, c, item);
    }
}

// With twenty rows and more, header included, the last rows stay in view.
void frm_StockOpening::scrollToEnd() {
    const int rowsWithHeader = m_grid->rowCount() + 1;
    // With 25 rows the count including the header is 26 and the bar goes to 7; with 19 rows it is
    // 20 and the bar goes to 1; with 18 rows nothing moves. The bar keeps the value within its own
    // range.
    if (rowsWithHeader >= 20)
        m_grid->verticalScrollBar()->setValue(rowsWithHeader - 18 - 1);
}

void frm_StockOpening::addEntry() {
    if (!checkLineEntry())
        return;
    // A weight is never negative in the list: its sign comes from In or Out alone.
    appendRow({QString::number(m_productPicker->chosen().value_or(0)), m_code->text(), m_product->currentText(),
               db::plainNumber(db::leadingNumber(m_quantity->text())),
               db::plainNumber(std::abs(db::leadingNumber(m_weight->text()))), m_direction->currentText()},
              true);
    scrollToEnd();
    // The totals come after the new row is in the grid, since they are summed from it. The entry
    // boxes are cleared after that, because the row was built from them.
    computeTotals();
    clearLineEntry();
    scrollToEnd();
    frame::FocusIfEnabled(m_code);
}

void frm_StockOpening::takeBack() {
    if (mode() != frame::RecordMode::Edit)
        return;
    // The row taken back goes into the entry boxes, so a line already begun there has to be added
    // or cleared first.
    if (!m_product->currentText().isEmpty() || !m_quantity->text().isEmpty() || !m_code->text().isEmpty()) {
        ui::MsgBox(str("Please... First Clear the above Entry"), ui::MsgButtons::OK, ui::MsgIcon::Information);
        return;
    }
    // The current row is -1 when the grid has none, and there is nothing to take back.
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    // The texts are copied before the row is removed below, because the boxes are filled from
    // them.
    const QStringList cells = rows().value(row);
    m_code->setText(cells.value(int(OpeningCol::Code)));
    frame::chooseQuietly(m_product, cells.value(int(OpeningCol::ProductID)));
    m_quantity->setText(db::plainNumber(db::leadingNumber(cells.value(int(OpeningCol::Quantity)))));
    m_weight->setText(db::plainNumber(db::leadingNumber(cells.value(int(OpeningCol::Weight)))));
    // A direction that isn't in the list gives -1, which leaves the choice empty for
    // checkLineEntry() to catch.
    m_direction->setCurrentIndex(m_direction->findText(cells.value(int(OpeningCol::InOrOut)).trimmed()));
    // From here the line is in the entry row alone and no longer counts in the totals. It returns
    // when it is added again, or when save() adds it.
    m_grid->removeRow(row);
    computeTotals();
    frame::FocusIfEnabled(m_code);
}

void frm_StockOpening::computeTotals() {
    // The totals are summed afresh from the whole grid instead of being adjusted by the line that
    // changed, so adding and taking back lines can't make them drift.
    const OpeningTotals totals = ComputeOpeningTotals(rows());
    m_netIn->setText(db::plainNumber(totals.in));
    m_netOut->setText(db::plainNumber(totals.out));
}

// The direction is left as it is, so several lines of the same direction can be entered one after
// another.
void frm_StockOpening::clearLineEntry() {
    m_code->clear();
    frame::chooseQuietly(m_product, QVariant());
    m_quantity->clear();
    m_weight->clear();
}

// ---- Keys ----------------------------------------------------------------------------------------

bool frm_StockOpening::eventFilter(QObject* watched, QEvent* event) {
    // Covers the first sizing as well as later ones; the test of m_grid skips a resize that
    // arrives before the grid is built.
    if (watched == m_lines && event->type() == QEvent::Resize && m_grid)
        placeGrid();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The cast holds because the event's object was just found to be one of the two line
        // edits. Returning true keeps a refused key from the box.
        if ((watched == m_quantity || watched == m_weight) &&
            frame::DocumentForm::refusesNumberKey(static_cast<QLineEdit*>(watched), key))
            return true;
        // The direction is picked from its list, never typed.
        if (watched == m_direction && !key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return RecordForm::eventFilter(watched, event);
}

// ---- Writes and print ------------------------------------------------------------------------------

bool frm_StockOpening::entryTyped() const {
    // The direction doesn't count as typing, because clearLineEntry() leaves it set and an
    // otherwise empty row would then look like a started line.
    return m_productPicker->chosen() || !m_code->text().trimmed().isEmpty() ||
           !m_quantity->text().trimmed().isEmpty() || !m_weight->text().trimmed().isEmpty();
}

std::optional<qint64> frm_StockOpening::save(frame::RecordMode) {
    // A line still in the entry row is added before the list is written, or it would be lost.
    // addEntry() returns nothing, so its success is read from the row count: going from 4 to 5
    // means added, staying at 4 means a check refused it, and the save then stops with the line
    // left for correction.
    if (entryTyped() && !addTypedLineFirst(frame::RecordMode::Edit, [this] {
            const int before = m_grid->rowCount();
            addEntry();
            return m_grid->rowCount() > before;
        }))
        return std::nullopt;
    const int session = static_cast<int>(chosenSession().value_or(0));
    frame::WriteAnswer answer;
    {
        // The busy state ends with this block, before a refusal is shown, so that the message
        // doesn't appear while the window is still marked busy.
        const frame::BusyScope held = busy();
        answer = UpdateStockOpening(session, rows(), m_shown,
                                    appsystem::AppSystem::instance().LoggedInEmployeeCode());
    }
    // There are two ways to fail without an exception: a rule refused the list, or the openings no
    // longer stand as m_shown has them. Either returns nothing, which tells the base form that no
    // record was saved.
    if (answer.refused) {
        showRefusal(*answer.refused);
        return std::nullopt;
    }
    if (answer.lost) {
        // The rewrite that came between gave the session's rows new keys, as a save does.
        refusedWrite(*answer.lost, frame::kNavNewest);
        return std::nullopt;
    }
    // The save rewrites the session's rows, so there is no single key to return to; the newest
    // position is asked for instead.
    return frame::kNavNewest;
}

void frm_StockOpening::PrintStockOpening() {
    // The button stays off while the report is made, so a second click can't start another print.
    m_print->setEnabled(false);
    const int session = static_cast<int>(chosenSession().value_or(0));
    // The session is copied into the function that makes the report, while the print style is read
    // from the settings when that function runs. The namespace is needed because the bare name
    // would find this method.
    frame::printOrPreviewReport(
        [session] { return stock::PrintStockOpening(session, frame::AppSettings.DefaultStockOpeiningPrintStyle); },
        false, 120, str("The stock openings could not be printed."));
    // Follows the same rule as modeChanged() instead of simply switching the button on, so it
    // stays off without the PRINT right.
    m_print->setEnabled(mode() == frame::RecordMode::Browse && hasRight(str("PRINT")));
}

} // namespace stock
