// The trade and stock reports and the inventory document prints, laid out from small fixtures
// whose totals are worked out by hand below each one.
#include "platform/db/Clock.h"
#include "platform/report/Definition.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "reportlib/tests/FillSupport.h"

#include <QtTest>

#include <functional>

using report::Report;
using report::Rows;

using ravelkotest::allText;
using ravelkotest::apply;
using ravelkotest::byName;
using ravelkotest::day;
using ravelkotest::Fill;
using ravelkotest::kCompany;
using ravelkotest::kFooter;

namespace {

// The leading space belongs to the text: the ledger's caption ends with ", " and appends this
// string, so two spaces stand before "Date From" in the fixture and in the expected heading alike.
const QString kCriteria = QStringLiteral(" Date From: 01-Jul-2024 To 06-Jul-2024");
const QString kCompanyUr = QStringLiteral("منارو رائس ٹریڈرز");
const QString kFooterUr = QStringLiteral("دکان نمبر 4، غلہ منڈی، لاہور");
// Used in two ways: as a formula value handed to the Urdu layouts, and as text expected from
// rpt_PartyListReportD, whose fixture sets no formulas. A change here has to agree with the
// template's own caption.
const QString kCaptionUr = QStringLiteral("اُدھار كھاتہ جات لسٹ رپورٹ");
// Given in the title position of the Urdu list fixtures, so it is expected as the second heading
// line, between company and caption.
const QString kSectorUr = QStringLiteral("غلہ منڈی سیکٹر");

// ---- bills of parties ----

Fill billsSummary() {
    // Haji Karim: 10,000.50 + 2,000 goods; Chaudhry: 640.25, paid in full.
    return Fill{{"SalesID", "SalesVNo", "SalesDate", "PartyID", "PartyTitle", "TotalAmount", "Bardana",
                 "Commission", "Tulai", "GrossAmount", "CashReceived"},
                {{212, 103, day(2), 3, "Haji Karim Traders", 10000.5, 200, 156, 80, 10436.5, 5000},
                 {218, 106, day(5), 3, "Haji Karim Traders", 2000, 40, 31, 20, 2091, 0},
                 {211, 102, day(1), 7, "Chaudhry Brothers", 640.25, 10, 10, 5, 665.25, 665.25}},
                "Party Wise Bills Summraize Report",
                {kCompany, kCriteria, kFooter}};
}

// Haji Karim adds up to quantity 10 + 5 = 15 and weight 400.5 + 200 = 600.50; with Chaudhry's 20
// and 2,000 the report total is 35 and 2,600.50. Both lines of a party stand together, and the
// expected text keeps the fixture's order.
Fill billsDetail() {
    return Fill{{"PartyID", "PartyTitle", "SalesID", "SalesVNo", "SalesDate", "ProductID", "ProductCode",
                 "ProductTitle", "Quantity", "Weight", "UnitRate"},
                {{3, "Haji Karim Traders", 212, 103, day(2), 4, 1004, "Basmati 385", 10, 400.5, 5000},
                 {3, "Haji Karim Traders", 218, 106, day(5), 6, 1006, "Super Kernel", 5, 200, 5100.25},
                 {7, "Chaudhry Brothers", 211, 102, day(1), 2, 1002, "Wheat Lasani", 20, 2000, 112}},
                "Party Wise Bills Detail Report",
                {kCompany, kCriteria, kFooter}};
}

// ---- product-wise activity ----

Fill tradeLines() {
    // A weighed line (80 / 40 x 1,000), a line sold by count whose weight arrives as 0.00001, and a
    // freight line of a cash voucher on the product's account.
    return Fill{
        {"SalesID", "VoucherNo", "SalesDate", "PartyID", "PartyTitle", "ProductID", "ProductTitle",
         "Quantity", "Weight", "UnitRate", "NetAmount"},
        {{210, "PV-12", day(1), 3, "Haji Karim Traders", 4, "Basmati 385", 5, 80, 1000, 2000},
         {210, "PV-12", day(1), 3, "Haji Karim Traders", 11, "Bardana Bags", 5, 0.00001, 1000, 5000},
         {512, "CP-3", day(2), QVariant(), "Freight of lot 4", 50104, "Basmati 385 Stock", 0, 0, 0, 750.5}},
        "Party Wise Purchase Report",
        {kCompany, kCriteria, kFooter}};
}

// Basmati adds up to 10 + 2.5 = 12.50 and 400 + 100.25 = 500.25; the Wheat line brings the report
// to 32.50 and 2,500.25. The expected text shows the word PURCHASE whole, so a field that cut it
// to its designed width would fail.
Fill productLines() {
    // Purchases, kind delivered as "PURCHASE" in a field designed for five characters.
    return Fill{{"SalesID", "SalesVNo", "SalesDate", "Source", "ProductID", "ProductCode", "ProductTitle",
                 "Opening", "Quantity", "Weight", "UnitRate"},
                {{210, 101, day(1), "PURCHASE", 4, 1004, "Basmati 385", 0, 10, 400, 5000},
                 {212, 103, day(2), "PURCHASE", 4, 1004, "Basmati 385", 0, 2.5, 100.25, 5100},
                 {211, 102, day(1), "PURCHASE", 2, 1002, "Wheat Lasani", 0, 20, 2000, 112}},
                "Products Purchase Dtail Report",
                {kCompany, kCriteria, kFooter}};
}

// ---- stock ----

Fill stockRows() {
    // Irri-6 has no opening row in the session (NULL) and is oversold: closing 0 + 20 - 25 = -5.
    return Fill{{"ProductCode", "ProductTitle", "UnitTitle", "Opening", "Purchase", "Sales"},
                {{1004, "Basmati 385", "Bag 40 Kg", 100, 50.5, 30},
                 {1003, "Irri-6 Rice", "Bag 50 Kg", QVariant(), 20, 25},
                 {1002, "Wheat Lasani", "Bag 100 Kg", 10, 0, 0}},
                "Weight.. Wise Stock Report",
                {kCompany, kCriteria, kFooter}};
}

// Two lots of one product and one of another, the second with a negative balance that must reduce
// the sum: 85 - 10.5 = 74.50, then 230, together 304.50.
Fill openLots() {
    return Fill{{"PartyID", "PartyTitle", "ProductID", "ProductTitle", "LotNo", "VehicleNo", "BAL_QTY"},
                {{3, "Haji Karim Traders", 4, "Basmati 385", "L-1", "LES-1", 85},
                 {7, "Chaudhry Brothers", 4, "Basmati 385", "L-2", "TKT-2", -10.5},
                 {9, "Madina Grain Co", 2, "Wheat Lasani", "L-3", "GAA-9", 230}},
                "Lot No.. Wise Stock Report",
                {kCompany, kCriteria, kFooter}};
}

// The formulas stand in another order here than in the other fixtures: company, footer, opening
// balance, decimals index, caption. The test of the empty range overwrites positions 2 and 3, so
// they must stay where they are.
Fill productLedger() {
    // Opening 120 and no decimals (the first item of the decimals list): 170, 139.6, 127.6.
    return Fill{{"SalesID", "SalesDate", "SalesVNo", "ProductID", "ProductTitle", "Type", "InWeight",
                 "OutWeight", "PartyID", "PartyTitle", "Description"},
                {{210, day(1), "101", 4, "Basmati 385", "PURCHASE", 50, 0, 3, "Haji Karim Traders", "Lot 4"},
                 {305, day(2), "41", 4, "Basmati 385", "SALES", 0, 30.4, 21, "Lahore Rice House", QVariant()},
                 {402, day(3), "7", 4, "Basmati 385", "STOCKOUT", 0, 12, QVariant(), "STOCK IN OUT VOUCHER",
                  "Damaged bags"}},
                "Product Wise Stock Ledger Report",
                {kCompany, kFooter, 120, 0, "Product Name : Basmati 385, " + kCriteria}};
}

// ---- lines by line party (Urdu) ----

Fill linesByParty() {
    // Bilal & Sons (with an Urdu name): 10 x 2,450.50 and 4 x 1,125 whose AmountAcc is NULL;
    // Madina Grain Co has no Urdu name, so its title stands in.
    const QVariantList bilal{31, 101, "Bilal & Sons", QStringLiteral("بلال اینڈ سنز")};
    // Rows are joined from lists so that the party's four fields are written once. The left
    // operand has to be spelled as QVariantList, since a bare brace list cannot be an operand of
    // +. The totals are 24,505 + 4,500 = 29,005 for Bilal and, with Madina's 2 x 2,890.75 =
    // 5,781.50, 34,786.50 for the report.
    return Fill{
        {"SalesID", "SalesVNo", "SalesDate", "PartyID", "PartyCode", "PartyTitle", "Address", "ProductID",
         "ProductTitle", "Quantity", "UnitRate", "amount", "AmountAcc"},
        {QVariantList{601, 15, day(1)} + bilal + QVariantList{4, "Basmati 385", 10, 2450.5, 24505, 24505},
         QVariantList{603, 17, day(2)} + bilal + QVariantList{2, "Wheat Lasani", 4, 1125, 4500, QVariant()},
         {605, 19, day(4), 34, 108, "Madina Grain Co", QVariant(), 9, "Sella Basmati", 2, 2890.75, 5781.5,
          5781.5}},
        kSectorUr,
        {kCompanyUr, kCaptionUr, kFooterUr}};
}

// The first five fields of a row in both fixtures below: party ID, code, title, Urdu name and
// opening balance. The sign of the balance selects the word printed beside it: this positive one
// is expected with بنام.
const QVariantList kBilalB{31, 101, "Bilal & Sons", QStringLiteral("بلال اینڈ سنز"), 45250.5};
// The negative balance is expected as 12,800.00 without a minus sign, with جمع beside it to tell
// the side.
const QVariantList kChaudhryB{32, 102, "Chaudhry Brothers", QStringLiteral("چوہدری برادرز"), -12800};

// Bilal's lines come by rising rate, 1,125 before 2,450.50, and the print keeps that order. The
// amount to the account is 0 here, not NULL, so it shows as 0.00 where linesByParty() expects an
// empty cell. With 5 x 2,610 = 13,050 for Chaudhry, the report totals are 37,555, 42,055 and
// quantity 19.
Fill linesByPartyAndRate() {
    // "Purchase Detail B": no title and no formula set by the form.
    return Fill{{"PartyID", "PartyCode", "PartyTitle", "Address", "OpeningBal", "Quantity", "UnitRate",
                 "Amount", "AmountAcc"},
                {kBilalB + QVariantList{4, 1125, 4500, 0}, kBilalB + QVariantList{10, 2450.5, 24505, 24505},
                 kChaudhryB + QVariantList{5, 2610, 13050, 13050}},
                QString(),
                {}};
}

// The same three lines as linesByPartyAndRate() with a date added and sorted by it, so Bilal's two
// lines change places while the totals stay the same.
Fill linesByPartyAndDate() {
    // SalesDate stands after OpeningBal because the party constants fill the first five columns
    // and each row appends its own fields behind them.
    return Fill{{"PartyID", "PartyCode", "PartyTitle", "Address", "OpeningBal", "SalesDate", "Quantity",
                 "UnitRate", "Amount", "AmountAcc"},
                {kBilalB + QVariantList{day(1), 10, 2450.5, 24505, 24505},
                 kBilalB + QVariantList{day(2), 4, 1125, 4500, 0},
                 kChaudhryB + QVariantList{day(3), 5, 2610, 13050, 13050}},
                kSectorUr,
                {kCompanyUr, kCaptionUr, kFooterUr}};
}

// ---- document prints ----

QVariantList invoiceHead() {
    // Fourteen values for columns 0 to 13 of kInvoiceColumns, in that order. Line fields are
    // appended behind them, so adding or dropping a value here shifts the rest of the row.
    return {"2024-2025", "Main Branch",
            12,          "Al-Rehman Rice Mills",
            104,         day(3),
            "C-07",      "Kamoke Goods Transport",
            3,           "Imran Ali",
            day(2),      "5531",
            "B-88412",   "Basmati and bags"};
}

// Tests reach into rows by position in this list: 14 to 19 are the line's fields, 23 is the gross,
// 26 the line's amount and 27 the goods total. A column put in or taken out before those means
// changing the numbers in the tests too. UnitRate comes before Weight here, although the layouts
// print the weight first.
const QStringList kInvoiceColumns{"SessionTitle",     "BusinessUnitTitle", "PartyCode",   "PartyTitle",
                                  "SalesVNo",         "SalesDate",         "CarrierCode", "CarrierTitle",
                                  "EmployeeCode",     "EmployeeName",      "BillDate",    "BillNo",
                                  "BilityNo",         "Description",       "ProductCode", "ProductTitle",
                                  "UnitTitle",        "Quantity",          "UnitRate",    "Weight",
                                  "Bardana",          "Commission",        "Tulai",       "GrossAmount",
                                  "SpecicalDiscount", "CashReceived",      "Amount",      "TotalAmount",
                                  "OtherCharges"};

Fill purchaseInvoice() {
    // 400 / 40 x 5,000 = 50,000 and 20 x 85.50 = 1,710 (no weight): goods 51,710; gross with Bardana
    // 200, Commission 808, Tulai 100 is 52,818; less 18 discount 52,800; less 20,000 paid 32,800.
    const QVariantList charges{200, 808, 100, 52818, 18, 20000};
    // Each row is 14 header values, 6 line values, 6 charges and 3 amounts, 29 in all. Header,
    // charges and the goods total 51,710 repeat on both rows as a join would deliver them, so the
    // layout must print them once and not add them up.
    return Fill{kInvoiceColumns,
                {invoiceHead() + QVariantList{1004, "Basmati 385", "Bag 40 Kg", 10, 5000, 400} + charges +
                     QVariantList{50000, 51710, 0},
                 invoiceHead() + QVariantList{1011, "Jute Bardana", "Piece", 20, 85.5, 0} + charges +
                     QVariantList{1710, 51710, 0}},
                "Purchase Bill Invoice.",
                {kCompany, "Purchase Invoice", kFooter}};
}

// Columns 0 to 16 are the document's own fields and 17 to 23 the line's, Amount among them at 21.
// The test for a document without lines depends on this split.
const QStringList kUrduDocColumns{"SalesID",          "SalesVNo",     "SalesDate",  "PartyTitle",
                                  "BillDate",         "VehicleNo",    "KrayaTruck", "Utrai",
                                  "MasjidFund",       "Bardana",      "Commission", "Dlali",
                                  "Munshiana",        "Telephone",    "Dara",       "GrossAmount",
                                  "SpecicalDiscount", "ProductTitle", "Quantity",   "Weight",
                                  "UnitRate",         "Amount",       "LotNo",      "DDate"};

// The gross is given in the row, while the charges total and the net are not: 3,500 + 850 + 1,275
// + 425 + 300 = 6,350, and 83,914 - 414 = 83,500 have to come out of the layout.
Fill urduSale() {
    // A sale of the second sales layout: Kraya 3,500 in KrayaTruck, Bhrti 425 in Telephone, Loading
    // 300 in Dara, 0 in Dlali and Munshiana. Goods 52,000 + 25,563.75 = 77,563.75; charges 6,350;
    // gross 83,914 (rounded); less 414 discount: 83,500.
    const QVariantList head{707,    58,         day(5), QStringLiteral("لاہور رائس ہاؤس"),
                            day(5), "LHR-7731", 3500,   850,
                            0,      1275,       0,      0,
                            0,      425,        300,    83914,
                            414};
    // Lot number and line date are NULL for a sale; the two columns exist because the bejak bill
    // uses the same column list.
    return Fill{
        kUrduDocColumns,
        {head + QVariantList{QStringLiteral("باسمتی 385"), 10, 400, 5200, 52000, QVariant(), QVariant()},
         head + QVariantList{QStringLiteral("سپر کرنل"), 5, 200.5, 5100, 25563.75, QVariant(), QVariant()}},
        "Sales Bill Invoice.",
        {kCompanyUr, QStringLiteral("فروخت بل"), kFooterUr}};
}

// GrossAmount has another meaning here than in urduSale(): the charges are already taken off, not
// added. They are 6,500 + 720 + 120 + 1,800 + 5,155 + 1,289 + 250 + 100 + 360 = 16,294.
Fill bejakBill() {
    // Sales of the lot 206,000 + 51,750 = 257,750, less charges 16,294: 241,456; less 56: 241,400.
    const QVariantList head{880,    23,         day(6), QStringLiteral("الرحمٰن رائس ملز"),
                            day(1), "LES-4471", 6500,   720,
                            120,    1800,       5155,   1289,
                            250,    100,        360,    241456,
                            56};
    // The lines carry their own dates, 3 and 4 July, apart from the bill's 6 July and the purchase
    // date of 1 July. The layout has to put each in its place.
    return Fill{kUrduDocColumns,
                {head + QVariantList{QStringLiteral("باسمتی 385"), 40, 1600, 5150, 206000, "L-1", day(3)},
                 head + QVariantList{QStringLiteral("باسمتی 385"), 10, 400, 5175, 51750, "L-1", day(4)}},
                "BEJAK BILL INVOICE",
                {kCompanyUr, QStringLiteral("بیجک بل"), kFooterUr}};
}

using FillMaker = std::function<Fill()>;

// The laid-out item whose text is `text` on the first page.
const report::Item* itemWithText(const report::Document& doc, const QString& text) {
    // The whole text must match, so the caption رقم is not confused with a longer text such as کل
    // رقم. If several items have the same text, the first in the page's item order is taken.
    for (const report::Item& it : doc.page(0).items)
        if (it.kind == report::Item::Kind::Text && doc.itemText(0, it) == text)
            return &it;
    // Null means the text was not laid out, so callers check before they dereference. A pointer
    // that is found refers to an item held by the document and is good only while the document
    // lives.
    return nullptr;
}

} // namespace

