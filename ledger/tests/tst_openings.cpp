// Session openings without a window: reading, rewriting from the grid, one account at a time, the
// zero rows of a new book and the opening-balance print.
#include "frame/core/AppSettings.h"
#include "ledger/core/OpeningBalances.h"
#include "ledger/tests/OpeningFixture.h"
#include "platform/db/Numbers.h"
#include "platform/report/Report.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace openingfixture;
using db::Currency;

// Lets a Currency be held in a QVariant, which is how QtTest keeps the values of its data columns.
// It has to stand before the first such use.
Q_DECLARE_METATYPE(db::Currency)

class TestOpenings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function: a database with the schema, two sessions with fresh ids, and
    // settings built from nothing, so no test depends on what another one left.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // The second session is there so that tests can give it rows and check that work on
        // m_current leaves them alone.
        m_old = addSession(QStringLiteral("2023-24"), QDate(2023, 7, 1), false);
        m_current = addSession(QStringLiteral("2024-25"), QDate(2024, 7, 1), true);
        // Reset to defaults first, so a field not set below cannot carry a value over from an
        // earlier test. The print tests depend on the company name, footer and working date set
        // here.
        frame::AppSettings = frame::AppSettingsRecord{};
        frame::AppSettings.SessionID = m_current;
        frame::AppSettings.SessionTitle = QStringLiteral("2024-25");
        frame::AppSettings.WorkingDate = QDate(2024, 9, 3);
        frame::AppSettings.CompanyName = QStringLiteral("Munaro's Traders");
        frame::AppSettings.LetterHeadFooter = QStringLiteral("Footer line");
        frame::AppSettings.DefaultOpeiningPrintStyle = QStringLiteral("Style-1");
    }

    // The settings are one global record, so they are cleared even when a test fails halfway.
    void cleanup() { frame::AppSettings = frame::AppSettingsRecord{}; }
    void cleanupTestCase() { db::closeShared(); }

    // ensureSessionBalances works on the whole table: with no row at all it adds one zero row per
    // account for the given session and returns true; with a single row present it adds nothing
    // and returns false.
    void zeroRowsOnlyForAnEmptyTable() {
        QVERIFY(ensureSessionBalancesRan());
        const qint64 accounts = rowCount(QStringLiteral("SELECT COUNT(*) FROM Accounts"));
        // One row for each account, whatever its nature, since the count is compared with the
        // unfiltered Accounts table.
        QCOMPARE(
            rowCount(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {m_current}),
            accounts);
        QCOMPARE(rowCount(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE OpeningBal <> 0")), 0);
        QCOMPARE(
            rowCount(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {m_old}), 0);

        // Any row of any session: nothing is added, not even for accounts without a row.
        addAccount(120002, QStringLiteral("Bank"));
        // The rows added by the first call are enough to stop the second, so 120002 stays without
        // a row.
        QVERIFY(!ledger::ensureSessionBalances(m_current));
        QVERIFY(!stored(m_current, 120002).exists);
    }

    // The grid takes Detail accounts that have a row in the asked session. Of the five accounts,
    // 110000 drops out as General in spite of its 999, and 120004 drops out because its only row
    // belongs to the old session.
    void gridShowsDetailAccountsOfTheSession() {
        addAccount(120002, QStringLiteral("Zeta Bank"));
        addAccount(120003, QStringLiteral("alpha traders"), QStringLiteral("Detail"), true);
        addAccount(120004, QStringLiteral("Without row"));
        addAccount(110000, QStringLiteral("Group"), QStringLiteral("General"));
        // The stored credit of 40 disagrees with the opening of 100 on purpose: a grid that read
        // the stored columns would show 40, while the one expected here shows a zero credit.
        setOpening(m_current, 120001, 100, 100, 40);
        // The sign of the opening picks the side: -250.5 becomes credit 250.5 with a zero debit.
        setOpening(m_current, 120002, -250.5, 0, 250.5);
        // A zero opening is still a row, so this account is listed; having no row and having a
        // zero row are different cases.
        setOpening(m_current, 120003, 0);
        setOpening(m_current, 110000, 999);
        setOpening(m_old, 120004, 7);

        const auto byNumber = ledger::sessionOpenings(m_current, ledger::OpeningOrder::ByAccountNo);
        QCOMPARE(byNumber.size(), 3);
        QCOMPARE(byNumber[0].accountNo, 120001);
        QCOMPARE(byNumber[0].accountTitle, QStringLiteral("Cash In Hand"));
        QCOMPARE(byNumber[0].debit, money("100")); // the stored DrAmount/CrAmount are not read
        QCOMPARE(byNumber[0].credit, Currency());
        QCOMPARE(byNumber[1].accountNo, 120002);
        QCOMPARE(byNumber[1].debit, Currency());
        QCOMPARE(byNumber[1].credit, money("250.5"));
        QCOMPARE(byNumber[2].accountNo, 120003); // discontinued accounts are listed too

        const auto byTitle = ledger::sessionOpenings(m_current, ledger::OpeningOrder::ByTitle);
        QList<int> order;
        for (const auto& line : byTitle)
            order << line.accountNo;
        // Upper and lower case count alike: "alpha traders" comes before "Cash In Hand" and "Zeta
        // Bank". An order by character code would put the lower-case title last.
        QCOMPARE(order, (QList<int>{120003, 120001, 120002}));

        // Only 120004 has a row in the old session, so the same call with the other id gives that
        // one line.
        QVERIFY(ledger::sessionOpenings(m_old, ledger::OpeningOrder::ByAccountNo).size() == 1);
    }

    // Ties go to the even digit: 1.2345 lies halfway and stays at 1.234 because 4 is even, while
    // 1.2355 goes to 1.236 because 5 is odd. Negative amounts mirror this: -2.0005 gives -2 and
    // -2.0006 gives -2.001.
    void roundsToThousandthsHalfEven_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("down") << "1.2344"
                              << "1.234";
        QTest::newRow("half to even, down") << "1.2345"
                                            << "1.234";
        QTest::newRow("half to even, up") << "1.2355"
                                          << "1.236";
        QTest::newRow("negative half") << "-2.0005"
                                       << "-2";
        QTest::newRow("negative up") << "-2.0006"
                                     << "-2.001";
        QTest::newRow("whole") << "7"
                               << "7";
    }
    void roundsToThousandthsHalfEven() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // Compared as text, which also fixes the plain form: a whole result prints as "-2",
        // without trailing zeros.
        QCOMPARE(ledger::roundToThousandths(Currency::fromString(value)).toPlainString(), expected);
    }

    // The running total is rounded to thousandths after each cell, not once at the end, so the
    // result can differ from the rounded exact sum.
    void totalsRoundAtEachStep_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("total");
        QTest::newRow("none") << QStringList{} << "0";
        QTest::newRow("empty cells count 0") << QStringList{"", "100", ""} << "100";
        QTest::newRow("decimals") << QStringList{"250.5", "0.25", "1000"} << "1250.75";
        // 0 + 0.0005 is a tie and rounds to the even 0, three times over, so the total is 0.
        // Rounding only the final 0.0015 would give 0.002.
        QTest::newRow("each step rounds") << QStringList{"0.0005", "0.0005", "0.0005"} << "0";
        // 1.0006 rounds to 1.001 on the first step, and adding 2 gives 3.001.
        QTest::newRow("cell rounds up") << QStringList{"1.0006", "2"} << "3.001";
        // The oversized cell is dropped as zero, neither cut down to the largest amount nor
        // allowed to spoil the column, so the 5 after it still counts.
        QTest::newRow("a cell past the largest amount counts 0")
            << QStringList{"999999999999999999", "5"} << "5";
    }
    void totalsRoundAtEachStep() {
        QFETCH(QStringList, cells);
        QFETCH(QString, total);
        QCOMPARE(ledger::columnTotal(cells).toPlainString(), total);
    }

    // Each row gives the two cells as typed and the three stored values. The opening is the debit
    // when there is one, otherwise the credit with its sign turned.
    void gridUpdateStoresSignedOpenings_data() {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("drAmount");
        QTest::addColumn<QString>("crAmount");
        QTest::newRow("credit only") << "0"
                                     << "250.5"
                                     << "-250.5"
                                     << "0"
                                     << "250.5";
        // The sides are not netted: the opening is 100 and not 60, yet the 40 is still kept in the
        // credit column.
        QTest::newRow("both: debit decides") << "100"
                                             << "40"
                                             << "100"
                                             << "100"
                                             << "40";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "0"
                                    << "0"
                                    << "0";
        QTest::newRow("rounded to three places") << "10.12345"
                                                 << ""
                                                 << "10.123"
                                                 << "10.123"
                                                 << "0";
        // 0.0015 is a tie above an odd digit, so it rounds up to 0.002, and the opening takes the
        // rounded value as -0.002.
        QTest::newRow("credit rounded") << ""
                                        << "0.0015"
                                        << "-0.002"
                                        << "0"
                                        << "0.002";
    }
    void gridUpdateStoresSignedOpenings() {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        // Starts from a row that is not zero, so the "both empty" case has to overwrite 555 with 0
        // and cannot pass by doing nothing.
        setOpening(m_current, 120001, 555, 555, 0);
        // amountFromText keeps further decimals, as singleAccountUpdate shows with 12.3456, so the
        // cut to three places is a step of the grid update itself.
        ledger::updateSessionOpenings(
            m_current, {{120001, ledger::amountFromText(debit), ledger::amountFromText(credit)}});
        const StoredOpening row = stored(m_current, 120001);
        QTEST(row.opening.toPlainString(), "opening");
        QTEST(row.debit.toPlainString(), "drAmount");
        QTEST(row.credit.toPlainString(), "crAmount");
    }

    // Account 120001 has a row in both sessions. The update must match on session and account
    // together: the old row keeps its 3, and the count of 3 shows that rows were changed, not
    // added.
    void gridUpdateTouchesOnlyItsSession() {
        addAccount(120002, QStringLiteral("Bank"));
        setOpening(m_current, 120001, 1);
        setOpening(m_current, 120002, 2);
        setOpening(m_old, 120001, 3, 3, 0);
        // An empty pair of braces is a zero amount, so the first line is a pure debit and the
        // second a pure credit, stored as -20.
        ledger::updateSessionOpenings(m_current, {{120001, money("10"), {}}, {120002, {}, money("20")}});
        QCOMPARE(stored(m_current, 120001).opening, money("10"));
        QCOMPARE(stored(m_current, 120002).opening, money("-20"));
        QCOMPARE(stored(m_old, 120001).opening, money("3"));
        QCOMPARE(rowCount(QStringLiteral("SELECT COUNT(*) FROM SessionBalances")), 3);
    }

    void gridUpdateIsAllOrNothing() {
        setOpening(m_current, 120001, 5, 5, 0);
        // The second line names no account: it is refused by the window's message, and the first
        // line's change goes with it.
        const auto refused =
            ledger::updateSessionOpenings(m_current, {{120001, money("77"), {}}, {999999, money("1"), {}}});
        // value_or supplies an empty refusal when there is none, so a wrongly accepted update
        // fails on the message text instead of reading an empty optional.
        QCOMPARE(refused.refused.value_or(frame::Refusal{}).message,
                 QStringLiteral("Sorry, No Data Found to update..."));
        // The first line was valid on its own; finding 5 and not 77 shows that the lines are
        // stored together or not at all.
        QCOMPARE(stored(m_current, 120001).opening, money("5"));
        QVERIFY(!stored(m_current, 999999).exists);
    }

    // What neither opening window lists, handed to the core with no window: the window's message,
    // nothing written. `grid`: the grid's update (which lists discontinued accounts), else the
    // one-account update.
    void windowRefusalsHoldInTheStore_data() {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<int>("account");
        QTest::addColumn<bool>("refused");
        QTest::newRow("one account, none chosen") << false << 0 << true;
        QTest::newRow("one account, a General account") << false << 110000 << true;
        QTest::newRow("one account, a root") << false << 100000 << true;
        QTest::newRow("one account, a discontinued account") << false << 120003 << true;
        QTest::newRow("one account, none the book holds") << false << 999999 << true;
        QTest::newRow("grid, a General account") << true << 110000 << true;
        QTest::newRow("grid, a discontinued account is listed") << true << 120003 << false;
    }
    void windowRefusalsHoldInTheStore() {
        QFETCH(bool, grid);
        QFETCH(int, account);
        QFETCH(bool, refused);
        // Both accounts are added to the book, so their refusal rests on what they are and not on
        // their being absent.
        addAccount(110000, QStringLiteral("Group"), QStringLiteral("General"));
        addAccount(120003, QStringLiteral("Old"), QStringLiteral("Detail"), true);
        // Both updates give the same kind of answer, which lets one set of checks serve the grid
        // and the single account.
        const auto answer = grid ? ledger::updateSessionOpenings(m_current, {{account, money("10"), {}}})
                                 : ledger::updateAccountOpening(m_current, account, money("10"));
        // A refusal is reported through its own member, so lost must stay false in the refused
        // cases as well as in the accepted one.
        QVERIFY(!answer.lost);
        QCOMPARE(answer.refused.has_value(), refused);
        // The accepted case ends here: its answer carries no refusal to look into, and its opening
        // of 10 would fail the last check.
        if (!refused)
            return;
        QCOMPARE(answer.refused->message, QStringLiteral("Sorry, No Data Found to update..."));
        QCOMPARE(answer.refused->focus, QStringLiteral("txt_AccountNo"));
        QCOMPARE(rowCount(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE OpeningBal <> 0")), 0);
    }

    // A text that is not plainly a number is no amount, never the number it begins with.
    void amountTextsArePlainNumbers() {
        // Blanks around the number are allowed, as is a minus sign. Exponents are not: "1E3" gives
        // zero, neither 1000 nor 1.
        QCOMPARE(ledger::amountFromText(QStringLiteral(" -12.5 ")), money("-12.5"));
        QCOMPARE(ledger::amountFromText(QStringLiteral("1e15")), Currency());
        QCOMPARE(ledger::amountFromText(QStringLiteral("1E3")), Currency());
        QCOMPARE(ledger::amountFromText(QStringLiteral("12abc")), Currency());
    }

    // One signed text stands for both sides here: -250.5 is stored as opening -250.5 with credit
    // 250.5, and 500 as opening 500 with debit 500.
    void singleAccountUpdate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("drAmount");
        QTest::addColumn<QString>("crAmount");
        QTest::newRow("credit") << "-250.5"
                                << "-250.5"
                                << "0"
                                << "250.5";
        QTest::newRow("debit") << "500"
                               << "500"
                               << "500"
                               << "0";
        QTest::newRow("empty") << ""
                               << "0"
                               << "0"
                               << "0";
        // Unlike the grid update, this path keeps the fourth decimal; moving both onto one shared
        // rounding step would break this row.
        QTest::newRow("not rounded to three places") << "12.3456"
                                                     << "12.3456"
                                                     << "12.3456"
                                                     << "0";
    }
    void singleAccountUpdate() {
        QFETCH(QString, typed);
        // A starting value of 9 makes the "empty" case prove that an empty text writes zeros over
        // the old opening.
        setOpening(m_current, 120001, 9, 9, 0);
        ledger::updateAccountOpening(m_current, 120001, ledger::amountFromText(typed));
        const StoredOpening row = stored(m_current, 120001);
        QTEST(row.opening.toPlainString(), "opening");
        QTEST(row.debit.toPlainString(), "drAmount");
        QTEST(row.credit.toPlainString(), "crAmount");
    }

    // Reading an account without a row gives zero, the same as a stored zero, so the test needs
    // stored().exists to tell the two apart. The first update must then create the row.
    void singleAccountUpdateInsertsAMissingRow() {
        addAccount(120002, QStringLiteral("Bank"));
        QVERIFY(!stored(m_current, 120002).exists);
        QCOMPARE(ledger::accountOpening(m_current, 120002), Currency());
        ledger::updateAccountOpening(m_current, 120002, money("-75"));
        const StoredOpening row = stored(m_current, 120002);
        QVERIFY(row.exists);
        QCOMPARE(row.opening, money("-75"));
        QCOMPARE(row.credit, money("75"));
        QCOMPARE(ledger::accountOpening(m_current, 120002), money("-75"));
        // A second update changes the row rather than adding one.
        ledger::updateAccountOpening(m_current, 120002, money("10"));
        // Counted over both sessions: still one row for the account, so the second update found
        // the row that the first one inserted.
        QCOMPARE(rowCount(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 120002")),
                 1);
        QCOMPARE(ledger::accountOpening(m_current, 120002), money("10"));
    }

    // Three of the five accounts should print. 120004 has a zero opening, and 120005 has an
    // opening in the old session only.
    void printHasDebitLinesFirstAndLeavesZerosOut() {
        addAccount(120002, QStringLiteral("Zeta Bank"));
        addAccount(120003, QStringLiteral("Alpha Supplier"));
        addAccount(120004, QStringLiteral("Nil"));
        addAccount(120005, QStringLiteral("Beta Store"));
        setOpening(m_current, 120001, 1000, 1000, 0);
        setOpening(m_current, 120002, 250.25, 250.25, 0);
        setOpening(m_current, 120003, -300, 0, 300);
        setOpening(m_current, 120004, 0);
        setOpening(m_old, 120005, 44);

        auto report = ledger::openingBalancesReport(m_current, QStringLiteral("2024-25"),
                                                    QStringLiteral("Dated: 03/09/2024"));
        QVERIFY(report);
        QCOMPARE(report->name(), QStringLiteral("rpt_JV_Stlyle1_Report"));
        // The session title passed in is placed in the report title, in the heading of each row
        // and in its narration, so the expected texts below repeat "2024-25".
        QCOMPARE(report->reportTitle(), QStringLiteral("Accounts Opening Balances of Current 2024-25"));
        // Formula fields count from 1: the company name and the footer come from the settings,
        // while the date line is the text passed by the caller.
        QCOMPARE(report->FormulaFields().Item(1).Text.toString(), QStringLiteral("Munaro's Traders"));
        QCOMPARE(report->FormulaFields().Item(2).Text.toString(), QStringLiteral("Dated: 03/09/2024"));
        QCOMPARE(report->FormulaFields().Item(3).Text.toString(), QStringLiteral("Footer line"));

        const report::Rows& rows = report->rows();
        QCOMPARE(rows.rowCount(), 3);
        // The session, company, date and headings are repeated on the detail rows; account number,
        // title, side and amount sit in columns 5 to 8.
        QCOMPARE(rows.toList()[0].size(), 10);
        // Built with the ledger's own date function, so this check follows the working date and
        // does not fix its format.
        const QString working = ledger::shortDate(QDate(2024, 9, 3));
        const QVariantList first = rows.toList()[0];
        QCOMPARE(first[0].toString(), QStringLiteral("2024-25"));
        QCOMPARE(first[1].toString(), QStringLiteral("Munaro's Traders"));
        QCOMPARE(first[2].toString(), working);
        QCOMPARE(first[3].toInt(), 786);
        QCOMPARE(first[4].toString(), QStringLiteral("Opening Balances of 2024-25"));
        QCOMPARE(first[9].toString(), QStringLiteral("Opening of 2024-25"));
        QStringList lines;
        // The amount is printed without a sign and the side carries it: the opening of -300 comes
        // out as "Cr 300".
        for (const QVariantList& row : rows.toList())
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(row[5].toString(), row[6].toString(), row[7].toString(),
                              db::plainNumber(row[8].toDouble()));
        // "Alpha Supplier" would be first by title; as the only credit line it comes after both
        // debits.
        QCOMPARE(lines, (QStringList{"120001 Cash In Hand Dr 1000", "120002 Zeta Bank Dr 250.25",
                                     "120003 Alpha Supplier Cr 300"}));

        QVERIFY(report->pageCount() >= 1);
        // The rows above are only the data. From here the rendered page is read, so the order and
        // the left-out accounts are checked in what is printed too.
        const QString page = report->pageText(0);
        QVERIFY2(page.contains(QStringLiteral("Alpha Supplier")), qPrintable(page));
        QVERIFY2(page.indexOf(QStringLiteral("Zeta Bank")) < page.indexOf(QStringLiteral("Alpha Supplier")),
                 qPrintable(page));
        QVERIFY(!page.contains(QStringLiteral("Nil")));
        QVERIFY(!page.contains(QStringLiteral("Beta Store")));
    }

    // A balanced list totals each side on its own, whichever print style is set.
    void printTotalsEachSide_data() {
        QTest::addColumn<QString>("style");
        QTest::newRow("style 1") << "Style-1";
        QTest::newRow("style 2") << "Style-2";
    }
    void printTotalsEachSide() {
        QFETCH(QString, style);
        frame::AppSettings.DefaultOpeiningPrintStyle = style;
        addAccount(120002, QStringLiteral("Supplier"));
        // Equal amounts on opposite sides: each side must total 265000, and adding them into one
        // figure would give 530000.
        setOpening(m_current, 120001, 265000, 265000, 0);
        setOpening(m_current, 120002, -265000, 0, 265000);
        // Short texts without digits are passed, so they cannot add to the "265" count or bring in
        // a "530".
        auto report = ledger::openingBalancesReport(m_current, QStringLiteral("x"), QStringLiteral("y"));
        QVERIFY(report);
        // Both styles are expected to produce the same named report; the setting does not change
        // it here.
        QCOMPARE(report->name(), QStringLiteral("rpt_JV_Stlyle1_Report"));
        // The totals follow the last line, so the last page is the one to read.
        const QString page = report->pageText(report->pageCount() - 1);
        QVERIFY2(!page.contains(QStringLiteral("530")), qPrintable(page));
        QVERIFY2(page.count(QStringLiteral("265")) >= 4, qPrintable(page)); // two lines, two totals
    }

    void printWithoutOpeningsShowsNoDataMessage() {
        // A row exists but its opening is zero. The print leaves zeros out, so this counts as no
        // data.
        setOpening(m_current, 120001, 0);
        testsupport::MsgBoxRecorder box;
        int handed = 0;
        // The outcome comes back as a return value: a refusal holds the message for the caller to
        // show, and the callback that receives a finished report must not have run.
        const auto refusal =
            ledger::PrintOpeningBalances(m_current, QStringLiteral("2024-25"), QStringLiteral("Dated: "),
                                         [&](std::unique_ptr<report::Report>) { ++handed; });
        QVERIFY(refusal);
        QCOMPARE(handed, 0);
        QCOMPARE(refusal->message, QStringLiteral("No Data Found To Preview Report...."));
        QCOMPARE(refusal->title, QStringLiteral("Preview Report"));
        QCOMPARE(refusal->icon, frame::MessageIcon::Information);

        setOpening(m_current, 120001, 1);
        std::unique_ptr<report::Report> got;
        // An empty return means success. The report is handed over as a unique_ptr, so it is moved
        // into a local to outlive the callback.
        QVERIFY(
            !ledger::PrintOpeningBalances(m_current, QStringLiteral("2024-25"), QStringLiteral("Dated: "),
                                          [&](std::unique_ptr<report::Report> r) { got = std::move(r); }));
        QVERIFY(got);
        // The recorder covers both calls: neither the refused nor the successful print shows a
        // message box on its own.
        QVERIFY(box.messages().isEmpty());
    }

private:
    // Clears the table first, because a single row of any session would make ensureSessionBalances
    // do nothing and return false.
    bool ensureSessionBalancesRan() {
        db::exec(QStringLiteral("DELETE FROM SessionBalances"));
        return ledger::ensureSessionBalances(m_current);
    }

    // Session ids given out by the database, set again in init() for each test; 0 only until the
    // first init() has run.
    int m_old = 0;
    int m_current = 0;
};

QTEST_MAIN(TestOpenings)
#include "tst_openings.moc"
