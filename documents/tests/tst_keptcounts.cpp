// The counts the database keeps of the documents, which every kind's window counts its browse set
// from, stay equal to the rows whatever writes them: the store's saves, edits and deletes, a
// document moved to another session or turned into another type, a summary's rows linked and
// unlinked, a save rolled back, and a writer outside the store.
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentStore.h"
#include "documents/tests/KeptCounts.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/Fixture.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace fx = testsupport::fixture;
using documents::Fields;
using documents::KindId;
using documents::Series;
using keptcounts::keptCount;
using keptcounts::keptCountsApart;
using keptcounts::keptRowsApart;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// This day lies in the second session, yet it also dates documents saved in the first. The counts
// follow SessionID, not the date.
const QDate kWorking(2025, 7, 10);

Fields header(const QString& type, qint64 number, int session) {
    Fields h;
    h.set("Type", type).set("SalesVNo", number).set("SessionID", session).set("SalesDate", kWorking);
    return h;
}

// Commits its own transaction, so a case that must roll back calls insertDocument directly. The
// type is the first one the series' kind lists, and the document has no lines.
qint64 saved(Series series, qint64 number, int session) {
    db::Transaction t;
    const qint64 id = documents::insertDocument(
        series, header(documents::seriesKind(series).types.first(), number, session), {});
    t.commit();
    return id;
}

// A summary's credit row, as the summary's writer adds it: a sale under the master's number.
qint64 creditRow(qint64 master, qint64 number, int session) {
    // The row is typed SALES, but its DSRID keeps it out of the sales count: init adds two of
    // these beside two plain sales, and that count is 2. The plain SQL goes past the store's
    // insertDocument.
    return db::insertReturningId(
        str("INSERT INTO data_SalesInfo (Type, SalesVNo, SessionID, SalesDate, DSRID) "
            "VALUES ('SALES', ?, ?, ?, ?) RETURNING SalesID"),
        {number, session, kWorking, master});
}

// Each value is one way of changing the rows, some through the store and some by plain SQL. A data
// row names the value and the switch in keptAsTheRows carries it out, so a new value needs both.
enum class Write {
    Saved,
    Deleted,
    MovedSession,
    SummarySaved,
    SaleLinked,
    CreditUnlinked,
    CreditRowsReplaced,
    SummaryDeleted,
    StockTurnedOut,
    SaveRolledBack,
    SessionCleared,
};

} // namespace

// QtTest needs the metatype to hold a Write in a column. The macro has to stand at global scope
// and before the first addColumn<Write>.
Q_DECLARE_METATYPE(Write)

class TestKeptCounts : public QObject {
    Q_OBJECT

