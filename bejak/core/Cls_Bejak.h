#pragma once
// The posting of one Bejak bill: its "BK-" voucher numbered as the bill (the supplier credited with
// the goods sold and debited with the deductions, each deduction credited to its account, each
// line's value debited to its product's stock account) and, when the bill carries cash received,
// a "CP-" cash voucher; both read-only and linked from the bill. Runs inside the caller's save
// transaction; each operation answers false when it failed, and the caller rolls back.
#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentRecord.h"

namespace bejak {

// The accounts the posting uses.
struct BejakAccounts {
    db::AccountNo masjidFund = 0, bardana = 0, commission = 0, dlali = 0, munshiana = 0, telephone = 0,
                  dara = 0, discount = 0, cash = 0;
};
BejakAccounts currentAccounts();

// The bill's vouchers, balanced: the deductions each rounded to whole units (only those above 0),
// the supplier debited with exactly those, the stock lines rounded with any difference to the goods
// credited on the largest. Throws documents::PostingFailed when an account a line needs is missing.
documents::VoucherPair buildBejakVouchers(const documents::DocumentRecord& bill,
                                          const BejakAccounts& accounts);

class Cls_Bejak : public documents::DocumentPosting {
public:
    bool Add_BejakAccountVoucher(qint64 salesId);
    bool Update_BejakAccountVoucher(qint64 salesId);
    bool Delete_BejakAccountVoucher(qint64 salesId);

    bool add(qint64 salesId) override { return Add_BejakAccountVoucher(salesId); }
    bool update(qint64 salesId) override { return Update_BejakAccountVoucher(salesId); }
    bool remove(qint64 salesId) override { return Delete_BejakAccountVoucher(salesId); }
};

} // namespace bejak
