// Step 6: the master lists the parties and products draw on (regions, areas, sectors, carriers,
// product categories, unit categories, units), the delete guard's rules they take part in, and the
// party and product views joined to them.
#include "schema/steps/Builder.h"

namespace schema::steps {

namespace {

// Titles are stored trimmed; the index compares them the way the windows do, ignoring case and
// surrounding blanks.
void uniqueTitle(Builder& b, const char* index, const char* table, const char* column) {
    // The expression, not the raw column, is the index key: "Kg" and " kg " both become "KG", so
    // the second insert fails. A discontinued row still holds its title, as Discontinue is no part
    // of the key. A search by title can use the index only when it applies the same
    // UPPER(TRIM(...)) to the column.
    b.add(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (UPPER(TRIM(%3)))")
              .arg(QLatin1String(index), QLatin1String(table), QLatin1String(column)));
}

// Region, area and sector are made in this order because each table references the one before it,
// and PostgreSQL refuses a foreign key to a table that does not exist yet.
void geography(Builder& b) {
    b.keyed("RegionID", "CREATE TABLE gen_RegionInfo ("
                        "%1, "
                        "RegionTitle VARCHAR(50) NOT NULL, "
                        "Description VARCHAR(100), "
                        "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    uniqueTitle(b, "ux_gen_RegionInfo_Title", "gen_RegionInfo", "RegionTitle");

    // RegionID is mandatory, so a region must be stored before its first area. Titles are unique
    // over the whole list, not within a region: two regions cannot both have an area called
    // "North".
    b.keyed("AreaID", "CREATE TABLE gen_AreaInfo ("
                      "%1, "
                      "AreaTitle VARCHAR(50) NOT NULL, "
                      "RegionID INTEGER NOT NULL REFERENCES gen_RegionInfo (RegionID), "
                      "Description VARCHAR(100), "
                      "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    uniqueTitle(b, "ux_gen_AreaInfo_Title", "gen_AreaInfo", "AreaTitle");
    // Neither SQLite nor PostgreSQL indexes a referencing column by itself. Without this index,
    // deleting a region would scan all the areas for the foreign key check.
    b.add("CREATE INDEX ix_gen_AreaInfo_Region ON gen_AreaInfo (RegionID)");

    b.keyed("SectorID", "CREATE TABLE gen_SectorInfo ("
                        "%1, "
                        "SectorTitle VARCHAR(50) NOT NULL, "
                        "AreaID INTEGER NOT NULL REFERENCES gen_AreaInfo (AreaID), "
                        "Description VARCHAR(100), "
                        "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    uniqueTitle(b, "ux_gen_SectorInfo_Title", "gen_SectorInfo", "SectorTitle");
    b.add("CREATE INDEX ix_gen_SectorInfo_Area ON gen_SectorInfo (AreaID)");
    // The parties table already exists, so it only gains indexes here. They serve a search for the
    // parties of one area or sector, which the delete guard's rules name as a use of that area or
    // sector.
    b.add("CREATE INDEX ix_gen_PartiesInfo_Area ON gen_PartiesInfo (AreaID)");
    b.add("CREATE INDEX ix_gen_PartiesInfo_Sector ON gen_PartiesInfo (SectorID)");
}

// Unit categories must come before units, which reference them, and the General category is
// inserted as soon as its table exists. The business unit index is rebuilt here too, as it depends
// only on a table from step 3.
void carriersAndUnits(Builder& b) {
    // The key is called TransporterID although the table and its other columns say Carrier. The
    // sales documents hold the same column name, and the delete guard's rule is written with it,
    // so renaming one side means changing the others.
    b.keyed("TransporterID", "CREATE TABLE gen_CarrierInfo ("
                             "%1, "
                             "CarrierCode INTEGER NOT NULL, "
                             "CarrierTitle VARCHAR(50) NOT NULL, "
                             "ServiceCompany VARCHAR(100) NOT NULL, "
                             "ContactPerson VARCHAR(50) NOT NULL, "
                             "PhoneNo VARCHAR(20), "
                             "NTNNo VARCHAR(25), "
                             "Description VARCHAR(100), "
                             "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    // Code and title are unique independently: a new carrier needs both a free code and a free
    // title.
    b.add("CREATE UNIQUE INDEX ux_gen_CarrierInfo_Code ON gen_CarrierInfo (CarrierCode)");
    uniqueTitle(b, "ux_gen_CarrierInfo_Title", "gen_CarrierInfo", "CarrierTitle");
    b.add("CREATE INDEX ix_data_SalesInfo_Transporter ON data_SalesInfo (TransporterID)");

    b.keyed("CategoryID", "CREATE TABLE gen_CategoryInfo ("
                          "%1, "
                          "CategoryCode INTEGER NOT NULL, "
                          "CategoryTitle VARCHAR(100) NOT NULL, "
                          "Description VARCHAR(100), "
                          "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    b.add("CREATE UNIQUE INDEX ux_gen_CategoryInfo_Code ON gen_CategoryInfo (CategoryCode)");
    uniqueTitle(b, "ux_gen_CategoryInfo_Title", "gen_CategoryInfo", "CategoryTitle");
    b.add("CREATE INDEX ix_gen_ProductsInfo_Category ON gen_ProductsInfo (CategoryID)");

    b.keyed("UnitCategoryId", "CREATE TABLE gen_UnitCategoriesInfo ("
                              "%1, "
                              "UnitCategory VARCHAR(50) NOT NULL, "
                              "Remarks VARCHAR(50), "
                              "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    uniqueTitle(b, "ux_gen_UnitCategoriesInfo_Title", "gen_UnitCategoriesInfo", "UnitCategory");
    // No menu item of the units' own opens the unit categories, and the units window needs one.
    b.add("INSERT INTO gen_UnitCategoriesInfo (UnitCategory, Remarks, Discontinue) VALUES (?, ?, 0)",
          {QStringLiteral("General"), QString()});

    // Scale has no default, so every insert must supply it. The products spell their column
    // UnitID; unquoted SQL names ignore case in both databases, so the two spellings still match.
    b.keyed("UnitId", "CREATE TABLE gen_Units ("
                      "%1, "
                      "UnitTitle VARCHAR(50) NOT NULL, "
                      "UnitCategoryId INTEGER NOT NULL REFERENCES gen_UnitCategoriesInfo (UnitCategoryId), "
                      "Scale DOUBLE PRECISION NOT NULL, "
                      "Description VARCHAR(50), "
                      "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    uniqueTitle(b, "ux_gen_Units_Title", "gen_Units", "UnitTitle");
    b.add("CREATE INDEX ix_gen_Units_Category ON gen_Units (UnitCategoryId)");
    b.add("CREATE INDEX ix_gen_ProductsInfo_Unit ON gen_ProductsInfo (UnitID)");

    // Business unit titles compare like every other title.
    b.add("DROP INDEX ux_BusinessUnits_Title");
    // The old index has to be dropped first because the new one takes its name. It compared titles
    // exactly, so "Main Branch" and "main branch" were two keys to it and are one key here;
    // building the index needs titles that differ under the new comparison.
    uniqueTitle(b, "ux_BusinessUnits_Title", "gen_BusinessUnitsInfo", "BusinessUnitTitle");
}

// Runs after the tables are made, since PostgreSQL resolves a view's tables when the view is
// created. SQLite cannot alter a view, so each one is dropped and created again with its full
// column list.
void masterViews(Builder& b) {
    b.add("DROP VIEW vw_PartiesInfo");
    // The left joins keep a party without a type, area or sector, with nulls for the titles. The
    // region comes from the party's area, and the sector is joined by the party's own SectorID,
    // independently of that area. Opening is null, not 0, when no session is current or the
    // account has no balance row in it. The subquery must give at most one row for each party,
    // which relies on a single current session.
    b.add("CREATE VIEW vw_PartiesInfo AS "
          "SELECT p.PartyID, p.PartyCode, p.PartyTitle, p.PartyTypeID, p.AreaID, p.SectorID, p.BusinessType, "
          "p.HireDate, p.Address, p.City, p.Country, p.NICNO, p.MobilePhone, p.Email, p.HomePhone, "
          "p.AccountNo, p.ShowIn, p.Description, p.Discontinue, "
          "t.PartyTypeTitle, "
          "a.AreaTitle, "
          "a.RegionID, "
          "s.SectorTitle, "
          "(SELECT sb.OpeningBal FROM SessionBalances sb "
          "INNER JOIN SessionInfo si ON si.SessionID = sb.SessionID "
          "WHERE si.CurrentSession = 1 AND sb.AccountNo = p.AccountNo) AS Opening "
          "FROM gen_PartiesInfo p "
          "LEFT JOIN gen_PartyTypesInfo t ON t.PartyTypeID = p.PartyTypeID "
          "LEFT JOIN gen_AreaInfo a ON a.AreaID = p.AreaID "
          "LEFT JOIN gen_SectorInfo s ON s.SectorID = p.SectorID");

    b.add("DROP VIEW vw_ProductsInfo");
    // A product without a unit stays in the list with a null UnitTitle. AssociatedAccouunt is the
    // column's real spelling, and readers of the view select it by that name.
    b.add("CREATE VIEW vw_ProductsInfo AS "
          "SELECT p.ProductID, p.ProductCode, p.ProductTitle, p.Description, p.CategoryID, p.UnitID, "
          "p.Opening, p.UnitPrice, p.SalePrice, p.CalculateCommission, p.AssociatedAccouunt, p.Discontinue, "
          "u.UnitTitle "
          "FROM gen_ProductsInfo p "
          "LEFT JOIN gen_Units u ON u.UnitId = p.UnitID");
}

// The delete guard's rules on the new lists, and on the business units, whose vouchers, documents,
// employees and salaries keep a unit in use.
void geographyAndUnitRules(Builder& b) {
    // One rule is one place where a key can be in use; a table used in several places takes
    // several rules, each with its own message.
    struct Rule {
        const char* table;
        const char* key;
        const char* foreignTable;
        const char* foreignKey;
        const char* message;
    };
    // The guarded table and key are in capitals, the using table and column as their tables spell
    // them. They are stored as text, where case counts in a plain comparison. Staff advances need
    // no business unit rule, because their table has no such column.
    static const Rule rules[] = {
        {"GEN_REGIONINFO", "REGIONID", "gen_AreaInfo", "RegionID",
         "This Region is Used in Area Information..."},
        {"GEN_AREAINFO", "AREAID", "gen_SectorInfo", "AreaID", "This Area is Used in Sector Information..."},
        {"GEN_AREAINFO", "AREAID", "gen_PartiesInfo", "AreaID",
         "This Area is Used in Parties Information..."},
        {"GEN_SECTORINFO", "SECTORID", "gen_PartiesInfo", "SectorID",
         "This Sector is Used in Parties Information..."},
        {"GEN_BUSINESSUNITSINFO", "BUSINESSUNITID", "Voucher", "BusinessUnitID",
         "This Business Unit is Used in System Vouchers & In Accounts Vouchers..."},
        {"GEN_BUSINESSUNITSINFO", "BUSINESSUNITID", "data_SalesInfo", "BusinessUnitID",
         "This Business Unit is Used in Inventory Documents..."},
        {"GEN_BUSINESSUNITSINFO", "BUSINESSUNITID", "Employees", "BusinessUnitID",
         "This Business Unit is Used in Employees Information..."},
        {"GEN_BUSINESSUNITSINFO", "BUSINESSUNITID", "data_EmpSalaryInfo", "BusinessUnitID",
         "This Business Unit is Used in Salary Vouchers..."},
        {"GEN_CARRIERINFO", "TRANSPORTERID", "data_SalesInfo", "TransporterID",
         "This Carrier is Used in Inventory Documents..."},
        {"GEN_CATEGORYINFO", "CATEGORYID", "gen_ProductsInfo", "CategoryID",
         "This Category is Used in Products Information..."},
        {"GEN_UNITCATEGORIESINFO", "UNITCATEGORYID", "gen_Units", "UnitCategoryId",
         "This Unit Category Title  is Used in Unit Information..."},
    };
    // The texts are bound as parameters, so a message may hold quotes or other SQL characters
    // without escaping. They pass through Latin-1, so characters outside it would not survive.
    for (const Rule& r : rules)
        b.add("INSERT INTO TableRelationships (TableName, PrimaryKey, ForeignTableName, ForeignKey, "
              "ErrorMessage) "
              "VALUES (?, ?, ?, ?, ?)",
              {QString::fromLatin1(r.table), QString::fromLatin1(r.key), QString::fromLatin1(r.foreignTable),
               QString::fromLatin1(r.foreignKey), QString::fromLatin1(r.message)});
}

} // namespace

// The helpers append to one builder, so the order of the calls is the order of the statements. The
// views must follow both table helpers, as they join areas, sectors and units. The rules only
// store names as text and depend on none of the new tables.
std::vector<Statement> step006(db::Driver driver) {
    Builder b(driver);
    geography(b);
    carriersAndUnits(b);
    masterViews(b);
    geographyAndUnitRules(b);
    return b.take();
}

} // namespace schema::steps
