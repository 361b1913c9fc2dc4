#pragma once
// The invoice print of every invoice kind: the report of the chosen style over the invoice's rows,
// with the kind's titles, the company name and the footer. No window: the form previews or prints
// what it gets.
#include "documents/core/InvoiceEntry.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {
class Recordset;
}

namespace report {
class Report;
}

namespace documents {

// Where a kind keeps the charges that the Urdu layout prints on its own lines.
enum class UrduCharges { AsStored, SecondSalesLayout };

// styleIndex 0 and 1: the English layouts, 2: the Urdu layout. Null when the document has no row.
// With `customerAsParty` the English layouts print the document's customer name, when it has one,
// for the party's title. Throws db::DbError and report::ReportError.
std::unique_ptr<report::Report> PrintInvoice(int styleIndex, qint64 salesId, const InvoiceTitles& titles,
                                             bool customerAsParty = false,
                                             UrduCharges charges = UrduCharges::AsStored);

// The rows of the Urdu layouts (the Urdu invoice and the Bejak bill): one per line, the header
// repeated, the party's and products' Urdu names; one row with empty line columns when it has no
// line. Throws db::DbError.
db::Recordset urduDocumentRows(qint64 salesId, UrduCharges charges = UrduCharges::AsStored);

// The style list's items, in order.
QStringList printStyles();

} // namespace documents
