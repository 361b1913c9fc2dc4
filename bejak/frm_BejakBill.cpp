/*
 * Runs the window where a supplier's Bejak bill is entered, browsed, saved and printed, on top of
 * the shared document form. The constructor builds the header and charge boxes, then ties them to
 * record fields and signals, so the widgets must exist before bindFields and wireSignals run.
 * Lines reach the grid from a stored bill or from the purchase import, and each row keeps its
 * BejakLine value beside its text. Total and gross are held as Currency values next to their
 * boxes, and the net is worked out from the held gross and the discount text. On saving, entry
 * gathers boxes, held values and lines into one BejakEntry, which draft validates before turning
 * it into header and line data.
 */
#include "bejak/frm_BejakBill.h"

#include "bejak/core/BejakPrint.h"
#include "bejak/core/LotImport.h"
#include "documents/DocumentLists.h"
#include "documents/InvoiceFormHelp.h"
#include "documents/core/DocumentKinds.h"
#include "documents/frm_AccountsPostingInventroyVouchers.h"
#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Lookups.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/TypingLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

namespace bejak {

using namespace documents::formhelp;

namespace {

constexpr documents::KindId kKind = documents::KindId::Bejak;

// The kind's window with its own names, failures and grid; the lines come from the lot import.
documents::KindWindow makeWindow() {
    // A copy of the kind's general window, so the names, columns and sizes set below stay with
    // this form and leave the shared one as it was.
    documents::KindWindow w = documents::kindWindow(kKind);
    frame::FormSpec& form = w.form;
    form.name = str("frm_BejakBill");
    form.caption = str(" Supplier Bejak Bill");
    form.openFailure = str("The Bejak bills could not be loaded.");
    frame::RecordSpec& record = w.record;
    frame::setFailures(record, str("The Bejak bill"));
    frame::DocumentSpec& document = w.document;
    // The order matters beyond the headings: the cell editor picks its text from bejakCells by
    // grid column number, and Col values are used as column numbers too. Quantity, for example, is
    // column 4 here, counting from 0. Moving a column means changing Col and bejakCells with it.
    document.columns = {{str("ItemID"), 0, 1},    {str("S.Date"), 1300, 4},   {str("Item Title"), 5415, 1},
                        {str("Lot No"), 1485, 4}, {str("Quantity"), 1230, 4}, {str("Weight"), 1500, 4},
                        {str("@Rate"), 1290, 4},  {str("Amount"), 1575, 7}};
    document.gridHeaderScale = 150;
    document.linesFrameTwips = 4700;
    document.browsing = {150, 4455, {}};
    document.entering = {150, 4455, {}};
    // Lines are not typed in a strip above the grid; they come from the import and are corrected
    // in place. The strip overrides in the class are therefore empty.
    document.hasLineStrip = false;
    return w;
}

const documents::KindWindow& windowSpecs() {
    // Built on first use and kept, so the references handed to the base constructor point at one
    // lasting object, not at a temporary.
    static const documents::KindWindow w = makeWindow();
    return w;
}

} // namespace

frm_BejakBill::frm_BejakBill(QWidget* parent)
    : KindForm(
          kKind, windowSpecs().form, windowSpecs().record, windowSpecs().document,
          [](qint64 id) { return frame::gridLinesOf(loadBejakLines(id), &bejakCells); }, parent) {
    QWidget* header = buildHeader();
    QWidget* charges = buildCharges();
    offerPrintStyles(printStyles(), &frame::AppSettings.DefaultSalesPrintStyle);
    layOutDocument(header, {}, {}, charges);
    // A child of the viewport, not of the grid, because ShowGridEditor places it with visualRect,
    // whose coordinates count from the viewport's corner.
    m_editor = new QLineEdit(grid()->viewport());
    m_editor->setObjectName(str("txt_Grid"));
    m_editor->setAlignment(Qt::AlignCenter);
    ui::limitTyping(m_editor, 12);
    // Tab never lands on the editor by itself; ShowGridEditor gives it the focus in code, which
    // this policy still allows.
    m_editor->setFocusPolicy(Qt::ClickFocus);
    m_editor->hide();
    // Enter follows the header in this order, then the charges.
    chainTabOrder({sessionList(), m_businessUnit, numberBox(), goButton(),    m_date,
                   m_partyCode,   m_party,        m_vehicle,   m_lotNo,       m_rate,
                   m_pvNo,        m_goPV,         m_billDate,  m_description, m_kraya,
                   m_utrai,       m_masjid,       m_bardana,   m_commission,  m_dlali,
                   m_munshiana,   m_telephone,    m_dara,      m_discount,    newButton()});
    bindFields();
    wireSignals();
}

// ---- Building ----------------------------------------------------------------------------------

QWidget* frm_BejakBill::buildHeader() {
    QGridLayout* grid = frame::MakePanelGrid(this);
    QWidget* header = grid->parentWidget();
    grid->addWidget(frame::MakeHeading(header, str("Supplier Bejak Bill")), 0, 0, 1, 8);
    m_businessUnit = makeList(header, "dbc_BusinessUnit");
    m_date = frame::MakeDateBox(header, str("dtp_Date"), true);
    m_partyCode = makeBox(header, "txt_PartyCode", frame::kPartyCodeLength);
    m_party = makeList(header, "dbc_Party");
    m_vehicle = makeBox(header, "txt_VehicleNo", 15, Qt::AlignLeft);
    m_lotNo = makeBox(header, "txt_LotNo", 12);
    m_rate = makeBox(header, "txt_Rate", 10);
    m_pvNo = makeBox(header, "txt_PVNo", 0);
    m_goPV = new QPushButton(str("&Go"), header);
    m_goPV->setObjectName(str("cmd_GOPV"));
    m_billDate = frame::MakeDateBox(header, str("dtp_BillDate"), true);
    m_description = makeBox(header, "txt_description", 100, Qt::AlignLeft);

    // Both helpers capture by reference and are used up inside this method, while the local grid
    // and header pointers are still there.
    const auto place = [&](const char* caption, QWidget* control, int row, int column) {
        placeBefore(grid, header, caption, control, row, column);
    };
    const auto withGo = [&](const char* caption, QWidget* box, QWidget* go, int row, int column) {
        placeWithButton(grid, header, caption, box, go, row, column);
    };
    place("Session", sessionList(), 1, 0);
    place("Business Unit", m_businessUnit, 1, 2);
    withGo("V.N&o", numberBox(), goButton(), 1, 4);
    place("Date", m_date, 1, 6);
    place("Code", m_partyCode, 2, 0);
    place("Party Name", m_party, 2, 2);
    place("Vehicle No. #", m_vehicle, 2, 4);
    place("Lot No.", m_lotNo, 2, 6);
    place("Default Rate", m_rate, 3, 0);
    withGo("Purchase V.N&o", m_pvNo, m_goPV, 3, 2);
    // The box named for the bill date carries the purchase date: the import fills it from the
    // purchase row. The end of the sales period is the Date box, m_date.
    place("Purchase Date", m_billDate, 3, 4);
    place("Description", m_description, 3, 6);
    grid->setColumnStretch(3, 2);
    return header;
}

QWidget* frm_BejakBill::buildCharges() {
    QGridLayout* grid = frame::MakePanelGrid(this);
    QWidget* charges = grid->parentWidget();
    m_netQty = makeBox(charges, "txt_NetQty", 0);
    m_netWeight = makeBox(charges, "txt_NetWeight", 0);
    m_total = makeBox(charges, "txt_TotalAmount", 0);
    m_kraya = makeBox(charges, "txt_KrayaTruck", 0);
    m_utrai = makeBox(charges, "txt_Utrai", 6);
    m_masjid = makeBox(charges, "txt_MasjidFund", 0);
    m_bardana = makeBox(charges, "txt_Bardana", 0);
    m_commission = makeBox(charges, "txt_Commission", 0);
    m_dlali = makeBox(charges, "txt_Dlali", 0);
    m_munshiana = makeBox(charges, "txt_Munshiana", 0);
    m_telephone = makeBox(charges, "txt_Telephone", 0);
    m_dara = makeBox(charges, "txt_Dara", 0);
    m_gross = makeBox(charges, "txt_GrossAmount", 0);
    m_discount = makeBox(charges, "txt_Discount", 6);
    m_net = makeBox(charges, "txt_NetAmount", 0);
    const QList<std::pair<const char*, QLineEdit*>> boxes{
        {"Net QTY", m_netQty},      {"Net Weight", m_netWeight},  {"Total Amount", m_total},
        {"&Kraya Truck", m_kraya},  {"Utrai", m_utrai},           {"&Masjid Fund", m_masjid},
        {"&Bardana", m_bardana},    {"Commission", m_commission}, {"Dlali", m_dlali},
        {"Munshiana", m_munshiana}, {"Telephone", m_telephone},   {"Dara", m_dara},
        {"Gross Amount", m_gross},  {"Discount", m_discount},     {"Net Amount", m_net}};
    // Fifteen captions side by side would not fit the window's width whole: two lines of eight.
    placeAbove(grid, charges, boxes, 0, 8);
    return charges;
}

// What the window shows, empties and opens, in the order a new entry empties them (the discount
// follows the gross amount, the net the discount).
void frm_BejakBill::bindFields() {
    using frame::Opens;
    bindKey(m_party, str("PartyID"), m_partyCode, &frame::GetPartyCode);
    bindText(numberBox(), str("SalesVNo"), Opens::InBrowse);
    bindText(m_pvNo, str("BillNo"));
    bindText(m_description, str("Description"));
    bindText(m_vehicle, str("VehicleNo"));
    // Neither box has a record field: the rate only feeds the import and the lot number only shows
    // what it found. They are emptied with the others, but a stored bill puts nothing in them.
    for (QLineEdit* box : {m_rate, m_lotNo})
        bind({box, {}, {}, [box] { box->clear(); }});
    for (QLineEdit* box : {m_netQty, m_netWeight})
        bind({box, {}, {}, [box] { box->clear(); }, Opens::Never});
    // No field is named, so a stored bill's total is not read back through this binding;
    // totalsRecalculated works it out from the lines and fills m_totalValue.
    bind(heldBinding(m_total, &m_totalValue));
    bindMoney(m_kraya, str("Expense"));
    // The field names are the record's own and differ from the captions here: Utrai shows Tulai,
    // and Kraya Truck above shows Expense. They must match the names in browseQuery letter for
    // letter, SpecicalDiscount included.
    bindMoney(m_utrai, str("Tulai"));
    bindMoney(m_masjid, str("MasjidFund"));
    bindMoney(m_bardana, str("Bardana"));
    bindMoney(m_commission, str("Commission"));
    bindMoney(m_dlali, str("Dlali"));
    bindMoney(m_munshiana, str("Munshiana"));
    bindMoney(m_telephone, str("Telephone"));
    bindMoney(m_dara, str("Dara"));
    bind(heldBinding(m_gross, &m_grossValue, str("GrossAmount")));
    bindMoney(m_discount, str("SpecicalDiscount"));
    // Emptying the discount fires its textChanged, and showNetOfDiscount then writes a net.
    // Emptying this box after the discount is what leaves it blank.
    bind({m_net, {}, {}, [this] { m_net->clear(); }, Opens::Never});
    bindDate(m_date, str("SalesDate"), &workingDate);
    bindDate(m_billDate, str("BillDate"), &workingDate);
    bindKey(m_businessUnit, str("BusinessUnitID"), nullptr, nullptr, true);
    openInEntry({m_goPV});
    openInBrowse({sessionList(), goButton()});
}

void frm_BejakBill::wireSignals() {
    // Boxes left out of this list get no number-key check, no remembered text and no rounding when
    // left, since eventFilter does that work. A new charge box has to be added here, to the
    // textEdited loop below and to the FocusOut list in eventFilter.
    for (QWidget* control : std::initializer_list<QWidget*>{
             numberBox(), m_rate, m_pvNo, m_kraya, m_utrai, m_masjid, m_bardana, m_commission, m_dlali,
             m_munshiana, m_telephone, m_dara, m_discount, m_editor})
        control->installEventFilter(this);
    frame::CodePicker::Spec party = documents::pickerSpec(documents::Picked::Party);
    party.enter = frame::CodePicker::Enter::Route;
    party.afterListSearch = frame::CodePicker::Then::RouteOnEnter;
    party.leave = frame::CodePicker::Leave::Clear;
    party.next = m_vehicle;
    m_partyPicker = new frame::CodePicker(m_partyCode, m_party, std::move(party), this);
    connect(m_goPV, &QPushButton::clicked, this, &frm_BejakBill::ImportLotSales);
    // textEdited fires for the user's typing and not for setText, so charges written by the import
    // or by ComputeBejakCharges do not come back through chargeTyped.
    for (QLineEdit* box :
         {m_kraya, m_utrai, m_masjid, m_bardana, m_commission, m_dlali, m_munshiana, m_telephone, m_dara})
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            if (entering())
                chargeTyped(box);
        });
    // A typed discount that would take the net out of range is refused as a charge is.
    connect(m_discount, &QLineEdit::textEdited, this, [this] {
        if (entering())
            chargeTyped(m_discount);
    });
    // Whatever changes the discount, the net follows it.
    connect(m_discount, &QLineEdit::textChanged, this, [this] { showNetOfDiscount(); });
    // The open editor goes first because ShowGridEditor returns early on a cell that may not be
    // edited, and the old editor would then stay over its former cell. Text not yet taken by a key
    // such as Enter is dropped.
    connect(grid(), &QTableWidget::cellClicked, this, [this] {
        hideEditor();
        ShowGridEditor();
    });
    // A negative number becomes 0 as it is typed. The setText runs this handler once more, and
    // that call ends at once because 0 is not below 0.
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (number(text) < 0)
            m_editor->setText(str("0"));
    });
    // The editor is placed once and does not move with the rows, so after a scroll it would lie
    // over a different cell from the one it edits.
    connect(grid()->verticalScrollBar(), &QScrollBar::valueChanged, this, &frm_BejakBill::hideEditor);
    connect(grid()->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frm_BejakBill::hideEditor);
}

