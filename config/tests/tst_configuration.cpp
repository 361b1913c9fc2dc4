// The configuration window driven through its controls: the settings round trip into the row and the
// running program, cleared values, the first save of an empty table, what the account and style
// boxes take from the keyboard, and the rights refusal.
#include "config/Config.h"
#include "config/core/AppConfigStore.h"
#include "config/frm_ApplicationConfiguration.h"
#include "config/tests/ConfigRights.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "tests/support/Fixture.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/Rights.h"
#include "tests/support/TestDb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

using testsupport::count;
using testsupport::MsgBoxRecorder;
namespace fixture = testsupport::fixture;

namespace {

// Sets the right for this window's menu key. init() gives "A"; refusedWithoutTheRight() replaces
// it with an empty letter.
void grantRights(const QString& letter) {
    configtest::grantRights(letter, {QStringLiteral("mnuUtilApplications")});
}

// Returns the QVariant as it came, so that a test can tell NULL, meaning no account, from a stored
// 0. It reads without a WHERE and so counts on gen_AppConfig having one row. The name is joined in
// as text, since a column can't be bound as a parameter.
QVariant column(const QString& name) {
    return db::scalar(QStringLiteral("SELECT ") + name + QStringLiteral(" FROM gen_AppConfig"));
}

} // namespace

