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

// Done, or failed in the posting of one kind; a re-posting document by document also names the
// document that failed ("V.No 7 of Date 12-Dec-2026") and why.
class RepostResult {
public:
    static const RepostResult Done;
    static RepostResult failedIn(KindId kind, QString document = {}, QString reason = {}) {
        return RepostResult(kind, std::move(document), std::move(reason));
    }

    bool isDone() const { return !m_failedKind; }
    std::optional<KindId> failedKind() const { return m_failedKind; }
    const QString& document() const { return m_document; }
    const QString& reason() const { return m_reason; }
    // Done equals Done; a failure equals a failure in the same kind.
    bool operator==(const RepostResult& other) const { return m_failedKind == other.m_failedKind; }

private:
    RepostResult() = default;
    RepostResult(KindId kind, QString document, QString reason)
        : m_failedKind(kind), m_document(std::move(document)), m_reason(std::move(reason)) {}
    std::optional<KindId> m_failedKind;
    QString m_document, m_reason;
};
inline const RepostResult RepostResult::Done{};

// The progress bar's value (0 to 16) and the label's text at each step; an empty text keeps the label.
using RepostProgress = std::function<void(int value, const QString& label)>;

RepostResult PostInventoryVouchersOfDate(const QDate& day, int sessionId,
                                         const RepostProgress& progress = {});

// The first half of a re-posting: the day postings' vouchers of the date and session removed.
void removeDayVouchers(const QDate& day, int sessionId);

// The failure's message (the failed kind's), with the document and the reason under it when known;
// empty for Done.
QString repostMessage(const RepostResult& result);

} // namespace documents