// ---- Activation --------------------------------------------------------------------------------

void frm_BejakBill::fillLists() {
    fillSessions();
    documents::fillBusinessUnits(m_businessUnit);
    documents::fillParties({m_party}, m_partyCode);
}

frame::BrowseQuery frm_BejakBill::browseQuery() const {
    // Every field named in bindFields has to be listed here. PurchaseID has no box and is read by
    // showHeader directly.
    return kindBrowse({str("SalesID"),     str("SalesVNo"),         str("SalesDate"),
                       str("SessionID"),   str("BusinessUnitID"),   str("PartyID"),
                       str("BillDate"),    str("BillNo"),           str("Description"),
                       str("VehicleNo"),   str("Expense"),          str("Tulai"),
                       str("MasjidFund"),  str("Bardana"),          str("Commission"),
                       str("Dlali"),       str("Munshiana"),        str("Telephone"),
                       str("Dara"),        str("GrossAmount"),      str("SpecicalDiscount"),
                       str("TotalAmount"), str("AccountVoucherID"), str("ReadOnly"),
                       str("PurchaseID")});
}

// ---- Showing -----------------------------------------------------------------------------------

void frm_BejakBill::clearHeader() {
    hideEditor();
    clearBindings();
    // No binding covers these two, so they are reset by hand; otherwise the next new bill would be
    // saved with the previous bill's purchase.
    m_purchaseId.reset();
    m_purchaseText.clear();
}

