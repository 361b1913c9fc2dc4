/*
 * Builds and runs the stock in and out voucher window on the shared document form. The constructor
 * creates the header and the line strip, then ties the controls to their columns or to a clearing
 * action; after that the base form calls the overrides to show, check, take back and save. A
 * product line travels as a documents::InvoiceLine, which stripValue() makes from the strip and
 * takeBack() spreads over it again. For a save, entry() gathers the controls, draft() returns
 * either a refusal or the columns to write, and writeRequest() describes the write.
 */
#include "stock/frm_StockInOut.h"

#include "documents/DocumentLists.h"
#include "documents/InvoiceFormHelp.h"
#include "documents/core/DocumentKinds.h"
#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Lookups.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace stock {

using namespace documents::formhelp;

namespace {

constexpr documents::KindId kKind = documents::KindId::StockInOut;

// The kind's window, narrower, with its own names, failures and grid, and the type list where the
// print style would stand.
documents::KindWindow makeWindow() {
    // A copy of the kind's window is changed here, so settings not named below stay as the kind
    // has them.
    documents::KindWindow w = documents::kindWindow(kKind);
    frame::FormSpec& form = w.form;
    form.name = str("frm_StockInOut");
    form.caption = str(" Stock In Out Voucher");
    form.widthTwips = 10245;
    form.heightTwips = 8490;
    form.backgroundKey = str("formGraphicsLarge2");
    form.openFailure = str("The stock vouchers could not be loaded.");
    frame::RecordSpec& record = w.record;
    frame::setFailures(record, str("The stock voucher"));
    frame::DocumentSpec& document = w.document;
    document.strip.printStyle = false;
    document.strip.printStyleCaption.clear();
    // The columns follow the order of StockCol, by which takeBackLine() reads the cells. Item id,
    // rate and amount have a width of 0: they hold their places in the row without being seen.
    document.columns = {{str("ItemID"), 0, 1},      {str("Code"), 1000, 4},   {str("Item Title"), 4530, 1},
                        {str("Quantity"), 1300, 4}, {str("Weight"), 1300, 4}, {str("Unit Rate"), 0, 1},
                        {str("Amount"), 0, 1}};
    document.gridHeaderScale = 150;
    document.linesFrameTwips = 3000;
    document.stripHeightTwips = 640;
    document.browsing = {150, 2715, {}};
    document.entering = {720, 2145, {}};
    document.takeBackOnClick = true;
    document.takeBackRefusal = str("Please... First Clear the above Entry");
    return w;
}

// The window description is built on the first call and kept for the life of the program. The
// constructor takes its form, record and document parts from this one object, and later windows
// reuse it.
const documents::KindWindow& windowSpecs() {
    static const documents::KindWindow w = makeWindow();
    return w;
}

} // namespace

frm_StockInOut::frm_StockInOut(QWidget* parent)
    : KindForm(
          kKind, windowSpecs().form, windowSpecs().record, windowSpecs().document,
          [](qint64 id) { return documents::formhelp::gridLinesOf(loadStockVoucherLines(id)); }, parent) {
    // The header and the strip come first because they create the controls; the tab order, the
    // bindings and the event filters below use those pointers, which are null until then.
    QWidget* header = buildHeader();
    const QList<frame::StripField> strip = buildStrip();
    layOutDocument(header, strip, {});
    chainTabOrder({sessionList(), m_businessUnit, m_date, numberBox(), goButton(), m_description, m_type,
                   m_productCode});
    setTabOrder(closeButton(), autoPrintCheck());
    bindFields();
    // eventFilter() checks the keys of these three boxes. A further number box would have to be
    // added both here and to the list there.
    for (QWidget* control : std::initializer_list<QWidget*>{numberBox(), m_quantity, m_weight})
        control->installEventFilter(this);
}

// ---- Building --------------------------------------------------------------------------------

