#pragma once
// The older purchase voucher: the invoice window with the purchase kind, a customer name in place
// of the vehicle number, no freight, the products' sale prices as rates, gross and net always worked
// from the lines, a session list that only shows, every session's purchases browsed and found by
// number, a salesman chosen writes the description, and saves on the working date only. Its print names the
// customer for the party.
#include "documents/InvoiceForm.h"

namespace stock {

class frm_StockIn : public documents::InvoiceForm {
    Q_OBJECT
public:
    explicit frm_StockIn(QWidget* parent = nullptr);

protected:
    void laterActivation() override;
    // Only a voucher dated on the working date may change, locked by a closing or not.
    bool recordEditable() const override;
    QWidget* newRecordFocus() const override;
    // A key in the salesman list, or Enter in its code with a salesman chosen, writes the purchase
    // prefix and the number into the description.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace stock
