// The product catalogue's master windows, each for what it adds to the pattern: category codes,
// the units' category list, scale box and last row after a save, titles compared ignoring case and
// blanks, and the delete guards.
#include "frame/core/FormRegistry.h"
#include "frame/core/MenuTable.h"
#include "parties/tests/MasterDriver.h"
#include "products/Products.h"
#include "products/frm_CategoryInfo.h"
#include "products/frm_UnitCategories.h"
#include "products/frm_UnitsInformation.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

using namespace mastertest;

namespace {

// Picks the window for a data row's name. Any name other than the two tested here gives the units
// window, so a new window needs its own branch before the last return.
frame::MasterForm* make(const QString& name) {
    if (name == QLatin1String("category"))
        return new products::frm_CategoryInfo;
    if (name == QLatin1String("unitCategory"))
        return new products::frm_UnitCategories;
    return new products::frm_UnitsInformation;
}

} // namespace

// Qt Test calls init and cleanup around each test and each data row, so the counts below start
// from a fresh schema. The helpers write rows straight to the tables, past the windows' own
// checks, and the tests call them before opening a window so that its list already holds the rows.
class TestProducts : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;

    // Returns the new row's key, which is not the category code.
    qint64 category(int code, const QString& title) {
        return insert(str("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle) VALUES (?, ?) "
                          "RETURNING CategoryID"),
                      {code, title});
    }
    // Reads a key, not a number of rows: count returns the single number its query selects.
    qint64 general() {
        return count(str("SELECT UnitCategoryId FROM gen_UnitCategoriesInfo WHERE UnitCategory = ?"),
                     {str("General")});
    }
    // The scale is fixed at 1, so a test that looks for another scale finds only what a window
    // saved.
    qint64 unit(const QString& title, qint64 unitCategory) {
        return insert(str("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES (?, ?, 1) "
                          "RETURNING UnitId"),
                      {title, unitCategory});
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        addRightsObjects();
        grant('Q');
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
    }
    // Runs after a failed check too, when the test has returned early with its window still open.
    // The windows are closed before the recorder goes, so a message raised while closing still
    // meets it.
    void cleanup() {
        closeAll();
        m_box.reset();
    }
    // The shared connection outlives the single tests and is closed once, after the last.
    void cleanupTestCase() { db::closeShared(); }

    // Each list opens from its menu item; a fresh book comes with the unit category "General".
    void menuItemsOpenTheWindows() {
        // The registry is local and filled by registerForms alone, so a form missing from that
        // call fails here.
        frame::FormRegistry registry;
        products::registerForms(registry);
        for (const char* key :
             {"mnuGeneralCategoryInfo", "mnuGeneralUnitCategories", "mnuGeneralUnitsInfo"}) {
            // Follows the same chain as the menu: item key to command, command to form name, form
            // name to registry.
            const QString form = frame::formFor(frame::menuCommand(str(key)), frame::AppSettingsRecord{});
            QVERIFY2(registry.contains(form), key);
            QWidget* made = registry.create(form);
            // A window must carry the name it is registered under as its object name.
            QCOMPARE(made->objectName(), form);
            delete made;
        }
        QCOMPARE(general() > 0, true);
    }

    void unitsNeedAUnitCategory() {
        db::exec(str("DELETE FROM gen_UnitCategoriesInfo"));
        // open gives null when the window refuses to load, and the reason is then in the recorder.
        QVERIFY(!open(make(str("unit"))));
        QCOMPARE(m_box->lastText(),
                 str("No Unit Category is Defined. Please First Make At least One Unit Category."));
    }

    // The proposal is the highest stored code plus one. After 1, 2 and 7 it is 8, not the free 3,
    // and an empty table gives 1. The rows ending in 9 and 99 check the step to one more digit.
    void categoryCodes_data() {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("first") << QList<int>{} << "1";
        QTest::newRow("after 9") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << "10";
        QTest::newRow("after 99") << QList<int>{98, 99} << "100";
        QTest::newRow("gaps stay") << QList<int>{1, 2, 7} << "8";
    }
    void categoryCodes() {
        QFETCH(QList<int>, stored);
        QFETCH(QString, proposed);
        for (int code : stored)
            category(code, str("Category %1").arg(code));
        frame::MasterForm* f = open(make(str("category")));
        QVERIFY(f);
        // The first click starts a new record and fills in the code; the second click on the same
        // button saves it.
        click(f, "cmd_New");
        QCOMPARE(control<QLineEdit>(f, "txt_Code")->text(), proposed);
        type(f, "txt_Title", str("Fresh"));
        click(f, "cmd_New");
        // The code was not touched after the proposal, so the stored number has to equal it.
        QCOMPARE(
            count(str("SELECT CategoryCode FROM gen_CategoryInfo WHERE CategoryTitle = ?"), {str("Fresh")}),
            proposed.toLongLong());
    }

    void categoryCodeRules_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<int>("storedCode");
        // The blanks at both ends belong to the text, as messages are compared exactly.
        const QString enter = str(" Please Enter The Category Code ");
        QTest::newRow("zero") << false << "0" << enter << 0;
        QTest::newRow("negative") << false << "-4" << enter << 0;
        QTest::newRow("no number") << false << "x5" << enter << 0;
        // Leading digits count and the rest is dropped, so "5x" is saved as 5, while "x5" has none
        // and is refused like zero.
        QTest::newRow("leading number") << false << "5x"
                                        << "" << 5;
        QTest::newRow("another's on insert") << false << "1"
                                             << "Category Code Already Exists" << 0;
        QTest::newRow("another's on update") << true << "1"
                                             << "Category Code Already Exists" << 2;
        // The duplicate check has to leave out the record being edited, or no update could keep
        // its code.
        QTest::newRow("its own on update") << true << "2"
                                           << "" << 2;
    }
    // Rice holds code 1 and Wheat code 2. The update rows edit the record shown on opening, which
    // has to be Wheat: only then is 1 another's code and 2 its own.
    void categoryCodeRules() {
        QFETCH(bool, update);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(int, storedCode);
        category(1, str("Rice"));
        const qint64 own = category(2, str("Wheat"));
        frame::MasterForm* f = open(make(str("category")));
        QVERIFY(f);
        click(f, update ? "cmd_Edit" : "cmd_New");
        type(f, "txt_Code", code);
        if (!update)
            type(f, "txt_Title", str("Maize"));
        click(f, "cmd_New");
        // A save is recognised by the return to browsing, a refusal by its message.
        if (message.isEmpty())
            QCOMPARE(f->mode(), frame::RecordMode::Browse);
        else
            QCOMPARE(m_box->lastText(), message);
        // A refused insert left no Maize row, so the next query finds nothing; MAX is then null
        // and COALESCE makes it the 0 expected by those rows. A refused update must still show
        // Wheat's old 2.
        const qint64 key = update
                               ? own
                               : count(str("SELECT CategoryID FROM gen_CategoryInfo WHERE CategoryTitle = ?"),
                                       {str("Maize")});
        QCOMPARE(
            count(str("SELECT COALESCE(MAX(CategoryCode), 0) FROM gen_CategoryInfo WHERE CategoryID = ?"),
                  {key}),
            storedCode);
    }

    void duplicateTitles_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("titleBox");
        QTest::addColumn<QString>("message");
        QTest::newRow("category") << "category"
                                  << "txt_Title"
                                  << "Category Name or Title Already Exists";
        QTest::newRow("unit category") << "unitCategory"
                                       << "txt_Name"
                                       << "Unit Category Title Already Exists";
        // The units window answers with the category window's text, so both rows expect the same
        // message.
        QTest::newRow("unit, other category") << "unit"
                                              << "txt_Title"
                                              << "Category Name or Title Already Exists";
    }
    // The same title is stored in all three tables, so one typed text clashes in whichever window
    // the row opens. It differs from the stored one in case and in the blanks around it.
    void duplicateTitles() {
        QFETCH(QString, window);
        QFETCH(QString, titleBox);
        QFETCH(QString, message);
        category(1, str("Kilogram"));
        const qint64 other = insert(str("INSERT INTO gen_UnitCategoriesInfo (UnitCategory) VALUES (?) "
                                        "RETURNING UnitCategoryId"),
                                    {str("Kilogram")});
        unit(str("Kilogram"), other);
        // One sum over the three tables shows an added row wherever it landed.
        const auto rows = [] {
            return count(
                str("SELECT (SELECT COUNT(*) FROM gen_CategoryInfo) + "
                    "(SELECT COUNT(*) FROM gen_UnitCategoriesInfo) + (SELECT COUNT(*) FROM gen_Units)"));
        };
        const qint64 before = rows();
        frame::MasterForm* f = open(make(window));
        QVERIFY(f);
        click(f, "cmd_New");
        type(f, titleBox.toLatin1().constData(), str(" kILOGRAM  "));
        // A window without a scale box gives null and skips this. In the units window the box is
        // filled so that a missing scale cannot be the cause of the refusal.
        if (auto* scale = f->findChild<QLineEdit*>(str("txt_Scale")))
            scale->setText(str("1"));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), message);
        QCOMPARE(rows(), before);
    }

    // Unfit characters are dropped one by one and the rest is kept. In "1.2.3" the second point
    // goes, giving 1.23; in ".5" the point goes because no digit stands before it.
    void scaleBoxTakesADecimalNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decimal") << "12.5"
                                 << "12.5";
        QTest::newRow("second point") << "1.2.3"
                                      << "1.23";
        QTest::newRow("leading point") << ".5"
                                       << "5";
        QTest::newRow("sign and blank") << "-1 2"
                                        << "12";
        QTest::newRow("letters") << "a7b"
                                 << "7";
    }
    void scaleBoxTakesADecimalNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        frame::MasterForm* f = open(make(str("unit")));
        QVERIFY(f);
        click(f, "cmd_New");
        type(f, "txt_Scale", typed);
        QCOMPARE(control<QLineEdit>(f, "txt_Scale")->text(), shown);
    }

    void unitScaleRequiredAndLastRowShownAfterSave() {
        unit(str("Zebra"), general());
        frame::MasterForm* f = open(make(str("unit")));
        QVERIFY(f);
        QCOMPARE(control<QComboBox>(f, "dbc_Group")->currentText(), str("General"));
        click(f, "cmd_New");
        type(f, "txt_Title", str("Bag"));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), str(" Please Enter The Valid Scale No. "));
        // Only Zebra is stored. The refused record stays open with its title, so adding the scale
        // and clicking again is enough to save it.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_Units")), 1);
        type(f, "txt_Scale", str("2.5"));
        click(f, "cmd_New");
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_Units WHERE Scale = 2.5 AND UnitCategoryId = ?"),
                       {general()}),
                 1);
        // The list is in title order; its last row, not the new unit, is shown.
        QCOMPARE(column(f, 1), (QStringList{str("Bag"), str("Zebra")}));
        QCOMPARE(control<QLineEdit>(f, "txt_Title")->text(), str("Zebra"));
        // Zebra was stored first and counts as record 1 of 2, although it stands second in the
        // title order.
        QCOMPARE(status(f), str("Record(s) : 1/2"));
        // An update ends on the list's last row too.
        control<QTableWidget>(f, "Grid")->setCurrentCell(0, 1);
        // Moving the grid's current cell to the first row also loads that record into the boxes,
        // so the edit below is made on Bag.
        QCOMPARE(control<QLineEdit>(f, "txt_Title")->text(), str("Bag"));
        click(f, "cmd_Edit");
        type(f, "txt_Scale", str("3"));
        click(f, "cmd_New");
        QCOMPARE(control<QLineEdit>(f, "txt_Title")->text(), str("Zebra"));
    }

    // With every unit category discontinued no unit is listed or shown, before and after a Cancel.
    void noActiveUnitCategoryLoadsNoUnit() {
        unit(str("Kg"), general());
        db::exec(str("UPDATE gen_UnitCategoriesInfo SET Discontinue = 1"));
        frame::MasterForm* f = open(make(str("unit")));
        QVERIFY(f);
        QCOMPARE(control<QComboBox>(f, "dbc_Group")->count(), 0);
        QCOMPARE(column(f, 1), QStringList{});
        QVERIFY(control<QLineEdit>(f, "txt_Title")->text().isEmpty());
        // Without a current record there is nothing to edit.
        QVERIFY(!f->editButton()->isEnabled());
        // A new record can still be started. Title and scale are filled in, which leaves the
        // category as the only thing missing.
        click(f, "cmd_New");
        type(f, "txt_Title", str("Bag"));
        type(f, "txt_Scale", str("1"));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), str("Please Select a Valid Unit Category"));
        // During entry this button cancels and returns to browsing instead of closing the window.
        click(f, "cmd_Close");
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        QCOMPARE(column(f, 1), QStringList{});
        QVERIFY(control<QLineEdit>(f, "txt_Title")->text().isEmpty());
        // The one row is Kg: it is hidden from the list but still stored, and Bag was not added.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_Units")), 1);
    }

    void deleteGuards_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("message");
        QTest::newRow("category used by a product") << "category"
                                                    << "This Category is Used in Products Information...";
        QTest::newRow("unit category used by a unit")
            << "unitCategory"
            << "\r\nThis Unit Category Title  is Used in Unit Information...";
        QTest::newRow("unit used by a product") << "unit"
                                                << "\r\nThis Unit is Used in Products Information...";
    }
    // The rows form a chain: the product uses the category and the unit, and the unit uses
    // "General". Each window therefore opens on a record that is in use.
    void deleteGuards() {
        QFETCH(QString, window);
        QFETCH(QString, message);
        const qint64 categoryKey = category(1, str("Grain"));
        const qint64 unitKey = unit(str("Bag"), general());
        const qint64 product =
            insert(str("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, CategoryID, UnitID) "
                       "VALUES (?, ?, ?, ?) RETURNING ProductID"),
                   {1, str("Rice"), categoryKey, unitKey});
        frame::MasterForm* f = open(make(window));
        QVERIFY(f);
        // Table and key column come from the window itself, so one query serves all three. The key
        // is noted before deleting, since the current record changes afterwards.
        const QString table = f->navigation().Query.Table;
        const QString key = f->navigation().Query.Key;
        const qint64 shown = f->navigation().CurrentKey;
        click(f, "cmd_Delete");
        QCOMPARE(m_box->lastText(), message);
        QCOMPARE(count(str("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), {shown}), 1);

        db::exec(str("DELETE FROM gen_ProductsInfo WHERE ProductID = ?"), {product});
        // A unit category is held by the unit, not by the product, so the unit has to go as well,
        // after the product that names it.
        if (window == QLatin1String("unitCategory"))
            db::exec(str("DELETE FROM gen_Units WHERE UnitId = ?"), {unitKey});
        // Emptied so that the next text read can only come from the second click.
        m_box->clear();
        click(f, "cmd_Delete");
        QCOMPARE(m_box->lastText(), str("Are you sure you want to Delete this Record..."));
        // The row is gone, so the recorder's answer to the question let the deletion go ahead.
        QCOMPARE(count(str("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), {shown}), 0);
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestProducts)
#include "tst_products.moc"
