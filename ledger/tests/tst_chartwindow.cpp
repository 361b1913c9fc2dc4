// The chart of accounts tree window driven through its controls: the rights letters that grant and
// refuse each button, the tree, new, edit, cancel and delete, and the refusals on the way.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "ledger/Ledger.h"
#include "ledger/core/Sessions.h"
#include "ledger/frm_HirearichalChartofAccounts.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/Rights.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using testsupport::MsgBoxRecorder;

namespace {

// Compared word for word, trailing dots included. The window gives it when New is clicked with a
// detail account selected and when the chart is empty.
const QString kSelectGeneral = QStringLiteral(
    "Please Select On A Valid General Account No From Given Account Tree View on Left Side...");
// The blank at the end belongs to the message; the comparison fails without it.
const QString kShortNumber = QStringLiteral("Account No. Length Can't Be Less Than 6 Digits. ");

using testsupport::count;

// The logged-in user (employee code 0 until someone logs in) with one rights letter for the chart.
void grantRights(const QString& letter) {
    // Takes effect for a window opened afterwards, so call it before open(). The old row is
    // deleted first because init() has already granted Q: a data row asking for "B" must replace
    // that grant, not stand beside it.
    const int employee = appsystem::AppSystem::instance().LoggedInEmployeeCode();
    db::exec(QStringLiteral("DELETE FROM LoginInfo WHERE EmployeeCode = ?"), {employee});
    testsupport::rights::addLogin(employee, testsupport::rights::stored(letter), QStringLiteral("chart"));
    // Object 1 is replaced on each call for the same reason, so a second grant in one test doesn't
    // insert the id twice.
    db::exec(QStringLiteral("DELETE FROM sec_RightsObjects WHERE ObjectId = 1"));
    testsupport::rights::addObject(1, QStringLiteral("mnuAccCOA"));
}

// Writes straight to the table, past the window's own checks, which is how a test can plant an
// account whose parent doesn't exist. Call it before open(), since the tree is filled when the
// window first shows. The one systemOnly value goes into both ReadOnly and ThroughSystemOnly.
void addAccount(int no, const QString& title, const QString& nature, int parent, int level,
                int systemOnly = 0) {
    db::exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, "
                            "ParentAccount, AccountLevel, ReadOnly, ThroughSystemOnly) "
                            "VALUES (?, ?, 'ASSESTS', ?, ?, ?, ?, ?)"),
             {no, title, nature, parent, level, systemOnly, systemOnly});
}

} // namespace

