/*
 * Configures the shared invoice window for the lot layout. lotKind starts from the common purchase
 * kind, then changes columns, totals, layout switches and callbacks before the constructor passes
 * it to InvoiceForm. The callbacks lead to the lot functions of the purchase entry code.
 */
#include "purchasing/frm_PurchaseStyle2.h"

#include "frame/core/AppSettings.h"
#include "purchasing/PurchaseForms.h"
#include "purchasing/core/PurchaseEntry.h"
#include "platform/db/Literals.h"

namespace purchasing {

namespace {

using db::str;

// Read anew at each call, so a changed setting applies to the next description without reopening
// the window.
bool urdu() {
    return frame::AppSettings.ShowBUTitleAsCompanyName;
}

documents::InvoiceKind lotKind() {
    documents::InvoiceKind kind = purchaseInvoiceKind();
    kind.form.name = str("frm_PurchaseStyle2");
    kind.form.caption = str(" Purchase Invoice - 2");
    kind.document.columns = {{str("ItemID"), 0, 1},    {str("Code"), 1080, 4},     {str("Item Title"), 5415, 1},
                             {str("Lot No"), 1485, 4}, {str("Quantity"), 1230, 4}, {str("Weight"), 1500, 4},
                             {str("@Rate"), 1290, 4},  {str("Amount"), 1575, 7}};
    // The numbers 4, 5 and 7 line up with Quantity, Weight and Amount in the columns above,
    // counting ItemID as 0, and lotColumn 3 with Lot No. Moving a column means changing them too.
    kind.document.totals = {{str("txt_NetQty"), str("Net Quantity"), 4, {}},
                            {str("txt_NetWeight"), str("Net Weight"), 5, {}},
                            {str("txt_TotalAmount"), str("Total Amount"), 7, {}}};
    kind.document.addOnEnterField = 5; // the rate
    kind.layout.billAndCarrier = false;
    kind.layout.lotColumn = 3;
    kind.layout.rateRequired = false;
    kind.layout.takeBackNeedsValues = false;
    kind.layout.urduDescription = true;
    kind.layout.partyCodeCaption = str("Code");
    kind.layout.productCodeCaption = str("Code");
    kind.layout.freightBox = str("txt_Utrai");
    kind.layout.freightCaption = str("Utrai");
    kind.layout.partyCodeEnterTo = str("txt_Quantity");
    kind.partyRate = &partyRate;
    kind.header = [](documents::Fields& h, const PurchaseEntry& e, bool update) { h = lotLayoutHeader(e, update); };
    kind.newDescription = [](const QString& number) { return lotNewDescription(number, urdu()); };
    // Describes the invoice as a whole, not the line passed in: a net quantity of 25 without a
    // vehicle gives "25 Bag Purchase Bill" in English.
    kind.description = [](const documents::InvoiceLine&, const QString& vehicle,
                          const QList<documents::InvoiceLine>& lines) {
        return lotDescription(computeLineTotals(lines, false).netQty, vehicle, urdu());
    };
    return kind;
}

} // namespace

frm_PurchaseStyle2::frm_PurchaseStyle2(QWidget* parent) : InvoiceForm(lotKind(), parent) {}

} // namespace purchasing
