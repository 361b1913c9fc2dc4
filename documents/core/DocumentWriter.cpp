#include "documents/core/DocumentWriter.h"

#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentPosting.h"
#include "documents/core/InvoiceAmounts.h"
#include "documents/core/InvoiceEntry.h"
#include "documents/core/Reposting.h"
#include "frame/core/CrossedWrite.h"
#include "frame/core/MasterRecords.h"
#include "frame/core/Rights.h"
#include "ledger/core/DailyClosing.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace documents {

namespace {

frame::Refusal critical(const QString& text) {
    return {text, QString(), frame::MessageIcon::Critical, QString()};
}

frame::Refusal information(const QString& text) {
    return {text, QString(), frame::MessageIcon::Information, QString()};
}

std::optional<frame::Refusal> rightRefused(const WriteRequest& request, const char* right, const char* what) {
    const QStringList words =
        frame::GetUserRights(request.menuKey, request.employeeCode).split(QLatin1Char(','));
    const bool holds = std::any_of(words.cbegin(), words.cend(), [right](const QString& word) {
        return word.trimmed() == QLatin1String(right);
    });
    if (!frame::LoginDisabled(request.employeeCode) && holds)
        return std::nullopt;
    return critical(QStringLiteral("You have no right to %1 this document; nothing was saved.")
                        .arg(QString::fromLatin1(what)));
}

frame::Refusal goneRefusal() {
    return information(QStringLiteral("This document no longer exists; another user may have deleted it."));
}

frame::Refusal lockedRefusal() {
    return information(QStringLiteral("This document was locked by the daily closing meanwhile and can't be "
                                      "changed or deleted."));
}

// The dates before the working date, each once: the closed days whose vouchers a document touches.
QList<DocumentDay> closedDays(const WriteRequest& request, const QList<DocumentDay>& days) {
    QList<DocumentDay> out;
    QSet<QPair<qint64, int>> seen;
    for (const DocumentDay& day : days) {
        if (!day.date.isValid() || day.date >= request.workingDate)
            continue;
        if (seen.contains({day.date.toJulianDay(), day.sessionId}))
            continue;
        seen.insert({day.date.toJulianDay(), day.sessionId});
        out.append(day);
    }
    return out;
}

// Re-posts each closed day, once; the first failure's message.
std::optional<frame::Refusal> repost(const WriteRequest& request, const QList<DocumentDay>& days) {
    for (const DocumentDay& day : closedDays(request, days)) {
        const RepostResult result = request.repost ? request.repost(day.date, day.sessionId)
                                                   : PostInventoryVouchersOfDate(day.date, day.sessionId);
        if (result != RepostResult::Done)
            return information(repostMessage(result));
    }
    return std::nullopt;
}

// Whether the kind's documents may stand in a day's vouchers; a write of any other touches only the
// document's own.
bool dayPosted(const WriteRequest& request) {
    return seriesKind(request.series).dayPosted();
}

// Whether the document is posted by vouchers of its own; else its day's vouchers hold it.
bool postedOnItsOwn(qint64 salesId) {
    const Links linked = links(salesId);
    return linked.accountVoucherId || linked.cashVoucherId;
}

// The posting's fixed message with its reason under it.
frame::Refusal postingFailed(const QString& message, const DocumentPosting& posting) {
    return critical(posting.failure().isEmpty() ? message : message + QLatin1Char('\n') + posting.failure());
}

// The request with the book's working date, which another workstation's closing (or its revert) may
// have moved since the window loaded it: that date decides which days are closed and which locked
// documents may still change. Read after the locks, which the closing takes too.
WriteRequest atBookWorkingDate(const WriteRequest& request) {
    WriteRequest current = request;
    if (const QDate book = ledger::bookWorkingDate(); book.isValid())
        current.workingDate = book;
    return current;
}

// A write that adds, changes or removes something dated in a closed day, refused against the day as
// the closing recorded it, whatever working date the window holds: the window's entry then moves to
// the working date.
std::optional<frame::Refusal> dayClosedRefused(const QDate& date, WriteOutcome& outcome) {
    const QString closed = ledger::closedDayRefusal(date);
    if (closed.isEmpty())
        return std::nullopt;
    outcome.dayClosed = true;
    return frame::Refusal{closed, QString(), frame::MessageIcon::Information, QStringLiteral("dtp_Date")};
}

QDate dateOf(const Fields& header) {
    return header.value(QStringLiteral("SalesDate")).toDate();
}

// Whether the document is open: never locked by a closing, or opened again by the unlock tool, which
// lets a closed day's document be corrected on its day.
bool isOpen(qint64 salesId) {
    return !db::toFlag(
        db::scalar(QStringLiteral("SELECT ReadOnly FROM data_SalesInfo WHERE SalesID = ?"), {salesId}));
}

// A change or delete of a stored document: its day closed refuses it, but for an open document, which
// may change on its own day; a change moving it into a closed day is refused too.
std::optional<frame::Refusal> storedDayRefused(qint64 salesId, const DocumentDay& stored,
                                               const QDate& newDate, WriteOutcome& outcome) {
    const bool open = isOpen(salesId);
    if (!open)
        if (auto refused = dayClosedRefused(stored.date, outcome))
            return refused;
    if (newDate.isValid() && !(open && newDate == stored.date))
        return dayClosedRefused(newDate, outcome);
    return std::nullopt;
}

// The entry's date against a working date taken back since the window loaded it.
std::optional<frame::Refusal> dateNowRefused(const WriteRequest& given, const WriteRequest& current,
                                             const Fields& header) {
    const QDate date = dateOf(header);
    if (current.workingDate == given.workingDate || !date.isValid() || date <= current.workingDate)
        return std::nullopt;
    return dateRefused(date, current.workingDate, QDate());
}

// What the kind's windows refuse, refused for every writer: a cash above the net (the net as its
// window shows it, whole or not), and the kind's own checks (which throw InputRefused).
std::optional<frame::Refusal> kindRefused(const WriteRequest& request, const Fields& header,
                                          const QList<Fields>& lines, std::optional<qint64> salesId = {}) {
    const DocumentKind& kind = seriesKind(request.series);
    if (const QVariant cash = header.value(QStringLiteral("CashReceived"));
        !kind.cashCaption.isEmpty() && cash.isValid()) {
        const db::Currency net = db::Currency::fromVariant(header.value(QStringLiteral("GrossAmount"))) -
                                 db::Currency::fromVariant(header.value(QStringLiteral("SpecicalDiscount")));
        if (auto refused = cashRefused(db::Currency::fromVariant(cash), std::max(net, whole(net)),
                                       kind.cashCaption, kind.cashBox))
            return refused;
    }
    if (!kind.inputCheck)
        return std::nullopt;
    QVariant session = header.value(QStringLiteral("SessionID"));
    if (!session.isValid() && salesId)
        if (const auto day = documentDay(*salesId))
            session = day->sessionId;
    return kind.inputCheck(
        header, lines, {request.workingDate, sessionStart(session), request.menuKey, salesId.has_value()});
}

// The refusal of a document another workstation deleted or changed since the window read it.
void refuseStale(WriteOutcome& outcome, std::optional<frame::Refusal> refusal) {
    outcome.refusal = std::move(refusal);
    outcome.stale = true;
}

enum class Write { Insert, Update, Delete };

template <typename Work> WriteOutcome inTransactionOnce(Work& work, Write write) {
    WriteOutcome outcome;
    db::Transaction transaction;
    ledger::lockDocumentsAndVouchers();
    try {
        outcome = work();
    } catch (const DocumentLocked&) {
        outcome.refusal = lockedRefusal();
    } catch (const DocumentGone&) {
        refuseStale(outcome, goneRefusal());
    } catch (const DocumentChanged&) {
        refuseStale(outcome, frame::changedMeanwhile(QStringLiteral("document"), write == Write::Delete));
    } catch (const InputRefused& refused) {
        outcome.refusal = refused.refusal();
    }
    if (outcome.refusal) {
        transaction.rollback();
        outcome.id = 0;
        return outcome;
    }
    transaction.commit();
    return outcome;
}

// Every write takes the document and voucher locks before its first row, so that writes of several
// workstations queue instead of crossing; one that another write's deadlock still broke off runs
// again from the start, drawing its numbers anew. One whose master another workstation deleted
// past its checks runs once more too, and its checks then say which.
template <typename Work> WriteOutcome inTransaction(Write write, Work work) {
    WriteOutcome crossed;
    crossed.refusal = information(QStringLiteral(
        "A record this document names was deleted by another user meanwhile; nothing was saved."));
    return frame::runAgainIfCrossed<WriteOutcome>(
        [&] { return db::retryOnConflict([&] { return inTransactionOnce(work, write); }); },
        &db::DbError::isForeignKeyViolation, crossed);
}

} // namespace