// Each test runs on a fresh schema set up by init(): it plants its rows, calls open(), then works
// the controls by their object names and reads the result from the widgets and the tables. Tree
// nodes are addressed by a key of prefix and number: "1:100000" is a root, "G:120000" a general
// account, "D:120001" a detail account. Mode() is 0 while browsing, 1 while editing and 2 while
// adding. Message boxes go to the recorder, which also supplies the answers.
class TestChartWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Once for the whole run is enough: open() asks the registry for the window by name, so the
    // registration has to come before the first test.
    void initTestCase() { ledger::registerForms(frame::FormRegistry::instance()); }

    void init() {
        ACCOUNTS_REQUIRE_DB();
        // The order of the steps from here matters: the session rows need the schema, the
        // application settings are read from what the session wrote, and the rights row needs the
        // logged-in employee's code.
        testsupport::openWithSchema();
        // The clock stands on 10 March 2025, the same day as the session's working date below and
        // inside its year of July 2024 to June 2025.
        db::clock::setFixed(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        ledger::startFirstSession(
            {QStringLiteral("2024 - 2025"), QDate(2024, 7, 1), QDate(2025, 6, 30), QDate(2025, 3, 10)}, 0, 0);
        frame::LoadApplicationSettings();
        // Q enables New, Edit, Delete and Print, so a button found disabled in a later test is
        // disabled by the account or the mode, not by the rights.
        grantRights(QStringLiteral("Q"));
        m_box = std::make_unique<MsgBoxRecorder>();
    }

    // Runs after a failed test too, when the window may still be in the middle of an entry.
    void cleanup() {
        if (m_form) {
            // Leave browse mode without asking, so the window can go.
            m_box->answer(ui::MsgResult::Yes);
            // Outside browse mode this button is Cancel, and it asks before dropping the entry;
            // the Yes set above answers that question.
            if (m_form->Mode() != 0)
                button("cmd_Close")->click();
        }
        // The window goes before the recorder, so a message raised on the way out still has
        // somewhere to land. Deleting through the QPointer also leaves it null for the next test.
        delete m_form.data();
        m_box.reset();
        // The empty value takes the fixed time away again, so it doesn't outlast the test.
        db::clock::setFixed({});
    }

    void cleanupTestCase() { db::closeShared(); }

    // Q gives the four buttons at once, A gives none of them, and B, C, D and E give one each. The
    // empty letter is a marker for the test body: it means no login row at all, not a row with an
    // empty right.
    void rightsGrantAndRefuseButtons_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("addNew");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("print");
        QTest::newRow("all") << "Q" << true << true << true << true;
        QTest::newRow("view only") << "A" << false << false << false << false;
        QTest::newRow("add new") << "B" << true << false << false << false;
        QTest::newRow("edit") << "C" << false << true << false << false;
        QTest::newRow("delete") << "D" << false << false << true << false;
        QTest::newRow("print") << "E" << false << false << false << true;
        QTest::newRow("no rights row") << "" << false << false << false << false;
    }

    void rightsGrantAndRefuseButtons() {
        QFETCH(QString, letter);
        QFETCH(bool, addNew);
        QFETCH(bool, edit);
        QFETCH(bool, remove);
        QFETCH(bool, print);
        // init() has already granted Q, so the row without rights must delete that login; leaving
        // it alone would test full rights.
        if (letter.isEmpty())
            db::exec(QStringLiteral("DELETE FROM LoginInfo"));
        else
            grantRights(letter);
        open();
        QCOMPARE(button("cmd_New")->isEnabled(), addNew);
        QCOMPARE(button("cmd_Edit")->isEnabled(), edit);
        QCOMPARE(button("cmd_Delete")->isEnabled(), remove);
        QCOMPARE(button("Cmd_Print")->isEnabled(), print);
        // Close is outside the rights: it stays enabled even with no login row.
        QVERIFY(button("cmd_Close")->isEnabled());
        // Another account shown: the rights still decide.
        clickNode(QStringLiteral("D:120001"));
        // The title proves that the click really moved the window to another account; without it
        // the button checks below could be reading the old state.
        QCOMPARE(line("txt_Title")->text(), QStringLiteral("Cash In Hand"));
        QCOMPARE(button("cmd_Edit")->isEnabled(), edit);
        QCOMPARE(button("cmd_Delete")->isEnabled(), remove);
    }

    void loadsTheTreeAndTheNewestAccount() {
        // The last argument marks the account as system only, which the checks at the end of this
        // test depend on.
        addAccount(120009, QStringLiteral("Stock of Rice"), QStringLiteral("Detail"), 120000, 3, 1);
        // No account 777777 exists, so this one has no parent node to hang under. Its number is
        // also the highest in the chart, which makes it the account shown on opening.
        addAccount(999999, QStringLiteral("Stray"), QStringLiteral("Detail"), 777777, 3);
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral(" CHART OF ACCOUNTS"));
        // The highest number is shown; the stray account still has a node to click.
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("999999"));
        // QString::arg() fills both %1 places with the same count, so with 12 accounts the text
        // would be "Record(s) : 12/12": the window stands on the last record.
        QCOMPARE(
            status(),
            QStringLiteral("Record(s) : %1/%1").arg(count(QStringLiteral("SELECT COUNT(*) FROM Accounts"))));
        QTreeWidgetItem* cashBank = node(QStringLiteral("G:120000"));
        QVERIFY(cashBank);
        // Together with the check on 120001 below, this covers the nesting of three levels: root,
        // general, detail.
        QCOMPARE(cashBank->parent(), node(QStringLiteral("1:100000")));
        QCOMPARE(cashBank->text(0), QStringLiteral("120000 - Cash & Bank"));
        QCOMPARE(node(QStringLiteral("D:120001"))->parent(), cashBank);
        QCOMPARE(node(QStringLiteral("D:120001"))->foreground(0).color(), QColor(Qt::blue));
        QVERIFY(node(QStringLiteral("D:999999")));

        // An account of the party or product maintenance offers neither Edit nor Delete.
        clickNode(QStringLiteral("D:120009"));
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("120009"));
        // The user holds Q here, so it is the account's own flags that switch the button off.
        QVERIFY(!button("cmd_Edit")->isEnabled());
        QVERIFY(!button("cmd_Delete")->isEnabled());
    }

    // With no account to stand on, Edit, Delete and Print are off in spite of the Q rights. New
    // stays on, but it needs a parent account and so ends in a message.
    void emptyChart() {
        // Balances go before accounts because they carry account numbers; the other order would
        // pull the accounts from under them.
        db::exec(QStringLiteral("DELETE FROM SessionBalances"));
        db::exec(QStringLiteral("DELETE FROM Accounts"));
        open();
        QVERIFY(button("cmd_New")->isEnabled());
        QVERIFY(!button("cmd_Edit")->isEnabled());
        QVERIFY(!button("cmd_Delete")->isEnabled());
        QVERIFY(!button("Cmd_Print")->isEnabled());
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kSelectGeneral});
        QCOMPARE(m_form->Mode(), 0);
        // Called directly because the disabled button wouldn't pass a click on; the method has its
        // own answer for an empty chart.
        m_form->PrintVoucherCOA();
        QCOMPARE(m_box->lastText(), QStringLiteral("No Data Found To Preview Report...."));
    }

    // The Urdu title is written large enough to read.
    void urduTitleIsLarge() {
        open();
        QCOMPARE(m_form->findChild<QTextEdit*>(QStringLiteral("txt_Description"))->font().pointSize(), 18);
    }

    // Print previews the chart even when the settings ask for printing straight away.
    void printAlwaysPreviews() {
        // Supplies the MDI area that the preview opens in. It is declared before open() so that it
        // is in place when Print is clicked, and the test counts the windows that arrive in it.
        struct Services : testsupport::SearchListServices {
            QMdiArea* mdiArea() const override { return area.get(); }
            std::unique_ptr<QMdiArea> area = std::make_unique<QMdiArea>();
        } services;
        // Set after init() has loaded the settings, so the load can't overwrite it.
        frame::AppSettings.AutoPrint = true;
        open();
        QVERIFY(button("Cmd_Print")->isEnabled());
        QTest::mouseClick(button("Cmd_Print"), Qt::LeftButton);
        // One subwindow means the chart went to a preview although AutoPrint is on.
        QCOMPARE(services.area->subWindowList().size(), 1);
    }

    // The arrow keys move the highlighted node and the shown account with it; New then works under
    // the highlighted account.
    void shownAccountFollowsTheKeys() {
        open();
        clickNode(QStringLiteral("1:100000"));
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("100000"));
        tree()->setFocus();
        QTreeWidgetItem* before = tree()->currentItem();
        // The tree is expanded, so Down steps into the root's first child and not to the next
        // root.
        QTest::keyClick(tree(), Qt::Key_Down);
        QVERIFY(tree()->currentItem() != before);
        const QString key = tree()->currentItem()->data(0, Qt::UserRole).toString();
        // Only the part after the colon is compared: a key of "G:120000" must show 120000.
        QCOMPARE(line("txt_AccountNo")->text(), key.section(QLatin1Char(':'), 1));
    }

    // Follows one entry from New to the saved row. The parent is on level two, so the new account
    // is a detail account on level three, with its type taken from the parent and locked.
    void newDetailAccountUnderALevelTwoAccount() {
        open();
        clickNode(QStringLiteral("G:120000"));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_form->Mode(), 2);
        // The two buttons change their roles while adding: cmd_New saves and cmd_Close cancels.
        // Later clicks on cmd_New in this test are therefore saves.
        QCOMPARE(button("cmd_New")->text(), QStringLiteral("&Save"));
        QCOMPARE(button("cmd_Close")->text(), QStringLiteral("&Cancel"));
        QVERIFY(!button("cmd_Edit")->isEnabled());
        // A locked tree keeps the selected parent from changing under the entry.
        QVERIFY(!tree()->isEnabled());
        // 120001 is already taken under 120000, so the number offered is 120002.
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("120002"));
        QCOMPARE(combo("Cbo_Nature")->currentText(), QStringLiteral("Detail"));
        QCOMPARE(combo("dbc_Parent")->currentData().toLongLong(), 120000);
        QCOMPARE(combo("Cbo_Type")->currentText(), QStringLiteral("ASSESTS"));
        QVERIFY(!combo("Cbo_Type")->isEnabled());

        // Not closed while adding; Enter in the Urdu title adds no line break.
        m_form->close();
        QCOMPARE(m_box->lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
        QVERIFY(m_form->isVisible());
        QTest::keyClicks(line("txt_Title"), QStringLiteral("Meezan Bank"));
        auto* urdu = m_form->findChild<QTextEdit*>(QStringLiteral("txt_Description"));
        urdu->setFocus();
        QTest::keyClicks(urdu, QStringLiteral("b"));
        QTest::keyClick(urdu, Qt::Key_Return);
        QTest::keyClicks(urdu, QStringLiteral("n"));
        QVERIFY(!urdu->toPlainText().contains(QLatin1Char('\n')));
        // Two letters typed give two characters and Return gives none. Only the length is
        // compared, so the check doesn't depend on which characters the field keeps for b and n.
        QCOMPARE(urdu->toPlainText().size(), 2);

        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_form->Mode(), 0);
        QCOMPARE(count(QStringLiteral(
                     "SELECT COUNT(*) FROM Accounts WHERE AccountNo = 120002 "
                     "AND AccountNature = 'Detail' AND ParentAccount = 120000 AND AccountLevel = 3")),
                 1);
        // Saving an account also writes its balance row: one here, as init() opened a single
        // session.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 120002")), 1);
        // The window shows the highest number, and the tree holds the new account under its parent.
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("500000"));
        QCOMPARE(node(QStringLiteral("D:120002"))->parent(), node(QStringLiteral("G:120000")));
        QVERIFY(tree()->isEnabled());
    }

    // Nothing exists below 300000 to count on from, so the number offered is 0 and the user must
    // type one. An account directly under a root is General, not Detail.
    void newUnderARootWithoutChildren() {
        open();
        clickNode(QStringLiteral("1:300000"));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("0"));
        QCOMPARE(combo("Cbo_Nature")->currentText(), QStringLiteral("General"));
        QCOMPARE(combo("dbc_Parent")->currentData().toLongLong(), 300000);
        QTest::keyClicks(line("txt_Title"), QStringLiteral("Loans"));
        // The offered 0 is a single digit, short of the six required. The refusal leaves the entry
        // open with its title, so the user can put the number right and save again.
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_box->lastText(), kShortNumber);
        QCOMPARE(m_form->Mode(), 2);
        QCOMPARE(line("txt_Title")->text(), QStringLiteral("Loans"));

        line("txt_AccountNo")->clear();
        // The field drops the letter as it is typed: 31x0000 becomes 310000, exactly six digits,
        // and the save then passes.
        QTest::keyClicks(line("txt_AccountNo"), QStringLiteral("31x0000"));
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("310000"));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_form->Mode(), 0);
        QCOMPARE(node(QStringLiteral("G:310000"))->parent(), node(QStringLiteral("1:300000")));
    }

    // A detail account can't be a parent, so New stops at the message and the window never leaves
    // browse mode.
    void newRefusedOnADetailAccount() {
        open();
        clickNode(QStringLiteral("D:120001"));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kSelectGeneral});
        QCOMPARE(m_form->Mode(), 0);
    }

    void escapeCancelsTheEntry() {
        open();
        clickNode(QStringLiteral("G:120000"));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QTest::keyClicks(line("txt_Title"), QStringLiteral("Half typed"));
        // The answer has to be set before the key press, because the question is asked and
        // answered while the key is being handled.
        m_box->answer(ui::MsgResult::No);
        QTest::keyClick(line("txt_Title"), Qt::Key_Escape);
        QCOMPARE(m_box->lastText(), QStringLiteral("Do you want to Cancel Current Operation"));
        QCOMPARE(m_form->Mode(), 2);
        m_box->answer(ui::MsgResult::Yes);
        QTest::keyClick(line("txt_Title"), Qt::Key_Escape);
        QCOMPARE(m_form->Mode(), 0);
        // Cancelling returns to the account selected before New, 120000, whereas a save moves on
        // to the highest number.
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("120000"));
        QCOMPARE(line("txt_Title")->text(), QStringLiteral("Cash & Bank"));
        QCOMPARE(button("cmd_Close")->text(), QStringLiteral("&Close"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountTitle = 'Half typed'")), 0);
    }

    void editsADetailAccountButNotARoot() {
        open();
        clickNode(QStringLiteral("1:100000"));
        QTest::mouseClick(button("cmd_Edit"), Qt::LeftButton);
        // Two messages in this order: the question comes first, and the read-only refusal only
        // after it has been accepted. No answer was set, so the recorder's default lets the
        // question pass.
        QCOMPARE(m_box->texts(),
                 (QStringList{QStringLiteral("Are you sure you want to Edit this Record..."),
                              QStringLiteral("This Account is Read Only. You Can't Edit this Record...")}));
        QCOMPARE(m_form->Mode(), 0);

        clickNode(QStringLiteral("D:120001"));
        QTest::mouseClick(button("cmd_Edit"), Qt::LeftButton);
        QCOMPARE(m_form->Mode(), 1);
        QCOMPARE(button("cmd_New")->text(), QStringLiteral("&Update"));
        // The account number stays open to change during an edit, not only the title.
        QVERIFY(line("txt_AccountNo")->isEnabled());
        // Selecting the old title makes the typing replace "Cash In Hand"; otherwise the new text
        // would be added to it.
        line("txt_Title")->selectAll();
        QTest::keyClicks(line("txt_Title"), QStringLiteral("Cash Box"));
        QTest::mouseClick(button("cmd_New"), Qt::LeftButton);
        QCOMPARE(m_form->Mode(), 0);
        QCOMPARE(db::scalar(QStringLiteral("SELECT AccountTitle FROM Accounts WHERE AccountNo = 120001"))
                     .toString(),
                 QStringLiteral("Cash Box"));
        // An update stays on the edited account instead of jumping to the highest number, and the
        // node takes the new title.
        QCOMPARE(line("txt_Title")->text(), QStringLiteral("Cash Box"));
        QCOMPARE(node(QStringLiteral("D:120001"))->text(0), QStringLiteral("120001 - Cash Box"));
    }

    void deletesAnUnusedAccount() {
        // Planted straight in the table and used nowhere else, so nothing stands in the way of
        // deleting it.
        addAccount(120005, QStringLiteral("Petty Cash"), QStringLiteral("Detail"), 120000, 3);
        open();
        clickNode(QStringLiteral("D:120005"));
        QTest::mouseClick(button("cmd_Delete"), Qt::LeftButton);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 120005")), 0);
        QVERIFY(!node(QStringLiteral("D:120005")));
        // The account before it in number order is shown.
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("120001"));
    }

