#pragma once
// The write pipeline every document kind shares: inside one transaction the right is checked again,
// the document is written (header and lines, or removed), then posted per document or, under
// daily-closing posting, every earlier date it touches is re-posted; all of it commits together or
// nothing does. A refusal names the message to show, a posting's with its reason under it.
// The setting decides how a new document is posted; a saved one keeps its way (its own vouchers, or
// its day's), but that under per-document posting a day-posted document changed takes its own. So
// each document is posted once whatever the setting was, and a deleted one leaves no voucher. A kind
// that no day posts (the kinds table says which) re-posts no day: its write touches its own vouchers
// alone, which it writes under either setting, since no closing would ever post it. The documents
// whose own postings read the one written (DocumentKinds.h, PostingReaders) are posted again in the
// same transaction, or the write is refused.
#include "documents/core/DocumentStore.h"
#include "documents/core/Reposting.h"
#include "frame/core/Refusal.h"

#include <functional>
#include <optional>

namespace documents {

class DocumentPosting;

struct WriteRequest {
    Series series = Series::Purchase;
    QString menuKey;      // the window's menu key, whose right is checked in the write
    int employeeCode = 0; // the logged-in user
    QDate workingDate;    // a locked document may still change on this day
    bool dailyPosting = false;
    DocumentPosting* posting = nullptr; // per-document posting; none: the kind is not posted
    // The kind is posted by its own vouchers whatever the setting (dailyPosting then stays false): a
    // change rebuilds them, a delete removes them, and no date is ever re-posted for it.
    bool ownPostingOnly = false;
    // How a date is re-posted (a window may show the progress); none: PostInventoryVouchersOfDate.
    std::function<RepostResult(const QDate& day, int sessionId)> repost;
    // The messages of a failed posting on insert, update and delete.
    QString insertFailed, updateFailed, deleteFailed;
    // Rows a kind keeps beside the document (a summary's credit rows), in the same transaction:
    // written after the document's own rows on insert and update, before its posting; removed before
    // the document on delete. None: the kind has none.
    std::function<void(qint64 salesId)> writeCompanions;
    std::function<void(qint64 salesId)> removeCompanions;
    // A kind's checks of what it just wrote (after the companions, before the posting), in the same
    // transaction and so after every other write it might clash with: one that throws InputRefused
    // undoes the write. None: the kind has none.
    std::function<void(qint64 salesId)> checkWritten;
    // The header's texts that the entry proposed from the number and that still stand so (a bill
    // number, an automatic description): they follow the number the insert draws.
    QStringList textsFromNumber;
    // The document's change count as the window read it: an update or delete of a document that
    // another workstation changed since is refused (WriteOutcome::stale). None: not compared.
    std::optional<qint64> seenChanges;
};

struct WriteOutcome {
    qint64 id = 0;
    std::optional<frame::Refusal> refusal; // nothing was written
    // The refusal says the document was changed or deleted by another workstation since it was read:
    // the window shows it again as it now stands.
    bool stale = false;
    // An insert's number as the entry proposed it, and as the document was saved.
    qint64 proposedNumber = 0;
    qint64 number = 0;
    // The book's working date is no longer the one the request carried: the window's settings are
    // out of date.
    bool workingDateMoved = false;
    // The refusal says the write's day is closed: the window's entry moves to the working date.
    bool dayClosed = false;
};

WriteOutcome insertDocument(const WriteRequest& request, const Fields& header, const QList<Fields>& lines);
WriteOutcome updateDocument(const WriteRequest& request, qint64 salesId, const Fields& header,
                            const QList<Fields>& lines);
WriteOutcome deleteDocument(const WriteRequest& request, qint64 salesId);

} // namespace documents
