// The one posting path: refused drafts write nothing, balanced drafts are written with their number
// drawn inside the transaction, updates keep the voucher's key and number, unposting removes header
// and lines, and the closing's poster marks its vouchers.
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/Posting.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QSemaphore>
#include <QSqlError>
#include <QtTest>
#include <thread>

using db::Currency;
using ledger::PostingRefused;
using ledger::VoucherDraft;
using ledger::VoucherSeries;
using testsupport::count;
namespace fx = testsupport::fixture;

// Registers the enum with Qt's meta-type system, which QTest needs to keep it in a data column and
// QFETCH to read it back. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(ledger::PostingRefused::Reason)

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// Amounts are given as decimal text, so a value such as 1234.5678 reaches Currency without passing
// through a double.
Currency money(const char* text) {
    return Currency::fromString(str(text));
}

// init adds kBank and kRent but not this account, so it has to be there once the schema and the
// current session are set up; without it each posted draft would fail on its credit line.
constexpr db::AccountNo kCash = 120001;
constexpr db::AccountNo kBank = 120002;
constexpr db::AccountNo kRent = 120003;
// Lies five days before the clock that init fixes and just after the end of m_other's period, 30
// June 2025.
const QDate kDay(2025, 7, 5);

// The stored lines as "account amount side description", in the order written.
QStringList storedLines(qint64 voucherId) {
    // The tests compare the result as a list, so the order has to be fixed. The growing
    // VoucherDetailID gives the order in which the lines were inserted.
    const db::Recordset rows = db::Recordset::open(
        str("SELECT AccountNo, Amount, DrOrCr, Description FROM VoucherDetails WHERE VoucherID = ? "
            "ORDER BY VoucherDetailID"),
        {voucherId});
    QStringList out;
    // The four-argument arg() fills all places in one pass, so a "%1" inside a description would
    // not be replaced again. A line without description ends in a blank after its side, as in
    // "120001 234.5678 Cr ".
    for (int r = 0; r < rows.recordCount(); ++r)
        out << str("%1 %2 %3 %4")
                   .arg(rows.at(r, str("AccountNo")).toString(),
                        Currency::fromVariant(rows.at(r, str("Amount"))).toPlainString(),
                        rows.at(r, str("DrOrCr")).toString(), rows.at(r, str("Description")).toString());
    return out;
}

// A column name cannot be bound as a parameter, so it is put into the SQL text. Pass only literals
// from the tests; the voucher id is bound.
QVariant header(qint64 voucherId, const char* column) {
    return db::scalar(str("SELECT %1 FROM Voucher WHERE VoucherID = ?").arg(str(column)), {voucherId});
}

} // namespace

// init runs before every test and every data row, so each one starts with no vouchers and the
// first number drawn in a series is 1. Tests may therefore count whole tables instead of looking
// for their own rows.
class TestPosting : public QObject {
    Q_OBJECT

    int m_session = 0;
    // A second session beside the current one. It shows that numbers are counted per session and
    // that an update leaves a voucher in the session it was posted to.
    int m_other = 0;

    // A draft that posts as it stands: 500 debit on kRent, then 500 credit on kCash. Tests change
    // one thing in it, so that a refusal or a stored value has one cause. Number 0 asks for the
    // next free number. Tests rely on the debit being lines[0] and the credit coming last.
    VoucherDraft draft(VoucherSeries series = VoucherSeries::JV, int number = 0) const {
        VoucherDraft d;
        d.series = series;
        d.number = number;
        d.sessionId = m_session;
        d.date = kDay;
        d.description = str("Rent for July");
        d.debit(kRent, money("500"), str("July"));
        d.credit(kCash, money("500"), str("Paid"));
        return d;
    }

