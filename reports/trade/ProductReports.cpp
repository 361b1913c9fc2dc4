/*
 * Defines four report windows that filter by product. Three stand directly on the criteria form
 * with a product panel in its grid; the product-wise trade window builds on the party form and
 * sets a smaller product panel inside the party panel. In each, loadLists fills the window's lists
 * before the base form loads its own, and makeReport copies the current choices and dates into
 * plain values for a report function. Several style lists are read by position, so the order of
 * their entries matters.
 */
#include "reports/trade/ProductReports.h"

#include "frame/SearchLists.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "reports/trade/TradeSpecs.h"
#include "reports/trade/core/ProductTrade.h"
#include "reports/trade/core/StockReports.h"
#include "platform/db/Literals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace reports::trade {

namespace {

using db::str;

using FromDefault = frame::CriteriaSpec::FromDefault;

// The stock and ledger windows take their openings from the chosen session.
frame::CriteriaSpec sessionCriteria(const char* heading) {
    frame::CriteriaSpec criteria = tradeCriteria(heading);
    criteria.session = true;
    criteria.requireSession = true;
    return criteria;
}

QCheckBox* makeCheck(QWidget* form, const char* name, const char* text) {
    auto* check = new QCheckBox(str(text), form);
    check->setObjectName(str(name));
    return check;
}

// A list that nothing fills or reads.
ui::DataCombo* emptyGroup(QWidget* form) {
    auto* group = new ui::DataCombo(form);
    group->setObjectName(str("dbc_Group"));
    return group;
}

// No validator is set, so despite the name the box takes any text of up to ten characters, letters
// included.
QLineEdit* numberBox(QWidget* form, const char* name) {
    auto* box = new QLineEdit(form);
    box->setObjectName(str(name));
    box->setAlignment(Qt::AlignCenter);
    box->setMaxLength(10);
    return box;
}

} // namespace

// ---- Product purchases and sales -------------------------------------------------------------------

frm_rpt_ProductSalePurchaseReport::frm_rpt_ProductSalePurchaseReport(QWidget* parent)
    : CriteriaForm(tradeSpec("frm_rpt_ProductSalePurchaseReport", " Products Purchases And Sales Report",
                             "mnuProductWiseDailySalesPurchase"),
                   tradeCriteria("Products Purchases And Sales Report", true, FromDefault::WorkingDate),
                   parent),
      m_group(new ui::DataCombo(this)), m_sales(makeCheck(this, "Chk_Sales", "SALES REPORT")) {
    // The flags are positional: category list, code box, first product, search. Here both controls
    // are shown, no product is preselected and there is no title search. As all four are bools, a
    // new order in ProductPanelSpec would still compile but change their meaning.
    m_panel = new ProductPanel({true, true, false, false, showButton()}, this);
    m_group->setObjectName(str("dbc_Group"));
    // Needed for the focus check in eventFilter; without it, text that matches no group would stay
    // in the list.
    m_group->installEventFilter(this);
    filterGrid()->addWidget(m_panel, 0, kWindowColumn, 1, 6);
    addFilter(1, kWindowColumn, str("lbl_Group"), str("Group :"), m_group);
    filterGrid()->addWidget(m_sales, 1, kWindowColumn + 2, 1, 2);
}

// The groups offered are the sectors, keyed by SectorID and sorted by title, so the first row
// chosen below is the first title in that order. With an empty table nothing is chosen, and
// choiceOf later gives an empty choice.
void frm_rpt_ProductSalePurchaseReport::PopulateGroups() {
    const db::Recordset rows =
        db::Recordset::open(str("SELECT SectorID, SectorTitle FROM gen_SectorInfo ORDER BY SectorTitle"));
    m_group->setRows(rows, str("SectorTitle"), str("SectorID"));
    if (!rows.isEmpty()) {
        const QSignalBlocker block(m_group);
        m_group->setCurrentIndex(0);
    }
}

void frm_rpt_ProductSalePurchaseReport::loadLists() {
    // The groups do not depend on the panel, but both are loaded before the base form, so the
    // window's filters are ready when the frame's lists follow.
    PopulateGroups();
    m_panel->firstLoad();
    CriteriaForm::loadLists();
}

bool frm_rpt_ProductSalePurchaseReport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_group && event->type() == QEvent::FocusOut)
        clearUnmatched(m_group);
    // The focus event is passed on after the clean-up, because the list and the base form still
    // have to see it.
    return CriteriaForm::eventFilter(watched, event);
}

