// The days each account's debits and credits are kept for: an opening as of any day read from them
// equals the lines before it, whatever wrote the lines; a write broken off leaves them as they
// were; the check finds a kept day that strayed from its lines and the rebuild mends it; and on a
// shared book, writers of the same days in crossed orders queue instead of deadlocking.
#include "ledger/core/KeptBalances.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QtTest>

#include <thread>

using db::Currency;
namespace fx = testsupport::fixture;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

Currency money(const char* text) {
    return Currency::fromString(str(text));
}

constexpr int kCash = 120001;
constexpr int kSales = 120010;
constexpr int kRent = 120011;

// Sums the lines themselves, as the opening did before days were kept.
Currency openingOfLines(int session, int account, const QDate& day) {
    const Currency opening = Currency::fromVariant(
        db::scalar(str("SELECT OpeningBal FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"),
                   {session, account}));
    return opening + Currency::fromVariant(db::scalar(
                         str("SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END), 0) "
                             "FROM VoucherDetails WHERE SessionID = ? AND AccountNo = ? AND VoucherDate < ?"),
                         {session, account, day}));
}

ledger::PostedVoucher post(int session, const QDate& day, int debit, int credit, const char* amount) {
    ledger::VoucherDraft draft;
    draft.series = ledger::VoucherSeries::JV;
    draft.sessionId = session;
    draft.date = day;
    draft.debit(debit, money(amount), str("kept"));
    draft.credit(credit, money(amount), str("kept"));
    return ledger::post(draft);
}

} // namespace

