/*
 * Keeps a daily summary made of three parts: product lines, credit sales by party, and a row of
 * charges and totals. The constructor builds the header, strip and totals, and laying out the
 * document puts the lines and the credit page into two tabs. Showing a record loads the credit
 * sales before the lines' totals are worked out, because the balance depends on them. Saving goes
 * through entry(), which draft() uses for the header and lines and writeRequest() for the credit
 * rows. Calculated totals live in held member values beside their boxes, and those values are what
 * gets saved.
 */
#include "trading/frm_DSR.h"

#include "documents/DocumentLists.h"
#include "documents/InvoiceForm.h"
#include "documents/InvoiceFormHelp.h"
#include "documents/core/DocumentKinds.h"
#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Lookups.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "sales/core/Cls_Sales2.h"
#include "trading/core/DailySalesPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trading {

using namespace documents::formhelp;

namespace {

constexpr documents::KindId kDailySalesKind = documents::KindId::DailySales;

// The first-layout invoice's window, records and strip, with the summary's own names, grid and places.
documents::InvoiceKind summaryKind() {
    // Starts from the shared first-layout invoice, so whatever is not replaced below stays as that
    // layout has it.
    documents::InvoiceKind kind = documents::firstLayoutKind(kDailySalesKind);
    kind.form.name = str("frm_DSR");
    kind.form.caption = str(" Daily Sales Summary (DSR)");
    frame::DocumentSpec& document = kind.document;
    // The order must match the cells summaryCells() makes for each line. ItemID has a width of 0:
    // the row carries its key without showing it.
    document.columns = {{str("ItemID"), 0, 1},
                        {str("Code"), 1200, 4},
                        {str("Item Title"), 6120, 1},
                        {str("Quantity"), 1320, 4},
                        {str("Amount"), 2370, 1}};
    document.totals.clear(); // the summary's totals stand with its charges
    document.linesFrameTwips = 4600;
    document.browsing = {120, 4400, {}};
    document.entering = {690, 3285, {}};
    document.addOnEnterField = -1; // the amount
    document.cancelShowsNewest = false; // a cancelled edit shows the summary again as stored
    return kind;
}

QStringList printStyles() {
    return {str("Style-1"), str("Style-2")};
}

} // namespace

// The loader turns a summary's id into grid rows, reading the stored lines and formatting each
// through summaryCells(). The posting object belongs to the window; writeRequest() passes on a
// plain pointer to it.
frm_DSR::frm_DSR(QWidget* parent)
    : KindForm(
          kDailySalesKind, summaryKind().form, summaryKind().record, summaryKind().document,
          [](qint64 id) { return frame::gridLinesOf(loadSummaryLines(id), &summaryCells); }, parent),
      m_posting(std::make_shared<sales::Cls_Sales2>()) {
    QWidget* header = buildHeader();
    const QList<frame::StripField> strip = buildStrip();
    QWidget* totals = buildTotals();
    offerPrintStyles(printStyles(), &frame::AppSettings.DefaultDSRPrintStyle);
    // Must come before the tab order below: the credit page's controls are created in placeLines()
    // during this layout, and their pointers are not set until then.
    layOutDocument(header, strip, {}, totals);
    clearLineButton()->setText(str("Clear "));
    // This chain stops at the product code, the first box of the strip, and the next one picks up
    // at the lines' grid.
    chainTabOrder({sessionList(), m_businessUnit, m_date, numberBox(), goButton(), m_billDate, m_billNo,
                   m_employeeCode, m_employee, m_description, m_productCode});
    // The credit-sale page after the lines' page, then the totals and the buttons: Enter in the last
    // charge goes on to New, past the page that is not shown.
    chainTabOrder({grid(), m_partyCode, m_party, m_csBillNo, m_csAmount, m_csDescription, m_addCredit,
                   m_clearCredit, m_creditGrid, m_total, m_bardana, m_commission, m_tulai, m_gross, m_discount,
                   m_net, m_cash, m_creditTotal, m_balance, newButton()});
    bindFields();
    wireSignals();
}

