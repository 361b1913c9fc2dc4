#include "ledger/core/DailyClosing.h"

#include "ledger/core/DayPosting.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QLocale>

namespace ledger {

namespace {

// The working-date row of a day; 0 when the day never was a working date.
qint64 dailyBalancesIdOf(const QDate& day) {
    const QVariant id =
        db::scalar(QStringLiteral("SELECT DailyBalancesID FROM DailyBalances WHERE DailyDate = ?"), {day});
    return id.isValid() && !id.isNull() ? id.toLongLong() : 0;
}

} // namespace

bool CurrentDateExist(const QDate& day) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ?"), {day})
               .toLongLong() > 0;
}

bool GreaterDateExist(const QDate& day) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate > ?"), {day})
               .toLongLong() > 0;
}

std::optional<frame::Refusal> closingRefusal(const ClosingRequest& r) {
    const auto refusal = [](const char* text) {
        return frame::Refusal{QString::fromLatin1(text), QString(), frame::MessageIcon::Critical,
                              QStringLiteral("CmdCancel")};
    };
    if (!r.closedDate.isValid() || !r.newDate.isValid())
        return refusal("Sorry, the working date to close or the next one is missing ...");
    if (CurrentDateExist(r.newDate))
        return refusal("Sorry, same working date already exist ...");
    if (GreaterDateExist(r.newDate))
        return refusal("Sorry, back date closing not allowed ...");
    return std::nullopt;
}

ClosingResult myNewWorkingDate(const ClosingRequest& r, const QList<DayPosting>& postings, QString* failure) {
    // Clearing first keeps at most one current row at every moment, as the unique index demands.
    // Requiring the row to be still current makes a second workstation that loaded the same working
    // date wait for the first one's commit and then find nothing to clear.
    const int cleared = db::exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 0 "
                                                "WHERE DailyBalancesID = ? AND CurrentDate = 1"),
                                 {r.currentDailyBalancesId});
    if (cleared != 1)
        return ClosingResult::WorkingDateMoved;
    if (const auto refused = closingRefusal(r)) {
        if (failure)
            *failure = refused->message;
        return ClosingResult::Refused;
    }

    // The poster marks every voucher the postings write, so a revert of the closing removes
    // exactly these.
    const VoucherPoster poster(PostedBy::DailyClosing, r.sessionId);
    for (const DayPosting& posting : postings) {
        bool done = false;
        DayPostingFailure why;
        try {
            done = posting.post(r.closedDate, poster, why);
        } catch (const PostingRefused& refused) {
            why = {dayVoucherName(r.closedDate), refused.refusal().message};
        }
        if (!done) {
            if (failure)
                *failure = postingFailureMessage(posting.failure, why.document, why.reason);
            return ClosingResult::DayPostingFailed;
        }
    }

    db::exec(QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, ?)"),
             {r.newDate, r.sessionId});

    db::exec(QStringLiteral("UPDATE Voucher SET DailyBalancesID = ? WHERE ReadOnly = 0 AND VoucherDate = ?"),
             {dailyBalancesIdOf(r.closedDate), r.closedDate});
    db::exec(QStringLiteral("UPDATE data_SalesInfo SET ReadOnly = 1 WHERE ReadOnly = 0"));
    return ClosingResult::Closed;
}

ClosingResult closeWorkingDate(const ClosingRequest& request, QString* failure) {
    const QList<DayPosting> postings = dayPostings();
    return db::retryOnConflict([&] {
        db::Transaction transaction;
        // It posts vouchers and locks documents: in the order every document write takes them.
        lockDocumentsAndVouchers();
        const ClosingResult result = myNewWorkingDate(request, postings, failure);
        if (result != ClosingResult::Closed) {
            transaction.rollback();
            return result;
        }
        transaction.commit();
        return result;
    });
}

QDate bookWorkingDate() {
    return db::Recordset::toDate(
        db::scalar(QStringLiteral("SELECT MAX(DailyDate) FROM DailyBalances WHERE CurrentDate = 1")));
}

bool dayClosed(const QDate& day) {
    return day.isValid() &&
           db::scalar(
               QStringLiteral("SELECT COUNT(*) FROM DailyBalances WHERE DailyDate = ? AND CurrentDate = 0 "
                              "AND DailyDate < (SELECT MAX(DailyDate) FROM DailyBalances WHERE "
                              "CurrentDate = 1)"),
               {day})
                   .toLongLong() > 0;
}

QString closedDayRefusal(const QDate& day) {
    if (!dayClosed(day))
        return {};
    const auto shown = [](const QDate& date) {
        return QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
    };
    return QStringLiteral("%1 was closed by another workstation meanwhile, so nothing was saved; the working "
                          "date is now %2.")
        .arg(shown(day), shown(bookWorkingDate()));
}

} // namespace ledger
