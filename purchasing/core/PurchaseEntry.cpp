/*
 * Shapes what a purchase entry stores: the header columns for both window layouts, the wording of
 * descriptions, and the rates taken from earlier purchases. Each header starts from a shared
 * documents function, and Type is added here only for an insert. The rate lookups filter on the
 * same type text that the inserts write, so the two must stay in step. Nothing here writes to the
 * database or keeps state between calls.
 */
#include "purchasing/core/PurchaseEntry.h"

#include "documents/core/DocumentKinds.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Literals.h"

namespace purchasing {

namespace {

using db::sql;

QString purchaseType() {
    return documents::kindType(documents::KindId::Purchase);
}

} // namespace

documents::Fields insertHeader(const PurchaseEntry& e) {
    documents::Fields h = updateHeader(e);
    h.set("Type", purchaseType());
    return h;
}

QString lineDescription(const QString& title, double quantity, double weight, double rate,
                        const QString& vehicle) {
    const QString q = db::plainNumber(quantity), w = db::plainNumber(weight), r = db::plainNumber(rate);
    const bool hasVehicle = !vehicle.isEmpty();
    // A weight of zero or less drops the weight part. Rice with quantity 10, weight 500, rate 80
    // and vehicle X1 gives "Rice, 10 Bag, 500 Kg @80, Veh # X1"; with weight 0 it gives "Rice, 10
    // Bag @80, Veh # X1".
    if (weight > 0)
        return hasVehicle
                   ? title + sql(", ") + q + sql(" Bag, ") + w + sql(" Kg @") + r + sql(", Veh # ") + vehicle
                   : title + sql(", ") + q + sql(" kg, ") + w + sql(" Kg @") + r;
    return hasVehicle ? title + sql(", ") + q + sql(" Bag @") + r + sql(", Veh # ") + vehicle
                      : title + sql(", ") + q + sql(" kg @") + r;
}

double partyRate(qint64 productId, std::optional<qint64> partyId) {
    if (!partyId)
        return defaultRate(productId);
    // Newest means the highest SalesDetailID, not the latest invoice date, so a back-dated
    // purchase entered last supplies the rate.
    const QVariant rate = db::scalar(sql("SELECT d.UnitRate FROM data_SalesDetailInfo d "
                                         "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
                                         "WHERE d.ProductID = ? AND s.Type = ? AND s.PartyID = ? "
                                         "ORDER BY d.SalesDetailID DESC LIMIT 1"),
                                     {productId, purchaseType(), *partyId});
    return rate.isValid() && !rate.isNull() ? rate.toDouble() : 0;
}

documents::Fields lotLayoutHeader(const PurchaseEntry& e, bool update) {
    documents::Fields h = documents::sharedHeader(e);
    if (!update)
        h.set("Type", purchaseType());
    return h;
}

QString lotDescription(double netQuantity, const QString& vehicle, bool urdu) {
    const QString n = db::plainNumber(netQuantity);
    // A vehicle number of blanks still counts as given.
    if (vehicle.isEmpty())
        return n + (urdu ? QString::fromUtf8("نگ پرچىز بل") : sql(" Bag Purchase Bill"));
    return n + (urdu ? QString::fromUtf8("نگ پرچىزبل گاڑى نمبر") : sql(" Bag Purchase Bill, Veh # ")) + vehicle;
}

QString lotNewDescription(const QString& number, bool urdu) {
    return (urdu ? QString::fromUtf8("پرچىز بل نمبر. ") : sql("PV.No. ")) + db::plainNumber(db::leadingNumber(number));
}

double defaultRate(qint64 productId) {
    const QVariant rate = db::scalar(sql("SELECT d.UnitRate FROM data_SalesDetailInfo d "
                                         "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
                                         "WHERE d.ProductID = ? AND s.Type = ? "
                                         "ORDER BY d.SalesDetailID DESC LIMIT 1"),
                                     {productId, purchaseType()});
    // A missing row and a stored null rate both come back as 0, so a caller can't tell them apart.
    return rate.isValid() && !rate.isNull() ? rate.toDouble() : 0;
}

} // namespace purchasing
