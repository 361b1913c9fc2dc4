/*
 * Carries one purchase-and-sale deal between the screen and the database. The constructor builds
 * the boxes, then binds them to record columns, then attaches code pickers, and each step uses
 * controls the one before created. While browsing, showHeader() fills the boxes from the stored
 * header and the voucher's two sides. During an entry, typed figures pass through
 * ComputeTradingAmounts() into the value boxes. On saving, draft() takes one snapshot through
 * entry(), validates it and turns it into a header and lines. The pickers are shared state:
 * entry() asks them, not the lists, for the chosen parties, product and salesman.
 */
#include "trading/frm_DPS.h"

#include "documents/DocumentLists.h"
#include "documents/InvoiceFormHelp.h"
#include "documents/core/DocumentKinds.h"
#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Lookups.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace trading {

using documents::Picked;
using namespace documents::formhelp;

namespace {

constexpr documents::KindId kKind = documents::KindId::Trading;

// The kind's window with its own name, caption and width, and no lines.
const documents::KindWindow& windowSpecs() {
    // Built on the first call and kept for the life of the program, so the constructor's three
    // calls read the same object and the returned reference stays valid.
    static const documents::KindWindow w = [] {
        documents::KindWindow w = documents::kindWindow(kKind);
        w.form.name = str("frm_DPS");
        w.form.caption = str(" Direct Purchase - Sale / Trading Voucher");
        w.form.widthTwips = 12000;
        w.document.lineGrid = false;
        w.document.cancelShowsNewest = false; // a cancelled change shows the voucher again as stored
        return w;
    }();
    return w;
}

const QStringList kPrintStyles{QStringLiteral("Style-1"), QStringLiteral("Style-2")};

} // namespace

// The base gets a loader that returns no lines, because showHeader() reads the deal itself. The
// control members are null until buildHeader() has run, so the tab order, the bindings and the
// pickers must come after it.
frm_DPS::frm_DPS(QWidget* parent)
    : KindForm(kKind, windowSpecs().form, windowSpecs().record, windowSpecs().document,
               [](qint64) { return QList<QStringList>(); }, parent) {
    QWidget* header = buildHeader();
    offerPrintStyles(kPrintStyles, &frame::AppSettings.DefaultDSRPrintStyle);
    layOutDocument(header, {}, {});
    // Runs through the purchase side before the sales side and ends on New, so leaving the last
    // open box leads to the next voucher.
    chainTabOrder({sessionList(),  numberBox(),     goButton(),     m_date,           m_businessUnit,
                   m_billDate,     m_billNo,        m_employeeCode, m_employee,       m_vehicle,
                   m_description,  m_productCode,   m_product,      m_quantity,       m_weight,
                   m_purchaseCode, m_purchaseParty, m_purchaseRate, m_purchaseAmount, m_salesCode,
                   m_salesParty,   m_salesRate,     m_salesAmount,  m_freight,        m_difference,
                   newButton()});
    bindFields();
    makePickers();
    // Sends the keys of these boxes through eventFilter(), where text that does not fit a number
    // is refused. Qt calls the filter installed last first, so installing after makePickers() puts
    // this check ahead of a filter already on the code boxes.
    for (QWidget* control :
         std::initializer_list<QWidget*>{numberBox(), m_billNo, m_productCode, m_quantity, m_weight,
                                         m_purchaseRate, m_salesRate, m_freight, m_purchaseCode, m_salesCode})
        control->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText(), so filling the boxes from a
    // stored voucher starts no calculation. The freight is not listed because the amounts are
    // worked out without it.
    for (QLineEdit* box : {m_quantity, m_weight, m_purchaseRate, m_salesRate})
        connect(box, &QLineEdit::textEdited, this, &frm_DPS::ComputeTradingAmounts);
}

// ---- Building --------------------------------------------------------------------------------------

