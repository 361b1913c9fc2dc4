#pragma once
// What the purchase invoice adds to the invoice entry every kind shares: its Type on insert, the
// line description and the default rate.
#include "documents/core/InvoiceEntry.h"

#include <QString>
#include <optional>

namespace purchasing {

using documents::Col;
using documents::computeLineTotals;
using documents::documentLines;
using documents::LineTotals;
using documents::loadDocumentLines;
using documents::loadDocumentRows;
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
// The same among the purchases from `partyId` when one is given (no fallback to other parties).
double partyRate(qint64 productId, std::optional<qint64> partyId);

// The lot layout: the header's columns it writes (no bill, bility, transporter or salesman, so an
// update keeps what the row holds there), its Type on insert.
documents::Fields lotLayoutHeader(const PurchaseEntry& entry, bool update);
// The lot layout's description of an invoice of `netQuantity` bags, in Urdu or English.
QString lotDescription(double netQuantity, const QString& vehicle, bool urdu);
// A new lot-layout invoice's description: its number after the purchase bill number prefix.
QString lotNewDescription(const QString& number, bool urdu);

} // namespace purchasing
