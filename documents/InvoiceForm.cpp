/*
 * Builds an invoice entry window whose boxes, captions, checks and posting come from an
 * InvoiceKind, on top of the shared KindForm. The constructor lays out header, line strip and
 * charges, then binds the boxes to record columns and wires keys, code pickers and recalculation.
 * Optional boxes stay null when the layout leaves them out, and later code has to allow for that.
 * For saving, the boxes are gathered into an InvoiceEntry, which draft() turns into a header and
 * lines or answers with the first refusal. Gross, net and cash are taken from m_amounts there, not
 * from the boxes' text.
 */
#include "documents/InvoiceForm.h"
#include "documents/DocumentLists.h"
#include "documents/InvoiceFormHelp.h"
#include "documents/NetAndCash.h"

#include "documents/core/InvoicePrint.h"
#include "frame/CodePicker.h"
#include "frame/core/Lookups.h"
#include "platform/report/Report.h"
#include "platform/ui/Design.h"
#include "platform/ui/Fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace documents {

using namespace formhelp;

// The base is built before m_kind, so it takes its arguments from `kind` ahead of the move, and
// the line loader it is handed reads m_kind and must not be called while the base is still being
// constructed. The steps in the body lean on each other: bindFields() needs the boxes and
// m_amounts, and wireSignals() needs the boxes its pickers pair.
InvoiceForm::InvoiceForm(InvoiceKind kind, QWidget* parent)
    : KindForm(
          kind.kind, kind.form, kind.record, kind.document,
          [this](qint64 id) {
              return gridLinesOf(loadDocumentLines(id, m_kind.layout.workedAmounts), m_kind.layout.lotColumn);
          },
          parent),
      m_kind(std::move(kind)) {
    QWidget* header = buildHeader();
    const QList<frame::StripField> strip = buildStrip();
    QWidget* charges = buildCharges();
    offerPrintStyles(m_kind.layout.printStyles.isEmpty() ? printStyles() : m_kind.layout.printStyles,
                     &frame::AppSettings.DefaultSalesPrintStyle);
    layOutDocument(header, strip, {}, charges);
    // Enter follows the header in this order, then the line strip.
    chainTabOrder({sessionList(), m_businessUnit, m_partyCode, m_party, m_date, numberBox(), goButton(),
                   m_billDate, m_billNo, m_transCode, m_transporter, m_bilityNo, m_employeeCode, m_employee,
                   m_vehicle, m_customerName, m_description,
                   m_productCode}); // a layout may lack some of them
    bindFields();
    wireSignals();
}

// ---- Building --------------------------------------------------------------------------------

namespace {

// Where each header control stands: its caption's row and column on the header's grid, the control
// in the next column. Four captioned controls to a row, or three in a narrower window, whose lists
// would otherwise be squeezed below their rows.
struct HeaderSpot {
    int row = 0;
    int column = 0;
};
struct HeaderSpots {
    // nameBox is shared by the vehicle number and the customer name, so a layout is expected to
    // have one of them at most.
    HeaderSpot session, businessUnit, number, date, partyCode, party, nameBox, billDate, transCode,
        transporter, billNo, bilityNo, employeeCode, employee, description;
    // Counts grid columns, not controls: a span of 3 from control column 5 covers columns 5 to 7,
    // the rest of an eight-column row.
    int descriptionSpan = 1;
    QList<std::pair<int, int>> stretches; // the control columns' shares of the spare width
};

// Captions take the even columns and controls the odd ones after them, so three across uses
// columns 0 to 5 and four across 0 to 7. A control that is moved must not land on a spot another
// one holds in the same arrangement.
HeaderSpots headerSpots(bool threeAcross) {
    if (threeAcross)
        return {.session = {1, 0},
                .businessUnit = {1, 2},
                .number = {1, 4},
                .date = {2, 4},
                .partyCode = {2, 0},
                .party = {2, 2},
                .nameBox = {5, 2},
                .billDate = {3, 4},
                .transCode = {3, 0},
                .transporter = {3, 2},
                .billNo = {4, 4},
                .bilityNo = {5, 4},
                .employeeCode = {4, 0},
                .employee = {4, 2},
                .description = {5, 0},
                .descriptionSpan = 1,
                .stretches = {{1, 1}, {3, 2}, {5, 1}}};
    return {.session = {1, 0},
            .businessUnit = {1, 2},
            .number = {1, 6},
            .date = {1, 4},
            .partyCode = {2, 0},
            .party = {2, 2},
            .nameBox = {2, 4},
            .billDate = {2, 6},
            .transCode = {3, 0},
            .transporter = {3, 2},
            .billNo = {3, 4},
            .bilityNo = {3, 6},
            .employeeCode = {4, 0},
            .employee = {4, 2},
            .description = {4, 4},
            .descriptionSpan = 3,
            .stretches = {{3, 2}, {5, 1}}};
}

} // namespace

