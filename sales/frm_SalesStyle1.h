#pragma once
// The sales invoice, first layout: the invoice window with the sales kind (its series, posting,
// texts, cash received, default rate, description and print titles).
#include "documents/InvoiceForm.h"

namespace sales {

class frm_SalesStyle1 : public documents::InvoiceForm {
    Q_OBJECT
public:
    explicit frm_SalesStyle1(QWidget* parent = nullptr);
};

} // namespace sales
