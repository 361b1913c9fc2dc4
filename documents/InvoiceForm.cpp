#include "documents/InvoiceForm.h"
#include "documents/DocumentLists.h"
#include "documents/InvoiceFormHelp.h"

#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentWriter.h"
#include "documents/core/InvoicePrint.h"
#include "documents/frm_AccountsPostingInventroyVouchers.h"
#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/ReportPreview.h"
#include "frame/SearchLists.h"
#include "frame/UrduKeyboard.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Lookups.h"
#include "frame/frm_ReportViewer.h"
#include "frame/frm_SearchWindowSystem.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace documents {

using namespace formhelp;

InvoiceKind firstLayoutKind(KindId id) {
    InvoiceKind kind;
    kind.kind = id;
    KindWindow window = kindWindow(id);
    kind.form = std::move(window.form);
    kind.record = std::move(window.record);
    kind.document = std::move(window.document);
    frame::DocumentSpec& document = kind.document;
    document.totals = {{str("txt_NetQty"), str("Net Qty"), int(Col::Quantity), {}},
                       {str("txt_NetWeight"), str("Net Weight"), int(Col::Weight), {}},
                       {str("txt_TotalAmount"), str("Total Amount"), int(Col::Amount), {}}};
    document.gridHeaderScale = 150;
    document.linesFrameTwips = 3000;
    document.stripHeightTwips = 640;
    document.takeBackOnClick = true;
    document.takeBackRefusal = str("Please... First Clear the above Entry");
    document.addOnEnterField = 4; // the rate
    return kind;
}

InvoiceForm::InvoiceForm(InvoiceKind kind, QWidget* parent)
    : DocumentForm(kind.form, kind.record, kind.document, parent), m_kind(std::move(kind)),
      m_store(this, {[this] { return writeRequest(); }, [this](bool update) { return draft(update); },
                     [this](qint64 id) {
                         return loadDocumentRows(id, m_kind.layout.lotColumn, m_kind.layout.workedAmounts);
                     }}) {
    QWidget* header = buildHeader();
    const QList<frame::StripField> strip = buildStrip();
    QWidget* charges = buildCharges();
    printStyleList()->addItems(styles());
    printStyleList()->setCurrentIndex(-1);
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

QWidget* InvoiceForm::buildHeader() {
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* heading = frame::MakeHeading(header, m_kind.heading);
    heading->setObjectName(str("lbl_Caption"));
    grid->addWidget(heading, 0, 0, 1, 8);

    m_businessUnit = makeList(header, "dbc_BusinessUnit");
    m_date = frame::MakeDateBox(header, str("dtp_Date"), true);
    m_partyCode = makeBox(header, "txt_PartyCode", 6);
    m_party = makeList(header, "dbc_Party");
    if (m_kind.layout.vehicle)
        m_vehicle = makeBox(header, "txt_VehicleNo", 15, Qt::AlignLeft);
    if (m_kind.layout.customerName)
        m_customerName = makeBox(header, "txt_CustomerName", 100, Qt::AlignLeft);
    const bool bills = m_kind.layout.billAndCarrier;
    if (bills) {
        m_transCode = makeBox(header, "txt_TransCode", 6);
        m_transporter = makeList(header, "dbc_Transporter");
        m_employeeCode = makeBox(header, "txt_EmployeeCode", 6);
        m_employee = makeList(header, "dbc_Employee");
        m_billDate = frame::MakeDateBox(header, str("DTBillDate"), true);
        m_billNo = makeBox(header, "txt_BillNo", 8);
        m_bilityNo = makeBox(header, "txt_BilityNo", 10);
    }
    m_description = makeBox(header, "txt_description", 100, Qt::AlignLeft);
    if (m_kind.layout.urduDescription) {
        QFont font = m_description->font();
        font.setFamilies({str("Alvi Nastaleeq"), ui::urduFontFamily()});
        font.setPointSize(12);
        font.setBold(true);
        m_description->setFont(font);
    }

    const auto place = [&](const QString& caption, QWidget* control, int row, int column, int span = 1) {
        return placeBefore(grid, header, caption, control, row, column, span);
    };
    place(str("Session"), sessionList(), 1, 0);
    place(str("Business Unit"), m_businessUnit, 1, 2);
    place(str("Date"), m_date, 1, 4);
    placeWithButton(grid, header, "V.N&o", numberBox(), goButton(), 1, 6);
    place(m_kind.layout.partyCodeCaption, m_partyCode, 2, 0);
    place(str("Party Name"), m_party, 2, 2);
    place(str("Vehicle No. #"), m_vehicle, 2, 4);
    place(str("Customer Name"), m_customerName, 2, 4);
    if (bills) {
        place(str("Bill Date"), m_billDate, 2, 6);
        place(str("Trans. Code"), m_transCode, 3, 0);
        place(str("Transporter Name"), m_transporter, 3, 2);
        place(str("Bill.No"), m_billNo, 3, 4);
        place(str("Bility No."), m_bilityNo, 3, 6);
        place(str("S.M.Code"), m_employeeCode, 4, 0)->setObjectName(str("lbl_SaleMan"));
        place(str("Salesman"), m_employee, 4, 2);
        place(str("Description"), m_description, 4, 4, 3);
    } else {
        place(str("Description"), m_description, 3, 0, 7);
    }
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);
    return header;
}