QWidget* InvoiceForm::buildHeader() {
    const int across = m_kind.layout.headerThreeAcross ? 3 : 4;
    const HeaderSpots spots = headerSpots(across == 3);
    QGridLayout* grid = frame::MakePanelGrid(this, m_kind.heading, 2 * across);
    QWidget* header = grid->parentWidget();
    // Each control with its caption before it on the header's grid.
    const auto place = [&](const QString& caption, auto* control, HeaderSpot spot, int span = 1) {
        placeBefore(grid, header, caption, control, spot.row, spot.column, span);
        // Returned with its own type, so a member can be set in the same statement that places its
        // control.
        return control;
    };
    const auto text = [header](const char* name, int length) {
        return makeBox(header, name, length, Qt::AlignLeft);
    };
    place(str("Session"), sessionList(), spots.session);
    m_businessUnit = place(str("Business Unit"), makeList(header, "dbc_BusinessUnit"), spots.businessUnit);
    m_date = place(str("Date"), frame::MakeDateBox(header, str("dtp_Date"), true), spots.date);
    if (across == 3)
        ui::shrinkToCaption(goButton());
    placeWithButton(grid, header, "V.N&o", numberBox(), goButton(), spots.number.row, spots.number.column);
    m_partyCode = place(m_kind.layout.partyCodeCaption,
                        makeBox(header, "txt_PartyCode", frame::kPartyCodeLength), spots.partyCode);
    m_party = place(str("Party Name"), makeList(header, "dbc_Party"), spots.party);
    if (m_kind.layout.vehicle)
        m_vehicle = place(str("Vehicle No. #"), text("txt_VehicleNo", 15), spots.nameBox);
    if (m_kind.layout.customerName)
        m_customerName = place(str("Customer Name"), text("txt_CustomerName", 100), spots.nameBox);
    // Made here because both branches below place it, at different spots and widths.
    m_description = text("txt_description", 100);
    if (m_kind.layout.billAndCarrier) {
        m_billDate =
            place(str("Bill Date"), frame::MakeDateBox(header, str("DTBillDate"), true), spots.billDate);
        m_transCode = place(str("Trans. Code"), makeBox(header, "txt_TransCode", frame::kCarrierCodeLength),
                            spots.transCode);
        m_transporter =
            place(str("Transporter Name"), makeList(header, "dbc_Transporter"), spots.transporter);
        m_billNo = place(str("Bill.No"), makeBox(header, "txt_BillNo", 8), spots.billNo);
        m_bilityNo = place(str("Bility No."), makeBox(header, "txt_BilityNo", 10), spots.bilityNo);
        m_employeeCode = makeBox(header, "txt_EmployeeCode", frame::kEmployeeCodeLength);
        placeBefore(grid, header, str("S.M.Code"), m_employeeCode, spots.employeeCode.row,
                    spots.employeeCode.column)
            ->setObjectName(str("lbl_SaleMan"));
        m_employee = place(str("Salesman"), makeList(header, "dbc_Employee"), spots.employee);
        place(str("Description"), m_description, spots.description, spots.descriptionSpan);
    } else {
        // Without the bill and carrier rows the description has row 3 to itself: the caption in
        // column 0 and the box over the other 2 * 4 - 1 = 7 columns, or 5 when three across.
        place(str("Description"), m_description, HeaderSpot{3, 0}, 2 * across - 1);
    }
    if (m_kind.layout.urduDescription) {
        QFont font = m_description->font();
        font.setFamilies({str("Alvi Nastaleeq"), ui::urduFontFamily()});
        font.setPointSize(12);
        font.setBold(true);
        m_description->setFont(font);
    }
    for (const auto& [column, share] : spots.stretches)
        grid->setColumnStretch(column, share);
    return header;
}

