#include "reports/accounting/core/TrialBalance.h"

#include "frame/core/AppSettings.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"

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

// Listed as summed: every reader takes them through Currency, at the ten-thousandth. Rounding each
// in SQL cost SQLite a formatting and a parsing of every figure, a tenth of the sum's own time on a
// session of 10,000 lines.
const QString kOpeningAsOf =
    QStringLiteral("COALESCE(Opening.OpeningBal, 0) + COALESCE(Movement.Earlier, 0)");
const QString kDebit = QStringLiteral("COALESCE(Movement.Debit, 0)");
const QString kCredit = QStringLiteral("COALESCE(Movement.Credit, 0)");
// Every line is a debit or a credit: an account moved when either sum found a line.
const QString kMoved = QStringLiteral("(Movement.Debit IS NOT NULL OR Movement.Credit IS NOT NULL)");

namespace {

// A session's figures with no unit chosen, from its kept days: one row an account a day, not every
// line. The kept days answer every sum exactly (a day is the session's lines of the account that
// day); only whether a line is there is the lines' own: a day whose lines were all removed keeps
// noughts, so an account whose days sum to nought asks its lines' index for one in the period, and
// its sums stay NULL without (kMoved reads them as the lines' sums would be). The latest line's date
// is one step down the account's range of the lines.
Statement keptFigures(const frame::ReportFilters& filters, bool lastDate) {
    const int session = *filters.sessionId;
    // The period as the lines read it: every day of the session up to To when no voucher is dated
    // before From (the date tested only when one follows To), else From to To and the days before
    // From to the opening.
    frame::ReportFilters period;
    period.sessionId = session;
    Statement earlier{str("0"), {}};
    Statement days;
    if (!filters.from.isValid() || !vouchersBefore(filters.sessionId, filters.from)) {
        const QDate to = filters.to.isValid() ? filters.to : filters.from;
        if (filters.from.isValid() && vouchersAfter(filters.sessionId, to))
            days.add(str(" AND (%1 <= ?)"), {to});
    } else {
        period.from = filters.from;
        period.to = filters.to;
        earlier = {str("(SELECT SUM(k.Debit - k.Credit) FROM AccountDayBalances k WHERE (k.AccountNo = "
                       "a.AccountNo) AND (k.SessionID = ?) AND (k.BalanceDate < ?))"),
                   {session, filters.from}};
    }
    const auto ofDays = [&](const QString& what, const QString& table, const QString& dateColumn,
                            const QString& account = str("a.AccountNo")) {
        const QString alias = table == str("AccountDayBalances") ? str("k") : str("d");
        Statement sum{str("(SELECT %1 FROM %2 %3 WHERE (%3.AccountNo = %4)").arg(what, table, alias, account),
                      {}};
        sum.add(filterClauses({alias + str(".SessionID"), QString(), alias + str(".") + dateColumn}, period));
        if (!days.text.isEmpty())
            sum.add(days.text.arg(alias + str(".") + dateColumn), days.params);
        return sum.add(str(")"));
    };
    Statement s;
    s.add(str("LEFT JOIN (SELECT m.AccountNo, m.Earlier"));
    // Evaluated in order: the probe of the lines runs only for an account whose days sum to nought.
    for (const char* side : {"Debit", "Credit"}) {
        s.add(str(", CASE WHEN m.Debit IS NULL THEN NULL WHEN (m.Debit <> 0) OR (m.Credit <> 0) THEN m.%1 "
                  "WHEN EXISTS ")
                  .arg(QLatin1String(side)));
        s.add(ofDays(str("1"), str("VoucherDetails"), str("VoucherDate"), str("m.AccountNo")));
        s.add(str(" THEN m.%1 END AS %1").arg(QLatin1String(side)));
    }
    if (lastDate)
        s.add(str(", m.LastDate"));
    s.add(str(" FROM (SELECT a.AccountNo, "));
    s.add(earlier);
    s.add(str(" AS Earlier, "));
    s.add(ofDays(str("SUM(k.Debit)"), str("AccountDayBalances"), str("BalanceDate")));
    s.add(str(" AS Debit, "));
    s.add(ofDays(str("SUM(k.Credit)"), str("AccountDayBalances"), str("BalanceDate")));
    s.add(str(" AS Credit"));
    if (lastDate) {
        s.add(str(", "));
        s.add(ofDays(str("MAX(d.VoucherDate)"), str("VoucherDetails"), str("VoucherDate")));
        s.add(str(" AS LastDate"));
    }
    // Grouped, so that neither database merges the sums into the outer query, where they would run
    // again for each place that names them.
    s.add(str(
        " FROM Accounts a GROUP BY a.AccountNo) m) Movement ON Movement.AccountNo = Accounts.AccountNo "));
    return s;
}

} // namespace

