/*
 * Configures the shared invoice window for the first purchase layout. purchaseKind starts from the
 * common purchase kind and replaces its name, caption, columns and two callbacks; the constructor
 * hands the result to InvoiceForm, which runs the window.
 */
#include "purchasing/frm_PurchaseStyle1.h"

#include "purchasing/PurchaseForms.h"
#include "purchasing/core/PurchaseEntry.h"
#include "platform/db/Literals.h"

namespace purchasing {

namespace {

using db::str;

documents::InvoiceKind purchaseKind() {
    documents::InvoiceKind kind = purchaseInvoiceKind();
    kind.form.name = str("frm_PurchaseStyle1");
    kind.form.caption = str(" Purchase Invoice");
    kind.document.columns = {{str("ItemID"), 0, 1},        {str("Code"), 945, 4},
                             {str("Item Title"), 6930, 1}, {str("Quantity"), 1215, 4},
                             {str("Weight"), 1365, 4},     {str("@ Rate"), 1215, 4},
                             {str("Amount"), 1500, 7}};
    // h is assigned as a whole, so columns put in it before this call are lost.
    kind.header = [](documents::Fields& h, const PurchaseEntry& e, bool update) {
        h = update ? updateHeader(e) : insertHeader(e);
    };
    // The text comes from the given line alone; the invoice's other lines are ignored.
    kind.description = [](const documents::InvoiceLine& line, const QString& vehicle,
                          const QList<documents::InvoiceLine>&) {
        return lineDescription(line.title, line.quantity, line.weight, line.rate, vehicle);
    };
    return kind;
}

} // namespace

frm_PurchaseStyle1::frm_PurchaseStyle1(QWidget* parent) : InvoiceForm(purchaseKind(), parent) {}

} // namespace purchasing
