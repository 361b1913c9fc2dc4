#pragma once
// The posting of one sales document (a sales invoice of either layout, or a daily sales summary with
// its credit sales): its "SV-" voucher numbered as the document and, when cash was received, its
// "CR-" cash voucher, both read-only and linked from the document. Runs inside the caller's save
// transaction; each operation answers false when it failed, and the caller rolls back.
#include "documents/core/DocumentPosting.h"

namespace sales {

class Cls_Sales2 : public documents::DocumentPosting {
public:
    bool Add_SalesAccountVoucher(qint64 salesId);
    bool Update_SalesAccountVoucher(qint64 salesId);
    bool Delete_SalesAccountVoucher(qint64 salesId);

    bool add(qint64 salesId) override { return Add_SalesAccountVoucher(salesId); }
    bool update(qint64 salesId) override { return Update_SalesAccountVoucher(salesId); }
    bool remove(qint64 salesId) override { return Delete_SalesAccountVoucher(salesId); }
};

} // namespace sales
