#pragma once
// The purchase invoice, first layout: the invoice window with the purchase kind (its series,
// posting, texts, cash paid, default rate, description and print titles).
#include "documents/InvoiceForm.h"

namespace purchasing {

class frm_PurchaseStyle1 : public documents::InvoiceForm {
    Q_OBJECT
public:
    explicit frm_PurchaseStyle1(QWidget* parent = nullptr);
};

} // namespace purchasing
