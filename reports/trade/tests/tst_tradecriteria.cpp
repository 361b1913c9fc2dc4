// The criteria line the party, trade and stock reports print.
#include "reports/trade/core/TradeReport.h"

#include <QtTest>

using reports::trade::CriteriaLine;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

class TestTradeCriteria : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A piece joins with ", "; the date part begins with a blank, so after a piece it follows the
    // comma with two blanks, and alone it leads with one.
    void line_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("expected");
        const QDate jul1(2010, 7, 1);
        const QDate jul9(2010, 7, 9);
        QTest::newRow("dates alone") << QString() << QString() << jul1 << jul9
                                     << str(" Date From: 01-Jul-2010 To 09-Jul-2010");
        QTest::newRow("one day") << QString() << QString() << jul1 << QDate() << str(" Dated: 01-Jul-2010");
        QTest::newRow("pieces and dates") << str("North") << str("Akram") << jul1 << jul9
                                          << str("Region : North, Party : Akram,  Date From: 01-Jul-2010 To "
                                                 "09-Jul-2010");
        QTest::newRow("no From") << str("North") << QString() << QDate() << jul9 << str("Region : North");
        QTest::newRow("nothing") << QString() << QString() << QDate() << QDate() << QString();
    }
    void line() {
        QFETCH(QString, region);
        QFETCH(QString, party);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, expected);
        CriteriaLine line;
        if (!region.isEmpty())
            line.add(str("Region : "), region);
        if (!party.isEmpty())
            line.add(str("Party : "), party);
        line.addDates(from, to);
        QCOMPARE(line.text(), expected);
    }

    // The period form reads a To equal to From as one day.
    void period() {
        CriteriaLine same;
        same.addPeriod(QDate(2010, 7, 1), QDate(2010, 7, 1));
        QCOMPARE(same.text(), str(" Dated: 01-Jul-2010"));
        CriteriaLine two;
        two.addPeriod(QDate(2010, 7, 1), QDate(2010, 7, 2));
        QCOMPARE(two.text(), str(" Date From: 01-Jul-2010 To 02-Jul-2010"));
    }
};

QTEST_GUILESS_MAIN(TestTradeCriteria)
#include "tst_tradecriteria.moc"