Statement accountFiguresSource(const frame::ReportFilters& filters, bool lastDate) {
    Statement s;
    if (filters.sessionId) {
        // The session's one opening row per account, joined as it stands.
        s.add(str(" FROM Accounts LEFT JOIN SessionBalances Opening ON (Opening.AccountNo = "
                  "Accounts.AccountNo) "
                  "AND (Opening.SessionID = ?) "),
              {*filters.sessionId});
    } else {
        s.add(
            str(" FROM Accounts LEFT JOIN (SELECT SessionBalances.AccountNo, SUM(SessionBalances.OpeningBal) "
                "AS OpeningBal FROM SessionBalances GROUP BY SessionBalances.AccountNo) Opening "
                "ON Opening.AccountNo = Accounts.AccountNo "));
    }

    // The lines are read by their own session and date from their covering index (session,
    // account, date, side); no line reads its voucher unless a unit is chosen. The lines between
    // the session's start and From belong to the opening, whatever unit is chosen, and are summed
    // only when a voucher is dated before From.
    const FilterColumns lines{str("VoucherDetails.SessionID"),
                              filters.businessUnitId ? str("Voucher.BusinessUnitID") : QString(),
                              str("VoucherDetails.VoucherDate")};
    const QString unitJoin = filters.businessUnitId
                                 ? str(" INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID")
                                 : QString();
    const QString latest = str("MAX(VoucherDetails.VoucherDate)");
    if (filters.sessionId && !filters.businessUnitId)
        return s.add(keptFigures(filters, lastDate));
    if (!filters.from.isValid() || !vouchersBefore(filters.sessionId, filters.from)) {
        // The period is every line of the session up to To: one range of the index, grouped in its
        // order, as the plain grouped sum of the same lines reads it. A line adds to its own side's
        // sum only (no zero added to the other's).
        s.add(str("LEFT JOIN (SELECT VoucherDetails.AccountNo, 0 AS Earlier, "
                  "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount END) AS Debit, "
                  "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN VoucherDetails.Amount END) AS Credit") +
              (lastDate ? str(", ") + latest + str(" AS LastDate") : QString()) +
              str(" FROM VoucherDetails") + unitJoin + str(" WHERE (0 = 0)"));
        frame::ReportFilters upTo = filters;
        upTo.from = QDate();
        s.add(filterClauses(lines, upTo));
        // The date compared as it stands (a sixth of the pass on SQLite otherwise); the session's
        // range of the index is read either way. Without a voucher after To (its end, or its latest
        // day) no line needs the test.
        const QDate to = filters.to.isValid() ? filters.to : filters.from;
        if (filters.from.isValid() && vouchersAfter(filters.sessionId, to))
            s.add(str(" AND (%1 <= ?)").arg(db::comparedDate(str("VoucherDetails.VoucherDate"))), {to});
        s.add(
            str(" GROUP BY VoucherDetails.AccountNo) Movement ON Movement.AccountNo = Accounts.AccountNo "));
        return s;
    }
    // With lines before From each figure is a sum over one account's range of the index: every line
    // read is a line summed, and a debit is never tested for a credit's sum. Both databases run
    // them once per account in the chart's order; a join of the chart to the lines, grouped, was
    // planned by PostgreSQL as a hash of every line of the session, twice.
    const auto ofAccount = [&](const QString& what, const QString& side, const frame::ReportFilters& f,
                               const QString& join) {
        Statement sum{str("(SELECT ") + what + str(" FROM VoucherDetails") + join +
                          str(" WHERE (VoucherDetails.AccountNo = a.AccountNo)") + side,
                      {}};
        sum.add(filterClauses(lines, f));
        return sum;
    };
    frame::ReportFilters before;
    before.sessionId = filters.sessionId;
    s.add(str("LEFT JOIN (SELECT a.AccountNo, "));
    // The lines before From through the account's kept days: one row a day, not every line.
    s.add(str("(SELECT SUM(k.Debit - k.Credit) FROM AccountDayBalances k WHERE (k.AccountNo = a.AccountNo)"));
    s.add(filterClauses({str("k.SessionID"), QString(), str("k.BalanceDate")}, before));
    s.add(str(" AND (k.BalanceDate < ?)) AS Earlier, "), {filters.from});
    const QString amount = str("SUM(VoucherDetails.Amount)");
    s.add(ofAccount(amount, str(" AND (VoucherDetails.DrOrCr = 'Dr')"), filters, unitJoin));
    s.add(str(") AS Debit, "));
    s.add(ofAccount(amount, str(" AND (VoucherDetails.DrOrCr = 'Cr')"), filters, unitJoin));
    s.add(str(") AS Credit"));
    if (lastDate) {
        // One step down the account's range.
        s.add(str(", "));
        s.add(ofAccount(latest, QString(), filters, unitJoin));
        s.add(str(") AS LastDate"));
    }
    // Grouped, so that neither database merges the sums into the outer query, where they would run
    // again for each place that names them.
    s.add(str(" FROM Accounts a GROUP BY a.AccountNo) Movement ON Movement.AccountNo = Accounts.AccountNo "));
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
        s.add(str(" AND (%1 OR %2 <> 0)").arg(kMoved, moneySql(kOpeningAsOf)));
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
