/*
 * Runs three criteria windows for lists of master data: transporters, regions with areas or
 * sectors, and parties. The constructors prepare a criteria spec and the filter controls,
 * loadLists fills what the window offers, and makeReport gathers the current choices and hands
 * them to a report builder. The transporter window has no choices and shows its report straight
 * from loadLists. The other two share PartyPanel for the linked region, area and sector lists, and
 * send Enter from certain lists to the Show button through enterInList.
 */
#include "reports/trade/ListReports.h"

#include "platform/report/Report.h"
#include "reports/trade/TradeSpecs.h"
#include "reports/trade/core/MasterLists.h"

#include "frame/CodePicker.h"
#include "platform/ui/DataCombo.h"
#include "reports/trade/PartyPanel.h"
#include "platform/db/Literals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace reports::trade {

// ---- Transporters ----------------------------------------------------------------------------------

frm_rpt_Transporter::frm_rpt_Transporter(QWidget* parent)
    : CriteriaForm(
          tradeSpec("frm_rpt_Transporter", " Transporters List.", "mnuMiscGeneralTransporters"),
          [] {
              // The lambda is called on the spot, so the base constructor receives the spec with
              // these changes already made.
              frame::CriteriaSpec criteria = tradeCriteria("", false);
              criteria.filterFrame = false;
              criteria.statusOnShow = false;
              criteria.statusOnClose = false;
              criteria.escapeCloses = true;
              return criteria;
          }(),
          parent) {}

void frm_rpt_Transporter::loadLists() {
    CriteriaForm::loadLists();
    // The base loads first; the report is then shown without a press on Show.
    PrintVoucherTransporter();
}

std::unique_ptr<report::Report> frm_rpt_Transporter::makeReport() {
    return transporterReport();
}

void frm_rpt_Transporter::keyPressEvent(QKeyEvent* event) {
    // A lower-case s with nothing focused closes the list, as Escape does.
    if (event->text() == QStringLiteral("s") && !(event->modifiers() & Qt::ShiftModifier)) {
        close();
        return;
    }
    CriteriaForm::keyPressEvent(event);
}

} // namespace reports::trade

