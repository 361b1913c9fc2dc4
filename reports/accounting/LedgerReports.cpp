/*
 * Four ledger and book windows that collect criteria and hand them to the report functions. The
 * account ledger is the fullest: it fills a picker, puts the focus on it at each activation,
 * refuses to go on without an account, and packs its inputs into a LedgerChoice. The other three
 * pass on the base filters, the day book adding a style and a cash-book switch. Those three also
 * start their From date at the day before the working date.
 */
#include "reports/accounting/LedgerReports.h"

#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "reports/accounting/AccountPicker.h"
#include "reports/accounting/ReportSpecs.h"
#include "reports/accounting/core/Ledgers.h"
#include "platform/db/Literals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace reports::accounting {

namespace {

using db::str;

using FromDefault = frame::CriteriaSpec::FromDefault;

// Sets the From default for the ordinary case. With sessionClearedToo the same day also applies
// when no session is chosen; otherwise that case keeps whatever CriteriaSpec sets by default.
frame::CriteriaSpec fromDayBefore(const char* heading, bool sessionClearedToo) {
    frame::CriteriaSpec criteria;
    criteria.heading = str(heading);
    criteria.fromDefault = FromDefault::DayBeforeWorkingDate;
    if (sessionClearedToo)
        criteria.fromWithoutSession = FromDefault::DayBeforeWorkingDate;
    return criteria;
}

// The form owns the box and the box owns its validator, so the caller has nothing to delete.
QLineEdit* numberBox(QWidget* form, const char* name, int maxLength) {
    auto* box = new QLineEdit(form);
    box->setObjectName(str(name));
    box->setAlignment(Qt::AlignCenter);
    box->setMaxLength(maxLength);
    // Digits with at most one point: "250", "12.5" and ".5" pass, as does an empty box, while a
    // minus sign or a second point cannot be typed.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(str("^[0-9]*\\.?[0-9]*$")), box));
    return box;
}

} // namespace

// ---- Account ledger --------------------------------------------------------------------------------

frm_rpt_AccountLedgerReport::frm_rpt_AccountLedgerReport(QWidget* parent)
    : CriteriaForm(
          reportSpec("frm_rpt_AccountLedgerReport", " Account Ledger Report (Party Wise)",
                     "mnuRptAcc_AccLedgerPartyWise"),
          [] {
              // Only the heading is set, so the From date keeps the base default, unlike the other
              // windows here.
              frame::CriteriaSpec criteria;
              criteria.heading = str("Account Ledger Report");
              return criteria;
          }(),
          parent),
      m_picker(makeAccountPicker(this, false, showButton())), m_amount(numberBox(this, "txt_Amount", 12)),
      m_remarks(new QLineEdit(this)), m_urdu(new QCheckBox(str("In Urdu"), this)) {
    m_remarks->setObjectName(str("txt_Remarks"));
    m_remarks->setAlignment(Qt::AlignCenter);
    m_remarks->setMaxLength(100);
    m_urdu->setObjectName(str("Chk_InUrdu"));
    addFilter(0, kWindowColumn, str("lbl_AccountNo"), str("&A/c No"), m_picker->codeBox());
    // Spans three columns so that the list reaches over the remarks label, the remarks box and the
    // Urdu check box in the row below.
    filterGrid()->addWidget(m_picker->list(), 0, kWindowColumn + 2, 1, 3);
    m_picker->list()->setMinimumWidth(220);
    addFilter(1, kWindowColumn, str("lbl_Amount"), str("Amount"), m_amount);
    addFilter(1, kWindowColumn + 2, str("lbl_Remarks"), str("Remarks"), m_remarks);
    filterGrid()->addWidget(m_urdu, 1, kWindowColumn + 4);
}

// Offers detail accounts that are not discontinued. No account is chosen here, unlike in the
// subsidiary sheet, so the user has to pick one before the report can be shown.
void frm_rpt_AccountLedgerReport::loadLists() {
    fillAccounts(m_picker, {str("SELECT Accounts.AccountNo, Accounts.AccountTitle FROM Accounts "
                        "WHERE (Accounts.Discontinue = 0) AND (Accounts.AccountNature = 'Detail') "
                        "ORDER BY Accounts.AccountTitle"),
                    {}});
    CriteriaForm::loadLists();
}

void frm_rpt_AccountLedgerReport::focusAccount() {
    // A disabled list cannot take the focus, so it is then left where it is.
    if (m_picker->list()->isEnabled())
        m_picker->list()->setFocus();
}

