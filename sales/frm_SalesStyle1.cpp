/*
 * Sets up the shared invoice window for the first sales layout. The window class adds no behaviour
 * of its own: it hands one filled-in description to InvoiceForm, which calls back through the
 * functions stored in it for the posting, default rate, header, cash check and description. Those
 * callbacks lead to the rules in SalesEntry, so changes to the rules belong there.
 */
#include "sales/frm_SalesStyle1.h"

#include "frame/core/AppSettings.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesEntry.h"
#include "platform/db/Literals.h"

namespace sales {

namespace {

using db::str;

documents::InvoiceKind salesKind() {
    // Must come first: the lines below overwrite parts of the family's defaults, and what they
    // don't touch stays as given here.
    documents::InvoiceKind kind = documents::firstLayoutKind(documents::KindId::Sales);
    kind.form.name = str("frm_SalesStyle1");
    kind.form.caption = str(" Sales Invoice (1)");
    kind.form.openFailure = str("The sales invoices could not be loaded.");
    frame::setFailures(kind.record, str("The sales invoice"));
    kind.document.columns = {{str("ItemID"), 0, 1},        {str("Code"), 1200, 4},
                             {str("Item Title"), 5400, 1}, {str("Quantity"), 1650, 4},
                             {str("Weight"), 1650, 4},     {str("@Rate"), 1650, 4},
                             {str("Amount"), 1650, 7}};
    kind.document.browsing = {120, 2715, {}};
    kind.document.entering = {850, 2145, {}};
    kind.heading = str("Sales Invoice");
    kind.cashBox = str("txt_CashReceived");
    kind.cashCaption = str("Cash Recieved");
    kind.oneProductOnAutoPost = false;
    // The second layout's Bhrti, Loading and Kraya stay in the gross of a sale it saved.
    kind.layout.keptGrossCharges = {str("Munshiana"), str("Telephone"), str("Dara")};
    kind.partyEnterToDate = true;
    kind.newStartsInPartyList = true;
    kind.titles = salesTitles();
    kind.insertFailed = str("Error Found Posting Sales Account Voucher Transaction....");
    kind.updateFailed = str("Error Found Updating Sales Account Voucher Transaction....");
    kind.deleteFailed = str("Can't Delte Sales Related Account Voucher...");
    kind.printFailed = str("The sales invoice could not be printed.");
    kind.posting = std::make_shared<Cls_Sales2>();
    kind.defaultRate = &lastRate;
    kind.header = [](documents::Fields& h, const documents::InvoiceEntry& e, bool update) {
        // Replaces the whole header rather than adding to it, so columns set in `h` before this
        // call are lost.
        h = salesHeader(e, update);
    };
    kind.check = [](const documents::InvoiceEntry& e) {
        // The cash party is read at each check, not when the window is built, so a changed setting
        // counts at once.
        return checkCashSale(e, frame::AppSettings.CashPartyID);
    };
    kind.description = &salesDescription;
    return kind;
}

} // namespace

frm_SalesStyle1::frm_SalesStyle1(QWidget* parent) : InvoiceForm(salesKind(), parent) {}

} // namespace sales