// Each test prepares rows, opens the window, works its controls and then looks in two places:
// column() for what was stored, and AppSettings for what the running program uses. init() and
// cleanup() run around each data row as well, so no setting is carried from one row to the next.
class TestConfiguration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { config::registerForms(frame::FormRegistry::instance()); }

    // A current session must exist before the tests run, as the first one looks it up to add its
    // account and party. The settings are loaded after the database is opened, because AppSettings
    // outlives a single test.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        fixture::addCurrentSession();
        grantRights(QStringLiteral("A"));
        frame::LoadApplicationSettings();
        m_box = std::make_unique<MsgBoxRecorder>();
    }

    // The window may have closed and deleted itself; the QPointer is then null and the delete does
    // nothing. Otherwise it goes before the recorder it reports to.
    void cleanup() {
        delete m_form.data();
        m_box.reset();
    }

    void cleanupTestCase() { db::closeShared(); }

    void appliedSettingsReachTheRowAndTheProgram() {
        const int session =
            count(QStringLiteral("SELECT SessionID FROM SessionInfo WHERE CurrentSession = 1"));
        // The account has to exist before its number is typed: the title box is filled from it.
        fixture::addAccount(430005, QStringLiteral("Tulai Charges"), 400000, false, {session});
        const int party = fixture::addParty(7, QStringLiteral("Cash Sales"), 210007, 200000, session);
        const int unit = fixture::addBusinessUnit(QStringLiteral("Yard"));
        open();
        // Apply is off until something is edited; the later tests use it as the sign that a change
        // is pending.
        QVERIFY(!button("cmd_Apply")->isEnabled());

        type("txt_TulaiAccount", QStringLiteral("430005"));
        QCOMPARE(line("txt_TulaiTitle")->text(), QStringLiteral("Tulai Charges"));
        // Emptied, not set to 0. The row must then hold NULL and AppSettings 0, the two ways "no
        // cash account" is kept.
        line("txt_CashAccount")->clear();
        check("Chk_UseDailyClosingMethod4InvVouchers")->click();
        // Indexes count from 0, so 1 picks the second entry, "Style-2", which AppSettings is
        // checked for below.
        choose("Cbo_DefaultSalesVoucher", 1);
        chooseData("dbc_NetCashParty", party);
        chooseData("dbc_NetCashBusinessUnit", unit);
        type("txt_BackupAlias", QStringLiteral("book-1_a"));
        QVERIFY(button("cmd_Apply")->isEnabled());
        button("cmd_Apply")->click();

        QVERIFY(!button("cmd_Apply")->isEnabled());
        QCOMPARE(column(QStringLiteral("TulaiAccount")).toLongLong(), 430005);
        QVERIFY(column(QStringLiteral("Cash")).isNull());
        QCOMPARE(column(QStringLiteral("BackUpAlias")).toString(), QStringLiteral("book-1_a"));
        // init() leaves a row in the table, so Apply has to update it and not add a second.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM gen_AppConfig")), 1);
        // The running program sees them at once; the cleared cash account means none.
        QCOMPARE(frame::AppSettings.TulaiAccount, 430005);
        QCOMPARE(frame::AppSettings.Cash, 0);
        QVERIFY(frame::AppSettings.UseDailyClosingMethod4InvVouchers);
        QCOMPARE(frame::AppSettings.DefaultSalesVoucher, QStringLiteral("Style-2"));
        QCOMPARE(frame::AppSettings.CashPartyID, party);
        // Only the party was chosen; its account number, 210007 from addParty() above, must be
        // looked up and follow along. When the party is cleared further down, this number has to
        // fall back to 0 as well.
        QCOMPARE(frame::AppSettings.CashPartyAccountNo, 210007);
        QCOMPARE(frame::AppSettings.CashBusinessUnitID, unit);

        // Clearing the party and the unit: none, at once.
        setData("dbc_NetCashParty", QString());
        setData("dbc_NetCashBusinessUnit", QString());
        check("chk_AutoPrint")->click();
        // Ok saves the pending changes as Apply does, then closes the window.
        button("cmd_Ok")->click();
        QTRY_VERIFY(!m_form);
        QVERIFY(column(QStringLiteral("CashPartyID")).isNull());
        QCOMPARE(frame::AppSettings.CashPartyID, 0);
        QCOMPARE(frame::AppSettings.CashPartyAccountNo, 0);
        QCOMPARE(frame::AppSettings.CashBusinessUnitID, 0);
        QVERIFY(frame::AppSettings.AutoPrint);
        QVERIFY(m_box->messages().isEmpty());
    }

    void emptyTableGetsOneRowThenUpdates() {
        // Removes the row the schema came with, so the first Apply must insert and the second must
        // find that row and update it.
        db::exec(QStringLiteral("DELETE FROM gen_AppConfig"));
        open();
        QCOMPARE(line("txt_CashAccount")->text(), QString());
        QCOMPARE(combo("Cbo_SalePrintStyle")->currentText(), QString());
        // The leading zero is there to be lost: the box is filled again after Apply and shows the
        // stored number, 120001, not the text as typed.
        type("txt_CashAccount", QStringLiteral("0120001"));
        button("cmd_Apply")->click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM gen_AppConfig")), 1);
        QCOMPARE(line("txt_CashAccount")->text(), QStringLiteral("120001")); // as stored
        QCOMPARE(line("txt_CashAccountTitle")->text(), QStringLiteral("Cash In Hand"));
        // A typed 0 means no account, just as an emptied box does, and is stored as NULL.
        type("txt_DiscountAccount", QStringLiteral("0"));
        button("cmd_Apply")->click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM gen_AppConfig")), 1);
        QVERIFY(column(QStringLiteral("DiscountAccount")).isNull());
        // The second Apply must not disturb the account saved by the first.
        QCOMPARE(column(QStringLiteral("Cash")).toLongLong(), 120001);
    }

    void cancelAndOkWithoutEditsWriteNothing() {
        const QVariant stored = column(QStringLiteral("KrayaAccount"));
        open();
        type("txt_KrayaAccount", QStringLiteral("999"));
        button("cmd_Close")->click();
        QTRY_VERIFY(!m_form);
        QCOMPARE(column(QStringLiteral("KrayaAccount")), stored);
        open();
        // Changes the row behind the open window. If Ok wrote the window's own values back, the 5
        // would be gone.
        db::exec(QStringLiteral("UPDATE gen_AppConfig SET KrayaAccount = 5"));
        button("cmd_Ok")->click(); // Apply disabled: closes without writing the form's empty box
        QCOMPARE(column(QStringLiteral("KrayaAccount")).toLongLong(), 5);
    }

    // The window has no Escape: what was typed stays on it until Apply, Ok or Cancel, wherever the
    // keyboard is.
    void escapeKeepsWhatWasTyped() {
        open();
        type("txt_CashAccount", QStringLiteral("120001"));
        type("txt_TulaiAccount", QStringLiteral("430005"));
        // Sent once to a box and once to a button, since a key the focused control doesn't use
        // goes on to its parent window, where a dialog would take it as cancel.
        QTest::keyClick(line("txt_TulaiAccount"), Qt::Key_Escape);
        button("cmd_Apply")->setFocus();
        QTest::keyClick(button("cmd_Apply"), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(m_form);
        QVERIFY(m_form->isVisible());
        QCOMPARE(line("txt_CashAccount")->text(), QStringLiteral("120001"));
        QCOMPARE(line("txt_TulaiAccount")->text(), QStringLiteral("430005"));
        QVERIFY(button("cmd_Apply")->isEnabled());
        QVERIFY2(m_box->texts().isEmpty(), qPrintable(m_box->texts().join(QStringLiteral(" | "))));
    }

    void accountBoxTakesDigitsAndOnePoint_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits and a point") << "12.5"
                                            << "12.5";
        // The second point is dropped and the digits after it still count, so 1.2.3 becomes 1.23.
        QTest::newRow("second point") << "1.2.3"
                                      << "1.23";
        QTest::newRow("letters and signs") << "a1 +-,$b2"
                                           << "12";
        // A point needs a digit before it: typed first it is ignored, and only the 7 stays.
        QTest::newRow("point first") << ".7"
                                     << "7";
    }

    void accountBoxTakesDigitsAndOnePoint() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        open();
        QLineEdit* box = line("txt_LoadingAccount");
        box->setFocus();
        // With all text selected the first accepted key replaces the old number; otherwise the
        // keys would be added to it.
        box->selectAll();
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), shown);
        QTest::keyClick(box, Qt::Key_Backspace);
        // The filter must let editing keys through. One Backspace takes one character: "12.5"
        // becomes "12." and "7" becomes empty.
        QCOMPARE(box->text(), shown.chopped(1));
    }

    // A style typed into its box and Ok: one the list holds is taken as the list spells it and saved;
    // one it doesn't is refused by name, the window staying open with what was typed.
    void typedStyleTakenOrRefused_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::addColumn<QString>("message"); // the refusal
        // The common end of both refusals for the DSR list, which names just the two styles that
        // list has.
        const QString dsr =
            QStringLiteral("for the Default DSR Print Style. Please choose Style-1 or Style-2.");
        QTest::newRow("Style-1") << QStringLiteral("Cbo_DSRPrintStyle") << QStringLiteral("Style-1")
                                 << QStringLiteral("Style-1") << QString();
        // Blanks around the text and the case of its letters don't matter for the match, but the
        // list's own spelling, "Style-2", is what gets stored.
        QTest::newRow("small letters, blanks")
            << QStringLiteral("Cbo_DefaultSalesVoucher") << QStringLiteral(" style-2 ")
            << QStringLiteral("Style-2") << QString();
        // The sale print list has a third style, so this is saved, while the same text is refused
        // for the DSR list in the next row.
        QTest::newRow("third print style")
            << QStringLiteral("Cbo_SalePrintStyle") << QStringLiteral("Style-3") << QStringLiteral("Style-3")
            << QString();
        QTest::newRow("a style the list lacks")
            << QStringLiteral("Cbo_DSRPrintStyle") << QStringLiteral("Style-3") << QString()
            << QStringLiteral("There is no Style-3 ") + dsr;
        // The message shows the text without the blank typed after it, yet the box keeps that
        // blank.
        QTest::newRow("no style at all") << QStringLiteral("Cbo_DSRPrintStyle") << QStringLiteral("xS ")
                                         << QString() << QStringLiteral("There is no xS ") + dsr;
        QTest::newRow("of three")
            << QStringLiteral("Cbo_PurchasePrintStyle") << QStringLiteral("Style-4") << QString()
            << QStringLiteral("There is no Style-4 for the Default Purchase Print Style. Please choose "
                              "Style-1, Style-2 or Style-3.");
    }
    void typedStyleTakenOrRefused() {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        // Links each box to its column, as their names don't match. A new row in the data needs
        // its box listed here, or the column name comes out empty and the UPDATE fails.
        const QHash<QString, QString> columns{
            {QStringLiteral("Cbo_DSRPrintStyle"), QStringLiteral("DefaultDSRPrintStyle")},
            {QStringLiteral("Cbo_DefaultSalesVoucher"), QStringLiteral("DefaultSalesVoucher")},
            {QStringLiteral("Cbo_SalePrintStyle"), QStringLiteral("DefaultSalesPrintStyle")},
            {QStringLiteral("Cbo_PurchasePrintStyle"), QStringLiteral("DefaultPurchasePrintStyle")}};
        const QString field = columns.value(list);
        // Starting from NULL, a stored style can only come from this Ok, and a refused one must
        // leave NULL behind.
        db::exec(QStringLiteral("UPDATE gen_AppConfig SET ") + field + QStringLiteral(" = NULL"));
        open();
        // The temporary byte array lives until the end of the statement, long enough for the
        // lookup inside combo().
        QComboBox* style = combo(list.toLatin1().constData());
        style->setFocus();
        style->lineEdit()->selectAll();
        QTest::keyClick(style, Qt::Key_Delete);
        QTest::keyClicks(style, typed);
        // Nothing may be completed or corrected while typing; the text is judged only at Ok.
        QCOMPARE(style->currentText(), typed);
        QVERIFY(button("cmd_Apply")->isEnabled());
        button("cmd_Ok")->click();
        if (stored.isEmpty()) {
            QCOMPARE(m_box->texts(), QStringList{message});
            QVERIFY(m_form && m_form->isVisible());
            // QCOMPARE needs both sides to be of one type, hence the cast. The focus goes back to
            // the refused box so it can be put right.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(style));
            QCOMPARE(style->currentText(), typed);
            QVERIFY(column(field).isNull());
            return;
        }
        QCOMPARE(m_box->texts(), QStringList());
        QCOMPARE(column(field).toString(), stored);
        // The row is checked first, and then the close is waited for, as the window is deleted
        // through the event loop.
        QTRY_VERIFY(!m_form);
    }

    void emptyAliasDisablesApply() {
        open();
        type("txt_BackupAlias", QStringLiteral("abc"));
        // A second, unrelated change is left pending, so that the empty alias alone must be what
        // turns Apply off.
        check("chk_AutoPrint")->click();
        QVERIFY(button("cmd_Apply")->isEnabled());
        QLineEdit* alias = line("txt_BackupAlias");
        alias->setFocus();
        alias->selectAll();
        QTest::keyClick(alias, Qt::Key_Delete);
        QVERIFY(!button("cmd_Apply")->isEnabled()); // even with the option pending
        // Blank, slash and apostrophe are dropped key by key, leaving abcd. Hyphen, underscore and
        // digits are accepted, as "book-1_a" in the first test shows.
        QTest::keyClicks(alias, QStringLiteral("a b/c'd"));
        QCOMPARE(alias->text(), QStringLiteral("abcd")); // a plain file name only
    }

    // A style is chosen from the keyboard too: Down and Up step through the list, Alt+Down opens it.
    void styleListsTakeTheArrows_data() {
        QTest::addColumn<QString>("list");
        for (const char* list : {"Cbo_DefaultPurchaseVoucher", "Cbo_DefaultSalesVoucher",
                                 "Cbo_PurchasePrintStyle", "Cbo_SalePrintStyle", "Cbo_DSRPrintStyle"})
            QTest::newRow(list) << QString::fromLatin1(list);
    }
    void styleListsTakeTheArrows() {
        QFETCH(QString, list);
        open();
        QComboBox* style = combo(list.toLatin1().constData());
        QVERIFY(style);
        // A fixed start on the first style, whatever the row held, so one Down must land on the
        // second.
        style->setCurrentIndex(0);
        style->setFocus();
        QVERIFY(style->isVisible() && style->isEnabled() && style->hasFocus());
        QTest::keyClick(style, Qt::Key_Down);
        QCOMPARE(style->currentText(), QStringLiteral("Style-2"));
        // The arrows alone must mark the window as changed; no signal is sent by hand here, unlike
        // in choose().
        QVERIFY(button("cmd_Apply")->isEnabled());
        QTest::keyClick(style, Qt::Key_Up);
        QCOMPARE(style->currentText(), QStringLiteral("Style-1"));
        QTest::keyClick(style, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(style->view()->isVisible());
        // The open list is a separate popup, so the keys go to its view and not to the box. Down
        // moves from Style-1 to Style-2, and Return takes it and closes the list.
        QTest::keyClick(style->view(), Qt::Key_Down);
        QTest::keyClick(style->view(), Qt::Key_Return);
        QTRY_VERIFY(!style->view()->isVisible());
        QCOMPARE(style->currentText(), QStringLiteral("Style-2"));
    }

    // Products' accounts stand under the stock account, so it must be a General account.
    void stockAccountMustBeGeneral() {
        const QVariant stored = column(QStringLiteral("StockAccount"));
        open();
        // 120001 exists but is not a General account, and it is refused; 120000 below is accepted.
        // Apply stays enabled after the refusal, so the number can be corrected and applied again.
        type("txt_StockProductsAccount", QStringLiteral("120001"));
        button("cmd_Apply")->click();
        QCOMPARE(m_box->lastText(),
                 QStringLiteral("The Stock Products Account Must be a General Account...."));
        QCOMPARE(column(QStringLiteral("StockAccount")), stored);
        QVERIFY(button("cmd_Apply")->isEnabled());
        type("txt_StockProductsAccount", QStringLiteral("120000"));
        button("cmd_Apply")->click();
        QCOMPARE(column(QStringLiteral("StockAccount")).toLongLong(), 120000);
    }

    // An account box holds ten digits, more than an account number can be: such a number is refused,
    // never saved as no account.
    void accountNumberPastItsColumnRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // 2147483647 is the highest value of a signed 32-bit integer, so one more is the first
        // number to be refused. Ten nines is the largest number ten digits can make.
        QTest::newRow("largest") << QStringLiteral("2147483647") << false;
        QTest::newRow("one more") << QStringLiteral("2147483648") << true;
        QTest::newRow("ten nines") << QStringLiteral("9999999999") << true;
    }
    void accountNumberPastItsColumnRefused() {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        const QVariant stored = column(QStringLiteral("Cash"));
        // There must be an account to begin with: if Cash were NULL already, a refused number
        // wrongly saved as no account would look like an untouched row.
        QVERIFY(!stored.isNull());
        open();
        type("txt_CashAccount", typed);
        button("cmd_Apply")->click();
        if (!refused) {
            // The test adds no account with this number, and still no message is expected: what is
            // checked here is the range.
            QVERIFY(m_box->messages().isEmpty());
            QCOMPARE(column(QStringLiteral("Cash")).toLongLong(), typed.toLongLong());
            return;
        }
        QCOMPARE(m_box->lastText(), QStringLiteral("The Cash Account No. is Too Large for an Account...."));
        QCOMPARE(column(QStringLiteral("Cash")), stored);
        // The refused number stays in the box and Apply stays on, so nothing typed is lost.
        QCOMPARE(line("txt_CashAccount")->text(), typed);
        QVERIFY(button("cmd_Apply")->isEnabled());
    }

    void refusedWithoutTheRight() {
        grantRights(QString());
        // Created directly, because open() waits for an exposed window and this one closes itself
        // after show().
        m_form = qobject_cast<config::frm_ApplicationConfiguration*>(
            frame::FormRegistry::instance().create(QStringLiteral("frm_ApplicationConfiguration"), nullptr));
        m_form->show();
        QTRY_VERIFY(!m_form);
        QCOMPARE(m_box->lastText(), QStringLiteral("Sorry, You are not Allowed to Use This Option."));
    }