QList<frame::StripField> InvoiceForm::buildStrip() {
    QWidget* strip = lineStrip();
    QList<frame::StripField> fields{
        {m_kind.layout.productCodeCaption,
         m_productCode = makeBox(strip, "txt_ProductCode", frame::kProductCodeLength), 0},
        {str("Product &Title"), m_product = makeList(strip, "dbc_productTitle"), 4},
        {str("Quantity"), m_quantity = makeBox(strip, "txt_Quantity", 12), 1},
        {str("Weight"), m_weight = makeBox(strip, "txt_Weight", 12), 1},
        {m_kind.layout.rateCaption, m_rate = makeBox(strip, "txt_rate", 12, Qt::AlignRight), 1},
        {str("Amount"), m_amount = makeBox(strip, "txt_Amount", 12, Qt::AlignRight), 1}};
    m_amount->setEnabled(false);
    // Index 2 puts the lot between the product title and the quantity. A negative lotColumn means
    // the layout has no lots, and m_lot then stays null.
    if (m_kind.layout.lotColumn >= 0)
        fields.insert(2, {str("Lot No."), m_lot = makeBox(strip, "txt_LotNo", 12), 1});
    return fields;
}

QWidget* InvoiceForm::buildCharges() {
    QGridLayout* grid = frame::MakePanelGrid(this);
    QWidget* charges = grid->parentWidget();
    // Gross and net are computed and shown whole; the cash box limits what is typed (handleKey),
    // never the net amount it follows.
    QList<std::pair<QString, QLineEdit*>> boxes{
        {str("&Bardana"), m_bardana = makeBox(charges, "txt_Bardana", 0)},
        {m_kind.layout.commissionCaption, m_commission = makeBox(charges, "txt_Commission", 0)},
        {str("Tulai"), m_tulai = makeBox(charges, "txt_Tulai", 6)},
        {m_kind.layout.grossCaption, m_gross = makeBox(charges, "txt_GrossAmount", 0)},
        {str("Discount"), m_discount = makeBox(charges, "txt_SpecicalDisc", 6)},
        {str("Net Amount"), m_net = makeBox(charges, "txt_NetAmount", 0)},
        {m_kind.cashCaption, m_cash = makeBox(charges, "", 0)}};
    // The kind names this box, and draft() hands the same name to the cash check, so the two must
    // stay the same.
    m_cash->setObjectName(m_kind.cashBox);
    if (!m_kind.layout.freightBox.isEmpty()) {
        boxes.append({m_kind.layout.freightCaption, m_freight = makeBox(charges, "", 9)});
        m_freight->setObjectName(m_kind.layout.freightBox);
    }
    m_gross->setEnabled(false);
    m_net->setEnabled(false);
    placeAbove(grid, charges, boxes);
    // Works on the four boxes made above and on m_party, so buildHeader() must have run before
    // this.
    m_amounts = new NetAndCash({m_gross, m_discount, m_net, m_cash}, this, m_party);
    return charges;
}

// What the window shows, empties and opens, in the order a new entry empties them (the discount
// follows the gross amount, the net the discount).
void InvoiceForm::bindFields() {
    using frame::Opens;
    bindKey(m_party, str("PartyID"), m_partyCode, &frame::GetPartyCode);
    bindText(numberBox(), str("SalesVNo"), Opens::InBrowse);
    if (m_kind.layout.billAndCarrier) {
        bindText(m_billNo, str("BillNo"));
        bindText(m_bilityNo, str("BilityNo"));
        bindKey(m_transporter, str("TransporterID"), m_transCode, &frame::GetCarrierCode);
    }
    bindText(m_description, str("Description"));
    if (m_vehicle)
        bindText(m_vehicle, str("VehicleNo"));
    if (m_customerName)
        bindText(m_customerName, str("CustomerName"));
    // The strip is emptied as one (clearLine()); its amount is worked out, never typed.
    bind({m_productCode, {}, {}, [this] { clearLine(); }});
    openInEntry({m_product, m_lot, m_quantity, m_weight, m_rate});
    bind({m_amount, {}, {}, {}, Opens::Never});
    openInEntry({addButton(), clearLineButton()});
    bindMoney(m_bardana, str("Bardana"));
    bindMoney(m_commission, str("Commission"));
    bindMoney(m_tulai, str("Tulai"));
    // m_amounts supplies the bindings for its own boxes; they come after the charges to keep the
    // emptying order described above.
    for (const frame::FieldBinding& binding : m_amounts->bindings())
        bind(binding);
    if (m_freight)
        bindMoney(m_freight, str("Freight"));
    bindDate(m_date, str("SalesDate"), &workingDate);
    if (m_kind.layout.billAndCarrier)
        bindDate(m_billDate, str("BillDate"), &db::clock::today, &workingDate);
    bindKey(m_businessUnit, str("BusinessUnitID"), nullptr, nullptr, true);
    if (m_kind.layout.billAndCarrier)
        bindKey(m_employee, str("EmployeeID"), m_employeeCode, &frame::GetEmployeeCode, true);
    if (m_kind.layout.sessionFixed)
        fixSession();
    // Null stands in for the session list when the layout fixes the session, so the list is not
    // among the controls opened for browsing.
    openInBrowse({m_kind.layout.sessionFixed ? nullptr : sessionList(), goButton()});
}

