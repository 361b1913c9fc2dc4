// A PostgreSQL book whose server drops the program's connection, as a restart of the server does,
// while the program stays open: the next menu command opens the connection again and its window as
// always; while the server takes no connection, a command shows one message that says so and no
// window, and the command works again once the server is back.
#include "app/tests/FreshBook.h"
#include "frame/core/MenuTable.h"
#include "frame/frm_Main.h"
#include "platform/db/Db.h"
#include "reports/accounting/AccountingReports.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"
#include "vouchers/Vouchers.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include <functional>

using mastertest::str;

namespace {

const QString kServerAway = str("The database server cannot be reached. Please try again when it is running "
                                "again, or ask your administrator.");

// The database ACCOUNTS_TEST_PG names, where the test's own databases are made from.
QString serverDatabase() {
    for (const QString& part : qEnvironmentVariable("ACCOUNTS_TEST_PG").split(QLatin1Char(';')))
        if (part.section(QLatin1Char('='), 0, 0).trimmed() == str("database"))
            return part.section(QLatin1Char('='), 1).trimmed();
    return str("postgres");
}

} // namespace

class TestServerLoss : public QObject, apptest::FreshBook {
    Q_OBJECT

    // Runs `work` on a connection to the server's own database: the book's may take no session, and
    // a database can't close itself.
    static void asAdministrator(const std::function<void(const QSqlDatabase&)>& work) {
        const QString name = str("administrator");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(str("QPSQL"), name);
            const db::ConnectionSettings book = testsupport::lastSettings();
            other.setHostName(book.host);
            other.setPort(book.port);
            other.setUserName(book.user);
            other.setDatabaseName(serverDatabase());
            if (other.open())
                work(other);
            else
                QFAIL("the test server takes no session");
            other.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // The server ends the program's session, as its restart does.
    static void dropProgramsConnection() {
        const qint64 pid = db::scalar(str("SELECT pg_backend_pid()")).toLongLong();
        asAdministrator(
            [pid](const QSqlDatabase& other) { QVERIFY(testsupport::endServerSession(pid, other)); });
    }

    // Whether the server takes new sessions on the book's database.
    static void acceptSessions(bool accept) {
        asAdministrator([accept](const QSqlDatabase& other) {
            // The database's name is the test's own, made of letters, digits and underscores.
            db::exec(str("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS %2")
                         .arg(testsupport::lastSettings().database, accept ? str("true") : str("false")),
                     {}, other);
        });
    }

    int openWindows() const {
        int shown = 0;
        for (QMdiSubWindow* sub : m_main->findChild<QMdiArea*>()->subWindowList())
            shown += sub->isVisible() ? 1 : 0;
        return shown;
    }

private Q_SLOTS:
    void initTestCase() {
        prepareProgram();
        // The windows the program's other tests leave out.
        reports::accounting::registerForms(frame::FormRegistry::instance());
        vouchers::registerForms(frame::FormRegistry::instance());
    }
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

    // A document window and report windows, whose first load reads their lists after the rights.
    void nextCommandOpensTheConnectionAgain_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("form");
        QTest::newRow("sales invoice") << str("mnuInvSales") << str("frm_SalesStyle1");
        QTest::newRow("stock report")
            << str("mnuProudctWiseStockReport") << str("frm_rpt_ProductWiseStockReport");
        QTest::newRow("parties' balances")
            << str("mnuAccReportPartyWiseCurrentBalance") << str("frm_rpt_PartyWiseEndingBalanceReport");
    }
    void nextCommandOpensTheConnectionAgain() {
        QFETCH(QString, key);
        QFETCH(QString, form);
        const auto open = [&] { return menu(key.toLatin1().constData(), form.toLatin1().constData()); };
        testsupport::MsgBoxRecorder box;
        startFreshBook(box);
        if (QTest::currentTestFailed())
            return;
        box.clear();

        dropProgramsConnection();
        QWidget* window = open();
        QVERIFY2(window, qPrintable(box.texts().join(str("|"))));
        QCOMPARE(box.texts(), QStringList());
        closeForm(window);

        // The server takes no session: one message, in the program's words, and no window; again at
        // the next command.
        acceptSessions(false);
        dropProgramsConnection();
        for (int attempt = 0; attempt < 2; ++attempt) {
            box.clear();
            QVERIFY(!open());
            QCOMPARE(box.texts(), QStringList{kServerAway});
            QCOMPARE(openWindows(), 0);
        }

        // Back: the command works as before.
        acceptSessions(true);
        box.clear();
        window = open();
        QVERIFY(window);
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(openWindows(), 1);
    }

    // While the server takes no session, every window of the menu that reads the book as it opens
    // (its rights, then its lists) says so once and does not open; one that reads nothing opens.
    void everyWindowSaysTheServerIsAwayOnce() {
        testsupport::MsgBoxRecorder box;
        startFreshBook(box);
        if (QTest::currentTestFailed())
            return;
        acceptSessions(false);
        dropProgramsConnection();
        QStringList wrong;
        int refused = 0;
        for (const frame::MenuCommand& command : frame::menuCommands()) {
            const QString form = frame::formFor(command, frame::AppSettings);
            if (command.action != frame::MenuAction::OpenForm ||
                !frame::FormRegistry::instance().contains(form))
                continue;
            box.clear();
            QWidget* opened = menu(command.key.toLatin1().constData(), form.toLatin1().constData());
            const QStringList said = box.texts();
            if (opened)
                closeForm(opened);
            if (said == QStringList{kServerAway} && !opened)
                ++refused;
            else if (!said.isEmpty() || !opened)
                wrong << form + (opened ? str(" opened: ") : str(": ")) + said.join(str(" | "));
        }
        QCOMPARE(wrong, QStringList());
        QVERIFY2(refused > 50, qPrintable(QString::number(refused)));
    }
};

QTEST_MAIN(TestServerLoss)
#include "tst_serverloss.moc"
