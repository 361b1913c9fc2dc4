#pragma once
// The purchase invoice, lot layout: the invoice window with the purchase kind, a lot number on every
// line, the Utrai in place of the freight, no bill, bility, transporter or salesman, and a
// description written from the bags bought, in Urdu under the company-title setting.
#include "documents/InvoiceForm.h"

namespace purchasing {

class frm_PurchaseStyle2 : public documents::InvoiceForm {
    Q_OBJECT
public:
    explicit frm_PurchaseStyle2(QWidget* parent = nullptr);
};

} // namespace purchasing
