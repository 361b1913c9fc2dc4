// The start routine and the log-off.
#include "DummyForms.h"
#include "frame/StartUp.h"
#include "frame/core/AppSettings.h"
#include "frame/frm_Main.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/appsystem/ConnectionConfig.h"
#include "platform/appsystem/PasswordHash.h"
#include "platform/appsystem/Users.h"
#include "platform/menu/SmartMenu.h"
#include "schema/Schema.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using frame::frm_Main;
using frametest::DummyForms;

namespace {

// Environment variable with the path of the database file to connect to. A test sets it before the
// call that connects, and cleanup() removes it, so that misspeltDriverIsRefusedAtStart gets its
// driver from the stored settings.
const char* const kOverride = "ACCOUNTS_DB";

} // namespace

// Runs frame::Main and the log-off menu item against real connections, while message boxes are
// recorded instead of shown. The log-off tests also replace the modal loop and the end of the
// program with lambdas. AppSystem is one instance shared by all tests, so those that call Main
// finish with ReleaseWindows to leave no windows behind in it.
class TestStartUp : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Raised before use, so the names run accounts1.db, accounts2.db and so on, and no test meets
    // the users or rows of another.
    int m_files = 0;

    // The system component connects to a new SQLite file of its own.
    QString newDatabaseFile() { return m_folder.filePath(QStringLiteral("accounts%1.db").arg(++m_files)); }