QWidget* frm_StockInOut::buildHeader() {
    QGridLayout* grid = frame::MakePanelGrid(this, str("Stock In Out Voucher"), 6);
    QWidget* header = grid->parentWidget();
    m_businessUnit = makeList(header, "dbc_BusinessUnit");
    m_date = frame::MakeDateBox(header, str("dtp_Date"), true);
    m_description = makeBox(header, "txt_description", 100, Qt::AlignLeft);
    m_type = new QComboBox(header);
    // This list holds the voucher types although it bears the print style's object name;
    // makeWindow() switches the strip's own print style off. A lookup by that name finds the
    // types.
    m_type->setObjectName(str("cbo_PrintStyle"));
    // The types come from the kind's row, and their order matters: the first one is chosen for a
    // new voucher and for a stored type that isn't in the list.
    m_type->addItems(kindRow().types);
    const auto place = [&](const char* caption, QWidget* control, int row, int column) {
        placeBefore(grid, header, caption, control, row, column);
    };
    place("Session", sessionList(), 1, 0);
    place("Business Unit", m_businessUnit, 1, 2);
    place("Date", m_date, 1, 4);
    placeWithButton(grid, header, "V.N&o", numberBox(), goButton(), 2, 0);
    place("Remarks", m_description, 2, 2);
    place("Type", m_type, 2, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    return header;
}

QList<frame::StripField> frm_StockInOut::buildStrip() {
    QWidget* strip = lineStrip();
    m_productCode = makeBox(strip, "txt_ProductCode", frame::kProductCodeLength);
    m_product = makeList(strip, "dbc_productTitle");
    m_quantity = makeBox(strip, "txt_Quantity", 10);
    m_weight = makeBox(strip, "txt_Weight", 10);
    // The picker ties the code box and the product list together, starting from the shared product
    // settings. Its next control is the quantity box, so that box must be created before this
    // point.
    frame::CodePicker::Spec spec = documents::pickerSpec(documents::Picked::Product);
    spec.enter = frame::CodePicker::Enter::RouteAfterForm;
    spec.leave = frame::CodePicker::Leave::Clear;
    spec.next = m_quantity;
    // The settings are moved into the picker here, so changes to them belong above this line.
    m_productPicker = new frame::CodePicker(m_productCode, m_product, std::move(spec), this);
    return {{str("Code"), m_productCode, 0},
            {str("Product &Title"), m_product, 4},
            {str("Quantity"), m_quantity, 1},
            {str("Weight"), m_weight, 1}};
}

void frm_StockInOut::bindFields() {
    using frame::Opens;
    // The number box opens while browsing, as do the session list and the Go button at the end of
    // this method, because it is also where the number to look for is typed.
    bindText(numberBox(), str("SalesVNo"), Opens::InBrowse);
    bindText(m_description, str("Description"));
    // The stored type is trimmed before it is looked up, so trailing blanks from the database
    // don't matter. findText() gives -1 for an unknown type, and the first entry is shown instead
    // of an empty list.
    bind({m_type, str("Type"),
          [this](const QVariant& v) {
              const int at = m_type->findText(v.toString().trimmed());
              m_type->setCurrentIndex(at >= 0 ? at : 0);
          },
          [this] { m_type->setCurrentIndex(0); }});
    // The strip's controls are bound without a column or a show function: they belong to the line
    // being typed, not to the record, and take part in clearing alone.
    bind({m_productCode, {}, {}, [this] { m_productCode->clear(); }});
    bind({m_product, {}, {}, [this] { frame::chooseQuietly(m_product, QVariant()); }});
    for (QLineEdit* box : {m_quantity, m_weight})
        bind({box, {}, {}, [box] { box->clear(); }});
    openInEntry({addButton(), clearLineButton()});
    bindDate(m_date, str("SalesDate"), &workingDate);
    bindKey(m_businessUnit, str("BusinessUnitID"), nullptr, nullptr, true);
    openInBrowse({sessionList(), goButton()});
}

// ---- Activation --------------------------------------------------------------------------------

void frm_StockInOut::fillLists() {
    fillSessions();
    documents::fillBusinessUnits(m_businessUnit);
    documents::fillProducts(m_product);
}

frame::BrowseQuery frm_StockInOut::browseQuery() const {
    // The list covers the columns that bindFields() shows, so binding a further column means
    // adding it here too.
    return kindBrowse({str("SalesID"), str("SalesVNo"), str("SalesDate"), str("SessionID"),
                       str("BusinessUnitID"), str("Description"), str("ReadOnly"), str("Type")});
}

// ---- Showing -------------------------------------------------------------------------------------

void frm_StockInOut::newRecordDefaults() {
    // Without a session chosen, the number runs on from every document's.
    const auto next = newNumber([](int session) {
        return NextStockVoucherNo(session ? std::optional<qint64>(session) : std::nullopt);
    });
    // Without a number the description is left as it was, but the date below is still set. With
    // one, the description becomes the kind's prefix followed by the number.
    if (next)
        m_description->setText(kindRow().descriptionPrefix + *next);
    m_date->setDate(workingDate());
}

QWidget* frm_StockInOut::newRecordFocus() const {
    return m_date;
}

// ---- Go and search -------------------------------------------------------------------------------

// A voucher of another session, chosen in the search window: the session list takes its session and
// the voucher is shown among that session's; one that went meanwhile is not found.
void frm_StockInOut::fetchUnlisted(qint64 key) {
    const QVariant session = documents::kindDocumentSession(kKind, key);
    bool listed = false;
    // A null session skips the loop, so a voucher that has gone ends in the same message as one
    // whose session isn't in the list. The keys are compared as integers rather than as variants,
    // whose types may differ.
    for (int i = 0; !session.isNull() && i < sessionList()->listCount(); ++i)
        listed = listed || frame::keyOfValue(sessionList()->keyAt(i)) == session.toLongLong();
    if (!listed) {
        ui::MsgBox(str("Sorry.. Voucher No Not Found..."), ui::MsgButtons::OK, ui::MsgIcon::Information);
        return;
    }
    // The session is chosen before the fetch, so that the voucher is looked for among that
    // session's vouchers and not among those shown until now.
    chooseSession(session);
    state().Recount = true;
    fetch(key);
}

// ---- Lines ---------------------------------------------------------------------------------------

bool frm_StockInOut::validateLine() {
    // The picker's choice counts, not the text in the list: a title typed without matching a
    // product is still missing.
    const auto product = m_productPicker->chosen();
    if (!product) {
        ui::MsgBox(str(" Product Title is Missing"), ui::MsgButtons::OK, ui::MsgIcon::Critical,
                   str("Missing Information"));
        focusIfEnabled(m_product);
        return false;
    }
    // Lines are compared by item id with those already entered, unless the setting allows
    // duplicates, in which case the lines aren't looked at.
    if (!frame::AppSettings.AllowDuplicateInSystemVouchers) {
        for (const documents::InvoiceLine& line : documents::formhelp::invoiceLinesOf(this))
            if (line.itemId == *product) {
                ui::MsgBox(str("This Product has Been Already Entered..."), ui::MsgButtons::OK,
                           ui::MsgIcon::Information, str("Duplicate Dicouraged"));
                focusIfEnabled(m_product);
                return false;
            }
    }
    return true;
}

// A stock line has no rate nor amount.
QStringList frm_StockInOut::stripCells() const {
    // The cells are made from the same value that stripValue() hands over, so the text in the grid
    // and the line kept behind it agree.
    return documents::invoiceCells(stripValue().value<documents::InvoiceLine>());
}

QVariant frm_StockInOut::stripValue() const {
    documents::InvoiceLine line;
    // An item id of 0 stands for no product. validateLine() refuses such a line, but this method
    // can be called on a strip that is still incomplete.
    line.itemId = m_productPicker->chosen().value_or(0);
    line.code = m_productCode->text();
    line.title = m_product->currentText();
    // Quantity and weight are read by their leading number, so an empty box counts as 0. Rate and
    // amount keep the defaults of InvoiceLine.
    line.quantity = db::leadingNumber(m_quantity->text());
    line.weight = db::leadingNumber(m_weight->text());
    return QVariant::fromValue(line);
}

void frm_StockInOut::clearLine() {
    m_productCode->clear();
    frame::chooseQuietly(m_product, QVariant());
    m_quantity->clear();
    m_weight->clear();
}

// One filled box is enough to make the strip count as in use, and the text isn't trimmed, so a
// single blank counts as well.
bool frm_StockInOut::stripEmpty() const {
    return m_product->currentText().isEmpty() && m_weight->text().isEmpty() && m_quantity->text().isEmpty() &&
           m_productCode->text().isEmpty();
}

void frm_StockInOut::takeBack(const frame::GridLine& line) {
    const auto typed = line.value.value<documents::InvoiceLine>();
    m_productCode->setText(typed.code);
    // The product is looked up again by its trimmed code, not taken from the line's item id, so
    // the code must still lead to the product. The quiet choice fills the list without acting like
    // a choice made by the user.
    frame::chooseQuietly(m_product, frame::GetProductID(typed.code.trimmed()));
    m_quantity->setText(db::plainNumber(typed.quantity));
    m_weight->setText(db::plainNumber(typed.weight));
}

// Does the same as takeBack() when there are just the grid's texts to go by: the code gives the
// product, and the figures are read as numbers before they are written to the boxes.
void frm_StockInOut::takeBackLine(const QStringList& cells) {
    m_productCode->setText(cells.value(int(StockCol::Code)));
    frame::chooseQuietly(m_product, frame::GetProductID(cells.value(int(StockCol::Code)).trimmed()));
    m_quantity->setText(db::plainNumber(db::leadingNumber(cells.value(int(StockCol::Quantity)))));
    m_weight->setText(db::plainNumber(db::leadingNumber(cells.value(int(StockCol::Weight)))));
}

// ---- Keys ----------------------------------------------------------------------------------------

bool frm_StockInOut::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows a key the box must not take, so it never reaches the box. Other
        // keys go on to the base filter.
        for (QLineEdit* box : {numberBox(), m_quantity, m_weight})
            if (watched == box && refusesNumberKey(box, key))
                return true;
    }
    return DocumentForm::eventFilter(watched, event);
}