void frm_BejakBill::showHeader() {
    showBindings();
    // Needed even though a changed discount updates the net: when two bills have the same discount
    // text, textChanged does not fire, and the net would still belong to the previous gross.
    showNetOfDiscount();
    const QVariant purchase = navigation().Records.value(str("PurchaseID"));
    m_purchaseId = purchase.isNull() || !purchase.isValid() ? std::nullopt
                                                            : std::optional<qint64>(purchase.toLongLong());
    // Read after showBindings, which has just put the stored number into the box. From here on,
    // typing in the box does not change what the bill names until an import succeeds.
    m_purchaseText = m_pvNo->text();
}

// A stored bill keeps its stored charges; only the lines' sums are worked out again.
void frm_BejakBill::totalsRecalculated() {
    if (entering())
        ComputeBejakCharges();
    else
        showTotals(sumLines(billLines()));
}

void frm_BejakBill::newRecordDefaults() {
    // When the next number can't be had, the description is left as it is and the entry goes on.
    if (const auto next =
            newNumber(documents::kindNumbers(kKind), str("The next bill number could not be read.")))
        m_description->setText(kindRow().descriptionPrefix + *next);
    m_date->setDate(workingDate());
}

QWidget* frm_BejakBill::newRecordFocus() const {
    return m_pvNo;
}

