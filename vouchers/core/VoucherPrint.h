#pragma once
// The print of one voucher, without a window: its rows read from the database and handed to the
// kind's layout with its title and formulas. The form decides between the printer and a preview.
#include "vouchers/core/VoucherKinds.h"

#include <QDate>
#include <QString>
#include <memory>

namespace report {
class Report;
}

namespace vouchers {

struct PrintRequest {
    qint64 voucherId = 0;
    QDate date;                // the form's date box, for the criteria text
    bool styleOne = false;     // cash kinds: "Style-1" chosen, the title stands where the criteria would
    QString businessUnitTitle; // bank kinds: the unit the form shows
};

// The criteria text: the kind's prefix and the date as dd-MMM-yyyy.
QString criteriaText(const KindInfo& kind, const QDate& date);

// The filled report, or nullptr when the voucher has no line to print. Throws db::DbError.
std::unique_ptr<report::Report> makeVoucherReport(const KindInfo& kind, const PrintRequest& request);

} // namespace vouchers