WriteOutcome insertDocument(const WriteRequest& given, const Fields& header, const QList<Fields>& lines) {
    return inTransaction(Write::Insert, [&] {
        const WriteRequest request = atBookWorkingDate(given);
        WriteOutcome outcome;
        outcome.workingDateMoved = request.workingDate != given.workingDate;
        if ((outcome.refusal = rightRefused(request, "ADD NEW", "add")) ||
            (outcome.refusal = dayClosedRefused(dateOf(header), outcome)) ||
            (outcome.refusal = dateNowRefused(given, request, header)) ||
            (outcome.refusal = kindRefused(request, header, lines)))
            return outcome;
        outcome.id = documents::insertDocument(request.series, header, lines, request.textsFromNumber);
        outcome.proposedNumber = header.value(QStringLiteral("SalesVNo")).toLongLong();
        outcome.number =
            db::scalar(QStringLiteral("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?"), {outcome.id})
                .toLongLong();
        if (request.writeCompanions)
            request.writeCompanions(outcome.id);
        if (request.checkWritten)
            request.checkWritten(outcome.id);
        if (request.dailyPosting && dayPosted(request)) {
            // The day's posting takes the new document in.
            if (const auto day = documentDay(outcome.id))
                outcome.refusal = repost(request, {*day});
        } else if (request.posting && !request.posting->add(outcome.id)) {
            outcome.refusal = postingFailed(request.insertFailed, *request.posting);
        }
        return outcome;
    });
}