QList<frame::StripField> InvoiceForm::buildStrip() {
    QWidget* strip = lineStrip();
    m_productCode = makeBox(strip, "txt_ProductCode", 6);
    m_product = makeList(strip, "dbc_productTitle");
    m_quantity = makeBox(strip, "txt_Quantity", 12);
    m_weight = makeBox(strip, "txt_Weight", 12);
    m_rate = makeBox(strip, "txt_rate", 12, Qt::AlignRight);
    m_amount = makeBox(strip, "txt_Amount", 12, Qt::AlignRight);
    m_amount->setEnabled(false);
    QList<frame::StripField> fields{{m_kind.layout.productCodeCaption, m_productCode, 0},
                                    {str("Product &Title"), m_product, 4},
                                    {str("Quantity"), m_quantity, 1},
                                    {str("Weight"), m_weight, 1},
                                    {m_kind.layout.rateCaption, m_rate, 1},
                                    {str("Amount"), m_amount, 1}};
    if (m_kind.layout.lotColumn >= 0) {
        m_lot = makeBox(strip, "txt_LotNo", 12);
        fields.insert(2, {str("Lot No."), m_lot, 1});
    }
    return fields;
}

QWidget* InvoiceForm::buildCharges() {
    auto* charges = new QWidget(this);
    auto* grid = new QGridLayout(charges);
    grid->setContentsMargins(0, 0, 0, 0);
    m_bardana = makeBox(charges, "txt_Bardana", 0);
    m_commission = makeBox(charges, "txt_Commission", 0);
    m_tulai = makeBox(charges, "txt_Tulai", 6);
    // Gross and net are computed and shown whole; the cash box limits what is typed (handleKey),
    // never the net amount it follows.
    m_gross = makeBox(charges, "txt_GrossAmount", 0);
    m_discount = makeBox(charges, "txt_SpecicalDisc", 6);
    m_net = makeBox(charges, "txt_NetAmount", 0);
    m_cash = makeBox(charges, "", 0);
    m_cash->setObjectName(m_kind.cashBox);
    if (!m_kind.layout.freightBox.isEmpty()) {
        m_freight = makeBox(charges, "", 9);
        m_freight->setObjectName(m_kind.layout.freightBox);
    }
    m_gross->setEnabled(false);
    m_net->setEnabled(false);
    QList<std::pair<QString, QLineEdit*>> boxes{
        {str("&Bardana"), m_bardana},  {m_kind.layout.commissionCaption, m_commission},
        {str("Tulai"), m_tulai},       {m_kind.layout.grossCaption, m_gross},
        {str("Discount"), m_discount}, {str("Net Amount"), m_net},
        {m_kind.cashCaption, m_cash}};
    if (m_freight)
        boxes.append({m_kind.layout.freightCaption, m_freight});
    placeAbove(grid, charges, boxes);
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
    bind({m_productCode, {}, {}, [this] { m_productCode->clear(); }});
    bind({m_product, {}, {}, [this] {
              const QSignalBlocker block(m_product);
              m_product->setBoundText(QVariant());
          }});
    for (QLineEdit* box : {m_lot, m_quantity, m_weight, m_rate})
        if (box)
            bind({box, {}, {}, [box] { box->clear(); }});
    bind({m_amount, {}, {}, [this] { m_amount->clear(); }, Opens::Never});
    openInEntry({addButton(), clearLineButton()});
    bindMoney(m_bardana, str("Bardana"));
    bindMoney(m_commission, str("Commission"));
    bindMoney(m_tulai, str("Tulai"));
    bind({m_gross, str("GrossAmount"),
          [this](const QVariant& v) {
              m_gross->setText(moneyText(v));
              m_grossValue = db::Currency::fromVariant(v);
          },
          [this] { m_gross->clear(); }, Opens::Never});
    bindMoney(m_discount, str("SpecicalDiscount"));
    bind({m_net, {}, {}, [this] { m_net->clear(); }, Opens::Never});
    bind({m_cash, str("CashReceived"),
          [this](const QVariant& v) {
              m_cash->setText(moneyText(v));
              m_cashValue = db::Currency::fromVariant(v);
          },
          [this] { m_cash->clear(); }});
    if (m_freight)
        bindMoney(m_freight, str("Freight"));
    bindDate(m_date, str("SalesDate"), &workingDate);
    if (m_kind.layout.billAndCarrier)
        bindDate(m_billDate, str("BillDate"), &db::clock::today, &workingDate);
    bindKey(m_businessUnit, str("BusinessUnitID"), nullptr, nullptr, true);
    if (m_kind.layout.billAndCarrier)
        bindKey(m_employee, str("EmployeeID"), m_employeeCode, &frame::GetEmployeeCode, true);
    if (m_kind.layout.sessionFixed) {
        // Shows the document's session and keeps it when emptied; never opens.
        bind({sessionList(),
              str("SessionID"),
              [this](const QVariant& v) { sessionList()->setBoundText(v); },
              {},
              frame::Opens::Never});
        openInBrowse({goButton()});
    } else {
        openInBrowse({sessionList(), goButton()});
    }
}

