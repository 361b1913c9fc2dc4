/*
 * Finds the lines of a sale that a bill has taken and refuses saves and deletes that would break
 * that tie. billHolding() makes one SQL expression, with its values, giving the lowest number
 * among the bills holding a line, or null. heldLines() and checkNamedSaleLines() both build it
 * into their queries. The held lines then serve the delete refusal and heldLinesKept(), which
 * looks for each of them unchanged in a draft. Refusals on saving are thrown as InputRefused,
 * while the delete refusal is returned.
 */
#include "documents/core/BilledLines.h"

#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "frame/core/LotIdentity.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace documents {

namespace {

using db::sql;

// Two lot texts alike, an empty one and none alike too (a lot sold on its vehicle alone).
QString sameText(const QString& a, const QString& b) {
    return frame::lotKey(sql("COALESCE(%1, '')").arg(a)) + sql(" = ") +
           frame::lotKey(sql("COALESCE(%1, '')").arg(b));
}

bool sameText(const QVariant& written, const QString& held) {
    // Spaces at the ends and letter case don't count: "l7 " matches "L7", and a missing text
    // matches an empty one.
    return written.toString().trimmed().compare(held.trimmed(), Qt::CaseInsensitive) == 0;
}

bool sameNumber(const QVariant& written, double held) {
    // The margin absorbs binary rounding, so 0.1 + 0.2 equals 0.3 while 10 and 10.001 differ. A
    // missing number counts as 0.
    return std::abs(written.toDouble() - held) < 1e-9;
}

// These six fields are what a billed line must keep; a change to any other column passes.
bool staysAsBilled(const HeldLine& held, const Fields& line) {
    return line.value(sql("ProductID")).toLongLong() == held.productId &&
           sameText(line.value(sql("LotNo")), held.lot) &&
           sameText(line.value(sql("DVehicleNo")), held.vehicle) &&
           sameNumber(line.value(sql("Quantity")), held.quantity) &&
           sameNumber(line.value(sql("Weight")), held.weight) &&
           sameNumber(line.value(sql("UnitRate")), held.rate);
}

// "Rice (lot L7, quantity 10)": the line as the sale's window shows it.
QString described(const HeldLine& held) {
    // The vehicle is named only when the lot is blank, as in "Rice (vehicle V1, quantity 10)";
    // with both blank only the quantity is given.
    QString where;
    if (!held.lot.trimmed().isEmpty())
        where = sql("lot %1, ").arg(held.lot.trimmed());
    else if (!held.vehicle.trimmed().isEmpty())
        where = sql("vehicle %1, ").arg(held.vehicle.trimmed());
    return sql("%1 (%2quantity %3)").arg(held.product, where, db::plainNumber(held.quantity));
}

frame::Refusal takenRefusal(const QString& text) {
    return {text, sql("Saving Validation"), frame::MessageIcon::Information, sql("txt_PVNo")};
}

} // namespace

// A line is held in one of two ways. A bill line names it by FromSalesDetailID, or, where that key
// is null, a bill line of the Bejak type agrees in sale, product, lot and vehicle. COALESCE turns
// to the second only when the first finds nothing. `ownBill` is left out of both, so that a bill
// being saved again doesn't count as holding its own lines.
Holding billHolding(const char* line, const char* sale, const char* product, const char* lot,
                    const char* vehicle, qint64 ownBill) {
    const QString bills =
        sql("SELECT MIN(b.SalesVNo) FROM data_SalesDetailInfo bl INNER JOIN data_SalesInfo b ON "
            "b.SalesID = bl.SalesID WHERE b.SalesID <> ? AND ");
    Holding h;
    h.text =
        sql("COALESCE((") + bills + sql("bl.FromSalesDetailID = %1), (").arg(QLatin1String(line)) + bills +
        sql("bl.FromSalesDetailID IS NULL AND bl.FromSalesID = %1 AND b.Type = ? AND bl.ProductID = %2 AND ")
            .arg(QLatin1String(sale), QLatin1String(product)) +
        sameText(sql("bl.LotNo"), QLatin1String(lot)) + sql(" AND ") +
        sameText(sql("bl.DVehicleNo"), QLatin1String(vehicle)) + sql("))");
    // One value for each question mark, in the order of the text: `bills` is used twice, each time
    // with its own mark, and the type follows the second.
    h.values = {ownBill, ownBill, kindType(KindId::Bejak)};
    return h;
}

QString billNumbers(const QList<qint64>& numbers) {
    QStringList out;
    for (qint64 n : numbers)
        out << QString::number(n);
    return out.join(sql(", "));
}

std::optional<frame::Refusal> billedSaleDeleteRefused(qint64 salesId) {
    QList<qint64> bills;
    for (const HeldLine& held : heldLines(salesId))
        if (!bills.contains(held.billNo))
            bills << held.billNo;
    if (bills.isEmpty())
        return std::nullopt;
    // Sorted as numbers, since the lines come in their own order: lines on bills 12, 9 and 12 give
    // "9, 12".
    std::sort(bills.begin(), bills.end());
    return frame::Refusal{
        sql("This sale is on Bejak Bill No. %1, so it can't be deleted.").arg(billNumbers(bills)), QString(),
        frame::MessageIcon::Critical, QString()};
}

