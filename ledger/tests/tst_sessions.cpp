// Starting a new accounting session: the carry-forward of account and stock balances, the save in
// its transaction, and the sessions window driven through its controls.
#include "documents/core/StockAtDate.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "ledger/Ledger.h"
#include "ledger/core/OpeningBalances.h"
#include "ledger/core/Sessions.h"
#include "ledger/frm_SessionClosing.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "tests/support/Fixture.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>
#include <cmath>
#include <memory>
#include <random>

using testsupport::MsgBoxRecorder;

namespace {

// The first session ends on the day before kNewStart. kNewStart is also the cut-off of the
// carry-forward: movements before it are carried, movements on it are not.
const QDate kFirstFrom(2024, 7, 1);
const QDate kFirstTo(2025, 6, 30);
const QDate kNewStart(2025, 7, 1);
constexpr int kBank = 120002;
constexpr int kCashParty = 120003;
constexpr int kSquare = 120004;
constexpr int kGroup = 120000;
constexpr int kCashInHand = 120001;

using testsupport::count;

// Adds a detail account below kGroup, the kind whose balance is carried. init calls it before the
// first session is started, so that the session gives the account an opening row.
void addDetail(int no, const QString& title) {
    db::exec(
        QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, "
                       "ParentAccount, AccountLevel, ReadOnly) VALUES (?, ?, 'ASSESTS', 'Detail', ?, 3, 0)"),
        {no, title, kGroup});
}

// Only updates: with no SessionBalances row for the account it changes nothing and reports
// nothing. The account has to exist before its session is started.
void setOpening(int sessionId, int accountNo, double amount) {
    db::exec(
        QStringLiteral("UPDATE SessionBalances SET OpeningBal = ? WHERE SessionID = ? AND AccountNo = ?"),
        {amount, sessionId, accountNo});
}

struct Line {
    int accountNo;
    double amount;
    const char* side;
};

// Inserts the rows directly instead of using the posting path, so a test can date a voucher
// outside its session's period. Nothing here checks the balance or the number; callers give both
// sides themselves.
void addVoucher(int sessionId, const QDate& date, const QString& no, std::initializer_list<Line> lines,
                int readOnly = 0) {
    const qint64 id = db::insertReturningId(
        QStringLiteral(
            "INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID, ReadOnly) VALUES (?, ?, ?, ?) "
            "RETURNING VoucherID"),
        {no, date, sessionId, readOnly});
    for (const Line& l : lines)
        db::exec(QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) "
                                "VALUES (?, ?, ?, ?)"),
                 {id, l.accountNo, l.amount, QString::fromLatin1(l.side)});
}

using testsupport::fixture::addProduct;

// Writes a stock document with a single line. The type decides whether it moves stock and in which
// direction.
void addDocument(int sessionId, const QString& type, const QDate& date, int productId, double quantity,
                 double weight = 0) {
    const qint64 id = db::insertReturningId(
        QStringLiteral(
            "INSERT INTO data_SalesInfo (Type, SessionID, SalesDate) VALUES (?, ?, ?) RETURNING SalesID"),
        {type, sessionId, date});
    db::exec(
        QStringLiteral(
            "INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight) VALUES (?, ?, ?, ?)"),
        {id, productId, quantity, weight});
}

// Read as a double, which is enough for sums such as 1250.5. Whether an amount is stored exactly
// is checked in carriedOpeningsAreExact.
double accountOpening(int sessionId, int accountNo) {
    return db::scalar(
               QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"),
               {sessionId, accountNo})
        .toDouble();
}

