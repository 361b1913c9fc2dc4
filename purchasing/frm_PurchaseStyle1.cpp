#include "purchasing/frm_PurchaseStyle1.h"

#include "purchasing/core/Cls_Purchase2.h"
#include "purchasing/core/PurchaseEntry.h"
#include "purchasing/core/PurchasePrint.h"

namespace purchasing {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

documents::InvoiceKind purchaseKind() {
    documents::InvoiceKind kind = documents::firstLayoutKind(documents::KindId::Purchase);
    kind.form.name = str("frm_PurchaseStyle1");
    kind.form.caption = str(" Purchase Invoice");
    kind.form.openFailure = str("The purchase invoices could not be loaded.");
    kind.record.readFailure = str("The purchase invoice could not be read.");
    kind.record.saveFailure = str("The purchase invoice could not be saved; nothing was written.");
    kind.record.updateFailure = str("The purchase invoice could not be saved; it was left as it was.");
    kind.record.deleteFailure = str("The purchase invoice could not be deleted; it was left as it was.");
    kind.document.columns = {{str("ItemID"), 0, 1},        {str("Code"), 945, 4},
                             {str("Item Title"), 6930, 1}, {str("Quantity"), 1215, 4},
                             {str("Weight"), 1365, 4},     {str("@ Rate"), 1215, 4},
                             {str("Amount"), 1500, 7}};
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
    kind.posting = std::make_shared<Cls_Purchase2>();
    kind.defaultRate = &defaultRate;
    kind.header = [](documents::Fields& h, const PurchaseEntry& e, bool update) {
        h = update ? updateHeader(e) : insertHeader(e);
    };
    kind.description = [](const QString& title, double quantity, double weight, double rate,
                          const QString& vehicle, const QList<QStringList>&) {
        return lineDescription(title, quantity, weight, rate, vehicle);
    };
    return kind;
}

} // namespace

frm_PurchaseStyle1::frm_PurchaseStyle1(QWidget* parent) : InvoiceForm(purchaseKind(), parent) {}

} // namespace purchasing
