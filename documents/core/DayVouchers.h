#pragma once
// The day posting every document kind shares: a day's documents summed into one posting voucher and
// one cash voucher. The kinds differ in the side their goods go on and in what a document adds to the
// goods and charges; the parties, the discount and the cash party's clearing are the same for all.
#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentRecord.h"
#include "ledger/core/DayPosting.h"

#include <QDate>
#include <QMap>
#include <functional>

namespace documents {

// What shapes one kind's day vouchers.
struct DayPostingKind {
    ledger::VoucherSeries postingSeries = ledger::VoucherSeries::JV;
    ledger::VoucherSeries cashSeries = ledger::VoucherSeries::JV;
    QString postingDescription; // followed by the date
    QString cashDescription;
    bool goodsOnDebit = true; // purchases debit their goods and charges, sales credit them
    // The charge accounts, in the order of the amounts `addDocument` adds to, and the captions of
    // their boxes in the configuration.
    QList<db::AccountNo> chargeAccounts;
    QList<const char*> chargeCaptions;
    // Adds one document's goods (by stock account) and charges.
    std::function<void(const DocumentRecord&, QMap<db::AccountNo, db::Currency>& goods,
                       QList<db::Currency>& charges)>
        addDocument;
    // Lines a kind posts for each document beside the day's sums, each set balanced by itself, as
    // the document's own vouchers would carry them (a sale's brokery, the freight, a purchase's Utrai
    // paid in cash); none: the kind has none.
    std::function<void(const DocumentRecord&, VoucherPair& day)> addDocumentLines;
};

struct DayAccounts {
    db::AccountNo discount = 0, cash = 0, cashParty = 0;
    int cashPartyId = 0;
    int sessionId = 0;
    int cashBusinessUnitId = 0;
};

// The day's posting voucher and cash voucher. Goods and charges at the day's totals, the discount on
// the other side, each party owed its documents' net less their cash (grouped by party, description
// and bill number, signed; the cash party's documents too, a summary's master but not: its credit
// rows owe what its cash leaves), and the day's cash on the cash party; the cash voucher clears the
// cash party against the cash account. Line texts quote the number each voucher is saved under.
// Throws PostingFailed when an account is missing where its line is due, and when the voucher would
// balance only by more than the documents' rounding.
VoucherPair buildDayVouchers(const QDate& day, const QList<DocumentRecord>& documents,
                             const DayPostingKind& kind, const DayAccounts& accounts, qint64 dailyBalancesId);

// Writes the day's vouchers through the closing's poster; a voucher without lines is not written.
void postDayVouchers(const VoucherPair& drafts, const ledger::VoucherPoster& poster);

// Runs a kind's day posting as guardedPosting does; on a failure `failure` names the document it was
// put down to, else the day's voucher, and why.
bool guardedDayPosting(const QDate& day, const std::function<void()>& work,
                       ledger::DayPostingFailure* failure);

} // namespace documents
