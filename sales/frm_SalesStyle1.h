#pragma once
// The sales invoice, first layout: the invoice window of purchases with the sales kind (its series,
// posting, texts, cash received, default rate, description and print titles).
#include "purchasing/frm_PurchaseStyle1.h"

namespace sales {

class frm_SalesStyle1 : public purchasing::frm_PurchaseStyle1 {
    Q_OBJECT
public:
    explicit frm_SalesStyle1(QWidget* parent = nullptr);
};

} // namespace sales
