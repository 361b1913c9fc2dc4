/*
 * Builds the database state and in-memory bills that the Bejak tests start from. makeBejakBook
 * prepares accounts, settings and rights, and has to run first, since the other helpers use its
 * session and parties. Purchases and sales are then inserted directly as stored documents, and
 * importedBill reads those sales back through the real import to form a bill. Bills can also be
 * built from typed rows; both ways share one billOf, which works out totals, charges and gross.
 * bejakRequest supplies the settings with which such a bill is written through the document
 * writer.
 */
#pragma once
// The sales book with the Bejak bill on top: the charge accounts the bill posts to, its rights, and
// ways to write purchases and sales that carry lots and vehicles, and a bill as its window writes it.
#include "bejak/core/BejakBill.h"
#include "bejak/core/Cls_Bejak.h"
#include "bejak/core/LotImport.h"
#include "documents/core/DocumentWriter.h"
#include "documents/core/InvoiceEntry.h"
#include "sales/tests/SalesBook.h"

namespace bejaktest {

using namespace salestest;

// These ids must be distinct and unused by the sales book, because makeBejakBook creates an
// account under each and then points the settings at them.
constexpr int kMasjid = 510011, kDlali = 510012, kMunshiana = 510013, kTelephone = 510014, kDara = 510015;
constexpr int kKraya = 510016, kUtrai = 510017;
// billOf also uses this as the bill's billDate, so a purchase meant to match a built bill should
// be added on this day.
const QDate kPurchaseDay(2025, 12, 1);

inline SalesBook makeBejakBook() {
    SalesBook b = makeSalesBook();
    fx::addAccount(kMasjid, str("Masjid Fund"), 510000, false, {b.session});
    fx::addAccount(kDlali, str("Dlali"), 510000, false, {b.session});
    fx::addAccount(kMunshiana, str("Munshiana"), 510000, false, {b.session});
    fx::addAccount(kTelephone, str("Telephone"), 510000, false, {b.session});
    fx::addAccount(kDara, str("Dara"), 510000, false, {b.session});
    fx::addAccount(kKraya, str("Kraya"), 510000, false, {b.session});
    fx::addAccount(kUtrai, str("Utrai"), 510000, false, {b.session});
    // The values are bound by position, so their order must follow the column list. There is no
    // WHERE clause, so every row of the table is updated.
    db::exec(str("UPDATE gen_AppConfig SET MasjidFundAccount = ?, DlaliAccount = ?, MunshianaAccount = ?, "
                 "TelephoneAccount = ?, DaraAccount = ?, KrayaAccount = ?, UtraiAccount = ?"),
             {kMasjid, kDlali, kMunshiana, kTelephone, kDara, kKraya, kUtrai});
    testsupport::rights::addObject(3, str("mnuBejakBill"));
    // The rights go to kUser, the employee that bejakRequest names as the writer.
    db::exec(str("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
             {testsupport::rights::stored(str("QQQ")), kUser});
    // Loading comes after the update above so that the settings in memory pick up the new charge
    // accounts.
    frame::LoadApplicationSettings();
    // Set in memory only and after the load, so a later reload of the settings may undo it.
    frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
    return b;
}

// A line of a purchase or a sale with its lot; a sale's line names the lot's supplier and vehicle.
struct LotLine {
    // Tests fill this by position, as in {product, "L7", 5, 0, 1200, supplier, "V-1"}. Quantity,
    // weight and rate are all doubles, so reordering them would still compile and silently swap
    // values.
    int product = 0;
    QString lot;
    double quantity = 0, weight = 0, rate = 0;
    int supplier = 0;
    QString vehicle;
};

inline QList<documents::Fields> lotLines(const QList<LotLine>& lines) {
    QList<documents::Fields> out;
    for (const LotLine& l : lines) {
        documents::Fields f;
        f.set("ProductID", l.product)
            .set("Quantity", l.quantity)
            .set("Weight", l.weight)
            .set("UnitRate", l.rate);
        // The amount is derived from the line's own figures, so callers can't store one that
        // disagrees with them.
        f.setMoney("Amount", documents::lineAmount(l.quantity, l.weight, l.rate));
        f.set("LotNo", l.lot).setKey("PartyID", l.supplier).set("DVehicleNo", l.vehicle);
        out << f;
    }
    return out;
}

// Inserts straight into the series without a WriteRequest, so no posting object or checkWritten
// callback is passed along. The id is returned only once the transaction has been committed.
inline qint64 addLotDocument(documents::Series series, const char* type, int session, int number,
                             const QDate& date, int party, const QString& vehicle,
                             const QList<LotLine>& lines, double cash = 0) {
    documents::Fields h;
    h.set("Type", str(type)).set("SalesVNo", number).set("SalesDate", date).set("SessionID", session);
    h.set("BusinessUnitID", 1).setKey("PartyID", party).set("VehicleNo", vehicle).set("CashReceived", cash);
    db::Transaction transaction;
    const qint64 id = documents::insertDocument(series, h, lotLines(lines));
    transaction.commit();
    return id;
}

inline qint64 addPurchase(int session, int number, const QDate& date, int supplier, const QString& vehicle,
                          const QList<LotLine>& lines, double cash = 0) {
    return addLotDocument(documents::Series::Purchase, "PURCHASE", session, number, date, supplier, vehicle,
                          lines, cash);
}

// The header's vehicle stays empty here; a sale carries its vehicles on its lines, through
// LotLine::vehicle.
inline qint64 addSale(int session, int number, const QDate& date, int customer, const QList<LotLine>& lines) {
    return addLotDocument(documents::Series::Sales, "SALES", session, number, date, customer, QString(),
                          lines);
}

// The request keeps the bare posting pointer, so the caller must keep that object alive until the
// write is over.
inline documents::WriteRequest bejakRequest(documents::DocumentPosting* posting, bool daily = false) {
    documents::WriteRequest r;
    r.series = documents::Series::Bejak;
    r.menuKey = str("mnuBejakBill");
    r.employeeCode = kUser;
    r.workingDate = kWorking;
    r.dailyPosting = daily;
    r.posting = posting;
    r.insertFailed = str("Error Found Posting Bejak Account Voucher Transaction....");
    r.updateFailed = str("Error Found Updating Bejak Account Voucher Transaction....");
    r.deleteFailed = str("Can't Delte Bejak Related Account Voucher...");
    // This hook is what ties a bill to the sale lines it takes: it is handed to the writer with
    // each request, so tests exercise the same check on every bill they save.
    r.checkWritten = &bejak::checkBillWritten;
    return r;
}

// An empty result stands for a write that was not refused, which lets tests compare the outcome
// with QString().
inline QString refusalText(const documents::WriteOutcome& out) {
    return out.refusal ? out.refusal->message : QString();
}

// A line from its cells "product|date|title|lot|quantity|weight|rate|amount".
inline bejak::BejakLine lineOf(const QString& row) {
    // A missing trailing cell reads as an empty string, so its number becomes 0 instead of
    // failing. A title containing "|" would shift every cell after it.
    const QStringList c = row.split(QLatin1Char('|'));
    // The order must match BejakLine's members. The amount is taken as typed, not worked out:
    // "5|0|1200|6000" at the end gives quantity 5, weight 0, rate 1200 and amount 6000. The last
    // three members have no cell and stay zero or empty.
    return {c.value(0).toLongLong(),
            bejak::cellDate(c.value(1)),
            c.value(2),
            c.value(3),
            c.value(4).toDouble(),
            c.value(5).toDouble(),
            c.value(6).toDouble(),
            db::Currency::fromString(c.value(7)),
            0,
            QString(),
            0};
}

// A bill over `lines`, its charges worked out as the window does.
inline bejak::BejakEntry billOf(const SalesBook& b, int number, const QList<bejak::BejakLine>& lines,
                                const QDate& date = kDay) {
    bejak::BejakEntry e;
    e.sessionId = b.session;
    e.businessUnitId = 1;
    e.partyId = b.supplier;
    e.date = date;
    e.billDate = kPurchaseDay;
    e.number = QString::number(number);
    e.pvNumber = str("12");
    e.vehicleNo = str("V-1");
    e.description = str("Bejak Bill.No. ") + e.number;
    e.lines = lines;
    // The lines are summed first because the charges are worked out from these totals.
    const bejak::BejakTotals totals = bejak::sumLines(e.lines);
    const bejak::RateCharges c = bejak::chargesOf(totals);
    e.total = totals.total;
    // Filled by member order; the "0" entries are the deductions not derived from the totals.
    e.deductions = {str("0"),
                    c.utrai.toPlainString(),
                    c.masjidFund.toPlainString(),
                    str("0"),
                    c.commission.toPlainString(),
                    c.dlali.toPlainString(),
                    c.munshiana.toPlainString(),
                    str("0"),
                    str("0")};
    // Gross depends on both total and deductions, so anyone who changes a deduction afterwards
    // must work it out again.
    e.gross = bejak::grossOf(e.total, e.deductions);
    return e;
}

// A bill over grid rows "product|date|title|lot|quantity|weight|rate|amount".
inline bejak::BejakEntry billOf(const SalesBook& b, int number, const QStringList& rows,
                                const QDate& date = kDay) {
    QList<bejak::BejakLine> lines;
    for (const QString& row : rows)
        lines << lineOf(row);
    return billOf(b, number, lines, date);
}

// The bill the window builds from purchase 12 on kDay: the first sale's line alone, or every line no
// other bill holds; its Kraya Truck typed, and a Bardana of 250.
inline bejak::BejakEntry importedBill(const SalesBook& b, int number, bool firstSaleOnly,
                                      const QString& kraya) {
    // The import date is kDay, the same day billOf uses by default below, so the bill's date
    // agrees with the sales it was allowed to take.
    const bejak::LotImport found = bejak::ImportLotSales(b.session, str("12"), kDay, 0);
    // mid(0, 1) yields an empty list when the import found nothing, where taking the first element
    // would be invalid.
    bejak::BejakEntry e = billOf(b, number, firstSaleOnly ? found.lines.mid(0, 1) : found.lines);
    e.purchaseId = found.purchaseId;
    e.deductions.krayaTruck = kraya;
    e.deductions.bardana = str("250");
    // billOf worked out the gross before Kraya Truck and Bardana were set, so without this it
    // would still leave out both.
    e.gross = bejak::grossOf(e.total, e.deductions);
    return e;
}

} // namespace bejaktest
