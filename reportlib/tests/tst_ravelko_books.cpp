// The books, daily voucher lists, trial balance, subsidiary sheets, balance sheets and the sales
// summary: each filled as its print step fills it, checked on the laid-out text.
#include "platform/db/Clock.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "reportlib/tests/FillSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>

using report::Report;
using report::Rows;
using Method = Cls_Accounts::ReportPtr (Cls_Accounts::*)() const;

using ravelkotest::Fill;
using ravelkotest::apply;
using ravelkotest::kCompany;
using ravelkotest::kFooter;
using ravelkotest::day;
using ravelkotest::allText;

namespace {


// Rows are matched to these names by position, so the sixth, seventh and eighth values of a row
// are Opening, Credit and Debit, in that order. The cash book and the day book with its subreports
// share the list, so a change of order here has to be carried into the rows of both.
const QStringList kBookColumns{"VoucherID", "VoucherDate", "VoucherNo", "AccountNo", "AccountTitle",
                               "Opening",   "Credit",      "Debit",     "DrOrCr",    "Description"};

// The cash book: each line's credit (a receipt) arrives in Debit's place, its debit in Credit's.
Fill cashBook(int decimals) {
    return Fill{kBookColumns,
                {{1, day(1), "CR-1", 20105, "Bilal & Sons", 0, 500.5, 0, "Cr", "Received"},
                 {2, day(1), "CP-1", 20101, "Haji Karim Traders", 0, 0, 2000, "Dr", "Paid"},
                 {3, day(2), "CR-2", 20110, "Rehman Rice Mills", 0, 300, 0, "Cr", QVariant()}},
                "Cash Book Report",
                {kCompany, "From 01-Jul-2024 To 02-Jul-2024", kFooter, 1000, decimals}};
}

// Debit stands before Credit here, the reverse of kBookColumns, and there is no Opening. A row
// copied over from the cash book would land its amounts under the wrong names.
const QStringList kDailyColumns{"VoucherID", "VoucherDate", "VoucherNo", "AccountNo",  "AccountTitle",
                                "Debit",     "Credit",      "DrOrCr",    "Description"};

// Three vouchers of two lines, tied together by VoucherID, with debit equal to credit in each. The
// first day sums to 1,000.25 + 500 = 1,500.25 a side, the second to 250.50, and the report to
// 1,750.75. The period is passed as two separate dates, which the layouts print after "From:" and
// "To:".
Fill dailyVouchers() {
    return Fill{kDailyColumns,
                {{1, day(1), "JV-1", 20105, "Bilal & Sons", 1000.25, 0, "Dr", "Sold rice"},
                 {1, day(1), "JV-1", 30101, "Sales of Rice", 0, 1000.25, "Cr", "Sold rice"},
                 {2, day(1), "CP-1", 40101, "Labour", 500, 0, "Dr", "Unloading"},
                 {2, day(1), "CP-1", 10101, "Cash in Hand", 0, 500, "Cr", "Unloading"},
                 {3, day(2), "BP-1", 20102, "Madina Grain Co", 250.5, 0, "Dr", "Cheque 55121"},
                 {3, day(2), "BP-1", 10102, "Meezan Bank", 0, 250.5, "Cr", "Cheque 55121"}},
                "Daily Vouchers Report",
                {kCompany, day(1), day(31), kFooter}};
}

// Credit holds the receipts and Debit the payments, so the first day gives 4,000 + 8,100 = 12,100
// received and the second 1,875.50 paid. SalesVNo is null for CR-1, which must leave its "Bill No"
// cell empty without shifting the cells after it.
Fill cashVouchersStyleC() {
    // From the cash side, with the settled document's number; formula 4 is always 2.
    return Fill{{"VoucherID", "VoucherDate", "VoucherNo", "AccountNo", "AccountTitle", "Credit", "Debit",
                 "DrOrCr", "Description", "SalesVNo"},
                {{11, day(1), "CR-1", 20105, "Bilal & Sons", 4000, 0, "Cr", "Received", QVariant()},
                 {12, day(1), "CR-2", 20110, "Rehman Rice Mills", 8100, 0, "Cr", "Broken rice", "SV-41"},
                 {13, day(2), "CP-2", 20102, "Madina Grain Co", 0, 1875.5, "Dr", "Maize", "PV-17"}},
                "Daily Vouchers Report",
                {kCompany, "Cash vouchers of July", kFooter, 2}};
}

// Balances are signed: a positive opening is a debit, a negative one a credit. Cash closes at
// 1,000 + 500 - 200 = 1,300 Dr and the creditor at -1,000 + 200 - 500 = -1,300, printed as 1,300
// Cr, so both sides of the grand total agree. The "General" rows are headings with zero amounts.
Fill trialBalance() {
    return Fill{{"AccountNo", "AccountTitle", "AccountNature", "AccountType", "ParentAccount", "AccountLevel",
                 "OpeningBal", "Debit", "Credit"},
                {{1, "Assets", "General", "Assets", 0, 1, 0, 0, 0},
                 {10101, "Cash in Hand", "Detail", "Assets", 1, 2, 1000, 500, 200},
                 {2, "Liabilities", "General", "Liabilities", 0, 1, 0, 0, 0},
                 {20101, "Haji Karim Traders", "Detail", "Liabilities", 2, 2, -1000, 200, 500}},
                "Trial Balance Report",
                {kCompany, day(31), "2024-2025", kFooter, 2}};
}

// OpeningBal has index 8, which subsidiary() relies on when it renames that column; a name
// inserted before it would make the rename hit another one. Description and MasterDescription are
// both present because the second stands in when the first is null.
const QStringList kSubsidiaryColumns{
    "VoucherID",         "VoucherNo",       "VoucherDate",      "AccountNo", "AccountTitle", "SessionTitle",
    "BusinessUnitTitle", "Description",     "OpeningBal",       "Debit",     "Credit",       "DrOrCr",
    "VoucherDetailID",   "DailyBalancesID", "MasterDescription"};

// The opening of an account is repeated on each of its rows and must be counted once. Haji Karim
// Traders runs -1,000 + 250 = -750, then -100 = -850, printed as 850.00 Cr; Madina Grain Co starts
// afresh at 200 and ends at 250 Dr.
Fill subsidiaryWithOpening() {
    // Builds one row from the values that differ and derives the rest: the side follows from
    // whether dr is above zero, the detail number is id * 10, and the day number doubles as
    // DailyBalancesID. The values must keep the order of kSubsidiaryColumns.
    auto row = [](int id, const char* no, int d, int acc, const char* title, double opening, double dr,
                  double cr, const QVariant& description) {
        return QVariantList{id,      no,          day(d),        acc, title, "2024-2025",
                            "Shop",  description, opening,       dr,  cr,    dr > 0 ? "Dr" : "Cr",
                            id * 10, d,           "Voucher text"};
    };
    return Fill{kSubsidiaryColumns,
                {row(1, "CP-1", 1, 20101, "Haji Karim Traders", -1000, 250, 0, "Part payment"),
                 row(2, "PV-3", 2, 20101, "Haji Karim Traders", -1000, 0, 100, QVariant()),
                 row(3, "CP-2", 3, 20102, "Madina Grain Co", 200, 50, 0, "Advance")},
                "Subsidiary Sheet Report",
                {kCompany, "Creditors (201)", kFooter}};
}

// Derives the sheet without a running balance from the fixture above, so both layouts are tested
// on the same accounts. What is left is 250 for the first account and 50 for the second, 300 in
// the grand total.
Fill subsidiary() {
    Fill f = subsidiaryWithOpening();
    // The value stays where it is and just its name changes, since this layout is given the
    // balance under another name than the sheet with opening.
    f.columns[8] = QStringLiteral("Opening");
    f.rows.removeAt(1); // only debit lines; Opening is the account's current balance
    return f;
}

// The cash opening of 5,000 is the fifth formula and the decimals the sixth. Receipts are 500 and
// payments 2,000 + 345.60 = 2,345.60, so the cash closes at 5,000 + 500 - 2,345.60 = 3,154.40 Dr.
// Two lines belong to one account and have to be merged into a single printed row.
Fill balanceSheetLines() {
    // From the cash side: each line's credit in Debit's place, its debit in Credit's.
    return Fill{
        {"VoucherID", "VoucherDate", "VoucherNo", "AccountNo", "AccountTitle", "AccountType", "AccountNature",
         "AccountLevel", "Opeing", "Credit", "Debit", "DrOrCr", "Description"},
        {{1, day(1), "CR-1", 20101, "Haji Karim Traders", "Liabilities", "Detail", 2, 0, 500, 0, "Cr", "x"},
         {2, day(2), "CP-1", 20101, "Haji Karim Traders", "Liabilities", "Detail", 2, 0, 0, 2000, "Dr", "y"},
         {3, day(3), "CP-2", 40102, "Electricity", "Expenses", "Detail", 2, 0, 0, 345.6, "Dr", "z"}},
        "BALANCE SHEET",
        {kCompany, day(1), day(31), kFooter, 5000, 2}};
}

// VoucherCredit comes before VouchersDebit, while the layout prints debit before credit; the third
// and fourth numbers of a row are easily read the wrong way round.
const QStringList kBalanceColumns{"AccountNo", "AccountTitle", "OpeningBalance", "VoucherCredit",
                                  "VouchersDebit"};

// One account on each side: 1,000 + 200 - 300 = 900 Dr and -500 + 100 = -400, printed as 400 Cr.
// The Urdu test starts from the same fixture, keeps the first row and replaces the title and the
// formulas.
Fill accountBalances() {
    return Fill{kBalanceColumns,
                {{20105, "Bilal & Sons", 1000, 300, 200}, {20101, "Haji Karim Traders", -500, 0, 100}},
                "Balance Sheet",
                {kCompany, "From 01-Jul-2024 To 31-Jul-2024", kFooter}};
}

using FillMaker = std::function<Fill()>;

} // namespace

