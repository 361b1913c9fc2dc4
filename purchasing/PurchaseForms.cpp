/*
 * Builds the description by which the shared invoice window works as a purchase invoice. It starts
 * from the first layout's purchase kind and replaces the texts, sizes, cash box, posting object
 * and rules, so whatever is not set here keeps the value from firstLayoutKind. The kind is
 * returned by value, and a caller can adjust its own copy.
 */
#include "purchasing/PurchaseForms.h"

#include "purchasing/core/Cls_Purchase2.h"
#include "purchasing/core/PurchaseEntry.h"
#include "purchasing/core/PurchaseInvoice.h"
#include "purchasing/core/PurchasePrint.h"
#include "platform/db/Literals.h"

namespace purchasing {

namespace {

using db::str;

} // namespace

documents::InvoiceKind purchaseInvoiceKind() {
    documents::InvoiceKind kind = documents::firstLayoutKind(documents::KindId::Purchase);
    kind.form.openFailure = str("The purchase invoices could not be loaded.");
    frame::setFailures(kind.record, str("The purchase invoice"));
    kind.document.browsing = {150, 2715, {}};
    kind.document.entering = {720, 2145, {}};
    kind.heading = str("Purchase Invoice");
    kind.cashBox = str("txt_CashPaid");
    kind.cashCaption = str("Cash Paid");
    kind.oneProductOnAutoPost = true;
    kind.titles = purchaseTitles();
    kind.insertFailed = str("Error Found Posting Purchase Account Voucher Transaction....");
    kind.updateFailed = str("Error Found Updating Purchase Account Voucher Transaction....");
    kind.deleteFailed = str("Can't Delte Purchase Related Account Voucher...");
    kind.printFailed = str("The purchase invoice could not be printed.");
    // Held by shared pointer, so copies of a kind use the same posting object.
    kind.posting = std::make_shared<Cls_Purchase2>();
    kind.defaultRate = &defaultRate;
    // Refused before the write, not by the posting after it.
    kind.check = [](const documents::InvoiceEntry& e) { return roundingWithoutGoods(e, currentSettings()); };
    return kind;
}

} // namespace purchasing
