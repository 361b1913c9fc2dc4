// Reverting the last daily closing: only the closing's own postings of the day before go, the
// working date steps back, the refusals, the window's checks, and the schema step that brought the
// closing's mark.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "ledger/Ledger.h"
#include "ledger/core/DailyClosing.h"
#include "ledger/core/DailyClosingRevert.h"
#include "ledger/core/DayPosting.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/Posting.h"
#include "ledger/tests/ToolsBook.h"
#include "platform/db/Db.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QDateEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

using testsupport::count;
using testsupport::MsgBoxRecorder;
using testsupport::fixture::addVoucher;
using testsupport::fixture::Line;
using toolsbook::money;

namespace {

const QString kConfirm = QStringLiteral("Are You Sure to Revert the Current Working Date.");
const QString kSuccess =
    QStringLiteral("Congratulations... You have Successfully Revert the Current Working Date.");
const QDate kClosed(2025, 7, 9);
const QDate kDropped(2025, 7, 10);

// The day's postings as the purchasing and sales classes would write them, numbered by the day.
void postDay(const ledger::VoucherPoster& poster, ledger::VoucherSeries series, const QDate& day,
             db::AccountNo debitAccount, db::AccountNo creditAccount, db::Currency amount) {
    ledger::VoucherDraft draft;
    draft.series = series;
    // The number is the day of the month, so 9 July gives PV-9 and SV-9, the numbers the tests
    // search for.
    draft.number = day.day();
    draft.sessionId = frame::AppSettings.SessionID;
    draft.date = day;
    draft.readOnly = true;
    // Both sides take the same amount, which keeps ledgerBalanced true after a closing.
    draft.debit(debitAccount, amount);
    draft.credit(creditAccount, amount);
    poster.post(draft);
}

bool fakePurchases(const QDate& day, const ledger::VoucherPoster& poster, ledger::DayPostingFailure&) {
    postDay(poster, ledger::VoucherSeries::PV, day, toolsbook::kBank, toolsbook::kAkram, money("500"));
    // True reports the posting as done, so the failure argument is left untouched.
    return true;
}

bool fakeSales(const QDate& day, const ledger::VoucherPoster& poster, ledger::DayPostingFailure&) {
    postDay(poster, ledger::VoucherSeries::SV, day, toolsbook::kBilal, toolsbook::kSales, money("320.50"));
    return true;
}

// Tells three cases apart: 0 after a revert, 1 after a closing, and 2 if a repeated closing had
// posted on top of old vouchers.
qint64 voucherCount(const QString& no) {
    return count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo = ?"), {no});
}

// Reads the date from the store and not from AppSettings, so a test can check the two separately.
QDate currentDate() {
    return db::scalar(QStringLiteral("SELECT DailyDate FROM DailyBalances WHERE CurrentDate = 1")).toDate();
}

// Closes the loaded working date and reloads the settings.
void closeDay() {
    // The next date is one calendar day on: with 9 July loaded, the request closes the 9th and
    // opens the 10th.
    const ledger::ClosingRequest request{
        frame::AppSettings.WorkingDate, frame::AppSettings.WorkingDate.addDays(1),
        static_cast<qint64>(frame::AppSettings.DailyBalancesID), frame::AppSettings.SessionID};
    QCOMPARE(ledger::closeWorkingDate(request), ledger::ClosingResult::Closed);
    // Callers and the next closeDay read the working date from AppSettings, so it must follow the
    // store here; two calls in a row then close two different days.
    frame::LoadApplicationSettings();
}

} // namespace

