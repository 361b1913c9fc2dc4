// A SQLite book whose carried openings hold a REAL sum's residue gets them rounded to the
// currency's places; exact openings stay as they are, on both databases.
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

using testsupport::count;

} // namespace

class TestSchemaStep28 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function, so a test starts from what is opened here and
    // not from what the test before it left.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeRoundsTheCarriedResidues() {
        // The rows below have to go in between this call and ensureCurrent: the step can only
        // round openings that are already stored when it runs.
        testsupport::openAtVersion(27);
        QCOMPARE(schema::storedVersion(db::shared()), 27);
        db::exec(str("INSERT INTO SessionInfo (SessionID, SessionTitle) VALUES (1, 'Session 1')"));
        struct Case {
            int account;
            double stored;     // as an older carry wrote it
            const char* exact; // what the step leaves
        };
        // The first sum is not 0 in doubles but a residue of a few 1e-15, and has to end as 0. The
        // next two lie just beside 0.3 and -31443.04. The last three are exact and must come
        // through unchanged; -0.004 would become 0 if the step rounded to two places instead of
        // four.
        const Case cases[] = {{120011, 10.10 + 20.20 - 30.30, "0"},
                              {120012, 0.299999999999996, "0.3"},
                              {120013, -31443.0399999999, "-31443.04"},
                              {120014, 1250.5, "1250.5"},
                              {120015, -0.004, "-0.004"},
                              {120016, 98765432109.25, "98765432109.25"}};
        for (const Case& c : cases) {
            db::exec(str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, "
                         "ParentAccount, AccountLevel, ReadOnly) VALUES (?, ?, 'ASSESTS', 'Detail', 120000, "
                         "3, 0)"),
                     {c.account, str("Account %1").arg(c.account)});
            // The opening is bound as a plain double and not by way of Currency, so the residue
            // reaches the table as it is.
            db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                         "VALUES (1, ?, ?, 0, 0)"),
                     {c.account, c.stored});
        }

        // This runs every step after 27 and not step 28 alone, so the expected figures must also
        // survive the later steps.
        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        for (const Case& c : cases) {
            const QVariant stored = db::scalar(
                str("SELECT OpeningBal FROM SessionBalances WHERE SessionID = 1 AND AccountNo = ?"),
                {c.account});
            QCOMPARE(db::Currency::fromVariant(stored).toPlainString(), str(c.exact));
            // Stored as the amount itself, not a neighbour of it.
            QVERIFY2(stored.toDouble() == str(c.exact).toDouble(), qPrintable(stored.toString()));
        }
        // This looks at the whole table, so a residue in a row other than the six above fails too.
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE OpeningBal <> ROUND(OpeningBal, 4)")),
                 0);
    }
};

QTEST_MAIN(TestSchemaStep28)
#include "tst_schema_step28.moc"
