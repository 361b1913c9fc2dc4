// Step 26: every master record, account, the company profile and the settings row count the changes
// written to them, as documents and vouchers do, so that a window saving or deleting the row it read
// is refused when another workstation changed or deleted it meanwhile.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step026(db::Driver driver) {
    Builder b(driver);
    for (const char* table :
         {"gen_RegionInfo", "gen_AreaInfo", "gen_SectorInfo", "gen_BusinessUnitsInfo", "gen_CarrierInfo",
          "gen_PartyTypesInfo", "gen_PartiesInfo", "Employees", "gen_CategoryInfo", "gen_UnitCategoriesInfo",
          "gen_Units", "gen_ProductsInfo", "Accounts", "CompanyInfo", "gen_AppConfig"})
        b.add(QStringLiteral("ALTER TABLE %1 ADD COLUMN ChangeCount INTEGER NOT NULL DEFAULT 0")
                  .arg(QLatin1String(table)));
    return b.take();
}

} // namespace schema::steps