    int m_first = 0, m_second = 0;
    // The book every case starts from: documents of every kind in both sessions, and a summary with
    // two credit rows.
    qint64 m_purchase = 0, m_sale = 0, m_stockIn = 0, m_summary = 0, m_credit = 0;

private Q_SLOTS:
    // QtTest runs this before each test and before each data row, so one case's writes do not
    // carry over into the exact counts of the next.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_first =
            fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30), QDate(2025, 6, 30));
        m_second = fx::addSession(str("Session 2025"), QDate(2025, 7, 1), QDate(2026, 6, 30), kWorking);
        // Number 1 is used in both sessions, so a count that ignored the session would show:
        // purchases are 2 in the first, 1 in the second and 3 together.
        m_purchase = saved(Series::Purchase, 1, m_first);
        saved(Series::Purchase, 2, m_first);
        saved(Series::Purchase, 1, m_second);
        m_sale = saved(Series::Sales, 1, m_first);
        saved(Series::Sales, 2, m_first);
        m_stockIn = saved(Series::Stock, 1, m_second);
        saved(Series::Bejak, 1, m_first);
        saved(Series::Trading, 1, m_second);
        // The summary is saved first because its id becomes the DSRID of the credit rows, which
        // also share its number 3.
        m_summary = saved(Series::DailySales, 3, m_first);
        m_credit = creditRow(m_summary, 3, m_first);
        creditRow(m_summary, 3, m_first);
    }
    void cleanupTestCase() { db::closeShared(); }

    void keptAsTheRows_data() {
        QTest::addColumn<Write>("write");
        // Held as an int and cast back to KindId where the count is read.
        QTest::addColumn<int>("kind");     // a KindId whose count the write changes...
        QTest::addColumn<bool>("second");  // ...in the second session, else the first...
        QTest::addColumn<qint64>("count"); // ...to this
        QTest::newRow("a purchase saved") << Write::Saved << int(KindId::Purchase) << false << qint64(3);
        QTest::newRow("a sale deleted") << Write::Deleted << int(KindId::Sales) << false << qint64(1);
        // The second session goes from 1 purchase to 2. The first one's drop from 2 to 1 is left
        // to the comparison with the rows.
        QTest::newRow("a purchase moved to another session")
            << Write::MovedSession << int(KindId::Purchase) << true << qint64(2);
        // Only the summary adds to this count, 1 to 2; the credit row written with it does not.
        QTest::newRow("a summary saved")
            << Write::SummarySaved << int(KindId::DailySales) << false << qint64(2);
        // Linking takes a sale out of the sales count, 2 to 1, though its row stays in the table.
        // Unlinking a credit row does the reverse, 2 to 3.
        QTest::newRow("a sale linked to a summary")
            << Write::SaleLinked << int(KindId::Sales) << false << qint64(1);
        QTest::newRow("a credit sale unlinked from its summary")
            << Write::CreditUnlinked << int(KindId::Sales) << false << qint64(3);
        QTest::newRow("a summary's credit rows replaced")
            << Write::CreditRowsReplaced << int(KindId::DailySales) << false << qint64(1);
        QTest::newRow("a summary deleted")
            << Write::SummaryDeleted << int(KindId::DailySales) << false << qint64(0);
        // Stock in and stock out belong to one kind, so the count stays 1 although the type
        // changes.
        QTest::newRow("a stock voucher turned from in to out")
            << Write::StockTurnedOut << int(KindId::StockInOut) << true << qint64(1);
        QTest::newRow("a save rolled back")
            << Write::SaveRolledBack << int(KindId::Purchase) << false << qint64(2);
        QTest::newRow("a document's session cleared")
            << Write::SessionCleared << int(KindId::Purchase) << false << qint64(1);
    }
    void keptAsTheRows() {
        QFETCH(Write, write);
        QFETCH(int, kind);
        QFETCH(bool, second);
        QFETCH(qint64, count);
        // The starting book is checked first, so that a wrong count afterwards can be put down to
        // the write under test.
        QCOMPARE(keptCountsApart(), QString());
        QCOMPARE(keptCount(KindId::Purchase, m_first), 2);
        QCOMPARE(keptCount(KindId::Sales, m_first), 2);
        QCOMPARE(keptCount(KindId::DailySales, m_first), 1);
        // Without a session the count runs over all of them: 2 + 1 purchases.
        QCOMPARE(keptCount(KindId::Purchase), 3);
        // A null that still carries the qint64 type, bound where a case sets DSRID or SessionID to
        // NULL.
        const QVariant none(QMetaType::fromType<qint64>());
        switch (write) {
        case Write::Saved:
            saved(Series::Purchase, 3, m_first);
            break;
        case Write::Deleted: {
            db::Transaction t;
            QVERIFY(documents::deleteDocument(m_sale, kWorking));
            t.commit();
            break;
        }
        case Write::MovedSession: {
            db::Transaction t;
            documents::updateDocument(m_purchase, header(str("PURCHASE"), 5, m_second), {}, kWorking);
            t.commit();
            break;
        }
        case Write::SummarySaved:
            // The summary is saved and committed while the argument is evaluated, so its id exists
            // before the credit row refers to it.
            creditRow(saved(Series::DailySales, 4, m_first), 4, m_first);
            break;
        case Write::SaleLinked:
            // This update goes past the store, so the count has to follow from the write to the
            // table itself. The sale also takes the summary's number, as a credit row has it.
            db::exec(str("UPDATE data_SalesInfo SET DSRID = ?, SalesVNo = 3 WHERE SalesID = ?"),
                     {m_summary, m_sale});
            break;
        case Write::CreditUnlinked:
            // Without a DSRID the row is an ordinary sale. Its new number 9 keeps it apart from
            // sales 1 and 2 of the same session.
            db::exec(str("UPDATE data_SalesInfo SET DSRID = ?, SalesVNo = 9 WHERE SalesID = ?"),
                     {none, m_credit});
            break;
        case Write::CreditRowsReplaced: {
            // As the summary's edit writes them: every credit row goes, the new ones come.
            db::Transaction t;
            // The second condition spares a row whose DSRID is its own id, so the summary itself
            // cannot be deleted along with its credit rows.
            db::exec(str("DELETE FROM data_SalesInfo WHERE DSRID = ? AND SalesID <> DSRID"), {m_summary});
            creditRow(m_summary, 3, m_first);
            t.commit();
            break;
        }
        case Write::SummaryDeleted: {
            db::Transaction t;
            // The credit rows go before their summary, in the same transaction, so both deletions
            // are committed together.
            db::exec(str("DELETE FROM data_SalesInfo WHERE DSRID = ? AND SalesID <> DSRID"), {m_summary});
            QVERIFY(documents::deleteDocument(m_summary, kWorking));
            t.commit();
            break;
        }
        case Write::StockTurnedOut: {
            db::Transaction t;
            documents::updateDocument(m_stockIn, header(str("STOCKOUT"), 1, m_second), {}, kWorking);
            t.commit();
            break;
        }
        case Write::SaveRolledBack: {
            db::Transaction t;
            documents::insertDocument(Series::Purchase, header(str("PURCHASE"), 3, m_first), {});
            // Inside the transaction the count is already 3. The rollback has to take it back to 2
            // together with the row.
            QCOMPARE(keptCount(KindId::Purchase, m_first), 3);
            t.rollback();
            break;
        }
        case Write::SessionCleared:
            db::exec(str("UPDATE data_SalesInfo SET SessionID = ? WHERE SalesID = ?"), {none, m_purchase});
            // A document without a session still counts in the total over all sessions, while the
            // first session's count drops to 1.
            QCOMPARE(keptCount(KindId::Purchase), 3);
            break;
        }
        QCOMPARE(keptCountsApart(), QString());
        QCOMPARE(keptRowsApart(), QStringList());
        // Agreement with the rows would also hold if the write had done nothing, so the expected
        // number is checked as well.
        QCOMPARE(keptCount(KindId(kind), second ? m_second : m_first), count);
    }

    // The window's query counts from the kept counts, and still finds its rows through the set.
    void windowsQueryCountsFromTheKeptCounts() {
        // Kinds without documents in the first session are checked too: the only stock voucher is
        // in the second, so its count here is 0.
        for (const documents::DocumentKind& kind : documents::documentKinds()) {
            frame::NavigationState s;
            s.Query = documents::kindBrowseQuery(kind.id, {str("SalesID"), str("SalesVNo")}, m_first);
            QVERIFY(s.Query.KeptCount.Text.contains(str("data_DocumentCounts")));
            // Moving to the newest record fills in SetCount, so the query has to be run before the
            // count can be compared.
            frame::NavigateRecord(s, frame::kNavNewest);
            QCOMPARE(s.SetCount, keptCount(kind.id, m_first));
        }
        // A count written over by hand shows: the set is no longer counted row by row.
        db::exec(
            str("UPDATE data_DocumentCounts SET Documents = 40 WHERE Type = 'PURCHASE' AND SessionID = ?"),
            {m_first});
        frame::NavigationState s;
        s.Query = documents::kindBrowseQuery(KindId::Purchase, {}, m_first);
        frame::NavigateRecord(s, frame::kNavNewest);
        // The first session holds only two purchases, so 40 can only have come from the altered
        // count.
        QCOMPARE(s.SetCount, 40);
        // The record itself is still looked up among the rows: the newest is the highest SalesID,
        // whatever the count says.
        QCOMPARE(s.CurrentKey,
                 db::scalar(str("SELECT MAX(SalesID) FROM data_SalesInfo WHERE Type = 'PURCHASE' "
                                "AND SessionID = ?"),
                            {m_first})
                     .toLongLong());
    }
};

QTEST_MAIN(TestKeptCounts)
#include "tst_keptcounts.moc"
