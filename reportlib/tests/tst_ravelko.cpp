/*
 * Runs the report library's tests: makes reports through Cls_Accounts, fills them the way a caller
 * would and checks the laid-out text. Fixture functions build a Fill of columns, rows, title and
 * formula values; apply() hands it to a report, and the tests then read pages back with
 * pageText(). One table-driven test pins the name, position and field counts of each report in the
 * interface, another compares eight layouts with stored text, and the rest build special rows for
 * page breaks, empty ledgers and unusual value types. Qt Test pairs a test with the slot of the
 * same name ending in _data, so those names have to change together. The clock is fixed for the
 * whole run, so text taken from it cannot vary between runs.
 */
#include "platform/db/Clock.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "reportlib/tests/FillSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using report::Report;
using report::Rows;
using Method = Cls_Accounts::ReportPtr (Cls_Accounts::*)() const;
// Lets a pointer to a report method travel through a QVariant, which is how Qt Test stores the
// "method" column. The declaration has to come before methods_data() and methods() use the type.
Q_DECLARE_METATYPE(Method)

using ravelkotest::apply;
using ravelkotest::byName;
using ravelkotest::day;
using ravelkotest::Fill;
using ravelkotest::kCompany;
using ravelkotest::kFooter;

namespace {

// Unlike the shared helper of this name, puts a marker before each page and ends with a newline. A
// line that slips over a page break therefore changes the text even when its own wording stays the
// same. The stored expected texts contain these markers, so changing them means rewriting those
// files.
QString allText(Report& r) {
    QStringList pages;
    for (int p = 0; p < r.pageCount(); ++p)
        pages << QStringLiteral("=== page %1 ===\n").arg(p + 1) + r.pageText(p);
    return pages.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The first two columns share one name, while the report's own first field is called AccountID
// (see methods_data()). The rows mix three levels, both values of the two flags, and a description
// that is set once and NULL elsewhere. The second formula is an empty text, not an invalid value,
// so apply() does write it.
Fill chartOfAccounts() {
    // The chart forms deliver the account number again in the first position.
    Fill f{{"AccountNo", "AccountNo", "AccountTitle", "AccountType", "AccountNature", "ParentAccount",
            "AccountLevel", "Description", "Discontinue", "ReadOnly"},
           {{1, 1, "Assets", "Assets", "General", 0, 1, QVariant(), 0, 1},
            {101, 101, "Current Assets", "Assets", "General", 1, 2, QVariant(), 0, 0},
            {10101, 10101, "Cash in Hand", "Assets", "Detail", 101, 3, "Main cash box of the shop", 0, 1},
            {10102, 10102, "Old Safe", "Assets", "Detail", 101, 3, QVariant(), 1, 0},
            {2, 2, "Liabilities", "Liabilities", "General", 0, 1, QVariant(), 0, 0},
            {20101, 20101, "Ahmad Traders", "Liabilities", "Detail", 2, 2, QVariant(), 0, 0}},
           "Chart Of Accounts",
           {kCompany, QString(), kFooter}};
    return f;
}

// The five head values are repeated in front of every line, as a joined query would deliver them.
// The amounts add up to 2500 + 1234.5 + 800 = 4534.5, and the last line has a NULL description to
// cover an empty cell.
Fill cashVoucher() {
    // The cash forms deliver the line's description as DetailRemarks.
    const QVariantList head{"2024-2025", kCompany, day(3), "CP-17", "Payments of the day"};
    // Takes the remarks as a QVariant, not as text, so that a line can pass NULL.
    auto line = [&](int no, const char* title, double amount, const QVariant& remarks) {
        // Joins the five head values and five line values into ten, in the order of the column
        // list below. A value added to one part needs its column name at the same place.
        return head + QVariantList{no, title, "Dr", amount, remarks};
    };
    return Fill{{"SessionTitle", "BusinessUnitTitle", "VoucherDate", "VoucherNo", "Description", "AccountNo",
                 "AccountTitle", "DrOrCr", "Amount", "DetailRemarks"},
                {line(20101, "Ahmad Traders", 2500, "Against bill 114"),
                 line(30105, "Electricity", 1234.5, "July bill"), line(30110, "Labour", 800, QVariant())},
                "Cash Payment Voucher",
                {kCompany, "Dated: 03-Jul-2024", kFooter}};
}

// The two sides balance: 10000 + 45.75 debit against 10045.75 credit. The description column has
// the name DetailDescription here, while the report's last field is DetailRemarks; cashVoucher()
// has the same difference the other way round.
Fill journalVoucher() {
    // A bank print: no business unit chosen, so its column arrives NULL.
    const QVariantList head{"2024-2025", QVariant(), day(9), "BP-4", "Cheque 55120 to Ahmad Traders"};
    auto line = [&](int no, const char* title, const char* side, double amount, const char* remarks) {
        return head + QVariantList{no, title, side, amount, remarks};
    };
    return Fill{{"SessionTitle", "BusinessUnitTitle", "VoucherDate", "VoucherNo", "Description", "AccountNo",
                 "AccountTitle", "DrOrCr", "Amount", "DetailDescription"},
                {line(20101, "Ahmad Traders", "Dr", 10000, "Part payment"),
                 line(30120, "Bank Charges", "Dr", 45.75, "Cheque fee"),
                 line(10201, "Allied Bank", "Cr", 10045.75, "Cheque 55120")},
                "Bank Payment Voucher",
                {kCompany, "As On Date : 09-Jul-2024", kFooter}};
}

// The Opening column stays 0 because these ledgers take their opening from the fourth formula.
// With accountLedger()'s 1500 the balance runs 1500 + 2500 = 4000, then 4000 - 4000.5 = -0.5, then
// -0.5 + 125.25 = 124.75, so it crosses to credit and back.
QVector<QVariantList> ledgerRows(bool urdu = false) {
    const QVariant title = urdu ? QVariant(QStringLiteral("احمد ٹریڈرز")) : QVariant("Ahmad Traders");
    return {{1, day(2), "CP-1", 20101, title, 0, 2500, 0, "Dr", "Cash paid against bill 114"},
            {2, day(5), "CR-3", 20101, title, 0, 0, 4000.5, "Cr", "Received in cash"},
            {3, day(9), "JV-2", 20101, title, 0, 125.25, 0, "Dr", QVariant()}};
}

// The base for the other plain ledgers and for three page tests, which change columns, rows or
// formulas by index. Moving a column or formula here shifts what those indexes mean. The fourth
// formula, 1500, is the opening balance.
Fill accountLedger() {
    return Fill{{"VoucherID", "VoucherDate", "VoucherNo", "AccountNo", "AccountTitle", "Opening", "Debit",
                 "Credit", "DrOrCr", "Description"},
                ledgerRows(),
                "Account Ledger Report",
                {kCompany, "A/c 20101 Ahmad Traders, From 01-Jul-2024 To 31-Jul-2024", kFooter, 1500, 2}};
}

// Starts from the English ledger and swaps in Urdu texts, so the right-to-left layout is tested
// with the same amounts. The opening is negative, and the balance ends in credit: -250 + 2625.25 -
// 4000.5 = -1625.25.
Fill accountLedgerUrdu() {
    Fill f = accountLedger();
    // Index 4 is the AccountTitle column of accountLedger(); the values stay in the same place
    // under the new name.
    f.columns[4] = QStringLiteral("AccountTitleUrdu");
    f.rows = ledgerRows(true);
    f.title = QStringLiteral("اكاؤنٹ كھاتہ رجِسٹر");
    f.formulas = {QStringLiteral("منارو رائس ٹریڈرز"),
                  QStringLiteral("کھاتہ 20101، از 01.07.2024 تا 31.07.2024"),
                  QStringLiteral("دکان 4، غلہ منڈی، لاہور"), -250, 0};
    return f;
}

// Replaces the five formula values with three. apply() stops at the end of the list, so the fourth
// and fifth formulas keep what the report's definition gives them.
Fill ledgerWithoutOpening() {
    Fill f = accountLedger();
    f.columns[4] = QStringLiteral("AccountRemarks");
    f.columns[9] = QStringLiteral("Remarks");
    f.formulas = {kCompany, "A/c 20101, From 01-Jul-2024 To 31-Jul-2024", kFooter};
    return f;
}

// Credit and Debit stand in the opposite order to accountLedger()'s columns, and the values follow
// the names: the first row is 0 credit and 2500 debit. Each row belongs to a different account.
Fill overAllLedger() {
    // Read from the cash side: each line's credit arrives in Debit's place and its debit in Credit's.
    return Fill{{"VoucherID", "VoucherDate", "VoucherNo", "AccountNo", "AccountTitle", "Opening", "Credit",
                 "Debit", "DrOrCr", "Description"},
                {{1, day(2), "CP-1", 20101, "Ahmad Traders", 0, 0, 2500, "Dr", "Cash paid against bill 114"},
                 {2, day(5), "CR-3", 20105, "Bilal & Sons", 0, 4000, 0, "Cr", "Received in cash"},
                 {3, day(5), "CP-2", 30105, "Electricity", 0, 0, 1234.5, "Dr", "July bill"}},
                "Accounts Ledger Report",
                {kCompany, "From 01-Jul-2024 To 31-Jul-2024", kFooter, 10000, 1}};
}

// The opening of 1500 comes in a column on every row, and the formula list has no fourth value.
// The two sale rows share VoucherDetailID 31 and carry the same 9000, which is 10 x 500 + 5 x 800.
// Counted once, the balance goes 1500 + 9000 = 10500, then 4500 after the receipt, then -500 after
// the return; counted twice it would end at 8500 debit.
Fill ledgerWithProducts() {
    // A sale of two lines posted to the party (one voucher row, so it counts once), a receipt, and
    // a sales return that turns the balance to credit.
    const QVariantList sale{7, day(4), "SV-12", 20101, "Ahmad Traders", 1500, 9000, 0, "Dr", "Sale - Ahmad"};
    // Like the sale above, holds the ten voucher values; the six product values are added per row
    // to make the sixteen columns.
    const QVariantList back{8, day(8), "SR-3", 20101, "Ahmad Traders", 1500, 0, 5000, "Cr", "Return - Ahmad"};
    return Fill{{"VoucherID", "VoucherDate", "VoucherNo", "AccountNo", "AccountTitle", "Opening", "Debit",
                 "Credit", "DrOrCr", "Remarks", "ProductTitle", "Quantity", "UnitRate", "DetailRemarks",
                 "Weight", "VoucherDetailID"},
                {sale + QVariantList{"Basmati 385", 10, 500, "Lot 4", 400, 31},
                 sale + QVariantList{"Super Kernel", 5, 800, QVariant(), 200, 31},
                 {9, day(6), "CR-5", 20101, "Ahmad Traders", 1500, 0, 6000, "Cr", "Cash received", QVariant(),
                  QVariant(), QVariant(), "Cash received", QVariant(), 35},
                 back + QVariantList{"Basmati 385", 10, 500, "Damaged bags", 400, 42}},
                "Account Ledger Report",
                {kCompany, "A/c 20101, From 01-Jul-2024 To 31-Jul-2024", kFooter}};
}

using FillMaker = std::function<Fill()>;
// The name does three jobs: it is the test's row tag, the key byName() looks up and the base name
// of the expected file. The fixture is kept as a function, so each test builds its own copy.
struct Designed {
    const char* name;
    FillMaker fill;
};
// Both the text test and the PDF test walk this table, so a new entry is covered by both and needs
// an expected file named after the method. A name that is not in methodNames() gives index -1,
// thus position 0, and create() throws.
const Designed kDesigned[] = {
    {"rpt_COA_Report", chartOfAccounts},
    {"rpt_CPV_Stlyle1_Report", cashVoucher},
    {"rpt_JV_Stlyle1_Report", journalVoucher},
    {"rpt_AccountLedgerReport", ledgerWithoutOpening},
    {"rpt_AccountLedgerReportOverAll", overAllLedger},
    {"rpt_AccountLedgerReportA", ledgerWithProducts},
    {"rpt_AccountLedger", accountLedger},
    {"rpt_AccountLedgerU", accountLedgerUrdu},
};

} // namespace

// Needed for the "fill" column, for the same reason as Method above. Qt wants this macro at global
// scope, so it stands after the unnamed namespace is closed.
Q_DECLARE_METATYPE(FillMaker)

class TestRavelko : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before the first test, so every report in the program is made and laid out under the
    // same date and time.
    void initTestCase() { db::clock::setFixed(QDateTime(QDate(2024, 8, 1), QTime(9, 0))); }
    void cleanupTestCase() { db::clock::setFixed({}); }