void InvoiceForm::wireSignals() {
    watchKeys({sessionList(), m_businessUnit, m_date,         numberBox(), m_partyCode, m_party,  m_vehicle,
               m_transCode,   m_transporter,  m_employeeCode, m_employee,  m_billDate,  m_billNo, m_bilityNo,
               m_description, m_productCode,  m_product,      m_quantity,  m_weight,    m_rate,   m_bardana,
               m_commission,  m_tulai,        m_discount,     m_cash,      m_freight,   m_lot});
    refuseNonNumbers({numberBox(), m_billNo, m_quantity, m_weight, m_rate, m_bardana, m_commission, m_tulai,
                      m_discount, m_cash, m_freight});
    // After the base's Enter has moved on (the code boxes' pickers route their own).
    if (!m_kind.partyEnterToDate)
        routeEnter(m_party, [this] { return m_vehicle; });
    routeEnter(m_vehicle, [this] { return m_productCode; });
    makePickers();
    // currentIndexChanged also comes from changes made in code, so productChosen() runs for a row
    // found from a typed code as well as for one the user picks; fillProducts() holds the signal
    // during a refill.
    connect(m_product, &QComboBox::currentIndexChanged, this, &InvoiceForm::productChosen);
    if (m_kind.partyRate)
        connect(m_party, &QComboBox::currentIndexChanged, this, &InvoiceForm::partyChanged);
    // textEdited is not emitted by setText(), so values the form itself writes into these boxes do
    // not start another calculation.
    for (QLineEdit* box : {m_quantity, m_weight, m_rate})
        connect(box, &QLineEdit::textEdited, this, &InvoiceForm::lineValuesEdited);
    for (QLineEdit* box : {m_bardana, m_commission, m_tulai})
        connect(box, &QLineEdit::textEdited, this, &InvoiceForm::chargesEdited);
}

// A code typed chooses its list's row and a row the user picks writes its code; F1 in an empty code
// box opens its code list, F1 in a list (or Enter while it names nothing) its name list.
void InvoiceForm::makePickers() {
    using Picker = frame::CodePicker;
    const auto spec = [](Picked picked, QWidget* next) {
        // Starts from the shared lookups and adds what the party, salesman and product pickers
        // have in common; single settings are changed afterwards.
        Picker::Spec s = pickerSpec(picked);
        s.follow = Picker::Follow::Picked;
        s.listSignals = true; // the form follows the party's and the product's row
        s.enter = Picker::Enter::RouteAfterForm;
        s.next = next;
        return s;
    };
    // This is null when the kind does not go on to the date and the layout has no vehicle box.
    QWidget* partyNext = m_kind.partyEnterToDate ? static_cast<QWidget*>(m_date) : m_vehicle;
    // findChild() goes by object name, so partyCodeEnterTo must match the name a control was given
    // when it was built; an unknown name gives null. The controls must therefore already stand in
    // the form when the pickers are made.
    Picker::Spec party = spec(Picked::Party, m_kind.layout.partyCodeEnterTo.isEmpty()
                                                 ? partyNext
                                                 : findChild<QWidget*>(m_kind.layout.partyCodeEnterTo));
    party.afterListSearch = Picker::Then::RouteOnEnter;
    party.listNext = partyNext;
    m_partyPicker = new Picker(m_partyCode, m_party, std::move(party), this);
    if (m_kind.layout.billAndCarrier) {
        Picker::Spec employee = spec(Picked::Salesman, m_vehicle ? m_vehicle : m_customerName);
        employee.afterCodeSearch = Picker::Then::MoveOn; // the code written, on to the next field
        m_employeePicker = new Picker(m_employeeCode, m_employee, std::move(employee), this);
        m_transporterPicker = new Picker(m_transCode, m_transporter, carrierPickerSpec(), this);
    }
    // The product's code follows its row however chosen, the code typed excepted.
    Picker::Spec product = spec(Picked::Product, m_lot ? m_lot : m_quantity);
    product.follow = Picker::Follow::Row;
    m_productPicker = new Picker(m_productCode, m_product, std::move(product), this);
}

