// Document numbers that always save: a number is proposed and drawn only where the document's own
// voucher can carry it, a day's posting leaves every document its number, a number drawn in place of
// the proposed one is carried into the texts proposed from it, a change never renumbers a document
// onto another's number, and Go past the number column's range finds nothing.
#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentStore.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/Fixture.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace fx = testsupport::fixture;
using documents::Fields;
using documents::KindId;
using documents::Series;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

const QDate kWorking(2025, 7, 10);

Fields header(const documents::DocumentKind& kind, qint64 number, int session) {
    Fields h;
    h.set("Type", kind.types.first())
        .set("SalesVNo", number)
        .set("SessionID", session)
        .set("SalesDate", kWorking);
    return h;
}

qint64 insert(const documents::DocumentKind& kind, const Fields& h, const QStringList& fromNumber = {}) {
    db::Transaction t;
    const qint64 id = documents::insertDocument(kind.series, h, {}, fromNumber);
    t.commit();
    return id;
}

void addVoucher(const QString& voucherNo, int session) {
    db::exec(str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID) VALUES (?, ?, ?)"),
             {voucherNo, kWorking, session});
}

QVariant column(qint64 id, const char* name) {
    return db::scalar(str("SELECT ") + str(name) + str(" FROM data_SalesInfo WHERE SalesID = ?"), {id});
}

// What an update answers: empty when it was written, else the refusal's message.
QString updateRefusal(qint64 id, const Fields& h) {
    db::Transaction t;
    try {
        documents::updateDocument(id, h, {}, kWorking);
        t.commit();
    } catch (const documents::InputRefused& refused) {
        return refused.refusal().message;
    }
    return {};
}

} // namespace

class TestDocumentNumbers : public QObject {
    Q_OBJECT