// ---- Building --------------------------------------------------------------------------------

QWidget* frm_DSR::buildHeader() {
    // The helper returns the grid, and its parent widget is the panel that goes into the layout.
    // The fields start at row 1, below the heading.
    QGridLayout* grid = frame::MakePanelGrid(this, str("Daily Sales Summary (DSR)"));
    QWidget* header = grid->parentWidget();
    m_businessUnit = makeList(header, "dbc_BusinessUnit");
    m_date = frame::MakeDateBox(header, str("dtp_Date"), true);
    m_billDate = frame::MakeDateBox(header, str("DTBillDate"), true);
    m_billNo = makeBox(header, "txt_BillNo", 8);
    m_employeeCode = makeBox(header, "txt_EmployeeCode", frame::kEmployeeCodeLength);
    m_employee = makeList(header, "dbc_Employee");
    m_description = makeBox(header, "txt_description", 100, Qt::AlignLeft);
    const auto place = [&](const char* caption, QWidget* control, int row, int column, int span = 1) {
        placeBefore(grid, header, caption, control, row, column, span);
    };
    place("Session", sessionList(), 1, 0);
    place("Business Unit", m_businessUnit, 1, 2);
    place("Date", m_date, 1, 4);
    placeWithButton(grid, header, "V.N&o", numberBox(), goButton(), 1, 6);
    place("Bill Date", m_billDate, 2, 0);
    place("Bill.No", m_billNo, 2, 2);
    place("S.M.Code", m_employeeCode, 2, 4);
    place("Salesman", m_employee, 2, 6);
    // Spans 7 columns, from 1 to 7, so the description runs under all the controls of the rows
    // above.
    place("Description", m_description, 3, 0, 7);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(7, 1);
    return header;
}

QList<frame::StripField> frm_DSR::buildStrip() {
    // The boxes are made as children of the base's strip and listed in the order of the visible
    // grid columns: code, title, quantity, amount.
    QWidget* strip = lineStrip();
    m_productCode = makeBox(strip, "txt_ProductCode", frame::kProductCodeLength);
    m_product = makeList(strip, "dbc_productTitle");
    m_quantity = makeBox(strip, "txt_Quantity", 12);
    m_amount = makeBox(strip, "txt_Amount", 12, Qt::AlignRight);
    return {{str("P.C&ode"), m_productCode, 0},
            {str("Product &Title"), m_product, 4},
            {str("Quantity"), m_quantity, 1},
            {str("Amount"), m_amount, 1}};
}

// Takes the finished lines frame and returns the tab widget to stand in its place. Adding the
// frame as a page makes the tab widget its parent, so it must not be placed in another layout
// afterwards.
QWidget* frm_DSR::placeLines(QWidget* linesFrame) {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(str("SSTab1"));
    m_tabs->addTab(linesFrame, str("&1. Daily Sales Summary"));
    m_tabs->addTab(buildCreditPage(), str("&2. Party Credit Suppl&y"));
    return m_tabs;
}

