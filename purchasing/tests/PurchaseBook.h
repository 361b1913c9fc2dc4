/*
 * Gives purchasing tests a known starting state and the means to compare what was stored with what
 * was expected. makeBook fills an open database that already has its schema, and must run first
 * because the rest relies on its session, products and parties. A test then fills an Entry, turns
 * it into columns with headerOf and linesOf, and describes the write with purchaseRequest. The
 * remaining helpers read vouchers and invoices back. makeBook also changes the global application
 * settings, which outlast the call.
 */
#pragma once
// A small purchasing book: a session, the charge, discount and stock accounts, two products with
// stock accounts, a supplier and a cash party, the settings pointing at them, and a way to write an
// invoice as the purchase form writes it.
#include "documents/core/DocumentStore.h"
#include "documents/core/DocumentWriter.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "tests/support/Fixture.h"
#include "tests/support/Rights.h"

#include <QDate>
#include <QStringList>

namespace purchasetest {

namespace fx = testsupport::fixture;

inline QString str(const char* text) {
    return QString::fromUtf8(text);
}

constexpr int kBardana = 510001, kCommission = 510002, kTulai = 510003, kExpense = 510004;
constexpr int kDiscount = 410001;
constexpr int kStockA = 130001, kStockB = 130002;
constexpr int kSupplier = 210001, kCashParty = 210002;
constexpr int kCash = 120001;
constexpr int kUser = 7;
// Both dates fall inside the session that makeBook adds. kDay is two days before kWorking, so an
// entry left at its default date is not dated on the working date.
const QDate kWorking(2025, 12, 16);
const QDate kDay(2025, 12, 14);

// Holds the ids handed back while the book was made. supplier and cashParty are party ids, not the
// account numbers kSupplier and kCashParty, and the two can't be exchanged.
struct Book {
    int session = 0;
    int productA = 0, productB = 0;
    int supplier = 0, cashParty = 0;
};

// The order matters: the session id is needed by the accounts and parties, and the product and
// party ids by the updates that follow. The settings are loaded last, once the configuration row
// points at the accounts.
inline Book makeBook() {
    Book b;
    b.session = fx::addSession(str("Session 2025"), QDate(2025, 7, 1), QDate(2026, 6, 30), kWorking);
    // Under the book's own stock and suppliers accounts; the products' accounts keep their numbers.
    fx::addAccount(kStockA, str("Stock Rice"), 150000, false, {b.session});
    fx::addAccount(kStockB, str("Stock Wheat"), 150000, false, {b.session});
    // The parents 410000 and 510000 are added before the accounts placed under them.
    fx::addAccount(410000, str("Income"), 400000, true, {b.session});
    fx::addAccount(kDiscount, str("Discount"), 410000, false, {b.session});
    fx::addAccount(510000, str("Charges"), 500000, true, {b.session});
    fx::addAccount(kBardana, str("Bardana"), 510000, false, {b.session});
    fx::addAccount(kCommission, str("Commission"), 510000, false, {b.session});
    fx::addAccount(kTulai, str("Tulai"), 510000, false, {b.session});
    fx::addAccount(kExpense, str("Expense"), 510000, false, {b.session});
    b.supplier = fx::addParty(1, str("Party P"), kSupplier, 210000, b.session);
    b.cashParty = fx::addParty(2, str("Cash Party"), kCashParty, 210000, b.session);
    b.productA = fx::addProduct(1, str("Rice"));
    b.productB = fx::addProduct(2, str("Wheat"));
    // The column name is spelled this way in the database, so correcting it here would break the
    // statement.
    db::exec(str("UPDATE gen_ProductsInfo SET AssociatedAccouunt = ? WHERE ProductID = ?"),
             {kStockA, b.productA});
    db::exec(str("UPDATE gen_ProductsInfo SET AssociatedAccouunt = ? WHERE ProductID = ?"),
             {kStockB, b.productB});
    // CashPartyID takes the party's id, while the other columns take account numbers.
    db::exec(
        str("UPDATE gen_AppConfig SET Cash = ?, BardanaAccount = ?, CommissionAccount = ?, TulaiAccount = ?, "
            "InventoryExpenseAccount = ?, DiscountAccount = ?, CashPartyID = ?"),
        {kCash, kBardana, kCommission, kTulai, kExpense, kDiscount, b.cashParty});
    // The menu key and the user must match those purchaseRequest sends, since the write is made
    // under them.
    testsupport::rights::addObject(1, str("mnuInvPurchase"));
    testsupport::rights::addLogin(kUser, testsupport::rights::stored(str("Q")));
    frame::LoadApplicationSettings();
    // Set after loading, which would otherwise overwrite them. They exist in memory only, so
    // another load during a test brings back the stored values.
    frame::AppSettings.DefaultPurchaseVoucher = str("Style-1");
    frame::AppSettings.AutoProductPurchaseVoucherPost = false;
    frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
    return b;
}

struct Line {
    int product = 0;
    double quantity = 0;
    double weight = 0;
    double rate = 0;
    double amount = 0;
};

// Nothing here is worked out from the lines. With goods of 1000 and bardana of 100 a test must set
// gross to 1100 itself for the posting to balance when autoProductPost is off.
struct Entry {
    int number = 1;
    QDate date = kDay;
    int party = 0;
    QString billNo;
    QVariant description; // null: none
    QVariant vehicle;
    double bardana = 0, commission = 0, tulai = 0, gross = 0, discount = 0, cash = 0, freight = 0;
    QList<Line> lines;
};

inline documents::Fields headerOf(const Entry& e, int session) {
    documents::Fields h;
    h.set("Type", str("PURCHASE"))
        .set("SalesVNo", e.number)
        .set("SalesDate", e.date)
        .set("SessionID", session);
    h.set("BusinessUnitID", 1).setKey("PartyID", e.party).set("BillNo", e.billNo);
    h.set("Description", e.description).set("VehicleNo", e.vehicle);
    // TotalAmount is the sum of the lines' amounts and leaves the charges out; GrossAmount is
    // taken from the entry as given.
    double total = 0;
    for (const Line& l : e.lines)
        total += l.amount;
    h.set("TotalAmount", total)
        .set("Bardana", e.bardana)
        .set("Commission", e.commission)
        .set("Tulai", e.tulai);
    h.set("GrossAmount", e.gross).set("SpecicalDiscount", e.discount).set("CashReceived", e.cash);
    h.set("Freight", e.freight);
    return h;
}

inline QList<documents::Fields> linesOf(const Entry& e) {
    QList<documents::Fields> out;
    for (const Line& l : e.lines) {
        documents::Fields f;
        f.set("ProductID", l.product)
            .set("Quantity", l.quantity)
            .set("Weight", l.weight)
            .set("UnitRate", l.rate);
        // The amount is stored as given, not computed from quantity, weight and rate, so a test
        // can choose amounts that round in a particular way.
        f.set("Amount", l.amount);
        out.append(f);
    }
    return out;
}

// A voucher's lines as "account Dr|Cr amount text", in the order written.
inline QStringList voucherLines(qint64 voucherId) {
    const db::Recordset rs = db::Recordset::open(
        str("SELECT AccountNo, DrOrCr, Amount, Description FROM VoucherDetails WHERE VoucherID = ? "
            "ORDER BY VoucherDetailID"),
        {voucherId});
    QStringList out;
    // The last three values go in through one arg call, which substitutes in a single pass, so a
    // description that itself contains %1 stays intact. Trimming removes the space left at the end
    // when there is no description.
    for (int r = 0; r < rs.recordCount(); ++r)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(rs.at(r, str("AccountNo")).toLongLong())
                   .arg(rs.at(r, str("DrOrCr")).toString(),
                        db::Currency::fromVariant(rs.at(r, str("Amount"))).toPlainString(),
                        rs.at(r, str("Description")).toString())
                   .trimmed();
    return out;
}

// Debits less credits of a voucher.
inline db::Currency voucherImbalance(qint64 voucherId) {
    const db::Recordset rs = db::Recordset::open(
        str("SELECT DrOrCr, Amount FROM VoucherDetails WHERE VoucherID = ?"), {voucherId});
    db::Currency d;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const db::Currency a = db::Currency::fromVariant(rs.at(r, str("Amount")));
        // Whatever is not "Dr" counts as a credit. A balanced voucher gives zero, but so does one
        // without lines, so zero alone doesn't show that anything was posted.
        d += rs.at(r, str("DrOrCr")).toString() == str("Dr") ? a : -a;
    }
    return d;
}

