/*
 * Removes and rebuilds the vouchers that inventory documents have posted, either day by day or
 * document by document, and unlocks documents of a date range. Both re-postings take the lock
 * first, read what is to be posted, remove the old vouchers in one go and then post again in date
 * order, stopping at the first failure. By then the old vouchers are gone, so their caller must
 * roll its transaction back on any result but Done. Unlocking is different: it opens and commits
 * its own transaction.
 */
#include "config/core/InventoryPatch.h"

#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentStore.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/Posting.h"
#include "ledger/core/TransactionDateChange.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QMap>
#include <memory>

namespace config {

namespace {

using db::sql;

QString shown(const QDate& day) {
    return day.toString(sql("dd-MMM-yyyy"));
}

void reportPatch(const PatchProgress& progress, int value, int maximum, const QString& label) {
    if (progress)
        progress(value, maximum, label);
}

// The kinds whose documents the re-posting rebuilds one by one.
QList<const documents::DocumentKind*> repostedKinds() {
    // The pointers lead into the list that documentKinds() hands out and later serve as map keys,
    // so that list must outlive the re-posting and keep its elements in place.
    QList<const documents::DocumentKind*> kinds;
    for (const documents::DocumentKind& kind : documents::documentKinds())
        if (kind.repost)
            kinds.append(&kind);
    return kinds;
}

// The documents of the kinds of the session from the date on: their types, written as a condition.
QString typesOf(const QList<const documents::DocumentKind*>& kinds, QVariantList& values) {
    // Several kinds may share a type, so each type is taken once. Three types give "Type IN (?, ?,
    // ?)" and append three values in the same order; whatever the caller binds after this
    // condition must be appended after the call.
    QStringList types;
    for (const documents::DocumentKind* kind : kinds)
        for (const QString& type : kind->types)
            if (!types.contains(type))
                types << type;
    QStringList marks(types.size(), sql("?"));
    for (const QString& type : types)
        values << type;
    return sql("Type IN (") + marks.join(sql(", ")) + sql(")");
}

} // namespace

documents::RepostResult RepostByDate(int sessionId, const QDate& from, const QDate& workingDate,
                                     const PatchProgress& progress) {
    reportPatch(progress, 0, 0, {});
    // Locked before the dates are read, so that the list still holds when the vouchers are removed
    // and posted again.
    ledger::lockDocumentsAndVouchers();
    const db::Recordset dates = db::Recordset::open(
        sql("SELECT SalesDate FROM data_SalesInfo WHERE SessionID = ? AND SalesDate >= ? AND SalesDate < ? "
            "GROUP BY SalesDate ORDER BY SalesDate"),
        {sessionId, from, workingDate});
    // Without a document date in the range nothing is unposted either.
    if (dates.isEmpty())
        return documents::RepostResult::Done;
    const int total = dates.recordCount();
    reportPatch(progress, 0, total, sql("Deleting Inventory Auto Accounts Transaction..."));
    // Takes the same start, working date and session as the query above, so that what is removed
    // matches the days posted again below.
    ledger::unpost(ledger::ClosingVouchers{from, workingDate, sessionId});
    for (int i = 0; i < total; ++i) {
        const QDate day = db::Recordset::toDate(dates.at(i, sql("SalesDate")));
        reportPatch(progress, i, total,
                    sql("Posting Inventory Auto Accounts Transactions of Date ") + shown(day));
        const documents::RepostResult result = documents::PostInventoryVouchersOfDate(day, sessionId);
        // The days before this one are already posted anew and the later ones have lost their
        // vouchers, so going on or committing would leave the books half done.
        if (result != documents::RepostResult::Done)
            return result;
        reportPatch(progress, i + 1, total, {});
    }
    return documents::RepostResult::Done;
}

documents::RepostResult RepostByDocument(int sessionId, const QDate& from, const PatchProgress& progress) {
    reportPatch(progress, 0, 0, {});
    ledger::lockDocumentsAndVouchers();
    const db::Recordset rows = db::Recordset::open(
        sql("SELECT SalesID, SalesVNo, SalesDate FROM data_SalesInfo WHERE (DSRID IS NULL OR DSRID = "
            "SalesID) AND SessionID = ? AND SalesDate >= ? ORDER BY SalesDate, SalesID"),
        {sessionId, from});
    if (rows.isEmpty())
        return documents::RepostResult::Done;
    const QList<const documents::DocumentKind*> kinds = repostedKinds();
    // Each document of the range to its kind, by the kinds' own filters.
    QMap<qint64, const documents::DocumentKind*> kindOf;
    // Each kind's filter brings its own placeholders, which stand before the session and the date
    // in the text, hence the order of the values. A document that two kinds' filters match goes to
    // the later kind, because insert() replaces the earlier entry.
    for (const documents::DocumentKind* kind : kinds) {
        const db::Recordset ids =
            db::Recordset::open(sql("SELECT SalesID FROM data_SalesInfo WHERE ") + kind->browse.text +
                                    sql(" AND SessionID = ? AND SalesDate >= ?"),
                                kind->browse.values + QVariantList{sessionId, from});
        for (int i = 0; i < ids.recordCount(); ++i)
            kindOf.insert(ids.at(i, 0).toLongLong(), kind);
    }
    const int total = rows.recordCount();
    reportPatch(progress, 0, total, sql("Deleting Inventory Auto Accounts Transaction..."));
    // Only what these kinds' postings made: their documents' linked vouchers and the day postings'
    // of the range. Trading and Bejak postings and hand-entered vouchers stay.
    QVariantList values;
    // typesOf() fills values with the types first; session and date follow on the next line, as
    // their placeholders do in the text.
    const QString ofRange = typesOf(kinds, values) + sql(" AND SessionID = ? AND SalesDate >= ?");
    values << sessionId << from;
    documents::removeDocumentVouchers(ofRange, values);
    // No end date is given, since the documents above are taken without an upper date as well.
    ledger::unpost(ledger::ClosingVouchers{from, {}, sessionId});

    QMap<const documents::DocumentKind*, std::shared_ptr<documents::DocumentPosting>> postings;
    for (int i = 0; i < total; ++i) {
        const qint64 salesId = rows.at(i, sql("SalesID")).toLongLong();
        // A listed document that no reposted kind claims, such as a trading one, is passed over,
        // yet it still counts as a step so that the bar reaches total.
        if (const documents::DocumentKind* kind = kindOf.value(salesId)) {
            // Reads like "57 of Date 05-Mar-2024" and serves both the progress label and, after
            // "V.No ", the failure message.
            const QString of = rows.at(i, sql("SalesVNo")).toString() + sql(" of Date ") +
                               shown(db::Recordset::toDate(rows.at(i, sql("SalesDate"))));
            reportPatch(progress, i, total, kind->repost->progress + of);
            // One posting object per kind, made at the kind's first document and reused for its
            // later ones. A kind without the hook gets no entry, and value() then returns a null
            // pointer.
            if (!postings.contains(kind) && kind->hooks.posting)
                postings.insert(kind, kind->hooks.posting());
            const std::shared_ptr<documents::DocumentPosting> posting = postings.value(kind);
            // A kind whose posting is not registered cannot rebuild what was just removed.
            if (!posting)
                return documents::RepostResult::failedIn(kind->id);
            if (!posting->add(salesId))
                return documents::RepostResult::failedIn(kind->id, sql("V.No ") + of, posting->failure());
        }
        reportPatch(progress, i + 1, total, {});
    }
    return documents::RepostResult::Done;
}

std::optional<frame::Refusal> checkUnlockRange(const QDate& from, const QDate& to, const QDate& sessionFrom,
                                               const QDate& workingDate) {
    // The general date rules come first, so a range that breaks both these and the order of the
    // two dates is answered with the general message. Equal dates pass and mean a single day.
    const ledger::DateChangeCheck check = ledger::checkDateChange(from, to, sessionFrom, workingDate);
    if (check != ledger::DateChangeCheck::Ok)
        return ledger::dateChangeRefusal(check, sql("dtp_From"), sql("dtp_To"));
    if (from > to)
        return frame::Refusal{sql("From Date Must Not Be After To Date. So! Please Enter a Valid Date."),
                              QString(), frame::MessageIcon::Critical, sql("dtp_From")};
    return std::nullopt;
}

std::optional<frame::Refusal> UnlockInventory(const QDate& from, const QDate& to) {
    db::Transaction transaction;
    // A refusal returns before commit(), so the transaction ends without having changed a
    // document.
    if (auto refused =
            checkUnlockRange(from, to, frame::AppSettings.SessionFrom, frame::AppSettings.WorkingDate))
        return refused;
    documents::unlockDocuments(from, to);
    transaction.commit();
    return std::nullopt;
}

} // namespace config