std::unique_ptr<report::Report> frm_rpt_ProductSalePurchaseReport::makeReport() {
    const frame::ReportFilters f = filters();
    // The group's sector travels as a Choice like the panel's lists, so its key and title stay
    // together.
    return productSalePurchaseReport(
        {m_panel->choices(), choiceOf(m_group), m_sales->isChecked(), f.from, f.to});
}

// ---- Product stock ---------------------------------------------------------------------------------

frm_rpt_ProductWiseStockReport::frm_rpt_ProductWiseStockReport(QWidget* parent)
    : CriteriaForm(
          tradeSpec("frm_rpt_ProductWiseStockReport", " All Products Stock Report",
                    "mnuProudctWiseStockReport"),
          [] {
              // This window leaves the status line as it is when it closes.
              frame::CriteriaSpec criteria = sessionCriteria("All Products Stock Report");
              criteria.statusOnClose = false;
              return criteria;
          }(),
          parent),
      m_style(new QComboBox(this)) {
    m_panel = new ProductPanel({true, true, false, false, showButton()}, this);
    m_style->setObjectName(str("cbo_Style"));
    addFilter(1, kWindowColumn, str("lbl_Style"), str("Style :"), m_style);
    filterGrid()->addWidget(m_panel, 0, kWindowColumn, 1, 6);
    addFilter(1, kWindowColumn + 2, str("lbl_Group"), str("Group :"), emptyGroup(this));
}

void frm_rpt_ProductWiseStockReport::loadLists() {
    m_style->clear();
    // The position of each entry becomes the StockKind in makeReport, so entries may be added or
    // moved only together with that enum.
    m_style->addItems({str("Quantity Wise Stock Report"), str("Weight.. Wise Stock Report"),
                       str("Lot No.. Wise Stock Report")});
    m_style->setCurrentIndex(0);
    m_panel->firstLoad();
    CriteriaForm::loadLists();
}

std::unique_ptr<report::Report> frm_rpt_ProductWiseStockReport::makeReport() {
    const frame::ReportFilters f = filters();
    StockChoices choices;
    choices.products = m_panel->choices();
    // A missing session is passed on as id 0.
    choices.sessionId = f.sessionId.value_or(0);
    // No selection gives index -1, which max raises to 0; the third entry, lot number, gives 2.
    choices.kind = static_cast<StockKind>(std::max(0, m_style->currentIndex()));
    // The title is the visible text of the style entry, so rewording an entry in loadLists also
    // changes the title handed to the report.
    choices.title = m_style->currentText();
    choices.from = f.from;
    choices.to = f.to;
    return productStockReport(choices);
}

// ---- Product ledger --------------------------------------------------------------------------------

frm_rpt_ProductLedgerReport::frm_rpt_ProductLedgerReport(QWidget* parent)
    : CriteriaForm(
          tradeSpec("frm_rpt_ProductLedgerReport", "  Product Wise Stock Ledger Report",
                    "mnuProductwiseDPLedger"),
          [] {
              frame::CriteriaSpec criteria = sessionCriteria("Product Wise Stock Ledger Report");
              // Turns on the decimals criterion, whose value comes back in filters() and is copied
              // into the ledger choices by makeReport.
              criteria.decimals = true;
              criteria.decimalLabel = str("Decimal");
              return criteria;
          }(),
          parent),
      m_vehicle(numberBox(this, "txt_VehicleNo")), m_lot(numberBox(this, "txt_LotNo")),
      m_quantities(makeCheck(this, "Chk_QtyWise", "Show Qty Wise")) {
    // All four flags are on: unlike the two windows above, this one starts with the first product
    // chosen and offers the title search, which runs through the code box's picker.
    m_panel = new ProductPanel({true, true, true, true, showButton()}, this);
    filterGrid()->addWidget(m_panel, 0, kWindowColumn, 1, 6);
    addFilter(1, kWindowColumn, str("lbl_VehicleNo"), str("Veh No :"), m_vehicle);
    addFilter(1, kWindowColumn + 2, str("lbl_LotNo"), str("Lot No :"), m_lot);
    filterGrid()->addWidget(m_quantities, 1, kWindowColumn + 4);
    addFilter(0, kWindowColumn + 6, str("lbl_Group"), str("Group :"), emptyGroup(this));
    // Both boxes send their key presses through this form, which is how eventFilter gets F1 before
    // the box does.
    m_vehicle->installEventFilter(this);
    m_lot->installEventFilter(this);
}

void frm_rpt_ProductLedgerReport::loadLists() {
    m_panel->firstLoad();
    CriteriaForm::loadLists();
}

