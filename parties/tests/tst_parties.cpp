// The organisation's master windows, each for what it adds to the pattern: the preconditions of an
// empty book, the region → area → sector cascade, the carrier codes, titles compared ignoring case
// and blanks, and the delete guards.
#include "frame/core/FormRegistry.h"
#include "frame/core/MenuTable.h"
#include "parties/Parties.h"
#include "parties/frm_AreaInfo.h"
#include "parties/frm_BusinessUnitInfo.h"
#include "parties/frm_CarrierInfo.h"
#include "parties/frm_RegionInfo.h"
#include "parties/frm_SectorInfo.h"
#include "parties/tests/MasterDriver.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

using namespace mastertest;

namespace {

// Gives a new, unopened window for the short names used in the data rows. A name that matches none
// of the four falls through to the carrier window, so a misspelt name would test carriers.
frame::MasterForm* make(const QString& name) {
    if (name == QLatin1String("region"))
        return new parties::frm_RegionInfo;
    if (name == QLatin1String("area"))
        return new parties::frm_AreaInfo;
    if (name == QLatin1String("sector"))
        return new parties::frm_SectorInfo;
    if (name == QLatin1String("unit"))
        return new parties::frm_BusinessUnitInfo;
    return new parties::frm_CarrierInfo;
}

} // namespace

