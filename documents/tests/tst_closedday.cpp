// A day another workstation closed takes no write of any document kind: a new document dated in it,
// a change or a delete of one dated in it, and a change moving one into it are refused by name with
// nothing written, whether the window still holds the closed day as its working date or has moved on;
// a document the unlock tool opened again there stays open to correction.
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentWriter.h"
#include "ledger/tests/ClosedElsewhere.h"
#include "platform/db/Recordset.h"
#include "tests/support/Fixture.h"
#include "tests/support/Rights.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace fx = testsupport::fixture;
using documents::DocumentKind;
using documents::Fields;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

constexpr int kUser = 7;
const QDate kClosed(2025, 7, 10); // the working date another workstation closes
const QDate kNext = kClosed.addDays(1);

Fields header(const DocumentKind& kind, qint64 number, int session, const QDate& date,
              const char* description = "Goods") {
    Fields h;
    h.set("Type", kind.types.first())
        .set("SalesVNo", number)
        .set("SessionID", session)
        .set("SalesDate", date)
        .set("Description", str(description));
    return h;
}

// Every document row as it stands.
QStringList documentRows() {
    const db::Recordset rs = db::Recordset::open(str(
        "SELECT SalesID, SalesVNo, SalesDate, Description, ReadOnly FROM data_SalesInfo ORDER BY SalesID"));
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(rs.at(r, str("SalesID")).toString(), rs.at(r, str("SalesVNo")).toString(),
                        db::Recordset::toDate(rs.at(r, str("SalesDate"))).toString(Qt::ISODate),
                        rs.at(r, str("Description")).toString(),
                        QString::number(rs.at(r, str("ReadOnly")).toInt()));
    return out;
}

} // namespace

class TestClosedDay : public QObject {
    Q_OBJECT

    int m_session = 0;

    documents::WriteRequest request(const DocumentKind& kind, const QDate& workingDate) const {
        documents::WriteRequest r;
        r.series = kind.series;
        r.menuKey = kind.menuKey;
        r.employeeCode = kUser;
        r.workingDate = workingDate;
        return r;
    }

    qint64 saved(const DocumentKind& kind, const QDate& date, const QDate& workingDate) {
        const documents::WriteOutcome out =
            documents::insertDocument(request(kind, workingDate), header(kind, 1, m_session, date), {});
        return out.refusal ? 0 : out.id;
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_session = fx::addSession(str("Session 2025"), QDate(2025, 7, 1), QDate(2026, 6, 30), kClosed);
        QString letters;
        int object = 1;
        for (const DocumentKind& kind : documents::documentKinds()) {
            testsupport::rights::addObject(object++, kind.menuKey);
            letters += QLatin1Char('Q');
        }
        testsupport::rights::addLogin(kUser, testsupport::rights::stored(letters));
    }
    void cleanupTestCase() { db::closeShared(); }

    void closedDayTakesNoWrite_data() {
        QTest::addColumn<int>("kind"); // its place in the kinds table
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("moved"); // the window already holds the new working date
        for (int k = 0; k < documents::documentKinds().size(); ++k)
            for (const char* write : {"save", "edit", "delete", "move into"})
                for (const bool moved : {false, true})
                    QTest::addRow("%s, %s, window on %s",
                                  qPrintable(documents::documentKinds().at(k).menuKey), write,
                                  moved ? "the new working date" : "the closed day")
                        << k << str(write) << moved;
    }
    void closedDayTakesNoWrite() {
        QFETCH(int, kind);
        QFETCH(QString, write);
        QFETCH(bool, moved);
        const DocumentKind& k = documents::documentKinds().at(kind);
        qint64 id = 0;
        if (write == str("edit") || write == str("delete")) {
            id = saved(k, kClosed, kClosed);
            QVERIFY(id != 0);
        }
        QCOMPARE(closedelsewhere::closeWorkingDate(m_session), QString());
        if (write == str("move into")) {
            id = saved(k, kNext, kNext);
            QVERIFY(id != 0);
        }
        const QStringList before = documentRows();

        const documents::WriteRequest r = request(k, moved ? kNext : kClosed);
        documents::WriteOutcome out;
        if (write == str("save"))
            out = documents::insertDocument(r, header(k, 2, m_session, kClosed), {});
        else if (write == str("delete"))
            out = documents::deleteDocument(r, id);
        else
            out = documents::updateDocument(r, id, header(k, 1, m_session, kClosed, "Changed"), {});
        QVERIFY(out.refusal);
        QCOMPARE(out.refusal->message, closedelsewhere::refusal(kClosed, kNext));
        QCOMPARE(out.workingDateMoved, !moved);
        QVERIFY(out.dayClosed);
        QCOMPARE(documentRows(), before);
    }

    // The unlock tool opens a closed day's documents again for correction: such a document may still
    // be changed on its day and deleted, but not moved to another closed day.
    void unlockedDocumentStaysCorrectable() {
        const DocumentKind& k = documents::documentKind(documents::KindId::Purchase);
        const qint64 first = saved(k, kClosed, kClosed);
        QCOMPARE(closedelsewhere::closeWorkingDate(m_session), QString());
        QCOMPARE(closedelsewhere::closeWorkingDate(m_session), QString());
        documents::unlockDocuments(kClosed, kClosed);
        const documents::WriteRequest r = request(k, kNext.addDays(1));
        const documents::WriteOutcome intoNext =
            documents::updateDocument(r, first, header(k, 1, m_session, kNext, "Changed"), {});
        QVERIFY(intoNext.refusal);
        QCOMPARE(intoNext.refusal->message, closedelsewhere::refusal(kNext, kNext.addDays(1)));
        const documents::WriteOutcome changed =
            documents::updateDocument(r, first, header(k, 1, m_session, kClosed, "Changed"), {});
        QVERIFY2(!changed.refusal, changed.refusal ? qPrintable(changed.refusal->message) : "");
        QVERIFY(!documents::deleteDocument(r, first).refusal);
    }
};

QTEST_GUILESS_MAIN(TestClosedDay)
#include "tst_closedday.moc"
