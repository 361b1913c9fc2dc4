// Step 3: business units, and the staff advance and salary documents the voucher search reads.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step003(db::Driver driver) {
    Builder b(driver);
    b.keyed("BusinessUnitID", "CREATE TABLE gen_BusinessUnitsInfo ("
                              "%1, "
                              "BusinessUnitTitle VARCHAR(100) NOT NULL, "
                              "BusinessUnitType VARCHAR(100), "
                              "Description VARCHAR(100), "
                              "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    b.add("CREATE UNIQUE INDEX ux_BusinessUnits_Title ON gen_BusinessUnitsInfo (BusinessUnitTitle)");
    // The bank vouchers and document forms refuse to open without a unit, and no menu item opens the
    // units window, so a new book comes with one.
    b.add("INSERT INTO gen_BusinessUnitsInfo (BusinessUnitTitle, BusinessUnitType, Description, Discontinue) "
          "VALUES (?, ?, ?, 0)",
          {QStringLiteral("Main Branch"), QStringLiteral("Trading"), QString()});
    b.add("CREATE INDEX ix_Voucher_BusinessUnit ON Voucher (BusinessUnitID)");

    b.keyed("AdvanceID", "CREATE TABLE data_EmpAdvanceInfo ("
                         "%1, "
                         "AccountVoucherID INTEGER, "
                         "AdvanceType VARCHAR(20), "
                         "AdvanceVNo INTEGER)");
    b.add("CREATE INDEX ix_EmpAdvance_Voucher ON data_EmpAdvanceInfo (AccountVoucherID)");

    b.keyed("SalaryID", "CREATE TABLE data_EmpSalaryInfo ("
                        "%1, "
                        "AccountVoucherID INTEGER, "
                        "SalaryVNo INTEGER, "
                        "SessionID INTEGER REFERENCES SessionInfo (SessionID), "
                        "BusinessUnitID INTEGER, "
                        "SalaryDate DATE)");
    b.add("CREATE INDEX ix_EmpSalary_Voucher ON data_EmpSalaryInfo (AccountVoucherID)");
    return b.take();
}

} // namespace schema::steps
