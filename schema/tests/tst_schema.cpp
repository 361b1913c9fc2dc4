/*
 * Checks on a real database that the schema's steps build the expected book, bring older books up
 * to it and are undone whole when one fails, and that the constraints and the balance procedures
 * behave. Each case starts from a newly built schema, and the upgrade cases replace it with an
 * empty or older one. The table list near the top feeds the checks of names and columns, and also
 * the text snapshot by which two databases are compared. Steps needed only for a test are appended
 * to a copy of the real list under the next version number.
 */
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "schema/Procedures.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QSqlRecord>
#include <QtTest>
#include <algorithm>
#include <latch>
#include <thread>

using db::Currency;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// Every table of the current schema with every column it must have.
const QList<QPair<QString, QStringList>>& tableColumns() {
    // A step that adds a table must add it here too, because the build test compares the whole set
    // of names. A column left out goes unnoticed, as only the listed ones are selected.
    // SchemaVersion is absent from the list, so the users that need it put it in themselves.
    static const QList<QPair<QString, QStringList>> list{
        {str("Accounts"),
         {str("AccountNo"), str("AccountTitle"), str("AccountType"), str("AccountNature"),
          str("ParentAccount"), str("AccountLevel"), str("Description"), str("Discontinue"), str("ReadOnly"),
          str("ThroughSystemOnly")}},
        {str("SessionInfo"),
         {str("SessionID"), str("SessionTitle"), str("SessionFrom"), str("SessionTo"),
          str("CurrentSession")}},
        {str("DailyBalances"),
         {str("DailyBalancesID"), str("DailyDate"), str("CurrentDate"), str("SessionId")}},
        {str("SessionBalances"),
         {str("SessionBalancesID"), str("SessionID"), str("AccountNo"), str("OpeningBal"), str("DrAmount"),
          str("CrAmount")}},
        {str("TableRelationships"),
         {str("TableName"), str("PrimaryKey"), str("ForeignTableName"), str("ForeignKey"),
          str("ErrorMessage")}},
        {str("sec_Groups"), {str("GroupID"), str("GroupName"), str("RightsString")}},
        {str("LoginInfo"),
         {str("LoginID"), str("LoginName"), str("EmployeeCode"), str("PasswordHash"), str("RightsString"),
          str("GroupID"), str("IsAdministrator"), str("Disabled")}},
        {str("sec_RightsObjects"), {str("ObjectId"), str("MenuName"), str("ObjectName")}},
        {str("RightsObjects"),
         {str("ObjectId"), str("ObjectName"), str("ObjectType"), str("MenuName"), str("ObjectLetters")}},
        {str("SUI2_RightsObjects"),
         {str("ObjectId"), str("ObjectName"), str("ObjectType"), str("MenuName"), str("ObjectLetters")}},
        {str("gen_AppConfig"),
         {str("Cash"),
          str("BankAccount"),
          str("BardanaAccount"),
          str("CommissionAccount"),
          str("TulaiAccount"),
          str("InventoryExpenseAccount"),
          str("DiscountAccount"),
          str("StockAccount"),
          str("KrayaAccount"),
          str("UtraiAccount"),
          str("MasjidFundAccount"),
          str("DlaliAccount"),
          str("MunshianaAccount"),
          str("TelephoneAccount"),
          str("DaraAccount"),
          str("BrokeryAccount"),
          str("BhrtiAccount"),
          str("LoadingAccount"),
          str("SvKrayaAccount"),
          str("AutoPrint"),
          str("AutoPrintSales"),
          str("ShowBUTitleAsCompanyName"),
          str("AutoProductPurchaseVoucherPost"),
          str("AllowDuplicateInAccountsVouchers"),
          str("AllowDuplicateInSystemVouchers"),
          str("UseDailyClosingMethod4InvVouchers"),
          str("UsePartyCodeSectorBase"),
          str("CashPartyID"),
          str("CashBusinessUnitID"),
          str("DefaultOpeiningPrintStyle"),
          str("DefaultPurchasePrintStyle"),
          str("DefaultSalesPrintStyle"),
          str("DefaultDSRPrintStyle"),
          str("DefaultStockOpeiningPrintStyle"),
          str("DefaultPurchaseVoucher"),
          str("DefaultSalesVoucher"),
          str("DefaultDSRVoucher"),
          str("BackUpAlias")}},
        {str("CompanyInfo"),
         {str("CompanyName"), str("LetterHeadFooter"), str("ContactName"), str("CompanyNameUrdu"),
          str("LetterHeadFooterUrdu")}},
        {str("gen_PartiesInfo"),
         {str("PartyID"), str("PartyCode"), str("PartyTitle"), str("PartyTypeID"), str("AreaID"),
          str("SectorID"), str("BusinessType"), str("HireDate"), str("Address"), str("City"), str("Country"),
          str("NICNO"), str("MobilePhone"), str("Email"), str("HomePhone"), str("AccountNo"), str("ShowIn"),
          str("Description"), str("Discontinue")}},
        {str("Employees"),
         {str("EmployeeID"), str("EmployeeCode"), str("EmployeeName"), str("StaffGroupID"),
          str("BusinessUnitID"), str("HireDate"), str("Address"), str("City"), str("Country"), str("NICNO"),
          str("MobilePhone"), str("Email"), str("HomePhone"), str("Salesman"), str("SalariedEmployee"),
          str("MonthlySalary"), str("AccountNo"), str("Description"), str("Discontinue")}},
        {str("gen_ProductsInfo"),
         {str("ProductID"), str("ProductCode"), str("ProductTitle"), str("CategoryID"), str("UnitID"),
          str("Opening"), str("UnitPrice"), str("SalePrice"), str("CalculateCommission"),
          str("AssociatedAccouunt"), str("Description"), str("Discontinue")}},
        {str("StockBalances"),
         {str("StockBalancesID"), str("SessionID"), str("ProductID"), str("OpeningBal"), str("OpeningWeight"),
          str("StockIn"), str("StockOut")}},
        {str("Voucher"),
         {str("VoucherID"), str("VoucherNo"), str("VoucherDate"), str("SessionID"), str("BusinessUnitID"),
          str("BankId"), str("DailyBalancesID"), str("Description"), str("ReadOnly"),
          str("PostedByClosing")}},
        {str("VoucherDetails"),
         {str("VoucherDetailID"), str("VoucherID"), str("AccountNo"), str("Amount"), str("DrOrCr"),
          str("Description"), str("SessionID"), str("VoucherDate")}},
        {str("AccountDayBalances"),
         {str("SessionID"), str("AccountNo"), str("BalanceDate"), str("Debit"), str("Credit")}},
        {str("data_SalesInfo"), {str("SalesID"),
                                 str("Type"),
                                 str("SalesVNo"),
                                 str("SalesDate"),
                                 str("SessionID"),
                                 str("BusinessUnitID"),
                                 str("PartyID"),
                                 str("SupplierID"),
                                 str("BrokerID"),
                                 str("TransporterID"),
                                 str("EmployeeID"),
                                 str("BillDate"),
                                 str("BillNo"),
                                 str("BilityNo"),
                                 str("VehicleNo"),
                                 str("Description"),
                                 str("CustomerName"),
                                 str("TotalAmount"),
                                 str("Bardana"),
                                 str("Commission"),
                                 str("Tulai"),
                                 str("Dlali"),
                                 str("Munshiana"),
                                 str("Telephone"),
                                 str("Dara"),
                                 str("MasjidFund"),
                                 str("Expense"),
                                 str("Freight"),
                                 str("GrossAmount"),
                                 str("SpecicalDiscount"),
                                 str("CashReceived"),
                                 str("Difference"),
                                 str("DSRID"),
                                 str("ReadOnly"),
                                 str("AccountVoucherID"),
                                 str("CashVoucherID"),
                                 str("PurchaseID")}},
        {str("data_SalesDetailInfo"),
         {str("SalesDetailID"), str("SalesID"), str("ProductID"), str("Quantity"), str("Weight"),
          str("UnitRate"), str("Amount"), str("PartyID"), str("InOrOut"), str("LotNo"), str("DVehicleNo"),
          str("DDate"), str("AmountAcc"), str("SessionID"), str("FromSalesID"), str("FromSalesDetailID")}},
        {str("data_DocumentCounts"),
         {str("Type"), str("SessionID"), str("InSummary"), str("OwnMaster"), str("Documents")}},
        {str("gen_PartyTypesInfo"),
         {str("PartyTypeID"), str("PartyTypeTitle"), str("Description"), str("Discontinue"),
          str("AssociatedAccouunt")}},
        {str("gen_BusinessUnitsInfo"),
         {str("BusinessUnitID"), str("BusinessUnitTitle"), str("BusinessUnitType"), str("Description"),
          str("Discontinue")}},
        {str("data_ProductOutflows"),
         {str("ProductOutflowId"), str("OutflowDate"), str("SourceId"), str("Source"), str("ProductId"),
          str("Qty"), str("Rate"), str("SessionID"), str("BusinessUnitID"), str("StockHolderID"),
          str("IsDeleted")}},
        {str("data_EmpAdvanceInfo"),
         {str("AdvanceID"), str("AccountVoucherID"), str("AdvanceType"), str("AdvanceVNo")}},
        {str("data_EmpSalaryInfo"),
         {str("SalaryID"), str("AccountVoucherID"), str("SalaryVNo"), str("SessionID"), str("BusinessUnitID"),
          str("SalaryDate")}},
        {str("gen_RegionInfo"),
         {str("RegionID"), str("RegionTitle"), str("Description"), str("Discontinue")}},
        {str("gen_AreaInfo"),
         {str("AreaID"), str("AreaTitle"), str("RegionID"), str("Description"), str("Discontinue")}},
        {str("gen_SectorInfo"),
         {str("SectorID"), str("SectorTitle"), str("AreaID"), str("Description"), str("Discontinue")}},
        {str("gen_CarrierInfo"),
         {str("TransporterID"), str("CarrierCode"), str("CarrierTitle"), str("ServiceCompany"),
          str("ContactPerson"), str("PhoneNo"), str("NTNNo"), str("Description"), str("Discontinue")}},
        {str("gen_CategoryInfo"),
         {str("CategoryID"), str("CategoryCode"), str("CategoryTitle"), str("Description"),
          str("Discontinue")}},
        {str("gen_UnitCategoriesInfo"),
         {str("UnitCategoryId"), str("UnitCategory"), str("Remarks"), str("Discontinue")}},
        {str("gen_Units"),
         {str("UnitId"), str("UnitTitle"), str("UnitCategoryId"), str("Scale"), str("Description"),
          str("Discontinue")}},
        {str("gen_StaffGroups"), {str("StaffGroupID"), str("StaffGroupTitle"), str("Discontinue")}},
        {str("EmployeeCodeMark"), {str("MarkID"), str("HighestCode")}},
    };
    return list;
}

