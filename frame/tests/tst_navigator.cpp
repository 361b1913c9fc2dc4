/*
 * Exercises frame::NavigateRecord, which moves a form through the rows of a query by key, together
 * with frame::OpenBrowseSet and frame::ShowNavigationEnd, on a small table of parties. The
 * navigation tests build a NavigationState with stateFor, pass a code or a key, and compare the
 * key, place, counts and bounds the state then holds. The state carries over from call to call, so
 * tests of changes made in between first move to fill it, then write rows, then move again.
 * Expected numbers rest on the keys 1, 5, 7 and 9 that init stores before each data row.
 */
#include "frame/FormHelpers.h"
#include "frame/core/Navigator.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using frame::NavResult;

namespace {

// Bound to 0 this selects keys 1, 5 and 9 of the four stored by init, which is why so many
// expected counts below are 3.
const QString kActive = QStringLiteral("Discontinue = ?");
// Without parentheses round the form's condition, the neighbour's "AND PartyID > ?" would bind to the
// second alternative only.
const QString kEither = QStringLiteral("PartyID = ? OR PartyID = ?");

// Fills only the table, key, columns and condition. Filter, Parts and KeptCount keep their
// defaults, and a test that needs one sets it on the returned state before the first move. An
// empty condition with no values stands for the whole table.
frame::NavigationState stateFor(const QString& where, const QVariantList& values) {
    frame::NavigationState s;
    s.Query.Table = QStringLiteral("gen_PartiesInfo");
    s.Query.Key = QStringLiteral("PartyID");
    s.Query.Columns = {QStringLiteral("PartyID"), QStringLiteral("PartyTitle")};
    s.Query.Where = {where, values};
    return s;
}

// Counts the whole table whatever the state's condition, so a discontinued party counts too: 4
// straight after init.
qint64 partyRows() {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM gen_PartiesInfo")).toLongLong();
}

// PartyCode is derived as 100 + id, so conditions on the code pick predictable keys: "PartyCode >=
// 105" keeps 5, 7 and 9. A party is active unless the caller passes 1 for discontinue.
void addParty(int id, const QString& title, int discontinue = 0) {
    db::exec(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle, Discontinue) "
                            "VALUES (?, ?, ?, ?)"),
             {id, 100 + id, title, discontinue});
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. init runs again before each row, so rows cannot see each other's inserts and
// deletes.
class TestNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // Keys with gaps; 7 is discontinued, so the condition on Discontinue leaves it out.
        for (int id : {1, 5, 7, 9})
            addParty(id, QStringLiteral("Party %1").arg(id), id == 7 ? 1 : 0);
    }

    // Each row gives a chain of codes, of which the last is the one under test. The literals are 0
    // for newest, -1 first, -2 previous, -3 next and -4 last; a positive number is a key to go to.
    void codes_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QList<qint64>>("codes");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("setCount");
        QTest::addColumn<NavResult>("result");
        const QVariantList active{0};
        using L = QList<qint64>;
        const NavResult moved = NavResult::Moved;
        // Newest lands on the highest key, not on the row stored last, and its place equals the
        // size of the set: 9 is 3 of 3.
        QTest::newRow("newest") << kActive << active << L{0} << qint64(9) << qint64(3) << qint64(3) << moved;
        QTest::newRow("first") << kActive << active << L{0, -1} << qint64(1) << qint64(1) << qint64(3)
                               << moved;
        QTest::newRow("next over a gap")
            << kActive << active << L{0, -1, -3} << qint64(5) << qint64(2) << qint64(3) << moved;
        // From 5 the next key in the table is 7, but it fails the condition, so the step must
        // reach 9. The place goes from 2 to 3, since 7 is not counted either.
        QTest::newRow("next skips a row outside the set")
            << kActive << active << L{5, -3} << qint64(9) << qint64(3) << qint64(3) << moved;
        QTest::newRow("previous from the last")
            << kActive << active << L{0, -2} << qint64(5) << qint64(2) << qint64(3) << moved;
        QTest::newRow("last") << kActive << active << L{0, -1, -4} << qint64(9) << qint64(3) << qint64(3)
                              << moved;
        QTest::newRow("a key") << kActive << active << L{5} << qint64(5) << qint64(2) << qint64(3) << moved;
        // Being at the end is an answer, not a move: the key and place stay those of the row
        // already shown.
        QTest::newRow("next at the last")
            << kActive << active << L{0, -3} << qint64(9) << qint64(3) << qint64(3) << NavResult::AtLast;
        QTest::newRow("previous at the first")
            << kActive << active << L{0, -1, -2} << qint64(1) << qint64(1) << qint64(3) << NavResult::AtFirst;
        // With no condition the discontinued 7 belongs to the set, so the count is 4 and, in the
        // row after this one, a step from 5 stops at 7.
        QTest::newRow("no condition: newest")
            << QString() << QVariantList{} << L{0} << qint64(9) << qint64(4) << qint64(4) << moved;
        QTest::newRow("no condition: next")
            << QString() << QVariantList{} << L{5, -3} << qint64(7) << qint64(3) << qint64(4) << moved;
        // The set is 1 and 9. If "PartyID > 1" bound to the second alternative only, key 1 would
        // still match by the first, and the lowest match would be 1 again instead of 9.
        QTest::newRow("condition with OR: next")
            << kEither << QVariantList{1, 9} << L{0, -1, -3} << qint64(9) << qint64(2) << qint64(2) << moved;
        QTest::newRow("condition with OR: previous")
            << kEither << QVariantList{1, 9} << L{0, -2} << qint64(1) << qint64(1) << qint64(2) << moved;
    }
    // Plays the chain on one state and checks the outcome of its last code, including the row
    // fetched and the absence of any message box.
    void codes() {
        QFETCH(QString, where);
        QFETCH(QVariantList, values);
        QFETCH(QList<qint64>, codes);
        QFETCH(qint64, key);
        QFETCH(qint64, position);
        QFETCH(qint64, setCount);
        QFETCH(NavResult, result);
        testsupport::MsgBoxRecorder boxes;
        frame::NavigationState s = stateFor(where, values);
        // Runs every code but the last; a chain of one code skips the loop. Each of these must
        // really move, or the last code would start from another row than the data assumes.
        for (qsizetype i = 0; i + 1 < codes.size(); ++i)
            QCOMPARE(frame::NavigateRecord(s, codes[i]), NavResult::Moved);
        // Copied just before the last code, so that an answer of AtFirst or AtLast can be compared
        // with the state as it was.
        const frame::NavigationState before = s;
        QCOMPARE(frame::NavigateRecord(s, codes.last()), result);
        QCOMPARE(s.CurrentKey, key);
        QCOMPARE(s.Position, position);
        QCOMPARE(s.SetCount, setCount);
        // Holds for AtFirst and AtLast as well: the state keeps the row it stood on, so a form
        // still has something to show.
        QCOMPARE(s.Records.recordCount(), 1);
        QCOMPARE(s.Records.fieldCount(), 2); // the query's columns only
        QCOMPARE(s.Records.text(QStringLiteral("PartyTitle")), QStringLiteral("Party %1").arg(key));
        // A step refused at an end must leave the place and both bounds as they were, or the
        // following step would start from wrong numbers.
        if (result != NavResult::Moved) {
            QCOMPARE(s.Position, before.Position);
            QCOMPARE(s.MinKey, before.MinKey);
            QCOMPARE(s.MaxKey, before.MaxKey);
        }
        QVERIFY(boxes.messages().isEmpty()); // the navigator shows nothing
    }

    // Follows one state through three calls, because what First and Last do depends on the bounds
    // the call before left behind.
    void boundsAndCounts() {
        frame::NavigationState s = stateFor(kActive, {0});
        frame::NavigateRecord(s, frame::kNavNewest);
        // The bounds are those of the set, not of the table, and are filled by the first call
        // whatever its code.
        QCOMPARE(s.MinKey, 1);
        QCOMPARE(s.MaxKey, 9);
        QCOMPARE(s.TableCount, 3);
        // A key outside the set fetches nothing but still reports the set.
        QCOMPARE(frame::NavigateRecord(s, 7), NavResult::Empty);
        QVERIFY(s.Records.isEmpty());
        QCOMPARE(s.CurrentKey, 0);
        QCOMPARE(s.Position, 0);
        QCOMPARE(s.SetCount, 3);
        // First and Last go to the keys held from the previous call.
        addParty(11, QStringLiteral("Party 11"));
        // The state still holds 9 as its highest key although 11 now exists. Last therefore lands
        // on 9, and the same call brings MaxKey up to 11; the place of 9 is still 3.
        frame::NavigateRecord(s, frame::kNavLast);
        QCOMPARE(s.CurrentKey, 9);
        QCOMPARE(s.MaxKey, 11);
        QCOMPARE(s.Position, 3);
    }

    // Without any row, a jump or a key answers Empty, while a step answers with the end it was
    // heading for.
    void emptySet_data() {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<NavResult>("result");
        QTest::newRow("newest") << qint64(0) << NavResult::Empty;
        QTest::newRow("first") << qint64(-1) << NavResult::Empty;
        QTest::newRow("last") << qint64(-4) << NavResult::Empty;
        QTest::newRow("a key") << qint64(5) << NavResult::Empty;
        QTest::newRow("next") << qint64(-3) << NavResult::AtLast;
        QTest::newRow("previous") << qint64(-2) << NavResult::AtFirst;
    }
    void emptySet() {
        QFETCH(qint64, code);
        QFETCH(NavResult, result);
        // The state has never moved before the call under test, so it holds no key or bounds from
        // an earlier set. setEmptiedMeanwhile covers the state that does.
        frame::NavigationState s = stateFor(kActive, {0});
        db::exec(QStringLiteral("DELETE FROM gen_PartiesInfo"));
        QCOMPARE(frame::NavigateRecord(s, code), result);
        QVERIFY(s.Records.isEmpty());
        QCOMPARE(s.SetCount, 0);
        QCOMPARE(s.TableCount, 0);
        QCOMPARE(s.Position, 0);
        QCOMPARE(s.MinKey, 0);
        QCOMPARE(s.MaxKey, 0);
        QCOMPARE(s.CurrentKey, 0);
    }

    // The set emptied under a form that stands on a row: Next finds nothing and says so.
    void setEmptiedMeanwhile() {
        frame::NavigationState s = stateFor(kActive, {0});
        frame::NavigateRecord(s, 5);
        QCOMPARE(s.CurrentKey, 5);
        db::exec(QStringLiteral("DELETE FROM gen_PartiesInfo"));
        // On a state that never moved, Next in an empty set answers AtLast. Here the state stands
        // on 5 with 9 held as its highest key, so it is not at the end and the answer is Empty.
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNext), NavResult::Empty);
        QVERIFY(s.Records.isEmpty());
        QCOMPARE(s.SetCount, 0);
        QCOMPARE(s.CurrentKey, 0);
        QCOMPARE(s.MaxKey, 0);
    }

    // Another workstation saved or deleted a row after the set was counted. A move sees it when it
    // changes the set's bounds or the neighbour moved to, or when the row moved to is new; the numbers
    // are then counted again. A count asked for (after a refresh) sees every change.
    void changedMeanwhile_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("added");   // 0: none
        QTest::addColumn<int>("deleted"); // 0: none
        QTest::addColumn<bool>("recount");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("setCount");
        QTest::newRow("added at the end, next")
            << qint64(1) << 11 << 0 << false << frame::kNavNext << qint64(5) << qint64(2) << qint64(4);
        // With 1, 5 and 9 counted and the state on 5, the neighbour found is 3 instead of 1. That
        // shows the set has changed, so 3 is given as 2 of 4.
        QTest::newRow("added beside, previous")
            << qint64(5) << 3 << 0 << false << frame::kNavPrevious << qint64(3) << qint64(2) << qint64(4);
        QTest::newRow("added, gone to by its key")
            << qint64(9) << 3 << 0 << false << qint64(3) << qint64(3) << qint64(2) << qint64(4);
        // The row that was next is gone, so the step goes on to 9. Stepping the old numbers would
        // give 2 of 3; counted again it is 2 of 2.
        QTest::newRow("deleted beside, next")
            << qint64(1) << 0 << 5 << false << frame::kNavNext << qint64(9) << qint64(2) << qint64(2);
        // The highest key is still 9, but the lowest went from 1 to 5. That change of bound alone
        // must bring the new count, 2 of 2.
        QTest::newRow("deleted at the start, last")
            << qint64(5) << 0 << 1 << false << frame::kNavLast << qint64(9) << qint64(2) << qint64(2);
        // Neither the bounds nor the neighbour 5 show that 3 was added. Only the request to
        // recount turns the stepped place, 2 of 3, into 3 of 4.
        QTest::newRow("added elsewhere, counted on request")
            << qint64(9) << 3 << 0 << true << frame::kNavPrevious << qint64(5) << qint64(3) << qint64(4);
        QTest::newRow("unchanged, the place stepped")
            << qint64(9) << 0 << 0 << false << frame::kNavPrevious << qint64(5) << qint64(2) << qint64(3);
    }
    // The order matters: the state must have counted the set and stand on the start row before the
    // table changes, since the test is about numbers that have gone stale.
    void changedMeanwhile() {
        QFETCH(qint64, start);
        QFETCH(int, added);
        QFETCH(int, deleted);
        QFETCH(bool, recount);
        QFETCH(qint64, code);
        QFETCH(qint64, key);
        QFETCH(qint64, position);
        QFETCH(qint64, setCount);
        frame::NavigationState s = stateFor(kActive, {0});
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNewest), NavResult::Moved);
        QCOMPARE(frame::NavigateRecord(s, start), NavResult::Moved);
        if (added)
            addParty(added, QStringLiteral("Party %1").arg(added));
        if (deleted)
            db::exec(QStringLiteral("DELETE FROM gen_PartiesInfo WHERE PartyID = ?"), {deleted});
        // Set after the change and right before the move under test; a request made earlier would
        // go to one of the moves that position the state.
        s.Recount = recount;
        QCOMPARE(frame::NavigateRecord(s, code), NavResult::Moved);
        QCOMPARE(s.CurrentKey, key);
        QCOMPARE(s.Records.text(QStringLiteral("PartyTitle")), QStringLiteral("Party %1").arg(key));
        QCOMPARE(s.Position, position);
        QCOMPARE(s.SetCount, setCount);
    }

    // After the form's own write the set gained at most the key written: it is held with the others
    // without reading them again, and counted when the row is not in the set or the bounds moved.
    void ownWrite_data() {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("discontinue");
        QTest::addColumn<int>("addedElsewhere"); // 0: none
        QTest::addColumn<int>("result");         // NavResult
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("setCount");
        // result travels as an int, so the rows and the comparison below both convert the enum.
        QTest::newRow("a new row at the end")
            << 11 << 0 << 0 << int(NavResult::Moved) << qint64(4) << qint64(4);
        QTest::newRow("a new row among the keys")
            << 3 << 0 << 0 << int(NavResult::Moved) << qint64(2) << qint64(4);
        QTest::newRow("a row held, changed")
            << 5 << 0 << 0 << int(NavResult::Moved) << qint64(2) << qint64(3);
        // The row written no longer meets the condition: going to it finds nothing, and the size
        // must drop from 3 to 2 although 5 was among the keys held.
        QTest::newRow("a row held, changed out of the set")
            << 5 << 1 << 0 << int(NavResult::Empty) << qint64(0) << qint64(2);
        // The write added a row to the table but not to the set. Adding the written key to the
        // held ones unchecked would give 4 instead of 3.
        QTest::newRow("a new row outside the set")
            << 11 << 1 << 0 << int(NavResult::Empty) << qint64(0) << qint64(3);
        // The highest key is now 12, not the 11 just written, so the set grew by more than the
        // form's own row. The place of 11 is 4 of 5, from 1, 5, 9, 11 and 12.
        QTest::newRow("a new row, another saved after it")
            << 11 << 0 << 12 << int(NavResult::Moved) << qint64(4) << qint64(5);
    }
    void ownWrite() {
        QFETCH(int, written);
        QFETCH(int, discontinue);
        QFETCH(int, addedElsewhere);
        QFETCH(int, result);
        QFETCH(qint64, position);
        QFETCH(qint64, setCount);
        frame::NavigationState s = stateFor(kActive, {0});
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNewest), NavResult::Moved);
        // Key 5 is already stored by init and is updated in place; any other written key is
        // inserted as a new party.
        if (written == 5)
            db::exec(QStringLiteral("UPDATE gen_PartiesInfo SET Discontinue = ? WHERE PartyID = 5"),
                     {discontinue});
        else
            addParty(written, QStringLiteral("Party %1").arg(written), discontinue);
        if (addedElsewhere)
            addParty(addedElsewhere, QStringLiteral("Party %1").arg(addedElsewhere));
        // The form's own write is announced by two fields together: Recount asks for fresh
        // numbers, and Written names the one key that may have joined the set.
        s.Recount = true;
        s.Written = written;
        QCOMPARE(int(frame::NavigateRecord(s, written)), result);
        QCOMPARE(s.Position, position);
        QCOMPARE(s.SetCount, setCount);
        // Written serves one call only and is back at 0 afterwards, also when the row proved to be
        // outside the set. A later recount then starts without a leftover key.
        QCOMPARE(s.Written, 0);
        if (result == int(NavResult::Moved))
            QCOMPARE(s.Records.text(QStringLiteral("PartyTitle")), QStringLiteral("Party %1").arg(written));
        // The numbers, and the next move, are as a count gives them.
        frame::NavigationState counted = stateFor(kActive, {0});
        // A second state that knows nothing of the write reads the set afresh and serves as the
        // measure for the bounds kept by the first.
        frame::NavigateRecord(counted, frame::kNavNewest);
        QCOMPARE(s.MinKey, counted.MinKey);
        QCOMPARE(s.MaxKey, counted.MaxKey);
        // After Empty there is no row to step from, so the following move is compared only when
        // the written row was found. For 11 both states must step back to 9, in place 3.
        if (result == int(NavResult::Moved)) {
            QCOMPARE(frame::NavigateRecord(counted, written), NavResult::Moved);
            QCOMPARE(frame::NavigateRecord(s, frame::kNavPrevious), NavResult::Moved);
            QCOMPARE(frame::NavigateRecord(counted, frame::kNavPrevious), NavResult::Moved);
            QCOMPARE(s.CurrentKey, counted.CurrentKey);
            QCOMPARE(s.Position, counted.Position);
        }
    }

    // Every row of a larger set is reached in order, with its place, both ways.
    void walkTheSet() {
        // Starts with the active keys from init and adds the odd numbers 11 to 39, 18 keys in all.
        // The list is the order the walk must follow, and an index plus one is the expected place.
        QList<qint64> keys{1, 5, 9};
        for (int id = 11; id <= 39; id += 2) {
            addParty(id, QStringLiteral("Party %1").arg(id));
            keys << id;
        }
        frame::NavigationState s = stateFor(kActive, {0});
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNewest), NavResult::Moved);
        QCOMPARE(s.Position, keys.size());
        QCOMPARE(frame::NavigateRecord(s, frame::kNavFirst), NavResult::Moved);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (i > 0)
                QCOMPARE(frame::NavigateRecord(s, frame::kNavNext), NavResult::Moved);
            QCOMPARE(s.CurrentKey, keys[i]);
            QCOMPARE(s.Position, i + 1);
            QCOMPARE(s.Records.text(QStringLiteral("PartyTitle")), QStringLiteral("Party %1").arg(keys[i]));
        }
        // One step too many must leave the state on 39, because the walk back below begins from
        // there.
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNext), NavResult::AtLast);
        // Begins at the last key but one, since the state already stands on the last; the first
        // Previous must land on 37.
        for (qsizetype i = keys.size() - 2; i >= 0; --i) {
            QCOMPARE(frame::NavigateRecord(s, frame::kNavPrevious), NavResult::Moved);
            QCOMPARE(s.CurrentKey, keys[i]);
            QCOMPARE(s.Position, i + 1);
        }
        QCOMPARE(frame::NavigateRecord(s, frame::kNavPrevious), NavResult::AtFirst);
        QCOMPARE(s.SetCount, keys.size());
        // A jump by key has no neighbour to count from, yet its place must be right: 17 follows 1,
        // 5, 9, 11, 13 and 15, so it is seventh.
        QCOMPARE(frame::NavigateRecord(s, 17), NavResult::Moved);
        QCOMPARE(s.Position, keys.indexOf(17) + 1);
    }

    // A set bounded part by part (its parts' keys interleaved, one part empty at first) moves as the
    // set does as a whole: every bound is the lowest or highest of all its parts.
    void partsBoundTheSetAsAWhole() {
        QList<qint64> keys{1, 5, 7, 9};
        // Multiples of three are discontinued, so 15 and 21 join 7 in the second part while the
        // other keys fall in the first. Steps along the set thus cross between the parts again and
        // again.
        for (int id = 11; id <= 25; id += 2) {
            addParty(id, QStringLiteral("Party %1").arg(id), id % 3 == 0 ? 1 : 0);
            keys << id;
        }
        // The codes run from 101 to 125, so this condition takes in every row, and the set holds
        // the discontinued parties as well.
        frame::NavigationState s = stateFor(QStringLiteral("PartyCode > ?"), {100});
        // The parts do not overlap and together cover all rows stored here. No row has Discontinue
        // 2, so the third part has no lowest or highest key; MinKey must still be 1, taken from
        // the parts that have rows.
        s.Query.Parts = {{QStringLiteral("Discontinue = ?"), {0}},
                         {QStringLiteral("Discontinue = ?"), {1}},
                         {QStringLiteral("Discontinue = ?"), {2}}};
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNewest), NavResult::Moved);
        QCOMPARE(s.CurrentKey, keys.last());
        QCOMPARE(s.MinKey, keys.first());
        QCOMPARE(s.SetCount, keys.size());
        QCOMPARE(frame::NavigateRecord(s, frame::kNavFirst), NavResult::Moved);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (i > 0)
                QCOMPARE(frame::NavigateRecord(s, frame::kNavNext), NavResult::Moved);
            // From 5 the next key is 7 in the other part, and from 7 it is 9 back in the first.
            // Taking the neighbour from the current row's part alone would skip 7.
            QCOMPARE(s.CurrentKey, keys[i]);
            QCOMPARE(s.Position, i + 1);
        }
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNext), NavResult::AtLast);
        for (qsizetype i = keys.size() - 2; i >= 0; --i) {
            QCOMPARE(frame::NavigateRecord(s, frame::kNavPrevious), NavResult::Moved);
            QCOMPARE(s.CurrentKey, keys[i]);
        }
        QCOMPARE(frame::NavigateRecord(s, 15), NavResult::Moved);
        QCOMPARE(s.Position, keys.indexOf(15) + 1);
        // The form's own write into another part than the highest's: the new key is the highest.
        addParty(30, QStringLiteral("Party 30"), 1);
        // Until now the highest key was 25, in the first part; 30 goes into the second. It must
        // become the highest of the whole set and the thirteenth row.
        s.Recount = true;
        s.Written = 30;
        QCOMPARE(frame::NavigateRecord(s, 30), NavResult::Moved);
        QCOMPARE(s.Position, keys.size() + 1);
        // The neighbour below 30 is 25, which lies in another part. Looking only in the part of
        // the written row would give 21.
        QCOMPARE(s.PreviousKey, keys.last());
        QCOMPARE(frame::NavigateRecord(s, frame::kNavLast), NavResult::Moved);
        QCOMPARE(s.CurrentKey, 30);
    }

    // Another workstation changes the set under a form that stands on a row of it. A change at the
    // ends or beside the row is seen by the move itself; any other by the next count, which a form
    // asks for after its writes and refreshes.
    void changedByAnotherWorkstation_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("party");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<int>("result"); // NavResult
        QTest::addColumn<qint64>("key");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("setCount");
        const QString del = QStringLiteral("DELETE FROM gen_PartiesInfo WHERE PartyID = ?");
        const QString stop = QStringLiteral("UPDATE gen_PartiesInfo SET Discontinue = 1 WHERE PartyID = ?");
        const QString add = QStringLiteral("INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle, "
                                           "Discontinue) VALUES (?, 900, 'Party added', 0)");
        const int moved = int(NavResult::Moved);
        // The set: 1 5 9 11 13 15.
        QTest::newRow("deleted ahead, next")
            << qint64(9) << del << 11 << frame::kNavNext << moved << qint64(13) << qint64(4) << qint64(5);
        // The columns are start, change, key changed, code, result, then the key reached, its
        // place and the size. Here 11 is gone, so Previous from 13 reaches 9, the third of 1, 5,
        // 9, 13 and 15.
        QTest::newRow("deleted behind, previous")
            << qint64(13) << del << 11 << frame::kNavPrevious << moved << qint64(9) << qint64(3) << qint64(5);
        QTest::newRow("left the set ahead, next")
            << qint64(9) << stop << 11 << frame::kNavNext << moved << qint64(13) << qint64(4) << qint64(5);
        QTest::newRow("added ahead, next")
            << qint64(9) << add << 10 << frame::kNavNext << moved << qint64(10) << qint64(4) << qint64(7);
        QTest::newRow("added behind, previous") << qint64(11) << add << 10 << frame::kNavPrevious << moved
                                                << qint64(10) << qint64(4) << qint64(7);
        // The new 17 does not alter where the step goes: 15 is still the neighbour of 13. It only
        // stops being the end of the set, so it becomes 6 of 7.
        QTest::newRow("added above the highest, next")
            << qint64(13) << add << 17 << frame::kNavNext << moved << qint64(15) << qint64(6) << qint64(7);
        // The state stood on 13 with 15 held as its highest key, so it was not at the end. The
        // step looks for a row and finds none, hence Empty and not AtLast.
        QTest::newRow("deleted the row ahead, the highest")
            << qint64(13) << del << 15 << frame::kNavNext << int(NavResult::Empty) << qint64(0) << qint64(0)
            << qint64(5);
        // A step needs only the key of the row it leaves, not the row itself: from the deleted 9
        // it still goes to 11, now third of five.
        QTest::newRow("deleted the row shown, next")
            << qint64(9) << del << 9 << frame::kNavNext << moved << qint64(11) << qint64(3) << qint64(5);
        // First goes to the lowest key held from before, which is 1. That row is gone, so nothing
        // is fetched, even though 5 would now be the lowest.
        QTest::newRow("deleted the lowest, first")
            << qint64(9) << del << 1 << frame::kNavFirst << int(NavResult::Empty) << qint64(0) << qint64(0)
            << qint64(5);
        // Key 5 is neither an end nor beside 11, so the move itself need not notice that it has
        // gone. The place 4 of 5 is what the count afterwards must give.
        QTest::newRow("deleted elsewhere, next")
            << qint64(11) << del << 5 << frame::kNavNext << moved << qint64(13) << qint64(4) << qint64(5);
        QTest::newRow("added elsewhere, previous")
            << qint64(13) << add << 3 << frame::kNavPrevious << moved << qint64(11) << qint64(5) << qint64(7);
    }
    // Right after the change only the result and the key are compared, because place and size may
    // still be the old ones. They are checked after the recount, against the expected numbers and
    // against a newly opened state.
    void changedByAnotherWorkstation() {
        QFETCH(qint64, start);
        QFETCH(QString, change);
        QFETCH(int, party);
        QFETCH(qint64, code);
        QFETCH(int, result);
        QFETCH(qint64, key);
        QFETCH(qint64, position);
        QFETCH(qint64, setCount);
        for (int id : {11, 13, 15})
            addParty(id, QStringLiteral("Party %1").arg(id));
        frame::NavigationState s = stateFor(kActive, {0});
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNewest), NavResult::Moved);
        QCOMPARE(frame::NavigateRecord(s, start), NavResult::Moved);
        // The row is changed between two moves of the state, which is told nothing: neither
        // Recount nor Written is set before the move under test.
        QCOMPARE(testsupport::asSecondWorkstation([&] { db::exec(change, {party}); }), QString());
        QCOMPARE(int(frame::NavigateRecord(s, code)), result);
        QCOMPARE(s.CurrentKey, key);
        if (key == 0)
            QVERIFY(s.Records.isEmpty());
        // The next count gives the numbers as a form opened now would show them.
        s.Recount = true;
        // Stays on the row just reached. After Empty there is none, so newest is used to get back
        // into the set; the casts give both branches one type.
        const NavResult again = frame::NavigateRecord(s, key ? key : qint64(frame::kNavNewest));
        QCOMPARE(again, NavResult::Moved);
        frame::NavigationState opened = stateFor(kActive, {0});
        QCOMPARE(frame::NavigateRecord(opened, s.CurrentKey), NavResult::Moved);
        QCOMPARE(s.Position, opened.Position);
        QCOMPARE(s.SetCount, opened.SetCount);
        QCOMPARE(s.SetCount, setCount);
        // Rows that ended in Empty were sent to the newest row instead, so their expected place of
        // 0 no longer applies.
        if (key)
            QCOMPARE(s.Position, position);
        // And a step from there lands where the opened form's does.
        const NavResult back = frame::NavigateRecord(s, frame::kNavPrevious);
        // Equal numbers alone could hide different keys held for the next step. Both states must
        // therefore give the same answer and land on the same key and place.
        QCOMPARE(frame::NavigateRecord(opened, frame::kNavPrevious), back);
        QCOMPARE(s.CurrentKey, opened.CurrentKey);
        QCOMPARE(s.Position, opened.Position);
    }

    // A Filter changes what newest does: the call fetches the whole narrowed set and stands on its
    // lowest key, where an unfiltered state holds one row and stands on the highest.
    void filterNarrowsTheSet() {
        frame::NavigationState s = stateFor(kActive, {0});
        s.Query.Filter = {QStringLiteral("PartyCode >= ?"), {105}};
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNewest),
                 NavResult::Moved); // the whole set, lowest first
        // Codes from 105 up leave 5 and 9 of the three active parties. TableCount ignores the
        // Filter and stays 3, so a form can tell a narrowed set from a full one.
        QCOMPARE(s.SetCount, 2);
        QCOMPARE(s.TableCount, 3);
        QCOMPARE(s.Records.recordCount(), 2);
        QCOMPARE(s.CurrentKey, 5);
        QCOMPARE(s.Position, 1);
        frame::NavigateRecord(s, frame::kNavNext);
        QCOMPARE(s.CurrentKey, 9);
        QCOMPARE(s.Position, 2);
    }

    // A count the database keeps answers the set's size while no Filter narrows it, and the table's
    // always; a row's place is still counted to it. The statement here adds 100 to the true count, so
    // that what it answered shows.
    void keptCountAnswersTheSetsSize_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("setCount");
        QTest::addColumn<qint64>("tableCount");
        // Newest stands on the last row, so its place is the set's size and comes from the kept
        // count too: 103, not 3.
        QTest::newRow("newest") << QString() << frame::kNavNewest << qint64(9) << qint64(103) << qint64(103)
                                << qint64(103);
        // A row in the middle has its place counted from the rows themselves, so 5 is second
        // although the size says 103.
        QTest::newRow("a key named") << QString() << qint64(5) << qint64(5) << qint64(2) << qint64(103)
                                     << qint64(103);
        // The kept count knows nothing of the Filter, so the set's size is counted, 2 for keys 5
        // and 9, and only the table's size is the kept 103.
        QTest::newRow("filtered") << QStringLiteral("PartyCode >= ?") << frame::kNavNewest << qint64(5)
                                  << qint64(1) << qint64(2) << qint64(103);
    }
    void keptCountAnswersTheSetsSize() {
        QFETCH(QString, filter);
        QFETCH(qint64, code);
        QFETCH(qint64, key);
        QFETCH(qint64, position);
        QFETCH(qint64, setCount);
        QFETCH(qint64, tableCount);
        frame::NavigationState s = stateFor(kActive, {0});
        // The values bind in the order of the places: 100 is added to the count and 0 goes to
        // Discontinue. With three active parties the statement answers 103.
        s.Query.KeptCount = {QStringLiteral("SELECT COUNT(*) + ? FROM gen_PartiesInfo WHERE Discontinue = ?"),
                             {100, 0}};
        if (!filter.isEmpty())
            s.Query.Filter = {filter, {105}};
        QCOMPARE(frame::NavigateRecord(s, code), NavResult::Moved);
        QCOMPARE(s.CurrentKey, key);
        QCOMPARE(s.Position, position);
        QCOMPARE(s.SetCount, setCount);
        QCOMPARE(s.TableCount, tableCount);
        // Another workstation's row is in the next count.
        QCOMPARE(testsupport::asSecondWorkstation([] { addParty(11, QStringLiteral("Party 11")); }),
                 QString());
        s.Recount = true;
        QCOMPARE(frame::NavigateRecord(s, frame::kNavNewest), NavResult::Moved);
        // Party 11 has code 111 and so passes the Filter as well: the size goes from 103 to 104,
        // or from 2 to 3 when filtered.
        QCOMPARE(s.SetCount, setCount + 1);
        QCOMPARE(s.TableCount, tableCount + 1);
    }

    // A kept count is a statement of our own like a condition: one that holds a literal or more
    // than a statement, or whose values do not match its places, is refused.
    void keptCountRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("a literal") << "SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTitle = 'x'"
                                   << QVariantList{};
        QTest::newRow("a second statement") << "SELECT 1; DELETE FROM Accounts" << QVariantList{};
        QTest::newRow("a value too few")
            << "SELECT COUNT(*) FROM gen_PartiesInfo WHERE Discontinue = ?" << QVariantList{};
        // The value matches its place, so this row is refused only because the text is not a
        // statement that can be run by itself.
        QTest::newRow("a condition, not a statement") << "Discontinue = ?" << QVariantList{0};
    }
    void keptCountRefused() {
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        frame::NavigationState s = stateFor(kActive, {0});
        s.Query.KeptCount = {text, values};
        QVERIFY_THROWS_EXCEPTION(db::DbError, frame::NavigateRecord(s, frame::kNavNewest));
        // The refusal must leave the four parties from init, the discontinued 7 included.
        QCOMPARE(partyRows(), 4);
    }

    // Key 3 is inserted last, so reading in the order of insertion would give 1, 5, 3. The result
    // must be sorted by key.
    void browseSetInKeyOrder() {
        addParty(3, QStringLiteral("Party 3")); // stored after the higher keys
        frame::BrowseQuery q = stateFor(kActive, {0}).Query;
        // The condition and the Filter both apply: 7 is discontinued, and 9 has code 109, which is
        // not below 109. That leaves 1, 3 and 5.
        q.Filter = {QStringLiteral("PartyCode < ?"), {109}};
        const db::Recordset rs = frame::OpenBrowseSet(q);
        QList<qint64> keys;
        for (int row = 0; row < rs.recordCount(); ++row)
            keys << rs.at(row, QStringLiteral("PartyID")).toLongLong();
        QCOMPARE(keys, (QList<qint64>{1, 3, 5}));
    }

    // Values with quotes or statements in them are matched as data.
    void boundValuesAreData_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("setCount");
        const QString drop = QStringLiteral("x'); DROP TABLE gen_PartiesInfo; --");
        QTest::newRow("quote") << "O'Brien"
                               << "PartyTitle = ?"
                               << "O'Brien" << qint64(1);
        // Pasted into the statement, this value would close the quote and add a condition that
        // holds for each row. Bound, it is one odd title that no party has.
        QTest::newRow("always-true text") << "O'Brien"
                                          << "PartyTitle = ?"
                                          << "' OR '1'='1" << qint64(0);
        // The percent signs still work as wildcards, but the quotes and the OR between them are
        // plain characters to look for, so no title matches.
        QTest::newRow("always-true pattern") << "O'Brien"
                                             << "PartyTitle LIKE ?"
                                             << "%' OR 'a' LIKE '%" << qint64(0);
        // The same text is stored and searched for, so it must survive both the insert and the
        // comparison unchanged. UPPER on both sides shows a place inside a function call being
        // bound as well.
        QTest::newRow("a statement, stored") << drop << "UPPER(PartyTitle) = UPPER(?)" << drop << qint64(1);
        QTest::newRow("a statement, not stored") << "O'Brien"
                                                 << "PartyTitle = ?" << drop << qint64(0);
    }
    void boundValuesAreData() {
        QFETCH(QString, stored);
        QFETCH(QString, where);
        QFETCH(QString, value);
        QFETCH(qint64, setCount);
        addParty(20, stored);
        // Counted after the extra party is added and compared at the end: a value run as a
        // statement would change the number or make the count fail.
        const qint64 rows = partyRows();
        frame::NavigationState s = stateFor(where, {value});
        const NavResult result = frame::NavigateRecord(s, frame::kNavNewest);
        QCOMPARE(s.SetCount, setCount);
        // No Filter is set, so the set's and the table's counts must agree.
        QCOMPARE(s.TableCount, setCount);
        QCOMPARE(result, setCount ? NavResult::Moved : NavResult::Empty);
        if (setCount) {
            QCOMPARE(s.CurrentKey, 20);
            QCOMPARE(s.Records.text(QStringLiteral("PartyTitle")), stored);
            QCOMPARE(frame::NavigateRecord(s, frame::kNavNext), NavResult::AtLast);
        }
        QCOMPARE(partyRows(), rows);
    }

    // A name that is not a plain identifier, or a condition whose values are not all bound.
    void refusedQueries_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantList>("values");
        const QString t = QStringLiteral("gen_PartiesInfo");
        const QString k = QStringLiteral("PartyID");
        const QString c = QStringLiteral("PartyTitle");
        const QVariantList one{0};
        // Each row spoils one thing in a query that is otherwise valid, so a refusal can be put
        // down to that one thing.
        QTest::newRow("key") << t << "PartyID; DROP TABLE Accounts" << c << kActive << one;
        // Even an alias after the table's name is too much: the name has to be a plain identifier.
        QTest::newRow("table") << "gen_PartiesInfo p" << k << c << kActive << one;
        QTest::newRow("column") << t << k << "(SELECT 1)" << kActive << one;
        QTest::newRow("a literal") << t << k << c << "PartyTitle = 'x'" << QVariantList{};
        QTest::newRow("a second statement") << t << k << c << "Discontinue = ?; DELETE FROM Accounts" << one;
        QTest::newRow("a comment") << t << k << c << "Discontinue = ? -- x" << one;
        QTest::newRow("a value too few") << t << k << c << "Discontinue = ? AND PartyCode = ?" << one;
        // The number of values must match the question marks exactly, so one too many is refused
        // like one too few.
        QTest::newRow("a value too many") << t << k << c << kActive << QVariantList{0, 1};
        QTest::newRow("values without a condition") << t << k << c << QString() << one;
    }
    void refusedQueries() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(QString, where);
        QFETCH(QVariantList, values);
        frame::NavigationState s;
        // The members are filled by position: table, key, columns, condition with its values, and
        // the last three left empty. A member added or moved in the query type changes what these
        // braces mean.
        s.Query = {table, key, {column}, {where, values}, {}, {}, {}};
        // The state holds no key yet, and the query must still be refused rather than answered
        // with AtFirst or AtLast.
        QVERIFY_THROWS_EXCEPTION(db::DbError, frame::NavigateRecord(s, frame::kNavNext));
        QVERIFY_THROWS_EXCEPTION(db::DbError, frame::OpenBrowseSet(s.Query));
    }

    // The windows' one way to tell the user the navigator's answer.
    void navigationEndMessages_data() {
        QTest::addColumn<NavResult>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("at first") << NavResult::AtFirst << "You are at the First Record...";
        QTest::newRow("at last") << NavResult::AtLast << "You are at the Last Record...";
        // Only the two ends have a message. Moved and Empty must show no box at all, which the
        // empty text stands for.
        QTest::newRow("moved") << NavResult::Moved << "";
        QTest::newRow("empty") << NavResult::Empty << "";
    }
    void navigationEndMessages() {
        QFETCH(NavResult, result);
        QFETCH(QString, message);
        testsupport::MsgBoxRecorder boxes;
        frame::ShowNavigationEnd(result);
        // Compared before the extra box below is shown, because the recorder would list that one
        // too.
        QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) {
            // Shown only to learn the title a box gets when none is given. The recorder then holds
            // the navigator's box first and this one last, and their titles must be equal.
            ui::MsgBox(QStringLiteral("a box without a title of its own"));
            const ui::Message& box = boxes.messages().first();
            QCOMPARE(box.icon, ui::MsgIcon::Information);
            QCOMPARE(box.buttons, ui::MsgButtons::OK);
            QCOMPARE(box.title, boxes.messages().last().title);
        }
    }
};

// The class carries Q_OBJECT and is defined in a .cpp file, so the code moc generates for it has
// to be included after the class for the program to link.
QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