void frm_BejakBill::entryStarted(frame::RecordMode mode) {
    KindForm::entryStarted(mode);
    if (mode == frame::RecordMode::Edit)
        focusIfEnabled(m_vehicle);
}

void frm_BejakBill::modeChanged(frame::RecordMode mode) {
    DocumentForm::modeChanged(mode);
    hideEditor();
}

// ---- Go and search ------------------------------------------------------------------------------

// A bill of another session switches the window to that session.
void frm_BejakBill::searchChoiceMade(qint64 id) {
    // The work waits until control is back in the event loop, so the mode is tested when it runs
    // and not when it was asked for. With this as context, the call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, this, [this, id] {
        if (mode() != frame::RecordMode::Browse)
            return;
        QVariant session;
        try {
            session = documents::kindDocumentSession(kKind, id);
        } catch (const db::DbError& e) {
            reportDbError(str("The Bejak bill could not be read."), e);
            return;
        }
        if (!session.isValid() || session.isNull()) {
            ui::MsgBox(str("Sorry.. Voucher No Not Found..."), ui::MsgButtons::OK, ui::MsgIcon::Information);
            return;
        }
        // A bill of the session already chosen only needs navigating to. For another one the
        // session is chosen first, and the records are then browsed again with this bill as the
        // one to show.
        if (chosenKey(sessionList()) != session.toLongLong()) {
            chooseSession(session);
            browse(id);
            arrangeForMode();
        } else {
            navigate(id);
        }
    });
}