QList<HeldLine> heldLines(qint64 salesId) {
    const Holding holding =
        billHolding("sd.SalesDetailID", "sd.SalesID", "sd.ProductID", "sd.LotNo", "sd.DVehicleNo", 0);
    // The holding's marks are in the select list, ahead of the sale's in the WHERE, so its values
    // go first. The outer SELECT is there because a WHERE can't use an alias of its own select
    // list. The left join keeps a held line whose product row is gone.
    const db::Recordset rs = db::Recordset::open(
        sql("SELECT * FROM (SELECT sd.SalesDetailID, sd.ProductID, p.ProductTitle, sd.LotNo, sd.DVehicleNo, "
            "sd.Quantity, sd.Weight, sd.UnitRate, ") +
            holding.text +
            sql(" AS BilledOn FROM data_SalesDetailInfo sd LEFT JOIN gen_ProductsInfo p ON p.ProductID = "
                "sd.ProductID WHERE sd.SalesID = ?) held WHERE BilledOn IS NOT NULL ORDER BY SalesDetailID"),
        holding.values + QVariantList{salesId});
    QList<HeldLine> out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto at = [&](const char* column) { return rs.at(r, sql(column)); };
        out.append({at("SalesDetailID").toLongLong(), at("ProductID").toLongLong(),
                    at("ProductTitle").toString(), at("LotNo").toString(), at("DVehicleNo").toString(),
                    at("Quantity").toDouble(), at("Weight").toDouble(), at("UnitRate").toDouble(),
                    at("BilledOn").toLongLong()});
    }
    return out;
}

QList<qsizetype> heldLinesKept(const QList<HeldLine>& held, const QList<Fields>& lines) {
    // Each draft line can answer for one held line only. Two held lines alike in all six fields
    // need two such lines in the draft; with just one left, the second finds none and the save is
    // refused. The result gives, for each held line in turn, its index in `lines`.
    std::vector<bool> taken(size_t(lines.size()), false);
    QList<qsizetype> out;
    for (const HeldLine& h : held) {
        qsizetype at = 0;
        while (at < lines.size() && (taken[size_t(at)] || !staysAsBilled(h, lines.at(at))))
            ++at;
        if (at == lines.size())
            throw InputRefused(
                {sql("This sale is on Bejak Bill No. %1, so its line of %2 can't be changed or removed: a "
                     "billed line keeps its product, lot, vehicle, quantity, weight and rate. Nothing was "
                     "saved.")
                     .arg(h.billNo)
                     .arg(described(h)),
                 sql("Saving Validation"), frame::MessageIcon::Information, sql("Grid")});
        taken[size_t(at)] = true;
        out << at;
    }
    return out;
}

void checkNamedSaleLines(qint64 ownBill, const QList<Fields>& lines) {
    QStringList marks;
    QVariantList named;
    for (const Fields& line : lines) {
        const QVariant key = line.value(sql("FromSalesDetailID"));
        // Each key is kept once because the row count is compared with this list below: keys 5, 5
        // and 8 bring back two rows, and counting three would refuse a good bill.
        if (!key.isNull() && key.isValid() && !named.contains(key)) {
            marks << sql("?");
            named << key;
        }
    }
    // Bill lines without a sale line's key aren't checked here, and an empty IN list wouldn't be
    // valid SQL.
    if (named.isEmpty())
        return;
    const Holding holding =
        billHolding("sd.SalesDetailID", "sd.SalesID", "sd.ProductID", "sd.LotNo", "sd.DVehicleNo", ownBill);
    const db::Recordset rs = db::Recordset::open(sql("SELECT sd.SalesDetailID, ") + holding.text +
                                                     sql(" AS BilledOn FROM data_SalesDetailInfo sd WHERE "
                                                         "sd.SalesDetailID IN (") +
                                                     marks.join(sql(", ")) + sql(")"),
                                                 holding.values + named);
    // Fewer rows than keys means that at least one named sale line no longer exists.
    if (rs.recordCount() < named.size())
        throw InputRefused(takenRefusal(
            sql("A sale this bill takes was changed or deleted by another user meanwhile, so this bill can't "
                "take it; nothing was saved. Please import the purchase voucher again.")));
    // This bill's own hold was left out of the query, so a number found here belongs to another
    // bill.
    for (int r = 0; r < rs.recordCount(); ++r)
        if (!rs.at(r, sql("BilledOn")).isNull())
            throw InputRefused(takenRefusal(
                sql("A sale of this lot is already on Bejak Bill No. %1, saved by another user meanwhile, so "
                    "this bill can't take it; nothing was saved. Please import the purchase voucher again.")
                    .arg(rs.at(r, sql("BilledOn")).toLongLong())));
}

} // namespace documents