    // Every method, in interface order, gives a complete report of its own definition.
    void methods_data();
    void methods();
    void positions();
    void twoCallsTwoObjects();

    // The designed layouts, laid out from small fixtures and compared with the text kept beside
    // this test (RAVELKO_WRITE_EXPECTED=1 rewrites those files from what is laid out now).
    void designedLayouts_data();
    void designedLayouts();
    // Forwards to the other data slot so that both tests get the same rows from kDesigned.
    void designedLayoutsRenderToPdf_data() { designedLayouts_data(); }
    void designedLayoutsRenderToPdf();

    void longLedgerKeepsHeadersAndBalanceAcrossPages();
    void longVoucherKeepsHeadersOnEveryPage();
    void ledgerWithoutLinesShowsOpeningAndClosing();
    void productLedgerWithoutMovementShowsOpeningAndClosing();
    // The opening-balance prints deliver other kinds of value than designed: a date as text, the
    // whole number 786 as voucher number, "In" and "Out" as sides in the stock print.
    void openingPrints_data();
    void openingPrints();
};

// The column names have to match the QFETCH calls in methods(), and their types have to be the
// exact types streamed into each row.
void TestRavelko::methods_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<Method>("method");
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("formulas");
    QTest::addColumn<QString>("firstField");
    QTest::addColumn<QString>("lastField");
    QTest::addColumn<QStringList>("subreports");
    QTest::addColumn<int>("subreportFields");

    // Counts the row() calls, so the order of the calls below is itself part of the test. A row
    // put in the wrong place shifts the position of those after it, and methods() then finds
    // another name there.
    int position = 0;
    auto row = [&](const char* name, Method m, int fields, int formulas, const char* first, const char* last,
                   const QStringList& subs = {}, int subFields = 0) {
        // Streams the values in the order of the addColumn() calls. The count is raised first, so
        // the first row gets position 1, as create() expects.
        QTest::newRow(name) << ++position << m << fields << formulas << QString::fromLatin1(first)
                            << QString::fromLatin1(last) << subs << subFields;
    };
    using C = Cls_Accounts;
    row("rpt_COA_Report", &C::rpt_COA_Report, 10, 3, "AccountID", "ReadOnly");
    // The method names keep their spelling on purpose: methods() compares each with methodNames()
    // and with the report's own name, so correcting one here alone makes its row fail.
    row("rpt_CPV_Stlyle1_Report", &C::rpt_CPV_Stlyle1_Report, 10, 3, "SessionTitle", "DetailDescription");
    row("rpt_JV_Stlyle1_Report", &C::rpt_JV_Stlyle1_Report, 10, 3, "SessionTitle", "DetailRemarks");
    row("rpt_AccountLedgerReport", &C::rpt_AccountLedgerReport, 10, 5, "VoucherID", "Remarks");
    row("rpt_AccountLedgerReportOverAll", &C::rpt_AccountLedgerReportOverAll, 10, 5, "VoucherID",
        "Description");
    row("rpt_BalanceSheet", &C::rpt_BalanceSheet, 13, 7, "VoucherID", "Description");
    row("rpt_TransactionBookReport", &C::rpt_TransactionBookReport, 10, 6, "VoucherID", "Description");
    row("rpt_DailyVoucherReport", &C::rpt_DailyVoucherReport, 9, 4, "VoucherID", "Description");
    row("rpt_DailyVouchersReports", &C::rpt_DailyVouchersReports, 9, 4, "VoucherID", "Description");
    row("rpt_DailyVoucherReport3", &C::rpt_DailyVoucherReport3, 10, 4, "VoucherID", "SalesVNo");
    // Ten is the field count of each of the two subreports, apart from the ten fields of the main
    // report.
    row("rpt_DayBookReport", &C::rpt_DayBookReport, 10, 6, "VoucherID", "Description",
        {"Sub_Income.rpt", "Sub_Expense.rpt"}, 10);
    row("rpt_SubSidiarySheetReport", &C::rpt_SubSidiarySheetReport, 15, 3, "VoucherID", "MasterDescription");
    row("rpt_SubSidiarySheetWithOpeningReport", &C::rpt_SubSidiarySheetWithOpeningReport, 15, 3, "VoucherID",
        "MasterDescription");
    row("rpt_TrialBalanceDetail", &C::rpt_TrialBalanceDetail, 9, 5, "AccountNo", "Credit");
    row("rpt_Transporter_Report", &C::rpt_Transporter_Report, 8, 2, "TransporterID", "Description");
    row("rpt_RegionVsArea_Report", &C::rpt_RegionVsArea_Report, 6, 3, "RegionTitle", "RegionID");
    row("rpt_RegionVsAreaVsTown_Report", &C::rpt_RegionVsAreaVsTown_Report, 9, 3, "TownID", "AreaTitle");
    // The last field's name contains a dot; the whole text is the name and is compared as such.
    row("rpt_Parties_Report", &C::rpt_Parties_Report, 14, 3, "PartyTypeID", "gen_PartiesInfo.Description");
    row("rpt_PartyWiseActivtyReport", &C::rpt_PartyWiseActivtyReport, 11, 3, "PartyID", "Payments");
    row("rpt_PartyWiseSaleAndRecoveryReport", &C::rpt_PartyWiseSaleAndRecoveryReport, 9, 3, "PartyID",
        "Recovery");
    row("rpt_AreaWisePartyActivityReport", &C::rpt_AreaWisePartyActivityReport, 15, 3, "AreaID", "Payments");
    row("rpt_AreaWiseSaleAndRecoveryReport", &C::rpt_AreaWiseSaleAndRecoveryReport, 13, 3, "AreaID",
        "Recovery");
    row("rpt_AreaWisePartyOutStandingsReport", &C::rpt_AreaWisePartyOutStandingsReport, 14, 3, "AreaID",
        "PartyOpening");
    row("rpt_PartyWiseOutStandingsReport", &C::rpt_PartyWiseOutStandingsReport, 6, 3, "PartyID", "Balance");
    row("rpt_AreaWisePartyLedgerReport", &C::rpt_AreaWisePartyLedgerReport, 10, 3, "AreaID", "Credit");
    row("rpt_AreaWisePartyDetailLedgerReport", &C::rpt_AreaWisePartyDetailLedgerReport, 12, 3, "AreaID",
        "Description");
    row("rpt_PartyWiseLedgerReport", &C::rpt_PartyWiseLedgerReport, 6, 3, "PartyID", "Credit");
    row("rpt_PartyWiseDetailLedgerReport", &C::rpt_PartyWiseDetailLedgerReport, 8, 3, "PartyID",
        "VoucherDate");
    row("rpt_PartyWiseEndingBalanceReport", &C::rpt_PartyWiseEndingBalanceReport, 8, 3, "PartyID",
        "VouchersDate");
    row("rpt_PartyWiseEndingBalanceReportA", &C::rpt_PartyWiseEndingBalanceReportA, 8, 3, "PartyID",
        "VouchersDate");
    row("rpt_BalanceSheetReport2", &C::rpt_BalanceSheetReport2, 5, 4, "AccountNo", "VouchersDebit");
    row("rpt_PV_Style1_Report", &C::rpt_PV_Style1_Report, 29, 3, "SessionTitle", "OtherCharges");
    row("rpt_PV_Style2_Report", &C::rpt_PV_Style2_Report, 29, 3, "SessionTitle", "OtherCharges");
    row("rpt_PartyWisePurchaseSummarize2", &C::rpt_PartyWisePurchaseSummarize2, 11, 3, "SalesID",
        "CashReceived");
    row("rpt_PartyWisePurchaseDetail", &C::rpt_PartyWisePurchaseDetail, 11, 3, "PartyID", "UnitRate");
    row("rpt_ProductlLedgerReport2", &C::rpt_ProductlLedgerReport2, 11, 3, "SalesID", "UnitRate");
    row("rpt_PrductWiseStockIOReport", &C::rpt_PrductWiseStockIOReport, 6, 3, "ProductCode", "Sales");
    row("rpt_PrductWiseStockIOReport2", &C::rpt_PrductWiseStockIOReport2, 6, 3, "ProductCode", "Sales");
    row("rpt_ProductLedgerReport", &C::rpt_ProductLedgerReport, 11, 5, "SalesID", "Description");
    // The two subreport names differ only by the ending " - 01", so each has to be opened by its
    // full name.
    row("rpt_MallRokerReport", &C::rpt_MallRokerReport, 2, 4, "PartyTitle", "NetCashSales",
        {"Sub_Income.rpt - 01", "Sub_Income.rpt"}, 2);
    row("rpt_PartyWisePurchaseReport", &C::rpt_PartyWisePurchaseReport, 11, 3, "SalesID", "NetAmount");
    row("rpt_PartyListReport", &C::rpt_PartyListReport, 6, 3, "SectorTitle", "AmountAcc");
    row("rpt_PartyListReportA", &C::rpt_PartyListReportA, 8, 3, "SectorTitle", "Copy");
    row("rpt_PartyListReportC", &C::rpt_PartyListReportC, 13, 3, "SalesID", "AmountAcc");
    row("rpt_PartyListReportD", &C::rpt_PartyListReportD, 9, 3, "PartyID", "AmountAcc");
    row("rpt_PartyListReportE", &C::rpt_PartyListReportE, 10, 3, "PartyID", "AmountAcc");
    row("rpt_BejakBill", &C::rpt_BejakBill, 24, 3, "SalesID", "DDate");
    row("rpt_BalanceSheetReport3", &C::rpt_BalanceSheetReport3, 5, 3, "AccountNo", "VouchersDebit");
    row("rpt_PartyWisePurchaseReportA", &C::rpt_PartyWisePurchaseReportA, 7, 3, "PartyID", "Quantity");
    row("rpt_SaleA", &C::rpt_SaleA, 24, 3, "SalesID", "DDate");
    // The sixteen fields correspond in number to the columns of ledgerWithProducts().
    row("rpt_AccountLedgerReportA", &C::rpt_AccountLedgerReportA, 16, 5, "VoucherID", "VoucherDetailID");
    row("rpt_AccountLedger", &C::rpt_AccountLedger, 10, 5, "VoucherID", "Description");
    row("rpt_AccountLedgerU", &C::rpt_AccountLedgerU, 10, 5, "VoucherID", "Description");
}

