#pragma once
// Re-posting one day's inventory vouchers under daily-closing posting: the vouchers the day
// postings made for that date and session are removed and the day is posted again into the same
// session. Runs inside the caller's open transaction, which the caller rolls back on a failure.
#include <QDate>
#include <QString>
#include <functional>

namespace documents {

enum class RepostResult { Done, PurchaseFailed, SalesFailed };

// The progress bar's value (0 to 16) and the label's text at each step; an empty text keeps the label.
using RepostProgress = std::function<void(int value, const QString& label)>;

RepostResult PostInventoryVouchersOfDate(const QDate& day, int sessionId,
                                         const RepostProgress& progress = {});

// The first half of a re-posting: the day postings' vouchers of the date and session removed.
void removeDayVouchers(const QDate& day, int sessionId);

// The failure's message, empty for Done.
QString repostMessage(RepostResult result);

} // namespace documents
