// Step 1: the tables of the frame, the ledger's periods and openings, the system component's rights
// tables, the configuration rows, parties, employees, products and the stock openings, with the
// seed rows a new database comes with.
#include "schema/steps/Builder.h"

namespace schema::steps {

namespace {

// Chart of accounts, sessions, working dates and each session's account openings.
void ledgerTables(Builder& b) {
    // ParentAccount carries no foreign key: a root stores 0, which a reference would refuse unless
    // an account 0 existed. AccountNo is given by the writer rather than generated, so the seeds
    // can fix numbers such as 120001. This table has to precede SessionBalances, which references
    // it.
    b.add("CREATE TABLE Accounts ("
          "AccountNo INTEGER NOT NULL PRIMARY KEY, "
          "AccountTitle VARCHAR(100) NOT NULL, "
          "AccountType VARCHAR(20) NOT NULL DEFAULT '', "
          "AccountNature VARCHAR(10) NOT NULL, "
          "ParentAccount INTEGER NOT NULL DEFAULT 0, "
          "AccountLevel INTEGER NOT NULL DEFAULT 0, "
          "Description VARCHAR(100), "
          "Discontinue SMALLINT NOT NULL DEFAULT 0, "
          "ReadOnly SMALLINT NOT NULL DEFAULT 0, "
          "ThroughSystemOnly SMALLINT NOT NULL DEFAULT 0)");
    // Uniqueness is on the upper-cased title: "Cash In Hand" and "CASH IN HAND" cannot both exist,
    // though each title is stored in the case it was typed. A search can use this index only when
    // it compares UPPER(AccountTitle) as well.
    b.add("CREATE UNIQUE INDEX ux_Accounts_Title ON Accounts (UPPER(AccountTitle))");
    // Finds the direct children of an account, such as the rows whose ParentAccount is 100000.
    b.add("CREATE INDEX ix_Accounts_Parent ON Accounts (ParentAccount)");

    // SessionFrom and SessionTo may be NULL, so a reader has to cope with a session that has no
    // dates.
    b.keyed("SessionID", "CREATE TABLE SessionInfo ("
                         "%1, "
                         "SessionTitle VARCHAR(50) NOT NULL, "
                         "SessionFrom DATE, "
                         "SessionTo DATE, "
                         "CurrentSession SMALLINT NOT NULL DEFAULT 0)");
    b.add("CREATE UNIQUE INDEX ux_SessionInfo_Title ON SessionInfo (UPPER(SessionTitle))");
    // Only rows with CurrentSession = 1 enter this partial index, so at most one session is
    // current while any number hold 0. Having no current session is allowed too. To switch
    // sessions, clear the old flag before setting the new one, or the second 1 is refused.
    b.add("CREATE UNIQUE INDEX ux_SessionInfo_Current ON SessionInfo (CurrentSession) "
          "WHERE CurrentSession = 1");

    // A working date must name an existing session, so SessionInfo is created first.
    b.keyed("DailyBalancesID", "CREATE TABLE DailyBalances ("
                               "%1, "
                               "DailyDate DATE NOT NULL, "
                               "CurrentDate SMALLINT NOT NULL DEFAULT 0, "
                               "SessionId INTEGER NOT NULL REFERENCES SessionInfo (SessionID))");
    // A date occurs once in the whole database, not once per session: a day stored under one
    // session cannot be stored again under another.
    b.add("CREATE UNIQUE INDEX ux_DailyBalances_Date ON DailyBalances (DailyDate)");
    // The same partial-index rule as for sessions: at most one day has CurrentDate = 1, so moving
    // on means clearing the old day first.
    b.add("CREATE UNIQUE INDEX ux_DailyBalances_Current ON DailyBalances (CurrentDate) "
          "WHERE CurrentDate = 1");
    // Serves reads of one session's days, and the reference check that runs when a session is
    // deleted.
    b.add("CREATE INDEX ix_DailyBalances_Session ON DailyBalances (SessionId)");

    // An account's number may change (a Detail account renumbered): its openings follow it.
    b.keyed("SessionBalancesID",
            "CREATE TABLE SessionBalances ("
            "%1, "
            "SessionID INTEGER NOT NULL REFERENCES SessionInfo (SessionID), "
            "AccountNo INTEGER NOT NULL REFERENCES Accounts (AccountNo) ON UPDATE CASCADE, "
            "OpeningBal NUMERIC(19,4) NOT NULL DEFAULT 0, "
            "DrAmount NUMERIC(19,4) NOT NULL DEFAULT 0, "
            "CrAmount NUMERIC(19,4) NOT NULL DEFAULT 0)");
    // One opening per session and account. sp_InsertIntoSessionBalances skips the pairs it finds;
    // if two calls run at once, this index refuses the duplicate. As SessionID comes first, it
    // also serves reading a whole session.
    b.add("CREATE UNIQUE INDEX ux_SessionBalances_Pair ON SessionBalances (SessionID, AccountNo)");
    // The pair index starts with SessionID and does not help a lookup by account alone, which the
    // cascade needs when an account is renumbered.
    b.add("CREATE INDEX ix_SessionBalances_Account ON SessionBalances (AccountNo)");
}

// The delete guard's rules, the log-ins and rights of the system component, and the rights-object
// lists that the builder window writes.
void systemTables(Builder& b) {
    // One row is one rule: ForeignTableName.ForeignKey may point at TableName.PrimaryKey, and
    // ErrorMessage is the text for a record still in use. A table may have several rules, so there
    // is no unique key. Step 2 adds the first rows.
    b.add("CREATE TABLE TableRelationships ("
          "TableName VARCHAR(100) NOT NULL, "
          "PrimaryKey VARCHAR(100) NOT NULL, "
          "ForeignTableName VARCHAR(100) NOT NULL, "
          "ForeignKey VARCHAR(100) NOT NULL, "
          "ErrorMessage VARCHAR(255) NOT NULL DEFAULT '')");

    // Created before LoginInfo, whose GroupID references it.
    b.keyed("GroupID", "CREATE TABLE sec_Groups ("
                       "%1, "
                       "GroupName VARCHAR(50) NOT NULL, "
                       "RightsString VARCHAR(1000) NOT NULL DEFAULT '')");
    b.add("CREATE UNIQUE INDEX ux_sec_Groups_Name ON sec_Groups (UPPER(GroupName))");

    // GroupID may be NULL for a log-in without a group, but a value given must exist in
    // sec_Groups. EmployeeCode is unique, so one employee code has at most one log-in; it carries
    // no reference to Employees, which masterTables() creates later.
    b.keyed("LoginID", "CREATE TABLE LoginInfo ("
                       "%1, "
                       "LoginName VARCHAR(50) NOT NULL, "
                       "EmployeeCode INTEGER NOT NULL UNIQUE, "
                       "PasswordHash VARCHAR(255) NOT NULL, "
                       "RightsString VARCHAR(1000) NOT NULL DEFAULT '', "
                       "GroupID INTEGER REFERENCES sec_Groups (GroupID), "
                       "IsAdministrator SMALLINT NOT NULL DEFAULT 0, "
                       "Disabled SMALLINT NOT NULL DEFAULT 0)");
    // Log-in names that differ only in case count as the same name, so "Clerk" blocks "CLERK".
    b.add("CREATE UNIQUE INDEX ux_LoginInfo_Name ON LoginInfo (UPPER(LoginName))");

    // The object's number is its letter's position in a rights string, read as a 16-bit integer.
    b.add("CREATE TABLE sec_RightsObjects ("
          "ObjectId INTEGER NOT NULL PRIMARY KEY CHECK (ObjectId BETWEEN 1 AND 32767), "
          "MenuName VARCHAR(200) NOT NULL, "
          "ObjectName VARCHAR(100) NOT NULL DEFAULT '')");

    // Both lists have the same columns, so one text creates both. The table name is put into the
    // text because a statement cannot take an identifier as a bound value; it comes only from this
    // fixed list.
    for (const char* table : {"RightsObjects", "SUI2_RightsObjects"})
        b.add(QStringLiteral("CREATE TABLE %1 ("
                             "ObjectId INTEGER NOT NULL PRIMARY KEY, "
                             "ObjectName VARCHAR(100), "
                             "ObjectType VARCHAR(20), "
                             "MenuName VARCHAR(100), "
                             "ObjectLetters VARCHAR(10))")
                  .arg(QLatin1String(table)));
}

// The single-row configuration tables. The constant key column lets the database refuse a second row.
void configTables(Builder& b) {
    // A second row fails either way: a key other than 1 breaks the CHECK, and another 1 breaks the
    // primary key. The account columns carry no reference, which lets seedConfiguration() store 0
    // in them. Column spellings such as DefaultOpeiningPrintStyle are the real names, repeated in
    // that function, and have to match there.
    b.add("CREATE TABLE gen_AppConfig ("
          "AppConfigID SMALLINT NOT NULL DEFAULT 1 PRIMARY KEY CHECK (AppConfigID = 1), "
          "Cash INTEGER, "
          "BankAccount INTEGER, "
          "BardanaAccount INTEGER, "
          "CommissionAccount INTEGER, "
          "TulaiAccount INTEGER, "
          "InventoryExpenseAccount INTEGER, "
          "DiscountAccount INTEGER, "
          "StockAccount INTEGER, "
          "KrayaAccount INTEGER, "
          "UtraiAccount INTEGER, "
          "MasjidFundAccount INTEGER, "
          "DlaliAccount INTEGER, "
          "MunshianaAccount INTEGER, "
          "TelephoneAccount INTEGER, "
          "DaraAccount INTEGER, "
          "BrokeryAccount INTEGER, "
          "BhrtiAccount INTEGER, "
          "LoadingAccount INTEGER, "
          "SvKrayaAccount INTEGER, "
          "AutoPrint SMALLINT NOT NULL DEFAULT 0, "
          "AutoPrintSales SMALLINT NOT NULL DEFAULT 0, "
          "ShowBUTitleAsCompanyName SMALLINT NOT NULL DEFAULT 0, "
          "AutoProductPurchaseVoucherPost SMALLINT NOT NULL DEFAULT 0, "
          "AllowDuplicateInAccountsVouchers SMALLINT NOT NULL DEFAULT 0, "
          "AllowDuplicateInSystemVouchers SMALLINT NOT NULL DEFAULT 0, "
          "UseDailyClosingMethod4InvVouchers SMALLINT NOT NULL DEFAULT 0, "
          "UsePartyCodeSectorBase SMALLINT NOT NULL DEFAULT 0, "
          "CashPartyID INTEGER, "
          "CashBusinessUnitID INTEGER, "
          "DefaultOpeiningPrintStyle VARCHAR(20), "
          "DefaultPurchasePrintStyle VARCHAR(20), "
          "DefaultSalesPrintStyle VARCHAR(20), "
          "DefaultDSRPrintStyle VARCHAR(20), "
          "DefaultStockOpeiningPrintStyle VARCHAR(20), "
          "DefaultPurchaseVoucher VARCHAR(20), "
          "DefaultSalesVoucher VARCHAR(20), "
          "DefaultDSRVoucher VARCHAR(20), "
          "BackUpAlias VARCHAR(50))");

    // Twice the profile form's limits, so a text stored with its apostrophes doubled still fits.
    b.add("CREATE TABLE CompanyInfo ("
          "CompanyInfoID SMALLINT NOT NULL DEFAULT 1 PRIMARY KEY CHECK (CompanyInfoID = 1), "
          "CompanyName VARCHAR(120) NOT NULL DEFAULT '', "
          "LetterHeadFooter VARCHAR(300) NOT NULL DEFAULT '', "
          "ContactName VARCHAR(100) NOT NULL DEFAULT '', "
          "CompanyNameUrdu VARCHAR(120) NOT NULL DEFAULT '', "
          "LetterHeadFooterUrdu VARCHAR(300) NOT NULL DEFAULT '')");
}

// Parties, employees and products. Their area, sector, type, staff group, business unit, category
// and unit columns point at master tables of later steps, so they carry no reference yet. A party's
// or product's account is written after the party or product row in the same transaction, and
// removed before it, so those account numbers carry no reference either.
void masterTables(Builder& b) {
    // PartyID is the generated key that documents reference, while PartyCode is a number of its
    // own, so a code can change without touching the documents. AccountNo holds 0 until the
    // party's account has been written.
    b.keyed("PartyID", "CREATE TABLE gen_PartiesInfo ("
                       "%1, "
                       "PartyCode INTEGER NOT NULL, "
                       "PartyTitle VARCHAR(100) NOT NULL, "
                       "PartyTypeID INTEGER, "
                       "AreaID INTEGER, "
                       "SectorID INTEGER, "
                       "BusinessType VARCHAR(100), "
                       "HireDate DATE, "
                       "Address VARCHAR(150), "
                       "City VARCHAR(50), "
                       "Country VARCHAR(50), "
                       "NICNO VARCHAR(20), "
                       "MobilePhone VARCHAR(20), "
                       "Email VARCHAR(30), "
                       "HomePhone VARCHAR(20), "
                       "AccountNo INTEGER NOT NULL DEFAULT 0, "
                       "ShowIn SMALLINT NOT NULL DEFAULT 0, "
                       "Description VARCHAR(100), "
                       "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    // Refuses a second party with the same code, even when two workstations choose the same free
    // number at once.
    b.add("CREATE UNIQUE INDEX ux_gen_PartiesInfo_Code ON gen_PartiesInfo (PartyCode)");
    // Discontinued parties are in this index too, so their titles stay taken, whatever the case.
    b.add("CREATE UNIQUE INDEX ux_gen_PartiesInfo_Title ON gen_PartiesInfo (UPPER(PartyTitle))");
    // Not unique on purpose: several parties can hold the default 0 at the same time.
    b.add("CREATE INDEX ix_gen_PartiesInfo_Account ON gen_PartiesInfo (AccountNo)");

    // HireDate is a TIMESTAMP here but a DATE in gen_PartiesInfo, so comparing it with a plain
    // date has to allow for a time of day. NUMERIC(19,4) holds the salary exactly, to four
    // decimals, where a floating-point column would round.
    b.keyed("EmployeeID", "CREATE TABLE Employees ("
                          "%1, "
                          "EmployeeCode INTEGER NOT NULL, "
                          "EmployeeName VARCHAR(50) NOT NULL, "
                          "StaffGroupID INTEGER, "
                          "BusinessUnitID INTEGER, "
                          "HireDate TIMESTAMP, "
                          "Address VARCHAR(200), "
                          "City VARCHAR(50), "
                          "Country VARCHAR(50), "
                          "NICNO VARCHAR(20), "
                          "MobilePhone VARCHAR(20), "
                          "Email VARCHAR(30), "
                          "HomePhone VARCHAR(20), "
                          "Salesman SMALLINT NOT NULL DEFAULT 0, "
                          "SalariedEmployee SMALLINT NOT NULL DEFAULT 0, "
                          "MonthlySalary NUMERIC(19,4) NOT NULL DEFAULT 0, "
                          "AccountNo INTEGER NOT NULL DEFAULT 0, "
                          "Description VARCHAR(200), "
                          "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    b.add("CREATE UNIQUE INDEX ux_Employees_Code ON Employees (EmployeeCode)");
    // Two employees of the same name need entries that differ in more than case, such as an added
    // initial.
    b.add("CREATE UNIQUE INDEX ux_Employees_Name ON Employees (UPPER(EmployeeName))");

    // Prices are exact NUMERIC values, while the quantity in Opening is floating point.
    // AssociatedAccouunt has no default, unlike AccountNo of parties and employees: a product
    // written without an account holds NULL, which a test for = 0 does not match. The index below
    // and the views of step 2 use the same spelling.
    b.keyed("ProductID", "CREATE TABLE gen_ProductsInfo ("
                         "%1, "
                         "ProductCode INTEGER NOT NULL, "
                         "ProductTitle VARCHAR(100) NOT NULL, "
                         "CategoryID INTEGER, "
                         "UnitID INTEGER, "
                         "Opening DOUBLE PRECISION NOT NULL DEFAULT 0, "
                         "UnitPrice NUMERIC(19,4) NOT NULL DEFAULT 0, "
                         "SalePrice NUMERIC(19,4) NOT NULL DEFAULT 0, "
                         "CalculateCommission SMALLINT NOT NULL DEFAULT 0, "
                         "AssociatedAccouunt INTEGER, "
                         "Description VARCHAR(100), "
                         "Discontinue SMALLINT NOT NULL DEFAULT 0)");
    b.add("CREATE UNIQUE INDEX ux_gen_ProductsInfo_Code ON gen_ProductsInfo (ProductCode)");
    // As with parties, a title is taken in every case variant and stays taken after the product is
    // discontinued.
    b.add("CREATE UNIQUE INDEX ux_gen_ProductsInfo_Title ON gen_ProductsInfo (UPPER(ProductTitle))");
    // Products may share an account or have none, so this index is not unique.
    b.add("CREATE INDEX ix_gen_ProductsInfo_Account ON gen_ProductsInfo (AssociatedAccouunt)");

    // OpeningBal is a quantity here, whereas SessionBalances.OpeningBal is an amount of money.
    // sp_InsertIntoStockBalances does not name StockIn and StockOut, so its rows get 0 there from
    // the defaults. Both referenced tables must already exist at this point.
    b.keyed("StockBalancesID", "CREATE TABLE StockBalances ("
                               "%1, "
                               "SessionID INTEGER NOT NULL REFERENCES SessionInfo (SessionID), "
                               "ProductID INTEGER NOT NULL REFERENCES gen_ProductsInfo (ProductID), "
                               "OpeningBal DOUBLE PRECISION NOT NULL DEFAULT 0, "
                               "OpeningWeight DOUBLE PRECISION NOT NULL DEFAULT 0, "
                               "StockIn DOUBLE PRECISION NOT NULL DEFAULT 0, "
                               "StockOut DOUBLE PRECISION NOT NULL DEFAULT 0)");
    // sp_CurrentStockBalance takes the first row it finds as the opening and depends on this index
    // for there being no second one.
    b.add("CREATE UNIQUE INDEX ux_StockBalances_Pair ON StockBalances (SessionID, ProductID)");
    // Serves lookups by product alone, including the reference check on deleting a product; the
    // pair index leads with SessionID.
    b.add("CREATE INDEX ix_StockBalances_Product ON StockBalances (ProductID)");
}

// No window creates a root account, so the roots come with the database, one per account type in
// the order of the type list, with the cash accounts that the default settings name.
void seedAccounts(Builder& b) {
    // The rows below are initialised by position, so reordering these fields would move values
    // into the wrong columns.
    struct Seed {
        int no;
        const char* title;
        const char* type;
        // "General" for the roots and Cash & Bank, "Detail" for Cash In Hand.
        const char* nature;
        // AccountNo of the account above, or 0 for a root.
        int parent;
        // Depth in the chart, counted from 1: Assets is 1, Cash & Bank 2, Cash In Hand 3.
        int level;
        int readOnly;
    };
    // Type texts are stored exactly as spelled, "ASSESTS" included, so code that compares
    // AccountType has to use the same spelling. seedConfiguration() repeats 120000 and 120001 as
    // plain numbers; no reference would catch a difference, so change both places together.
    static const Seed seeds[] = {
        {100000, "Assets", "ASSESTS", "General", 0, 1, 1},
        {200000, "Liabilities", "LIABILITIES", "General", 0, 1, 1},
        {300000, "Capital", "CAPITAL", "General", 0, 1, 1},
        {400000, "Revenues", "REVENUES", "General", 0, 1, 1},
        {500000, "Expenses", "EXPENSES", "General", 0, 1, 1},
        {120000, "Cash & Bank", "ASSESTS", "General", 100000, 2, 1},
        {120001, "Cash In Hand", "ASSESTS", "Detail", 120000, 3, 0},
    };
    // The eight marks take the eight values in column order. Discontinue and ThroughSystemOnly are
    // literal zeros, so the last mark belongs to ReadOnly and not to the column after Description.
    for (const Seed& s : seeds)
        b.add("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
              "AccountLevel, Description, Discontinue, ReadOnly, ThroughSystemOnly) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, 0)",
              {s.no, QString::fromLatin1(s.title), QString::fromLatin1(s.type), QString::fromLatin1(s.nature),
               s.parent, s.level, QStringLiteral(""), s.readOnly});
}

// The configuration a new database starts with: the settings' own defaults, so that loading the
// row gives what an empty table would.
void seedConfiguration(Builder& b) {
    // The two lists run in parallel: the value at an index belongs to the column at that index.
    // Anything added below must extend both by the same number, or the INSERT binds values to the
    // wrong columns or fails.
    QStringList columns{QStringLiteral("Cash"), QStringLiteral("BankAccount")};
    // Cash is the Detail account Cash In Hand, BankAccount the General account Cash & Bank above
    // it; seedAccounts() creates both.
    QVariantList values{120001, 120000};
    // These columns have no default, so leaving them out would store NULL; 0 is written to mean
    // that no account is set.
    for (const char* account :
         {"BardanaAccount", "CommissionAccount", "TulaiAccount", "InventoryExpenseAccount", "DiscountAccount",
          "StockAccount", "KrayaAccount", "UtraiAccount", "MasjidFundAccount", "DlaliAccount",
          "MunshianaAccount", "TelephoneAccount", "DaraAccount", "BrokeryAccount", "BhrtiAccount",
          "LoadingAccount", "SvKrayaAccount"}) {
        columns << QString::fromLatin1(account);
        values << 0;
    }
    columns << QStringLiteral("CashPartyID") << QStringLiteral("CashBusinessUnitID");
    // CashPartyID gets 0 and CashBusinessUnitID gets 1. Neither column has a reference, so the row
    // can be stored although this step creates no table of business units.
    values << 0 << 1;
    // Five print styles and three voucher styles, which all start with the same text.
    for (const char* style :
         {"DefaultOpeiningPrintStyle", "DefaultPurchasePrintStyle", "DefaultSalesPrintStyle",
          "DefaultDSRPrintStyle", "DefaultStockOpeiningPrintStyle", "DefaultPurchaseVoucher",
          "DefaultSalesVoucher", "DefaultDSRVoucher"}) {
        columns << QString::fromLatin1(style);
        values << QStringLiteral("Style-1");
    }
    // The option flags take their default 0; the backup alias stays NULL until one is chosen.
    QStringList marks;
    // One mark for each column: 2 + 17 + 2 + 8 gives 29. Taking the count from the list keeps the
    // marks right when a column is added.
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // Only the column names, all literals from above, are joined into the text; the values are
    // bound. AppConfigID is not listed, so it takes its default 1, the one value its CHECK admits.
    b.add(QStringLiteral("INSERT INTO gen_AppConfig (%1) VALUES (%2)")
              .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
          values);

    // Naming only the key lets each other column take its default, so the profile has its single
    // row from the start.
    b.add("INSERT INTO CompanyInfo (CompanyInfoID) VALUES (?)", {1});
}

} // namespace

// Nothing runs here: the helpers only append to the list, and the list order is the order of
// execution. ledgerTables() comes first because StockBalances in masterTables() references
// SessionInfo, and the two seed functions come last because their tables must exist.
std::vector<Statement> step001(db::Driver driver) {
    Builder b(driver);
    ledgerTables(b);
    systemTables(b);
    configTables(b);
    masterTables(b);
    seedAccounts(b);
    seedConfiguration(b);
    // take() moves the list out of the builder, so nothing may be added to b afterwards.
    return b.take();
}

} // namespace schema::steps
