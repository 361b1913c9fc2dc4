// The balance sheet, the general-head balances, the daily vouchers and the purchase and sales
// summary over the fixture book.
#include "frame/core/AppSettings.h"
#include "platform/db/Clock.h"
#include "platform/db/Currency.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reports/accounting/core/Balances.h"
#include "reports/accounting/core/DailyVouchers.h"
#include "reports/accounting/core/TrialBalance.h"
#include "reports/accounting/tests/Book.h"
#include "tests/support/Fixture.h"
#include "tests/support/TestDb.h"

#include <QFile>
#include <QtTest>

using namespace reports;
using namespace reports::accounting;
using namespace bookfixture;
using frame::ReportFilters;

// QTest::addColumn and QFETCH carry these types through Qt's meta-type system. The macro
// specialises a Qt template, so it has to stand at global scope, above the unnamed namespace, and
// name each type in full.
Q_DECLARE_METATYPE(reports::accounting::VoucherOrigin)
Q_DECLARE_METATYPE(reports::accounting::DailyVouchersStyle)

namespace {

// Used by nilBalancesAreLeftOut for an account it adds itself, so the number must stay clear of
// 130001 and 130002, which the fixture book already holds under Customers.
constexpr int kNil = 130003;

// Decodes as UTF-8 because some of the texts are Urdu; a Latin-1 conversion would garble them and
// no comparison with the database or a report would hold.
QString str(const char* text) {
    return QString::fromUtf8(text);
}

// Joins the text of all pages into one list without blank lines. It must split just as
// expectedLines does, or equal texts would differ. Where a page ends is lost, so a moved page
// break alone does not fail a comparison.
QStringList pageLines(report::Report& report) {
    QStringList lines;
    for (int page = 0; page < report.pageCount(); ++page)
        lines += report.pageText(page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines;
}

QStringList expectedLines(const QString& name) {
    QFile file(QStringLiteral(EXPECTED_DIR "/") + name);
    // An unreadable file becomes a one-line list instead of an empty one, so the QCOMPARE fails
    // with the file's name in its message and cannot match a report that printed nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {str("missing expected file ") + name};
    // The file is opened without QIODevice::Text, so line ends are not translated: a file saved
    // with CRLF would keep a carriage return on each line and match nothing.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Each row's columns joined by blanks, money in its plain form.
// "Title amount" per row of a report's two-column rows.
QStringList amountRows(const report::Rows& rows) {
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, 0).toString() + QLatin1Char(' ') +
                   db::Currency::fromVariant(rows.value(r, 1)).toPlainString();
    return out;
}

// Runs the statement and turns each record into one string for QCOMPARE. The money list holds
// zero-based column positions, so it has to be adjusted when a query gains or loses a column
// before them.
QStringList rowsOf(const Statement& query, const QList<int>& money = {}) {
    const db::Recordset rows = db::Recordset::open(query.text, query.params);
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.fieldCount(); ++c) {
            const QVariant v = rows.at(r, c);
            // Money is tested before the type, so a listed column goes through Currency whatever
            // type the driver returned. The plain form has no padding zeros: 30.30 reads "30.3"
            // and nil reads "0".
            if (money.contains(c))
                cells << db::Currency::fromVariant(v).toPlainString();
            else if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
                cells << v.toDate().toString(Qt::ISODate);
            else
                cells << v.toString();
        }
        // Empty cells still get their separator. An empty title therefore shows as two blanks in a
        // row and an empty last column as a trailing blank, and the expected strings below must
        // keep both.
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace

// Each test builds its filters with period(), runs a query or a report over the book that init()
// has just built, and compares flattened strings. The expected figures hang together: at the
// session's start the listed openings sum to -10000, which the cash account's 10000 brings to nil.
// A changed voucher in the book therefore moves several tests at once.
class TestBalanceQueries : public QObject {
    Q_OBJECT

    Book m_book;

    // Takes the session id from m_book, so it gives a usable filter only after init() has run. To
    // defaults to the working day; business unit and decimals keep their defaults until a test
    // sets them.
    ReportFilters period(const QDate& from, const QDate& to = kWorking) const {
        ReportFilters f;
        f.sessionId = m_book.session;
        f.sessionTitle = str("Session 2025");
        f.from = from;
        f.to = to;
        return f;
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, which is why
    // tests may rename accounts or add vouchers without upsetting the next one.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // Pinned before build(), so whatever asks db::clock sees the working day at 09:00, on
        // whichever day the tests are run.
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 0)));
        m_book = build();
    }
    void cleanup() { db::clock::setFixed({}); }
    void cleanupTestCase() { db::closeShared(); }

    // Detail accounts but the cash accounts, whose balance is not nil; by title.
    void balanceSheetRows() {
        ReportFilters f = period(kSessionStart);
        // The columns are number, title, opening, credits and debits, and the rows stand by title.
        // Credits come before debits: Akram's 1500 is the receipt CR-1, and 3700 is 2500 from SV-1
        // plus 1200 from TV-1, which closes him at 2000 - 1500 + 3700 = 4200.
        QCOMPARE(rowsOf(balanceSheetQuery(f, false), {2, 3, 4}),
                 (QStringList{"130001 Akram Traders 2000 1500 3700", "120002 Bank Alfalah 5000 0 1000",
                              "210001 Bashir & Sons -3000 2900 900", "310001 Owner Capital -14000 0 0",
                              "510001 Rent 0 0 700", "150001 Rice Stock 0 0 1800", "410001 Sales 0 2600 0"}));
        // One unit: its lines only, on the openings as of From.
        f.businessUnitId = m_book.cityShop;
        // With From on 9 July the earlier vouchers move into the openings, and these take in every
        // unit: Akram has 2000 + 2500 - 1500 = 3000, Bashir -3000 - 1800 = -4800. The unit narrows
        // only the movement, so the 700 of CP-1 and the 900 of BK-1 stay while TV-1 and JV-1 drop
        // out.
        f.from = QDate(2025, 7, 9);
        QCOMPARE(
            rowsOf(balanceSheetQuery(f, false), {2, 3, 4}),
            (QStringList{"130001 Akram Traders 3000 0 0", "120002 Bank Alfalah 5000 0 0",
                         "210001 Bashir & Sons -4800 0 900", "310001 Owner Capital -14000 0 0",
                         "510001 Rent 0 0 700", "150001 Rice Stock 1800 0 0", "410001 Sales -2500 0 0"}));
        // The Urdu rows by number, under the Urdu title where there is one.
        db::exec(str("UPDATE Accounts SET Description = NULL WHERE AccountNo = ?"), {kBank});
        db::exec(str("UPDATE Accounts SET Description = ? WHERE AccountNo = ?"), {str("اکرم"), kAkram});
        const QStringList urdu = rowsOf(balanceSheetQuery(f, true), {2, 3, 4});
        // A NULL Description falls back to the English title, as for the bank. Rice Stock, whose
        // Description this test leaves alone, comes out with an empty title, hence the two blanks
        // after its number.
        QCOMPARE(urdu.mid(0, 3),
                 (QStringList{"120002 Bank Alfalah 5000 0 0", "130001 اکرم 3000 0 0", "150001  1800 0 0"}));
    }

    // 10.10 + 20.20 - 30.30 leaves a residue in REAL sums: an account whose balance is nil is
    // listed by none of the balance reports.
    void nilBalancesAreLeftOut() {
        namespace fx = testsupport::fixture;
        fx::addAccount(kNil, str("Nil Traders"), kCustomers);
        const auto amount = [](const char* text) { return db::Currency::fromString(str(text)); };
        // addTransfer takes the debited account first and the credited one second. The first two
        // transfers debit the account with 30.30 in all and the third credits the same sum, so
        // only binary rounding can keep its balance from being nil.
        fx::addTransfer(m_book.session, str("JV-7"), QDate(2025, 7, 4), kNil, kSales, amount("10.10"));
        fx::addTransfer(m_book.session, str("JV-8"), QDate(2025, 7, 4), kNil, kSales, amount("20.20"));
        fx::addTransfer(m_book.session, str("JV-9"), QDate(2025, 7, 4), kSales, kNil, amount("30.30"));
        // Finds AccountNo by name, so that one helper serves three queries whose columns need not
        // stand in the same places.
        const auto accounts = [](const Statement& query) {
            const db::Recordset rows = db::Recordset::open(query.text, query.params);
            QList<qint64> out;
            for (int r = 0; r < rows.recordCount(); ++r)
                out << rows.at(r, str("AccountNo")).toLongLong();
            return out;
        };
        QVERIFY(!accounts(balanceSheetQuery(period(kSessionStart), false)).contains(kNil));
        // Shows that the query does return rows; without this the check above would also pass on
        // an empty result.
        QVERIFY(accounts(balanceSheetQuery(period(kSessionStart), false)).contains(kSales));
        HeadChoice choice;
        choice.head = kCustomers;
        QCOMPARE(accounts(headBalancesQuery(period(kSessionStart), choice)), QList<qint64>{kAkram});
        // From after the lines: a nil opening and no movement.
        QVERIFY(!accounts(trialBalanceQuery(period(QDate(2025, 7, 9)))).contains(kNil));
        // From the session's start the account has 30.30 on each side. The trial balance keeps an
        // account that moved, even though it opens and closes at nil.
        QVERIFY(accounts(trialBalanceQuery(period(kSessionStart))).contains(kNil));
        // Its figures are listed as summed and read exactly.
        const Statement trial = trialBalanceQuery(period(kSessionStart));
        const db::Recordset rows = db::Recordset::open(trial.text, trial.params);
        QStringList nil;
        for (int r = 0; r < rows.recordCount(); ++r)
            if (rows.at(r, str("AccountNo")).toLongLong() == kNil)
                for (const char* figure : {"OpeningBal", "Debit", "Credit"})
                    nil << db::Currency::fromVariant(rows.at(r, str(figure))).toPlainString();
        // Opening, debit and credit in the order of the loop above. A residue left in any of the
        // three sums would show here as extra digits.
        QCOMPARE(nil, (QStringList{"0", "30.3", "30.3"}));
        ReportFilters f = period(kSessionStart);
        f.decimals = 2;
        auto rpt = balanceSheetReport(f, BalanceSheetStyle::A);
        QVERIFY(rpt);
        QVERIFY(!pageLines(*rpt).join(QLatin1Char('\n')).contains(str("Nil Traders")));
    }

    void balanceSheetCriteria_data() {
        QTest::addColumn<bool>("unit");
        QTest::addColumn<bool>("urdu");
        QTest::addColumn<QString>("text");
        // The double blank before "Date From" belongs to the expected text. The Urdu row also has
        // a unit chosen, but its line names none and writes the dates with dots.
        QTest::newRow("English")
            << true << false
            << str("Session: Session 2025, Bs.Unit: City Shop,  Date From: 09-Jul-2025 To 20-Jul-2025");
        QTest::newRow("Urdu") << true << true
                              << str("برائے سال:Session 2025, تاريخ: 09.07.2025 تا 20.07.2025");
    }
    void balanceSheetCriteria() {
        QFETCH(bool, unit);
        QFETCH(bool, urdu);
        QFETCH(QString, text);
        ReportFilters f = period(QDate(2025, 7, 9));
        if (unit) {
            f.businessUnitId = m_book.cityShop;
            f.businessUnitTitle = str("City Shop");
        }
        QCOMPARE(reports::accounting::balanceSheetCriteria(f, urdu), text);
    }

    void balanceSheetText() {
        ReportFilters f = period(kSessionStart);
        auto rpt = balanceSheetReport(f, BalanceSheetStyle::A);
        QVERIFY(rpt);
        QCOMPARE(pageLines(*rpt), expectedLines(str("balance_sheet_a.txt")));
        f.from = QDate(2025, 7, 9);
        rpt = balanceSheetReport(f, BalanceSheetStyle::C);
        QVERIFY(rpt);
        // Style C receives the cash opening as of From through this formula, as text with four
        // decimals: 10000 at the session's start plus the 1500 of CR-1 gives 11500.
        QCOMPARE(rpt->formulaValue(4).toString(), str("11500.0000"));
        QCOMPARE(pageLines(*rpt), expectedLines(str("balance_sheet_c.txt")));
    }

    void headBalances() {
        HeadChoice choice;
        choice.head = kCustomers;
        choice.headTitle = str("Customers");
        const ReportFilters f = period(kSessionStart);
        // The figures start at column 4 here, after three number columns and the title. The last
        // column is the date of the account's latest line, TV-1 on 12 July.
        QCOMPARE(rowsOf(headBalancesQuery(f, choice), {4, 5, 6}),
                 QStringList{"130001 130001 130001 Akram Traders 2000 1500 3700 2025-07-12"});
        // With nil balances asked for, 130002 joins the list; having no lines, it has no latest
        // date, so its row ends in a blank. The Urdu form also shortens the second number column,
        // from 130001 to 30001.
        choice.zeroBalances = true;
        choice.urdu = true;
        db::exec(str("UPDATE Accounts SET Description = ? WHERE AccountNo = ?"), {str("اکرم"), kAkram});
        QCOMPARE(rowsOf(headBalancesQuery(f, choice), {4, 5, 6}),
                 (QStringList{"130002 30002 130002  0 0 0 ",
                              "130001 30001 130001 اکرم 2000 1500 3700 2025-07-12"}));
    }

    // From inside the session the lines before it go to the opening, and the latest date is the
    // period's own: none when the account has no line in it.
    void headBalancesFromInsideTheSession_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("row");
        // The opening is 2000 + 2500 - 1500 = 3000, and TV-1 is the one line left in the period.
        QTest::newRow("a line in the period") << QDate(2025, 7, 9)
                                              << str("130001 130001 130001 Akram Traders 3000 0 1200 2025-07-12");
        // A day after TV-1 its 1200 has moved into the opening, 3000 + 1200 = 4200, and the date
        // is empty.
        QTest::newRow("none in the period") << QDate(2025, 7, 13)
                                            << str("130001 130001 130001 Akram Traders 4200 0 0 ");
    }
    void headBalancesFromInsideTheSession() {
        QFETCH(QDate, from);
        QFETCH(QString, row);
        HeadChoice choice;
        choice.head = kCustomers;
        choice.headTitle = str("Customers");
        QCOMPARE(rowsOf(headBalancesQuery(period(from), choice), {4, 5, 6}), QStringList{row});
    }

    void dailyVouchers_data() {
        QTest::addColumn<VoucherOrigin>("origin");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<DailyVouchersStyle>("style");
        QTest::addColumn<QStringList>("vouchers"); // VoucherNo AccountNo [SalesVNo]
        // No prefix is given, so the origin alone decides. CR-1, CP-1 and JV-1 are absent because
        // they are not of the posted origin. Unlike the day books, this list keeps the cash
        // account's own line, as in BK-1 120001.
        QTest::newRow("posted") << VoucherOrigin::Posted << QString() << false << DailyVouchersStyle::A
                                << QStringList{"SV-1 130001", "SV-1 410001", "PV-1 150001",
                                               "PV-1 210001", "TV-1 130001", "TV-1 210001",
                                               "TV-1 410001", "BK-1 210001", "BK-1 120001"};
        QTest::newRow("entered journal")
            << VoucherOrigin::Entered << str("JV") << true << DailyVouchersStyle::B
            << QStringList{"JV-1 120002", "JV-1 120001"};
        QTest::newRow("typed prefix, case ignored")
            << VoucherOrigin::All << str("cp") << false << DailyVouchersStyle::A
            << QStringList{"CP-1 510001", "CP-1 120001"};
        // Read as a LIKE pattern, C% would match both CP-1 and CR-1; an empty result shows that
        // the percent sign is compared as a character.
        QTest::newRow("wildcards taken literally")
            << VoucherOrigin::All << str("C%") << false << DailyVouchersStyle::A << QStringList{};
        // Pasted into the statement, the quote would end the SQL literal early. The expected
        // outcome is a query that runs and finds nothing.
        QTest::newRow("prefix with a quote")
            << VoucherOrigin::All << str("C'P") << false << DailyVouchersStyle::A << QStringList{};
        // Style C adds the sales number. The receipt shows one line, without its cash side, and
        // names the sale SV-1; BK-1 in the next row keeps both lines and names itself.
        QTest::newRow("C: cash receipt chosen") << VoucherOrigin::All << str("CR") << true
                                                << DailyVouchersStyle::C << QStringList{"CR-1 130001 SV-1"};
        QTest::newRow("C: Bejak typed") << VoucherOrigin::All << str("BK") << false << DailyVouchersStyle::C
                                        << QStringList{"BK-1 210001 BK-1", "BK-1 120001 BK-1"};
    }
    void dailyVouchers() {
        QFETCH(VoucherOrigin, origin);
        QFETCH(QString, type);
        QFETCH(bool, chosen);
        QFETCH(DailyVouchersStyle, style);
        QFETCH(QStringList, vouchers);
        VoucherChoice choice;
        choice.origin = origin;
        choice.typePrefix = type;
        choice.cashTypeChosen = chosen;
        choice.style = style;
        const Statement query = dailyVouchersQuery(period(kSessionStart), choice);
        const db::Recordset rows = db::Recordset::open(query.text, query.params);
        QStringList got;
        for (int r = 0; r < rows.recordCount(); ++r) {
            QString line = rows.at(r, str("VoucherNo")).toString() + QLatin1Char(' ') +
                           rows.at(r, str("AccountNo")).toString();
            // SalesVNo is read for style C only, the style whose expected rows carry a third part.
            if (style == DailyVouchersStyle::C)
                line += QLatin1Char(' ') + rows.at(r, str("SalesVNo")).toString();
            got << line;
            // Each line under its own account's title.
            QCOMPARE(rows.at(r, str("AccountTitle")).toString(),
                     db::scalar(str("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?"),
                                {rows.at(r, str("AccountNo"))})
                         .toString());
            // If the title were missing from both the row and the lookup, the comparison above
            // would find two empty strings equal. This check rules that out.
            QVERIFY(!rows.at(r, str("AccountTitle")).toString().isEmpty());
        }
        QCOMPARE(got, vouchers);
    }

    void dailyVouchersCriteria() {
        // When From and To are the same day the text gives one date after "Dated" instead of a
        // range.
        ReportFilters f = period(kWorking, kWorking);
        QCOMPARE(reports::accounting::dailyVouchersCriteria(f),
                 str("Session: Session 2025,  Dated: 20-Jul-2025"));
        f.from = QDate(2025, 7, 19);
        QCOMPARE(reports::accounting::dailyVouchersCriteria(f),
                 str("Session: Session 2025,  Date From: 19-Jul-2025 To 20-Jul-2025"));
    }

    void summary_data() {
        QTest::addColumn<bool>("purchases");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("cash");
        QTest::addColumn<QStringList>("income");
        QTest::addColumn<QStringList>("credit");
        // Cash lists one row per document, 800 on 5 July and 300 on 6 July, while income adds up
        // by product: Wheat is 500 + 300 = 800.
        QTest::newRow("sales") << false << kSessionStart << kWorking << QStringList{"Cash Customer 800", "Cash Customer 300"}
                               << QStringList{"Rice 2800", "Wheat 800", "Bardana Income 50",
                                              "Tulai Income 30"}
                               << QStringList{"Akram Traders 1500"};
        // For purchases the income list holds the goods bought, and the supplier's 1800 stands
        // under credit because no cash was paid.
        QTest::newRow("purchases") << true << kSessionStart << kWorking << QStringList{}
                                   << QStringList{"Rice 1800"} << QStringList{"Bashir & Sons 1800"};
        // One day: the cash party's cash and the others' credit apart, a charge of nothing left out.
        QTest::newRow("a day of a credit and a cash sale")
            << false << QDate(2025, 7, 5) << QDate(2025, 7, 5) << QStringList{"Cash Customer 800"}
            << QStringList{"Rice 2800", "Wheat 500", "Bardana Income 50", "Tulai Income 30"}
            << QStringList{"Akram Traders 1500"};
        QTest::newRow("a day of a cash sale only")
            << false << QDate(2025, 7, 6) << QDate(2025, 7, 6) << QStringList{"Cash Customer 300"}
            << QStringList{"Wheat 300"} << QStringList{};
        QTest::newRow("a day without documents")
            << false << QDate(2025, 7, 7) << QDate(2025, 7, 7) << QStringList{} << QStringList{} << QStringList{};
    }
    void summary() {
        QFETCH(bool, purchases);
        QFETCH(QStringList, cash);
        QFETCH(QStringList, income);
        QFETCH(QStringList, credit);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const ReportFilters f = period(from, to);
        const SummaryRows rows = summaryRows(f, purchases);
        QCOMPARE(amountRows(rows.cash), cash);
        QCOMPARE(amountRows(rows.income), income);
        QCOMPARE(amountRows(rows.credit), credit);
    }

    // A document whose party is not known is listed under no party, but its charges and its
    // products still count.
    void summaryOfADocumentWithoutAParty() {
        // PartyID is NULL. The four amounts bound after the unit are gross 400, cash 100, Bardana
        // 7.50 and Tulai 2.25; the discount and the commission are literal zeros. RETURNING gives
        // the id that the detail line below needs.
        const qint64 id = db::insertReturningId(
            str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, "
                "GrossAmount, SpecicalDiscount, CashReceived, Bardana, Commission, Tulai) "
                "VALUES ('SALES', 9, ?, ?, ?, NULL, ?, 0, ?, ?, 0, ?) RETURNING SalesID"),
            {QDate(2025, 7, 5), m_book.session, m_book.mainBranch, db::Currency::fromDouble(400).toSql(),
             db::Currency::fromDouble(100).toSql(), db::Currency::fromDouble(7.5).toSql(),
             db::Currency::fromDouble(2.25).toSql()});
        // INSERT from SELECT takes the product's id by its title, so the test does not depend on
        // the ids the fixture handed out.
        db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Amount) SELECT ?, ProductID, "
                     "1, ? FROM gen_ProductsInfo WHERE ProductTitle = 'Rice'"),
                 {id, db::Currency::fromDouble(400).toSql()});
        const SummaryRows rows = summaryRows(period(QDate(2025, 7, 5), QDate(2025, 7, 5)), false);
        // The 100 received is missing here, as it has no party to stand under, yet every income
        // row grows: Rice 2800 + 400, Bardana 50 + 7.50 and Tulai 30 + 2.25.
        QCOMPARE(amountRows(rows.cash), QStringList{"Cash Customer 800"});
        QCOMPARE(amountRows(rows.income),
                 (QStringList{"Rice 3200", "Wheat 500", "Bardana Income 57.5", "Tulai Income 32.25"}));
        QCOMPARE(amountRows(rows.credit), QStringList{"Akram Traders 1500"});
    }

    void summaryText() {
        ReportFilters f = period(kSessionStart);
        f.decimals = 2;
        auto rpt = summaryReport(f, false);
        QCOMPARE(pageLines(*rpt), expectedLines(str("sales_summary.txt")));
    }
};

// The class is declared in this source file, so the moc output included below has to follow its
// definition; without it the Q_OBJECT members would not link.
QTEST_MAIN(TestBalanceQueries)
#include "tst_balancequeries.moc"
