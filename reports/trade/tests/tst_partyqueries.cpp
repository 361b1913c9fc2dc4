// The party filter's conditions and criteria, and the rows of the party reports on the small book.
#include "frame/core/AppSettings.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "reports/trade/core/PartyBalances.h"
#include "reports/trade/tests/PartyBook.h"
#include "reports/trade/tests/ReportText.h"
#include "tests/support/Fixture.h"
#include "tests/support/TestDb.h"

#include <QSet>
#include <QtTest>

using namespace reports::trade;
using namespace partybook;

Q_DECLARE_METATYPE(reports::trade::PartyChoices)
Q_DECLARE_METATYPE(reports::trade::PartyPeriod)

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

QString rowsText(const report::Rows& rows) {
    return reporttext::rowLines(rows).join(QLatin1Char('\n'));
}

QString rowsOf(const Statement& s, const QList<int>& money) {
    return rowsText(queryRows(s, money));
}

qint64 voucher(const char* number) {
    return db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo = ?"), {str(number)}).toLongLong();
}

Choice chosen(qint64 key, const char* text) {
    return {key, str(text)};
}

} // namespace

class TestPartyQueries : public QObject {
    Q_OBJECT

    Book m_book;

    PartyPeriod wholePeriod() const { return {{}, kSessionStart, kWorking}; }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 0)));
        m_book = build();
    }
    void cleanup() { db::clock::setFixed({}); }
    void cleanupTestCase() { db::closeShared(); }

    // Each chosen level adds its condition with its key bound; the party type's only where the
    // window has that list.
    void conditions_data() {
        QTest::addColumn<PartyChoices>("choices");
        QTest::addColumn<bool>("byType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("nothing") << PartyChoices{} << true << QString() << QVariantList{};
        QTest::newRow("every level")
            << PartyChoices{chosen(1, "North"), chosen(2, "Lahore"), chosen(3, "Mall Road"),
                            chosen(4, "Customers"), chosen(5, "Akram")}
            << true
            << str(" AND (v.RegionID = ?) AND (v.AreaID = ?) AND (v.SectorID = ?) AND (v.PartyTypeID = ?) "
                   "AND (v.PartyID = ?)")
            << QVariantList{qint64(1), qint64(2), qint64(3), qint64(4), qint64(5)};
        QTest::newRow("type left out") << PartyChoices{{}, {}, {}, chosen(4, "Customers"), chosen(5, "Akram")}
                                       << false << str(" AND (v.PartyID = ?)") << QVariantList{qint64(5)};
        QTest::newRow("sector alone") << PartyChoices{{}, {}, chosen(3, "Mall Road"), {}, {}} << true
                                      << str(" AND (v.SectorID = ?)") << QVariantList{qint64(3)};
    }
    void conditions() {
        QFETCH(PartyChoices, choices);
        QFETCH(bool, byType);
        QFETCH(QString, text);
        QFETCH(QVariantList, params);
        const Statement s = partyConditions(choices, str("v"), byType);
        QCOMPARE(s.text, text);
        QCOMPARE(s.params, params);
    }

    void criteria_data() {
        QTest::addColumn<PartyPeriod>("period");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dates alone") << PartyPeriod{{}, QDate(2010, 7, 1), QDate(2010, 7, 9)}
                                     << str(" Date From: 01-Jul-2010 To 09-Jul-2010");
        QTest::newRow("region and type")
            << PartyPeriod{{chosen(1, "North"), {}, {}, chosen(4, "Customers"), {}},
                           QDate(2010, 7, 1),
                           QDate(2010, 7, 9)}
            << str("Region : North, P.Type : Customers,  Date From: 01-Jul-2010 To 09-Jul-2010");
        QTest::newRow("party alone, one day")
            << PartyPeriod{{{}, {}, {}, {}, chosen(5, "Akram")}, QDate(2010, 7, 1), {}}
            << str("Party : Akram,  Dated: 01-Jul-2010");
        QTest::newRow("all levels, no dates")
            << PartyPeriod{{chosen(1, "N"), chosen(2, "A"), chosen(3, "S"), chosen(4, "T"), chosen(5, "P")},
                           {},
                           {}}
            << str("Region : N, Area : A, Sector : S, P.Type : T, Party : P");
    }
    void criteria() {
        QFETCH(PartyPeriod, period);
        QFETCH(QString, expected);
        QCOMPARE(partyCriteria(period), expected);
    }

    // The cascade's lists: a region narrows areas, sectors and parties; discontinued rows never show.
    void lists() {
        PartyChoices c;
        QCOMPARE(rowsOf(regionsQuery(), {}),
                 str("%1 | North\n%2 | South").arg(m_book.north).arg(m_book.south));
        QCOMPARE(queryRows(regionsQuery(true), {}).rowCount(), 3);
        c.region = chosen(m_book.south, "South");
        QCOMPARE(rowsOf(areasQuery(c), {}), str("%1 | Okara").arg(m_book.okara));
        QCOMPARE(rowsOf(sectorsQuery(c), {}), str("%1 | Depalpur").arg(m_book.depalpur));
        QCOMPARE(rowsOf(partiesQuery(c), {}),
                 str("%1 | Bashir\n%2 | Zero Sum").arg(m_book.bashir).arg(m_book.zero));
        c.partyType = chosen(m_book.customers, "Customers");
        QCOMPARE(rowsOf(partiesQuery(c), {}), str("%1 | Zero Sum").arg(m_book.zero));
        QCOMPARE(rowsOf(partiesQuery(c, false), {}),
                 str("%1 | Bashir\n%2 | Zero Sum").arg(m_book.bashir).arg(m_book.zero));
        PartyChoices north;
        north.region = chosen(m_book.north, "North");
        QCOMPARE(rowsOf(sectorsQuery(north, true), {}),
                 str("%1 | Anarkali\n%2 | Mall Road").arg(m_book.anarkali).arg(m_book.mallRoad));
        QCOMPARE(rowsOf(partiesQuery(north), {}),
                 str("%1 | Akram\n%2 | Chaudhry").arg(m_book.akram).arg(m_book.chaudhry));
    }

    // One line per party with a line in the period: the opening as of From, the period's sums; the
    // old session's line and the discontinued party stay out.
    void ledgerSummary() {
        const Statement s = partyLedgerQuery(wholePeriod(), {false, true});
        QCOMPARE(rowsOf(s, {3, 4, 5}), str("%1 | 1 | Akram | 1000.0000 | 2300.0000 | 300.0000\n"
                                           "%2 | 2 | Bashir | -500.0000 | 500.0000 | 800.0000\n"
                                           "%3 | 5 | Zero Sum | 10.1000 | 20.2000 | 30.3000")
                                           .arg(m_book.akram)
                                           .arg(m_book.bashir)
                                           .arg(m_book.zero));
    }

    // A From after the session's start brings the lines before it into the opening.
    void ledgerOpeningAsOfFrom() {
        PartyPeriod period{{}, QDate(2025, 7, 3), kWorking};
        period.parties.party = chosen(m_book.akram, "Akram");
        QCOMPARE(rowsOf(partyLedgerQuery(period, {false, true}), {3, 4, 5}),
                 str("%1 | 1 | Akram | 700.0000 | 2300.0000 | 0.0000").arg(m_book.akram));
    }

    // A voucher of the session dated before its first day belongs to the opening as of any From:
    // one party's ledger and balance find it though they read only that party's lines.
    void onePartysOpeningTakesEarlierVouchers_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QString>("balance");
        QTest::newRow("from the session's start")
            << kSessionStart << str("1 | Akram | 1100.0000 | 2300.0000 | 300.0000")
            << str("1 | 130001 | Akram | 1100.0000 | 300.0000 | 2300.0000 | 2025-07-05");
        QTest::newRow("from 3 July")
            << QDate(2025, 7, 3) << str("1 | Akram | 800.0000 | 2300.0000 | 0.0000")
            << str("1 | 130001 | Akram | 800.0000 | 0.0000 | 2300.0000 | 2025-07-05");
    }
    void onePartysOpeningTakesEarlierVouchers() {
        QFETCH(QDate, from);
        QFETCH(QString, ledger);
        QFETCH(QString, balance);
        testsupport::fixture::addTransfer(m_book.session, str("JV-90"), QDate(2025, 6, 28), 130001, 210001,
                                          db::Currency::fromUnits(1000000));
        PartyPeriod period{{}, from, kWorking};
        period.parties.party = chosen(m_book.akram, "Akram");
        const QString key = QString::number(m_book.akram) + str(" | ");
        QCOMPARE(rowsOf(partyLedgerQuery(period, {false, true}), {3, 4, 5}), key + ledger);
        QCOMPARE(rowsOf(currentBalancesQuery(period, {false, true}), {4, 5, 6}), key + balance);
    }

    // Every line stands: the two like Freight lines of one voucher are two rows.
    void ledgerDetailKeepsLikeLines() {
        PartyPeriod period = wholePeriod();
        period.parties.party = chosen(m_book.akram, "Akram");
        QCOMPARE(rowsOf(partyLedgerQuery(period, {false, false}), {3, 4, 5}),
                 str("%1 | 1 | Akram | 1000.0000 | 0.0000 | 300.0000 |  | 2025-07-02\n"
                     "%1 | 1 | Akram | 1000.0000 | 2000.0000 | 0.0000 |  | 2025-07-05\n"
                     "%1 | 1 | Akram | 1000.0000 | 150.0000 | 0.0000 | Freight | 2025-07-05\n"
                     "%1 | 1 | Akram | 1000.0000 | 150.0000 | 0.0000 | Freight | 2025-07-05")
                     .arg(m_book.akram));
    }

    // Area-wise: the party's area and sector in front; a region narrows it.
    void ledgerAreaWise() {
        PartyPeriod period = wholePeriod();
        period.parties.region = chosen(m_book.south, "South");
        QCOMPARE(rowsOf(partyLedgerQuery(period, {true, true}), {7, 8, 9}),
                 str("%1 | Okara | %2 | Depalpur | %3 | 2 | Bashir | -500.0000 | 500.0000 | 800.0000\n"
                     "%1 | Okara | %2 | Depalpur | %4 | 5 | Zero Sum | 10.1000 | 20.2000 | 30.3000")
                     .arg(m_book.okara)
                     .arg(m_book.depalpur)
                     .arg(m_book.bashir)
                     .arg(m_book.zero));
        period.parties.party = chosen(m_book.zero, "Zero Sum");
        QCOMPARE(queryRows(partyLedgerQuery(period, {true, false}), {7, 8, 9}).rowCount(), 2);
    }

    // The report: the variant's template and title, the criteria line in formula 2.
    void ledgerReport() {
        PartyPeriod period = wholePeriod();
        period.parties.region = chosen(m_book.north, "North");
        const auto rpt = partyLedgerReport(period, {true, false});
        QVERIFY(rpt);
        QCOMPARE(rpt->name(), str("rpt_AreaWisePartyDetailLedgerReport"));
        QCOMPARE(rpt->reportTitle(), str("Area Wise Detail Ledger Report"));
        QCOMPARE(rpt->formulaValue(1).toString(),
                 str("Region : North,  Date From: 01-Jul-2025 To 20-Jul-2025"));
        period.from = period.to = QDate(2025, 7, 21);
        QVERIFY(!partyLedgerReport(period, {false, true}));
    }

    // Outstandings: parties with lines in the period whose balance is not zero; Zero Sum's 10.10 +
    // 20.20 - 30.30 leaves no residue that would list it.
    void outstandingsSummary() {
        QCOMPARE(rowsOf(outstandingsQuery(wholePeriod(), false), {3, 4, 5}),
                 str("%1 | 1 | Akram | 3300.0000 | 300.0000 | 3000.0000\n"
                     "%2 | 2 | Bashir | 0.0000 | 800.0000 | -800.0000")
                     .arg(m_book.akram)
                     .arg(m_book.bashir));
    }

    // Detail: one row per party and voucher, Zero Sum's vouchers too; the two like lines of JV-1 sum.
    void outstandingsDetail() {
        PartyPeriod period = wholePeriod();
        period.parties.area = chosen(m_book.lahore, "Lahore");
        QCOMPARE(
            rowsOf(outstandingsQuery(period, true), {10, 11, 12, 13}),
            str("%1 | Lahore | %2 | Mall Road | 130001 | 1 | Akram | %3 | CR-1 | 2025-07-02 | 1000.0000 | "
                "300.0000 | 700.0000 | 1000.0000\n"
                "%1 | Lahore | %2 | Mall Road | 130001 | 1 | Akram | %4 | JV-1 | 2025-07-05 | 1300.0000 | "
                "0.0000 | 1300.0000 | 1000.0000\n"
                "%1 | Lahore | %2 | Mall Road | 130001 | 1 | Akram | %5 | SV-1 | 2025-07-05 | 3000.0000 | "
                "0.0000 | 3000.0000 | 1000.0000")
                .arg(m_book.lahore)
                .arg(m_book.mallRoad)
                .arg(voucher("CR-1"))
                .arg(voucher("JV-1"))
                .arg(voucher("SV-1")));
        period.parties = {};
        period.parties.party = chosen(m_book.zero, "Zero Sum");
        QCOMPARE(queryRows(outstandingsQuery(period, true), {10, 11, 12, 13}).rowCount(), 2);
        QVERIFY(!outstandingsReport(period, false));
    }

    // The report's rows are the statement's, in its order, though each account's vouchers are read
    // once: a second party on Akram's account, numbered between the others, takes them all again
    // in its own place; a party with no line and the discontinued one take none.
    void outstandingsDetailRowsAreTheStatements_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("lahore");
        QTest::newRow("whole period") << kSessionStart << false;
        QTest::newRow("from 3 July") << QDate(2025, 7, 3) << false;
        QTest::newRow("one area") << kSessionStart << true;
        QTest::newRow("no line") << QDate(2025, 7, 21) << false;
    }
    void outstandingsDetailRowsAreTheStatements() {
        QFETCH(QDate, from);
        QFETCH(bool, lahore);
        db::exec(str("UPDATE gen_PartiesInfo SET PartyCode = 6 WHERE PartyID = ?"), {m_book.chaudhry});
        db::exec(str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AccountNo, AreaID, SectorID) "
                     "SELECT 7, 'Akram Sons', AccountNo, AreaID, SectorID FROM gen_PartiesInfo "
                     "WHERE PartyID = ?"),
                 {m_book.akram});
        // Zero Sum, of its own account, comes in code order between Akram and Akram Sons.
        db::exec(
            str("UPDATE gen_PartiesInfo SET AreaID = (SELECT AreaID FROM gen_PartiesInfo WHERE PartyID = ?), "
                "SectorID = (SELECT SectorID FROM gen_PartiesInfo WHERE PartyID = ?) WHERE PartyID = ?"),
            {m_book.akram, m_book.akram, m_book.zero});
        PartyPeriod period{{}, from, kWorking};
        if (lahore)
            period.parties.area = chosen(m_book.lahore, "Lahore");
        const report::Rows one = queryRows(outstandingsQuery(period, true), {10, 11, 12, 13});
        const report::Rows rows = outstandingsDetailRows(period);
        QCOMPARE(rows.rowCount(), one.rowCount());
        // The same rows, each party's in the statement's order, but put as the report groups them (by
        // area, sector and account: its layout would gather them so), so that no index of them is needed.
        const QStringList got = reporttext::rowLines(rows), want = reporttext::rowLines(one);
        const auto ofParty = [](const report::Rows& r, const QStringList& lines, const QVariant& code) {
            QStringList mine;
            for (int i = 0; i < r.rowCount(); ++i)
                if (r.value(i, 5) == code)
                    mine << lines[i];
            return mine;
        };
        QStringList sortedGot = got, sortedWant = want;
        sortedGot.sort();
        sortedWant.sort();
        QCOMPARE(sortedGot, sortedWant);
        QSet<QString> closed; // areas, an area's sectors and a sector's accounts whose rows have ended
        QStringList open(3);
        for (int i = 0; i < rows.rowCount(); ++i) {
            QString k;
            for (int level = 0; level < 3; ++level) {
                k += QLatin1Char('/') + rows.value(i, level == 0 ? 0 : level == 1 ? 2 : 4).toString();
                if (i > 0 && k != open[level]) {
                    closed << open[level];
                    QVERIFY2(!closed.contains(k), qPrintable(k));
                }
                open[level] = k;
            }
            QCOMPARE(ofParty(rows, got, rows.value(i, 5)), ofParty(one, want, rows.value(i, 5)));
        }
        if (from == kSessionStart)
            QCOMPARE(rowsText(rows).count(str("Akram Sons")), 3);
    }

    // The detail's figures are the statement's to the ten-thousandth also where the stored amounts
    // carry more places than that: halves at the fifth place and six places, in a voucher's two
    // like lines and in the opening.
    void outstandingsDetailSumsAsTheStatement_data() {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<double>("opening");
        QTest::newRow("four places") << 150.0 << 150.0 << 1000.0;
        QTest::newRow("halves at the fifth place") << 150.00005 << 150.00005 << 1000.0;
        QTest::newRow("a half in the sum") << 0.00015 << 0.0001 << 1000.0;
        QTest::newRow("six places") << 0.123456 << 0.654321 << 0.000049;
        QTest::newRow("an opening's half") << 150.0 << 150.0 << 1000.00005;
        QTest::newRow("halves everywhere") << 2.00005 << 3.00015 << 0.00025;
        QTest::newRow("a lone half") << 1.00005 << 0.0 << 1000.0;
        QTest::newRow("an exact half") << 0.03125 << 0.0 << 0.03125;
    }
    void outstandingsDetailSumsAsTheStatement() {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(double, opening);
        const db::Recordset akrams = db::Recordset::open(
            str("SELECT VoucherDetailID FROM VoucherDetails WHERE VoucherID = ? AND AccountNo = 130001 "
                "ORDER BY VoucherDetailID"),
            {voucher("JV-1")});
        QCOMPARE(akrams.recordCount(), 2);
        db::exec(str("UPDATE VoucherDetails SET Amount = ? WHERE VoucherDetailID = ?"),
                 {first, akrams.at(0, 0)});
        db::exec(str("UPDATE VoucherDetails SET Amount = ? WHERE VoucherDetailID = ?"),
                 {second, akrams.at(1, 0)});
        db::exec(str("UPDATE VoucherDetails SET Amount = ? WHERE VoucherID = ? AND AccountNo = 120001"),
                 {first + second, voucher("JV-1")});
        db::exec(str("UPDATE SessionBalances SET OpeningBal = ? WHERE SessionID = ? AND AccountNo = 130001"),
                 {opening, m_book.session});
        for (const QDate& from : {kSessionStart, QDate(2025, 7, 3)}) {
            const PartyPeriod period{{}, from, kWorking};
            QStringList got = reporttext::rowLines(outstandingsDetailRows(period));
            QStringList want =
                reporttext::rowLines(queryRows(outstandingsQuery(period, true), {10, 11, 12, 13}));
            got.sort();
            want.sort();
            QCOMPARE(got, want);
        }
    }

    // Every active party with its opening as of From and the period's movements; the activity and
    // the sales and recovery variants carry the same figures in their own columns.
    void salesRecovery() {
        PartyPeriod period{{}, QDate(2025, 7, 3), kWorking};
        QCOMPARE(rowsOf(salesRecoveryQuery(period, {false, false}), {4, 5, 6}),
                 str("%1 | 1 | 130001 | Akram | 700.0000 | 2300.0000 | 0.0000 | 0 | 0\n"
                     "%2 | 2 | 210001 | Bashir | -500.0000 | 500.0000 | 800.0000 | 0 | 0\n"
                     "%3 | 3 | 130002 | Chaudhry | 250.0000 | 0.0000 | 0.0000 | 0 | 0\n"
                     "%4 | 5 | 130004 | Zero Sum | 10.1000 | 20.2000 | 30.3000 | 0 | 0")
                     .arg(m_book.akram)
                     .arg(m_book.bashir)
                     .arg(m_book.chaudhry)
                     .arg(m_book.zero));
        period.parties.party = chosen(m_book.bashir, "Bashir");
        QCOMPARE(rowsOf(salesRecoveryQuery(period, {true, true}), {8, 11, 14}),
                 str("%1 | Okara | %2 | Depalpur | %3 | 2 | 210001 | Bashir | -500.0000 | 0 | 0 | 800.0000 | "
                     "0 | 0 | "
                     "500.0000")
                     .arg(m_book.okara)
                     .arg(m_book.depalpur)
                     .arg(m_book.bashir));
        const auto rpt = salesRecoveryReport(period, {true, false});
        QVERIFY(rpt);
        QCOMPARE(rpt->reportTitle(), str("Area Wise Sales And Recvoery Report"));
    }

    // Area-wise, the parties without an area come after every area, on either database.
    void areaWiseWithoutArea_data() {
        QTest::addColumn<bool>("activity");
        QTest::newRow("sales and recovery") << false;
        QTest::newRow("activity") << true;
    }
    void areaWiseWithoutArea() {
        QFETCH(bool, activity);
        db::exec(str("UPDATE gen_PartiesInfo SET AreaID = NULL, SectorID = NULL WHERE PartyID = ?"),
                 {m_book.akram});
        const report::Rows rows =
            queryRows(salesRecoveryQuery(PartyPeriod{{}, QDate(2025, 7, 3), kWorking}, {true, activity}));
        QStringList titles;
        for (int r = 0; r < rows.rowCount(); ++r)
            titles << rows.value(r, 7).toString();
        QVERIFY2(titles.size() > 1, qPrintable(titles.join(str(", "))));
        QCOMPARE(titles.last(), str("Akram"));
    }

    // Current balances: the parties' balances agree with their ledger accounts; a zero balance is
    // listed only when asked; the cash party never.
    void currentBalances() {
        QCOMPARE(rowsOf(currentBalancesQuery(wholePeriod(), {false, false}), {4, 5, 6}),
                 str("%1 | 1 | 130001 | Akram | 1000.0000 | 300.0000 | 2300.0000 | 2025-07-05\n"
                     "%2 | 2 | 210001 | Bashir | -500.0000 | 800.0000 | 500.0000 | 2025-07-12\n"
                     "%3 | 3 | 130002 | Chaudhry | 250.0000 | 0.0000 | 0.0000 | ")
                     .arg(m_book.akram)
                     .arg(m_book.bashir)
                     .arg(m_book.chaudhry));
        QCOMPARE(queryRows(currentBalancesQuery(wholePeriod(), {false, true}), {}).rowCount(), 4);
        frame::AppSettings.CashPartyID = m_book.akram;
        QCOMPARE(queryRows(currentBalancesQuery(wholePeriod(), {false, true}), {}).rowCount(), 3);
        frame::AppSettings.CashPartyID = 0;
    }

    // The latest date and the sums are the period's own: a To before a party's last line, and a
    // From with no To (that one day), leave the later lines out of both.
    void currentBalancesOfAPeriod_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("balance");
        QTest::newRow("to 4 July") << kSessionStart << QDate(2025, 7, 4)
                                   << str("1 | 130001 | Akram | 1000.0000 | 300.0000 | 0.0000 | 2025-07-02");
        QTest::newRow("2 July alone")
            << QDate(2025, 7, 2) << QDate()
            << str("1 | 130001 | Akram | 1000.0000 | 300.0000 | 0.0000 | 2025-07-02");
        QTest::newRow("5 July alone")
            << QDate(2025, 7, 5) << QDate()
            << str("1 | 130001 | Akram | 700.0000 | 0.0000 | 2300.0000 | 2025-07-05");
        QTest::newRow("no line") << QDate(2025, 7, 3) << QDate(2025, 7, 4)
                                 << str("1 | 130001 | Akram | 700.0000 | 0.0000 | 0.0000 | ");
    }
    void currentBalancesOfAPeriod() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, balance);
        PartyPeriod period{{}, from, to};
        period.parties.party = chosen(m_book.akram, "Akram");
        QCOMPARE(rowsOf(currentBalancesQuery(period, {false, true}), {4, 5, 6}),
                 QString::number(m_book.akram) + str(" | ") + balance);
    }

    // Style B: the Urdu name, ordered by its first letter; the Urdu heading and dates; the sector's
    // remarks as title.
    void currentBalancesUrdu() {
        PartyPeriod period = wholePeriod();
        period.parties.sector = chosen(m_book.mallRoad, "Mall Road");
        const auto rpt = currentBalancesReport(period, {true, false});
        QCOMPARE(rpt->reportTitle(), str("مال روڈ"));
        QCOMPARE(rpt->formulaValue(1).toString(),
                 str("اُدھار كھاتہ جات لسٹ رپورٹ, تاريخ : 01.07.2025 تا 20.07.2025"));
        QCOMPARE(rpt->rows().rowCount(), 1);
        QCOMPARE(rpt->rows().value(0, 3).toString(), str("اكرم"));
        QCOMPARE(urduDates(kWorking, kWorking), str("تاريخ : 20.07.2025"));
        // No row: the report is still made, empty.
        period.parties.party = chosen(m_book.chaudhry, "Chaudhry");
        QCOMPARE(currentBalancesReport(period, {false, false})->rows().rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPartyQueries)
#include "tst_partyqueries.moc"