// Lets a FillMaker travel through Qt Test's data table, which stores its cells as meta-type
// values. The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(FillMaker)

class TestRavelkoTrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so anything that reads this clock gets the same moment in
    // each run, later than the dates in the fixtures.
    void initTestCase() { db::clock::setFixed(QDateTime(QDate(2024, 8, 1), QTime(9, 0))); }
    // Runs once after the last test and puts an empty value in place of the fixed time.
    void cleanupTestCase() { db::clock::setFixed({}); }

    // Each template from its fixture: the lines that carry its group and report totals.
    void layouts_data();
    // Qt Test pairs the slots by name: it calls layouts_data() first, then layouts() once for each
    // row of the table. The other slots ending in _data work in the same way, so both names must
    // be changed together.
    void layouts();

    void productLedgerWithoutMovementShowsOpeningAndClosing();
    void invoicePrintsItsHeaderOnce_data();
    void invoicePrintsItsHeaderOnce();
    void documentWithoutLinesPrintsNoLine_data();
    void documentWithoutLinesPrintsNoLine();
    void stockVoucherPrintsNoCharges_data();
    void stockVoucherPrintsNoCharges();
    void urduLayoutsReadRightToLeft_data();
    void urduLayoutsReadRightToLeft();
    void longInvoiceRunsOntoMorePages();
    void longPartyRunsOntoNextPage_data();
    void longPartyRunsOntoNextPage();
};

