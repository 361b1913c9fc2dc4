// The party and area report layouts: lists of regions, areas, parties and carriers, the party
// ledgers, outstandings, activity, sales and recovery and current balances, English and Urdu.
#include "platform/db/Clock.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "reportlib/tests/FillSupport.h"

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

using FillMaker = std::function<Fill()>;

// Calls the given report method on the shared instance and fills the result. The caller keeps the
// report and may fill it again with apply(), as the alignment test does to swap a name.
Cls_Accounts::ReportPtr make(Method m, const Fill& f) {
    auto r = (ravelko::instance().*m)();
    apply(*r, f);
    return r;
}

// Used both as input and inside the expected text, so the heading is compared with exactly what
// was passed in.
const QString kCriteria = QStringLiteral("From 01-Jul-2024 To 31-Jul-2024");
const QString kCompanyUrdu = QStringLiteral("منارو رائس ٹریڈرز");
const QString kFooterUrdu = QStringLiteral("دکان 4، غلہ منڈی، لاہور");
// Stands for a database null. The fixtures use it where a view delivers no value, and the layouts
// are expected to leave such a cell empty but keep its place in the line.
const QVariant kNull;

// The four leading values of an area-wise row, in the order of kAreaColumns; the lists are joined
// by position, so the two have to change together.
QVariantList lahore() {
    return {1, "Lahore", 11, "Akbari Mandi"};
}
QVariantList gujranwala() {
    return {2, "Gujranwala", 21, "Grain Market"};
}
// These names are put in front of a party-wise column list, which moves the party columns four
// places to the right.
const QStringList kAreaColumns{"AreaID", "AreaTitle", "SectorID", "SectorTitle"};

// Two parties of one sector: Haji Bashir (opening 1,500.50 Dr, debits 2,000.00, credits 500.25,
// closing 3,000.25 Dr) and Chaudhry Rice Mills (800.00 Cr, 100.00, 1,000.75, closing 1,700.75 Cr).
Fill partyLedger() {
    // One party on each side, so a wrong sign cannot cancel out unseen. The totals net the two:
    // opening 1,500.50 - 800 = 700.50 Dr, then + 2,100.00 - 1,501.00 = 1,299.50 Dr.
    return {{"PartyID", "PartyCode", "PartyTitle", "Opening", "Debit", "Credit"},
            {{5, "1001", "Haji Bashir & Sons", 1500.5, 2000, 500.25},
             {6, "1002", "Chaudhry Rice Mills", -800, 100, 1000.75}},
            "Parties Summarize Ledger Report",
            {kCompany, kCriteria, kFooter}};
}

// The party-wise rows under an area and sector, and a third party in another area.
Fill withAreas(Fill f, const QVariantList& third) {
    // The names and the rows get the same four places in front, which keeps each value under its
    // name. The fill is taken by value, so the caller's party-wise fixture stays as it was.
    f.columns = kAreaColumns + f.columns;
    for (QVariantList& row : f.rows)
        row = lahore() + row;
    // The third party is appended last and is the one row outside Lahore. Other tests depend on
    // that: one removes the last row to get back to two parties, another moves it up between the
    // Lahore rows.
    f.rows.append(gujranwala() + third);
    return f;
}

// The third party closes at 650,000.40 - 600,000 = 50,000.40 Dr, which lifts the grand total from
// 1,299.50 to 51,299.90 Dr while Lahore keeps the totals of the party-wise report.
Fill areaLedger() {
    Fill f = withAreas(partyLedger(), {9, "2001", "Rehman Grain Co.", 0, 650000.4, 600000});
    // withAreas() leaves the party-wise title in place, so the area-wise one has to be set
    // afterwards.
    f.title = "Area Wise Summarize Ledger Report";
    return f;
}

// One row per movement, with the party's opening repeated on each. Counted once per party the
// openings give 1,500.50 - 800 = 700.50 Dr; adding up the rows would count the first party twice.
// The closings of 3,000.25 Dr and 700.00 Cr net to 2,300.25 Dr.
Fill partyDetailLedger() {
    return {
        {"PartyID", "PartyCode", "PartyTitle", "Opening", "Debit", "Credit", "Description", "VoucherDate"},
        {{5, "1001", "Haji Bashir & Sons", 1500.5, 2000, 0, "SV-101 Basmati 385", day(2)},
         {5, "1001", "Haji Bashir & Sons", 1500.5, 0, 500.25, "CR-14 Cash received", day(9)},
         {6, "1002", "Chaudhry Rice Mills", -800, 100, 0, "CP-21 Paid", day(4)}},
        "Parties Detail Ledger Report",
        {kCompany, kCriteria, kFooter}};
}

// The area template takes the date before the description.
Fill areaDetailLedger() {
    Fill f = partyDetailLedger();
    // Names and values are swapped alike, so each value stays under its own name. This has to come
    // before withAreas(), which moves both columns four places on and would leave 6 and 7 pointing
    // at others.
    f.columns.swapItemsAt(6, 7);
    for (QVariantList& row : f.rows)
        row.swapItemsAt(6, 7);
    // The new row is written in the swapped order already, date before description, because the
    // swap above does not reach it.
    f = withAreas(f, {9, "2001", "Rehman Grain Co.", 0, 650000.4, 0, day(3), "SV-103 Wheat"});
    f.title = "Area Wise Detail Ledger Report";
    return f;
}

// The summary is filled with the opening plus the debits, the credits and the ending balance.
Fill partyOutstandings() {
    // OpeningDebit already contains the opening: 1,500.50 + 2,000 = 3,500.50, less 500.25 paid
    // leaves 3,000.25. For the second party -700 - 1,000 = -1,700; the layout prints the net
    // amount with its minus sign but the balance as 1,700.00 Cr.
    return {{"PartyID", "PartyCode", "PartyTitle", "OpeningDebit", "Credit", "Ending"},
            {{5, "1001", "Haji Bashir & Sons", 3500.5, 500.25, 3000.25},
             {6, "1002", "Chaudhry Rice Mills", -700, 1000, -1700}},
            "Parties Out Standings Balance Report",
            {kCompany, kCriteria, kFooter}};
}

