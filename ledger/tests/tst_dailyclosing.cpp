// Closing the working date: its refusals, the stamping and locking, the postings through the
// registry with their rollback, the settings after the commit, and a closing done elsewhere first.
#include "documents/core/StockAtDate.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "ledger/FrmDailyClosing.h"
#include "ledger/Ledger.h"
#include "ledger/core/DailyClosing.h"
#include "ledger/core/DayPosting.h"
#include "ledger/core/Posting.h"
#include "ledger/core/Sessions.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QDateEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

using testsupport::MsgBoxRecorder;

namespace {

// The question asked before a closing. When the window refuses the date at once, this text is
// absent from the recorded messages.
const QString kConfirm = QStringLiteral("Are You Sure to close the Current Working Date.");
const QString kSuccess =
    QStringLiteral("Congratulations... You have Successfully Close the Current Working Date.");
// The working date that init() opens the session with. Most expectations are counted from it: the
// next working date is 11 March 2025.
const QDate kWorking(2025, 3, 10);

using testsupport::count;

// Inserts the voucher directly, past the posting path, so a test can choose any session, date and
// lock. ReadOnly 0 stands for a voucher entered by hand, 1 for a posted one; the closing stamps
// only the first kind.
qint64 addVoucher(int sessionId, const QDate& date, const QString& no, int readOnly = 0) {
    return db::insertReturningId(
        QStringLiteral(
            "INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID, ReadOnly) VALUES (?, ?, ?, ?) "
            "RETURNING VoucherID"),
        {no, date, sessionId, readOnly});
}

// The id of the working-date row that the voucher was closed with. A voucher that hasn't been
// stamped reads as 0.
qint64 voucherStamp(qint64 voucherId) {
    return count(QStringLiteral("SELECT DailyBalancesID FROM Voucher WHERE VoucherID = ?"), {voucherId});
}

// Files the document under the session held in the loaded settings, so a test that starts another
// session must reload the settings before calling this.
qint64 addDocument(const QString& type, const QDate& date, int readOnly) {
    return db::insertReturningId(
        QStringLiteral("INSERT INTO data_SalesInfo (Type, SessionID, SalesDate, ReadOnly) "
                       "VALUES (?, ?, ?, ?) RETURNING SalesID"),
        {type, frame::AppSettings.SessionID, date, readOnly});
}

// Reads a single value and so can't show whether two rows are marked current; tests that care
// about this count the rows as well.
QDate currentDate() {
    return db::scalar(QStringLiteral("SELECT DailyDate FROM DailyBalances WHERE CurrentDate = 1")).toDate();
}

// Posting stand-ins: each writes a voucher through the closing's poster as the real classes would,
// and fails when told to, or has its draft refused.
QStringList g_calls;
// A posting told to fail still writes its voucher first and then returns false, so the rollback
// has something to undo.
bool g_purchaseFails = false;
bool g_salesFails = false;
std::optional<ledger::VoucherSeries> g_unbalanced; // this series' draft is a ten-thousandth off

// Posts a voucher of 100 between two accounts of the starting chart. Nothing here looks at whether
// the poster took the draft: the closing has to learn of a refusal through the poster itself,
// which refusedDraftFailsTheClosing() checks.
void postDay(const ledger::VoucherPoster& poster, ledger::VoucherSeries series, const QDate& day) {
    ledger::VoucherDraft draft;
    draft.series = series;
    draft.sessionId = frame::AppSettings.SessionID;
    draft.date = day;
    // Marks the voucher as posted, which is how postsPurchasesBeforeSales() finds it again.
    draft.readOnly = true;
    const auto amount = db::Currency::fromString(QStringLiteral("100"));
    draft.debit(120001, amount);
    // One unit is 0.0001, so the unbalanced draft has 100 on the debit side and 99.9999 on the
    // credit side. An empty g_unbalanced equals no series, and both sides are then 100.
    draft.credit(120000, g_unbalanced == series ? amount - db::Currency::fromUnits(1) : amount);
    poster.post(draft);
}

// Handed over at registration; the closing reports this text when the posting returns false.
const QString kPurchasesFailed =
    QStringLiteral("Date Can't be Closed Due to Purchase Voucher Posting Error...");
const QString kSalesFailed = QStringLiteral("Date Can't be Closed Due to Sale Voucher Posting Error...");

// Logs the call before posting, so a posting that fails or is refused still counts as called. The
// failure argument is left untouched, and the user then sees the registered text alone.
bool fakePurchases(const QDate& day, const ledger::VoucherPoster& poster, ledger::DayPostingFailure&) {
    g_calls << QStringLiteral("PV ") + day.toString(Qt::ISODate);
    postDay(poster, ledger::VoucherSeries::PV, day);
    return !g_purchaseFails;
}

// Same course as the purchases, with its own series and its own switch, so either one can fail
// while the other succeeds.
bool fakeSales(const QDate& day, const ledger::VoucherPoster& poster, ledger::DayPostingFailure&) {
    g_calls << QStringLiteral("SV ") + day.toString(Qt::ISODate);
    postDay(poster, ledger::VoucherSeries::SV, day);
    return !g_salesFails;
}

// Registered in the opposite order of their places, which the closing keeps.
void registerFakes() {
    // The number is the place in the run: sales has 2 and purchases 1, so purchases post first
    // although sales is registered first.
    ledger::registerDayPosting(QStringLiteral("sales"), {2, kSalesFailed, &fakeSales});
    ledger::registerDayPosting(QStringLiteral("purchases"), {1, kPurchasesFailed, &fakePurchases});
}

void unregisterFakes() {
    ledger::registerDayPosting(QStringLiteral("purchases"), {});
    ledger::registerDayPosting(QStringLiteral("sales"), {});
}

} // namespace