// A row's tag is the report's name, which layouts() looks up, so a tag can't be reworded freely.
// In the page text " | " separates the items of a line and a newline separates lines. Each
// expected part must occur as one unbroken run, which pins down neighbours and order inside it;
// the parts themselves are searched for one by one.
void TestRavelkoTrade::layouts_data() {
    // The table holds the function that builds the fixture, not the fixture. The rows wrap the
    // name in FillMaker(...) because Qt Test compares the type of each value with that of its
    // column, and a bare function would not match.
    QTest::addColumn<FillMaker>("fill");
    // The name in quotes and the type have to agree with the QFETCH in layouts(), which finds the
    // column by that name at run time.
    QTest::addColumn<QStringList>("expected");

    // The party total is 10,000.50 + 2,000 = 12,000.50 for goods and 10,436.50 + 2,091 = 12,527.50
    // gross. Chaudhry's 640.25 and 665.25 lead to 12,640.75 and 13,192.75, and the bill count
    // covers both parties.
    QTest::newRow("rpt_PartyWisePurchaseSummarize2")
        << FillMaker(billsSummary)
        << QStringList{
               "Date | Bill No | Goods Amount | Bardana | Commission | Tulai | Gross Amount | Cash Paid/Recd",
               "Party: | Haji Karim Traders\n"
               "02-Jul-2024 | 103 | 10,000.50 | 200.00 | 156.00 | 80.00 | 10,436.50 | 5,000.00\n"
               "05-Jul-2024 | 106 | 2,000.00 | 40.00 | 31.00 | 20.00 | 2,091.00 | 0.00\n"
               "Party Total | 12,000.50 | 240.00 | 187.00 | 100.00 | 12,527.50 | 5,000.00\n"
               "Party: | Chaudhry Brothers",
               "Party Total | 640.25 | 10.00 | 10.00 | 5.00 | 665.25 | 665.25\n"
               "Grand Total | 12,640.75 | 250.00 | 197.00 | 105.00 | 13,192.75 | 5,665.25\n"
               "Total Bills: | 3"};
    // The totals cover quantity and weight only; the rate has none, so "Party Total" is followed
    // by two figures where a line has three.
    QTest::newRow("rpt_PartyWisePurchaseDetail")
        << FillMaker(billsDetail)
        << QStringList{"02-Jul-2024 | 103 | 1004 | Basmati 385 | 10.00 | 400.50 | 5,000.00",
                       "05-Jul-2024 | 106 | 1006 | Super Kernel | 5.00 | 200.00 | 5,100.25\n"
                       "Party Total | 15.00 | 600.50",
                       "Party Total | 20.00 | 2,000.00\nGrand Total | 35.00 | 2,600.50"};
    // A weight that rounds to nothing prints as an empty cell, both for 0.00001 and for 0, while a
    // zero quantity or rate prints as 0.00. The totals still show 0.00: the second day reads 0.00
    // | 0.00 | 750.50. Amounts add up to 2,000 + 5,000 = 7,000 and then 7,750.50.
    QTest::newRow("rpt_PartyWisePurchaseReport")
        << FillMaker(tradeLines)
        << QStringList{"V. No | Party | Product | Quantity | Weight | Rate | Amount",
                       "Date: | 01-Jul-2024\n"
                       "PV-12 | Haji Karim Traders | Basmati 385 | 5.00 | 80.00 | 1,000.00 | 2,000.00\n"
                       "PV-12 | Haji Karim Traders | Bardana Bags | 5.00 |  | 1,000.00 | 5,000.00\n"
                       "Day Total | 10.00 | 80.00 | 7,000.00",
                       "CP-3 | Freight of lot 4 | Basmati 385 Stock | 0.00 |  | 0.00 | 750.50\n"
                       "Day Total | 0.00 | 0.00 | 750.50\n"
                       "Grand Total | 10.00 | 80.00 | 7,750.50"};
    // The code and title stand in the group's heading, so the lines below start with the date.
    QTest::newRow("rpt_ProductlLedgerReport2")
        << FillMaker(productLines)
        << QStringList{"Product: | 1004 | Basmati 385\n"
                       "01-Jul-2024 | 101 | PURCHASE | 10.00 | 400.00 | 5,000.00\n"
                       "02-Jul-2024 | 103 | PURCHASE | 2.50 | 100.25 | 5,100.00\n"
                       "Product Total | 12.50 | 500.25",
                       "Product Total | 20.00 | 2,000.00\nGrand Total | 32.50 | 2,500.25"};
    // The NULL opening prints as an empty cell but counts as 0 in the sums: opening 100 + 10 =
    // 110, closing 120.50 - 5 + 10 = 125.50, which equals 110 + 70.50 - 55.
    QTest::newRow("rpt_PrductWiseStockIOReport")
        << FillMaker(stockRows)
        << QStringList{"Weight.. Wise Stock Report",
                       "Code | Product | Unit | Opening | Stock In | Stock Out | Closing",
                       "1004 | Basmati 385 | Bag 40 Kg | 100.00 | 50.50 | 30.00 | 120.50",
                       "1003 | Irri-6 Rice | Bag 50 Kg |  | 20.00 | 25.00 | -5.00",
                       "Products: | 3 | Total | 110.00 | 70.50 | 55.00 | 125.50"};
    // The same rows with one more derived column, opening plus stock in: 100 + 50.50 = 150.50, and
    // 0 + 20 = 20 for the product without an opening. With Wheat's 10 the total is 180.50.
    QTest::newRow("rpt_PrductWiseStockIOReport2")
        << FillMaker(stockRows)
        << QStringList{"Code | Product | Unit | Opening | Stock In | Available | Stock Out | Closing",
                       "1004 | Basmati 385 | Bag 40 Kg | 100.00 | 50.50 | 150.50 | 30.00 | 120.50",
                       "1003 | Irri-6 Rice | Bag 50 Kg |  | 20.00 | 20.00 | 25.00 | -5.00",
                       "Products: | 3 | Total | 110.00 | 70.50 | 180.50 | 55.00 | 125.50"};
    // Lots are counted afresh for each product, 2 and then 1, while the last line counts all 3.
    QTest::newRow("rpt_PartyWisePurchaseReportA")
        << FillMaker(openLots)
        << QStringList{"Lot No | Vehicle No | Party | Balance Qty",
                       "Product: | Basmati 385\n"
                       "L-1 | LES-1 | Haji Karim Traders | 85.00\n"
                       "L-2 | TKT-2 | Chaudhry Brothers | -10.50\n"
                       "Lots: | 2 | Product Total | 74.50",
                       "Lots: | 1 | Product Total | 230.00\nLots: | 3 | Grand Total | 304.50"};
    // With no decimals the balances 139.6 and 127.6 show as 140 and 128, and the outgoing total
    // 30.4 + 12 = 42.4 as 42. A side without movement stays empty instead of showing 0, and so
    // does the missing description of the sale.
    QTest::newRow("rpt_ProductLedgerReport")
        << FillMaker(productLedger)
        << QStringList{kCompany + "\nProduct Wise Stock Ledger Report\nProduct Name : Basmati 385, " +
                           kCriteria,
                       "Product: | Basmati 385\nOpening Balance | 120\n"
                       "01-Jul-2024 | 101 | PURCHASE | Haji Karim Traders | Lot 4 | 50 |  | 170\n"
                       "02-Jul-2024 | 41 | SALES | Lahore Rice House |  |  | 30 | 140\n"
                       "03-Jul-2024 | 7 | STOCKOUT | STOCK IN OUT VOUCHER | Damaged bags |  | 12 | 128\n"
                       "Total | 50 | 42\nClosing Balance | 128",
                       kFooter};
    // The page text lists a line's items from left to right, so in these right-to-left layouts the
    // column read first comes last in the string. The second line starts with " | " because its
    // NULL AmountAcc leaves the leftmost cell empty; it adds nothing to that total, which stays at
    // 24,505.00. Dates are written with dots here.
    QTest::newRow("rpt_PartyListReportC")
        << FillMaker(linesByParty)
        << QStringList{
               kCompanyUr + "\n" + kSectorUr + "\n" + kCaptionUr,
               QStringLiteral("رقم کھاتہ | رقم | ریٹ | تعداد | جنس | بل نمبر | تاریخ"),
               QStringLiteral("بلال اینڈ سنز | 101 | پارٹی:\n"
                              "24,505.00 | 24,505.00 | 2,450.50 | 10.00 | Basmati 385 | 15 | 01.07.2024\n"
                              " | 4,500.00 | 1,125.00 | 4.00 | Wheat Lasani | 17 | 02.07.2024\n"
                              "24,505.00 | 29,005.00 | 14.00 | میزان"),
               QStringLiteral("Madina Grain Co | 108 | پارٹی:"),
               QStringLiteral("30,286.50 | 34,786.50 | 16.00 | کل میزان\n2 | کل پارٹیاں:"),
               kFooterUr};
    // The form sets neither title nor formulas: the template's own heading shows.
    QTest::newRow("rpt_PartyListReportD")
        << FillMaker(linesByPartyAndRate)
        << QStringList{QStringLiteral("پارٹی وار خریداری کی تفصیل\n") + kCaptionUr,
                       QStringLiteral("بلال اینڈ سنز | 101 | پارٹی:\nبنام | 45,250.50 | سابقہ بقایا\n"
                                      "0.00 | 4,500.00 | 1,125.00 | 4.00\n"
                                      "24,505.00 | 24,505.00 | 2,450.50 | 10.00\n"
                                      "24,505.00 | 29,005.00 | 14.00 | میزان"),
                       QStringLiteral("جمع | 12,800.00 | سابقہ بقایا"),
                       QStringLiteral("37,555.00 | 42,055.00 | 19.00 | کل میزان\n2 | کل پارٹیاں:")};
    // The opening balance is shown above the lines but not added in: the party total 29,005.00 is
    // 24,505 + 4,500 without the 45,250.50.
    QTest::newRow("rpt_PartyListReportE")
        << FillMaker(linesByPartyAndDate)
        << QStringList{kCompanyUr + "\n" + kSectorUr + "\n" + kCaptionUr,
                       QStringLiteral("رقم کھاتہ | رقم | ریٹ | تعداد | تاریخ"),
                       QStringLiteral("بنام | 45,250.50 | سابقہ بقایا\n"
                                      "24,505.00 | 24,505.00 | 2,450.50 | 10.00 | 01.07.2024\n"
                                      "0.00 | 4,500.00 | 1,125.00 | 4.00 | 02.07.2024\n"
                                      "24,505.00 | 29,005.00 | 14.00 | میزان"),
                       QStringLiteral("37,555.00 | 42,055.00 | 19.00 | کل میزان")};
    // The net and the balance are in none of the fixture's columns, so the layout must derive
    // them: 52,818 - 18 = 52,800 and 52,800 - 20,000 = 32,800. The zero weight of the bags prints
    // empty, and the charges appear once although both rows hold them.
    QTest::newRow("rpt_PV_Style1_Report")
        << FillMaker(purchaseInvoice)
        << QStringList{kCompany + "\nMain Branch\nPurchase Bill Invoice.\nPurchase Invoice",
                       "Invoice No: | 104 | Date: | 03-Jul-2024 | Session: | 2024-2025\n"
                       "Party: | 12 | Al-Rehman Rice Mills | Bill No: | 5531\n"
                       "Carrier: | C-07 | Kamoke Goods Transport | Bill Date: | 02-Jul-2024\n"
                       "Salesman: | 3 | Imran Ali | Bility No: | B-88412\n"
                       "Description: | Basmati and bags",
                       "Sr. | Code | Product | Unit | Quantity | Weight | Rate | Amount\n"
                       "1 | 1004 | Basmati 385 | Bag 40 Kg | 10.00 | 400.00 | 5,000.00 | 50,000.00\n"
                       "2 | 1011 | Jute Bardana | Piece | 20.00 |  | 85.50 | 1,710.00\n"
                       "Total | 30.00 | 400.00 | 51,710.00\n"
                       "Total Amount | 51,710.00\nBardana | 200.00\nCommission | 808.00\nTulai | 100.00\n"
                       "Gross Amount | 52,818.00\nDiscount | 18.00\nNet Amount | 52,800.00\n"
                       "Cash Paid / Received | 20,000.00\nBalance | 32,800.00\n"
                       "Prepared By | Checked By | Received By"};
    // The same rows and formulas as the first layout; only the arrangement differs.
    QTest::newRow("rpt_PV_Style2_Report")
        << FillMaker(purchaseInvoice)
        << QStringList{kCompany + "\nMain Branch\nPurchase Bill Invoice.\nPurchase Invoice",
                       "M/s | Al-Rehman Rice Mills | 12 | Invoice No: | 104",
                       "Sr. | Product | Quantity | Unit | Weight | Rate | Amount\n"
                       "1 | Basmati 385 | 10.00 | Bag 40 Kg | 400.00 | 5,000.00 | 50,000.00\n"
                       "2 | Jute Bardana | 20.00 | Piece |  | 85.50 | 1,710.00\n"
                       "Total | 30.00 | 400.00 | 51,710.00\n"
                       "Total Amount | Bardana | Commission | Tulai | Gross Amount | Discount | Net Amount | "
                       "Cash Paid/Recd | Balance\n"
                       "51,710.00 | 200.00 | 808.00 | 100.00 | 52,818.00 | 18.00 | 52,800.00 | 20,000.00 | "
                       "32,800.00"};
    // The charges stand in two pairs of caption and amount on a line, so each line of the page
    // text holds two of them. Charges of 0 are printed too, and کل اخراجات is the sum of the nine.
    QTest::newRow("rpt_SaleA")
        << FillMaker(urduSale)
        << QStringList{
               kCompanyUr + "\nSales Bill Invoice.\n" + QStringLiteral("فروخت بل"),
               QStringLiteral("05.07.2024 | تاریخ: | 58 | بل نمبر:\nلاہور رائس ہاؤس | نام:"),
               QStringLiteral("رقم | ریٹ | وزن | تعداد | جنس | نمبر\n"
                              "52,000.00 | 5,200.00 | 400.00 | 10.00 | باسمتی 385 | 1\n"
                              "25,563.75 | 5,100.00 | 200.50 | 5.00 | سپر کرنل | 2\n"
                              "77,563.75 | 600.50 | 15.00 | میزان"),
               QStringLiteral("0.00 | دلالی | 3,500.00 | کرایہ\n0.00 | منشیانہ | 850.00 | تلائی\n"
                              "425.00 | ٹیلیفون | 0.00 | مسجد فنڈ\n300.00 | دھڑا | 1,275.00 | باردانہ\n"
                              "6,350.00 | کل اخراجات | 0.00 | کمیشن"),
               QStringLiteral("83,914.00 | کل رقم\n414.00 | رعایت\n83,500.00 | صافی رقم")};
    // Here the sum of the lines comes first and the charges are taken off it: 257,750 - 16,294 =
    // 241,456, then 56 discount gives 241,400.
    QTest::newRow("rpt_BejakBill")
        << FillMaker(bejakBill)
        << QStringList{
               kCompanyUr + "\nBEJAK BILL INVOICE\n" + QStringLiteral("بیجک بل"),
               QStringLiteral("01.07.2024 | خریداری تاریخ: | LES-4471 | گاڑی نمبر:"),
               QStringLiteral("206,000.00 | 5,150.00 | 1,600.00 | 40.00 | L-1 | باسمتی 385 | 03.07.2024 | 1\n"
                              "51,750.00 | 5,175.00 | 400.00 | 10.00 | L-1 | باسمتی 385 | 04.07.2024 | 2\n"
                              "257,750.00 | 2,000.00 | 50.00 | میزان فروخت\nمنہا اخراجات"),
               QStringLiteral("16,294.00 | کل اخراجات | 5,155.00 | کمیشن"),
               QStringLiteral("241,456.00 | صافی رقم\n56.00 | رعایت\n241,400.00 | قابل ادائیگی")};
}