// One row per bill, with PartyOpening repeated on both of Bashir's rows. His total is 39,000 +
// 18,250.50 - 1,000 = 56,250.50, less 20,000 paid = 36,250.50 Dr; taking the opening once per row
// would make it 1,000 too low. The last bill is fully paid and its zero balance prints without Dr
// or Cr.
Fill areaOutstandings() {
    // Five values shared by both bills of the party, written once so that the two rows fall into
    // the same party group.
    const QVariantList bashir = lahore() + QVariantList{201005, "1001", "Haji Bashir & Sons"};
    return {kAreaColumns + QStringList{"AccountNo", "PartyCode", "PartyTitle", "VoucherID", "VoucherNo",
                                       "VoucherDate", "Opening", "Credit", "Balance", "PartyOpening"},
            {bashir + QVariantList{901, "SV-2210", day(15), 39000, 20000, 19000, 1000},
             bashir + QVariantList{902, "SV-2236", day(24), 18250.5, 0, 18250.5, 1000},
             gujranwala() +
                 QVariantList{201009, "2001", "Rehman Grain Co.", 903, "PV-1041", day(2), 45000, 45000, 0, 0}},
            "Area Wise Out Standings Bills Report",
            {kCompany, kCriteria, kFooter}};
}

// The activity form delivers 0 for the trade columns and the voucher credits and debits as
// recovery and payments.
Fill partyActivity() {
    // The voucher columns are split up: VoucherCredit stands among the purchases and VouchersDebit
    // at the end. With the trade columns at 0 the balance is opening + debit - credit, 1,500.50 +
    // 2,000 - 500.25 = 3,000.25 Dr, as in the summary ledger.
    return {{"PartyID", "PartyCode", "AccountNo", "PartyTitle", "OpeningBalance", "Purchase", "PReturn",
             "VoucherCredit", "Sales", "SReturn", "VouchersDebit"},
            {{5, "1001", 201005, "Haji Bashir & Sons", 1500.5, 0, 0, 500.25, 0, 0, 2000},
             {6, "1002", 201006, "Chaudhry Rice Mills", -800, 0, 0, 1000.75, 0, 0, 100}},
            "Party Wise Activity Report",
            {kCompany, kCriteria, kFooter}};
}

// A third party with every movement, as the view gives them.
Fill areaActivity() {
    // The third party shows which way the movements count: 250,000 - 310,000 + 12,500 - 1,175,000
    // + 1,250,000.40 + 295,000 = 322,500.40 Dr. Purchases and recovery lower the balance; purchase
    // returns, sales and payments raise it.
    Fill f = withAreas(partyActivity(), {9, "2001", 201009, "Rehman Grain Co.", 250000, 310000, 12500,
                                         1175000, 1250000.4, 0, 295000});
    f.title = "Area Wise Party Activity Report";
    return f;
}

Fill partySalesRecovery() {
    // Sales and recovery are 0 for both parties, so the balance rests on opening, debit and credit
    // alone; the area-wise fixture adds a party that has both.
    return {{"PartyID", "PartyCode", "AccountNo", "PartyTitle", "OpeningBalance", "Debit", "Credit",
             "TotalSales", "SalesRecovery"},
            {{5, "1001", 201005, "Haji Bashir & Sons", 1500.5, 2000, 500.25, 0, 0},
             {6, "1002", 201006, "Chaudhry Rice Mills", -800, 100, 1000.75, 0, 0}},
            "Party Wise Sales And Recovery Report",
            {kCompany, kCriteria, kFooter}};
}

Fill areaSalesRecovery() {
    // Here sales and recovery enter the balance beside the vouchers: 84,000 - 70,250.25 - 2,500 =
    // 11,249.75 Dr. Added to the 1,299.50 of the first two parties this gives the grand total of
    // 12,549.25 Dr.
    Fill f =
        withAreas(partySalesRecovery(), {9, "2001", 201009, "Rehman Grain Co.", 0, 0, 2500, 84000, 70250.25});
    f.title = "Area Wise Sales And Recvoery Report";
    return f;
}

// The parent-account report: the account number as identifier and code, the account's title.
Fill currentBalances() {
    // VoucherCredit precedes VouchersDebit, whereas the layout prints debit first. The second
    // account has had no entry, so its date is null and the line ends in an empty cell.
    return {{"ID", "Code", "AccountNo", "AccountTitle", "OpeningBalance", "VoucherCredit", "VouchersDebit",
             "VouchersDate"},
            {{201005, 201005, 201005, "Haji Bashir & Sons", 1500.5, 500.25, 2000, day(29)},
             {201006, 201006, 201006, "Chaudhry Rice Mills", -800, 1000.75, 100, kNull}},
            "Current Balance Report of Sundry Debtors",
            {kCompany, "As On 31-Jul-2024", kFooter}};
}

// In Urdu: the code is the account number's last five characters, a text; the name its Urdu title.
Fill currentBalancesUrdu() {
    // The code has to be a text, because as a number "01005" would lose its leading zero. The
    // amounts are those of the English fixture, so both layouts must arrive at the same balances.
    return {{"ID", "Code", "AccountNo", "AccountTitle", "OpeningBalance", "VoucherCredit", "VouchersDebit",
             "VouchersDate"},
            {{201005, "01005", 201005, QStringLiteral("حاجی بشیر اینڈ سنز"), 1500.5, 500.25, 2000, day(29)},
             {201006, "01006", 201006, QStringLiteral("چوہدری رائس ملز"), -800, 1000.75, 100, kNull}},
            QStringLiteral("سنڈری ڈیبٹرز"),
            {kCompanyUrdu, QStringLiteral("موجودہ بقایا جات، از 01.07.2024 تا 31.07.2024"), kFooterUrdu}};
}

// "Style A": the quantity and amount arrive null.
Fill partyListUrdu() {
    // The Urdu name is delivered in Address, and the layout prints that one as the name, not the
    // English PartyTitle. The null quantities and amounts leave their cells empty, in the total
    // line as well.
    return {{"SectorTitle", "PartyCode", "PartyTitle", "Address", "Qty", "AmountAcc"},
            {{"Rice Mandi", 3001, "Punjab Basmati House", QStringLiteral("پنجاب باسمتی ہاؤس"), kNull, kNull},
             {"Rice Mandi", 3002, "Noor Wheat Suppliers", QStringLiteral("نور گندم سپلائرز"), kNull, kNull}},
            QStringLiteral("رائس منڈی کاموکی"),
            {kCompanyUrdu, QStringLiteral("پارٹی لسٹ"), kFooterUrdu}};
}

