#pragma once
// The one table of inventory document kinds: what tells a purchase from a sale, a daily sales summary,
// a stock voucher or a trading voucher. Each kind is a row here; its postings are hooks that the
// kind's own core registers (registerDocumentKinds() of purchasing/core, sales/core, trading/core),
// since those cores sit above this one. The daily closing, the re-posting tools and the search window go
// through the table; nothing switches on a kind.
#include "documents/core/DocumentStore.h"
#include "frame/core/DocumentSearchKind.h"
#include "frame/core/Refusal.h"
#include "ledger/core/DayPosting.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace frame {
struct BrowseQuery;
}
namespace ledger {
class VoucherPoster;
}

namespace documents {

class DocumentPosting;

// The kinds, in the order of the table.
enum class KindId { Purchase, Sales, DailySales, StockInOut, Bejak, Trading };

// A fixed condition on data_SalesInfo (columns written with the table name) and its bound values.
struct KindFilter {
    QString text;
    QVariantList values;
};

// What the re-posting tools show for a kind: the progress label, followed by the document's number,
// " of Date " and its date; and the message of a failed posting.
struct RepostTexts {
    QString progress;
    QString failure;
};

// A kind's postings, registered by its core; an empty hook means the kind has none.
struct KindHooks {
    // A new per-document posting (the document's own vouchers).
    std::function<std::unique_ptr<DocumentPosting>()> posting;
    // The posting of a day's documents of the kind under daily-closing posting, into the poster the
    // closing or the re-posting hands it, inside their transaction. True when done (or nothing to
    // post); false when it failed, a draft the poster refused included. A deadlock or serialization
    // failure goes through (db::DbError), so that the whole write can run again.
    ledger::DayPostingWork dayPosting;
};

// What a kind's checks know of a write beyond the document: the book's working date as the write
// reads it, the start of the document's session (invalid when it has none), the rights key it is
// written under, and whether a stored document is rewritten.
struct WriteContext {
    QDate workingDate;
    QDate sessionFrom;
    QString menuKey;
    bool update = false;
};
// A kind's own checks of a document about to be written, in one function with its window's
// messages: the first that fails, or nothing. The writer runs them inside its transaction for every
// writer; the kind's window calls the same function on what it would write to show the refusal.
using InputCheck = std::function<std::optional<frame::Refusal>(
    const Fields& header, const QList<Fields>& lines, const WriteContext& context)>;

// A kind whose documents' own postings read other documents (a Bejak bill reads its purchase's
// charges, and whether an earlier bill of the purchase settled them): given a document about to be
// changed or deleted, read before the write, the work that posts those documents again once the write
// and its own posting are done, in the same transaction; it answers the refusal of one that could not
// be posted, and the whole write then goes back.
using PostingReaders = std::function<std::function<std::optional<frame::Refusal>()>(qint64 salesId)>;

// Which way a line of a document type moves its product's quantity and weight.
enum class StockMove { In, Out };

struct TypeStock {
    QString type; // a data_SalesInfo.Type value
    StockMove move;
};

struct DocumentKind {
    KindId id = KindId::Purchase;
    Series series = Series::Purchase; // the series its numbers are drawn from
    QStringList types;                // its data_SalesInfo.Type values; a new document takes the first
    QString numberPrefix;             // shown before its number ("PV-")
    QString descriptionPrefix;        // a new document's description, before its number ("PV.No. ")
    // The prefix of the vouchers its postings number as the document (document n posts "PV-n");
    // empty: none is.
    QString voucherPrefix;
    // Its documents among the rows of data_SalesInfo: what it browses and finds by number.
    KindFilter browse;
    // The same documents among the counts the database keeps of each type, session and place in a
    // daily summary (a condition on data_DocumentCounts' Type, InSummary and OwnMaster), so that a
    // window counts its set there.
    KindFilter kept;
    // The documents its numbers are drawn among, when more than its own; none: its browse filter.
    KindFilter numbering;
    // A new document is the master of its rows: DSRID holds its own key.
    bool ownMaster = false;
    // Its place in the daily closing and in the re-posting of a date (rising); 0: it has no day
    // posting of its own.
    int dayOrder = 0;
    // Present for a kind that the re-posting tools rebuild; the failure is the closing's message too.
    std::optional<RepostTexts> repost;
    // The caption and box of its cash, which may not pass its net (GrossAmount less
    // SpecicalDiscount); empty: it has no such cash.
    QString cashCaption, cashBox;
    QString searchCaption; // the search window's caption for the kind
    QString menuKey;       // its rights key
    // How its types move stock; a type not listed moves none. Every stock figure reads this.
    QList<TypeStock> stock;
    KindHooks hooks;        // see registerKindHooks
    InputCheck inputCheck;  // see registerInputCheck; none: the shared checks alone
    PostingReaders readers; // see registerPostingReaders; none: its postings read no other document

    bool hasDayPosting() const { return dayOrder > 0; }
    // Its documents may stand in a day's vouchers, those the re-posting tools rebuild; a write of
    // any other kind's document never touches a day's vouchers.
    bool dayPosted() const { return repost.has_value(); }
    const KindFilter& numberedAmong() const { return numbering.text.isEmpty() ? browse : numbering; }
    // The search window's description of the kind.
    frame::DocumentSearchKind searchKind() const;
};

// Every kind, in table order.
const QList<DocumentKind>& documentKinds();
const DocumentKind& documentKind(KindId id);
// The kind's data_SalesInfo.Type value a new document takes (the first of its types), for a
// statement to bind.
QString kindType(KindId id);
// The kind's documents with the given columns (empty: all), of the session when one is chosen, as
// its window browses them: counted from the kept counts.
frame::BrowseQuery kindBrowseQuery(KindId kind, const QStringList& columns, const QVariant& session);
// The kind whose numbers the series draws.
const DocumentKind& seriesKind(Series series);
// The kinds with a day posting of their own, in their order.
QList<const DocumentKind*> dayPostingKinds();
// The data_SalesInfo.Type values whose lines move stock that way, each once, in table order.
QStringList stockTypes(StockMove move);

// Sets the kind's postings (an empty hook takes that one back); the day posting also joins the
// ledger's day postings in the kind's order, so that the daily closing runs it.
void registerKindHooks(KindId id, KindHooks hooks);
// Takes every kind's postings back, the readers of other documents included.
void clearKindHooks();
// Sets the kind's own input check, which its core registers with its postings.
void registerInputCheck(KindId id, InputCheck check);
// Sets the kind's readers of other documents, which its core registers with its postings.
void registerPostingReaders(KindId id, PostingReaders readers);
// Before a document is changed or deleted: the work of every kind whose postings read it, to run after
// the write (see PostingReaders); its first refusal, or nothing.
std::function<std::optional<frame::Refusal>()> readersOf(qint64 salesId);
// The kind's own checks of the document (see InputCheck); nothing when it has none or they pass.
std::optional<frame::Refusal> kindInputRefused(KindId id, const Fields& header, const QList<Fields>& lines,
                                               const WriteContext& context);
// The day the session starts; invalid when there is no such session. Throws db::DbError.
QDate sessionStart(const QVariant& sessionId);

} // namespace documents