// The data table holds a member function pointer and a fixture function, and QTest stores such
// values by their metatype. The macro specializes a Qt template, so it has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Method)
Q_DECLARE_METATYPE(FillMaker)

class TestRavelkoBooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this once before the first test. The footers print the current date, so the clock
    // is pinned to 1 August 2024 and the expected "01-Aug-2024" holds on whatever day the tests
    // run.
    void initTestCase() { db::clock::setFixed(QDateTime(QDate(2024, 8, 1), QTime(9, 0))); }
    // Runs once after the last test and hands the clock an empty value in place of the pinned
    // time.
    void cleanupTestCase() { db::clock::setFixed({}); }

    // QTest pairs this with layouts() by the _data suffix, so the two names have to change
    // together.
    void layouts_data();
    void layouts();
    void longCashBookCarriesOnAcrossPages();
    void dayBookSubreportsTakeTheirOwnRows();
    void dayBookWithoutPaymentsSaysSo();
    void salesSummarySubreportsTakeTheirOwnRows();
    void urduBalanceSheetReadsRightToLeft();
};

// Each row names a report method, a function that makes its fixture and the lines to look for. The
// fixture is made when the row runs, not when the table is built, so no row can see changes made
// to the data of another.
void TestRavelkoBooks::layouts_data() {
    // The column names are what QFETCH asks for in layouts(), and the values streamed into a row
    // must follow the order in which the columns are added.
    QTest::addColumn<Method>("method");
    QTest::addColumn<FillMaker>("fill");
    QTest::addColumn<QStringList>("expected"); // whole lines of the laid-out text
    // Filled for "daily vouchers B" alone; the other rows pass an empty list, and the check then
    // has nothing to do.
    QTest::addColumn<QStringList>("absent");
    using C = Cls_Accounts;

    // The closing balance of one day must return as the opening of the next: 499.50 Cr ends 1 July
    // and begins 2 July. An empty cell between two bars is a zero amount in a detail line, whereas
    // totals print 0.00. The second "Opening Balance" line belongs to the closing summary and
    // stands on a line of its own.
    const QStringList cashBookLines{
        "Voucher No | A/c No | Account Title | Description | Receipts | Payments | Balance",
        "Date: | 01-Jul-2024 | Opening Balance | 1,000.00 | Dr",
        "CR-1 | 20105 | Bilal & Sons | Received | 500.50 |  | 1,500.50 | Dr",
        "CP-1 | 20101 | Haji Karim Traders | Paid |  | 2,000.00 | 499.50 | Cr",
        "Total of the Day | 500.50 | 2,000.00",
        "Closing Balance | 499.50 | Cr",
        "Date: | 02-Jul-2024 | Opening Balance | 499.50 | Cr",
        "Total of the Day | 300.00 | 0.00",
        "Closing Balance | 199.50 | Cr",
        "Grand Total | 800.50 | 2,000.00",
        "Opening Balance | 1,000.00 | Dr",
        "01-Aug-2024 | Shop 4, Grain Market, Lahore | Page 1 of 1"};
    // The same rows are laid out twice, with 2 decimals and with 0. In the second run 500.5 prints
    // as 500 and 800.5 as 800, but 199.5 as 200; the balance is carried unrounded, since 1,500 -
    // 2,000 + 300 would give 200 only by way of a rounded 500.
    QTest::newRow("cash book") << Method(&C::rpt_TransactionBookReport)
                               << FillMaker([] { return cashBook(2); }) << cashBookLines << QStringList();
    // Decimals 0: halves round to even.
    QTest::newRow("cash book, no decimals")
        << Method(&C::rpt_TransactionBookReport) << FillMaker([] { return cashBook(0); })
        << QStringList{"CR-1 | 20105 | Bilal & Sons | Received | 500 |  | 1,500 | Dr",
                       "Grand Total | 800 | 2,000", "Closing Balance | 200 | Cr"}
        << QStringList();

    // This style prints the voucher number on a line of its own, then the account lines, then the
    // voucher's total, such as "500.00 | 500.00". The bare "JV-1" is therefore a whole line here.
    QTest::newRow("daily vouchers A")
        << Method(&C::rpt_DailyVouchersReports) << FillMaker(dailyVouchers)
        << QStringList{"From: | 01-Jul-2024 | To: | 31-Jul-2024",
                       "Voucher No | A/c No | Account Title | Description | Debit | Credit",
                       "Date: | 01-Jul-2024",
                       "JV-1",
                       "20105 | Bilal & Sons | Sold rice | 1,000.25 | ",
                       "1,000.25 | 1,000.25",
                       "500.00 | 500.00",
                       "Total of the Day | 1,500.25 | 1,500.25",
                       "BP-1",
                       "Total of the Day | 250.50 | 250.50",
                       "Grand Total | 1,750.75 | 1,750.75"}
        << QStringList();
    // The same fixture in a style that repeats the voucher number on each account line and has no
    // voucher totals. The absent list compares whole lines, so a bare "JV-1" is refused while
    // "JV-1 | 20105 | ..." passes.
    QTest::newRow("daily vouchers B") << Method(&C::rpt_DailyVoucherReport) << FillMaker(dailyVouchers)
                                      << QStringList{"From: | 01-Jul-2024 | To: | 31-Jul-2024",
                                                     "Date: | 01-Jul-2024",
                                                     "JV-1 | 20105 | Bilal & Sons | Sold rice | 1,000.25 | ",
                                                     "CP-1 | 10101 | Cash in Hand | Unloading |  | 500.00",
                                                     "Total of the Day | 1,500.25 | 1,500.25",
                                                     "Grand Total | 1,750.75 | 1,750.75"}
                                      << QStringList{"JV-1", "1,000.25 | 1,000.25"};
    // The second formula is a ready-made heading here, not a pair of dates, and prints as one
    // line. The trailing bar after 4,000.00 marks the empty payments cell and is part of the
    // comparison.
    QTest::newRow("daily vouchers C")
        << Method(&C::rpt_DailyVoucherReport3) << FillMaker(cashVouchersStyleC)
        << QStringList{"Cash vouchers of July",
                       "Voucher No | Bill No | A/c No | Account Title | Remarks | Receipts | Payments",
                       "CR-1 |  | 20105 | Bilal & Sons | Received | 4,000.00 | ",
                       "CR-2 | SV-41 | 20110 | Rehman Rice Mills | Broken rice | 8,100.00 | ",
                       "Total of the Day | 12,100.00 | 0.00",
                       "CP-2 | PV-17 | 20102 | Madina Grain Co | Maize |  | 1,875.50",
                       "Grand Total | 12,100.00 | 1,875.50"}
        << QStringList();

    // The signed opening and closing are split over a Dr and a Cr column. A heading account such
    // as "Assets" shows blanks for its zeros, while the total of its group shows 0.00 on the side
    // without an amount.
    QTest::newRow("trial balance")
        << Method(&C::rpt_TrialBalanceDetail) << FillMaker(trialBalance)
        << QStringList{"Session: | 2024-2025 | As On: | 31-Jul-2024",
                       "Opening | Transactions | Closing",
                       "A/c No | Account Title | Dr | Cr | Debit | Credit | Dr | Cr",
                       "1 | Assets |  |  |  |  |  | ",
                       "10101 | Cash in Hand | 1,000.00 |  | 500.00 | 200.00 | 1,300.00 | ",
                       "Total | Assets | 1,000.00 | 0.00 | 500.00 | 200.00 | 1,300.00 | 0.00",
                       "20101 | Haji Karim Traders |  | 1,000.00 | 200.00 | 500.00 |  | 1,300.00",
                       "Total | Liabilities | 0.00 | 1,000.00 | 200.00 | 500.00 | 0.00 | 1,300.00",
                       "Grand Total | 1,000.00 | 1,000.00 | 700.00 | 700.00 | 1,300.00 | 1,300.00"}
        << QStringList();

    // The current balance in the heading is printed as delivered: it stays 1,000.00 Cr although a
    // debit of 250.00 is listed below it.
    QTest::newRow("subsidiary sheet")
        << Method(&C::rpt_SubSidiarySheetReport) << FillMaker(subsidiary)
        << QStringList{"Date | Voucher No | Business Unit | Description | Amount",
                       "Account: | 20101 | Haji Karim Traders | Current Balance: | 1,000.00 | Cr",
                       "01-Jul-2024 | CP-1 | Shop | Part payment | 250.00",
                       "Total | 250.00",
                       "Account: | 20102 | Madina Grain Co | Current Balance: | 200.00 | Dr",
                       "Grand Total | 300.00"}
        << QStringList();
    // The running balance starts again from each account's own opening.
    QTest::newRow("subsidiary sheet with opening")
        << Method(&C::rpt_SubSidiarySheetWithOpeningReport) << FillMaker(subsidiaryWithOpening)
        << QStringList{"Date | Voucher No | Description | Debit | Credit | Balance",
                       "Account: | 20101 | Haji Karim Traders",
                       "Opening Balance | 1,000.00 | Cr",
                       "01-Jul-2024 | CP-1 | Part payment | 250.00 |  | 750.00 | Cr",
                       "02-Jul-2024 | PV-3 | Voucher text |  | 100.00 | 850.00 | Cr",
                       "Total | 250.00 | 100.00",
                       "Closing Balance | 850.00 | Cr",
                       "Opening Balance | 200.00 | Dr",
                       "03-Jul-2024 | CP-2 | Advance | 50.00 |  | 250.00 | Dr",
                       "Closing Balance | 250.00 | Dr",
                       "Grand Total | 300.00 | 100.00"}
        << QStringList();

    // Net is receipts less payments and keeps its minus sign, as in 500 - 2,000 = -1,500.00, while
    // the cash lines at the end show the amount with Dr or Cr. Lines are grouped by AccountType,
    // which gives Electricity a total of its own.
    QTest::newRow("balance sheet C-F")
        << Method(&C::rpt_BalanceSheet) << FillMaker(balanceSheetLines)
        << QStringList{"A/c No | Account Title | Receipts | Payments | Net",
                       "Liabilities",
                       "20101 | Haji Karim Traders | 500.00 | 2,000.00 | -1,500.00",
                       "40102 | Electricity |  | 345.60 | -345.60",
                       "Total | 0.00 | 345.60 | -345.60",
                       "Grand Total | 500.00 | 2,345.60 | -1,845.60",
                       "Cash Opening Balance | 5,000.00 | Dr",
                       "Add: Receipts | 500.00",
                       "Less: Payments | 2,345.60",
                       "Cash Closing Balance | 3,154.40 | Dr"}
        << QStringList();
    // The total line nets the accounts, 900 - 400 = 500 Dr, while the two lines after it keep the
    // sides apart: 900 receivable and 400 payable. A mistake in the sign of an account would show
    // in those even if the net still agreed.
    QTest::newRow("balance sheet A")
        << Method(&C::rpt_BalanceSheetReport2) << FillMaker(accountBalances)
        << QStringList{"A/c No | Account Title | Opening | Debit | Credit | Balance",
                       "20105 | Bilal & Sons | 1,000.00 | Dr | 200.00 | 300.00 | 900.00 | Dr",
                       "20101 | Haji Karim Traders | 500.00 | Cr | 100.00 |  | 400.00 | Cr",
                       "Total | 500.00 | Dr | 300.00 | 300.00 | 500.00 | Dr",
                       "Total Receivable (Dr) | 900.00",
                       "Total Payable (Cr) | 400.00"}
        << QStringList();
}