// "Style C": a party without an Urdu name, then blank rows to write in, coded "-".
Fill partyListUrduBlankRows() {
    // Seven values to match the seven columns, with "-" in the third, PartyCode. Such a row
    // carries no sector, yet it must print inside the sector before it, take the next serial
    // number (3 and 4 here) and stay out of the count, which remains 2.
    const QVariantList blank{kNull, kNull, "-", kNull, kNull, kNull, kNull};
    // The second party has a null Address, so its English title has to be printed in the name
    // column instead.
    return {
        {"SectorTitle", "PartyID", "PartyCode", "PartyTitle", "Address", "Qty", "AccAmount"},
        {{"Rice Mandi", 12, 3001, "Punjab Basmati House", QStringLiteral("پنجاب باسمتی ہاؤس"), kNull, kNull},
         {"Rice Mandi", 13, 3002, "Noor Wheat Suppliers", kNull, kNull, kNull},
         blank,
         blank},
        QStringLiteral("رائس منڈی کاموکی"),
        {kCompanyUrdu, QStringLiteral("پارٹی لسٹ"), kFooterUrdu}};
}

Fill partyTypes() {
    // The party type's values are repeated on each row of its parties and form the group heading.
    const QVariantList agents{1, "Commission Agents", "Arhtis of the grain market"};
    // Two columns are called Description, one from the party types and one from the parties, so
    // the table name is part of the column name. Without it the two could not be told apart.
    return {{"PartyTypeID", "PartyTypeTitle", "gen_PartyTypesInfo.Description", "PartyID", "PartyCode",
             "PartyTitle", "BusinessType", "Address", "City", "HomePhone", "MobilePhone", "NICNO", "HireDate",
             "gen_PartiesInfo.Description"},
            {agents + QVariantList{5, "1001", "Haji Bashir & Sons", "Commission Agent",
                                   "Shop 12, Akbari Mandi", "Lahore", "042-37651234", "0300-4412345",
                                   "35202-1234567-1", QDate(2015, 3, 1), "Pays by cheque"},
             agents + QVariantList{8, "1004", "Sheikh Aslam", "Commission Agent", "Shop 3, Shah Alam Market",
                                   "Lahore", kNull, "0321-7788990", kNull, QDate(2019, 11, 15), kNull},
             // A party type without parties: the outer join gives one row with empty party fields.
             QVariantList{2, "Transport Contractors", kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull,
                          kNull, kNull, kNull, kNull}},
            "Party Types And Parties List.",
            {kCompany, kFooter, false}};
}

Fill regionsAndAreas() {
    // South Punjab has a region but a null area. It must still print its heading, with "Areas: |
    // 0", and the null row must not be counted as an area. The third formula is the summarize
    // flag, off here.
    return {{"RegionTitle", "gen_RegionInfo.Description", "AreaID", "AreaTitle", "gen_AreaInfo.Description",
             "RegionID"},
            {{"Central Punjab", "Lahore division", 1, "Lahore", "Provincial capital", 1},
             {"Central Punjab", "Lahore division", 3, "Kamoke", kNull, 1},
             {"South Punjab", kNull, kNull, kNull, kNull, 3}},
            "Regions And Areas List.",
            {kCompany, kFooter, false}};
}

// Sectors in the town's places; an area without sectors arrives with the sector's region and area
// empty, a region without areas with the area's title empty too.
Fill regionsAreasSectors() {
    // Rows without a sector also lack RegionID and AreaID, so Kamoke can be placed under Central
    // Punjab just by the region's title. It counts as an area with 0 sectors, while South Punjab,
    // whose area title is null too, counts 0 areas.
    return {{"SectorID", "SectorTitle", "Description", "Discontinue", "RegionID", "RegionTitle", "RegionDesc",
             "AreaID", "AreaTitle"},
            {{11, "Akbari Mandi", "Old grain market", 0, 1, "Central Punjab", "Lahore division", 1, "Lahore"},
             {12, "Shah Alam Market", kNull, 1, 1, "Central Punjab", "Lahore division", 1, "Lahore"},
             {kNull, kNull, kNull, kNull, kNull, "Central Punjab", "Lahore division", kNull, "Kamoke"},
             {kNull, kNull, kNull, kNull, kNull, "South Punjab", kNull, kNull, kNull}},
            "Regions And Areas List.",
            {kCompany, kFooter, false}};
}

Fill transporters() {
    // The first carrier has a description, printed on a line of its own below the row; the second
    // has none and must not leave an empty line behind.
    return {
        {"TransporterID", "CarrierCode", "CarrierTitle", "ServiceCompany", "ContactPerson", "PhoneNo",
         "NTNNo", "Description"},
        {{1, "TR-01", "Daewoo Cargo", "Daewoo Express Logistics", "Imran Ali", "042-111007008", "1234567-8",
          "Daily service Lahore to Karachi"},
         {2, "TR-02", "Niazi Goods Transport", kNull, "Haji Niaz Muhammad", "0300-8456123", kNull, kNull}},
        "Transporters List",
        {kCompany, kFooter}};
}

// One line of the layout table. It keeps the long list of expected texts apart from the QTest
// calls, which a single loop then makes.
struct Case {
    // Used as the row's tag and, in layouts(), as the name the report itself must give, so it has
    // to be the exact method name.
    const char* name;
    Method method;
    FillMaker fill;
    QStringList expected; // blocks of consecutive lines, each somewhere on the pages
};

} // namespace

// Needed for QTest to carry these two types in its data tables, and placed after the unnamed
// namespace because the macro has to be used at global scope.
Q_DECLARE_METATYPE(Method)
Q_DECLARE_METATYPE(FillMaker)

class TestRavelkoParties : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected footers contain "01-Aug-2024", so the date is fixed before the first test runs.
    void initTestCase() { db::clock::setFixed(QDateTime(QDate(2024, 8, 1), QTime(9, 0))); }
    // After the last test the pinned date is replaced by an empty value.
    void cleanupTestCase() { db::clock::setFixed({}); }

    // Each layout from a small fixture: group and report totals, balances and captions in place.
    void layouts_data();
    void layouts();
    // "Region Summarize" (and the same flag of the party types list) leaves the lines out and
    // keeps the counts.
    void summarizeFlag_data();
    void summarizeFlag();
    // An area-wise report is its party-wise twin with the area and sector groups around it.
    void areaWiseAddsGroupsToPartyWise_data();
    void areaWiseAddsGroupsToPartyWise();
    // A group prints once with all of its rows and its whole total, whatever order the rows come
    // in: the pages of rows given group after group and of the same rows interleaved are the same.
    void groupsTakeTheirRowsInAnyOrder_data();
    void groupsTakeTheirRowsInAnyOrder();
    // The totals and the running balance must not start again at a page break.
    void longDetailLedgerCarriesBalanceAcrossPages();
    void urduNamesAlignRight_data();
    void urduNamesAlignRight();
};

