#pragma once
// Rebuilding the postings of a session's purchase and sales documents from a date on, and unlocking
// the documents of a date range for correction. No window: the tool windows call these inside their
// one transaction and roll it back on a failure.
#include "documents/core/Reposting.h"
#include "frame/core/Refusal.h"

#include <QDate>
#include <functional>
#include <optional>

namespace config {

// The progress bar's range and value, and the label's text (empty keeps it).
using PatchProgress = std::function<void(int value, int maximum, const QString& label)>;

// Under daily-closing posting: every document date of the session from `from` on, before the working
// date (the closing posts that one), loses the day postings' vouchers and is posted again by date
// into the session.
documents::RepostResult RepostByDate(int sessionId, const QDate& from, const QDate& workingDate,
                                     const PatchProgress& progress = {});
// Under per-document posting: the purchase and sales documents of the session from `from` on lose
// their posted vouchers (and the day postings' of those dates) and are posted again one by one; a
// daily sales summary through its master. Trading, Bejak and hand-entered vouchers stay.
documents::RepostResult RepostByDocument(int sessionId, const QDate& from,
                                         const PatchProgress& progress = {});

// The first check of an unlock range that fails, with its message and the picker to focus
// ("dtp_From", "dtp_To"); nothing when the range may be unlocked.
std::optional<frame::Refusal> checkUnlockRange(const QDate& from, const QDate& to, const QDate& sessionFrom,
                                               const QDate& workingDate);
// Unlocks the documents of the range in one transaction, after checkUnlockRange() inside it against
// the session start and working date the settings hold; its refusal leaves every document as it was.
std::optional<frame::Refusal> UnlockInventory(const QDate& from, const QDate& to);

} // namespace config
