// Every account's debits and credits of each day are kept beside the lines: a book that stopped at
// step 28 gets them built from its lines on upgrade, and whatever writes a line or its voucher
// afterwards, each kept day equals its lines to the ten-thousandth.
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/TestDb.h"

#include <QtTest>

#include <map>
#include <tuple>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

using db::Currency;

// Sessions 1 and 2 carry the vouchers; 7 holds none and is where one of the writes below moves a
// voucher to.
void sessions() {
    for (int id : {1, 2, 7})
        db::exec(str("INSERT INTO SessionInfo (SessionID, SessionTitle) VALUES (?, ?)"),
                 {id, str("Session %1").arg(id)});
}

qint64 voucher(const char* number, const QDate& day, int session) {
    return db::insertReturningId(
        str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID) VALUES (?, ?, ?) RETURNING VoucherID"),
        {str(number), day, session});
}

// A line on the lowest account, or on the next one (`second`).
void line(qint64 voucherId, const char* side, const char* amount, bool second = false) {
    // The account is picked by its rank in the chart, so the tests depend on no particular account
    // number. It is an expression and not a value, which is why it is put into the statement's
    // text while the rest is bound.
    const QString account = second ? str("(SELECT MIN(AccountNo) FROM Accounts WHERE AccountNo > "
                                         "(SELECT MIN(AccountNo) FROM Accounts))")
                                   : str("(SELECT MIN(AccountNo) FROM Accounts)");
    // SessionID and VoucherDate are not named here although ofLines groups by both: the tests lean
    // on the schema to fill them in.
    db::exec(str("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, %1, ?, ?)")
                 .arg(account),
             {voucherId, Currency::fromString(str(amount)).toSql(), str(side)});
}

using Day = std::tuple<int, qint64, QString>;
using Sums = std::map<Day, std::pair<Currency, Currency>>;

// Debit and credit of each (session, account, day), rows of noughts left out.
Sums sums(const QString& text) {
    Sums out;
    const db::Recordset rs = db::Recordset::open(text);
    for (int r = 0; r < rs.recordCount(); ++r) {
        const Currency debit = Currency::fromVariant(rs.at(r, 3));
        const Currency credit = Currency::fromVariant(rs.at(r, 4));
        // A day whose lines are all gone has no group in ofLines, but its kept row may still stand
        // at nought. Leaving such rows out on both sides makes the two forms equal.
        if (debit.isZero() && credit.isZero())
            continue;
        // The date goes into the key as ISO text, so both queries give the same key for the same
        // day.
        out[{rs.at(r, 0).toInt(), rs.at(r, 1).toLongLong(),
             db::Recordset::toDate(rs.at(r, 2)).toString(Qt::ISODate)}] = {debit, credit};
    }
    return out;
}

// The columns must stand in the order sums reads them: session, account, day, debit, credit.
Sums kept() {
    return sums(str("SELECT SessionID, AccountNo, BalanceDate, Debit, Credit FROM AccountDayBalances"));
}

// This is the measure the kept table is held to, worked out afresh from the lines at each call. A
// side other than 'Dr' counts as credit.
Sums ofLines() {
    return sums(str("SELECT SessionID, AccountNo, VoucherDate, "
                    "SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE 0 END), "
                    "SUM(CASE WHEN DrOrCr = 'Dr' THEN 0 ELSE Amount END) "
                    "FROM VoucherDetails GROUP BY SessionID, AccountNo, VoucherDate"));
}

// Comparing text lets a failed QCOMPARE print the days and amounts themselves. The map is ordered
// by its key, so equal contents give equal text whatever order the rows came in.
QString shown(const Sums& s) {
    QStringList out;
    for (const auto& [day, amounts] : s)
        out << str("%1/%2/%3 %4 %5")
                   .arg(std::get<0>(day))
                   .arg(std::get<1>(day))
                   .arg(std::get<2>(day), amounts.first.toString(), amounts.second.toString());
    return out.join(str("; "));
}

} // namespace

