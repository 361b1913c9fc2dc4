/*
 * Runs the second sales invoice window. The constructor builds header, line strip and charges,
 * then binds the boxes to columns; from then on the base form shows, clears and opens them through
 * those bindings. On a save, the boxes are gathered into one SalesEntry2, checked, and turned into
 * a draft of header and lines by the functions of SalesEntry2, while the posting object goes along
 * with the write request. Gross, discount, net and cash are handled together by one NetAndCash
 * helper. The running total is kept as a money value beside the boxes.
 */
#include "sales/frm_SalesStyle2.h"

#include "documents/DocumentLists.h"
#include "documents/InvoiceForm.h"
#include "documents/InvoiceFormHelp.h"
#include "documents/NetAndCash.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoicePrint.h"
#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Lookups.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Fonts.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesEntry.h"
#include "sales/core/SalesEntry2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace sales {

using namespace documents::formhelp;

namespace {

constexpr documents::KindId kKind = documents::KindId::Sales;

// The family's invoice window set-up with this layout's names, texts and grid.
documents::InvoiceKind layoutKind() {
    // Starts from the family's defaults, so what is not overwritten below matches the other
    // invoice windows.
    documents::InvoiceKind kind = documents::firstLayoutKind(kKind);
    kind.form.name = str("frm_SalesStyle2");
    kind.form.caption = str(" Sales Invoice (2)");
    kind.form.openFailure = str("The sales invoices could not be loaded.");
    frame::setFailures(kind.record, str("The sales invoice"));
    // The columns stand in Col2's order, which cells2 fills and the totals below index; moving one
    // here alone would put values under the wrong heading.
    kind.document.columns = {{str("ItemID"), 0, 1},        {str("Code"), 1020, 4},
                             {str("Item Title"), 5325, 1}, {str("Lot No"), 1500, 4},
                             {str("Quantity"), 975, 4},    {str("Weight"), 1110, 4},
                             {str("@Rate"), 1110, 4},      {str("Amount"), 1300, 7},
                             {str("S-ID"), 650, 1},        {str("VehicleNo"), 1300, 1}};
    kind.document.totals = {{str("txt_NetQty"), str("Net Qty"), int(Col2::Quantity), {}},
                            {str("txt_NetWeight"), str("Net Weight"), int(Col2::Weight), {}},
                            {str("txt_TotalAmount"), str("Total Amount"), int(Col2::Amount), {}}};
    kind.document.browsing = {120, 3650, {}};
    kind.document.entering = {850, 2850, {}};
    // Counts the fields of buildStrip from 0: code, title, lot, quantity, weight, rate. A field
    // put in before the rate moves this number.
    kind.document.addOnEnterField = 5; // the rate
    return kind;
}

// Built on first use and kept, as the constructor takes several parts of it by separate calls.
const documents::InvoiceKind& kindOf() {
    static const documents::InvoiceKind kind = layoutKind();
    return kind;
}

// One setting decides the language of a new description and the direction of its box, so both ask
// here and cannot disagree.
bool urduSwitch() {
    return frame::AppSettings.ShowBUTitleAsCompanyName;
}

} // namespace

// The loader passed to the base turns an invoice's key into grid rows: loadSalesLines2 reads the
// lines and cells2 lays out each one.
frm_SalesStyle2::frm_SalesStyle2(QWidget* parent)
    : KindForm(
          kKind, kindOf().form, kindOf().record, kindOf().document,
          [](qint64 id) { return frame::gridLinesOf(loadSalesLines2(id), &cells2); }, parent),
      m_posting(std::make_shared<Cls_Sales2>()) {
    // The three builders create the boxes, so they must run before the layout, the tab order and
    // the bindings, which use those pointers.
    QWidget* header = buildHeader();
    const QList<frame::StripField> strip = buildStrip();
    QWidget* charges = buildCharges();
    offerPrintStyles(documents::printStyles(), &frame::AppSettings.DefaultSalesPrintStyle);
    layOutDocument(header, strip, {}, charges);
    // The chain ends at the product code, the first field of the line strip, so tabbing out of the
    // description leads into entering lines.
    chainTabOrder({sessionList(), m_businessUnit, m_partyCode, m_party, m_date, numberBox(), goButton(),
                   m_billDate, m_billNo, m_supplierCode, m_supplier, m_bilityNo, m_employeeCode, m_employee,
                   m_vehicle, m_broker, m_description, m_productCode});
    bindFields();
    wireSignals();
}

