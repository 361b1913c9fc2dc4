/*
 * Builds the balance sheet, the balances under one general head, and the purchase or sales
 * summary. Each report follows the same path: a query function assembles a Statement with its
 * parameters, the rows are read and their money columns prepared, and a layout receives the rows
 * and its numbered formulas. Statement parts must be added in the order of their placeholders, and
 * the column numbers given to reportRows must follow the select lists. The summary differs in that
 * one query feeds three row sets, sorted out in a single pass.
 */
#include "reports/accounting/core/Balances.h"

#include "documents/core/DocumentKinds.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "reports/accounting/core/Ledgers.h"
#include "reports/accounting/core/TrialBalance.h"

#include <QLocale>

#include <array>

namespace reports::accounting {

namespace {

using db::str;

// The English locale is fixed so that the digits do not change with the user's settings: 5 March
// 2024 gives 05.03.2024.
QString urduDate(const QDate& day) {
    return QLocale(QLocale::English).toString(day, QStringLiteral("dd.MM.yyyy"));
}

// Two values for the two placeholders of NOT IN (?, ?) in both balance sheet queries; adding an
// account here means adding a placeholder there.
QVariantList cashAccounts() {
    return {qlonglong(frame::AppSettings.Cash), qlonglong(frame::AppSettings.CashPartyAccountNo)};
}

// An account's balance as of To, compared at the ten-thousandth.
QString balanceSql() {
    // Debits raise the balance and credits lower it: an opening of 100 with 50 debited and 150
    // credited comes to 0, and the callers' "<> 0" test then leaves the account out.
    return moneySql(QStringLiteral("%1 + %2 - %3").arg(kOpeningAsOf, kDebit, kCredit));
}

} // namespace

// ---- Balance sheet ---------------------------------------------------------------------------------

Statement balanceSheetQuery(const frame::ReportFilters& filters, bool urdu) {
    Statement s;
    // The figures stand at columns 2, 3 and 4, counted from zero, with credit before debit;
    // balanceSheetReport names the same positions.
    s.add(str("SELECT Accounts.AccountNo, %1 AS AccountTitle, %2 AS OpeningBalance, %3 AS VoucherCredit, "
              "%4 AS VouchersDebit")
              .arg(urdu ? str("COALESCE(Accounts.Description, Accounts.AccountTitle)")
                        : str("Accounts.AccountTitle"),
                   kOpeningAsOf, kCredit, kDebit));
    s.add(accountFiguresSource(filters));
    s.add(str("WHERE (Accounts.AccountNature = 'Detail') AND (Accounts.AccountNo NOT IN (?, ?))"),
          cashAccounts());
    // Accounts that come out even are not listed, whatever moved on them in the period.
    s.add(str(" AND (%1 <> 0)").arg(balanceSql()));
    // Titles may repeat, so the account number settles ties and keeps the order the same from run
    // to run.
    s.add(urdu ? str(" ORDER BY Accounts.AccountNo")
               : str(" ORDER BY Accounts.AccountTitle, Accounts.AccountNo"));
    return s;
}

Statement balanceSheetLinesQuery(const frame::ReportFilters& filters) {
    // Credit before Debit: the layout's receipts are the amounts credited to the other accounts, so
    // that the cash opening plus receipts less payments is the cash at the end.
    Statement s;
    // Opeing, Credit and Debit are columns 8, 9 and 10 counted from zero, and balanceSheetReport
    // relies on that. The left join keeps a voucher line whose account is not found, with empty
    // account fields. The cash accounts are left out because their own figures reach the layout as
    // the opening and closing amounts.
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
    // The detail id comes last so that the lines of one voucher keep a fixed order.
    s.add(str(
        " ORDER BY vw_VouchersDetail.AccountNo, vw_VouchersDetail.VoucherDate, vw_VouchersDetail.VoucherNo, "
        "vw_VouchersDetail.VoucherDetailID"));
    return s;
}

// Describes the filters in one line of text for the heading. The Urdu form leaves out the business
// unit. A filter that is not set adds nothing, and a To date without a From date is not mentioned
// in either language.
QString balanceSheetCriteria(const frame::ReportFilters& filters, bool urdu) {
    QString text;
    // Puts the comma before every part but the first, so no part needs to know whether others came
    // before it.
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
    // Two dates give a range and a From date alone gives "Dated:".
    if (filters.from.isValid())
        append(filters.to.isValid()
                   ? str(" Date From: ") + dateText(filters.from) + str(" To ") + dateText(filters.to)
                   : str(" Dated: ") + dateText(filters.from));
    return text;
}

std::unique_ptr<report::Report> balanceSheetReport(const frame::ReportFilters& filters,
                                                   BalanceSheetStyle style) {
    const auto& settings = frame::AppSettings;
    // Style C lists voucher lines between an opening and a closing cash figure; the other styles
    // list one balance per account and share the code after this block.
    if (style == BalanceSheetStyle::C) {
        const db::Currency opening = openingAsOfCash(filters);
        const Statement query = balanceSheetLinesQuery(filters);
        const db::Recordset rows = db::Recordset::open(query.text, query.params);
        // No voucher lines means no report, even if the cash opening is not zero.
        if (rows.isEmpty())
            return nullptr;
        auto rpt = ravelko::instance().rpt_BalanceSheet();
        rpt->ReportTitle(str("BALANCE SHEET"));
        rpt->Database().SetDataSource(reportRows(rows, {8, 9, 10}));
        rpt->FormulaFields().Item(1).Text = settings.CompanyName;
        // A date that is not set goes to the layout as an empty string, not as an invalid date.
        rpt->FormulaFields().Item(2).Text =
            filters.from.isValid() ? QVariant(filters.from) : QVariant(QString());
        rpt->FormulaFields().Item(3).Text = filters.to.isValid() ? QVariant(filters.to) : QVariant(QString());
        rpt->FormulaFields().Item(4).Text = settings.LetterHeadFooter;
        rpt->FormulaFields().Item(5).Text = amountFormula(opening);
        rpt->FormulaFields().Item(6).Text = filters.decimals;
        // Worked out from the same opening that formula 5 prints, so the two cash figures cannot
        // start from different values.
        rpt->FormulaFields().Item(7).Text = amountFormula(closingOfCash(filters, opening));
        return rpt;
    }
    // B is the Urdu sheet; what remains is the English one. The flag picks the query, the layout,
    // the title and the company texts together.
    const bool urdu = style == BalanceSheetStyle::B;
    const Statement query = balanceSheetQuery(filters, urdu);
    const db::Recordset rows = db::Recordset::open(query.text, query.params);
    if (rows.isEmpty())
        return nullptr;
    auto rpt =
        urdu ? ravelko::instance().rpt_BalanceSheetReport3() : ravelko::instance().rpt_BalanceSheetReport2();
    rpt->ReportTitle(urdu ? str("اكاؤنٹ بىلنس  شىٹ") : str("Balance Sheet"));
    // Opening balance, credit and debit, by their places in balanceSheetQuery.
    rpt->Database().SetDataSource(reportRows(rows, {2, 3, 4}));
    rpt->FormulaFields().Item(1).Text = urdu ? settings.CompanyNameUrdu : settings.CompanyName;
    rpt->FormulaFields().Item(2).Text = balanceSheetCriteria(filters, urdu);
    rpt->FormulaFields().Item(3).Text = urdu ? settings.LetterHeadFooterUrdu : settings.LetterHeadFooter;
    // The decimals are given to the English layout alone.
    if (!urdu)
        rpt->FormulaFields().Item(4).Text = filters.decimals;
    return rpt;
}

// ---- General-head balances -------------------------------------------------------------------------

Statement generalHeadsQuery() {
    // The heads offered are general accounts of level 2 that have a parent and are not
    // discontinued.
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
    // The account number appears twice, as ID and under its own name, besides the code. That puts
    // the opening, credit and debit at columns 4, 5 and 6 from zero, the positions
    // headBalancesReport passes on.
    s.add(str("SELECT Accounts.AccountNo AS ID, %1 AS Code, Accounts.AccountNo, %2 AS AccountTitle, "
              "%3 AS OpeningBalance, %4 AS VoucherCredit, %5 AS VouchersDebit, Movement.LastDate AS "
              "VouchersDate")
              .arg(code, title, kOpeningAsOf, kCredit, kDebit));
    s.add(accountFiguresSource(filters, true));
    // Takes the detail accounts directly under the chosen head; those deeper down, under another
    // parent, are not included.
    s.add(str("WHERE (Accounts.Discontinue = 0) AND (Accounts.AccountNature = 'Detail') "
              "AND (Accounts.ParentAccount = ?)"),
          {qlonglong(choice.head)});
    // Unless zero balances are asked for, accounts that come out even are dropped, by the same
    // expression as in the balance sheet.
    if (!choice.zeroBalances)
        s.add(str(" AND (%1 <> 0)").arg(balanceSql()));
    // Sorts by the title in the language shown, with the number to settle equal titles.
    s.add(str(" ORDER BY %1, Accounts.AccountNo").arg(title));
    return s;
}

QString headCriteria(const frame::ReportFilters& filters, bool urdu) {
    if (urdu) {
        QString dates = str("تاريخ : ") + urduDate(filters.from);
        // A period of one day prints a single date, not the same date twice.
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
    // There is no test for an empty result here: a head without matching accounts still gives a
    // report, unlike the balance sheet.
    const report::Rows rows = reportRows(db::Recordset::open(query.text, query.params), {4, 5, 6});
    const auto& settings = frame::AppSettings;
    if (choice.urdu) {
        auto rpt = ravelko::instance().rpt_PartyWiseEndingBalanceReportA();
        rpt->Database().SetDataSource(rows);
        // The Urdu heading is the head's Description, read by its key, while the English one below
        // uses the title that came with the choice.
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

// Purchases and sales lie in the same tables, and this type value is what separates them.
QString documentType(bool purchases) {
    return documents::kindType(purchases ? documents::KindId::Purchase : documents::KindId::Sales);
}

// Session, business unit and date are all read from the document's header, so the filters are
// needed once, inside Docs.
Statement documentFilters(const frame::ReportFilters& filters) {
    return filterClauses({str("data_SalesInfo.SessionID"), str("data_SalesInfo.BusinessUnitID"),
                          str("data_SalesInfo.SalesDate")},
                         filters);
}

// The charge accounts' titles, in the charges' fixed order (Block 1 to 3): no document is read,
// and each account is found by its key. One select for the three, so that the statement has
// fewer parts to plan; an account set for two charges still stands once for each.
const QString& chargeTitles() {
    // The nine values must match the columns of the other union parts: Part, Block, date, title,
    // then five amounts. The amounts are 0 because the totals are added up in summaryRows. Block
    // is the charge's number from 1 to 3. The inner join gives no row for a charge whose account
    // is not found, so that charge gets no line. The cross join expects gen_AppConfig to hold one
    // row; a second would repeat the titles.
    static const QString text = str(
        " UNION ALL SELECT 2, Charges.column1, NULL, Accounts.AccountTitle, 0, 0, 0, 0, 0 FROM gen_AppConfig "
        "CROSS JOIN (VALUES (1), (2), (3)) Charges INNER JOIN Accounts ON Accounts.AccountNo = "
        "CASE Charges.column1 WHEN 1 THEN gen_AppConfig.BardanaAccount WHEN 2 THEN "
        "gen_AppConfig.CommissionAccount ELSE gen_AppConfig.TulaiAccount END");
    return text;
}

// The period's documents, chosen once for both parts that read them: the statement has one fewer
// read of the documents to plan.
Statement chosenDocuments(const frame::ReportFilters& filters, bool purchases) {
    static const QString docs =
        str("WITH Docs AS (SELECT data_SalesInfo.SalesID, data_SalesInfo.SalesDate, data_SalesInfo.PartyID, "
            "data_SalesInfo.CashReceived, data_SalesInfo.GrossAmount, data_SalesInfo.SpecicalDiscount, "
            "data_SalesInfo.Bardana, data_SalesInfo.Commission, data_SalesInfo.Tulai FROM data_SalesInfo "
            "WHERE (data_SalesInfo.Type = ?)");
    Statement s;
    // The type is the first placeholder of the whole statement, so its value is added before those
    // of the filters.
    s.add(docs, {documentType(purchases)});
    s.add(documentFilters(filters));
    // Closes Docs only after the filters are in, so that they limit the documents themselves and
    // both later reads see the same set.
    s.add(str(") "));
    return s;
}

// The documents per date and party: the cash party's (Block 0) cash, the other parties' (Block 1)
// credit left, and every document's charges, those without a known party (Block 2) listed nowhere
// but counted in the charges. Grouped by the party (its title is unique), the title read for each
// group alone.
Statement partyBlocks() {
    // The missing title is tested first, so a document without a known party falls in Block 2
    // whatever its party id. Credit is gross less discount less cash: 1000 gross, 50 discount and
    // 700 cash leave 250. The text can be kept between calls because the cash party's id is bound
    // as a parameter and not written into it.
    static const QString text =
        str(" UNION ALL SELECT 1, CASE WHEN Parties.Title IS NULL THEN 2 WHEN Parties.PartyID = ? THEN 0 "
            "ELSE 1 END, Parties.SalesDate, Parties.Title, Parties.Cash, Parties.Credit, Parties.Bardana, "
            "Parties.Commission, Parties.Tulai FROM (SELECT Docs.SalesDate, Docs.PartyID, (SELECT "
            "gen_PartiesInfo.PartyTitle FROM gen_PartiesInfo WHERE gen_PartiesInfo.PartyID = Docs.PartyID) "
            "AS "
            "Title, %1 AS Cash, %2 AS Credit, %3 AS Bardana, %4 AS Commission, %5 AS Tulai FROM Docs GROUP "
            "BY "
            "Docs.SalesDate, Docs.PartyID) Parties")
            .arg(
                moneySql(str("SUM(COALESCE(Docs.CashReceived, 0))")),
                moneySql(str("SUM(COALESCE(Docs.GrossAmount, 0)) - SUM(COALESCE(Docs.SpecicalDiscount, 0)) - "
                             "SUM(COALESCE(Docs.CashReceived, 0))")),
                moneySql(str("SUM(COALESCE(Docs.Bardana, 0))")),
                moneySql(str("SUM(COALESCE(Docs.Commission, 0))")),
                moneySql(str("SUM(COALESCE(Docs.Tulai, 0))")));
    Statement s;
    s.add(text, {frame::AppSettings.CashPartyID});
    return s;
}

// Naming the columns beforehand gives the layout its fields even when no row is added.
report::Rows titledAmounts(const char* title, const char* amount) {
    report::Rows rows;
    rows.columns = QStringList{str(title), str(amount)};
    return rows;
}

} // namespace

Statement summaryQuery(const frame::ReportFilters& filters, bool purchases) {
    // The column Part: 0 for the products (each title unique), 1 for the parties by date with the
    // documents' charges, 2 for the charges' titles, the charges summed from the rows of 1.
    static const QString products =
        str("SELECT Summary.Part, Summary.Block, Summary.Title, Summary.Amount, Summary.Credit, "
            "Summary.Bardana, Summary.Commission, Summary.Tulai FROM ("
            "SELECT 0 AS Part, 0 AS Block, CAST(NULL AS DATE) AS SalesDate, (SELECT "
            "gen_ProductsInfo.ProductTitle "
            "FROM gen_ProductsInfo WHERE gen_ProductsInfo.ProductID = Products.ProductID) AS Title, "
            "Products.Amount, 0 AS Credit, 0 AS Bardana, 0 AS Commission, 0 AS Tulai FROM ("
            "SELECT data_SalesDetailInfo.ProductID, %1 AS Amount FROM Docs "
            "INNER JOIN data_SalesDetailInfo ON data_SalesDetailInfo.SalesID = Docs.SalesID "
            "GROUP BY data_SalesDetailInfo.ProductID) Products")
            .arg(moneySql(str("SUM(COALESCE(data_SalesDetailInfo.Amount, 0))")));
    // The WITH part has to open the statement, and its parameters come ahead of the cash party's
    // id in partyBlocks.
    Statement s = chosenDocuments(filters, purchases);
    s.add(products);
    s.add(partyBlocks());
    s.add(chargeTitles());
    // Sorting by Part first is more than neatness: summaryRows needs every document row before the
    // charge titles, or it would list charges not yet fully added up. Within the parties the rows
    // run by date, then block, then title.
    s.add(str(") Summary ORDER BY Summary.Part, Summary.SalesDate, Summary.Block, Summary.Title"));
    return s;
}

// Splits the one result into cash, income and credit rows in a single pass, adding up the charges
// on the way.
SummaryRows summaryRows(const frame::ReportFilters& filters, bool purchases) {
    SummaryRows out;
    out.cash = titledAmounts("PartyTitle", "NetCashSales");
    out.income = titledAmounts("ProductTitle", "NetProductSale");
    out.credit = titledAmounts("PartyTitle", "NetPartyCredit");
    const Statement query = summaryQuery(filters, purchases);
    const db::Recordset rows = db::Recordset::open(query.text, query.params);
    // Follows the outer select of summaryQuery, which sorts by the date but does not return it.
    // kCharges is the first of three neighbouring columns, so adding 0, 1 or 2 reaches Bardana,
    // Commission and Tulai.
    enum Column { kPart, kBlock, kTitle, kAmount, kCredit, kCharges };
    // Running totals in the order of the charge blocks, all starting at zero.
    std::array<db::Currency, 3> charges{};
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QVariant title = rows.at(r, kTitle);
        const int block = rows.at(r, kBlock).toInt();
        switch (rows.at(r, kPart).toInt()) {
        case 0:
            // Products are listed whatever their amount, zero included, unlike the parties and
            // charges below.
            out.income.rows << QVariantList{title, db::Currency::fromVariant(rows.at(r, kAmount)).toString()};
            break;
        case 1: {
            // Comes before the Block 2 test so that documents without a known party still count.
            // With Bardana of 30 on one row and 20 on another, charges[0] ends at 50.
            for (size_t c = 0; c < charges.size(); ++c)
                charges[c] += db::Currency::fromVariant(rows.at(r, kCharges + int(c)));
            // Leaves the switch, not the loop; the next row is read as usual.
            if (block == 2)
                break;
            // Only what is left above nothing: the cash party's cash, the others' credit.
            const bool cash = block == 0;
            const db::Currency amount = db::Currency::fromVariant(rows.at(r, cash ? kAmount : kCredit));
            // Each row is one party on one date, so a party with documents on two days can appear
            // twice. Each day stands alone: 200 left on one day and 50 overpaid on the next lists
            // 200, not 150.
            if (amount > db::Currency())
                (cash ? out.cash : out.credit).rows << QVariantList{title, amount.toString()};
            break;
        }
        // Part 2 rows carry Block 1 to 3, so block - 1 is the index of the matching total. By now
        // the totals are complete, thanks to the query's order.
        default:
            // After the products, each charge with a total above nothing, in the charges' order.
            if (const db::Currency total = charges[size_t(block - 1)]; total > db::Currency())
                out.income.rows << QVariantList{title, total.toString()};
        }
    }
    return out;
}

// Gives a report even when all three row sets are empty.
std::unique_ptr<report::Report> summaryReport(const frame::ReportFilters& filters, bool purchases) {
    const SummaryRows rows = summaryRows(filters, purchases);
    auto rpt = ravelko::instance().rpt_MallRokerReport();
    rpt->ReportTitle(purchases ? str("Purchase Summary Report") : str("Sales Summary Report"));
    // The main layout shows the cash rows; income and credit go to its two subreports.
    rpt->Database().SetDataSource(rows.cash);
    // The subreports are found by name and the two names differ only in the ending: the one with
    // "- 01" takes the income, the plain one the credit.
    report::Report& income = rpt->OpenSubreport(str("Sub_Income.rpt - 01"));
    income.Database().SetDataSource(rows.income);
    // The decimals are set on each subreport as well as on the main layout, since each has
    // formulas of its own.
    income.FormulaFields().Item(1).Text = filters.decimals;
    report::Report& credit = rpt->OpenSubreport(str("Sub_Income.rpt"));
    credit.Database().SetDataSource(rows.credit);
    credit.FormulaFields().Item(1).Text = filters.decimals;
    rpt->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
    rpt->FormulaFields().Item(2).Text = criteriaText(filters, true);
    rpt->FormulaFields().Item(3).Text = frame::AppSettings.LetterHeadFooter;
    rpt->FormulaFields().Item(4).Text = filters.decimals;
    return rpt;
}

} // namespace reports::accounting