// Makes each report in two ways, by calling the method and by its position, and puts both through
// the same checks. A method wired to the wrong definition or to the wrong position fails on the
// name comparison.
void TestRavelko::methods() {
    QFETCH(int, position);
    QFETCH(Method, method);
    QFETCH(int, fields);
    QFETCH(int, formulas);
    QFETCH(QString, firstField);
    QFETCH(QString, lastField);
    QFETCH(QStringList, subreports);
    QFETCH(int, subreportFields);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    const Cls_Accounts accounts;
    // Names are indexed from 0 and positions from 1, hence the subtraction. value() returns an
    // empty text when the index is out of range, so a list that is too short fails the comparison
    // instead of stopping the program.
    QCOMPARE(Cls_Accounts::methodNames().value(position - 1), name);
    Cls_Accounts::ReportPtr made[] = {(accounts.*method)(), accounts.create(position)};
    for (const auto& r : made) {
        QVERIFY(r);
        QCOMPARE(r->name(), name);
        QCOMPARE(r->fieldCount(), fields);
        QCOMPARE(r->formulaCount(), formulas);
        QCOMPARE(r->FormulaFields().Count(), formulas);
        // A failed QCOMPARE leaves the function, so a wrong field count is reported before front()
        // and back() are reached. The two ends together with the count show a field lost or added
        // at either end.
        QCOMPARE(r->definition().fields.front().name, firstField);
        QCOMPARE(r->definition().fields.back().name, lastField);
        // Both sizes are cast to int because QCOMPARE needs operands of the same type.
        QCOMPARE(int(r->definition().subreports.size()), int(subreports.size()));
        for (const QString& sub : subreports) {
            // The reference points into r, so it may be used only while r is alive.
            Report& s = r->OpenSubreport(sub);
            QCOMPARE(s.fieldCount(), subreportFields);
            QCOMPARE(s.formulaCount(), 1); // the decimals
        }
        // Lays out even before any caller has filled it.
        QVERIFY(r->pageCount() >= 1);
    }
}

