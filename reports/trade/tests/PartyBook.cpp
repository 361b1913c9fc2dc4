/*
 * Fills a test database with figures small enough to check by hand. build() must run first: it
 * stores sessions, accounts, places, parties, openings and vouchers, and returns row ids in a
 * Book. addBills() then uses the session and party ids of that Book to add products and bills,
 * each written by document() as one header row and its detail rows. Neither function removes rows
 * that are already there.
 */
#include "reports/trade/tests/PartyBook.h"

#include "frame/core/AppSettings.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "tests/support/Fixture.h"

namespace fx = testsupport::fixture;

namespace partybook {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

int insert(const char* sql, const QVariantList& values) {
    return static_cast<int>(db::insertReturningId(str(sql), values));
}

db::Currency money(double amount) {
    return db::Currency::fromDouble(amount);
}

// Completes a party row that already exists; for an unknown party the UPDATE matches nothing. Area
// and sector are stored as given, so the caller must pass a sector that belongs to the area.
void place(int party, int area, int sector, int type, const char* urdu) {
    db::exec(str("UPDATE gen_PartiesInfo SET AreaID = ?, SectorID = ?, PartyTypeID = ?, Address = ? "
                 "WHERE PartyID = ?"),
             {area, sector, type, str(urdu), party});
}

// One detail row of a bill. The amount is given as text, not computed, so it has to be kept equal
// to quantity times rate by hand: 3 at 200 is "600". A party of 0 is stored as NULL.
struct Line {
    int product;
    double quantity;
    double weight;
    double rate;
    const char* amount;
    int party = 0;
};

// Header sums in the order the braces fill them; they are not added up from the lines. In the
// first purchase the lines give 100 + 600 + 400 = 1100, and 1100 + 10.10 + 20.20 makes the gross
// 1130.30.
struct Totals {
    const char* total = "0";
    const char* bardana = "0";
    const char* tulai = "0";
    const char* gross = "0";
    const char* cash = "0";
};

// Writes the header first because the detail rows need the SalesID it returns. Commission is fixed
// at 0, and party 0 leaves the header's PartyID NULL, as in the PSV bills, whose parties stand on
// the lines.
int document(int session, const char* type, int number, const QDate& date, int party, const Totals& t,
             const QList<Line>& lines) {
    // Reading the sums from text keeps a figure such as 1779.80 from passing through a double,
    // which cannot hold it exactly.
    const auto amount = [](const char* text) { return db::Currency::fromString(str(text)).toSql(); };
    const int id = insert(
        "INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, PartyID, TotalAmount, Bardana, "
        "Commission, Tulai, GrossAmount, CashReceived) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?) "
        "RETURNING SalesID",
        {str(type), number, date, session, party ? QVariant(party) : QVariant(), amount(t.total),
         amount(t.bardana), amount(t.tulai), amount(t.gross), amount(t.cash)});
    for (const Line& l : lines)
        db::exec(
            str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, UnitRate, Amount, "
                "PartyID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {id, l.product, l.quantity, l.weight, l.rate, amount(l.amount),
             l.party ? QVariant(l.party) : QVariant()});
    return id;
}

} // namespace

Bills addBills(const Book& b) {
    Bills bills;
    bills.rice = fx::addProduct(1, str("Rice"));
    bills.wheat = fx::addProduct(2, str("Wheat"));
    const int s = b.session;
    bills.purchase1 =
        document(s, "PURCHASE", 1, QDate(2025, 7, 8), b.bashir, {"1100", "10.10", "20.20", "1130.30", "100"},
                 {{bills.rice, 1, 40, 100, "100"},
                  {bills.rice, 3, 120, 200, "600"},
                  {bills.wheat, 2, 80, 200, "400"}});
    bills.purchase2 =
        document(s, "PURCHASE", 2, QDate(2025, 7, 15), b.zero, {"0", "0", "0", "20.20", "0"}, {});
    bills.sale1 = document(s, "SALES", 1, QDate(2025, 7, 9), b.akram, {"2000", "0", "0", "2000", "500"},
                           {{bills.rice, 2, 80, 1000, "2000", b.bashir}});
    // The cash is 20.20 short of the 1800 total, the same 20.20 that the credit bill below carries
    // as its gross; a change to one needs the other.
    bills.dsr = document(s, "SALES", 7, QDate(2025, 7, 9), b.chaudhry, {"1800", "0", "0", "1800", "1779.80"},
                         {{bills.wheat, 3, 120, 600, "1800"}});
    // The bill points to itself, and its id exists only after the insert, so DSRID takes a second
    // statement. The credit bill then gets the same DSRID, which ties the two together.
    db::exec(str("UPDATE data_SalesInfo SET DSRID = SalesID WHERE SalesID = ?"), {bills.dsr});
    bills.credit = document(s, "SALES", 7, QDate(2025, 7, 9), b.zero, {"0", "0", "0", "20.20", "0"}, {});
    db::exec(str("UPDATE data_SalesInfo SET DSRID = ? WHERE SalesID = ?"), {bills.dsr, bills.credit});
    // Akram's two lines are identical, so a query that drops duplicates would show 4750 for him
    // instead of 9500.
    bills.psv1 = document(s, "PSV", 1, QDate(2025, 7, 9), 0, {},
                          {{bills.rice, 10, 400, 900, "9000", b.bashir},
                           {bills.rice, 5, 200, 950, "4750", b.akram},
                           {bills.rice, 5, 200, 950, "4750", b.akram}});
    bills.psv2 =
        document(s, "PSV", 2, QDate(2025, 7, 15), 0, {}, {{bills.rice, 4, 160, 900, "3600", b.bashir}});
    document(s, "PSV", 3, QDate(2025, 7, 2), 0, {}, {{bills.wheat, 1, 40, 500, "500", b.chaudhry}});
    return bills;
}

