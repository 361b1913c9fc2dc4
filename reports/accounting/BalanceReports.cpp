/*
 * Defines four report windows on top of CriteriaForm: balance sheet, general-head balances, daily
 * vouchers, and the purchase and sales summary. Each constructor passes its report spec and
 * criteria to the base, then puts its own controls into the base's filter grid. Where a form
 * overrides loadLists, it sets the starting values there. makeReport reads the controls at the
 * time of the call and passes them, with the base's filters(), to the function that builds the
 * report, so the widgets are the only place a choice is kept.
 */
#include "reports/accounting/BalanceReports.h"

#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "reports/accounting/AccountPicker.h"
#include "reports/accounting/ReportSpecs.h"
#include "reports/accounting/core/Balances.h"
#include "reports/accounting/core/DailyVouchers.h"
#include "platform/db/Literals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QLineEdit>

namespace reports::accounting {

namespace {

using db::str;

using FromDefault = frame::CriteriaSpec::FromDefault;

// Fields other than the heading keep the defaults of CriteriaSpec, so a form sets only what
// differs.
frame::CriteriaSpec headed(const char* heading) {
    frame::CriteriaSpec criteria;
    criteria.heading = str(heading);
    return criteria;
}

// The constructors call this from their initialiser lists. That works because the CriteriaForm
// base is complete by then and can already serve as the parent, which also owns the box.
QComboBox* list(QWidget* form, const char* name, const QStringList& items) {
    auto* box = new QComboBox(form);
    box->setObjectName(str(name));
    box->addItems(items);
    return box;
}

} // namespace

// ---- Balance sheet ---------------------------------------------------------------------------------

frm_rpt_BalanceSheetReport::frm_rpt_BalanceSheetReport(QWidget* parent)
    : CriteriaForm(
          reportSpec("frm_rpt_BalanceSheetReport", " BALANCE SHEET REPORT", "mnuRptAcc_BalanceSheet"),
          headed("Balance Sheet Report"), parent),
      m_style(list(
          this, "cbo_Style",
          {str("Style A"), str("Style B"), str("Style C"), str("Style D"), str("Style E"), str("Style F")})) {
    addFilter(0, kWindowColumn, str("lbl_Style"), str("Style :"), m_style);
}

void frm_rpt_BalanceSheetReport::loadLists() {
    m_style->setCurrentIndex(0);
    CriteriaForm::loadLists();
}

std::unique_ptr<report::Report> frm_rpt_BalanceSheetReport::makeReport() {
    const int index = m_style->currentIndex();
    const BalanceSheetStyle style = index == 0   ? BalanceSheetStyle::A
                                    : index == 1 ? BalanceSheetStyle::B
                                                 : BalanceSheetStyle::C;
    return balanceSheetReport(filters(), style);
}

// ---- General-head balances -------------------------------------------------------------------------

frm_rpt_ParentAccountReport::frm_rpt_ParentAccountReport(QWidget* parent)
    : CriteriaForm(
          reportSpec("frm_rpt_ParentAccountReport", "Account General Head Report",
                     "mnuAccRptGeneralAccBalanceReport"),
          [] {
              // The criteria must be finished before the base constructor runs, so a lambda called
              // on the spot builds them as its argument.
              frame::CriteriaSpec criteria = headed("Account General Head Report");
              criteria.decimals = false;
              criteria.fromWithoutSession = FromDefault::DayBeforeWorkingDate;
              return criteria;
          }(),
          parent),
      m_picker(makeAccountPicker(this, true, showButton())), m_urdu(new QCheckBox(str("Show In Urdu"), this)),
      m_zero(new QCheckBox(str("Show Zero Balance"), this)) {
    m_urdu->setObjectName(str("Chk_InUrdu"));
    m_zero->setObjectName(str("chk_ShowZeroBalance"));
    // The first check box covers two columns, kWindowColumn and the one after it, which is why the
    // second starts at kWindowColumn + 2.
    filterGrid()->addWidget(m_urdu, 0, kWindowColumn, 1, 2);
    filterGrid()->addWidget(m_zero, 0, kWindowColumn + 2);
    // The picker has already created both controls; the form only places them, the number under
    // its label and the title list further along the same row.
    addFilter(1, kWindowColumn, str("lbl_AccountNo"), str("&A/c No :"), m_picker->codeBox());
    filterGrid()->addWidget(m_picker->list(), 1, kWindowColumn + 2);
    m_picker->list()->setMinimumWidth(200);
}

// The list has to be filled before its first account can be chosen. If the query yields no
// accounts, nothing is chosen here, and checkShow refuses until there is a choice.
void frm_rpt_ParentAccountReport::loadLists() {
    fillAccounts(m_picker, generalHeadsQuery());
    if (m_picker->list()->listCount() > 0)
        m_picker->choose(m_picker->list()->keyAt(0).toLongLong());
    CriteriaForm::loadLists();
    m_urdu->setChecked(true);
}

// The account is checked before the base's own conditions, so a missing account is the first thing
// reported. The last text of the refusal repeats the object name that makeAccountPicker gives the
// title list; change both together.
std::optional<frame::Refusal> frm_rpt_ParentAccountReport::checkShow() const {
    if (!m_picker->chosen())
        return frame::Refusal{str("Pleases Select A Valid Account Title To View its Transactions."),
                              str("Missing Information"), frame::MessageIcon::Information,
                              str("dbc_AccountTitle")};
    return CriteriaForm::checkShow();
}

std::unique_ptr<report::Report> frm_rpt_ParentAccountReport::makeReport() {
    HeadChoice choice;
    // Reading the optional requires a chosen account. checkShow refuses without one, so it has to
    // have passed before this runs.
    choice.head = *m_picker->chosen();
    // The title is the text shown in the list at this moment, not one looked up from the chosen
    // number.
    choice.headTitle = m_picker->list()->currentText();
    choice.urdu = m_urdu->isChecked();
    choice.zeroBalances = m_zero->isChecked();
    return headBalancesReport(filters(), choice);
}

// ---- Daily vouchers --------------------------------------------------------------------------------

frm_rpt_DailyVouchersReport::frm_rpt_DailyVouchersReport(QWidget* parent)
    : CriteriaForm(
          reportSpec("frm_rpt_DailyVouchersReport", "  Daily Vouchers Report.", "mnuRptAcc_DailyVouchers"),
          [] {
              frame::CriteriaSpec criteria = headed("Daily Vouchers Report");
              criteria.decimals = false;
              criteria.fromDefault = FromDefault::WorkingDate;
              criteria.filterFrameName = str("Frame1");
              return criteria;
          }(),
          parent),
      m_style(list(this, "Cbo_Style", {str("Style A"), str("Style B"), str("Style C")})),
      m_type(list(this, "Cbo_Type",
                  {str("CP"), str("CR"), str("JV"), str("BP"), str("BR"), str("BJ"), str("TV"), str("PV"),
                   str("PR"), str("SV"), str("SR"), str("SI"), str("SO")})),
      m_origin(list(this, "Cbo_ReadOnly", {str("All"), str("A/c"), str("Inv")})) {
    // Text outside the list can be typed as a type prefix. NoInsert keeps that text from becoming
    // a new item, so positions 0 and 1 remain CP and CR, which makeReport depends on.
    m_type->setEditable(true);
    m_type->setInsertPolicy(QComboBox::NoInsert);
    addFilter(0, kWindowColumn, str("lbl_Style"), str("Style :"), m_style);
    addFilter(1, kWindowColumn, str("lbl_Type"), str("V.Type :"), m_type);
    addFilter(1, kWindowColumn + 2, str("lbl_ReadOnly"), str("A.c / Inv Type"), m_origin);
}

void frm_rpt_DailyVouchersReport::loadLists() {
    CriteriaForm::loadLists();
    m_origin->setCurrentIndex(0);
    m_style->setCurrentIndex(0);
    // The form starts with no type: the index is -1 and the text is empty, so until the user
    // enters something makeReport passes an empty prefix and cashTypeChosen is false.
    m_type->setCurrentIndex(-1);
    m_type->setEditText(QString());
}

std::unique_ptr<report::Report> frm_rpt_DailyVouchersReport::makeReport() {
    VoucherChoice choice;
    // The positions follow the items given in the constructor: 1 is A/c and 2 is Inv. Any other
    // index, including -1 for no selection, means All.
    choice.origin = m_origin->currentIndex() == 1   ? VoucherOrigin::Entered
                    : m_origin->currentIndex() == 2 ? VoucherOrigin::Posted
                                                    : VoucherOrigin::All;
    choice.typePrefix = m_type->currentText();
    // Only an entry chosen from the list counts, not the same letters typed.
    const int chosen = m_type->currentIndex();
    // The index can stay on an item while its text is edited, so both are compared. Index 0 with
    // the text CP gives true; index 0 with the text edited to C gives false, and so does JV at
    // index 2. The position test comes first, so itemText is never asked for -1.
    choice.cashTypeChosen = (chosen == 0 || chosen == 1) && m_type->currentText() == m_type->itemText(chosen);
    // As with the origin, an index other than 1 or 2 falls back to the first choice, style A.
    choice.style = m_style->currentIndex() == 1   ? DailyVouchersStyle::B
                   : m_style->currentIndex() == 2 ? DailyVouchersStyle::C
                                                  : DailyVouchersStyle::A;
    return dailyVouchersReport(filters(), choice);
}

// ---- Purchase and sales summary --------------------------------------------------------------------

frm_rpt_MallRokkerReport::frm_rpt_MallRokkerReport(QWidget* parent)
    : CriteriaForm(
          reportSpec("frm_rpt_MallRokkerReport", " Purchases And Sales Summary Report",
                     "mnuDailyActivitReportsMallRokker"),
          [] {
              frame::CriteriaSpec criteria = headed("Purchases And Sales Summary Report");
              criteria.fromDefault = FromDefault::WorkingDate;
              return criteria;
          }(),
          parent),
      m_purchase(new QCheckBox(str("PURCHASE REPORT"), this)) {
    m_purchase->setObjectName(str("chK_Purchase"));
    filterGrid()->addWidget(m_purchase, 0, kWindowColumn, 1, 2);
}

// The check box is read when the report is made, so changing it affects the next report and not
// one already built.
std::unique_ptr<report::Report> frm_rpt_MallRokkerReport::makeReport() {
    return summaryReport(filters(), m_purchase->isChecked());
}

} // namespace reports::accounting