// The count is written out here, not taken from methodNames(), so adding or dropping a method has
// to be confirmed by hand. The 54 below is the first position past the end and moves with it.
void TestRavelko::positions() {
    QCOMPARE(Cls_Accounts::methodCount(), 53);
    QCOMPARE(Cls_Accounts::methodNames().front(), QStringLiteral("rpt_COA_Report"));
    QCOMPARE(Cls_Accounts::methodNames().back(), QStringLiteral("rpt_AccountLedgerU"));
    // Zero is also what byName() passes for an unknown name, so this refusal is what makes a
    // misspelt name show up.
    QVERIFY_THROWS_EXCEPTION(report::ReportError, ravelko::instance().create(0));
    QVERIFY_THROWS_EXCEPTION(report::ReportError, ravelko::instance().create(54));
    // The program's one instance: the same on every use.
    QCOMPARE(&ravelko::instance(), &ravelko::instance());
}

// Fills one report and checks that a second one from the same method still has its initial state.
// Shared rows, formulas or subreports would show up as a's values in b.
void TestRavelko::twoCallsTwoObjects() {
    const Cls_Accounts accounts;
    auto a = accounts.rpt_AccountLedger();
    auto b = accounts.rpt_AccountLedger();
    QVERIFY(a && b);
    QVERIFY(a.get() != b.get());
    // Has to be read before a is filled; taken later, it would already contain any change that
    // leaked over and the last comparison would prove nothing.
    const QString untouched = b->pageText(0);

    apply(*a, accountLedger());
    QVERIFY(a->pageText(0).contains(kCompany));
    QCOMPARE(b->rows().rowCount(), 0);
    QVERIFY(b->formulaValue(0).toString().isEmpty());
    // formulaValue() counts from 0 and Item() from 1, so this is the fourth formula, the opening,
    // which accountLedger() sets to 1500 in a.
    QCOMPARE(b->formulaValue(3).toInt(), 0);
    QCOMPARE(b->reportTitle(), QStringLiteral("Account Ledger Report"));
    QCOMPARE(b->pageText(0), untouched);

    // Subreports belong to their own report object too.
    auto c = accounts.rpt_DayBookReport();
    auto d = accounts.rpt_DayBookReport();
    c->OpenSubreport(QStringLiteral("Sub_Income.rpt"))
        .Database()
        .SetDataSource(Rows{{"VoucherNo"}, {{"CR-1"}}});
    // Item(1) and formulaValue(0) below are the same formula. It starts at 2, so d still has to
    // give 2 after c's is set to 0.
    c->OpenSubreport(QStringLiteral("Sub_Income.rpt")).FormulaFields().Item(1).Text = 0;
    QCOMPARE(d->OpenSubreport(QStringLiteral("Sub_Income.rpt")).rows().rowCount(), 0);
    QCOMPARE(d->OpenSubreport(QStringLiteral("Sub_Income.rpt")).formulaValue(0).toInt(), 2);
}

