#include "reports/accounting/tests/Book.h"

#include "frame/core/AppSettings.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/Fixture.h"

#include <QList>

namespace fx = testsupport::fixture;

namespace bookfixture {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

struct Line {
    int account;
    double amount; // positive = debit
    const char* description;
};

void voucher(int session, int unit, const char* number, const QDate& date, bool posted,
             const QList<Line>& lines) {
    db::Transaction tx;
    const qint64 id = db::insertReturningId(
        str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID, BusinessUnitID, Description, ReadOnly) "
            "VALUES (?, ?, ?, ?, ?, ?) RETURNING VoucherID"),
        {str(number), date, session, unit, str(number), posted ? 1 : 0});
    for (const Line& line : lines) {
        const db::Currency amount = db::Currency::fromDouble(line.amount);
        db::exec(str("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Description) "
                     "VALUES (?, ?, ?, ?, ?)"),
                 {id, line.account, amount.abs().toSql(), line.amount < 0 ? str("Cr") : str("Dr"),
                  str(line.description)});
    }
    tx.commit();
}

qint64 voucherId(const char* number, int session) {
    return db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo = ? AND SessionID = ?"),
                      {str(number), session})
        .toLongLong();
}

int party(int code, const char* title, int account) {
    return static_cast<int>(db::insertReturningId(str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, "
                                                      "AccountNo) VALUES (?, ?, ?) RETURNING PartyID"),
                                                  {code, str(title), account}));
}

struct DocLine {
    int product;
    double amount;
};

struct Doc {
    const char* type;
    int number;
    QDate date;
    int unit;
    int party;
    double gross, discount, cash, bardana, commission, tulai;
    qint64 cashVoucher; // 0: none
    QList<DocLine> lines;
};

void document(int session, const Doc& d) {
    const auto money = [](double v) { return db::Currency::fromDouble(v).toSql(); };
    const qint64 id = db::insertReturningId(
        str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, "
            "GrossAmount, "
            "SpecicalDiscount, CashReceived, Bardana, Commission, Tulai, CashVoucherID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING SalesID"),
        {str(d.type), d.number, d.date, session, d.unit, d.party, money(d.gross), money(d.discount),
         money(d.cash), money(d.bardana), money(d.commission), money(d.tulai),
         d.cashVoucher ? QVariant(d.cashVoucher) : QVariant(QMetaType(QMetaType::LongLong))});
    for (const DocLine& line : d.lines)
        db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Amount) VALUES (?, ?, "
                     "1, ?)"),
                 {id, line.product, money(line.amount)});
}

