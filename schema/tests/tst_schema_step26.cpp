// A book that stopped at step 25 gets a change count on every master record, account, the company
// profile and the settings row: nought for the rows it already holds and for rows written afterwards
// without one.
#include "platform/db/Db.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

using testsupport::count;

// One row of each kind; `n` keeps titles and numbers apart.
void rows(int n) {
    const QString title = str("Row %1").arg(n);
    db::exec(str("INSERT INTO gen_RegionInfo (RegionTitle) VALUES (?)"), {title});
    db::exec(str("INSERT INTO gen_UnitCategoriesInfo (UnitCategory) VALUES (?)"), {title});
    db::exec(str("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle) VALUES (?)"), {title});
    db::exec(str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle) VALUES (?, ?)"), {900 + n, title});
    db::exec(str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
                 "AccountLevel) VALUES (?, ?, 'ASSESTS', 'Detail', 0, 3)"),
             {990000 + n, title});
}

const char* const kTables[] = {"gen_RegionInfo", "gen_UnitCategoriesInfo", "gen_PartyTypesInfo",
                               "gen_PartiesInfo", "Accounts"};

} // namespace

class TestSchemaStep26 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeCountsNoChangeYet() {
        testsupport::openAtVersion(25);
        QCOMPARE(schema::storedVersion(db::shared()), 25);
        rows(1);
        db::exec(str("DELETE FROM CompanyInfo"));
        db::exec(str("INSERT INTO CompanyInfo (CompanyName) VALUES ('Old')"));

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        rows(2);
        for (const char* table : kTables)
            QVERIFY(count(str("SELECT COUNT(*) FROM %1 WHERE ChangeCount = 0").arg(str(table))) >= 2);
        for (const char* table : {"gen_RegionInfo", "gen_AreaInfo", "gen_SectorInfo", "gen_BusinessUnitsInfo",
                                  "gen_CarrierInfo", "gen_PartyTypesInfo", "gen_PartiesInfo", "Employees",
                                  "gen_CategoryInfo", "gen_UnitCategoriesInfo", "gen_Units",
                                  "gen_ProductsInfo", "Accounts", "CompanyInfo", "gen_AppConfig"})
            QCOMPARE(count(str("SELECT COUNT(*) FROM %1 WHERE ChangeCount <> 0").arg(str(table))), 0);
        // A write guarded by the count it read holds once, and not again with the same count.
        const QString guarded = str("UPDATE gen_PartiesInfo SET ChangeCount = ChangeCount + 1 "
                                    "WHERE PartyCode = 901 AND ChangeCount = ?");
        QCOMPARE(db::exec(guarded, {0}), 1);
        QCOMPARE(db::exec(guarded, {0}), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM CompanyInfo WHERE ChangeCount = 0")), 1);
    }
};

QTEST_MAIN(TestSchemaStep26)
#include "tst_schema_step26.moc"
