#pragma once
// What the postings of every document kind share: the posting interface a document form calls in
// its save transaction, and the helpers that keep a posted voucher balanced and rebuild it in place.
#include "ledger/core/Posting.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace documents {

struct DocumentRecord;

// A document's posting, one voucher set per document. Each call runs inside the caller's
// transaction; false when a read or statement failed or a voucher was refused, and the caller then
// rolls back.
class DocumentPosting {
public:
    virtual ~DocumentPosting() = default;
    virtual bool add(qint64 salesId) = 0;
    virtual bool update(qint64 salesId) = 0;
    virtual bool remove(qint64 salesId) = 0;
    // Why the last call failed, for the user; empty after a success.
    const QString& failure() const { return m_failure; }

protected:
    // The document's linked vouchers removed, as every kind's `remove` does.
    bool removeVouchers(qint64 salesId);

    QString m_failure;
};

// A posting that cannot be made from the document as stored (an account missing where a line is
// due, a rounding no line can take); the posting answers failure with the reason. A posting of many
// documents names the one it stopped at ("V.No 7 of Date 12-Dec-2026") where one is to blame.
class PostingFailed : public std::runtime_error {
public:
    explicit PostingFailed(const QString& reason, QString document = {})
        : std::runtime_error(reason.toStdString()), m_reason(reason), m_document(std::move(document)) {}
    const QString& reason() const { return m_reason; }
    const QString& document() const { return m_document; }

private:
    QString m_reason;
    QString m_document;
};

// A document's posting voucher and its cash voucher; the cash voucher has lines only when cash moved.
struct VoucherPair {
    ledger::VoucherDraft posting;
    ledger::VoucherDraft cash;
};

// A read-only voucher made by a posting.
ledger::VoucherDraft systemDraft(ledger::VoucherSeries series, int sessionId, const QDate& date,
                                 const QString& description, std::optional<int> businessUnitId);

// Throws PostingFailed naming `what` (and the document to blame, when given) when the account is
// missing.
void need(db::AccountNo account, const char* what, const QString& document = {});
// The same of an account the configuration sets, naming its box there by its caption ("Sale Bill
// Kraya Account"), so that the message says what to set.
void needSetting(db::AccountNo account, const char* caption, const QString& document = {});

// Debits the account, credits it for a negative amount; a zero amount writes no line.
void addSigned(ledger::VoucherDraft& draft, db::AccountNo account, db::Currency debit, const QString& text);

// The debits of a draft less its credits.
db::Currency imbalance(const ledger::VoucherDraft& draft);

// Makes the draft balance by changing the largest of the given lines (indexes into draft.lines, all
// on one side); a draft that balances is left alone. Rounding differences thus land on the goods, and
// only they: `allowed` is what rounding to whole units can explain, half a unit for each figure that
// was rounded on the way (a document's gross and net, each line amount or further row's gross that
// is not whole: windowRounding), since a rounding to whole units moves a figure by half a unit at
// most. A greater difference is an amount the draft lacks, never rounding: PostingFailed naming
// `document` (none: the caller names the voucher). So is a difference with no goods line to take it.
void absorbIntoLargest(ledger::VoucherDraft& draft, const QList<int>& debitLines, db::Currency allowed,
                       const QString& document = {});

// What a document posting's rounding to whole units moved its draft's balance by (debits less
// credits), and how far the document's own amounts may stand apart by the rounding its window did.
struct Rounding {
    db::Currency moved;
    db::Currency allowed;
};

// An amount as a posting writes it, at whole units (halves to even) on `side`: 0 for an amount not
// above 0, which no line carries. What the rounding moved the balance by joins `rounding`.
db::Currency postedWhole(db::Currency amount, ledger::Side side, Rounding& rounding);

// What a window's rounding to whole units can leave between a document's rows (the document first)
// and their gross and net: half a unit each for the gross and the net, and for each line amount and
// each further row's gross that is not whole, as its running totals are rounded at each row.
db::Currency windowRounding(const QList<DocumentRecord>& rows);

// As absorbIntoLargest, for a document's own voucher: only the rounding is made good. A difference
// beyond what `rounding` explains (the posting's rounding moved, the window's allowed) is a gap
// between the document's lines and charges and its gross or net, and throws PostingFailed: the goods
// never take it.
void absorbRounding(ledger::VoucherDraft& draft, const QList<int>& goodsLines, const Rounding& rounding);

// Shares `total` among parts in proportion to their weights, in ten-thousandths; the remainder goes
// to the largest weight, so the shares add up to the total exactly. Equal shares when every weight
// is zero; nothing for no parts.
QList<db::Currency> apportion(db::Currency total, const QList<db::Currency>& weights);

// Writes the draft over the voucher `existing` (key kept) or as a new voucher; answers its key. A
// draft numbered as its document renumbers a voucher whose number differs. A draft without lines
// writes nothing (and removes `existing`).
std::optional<qint64> writeVoucher(std::optional<qint64> existing, const ledger::VoucherDraft& draft,
                                   const ledger::VoucherPoster& poster);

struct DocumentLine;

// A document's freight shared among its lines by their positive amounts (apportion), one share per
// line; nothing for no lines.
QList<db::Currency> freightShares(db::Currency freight, const QList<DocumentLine>& lines);

// Each line's share of the freight on its product's stock account, on `side`. Throws PostingFailed
// when a line with a share has no product account.
void postFreightShares(ledger::VoucherDraft& draft, ledger::Side side, db::Currency freight,
                       const QList<DocumentLine>& lines, const QString& text);

struct Links;

// Runs one posting step; false when a read or statement failed, an account was missing or a voucher
// was refused, leaving the rollback to the caller. `failure` takes the reason (empty on success), and
// `document` the document a posting of many put it down to. A deadlock or serialization failure goes
// through (db::DbError), so that the whole write can run again.
bool guardedPosting(const std::function<void()>& work, QString* failure = nullptr,
                    QString* document = nullptr);

// A document's posting voucher and cash voucher, filed under the working-date row of the document's
// date and written over the `existing` ones (keys kept) or as new ones; an existing voucher goes when
// its draft has no lines. The document's links follow.
void writeDocumentVouchers(qint64 salesId, const QDate& date, const Links& existing, VoucherPair drafts);

// Removes the document's linked vouchers and clears its links.
void removeDocumentVouchers(qint64 salesId);

// The same at once for every document that `condition` selects among the rows of data_SalesInfo
// (fixed text from our code, its values bound).
void removeDocumentVouchers(const QString& condition, const QVariantList& values);

} // namespace documents
