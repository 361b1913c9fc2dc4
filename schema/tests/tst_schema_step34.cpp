// A book that stopped at step 33 gets a change count on every opening row, session, log-in and
// group: nought for the rows it already holds, and a write guarded by the count holds once.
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

class TestSchemaStep34 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeCountsNoChangeYet() {
        // The rows below are written before the count exists, so their count can only come from
        // the upgrade.
        testsupport::openAtVersion(33);
        QCOMPARE(schema::storedVersion(db::shared()), 33);
        db::exec(str("INSERT INTO SessionInfo (SessionID, SessionTitle) VALUES (1, 'Old')"));
        db::exec(
            str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
                "AccountLevel) VALUES (990001, 'Old', 'ASSESTS', 'Detail', 0, 3)"));
        db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (1, 990001, 5)"));
        db::exec(str("INSERT INTO sec_Groups (GroupName) VALUES ('Tellers')"));
        db::exec(str("INSERT INTO LoginInfo (LoginName, EmployeeCode, PasswordHash) VALUES ('Old', 77, '')"));

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        // A table's name cannot be bound as a value, so it is put into the text; the names are the
        // fixed ones listed here.
        for (const char* table : {"SessionBalances", "SessionInfo", "LoginInfo", "sec_Groups"}) {
            // The two counts together say that the table holds just the row inserted above and
            // that its count is 0. A NULL count would match neither condition and so fail this
            // first check. A later step that adds a row of its own to one of these tables would
            // fail it too.
            QCOMPARE(count(str("SELECT COUNT(*) FROM %1 WHERE ChangeCount = 0").arg(str(table))), 1);
            QCOMPARE(count(str("SELECT COUNT(*) FROM %1 WHERE ChangeCount <> 0").arg(str(table))), 0);
        }
        // The caller passes the count it read. The first run finds 0, writes 6 and raises the
        // count to 1; the second still asks for 0, matches no row and reports 0 rows changed.
        const QString guarded =
            str("UPDATE SessionBalances SET OpeningBal = 6, ChangeCount = ChangeCount + 1 "
                "WHERE AccountNo = 990001 AND ChangeCount = ?");
        QCOMPARE(db::exec(guarded, {0}), 1);
        QCOMPARE(db::exec(guarded, {0}), 0);
    }
};

QTEST_MAIN(TestSchemaStep34)
#include "tst_schema_step34.moc"