namespace reports::trade {

namespace {

using db::str;

// Reads the bound key rather than the shown text. An empty result means the list has no key to
// filter by.
std::optional<qint64> keyOf(const ui::DataCombo* list) {
    return frame::keyOfValue(list->boundText());
}

// Enter in a list: on to Show once it names a row; without one the focus stays.
bool enterInList(const QList<ui::DataCombo*>& lists, QWidget* control, QWidget* show) {
    // The focus may sit in a child of the list, such as the line edit of an editable combo, so
    // ancestry counts as well as identity. Null lists are skipped.
    for (ui::DataCombo* list : lists)
        if (list && (control == list || list->isAncestorOf(control))) {
            if (keyOf(list))
                show->setFocus();
            // Also true when the focus stays, so that the caller does not hand the same Enter to
            // the base form.
            return true;
        }
    return false;
}

} // namespace

// ---- Regions and areas -----------------------------------------------------------------------------

frm_Rpt_RegionVsAreaReport::frm_Rpt_RegionVsAreaReport(QWidget* parent)
    : CriteriaForm(
          tradeSpec("frm_Rpt_RegionVsAreaReport", "  Regions / Areas / Towns And Sectors List.",
                    "mnuMiscGeneralRASReport"),
          [] {
              frame::CriteriaSpec criteria = tradeCriteria("Regions / Areas / Sectors List Report", false);
              criteria.escapeCloses = true; // its Close is the cancel button
              return criteria;
          }(),
          parent),
      m_panel(new PartyPanel(
          [] {
              PartyPanelSpec panel;
              panel.partyType = false;
              panel.party = false;
              panel.allRegions = true;
              panel.sectorsByTitle = true;
              panel.shortLabels = true;
              return panel;
          }(),
          this)),
      m_region(new QRadioButton(str("Region / Area Wise Report"), this)),
      m_area(new QRadioButton(str("Area / Sector Wise Report"), this)),
      m_summarize(new QCheckBox(str("Region Summarize"), this)) {
    m_region->setObjectName(str("opt_Region"));
    m_area->setObjectName(str("opt_Area"));
    m_summarize->setObjectName(str("chk_Summarize"));
    // setChecked emits no clicked signal, so regionChosen does not run here. The two buttons share
    // a parent, which makes Qt keep only one of them checked.
    m_region->setChecked(true);
    filterGrid()->addWidget(m_panel, 0, kWindowColumn, 2, 6);
    filterGrid()->addWidget(m_region, 0, kWindowColumn + 6);
    filterGrid()->addWidget(m_area, 1, kWindowColumn + 6);
    filterGrid()->addWidget(m_summarize, 0, kWindowColumn + 7);
    connect(m_summarize, &QCheckBox::clicked, this, &frm_Rpt_RegionVsAreaReport::summarizeClicked);
    connect(m_region, &QRadioButton::clicked, this, &frm_Rpt_RegionVsAreaReport::regionChosen);
    connect(m_area, &QRadioButton::clicked, this, &frm_Rpt_RegionVsAreaReport::areaChosen);
}

// Regions come first, then areas, then sectors, because the queries for the lower lists are built
// from the choices standing in the panel.
void frm_Rpt_RegionVsAreaReport::loadLists() {
    m_panel->PopulateRegions();
    m_panel->PopulateAreas();
    m_panel->PopulateSector();
}

void frm_Rpt_RegionVsAreaReport::clearLists(bool region, bool area, bool sector) {
    // Each cleared list stands for all again, and the lists below it follow.
    const auto clear = [](ui::DataCombo* list) {
        // An index of -1 drops the chosen row. If the index already is -1 this changes nothing,
        // and only setEditText removes text typed without a matching row.
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    };
    if (region)
        clear(m_panel->region());
    if (area)
        clear(m_panel->area());
    if (sector)
        clear(m_panel->sector());
}

// Ticked, the region and area lists are emptied and locked; unticked, they open again, empty. The
// sector list is locked either way, since areaChosen disables this box and the region report takes
// no sector.
void frm_Rpt_RegionVsAreaReport::summarizeClicked() {
    const bool on = m_summarize->isChecked();
    if (on)
        clearLists(true, true, true);
    m_panel->region()->setEnabled(!on);
    m_panel->area()->setEnabled(!on);
    m_panel->sector()->setEnabled(false);
    if (!on)
        clearLists(true, true, true);
}

void frm_Rpt_RegionVsAreaReport::areaChosen() {
    m_summarize->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand to unlock the region and
    // area lists.
    summarizeClicked();
    m_summarize->setEnabled(false);
    clearLists(true, true, true);
    // Must come after summarizeClicked, which locks the sector list.
    m_panel->sector()->setEnabled(true);
}

// A chosen region and area are kept; only the sector is dropped, and the summary box can be ticked
// again.
void frm_Rpt_RegionVsAreaReport::regionChosen() {
    clearLists(false, false, true);
    m_panel->sector()->setEnabled(false);
    m_summarize->setEnabled(true);
}

std::unique_ptr<report::Report> frm_Rpt_RegionVsAreaReport::makeReport() {
    RegionListChoice choice;
    choice.sectors = m_area->isChecked();
    choice.summarize = m_summarize->isChecked();
    choice.region = keyOf(m_panel->region());
    choice.area = keyOf(m_panel->area());
    // In region mode the sector stays unset even if its list still holds one.
    if (choice.sectors)
        choice.sector = keyOf(m_panel->sector());
    return regionListReport(choice);
}

void frm_Rpt_RegionVsAreaReport::enterPressed(QWidget* control) {
    if (!enterInList({m_panel->region(), m_panel->area(), m_panel->sector()}, control, showButton()))
        CriteriaForm::enterPressed(control);
}

// ---- Parties list ----------------------------------------------------------------------------------

frm_Rpt_PartiesReport::frm_Rpt_PartiesReport(QWidget* parent)
    : CriteriaForm(
          tradeSpec("frm_Rpt_PartiesReport", " Parties List And Address Information",
                    "mnumiscGeneralParties"),
          [] {
              frame::CriteriaSpec criteria = tradeCriteria("Parties List And Address Information", false);
              criteria.viewerName = str("CRViewer1");
              return criteria;
          }(),
          parent),
      m_panel(new PartyPanel(
          [] {
              PartyPanelSpec panel;
              // No single party is picked here, so the panel makes neither the party list nor its
              // code box.
              panel.party = false;
              return panel;
          }(),
          this)),
      m_discontinued(new QComboBox(this)), m_counter(new QLineEdit(this)), m_style(new QComboBox(this)) {
    m_discontinued->setObjectName(str("Cbo_Discontinue"));
    m_counter->setObjectName(str("txt_VNo"));
    m_counter->setAlignment(Qt::AlignCenter);
    // Digits and one decimal point: blanks, signs, commas and "$" never get in.
    m_counter->setValidator(
        new QRegularExpressionValidator(QRegularExpression(str("^[0-9]*\\.?[0-9]*$")), m_counter));
    m_style->setObjectName(str("cbo_PrintStyle"));
    filterGrid()->addWidget(m_panel, 0, kWindowColumn, 2, 6);
    addFilter(0, kWindowColumn + 6, str("lbl_Discontinue"), str("Disc. :"), m_discontinued);
    addFilter(1, kWindowColumn + 6, str("lbl_VNo"), str("Counter :"), m_counter);
    addFilter(0, kWindowColumn + 8, str("lbl_PrintStyle"), str("Print Style :"), m_style);
}

void frm_Rpt_PartiesReport::loadLists() {
    m_panel->PopulatePartyTypes();
    m_panel->PopulateRegions();
    m_style->clear();
    // makeReport casts the position to PartyListStyle and checkShow expects Style C at index 2, so
    // these items cannot be reordered alone.
    m_style->addItems({str("Style A"), str("Style B"), str("Style C"), str("Style D")});
    m_style->setCurrentIndex(0);
    m_discontinued->clear();
    // These positions become Discontinued values by the same kind of cast; index 1 presets "Yes".
    m_discontinued->addItems({str("All"), str("Yes"), str("No")});
    m_discontinued->setCurrentIndex(1);
    m_panel->PopulateAreas();
    m_panel->PopulateSector();
}

void frm_Rpt_PartiesReport::focusSector() {
    // A disabled widget cannot take the focus, so in that case it stays where it is.
    if (m_panel->sector()->isEnabled())
        m_panel->sector()->setFocus();
}

void frm_Rpt_PartiesReport::firstActivation() {
    // The base goes first, so that the sector list has the last word on the focus.
    CriteriaForm::firstActivation();
    focusSector();
}

void frm_Rpt_PartiesReport::laterActivation() {
    focusSector();
}

std::optional<frame::Refusal> frm_Rpt_PartiesReport::checkShow() const {
    // Only style C uses the counter, so an unreadable one does not hold up the other styles. The
    // refusal carries the object name given to the counter box in the constructor.
    if (m_style->currentIndex() == 2 && !counterOf(m_counter->text()))
        return frame::Refusal{str("The Counter Can Not Be More Than 32767."), str("Invalid Information"),
                              frame::MessageIcon::Information, str("txt_VNo")};
    return CriteriaForm::checkShow();
}

std::unique_ptr<report::Report> frm_Rpt_PartiesReport::makeReport() {
    PartyListChoice choice;
    // A combo without a current row reports -1, which max turns into 0: the first style, and "All"
    // for the discontinued choice.
    choice.style = PartyListStyle(std::max(0, m_style->currentIndex()));
    choice.discontinued = Discontinued(std::max(0, m_discontinued->currentIndex()));
    choice.region = keyOf(m_panel->region());
    choice.area = keyOf(m_panel->area());
    choice.sector = keyOf(m_panel->sector());
    choice.partyType = keyOf(m_panel->partyType());
    if (choice.style == PartyListStyle::C)
        choice.counter = counterOf(m_counter->text()).value_or(0);
    return partyListReport(choice);
}

void frm_Rpt_PartiesReport::enterPressed(QWidget* control) {
    // Only the party type list leads on to Show; Enter in the region, area or sector list is left
    // to the base form.
    if (!enterInList({m_panel->partyType()}, control, showButton()))
        CriteriaForm::enterPressed(control);
}

} // namespace reports::trade
