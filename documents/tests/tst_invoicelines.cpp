// An invoice's lines are values in the entry and text only in the grid: a grid row read back gives
// the line whose cells it was, and a row whose rate or amount is past money's range is refused by
// its line number. The line's entry rules, and the amounts under the lines: gross, net and cash.
#include "documents/core/InvoiceAmounts.h"
#include "documents/core/InvoiceEntry.h"

#include <QtTest>

using documents::InvoiceLine;

namespace {

// The test tables hold plain doubles, and each is turned into Currency just before a call or a
// comparison. An expected 100.75 is therefore compared as money and not as floating point.
db::Currency money(double value) {
    return db::Currency::fromDouble(value);
}

} // namespace

// QtTest pairs each slot with the _data slot of the same name and runs it once per row. The two
// slots without a table, laterLineNamed and totalsOfTypedLines, run once each.
class TestInvoiceLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row's cells stand in the grid's order: id, code, title, quantity, weight, rate, amount. A
    // lotColumn of -1 means the grid has no lot column.
    void readAndShownAgain_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("lotColumn");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("shown"); // the line read, shown again

        const auto row = [](const char* name, QStringList cells, int lot, const char* refusal,
                            QStringList shown) {
            // Values are streamed in the order of the addColumn calls above, and QFETCH finds them
            // by column name. A new column needs its place in both.
            QTest::newRow(name) << cells << lot << QString::fromUtf8(refusal) << shown;
        };
        const QStringList plain{"5", "P1", "Rice", "2.5", "130", "1001", "3253"};
        row("counted and weighed", plain, -1, "", plain);
        // With the lot at index 3, quantity, weight, rate and amount each move one cell to the
        // right, making eight cells. The spaces and the apostrophe in the lot must survive the
        // round trip.
        const QStringList lotted{"5", "P1", "Rice", " L'1 ", "2", "0", "0.4", "0.8"};
        row("lot column kept as typed", lotted, 3, "", lotted);
        // Empty number cells read as 0 without a refusal and are shown as "0", while empty text
        // stays empty.
        row("empty row", {"", "", "", "", "", "", ""}, -1, "", {"0", "", "", "0", "0", "0", "0"});
        // The amount comes from its own cell, not from quantity times rate: here the rate is 0 and
        // the amount -12.5.
        row("negative amount", {"7", "C", "Corn", "1", "0", "0", "-12.5"}, -1, "",
            {"7", "C", "Corn", "1", "0", "0", "-12.5"});
        // Twelve digits and a single ten-thousandth must come back digit for digit, with no
        // exponent form and no digit lost.
        row("box's longest quantity and rate",
            {"7", "C", "Corn", "999999999999", "0", "999999999999", "0.0001"}, -1, "",
            {"7", "C", "Corn", "999999999999", "0", "999999999999", "0.0001"});
        // Read through a double, as typed boxes are: exact up to 2^53 ten-thousandths.
        row("largest amount read exactly", {"7", "C", "Corn", "1", "0", "1", "900719925474"}, -1, "",
            {"7", "C", "Corn", "1", "0", "1", "900719925474"});
        // In ten-thousandths this amount is 9223372036854780000, just over the largest signed
        // 64-bit number, 9223372036854775807. The line read then holds an amount of 0.
        row("amount past money", {"7", "C", "Corn", "1", "0", "1", "922337203685478"}, -1,
            "The Amount of line 1 is out of range: no amount can be that large.",
            {"7", "C", "Corn", "1", "0", "1", "0"});
        // Unlike a refused amount, a refused rate stays in the line as typed, and the amount
        // beside it is still read.
        row("rate past money", {"7", "C", "Corn", "1", "0", "1000000000000000", "5"}, -1,
            "The Rate of line 1 is out of range: no amount can be that large.",
            {"7", "C", "Corn", "1", "0", "1000000000000000", "5"});
        // The rate is not rounded to money's four decimals: 12.34567 does not become 12.3457. The
        // amount stays 123 too, although 10 times the rate is 123.4567.
        row("rate of five decimals kept", {"7", "C", "Corn", "10", "0", "12.34567", "123"}, -1, "",
            {"7", "C", "Corn", "10", "0", "12.34567", "123"});
    }
    void readAndShownAgain() {
        QFETCH(QStringList, cells);
        QFETCH(int, lotColumn);
        QFETCH(QString, refusal);
        QFETCH(QStringList, shown);
        QList<InvoiceLine> lines;
        // The single row is wrapped as a grid of one. The lines come back through the last
        // argument, the refusal as the return value, so both can be checked after one call.
        const auto refused = documents::readInvoiceLines({cells}, lotColumn, lines);
        QCOMPARE(refused ? refused->message : QString(), refusal);
        // A refusal for the amount sends the focus to the rate box, just as one for the rate does.
        if (refused)
            QCOMPARE(refused->focus, QStringLiteral("txt_rate"));
        // A refused row still gives a line. This check also guards first() below, since a failed
        // QCOMPARE leaves the slot.
        QCOMPARE(lines.size(), 1);
        // The same lotColumn must be used for reading and for showing, or the cells after the
        // title would shift.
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
        // The refused row keeps its place in the list, so index 2 is still the third grid row.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(2).itemId, 3);
        QCOMPARE(lines.at(2).weight, 40.0);
        QCOMPARE(lines.at(2).rate, 3.0);
    }

    // Read values, not text: the totals of typed lines, each running sum rounded as the grid's were.
    void totalsOfTypedLines() {
        // Values go in by position: id, two texts, quantity, weight, rate, amount and a last one
        // left empty. The rates are left out because the total is added up from the lines' own
        // amounts, 1.5 and 2.5.
        const QList<InvoiceLine> lines{{1, {}, {}, 2.5, 0, {}, db::Currency::fromUnits(15000), {}},
                                       {1, {}, {}, 3.5, 10.25, {}, db::Currency::fromUnits(25000), {}}};
        const documents::LineTotals totals = documents::computeLineTotals(lines, false);
        QCOMPARE(totals.netQty, 6.0);
        // The weights 0 and 10.25 add up to a whole 10, although a single line's weight may carry
        // decimals.
        QCOMPARE(totals.netWeight, 10.0);
        // 1.5 goes to 2, then 2 + 2.5 to 4: halves to even.
        QCOMPARE(totals.total, db::Currency::fromUnits(40000));
        // With false as the second argument the totals carry no commission.
        QVERIFY(!totals.commission);
    }

    // The slot below tests each row against an entry that already holds one line, for product 1.
    // Product 2 is therefore new, product 1 a repeat, and 0 stands for none chosen.
    void lineRules_data() {
        QTest::addColumn<qint64>("product");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("oneLineOnly");
        QTest::addColumn<bool>("rateRequired");
        // True means a product may be entered twice.
        QTest::addColumn<bool>("duplicates");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("focus");
        const auto row = [](const char* name, qint64 product, double quantity, double rate, bool one,
                            bool rateRequired, bool duplicates, const char* refusal, const char* focus) {
            QTest::newRow(name) << product << quantity << rate << one << rateRequired << duplicates
                                << QString::fromUtf8(refusal) << QString::fromUtf8(focus);
        };
        row("complete", 2, 1, 10, false, true, false, "", "");
        // The line itself is complete; it is refused because the entry already has a line. No
        // single box is at fault, so the focus is empty.
        row("one line only", 2, 1, 10, true, true, false, "You Can Purchase Only One Product In One Voucher",
            "");
        // The leading space belongs to the message, which is compared exactly.
        row("no product", 0, 1, 10, false, true, false, " Product Title is Missing", "dbc_productTitle");
        row("no quantity", 2, 0, 10, false, true, false, "Product Quantity is Missing", "txt_Quantity");
        row("no rate", 2, 1, 0, false, true, false, "Product Rate is Missing", "txt_rate");
        // 0.00004 is 0.4 of a ten-thousandth and would be 0 as money, so it counts as missing
        // although the double is not 0.
        row("rate below a ten-thousandth", 2, 1, 0.00004, false, true, false, "Product Rate is Missing",
            "txt_rate");
        row("no rate needed", 2, 1, 0, false, false, false, "", "");
        // Product 1 is in the entry already, so the focus goes back to the product box. The next
        // row differs only in the flag that allows it.
        row("entered already", 1, 1, 10, false, true, false, "This Product has Been Already Entered...",
            "dbc_productTitle");
        row("entered already, allowed", 1, 1, 10, false, true, true, "", "");
    }
    void lineRules() {
        QFETCH(qint64, product);
        QFETCH(double, quantity);
        QFETCH(double, rate);
        QFETCH(bool, oneLineOnly);
        QFETCH(bool, rateRequired);
        QFETCH(bool, duplicates);
        QFETCH(QString, refusal);
        QFETCH(QString, focus);
        const InvoiceLine line{product, {}, {}, quantity, 0, rate, {}, {}};
        const QList<InvoiceLine> lines{{1, {}, {}, 1, 0, 5, money(5), {}}};
        // The three flags go in by position and share one type, so swapping two of them would
        // still compile.
        const auto refused = documents::lineRefused(line, lines, {oneLineOnly, rateRequired, duplicates});
        QCOMPARE(refused ? refused->message : QString(), refusal);
        QCOMPARE(refused ? refused->focus : QString(), focus);
    }

    void grossAndNet_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("charge"); // bardana, commission and tulai each
        QTest::addColumn<double>("discount");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("net");
        // Gross is 100 + 3 x 0.25 = 100.75, and net is 100.75 - 10.5 = 90.25.
        QTest::newRow("as typed") << 100.0 << 0.25 << 10.5 << false << 100.75 << 90.25;
        // The charges are added before rounding: 100 + 1.5 = 101.5 goes to 102. Net starts from
        // that rounded gross: 102 - 10.5 = 91.5 goes to 92, where the unrounded 101.5 would have
        // given 91.
        QTest::newRow("whole, halves to even") << 100.0 << 0.5 << 10.5 << true << 102.0 << 92.0;
        // Here 102.5 goes down to 102, and 102 - 0.5 = 101.5 goes up to 102.
        QTest::newRow("whole, halves to even either way") << 101.0 << 0.5 << 0.5 << true << 102.0 << 102.0;
        // Net is not held at 0: 10 - 25 stays -15.
        QTest::newRow("discount above gross") << 10.0 << 0.0 << 25.0 << true << 10.0 << -15.0;
    }
    void grossAndNet() {
        QFETCH(double, total);
        QFETCH(double, charge);
        QFETCH(double, discount);
        QFETCH(bool, whole);
        QFETCH(double, gross);
        QFETCH(double, net);
        const documents::GrossAndNet amounts = documents::grossAndNet(
            money(total), {money(charge), money(charge), money(charge), money(discount), {}}, whole);
        QCOMPARE(amounts.gross, money(gross));
        QCOMPARE(amounts.net, money(net));
    }

    void cashAfterNet_data() {
        QTest::addColumn<double>("cash");
        QTest::addColumn<double>("net");
        QTest::addColumn<bool>("cashParty");
        // An empty value means the cash is left as it stands, which differs from an answer of 0.
        QTest::addColumn<std::optional<double>>("after");
        QTest::newRow("cash party takes the net") << 10.0 << 250.0 << true << std::optional<double>(250);
        QTest::newRow("cash party, net 0: cash held under it")
            << 10.0 << 0.0 << true << std::optional<double>(0);
        QTest::newRow("cash party, net below 0: cash 0") << 10.0 << -5.0 << true << std::optional<double>(0);
        QTest::newRow("below the net stays") << 10.0 << 250.0 << false << std::optional<double>();
        // A changed net does not cut down cash typed earlier for a party that is not a cash party.
        // The cap is applied by cashTypedCapped, tested below.
        QTest::newRow("above the net stays as typed") << 300.0 << 250.0 << false << std::optional<double>();
        QTest::newRow("net below 0: stays as typed") << 300.0 << -5.0 << false << std::optional<double>();
        QTest::newRow("equal stays") << 250.0 << 250.0 << false << std::optional<double>();
    }
    void cashAfterNet() {
        QFETCH(double, cash);
        QFETCH(double, net);
        QFETCH(bool, cashParty);
        QFETCH(std::optional<double>, after);
        const auto answer = documents::cashAfterNet(money(cash), money(net), cashParty);
        // Presence is compared first, so the answer is only dereferenced when it holds a value.
        QCOMPARE(answer.has_value(), after.has_value());
        if (after)
            QCOMPARE(*answer, money(*after));
    }

    // What the cash box leaves of a cash typed, and what the save refuses.
    void cashTyped_data() {
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("net");
        QTest::addColumn<std::optional<double>>("capped");
        // In these rows the save refuses exactly the amounts that the box would change, so the two
        // functions must keep to the same range: from 0 up to the net, or 0 alone when the net is
        // negative.
        QTest::addColumn<bool>("refused");
        QTest::newRow("under the net") << 1400.0 << 1500.0 << std::optional<double>() << false;
        QTest::newRow("above the net: capped") << 1600.0 << 1500.0 << std::optional<double>(1500) << true;
        // With a net of -651 the highest cash is 0, so a typed 0 is already right and gets no
        // answer.
        QTest::newRow("net below 0, 0 typed") << 0.0 << -651.0 << std::optional<double>() << false;
        QTest::newRow("net below 0, cash typed: 0") << 5.0 << -651.0 << std::optional<double>(0) << true;
        QTest::newRow("below 0: 0") << -5.0 << 100.0 << std::optional<double>(0) << true;
    }
    void cashTyped() {
        QFETCH(double, typed);
        QFETCH(double, net);
        QFETCH(std::optional<double>, capped);
        QFETCH(bool, refused);
        const auto answer = documents::cashTypedCapped(money(typed), money(net));
        QCOMPARE(answer.has_value(), capped.has_value());
        if (capped)
            QCOMPARE(*answer, money(*capped));
        // The typed amount is passed here, not the capped one. The caller names the box, and that
        // name comes back as the refusal's focus.
        const auto refusal = documents::cashRefused(money(typed), money(net), QStringLiteral("Cash Paid"),
                                                    QStringLiteral("txt_CashPaid"));
        QCOMPARE(refusal.has_value(), refused);
        if (refusal)
            QCOMPARE(refusal->focus, QStringLiteral("txt_CashPaid"));
    }
};

// No GUI application is created, as the tests only call functions on values. The .moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestInvoiceLines)
#include "tst_invoicelines.moc"