// Runs once for each row of the table: makes the report, fills it, and looks for the expected
// lines in the text of its pages.
void TestRavelkoBooks::layouts() {
    QFETCH(Method, method);
    QFETCH(FillMaker, fill);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    // The parentheses around the member access are needed, because a plain call binds tighter than
    // the .* operator.
    auto r = (ravelko::instance().*method)();
    const Fill f = fill();
    apply(*r, f);
    const QStringList lines = allText(*r).split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(kCompany), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(lines.contains(f.title));
    // Membership is tested line by line, so neither the order of the lines nor how often one
    // occurs is checked here. A failure prints the full text, which shows what the layout gave
    // instead.
    for (const QString& line : expected)
        QVERIFY2(lines.contains(line),
                 qPrintable(QStringLiteral("missing \"%1\" in\n%2").arg(line, lines.join('\n'))));
    for (const QString& line : absent)
        QVERIFY2(!lines.contains(line), qPrintable(line));
}

// Puts one long day over several pages to test what is repeated at a page break: the column
// captions, and the day's heading with "(continued)" in place of the opening balance.
void TestRavelkoBooks::longCashBookCarriesOnAcrossPages() {
    Fill f = cashBook(2);
    f.rows.clear();
    // Eighty receipts of 10 on one date, so line i must show a balance of 1,000 + 10 * i, ending
    // at 1,800.00 Dr.
    for (int i = 1; i <= 80; ++i)
        f.rows.append(
            {i, day(1), QStringLiteral("CR-%1").arg(i), 20105, "Bilal & Sons", 0, 10, 0, "Cr", "Bags"});
    auto r = ravelko::instance().rpt_TransactionBookReport();
    apply(*r, f);
    // With a single page the branch for continued pages would not be reached and the test would
    // prove nothing.
    QVERIFY(r->pageCount() > 1);
    QStringList details;
    for (int p = 0; p < r->pageCount(); ++p) {
        const QStringList lines = r->pageText(p).split(QLatin1Char('\n'));
        // Index 3 follows the company, the title and the period, which take the first three lines
        // of each page.
        QCOMPARE(lines[3],
                 QStringLiteral(
                     "Voucher No | A/c No | Account Title | Description | Receipts | Payments | Balance"));
        QCOMPARE(lines[4], p == 0 ? QStringLiteral("Date: | 01-Jul-2024 | Opening Balance | 1,000.00 | Dr")
                                  : QStringLiteral("Date: | 01-Jul-2024 | (continued)"));
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("CR-")))
                details << line;
    }
    // QCOMPARE leaves the test on a mismatch, so the indexing below stays within the list. The
    // count also shows that no line was lost or printed twice at a break.
    QCOMPARE(details.size(), 80);
    for (int i = 1; i <= 80; ++i)
        QCOMPARE(details[i - 1],
                 QStringLiteral("CR-%1 | 20105 | Bilal & Sons | Bags | 10.00 |  | %2 | Dr")
                     .arg(i)
                     .arg(QLocale(QLocale::English).toString(1000 + 10 * i) + QStringLiteral(".00")));
    // The day's total and closing balance belong after the last line, hence on the last page: 80 *
    // 10 = 800 received.
    const QStringList last = r->pageText(r->pageCount() - 1).split(QLatin1Char('\n'));
    QVERIFY(last.contains(QStringLiteral("Total of the Day | 800.00 | 0.00")));
    QVERIFY(last.contains(QStringLiteral("Closing Balance | 1,800.00 | Dr")));
}