// Builds the report by its name, fills it from the row's fixture and searches the text of the
// whole report for each expected part.
void TestRavelkoTrade::layouts() {
    QFETCH(FillMaker, fill);
    QFETCH(QStringList, expected);
    auto r = byName(QString::fromLatin1(QTest::currentDataTag()));
    // A failed QVERIFY returns from the function, so a tag that gives no report ends here and is
    // not dereferenced below.
    QVERIFY(r);
    apply(*r, fill());
    // The fixtures are small enough for one page, so a second page means that a band has grown or
    // broken too early.
    QCOMPARE(r->pageCount(), 1);
    const QString text = allText(*r);
    // On failure the message shows the missing part and the full text, since a part may span
    // several lines and differ by one space.
    for (const QString& part : expected)
        QVERIFY2(text.contains(part),
                 qPrintable(QStringLiteral("missing:\n%1\n--- in:\n%2").arg(part, text)));
    // The page number must close an English page. The Urdu one only has to occur somewhere,
    // because it need not be the last item in the page text.
    QVERIFY2(text.endsWith(QStringLiteral("Page 1 of 1")) || text.contains(QStringLiteral("صفحہ 1 از 1")),
             qPrintable(text));
}

// An empty range gives the opening alone, which is also the closing.
void TestRavelkoTrade::productLedgerWithoutMovementShowsOpeningAndClosing() {
    // Starts from the normal ledger and removes its movements, so heading and formulas stay as in
    // the layouts test.
    Fill f = productLedger();
    f.rows.clear();
    // Position 2 is the opening balance and position 3 the index into the decimals list. With
    // index 2 the value prints as 75.50, where the full ledger's index 0 prints 120.
    f.formulas[2] = 75.5;
    f.formulas[3] = 2;
    auto r = ravelko::instance().rpt_ProductLedgerReport();
    apply(*r, f);
    QCOMPARE(r->pageCount(), 1);
    const QString text = r->pageText(0);
    QVERIFY2(text.contains(QStringLiteral("Opening Balance | 75.50\nClosing Balance | 75.50")),
             qPrintable(text));
    // With no movement the line of in and out totals must be left out, so the closing balance
    // follows the opening directly.
    QVERIFY2(!text.contains(QStringLiteral("Total |")), qPrintable(text));
}

