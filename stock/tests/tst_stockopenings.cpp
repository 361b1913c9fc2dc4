// Stock openings without a window: a session's openings as the grid shows them, their totals, the
// rewrite of the current session's list (every product a row, the procedure's zero rows for the
// rest, refused for a past session, without the right, for a disabled log-in or a product gone) and
// the print's rows and title.
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "schema/Procedures.h"
#include "stock/core/StockOpenings.h"
#include "stock/tests/StockBook.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QtTest>
#include <chrono>
#include <thread>

using namespace stocktest;
using testsupport::count;

namespace {

// Each product's opening in the session, "code quantity weight", by code.
QStringList openings(int session) {
    // The join to the products leaves out an opening whose product row is gone, and the order by
    // code makes the list comparable whatever order the rows were written in. Quantities and
    // weights pass through doubles, so a whole number prints without decimals: "1 10 400", "3
    // -2.75 0".
    QStringList out;
    const auto rs = db::Recordset::open(str("SELECT p.ProductCode, s.OpeningBal, s.OpeningWeight FROM StockBalances s "
                                            "JOIN gen_ProductsInfo p ON p.ProductID = s.ProductID "
                                            "WHERE s.SessionID = ? ORDER BY p.ProductCode"),
                                        {session});
    for (int r = 0; r < rs.recordCount(); ++r)
        out << str("%1 %2 %3")
                   .arg(rs.at(r, str("ProductCode")).toInt())
                   .arg(rs.at(r, str("OpeningBal")).toDouble())
                   .arg(rs.at(r, str("OpeningWeight")).toDouble());
    return out;
}

// Writes the row directly, past UpdateStockOpening and its checks, so a past session can be given
// openings too. The sign is the caller's: a positive quantity is In, a negative one Out, and the
// weight carries the same sign.
void setOpening(int session, int product, double quantity, double weight) {
    db::exec(str("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) VALUES (?, ?, ?, ?)"),
             {session, product, quantity, weight});
}

} // namespace

// Qt Test calls init() before each test function and before each row of a data table, so a case
// may change rights, log-ins or products without undoing it for the next. The _data functions run
// before init(), which is why their tables hold literal values and nothing from m_book.
class TestStockOpenings : public QObject {
    Q_OBJECT

