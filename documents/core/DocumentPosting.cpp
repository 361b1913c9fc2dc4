/*
 * Gives the kinds' postings the shared steps from a document's amounts to its stored vouchers. A
 * posting fills a draft, rounding amounts through postedWhole(), and absorbRounding() or
 * absorbIntoLargest() then moves the small difference left into one goods line so that debits
 * equal credits. writeDocumentVouchers() comes last, writing both drafts and storing their keys on
 * the document. Steps that can't go on throw PostingFailed, which guardedPosting() turns into a
 * message.
 */
#include "documents/core/DocumentPosting.h"

#include "documents/core/DocumentRecord.h"
#include "documents/core/DocumentStore.h"
#include "documents/core/InvoiceEntry.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"

#include <algorithm>

namespace documents {

// Leaves the number and dailyBalancesId unset; writeDocumentVouchers() fills in the latter.
ledger::VoucherDraft systemDraft(ledger::VoucherSeries series, int sessionId, const QDate& date,
                                 const QString& description, std::optional<int> businessUnitId) {
    ledger::VoucherDraft draft;
    draft.series = series;
    draft.sessionId = sessionId;
    draft.date = date;
    draft.description = description;
    draft.businessUnitId = businessUnitId;
    draft.readOnly = true;
    return draft;
}

// Account number 0 stands for no account chosen, and stopping here keeps such a line out of the
// draft.
void need(db::AccountNo account, const char* what, const QString& document) {
    if (account == 0)
        throw PostingFailed(
            QStringLiteral("The posting needs a %1, and none is set.").arg(QString::fromLatin1(what)),
            document);
}

void needSetting(db::AccountNo account, const char* caption, const QString& document) {
    if (account == 0)
        throw PostingFailed(QStringLiteral("The posting needs the %1 of the configuration, and none is set.")
                                .arg(QString::fromLatin1(caption)),
                            document);
}

// Keeps draft amounts positive: a debit of -250 becomes a credit of 250, and 0 adds no line.
void addSigned(ledger::VoucherDraft& draft, db::AccountNo account, db::Currency debit, const QString& text) {
    if (debit > db::Currency())
        draft.debit(account, debit, text);
    else if (debit < db::Currency())
        draft.credit(account, -debit, text);
}

// Debits less credits: 100 against 98 gives 2, and a negative result means the credits are larger.
db::Currency imbalance(const ledger::VoucherDraft& draft) {
    db::Currency difference;
    for (const ledger::DraftLine& line : draft.lines)
        difference += line.side == ledger::Side::Dr ? line.amount : -line.amount;
    return difference;
}

namespace {

// The difference taken out of (or added to) the largest of the lines.
void moveIntoLargest(ledger::VoucherDraft& draft, const QList<int>& debitLines, db::Currency difference) {
    if (difference.isZero())
        return;
    if (debitLines.isEmpty())
        throw PostingFailed(
            QStringLiteral(
                "The goods lines all round to nothing, so the rounding difference of %1 has no goods "
                "line to go to. Enter goods worth at least 1, or whole amounts.")
                .arg((difference < db::Currency() ? -difference : difference).toPlainString()));
    // On equal amounts the first line is kept, so the same document always adjusts the same line.
    int largest = debitLines.first();
    for (int index : debitLines)
        if (draft.lines.at(index).amount > draft.lines.at(largest).amount)
            largest = index;
    ledger::DraftLine& line = draft.lines[largest];
    // The indexes may point at credit lines too. With debits 2 above credits, a debit line is
    // lowered by 2 and a credit line raised by 2; either one closes the gap.
    line.amount += line.side == ledger::Side::Dr ? -difference : difference;
}

} // namespace

// Judges the whole imbalance against the allowance, unlike absorbRounding(), which first takes out
// the rounding it knows of. A difference equal to the allowance still passes.
void absorbIntoLargest(ledger::VoucherDraft& draft, const QList<int>& debitLines, db::Currency allowed,
                       const QString& document) {
    const db::Currency difference = imbalance(draft);
    if (difference.abs() > allowed)
        throw PostingFailed(QStringLiteral("Its debits and credits differ by %1, more than rounding to whole "
                                           "units leaves, so it can't be posted.")
                                .arg(difference.abs().toPlainString()),
                            document);
    moveIntoLargest(draft, debitLines, difference);
}

// Amounts of 0 or below post as 0 and leave the rounding alone. Otherwise the change is recorded
// as its effect on debits less credits: 10.60 posted as 11 adds 0.40 on the debit side and takes
// 0.40 off on the credit side.
db::Currency postedWhole(db::Currency amount, ledger::Side side, Rounding& rounding) {
    if (!(amount > db::Currency()))
        return db::Currency();
    const db::Currency rounded = whole(amount);
    rounding.moved += side == ledger::Side::Dr ? rounded - amount : amount - rounded;
    return rounded;
}

// Each amount with a fraction can be off by up to half a unit, so the allowance grows by that much
// for each. One row with lines of 10.50, 20 and 30.25 gives 1 + 0.50 + 0.50 = 2.
db::Currency windowRounding(const QList<DocumentRecord>& rows) {
    constexpr db::Currency half = db::Currency::fromUnits(5000); // half a unit
    const auto notWhole = [](db::Currency amount) { return whole(amount) != amount; };
    db::Currency allowed = half + half; // the gross and the net
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // The first row's gross is already in the starting allowance.
        if (r > 0 && notWhole(rows.at(r).gross))
            allowed += half;
        for (const DocumentLine& line : rows.at(r).lines)
            if (notWhole(line.amount))
                allowed += half;
    }
    return allowed;
}

