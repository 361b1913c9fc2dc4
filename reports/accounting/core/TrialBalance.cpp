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
    moneySql(QStringLiteral("COALESCE(Opening.OpeningBal, 0) + COALESCE(Movement.Earlier, 0)"));
const QString kDebit = moneySql(QStringLiteral("COALESCE(Movement.Debit, 0)"));
const QString kCredit = moneySql(QStringLiteral("COALESCE(Movement.Credit, 0)"));
const QString kMoved = QStringLiteral("(COALESCE(Movement.Moved, 0) = 1)");


Statement accountFiguresSource(const frame::ReportFilters& filters) {
    Statement s;
    s.add(str(" FROM Accounts "
              "LEFT JOIN (SELECT SessionBalances.AccountNo, SUM(SessionBalances.OpeningBal) AS OpeningBal "
              "FROM SessionBalances WHERE (0 = 0)"));
    if (filters.sessionId)
        s.add(str(" AND (SessionBalances.SessionID = ?)"), {*filters.sessionId});
    s.add(str(" GROUP BY SessionBalances.AccountNo) Opening ON Opening.AccountNo = Accounts.AccountNo "));

    // One grouped pass over the session's lines up to To, read from the lines' own covering index
    // (they carry their voucher's session and date): the lines between the session's start and From
    // belong to the opening, whatever unit is chosen; those of the period to the movement. The
    // voucher is read only for a chosen unit.
    const QDate last = filters.to.isValid() ? filters.to : filters.from;
    const bool earlier = filters.from.isValid() && vouchersBefore(filters.sessionId, filters.from);
    const bool unit = filters.businessUnitId.has_value();
    Statement inPeriod; // true of every line of the pass when empty
    if (earlier)
        inPeriod.add(str("VoucherDetails.VoucherDate >= ?"), {filters.from});
    if (unit)
        inPeriod.add(str("%1Voucher.BusinessUnitID = ?").arg(earlier ? str(" AND ") : QString()),
                     {*filters.businessUnitId});
    const auto when = [&inPeriod](Statement& into, const QString& test, const QString& then) {
        if (inPeriod.text.isEmpty() && test.isEmpty())
            into.add(then);
        else if (inPeriod.text.isEmpty())
            into.add(str("CASE WHEN %1 THEN %2 ELSE 0 END").arg(test, then));
        else
            into.add(str("CASE WHEN %1%2 THEN %3 ELSE 0 END")
                         .arg(inPeriod.text, test.isEmpty() ? QString() : str(" AND ") + test, then),
                     inPeriod.params);
    };
    s.add(str("LEFT JOIN (SELECT VoucherDetails.AccountNo, "));
    if (earlier)
        s.add(str("SUM(CASE WHEN VoucherDetails.VoucherDate < ? THEN (CASE WHEN VoucherDetails.DrOrCr = 'Dr' "
                  "THEN VoucherDetails.Amount ELSE -VoucherDetails.Amount END) ELSE 0 END) AS Earlier, "),
              {filters.from});
    else
        s.add(str("0 AS Earlier, "));
    s.add(str("SUM("));
    when(s, str("VoucherDetails.DrOrCr = 'Dr'"), str("VoucherDetails.Amount"));
    s.add(str(") AS Debit, SUM("));
    when(s, str("VoucherDetails.DrOrCr = 'Cr'"), str("VoucherDetails.Amount"));
    s.add(str(") AS Credit, MAX("));
    if (inPeriod.text.isEmpty())
        s.add(str("VoucherDetails.VoucherDate) AS LastDate, 1 AS Moved "));
    else
        s.add(str("CASE WHEN %1 THEN VoucherDetails.VoucherDate END) AS LastDate, MAX(").arg(inPeriod.text),
              inPeriod.params)
            .add(str("CASE WHEN %1 THEN 1 ELSE 0 END) AS Moved ").arg(inPeriod.text), inPeriod.params);
    s.add(str("FROM VoucherDetails"));
    if (unit)
        s.add(str(" INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID"));
    s.add(str(" WHERE (0 = 0)"));
    if (filters.sessionId)
        s.add(str(" AND (VoucherDetails.SessionID = ?)"), {*filters.sessionId});
    if (filters.from.isValid()) {
        if (earlier)
            s.add(str(" AND (VoucherDetails.VoucherDate <= ?)"), {last});
        else
            s.add(str(" AND (VoucherDetails.VoucherDate BETWEEN ? AND ?)"), {filters.from, last});
    }
    s.add(str(" GROUP BY VoucherDetails.AccountNo) Movement ON Movement.AccountNo = Accounts.AccountNo "));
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