class TestKeptBalances : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_session = fx::addCurrentSession();
        fx::addAccount(kSales, str("Sales"), 120000, false, {m_session});
        fx::addAccount(kRent, str("Rent"), 120000, false, {m_session});
        fx::setOpening(m_session, kCash, money("1000.0001"));
    }
    void cleanupTestCase() { db::closeShared(); }

    void openingsEqualTheLinesBefore() {
        const char* amounts[] = {"0.1", "0.2", "1234567.8901", "0.0003", "99.99"};
        for (int d = 0; d < 20; ++d) {
            const QDate day = QDate(2025, 7, 1).addDays(d / 2);
            post(m_session, day, d % 3 ? kCash : kSales, d % 3 ? kSales : kCash, amounts[d % 5]);
            if (d % 4 == 0)
                post(m_session, day, kRent, kCash, amounts[(d + 2) % 5]);
        }
        // The hand-edited voucher moved to another day, one removed.
        const auto moved = post(m_session, QDate(2025, 7, 3), kCash, kRent, "5.5");
        ledger::VoucherDraft edited;
        edited.series = ledger::VoucherSeries::JV;
        edited.sessionId = m_session;
        edited.date = QDate(2025, 7, 8);
        edited.debit(kRent, money("7.25"), str("edited"));
        edited.credit(kCash, money("7.25"), str("edited"));
        QVERIFY(ledger::update(moved.voucherId, edited));
        QVERIFY(ledger::unpost(
            db::scalar(str("SELECT MAX(VoucherID) FROM Voucher WHERE VoucherID < ?"), {moved.voucherId})
                .toLongLong()));
        db::exec(str("DELETE FROM VoucherDetails WHERE VoucherID = (SELECT MIN(VoucherID) FROM Voucher)"));

        for (int account : {kCash, kSales, kRent})
            for (int d = 0; d <= 12; ++d) {
                const QDate day = QDate(2025, 7, 1).addDays(d);
                QCOMPARE(ledger::GetOpeningBalanceAsOf(m_session, account, day),
                         openingOfLines(m_session, account, day));
            }
        QCOMPARE(ledger::GetAccountBalance(kCash, {}, m_session, true),
                 openingOfLines(m_session, kCash, QDate(2099, 1, 1)));
        QVERIFY(ledger::checkKeptBalances().isEmpty());
    }

    void aWriteBrokenOffLeavesTheDays() {
        post(m_session, QDate(2025, 7, 2), kCash, kSales, "10");
        {
            db::Transaction tx;
            post(m_session, QDate(2025, 7, 2), kCash, kSales, "20");
            post(m_session, QDate(2025, 7, 9), kRent, kCash, "3");
            // Not committed: the program stopped here.
        }
        QCOMPARE(ledger::GetOpeningBalanceAsOf(m_session, kCash, QDate(2025, 7, 10)), money("1010.0001"));
        QVERIFY(ledger::checkKeptBalances().isEmpty());
    }

    void checkFindsAStrayDayAndTheRebuildMendsIt() {
        post(m_session, QDate(2025, 7, 2), kCash, kSales, "10");
        post(m_session, QDate(2025, 7, 3), kRent, kCash, "4");
        db::exec(str("UPDATE AccountDayBalances SET Debit = Debit + 0.0001 WHERE AccountNo = ? AND "
                     "BalanceDate = ?"),
                 {kCash, QDate(2025, 7, 2)});
        db::exec(str("DELETE FROM AccountDayBalances WHERE AccountNo = ?"), {kRent});
        db::exec(str("INSERT INTO AccountDayBalances (SessionID, AccountNo, BalanceDate, Debit, Credit) "
                     "VALUES (?, ?, ?, 0, 2)"),
                 {m_session, kSales, QDate(2025, 8, 1)});
        const QList<ledger::KeptDayMismatch> found = ledger::checkKeptBalances();
        QStringList shown;
        for (const auto& m : found)
            shown << str("%1 %2 kept %3/%4 lines %5/%6")
                         .arg(m.accountNo)
                         .arg(m.day.toString(Qt::ISODate), m.keptDebit.toString(), m.keptCredit.toString(),
                              m.lineDebit.toString(), m.lineCredit.toString());
        QCOMPARE(shown, (QStringList{str("120001 2025-07-02 kept 10.0001/0.0000 lines 10.0000/0.0000"),
                                     str("120010 2025-08-01 kept 0.0000/2.0000 lines 0.0000/0.0000"),
                                     str("120011 2025-07-03 kept 0.0000/0.0000 lines 4.0000/0.0000")}));
        QCOMPARE(ledger::rebuildKeptBalances(), 4);
        QVERIFY(ledger::checkKeptBalances().isEmpty());
        QCOMPARE(ledger::GetOpeningBalanceAsOf(m_session, kCash, QDate(2025, 7, 4)), money("1006.0001"));
    }

    // A day's kept sum holds what the program holds: the voucher that would take one past it is
    // refused in the program's words before anything is written, whether new or changed, and the
    // book stays as it was. A voucher rewritten on its own day counts its old lines off first.
    void aDayHoldsNoMoreThanTheProgram_data() {
        QTest::addColumn<bool>("changes"); // else a new voucher
        QTest::newRow("new voucher") << false;
        QTest::newRow("changed voucher") << true;
    }
    void aDayHoldsNoMoreThanTheProgram() {
        QFETCH(bool, changes);
        const QDate day(2025, 7, 2);
        const char* half = "600000000000000";
        const auto first = post(m_session, day, kCash, kSales, half);
        const auto small = post(m_session, day, kCash, kSales, "1");
        const qlonglong vouchers = db::scalar(str("SELECT COUNT(*) FROM Voucher")).toLongLong();
        ledger::VoucherDraft draft;
        draft.series = ledger::VoucherSeries::JV;
        draft.sessionId = m_session;
        draft.date = day;
        draft.debit(kCash, money(half), str("kept"));
        draft.credit(kSales, money(half), str("kept"));
        try {
            if (changes)
                ledger::update(small.voucherId, draft);
            else
                ledger::post(draft);
            QFAIL("saved");
        } catch (const ledger::PostingRefused& refused) {
            QCOMPARE(refused.reason(), ledger::PostingRefused::Reason::DayTooLarge);
            QCOMPARE(refused.refusal().message,
                     str("The debits of account 120001 on 02-Jul-2025 would come to more than the program "
                         "can hold for one day (922337203685477.5807); nothing was saved."));
        }
        QCOMPARE(db::scalar(str("SELECT COUNT(*) FROM Voucher")).toLongLong(), vouchers);
        QCOMPARE(ledger::GetOpeningBalanceAsOf(m_session, kCash, day.addDays(1)),
                 money("600000000001001.0001"));
        QVERIFY(ledger::checkKeptBalances().isEmpty());

        // Its own lines make room: the first voucher rewritten larger on its day.
        draft.lines.clear();
        draft.debit(kCash, money("922337203685476.5807"), str("kept"));
        draft.credit(kSales, money("922337203685476.5807"), str("kept"));
        QVERIFY(ledger::update(first.voucherId, draft));
        QVERIFY(ledger::checkKeptBalances().isEmpty());
        QCOMPARE(ledger::rebuildKeptBalances(), 2);
        QVERIFY(ledger::checkKeptBalances().isEmpty());
    }

    // A book whose lines already add up past what the program holds on a day (saved before such a
    // voucher was refused): the check reads it, names only a day that differs, and the rebuild
    // mends that day.
    void checkAndRebuildReadADayPastTheProgram() {
        const QDate day(2025, 7, 2);
        const auto voucher = post(m_session, day, kCash, kSales, "475000000000000");
        db::exec(str("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Description) "
                     "VALUES (?, ?, 475000000000000, 'Dr', 'older'), (?, ?, 475000000000000, 'Cr', 'older')"),
                 {voucher.voucherId, kCash, voucher.voucherId, kSales});
        QVERIFY(ledger::checkKeptBalances().isEmpty());
        db::exec(str("UPDATE AccountDayBalances SET Debit = Debit - 1 WHERE AccountNo = ?"), {kCash});
        const QList<ledger::KeptDayMismatch> found = ledger::checkKeptBalances();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).accountNo, kCash);
        QCOMPARE(found.at(0).day, day);
        QVERIFY(found.at(0).tooLarge);
        QCOMPARE(ledger::rebuildKeptBalances(), 2);
        QVERIFY(ledger::checkKeptBalances().isEmpty());
    }

    // Two workstations change lines of the same two accounts of one day, each in the other's order
    // and without the vouchers' lock: on PostgreSQL the second waits for the first instead of the
    // two crossing on the kept days.
    void crossedWritersOfTheSameDaysQueue() {
        if (db::driver(db::shared()) != db::Driver::PostgreSQL)
            QSKIP("one writer at a time on SQLite");
        const QDate day(2025, 7, 2);
        const auto mine = post(m_session, day, kCash, kSales, "1");
        const auto theirs = post(m_session, day, kCash, kSales, "1");
        const QString change =
            str("UPDATE VoucherDetails SET Amount = Amount + 1 WHERE VoucherID = ? AND AccountNo = ?");
        constexpr int kRounds = 30;
        QString failure;
        std::thread other([&] {
            failure = testsupport::asSecondWorkstation([&] {
                for (int i = 0; i < kRounds; ++i) {
                    db::Transaction tx;
                    db::exec(change, {theirs.voucherId, kSales});
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    db::exec(change, {theirs.voucherId, kCash});
                    tx.commit();
                }
            });
        });
        QString own;
        try {
            for (int i = 0; i < kRounds; ++i) {
                db::Transaction tx;
                db::exec(change, {mine.voucherId, kCash});
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                db::exec(change, {mine.voucherId, kSales});
                tx.commit();
            }
        } catch (const db::DbError& e) {
            own = e.message();
        }
        other.join();
        QCOMPARE(failure, QString());
        QCOMPARE(own, QString());
        QVERIFY(ledger::checkKeptBalances().isEmpty());
        QCOMPARE(ledger::GetOpeningBalanceAsOf(m_session, kCash, day.addDays(1)),
                 money("1000.0001") + Currency::fromUnits(2 * (kRounds + 1) * 10000));
    }

private:
    int m_session = 0;
};

QTEST_MAIN(TestKeptBalances)
#include "tst_keptbalances.moc"