// Builds the table for layouts(). An expected text may span several lines, which ties a group's
// heading, rows and totals to their order; gaps between the blocks are not checked.
void TestRavelkoParties::layouts_data() {
    QTest::addColumn<Method>("method");
    QTest::addColumn<FillMaker>("fill");
    QTest::addColumn<QStringList>("expected");
    using C = Cls_Accounts;
    // The footer of a one-page English report: print date, address, page number. Cases that end
    // with it also show that nothing stands between the last total and the footer.
    const QString english = QStringLiteral("01-Aug-2024 | ") + kFooter + QStringLiteral(" | Page 1 of 1");
    // The Urdu footer is mirrored, so reading from the left the page number comes first and the
    // date last.
    const QString urdu = QStringLiteral("صفحہ 1 از 1 | ") + kFooterUrdu + QStringLiteral(" | 01-Aug-2024");
    // A layout that orders or groups wrongly fails on a whole block, even when each of its lines
    // is printed somewhere. Amounts inside the blocks follow from the fixtures, where the sums are
    // worked out.
    const Case cases[] = {
        {"rpt_PartyWiseLedgerReport",
         &C::rpt_PartyWiseLedgerReport,
         partyLedger,
         {kCompany + "\nParties Summarize Ledger Report\n" + kCriteria +
          "\nSr. | Code | Party Title | Opening | Debit | Credit | Closing\n"
          "1 | 1001 | Haji Bashir & Sons | 1,500.50 | Dr | 2,000.00 | 500.25 | 3,000.25 | Dr\n"
          "2 | 1002 | Chaudhry Rice Mills | 800.00 | Cr | 100.00 | 1,000.75 | 1,700.75 | Cr\n"
          "Grand Total | 700.50 | Dr | 2,100.00 | 1,501.00 | 1,299.50 | Dr\n"
          "Parties: | 2\n" +
          english}},
        {"rpt_AreaWisePartyLedgerReport",
         &C::rpt_AreaWisePartyLedgerReport,
         areaLedger,
         {"Area: | Lahore\nSector: | Akbari Mandi\n1 | 1001 | Haji Bashir & Sons",
          "2 | 1002 | Chaudhry Rice Mills | 800.00 | Cr | 100.00 | 1,000.75 | 1,700.75 | Cr\n"
          "Sector Total: | Akbari Mandi | 700.50 | Dr | 2,100.00 | 1,501.00 | 1,299.50 | Dr\n"
          "Area Total: | Lahore | 700.50 | Dr | 2,100.00 | 1,501.00 | 1,299.50 | Dr\n"
          "Area: | Gujranwala\nSector: | Grain Market\n"
          "3 | 2001 | Rehman Grain Co. | 0.00 | 650,000.40 | 600,000.00 | 50,000.40 | Dr\n"
          "Sector Total: | Grain Market | 0.00 | 650,000.40 | 600,000.00 | 50,000.40 | Dr\n"
          "Area Total: | Gujranwala | 0.00 | 650,000.40 | 600,000.00 | 50,000.40 | Dr\n"
          "Grand Total | 700.50 | Dr | 652,100.40 | 601,501.00 | 51,299.90 | Dr\n"
          "Parties: | 3"}},
        {"rpt_PartyWiseDetailLedgerReport",
         &C::rpt_PartyWiseDetailLedgerReport,
         partyDetailLedger,
         {"Date | Description | Debit | Credit | Balance\n"
          "Party: | 1001 | Haji Bashir & Sons\nOpening Balance | 1,500.50 | Dr\n"
          "02-Jul-2024 | SV-101 Basmati 385 | 2,000.00 |  | 3,500.50 | Dr\n"
          "09-Jul-2024 | CR-14 Cash received |  | 500.25 | 3,000.25 | Dr\n"
          "Total | 2,000.00 | 500.25\nClosing Balance | 3,000.25 | Dr\n"
          "Party: | 1002 | Chaudhry Rice Mills\nOpening Balance | 800.00 | Cr\n"
          "04-Jul-2024 | CP-21 Paid | 100.00 |  | 700.00 | Cr\n"
          "Total | 100.00 | 0.00\nClosing Balance | 700.00 | Cr\n"
          "Total of All Parties | 2,100.00 | 500.25\n"
          "Opening Balance of All Parties | 700.50 | Dr\n"
          "Closing Balance of All Parties | 2,300.25 | Dr\n"
          "Parties: | 2\n" +
          english}},
        {"rpt_AreaWisePartyDetailLedgerReport",
         &C::rpt_AreaWisePartyDetailLedgerReport,
         areaDetailLedger,
         {"Area: | Lahore\nSector: | Akbari Mandi\nParty: | 1001 | Haji Bashir & Sons\n"
          "Opening Balance | 1,500.50 | Dr\n02-Jul-2024 | SV-101 Basmati 385 | 2,000.00 |  | 3,500.50 | Dr",
          "Closing Balance | 700.00 | Cr\n"
          "Sector Total: | Akbari Mandi | 2,100.00 | 500.25 | 2,300.25 | Dr\n"
          "Area Total: | Lahore | 2,100.00 | 500.25 | 2,300.25 | Dr\n"
          "Area: | Gujranwala",
          "03-Jul-2024 | SV-103 Wheat | 650,000.40 |  | 650,000.40 | Dr",
          "Area Total: | Gujranwala | 650,000.40 | 0.00 | 650,000.40 | Dr\n"
          "Total of All Parties | 652,100.40 | 500.25\n"
          "Opening Balance of All Parties | 700.50 | Dr\n"
          "Closing Balance of All Parties | 652,300.65 | Dr\n"
          "Parties: | 3"}},
        {"rpt_PartyWiseOutStandingsReport",
         &C::rpt_PartyWiseOutStandingsReport,
         partyOutstandings,
         {"Sr. | Code | Party Title | Net Amount | Cash Paid | Balance\n"
          "1 | 1001 | Haji Bashir & Sons | 3,500.50 | 500.25 | 3,000.25 | Dr\n"
          "2 | 1002 | Chaudhry Rice Mills | -700.00 | 1,000.00 | 1,700.00 | Cr\n"
          "Grand Total | 2,800.50 | 1,500.25 | 1,300.25 | Dr\n"
          "Parties: | 2"}},
        {"rpt_AreaWisePartyOutStandingsReport",
         &C::rpt_AreaWisePartyOutStandingsReport,
         areaOutstandings,
         {"Date | Voucher No | Net Amount | Cash Paid | Balance\n"
          "Area: | Lahore\nSector: | Akbari Mandi\n1001 | Haji Bashir & Sons\n"
          "15-Jul-2024 | SV-2210 | 39,000.00 | 20,000.00 | 19,000.00 | Dr\n"
          "24-Jul-2024 | SV-2236 | 18,250.50 | 0.00 | 18,250.50 | Dr\n"
          // Each row carries Bashir's opening of 1,000.00; his totals take it once.
          "Party Total | 56,250.50 | 20,000.00 | 36,250.50 | Dr\n"
          "Sector Total: | Akbari Mandi | 56,250.50 | 20,000.00 | 36,250.50 | Dr\n"
          "Area Total: | Lahore | 56,250.50 | 20,000.00 | 36,250.50 | Dr",
          "02-Jul-2024 | PV-1041 | 45,000.00 | 45,000.00 | 0.00\n"
          "Party Total | 45,000.00 | 45,000.00 | 0.00",
          "Grand Total | 101,250.50 | 65,000.00 | 36,250.50 | Dr\nParties: | 2"}},
        {"rpt_PartyWiseActivtyReport",
         &C::rpt_PartyWiseActivtyReport,
         partyActivity,
         {"Sr. | Code | Party Title | Opening | Purchase | P. Return | Recovery | Sales | S. Return | "
          "Payments | "
          "Balance\n"
          "1 | 1001 | Haji Bashir & Sons | 1,500.50 | Dr | 0.00 | 0.00 | 500.25 | 0.00 | 0.00 | 2,000.00 | "
          "3,000.25 | Dr\n"
          "2 | 1002 | Chaudhry Rice Mills | 800.00 | Cr | 0.00 | 0.00 | 1,000.75 | 0.00 | 0.00 | 100.00 | "
          "1,700.75 | Cr\n"
          "Grand Total | 700.50 | Dr | 0.00 | 0.00 | 1,501.00 | 0.00 | 0.00 | 2,100.00 | 1,299.50 | Dr"}},
        {"rpt_AreaWisePartyActivityReport",
         &C::rpt_AreaWisePartyActivityReport,
         areaActivity,
         {"Sector Total: | Akbari Mandi | 700.50 | Dr | 0.00 | 0.00 | 1,501.00 | 0.00 | 0.00 | 2,100.00 | "
          "1,299.50 | Dr",
          "3 | 2001 | Rehman Grain Co. | 250,000.00 | Dr | 310,000.00 | 12,500.00 | 1,175,000.00 | "
          "1,250,000.40 | "
          "0.00 | 295,000.00 | 322,500.40 | Dr",
          "Grand Total | 250,700.50 | Dr | 310,000.00 | 12,500.00 | 1,176,501.00 | 1,250,000.40 | 0.00 | "
          "297,100.00 | 323,799.90 | Dr\nParties: | 3"}},
        {"rpt_PartyWiseSaleAndRecoveryReport",
         &C::rpt_PartyWiseSaleAndRecoveryReport,
         partySalesRecovery,
         {"Sr. | Code | Party Title | Opening | Debit | Credit | Sales | Recovery | Balance\n"
          "1 | 1001 | Haji Bashir & Sons | 1,500.50 | Dr | 2,000.00 | 500.25 | 0.00 | 0.00 | 3,000.25 | Dr\n"
          "2 | 1002 | Chaudhry Rice Mills | 800.00 | Cr | 100.00 | 1,000.75 | 0.00 | 0.00 | 1,700.75 | Cr\n"
          "Grand Total | 700.50 | Dr | 2,100.00 | 1,501.00 | 0.00 | 0.00 | 1,299.50 | Dr"}},
        {"rpt_AreaWiseSaleAndRecoveryReport",
         &C::rpt_AreaWiseSaleAndRecoveryReport,
         areaSalesRecovery,
         {"3 | 2001 | Rehman Grain Co. | 0.00 | 0.00 | 2,500.00 | 84,000.00 | 70,250.25 | 11,249.75 | Dr\n"
          "Sector Total: | Grain Market | 0.00 | 0.00 | 2,500.00 | 84,000.00 | 70,250.25 | 11,249.75 | Dr\n"
          "Area Total: | Gujranwala | 0.00 | 0.00 | 2,500.00 | 84,000.00 | 70,250.25 | 11,249.75 | Dr\n"
          "Grand Total | 700.50 | Dr | 2,100.00 | 4,001.00 | 84,000.00 | 70,250.25 | 12,549.25 | Dr"}},
        {"rpt_PartyWiseEndingBalanceReport",
         &C::rpt_PartyWiseEndingBalanceReport,
         currentBalances,
         {"Current Balance Report of Sundry Debtors\nAs On 31-Jul-2024\n"
          "Code | A/c No | Title | Opening | Debit | Credit | Balance | Last Entry\n"
          "201005 | 201005 | Haji Bashir & Sons | 1,500.50 | Dr | 2,000.00 | 500.25 | 3,000.25 | Dr | "
          "29-Jul-2024\n"
          "201006 | 201006 | Chaudhry Rice Mills | 800.00 | Cr | 100.00 | 1,000.75 | 1,700.75 | Cr | \n"
          "Grand Total | 700.50 | Dr | 2,100.00 | 1,501.00 | 1,299.50 | Dr\n"
          "Accounts: | 2"}},
        {"rpt_PartyWiseEndingBalanceReportA",
         &C::rpt_PartyWiseEndingBalanceReportA,
         currentBalancesUrdu,
         {kCompanyUrdu +
          QStringLiteral("\nسنڈری ڈیبٹرز\nموجودہ بقایا جات، از 01.07.2024 تا 31.07.2024\n"
                         "آخری تاریخ | بقایا | جمع | بنام | سابقہ بقایا | نام | کوڈ\n"
                         "29.07.2024 | بنام | 3,000.25 | 500.25 | 2,000.00 | بنام | 1,500.50 | "
                         "حاجی بشیر اینڈ سنز | 01005\n"
                         " | جمع | 1,700.75 | 1,000.75 | 100.00 | جمع | 800.00 | چوہدری رائس ملز | "
                         "01006\n"
                         "بنام | 1,299.50 | 1,501.00 | 2,100.00 | بنام | 700.50 | میزان\n"
                         "2 | کل کھاتے:\n") +
          urdu}},
        {"rpt_PartyListReport",
         &C::rpt_PartyListReport,
         partyListUrdu,
         {kCompanyUrdu +
          QStringLiteral("\nرائس منڈی کاموکی\nپارٹی لسٹ\n"
                         "رقم | تعداد | نام | کوڈ | نمبر شمار\n"
                         "Rice Mandi | سیکٹر:\n"
                         " |  | پنجاب باسمتی ہاؤس | 3001 | 1\n"
                         " |  | نور گندم سپلائرز | 3002 | 2\n"
                         " |  | میزان\n"
                         "2 | کل پارٹیاں:\n") +
          urdu}},
        {"rpt_PartyListReportA",
         &C::rpt_PartyListReportA,
         partyListUrduBlankRows,
         {QStringLiteral("رقم | تعداد | نام | کوڈ | نمبر شمار\n"
                         "Rice Mandi | سیکٹر:\n"
                         " |  | پنجاب باسمتی ہاؤس | 3001 | 1\n"
                         " |  | Noor Wheat Suppliers | 3002 | 2\n"
                         " |  |  | - | 3\n"
                         " |  |  | - | 4\n"
                         " |  | میزان\n"
                         "2 | کل پارٹیاں:")}},
        {"rpt_Parties_Report",
         &C::rpt_Parties_Report,
         partyTypes,
         {kCompany +
          "\nParty Types And Parties List.\n"
          "Sr. | Code | Party Title | Business Type | Address | City | Phone | Mobile | NIC No | Since\n"
          "Party Type: | Commission Agents | Arhtis of the grain market\n"
          "1 | 1001 | Haji Bashir & Sons | Commission Agent | Shop 12, Akbari Mandi | Lahore | "
          "042-37651234 | 0300-4412345 | 35202-1234567-1 | 01-Mar-2015\n"
          "Pays by cheque\n"
          "2 | 1004 | Sheikh Aslam | Commission Agent | Shop 3, Shah Alam Market | Lahore |  | "
          "0321-7788990 |  | 15-Nov-2019\n"
          "Parties: | 2\n"
          "Party Type: | Transport Contractors | \n"
          "Parties: | 0\n"
          "Party Types: | 2 | Total Parties: | 2\n" +
          english}},
        {"rpt_RegionVsArea_Report",
         &C::rpt_RegionVsArea_Report,
         regionsAndAreas,
         {kCompany +
          "\nRegions And Areas List.\nID | Area Title | Description\n"
          "Region: | Central Punjab\nLahore division\n"
          "1 | Lahore | Provincial capital\n"
          "3 | Kamoke | \n"
          "Areas: | 2\n"
          "Region: | South Punjab\n"
          "Areas: | 0\n"
          "Total Regions: | 2 | Total Areas: | 2\n" +
          english}},
        {"rpt_RegionVsAreaVsTown_Report",
         &C::rpt_RegionVsAreaVsTown_Report,
         regionsAreasSectors,
         {"ID | Sector Title | Description | Status\n"
          "Region: | Central Punjab\nLahore division\n"
          "Area: | Lahore\n"
          "11 | Akbari Mandi | Old grain market | \n"
          "12 | Shah Alam Market |  | Discontinued\n"
          "Sectors: | 2\n"
          "Area: | Kamoke\n"
          "Sectors: | 0\n"
          "Areas: | 2 | Sectors: | 2\n"
          "Region: | South Punjab\n"
          "Areas: | 0 | Sectors: | 0\n"
          "Total Regions: | 2 | Total Areas: | 2 | Total Sectors: | 2"}},
        {"rpt_Transporter_Report",
         &C::rpt_Transporter_Report,
         transporters,
         {kCompany +
          "\nTransporters List\n"
          "Sr. | Code | Carrier Title | Service Company | Contact Person | Phone No | NTN No\n"
          "1 | TR-01 | Daewoo Cargo | Daewoo Express Logistics | Imran Ali | 042-111007008 | 1234567-8\n"
          "Daily service Lahore to Karachi\n"
          "2 | TR-02 | Niazi Goods Transport |  | Haji Niaz Muhammad | 0300-8456123 | \n"
          "Total Transporters: | 2\n" +
          english}},
    };
    // The tag is the method name, so a single layout can be run by passing that name to the test
    // program.
    for (const Case& c : cases)
        QTest::newRow(c.name) << c.method << c.fill << c.expected;
}

