// A book that stopped at step 24 gets a change count on every document and voucher, nought for the
// rows it already holds and for rows written afterwards without one.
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

void documentAndVoucher(int number) {
    db::exec(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SessionID) VALUES ('PURCHASE', ?, 1)"),
             {number});
    db::exec(str("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID) VALUES (?, ?, 1)"),
             {QDate(2025, 7, 1), str("CP-%1").arg(number)});
}

} // namespace

class TestSchemaStep25 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeCountsNoChangeYet() {
        testsupport::openAtVersion(24);
        QCOMPARE(schema::storedVersion(db::shared()), 24);
        db::exec(str("INSERT INTO SessionInfo (SessionID, SessionTitle) VALUES (1, 'Session 1')"));
        documentAndVoucher(1);

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        documentAndVoucher(2);
        for (const char* table : {"data_SalesInfo", "Voucher"}) {
            QCOMPARE(count(str("SELECT COUNT(*) FROM %1 WHERE ChangeCount = 0").arg(str(table))), 2);
            // A write guarded by the count it read holds once, and not again with the same count.
            const QString guarded =
                str("UPDATE %1 SET ChangeCount = ChangeCount + 1 WHERE ChangeCount = ? AND %2")
                    .arg(str(table),
                         str(table) == str("Voucher") ? str("VoucherNo = 'CP-1'") : str("SalesVNo = 1"));
            QCOMPARE(db::exec(guarded, {0}), 1);
            QCOMPARE(db::exec(guarded, {0}), 0);
        }
    }
};

QTEST_MAIN(TestSchemaStep25)
#include "tst_schema_step25.moc"
