// Rebuilding the rights-object lists from the main window's menu.
#include "frame/core/MenuTable.h"
#include "frame/core/RightsObjectsBuilder.h"
#include "frame/frmCreateRightsObjects.h"
#include "frame/frm_Main.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/menu/SmartMenu.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QPushButton>
#include <QTest>

namespace {

// Builds one menu entry. Leaving out the children makes a leaf, and nested calls make a whole tree
// in one expression.
menu::SmartItem item(const QString& caption, const QString& key, QList<menu::SmartItem> children = {}) {
    menu::SmartItem i;
    i.caption = caption;
    i.key = key;
    i.subItems = std::move(children);
    return i;
}

// "id|name|type|menu|letters" per row, in ObjectId order.
QStringList rows(const QString& table) {
    QStringList out;
    db::Recordset rs =
        db::Recordset::open(QStringLiteral("SELECT ObjectId, ObjectName, ObjectType, MenuName, "
                                           "ObjectLetters FROM ") +
                            table + QStringLiteral(" ORDER BY ObjectId"));
    // The number is filled in first, then the four texts in a single arg call. That call replaces
    // its places in one pass, so a caption containing something like "%2" is not expanded again.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(rs.integer("ObjectId"))
                   .arg(rs.text("ObjectName"), rs.text("ObjectType"), rs.text("MenuName"),
                        rs.text("ObjectLetters"));
    return out;
}

// Counts an item and all its descendants with no depth limit, unlike the walk under test.
int countItems(const QList<menu::SmartItem>& items) {
    int n = 0;
    for (const menu::SmartItem& i : items)
        n += 1 + countItems(i.subItems);
    return n;
}

// Finds the button by object name and clicks it. A failed QVERIFY leaves only this helper: the
// failure is recorded, but the calling test runs on.
void click(QWidget& window, const char* button) {
    auto* b = window.findChild<QPushButton*>(QString::fromLatin1(button));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// Each rebuild test opens the window on a parent that holds a menu, clicks a button, and then
// compares the table's rows and the recorded message boxes.
class TestRightsBuilder : public QObject {
    Q_OBJECT

    // A main window stand-in carrying a menu control with the given tree.
    QWidget m_host;
    // Created once for the whole run, so its items carry over from one test to the next. A test
    // that depends on the tree must call setItems first.
    menu::SmartMenu* m_menu = nullptr;

private Q_SLOTS:
    void initTestCase() { m_menu = new menu::SmartMenu(&m_host); }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
    }

    void window() {
        frame::frmCreateRightsObjects w(&m_host);
        QCOMPARE(w.windowTitle(), QStringLiteral("Creating Rights Objects - Plavex System Solutions"));
        // The window has a parent, yet must still be a top-level window and not be embedded in it.
        QVERIFY(w.isWindow());
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        auto* start = w.findChild<QPushButton*>("cmdStart");
        auto* smart = w.findChild<QPushButton*>("Command1");
        QCOMPARE(start->text(), QStringLiteral("Start Old Main Form Menu"));
        QCOMPARE(smart->text(), QStringLiteral("Start Smart UI2 Menu"));
        QVERIFY(start->y() < smart->y());
    }

    // Numbers follow a parent-first walk: an item, then its whole subtree, then its next sibling.
    // So A1a gets 3 before A2 gets 4. Captions keep their '&'.
    void walksDepthFirst() {
        m_menu->setItems({item("&A", "kA", {item("A1", "kA1", {item("A1a", "kA1a")}), item("A2", "kA2")}),
                          item("B", "kB")});
        // A leftover row with a high number shows that a rebuild replaces the table's content: id
        // 99 would survive if rows were only added or overwritten.
        db::exec("INSERT INTO SUI2_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {99, QStringLiteral("stale"), QStringLiteral("Form"), QStringLiteral("old"),
                  QStringLiteral("NA")});
        testsupport::MsgBoxRecorder box;
        frame::frmCreateRightsObjects w(&m_host);
        click(w, "Command1");

        const QStringList expected = {"1|&A|Form|kA|NA", "2|A1|Form|kA1|NA", "3|A1a|Form|kA1a|NA",
                                      "4|A2|Form|kA2|NA", "5|B|Form|kB|NA"};
        QCOMPARE(rows("SUI2_RightsObjects"), expected);
        QCOMPARE(box.messages().size(), 1);
        QCOMPARE(box.messages()[0].text, QStringLiteral("All Rights Objects Created Successfully"));
        QCOMPARE(box.messages()[0].title, QStringLiteral("Rights Objects Created"));
        QCOMPARE(box.messages()[0].icon, ui::MsgIcon::Information);
        QCOMPARE(box.messages()[0].buttons, ui::MsgButtons::OK);

        click(w, "Command1"); // a second rebuild gives the same rows again
        QCOMPARE(rows("SUI2_RightsObjects"), expected);
        // This button fills only the SUI2 table and leaves the other one untouched.
        QVERIFY(rows("RightsObjects").isEmpty());
    }