QWidget* frm_DPS::buildHeader() {
    auto* header = new QWidget(this);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    auto* heading = frame::MakeHeading(header, str("Direct Purchase - Sale / Trading Voucher"));
    heading->setObjectName(str("lbl_Caption"));
    column->addWidget(heading);

    auto* panel = new QGroupBox(header);
    auto* grid = new QGridLayout(panel);
    m_date = frame::MakeDateBox(panel, str("dtp_Date"), true);
    m_businessUnit = makeList(panel, "dbc_BusinessUnit");
    m_billDate = frame::MakeDateBox(panel, str("DTBillDate"), true);
    m_billNo = makeBox(panel, "txt_BillNo", 8);
    m_employeeCode = makeBox(panel, "txt_EmployeeCode", frame::kEmployeeCodeLength);
    m_employee = makeList(panel, "dbc_Employee");
    m_vehicle = makeBox(panel, "txt_VehicleNo", 15, Qt::AlignLeft);
    m_description = makeBox(panel, "txt_description", 100, Qt::AlignLeft);
    const auto place = [&](QGridLayout* in, QWidget* parent, const char* caption, QWidget* control, int row,
                           int col,
                           int span = 1) { placeBefore(in, parent, caption, control, row, col, span); };
    // Captions take columns 0, 2 and 4 and the controls stand beside them in 1, 3 and 5, which is
    // why the stretches below go to the odd columns. The description spans 5, from column 1 to
    // column 5.
    place(grid, panel, "Session", sessionList(), 0, 0);
    placeWithButton(grid, panel, "V.N&o", numberBox(), goButton(), 0, 2);
    place(grid, panel, "Date", m_date, 0, 4);
    place(grid, panel, "Business Unit", m_businessUnit, 1, 0);
    place(grid, panel, "Bill Date", m_billDate, 1, 2);
    place(grid, panel, "Bill.No", m_billNo, 1, 4);
    place(grid, panel, "S.M.Code", m_employeeCode, 2, 0);
    place(grid, panel, "Salesman", m_employee, 2, 2);
    place(grid, panel, "Vehicle # ", m_vehicle, 2, 4);
    place(grid, panel, "Description", m_description, 3, 0, 5);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);
    column->addWidget(panel);
    // The stretch of 1 gives the deal's panel the spare height, while the header panel keeps its
    // own.
    column->addWidget(buildDeal(header), 1);
    return header;
}