// The last column holds the start or end of the third line as the layout prints it: the serial
// number leads in the English layouts and comes last in the right-to-left ones.
void TestRavelkoTrade::invoicePrintsItsHeaderOnce_data() {
    QTest::addColumn<FillMaker>("fill");
    QTest::addColumn<QString>("headerText");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("rpt_PV_Style1_Report") << FillMaker(purchaseInvoice) << "Invoice No:"
                                          << "3 | 1004 | Basmati 385";
    QTest::newRow("rpt_PV_Style2_Report") << FillMaker(purchaseInvoice) << "Invoice No:"
                                          << "3 | Basmati 385";
    QTest::newRow("rpt_SaleA") << FillMaker(urduSale) << QStringLiteral("بل نمبر:")
                               << QStringLiteral("| باسمتی 385 | 3");
    // This layout prints the line's date between product and number. The third line copies the
    // first, so 03.07.2024 is expected again.
    QTest::newRow("rpt_BejakBill") << FillMaker(bejakBill) << QStringLiteral("بل نمبر:")
                                   << QStringLiteral("| باسمتی 385 | 03.07.2024 | 3");
}

// Every line repeats the document's header fields; the header prints once, the lines below it.
void TestRavelkoTrade::invoicePrintsItsHeaderOnce() {
    QFETCH(FillMaker, fill);
    QFETCH(QString, headerText);
    QFETCH(QString, lastLine);
    // The extra line makes three rows with identical header fields. A header placed among the
    // lines would then be counted three times.
    Fill f = fill();
    f.rows.append(f.rows.front()); // a third line
    auto r = byName(QString::fromLatin1(QTest::currentDataTag()));
    apply(*r, f);
    QCOMPARE(r->pageCount(), 1);
    const QString text = r->pageText(0);
    // An exact count catches both a repeated header and a missing one.
    QCOMPARE(text.count(headerText), 1);
    QVERIFY2(text.contains(lastLine), qPrintable(text));
}