void TestRavelko::designedLayouts_data() {
    QTest::addColumn<FillMaker>("fill");
    for (const Designed& d : kDesigned)
        QTest::newRow(d.name) << d.fill;
}

// Compares the whole text of a filled report, so any change in wording, number format, order or
// page breaks fails here.
void TestRavelko::designedLayouts() {
    QFETCH(FillMaker, fill);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto r = byName(name);
    apply(*r, fill());
    const QString actual = allText(*r);

    // Any value that reads as a non-zero integer switches the rewriting on; an unset variable or
    // plain words count as 0. The test goes on to the comparison afterwards.
    if (qEnvironmentVariableIntValue("RAVELKO_WRITE_EXPECTED")) {
        // RAVELKO_EXPECTED_DIR has to be a string literal, because it is joined to the text after
        // it at compile time.
        QFile out(QStringLiteral(RAVELKO_EXPECTED_DIR "/%1.txt").arg(name));
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
    }
    // Reads the Qt resource, not the file written above. A run that rewrites the files still
    // compares with the earlier text, so the resources have to be built again before the new text
    // counts.
    QFile expected(QStringLiteral(":/expected/%1.txt").arg(name));
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(expected.fileName()));
    QCOMPARE(actual, QString::fromUtf8(expected.readAll()));
}

