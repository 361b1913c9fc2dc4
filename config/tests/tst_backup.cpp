// Backup and restore of the whole book on the test's database: a backup restored gives every table's
// rows back exactly; a wrong password, a cut-off file, a file of another program and one of a newer
// schema are refused with the book untouched; a failed backup keeps the previous file; a restore
// leaves nothing of the book that the backup lacks, replaces a SQLite book in place so that another
// connection keeps writing into it, and waits for other workstations but not for the server's own
// workers (PostgreSQL); the windows follow the rights, take the password typed each time and keep it
// nowhere, close the other windows only for a backup that opened, and choose the file in a folder list.
#include "config/Config.h"
#include "config/core/BackupService.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/FolderList.h"
#include "schema/Schema.h"
#include "tests/support/Fixture.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/Rights.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using testsupport::MsgBoxRecorder;
namespace fixture = testsupport::fixture;

namespace {

// The spaces and single quotes would break any step that pasted the password unquoted into SQL
// text.
const QString kPassword = QStringLiteral("correct horse 'battery'");
// Written as escapes, so the value does not depend on the encoding of the source. The letters lie
// outside Latin-1, so a step that narrowed the text would lose them and the comparison after a
// restore would fail.
const QString kUrdu =
    QString::fromUtf16(u"\u0645\u0646\u0627\u0631\u0648 \u0679\u0631\u06CC\u0688\u0631\u0632");

using Snapshot = QMap<QString, QStringList>;

// Every table's rows, each as one text, in sorted order.
Snapshot snapshot() {
    // Keyed by table name, so two snapshots differ not only when rows differ but also when one
    // book has a table the other lacks.
    Snapshot out;
    for (const QString& table : testsupport::tableNames()) {
        const db::Recordset rs = db::Recordset::open(QStringLiteral("SELECT * FROM ") + table);
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const QVariant v = rs.at(r, c);
                // NULL gets a mark of its own, or a restore that turned NULL into empty text would
                // go unnoticed.
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        // The SELECT has no ORDER BY, so the database may return the same rows in another order
        // after a restore. Sorting removes that difference, while duplicate rows still count
        // because the list keeps them.
        rows.sort();
        out.insert(table, rows);
    }
    return out;
}

// Clears the rights first, so a call replaces what an earlier one granted. The two letters belong
// to objects 1 and 2 in order, the backup and the restore menu keys; without a grant there is no
// log-in row either.
void grantRights(bool granted) {
    const int employee = appsystem::AppSystem::instance().LoggedInEmployeeCode();
    db::exec(QStringLiteral("DELETE FROM LoginInfo"));
    db::exec(QStringLiteral("DELETE FROM sec_RightsObjects"));
    if (!granted)
        return;
    testsupport::rights::addLogin(employee, testsupport::rights::stored(QStringLiteral("AA")),
                                  QStringLiteral("admin"));
    testsupport::rights::addObject(1, QStringLiteral("mnuUtilBackupDatabase"));
    testsupport::rights::addObject(2, QStringLiteral("mnuUtilRestoreDatabase"));
}

// Returned by value although QSettings cannot be copied; this relies on the object being built
// directly in the caller's variable.
QSettings userSettings() {
    return QSettings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
}

// The second account is the one init adds for the session, for example 110007 for session 7, so
// init must have run. The four decimals of the amount make a rounding on the way through the
// backup visible in the snapshot.
void addBookEntries(int session, const QString& voucherNo) {
    fixture::addTransfer(session, voucherNo, QDate(2025, 7, 1), 120001, 110000 + session,
                         db::Currency::fromString(QStringLiteral("1234.5678")));
}

} // namespace

