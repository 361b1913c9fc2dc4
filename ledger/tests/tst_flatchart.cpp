// The flat chart of accounts window driven through its controls: the grid and navigation, number
// proposals, free type, nature and parent with the levels they give, the record rules it shares with
// the tree window (a changed number refused while referenced), its own delete test, and cancel.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "ledger/Ledger.h"
#include "ledger/frm_ChartofAccounts.h"
#include "ledger/tests/ToolsBook.h"
#include "platform/db/Db.h"
#include "platform/ui/DataCombo.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using testsupport::count;
using testsupport::MsgBoxRecorder;

namespace {

// Builds a small book in the test database, opens the window by its registered name, works its
// controls with clicks and keys, then compares the widgets, the recorded message boxes and the
// stored account rows with fixed expectations. A test fills the book before it calls open(),
// because the window loads its data on its first activation. The message recorder answers the
// questions the window asks and keeps their texts in order, so a test also proves which question
// came first. The session id is shared through g_session, which chartBook() sets again for each
// book.
const QString kEditQuestion = QStringLiteral("Are you sure you want to Edit this Record...");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to Delete this Record...");
const QString kReadOnly = QStringLiteral("Sorry... This Account No is Read Only.  And Cannot Be Deleted...");
const QString kNumberInUse =
    QStringLiteral("This Account No is Used in Accounts Vouchers, Opening Balances, Parties, "
                   "Products or Configuration. So! Its Account No Cannot Be Changed...");

// Holds a valid id only after chartBook() has run, so a test that skips chartBook(), such as the
// empty chart one, must not use it.
int g_session = 0;

// Under the root 100000: "Stores" (110000) with the Detail accounts 110001 to 110004, beside the
// seed's 120000 "Cash & Bank", 120001 "Cash In Hand" and the group accounts 130000 to 150000 and
// 210000.
void chartBook() {
    using testsupport::fixture::addAccount;
    // The session comes first because the accounts below are added with its id, which gives them
    // their opening rows.
    g_session = testsupport::fixture::addCurrentSession();
    addAccount(110000, QStringLiteral("Stores"), 100000, true, {g_session});
    // Store i has number 110000 + i and lands on grid row i + 1, so 110002 "Store 2" is on row 3.
    // The row numbers used in the tests depend on this.
    for (int i = 1; i <= 4; ++i)
        addAccount(110000 + i, QStringLiteral("Store %1").arg(i), 110000, false, {g_session});
    // Loaded last, so that the settings are read from the finished book.
    frame::LoadApplicationSettings();
}

// The column is put into the SQL text because a name cannot be bound as a parameter. It may also
// be an expression: value("COUNT(*)", 110001) gives 1 while the account exists and 0 once it is
// gone.
qint64 value(const char* column, int accountNo) {
    return count(
        QStringLiteral("SELECT %1 FROM Accounts WHERE AccountNo = ?").arg(QString::fromLatin1(column)),
        {accountNo});
}

// Counts over all sessions, so a result of 1 does not tell which session the row belongs to. Tests
// that care about the session query it themselves.
qint64 openingRows(int accountNo) {
    return count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ?"), {accountNo});
}

} // namespace

