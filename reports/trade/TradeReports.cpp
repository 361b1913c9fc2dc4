/*
 * Ties form names to the classes that build them. registerForms() has to run before a form is
 * asked for by name; each add() enters one name with a small factory, and a window is constructed
 * only when that factory runs.
 */
#include "reports/trade/TradeReports.h"

#include "frame/core/FormRegistry.h"
#include "reports/trade/ListReports.h"
#include "reports/trade/PartyReports.h"
#include "reports/trade/ProductReports.h"

namespace reports::trade {

namespace {

// The lambda captures nothing, as the template argument fixes the class. Name and class are paired
// only by the caller, so a mismatch still compiles. A non-null parent owns the new window.
template <typename Form> void add(frame::FormRegistry& registry, const char* name) {
    registry.add(QString::fromUtf8(name), [](QWidget* parent) -> QWidget* { return new Form(parent); });
}

} // namespace

void registerForms(frame::FormRegistry& registry) {
    add<frm_rpt_Transporter>(registry, "frm_rpt_Transporter");
    add<frm_Rpt_RegionVsAreaReport>(registry, "frm_Rpt_RegionVsAreaReport");
    add<frm_Rpt_PartiesReport>(registry, "frm_Rpt_PartiesReport");
    add<frm_rpt_PartyWiseLedgerReport>(registry, "frm_rpt_PartyWiseLedgerReport");
    add<frm_rpt_PartyWiseOutStandingsReport>(registry, "frm_rpt_PartyWiseOutStandingsReport");
    add<frm_rpt_PartyWiseDailyBillsReport>(registry, "frm_rpt_PartyWiseDailyBillsReport");
    // Opened by its name: no menu item carries its key.
    add<frm_rpt_PartyWiseSalRecReport>(registry, "frm_rpt_PartyWiseSalRecReport");
    add<frm_rpt_PartyWiseEndingBalanceReport>(registry, "frm_rpt_PartyWiseEndingBalanceReport");
    add<frm_rpt_ProductSalePurchaseReport>(registry, "frm_rpt_ProductSalePurchaseReport");
    add<frm_rpt_ProductWiseStockReport>(registry, "frm_rpt_ProductWiseStockReport");
    add<frm_rpt_ProductLedgerReport>(registry, "frm_rpt_ProductLedgerReport");
    add<frm_rpt_PartyWisePurchaseReport>(registry, "frm_rpt_PartyWisePurchaseReport");
}

} // namespace reports::trade
