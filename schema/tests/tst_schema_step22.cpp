// A book that stopped at step 21 gets its documents counted by type, session and place in a daily
// summary and its summaries indexed by session, and the triggers the step writes keep the counts as
// the documents change afterwards.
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

// An omitted summary becomes a typed null, while a passed 0 is a valid variant and is stored as 0.
// The test relies on that difference when it creates the summary document.
qint64 document(const char* type, int number, const QVariant& session, const QVariant& dsrId = {}) {
    return db::insertReturningId(
        str("INSERT INTO data_SalesInfo (Type, SalesVNo, SessionID, DSRID) "
            "VALUES (?, ?, ?, ?) RETURNING SalesID"),
        {str(type), number, session, dsrId.isValid() ? dsrId : QVariant(QMetaType::fromType<qint64>())});
}

// The documents of one key.
qint64 kept(const char* type, int session, int inSummary, int ownMaster) {
    // SUM over no rows is null, so COALESCE makes a key without a row read as 0, the same as a key
    // whose count has fallen to 0.
    return count(str("SELECT COALESCE(SUM(Documents), 0) FROM data_DocumentCounts WHERE Type = ? AND "
                     "SessionID = ? AND InSummary = ? AND OwnMaster = ?"),
                 {str(type), session, inSummary, ownMaster});
}

// The keys whose kept count is not the documents' own, either way round.
qint64 keysApart() {
    // Counts the documents afresh from their own table, by the same four-part key. A missing
    // session becomes 0. With a null DSRID the comparison to SalesID is not true, so OwnMaster
    // falls to 0.
    const QString grouped = str(
        "(SELECT Type, COALESCE(SessionID, 0) AS SessionID, CASE WHEN DSRID IS NULL THEN 0 ELSE 1 END "
        "AS InSummary, CASE WHEN DSRID = SalesID THEN 1 ELSE 0 END AS OwnMaster, COUNT(*) AS Documents "
        "FROM data_SalesInfo GROUP BY Type, COALESCE(SessionID, 0), CASE WHEN DSRID IS NULL THEN 0 ELSE 1 "
        "END, CASE WHEN DSRID = SalesID THEN 1 ELSE 0 END)");
    // The condition is symmetrical in a and b, so it serves both queries below although they swap
    // the two sides.
    const QString on = str(" ON a.Type = b.Type AND a.SessionID = b.SessionID AND a.InSummary = b.InSummary "
                           "AND a.OwnMaster = b.OwnMaster");
    // The first query finds document groups with no count or a different one; the second finds
    // counts whose group differs or is gone. A leftover row with count 0 passes, since COALESCE
    // gives 0 for the missing group. A wrong count is found by both and adds 2, so only a result
    // of 0 has a plain meaning.
    return count(str("SELECT COUNT(*) FROM ") + grouped + str(" a LEFT JOIN data_DocumentCounts b") + on +
                 str(" WHERE b.Documents IS NULL OR b.Documents <> a.Documents")) +
           count(str("SELECT COUNT(*) FROM data_DocumentCounts a LEFT JOIN ") + grouped + str(" b") + on +
                 str(" WHERE a.Documents <> COALESCE(b.Documents, 0)"));
}

} // namespace

class TestSchemaStep22 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeCountsTheDocuments() {
        testsupport::openAtVersion(21);
        QCOMPARE(schema::storedVersion(db::shared()), 21);
        for (int id : {1, 2})
            db::exec(str("INSERT INTO SessionInfo (SessionID, SessionTitle) VALUES (?, ?)"),
                     {id, str("Session %1").arg(id)});
        const QVariant none(QMetaType::fromType<qint64>());
        for (int n : {1, 2, 3})
            document("PURCHASE", n, 1);
        document("PURCHASE", 1, 2);
        document("SALES", 1, 1);
        // A summary names itself, but its SalesID is not known until the row is in. It is
        // therefore written with 0 and pointed at itself by the update that follows; the next two
        // documents then name it.
        const qint64 summary = document("SALES", 2, 1, 0);
        db::exec(str("UPDATE data_SalesInfo SET DSRID = SalesID WHERE SalesID = ?"), {summary});
        document("SALES", 2, 1, summary);
        document("SALES", 2, 1, summary);
        document("STOCKOUT", 1, 2);
        document("PURCHASE", 9, none);

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        QCOMPARE(keysApart(), 0);
        QCOMPARE(kept("PURCHASE", 1, 0, 0), 3);
        QCOMPARE(kept("PURCHASE", 2, 0, 0), 1);
        // Purchase 9 has no session and is counted under session 0.
        QCOMPARE(kept("PURCHASE", 0, 0, 0), 1);
        QCOMPARE(kept("SALES", 1, 0, 0), 1);
        QCOMPARE(kept("SALES", 1, 1, 1), 1);
        QCOMPARE(kept("SALES", 1, 1, 0), 2);
        // Ten documents were written: five purchases, four sales and one STOCKOUT. The sum of the
        // counts must come to the same ten.
        QCOMPARE(count(str("SELECT SUM(Documents) FROM data_DocumentCounts")),
                 count(str("SELECT COUNT(*) FROM data_SalesInfo")));
        QVERIFY(testsupport::indexNames().contains(str("ix_data_salesinfo_summarysession")));

        // The triggers the step wrote keep an upgraded book as they keep a new one.
        document("PURCHASE", 4, 1);
        // Voucher number 3 is on one purchase, in session 1. With the purchase just added, session
        // 1 goes 3 + 1 - 1 = 3 and session 2 goes 1 + 1 = 2, so an update has to lower the old key
        // as well as raise the new one.
        db::exec(str("UPDATE data_SalesInfo SET SessionID = 2 WHERE Type = 'PURCHASE' AND SalesVNo = 3"));
        // Deletes the two documents under the summary but leaves the summary itself, taking that
        // key from 2 to 0.
        db::exec(str("DELETE FROM data_SalesInfo WHERE DSRID = ? AND SalesID <> DSRID"), {summary});
        // Changing the type also moves a document between keys, here from STOCKOUT to STOCKIN
        // within session 2.
        db::exec(str("UPDATE data_SalesInfo SET Type = 'STOCKIN' WHERE Type = 'STOCKOUT'"));
        QCOMPARE(keysApart(), 0);
        QCOMPARE(kept("PURCHASE", 1, 0, 0), 3);
        QCOMPARE(kept("PURCHASE", 2, 0, 0), 2);
        QCOMPARE(kept("SALES", 1, 1, 0), 0);
        QCOMPARE(kept("STOCKIN", 2, 0, 0), 1);
    }
};

QTEST_MAIN(TestSchemaStep22)
#include "tst_schema_step22.moc"
