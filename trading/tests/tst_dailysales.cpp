// The daily sales summary without its window: the save checks and the balance rule, the running
// totals, and saving, changing and deleting a summary with its credit rows and postings in one
// transaction, per document and under daily-closing posting, and its two prints.
#include "documents/core/DocumentWriter.h"
#include "documents/core/Reposting.h"
#include "documents/tests/KeptCounts.h"
#include "ledger/tests/ClosedElsewhere.h"
#include "platform/report/Report.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesKinds.h"
#include "sales/tests/SalesBook.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"
#include "trading/core/DailySales.h"
#include "trading/core/DailySalesPrint.h"
#include "trading/tests/SummaryDay.h"

#include <QtTest>

using namespace salestest;
using keptcounts::keptCount;
using keptcounts::keptCountsApart;
using testsupport::count;
using trading::SummaryEntry;
using namespace summaryday;

// Runs trading's summary functions and the document writer against a database, without the window.
// Most tests take a ready-made balanced entry from dayOf, change a field or two, save it through
// insert or update, and read back rows, voucher lines and account sums. Both helpers send their
// work through request, which ties the credit rows to the master's write. The entry checks are a
// separate call to ValidateSummary, which insert and update do not make themselves, so a test can
// save an entry the checks have not seen. init rebuilds the book before each test row, and the
// tests rely on that when they count whole tables.
class TestDailySales : public QObject {
    Q_OBJECT

    SalesBook m_book;
    // Held as a member because request hands out its address, so it has to outlive the write
    // requests that point to it. One test also calls it directly to post a voucher again.
    sales::Cls_Sales2 m_posting;

    // Starts from the request a plain sale uses and changes what makes it a summary: the number
    // series, the menu key and the two companion callbacks. Insert, update and delete all go
    // through it, so a test exercises the same callbacks in each of them.
    documents::WriteRequest request(const SummaryEntry& e, bool daily) {
        documents::WriteRequest r = salesRequest(&m_posting, daily);
        r.series = documents::Series::DailySales;
        r.menuKey = str("mnuInvDSR");
        const QList<documents::Fields> rows = trading::creditRows(e);
        // The rows are captured by value because the callback runs later, when the master's key is
        // known and this function has returned; a reference to the local list would dangle by
        // then. It also means the credit sales are fixed when the request is built, and later
        // changes to the entry do not reach them.
        r.writeCompanions = [rows](qint64 id) { trading::writeCreditRows(id, rows); };
        r.removeCompanions = &trading::removeCreditRows;
        return r;
    }
    // The last header argument is false here and true in update. The tests see the difference in
    // the bill number: an insert keeps "0012" as typed, while an update stores "12".
    documents::WriteOutcome insert(const SummaryEntry& e, bool daily = false) {
        return documents::insertDocument(request(e, daily), trading::summaryHeader(e, m_book.cashParty, false),
                                         trading::summaryLines(e));
    }
    // Request, header and lines are all built anew from the entry, so a test has to pass the
    // complete summary and not only the fields it changes.
    documents::WriteOutcome update(qint64 id, const SummaryEntry& e, bool daily = false) {
        return documents::updateDocument(request(e, daily), id, trading::summaryHeader(e, m_book.cashParty, true),
                                         trading::summaryLines(e));
    }
    // A null column converts to 0, so 0 means that the summary has no sales voucher of its own.
    static qint64 link(qint64 id) { return docColumn(id, "AccountVoucherID").toLongLong(); }
    // Master and credit rows lie in the same table and share the DSRID, which is the master's own
    // SalesID. Leaving out the row where both are equal gives the credit rows alone, in the order
    // of their keys.
    static QList<qint64> creditKeys(qint64 id) {
        const db::Recordset rs = db::Recordset::open(
            str("SELECT SalesID FROM data_SalesInfo WHERE DSRID = ? AND SalesID <> DSRID ORDER BY SalesID"), {id});
        QList<qint64> keys;
        for (int r = 0; r < rs.recordCount(); ++r)
            keys << rs.at(r, str("SalesID")).toLongLong();
        return keys;
    }

private Q_SLOTS:
    // Qt calls this before each test function and again for each of its data rows. The order
    // matters: the schema has to stand before the book is made, and the employee, menu object and
    // rights are added to that book.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeSalesBook();
        // The salesman the summaries name.
        db::exec(str("INSERT INTO Employees (EmployeeID, EmployeeCode, EmployeeName, Salesman) VALUES (1, 5, "
                     "'Saleem', 1)"));
        // The menu key must be the one request puts in its menuKey, since the user's rights stored
        // in the next statement are for the objects known by such keys.
        testsupport::rights::addObject(3, str("mnuInvDSR"));
        db::exec(str("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
                 {testsupport::rights::stored(str("QQQ")), kUser});
        // Pairs with clearKindHooks in cleanup, so the hooks of one test are gone before the next
        // one registers them again.
        sales::registerDocumentKinds();
    }
    void cleanup() { documents::clearKindHooks(); }
    void cleanupTestCase() { db::closeShared(); }

