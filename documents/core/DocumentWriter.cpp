#include "documents/core/DocumentWriter.h"

#include "documents/core/DocumentPosting.h"
#include "documents/core/Reposting.h"
#include "frame/core/Rights.h"
#include "platform/db/Db.h"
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
    const QVariant disabled = db::scalar(
        QStringLiteral("SELECT Disabled FROM LoginInfo WHERE EmployeeCode = ?"), {request.employeeCode});
    const QStringList words =
        frame::GetUserRights(request.menuKey, request.employeeCode).split(QLatin1Char(','));
    const bool holds = std::any_of(words.cbegin(), words.cend(), [right](const QString& word) {
        return word.trimmed() == QLatin1String(right);
    });
    if (!db::toFlag(disabled) && holds)
        return std::nullopt;
    return critical(QStringLiteral("You have no right to %1 this document; nothing was saved.")
                        .arg(QString::fromLatin1(what)));
}

frame::Refusal lockedRefusal() {
    return information(QStringLiteral("This document was locked by the daily closing meanwhile and can't be "
                                      "changed or deleted."));
}

// Re-posts each date before the working date, once; the first failure's message.
std::optional<frame::Refusal> repost(const WriteRequest& request, const QList<DocumentDay>& days) {
    QSet<QPair<qint64, int>> done;
    for (const DocumentDay& day : days) {
        if (!day.date.isValid() || day.date >= request.workingDate)
            continue;
        if (done.contains({day.date.toJulianDay(), day.sessionId}))
            continue;
        done.insert({day.date.toJulianDay(), day.sessionId});
        const RepostResult result = request.repost ? request.repost(day.date, day.sessionId)
                                                   : PostInventoryVouchersOfDate(day.date, day.sessionId);
        if (result != RepostResult::Done)
            return information(repostMessage(result));
    }
    return std::nullopt;
}

template <typename Work> WriteOutcome inTransaction(Work work) {
    WriteOutcome outcome;
    db::Transaction transaction;
    try {
        outcome = work();
    } catch (const DocumentLocked&) {
        outcome.refusal = lockedRefusal();
    }
    if (outcome.refusal) {
        transaction.rollback();
        outcome.id = 0;
        return outcome;
    }
    transaction.commit();
    return outcome;
}

} // namespace

WriteOutcome insertDocument(const WriteRequest& request, const Fields& header, const QList<Fields>& lines) {
    return inTransaction([&] {
        WriteOutcome outcome;
        if ((outcome.refusal = rightRefused(request, "ADD NEW", "add")))
            return outcome;
        outcome.id = documents::insertDocument(request.series, header, lines);
        if (request.dailyPosting) {
            if (const auto day = documentDay(outcome.id))
                outcome.refusal = repost(request, {*day});
        } else if (request.posting && !request.posting->add(outcome.id)) {
            outcome.refusal = critical(request.insertFailed);
        }
        return outcome;
    });
}

WriteOutcome updateDocument(const WriteRequest& request, qint64 salesId, const Fields& header,
                            const QList<Fields>& lines) {
    return inTransaction([&] {
        WriteOutcome outcome;
        if ((outcome.refusal = rightRefused(request, "EDIT", "change")))
            return outcome;
        const std::optional<DocumentDay> before = documentDay(salesId);
        if (!before) {
            outcome.refusal =
                information(QStringLiteral("This document no longer exists; another user may have "
                                           "deleted it."));
            return outcome;
        }
        documents::updateDocument(salesId, header, lines, request.workingDate);
        outcome.id = salesId;
        if (request.dailyPosting) {
            const std::optional<DocumentDay> after = documentDay(salesId);
            outcome.refusal = repost(request, {*before, after.value_or(*before)});
        } else if (request.posting && !request.posting->update(salesId)) {
            outcome.refusal = critical(request.updateFailed);
        }
        return outcome;
    });
}

WriteOutcome deleteDocument(const WriteRequest& request, qint64 salesId) {
    return inTransaction([&] {
        WriteOutcome outcome;
        if ((outcome.refusal = rightRefused(request, "DELETE", "delete")))
            return outcome;
        const std::optional<DocumentDay> before = documentDay(salesId);
        if (!before)
            return outcome;
        if (!request.dailyPosting && request.posting && !request.posting->remove(salesId)) {
            outcome.refusal = critical(request.deleteFailed);
            return outcome;
        }
        documents::deleteDocument(salesId, request.workingDate);
        outcome.id = salesId;
        if (request.dailyPosting)
            outcome.refusal = repost(request, {*before});
        return outcome;
    });
}

} // namespace documents
