/*
 * Builds the report for one daily sales summary, either as its posted voucher or as a summary
 * assembled from queries. PrintSummary picks the path by styleIndex. The summary path runs
 * separate queries for cash, income and credit, and hands each result to the main report or to one
 * of its subreports. The queries share one condition, whose text and bound values are built in
 * step: a value has to be appended in the order its question mark appears in the SQL, so a query's
 * fixed values go in before filter is called.
 */
#include "trading/core/DailySalesPrint.h"

#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "reportlib/Cls_Accounts.h"
#include "ledger/core/VoucherPrint.h"
#include "platform/db/Literals.h"

#include <algorithm>

namespace trading {

namespace {

using db::sql;

QString shown(const QDate& day) {
    return day.toString(sql("dd-MMM-yyyy"));
}

// The Type of a summary's rows, master and credit rows alike.
QString summaryType() {
    return documents::kindType(documents::KindId::DailySales);
}

// The summary's rows of its date, with the chosen session and unit: the condition every part of the
// sales summary shares.
QString filter(const SummaryPrint& p, QVariantList& values) {
    QString text = sql(" AND s.DSRID = ? AND s.SalesDate = ?");
    // These two follow whatever the caller has already put in values, so the list must hold just
    // the values of the question marks that come earlier in the statement. An absent session or
    // unit adds neither text nor value and so does not restrict the rows.
    values << p.salesId << p.date;
    if (p.sessionId) {
        text += sql(" AND s.SessionID = ?");
        values << *p.sessionId;
    }
    if (p.businessUnitId) {
        text += sql(" AND s.BusinessUnitID = ?");
        values << *p.businessUnitId;
    }
    return text;
}

// A charge of the summary on its account, when above 0.
QString chargeIncome(const char* column, const char* account, const SummaryPrint& p, QVariantList& values) {
    values << summaryType();
    // Column names cannot be bound as parameters, so they are spliced into the text and must be
    // fixed names from the code. A charge whose configured account matches no account gives no
    // row.
    const QString select = sql("SELECT a.AccountTitle, SUM(s.%1) FROM Accounts a INNER JOIN gen_AppConfig c "
                               "ON a.AccountNo = c.%2 CROSS JOIN data_SalesInfo s WHERE s.Type = ?")
                               .arg(sql(column), sql(account));
    return select + filter(p, values) + sql(" GROUP BY a.AccountTitle HAVING SUM(s.%1) > 0").arg(sql(column));
}

// The sales per product, then the charges as stored. A product's sale is its lines at whole units, as
// they are posted: they add up to the summary's stored total, the largest taking what rounding the
// total by itself leaves over, as the posting's goods lines do.
report::Rows incomeRows(const SummaryPrint& p, const db::Recordset& charges) {
    QVariantList values{summaryType()};
    // The left join keeps lines whose product is not in the view, under an empty title. The sort
    // brings equal titles together, which the grouping below depends on.
    const QString lines = sql("SELECT COALESCE(pr.ProductTitle, ''), d.Amount "
                              "FROM data_SalesInfo s INNER JOIN data_SalesDetailInfo d ON d.SalesID = s.SalesID "
                              "LEFT JOIN vw_ProductsInfo pr ON pr.ProductID = d.ProductID WHERE s.Type = ?") +
                          filter(p, values) + sql(" ORDER BY COALESCE(pr.ProductTitle, ''), d.SalesDetailID");
    const db::Recordset rs = db::Recordset::open(lines, values);
    QStringList titles;
    QList<db::Currency> sales;
    db::Currency sum;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString title = rs.at(r, 0).toString();
        // A new group starts when the title changes, so two products with the same title share one
        // row. The isEmpty test also keeps last() from being called on an empty list.
        if (titles.isEmpty() || titles.last() != title) {
            titles << title;
            sales << db::Currency();
        }
        const db::Currency amount = documents::whole(db::Currency::fromVariant(rs.at(r, 1)));
        sales.last() += amount;
        sum += amount;
    }
    QVariantList totalValues{summaryType()};
    const db::Currency stored = db::Currency::fromVariant(
        db::scalar(sql("SELECT SUM(s.TotalAmount) FROM data_SalesInfo s WHERE s.Type = ?") + filter(p, totalValues),
                   totalValues));
    // Lines of 10.4, 20.4 and 30.4 count as 10, 20 and 30, which add up to 60; a stored total of
    // 61 leaves 1 over, and the 30 becomes 31. Size is compared without sign, and of equal amounts
    // the first takes it. Without lines there is no row to adjust.
    if (!sales.isEmpty() && stored != sum) {
        const auto largest = std::max_element(sales.begin(), sales.end(),
                                              [](db::Currency a, db::Currency b) { return a.abs() < b.abs(); });
        *largest += stored - sum;
    }
    report::Rows out({sql("ProductTitle"), sql("NetProductSale")});
    for (qsizetype i = 0; i < titles.size(); ++i) {
        out.add(0, titles.at(i).isEmpty() ? QVariant() : QVariant(titles.at(i)));
        out.addAmount(1, sales.at(i));
        out.endRow();
    }
    for (int r = 0; r < charges.recordCount(); ++r) {
        out.add(0, charges.at(r, 0));
        out.addAmount(1, db::Currency::fromVariant(charges.at(r, 1)));
        out.endRow();
    }
    return out;
}

std::unique_ptr<report::Report> voucherPrint(const SummaryPrint& p) {
    const QVariant voucher =
        db::scalar(sql("SELECT AccountVoucherID FROM data_SalesInfo WHERE SalesID = ?"), {p.salesId});
    if (!voucher.isValid() || voucher.isNull())
        return nullptr;
    const ledger::VoucherLayout layout{false, false, QStringLiteral("DAILY SALES SUMMARY VOUCHER (DSR)"),
                                      QStringLiteral(" Dated: ")};
    return ledger::makeVoucherReport(layout, {voucher.toLongLong(), p.date, false, QString()});
}

std::unique_ptr<report::Report> salesSummary(const SummaryPrint& p) {
    const auto& settings = frame::AppSettings;
    // The cash sale: the cash party's row of the summary.
    QVariantList cashValues{summaryType(), settings.CashPartyID};
    const QString cashQuery = sql("SELECT p.PartyTitle, SUM(s.CashReceived) AS NetCashSales "
                                  "FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo p ON s.PartyID = p.PartyID "
                                  "WHERE s.Type = ? AND p.PartyID = ?") +
                              filter(p, cashValues) +
                              sql(" GROUP BY s.SalesDate, p.PartyTitle HAVING SUM(s.CashReceived) > 0");
    const db::Recordset cash = db::Recordset::open(cashQuery, cashValues);

    QVariantList chargeValues;
    QString chargeQuery = chargeIncome("Bardana", "BardanaAccount", p, chargeValues);
    // UNION ALL, since a plain UNION would merge two charges booked to the same account with the
    // same amount: 500 and 500 would print as a single 500.
    chargeQuery += sql(" UNION ALL ") + chargeIncome("Commission", "CommissionAccount", p, chargeValues);
    chargeQuery += sql(" UNION ALL ") + chargeIncome("Tulai", "TulaiAccount", p, chargeValues);
    const report::Rows income = incomeRows(p, db::Recordset::open(chargeQuery, chargeValues));

    QVariantList creditValues{summaryType(), settings.CashPartyID};
    // Gross 1000 less discount 50 and cash 700 shows as 250; a party that has paid in full or more
    // drops out. The test on p.PartyID also drops rows whose party is not in the view, because a
    // comparison with NULL is not true.
    const QString creditQuery =
        sql("SELECT p.PartyTitle, SUM(s.GrossAmount) - SUM(s.SpecicalDiscount) - SUM(s.CashReceived) "
            "AS NetPartyCredit FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo p ON s.PartyID = p.PartyID "
            "WHERE s.Type = ? AND p.PartyID <> ?") +
        filter(p, creditValues) +
        sql(" GROUP BY s.SalesDate, p.PartyTitle "
            "HAVING SUM(s.GrossAmount) - SUM(s.SpecicalDiscount) - SUM(s.CashReceived) > 0");
    const db::Recordset credit = db::Recordset::open(creditQuery, creditValues);

    auto rpt = ravelko::instance().rpt_MallRokerReport();
    // The title follows the style's text, while the choice of report follows its index.
    rpt->ReportTitle(p.styleText != sql("Style-1") ? sql("Mall Rokker Report")
                                                    : sql("Daily Sales Summary Voucher (DSR)"));
    rpt->Database().SetDataSource(cash);
    // The two subreport names are easy to swap: the one ending in 01 takes the income rows, the
    // plain one the party credits.
    report::Report& products = rpt->OpenSubreport(sql("Sub_Income.rpt - 01"));
    products.Database().SetDataSource(income);
    report::Report& parties = rpt->OpenSubreport(sql("Sub_Income.rpt"));
    parties.Database().SetDataSource(credit);
    rpt->FormulaFields().Item(1).Text = settings.CompanyName;
    rpt->FormulaFields().Item(2).Text = summarySubtitle(p);
    rpt->FormulaFields().Item(3).Text = settings.LetterHeadFooter;
    rpt->FormulaFields().Item(4).Text = 0;
    products.FormulaFields().Item(1).Text = 0;
    parties.FormulaFields().Item(1).Text = 0;
    return rpt;
}

} // namespace

QString summarySubtitle(const SummaryPrint& p) {
    const QString dated = sql(" Dated: ") + shown(p.date);
    QString text = dated;
    if (p.sessionId)
        text += sql(", ") + sql("Session: ") + p.sessionTitle;
    if (p.businessUnitId)
        text += sql(", ") + sql("B-Unit: ") + p.businessUnitTitle;
    return text + sql(", ") + dated;
}

std::unique_ptr<report::Report> PrintSummary(const SummaryPrint& p) {
    // The default index of -1 also gives the sales summary.
    return p.styleIndex == 0 ? voucherPrint(p) : salesSummary(p);
}

} // namespace trading