// Checks that the fixtures also go through the PDF export. It looks at the result, the size and
// the leading bytes, and leaves the page content to designedLayouts().
void TestRavelko::designedLayoutsRenderToPdf() {
    QFETCH(FillMaker, fill);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto r = byName(name);
    apply(*r, fill());
    // The folder and the PDF in it are deleted when dir goes out of scope, so a copy to keep has
    // to be made before the function ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    QString error;
    QVERIFY2(r->exportPdf(path, &error), qPrintable(error));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.size() > 1000);
    QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    // Setting RAVELKO_KEEP_PDF to an existing folder keeps the PDFs for viewing. QFile::copy()
    // does not replace a file that is already there, so use an empty folder to see the current
    // output.
    if (const QByteArray keep = qgetenv("RAVELKO_KEEP_PDF"); !keep.isEmpty())
        QFile::copy(path, QDir(QString::fromLocal8Bit(keep)).filePath(name + QStringLiteral(".pdf")));
}

// Checks that headings, page numbers and the running balance survive page breaks. The 75 debits
// give 75 x 100.25 = 7518.75 and the 75 credits 75 x 40 = 3000, so with the opening of 1500 the
// closing balance is 6018.75.
void TestRavelko::longLedgerKeepsHeadersAndBalanceAcrossPages() {
    Fill f = accountLedger();
    f.rows.clear();
    // 150 lines of 100.25 debit and 40 credit alternating; the balance runs across every page.
    double debit = 0, credit = 0;
    for (int i = 0; i < 150; ++i) {
        const bool dr = i % 2 == 0;
        const double amount = dr ? 100.25 : 40;
        (dr ? debit : credit) += amount;
        f.rows.append({i + 1, day(1 + i % 28), QStringLiteral("JV-%1").arg(i + 1), 20101, "Ahmad Traders", 0,
                       dr ? amount : 0.0, dr ? 0.0 : amount, dr ? "Dr" : "Cr",
                       QStringLiteral("Line %1").arg(i + 1)});
    }
    auto r = ravelko::instance().rpt_AccountLedger();
    apply(*r, f);
    const int pages = r->pageCount();
    // Three pages guarantee at least one page that is neither the first nor the last.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    int lines = 0;
    for (int p = 0; p < pages; ++p) {
        // value() gives an empty text for a line that is not there, so a page that is too short
        // fails a comparison below.
        const QStringList text = r->pageText(p).split(QLatin1Char('\n'));
        QCOMPARE(text.value(0), kCompany);
        QCOMPARE(text.value(1), QStringLiteral("Account Ledger Report"));
        QCOMPARE(text.value(2), f.formulas[1].toString());
        QCOMPARE(text.value(3), QStringLiteral("Date | Voucher No | Description | Debit | Credit | Balance"));
        // The total in "Page 1 of 3" is known only once all pages are laid out, so this also
        // checks that it is filled in on the early pages.
        QVERIFY2(text.last().endsWith(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)),
                 qPrintable(text.last()));
        QVERIFY(text.last().contains(kFooter));
        // Matches the voucher number with the separator before it, which occurs once per ledger
        // line. A sum of 150 means that no line was lost or printed twice at a page break.
        for (const QString& line : text)
            lines += line.contains(QStringLiteral(" | JV-")) ? 1 : 0;
    }
    QCOMPARE(lines, 150);
    const QString last = r->pageText(pages - 1);
    // Checks the fixture's own arithmetic, so that the figures written out in the texts below are
    // known to belong to these rows.
    QCOMPARE(1500 + debit - credit, 6018.75);
    // The total covers the lines alone: 7,518.75 is without the opening of 1500, which enters only
    // in the balance.
    QVERIFY2(last.contains(QStringLiteral("Total | 7,518.75 | 3,000.00")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("Closing Balance | 6,018.75 | Dr")), qPrintable(last));
    // The last line's balance is the closing balance.
    QVERIFY2(last.contains(QStringLiteral("Line 150 |  | 40.00 | 6,018.75 | Dr")), qPrintable(last));
}

