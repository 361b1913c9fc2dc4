#include "reports/accounting/core/TrialBalance.h"

#include "frame/core/AppSettings.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "platform/db/Literals.h"

namespace reports::accounting {

namespace {

using db::str;

enum class TrialColumn {
    AccountNo,
    AccountTitle,
    AccountNature,
    AccountType,
    ParentAccount,
    AccountLevel,
    OpeningBal,
    Debit,
    Credit
};

} // namespace

const QString kOpeningAsOf =
    moneySql(QStringLiteral("COALESCE(Opening.OpeningBal, 0) + COALESCE(Earlier.Amount, 0)"));
const QString kDebit = moneySql(QStringLiteral("COALESCE(Movement.Debit, 0)"));
const QString kCredit = moneySql(QStringLiteral("COALESCE(Movement.Credit, 0)"));
const QString kMoved = QStringLiteral("(Movement.AccountNo IS NOT NULL)");

Statement accountFiguresSource(const frame::ReportFilters& filters) {
    Statement s;
    s.add(str(" FROM Accounts "
              "LEFT JOIN (SELECT SessionBalances.AccountNo, SUM(SessionBalances.OpeningBal) AS OpeningBal "
              "FROM SessionBalances WHERE (0 = 0)"));
    if (filters.sessionId)
        s.add(str(" AND (SessionBalances.SessionID = ?)"), {*filters.sessionId});
    s.add(str(" GROUP BY SessionBalances.AccountNo) Opening ON Opening.AccountNo = Accounts.AccountNo "));

    // Both sums read the lines by their own session and date from their covering index; the voucher
    // is read only for a chosen unit. The lines between the session's start and From belong to the
    // opening, whatever unit is chosen, and are summed only when a voucher is dated before From.
    // Then each sum reads each account's range of the index (the accounts drive, in order, so that no
    // line outside the range is read and the groups need no sort); without them the period is every
    // line of the session up to To, one range of the index.
    const FilterColumns lines{str("VoucherDetails.SessionID"),
                              filters.businessUnitId ? str("Voucher.BusinessUnitID") : QString(),
                              str("VoucherDetails.VoucherDate")};
    const QString perAccount =
        str("FROM Accounts a CROSS JOIN VoucherDetails%1 WHERE (VoucherDetails.AccountNo = a.AccountNo)");
    const QString unitJoin = filters.businessUnitId
                                 ? str(" INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID")
                                 : QString();
    const QString movement =
        str("LEFT JOIN (SELECT %1.AccountNo, "
            "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END) AS Debit, "
            "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN VoucherDetails.Amount ELSE 0 END) AS Credit, "
            "MAX(VoucherDetails.VoucherDate) AS LastDate ");
    const QString movementEnd = str(".AccountNo) Movement ON Movement.AccountNo = Accounts.AccountNo ");
    if (filters.from.isValid() && vouchersBefore(filters.sessionId, filters.from)) {
        s.add(str("LEFT JOIN (SELECT a.AccountNo, "
                  "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount "
                  "ELSE -VoucherDetails.Amount END) AS Amount ") +
              perAccount.arg(QString()));
        frame::ReportFilters before;
        before.sessionId = filters.sessionId;
        s.add(filterClauses(lines, before));
        s.add(str(" AND (VoucherDetails.VoucherDate < ?)"), {filters.from});
        s.add(str(" GROUP BY a.AccountNo) Earlier ON Earlier.AccountNo = Accounts.AccountNo "));
        s.add(movement.arg(str("a")) + perAccount.arg(unitJoin));
        s.add(filterClauses(lines, filters));
        s.add(str(" GROUP BY a") + movementEnd);
        return s;
    }
    s.add(str("LEFT JOIN (SELECT 0 AS AccountNo, 0 AS Amount) Earlier ON Earlier.AccountNo = "
              "Accounts.AccountNo "));
    s.add(movement.arg(str("VoucherDetails")) + str("FROM VoucherDetails") + unitJoin + str(" WHERE (0 = 0)"));
    frame::ReportFilters upTo = filters;
    upTo.from = QDate();
    s.add(filterClauses(lines, upTo));
    if (filters.from.isValid())
        s.add(str(" AND (VoucherDetails.VoucherDate <= ?)"), {filters.to.isValid() ? filters.to : filters.from});
    s.add(str(" GROUP BY VoucherDetails") + movementEnd);
    return s;
}

Statement trialBalanceQuery(const frame::ReportFilters& filters, std::optional<db::AccountNo> parent) {
    Statement s;
    s.add(
        str("SELECT Accounts.AccountNo, Accounts.AccountTitle, Accounts.AccountNature, Accounts.AccountType, "
            "Accounts.ParentAccount, Accounts.AccountLevel, %1 AS OpeningBal, %2 AS Debit, %3 AS Credit")
            .arg(kOpeningAsOf, kDebit, kCredit));
    s.add(accountFiguresSource(filters));
    s.add(str("WHERE (0 = 0)"));
    if (!filters.overall)
        s.add(str(" AND (%1 OR %2 <> 0)").arg(kMoved, kOpeningAsOf));
    if (parent)
        s.add(str(" AND (Accounts.AccountNature = 'Detail') AND (Accounts.ParentAccount = ?)"), {*parent});
    s.add(str(" ORDER BY Accounts.AccountNo"));
    return s;
}

std::unique_ptr<report::Report> trialBalanceReport(const frame::ReportFilters& filters,
                                                   std::optional<db::AccountNo> parent, bool showEmpty) {
    const Statement query = trialBalanceQuery(filters, parent);
    const db::Recordset rows = db::Recordset::open(query.text, query.params);
    if (rows.isEmpty() && !showEmpty)
        return nullptr;
    auto rpt = ravelko::instance().rpt_TrialBalanceDetail();
    rpt->ReportTitle(str("Trial Balance Report"));
    rpt->Database().SetDataSource(
        reportRows(rows, {int(TrialColumn::OpeningBal), int(TrialColumn::Debit), int(TrialColumn::Credit)}));
    rpt->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
    rpt->FormulaFields().Item(2).Text = filters.to.isValid() ? QVariant(filters.to) : QVariant(QString());
    rpt->FormulaFields().Item(3).Text = filters.sessionTitle;
    rpt->FormulaFields().Item(4).Text = frame::AppSettings.LetterHeadFooter;
    rpt->FormulaFields().Item(5).Text = filters.decimals;
    return rpt;
}

Statement subsidiaryParentsQuery() {
    return {
        str("SELECT Accounts.AccountNo, Accounts.AccountTitle FROM Accounts WHERE (Accounts.Discontinue = 0) "
            "AND (Accounts.AccountNature = 'General') AND (Accounts.ParentAccount <> 0) "
            "ORDER BY Accounts.AccountTitle"),
        {}};
}

std::unique_ptr<report::Report> chartOfAccountsReport() {
    // The listing's template has an AccountID where the chart has none: the number stands in for it.
    const db::Recordset rows = db::Recordset::open(
        str("SELECT Accounts.AccountNo, Accounts.AccountNo AS AccountID, Accounts.AccountTitle, "
            "Accounts.AccountType, "
            "Accounts.AccountNature, Accounts.ParentAccount, Accounts.AccountLevel, Accounts.Description, "
            "Accounts.Discontinue, Accounts.ReadOnly FROM Accounts ORDER BY Accounts.AccountNo"));
    if (rows.isEmpty())
        return nullptr;
    auto rpt = ravelko::instance().rpt_COA_Report();
    rpt->Database().SetDataSource(rows);
    rpt->ReportTitle(str("Chart Of Accounts"));
    rpt->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
    rpt->FormulaFields().Item(2).Text = QString();
    rpt->FormulaFields().Item(3).Text = frame::AppSettings.LetterHeadFooter;
    return rpt;
}

} // namespace reports::accounting
