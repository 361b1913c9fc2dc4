// The kinds table's day postings: registered by kind, they run in the table's order in the daily
// closing's list and in the re-posting of a date, and the first that fails stops the rest and names
// its kind, whose message is shown; and which types move stock which way.
#include "documents/core/DocumentKinds.h"
#include "documents/core/Reposting.h"
#include "frame/core/Navigator.h"
#include "ledger/core/DayPosting.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/Fixture.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace fx = testsupport::fixture;
using documents::KindId;

namespace {

// One date serves as the session's date, the date of the stock documents and the date re-posted;
// the refused draft's message shows it as 05-Jul-2025.
const QDate kDay(2025, 7, 5);

// Names in the order the recorders ran. The three globals outlive a test, so init resets them
// before each test function and each data row.
QStringList g_calls;
// Empty means no kind fails: an empty optional equals no KindId, so every recorder then answers
// true.
std::optional<KindId> g_fails;
bool g_refused = false; // the failing kind's draft is refused rather than answered false

// Builds hooks whose posting writes nothing and just notes that it ran. The name is logged before
// the outcome is decided, so a failing kind still shows in g_calls. Kind and name are captured by
// value because the hooks are called long after this function has returned.
documents::KindHooks recording(KindId kind, const QString& name) {
    return {{}, [kind, name](const QDate&, const ledger::VoucherPoster&, ledger::DayPostingFailure&) {
                g_calls << name;
                if (g_fails != kind)
                    return true;
                // The two ways a posting can fail: a false answer leaves just the kind's own
                // failure text, while a thrown PostingRefused adds a second line with the draft's
                // message.
                if (g_refused)
                    throw ledger::PostingRefused(ledger::PostingRefused::Reason::Unbalanced,
                                                 {QStringLiteral("Unbalanced."), {}, {}, {}});
                return false;
            }};
}

} // namespace

class TestDocumentKinds : public QObject {
    Q_OBJECT

