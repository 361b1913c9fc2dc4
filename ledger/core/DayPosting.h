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

struct DayPosting {
    int order = 0;   // the closing runs the postings by rising order
    QString failure; // the closing's message when this posting fails
    // Posts the day inside the caller's open transaction. True when done (or nothing to post); false
    // when it failed, and the caller rolls back. A draft the poster refuses (ledger::PostingRefused)
    // fails the closing as well.
    std::function<bool(const QDate& day, const VoucherPoster& poster)> post;
};

// Registers the posting under `key`, in place of one registered under the same key; a posting
// without `post` takes the registration back.
void registerDayPosting(const QString& key, DayPosting posting);
// Every registered posting, by order.
QList<DayPosting> dayPostings();

} // namespace ledger