    void walkStopsAtTheFifthLevel() {
        // Built from the innermost item outwards: the loop wraps L7 in L6, then that in L5, until
        // L1 is at the top.
        menu::SmartItem chain = item("L7", "k7");
        for (int level = 6; level >= 1; --level)
            chain = item(QStringLiteral("L%1").arg(level), QStringLiteral("k%1").arg(level), {chain});
        QList<frame::RightsObject> objects;
        frame::appendSmartItems(objects, {chain, item("Next", "kNext")});
        QStringList names;
        for (const frame::RightsObject& o : objects)
            names << QStringLiteral("%1 %2").arg(o.objectId).arg(o.objectName);
        // L6 and L7 are dropped without using up numbers, so the next top-level item gets 6. The
        // walk carries on with siblings after reaching its depth limit.
        QCOMPARE(names, QStringList({"1 L1", "2 L2", "3 L3", "4 L4", "5 L5", "6 Next"}));
    }

    // This button clears its table and adds no rows, but still reports success.
    void oldMenuButtonEmptiesTheTable() {
        db::exec("INSERT INTO RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {1, QStringLiteral("Old"), QStringLiteral("Form"), QStringLiteral("mnuOld"),
                  QStringLiteral("NA")});
        testsupport::MsgBoxRecorder box;
        frame::frmCreateRightsObjects w(&m_host);
        click(w, "cmdStart");
        QVERIFY(rows("RightsObjects").isEmpty());
        QCOMPARE(box.texts(), QStringList{"All Rights Objects Created Successfully"});
    }

    void theMainWindowsMenu() {
        testsupport::MsgBoxRecorder box;
        frame::frm_Main main;
        frame::frmCreateRightsObjects w(&main);
        click(w, "Command1");
        const QStringList all = rows("SUI2_RightsObjects");
        // Holds only while the menu tree is at most five levels deep, since the walk drops deeper
        // items and countItems does not.
        QCOMPARE(all.size(), countItems(frame::menuTree()));
        // Items with no caption or no key still get a row and a number, as rows 4 and 14 show.
        // Skipping them would shift every later ObjectId, and with it the letter position that
        // belongs to each object.
        QCOMPARE(
            all.mid(0, 4),
            QStringList({"1|&General|Form|mnu_General|NA", "2|Chart of Accounts|Form|mnuAccCOA|NA",
                         "3|Account Opening Balances|Form|mnuAccOpening|NA", "4||Form|mnuGeneralLine0|NA"}));
        QVERIFY(all.contains(QStringLiteral("14|Products Information|Form||NA")));
        QVERIFY(all.contains(QStringLiteral("15|Units Information|Form|mnuGeneralUnitsInfo|NA")));
    }

    // A rebuild is all or nothing. "C" is acceptable and comes first, then the 150-character
    // caption is refused by the database, so finding the old two rows again means that both the
    // clearing and the first insert were undone.
    void failedRebuildKeepsThePreviousRows() {
        if (testsupport::target() == testsupport::Target::SQLite)
            QSKIP("SQLite does not enforce text lengths");
        m_menu->setItems({item("A", "kA"), item("B", "kB")});
        testsupport::MsgBoxRecorder box;
        frame::frmCreateRightsObjects w(&m_host);
        click(w, "Command1");
        const QStringList before = rows("SUI2_RightsObjects");
        QCOMPARE(before.size(), 2);
        m_menu->setItems({item("C", "kC"), item(QString(150, QLatin1Char('x')), "kLong")});
        // Drops the success message of the first rebuild, so that the count below covers only the
        // failed one.
        box.clear();
        click(w, "Command1");
        QCOMPARE(rows("SUI2_RightsObjects"), before);
        QCOMPARE(box.messages().size(), 1);
        QCOMPARE(box.messages()[0].icon, ui::MsgIcon::Critical);
    }
};

// The macro creates the application object before the test object. The widget member m_host needs
// that order, because a QWidget cannot be constructed without an application.
QTEST_MAIN(TestRightsBuilder)
#include "tst_rightsbuilder.moc"