// A column name can't be bound to a placeholder, so it is joined into the statement and must be a
// real column of Voucher; the id is bound as usual.
inline QVariant header(qint64 voucherId, const char* column) {
    return db::scalar(str("SELECT ") + str(column) + str(" FROM Voucher WHERE VoucherID = ?"), {voucherId});
}

// A purchase's write as its window asks for it.
inline documents::WriteRequest purchaseRequest(documents::DocumentPosting* posting = nullptr,
                                               bool daily = false) {
    documents::WriteRequest r;
    r.series = documents::Series::Purchase;
    r.menuKey = str("mnuInvPurchase");
    r.employeeCode = kUser;
    r.workingDate = kWorking;
    r.dailyPosting = daily;
    // Only the pointer is handed over, so the caller's posting object has to stay alive until the
    // write is done.
    r.posting = posting;
    r.insertFailed = str("Error Found Posting Purchase Account Voucher Transaction....");
    r.updateFailed = str("Error Found Updating Purchase Account Voucher Transaction....");
    r.deleteFailed = str("Can't Delte Purchase Related Account Voucher...");
    return r;
}

// Works as header does, but on the invoice's own row.
inline QVariant docColumn(qint64 salesId, const char* column) {
    return db::scalar(str("SELECT ") + str(column) + str(" FROM data_SalesInfo WHERE SalesID = ?"),
                      {salesId});
}

} // namespace purchasetest