// Prints 70 lines of one voucher, so the voucher's head has to be repeated on each page. The first
// 35 lines are debit and the rest credit, 35 x 10.5 = 367.50 on each side.
void TestRavelko::longVoucherKeepsHeadersOnEveryPage() {
    Fill f = journalVoucher();
    // A copy, because the rows are cleared next. It supplies the head values and the narration for
    // all lines.
    const QVariantList first = f.rows.front();
    f.rows.clear();
    for (int i = 0; i < 70; ++i) {
        QVariantList row = first;
        // Indexes 5 to 8 are AccountNo, AccountTitle, DrOrCr and Amount in journalVoucher()'s
        // column list.
        row[5] = 20000 + i;
        row[6] = QStringLiteral("Party %1").arg(i + 1);
        row[7] = i < 35 ? "Dr" : "Cr";
        row[8] = 10.5;
        f.rows.append(row);
    }
    auto r = ravelko::instance().rpt_JV_Stlyle1_Report();
    apply(*r, f);
    const int pages = r->pageCount();
    QVERIFY(pages >= 2);
    for (int p = 0; p < pages; ++p) {
        const QString text = r->pageText(p);
        QVERIFY(
            text.startsWith(kCompany + QStringLiteral("\nBank Payment Voucher\nAs On Date : 09-Jul-2024\n")));
        QVERIFY(text.contains(QStringLiteral("Voucher No: | BP-4 | Date: | 09-Jul-2024")));
        QVERIFY(
            text.contains(QStringLiteral("Sr. | Account No | Account Title | Narration | Debit | Credit")));
        QVERIFY(text.endsWith(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)));
    }
    const QString last = r->pageText(pages - 1);
    // The last row has i = 69, hence account 20069 and serial number 70, which shows that
    // numbering runs on across pages.
    QVERIFY2(last.contains(QStringLiteral("70 | 20069 | Party 70")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("Total | 367.50 | 367.50")), qPrintable(last));
}

