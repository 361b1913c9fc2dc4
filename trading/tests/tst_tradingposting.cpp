// Trading vouchers without a window: the values and the difference, the "TV-" voucher's lines for
// the worked deals, the save checks, and saving, changing and deleting a deal with its voucher
// (balanced, posted once, rebuilt, made anew when its voucher went, removed), its rights, and a
// re-posting of its date leaving it alone.
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentPosting.h"
#include "documents/core/Reposting.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"
#include "trading/core/Cls_Sales3.h"
#include "trading/core/TradingKinds.h"
#include "trading/core/TradingPosting.h"
#include "trading/tests/TradingBook.h"

#include <QtTest>

// Checks a trading deal, one purchase line and one sales line for the same goods, from its
// arithmetic to its posted voucher. The earlier tests work without a saved deal: plain numbers,
// hand-made rows or a single entry go straight to the computing, voucher-building and validating
// functions. The later ones send an entry through the document insert, update and delete calls,
// then read the tables back by SQL. init() makes a trading book before every test and data row,
// and the table-wide counts rely on starting without vouchers. The metatype lets lists of
// TradingRow travel through a data column.
Q_DECLARE_METATYPE(trading::TradingRow)

using namespace tradingtest;
using testsupport::count;

namespace {

// The account that takes the difference of the deal: credited with a gain, debited with a loss.
// With a negative freight it takes the credit side of the freight too.
constexpr int kProduct = 130001;

// A deal as its posting reads it back: the purchase line of A, the sales line of B.
QList<trading::TradingRow> rows(double purchase, double sale, double freight, double difference) {
    // Value and rate are set independently. 400 Kg at 80 per 40 Kg gives the usual 800, but the
    // negative-difference case passes 900 while the text still says @80, which shows that the
    // builder posts the row's value and does not work it out again from the rate.
    trading::TradingRow in;
    in.salesId = 1;
    in.salesVNo = 7;
    in.date = kDay;
    in.sessionId = 1;
    in.description = str("Wheat");
    in.vehicleNo = str("TRK-7");
    in.freight = db::Currency::fromDouble(freight);
    in.difference = db::Currency::fromDouble(difference);
    in.productAccount = kProduct;
    in.hasLine = true;
    in.partyAccount = kSupplier;
    in.quantity = 10;
    in.weight = 400;
    in.rate = 80;
    in.value = db::Currency::fromDouble(purchase);
    in.inOrOut = str("In");
    // The copy gives both rows the same freight and difference, as well as the same goods. A case
    // that changes only one row afterwards, such as the cash on row 0, therefore shows which row a
    // voucher line is taken from.
    trading::TradingRow out = in;
    out.partyAccount = kBuyer;
    out.rate = 90;
    out.value = db::Currency::fromDouble(sale);
    out.inOrOut = str("Out");
    return {in, out};
}

// Flattens each draft line to "account side amount description", so that a failing comparison
// shows readable text and the order of lines counts. The last three values go in by one arg()
// call, so a percent sign in a description is not taken for a placeholder. Trimming drops the
// trailing blank of a line without a description.
QStringList linesOf(const ledger::VoucherDraft& draft) {
    QStringList out;
    for (const ledger::DraftLine& l : draft.lines)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(l.accountNo)
                   .arg(l.side == ledger::Side::Dr ? str("Dr") : str("Cr"), l.amount.toPlainString(),
                        l.description)
                   .trimmed();
    return out;
}

// Expected line texts for the goods in rows(). Purchase and sale differ only in the rate, and the
// difference line carries the sales text.
const QString kIn = str("Wheat, 10 Bag, 400 Kg @80, Veh # TRK-7");
const QString kOut = str("Wheat, 10 Bag, 400 Kg @90, Veh # TRK-7");
const QString kFreight = str("Freight Charges TRK-7");

} // namespace

class TestTradingPosting : public QObject {
    Q_OBJECT

