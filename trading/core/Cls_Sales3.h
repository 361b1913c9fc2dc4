#pragma once
// The posting of one trading voucher: its "TV-" voucher numbered as the document, read-only and
// linked from it, made at the first save, rebuilt in place at each change (or made anew when the
// linked voucher is gone) and removed with the document, whatever the posting setting. Runs inside
// the caller's save transaction; each operation answers false when it failed, and the caller rolls
// back.
#include "documents/core/DocumentPosting.h"

namespace trading {

class Cls_Sales3 : public documents::DocumentPosting {
public:
    bool Add_SalesAccountVoucher(qint64 salesId);
    bool Update_SalesAccountVoucher(qint64 salesId);
    bool Delete_SalesAccountVoucher(qint64 salesId);

    bool add(qint64 salesId) override { return Add_SalesAccountVoucher(salesId); }
    bool update(qint64 salesId) override { return Update_SalesAccountVoucher(salesId); }
    bool remove(qint64 salesId) override { return Delete_SalesAccountVoucher(salesId); }
};

} // namespace trading