    int m_session = 0;

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_session = fx::addSession(str("Session 2025"), QDate(2025, 7, 1), QDate(2026, 6, 30), kWorking);
    }
    void cleanupTestCase() { db::closeShared(); }

    // Document 1 stands; vouchers numbered 2 and 3 of the kind's voucher prefix (a day's posting)
    // hold those numbers: New proposes 4 and a save of 2 draws 4; a free number above is kept. A
    // voucher of another session holds nothing here; a kind not posted as its number skips nothing.
    void numbersSkipHeldVouchers_data() {
        QTest::addColumn<int>("kind");
        for (const documents::DocumentKind& kind : documents::documentKinds())
            QTest::newRow(qPrintable(kind.numberPrefix)) << int(kind.id);
    }
    void numbersSkipHeldVouchers() {
        QFETCH(int, kind);
        const documents::DocumentKind& k = documents::documentKind(KindId(kind));
        const QString prefix = k.voucherPrefix.isEmpty() ? str("SV-") : k.voucherPrefix;
        const int other =
            fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30), QDate(2025, 6, 30));
        insert(k, header(k, 1, m_session));
        addVoucher(prefix + str("2"), m_session);
        addVoucher(prefix + str("3"), m_session);
        addVoucher(prefix + str("4"), other);
        const bool skips = !k.voucherPrefix.isEmpty();
        QCOMPARE(documents::nextNumber(k.series, m_session), skips ? 4 : 2);
        const qint64 drawn = insert(k, header(k, 2, m_session));
        QCOMPARE(column(drawn, "SalesVNo").toLongLong(), skips ? 4 : 2);
        QCOMPARE(column(insert(k, header(k, 9, m_session)), "SalesVNo").toLongLong(), 9);
        QCOMPARE(documents::nextNumber(k.series, other), 1);
    }

    // A day's voucher takes the first number from its next on that no document posted under its
    // prefix has; a prefix no document is posted under takes the next as it is.
    void dayVouchersLeaveDocumentNumbers() {
        const documents::DocumentKind& sales = documents::documentKind(KindId::Sales);
        const documents::DocumentKind& summary = documents::documentKind(KindId::DailySales);
        for (qint64 n : {1, 2, 4})
            insert(sales, header(sales, n, m_session));
        insert(summary, header(summary, 5, m_session));
        QCOMPARE(documents::firstNumberNoDocumentHolds(str("SV-"), m_session, 1), 3);
        QCOMPARE(documents::firstNumberNoDocumentHolds(str("SV-"), m_session, 4), 6);
        QCOMPARE(documents::firstNumberNoDocumentHolds(str("PV-"), m_session, 1), 1);
        QCOMPARE(documents::firstNumberNoDocumentHolds(str("CR-"), m_session, 2), 2);
    }

    void withDrawnNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the number") << str("1") << str("2");
        QTest::newRow("after a prefix") << str("TV.No. 1") << str("TV.No. 2");
        QTest::newRow("the last whole one") << str("1 of 1") << str("1 of 2");
        QTest::newRow("part of a longer number") << str("TV.No. 11") << str("TV.No. 11");
        QTest::newRow("none") << str("Goods") << str("Goods");
    }
    void withDrawnNumber() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(documents::withDrawnNumber(text, 1, 2), expected);
    }

    // Another workstation saved number 1 meanwhile: the bill number and description proposed from it
    // follow the number drawn; a text not named as proposed from the number stays as typed.
    void textsFollowTheDrawnNumber() {
        const documents::DocumentKind& trading = documents::documentKind(KindId::Trading);
        insert(trading, header(trading, 1, m_session));
        Fields h = header(trading, 1, m_session);
        h.set("BillNo", str("1")).set("Description", str("TV.No. 1")).set("VehicleNo", str("1"));
        const qint64 id = insert(trading, h, {str("BillNo"), str("Description")});
        QCOMPARE(column(id, "SalesVNo").toLongLong(), 2);
        QCOMPARE(column(id, "BillNo").toString(), str("2"));
        QCOMPARE(column(id, "Description").toString(), str("TV.No. 2"));
        QCOMPARE(column(id, "VehicleNo").toString(), str("1"));
    }

    // A change that renumbers a document onto a number another document of its series has, or whose
    // voucher another voucher holds, is refused with a message of its own; a free number is taken.
    // A plain sale and a summary share one series.
    void renumberingOntoATakenNumber_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("otherKind");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<bool>("refused");
        QTest::newRow("another trading voucher's")
            << int(KindId::Trading) << int(KindId::Trading) << qint64(1) << true;
        QTest::newRow("a summary's, for a sale")
            << int(KindId::Sales) << int(KindId::DailySales) << qint64(1) << true;
        QTest::newRow("a voucher's") << int(KindId::Purchase) << int(KindId::Purchase) << qint64(5) << true;
        QTest::newRow("another stock voucher's")
            << int(KindId::StockInOut) << int(KindId::StockInOut) << qint64(1) << true;
        QTest::newRow("a free one") << int(KindId::Trading) << int(KindId::Trading) << qint64(9) << false;
        QTest::newRow("its own") << int(KindId::Bejak) << int(KindId::Bejak) << qint64(2) << false;
    }
    void renumberingOntoATakenNumber() {
        QFETCH(int, kind);
        QFETCH(int, otherKind);
        QFETCH(qint64, number);
        QFETCH(bool, refused);
        const documents::DocumentKind& k = documents::documentKind(KindId(kind));
        insert(documents::documentKind(KindId(otherKind)),
               header(documents::documentKind(KindId(otherKind)), 1, m_session));
        const qint64 id = insert(k, header(k, 2, m_session));
        addVoucher(k.voucherPrefix + str("5"), m_session);
        const QString message = updateRefusal(id, header(k, number, m_session));
        QCOMPARE(message, refused ? str("V.No %1 is already taken in this session, so the document can't be "
                                        "given it; nothing was saved.")
                                        .arg(number)
                                  : QString());
        QCOMPARE(column(id, "SalesVNo").toLongLong(), refused ? 2 : number);
    }

    // Numbers past what the number column holds find nothing, on either database.
    void findPastTheColumn_data() {
        QTest::addColumn<qint64>("number");
        QTest::newRow("just past") << qint64(2147483648);
        QTest::newRow("far past") << qint64(99999999999);
        QTest::newRow("below one") << qint64(-1);
    }
    void findPastTheColumn() {
        QFETCH(qint64, number);
        const documents::DocumentKind& k = documents::documentKind(KindId::Trading);
        insert(k, header(k, 1, m_session));
        QCOMPARE(documents::findByNumber(k.series, m_session, number), std::nullopt);
        QCOMPARE(documents::findByNumberInAnySession(k.series, number), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestDocumentNumbers)
#include "tst_documentnumbers.moc"