void TestRavelkoParties::layouts() {
    QFETCH(Method, method);
    QFETCH(FillMaker, fill);
    QFETCH(QStringList, expected);
    auto r = make(method, fill());
    // The tag of the running row is compared with the report's own name, which catches a method
    // that returns the layout of another.
    QCOMPARE(r->name(), QString::fromLatin1(QTest::currentDataTag()));
    const QString text = allText(*r);
    // A plain search in the joined text: a block has to match across its line breaks without a
    // gap, but it may begin or end in the middle of a line, as the one ending in "Haji Bashir &
    // Sons" does.
    for (const QString& block : expected)
        QVERIFY2(text.contains(block),
                 qPrintable(QStringLiteral("missing:\n%1\n--- in:\n%2").arg(block, text)));
}

// Lists the three layouts that take the flag. Each row gives a detail line that must vanish and a
// block that must remain; in that block the counts follow the headings directly, which is how the
// text reads once the lines are gone.
void TestRavelkoParties::summarizeFlag_data() {
    QTest::addColumn<Method>("method");
    QTest::addColumn<FillMaker>("fill");
    QTest::addColumn<QString>("line");  // a line of the list, left out when summarized
    QTest::addColumn<QString>("count"); // a count, kept
    using C = Cls_Accounts;
    QTest::newRow("regions")
        << &C::rpt_RegionVsArea_Report << FillMaker(regionsAndAreas) << "1 | Lahore | Provincial capital"
        << "Region: | Central Punjab\nLahore division\nAreas: | 2\nRegion: | South Punjab";
    // Two levels are involved here: the sectors are left out, but the area headings stay, each
    // with its own number of sectors.
    QTest::newRow("regions and sectors")
        << &C::rpt_RegionVsAreaVsTown_Report << FillMaker(regionsAreasSectors)
        << "11 | Akbari Mandi | Old grain market"
        << "Area: | Lahore\nSectors: | 2\nArea: | Kamoke\nSectors: | 0";
    QTest::newRow("party types")
        << &C::rpt_Parties_Report << FillMaker(partyTypes) << "1 | 1001 | Haji Bashir & Sons"
        << "Party Type: | Commission Agents | Arhtis of the grain market\nParties: | 2";
}