    int m_session = 0;

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_session =
            fx::addSession(QStringLiteral("Session 2025"), QDate(2025, 7, 1), QDate(2026, 6, 30), kDay);
        g_calls.clear();
        g_fails.reset();
        g_refused = false;
        // Registered against the table's order, which both runs keep.
        documents::registerKindHooks(KindId::Sales, recording(KindId::Sales, QStringLiteral("sales")));
        documents::registerKindHooks(KindId::Purchase,
                                     recording(KindId::Purchase, QStringLiteral("purchase")));
    }
    // QtTest runs this after each test, failed ones too, so no recorder stays registered for the
    // next one.
    void cleanup() { documents::clearKindHooks(); }
    void cleanupTestCase() { db::closeShared(); }

    // A window's set of several types is bounded type by type, whatever other types lie between its
    // documents; a set of one type as it is.
    void setsOfSeveralTypesBoundedTypeByType() {
        // The stock documents come out as in, out, out, in, with a purchase between them and a
        // sale after. Browsing them in order therefore has to switch between the two types' ranges
        // and step over the purchase.
        const QStringList types{QStringLiteral("STOCKIN"),  QStringLiteral("PURCHASE"),
                                QStringLiteral("STOCKOUT"), QStringLiteral("STOCKOUT"),
                                QStringLiteral("STOCKIN"),  QStringLiteral("SALES")};
        // The keys expected from browsing, in the order of insertion: those of documents 1, 3, 4
        // and 5.
        QList<qint64> stock;
        for (int i = 0; i < types.size(); ++i) {
            const qint64 id =
                db::scalar(QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SessionID, "
                                          "SalesDate) VALUES (?, ?, ?, ?) RETURNING SalesID"),
                           {types[i], i + 1, m_session, kDay})
                    .toLongLong();
            if (types[i].startsWith(QLatin1String("STOCK")))
                stock << id;
        }
        for (const documents::DocumentKind& kind : documents::documentKinds()) {
            const frame::BrowseQuery q =
                documents::kindBrowseQuery(kind.id, {QStringLiteral("SalesID")}, m_session);
            // A kind of several types gets one part for each type; a kind of a single type gets no
            // parts at all.
            QCOMPARE(q.Parts.size(), kind.types.size() > 1 ? kind.types.size() : 0);
        }
        frame::NavigationState s;
        s.Query = documents::kindBrowseQuery(KindId::StockInOut, {QStringLiteral("SalesID")}, m_session);
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNewest), frame::NavResult::Moved);
        QCOMPARE(s.CurrentKey, stock.last());
        // Four: the purchase and the sale are not counted.
        QCOMPARE(s.SetCount, stock.size());
        QCOMPARE(frame::NavigateRecord(s, frame::kNavFirst), frame::NavResult::Moved);
        // Position counts from 1, so the second document, at index 1, is expected at position 2.
        for (qsizetype i = 1; i < stock.size(); ++i) {
            QCOMPARE(frame::NavigateRecord(s, frame::kNavNext), frame::NavResult::Moved);
            QCOMPARE(s.CurrentKey, stock[i]);
            QCOMPARE(s.Position, i + 1);
        }
    }

    // How each type moves stock, as every stock figure reads it: a type two kinds share is listed once.
    void typesThatMoveStock() {
        QCOMPARE(documents::stockTypes(documents::StockMove::In),
                 QStringList({QStringLiteral("PURCHASE"), QStringLiteral("STOCKIN")}));
        QCOMPARE(documents::stockTypes(documents::StockMove::Out),
                 QStringList({QStringLiteral("SALES"), QStringLiteral("STOCKOUT")}));
    }

    // Calls each posting as the daily closing's list holds it. The default VoucherPoster will do,
    // since the recorders ignore it.
    void closingRunsTheKindsInOrder() {
        QStringList failures;
        for (const ledger::DayPosting& posting : ledger::dayPostings()) {
            ledger::DayPostingFailure why;
            QVERIFY(posting.post(kDay, ledger::VoucherPoster(), why));
            // The failure text belongs to the posting itself and can be read although the posting
            // succeeded.
            failures << posting.failure;
        }
        QCOMPARE(g_calls, (QStringList{QStringLiteral("purchase"), QStringLiteral("sales")}));
        QCOMPARE(failures,
                 (QStringList{QStringLiteral("Date Can't be Closed Due to Purchase Voucher Posting Error..."),
                              QStringLiteral("Date Can't be Closed Due to Sale Voucher Posting Error...")}));
        // With the hooks gone the list is empty: it holds registered postings, not one entry for
        // each kind in the table.
        documents::clearKindHooks();
        QVERIFY(ledger::dayPostings().isEmpty());
    }

    void repostingADate_data() {
        QTest::addColumn<int>("fails"); // -1: none
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("calls");
        // The progress values reported, which show how far the run came: 4 and 8 are out before
        // purchases fail, 12 follows once purchases are through, and 16 comes when sales have
        // succeeded too.
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QString>("message");
        const QStringList both{QStringLiteral("purchase"), QStringLiteral("sales")};
        QTest::newRow("done") << -1 << false << both << QList<int>{4, 8, 12, 16} << QString();
        QTest::newRow("purchases fail")
            << int(KindId::Purchase) << false << QStringList{both.first()} << QList<int>{4, 8}
            << QStringLiteral("Date Can't be Closed Due to Purchase Voucher Posting Error...");
        // Purchases have already run when sales is refused, so both names are logged, but 16 is
        // not reported.
        QTest::newRow("a sales draft refused")
            << int(KindId::Sales) << true << both << QList<int>{4, 8, 12}
            << QStringLiteral("Date Can't be Closed Due to Sale Voucher Posting Error...\n"
                              "The day's voucher of Date 05-Jul-2025: Unbalanced.");
    }
    void repostingADate() {
        QFETCH(int, fails);
        QFETCH(bool, refused);
        // The -1 of the "done" row is no KindId, so g_fails keeps the empty value init gave it.
        if (fails >= 0)
            g_fails = KindId(fails);
        g_refused = refused;
        QList<int> values;
        db::Transaction t;
        // A PostingRefused thrown by a recorder must not come out of this call: it is turned into
        // the same failed result, naming the kind, as a false answer.
        const documents::RepostResult result = documents::PostInventoryVouchersOfDate(
            kDay, m_session, [&](int value, const QString&) { values << value; });
        QTEST(g_calls, "calls");
        QTEST(values, "values");
        QCOMPARE(result, fails >= 0 ? documents::RepostResult::failedIn(KindId(fails))
                                    : documents::RepostResult::Done);
        QTEST(documents::repostMessage(result), "message");
    }
};

QTEST_GUILESS_MAIN(TestDocumentKinds)
#include "tst_documentkinds.moc"
