// Voucher lines carry their voucher's date beside its session: a book that stopped at step 16 gets
// every line's date on upgrade, and whatever writes a line or its voucher afterwards, the line's
// session and date stay its voucher's.
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace {

// Checks that a voucher line carries the SessionID and VoucherDate of its voucher, first across an
// upgrade from version 16 and then under later writes. The helpers insert sessions, then vouchers,
// then lines, in that order because a voucher needs an existing session and a line an existing
// voucher. Both tests end on linesApart, which counts the lines that disagree with their voucher,
// so zero is the passing result.
QString str(const char* text) {
    return QString::fromUtf8(text);
}

using testsupport::count;

// The sessions the vouchers below are moved between.
void sessions() {
    // Fixed ids let the tests write sessions as literals: vouchers start in 1 and 2, voucher
    // updates move them to 3 or 7, and 9 is written straight onto the lines.
    for (int id : {1, 2, 3, 7, 9})
        db::exec(str("INSERT INTO SessionInfo (SessionID, SessionTitle) VALUES (?, ?)"),
                 {id, str("Session %1").arg(id)});
}

qint64 voucher(const char* number, const QDate& day, int session) {
    return db::insertReturningId(
        str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID) VALUES (?, ?, ?) RETURNING VoucherID"),
        {str(number), day, session});
}

// Names neither session nor date, so whatever the line holds in those columns was put there by the
// database. The lowest account number serves as an account that exists.
qint64 line(qint64 voucherId, const char* side) {
    return db::insertReturningId(str("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) "
                                     "VALUES (?, (SELECT MIN(AccountNo) FROM Accounts), 10.5, ?) "
                                     "RETURNING VoucherDetailID"),
                                 {voucherId, str(side)});
}

// The lines whose session or date is not their voucher's.
qint64 linesApart() {
    // The NULL tests are needed because <> against NULL is not true in SQL, so a line that was
    // never filled in would otherwise go uncounted.
    return count(str("SELECT COUNT(*) FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID "
                     "WHERE d.SessionID IS NULL OR d.VoucherDate IS NULL OR d.SessionID <> v.SessionID "
                     "OR d.VoucherDate <> v.VoucherDate"));
}

} // namespace

class TestSchemaStep17 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each test and each data row. The tests insert the same session ids
    // again, so they need a book without the rows of the run before.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeGivesEveryLineItsVouchersDate() {
        testsupport::openAtVersion(16);
        QCOMPARE(schema::storedVersion(db::shared()), 16);
        sessions();
        const qint64 first = voucher("JV-1", QDate(2024, 7, 1), 1);
        const qint64 second = voucher("JV-2", QDate(2024, 9, 30), 2);
        line(first, "Dr");
        line(first, "Cr");
        line(second, "Dr");

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        QCOMPARE(linesApart(), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherDate = ?"), {QDate(2024, 9, 30)}),
                 1);
        // The triggers the step wrote keep an upgraded book as they keep a new one.
        db::exec(str("UPDATE Voucher SET VoucherDate = ?, SessionID = 3 WHERE VoucherID = ?"),
                 {QDate(2024, 8, 15), first});
        line(second, "Cr");
        QCOMPARE(linesApart(), 0);
        // Finds the two lines of JV-1, which moved with their voucher. The line just added to JV-2
        // stays in session 2.
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherDate = ? AND SessionID = 3"),
                       {QDate(2024, 8, 15)}),
                 2);
    }

    void linesKeepTheirVouchersDate_data() {
        QTest::addColumn<QString>("write");
        QTest::newRow("a new line") << QString();
        QTest::newRow("the voucher's date changed")
            << str("UPDATE Voucher SET VoucherDate = '2024-12-31' WHERE VoucherNo = 'JV-1'");
        QTest::newRow("the voucher's session changed")
            << str("UPDATE Voucher SET SessionID = 7 WHERE VoucherNo = 'JV-1'");
        // Only the Dr line moves. JV-2 differs from JV-1 in both date and session, so both columns
        // must change with it.
        QTest::newRow("the line moved to another voucher")
            << str("UPDATE VoucherDetails SET VoucherID = (SELECT VoucherID FROM Voucher WHERE VoucherNo = "
                   "'JV-2') WHERE DrOrCr = 'Dr'");
        QTest::newRow("the line's date written over")
            << str("UPDATE VoucherDetails SET VoucherDate = '2001-01-01', SessionID = 9");
        QTest::newRow("the line's amount changed") << str("UPDATE VoucherDetails SET Amount = 20");
    }
    void linesKeepTheirVouchersDate() {
        QFETCH(QString, write);
        sessions();
        const qint64 first = voucher("JV-1", QDate(2024, 7, 1), 1);
        voucher("JV-2", QDate(2025, 1, 2), 2);
        line(first, "Dr");
        line(first, "Cr");
        QCOMPARE(linesApart(), 0);
        if (!write.isEmpty())
            db::exec(write);
        QCOMPARE(linesApart(), 0);
        // linesApart would also be zero if the lines had vanished, so their number is checked too.
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 2);
    }
};

QTEST_MAIN(TestSchemaStep17)
#include "tst_schema_step17.moc"
