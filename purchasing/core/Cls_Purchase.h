#pragma once
// The day's purchase posting under daily-closing posting: every purchase invoice of a date that has
// no vouchers of its own as one "PV-" voucher and, when cash was paid that day, one "CP-" voucher.
// The invoices stay unlinked; a voucher without lines is not written.
#include "ledger/core/DayPosting.h"

#include <QDate>

namespace ledger {
class VoucherPoster;
}

namespace purchasing {

class Cls_Purchase {
public:
    // True when the posting failed, with why in `failure`; false when done or when the day has no
    // purchase invoice.
    bool Add_PVAccountEntry(const QDate& day, const ledger::VoucherPoster& poster,
                            ledger::DayPostingFailure* failure = nullptr);
};

} // namespace purchasing
