// Moving one account's entries to another: the session and date criteria, the party-documents
// condition, the ledger staying balanced, and the window driven through its controls.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/MenuTable.h"
#include "ledger/core/AccountTransfer.h"
#include "ledger/Ledger.h"
#include "ledger/tests/ToolsBook.h"
#include "platform/db/Db.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <optional>

using testsupport::count;
using testsupport::MsgBoxRecorder;
using toolsbook::money;
using toolsbook::postVoucher;

namespace {

// Checks the transfer of one account's voucher lines, and where both accounts belong to parties
// their sales documents, to another account. One group of tests fills a small book through
// transferBook, calls TransferAccountData with chosen criteria and counts rows on both sides. The
// other opens the real form through the registry, works its controls by object name, and compares
// the recorded message boxes and the tables. The expected counts rest on the rows that
// transferBook posts, so a change there shifts figures in most tests.
const QString kNoFrom =
    QStringLiteral("Pleases Select A Valid Account Title From to Transfer its Transactions.");
const QString kNoTo = QStringLiteral("Pleases Select A Valid Account Title To Transfer Transactions.");
const QString kCrLf = QStringLiteral("\r\n");

// Inserts the few columns that the transfer's criteria look at: session, party and date. RETURNING
// hands back the new ID in the same statement.
qint64 addDocument(int sessionId, int partyId, const QDate& date) {
    return db::insertReturningId(
        QStringLiteral("INSERT INTO data_SalesInfo (Type, SessionID, PartyID, SalesDate) "
                       "VALUES ('SALES', ?, ?, ?) RETURNING SalesID"),
        {sessionId, partyId, date});
}

// Counts across all sessions and dates, so a line that the criteria leave behind still shows up
// under its old account.
qint64 linesOf(int accountNo) {
    return count(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?"), {accountNo});
}

qint64 documentsOf(int partyId) {
    return count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE PartyID = ?"), {partyId});
}

// The book with entries of Akram Traders in two sessions, and documents of both parties.
struct TransferBook {
    toolsbook::Book book;
    int oldSession = 0;
};

// Akram gets four lines, three in the current session (2, 5 and 8 July) and one in the old (20
// June). His three documents are dated 5 and 8 July and 20 June; Bilal has one document and no
// lines. Cash appears in two vouchers. These are the figures behind the 4, 3, 2 and 1 in the tests
// below.
TransferBook transferBook() {
    TransferBook t;
    t.book = toolsbook::makeBook();
    // Added after the book's own session, so it gets the higher SessionID although it is not the
    // current one. opensWithTheNewestSessionAndTheDates depends on this order.
    t.oldSession = testsupport::fixture::addSessionRow(QStringLiteral("Session 2024"), false);
    const int s = t.book.session;
    postVoucher(s, QStringLiteral("JV-1"), QDate(2025, 7, 2), toolsbook::kAkram, toolsbook::kSales,
                money("100"), false);
    postVoucher(s, QStringLiteral("JV-2"), QDate(2025, 7, 5), toolsbook::kAkram, toolsbook::kSales,
                money("50"), false);
    postVoucher(s, QStringLiteral("CR-1"), QDate(2025, 7, 8), toolsbook::kCash, toolsbook::kAkram,
                money("30.25"), false);
    // The same voucher number as in the current session, but in the old one. A transfer limited to
    // a session must therefore tell the two apart by session and not by number.
    postVoucher(t.oldSession, QStringLiteral("JV-1"), QDate(2025, 6, 20), toolsbook::kAkram, toolsbook::kCash,
                money("20"), false);
    addDocument(s, t.book.akram, QDate(2025, 7, 5));
    addDocument(s, t.book.akram, QDate(2025, 7, 8));
    addDocument(t.oldSession, t.book.akram, QDate(2025, 6, 20));
    addDocument(s, t.book.bilal, QDate(2025, 7, 5));
    return t;
}

} // namespace

class TestAccountTransfer : public QObject, private toolsbook::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    // The registry can create a form by name only after this registration. Once per run is enough,
    // as the registry is a single shared instance.
    void initTestCase() { ledger::registerForms(frame::FormRegistry::instance()); }

    void init() {
        ACCOUNTS_REQUIRE_DB();
        startTest();
    }

    void cleanup() { endTest(); }

    void cleanupTestCase() { db::closeShared(); }