private:
    void open() {
        m_form = qobject_cast<config::frm_ApplicationConfiguration*>(
            frame::FormRegistry::instance().create(QStringLiteral("frm_ApplicationConfiguration"), nullptr));
        QVERIFY(m_form);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.data()));
        QCoreApplication::processEvents(); // the first activation fills the window
        QCoreApplication::processEvents();
    }
    // These four finders match the object name and the class together and give null when either
    // differs, so renaming a control in the window means renaming it here.
    QPushButton* button(const char* name) const {
        return m_form->findChild<QPushButton*>(QLatin1String(name));
    }
    QLineEdit* line(const char* name) const { return m_form->findChild<QLineEdit*>(QLatin1String(name)); }
    QCheckBox* check(const char* name) const { return m_form->findChild<QCheckBox*>(QLatin1String(name)); }
    QComboBox* combo(const char* name) const { return m_form->findChild<QComboBox*>(QLatin1String(name)); }
    // Goes through real key events, so the box's own key filter applies, which setText() would
    // pass by. The old text is replaced by the first accepted key.
    void type(const char* name, const QString& text) const {
        QLineEdit* box = line(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Changing the index from code doesn't emit activated(), which Qt keeps for a choice made by
    // the user; it is emitted by hand so that the window reacts as it would to a click.
    void choose(const char* name, int index) const {
        QComboBox* box = combo(name);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // Finds the entry by its stored key, not by its place in the list. findData() gives -1 for a
    // key the list lacks, and the check stops there before choose() could clear the box.
    void chooseData(const char* name, int key) const {
        QComboBox* box = combo(name);
        const int index = box->findData(key);
        QVERIFY(index >= 0);
        choose(name, index);
    }
    // Takes the chosen entry off first, so that the text alone decides. With an empty text the box
    // means none, which is stored as NULL and read as 0.
    void setData(const char* name, const QString& text) const {
        QComboBox* box = combo(name);
        box->setCurrentIndex(-1);
        box->setEditText(text);
        check("chk_ShowBUTitle")->setFocus(); // leaving the box clears a text that names no row
    }

    // Becomes null when the window deletes itself, so testing it tells whether the window is still
    // open.
    QPointer<config::frm_ApplicationConfiguration> m_form;
    std::unique_ptr<MsgBoxRecorder> m_box;
};

QTEST_MAIN(TestConfiguration)
#include "tst_configuration.moc"