// ---- Activation --------------------------------------------------------------------------------

void InvoiceForm::fillLists() {
    fillSessions();
    fillBusinessUnits(m_businessUnit);
    // The picker overloads are used for parties and salesmen, so makePickers() must have run
    // before this; the salesman's picker exists only under the same layout flag that is tested
    // below.
    fillParties(*m_partyPicker, m_kind.layout.partyTypes);
    if (m_kind.layout.billAndCarrier) {
        fillSalesmen(*m_employeePicker);
        fillCarriers(m_transporter);
    }
    fillProducts(m_product);
    // A narrow header gives the lists of its first row the room of their rows before the boxes.
    if (m_kind.layout.headerThreeAcross)
        for (ui::DataCombo* list : {sessionList(), m_businessUnit})
            list->setMinimumWidth(std::max(list->minimumWidth(), list->sizeHint().width()));
}

frame::BrowseQuery InvoiceForm::browseQuery() const {
    QStringList columns = invoiceBrowseColumns();
    if (m_customerName)
        columns << str("CustomerName");
    // showHeader() reads the kept charges from these same columns, so a column it sums has to be
    // in the query.
    return kindBrowse(columns + m_kind.layout.keptGrossCharges);
}

// ---- Showing -------------------------------------------------------------------------------------

void InvoiceForm::clearHeader() {
    clearBindings();
    m_totalValue = db::Currency();
    // Must be back at zero before a record is shown, because showHeader() adds to it: with 50 left
    // over, a record with 30 would come to 80.
    m_keptCharges = db::Currency();
    m_amounts->clear();
    arrangeDescription();
}

void InvoiceForm::showHeader() {
    KindForm::showHeader();
    for (const QString& column : m_kind.layout.keptGrossCharges)
        m_keptCharges += db::Currency::fromVariant(navigation().Records.value(column));
}