// Also used to read a single number such as an account setting. A null value converts to 0, so
// where null and 0 must be told apart the test has to check for null itself.
int count(const QString& sql, const QVariantList& params = {}) {
    return db::scalar(sql, params).toInt();
}

using testsupport::refused;

using testsupport::fixture::addProduct;
using testsupport::fixture::addSessionRow;

// The account goes under the seeded group 120000, which is at level 2, hence level 3 here. Its
// type is spelled as in the seeded rows.
void addDetailAccount(int no, const QString& title) {
    db::exec(str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
                 "AccountLevel) VALUES (?, ?, 'ASSESTS', 'Detail', 120000, 3)"),
             {no, title});
}

// Brings names to the form and order of testsupport::tableNames, so that the two lists can be
// compared whole. Sorting has to follow the lower-casing: as written, Voucher comes before
// sec_Groups, but voucher comes after sec_groups.
QStringList lowered(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        if (!n.startsWith(QLatin1String("sqlite_"))) // SQLite's own bookkeeping
            out << n.toLower();
    std::sort(out.begin(), out.end());
    return out;
}

// What a database holds, as text: its tables, indexes, columns and rows.
QStringList snapshot() {
    // Two snapshots are equal only if names, column order and cell values all agree, so a value
    // that differed from one build to the next would break the comparisons between builds. Views
    // are not part of it.
    QStringList out;
    out << str("tables: ") + testsupport::tableNames().join(str(","));
    out << str("indexes: ") + testsupport::indexNames().join(str(","));
    QList<QString> tables{str("SchemaVersion")};
    for (const auto& t : tableColumns())
        tables << t.first;
    for (const QString& table : tables) {
        // Selecting * rather than the listed columns brings in columns that the list above does
        // not name, so a difference in those shows too.
        auto rs = db::Recordset::open(str("SELECT * FROM ") + table);
        QStringList columns;
        for (int c = 0; c < rs.fieldCount(); ++c)
            columns << rs.fieldName(c).toLower();
        out << table + str(": ") + columns.join(str(","));
        QStringList rows;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            // A null is written as a word, since its toString would be empty and look the same as
            // an empty text.
            for (int c = 0; c < rs.fieldCount(); ++c)
                cells << (rs.value(c).isNull() ? str("NULL") : rs.value(c).toString());
            rows << cells.join(str("|"));
        }
        // The query has no ORDER BY and the database may return rows in any order, so they are
        // sorted before being compared.
        rows.sort();
        out << rows;
    }
    return out;
}

