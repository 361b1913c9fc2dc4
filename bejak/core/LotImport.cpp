/*
 * Collects the sales of a purchase's lots as lines for a Bejak bill. The typed number is resolved
 * to one purchase, its lines give the lots, and each lot is searched for sales from the purchase
 * date to the bill date. Sales already on a bill are counted instead of imported, and
 * leftOutMessage words that count for the user. checkBillStands belongs to the later save: it
 * makes sure that the purchase still exists.
 */
#include "bejak/core/LotImport.h"

#include "bejak/core/BejakBill.h"
#include "documents/core/BilledLines.h"
#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "frame/core/LotIdentity.h"
#include "platform/db/Db.h"
#include "platform/db/Keys.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace bejak {

namespace {

using db::sql;

// The sales of one purchase line's lot: its vehicle and its lot, each when it names one.
struct Condition {
    QString text;
    QVariantList values;
};

// Each text added to parts takes one value, so texts and values must be appended in the same
// order. A purchase line that names neither vehicle nor lot would give empty brackets, which is
// not valid SQL; ImportLotSales returns before it gets that far.
Condition conditionOf(const LotPurchase& p) {
    QStringList parts;
    Condition c;
    if (!p.vehicleNo.trimmed().isEmpty()) {
        parts << frame::sameLot(sql("VehicleNo"));
        c.values << p.vehicleNo;
    }
    if (!p.lotNo.trimmed().isEmpty()) {
        parts << frame::sameLot(sql("LotNo"));
        c.values << p.lotNo;
    }
    c.text = sql("(") + parts.join(sql(" AND ")) + sql(")");
    return c;
}

} // namespace

