#pragma once
// The posting of one purchase invoice: its "PV-" voucher numbered as the invoice and, when cash
// was paid, its "CP-" cash voucher, both read-only and linked from the invoice. Runs inside the
// caller's save transaction; each operation answers false when it failed, and the caller rolls back.
#include "documents/core/DocumentPosting.h"

namespace purchasing {

class Cls_Purchase2 : public documents::DocumentPosting {
public:
    bool Add_PurchaseAccountVoucher(qint64 salesId);
    bool Update_PurchaseAccountVoucher(qint64 salesId);
    bool Delete_PurchaseAccountVoucher(qint64 salesId);

    bool add(qint64 salesId) override { return Add_PurchaseAccountVoucher(salesId); }
    bool update(qint64 salesId) override { return Update_PurchaseAccountVoucher(salesId); }
    bool remove(qint64 salesId) override { return Delete_PurchaseAccountVoucher(salesId); }
};

} // namespace purchasing