// ---- Writes ------------------------------------------------------------------------------------

BejakEntry frm_BejakBill::entry() const {
    BejakEntry e;
    e.sessionId = chosenKey(sessionList());
    e.businessUnitId = chosenKey(m_businessUnit);
    e.partyId = chosenKey(m_party);
    e.date = m_date->date();
    e.billDate = m_billDate->date();
    e.number = numberBox()->text();
    // Taken from the last import or the stored bill, not from the box, so that number and
    // purchaseId always name the same purchase.
    e.pvNumber = m_purchaseText;
    e.purchaseId = m_purchaseId;
    e.vehicleNo = m_vehicle->text();
    e.description = m_description->text();
    e.total = m_totalValue;
    e.gross = m_grossValue;
    // Filled by position, all of them texts: two boxes swapped here would still compile and put
    // each amount under the other's name. Kraya Truck comes first, as figuresRefused relies on
    // when it replaces krayaTruck.
    e.deductions = {m_kraya->text(),     m_utrai->text(),      m_masjid->text(),
                    m_bardana->text(),   m_commission->text(), m_dlali->text(),
                    m_munshiana->text(), m_telephone->text(),  m_dara->text()};
    e.discount = m_discount->text();
    e.lines = billLines();
    return e;
}

documents::WriteRequest frm_BejakBill::writeRequest() const {
    documents::WriteRequest request =
        documents::kindWriteRequest(kKind, spec().menuKey, &m_posting,
                                    {str("Error Found Posting Bejak Account Voucher Transaction...."),
                                     str("Error Found Updating Bejak Account Voucher Transaction...."),
                                     str("Can't Delte Bejak Related Account Voucher...")});
    request.checkWritten = &checkBillWritten;
    return request;
}

std::variant<frame::Refusal, documents::Draft> frm_BejakBill::draft(bool update) const {
    // One snapshot serves the check, the header and the lines, so what is validated is exactly
    // what is written.
    const BejakEntry e = entry();
    if (auto refused = ValidateBejakBill(e, frame::AppSettings.WorkingDate, frame::AppSettings.SessionFrom))
        return *refused;
    return documents::Draft{bejakHeader(e, !update), bejakLines(e)};
}

// ---- Print -------------------------------------------------------------------------------------

void frm_BejakBill::PrintBejakBill() {
    const QString style = printStyleList()->currentText();
    const qint64 salesId = navigation().CurrentKey;
    // Style and key are captured by value, so the job keeps the bill that was shown when printing
    // was asked for. The bejak:: is needed because the member of the same name hides the free
    // function.
    printOrPreview([style, salesId] { return bejak::PrintBejakBill(style, salesId); },
                   autoPrintCheck()->isChecked(), 110, str("The Bejak bill could not be printed."));
}

} // namespace bejak