void InvoiceForm::wireSignals() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             sessionList(), m_businessUnit, m_date,         numberBox(), m_partyCode, m_party,  m_vehicle,
             m_transCode,   m_transporter,  m_employeeCode, m_employee,  m_billDate,  m_billNo, m_bilityNo,
             m_description, m_productCode,  m_product,      m_quantity,  m_weight,    m_rate,   m_bardana,
             m_commission,  m_tulai,        m_discount,     m_cash,      m_freight,   m_lot})
        if (control) // a layout without some of them
            control->installEventFilter(this);
    makePickers();
    connect(m_product, &QComboBox::currentIndexChanged, this, &InvoiceForm::productChosen);
    if (m_kind.partyRate)
        connect(m_party, &QComboBox::currentIndexChanged, this, &InvoiceForm::partyChanged);
    for (QLineEdit* box : {m_quantity, m_weight, m_rate})
        connect(box, &QLineEdit::textEdited, this, &InvoiceForm::lineValuesEdited);
    for (QLineEdit* box : {m_bardana, m_commission, m_tulai})
        connect(box, &QLineEdit::textEdited, this, &InvoiceForm::chargesEdited);
    connect(m_discount, &QLineEdit::textChanged, this, &InvoiceForm::discountEdited);
    connect(m_net, &QLineEdit::textChanged, this, &InvoiceForm::netChanged);
    connect(m_cash, &QLineEdit::textEdited, this, &InvoiceForm::cashEdited);
}

