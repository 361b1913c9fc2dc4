// Bejak bills without a window: the line amounts, sums and market charges with their rounding, the
// "BK-" voucher built from a bill (every line, always balanced), and a bill saved, changed and
// deleted with its voucher posted exactly once, under both posting settings; the print rows.
#include "bejak/core/BejakPrint.h"
#include "bejak/tests/BejakBook.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/Reposting.h"
#include "platform/db/Numbers.h"
#include "platform/report/Report.h"
#include "purchasing/core/Cls_Purchase2.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace bejaktest;
using testsupport::count;

namespace {

db::Currency money(const char* text) {
    return db::Currency::fromString(str(text));
}

// A draft's lines as "account Dr|Cr amount text".
QStringList draftLines(const ledger::VoucherDraft& draft) {
    // Side, amount and text go in through one arg call, so a percent sign in one of them can't be
    // taken for the place of another. The trim drops the blank an empty text would leave at the
    // end.
    QStringList out;
    for (const ledger::DraftLine& l : draft.lines)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(l.accountNo)
                   .arg(l.side == ledger::Side::Dr ? str("Dr") : str("Cr"), l.amount.toPlainString(),
                        l.description)
                   .trimmed();
    return out;
}

// Filled by position, so the order here must be the order in which BejakAccounts takes its
// accounts; two swapped entries would still compile and would post charges to each other's
// accounts.
bejak::BejakAccounts accounts() {
    return {kMasjid, kBardana, kCommission, kDlali, kMunshiana, kTelephone, kDara, kDiscount, kCash};
}

// Counts by the number's prefix over the whole table, so a second voucher left behind by an update
// shows up even when no bill links to it.
int bkVouchers() {
    return count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'BK-%'"));
}

} // namespace

// Most tests write through the same path as the window: an entry is turned into header and lines,
// then handed to the document store with m_posting. The two on buildBejakVouchers work on a record
// in memory and write nothing.
class TestBejakPosting : public QObject {
    Q_OBJECT

    SalesBook m_book;
    // Handed to the requests by address, so it is kept as a member that outlives the writes of a
    // test.
    bejak::Cls_Bejak m_posting;

