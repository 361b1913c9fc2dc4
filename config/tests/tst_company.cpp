// The company profile driven through its controls: the first entry into an empty table, texts with
// apostrophes and Urdu kept exactly as typed over several saves, the two refusals, Enter, and the
// right on its menu key.
#include "config/Config.h"
#include "config/frmCompanyInfo.h"
#include "config/tests/ConfigRights.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <memory>

using testsupport::count;
using testsupport::MsgBoxRecorder;

namespace {

// The letter is the right set on the one menu key this window answers to: the tests use "A" for
// allowed and "N" for refused.
void grantRights(const QString& letter) {
    configtest::grantRights(letter, {QStringLiteral("mnuUtil_Company")});
}

// Reads without a WHERE, so it tells the truth only while CompanyInfo holds at most one row. The
// column name is joined into the text because an SQL parameter can't stand for a column; pass
// literals from this file only. A NULL and an empty text both compare equal to QString() here.
QString stored(const char* column) {
    return db::scalar(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM CompanyInfo"))
        .toString();
}

} // namespace

// Tests share two things, the window and the message recorder. QTest calls init() and cleanup()
// around each test function and each data row, so a test starts from an empty CompanyInfo, adds a
// row if it needs one, and only then calls open(), since the window shows what the table held at
// that time.
class TestCompany : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { config::registerForms(frame::FormRegistry::instance()); }