// The numbers are positions in the fixture's column list: the first line field and how many follow
// each other, then the line's amount if it lies elsewhere. The last column is the text that a line
// number 1 would leave behind.
void TestRavelkoTrade::documentWithoutLinesPrintsNoLine_data() {
    QTest::addColumn<FillMaker>("fill");
    QTest::addColumn<int>("firstLineColumn");
    QTest::addColumn<int>("lineColumns");
    QTest::addColumn<int>("amountColumn"); // the line's amount, when it stands after the header's
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("absent");
    // Clears 14 to 19, product code to weight, and 26, the amount. The charges between them stay,
    // so the gross 52,818.00 is still expected beside line totals of zero.
    QTest::newRow("rpt_PV_Style1_Report")
        << FillMaker(purchaseInvoice) << 14 << 6 << 26
        << QStringList{"Invoice No: | 104", "Total | 0.00 | 0.00 | 0.00", "Gross Amount | 52,818.00"}
        << "\n1 | ";
    // Clears 17 to 23. The amount is inside that range, at 21, so -1 says there is nothing more to
    // clear.
    QTest::newRow("rpt_SaleA") << FillMaker(urduSale) << 17 << 7 << -1
                               << QStringList{QStringLiteral("58 | بل نمبر:"),
                                              QStringLiteral("0.00 | 0.00 | 0.00 | میزان"),
                                              QStringLiteral("83,914.00 | کل رقم")}
                               << QStringLiteral(" | 1\n");
}