// Shows that the main report and its two subreports keep separate rows and formulas. The voucher
// CR-7 is given to the income list alone, so it must appear there and stay out of the cash
// summary.
void TestRavelkoBooks::dayBookSubreportsTakeTheirOwnRows() {
    auto r = ravelko::instance().rpt_DayBookReport();
    // The main report's rows give the cash summary; the subreports list their own rows side by side.
    apply(*r, Fill{kBookColumns,
                   {{1, day(1), "CR-1", 20105, "Bilal & Sons", 40000, 40000, 0, "Cr", "Bill 88"},
                    {2, day(1), "CP-1", 20101, "Haji Karim Traders", 25000, 0, 25000, "Dr", "Bill 114"}},
                   "Day Book Report",
                   {kCompany, "01-Jul-2024", kFooter, 1000, 2}});
    // Opened by name and returned by reference, the subreport belongs to r, which has to outlive
    // it.
    Report& income = r->OpenSubreport(QStringLiteral("Sub_Income.rpt"));
    income.Database().SetDataSource(
        Rows{kBookColumns,
             {{1, day(1), "CR-1", 20105, "Bilal & Sons", 40000, 40000, 0, "Cr", "Bill 88"},
              {5, day(1), "CR-7", 20110, "Rehman Rice Mills", 15750.5, 15750.5, 0, "Cr", QVariant()}}});
    // The first formula of a subreport sets its decimals. With 0, 15,750.5 prints as 15,750 and
    // the total of 55,750.5 as 55,750, both halves going to the even number.
    income.FormulaFields().Item(1).Text = 0;
    Report& expense = r->OpenSubreport(QStringLiteral("Sub_Expense.rpt"));
    // The payment's amount stands under Opening and Credit here, while the main report's row for
    // the same voucher has it under Opening and Debit.
    expense.Database().SetDataSource(Rows{
        kBookColumns, {{2, day(1), "CP-1", 20101, "Haji Karim Traders", 25000, 25000, 0, "Dr", "Bill 114"}}});
    expense.FormulaFields().Item(1).Text = 2;

    // The two lists share their lines, income on the left and expense on the right, so one
    // expected line joins CR-1 and CP-1. CR-7 has no partner and ends after its amount. The
    // summary uses the main rows: 1,000 + 40,000 - 25,000 = 16,000.00 Dr.
    const QStringList lines = allText(*r).split(QLatin1Char('\n'));
    for (const char* line :
         {"Receipts | Payments",
          "01-Jul-24 | CR-1 | Bilal & Sons | 40,000 | 01-Jul-24 | CP-1 | Haji Karim Traders | 25,000.00",
          "Bill 88 | Bill 114", "01-Jul-24 | CR-7 | Rehman Rice Mills | 15,750", "Total Receipts | 55,750",
          "Total Payments | 25,000.00", "Cash Summary", "Opening Balance | 1,000.00 | Dr",
          "Add: Receipts | 40,000.00", "Less: Payments | 25,000.00", "Closing Balance | 16,000.00 | Dr"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
}

// The main report has no rows at all and the expense subreport is given no data; the report must
// still lay out, with "No entries" on the empty side.
void TestRavelkoBooks::dayBookWithoutPaymentsSaysSo() {
    auto r = ravelko::instance().rpt_DayBookReport();
    apply(*r, Fill{kBookColumns, {}, "Day Book Report", {kCompany, QString(), kFooter, -300, 2}});
    r->OpenSubreport(QStringLiteral("Sub_Income.rpt"))
        .Database()
        .SetDataSource(
            Rows{kBookColumns, {{1, day(1), "CR-1", 20105, "Bilal & Sons", 100, 100, 0, "Cr", QVariant()}}});
    const QStringList lines = allText(*r).split(QLatin1Char('\n'));
    QVERIFY(lines.contains("01-Jul-24 | CR-1 | Bilal & Sons | 100.00 | No entries"));
    QVERIFY(lines.contains("Total Receipts | 100.00 | Total Payments | 0.00"));
    // The opening of -300 comes back unchanged as 300.00 Cr: the receipt of 100 is in the
    // subreport alone and does not enter the main report's cash.
    QVERIFY(lines.contains("Closing Balance | 300.00 | Cr"));
}

// The two subreport names differ just by the " - 01" at the end, so the test also shows that each
// name reaches its own list: products on the left, credit parties on the right.
void TestRavelkoBooks::salesSummarySubreportsTakeTheirOwnRows() {
    auto r = ravelko::instance().rpt_MallRokerReport();
    apply(*r, Fill{{"PartyTitle", "NetCashSales"},
                   {{"Cash Sales Counter", 4825.5}},
                   "Sales Summary Report",
                   {kCompany, "Date: 05-Jul-2024", kFooter, 2}});
    Report& products = r->OpenSubreport(QStringLiteral("Sub_Income.rpt - 01"));
    products.Database().SetDataSource(
        Rows{{"ProductTitle", "NetProductSale"}, {{"Rice Basmati 385", 96400}, {"Commission", 3617}}});
    // With no decimals the products add up to 96,400 + 3,617 = 100,017; the credit list keeps its
    // two decimals, as this setting belongs to the products alone.
    products.FormulaFields().Item(1).Text = 0;
    r->OpenSubreport(QStringLiteral("Sub_Income.rpt"))
        .Database()
        .SetDataSource(Rows{{"PartyTitle", "NetPartyCredit"}, {{"Bilal & Sons", 62500.25}}});
    QStringList lines = allText(*r).split(QLatin1Char('\n'));
    for (const char* line : {"Cash Sales Counter | 4,825.50", "Total | 4,825.50",
                             "Rice Basmati 385 | 96,400 | Bilal & Sons | 62,500.25", "Commission | 3,617",
                             "Total | 62,500.25", "Total | 100,017"})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);

    // A day without credit sales says so on its side.
    r->OpenSubreport(QStringLiteral("Sub_Income.rpt")).Database().SetDataSource(Rows{});
    // The text is asked for again after the rows of an already laid-out report were replaced, so
    // the layout has to be made anew.
    lines = allText(*r).split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("Rice Basmati 385 | 96,400 | No entries")),
             qPrintable(lines.join('\n')));
}

