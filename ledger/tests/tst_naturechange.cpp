// Turning a childless General account into a Detail account through the window: what it offers,
// the refusals, and the level and read-only flag that stay.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "ledger/Ledger.h"
#include "ledger/tests/ToolsBook.h"
#include "platform/db/Db.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <memory>

using testsupport::count;
using testsupport::MsgBoxRecorder;

namespace {

// The expected message texts below are joined with this pair and compared whole, so a window that
// breaks its lines with a bare newline fails the test.
const QString kCrLf = QStringLiteral("\r\n");
// Spelled exactly as the window shows it, "Pleases" included, because the recorded texts are
// compared character for character.
const QString kNoAccount =
    QStringLiteral("Pleases Select A Valid Account Title From to Transfer its Transactions.");
const QString kHasChildren =
    QStringLiteral("This Account No have Some Detail Accounts So, its Nature Can't be Changed...");

// Reads the nature straight from the Accounts table, so a check sees what was stored and not what
// the window displays.
QString natureOf(int accountNo) {
    return db::scalar(QStringLiteral("SELECT AccountNature FROM Accounts WHERE AccountNo = ?"), {accountNo})
        .toString();
}

// Beside the seed's group accounts (120000 to 150000, 210000): "Loans" (160000) without children,
// "Receivables" (170000) with one Detail child, and a discontinued "Old Group" (180000).
void natureBook() {
    using testsupport::fixture::addAccount;
    // The session comes first because its id is handed to each account added below.
    const int session = testsupport::fixture::addCurrentSession();
    addAccount(160000, QStringLiteral("Loans"), 100000, true, {session});
    addAccount(170000, QStringLiteral("Receivables"), 100000, true, {session});
    addAccount(170001, QStringLiteral("Customer One"), 170000, false, {session});
    addAccount(180000, QStringLiteral("Old Group"), 100000, true, {session});
    // The account is added like the others and then marked discontinued, which is what must keep
    // "Old Group" out of the window's list.
    db::exec(QStringLiteral("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = 180000"));
    // Loaded once the session is in place: the voucher test takes frame::AppSettings.SessionID
    // right after calling this.
    frame::LoadApplicationSettings();
}

} // namespace

// Most tests fill the book, open the window, drive its real widgets and then compare two things:
// the message texts recorded in m_box and the rows in Accounts. m_form turning null is how a test
// sees that the window has closed.
class TestNatureChange : public QObject, private toolsbook::WindowTest {
    Q_OBJECT
private Q_SLOTS:
    // open() asks for the window by name, so the forms are registered once before the first test
    // runs.
    void initTestCase() { ledger::registerForms(frame::FormRegistry::instance()); }

    void init() {
        ACCOUNTS_REQUIRE_DB();
        startTest();
    }

    // QtTest calls this after a failed test too, so a window left open by a failure does not reach
    // the next test.
    void cleanup() { endTest(); }

    void cleanupTestCase() { db::closeShared(); }

