// The master-data pattern on a small window over the regions: positions and status texts, the
// record shown after a save, a delete at either end and a cancel, the unload guard, the questions
// answered No, duplicate titles, and the rights re-checked in each write.
#include "frame/forms/MasterForm.h"
#include "parties/tests/MasterDriver.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QVBoxLayout>

using namespace mastertest;

namespace {

// Describes the regions table to the pattern with just its key and title, so the tests below
// depend on no rule of the real region window.
frame::MasterSpec fixtureSpec() {
    frame::MasterSpec m;
    m.table = str("gen_RegionInfo");
    m.key = str("RegionID");
    m.columns = {str("RegionID"), str("RegionTitle")};
    // The key is the first list column and the title the second, so column 1 of the grid is the
    // title, and the tests select cells there.
    m.list = {{str("id"), 0, 1, str("RegionID")}, {str("Title"), 3000, 1, str("RegionTitle")}};
    return m;
}

// The smallest window that still exercises the pattern: one text box, one required-field check and
// one duplicate rule. The base class supplies the buttons, the grid and the record handling the
// tests drive.
class FixtureForm : public frame::MasterForm {
public:
    FixtureForm()
        : MasterForm(
              {str("frm_Fixture"), str("Fixture"), 0, 0, frame::FormSpec{}.flags, str("mnuGeneralRegion")},
              fixtureSpec(), nullptr) {
        title = new QLineEdit(this);
        // The object name matters: the tests type into the box by this name, and the check and the
        // duplicate rule below both give it as the control belonging to their message.
        title->setObjectName(str("txt_Title"));
        makeNavigationButtons();
        bindText(title, str("RegionTitle"));
        // The condition states what must hold for a save. It reads stored(title), not the raw
        // text, so a box holding three blanks counts as empty and gives "Title?".
        checks = {
            {[this] { return !stored(title).isEmpty(); },
             {str("Title?"), str("Save Validation"), frame::MessageIcon::Information, str("txt_Title")}}};
        // The value is fetched through a lambda because it has to be the text at the moment of the
        // save, not the empty text present while the window is being built.
        duplicates = {{str("RegionTitle"),
                       [this] { return QVariant(stored(title)); },
                       true,
                       {str("Taken"), str("Repetation Discouraged"), frame::MessageIcon::Information,
                        str("txt_Title")}}};
        // The same stored(title) feeds the check, the duplicate rule and the written value, so
        // what was tested is what goes into the table.
        values = {{str("RegionTitle"), [this] { return QVariant(stored(title)); }}};
        layOut(str("Fixture"), {{str("lbl_Title"), str("Title :"), title}});
    }
    QLineEdit* title = nullptr;

protected:
    QWidget* entryFocus() const override { return title; }
};

} // namespace