void absorbRounding(ledger::VoucherDraft& draft, const QList<int>& goodsLines, const Rounding& rounding) {
    // Taking out the recorded rounding leaves only what the document's own amounts disagree by. An
    // imbalance of 1.40 with 0.40 recorded leaves a gap of 1.
    const db::Currency gap = (imbalance(draft) - rounding.moved).abs();
    if (gap > rounding.allowed)
        throw PostingFailed(
            QStringLiteral("The document's amounts don't agree: its lines and charges differ by %1 from its "
                           "gross and net amounts, more than rounding to whole units leaves, so it can't be "
                           "posted.")
                .arg(gap.toPlainString()));
    // Moves the full imbalance, not just the gap, or the draft would stay unbalanced by the
    // recorded rounding.
    moveIntoLargest(draft, goodsLines, imbalance(draft));
}

// The shares add up to the total exactly: each is cut off at the smallest unit and the largest
// weight takes what is left. 100 over three equal weights gives 33.3334, 33.3333 and 33.3333. With
// no weights the list is empty and the total goes to nobody.
QList<db::Currency> apportion(db::Currency total, const QList<db::Currency>& weights) {
    QList<db::Currency> shares;
    if (weights.isEmpty())
        return shares;
    db::Currency sum;
    for (db::Currency weight : weights)
        sum += weight;
    int largest = 0;
    for (int i = 0; i < weights.size(); ++i)
        if (weights.at(i) > weights.at(largest))
            largest = i;
    db::Currency given;
    for (int i = 0; i < weights.size(); ++i) {
        std::int64_t share = 0;
        // Weights that are all 0 would divide by zero, so the total is split evenly instead.
        if (sum.isZero()) {
            share = total.units() / weights.size();
        } else {
            // The product needs 128 bits: two amounts of a million are 10^10 units each, and 10^20
            // is past what 64 bits hold.
            const __int128 part = static_cast<__int128>(total.units()) * weights.at(i).units();
            share = static_cast<std::int64_t>(part / sum.units());
        }
        shares.append(db::Currency::fromUnits(share));
        given += shares.last();
    }
    shares[largest] += total - given;
    return shares;
}

// Gives one share per line, in line order, which postFreightShares() relies on to match them by
// index. A line of 0 or below weighs nothing.
QList<db::Currency> freightShares(db::Currency freight, const QList<DocumentLine>& lines) {
    QList<db::Currency> values;
    for (const DocumentLine& line : lines)
        values.append(line.amount > db::Currency() ? line.amount : db::Currency());
    return apportion(freight, values);
}

