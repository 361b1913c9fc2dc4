#pragma once
// Re-posting one day's inventory vouchers under daily-closing posting: the vouchers the day
// postings made for that date and session are removed and the day is posted again into the same
// session, kind by kind in the order of the kinds table. Runs inside the caller's open transaction,
// which the caller rolls back on a failure.
#include "documents/core/DocumentKinds.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace documents {

// Done, or failed in the posting of one kind.
class RepostResult {
public:
    static const RepostResult Done;
    static RepostResult failedIn(KindId kind) { return RepostResult(kind); }

    bool isDone() const { return !m_failedKind; }
    std::optional<KindId> failedKind() const { return m_failedKind; }
    bool operator==(const RepostResult&) const = default;

private:
    RepostResult() = default;
    explicit RepostResult(KindId kind) : m_failedKind(kind) {}
    std::optional<KindId> m_failedKind;
};
inline const RepostResult RepostResult::Done{};

// The progress bar's value (0 to 16) and the label's text at each step; an empty text keeps the label.
using RepostProgress = std::function<void(int value, const QString& label)>;

RepostResult PostInventoryVouchersOfDate(const QDate& day, int sessionId,
                                         const RepostProgress& progress = {});

// The first half of a re-posting: the day postings' vouchers of the date and session removed.
void removeDayVouchers(const QDate& day, int sessionId);

// The failure's message (the failed kind's), empty for Done.
QString repostMessage(const RepostResult& result);

} // namespace documents