QWidget* frm_DPS::buildDeal(QWidget* parent) {
    auto* panel = new QGroupBox(parent);
    auto* grid = new QGridLayout(panel);
    m_productCode = makeBox(panel, "txt_ProductCode", frame::kProductCodeLength);
    m_product = makeList(panel, "dbc_Product");
    m_quantity = makeBox(panel, "txt_Quantity", 9, Qt::AlignRight);
    m_weight = makeBox(panel, "txt_Weight", 9, Qt::AlignRight);
    m_purchaseCode = makeBox(panel, "txt_PartyCodePurchase", frame::kPartyCodeLength);
    m_purchaseParty = makeList(panel, "dbc_PartyPurchase");
    m_purchaseRate = makeBox(panel, "txt_PurchaseRate", 9, Qt::AlignRight);
    m_purchaseAmount = makeBox(panel, "txt_PurchaseAmount", 20, Qt::AlignRight);
    m_salesCode = makeBox(panel, "txt_PartyCodeSales", frame::kPartyCodeLength);
    m_salesParty = makeList(panel, "dbc_PartySales");
    m_salesRate = makeBox(panel, "txt_SalesRate", 9, Qt::AlignRight);
    m_salesAmount = makeBox(panel, "txt_SalesAmount", 20, Qt::AlignRight);
    m_freight = makeBox(panel, "txt_Freight", 9, Qt::AlignRight);
    m_difference = makeBox(panel, "txt_Difference", 20, Qt::AlignRight);
    // Captions above their boxes, one row of the deal at a time.
    const auto row = [&](int at, const QList<std::pair<const char*, QWidget*>>& cells) {
        // Each row of the deal uses two grid rows, one for captions and one for boxes: row 1
        // starts at grid row 2 and row 3 at grid row 6.
        placeAbove(grid, panel, cells, at * 2);
    };
    row(0, {{"C&ode", m_productCode},
            {"Product &Title", m_product},
            {"Quantity", m_quantity},
            {"Weight", m_weight}});
    row(1, {{"C&ode", m_purchaseCode},
            {"Purchase / Supplier - Party Name", m_purchaseParty},
            {"Purchase @ Rate", m_purchaseRate},
            {"Purchase Value", m_purchaseAmount}});
    row(2, {{"C&ode", m_salesCode},
            {"Sales /  Buyer - Party Name", m_salesParty},
            {"Sale @ Rate", m_salesRate},
            {"Sale Value", m_salesAmount}});
    row(3, {{"Freight", m_freight}, {"Difference", m_difference}});
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

// What the window shows, empties and opens. The deal's boxes are shown from the voucher's lines
// (showHeader()); the business unit and the salesman stay for the next voucher.
void frm_DPS::bindFields() {
    using frame::Opens;
    // Open while browsing, so that a number can be typed for Go; it closes during an entry.
    bindText(numberBox(), str("SalesVNo"), Opens::InBrowse);
    bindDate(m_date, str("SalesDate"), &workingDate);
    bindKey(m_businessUnit, str("BusinessUnitID"), nullptr, nullptr, true);
    bindDate(m_billDate, str("BillDate"), &workingDate);
    bindText(m_billNo, str("BillNo"));
    bindKey(m_employee, str("EmployeeID"), m_employeeCode, &frame::GetEmployeeCode, true);
    bindText(m_vehicle, str("VehicleNo"));
    bindText(m_description, str("Description"));
    // These bindings have no column and no show step, so they take part in clearing alone. A box
    // added to the deal therefore also needs a line in showHeader() and in entry(). The pointer is
    // captured by value because the lambda outlives the loop.
    for (QLineEdit* box :
         {m_productCode, m_quantity, m_weight, m_purchaseCode, m_purchaseRate, m_salesCode, m_salesRate})
        bind({box, {}, {}, [box] { box->clear(); }});
    // An empty QVariant leaves the list with no row chosen, the same value showHeader() uses for a
    // missing key.
    for (ui::DataCombo* list : {m_product, m_purchaseParty, m_salesParty})
        bind({list, {}, {}, [list] { frame::chooseQuietly(list, QVariant()); }});
    // Results, not input: they are filled by ComputeTradingAmounts() or showHeader() and are not
    // opened for typing.
    for (QLineEdit* box : {m_purchaseAmount, m_salesAmount})
        bind({box, {}, {}, [box] { box->clear(); }, Opens::Never});
    bindMoney(m_freight, str("Freight"));
    // Unlike the purchase and sale values, the difference has a header column of its own, so
    // showBindings() fills it and showHeader() need not.
    bind({m_difference, str("Difference"), [this](const QVariant& v) { m_difference->setText(moneyText(v)); },
          [this] { m_difference->clear(); }, Opens::Never});
    openInBrowse({sessionList(), goButton()});
}

void frm_DPS::makePickers() {
    // Both parties' name lists leave the cash party out.
    const auto party = [this](QLineEdit* code, ui::DataCombo* list, QLineEdit* rate) {
        // Both sides share one specification and differ in the box that Enter leads to: the
        // purchase party goes on to the purchase rate, the sales party to the sales rate.
        frame::CodePicker::Spec spec = documents::pickerSpec(Picked::OtherParty);
        spec.enter = frame::CodePicker::Enter::Route;
        spec.leave = frame::CodePicker::Leave::Clear;
        spec.next = rate;
        auto* picker = new frame::CodePicker(code, list, spec, this);
        // Emptying the code, or the list the user is in, empties the side's rate.
        connect(code, &QLineEdit::textEdited, this, [code, rate] {
            // A code of blanks counts as empty too, since the text is trimmed before the test.
            if (code->text().trimmed().isEmpty())
                rate->clear();
        });
        connect(picker, &frame::CodePicker::changed, this, [this, picker, list, rate] {
            // All three conditions are needed. Without entering(), browsing could wipe a stored
            // rate; without the focus test, a change made from the code box or by the program
            // would count as the user emptying the list; and a list with a chosen party must keep
            // its rate.
            if (entering() && list->hasFocus() && !picker->chosen())
                rate->clear();
        });
        return picker;
    };
    // The window is the pickers' parent and Qt deletes them with it, so the members are plain
    // pointers that need no clean-up.
    m_purchasePicker = party(m_purchaseCode, m_purchaseParty, m_purchaseRate);
    m_salesPicker = party(m_salesCode, m_salesParty, m_salesRate);
    // Only the purchase party's change works the amounts out again.
    connect(m_purchasePicker, &frame::CodePicker::changed, this, [this] {
        // Qt calls slots in the order they were connected, and this one comes after the handler in
        // party(). A rate that handler has just cleared is therefore already empty when the
        // amounts are worked out. Keep this order.
        if (entering())
            ComputeTradingAmounts();
    });

    frame::CodePicker::Spec employee = documents::pickerSpec(Picked::Salesman);
    employee.enter = frame::CodePicker::Enter::Route;
    employee.leave = frame::CodePicker::Leave::Clear;
    // Enter goes straight to the description, past the vehicle box that follows the salesman in
    // the tab order.
    employee.next = m_description;
    m_employeePicker = new frame::CodePicker(m_employeeCode, m_employee, employee, this);

    frame::CodePicker::Spec product = documents::pickerSpec(Picked::Product);
    product.codeSearch = nullptr; // F1 in the product's code box searches nothing
    product.follow = frame::CodePicker::Follow::AnyChange;
    product.leave = frame::CodePicker::Leave::Clear;
    m_productPicker = new frame::CodePicker(m_productCode, m_product, product, this);

    // The session and business unit lists forget a text that names none of their rows.
    for (ui::DataCombo* list : {sessionList(), m_businessUnit})
        list->installEventFilter(this);
}

// ---- Activation ------------------------------------------------------------------------------------

void frm_DPS::fillLists() {
    fillSessions();
    documents::fillBusinessUnits(m_businessUnit);
    documents::fillSalesmen(m_employee, m_employeeCode);
    documents::fillProducts(m_product);
    // Both party lists leave out the cash party; no party is chosen.
    documents::fillOtherParties({m_purchaseParty, m_salesParty});
    // The refilled lists have no party chosen, so a code left standing would name a party the list
    // does not show.
    m_purchaseCode->clear();
    m_salesCode->clear();
}

frame::BrowseQuery frm_DPS::browseQuery() const {
    // Each column named in bindFields() must be in this list, or its box has nothing to show.
    // AccountVoucherID has no box but is read by PrintTradingVoucher().
    return kindBrowse({str("SalesID"), str("SalesVNo"), str("Difference"), str("SalesDate"),
                       str("SessionID"), str("BusinessUnitID"), str("EmployeeID"), str("BillDate"),
                       str("BillNo"), str("Freight"), str("Description"), str("AccountVoucherID"),
                       str("ReadOnly"), str("VehicleNo")});
}

// ---- Showing ---------------------------------------------------------------------------------------

// The stored amounts are shown as stored: nothing is worked out again while browsing.
void frm_DPS::showHeader() {
    // The header's columns come from the current browse row; the deal is then read separately by
    // the voucher's key.
    showBindings();
    const TradingLines lines = loadVoucherLines(navigation().CurrentKey);
    const auto choose = [](ui::DataCombo* list, const std::optional<qint64>& key) {
        frame::chooseQuietly(list, key ? QVariant(*key) : QVariant());
    };
    // The product, quantity and weight are taken from the purchase side. The sale side adds just
    // its party, rate and amount, as both sides concern the same goods.
    const TradingSide& in = lines.purchase;
    m_productCode->setText(in.productCode);
    choose(m_product, in.productId);
    m_quantity->setText(in.quantity);
    m_weight->setText(in.weight);
    m_purchaseCode->setText(in.partyCode);
    choose(m_purchaseParty, in.partyId);
    m_purchaseRate->setText(in.rate);
    m_purchaseAmount->setText(in.amount);
    const TradingSide& out = lines.sale;
    m_salesCode->setText(out.partyCode);
    choose(m_salesParty, out.partyId);
    m_salesRate->setText(out.rate);
    m_salesAmount->setText(out.amount);
}

void frm_DPS::newRecordDefaults() {
    // With a next number of 12, the bill number becomes 12 and the description the kind's prefix
    // followed by 12. If no number comes back, both boxes are left as they are and the date is
    // still set.
    if (const auto next = newKindNumber()) {
        m_billNo->setText(*next);
        m_description->setText(kindRow().descriptionPrefix + *next);
    }
    m_date->setDate(workingDate());
}

QWidget* frm_DPS::newRecordFocus() const {
    // The bill number, description and date are already filled and the business unit and salesman
    // carried over, so the vehicle is the first header box left to type.
    return m_vehicle;
}

void frm_DPS::entryStarted(frame::RecordMode mode) {
    KindForm::entryStarted(mode);
    // Comes after the base's own start so that this choice of focus is the last to apply. A new
    // voucher gets its focus from newRecordFocus() instead.
    if (mode == frame::RecordMode::Edit)
        focusIfEnabled(m_description);
}

void frm_DPS::cancelled() {
    DocumentForm::cancelled();
    focusIfEnabled(sessionList());
}

// ---- The amounts and the keys ----------------------------------------------------------------------

void frm_DPS::ComputeTradingAmounts() {
    // Outside an entry the boxes hold stored amounts, which must not be replaced by freshly
    // calculated ones.
    if (!entering())
        return;
    // The namespace is spelled out because the member of the same name hides the free function
    // here. Filling the result boxes with setText() emits no textEdited, so the calculation does
    // not start itself again.
    const TradingAmounts amounts = trading::ComputeTradingAmounts(
        number(m_quantity), number(m_weight), number(m_purchaseRate), number(m_salesRate));
    m_purchaseAmount->setText(amounts.purchase.toPlainString());
    m_salesAmount->setText(amounts.sale.toPlainString());
    m_difference->setText(amounts.difference.toPlainString());
}

// The freight may be negative: a "-" is taken as the first character only. Otherwise the keys of a
// number box, the text read with its sign.
bool frm_DPS::freightRefuses(const QLineEdit* box, const QKeyEvent* key) {
    const QString text = key->text();
    // The usual number rule applies as long as no minus is involved, neither in the key nor at the
    // start of the box.
    if (text != str("-") && !box->text().startsWith(QLatin1Char('-')))
        return refusesNumberKey(box, key);
    // A minus is accepted in an empty box, or when the whole text is selected and will be
    // replaced. With 250 in the box and nothing selected it is refused.
    if (text == str("-"))
        return !box->text().isEmpty() && box->selectedText() != box->text();
    // Keys without printable text, such as the arrows and Backspace, must pass or a negative
    // amount could not be corrected.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // Tests the text as it would read with the key added at its end: "-12" and "." give "-12.",
    // which passes, while "-12.5" and "." give "-12.5.", which does not. A lone "-" passes as the
    // start of a number.
    static const QRegularExpression numeric(QStringLiteral("^-(\\d+\\.?\\d*|\\.\\d+)?$"));
    return !numeric.match(box->text() + text).hasMatch();
}

bool frm_DPS::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The freight is tested first because the general number rule in the other branch would
        // otherwise decide about its minus. Returning true swallows the key; a watched object that
        // is not a line edit fails the cast and skips the check.
        if (watched == m_freight) {
            if (freightRefuses(m_freight, key))
                return true;
        } else if (auto* box = qobject_cast<QLineEdit*>(watched); box && refusesNumberKey(box, key)) {
            return true;
        }
        // Enter moves the focus to Go without pressing it. While Go is disabled the key carries on
        // to the base.
        if (watched == numberBox() && frame::isEnter(key) && goButton()->isEnabled()) {
            goButton()->setFocus();
            return true;
        }
    }
    // Runs for every kind of event, not just keys, and serves the lists that makePickers() put
    // under this filter.
    forgetUnmatchedText(watched, event);
    return DocumentForm::eventFilter(watched, event);
}

