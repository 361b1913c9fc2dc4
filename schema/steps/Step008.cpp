// Step 8: what the party, employee and product windows need of a book: staff groups, party type
// titles kept unique, the party types the rest of the program looks up by title, and the highest
// employee code given. An upgraded book keeps every type it already has.
#include "schema/steps/Builder.h"

namespace schema::steps {

namespace {

// A party type named by its title elsewhere, unless a type has that title already.
void partyType(Builder& b, const char* title) {
    b.add("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle, Description, Discontinue) "
          "SELECT CAST(? AS VARCHAR(100)), '', 0 FROM SchemaVersion "
          "WHERE NOT EXISTS (SELECT 1 FROM gen_PartyTypesInfo "
          "WHERE UPPER(TRIM(PartyTypeTitle)) = UPPER(CAST(? AS VARCHAR(100)))) LIMIT 1",
          {QString::fromLatin1(title), QString::fromLatin1(title)});
}

} // namespace

std::vector<Statement> step008(db::Driver driver) {
    Builder b(driver);
    b.keyed("StaffGroupID", "CREATE TABLE gen_StaffGroups ("
                            "%1, "
                            "StaffGroupTitle VARCHAR(50) NOT NULL, "
                            "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    b.add("CREATE UNIQUE INDEX ux_gen_StaffGroups_Title ON gen_StaffGroups (UPPER(TRIM(StaffGroupTitle)))");
    for (const char* group : {"Management", "Office Staff", "Sales Staff"})
        b.add("INSERT INTO gen_StaffGroups (StaffGroupTitle, Discontinue) VALUES (?, 0)",
              {QString::fromLatin1(group)});

    // Codes are never given twice: the highest code an employee ever had stays here after a delete.
    b.add("CREATE TABLE EmployeeCodeMark ("
          "MarkID SMALLINT NOT NULL DEFAULT 1 PRIMARY KEY CHECK (MarkID = 1), "
          "HighestCode INTEGER NOT NULL DEFAULT 0)");
    b.add("INSERT INTO EmployeeCodeMark (MarkID, HighestCode) "
          "SELECT 1, COALESCE(MAX(EmployeeCode), 0) FROM Employees");

    b.add("CREATE UNIQUE INDEX ux_gen_PartyTypesInfo_Title ON gen_PartyTypesInfo "
          "(UPPER(TRIM(PartyTypeTitle)))");
    b.add("CREATE INDEX ix_Employees_Account ON Employees (AccountNo)");

    // The types come without an account: the user chooses each one's group account in the chart.
    partyType(b, "Customers");
    partyType(b, "Suppliers");
    partyType(b, "Both");
    return b.take();
}

} // namespace schema::steps