bool frm_rpt_ProductLedgerReport::eventFilter(QObject* watched, QEvent* event) {
    // F1 in an empty vehicle or lot box offers every one, also those with nothing left.
    if ((watched == m_vehicle || watched == m_lot) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        auto* box = static_cast<QLineEdit*>(watched);
        // A box that holds only spaces counts as empty and still opens the search.
        if (box->text().trimmed().isEmpty()) {
            if (box == m_vehicle)
                frame::SearchVehicleNo(true);
            else
                frame::SearchLotNo(true, {});
            // The search leaves its result in SearchChoice, so it has to be read right after the
            // search, before another one can replace it.
            box->setText(frame::SearchChoice());
        }
        // F1 is consumed even when the box already has text; the text then stays and no search
        // opens.
        return true;
    }
    return CriteriaForm::eventFilter(watched, event);
}

// The ledger needs one product, so this test comes before the base form's own checks. Text in the
// product list that names no row also counts as no product. The refusal carries dbc_Product, the
// object name the panel gives its list, so the two names must stay the same.
std::optional<frame::Refusal> frm_rpt_ProductLedgerReport::checkShow() const {
    if (!m_panel->choices().product)
        return frame::Refusal{str("Pleases Select A Valid Product Title To View its Ledger."),
                              str("Missing Information"), frame::MessageIcon::Information,
                              str("dbc_Product")};
    return CriteriaForm::checkShow();
}

std::unique_ptr<report::Report> frm_rpt_ProductLedgerReport::makeReport() {
    const frame::ReportFilters f = filters();
    ProductLedgerChoices choices;
    choices.products = m_panel->choices();
    // Key and title are set together or not at all, so the report never gets a session title
    // without its id.
    choices.session = f.sessionId ? Choice{*f.sessionId, f.sessionTitle} : Choice{};
    choices.vehicleNo = m_vehicle->text();
    choices.lotNo = m_lot->text();
    choices.quantities = m_quantities->isChecked();
    choices.decimals = f.decimals;
    choices.from = f.from;
    choices.to = f.to;
    return productLedgerReport(choices);
}

// ---- Product-wise trade ----------------------------------------------------------------------------

frm_rpt_PartyWisePurchaseReport::frm_rpt_PartyWisePurchaseReport(QWidget* parent)
    : PartyReportForm(
          tradeSpec("frm_rpt_PartyWisePurchaseReport", " Product Wise Purchase Sales Activity Report",
                    "mnuRptPartyWisePurchase"),
          tradeCriteria("Product Wise Purchase Sales Activity Report"),
          [] {
              PartyPanelSpec spec;
              // Leaving out the party type list frees its place in the party panel's grid for the
              // product panel.
              spec.partyType = false;
              return spec;
          }(),
          parent),
      m_style(new QComboBox(this)),
      m_freight(makeCheck(this, "Chk_WithFreight", "Show Freight Wise Report")) {
    // The product list stands where the party type list would.
    m_products = new ProductPanel({false, false, true, true, showButton()}, this);
    // This panel has neither category list nor code box, so it handles F1 and Enter in the product
    // list itself. It spans the two columns a label and its list would take.
    panel()->grid()->addWidget(m_products, 1, 0, 1, 2);
    m_style->setObjectName(str("cbo_Style"));
    addFilter(0, kOwnColumn, str("lbl_Style"), str("Report :"), m_style);
    filterGrid()->addWidget(m_freight, 1, kOwnColumn, 1, 2);
}

void frm_rpt_PartyWisePurchaseReport::loadLists() {
    m_style->clear();
    // These positions are cast to TradeKind in makeReport: PURCHASE WISE is 0 and BROKERY WISE is
    // 3.
    m_style->addItems({str("PURCHASE WISE"), str("SALES WISE"), str("TRADE WISE"), str("BROKERY WISE")});
    m_style->setCurrentIndex(0);
    // Without a category list the panel skips that query and loads just the products, choosing the
    // first one.
    m_products->firstLoad();
    PartyReportForm::loadLists();
}

std::unique_ptr<report::Report> frm_rpt_PartyWisePurchaseReport::makeReport() {
    const frame::ReportFilters f = filters();
    ProductTradeChoices choices;
    choices.parties = panel()->choices();
    // Only the product is taken, since this panel has no category to pass on.
    choices.product = m_products->choices().product;
    choices.kind = static_cast<TradeKind>(std::max(0, m_style->currentIndex()));
    choices.withFreight = m_freight->isChecked();
    // The session comes from the application settings and not from filters(), as this window does
    // not use sessionCriteria as the stock and ledger windows do.
    choices.sessionId = frame::AppSettings.SessionID;
    choices.from = f.from;
    choices.to = f.to;
    return productTradeReport(choices);
}

} // namespace reports::trade