// Builds the second page: an entry strip for one credit sale above a grid of those already added.
// These controls stand outside the base's own line strip and grid, so this class clears, fills and
// reads them itself.
QWidget* frm_DSR::buildCreditPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    auto* strip = new QGridLayout;
    m_partyCode = makeBox(page, "txt_PartyCode", frame::kPartyCodeLength);
    m_party = makeList(page, "dbc_Party");
    m_csBillNo = makeBox(page, "txt_CSBNo", 12);
    m_csAmount = makeBox(page, "txt_CSAmount", 12, Qt::AlignRight);
    m_csDescription = makeBox(page, "txt_CSDescription", 100, Qt::AlignLeft);
    m_addCredit = new QPushButton(str("&Add "), page);
    m_addCredit->setObjectName(str("cmd_AddCS"));
    m_clearCredit = new QPushButton(str("Clea&r "), page);
    m_clearCredit->setObjectName(str("Cmd_ClearCS"));
    const QList<std::pair<const char*, QWidget*>> fields{{"P.Code", m_partyCode},
                                                         {"Party Name", m_party},
                                                         {"Bill No", m_csBillNo},
                                                         {"Amount", m_csAmount},
                                                         {"Description", m_csDescription}};
    placeAbove(strip, page, fields);
    strip->setColumnStretch(1, 3);
    strip->setColumnStretch(4, 3);
    // The five fields take columns 0 to 4, so the buttons land in columns 5 and 6, on the row of
    // the boxes and not of the captions. Using the list's size keeps them at the end if a field is
    // added.
    strip->addWidget(m_addCredit, 1, int(fields.size()));
    strip->addWidget(m_clearCredit, 1, int(fields.size()) + 1);
    m_creditGrid = new QTableWidget(page);
    m_creditGrid->setObjectName(str("Grid_CS"));
    // Rows cannot be typed over in the grid, and one whole row is selected at a time; changes go
    // through the strip above.
    m_creditGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_creditGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_creditGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // MasterID and PID have a width of 0, so each row carries its keys out of sight.
    frame::SetGridHeader(m_creditGrid,
                         {str("MasterID"),    0,    1, str("PID"),     0,    1, str("Code"),   960,  4,
                          str("Party Name"),  5370, 1, str("Bill No"), 1050, 4, str("Amount"), 1200, 4,
                          str("Description"), 5400, 1});
    m_creditGrid->setWordWrap(true);
    column->addLayout(strip);
    column->addWidget(m_creditGrid, 1);
    return page;
}

QWidget* frm_DSR::buildTotals() {
    QGridLayout* grid = frame::MakePanelGrid(this);
    QWidget* totals = grid->parentWidget();
    m_total = makeBox(totals, "txt_TotalAmount", 0, Qt::AlignRight);
    m_bardana = makeBox(totals, "txt_Bardana", 0);
    m_commission = makeBox(totals, "txt_Commission", 0);
    m_tulai = makeBox(totals, "txt_Tulai", 6);
    m_gross = makeBox(totals, "txt_GrossAmount", 9);
    m_discount = makeBox(totals, "txt_SpecicalDisc", 6);
    m_net = makeBox(totals, "txt_NetAmount", 9);
    m_cash = makeBox(totals, "txt_CashRecieved", 9);
    m_creditTotal = makeBox(totals, "txt_NetCreditSupply", 9);
    m_balance = makeBox(totals, "txt_Balance", 9);
    // The boxes follow the calculation from left to right: total, charges, gross, discount, net,
    // cash, credit and balance.
    const QList<std::pair<const char*, QLineEdit*>> boxes{
        {"Total Amount", m_total}, {"&Bardana", m_bardana},    {"Commission", m_commission},
        {"&Tulai", m_tulai},       {"Gross Amount", m_gross},  {"Discount", m_discount},
        {"Net Amount", m_net},     {"Cash &Recieved", m_cash}, {"Net Credit Sale", m_creditTotal},
        {"Balance", m_balance}};
    placeAbove(grid, totals, boxes);
    return totals;
}

