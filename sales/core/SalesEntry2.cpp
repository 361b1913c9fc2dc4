/*
 * Turns the second layout's entry into what is checked and stored, and reads stored lines back for
 * its grid. The shared invoice part is first completed with the plain lines, so the common checks,
 * header and line builders can work on it; this layout's supplier, broker, lots, vehicles and four
 * charges are then added on top. A caller runs the checks before building header and lines, since
 * the builders refuse nothing themselves. Totals, gross and descriptions are computed from their
 * arguments alone.
 */
#include "sales/core/SalesEntry2.h"

#include "documents/core/DocumentInput.h"
#include "documents/core/InvoiceAmounts.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "sales/core/LotLookup.h"
#include "sales/core/SalesEntry.h"

#include <QHash>

namespace sales {

namespace {

using db::str;

QList<documents::InvoiceLine> invoiceLines(const QList<SalesLine2>& lines) {
    QList<documents::InvoiceLine> out;
    for (const SalesLine2& line : lines)
        out << line.line;
    return out;
}

// The shared part with its lines; `unread` takes the first line whose rate money can't hold.
documents::InvoiceEntry shared(const SalesEntry2& e, std::optional<frame::Refusal>* unread = nullptr) {
    // Works on a copy, so the entry keeps its own line list. Without `unread` the loop does not
    // run; with it, the loop stops at the first refusal. The index is passed plus one, so the
    // first line counts as 1.
    documents::InvoiceEntry out = e.invoice;
    out.lines = invoiceLines(e.lines);
    for (qsizetype i = 0; unread && i < out.lines.size() && !*unread; ++i)
        *unread = documents::rateOutOfRange(out.lines.at(i), i + 1);
    return out;
}

// The charges only this layout carries, as their columns.
documents::Fields charges2(const SalesEntry2& e) {
    using documents::typedAmount;
    // Both the range check and the header take the charges from here, so the amounts tested are
    // the amounts written.
    documents::Fields h;
    h.set("Dlali", typedAmount(e.brokery)).set("Munshiana", typedAmount(e.bhrti));
    h.set("Telephone", typedAmount(e.loading)).set("Dara", typedAmount(e.kraya));
    return h;
}

} // namespace

std::optional<frame::Refusal> layout2AmountsOutOfRange(const documents::Fields& header) {
    return documents::amountOutOfRange(header, {{"Dlali", "Brokery", "txt_Brokery"},
                                                {"Munshiana", "Bhrti - Silai", "txt_Bhrti"},
                                                {"Telephone", "Loading", "txt_Loading"},
                                                {"Dara", "Kraya", "txt_Kraya"}});
}

// The order must stay that of Col2 and of the grid's column list, because cells are found by
// position; a new column has to be added in all three places.
QStringList cells2(const SalesLine2& l) {
    const documents::InvoiceLine& line = l.line;
    return {QString::number(line.itemId),
            line.code,
            line.title,
            line.lot,
            db::plainNumber(line.quantity),
            db::plainNumber(line.weight),
            db::plainNumber(line.rate),
            line.amount.toPlainString(),
            QString::number(l.supplierId),
            l.vehicleNo};
}

// The order of the checks decides which message the user sees when several things are wrong: the
// shared document rules, a line's rate, this layout's charges, the cash, and last the cash sale's
// full payment.
std::optional<frame::Refusal> checkSalesEntry2(const SalesEntry2& e, const QDate& workingDate,
                                               const QDate& sessionFrom, int cashPartyId) {
    std::optional<frame::Refusal> unread;
    const documents::InvoiceEntry invoice = shared(e, &unread);
    if (auto refused = documents::ValidateDocument(invoice, workingDate, sessionFrom))
        return refused;
    // Found while the lines were gathered, but held back until the shared checks have passed.
    if (unread)
        return unread;
    if (auto refused = layout2AmountsOutOfRange(charges2(e)))
        return refused;
    if (auto refused =
            documents::cashRefused(invoice.cash, invoice.net, str("Cash Recvd"), str("txt_CashReceived")))
        return refused;
    return checkCashSale(invoice, cashPartyId);
}

documents::Fields salesHeader2(const SalesEntry2& e, bool update) {
    documents::Fields h = salesHeader(shared(e), update);
    h.drop("TransporterID");
    // Both keys are optional in the entry; they are handed on as they are, chosen or not.
    h.setKey("SupplierID", e.supplierId).setKey("BrokerID", e.brokerId);
    const documents::Fields charges = charges2(e);
    for (qsizetype i = 0; i < charges.columns().size(); ++i)
        h.set(charges.columns().at(i), charges.values().at(i));
    return h;
}

QList<documents::Fields> salesLines2(const SalesEntry2& e) {
    // Row i is paired with entry line i below, so the shared builder must return one row per line
    // in the same order.
    QList<documents::Fields> out = documents::documentLines(shared(e));
    QHash<QPair<QString, qint64>, QString> lots; // a sale's lines often share one lot
    for (qsizetype i = 0; i < out.size(); ++i) {
        const SalesLine2& line = e.lines.at(i);
        out[i].setKey("PartyID", line.supplierId);
        const QString& typed = line.line.lot;
        // The item is part of the key because the stored lot is looked up by text and item
        // together: five lines of one lot and item cost one lookup, while the same text under two
        // items costs two.
        const QPair<QString, qint64> lot{typed, line.line.itemId};
        if (!lots.contains(lot))
            lots.insert(lot, storedLotNo(typed, line.line.itemId));
        out[i].set("LotNo", lots.value(lot));
        out[i].set("DVehicleNo", line.vehicleNo.trimmed());
    }
    return out;
}

Totals2 computeTotals2(const QList<SalesLine2>& lines, bool entering, bool brokerChosen) {
    Totals2 t;
    t.lines = documents::computeLineTotals(invoiceLines(lines), entering);
    // Three outcomes: no value while browsing or without lines, zero when entering without a
    // broker, and the computed brokery when one is chosen. The zero matters, as it replaces a
    // brokery left from a broker since removed.
    if (entering && !lines.isEmpty())
        t.brokery = brokerChosen ? documents::brokeryOf(t.lines.total) : db::Currency();
    return t;
}

db::Currency grossOf(db::Currency total, const QList<db::Currency>& charges) {
    for (const db::Currency& charge : charges)
        total += charge;
    // Rounded once, after adding: 1000.40 with a charge of 20.40 is rounded from 1020.80, not part
    // by part.
    return documents::whole(total);
}

// 25 bags and vehicle ABC give "25 Bag Sale Bill, Veh # ABC"; with an empty vehicle the text ends
// after "Bill".
QString salesDescription2(double netQty, const QString& vehicle, bool urdu) {
    const QString bags = db::plainNumber(netQty);
    if (urdu)
        return vehicle.isEmpty() ? bags + str("نگ سىل بل") : bags + str("نگ سىل بل گاڑى نمبر") + vehicle;
    return vehicle.isEmpty() ? bags + str(" Bag Sale Bill") : bags + str(" Bag Sale Bill, Veh # ") + vehicle;
}

QString newDescriptionPrefix2(bool urdu) {
    return urdu ? str("سىل بل نمبر. ") : str("SV.No. ");
}

QList<SalesLine2> loadSalesLines2(qint64 salesId) {
    // The left join keeps a line whose product row is gone, with empty code and title, so that it
    // still shows. Ordering by the detail key makes the line order the same on each load.
    const db::Recordset rs = db::Recordset::open(
        str("SELECT d.ProductID, p.ProductCode, p.ProductTitle, d.LotNo, d.Quantity, d.Weight, d.UnitRate, "
            "d.Amount, d.PartyID, d.DVehicleNo "
            "FROM data_SalesDetailInfo d LEFT JOIN gen_ProductsInfo p ON p.ProductID = d.ProductID "
            "WHERE d.SalesID = ? ORDER BY d.SalesDetailID"),
        {salesId});
    QList<SalesLine2> lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto at = [&](const char* column) { return rs.at(r, str(column)); };
        // Values are given by position in InvoiceLine's field order, where the lot comes last,
        // unlike the grid, which has it after the title.
        documents::InvoiceLine line{at("ProductID").toLongLong(),
                                    at("ProductCode").toString(),
                                    at("ProductTitle").toString(),
                                    at("Quantity").toDouble(),
                                    at("Weight").toDouble(),
                                    at("UnitRate").toDouble(),
                                    db::Currency::fromVariant(at("Amount")),
                                    at("LotNo").toString().trimmed()};
        lines.append({line, at("PartyID").toLongLong(), at("DVehicleNo").toString().trimmed()});
    }
    return lines;
}

} // namespace sales