// The lines are left-joined: a document without lines still gives one row, its line fields empty.
void TestRavelkoTrade::documentWithoutLinesPrintsNoLine() {
    QFETCH(FillMaker, fill);
    QFETCH(int, firstLineColumn);
    QFETCH(int, lineColumns);
    QFETCH(int, amountColumn);
    QFETCH(QStringList, expected);
    QFETCH(QString, absent);
    Fill f = fill();
    // A copy of the first row keeps the header and charge values as the fixture has them.
    QVariantList row = f.rows.front();
    for (int i = firstLineColumn; i < firstLineColumn + lineColumns; ++i)
        row[i] = QVariant();
    // A negative position would be out of range for the list, so it is tested before use.
    if (amountColumn >= 0)
        row[amountColumn] = QVariant();
    // One row is left, not none: the case is a row with empty line fields, and the header has to
    // print from it without a numbered line.
    f.rows = {row};
    auto r = byName(QString::fromLatin1(QTest::currentDataTag()));
    apply(*r, f);
    QCOMPARE(r->pageCount(), 1);
    const QString text = r->pageText(0);
    for (const QString& part : expected)
        QVERIFY2(text.contains(part), qPrintable(QStringLiteral("missing %1 in:\n%2").arg(part, text)));
    // Looks for the line number together with its separator and line break, since a bare "1" also
    // occurs in amounts and dates.
    QVERIFY2(!text.contains(absent), qPrintable(text));
}

// The expected line ends with two empty cells, rate and amount, and the same voucher is checked in
// the different column order of each layout.
void TestRavelkoTrade::stockVoucherPrintsNoCharges_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("line");
    QTest::newRow("rpt_PV_Style1_Report") << "rpt_PV_Style1_Report"
                                          << "1 | 1004 | Basmati 385 | Bag 40 Kg | 12.00 | 480.00 |  | ";
    QTest::newRow("rpt_PV_Style2_Report") << "rpt_PV_Style2_Report"
                                          << "1 | Basmati 385 | 12.00 | Bag 40 Kg | 480.00 |  | ";
}

// The stock in and out vouchers print through the English layouts: lines without rates, a
// document without charges, the date in the caption.
void TestRavelkoTrade::stockVoucherPrintsNoCharges() {
    QFETCH(QString, method);
    QFETCH(QString, line);
    // Fills the same 14 header positions as invoiceHead(), with the party, carrier, salesman and
    // bill fields NULL. Only session, unit, number, date and description have a value.
    const QVariantList head{"2024-2025", "Main Branch",
                            QVariant(),  QVariant(),
                            7,           day(4),
                            QVariant(),  QVariant(),
                            QVariant(),  QVariant(),
                            QVariant(),  QVariant(),
                            QVariant(),  "Damaged bags written off"};
    // The six charge fields, of which only the gross has a value, 0. No charges block is expected
    // from them.
    const QVariantList none{QVariant(), QVariant(), QVariant(), 0, QVariant(), QVariant()};
    const Fill f{kInvoiceColumns,
                 {head + QVariantList{1004, "Basmati 385", "Bag 40 Kg", 12, QVariant(), 480} + none,
                  head + QVariantList{1006, "Super Kernel", "Bag 40 Kg", 3, QVariant(), 120.5} + none},
                 "Stock Out Voucher",
                 {kCompany, " Dated: 04-Jul-2024", kFooter}};
    auto r = byName(method);
    apply(*r, f);
    QCOMPARE(r->pageCount(), 1);
    const QString text = r->pageText(0);
    // The second formula is the caption below the title; its leading space is part of the expected
    // text.
    QVERIFY2(text.contains(QStringLiteral("Stock Out Voucher\n Dated: 04-Jul-2024")), qPrintable(text));
    QVERIFY2(text.contains(line), qPrintable(text));
    // Quantity 12 + 3 = 15 and weight 480 + 120.5 = 600.50. The closing line break makes sure that
    // nothing follows the amount on this line.
    QVERIFY2(text.contains(QStringLiteral("Total | 15.00 | 600.50 | 0.00\n")), qPrintable(text));
    for (const char* absent : {"Gross Amount", "Net Amount", "Balance"})
        QVERIFY2(!text.contains(QLatin1String(absent)), qPrintable(text));
    // The signature line stands below the charges and must stay when they are left out.
    QVERIFY2(text.contains(QStringLiteral("Prepared By")), qPrintable(text));
}

// Right-to-left order can't be seen from the words alone, so each row names the items whose
// positions on the page are compared.
void TestRavelkoTrade::urduLayoutsReadRightToLeft_data() {
    QTest::addColumn<FillMaker>("fill");
    QTest::addColumn<QString>("firstCaption"); // the column a reader meets first, on the right
    QTest::addColumn<QString>("lastCaption");
    QTest::addColumn<QString>("rtlText"); // an Urdu text drawn right to left, against the right
    QTest::newRow("rpt_PartyListReportC") << FillMaker(linesByParty) << QStringLiteral("تاریخ")
                                          << QStringLiteral("رقم کھاتہ") << QStringLiteral("بلال اینڈ سنز");
    // Without a date column the party's label stands against the right margin.
    QTest::newRow("rpt_PartyListReportD") << FillMaker(linesByPartyAndRate) << QStringLiteral("پارٹی:")
                                          << QStringLiteral("رقم کھاتہ") << QStringLiteral("چوہدری برادرز");
    // The text checked here is the report's caption, not a party's name, so the heading is covered
    // as well.
    QTest::newRow("rpt_PartyListReportE") << FillMaker(linesByPartyAndDate) << QStringLiteral("تاریخ")
                                          << QStringLiteral("رقم کھاتہ") << kCaptionUr;
    QTest::newRow("rpt_SaleA") << FillMaker(urduSale) << QStringLiteral("نمبر") << QStringLiteral("رقم")
                               << QStringLiteral("لاہور رائس ہاؤس");
    QTest::newRow("rpt_BejakBill") << FillMaker(bejakBill) << QStringLiteral("نمبر") << QStringLiteral("رقم")
                                   << QStringLiteral("الرحمٰن رائس ملز");
}

