/*
 * Builds the header columns of the older purchase voucher from the invoice's update header, and
 * looks up the sale price its lines start from.
 */
#include "stock/core/StockInVoucher.h"

#include "documents/core/DocumentKinds.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"

namespace stock {

namespace {

using db::sql;

} // namespace

documents::Fields stockInHeader(const documents::InvoiceEntry& entry, bool update) {
    documents::Fields header = documents::updateHeader(entry);
    header.drop("VehicleNo").drop("Freight");
    header.set("CustomerName", entry.customerName);
    // On an update the type is left out of the columns, so the stored document keeps the one it
    // has.
    if (!update)
        header.set("Type", documents::documentKind(documents::KindId::Purchase).types.first());
    return header;
}

double salePrice(qint64 productId) {
    const QVariant price =
        db::scalar(sql("SELECT SalePrice FROM gen_ProductsInfo WHERE ProductID = ?"), {productId});
    // A product that is not found and one whose price is NULL both give 0.
    return price.isValid() && !price.isNull() ? price.toDouble() : 0;
}

} // namespace stock