// A document keeps the posting it has whatever the setting says now: its own vouchers are rebuilt,
// or its days are re-posted. Under per-document posting a day-posted document leaves its days'
// vouchers and takes its own, the days' vouchers gone first so that they hold no number it needs.
// Then the documents whose postings read it are posted again as it now stands.
WriteOutcome updateDocument(const WriteRequest& given, qint64 salesId, const Fields& header,
                            const QList<Fields>& lines) {
    return inTransaction(Write::Update, [&] {
        const WriteRequest request = atBookWorkingDate(given);
        WriteOutcome outcome;
        outcome.workingDateMoved = request.workingDate != given.workingDate;
        if ((outcome.refusal = rightRefused(request, "EDIT", "change")) ||
            (outcome.refusal = kindRefused(request, header, lines, salesId)))
            return outcome;
        const std::optional<DocumentDay> before = documentDay(salesId);
        if (!before) {
            refuseStale(outcome, goneRefusal());
            return outcome;
        }
        if ((outcome.refusal = storedDayRefused(salesId, *before, dateOf(header), outcome)))
            return outcome;
        const bool own = request.ownPostingOnly || postedOnItsOwn(salesId);
        const auto postReaders = readersOf(salesId);
        documents::updateDocument(salesId, header, lines, request.workingDate, request.seenChanges);
        // After the lock's guard, so that a document the closing locked says so; the write goes back.
        if ((outcome.refusal = dateNowRefused(given, request, header)))
            return outcome;
        if (request.writeCompanions)
            request.writeCompanions(salesId);
        if (request.checkWritten)
            request.checkWritten(salesId);
        outcome.id = salesId;
        const QList<DocumentDay> days{*before, documentDay(salesId).value_or(*before)};
        const bool leavesItsDays = dayPosted(request) && !own && !request.dailyPosting && request.posting;
        // A kind no day posts has no other way into the ledger than vouchers of its own.
        const bool postsItself = own || !dayPosted(request);
        if (request.posting && (postsItself || leavesItsDays)) {
            if (leavesItsDays)
                for (const DocumentDay& day : closedDays(request, days))
                    removeDayVouchers(day.date, day.sessionId);
            if (!request.posting->update(salesId))
                outcome.refusal = postingFailed(request.updateFailed, *request.posting);
            else if (leavesItsDays)
                outcome.refusal = repost(request, days);
        } else if (request.dailyPosting && dayPosted(request)) {
            outcome.refusal = repost(request, days);
        }
        if (!outcome.refusal)
            outcome.refusal = postReaders();
        return outcome;
    });
}

// A document's own vouchers go with it whatever the setting; a day-posted one's days are re-posted.
// Under either, the documents whose postings read it are posted again as it now stands.
WriteOutcome deleteDocument(const WriteRequest& given, qint64 salesId) {
    return inTransaction(Write::Delete, [&] {
        const WriteRequest request = atBookWorkingDate(given);
        WriteOutcome outcome;
        outcome.workingDateMoved = request.workingDate != given.workingDate;
        if ((outcome.refusal = rightRefused(request, "DELETE", "delete")))
            return outcome;
        const std::optional<DocumentDay> before = documentDay(salesId);
        if (!before) {
            refuseStale(outcome, goneRefusal());
            return outcome;
        }
        if ((outcome.refusal = storedDayRefused(salesId, *before, QDate(), outcome)))
            return outcome;
        // The document's row before its vouchers; a locked or changed document keeps both.
        lockDocument(salesId, request.workingDate, request.seenChanges);
        // The delete guard again, now that no other write can add a reference before this one ends.
        if (const QString inUse =
                frame::tableRulesInUse(QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), salesId);
            !inUse.isEmpty()) {
            outcome.refusal = critical(inUse);
            return outcome;
        }
        const bool own = request.ownPostingOnly || postedOnItsOwn(salesId);
        const auto postReaders = readersOf(salesId);
        if (own && request.posting && !request.posting->remove(salesId)) {
            outcome.refusal = postingFailed(request.deleteFailed, *request.posting);
            return outcome;
        }
        if (request.removeCompanions)
            request.removeCompanions(salesId);
        if (!documents::deleteDocument(salesId, request.workingDate))
            throw DocumentGone();
        outcome.id = salesId;
        if (!own && dayPosted(request) && (request.dailyPosting || request.posting))
            outcome.refusal = repost(request, {*before});
        if (!outcome.refusal)
            outcome.refusal = postReaders();
        return outcome;
    });
}

} // namespace documents
