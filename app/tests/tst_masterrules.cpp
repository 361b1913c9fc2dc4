// The master tables' validation lists without a window: every value a master window refuses to save
// without, handed to the master records' core as a second program would write the row, is refused
// inside the write with the window's message and focus, and nothing is written, new or changed.
#include "frame/core/MasterRecords.h"
#include "parties/core/MasterRules.h"
#include "platform/db/Db.h"
#include "products/core/MasterRules.h"
#include "tests/support/TestDb.h"

#include <QtTest>

#include <functional>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

using Rules = std::function<QList<frame::RequiredValue>()>;

} // namespace

// Lets QTest carry a std::function as a column of the data table and QFETCH take it out again. It
// stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// be done at global scope.
Q_DECLARE_METATYPE(Rules)

class TestMasterRules : public QObject {
    Q_OBJECT

    qint64 rows(const QString& table) {
        // The table's name is set into the text of the statement, as SQL binds values and not
        // names; the callers pass names from the data rows below.
        return db::scalar(str("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    }

private Q_SLOTS:
    // Qt Test runs this before every data row, not once for the class, so each refusal is tried
    // after a fresh call to openWithSchema.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
    }
    void cleanupTestCase() { db::closeShared(); }

    // `none`: the value the write carries for the column (a text of blanks, a key of 0 or NULL).
    void windowRefusalsHoldInTheStore_data() {
        // The columns are filled by position: each row below must stream its seven values in this
        // order and of these types. A plain literal streamed in becomes a QString, but the rules
        // must be wrapped in Rules and the missing value held in a QVariant to match their
        // columns.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<Rules>("rules");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("none");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Three ways of giving nothing: a text that is not empty but holds only spaces, a key of
        // 0, and a null that still has the type qint64.
        const QVariant blanks(str("   ")), zero(0), null(QMetaType::fromType<qint64>());
        // The blanks at both ends of a message are part of it, since the whole text is compared.
        QTest::newRow("region, no title") << "gen_RegionInfo"
                                          << "RegionID" << Rules(&parties::regionRequired) << "RegionTitle"
                                          << blanks << " Please Enter The Region Title "
                                          << "txt_Name";
        QTest::newRow("area, no region") << "gen_AreaInfo"
                                         << "AreaID" << Rules(&parties::areaRequired) << "RegionID" << zero
                                         << "Please Select a Valid Region"
                                         << "dbc_Region";
        QTest::newRow("sector, no area") << "gen_SectorInfo"
                                         << "SectorID" << Rules(&parties::sectorRequired) << "AreaID" << zero
                                         << "Please Select a Valid Area"
                                         << "";
        QTest::newRow("party, no name") << "gen_PartiesInfo"
                                        << "PartyID" << Rules(&parties::partyRequired) << "PartyTitle"
                                        << blanks << " Please Enter The Party Name "
                                        << "txt_Title";
        // This row and the one before it use the same list of rules with a different column, and
        // each expects the message of its own column.
        QTest::newRow("party, no party type") << "gen_PartiesInfo"
                                              << "PartyID" << Rules(&parties::partyRequired) << "PartyTypeID"
                                              << null << " Please Select a Valid Party Type "
                                              << "dbc_PartyType";
        QTest::newRow("carrier, no service company")
            << "gen_CarrierInfo"
            << "TransporterID" << Rules(&parties::carrierRequired) << "ServiceCompany" << blanks
            << " Please Enter / Select Service Company "
            << "dbc_servicecompany";
        QTest::newRow("business unit, no type")
            << "gen_BusinessUnitsInfo"
            << "BusinessUnitID" << Rules(&parties::businessUnitRequired) << "BusinessUnitType" << blanks
            << " Please Enter The Business Unit Type "
            << "txt_Type";
        QTest::newRow("party type, no title")
            << "gen_PartyTypesInfo"
            << "PartyTypeID" << Rules(&parties::partyTypeRequired) << "PartyTypeTitle" << blanks
            << " Please Enter The Party Type Title "
            << "txt_Name";
        QTest::newRow("employee, no staff group") << "Employees"
                                                  << "EmployeeID" << Rules(&parties::employeeRequired)
                                                  << "StaffGroupID" << null << " Please Select Staff Group "
                                                  << "dbc_StaffGroup";
        QTest::newRow("unit category, no title")
            << "gen_UnitCategoriesInfo"
            << "UnitCategoryId" << Rules(&products::unitCategoryRequired) << "UnitCategory" << blanks
            << " Please Enter The Unit Category Title "
            << "txt_Name";
        QTest::newRow("category, no code") << "gen_CategoryInfo"
                                           << "CategoryID" << Rules(&products::categoryRequired)
                                           << "CategoryCode" << zero << " Please Enter The Category Code "
                                           << "txt_Code";
        QTest::newRow("unit, no unit category")
            << "gen_Units"
            << "UnitId" << Rules(&products::unitRequired) << "UnitCategoryId" << zero
            << "Please Select a Valid Unit Category"
            << "dbc_Group";
        QTest::newRow("product, no stock account")
            << "gen_ProductsInfo"
            << "ProductID" << Rules(&products::productRequired) << "AssociatedAccouunt" << null
            << "Please Select a Proper Account No for This Product...."
            << "txt_AccountNo";
    }
    // The write carries one column only, so the refusal must be the one for that column and not
    // for another that the write leaves out. The insert is tried first, then the change of a row,
    // with the same value and the same expected message.
    void windowRefusalsHoldInTheStore() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(Rules, rules);
        QFETCH(QString, column);
        QFETCH(QVariant, none);
        // The rules are called here, so that the table's description holds the list itself and the
        // core does the refusing; no window takes part.
        const frame::MasterTable master{table, key, QString(), 0, {}, rules()};
        // Counted before the insert, so that a row written in spite of the refusal shows as a
        // difference of one.
        const qint64 before = rows(table);
        const auto inserted = frame::insertMaster(master, {{column, none}}, {});
        // The answer is a variant; get_if gives null when it holds something other than a refusal,
        // and QVERIFY then leaves the test before the pointer is used.
        const frame::Refusal* refused = std::get_if<frame::Refusal>(&inserted);
        QVERIFY(refused);
        // QTEST compares with the current row's column of that name, which is why message and
        // focus are not fetched above.
        QTEST(refused->message, "message");
        QTEST(refused->focus, "focus");
        QCOMPARE(rows(table), before);
        // A change of a row that is there: refused alike, before anything is written.
        const frame::WriteAnswer changed = frame::updateMaster(master, 1, {{column, none}}, {});
        // This has to come before the message is read: without a refusal the optional is empty and
        // must not be dereferenced.
        QVERIFY(changed.refused.has_value());
        QTEST(changed.refused->message, "message");
    }
};

// Runs with a QCoreApplication and no GUI, which suffices as the rules are reached without any
// widget.
QTEST_GUILESS_MAIN(TestMasterRules)
#include "tst_masterrules.moc"