// Reads the same report twice, with the flag off and then on, and compares what is printed.
void TestRavelkoParties::summarizeFlag() {
    QFETCH(Method, method);
    QFETCH(FillMaker, fill);
    QFETCH(QString, line);
    QFETCH(QString, count);
    auto r = make(method, fill());
    // Shows that the line is there at first. Without this check a misspelt line would be absent in
    // both runs and the test would pass for no reason.
    QVERIFY(allText(*r).contains(line));
    // Formulas are counted from 1, so this replaces the false that the fixtures pass as their
    // third one. The rows are not filled in again; the next reading of the text has to lay the
    // report out with the new value.
    r->FormulaFields().Item(3).Text = true;
    const QString summarized = allText(*r);
    QVERIFY2(!summarized.contains(line), qPrintable(summarized));
    // The counts must be taken from the rows although these are not printed: 2 areas for Central
    // Punjab, not 0.
    QVERIFY2(summarized.contains(count), qPrintable(summarized));
    // The column captions of the lines go with them.
    QVERIFY2(!summarized.contains(QStringLiteral("Description")), qPrintable(summarized));
}

// Pairs each party-wise report with its area-wise form and gives both the same two parties, so
// that the area and sector lines are all that the second adds.
void TestRavelkoParties::areaWiseAddsGroupsToPartyWise_data() {
    QTest::addColumn<Method>("partyWise");
    QTest::addColumn<Method>("areaWise");
    QTest::addColumn<FillMaker>("fill");
    QTest::addColumn<FillMaker>("areaFill");
    using C = Cls_Accounts;
    // Both are given the same two parties, the area-wise one under one area and sector.
    auto twoParties = [](FillMaker area) {
        // Wraps the area fixture in a new function. The fixture is captured by value, as the
        // wrapper is called later, when the row runs and this lambda's argument is gone.
        return FillMaker([area] {
            Fill f = area();
            // Drops the party that withAreas() appended, which leaves the two Lahore parties of
            // the party-wise fixture.
            f.rows.removeLast();
            return f;
        });
    };
    QTest::newRow("summary ledger") << &C::rpt_PartyWiseLedgerReport << &C::rpt_AreaWisePartyLedgerReport
                                    << FillMaker(partyLedger) << twoParties(areaLedger);
    // The two fixtures have their date and description columns in different order, yet the printed
    // lines have to be equal.
    QTest::newRow("detail ledger") << &C::rpt_PartyWiseDetailLedgerReport
                                   << &C::rpt_AreaWisePartyDetailLedgerReport << FillMaker(partyDetailLedger)
                                   << twoParties(areaDetailLedger);
    QTest::newRow("activity") << &C::rpt_PartyWiseActivtyReport << &C::rpt_AreaWisePartyActivityReport
                              << FillMaker(partyActivity) << twoParties(areaActivity);
    QTest::newRow("sales and recovery")
        << &C::rpt_PartyWiseSaleAndRecoveryReport << &C::rpt_AreaWiseSaleAndRecoveryReport
        << FillMaker(partySalesRecovery) << twoParties(areaSalesRecovery);
}

