#pragma once
// The daily vouchers: the voucher lines of a period by origin, type prefix, session and unit, in
// three layouts; the third names the document whose cash voucher each voucher is.
#include "frame/core/ReportFilters.h"
#include "reports/core/Criteria.h"

#include <memory>

namespace report {
class Report;
}

namespace reports::accounting {

enum class VoucherOrigin { All, Entered, Posted };
enum class DailyVouchersStyle { A, B, C };

struct VoucherChoice {
    VoucherOrigin origin = VoucherOrigin::All;
    QString typePrefix;          // "CP", typed or chosen; empty: every type
    bool cashTypeChosen = false; // "CP" or "CR" chosen from the list: style C leaves the cash lines out
    DailyVouchersStyle style = DailyVouchersStyle::A;
};

Statement dailyVouchersQuery(const frame::ReportFilters& filters, const VoucherChoice& choice);
// Style C's criteria: session, unit, then " Date From: " From " To " To, or " Dated: " From when
// the two are one day.
QString dailyVouchersCriteria(const frame::ReportFilters& filters);
// Always a report, with or without lines. Throws db::DbError.
std::unique_ptr<report::Report> dailyVouchersReport(const frame::ReportFilters& filters,
                                                    const VoucherChoice& choice);

} // namespace reports::accounting
