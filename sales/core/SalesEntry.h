#pragma once
// What the sales invoice adds to the invoice entry it shares with purchases: its header columns,
// the cash sale's check, the description, the default rate and the printed titles.
#include "documents/core/DocumentStore.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/core/Refusal.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace sales {

// The header's columns; the bill number is written as typed on an update too.
documents::Fields salesHeader(const documents::InvoiceEntry& entry, bool update);

// A sale to the cash party is paid in full: its cash received must equal its net amount.
std::optional<frame::Refusal> checkCashSale(const documents::InvoiceEntry& entry, int cashPartyId);

// The invoice's description after a line was added; `lines` are the grid's lines with it.
QString salesDescription(const documents::InvoiceLine& line, const QString& vehicle,
                         const QList<documents::InvoiceLine>& lines);

// The rate of the product's newest line of any document; 0 when it has none.
double lastRate(qint64 productId);

const documents::InvoiceTitles& salesTitles();

} // namespace sales