    // ---- The statements -------------------------------------------------------------------------

    void criteria_data() {
        QTest::addColumn<bool>("currentSession");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("documents");
        // From 1 to 10 July in the current session: the lines of 2, 5 and 8 July and the documents
        // of 5 and 8 July.
        QTest::newRow("session and dates") << true << QDate(2025, 7, 1) << QDate(2025, 7, 10) << 3 << 2;
        QTest::newRow("every session, no dates") << false << QDate() << QDate() << 4 << 3;
        QTest::newRow("session, no dates") << true << QDate() << QDate() << 3 << 2;
        // A first date without a second means that one day, not everything from then on. For 5
        // July that gives one line and one document; an open end would also take in 8 July and
        // give two of each.
        QTest::newRow("only the first date") << true << QDate(2025, 7, 5) << QDate() << 1 << 1;
        // The entries lie exactly on the two limits, so leaving out either end would lower the
        // counts to one.
        QTest::newRow("both days included") << true << QDate(2025, 7, 5) << QDate(2025, 7, 8) << 2 << 2;
        // Without a session the range reaches across both: the lines of 20 June and 2 July, but
        // just the document of 20 June, because no document is dated 2 July.
        QTest::newRow("dates without session") << false << QDate(2025, 6, 1) << QDate(2025, 7, 4) << 2 << 1;
        QTest::newRow("a day without entries") << true << QDate(2025, 7, 3) << QDate() << 0 << 0;
    }