// Each test starts from an empty regions table, full rights and a new recorder, seeds the rows it
// wants and then opens the window. That order matters, because the expected positions count the
// rows present at opening.
class TestMasterForm : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    QList<qint64> m_keys;

    // Titles run from "Region 1" to "Region n" in the order of insertion, so the highest number is
    // the newest record. The tests rely on this to tell from the title which record is shown.
    void seed(int n) {
        for (int i = 1; i <= n; ++i)
            m_keys << insert(str("INSERT INTO gen_RegionInfo (RegionTitle) VALUES (?) RETURNING RegionID"),
                             {str("Region %1").arg(i)});
    }
    // The result is null when the window refuses to open, which is why callers verify it before
    // use; rightsShapeTheWindow expects that null.
    FixtureForm* form() { return open(new FixtureForm); }
    qint64 regions() { return count(str("SELECT COUNT(*) FROM gen_RegionInfo")); }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        addRightsObjects();
        grant('Q');
        m_keys.clear();
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
    }
    void cleanup() {
        // Windows are closed before the recorder is released, so a message raised on the way out
        // still has somewhere to go.
        closeAll();
        m_box.reset();
    }
    void cleanupTestCase() { db::closeShared(); }

    // With no record there is nothing to edit, delete or step through, and the position reads 0/0.
    // A new entry is still possible and counts itself as the first, hence 1/1.
    void emptyTable() {
        FixtureForm* f = form();
        QVERIFY(f);
        QCOMPARE(status(f), str("Record(s) : 0/0"));
        QVERIFY(!f->editButton()->isEnabled());
        QVERIFY(!f->deleteButton()->isEnabled());
        QVERIFY(f->title->text().isEmpty());
        QVERIFY(!f->previousButton()->isEnabled());
        QVERIFY(!f->nextButton()->isEnabled());
        click(f, "cmd_New");
        QCOMPARE(status(f), str("New Record:1/1"));
        QVERIFY(f->title->isEnabled());
        // The list is locked during an entry; choosing another row would otherwise replace the
        // record being typed.
        QVERIFY(!f->grid()->isEnabled());
    }

    void opensOnTheNewestAndStepsToTheEnds() {
        seed(3);
        FixtureForm* f = form();
        QVERIFY(f);
        QCOMPARE(f->title->text(), str("Region 3"));
        QCOMPARE(status(f), str("Record(s) : 3/3"));
        // Grid rows count from 0 and the status from 1, so record 3/3 is row 2.
        QCOMPARE(f->grid()->currentRow(), 2);
        // Stepping past the end is answered with a message and leaves the record where it was, so
        // the button stays usable at the last record.
        click(f, "cmd_Next");
        QCOMPARE(m_box->lastText(), str("You are at the Last Record..."));
        QCOMPARE(f->title->text(), str("Region 3"));
        click(f, "cmd_First");
        QCOMPARE(f->title->text(), str("Region 1"));
        QCOMPARE(status(f), str("Record(s) : 1/3"));
        QCOMPARE(f->grid()->currentRow(), 0);
        click(f, "cmd_Previous");
        QCOMPARE(m_box->lastText(), str("You are at the First Record..."));
        // Selecting a row in the list must move the record as the buttons do: row 1 is the second
        // record, so the title and the status follow to 2/3.
        f->grid()->setCurrentCell(1, 1);
        QCOMPARE(f->title->text(), str("Region 2"));
        QCOMPARE(status(f), str("Record(s) : 2/3"));
    }

    void saveShowsTheNewRecord() {
        seed(2);
        FixtureForm* f = form();
        QVERIFY(f);
        click(f, "cmd_New");
        // The new record is counted before it exists: two stored rows plus the one being entered
        // give 3/3.
        QCOMPARE(status(f), str("New Record:3/3"));
        // The outer blanks must be gone after the save, while the inner blank stays. The
        // apostrophe would end an SQL text literal if the title were pasted into the statement.
        type(f, "txt_Title", str("  O'Brien Hills  "));
        // The same button starts an entry and saves it; which one it does depends on the mode the
        // window is in.
        click(f, "cmd_New");
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        QCOMPARE(f->title->text(), str("O'Brien Hills"));
        QCOMPARE(status(f), str("Record(s) : 3/3"));
        QCOMPARE(f->grid()->currentRow(), 2);
        // The count matches on the exact text, so it shows that the trimmed title reached the
        // table and not just the box.
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM gen_RegionInfo WHERE RegionTitle = ?"), {str("O'Brien Hills")}),
            1);
    }

    // After a delete the window steps back one record, except at the first, where the next one
    // moves into its place. Deleting 2 of 3 shows Region 1 at 1/2; deleting 1 of 3 shows Region 2,
    // also at 1/2.
    void deleteShowsTheNeighbour_data() {
        QTest::addColumn<int>("seeded");
        QTest::addColumn<int>("deleted"); // 1-based place of the deleted record
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("statusText");
        QTest::newRow("first shows the next") << 3 << 1 << "Region 2"
                                              << "Record(s) : 1/2";
        QTest::newRow("last shows the one before") << 3 << 3 << "Region 2"
                                                   << "Record(s) : 2/2";
        QTest::newRow("middle shows the one before") << 3 << 2 << "Region 1"
                                                     << "Record(s) : 1/2";
        QTest::newRow("only leaves an empty window") << 1 << 1 << ""
                                                     << "Record(s) : 0/0";
    }
    void deleteShowsTheNeighbour() {
        QFETCH(int, seeded);
        QFETCH(int, deleted);
        QFETCH(QString, shown);
        QFETCH(QString, statusText);
        seed(seeded);
        FixtureForm* f = form();
        QVERIFY(f);
        // The place is 1-based and the grid row 0-based, so place 3 is row 2.
        f->grid()->setCurrentCell(deleted - 1, 1);
        QCOMPARE(f->title->text(), str("Region %1").arg(deleted));
        m_box->answer(ui::MsgResult::Yes);
        click(f, "cmd_Delete");
        QCOMPARE(m_box->lastText(), str("Are you sure you want to Delete this Record..."));
        QCOMPARE(f->title->text(), shown);
        QCOMPARE(status(f), statusText);
        // One record goes, so there is something left to edit only when more than one was seeded.
        QCOMPARE(f->editButton()->isEnabled(), seeded > 1);
    }

    void noChangesNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("question");
        QTest::newRow("edit") << "cmd_Edit"
                              << "Are you sure you want to Edit this Record...";
        QTest::newRow("delete") << "cmd_Delete"
                                << "Are you sure you want to Delete this Record...";
    }
    // Both buttons ask before acting. After a No the mode, the row count and the shown record must
    // be as they were, which covers a stray edit as well as a stray delete.
    void noChangesNothing() {
        QFETCH(QString, button);
        QFETCH(QString, question);
        seed(2);
        FixtureForm* f = form();
        QVERIFY(f);
        m_box->answer(ui::MsgResult::No);
        click(f, button.toLatin1().constData());
        QCOMPARE(m_box->lastText(), question);
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        QCOMPARE(regions(), 2);
        QCOMPARE(f->title->text(), str("Region 2"));
    }

    // Starting from the first record shows that a cancel goes to the newest one and not back to
    // the record being edited.
    void cancelShowsTheNewest() {
        seed(3);
        FixtureForm* f = form();
        QVERIFY(f);
        click(f, "cmd_First");
        click(f, "cmd_Edit");
        type(f, "txt_Title", str("Changed"));
        // The No serves the next question only. The second click on cmd_Close has no answer
        // prepared, and there the cancel goes through.
        m_box->answer(ui::MsgResult::No);
        click(f, "cmd_Close");
        QCOMPARE(m_box->lastText(), str("Do you want to Cancel Current Operation"));
        QCOMPARE(f->mode(), frame::RecordMode::Edit);
        click(f, "cmd_Close");
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        QCOMPARE(f->title->text(), str("Region 3"));
        // The edited text must not have reached the table under any key.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_RegionInfo WHERE RegionTitle = ?"), {str("Changed")}),
                 0);
    }

    void unloadGuardKeepsAnOpenEntry() {
        FixtureForm* f = form();
        QVERIFY(f);
        click(f, "cmd_New");
        // QWidget::close() returns false when the window turns the close event down, so the entry
        // and its text survive.
        QVERIFY(!f->close());
        QCOMPARE(m_box->lastText(), str("Current Entry Must be Save or Cancel ? "));
        QVERIFY(f->isVisible());
        QCOMPARE(f->mode(), frame::RecordMode::New);
        m_box->answer(ui::MsgResult::No);
        // Escape asks the same question as cmd_Close does during an entry, and a No leaves the
        // entry open.
        QTest::keyClick(f->title, Qt::Key_Escape);
        QCOMPARE(m_box->lastText(), str("Do you want to Cancel Current Operation"));
        QCOMPARE(f->mode(), frame::RecordMode::New);
    }

    void refusedEntriesWriteNothing_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("blanks only") << "   "
                                     << "Title?";
        QTest::newRow("same title") << "Region 1"
                                    << "Taken";
        // The candidate differs from the stored "Region 1" in case and outer blanks alone, so a
        // plain text comparison would let it through.
        QTest::newRow("other case and blanks") << "  rEGION 1 "
                                               << "Taken";
    }
    // A refusal has to leave the user able to correct the entry: still in New mode, no row added,
    // and the focus on the box named with the message.
    void refusedEntriesWriteNothing() {
        QFETCH(QString, title);
        QFETCH(QString, message);
        seed(1);
        FixtureForm* f = form();
        QVERIFY(f);
        click(f, "cmd_New");
        type(f, "txt_Title", title);
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), message);
        QCOMPARE(f->mode(), frame::RecordMode::New);
        QCOMPARE(regions(), 1);
        QVERIFY(f->title->hasFocus());
    }

    // The duplicate rule must leave out the record being updated. "region 2 " equals the stored
    // "Region 2" once case and blanks are ignored, so without that exception a record could not
    // have the case of its own title changed.
    void updateKeepsItsOwnTitle() {
        seed(2);
        FixtureForm* f = form();
        QVERIFY(f);
        click(f, "cmd_Edit");
        type(f, "txt_Title", str("region 2 "));
        click(f, "cmd_New");
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        QCOMPARE(f->title->text(), str("region 2"));
    }

    // A right withdrawn after the window opened refuses the write inside its transaction.
    void rightsAreCheckedInEachWrite_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<char>("letter"); // the rights letter given after opening
        QTest::newRow("save without add") << "save" << 'I';
        QTest::newRow("update without edit") << "update" << 'G';
        QTest::newRow("delete without delete") << "delete" << 'F';
        // This row keeps the full rights letter, so the refusal can come only from the log-in
        // being disabled.
        QTest::newRow("disabled log-in") << "save" << 'Q';
    }
    // The window is opened with full rights, which are then reduced behind its back. Its buttons
    // still reflect the old rights, so only a check made at the write can refuse.
    void rightsAreCheckedInEachWrite() {
        QFETCH(QString, action);
        QFETCH(char, letter);
        seed(1);
        FixtureForm* f = form();
        QVERIFY(f);
        if (action == QLatin1String("delete")) {
            // A delete is written on the click that asks for it, so the right has to be withdrawn
            // before that click.
            grant(letter);
            m_box->answer(ui::MsgResult::Yes);
            click(f, "cmd_Delete");
        } else {
            // The entry must be started while the right is still held, since without it the button
            // would be disabled. The right is changed after the typing, just before the save.
            click(f, action == QLatin1String("save") ? "cmd_New" : "cmd_Edit");
            type(f, "txt_Title", str("Another"));
            grant(letter);
            // Two rows use the action "save", so the row's tag decides whether the log-in is
            // disabled too.
            if (QTest::currentDataTag() == QLatin1String("disabled log-in"))
                db::exec(str("UPDATE LoginInfo SET Disabled = 1 WHERE EmployeeCode = 0"));
            click(f, "cmd_New");
        }
        QVERIFY(m_box->lastText().contains(str("nothing was changed")));
        QCOMPARE(regions(), 1);
        // The row count alone would not notice an update; finding the old title still there does.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_RegionInfo WHERE RegionTitle = ?"), {str("Region 1")}),
                 1);
    }

    void rightsShapeTheWindow() {
        seed(1);
        grant('I'); // edit and delete only
        FixtureForm* f = form();
        QVERIFY(f);
        QVERIFY(!f->newButton()->isEnabled());
        QVERIFY(f->editButton()->isEnabled());
        // The open window keeps the rights it was opened with, so it is closed before the next
        // grant and a new one is asked for.
        closeAll();
        grant('0'); // nothing
        QVERIFY(!form());
        QCOMPARE(m_box->lastText(), str("You have no right to open this window."));
    }

    // Another workstation holds the table for its numbering past the lock wait: the save ends with
    // the busy message, writes nothing and leaves the entry as typed; saved again once it is free.
    void saveMeetingAnotherWorkstationsLockEndsUsable() {
        seed(1);
        db::ConnectionSettings settings = testsupport::lastSettings();
        // A wait of 300 ms keeps the test short. The shared connection is opened again with it
        // before the window is made.
        settings.lockWaitMs = 300;
        db::openShared(settings);
        FixtureForm* f = form();
        QVERIFY(f);
        click(f, "cmd_New");
        type(f, "txt_Title", str("Held Region"));
        // The lock is taken after the entry has been started and typed, so the save is the first
        // step to meet it.
        testsupport::HeldNumbering other(str("gen_RegionInfo"), str("RegionID"));
        // Clearing here lets the list of texts be compared whole: the failed save must give the
        // busy message and no other.
        m_box->clear();
        click(f, "cmd_New");
        // Released before the table is counted and before the save is tried again.
        other.release();
        QCOMPARE(m_box->texts(), QStringList{db::busyMessage()});
        QCOMPARE(f->mode(), frame::RecordMode::New);
        QCOMPARE(f->title->text(), str("Held Region"));
        QCOMPARE(regions(), 1);
        m_box->clear();
        click(f, "cmd_New");
        // The repeated save succeeds without a word, using the text left in the box from the
        // failed attempt.
        QCOMPARE(m_box->texts(), QStringList());
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM gen_RegionInfo WHERE RegionTitle = ?"), {str("Held Region")}), 1);
    }
};

QTEST_MAIN(TestMasterForm)
#include "tst_masterform.moc"
