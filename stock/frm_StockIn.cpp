/*
 * Sets up the shared invoice window as a purchase voucher and overrides the few behaviours its
 * settings don't carry. stockInKind() starts from the purchase kind's first layout, changes its
 * form, record, document and layout settings, and hands the result to the InvoiceForm constructor.
 * From then on the base class runs the window, using the posting, rate, description and header
 * functions set here and the overrides for focus, editing and keys.
 */
#include "stock/frm_StockIn.h"

#include "documents/InvoiceFormHelp.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentPosting.h"
#include "platform/db/Recordset.h"
#include "platform/ui/TypingLimit.h"
#include "stock/core/StockInVoucher.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace stock {

namespace {

using documents::formhelp::str;

// Saved like any purchase, it is posted like one: by the purchase kind's own posting, or by the
// day's under daily-closing posting.
std::shared_ptr<documents::DocumentPosting> purchasePosting() {
    // The posting hook may be unset, and the kind then carries a null posting. Otherwise the
    // shared pointer owns the object the hook gives back.
    const auto& hooks = documents::documentKind(documents::KindId::Purchase).hooks;
    return hooks.posting ? std::shared_ptr<documents::DocumentPosting>(hooks.posting()) : nullptr;
}

documents::InvoiceKind stockInKind() {
    using documents::KindId;
    // This is a copy of the purchase layout, changed in place below. A setting not named here
    // keeps the value the purchase kind gave it.
    documents::InvoiceKind kind = documents::firstLayoutKind(KindId::Purchase);
    frame::FormSpec& form = kind.form;
    form.name = str("frm_StockIn");
    form.caption = str("Purchase Invoice / Voucher");
    form.widthTwips = 10590;
    form.heightTwips = 6960;
    // The menu key comes from the stock in/out kind, although the layout started from the purchase
    // kind.
    form.menuKey = documents::documentKind(KindId::StockInOut).menuKey;
    form.backgroundList = str("img_Desktop");
    form.backgroundKey = str("formGraphicsLarge");
    form.openFailure = str("The purchase vouchers could not be loaded.");
    frame::RecordSpec& record = kind.record;
    frame::setFailures(record, str("The purchase voucher"));
    record.cancelQuestion = str("Cancel the Current Voucher???");
    record.cancelTitle = str("Voucher Cancellation");
    record.cancelIcon = ui::MsgIcon::Question;
    record.cancelDefault = ui::MsgDefault::Second;
    frame::DocumentSpec& document = kind.document;
    document.strip.sessionBrowses = false;
    document.strip.autoPrintByTotals = true; // the button row has no room for it
    document.cancelShowsNewest = false;      // a cancelled entry shows the voucher shown before it
    // The order of the columns must agree with documents::Col, because the totals below find their
    // column by that index. A width of 0 keeps the item id in the row but out of sight.
    document.columns = {{str("ItemID"), 0, 1},      {str("Item Code"), 1000, 4}, {str("Item Title"), 3500, 1},
                        {str("Quantity"), 1300, 4}, {str("Weight"), 1300, 4},    {str("Unit Rate"), 1300, 4},
                        {str("Amount"), 1500, 7}};
    document.totals = {{str("txt_NetQty"), str("Net Qty"), int(documents::Col::Quantity), {}},
                       {str("txt_NetWeight"), str("Net Weight"), int(documents::Col::Weight), {}},
                       {str("txt_TotalAmount"), str("Total Amt."), int(documents::Col::Amount), {}}};
    document.browsing = {150, 2715, {}};
    document.entering = {720, 2145, {}};
    kind.heading = str("Purchase Invoice / Voucher");
    kind.cashBox = str("txt_CashPaid");
    kind.cashCaption = str("Cash Paid");
    documents::InvoiceLayout& layout = kind.layout;
    layout.vehicle = false;
    layout.customerName = true;
    layout.headerThreeAcross = true;
    layout.sessionFixed = true;
    layout.partyTypes = {str("Customers"), str("Both")};
    layout.grossFromLines = true;
    layout.choiceRecomputesAmount = false;
    layout.workedAmounts = true;
    layout.workingDateOnly = true;
    layout.rateCaption = str("Rate");
    layout.commissionCaption = str("Comm.");
    layout.grossCaption = str("G.Amount");
    layout.freightBox.clear();
    layout.printStyles = {str("Style-1"), str("Style-2")};
    layout.printCriteria = str(" Dated: ");
    kind.partyEnterToDate = true;
    kind.titles = {str("Sales Bill Invoice."), QString(), QString()};
    kind.insertFailed = str("Error Found Posting Purchase Account Voucher Transaction....");
    kind.updateFailed = str("Error Found Updating Purchase Account Voucher Transaction....");
    kind.deleteFailed = str("Can't Delte Purchase Related Account Voucher...");
    kind.printFailed = str("The purchase voucher could not be printed.");
    kind.posting = purchasePosting();
    kind.defaultRate = &salePrice;
    // A new voucher starts with an empty description; eventFilter() writes one when a salesman is
    // entered.
    kind.newDescription = [](const QString&) { return QString(); };
    // The header passed in is replaced whole, not added to, so a column set on it before this call
    // survives only if stockInHeader() sets it too.
    kind.header = [](documents::Fields& header, const documents::InvoiceEntry& entry, bool update) {
        header = stockInHeader(entry, update);
    };
    return kind;
}

} // namespace

// The boxes are looked up by object name after the base constructor has run, so these names must
// match the ones given there.
frm_StockIn::frm_StockIn(QWidget* parent) : InvoiceForm(stockInKind(), parent) {
    // The line's boxes are shorter than the invoice's.
    for (const auto& [name, length] : {std::pair{"txt_Quantity", 5}, {"txt_Weight", 5}, {"txt_rate", 8}})
        ui::limitTyping(findChild<QLineEdit*>(str(name)), length);
}

void frm_StockIn::laterActivation() {
    documents::formhelp::focusIfEnabled(numberBox());
}

bool frm_StockIn::recordEditable() const {
    // The date compared is the stored one of the record shown, not what the date box holds, so
    // typing another date doesn't unlock a voucher.
    return navigation().Records.date(str("SalesDate")) == documents::formhelp::workingDate();
}

QWidget* frm_StockIn::newRecordFocus() const {
    return findChild<QWidget*>(str("dbc_BusinessUnit"));
}

bool frm_StockIn::eventFilter(QObject* watched, QEvent* event) {
    using namespace documents::formhelp;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* salesman = findChild<ui::DataCombo*>(str("dbc_Employee"));
        // In the salesman list a key that carries text is enough, while the code box needs Enter
        // and a salesman already chosen. Arrow keys carry no text and change nothing. The
        // description is replaced whole by the prefix and the number.
        if ((watched == salesman && !key->text().isEmpty()) ||
            (watched == findChild<QLineEdit*>(str("txt_EmployeeCode")) && frame::isEnter(key) &&
             chosenKey(salesman)))
            findChild<QLineEdit*>(str("txt_description"))
                ->setText(documents::documentKind(documents::KindId::Purchase).descriptionPrefix +
                          numberText(number(numberBox())));
    }
    // The key is passed on even after the description was written, so the control still receives
    // it unless the base filter holds it back.
    return InvoiceForm::eventFilter(watched, event);
}

} // namespace stock
