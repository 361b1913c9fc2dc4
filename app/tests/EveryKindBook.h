#pragma once
// A small book that holds a record of every window's kind, for the tests that open every window.
#include "documents/core/DocumentStore.h"
#include "frame/core/AppSettings.h"
#include "frame/core/MenuTable.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/Fixture.h"
#include "tests/support/Rights.h"
#include "tests/support/TestDb.h"

#include <QDate>

namespace apptest {

namespace fx = testsupport::fixture;

inline QString bookText(const char* text) {
    return QString::fromUtf8(text);
}

inline const QDate kWorkingDate{2025, 7, 1};

// A document of the kind numbered 1 on the working date, with one line, as the document store keeps
// it.
inline void saveDocument(documents::Series series, const char* type, int session, int party, int product) {
    documents::Fields header;
    header.set("Type", bookText(type))
        .set("SalesVNo", 1)
        .set("SalesDate", kWorkingDate)
        .set("SessionID", session)
        .set("BusinessUnitID", 1)
        .setKey("PartyID", party)
        .set("Description", bookText("First lot of the day"));
    documents::Fields line;
    line.set("ProductID", product).set("Quantity", 2.0).set("Weight", 80.0).set("UnitRate", 100.0);
    line.setMoney("Amount", db::Currency::fromDouble(200.0));
    db::Transaction transaction;
    documents::insertDocument(series, header, {line});
    transaction.commit();
}

// A current session with a supplier, a customer, a salesman, a carrier, two products with their
// openings, a region, area, sector, product category and unit, accounts and a business unit with
// long titles, a saved document of every inventory kind (a purchase, a sale, a daily sales summary,
// a trading voucher, a stock in voucher, a Bejak bill), a cash, bank and journal voucher of each
// kind with Urdu remarks, and an administrator with every right on every menu item.
inline void makeBook() {
    const int session = fx::addCurrentSession();
    const qint64 region = db::insertReturningId(
        bookText("INSERT INTO gen_RegionInfo (RegionTitle) VALUES ('Punjab') RETURNING RegionID"));
    const qint64 area = db::insertReturningId(
        bookText("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('Multan', ?) RETURNING AreaID"),
        {region});
    const qint64 sector = db::insertReturningId(
        bookText(
            "INSERT INTO gen_SectorInfo (SectorTitle, AreaID) VALUES ('Grain Market', ?) RETURNING SectorID"),
        {area});
    const qint64 category = db::insertReturningId(
        bookText("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle) VALUES (1, "
                 "'Grain') RETURNING CategoryID"));
    db::exec(bookText("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES ('Kg', 1, 1)"));
    fx::addAccount(410000, bookText("Trading Income"), 400000, true, {session});
    fx::addAccount(410001, bookText("Commission Income"), 410000, false, {session});
    fx::addAccount(510000, bookText("Office Expenses"), 500000, true, {session});
    fx::addAccount(510001, bookText("Telephone Charges"), 510000, false, {session});
    fx::addAccount(410002, bookText("Munshiana Income"), 410000, false, {session});
    fx::addAccount(220000, bookText("Funds Payable"), 200000, true, {session});
    fx::addAccount(220001, bookText("Masjid Fund Payable"), 220000, false, {session});
    // The configuration names its accounts by their titles.
    db::exec(bookText("UPDATE gen_AppConfig SET CommissionAccount = 410001, TelephoneAccount = 510001, "
                      "MunshianaAccount = 410002, MasjidFundAccount = 220001"));
    fx::addBusinessUnit(bookText("Rashid & Sons Commission Agents"));
    const int supplier = fx::addParty(1, bookText("Ali Traders"), 210001, 210000, session);
    const int customer = fx::addParty(2, bookText("Bashir Store"), 130001, 130000, session);
    db::exec(
        bookText("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1)"));
    db::exec(
        bookText("INSERT INTO gen_CarrierInfo (CarrierCode, CarrierTitle, ServiceCompany, ContactPerson) "
                 "VALUES (1, 'Ghazi Goods', 'Ghazi Goods Transport', 'Nadeem')"));
    int rice = 0;
    // Titles of the length a market's products have: a list shows them whole.
    for (const auto& [code, title] : {std::pair{1, "Rice"}, std::pair{2, "Super Basmati Rice Sella"}}) {
        const int product = fx::addProduct(code, bookText(title));
        rice = rice ? rice : product;
        db::exec(bookText("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) "
                          "VALUES (?, ?, ?, ?)"),
                 {session, product, 10 * code, 400 * code});
    }
    saveDocument(documents::Series::Purchase, "PURCHASE", session, supplier, rice);
    saveDocument(documents::Series::Sales, "SALES", session, customer, rice);
    saveDocument(documents::Series::DailySales, "SALES", session, customer, rice);
    saveDocument(documents::Series::Trading, "PSV", session, supplier, rice);
    saveDocument(documents::Series::Stock, "STOCKIN", session, 0, rice);
    saveDocument(documents::Series::Bejak, "BEJAK", session, customer, rice);
    // In the area, sector and category the party and product windows open on.
    db::exec(bookText("UPDATE gen_PartiesInfo SET AreaID = ?, SectorID = ?"), {area, sector});
    db::exec(bookText("UPDATE gen_ProductsInfo SET CategoryID = ?"), {category});
    const db::Currency amount = db::Currency::fromDouble(1500.0);
    // Remarks typed in Urdu, as the market's clerks write them.
    const QString remarks = bookText("ٹیلیفون کا بل");
    for (const char* voucherNo : {"CP-1", "CR-1", "BP-1", "BR-1", "JV-1"})
        fx::addVoucher(session, bookText(voucherNo), kWorkingDate,
                       {{510001, amount, remarks}, {120001, -amount, remarks}});
    int object = 1;
    for (const frame::MenuCommand& command : frame::menuCommands())
        testsupport::rights::addObject(object++, command.key);
    // The all-accounts ledger follows a key that no menu item carries.
    testsupport::rights::addObject(object++, bookText("mnuReports_Accounts_Ledger"));
    testsupport::rights::addLogin(0, testsupport::rights::stored(QString(object - 1, QLatin1Char('Q'))));
    // The first user of a book is its administrator.
    db::exec(bookText("UPDATE LoginInfo SET IsAdministrator = 1 WHERE EmployeeCode = 0"));
    frame::LoadApplicationSettings();
}

// A fresh database holding that book; what went wrong when it could not be made, else empty.
inline QString openEveryKindBook() {
    testsupport::openWithSchema();
    try {
        makeBook();
    } catch (const db::DbError& e) {
        return e.message() + bookText(": ") + e.statement();
    }
    return {};
}

} // namespace apptest
