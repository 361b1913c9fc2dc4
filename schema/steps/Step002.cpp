// Step 2: vouchers and their lines, the inventory documents, party types, the views the ledger, the
// search lists and the lot lookups read, and the delete guard's first rules.
#include "schema/steps/Builder.h"

namespace schema::steps {

namespace {

// Writers delete a voucher's lines before the voucher, so nothing cascades. A voucher's number is
// unique in its session: two workstations saving at once cannot both keep the same number.
void voucherTables(Builder& b) {
    // DailyBalancesID is 0 for a voucher not tied to a working day. A reference to DailyBalances
    // would refuse that 0, so the column is a plain number. SessionID, in contrast, must name an
    // existing session.
    b.keyed("VoucherID", "CREATE TABLE Voucher ("
                         "%1, "
                         "VoucherNo VARCHAR(20) NOT NULL, "
                         "VoucherDate DATE NOT NULL, "
                         "SessionID INTEGER NOT NULL REFERENCES SessionInfo (SessionID), "
                         "BusinessUnitID INTEGER, "
                         "BankId INTEGER, "
                         "DailyBalancesID INTEGER NOT NULL DEFAULT 0, "
                         "Description VARCHAR(255), "
                         "ReadOnly SMALLINT NOT NULL DEFAULT 0)");
    // The same number may occur again in another session, but a second save of it within one
    // session fails, and the writer then needs a different number.
    b.add("CREATE UNIQUE INDEX ux_Voucher_SessionNo ON Voucher (SessionID, VoucherNo)");
    // Session first, then date, so a date range within one session is one stretch of the index.
    // The date-only index below serves ranges that cross sessions.
    b.add("CREATE INDEX ix_Voucher_SessionDate ON Voucher (SessionID, VoucherDate)");
    b.add("CREATE INDEX ix_Voucher_Date ON Voucher (VoucherDate)");
    b.add("CREATE INDEX ix_Voucher_DailyBalances ON Voucher (DailyBalancesID)");

    // The bank line's narration carries the counter account's title before the remarks.
    b.keyed("VoucherDetailID", "CREATE TABLE VoucherDetails ("
                               "%1, "
                               "VoucherID INTEGER NOT NULL REFERENCES Voucher (VoucherID), "
                               "AccountNo INTEGER NOT NULL REFERENCES Accounts (AccountNo), "
                               "Amount NUMERIC(19,4) NOT NULL DEFAULT 0 CHECK (Amount >= 0), "
                               "DrOrCr VARCHAR(2) NOT NULL CHECK (DrOrCr IN ('Dr', 'Cr')), "
                               "Description VARCHAR(400))");
    // Deleting a voucher's lines, and the reference check when the voucher itself is deleted, both
    // look lines up by VoucherID.
    b.add("CREATE INDEX ix_VoucherDetails_Voucher ON VoucherDetails (VoucherID)");
    // VoucherID is included so that CurrentAccountsBalance can go from an account's lines to their
    // vouchers by way of the index.
    b.add("CREATE INDEX ix_VoucherDetails_Account ON VoucherDetails (AccountNo, VoucherID)");
}

// Every inventory document and its product lines. The posting links carry no reference: a posting
// removes its vouchers before it clears the links.
void documentTables(Builder& b) {
    // Type tells the kinds of document apart and is required, while nearly all other columns may
    // be NULL, so sums and comparisons over the amounts must allow for NULL. PartyID is checked
    // against gen_PartiesInfo. SupplierID and BrokerID are not; relationshipRules() lists them for
    // the delete guard instead.
    b.keyed("SalesID", "CREATE TABLE data_SalesInfo ("
                       "%1, "
                       "Type VARCHAR(20) NOT NULL, "
                       "SalesVNo INTEGER, "
                       "SalesDate DATE, "
                       "SessionID INTEGER REFERENCES SessionInfo (SessionID), "
                       "BusinessUnitID INTEGER, "
                       "PartyID INTEGER REFERENCES gen_PartiesInfo (PartyID), "
                       "SupplierID INTEGER, "
                       "BrokerID INTEGER, "
                       "TransporterID INTEGER, "
                       "EmployeeID INTEGER, "
                       "BillDate DATE, "
                       "BillNo VARCHAR(50), "
                       "BilityNo VARCHAR(50), "
                       "VehicleNo VARCHAR(50), "
                       "Description VARCHAR(255), "
                       "CustomerName VARCHAR(100), "
                       "TotalAmount NUMERIC(19,4), "
                       "Bardana NUMERIC(19,4), "
                       "Commission NUMERIC(19,4), "
                       "Tulai NUMERIC(19,4), "
                       "Dlali NUMERIC(19,4), "
                       "Munshiana NUMERIC(19,4), "
                       "Telephone NUMERIC(19,4), "
                       "Dara NUMERIC(19,4), "
                       "MasjidFund NUMERIC(19,4), "
                       "Expense NUMERIC(19,4), "
                       "Freight NUMERIC(19,4), "
                       "GrossAmount NUMERIC(19,4), "
                       "SpecicalDiscount NUMERIC(19,4), "
                       "CashReceived NUMERIC(19,4), "
                       "Difference NUMERIC(19,4), "
                       "DSRID INTEGER, "
                       "ReadOnly SMALLINT NOT NULL DEFAULT 0, "
                       "AccountVoucherID INTEGER, "
                       "CashVoucherID INTEGER)");
    // Fits a query that fixes the session and the type and then takes a range of dates. A query by
    // date alone needs the next index, since SalesDate comes last here.
    b.add("CREATE INDEX ix_data_SalesInfo_SessionType ON data_SalesInfo (SessionID, Type, SalesDate)");
    b.add("CREATE INDEX ix_data_SalesInfo_Date ON data_SalesInfo (SalesDate)");
    b.add("CREATE INDEX ix_data_SalesInfo_Open ON data_SalesInfo (ReadOnly)");
    b.add("CREATE INDEX ix_data_SalesInfo_DSR ON data_SalesInfo (DSRID)");
    // Serves the search for a party's documents, which the reference check makes when a party is
    // deleted.
    b.add("CREATE INDEX ix_data_SalesInfo_Party ON data_SalesInfo (PartyID)");

    // PartyID and DVehicleNo describe the line, not its document: vw_LotNo reads them for sales
    // lines and takes the document's own party and vehicle for purchases. This PartyID carries no
    // reference, so the view joins parties with a LEFT JOIN. Quantity and Weight may be NULL,
    // hence the COALESCE there.
    b.keyed("SalesDetailID", "CREATE TABLE data_SalesDetailInfo ("
                             "%1, "
                             "SalesID INTEGER NOT NULL REFERENCES data_SalesInfo (SalesID), "
                             "ProductID INTEGER REFERENCES gen_ProductsInfo (ProductID), "
                             "Quantity DOUBLE PRECISION, "
                             "Weight DOUBLE PRECISION, "
                             "UnitRate DOUBLE PRECISION, "
                             "Amount NUMERIC(19,4), "
                             "PartyID INTEGER, "
                             "InOrOut VARCHAR(3), "
                             "LotNo VARCHAR(50), "
                             "DVehicleNo VARCHAR(50), "
                             "DDate DATE, "
                             "AmountAcc NUMERIC(19,4))");
    b.add("CREATE INDEX ix_data_SalesDetailInfo_Sales ON data_SalesDetailInfo (SalesID)");
    // Finds the lines of a product, as the reference check on deleting one does; SalesID then
    // leads on to the document.
    b.add("CREATE INDEX ix_data_SalesDetailInfo_Product ON data_SalesDetailInfo (ProductID, SalesID)");
    // Not unique, since a lot number recurs: once on the purchase line that brings the lot in, and
    // again on each sales line that takes from it.
    b.add("CREATE INDEX ix_data_SalesDetailInfo_Lot ON data_SalesDetailInfo (LotNo)");
}

// Step 1 already gave gen_PartiesInfo a PartyTypeID; the table it points at is created here. No
// reference is added to the existing column, so a party may hold a type that has no row, and
// vw_PartiesInfo then shows a NULL title for it.
void partyTypes(Builder& b) {
    b.keyed("PartyTypeID", "CREATE TABLE gen_PartyTypesInfo ("
                           "%1, "
                           "PartyTypeTitle VARCHAR(100) NOT NULL, "
                           "Description VARCHAR(100), "
                           "Discontinue SMALLINT NOT NULL DEFAULT 0, "
                           "AssociatedAccouunt INTEGER)");
    b.add("CREATE INDEX ix_gen_PartiesInfo_Type ON gen_PartiesInfo (PartyTypeID)");
}

// The area, sector, region and unit tables come with later steps, which redefine the two master
// views to join them; until then those columns are NULL of their final type.
void views(Builder& b) {
    // One row per voucher line, with Amount placed under Debit or Credit and 0 under the other: a
    // 'Cr' line of 250 gives Debit 0 and Credit 250. A voucher without lines does not appear,
    // because the view starts from VoucherDetails.
    b.add("CREATE VIEW vw_VouchersDetail AS "
          "SELECT v.VoucherID, v.VoucherNo, v.VoucherDate, v.SessionID, v.BusinessUnitID, "
          "d.VoucherDetailID, d.AccountNo, d.DrOrCr, a.AccountTitle, a.ParentAccount, "
          "CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END AS Debit, "
          "CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END AS Credit, "
          "d.Description "
          "FROM VoucherDetails d "
          "INNER JOIN Voucher v ON v.VoucherID = d.VoucherID "
          "LEFT JOIN Accounts a ON a.AccountNo = d.AccountNo");

    // Debits add and credits subtract, so a balance in credit is negative: an opening of 1000 with
    // Dr 300 and Cr 450 in the same session gives 850. For an account without lines SUM is NULL,
    // and COALESCE makes it 0 so that the opening still shows. Rows come from SessionBalances, so
    // an account with vouchers but no row in that session is absent; sp_InsertIntoSessionBalances
    // supplies such rows.
    b.add("CREATE VIEW CurrentAccountsBalance AS "
          "SELECT sb.AccountNo, sb.SessionID, sb.OpeningBal, "
          "sb.OpeningBal + COALESCE((SELECT SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END) "
          "FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID "
          "WHERE d.AccountNo = sb.AccountNo AND v.SessionID = sb.SessionID), 0) AS CurrentBalance "
          "FROM SessionBalances sb");

    // A party's opening is that of its account in the current session.
    b.add("CREATE VIEW vw_PartiesInfo AS "
          "SELECT p.PartyID, p.PartyCode, p.PartyTitle, p.PartyTypeID, p.AreaID, p.SectorID, p.BusinessType, "
          "p.HireDate, p.Address, p.City, p.Country, p.NICNO, p.MobilePhone, p.Email, p.HomePhone, "
          "p.AccountNo, p.ShowIn, p.Description, p.Discontinue, "
          "t.PartyTypeTitle, "
          "CAST(NULL AS VARCHAR(100)) AS AreaTitle, "
          "CAST(NULL AS INTEGER) AS RegionID, "
          "CAST(NULL AS VARCHAR(100)) AS SectorTitle, "
          "(SELECT sb.OpeningBal FROM SessionBalances sb "
          "INNER JOIN SessionInfo s ON s.SessionID = sb.SessionID "
          "WHERE s.CurrentSession = 1 AND sb.AccountNo = p.AccountNo) AS Opening "
          "FROM gen_PartiesInfo p "
          "LEFT JOIN gen_PartyTypesInfo t ON t.PartyTypeID = p.PartyTypeID");

    // Opening is the figure on the product row itself. It does not depend on the session, unlike
    // Opening in vw_PartiesInfo, and is not the opening that StockBalances holds.
    b.add("CREATE VIEW vw_ProductsInfo AS "
          "SELECT p.ProductID, p.ProductCode, p.ProductTitle, p.Description, p.CategoryID, p.UnitID, "
          "p.Opening, p.UnitPrice, p.SalePrice, p.CalculateCommission, p.AssociatedAccouunt, p.Discontinue, "
          "CAST(NULL AS VARCHAR(50)) AS UnitTitle "
          "FROM gen_ProductsInfo p");

    // A purchase line brings its lot in under the purchase's supplier and vehicle; a sales line
    // takes it out under the supplier and vehicle the line carries.
    b.add("CREATE VIEW vw_LotNo AS "
          "SELECT s.SalesID, 'PV-' || CAST(s.SalesVNo AS VARCHAR(20)) AS SalesVNo, s.SalesDate, s.SessionID, "
          "s.Type, s.PartyID, p.PartyTitle, d.ProductID, pr.ProductTitle, d.LotNo, s.VehicleNo, "
          "COALESCE(d.Quantity, 0) AS InQuantity, CAST(0 AS DOUBLE PRECISION) AS OutQuantity, "
          "CAST(0 AS DOUBLE PRECISION) AS OutWeight, d.UnitRate, s.CashReceived "
          "FROM data_SalesDetailInfo d "
          "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
          "LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID "
          "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
          "WHERE s.Type = 'PURCHASE' "
          "UNION ALL "
          "SELECT s.SalesID, 'SV-' || CAST(s.SalesVNo AS VARCHAR(20)), s.SalesDate, s.SessionID, "
          "s.Type, d.PartyID, p.PartyTitle, d.ProductID, pr.ProductTitle, d.LotNo, d.DVehicleNo, "
          "CAST(0 AS DOUBLE PRECISION), COALESCE(d.Quantity, 0), COALESCE(d.Weight, 0), d.UnitRate, "
          "s.CashReceived "
          "FROM data_SalesDetailInfo d "
          "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
          "LEFT JOIN gen_PartiesInfo p ON p.PartyID = d.PartyID "
          "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
          "WHERE s.Type = 'SALES'");
}

// The delete guard's rules whose referring table exists by now. Regions (areas), unit categories
// (units) and the units' other users arrive with the steps that create those tables.
void relationshipRules(Builder& b) {
    // A record of `table` is in use when its `key` value occurs in `foreignTable`.`foreignKey`;
    // `message` is the text for that case.
    struct Rule {
        // The guarded table and key are stored in upper case, while the referring names keep the
        // spelling of their DDL. A case-sensitive lookup therefore has to use upper-cased names.
        const char* table;
        const char* key;
        const char* foreignTable;
        const char* foreignKey;
        const char* message;
    };
    // Each way of referring needs a rule of its own: a party has four, as party, supplier and
    // broker of a document and as party of a line. The GEN_UNITS rule can be stored before its
    // table exists, because the names are only text in TableRelationships.
    static const Rule rules[] = {
        {"GEN_UNITS", "UNITID", "gen_ProductsInfo", "UnitID", "This Unit is Used in Products Information..."},
        {"GEN_PRODUCTSINFO", "PRODUCTID", "data_SalesDetailInfo", "ProductID",
         "This Product is Used in Inventory Documents..."},
        {"GEN_PARTIESINFO", "PARTYID", "data_SalesInfo", "PartyID",
         "This Party is Used in Inventory Documents..."},
        {"GEN_PARTIESINFO", "PARTYID", "data_SalesInfo", "SupplierID",
         "This Party is Used as Supplier in Sales Invoices..."},
        {"GEN_PARTIESINFO", "PARTYID", "data_SalesInfo", "BrokerID",
         "This Party is Used as Broker in Sales Invoices..."},
        {"GEN_PARTIESINFO", "PARTYID", "data_SalesDetailInfo", "PartyID",
         "This Party is Used in Inventory Document Lines..."},
        {"SESSIONINFO", "SESSIONID", "Voucher", "SessionID", "This Session is Used in Accounts Vouchers..."},
        {"SESSIONINFO", "SESSIONID", "data_SalesInfo", "SessionID",
         "This Session is Used in Inventory Documents..."},
        {"SESSIONINFO", "SESSIONID", "DailyBalances", "SessionId",
         "This Session is Used in Daily Closing..."},
    };
    // TableRelationships comes from step 1 and has no unique key, so running these inserts twice
    // would store each rule twice.
    for (const Rule& r : rules)
        b.add("INSERT INTO TableRelationships (TableName, PrimaryKey, ForeignTableName, ForeignKey, "
              "ErrorMessage) "
              "VALUES (?, ?, ?, ?, ?)",
              {QString::fromLatin1(r.table), QString::fromLatin1(r.key), QString::fromLatin1(r.foreignTable),
               QString::fromLatin1(r.foreignKey), QString::fromLatin1(r.message)});
}

} // namespace

// Step 1 must have run, because the new tables reference SessionInfo, Accounts, gen_PartiesInfo
// and gen_ProductsInfo. Within this step the order matters too: voucherTables(), documentTables()
// and partyTypes() come before views(), whose queries read the tables they create.
// relationshipRules() only adds rows to a table of step 1.
std::vector<Statement> step002(db::Driver driver) {
    Builder b(driver);
    voucherTables(b);
    documentTables(b);
    partyTypes(b);
    views(b);
    relationshipRules(b);
    return b.take();
}

} // namespace schema::steps