// A code typed chooses its list's row and a row the user picks writes its code; F1 in an empty code
// box opens its code list, F1 in a list (or Enter while it names nothing) its name list.
void InvoiceForm::makePickers() {
    using Picker = frame::CodePicker;
    // The carrier's search list finds its columns by the names it shows; the others are the
    // document windows' shared lists.
    static const QString carriers = str("SELECT CarrierCode AS Code, CarrierTitle, TransporterID "
                                        "FROM gen_CarrierInfo WHERE Discontinue = 0");
    const auto spec = [](Picker::Spec s) {
        s.follow = Picker::Follow::Picked;
        s.listSignals = true; // the form follows the party's and the product's row
        return s;
    };

    Picker::Spec party = spec(pickerSpec(Picked::Party));
    party.enter = Picker::Enter::RouteAfterForm;
    party.afterListSearch = Picker::Then::RouteOnEnter;
    party.listNext = m_kind.partyEnterToDate ? static_cast<QWidget*>(m_date) : m_vehicle;
    party.next = m_kind.layout.partyCodeEnterTo.isEmpty()
                     ? party.listNext
                     : findChild<QWidget*>(m_kind.layout.partyCodeEnterTo);
    m_partyPicker = new Picker(m_partyCode, m_party, std::move(party), this);

    if (m_kind.layout.billAndCarrier) {
        Picker::Spec employee = spec(pickerSpec(Picked::Salesman));
        employee.enter = Picker::Enter::RouteAfterForm;
        employee.afterCodeSearch = Picker::Then::MoveOn; // the code written, on to the next field
        employee.next = m_vehicle ? m_vehicle : m_customerName;
        m_employeePicker = new Picker(m_employeeCode, m_employee, std::move(employee), this);

        // Enter in the carrier's list moves on, chosen or not; F1 searches only for a list left empty.
        Picker::Spec carrier;
        carrier.keyOf = [](const QString& typed) {
            return frame::foundKey(frame::GetTransporterID(typed.trimmed()));
        };
        carrier.codeOf = &frame::GetCarrierCode;
        carrier = spec(std::move(carrier));
        carrier.codeSearch = [] { frame::SearchTransporterCode(carriers); };
        carrier.listSearch = [] { frame::SearchTransporterName(carriers); };
        carrier.listSearchOnEnter = false;
        carrier.listSearchWhenChosen = false;
        m_transporterPicker = new Picker(m_transCode, m_transporter, std::move(carrier), this);
    }

    // The product's code follows its row however chosen, the code typed excepted.
    Picker::Spec product = spec(pickerSpec(Picked::Product));
    product.follow = Picker::Follow::Row;
    product.enter = Picker::Enter::RouteAfterForm;
    product.next = m_lot ? m_lot : m_quantity;
    m_productPicker = new Picker(m_productCode, m_product, std::move(product), this);
}

// ---- Activation --------------------------------------------------------------------------------

QList<frame::StartCheck> InvoiceForm::startChecks() const {
    return documentStartChecks();
}

void InvoiceForm::firstActivation() {
    showFirst();
    setPrintOptions(styles(), frame::AppSettings.DefaultSalesPrintStyle, frame::AppSettings.AutoPrintSales);
    laterActivation();
}

void InvoiceForm::laterActivation() {
    if (newButton()->isEnabled())
        newButton()->setFocus();
}

void InvoiceForm::fillLists() {
    fillSessions();
    fillBusinessUnits(m_businessUnit);
    // The layout's party types, each a bound value.
    const QStringList& types = m_kind.layout.partyTypes;
    QString typed;
    QVariantList typeValues;
    if (!types.isEmpty()) {
        typed = str(" AND UPPER(TRIM(t.PartyTypeTitle)) IN (") +
                QStringList(types.size(), str("UPPER(?)")).join(str(", ")) + str(")");
        for (const QString& type : types)
            typeValues << type;
    }
    m_partyPicker->fill(str("SELECT p.PartyID, p.PartyCode, p.PartyTitle, p.Discontinue, t.PartyTypeTitle "
                            "FROM gen_PartiesInfo p LEFT JOIN gen_PartyTypesInfo t "
                            "ON t.PartyTypeID = p.PartyTypeID WHERE p.Discontinue = 0") +
                            typed + str(" ORDER BY p.PartyTitle"),
                        typeValues, str("PartyTitle"), str("PartyID"));
    m_partyPicker->choose(firstKey(m_party));
    if (m_kind.layout.billAndCarrier)
        fillBillLists();
    const QSignalBlocker blockProduct(m_product);
    m_productPicker->fill(str("SELECT ProductID, ProductTitle FROM gen_ProductsInfo "
                              "WHERE Discontinue = 0 ORDER BY ProductTitle"),
                          {}, str("ProductTitle"), str("ProductID"));
    m_product->setBoundText(QVariant());
}

