#pragma once
// The invoice print of every invoice kind: the report of the chosen style over the invoice's rows,
// with the kind's titles, the company name and the footer. No window: the form previews or prints
// what it gets.
#include "documents/core/InvoiceEntry.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace report {
class Report;
}

namespace documents {

// styleIndex 0 and 1: the English layouts, 2: the Urdu layout. Null when the document has no row.
// Throws db::DbError and report::ReportError.
std::unique_ptr<report::Report> PrintInvoice(int styleIndex, qint64 salesId, const InvoiceTitles& titles);

// The style list's items, in order.
QStringList printStyles();

} // namespace documents