void frm_rpt_AccountLedgerReport::firstActivation() {
    // The base class goes first; the account list is focused last, so that the window opens ready
    // for an account to be picked.
    CriteriaForm::firstActivation();
    focusAccount();
}

void frm_rpt_AccountLedgerReport::laterActivation() {
    focusAccount();
}

std::optional<frame::Refusal> frm_rpt_AccountLedgerReport::checkShow() const {
    // This refusal is what lets makeReport read the chosen account without testing it again.
    if (!m_picker->chosen())
        return frame::Refusal{str("Pleases Select A Valid Account Title To View its Transactions."),
                              str("Missing Information"), frame::MessageIcon::Information,
                              str("dbc_AccountTitle")};
    return CriteriaForm::checkShow();
}

std::unique_ptr<report::Report> frm_rpt_AccountLedgerReport::makeReport() {
    LedgerChoice choice;
    // Needs a chosen account: call this only after checkShow has returned no refusal.
    choice.account = *m_picker->chosen();
    choice.accountNoText = m_picker->codeBox()->text();
    choice.accountTitle = m_picker->list()->currentText();
    choice.urdu = m_urdu->isChecked();
    // Spaces around the amount are dropped before it is parsed, whereas the remarks are passed on
    // exactly as typed.
    choice.amount = db::Currency::fromString(m_amount->text().trimmed());
    choice.remarks = m_remarks->text();
    return accountLedgerReport(filters(), choice);
}

// ---- All-accounts ledger ---------------------------------------------------------------------------

frm_rpt_AccountLedgerOverAllReport::frm_rpt_AccountLedgerOverAllReport(QWidget* parent)
    : CriteriaForm(reportSpec("frm_rpt_AccountLedgerOverAllReport", "  Account Ledger Report (Over All)",
                              "mnuReports_Accounts_Ledger"),
                   fromDayBefore("Account Ledger Report (Over All)", true), parent) {}

std::unique_ptr<report::Report> frm_rpt_AccountLedgerOverAllReport::makeReport() {
    return allAccountsLedgerReport(filters());
}

// ---- Transaction book ------------------------------------------------------------------------------

frm_rpt_DailyTransactionsReport::frm_rpt_DailyTransactionsReport(QWidget* parent)
    : CriteriaForm(reportSpec("frm_rpt_DailyTransactionsReport", "  Daily Transactions Book Report.",
                              "mnuRptAcc_TransactionBook"),
                   fromDayBefore("Daily Transactions Report", false), parent) {}

std::unique_ptr<report::Report> frm_rpt_DailyTransactionsReport::makeReport() {
    return transactionBookReport(filters());
}

// ---- Day book and cash book ------------------------------------------------------------------------

frm_rpt_DayBookReport::frm_rpt_DayBookReport(QWidget* parent)
    : CriteriaForm(
          reportSpec("frm_rpt_DayBookReport", " DAY BOOK REPORT", "mnuRptAcc_CashBook"),
          [] {
              // Starts from the shared day-before criteria and changes just the name of the filter
              // frame.
              frame::CriteriaSpec criteria = fromDayBefore("Cash Book Report", false);
              criteria.filterFrameName = str("Frame1");
              return criteria;
          }(),
          parent),
      m_style(new QComboBox(this)), m_cashBook(new QCheckBox(str("CASH BOOK REPORT"), this)) {
    m_style->setObjectName(str("Cbo_Style"));
    m_style->addItems({str("Style A"), str("Style B")});
    m_cashBook->setObjectName(str("chK_CashBook"));
    // Ticked from the start, so the window gives the cash book unless the user clears the box.
    m_cashBook->setChecked(true);
    addFilter(0, kWindowColumn, str("lbl_Style"), str("Style :"), m_style);
    filterGrid()->addWidget(m_cashBook, 1, kWindowColumn, 1, 2);
}

void frm_rpt_DayBookReport::loadLists() {
    CriteriaForm::loadLists();
    // Done after the base has loaded, so each load of the lists ends with Style A chosen.
    m_style->setCurrentIndex(0);
}

std::unique_ptr<report::Report> frm_rpt_DayBookReport::makeReport() {
    // The choice is read from the visible text: anything other than "Style A" counts as B.
    // Rewording the item in the constructor without changing this comparison would make every
    // choice B.
    const DayBookStyle style = m_style->currentText() == str("Style A") ? DayBookStyle::A : DayBookStyle::B;
    return dayBookReport(filters(), m_cashBook->isChecked(), style);
}

} // namespace reports::accounting