private:
    // Rights, accounts and settings must be in place before this call, since the window reads them
    // as it opens. The form has no parent, so cleanup() is what deletes it.
    void open() {
        QWidget* form =
            frame::FormRegistry::instance().create(QStringLiteral("frm_HirearichalChartofAccounts"), nullptr);
        m_form = qobject_cast<ledger::frm_HirearichalChartofAccounts*>(form);
        QVERIFY(m_form);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.data()));
        QCoreApplication::processEvents(); // the first activation fills the window
        // Collapsed rows have no place on the screen, and both the clicks and the arrow key need
        // one.
        tree()->expandAll();
    }
    QTreeWidget* tree() const { return m_form->findChild<QTreeWidget*>(QStringLiteral("TV")); }
    // The name is the widget's object name in the form, matched with its case: "cmd_New" but
    // "Cmd_Print". A name that doesn't match gives null.
    QPushButton* button(const char* name) const {
        return m_form->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QLineEdit* line(const char* name) const {
        return m_form->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QComboBox* combo(const char* name) const {
        return m_form->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    QString status() const {
        return m_form->findChild<QStatusBar*>(QStringLiteral("stb_Message"))->currentMessage();
    }
    // Walks the tree at every depth and compares the whole key, so finding "G:310000" also proves
    // that the account is shown as general. Null means no such node, which the delete test relies
    // on.
    QTreeWidgetItem* node(const QString& key) const {
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                return *it;
        return nullptr;
    }
    void clickNode(const QString& key) {
        // Expanded again for each click because a save or a delete may have changed the tree since
        // open().
        tree()->expandAll();
        QTreeWidgetItem* item = node(key);
        QVERIFY2(item, qPrintable(key));
        // The click goes to a point on the screen, so the row must first be scrolled into view.
        tree()->scrollToItem(item);
        // visualItemRect() counts in viewport coordinates, so the click is sent to the viewport
        // and not to the tree widget around it.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(item).center());
    }

    std::unique_ptr<MsgBoxRecorder> m_box;
    // A QPointer turns null when the window is deleted, by the test or by itself, so cleanup()
    // can't touch a dead one.
    QPointer<ledger::frm_HirearichalChartofAccounts> m_form;
};

// Supplies main() with an application object for the widgets. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestChartWindow)
#include "tst_chartwindow.moc"