// The tests insert parents and children straight into the tables, then drive a window made by
// make() and check both what it shows and what the tables hold. Keys come from the database, so
// m_ids keeps them by title for use as parents and in the checks.
class TestParties : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    // One map serves all four helpers, so a title used again in another table replaces the earlier
    // key. A title not yet inserted gives 0.
    QHash<QString, qint64> m_ids;

    // The key is stored and returned in one step, as in the helpers below. Regions are active
    // unless a caller passes 1.
    qint64 region(const QString& title, int discontinued = 0) {
        return m_ids[title] =
                   insert(str("INSERT INTO gen_RegionInfo (RegionTitle, Discontinue) VALUES (?, ?) "
                              "RETURNING RegionID"),
                          {title, discontinued});
    }
    // The region must have been inserted first, because its key is looked up by title; otherwise
    // the area would be stored with region 0.
    qint64 area(const QString& title, const QString& regionTitle) {
        return m_ids[title] = insert(
                   str("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES (?, ?) RETURNING AreaID"),
                   {title, m_ids.value(regionTitle)});
    }
    // As with areas, the parent comes first. An area title shared with a later record of another
    // kind would lead to the wrong key.
    qint64 sector(const QString& title, const QString& areaTitle) {
        return m_ids[title] = insert(
                   str("INSERT INTO gen_SectorInfo (SectorTitle, AreaID) VALUES (?, ?) RETURNING SectorID"),
                   {title, m_ids.value(areaTitle)});
    }
    // The service company and the contact are the same for each stored carrier because no test
    // compares them; the code and the title are what vary.
    qint64 carrier(int code, const QString& title) {
        return m_ids[title] =
                   insert(str("INSERT INTO gen_CarrierInfo (CarrierCode, CarrierTitle, ServiceCompany, "
                              "ContactPerson) VALUES (?, ?, ?, ?) RETURNING TransporterID"),
                          {code, title, str("Daewoo"), str("Aslam")});
    }
    // North holds Alpha (sector S1) and Beta (S2); South holds Gamma (S3).
    void geography() {
        region(str("North"));
        region(str("South"));
        area(str("Alpha"), str("North"));
        area(str("Beta"), str("North"));
        area(str("Gamma"), str("South"));
        sector(str("S1"), str("Alpha"));
        sector(str("S2"), str("Beta"));
        sector(str("S3"), str("Gamma"));
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        addRightsObjects();
        grant('Q');
        m_ids.clear();
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
    }
    void cleanup() {
        // The windows are closed while the recorder still exists, so messages raised by closing
        // are taken up too.
        closeAll();
        m_box.reset();
    }
    void cleanupTestCase() { db::closeShared(); }

    // Each list opens from its menu item on a fresh book.
    void menuItemsOpenTheWindows() {
        // A registry of the test's own, so what it contains comes from registerForms() alone.
        frame::FormRegistry registry;
        parties::registerForms(registry);
        for (const char* key : {"mnuGeneralRegion", "mnuGeneralArea", "mnuGeneralSectors",
                                "mnuGeneralBusinessUnits", "mnuGeneralTransporters"}) {
            // This is the path from a menu key to its command and on to a form name, with default
            // settings. The name must be registered, and the window made from it must carry it as
            // object name.
            const QString form = frame::formFor(frame::menuCommand(str(key)), frame::AppSettingsRecord{});
            QVERIFY2(registry.contains(form), key);
            // The window is created but not opened. That is why areas and sectors pass here
            // although the book has no region, which would stop them from opening.
            QWidget* made = registry.create(form);
            QCOMPARE(made->objectName(), form);
            delete made;
        }
    }

    void refusesToOpenWithoutParents_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("withRegion");
        QTest::addColumn<QString>("message");
        const QString noRegion = str("No Region is Defined. Please First Make At least One Region.");
        QTest::newRow("areas without regions") << "area" << false << noRegion;
        // With neither regions nor areas present, the sector window must name the region first, as
        // an area cannot be made without one.
        QTest::newRow("sectors without regions") << "sector" << false << noRegion;
        QTest::newRow("sectors without areas")
            << "sector" << true << str("No Area is Defined. Please First Make At least One Area.");
    }
    void refusesToOpenWithoutParents() {
        QFETCH(QString, window);
        QFETCH(bool, withRegion);
        QFETCH(QString, message);
        // The row with a region leaves the areas empty, so the sector window gets past its first
        // condition and stops at the second.
        if (withRegion)
            region(str("North"), 1); // a discontinued region counts
        // A refused window comes back as null, and the reason is found in the recorder.
        QVERIFY(!open(make(window)));
        QCOMPARE(m_box->lastText(), message);
    }

    void areasFollowTheChosenRegion() {
        geography();
        frame::MasterForm* f = open(make(str("area")));
        QVERIFY(f);
        auto* regions = control<QComboBox>(f, "dbc_Region");
        // The window opens on the first region, whose two areas make up the list, and on the
        // newest of them: Beta at 2/2.
        QCOMPARE(regions->currentText(), str("North"));
        QCOMPARE(column(f, 1), (QStringList{str("Alpha"), str("Beta")}));
        QCOMPARE(status(f), str("Record(s) : 2/2"));
        // Choosing a region must reload the list and the record with it; keeping the old record
        // would show Beta under South.
        regions->setCurrentIndex(regions->findText(str("South")));
        QCOMPARE(column(f, 1), QStringList{str("Gamma")});
        QCOMPARE(control<QLineEdit>(f, "txt_Title")->text(), str("Gamma"));
        click(f, "cmd_New");
        // The region is locked during an entry, so the new area goes under the region that was
        // chosen when it was started.
        QVERIFY(!regions->isEnabled());
        type(f, "txt_Title", str("Delta"));
        click(f, "cmd_New");
        // count() returns the first value of the query, which here is the stored region key and
        // not a number of rows.
        QCOMPARE(count(str("SELECT RegionID FROM gen_AreaInfo WHERE AreaTitle = ?"), {str("Delta")}),
                 m_ids.value(str("South")));
        // South now has Gamma and Delta. A return to North after the save would give 2/2 as well,
        // so the region key above is the check that tells them apart.
        QCOMPARE(status(f), str("Record(s) : 2/2"));
    }

    void sectorsCascade_data() {
        QTest::addColumn<QString>("chosenRegion");
        QTest::addColumn<QStringList>("areas");
        QTest::addColumn<QStringList>("sectors");
        // An empty region means the window is left as it opens: North offers Alpha and Beta, the
        // first of them is chosen, and so S1 is listed but S2 is not.
        QTest::newRow("first region, first area") << "" << QStringList{"Alpha", "Beta"} << QStringList{"S1"};
        QTest::newRow("other region") << "South" << QStringList{"Gamma"} << QStringList{"S3"};
    }
    // One choice has to run through two levels: the region fills the areas, and the first area
    // fills the sectors. Choosing South must replace Alpha and Beta with Gamma, and S1 with S3.
    void sectorsCascade() {
        QFETCH(QString, chosenRegion);
        QFETCH(QStringList, areas);
        QFETCH(QStringList, sectors);
        geography();
        frame::MasterForm* f = open(make(str("sector")));
        QVERIFY(f);
        auto* regionList = control<QComboBox>(f, "dbc_Region");
        if (!chosenRegion.isEmpty())
            regionList->setCurrentIndex(regionList->findText(chosenRegion));
        auto* areaList = control<QComboBox>(f, "dbc_Area");
        // The whole list is gathered, so an area left over from the region chosen before would be
        // noticed.
        QStringList shownAreas;
        for (int i = 0; i < areaList->count(); ++i)
            shownAreas << areaList->itemText(i);
        QCOMPARE(shownAreas, areas);
        QCOMPARE(areaList->currentText(), areas.first());
        QCOMPARE(column(f, 1), sectors);
        QCOMPARE(status(f), str("Record(s) : 1/1"));
    }

    void sectorWithoutAreaIsRefused() {
        geography();
        // A region with no area passes the conditions for opening, because the other regions have
        // areas; the lack shows only when this region is chosen.
        region(str("Empty"));
        frame::MasterForm* f = open(make(str("sector")));
        QVERIFY(f);
        auto* regionList = control<QComboBox>(f, "dbc_Region");
        regionList->setCurrentIndex(regionList->findText(str("Empty")));
        QCOMPARE(control<QComboBox>(f, "dbc_Area")->count(), 0);
        // The entry can be started without an area, and the refusal comes at the save. The title
        // is filled in so that the missing area is what the save objects to.
        click(f, "cmd_New");
        type(f, "txt_Title", str("S9"));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), str("Please Select a Valid Area"));
        // The three sectors from geography() are still the only ones.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_SectorInfo")), 3);
    }

    void carrierCodes_data() {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("first") << QList<int>{} << "1";
        QTest::newRow("after 9") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << "10";
        // The highest code is taken as a number. Compared as text, "9" would rank above "10" and
        // the proposal would be 10, which is already in use.
        QTest::newRow("after 10") << QList<int>{9, 10} << "11";
        // The proposal is the highest code plus one, so 7 gives 8 and the free codes from 3 to 6
        // are left alone.
        QTest::newRow("gaps stay") << QList<int>{1, 2, 7} << "8";
    }
    void carrierCodes() {
        QFETCH(QList<int>, stored);
        QFETCH(QString, proposed);
        for (int code : stored)
            carrier(code, str("Carrier %1").arg(code));
        frame::MasterForm* f = open(make(str("carrier")));
        QVERIFY(f);
        // The code box is closed to typing; the window fills it in when an entry is started.
        QVERIFY(!control<QLineEdit>(f, "txt_code")->isEnabled());
        click(f, "cmd_New");
        // Both %1 marks take the same number. The position counts rows and not codes: with 9 and
        // 10 stored it reads 3/3 while the proposed code is 11.
        QCOMPARE(status(f), str("New Record:%1/%1").arg(stored.size() + 1));
        QCOMPARE(control<QLineEdit>(f, "txt_code")->text(), proposed);
        type(f, "txt_carrier", str("New Carrier"));
        // The company is typed into the combo box, as a name that need not be in its list yet.
        control<QComboBox>(f, "dbc_servicecompany")->setEditText(str("TCS"));
        type(f, "txt_ContactPerson", str("Bilal"));
        click(f, "cmd_New");
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        // Reads the stored code back, so the number proposed on the screen is also the one that
        // was saved.
        QCOMPARE(count(str("SELECT CarrierCode FROM gen_CarrierInfo WHERE CarrierTitle = ?"),
                       {str("New Carrier")}),
                 proposed.toLongLong());
    }

    // Titles compare ignoring case and surrounding blanks, on insert and against other rows on update.
    void duplicateTitles_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("titleBox");
        QTest::addColumn<QString>("message");
        QTest::newRow("region") << "region"
                                << "txt_Name"
                                << "Region Title Already Exists";
        // The title is checked against the whole table and not just the chosen parent's list; the
        // same holds for sectors in the next row.
        QTest::newRow("area, other region") << "area"
                                            << "txt_Title"
                                            << "Area Name or Title Already Exists";
        QTest::newRow("sector, other area") << "sector"
                                            << "txt_Title"
                                            << "Sector Name or Title Already Exists";
        QTest::newRow("business unit") << "unit"
                                       << "txt_Name"
                                       << "Business Unit Title Already Exists";
        QTest::newRow("carrier") << "carrier"
                                 << "txt_carrier"
                                 << "Carrier Title Already Exists";
    }
    // The book is arranged so that each of the five tables holds one row titled "Gamma". The same
    // entry, "  gAMMA ", must then be refused in whichever window is opened, each with its own
    // message.
    void duplicateTitles() {
        QFETCH(QString, window);
        QFETCH(QString, titleBox);
        QFETCH(QString, message);
        geography();
        carrier(1, str("Gamma"));
        insert(str("INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle, BusinessUnitType) VALUES (?, ?) "
                   "RETURNING BusinessUnitID"),
               {str("Gamma"), str("Trading")});
        // geography() already gave an area this title. Renaming South and S3 adds the region and
        // the sector without disturbing the keys that link them.
        db::exec(str("UPDATE gen_RegionInfo SET RegionTitle = ? WHERE RegionTitle = ?"),
                 {str("Gamma"), str("South")});
        db::exec(str("UPDATE gen_SectorInfo SET SectorTitle = ? WHERE SectorTitle = ?"),
                 {str("Gamma"), str("S3")});
        frame::MasterForm* f = open(make(window));
        QVERIFY(f);
        // One sum over the five tables shows an added row wherever it might land. It is compared
        // with its value before the attempt, because the tables do not start out empty.
        const auto rows = [] {
            return count(
                str("SELECT (SELECT COUNT(*) FROM gen_RegionInfo) + (SELECT COUNT(*) FROM gen_AreaInfo) + "
                    "(SELECT COUNT(*) FROM gen_SectorInfo) + (SELECT COUNT(*) FROM gen_CarrierInfo) + "
                    "(SELECT COUNT(*) FROM gen_BusinessUnitsInfo)"));
        };
        const qint64 before = rows();
        click(f, "cmd_New");
        type(f, titleBox.toLatin1().constData(), str("  gAMMA "));
        // Some windows ask for more than a title. Those boxes are filled where they exist, so the
        // duplicate title is the objection that comes up; findChild gives null in windows without
        // them.
        for (const char* box : {"txt_Type", "txt_ContactPerson"})
            if (auto* other = f->findChild<QLineEdit*>(str(box)))
                other->setText(str("x"));
        if (auto* company = f->findChild<QComboBox*>(str("dbc_servicecompany")))
            company->setEditText(str("TCS"));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), message);
        QCOMPARE(rows(), before);
        // After the refusal the focus must be back in the title box, whatever name the window
        // gives it.
        QVERIFY(f->findChild<QLineEdit*>(titleBox)->hasFocus());
    }

    // An area's refusals are its own, titled as delete refusals: the sectors first, then the parties.
    void areaRefusalsAreItsOwn_data() {
        QTest::addColumn<bool>("sectorToo");
        QTest::addColumn<QString>("message");
        // With both uses present the sector is reported and the party is not, which fixes the
        // order of the two checks.
        QTest::newRow("a sector and a party") << true << "This Area is Used in Sector Information...";
        QTest::newRow("a party only") << false << "This Area is Used in Parties Information...";
    }
    // The party is put on Beta in both rows. Beta also has sector S2 from geography(), which is
    // removed for the row that is to reach the second check.
    void areaRefusalsAreItsOwn() {
        QFETCH(bool, sectorToo);
        QFETCH(QString, message);
        geography();
        const qint64 beta = m_ids.value(str("Beta"));
        db::exec(str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID) VALUES (77, 'Trader', ?)"),
                 {beta});
        if (!sectorToo)
            db::exec(str("DELETE FROM gen_SectorInfo WHERE AreaID = ?"), {beta});
        frame::MasterForm* f = open(make(str("area")));
        QVERIFY(f);
        // The first column holds the keys as text, so the row is found by key and does not depend
        // on how the list is sorted.
        f->grid()->setCurrentCell(int(column(f, 0).indexOf(QString::number(beta))), 1);
        QCOMPARE(f->navigation().CurrentKey, beta);
        click(f, "cmd_Delete");
        // Comparing the whole list shows that the refusal is the only message: the user is not
        // asked to confirm a delete that cannot be done.
        QCOMPARE(m_box->texts(), QStringList{message});
        QCOMPARE(m_box->messages().last().title, str("Delete Confirmation"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_AreaInfo WHERE AreaID = ?"), {beta}), 1);
    }

    // The business units' unload guard speaks under the program's title, the pattern's as "Save Validation".
    void unloadGuardTitles_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("business units") << "unit" << ui::applicationTitle();
        QTest::newRow("regions") << "region"
                                 << "Save Validation";
    }
    // Neither window needs a parent record, so an empty book will do. The text of the guard is the
    // same in both and only the title over it differs.
    void unloadGuardTitles() {
        QFETCH(QString, window);
        QFETCH(QString, title);
        frame::MasterForm* f = open(make(window));
        QVERIFY(f);
        click(f, "cmd_New");
        QVERIFY(!f->close());
        QCOMPARE(m_box->lastText(), str("Current Entry Must be Save or Cancel ? "));
        QCOMPARE(m_box->messages().last().title, title);
    }

    // Each guard refuses while a record uses the row, with its message, and allows the delete after.
    void deleteGuards_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("shown"); // the record to delete, as the list shows it
        // The key is bound to the single ? in the statement, so the same call works for whichever
        // table makes use of the record.
        QTest::addColumn<QString>("use");   // a statement that makes a record use it (its key bound)
        QTest::addColumn<QString>("unuse");
        QTest::addColumn<QString>("message");
        QTest::newRow("region used by an area")
            << "region"
            << "West"
            << "INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('Zeta', ?)"
            << "DELETE FROM gen_AreaInfo WHERE AreaTitle = 'Zeta'"
            << "\r\nThis Region is Used in Area Information...";
        // Beta has a sector as well as the party, so the message speaks of sectors. Taking the
        // party away is not enough to free it, and the test removes the sector as well.
        QTest::newRow("area used by a party")
            << "area"
            << "Beta"
            << "INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID) VALUES (77, 'Trader', ?)"
            << "DELETE FROM gen_PartiesInfo WHERE PartyCode = 77"
            << "This Area is Used in Sector Information...";
        QTest::newRow("sector used by a party")
            << "sector"
            << "S1"
            << "INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, SectorID) VALUES (77, 'Trader', ?)"
            << "DELETE FROM gen_PartiesInfo WHERE PartyCode = 77"
            << "This Sector is Used in Parties Information...";
        QTest::newRow("business unit used by an employee")
            << "unit"
            << "Main Branch"
            << "INSERT INTO Employees (EmployeeCode, EmployeeName, BusinessUnitID) VALUES (77, 'Aslam', ?)"
            << "DELETE FROM Employees WHERE EmployeeCode = 77"
            << "\r\nThis Business Unit is Used in Employees Information...";
        QTest::newRow("carrier used by a document")
            << "carrier"
            << "Gamma"
            << "INSERT INTO data_SalesInfo (Type, TransporterID) VALUES ('SALES', ?)"
            << "DELETE FROM data_SalesInfo"
            << "\r\nThis Carrier is Used in Inventory Documents...";
    }
    // The record is first put to use and the delete tried, then freed and the delete tried again
    // in the same window. The second attempt shows that the guard looks at the tables each time
    // and does not remember its refusal.
    void deleteGuards() {
        QFETCH(QString, window);
        QFETCH(QString, shown);
        QFETCH(QString, use);
        QFETCH(QString, unuse);
        QFETCH(QString, message);
        geography();
        // North and South have areas from geography(). West has none, so the area added by the
        // test is its only use and removing it frees the region.
        region(str("West"));
        // This must come after geography(), which stores an area under the same title; the later
        // insert leaves the carrier's key in m_ids, as the carrier row needs.
        carrier(1, str("Gamma"));
        qint64 key = m_ids.value(shown);
        // No helper inserts business units, so m_ids has no key for this one and it is read from
        // the table by title.
        if (window == QLatin1String("unit"))
            key = count(str("SELECT BusinessUnitID FROM gen_BusinessUnitsInfo WHERE BusinessUnitTitle = ?"),
                        {shown});
        db::exec(use, {key});
        frame::MasterForm* f = open(make(window));
        QVERIFY(f);
        const int row = int(column(f, 0).indexOf(QString::number(key)));
        // indexOf() gives -1 for a key that is not listed. Stopping here tells a missing record
        // apart from a guard that failed.
        QVERIFY(row >= 0);
        f->grid()->setCurrentCell(row, 1);
        // Setting the current cell from code does not emit cellClicked, so the signal is sent by
        // hand for these two windows. The key compared below shows that the record really was
        // taken up.
        if (window == QLatin1String("unit") || window == QLatin1String("carrier"))
            Q_EMIT f->grid()->cellClicked(row, 1);
        QCOMPARE(f->navigation().CurrentKey, key);
        click(f, "cmd_Delete");
        QCOMPARE(m_box->lastText(), message);
        // The table and key column come from the window's own query, so one count serves five
        // windows. Names cannot be bound in SQL and are put in with arg(), while the key is bound.
        const QString table = f->navigation().Query.Table;
        const QString keyColumn = f->navigation().Query.Key;
        QCOMPARE(count(str("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}), 1);

        db::exec(unuse);
        // For Beta this removes sector S2, the use that remains after the party is gone.
        if (window == QLatin1String("area"))
            db::exec(str("DELETE FROM gen_SectorInfo WHERE AreaID = ?"), {key});
        // Without the clear, the earlier refusal would stay in the recorder and could be taken for
        // the answer to the second attempt.
        m_box->clear();
        // No answer is prepared, and the confirmation goes through as a yes: the question is the
        // last message and the row is gone.
        click(f, "cmd_Delete");
        QCOMPARE(m_box->lastText(), str("Are you sure you want to Delete this Record..."));
        QCOMPARE(count(str("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}), 0);
    }
};

QTEST_MAIN(TestParties)
#include "tst_parties.moc"
