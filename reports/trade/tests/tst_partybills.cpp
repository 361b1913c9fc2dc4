// The party bills on the small book: each print style's rows, the line party's opening as of From,
// the panel's levels on the document's or the line's party, and the reports' titles, formula texts
// and laid-out pages.
#include "frame/core/AppSettings.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "reportlib/Cls_Accounts.h"
#include "reports/trade/core/PartyBills.h"
#include "reports/trade/tests/PartyBook.h"
#include "reports/trade/tests/ReportText.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace reports::trade;
using namespace partybook;
using namespace reporttext;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

Choice chosen(qint64 key, const char* text) {
    return {key, str(text)};
}

const QDate kNinth(2025, 7, 9);

} // namespace

class TestPartyBills : public QObject {
    Q_OBJECT

    Book m_book;
    Bills m_bills;

    QStringList rows(const PartyPeriod& period, BillStyle style) const {
        const auto rpt = partyBillsReport(period, style);
        return rpt ? rowLines(rpt->rows()) : QStringList{};
    }
    // The line styles' period: from the 9th, so the trading voucher of the 2nd stays out.
    PartyPeriod fromNinth() const { return {{}, kNinth, kWorking}; }
    QString id(int key) const { return QString::number(key); }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 0)));
        m_book = build();
        m_bills = addBills(m_book);
        frame::AppSettings.CompanyName = str("Munaro Traders");
        frame::AppSettings.LetterHeadFooter = str("Main Bazar");
        frame::AppSettings.CompanyNameUrdu = str("منارو ٹریڈرز");
        frame::AppSettings.LetterHeadFooterUrdu = str("مین بازار");
    }
    void cleanup() { db::clock::setFixed({}); }
    void cleanupTestCase() { db::closeShared(); }

    void styleNames() {
        QCOMPARE(billStyleNames(),
                 (QStringList{str("Purchase Summary Report"), str("Purchase Detail Report"),
                              str("Sales Summary Report"), str("Sales Detail Report"),
                              str("Purchase Detail A"), str("Purchase Detail B"), str("Purchase Detail C")}));
    }

    // One row per document under its own party, its stored totals read exactly; a document
    // without lines is listed too.
    void purchaseSummary() {
        QCOMPARE(rows({{}, kSessionStart, kWorking}, BillStyle::PurchaseSummary),
                 (QStringList{id(m_bills.purchase1) + " | 1 | 2025-07-08 | " + id(m_book.bashir) +
                                  " | Bashir | 1100.0000 | 10.1000 | 0.0000 | 20.2000 | 1130.3000 | 100.0000",
                              id(m_bills.purchase2) + " | 2 | 2025-07-15 | " + id(m_book.zero) +
                                  " | Zero Sum | 0.0000 | 0.0000 | 0.0000 | 0.0000 | 20.2000 | 0.0000"}));
    }

    // Every SALES document: the plain sale, the daily summary under its counter party and its credit
    // sale under the customer.
    void salesSummary() {
        QCOMPARE(
            rows({{}, kSessionStart, kWorking}, BillStyle::SalesSummary),
            (QStringList{id(m_bills.sale1) + " | 1 | 2025-07-09 | " + id(m_book.akram) +
                             " | Akram | 2000.0000 | 0.0000 | 0.0000 | 0.0000 | 2000.0000 | 500.0000",
                         id(m_bills.dsr) + " | 7 | 2025-07-09 | " + id(m_book.chaudhry) +
                             " | Chaudhry | 1800.0000 | 0.0000 | 0.0000 | 0.0000 | 1800.0000 | 1779.8000",
                         id(m_bills.credit) + " | 7 | 2025-07-09 | " + id(m_book.zero) +
                             " | Zero Sum | 0.0000 | 0.0000 | 0.0000 | 0.0000 | 20.2000 | 0.0000"}));
    }

    // Per document and product: quantities and weights summed, the rate a plain average (1 bag at
    // 100 and 3 at 200 give 150); documents without lines give no row.
    void details_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("purchases") << int(BillStyle::PurchaseDetail)
                                   << QStringList{str("Bashir | 1 | 2025-07-08 | Rice | 1 | 4 | 160 | 150"),
                                                  str("Bashir | 1 | 2025-07-08 | Wheat | 2 | 2 | 80 | 200")};
        QTest::newRow("sales") << int(BillStyle::SalesDetail)
                               << QStringList{str("Akram | 1 | 2025-07-09 | Rice | 1 | 2 | 80 | 1000"),
                                              str("Chaudhry | 7 | 2025-07-09 | Wheat | 2 | 3 | 120 | 600")};
    }
    void details() {
        QFETCH(int, style);
        QFETCH(QStringList, expected);
        const auto rpt = partyBillsReport({{}, kSessionStart, kWorking}, BillStyle(style));
        QVERIFY(rpt);
        QStringList got;
        for (const QVariantList& row : rpt->rows().toList())
            got << QStringList{row[1].toString(), row[3].toString(), row[4].toDate().toString(Qt::ISODate),
                               row[7].toString(), row[6].toString(), row[8].toString(),
                               row[9].toString(), row[10].toString()}
                       .join(str(" | "));
        QCOMPARE(got, expected);
    }

    // Every line that names a party, under that party whatever the document names; the two alike
    // lines of the trading voucher stay two rows. The AmountAcc nobody writes is listed as stored:
    // none.
    void detailA() {
        const QString akram = id(m_book.akram) + " | 1 | Akram | اكرم | " + id(m_bills.rice) + " | Rice | ";
        const QString bashir =
            id(m_book.bashir) + " | 2 | Bashir | بشير | " + id(m_bills.rice) + " | Rice | ";
        QCOMPARE(rows(fromNinth(), BillStyle::DetailA),
                 (QStringList{
                     id(m_bills.psv1) + " | 1 | 2025-07-09 | " + akram + "5 | 950 | 4750.0000 | ",
                     id(m_bills.psv1) + " | 1 | 2025-07-09 | " + akram + "5 | 950 | 4750.0000 | ",
                     id(m_bills.sale1) + " | 1 | 2025-07-09 | " + bashir + "2 | 1000 | 2000.0000 | ",
                     id(m_bills.psv1) + " | 1 | 2025-07-09 | " + bashir + "10 | 900 | 9000.0000 | ",
                     id(m_bills.psv2) + " | 2 | 2025-07-15 | " + bashir + "4 | 900 | 3600.0000 | "}));
    }

    // The stored figures the summaries and style A list as they are, none included: no figure
    // where nothing is stored, not 0.00 (the page and its totals alike).
    void storedNulls_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("purchases") << int(BillStyle::PurchaseSummary)
                                   << str("Bardana = NULL, Commission = NULL, Tulai = NULL, CashReceived = NULL")
                                   << str("1 | 2025-07-08 | Bashir | 1100.0000 |  |  |  | 1130.3000 | ")
                                   << str("08-Jul-2025 | 1 | 1,100.00 |  |  |  | 1,130.30 | ");
        QTest::newRow("sales") << int(BillStyle::SalesSummary) << str("CashReceived = NULL, Bardana = NULL")
                               << str("1 | 2025-07-09 | Akram | 2000.0000 |  | 0.0000 | 0.0000 | 2000.0000 | ")
                               << str("09-Jul-2025 | 1 | 2,000.00 |  | 0.00 | 0.00 | 2,000.00 | ");
    }
    void storedNulls() {
        QFETCH(int, style);
        QFETCH(QString, blank);
        QFETCH(QString, row);
        QFETCH(QString, line);
        db::exec(str("UPDATE data_SalesInfo SET ") + blank + str(" WHERE SalesID IN (?, ?)"),
                 {m_bills.purchase1, m_bills.sale1});
        const auto rpt = partyBillsReport({{}, kSessionStart, kWorking}, BillStyle(style));
        QVERIFY(rpt);
        QStringList got = rowLines(rpt->rows());
        for (QString& r : got)
            r = r.section(str(" | "), 1, 2) + str(" | ") + r.section(str(" | "), 4);
        QVERIFY2(got.contains(row), qPrintable(got.join(u'\n')));
        QVERIFY2(pageLines(*rpt).contains(line), qPrintable(pageLines(*rpt).join(u'\n')));
    }

    // Per line party and rate, with the party account's opening as of From on each row; the
    // AmountAcc nobody writes sums to 0.
    void detailB() {
        QCOMPARE(
            rows(fromNinth(), BillStyle::DetailB),
            (QStringList{
                id(m_book.akram) + " | 1 | Akram | اكرم | 3000.0000 | 10 | 950 | 9500.0000 | 0.0000",
                id(m_book.bashir) + " | 2 | Bashir | بشير | -500.0000 | 14 | 900 | 12600.0000 | 0.0000",
                id(m_book.bashir) + " | 2 | Bashir | بشير | -500.0000 | 2 | 1000 | 2000.0000 | 0.0000"}));
    }

    void detailC() {
        const QString akram = id(m_book.akram) + " | 1 | Akram | اكرم | 3000.0000 | ";
        const QString bashir = id(m_book.bashir) + " | 2 | Bashir | بشير | -500.0000 | ";
        QCOMPARE(rows(fromNinth(), BillStyle::DetailC),
                 (QStringList{akram + "2025-07-09 | 5 | 950 | 4750.0000 | 0.0000",
                              akram + "2025-07-09 | 5 | 950 | 4750.0000 | 0.0000",
                              bashir + "2025-07-09 | 2 | 1000 | 2000.0000 | 0.0000",
                              bashir + "2025-07-09 | 10 | 900 | 9000.0000 | 0.0000",
                              bashir + "2025-07-15 | 4 | 900 | 3600.0000 | 0.0000"}));
    }

    // A voucher line dated on From stays out of the opening, one the day before counts; a party
    // with an opening but no line in the period is not listed.
    void openingAsOfFrom_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("opening");
        QTest::newRow("PV-1 on From") << QDate(2025, 7, 10) << str("-500.0000");
        QTest::newRow("PV-1 the day before") << QDate(2025, 7, 11) << str("-1300.0000");
        QTest::newRow("CP-1 the day before too") << QDate(2025, 7, 13) << str("-800.0000");
    }
    void openingAsOfFrom() {
        QFETCH(QDate, from);
        QFETCH(QString, opening);
        for (BillStyle style : {BillStyle::DetailB, BillStyle::DetailC}) {
            const QStringList got = rows({{}, from, kWorking}, style);
            QCOMPARE(got.size(), 1);
            QVERIFY2(got.first().startsWith(id(m_book.bashir) + " | 2 | Bashir | بشير | " + opening),
                     qPrintable(got.first()));
        }
    }

    // The panel's levels test the document's party on the bill styles and the line's party on the
    // line styles.
    void panelLevels_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("level"); // 0 region, 1 sector, 2 party, 3 party type
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("count");
        QTest::newRow("purchases of the North") << int(BillStyle::PurchaseSummary) << 0 << "North" << 0;
        QTest::newRow("sales of the North") << int(BillStyle::SalesSummary) << 0 << "North" << 2;
        QTest::newRow("lines of the South") << int(BillStyle::DetailA) << 0 << "South" << 3;
        QTest::newRow("lines of the North") << int(BillStyle::DetailA) << 0 << "North" << 3;
        QTest::newRow("lines of Anarkali") << int(BillStyle::DetailC) << 1 << "Anarkali" << 1;
        QTest::newRow("Akram's lines") << int(BillStyle::DetailB) << 2 << "Akram" << 1;
        QTest::newRow("suppliers' sales") << int(BillStyle::SalesDetail) << 3 << "Suppliers" << 0;
        QTest::newRow("customers' sales") << int(BillStyle::SalesDetail) << 3 << "Customers" << 2;
    }
    void panelLevels() {
        QFETCH(int, style);
        QFETCH(int, level);
        QFETCH(QString, which);
        QFETCH(int, count);
        PartyPeriod period{{}, kSessionStart, kWorking};
        const QMap<QString, int> keys{
            {str("North"), m_book.north},         {str("South"), m_book.south},
            {str("Anarkali"), m_book.anarkali},   {str("Akram"), m_book.akram},
            {str("Suppliers"), m_book.suppliers}, {str("Customers"), m_book.customers}};
        const Choice choice{keys.value(which), which};
        (level == 0   ? period.parties.region
         : level == 1 ? period.parties.sector
         : level == 2 ? period.parties.party
                      : period.parties.partyType) = choice;
        QCOMPARE(rows(period, BillStyle(style)).size(), count);
    }

    // The English styles: their template, title and the criteria line; nothing found, no report.
    void englishReports() {
        PartyPeriod period{{}, kSessionStart, kWorking};
        period.parties.region = chosen(m_book.south, "South");
        auto rpt = partyBillsReport(period, BillStyle::PurchaseSummary);
        QVERIFY(rpt);
        QCOMPARE(rpt->name(), str("rpt_PartyWisePurchaseSummarize2"));
        QCOMPARE(rpt->reportTitle(), str("Party Wise Bills Summraize Report"));
        QCOMPARE(rpt->formulaValue(0).toString(), str("Munaro Traders"));
        QCOMPARE(rpt->formulaValue(1).toString(),
                 str("Region : South,  Date From: 01-Jul-2025 To 20-Jul-2025"));
        QCOMPARE(rpt->formulaValue(2).toString(), str("Main Bazar"));
        rpt = partyBillsReport({{}, kNinth, {}}, BillStyle::SalesDetail);
        QCOMPARE(rpt->name(), str("rpt_PartyWisePurchaseDetail"));
        QCOMPARE(rpt->reportTitle(), str("Party Wise Bills Detail Report"));
        QCOMPARE(rpt->formulaValue(1).toString(), str(" Dated: 09-Jul-2025"));
        period.parties.region = chosen(m_book.north, "North");
        QVERIFY(!partyBillsReport(period, BillStyle::PurchaseDetail));
    }

    // Styles A and C: the chosen sector's Urdu remarks as title (empty without a sector), the Urdu
    // company texts and caption. Style B keeps what its template holds.
    void urduReports() {
        PartyPeriod period = fromNinth();
        auto rpt = partyBillsReport(period, BillStyle::DetailA);
        QCOMPARE(rpt->name(), str("rpt_PartyListReportC"));
        QCOMPARE(rpt->reportTitle(), QString());
        QCOMPARE(rpt->formulaValue(0).toString(), str("منارو ٹریڈرز"));
        QCOMPARE(rpt->formulaValue(1).toString(), str("اُدھار كھاتہ جات لسٹ رپورٹ"));
        QCOMPARE(rpt->formulaValue(2).toString(), str("مین بازار"));
        period.parties.sector = chosen(m_book.mallRoad, "Mall Road");
        rpt = partyBillsReport(period, BillStyle::DetailC);
        QCOMPARE(rpt->name(), str("rpt_PartyListReportE"));
        QCOMPARE(rpt->reportTitle(), str("مال روڈ"));
        QCOMPARE(rpt->rows().rowCount(), 2);

        rpt = partyBillsReport(period, BillStyle::DetailB);
        const auto plain = ravelko::instance().rpt_PartyListReportD();
        QCOMPARE(rpt->name(), str("rpt_PartyListReportD"));
        QCOMPARE(rpt->reportTitle(), plain->reportTitle());
        for (int field = 0; field < 3; ++field)
            QCOMPARE(rpt->formulaValue(field), plain->formulaValue(field));
    }

    // The laid-out pages: the summary's totals to the last digit, and the lines by party with their
    // openings.
    // One party's bills of every style read the masters by key: SQLite builds no view whole for them
    // (a view that is a join, on the right of a LEFT JOIN, is made in full before the first row).
    void onePartyBuildsNoViewWhole_data() {
        QTest::addColumn<int>("style");
        const QStringList names = billStyleNames();
        for (int i = 0; i < names.size(); ++i)
            QTest::newRow(names[i].toUtf8().constData()) << i;
    }
    void onePartyBuildsNoViewWhole() {
        QFETCH(int, style);
        if (db::driver() != db::Driver::SQLite)
            QSKIP("the plans read here are SQLite's");
        PartyPeriod period{{}, kSessionStart, kWorking};
        period.parties.party = chosen(m_book.bashir, "Bashir");
        const Statement s = partyBillsQuery(period, static_cast<BillStyle>(style));
        const QStringList plan = testsupport::sqlitePlan(s.text, s.params);
        QVERIFY(!plan.isEmpty());
        for (const QString& step : plan)
            QVERIFY2(!step.startsWith(str("MATERIALIZE")) && !step.startsWith(str("CO-ROUTINE")),
                     qPrintable(plan.join(str("\n"))));
    }

    void laidOut() {
        auto rpt = partyBillsReport({{}, kSessionStart, kWorking}, BillStyle::PurchaseSummary);
        QCOMPARE(pageLines(*rpt), expectedLines(str("party_bills_summary.txt")));
        rpt = partyBillsReport(fromNinth(), BillStyle::DetailB);
        QCOMPARE(pageLines(*rpt), expectedLines(str("party_bills_b.txt")));
    }
};

QTEST_MAIN(TestPartyBills)
#include "tst_partybills.moc"
