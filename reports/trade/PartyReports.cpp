/*
 * Defines five report windows on the shared party form. Each constructor places the window's own
 * options beside the party panel, loadLists puts starting values in them when the lists are
 * loaded, and makeReport passes their state with period() to a report function. The controls are
 * created in the member initialiser lists, which works because the base form and its grid are
 * complete by then.
 */
#include "reports/trade/PartyReports.h"

#include "platform/report/Report.h"
#include "reports/trade/TradeSpecs.h"
#include "reports/trade/core/PartyBalances.h"
#include "reports/trade/core/PartyBills.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace reports::trade {

// ---- Party ledger ----------------------------------------------------------------------------------

frm_rpt_PartyWiseLedgerReport::frm_rpt_PartyWiseLedgerReport(QWidget* parent)
    : PartyReportForm(tradeSpec("frm_rpt_PartyWiseLedgerReport", " Parties Summarize Detail Ledger Report",
                                "mnuMiscPartyPaymentReceiptsLedger"),
                      tradeCriteria("Parties Summarize Detail Ledger Report"), {}, parent),
      m_partyWise(addOption(0, 0, "Opt_PartyWise", "Party Wise Ledger")),
      m_areaWise(addOption(1, 0, "Opt_AreaWise", "Area Wise Ledger")),
      m_summarize(addCheck(0, 1, "chk_Summarize", "Summarize")) {
    // Only the starting choice is made here; this window's own loadLists step touches just the
    // Summarize box.
    m_partyWise->setChecked(true);
}

void frm_rpt_PartyWiseLedgerReport::loadLists() {
    PartyReportForm::loadLists();
    m_summarize->setChecked(true);
}

std::unique_ptr<report::Report> frm_rpt_PartyWiseLedgerReport::makeReport() {
    // The two options exclude each other, so reading the area option is enough: with Party Wise
    // chosen and Summarize ticked the flags are {false, true}.
    return partyLedgerReport(period(), {m_areaWise->isChecked(), m_summarize->isChecked()});
}

// ---- Outstandings ----------------------------------------------------------------------------------

frm_rpt_PartyWiseOutStandingsReport::frm_rpt_PartyWiseOutStandingsReport(QWidget* parent)
    : PartyReportForm(tradeSpec("frm_rpt_PartyWiseOutStandingsReport",
                                " Parties Out Standings Balance Report", "mnuMiscPartyWiseOutStandings"),
                      tradeCriteria("Parties Out Standings Balance Report"), {}, parent),
      m_detail(addCheck(0, 0, "chk_Detail", "Detail")), m_all(addOption(1, 0, "Opt_All", "All Invoices")),
      m_recoverable(addOption(0, 1, "Opt_Recoverable", "Only Recoverable")),
      m_recovered(addOption(1, 1, "Opt_FullyRecovered", "Only Fully Recovered")) {
    m_all->setChecked(true);
    // clicked is emitted for a user's click but not for setChecked, so code that sets the box
    // itself must call detailClicked afterwards, as loadLists does.
    connect(m_detail, &QCheckBox::clicked, this, &frm_rpt_PartyWiseOutStandingsReport::detailClicked);
}

// Keeps the three invoice options usable only while Detail is ticked. Disabling a radio button
// leaves its checked state alone, so the earlier choice is still there when Detail is ticked
// again.
void frm_rpt_PartyWiseOutStandingsReport::detailClicked() {
    for (QRadioButton* option : {m_all, m_recoverable, m_recovered})
        option->setEnabled(m_detail->isChecked());
}

void frm_rpt_PartyWiseOutStandingsReport::loadLists() {
    PartyReportForm::loadLists();
    m_detail->setChecked(false);
    // Detail has just been cleared without a clicked signal, so this call is what greys the
    // options out at the start.
    detailClicked();
}

std::unique_ptr<report::Report> frm_rpt_PartyWiseOutStandingsReport::makeReport() {
    return outstandingsReport(period(), m_detail->isChecked());
}

// ---- Sales and recovery ----------------------------------------------------------------------------

