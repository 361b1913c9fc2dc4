// A PostgreSQL book whose server drops the program's connection, as a restart of the server does,
// while the program stays open: the next menu command opens the connection again and its window as
// always; while the server takes no connection, a command shows one message that says so and no
// window, and the command works again once the server is back.
#include "app/tests/FreshBook.h"
#include "frame/frm_Main.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using mastertest::str;

namespace {

const QString kServerAway = str("The database server cannot be reached. Please try again when it is running "
                                "again, or ask your administrator.");

} // namespace

class TestServerLoss : public QObject, apptest::FreshBook {
    Q_OBJECT

    // The server ends the program's session, as its restart or an administrator does.
    void dropProgramsConnection() {
        const qint64 pid = db::scalar(str("SELECT pg_backend_pid()")).toLongLong();
        QSqlDatabase other = testsupport::openSecondConnection(str("administrator"));
        db::scalar(str("SELECT pg_terminate_backend(?)"), {pid}, other);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return db::scalar(str("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}, other)
                           .toInt() == 0;
            },
            10000));
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(str("administrator"));
    }

    // Whether the server takes new sessions on the book's database.
    void acceptSessions(bool accept) {
        const QString name = str("administrator");
        {
            QSqlDatabase other = testsupport::openSecondConnection(name);
            // The database's name is the test's own, made of letters, digits and underscores.
            db::exec(str("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS %2")
                         .arg(testsupport::lastSettings().database, accept ? str("true") : str("false")),
                     {}, other);
            other.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    int openWindows() const {
        int shown = 0;
        for (QMdiSubWindow* sub : m_main->findChild<QMdiArea*>()->subWindowList())
            shown += sub->isVisible() ? 1 : 0;
        return shown;
    }

private Q_SLOTS:
    void initTestCase() { prepareProgram(); }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        if (testsupport::target() != testsupport::Target::PostgreSQL)
            QSKIP("a server connection is PostgreSQL's");
        openEmptyBook();
    }
    void cleanup() {
        if (testsupport::target() == testsupport::Target::PostgreSQL && !testsupport::postgresMissing())
            acceptSessions(true);
        closeBook();
    }
    void cleanupTestCase() { db::closeShared(); }

    void nextCommandOpensTheConnectionAgain() {
        testsupport::MsgBoxRecorder box;
        startFreshBook(box);
        if (QTest::currentTestFailed())
            return;
        box.clear();

        dropProgramsConnection();
        QWidget* sales = menu("mnuInvSales", "frm_SalesStyle1");
        QVERIFY(sales);
        QCOMPARE(box.texts(), QStringList());
        closeForm(sales);

        // The server takes no session: one message, in the program's words, and no window; again at
        // the next command.
        acceptSessions(false);
        dropProgramsConnection();
        for (int attempt = 0; attempt < 2; ++attempt) {
            box.clear();
            QVERIFY(!menu("mnuInvSales", "frm_SalesStyle1"));
            QCOMPARE(box.texts().size(), 1);
            QVERIFY2(box.lastText().endsWith(kServerAway), qPrintable(box.lastText()));
            QCOMPARE(openWindows(), 0);
        }

        // Back: the command works as before.
        acceptSessions(true);
        box.clear();
        sales = menu("mnuInvSales", "frm_SalesStyle1");
        QVERIFY(sales);
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(openWindows(), 1);
    }
};

QTEST_MAIN(TestServerLoss)
#include "tst_serverloss.moc"
