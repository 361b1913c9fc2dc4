#pragma once
// The postings the daily closing runs to post a day's inventory documents to the ledger, one per
// document kind that posts by day. The kinds table (documents/core) registers them; with none
// registered a closing posts nothing. A day posting writes its vouchers through the poster the
// closing hands it, which marks them as the closing's own so that reverting the closing removes them.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace ledger {

class VoucherPoster;

// Why a day posting failed: the document it stopped at ("V.No 7 of Date 12-Dec-2026", or the day's
// voucher when no one document is to blame) and the reason.
struct DayPostingFailure {
    QString document;
    QString reason;
};

// The day's voucher, as a failure names it when no one document is to blame.
QString dayVoucherName(const QDate& day);

// A posting's message with the document and the reason under it, as every refusal of a posting
// reads; the message alone when neither is known.
QString postingFailureMessage(const QString& message, const QString& document, const QString& reason);

// Posts the day inside the caller's open transaction. True when done (or nothing to post); false
// when it failed, with why, and the caller rolls back.
using DayPostingWork =
    std::function<bool(const QDate& day, const VoucherPoster& poster, DayPostingFailure& failure)>;

struct DayPosting {
    int order = 0;   // the closing runs the postings by rising order
    QString failure; // the closing's message when this posting fails
    // A draft the poster refuses (ledger::PostingRefused) fails the closing as well.
    DayPostingWork post;
};

// Registers the posting under `key`, in place of one registered under the same key; a posting
// without `post` takes the registration back.
void registerDayPosting(const QString& key, DayPosting posting);
// Every registered posting, by order.
QList<DayPosting> dayPostings();

} // namespace ledger