// Checks the mirrored layout twice: by the order of the cells in the page text, and by the pixels
// of a rendered page, since the text cannot tell how a name is aligned in its column.
void TestRavelkoBooks::urduBalanceSheetReadsRightToLeft() {
    auto r = ravelko::instance().rpt_BalanceSheetReport3();
    Fill f = accountBalances();
    f.rows[0][1] = QStringLiteral("بلال");
    // One account is left, so its row and the total line carry the same amounts, and the pixel
    // check has a single name to find.
    f.rows.resize(1);
    f.title = QStringLiteral("اكاؤنٹ بىلنس  شىٹ");
    f.formulas = {QStringLiteral("منارو رائس ٹریڈرز"), QStringLiteral("از 01.07.2024 تا 31.07.2024"),
                  QStringLiteral("دکان 4، غلہ منڈی، لاہور")};
    apply(*r, f);
    // Page text lists cells from left to right, so the right-to-left columns come out in reverse:
    // balance first, account number last.
    const QStringList lines = r->pageText(0).split(QLatin1Char('\n'));
    QVERIFY(lines.contains(f.title));
    // Columns run from the right: the account number stands last (rightmost) on its line.
    QVERIFY2(
        lines.contains(QStringLiteral("بنام | 900.00 | 300.00 | 200.00 | بنام | 1,000.00 | بلال | 20105")),
        qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("بنام | 900.00 | 300.00 | 200.00 | بنام | 1,000.00 | میزان")));

    // The short Urdu title of the account is drawn at the right end of its column (x 164.9..255.7 mm),
    // in the first detail row (y 54..60 mm: below the company, title, criteria and caption bands).
    const double ppm = 4;
    const QSizeF mm = r->pageSizeMm();
    // At 4 pixels to the millimetre one pixel is 0.25 mm. A new QImage holds undefined pixels, so
    // it has to be filled before painting.
    QImage page(QSize(int(mm.width() * ppm), int(mm.height() * ppm)), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&page);
        r->renderPage(&p, 0, ppm);
    }
    // The start values lie outside the page on opposite sides, so if no dark pixel is found maxX
    // stays -1 and the first check below fails.
    int minX = page.width(), maxX = -1;
    // The scan stays slightly inside the row's band of 54 to 60 mm, away from its edges. The
    // column's bounds count from the left margin, so 10 mm is added to reach page coordinates.
    for (int y = int(54.4 * ppm); y < int(59.8 * ppm); ++y)
        for (int x = int((10 + 164.9) * ppm); x < int((10 + 255.7) * ppm); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    // The ink must reach to within 8.7 mm of the column's right end at 255.7 mm.
    QVERIFY2(maxX > (10 + 247) * ppm, qPrintable(QString::number(maxX / ppm)));
    // The name must also begin at about the middle of the column or later (210 of 164.9 to 255.7
    // mm); together the two checks rule out left-aligned and centred text.
    QVERIFY2(minX > (10 + 210) * ppm, qPrintable(QString::number(minX / ppm)));
}

// Supplies main() and the application object that fonts and painting need. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRavelkoBooks)
#include "tst_ravelko_books.moc"