    void criteria() {
        QFETCH(bool, currentSession);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, lines);
        QFETCH(int, documents);
        const TransferBook t = transferBook();
        // Taken before the transfer, to be compared with the same sum afterwards. Either account's
        // own total may change, but their sum must not.
        const db::Currency together =
            toolsbook::accountTotal(toolsbook::kAkram) + toolsbook::accountTotal(toolsbook::kBilal);
        ledger::TransferCriteria c;
        c.fromAccount = toolsbook::kAkram;
        c.toAccount = toolsbook::kBilal;
        // A session ID left unset means every session, which is how the rows with false reach the
        // voucher of 20 June.
        if (currentSession)
            c.sessionId = t.book.session;
        c.dateFrom = from;
        c.dateTo = to;
        const ledger::TransferCounts moved = ledger::TransferAccountData(c);
        QCOMPARE(moved.lines, lines);
        QCOMPARE(moved.documents, documents);
        // Bilal starts with no lines, so his count afterwards equals what moved, and Akram keeps
        // the rest of his four. For documents Bilal starts with one and Akram with three.
        QCOMPARE(linesOf(toolsbook::kBilal), qint64(lines));
        QCOMPARE(linesOf(toolsbook::kAkram), qint64(4 - lines));
        QCOMPARE(documentsOf(t.book.bilal), qint64(1 + documents));
        QCOMPARE(documentsOf(t.book.akram), qint64(3 - documents));
        // What moved counts a change, so that a window that read it before refuses to write it back.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE ChangeCount = 1")),
                 documents);
        // Several lines of a voucher may move together, so this compares only whether anything
        // changed. The next query adds that a voucher with a raised count must now hold a line of
        // Bilal, so vouchers outside the criteria were left alone.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE ChangeCount > 0")) > 0, lines > 0);
        QCOMPARE(count(QStringLiteral(
                           "SELECT COUNT(*) FROM Voucher v WHERE ChangeCount > 0 AND NOT EXISTS (SELECT 1 "
                           "FROM VoucherDetails d WHERE d.VoucherID = v.VoucherID AND d.AccountNo = ?)"),
                       {toolsbook::kBilal}),
                 0);
        // Amounts and sides stay: the two accounts together hold what they held, and the book balances.
        QCOMPARE(toolsbook::accountTotal(toolsbook::kAkram) + toolsbook::accountTotal(toolsbook::kBilal),
                 together);
        // The transfer repoints existing lines. A fifth voucher would mean that it had posted a
        // correcting entry instead.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Voucher")), 4);
        QVERIFY(toolsbook::ledgerBalanced());
    }

    void documentsMoveOnlyBetweenTwoParties_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("lines");
        QTest::newRow("party to plain account") << toolsbook::kAkram << toolsbook::kBank << 4;
        QTest::newRow("plain account to party") << toolsbook::kCash << toolsbook::kBilal << 2;
        // Moving an account onto itself is not refused: its four lines are reported, and the
        // documents must stay as they are.
        QTest::newRow("same account twice") << toolsbook::kAkram << toolsbook::kAkram << 4;
    }

    // Documents belong to a party, not to an account, so they can move only if both accounts lead
    // to a party and the two differ. In these three cases the lines are still counted as moved,
    // while Akram keeps his three documents and Bilal his one.
    void documentsMoveOnlyBetweenTwoParties() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, lines);
        const TransferBook t = transferBook();
        ledger::TransferCriteria c;
        c.fromAccount = from;
        c.toAccount = to;
        const ledger::TransferCounts moved = ledger::TransferAccountData(c);
        QCOMPARE(moved.lines, lines);
        QCOMPARE(moved.documents, 0);
        QCOMPARE(documentsOf(t.book.akram), qint64(3));
        QCOMPARE(documentsOf(t.book.bilal), qint64(1));
        QVERIFY(toolsbook::ledgerBalanced());
    }

    // An account that two parties share is a party account all the same: with a plain account on
    // the other side, the documents stay with their parties instead of losing them.
    void sharedPartyAccountToPlainAccountKeepsDocuments() {
        // Adds a second party on Akram's account, so that looking up the party by account finds
        // two rows. The last check catches documents whose party was overwritten with null or 0,
        // which could happen if the missing party of the bank account were written back.
        const TransferBook t = transferBook();
        db::exec(
            QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AccountNo) VALUES (3, ?, ?)"),
            {QStringLiteral("Akram Branch"), toolsbook::kAkram});
        ledger::TransferCriteria c;
        c.fromAccount = toolsbook::kAkram;
        c.toAccount = toolsbook::kBank;
        QCOMPARE(ledger::TransferAccountData(c).lines, 4);
        QCOMPARE(documentsOf(t.book.akram), qint64(3));
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE PartyID IS NULL OR PartyID = 0")),
            0);
    }

    // ---- The window -------------------------------------------------------------------------------

    void menuKeysOpenTheTools_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("form");
        QTest::newRow("transfer") << QStringLiteral("mnuTransferAccData")
                                  << QStringLiteral("frm_AccountTransferData");
        QTest::newRow("date change") << QStringLiteral("mnuTransDateChange")
                                     << QStringLiteral("frm_AccountDateChange");
    }

    // Follows the path of a menu click: key to command, command to form name under the current
    // settings, name to a new widget. The form has no parent, so the unique_ptr has to delete it.
    // Comparing the object name guards against a name registered for the wrong form.
    void menuKeysOpenTheTools() {
        QFETCH(QString, key);
        QFETCH(QString, form);
        const frame::MenuCommand command = frame::menuCommand(key);
        QCOMPARE(frame::formFor(command, frame::AppSettings), form);
        std::unique_ptr<QWidget> made(frame::FormRegistry::instance().create(form, nullptr));
        QVERIFY(made);
        QCOMPARE(made->objectName(), form);
    }

    // Escape closes a tool wherever the focus is, its own account and date controls included.
    void escapeClosesTheToolsAnywhere_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("focus");
        const QString transfer = QStringLiteral("frm_AccountTransferData");
        const QString dateChange = QStringLiteral("frm_AccountDateChange");
        QTest::newRow("session list") << transfer << "dbc_Session";
        QTest::newRow("account number") << transfer << "txt_AccountNo";
        QTest::newRow("account title") << transfer << "dbc_AccountTitleTo";
        QTest::newRow("date picker") << transfer << "dtp_To";
        QTest::newRow("action button") << transfer << "cmd_Transfer";
        QTest::newRow("date box") << dateChange << "dtp_From";
        QTest::newRow("option") << dateChange << "Opt_Inventory";
    }

    // Starts from each kind of control, because a combo box or date box may use up the key itself
    // instead of passing it on to the form.
    void escapeClosesTheToolsAnywhere() {
        QFETCH(QString, form);
        QFETCH(QString, focus);
        transferBook();
        openForm(form);
        QWidget* control = m_form->findChild<QWidget*>(focus);
        QVERIFY(control);
        control->setFocus(Qt::TabFocusReason);
        // A composite control can hand the focus to an inner editor. The key goes to whichever
        // widget really has it, as it would for a user, and to the control itself if the form
        // reports none.
        QWidget* target = m_form->focusWidget() ? m_form->focusWidget() : control;
        QTest::keyClick(target, Qt::Key_Escape);
        // The form is deleted through the event loop after closing, so the guarded pointer turns
        // null a little later; a plain QVERIFY could run too early.
        QTRY_VERIFY(!m_form);
        QVERIFY(m_box->messages().isEmpty());
    }

    // The session list starts on the highest SessionID, here the old session and not the current
    // one. Tests that want the current session must therefore choose it themselves. The dates
    // start as the session's first day and the working date.
    void opensWithTheNewestSessionAndTheDates() {
        const TransferBook t = transferBook();
        // Discontinuing Sales is what keeps it out of the expected titles. The four that remain
        // are expected in alphabetical order.
        db::exec(QStringLiteral("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = ?"),
                 {toolsbook::kSales});
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral(" Transfer Account Data"));
        QCOMPARE(combo("dbc_Session")->boundText().toInt(), t.oldSession); // the highest SessionID
        QCOMPARE(held("dtp_From"), toolsbook::kSessionFrom);
        QCOMPARE(held("dtp_To"), toolsbook::kWorking);
        QCOMPARE(m_form->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage(),
                 QStringLiteral("Accounts Data Shift..."));
        QStringList titles;
        for (int i = 0; i < combo("dbc_AccountTitleTo")->count(); ++i)
            titles << combo("dbc_AccountTitleTo")->itemText(i);
        QCOMPARE(titles, (QStringList{"Akram Traders", "Bilal & Sons", "Cash In Hand", "Meezan Bank"}));
        QVERIFY(m_box->messages().isEmpty());
    }

    void transfersThroughTheWindow() {
        const TransferBook t = transferBook();
        open();
        // Needed because the window opens on the old session, where the transfer would find no
        // lines within the default dates.
        combo("dbc_Session")->setBoundText(t.book.session);
        QTest::keyClicks(line("txt_AccountNo"), QString::number(toolsbook::kAkram));
        QCOMPARE(combo("dbc_AccountTitle")->currentText(), QStringLiteral("Akram Traders"));
        // The stray letter must not spoil the entry: the number before it still has to find
        // Bilal's title.
        QTest::keyClicks(line("txt_AccountNoTo"), QString::number(toolsbook::kBilal) + QStringLiteral("x"));
        QCOMPARE(combo("dbc_AccountTitleTo")->currentText(), QStringLiteral("Bilal & Sons"));
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);

        // Blank counts and line ends are part of the expected text, which is compared as a whole;
        // the question and the success message differ in them.
        const QString question =
            QStringLiteral("Are You Sure..... You Want to Transfer All Transaction In Given Criteria ") +
            kCrLf + QStringLiteral(" ") + kCrLf +
            QStringLiteral(" Of Account No   [ 120004  -  Akram Traders ]  ") + kCrLf + QStringLiteral(" ") +
            kCrLf + QStringLiteral(" To Account No   [ 120005  -  Bilal & Sons ]  ");
        const QString success = QStringLiteral(" All The Accounts Transactions In Given Criteria.....") +
                                kCrLf + QStringLiteral(" ") + kCrLf +
                                QStringLiteral(" Of  Account No   [ 120004  -  Akram Traders ]   ") + kCrLf +
                                QStringLiteral("  ") + kCrLf +
                                QStringLiteral(" Have Been Successfully Transfered........  ") + kCrLf +
                                QStringLiteral(" ") + kCrLf +
                                QStringLiteral(" To Account No   [ 120005  -  Bilal & Sons ]    ");
        // Two boxes and no more, in this order. The recorder's unprompted answer lets the transfer
        // go ahead; a test that wants a refusal has to set No first.
        QCOMPARE(m_box->texts(), (QStringList{question, success}));
        QCOMPARE(m_box->messages().first().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Question);
        QCOMPARE(m_box->messages().last().title, QStringLiteral("Transfer Data Confirmation"));
        QTRY_VERIFY(!m_form);
        // Of Akram's four lines the three of the current session moved. Bilal's documents are his
        // own one plus the two of 5 and 8 July.
        QCOMPARE(linesOf(toolsbook::kBilal), qint64(3));
        QCOMPARE(documentsOf(t.book.bilal), qint64(3));
        QVERIFY(toolsbook::ledgerBalanced());
    }

    // Walks through the checks in their order: first the account to take from, then the one to
    // move to, then the question. Each click records one message, and the recorder is cleared in
    // between so that every step is judged alone.
    void refusesWithoutBothAccounts() {
        transferBook();
        open();
        // No account has this number, so the title combo has no match and the account counts as
        // not chosen, although the number box isn't empty.
        QTest::keyClicks(line("txt_AccountNo"), QStringLiteral("999999"));
        QVERIFY(!combo("dbc_AccountTitle")->matchedWithList());
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kNoFrom});
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Critical);

        m_box->clear();
        combo("dbc_AccountTitle")->setBoundText(toolsbook::kAkram);
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kNoTo});

        m_box->clear();
        combo("dbc_AccountTitleTo")->setBoundText(toolsbook::kBilal);
        m_box->answer(ui::MsgResult::No);
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        // After No there is just the question: no success or failure message follows, the window
        // stays open, and nothing has moved.
        QCOMPARE(m_box->texts().size(), 1);
        QVERIFY(m_form);
        QCOMPARE(linesOf(toolsbook::kAkram), qint64(4));
    }

    // A statement that fails undoes the whole transfer and the window says so and stays usable.
    void failedTransferChangesNothing() {
        const TransferBook t = transferBook();
        open();
        combo("dbc_Session")->setBoundText(t.book.session);
        combo("dbc_AccountTitle")->setBoundText(toolsbook::kAkram);
        combo("dbc_AccountTitleTo")->setBoundText(toolsbook::kBilal);
        // The to account disappears behind the window's back: its lines cannot point at it.
        db::exec(QStringLiteral("DELETE FROM data_SalesInfo WHERE PartyID = ?"), {t.book.bilal});
        // The deletes run from the referring rows to the referred: documents before the party,
        // party and openings before the account. In another order the database could refuse them.
        // The combos were filled earlier, so the window still offers Bilal.
        db::exec(QStringLiteral("DELETE FROM gen_PartiesInfo WHERE PartyID = ?"), {t.book.bilal});
        db::exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = ?"), {toolsbook::kBilal});
        db::exec(QStringLiteral("DELETE FROM Accounts WHERE AccountNo = ?"), {toolsbook::kBilal});
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        // The question and the failure message. Only the fixed beginning of the latter is
        // compared, so the test doesn't depend on what follows it.
        QCOMPARE(m_box->texts().size(), 2);
        QVERIFY(m_box->texts().last().startsWith(
            QStringLiteral("The Transactions could not be Transfered; nothing has been changed.")));
        QCOMPARE(m_box->messages().last().icon, ui::MsgIcon::Critical);
        QVERIFY(m_form);
        QVERIFY(button("cmd_Transfer")->isEnabled());
        QVERIFY(button("cmd_Close")->isEnabled());
        // All four lines and all three documents must still be Akram's. A partial result would
        // show that the statements did not run in one transaction.
        QCOMPARE(linesOf(toolsbook::kAkram), qint64(4));
        QCOMPARE(documentsOf(t.book.akram), qint64(3));
    }

    // The link between number and title also works from the title's side. A complete title fills
    // in the number; Backspace leaves "Meezan Ban", which matches no account, and the number must
    // be emptied so that it can't name an account the title no longer shows.
    void titleChoiceFillsTheNumber() {
        transferBook();
        open();
        ui::DataCombo* title = combo("dbc_AccountTitle");
        title->setFocus();
        QTest::keyClicks(title->lineEdit(), QStringLiteral("Meezan Bank"));
        QCOMPARE(line("txt_AccountNo")->text(), QString::number(toolsbook::kBank));
        QTest::keyClick(title->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(line("txt_AccountNo")->text(), QString());
    }

    // Each change of the first date sets the second anew: 20 July gives 20 July, and 3 July gives
    // the working date. Unticking the first date clears both, so the window can't be left with a
    // second date alone.
    void dateFromMovesDateTo() {
        transferBook();
        open();
        date("dtp_From")->setDate(QDate(2025, 7, 20));
        QCOMPARE(held("dtp_To"), QDate(2025, 7, 20));
        date("dtp_From")->setDate(QDate(2025, 7, 3));
        QCOMPARE(held("dtp_To"), toolsbook::kWorking);
        QTest::mouseClick(date("dtp_From")->checkBox(), Qt::LeftButton);
        QVERIFY(!held("dtp_From").isValid());
        QVERIFY(!held("dtp_To").isValid());
    }

    void f1InTheEmptyToBoxFillsIt() {
        transferBook();
        testsupport::SearchListServices services;
        open();
        // Queued before the key press, because F1 opens the search list and does not return until
        // that closes. The timer fires inside the list's own event loop, where it types the filter
        // and accepts the row.
        QTimer::singleShot(0, &services.list, [&services] {
            auto* filter = services.list.findChild<QLineEdit*>(QStringLiteral("txt_Search"));
            QTest::keyClicks(filter, QStringLiteral("Meezan"));
            QTest::keyClick(filter, Qt::Key_Return);
            // If Return did not close the list, it is dismissed here. The test then fails on the
            // checks below instead of waiting forever.
            if (services.list.isVisible())
                services.list.reject();
        });
        QTest::keyClick(line("txt_AccountNoTo"), Qt::Key_F1);
        QCOMPARE(line("txt_AccountNoTo")->text(), QString::number(toolsbook::kBank));
        QCOMPARE(combo("dbc_AccountTitleTo")->currentText(), QStringLiteral("Meezan Bank"));
    }

    void closesWhenTheBooksAreNotReady_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("message");
        QTest::newRow("no session")
            << 0 << QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
        QTest::newRow("no working date")
            << 1 << QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date.");
        QTest::newRow("no account")
            << 2 << QStringLiteral("No Account No is  Defined. Please First Make At least One Account.");
    }

    // The stages build on each other: 0 adds nothing, 1 adds a session, 2 also adds a working date
    // but removes the accounts. Each time exactly one message is expected, for the first thing
    // missing, and the window closes by itself.
    void closesWhenTheBooksAreNotReady() {
        QFETCH(int, stage);
        QFETCH(QString, message);
        if (stage >= 1)
            testsupport::fixture::addSessionRow(QStringLiteral("Session 2025"), true);
        if (stage >= 2) {
            // The row refers to session 1, which relies on the session added above being the first
            // in a fresh database.
            db::exec(QStringLiteral(
                         "INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, 1)"),
                     {toolsbook::kWorking});
            // Opening rows refer to accounts, so they have to go before the accounts can.
            db::exec(QStringLiteral("DELETE FROM SessionBalances"));
            db::exec(QStringLiteral("DELETE FROM Accounts"));
        }
        open();
        QTRY_VERIFY(!m_form);
        QCOMPARE(m_box->texts(), QStringList{message});
    }

    // Returning to the window from another one must discard dates the user had changed. The form
    // is created here and not through open, because it has to sit in an MDI area beside a second
    // subwindow that can take the activation.
    void everyActivationResetsTheDates() {
        transferBook();
        QMdiArea area;
        auto* other = area.addSubWindow(new QWidget);
        m_form = frame::FormRegistry::instance().create(QStringLiteral("frm_AccountTransferData"), nullptr);
        QMdiSubWindow* sub = area.addSubWindow(m_form);
        area.show();
        sub->show();
        other->show();
        // Lets the first activation finish before the dates are changed; handled later, it could
        // reset them and make the check pass without the switch below.
        QCoreApplication::processEvents();
        date("dtp_From")->setDate(QDate(2025, 7, 4));
        date("dtp_To")->setDate(QDate(2025, 7, 6));
        area.setActiveSubWindow(other);
        area.setActiveSubWindow(sub);
        QCOMPARE(held("dtp_From"), toolsbook::kSessionFrom);
        QCOMPARE(held("dtp_To"), toolsbook::kWorking);
        QVERIFY(m_box->messages().isEmpty());
        // Deletes the form while the area that holds it still exists, and leaves the guarded
        // pointer null for cleanup.
        delete m_form.data();
    }

private:
    void open() { openForm(QStringLiteral("frm_AccountTransferData")); }
    // Looks up a control by object name and type, so the names in these tests have to match those
    // the form gives its controls.
    ui::DataCombo* combo(const char* name) const { return child<ui::DataCombo>(name); }
    ui::DatePicker* date(const char* name) const { return child<ui::DatePicker>(name); }
    // The date the picker holds: null when unticked.
    QDate held(const char* name) const { return date(name)->value().toDate(); }
};

// Creates a QApplication, which the widgets, focus changes and key events in these tests need; the
// guiless variant would not do here.
QTEST_MAIN(TestAccountTransfer)
#include "tst_accounttransfer.moc"