// Looks for the lines of the party-wise report, one after another, in the area-wise text. Lines
// that are extra there, such as area and sector totals, are passed over.
void TestRavelkoParties::areaWiseAddsGroupsToPartyWise() {
    QFETCH(Method, partyWise);
    QFETCH(Method, areaWise);
    QFETCH(FillMaker, fill);
    QFETCH(FillMaker, areaFill);
    auto a = make(partyWise, fill());
    auto b = make(areaWise, areaFill());
    QStringList party = allText(*a).split(QLatin1Char('\n'));
    const QStringList area = allText(*b).split(QLatin1Char('\n'));
    // The second line is the title, which differs between the two reports by design; the company
    // above it and the period below it are the same and stay in the comparison.
    party.removeAt(1); // the title
    // Every line of the party-wise report stands in the area-wise one, in the same order.
    qsizetype at = 0;
    // The footer is among the lines compared, so the added group lines must not push the area-wise
    // report to another number of pages.
    for (const QString& line : party) {
        // The search begins after the last match and gives -1 when nothing is left to find, which
        // covers both a missing line and one that comes too early.
        const qsizetype found = area.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: %1\n--- in:\n%2")
                                            .arg(line, area.join(QLatin1Char('\n')))));
        // Going one past the match means a line that occurs twice in the first report needs two
        // occurrences in the second.
        at = found + 1;
    }
    // The loop would also be satisfied by a report without any groups, so their headings are
    // checked separately.
    QVERIFY(area.contains(QStringLiteral("Area: | Lahore")));
    QVERIFY(area.contains(QStringLiteral("Sector: | Akbari Mandi")));
}

// The fixtures chosen here end with a row of another group, which the test then moves between the
// rows of the first.
void TestRavelkoParties::groupsTakeTheirRowsInAnyOrder_data() {
    QTest::addColumn<Method>("method");
    QTest::addColumn<FillMaker>("fill");
    using C = Cls_Accounts;
    // The last row is of another area (or sector) than the two before it.
    QTest::newRow("area-wise summary ledger") << &C::rpt_AreaWisePartyLedgerReport << FillMaker(areaLedger);
    QTest::newRow("area-wise detail ledger")
        << &C::rpt_AreaWisePartyDetailLedgerReport << FillMaker(areaDetailLedger);
    // Here the group also includes the party: Bashir has two bills, and his opening must still be
    // taken once when another party's bill comes between them.
    QTest::newRow("area-wise outstandings") << &C::rpt_AreaWisePartyOutStandingsReport
                                            << FillMaker(areaOutstandings);
    // The list fixture has a single sector, so a party of a second one is appended; without it
    // there would be nothing to interleave.
    QTest::newRow("parties list by sector") << &C::rpt_PartyListReport << FillMaker([] {
        Fill f = partyListUrdu();
        f.rows.append({"Depalpur", 3003, "Depalpur Traders", QStringLiteral("دیپالپور ٹریڈرز"), kNull, kNull});
        return f;
    });
}

// Lays out the same rows in two orders and requires the same text, down to serial numbers, totals
// and page footers.
void TestRavelkoParties::groupsTakeTheirRowsInAnyOrder() {
    QFETCH(Method, method);
    QFETCH(FillMaker, fill);
    const Fill grouped = fill();
    Fill interleaved = grouped;
    // The last row goes to index 1, so rows of groups A, A, B arrive as A, B, A. A layout that
    // opens a group whenever the value changes would print A twice with half a total each. The
    // first row stays in front, so A comes first in both orders.
    interleaved.rows.move(interleaved.rows.size() - 1, 1);
    auto a = make(method, grouped);
    auto b = make(method, interleaved);
    QCOMPARE(allText(*b), allText(*a));
}