// With no rows the opening has to come from the fourth formula. The sign turns into a side, so
// -320 prints as 320.00 Cr, and the closing line follows directly with no total between.
void TestRavelko::ledgerWithoutLinesShowsOpeningAndClosing() {
    Fill f = accountLedger();
    f.rows.clear();
    f.formulas[3] = -320;
    auto r = ravelko::instance().rpt_AccountLedger();
    apply(*r, f);
    QCOMPARE(r->pageCount(), 1);
    const QString text = r->pageText(0);
    QVERIFY2(text.contains(QStringLiteral("Opening Balance | 320.00 | Cr\nClosing Balance | 320.00 | Cr")),
             qPrintable(text));
}

// An account with an opening but no movement in the range arrives as one row dated 11-Apr-2099.
void TestRavelko::productLedgerWithoutMovementShowsOpeningAndClosing() {
    Fill f = ledgerWithProducts();
    // Sixteen values in the column order of ledgerWithProducts(). The opening of -750.5 is in its
    // column, since this fixture sets no fourth formula.
    f.rows = {{QVariant(), QDate(2099, 4, 11), QVariant(), 20101, "Ahmad Traders", -750.5, 0, 0, QVariant(),
               QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 99999999}};
    auto r = ravelko::instance().rpt_AccountLedgerReportA();
    apply(*r, f);
    QCOMPARE(r->pageCount(), 1);
    const QString text = r->pageText(0);
    QVERIFY2(text.contains(QStringLiteral("Account: | 20101 | Ahmad Traders\n"
                                          "Opening Balance | 750.50 | Cr\n"
                                          "Closing Balance | 750.50 | Cr\n")),
             qPrintable(text));
    // The row is there only to carry the account and its opening: neither its date nor a total of
    // its zero amounts may be printed.
    QVERIFY2(!text.contains(QStringLiteral("2099")) && !text.contains(QStringLiteral("Total")),
             qPrintable(text));
}

// The plus word goes on the 25000 line and the minus word on the 7500.25 line. The cash layout
// prints the word and adds both lines into one total, 32,500.25, while the journal layout uses it
// to choose the column and totals each side.
void TestRavelko::openingPrints_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("plus");
    QTest::addColumn<QString>("minus");
    QTest::addColumn<QString>("expected");
    QTest::newRow("accounts, cash layout")
        << "rpt_CPV_Stlyle1_Report"
        << "Dr"
        << "Cr"
        << "1 | 10101 | Cash in Hand | Opening of 2024-2025 | Dr | 25,000.00\n"
           "2 | 20101 | Ahmad Traders | Opening of 2024-2025 | Cr | 7,500.25\n"
           "Total | 32,500.25";
    QTest::newRow("accounts, journal layout")
        << "rpt_JV_Stlyle1_Report"
        << "Dr"
        << "Cr"
        << "1 | 10101 | Cash in Hand | Opening of 2024-2025 | 25,000.00 | \n"
           "2 | 20101 | Ahmad Traders | Opening of 2024-2025 |  | 7,500.25\n"
           "Total | 25,000.00 | 7,500.25";
    // The expected text equals that of the row before: "In" has to land in the debit column and
    // "Out" in the credit column, and the words themselves are not printed.
    QTest::newRow("stock, journal layout")
        << "rpt_JV_Stlyle1_Report"
        << "In"
        << "Out"
        << "1 | 10101 | Cash in Hand | Opening of 2024-2025 | 25,000.00 | \n"
           "2 | 20101 | Ahmad Traders | Opening of 2024-2025 |  | 7,500.25\n"
           "Total | 25,000.00 | 7,500.25";
}

// Five of the ten column names differ from cashVoucher()'s, but the order is the same, so a value
// has to reach its place in the layout under another name.
void TestRavelko::openingPrints() {
    QFETCH(QString, method);
    QFETCH(QString, plus);
    QFETCH(QString, minus);
    QFETCH(QString, expected);
    // The date is already text and the voucher number an int, where the other voucher fixtures
    // pass a QDate and a text. The header check below requires both to print unchanged.
    const QVariantList head{"2024-2025", kCompany, "01-Jul-2024", 786, "Opening Balances of 2024-2025"};
    Fill f{{"SessionTitle", "BuTitle", "Date", "VoucherNo", "Description", "AccountNo", "AccountTitle",
            "DrorCr", "DebitAmount", "DetailDes"},
           {head + QVariantList{10101, "Cash in Hand", plus, 25000, "Opening of 2024-2025"},
            head + QVariantList{20101, "Ahmad Traders", minus, 7500.25, "Opening of 2024-2025"}},
           "Accounts Opening Balances of Current 2024-2025",
           {kCompany, "Dated: 01-Jul-2024", kFooter}};
    auto r = byName(method);
    apply(*r, f);
    QCOMPARE(r->pageCount(), 1);
    const QString text = r->pageText(0);
    QVERIFY2(text.contains(QStringLiteral("Voucher No: | 786 | Date: | 01-Jul-2024 | Session: | 2024-2025")),
             qPrintable(text));
    QVERIFY2(text.contains(expected), qPrintable(text));
}

// Supplies main() and the Qt application object, and runs the test slots in the order they are
// declared. The .moc include after it is needed because a Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(TestRavelko)
#include "tst_ravelko.moc"
