// The lists of master data: regions with areas or sectors, and the parties list's styles with
// the blank rows of style C, and style C laid out.
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "reports/trade/core/MasterLists.h"
#include "reports/trade/tests/PartyBook.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace reports::trade;
using namespace partybook;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

QString rowsText(const report::Rows& rows) {
    QStringList lines;
    for (const QVariantList& row : rows.toList()) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << cell.toString();
        lines << cells.join(str(" | "));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestMasterLists : public QObject {
    Q_OBJECT

    Book m_book;

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 0)));
        m_book = build();
    }
    void cleanup() { db::clock::setFixed({}); }
    void cleanupTestCase() { db::closeShared(); }

    // The number the text begins with, halves to the even number; above 32767 refused.
    void counter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: refused
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("three") << str("3") << 3;
        QTest::newRow("two and a half") << str("2.5") << 2;
        QTest::newRow("three and a half") << str("3.5") << 4;
        QTest::newRow("largest") << str("32767") << 32767;
        QTest::newRow("too large") << str("32768") << -1;
        QTest::newRow("far too large") << str("99999999999") << -1;
    }
    void counter() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const std::optional<int> n = counterOf(text);
        QCOMPARE(n.value_or(-1), expected);
    }

    // Style C: the parties twice, each copy followed by counter - 1 numbered blank rows.
    void partyListBlankRows_data() {
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("blanks");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("three") << 3 << 2;
    }
    void partyListBlankRows() {
        QFETCH(int, counter);
        QFETCH(int, blanks);
        PartyListChoice choice;
        choice.style = PartyListStyle::C;
        choice.counter = counter;
        choice.region = m_book.south;
        const report::Rows rows = partyListRows(choice);
        QCOMPARE(rows.rowCount(), 2 * (2 + blanks));
        QStringList copies;
        for (int copy = 1; copy <= 2; ++copy) {
            QString expected = str("Depalpur | %1 | 2 | Bashir | بشير |  |  | %3\nDepalpur | %2 | 5 | Zero "
                                   "Sum | زيرو |  |  | %3")
                                   .arg(m_book.bashir)
                                   .arg(m_book.zero)
                                   .arg(copy);
            for (int i = 1; i <= blanks; ++i)
                expected += str("\n | %1 | - |  |  |  |  | %2").arg(i).arg(copy);
            copies << expected;
        }
        QCOMPARE(rowsText(rows), copies.join(QLatin1Char('\n')));
    }

    // Laid out, each copy is its own run of sectors followed by its own blank rows: every sector
    // heads its parties once per copy, numbered on from the copy before.
    void partyListCopiesLaidOutApart() {
        PartyListChoice choice;
        choice.style = PartyListStyle::C;
        choice.counter = 3;
        choice.discontinued = Discontinued::All;
        const auto rpt = partyListReport(choice);
        QVERIFY(rpt);
        QStringList shown; // "[sector]" for a sector's heading, "Sr:code" for a row
        for (int p = 0; p < rpt->pageCount(); ++p)
            for (const QString& line : rpt->pageText(p).split(QLatin1Char('\n'))) {
                const QStringList cells = line.split(str(" | "));
                if (cells.size() == 2 && cells.last() == str("سیکٹر:"))
                    shown << QLatin1Char('[') + cells.first() + QLatin1Char(']');
                else if (cells.size() == 5 && !cells.last().isEmpty() && cells.last().at(0).isDigit())
                    shown << cells.last() + QLatin1Char(':') + cells.at(3);
            }
        QCOMPARE(shown.join(QLatin1Char(' ')),
                 str("[Mall Road] 1:1 2:4 [Depalpur] 3:2 4:5 [Anarkali] 5:3 6:- 7:- "
                     "[Mall Road] 8:1 9:4 [Depalpur] 10:2 11:5 [Anarkali] 12:3 13:- 14:-"));
    }

    // "Yes" keeps the active parties, "No" the discontinued, "All" both; style A by code.
    void partyListDiscontinued() {
        PartyListChoice choice;
        QCOMPARE(partyListRows(choice).rowCount(), 4);
        choice.discontinued = Discontinued::No;
        QCOMPARE(rowsText(partyListRows(choice)), str("Mall Road | 4 | Dead |  |  | "));
        choice.discontinued = Discontinued::All;
        choice.sector = m_book.mallRoad;
        QCOMPARE(rowsText(partyListRows(choice)),
                 str("Mall Road | 1 | Akram | اكرم |  | \nMall Road | 4 | Dead |  |  | "));
        const auto rpt = partyListReport(choice);
        QCOMPARE(rpt->name(), str("rpt_PartyListReport"));
        QCOMPARE(rpt->reportTitle(), str("مال روڈ"));
        QCOMPARE(rpt->formulaValue(1).toString(), str("اُدھار كھاتہ جات لسٹ رپورٹ"));
    }

    // Style D: party types with their parties; a type without parties stays only under "All".
    void partyListByType() {
        PartyListChoice choice;
        choice.style = PartyListStyle::D;
        choice.discontinued = Discontinued::All;
        const report::Rows all = partyListRows(choice);
        QCOMPARE(all.rowCount(), 6); // Both (no party), Customers x4, Suppliers x1
        QCOMPARE(all.value(0, 1).toString(), str("Both"));
        QVERIFY(all.value(0, 3).isNull());
        choice.discontinued = Discontinued::Yes;
        choice.region = m_book.south;
        QCOMPARE(partyListRows(choice).rowCount(), 2);
        const auto rpt = partyListReport(choice);
        QCOMPARE(rpt->reportTitle(), str("Party Types And Parties List."));
        QCOMPARE(rpt->formulaValue(2).toBool(), false);
    }

    // Regions with their areas (regions without areas only when summarised); sectors with their
    // areas and regions.
    void regionLists() {
        RegionListChoice choice;
        QCOMPARE(queryRows(regionListQuery(choice)).rowCount(), 2);
        choice.summarize = true;
        QCOMPARE(queryRows(regionListQuery(choice)).rowCount(), 3);
        const auto rpt = regionListReport(choice);
        QCOMPARE(rpt->reportTitle(), str("Regions And Areas List."));
        QCOMPARE(rpt->formulaValue(2).toBool(), true);
        RegionListChoice sectors;
        sectors.sectors = true;
        sectors.region = m_book.north;
        QCOMPARE(rowsText(queryRows(regionListQuery(sectors))),
                 str("%1 | Anarkali |  | 0 | %3 | North |  | %4 | Lahore\n"
                     "%2 | Mall Road | مال روڈ | 0 | %3 | North |  | %4 | Lahore")
                     .arg(m_book.anarkali)
                     .arg(m_book.mallRoad)
                     .arg(m_book.north)
                     .arg(m_book.lahore));
        QCOMPARE(regionListReport(sectors)->formulaValue(2).toBool(), false);
    }
};

QTEST_MAIN(TestMasterLists)
#include "tst_masterlists.moc"