// What the window shows, empties and opens, in the order a new entry empties them (the discount
// follows the gross amount).
void frm_DSR::bindFields() {
    using frame::Opens;
    // The credit-sale entry holds no column (the master's party is the cash party, which the credit
    // list leaves out): it is emptied with the fields and open only during an entry.
    bind({m_partyCode, {}, {}, [this] { clearCreditSale(); }});
    // These follow the party code, whose binding above clears the whole credit entry, so they need
    // no clear step of their own.
    openInEntry({m_party, m_csBillNo, m_csAmount, m_csDescription, m_addCredit, m_clearCredit});
    bindText(numberBox(), str("SalesVNo"), Opens::InBrowse);
    bindText(m_billNo, str("BillNo"));
    bindText(m_description, str("Description"));
    // The strip boxes are bound without a column: they are emptied with the form but take nothing
    // from the header record.
    bind({m_productCode, {}, {}, [this] { m_productCode->clear(); }});
    bind({m_product, {}, {}, [this] { frame::chooseQuietly(m_product, QVariant()); }});
    for (QLineEdit* box : {m_quantity, m_amount})
        bind({box, {}, {}, [box] { box->clear(); }});
    openInEntry({addButton(), clearLineButton()});
    // A held binding pairs the box with a member that keeps the figure itself. The gross amount is
    // tied to a column; the total, net, credit total and balance are not, so for a stored summary
    // they have to be worked out from its lines, charges and credit sales.
    bind(heldBinding(m_total, &m_totalValue));
    bindMoney(m_bardana, str("Bardana"));
    bindMoney(m_commission, str("Commission"));
    bindMoney(m_tulai, str("Tulai"));
    bind(heldBinding(m_gross, &m_grossValue, str("GrossAmount")));
    bindMoney(m_discount, str("SpecicalDiscount"));
    bind(heldBinding(m_net, &m_netValue));
    bindMoney(m_cash, str("CashReceived"));
    bind(heldBinding(m_creditTotal, &m_creditValue));
    bind(heldBinding(m_balance, &m_balanceValue));
    bindDate(m_date, str("SalesDate"), &workingDate);
    bindDate(m_billDate, str("BillDate"), &db::clock::today, &workingDate);
    // The closing true keeps the business unit and the salesman for the next summary, as in the
    // trading voucher's window.
    bindKey(m_businessUnit, str("BusinessUnitID"), nullptr, nullptr, true);
    bindKey(m_employee, str("EmployeeID"), m_employeeCode, &frame::GetEmployeeCode, true);
    openInBrowse({sessionList(), goButton()});
}

// ---- Activation --------------------------------------------------------------------------------

void frm_DSR::firstActivation() {
    KindForm::firstActivation();
    // The window first opens on the lines' page, whichever tab the layout left current.
    m_tabs->setCurrentIndex(0);
}

void frm_DSR::FillCombo() {
    fillSessions();
    documents::fillBusinessUnits(m_businessUnit);
    // The credit parties: never the cash party, which the master carries.
    documents::fillOtherParties({m_party});
    // The party list has just been refilled, so a code left in the box would no longer belong to a
    // chosen row.
    m_partyCode->clear();
    documents::fillSalesmen(m_employee, m_employeeCode);
    documents::fillProducts(m_product);
}

frame::BrowseQuery frm_DSR::browseQuery() const {
    // The summary's browse reads the invoice columns with the customer's name appended, so the
    // order of the shared columns does not change.
    return kindBrowse(documents::invoiceBrowseColumns() << str("CustomerName"));
}

// ---- Showing -------------------------------------------------------------------------------------

void frm_DSR::clearHeader() {
    clearBindings();
    // The credit grid is no binding, so clearBindings() does not touch it. showHeader() just
    // appends rows; without this line one summary's credit sales would pile up on those of the
    // last.
    m_creditGrid->setRowCount(0);
}

void frm_DSR::showHeader() {
    showBindings();
    // The credit sales first: the lines' totals work the balance out from their total.
    for (const CreditSale& sale : loadCreditSales(navigation().CurrentKey))
        appendCredit(sale);
    // With no credit sales nothing is summed, and the credit total stays as showBindings() left
    // it.
    if (m_creditGrid->rowCount() > 0)
        computeCreditTotal();
}

void frm_DSR::newRecordDefaults() {
    m_tabs->setCurrentIndex(0);
    // A next number of 7 gives bill number 7 and a description of the kind's prefix followed by 7.
    // Without a number both boxes keep their cleared state, and the date is set either way.
    if (const auto next = newKindNumber()) {
        m_billNo->setText(*next);
        m_description->setText(kindRow().descriptionPrefix + *next);
    }
    m_date->setDate(workingDate());
}

void frm_DSR::entryStarted(frame::RecordMode mode) {
    // The lines' page is brought forward before the base starts the entry, so that a focus set
    // there lands on a visible page. This covers edits as well as new summaries.
    m_tabs->setCurrentIndex(0);
    KindForm::entryStarted(mode);
}