// ---- Writes --------------------------------------------------------------------------------------

StockVoucherEntry frm_StockInOut::entry() const {
    // Collects the controls as they stand, without checking them. The number stays text here;
    // stockVoucherHeader() turns it into a number, and draft() has the checks made.
    StockVoucherEntry e;
    e.sessionId = chosenKey(sessionList());
    e.businessUnitId = chosenKey(m_businessUnit);
    e.date = m_date->date();
    e.number = numberBox()->text();
    e.type = m_type->currentText();
    e.description = m_description->text();
    e.lines = documents::formhelp::invoiceLinesOf(this);
    return e;
}

// A stock voucher moves stock only: no posting, whatever the daily-closing setting says.
documents::WriteRequest frm_StockInOut::writeRequest() const {
    documents::WriteRequest r = documents::kindWriteRequest(kKind, spec().menuKey, nullptr, {});
    r.dailyPosting = false;
    r.repost = nullptr;
    return r;
}

// The flag for an update isn't used: new and changed vouchers pass the same checks and write the
// same columns.
std::variant<frame::Refusal, documents::Draft> frm_StockInOut::draft(bool) const {
    const StockVoucherEntry e = entry();
    if (auto refused =
            ValidateStockVoucher(e, frame::AppSettings.WorkingDate, frame::AppSettings.SessionFrom))
        return *refused;
    // The columns are built by the same two functions the check used, from the same entry, so what
    // was checked is what gets written.
    return documents::Draft{stockVoucherHeader(e), stockVoucherLines(e)};
}

// ---- Print ---------------------------------------------------------------------------------------

void frm_StockInOut::PrintStockVoucher() {
    // Key and date are copied before printing starts, so the print keeps to the voucher shown at
    // this moment. The title takes its date from the date box.
    const qint64 salesId = navigation().CurrentKey;
    const QDate date = m_date->date();
    // The namespace must be written out in the lambda, because the bare name would find this
    // method, which takes no arguments.
    printOrPreview([salesId, date] { return stock::PrintStockVoucher(salesId, date); },
                   autoPrintCheck()->isChecked(), 120, str("The stock voucher could not be printed."));
}

} // namespace stock