    // Five group accounts of the seed plus "Loans" and "Receivables" make the seven titles, in
    // title order. The roots, the Detail account 170001 and the discontinued 180000 are left out.
    // "Receivables" is offered although it has a child; its refusal comes only at the button.
    void offersGroupAccountsBelowTheRoots() {
        natureBook();
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral(" Change Account Nature"));
        QStringList titles;
        for (int i = 0; i < title()->count(); ++i)
            titles << title()->itemText(i);
        QCOMPARE(titles, (QStringList{"Both", "Cash & Bank", "Customers", "Loans", "Receivables", "Stock",
                                      "Suppliers"}));
        // The target nature is fixed: the combo shows "Detail" and is disabled, so the change goes
        // one way.
        auto* nature = m_form->findChild<QComboBox*>(QStringLiteral("Cbo_Nature"));
        QCOMPARE(nature->currentText(), QStringLiteral("Detail"));
        QVERIFY(!nature->isEnabled());
        QCOMPARE(m_form->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage(),
                 QStringLiteral("Accounts Nature Change..."));
    }

    void changesAChildlessGroupAndKeepsItsLevel() {
        natureBook();
        // Posts 80 between two Detail accounts so that the balance check at the end has a real
        // voucher to look at.
        toolsbook::postVoucher(frame::AppSettings.SessionID, QStringLiteral("JV-1"), QDate(2025, 7, 1),
                               170001, 120001, toolsbook::money("80"), false);
        open();
        // Typing the whole number already selects the title; Return is pressed only after that has
        // been checked.
        QTest::keyClicks(number(), QStringLiteral("160000"));
        QCOMPARE(title()->currentText(), QStringLiteral("Loans"));
        QTest::keyClick(number(), Qt::Key_Return);
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        const QString question = QStringLiteral("Are You Sure..... You Want to Change The Nature") + kCrLf +
                                 QStringLiteral(" ") + kCrLf +
                                 QStringLiteral(" Of Account No   [ 160000  -  Loans ] ");
        const QString success =
            QStringLiteral(" Accounts Nature of  Given.....") + kCrLf + QStringLiteral(" ") + kCrLf +
            QStringLiteral(" Account No   [ 160000  -  Loans ]   ") + kCrLf + QStringLiteral("  ") + kCrLf +
            QStringLiteral(" Has Been Successfully Changed........ ");
        // Exactly two boxes in this order: the question, then the success text. No answer is set
        // here, and the change goes ahead with the recorder's own reply.
        QCOMPARE(m_box->texts(), (QStringList{question, success}));
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Question);
        // The closing may need a turn of the event loop, so this keeps processing events until the
        // pointer is null.
        QTRY_VERIFY(!m_form);
        QCOMPARE(natureOf(160000), QStringLiteral("Detail"));
        QCOMPARE(count(QStringLiteral("SELECT AccountLevel FROM Accounts WHERE AccountNo = 160000")), 2);
        QCOMPARE(count(QStringLiteral("SELECT ReadOnly FROM Accounts WHERE AccountNo = 160000")), 1);
        // A second General account keeps its nature, so the update is limited to the chosen
        // number.
        QCOMPARE(natureOf(170000), QStringLiteral("General"));
        QVERIFY(toolsbook::ledgerBalanced());
    }

    void refusesAGroupWithChildren() {
        natureBook();
        open();
        // Selects by account number without typing. The only box is then the refusal, which shows
        // that the children are checked before the question is asked.
        title()->setBoundText(170000);
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kHasChildren});
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Critical);
        QVERIFY(m_form);
        QCOMPARE(natureOf(170000), QStringLiteral("General"));
    }

    void aDetailNumberChoosesNothing() {
        natureBook();
        open();
        QTest::keyClicks(number(), QStringLiteral("170001"));
        // 170001 exists but is not among the offered accounts, so the typed number leaves the
        // title unmatched and the button reports that no account is chosen.
        QVERIFY(!title()->matchedWithList());
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kNoAccount});
        QCOMPARE(natureOf(170001), QStringLiteral("Detail"));
    }

    void aRootFromTheSearchListChoosesNothing() {
        natureBook();
        testsupport::SearchListServices services;
        open();
        // Queued before F1 is pressed, because the key click does not return while the search list
        // is open; the timer fires inside the list's own event loop. If Return has not closed the
        // list, reject() does, so the test cannot hang there.
        QTimer::singleShot(0, &services.list, [&services] {
            auto* filter = services.list.findChild<QLineEdit*>(QStringLiteral("txt_Search"));
            QTest::keyClicks(filter, QStringLiteral("Assets"));
            QTest::keyClick(filter, Qt::Key_Return);
            if (services.list.isVisible())
                services.list.reject();
        });
        QTest::keyClick(title()->lineEdit(), Qt::Key_F1);
        // Shows that the list really handed back the root 100000. The unmatched title that follows
        // is therefore the combo turning the root down, not a search that found nothing.
        QCOMPARE(services.list.SelectedValue(), QStringLiteral("100000"));
        QVERIFY(!title()->matchedWithList());
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kNoAccount});
    }

    void answeringNoChangesNothing() {
        natureBook();
        open();
        title()->setBoundText(160000);
        // Set before the click, since the question is answered while the click is being handled.
        // One recorded text means that no success message followed.
        m_box->answer(ui::MsgResult::No);
        QTest::mouseClick(button("cmd_Transfer"), Qt::LeftButton);
        QCOMPARE(m_box->texts().size(), 1);
        QVERIFY(m_form);
        QCOMPARE(natureOf(160000), QStringLiteral("General"));
    }

    void closesWithoutAccounts() {
        // Empties the table instead of filling the book: with nothing to offer, the window gives
        // its message and closes by itself.
        db::exec(QStringLiteral("DELETE FROM Accounts"));
        open();
        QTRY_VERIFY(!m_form);
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral(
                                     "No Account No is  Defined. Please First Make At least One Account.")});
    }

private:
    // The helpers below look their widgets up by object name at each call, so they are meant for
    // use while the window is open.
    void open() { openForm(QStringLiteral("frm_AccountNatureChange")); }
    QLineEdit* number() const { return line("txt_AccountNo"); }
    ui::DataCombo* title() const { return child<ui::DataCombo>("dbc_AccountTitle"); }
};

QTEST_MAIN(TestNatureChange)
#include "tst_naturechange.moc"
