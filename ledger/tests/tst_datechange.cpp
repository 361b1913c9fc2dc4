// Moving the transactions of one date to another: the limits of the two dates, what each scope
// moves and the working-date record the moved vouchers take, and the window driven through its
// controls.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "ledger/Ledger.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/TransactionDateChange.h"
#include "ledger/tests/ToolsBook.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QDateEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>
#include <memory>

using testsupport::count;
using testsupport::MsgBoxRecorder;
using toolsbook::money;
using toolsbook::postVoucher;

// Tests the date change at three levels: the plain range check, the function that updates the
// store, and the window on top of it. Most tests build one book with vouchers and documents on 6
// and 7 July, run a change, and read back each record's date and its working-date record. The ids
// kept from building the book tie each check to a single record. The two enums are declared as
// metatypes so that they can travel through the data tables of the tests. The window tests also
// compare the recorded messages, the focus and whether the window closes.
Q_DECLARE_METATYPE(ledger::DateChangeCheck)
Q_DECLARE_METATYPE(ledger::DateChangeScope)

namespace {

const QDate kFrom(2025, 7, 6);
const QDate kTo(2025, 7, 9); // has a working-date row
const QString kCrLf = QStringLiteral("\r\n");

// Reads the date afresh from the table on each call, so a check made after a change sees what was
// stored.
QDate voucherDate(qint64 id) {
    return db::scalar(QStringLiteral("SELECT VoucherDate FROM Voucher WHERE VoucherID = ?"), {id}).toDate();
}

// Here count fetches one stored integer and counts nothing. A result of 0 means the voucher points
// to no working-date record.
qint64 voucherStamp(qint64 id) {
    return count(QStringLiteral("SELECT DailyBalancesID FROM Voucher WHERE VoucherID = ?"), {id});
}

QDate documentDate(qint64 id) {
    return db::scalar(QStringLiteral("SELECT SalesDate FROM data_SalesInfo WHERE SalesID = ?"), {id})
        .toDate();
}

// The type is fixed, so test documents differ only in date and lock: readOnly is 0 for an open
// document and 1 for a locked one. The new id comes back from the insert itself.
qint64 addDocument(int sessionId, const QDate& date, int readOnly) {
    return db::insertReturningId(
        QStringLiteral("INSERT INTO data_SalesInfo (Type, SessionID, SalesDate, ReadOnly) "
                       "VALUES ('PURCHASE', ?, ?, ?) RETURNING SalesID"),
        {sessionId, date, readOnly});
}

// Holds the ids of the records datedBook creates, so that a test can follow each one through a
// change. An id left at 0 would mean the record was not created.
struct DatedBook {
    qint64 manual = 0;   // entered by hand on kFrom
    qint64 posted = 0;   // made by posting, dated kFrom
    qint64 otherDay = 0; // entered by hand the day after
    qint64 document = 0; // open document on kFrom
    qint64 locked = 0;   // document locked by a closing, on kFrom
    // Open document on the day after kFrom, which a change from kFrom must leave alone.
    qint64 laterDocument = 0;
    qint64 toRow = 0; // the working-date record of kTo
};

// Builds the common starting point: three vouchers, three documents and a date row for kTo. The
// vouchers start without a working-date record, which is why the tests expect 0 for those that
// stay.
DatedBook datedBook() {
    const toolsbook::Book book = toolsbook::makeBook();
    DatedBook d;
    // Inserted with CurrentDate 0, so kTo has a record to point to while the book's own working
    // date stays current.
    d.toRow =
        db::insertReturningId(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) "
                                             "VALUES (?, 0, ?) RETURNING DailyBalancesID"),
                              {kTo, book.session});
    // The last argument separates the two kinds of voucher: false for one entered by hand, which
    // the Accounts scope moves, and true for one made by posting, which goes with Inventory.
    d.manual = postVoucher(book.session, QStringLiteral("CP-1"), kFrom, toolsbook::kBank, toolsbook::kCash,
                           money("10"), false);
    d.posted = postVoucher(book.session, QStringLiteral("PV-1"), kFrom, toolsbook::kBank, toolsbook::kAkram,
                           money("400.75"), true);
    // One day after kFrom, this voucher shows that only the exact date is matched and not
    // everything from that date on.
    d.otherDay = postVoucher(book.session, QStringLiteral("CP-2"), kFrom.addDays(1), toolsbook::kBank,
                             toolsbook::kCash, money("3"), false);
    d.document = addDocument(book.session, kFrom, 0);
    d.locked = addDocument(book.session, kFrom, 1);
    d.laterDocument = addDocument(book.session, kFrom.addDays(1), 0);
    return d;
}

} // namespace