// Every money column of the book's tables, as the catalog names them.
QList<std::pair<QString, QString>> moneyColumns() {
    // Asking the catalog means that a money column added to the schema later is checked without a
    // change here.
    QList<std::pair<QString, QString>> out;
    if (db::driver() == db::Driver::PostgreSQL) {
        // Finds the columns by precision 19 and scale 4. The join keeps base tables only, so a
        // view does not report the same amount twice.
        const db::Recordset rs = db::Recordset::open(QStringLiteral(
            "SELECT c.table_name, c.column_name FROM information_schema.columns c "
            "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = "
            "c.table_name "
            "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
            "AND c.data_type = 'numeric' AND c.numeric_precision = 19 AND c.numeric_scale = 4"));
        for (int r = 0; r < rs.recordCount(); ++r)
            out.append({rs.at(r, 0).toString(), rs.at(r, 1).toString()});
        return out;
    }
    // SQLite keeps the declared type as text, so the columns are found by the name "NUMERIC(19,4)"
    // in any case. Its own sqlite_ tables are left out.
    const db::Recordset tables = db::Recordset::open(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    for (int t = 0; t < tables.recordCount(); ++t) {
        const QString table = tables.at(t, 0).toString();
        const db::Recordset columns =
            db::Recordset::open(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
        for (int c = 0; c < columns.recordCount(); ++c)
            if (columns.at(c, 1).toString().compare(QStringLiteral("NUMERIC(19,4)"), Qt::CaseInsensitive) ==
                0)
                out.append({table, columns.at(c, 0).toString()});
    }
    return out;
}

// The columns holding an amount that is not exact to the currency's places, with how many.
QStringList amountsWithAResidue() {
    QStringList out;
    for (const auto& [table, column] : moneyColumns()) {
        // Table and column names cannot be bound, so they are put into the text; they come from
        // the catalog. A stored 0.30000000000000004 differs from its rounding 0.3 and is counted.
        // NULL compares as unknown and is not.
        const qint64 n =
            count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 <> ROUND(%2, 4)").arg(table, column));
        if (n > 0)
            out << QStringLiteral("%1.%2: %3").arg(table, column).arg(n);
    }
    return out;
}

double stockWeight(int sessionId, int productId) {
    return db::scalar(QStringLiteral(
                          "SELECT OpeningWeight FROM StockBalances WHERE SessionID = ? AND ProductID = ?"),
                      {sessionId, productId})
        .toDouble();
}

double stockOpening(int sessionId, int productId) {
    return db::scalar(
               QStringLiteral("SELECT OpeningBal FROM StockBalances WHERE SessionID = ? AND ProductID = ?"),
               {sessionId, productId})
        .toDouble();
}

} // namespace

// Each test begins with one session, m_first, running from July 2024 to June 2025, and with a
// clock and working date of 20 June 2025. Tests of the core call the ledger functions directly;
// the window tests click the real controls and read the database afterwards.
class TestSessions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Once for the whole run: open() creates the window by name from the registry, and the
    // window's own save finds the stock carry-forward through the registration. The core tests
    // pass that function themselves.
    void initTestCase() {
        ledger::registerForms(frame::FormRegistry::instance());
        documents::registerStockCarryForward();
    }

    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(QDate(2025, 6, 20), QTime(10, 0)));
        // The accounts come before startFirstSession, so that they get the SessionBalances rows
        // which setOpening updates.
        addDetail(kBank, QStringLiteral("Bank"));
        addDetail(kCashParty, QStringLiteral("Cash Party"));
        addDetail(kSquare, QStringLiteral("Square"));
        m_first = ledger::startFirstSession(
                      {QStringLiteral("2024 - 2025"), kFirstFrom, kFirstTo, QDate(2025, 6, 20)}, 0, 0)
                      .sessionId;
        // After the session is stored, because the window tests take the working date and the ids
        // of session and day from these settings.
        frame::LoadApplicationSettings();
        // Catches the message boxes, so a test can read their text and set their answer instead of
        // waiting for a user.
        m_box = std::make_unique<MsgBoxRecorder>();
    }

    void cleanup() {
        // The window goes before the recorder, so a box shown while it is torn down would still be
        // caught. If the window has already deleted itself the QPointer is null, and deleting null
        // does nothing.
        delete m_form.data();
        m_box.reset();
        db::clock::setFixed({});
    }

    void cleanupTestCase() { db::closeShared(); }

    void carriesEndingBalancesOfDetailAccounts() {
        setOpening(m_first, kBank, 1000);
        setOpening(m_first, kCashParty, 700);
        setOpening(m_first, kSquare, 200);
        setOpening(m_first, kGroup, 5000); // a group account's opening is never carried
        // Bank: 1000 + 250.5 = 1250.5. Cash in hand has no opening and is credited: 0 - 250.5 =
        // -250.5. Debits count as plus, credits as minus.
        addVoucher(m_first, QDate(2025, 1, 5), QStringLiteral("JV-1"),
                   {{kBank, 250.5, "Dr"}, {kCashInHand, 250.5, "Cr"}});
        addVoucher(m_first, QDate(2025, 2, 5), QStringLiteral("JV-2"),
                   {{kSquare, 200, "Cr"}, {kCashParty, 200, "Dr"}});
        // On the new session's first day: belongs to the new session's period, not carried.
        addVoucher(m_first, kNewStart, QStringLiteral("JV-3"), {{kBank, 99, "Dr"}, {kCashInHand, 99, "Cr"}});
        addVoucher(m_first, kNewStart.addDays(3), QStringLiteral("JV-4"),
                   {{kBank, 11, "Cr"}, {kCashInHand, 11, "Dr"}});

        // The period runs to 30 June 2026. kCashParty is named as the account whose balance is not
        // carried.
        const int next =
            ledger::SaveNewSession({QStringLiteral("2025 - 2026"), kNewStart, kNewStart.addDays(364)},
                                   m_first, kCashParty, &documents::CarryForwardStockBalances)
                .sessionId;

        QCOMPARE(accountOpening(next, kBank), 1250.5);
        QCOMPARE(accountOpening(next, kCashInHand), -250.5);
        // It would be 700 + 200 = 900, but the cash party starts every new session at 0.
        QCOMPARE(accountOpening(next, kCashParty), 0.0);
        QCOMPARE(accountOpening(next, kSquare), 0.0); // 200 - 200
        QCOMPARE(accountOpening(next, kGroup), 0.0);
        // Every account, group accounts too, has its opening row; nothing else moved.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {next}),
                 count(QStringLiteral("SELECT COUNT(*) FROM Accounts")));
        // The new rows carry an opening only; their debit and credit sums start at 0.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ? "
                                      "AND (DrAmount <> 0 OR CrAmount <> 0)"),
                       {next}),
                 0);
        // The closed session's own opening stays as it was: the balance is added up for the new
        // row, not written back.
        QCOMPARE(accountOpening(m_first, kBank), 1000.0);
    }

    // SQLite adds the REALs it keeps the amounts in with a residue: a carried opening is still
    // stored to the currency's places, as PostgreSQL stores it, and one of 0 to the cent is none.
    void carriedOpeningsAreExact_data() {
        QTest::addColumn<double>("opening");
        QTest::addColumn<QList<double>>("lines"); // on the bank: + debit, - credit
        QTest::addColumn<QString>("carried");
        QTest::addColumn<bool>("held");
        // The binary sum of these three can leave a tiny remainder instead of 0, which must not
        // count as an opening.
        QTest::newRow("nil of three lines") << 0.0 << QList<double>{10.10, 20.20, -30.30} << "0" << false;
        // As doubles 0.1 + 0.2 gives 0.30000000000000004; 0.3 has to be stored.
        QTest::newRow("three tenths") << 0.0 << QList<double>{0.1, 0.2} << "0.3" << true;
        QTest::newRow("an opening with a residue") << 0.299999999999996 << QList<double>{} << "0.3" << true;
        QTest::newRow("negative") << 0.0 << QList<double>{-31000.01, -443.03} << "-31443.04" << true;
        // Below half a cent the amount is 0 to the cent, so the account starts with nothing, not
        // with 0.004.
        QTest::newRow("below a cent") << 0.004 << QList<double>{} << "0" << false;
        // 0.0025 + 0.0025 = 0.005 rounds to a cent and is carried. It is stored as 0.005, not as
        // 0.01: the cent only decides whether there is an opening, the value keeps its four
        // places.
        QTest::newRow("half a cent") << 0.0 << QList<double>{0.0025, 0.0025} << "0.005" << true;
        // A large amount leaves a double fewer digits for the fraction, so this is where adding
        // and taking away tenths would shift it most easily.
        QTest::newRow("largest") << 98765432109.25 << QList<double>{0.1, 0.2, -0.3} << "98765432109.25"
                                 << true;
    }
    void carriedOpeningsAreExact() {
        QFETCH(double, opening);
        QFETCH(QList<double>, lines);
        QFETCH(QString, carried);
        QFETCH(bool, held);
        setOpening(m_first, kBank, opening);
        int n = 0;
        // The sign chooses the side and the line stores the absolute amount. Cash in hand takes
        // the other side, so every voucher balances.
        for (double amount : lines)
            addVoucher(m_first, QDate(2025, 1, 5), QStringLiteral("JV-%1").arg(++n),
                       {{kBank, std::abs(amount), amount > 0 ? "Dr" : "Cr"},
                        {kCashInHand, std::abs(amount), amount > 0 ? "Cr" : "Dr"}});
        const int next =
            ledger::SaveNewSession({QStringLiteral("2025 - 2026"), kNewStart, kNewStart.addDays(364)},
                                   m_first, 0, &documents::CarryForwardStockBalances)
                .sessionId;
        // Kept as the raw value: turning it straight into a Currency would hide the residue this
        // test looks for.
        const QVariant stored = db::scalar(
            QStringLiteral("SELECT OpeningBal FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"),
            {next, kBank});
        QCOMPARE(db::Currency::fromVariant(stored).toPlainString(), carried);
        // Compares the stored double with the one nearest to the expected text. They are equal
        // only if no residue was stored, which the text comparison above cannot tell.
        QVERIFY2(stored.toDouble() == carried.toDouble(), qPrintable(stored.toString()));
        // holdsOpening gives an SQL condition on the column it is handed. It has to agree with the
        // carry-forward on which openings count as none.
        QCOMPARE(
            count(QStringLiteral(
                      "SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ? AND AccountNo = ? AND ") +
                      ledger::holdsOpening(QStringLiteral("OpeningBal")),
                  {next, kBank}),
            held ? 1 : 0);
    }

    // A book of many lines in cents, carried over twice: no amount it stores has a residue.
    void everyStoredAmountIsExact() {
        // A fixed seed repeats the same amounts from run to run, so a failure can be looked at
        // again.
        std::mt19937 random(55);
        std::uniform_int_distribution<int> cents(1, 999999);
        const int accounts[] = {kBank, kCashParty, kSquare, kCashInHand};
        const auto book = [&](int session, const QDate& date) {
            for (int v = 0; v < 60; ++v) {
                // Whole cents from 0.01 to 9999.99, each the double nearest to its amount, so a
                // residue can only come from adding them up.
                const double amount = cents(random) / 100.0;
                // The credit account moves on by one more after every four vouchers, which mixes
                // the pairs. When 1 + v / 4 is a multiple of 4, both indexes are the same and the
                // voucher is skipped: 12 to 15, 28 to 31 and 44 to 47. That leaves 48 of the 60.
                const int dr = accounts[v % 4], cr = accounts[(v + 1 + v / 4) % 4];
                if (dr != cr)
                    addVoucher(session, date, QStringLiteral("JV-%1").arg(v),
                               {{dr, amount, "Dr"}, {cr, amount, "Cr"}});
            }
        };
        setOpening(m_first, kBank, 1000.10);
        setOpening(m_first, kSquare, -1000.10);
        book(m_first, QDate(2025, 1, 5));
        const int second =
            ledger::SaveNewSession({QStringLiteral("2025 - 2026"), kNewStart, kNewStart.addDays(364)},
                                   m_first, 0, &documents::CarryForwardStockBalances)
                .sessionId;
        // The second year is booked on top of carried openings, so a residue kept by the first
        // carry-over would grow in the next one.
        book(second, QDate(2025, 9, 1));
        const int third =
            ledger::SaveNewSession({QStringLiteral("2026 - 2027"), QDate(2026, 7, 1), QDate(2027, 6, 30)},
                                   second, 0, &documents::CarryForwardStockBalances)
                .sessionId;
        // Makes sure that balances really were carried; on a session of zeros the check below
        // would prove little.
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ? AND ") +
                          ledger::holdsOpening(QStringLiteral("OpeningBal")),
                      {third}) > 0);
        // Looks at every money column in the database, not only at the openings. On failure the
        // message lists each column with its number of bad amounts.
        QVERIFY2(amountsWithAResidue().isEmpty(), qPrintable(amountsWithAResidue().join(QLatin1Char('\n'))));
    }

    void countsOnlyTheClosedSessionsVouchers() {
        // A voucher of a third, later session dated inside the period is no part of the closed one.
        const int second =
            ledger::SaveNewSession({QStringLiteral("2025 - 2026"), kNewStart, kNewStart.addDays(364)},
                                   m_first, 0, &documents::CarryForwardStockBalances)
                .sessionId;
        // Booked in the first session after the second was started, so these 40 are not in the
        // second's opening. A carry-forward that went by date alone would give the bank 40 + 5 =
        // 45 instead of 5.
        addVoucher(m_first, QDate(2025, 3, 1), QStringLiteral("JV-1"),
                   {{kBank, 40, "Dr"}, {kCashInHand, 40, "Cr"}});
        addVoucher(second, QDate(2025, 8, 1), QStringLiteral("JV-1"),
                   {{kBank, 5, "Dr"}, {kCashInHand, 5, "Cr"}});
        const int third =
            ledger::SaveNewSession({QStringLiteral("2026 - 2027"), QDate(2026, 7, 1), QDate(2027, 6, 30)},
                                   second, 0, &documents::CarryForwardStockBalances)
                .sessionId;
        QCOMPARE(accountOpening(third, kBank), 5.0);
    }

    // The closed session's closing stock, quantity and weight, as the stock figures of its last day
    // show it: stock in and out count, trading vouchers and Bejak bills move none.
    void carriesTheClosingStock() {
        const int apples = addProduct(1, QStringLiteral("Apples"));
        const int pears = addProduct(2, QStringLiteral("Pears"));
        const int plums = addProduct(3, QStringLiteral("Plums"));
        // An opening of 10 pieces weighing 3. Quantity and weight are unrelated on purpose, so
        // that mixing up the two columns would show.
        db::exec(QStringLiteral("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) "
                                "VALUES (?, ?, 10, 3)"),
                 {m_first, apples});
        addDocument(m_first, QStringLiteral("PURCHASE"), QDate(2025, 1, 1), apples, 5, 50);
        addDocument(m_first, QStringLiteral("SALES"), QDate(2025, 1, 2), apples, 3, 30);
        addDocument(m_first, QStringLiteral("STOCKIN"), QDate(2025, 1, 3), apples, 7, 70);
        addDocument(m_first, QStringLiteral("STOCKOUT"), QDate(2025, 1, 4), apples, 2, 20);
        // The figures are large, so a wrongly counted document of either type could not be missed
        // in the result.
        for (const char* type : {"PSV", "BEJAK"})
            addDocument(m_first, QString::fromLatin1(type), QDate(2025, 1, 3), apples, 100, 1000);
        // Dated on the new session's first day, so it must stay out of the closing stock.
        addDocument(m_first, QStringLiteral("PURCHASE"), kNewStart, apples, 1000, 1000);
        // Pears are only sold, never bought. The second document is dated on the session's last
        // day, which still counts.
        addDocument(m_first, QStringLiteral("SALES"), QDate(2025, 2, 1), pears, 4, 8);
        addDocument(m_first, QStringLiteral("STOCKOUT"), QDate(2025, 6, 30), pears, 1, 2);

        const int next =
            ledger::SaveNewSession({QStringLiteral("2025 - 2026"), kNewStart, kNewStart.addDays(364)},
                                   m_first, 0, &documents::CarryForwardStockBalances)
                .sessionId;

        // Quantity: 10 + 5 - 3 + 7 - 2 = 17.
        QCOMPARE(stockOpening(next, apples), 17.0);
        // -4 - 1 = -5: a negative stock is carried as it is, not raised to 0.
        QCOMPARE(stockOpening(next, pears), -5.0);
        QCOMPARE(stockOpening(next, plums), 0.0);
        // Weight is added up on its own: 3 + 50 - 30 + 70 - 20 = 73.
        QCOMPARE(stockWeight(next, apples), 73.0);
        QCOMPARE(stockWeight(next, pears), -10.0);
        // The carry-forward and the stock figures have to agree for each product listed.
        // stockAtDate leaves out the day it is given, so kNewStart asks for the stock at the end
        // of 30 June. The fixed numbers above keep both from being wrong in the same way.
        for (const documents::ProductStock& closing : documents::stockAtDate(m_first, kNewStart)) {
            QCOMPARE(stockOpening(next, static_cast<int>(closing.productId)), closing.quantity);
            QCOMPARE(stockWeight(next, static_cast<int>(closing.productId)), closing.weight);
        }
    }

    void newSessionTakesTheCurrentFlag() {
        const int next =
            ledger::SaveNewSession({QStringLiteral("  2025 - 2026  "), kNewStart, kNewStart.addDays(-1)},
                                   m_first, 0, &documents::CarryForwardStockBalances)
                .sessionId;
        QCOMPARE(count(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1")), next);
        // The query above reads a single value and would not notice a second flagged session, so
        // the number of flags is checked as well.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo WHERE CurrentSession = 1")), 1);
        // Stored trimmed, an end before the start as entered.
        QCOMPARE(
            db::scalar(QStringLiteral("SELECT SessionTitle FROM SessionInfo WHERE SessionID = ?"), {next})
                .toString(),
            QStringLiteral("2025 - 2026"));
        // The working date stays where it was.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances")), 1);
    }

    void failedSaveLeavesNothing() {
        // The carry-forward fails after the old flag was cleared and the new rows were made: all of
        // it goes back.
        const ledger::StockCarryForward failing = [](int, int, const QDate&) {
            // Takes the place of the stock step and fails with the error type the database layer
            // uses.
            throw db::DbError(QStringLiteral("the stock could not be carried"));
        };
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 ledger::SaveNewSession({QStringLiteral("2025 - 2026"), kNewStart, kNewStart},
                                                        m_first, 0, failing));
        // The flag is back on the old session. If the save were not one transaction, no session or
        // the unfinished new one could be current.
        QCOMPARE(count(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1")),
                 m_first);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID <> ?"), {m_first}), 0);
    }

    // Every refusal of the two session windows, and the dates a second program may leave out, handed
    // to the core with no window: the window's message and focus, nothing written. `path`: a new
    // session, a change to the first one, or a first session started again.
    void windowRefusalsHoldInTheStore_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A default QDate is null and stands for a date left out. `to` is 30 June 2026.
        const QDate none, to = kNewStart.addDays(364);
        // The focus is the object name of the control the user has to correct. The two windows
        // enter the title in different controls and word their messages differently, so equal
        // mistakes have different expectations. Blanks at the ends of a message are part of it.
        const QString title = QStringLiteral("txt_SessionTitle"), list = QStringLiteral("dbc_Session");
        const QString noFrom = QStringLiteral("Please Enter The Session Starting Date");
        const QString noTo = QStringLiteral("Please Enter The Session Ending Date");
        QTest::newRow("new, no title")
            << "new"
            << "" << kNewStart << to << none << " Please Enter The Session Title " << title;
        QTest::newRow("new, blanks") << "new"
                                     << "   " << kNewStart << to << none << " Please Enter The Session Title "
                                     << title;
        // The stored title has no blanks around it: titles are compared trimmed.
        QTest::newRow("new, a title taken")
            << "new"
            << " 2024 - 2025 " << kNewStart << to << none << "This Session Title Already Exists" << title;
        // With both dates missing, the starting date is reported first.
        QTest::newRow("new, no dates") << "new"
                                       << "2025 - 2026" << none << none << none << noFrom << "dtp_DateFrom";
        QTest::newRow("new, no end") << "new"
                                     << "2025 - 2026" << kNewStart << none << none << noTo << "dtp_DateTo";
        QTest::newRow("change, no title")
            << "change"
            << "" << kFirstFrom << kFirstTo << none << " Please Enter The Session Title " << title;
        QTest::newRow("change, no dates")
            << "change"
            << "2024 - 2025" << none << none << none << noFrom << "dtp_DateFrom";
        QTest::newRow("first, no title")
            << "first"
            << "" << kNewStart << to << kNewStart << "Please Enter a Valid Session Title....." << list;
        QTest::newRow("first, a title taken")
            << "first"
            << "2024 - 2025" << kNewStart << to << kNewStart
            << "This Session Title Already Exists.....Please Enter a Different Session Title" << list;
        // 30 June 2025, one day before the session begins. The row after it takes one day past the
        // end, so both limits are tested at their edge.
        QTest::newRow("first, start before the session")
            << "first"
            << "2025 - 2026" << kNewStart << to << kNewStart.addDays(-1)
            << "Start Working Date can not less then Session Start Date..."
            << "dtp_StartDate";
        QTest::newRow("first, start after the session")
            << "first"
            << "2025 - 2026" << kNewStart << to << to.addDays(1)
            << "Start Working Date can not greater then Session End Date..."
            << "dtp_StartDate";
        // This session would end on 1 July 2024, the day the stored one starts. Its working date
        // of 30 June lies inside its own period, so the clash with the stored session is the only
        // reason left.
        QTest::newRow("first, a session starts on its end")
            << "first"
            << "2023 - 2024" << kFirstFrom.addDays(-365) << kFirstFrom << kFirstFrom.addDays(-1)
            << "Sorry, same working Date Session already exist ..."
            << "CmdCancel";
        // One day earlier than in the row above: it ends on 30 June 2024, before the stored
        // session starts, and gets the other message.
        QTest::newRow("first, a session starts after its end")
            << "first"
            << "2023 - 2024" << kFirstFrom.addDays(-366) << kFirstFrom.addDays(-1) << kFirstFrom.addDays(-2)
            << "Sorry, back date Session Closing not allowed ..."
            << "CmdCancel";
        QTest::newRow("first, no dates") << "first"
                                         << "2025 - 2026" << none << none << none << noFrom << "dtp_DateFrom";
        QTest::newRow("first, no start")
            << "first"
            << "2025 - 2026" << kNewStart << to << none << "Please Enter The Start Working Date"
            << "dtp_StartDate";
    }
    void windowRefusalsHoldInTheStore() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, start);
        std::optional<frame::Refusal> refused;
        // Each path calls the function behind one kind of save. All three report a refusal in the
        // same member, so the checks below serve every row.
        if (path == QStringLiteral("new"))
            refused =
                ledger::SaveNewSession({title, from, to}, m_first, 0, &documents::CarryForwardStockBalances)
                    .refused;
        else if (path == QStringLiteral("change"))
            refused = ledger::UpdateSession(m_first, {title, from, to}).refused;
        else
            refused = ledger::startFirstSession({title, from, to, start}, m_first,
                                                static_cast<qint64>(frame::AppSettings.DailyBalancesID))
                          .refused;
        // Has to come first: on failure it leaves the test, so the empty optional is not read
        // below.
        QVERIFY(refused.has_value());
        QTEST(refused->message, "message");
        QTEST(refused->focus, "focus");
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);
        // Finds the first session by its old title, dates and flag in one query, so a change to
        // any of them gives 0. The count above would not notice a refused change that was written
        // all the same.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo WHERE SessionTitle = '2024 - 2025' AND "
                                 "SessionFrom = ? AND SessionTo = ? AND CurrentSession = 1"),
                  {kFirstFrom, kFirstTo}),
            1);
        // A refused first session must not have moved the working date or added a second current
        // one.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1")), 1);
    }

    void titleChecks_data() {
        // QTest builds this table before init has stored the session, so its id cannot be written
        // here. -1 stands for m_first and is replaced in the test; 0 leaves no session out.
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("except");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QString() << 0 << int(ledger::SessionEntryCheck::EmptyTitle);
        QTest::newRow("blanks") << QStringLiteral("   ") << 0 << int(ledger::SessionEntryCheck::EmptyTitle);
        QTest::newRow("same with blanks")
            << QStringLiteral(" 2024 - 2025 ") << 0 << int(ledger::SessionEntryCheck::DuplicateTitle);
        // A session may keep its own title: the row with the excepted id is not counted as a
        // duplicate.
        QTest::newRow("own title on update")
            << QStringLiteral("2024 - 2025") << -1 << int(ledger::SessionEntryCheck::Ok);
        // Fails if the title is put into the SQL text instead of being bound.
        QTest::newRow("apostrophe") << QStringLiteral("Owner's 2025") << 0
                                    << int(ledger::SessionEntryCheck::Ok);
        QTest::newRow("fifty letters")
            << QString(50, QLatin1Char('y')) << 0 << int(ledger::SessionEntryCheck::Ok);
        // With the row above it sets the limit: 50 letters are accepted, 51 are not.
        QTest::newRow("fifty-one letters")
            << QString(51, QLatin1Char('y')) << 0 << int(ledger::SessionEntryCheck::TitleNotStorable);
        QTest::newRow("a NUL") << QStringLiteral("2025") + QChar(u'\0') + QStringLiteral("26") << 0
                               << int(ledger::SessionEntryCheck::TitleNotStorable);
    }

    void titleChecks() {
        QFETCH(QString, title);
        QFETCH(int, except);
        QFETCH(int, expected);
        const int exceptId = except < 0 ? m_first : except;
        // Start and end are the same valid day, so only the title can decide the result.
        QCOMPARE(int(ledger::checkSessionEntry({title, kNewStart, kNewStart}, exceptId)), expected);
    }

    void windowStartsANewSession() {
        // The window takes the cash party from the settings, not from an argument, so it is set
        // before the save. Its 700 must not reach the new session.
        frame::AppSettings.CashPartyAccountNo = kCashParty;
        setOpening(m_first, kCashParty, 700);
        setOpening(m_first, kBank, 80);
        const int apples = addProduct(1, QStringLiteral("Apples"));
        addDocument(m_first, QStringLiteral("PURCHASE"), QDate(2025, 1, 1), apples, 5, 50);
        // Copied before the save, to check first the dates the window proposes and later that the
        // working date did not move.
        const QDate working = frame::AppSettings.WorkingDate;
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral(" Sessions Information"));
        QCOMPARE(status(), QStringLiteral("Record(s) : 1/1"));
        QCOMPARE(grid()->rowCount(), 1);
        QVERIFY(button("cmd_Edit")->isEnabled());
        QVERIFY(!title()->isEnabled());

        // The same button opens an entry and saves it, and cmd_Close turns into Cancel. The
        // captions tell which of the two a click will do, so they are checked before the next one.
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(button("cmd_New")->text(), QStringLiteral("&Save"));
        QCOMPARE(button("cmd_Close")->text(), QStringLiteral("&Cancel"));
        QCOMPARE(status(), QStringLiteral("New Record:2/2"));
        // From the working date of 20 June 2025 the window proposes 21 June 2025 to 20 June 2026:
        // 365 days with both ends counted.
        QCOMPARE(date("dtp_DateFrom")->date(), working.addDays(1));
        QCOMPARE(date("dtp_DateTo")->date(), working.addDays(365));

        // Not while an entry is open.
        m_form->close();
        // close() is refused with a message and the window stays open, so an entry cannot be lost
        // by closing it.
        QCOMPARE(m_box->lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
        QVERIFY(m_form->isVisible());

        // The title is still empty, so this save is refused and the entry stays open for the next
        // tries.
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_box->lastText(), QStringLiteral(" Please Enter The Session Title "));
        // Typed with a leading blank: it still counts as the stored title.
        QTest::keyClicks(title(), QStringLiteral(" 2024 - 2025"));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_box->lastText(), QStringLiteral("This Session Title Already Exists"));
        QCOMPARE(m_box->messages().last().title, QStringLiteral("Repetation Discouraged"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")), 1);

        title()->clear();
        QTest::keyClicks(title(), QStringLiteral("2025 - 2026"));
        // The proposed start was 21 June, inside the first session. Moved to 1 July, it puts the
        // purchase and both openings before the cut-off.
        date("dtp_DateFrom")->setDate(kNewStart);
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(
            m_box->lastText(),
            QStringLiteral("Congratulations..., New Accounting Session Has Been Successfully Started..."));
        // The window deletes itself through the event loop after the save, so the check waits for
        // the QPointer to become null.
        QTRY_VERIFY(!m_form);

        const int next = static_cast<int>(
            count(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1")));
        QVERIFY(next != m_first);
        // The running program has switched to the new session without loading its settings again,
        // while the working date stays the same.
        QCOMPARE(frame::AppSettings.SessionID, next);
        QCOMPARE(frame::AppSettings.SessionTitle, QStringLiteral("2025 - 2026"));
        QCOMPARE(frame::AppSettings.WorkingDate, working);
        QCOMPARE(accountOpening(next, kBank), 80.0);
        QCOMPARE(accountOpening(next, kCashParty), 0.0);
        // No carry-forward function was passed in this test: the window used the one registered in
        // initTestCase.
        QCOMPARE(stockOpening(next, apples), 5.0);
        QCOMPARE(stockWeight(next, apples), 50.0);
    }

    void windowEditsAndCancels() {
        open();
        // Editing is confirmed first. No answer was set, and the recorder's reply lets the edit go
        // on.
        QTest::mouseClick(button("cmd_Edit"), Qt::LeftButton);
        QCOMPARE(m_box->lastText(), QStringLiteral("Are you sure you want to Edit this Record..."));
        QCOMPARE(button("cmd_New")->text(), QStringLiteral("&Update"));
        // Locked during an edit, so another row cannot be chosen under the open entry.
        QVERIFY(!grid()->isEnabled());
        // Selected first, so that typing replaces the old title instead of adding to it.
        title()->selectAll();
        QTest::keyClicks(title(), QStringLiteral("Owner's year"));
        date("dtp_DateTo")->setDate(QDate(2025, 7, 31));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(button("cmd_New")->text(), QStringLiteral("&New"));
        // Column 1 shows the title and column 3 the end date. The list has to show the saved
        // values without the window being opened again.
        QCOMPARE(grid()->item(0, 1)->text(), QStringLiteral("Owner's year"));
        QCOMPARE(grid()->item(0, 3)->text(), QStringLiteral("31-Jul-2025"));
        QCOMPARE(db::scalar(QStringLiteral("SELECT SessionTitle FROM SessionInfo")).toString(),
                 QStringLiteral("Owner's year"));

        // The answer is set before the click, because the box opens and is answered while the
        // click is being handled.
        m_box->answer(ui::MsgResult::Yes);
        QTest::mouseClick(button("cmd_Edit"), Qt::LeftButton);
        // An unsaved change: after the cancel the field has to show the stored title again.
        title()->clear();
        m_box->answer(ui::MsgResult::Yes);
        QTest::mouseClick(button("cmd_Close"), Qt::LeftButton);
        QCOMPARE(m_box->lastText(), QStringLiteral("Do you want to Cancel Current Operation"));
        QCOMPARE(m_form->mode(), ledger::frm_SessionClosing::Mode::Browse);
        QCOMPARE(title()->text(), QStringLiteral("Owner's year"));
        // Back in browse mode the same button closes the window instead of cancelling.
        QTest::mouseClick(button("cmd_Close"), Qt::LeftButton);
        QTRY_VERIFY(!m_form);
    }

private:
    // Creates the window through the registry, as registered in initTestCase. It has no parent to
    // delete it, so it either deletes itself on closing or is deleted in cleanup. The tests touch
    // its controls only after this call.
    void open() {
        QWidget* form = frame::FormRegistry::instance().create(QStringLiteral("frm_SessionClosing"), nullptr);
        m_form = qobject_cast<ledger::frm_SessionClosing*>(form);
        QVERIFY(m_form);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.data()));
        QCoreApplication::processEvents(); // the first activation fills the window
    }
    // Controls are found by their object names, so renaming one in the window has to be followed
    // here; findChild returns null for an unknown name.
    QPushButton* button(const char* name) const {
        return m_form->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QDateEdit* date(const char* name) const {
        return m_form->findChild<QDateEdit*>(QString::fromLatin1(name));
    }
    QLineEdit* title() const { return m_form->findChild<QLineEdit*>(QStringLiteral("txt_SessionTitle")); }
    QTableWidget* grid() const { return m_form->findChild<QTableWidget*>(QStringLiteral("Grid")); }
    QString status() const {
        return m_form->findChild<QStatusBar*>(QStringLiteral("stb_Message"))->currentMessage();
    }

    // The id of the session that init starts, new for every test and data row.
    int m_first = 0;
    std::unique_ptr<MsgBoxRecorder> m_box;
    // Does not own the window. It becomes null when the window is destroyed, which is how the
    // tests see that it has closed.
    QPointer<ledger::frm_SessionClosing> m_form;
};

// Needs the full widget application because of the sessions window, unlike a test of the core
// alone.
QTEST_MAIN(TestSessions)
#include "tst_sessions.moc"
