// Voucher numbers, working-date and session lookups, balances, account lookups, next
// account numbers and product openings.
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/OwnAccounts.h"
#include "ledger/core/Posting.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using db::Currency;
using ledger::VoucherSeries;
namespace fx = testsupport::fixture;

namespace {

// Calls the ledger's lookup and numbering functions directly, without any window, and compares
// their results with rows written just before. Before each test init() sets up the schema, fixes
// the clock and adds two sessions, then loads the settings from that book. The second session is
// there to show that numbers and balances of one session do not leak into another. Tests with a
// _data function run once for each of its rows, with init() and cleanup() around each run.
QString str(const char* text) {
    return QString::fromUtf8(text);
}

// Amounts are given as decimal text so that they reach Currency without passing through a binary
// floating-point value.
Currency money(const char* text) {
    return Currency::fromString(str(text));
}

using testsupport::count;

// The voucher has no lines, since numbering needs just its number and its session. The default
// date also serves the other session, although that one ended on 30 June 2025: a voucher belongs
// to the session whose id it carries, not to the one its date falls in.
qint64 addVoucher(int session, const QString& no, const QDate& date = QDate(2025, 7, 5)) {
    return fx::addVoucher(session, no, date, {});
}

// An account row under any parent number, whether or not the parent exists.
void child(int no, int parent, const char* nature = "General") {
    // Inserted directly so that a missing parent is no obstacle. The level is 2 for whatever is
    // inserted, so the different steps expected by nextAccountNo cannot come from the level of the
    // children.
    db::exec(str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
                 "AccountLevel) VALUES (?, ?, 'ASSESTS', ?, ?, 2)"),
             {no, str("Account ") + QString::number(no), str(nature), parent});
}

// Picks the function that nextAccountNo calls. The data table carries it as an int, which needs no
// registration with Qt's type system.
enum class Kind { Next, NextChild, Party, Product };

} // namespace

class TestLedgerServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // Fixed to a day and time that differ from the session limits, so a result taken from the
        // clock can be told from one taken from the session.
        db::clock::setFixed(QDateTime(QDate(2025, 7, 10), QTime(9, 30)));
        m_session = fx::addCurrentSession();
        m_other = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                 QDate(2024, 7, 1), false);
        // Loaded after both sessions exist. It also replaces settings that an earlier test
        // changed, such as WorkingDate or StockAccount.
        frame::LoadApplicationSettings();
    }
    // An empty date and time takes the fixed clock off again. As cleanup() also runs after a
    // failed test, the fixed time does not outlast the test that used it.
    void cleanup() { db::clock::setFixed({}); }
    void cleanupTestCase() { db::closeShared(); }

    // ---- voucher numbers ----

    void nextVoucherNo_data() {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("other");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("expected");
        QTest::newRow("first of the session")
            << QStringList{} << QStringList{} << int(VoucherSeries::JV) << 1;
        // JV-4 belongs to the other session, so the current one still begins at 1.
        QTest::newRow("other session's journals do not count")
            << QStringList{} << QStringList{str("JV-4")} << int(VoucherSeries::JV) << 1;
        // Compared as text, CP-9 would come after CP-10 and the result would be 10. Compared as
        // numbers the highest is 10, which gives 11.
        QTest::newRow("numbers compare as numbers")
            << QStringList{str("CP-9"), str("CP-10")} << QStringList{} << int(VoucherSeries::CP) << 11;
        // The result is one past the highest, 5 + 1 = 6, and not the free number 3.
        QTest::newRow("gaps are not filled") << QStringList{str("CP-1"), str("CP-2"), str("CP-5")}
                                             << QStringList{} << int(VoucherSeries::CP) << 6;
        // CR-7 has another prefix and CP-30 is in the other session, which leaves CP-2 and gives
        // 3.
        QTest::newRow("other prefix does not count")
            << QStringList{str("CR-7"), str("CP-2")} << QStringList{str("CP-30")} << int(VoucherSeries::CP)
            << 3;
        QTest::newRow("posted and typed share the series")
            << QStringList{str("PV-3"), str("SV-8")} << QStringList{} << int(VoucherSeries::PV) << 4;
    }
    void nextVoucherNo() {
        QFETCH(QStringList, current);
        QFETCH(QStringList, other);
        QFETCH(int, series);
        QFETCH(int, expected);
        for (const QString& no : current)
            addVoucher(m_session, no);
        for (const QString& no : other)
            addVoucher(m_other, no);
        QCOMPARE(ledger::GetNextVoucherNo(VoucherSeries(series), m_session), expected);
    }

    void eachOperationUsesItsPrefix_data() {
        QTest::addColumn<QString>("prefix");
        // A function pointer goes through the table as void*, a type QFETCH can handle, and is
        // cast back to its real signature in the test.
        QTest::addColumn<void*>("operation");
        QTest::newRow("BP") << str("BP-") << reinterpret_cast<void*>(&ledger::GetNextBPVNo);
        QTest::newRow("BR") << str("BR-") << reinterpret_cast<void*>(&ledger::GetNextBRVNo);
        QTest::newRow("CP") << str("CP-") << reinterpret_cast<void*>(&ledger::GetNextCPVNo);
        QTest::newRow("CR") << str("CR-") << reinterpret_cast<void*>(&ledger::GetNextCRVNo);
        QTest::newRow("JV") << str("JV-") << reinterpret_cast<void*>(&ledger::GetNextJVNo);
        QTest::newRow("SV") << str("SV-") << reinterpret_cast<void*>(&ledger::GetNextSVNo);
        QTest::newRow("PV") << str("PV-") << reinterpret_cast<void*>(&ledger::GetNextPVNo);
    }
    void eachOperationUsesItsPrefix() {
        QFETCH(QString, prefix);
        QFETCH(void*, operation);
        // The cast must match the listed functions exactly: one int for the session, an int as
        // result. The compiler cannot check this after the trip through void*.
        auto next = reinterpret_cast<int (*)(int)>(operation);
        addVoucher(m_session, prefix + str("4"));
        QCOMPARE(next(m_session), 5);
        // The voucher with number 4 is in the current session, so the other session still starts
        // at 1.
        QCOMPARE(next(m_other), 1);
        // The voucher must not move the six other series. The position of a prefix in the list is
        // cast to VoucherSeries, so the list has to keep the order of that enum; a swapped pair
        // would ask for the wrong series and could meet the 5.
        for (const char* p : {"BP-", "BR-", "CP-", "CR-", "JV-", "SV-", "PV-"})
            if (str(p) != prefix)
                QCOMPARE(ledger::GetNextVoucherNo(
                             VoucherSeries(QStringList{str("BP-"), str("BR-"), str("CP-"), str("CR-"),
                                                       str("JV-"), str("SV-"), str("PV-")}
                                               .indexOf(str(p))),
                             m_session),
                         1);
    }

    void deletedHighestNumberIsGivenAgain() {
        QList<qint64> ids;
        for (int n = 1; n <= 7; ++n)
            ids << addVoucher(m_session, str("CP-") + QString::number(n));
        // The list counts from 0, so ids[4] is CP-5. Removing it leaves a gap below CP-7, and the
        // next number is still 8.
        ledger::unpost(ids[4]); // CP-5
        QCOMPARE(ledger::GetNextCPVNo(m_session), 8);
        // With CP-7 gone the highest left is CP-6, so 7 is given out a second time.
        ledger::unpost(ids[6]); // CP-7
        QCOMPARE(ledger::GetNextCPVNo(m_session), 7);
    }

    // ---- working dates, sessions and account lookups ----

    void workingDateAndSessionLookups() {
        const int id =
            static_cast<int>(db::scalar(str("SELECT DailyBalancesID FROM DailyBalances WHERE DailyDate = ?"),
                                        {QDate(2025, 7, 1)})
                                 .toLongLong());
        // The id must be above 0, because 0 is the answer for a day that has no row, as for 2 July
        // below.
        QVERIFY(id > 0);
        QCOMPARE(ledger::GetDailyBalancesID(QDate(2025, 7, 1)), id);
        QCOMPARE(ledger::GetDailyBalancesID(QDate(2025, 7, 2)), 0);

        QCOMPARE(ledger::GetSessionFrom(m_session), QDate(2025, 7, 1));
        QCOMPARE(ledger::GetSessionTo(m_session), QDate(2026, 6, 30));
        // A session without an end date falls back to the working date. That is set to 14 August,
        // away from the clock's 10 July, so the result shows which of the two was used.
        db::exec(str("UPDATE SessionInfo SET SessionTo = NULL WHERE SessionID = ?"), {m_session});
        frame::AppSettings.WorkingDate = QDate(2025, 8, 14);
        QCOMPARE(ledger::GetSessionTo(m_session), QDate(2025, 8, 14));
        // A session that does not exist gives the working date as well.
        QCOMPARE(ledger::GetSessionFrom(987654), QDate(2025, 8, 14));
        // The flag chooses the end of the session when true and its start when false, both at
        // midnight.
        QCOMPARE(ledger::GetSessionDate(m_other, true), QDateTime(QDate(2025, 6, 30), QTime(0, 0)));
        QCOMPARE(ledger::GetSessionDate(m_other, false), QDateTime(QDate(2024, 7, 1), QTime(0, 0)));
        // For an unknown session this function returns the clock's date and time, unlike
        // GetSessionFrom above, which returns the working date.
        QCOMPARE(ledger::GetSessionDate(987654, false), QDateTime(QDate(2025, 7, 10), QTime(9, 30)));
    }

    void findAccountNo_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("existing") << str("120001") << 120001;
        // Blanks around the number are ignored. Other characters that are not digits make the text
        // no account number, even where it could be read as 120001.
        QTest::newRow("blanks around") << str(" 120001 ") << 120001;
        // A well-formed number without an account gives the same 0 as unreadable text, so a caller
        // cannot tell the two apart.
        QTest::newRow("missing") << str("120009") << 0;
        QTest::newRow("letter after the digits") << str("120001a") << 0;
        QTest::newRow("decimal point") << str("120001.0") << 0;
        QTest::newRow("sign") << str("-120001") << 0;
        QTest::newRow("empty") << str("") << 0;
        // Twenty digits do not fit into 64 bits, so the conversion fails and must end as 0, not as
        // a wrapped number.
        QTest::newRow("too long for a number") << str("99999999999999999999") << 0;
    }
    void findAccountNo() {
        QFETCH(QString, typed);
        QFETCH(int, expected);
        QCOMPARE(ledger::FindAccountNo(typed), expected);
    }

    void accountLookups() {
        QCOMPARE(ledger::GetAccountNo(120001), str("120001"));
        QCOMPARE(ledger::GetAccountNo(999999), QString());
        QCOMPARE(ledger::GetAccountTitle(120001), str("Cash In Hand"));
        QCOMPARE(ledger::GetAccountTitle(999999), QString());
        QCOMPARE(ledger::GetAccountType(200000), str("LIABILITIES"));
        QCOMPARE(ledger::GetAccountType(999999), QString());
        QCOMPARE(ledger::GetAccountLevel(120000), str("2"));
        // An unknown account is given level 5, the level of Detail accounts, where the other
        // lookups return an empty text.
        QCOMPARE(ledger::GetAccountLevel(999999), str("5"));
        // A typed number past the key columns' 32 bits names no account on either database.
        QCOMPARE(ledger::GetAccountNo(99999999999999), QString());
        QCOMPARE(ledger::GetAccountTitle(99999999999999), QString());
        // One past the largest signed 32-bit value, 2147483647, so this is the first number that
        // would wrap if it were narrowed to an int.
        QCOMPARE(ledger::GetAccountType(2147483648), QString());
        QCOMPARE(ledger::GetAccountLevel(99999999999999), str("5"));
        QVERIFY(!ledger::AccountExists(99999999999999));
        QVERIFY(!ledger::IsGeneralAccount(99999999999999));

        const int type = static_cast<int>(db::insertReturningId(
            str("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle, AssociatedAccouunt) VALUES (?, ?) "
                "RETURNING PartyTypeID"),
            {str("Buyers"), 130000}));
        const int untyped = static_cast<int>(db::insertReturningId(
            str("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle) VALUES (?) RETURNING PartyTypeID"),
            {str("Brokers")}));
        QCOMPARE(ledger::GetPartyTypeAccount(type), 130000);
        // A type whose account column is NULL and a type that does not exist both give 0.
        QCOMPARE(ledger::GetPartyTypeAccount(untyped), 0);
        QCOMPARE(ledger::GetPartyTypeAccount(987654), 0);
        const int party = fx::addParty(1, str("Akram Traders"), 130001, 120000, m_session);
        QCOMPARE(ledger::GetPartyAccountNo(party), str("130001"));
        QCOMPARE(ledger::GetPartyAccountNo(987654), QString());
    }

    // ---- balances ----

    void balance_data() {
        QTest::addColumn<bool>("withOpening");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("wholeSession");
        QTest::addColumn<QString>("expected");
        const QDate day(2025, 7, 10);
        // Debits add and credits subtract. Before 10 July there are a debit of 300 and a credit of
        // 500, so 1000 + 300 - 500 = 800. The 70 of 10 July itself is not counted.
        QTest::newRow("opening and lines before the day") << true << day << false << str("800");
        // The day no longer limits the lines, so 70 and 30 are added as well: 800 + 100 = 900.
        QTest::newRow("whole session counts the day and after") << true << day << true << str("900");
        // The day is exclusive: the line dated 5 July is not part of the balance asked for 5 July.
        QTest::newRow("no line before the day") << true << QDate(2025, 7, 5) << false << str("1000");
        // A missing opening row counts as zero and the lines still count: 300 - 500 = -200.
        QTest::newRow("lines without an opening row") << false << day << false << str("-200");
        QTest::newRow("whole session without an opening row") << false << day << true << str("-100");
        QTest::newRow("neither opening row nor lines") << false << QDate(2025, 7, 1) << false << str("0");
    }
    void balance() {
        QFETCH(bool, withOpening);
        QFETCH(QDate, day);
        QFETCH(bool, wholeSession);
        QFETCH(QString, expected);
        const int account = 120002;
        fx::addAccount(account, str("Bank Alfalah"), 120000, false,
                       withOpening ? QList<int>{m_session} : QList<int>{});
        if (withOpening)
            fx::setOpening(m_session, account, money("1000"));
        // This opening and the 999 below belong to the other session. Either one leaking in would
        // change every expected result.
        fx::setOpening(m_other, account, money("12345"));
        fx::addTransfer(m_session, str("JV-1"), QDate(2025, 7, 5), account, 120001, money("300"));
        // The two accounts change places here, which makes this the one credit to the tested
        // account.
        fx::addTransfer(m_session, str("JV-2"), QDate(2025, 7, 9), 120001, account, money("500"));
        fx::addTransfer(m_session, str("JV-3"), QDate(2025, 7, 10), account, 120001, money("70"));
        fx::addTransfer(m_session, str("JV-4"), QDate(2025, 7, 12), account, 120001, money("30"));
        fx::addTransfer(m_other, str("JV-1"), QDate(2025, 1, 5), account, 120001, money("999"));

        const Currency want = Currency::fromString(expected);
        QCOMPARE(ledger::GetAccountBalance(account, day, m_session, wholeSession), want);
        // Without the whole session flag both functions answer the same question, so they must
        // agree to the last unit.
        if (!wholeSession)
            QCOMPARE(ledger::GetOpeningBalanceAsOf(m_session, account, day), want);
    }

    void balanceOfAnotherSession() {
        fx::setOpening(m_other, 120001, money("50.5"));
        fx::addTransfer(m_other, str("CR-1"), QDate(2025, 1, 5), 120001, 300000, money("0.25"));
        // The day is after the end of the other session, but with the whole session flag it does
        // not matter: 50.5 + 0.25 = 50.75.
        QCOMPARE(ledger::GetAccountBalance(120001, QDate(2025, 7, 10), m_other, true), money("50.75"));
        QCOMPARE(ledger::GetAccountBalance(120001, QDate(2025, 7, 10), m_session, true), Currency());
    }

    void balanceReportsADatabaseError() {
        // With the table of kept days out of reach the balance cannot be read. The error has to
        // reach the caller, since a returned zero would look like a real balance.
        db::exec(str("ALTER TABLE AccountDayBalances RENAME TO AccountDayBalancesGone"));
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 ledger::GetAccountBalance(120001, QDate(2025, 7, 10), m_session, true));
    }

    // ---- next account numbers ----

    void nextAccountNo_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QList<int>>("children");
        QTest::addColumn<int>("expected");
        // Detail numbers go up by one from the highest child, or from the parent's own number when
        // there is none.
        QTest::newRow("detail: no child") << int(Kind::Next) << 130000 << QList<int>{} << 130001;
        QTest::newRow("detail: after the highest")
            << int(Kind::Next) << 130000 << QList<int>{130001, 130005} << 130006;
        // With no child to count from, the result is 0 and not a first number such as 310000.
        QTest::newRow("general: no child") << int(Kind::NextChild) << 300000 << QList<int>{} << 0;
        // The step is one tenth of the place of the parent's last digit that is not zero. For
        // 400000 that is 10000, so 410000 leads to 420000; for 110000 it is 1000, and for 111110
        // it is 1.
        QTest::newRow("general: five zeros")
            << int(Kind::NextChild) << 400000 << QList<int>{410000} << 420000;
        QTest::newRow("general: four zeros")
            << int(Kind::NextChild) << 110000 << QList<int>{111000} << 112000;
        QTest::newRow("general: three zeros")
            << int(Kind::NextChild) << 111000 << QList<int>{111100} << 111200;
        QTest::newRow("general: two zeros") << int(Kind::NextChild) << 111100 << QList<int>{111110} << 111120;
        QTest::newRow("general: one zero") << int(Kind::NextChild) << 111110 << QList<int>{111111} << 111112;
        // A parent without a trailing zero has no place left for General children, so the result
        // is 0 even though a child exists.
        QTest::newRow("general: no trailing zero")
            << int(Kind::NextChild) << 111111 << QList<int>{111112} << 0;
        QTest::newRow("party: type without children") << int(Kind::Party) << 130000 << QList<int>{} << 130001;
        QTest::newRow("party: after the highest")
            << int(Kind::Party) << 130000 << QList<int>{130001, 130003} << 130004;
        // Parent 0 stands for no account here: the party type is then stored with NULL.
        QTest::newRow("party: type without account") << int(Kind::Party) << 0 << QList<int>{} << 0;
        QTest::newRow("product: no child") << int(Kind::Product) << 140000 << QList<int>{} << 140001;
        QTest::newRow("product: after the highest")
            << int(Kind::Product) << 140000 << QList<int>{140001} << 140002;
        QTest::newRow("product: no stock account") << int(Kind::Product) << 0 << QList<int>{} << 0;
    }
    void nextAccountNo() {
        QFETCH(int, kind);
        QFETCH(int, parent);
        QFETCH(QList<int>, children);
        QFETCH(int, expected);
        for (int c : children)
            child(c, parent);
        // For parent 130000 this adds 130051 under 130001. If it were counted, the first row would
        // expect 130052 instead of 130001.
        child(parent + 50, parent + 1); // a grandchild never counts
        switch (Kind(kind)) {
        case Kind::Next:
            QCOMPARE(ledger::GetNextAccountNo(parent), expected);
            break;
        case Kind::NextChild:
            QCOMPARE(ledger::GetNextChildAccountNo(parent), expected);
            break;
        case Kind::Party: {
            // Party numbers are asked for by type, so the parent account has to be reached through
            // a new party type that points to it.
            const int type = static_cast<int>(db::insertReturningId(
                str("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle, AssociatedAccouunt) VALUES (?, ?) "
                    "RETURNING PartyTypeID"),
                {str("Buyers"), parent == 0 ? QVariant() : QVariant(parent)}));
            QCOMPARE(ledger::GetNextPartyAccountNo(type), expected);
            break;
        }
        case Kind::Product:
            // The stored configuration counts, not the loaded settings.
            frame::AppSettings.StockAccount = 120000;
            // The table now differs from the loaded 120000. With 140000 stored and no child, the
            // answer 140001 can come only from the table.
            db::exec(str("UPDATE gen_AppConfig SET StockAccount = ?"), {parent});
            QCOMPARE(ledger::GetNextProductAccountNo(), expected);
            break;
        }
    }

private:
    // Both ids are set again by init() for each test, so none may be kept from one test to the
    // next.
    int m_session = 0;
    int m_other = 0;
};

// This form of main creates an application object without a user interface, which is enough
// because no widget is used, and the test can run without a display.
QTEST_GUILESS_MAIN(TestLedgerServices)
#include "tst_ledgerservices.moc"
