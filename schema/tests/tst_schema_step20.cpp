// A book that stopped at step 19 gets the index of its documents by cash voucher; a voucher still
// finds the one document it paid, and a voucher no document names finds none.
#include "platform/db/Db.h"

#include <QSqlQuery>
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// A voucher is bound as a parameter so that one statement serves both a paid document and one
// whose CashVoucherID is null. The session is fixed at 1, the row the test adds first.
qint64 document(int number, const QVariant& cashVoucher) {
    return db::insertReturningId(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SessionID, CashVoucherID) "
                                     "VALUES ('SALES', ?, 1, ?) RETURNING SalesID"),
                                 {number, cashVoucher});
}

} // namespace

class TestSchemaStep20 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeIndexesTheDocumentsByCashVoucher() {
        // The rows go in while the book is still at version 19, so the step has to index documents
        // that already exist, two of them with a null voucher.
        testsupport::openAtVersion(19);
        QCOMPARE(schema::storedVersion(db::shared()), 19);
        db::exec(str("INSERT INTO SessionInfo (SessionID, SessionTitle) VALUES (1, 'Session 1')"));
        // A null that still carries the key's integer type, for the documents without a voucher.
        const QVariant none(QMetaType::fromType<qint64>());
        document(1, none);
        const qint64 paid = document(2, 7001);
        document(3, none);

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        QVERIFY(testsupport::indexNames().contains(str("ix_data_salesinfo_cashvoucher")));
        const QString byVoucher = str("SELECT SalesID FROM data_SalesInfo WHERE CashVoucherID = ?");
        QSqlQuery q = db::run(byVoucher, {7001});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), paid);
        // The second next() proves there is one match: documents 1 and 3 hold null, and in SQL
        // null = 7001 is not true.
        QVERIFY(!q.next());
        // 7002 was given to no document, and the null vouchers must not turn up for it either.
        q = db::run(byVoucher, {7002});
        QVERIFY(!q.next());
    }
};

QTEST_MAIN(TestSchemaStep20)
#include "tst_schema_step20.moc"
