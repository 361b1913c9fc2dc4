#pragma once
// The day's sales posting under daily-closing posting: every sales document of a date (plain
// invoices and daily sales summaries) that has no vouchers of its own as one "SV-" voucher and, when
// cash came in that day, one "CR-" voucher. The documents stay unlinked; a voucher without lines is
// not written.
#include "ledger/core/DayPosting.h"

#include <QDate>

namespace ledger {
class VoucherPoster;
}

namespace sales {

class Cls_Sales {
public:
    // True when the posting failed, with why in `failure`; false when done or when the day has no
    // sales document.
    bool Add_SVAccountEntry(const QDate& day, const ledger::VoucherPoster& poster,
                            ledger::DayPostingFailure* failure = nullptr);
    // Removes the vouchers linked from one document and clears the links; always true.
    bool Delete_SalesAccountVoucher(qint64 salesId);
};

} // namespace sales