class TestDailyClosing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ledger::registerForms(frame::FormRegistry::instance()); }

    void init() {
        ACCOUNTS_REQUIRE_DB();
        // Schema, session, settings: each step reads what the one before it wrote, so the order
        // can't change.
        testsupport::openWithSchema();
        // Deliberately not the working date: the clock says 2 January while the day being closed
        // is 10 March, so a closing that took its date from the clock would fail these tests.
        db::clock::setFixed(QDateTime(QDate(2025, 1, 2), QTime(10, 0)));
        ledger::startFirstSession(
            {QStringLiteral("2024 - 2025"), QDate(2024, 7, 1), QDate(2025, 6, 30), kWorking}, 0, 0);
        frame::LoadApplicationSettings();
        // The log and the switches are shared by the whole run, so they are reset here and one
        // test's failure setting can't reach the next.
        g_calls.clear();
        g_purchaseFails = false;
        g_salesFails = false;
        g_unbalanced.reset();
        registerFakes();
        m_box = std::make_unique<MsgBoxRecorder>();
    }

    void cleanup() {
        // Null when the window has already closed itself, and deleting null does nothing. The
        // recorder is released only after the window.
        delete m_form.data();
        m_box.reset();
        unregisterFakes();
        db::clock::setFixed({});
    }

    void cleanupTestCase() { db::closeShared(); }

    // The window proposes 10 March to 11 March and lets the user change neither date. Leaving it
    // asks nothing.
    void opensOnTheWorkingDate() {
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("                        -  Daily Closing  -"));
        QCOMPARE(dateBox("DTPDateFrom")->date(), kWorking);
        QCOMPARE(dateBox("DTPDateTo")->date(), kWorking.addDays(1));
        QVERIFY(!dateBox("DTPDateFrom")->isEnabled());
        QVERIFY(!dateBox("DTPDateTo")->isEnabled());
        // Cancel is the default button, so a stray Enter leaves the window and closes no day.
        QVERIFY(button("CmdCancel")->isDefault());
        QTest::keyClick(m_form.data(), Qt::Key_Escape);
        // The window deletes itself through the event loop, so the check has to wait for it and
        // can't test the pointer once.
        QTRY_VERIFY(!m_form);
        QVERIFY(m_box->messages().isEmpty());
    }

    // The next date is one day ahead. A row 1 day ahead, on 11 March, is that very date; a row 5
    // days ahead, on 15 March, would leave the closing behind a later date. Each case has its own
    // message.
    void refusesAnExistingOrLaterDate_data() {
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QString>("message");
        QTest::newRow("same date") << 1 << QStringLiteral("Sorry, same working date already exist ...");
        QTest::newRow("later date") << 5 << QStringLiteral("Sorry, back date closing not allowed ...");
    }

    void refusesAnExistingOrLaterDate() {
        QFETCH(int, daysAhead);
        QFETCH(QString, message);
        // CurrentDate is 0, so the added row doesn't take over as the working date and only its
        // date matters.
        db::exec(
            QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 0, ?)"),
            {kWorking.addDays(daysAhead), frame::AppSettings.SessionID});
        open();
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        // The refusal is the only message: the dates are checked before the user is asked to
        // confirm.
        QCOMPARE(m_box->texts(), QStringList{message});
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(currentDate(), kWorking);
        QVERIFY(m_form);
    }

    // The window's refusals, and the dates a second program may leave out, handed to the closing
    // with no window: its message, no day posted, the working date where it was.
    void windowRefusalsHoldInTheStore_data() {
        QTest::addColumn<int>("existingAhead"); // a working-date row this many days ahead; 0 none
        QTest::addColumn<QDate>("closed");
        QTest::addColumn<QDate>("next");
        QTest::addColumn<QString>("message");
        const QString missing =
            QStringLiteral("Sorry, the working date to close or the next one is missing ...");
        QTest::newRow("same date") << 1 << kWorking << kWorking.addDays(1)
                                   << QStringLiteral("Sorry, same working date already exist ...");
        QTest::newRow("later date") << 5 << kWorking << kWorking.addDays(1)
                                    << QStringLiteral("Sorry, back date closing not allowed ...");
        // Needs no extra row: the next date equals the date being closed, which is already in the
        // table.
        QTest::newRow("the closed date again")
            << 0 << kWorking << kWorking << QStringLiteral("Sorry, same working date already exist ...");
        // A default QDate is null; both rows with a missing date must end in the same message.
        QTest::newRow("no next date") << 0 << kWorking << QDate() << missing;
        QTest::newRow("no date to close") << 0 << QDate() << kWorking.addDays(1) << missing;
    }
    // Hands the request over directly, so the refusal comes from the closing and not from the
    // window's own check.
    void windowRefusalsHoldInTheStore() {
        QFETCH(int, existingAhead);
        QFETCH(QDate, closed);
        QFETCH(QDate, next);
        if (existingAhead != 0)
            db::exec(QStringLiteral(
                         "INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 0, ?)"),
                     {kWorking.addDays(existingAhead), frame::AppSettings.SessionID});
        // Counted after the optional insert, so an equal count later means that the closing added
        // no row.
        const qint64 rows = count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances"));
        QString failure;
        const ledger::ClosingResult result =
            ledger::closeWorkingDate({closed, next, static_cast<qint64>(frame::AppSettings.DailyBalancesID),
                                      frame::AppSettings.SessionID},
                                     &failure);
        QCOMPARE(int(result), int(ledger::ClosingResult::Refused));
        // Compares the text with the "message" column of the current data row.
        QTEST(failure, "message");
        // An empty log shows that the refusal comes before any day posting has run.
        QVERIFY(g_calls.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances")), rows);
        QCOMPARE(currentDate(), kWorking);
    }

    // Declining must leave the window usable: the second click asks the same question again, and
    // after both the working date is still 10 March.
    void answeringNoChangesNothing() {
        open();
        m_box->answer(ui::MsgResult::No);
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        m_box->answer(ui::MsgResult::No);
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), (QStringList{kConfirm, kConfirm}));
        QCOMPARE(currentDate(), kWorking);
    }

    // Sets vouchers and documents on both sides of each rule, closes the day through the window,
    // then checks which rows were touched.
    void closesTheDay() {
        // Kept now because the settings move to the new row during the closing, while the stamps
        // must carry the old id.
        const qint64 closedId = static_cast<qint64>(frame::AppSettings.DailyBalancesID);
        const int first = frame::AppSettings.SessionID;
        const qint64 manual = addVoucher(first, kWorking, QStringLiteral("CP-1"));
        // Read-only, so the closing must pass it by although it has the right date.
        const qint64 posted = addVoucher(first, kWorking, QStringLiteral("PV-9"), 1);
        // Dated 9 March, one day before the closed date, and so not stamped either.
        const qint64 earlier = addVoucher(first, kWorking.addDays(-1), QStringLiteral("CP-2"));
        // A voucher of another session dated on the closed day is stamped too.
        const int second =
            ledger::SaveNewSession({QStringLiteral("2025 - 2026"), QDate(2025, 7, 1), QDate(2026, 6, 30)},
                                   first, 0, &documents::CarryForwardStockBalances)
                .sessionId;
        // After this load the settings point at the second session, which addDocument() uses below
        // and which the new working-date row must belong to.
        frame::LoadApplicationSettings();
        const qint64 otherSession = addVoucher(second, kWorking, QStringLiteral("CP-1"));
        // Documents are locked whatever their type or age: this one is dated 29 January, the next
        // on the closed day itself, and the third is locked already.
        addDocument(QStringLiteral("PURCHASE"), kWorking.addDays(-40), 0);
        addDocument(QStringLiteral("STOCKOUT"), kWorking, 0);
        addDocument(QStringLiteral("SALES"), kWorking.addDays(-2), 1);

        open();
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), (QStringList{kConfirm, kSuccess}));
        QCOMPARE(m_box->messages().first().title, QStringLiteral("Date Closing Confirmation"));
        QTRY_VERIFY(!m_form);

        QCOMPARE(currentDate(), kWorking.addDays(1));
        // currentDate() would return a date even if the old row were still marked, so the number
        // of current rows is checked separately.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1")), 1);
        // The new row takes the session loaded at the closing, not the one the closed row was
        // opened under.
        QCOMPARE(count(QStringLiteral("SELECT SessionId FROM DailyBalances WHERE CurrentDate = 1")),
                 qint64(second));
        QCOMPARE(voucherStamp(manual), closedId);
        QCOMPARE(voucherStamp(otherSession), closedId);
        QCOMPARE(voucherStamp(posted), 0);
        QCOMPARE(voucherStamp(earlier), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly = 0")), 0);
        // Posting mode is off, but the postings are asked all the same: a document saved while it was
        // on waits for this closing. (The real postings take only documents without vouchers of their own.)
        QCOMPARE(g_calls, (QStringList{QStringLiteral("PV ") + kWorking.toString(Qt::ISODate),
                                       QStringLiteral("SV ") + kWorking.toString(Qt::ISODate)}));
        // The settings moved with the commit.
        QCOMPARE(frame::AppSettings.WorkingDate, kWorking.addDays(1));
        QVERIFY(static_cast<qint64>(frame::AppSettings.DailyBalancesID) != closedId);

        // The next closing follows at once, the same calendar day.
        open();
        QCOMPARE(dateBox("DTPDateFrom")->date(), kWorking.addDays(1));
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QTRY_VERIFY(!m_form);
        QCOMPARE(currentDate(), kWorking.addDays(2));
    }

    // The next date crosses into a new calendar year, 31 December 2024 to 1 January 2025, while
    // both days stay inside the session of July 2024 to June 2025.
    void closesTheYearEnd() {
        const QDate newYearsEve(2024, 12, 31);
        db::exec(QStringLiteral("UPDATE DailyBalances SET DailyDate = ?"), {newYearsEve});
        // The update went past the settings, which still hold 10 March; they are read again before
        // the request is built.
        frame::LoadApplicationSettings();
        const ledger::ClosingRequest request{newYearsEve, newYearsEve.addDays(1),
                                             static_cast<qint64>(frame::AppSettings.DailyBalancesID),
                                             frame::AppSettings.SessionID};
        QCOMPARE(ledger::closeWorkingDate(request), ledger::ClosingResult::Closed);
        QCOMPARE(currentDate(), QDate(2025, 1, 1));
    }

    // Purchases come first although sales was registered first. With balanced drafts each posting
    // leaves one read-only voucher, two in all.
    void postsPurchasesBeforeSales() {
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = true;
        open();
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QTRY_VERIFY(!m_form);
        const QString day = kWorking.toString(Qt::ISODate);
        QCOMPARE(g_calls, (QStringList{QStringLiteral("PV ") + day, QStringLiteral("SV ") + day}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE ReadOnly = 1")), 2);
    }

    void closesWithNothingRegistered() {
        // Takes out what init() put in. A closing with no postings is a normal one: it succeeds
        // and writes no voucher.
        unregisterFakes();
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = true;
        open();
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QCOMPARE(m_box->lastText(), kSuccess);
        QCOMPARE(currentDate(), kWorking.addDays(1));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // A failing purchase posting ends the run, so sales is never called. When sales fails, the
    // purchase voucher has already been written, and the rollback must remove it as well.
    void postingFailureUndoesEverything_data() {
        QTest::addColumn<bool>("purchaseFails");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("calls");
        const QString day = kWorking.toString(Qt::ISODate);
        QTest::newRow("purchases") << true << kPurchasesFailed << QStringList{QStringLiteral("PV ") + day};
        QTest::newRow("sales") << false << kSalesFailed
                               << QStringList{QStringLiteral("PV ") + day, QStringLiteral("SV ") + day};
    }

    void postingFailureUndoesEverything() {
        QFETCH(bool, purchaseFails);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        g_purchaseFails = purchaseFails;
        // Exactly one of the two fails in each row, so the message can be traced to its posting.
        g_salesFails = !purchaseFails;
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = true;
        const qint64 manual = addVoucher(frame::AppSettings.SessionID, kWorking, QStringLiteral("CP-1"));
        addDocument(QStringLiteral("SALES"), kWorking, 0);
        // A copy taken before the closing, since AppSettings itself is what the closing would
        // change.
        const frame::AppSettingsRecord before = frame::AppSettings;

        open();
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), (QStringList{kConfirm, message}));
        QCOMPARE(g_calls, calls);
        // The window stays open with both buttons enabled, so the user can try again or leave.
        QVERIFY(m_form);
        QVERIFY(button("CmdOk")->isEnabled());
        QVERIFY(button("CmdCancel")->isEnabled());
        // No posted voucher, no new date, no stamp, no lock; the settings as they were.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 1);
        QCOMPARE(voucherStamp(manual), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances")), 1);
        QCOMPARE(currentDate(), kWorking);
        // The document planted above is still unlocked, so the locking was undone along with the
        // vouchers.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly = 0")), 1);
        QCOMPARE(frame::AppSettings.WorkingDate, before.WorkingDate);
        QCOMPARE(frame::AppSettings.DailyBalancesID, before.DailyBalancesID);
    }

    // A day posting whose draft the posting path refuses fails the closing, and nothing is written.
    void refusedDraftFailsTheClosing_data() {
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("calls");
        // The series travels through the table as an int and is cast back in the test. A refused
        // purchase draft stops after 1 call, a refused sales draft after 2.
        QTest::newRow("purchases") << int(ledger::VoucherSeries::PV) << kPurchasesFailed << 1;
        QTest::newRow("sales") << int(ledger::VoucherSeries::SV) << kSalesFailed << 2;
    }
    void refusedDraftFailsTheClosing() {
        QFETCH(int, series);
        QFETCH(QString, failure);
        QFETCH(int, calls);
        g_unbalanced = ledger::VoucherSeries(series);
        const ledger::ClosingRequest request{kWorking, kWorking.addDays(1),
                                             static_cast<qint64>(frame::AppSettings.DailyBalancesID),
                                             frame::AppSettings.SessionID};
        QString failed;
        QCOMPARE(ledger::closeWorkingDate(request, &failed), ledger::ClosingResult::DayPostingFailed);
        // The refusal names the voucher and why.
        QCOMPARE(failed, failure + QStringLiteral("\nThe day's voucher of Date ") +
                             kWorking.toString(QStringLiteral("dd-MMM-yyyy")) +
                             QStringLiteral(": Total Debit And Total Credit Amount Must Be Equal..."));
        QCOMPARE(g_calls.size(), calls);
        // Headers and details are both empty. In the sales row this includes the balanced purchase
        // voucher posted before the refusal.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")), 0);
        QCOMPARE(currentDate(), kWorking);
    }

    void detectsAClosingDoneElsewhere() {
        // Two workstations loaded the same working date; the other one closes it first.
        const qint64 loaded = static_cast<qint64>(frame::AppSettings.DailyBalancesID);
        const int session = frame::AppSettings.SessionID;
        open();
        // Plays the other workstation. The window is already open at this point and still offers
        // 10 March to 11 March.
        QCOMPARE(ledger::closeWorkingDate({kWorking, kWorking.addDays(1), loaded, session}),
                 ledger::ClosingResult::Closed);
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral("Sorry, same working date already exist ...")});

        // Even aimed at a free date, a closing from the stale working date clears nothing and adds nothing.
        QCOMPARE(ledger::closeWorkingDate({kWorking.addDays(1), kWorking.addDays(2), loaded, session}),
                 ledger::ClosingResult::WorkingDateMoved);
        // Two rows are the starting one and the one from the first closing; the stale request
        // added no third.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances")), 2);
        QCOMPARE(currentDate(), kWorking.addDays(1));
    }

    // Two workstations close the same working date at once: the second waits on the first one's
    // row and then finds the date no longer current, instead of leaving two current dates.
    void concurrentClosingOnPostgres() {
        if (testsupport::target() != testsupport::Target::PostgreSQL)
            QSKIP("row locks between two connections need PostgreSQL");
        const qint64 loaded = static_cast<qint64>(frame::AppSettings.DailyBalancesID);
        const int session = frame::AppSettings.SessionID;
        // Atomic because both threads use it: the other thread sets it and this one waits on it.
        std::atomic<int> stage{0}; // 1: the other holds the row; 2: it failed
        QString otherError;
        // The lambda captures by reference, so the thread must be joined before the locals it uses
        // go out of scope.
        std::thread other([&] {
            // A Qt database connection may be used only in the thread that created it, so this
            // thread opens one of its own under a separate name.
            const QString name = QStringLiteral("other_workstation");
            {
                const db::ConnectionSettings s = testsupport::lastSettings();
                QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                b.setHostName(s.host);
                b.setPort(s.port);
                b.setDatabaseName(s.database);
                b.setUserName(s.user);
                b.setConnectOptions(s.options);
                try {
                    if (!b.open())
                        throw db::DbError(b.lastError().text());
                    // Without an explicit transaction the update would commit at once and hold no
                    // lock for the closing to wait on.
                    b.transaction();
                    db::exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 0 "
                                            "WHERE DailyBalancesID = ? AND CurrentDate = 1"),
                             {loaded}, b);
                    // Not committed yet, so the closing in the test thread can't see the 11 March
                    // row and isn't stopped by its date check.
                    db::exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) "
                                            "VALUES (?, 1, ?)"),
                             {kWorking.addDays(1), session}, b);
                    // Set only after both statements, so the closing can't start before the row is
                    // locked.
                    stage = 1;
                    // Commit once this test's closing waits for the row (bounded: at most 20 s).
                    for (int i = 0; i < 4000; ++i) {
                        // pg_locks lists a request that isn't granted while a session waits, so a
                        // count above 0 means the closing has reached the locked row. The loop
                        // runs at most 4000 times with 5 ms of sleep, and then the commit follows
                        // anyway.
                        if (db::scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted"), {},
                                       b)
                                .toLongLong() > 0)
                            break;
                        QThread::msleep(5);
                    }
                    // Lets the waiting closing go on; by now the row it wants has CurrentDate 0.
                    b.commit();
                } catch (const db::DbError& e) {
                    // Only recorded here; the test thread does the checking after the join. The
                    // text is stored before stage is set, and stage 2 ends the wait below.
                    otherError = e.message();
                    stage = 2;
                }
                b.close();
            }
            // Comes after the inner block because QSqlDatabase objects using the connection must
            // be gone before it is removed.
            QSqlDatabase::removeDatabase(name);
        });
        while (stage == 0)
            QThread::msleep(1);
        // Starts with a value the test doesn't expect, so skipping the closing can't pass for a
        // moved date.
        ledger::ClosingResult result = ledger::ClosingResult::Closed;
        if (stage == 1)
            result = ledger::closeWorkingDate({kWorking, kWorking.addDays(1), loaded, session});
        // Joined before any check: a failing check returns from the function, and destroying a
        // thread that hasn't been joined ends the whole program.
        other.join();
        // Checked first, so an error in the other connection is reported as itself and not as a
        // wrong closing result.
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QCOMPARE(result, ledger::ClosingResult::WorkingDateMoved);
        // One current row, and its date is the one the other workstation wrote.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE CurrentDate = 1")), 1);
        QCOMPARE(currentDate(), kWorking.addDays(1));
    }

private:
    // The window takes its dates from the settings, so these must be loaded before the call. A
    // test may call it again once the previous window has gone.
    void open() {
        QWidget* form = frame::FormRegistry::instance().create(QStringLiteral("FrmDailyClosing"), nullptr);
        m_form = qobject_cast<ledger::FrmDailyClosing*>(form);
        QVERIFY(m_form);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.data()));
    }
    QPushButton* button(const char* name) const {
        return m_form->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Found by object name, as with the buttons; a name that isn't in the form gives null.
    QDateEdit* dateBox(const char* name) const {
        return m_form->findChild<QDateEdit*>(QString::fromLatin1(name));
    }

    std::unique_ptr<MsgBoxRecorder> m_box;
    // The window deletes itself after a closing or a cancel, and this pointer then turns null;
    // tests wait for that to see that the window has gone.
    QPointer<ledger::FrmDailyClosing> m_form;
};

// Creates the application object and runs the slots. The include after it brings in the code moc
// generates for the class above.
QTEST_MAIN(TestDailyClosing)
#include "tst_dailyclosing.moc"
