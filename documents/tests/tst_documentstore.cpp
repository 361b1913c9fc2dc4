// The document store: each series numbered apart and kept unique in its session (a daily sales
// summary's credit rows share their master's number), header and lines written and replaced, and
// the closing's lock honoured by the write itself.
#include "documents/core/DocumentStore.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace fx = testsupport::fixture;
using documents::Fields;
using documents::Series;
using testsupport::count;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

const QDate kWorking(2025, 7, 10);

Fields header(const char* type, int number, int session, const QDate& date = kWorking) {
    Fields h;
    h.set("Type", str(type)).set("SalesVNo", number).set("SessionID", session).set("SalesDate", date);
    return h;
}

// A raw insert, as another writer might make it; false when the database refused it.
bool rawInsert(const char* type, int number, int session, const QVariant& dsrId = {}) {
    db::Transaction t;
    try {
        db::exec(
            str("INSERT INTO data_SalesInfo (Type, SalesVNo, SessionID, DSRID) VALUES (?, ?, ?, ?)"),
            {str(type), number, session, dsrId.isValid() ? dsrId : QVariant(QMetaType::fromType<qint64>())});
        t.commit();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

} // namespace

class TestDocumentStore : public QObject {
    Q_OBJECT

    int m_session = 0;

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_session = fx::addSession(str("Session 2025"), QDate(2025, 7, 1), QDate(2026, 6, 30), kWorking);
    }
    void cleanupTestCase() { db::closeShared(); }

    void seriesNumberApart() {
        QCOMPARE(documents::nextNumber(Series::Purchase, m_session), 1);
        QVERIFY(rawInsert("PURCHASE", 1, m_session));
        QVERIFY(rawInsert("STOCKIN", 4, m_session));
        QCOMPARE(documents::nextNumber(Series::Purchase, m_session), 2);
        QCOMPARE(documents::nextNumber(Series::Stock, m_session), 5);
        QCOMPARE(documents::nextNumber(Series::Sales, m_session), 1);
        // Stock in and stock out share one series; another kind may take the same number.
        QVERIFY(!rawInsert("STOCKOUT", 4, m_session));
        QVERIFY(rawInsert("SALES", 1, m_session));
        QVERIFY(!rawInsert("PURCHASE", 1, m_session));
    }

    // A summary numbers apart from plain sales, and its credit rows carry its number.
    void dailySummaryAndItsCreditRows() {
        QVERIFY(rawInsert("SALES", 1, m_session));
        db::Transaction t;
        const qint64 id = documents::insertDocument(Series::DailySales, header("SALES", 1, m_session), {});
        t.commit();
        QCOMPARE(db::scalar(str("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?"), {id}).toInt(), 1);
        QCOMPARE(db::scalar(str("SELECT DSRID FROM data_SalesInfo WHERE SalesID = ?"), {id}).toLongLong(),
                 id);
        QVERIFY(rawInsert("SALES", 1, m_session, id));
        QVERIFY(rawInsert("SALES", 1, m_session, id));
        QCOMPARE(documents::nextNumber(Series::DailySales, m_session), 2);
    }

    void writeReplaceAndRemove() {
        db::Transaction t;
        Fields line;
        line.set("ProductID", fx::addProduct(1, str("Rice"))).set("Quantity", 2.5).set("Amount", 10);
        const qint64 id = documents::insertDocument(
            Series::Purchase, header("PURCHASE", 0, m_session).set("Description", str("it's")), {line, line});
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ?"), {id}), 2);
        documents::updateDocument(id, Fields().set("Description", str("changed")), {line}, kWorking);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ?"), {id}), 1);
        QCOMPARE(db::scalar(str("SELECT Description FROM data_SalesInfo WHERE SalesID = ?"), {id}).toString(),
                 str("changed"));
        QVERIFY(documents::deleteDocument(id, kWorking));
        QVERIFY(!documents::deleteDocument(id, kWorking));
        t.commit();
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo")), 0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Fields().set("SalesID; DROP", 1));
    }

    // A locked document changes only on the working date.
    void lockedDocuments() {
        db::Transaction t;
        const qint64 today =
            documents::insertDocument(Series::Purchase, header("PURCHASE", 0, m_session), {});
        const qint64 earlier = documents::insertDocument(
            Series::Purchase, header("PURCHASE", 0, m_session, kWorking.addDays(-1)), {});
        documents::lockOpenDocuments();
        documents::updateDocument(today, Fields().set("Description", str("ok")), {}, kWorking);
        QVERIFY_THROWS_EXCEPTION(
            documents::DocumentLocked,
            documents::updateDocument(earlier, Fields().set("Description", str("no")), {}, kWorking));
        QVERIFY_THROWS_EXCEPTION(documents::DocumentLocked, documents::deleteDocument(earlier, kWorking));
        documents::unlockDocuments(kWorking.addDays(-1), kWorking.addDays(-1));
        QVERIFY(documents::deleteDocument(earlier, kWorking));
        // Gone meanwhile is not locked.
        QVERIFY_THROWS_EXCEPTION(
            documents::DocumentGone,
            documents::updateDocument(earlier, Fields().set("Description", str("no")), {}, kWorking));
        QVERIFY(!documents::deleteDocument(earlier, kWorking));
        t.commit();
    }
};

QTEST_GUILESS_MAIN(TestDocumentStore)
#include "tst_documentstore.moc"