LotImport ImportLotSales(int sessionId, const QString& typedNumber, const QDate& billDate, double defaultRate,
                         qint64 ownBill) {
    LotImport out;
    // "PV-" and the typed text name a purchase only when the text is its number as the view writes
    // it ("012" names none); a session numbers its purchases once, so the number finds the one
    // purchase by a seek, where the view's text number would read every purchase of the session.
    bool isNumber = false;
    const qlonglong number = typedNumber.toLongLong(&isNumber);
    if (!isNumber || QString::number(number) != typedNumber || !db::isStorableKey(number))
        return out;
    const QString purchaseType = documents::kindType(documents::KindId::Purchase);
    const QVariant purchaseId =
        db::scalar(sql("SELECT MAX(SalesID) FROM data_SalesInfo WHERE SessionID = ? AND Type = ? "
                       "AND SalesVNo = ?"),
                   {sessionId, purchaseType, number});
    // MAX yields a row even when nothing matches, so an unknown number shows as NULL and not as a
    // missing row.
    if (purchaseId.isNull() || !purchaseId.isValid())
        return out;
    const db::Recordset purchases = db::Recordset::open(
        sql("SELECT SalesID, SalesDate, PartyID, VehicleNo, LotNo, CashReceived FROM vw_LotNo "
            "WHERE SalesID = ? AND Type = ?"),
        {purchaseId, purchaseType});
    if (purchases.isEmpty())
        return out;
    out.purchaseId = purchaseId.toLongLong();
    QList<LotPurchase> lots;
    for (int r = 0; r < purchases.recordCount(); ++r) {
        const auto at = [&](const char* column) { return purchases.at(r, sql(column)); };
        LotPurchase p;
        p.date = db::Recordset::toDate(at("SalesDate"));
        if (!at("PartyID").isNull())
            p.partyId = at("PartyID").toLongLong();
        p.vehicleNo = at("VehicleNo").toString();
        p.lotNo = at("LotNo").toString();
        if (!at("CashReceived").isNull())
            p.cashPaid = db::Currency::fromVariant(at("CashReceived")).toPlainString();
        // A single such line stops the whole import, even when other lines name a lot, since its
        // sales could not be told from those of other purchases. The purchase's key is already set
        // by then.
        if (p.vehicleNo.trimmed().isEmpty() && p.lotNo.trimmed().isEmpty()) {
            out.outcome = LotImport::Outcome::NoLot;
            return out;
        }
        lots.append(p);
        // Overwritten on each pass, so the header ends up with the vehicle, lot and cash of the
        // purchase's last line.
        out.header = p;
    }
    // Each lot's sales in the voucher's order of lots; a sale an earlier lot took (the lot bought on
    // two lines, or a line of the vehicle alone beside a line of one of its lots) is not taken again.
    QList<Condition> earlier;
    for (const LotPurchase& p : lots) {
        const Condition lot = conditionOf(p);
        const documents::Holding holding = documents::billHolding(
            "v.SalesDetailID", "v.SalesID", "v.ProductID", "v.LotNo", "v.VehicleNo", ownBill);
        QString query =
            sql("SELECT v.SalesID, v.SalesDetailID, v.SalesDate, v.ProductID, v.ProductTitle, v.LotNo, "
                "v.VehicleNo, v.OutQuantity, v.OutWeight, v.UnitRate, ") +
            holding.text +
            sql(" AS BilledOn FROM vw_LotNo v WHERE Type = ? AND SalesDate >= ? AND SalesDate <= ? AND ") +
            lot.text;
        // The order follows the placeholders in the query: those of the holding stand in the
        // column list, then come type and dates, then the lot. Conditions of earlier lots are
        // appended after these, text and values together.
        QVariantList values = holding.values +
                              QVariantList{documents::kindType(documents::KindId::Sales), p.date, billDate} +
                              lot.values;
        for (const Condition& taken : earlier) {
            // CASE is used in place of NOT because a comparison with NULL is neither true nor
            // false: NOT would drop such a sale, while CASE gives 0 and keeps it. If the first
            // line names a vehicle and a lot and the second the vehicle alone, the second search
            // still finds the vehicle's sales that the first did not take.
            query += sql(" AND CASE WHEN ") + taken.text + sql(" THEN 1 ELSE 0 END = 0");
            values += taken.values;
        }
        earlier.append(lot);
        // The detail key comes last to settle ties, so repeated imports list the lines in the same
        // order.
        query += sql(" ORDER BY SalesDate, SalesID, ProductID, OutQuantity, OutWeight, SalesDetailID");
        const db::Recordset sales = db::Recordset::open(query, values);
        for (int r = 0; r < sales.recordCount(); ++r) {
            const auto at = [&](const char* column) { return sales.at(r, sql(column)); };
            // leftOut counts sale lines, while billedOn holds each bill once: three lines on bills
            // 12 and 15 give 3 and two entries.
            if (!at("BilledOn").isNull()) {
                ++out.leftOut;
                if (!out.billedOn.contains(at("BilledOn").toLongLong()))
                    out.billedOn << at("BilledOn").toLongLong();
                continue;
            }
            const double quantity = at("OutQuantity").toDouble();
            const double weight = at("OutWeight").toDouble();
            // A default rate of 0 means none was given, and the sale's own rate applies. A weight
            // of 100 at a rate of 1250 then gives 100 ÷ 40 × 1250 = 3125.
            const double rate = defaultRate != 0 ? defaultRate : at("UnitRate").toDouble();
            // The values fill BejakLine by position, so a field added or moved there must be
            // matched here.
            out.lines.append({at("ProductID").toLongLong(), db::Recordset::toDate(at("SalesDate")),
                              at("ProductTitle").toString(), at("LotNo").toString(), quantity, weight, rate,
                              lineAmount(quantity, weight, rate), at("SalesID").toLongLong(),
                              at("VehicleNo").toString(), at("SalesDetailID").toLongLong()});
        }
    }
    std::sort(out.billedOn.begin(), out.billedOn.end());
    // A lot without any sales in the period counts as Imported with no lines; AllBilled needs at
    // least one sale that was left out.
    out.outcome =
        out.lines.isEmpty() && out.leftOut > 0 ? LotImport::Outcome::AllBilled : LotImport::Outcome::Imported;
    return out;
}

// The text is empty when no sale was left out, so the caller can test it to see whether there is
// anything to tell.
QString leftOutMessage(const LotImport& import) {
    if (import.outcome == LotImport::Outcome::AllBilled)
        return sql("Every sale of this lot up to the bill date is already on Bejak Bill No. %1, so there is "
                   "nothing left to bill.")
            .arg(documents::billNumbers(import.billedOn));
    if (import.leftOut == 0)
        return {};
    return sql("%1 sale line(s) of this lot already on Bejak Bill No. %2 were left out.")
        .arg(import.leftOut)
        .arg(documents::billNumbers(import.billedOn));
}

// Passes a bill that names no purchase. Otherwise the key must still lead to a document of the
// purchase kind; the check throws instead of returning a result, so that the save around it is
// abandoned.
void checkBillStands(qint64 billId) {
    const QVariant purchase =
        db::scalar(sql("SELECT PurchaseID FROM data_SalesInfo WHERE SalesID = ?"), {billId});
    if (!purchase.isNull() && purchase.isValid() &&
        db::scalar(sql("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND Type = ?"),
                   {purchase, documents::kindType(documents::KindId::Purchase)})
                .toLongLong() == 0)
        throw documents::InputRefused(
            {sql("The purchase voucher this bill was imported from no longer exists; another user may have "
                 "deleted it. Nothing was saved."),
             sql("Saving Validation"), frame::MessageIcon::Information, sql("txt_PVNo")});
}

} // namespace bejak