frm_SalesStyle2::~frm_SalesStyle2() = default;

// ---- Building --------------------------------------------------------------------------------

QWidget* frm_SalesStyle2::buildHeader() {
    QGridLayout* grid = frame::MakePanelGrid(this, str("Sales Invoice"));
    QWidget* header = grid->parentWidget();
    m_businessUnit = makeList(header, "dbc_BusinessUnit");
    m_partyCode = makeBox(header, "txt_PartyCode", frame::kPartyCodeLength);
    m_party = makeList(header, "dbc_Party");
    m_date = frame::MakeDateBox(header, str("dtp_Date"), true);
    m_billDate = frame::MakeDateBox(header, str("DTBillDate"), true);
    m_billNo = makeBox(header, "txt_BillNo", 8);
    m_supplierCode = makeBox(header, "txt_SupplierCode", frame::kPartyCodeLength);
    m_supplier = makeList(header, "dbc_Supplier");
    m_bilityNo = makeBox(header, "txt_BilityNo", 10);
    m_employeeCode = makeBox(header, "txt_EmployeeCode", frame::kEmployeeCodeLength);
    m_employee = makeList(header, "dbc_Employee");
    m_vehicle = makeBox(header, "txt_VehicleNo", 15, Qt::AlignLeft);
    m_broker = makeList(header, "dbc_Broker");
    m_description = makeBox(header, "txt_description", 100, Qt::AlignLeft);
    // The font is set whichever language is in use; only direction and alignment follow the
    // switch.
    m_description->setFont(ui::designFont(str("Alvi Nastaleeq"), 12, true));

    // Fields start at even columns, leaving one for the caption and one for the control. The
    // broker, at 4 with a span of 3, therefore reaches column 7, as does the description, at 0
    // with a span of 7.
    const auto place = [&](const char* caption, QWidget* control, int row, int column, int span = 1) {
        placeBefore(grid, header, caption, control, row, column, span);
    };
    place("Session", sessionList(), 1, 0);
    place("Business Unit", m_businessUnit, 1, 2);
    place("Date", m_date, 1, 4);
    placeWithButton(grid, header, "V.N&o", numberBox(), goButton(), 1, 6);
    place("Party Code", m_partyCode, 2, 0);
    place("Party Name", m_party, 2, 2);
    place("Bill Date", m_billDate, 2, 4);
    place("Bill.No", m_billNo, 2, 6);
    place("Supplier Code", m_supplierCode, 3, 0);
    place("Supplier Name", m_supplier, 3, 2);
    place("Bility No.", m_bilityNo, 3, 4);
    place("Vehicle No. #", m_vehicle, 3, 6);
    place("S.M.Code", m_employeeCode, 4, 0);
    place("Salesman", m_employee, 4, 2);
    place("Broker Name", m_broker, 4, 4, 3);
    place("Description", m_description, 5, 0, 7);
    // Columns 3 and 5 hold the controls of the second and third pairs, so extra width goes to the
    // long name lists, most of it to column 3.
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);
    return header;
}