void InvoiceForm::fillBillLists() {
    m_employeePicker->fill(str("SELECT EmployeeID, EmployeeName FROM Employees WHERE Salesman = 1 "
                               "AND Discontinue = 0 ORDER BY EmployeeName"),
                           {}, str("EmployeeName"), str("EmployeeID"));
    m_employeePicker->choose(firstKey(m_employee));
    m_transporterPicker->fill(str("SELECT TransporterID, CarrierCode, CarrierTitle FROM gen_CarrierInfo "
                                  "WHERE Discontinue = 0 ORDER BY CarrierTitle"),
                              {}, str("CarrierTitle"), str("TransporterID"));
    // The carrier's code box stays as it is until a document shows.
    chooseFirst(m_transporter);
}

QStringList invoiceBrowseColumns() {
    return {str("SalesID"),          str("SalesVNo"),         str("SalesDate"),
            str("SessionID"),        str("BusinessUnitID"),   str("PartyID"),
            str("TransporterID"),    str("EmployeeID"),       str("BillDate"),
            str("BillNo"),           str("BilityNo"),         str("Description"),
            str("Bardana"),          str("Commission"),       str("Tulai"),
            str("GrossAmount"),      str("SpecicalDiscount"), str("CashReceived"),
            str("AccountVoucherID"), str("CashVoucherID"),    str("TotalAmount"),
            str("VehicleNo"),        str("ReadOnly"),         str("Freight")};
}

frame::BrowseQuery InvoiceForm::browseQuery() const {
    QStringList columns = invoiceBrowseColumns();
    if (m_customerName)
        columns << str("CustomerName");
    // A fixed session list browses the documents of every session.
    return kindBrowseQuery(m_kind.kind, columns, m_kind.layout.sessionFixed ? QVariant() : browseSession());
}

void InvoiceForm::showFirst() {
    showNewestAfter([this] { fillLists(); });
}

// ---- Showing -------------------------------------------------------------------------------------

void InvoiceForm::clearHeader() {
    clearBindings();
    m_totalValue = m_grossValue = m_netValue = m_cashValue = db::Currency();
    arrangeDescription();
}

