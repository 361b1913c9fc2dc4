#pragma once
// The invoice print: the report of the chosen style over the invoice's rows, with its title,
// company name, heading and footer. No window: the form previews or prints what it gets.
#include <QString>
#include <memory>

namespace report {
class Report;
}

namespace purchasing {

// The printed titles of a document form.
struct InvoiceTitles {
    QString reportTitle; // "Purchase Bill Invoice."
    QString heading;     // formula field 2 in styles 1 and 2
    QString urduHeading; // formula field 2 in style 3
};
const InvoiceTitles& purchaseTitles();

// styleIndex 0 and 1: the English layouts, 2: the Urdu layout. Null when the document has no row.
// Throws db::DbError and report::ReportError.
std::unique_ptr<report::Report> PrintInvoice(int styleIndex, qint64 salesId, const InvoiceTitles& titles);

// The style list's items, in order.
QStringList printStyles();

} // namespace purchasing