// A working step for the upgrade tests: one new table with one row. It has no IF NOT EXISTS, so
// taking it twice on the same book raises an error instead of passing unseen.
std::vector<schema::Statement> extraTableStep(db::Driver driver) {
    return {
        {str("CREATE TABLE Extra (%1, Note VARCHAR(20))").arg(schema::keyColumn(str("ExtraID"), driver)), {}},
        {str("INSERT INTO Extra (Note) VALUES (?)"), {str("first")}}};
}

// Three statements that succeed on a built book (a new table, a changed setting, a new account)
// come before one that fails on a table that does not exist, so the rollback has both structure
// and data to undo. On an empty database the failure comes earlier, at the UPDATE, when only Extra
// has been made.
std::vector<schema::Statement> brokenStep(db::Driver driver) {
    return {
        {str("CREATE TABLE Extra (%1, Note VARCHAR(20))").arg(schema::keyColumn(str("ExtraID"), driver)), {}},
        {str("UPDATE gen_AppConfig SET Cash = ?"), {999999}},
        {str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature) VALUES (?, ?, ?)"),
         {160000, str("Bank Accounts"), str("General")}},
        {str("INSERT INTO NoSuchTable (Id) VALUES (?)"), {1}}};
}

// Case is ignored because PostgreSQL folds unquoted names to lower case while SQLite keeps them as
// written.
bool hasTable(const QString& name) {
    const QStringList tables = db::shared().tables();
    return std::any_of(tables.begin(), tables.end(),
                       [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
}

// No key is given: the first session put into a new book gets SessionID 1, and the constraint rows
// below count on that number.
const char* kSession1 = "INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                        "VALUES ('Session 2025', '2025-07-01', '2026-06-30', 1)";
// Gets SessionID 2 when it runs after kSession1. It is not current, so the two can stand together
// under the rule of one current session.
const char* kSession2 = "INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                        "VALUES ('Session 2024', '2024-07-01', '2025-06-30', 0)";
// The first product of a new book gets ProductID 1, which the stock rows below refer to.
const char* kProduct1 = "INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) VALUES (1, 'Rice Basmati')";

} // namespace

// The cases go from the build and its seed through the constraints and stored values to upgrades,
// failures and the two balance procedures. A function ending in _data supplies the rows for its
// namesake.
class TestSchema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt calls this before each test function and again before each of its data rows, so nothing a
    // case writes reaches the next one, and generated keys start at 1 each time.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    // Runs once, after the last case.
    void cleanupTestCase() { db::closeShared(); }

    void buildGivesCurrentVersionAndEveryTable() {
        // The current version is not kept as a separate number: it must equal that of the last
        // step in the list, so appending a step raises it.
        QCOMPARE(schema::currentVersion(), schema::allSteps().back().version);
        // With the list's 34 steps this means a stored version of 34, and below it 34 rows of
        // which the lowest is 1.
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        // One row per step, each recording its version.
        QCOMPARE(count(str("SELECT COUNT(*) FROM SchemaVersion")), schema::currentVersion());
        QCOMPARE(count(str("SELECT MIN(Version) FROM SchemaVersion")), 1);

        // The version table has no entry in tableColumns, so it is put in by hand.
        QStringList expected{str("SchemaVersion")};
        for (const auto& t : tableColumns())
            expected << t.first;
        // The whole lists are compared, so an unexpected table fails the test just as a missing
        // one does.
        QCOMPARE(testsupport::tableNames(), lowered(expected));
    }

    // One data row for each table, named after it, so that a failure tells which table is wrong
    // and the others are still checked.
    void tableHasItsColumns_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        for (const auto& t : tableColumns())
            QTest::newRow(qPrintable(t.first)) << t.first << t.second;
    }
    void tableHasItsColumns() {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        // The condition lets no row through, but the database still has to resolve each column
        // name, so one missing column makes the statement fail. The error is caught to report the
        // database's own message, which names the column.
        try {
            // The names come from the fixed list above.
            auto q = db::run(str("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns.join(str(", ")), table));
            QCOMPARE(q.record().count(), columns.size());
        } catch (const db::DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // Levels follow the parents: a top account has parent 0 and level 1, the groups under it have
    // level 2, and 120001 under 120000 has level 3. That one is also the only Detail account and
    // the only one not read-only.
    void seedAccount_data() {
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nature");
        QTest::addColumn<int>("parent");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("assets") << 100000 << str("Assets") << str("ASSESTS") << str("General") << 0 << 1
                                << true;
        QTest::newRow("liabilities") << 200000 << str("Liabilities") << str("LIABILITIES") << str("General")
                                     << 0 << 1 << true;
        QTest::newRow("capital") << 300000 << str("Capital") << str("CAPITAL") << str("General") << 0 << 1
                                 << true;
        QTest::newRow("revenues") << 400000 << str("Revenues") << str("REVENUES") << str("General") << 0 << 1
                                  << true;
        QTest::newRow("expenses") << 500000 << str("Expenses") << str("EXPENSES") << str("General") << 0 << 1
                                  << true;
        QTest::newRow("cash and bank")
            << 120000 << str("Cash & Bank") << str("ASSESTS") << str("General") << 100000 << 2 << true;
        QTest::newRow("cash in hand")
            << 120001 << str("Cash In Hand") << str("ASSESTS") << str("Detail") << 120000 << 3 << false;
        QTest::newRow("customers") << 130000 << str("Customers") << str("ASSESTS") << str("General") << 100000
                                   << 2 << true;
        QTest::newRow("both") << 140000 << str("Both") << str("ASSESTS") << str("General") << 100000 << 2
                              << true;
        QTest::newRow("stock") << 150000 << str("Stock") << str("ASSESTS") << str("General") << 100000 << 2
                               << true;
        QTest::newRow("suppliers") << 210000 << str("Suppliers") << str("LIABILITIES") << str("General")
                                   << 200000 << 2 << true;
    }
    void seedAccount() {
        QFETCH(int, no);
        QFETCH(QString, title);
        QFETCH(QString, type);
        QFETCH(QString, nature);
        QFETCH(int, parent);
        QFETCH(int, level);
        QFETCH(bool, readOnly);
        auto rs = db::Recordset::open(str("SELECT * FROM Accounts WHERE AccountNo = ?"), {no});
        // Checked before the fields, so that a missing account is reported as such and not as a
        // wrong title.
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(str("AccountTitle")), title);
        QCOMPARE(rs.text(str("AccountType")), type);
        QCOMPARE(rs.text(str("AccountNature")), nature);
        QCOMPARE(rs.integer(str("ParentAccount")), parent);
        QCOMPARE(rs.integer(str("AccountLevel")), level);
        QCOMPARE(rs.flag(str("ReadOnly")), readOnly);
        // Neither flag has a column in the data because both are off for each seeded account.
        QCOMPARE(rs.flag(str("Discontinue")), false);
        QCOMPARE(rs.flag(str("ThroughSystemOnly")), false);
    }

    void seedHoldsNothingElse() {
        // The same number as the data rows of seedAccount: those prove that each expected account
        // is there, and this that no other is.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts")), 11);
        // The party types the rest of the program looks up by title, and a few staff groups.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartyTypesInfo")), 3);
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_StaffGroups")), 3);
        // These must be empty in a new book. A table name cannot be bound as a parameter, so it is
        // joined to the text, which is possible because the names are fixed here.
        for (const char* table :
             {"SessionInfo", "DailyBalances", "SessionBalances", "StockBalances", "LoginInfo", "sec_Groups",
              "gen_PartiesInfo", "Employees", "gen_ProductsInfo", "Voucher", "VoucherDetails",
              "data_SalesInfo", "data_SalesDetailInfo", "data_DocumentCounts", "data_EmpAdvanceInfo",
              "data_EmpSalaryInfo"})
            QCOMPARE(count(str("SELECT COUNT(*) FROM ") + str(table)), 0);
        // One business unit, so the bank vouchers open on a new book.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_BusinessUnitsInfo WHERE Discontinue = 0")), 1);
    }

    void seedConfigurationHoldsTheDefaults() {
        auto rs = db::Recordset::open(str("SELECT * FROM gen_AppConfig"));
        // One row exactly, as the rest of the program's settings are columns of it; the constraint
        // test shows a second row refused.
        QCOMPARE(rs.recordCount(), 1);
        // These three settings point at seeded accounts: cash in hand, its group, and stock.
        QCOMPARE(rs.integer(str("Cash")), 120001);
        QCOMPARE(rs.integer(str("BankAccount")), 120000);
        QCOMPARE(rs.integer(str("StockAccount")), 150000);
        for (const char* account :
             {"BardanaAccount", "CommissionAccount", "TulaiAccount", "InventoryExpenseAccount",
              "DiscountAccount", "KrayaAccount", "UtraiAccount", "MasjidFundAccount", "DlaliAccount",
              "MunshianaAccount", "TelephoneAccount", "DaraAccount", "BrokeryAccount", "BhrtiAccount",
              "LoadingAccount", "SvKrayaAccount", "CashPartyID"}) {
            // Null is checked apart from the value, so that a column left empty cannot pass for a
            // stored 0. The column's name is the failure message, since the line number is the
            // same for the whole loop.
            QVERIFY2(!rs.isNull(str(account)), account);
            QCOMPARE(rs.integer(str(account)), 0);
        }
        QCOMPARE(rs.integer(str("CashBusinessUnitID")), 1);
        for (const char* flag :
             {"AutoPrint", "AutoPrintSales", "ShowBUTitleAsCompanyName", "AutoProductPurchaseVoucherPost",
              "AllowDuplicateInAccountsVouchers", "AllowDuplicateInSystemVouchers",
              "UseDailyClosingMethod4InvVouchers", "UsePartyCodeSectorBase"}) {
            // As with the accounts, a flag must be stored as off and not merely be absent.
            QVERIFY2(!rs.isNull(str(flag)), flag);
            QCOMPARE(rs.flag(str(flag)), false);
        }
        for (const char* style :
             {"DefaultOpeiningPrintStyle", "DefaultPurchasePrintStyle", "DefaultSalesPrintStyle",
              "DefaultDSRPrintStyle", "DefaultStockOpeiningPrintStyle", "DefaultPurchaseVoucher",
              "DefaultSalesVoucher", "DefaultDSRVoucher"})
            QCOMPARE(rs.text(str(style)), str("Style-1"));
        // Unlike the settings above, this one has no default and must stay null.
        QVERIFY(rs.isNull(str("BackUpAlias")));

        // No company profile until the company window's first save.
        QCOMPARE(count(str("SELECT COUNT(*) FROM CompanyInfo")), 0);
    }

    // An older book loses the blank profile row its first step made, and keeps one with any text.
    void blankCompanyProfileGoesOnUpgrade_data() {
        // The blank case uses two spaces rather than an empty text, so the step has to look past
        // spaces when it decides that a profile holds nothing.
        QTest::addColumn<QString>("contact");
        QTest::addColumn<int>("rows");
        QTest::newRow("blank") << "  " << 0;
        QTest::newRow("with a contact") << "Aslam" << 1;
    }
    void blankCompanyProfileGoesOnUpgrade() {
        QFETCH(QString, contact);
        QFETCH(int, rows);
        // At version 11 the profile row is still there, as the next check confirms, so its removal
        // belongs to a later step.
        testsupport::openAtVersion(11);
        QCOMPARE(count(str("SELECT COUNT(*) FROM CompanyInfo")), 1);
        db::exec(str("UPDATE CompanyInfo SET ContactName = ?"), {contact});
        // The whole list may be passed to an older book: the steps it has already recorded are
        // passed over, so here the work starts at version 12.
        schema::applySteps(db::shared(), schema::allSteps());
        QCOMPARE(count(str("SELECT COUNT(*) FROM CompanyInfo")), rows);
    }

    // Each row gives statements that prepare the book, the statement under test, and whether the
    // database must refuse it. The rows that expect acceptance matter as much as the others: they
    // show that a constraint is not wider than its rule.
    void constraint_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("refusedExpected");
        // Only the title and the current flag are given, so that a refusal can come from nothing
        // but these two.
        const auto sessionRow = [](const char* title, int current) {
            return str("INSERT INTO SessionInfo (SessionTitle, CurrentSession) VALUES ('%1', %2)")
                .arg(str(title))
                .arg(current);
        };
        // The session number is written as it stands, so a row may name a session that the setup
        // did not create.
        const auto dateRow = [](const char* date, int current, int session) {
            return str("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES ('%1', %2, %3)")
                .arg(str(date))
                .arg(current)
                .arg(session);
        };
        // The amounts are left out, as the rules tested concern only the pair of session and
        // account.
        const auto opening = [](int session, int account) {
            return str("INSERT INTO SessionBalances (SessionID, AccountNo) VALUES (%1, %2)")
                .arg(session)
                .arg(account);
        };
        const auto stock = [](int session, int product) {
            return str("INSERT INTO StockBalances (SessionID, ProductID) VALUES (%1, %2)")
                .arg(session)
                .arg(product);
        };
        // In these templates each arg call fills the lowest-numbered marker still left, so the
        // calls must follow the order of the numbers.
        const QString party = str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle) VALUES (%1, '%2')");
        const QString product =
            str("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) VALUES (%1, '%2')");
        const QString employee = str("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (%1, '%2')");
        // The third marker stands outside quotes, so that the word NULL gives a log-in without a
        // group and a number gives a reference to one. The employee code needs no employee behind
        // it: the setups below insert log-ins for code 1 with no such row.
        const QString login = str("INSERT INTO LoginInfo (LoginName, EmployeeCode, PasswordHash, GroupID) "
                                  "VALUES ('%1', %2, 'x', %3)");
        const QString group = str("INSERT INTO sec_Groups (GroupName) VALUES ('%1')");
        const QString rightsObject =
            str("INSERT INTO sec_RightsObjects (ObjectId, MenuName) VALUES (%1, 'm')");
        const QString account = str("INSERT INTO Accounts (AccountNo, AccountTitle, AccountNature) "
                                    "VALUES (%1, '%2', 'Detail')");

        // At most one session may have the current flag set.
        QTest::newRow("second current session")
            << QStringList{sessionRow("Session 2024", 1)} << sessionRow("Session 2025", 1) << true;
        // The rule covers the set flag only: any number of sessions may have it at 0.
        QTest::newRow("closed sessions beside the current one")
            << QStringList{sessionRow("Session 2024", 1), sessionRow("Session 2023", 0)}
            << sessionRow("Session 2022", 0) << false;
        QTest::newRow("session title differing in case")
            << QStringList{sessionRow("Session 2024", 0)} << sessionRow("SESSION 2024", 0) << true;
        // The dates differ, so only the second current flag can be the cause of the refusal.
        QTest::newRow("second current working date")
            << QStringList{kSession1, dateRow("2025-07-01", 1, 1)} << dateRow("2025-07-02", 1, 1) << true;
        // An earlier date may be added after a later one, as long as it is not the current one.
        QTest::newRow("earlier working dates beside the current one")
            << QStringList{kSession1, dateRow("2025-07-01", 0, 1), dateRow("2025-07-02", 1, 1)}
            << dateRow("2025-06-30", 0, 1) << false;
        // Both rows have the current flag at 0, which leaves the repeated date as the reason.
        QTest::newRow("working date twice")
            << QStringList{kSession1, dateRow("2025-07-01", 0, 1)} << dateRow("2025-07-01", 0, 1) << true;
        // SQLite enforces foreign keys only on a connection that has them switched on, so this and
        // the other rows naming something absent also guard the way the connection is opened.
        QTest::newRow("working date of no session") << QStringList{} << dateRow("2025-07-01", 1, 1) << true;
        // The number 120002 is free, so the refusal comes from the title, which matches the seeded
        // Cash In Hand except in case.
        QTest::newRow("account title differing in case")
            << QStringList{} << account.arg(120002).arg(str("CASH IN HAND")) << true;
        // The reverse of the row above: a free title with a number that the seed has taken.
        QTest::newRow("account number taken")
            << QStringList{} << account.arg(120001).arg(str("Petty Cash")) << true;
        QTest::newRow("opening twice in a session")
            << QStringList{kSession1, opening(1, 120001)} << opening(1, 120001) << true;
        // The same account may have an opening in each session; only the pair must be unique.
        QTest::newRow("opening in another session")
            << QStringList{kSession1, kSession2, opening(1, 120001)} << opening(2, 120001) << false;
        // The session exists, so the missing account is the cause. The next row turns it round,
        // with a seeded account and a session 7 that nobody made.
        QTest::newRow("opening of no account") << QStringList{kSession1} << opening(1, 654321) << true;
        QTest::newRow("opening of no session") << QStringList{} << opening(7, 120001) << true;
        // An account cannot be deleted from under its openings; the amounts would otherwise be
        // lost or left without an owner.
        QTest::newRow("account with openings deleted")
            << QStringList{kSession1, opening(1, 120001)}
            << str("DELETE FROM Accounts WHERE AccountNo = 120001") << true;
        // Session and product both exist, so what is refused is the second row for the same pair.
        QTest::newRow("stock row twice in a session")
            << QStringList{kSession1, kProduct1, stock(1, 1)} << stock(1, 1) << true;
        QTest::newRow("stock row of no product") << QStringList{kSession1} << stock(1, 5) << true;
        QTest::newRow("stock row of no session") << QStringList{kProduct1} << stock(5, 1) << true;
        // The statement has no condition, but the book holds one product, and its stock row is
        // enough to stop the delete.
        QTest::newRow("product with stock rows deleted")
            << QStringList{kSession1, kProduct1, stock(1, 1)} << str("DELETE FROM gen_ProductsInfo") << true;
        // In the pairs from here to the employees, one row repeats the code with a new name and
        // the other repeats the name in another case with a new code. Each refusal can thus be put
        // down to one rule.
        QTest::newRow("party code taken") << QStringList{party.arg(1).arg(str("Akram Traders"))}
                                          << party.arg(1).arg(str("Bashir Sons")) << true;
        QTest::newRow("party title differing in case") << QStringList{party.arg(1).arg(str("Akram Traders"))}
                                                       << party.arg(2).arg(str("AKRAM traders")) << true;
        QTest::newRow("product code taken")
            << QStringList{product.arg(7).arg(str("Rice"))} << product.arg(7).arg(str("Wheat")) << true;
        QTest::newRow("product title differing in case")
            << QStringList{product.arg(7).arg(str("Rice"))} << product.arg(8).arg(str("RICE")) << true;
        QTest::newRow("employee code taken") << QStringList{employee.arg(1).arg(str("Administrator"))}
                                             << employee.arg(1).arg(str("Salim")) << true;
        QTest::newRow("employee name differing in case")
            << QStringList{employee.arg(1).arg(str("Salim"))} << employee.arg(2).arg(str("SALIM")) << true;
        // The employee codes differ, so the name alone collides.
        QTest::newRow("log-in name differing in case")
            << QStringList{login.arg(str("admin")).arg(1).arg(str("NULL"))}
            << login.arg(str("ADMIN")).arg(2).arg(str("NULL")) << true;
        // The names differ here, so it is the repeated employee code that is refused.
        QTest::newRow("second log-in of an employee")
            << QStringList{login.arg(str("admin")).arg(1).arg(str("NULL"))}
            << login.arg(str("other")).arg(1).arg(str("NULL")) << true;
        // Group 4 does not exist, and that is refused. Having no group is allowed, as the setups
        // above insert log-ins with a null one.
        QTest::newRow("log-in in no group") << QStringList{} << login.arg(str("admin")).arg(1).arg(4) << true;
        // The setup's group is the first in a new book and so gets number 1.
        QTest::newRow("log-in in a group")
            << QStringList{group.arg(str("Clerks"))} << login.arg(str("admin")).arg(1).arg(1) << false;
        QTest::newRow("group name differing in case")
            << QStringList{group.arg(str("Clerks"))} << group.arg(str("CLERKS")) << true;
        // The number is tried at its edges: 0 is refused, 32767 is still taken and 32768 is
        // refused. SQLite does not limit an integer by its declared type, so there the upper bound
        // needs a constraint of its own.
        QTest::newRow("rights object 0") << QStringList{} << rightsObject.arg(0) << true;
        QTest::newRow("rights object 32767") << QStringList{} << rightsObject.arg(32767) << false;
        QTest::newRow("rights object 32768") << QStringList{} << rightsObject.arg(32768) << true;
        // No setup is needed, since the seed already holds the one row allowed.
        QTest::newRow("second configuration row")
            << QStringList{} << str("INSERT INTO gen_AppConfig (Cash) VALUES (120001)") << true;
        // A new book has no profile, so the setup has to add the first before a second can be
        // refused.
        QTest::newRow("second company profile")
            << QStringList{str("INSERT INTO CompanyInfo (CompanyName) VALUES ('a')")}
            << str("INSERT INTO CompanyInfo (CompanyName) VALUES ('x')") << true;
    }
    void constraint() {
        QFETCH(QStringList, setup);
        QFETCH(QString, statement);
        QFETCH(bool, refusedExpected);
        // The setup must go through, or the statement under test might be refused for want of a
        // row it relies on and pass for the wrong reason.
        for (const QString& s : setup)
            QVERIFY2(!refused(s), qPrintable(s));
        QCOMPARE(refused(statement), refusedExpected);
    }

    // An account's number is also its key, so changing it touches the rows that refer to it.
    void renumberedAccountKeepsItsOpenings() {
        const int session = addSessionRow(str("Session 2025"), true);
        db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (?, ?, ?)"),
                 {session, 120001, Currency::fromString(str("250.5")).toSql()});
        // Only Accounts is named, so the database itself has to carry the new number to the
        // openings. Without that, the update would be refused or would leave the opening under a
        // number that no longer exists.
        db::exec(str("UPDATE Accounts SET AccountNo = ? WHERE AccountNo = ?"), {120005, 120001});
        // Nothing may remain under the old number; the checks after it find the one row, with its
        // amount unchanged, under the new one.
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ?"), {120001}), 0);
        auto rs =
            db::Recordset::open(str("SELECT OpeningBal FROM SessionBalances WHERE AccountNo = ?"), {120005});
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.money(str("OpeningBal")), Currency::fromString(str("250.5")));
    }

    void typesKeepTheirValues() {
        const int session = addSessionRow(str("Session 2025"), true);
        // Sixteen digits, with four after the point. SQLite holds such a number as a double, and
        // at this size neighbouring doubles are about 0.000015 apart, so the fourth place can
        // still be recovered when the value is read as money.
        const Currency big = Currency::fromString(str("123456789012.3456"));
        db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount) VALUES (?, ?, "
                     "?, ?)"),
                 {session, 120001, big.toSql(), Currency::fromString(str("0.0001")).toSql()});
        auto sb = db::Recordset::open(str("SELECT OpeningBal, DrAmount FROM SessionBalances"));
        QCOMPARE(sb.money(str("OpeningBal")), big);
        // The smallest amount that four places can hold must not be rounded away to 0.
        QCOMPARE(sb.money(str("DrAmount")), Currency::fromString(str("0.0001")));

        // The time has hours, minutes and seconds that are not 0, so a column that kept only the
        // date, or dropped the seconds, would be noticed.
        const QDateTime hired(QDate(2024, 3, 5), QTime(14, 30, 15));
        db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName, HireDate, MonthlySalary) VALUES (?, "
                     "?, ?, ?)"),
                 {1, str("Salim"), hired, Currency::fromString(str("45000.75")).toSql()});
        auto e = db::Recordset::open(str("SELECT HireDate, MonthlySalary FROM Employees"));
        QCOMPARE(e.value(str("HireDate")).toDateTime(), hired);
        QCOMPARE(e.money(str("MonthlySalary")), Currency::fromString(str("45000.75")));

        // The stock row needs a product to refer to.
        const int product = addProduct(1, str("Rice"));
        db::exec(str("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) VALUES (?, "
                     "?, ?, ?)"),
                 {session, product, -2.5, 1234.125});
        auto st = db::Recordset::open(str("SELECT OpeningBal, OpeningWeight, StockIn FROM StockBalances"));
        // Quantities are plain doubles, and may be negative. Both -2.5 and 1234.125 are exact in
        // binary, so a difference would come from the storing and not from the conversion.
        QCOMPARE(st.number(str("OpeningBal")), -2.5);
        QCOMPARE(st.number(str("OpeningWeight")), 1234.125);
        // The insert does not mention this column, so the 0 is the table's default.
        QCOMPARE(st.number(str("StockIn")), 0.0);

        db::exec(str("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, ?)"),
                 {QDate(2025, 12, 31), session});
        // The bound date is one day before the stored one, so the row must be found. SQLite has no
        // date type, so the comparison works only if the stored and the bound date take the same
        // form.
        QCOMPARE(db::Recordset::toDate(db::scalar(
                     str("SELECT DailyDate FROM DailyBalances WHERE DailyDate > ?"), {QDate(2025, 12, 30)})),
                 QDate(2025, 12, 31));
    }

    void ensureCurrentOnBuiltDatabaseChangesNothing() {
        // This setting and the account below differ from the seed. If a step that seeds them ran
        // again, the setting would go back to 120001 or the insert would fail, and the snapshot
        // would show it.
        db::exec(str("UPDATE gen_AppConfig SET Cash = ?"), {120009});
        addDetailAccount(120009, str("Petty Cash"));
        // Taken after the changes and before the call, so that it holds the user's values along
        // with the seeded ones.
        const QStringList before = snapshot();
        schema::ensureCurrent(db::shared());
        QCOMPARE(snapshot(), before);
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
    }

    void upgradeFromVersionZeroIsTheBuild() {
        // The database that init built is the expected result; its snapshot has to be taken before
        // openEmpty puts an empty one in its place.
        const QStringList built = snapshot();
        testsupport::openEmpty();
        // An empty database has no version table at all, and must still read as version 0 rather
        // than raise an error, as the upgrade starts from that number.
        QCOMPARE(schema::storedVersion(db::shared()), 0);
        schema::ensureCurrent(db::shared());
        QCOMPARE(snapshot(), built);
    }

    // The other tests get a copy of a schema built once per test program: the copy is the build,
    // and what one case writes stays out of the next case's copy.
    void copiedSchemaIsTheBuiltOne() {
        const QStringList built = snapshot();
        // The snapshot leaves views out, so they are compared by name beside it.
        const QStringList views = testsupport::tableNames(QSql::Views);
        testsupport::openWithSchema();
        QCOMPARE(snapshot(), built);
        QCOMPARE(testsupport::tableNames(QSql::Views), views);
        // Marks the copy with a version that the schema does not have. If the next call handed out
        // the same database again, or had taken this one as its model, the extra row would appear
        // in the last comparison.
        db::exec(str("INSERT INTO SchemaVersion (Version) VALUES (?)"), {schema::currentVersion() + 1});
        testsupport::openWithSchema();
        QCOMPARE(snapshot(), built);
    }

    // Two copies of the program started together on a book to build or upgrade, each on its own
    // connection: one takes the steps while the other waits, then finds them taken; both come up.
    void copiesStartedTogetherTakeTurns_data() {
        QTest::addColumn<bool>("empty"); // else an older book, one step behind
        QTest::newRow("empty book") << true;
        QTest::newRow("older book") << false;
    }
    void copiesStartedTogetherTakeTurns() {
        QFETCH(bool, empty);
        // A copy, because the older-book case appends to it.
        std::vector<schema::Step> list = schema::allSteps();
        if (empty)
            testsupport::openEmpty();
        else
            list.push_back({schema::currentVersion() + 1, &extraTableStep});
        // Both threads count down and then wait for each other, so that neither can finish its
        // steps before the other has begun.
        std::latch started(2);
        QString failures[2];
        // Run by each thread with its own number, which gives it a connection name and a place in
        // failures of its own; no lock is needed because the two write to different elements.
        const auto copy = [&](int n) {
            const QString name = str("copy%1").arg(n);
            try {
                // Qt allows a connection to be used only in the thread that made it, so it is
                // opened here and not before the threads start. Opening comes before the latch, so
                // that the time it takes does not separate the two.
                QSqlDatabase database = testsupport::openSecondConnection(name);
                started.arrive_and_wait();
                schema::applySteps(database, list);
            } catch (const db::DbError& error) {
                // An exception that left the thread's function would end the whole program, so the
                // message is kept and compared after the join.
                failures[n] = error.message();
            }
            // Comes after the try block because the database object must be gone by then: Qt warns
            // when a connection is removed while still in use.
            QSqlDatabase::removeDatabase(name);
        };
        // The threads use local variables by reference, so both are joined before the first
        // QCOMPARE, which returns from the function when it fails.
        std::thread first(copy, 0), second(copy, 1);
        first.join();
        second.join();
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        QCOMPARE(schema::storedVersion(db::shared()), list.back().version);
        // The number of rows equals the version only if each step was recorded once; a step taken
        // by both copies would add a second row or fail.
        QCOMPARE(count(str("SELECT COUNT(*) FROM SchemaVersion")), list.back().version);
        // Likewise 11 accounts mean that the seed went in once.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts")), 11);
        // The added step exists only in the older-book case.
        if (!empty)
            QCOMPARE(count(str("SELECT COUNT(*) FROM Extra")), 1);
    }

    // The book from init is at the current version, so a list with one more step makes it an older
    // book that lacks just that step.
    void olderDatabaseGetsOnlyTheMissingSteps() {
        std::vector<schema::Step> list = schema::allSteps();
        list.push_back({schema::currentVersion() + 1, &extraTableStep});
        schema::applySteps(db::shared(), list);
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion() + 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Extra")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts")), 11); // the earlier steps did not run again
        // The same list again finds its last version stored and has nothing to do; otherwise
        // creating Extra a second time would fail.
        schema::applySteps(db::shared(), list);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Extra")), 1);
    }

    // A step's statements and its version row stand or fall together. A half-taken step would
    // leave a book that neither matches its recorded version nor can take the step again.
    void failedStepIsUndoneWhole() {
        std::vector<schema::Step> list = schema::allSteps();
        list.push_back({schema::currentVersion() + 1, &brokenStep});
        QVERIFY_THROWS_EXCEPTION(db::DbError, schema::applySteps(db::shared(), list));
        // The version and each of the three statements that had succeeded are checked in turn.
        // Both databases can roll back a CREATE TABLE, which is why Extra must be gone as well.
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        QVERIFY(!hasTable(str("Extra")));
        // Back to the seeded value from the 999999 that the step had written.
        QCOMPARE(count(str("SELECT Cash FROM gen_AppConfig")), 120001);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ?"), {160000}), 0);
        // The database stays usable and takes the step once it is mended.
        list.back() = {schema::currentVersion() + 1, &extraTableStep};
        // Creating Extra works only if the failed attempt left no table of that name, and the call
        // as a whole only if no transaction was left open.
        schema::applySteps(db::shared(), list);
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion() + 1);
    }

    void failedFirstStepLeavesTheDatabaseEmpty() {
        testsupport::openEmpty();
        const std::vector<schema::Step> list{{1, &brokenStep}};
        QVERIFY_THROWS_EXCEPTION(db::DbError, schema::applySteps(db::shared(), list));
        QCOMPARE(schema::storedVersion(db::shared()), 0);
        // No table at all may remain, so the version table must go too, not only what the step
        // itself had made.
        QVERIFY(db::shared().tables().isEmpty());
    }

    void misnumberedStepsAreRefusedBeforeAnyWork() {
        std::vector<schema::Step> list = schema::allSteps();
        // Leaves a gap: after version 34 the next step would be 36.
        list.push_back({schema::currentVersion() + 2, &extraTableStep});
        QVERIFY_THROWS_EXCEPTION(db::DbError, schema::applySteps(db::shared(), list));
        // The added step would have been the only one left to take, so the absence of its table
        // shows that the numbers are checked before anything runs.
        QVERIFY(!hasTable(str("Extra")));
    }

    // Building is for an empty database only. The count after it shows that the refusal added no
    // version rows to the existing book.
    void buildRefusesADatabaseWithASchema() {
        QVERIFY_THROWS_EXCEPTION(db::DbError, schema::build(db::shared()));
        QCOMPARE(count(str("SELECT COUNT(*) FROM SchemaVersion")), schema::currentVersion());
    }

    void ensureCurrentRefusesANewerDatabase() {
        // Stands for a book already upgraded by a later program: with 34 steps, it claims version
        // 39.
        db::exec(str("INSERT INTO SchemaVersion (Version) VALUES (?)"), {schema::currentVersion() + 5});
        // This program does not know what the later steps changed, so it has to stop rather than
        // treat the book as current.
        QVERIFY_THROWS_EXCEPTION(db::DbError, schema::ensureCurrent(db::shared()));
    }

    void sessionBalancesGetOneZeroRowPerAccount() {
        const int closed = addSessionRow(str("Session 2024"), false);
        const int current = addSessionRow(str("Session 2025"), true);
        // An opening already written in the session is kept, and gets no second row.
        db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (?, ?, ?)"),
                 {current, 120001, Currency::fromString(str("500")).toSql()});
        // The second round runs on a session that is already filled and must add nothing, so the
        // procedure may be called again at any time.
        for (int round = 0; round < 2; ++round) {
            db::Transaction tx;
            schema::sp_InsertIntoSessionBalances(current);
            tx.commit();
        }
        // One row for each of the 11 seeded accounts, the General ones included.
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {current}), 11);
        // With 11 rows in total, 11 distinct accounts rule out an account that has two rows while
        // another has none.
        QCOMPARE(count(str("SELECT COUNT(DISTINCT AccountNo) FROM SessionBalances WHERE SessionID = ?"),
                       {current}),
                 11);
        // The 11 accounts less 120001, whose opening of 500 was there before.
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ? AND OpeningBal = 0 "
                           "AND DrAmount = 0 AND CrAmount = 0"),
                       {current}),
                 10);
        QCOMPARE(Currency::fromVariant(db::scalar(
                     str("SELECT OpeningBal FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"),
                     {current, 120001})),
                 Currency::fromString(str("500")));
        // Only the session passed in may be filled.
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {closed}), 0);

        // Rows in one session do not stand for another.
        schema::sp_InsertIntoSessionBalances(closed);
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {closed}), 11);

        // It runs inside the caller's transaction: rolled back with it.
        addDetailAccount(120002, str("Petty Cash"));
        {
            // This transaction is left without a commit, so the end of the block rolls it back.
            db::Transaction tx;
            schema::sp_InsertIntoSessionBalances(current);
            // The same connection sees its own uncommitted row: 11 and the new account make 12.
            // After the block the count is 11 again, although the account itself stays.
            QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {current}), 12);
        }
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {current}), 11);
    }

    void stockBalancesGetOneZeroRowPerProduct() {
        const int closed = addSessionRow(str("Session 2024"), false);
        const int current = addSessionRow(str("Session 2025"), true);
        const int rice = addProduct(1, str("Rice"));
        addProduct(2, str("Wheat"));
        addProduct(3, str("Maize"), true); // discontinued products get their row too
        db::exec(str("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) VALUES (?, "
                     "?, ?, ?)"),
                 {current, rice, 5.0, 200.0});
        // Two rounds, so that the second meets rows already there, as with the account openings.
        for (int round = 0; round < 2; ++round) {
            db::Transaction tx;
            schema::sp_InsertIntoStockBalances(current);
            tx.commit();
        }
        // Three products give three rows, the discontinued one among them.
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances WHERE SessionID = ?"), {current}), 3);
        // Rice keeps its opening of 5, which leaves two rows of noughts.
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances WHERE SessionID = ? AND OpeningBal = 0 "
                           "AND OpeningWeight = 0"),
                       {current}),
                 2);
        QCOMPARE(db::scalar(str("SELECT OpeningBal FROM StockBalances WHERE SessionID = ? AND ProductID = ?"),
                            {current, rice})
                     .toDouble(),
                 5.0);
        // The other session stays empty until it is asked for, and then gets its own three rows.
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances WHERE SessionID = ?"), {closed}), 0);
        schema::sp_InsertIntoStockBalances(closed);
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances WHERE SessionID = ?"), {closed}), 3);
    }

    // With no products or accounts to read, the procedures must finish without an error and
    // without a row.
    void proceduresWithNothingToDoAddNothing() {
        const int session = addSessionRow(str("Session 2025"), true);
        schema::sp_InsertIntoStockBalances(session); // no product yet
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances")), 0);
        // Possible only because no opening refers to an account yet; the constraint test shows the
        // delete refused when one does. The order of the two halves does not matter, as stock rows
        // do not depend on accounts.
        db::exec(str("DELETE FROM Accounts"));
        schema::sp_InsertIntoSessionBalances(session);
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances")), 0);
    }
};

// Supplies a main with a core application and no windows, so the tests need no display.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
