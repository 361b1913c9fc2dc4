/*
 * Holds the one table of document kinds and answers from it: which rows of data_SalesInfo a kind
 * owns, which series numbers it, how its types move stock and in what order days are posted. The
 * rows are built on first use and then changed in place by the register functions, so a lookup
 * made after a registration sees the new hooks, checks and readers. Until a kind registers, its
 * input check passes everything and it adds no work to readersOf(). Conditions are SQL text with ?
 * marks beside a list of values, and the two must keep the same order and number.
 */
#include "documents/core/DocumentKinds.h"

#include "documents/core/DocumentPosting.h"
#include "frame/core/Navigator.h"
#include "ledger/core/DayPosting.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <stdexcept>

namespace documents {

namespace {

using db::str;

// Plain sales and summaries both post "SV-" and their number, and a session's voucher numbers are
// unique, so the two draw their numbers from one series though each browses its own.
const KindFilter kSalesNumbering{str("data_SalesInfo.Type = ? AND (data_SalesInfo.DSRID IS NULL "
                                     "OR data_SalesInfo.DSRID = data_SalesInfo.SalesID)"),
                                 {str("SALES")}};

// The progress text ends in a space because the document's number is put straight after it.
const RepostTexts kPurchaseReposting{str("Posting Purchase Accounts Vouchers of V.No "),
                                     str("Date Can't be Closed Due to Purchase Voucher Posting Error...")};
// A daily sales summary is a sales document to the postings: it shares the sales texts.
const RepostTexts kSalesReposting{str("Posting Sales Accounts Vouchers of V.No "),
                                  str("Date Can't be Closed Due to Sale Voucher Posting Error...")};

// Fields a row leaves out keep the header's defaults, which have meanings: dayOrder 0 is no day
// posting, an empty numbering falls back to browse, an empty stock list moves nothing. The row
// order is also the order in which stockTypes() lists types and readersOf() runs its work.
QList<DocumentKind> makeTable() {
    QList<DocumentKind> table;
    {
        DocumentKind k;
        k.id = KindId::Purchase;
        k.voucherPrefix = str("PV-");
        k.series = Series::Purchase;
        k.types = {str("PURCHASE")};
        k.numberPrefix = str("PV-");
        k.descriptionPrefix = str("PV.No. ");
        k.browse = {str("data_SalesInfo.Type = ?"), {str("PURCHASE")}};
        // Has to pick out the same documents as browse, through the columns of the counts table;
        // if the two part, a window counts a different set from the one it walks.
        k.kept = {str("Type = ?"), {str("PURCHASE")}};
        k.dayOrder = 1; // purchases are posted before sales
        k.repost = kPurchaseReposting;
        k.cashCaption = str("Cash Paid");
        k.cashBox = str("txt_CashPaid");
        k.searchCaption = str("Search Window - Purchase Vouchers");
        k.menuKey = str("mnuInvPurchase");
        k.stock = {{str("PURCHASE"), StockMove::In}};
        table.append(k);
    }
    {
        DocumentKind k;
        k.id = KindId::Sales;
        k.voucherPrefix = str("SV-");
        k.series = Series::Sales;
        k.types = {str("SALES")};
        k.numberPrefix = str("SV-");
        k.descriptionPrefix = str("SV.No. ");
        // A sale standing by itself has no DSRID; summary masters and their credit rows both have
        // one, so this one test keeps both out.
        k.browse = {str("data_SalesInfo.Type = ? AND data_SalesInfo.DSRID IS NULL"), {str("SALES")}};
        k.kept = {str("Type = ? AND InSummary = 0"), {str("SALES")}};
        k.numbering = kSalesNumbering;
        // The sales day posting takes the daily sales summaries of the day as well.
        k.dayOrder = 2;
        k.repost = kSalesReposting;
        k.cashCaption = str("Cash Recieved");
        k.cashBox = str("txt_CashReceived");
        k.searchCaption = str("Search Window - Sales Vouchers");
        k.menuKey = str("mnuInvSales");
        k.stock = {{str("SALES"), StockMove::Out}};
        table.append(k);
    }
    {
        DocumentKind k;
        k.id = KindId::DailySales;
        // The vouchers carry another prefix than the window shows: summary 12 reads DSR-12 there,
        // and its vouchers are numbered SV-12.
        k.voucherPrefix = str("SV-");
        k.series = Series::DailySales;
        k.types = {str("SALES")};
        k.numberPrefix = str("DSR-");
        k.descriptionPrefix = str("SV.No. ");
        // The master row; its credit rows point to it and are no documents of their own.
        k.browse = {str("data_SalesInfo.Type = ? AND data_SalesInfo.DSRID IS NOT NULL "
                        "AND data_SalesInfo.SalesID = data_SalesInfo.DSRID"),
                    {str("SALES")}};
        k.kept = {str("Type = ? AND OwnMaster = 1"), {str("SALES")}};
        k.numbering = kSalesNumbering;
        // Without its own key in DSRID a new summary would miss the browse filter above and be
        // counted in neither window as a document.
        k.ownMaster = true;
        // Has texts but no dayOrder: dayPosted() is true and hasDayPosting() false, since the day
        // posting of the sales kind takes the summaries along.
        k.repost = kSalesReposting;
        k.searchCaption = str("Search Window - DSR Vouchers");
        k.menuKey = str("mnuInvDSR");
        k.stock = {{str("SALES"), StockMove::Out}};
        table.append(k);
    }
    {
        DocumentKind k;
        k.id = KindId::StockInOut;
        k.series = Series::Stock;
        // The order matters: kindType() gives STOCKIN, the first, to a new document.
        k.types = {str("STOCKIN"), str("STOCKOUT")};
        k.numberPrefix = str("SIO-");
        k.descriptionPrefix = str("SIO.V.No. ");
        k.browse = {str("data_SalesInfo.Type IN (?, ?)"), {str("STOCKIN"), str("STOCKOUT")}};
        k.kept = {str("Type IN (?, ?)"), {str("STOCKIN"), str("STOCKOUT")}};
        k.searchCaption = str("Search Window - Stock In Out Vouchers");
        k.menuKey = str("mnuStockInOut");
        k.stock = {{str("STOCKIN"), StockMove::In}, {str("STOCKOUT"), StockMove::Out}};
        table.append(k);
    }
    {
        // Posted per bill only: no day posting, and the re-posting tools leave its vouchers alone. It
        // bills goods already in stock: it moves none.
        DocumentKind k;
        k.id = KindId::Bejak;
        k.voucherPrefix = str("BK-");
        k.series = Series::Bejak;
        k.types = {str("BEJAK")};
        k.numberPrefix = str("BK-");
        k.descriptionPrefix = str("Bejak Bill.No. ");
        k.browse = {str("data_SalesInfo.Type = ?"), {str("BEJAK")}};
        k.kept = {str("Type = ?"), {str("BEJAK")}};
        k.searchCaption = str("Search Window - Bejak Bills");
        k.menuKey = str("mnuBejakBill");
        table.append(k);
    }
    {
        // Posted by its own voucher whatever the posting setting; no closing or re-posting touches it.
        // Its goods pass through without entering stock.
        DocumentKind k;
        k.id = KindId::Trading;
        k.voucherPrefix = str("TV-");
        k.series = Series::Trading;
        k.types = {str("PSV")};
        k.numberPrefix = str("TV-");
        k.descriptionPrefix = str("TV.No. ");
        k.browse = {str("data_SalesInfo.Type = ?"), {str("PSV")}};
        k.kept = {str("Type = ?"), {str("PSV")}};
        k.searchCaption = str("Search Window - Trading Vouchers");
        k.menuKey = str("mnuInvDPSS");
        table.append(k);
    }
    return table;
}

// The language makes the first build thread-safe, but later changes through row() take no lock.
// The rows copy the constants above, so the first call must not come from another file's static
// initialiser, which could run before those are set.
QList<DocumentKind>& table() {
    static QList<DocumentKind> kinds = makeTable();
    return kinds;
}

// The list is never resized, so references and pointers into it stay good. That also needs callers
// not to keep a copy of the whole list: QList shares its data, and the next non-const loop would
// then detach and move the live rows elsewhere.
DocumentKind& row(KindId id) {
    for (DocumentKind& kind : table())
        if (kind.id == id)
            return kind;
    throw std::out_of_range("unknown document kind");
}

// The key of a kind's day posting among the ledger's.
QString dayPostingKey(KindId id) {
    // Purchase gives documents.kind.0 and Sales documents.kind.1, so setting a hook and taking it
    // back use the same key.
    return str("documents.kind.") + QString::number(static_cast<int>(id));
}

} // namespace

frame::DocumentSearchKind DocumentKind::searchKind() const {
    return {searchCaption, numberPrefix, browse.text, browse.values};
}

const QList<DocumentKind>& documentKinds() {
    return table();
}

const DocumentKind& documentKind(KindId id) {
    return row(id);
}

frame::BrowseQuery kindBrowseQuery(KindId kind, const QStringList& columns, const QVariant& session) {
    const DocumentKind& k = row(kind);
    frame::BrowseQuery query;
    query.Table = str("data_SalesInfo");
    query.Key = str("SalesID");
    query.Columns = columns;
    query.Where = {k.browse.text, k.browse.values};
    // A set of several types is bounded type by type: each bound is then one step of the type and
    // session index, where PostgreSQL walks every document's key for the set at once.
    if (k.types.size() > 1)
        for (const QString& type : k.types)
            query.Parts << frame::BrowseCondition{str("data_SalesInfo.Type = ?"), {type}};
    // SUM over no rows is NULL, which COALESCE turns into a count of 0. The brackets keep the
    // session test below applied to the whole condition.
    query.KeptCount = {str("SELECT COALESCE(SUM(Documents), 0) FROM data_DocumentCounts WHERE (") +
                           k.kept.text + str(")"),
                       k.kept.values};
    if (!session.isNull()) {
        // Added without brackets, which works because no browse text joins its tests with OR; a
        // new kind that does must bracket its own. The session is the last mark, so it is also the
        // last value: STOCKIN, STOCKOUT, then the session.
        query.Where.Text += str(" AND SessionID = ?");
        query.Where.Values << session;
        query.KeptCount.Text += str(" AND SessionID = ?");
        query.KeptCount.Values << session;
    }
    return query;
}

QString kindType(KindId id) {
    return row(id).types.first();
}

const DocumentKind& seriesKind(Series series) {
    for (const DocumentKind& kind : table())
        if (kind.series == series)
            return kind;
    throw std::out_of_range("no kind draws this series");
}

// Returns pointers into the live table, so hooks registered later show through them. As the rows
// stand this gives Purchase (1), then Sales (2).
QList<const DocumentKind*> dayPostingKinds() {
    QList<const DocumentKind*> out;
    for (const DocumentKind& kind : table())
        if (kind.hasDayPosting())
            out.append(&kind);
    std::stable_sort(out.begin(), out.end(),
                     [](const DocumentKind* a, const DocumentKind* b) { return a->dayOrder < b->dayOrder; });
    return out;
}

// SALES belongs to both the sales and the summary kind, so without the contains() test it would
// come twice. In gives PURCHASE and STOCKIN, Out gives SALES and STOCKOUT.
QStringList stockTypes(StockMove move) {
    QStringList out;
    for (const DocumentKind& kind : table())
        for (const TypeStock& t : kind.stock)
            if (t.move == move && !out.contains(t.type))
                out.append(t.type);
    return out;
}

// Replaces both hooks at once: passing only a posting also clears the day posting. The ledger is
// told even when the day posting is empty, which is how one is taken back.
void registerKindHooks(KindId id, KindHooks hooks) {
    DocumentKind& kind = row(id);
    kind.hooks = std::move(hooks);
    if (kind.hasDayPosting())
        ledger::registerDayPosting(
            dayPostingKey(id),
            {kind.dayOrder, kind.repost ? kind.repost->failure : QString(), kind.hooks.dayPosting});
}

void registerInputCheck(KindId id, InputCheck check) {
    row(id).inputCheck = std::move(check);
}

std::optional<frame::Refusal> kindInputRefused(KindId id, const Fields& header, const QList<Fields>& lines,
                                               const WriteContext& context) {
    const InputCheck& check = row(id).inputCheck;
    return check ? check(header, lines, context) : std::nullopt;
}

QDate sessionStart(const QVariant& sessionId) {
    if (sessionId.isNull() || !sessionId.isValid())
        return {};
    return db::Recordset::toDate(
        db::scalar(QStringLiteral("SELECT SessionFrom FROM SessionInfo WHERE SessionID = ?"), {sessionId}));
}

void registerPostingReaders(KindId id, PostingReaders readers) {
    row(id).readers = std::move(readers);
}

// Works in two steps. Each reader is called now, while the document is still stored as it was, and
// the work it answers with is kept by value to run after the write. A reader must therefore always
// answer with a callable function, even when it finds nothing to do.
std::function<std::optional<frame::Refusal>()> readersOf(qint64 salesId) {
    QList<std::function<std::optional<frame::Refusal>()>> works;
    for (const DocumentKind& kind : table())
        if (kind.readers)
            works.append(kind.readers(salesId));
    return [works]() -> std::optional<frame::Refusal> {
        // Stops at the first refusal and leaves the rest unrun, since the whole write is then
        // taken back.
        for (const auto& work : works)
            if (auto refused = work())
                return refused;
        return std::nullopt;
    };
}

// Input checks stay registered; only the postings and the readers are emptied.
void clearKindHooks() {
    for (const DocumentKind& kind : table()) {
        registerKindHooks(kind.id, {});
        registerPostingReaders(kind.id, {});
    }
}

} // namespace documents
