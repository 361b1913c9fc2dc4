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

void place(int party, int area, int sector, int type, const char* urdu) {
    db::exec(str("UPDATE gen_PartiesInfo SET AreaID = ?, SectorID = ?, PartyTypeID = ?, Address = ? "
                 "WHERE PartyID = ?"),
             {area, sector, type, str(urdu), party});
}

} // namespace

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
    fx::addVoucher(b.session, str("JV-1"), QDate(2025, 7, 5),
                   {{130001, money(150), str("Freight")},
                    {130001, money(150), str("Freight")},
                    {cash, money(-300), str("Freight")}});
    fx::addTransfer(b.session, str("PV-1"), QDate(2025, 7, 10), 510001, 210001, money(800));
    fx::addTransfer(b.session, str("CP-1"), QDate(2025, 7, 12), 210001, cash, money(500));
    fx::addTransfer(b.session, str("JV-2"), QDate(2025, 7, 3), 130004, 410001, money(20.20));
    fx::addTransfer(b.session, str("CR-2"), QDate(2025, 7, 4), cash, 130004, money(30.30));
    fx::addTransfer(b.session, str("SV-2"), QDate(2025, 7, 6), 130003, 410001, money(99));
    fx::addTransfer(b.oldSession, str("SV-9"), QDate(2025, 6, 20), 130001, 410001, money(777));

    frame::LoadApplicationSettings();
    return b;
}

} // namespace partybook
