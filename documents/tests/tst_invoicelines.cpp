// An invoice's lines are values in the entry and text only in the grid: a grid row read back gives
// the line whose cells it was, and a row whose rate or amount is past money's range is refused by
// its line number.
#include "documents/core/InvoiceEntry.h"

#include <QtTest>

using documents::InvoiceLine;

class TestInvoiceLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readAndShownAgain_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("lotColumn");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("shown"); // the line read, shown again

        const auto row = [](const char* name, QStringList cells, int lot, const char* refusal,
                            QStringList shown) {
            QTest::newRow(name) << cells << lot << QString::fromUtf8(refusal) << shown;
        };
        const QStringList plain{"5", "P1", "Rice", "2.5", "130", "1001", "3253"};
        row("counted and weighed", plain, -1, "", plain);
        const QStringList lotted{"5", "P1", "Rice", " L'1 ", "2", "0", "0.4", "0.8"};
        row("lot column kept as typed", lotted, 3, "", lotted);
        row("empty row", {"", "", "", "", "", "", ""}, -1, "", {"0", "", "", "0", "0", "0", "0"});
        row("negative amount", {"7", "C", "Corn", "1", "0", "0", "-12.5"}, -1, "",
            {"7", "C", "Corn", "1", "0", "0", "-12.5"});
        row("box's longest quantity and rate",
            {"7", "C", "Corn", "999999999999", "0", "999999999999", "0.0001"}, -1, "",
            {"7", "C", "Corn", "999999999999", "0", "999999999999", "0.0001"});
        // Read through a double, as typed boxes are: exact up to 2^53 ten-thousandths.
        row("largest amount read exactly", {"7", "C", "Corn", "1", "0", "1", "900719925474"}, -1, "",
            {"7", "C", "Corn", "1", "0", "1", "900719925474"});
        row("amount past money", {"7", "C", "Corn", "1", "0", "1", "922337203685478"}, -1,
            "The Amount of line 1 is out of range: no amount can be that large.",
            {"7", "C", "Corn", "1", "0", "1", "0"});
        row("rate past money", {"7", "C", "Corn", "1", "0", "1000000000000000", "5"}, -1,
            "The Rate of line 1 is out of range: no amount can be that large.",
            {"7", "C", "Corn", "1", "0", "0", "5"});
    }
    void readAndShownAgain() {
        QFETCH(QStringList, cells);
        QFETCH(int, lotColumn);
        QFETCH(QString, refusal);
        QFETCH(QStringList, shown);
        QList<InvoiceLine> lines;
        const auto refused = documents::readInvoiceLines({cells}, lotColumn, lines);
        QCOMPARE(refused ? refused->message : QString(), refusal);
        if (refused)
            QCOMPARE(refused->focus, QStringLiteral("txt_rate"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(documents::invoiceCells(lines.first(), lotColumn), shown);
    }

    // The first line past money is named, the lines after it are still read.
    void laterLineNamed() {
        QList<InvoiceLine> lines;
        const auto refused =
            documents::readInvoiceLines({{"1", "A", "Rice", "1", "0", "1", "1"},
                                         {"2", "B", "Corn", "1", "0", "1", "10000000000000000"},
                                         {"3", "C", "Gram", "2", "40", "3", "3"}},
                                        -1, lines);
        QVERIFY(refused);
        QCOMPARE(refused->message,
                 QStringLiteral("The Amount of line 2 is out of range: no amount can be that large."));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(2).itemId, 3);
        QCOMPARE(lines.at(2).weight, 40.0);
        QCOMPARE(lines.at(2).rate, db::Currency::fromUnits(30000));
    }

    // Read values, not text: the totals of typed lines, each running sum rounded as the grid's were.
    void totalsOfTypedLines() {
        const QList<InvoiceLine> lines{{1, {}, {}, 2.5, 0, {}, db::Currency::fromUnits(15000), {}},
                                       {1, {}, {}, 3.5, 10.25, {}, db::Currency::fromUnits(25000), {}}};
        const documents::LineTotals totals = documents::computeLineTotals(lines, false);
        QCOMPARE(totals.netQty, 6.0);
        QCOMPARE(totals.netWeight, 10.0);
        // 1.5 goes to 2, then 2 + 2.5 to 4: halves to even.
        QCOMPARE(totals.total, db::Currency::fromUnits(40000));
        QVERIFY(!totals.commission);
    }
};

QTEST_GUILESS_MAIN(TestInvoiceLines)
#include "tst_invoicelines.moc"
