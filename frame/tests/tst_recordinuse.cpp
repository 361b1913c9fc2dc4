/*
 * Checks the question asked before a record is removed: do other tables still refer to it? The
 * answer comes from rules stored as rows in TableRelationships, each naming a table and key, a
 * foreign table and column, and a message. Before every data row, init writes the rules and three
 * sessions that differ in what refers to them. The test then calls frame::RecordInUse and compares
 * its result, the text it hands back and the message box it raises.
 */
#include "frame/FormHelpers.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QDate>
#include <QtTest>

// The three ids are filled by init and picked by name in rules, so they are new for each data row.
class TestRecordInUse : public QObject {
    Q_OBJECT
    qint64 busy = 0;    // a session with closing dates and openings
    qint64 opening = 0; // a session with openings only
    qint64 idle = 0;    // a session nothing refers to

    // The names are bound as values, so even a name that is no valid identifier is stored exactly
    // as written.
    static void rule(const char* table, const char* key, const char* foreignTable, const char* foreignKey,
                     const char* message) {
        db::exec(QStringLiteral("INSERT INTO TableRelationships (TableName, PrimaryKey, ForeignTableName, "
                                "ForeignKey, ErrorMessage) VALUES (?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(table), QString::fromLatin1(key), QString::fromLatin1(foreignTable),
                  QString::fromLatin1(foreignKey), QString::fromLatin1(message)});
    }
    // Returns the id the database gave the new session, through the RETURNING clause.
    static qint64 session(const char* title) {
        return db::insertReturningId(
            QStringLiteral("INSERT INTO SessionInfo (SessionTitle) VALUES (?) RETURNING SessionID"),
            {QString::fromLatin1(title)});
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // Leaves the rules below as the whole set, so the expected messages depend on nothing else
        // in the table.
        db::exec(QStringLiteral("DELETE FROM TableRelationships"));
        busy = session("2025");
        opening = session("2026");
        idle = session("2027");
        db::exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, SessionId) VALUES (?, ?)"),
                 {QDate(2025, 7, 1), busy});
        // The busy session gets a row here as well as in DailyBalances, which makes it the one
        // that two rules hit.
        for (qint64 s : {busy, opening})
            db::exec(QStringLiteral("INSERT INTO SessionBalances (SessionID, AccountNo) VALUES (?, ?)"),
                     {s, 120001});
        // The expected text lists the messages in the order the rules are added, so this one stays
        // first.
        rule("SESSIONINFO", "SESSIONID", "DailyBalances", "SessionId",
             "This Session is Used in Daily Closing...");
        // Rules about tables or columns the schema does not have are passed over, however written.
        rule("SESSIONINFO", "SESSIONID", "NoSuchTable", "SessionID", "ghost table");
        rule("SESSIONINFO", "SESSIONID", "SessionBalances", "NoSuchColumn", "ghost column");
        // Pasted into a query, 1 = 1 would match any row and even the idle session would count as
        // used. The "nothing refers" row would then fail.
        rule("SESSIONINFO", "SESSIONID", "SessionBalances WHERE 1 = 1 OR SessionID", "SessionID",
             "smuggled table");
        rule("SESSIONINFO", "SESSIONID", "SessionBalances", "SessionID OR 1 = 1 OR SessionID",
             "smuggled column");
        // Names the real table and column in another case and must still be found. Coming after
        // the rules that are passed over, it also shows that they do not end the search.
        rule("SESSIONINFO", "SESSIONID", "sessionbalances", "SESSIONID",
             "This Session has Opening Balances...");
    }

    void rules_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QString>("message");
        // Each message is preceded by a line break, the first one too.
        const QString both =
            QStringLiteral("\r\nThis Session is Used in Daily Closing...\r\nThis Session has Opening "
                           "Balances...");
        QTest::newRow("two rules hit") << "SessionInfo"
                                       << "SessionID"
                                       << "busy" << true << both;
        QTest::newRow("names in any case") << "sessioninfo"
                                           << "SESSIONID"
                                           << "busy" << true << both;
        QTest::newRow("one rule hits") << "SessionInfo"
                                       << "SessionID"
                                       << "opening" << true << "\r\nThis Session has Opening Balances...";
        QTest::newRow("nothing refers") << "SessionInfo"
                                        << "SessionID"
                                        << "idle" << false << "";
        // The key is one that is in use as a session, so the answer must come from the table name
        // and not from the number alone.
        QTest::newRow("table without rules") << "gen_PartiesInfo"
                                             << "PartyID"
                                             << "busy" << false << "";
        QTest::newRow("other key column has no rules") << "SessionInfo"
                                                       << "SessionTitle"
                                                       << "busy" << false << "";
    }
    void rules() {
        QFETCH(QString, table);
        QFETCH(QString, keyColumn);
        QFETCH(QString, which);
        QFETCH(bool, inUse);
        QFETCH(QString, message);
        // Qt Test builds the data rows before init runs, when the ids do not exist yet. The rows
        // therefore carry a name, which is turned into an id here.
        const qint64 key = which == QLatin1String("busy")      ? busy
                           : which == QLatin1String("opening") ? opening
                                                               : idle;
        testsupport::MsgBoxRecorder boxes;
        // The text starts filled to prove that the call replaces it, with an empty string when
        // nothing refers to the record.
        QString text = QStringLiteral("left over");
        QCOMPARE(frame::RecordInUse(table, keyColumn, key, text), inUse);
        QCOMPARE(text, message);
        if (inUse) {
            // Two hits still make one box, with both messages in it.
            QCOMPARE(boxes.messages().size(), 1);
            QCOMPARE(boxes.messages().first().text, message);
            QCOMPARE(boxes.messages().first().icon, ui::MsgIcon::Critical);
            QCOMPARE(boxes.messages().first().buttons, ui::MsgButtons::OK);
        } else {
            QVERIFY(boxes.messages().isEmpty());
        }
        // Both rows inserted by init are still there, so the check has left the table as it was.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM SessionBalances")).toInt(), 2);
    }
};

QTEST_MAIN(TestRecordInUse)
#include "tst_recordinuse.moc"
