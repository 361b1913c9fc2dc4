// The ledger-like reports over the fixture book: openings as of From, the lines each lists, and
// the laid-out text.
#include "frame/core/AppSettings.h"
#include "platform/db/Clock.h"
#include "platform/db/Currency.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reports/accounting/core/Balances.h"
#include "reports/accounting/core/Ledgers.h"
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
namespace fx = testsupport::fixture;

namespace {

// Ledger titles and criteria are compared in Urdu too, so the literals have to be decoded as
// UTF-8.
QString str(const char* text) {
    return QString::fromUtf8(text);
}

// Blank lines and page boundaries are dropped, as expectedLines does for the stored text; the two
// must go on splitting alike.
QStringList pageLines(report::Report& report) {
    QStringList lines;
    for (int page = 0; page < report.pageCount(); ++page)
        lines += report.pageText(page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines;
}

QStringList expectedLines(const QString& name) {
    QFile file(QStringLiteral(EXPECTED_DIR "/") + name);
    // The file's name is returned as the only line, so a missing file shows up as a readable
    // mismatch.
    if (!file.open(QIODevice::ReadOnly))
        return {str("missing expected file ") + name};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "VoucherNo AccountNo debit credit" per row, the columns found by name.
QStringList lineRows(const report::Rows& rows) {
    // The column is looked up by name because the row sets differ in layout: the transaction book,
    // for one, has credit in column 6 and debit in 7. Case is ignored, the first match wins, and
    // -1 means that there is no such column.
    const auto column = [&rows](const char* name) {
        for (int c = 0; c < rows.columns.size(); ++c)
            if (rows.columns[c].compare(str(name), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    QStringList out;
    // The four values go to a single arg() call, which replaces all the markers in one pass, so a
    // percent sign inside a value is not taken for a marker.
    for (int r = 0; r < rows.rowCount(); ++r)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(rows.value(r, column("VoucherNo")).toString(),
                        rows.value(r, column("AccountNo")).toString(),
                        db::Currency::fromVariant(rows.value(r, column("Debit"))).toPlainString(),
                        db::Currency::fromVariant(rows.value(r, column("Credit"))).toPlainString());
    return out;
}

// Turns the recordset into Rows first, so that plain queries and assembled books are compared in
// the same format.
QStringList lineRows(const Statement& query) {
    return lineRows(report::Rows::fromRecordset(db::Recordset::open(query.text, query.params)));
}

} // namespace

// The tests share one small book. From the session's start cash goes 10000 + 1500 (CR-1) - 700
// (CP-1) - 900 (BK-1) - 1000 (JV-1) = 8900, and Akram goes 2000 - 1500 (CR-1) + 2500 (SV-1) + 1200
// (TV-1) = 4200. Most expected openings and closings are points on these two paths, picked by From
// and To; tests that add vouchers state the difference these make.
class TestLedgerQueries : public QObject {
    Q_OBJECT

    Book m_book;

    ReportFilters period(const QDate& from, const QDate& to = kWorking) const {
        ReportFilters f;
        f.sessionId = m_book.session;
        f.sessionTitle = str("Session 2025");
        f.from = from;
        f.to = to;
        return f;
    }

    // Gives number, number text and title together, since the criteria line prints the text and
    // the title while the query needs the account. Tests change the copy they get to add an
    // amount, remarks or Urdu.
    LedgerChoice akram() const {
        LedgerChoice c;
        c.account = kAkram;
        c.accountNoText = str("130001");
        c.accountTitle = str("Akram Traders");
        return c;
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so the vouchers that some tests add do
    // not reach the next. The clock is pinned before the book is built.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 0)));
        m_book = build();
    }
    void cleanup() { db::clock::setFixed({}); }
    void cleanupTestCase() { db::closeShared(); }

    // The balance at the start of From: the session's opening and its lines before From, every
    // unit; never another session's.
    void openingAsOf_data() {
        QTest::addColumn<int>("account");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("cityShop");
        QTest::addColumn<QString>("opening");
        QTest::newRow("cash at the session's start") << kCash << kSessionStart << false << "10000";
        // Only the 1500 of CR-1 falls between the session's start and 9 July.
        QTest::newRow("cash inside the session") << kCash << QDate(2025, 7, 9) << false << "11500";
        // 10000 + 1500 - 700 - 900 = 9900. CR-1 is not a City Shop voucher, as the account
        // ledger's "other unit" row shows, yet its 1500 counts: the chosen unit does not narrow an
        // opening.
        QTest::newRow("cash, one unit chosen") << kCash << QDate(2025, 7, 16) << true << "9900";
        QTest::newRow("Akram inside the session") << kAkram << QDate(2025, 7, 9) << false << "3000";
        QTest::newRow("a purchase before From") << kRice << QDate(2025, 7, 9) << false << "1800";
    }
    void openingAsOf() {
        QFETCH(int, account);
        QFETCH(QDate, from);
        QFETCH(bool, cityShop);
        QFETCH(QString, opening);
        ReportFilters f = period(from);
        if (cityShop)
            f.businessUnitId = m_book.cityShop;
        QCOMPARE(reports::accounting::openingAsOf(f, account).toPlainString(), opening);
    }

    void accountLedgerLines_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<bool>("cityShop");
        QTest::addColumn<QStringList>("rows");
        // The three lines give each filter below something to leave out. The rows come by date, so
        // the receipt CR-1 stands ahead of the sale.
        QTest::newRow("whole period")
            << kSessionStart << QString() << QString() << false
            << QStringList{"CR-1 130001 0 1500", "SV-1 130001 2500 0", "TV-1 130001 1200 0"};
        QTest::newRow("From inside") << QDate(2025, 7, 9) << QString() << QString() << false
                                     << QStringList{"TV-1 130001 1200 0"};
        // Matches the line's whole amount, so the 1500 of CR-1 and the 1200 of TV-1 go.
        QTest::newRow("amount") << kSessionStart << str("2500") << QString() << false
                                << QStringList{"SV-1 130001 2500 0"};
        QTest::newRow("remarks, case ignored")
            << kSessionStart << QString() << str("SALE") << false << QStringList{"SV-1 130001 2500 0"};
        QTest::newRow("remarks with a quote")
            << kSessionStart << QString() << str("ab'c") << false << QStringList{};
        // As a wildcard the percent sign would match any remarks and could bring lines back; the
        // empty list shows that it is searched for as typed.
        QTest::newRow("remarks wildcard taken literally")
            << kSessionStart << QString() << str("%") << false << QStringList{};
        QTest::newRow("other unit") << kSessionStart << QString() << QString() << true << QStringList{};
    }
    void accountLedgerLines() {
        QFETCH(QDate, from);
        QFETCH(QString, amount);
        QFETCH(QString, remarks);
        QFETCH(bool, cityShop);
        QFETCH(QStringList, rows);
        ReportFilters f = period(from);
        if (cityShop)
            f.businessUnitId = m_book.cityShop;
        LedgerChoice c = akram();
        // For the rows that give no amount the converted value must act as no filter, since they
        // still expect lines of different amounts.
        c.amount = db::Currency::fromString(amount);
        c.remarks = remarks;
        QCOMPARE(lineRows(accountLedgerQuery(f, c)), rows);
    }

    void ledgerCriteria() {
        LedgerChoice c = akram();
        // The last argument is the Urdu title. The English text does without it and takes the
        // title from the choice; the Urdu text below puts it in place of "Akram Traders" but keeps
        // the number.
        QCOMPARE(reports::accounting::ledgerCriteria(period(QDate(2025, 7, 9)), c, {}),
                 str("A/c Title: 130001 - Akram Traders,  From: 09-Jul-2025 To 20-Jul-2025"));
        QCOMPARE(reports::accounting::ledgerCriteria(period(kWorking, kWorking), c, {}),
                 str("A/c Title: 130001 - Akram Traders,  Date: 20-Jul-2025"));
        c.urdu = true;
        QCOMPARE(reports::accounting::ledgerCriteria(period(QDate(2025, 7, 9)), c, str("اکرم")),
                 str("كھاتہ بنام : 130001 - اکرم, تاريخ: 09.07.2025 تا 20.07.2025"));
    }

    // The ledger's running balance from the opening as of From ends at the trial balance's closing.
    void accountLedgerText() {
        ReportFilters f = period(QDate(2025, 7, 9));
        f.decimals = 2;
        auto rpt = accountLedgerReport(f, akram());
        // The opening goes to the report as a formula in text form, 2000 + 2500 - 1500 as of 9
        // July. It is checked apart from the page, so a failure tells a wrong opening from a wrong
        // layout.
        QCOMPARE(rpt->formulaValue(3).toString(), str("3000.0000"));
        QCOMPARE(pageLines(*rpt), expectedLines(str("account_ledger.txt")));
    }

    // The opening goes to the report to the last digit, so the closing is the account's balance
    // as the trial balance has it.
    void ledgerOpeningKeepsItsCents() {
        // Dated two days before From, so the half unit can reach the ledger only through the
        // opening. An opening rounded to whole units on the way would lose it.
        fx::addTransfer(m_book.session, str("JV-5"), QDate(2025, 7, 7), kAkram, kSales,
                        db::Currency::fromString(str("0.50")));
        ReportFilters f = period(QDate(2025, 7, 9));
        f.decimals = 2;
        auto rpt = accountLedgerReport(f, akram());
        const QStringList lines = pageLines(*rpt);
        // On failure the whole page is printed, since a bare "not found" would not say which
        // balance was shown.
        QVERIFY2(lines.contains(str("Opening Balance | 3,000.50 | Dr")), qPrintable(lines.join('\n')));
        // 3000.50 plus the 1200 of TV-1, the one line of Akram's in the period.
        QVERIFY2(lines.contains(str("Closing Balance | 4,200.50 | Dr")), qPrintable(lines.join('\n')));
        const Statement trial = trialBalanceQuery(f, kCustomers);
        const db::Recordset rows = db::Recordset::open(trial.text, trial.params);
        // Limited to the Customers head, the trial balance has to return Akram alone, because the
        // sums below read row 0 without looking at its account.
        QCOMPARE(rows.recordCount(), 1);
        // Opening plus debits less credits: 3000.50 + 1200 - 0. The plain form writes 4200.5 where
        // the page shows 4,200.50.
        QCOMPARE((db::Currency::fromVariant(rows.at(0, str("OpeningBal"))) +
                  db::Currency::fromVariant(rows.at(0, str("Debit"))) -
                  db::Currency::fromVariant(rows.at(0, str("Credit"))))
                     .toPlainString(),
                 str("4200.5"));
    }

    // Within a day the vouchers stand in the order they were entered: a sale before its receipt.
    void ledgerListsADayInEntryOrder() {
        const db::Currency amount = db::Currency::fromString(str("300"));
        // The sale is entered first. By number CR-2 would come ahead of SV-2, so the expected
        // order can come only from the order of entry.
        fx::addTransfer(m_book.session, str("SV-2"), kWorking.addDays(-1), kAkram, kSales, amount);
        fx::addTransfer(m_book.session, str("CR-2"), kWorking.addDays(-1), kCash, kAkram, amount);
        QCOMPARE(lineRows(accountLedgerQuery(period(kWorking.addDays(-1)), akram())),
                 (QStringList{"SV-2 130001 300 0", "CR-2 130001 0 300"}));
    }

    void books() {
        const ReportFilters f = period(QDate(2025, 7, 9));
        // The cash account's own lines are left out: CP-1 shows the rent but not the cash that
        // paid it. TV-1 moves no cash and keeps all three of its lines.
        QCOMPARE(lineRows(allAccountsLedgerQuery(f)),
                 (QStringList{"CP-1 510001 700 0", "TV-1 130001 1200 0", "TV-1 210001 0 1100",
                              "TV-1 410001 0 100", "BK-1 210001 900 0", "JV-1 120002 1000 0"}));
        QCOMPARE(lineRows(transactionBookRows(f).lines),
                 (QStringList{"CP-1 510001 700 0", "TV-1 130001 1200 0", "TV-1 210001 0 1100",
                              "TV-1 410001 0 100", "BK-1 210001 900 0", "JV-1 120002 1000 0"}));
        // The cash party's account leaves the books too, but not the cash book, which holds the
        // vouchers that move cash, sides turned.
        QCOMPARE(frame::AppSettings.CashPartyAccountNo, db::AccountNo(kCashCustomer));
        // The check above fixes the starting value, so the change in the count comes from this
        // assignment alone. With the bank as cash party, JV-1 120002 leaves the transaction book
        // and six lines become five, while the cash book below still lists it.
        frame::AppSettings.CashPartyAccountNo = kBank;
        QCOMPARE(lineRows(transactionBookRows(f).lines).size(), 5);
        // TV-1 is missing because none of its lines touches cash. Sides are turned to show the
        // effect on cash: rent debited with 700 is 700 paid out, so it stands under Credit.
        QCOMPARE(lineRows(dayBookRows(f, true).lines),
                 (QStringList{"CP-1 510001 0 700", "BK-1 210001 0 900", "JV-1 120002 0 1000"}));
    }

    void dayBookSides() {
        const ReportFilters f = period(kSessionStart);
        // Credit lines stand under Debit, debit lines under Credit.
        QCOMPARE(lineRows(dayBookRows(f, false).lines),
                 (QStringList{"CR-1 130001 1500 0", "SV-1 130001 0 2500", "SV-1 410001 2500 0",
                              "PV-1 150001 0 1800", "PV-1 210001 1800 0", "CP-1 510001 0 700",
                              "TV-1 130001 0 1200", "TV-1 210001 1100 0", "TV-1 410001 100 0",
                              "BK-1 210001 0 900", "JV-1 120002 0 1000"}));
        // The income and expense sides carry their amount in the Debit column whichever side the
        // line was on: CR-1 credits Akram, yet reads 1500 0.
        QCOMPARE(lineRows(dayBookRows(f, true).income), QStringList{"CR-1 130001 1500 0"});
        // Five credit lines here and six debit lines below make up the eleven lines of the day
        // book, so each line lands on exactly one side.
        QCOMPARE(lineRows(dayBookRows(f, false).income).size(), 5);
        QCOMPARE(lineRows(dayBookRows(f, true).expense),
                 (QStringList{"CP-1 510001 700 0", "BK-1 210001 900 0", "JV-1 120002 1000 0"}));
        QCOMPARE(lineRows(dayBookRows(f, false).expense),
                 (QStringList{"SV-1 130001 2500 0", "PV-1 150001 1800 0", "CP-1 510001 700 0",
                              "TV-1 130001 1200 0", "BK-1 210001 900 0", "JV-1 120002 1000 0"}));
    }

    // Within a day the books list their vouchers by number and each voucher's lines by account,
    // whatever order they were entered in; the sides keep each voucher's lines as entered.
    void booksOrderADayByNumberAndAccount() {
        const QDate day(2025, 7, 13);
        const auto amount = [](const char* text) { return db::Currency::fromString(str(text)); };
        // Positive amounts are debits and negative ones credits, and the lines have to sum to nil:
        // 300 - 100 - 200. They are entered as 510001, 210001, 130001, the reverse of account
        // order, so that a sort by account shows.
        fx::addVoucher(
            m_book.session, str("JV-9"), day,
            {{kRent, amount("300"), {}}, {kBashir, -amount("100"), {}}, {kAkram, -amount("200"), {}}});
        fx::addTransfer(m_book.session, str("CP-10"), day, kRent, kCash, amount("50"));
        fx::addTransfer(m_book.session, str("CP-9"), day, kAkram, kCash, amount("70"));
        const ReportFilters f = period(day, day);
        const BookRows book = dayBookRows(f, false);
        // Numbers are ordered as text, which puts CP-10 before CP-9 because "1" sorts before "9".
        // The vouchers were entered in yet another order, JV-9 first.
        QCOMPARE(lineRows(book.lines),
                 (QStringList{"CP-10 510001 0 50", "CP-9 130001 0 70", "JV-9 130001 200 0",
                              "JV-9 210001 100 0", "JV-9 510001 0 300"}));
        // Bashir comes before Akram, as entered, although 130001 is the lower account. On the
        // expense side the vouchers themselves still go by number.
        QCOMPARE(lineRows(book.income), (QStringList{"JV-9 210001 100 0", "JV-9 130001 200 0"}));
        QCOMPARE(lineRows(book.expense),
                 (QStringList{"CP-10 510001 50 0", "CP-9 130001 70 0", "JV-9 510001 300 0"}));
        // JV-9 has no cash line, so the cash book leaves out the whole voucher.
        QCOMPARE(lineRows(dayBookRows(f, true).lines),
                 (QStringList{"CP-10 510001 0 50", "CP-9 130001 0 70"}));
        QCOMPARE(lineRows(transactionBookRows(f).lines),
                 (QStringList{"CP-10 510001 50 0", "CP-9 130001 70 0", "JV-9 130001 0 200",
                              "JV-9 210001 0 100", "JV-9 510001 300 0"}));
    }

    void cashBookText() {
        ReportFilters f = period(QDate(2025, 7, 9));
        auto rpt = dayBookReport(f, true, DayBookStyle::A);
        QVERIFY(rpt);
        // Cash as of 9 July, 10000 + 1500, handed over as text with four decimals.
        QCOMPARE(rpt->formulaValue(3).toString(), str("11500.0000"));
        QCOMPARE(pageLines(*rpt), expectedLines(str("cash_book.txt")));
    }

    // One day's books take the cash opening once and close on it plus the day's cash, as the
    // account's own sums give them: a day after lines, a day without lines, the session's first day.
    void oneDaysCashOpeningAndClosing_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<int>("cashLines");
        // CP-1 is the day's one cash voucher: 11500 - 700 = 10800, which the next row then expects
        // as the opening of 11 July.
        QTest::newRow("a day after lines") << QDate(2025, 7, 10) << str("11500") << str("10800") << 1;
        QTest::newRow("a day without lines") << QDate(2025, 7, 11) << str("10800") << str("10800") << 0;
        QTest::newRow("the session's first day") << kSessionStart << str("10000") << str("10000") << 0;
        // The sale leaves the cash account alone, so opening and closing agree although the day
        // has vouchers.
        QTest::newRow("a day of a sale only") << QDate(2025, 7, 5) << str("11500") << str("11500") << 0;
    }
    void oneDaysCashOpeningAndClosing() {
        QFETCH(QDate, day);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFETCH(int, cashLines);
        const ReportFilters f = period(day, day);
        QCOMPARE(openingAsOfCash(f).toPlainString(), opening);
        QCOMPARE(closingOfCash(f).toPlainString(), closing);
        // Both kinds of book must give the same cash figures. The number of lines is checked for
        // the cash book only, since the day book also lists lines of vouchers that move no cash.
        for (const bool cashBook : {true, false}) {
            const BookRows book = dayBookRows(f, cashBook);
            QCOMPARE(book.opening.toPlainString(), opening);
            QCOMPARE(book.closing.toPlainString(), closing);
            if (cashBook)
                QCOMPARE(book.lines.rowCount(), cashLines);
        }
        const BookRows transactions = transactionBookRows(f);
        QCOMPARE(transactions.opening.toPlainString(), opening);
        QCOMPARE(transactions.closing.toPlainString(), closing);
    }

    // Without From the books open on the session's opening, read on its own, and close as the cash
    // account's own sums give it.
    void booksWithoutFromOpenOnTheSession() {
        ReportFilters f = period(kSessionStart);
        // An invalid date stands for a filter without From. The opening must then be the session's
        // own 10000, with no lines added to it.
        f.from = QDate();
        QCOMPARE(openingAsOfCash(f).toPlainString(), str("10000"));
        // Taken from closingOfCash for the same filters rather than written as a number, so the
        // loop below tests that the two ways of reaching the closing agree.
        const QString closing = closingOfCash(f).toPlainString();
        for (const bool cashBook : {true, false}) {
            const BookRows book = dayBookRows(f, cashBook);
            QCOMPARE(book.opening.toPlainString(), str("10000"));
            QCOMPARE(book.closing.toPlainString(), closing);
        }
        const BookRows transactions = transactionBookRows(f);
        QCOMPARE(transactions.opening.toPlainString(), str("10000"));
        QCOMPARE(transactions.closing.toPlainString(), closing);
    }

    // The transaction book's money cells read back as the texts Currency writes, whichever side
    // the line is on and whether or not its account has an opening in the session.
    void transactionBookCellsReadAsTexts() {
        const report::Rows rows = transactionBookRows(period(QDate(2025, 7, 9))).lines;
        // Without rows the loops below would check nothing and still pass.
        QVERIFY(rows.rowCount() > 0);
        for (int r = 0; r < rows.rowCount(); ++r)
            for (const int c : {5, 6, 7}) {
                const QVariant v = rows.value(r, c);
                // The cell has to be a string already, and reading it as Currency and writing it
                // again must give the same text. A number from the driver, or a differently padded
                // text, would fail here.
                QCOMPARE(v.typeId(), int(QMetaType::QString));
                QCOMPARE(v.toString(), db::Currency::fromVariant(v).toString());
            }
        // Each line's opening is its account's in the line's session.
        int withOpening = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // This is the stored opening of the voucher's session, not the balance as of From: for
            // Akram it is 2000 and not 3000. COALESCE turns an account without an opening row into
            // 0. Columns 0 and 3 hold the voucher's id and the account.
            const db::Currency opening = db::Currency::fromVariant(db::scalar(
                str("SELECT COALESCE(SUM(SessionBalances.OpeningBal), 0) FROM SessionBalances INNER JOIN "
                    "Voucher ON Voucher.SessionID = SessionBalances.SessionID WHERE Voucher.VoucherID = ? AND "
                    "SessionBalances.AccountNo = ?"),
                {rows.value(r, 0), rows.value(r, 3)}));
            QCOMPARE(db::Currency::fromVariant(rows.value(r, 5)), opening);
            withOpening += opening != db::Currency() ? 1 : 0;
        }
        // Lines with a zero opening alone would let the comparison pass even if the join never
        // matched, so at least one opening has to differ from nil.
        QVERIFY(withOpening > 0);
        // The first line: CP-1 to 510001, debited 700.
        QCOMPARE(rows.value(0, 2).toString(), str("CP-1"));
        // Column 6 is the credit and column 7 the debit. The unused side holds Currency's text for
        // nil, not an empty cell.
        QCOMPARE(rows.value(0, 6).toString(), db::Currency().toString());
        QCOMPARE(rows.value(0, 7).toString(), db::Currency::fromString(str("700")).toString());
        QCOMPARE(rows.value(0, 8).toString(), str("Dr"));
    }

    // The books close on the cash account's own balance, also when the cash party's account
    // carries a voucher that moves no cash.
    void booksCloseOnTheCashAccount_data() {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("closing");
        // The figure is the full path of the cash account to 20 July, 10000 + 1500 - 700 - 900 -
        // 1000. The balance sheet's row below differs only in its label.
        QTest::newRow("day book") << 0 << str("Closing Balance | 8,900 | Dr");
        QTest::newRow("day book, style B") << 1 << str("Closing Balance | 8,900 | Dr");
        QTest::newRow("cash book") << 2 << str("Closing Balance | 8,900 | Dr");
        QTest::newRow("transaction book") << 3 << str("Closing Balance | 8,900 | Dr");
        QTest::newRow("balance sheet C") << 4 << str("Cash Closing Balance | 8,900 | Dr");
    }
    void booksCloseOnTheCashAccount() {
        QFETCH(int, book);
        QFETCH(QString, closing);
        // Debits the cash party's account without touching cash. A book that closed on that
        // account's lines as well would show 8900 + 250 = 9150.
        fx::addTransfer(m_book.session, str("JV-3"), kWorking.addDays(-1), kCashCustomer, kSales,
                        db::Currency::fromString(str("250")));
        const ReportFilters f = period(QDate(2025, 7, 9));
        std::unique_ptr<report::Report> rpt;
        switch (book) {
        case 0:
        case 1:
        case 2:
            // Books 0 to 2 share this call: 2 asks for the cash book, 1 for style B, and the rest
            // use style A.
            rpt = dayBookReport(f, book == 2, book == 1 ? DayBookStyle::B : DayBookStyle::A);
            break;
        case 3:
            rpt = transactionBookReport(f);
            break;
        default:
            rpt = balanceSheetReport(f, BalanceSheetStyle::C);
        }
        QVERIFY(rpt);
        QCOMPARE(closingOfCash(f).toPlainString(), str("8900"));
        // Searches for the label before the first " | " and keeps the last line that starts with
        // it, in case the label is printed more than once. If it is not printed at all, last stays
        // empty and the comparison fails.
        QString last;
        for (const QString& line : pageLines(*rpt))
            if (line.startsWith(closing.section(QLatin1String(" | "), 0, 0)))
                last = line;
        QCOMPARE(last, closing);
    }
};

QTEST_MAIN(TestLedgerQueries)
#include "tst_ledgerqueries.moc"
