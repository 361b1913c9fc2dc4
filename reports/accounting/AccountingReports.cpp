/*
 * Connects form names with the code that creates the accounting report windows. Registration only
 * stores a name and a function for each form; no window is built until the registry calls that
 * function with a parent. The functions capture nothing, so they share no state and each call
 * creates a new widget.
 */
#include "reports/accounting/AccountingReports.h"

#include "frame/core/FormRegistry.h"
#include "reports/accounting/BalanceReports.h"
#include "reports/accounting/BookReports.h"
#include "reports/accounting/LedgerReports.h"

namespace reports::accounting {

// Adding a form takes its header above and one more entry here. A widget made with a parent is
// deleted by that parent, as usual in Qt; one made with a null parent belongs to whoever asked for
// it.
void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("frm_rpt_TrialBalanceReport"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_TrialBalanceReport(parent); });
    registry.add(QStringLiteral("frm_rpt_SubSidiarySheetReport"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_SubSidiarySheetReport(parent); });
    registry.add(QStringLiteral("frm_rpt_COA"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_COA(parent); });
    registry.add(QStringLiteral("frm_rpt_AccountLedgerReport"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_AccountLedgerReport(parent); });
    registry.add(QStringLiteral("frm_rpt_AccountLedgerOverAllReport"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_AccountLedgerOverAllReport(parent); });
    registry.add(QStringLiteral("frm_rpt_DailyTransactionsReport"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_DailyTransactionsReport(parent); });
    registry.add(QStringLiteral("frm_rpt_DayBookReport"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_DayBookReport(parent); });
    // The name is spelled again where the form's constructor calls reportSpec, as it is for the
    // parent account, daily vouchers and purchase summary forms. The compiler does not compare the
    // two, so rename them together.
    registry.add(QStringLiteral("frm_rpt_BalanceSheetReport"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_BalanceSheetReport(parent); });
    registry.add(QStringLiteral("frm_rpt_ParentAccountReport"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_ParentAccountReport(parent); });
    registry.add(QStringLiteral("frm_rpt_DailyVouchersReport"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_DailyVouchersReport(parent); });
    registry.add(QStringLiteral("frm_rpt_MallRokkerReport"),
                 [](QWidget* parent) -> QWidget* { return new frm_rpt_MallRokkerReport(parent); });
}

} // namespace reports::accounting