// An Urdu description stands right, an English one left, as the setting is at each clear.
void InvoiceForm::arrangeDescription() {
    if (!m_kind.layout.urduDescription)
        return;
    const bool urdu = frame::AppSettings.ShowBUTitleAsCompanyName;
    m_description->setLayoutDirection(urdu ? Qt::RightToLeft : Qt::LeftToRight);
    m_description->setAlignment((urdu ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                                Qt::AlignVCenter);
}

void InvoiceForm::showHeader() {
    showBindings();
}

// A document the closing locked changes only on the working date.
bool InvoiceForm::recordEditable() const {
    return editableOnWorkingDate(navigation().Records);
}

bool InvoiceForm::entering() const {
    return mode() != frame::RecordMode::Browse;
}

void InvoiceForm::newRecordDefaults() {
    if (const auto next = newNumber(kindNumbers(m_kind.kind))) {
        if (m_billNo)
            m_billNo->setText(*next);
        m_description->setText(m_kind.newDescription ? m_kind.newDescription(*next)
                                                     : documentKind(m_kind.kind).descriptionPrefix + *next);
    }
    m_date->setDate(workingDate());
}

QWidget* InvoiceForm::newRecordFocus() const {
    return m_kind.newStartsInPartyList ? static_cast<QWidget*>(m_party) : m_partyCode;
}

// ---- Go and search -------------------------------------------------------------------------------

std::optional<qint64> InvoiceForm::findByNumber(double typed) {
    const Series series = documentKind(m_kind.kind).series;
    if (m_kind.layout.sessionFixed)
        return findByNumberInAnySession(series, static_cast<qint64>(typed));
    return documents::findByNumber(series, chosenKey(sessionList()).value_or(0), static_cast<qint64>(typed));
}

frame::SearchWindowBase* InvoiceForm::openSearchWindow() {
    return frm_SearchWindowSystem::open(this, documentKind(m_kind.kind).searchKind());
}

// ---- Writes --------------------------------------------------------------------------------------

InvoiceEntry InvoiceForm::entry(std::optional<frame::Refusal>* unread) const {
    InvoiceEntry e;
    e.sessionId = chosenKey(sessionList());
    e.businessUnitId = chosenKey(m_businessUnit);
    e.partyId = chosenKey(m_party);
    if (m_kind.layout.billAndCarrier) {
        e.transporterId = chosenKey(m_transporter);
        e.employeeId = chosenKey(m_employee);
        e.billDate = m_billDate->date();
        e.billNo = m_billNo->text();
        e.bilityNo = m_bilityNo->text();
    }
    e.date = m_date->date();
    e.number = numberBox()->text();
    if (m_vehicle)
        e.vehicleNo = m_vehicle->text();
    if (m_customerName)
        e.customerName = m_customerName->text();
    e.description = m_description->text();
    e.total = m_totalValue;
    e.bardana = m_bardana->text();
    e.commission = m_commission->text();
    e.tulai = m_tulai->text();
    e.gross = m_grossValue;
    e.discount = m_discount->text();
    e.cash = m_cashValue;
    if (m_freight)
        e.freight = m_freight->text();
    e.lotted = m_kind.layout.lotColumn >= 0;
    auto refused = readInvoiceLines(lines(), m_kind.layout.lotColumn, e.lines);
    if (unread)
        *unread = refused;
    return e;
}

QList<InvoiceLine> InvoiceForm::gridLines() const {
    QList<InvoiceLine> out;
    readInvoiceLines(lines(), m_kind.layout.lotColumn, out);
    return out;
}

WriteRequest InvoiceForm::writeRequest() const {
    return kindWriteRequest(m_kind.kind, m_kind.form.menuKey, m_kind.posting.get(),
                            {m_kind.insertFailed, m_kind.updateFailed, m_kind.deleteFailed});
}

std::variant<frame::Refusal, Draft> InvoiceForm::draft(bool update) const {
    std::optional<frame::Refusal> unread;
    const InvoiceEntry e = entry(&unread);
    const InvoiceChecks checks{m_kind.layout.billAndCarrier, m_kind.layout.billAndCarrier,
                               m_kind.layout.freightCaption, m_kind.layout.freightBox,
                               m_kind.layout.workingDateOnly};
    if (auto refused =
            ValidateDocument(e, frame::AppSettings.WorkingDate, frame::AppSettings.SessionFrom, checks))
        return *refused;
    if (unread)
        return *unread;
    if (auto refused = m_kind.check ? m_kind.check(e) : std::nullopt)
        return *refused;
    Draft d;
    m_kind.header(d.header, e, update);
    d.lines = documentLines(e);
    return d;
}

frame::DocumentStore& InvoiceForm::store() {
    return m_store;
}

bool InvoiceForm::mayDelete(qint64 key) {
    Q_UNUSED(key);
    return !recordInUse(str("data_SalesInfo"), str("SalesID"));
}

// ---- Print ---------------------------------------------------------------------------------------

void InvoiceForm::PrintInvoice() {
    const int style = printStyleList()->currentIndex();
    const qint64 salesId = navigation().CurrentKey;
    InvoiceTitles titles = m_kind.titles;
    if (!m_kind.layout.printCriteria.isEmpty())
        titles.heading = m_kind.layout.printCriteria + m_date->date().toString(str("dd-MMM-yyyy"));
    const bool customer = m_kind.layout.customerName;
    printOrPreview([style, salesId, titles,
                    customer] { return documents::PrintInvoice(style, salesId, titles, customer); },
                   autoPrintCheck()->isChecked(), 120, m_kind.printFailed);
}

QStringList InvoiceForm::styles() const {
    return m_kind.layout.printStyles.isEmpty() ? printStyles() : m_kind.layout.printStyles;
}

} // namespace documents