// The full chartBook() grid has 16 rows in order of account number: 0 is 100000, 1 is 110000, 2 to
// 5 are the stores, 6 is 120000 and 15 is 500000. Adding an account to the book or the seed shifts
// the rows after it and changes the expected counts and positions.
class TestFlatChart : public QObject, private toolsbook::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests, as open() can create the window by name only after the forms are
    // registered.
    void initTestCase() { ledger::registerForms(frame::FormRegistry::instance()); }

    void init() {
        ACCOUNTS_REQUIRE_DB();
        startTest();
    }

    void cleanup() {
        // A test that stopped halfway can leave an entry open, and the window refuses to close in
        // that state. While an entry is open cmd_Close acts as Cancel, so clicking it with Yes as
        // the answer brings the window back to mode 0 before endTest().
        if (m_form && mode() != 0) {
            m_box->answer(ui::MsgResult::Yes);
            button("cmd_Close")->click();
        }
        endTest();
    }

    void cleanupTestCase() { db::closeShared(); }

    void opensOnAnEmptyChart() {
        // Removes the seed's accounts too, which leaves the grid with no row to show.
        db::exec(QStringLiteral("DELETE FROM Accounts"));
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("CHART OF ACCOUNTS"));
        QCOMPARE(grid()->rowCount(), 0);
        for (const char* name :
             {"cmd_First", "cmd_Previous", "cmd_Next", "cmd_Last", "cmd_Edit", "cmd_Delete", "Cmd_Print"})
            QVERIFY2(!button(name)->isEnabled(), name);
        for (const char* name : {"cmd_New", "cmd_Close", "cmd_Search"})
            QVERIFY2(button(name)->isEnabled(), name);
        QCOMPARE(status(), QStringLiteral("Record(s) : 0/0"));
        // Called directly because Cmd_Print is disabled on an empty chart and a click on it would
        // do nothing.
        chart()->PrintVoucherCOA();
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral("No Data Found To Preview Report....")});
        QCOMPARE(m_box->messages().first().title, QStringLiteral("Preview Report"));
    }

    void opensOnTheHighestNumber() {
        chartBook();
        // A discontinued account is left out of the grid, so 16 rows become 15 and the last row is
        // 14. Rows 0 to 4 keep their places because 110004 comes after them.
        db::exec(QStringLiteral("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = 110004"));
        open();
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("500000"));
        QCOMPARE(grid()->rowCount(), 15);
        QCOMPARE(grid()->item(0, 1)->text(), QStringLiteral("100000"));
        QCOMPARE(grid()->item(2, 2)->text(), QStringLiteral("Store 1"));
        QCOMPARE(grid()->item(2, 4)->text(), QStringLiteral("Detail"));
        QVERIFY(grid()->isColumnHidden(0));
        QVERIFY(grid()->isColumnHidden(5));
        QCOMPARE(grid()->horizontalHeaderItem(4)->text(), QStringLiteral("Natre"));
        // The marked row is the window's own highlight of the account shown, painted as a blue
        // background, and is checked apart from the grid's current cell.
        QCOMPARE(chart()->markedRow(), 14);
        QCOMPARE(grid()->item(14, 2)->background().color(), QColor(0, 0, 255));
        QCOMPARE(status(), QStringLiteral("Record(s) : 15/15"));
    }

    void gridClickShowsTheAccountAndMovesTheMark() {
        chartBook();
        open();
        clickRow(3); // 110002
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("110002"));
        QCOMPARE(line("txt_Title")->text(), QStringLiteral("Store 2"));
        QCOMPARE(parentList()->boundText().toInt(), 110000);
        QCOMPARE(chart()->markedRow(), 3);
        QCOMPARE(grid()->item(3, 1)->foreground().color(), QColor(Qt::white));
        QVERIFY(grid()->item(3, 1)->font().bold());
        // A default QBrush means that no background was set, so an unmarked row must carry neither
        // the colour nor the bold font.
        QCOMPARE(grid()->item(11, 1)->background(), QBrush());
        QVERIFY(!grid()->item(11, 1)->font().bold());
    }

    void navigationFollowsTheGrid() {
        chartBook();
        open();
        QTest::mouseClick(button("cmd_First"), Qt::LeftButton);
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("100000"));
        QCOMPARE(grid()->currentRow(), 0);
        QTest::mouseClick(button("cmd_Next"), Qt::LeftButton);
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("110000"));
        QCOMPARE(chart()->markedRow(), 1);
        QTest::mouseClick(button("cmd_Previous"), Qt::LeftButton);
        // The first click goes from 110000 back to 100000. The second finds no earlier row, so it
        // raises the single message and leaves row 0 current.
        QTest::mouseClick(button("cmd_Previous"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral("You are at the First Record...")});
        QCOMPARE(grid()->currentRow(), 0);
        QTest::mouseClick(button("cmd_Last"), Qt::LeftButton);
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("500000"));
        QCOMPARE(grid()->currentRow(), grid()->rowCount() - 1);
    }

    void newProposesTheNumber_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("nature");
        QTest::addColumn<int>("parent");
        // Row 4 shows 110003, a Detail account. The proposal stays under the same parent and goes
        // one past its highest child: 110004 gives 110005.
        QTest::newRow("Detail shown") << 4 << QStringLiteral("110005") << QStringLiteral("Detail") << 110000;
        // Row 1 shows 110000, a General account. The proposal is its next sibling: the highest
        // under 100000 is 150000 and the step is 10000, which gives 160000.
        QTest::newRow("General under a root")
            << 1 << QStringLiteral("160000") << QStringLiteral("General") << 100000;
        // A root has no parent to number under, so its own number is shown again with parent 0.
        QTest::newRow("root shown") << 0 << QStringLiteral("100000") << QStringLiteral("General") << 0;
    }

    void newProposesTheNumber() {
        QFETCH(int, row);
        QFETCH(QString, number);
        QFETCH(QString, nature);
        QFETCH(int, parent);
        chartBook();
        open();
        clickRow(row);
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(mode(), 2);
        QCOMPARE(button("cmd_New")->text(), QStringLiteral("&Save"));
        QCOMPARE(button("cmd_Close")->text(), QStringLiteral("&Cancel"));
        QCOMPARE(line("txt_AccountNo")->text(), number);
        QCOMPARE(combo("Cbo_Nature")->currentText(), nature);
        QCOMPARE(parentList()->boundText().toInt(), parent);
        QCOMPARE(line("txt_Title")->text(), QString());
        QVERIFY(combo("Cbo_Type")->isEnabled());
        QVERIFY(parentList()->isEnabled());
        // The grid is locked during an entry, so another row cannot be picked while the new
        // account is being typed.
        QVERIFY(!grid()->isEnabled());
        // The book has 16 accounts and the new one is counted as the seventeenth before it is
        // saved.
        QCOMPARE(status(), QStringLiteral("New Record:17/17"));
    }

    void saveTakesTheLevelFromTheNature_data() {
        QTest::addColumn<QString>("nature");
        QTest::addColumn<int>("parent");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("readOnly");
        // A Detail account gets level 5 whatever its parent's level. A General one gets its
        // parent's level plus one, so under 110000 at level 2 it gets 3, and it is also stored as
        // read only.
        QTest::newRow("Detail under a root") << QStringLiteral("Detail") << 100000 << 5 << 0;
        QTest::newRow("General under a level-2 account") << QStringLiteral("General") << 110000 << 3 << 1;
        QTest::newRow("Detail under a level-2 account") << QStringLiteral("Detail") << 110000 << 5 << 0;
    }

    void saveTakesTheLevelFromTheNature() {
        QFETCH(QString, nature);
        QFETCH(int, parent);
        QFETCH(int, level);
        QFETCH(int, readOnly);
        chartBook();
        open();
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        // New has already filled in a proposed number, which must go before another one is typed.
        line("txt_AccountNo")->clear();
        // Sent as key presses rather than setText so that the field's filtering takes part: the
        // letter, blanks and dash are dropped and 190005 is left.
        QTest::keyClicks(line("txt_AccountNo"), QStringLiteral("1x9 0-0 05"));
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("190005"));
        QTest::keyClicks(line("txt_Title"), QStringLiteral("Odd Account"));
        combo("Cbo_Type")->setCurrentIndex(combo("Cbo_Type")->findText(QStringLiteral("EXPENSES")));
        combo("Cbo_Nature")->setCurrentIndex(combo("Cbo_Nature")->findText(nature));
        parentList()->setBoundText(parent);
        QTest::keyClicks(line("txt_Description"), QStringLiteral("notes"));
        // During an entry cmd_New is the Save button, so this second click stores the account.
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{});
        QCOMPARE(mode(), 0);
        QCOMPARE(value("AccountLevel", 190005), qint64(level));
        QCOMPARE(value("ReadOnly", 190005), qint64(readOnly));
        QCOMPARE(db::scalar(QStringLiteral("SELECT AccountType FROM Accounts WHERE AccountNo = 190005"))
                     .toString(),
                 QStringLiteral("EXPENSES"));
        // Saving also creates an opening row of zero in the current session, so the new account
        // has an opening from the start.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 190005 "
                                      "AND SessionID = ? AND OpeningBal = 0"),
                       {g_session}),
                 1);
        // The window shows the highest number, and the grid holds the new account.
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("500000"));
        // The 16 accounts of the book plus 190005 make 17, so the highest number moves from row 15
        // to row 16.
        QCOMPARE(grid()->rowCount(), 17);
        QCOMPARE(chart()->markedRow(), 16);
    }

    // The tree window's rule, through the same code: a new number is refused while anything refers
    // to the old one.
    void changedNumberRefusedWhileReferenced() {
        chartBook();
        // The voucher is what refers to 110001. Without it the change of number would be accepted,
        // as the next test shows.
        toolsbook::postVoucher(g_session, QStringLiteral("JV-1"), QDate(2025, 7, 1), 110001, 120001,
                               toolsbook::money("12"), false);
        open();
        clickRow(2); // 110001
        editAccount();
        line("txt_AccountNo")->setText(QStringLiteral("110009"));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kNumberInUse});
        // A refused save leaves the window in edit mode, and the two counts below show that no
        // part of the change was stored.
        QCOMPARE(mode(), 1);
        QCOMPARE(value("COUNT(*)", 110001), 1);
        QCOMPARE(value("COUNT(*)", 110009), 0);
        QVERIFY(toolsbook::ledgerBalanced());
    }

    void changedNumberCarriesZeroOpenings() {
        chartBook();
        open();
        clickRow(3); // 110002
        editAccount();
        line("txt_AccountNo")->setText(QStringLiteral("110009"));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{});
        QCOMPARE(mode(), 0);
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("110009"));
        // A zero opening does not count as a reference. Its row moves along with the account, so
        // the new number has one row and the old number none.
        QCOMPARE(openingRows(110009), 1);
        QCOMPARE(openingRows(110002), 0);
        QCOMPARE(value("AccountLevel", 110009), 5);
    }

    void updateKeepsOrAddsOpeningRows() {
        chartBook();
        const int old = testsupport::fixture::addSession(QStringLiteral("Session 2024"), QDate(2024, 7, 1),
                                                         QDate(2025, 6, 30), QDate(2025, 6, 30), false);
        // Clears the openings of 110003 in both sessions, so that the row inserted next, in the
        // earlier session, is the one it has.
        db::exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = 110003"));
        db::exec(QStringLiteral(
                     "INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                     "VALUES (?, 110003, 55, 0, 0)"),
                 {old});
        db::exec(QStringLiteral("DELETE FROM SessionBalances WHERE AccountNo = 110004"));
        open();
        clickRow(4); // 110003: an opening in the earlier session only
        editAccount();
        line("txt_Title")->setText(QStringLiteral("Store Three"));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        // The count stays 1: an account that has an opening row in any session is not given
        // another one for the current session.
        QCOMPARE(openingRows(110003), 1);
        clickRow(5); // 110004: no opening row at all
        editAccount();
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(count(QStringLiteral(
                           "SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 110004 AND SessionID = ?"),
                       {g_session}),
                 1);
    }

    void editRefusesARoot() {
        chartBook();
        open();
        clickRow(0);
        QTest::mouseClick(button("cmd_Edit"), Qt::LeftButton);
        // The question is asked before the read only test, so both texts are recorded, in this
        // order.
        QCOMPARE(m_box->texts(),
                 (QStringList{kEditQuestion,
                              QStringLiteral("This Account is Read Only. You Can't Edit this Record...")}));
        QCOMPARE(mode(), 0);
    }

    void deleteAsksFirst() {
        chartBook();
        open();
        clickRow(2);
        m_box->answer(ui::MsgResult::No);
        QTest::mouseClick(button("cmd_Delete"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kDeleteQuestion});
        // With the second button as default, pressing Enter on the question does not take the
        // first one.
        QCOMPARE(m_box->messages().first().defaultButton, ui::MsgDefault::Second);
        QCOMPARE(value("COUNT(*)", 110001), 1);
    }

    void deleteRefusesAReadOnlyGroup() {
        chartBook();
        open();
        clickRow(1); // 110000, made by a chart window
        QTest::mouseClick(button("cmd_Delete"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), (QStringList{kDeleteQuestion, kReadOnly}));
        QCOMPARE(value("COUNT(*)", 110000), 1);
    }

    void deleteRemovesADetailWithItsOpenings() {
        chartBook();
        testsupport::fixture::addSession(QStringLiteral("Session 2026"), QDate(2026, 7, 1),
                                         QDate(2027, 6, 30), QDate(2026, 7, 1));
        frame::LoadApplicationSettings();
        // Checked before the delete so that the later count of 0 proves that rows of two sessions
        // were removed, not just the current one's.
        QCOMPARE(openingRows(110002), 2);
        open();
        clickRow(3); // 110002
        QTest::mouseClick(button("cmd_Delete"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kDeleteQuestion});
        QCOMPARE(value("COUNT(*)", 110002), 0);
        QCOMPARE(openingRows(110002), 0);
        // After the delete the window shows the account just before the removed one, and the grid
        // goes from 16 rows to 15.
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("110001"));
        QCOMPARE(grid()->rowCount(), 15);
    }

    void systemAccountCannotBeEditedOrDeleted() {
        chartBook();
        db::exec(QStringLiteral("UPDATE Accounts SET ThroughSystemOnly = 1 WHERE AccountNo = 110002"));
        open();
        clickRow(3);
        QVERIFY(!button("cmd_Edit")->isEnabled());
        QVERIFY(!button("cmd_Delete")->isEnabled());
        // Moving to an ordinary account must enable the buttons again, since their state follows
        // the account shown.
        clickRow(2);
        QVERIFY(button("cmd_Edit")->isEnabled());
    }

    void cancelAsksAndCloseWaitsForIt() {
        chartBook();
        open();
        clickRow(2);
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        // Closing is refused while an entry is open and only tells the user so. The entry itself
        // stays as it was.
        QVERIFY(!m_form->close());
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral("Current Entry Must be Save or Cancel ? ")});
        // Emptied so that the next comparison sees the cancel question alone.
        m_box->clear();
        m_box->answer(ui::MsgResult::Yes);
        QTest::keyClick(line("txt_AccountNo"), Qt::Key_Escape);
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral("Do you want to Cancel Current Operation")});
        QCOMPARE(mode(), 0);
        // Cancel goes back to the account that was shown when New was pressed, not to the highest
        // number.
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("110001"));
        QCOMPARE(line("txt_Title")->text(), QStringLiteral("Store 1"));
        QVERIFY(!line("txt_Title")->isEnabled());
    }

