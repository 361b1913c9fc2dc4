// Rewriting a session's inventory descriptions from a date on over a small book: purchases from
// their first line, sales and summary masters from their number; credit rows, earlier dates and
// other sessions untouched; administrators only.
#include "config/core/DescriptionRebuild.h"
#include "platform/db/Transaction.h"
#include "sales/tests/SalesBook.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace salestest;

// Documents are written with the description "old", the rebuild runs, and the text is read back:
// "old" still standing means the document was passed over. No window is involved, so the tests
// talk to the database and the rebuild functions directly.
class TestDescriptionRebuild : public QObject {
    Q_OBJECT

    SalesBook m_book;

    // Saves one document and returns its id. A session of 0 stands for the book's own session. The
    // party is the supplier for sales too, as no expected text depends on it.
    qint64 write(const QString& type, int number, const QDate& date, const QList<Line>& lines,
                 int session = 0) {
        Entry e;
        e.number = number;
        e.date = date;
        e.party = m_book.supplier;
        e.description = str("old");
        e.lines = lines;
        documents::Fields h = headerOf(e, session ? session : m_book.session);
        // Set after headerOf(), so that the type given by the caller is the one stored; it also
        // picks the series below, where all but PURCHASE goes to Sales.
        h.set("Type", type);
        db::Transaction t;
        const qint64 id = documents::insertDocument(
            type == str("PURCHASE") ? documents::Series::Purchase : documents::Series::Sales, h, linesOf(e));
        t.commit();
        return id;
    }

    static QString description(qint64 id) { return docColumn(id, "Description").toString(); }