// Documents of Session 2025 (the vouchers above stand for their postings):
//   sale 1     05-Jul M  Akram          gross 2,500, cash 1,000, Bardana 50, Tulai 20; Rice 2,000,
//                                       Wheat 500; its cash voucher is CR-1
//   sale 2     05-Jul M  cash customer  gross 800, cash 800, Tulai 10; Rice 800
//   sale 3     06-Jul M  cash customer  gross 300, cash 300; Wheat 300
//   purchase 1 08-Jul C  Bashir         gross 1,800, Commission 40; Rice 1,800
//   Bejak 1    15-Jul C  Bashir         its cash voucher is BK-1
// Sales summary, 01-Jul to 20-Jul: cash Cash Customer 800 (05-Jul), 300 (06-Jul); income Rice
// 2,800, Wheat 800, Bardana Income 50, Tulai Income 30 (no commission account is configured);
// credit Akram Traders 1,500 (05-Jul). Purchase summary: no cash; Rice 1,800; credit Bashir 1,800.
void documents(const Book& book) {
    const int akram = party(1, "Akram Traders", kAkram);
    const int cashCustomer = party(2, "Cash Customer", kCashCustomer);
    const int bashir = party(3, "Bashir & Sons", kBashir);
    const int rice = fx::addProduct(1, str("Rice"));
    const int wheat = fx::addProduct(2, str("Wheat"));
    db::exec(str("UPDATE gen_AppConfig SET CashPartyID = ?, BardanaAccount = ?, TulaiAccount = ?, "
                 "CommissionAccount = 0"),
             {cashCustomer, kBardana, kTulai});
    const int s = book.session;
    const int m = book.mainBranch;
    const int c = book.cityShop;
    document(s, {"SALES",
                 1,
                 QDate(2025, 7, 5),
                 m,
                 akram,
                 2500,
                 0,
                 1000,
                 50,
                 0,
                 20,
                 voucherId("CR-1", s),
                 {{rice, 2000}, {wheat, 500}}});
    document(s, {"SALES", 2, QDate(2025, 7, 5), m, cashCustomer, 800, 0, 800, 0, 0, 10, 0, {{rice, 800}}});
    document(s, {"SALES", 3, QDate(2025, 7, 6), m, cashCustomer, 300, 0, 300, 0, 0, 0, 0, {{wheat, 300}}});
    document(s, {"PURCHASE", 1, QDate(2025, 7, 8), c, bashir, 1800, 0, 0, 0, 40, 0, 0, {{rice, 1800}}});
    document(s, {"BEJAK", 1, QDate(2025, 7, 15), c, bashir, 0, 0, 0, 0, 0, 0, voucherId("BK-1", s), {}});
}

} // namespace