// Each test gets its book content, rights, backup folder and message recorder from init. Tests
// either call the backup service directly or open the windows by name and press their buttons,
// with the answers to questions queued in m_box beforehand. Most compare a snapshot taken before
// the action with one taken after it, and add an entry after the backup so that file and book
// differ.
class TestBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // open() creates the windows by name from this registry, so they have to be registered before
    // the first test.
    void initTestCase() { config::registerForms(frame::FormRegistry::instance()); }

    // The order matters: the schema comes before the rows, the session before the account and the
    // entries that use its number, and the company row before LoadApplicationSettings reads it.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_session = fixture::addCurrentSession();
        fixture::addAccount(110000 + m_session, QStringLiteral("Backup Test Capital"), 100000, false,
                            {m_session});
        addBookEntries(m_session, QStringLiteral("JV-1"));
        db::exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName, CompanyNameUrdu) VALUES (?, ?)"),
                 {QStringLiteral("Ali's Traders"), kUrdu});
        // The tests rely on this name: with it the backup window writes daily.bak into the
        // temporary folder.
        db::exec(QStringLiteral("UPDATE gen_AppConfig SET BackUpAlias = ?"), {QStringLiteral("daily")});
        grantRights(true);
        frame::LoadApplicationSettings();
        m_folder = std::make_unique<QTemporaryDir>();
        // Backup settings left by an earlier test or run are removed before this test's folder is
        // saved.
        userSettings().remove(QStringLiteral("Backup"));
        config::saveBackupSettings(m_folder->path());
        // Made anew for each test, so the recorded texts start empty and can be compared as a
        // complete list.
        m_box = std::make_unique<MsgBoxRecorder>();
    }

    // A window that has closed and been deleted leaves a null pointer here, and deleting null does
    // nothing. The windows go before the recorder and the folder they may still use.
    void cleanup() {
        delete m_backupForm.data();
        delete m_restoreForm.data();
        m_box.reset();
        m_folder.reset();
    }

    void cleanupTestCase() { db::closeShared(); }

    // Runs the whole round trip through the windows: back up, change the book, restore, and
    // compare with the snapshot taken at the start.
    void backupThenRestoreThroughTheWindowsGivesTheBookBack() {
        const Snapshot before = snapshot();
        m_backupForm = open("frm_BackUpDB");
        QCOMPARE(m_backupForm->focusWidget(), box(m_backupForm, "txt_Password"));
        QCOMPARE(box(m_backupForm, "txt_Password")->echoMode(), QLineEdit::Password);
        QCOMPARE(box(m_backupForm, "txt_ConfirmPassword")->echoMode(), QLineEdit::Password);
        QTest::keyClicks(box(m_backupForm, "txt_Password"), kPassword);
        // Return has to move the focus on, although Ok is the window's default button. The focus
        // checks follow the tab order set in the window's constructor: password, confirmation, Ok.
        QTest::keyClick(box(m_backupForm, "txt_Password"), Qt::Key_Return);
        QCOMPARE(m_backupForm->focusWidget(), box(m_backupForm, "txt_ConfirmPassword"));
        QTest::keyClicks(box(m_backupForm, "txt_ConfirmPassword"), kPassword);
        QTest::keyClick(box(m_backupForm, "txt_ConfirmPassword"), Qt::Key_Return);
        QCOMPARE(m_backupForm->focusWidget(), button(m_backupForm, "cmd_Ok"));
        button(m_backupForm, "cmd_Ok")->click();
        QCOMPARE(m_box->lastText(), QStringLiteral("Backup of Accounts Data Base Completed Successfully"));
        // The window is deleted by the event loop after close(), not inside it, so the null
        // pointer has to be waited for.
        QTRY_VERIFY(!m_backupForm);
        const QString file = config::backupFilePath(QStringLiteral("daily"));
        QVERIFY(QFile::exists(file));

        // The book changes after the backup.
        addBookEntries(m_session, QStringLiteral("JV-2"));
        db::exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = 'Changed'"));
        // Loads the changed company name into the settings. Without this they would still hold the
        // old name, and the check after the restore could not tell whether the restore window had
        // reloaded them.
        frame::LoadApplicationSettings();
        QVERIFY(snapshot() != before);

        testsupport::FormServices services;
        // Stands for any other open window of the program; the restore has to close it before it
        // replaces the book.
        QPointer<QMdiSubWindow> other = services.area.addSubWindow(new QWidget);
        m_restoreForm = open("frm_RestoreDB");
        auto* files = m_restoreForm->findChild<QListWidget*>(QStringLiteral("File"));
        const QList<QListWidgetItem*> found = files->findItems(QStringLiteral("daily.bak"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        files->setCurrentItem(found.first());
        QCOMPARE(box(m_restoreForm, "txt_Password")->echoMode(), QLineEdit::Password);
        QTest::keyClicks(box(m_restoreForm, "txt_Password"), kPassword);
        QTest::keyClick(box(m_restoreForm, "txt_Password"), Qt::Key_Return);
        QCOMPARE(m_restoreForm->focusWidget(), button(m_restoreForm, "cmd_Restore"));
        // Queued before the click, because click() returns only after the question has been
        // answered and the restore has ended.
        m_box->answer(ui::MsgResult::Yes);
        button(m_restoreForm, "cmd_Restore")->click();
        QCOMPARE(m_box->lastText(), QStringLiteral("Restore Operation was Successful"));
        // The last message is the success, so the one before it is the question. Its default is
        // the second button, No, so a stray Enter restores nothing.
        QCOMPARE(m_box->messages().at(m_box->messages().size() - 2).defaultButton, ui::MsgDefault::Second);
        QTRY_VERIFY(!m_restoreForm);
        QTRY_VERIFY(!other); // it showed the book the restore replaced

        QCOMPARE(snapshot(), before);
        QCOMPARE(frame::AppSettings.CompanyName, QStringLiteral("Ali's Traders"));
        QCOMPARE(frame::AppSettings.CompanyNameUrdu, kUrdu);
        verifyShownAndKeptNowhere(kPassword);
    }

    // A cut or altered file is expected to give the same code as a wrong password, while a foreign
    // file and a newer schema each have a code of their own.
    void refusedFilesLeaveTheBookUntouched_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("code");
        QTest::newRow("wrong password") << "password" << int(config::kWrongPassword);
        QTest::newRow("cut off") << "truncated" << int(config::kWrongPassword);
        QTest::newRow("one byte changed") << "flipped" << int(config::kWrongPassword);
        QTest::newRow("another program's file") << "foreign" << int(config::kForeignFile);
        QTest::newRow("newer schema") << "newer" << int(config::kNewerSchema);
    }

    // Each row writes a good backup, spoils either the file, the password or the recorded version,
    // and expects the restore to throw the row's code with the book unchanged.
    void refusedFilesLeaveTheBookUntouched() {
        QFETCH(QString, fault);
        QFETCH(int, code);
        const QString file = m_folder->filePath(QStringLiteral("b.bak"));
        // The version one above the current one exists only while the backup is written. It is
        // deleted straight afterwards, so the file claims a newer schema than the book it is
        // restored into.
        if (fault == QLatin1String("newer"))
            db::exec(QStringLiteral("INSERT INTO SchemaVersion (Version) VALUES (?)"),
                     {schema::currentVersion() + 1});
        config::backUpBook(file, kPassword);
        if (fault == QLatin1String("newer"))
            db::exec(QStringLiteral("DELETE FROM SchemaVersion WHERE Version > ?"),
                     {schema::currentVersion()});
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // The three faults are a tail shortened by 100 bytes, one flipped bit in the middle byte,
        // and the first 15 bytes replaced by the 15 characters that begin a SQLite file. The other
        // rows write the bytes back as they were.
        if (fault == QLatin1String("truncated"))
            bytes.chop(100);
        else if (fault == QLatin1String("flipped"))
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
        else if (fault == QLatin1String("foreign"))
            bytes = QByteArray("SQLite format 3") + bytes.mid(15);
        // Emptying the file also brings the write position, which readAll left at the end, back to
        // the start.
        f.resize(0);
        f.write(bytes);
        f.close();

        // Makes the book differ from the backup, so a restore that went through by mistake would
        // show in the snapshot.
        addBookEntries(m_session, QStringLiteral("JV-9"));
        const Snapshot before = snapshot();
        // Written as a try block instead of a throw check because the code inside the exception
        // has to be compared too.
        try {
            config::restoreBook(file,
                                fault == QLatin1String("password") ? QStringLiteral("wrong") : kPassword);
            QFAIL("the restore was not refused");
        } catch (const config::BackupError& e) {
            QCOMPARE(e.code(), code);
        }
        QCOMPARE(snapshot(), before);
    }

    // Checks the failure path of restoreStep: the error is shown, the password box is empty and
    // focused, and neither the restore window nor the other one has closed.
    void wrongPasswordShowsTheRestoreErrorAndClosesNothing() {
        config::backUpBook(config::backupFilePath(QStringLiteral("daily")), kPassword);
        testsupport::FormServices services;
        QPointer<QMdiSubWindow> other = services.area.addSubWindow(new QWidget);
        other->show();
        m_restoreForm = open("frm_RestoreDB");
        auto* files = m_restoreForm->findChild<QListWidget*>(QStringLiteral("File"));
        // The folder holds just daily.bak, so row 0 is that file.
        files->setCurrentRow(0);
        const QString wrong = QStringLiteral("another");
        box(m_restoreForm, "txt_Password")->setText(wrong);
        // The question comes before the file is opened with the password, so even a wrong password
        // needs a Yes to reach its error.
        m_box->answer(ui::MsgResult::Yes);
        button(m_restoreForm, "cmd_Restore")->click();
        QCOMPARE(m_box->messages().last().title, QStringLiteral("Restore Error"));
        QVERIFY(m_box->lastText().startsWith(QStringLiteral("Error# 2\r\n\r\n")));
        QVERIFY(m_restoreForm); // stays open for another try
        QVERIFY(other);
        QVERIFY(!other->isHidden());
        QVERIFY(box(m_restoreForm, "txt_Password")->text().isEmpty());
        QCOMPARE(m_restoreForm->focusWidget(), box(m_restoreForm, "txt_Password"));
        verifyShownAndKeptNowhere(wrong);
    }

    // The row with only the confirmation filled fixes the order of the checks: the empty password
    // is reported, not the difference. The restore window has no confirmation box, so its row
    // leaves that column empty.
    void windowsRefuseAMissingOrMistypedPassword_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        const QString none = QStringLiteral("Please Type The Backup Password.");
        const QString differ =
            QStringLiteral("The Backup Password and its Confirmation Differ. Please Type Them Again.");
        QTest::newRow("backup, empty password") << "frm_BackUpDB" << QString() << QString() << none;
        QTest::newRow("backup, only the confirmation typed")
            << "frm_BackUpDB" << QString() << kPassword << none;
        QTest::newRow("backup, confirmation differs")
            << "frm_BackUpDB" << kPassword << kPassword + QStringLiteral("x") << differ;
        QTest::newRow("backup, confirmation empty") << "frm_BackUpDB" << kPassword << QString() << differ;
        QTest::newRow("restore, empty password") << "frm_RestoreDB" << QString() << QString() << none;
    }

    void windowsRefuseAMissingOrMistypedPassword() {
        QFETCH(QString, form);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        // The restore window tests for a chosen file before it looks at the password, so it needs
        // a backup to choose. The backup rows start with an empty folder, which lets the later
        // listing prove that nothing was written.
        const bool backup = form == QLatin1String("frm_BackUpDB");
        if (!backup)
            config::backUpBook(config::backupFilePath(QStringLiteral("daily")), kPassword);
        addBookEntries(m_session, QStringLiteral("JV-5"));
        const Snapshot before = snapshot();
        // The pointer is also stored in the member for its kind, so cleanup deletes the window,
        // which stays open in this test.
        QPointer<QWidget> window = open(form.toLatin1().constData());
        (backup ? m_backupForm : m_restoreForm) = window;
        box(window, "txt_Password")->setText(password);
        if (backup)
            box(window, "txt_ConfirmPassword")->setText(confirmation);
        else
            window->findChild<QListWidget*>(QStringLiteral("File"))->setCurrentRow(0);
        QPushButton* action = button(window, backup ? "cmd_Ok" : "cmd_Restore");
        // click() does not move the focus by itself. Without this line the password box might
        // still hold the focus from the opening, and the check below would pass even if the
        // refusal did not set it.
        action->setFocus(); // as a click with the mouse leaves it
        action->click();

        QCOMPARE(m_box->texts(), QStringList{message}); // and no question before it
        QVERIFY(window);
        QCOMPARE(window->focusWidget(), box(window, "txt_Password"));
        QVERIFY(box(window, "txt_Password")->text().isEmpty());
        if (backup)
            QVERIFY(box(window, "txt_ConfirmPassword")->text().isEmpty());
        // The whole listing is compared, so a partly written file left behind would fail the test
        // as well.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files),
                 backup ? QStringList{} : QStringList{QStringLiteral("daily.bak")});
        QCOMPARE(snapshot(), before);
    }

    // Two attempts must leave the book alone: one without a chosen file, and one with file and
    // password in place but the question answered with No.
    void noFileChosenAndNoAnswerRestoreNothing() {
        const Snapshot before = snapshot();
        config::backUpBook(config::backupFilePath(QStringLiteral("daily")), kPassword);
        addBookEntries(m_session, QStringLiteral("JV-3"));
        const Snapshot changed = snapshot();
        m_restoreForm = open("frm_RestoreDB");
        button(m_restoreForm, "cmd_Restore")->click();
        QCOMPARE(m_box->lastText(), QStringLiteral("Please Select Backup File to Restore."));
        m_restoreForm->findChild<QListWidget*>(QStringLiteral("File"))->setCurrentRow(0);
        // Needed to get as far as the question; an empty password would be refused before it.
        box(m_restoreForm, "txt_Password")->setText(kPassword);
        m_box->answer(ui::MsgResult::No);
        button(m_restoreForm, "cmd_Restore")->click();
        QCOMPARE(snapshot(), changed);
        // Shows that the comparison above meant something: had the backup been restored, the
        // snapshot would have equalled this different one.
        QVERIFY(changed != before);
    }

    // Causes two failures, an open transaction and an empty password, and then expects the earlier
    // file to be the same byte for byte.
    void failedBackupKeepsThePreviousFile() {
        const QString file = config::backupFilePath(QStringLiteral("daily"));
        config::backUpBook(file, kPassword);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray previous = f.readAll();
        f.close();
        {
            // The braces end this transaction before the next call, so the second failure is due
            // to the empty password alone.
            db::Transaction open; // no consistent copy can be taken inside it
            QVERIFY_THROWS_EXCEPTION(config::BackupError, config::backUpBook(file, kPassword));
        }
        QVERIFY_THROWS_EXCEPTION(config::BackupError, config::backUpBook(file, QString())); // no password
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), previous);
        // Also proves that neither failed attempt left a second file beside the backup.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{QStringLiteral("daily.bak")});
    }

    // A second connection to the same server and database plays the other workstation, and the
    // restore has to be refused with its own code while that connection is open.
    void restoreWaitsForOtherWorkstations() {
        if (testsupport::target() != testsupport::Target::PostgreSQL)
            QSKIP("one SQLite file has no workstations to count");
        const QString file = m_folder->filePath(QStringLiteral("b.bak"));
        config::backUpBook(file, kPassword);
        addBookEntries(m_session, QStringLiteral("JV-4"));
        const Snapshot before = snapshot();
        {
            // The inner block matters: removeDatabase below needs every QSqlDatabase object of
            // that name to be gone, and this one goes at the closing brace.
            const db::ConnectionSettings s = testsupport::lastSettings();
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("other"));
            other.setHostName(s.host);
            other.setPort(s.port);
            other.setUserName(s.user);
            other.setDatabaseName(s.database);
            QVERIFY(other.open());
            try {
                config::restoreBook(file, kPassword);
                QFAIL("the restore did not wait");
            } catch (const config::BackupError& e) {
                QCOMPARE(e.code(), int(config::kOthersConnected));
            }
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        // The entry added after the backup must still be there, so the refusal came before any row
        // was replaced.
        QCOMPARE(snapshot(), before);
    }

    // The window says so before it asks or closes anything, in plain words under a plain title.
    void restoreWindowRefusesFirstWhileOthersAreConnected() {
        // PostgreSQL only, as the window has nothing to wait for with a SQLite file. No answer is
        // queued, because the refusal has to come before the question.
        if (testsupport::target() != testsupport::Target::PostgreSQL)
            QSKIP("one SQLite file has no workstations to count");
        config::backUpBook(config::backupFilePath(QStringLiteral("daily")), kPassword);
        const Snapshot before = snapshot();
        testsupport::FormServices services;
        QPointer<QMdiSubWindow> other = services.area.addSubWindow(new QWidget);
        other->show();
        m_restoreForm = open("frm_RestoreDB");
        m_restoreForm->findChild<QListWidget*>(QStringLiteral("File"))->setCurrentRow(0);
        box(m_restoreForm, "txt_Password")->setText(kPassword);
        {
            // Open during the click and closed after it, so the window's first check for other
            // connections is the one that fails.
            QSqlDatabase second = testsupport::openSecondConnection(QStringLiteral("other"));
            button(m_restoreForm, "cmd_Restore")->click();
            second.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        // The complete list of texts is compared: a single message means that the question was not
        // asked.
        QCOMPARE(m_box->texts(),
                 QStringList{QStringLiteral(
                     "Other workstations are connected to the book; the restore needs it alone.")});
        QCOMPARE(m_box->messages().last().title, QStringLiteral("Restore Database"));
        QVERIFY(m_restoreForm);
        QVERIFY(other);
        // The other window is neither deleted nor hidden, so closing the other windows was not
        // begun.
        QVERIFY(!other->isHidden());
        QCOMPARE(snapshot(), before);
    }

    // Proves that the restore writes into the existing file. If it put a new file in its place,
    // the other connection would go on reading and writing the old one, and its later change would
    // be lost.
    void sqliteRestoreKeepsAnotherProgramsWrites() {
        if (testsupport::target() != testsupport::Target::SQLite)
            QSKIP("on PostgreSQL the restore waits for the other workstation");
        const QString file = m_folder->filePath(QStringLiteral("b.bak"));
        config::backUpBook(file, kPassword);
        addBookEntries(m_session, QStringLiteral("JV-6"));
        const QString vouchers = QStringLiteral("SELECT COUNT(*) FROM Voucher");
        const QString company = QStringLiteral("SELECT CompanyName FROM CompanyInfo");
        {
            // Another program has the book open, reads it before the restore and writes after it.
            QSqlDatabase other = testsupport::openSecondConnection(QStringLiteral("other"));
            // Counted after JV-6 was added, so this number is higher than the one the backup
            // holds.
            const qint64 seen = db::scalar(vouchers, {}, other).toLongLong();
            config::restoreBook(file, kPassword);
            // The other connection sees the same count as the program without reopening, and the
            // next check finds it lower than before because JV-6 is gone.
            QCOMPARE(db::scalar(vouchers, {}, other).toLongLong(), db::scalar(vouchers).toLongLong());
            QVERIFY(db::scalar(vouchers, {}, other).toLongLong() < seen);
            db::exec(QStringLiteral("UPDATE CompanyInfo SET CompanyName = ?"),
                     {QStringLiteral("Written Meanwhile")}, other);
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(db::scalar(company).toString(), QStringLiteral("Written Meanwhile"));
        // Reading again over a fresh connection shows that the other program's change is in the
        // book itself and not just visible to the old connection.
        db::openShared(testsupport::lastSettings()); // the program's next start
        QCOMPARE(db::scalar(company).toString(), QStringLiteral("Written Meanwhile"));
    }

    // Adds objects of several kinds after the backup and expects the restore to remove them all.
    void restoreLeavesNothingTheBackupLacks() {
        const QString file = m_folder->filePath(QStringLiteral("b.bak"));
        config::backUpBook(file, kPassword);
        const Snapshot before = snapshot();
        // A snapshot covers tables and their rows only, so the names of views and indexes are
        // recorded and compared separately.
        const QStringList views = testsupport::tableNames(QSql::Views);
        const QStringList indexes = testsupport::indexNames();
        const bool pg = testsupport::target() == testsupport::Target::PostgreSQL;
        // What a later version of the program added to the book since the backup.
        db::exec(QStringLiteral("CREATE TABLE tst_Later (LaterID INTEGER NOT NULL, AccountNo INTEGER)"));
        db::exec(QStringLiteral("INSERT INTO tst_Later (LaterID, AccountNo) VALUES (1, 120001)"));
        db::exec(QStringLiteral("CREATE INDEX ix_tst_Later_Account ON tst_Later (AccountNo)"));
        db::exec(QStringLiteral("CREATE VIEW vw_tst_Later AS SELECT LaterID FROM tst_Later"));
        // This index sits on a table the backup does have, so dropping the added tables alone
        // would leave it behind.
        db::exec(QStringLiteral("CREATE INDEX ix_Accounts_tst_Later ON Accounts (AccountTitle, AccountNo)"));
        if (pg)
            db::exec(
                QStringLiteral("CREATE FUNCTION fn_tst_Later() RETURNS INTEGER LANGUAGE sql AS 'SELECT 1'"));

        config::restoreBook(file, kPassword);
        QCOMPARE(snapshot(), before);
        QCOMPARE(testsupport::tableNames(QSql::Views), views);
        QCOMPARE(testsupport::indexNames(), indexes);
        // PostgreSQL folds unquoted names to lower case, so fn_tst_Later has to be looked up as
        // fn_tst_later.
        if (pg)
            QCOMPARE(testsupport::count(
                         QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname = 'fn_tst_later'")),
                     qint64(0));
    }

    // An autovacuum worker shows up among the database's sessions much like a workstation. The
    // test keeps one busy on this database and expects the restore to go ahead all the same.
    void restoreDoesNotWaitForTheServersOwnWorkers() {
        if (testsupport::target() != testsupport::Target::PostgreSQL)
            QSKIP("SQLite has no server");
        // ALTER SYSTEM, used below, is refused to ordinary users, so the test is skipped for them.
        if (!db::scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"))
                 .toBool())
            QSKIP("only a superuser sets the autovacuum's pace");
        const QString file = m_folder->filePath(QStringLiteral("b.bak"));
        config::backUpBook(file, kPassword);
        // Taken before tst_Vacuumed exists, so the last comparison also requires the restore to
        // remove that table.
        const Snapshot before = snapshot();
        // A table that autovacuum works through slowly, with the launcher looking every second.
        db::exec(QStringLiteral("CREATE TABLE tst_Vacuumed (ID INTEGER, Filler VARCHAR(200)) WITH "
                                "(autovacuum_vacuum_threshold = 0, "
                                "autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_cost_delay = 100, "
                                "autovacuum_vacuum_cost_limit = 1)"));
        db::exec(QStringLiteral(
            "INSERT INTO tst_Vacuumed SELECT g, REPEAT('x', 200) FROM generate_series(1, 20000) g"));
        // Leaves 20000 dead rows. With threshold and scale factor both 0, the limit is 0 + 0 x
        // rows = 0, so the table is due for a vacuum; the cost limit of 1 with a delay of 100
        // milliseconds keeps the worker at it for long.
        db::exec(QStringLiteral("DELETE FROM tst_Vacuumed"));
        db::exec(QStringLiteral("ALTER SYSTEM SET autovacuum_naptime = 1"));
        db::exec(QStringLiteral("SELECT pg_reload_conf()"));
        // The setting belongs to the whole server and outlives the connection, so the guard takes
        // it back even when a failed check returns early. It uses QSqlQuery directly, which
        // reports an error by its return value; an exception thrown from a guard's destructor
        // would end the program.
        const auto reset = qScopeGuard([] {
            QSqlQuery q(db::shared());
            q.exec(QStringLiteral("ALTER SYSTEM RESET autovacuum_naptime"));
            q.exec(QStringLiteral("SELECT pg_reload_conf()"));
        });
        // Without a worker on this very database the restore would prove nothing, so the test
        // waits for one, for up to three minutes.
        QTRY_VERIFY_WITH_TIMEOUT(
            testsupport::count(
                QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                               "AND backend_type = 'autovacuum worker'")) > 0,
            // The server's few workers visit every test database of a parallel run first.
            180000);
        config::restoreBook(file, kPassword); // not refused for the worker
        QCOMPARE(snapshot(), before);
    }

    // Two backups of different states lie in two folders, so the content restored at the end tells
    // which folder the file list was showing.
    void folderListMovesTheFileList() {
        const QDir folder(m_folder->path());
        QVERIFY(folder.mkdir(QStringLiteral("older")));
        config::backUpBook(config::backupFilePath(QStringLiteral("daily")), kPassword);
        addBookEntries(m_session, QStringLiteral("JV-7"));
        config::backUpBook(folder.filePath(QStringLiteral("older/old.bak")), kPassword);
        // This state holds JV-7 but not JV-8; daily.bak was written before either.
        const Snapshot inOlder = snapshot();
        addBookEntries(m_session, QStringLiteral("JV-8"));

        m_restoreForm = open("frm_RestoreDB");
        auto* dir = m_restoreForm->findChild<ui::FolderList*>(QStringLiteral("Dir"));
        auto* files = m_restoreForm->findChild<QListWidget*>(QStringLiteral("File"));
        QVERIFY(dir);
        // The list starts in the backup folder and shows its files alone; old.bak in the subfolder
        // must not appear yet.
        QCOMPARE(fileNames(files), QStringList{QStringLiteral("daily.bak")});
        // Searches the whole tree, as the folders are nested. value(0) gives null instead of
        // failing when nothing matches.
        const auto item = [dir](const QString& name) {
            return dir->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        };
        // A double click follows a first press, as a person's does.
        const auto doubleClick = [dir](QTreeWidgetItem* folder) {
            // visualItemRect answers in the coordinates of the viewport, so the clicks are sent to
            // the viewport and not to the list itself.
            const QPoint at = dir->visualItemRect(folder).center();
            QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(dir->viewport(), Qt::LeftButton, {}, at);
        };
        // A double-click on a subfolder opens it, and the file list follows.
        QTreeWidgetItem* older = item(QStringLiteral("older"));
        QVERIFY(older);
        doubleClick(older);
        QCOMPARE(dir->path(), folder.filePath(QStringLiteral("older")));
        QCOMPARE(fileNames(files), QStringList{QStringLiteral("old.bak")});
        // Enter on its parent goes back up.
        dir->setCurrentItem(item(folder.dirName()));
        QTest::keyClick(dir, Qt::Key_Return);
        QCOMPARE(dir->path(), folder.path());
        QCOMPARE(fileNames(files), QStringList{QStringLiteral("daily.bak")});

        // The item is looked up anew instead of reusing the earlier pointer, so the test does not
        // depend on items surviving a change of folder.
        doubleClick(item(QStringLiteral("older")));
        files->setCurrentRow(0);
        box(m_restoreForm, "txt_Password")->setText(kPassword);
        m_box->answer(ui::MsgResult::Yes);
        button(m_restoreForm, "cmd_Restore")->click();
        QCOMPARE(m_box->lastText(), QStringLiteral("Restore Operation was Successful"));
        // JV-7 is back and JV-8 is gone, which only old.bak can give.
        QCOMPARE(snapshot(), inOlder);
    }

    void windowsRefuseWithoutTheRight_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("backup") << "frm_BackUpDB";
        QTest::newRow("restore") << "frm_RestoreDB";
    }

    // Each window has to close by itself at its first activation, with the refusal as the last
    // message and no file written.
    void windowsRefuseWithoutTheRight() {
        QFETCH(QString, form);
        // Takes back the rights init granted; this must happen before the window opens, because
        // its first activation reads them.
        grantRights(false);
        // A local pointer is enough, since the window is expected to close and delete itself.
        QPointer<QWidget> window = open(form.toLatin1().constData());
        QTRY_VERIFY(!window);
        QCOMPARE(m_box->lastText(), QStringLiteral("Sorry, You are not Allowed to Use This Option."));
        QVERIFY(QDir(m_folder->path()).entryList(QDir::Files).isEmpty());
    }

private:
    // The name must be one that registerForms has registered, as the result is used at once. The
    // returned pointer turns null when the window is deleted, which is how the tests see that it
    // has closed.
    static QPointer<QWidget> open(const char* name) {
        QPointer<QWidget> form = frame::FormRegistry::instance().create(QLatin1String(name), nullptr);
        form->show();
        QCoreApplication::processEvents(); // the first activation; a refused window closes here
        QCoreApplication::processEvents();
        return form;
    }
    // Finds a control by its object name and returns null when there is none. The callers use the
    // result directly, so the names in the tests must follow those set in the windows.
    static QPushButton* button(QWidget* form, const char* name) {
        return form->findChild<QPushButton*>(QLatin1String(name));
    }
    static QLineEdit* box(QWidget* form, const char* name) {
        return form->findChild<QLineEdit*>(QLatin1String(name));
    }
    // Keeps the order of the list, so a comparison checks the sequence as well as the names.
    static QStringList fileNames(const QListWidget* files) {
        QStringList names;
        for (int i = 0; i < files->count(); ++i)
            names << files->item(i)->text();
        return names;
    }

    // No message, status line or setting holds the password.
    void verifyShownAndKeptNowhere(const QString& password) const {
        // Looks for the password anywhere inside each recorded text, so a message that merely
        // quoted it would fail too, and the failure prints that text.
        for (const QString& text : m_box->texts())
            QVERIFY2(!text.contains(password), qPrintable(text));
        // A window that has already closed is null and skipped, so the status line is examined for
        // the windows still open.
        for (QWidget* form : {m_backupForm.data(), m_restoreForm.data()})
            if (form)
                QVERIFY(!form->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))
                             ->currentMessage()
                             .contains(password));
        QSettings settings = userSettings();
        // allKeys also returns the keys inside groups, so the search is not limited to the Backup
        // group.
        for (const QString& key : settings.allKeys())
            QVERIFY2(!settings.value(key).toString().contains(password), qPrintable(key));
    }

    // The session's number, from which init and addBookEntries derive the account 110000 +
    // session.
    int m_session = 0;
    // Created in init and released in cleanup, which removes the folder together with the backups
    // in it.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Guarded pointers, because the windows delete themselves after a successful run; a plain
    // pointer would dangle and cleanup would delete it a second time.
    QPointer<QWidget> m_backupForm;
    QPointer<QWidget> m_restoreForm;
    // Records the message boxes and supplies the queued answers, so no real box stops the run.
    std::unique_ptr<MsgBoxRecorder> m_box;
};

// Supplies main(). The moc include after it is needed because a class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