    // Each row breaks the balanced entry in one named way and gives the message and the control
    // that should get the focus. The first row changes nothing and expects two empty strings,
    // which stand for no refusal.
    void saveChecksInOrder_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("balanced") << "" << "" << "";
        QTest::newRow("no session") << "session" << "Please Select The Session" << "dbc_Session";
        QTest::newRow("no salesman") << "salesman" << "Please Select The Sales Man..." << "dbc_Employee";
        QTest::newRow("after the working date")
            << "late" << "Entry Date Must Be Equal To Current Working Date. So! Please Enter a Valid Date."
            << "dtp_Date";
        QTest::newRow("before the session") << "early"
                                            << "Entry Date Must Be Equal To Current Working Date. So! Please "
                                               "Enter a Valid Date."
                                            << "dtp_Date";
        QTest::newRow("no number") << "number" << "Invalid or Missing V.No." << "txt_ProductCode";
        QTest::newRow("no bill") << "bill" << "Invalid or Missing Bill.No." << "txt_BillNo";
        // This entry breaks two rules at once, a balance left over and no lines. Expecting the
        // balance message fixes the order of the two checks; the row "balanced without lines"
        // below reaches the later one.
        QTest::newRow("balance left, no lines either")
            << "unbalanced" << "Difference Balance Amount Should be Zero..." << "txt_PartyCode";
        QTest::newRow("overpaid") << "overpaid" << "Difference Balance Amount Should be Zero..."
                                  << "txt_PartyCode";
        QTest::newRow("balanced without lines") << "empty" << "Sorry, Empty Detail Of Voucher Not Allowed...."
                                                << "txt_ProductCode";
        QTest::newRow("cash below 0") << "negative cash"
                                      << "Cash Recieved can't be below 0. Please correct the Cash Recieved."
                                      << "txt_CashRecieved";
    }
    // A change that matches none of the conditions leaves the entry as it was, so a misspelt name
    // in a new data row would test the balanced entry.
    void saveChecksInOrder() {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        SummaryEntry e = dayOf(m_book);
        if (change == "session")
            e.sessionId.reset();
        if (change == "salesman")
            e.employeeId.reset();
        // The accepted dates form a range, from the session's start passed below, 1 July 2025, to
        // the working date. This is one day past its end, and 30 June one day before its start.
        // The balanced row keeps dayOf's kDay and passes.
        if (change == "late")
            e.date = kWorking.addDays(1);
        if (change == "early")
            e.date = QDate(2025, 6, 30);
        if (change == "number")
            e.number = str("0");
        if (change == "bill")
            e.billNo = str("x");
        if (change == "unbalanced") {
            e.balance = db::Currency::fromUnits(1000000);
            e.lines.clear();
        }
        if (change == "overpaid")
            e.balance = db::Currency::fromUnits(-5000);
        if (change == "empty")
            e.lines.clear();
        if (change == "negative cash")
            e.cash = str("-651");
        // An empty optional means the entry may be saved. It is turned into empty strings below so
        // that accepted and refused rows share the same two comparisons.
        const auto refused = trading::ValidateSummary(e, kWorking, QDate(2025, 7, 1));
        QCOMPARE(refused ? refused->message : QString(), message);
        QCOMPARE(refused ? refused->focus : QString(), focus);
    }

    // The cash is checked against the net the window shows (the gross less the discount as typed, or
    // rounded to whole units after a line changed), so a summary whose balance is 0 saves, on insert
    // and on update. `creditSale` 0: none.
    void cashCheckedAgainstTheNetShown_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("creditSale");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("message");
        QTest::newRow("discount 1.5, cash the net")
            << str("1000") << str("1.5") << str("998.5") << str("0") << str("998.5") << str("");
        QTest::newRow("discount 0.75")
            << str("1000") << str("0.75") << str("999.25") << str("0") << str("999.25") << str("");
        // The cash may cover only what the credit sale leaves: 998.5 less 500 is 498.5.
        QTest::newRow("with a credit sale")
            << str("1000") << str("1.5") << str("998.5") << str("500") << str("498.5") << str("");
        // Halves go to the even unit: 1000 less 2.5 is 997.5, which becomes 998. In the next row
        // 998.5 also becomes 998, so there the net shown is half a unit below amount less
        // discount, and cash of 998 must still pass.
        QTest::newRow("net rounded up after the lines")
            << str("1000") << str("2.5") << str("998") << str("0") << str("998") << str("");
        QTest::newRow("net rounded down after the lines")
            << str("1000") << str("1.5") << str("998") << str("0") << str("998") << str("");
        QTest::newRow("no discount") << str("1000") << str("") << str("1000") << str("0") << str("1000")
                                     << str("");
        // Half a unit too much is enough for a refusal, and the message names both amounts without
        // rounding them.
        QTest::newRow("cash above the net shown")
            << str("1000") << str("1.5") << str("998.5") << str("0") << str("999")
            << str("Cash Recieved (999) is more than the Net Amount (998.5). Please correct the Cash "
                   "Recieved.");
    }
    void cashCheckedAgainstTheNetShown() {
        QFETCH(QString, amount);
        QFETCH(QString, discount);
        QFETCH(QString, net);
        QFETCH(QString, creditSale);
        QFETCH(QString, cash);
        QFETCH(QString, message);
        SummaryEntry e = dayOf(m_book);
        // The entry is cut down to one line without Bardana, so that total and gross are both the
        // given amount and only the discount separates them from the net.
        e.lines = {line(m_book.productA, "10", amount.toLatin1().constData())};
        e.total = e.gross = db::Currency::fromString(amount);
        e.bardana.clear();
        e.discount = discount;
        e.net = db::Currency::fromString(net);
        e.credits.clear();
        if (creditSale != str("0"))
            e.credits = {credit(m_book.customer1, "15", creditSale.toLatin1().constData())};
        e.cash = cash;
        const auto refused = trading::ValidateSummary(e, kWorking, QDate(2025, 7, 1));
        QCOMPARE(refused ? refused->message : QString(), message);
        // The refused row ends here, since the rest of the test is about entries that may be
        // saved.
        if (refused)
            return;
        const documents::WriteOutcome saved = insert(e);
        QVERIFY(!saved.refusal);
        QCOMPARE(db::Currency::fromVariant(docColumn(saved.id, "CashReceived")).toPlainString(), cash);
        // A voucher whose debits equal its credits has an imbalance of 0. With a net such as 998.5
        // this shows that the fraction was not lost on one side of the posting.
        QCOMPARE(voucherImbalance(link(saved.id)), db::Currency());
        // Changed and checked again as the window's Update does.
        e.billNo = str("0013");
        // The same entry is checked a second time because the rules have to accept it on a change
        // too, not just when it is new.
        QVERIFY(!trading::ValidateSummary(e, kWorking, QDate(2025, 7, 1)));
        QVERIFY(!update(saved.id, e).refusal);
        QCOMPARE(docColumn(saved.id, "BillNo").toString(), str("13"));
        QCOMPARE(voucherImbalance(link(saved.id)), db::Currency());
    }

    // A summary is saved for the configured Net Cash Party: its refusal names the setting and where.
    void netCashPartyNeeded_data() {
        QTest::addColumn<int>("party");
        QTest::addColumn<qint64>("account");
        QTest::addColumn<QString>("start");
        QTest::newRow("none set") << 0 << qint64(0) << str("No Net Cash Party is set");
        // A party is chosen here but its account number is 0, so nothing could be posted to it.
        // The refusal differs from the one for no party at all.
        QTest::newRow("no account") << 2 << qint64(0)
                                    << str("The Net Cash Party chosen in the Application Configuration");
        QTest::newRow("set") << 2 << qint64(210002) << QString();
    }
    void netCashPartyNeeded() {
        QFETCH(int, party);
        QFETCH(qint64, account);
        QFETCH(QString, start);
        const auto refused = trading::cashPartyMissing(party, account);
        // An empty start in the data stands for no refusal, so this line covers the accepted row
        // and the block below only the refused ones.
        QCOMPARE(refused.has_value(), !start.isEmpty());
        if (refused) {
            QVERIFY2(refused->message.startsWith(start), qPrintable(refused->message));
            QVERIFY(refused->message.contains(str("Application Configuration")));
        }
    }

    // Sums are rounded as they run, halves to the even unit, so the order of the additions can
    // change the result.
    void totalsRoundAtEachStep() {
        // The total runs 100.5 to 100, then 100 plus 200.5 to 300, where adding first would give
        // 301. The charge of 10.5 makes 310.5, rounded to 310, and the discount of 0.5 makes
        // 309.5, rounded to 310 again.
        const trading::SummaryTotals t = trading::computeSummaryTotals(
            {line(1, "1", "100.5"), line(2, "1", "200.5")}, 10.5, 0, 0, 0.5);
        QCOMPARE(t.total.toPlainString(), str("300"));
        QCOMPARE(t.gross.toPlainString(), str("310"));
        QCOMPARE(t.net.toPlainString(), str("310"));
        // Credit sales follow the same rule: 0.5 becomes 0, and 0 plus 1.5 becomes 2.
        QCOMPARE(trading::computeCreditTotal({credit(1, "", "0.5"), credit(2, "", "1.5")}).toPlainString(),
                 str("2"));
        // Without lines the net stays 0 although charges of 5 each are passed, so charges alone do
        // not make an amount to be paid.
        QCOMPARE(trading::computeSummaryTotals({}, 5, 5, 5, 0).net.toPlainString(), str("0"));
    }

    void unitRate_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("rate");
        QTest::newRow("not rounded") << 1000.0 << 3.0 << 1000.0 / 3.0;
        QTest::newRow("whole") << 1000.0 << 4.0 << 250.0;
        // A quantity of 0 gives a rate of 0 in place of a division by zero.
        QTest::newRow("no quantity") << 1000.0 << 0.0 << 0.0;
    }
    void unitRate() {
        QFETCH(double, amount);
        QFETCH(double, quantity);
        QFETCH(double, rate);
        QCOMPARE(trading::unitRate(amount, quantity), rate);
    }

    // Follows one summary through its whole life: saved, changed and deleted, with the rows, the
    // kept counts and the ledger compared after each step.
    void savedWithCreditRowsPostedAndRemovedTogether() {
        SummaryEntry e = dayOf(m_book);
        const documents::WriteOutcome saved = insert(e);
        QVERIFY(!saved.refusal);
        const qint64 id = saved.id;
        // The master points to itself, which is what lets creditKeys tell it from its credit rows.
        QCOMPARE(docColumn(id, "DSRID").toLongLong(), id);
        QCOMPARE(docColumn(id, "PartyID").toInt(), m_book.cashParty);
        QCOMPARE(docColumn(id, "BillNo").toString(), str("0012"));
        const QList<qint64> first = creditKeys(id);
        QCOMPARE(first.size(), 2);
        // Three rows are the master and its two credit sales. The credit rows carry the master's
        // number, session and date, so a query by number alone would find them all.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE DSRID = ? AND SalesVNo = 1 AND "
                           "SessionID = ? AND SalesDate = ?"),
                       {id, m_book.session, kDay}),
                 3);
        QCOMPARE(docColumn(first[0], "BillNo").toString(), str("15"));
        QCOMPARE(docColumn(first[1], "BillNo").toString(), str("0"));
        // The windows' counts: one summary, and its credit rows are no plain sales.
        QCOMPARE(keptCountsApart(), QString());
        QCOMPARE(keptCount(documents::KindId::DailySales, m_book.session), 1);
        QCOMPARE(keptCount(documents::KindId::Sales, m_book.session), 0);
        // The rate is stored unrounded, 1000 divided by 3, although amounts are posted at whole
        // units.
        QCOMPARE(db::scalar(str("SELECT UnitRate FROM data_SalesDetailInfo WHERE SalesID = ? AND ProductID = ?"),
                            {id, m_book.productB})
                     .toDouble(),
                 1000.0 / 3.0);
        // Kept to prove after the update that the voucher is still the same one.
        const qint64 sv = link(id);
        // Both sides come to 2050. Debits are 50, the cash of 500 and the credit sales of 900 and
        // 600; credits are 50 and the two product lines of 1000. A credit sale's own description
        // takes the place of the usual voucher text, as in "first".
        QCOMPARE(voucherLines(sv),
                 QStringList({str("510001 Cr 50 SV.No. 1"), str("410001 Dr 50 SV.No. 1"),
                              str("210002 Dr 500 SV.No. 1"), str("210004 Dr 900 first"), str("210005 Dr 600"),
                              str("130001 Cr 1000 SV.No. 1"), str("130002 Cr 1000 SV.No. 1")}));
        QCOMPARE(voucherImbalance(sv), db::Currency());
        // The cash taken has a second voucher under its own link, which must balance by itself.
        QCOMPARE(voucherImbalance(docColumn(id, "CashVoucherID").toLongLong()), db::Currency());
        QCOMPARE(trading::creditCells(trading::loadCreditSales(id).at(0)),
                 QStringList({QString::number(first[0]), QString::number(m_book.customer1), str("4"),
                              str("Customer One"), str("15"), str("900"), str("first")}));

        // Changed: one credit sale goes, the other takes its amount; the master and its voucher keep
        // their keys, the credit rows are new.
        e.credits = {credit(m_book.customer2, "7", "1500")};
        e.billNo = str("0012");
        QVERIFY(!update(id, e).refusal);
        const QList<qint64> second = creditKeys(id);
        QCOMPARE(second.size(), 1);
        QVERIFY(!first.contains(second[0]));
        QCOMPARE(docColumn(id, "BillNo").toString(), str("12"));
        // The voucher is rewritten under its old key, so references to it stay valid. The credit
        // rows, by contrast, are deleted and written again, which is why their old keys must not
        // turn up above.
        QCOMPARE(link(id), sv);
        // The first customer's 900 has to leave the ledger with its credit row. The second
        // customer then owes 1500, which with the cash of 500 still makes the net of 2000.
        QCOMPARE(accountSum(kCustomer1), db::Currency());
        QCOMPARE(accountSum(kCustomer2), db::Currency::fromDouble(1500));
        QCOMPARE(voucherImbalance(sv), db::Currency());
        QCOMPARE(keptCountsApart(), QString());

        // Deleting the master must take the credit rows, the detail lines and the vouchers with
        // it. The tables held nothing else, so counting them whole shows whatever is left behind.
        QVERIFY(!documents::deleteDocument(request(e, false), id).refusal);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(keptCountsApart(), QString());
        QCOMPARE(keptCount(documents::KindId::DailySales), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // A summary shows its own credit sales only, also beside another summary and after its number
    // changed.
    void creditSalesShownAreTheSummarysOwn_data() {
        QTest::addColumn<QString>("renumberedTo");
        QTest::newRow("as saved") << QString();
        QTest::newRow("number changed") << str("7");
    }
    void creditSalesShownAreTheSummarysOwn() {
        QFETCH(QString, renumberedTo);
        SummaryEntry e = dayOf(m_book);
        const qint64 id = insert(e).id;
        SummaryEntry other = dayOf(m_book);
        other.number = str("2");
        other.credits = {credit(m_book.customer2, "3", "1500", "other")};
        const qint64 otherId = insert(other).id;
        QVERIFY(id > 0 && otherId > 0);
        if (!renumberedTo.isEmpty()) {
            e.number = renumberedTo;
            QVERIFY(!update(id, e).refusal);
        }
        // Read after the possible renumbering, because an update replaces the credit rows and so
        // gives them new keys.
        const QList<qint64> keys = creditKeys(id);
        QCOMPARE(keys.size(), 2);
        const QList<trading::CreditSale> shown = trading::loadCreditSales(id);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).rowId, keys[0]);
        // The cells are row key, party key, party code, name, bill number, amount and description,
        // in that order; a missing description comes back as an empty cell.
        QCOMPARE(trading::creditCells(shown.at(1)),
                 QStringList({QString::number(keys[1]), QString::number(m_book.customer2), str("5"),
                              str("Customer Two"), str("0"), str("600"), QString()}));
        QCOMPARE(trading::loadCreditSales(otherId).size(), 1);
        QCOMPARE(trading::loadCreditSales(otherId).at(0).description, str("other"));
    }

    void aFailedPostingLeavesNoRow() {
        const qint64 id = insert(dayOf(m_book)).id;
        // Without an account for the second product its sales line cannot be posted. The first
        // summary was saved before this, so its vouchers exist and must survive the refused
        // update.
        db::exec(str("UPDATE gen_ProductsInfo SET AssociatedAccouunt = NULL WHERE ProductID = ?"),
                 {m_book.productB});
        SummaryEntry e = dayOf(m_book);
        e.number = str("2");
        const documents::WriteOutcome refused = insert(e);
        QVERIFY(refused.refusal);
        QVERIFY(refused.refusal->message.startsWith(str("Error Found Posting Sales Account Voucher Transaction....")));
        // Had the refused update been kept, there would be one credit row and 1500 on the first
        // customer. The checks below expect the earlier state: three rows in all, two of them
        // credit rows, and 900.
        e.credits = {credit(m_book.customer1, "1", "1500")};
        QVERIFY(update(id, e).refusal);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 3);
        QCOMPARE(creditKeys(id).size(), 2);
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(900));
        // The counts rolled back with the rows.
        QCOMPARE(keptCountsApart(), QString());
        QCOMPARE(keptCount(documents::KindId::DailySales, m_book.session), 1);
    }

    // A plain sale and a summary both post "SV-" and their number, and a session's voucher numbers
    // are unique: the two kinds draw from one series, whichever comes first.
    void salesAndSummariesShareTheirNumbers_data() {
        QTest::addColumn<bool>("saleFirst");
        QTest::newRow("sale first") << true;
        QTest::newRow("summary first") << false;
    }
    void salesAndSummariesShareTheirNumbers() {
        QFETCH(bool, saleFirst);
        Sale sale;
        sale.party = m_book.customer1;
        sale.lines = {{m_book.productA, 4, 0, 250, 1000}};
        sale.gross = 1000;
        // A lambda lets the two rows of data swap the order of the saves while the checks below
        // stay the same.
        const auto saveSale = [&] {
            return documents::insertDocument(salesRequest(&m_posting), saleHeader(sale, m_book.session),
                                             linesOf(sale));
        };
        const documents::WriteOutcome first = saleFirst ? saveSale() : insert(dayOf(m_book));
        // A dayOf entry saved first gets number 1 in the other tests. Saved after a sale it has to
        // come out as 2, so the insert settles the number and does not simply keep the entry's.
        const documents::WriteOutcome second = saleFirst ? insert(dayOf(m_book)) : saveSale();
        QVERIFY(!first.refusal);
        QVERIFY2(!second.refusal, second.refusal ? qPrintable(second.refusal->message) : "");
        QCOMPARE(docColumn(first.id, "SalesVNo").toInt(), 1);
        QCOMPARE(docColumn(second.id, "SalesVNo").toInt(), 2);
        QCOMPARE(db::scalar(str("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {link(second.id)}).toString(),
                 str("SV-2"));
        // With 1 and 2 taken, both series must offer 3, whichever kind used which number.
        QCOMPARE(documents::nextNumber(documents::Series::Sales, m_book.session), 3);
        QCOMPARE(documents::nextNumber(documents::Series::DailySales, m_book.session), 3);
    }

    // The description of 300 characters does not fit its column, and the failure comes from a
    // credit row, not from the master. Neither the master nor a voucher may remain after it.
    void creditRowsTooLongAreRefusedWhole() {
        SummaryEntry e = dayOf(m_book);
        e.credits[0].description = QString(300, QLatin1Char('x'));
        const documents::WriteOutcome refused = insert(e);
        QVERIFY(refused.refusal);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // A credit customer that another workstation deleted meanwhile is named; nothing is written.
    void creditPartyDeletedMeanwhileIsNamed() {
        const QString failure = testsupport::asSecondWorkstation(
            [&] { db::exec(str("DELETE FROM gen_PartiesInfo WHERE PartyID = ?"), {m_book.customer2}); });
        // An empty string means the other workstation's delete went through. Without this check a
        // failed delete would leave the party in place and the refusal below would be tested on
        // the wrong state.
        QCOMPARE(failure, QString());
        const documents::WriteOutcome refused = insert(dayOf(m_book));
        QVERIFY(refused.refusal);
        QCOMPARE(refused.refusal->message, str("The party of this document no longer exists; another user may "
                                               "have deleted it."));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // Another workstation closes the day of a summary being typed here, before its save or while the
    // save waits for the closing's locks: the save is refused by name, nothing of it is written and
    // the closed day's vouchers stay as the closing made them; once the settings follow the book's
    // working date the closed day still takes nothing, and the summary is saved on the new day.
    void summaryOfADayClosedMeanwhile_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<bool>("whileClosing");
        QTest::newRow("closed before the save") << false << false;
        QTest::newRow("closing as the save begins") << false << true;
        QTest::newRow("daily closing, closing as the save begins") << true << true;
    }
    void summaryOfADayClosedMeanwhile() {
        QFETCH(bool, daily);
        QFETCH(bool, whileClosing);
        // Saved before the closing, so that the closed day has rows and postings which the late
        // save could disturb.
        const qint64 closedDay = insert(dayOf(m_book, kWorking), daily).id;
        QVERIFY(closedDay != 0);
        documents::WriteOutcome late;
        // The result goes into a variable outside the lambda, because in two of the rows the
        // closing helper makes the call and not this function.
        const auto save = [&] { late = insert(dayOf(m_book, kWorking), daily); };
        // An empty function means that nothing is run during the closing; the save then follows
        // once it has finished.
        QCOMPARE(
            closedelsewhere::closeWorkingDate(m_book.session, whileClosing ? save : std::function<void()>()),
            QString());
        if (!whileClosing)
            save();
        QVERIFY(late.refusal);
        QVERIFY(late.workingDateMoved);
        QCOMPARE(late.refusal->message, closedelsewhere::refusal(kWorking, kWorking.addDays(1)));
        QCOMPARE(late.refusal->focus, str("dtp_Date"));
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID <> ? AND COALESCE(DSRID, 0) <> ?"),
                  {closedDay, closedDay}),
            0);
        // The closing marks the day's rows read-only, so a row that is still open would have come
        // from the late save.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly = 0")), 0);
        // Still the first summary's 900; a second posting of the same entry would make it 1800.
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(900));

        // The request now carries the new working date, while the entry saved with it is still
        // dated on the closed day. This separates the check of the closed day from the check for
        // outdated settings.
        documents::WriteRequest followed = request(dayOf(m_book, kWorking), daily);
        followed.workingDate = kWorking.addDays(1);
        SummaryEntry again = dayOf(m_book, kWorking);
        again.number = str("2");
        const auto saveAgain = [&] {
            return documents::insertDocument(followed, trading::summaryHeader(again, m_book.cashParty, false),
                                             trading::summaryLines(again));
        };
        const documents::WriteOutcome stillClosed = saveAgain();
        QVERIFY(stillClosed.refusal);
        QCOMPARE(stillClosed.refusal->message, late.refusal->message);
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(900));
        // The lambda holds the entry by reference, so the next call saves it with this date.
        again.date = again.billDate = kWorking.addDays(1);
        QVERIFY(!saveAgain().refusal);
        // The credit rows in the request were built from an entry dated on the closed day, yet all
        // three rows are expected on the new one. The credit rows therefore have to take their
        // date from the saved master.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesDate = ?"), {kWorking.addDays(1)}), 3);
    }

    // Removes the sales voucher behind the summary's back, details included. The next update must
    // not rely on the old link, but post a new voucher and book the customer's 900 once.
    void missingVoucherIsPostedAnew() {
        const qint64 id = insert(dayOf(m_book)).id;
        const qint64 sv = link(id);
        db::exec(str("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {sv});
        db::exec(str("DELETE FROM Voucher WHERE VoucherID = ?"), {sv});
        QVERIFY(!update(id, dayOf(m_book)).refusal);
        QVERIFY(link(id) != 0);
        QCOMPARE(voucherImbalance(link(id)), db::Currency());
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(900));
    }

    // Under daily-closing posting nothing is posted on the save; a back-dated change re-posts its
    // day, and switching the setting midway leaves the summary in the ledger exactly once.
    void dailyClosingAndTheSettingSwitched() {
        const qint64 id = insert(dayOf(m_book, kWorking), true).id;
        QVERIFY(id != 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        // Moving the summary back to kDay posts that day at once. The two vouchers belong to the
        // day's closing, so the summary's own link stays 0.
        QVERIFY(!update(id, dayOf(m_book, kDay), true).refusal);
        QCOMPARE(link(id), qint64(0));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE PostedByClosing = 1")), 2);
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(900));
        QCOMPARE(accountSum(kCustomer2), db::Currency::fromDouble(600));

        SummaryEntry changed = dayOf(m_book, kDay);
        changed.credits = {credit(m_book.customer1, "", "1500")};
        // The setting is now per document. The day's posting of this summary has to be withdrawn
        // before its own voucher is made, otherwise the first customer would show 900 plus 1500.
        QVERIFY(!update(id, changed, false).refusal);
        QVERIFY(link(id) != 0);
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(1500));
        QCOMPARE(accountSum(kCustomer2), db::Currency());
        QCOMPARE(accountSum(kCashParty), db::Currency());

        // The way back: the summary's own vouchers have to go when the day is posted again, or
        // their 1500 would stay on top of the 900.
        QVERIFY(!update(id, dayOf(m_book, kDay), true).refusal);
        QCOMPARE(accountSum(kCustomer1), db::Currency::fromDouble(900));
        QCOMPARE(accountSum(kCustomer2), db::Currency::fromDouble(600));
    }

    // A summary's master is the row of the cash party it was saved with. Another cash party chosen
    // later moves none of its amounts when it is posted again, by its own vouchers or by its day.
    void cashPartySwitchedAfterTheSave_data() {
        QTest::addColumn<bool>("daily");
        QTest::newRow("per document") << false;
        QTest::newRow("daily closing") << true;
    }
    void cashPartySwitchedAfterTheSave() {
        QFETCH(bool, daily);
        const qint64 id = insert(dayOf(m_book, kDay), daily).id;
        QVERIFY(id != 0);
        // All account balances are kept, not only those of the parties used here, so the
        // comparison at the end also notices an amount that moved to the new cash party's account.
        const QMap<qint64, QString> before = accountBalances();
        QCOMPARE(before.value(kCustomer1), str("900"));
        QCOMPARE(before.value(kCashParty), QString());

        fx::addParty(6, str("Counter Two"), 210006, 210000, m_book.session);
        db::exec(str("UPDATE gen_AppConfig SET CashPartyID = (SELECT PartyID FROM gen_PartiesInfo WHERE "
                     "AccountNo = 210006)"));
        // The posting reads the cash party from the loaded settings, so the changed table row has
        // no effect until they are loaded again. The next line makes sure the switch really
        // happened.
        frame::LoadApplicationSettings();
        QCOMPARE(frame::AppSettings.CashPartyAccountNo, db::AccountNo(210006));
        {
            db::Transaction t;
            // Under daily closing the whole day is posted again, otherwise just this summary's
            // voucher. Both run inside a transaction that is committed before the balances are
            // read.
            if (daily)
                QCOMPARE(documents::PostInventoryVouchersOfDate(kDay, m_book.session), documents::RepostResult::Done);
            else
                QVERIFY(m_posting.Update_SalesAccountVoucher(id));
            t.commit();
        }
        QCOMPARE(accountBalances(), before);
    }

    // The voucher style prints what has been posted. A summary saved under daily closing has no
    // voucher yet, so the print returns nothing, and the caller has to test the result before
    // using it.
    void voucherPrintNeedsAPostedVoucher() {
        const qint64 posted = insert(dayOf(m_book)).id;
        SummaryEntry e = dayOf(m_book, kWorking);
        e.number = str("2");
        const qint64 daily = insert(e, true).id;
        trading::SummaryPrint p;
        p.styleIndex = 0;
        p.date = kDay;
        p.salesId = daily;
        QVERIFY(!trading::PrintSummary(p));
        p.salesId = posted;
        const auto voucher = trading::PrintSummary(p);
        QVERIFY(voucher);
        QCOMPARE(voucher->reportTitle(), str("DAILY SALES SUMMARY VOUCHER (DSR)"));
        QCOMPARE(voucher->FormulaFields().Item(2).Text.toString(), str(" Dated: 14-Dec-2025"));
    }

    // The main report has a single row with the cash of 500 in its second column; the income and
    // the credit sales come from two subreports of their own.
    void salesSummaryPrint() {
        const qint64 id = insert(dayOf(m_book)).id;
        trading::SummaryPrint p;
        p.styleIndex = 1;
        p.styleText = str("Style-2");
        p.salesId = id;
        p.date = kDay;
        p.sessionId = m_book.session;
        p.sessionTitle = str("S");
        const auto rpt = trading::PrintSummary(p);
        QCOMPARE(rpt->reportTitle(), str("Mall Rokker Report"));
        QCOMPARE(rpt->Database().rows().rowCount(), 1);
        QCOMPARE(rpt->Database().rows().value(0, 1).toDouble(), 500.0);
        // Two products and the Bardana; the two credit customers.
        QCOMPARE(rpt->OpenSubreport(str("Sub_Income.rpt - 01")).Database().rows().rowCount(), 3);
        QCOMPARE(rpt->OpenSubreport(str("Sub_Income.rpt")).Database().rows().rowCount(), 2);
    }

    // The print's product rows are the summary's lines at whole units, as they are posted, and add
    // up to the summary's stored total; the charges as stored.
    void salesSummaryPrintAddsUp_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("tenths") << "40622.4" << "349.4" << "40971" << QStringList{"40622", "349", "50"};
        // A half after an odd unit is the total's to round: the larger line takes it, as posted.
        QTest::newRow("a half after an odd unit") << "1" << "0.5" << "2" << QStringList{"2", "0", "50"};
    }
    void salesSummaryPrintAddsUp() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, total);
        QFETCH(QStringList, rows);
        SummaryEntry e = dayOf(m_book);
        e.lines = {line(m_book.productA, "10", first.toLatin1().constData()),
                   line(m_book.productB, "3", second.toLatin1().constData())};
        e.total = db::Currency::fromString(total);
        // Guards the test data: the hand-written total has to be what the running sum gives. For 1
        // and 0.5 that is 1.5, rounded to 2, while the lines rounded one by one would give 1, so
        // one printed line must take the missing unit.
        QCOMPARE(trading::computeSummaryTotals(e.lines, 50, 0, 0, 50).total, e.total);
        // The gross adds the Bardana of 50, and the equal discount takes it off again, so the net
        // is the total. With no cash, the credit sale has to carry the whole net for the summary
        // to balance.
        e.gross = e.total + db::Currency::fromString(str("50"));
        e.net = e.total;
        e.cash = str("0");
        e.credits = {credit(m_book.customer1, "15B", total.toLatin1().constData())};
        const qint64 id = insert(e).id;
        trading::SummaryPrint p;
        p.styleIndex = 1;
        p.styleText = str("Style-2");
        p.salesId = id;
        p.date = kDay;
        p.sessionId = m_book.session;
        p.sessionTitle = str("S");
        const auto rpt = trading::PrintSummary(p);
        const report::Rows& income = rpt->OpenSubreport(str("Sub_Income.rpt - 01")).Database().rows();
        QStringList got;
        db::Currency printedTotal; // the subreport's Total sums its rows
        for (int r = 0; r < income.rowCount(); ++r) {
            got << db::Currency::fromVariant(income.value(r, 1)).toPlainString();
            printedTotal += db::Currency::fromVariant(income.value(r, 1));
        }
        QCOMPARE(got, rows);
        // The printed rows include the Bardana, so they are compared with the gross: 40622, 349
        // and 50 make 41021.
        QCOMPARE(printedTotal, e.gross);
    }

    // The date stands at both ends of the text, and the session and business unit appear between
    // them only when they are set.
    void subtitle_data() {
        QTest::addColumn<bool>("session");
        QTest::addColumn<bool>("unit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("neither") << false << false << " Dated: 14-Dec-2025,  Dated: 14-Dec-2025";
        QTest::newRow("both") << true << true
                              << " Dated: 14-Dec-2025, Session: S1, B-Unit: Main,  Dated: 14-Dec-2025";
    }
    void subtitle() {
        QFETCH(bool, session);
        QFETCH(bool, unit);
        QFETCH(QString, expected);
        trading::SummaryPrint p;
        p.date = kDay;
        if (session)
            p.sessionId = 1;
        if (unit)
            p.businessUnitId = 1;
        // Both titles are filled in for each row, including the one that expects neither, which
        // shows that the keys and not the titles decide what is printed.
        p.sessionTitle = str("S1");
        p.businessUnitTitle = str("Main");
        QCOMPARE(trading::summarySubtitle(p), expected);
    }
};

// Supplies a main with a core application and no GUI, as no window is opened. The moc file below
// is included because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDailySales)
#include "tst_dailysales.moc"
