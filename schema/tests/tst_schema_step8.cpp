// Step 8 on a book that stopped at step 7: the party types arrive beside the ones the book has,
// staff groups come, and the employee codes given so far are remembered.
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
using testsupport::refused;

// The version is checked before any row goes in, so that the test is known to start from a book
// that step 8 has not reached.
void stopAtStepSeven() {
    testsupport::openAtVersion(7);
    QCOMPARE(schema::storedVersion(db::shared()), 7);
}

} // namespace

class TestSchemaStep8 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeKeepsWhatTheBookHas() {
        stopAtStepSeven();
        // These two numbers are taken before the upgrade runs, so the steps meet a chart that
        // already has its own stock and debtors accounts.
        db::exec(
            str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
                "AccountLevel, Description, Discontinue, ReadOnly, ThroughSystemOnly) "
                "VALUES (140000, 'Stock In Trade', 'ASSESTS', 'General', 100000, 2, '', 0, 1, 0), "
                "(180000, 'Debtors', 'ASSESTS', 'General', 100000, 2, '', 0, 1, 0)"));
        db::exec(str("UPDATE gen_AppConfig SET StockAccount = 140000"));
        // The small first letter and the trailing blank are deliberate: the title has to be kept
        // exactly so, and still count as one of the three types found after the upgrade.
        db::exec(str("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle, AssociatedAccouunt) VALUES ('customers "
                     "', 180000)"));
        db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (5, 'Aslam')"));

        // Counted just before the upgrade, so the check below measures what the steps add and
        // needs no fixed size for the chart.
        const qint64 accounts = count(str("SELECT COUNT(*) FROM Accounts"));
        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartyTypesInfo")), 3);
        // Here and below count simply reads a single number; the figure compared is an account
        // number and not a number of rows.
        QCOMPARE(
            count(
                str("SELECT AssociatedAccouunt FROM gen_PartyTypesInfo WHERE PartyTypeTitle = 'customers '")),
            180000);
        // Of the later steps' group accounts only the suppliers' is free to come; 140000 is taken.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts")), accounts + 1);
        QCOMPARE(count(str(
                     "SELECT AssociatedAccouunt FROM gen_PartyTypesInfo WHERE PartyTypeTitle = 'Suppliers'")),
                 210000);
        QCOMPARE(count(str("SELECT StockAccount FROM gen_AppConfig")), 140000);
        // The one employee entered before the upgrade has code 5, so the mark must start there and
        // not at nought.
        QCOMPARE(count(str("SELECT HighestCode FROM EmployeeCodeMark")), 5);
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_StaffGroups WHERE Discontinue = 0")), 3);
    }

    // Each statement must be refused by the database itself. They run on the book init opens,
    // without stopping at step 7.
    void uniqueRules_data() {
        QTest::addColumn<QString>("sql");
        // With case and blanks ignored ' SUPPLIERS' is the same title as 'Suppliers', which the
        // book already holds.
        QTest::newRow("party type title, case and blanks ignored")
            << "INSERT INTO gen_PartyTypesInfo (PartyTypeTitle) VALUES (' SUPPLIERS')";
        QTest::newRow("staff group title")
            << "INSERT INTO gen_StaffGroups (StaffGroupTitle) VALUES ('sales staff')";
        // The MarkID is a new one, so what is tested is that no second row may stand beside the
        // first.
        QTest::newRow("second code mark")
            << "INSERT INTO EmployeeCodeMark (MarkID, HighestCode) VALUES (2, 0)";
    }
    void uniqueRules() {
        QFETCH(QString, sql);
        QVERIFY(refused(sql));
    }
};

QTEST_MAIN(TestSchemaStep8)
#include "tst_schema_step8.moc"