// An Urdu description stands right, an English one left, as the setting is at each clear.
void InvoiceForm::arrangeDescription() {
    if (!m_kind.layout.urduDescription)
        return;
    const bool urdu = frame::AppSettings.ShowBUTitleAsCompanyName;
    m_description->setLayoutDirection(urdu ? Qt::RightToLeft : Qt::LeftToRight);
    // AlignAbsolute stops Qt from mirroring the alignment in a right-to-left widget, where a plain
    // AlignRight would put the text on the left.
    m_description->setAlignment((urdu ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                                Qt::AlignVCenter);
}

void InvoiceForm::newRecordDefaults() {
    // Without a next number the bill number and the description are left as they are, while the
    // date is still set.
    if (const auto next = newKindNumber()) {
        if (m_billNo)
            m_billNo->setText(*next);
        // The kind's own wording wins; otherwise the number is joined straight to the prefix. A
        // prefix of `Inv ` and the number `42` give `Inv 42`, so any blank between them has to be
        // part of the prefix.
        m_description->setText(m_kind.newDescription ? m_kind.newDescription(*next)
                                                     : kindRow().descriptionPrefix + *next);
    }
    m_date->setDate(workingDate());
}

QWidget* InvoiceForm::newRecordFocus() const {
    return m_kind.newStartsInPartyList ? static_cast<QWidget*>(m_party) : m_partyCode;
}

// ---- Writes --------------------------------------------------------------------------------------

InvoiceEntry InvoiceForm::entry(std::optional<frame::Refusal>* unread) const {
    // A layout without some of the boxes leaves their fields empty.
    const auto text = [](const QLineEdit* box) { return box ? box->text() : QString(); };
    const auto key = [](const ui::DataCombo* list) {
        return list ? chosenKey(list) : std::optional<qint64>();
    };
    // Designated initialisers must follow the order in which InvoiceEntry declares its fields, so
    // a new field goes in at its declared place. Gross, net and cash come as worked values from
    // m_amounts, while the charges and the discount are passed on as the text in their boxes.
    InvoiceEntry e{.sessionId = chosenKey(sessionList()),
                   .businessUnitId = chosenKey(m_businessUnit),
                   .partyId = chosenKey(m_party),
                   .transporterId = key(m_transporter),
                   .employeeId = key(m_employee),
                   .date = m_date->date(),
                   .billDate = m_billDate ? m_billDate->date() : QDate(),
                   .number = numberBox()->text(),
                   .billNo = text(m_billNo),
                   .bilityNo = text(m_bilityNo),
                   .vehicleNo = text(m_vehicle),
                   .description = m_description->text(),
                   .customerName = text(m_customerName),
                   .total = m_totalValue,
                   .gross = m_amounts->gross(),
                   .net = m_amounts->net(),
                   .cash = m_amounts->cash(),
                   .bardana = m_bardana->text(),
                   .commission = m_commission->text(),
                   .tulai = m_tulai->text(),
                   .discount = m_discount->text(),
                   .freight = text(m_freight),
                   .lines = {},
                   .lotted = m_kind.layout.lotColumn >= 0};
    // Filled apart from the rest, because reading the lines also reports the first rate refusal
    // through `unread`.
    e.lines = gridLines(unread);
    return e;
}

QList<InvoiceLine> InvoiceForm::gridLines(std::optional<frame::Refusal>* unread) const {
    // Every line is added or loaded with its values; the grid's text is only what it shows.
    const QList<InvoiceLine> out = invoiceLinesOf(this);
    std::optional<frame::Refusal> refused;
    // Stops at the first refusal and numbers the lines from 1: the third line has i = 2 and is
    // reported as 3.
    for (qsizetype i = 0; i < out.size() && !refused; ++i)
        refused = rateOutOfRange(out.at(i), i + 1);
    // Written even when nothing was refused, which clears whatever the caller's variable held.
    if (unread)
        *unread = refused;
    return out;
}

// m_kind keeps the posting and a bare pointer to it is handed out, so the request must not outlive
// the form.
WriteRequest InvoiceForm::writeRequest() const {
    return kindWriteRequest(m_kind.kind, m_kind.form.menuKey, m_kind.posting.get(),
                            {m_kind.insertFailed, m_kind.updateFailed, m_kind.deleteFailed});
}

std::variant<frame::Refusal, Draft> InvoiceForm::draft(bool update) const {
    std::optional<frame::Refusal> unread;
    // A rate refusal found while gathering the lines waits in `unread` until ValidateDocument()
    // has passed, so a refusal from there is reported first. The cash check and then the kind's
    // own check follow, and the first refusal ends the method.
    const InvoiceEntry e = entry(&unread);
    // One layout flag fills the first two fields: the bill, carrier and salesman boxes appear
    // together or not at all.
    const InvoiceChecks checks{m_kind.layout.billAndCarrier, m_kind.layout.billAndCarrier,
                               m_kind.layout.freightCaption, m_kind.layout.freightBox,
                               m_kind.layout.workingDateOnly};
    if (auto refused =
            ValidateDocument(e, frame::AppSettings.WorkingDate, frame::AppSettings.SessionFrom, checks))
        return *refused;
    if (unread)
        return *unread;
    if (auto refused = cashRefused(e.cash, e.net, m_kind.cashCaption, m_kind.cashBox))
        return *refused;
    // This check is optional, but the kind's header function below is not: it is called without a
    // test, so a kind has to supply it.
    if (auto refused = m_kind.check ? m_kind.check(e) : std::nullopt)
        return *refused;
    Draft d;
    m_kind.header(d.header, e, update);
    d.lines = documentLines(e);
    return d;
}

// ---- Print ---------------------------------------------------------------------------------------

void InvoiceForm::PrintInvoice() {
    const int style = printStyleList()->currentIndex();
    const qint64 salesId = navigation().CurrentKey;
    // A copy, so the dated heading below does not stay behind in m_kind for the next print.
    InvoiceTitles titles = m_kind.titles;
    // The date is joined straight on, so printCriteria has to end in its own blank; the day has
    // two digits, the fifth showing as 05.
    if (!m_kind.layout.printCriteria.isEmpty())
        titles.heading = m_kind.layout.printCriteria + m_date->date().toString(str("dd-MMM-yyyy"));
    const bool customer = m_kind.layout.customerName;
    // The values are captured by copy, so the call does not depend on where the form stands when
    // it runs. The qualified name is needed because the member PrintInvoice() hides the free
    // function.
    printOrPreview([style, salesId, titles,
                    customer] { return documents::PrintInvoice(style, salesId, titles, customer); },
                   autoPrintCheck()->isChecked(), 120, m_kind.printFailed);
}

} // namespace documents
