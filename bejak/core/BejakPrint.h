#pragma once
// The two prints of a Bejak bill, without a window: "Style-1" its posted "BK-" voucher in the journal
// voucher layout, any other style the Urdu bill. The form prints or previews what it gets.
#include <QString>
#include <QStringList>
#include <memory>

namespace report {
class Report;
}

namespace bejak {

// The style list's items, in order.
QStringList printStyles();
// The Urdu heading of the bill.
QString urduHeading();

// The filled report of the style, or nullptr when there is nothing to print (a bill without a posted
// voucher, for "Style-1"). Throws db::DbError and report::ReportError.
std::unique_ptr<report::Report> PrintBejakBill(const QString& style, qint64 salesId);

} // namespace bejak
