#pragma once
// Another workstation closes the book's working date on a connection of its own, while this one
// still has the date loaded.
#include "ledger/core/DailyClosing.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/SecondConnection.h"

#include <QSemaphore>

#include <chrono>
#include <functional>
#include <thread>

namespace closedelsewhere {

// What a write into `day` is told once another workstation's closing moved the working date past it.
inline QString refusal(const QDate& day, const QDate& workingDate) {
    const QString format = QStringLiteral("dd-MMM-yyyy");
    return day.toString(format) +
           QStringLiteral(
               " was closed by another workstation meanwhile, so nothing was saved; the working date "
               "is now ") +
           workingDate.toString(format) + QStringLiteral(".");
}

// The closing of the session's working date, on its own thread. With `during`, the closing holds its
// transaction (and so its locks) open while `during` runs here, and commits a moment later; without,
// it has committed before this returns. The closing's failure, empty when it closed.
inline QString closeWorkingDate(int sessionId, const std::function<void()>& during = {}) {
    QSemaphore holding;
    QString failure;
    bool held = false;
    std::thread other([&] {
        failure = testsupport::asSecondWorkstation([&] {
            const QDate day = ledger::bookWorkingDate();
            const qint64 row =
                db::scalar(QStringLiteral("SELECT DailyBalancesID FROM DailyBalances WHERE CurrentDate = 1"))
                    .toLongLong();
            db::Transaction transaction;
            ledger::lockDocumentsAndVouchers();
            if (ledger::myNewWorkingDate({day, day.addDays(1), row, sessionId}, ledger::dayPostings()) !=
                ledger::ClosingResult::Closed)
                throw db::DbError(QStringLiteral("the closing failed"));
            held = true;
            holding.release();
            if (during)
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            transaction.commit();
        });
        if (!held)
            holding.release();
    });
    holding.acquire();
    if (during && held)
        during();
    other.join();
    return failure;
}

} // namespace closedelsewhere
