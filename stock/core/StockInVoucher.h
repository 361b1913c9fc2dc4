#pragma once
// The older purchase voucher as its window writes it: a purchase document with a customer name and
// no vehicle number or freight, its products' sale prices as default rates.
#include "documents/core/InvoiceEntry.h"

#include <QList>
#include <QStringList>

namespace stock {

// The header's columns: the invoice's own, with the customer name as typed (a line break a blank) and
// the purchase type on insert. An update leaves the vehicle number and freight a document saved by
// another window holds.
documents::Fields stockInHeader(const documents::InvoiceEntry& entry, bool update);

// The product's sale price; 0 when it has none. Throws db::DbError.
double salePrice(qint64 productId);

} // namespace stock