Book build() {
    Book b;
    b.oldSession =
        fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30), QDate(2025, 6, 30));
    b.session = fx::addSession(str("Session 2025"), kSessionStart, QDate(2026, 6, 30), kWorking);

    fx::addAccount(410000, str("Revenue"), 400000, true, {b.oldSession, b.session});
    fx::addAccount(410001, str("Sales"), 410000, false, {b.oldSession, b.session});
    fx::addAccount(510000, str("Costs"), 500000, true, {b.oldSession, b.session});
    fx::addAccount(510001, str("Purchases"), 510000, false, {b.oldSession, b.session});

    b.north = insert("INSERT INTO gen_RegionInfo (RegionTitle) VALUES ('North') RETURNING RegionID", {});
    b.south = insert("INSERT INTO gen_RegionInfo (RegionTitle) VALUES ('South') RETURNING RegionID", {});
    insert("INSERT INTO gen_RegionInfo (RegionTitle, Discontinue) VALUES ('Closed', 1) RETURNING RegionID",
           {});
    b.lahore = insert("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('Lahore', ?) RETURNING AreaID",
                      {b.north});
    b.okara = insert("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('Okara', ?) RETURNING AreaID",
                     {b.south});
    b.mallRoad =
        insert("INSERT INTO gen_SectorInfo (SectorTitle, AreaID, Description) VALUES ('Mall Road', ?, ?) "
               "RETURNING SectorID",
               {b.lahore, str("مال روڈ")});
    b.anarkali =
        insert("INSERT INTO gen_SectorInfo (SectorTitle, AreaID) VALUES ('Anarkali', ?) RETURNING SectorID",
               {b.lahore});
    b.depalpur =
        insert("INSERT INTO gen_SectorInfo (SectorTitle, AreaID) VALUES ('Depalpur', ?) RETURNING SectorID",
               {b.okara});
    // The two types are looked up, not inserted, so the schema must already hold them under these
    // titles.
    b.customers =
        db::scalar(str("SELECT PartyTypeID FROM gen_PartyTypesInfo WHERE PartyTypeTitle = 'Customers'"))
            .toInt();
    b.suppliers =
        db::scalar(str("SELECT PartyTypeID FROM gen_PartyTypesInfo WHERE PartyTypeTitle = 'Suppliers'"))
            .toInt();

    b.akram = fx::addParty(1, str("Akram"), 130001, 130000, b.session);
    b.bashir = fx::addParty(2, str("Bashir"), 210001, 210000, b.session);
    b.chaudhry = fx::addParty(3, str("Chaudhry"), 130002, 130000, b.session);
    b.dead = fx::addParty(4, str("Dead"), 130003, 130000, b.session);
    b.zero = fx::addParty(5, str("Zero Sum"), 130004, 130000, b.session);
    place(b.akram, b.lahore, b.mallRoad, b.customers, "اكرم");
    place(b.bashir, b.okara, b.depalpur, b.suppliers, "بشير");
    place(b.chaudhry, b.lahore, b.anarkali, b.customers, "چوہدری");
    place(b.dead, b.lahore, b.mallRoad, b.customers, "");
    place(b.zero, b.okara, b.depalpur, b.customers, "زيرو");
    db::exec(str("UPDATE gen_PartiesInfo SET Discontinue = 1 WHERE PartyID = ?"), {b.dead});

    fx::setOpening(b.session, 130001, money(1000));
    fx::setOpening(b.session, 210001, money(-500));
    fx::setOpening(b.session, 130002, money(250));
    fx::setOpening(b.session, 130004, money(10.10));
    fx::setOpening(b.oldSession, 130001, money(4000));

    const int cash = 120001;
    fx::addTransfer(b.session, str("CR-1"), QDate(2025, 7, 2), cash, 130001, money(300));
    fx::addTransfer(b.session, str("SV-1"), QDate(2025, 7, 5), 130001, 410001, money(2000));
    // Positive amounts are debits and negative ones credits, and the three lines cancel out: 150 +
    // 150 - 300 = 0.
    fx::addVoucher(b.session, str("JV-1"), QDate(2025, 7, 5),
                   {{130001, money(150), str("Freight")},
                    {130001, money(150), str("Freight")},
                    {cash, money(-300), str("Freight")}});
    fx::addTransfer(b.session, str("PV-1"), QDate(2025, 7, 10), 510001, 210001, money(800));
    fx::addTransfer(b.session, str("CP-1"), QDate(2025, 7, 12), 210001, cash, money(500));
    // With the opening, this and the next transfer bring Zero Sum to 10.10 + 20.20 - 30.30 = 0: a
    // party with movement but no balance.
    fx::addTransfer(b.session, str("JV-2"), QDate(2025, 7, 3), 130004, 410001, money(20.20));
    fx::addTransfer(b.session, str("CR-2"), QDate(2025, 7, 4), cash, 130004, money(30.30));
    fx::addTransfer(b.session, str("SV-2"), QDate(2025, 7, 6), 130003, 410001, money(99));
    fx::addTransfer(b.oldSession, str("SV-9"), QDate(2025, 6, 20), 130001, 410001, money(777));

    // Comes last, so that both sessions are already stored when the settings are loaded.
    frame::LoadApplicationSettings();
    return b;
}

} // namespace partybook