// ---- Writes ----------------------------------------------------------------------------------------

TradingEntry frm_DPS::entry() const {
    // Numbers are passed on as the text in their boxes; nothing is parsed or refused here, since
    // draft() hands the result to ValidateVoucher().
    TradingEntry e;
    e.sessionId = frame::keyOfValue(sessionList()->boundText());
    // A typed text that matches no row counts as no business unit, whatever key the list may still
    // hold.
    e.businessUnitId =
        m_businessUnit->matchedWithList() ? frame::keyOfValue(m_businessUnit->boundText()) : std::nullopt;
    e.employeeId = m_employeePicker->chosen();
    e.productId = m_productPicker->chosen();
    e.purchaseParty = m_purchasePicker->chosen();
    e.salesParty = m_salesPicker->chosen();
    e.date = m_date->date();
    e.billDate = m_billDate->date();
    e.number = numberBox()->text();
    e.billNo = m_billNo->text();
    e.vehicleNo = m_vehicle->text();
    e.description = m_description->text();
    e.quantity = m_quantity->text();
    e.weight = m_weight->text();
    e.purchaseRate = m_purchaseRate->text();
    e.saleRate = m_salesRate->text();
    e.freight = m_freight->text();
    // The amounts are saved as shown and not worked out again, so the stored values are the ones
    // the user saw.
    e.purchaseAmount = m_purchaseAmount->text();
    e.saleAmount = m_salesAmount->text();
    e.difference = m_difference->text();
    return e;
}