// ---- Writes --------------------------------------------------------------------------------------

SummaryEntry frm_DSR::entry() const {
    // Copies the window into a plain record that can be checked and written without touching a
    // control again.
    SummaryEntry e;
    e.sessionId = chosenKey(sessionList());
    e.businessUnitId = chosenKey(m_businessUnit);
    e.employeeId = chosenKey(m_employee);
    e.date = m_date->date();
    e.billDate = m_billDate->date();
    e.number = numberBox()->text();
    e.billNo = m_billNo->text();
    e.description = m_description->text();
    // The total, gross, net and balance come from the held values, while the charges, discount and
    // cash are the user's own text. Reading the calculated boxes instead would save their
    // displayed form.
    e.total = m_totalValue;
    e.bardana = m_bardana->text();
    e.commission = m_commission->text();
    e.tulai = m_tulai->text();
    e.gross = m_grossValue;
    e.discount = m_discount->text();
    e.net = m_netValue;
    e.cash = m_cash->text();
    e.balance = m_balanceValue;
    e.lines = gridSummaryLines();
    // The credit sales travel with the entry, so ValidateSummary() sees them together with the
    // lines and totals.
    e.credits = credits();
    return e;
}

documents::WriteRequest frm_DSR::writeRequest() const {
    documents::WriteRequest r =
        documents::kindWriteRequest(kDailySalesKind, spec().menuKey, m_posting.get(),
                                    {str("Error Found Posting Sales Account Voucher Transaction...."),
                                     str("Error Found Updating Sales Account Voucher Transaction...."),
                                     str("Can't Delte Sales Related Account Voucher...")});
    // The credit rows are fixed when the request is built and captured by value, so later changes
    // in the window do not reach the write.
    const QList<documents::Fields> rows = creditRows(entry());
    // The id comes in as an argument because a new summary has none yet when this request is put
    // together.
    r.writeCompanions = [rows](qint64 salesId) { writeCreditRows(salesId, rows); };
    // The counterpart for taking a summary's credit rows away; it needs nothing from the window,
    // so a plain function is enough.
    r.removeCompanions = &removeCreditRows;
    return r;
}

std::variant<frame::Refusal, documents::Draft> frm_DSR::draft(bool update) const {
    // One snapshot serves both the check and the draft. The entry is validated first, so its own
    // refusal is reported before a missing cash party.
    const SummaryEntry e = entry();
    if (auto refused = ValidateSummary(e, frame::AppSettings.WorkingDate, frame::AppSettings.SessionFrom))
        return *refused;
    // Read at each save: a party chosen in the configuration meanwhile counts at once.
    if (auto refused =
            cashPartyMissing(frame::AppSettings.CashPartyID, frame::AppSettings.CashPartyAccountNo))
        return *refused;
    // The summary as a whole is booked on the configured cash party, while named parties appear in
    // the credit rows. The update flag affects the header; the lines are built the same way for a
    // new and a changed summary.
    return documents::Draft{summaryHeader(e, frame::AppSettings.CashPartyID, update), summaryLines(e)};
}

// ---- Print ---------------------------------------------------------------------------------------

void frm_DSR::PrintSummary() {
    // Everything the report needs is gathered here first: the keys to select by, the titles as
    // shown, and the print style by both position and text.
    SummaryPrint p;
    p.styleIndex = printStyleList()->currentIndex();
    p.styleText = printStyleList()->currentText();
    p.salesId = navigation().CurrentKey;
    p.date = m_date->date();
    p.sessionId = chosenKey(sessionList());
    p.sessionTitle = sessionList()->currentText();
    p.businessUnitId = chosenKey(m_businessUnit);
    p.businessUnitTitle = m_businessUnit->currentText();
    // The lambda holds its own copy of the settings, so moving to another summary does not change
    // a print under way. The namespace is needed because the method's own name hides the free
    // function.
    printOrPreview([p] { return trading::PrintSummary(p); }, autoPrintCheck()->isChecked(), 120,
                   str("The Daily Sales Summary could not be Printed."));
}

} // namespace trading
