/*
 * Three report windows whose constructors describe the form to the base class and whose makeReport
 * passes the filters on to a report function. The trial balance and the subsidiary sheet share one
 * such function, the second adding the account taken from its picker. The chart of accounts takes
 * no input, so it goes from loadLists straight to showReport.
 */
#include "reports/accounting/BookReports.h"

#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "reports/accounting/AccountPicker.h"
#include "reports/accounting/ReportSpecs.h"
#include "reports/accounting/core/TrialBalance.h"
#include "platform/db/Literals.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace reports::accounting {

namespace {

using db::str;

// The two trial windows differ in heading alone; sharing the rest keeps their choices alike.
frame::CriteriaSpec trialSpec(const char* heading) {
    frame::CriteriaSpec criteria;
    criteria.heading = str(heading);
    criteria.overallText = str("Show All Accounts");
    return criteria;
}

// Without filters there is nothing to enter, so the filter frame and the need for a session are
// both switched off.
frame::CriteriaSpec listingSpec() {
    frame::CriteriaSpec criteria;
    criteria.filterFrame = false;
    criteria.requireSession = false;
    criteria.escapeCloses = true;
    return criteria;
}

} // namespace

// ---- Trial balance ---------------------------------------------------------------------------------

frm_rpt_TrialBalanceReport::frm_rpt_TrialBalanceReport(QWidget* parent)
    : CriteriaForm(reportSpec("frm_rpt_TrialBalanceReport", "Trial Balance Report", "mnuRptAcc_TrialBalance"),
                   trialSpec("Trial Balance Report"), parent) {}

std::unique_ptr<report::Report> frm_rpt_TrialBalanceReport::makeReport() {
    return trialBalanceReport(filters());
}

// ---- Subsidiary sheet ------------------------------------------------------------------------------

frm_rpt_SubSidiarySheetReport::frm_rpt_SubSidiarySheetReport(QWidget* parent)
    : CriteriaForm(
          reportSpec("frm_rpt_SubSidiarySheetReport", " SUBSIDIARY SHEET REPORT", "mnuRptAcc_SelectedTrial"),
          trialSpec("Trial Balance Selected"), parent),
      m_picker(makeAccountPicker(this, true, showButton())) {
    // The code box takes the first label-and-field pair of row 1, so the list goes two columns
    // further on, beside it.
    addFilter(1, kWindowColumn, str("lbl_AccountNo"), str("&A/c No :"), m_picker->codeBox());
    filterGrid()->addWidget(m_picker->list(), 1, kWindowColumn + 2);
    m_picker->list()->setMinimumWidth(200);
}

void frm_rpt_SubSidiarySheetReport::loadLists() {
    fillAccounts(m_picker, subsidiaryParentsQuery());
    // Starts with the first account chosen, so the report can be shown at once. The count guards
    // keyAt(0): with no accounts nothing is chosen, and checkShow then refuses.
    if (m_picker->list()->listCount() > 0)
        m_picker->choose(m_picker->list()->keyAt(0).toLongLong());
    CriteriaForm::loadLists();
}

std::optional<frame::Refusal> frm_rpt_SubSidiarySheetReport::checkShow() const {
    // The account is checked before the base form's own conditions, so a missing account is the
    // first thing reported.
    if (!m_picker->chosen())
        return frame::Refusal{str("Pleases Select A Valid Account Title To View its Transactions."),
                              str("Missing Information"), frame::MessageIcon::Information,
                              str("dbc_AccountTitle")};
    return CriteriaForm::checkShow();
}

std::unique_ptr<report::Report> frm_rpt_SubSidiarySheetReport::makeReport() {
    // An account without detail children shows an empty sheet, not a message.
    return trialBalanceReport(filters(), m_picker->chosen(), true);
}

// ---- Chart of accounts -----------------------------------------------------------------------------

frm_rpt_COA::frm_rpt_COA(QWidget* parent)
    : CriteriaForm(reportSpec("frm_rpt_COA", "CHART OF ACCOUNTS", "mnuRptAcc_COA"), listingSpec(), parent) {}

// The base loadLists is not called, since this window has no lists; showing the report takes its
// place.
void frm_rpt_COA::loadLists() {
    showReport();
}

std::unique_ptr<report::Report> frm_rpt_COA::makeReport() {
    return chartOfAccountsReport();
}

} // namespace reports::accounting