    // Callers check only that the id is positive, so the refusal's text is logged here or it would
    // be lost. The header is built with true for a new bill; updates build it with false.
    qint64 save(const bejak::BejakEntry& e, bool daily = false) {
        const documents::WriteOutcome out = documents::insertDocument(
            bejakRequest(&m_posting, daily), bejak::bejakHeader(e, true), bejak::bejakLines(e));
        if (out.refusal)
            qWarning() << out.refusal->message;
        return out.id;
    }
    // The voucher's key as the bill's own row holds it; a NULL reads as 0.
    qint64 link(qint64 salesId) { return docColumn(salesId, "AccountVoucherID").toLongLong(); }

private Q_SLOTS:
    // Runs before each data row too, so voucher counts start from nothing and bill numbers can be
    // used again.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeBejakBook();
    }
    void cleanupTestCase() { db::closeShared(); }

    // With a weight the amount is weight x rate / 40 and the quantity plays no part: 3000 x 1250 /
    // 40 = 93750. Without one it is quantity x rate: 80 x 1250 = 100000.
    void lineAmounts_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("amount");
        QTest::newRow("weighed") << 80.0 << 3000.0 << 1250.0 << str("93750");
        QTest::newRow("by count") << 80.0 << 0.0 << 1250.0 << str("100000");
        // 20 x 5 / 40 is 2.5 and goes to 2, while the next row's 7.5 goes to 8. Rounding halves up
        // would give 3 here, so the pair tells the two rules apart.
        QTest::newRow("half to even down") << 1.0 << 20.0 << 5.0 << str("2");
        QTest::newRow("half to even up") << 1.0 << 60.0 << 5.0 << str("8");
    }
    void lineAmounts() {
        QFETCH(double, quantity);
        QFETCH(double, weight);
        QFETCH(double, rate);
        QFETCH(QString, amount);
        QCOMPARE(bejak::lineAmount(quantity, weight, rate).toPlainString(), amount);
    }

    // Net QTY and Total Amount to Utrai, Masjid Fund, Commission, Dlali and Munshiana.
    void rateCharges_data() {
        // The expected figures follow from 3.5 a bag for Utrai, 0.1 a bag for Masjid Fund, and 3,
        // 0.3 and 0.15 per cent of the total for Commission, Dlali and Munshiana. Each is rounded
        // to a whole unit, halves to even: 5 bags and 150 give 17.5 to 18, 0.5 to 0, 4.5 to 4,
        // 0.45 to 0 and 0.225 to 0.
        QTest::addColumn<double>("netQty");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("charges");
        QTest::newRow("80 bags, 100000") << 80.0 << 100000 << QStringList{"280", "8", "3000", "300", "150"};
        QTest::newRow("3 bags: 10.5 to 10") << 3.0 << 0 << QStringList{"10", "0", "0", "0", "0"};
        QTest::newRow("5 bags, 150: halves") << 5.0 << 150 << QStringList{"18", "0", "4", "0", "0"};
        QTest::newRow("15 bags, 1500") << 15.0 << 1500 << QStringList{"52", "2", "45", "4", "2"};
        QTest::newRow("2500: 7.5 and 3.75") << 0.0 << 2500 << QStringList{"0", "0", "75", "8", "4"};
    }
    void rateCharges() {
        QFETCH(double, netQty);
        QFETCH(int, total);
        QFETCH(QStringList, charges);
        // The middle figure is 0 in each row: the expected charges rest on the count and the total
        // alone.
        const bejak::RateCharges c = bejak::chargesOf({netQty, 0, db::Currency::fromDouble(total)});
        QCOMPARE(
            (QStringList{c.utrai.toPlainString(), c.masjidFund.toPlainString(), c.commission.toPlainString(),
                         c.dlali.toPlainString(), c.munshiana.toPlainString()}),
            charges);
    }

    // The sums are rounded after every line; Gross and Net to whole units, halves to even.
    void sumsGrossAndNet_data() {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("netQty");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("net");
        // 1.5 becomes 2 before the next line is added, giving 3; adding first would give 2.5 and
        // so 2. Changing when the sum is rounded therefore changes Net QTY, and the charges
        // reckoned from it.
        QTest::newRow("rounded at each line")
            << QStringList{"1.5", "1"} << str("3") << str("") << str("") << str("200") << str("200");
        QTest::newRow("straight sum would give 2")
            << QStringList{"0.5", "2"} << str("2") << str("0") << str("0") << str("200") << str("200");
        QTest::newRow("gross 199.5 to 200")
            << QStringList{"1"} << str("1") << str("0.5") << str("") << str("200") << str("200");
        // 200 less 1.5 is 198.5, so Gross is 198; less 2.5 it is 195.5, so Net is 196. Rounding
        // the charge and the discount first gives the same figures, so this row doesn't tell the
        // two ways apart; fractionalChargesPostAsShown does.
        QTest::newRow("gross 198.5 to 198")
            << QStringList{"1"} << str("1") << str("1.5") << str("2.5") << str("198") << str("196");
        QTest::newRow("no lines") << QStringList{} << str("0") << str("40") << str("") << str("-240")
                                  << str("-240");
    }
    void sumsGrossAndNet() {
        QFETCH(QStringList, quantities);
        QFETCH(QString, netQty);
        QFETCH(QString, charge);
        QFETCH(QString, discount);
        QFETCH(QString, gross);
        QFETCH(QString, net);
        QList<bejak::BejakLine> lines;
        for (const QString& q : quantities)
            lines << lineOf(str("1|01-Dec-2025|Rice|L|%1|0|100|100").arg(q));
        const bejak::BejakTotals t = bejak::sumLines(lines);
        // The quantities bear on this check alone; Gross and Net below start from a fixed total.
        QCOMPARE(db::plainNumber(t.netQty), netQty);
        // Every typed charge holds `charge`: on an empty bill they add up.
        const bejak::Deductions d{charge, lines.isEmpty() ? str("200") : str(""), "", "", "", "", "", "", ""};
        // The total is 200 whatever the lines add up to, or 0 on an empty bill. There the charges
        // of 40 and 200 leave -240: a Gross below zero is kept and not cut off at 0. Empty boxes
        // count as nothing.
        const db::Currency g = bejak::grossOf(db::Currency::fromDouble(lines.isEmpty() ? 0 : 200), d);
        QCOMPARE(g.toPlainString(), gross);
        QCOMPARE(bejak::netOf(g, discount).toPlainString(), net);
    }

    // An update that renumbers a bill onto another bill's number is refused with the core's message,
    // the bill and its voucher left as they were; a free number is taken.
    void renumberingOntoATakenNumber_data() {
        // The bill being changed is saved as number 2 while number 1 is held by another bill; 9 is
        // free.
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("refused");
        QTest::newRow("another bill's") << 1 << true;
        QTest::newRow("a free one") << 9 << false;
    }
    void renumberingOntoATakenNumber() {
        QFETCH(int, number);
        QFETCH(bool, refused);
        const QString line = str("1|05-Dec-2025|Rice|L7|10|0|100|1000");
        QVERIFY(save(billOf(m_book, 1, {line})) > 0);
        bejak::BejakEntry e = billOf(m_book, 2, {line});
        const qint64 id = save(e);
        QVERIFY(id > 0);
        // The number changes in the entry only after the save, so the update meets a stored bill
        // that still has number 2.
        e.number = QString::number(number);
        const documents::WriteOutcome changed = documents::updateDocument(
            bejakRequest(&m_posting), id, bejak::bejakHeader(e, false), bejak::bejakLines(e));
        QCOMPARE(changed.refusal ? changed.refusal->message : QString(),
                 refused ? str("V.No %1 is already taken in this session, so the document can't be given "
                               "it; nothing was saved.")
                               .arg(number)
                         : QString());
        // Read back from the table, since a refusal alone wouldn't show that the old number was
        // kept.
        QCOMPARE(docColumn(id, "SalesVNo").toInt(), refused ? 2 : number);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'BEJAK'")), 2);
        // Two in both rows: a renumbered bill keeps one voucher, and a refused update neither adds
        // nor removes one.
        QCOMPARE(bkVouchers(), 2);
    }

    // A line no window lets through (a rate, or an amount, past the largest amount) is refused by the
    // store with the window's message, whoever writes it: nothing is saved.
    void unholdableLineRefusedByTheStore_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("a rate of 1e15")
            << QStringList{str("1|05-Dec-2025|Rice|L7|1|0|1000000000000000|0")}
            << str("The Rate of line 1 is out of range: no amount can be that large.");
        QTest::newRow("an amount past the largest, on line 2")
            << QStringList{str("1|05-Dec-2025|Rice|L7|10|0|100|1000"),
                           str("1|05-Dec-2025|Rice|L7|1000000|0|999999999999|0")}
            << str("The Amount of line 2 is out of range: no amount can be that large.");
    }
    void unholdableLineRefusedByTheStore() {
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        const bejak::BejakEntry e = billOf(m_book, 1, rows);
        const documents::WriteOutcome out = documents::insertDocument(
            bejakRequest(&m_posting), bejak::bejakHeader(e, true), bejak::bejakLines(e));
        QCOMPARE(out.refusal ? out.refusal->message : QString(), message);
        // Header, lines and voucher are counted apart, because a write stopped halfway could leave
        // one of them without the others.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'BEJAK'")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo")), 0);
        QCOMPARE(bkVouchers(), 0);
    }

    // The supplier's ledger after his purchase and its bill holds what the bill pays him (its Net, as
    // printed): the bill posts the part of its Kraya Truck and Utrai that the purchase did not charge
    // him already, and credits him back what the purchase charged him beyond the bill.
    void supplierLedgerPaysWhatTheBillPays_data() {
        // The total of 55000 is 25 bags at 1000 and 15 at 2000. On it Commission is 1650, Dlali
        // 165 and Munshiana 82.5, and the 40 bags give Utrai 140 and Masjid Fund 4. The purchase's
        // own cash and Utrai change the lines posted but not the payable, which is 46209 in the
        // three rows with one bill.
        QTest::addColumn<double>("cash");        // the purchase's cash paid
        QTest::addColumn<double>("utrai");       // the purchase's Utrai
        QTest::addColumn<bool>("inTwoGoes");     // the lot's sales billed on two bills
        QTest::addColumn<QStringList>("posted"); // the last bill's Kraya Truck and Utrai lines
        QTest::addColumn<QString>("payable");    // the bills' Nets together, as printed
        // 40 bags: the bill's Utrai is 140; its Kraya Truck typed 6500. Net (Gross less Discount, as
        // its print shows it): 55000 less 6500, 140, 4, 250, 1650, 165 and 82 (82.5, half to even).
        QTest::newRow("equal to the purchase's") << 6500.0 << 140.0 << false << QStringList() << str("46209");
        QTest::newRow("none on the purchase")
            << 0.0 << 0.0 << false
            << QStringList{str("210001 Dr 6500 Bejak Bill.No. 1, Kraya Truck"),
                           str("510016 Cr 6500 Bejak Bill.No. 1, Kraya Truck"),
                           str("210001 Dr 140 Bejak Bill.No. 1, Utrai"),
                           str("510017 Cr 140 Bejak Bill.No. 1, Utrai")}
            << str("46209");
        // The bill posts differences: 6500 less the 5000 already charged is 1500 more to debit the
        // supplier, and 140 less 200 is -60, so the sides turn round and he is credited 60.
        QTest::newRow("different from the purchase's")
            << 5000.0 << 200.0 << false
            << QStringList{str("210001 Dr 1500 Bejak Bill.No. 1, Kraya Truck"),
                           str("510016 Cr 1500 Bejak Bill.No. 1, Kraya Truck"),
                           str("210001 Cr 60 Bejak Bill.No. 1, Utrai"),
                           str("510017 Dr 60 Bejak Bill.No. 1, Utrai")}
            << str("46209");
        // The first bill settles the purchase's charges (25 bags: Utrai 88, 52 given back); the
        // second deducts its own whole (15 bags: Utrai 52, and the Kraya Truck again).
        QTest::newRow("billed in two goes")
            << 6500.0 << 140.0 << true
            << QStringList{str("210001 Dr 6500 Bejak Bill.No. 2, Kraya Truck"),
                           str("510016 Cr 6500 Bejak Bill.No. 2, Kraya Truck"),
                           str("210001 Dr 52 Bejak Bill.No. 2, Utrai"),
                           str("510017 Cr 52 Bejak Bill.No. 2, Utrai")}
            << str("39458");
    }
    // Saves a purchase that posts to the supplier's account, two sales and one or two bills, then
    // compares that account with the bills' Nets. In the end the first bill is changed, to see
    // that an update settles against the purchase in the same way as the save did.
    void supplierLedgerPaysWhatTheBillPays() {
        QFETCH(double, cash);
        QFETCH(double, utrai);
        QFETCH(bool, inTwoGoes);
        QFETCH(QStringList, posted);
        QFETCH(QString, payable);
        // The lot, its cash and Utrai paid for the supplier: priced, since no writer takes a cash
        // above the purchase's net.
        frame::AppSettings.DefaultPurchaseVoucher = str("Style-2");
        // The purchase is saved with its own posting, because the supplier's account must already
        // hold the purchase's charges when the bill settles against them.
        purchasing::Cls_Purchase2 purchasePosting;
        documents::Fields h;
        h.set("Type", str("PURCHASE")).set("SalesVNo", 12).set("SalesDate", kPurchaseDay);
        h.set("SessionID", m_book.session).set("BusinessUnitID", 1).setKey("PartyID", m_book.supplier);
        // No weight, so 40 x 250 = 10000, which stays above the largest cash and Utrai in the
        // rows, 6640.
        const db::Currency price = documents::lineAmount(40, 0, 250);
        // On a purchase the cash paid sits in CashReceived and the Utrai in Freight; a bill keeps
        // its Kraya Truck in Expense and its Utrai in Tulai. The settlement compares these pairs
        // across the two documents.
        h.set("VehicleNo", str("V-1")).set("CashReceived", cash).set("Freight", utrai);
        h.setMoney("TotalAmount", price).setMoney("GrossAmount", price);
        const documents::WriteOutcome bought =
            documents::insertDocument(purchaseRequest(&purchasePosting), h,
                                      lotLines({LotLine{m_book.productA, str("L7"), 40, 0, 250, 0, {}}}));
        QVERIFY(!bought.refusal);
        // The sum is debits less credits, so money owed to the supplier is negative: 6500 + 140 -
        // 10000 = -3360.
        QCOMPARE(accountSum(kSupplier), db::Currency::fromDouble(cash + utrai) - price);
        addSale(m_book.session, 1, QDate(2025, 12, 3), m_book.customer1,
                {LotLine{m_book.productA, str("L7"), 25, 0, 1000, m_book.supplier, str("V-1")}});
        addSale(m_book.session, 2, QDate(2025, 12, 5), m_book.customer2,
                {LotLine{m_book.productA, str("L7"), 15, 0, 2000, m_book.supplier, str("V-1")}});

        // Billed in two goes, the first bill takes sale 1 alone and the second the rest.
        QList<qint64> bills;
        // The saved entries are kept because the update at the end starts from the first one.
        QList<bejak::BejakEntry> entries;
        db::Currency payables;
        // The order matters: the second import can take the rest only once the first bill is saved
        // and holds sale 1.
        for (int number = 1; number <= (inTwoGoes ? 2 : 1); ++number) {
            entries << importedBill(m_book, number, inTwoGoes && number == 1, str("6500"));
            const qint64 id = save(entries.last());
            QVERIFY(id > 0);
            bills << id;
            QVERIFY(voucherImbalance(link(id)).isZero());
            // Gross less Discount from the stored row, added over the bills. In two goes the first
            // bill pays 25000 less 7703, which is 17297, and the second 30000 less 7839, which is
            // 22161; together 39458.
            payables += db::Currency::fromVariant(docColumn(id, "GrossAmount")) -
                        db::Currency::fromVariant(docColumn(id, "SpecicalDiscount"));
        }
        QStringList charges;
        // Picks the two settled charges by the end of their text. When the purchase charged the
        // same amounts nothing is left to post, so the list is empty.
        for (const QString& line : voucherLines(link(bills.last())))
            if (line.endsWith(str(", Kraya Truck")) || line.endsWith(str(", Utrai")))
                charges << line;
        QCOMPARE(charges, posted);
        QCOMPARE(payables.toPlainString(), payable);
        // The supplier is owed the purchase price and the Nets, 10000 + 46209 = 56209 with one
        // bill. A Kraya Truck or Utrai charged by both documents would make it fall short by that
        // charge.
        QCOMPARE(-accountSum(kSupplier), payables + price);

        // The first bill changed: the supplier's account follows its new Utrai.
        const db::Currency utraiBefore = db::Currency::fromVariant(docColumn(bills.first(), "Tulai"));
        bejak::BejakEntry e = entries.first();
        e.deductions.utrai = str("100");
        // The header carries the Gross, so it must be worked out again after a charge changes or
        // the stored bill would contradict its own deductions.
        e.gross = bejak::grossOf(e.total, e.deductions);
        QVERIFY(!documents::updateDocument(bejakRequest(&m_posting), bills.first(),
                                           bejak::bejakHeader(e, false), bejak::bejakLines(e))
                     .refusal);
        // With one bill, Utrai going from 140 to 100 leaves the supplier 40 more; with two, 88 to
        // 100 leaves him 12 less.
        QCOMPARE(-accountSum(kSupplier), payables + price + utraiBefore - db::Currency::fromDouble(100));
    }

    // A charge typed with a fraction is taken at whole units, halves to even, as the posting takes
    // it: the bill stores, shows and prints that figure, its voucher posts it, and the supplier's
    // ledger holds the bill's Net to the last digit.
    void fractionalChargesPostAsShown_data() {
        QTest::addColumn<QStringList>("typed");  // box=text
        QTest::addColumn<QStringList>("stored"); // column=amount
        // The charges are rounded one by one: 2.5 gives 2 and 0.5 gives 0, so 2 is deducted.
        // Rounding their sum would deduct 3, and the ledger would differ by one from what is
        // shown.
        QTest::newRow("Bardana 2.5 and Telephone 0.5")
            << QStringList{str("bardana=2.5"), str("telephone=0.5")}
            << QStringList{str("Bardana=2"), str("Telephone=0")};
        QTest::newRow("1.5 up to 2, 0.25 down") << QStringList{str("dara=1.5"), str("bardana=0.25")}
                                                << QStringList{str("Dara=2"), str("Bardana=0")};
        // Neither is a half, so they go to the nearest unit, 3 and 4; only exact halves look to
        // the even neighbour.
        QTest::newRow("3.49 and 3.51") << QStringList{str("telephone=3.49"), str("dara=3.51")}
                                       << QStringList{str("Telephone=3"), str("Dara=4")};
        QTest::newRow("a discount of 2.5")
            << QStringList{str("discount=2.5")} << QStringList{str("SpecicalDiscount=2")};
        QTest::newRow("Kraya Truck 6500.5 and Utrai 140.5")
            << QStringList{str("kraya=6500.5"), str("utrai=140.5")}
            << QStringList{str("Expense=6500"), str("Tulai=140")};
        // 359.5 goes up to 360 and 180.5 down to 180, each to its even neighbour. The discount of
        // 0.5 is stored as 0 and so gets no voucher line.
        QTest::newRow("every charge overtyped with a half")
            << QStringList{str("masjid=4.5"), str("commission=3600.5"), str("dlali=359.5"),
                           str("munshiana=180.5"), str("discount=0.5")}
            << QStringList{str("MasjidFund=4"), str("Commission=3600"), str("Dlali=360"),
                           str("Munshiana=180"), str("SpecicalDiscount=0")};
    }
    // Types charges into the entry's text fields, saves the bill, and then follows the rounded
    // figures through the places that must agree: the supplier's account, the stored columns, the
    // voucher's lines and the print.
    void fractionalChargesPostAsShown() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        // The purchase charged the supplier nothing, so the bill posts its whole Kraya Truck and Utrai.
        const qint64 purchase = addPurchase(m_book.session, 12, kPurchaseDay, m_book.supplier, str("V-1"),
                                            {LotLine{m_book.productA, str("L7"), 40, 0, 250, 0, {}}});
        bejak::BejakEntry e = billOf(m_book, 1, {str("1|05-Dec-2025|Rice|L7|40|0|3000|120000")});
        // The bill is made by hand, so the key an import would bring is set here to tie it to the
        // purchase.
        e.purchaseId = purchase;
        // A reference, so that what is typed through the map lands in the entry that is saved. The
        // discount is not among the deductions but on the entry itself.
        bejak::Deductions& d = e.deductions;
        const QMap<QString, QString*> boxes{{str("kraya"), &d.krayaTruck},
                                            {str("utrai"), &d.utrai},
                                            {str("masjid"), &d.masjidFund},
                                            {str("bardana"), &d.bardana},
                                            {str("commission"), &d.commission},
                                            {str("dlali"), &d.dlali},
                                            {str("munshiana"), &d.munshiana},
                                            {str("telephone"), &d.telephone},
                                            {str("dara"), &d.dara},
                                            {str("discount"), &e.discount}};
        // A row must use the names in the map: an unknown one would look up a null pointer and
        // write through it.
        for (const QString& box : typed)
            *boxes.value(box.section(QLatin1Char('='), 0, 0)) = box.section(QLatin1Char('='), 1);
        // Has to come after the typing, since the Gross is worked out from the deductions as they
        // stand at this moment.
        e.gross = bejak::grossOf(e.total, e.deductions);
        const db::Currency net = bejak::netOf(e.gross, e.discount); // as the window shows it
        const qint64 id = save(e);
        QVERIFY(id > 0);
        // No purchase price appears in this sum, unlike in the test above: here the account holds
        // the bill's own posting alone.
        QCOMPARE(-accountSum(kSupplier), net);
        for (const QString& column : stored)
            QCOMPARE(
                db::Currency::fromVariant(docColumn(id, qPrintable(column.section(QLatin1Char('='), 0, 0))))
                    .toPlainString(),
                column.section(QLatin1Char('='), 1));
        const auto storedAt = [&](const char* column) {
            return db::Currency::fromVariant(docColumn(id, column));
        };
        // The two are stored as separate figures, so a Net rounded once on the way to the window
        // must still equal their difference.
        QCOMPARE(storedAt("GrossAmount") - storedAt("SpecicalDiscount"), net);

        // Each charge's own line posts the figure stored.
        const std::tuple<const char*, int, const char*> charges[] = {
            {"Expense", kKraya, "Kraya Truck"},
            {"Tulai", kUtrai, "Utrai"},
            {"MasjidFund", kMasjid, "Masjid Fund"},
            {"Bardana", kBardana, "Bardana"},
            {"Commission", kCommission, "Commission"},
            {"Dlali", kDlali, "Dlali"},
            {"Munshiana", kMunshiana, "Munshiana"},
            {"Telephone", kTelephone, "Telephone"},
            {"Dara", kDara, "Dara"},
            {"SpecicalDiscount", kDiscount, "Discount"}};
        // The expected lines are built from the stored columns, not from the typed text, so a
        // voucher that rounds differently from the bill fails. A column at 0 gets no line.
        QStringList expected;
        for (const auto& [column, account, text] : charges)
            if (storedAt(column) > db::Currency())
                expected << str("%1 Cr %2 Bejak Bill.No. 1, %3")
                                .arg(account)
                                .arg(storedAt(column).toPlainString(), str(text));
        QStringList posted = voucherLines(link(id));
        // Takes away the supplier's own lines and the stock lines, which leaves the credits of the
        // charges.
        posted.removeIf([](const QString& line) {
            return line.startsWith(QString::number(kSupplier)) || line.endsWith(str(", CGS"));
        });
        // The voucher's order is not that of the table above, so both lists are sorted; what is
        // checked here is which lines exist and their amounts. bkVoucherLines checks the order.
        posted.sort();
        expected.sort();
        QCOMPARE(posted, expected);

        // The print's payable is the Net too.
        const std::unique_ptr<report::Report> bill = bejak::PrintBejakBill(str("Style-2"), id);
        QVERIFY(bill);
        // The difference of columns 15 and 16 on the first row is what the supplier reads as
        // payable; the header repeats on the bill's rows, so one row is enough.
        QCOMPARE(db::Currency::fromVariant(bill->rows().value(0, 15)) -
                     db::Currency::fromVariant(bill->rows().value(0, 16)),
                 net);
    }

    // The "BK-" voucher of a bill made by hand: every line in order, debits equal to credits.
    void bkVoucherLines_data() {
        // In the worked bill the charges add up to 3764, which the supplier is debited in one line
        // whose text lists them. Credits of 3764 and 100000 meet debits of 3764, 60000 and 40000.
        // The charges at 0, Telephone and Dara, appear neither as lines nor in that text.
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<QStringList>(
            "charges"); // masjid, bardana, commission, dlali, munshiana, tel, dara, disc
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("lineAmounts");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("worked bill")
            << QVariant(str("Bill 7")) << QStringList{"8", "250", "3000", "300", "150", "0", "0", "56"}
            << str("100000") << QStringList{"60000", "40000"}
            << QStringList{"510011 Cr 8 Bill 7, Masjid Fund",
                           "510001 Cr 250 Bill 7, Bardana",
                           "510002 Cr 3000 Bill 7, Commission",
                           "510012 Cr 300 Bill 7, Dlali",
                           "510013 Cr 150 Bill 7, Munshiana",
                           "410001 Cr 56 Bill 7, Discount",
                           "210001 Cr 100000 Bill 7, Total Qeemat Mall",
                           "210001 Dr 3764 MF: 8, BR: 250, CM: 3000, DL: 300, MN: 150, MI: 56",
                           "130001 Dr 60000 Bill 7, CGS",
                           "130002 Dr 40000 Bill 7, CGS"};
        // 12.5 is posted as 12 on both sides, though the summary text shows it as typed. -50 and
        // 0.4 post nothing: one is below zero, the other rounds to 0. An empty description stays
        // empty, which differs from having none.
        QTest::newRow("fractional and negative deductions")
            << QVariant(QString()) << QStringList{"12.5", "0", "0", "0", "0", "-50", "0.4", "0"}
            << str("1000") << QStringList{"1000"}
            << QStringList{"510011 Cr 12 , Masjid Fund", "210001 Cr 1000 , Total Qeemat Mall",
                           "210001 Dr 12 MF: 12.5", "130001 Dr 1000 , CGS"};
        // The lines come to 60 and 40 in whole units, 0.5 short of the total of 100.5. The larger
        // line takes the difference and becomes 60.5, without which the voucher would not balance.
        QTest::newRow("no description, rounding onto the largest line")
            << QVariant() << QStringList{"0", "0", "0", "0", "0", "0", "0", "0"} << str("100.5")
            << QStringList{"60", "40.4"}
            << QStringList{"210001 Cr 100.5 Auto Bejak Voucher, Total Qeemat Mall",
                           "130001 Dr 60.5 Auto Bejak Voucher, CGS", "130002 Dr 40 Auto Bejak Voucher, CGS"};
    }
    void bkVoucherLines() {
        QFETCH(QVariant, description);
        QFETCH(QStringList, charges);
        QFETCH(QString, total);
        QFETCH(QStringList, lineAmounts);
        QFETCH(QStringList, expected);
        documents::DocumentRecord bill;
        bill.salesVNo = 7;
        bill.date = kDay;
        bill.sessionId = m_book.session;
        bill.partyAccount = kSupplier;
        // An invalid variant leaves the record without a description, which brings in the default
        // text; an empty string is set as such.
        if (description.isValid())
            bill.description = description.toString();
        // In the order of the charges in each row, since the loop pairs the two by index; a charge
        // added to one must be added to the other at the same place.
        db::Currency* deductions[] = {&bill.masjidFund, &bill.bardana,   &bill.commission, &bill.dlali,
                                      &bill.munshiana,  &bill.telephone, &bill.dara,       &bill.discount};
        for (int i = 0; i < 8; ++i)
            *deductions[i] = db::Currency::fromString(charges[i]);
        bill.total = db::Currency::fromString(total);
        bill.gross = db::Currency::fromString(str("-1")); // the stock lines come whatever the gross
        // The first line goes to stock account A and a later one to B. The amounts are given
        // outright and don't follow from the quantity and rate of 1.
        for (int i = 0; i < lineAmounts.size(); ++i)
            bill.lines << documents::DocumentLine{
                1, i == 0 ? kStockA : kStockB, 1, 0, 1, db::Currency::fromString(lineAmounts[i])};
        const documents::VoucherPair drafts = bejak::buildBejakVouchers(bill, accounts());
        // Compared in order: the charges, the supplier's credit and debit, then the stock lines.
        QCOMPARE(draftLines(drafts.posting), expected);
        QVERIFY(documents::imbalance(drafts.posting).isZero());
        QCOMPARE(drafts.posting.series, ledger::VoucherSeries::BK);
        QCOMPARE(drafts.posting.number, 7);
        // The bill's whole posting is in the one draft; the cash draft of the pair stays empty.
        QVERIFY(drafts.cash.lines.isEmpty());
    }

    // A charge whose account is 0 must stop the posting with an exception and not drop the line,
    // which would leave the voucher out of balance. Dara is the one charge with an amount here, so
    // nothing else can raise it.
    void missingAccountFails() {
        documents::DocumentRecord bill;
        bill.partyAccount = kSupplier;
        bill.total = money("100");
        bill.dara = money("5");
        bill.lines << documents::DocumentLine{1, kStockA, 1, 0, 1, money("100")};
        bejak::BejakAccounts none = accounts();
        none.dara = 0;
        QVERIFY_THROWS_EXCEPTION(documents::PostingFailed, bejak::buildBejakVouchers(bill, none));
    }

    // Saved, changed and deleted: one balanced "BK-" voucher numbered as the bill, kept in place.
    void savedUpdatedDeletedPostedOnce() {
        bejak::BejakEntry e = billOf(
            m_book, 3,
            {str("1|05-Dec-2025|Rice|L7|80|3000|1250|93750"), str("2|06-Dec-2025|Wheat|L7|10|0|500|5000")});
        const qint64 id = save(e);
        QVERIFY(id > 0);
        // Kept to compare after the update: the same key shows that the voucher was rewritten in
        // place and not deleted and made again.
        const qint64 bk = link(id);
        QCOMPARE(header(bk, "VoucherNo").toString(), str("BK-3"));
        QCOMPARE(header(bk, "ReadOnly").toInt(), 1);
        QCOMPARE(header(bk, "Description").toString(), str("Bejak Bill.No. 3"));
        QVERIFY(voucherImbalance(bk).isZero());
        QCOMPARE(bkVouchers(), 1);
        QCOMPARE(docColumn(id, "Type").toString(), str("BEJAK"));
        QCOMPARE(docColumn(id, "BillNo").toString(), str("12"));
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "Commission")).toPlainString(),
                 str("2962")); // 2962.5, half to even;

        // One change takes a line away and the next adds a charge, so the update has to shrink the
        // stock lines and add a credit in the same voucher.
        e.lines.removeLast();
        e.deductions.dara = str("100");
        // The totals as the window sums them again: a bill whose total is not its lines' is refused.
        e.total = bejak::sumLines(e.lines).total;
        // Total first, then Gross, which is worked out from it.
        e.gross = bejak::grossOf(e.total, e.deductions);
        const documents::WriteOutcome changed = documents::updateDocument(
            bejakRequest(&m_posting), id, bejak::bejakHeader(e, false), bejak::bejakLines(e));
        QVERIFY(!changed.refusal);
        QCOMPARE(link(id), bk);
        // The update gives the voucher's heading another text than the save did, while its lines
        // still begin with the bill's number, as the Dara line shows.
        QCOMPARE(header(bk, "Description").toString(), str("Auto Bejak Voucher"));
        QVERIFY(voucherImbalance(bk).isZero());
        QCOMPARE(bkVouchers(), 1);
        QVERIFY(voucherLines(bk).contains(str("510015 Cr 100 Bejak Bill.No. 3, Dara")));
        // One row left of two: the update replaces the stored lines and doesn't add to them.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ?"), {id}), 1);

        // A day re-posted leaves the bill's voucher alone.
        db::Transaction transaction;
        // A failed comparison returns from the function here, before the commit below is reached.
        QCOMPARE(documents::PostInventoryVouchersOfDate(kDay, m_book.session), documents::RepostResult::Done);
        transaction.commit();
        QCOMPARE(bkVouchers(), 1);

        QVERIFY(!documents::deleteDocument(bejakRequest(&m_posting), id).refusal);
        QCOMPARE(bkVouchers(), 0);
        // Counted over the whole table, so lines left without their voucher would show.
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
    }

    // A supplier that another workstation deleted meanwhile is named; nothing is written.
    void supplierDeletedMeanwhileIsNamed() {
        // Deleted through the other connection after the book was made, so this side still holds a
        // key that no longer exists when it saves.
        const QString failure = testsupport::asSecondWorkstation(
            [&] { db::exec(str("DELETE FROM gen_PartiesInfo WHERE PartyID = ?"), {m_book.supplier}); });
        // An empty text means that the delete itself went through; without this check a refusal
        // below could have another cause.
        QCOMPARE(failure, QString());
        const bejak::BejakEntry e = billOf(m_book, 3, {str("1|05-Dec-2025|Rice|L7|80|3000|1250|93750")});
        const documents::WriteOutcome out = documents::insertDocument(
            bejakRequest(&m_posting, false), bejak::bejakHeader(e, true), bejak::bejakLines(e));
        // Must come before the message is read, which needs a refusal to be there.
        QVERIFY(out.refusal);
        QCOMPARE(out.refusal->message,
                 str("The party of this document no longer exists; another user may have deleted it."));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'BEJAK'")), 0);
        QCOMPARE(bkVouchers(), 0);
    }

    // A bill is posted by its own vouchers at its save under either setting: no closing ever posts it.
    // One whose voucher went (a book of an older version saved it unposted) is posted as new when it
    // is changed.
    void billPostsAtSaveEitherWay_data() {
        QTest::addColumn<bool>("daily");
        QTest::newRow("saved under daily-closing posting") << true;
        QTest::newRow("saved under per-document posting") << false;
    }
    void billPostsAtSaveEitherWay() {
        QFETCH(bool, daily);
        // The one entry serves the save and the later update unchanged, so what the update posts
        // comes from the missing voucher and not from a change in the bill.
        const bejak::BejakEntry e = billOf(m_book, 1, {str("1|05-Dec-2025|Rice|L7|10|0|100|1000")}, kWorking);
        const qint64 id = save(e, daily);
        QVERIFY(id > 0);
        QCOMPARE(bkVouchers(), 1);
        QCOMPARE(header(link(id), "VoucherNo").toString(), str("BK-1"));
        QVERIFY(voucherImbalance(link(id)).isZero());

        // The links go first, then the lines, then the vouchers, so that no step leaves a row
        // pointing at one already deleted.
        db::exec(str("UPDATE data_SalesInfo SET AccountVoucherID = NULL, CashVoucherID = NULL"));
        db::exec(str("DELETE FROM VoucherDetails"));
        db::exec(str("DELETE FROM Voucher"));
        QVERIFY(!documents::updateDocument(bejakRequest(&m_posting, daily), id, bejak::bejakHeader(e, false),
                                           bejak::bejakLines(e))
                     .refusal);
        // The update finds no voucher to rewrite and posts a new one, again numbered after the
        // bill.
        QCOMPARE(bkVouchers(), 1);
        QCOMPARE(header(link(id), "VoucherNo").toString(), str("BK-1"));
        QVERIFY(voucherImbalance(link(id)).isZero());
    }

    // A bill's write posts or removes the bill's own vouchers alone, under either setting: no day is
    // re-posted, so a document of the bill's day that can't post never refuses the bill.
    void writesRepostNoDay_data() {
        QTest::addColumn<bool>("savedDaily");
        QTest::addColumn<bool>("changedDaily");
        QTest::addColumn<bool>("deletedDaily");
        QTest::newRow("all under daily-closing posting") << true << true << true;
        QTest::newRow("saved under daily-closing, then per document") << true << false << false;
        QTest::newRow("saved under daily-closing, deleted per document") << true << true << false;
        QTest::newRow("posted, then daily-closing posting") << false << true << true;
    }
    void writesRepostNoDay() {
        QFETCH(bool, savedDaily);
        QFETCH(bool, changedDaily);
        QFETCH(bool, deletedDaily);
        // Shared by the three requests below, so a single re-posting in any of the writes shows at
        // the end.
        int reposted = 0;
        const auto request = [&](bool daily) {
            documents::WriteRequest r = bejakRequest(&m_posting, daily);
            // Stands in for a day that can't post: it counts the call and reports a purchase as
            // failed. If a bill's write did call it, the count would catch it even where the
            // refusal did not.
            r.repost = [&reposted](const QDate&, int) {
                ++reposted;
                return documents::RepostResult::failedIn(documents::KindId::Purchase);
            };
            return r;
        };
        bejak::BejakEntry e = billOf(m_book, 1, {str("1|05-Dec-2025|Rice|L7|10|0|100|1000")}); // a closed day
        const documents::WriteOutcome saved =
            documents::insertDocument(request(savedDaily), bejak::bejakHeader(e, true), bejak::bejakLines(e));
        // The text is read only when there is a refusal, as an absent one must not be
        // dereferenced.
        QVERIFY2(!saved.refusal, qPrintable(saved.refusal ? saved.refusal->message : QString()));
        QCOMPARE(bkVouchers(), 1);
        e.deductions.dara = str("10");
        const documents::WriteOutcome changed = documents::updateDocument(
            request(changedDaily), saved.id, bejak::bejakHeader(e, false), bejak::bejakLines(e));
        QVERIFY2(!changed.refusal, qPrintable(changed.refusal ? changed.refusal->message : QString()));
        QCOMPARE(bkVouchers(), 1);
        // Shows that the update did rewrite the voucher; the count of one alone would also hold if
        // it had been left untouched.
        QVERIFY(voucherLines(link(saved.id)).contains(str("510015 Cr 10 Bejak Bill.No. 1, Dara")));
        QVERIFY(!documents::deleteDocument(request(deletedDaily), saved.id).refusal);
        QCOMPARE(bkVouchers(), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'BEJAK'")), 0);
        // Checked after the save, the update and the delete, so it covers the three writes under
        // the row's mix of settings.
        QCOMPARE(reposted, 0);
    }

    // The Urdu bill's rows: one per line, the header repeated; the posted voucher's lines for Style-1.
    void printRows() {
        // The Urdu print takes the supplier's name from his Address and the product's from its
        // Description, so both are filled with Urdu text here and looked for in columns 3 and 17
        // below.
        db::exec(str("UPDATE gen_PartiesInfo SET Address = ? WHERE PartyID = ?"),
                 {QStringLiteral("الرحمٰن"), m_book.supplier});
        db::exec(str("UPDATE gen_ProductsInfo SET Description = ? WHERE ProductID = ?"),
                 {QStringLiteral("باسمتی"), m_book.productA});
        // Both lines are of the same product on different lots, so the second row is told apart by
        // its lot and date.
        const qint64 id = save(billOf(
            m_book, 4,
            {str("1|05-Dec-2025|Rice|L7|80|3000|1250|93750"), str("1|06-Dec-2025|Rice|L8|10|0|500|5000")}));
        const std::unique_ptr<report::Report> bill = bejak::PrintBejakBill(str("Style-2"), id);
        QVERIFY(bill);
        QCOMPARE(bill->name(), str("rpt_BejakBill"));
        QCOMPARE(bill->FormulaFields().Item(2).Text.toString(), bejak::urduHeading());
        // The heading above is compared with the function that supplies it; this pins the letters
        // themselves, so a changed character or a wrong encoding of the source is noticed.
        QCOMPARE(bejak::urduHeading(), QStringLiteral("بيجک سيل بل انوائس"));
        const report::Rows& rows = bill->rows();
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.value(0, 3).toString(), QStringLiteral("الرحمٰن"));
        QCOMPARE(rows.value(0, 17).toString(), QStringLiteral("باسمتی"));
        QCOMPARE(rows.value(1, 22).toString(), str("L8"));
        // The line's own date, not the bill's, which shows that the rows carry line data beside
        // the repeated header.
        QCOMPARE(db::Recordset::toDate(rows.value(1, 23)), QDate(2025, 12, 6));

        const std::unique_ptr<report::Report> voucher = bejak::PrintBejakBill(str("Style-1"), id);
        QVERIFY(voucher);
        QCOMPARE(voucher->name(), str("rpt_JV_Stlyle1_Report"));
        QCOMPARE(voucher->FormulaFields().Item(2).Text.toString(), str("BEJAK BILL INVOICE"));
        // Style-1 prints the posted voucher, so its rows are as many as the voucher's lines and
        // not the bill's two.
        QCOMPARE(voucher->rows().rowCount(), voucherLines(link(id)).size());
        QCOMPARE(voucher->rows().value(0, 3).toString(), str("BK-4"));

        // Switched on before the second bill, whose request is marked daily as well, so the
        // setting and the request agree.
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = true;
        const qint64 daily = save(billOf(m_book, 5, {str("1|05-Dec-2025|Rice|L7|1|0|1|1")}, kWorking), true);
        const std::unique_ptr<report::Report> dailyVoucher = bejak::PrintBejakBill(str("Style-1"), daily);
        QVERIFY(dailyVoucher);
        // The bill has its own voucher under this setting too, and the print finds it by the bill
        // and not by the day.
        QCOMPARE(dailyVoucher->rows().value(0, 3).toString(), str("BK-5"));
    }
};

// Runs without a GUI application object, so the code tested here must not open a window.
QTEST_GUILESS_MAIN(TestBejakPosting)
#include "tst_bejakposting.moc"