class TestSchemaStep29 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeKeepsTheDaysOfAnOlderBook() {
        testsupport::openAtVersion(28);
        QCOMPARE(schema::storedVersion(db::shared()), 28);
        sessions();
        // Vouchers and lines are written while the book is still at step 28, so their days can
        // only come from what the upgrade builds.
        const qint64 first = voucher("JV-1", QDate(2024, 7, 1), 1);
        const qint64 second = voucher("JV-2", QDate(2024, 9, 30), 2);
        line(first, "Dr", "10.1");
        line(first, "Dr", "0.2");
        line(first, "Cr", "10.3", true);
        line(second, "Cr", "7.0001");

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        QCOMPARE(shown(kept()), shown(ofLines()));
        // Three days are expected: the lowest account in session 1 with 10.1 + 0.2 = 10.3 debit,
        // the next account that day with 10.3 credit, and the lowest account in session 2 with
        // 7.0001 credit. The count also rules out two empty sides passing as equal.
        QCOMPARE(kept().size(), size_t(3));
        // The triggers the step wrote keep an upgraded book as they keep a new one.
        db::exec(str("UPDATE Voucher SET VoucherDate = ? WHERE VoucherID = ?"), {QDate(2024, 8, 15), first});
        // This falls on the same account and day as the credit of 7.0001. Debit and credit are
        // kept apart, so the day reads 7.0001 on both sides and does not cancel out to nought.
        line(second, "Dr", "7.0001");
        QCOMPARE(shown(kept()), shown(ofLines()));
    }

    // Each row is one run of everyWriteKeepsTheDays, on a book opened anew by init. An empty write
    // leaves just the inserted lines to be checked.
    void everyWriteKeepsTheDays_data() {
        QTest::addColumn<QString>("write");
        QTest::newRow("a new line") << QString();
        QTest::newRow("the amount changed")
            << str("UPDATE VoucherDetails SET Amount = 20.0003 WHERE DrOrCr = 'Dr'");
        // The lowest account's day goes from 10.1 debit and 10.3 credit to 20.4 credit alone, so
        // one side must fall while the other rises.
        QTest::newRow("the side changed")
            << str("UPDATE VoucherDetails SET DrOrCr = 'Cr' WHERE DrOrCr = 'Dr'");
        QTest::newRow("the account changed") << str("UPDATE VoucherDetails SET AccountNo = (SELECT "
                                                    "MAX(AccountNo) FROM Accounts) WHERE DrOrCr = 'Cr'");
        // Both debit lines leave session 1 and 1 July 2024 for session 2 and 2 January 2025, so
        // the old days must lose what the new ones gain.
        QTest::newRow("a line moved to another voucher")
            << str("UPDATE VoucherDetails SET VoucherID = (SELECT VoucherID FROM Voucher WHERE VoucherNo = "
                   "'JV-2') WHERE DrOrCr = 'Dr'");
        // This write and the next touch the voucher alone, yet the days of its lines have to
        // follow.
        QTest::newRow("the voucher's date changed")
            << str("UPDATE Voucher SET VoucherDate = '2024-12-31' WHERE VoucherNo = 'JV-1'");
        QTest::newRow("the voucher's session changed")
            << str("UPDATE Voucher SET SessionID = 7 WHERE VoucherNo = 'JV-1'");
        // The values written disagree with the voucher's own. The check does not say whether they
        // stand or are put back, only that the kept days agree with whatever the lines then hold.
        QTest::newRow("the line's session and date written over")
            << str("UPDATE VoucherDetails SET VoucherDate = '2001-01-01', SessionID = 2");
        // No amount, side, account or day changes here, so a kept sum that moved would show a line
        // counted twice or dropped.
        QTest::newRow("the description alone changed") << str("UPDATE VoucherDetails SET Description = 'x'");
        QTest::newRow("a line removed") << str("DELETE FROM VoucherDetails WHERE DrOrCr = 'Cr'");
        QTest::newRow("every line removed") << str("DELETE FROM VoucherDetails");
    }
    void everyWriteKeepsTheDays() {
        QFETCH(QString, write);
        sessions();
        const qint64 first = voucher("JV-1", QDate(2024, 7, 1), 1);
        // This voucher gets no lines of its own; it is the target for the row that moves lines to
        // another voucher.
        voucher("JV-2", QDate(2025, 1, 2), 2);
        line(first, "Dr", "10.1");
        line(first, "Dr", "0.2", true);
        line(first, "Cr", "10.3");
        // Checked before the write as well, so a fault in the inserts is not laid at the write's
        // door.
        QCOMPARE(shown(kept()), shown(ofLines()));
        if (!write.isEmpty())
            db::exec(write);
        QCOMPARE(shown(kept()), shown(ofLines()));
    }

    // SQLite keeps money as doubles: a day of thousands of tenths, partly taken off again, still
    // reads back to the ten-thousandth, and the kept sum is the very value stored.
    void manySmallAmountsStayExact() {
        sessions();
        const qint64 id = voucher("JV-1", QDate(2024, 7, 1), 1);
        // Odd turns are debits and every third turn is the large amount, so each side gets 500
        // large and 1000 small lines: 500 x 1234567.0007 + 1000 x 0.1 = 617283600.35 before the
        // delete.
        for (int i = 0; i < 3000; ++i)
            line(id, i % 2 ? "Dr" : "Cr", i % 3 ? "0.1" : "1234567.0007");
        db::exec(str("DELETE FROM VoucherDetails WHERE VoucherDetailID % 7 = 0"));
        QCOMPARE(shown(kept()), shown(ofLines()));
        // No condition is needed: all lines share one account, session and day, so they make a
        // single kept row.
        const QVariant stored = db::scalar(str("SELECT Debit FROM AccountDayBalances"));
        QCOMPARE(Currency::fromVariant(stored).toDouble(), stored.toDouble());
    }
};

QTEST_MAIN(TestSchemaStep29)
#include "tst_schema_step29.moc"