// Goes from the range check through the store function to the window, with a fresh start for each
// test and each data row. The private base supplies the form, the message recorder and the control
// lookups.
class TestDateChange : public QObject, private toolsbook::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    // The window tests open the form by name, so it has to be registered before the first of them
    // runs.
    void initTestCase() { ledger::registerForms(frame::FormRegistry::instance()); }

    void init() {
        ACCOUNTS_REQUIRE_DB();
        startTest();
    }

    void cleanup() { endTest(); }

    void cleanupTestCase() { db::closeShared(); }

    // ---- The checks -------------------------------------------------------------------------------

    void limits_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<ledger::DateChangeCheck>("expected");
        const QDate start = toolsbook::kSessionFrom;
        const QDate working = toolsbook::kWorking;
        using C = ledger::DateChangeCheck;
        // Both limits are inclusive, and a change may run backwards as well as forwards.
        QTest::newRow("session start to working date") << start << working << C::Ok;
        QTest::newRow("working date to session start") << working << start << C::Ok;
        // Equal dates pass the check; equalDatesOnlyStampTheVouchers shows what such a change
        // still does.
        QTest::newRow("equal dates") << kFrom << kFrom << C::Ok;
        // A default QDate is invalid, and the check treats it as a missing date.
        QTest::newRow("from missing") << QDate() << working << C::FromMissing;
        QTest::newRow("to missing") << kFrom << QDate() << C::ToMissing;
        QTest::newRow("from a day before the session")
            << start.addDays(-1) << working << C::FromBeforeSession;
        QTest::newRow("from a day after the working date")
            << working.addDays(1) << working << C::FromAfterWorkingDate;
        QTest::newRow("to a day before the session") << start << start.addDays(-1) << C::ToBeforeSession;
        QTest::newRow("to a day after the working date")
            << start << working.addDays(1) << C::ToAfterWorkingDate;
        // Fixes the order of the checks: when both dates are out of range, the answer concerns the
        // From date and the To date is not reported.
        QTest::newRow("both out: the from date is named")
            << start.addDays(-1) << working.addDays(1) << C::FromBeforeSession;
    }

    void limits() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(ledger::DateChangeCheck, expected);
        // The session start and working date are passed in, so the result depends on the four
        // dates alone and no book has to be built.
        QCOMPARE(ledger::checkDateChange(from, to, toolsbook::kSessionFrom, toolsbook::kWorking), expected);
    }

    // The window's refusals handed to the core with no window: its message and focus, nothing moved.
    void windowRefusalsHoldInTheStore_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QDate start = toolsbook::kSessionFrom;
        const QDate working = toolsbook::kWorking;
        const QString from = QStringLiteral("dtp_From"), to = QStringLiteral("dtp_To");
        // The plain literals fit the QString column because the test data stream turns a const
        // char pointer into a QString.
        QTest::newRow("from missing")
            << QDate() << working << "Please Select A Valid Transaction Date..." << from;
        QTest::newRow("to missing") << kFrom << QDate() << "Transaction To Date is missing..." << to;
        QTest::newRow("from before the session")
            << start.addDays(-1) << working
            << "From Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid Date."
            << from;
        // Uses kFrom as the To date, which lies within the limits, so only the From date can cause
        // this refusal.
        QTest::newRow("from after the working date")
            << working.addDays(1) << kFrom
            << "From Date Must Be Equal To Current Date. So! Please Enter a Valid Date." << from;
        QTest::newRow("to before the session")
            << kFrom << start.addDays(-1)
            << "Changed To Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid Date."
            << to;
        QTest::newRow("to after the working date")
            << kFrom << working.addDays(1)
            << "Change To Date Must Be Equal To Current Date. So! Please Enter a Valid Date." << to;
    }
    void windowRefusalsHoldInTheStore() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const DatedBook d = datedBook();
        // Unlike checkDateChange, this call is given no limits and has to find the session start
        // and working date itself.
        const ledger::DateChangeCounts moved =
            ledger::ChangeTransactionsDate(from, to, ledger::DateChangeScope::Both);
        // Must come before the two lines below, which read through the optional.
        QVERIFY(moved.refused.has_value());
        // QTEST looks up the expected value in the named data column, which is why message and
        // focus are not fetched above.
        QTEST(moved.refused->message, "message");
        QTEST(moved.refused->focus, "focus");
        // Neither count can be negative, so a sum of 0 means that both are 0.
        QCOMPARE(moved.vouchers + moved.documents, 0);
        QCOMPARE(voucherDate(d.manual), kFrom);
        QCOMPARE(documentDate(d.document), kFrom);
    }

    // ---- The statements ---------------------------------------------------------------------------

    void scopes_data() {
        QTest::addColumn<ledger::DateChangeScope>("scope");
        QTest::addColumn<bool>("manualMoves");
        QTest::addColumn<bool>("postedMoves");
        QTest::addColumn<bool>("documentsMove");
        // Accounts covers the vouchers entered by hand, Inventory the posted vouchers together
        // with the documents, and Both is the union of the two.
        QTest::newRow("accounts only") << ledger::DateChangeScope::Accounts << true << false << false;
        QTest::newRow("inventory only") << ledger::DateChangeScope::Inventory << false << true << true;
        QTest::newRow("both") << ledger::DateChangeScope::Both << true << true << true;
    }

    void scopes() {
        QFETCH(ledger::DateChangeScope, scope);
        QFETCH(bool, manualMoves);
        QFETCH(bool, postedMoves);
        QFETCH(bool, documentsMove);
        const DatedBook d = datedBook();
        const ledger::DateChangeCounts moved = ledger::ChangeTransactionsDate(kFrom, kTo, scope);
        // One voucher of each kind lies on kFrom, so the flags add up to the count: Inventory
        // gives 0 + 1 = 1 and Both gives 1 + 1 = 2.
        QCOMPARE(moved.vouchers, int(manualMoves) + int(postedMoves));
        // The two are the open and the locked document on kFrom; the later document is not
        // counted.
        QCOMPARE(moved.documents, documentsMove ? 2 : 0);
        QCOMPARE(voucherDate(d.manual), manualMoves ? kTo : kFrom);
        // A moved voucher takes the record of its new date along with the date itself; one that
        // stays keeps its 0.
        QCOMPARE(voucherStamp(d.manual), manualMoves ? d.toRow : 0);
        QCOMPARE(voucherDate(d.posted), postedMoves ? kTo : kFrom);
        QCOMPARE(voucherStamp(d.posted), postedMoves ? d.toRow : 0);
        // A locked document moves like an open one.
        QCOMPARE(documentDate(d.document), documentsMove ? kTo : kFrom);
        QCOMPARE(documentDate(d.locked), documentsMove ? kTo : kFrom);
        // The records of 7 July stay put in each scope.
        QCOMPARE(voucherDate(d.otherDay), kFrom.addDays(1));
        QCOMPARE(documentDate(d.laterDocument), kFrom.addDays(1));
        // What moved counts a change, so that a window that read it before refuses to write it back.
        const auto changes = [](const char* table, const char* key, qint64 id) {
            // Table and column names cannot be bound as SQL parameters, so they are put into the
            // text, while the id is still bound.
            return count(QStringLiteral("SELECT ChangeCount FROM %1 WHERE %2 = ?")
                             .arg(QLatin1String(table), QLatin1String(key)),
                         {id});
        };
        // Exactly 1 also shows that the change is counted once per moved record.
        QCOMPARE(changes("Voucher", "VoucherID", d.manual), manualMoves ? 1 : 0);
        QCOMPARE(changes("Voucher", "VoucherID", d.posted), postedMoves ? 1 : 0);
        QCOMPARE(changes("data_SalesInfo", "SalesID", d.document), documentsMove ? 1 : 0);
        QCOMPARE(changes("Voucher", "VoucherID", d.otherDay), 0);
        QCOMPARE(changes("data_SalesInfo", "SalesID", d.laterDocument), 0);
        // Three vouchers with two lines each make 6; a change of date neither adds nor drops
        // lines.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")), 6);
        QVERIFY(toolsbook::ledgerBalanced());
    }

    void equalDatesOnlyStampTheVouchers() {
        const DatedBook d = datedBook();
        // datedBook gives only kTo a record, so kFrom needs its own here before there is anything
        // to stamp.
        db::exec(
            QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 0, ?)"),
            {kFrom, frame::AppSettings.SessionID});
        const qint64 fromRow = ledger::GetDailyBalancesID(kFrom);
        // The dates stay as they are, yet both vouchers of 6 July go from 0 to the record of that
        // day. The voucher of 7 July keeps its 0.
        ledger::ChangeTransactionsDate(kFrom, kFrom, ledger::DateChangeScope::Both);
        QCOMPARE(voucherDate(d.manual), kFrom);
        QCOMPARE(voucherStamp(d.manual), fromRow);
        QCOMPARE(voucherStamp(d.posted), fromRow);
        QCOMPARE(voucherStamp(d.otherDay), 0);
        QCOMPARE(documentDate(d.document), kFrom);
    }

    void aDateWithoutWorkingDateRecordGivesZero() {
        const DatedBook d = datedBook();
        // Gives every voucher a record first, so that a 0 found afterwards was written by the
        // change and is not simply the starting value.
        db::exec(QStringLiteral("UPDATE Voucher SET DailyBalancesID = ?"), {d.toRow});
        // Moves to 4 July, which has no date row. The hand-entered voucher loses its old record,
        // and the posted one, outside the Accounts scope, keeps it.
        ledger::ChangeTransactionsDate(kFrom, kFrom.addDays(-2), ledger::DateChangeScope::Accounts);
        QCOMPARE(voucherDate(d.manual), kFrom.addDays(-2));
        QCOMPARE(voucherStamp(d.manual), 0);
        QCOMPARE(voucherStamp(d.posted), d.toRow);
    }

    // ---- The window -------------------------------------------------------------------------------

    void opensOnTheDayBeforeTheWorkingDate() {
        datedBook();
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral(" Change Transactions Date"));
        // The window proposes a move from the day before the working date to the working date
        // itself, with both scopes selected.
        QCOMPARE(dateBox("dtp_From")->date(), toolsbook::kWorking.addDays(-1));
        QCOMPARE(dateBox("dtp_To")->date(), toolsbook::kWorking);
        QCOMPARE(dateBox("dtp_From")->displayFormat(), QStringLiteral("dd-MMM-yyyy"));
        QVERIFY(option("Opt_Both")->isChecked());
        QVERIFY(!option("Opt_Accounts")->isChecked());
        QCOMPARE(m_form->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage(),
                 QStringLiteral("Change Transactions Date..."));
        // Merely opening the window must not raise a message when session, date and accounts are
        // all present.
        QVERIFY(m_box->messages().isEmpty());
    }

    void changesThroughTheWindow() {
        const DatedBook d = datedBook();
        open();
        // Replaces the proposed dates, since the book's records lie on kFrom.
        dateBox("dtp_From")->setDate(kFrom);
        dateBox("dtp_To")->setDate(kTo);
        QTest::mouseClick(option("Opt_Inventory"), Qt::LeftButton);
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        // Compared character for character, including the spaces on the seemingly empty line and
        // the CR LF breaks. The dates appear in the same day, short month and year form as the
        // date boxes.
        const QString question =
            QStringLiteral("Are You Sure..... You Want to Change The ") + kCrLf + QStringLiteral(" ") +
            kCrLf + QStringLiteral(" Date Of All Transaction   [ 06-Jul-2025  To  09-Jul-2025 ] ");
        const QString success =
            QStringLiteral(" Transactions Date  of  Given Critera.....") + kCrLf + QStringLiteral(" ") +
            kCrLf + QStringLiteral(" From   [ 06-Jul-2025 To Date  09-Jul-2025 ]   ") + kCrLf +
            QStringLiteral("  ") + kCrLf + QStringLiteral(" Has Been Successfully Changed........ ");
        QCOMPARE(m_box->texts(), (QStringList{question, success}));
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Question);
        QCOMPARE(m_box->messages().last().icon, ui::MsgIcon::Information);
        QTRY_VERIFY(!m_form);
        // With Inventory chosen in the window, the posted voucher and the locked document move
        // while the hand-entered voucher stays, as in the scopes test.
        QCOMPARE(voucherDate(d.posted), kTo);
        QCOMPARE(voucherDate(d.manual), kFrom);
        QCOMPARE(documentDate(d.locked), kTo);
    }

    void refusesADateOutsideTheLimits_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // One refusal for each date box is enough here, as the store test above goes through all
        // six.
        QTest::newRow("from before the session")
            << toolsbook::kSessionFrom.addDays(-1) << toolsbook::kWorking
            << QStringLiteral(
                   "From Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid Date.")
            << QStringLiteral("dtp_From");
        QTest::newRow("to after the working date")
            << toolsbook::kSessionFrom << toolsbook::kWorking.addDays(1)
            << QStringLiteral("Change To Date Must Be Equal To Current Date. So! Please Enter a Valid Date.")
            << QStringLiteral("dtp_To");
    }

    void refusesADateOutsideTheLimits() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const DatedBook d = datedBook();
        open();
        // The focus is checked further down, so the window has to be active before the focus is
        // moved around.
        QVERIFY(QTest::qWaitForWindowActive(m_form.data()));
        dateBox("dtp_From")->setDate(from);
        dateBox("dtp_To")->setDate(to);
        // Puts the focus on the button first, so that finding it in a date box afterwards is the
        // work of the refusal.
        button("cmd_Transfer")->setFocus();
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        // A single message means the refusal came in place of the question, before the user was
        // asked to confirm.
        QCOMPARE(m_box->texts(), QStringList{message});
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Critical);
        // The data row gives the control's name as text, which is turned into a char pointer for
        // the lookup.
        QCOMPARE(m_form->focusWidget(), static_cast<QWidget*>(dateBox(focus.toLatin1().constData())));
        QVERIFY(m_form);
        QCOMPARE(voucherDate(d.manual), kFrom);
    }

    void answeringNoChangesNothing() {
        const DatedBook d = datedBook();
        open();
        // Only From is changed; To keeps the proposed working date, so the pair is valid and the
        // question is reached.
        dateBox("dtp_From")->setDate(kFrom);
        // Has to be queued before the click, since the question is answered while the click is
        // being handled.
        m_box->answer(ui::MsgResult::No);
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        QCOMPARE(m_box->texts().size(), 1);
        QVERIFY(m_form);
        QCOMPARE(voucherDate(d.manual), kFrom);
    }

    void closesWithoutAccounts() {
        testsupport::fixture::addSessionRow(QStringLiteral("Session 2025"), true);
        // Empties the table so that the window finds no account on opening, shows its message and
        // closes by itself.
        db::exec(QStringLiteral("DELETE FROM Accounts"));
        open();
        QTRY_VERIFY(!m_form);
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral(
                                     "No Account No is  Defined. Please First Make At least One Account.")});
    }

private:
    void open() { openForm(QStringLiteral("frm_AccountDateChange")); }
    // Finds a radio button by its object name, as dateBox and button do for their kinds of
    // control.
    QRadioButton* option(const char* name) const { return child<QRadioButton>(name); }
};

QTEST_MAIN(TestDateChange)
#include "tst_datechange.moc"
