/*
 * Shapes what a sale adds to the shared invoice entry: header columns, a refusal for a cash sale
 * not fully paid, a one-line description, a product's last rate and the print titles. The
 * functions keep no state between them and only the rate lookup runs a query here. Both sales
 * layouts build on the header and the cash check.
 */
#include "sales/core/SalesEntry.h"

#include "documents/core/DocumentKinds.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Literals.h"

namespace sales {

namespace {

using db::str;

} // namespace

documents::Fields salesHeader(const documents::InvoiceEntry& entry, bool update) {
    documents::Fields h = documents::updateHeader(entry);
    // The kind is set on insert alone; an update leaves it out of the columns set here.
    if (!update)
        h.set("Type", documents::kindType(documents::KindId::Sales));
    return h;
}

std::optional<frame::Refusal> checkCashSale(const documents::InvoiceEntry& entry, int cashPartyId) {
    // The rule applies to the cash party alone: an entry without a party, or a setting of 0,
    // passes unchecked.
    if (!entry.partyId || cashPartyId == 0 || *entry.partyId != cashPartyId)
        return std::nullopt;
    // The net the window shows, rounded as its lines made it, is what the cash must equal.
    if (entry.cash == entry.net)
        return std::nullopt;
    // With a net of 500, cash of 450 or 550 ends here alike.
    return frame::Refusal{
        str("A Cash Sale Must Be Received In Full: Cash Recieved Must Be Equal To Net Amount."),
        str("Saving Validation"), frame::MessageIcon::Information, str("txt_CashReceived")};
}

// One line of 10 bags, 500 kg at 45 gives "title, 10 Bag, 500 Kg @45, Veh# vehicle"; from the
// second line on, totals replace the title and rate.
QString salesDescription(const documents::InvoiceLine& line, const QString& vehicle,
                         const QList<documents::InvoiceLine>& lines) {
    const auto plain = [](double value) { return db::plainNumber(value); };
    const QString& title = line.title;
    const double quantity = line.quantity, weight = line.weight, rate = line.rate;
    if (lines.size() > 1) {
        const documents::LineTotals totals = documents::computeLineTotals(lines, false);
        return weight > 0 ? plain(totals.netQty) + str(" Bag, ") + plain(totals.netWeight) +
                                str(" Kg, Veh# ") + vehicle
                          : plain(totals.netQty) + str(" Bag, Veh# ") + vehicle;
    }
    return weight > 0 ? title + str(", ") + plain(quantity) + str(" Bag, ") + plain(weight) + str(" Kg @") +
                            plain(rate) + str(", Veh# ") + vehicle
                      : title + str(", ") + plain(quantity) + str(" Bag @") + plain(rate) + str(", Veh # ") +
                            vehicle;
}

double lastRate(qint64 productId) {
    const QVariant rate = db::scalar(str("SELECT UnitRate FROM data_SalesDetailInfo WHERE ProductID = ? "
                                         "ORDER BY SalesDetailID DESC LIMIT 1"),
                                     {productId});
    // No row gives an invalid value and a NULL rate a null one; both become 0.
    return rate.isValid() && !rate.isNull() ? rate.toDouble() : 0;
}

const documents::InvoiceTitles& salesTitles() {
    static const documents::InvoiceTitles titles{str("Sales Bill Invoice."), str("SALES BILL INVOICE"),
                                                 str("سيل بل انوائس")};
    return titles;
}

} // namespace sales