// Each test builds its own book between init and cleanup. The private base supplies the recorded
// message boxes, the form pointer and the lookups of controls by name.
class TestDailyRevert : public QObject, private toolsbook::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    // Registering once is enough for the whole run; openForm later asks for the window by its
    // name.
    void initTestCase() { ledger::registerForms(frame::FormRegistry::instance()); }

    void init() {
        ACCOUNTS_REQUIRE_DB();
        startTest();
        // Registered anew for each test, because cleanup puts empty entries under the same two
        // names.
        ledger::registerDayPosting(QStringLiteral("purchases"), {1, {}, &fakePurchases});
        ledger::registerDayPosting(QStringLiteral("sales"), {2, {}, &fakeSales});
    }

    void cleanup() {
        endTest();
        ledger::registerDayPosting(QStringLiteral("purchases"), {});
        ledger::registerDayPosting(QStringLiteral("sales"), {});
    }

    void cleanupTestCase() { db::closeShared(); }

    void closingMarksOnlyItsOwnPostings() {
        const toolsbook::Book book = toolsbook::makeBook(kClosed);
        // Entered on the closing day but before the closing, so a mark set merely by date would
        // catch this voucher too.
        const qint64 perDocument =
            addVoucher(book.session, QStringLiteral("TV-1"), kClosed,
                       {{toolsbook::kCash, money("75"), {}}, {toolsbook::kSales, -money("75"), {}}}, true);
        closeDay();
        // The two counts work together: exactly two vouchers carry the mark, and PV-9 and SV-9 are
        // those two.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE PostedByClosing = 1")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE PostedByClosing = 1 "
                                      "AND VoucherNo IN ('PV-9', 'SV-9')")),
                 2);
        QCOMPARE(
            count(QStringLiteral("SELECT PostedByClosing FROM Voucher WHERE VoucherID = ?"), {perDocument}),
            0);
    }

    void revertLeavesPerDocumentPostingsAndHandEntries() {
        const toolsbook::Book book = toolsbook::makeBook(kClosed);
        addVoucher(book.session, QStringLiteral("TV-1"), kClosed,
                   {{toolsbook::kCash, money("75"), {}}, {toolsbook::kSales, -money("75"), {}}}, true);
        addVoucher(book.session, QStringLiteral("BK-1"), kClosed,
                   {{toolsbook::kAkram, money("40"), {}}, {toolsbook::kCash, -money("40"), {}}}, true);
        // Leaves out the trailing flag that TV-1 and BK-1 pass, so the closed day holds vouchers
        // of both kinds.
        addVoucher(book.session, QStringLiteral("CP-1"), kClosed,
                   {{toolsbook::kBank, money("10"), {}}, {toolsbook::kCash, -money("10"), {}}});
        closeDay();
        QCOMPARE(frame::AppSettings.WorkingDate, kDropped);
        // A voucher entered by hand on the dropped date stays in the ledger.
        addVoucher(book.session, QStringLiteral("CP-2"), kDropped,
                   {{toolsbook::kBank, money("5"), {}}, {toolsbook::kCash, -money("5"), {}}});
        // Taken before the revert, so the later comparison shows that the old row became current
        // again and was not replaced by a new row for the same date.
        const qint64 closedRow = ledger::GetDailyBalancesID(kClosed);

        open();
        // The window runs backwards: From is the date to be dropped and To the day returned to.
        // Both boxes are disabled, so the user cannot choose another pair.
        QCOMPARE(dateBox("DTPDateFrom")->date(), kDropped);
        QCOMPARE(dateBox("DTPDateTo")->date(), kClosed);
        QVERIFY(!dateBox("DTPDateFrom")->isEnabled());
        QVERIFY(!dateBox("DTPDateTo")->isEnabled());
        // With Cancel as the default button, a stray Enter does not start the revert.
        QVERIFY(button("CmdCancel")->isDefault());
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        // No answer was queued, so the recorder's default reply lets the revert go ahead to the
        // success message.
        QCOMPARE(m_box->texts(), (QStringList{kConfirm, kSuccess}));
        QCOMPARE(m_box->messages().first().title, QStringLiteral("Date Closing Confirmation"));
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Critical);
        // The window may go only once pending events have run, so the pointer is polled instead of
        // checked once.
        QTRY_VERIFY(!m_form);

        QCOMPARE(voucherCount(QStringLiteral("PV-9")), 0);
        QCOMPARE(voucherCount(QStringLiteral("SV-9")), 0);
        // Looks for detail lines whose voucher is gone; zero means the lines were removed along
        // with their vouchers.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails d LEFT JOIN Voucher v "
                                      "ON v.VoucherID = d.VoucherID WHERE v.VoucherID IS NULL")),
                 0);
        for (const char* no : {"TV-1", "BK-1", "CP-1", "CP-2"})
            QCOMPARE(voucherCount(QString::fromLatin1(no)), 1);
        // Six vouchers with two lines each made 12 lines; without PV-9 and SV-9, four vouchers and
        // 8 lines remain.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")), 8);
        QVERIFY(toolsbook::ledgerBalanced());
        // The day before is current again, with its own row; the dropped date is gone.
        QCOMPARE(currentDate(), kClosed);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {kDropped}),
                 0);
        QCOMPARE(ledger::GetDailyBalancesID(kClosed), closedRow);
        // The test has not reloaded the settings since the click, so the window's own path must
        // have brought them up to date.
        QCOMPARE(frame::AppSettings.WorkingDate, kClosed);
        QCOMPARE(static_cast<qint64>(frame::AppSettings.DailyBalancesID), closedRow);

        // Closing the day again posts it again, once.
        closeDay();
        QCOMPARE(voucherCount(QStringLiteral("PV-9")), 1);
        QCOMPARE(voucherCount(QStringLiteral("SV-9")), 1);
        QVERIFY(toolsbook::ledgerBalanced());
    }

    void revertingTwiceDropsTwoDates() {
        // Starting on 8 July, two closings post PV-8, SV-8, PV-9 and SV-9, which gives the four
        // marks, and move the working date to 10 July.
        const toolsbook::Book book = toolsbook::makeBook(kClosed.addDays(-1));
        closeDay();
        closeDay();
        QCOMPARE(frame::AppSettings.WorkingDate, kDropped);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE PostedByClosing = 1")), 4);
        for (int i = 0; i < 2; ++i) {
            const QDate working = frame::AppSettings.WorkingDate;
            QCOMPARE(ledger::revertWorkingDate({working, working.addDays(-1)}),
                     ledger::RevertResult::Reverted);
            // The direct call is followed by a reload so that the second pass starts from 9 July
            // and goes back to 8 July.
            frame::LoadApplicationSettings();
        }
        QCOMPARE(currentDate(), kClosed.addDays(-1));
        // This book held no vouchers besides the closings' own, so nothing may be left; the single
        // date row is the one it started with.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DailyBalances")), 1);
        Q_UNUSED(book)
    }

    void refusesWithoutADayBefore() {
        // The book opens on 10 July and nothing is closed, so there is no earlier date row to go
        // back to.
        toolsbook::makeBook(kDropped);
        open();
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        // The refusal comes only after the question has been answered, hence two messages. The
        // window then stays open and the date is unchanged.
        QCOMPARE(m_box->texts().size(), 2);
        QCOMPARE(m_box->texts().first(), kConfirm);
        QCOMPARE(m_box->messages().last().icon, ui::MsgIcon::Critical);
        QVERIFY(m_form);
        QCOMPARE(currentDate(), kDropped);
        QCOMPARE(frame::AppSettings.WorkingDate, kDropped);
    }

    void refusesADateNoLongerCurrent() {
        toolsbook::makeBook(kClosed);
        closeDay();
        // Another workstation closed the next day meanwhile.
        QCOMPARE(ledger::closeWorkingDate({kDropped, kDropped.addDays(1),
                                           static_cast<qint64>(frame::AppSettings.DailyBalancesID),
                                           frame::AppSettings.SessionID}),
                 ledger::ClosingResult::Closed);
        const QString closingVouchers = QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE PostedByClosing = 1");
        const qint64 posted = count(closingVouchers);
        // Makes sure there are marked vouchers to lose, so that an unchanged count afterwards
        // means something.
        QVERIFY(posted >= 2);
        // The request names the 10th as current while the store stands at the 11th, so it must be
        // turned down before any voucher or date row changes.
        QCOMPARE(ledger::revertWorkingDate({kDropped, kClosed}), ledger::RevertResult::WorkingDateMoved);
        QCOMPARE(currentDate(), kDropped.addDays(1));
        QCOMPARE(count(closingVouchers), posted);
    }

    void answeringNoOrEscapeChangesNothing() {
        toolsbook::makeBook(kClosed);
        closeDay();
        open();
        // Queued before the click, because the question is raised and answered while the click is
        // being handled.
        m_box->answer(ui::MsgResult::No);
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kConfirm});
        QVERIFY(m_form);
        QTest::keyClick(m_form.data(), Qt::Key_Escape);
        QTRY_VERIFY(!m_form);
        QCOMPARE(currentDate(), kDropped);
        // The two are PV-9 and SV-9 from the closing, both still in place.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 2);
    }

    void closesWithoutSessionOrWorkingDate_data() {
        QTest::addColumn<bool>("withSession");
        QTest::addColumn<QString>("message");
        // The texts are compared letter by letter with what the window shows, so the spelling must
        // match it exactly.
        QTest::newRow("no session")
            << false
            << QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
        QTest::newRow("no working date")
            << true << QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date.");
    }

    void closesWithoutSessionOrWorkingDate() {
        QFETCH(bool, withSession);
        QFETCH(QString, message);
        // Adds a session but no date row, so the window gets past the first check and stops at the
        // second.
        if (withSession)
            testsupport::fixture::addSessionRow(QStringLiteral("Session 2025"), true);
        open();
        QTRY_VERIFY(!m_form);
        QCOMPARE(m_box->texts(), QStringList{message});
    }

    void upgradeFromStepThreeAddsTheMark() {
        testsupport::openEmpty();
        // Copying only the first three steps leaves the database at version 3, before the
        // closing's mark exists.
        const std::vector<schema::Step> firstThree(schema::allSteps().begin(),
                                                   schema::allSteps().begin() + 3);
        schema::applySteps(db::shared(), firstThree);
        QCOMPARE(schema::storedVersion(db::shared()), 3);
        const int session = testsupport::fixture::addSessionRow(QStringLiteral("Session 2025"), true);
        // Written with the columns known at version 3, this row stands for a voucher that was
        // there before the upgrade.
        db::exec(QStringLiteral(
                     "INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID, ReadOnly) VALUES (?, ?, ?, 1)"),
                 {QStringLiteral("PV-1"), kClosed, session});
        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        // An existing voucher gets 0 even though it is read-only and numbered like a purchase
        // posting, so the upgrade does not count it as the closing's own.
        QCOMPARE(count(QStringLiteral("SELECT PostedByClosing FROM Voucher WHERE VoucherNo = 'PV-1'")), 0);
    }

private:
    void open() { openForm(QStringLiteral("FrmDailyClosingRevert")); }
};

QTEST_MAIN(TestDailyRevert)
#include "tst_dailyrevert.moc"