QList<frame::StripField> frm_SalesStyle2::buildStrip() {
    QWidget* strip = lineStrip();
    m_productCode = makeBox(strip, "txt_ProductCode", frame::kProductCodeLength);
    m_product = makeList(strip, "dbc_productTitle");
    m_lotNo = makeBox(strip, "txt_LotNo", 12);
    m_quantity = makeBox(strip, "txt_Quantity", 12);
    m_weight = makeBox(strip, "txt_Weight", 12);
    m_rate = makeBox(strip, "txt_rate", 12, Qt::AlignRight);
    m_amount = makeBox(strip, "txt_Amount", 12, Qt::AlignRight);
    // The amount is shown but not typed; bindFields also marks it as never opening, so a change of
    // mode does not enable it.
    m_amount->setEnabled(false);
    // The order is the strip's order on screen, and addOnEnterField refers to it by position.
    return {{str("Code"), m_productCode, 0}, {str("Product &Title"), m_product, 4},
            {str("Lot No"), m_lotNo, 1},     {str("Quantity"), m_quantity, 1},
            {str("Weight"), m_weight, 1},    {str("@ Rate"), m_rate, 1},
            {str("Amount"), m_amount, 1}};
}

QWidget* frm_SalesStyle2::buildCharges() {
    QGridLayout* grid = frame::MakePanelGrid(this);
    QWidget* charges = grid->parentWidget();
    // The names and captions of the brokery, bhrti, loading and kraya boxes are repeated in
    // layout2AmountsOutOfRange, which names the box to the user by them; rename them in both
    // places.
    m_brokery = makeBox(charges, "txt_Brokery", 0);
    m_bardana = makeBox(charges, "txt_Bardana", 0);
    m_commission = makeBox(charges, "txt_Commission", 0);
    m_tulai = makeBox(charges, "txt_Tulai", 6);
    m_bhrti = makeBox(charges, "txt_Bhrti", 6);
    m_loading = makeBox(charges, "txt_Loading", 6);
    m_kraya = makeBox(charges, "txt_Kraya", 6);
    // Gross and net are computed; the cash box is limited as it is typed, never the net it follows.
    m_gross = makeBox(charges, "txt_GrossAmount", 0);
    m_discount = makeBox(charges, "txt_SpecicalDisc", 6);
    m_net = makeBox(charges, "txt_NetAmount", 0);
    m_cash = makeBox(charges, "txt_CashReceived", 0);
    m_freight = makeBox(charges, "txt_Freight", 9);
    m_gross->setEnabled(false);
    m_net->setEnabled(false);
    const QList<std::pair<const char*, QLineEdit*>> boxes{
        {"&Brokery", m_brokery}, {"Bardana", m_bardana},     {"Commission", m_commission},
        {"Tulai", m_tulai},      {"Bhrti - Silai", m_bhrti}, {"Loading", m_loading},
        {"Kraya", m_kraya},      {"Gross Amount", m_gross},  {"Discount", m_discount},
        {"Net Amount", m_net},   {"Cash Recvd", m_cash},     {"Freight", m_freight}};
    placeAbove(grid, charges, boxes, 0, 6);
    // Needs its four boxes to exist, and must itself exist before bindFields asks it for its
    // bindings.
    m_amounts = new documents::NetAndCash({m_gross, m_discount, m_net, m_cash}, this, m_party);
    return charges;
}