void postFreightShares(ledger::VoucherDraft& draft, ledger::Side side, db::Currency freight,
                       const QList<DocumentLine>& lines, const QString& text) {
    const QList<db::Currency> shares = freightShares(freight, lines);
    for (int i = 0; i < shares.size(); ++i) {
        // Skipped before the account is checked, so a line without a product account is refused
        // only when it carries freight.
        if (!(shares.at(i) > db::Currency()))
            continue;
        need(lines.at(i).productAccount, "product account");
        if (side == ledger::Side::Dr)
            draft.debit(lines.at(i).productAccount, shares.at(i), text);
        else
            draft.credit(lines.at(i).productAccount, shares.at(i), text);
    }
}

std::optional<qint64> writeVoucher(std::optional<qint64> existing, const ledger::VoucherDraft& draft,
                                   const ledger::VoucherPoster& poster) {
    // An empty draft means the document no longer posts this voucher, so an earlier one is removed
    // and the link becomes empty.
    if (draft.lines.isEmpty()) {
        if (existing)
            ledger::unpost(*existing);
        return std::nullopt;
    }
    if (existing && draft.documentNumber) {
        // The document's number changed: its voucher follows under the new one.
        const QString number = ledger::VoucherPrefix(draft.series) + QString::number(draft.number);
        if (db::scalar(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {*existing})
                .toString() != number) {
            ledger::unpost(*existing);
            existing.reset();
        }
    }
    // When update() answers false a new voucher is posted, and its key replaces the old one in the
    // document's links.
    if (existing && ledger::update(*existing, draft))
        return *existing;
    return poster.post(draft).voucherId;
}

// On success the failure text is set to empty; the document is set only by a PostingFailed.
// Nothing done by the work before it threw is undone here, so a caller that gets false has to roll
// its transaction back.
bool guardedPosting(const std::function<void()>& work, QString* failure, QString* document) {
    QString reason;
    bool done = false;
    try {
        work();
        done = true;
    } catch (const db::DbError& e) {
        // A write that another workstation's crossed is run again whole, not reported as failed.
        if (e.isConflict())
            throw;
        reason = e.message();
    } catch (const ledger::PostingRefused& e) {
        reason = e.refusal().message;
    } catch (const PostingFailed& e) {
        reason = e.reason();
        if (document)
            *document = e.document();
    }
    if (failure)
        *failure = reason;
    return done;
}

void writeDocumentVouchers(qint64 salesId, const QDate& date, const Links& existing, VoucherPair drafts) {
    const qint64 dailyBalancesId = ledger::GetDailyBalancesID(date);
    drafts.posting.dailyBalancesId = dailyBalancesId;
    drafts.cash.dailyBalancesId = dailyBalancesId;
    const ledger::VoucherPoster poster;
    // A braced list is evaluated left to right, so the posting voucher is written before the cash
    // one, and the links are stored only once both have succeeded.
    setLinks(salesId, {writeVoucher(existing.accountVoucherId, drafts.posting, poster),
                       writeVoucher(existing.cashVoucherId, drafts.cash, poster)});
}

bool DocumentPosting::removeVouchers(qint64 salesId) {
    return guardedPosting([&] { removeDocumentVouchers(salesId); }, &m_failure);
}

// The links are read first, as they are the way to the vouchers, and emptied last so that the
// document doesn't point at removed ones.
void removeDocumentVouchers(qint64 salesId) {
    const Links linked = links(salesId);
    if (linked.accountVoucherId)
        ledger::unpost(*linked.accountVoucherId);
    if (linked.cashVoucherId)
        ledger::unpost(*linked.cashVoucherId);
    setLinks(salesId, {});
}

void removeDocumentVouchers(const QString& condition, const QVariantList& values) {
    // Has to run before the UPDATE: once both columns are NULL, nothing in data_SalesInfo leads to
    // these vouchers. The same condition and values serve both steps.
    ledger::unpost(ledger::LinkedVouchers{condition, values});
    db::exec(
        QStringLiteral("UPDATE data_SalesInfo SET AccountVoucherID = NULL, CashVoucherID = NULL WHERE ") +
            condition,
        values);
}

} // namespace documents
