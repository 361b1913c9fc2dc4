#pragma once
// The posting of one Bejak bill: its "BK-" voucher numbered as the bill (the supplier credited with
// the goods sold and debited with the deductions, each deduction credited to its account, each
// line's value debited to its product's stock account) and, when the bill carries cash received,
// a "CP-" cash voucher; both read-only and linked from the bill. Runs inside the caller's save
// transaction; each operation answers false when it failed, and the caller rolls back.
#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentRecord.h"

#include "frame/core/Refusal.h"

#include <functional>
#include <optional>

namespace bejak {

// The accounts the posting uses.
struct BejakAccounts {
    db::AccountNo masjidFund = 0, bardana = 0, commission = 0, dlali = 0, munshiana = 0, telephone = 0,
                  dara = 0, discount = 0, cash = 0, kraya = 0, utrai = 0;
};
BejakAccounts currentAccounts();

// What the bill's purchase already charged the bill's supplier: the cash it paid for him (which the
// import takes as the Kraya Truck) and its Utrai, each when above 0 (as its own vouchers post them).
struct PurchaseCharges {
    db::Currency krayaTruck, utrai;
};
// Those of the purchase the bill names, set against the first bill of the purchase's supplier alone
// (0 for a later bill of his on the same purchase, and for a bill of another party); nothing when it
// names none (an older bill).
std::optional<PurchaseCharges> purchaseChargesOf(qint64 billId);

// The bill's vouchers, balanced: the deductions each rounded to whole units (only those above 0),
// the supplier debited with exactly those, the stock lines rounded with any difference to the goods
// credited on the largest. The part of the bill's Kraya Truck and Utrai that its purchase did not
// charge the supplier already (`purchase`; none when nothing is known of it) is debited to him and
// credited to the Kraya and Utrai accounts, so that his ledger pays him what the bill pays; a
// purchase that charged him more is credited back the difference. Throws documents::PostingFailed
// when an account a line needs is missing.
documents::VoucherPair buildBejakVouchers(const documents::DocumentRecord& bill,
                                          const BejakAccounts& accounts,
                                          const std::optional<PurchaseCharges>& purchase = std::nullopt);

// Before a document is changed or deleted, the work that posts again, once it is written, the
// bills whose settlement reads it (a purchase's bills, the other bills of a bill's purchase), as
// documents::PostingReaders. So a purchase's cash paid, Utrai or party changed, or its first bill
// deleted or given to another party, leaves every bill settling what it now should.
std::function<std::optional<frame::Refusal>()> repostBillsReading(qint64 salesId);

class Cls_Bejak : public documents::DocumentPosting {
public:
    bool Add_BejakAccountVoucher(qint64 salesId);
    bool Update_BejakAccountVoucher(qint64 salesId);
    bool Delete_BejakAccountVoucher(qint64 salesId);
    // The bill's vouchers rebuilt in place as its posting now comes out, their description kept: a
    // document the posting reads (its purchase, another bill of it) was changed or deleted.
    bool Repost_BejakAccountVoucher(qint64 salesId);

    bool add(qint64 salesId) override { return Add_BejakAccountVoucher(salesId); }
    bool update(qint64 salesId) override { return Update_BejakAccountVoucher(salesId); }
    bool remove(qint64 salesId) override { return Delete_BejakAccountVoucher(salesId); }
};

} // namespace bejak
