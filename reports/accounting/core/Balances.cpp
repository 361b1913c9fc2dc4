#include "reports/accounting/core/Balances.h"

#include "documents/core/DocumentKinds.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "reports/accounting/core/Ledgers.h"
#include "reports/accounting/core/TrialBalance.h"
#include "platform/db/Literals.h"

#include <QLocale>

namespace reports::accounting {

namespace {

using db::str;

QString urduDate(const QDate& day) {
    return QLocale(QLocale::English).toString(day, QStringLiteral("dd.MM.yyyy"));
}

QVariantList cashAccounts() {
    return {qlonglong(frame::AppSettings.Cash), qlonglong(frame::AppSettings.CashPartyAccountNo)};
}

// An account's balance as of To, compared at the ten-thousandth.
QString balanceSql() {
    return moneySql(QStringLiteral("%1 + %2 - %3").arg(kOpeningAsOf, kDebit, kCredit));
}

} // namespace

// ---- Balance sheet ---------------------------------------------------------------------------------

Statement balanceSheetQuery(const frame::ReportFilters& filters, bool urdu) {
    Statement s;
    s.add(str("SELECT Accounts.AccountNo, %1 AS AccountTitle, %2 AS OpeningBalance, %3 AS VoucherCredit, "
              "%4 AS VouchersDebit")
              .arg(urdu ? str("COALESCE(Accounts.Description, Accounts.AccountTitle)")
                        : str("Accounts.AccountTitle"),
                   kOpeningAsOf, kCredit, kDebit));
    s.add(accountFiguresSource(filters));
    s.add(str("WHERE (Accounts.AccountNature = 'Detail') AND (Accounts.AccountNo NOT IN (?, ?))"),
          cashAccounts());
    s.add(str(" AND (%1 <> 0)").arg(balanceSql()));
    s.add(urdu ? str(" ORDER BY Accounts.AccountNo")
               : str(" ORDER BY Accounts.AccountTitle, Accounts.AccountNo"));
    return s;
}

Statement balanceSheetLinesQuery(const frame::ReportFilters& filters) {
    // Credit before Debit: the layout's receipts are the amounts credited to the other accounts, so
    // that the cash opening plus receipts less payments is the cash at the end.
    Statement s;
    s.add(
        str("SELECT vw_VouchersDetail.VoucherID, vw_VouchersDetail.VoucherDate, vw_VouchersDetail.VoucherNo, "
            "vw_VouchersDetail.AccountNo, Accounts.AccountTitle, Accounts.AccountType, "
            "Accounts.AccountNature, "
            "Accounts.AccountLevel, 0 AS Opeing, vw_VouchersDetail.Credit, vw_VouchersDetail.Debit, "
            "vw_VouchersDetail.DrOrCr, vw_VouchersDetail.Description "
            "FROM vw_VouchersDetail LEFT JOIN Accounts ON Accounts.AccountNo = vw_VouchersDetail.AccountNo "
            "WHERE (vw_VouchersDetail.AccountNo NOT IN (?, ?))"),
        cashAccounts());
    s.add(filterClauses(FilterColumns::of(str("vw_VouchersDetail")), filters));
    s.add(str(
        " ORDER BY vw_VouchersDetail.AccountNo, vw_VouchersDetail.VoucherDate, vw_VouchersDetail.VoucherNo, "
        "vw_VouchersDetail.VoucherDetailID"));
    return s;
}

QString balanceSheetCriteria(const frame::ReportFilters& filters, bool urdu) {
    QString text;
    const auto append = [&text](const QString& part) {
        if (!text.isEmpty())
            text += str(", ");
        text += part;
    };
    if (urdu) {
        if (filters.sessionId)
            append(str("برائے سال:") + filters.sessionTitle);
        if (filters.from.isValid()) {
            QString dates = str("تاريخ: ") + urduDate(filters.from);
            if (filters.to.isValid())
                dates += str(" تا ") + urduDate(filters.to);
            append(dates);
        }
        return text;
    }
    if (filters.sessionId)
        append(str("Session: ") + filters.sessionTitle);
    if (filters.businessUnitId)
        append(str("Bs.Unit: ") + filters.businessUnitTitle);
    if (filters.from.isValid())
        append(filters.to.isValid()
                   ? str(" Date From: ") + dateText(filters.from) + str(" To ") + dateText(filters.to)
                   : str(" Dated: ") + dateText(filters.from));
    return text;
}

std::unique_ptr<report::Report> balanceSheetReport(const frame::ReportFilters& filters,
                                                   BalanceSheetStyle style) {
    const auto& settings = frame::AppSettings;
    if (style == BalanceSheetStyle::C) {
        const db::Currency opening = openingAsOfCash(filters);
        const Statement query = balanceSheetLinesQuery(filters);
        const db::Recordset rows = db::Recordset::open(query.text, query.params);
        if (rows.isEmpty())
            return nullptr;
        auto rpt = ravelko::instance().rpt_BalanceSheet();
        rpt->ReportTitle(str("BALANCE SHEET"));
        rpt->Database().SetDataSource(reportRows(rows, {8, 9, 10}));
        rpt->FormulaFields().Item(1).Text = settings.CompanyName;
        rpt->FormulaFields().Item(2).Text =
            filters.from.isValid() ? QVariant(filters.from) : QVariant(QString());
        rpt->FormulaFields().Item(3).Text = filters.to.isValid() ? QVariant(filters.to) : QVariant(QString());
        rpt->FormulaFields().Item(4).Text = settings.LetterHeadFooter;
        rpt->FormulaFields().Item(5).Text = amountFormula(opening);
        rpt->FormulaFields().Item(6).Text = filters.decimals;
        rpt->FormulaFields().Item(7).Text = amountFormula(closingOfCash(filters));
        return rpt;
    }
    const bool urdu = style == BalanceSheetStyle::B;
    const Statement query = balanceSheetQuery(filters, urdu);
    const db::Recordset rows = db::Recordset::open(query.text, query.params);
    if (rows.isEmpty())
        return nullptr;
    auto rpt =
        urdu ? ravelko::instance().rpt_BalanceSheetReport3() : ravelko::instance().rpt_BalanceSheetReport2();
    rpt->ReportTitle(urdu ? str("اكاؤنٹ بىلنس  شىٹ") : str("Balance Sheet"));
    rpt->Database().SetDataSource(reportRows(rows, {2, 3, 4}));
    rpt->FormulaFields().Item(1).Text = urdu ? settings.CompanyNameUrdu : settings.CompanyName;
    rpt->FormulaFields().Item(2).Text = balanceSheetCriteria(filters, urdu);
    rpt->FormulaFields().Item(3).Text = urdu ? settings.LetterHeadFooterUrdu : settings.LetterHeadFooter;
    if (!urdu)
        rpt->FormulaFields().Item(4).Text = filters.decimals;
    return rpt;
}

// ---- General-head balances -------------------------------------------------------------------------

Statement generalHeadsQuery() {
    return {
        str("SELECT Accounts.AccountNo, Accounts.AccountTitle FROM Accounts WHERE (Accounts.Discontinue = 0) "
            "AND (Accounts.AccountNature = 'General') AND (Accounts.ParentAccount <> 0) "
            "AND (Accounts.AccountLevel = 2) ORDER BY Accounts.AccountTitle"),
        {}};
}

Statement headBalancesQuery(const frame::ReportFilters& filters, const HeadChoice& choice) {
    Statement s;
    // The Urdu layout's code is the number without its leading digit.
    const QString code = choice.urdu ? str("SUBSTR(CAST(Accounts.AccountNo AS VARCHAR(20)), 2, 5)")
                                     : str("Accounts.AccountNo");
    const QString title = choice.urdu ? str("Accounts.Description") : str("Accounts.AccountTitle");
    s.add(str("SELECT Accounts.AccountNo AS ID, %1 AS Code, Accounts.AccountNo, %2 AS AccountTitle, "
              "%3 AS OpeningBalance, %4 AS VoucherCredit, %5 AS VouchersDebit, Movement.LastDate AS "
              "VouchersDate")
              .arg(code, title, kOpeningAsOf, kCredit, kDebit));
    s.add(accountFiguresSource(filters, true));
    s.add(str("WHERE (Accounts.Discontinue = 0) AND (Accounts.AccountNature = 'Detail') "
              "AND (Accounts.ParentAccount = ?)"),
          {qlonglong(choice.head)});
    if (!choice.zeroBalances)
        s.add(str(" AND (%1 <> 0)").arg(balanceSql()));
    s.add(str(" ORDER BY %1, Accounts.AccountNo").arg(title));
    return s;
}

QString headCriteria(const frame::ReportFilters& filters, bool urdu) {
    if (urdu) {
        QString dates = str("تاريخ : ") + urduDate(filters.from);
        if (filters.to.isValid() && filters.to != filters.from)
            dates += str(" تا ") + urduDate(filters.to);
        return str("كھاتہ جات لسٹ رپورٹ") + str(", ") + dates;
    }
    QString text;
    const auto append = [&text](const QString& part) {
        if (!text.isEmpty())
            text += str(", ");
        text += part;
    };
    if (filters.sessionId)
        append(str("Session: ") + filters.sessionTitle);
    if (filters.businessUnitId)
        append(str("B.Unit : ") + filters.businessUnitTitle);
    if (filters.from.isValid())
        append(filters.to.isValid()
                   ? str(" Date From: ") + dateText(filters.from) + str(" To ") + dateText(filters.to)
                   : str(" Dated: ") + dateText(filters.from));
    return text;
}

std::unique_ptr<report::Report> headBalancesReport(const frame::ReportFilters& filters,
                                                   const HeadChoice& choice) {
    const Statement query = headBalancesQuery(filters, choice);
    const report::Rows rows = reportRows(db::Recordset::open(query.text, query.params), {4, 5, 6});
    const auto& settings = frame::AppSettings;
    if (choice.urdu) {
        auto rpt = ravelko::instance().rpt_PartyWiseEndingBalanceReportA();
        rpt->Database().SetDataSource(rows);
        rpt->ReportTitle(
            db::scalar(str("SELECT Description FROM Accounts WHERE AccountNo = ?"), {qlonglong(choice.head)})
                .toString());
        rpt->FormulaFields().Item(1).Text = settings.CompanyNameUrdu;
        rpt->FormulaFields().Item(2).Text = headCriteria(filters, true);
        rpt->FormulaFields().Item(3).Text = settings.LetterHeadFooterUrdu;
        return rpt;
    }
    auto rpt = ravelko::instance().rpt_PartyWiseEndingBalanceReport();
    rpt->ReportTitle(str("Current Balance Report of ") + choice.headTitle);
    rpt->Database().SetDataSource(rows);
    rpt->FormulaFields().Item(1).Text = settings.CompanyName;
    rpt->FormulaFields().Item(2).Text = headCriteria(filters, false);
    rpt->FormulaFields().Item(3).Text = settings.LetterHeadFooter;
    return rpt;
}

// ---- Purchase and sales summary --------------------------------------------------------------------

namespace {

QString documentType(bool purchases) {
    return documents::kindType(purchases ? documents::KindId::Purchase : documents::KindId::Sales);
}

Statement documentFilters(const frame::ReportFilters& filters) {
    return filterClauses({str("data_SalesInfo.SessionID"), str("data_SalesInfo.BusinessUnitID"),
                          str("data_SalesInfo.SalesDate")},
                         filters);
}

// A charge's total under the title of the account the configuration names for it.
Statement chargeBlock(const frame::ReportFilters& filters, bool purchases, int block,
                      const char* accountColumn, const char* amountColumn) {
    Statement s;
    const QString total = moneySql(str("SUM(COALESCE(data_SalesInfo.%1, 0))").arg(str(amountColumn)));
    s.add(str(" UNION ALL SELECT %3, Accounts.AccountTitle, %1 "
              "FROM Accounts INNER JOIN gen_AppConfig ON Accounts.AccountNo = gen_AppConfig.%2 "
              "CROSS JOIN data_SalesInfo WHERE (data_SalesInfo.Type = ?)")
              .arg(total, str(accountColumn))
              .arg(block),
          {documentType(purchases)});
    s.add(documentFilters(filters));
    s.add(str(" GROUP BY Accounts.AccountTitle HAVING %1 > 0").arg(total));
    return s;
}

} // namespace

Statement summaryCashQuery(const frame::ReportFilters& filters, bool purchases) {
    const QString cash = moneySql(str("SUM(COALESCE(data_SalesInfo.CashReceived, 0))"));
    Statement s;
    s.add(
        str("SELECT vw_PartiesInfo.PartyTitle, %1 AS NetCashSales "
            "FROM data_SalesInfo LEFT JOIN vw_PartiesInfo ON vw_PartiesInfo.PartyID = data_SalesInfo.PartyID "
            "WHERE (data_SalesInfo.Type = ?) AND (vw_PartiesInfo.PartyID = ?)")
            .arg(cash),
        {documentType(purchases), frame::AppSettings.CashPartyID});
    s.add(documentFilters(filters));
    s.add(str(" GROUP BY data_SalesInfo.SalesDate, vw_PartiesInfo.PartyTitle "
              "HAVING %1 > 0 ORDER BY data_SalesInfo.SalesDate")
              .arg(cash));
    return s;
}

Statement summaryIncomeQuery(const frame::ReportFilters& filters, bool purchases) {
    // The products first, by title, then the charges in their fixed order.
    Statement s;
    s.add(str("SELECT Income.ProductTitle, Income.NetProductSale FROM ("
              "SELECT 0 AS Block, vw_ProductsInfo.ProductTitle AS ProductTitle, "
              "%1 AS NetProductSale FROM data_SalesInfo "
              "INNER JOIN data_SalesDetailInfo ON data_SalesDetailInfo.SalesID = data_SalesInfo.SalesID "
              "LEFT JOIN vw_ProductsInfo ON vw_ProductsInfo.ProductID = data_SalesDetailInfo.ProductID "
              "WHERE (data_SalesInfo.Type = ?)")
              .arg(moneySql(str("SUM(COALESCE(data_SalesDetailInfo.Amount, 0))"))),
          {documentType(purchases)});
    s.add(documentFilters(filters));
    s.add(str(" GROUP BY vw_ProductsInfo.ProductTitle"));
    s.add(chargeBlock(filters, purchases, 1, "BardanaAccount", "Bardana"));
    s.add(chargeBlock(filters, purchases, 2, "CommissionAccount", "Commission"));
    s.add(chargeBlock(filters, purchases, 3, "TulaiAccount", "Tulai"));
    s.add(str(") Income ORDER BY Income.Block, Income.ProductTitle"));
    return s;
}

Statement summaryCreditQuery(const frame::ReportFilters& filters, bool purchases) {
    const QString credit = moneySql(str("SUM(COALESCE(data_SalesInfo.GrossAmount, 0)) - "
                                        "SUM(COALESCE(data_SalesInfo.SpecicalDiscount, 0)) - "
                                        "SUM(COALESCE(data_SalesInfo.CashReceived, 0))"));
    Statement s;
    s.add(
        str("SELECT vw_PartiesInfo.PartyTitle, %1 AS NetPartyCredit "
            "FROM data_SalesInfo LEFT JOIN vw_PartiesInfo ON vw_PartiesInfo.PartyID = data_SalesInfo.PartyID "
            "WHERE (data_SalesInfo.Type = ?) AND (vw_PartiesInfo.PartyID <> ?)")
            .arg(credit),
        {documentType(purchases), frame::AppSettings.CashPartyID});
    s.add(documentFilters(filters));
    s.add(str(" GROUP BY data_SalesInfo.SalesDate, vw_PartiesInfo.PartyTitle HAVING %1 > 0 "
              "ORDER BY data_SalesInfo.SalesDate, vw_PartiesInfo.PartyTitle")
              .arg(credit));
    return s;
}

std::unique_ptr<report::Report> summaryReport(const frame::ReportFilters& filters, bool purchases) {
    const auto rowsOf = [](const Statement& query) {
        return reportRows(db::Recordset::open(query.text, query.params), {1});
    };
    auto rpt = ravelko::instance().rpt_MallRokerReport();
    rpt->ReportTitle(purchases ? str("Purchase Summary Report") : str("Sales Summary Report"));
    rpt->Database().SetDataSource(rowsOf(summaryCashQuery(filters, purchases)));
    report::Report& income = rpt->OpenSubreport(str("Sub_Income.rpt - 01"));
    income.Database().SetDataSource(rowsOf(summaryIncomeQuery(filters, purchases)));
    income.FormulaFields().Item(1).Text = filters.decimals;
    report::Report& credit = rpt->OpenSubreport(str("Sub_Income.rpt"));
    credit.Database().SetDataSource(rowsOf(summaryCreditQuery(filters, purchases)));
    credit.FormulaFields().Item(1).Text = filters.decimals;
    rpt->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
    rpt->FormulaFields().Item(2).Text = criteriaText(filters, true);
    rpt->FormulaFields().Item(3).Text = frame::AppSettings.LetterHeadFooter;
    rpt->FormulaFields().Item(4).Text = filters.decimals;
    return rpt;
}

} // namespace reports::accounting