// Works on the laid-out document instead of its text, because position, direction, alignment and
// font of single items are needed.
void TestRavelkoTrade::urduLayoutsReadRightToLeft() {
    QFETCH(FillMaker, fill);
    QFETCH(QString, firstCaption);
    QFETCH(QString, lastCaption);
    QFETCH(QString, rtlText);
    auto r = byName(QString::fromLatin1(QTest::currentDataTag()));
    apply(*r, fill());
    const auto doc = report::layoutReport(*r);
    // itemWithText() searches the first page only, so the document must fit on one. The null test
    // comes first because the page count is read through the same pointer.
    QVERIFY(doc && doc->pageCount() == 1);
    const double right = doc->pageSize.width() - 10; // the right margin's edge

    const report::Item* first = itemWithText(*doc, firstCaption);
    const report::Item* last = itemWithText(*doc, lastCaption);
    QVERIFY(first && last);
    // The column read first must stand to the right of the one read last, so its x is the larger.
    QVERIFY2(first->x > last->x, qPrintable(QStringLiteral("%1 / %2").arg(first->x).arg(last->x)));
    // Compares the item's right edge, x plus width, with the margin and allows a gap of less than
    // 2 units.
    QVERIFY(first->x + first->w > right - 2); // the first column stands against the right margin

    const report::Item* urdu = itemWithText(*doc, rtlText);
    QVERIFY(urdu);
    QVERIFY(urdu->flags & report::Item::Rtl);
    // Centred texts are accepted too; only an alignment to the left would show that the text was
    // treated as left to right.
    QVERIFY(urdu->halign == quint8(report::HAlign::Right) || urdu->halign == quint8(report::HAlign::Center));
    QVERIFY(urdu->x + urdu->w > right / 2); // it reads from the right half of the page
    // The caption is looked up again without a null test because the same search was checked
    // above. An item holds an index into the document's font list, so the families are compared
    // and not the indexes.
    QCOMPARE(doc->fonts[urdu->font].family(),
             doc->fonts[itemWithText(*doc, lastCaption)->font].family()); // the Nastaliq of the captions
}

// A long invoice flows onto further pages, each of which names the document again above the
// column captions; its totals and charges follow the last line.
void TestRavelkoTrade::longInvoiceRunsOntoMorePages() {
    // Sixty copies of the first line, 50,000 each, force a page break. The amounts repeated on
    // each row have to be raised to match the new sum.
    Fill f = purchaseInvoice();
    QVariantList line = f.rows.front();
    line[23] = 3001108; // the gross, and the total of 60 x 50,000
    // Column 27 is the goods total, 60 x 50,000. The gross above adds the unchanged charges to it:
    // 3,000,000 + 200 + 808 + 100 = 3,001,108.
    line[27] = 3000000;
    f.rows.clear();
    for (int i = 0; i < 60; ++i)
        f.rows.append(line);
    auto r = ravelko::instance().rpt_PV_Style1_Report();
    apply(*r, f);
    const int pages = r->pageCount();
    QVERIFY(pages >= 2);
    // Each page must begin with the company heading, end with its own number and show the captions
    // exactly once.
    for (int p = 0; p < pages; ++p) {
        const QString text = r->pageText(p);
        QVERIFY(text.startsWith(kCompany + QStringLiteral("\nMain Branch\nPurchase Bill Invoice.")));
        QVERIFY(text.endsWith(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)));
        QCOMPARE(
            text.count(QStringLiteral("Sr. | Code | Product | Unit | Quantity | Weight | Rate | Amount")), 1);
        // Compares the presence of the line with p > 0, so it is required on the later pages and
        // forbidden on the first, which has the full header.
        QCOMPARE(
            text.contains(QStringLiteral(
                "Invoice No: | 104 | Date: | 03-Jul-2024 | Party: | Al-Rehman Rice Mills | (continued)")),
            p > 0);
    }
    const QString last = r->pageText(pages - 1);
    QVERIFY2(last.contains(QStringLiteral("60 | 1004 | Basmati 385")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("Total | 600.00 | 24,000.00 | 3,000,000.00")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("Total Amount | 3,000,000.00")), qPrintable(last));
}

// A party whose lines run onto the next page is named there again, marked as continued; its
// total comes once, after its last line.
void TestRavelkoTrade::longPartyRunsOntoNextPage_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("continued");
    QTest::addColumn<QString>("total");
    // Eighty bills of 1,000 goods and 1,000 gross give 80,000.00 in the first and fifth figure;
    // the other charges and the cash are 0.
    QTest::newRow("English") << "rpt_PartyWisePurchaseSummarize2"
                             << "Party: | Haji Karim Traders | (continued)"
                             << "Party Total | 80,000.00 | 0.00 | 0.00 | 0.00 | 80,000.00 | 0.00";
    // In this right-to-left layout the mark for the continuation stands to the left of the name,
    // so it comes first in the page text.
    QTest::newRow("Urdu") << "rpt_PartyListReportC" << QStringLiteral("(جاری) | بلال اینڈ سنز | 101 | پارٹی:")
                          << QStringLiteral("80,000.00 | 80,000.00 | 80.00 | میزان");
}

void TestRavelkoTrade::longPartyRunsOntoNextPage() {
    QFETCH(QString, method);
    QFETCH(QString, continued);
    QFETCH(QString, total);
    Fill f = method == QLatin1String("rpt_PartyListReportC") ? linesByParty() : billsSummary();
    // Copied before the rows are cleared, as it is the pattern for all 80.
    const QVariantList first = f.rows.front();
    f.rows.clear();
    for (int i = 0; i < 80; ++i) {
        QVariantList row = first;
        if (method == QLatin1String("rpt_PartyListReportC")) {
            // Positions 9 to 12 of linesByParty()'s columns. They are set so that quantity adds up
            // to 80 and both amounts to 80,000.
            row[9] = 1; // quantity, rate, amount, amount to the account
            row[10] = 1000;
            row[11] = 1000;
            row[12] = 1000;
        } else {
            // Columns 5 to 10 of billsSummary() are its amounts: 5 is the goods amount and 9 the
            // gross, both 1,000, and the rest become 0. The condition groups as (c == 5 || c == 9)
            // ? 1000 : 0.
            for (int c = 5; c < row.size(); ++c)
                row[c] = c == 5 || c == 9 ? 1000 : 0;
        }
        f.rows.append(row);
    }
    auto r = byName(method);
    apply(*r, f);
    const int pages = r->pageCount();
    QVERIFY(pages >= 2);
    // The first page has the party's ordinary heading, so the marked one may not appear there.
    QVERIFY(!r->pageText(0).contains(continued));
    for (int p = 1; p < pages; ++p)
        QVERIFY2(r->pageText(p).contains(continued), qPrintable(r->pageText(p)));
    const QString all = allText(*r);
    // The count over all pages shows that no page closes with a total of its own; the check below
    // places the single total on the last page.
    QCOMPARE(all.count(total), 1);
    QVERIFY2(r->pageText(pages - 1).contains(total), qPrintable(r->pageText(pages - 1)));
}

// Supplies main() and runs the slots of the class. The moc file is included below because a class
// with Q_OBJECT is defined in this source file itself, and its meta-object code needs that
// definition.
QTEST_MAIN(TestRavelkoTrade)
#include "tst_ravelko_trade.moc"
