#include "frame/Navigator.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace {

const QString kWithWhere = QStringLiteral(
    "SELECT gen_PartiesInfo.PartyID, gen_PartiesInfo.PartyTitle FROM gen_PartiesInfo WHERE Discontinue = ?");
const QString kWithoutWhere = QStringLiteral("SELECT PartyID, PartyTitle FROM gen_PartiesInfo");
// Without parentheses round the form's clause, the neighbour's "AND PartyID > ?" would bind to the
// second alternative only.
const QString kWithOr =
    QStringLiteral("SELECT PartyID, PartyTitle FROM gen_PartiesInfo WHERE PartyID = ? OR PartyID = ?");

frame::NavigationState stateFor(const QString& query, const QVariantList& params) {
    frame::NavigationState s;
    s.BaseQuery = query;
    s.BaseParams = params;
    s.KeyTable = QStringLiteral("gen_PartiesInfo");
    s.KeyField = QStringLiteral("PartyID");
    return s;
}

} // namespace

class TestNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // Keys with gaps; 7 is discontinued, so the clause on Discontinue leaves it out.
        for (int id : {1, 5, 7, 9})
            db::exec(
                QStringLiteral("INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle, Discontinue) "
                               "VALUES (?, ?, ?, ?)"),
                {id, 100 + id, QStringLiteral("Party %1").arg(id), id == 7 ? 1 : 0});
    }

    void findWhereClause_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("clause");
        QTest::newRow("none") << "SELECT a FROM T" << false << "unchanged";
        QTest::newRow("last clause") << "SELECT a FROM T WHERE x = 1" << true << " WHERE x = 1";
        QTest::newRow("lower case") << "select a from T where x = 1" << true << " where x = 1";
        QTest::newRow("sub-query in the select list skipped")
            << "SELECT (SELECT MAX(b) FROM U WHERE c = 1) AS m FROM T WHERE x = 1" << true << " WHERE x = 1";
        QTest::newRow("only a sub-query's WHERE")
            << "SELECT (SELECT MAX(b) FROM U WHERE c = 1) AS m FROM T" << false << "unchanged";
        QTest::newRow("sub-query inside the clause")
            << "SELECT a FROM T WHERE x IN (SELECT y FROM U WHERE z = 1)" << true
            << " WHERE x IN (SELECT y FROM U WHERE z = 1)";
        QTest::newRow("no blank before it") << "SELECT a FROM T_WHERE x" << false << "unchanged";
    }
    void findWhereClause() {
        QFETCH(QString, query);
        QFETCH(bool, found);
        QFETCH(QString, clause);
        QString out = QStringLiteral("unchanged");
        QCOMPARE(frame::FindWhereClause(query, out), found);
        QCOMPARE(out, clause);
    }

    void codes_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QList<qint64>>("codes");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("setCount");
        QTest::addColumn<QString>("message");
        const QVariantList active{0};
        using L = QList<qint64>;
        QTest::newRow("newest") << kWithWhere << active << L{0} << qint64(9) << qint64(3) << qint64(3) << "";
        QTest::newRow("first") << kWithWhere << active << L{0, -1} << qint64(1) << qint64(1) << qint64(3)
                               << "";
        QTest::newRow("next over a gap")
            << kWithWhere << active << L{0, -1, -3} << qint64(5) << qint64(2) << qint64(3) << "";
        QTest::newRow("next skips a row outside the set")
            << kWithWhere << active << L{5, -3} << qint64(9) << qint64(3) << qint64(3) << "";
        QTest::newRow("previous from the last")
            << kWithWhere << active << L{0, -2} << qint64(5) << qint64(2) << qint64(3) << "";
        QTest::newRow("last") << kWithWhere << active << L{0, -1, -4} << qint64(9) << qint64(3) << qint64(3)
                              << "";
        QTest::newRow("a key") << kWithWhere << active << L{5} << qint64(5) << qint64(2) << qint64(3) << "";
        QTest::newRow("next at the last") << kWithWhere << active << L{0, -3} << qint64(9) << qint64(3)
                                          << qint64(3) << "You are at the Last Record...";
        QTest::newRow("previous at the first") << kWithWhere << active << L{0, -1, -2} << qint64(1)
                                               << qint64(1) << qint64(3) << "You are at the First Record...";
        QTest::newRow("no WHERE: newest")
            << kWithoutWhere << QVariantList{} << L{0} << qint64(9) << qint64(4) << qint64(4) << "";
        QTest::newRow("no WHERE: next")
            << kWithoutWhere << QVariantList{} << L{5, -3} << qint64(7) << qint64(3) << qint64(4) << "";
        QTest::newRow("clause with OR: next")
            << kWithOr << QVariantList{1, 9} << L{0, -1, -3} << qint64(9) << qint64(2) << qint64(2) << "";
        QTest::newRow("clause with OR: previous")
            << kWithOr << QVariantList{1, 9} << L{0, -2} << qint64(1) << qint64(1) << qint64(2) << "";
    }
    void codes() {
        QFETCH(QString, query);
        QFETCH(QVariantList, params);
        QFETCH(QList<qint64>, codes);
        QFETCH(qint64, key);
        QFETCH(qint64, position);
        QFETCH(qint64, setCount);
        QFETCH(QString, message);
        testsupport::MsgBoxRecorder boxes;
        frame::NavigationState s = stateFor(query, params);
        for (qsizetype i = 0; i + 1 < codes.size(); ++i)
            frame::NavigateRecord(s, codes[i]);
        QVERIFY(boxes.messages().isEmpty());
        const frame::NavigationState before = s;
        frame::NavigateRecord(s, codes.last());
        QCOMPARE(s.CurrentKey, key);
        QCOMPARE(s.Position, position);
        QCOMPARE(s.SetCount, setCount);
        QCOMPARE(s.Records.recordCount(), 1);
        QCOMPARE(s.Records.text(QStringLiteral("PartyTitle")), QStringLiteral("Party %1").arg(key));
        if (message.isEmpty()) {
            QVERIFY(boxes.messages().isEmpty());
        } else {
            QCOMPARE(boxes.texts(), QStringList{message});
            QCOMPARE(boxes.messages().first().icon, ui::MsgIcon::Information);
            QCOMPARE(s.Position, before.Position);
            QCOMPARE(s.MinKey, before.MinKey);
            QCOMPARE(s.MaxKey, before.MaxKey);
        }
    }

    void boundsAndCounts() {
        frame::NavigationState s = stateFor(kWithWhere, {0});
        frame::NavigateRecord(s, frame::kNavNewest);
        QCOMPARE(s.MinKey, 1);
        QCOMPARE(s.MaxKey, 9);
        QCOMPARE(s.TableCount, 3);
        // A key outside the set fetches nothing but still reports the set.
        frame::NavigateRecord(s, 7);
        QVERIFY(s.Records.isEmpty());
        QCOMPARE(s.CurrentKey, 0);
        QCOMPARE(s.Position, 0);
        QCOMPARE(s.SetCount, 3);
        // First and Last go to the keys held from the previous call.
        db::exec(QStringLiteral(
            "INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle) VALUES (11, 111, 'Party 11')"));
        frame::NavigateRecord(s, frame::kNavLast);
        QCOMPARE(s.CurrentKey, 9);
        QCOMPARE(s.MaxKey, 11);
        QCOMPARE(s.Position, 3);
    }

    void emptySet_data() {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("newest") << qint64(0) << "";
        QTest::newRow("first") << qint64(-1) << "";
        QTest::newRow("last") << qint64(-4) << "";
        QTest::newRow("a key") << qint64(5) << "";
        QTest::newRow("next") << qint64(-3) << "You are at the Last Record...";
        QTest::newRow("previous") << qint64(-2) << "You are at the First Record...";
    }
    void emptySet() {
        QFETCH(qint64, code);
        QFETCH(QString, message);
        testsupport::MsgBoxRecorder boxes;
        frame::NavigationState s = stateFor(kWithWhere, {0});
        db::exec(QStringLiteral("DELETE FROM gen_PartiesInfo"));
        frame::NavigateRecord(s, code);
        QVERIFY(s.Records.isEmpty());
        QCOMPARE(s.SetCount, 0);
        QCOMPARE(s.TableCount, 0);
        QCOMPARE(s.Position, 0);
        QCOMPARE(s.MinKey, 0);
        QCOMPARE(s.MaxKey, 0);
        QCOMPARE(s.CurrentKey, 0);
        QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    void filterQueryNarrowsTheSet() {
        frame::NavigationState s = stateFor(kWithWhere, {0});
        s.FilterQuery = QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode >= ?");
        s.FilterParams = {105};
        frame::NavigateRecord(s, frame::kNavNewest); // the whole narrowed set, lowest key first
        QCOMPARE(s.SetCount, 2);
        QCOMPARE(s.Records.recordCount(), 2);
        QCOMPARE(s.CurrentKey, 5);
        QCOMPARE(s.Position, 1);
        frame::NavigateRecord(s, frame::kNavNext);
        QCOMPARE(s.CurrentKey, 9);
        QCOMPARE(s.Position, 2);
    }

    void keyNamesMustBePlainIdentifiers() {
        frame::NavigationState s = stateFor(kWithWhere, {0});
        s.KeyField = QStringLiteral("PartyID; DROP TABLE Accounts");
        QVERIFY_THROWS_EXCEPTION(db::DbError, frame::NavigateRecord(s, 0));
    }
};

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
