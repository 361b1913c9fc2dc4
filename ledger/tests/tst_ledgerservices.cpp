// Voucher numbers and lines, working-date and session lookups, balances, account lookups, next
// account numbers and product openings.
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QSemaphore>
#include <QSqlError>
#include <QtTest>
#include <thread>

using db::Currency;
using ledger::VoucherSeries;
namespace fx = testsupport::fixture;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

Currency money(const char* text) {
    return Currency::fromString(str(text));
}

using testsupport::count;

qint64 addVoucher(int session, const QString& no, const QDate& date = QDate(2025, 7, 5)) {
    return fx::addVoucher(session, no, date, {});
}

// An account row under any parent number, whether or not the parent exists.
void child(int no, int parent, const char* nature = "General") {
    db::exec(str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
                 "AccountLevel) VALUES (?, ?, 'ASSESTS', ?, ?, 2)"),
             {no, str("Account ") + QString::number(no), str(nature), parent});
}

qint64 insertVoucherRow(const QString& voucherNo, int session) {
    return db::insertReturningId(
        str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID) VALUES (?, ?, ?) "
            "RETURNING VoucherID"),
        {voucherNo, QDate(2025, 7, 5), session});
}

// A second connection to the test database, for this thread only.
QSqlDatabase openSecond(const QString& name) {
    const db::ConnectionSettings s = testsupport::lastSettings();
    QSqlDatabase second;
    if (s.driver == db::Driver::PostgreSQL) {
        second = QSqlDatabase::addDatabase(str("QPSQL"), name);
        second.setHostName(s.host);
        second.setPort(s.port);
        second.setDatabaseName(s.database);
        second.setUserName(s.user);
        second.setConnectOptions(s.options);
    } else {
        second = QSqlDatabase::addDatabase(str("QSQLITE"), name);
        second.setDatabaseName(s.sqliteFile);
    }
    if (!second.open())
        throw db::DbError(second.lastError().text());
    if (s.driver == db::Driver::SQLite)
        db::exec(str("PRAGMA busy_timeout = 20000"), {}, second);
    return second;
}

enum class Kind { Next, NextChild, Party, Product };

} // namespace

class TestLedgerServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(QDate(2025, 7, 10), QTime(9, 30)));
        m_session = fx::addCurrentSession();
        m_other = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                 QDate(2024, 7, 1), false);
        frame::LoadApplicationSettings();
    }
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
        QTest::newRow("other session's journals do not count")
            << QStringList{} << QStringList{str("JV-4")} << int(VoucherSeries::JV) << 1;
        QTest::newRow("numbers compare as numbers")
            << QStringList{str("CP-9"), str("CP-10")} << QStringList{} << int(VoucherSeries::CP) << 11;
        QTest::newRow("gaps are not filled") << QStringList{str("CP-1"), str("CP-2"), str("CP-5")}
                                             << QStringList{} << int(VoucherSeries::CP) << 6;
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
        auto next = reinterpret_cast<int (*)(int)>(operation);
        addVoucher(m_session, prefix + str("4"));
        QCOMPARE(next(m_session), 5);
        QCOMPARE(next(m_other), 1);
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
        ledger::DeleteVoucher(ids[4], true); // CP-5
        QCOMPARE(ledger::GetNextCPVNo(m_session), 8);
        ledger::DeleteVoucher(ids[6], true); // CP-7
        QCOMPARE(ledger::GetNextCPVNo(m_session), 7);
    }

    void numberedVoucherTakesTheNextNumberInTheTransaction() {
        addVoucher(m_session, str("CP-3"));
        db::Transaction tx;
        const auto saved = ledger::InsertNumberedVoucher(
            VoucherSeries::CP, m_session, [&](const QString& no) { return insertVoucherRow(no, m_session); });
        tx.commit();
        QCOMPARE(saved.number, 4);
        QCOMPARE(saved.voucherNo, str("CP-4"));
        QCOMPARE(db::scalar(str("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {saved.voucherId})
                     .toString(),
                 str("CP-4"));
    }

    // A number proposed when the voucher was begun and saved meanwhile by another workstation.
    void takenProposedNumberRetriesWithTheNext() {
        addVoucher(m_session, str("BP-1"));
        addVoucher(m_session, str("BP-2"));
        db::Transaction tx;
        db::exec(str("UPDATE gen_AppConfig SET Cash = ?"), {120000}); // earlier work of the same save
        int calls = 0;
        const auto saved = ledger::InsertNumberedVoucher(
            VoucherSeries::BP, m_session,
            [&](const QString& no) {
                ++calls;
                return insertVoucherRow(no, m_session);
            },
            1);
        tx.commit();
        QCOMPARE(calls, 2);
        QCOMPARE(saved.voucherNo, str("BP-3"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'BP-%'")), 3);
        QCOMPARE(count(str("SELECT Cash FROM gen_AppConfig")), 120000);
    }

    void freeProposedNumberIsKept() {
        db::Transaction tx;
        const auto saved = ledger::InsertNumberedVoucher(
            VoucherSeries::BR, m_session, [&](const QString& no) { return insertVoucherRow(no, m_session); },
            5);
        tx.commit();
        QCOMPARE(saved.voucherNo, str("BR-5"));
    }

    void otherInsertErrorsReachTheCaller() {
        db::Transaction tx;
        int calls = 0;
        QVERIFY_THROWS_EXCEPTION(
            db::DbError, ledger::InsertNumberedVoucher(VoucherSeries::JV, m_session, [&](const QString& no) {
                ++calls;
                return insertVoucherRow(no, 987654);
            }));
        QCOMPARE(calls, 1);
    }

    // Another workstation saves first and holds its transaction open a moment; this saver waits for
    // it and takes the number after it.
    void concurrentSaversGetDifferentNumbers() {
        QSemaphore inserted;
        QString otherNo;
        QString failure;
        std::thread other([&] {
            const QString name = str("second_saver");
            {
                try {
                    QSqlDatabase second = openSecond(name);
                    db::Transaction tx(second);
                    db::lockForNumbering(str("Voucher"), str("VoucherID"), second);
                    const int n =
                        db::scalar(str("SELECT COALESCE(MAX(CAST(SUBSTR(VoucherNo, 4) AS INTEGER) + 1), 1) "
                                       "FROM Voucher WHERE SessionID = ? AND VoucherNo LIKE 'CP-%'"),
                                   {m_session}, second)
                            .toInt();
                    otherNo = str("CP-") + QString::number(n);
                    db::exec(str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID) VALUES (?, ?, ?)"),
                             {otherNo, QDate(2025, 7, 5), m_session}, second);
                    inserted.release();
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    tx.commit();
                } catch (const db::DbError& e) {
                    failure = e.message();
                    inserted.release();
                }
            }
            QSqlDatabase::removeDatabase(name);
        });
        inserted.acquire();
        ledger::NumberedVoucher mine;
        try {
            db::Transaction tx;
            mine = ledger::InsertNumberedVoucher(VoucherSeries::CP, m_session, [&](const QString& no) {
                return insertVoucherRow(no, m_session);
            });
            tx.commit();
        } catch (...) {
            other.join();
            throw;
        }
        other.join();
        QCOMPARE(failure, QString());
        QCOMPARE(otherNo, str("CP-1"));
        QCOMPARE(mine.voucherNo, str("CP-2"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE SessionID = ?"), {m_session}), 2);
    }

    // ---- voucher lines ----

    void addVoucherDetailSigns_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("stored");
        QTest::newRow("positive is a credit") << str("250") << str("Cr") << str("250");
        QTest::newRow("negative is a debit") << str("-250") << str("Dr") << str("250");
        QTest::newRow("zero is a debit of zero") << str("0") << str("Dr") << str("0");
        QTest::newRow("smallest credit") << str("0.0001") << str("Cr") << str("0.0001");
        QTest::newRow("four places kept") << str("-1234.5678") << str("Dr") << str("1234.5678");
    }
    void addVoucherDetailSigns() {
        QFETCH(QString, amount);
        QFETCH(QString, side);
        QFETCH(QString, stored);
        const qint64 v = addVoucher(m_session, str("JV-1"));
        ledger::AddVoucherDetail(v, 120001.0, Currency::fromString(amount), str("Paid to Akram's shop"));
        auto rs = db::Recordset::open(str("SELECT * FROM VoucherDetails WHERE VoucherID = ?"), {v});
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.integer(str("AccountNo")), 120001);
        QCOMPARE(rs.text(str("DrOrCr")), side);
        QCOMPARE(rs.money(str("Amount")), Currency::fromString(stored));
        QCOMPARE(rs.text(str("Description")), str("Paid to Akram's shop"));
    }

    void deleteVoucherKeepsOrDropsTheHeader_data() {
        QTest::addColumn<bool>("deleteHeader");
        QTest::newRow("lines only") << false;
        QTest::newRow("lines and header") << true;
    }
    void deleteVoucherKeepsOrDropsTheHeader() {
        QFETCH(bool, deleteHeader);
        const qint64 v =
            fx::addTransfer(m_session, str("JV-1"), QDate(2025, 7, 5), 120001, 120001, money("10"));
        const qint64 kept =
            fx::addTransfer(m_session, str("JV-2"), QDate(2025, 7, 5), 120001, 120001, money("10"));
        ledger::DeleteVoucher(v, deleteHeader);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {v}), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {v}), deleteHeader ? 0 : 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {kept}), 2);
        ledger::DeleteVoucher(v, true); // nothing left to delete is no error
    }

    // ---- working dates, sessions and account lookups ----

    void workingDateAndSessionLookups() {
        const int id =
            static_cast<int>(db::scalar(str("SELECT DailyBalancesID FROM DailyBalances WHERE DailyDate = ?"),
                                        {QDate(2025, 7, 1)})
                                 .toLongLong());
        QVERIFY(id > 0);
        QCOMPARE(ledger::GetDailyBalancesID(QDate(2025, 7, 1)), id);
        QCOMPARE(ledger::GetDailyBalancesID(QDate(2025, 7, 2)), 0);

        QCOMPARE(ledger::GetSessionFrom(m_session), QDate(2025, 7, 1));
        QCOMPARE(ledger::GetSessionTo(m_session), QDate(2026, 6, 30));
        db::exec(str("UPDATE SessionInfo SET SessionTo = NULL WHERE SessionID = ?"), {m_session});
        frame::AppSettings.WorkingDate = QDate(2025, 8, 14);
        QCOMPARE(ledger::GetSessionTo(m_session), QDate(2025, 8, 14));
        QCOMPARE(ledger::GetSessionFrom(987654), QDate(2025, 8, 14));
        QCOMPARE(ledger::GetSessionDate(m_other, true), QDateTime(QDate(2025, 6, 30), QTime(0, 0)));
        QCOMPARE(ledger::GetSessionDate(m_other, false), QDateTime(QDate(2024, 7, 1), QTime(0, 0)));
        QCOMPARE(ledger::GetSessionDate(987654, false), QDateTime(QDate(2025, 7, 10), QTime(9, 30)));
    }

    void findAccountNo_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("existing") << str("120001") << 120001;
        QTest::newRow("blanks around") << str(" 120001 ") << 120001;
        QTest::newRow("missing") << str("120009") << 0;
        QTest::newRow("letter after the digits") << str("120001a") << 0;
        QTest::newRow("decimal point") << str("120001.0") << 0;
        QTest::newRow("sign") << str("-120001") << 0;
        QTest::newRow("empty") << str("") << 0;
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
        QCOMPARE(ledger::GetAccountLevel(999999), str("5"));

        const int type = static_cast<int>(db::insertReturningId(
            str("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle, AssociatedAccouunt) VALUES (?, ?) "
                "RETURNING PartyTypeID"),
            {str("Customers"), 130000}));
        const int untyped = static_cast<int>(db::insertReturningId(
            str("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle) VALUES (?) RETURNING PartyTypeID"),
            {str("Both")}));
        QCOMPARE(ledger::GetPartyTypeAccount(type), 130000);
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
        QTest::newRow("opening and lines before the day") << true << day << false << str("800");
        QTest::newRow("whole session counts the day and after") << true << day << true << str("900");
        QTest::newRow("no line before the day") << true << QDate(2025, 7, 5) << false << str("1000");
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
        fx::setOpening(m_other, account, money("12345"));
        fx::addTransfer(m_session, str("JV-1"), QDate(2025, 7, 5), account, 120001, money("300"));
        fx::addTransfer(m_session, str("JV-2"), QDate(2025, 7, 9), 120001, account, money("500"));
        fx::addTransfer(m_session, str("JV-3"), QDate(2025, 7, 10), account, 120001, money("70"));
        fx::addTransfer(m_session, str("JV-4"), QDate(2025, 7, 12), account, 120001, money("30"));
        fx::addTransfer(m_other, str("JV-1"), QDate(2025, 1, 5), account, 120001, money("999"));

        const Currency want = Currency::fromString(expected);
        QCOMPARE(ledger::GetAccountBalance(account, day, m_session, wholeSession), want);
        if (!wholeSession)
            QCOMPARE(ledger::GetOpeningBalanceAsOf(m_session, account, day), want);
    }

    void balanceOfAnotherSession() {
        fx::setOpening(m_other, 120001, money("50.5"));
        fx::addTransfer(m_other, str("CR-1"), QDate(2025, 1, 5), 120001, 300000, money("0.25"));
        QCOMPARE(ledger::GetAccountBalance(120001, QDate(2025, 7, 10), m_other, true), money("50.75"));
        QCOMPARE(ledger::GetAccountBalance(120001, QDate(2025, 7, 10), m_session, true), Currency());
    }

    void balanceReportsADatabaseError() {
        db::exec(str("ALTER TABLE VoucherDetails RENAME TO VoucherDetailsGone"));
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 ledger::GetAccountBalance(120001, QDate(2025, 7, 10), m_session, true));
    }

    // ---- next account numbers ----

    void nextAccountNo_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QList<int>>("children");
        QTest::addColumn<int>("expected");
        QTest::newRow("detail: no child") << int(Kind::Next) << 130000 << QList<int>{} << 130001;
        QTest::newRow("detail: after the highest")
            << int(Kind::Next) << 130000 << QList<int>{130001, 130005} << 130006;
        QTest::newRow("general: no child") << int(Kind::NextChild) << 200000 << QList<int>{} << 0;
        QTest::newRow("general: five zeros")
            << int(Kind::NextChild) << 100000 << QList<int>{110000} << 130000;
        QTest::newRow("general: four zeros")
            << int(Kind::NextChild) << 110000 << QList<int>{111000} << 112000;
        QTest::newRow("general: three zeros")
            << int(Kind::NextChild) << 111000 << QList<int>{111100} << 111200;
        QTest::newRow("general: two zeros") << int(Kind::NextChild) << 111100 << QList<int>{111110} << 111120;
        QTest::newRow("general: one zero") << int(Kind::NextChild) << 111110 << QList<int>{111111} << 111112;
        QTest::newRow("general: no trailing zero")
            << int(Kind::NextChild) << 111111 << QList<int>{111112} << 0;
        QTest::newRow("party: type without children") << int(Kind::Party) << 130000 << QList<int>{} << 130001;
        QTest::newRow("party: after the highest")
            << int(Kind::Party) << 130000 << QList<int>{130001, 130003} << 130004;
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
        child(parent + 50, parent + 1); // a grandchild never counts
        switch (Kind(kind)) {
        case Kind::Next:
            QCOMPARE(ledger::GetNextAccountNo(parent), expected);
            break;
        case Kind::NextChild:
            QCOMPARE(ledger::GetNextChildAccountNo(parent), expected);
            break;
        case Kind::Party: {
            const int type = static_cast<int>(db::insertReturningId(
                str("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle, AssociatedAccouunt) VALUES (?, ?) "
                    "RETURNING PartyTypeID"),
                {str("Customers"), parent == 0 ? QVariant() : QVariant(parent)}));
            QCOMPARE(ledger::GetNextPartyAccountNo(type), expected);
            break;
        }
        case Kind::Product:
            // The stored configuration counts, not the loaded settings.
            frame::AppSettings.StockAccount = 120000;
            db::exec(str("UPDATE gen_AppConfig SET StockAccount = ?"), {parent});
            QCOMPARE(ledger::GetNextProductAccountNo(), expected);
            break;
        }
    }

    // ---- product openings ----

    void productOpening() {
        const int rice = fx::addProduct(1, str("Rice"));
        db::exec(str("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) VALUES (?, "
                     "?, ?, ?)"),
                 {m_session, rice, 50.0, 2000.0});
        auto document = [&](const char* type, const QDate& date, int session, double qty, double weight) {
            const qint64 id = db::insertReturningId(
                str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID) VALUES (?, 1, ?, ?) "
                    "RETURNING SalesID"),
                {str(type), date, session});
            db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight) VALUES (?, "
                         "?, ?, ?)"),
                     {id, rice, qty, weight});
        };
        const QDate day(2025, 7, 10);
        document("PURCHASE", QDate(2025, 7, 2), m_session, 30, 1200);
        document("SALES", QDate(2025, 7, 3), m_session, 20, 800);
        document("SALES", day, m_session, 5, 200);
        document("STOCKIN", QDate(2025, 7, 4), m_session, 4, 160);
        document("STOCKOUT", QDate(2025, 7, 4), m_session, 4, 160);
        document("PSV", QDate(2025, 7, 4), m_session, 100, 4000);
        document("BEJAK", QDate(2025, 7, 4), m_session, 100, 4000);
        document("PURCHASE", QDate(2025, 1, 4), m_other, 100, 4000);
        QCOMPARE(ledger::GetProductOpeningQty(m_session, rice, day), 60.0);
        QCOMPARE(ledger::GetProductOpeningWeight(m_session, rice, day), 2400.0);
        QCOMPARE(ledger::GetProductOpeningQty(m_session, rice, QDate(2025, 7, 1)), 50.0);
        QCOMPARE(ledger::GetProductOpeningQty(m_other, rice, day), 100.0); // no opening row there
        QCOMPARE(ledger::GetProductOpeningQty(m_session, 987654, day), 0.0);
    }

private:
    int m_session = 0;
    int m_other = 0;
};

QTEST_GUILESS_MAIN(TestLedgerServices)
#include "tst_ledgerservices.moc"