frm_rpt_PartyWiseSalRecReport::frm_rpt_PartyWiseSalRecReport(QWidget* parent)
    : PartyReportForm(tradeSpec("frm_rpt_PartyWiseSalRecReport", " Party Wise Sales And Recovery Report",
                                "mnuMiscPartyPaymentReceiptsLedger"),
                      tradeCriteria("Party Wise Sales And Recovery Report"), {}, parent),
      m_partyWise(addOption(0, 0, "Opt_PartyWise", "Party Wise Report")),
      m_areaWise(addOption(1, 0, "Opt_AreaWise", "Area Wise Report")),
      m_activity(addCheck(0, 1, "chk_Activity", "Activity Report")) {
    m_partyWise->setChecked(true);
}

void frm_rpt_PartyWiseSalRecReport::loadLists() {
    PartyReportForm::loadLists();
    m_activity->setChecked(true);
}

std::unique_ptr<report::Report> frm_rpt_PartyWiseSalRecReport::makeReport() {
    // The flag order is area wise first, then activity; the state after loading, with Party Wise
    // still chosen, gives {false, true}.
    return salesRecoveryReport(period(), {m_areaWise->isChecked(), m_activity->isChecked()});
}

// ---- Current balances ------------------------------------------------------------------------------

frm_rpt_PartyWiseEndingBalanceReport::frm_rpt_PartyWiseEndingBalanceReport(QWidget* parent)
    : PartyReportForm(
          tradeSpec("frm_rpt_PartyWiseEndingBalanceReport", " Party Wise Current Balance Report",
                    "mnuAccReportPartyWiseCurrentBalance"),
          [] {
              frame::CriteriaSpec criteria = tradeCriteria("Party Wise Current Balance Report");
              return criteria;
          }(),
          [] {
              // The lambda is called on the spot so that one field can be changed while the base
              // class arguments are being built. The other fields keep their defaults, so the
              // party type list and the party list are both present.
              PartyPanelSpec panel;
              panel.firstSector = true;
              return panel;
          }(),
          parent),
      m_style(addStyleList(0, 0, "cbo_PrintStyle", "Print Style :")),
      m_zero(addCheck(1, 1, "chk_ShowZeroBalance", "Show Zero Balance")) {}

void frm_rpt_PartyWiseEndingBalanceReport::loadLists() {
    // Clearing first keeps a repeated load from adding the styles twice. The list is filled before
    // the base call, so it has its entries even if loading the party lists throws.
    m_style->clear();
    m_style->addItems({QStringLiteral("Style A"), QStringLiteral("Style B")});
    m_style->setCurrentIndex(0);
    PartyReportForm::loadLists();
}

std::unique_ptr<report::Report> frm_rpt_PartyWiseEndingBalanceReport::makeReport() {
    // Only index 1, Style B, makes the first flag true; Style A, or no selection at index -1,
    // makes it false.
    return currentBalancesReport(period(), {m_style->currentIndex() == 1, m_zero->isChecked()});
}

// ---- Bills -----------------------------------------------------------------------------------------

frm_rpt_PartyWiseDailyBillsReport::frm_rpt_PartyWiseDailyBillsReport(QWidget* parent)
    : PartyReportForm(
          tradeSpec("frm_rpt_PartyWiseDailyBillsReport", " Parties Sales Purchase Bills Report",
                    "mnuSalesPWBilsReport"),
          tradeCriteria("Parties Sales Purchase Bills Report", true,
                        frame::CriteriaSpec::FromDefault::WorkingDate),
          [] {
              PartyPanelSpec panel;
              panel.firstSector = true;
              return panel;
          }(),
          parent),
      m_style(addStyleList(0, 0, "cbo_PrintStyle", "P. Style :")) {}

void frm_rpt_PartyWiseDailyBillsReport::loadLists() {
    m_style->clear();
    m_style->addItems(billStyleNames());
    // The enum value is used as a list position, so the order of billStyleNames() must follow the
    // order of BillStyle. makeReport relies on the same match in the other direction.
    m_style->setCurrentIndex(static_cast<int>(BillStyle::DetailB));
    PartyReportForm::loadLists();
}

std::unique_ptr<report::Report> frm_rpt_PartyWiseDailyBillsReport::makeReport() {
    // currentIndex is -1 when nothing is selected; max turns that into 0, so the cast never sees a
    // negative number.
    return partyBillsReport(period(), static_cast<BillStyle>(std::max(0, m_style->currentIndex())));
}

} // namespace reports::trade