// Each binding ties a box to its column and says when it may be typed in. The column names here
// must also be those read by browseQuery and written by salesHeader2, or a value is saved but not
// shown again.
void frm_SalesStyle2::bindFields() {
    using frame::Opens;
    bindKey(m_party, str("PartyID"), m_partyCode, &frame::GetPartyCode);
    // Open while browsing, together with the go button, since the number is used there to find an
    // invoice; in an entry it is not typed.
    bindText(numberBox(), str("SalesVNo"), Opens::InBrowse);
    bindText(m_billNo, str("BillNo"));
    bindText(m_bilityNo, str("BilityNo"));
    bindKey(m_supplier, str("SupplierID"), m_supplierCode, &frame::GetPartyCode);
    bindKey(m_broker, str("BrokerID"));
    bindText(m_description, str("Description"));
    bindText(m_vehicle, str("VehicleNo"));
    // The strip's boxes have no column, as they hold a line still being entered; they are bound so
    // that clearing and opening reach them too.
    bind({m_productCode, {}, {}, [this] { m_productCode->clear(); }});
    // An invalid key leaves no product chosen.
    bind({m_product, {}, {}, [this] { frame::chooseQuietly(m_product, QVariant()); }});
    for (QLineEdit* box : {m_quantity, m_weight, m_rate})
        bind({box, {}, {}, [box] { box->clear(); }});
    bind({m_amount, {}, {}, [this] { m_amount->clear(); }, Opens::Never});
    openInEntry({addButton(), clearLineButton()});
    // Four charges are stored under column names unlike their captions: brokery in Dlali, bhrti in
    // Munshiana, loading in Telephone and kraya in Dara. The stored names must stay, as the first
    // layout reads some of these columns as well.
    bindMoney(m_brokery, str("Dlali"));
    bindMoney(m_bardana, str("Bardana"));
    bindMoney(m_commission, str("Commission"));
    bindMoney(m_tulai, str("Tulai"));
    bindMoney(m_bhrti, str("Munshiana"));
    bindMoney(m_loading, str("Telephone"));
    bindMoney(m_kraya, str("Dara"));
    // Gross, discount, net and cash bring their own bindings, which keeps them under one owner;
    // binding them here again would give each box two.
    for (const frame::FieldBinding& binding : m_amounts->bindings())
        bind(binding);
    bindMoney(m_freight, str("Freight"));
    bindDate(m_date, str("SalesDate"), &workingDate);
    bindDate(m_billDate, str("BillDate"), &db::clock::today, &workingDate);
    bindKey(m_businessUnit, str("BusinessUnitID"), nullptr, nullptr, true);
    bindKey(m_employee, str("EmployeeID"), m_employeeCode, &frame::GetEmployeeCode, true);
    openInBrowse({sessionList(), goButton()});
}

// ---- Activation ----------------------------------------------------------------------------------

void frm_SalesStyle2::fillLists() {
    fillSessions();
    documents::fillBusinessUnits(m_businessUnit);
    // Supplier and broker are chosen from the same list of parties as the customer.
    documents::fillParties({m_party, m_supplier, m_broker}, m_partyCode);
    documents::fillSalesmen(m_employee, m_employeeCode);
    documents::fillProducts(m_product);
}

frame::BrowseQuery frm_SalesStyle2::browseQuery() const {
    // The shared columns lack this layout's supplier, broker and charges; without the six added
    // here their bindings would have no value to show.
    return kindBrowse(documents::invoiceBrowseColumns() + QStringList{str("SupplierID"), str("BrokerID"),
                                                                     str("Dlali"), str("Munshiana"),
                                                                     str("Telephone"), str("Dara")});
}

// ---- Showing -------------------------------------------------------------------------------------

void frm_SalesStyle2::clearHeader() {
    // Covers the bound boxes alone. What follows is not bound and needs its own reset: the lot
    // box, the total and the amounts helper.
    clearBindings();
    // The lot box is open whenever it can take keys: no mode opens or closes it.
    m_lotNo->clear();
    // Must go back to zero with the boxes, because entry() takes the total from here and would
    // otherwise carry over that of the previous invoice.
    m_totalValue = db::Currency();
    m_amounts->clear();
    setDescriptionLanguage();
}

// Urdu descriptions are written right to left.
void frm_SalesStyle2::setDescriptionLanguage() {
    m_description->setLayoutDirection(urduSwitch() ? Qt::RightToLeft : Qt::LeftToRight);
    // In a right-to-left box Qt mirrors a plain AlignRight to the left edge; AlignAbsolute keeps
    // the Urdu text at the right.
    m_description->setAlignment((urduSwitch() ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft) |
                                Qt::AlignVCenter);
}