private Q_SLOTS:
    // The hook has to be in place before the first connection: the files from newDatabaseFile()
    // start without tables, and the hook creates the schema as soon as one is opened. The low
    // hashing cost keeps the tests that create an administrator and log in quick.
    void initTestCase() {
        appsystem::AppSystem::instance().setAfterConnect([] { schema::ensureCurrent(db::shared()); });
        QStandardPaths::setTestModeEnabled(true); // the user's own settings stay untouched
        appsystem::useMinimalHashingCost(true);
    }
    // The form registry and the settings are global, so both are reset here; otherwise the result
    // of a test could depend on the one run before it.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        frame::FormRegistry::instance().clear();
        frame::AppSettings = frame::AppSettingsRecord{};
    }
    // Qt Test runs this after a failed test too, so the override does not leak into the next one.
    void cleanup() {
        qunsetenv(kOverride);
        frame::FormRegistry::instance().clear();
    }

    void noConnectionShowsTheMessageAndEnds() {
        // 4096 bytes of 'x' lack the SQLite file header, so the file exists but cannot be used as
        // a database. The inner block closes it, and so flushes it, before Main tries to open it.
        const QString file = m_folder.filePath("not-a-database.db");
        {
            QFile garbage(file);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(4096, 'x'));
        }
        qputenv(kOverride, file.toUtf8());
        testsupport::MsgBoxRecorder box;

        QVERIFY(!frame::Main());

        auto& system = appsystem::AppSystem::instance();
        QCOMPARE(box.messages().size(), 1);
        const ui::Message m = box.messages().first();
        // Checked first because the expected text below ends with this error; an empty one would
        // let a message without a reason pass.
        QVERIFY(!system.lastError().isEmpty());
        QCOMPARE(m.text, QStringLiteral(" Connection Cann't Established with the DB Server.\n\n") +
                             system.lastError());
        QCOMPARE(m.title, QStringLiteral("Munaro"));
        QCOMPARE(m.icon, ui::MsgIcon::None);
        QCOMPARE(m.buttons, ui::MsgButtons::OK);

        // Everything was handed over before the component tried to connect.
        QCOMPARE(system.ApplicationTitle(), QStringLiteral("Munaro"));
        QCOMPARE(ui::applicationTitle(), QStringLiteral("Munaro"));
        QCOMPARE(system.ApplicationPath(), QCoreApplication::applicationDirPath());
        // The windows are made before the connection is tried, so the main window exists, hidden,
        // although the start failed.
        auto* main = qobject_cast<frm_Main*>(system.MainWindow());
        QVERIFY(main);
        QCOMPARE(system.MenuControl(), main->smartMenu());
        QVERIFY(!main->isVisible());
        // The main window and the splash make at least two. The splash is looked up by object
        // name, and only its existence is checked, not whether it is visible.
        QVERIFY(QApplication::topLevelWidgets().size() >= 2);
        bool splashLoaded = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            splashLoaded = splashLoaded || top->objectName() == QLatin1String("frmSplash");
        QVERIFY(splashLoaded);

        // Comes after the window checks, since the main window is gone from AppSystem afterwards.
        frame::ReleaseWindows();
        QVERIFY(!system.MainWindow());
    }

    void connectionShowsTheLogInWindow() {
        // The file does not exist yet; SQLite creates it on opening, so the connection succeeds.
        qputenv(kOverride, newDatabaseFile().toUtf8());
        testsupport::MsgBoxRecorder box;

        QVERIFY(frame::Main());

        QDialog* login = appsystem::AppSystem::instance().LoginWindow();
        QVERIFY(login->isVisible());
        // Main has already returned while the log-in window is still open, so the log-in goes on
        // in the ordinary event loop.
        QVERIFY(!login->isModal());
        QVERIFY(!appsystem::AppSystem::instance().MainWindow()->isVisible()); // shown after the log-in
        QVERIFY(box.messages().isEmpty());
        login->hide();
        frame::ReleaseWindows();
    }

    // The settings are read while the password is checked, also for a log-in that fails; the main
    // window's first activation then uses them and reads them no second time.
    void logInAtStartReadsTheSettingsForTheActivation() {
        qputenv(kOverride, newDatabaseFile().toUtf8());
        testsupport::MsgBoxRecorder box;
        QVERIFY(frame::Main());
        auto& system = appsystem::AppSystem::instance();
        // Possible only after Main has connected, because the account is written to the new
        // database, which has no users yet.
        appsystem::createFirstAdministrator(QStringLiteral("admin"), QStringLiteral("s3cret-Pass"),
                                            QStringLiteral("s3cret-Pass"));

        // A marker value: if it is gone after logIn, the settings were loaded in between. logIn
        // returns an error text, so an empty result means success.
        frame::AppSettings.Cash = -1;
        QVERIFY(!system.logIn(QStringLiteral("admin"), QStringLiteral("wrong")).isEmpty());
        QVERIFY(frame::AppSettings.Cash != -1);
        frame::AppSettings.Cash = -1;
        QVERIFY(system.logIn(QStringLiteral("admin"), QStringLiteral("s3cret-Pass")).isEmpty());
        QVERIFY(frame::AppSettings.Cash != -1);

        auto* main = qobject_cast<frm_Main*>(system.MainWindow());
        QVERIFY(main);
        // The opposite check with another marker: -2 must survive the activation, which shows that
        // the log-in's load is used and not repeated.
        frame::AppSettings.Cash = -2;
        main->Form_Activate();
        QCOMPARE(frame::AppSettings.Cash, db::AccountNo(-2));
        QVERIFY(box.messages().isEmpty());
        // Without this the shared AppSystem would carry the logged-in user into the next test.
        system.logOut();
        system.LoginWindow()->hide();
        frame::ReleaseWindows();
    }

    void logOffAbandonedEndsWithoutTheQuestion() {
        qputenv(kOverride, newDatabaseFile().toUtf8());
        testsupport::MsgBoxRecorder box;
        frm_Main w;
        QList<int> ended;
        w.setEndProgram([&ended](int code) { ended << code; });
        bool ranModal = false;
        w.setRunModal([&ranModal](QDialog* dialog) {
            ranModal = true;
            dialog->reject();
        });
        // A marker that a reload would overwrite; it has to be unchanged at the end because nobody
        // logged in.
        frame::AppSettings.SessionTitle = QStringLiteral("not reloaded");

        w.SmartMenu_ItemClick("mnuGeneral_Logoff");

        QVERIFY(ranModal);
        QVERIFY(appsystem::AppSystem::instance().LoginAbandoned());
        // Exactly one request to end, with code 0, and no message box before it.
        QCOMPARE(ended, QList<int>{0});
        QVERIFY(box.messages().isEmpty());
        QCOMPARE(frame::AppSettings.SessionTitle, QStringLiteral("not reloaded"));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("  - Server :  ") +
                                         appsystem::AppSystem::instance().ServerName()));
    }

    void logOffWithNewLogInReloadsTheSettings() {
        qputenv(kOverride, newDatabaseFile().toUtf8());
        auto& system = appsystem::AppSystem::instance();
        // Connects ahead of the log-off, because the administrator must already be in the file
        // against which the later log-in is checked.
        QVERIFY(system.Connect());
        appsystem::createFirstAdministrator(QStringLiteral("admin"), QStringLiteral("s3cret-Pass"),
                                            QStringLiteral("s3cret-Pass"));
        // Declared before the window so that it outlives it: the child form reports its closing
        // here.
        DummyForms forms;
        forms.add("frm_JournalVoucher");
        testsupport::MsgBoxRecorder box;
        frm_Main w;
        w.show();
        QList<int> ended;
        w.setEndProgram([&ended](int code) { ended << code; });
        // -1 means the modal step never ran. The count is taken inside that step, which shows that
        // the child windows are closed before the log-in dialog runs, not after it.
        int childrenAtLogIn = -1;
        // A failing QVERIFY in here returns from the lambda alone, so the dialog would not be
        // accepted and the checks after the log-off would fail in turn.
        w.setRunModal([&](QDialog* dialog) {
            childrenAtLogIn = static_cast<int>(w.mdiArea()->subWindowList().size());
            QVERIFY(system.ReLoginFlag());
            QVERIFY(system.logIn(QStringLiteral("admin"), QStringLiteral("s3cret-Pass")).isEmpty());
            dialog->accept();
        });
        w.SmartMenu_ItemClick("mnuAccJV");
        frame::AppSettings.Cash = -1;

        w.SmartMenu_ItemClick("mnuGeneral_Logoff");

        QCOMPARE(childrenAtLogIn, 0); // the open child windows closed, each with its close step
        QCOMPARE(forms["frm_JournalVoucher"].closeSteps, 1);
        QVERIFY(ended.isEmpty());
        QVERIFY(box.messages().isEmpty());
        QVERIFY(frame::AppSettings.Cash != -1); // reloaded
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelto Accounts Server  ( Version : 1.0.32)  - Server :  ") +
                                      system.ServerName());
    }

    void logOffStopsWhenAChildRefusesToClose() {
        qputenv(kOverride, newDatabaseFile().toUtf8());
        DummyForms forms;
        // The form refuses its close step, which must stop the log-off before the log-in dialog
        // appears and leave the child open.
        forms.add("frm_JournalVoucher").refuseClose = true;
        testsupport::MsgBoxRecorder box;
        frm_Main w;
        w.show();
        bool ranModal = false;
        w.setRunModal([&ranModal](QDialog*) { ranModal = true; });
        w.SmartMenu_ItemClick("mnuAccJV");

        w.SmartMenu_ItemClick("mnuGeneral_Logoff");

        QVERIFY(!ranModal);
        QVERIFY(w.subWindowOf("frm_JournalVoucher"));
        QVERIFY(box.messages().isEmpty());
        // Lets the child close when the window is destroyed at the end of the test.
        forms["frm_JournalVoucher"].refuseClose = false;
    }

    void logOffWithoutConnection() {
        const QString file = m_folder.filePath("broken.db");
        {
            QFile garbage(file);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(4096, 'y'));
        }
        // The log-off makes a connection of its own, so an unusable file has to stop it there: one
        // critical message, no log-in dialog, and the program keeps running.
        qputenv(kOverride, file.toUtf8());
        testsupport::MsgBoxRecorder box;
        frm_Main w;
        bool ranModal = false;
        w.setRunModal([&ranModal](QDialog*) { ranModal = true; });
        QList<int> ended;
        w.setEndProgram([&ended](int code) { ended << code; });

        w.SmartMenu_ItemClick("mnuGeneral_Logoff");

        QCOMPARE(box.messages().size(), 1);
        QCOMPARE(box.messages()[0].text, QStringLiteral("Connection Cann't Established with the DB Server"));
        QCOMPARE(box.messages()[0].icon, ui::MsgIcon::Critical);
        QCOMPARE(box.messages()[0].title, ui::applicationTitle());
        QVERIFY(!ranModal);
        QVERIFY(ended.isEmpty());
    }

    // A driver the program does not know is refused at start, naming the settings file; no book of
    // its own is opened in its place.
    void misspeltDriverIsRefusedAtStart() {
        QSettings settings(QStringLiteral("Munaro"), QStringLiteral("Accounts"));
        // The accepted spelling is "postgresql". No override is set in this test, so the stored
        // driver is the one that counts; sync() writes it out before Main reads it.
        settings.setValue(QStringLiteral("Connection/Driver"), QStringLiteral("postgres"));
        settings.sync();
        const QString privateBook = appsystem::defaultSqliteFile();
        // Removes a file that may be left from earlier, so that finding one after Main would prove
        // that this start created it.
        QFile::remove(privateBook);
        testsupport::MsgBoxRecorder box;

        QVERIFY(!frame::Main());

        // Cleared before the checks, because a failing check leaves the function at once and the
        // bad driver would then stay for later tests.
        settings.remove(QStringLiteral("Connection"));
        QCOMPARE(box.texts(),
                 QStringList{QStringLiteral(" Connection Cann't Established with the DB Server.\n\n"
                                            "The connection settings in %1 give Driver=postgres, which "
                                            "the program does not know. The accepted values are sqlite "
                                            "and postgresql.")
                                 .arg(QDir::toNativeSeparators(settings.fileName()))});
        QVERIFY(box.messages().first().details.isEmpty());
        QVERIFY(!QFileInfo::exists(privateBook));
        frame::ReleaseWindows();
    }

    // The server's own words go under the message's details, not into its text.
    void missingDatabaseAtStartKeepsTheServersWordsUnderDetails() {
        // SQLite creates a missing file on opening, so this failure needs a server.
        if (testsupport::target() != testsupport::Target::PostgreSQL)
            QSKIP("a missing database is a server's");
        // Starts from settings that just worked and changes the name alone, so the missing
        // database is the only reason to fail.
        db::ConnectionSettings missing = testsupport::lastSettings();
        missing.database = QStringLiteral("accounts_not_made_yet");
        appsystem::AppSystem::instance().setConnectionSettings(missing);
        testsupport::MsgBoxRecorder box;

        QVERIFY(!frame::Main());

        QSettings(QStringLiteral("Munaro"), QStringLiteral("Accounts")).remove(QStringLiteral("Connection"));
        QCOMPARE(box.messages().size(), 1);
        const ui::Message m = box.messages().first();
        QVERIFY2(m.text.startsWith(
                     QStringLiteral(" Connection Cann't Established with the DB Server.\n\nThe server ")),
                 qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("has no database named accounts_not_made_yet.")),
                 qPrintable(m.text));
        // "FATAL" is the severity word in PostgreSQL's own report. The text gives the program's
        // wording, while the server's sentence is expected in the details.
        QVERIFY2(!m.text.contains(QStringLiteral("FATAL")), qPrintable(m.text));
        QVERIFY2(m.details.contains(QStringLiteral("database \"accounts_not_made_yet\" does not exist")),
                 qPrintable(m.details));
        frame::ReleaseWindows();
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