// Openings of Session 2025: Cash 10,000 Dr, Bank 5,000 Dr, Akram 2,000 Dr, Bashir 3,000 Cr,
// Owner 14,000 Cr (they balance). Session 2024 has Cash 1,000 Dr / Owner 1,000 Cr and one rent
// payment, which no report of Session 2025 may count.
//
// Session 2025, unit M = Main Branch, C = City Shop:
//   CR-1 03-Jul M  hand    Cash Dr 1,500        Akram Cr 1,500
//   SV-1 05-Jul M  posted  Akram Dr 2,500       Sales Cr 2,500
//   PV-1 08-Jul C  posted  Rice Dr 1,800        Bashir Cr 1,800
//   CP-1 10-Jul C  hand    Rent Dr 700          Cash Cr 700
//   TV-1 12-Jul M  posted  Akram Dr 1,200       Bashir Cr 1,100, Sales Cr 100
//   BK-1 15-Jul C  posted  Bashir Dr 900        Cash Cr 900
//   JV-1 18-Jul M  hand    Bank Dr 1,000        Cash Cr 1,000
//
// Trial balance, 01-Jul to 20-Jul, every unit (opening, debit, credit -> closing):
//   Cash   10,000  1,500  2,600 ->  8,900 Dr     Bank    5,000  1,000      0 ->  6,000 Dr
//   Akram   2,000  3,700  1,500 ->  4,200 Dr     Rice        0  1,800      0 ->  1,800 Dr
//   Bashir -3,000    900  2,900 ->  5,000 Cr     Owner -14,000      0      0 -> 14,000 Cr
//   Sales       0      0  2,600 ->  2,600 Cr     Rent        0    700      0 ->    700 Dr
//   totals: openings 17,000 / 17,000, movements 9,600 / 9,600, closings 21,600 / 21,600.
//
// From 09-Jul the openings take the lines of 01-08 Jul: Cash 11,500, Akram 3,000, Rice 1,800,
// Bashir -4,800, Sales -2,500 (Bank, Owner as above, Rent 0); movements 3,800 / 3,800:
//   Cash Cr 2,600, Bank Dr 1,000, Akram Dr 1,200, Bashir Dr 900 Cr 1,100, Sales Cr 100, Rent Dr 700.
//
// City Shop alone, 01-Jul to 20-Jul: Rice Dr 1,800, Bashir Dr 900 Cr 1,800, Rent Dr 700,
// Cash Cr 1,600; movements 3,400 / 3,400, the openings as for every unit.
Book build() {
    Book book;
    fx::addAccount(kBank, str("Bank Alfalah"), 120000);
    // The group accounts of customers, suppliers and stock come with the book.
    fx::addAccount(kAkram, str("Akram Traders"), kCustomers);
    fx::addAccount(kCashCustomer, str("Cash Customer"), kCustomers);
    fx::addAccount(kRice, str("Rice Stock"), kStock);
    fx::addAccount(kBashir, str("Bashir & Sons"), kSuppliers);
    fx::addAccount(kOwner, str("Owner Capital"), 300000);
    fx::addAccount(kSales, str("Sales"), 400000);
    fx::addAccount(kBardana, str("Bardana Income"), 400000);
    fx::addAccount(kTulai, str("Tulai Income"), 400000);
    fx::addAccount(kRent, str("Rent"), 500000);

    book.oldSession =
        fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30), QDate(2025, 6, 30));
    fx::setOpening(book.oldSession, kCash, db::Currency::fromDouble(1000));
    fx::setOpening(book.oldSession, kOwner, db::Currency::fromDouble(-1000));
    book.session = fx::addSession(str("Session 2025"), kSessionStart, QDate(2026, 6, 30), kWorking);
    fx::setOpening(book.session, kCash, db::Currency::fromDouble(10000));
    fx::setOpening(book.session, kBank, db::Currency::fromDouble(5000));
    fx::setOpening(book.session, kAkram, db::Currency::fromDouble(2000));
    fx::setOpening(book.session, kBashir, db::Currency::fromDouble(-3000));
    fx::setOpening(book.session, kOwner, db::Currency::fromDouble(-14000));

    book.mainBranch =
        db::scalar(str("SELECT BusinessUnitID FROM gen_BusinessUnitsInfo WHERE BusinessUnitTitle = ?"),
                   {str("Main Branch")})
            .toInt();
    book.cityShop = fx::addBusinessUnit(str("City Shop"));

    voucher(book.oldSession, book.mainBranch, "CP-1", QDate(2025, 1, 10), false,
            {{kRent, 400, "Rent January"}, {kCash, -400, "Rent January"}});

    const int s = book.session;
    voucher(s, book.mainBranch, "CR-1", QDate(2025, 7, 3), false,
            {{kCash, 1500, "Received from Akram"}, {kAkram, -1500, "Cash received"}});
    voucher(s, book.mainBranch, "SV-1", QDate(2025, 7, 5), true,
            {{kAkram, 2500, "Sale bill 1"}, {kSales, -2500, "Sale bill 1"}});
    voucher(s, book.cityShop, "PV-1", QDate(2025, 7, 8), true,
            {{kRice, 1800, "Purchase bill 1"}, {kBashir, -1800, "Purchase bill 1"}});
    voucher(s, book.cityShop, "CP-1", QDate(2025, 7, 10), false,
            {{kRent, 700, "Shop rent July"}, {kCash, -700, "Shop rent July"}});
    voucher(s, book.mainBranch, "TV-1", QDate(2025, 7, 12), true,
            {{kAkram, 1200, "Trading 1"}, {kBashir, -1100, "Trading 1"}, {kSales, -100, "Trading 1 margin"}});
    voucher(s, book.cityShop, "BK-1", QDate(2025, 7, 15), true,
            {{kBashir, 900, "Bejak 1"}, {kCash, -900, "Bejak 1 paid"}});
    voucher(s, book.mainBranch, "JV-1", QDate(2025, 7, 18), false,
            {{kBank, 1000, "Cash deposited"}, {kCash, -1000, "Cash deposited"}});

    documents(book);

    db::exec(str("INSERT INTO CompanyInfo (CompanyName, LetterHeadFooter) VALUES (?, ?)"),
             {str("Munaro Traders"), str("Grain Market")});
    frame::LoadApplicationSettings();
    return book;
}

} // namespace bookfixture