private:
    void open() {
        m_form = frame::FormRegistry::instance().create(QStringLiteral("frm_ChartofAccounts"), nullptr);
        QVERIFY(m_form);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.data()));
        QCoreApplication::processEvents(); // the first activation fills the window
    }
    ledger::frm_ChartofAccounts* chart() const {
        return qobject_cast<ledger::frm_ChartofAccounts*>(m_form.data());
    }
    int mode() const { return chart()->Mode(); }
    void clickRow(int row) {
        // Column 1 is used because column 0 is hidden. Events are processed afterwards so that
        // work the window has queued is done before the checks.
        grid()->setCurrentCell(row, 1);
        QCoreApplication::processEvents();
    }
    void editAccount() {
        // Cleared here and again at the end, so that the caller's later comparison holds just what
        // its own save raised. The account shown must be one that may be edited, or the mode check
        // fails.
        m_box->clear();
        QTest::mouseClick(button("cmd_Edit"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kEditQuestion});
        QCOMPARE(mode(), 1);
        m_box->clear();
    }
    QString status() const { return child<QStatusBar>("stb_Message")->currentMessage(); }
    QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
    ui::DataCombo* parentList() const { return child<ui::DataCombo>("dbc_Parent"); }
    QTableWidget* grid() const { return child<QTableWidget>("Grid"); }
};

// This form of main creates the application object that widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFlatChart)
#include "tst_flatchart.moc"
