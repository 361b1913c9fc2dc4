#pragma once
// What the purchase invoice adds to the invoice entry every kind shares: its Type on insert, the
// line description and the default rate.
#include "documents/core/InvoiceEntry.h"

#include <QString>

namespace purchasing {

using documents::Col;
using documents::computeLineTotals;
using documents::documentLines;
using documents::LineTotals;
using documents::loadDocumentLines;
using documents::updateHeader;
using documents::ValidateDocument;
using PurchaseEntry = documents::InvoiceEntry;

// The header's columns as a new invoice writes them (the shared ones and its Type).
documents::Fields insertHeader(const PurchaseEntry& entry);

// The description a newly added line gives the invoice.
QString lineDescription(const QString& title, double quantity, double weight, double rate,
                        const QString& vehicle);

// The rate of the product's newest purchase line; 0 when it has none.
double defaultRate(qint64 productId);

} // namespace purchasing