    // A member cannot be a default argument, so 0 stands for m_session.
    void addVoucher(const char* voucherNo, int session = 0) {
        fx::addVoucher(session ? session : m_session, str(voucherNo), kDay, {});
    }

private Q_SLOTS:
    // The order matters: the session is stored before the accounts that are linked to its id, and
    // the settings are loaded once all of it is in the database. The fixed clock keeps the results
    // independent of the day the tests run.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(QDate(2025, 7, 10), QTime(9, 30)));
        m_session = fx::addCurrentSession();
        m_other = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                 QDate(2024, 7, 1), false);
        fx::addAccount(kBank, str("Bank Alfa"), 120000, false, {m_session});
        fx::addAccount(kRent, str("Rent"), 120000, false, {m_session});
        frame::LoadApplicationSettings();
    }
    void cleanup() { db::clock::setFixed({}); }
    void cleanupTestCase() { db::closeShared(); }

    // ---- refusals ----

    void refusedDraftWritesNothing_data() {
        // The entries are applied in order. "Nul" changes the line added last, so it has to follow
        // a "Dr" or "Cr" entry; "Long" changes the voucher's own description and can stand
        // anywhere.
        QTest::addColumn<QStringList>("lines"); // "Dr 500" / "Cr 499.9999"; "Nul", "Long": bad texts
        QTest::addColumn<PostingRefused::Reason>("reason");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("callerTransaction");
        const QString unequal = str("Total Debit And Total Credit Amount Must Be Equal...");
        using R = PostingRefused::Reason;
        // 500 against 499.9999 differs by 0.0001, the smallest step of a four-place amount, so the
        // totals are compared without any tolerance.
        QTest::newRow("a ten-thousandth more debit")
            << QStringList{str("Dr 500"), str("Cr 499.9999")} << R::Unbalanced << unequal << false;
        QTest::newRow("credits only, in the caller's transaction")
            << QStringList{str("Cr 10"), str("Cr 5")} << R::Unbalanced << unequal << true;
        // 100 + 0 debit equals 100 credit, so the totals give no reason to refuse and only the
        // check of the single line can.
        QTest::newRow("a zero line that balances")
            << QStringList{str("Dr 100"), str("Cr 100"), str("Dr 0")} << R::ZeroLine
            << str("Account Amount is Missing...") << false;
        // Both totals are 0 and so equal: a draft of nothing but zeros must not pass as balanced.
        QTest::newRow("a zero line, in the caller's transaction")
            << QStringList{str("Cr 0"), str("Dr 0")} << R::ZeroLine << str("Account Amount is Missing...")
            << true;
        QTest::newRow("a NUL in the remarks")
            << QStringList{str("Dr 100"), str("Cr 100"), str("Nul")} << R::TextNotStorable
            << str("The line's Remarks holds a character that can't be saved; please type it again.")
            << false;
        // 256 characters are one more than the column holds, which pins the limit exactly.
        QTest::newRow("remarks longer than their column")
            << QStringList{str("Dr 100"), str("Cr 100"), str("Long")} << R::TextNotStorable
            << str("The Remarks is too long: it can hold at most 255 characters.") << true;
        // The debits add up to 100 - 100 = 0 and there are no credits, so the draft balances and
        // only the sign of the second line is wrong.
        QTest::newRow("a negative line that balances")
            << QStringList{str("Dr 100"), str("Dr -100")} << R::NegativeLine
            << str("A voucher line cannot carry a negative amount.") << false;
    }
    void refusedDraftWritesNothing() {
        QFETCH(QStringList, lines);
        QFETCH(PostingRefused::Reason, reason);
        QFETCH(QString, message);
        QFETCH(bool, callerTransaction);
        VoucherDraft d = draft(VoucherSeries::CP);
        d.lines.clear();
        for (const QString& line : lines) {
            const QStringList parts = line.split(QLatin1Char(' '));
            // Only "Dr" and "Cr" entries have an amount in parts[1]. The NUL is added as a QChar
            // because str() reads its text only up to the first NUL and would drop the rest.
            if (parts[0] == str("Nul"))
                d.lines.last().description = str("Paid") + QChar(u'\0') + str("in full");
            else if (parts[0] == str("Long"))
                d.description = QString(256, QLatin1Char('x'));
            else if (parts[0] == str("Dr"))
                d.debit(kRent, Currency::fromString(parts[1]));
            else
                d.credit(kCash, Currency::fromString(parts[1]));
        }
        // Only the rows that ask for it get an outer transaction. If a check fails and returns
        // early, the destructor rolls it back, so nothing stays open for the next row.
        std::optional<db::Transaction> tx;
        if (callerTransaction) {
            tx.emplace();
            db::exec(str("UPDATE gen_AppConfig SET Cash = ?"), {kBank}); // the caller's own work
        }
        // Only PostingRefused is caught. A db::DbError would leave the test and fail it, so the
        // draft has to be refused by the posting code's own checks and not by a constraint of the
        // database.
        try {
            ledger::post(d);
            QFAIL("the draft was written");
        } catch (const PostingRefused& refused) {
            QCOMPARE(refused.reason(), reason);
            QCOMPARE(refused.refusal().message, message);
        }
        if (tx) {
            // The caller's transaction is still usable and keeps its work.
            QCOMPARE(count(str("SELECT Cash FROM gen_AppConfig")), kBank);
            // Committed before the tables are counted, so a row that the refused draft had left in
            // this transaction would become permanent and show up in the counts below.
            tx->commit();
        }
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
        // tx still exists as an object here, but its commit has ended the transaction. In the rows
        // without one, this shows that post() left none of its own open.
        QVERIFY(!db::Transaction::isOpen());
        // The number was not used.
        QCOMPARE(ledger::post(draft(VoucherSeries::CP)).voucherNo, str("CP-1"));
    }

    // ---- posting ----

    void postWritesHeaderAndLines() {
        VoucherDraft d = draft(VoucherSeries::BP);
        d.businessUnitId = 1;
        d.bankId = kBank;
        d.dailyBalancesId = ledger::GetDailyBalancesID(QDate(2025, 7, 1));
        d.readOnly = true;
        d.lines.clear();
        // One debit against two credits: 1000 + 234.5678 = 1234.5678. The four decimals show that
        // nothing is rounded on the way, and the apostrophe that a text reaches the column
        // unchanged.
        d.debit(kRent, money("1234.5678"), str("Ali's rent"));
        d.credit(kBank, money("1000"), str("cheque"));
        d.credit(kCash, money("234.5678"));
        const ledger::PostedVoucher posted = ledger::post(d);
        QVERIFY(posted.voucherId > 0);
        QCOMPARE(posted.number, 1);
        QCOMPARE(posted.voucherNo, str("BP-1"));
        QCOMPARE(header(posted.voucherId, "VoucherNo").toString(), str("BP-1"));
        QCOMPARE(db::Recordset::toDate(header(posted.voucherId, "VoucherDate")), kDay);
        QCOMPARE(header(posted.voucherId, "SessionID").toInt(), m_session);
        QCOMPARE(header(posted.voucherId, "Description").toString(), str("Rent for July"));
        QCOMPARE(header(posted.voucherId, "BusinessUnitID").toInt(), 1);
        QCOMPARE(header(posted.voucherId, "BankId").toLongLong(), kBank);
        // Without this check the comparison below could pass with 0 on both sides, which is also
        // what a voucher without a working-date row stores.
        QVERIFY(d.dailyBalancesId > 0);
        QCOMPARE(header(posted.voucherId, "DailyBalancesID").toLongLong(), d.dailyBalancesId);
        QCOMPARE(header(posted.voucherId, "ReadOnly").toInt(), 1);
        QCOMPARE(header(posted.voucherId, "PostedByClosing").toInt(), 0);
        // The extra parentheses keep the commas of the braced list from being read as separate
        // arguments of the QCOMPARE macro.
        QCOMPARE(storedLines(posted.voucherId),
                 (QStringList{str("120003 1234.5678 Dr Ali's rent"), str("120002 1000 Cr cheque"),
                              str("120001 234.5678 Cr ")}));

        // Without unit and bank the columns stay empty; without a working-date row it is 0.
        const ledger::PostedVoucher plain = ledger::post(draft());
        QVERIFY(header(plain.voucherId, "BusinessUnitID").isNull());
        QVERIFY(header(plain.voucherId, "BankId").isNull());
        QCOMPARE(header(plain.voucherId, "DailyBalancesID").toInt(), 0);
        QCOMPARE(header(plain.voucherId, "ReadOnly").toInt(), 0);
    }

    // `current` and `other` are the numbers stored in m_session and m_other before posting. The
    // series travels as an int, so its enum needs no meta-type. A proposed 0 asks for a drawn
    // number.
    void numbering_data() {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("other");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("proposed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drawn after the highest")
            << QStringList{str("CP-3")} << QStringList{} << int(VoucherSeries::CP) << 0 << str("CP-4");
        QTest::newRow("other session's numbers do not count")
            << QStringList{} << QStringList{str("JV-7")} << int(VoucherSeries::JV) << 0 << str("JV-1");
        // 5 is kept although the highest is 1: a proposed number may leave a gap, here 2 to 4.
        QTest::newRow("a free proposed number is kept")
            << QStringList{str("BR-1")} << QStringList{} << int(VoucherSeries::BR) << 5 << str("BR-5");
        QTest::newRow("a taken proposed number moves on")
            << QStringList{str("BP-1"), str("BP-2")} << QStringList{} << int(VoucherSeries::BP) << 1
            << str("BP-3");
        // 2 is taken and 3 would be free, but the voucher gets 9 + 1 = 10: a taken number moves
        // behind the highest, not into the next gap.
        QTest::newRow("taken, moves past the highest")
            << QStringList{str("PV-2"), str("PV-9")} << QStringList{} << int(VoucherSeries::PV) << 2
            << str("PV-10");
        // One below the largest 32-bit int. It is accepted because the number after it,
        // 2147483647, still fits.
        QTest::newRow("the highest number leaves room for one more")
            << QStringList{} << QStringList{} << int(VoucherSeries::CP) << 2147483646 << str("CP-2147483646");
    }
    void numbering() {
        QFETCH(QStringList, current);
        QFETCH(QStringList, other);
        QFETCH(int, series);
        QFETCH(int, proposed);
        QFETCH(QString, expected);
        for (const QString& no : current)
            fx::addVoucher(m_session, no, kDay, {});
        for (const QString& no : other)
            fx::addVoucher(m_other, no, kDay, {});
        // Earlier work of the caller's transaction survives a retry.
        db::Transaction tx;
        // A mark to look for after the commit. If a taken number were handled by rolling back the
        // whole transaction, this update would be lost with it.
        db::exec(str("UPDATE gen_AppConfig SET Cash = ?"), {kBank});
        const ledger::PostedVoucher posted = ledger::post(draft(VoucherSeries(series), proposed));
        tx.commit();
        QCOMPARE(posted.voucherNo, expected);
        // mid(3) cuts off the two letters of the series and the hyphen, so "CP-4" gives 4.
        QCOMPARE(posted.number, expected.mid(3).toInt());
        QCOMPARE(header(posted.voucherId, "VoucherNo").toString(), expected);
        // Exactly two lines: a second try at the number must not write the draft's lines again.
        QCOMPARE(storedLines(posted.voucherId).size(), 2);
        QCOMPARE(count(str("SELECT Cash FROM gen_AppConfig")), kBank);
    }

    // A number at the top of the range would leave the series no next number: refused, typed or
    // drawn, and the series stays usable below it.
    void numberWithoutRoomForTheNextIsRefused_data() {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<int>("proposed");
        QTest::newRow("typed") << QStringList{} << 2147483647;
        // The highest is 2147483646, so the number drawn would be 2147483647, the same one that is
        // refused when typed.
        QTest::newRow("drawn after the highest") << QStringList{str("CP-2147483646")} << 0;
        // Here highest + 1 does not even fit an int. The outcome has to be the same refusal, not a
        // wrapped number or a database error.
        QTest::newRow("stored at the top before the check") << QStringList{str("CP-2147483647")} << 0;
    }
    void numberWithoutRoomForTheNextIsRefused() {
        QFETCH(QStringList, current);
        QFETCH(int, proposed);
        for (const QString& no : current)
            fx::addVoucher(m_session, no, kDay, {});
        try {
            ledger::post(draft(VoucherSeries::CP, proposed));
            QFAIL("the number was accepted");
        } catch (const PostingRefused& refused) {
            QCOMPARE(refused.reason(), PostingRefused::Reason::NumberTooLarge);
        }
        // current.size() is what the loop stored, 0 or 1, so the refused draft added no header.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), static_cast<qint64>(current.size()));
        QCOMPARE(ledger::post(draft(VoucherSeries::CP, 12)).voucherNo, str("CP-12"));
    }

    // A text may quote the voucher's number, which is known only once it is drawn. The draft says
    // "No. 1", but CP-1 is taken and 2 is drawn, so both texts have to be stored as "No. 2".
    void textsQuoteTheNumberDrawn() {
        addVoucher("CP-1");
        VoucherDraft d = draft(VoucherSeries::CP);
        d.description = str("No. 1");
        d.lines[0].description = str("No. 1");
        // Called with a text and the number drawn, for the voucher's description as well as for
        // those of the lines. A text that quotes no number, such as "Paid", has to come back
        // unchanged.
        d.numberInTexts = [](const QString& text, int number) {
            return text == str("No. 1") ? str("No. ") + QString::number(number) : text;
        };
        const ledger::PostedVoucher posted = ledger::post(d);
        QCOMPARE(posted.voucherNo, str("CP-2"));
        QCOMPARE(header(posted.voucherId, "Description").toString(), str("No. 2"));
        QCOMPARE(storedLines(posted.voucherId),
                 (QStringList{str("120003 500 Dr No. 2"), str("120001 500 Cr Paid")}));
    }

    void joinsTheCallersTransactionOrOpensItsOwn() {
        {
            // Never committed, so leaving the block rolls back. post() finds this transaction
            // open, works inside it and must not end it.
            db::Transaction tx;
            ledger::post(draft());
            QVERIFY(db::Transaction::isOpen());
            // Rolled back with the caller's work: the posting committed nothing of its own.
        }
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
        // The rolled back voucher gave its number back, so this one is JV-1 again.
        const ledger::PostedVoucher posted = ledger::post(draft());
        QVERIFY(!db::Transaction::isOpen());
        QCOMPARE(posted.voucherNo, str("JV-1"));
        QCOMPARE(storedLines(posted.voucherId).size(), 2);
    }

    void databaseErrorsReachTheCaller() {
        VoucherDraft noSession = draft();
        // No session has this id. The failure comes from the database and keeps its type: it is
        // not turned into a PostingRefused.
        noSession.sessionId = 987654;
        QVERIFY_THROWS_EXCEPTION(db::DbError, ledger::post(noSession));
        VoucherDraft noAccount = draft();
        // The lines need the id of the stored header, so the header is already written when this
        // account is rejected, and post() has to take it back.
        noAccount.lines[0].accountNo = 999999;
        QVERIFY_THROWS_EXCEPTION(db::DbError, ledger::post(noAccount));
        // Neither header nor any line remains of the voucher whose line failed.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
    }

    // Another workstation saves first and holds its transaction open a moment; this poster waits
    // for it and takes the number after it.
    void concurrentPostersGetDifferentNumbers() {
        // Lets the main thread start posting only once the other one has inserted its voucher and
        // still holds its transaction open.
        QSemaphore inserted;
        // Both strings are written by the other thread and read only after join(), so they need no
        // lock. Its errors are carried out in `failure` and checked by the test's own thread.
        QString otherNo;
        QString failure;
        std::thread other([&] {
            const QString name = str("second_poster");
            {
                try {
                    // Opened inside the thread because Qt allows a connection to be used only by
                    // the thread that created it.
                    QSqlDatabase second = testsupport::openSecondConnection(name);
                    db::Transaction tx(second);
                    // Taken before the highest number is read. Without the lock both posters could
                    // read the same highest number and draw the same next one.
                    db::lockForNumbering(str("Voucher"), str("VoucherID"), second);
                    // SUBSTR from position 4 skips "CP-". With no CP voucher in the session MAX is
                    // NULL, and COALESCE makes the number 1.
                    const int n =
                        db::scalar(str("SELECT COALESCE(MAX(CAST(SUBSTR(VoucherNo, 4) AS INTEGER) + 1), 1) "
                                       "FROM Voucher WHERE SessionID = ? AND VoucherNo LIKE 'CP-%'"),
                                   {m_session}, second)
                            .toInt();
                    otherNo = str("CP-") + QString::number(n);
                    db::exec(str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID) VALUES (?, ?, ?)"),
                             {otherNo, kDay, m_session}, second);
                    inserted.release();
                    // Gives post() time to reach the lock while it is still held. If the main
                    // thread is slower than that, the numbers come out the same, only without the
                    // wait.
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    tx.commit();
                } catch (const db::DbError& e) {
                    failure = e.message();
                    // Without this release a failure before the insert would leave the main thread
                    // waiting in acquire() for ever.
                    inserted.release();
                }
            }
            // The inner block has by now destroyed `second` and the transaction; Qt wants no
            // handle on a connection left when it is removed.
            QSqlDatabase::removeDatabase(name);
        });
        inserted.acquire();
        ledger::PostedVoucher mine;
        try {
            mine = ledger::post(draft(VoucherSeries::CP));
        } catch (...) {
            // A std::thread destroyed while still joinable ends the program, so it is joined
            // before the exception leaves the test.
            other.join();
            throw;
        }
        other.join();
        QCOMPARE(failure, QString());
        QCOMPARE(otherNo, str("CP-1"));
        QCOMPARE(mine.voucherNo, str("CP-2"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE SessionID = ?"), {m_session}), 2);
    }

    // ---- update and unpost ----

    void updateRewritesInPlace() {
        VoucherDraft d = draft(VoucherSeries::JV);
        // The read-only flag and the closing's mark are set here so that the update can be seen to
        // keep both.
        d.readOnly = true;
        const ledger::PostedVoucher posted = ledger::VoucherPoster(ledger::PostedBy::DailyClosing).post(d);
        // A bystander, JV-2: the update replaces lines and must touch only those of its own
        // voucher.
        const ledger::PostedVoucher kept = ledger::post(draft());

        // Built from nothing instead of copied from `d`, so its readOnly is not the one that was
        // posted.
        VoucherDraft changed;
        changed.date = kDay.addDays(2);
        changed.description = str("Changed");
        changed.businessUnitId = 1;
        changed.bankId = kBank;
        changed.dailyBalancesId = 77;
        changed.debit(kBank, money("75.25"), str("new"));
        changed.credit(kCash, money("75.25"));
        // Neither series, number, session nor the read-only flag is read.
        changed.series = VoucherSeries::CP;
        changed.number = 40;
        changed.sessionId = m_other;
        QVERIFY(ledger::update(posted.voucherId, changed));

        QCOMPARE(header(posted.voucherId, "VoucherNo").toString(), str("JV-1"));
        QCOMPARE(header(posted.voucherId, "SessionID").toInt(), m_session);
        QCOMPARE(header(posted.voucherId, "ReadOnly").toInt(), 1);
        QCOMPARE(header(posted.voucherId, "PostedByClosing").toInt(), 1);
        QCOMPARE(db::Recordset::toDate(header(posted.voucherId, "VoucherDate")), kDay.addDays(2));
        QCOMPARE(header(posted.voucherId, "Description").toString(), str("Changed"));
        QCOMPARE(header(posted.voucherId, "BusinessUnitID").toInt(), 1);
        QCOMPARE(header(posted.voucherId, "BankId").toLongLong(), kBank);
        QCOMPARE(header(posted.voucherId, "DailyBalancesID").toInt(), 77);
        QCOMPARE(storedLines(posted.voucherId),
                 (QStringList{str("120002 75.25 Dr new"), str("120001 75.25 Cr ")}));
        QCOMPARE(storedLines(kept.voucherId).size(), 2);

        // Refused or missing: nothing changes.
        const QStringList before = storedLines(posted.voucherId);
        // 75.25 debit now stands against 75.25 + 0.01 = 75.26 credit. The new description would
        // show up in the header if that were written before the draft is checked.
        VoucherDraft unbalanced = changed;
        unbalanced.description = str("Unbalanced");
        unbalanced.credit(kCash, money("0.01"));
        QVERIFY_THROWS_EXCEPTION(PostingRefused, ledger::update(posted.voucherId, unbalanced));
        QCOMPARE(storedLines(posted.voucherId), before);
        QCOMPARE(header(posted.voucherId, "Description").toString(), str("Changed"));
        // An unknown voucher is reported by false, not by an exception.
        QVERIFY(!ledger::update(987654, changed));
        // Two lines of the updated voucher and two of `kept`: old lines were replaced, not added
        // to.
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 4);
    }

    void unpostRemovesHeaderAndLines() {
        QList<qint64> ids;
        // Stores CP-1 to CP-3 and then removes the middle one, so that neighbours on both sides
        // could be hit by mistake. The highest number stays 3.
        for (int n = 1; n <= 3; ++n)
            ids << ledger::post(draft(VoucherSeries::CP)).voucherId;
        QVERIFY(ledger::unpost(ids[1]));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {ids[1]}), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {ids[1]}), 0);
        QCOMPARE(storedLines(ids[0]).size(), 2);
        QCOMPARE(storedLines(ids[2]).size(), 2);
        QVERIFY(!ledger::unpost(ids[1])); // nothing left to remove is no error
        // A gap stays a gap; the highest number freed is drawn again.
        const ledger::PostedVoucher fourth = ledger::post(draft(VoucherSeries::CP));
        QCOMPARE(fourth.voucherNo, str("CP-4"));
        QVERIFY(ledger::unpost(fourth.voucherId));
        QCOMPARE(ledger::post(draft(VoucherSeries::CP)).voucherNo, str("CP-4"));
    }

    void closingPosterMarksItsVouchers() {
        const ledger::VoucherPoster closing(ledger::PostedBy::DailyClosing);
        QCOMPARE(closing.postedBy(), ledger::PostedBy::DailyClosing);
        const qint64 marked = closing.post(draft(VoucherSeries::PV)).voucherId;
        // The free function posts the same draft without the mark, so the mark comes from the
        // poster and not from anything in the draft.
        const qint64 entered = ledger::post(draft(VoucherSeries::PV)).voucherId;
        QCOMPARE(header(marked, "PostedByClosing").toInt(), 1);
        QCOMPARE(header(entered, "PostedByClosing").toInt(), 0);
        VoucherDraft unbalanced = draft(VoucherSeries::PV);
        // Leaves 500 debit without a credit: the closing's poster runs the same checks as the free
        // function.
        unbalanced.lines.removeLast();
        QVERIFY_THROWS_EXCEPTION(PostingRefused, closing.post(unbalanced));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 2);
    }
};

// The posting code needs no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPosting)
#include "tst_posting.moc"