    // Runs the rebuild in a transaction of its own and commits it, so the checks that follow read
    // the finished result.
    void rebuild(const QDate& from) {
        db::Transaction t;
        config::RebuildDescriptions(m_book.session, from);
        t.commit();
    }

private Q_SLOTS:
    // Builds a new book for each test and data row, so document numbers such as 1 can be used
    // again without clashing.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeSalesBook();
    }
    void cleanupTestCase() { db::closeShared(); }

    void purchaseFromItsFirstLine_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("expected");
        // Title, quantity, weight and rate of the first line: 10 bags at 2500 weighing 400 give
        // "Wheat, 10 Bag, 400 Kg @2500". The amount, 25000, doesn't appear. A weight of 0 or less
        // drops the whole Kg part, and 0.5 keeps its decimal.
        QTest::newRow("weight") << "Wheat" << 400.0 << "Wheat, 10 Bag, 400 Kg @2500";
        QTest::newRow("no weight") << "Wheat" << 0.0 << "Wheat, 10 Bag @2500";
        QTest::newRow("negative weight") << "Wheat" << -3.0 << "Wheat, 10 Bag @2500";
        QTest::newRow("apostrophe") << "Farmer's Rice" << 0.5 << "Farmer's Rice, 10 Bag, 0.5 Kg @2500";
    }
    void purchaseFromItsFirstLine() {
        QFETCH(QString, title);
        QFETCH(double, weight);
        QFETCH(QString, expected);
        db::exec(str("UPDATE gen_ProductsInfo SET ProductTitle = ? WHERE ProductID = ?"),
                 {title, m_book.productB});
        // The second line, one of product A at 7, must leave no trace in the text. The weight is
        // raised to at least 0 for the insert, so -3 goes in as 0 and gets its real value from the
        // UPDATE below.
        const qint64 id =
            write(str("PURCHASE"), 1, kDay,
                  {{m_book.productB, 10, std::max(weight, 0.0), 2500, 25000}, {m_book.productA, 1, 0, 7, 7}});
        // A weight below 0 only an older program stored: the writers refuse it now.
        db::exec(str("UPDATE data_SalesDetailInfo SET Weight = ? WHERE SalesID = ? AND ProductID = ?"),
                 {weight, id, m_book.productB});
        rebuild(kDay);
        QCOMPARE(description(id), expected);
    }

    void salesTakeTheirNumberAndTheRestKeepsItsText() {
        const qint64 sale = write(str("SALES"), 17, kDay, {{m_book.productA, 1, 0, 5, 5}});
        // One day before the start date, so it must keep its text; the sale above falls on the
        // start date itself, which is included.
        const qint64 early = write(str("SALES"), 18, kDay.addDays(-1), {{m_book.productA, 1, 0, 5, 5}});
        // A purchase with no lines has no first line to describe, so its old text stays.
        const qint64 bare = write(str("PURCHASE"), 2, kDay, {});
        const int other = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                         QDate(2025, 6, 30), false);
        // Dated within the range on purpose: only its session keeps it out of the rebuild.
        const qint64 elsewhere = write(str("SALES"), 1, kDay, {{m_book.productA, 1, 0, 5, 5}}, other);
        Sale master;
        master.number = 5;
        master.party = m_book.cashParty;
        master.description = str("old");
        master.lines = {{m_book.productA, 1, 0, 100, 100}};
        Sale credit;
        credit.party = m_book.customer1;
        credit.description = str("credit text");
        // Saves the master and its credit row together. The query below finds the credit row by
        // the master's id in DSRID; the master carries its own id there and is excluded.
        const qint64 summary = saveSummary(master, {credit}, m_book.session);
        const qint64 creditRow =
            db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE DSRID = ? AND SalesID <> DSRID"), {summary})
                .toLongLong();
        QStringList labels;
        // Starts as 0 and 0, so the check for a maximum above 0 further down also fails if
        // progress was never reported.
        std::pair<int, int> last;
        {
            db::Transaction t;
            // Progress comes as value, maximum and label. Some calls may carry no label, and those
            // are left out of the list; the last pair is kept to see where the bar ends.
            config::RebuildDescriptions(m_book.session, kDay, [&](int value, int maximum, const QString& label) {
                QVERIFY(value <= maximum || maximum == 0);
                if (!label.isEmpty())
                    labels << label;
                last = {value, maximum};
            });
            t.commit();
        }
        QCOMPARE(description(sale), str("SV.No. 17"));
        QCOMPARE(description(summary), str("SV.No. 5"));
        QCOMPARE(description(creditRow), str("credit text"));
        QCOMPARE(description(early), str("old"));
        QCOMPARE(description(bare), str("old"));
        QCOMPARE(description(elsewhere), str("old"));
        // What was rewritten counts a change, so that a window that read it before refuses to write it back.
        const auto changes = [](qint64 id) {
            return db::scalar(str("SELECT ChangeCount FROM data_SalesInfo WHERE SalesID = ?"), {id})
                .toLongLong();
        };
        QVERIFY(changes(sale) > 0);
        QCOMPARE(changes(early), 0);
        QCOMPARE(changes(elsewhere), 0);
        // The wording is compared exactly, so these texts and the rebuild's labels have to change
        // together.
        QVERIFY(labels.contains(str("Updation Purchase Description of Date 14-Dec-2025...")));
        QVERIFY(labels.contains(str("Updation Sales Description of Date 14-Dec-2025...")));
        // The bar ends full: the purchase is passed over in the second pass.
        QVERIFY(last.second > 0);
        QCOMPARE(last.first, last.second);
    }

    void aSessionWithoutDocumentsCompletes() {
        // With nothing to rewrite the rebuild must still run through and commit, and it must not
        // create a document.
        rebuild(kDay);
        QCOMPARE(db::scalar(str("SELECT COUNT(*) FROM data_SalesInfo")).toInt(), 0);
    }

    void onlyEnabledAdministrators_data() {
        // Both flags count: being an administrator is not enough once the login is disabled, as
        // the last row shows.
        QTest::addColumn<int>("admin");
        QTest::addColumn<int>("disabled");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("administrator") << 1 << 0 << true;
        QTest::newRow("user") << 0 << 0 << false;
        QTest::newRow("disabled administrator") << 1 << 1 << false;
    }
    void onlyEnabledAdministrators() {
        QFETCH(int, admin);
        QFETCH(int, disabled);
        QFETCH(bool, allowed);
        // Changes the flags of the login the book already has, so the answer must come from the
        // stored row at the time of the call.
        db::exec(str("UPDATE LoginInfo SET IsAdministrator = ?, Disabled = ? WHERE EmployeeCode = ?"),
                 {admin, disabled, kUser});
        QCOMPARE(config::mayRebuildDescriptions(kUser), allowed);
    }
};

// Runs without a GUI application, which is enough because no widget is created here.
QTEST_GUILESS_MAIN(TestDescriptionRebuild)
#include "tst_descriptionrebuild.moc"
