#include "sales/core/SalesEntry2.h"

#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "sales/core/LotLookup.h"
#include "sales/core/SalesEntry.h"
#include "platform/db/Literals.h"

#include <QHash>

namespace sales {

namespace {

using db::str;

double number(const QString& text) {
    return db::leadingNumber(text);
}

db::Currency amountOf(const QString& text) {
    return db::Currency::fromDouble(number(text));
}

QString cell(const QStringList& cells, Col2 column) {
    return cells.value(int(column));
}

} // namespace

QStringList firstLayoutCells(const QStringList& c) {
    return {cell(c, Col2::ItemID),   cell(c, Col2::Code), cell(c, Col2::Title), cell(c, Col2::Quantity),
            cell(c, Col2::Weight),   cell(c, Col2::Rate), cell(c, Col2::Amount)};
}

namespace {

QList<QStringList> firstLayoutRows(const QList<QStringList>& rows) {
    QList<QStringList> first;
    for (const QStringList& cells : rows)
        first << firstLayoutCells(cells);
    return first;
}

// The shared part with its lines; `unread` takes the first line that could not be read.
documents::InvoiceEntry shared(const SalesEntry2& e, std::optional<frame::Refusal>* unread = nullptr) {
    documents::InvoiceEntry out = e.invoice;
    auto refused = documents::readInvoiceLines(firstLayoutRows(e.lines), -1, out.lines);
    if (unread)
        *unread = refused;
    return out;
}

} // namespace

std::optional<frame::Refusal> checkSalesEntry2(const SalesEntry2& e, const QDate& workingDate,
                                               const QDate& sessionFrom, int cashPartyId) {
    std::optional<frame::Refusal> unread;
    const documents::InvoiceEntry invoice = shared(e, &unread);
    if (auto refused = documents::ValidateDocument(invoice, workingDate, sessionFrom))
        return refused;
    if (unread)
        return unread;
    const std::pair<const QString*, std::pair<const char*, const char*>> boxes[] = {
        {&e.brokery, {"Brokery", "txt_Brokery"}},
        {&e.bhrti, {"Bhrti - Silai", "txt_Bhrti"}},
        {&e.loading, {"Loading", "txt_Loading"}},
        {&e.kraya, {"Kraya", "txt_Kraya"}}};
    for (const auto& [text, name] : boxes) {
        bool ok = true;
        db::Currency::fromDouble(number(*text), &ok);
        if (!ok)
            return frame::Refusal{str("The %1 is out of range: no amount can be that large.")
                                      .arg(QString::fromLatin1(name.first)),
                                  str("Saving Validation"), frame::MessageIcon::Information,
                                  QString::fromLatin1(name.second)};
    }
    return checkCashSale(invoice, cashPartyId);
}

documents::Fields salesHeader2(const SalesEntry2& e, bool update) {
    documents::Fields h = salesHeader(shared(e), update);
    h.drop("TransporterID");
    h.setKey("SupplierID", e.supplierId).setKey("BrokerID", e.brokerId);
    h.setMoney("Dlali", amountOf(e.brokery)).setMoney("Munshiana", amountOf(e.bhrti));
    h.setMoney("Telephone", amountOf(e.loading)).setMoney("Dara", amountOf(e.kraya));
    return h;
}

QList<documents::Fields> salesLines2(const SalesEntry2& e) {
    QList<documents::Fields> out = documents::documentLines(shared(e));
    QHash<QPair<QString, qint64>, QString> lots; // a sale's lines often share one lot
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QStringList& cells = e.lines.at(i);
        out[i].setKey("PartyID", db::leadingKey(cell(cells, Col2::SupplierID)));
        const QString typed = cell(cells, Col2::LotNo);
        const std::optional<qint64> product = db::leadingKey(cell(cells, Col2::ItemID));
        const QPair<QString, qint64> lot{typed, product.value_or(-1)};
        if (!lots.contains(lot))
            lots.insert(lot, storedLotNo(typed, product));
        out[i].set("LotNo", lots.value(lot));
        out[i].set("DVehicleNo", cell(cells, Col2::VehicleNo).trimmed());
    }
    return out;
}

Totals2 computeTotals2(const QList<QStringList>& lines, bool entering, bool brokerChosen) {
    QList<documents::InvoiceLine> first;
    documents::readInvoiceLines(firstLayoutRows(lines), -1, first);
    Totals2 t;
    t.lines = documents::computeLineTotals(first, entering);
    if (entering && !lines.isEmpty())
        t.brokery = brokerChosen ? documents::brokeryOf(t.lines.total) : db::Currency();
    return t;
}

db::Currency grossOf(db::Currency total, const QList<db::Currency>& charges) {
    for (const db::Currency& charge : charges)
        total += charge;
    return documents::whole(total);
}

QString salesDescription2(double netQty, const QString& vehicle, bool urdu) {
    const QString bags = db::plainNumber(netQty);
    if (urdu)
        return vehicle.isEmpty() ? bags + str("نگ سىل بل") : bags + str("نگ سىل بل گاڑى نمبر") + vehicle;
    return vehicle.isEmpty() ? bags + str(" Bag Sale Bill") : bags + str(" Bag Sale Bill, Veh # ") + vehicle;
}

QString newDescriptionPrefix2(bool urdu) {
    return urdu ? str("سىل بل نمبر. ") : str("SV.No. ");
}

QList<QStringList> loadSalesLines2(qint64 salesId) {
    const db::Recordset rs = db::Recordset::open(
        str("SELECT d.ProductID, p.ProductCode, p.ProductTitle, d.LotNo, d.Quantity, d.Weight, d.UnitRate, "
            "d.Amount, d.PartyID, d.DVehicleNo "
            "FROM data_SalesDetailInfo d LEFT JOIN gen_ProductsInfo p ON p.ProductID = d.ProductID "
            "WHERE d.SalesID = ? ORDER BY d.SalesDetailID"),
        {salesId});
    QList<QStringList> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto plain = [&](const char* column) { return db::plainNumber(rs.at(r, str(column)).toDouble()); };
        rows << QStringList{rs.at(r, str("ProductID")).toString(),
                            rs.at(r, str("ProductCode")).toString(),
                            rs.at(r, str("ProductTitle")).toString(),
                            rs.at(r, str("LotNo")).toString().trimmed(),
                            plain("Quantity"),
                            plain("Weight"),
                            plain("UnitRate"),
                            db::Currency::fromVariant(rs.at(r, str("Amount"))).toPlainString(),
                            QString::number(rs.at(r, str("PartyID")).toLongLong()),
                            rs.at(r, str("DVehicleNo")).toString().trimmed()};
    }
    return rows;
}

} // namespace sales