// Fills one party's ledger over several pages and checks the frame of each page, the number of
// lines and the balance at chosen points.
void TestRavelkoParties::longDetailLedgerCarriesBalanceAcrossPages() {
    Fill f = partyDetailLedger();
    f.rows.clear();
    // One party, opening 1,000.00 Cr, then 120 lines: 250.50 debit and 100.00 credit alternating.
    for (int i = 0; i < 120; ++i) {
        // Index 0 is a debit, so the odd-numbered lines are debits and the even-numbered ones
        // credits.
        const bool dr = i % 2 == 0;
        f.rows.append({5, "1001", "Haji Bashir & Sons", -1000, dr ? 250.5 : 0.0, dr ? 0.0 : 100.0,
                       QStringLiteral("Line %1").arg(i + 1), day(1 + i % 28)});
    }
    auto r = make(&Cls_Accounts::rpt_PartyWiseDetailLedgerReport, f);
    const int pages = r->pageCount();
    // Fewer than two pages would leave the carrying over untested.
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    int lines = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList text = r->pageText(p).split(QLatin1Char('\n'));
        // value() gives an empty string when a page has too few lines, so a short page fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(text.value(0), kCompany);
        QCOMPARE(text.value(3), QStringLiteral("Date | Description | Debit | Credit | Balance"));
        // The total number of pages has to be known on the first page already, so the footer also
        // shows that it is counted before the text is made.
        QVERIFY(text.last().endsWith(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)));
        for (const QString& line : text)
            lines += line.contains(QStringLiteral(" | Line ")) ? 1 : 0;
    }
    // The sum over all pages shows that no line is dropped or repeated where a page ends.
    QCOMPARE(lines, 120);
    // 60 x 250.50 - 60 x 100.00 - 1,000.00 = 8,030.00 Dr, on the last line and as closing balance.
    const QString last = r->pageText(pages - 1);
    QVERIFY2(last.contains(QStringLiteral("Line 120 |  | 100.00 | 8,030.00 | Dr\n"
                                          "Total | 15,030.00 | 6,000.00\n"
                                          "Closing Balance | 8,030.00 | Dr")),
             qPrintable(last));
    // Where the balance turns from credit to debit: -1,000 + 5 x 250.50 - 5 x 100.00 after line 10.
    const QString all = allText(*r);
    // After ten lines the balance is -1,000 + 1,252.50 - 500 = -247.50, shown without a minus sign
    // and marked Cr.
    QVERIFY(all.contains(QStringLiteral("Line 10 |  | 100.00 | 247.50 | Cr\n")));
    // The next debit takes it over zero, -247.50 + 250.50 = 3.00, and the mark must change to Dr
    // on that same line.
    QVERIFY(all.contains(QStringLiteral("Line 11 | 250.50 |  | 3.00 | Dr\n")));
}

// Gives the bounds of the name column for two Urdu layouts. They repeat the position set in the
// layout, so moving the column there means changing the numbers here.
void TestRavelkoParties::urduNamesAlignRight_data() {
    QTest::addColumn<Method>("method");
    QTest::addColumn<FillMaker>("fill");
    // Index of the fixture's column that holds the printed name: AccountTitle in the balances, but
    // Address in the party list, which delivers the Urdu name there. Both happen to be 3.
    QTest::addColumn<int>("nameColumn");
    QTest::addColumn<double>("columnLeft"); // mm from the page's left edge
    QTest::addColumn<double>("columnRight");
    using C = Cls_Accounts;
    QTest::newRow("current balances")
        << &C::rpt_PartyWiseEndingBalanceReportA << FillMaker(currentBalancesUrdu) << 3 << 162.3 << 191.7;
    QTest::newRow("party list") << &C::rpt_PartyListReport << FillMaker(partyListUrdu) << 3 << 89.0 << 167.0;
}

// A short Urdu name lands at the right end of its column: the pixels it adds lie there.
void TestRavelkoParties::urduNamesAlignRight() {
    QFETCH(Method, method);
    QFETCH(FillMaker, fill);
    QFETCH(int, nameColumn);
    QFETCH(double, columnLeft);
    QFETCH(double, columnRight);
    // The copy is changed by the render function below, so the fill must not be const.
    Fill f = fill();
    // With one row left, a change of the name alters a single printed line.
    f.rows.resize(1);
    auto r = make(method, f);
    QVERIFY(r->pageText(0).contains(f.title)); // the Urdu title is on the page
    // One pixel is 0.25 mm, fine enough for the tolerances of 0.5 and 3 mm used below.
    const double perMm = 4;
    // Puts a name into the first row, fills the same report again and returns its first page as an
    // image. Everything but the name stays equal between two calls, so a difference between the
    // images comes from the name.
    auto render = [&](const QVariant& name) {
        f.rows[0][nameColumn] = name;
        apply(*r, f);
        QImage page((r->pageSizeMm() * perMm).toSize(), QImage::Format_RGB32);
        // The pixels of a new image are undefined; unfilled, two pages could differ where nothing
        // was drawn.
        page.fill(Qt::white);
        QPainter painter(&page);
        r->renderPage(&painter, 0, perMm);
        return page;
    };
    // The page with a null name serves as the background to compare with, so captions, rules and
    // amounts drop out without their positions being known.
    const QImage without = render(QVariant());
    const QImage with = render(QStringLiteral("ملک"));
    // The bounds start crossed over, left at the page's width and right at -1, so the first
    // differing pixel sets both.
    int left = with.width(), right = -1;
    // The whole page is scanned and not just the column, so ink that lands outside the column is
    // noticed as well.
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Equal images would leave right at -1, which means the name was not drawn at all; that is
    // told apart from a name in the wrong place.
    QVERIFY(right >= 0);
    const double leftMm = left / perMm, rightMm = right / perMm;
    // The right edge may lie up to 3 mm before the column's end, or 0.5 mm beyond it. For the
    // balances, with the column ending at 191.7 mm, that is 188.7 to 192.2 mm.
    QVERIFY2(rightMm <= columnRight + 0.5 && rightMm >= columnRight - 3,
             qPrintable(QStringLiteral("%1..%2").arg(leftMm).arg(rightMm)));
    // The left edge has to be past the middle of the column, 177 mm for the balances and 128 mm
    // for the party list. Text stretched over the full width would meet the check above but fail
    // here.
    QVERIFY2(leftMm > columnLeft + (columnRight - columnLeft) / 2,
             qPrintable(QStringLiteral("%1..%2").arg(leftMm).arg(rightMm)));
}

// Makes this file a test program of its own, with the application object that text layout and
// painting need; the .moc file below brings in the generated code for the class defined above.
QTEST_MAIN(TestRavelkoParties)
#include "tst_ravelko_parties.moc"