    TradingBook m_book;
    // One posting object serves all the tests. Requests receive its address, so it has to outlive
    // each save, change and delete, which it does as a member.
    trading::Cls_Sales3 m_posting;

    // Inserts the deal the way a new document is saved. A refusal comes back in the outcome, so
    // callers check refusal before they rely on id.
    documents::WriteOutcome save(const trading::TradingEntry& e) {
        return documents::insertDocument(tradingRequest(&m_posting), trading::voucherHeader(e, false),
                                         trading::voucherLines(e));
    }
    // The header is built with true here and false in save(), which keeps the update form of the
    // header apart from the insert form. The id names the existing deal; the entry does not supply
    // it.
    documents::WriteOutcome change(qint64 id, const trading::TradingEntry& e) {
        return documents::updateDocument(tradingRequest(&m_posting), id, trading::voucherHeader(e, true),
                                         trading::voucherLines(e));
    }
    // A NULL link reads as 0, because a null QVariant converts to 0. Comparing it with a real
    // voucher ID therefore fails cleanly when nothing is linked.
    qint64 linked(qint64 id) { return docColumn(id, "AccountVoucherID").toLongLong(); }

private Q_SLOTS:
    // Qt Test calls this before each data row as well as each plain test. The database check comes
    // first, then the schema, then the book, whose records need the tables.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeTradingBook();
    }
    // Runs after every test and data row, even a failed one, so kind hooks registered by
    // saveChangeDelete() do not carry over into the next test.
    void cleanup() { documents::clearKindHooks(); }
    void cleanupTestCase() { db::closeShared(); }

    void amounts_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("purchaseRate");
        QTest::addColumn<double>("saleRate");
        QTest::addColumn<QStringList>("expected"); // purchase value, sale value, difference
        // A positive weight is priced per 40 units: 100 / 40 * 250 = 625 and 100 / 40 * 260 = 650.
        // The quantity of 7 does not enter.
        QTest::newRow("by weight, the quantity plays no part")
            << 7.0 << 100.0 << 250.0 << 260.0 << QStringList{"625", "650", "25"};
        // Without a weight the rate applies to the count: 3 * 10.5 = 31.5 becomes 32 and 3 * 11.5
        // = 34.5 becomes 34. The difference is taken from the rounded values, 34 - 32 = 2, not
        // from the exact ones, which would give 3. That keeps the voucher balanced.
        QTest::newRow("by count, halves to even")
            << 3.0 << 0.0 << 10.5 << 11.5 << QStringList{"32", "34", "2"};
        QTest::newRow("a half rounds down to even")
            << 0.0 << 1.0 << 20.0 << 20.0 << QStringList{"0", "0", "0"};
        // 3 / 40 * 20 = 1.5 goes up to 2, while 3 / 40 * 10 = 0.75 simply rounds to 1. The sale is
        // below the purchase, so the difference keeps its sign and is -1.
        QTest::newRow("a half rounds up to even")
            << 0.0 << 3.0 << 20.0 << 10.0 << QStringList{"2", "1", "-1"};
        QTest::newRow("a negative weight counts by quantity")
            << 2.0 << -40.0 << 5.0 << 6.0 << QStringList{"10", "12", "2"};
    }
    void amounts() {
        QFETCH(double, quantity);
        QFETCH(double, weight);
        QFETCH(double, purchaseRate);
        QFETCH(double, saleRate);
        const trading::TradingAmounts a =
            trading::ComputeTradingAmounts(quantity, weight, purchaseRate, saleRate);
        QVERIFY(a.fits);
        QTEST((QStringList{a.purchase.toPlainString(), a.sale.toPlainString(), a.difference.toPlainString()}),
              "expected");
    }

    void amountsTooLargeForMoney() {
        // The purchase value would be about 2.5e16. The sale value, about 25 million, is harmless
        // by itself, yet one value that does not fit clears all three amounts, so no caller can
        // pick up a half-valid result.
        const trading::TradingAmounts a = trading::ComputeTradingAmounts(1, 999999999, 999999999, 1);
        QVERIFY(!a.fits);
        QVERIFY(a.purchase.isZero() && a.sale.isZero() && a.difference.isZero());
    }

    // The worked deals: every line of the voucher in order, debits equal to credits.
    void voucherLines_data() {
        QTest::addColumn<QList<trading::TradingRow>>("rows");
        QTest::addColumn<QStringList>("lines");
        // The purchase row credits the supplier with 800 and debits the freight; the sales row
        // debits the buyer with 900 and credits the freight. The product account takes the gain of
        // 100, so both sides come to 950.
        QTest::newRow("positive difference")
            << rows(800, 900, 50, 100)
            << QStringList{"210001 Cr 800 " + kIn, "210001 Dr 50 " + kFreight, "210004 Dr 900 " + kOut,
                           "210004 Cr 50 " + kFreight, "130001 Cr 100 " + kOut};
        QTest::newRow("negative difference")
            << rows(900, 800, 0, -100)
            << QStringList{"210001 Cr 900 " + kIn, "210004 Dr 800 " + kOut, "130001 Dr 100 " + kOut};
        // The sign of the freight decides who is credited, not the amount shown. The supplier is
        // still debited with 50, but the matching credit moves from the buyer to the product
        // account, and both sides stay at 950.
        QTest::newRow("negative freight")
            << rows(800, 900, -50, 100)
            << QStringList{"210001 Cr 800 " + kIn, "210001 Dr 50 " + kFreight, "210004 Dr 900 " + kOut,
                           "130001 Cr 50 " + kFreight, "130001 Cr 100 " + kOut};
        QTest::newRow("nothing to share")
            << rows(800, 800, 0, 0) << QStringList{"210001 Cr 800 " + kIn, "210004 Dr 800 " + kOut};
        // Cash on the purchase row debits the supplier at once, while the cash account is credited
        // with the total after the party lines of both rows and before the difference. Both sides
        // rise by 200, from 950 to 1150.
        QList<trading::TradingRow> cash = rows(800, 900, 50, 100);
        cash[0].cash = db::Currency::fromDouble(200);
        QTest::newRow("cash paid on the purchase line")
            << cash << QStringList{"210001 Cr 800 " + kIn,           "210001 Dr 50 " + kFreight,
                                   "210001 Dr 200 TV# 7, Cash Paid", "210004 Dr 900 " + kOut,
                                   "210004 Cr 50 " + kFreight,       "120001 Cr 200 TV-7, Total Cash Paid",
                                   "130001 Cr 100 " + kOut};
        // With weight 0 the Kg part drops out of the text, and without a description the text
        // starts at the comma. This is also the case that reaches the fallback "Auto Sales
        // Voucher" for the voucher's own description.
        QList<trading::TradingRow> counted = rows(800, 900, 0, 100);
        for (trading::TradingRow& row : counted) {
            row.description.reset();
            row.weight = 0;
        }
        QTest::newRow("no description, counted") << counted
                                                 << QStringList{"210001 Cr 800 , 10 Bag @80, Veh # TRK-7",
                                                                "210004 Dr 900 , 10 Bag @90, Veh # TRK-7",
                                                                "130001 Cr 100 , 10 Bag @90, Veh # TRK-7"};
        // The match on "In" is case-sensitive, and whatever does not match is handled as a sale.
        // Row 0 is therefore debited to its party instead of credited.
        QList<trading::TradingRow> other = rows(800, 800, 0, 0);
        other[0].inOrOut = str("IN");
        QTest::newRow("'IN' is the sales side")
            << other << QStringList{"210001 Dr 800 " + kIn, "210004 Dr 800 " + kOut};
        // A row with quantity 0 is skipped for both its value and its freight, even though it
        // still carries a weight and a value. The sales row posts its own freight and the
        // difference regardless.
        QList<trading::TradingRow> none = rows(800, 900, 50, 100);
        none[0].quantity = 0;
        QTest::newRow("no quantity, no value or freight")
            << none
            << QStringList{"210004 Dr 900 " + kOut, "210004 Cr 50 " + kFreight, "130001 Cr 100 " + kOut};
    }
    void voucherLines() {
        QFETCH(QList<trading::TradingRow>, rows);
        const ledger::VoucherDraft draft = trading::buildTradingVoucher(rows, kCash);
        QTEST(linesOf(draft), "lines");
        QCOMPARE(draft.description, rows.first().description.value_or(str("Auto Sales Voucher")));
        QCOMPARE(draft.series, ledger::VoucherSeries::TV);
        QVERIFY(draft.readOnly);
    }

    // An account of 0 on a line to be posted throws instead of dropping the line, so a voucher is
    // never built with one party left out.
    void missingAccountFailsThePosting() {
        QList<trading::TradingRow> r = rows(800, 900, 0, 100);
        r[1].partyAccount = 0;
        QVERIFY_THROWS_EXCEPTION(documents::PostingFailed, trading::buildTradingVoucher(r, kCash));
    }

    void checks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("fits") << ""
                              << ""
                              << ""
                              << "";
        // The save asks for a weight although ComputeTradingAmounts can value a deal by count when
        // the weight is 0. The entry rules are stricter than the arithmetic.
        QTest::newRow("no weight") << "weight"
                                   << "0"
                                   << "Invalid or Missing Product Weight"
                                   << "txt_Weight";
        QTest::newRow("no quantity") << "quantity"
                                     << ""
                                     << "Invalid or Missing Product Quantity"
                                     << "txt_Quantity";
        QTest::newRow("no V.No") << "number"
                                 << "abc"
                                 << "Invalid or Missing V.No."
                                 << "txt_PartyCodePurchase";
        QTest::newRow("no sale rate") << "saleRate"
                                      << "0"
                                      << "Invalid or Missing Product Sales Rate"
                                      << "txt_SalesRate";
        QTest::newRow("after the working date")
            << "date"
            << "2025-12-17"
            << "Entry Date Must Be Equal To Current Working Date. So! Please Enter a Valid Date."
            << "dtp_Date";
        // The first day of the session, passed by checks() as 2025-07-01, is itself allowed; the
        // day before gets the same message as a date after the working date.
        QTest::newRow("on the session's first day") << "date"
                                                    << "2025-07-01"
                                                    << ""
                                                    << "";
        QTest::newRow("before the session") << "date"
                                            << "2025-06-30"
                                            << "Entry Date Must Be Equal To Current Working Date. So! Please "
                                               "Enter a Valid Date."
                                            << "dtp_Date";
        QTest::newRow("values too large for money")
            << "weight"
            << "999999999"
            << "The Purchase or Sale Value is out of range: no amount can be that large."
            << "txt_Weight";
    }
    void checks() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        trading::TradingEntry e = deal(m_book);
        if (field == str("weight"))
            e.weight = value;
        else if (field == str("quantity"))
            e.quantity = value;
        else if (field == str("number"))
            e.number = value;
        else if (field == str("saleRate"))
            e.saleRate = value;
        else if (field == str("date"))
            e.date = QDate::fromString(value, Qt::ISODate);
        // Only the nine-digit weight is longer than three characters, so only that case raises the
        // purchase rate as well. At the deal's rate of 80 the value would be about 2 thousand
        // million, too small to go out of range; the plain "0" case keeps its normal rate.
        if (field == str("weight") && value.size() > 3)
            e.purchaseRate = value;
        // An accepted entry yields no refusal, which the next two lines turn into empty strings so
        // that one pair of columns covers both outcomes.
        const auto refused = trading::ValidateVoucher(e, kWorking, QDate(2025, 7, 1));
        QTEST(refused ? refused->message : QString(), "message");
        QTEST(refused ? refused->focus : QString(), "focus");
    }

    // Saved with its voucher once; changed in place; deleted with it.
    void saveChangeDelete() {
        // Kinds are registered before the first save, so insert, update and delete all run with
        // the trading kind's registration in place.
        trading::registerDocumentKinds();
        const documents::WriteOutcome saved = save(deal(m_book));
        QVERIFY(!saved.refusal);
        const qint64 id = saved.id;
        QCOMPARE(docColumn(id, "Type").toString(), str("PSV"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ? AND InOrOut = 'In' "
                           "AND PartyID = ? AND Amount = 800"),
                       {id, m_book.supplier}),
                 1);
        const qint64 tv = linked(id);
        QCOMPARE(header(tv, "VoucherNo").toString(), str("TV-7"));
        QCOMPARE(header(tv, "ReadOnly").toInt(), 1);
        QCOMPARE(header(tv, "Description").toString(), str("Rice"));
        QVERIFY(docColumn(id, "CashVoucherID").isNull());
        const QString in = str("Rice, 10 Bag, 400 Kg @80, Veh # TRK-7");
        const QString out = str("Rice, 10 Bag, 400 Kg @90, Veh # TRK-7");
        // The name is qualified because the test slot voucherLines() would otherwise hide the
        // helper inside this class.
        QCOMPARE(
            purchasetest::voucherLines(tv),
            (QStringList{"210001 Cr 800 " + in, "210001 Dr 50 Freight Charges TRK-7", "210004 Dr 900 " + out,
                         "210004 Cr 50 Freight Charges TRK-7", "130001 Cr 100 " + out}));
        QVERIFY(voucherImbalance(tv).isZero());
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 1);

        // Rate, sale amount and difference are changed together to stay consistent: 400 / 40 * 100
        // = 1000, and 1000 - 800 = 200. Freight 0 removes both freight lines, so the same voucher
        // ID goes from five lines to three, which also shows that old lines are replaced and not
        // added to.
        trading::TradingEntry e = deal(m_book);
        e.saleRate = str("100");
        e.saleAmount = str("1000");
        e.difference = str("200");
        e.freight = str("0");
        QVERIFY(!change(id, e).refusal);
        QCOMPARE(linked(id), tv);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 1);
        QCOMPARE(
            purchasetest::voucherLines(tv),
            (QStringList{"210001 Cr 800 " + in, str("210004 Dr 1000 Rice, 10 Bag, 400 Kg @100, Veh # TRK-7"),
                         str("130001 Cr 200 Rice, 10 Bag, 400 Kg @100, Veh # TRK-7")}));

        QVERIFY(!documents::deleteDocument(tradingRequest(&m_posting), id).refusal);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        // Lines are counted apart from the headers, since orphaned details would not show up in
        // the count of vouchers.
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo")), 0);
    }

    // The linked voucher gone (or never linked): the change posts the deal anew and links it.
    void updateWithoutItsVoucherPostsAnew_data() {
        QTest::addColumn<bool>("linkKept");
        QTest::newRow("link to a voucher that went") << true;
        QTest::newRow("no link") << false;
    }
    void updateWithoutItsVoucherPostsAnew() {
        QFETCH(bool, linkKept);
        const qint64 id = save(deal(m_book)).id;
        const qint64 tv = linked(id);
        // Removes the voucher behind the deal's back, so AccountVoucherID still holds its old ID.
        // The second data row then clears that link too.
        QVERIFY(ledger::unpost(tv));
        if (!linkKept)
            db::exec(str("UPDATE data_SalesInfo SET AccountVoucherID = NULL WHERE SalesID = ?"), {id});
        QVERIFY(!change(id, deal(m_book)).refusal);
        const qint64 again = linked(id);
        // The ID must be new while the number stays TV-7, because the number comes from the deal.
        // Five lines again mean the full voucher was posted, with both freight lines.
        QVERIFY(again != tv);
        QCOMPARE(header(again, "VoucherNo").toString(), str("TV-7"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {again}), 5);
    }

    // The product's account gone from under the deal: nothing of the save stays, and the reason is given.
    void failedPostingRollsBackWhole() {
        trading::TradingEntry e = deal(m_book);
        // Clears the account that the difference line needs, so the failure comes in posting and
        // not in the entry checks. The empty data_SalesInfo afterwards proves that the deal's own
        // record was undone with it.
        db::exec(str("UPDATE gen_ProductsInfo SET AssociatedAccouunt = NULL WHERE ProductID = ?"),
                 {m_book.productA});
        const documents::WriteOutcome out = save(e);
        QVERIFY(out.refusal);
        QVERIFY(out.refusal->message.startsWith(
            str("Error Found Posting Sales Account Voucher Transaction....")));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // The trading voucher's own key decides, not the daily sales summary's.
    void rights_data() {
        QTest::addColumn<QString>("trading");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("saved");
        QTest::newRow("its own right") << "Q"
                                       << "N" << true;
        QTest::newRow("only the summary's right") << "N"
                                                  << "Q" << false;
        // The trading key is set to a right that allows changing but not adding. A first save is
        // an insert, so it is refused even though the summary key holds "Q".
        QTest::newRow("edit but not add") << "J"
                                          << "Q" << false;
    }
    void rights() {
        QFETCH(QString, trading);
        QFETCH(QString, summary);
        QFETCH(bool, saved);
        setRights(trading, summary);
        const documents::WriteOutcome out = save(deal(m_book));
        QCOMPARE(!out.refusal, saved);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), saved ? 1 : 0);
    }

    // Re-posting the deal's date under daily-closing posting leaves its voucher as it was.
    void repostingLeavesTradingVouchers() {
        const qint64 id = save(deal(m_book)).id;
        const qint64 tv = linked(id);
        const QStringList before = purchasetest::voucherLines(tv);
        // The re-posting runs inside a transaction opened by the caller and is committed before
        // the tables are read again and before the deal is changed.
        db::Transaction t;
        QVERIFY(documents::PostInventoryVouchersOfDate(kDay, m_book.session).isDone());
        t.commit();
        QCOMPARE(linked(id), tv);
        QCOMPARE(purchasetest::voucherLines(tv), before);
        // A change of the deal under daily-closing posting rebuilds its own voucher, and re-posts nothing.
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = true;
        QVERIFY(!change(id, deal(m_book)).refusal);
        QCOMPARE(linked(id), tv);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 1);
    }

    // The print is the posted voucher's, under the trading title; a voucher without lines has none.
    void printsThePostedVoucher() {
        const qint64 tv = linked(save(deal(m_book)).id);
        const auto rpt = trading::printTradingVoucher(tv, kDay);
        QVERIFY(rpt);
        QCOMPARE(rpt->name(), str("rpt_JV_Stlyle1_Report"));
        QCOMPARE(rpt->reportTitle(), str("TRADING VOUCHER / DIRECT PURCHASE SALE VOUCHER"));
        QCOMPARE(rpt->FormulaFields().Item(2).Text, str("Dated: 14-Dec-2025"));
        // Deletes only the lines and leaves the voucher header, so the empty result that follows
        // depends on missing lines, not on a missing voucher.
        db::exec(str("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {tv});
        QVERIFY(!trading::printTradingVoucher(tv, kDay));
    }

    // A deal moves no stock: the trading kind has no day posting and no re-posting texts.
    void tradingKindIsItsOwn() {
        const documents::DocumentKind& kind = documents::documentKind(documents::KindId::Trading);
        QCOMPARE(kind.types, QStringList{str("PSV")});
        QCOMPARE(kind.menuKey, str("mnuInvDPSS"));
        QVERIFY(!kind.hasDayPosting());
        QVERIFY(!kind.repost);
        QCOMPARE(kind.searchKind().prefix, str("TV-"));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTradingPosting)
#include "tst_tradingposting.moc"