    Book m_book;

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // The ids in m_book belong to the database opened just above, so the book is made anew
        // after every opening.
        m_book = makeBook();
    }
    void cleanupTestCase() { db::closeShared(); }

    // Out rows first, each group by title, without sign; zero openings left out; only the session's.
    void loadedAsTheGridShowsThem() {
        // Rice has the lower code and is written first, yet wheat is expected first: the direction
        // decides the order before anything else. The sugar rows must both stay away, one for its
        // zeros and one for its session.
        setOpening(m_book.session, m_book.rice, 10, 400);
        setOpening(m_book.session, m_book.wheat, -5, -200);
        setOpening(m_book.session, m_book.sugar, 0, 0);
        setOpening(m_book.oldSession, m_book.sugar, 7, 0);
        const QList<QStringList> lines = stock::LoadOpeningLines(m_book.session);
        QStringList shown;
        // The first cell is the product's id, which the grid does not show; it is dropped here and
        // checked by itself below.
        for (const QStringList& cells : lines)
            shown << cells.mid(1).join(QLatin1Char('|'));
        QCOMPARE(shown, QStringList({str("2|Wheat|5|200|Out"), str("1|Rice|10|400|In")}));
        QCOMPARE(lines.first().first().toInt(), m_book.wheat);
    }

    void totalsRoundEachPartialSum_data() {
        QTest::addColumn<QStringList>("rows"); // "quantity direction"
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("none") << QStringList{} << 0.0 << 0.0;
        // 0.125 lies exactly between 0.12 and 0.13 and goes to the even digit, 0.12; adding 1
        // gives 1.12. Rounding halves up would give 1.13.
        QTest::newRow("halves to even") << QStringList{str("0.125 In"), str("1 In")} << 1.12 << 0.0;
        // On the Out side 1.135 becomes 1.14, and adding 3 gives 4.14; the In side keeps its 2.5
        // untouched by those lines.
        QTest::newRow("in and out") << QStringList{str("2.5 In"), str("1.135 Out"), str("3 Out")} << 2.5 << 4.14;
        // The totals take the lower-case word for Out, whereas UpdateStockOpening refuses such a
        // line, as directionIsInOrOut checks.
        QTest::newRow("not exactly In counts as Out") << QStringList{str("4 in")} << 0.0 << 4.0;
    }
    void totalsRoundEachPartialSum() {
        QFETCH(QStringList, rows);
        QFETCH(double, in);
        QFETCH(double, out);
        QList<QStringList> lines;
        // Each row is spread over the six cells of a grid line: id, code, title, quantity, weight,
        // direction. Just the quantity and the direction vary here.
        for (const QString& row : rows)
            lines << QStringList{str("1"), str("1"), str("Rice"), row.section(QLatin1Char(' '), 0, 0), str("0"),
                                 row.section(QLatin1Char(' '), 1)};
        const stock::OpeningTotals totals = stock::ComputeOpeningTotals(lines);
        // QCOMPARE allows doubles a small relative difference, so 1.12 need not match to the last
        // bit, but an expected 0.0 is met by zero alone.
        QCOMPARE(totals.in, in);
        QCOMPARE(totals.out, out);
    }

    // The session's list is replaced: every product gets a row, those in the grid their signed
    // opening; other sessions stay.
    void updateRewritesTheSession_data() {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QStringList>("stored");
        // Code and title stay empty, so these saves work from the product's id. The literal ids 1,
        // 2 and 3 are rice, wheat and sugar, and the stored lists expect the same numbers as their
        // codes; a book that adds its products in another order breaks this table.
        const auto line = [](int product, const char* q, const char* w, const char* dir) {
            return QStringList{QString::number(product), QString(), QString(), str(q), str(w), str(dir)};
        };
        QTest::newRow("in and out") << QList<QStringList>{line(1, "10", "400", "In"), line(2, "5", "200", "Out")}
                                    << QStringList{str("1 10 400"), str("2 -5 -200"), str("3 0 0")};
        // An empty grid is a valid save that clears the session's openings, not a save with
        // nothing to do.
        QTest::newRow("empty grid") << QList<QStringList>{}
                                    << QStringList{str("1 0 0"), str("2 0 0"), str("3 0 0")};
        // Rice has no quantity, so its line is passed over and its weight of 40 is lost with it.
        // Sugar's weight "x" is no number and is stored as 0, while 2.75 Out keeps its fraction as
        // -2.75.
        QTest::newRow("zero quantity skipped, fraction kept")
            << QList<QStringList>{line(1, "0", "40", "In"), line(3, "2.75", "x", "Out")}
            << QStringList{str("1 0 0"), str("2 0 0"), str("3 -2.75 0")};
    }
    void updateRewritesTheSession() {
        QFETCH(QList<QStringList>, lines);
        QFETCH(QStringList, stored);
        // The 99 and 9 must be gone after the save in every row of the table; the old session's 7
        // and 70 must outlive it.
        setOpening(m_book.session, m_book.rice, 99, 9);
        setOpening(m_book.oldSession, m_book.rice, 7, 70);
        // The third argument is the list as the user last read it. Loading it right here makes it
        // agree with the stored rows, so the save is not taken for one made on an outdated list.
        const frame::WriteAnswer written =
            stock::UpdateStockOpening(m_book.session, lines, stock::LoadOpeningLines(m_book.session), 0);
        // An answer with neither part set is the one that means saved.
        QVERIFY(!written.refused && !written.lost);
        QCOMPARE(openings(m_book.session), stored);
        QCOMPARE(openings(m_book.oldSession), QStringList({str("1 7 70")}));
    }

    // Another workstation saves the list it read before this one's rewrite, still open, changed it:
    // it waits, then finds the list changed since it read it and leaves it as this one wrote it.
    void rewritesOfTwoWorkstationsQueue() {
        frame::WriteAnswer refused;
        // Read before either rewrite, this is the outdated list the second workstation will hand
        // in. The new book has no openings yet, so it is empty.
        const QList<QStringList> shown = stock::LoadOpeningLines(m_book.session);
        QString failure;
        // Declared outside the block so that it can be joined after the transaction in the block
        // has ended.
        std::thread other;
        {
            // The three statements repeat a rewrite by hand: clear the session, add a zero row for
            // each product, then set rice. They stay uncommitted while the other workstation
            // starts its save.
            db::Transaction mine;
            db::exec(str("DELETE FROM StockBalances WHERE SessionID = ?"), {m_book.session});
            schema::sp_InsertIntoStockBalances(m_book.session);
            db::exec(str("UPDATE StockBalances SET OpeningBal = 10, OpeningWeight = 400 WHERE SessionID = ? AND "
                         "ProductID = ?"),
                     {m_book.session, m_book.rice});
            // The thread writes only failure and its answer, and the test reads both after the
            // join, so no lock is needed. The checks themselves stay on the test's own thread.
            other = std::thread([&] {
                failure = testsupport::asSecondWorkstation([&] {
                    refused = stock::UpdateStockOpening(
                        m_book.session,
                        {{QString::number(m_book.wheat), {}, {}, str("5"), str("0"), str("In")}}, shown, 0);
                });
            });
            // Gives the other save half a second to reach the point where it has to wait; after
            // that the commit lets it go on.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            mine.commit();
        }
        // Joining before the commit would wait for a save that is itself waiting for this
        // transaction.
        other.join();
        QCOMPARE(failure, QString());
        QVERIFY(!refused.refused);
        // When lost is not set, an empty text is compared, so the test fails with a readable
        // difference instead of reading an absent value.
        QCOMPARE(refused.lost ? refused.lost->message : QString(),
                 frame::changedMeanwhile(str("record"), false).message);
        QCOMPARE(openings(m_book.session), QStringList({str("1 10 400"), str("2 0 0"), str("3 0 0")}));
        // Read again, the list saves.
        const frame::WriteAnswer again = stock::UpdateStockOpening(
            m_book.session, {{QString::number(m_book.wheat), {}, {}, str("5"), str("0"), str("In")}},
            stock::LoadOpeningLines(m_book.session), 0);
        QVERIFY(!again.refused && !again.lost);
        // Rice falls back from 10 to 0 because the second grid holds wheat alone and a save
        // replaces the whole list.
        QCOMPARE(openings(m_book.session), QStringList({str("1 0 0"), str("2 5 0"), str("3 0 0")}));
    }

    void updateRefused_data() {
        QTest::addColumn<bool>("pastSession");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("productGone");
        QTest::addColumn<QString>("message");
        // Each row of the table departs from a permitted save in one respect, so the message shows
        // which check refused it.
        QTest::newRow("past session") << true << str("Q") << false << false
                                      << str("Only the current session's stock openings can be changed; nothing "
                                             "was saved.");
        QTest::newRow("print only") << false << str("E") << false << false
                                    << str("You have no right to change the stock openings; nothing was saved.");
        QTest::newRow("log-in disabled") << false << str("Q") << true << false
                                         << str("Your log-in has been disabled; nothing was saved.");
        QTest::newRow("product deleted meanwhile")
            << false << str("Q") << false << true
            << str("The product Sugar (3) no longer exists; another user may have deleted it. Nothing was saved.");
    }
    void updateRefused() {
        QFETCH(bool, pastSession);
        QFETCH(QString, letter);
        QFETCH(bool, disabled);
        QFETCH(bool, productGone);
        QFETCH(QString, message);
        grantRights(str("Q"), letter);
        // Without a WHERE clause this disables every log-in, and so the one the test runs under.
        if (disabled)
            db::exec(str("UPDATE LoginInfo SET Disabled = 1"));
        const int session = pastSession ? m_book.oldSession : m_book.session;
        // This row is the proof that nothing was written: a rewrite that went through would turn
        // rice's 3 into 0.
        setOpening(session, m_book.rice, 3, 0);
        QList<QStringList> lines{{QString::number(m_book.wheat), str("2"), str("Wheat"), str("1"), str("0"), str("In")}};
        if (productGone) {
            // The line stands in the grid as if loaded before the product was deleted. With the
            // product's row gone, the "Sugar (3)" of the message has to come from the title and
            // code cells of this line.
            lines << QStringList{QString::number(m_book.sugar), str("3"), str("Sugar"), str("4"), str("0"), str("Out")};
            db::exec(str("DELETE FROM gen_ProductsInfo WHERE ProductID = ?"), {m_book.sugar});
        }
        const frame::WriteAnswer answer =
            stock::UpdateStockOpening(session, lines, stock::LoadOpeningLines(session), 0);
        // QVERIFY leaves the function when it fails, so the message below is read only from a
        // refusal that exists.
        QVERIFY(answer.refused);
        QCOMPARE(answer.refused->message, message);
        QCOMPARE(openings(session), QStringList({str("1 3 0")}));
    }

    // A direction is "In" or "Out" exactly; any other is refused by its line, nothing written, not
    // taken for "Out".
    void directionIsInOrOut_data() {
        QTest::addColumn<QString>("direction");
        QTest::newRow("lower case") << str("in");
        QTest::newRow("blank before") << str(" In");
        QTest::newRow("blank after") << str("Out ");
        QTest::newRow("empty") << QString();
    }
    void directionIsInOrOut() {
        QFETCH(QString, direction);
        setOpening(m_book.session, m_book.rice, 3, 0);
        const QList<QStringList> lines{
            {QString::number(m_book.wheat), str("2"), str("Wheat"), str("1"), str("0"), str("In")},
            {QString::number(m_book.sugar), str("3"), str("Sugar"), str("4"), str("0"), direction}};
        const frame::WriteAnswer answer =
            stock::UpdateStockOpening(m_book.session, lines, stock::LoadOpeningLines(m_book.session), 0);
        QVERIFY(answer.refused);
        QCOMPARE(answer.refused->message, str("The opening of line 2 is neither In nor Out; nothing was saved."));
        QCOMPARE(openings(m_book.session), QStringList({str("1 3 0")}));
    }

    // The print lists the session's openings as voucher lines, Out first, titled with that session.
    void printRowsAndTitle_data() {
        // Both layouts are held to the same rows and title below; the style may change only how
        // they are laid out.
        QTest::addColumn<QString>("style");
        QTest::newRow("cash voucher layout") << str("Style-1");
        QTest::newRow("journal layout") << str("Style-2");
    }
    void printRowsAndTitle() {
        QFETCH(QString, style);
        frame::AppSettings.CompanyName = str("Munaro Traders");
        // A session without openings yields no report at all, so this is asked before the two
        // openings are added.
        QVERIFY(!stock::PrintStockOpening(m_book.oldSession, style));
        setOpening(m_book.oldSession, m_book.rice, 10, 400);
        setOpening(m_book.oldSession, m_book.wheat, -5, -200);
        const auto rpt = stock::PrintStockOpening(m_book.oldSession, style);
        QVERIFY(rpt);
        QCOMPARE(rpt->reportTitle(), str("Stock Opening Balances of Current Session 2024"));
        QStringList rows;
        // Cells 2 and 5 are overwritten with fixed words before comparing, since the test does not
        // fix their values; their places in the row are still checked.
        for (const QVariantList& row : rpt->rows().toList()) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells << cell.toString();
            cells[2] = str("date"); // the working date in the system's short form
            cells[5] = str("id");
            rows << cells.join(QLatin1Char('|'));
        }
        // Wheat leads because it is Out, and its -5 prints as 5 beside the direction. The weights
        // 400 and 200 appear nowhere in the rows.
        QCOMPARE(rows, QStringList({str("Session 2024|Munaro Traders|date|786|Stock Opening Balances of Session "
                                        "2024|id|Wheat|Out|5|Stock Opening of Session 2024"),
                                    str("Session 2024|Munaro Traders|date|786|Stock Opening Balances of Session "
                                        "2024|id|Rice|In|10|Stock Opening of Session 2024")}));
        QCOMPARE(rpt->formulaValue(0).toString(), str("Munaro Traders"));
    }
};

// The guiless main creates no GUI application, so nothing called from these tests, the print
// included, may create a widget.
QTEST_GUILESS_MAIN(TestStockOpenings)
#include "tst_stockopenings.moc"