    // The order matters: the schema must be there before the right is written into it, and
    // AppSettings belongs to the whole process, so it is loaded again here or it would still hold
    // the company name the previous test saved.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        grantRights(QStringLiteral("A"));
        frame::LoadApplicationSettings();
        m_box = std::make_unique<MsgBoxRecorder>();
    }

    // Runs after a failed check too, which is why the window is deleted here and not at the end of
    // a test. When it has already closed and deleted itself, the QPointer gives null and the
    // delete does nothing. The recorder goes last, so it outlives the window that reports to it.
    void cleanup() {
        delete m_form.data();
        m_box.reset();
    }

    void cleanupTestCase() { db::closeShared(); }

    // A new book has no profile: the window opens ready for the first entry.
    void firstEntryIntoAnEmptyTable() {
        open();
        // One button serves as New and Save; this caption shows that the window is already in
        // entry without a click.
        QCOMPARE(button("cmd_New")->text(), QStringLiteral("&Save"));
        QVERIFY(button("cmd_New")->isEnabled());
        QVERIFY(!button("cmd_Edit")->isEnabled());
        text("txt_CompanyName")->setFocus();
        // Blanks at both ends are typed on purpose: the name must reach the table trimmed, as
        // "Munaro Traders".
        QTest::keyClicks(text("txt_CompanyName"), QStringLiteral("  Munaro Traders  "));
        QTest::keyClick(text("txt_CompanyName"), Qt::Key_Return);
        QVERIFY(text("txt_ReportFooter")->hasFocus()); // Enter moved on, no line break
        QTest::keyClicks(text("txt_ReportFooter"), QStringLiteral("Grain Market, Okara"));
        button("cmd_New")->click();

        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CompanyInfo")), 1);
        QCOMPARE(stored("CompanyName"), QStringLiteral("Munaro Traders"));
        // Read without loading the settings again: the save itself must bring the running program
        // up to date.
        QCOMPARE(frame::AppSettings.CompanyName, QStringLiteral("Munaro Traders"));
        QCOMPARE(frame::AppSettings.LetterHeadFooter, QStringLiteral("Grain Market, Okara"));
        // After a save the window locks again: Save off, Edit on, and the boxes closed until Edit
        // is clicked.
        QVERIFY(!button("cmd_New")->isEnabled());
        QVERIFY(button("cmd_Edit")->isEnabled());
        QVERIFY(!text("txt_CompanyName")->isEnabled());
    }

    void textsStayAsTypedOverSeveralSaves() {
        // Characters that break a statement put together from text: an apostrophe ends an SQL
        // literal, and two hyphens start a comment. The percent sign and double quotes must come
        // through as well.
        const QString name = QStringLiteral("Ali's \"Best\" Traders");
        const QString footer = QStringLiteral("Shop 'A', O'Neil Road; 50% -- off");
        // Given as UTF-16 escapes, so the text doesn't depend on the encoding of this source; it
        // carries apostrophes too.
        const QString urdu =
            QString::fromUtf16(u"\u0645\u0646\u0627\u0631\u0648 \u06A9\u06CC '\u062F\u06A9\u0627\u0646'");
        open();
        // Only the first round types. The later two save what the window itself holds, so a save
        // that doubled apostrophes would turn O'Neil into O''Neil and show up in the comparisons
        // below.
        for (int round = 0; round < 3; ++round) {
            // In the first round the table is empty and Edit is disabled, so click() does nothing
            // and the window is in entry already. From the second round on the click is what
            // unlocks the boxes.
            button("cmd_Edit")->click();
            if (round == 0) {
                text("txt_CompanyName")->setPlainText(name);
                text("txt_ReportFooter")->setPlainText(footer);
                text("txt_CompanyNameUrdu")->setPlainText(urdu);
                text("txt_ReportFooterUrdu")->setPlainText(urdu + urdu);
                // The contact is a one-line QLineEdit, which text() would not find, as it looks
                // for QTextEdit only.
                m_form->findChild<QLineEdit*>(QStringLiteral("txt_ContactPerson"))
                    ->setText(QStringLiteral("O'Hara"));
            }
            button("cmd_New")->click();
        }
        QCOMPARE(stored("CompanyName"), name);
        QCOMPARE(stored("LetterHeadFooter"), footer);
        QCOMPARE(stored("CompanyNameUrdu"), urdu);
        QCOMPARE(stored("LetterHeadFooterUrdu"), urdu + urdu);
        QCOMPARE(stored("ContactName"), QStringLiteral("O'Hara"));
        QCOMPARE(frame::AppSettings.CompanyName, name);
        QCOMPARE(frame::AppSettings.CompanyNameUrdu, urdu);
        QCOMPARE(frame::AppSettings.LetterHeadFooterUrdu, urdu + urdu);
        QVERIFY(m_box->messages().isEmpty());
    }

    void nameAndFooterAreRequired_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Blanks alone count as missing. The other box is filled in each row, so just one of the
        // two refusals can apply.
        QTest::newRow("no name") << "   "
                                 << "Okara"
                                 << "Company Name is missing..."
                                 << "txt_CompanyName";
        QTest::newRow("no footer") << "Munaro"
                                   << " "
                                   << "Company address or Report Footer is missing..."
                                   << "txt_ReportFooter";
    }

    void nameAndFooterAreRequired() {
        QFETCH(QString, name);
        QFETCH(QString, footer);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Inserted before the window opens, so that Edit is enabled and a refused save has old
        // values it could wrongly overwrite.
        db::exec(
            QStringLiteral("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES ('Old', 'Old')"));
        open();
        button("cmd_Edit")->click();
        text("txt_CompanyName")->setPlainText(name);
        text("txt_ReportFooter")->setPlainText(footer);
        button("cmd_New")->click();
        QCOMPARE(m_box->lastText(), message);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(stored("CompanyName"), QStringLiteral("Old"));
        QCOMPARE(stored("LetterHeadFooter"), QStringLiteral("Old"));
        QVERIFY(button("cmd_New")->isEnabled()); // still entering
    }

    // Escape over a changed entry asks before it drops it (No, the default, keeps it on screen);
    // Yes closes without saving.
    void escapeAsksBeforeDroppingAnEntry() {
        open();
        button("cmd_Edit")->click();
        text("txt_CompanyName")->setPlainText(QStringLiteral("Changed"));
        // The answer has to be set before the key is pressed, because the question comes up while
        // the key is being handled.
        m_box->answer(ui::MsgResult::No);
        QTest::keyClick(text("txt_CompanyName"), Qt::Key_Escape);
        // Lets a close that was only queued happen now; without it the check that the window is
        // still there could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral("Do you want to Cancel Current Operation")});
        QCOMPARE(m_box->messages().constFirst().defaultButton, ui::MsgDefault::Second);
        QVERIFY(m_form);
        QCOMPARE(text("txt_CompanyName")->toPlainText(), QStringLiteral("Changed"));
        m_box->answer(ui::MsgResult::Yes);
        QTest::keyClick(text("txt_CompanyName"), Qt::Key_Escape);
        // The window goes away through the event loop, so this waits for the QPointer to turn null
        // instead of checking once.
        QTRY_VERIFY(!m_form);
        QCOMPARE(m_box->texts().size(), 2);
        QCOMPARE(stored("CompanyName"), QString());
    }

    // With nothing typed, Escape closes at once.
    void escapeClosesAnUnchangedEntry() {
        open();
        button("cmd_Edit")->click();
        QTest::keyClick(text("txt_CompanyName"), Qt::Key_Escape);
        QTRY_VERIFY(!m_form);
        QVERIFY(m_box->texts().isEmpty());
    }

    // Like every configuration window, the profile opens and saves only for an employee allowed its
    // menu key; a right taken away while it is open stops the save.
    void followsItsMenuRight_data() {
        QTest::addColumn<QString>("atOpening");
        QTest::addColumn<QString>("atSaving");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("saves");
        QTest::newRow("allowed") << "A"
                                 << "A" << true << true;
        QTest::newRow("not allowed") << "N"
                                     << "N" << false << false;
        // The window opens under "A", then the right becomes "N" before Save: the save has to look
        // the right up again, not rely on the check made at opening.
        QTest::newRow("taken away meanwhile") << "A"
                                              << "N" << true << false;
    }
    void followsItsMenuRight() {
        QFETCH(QString, atOpening);
        QFETCH(QString, atSaving);
        QFETCH(bool, opens);
        QFETCH(bool, saves);
        const QString refused = QStringLiteral("Sorry, You are not Allowed to Use This Option.");
        grantRights(atOpening);
        if (!opens) {
            // open() can't serve here: it waits for the window to be exposed, while a refused
            // window closes itself after show().
            m_form = qobject_cast<config::frmCompanyInfo*>(
                frame::FormRegistry::instance().create(QStringLiteral("frmCompanyInfo"), nullptr));
            m_form->show();
            QTRY_VERIFY(!m_form);
            QCOMPARE(m_box->lastText(), refused);
            return;
        }
        open();
        grantRights(atSaving);
        // With an empty table the window starts in entry and Edit is disabled, so it is clicked
        // only where it is needed.
        if (button("cmd_Edit")->isEnabled())
            button("cmd_Edit")->click();
        text("txt_CompanyName")->setPlainText(QStringLiteral("Munaro Traders"));
        text("txt_ReportFooter")->setPlainText(QStringLiteral("Grain Market, Okara"));
        button("cmd_New")->click();
        // Counts named rows only: a row with an empty or NULL name is not a saved profile. With no
        // refusal the recorder's last text is empty, which the next check uses.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CompanyInfo WHERE CompanyName <> ''")),
                 saves ? 1 : 0);
        QCOMPARE(m_box->lastText(), saves ? QString() : refused);
    }

private:
    // Creates the window through the registry by its name, as registered in initTestCase(). Events
    // are run after it is exposed, so that work queued by showing it is done before a test reads a
    // control.
    void open() {
        m_form = qobject_cast<config::frmCompanyInfo*>(
            frame::FormRegistry::instance().create(QStringLiteral("frmCompanyInfo"), nullptr));
        QVERIFY(m_form);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.data()));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Finds by object name and by class; a renamed control, or one of another class, gives null
    // and the test then crashes on it.
    QPushButton* button(const char* name) const {
        return m_form->findChild<QPushButton*>(QLatin1String(name));
    }
    QTextEdit* text(const char* name) const { return m_form->findChild<QTextEdit*>(QLatin1String(name)); }

    // Turns null by itself when the window is deleted, which is how the tests see that it has
    // closed.
    QPointer<config::frmCompanyInfo> m_form;
    std::unique_ptr<MsgBoxRecorder> m_box;
};

QTEST_MAIN(TestCompany)
#include "tst_company.moc"
