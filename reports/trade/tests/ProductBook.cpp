/*
 * Stores a month of goods movements for the product reports and returns the ids of what it made.
 * makeProductBook() adds the session first, then categories, products, opening stock, sectors and
 * parties, and after them the documents, because later rows refer to earlier ones by id.
 * document() writes one bill header with its lines, and a payment on an account tied to rice ends
 * the book. Nothing already in the database is deleted.
 */
#include "ProductBook.h"

#include "platform/db/Db.h"
#include "tests/support/Fixture.h"

namespace reports::trade::testbook {

namespace fx = testsupport::fixture;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

int insert(const char* sql, const QVariantList& values) {
    return static_cast<int>(db::insertReturningId(str(sql), values));
}

// A detail row without an amount: quantity, weight and rate are stored and no product of them. The
// last three fields default to an empty QVariant, so a line may name no party, lot or vehicle.
struct Line {
    int product;
    double quantity;
    double weight;
    double rate;
    QVariant party = {};
    QVariant lot = {};
    QVariant vehicle = {};
};

// The header goes first, since its SalesID is written into each line. The description is built
// from the type, so a PURCHASE reads "purchase bill".
int document(const ProductBook& b, const char* type, int number, const QDate& date, const QVariant& party,
             const QList<Line>& lines, const QVariant& broker = {}, const QVariant& dlali = {},
             const QVariant& vehicle = {}) {
    const int id = insert("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, PartyID, BrokerID, "
                          "Dlali, VehicleNo, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING SalesID",
                          {str(type), number, date, b.session, party, broker, dlali, vehicle,
                           str(type).toLower() + str(" bill")});
    for (const Line& l : lines)
        db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, UnitRate, PartyID, "
                     "LotNo, DVehicleNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, l.product, l.quantity, l.weight, l.rate, l.party, l.lot, l.vehicle});
    return id;
}

} // namespace

ProductBook makeProductBook() {
    ProductBook b;
    b.session = fx::addCurrentSession();
    b.grain = insert("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle) VALUES (?, ?) RETURNING CategoryID",
                     {1, str("Grain")});
    b.oil = insert("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle) VALUES (?, ?) RETURNING CategoryID",
                   {2, str("Oil")});
    b.rice = fx::addProduct(1, str("Rice"));
    b.wheat = fx::addProduct(2, str("Wheat"));
    b.ghee = fx::addProduct(3, str("Ghee"));
    db::exec(str("UPDATE gen_ProductsInfo SET CategoryID = ? WHERE ProductID IN (?, ?)"), {b.grain, b.rice, b.wheat});
    db::exec(str("UPDATE gen_ProductsInfo SET CategoryID = ? WHERE ProductID = ?"), {b.oil, b.ghee});
    // Wheat gets a row of zeros and ghee gets none, so both ways of having no opening stock occur.
    db::exec(str("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) VALUES (?, ?, ?, ?), "
                 "(?, ?, 0, 0)"),
             {b.session, b.rice, 100.0, 4000.0, b.session, b.wheat});

    const int region = insert("INSERT INTO gen_RegionInfo (RegionTitle) VALUES (?) RETURNING RegionID", {str("North")});
    const int area =
        insert("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES (?, ?) RETURNING AreaID", {str("Town"), region});
    b.alpha = insert("INSERT INTO gen_SectorInfo (SectorTitle, AreaID) VALUES (?, ?) RETURNING SectorID",
                     {str("Alpha"), area});
    b.beta = insert("INSERT INTO gen_SectorInfo (SectorTitle, AreaID) VALUES (?, ?) RETURNING SectorID",
                    {str("Beta"), area});
    b.supplier = fx::addParty(11, str("Supplier One"), 210001, 210000, b.session);
    b.customer = fx::addParty(21, str("Customer One"), 130001, 130000, b.session);
    b.broker = fx::addParty(22, str("Broker One"), 130002, 130000, b.session);
    db::exec(str("UPDATE gen_PartiesInfo SET AreaID = ?, SectorID = ? WHERE PartyID = ?"), {area, b.alpha, b.supplier});
    db::exec(str("UPDATE gen_PartiesInfo SET AreaID = ?, SectorID = ? WHERE PartyID IN (?, ?)"),
             {area, b.beta, b.customer, b.broker});

    // The two rice lines are alike and together make 20 with weight 800; merging equal lines would
    // halve that. The vehicle stands on the header here, but on the line in the sale below.
    document(b, "PURCHASE", 1, QDate(2025, 7, 2), b.supplier,
             {{b.rice, 10, 400, 1000, {}, str("L1")}, {b.rice, 10, 400, 1000, {}, str("L1")}, {b.wheat, 5, 0, 1000}},
             {}, {}, str("TRK-1"));
    document(b, "SALES", 1, QDate(2025, 7, 3), b.customer,
             {{b.rice, 4, 160, 1200, b.supplier, str("L1"), str("TRK-1")}}, b.broker, 150);
    // Rice comes in at 900 and goes out at 950, 50 each way, so the voucher leaves the quantity
    // unchanged.
    document(b, "PSV", 1, QDate(2025, 7, 3), {},
             {{b.rice, 50, 2000, 900, b.supplier}, {b.rice, 50, 2000, 950, b.customer}});
    document(b, "BEJAK", 1, QDate(2025, 7, 3), b.supplier, {{b.rice, 7, 280, 1000}});
    document(b, "STOCKIN", 1, QDate(2025, 7, 4), {}, {{b.ghee, 3, 30, 0}});
    document(b, "STOCKOUT", 2, QDate(2025, 7, 5), {}, {{b.rice, 1, 40, 0}});

    fx::addAccount(150001, str("Rice Account"), 150000, false, {b.session});
    // The payment below is booked on the account and names no product, so this link is what ties
    // the 250 to rice.
    db::exec(str("UPDATE gen_ProductsInfo SET AssociatedAccouunt = 150001 WHERE ProductID = ?"), {b.rice});
    fx::addTransfer(b.session, str("CP-1"), QDate(2025, 7, 6), 150001, 120001, db::Currency::fromString(str("250")));
    return b;
}

} // namespace reports::trade::testbook