// Always posted by its own TV- voucher, whatever the posting setting; no date is re-posted for it.
documents::WriteRequest frm_DPS::writeRequest() const {
    // The request carries a pointer to m_posting, a member of this window, so it must not be used
    // after the window is gone. The member is mutable because this method is const.
    documents::WriteRequest r =
        documents::kindWriteRequest(kKind, spec().menuKey, &m_posting,
                                    {str("Error Found Posting Sales Account Voucher Transaction...."),
                                     str("Error Found Updating Sales Account Voucher Transaction...."),
                                     str("Can't Delte Sales Related Account Voucher...")});
    r.dailyPosting = false;
    r.repost = nullptr;
    r.ownPostingOnly = true;
    return r;
}

std::variant<frame::Refusal, documents::Draft> frm_DPS::draft(bool update) const {
    // The same snapshot is validated and then written, so what is saved is exactly what passed the
    // check. A refusal goes back in place of a draft.
    const TradingEntry e = entry();
    if (auto refused = ValidateVoucher(e, frame::AppSettings.WorkingDate, frame::AppSettings.SessionFrom))
        return *refused;
    return documents::Draft{voucherHeader(e, update), voucherLines(e)};
}

// ---- Print -----------------------------------------------------------------------------------------

void frm_DPS::PrintTradingVoucher() {
    // With no current row, or a row whose link is null, the voucher id becomes 0.
    const QVariant linked = hasRow() ? navigation().Records.value(str("AccountVoucherID")) : QVariant();
    const qint64 voucherId = linked.isNull() ? 0 : linked.toLongLong();
    const QDate date = m_date->date();
    // The id and date are captured by value, so the print job does not depend on what the window
    // shows by the time it runs.
    printOrPreview([voucherId, date] { return printTradingVoucher(voucherId, date); },
                   autoPrintCheck()->isChecked(), 120, str("The Trading Voucher could not be Printed."));
}

} // namespace trading