// With a next number of 152, the bill number starts as 152 and the description as "SV.No. 152".
// When no number comes back, both stay as they were, but the date is still set.
void frm_SalesStyle2::newRecordDefaults() {
    if (const auto next = newKindNumber()) {
        m_billNo->setText(*next);
        m_description->setText(newDescriptionPrefix2(urduSwitch()) + *next);
    }
    m_date->setDate(workingDate());
}

// Typing starts at the party list, past the session, business unit and party code that precede it
// in the tab order.
QWidget* frm_SalesStyle2::newRecordFocus() const {
    return m_party;
}

// ---- Writes --------------------------------------------------------------------------------------

SalesEntry2 frm_SalesStyle2::entry() const {
    // Gathers the boxes without judging them: most charges stay as typed text, so that the checks
    // can refuse what doesn't fit instead of it being changed here.
    SalesEntry2 s;
    documents::InvoiceEntry& e = s.invoice;
    e.sessionId = chosenKey(sessionList());
    e.businessUnitId = chosenKey(m_businessUnit);
    e.partyId = chosenKey(m_party);
    e.employeeId = chosenKey(m_employee);
    e.date = m_date->date();
    e.billDate = m_billDate->date();
    e.number = numberBox()->text();
    e.billNo = m_billNo->text();
    e.bilityNo = m_bilityNo->text();
    e.vehicleNo = m_vehicle->text();
    e.description = m_description->text();
    // Taken from the kept money value, not read back from the total's box.
    e.total = m_totalValue;
    e.bardana = m_bardana->text();
    e.commission = m_commission->text();
    e.tulai = m_tulai->text();
    // Gross, net and cash come from the helper as money values, so the cash sale's check compares
    // two amounts and not two texts.
    e.gross = m_amounts->gross();
    e.net = m_amounts->net();
    e.discount = m_discount->text();
    e.cash = m_amounts->cash();
    e.freight = m_freight->text();
    // The lines go into the layout's own list, with supplier and vehicle; e.lines stays empty here
    // and is filled from it later.
    s.lines = gridLines();
    s.supplierId = chosenKey(m_supplier);
    s.brokerId = chosenKey(m_broker);
    s.brokery = m_brokery->text();
    s.bhrti = m_bhrti->text();
    s.loading = m_loading->text();
    s.kraya = m_kraya->text();
    return s;
}

// The request gets a bare pointer to the posting, which m_posting owns, so it must not be used
// after the window is gone. The three texts are for a failed insert, update and delete, in that
// order.
documents::WriteRequest frm_SalesStyle2::writeRequest() const {
    return documents::kindWriteRequest(kKind, spec().menuKey, m_posting.get(),
                                       {str("Error Found Posting Sales Account Voucher Transaction...."),
                                        str("Error Found Updating Sales Account Voucher Transaction...."),
                                        str("Can't Delte Sales Related Account Voucher...")});
}

std::variant<frame::Refusal, documents::Draft> frm_SalesStyle2::draft(bool update) const {
    const SalesEntry2 e = entry();
    // Checked before anything is built: salesLines2 queries the lots and may throw, which a
    // refused entry should not reach.
    if (auto refused = checkSalesEntry2(e, frame::AppSettings.WorkingDate, frame::AppSettings.SessionFrom,
                                        frame::AppSettings.CashPartyID))
        return *refused;
    documents::Draft d;
    d.header = salesHeader2(e, update);
    d.lines = salesLines2(e);
    return d;
}

// ---- Print ---------------------------------------------------------------------------------------

void frm_SalesStyle2::PrintInvoice() {
    // Style and key are read first and copied into the function, so it prints the invoice that was
    // current at the click even if it runs after the user has moved on.
    const int style = printStyleList()->currentIndex();
    const qint64 salesId = navigation().CurrentKey;
    printOrPreview(
        [style, salesId] {
            return documents::PrintInvoice(style, salesId, salesTitles(), false,
                                           documents::UrduCharges::SecondSalesLayout);
        },
        autoPrintCheck()->isChecked(), 120, str("The sales invoice could not be printed."));
}

} // namespace sales
