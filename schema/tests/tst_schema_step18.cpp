// A book that stopped at step 17 gets the index of a session's documents that are no summary's
// rows; the plain documents' bounds read through it are those of the documents themselves.
#include "platform/db/Db.h"

#include <QSqlQuery>
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace {

// Checks the upgrade from version 17 by its index name and by a query for the lowest id, highest
// id and number of a session's documents whose DSRID is null. The documents are written before
// ensureCurrent runs, so the result covers rows that were there before the upgrade.
QString str(const char* text) {
    return QString::fromUtf8(text);
}

// The static counter keeps SalesVNo from repeating within the run. Without a dsr a typed null is
// bound, which leaves the document plain.
qint64 document(const char* type, int session, const QVariant& dsr = QVariant()) {
    static int number = 0;
    return db::insertReturningId(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SessionID, DSRID) "
                                     "VALUES (?, ?, ?, ?) RETURNING SalesID"),
                                 {str(type), ++number, session,
                                  dsr.isValid() ? dsr : QVariant(QMetaType::fromType<qint64>())});
}

} // namespace

class TestSchemaStep18 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeIndexesThePlainDocumentsOfASession() {
        testsupport::openAtVersion(17);
        QCOMPARE(schema::storedVersion(db::shared()), 17);
        for (int id : {1, 2})
            db::exec(str("INSERT INTO SessionInfo (SessionID, SessionTitle) VALUES (?, ?)"),
                     {id, str("Session %1").arg(id)});
        document("SALES", 1);
        const qint64 first = document("SALES", 2);
        const qint64 summary = document("SALES", 2);
        // A summary points at itself, so the DSRID IS NULL condition leaves out the summary as
        // well as the document under it.
        db::exec(str("UPDATE data_SalesInfo SET DSRID = SalesID WHERE SalesID = ?"), {summary});
        document("SALES", 2, summary);
        const qint64 last = document("SALES", 2);
        document("PURCHASE", 2);

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        QVERIFY(testsupport::indexNames().contains(str("ix_data_salesinfo_plainsession")));
        // With ids rising, the session 1 document would lower the minimum and the purchase would
        // raise the maximum if either were let in. The summary and its row lie between first and
        // last, so only the count of 2 shows that they are left out.
        const QString bounds = str("SELECT MIN(SalesID), MAX(SalesID), COUNT(*) FROM data_SalesInfo "
                                   "WHERE Type = ? AND DSRID IS NULL AND SessionID = ?");
        QSqlQuery q = db::run(bounds, {str("SALES"), 2});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), first);
        QCOMPARE(q.value(1).toLongLong(), last);
        QCOMPARE(q.value(2).toLongLong(), 2);
    }
};

QTEST_MAIN(TestSchemaStep18)
#include "tst_schema_step18.moc"
