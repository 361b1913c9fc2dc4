/*
 * Re-dates the records of one day in layers. checkDateChange() judges the dates using only its
 * arguments, dateChangeRefusal() turns its answer into a message and a control to focus, and
 * dateChangeRefused() joins the two with the limits from the settings. ChangeTransactionsDate()
 * asks for that refusal inside its own transaction and then updates documents and vouchers by
 * their old date. The outcome travels back in DateChangeCounts.
 */
#include "ledger/core/TransactionDateChange.h"

#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

namespace ledger {

DateChangeCheck checkDateChange(const QDate& from, const QDate& to, const QDate& sessionFrom,
                                const QDate& workingDate) {
    // A null QDate compares earlier than any valid one, so without the two validity tests an empty
    // date would be reported as lying before the session.
    if (!from.isValid())
        return DateChangeCheck::FromMissing;
    if (!to.isValid())
        return DateChangeCheck::ToMissing;
    if (from < sessionFrom)
        return DateChangeCheck::FromBeforeSession;
    // With a session from 1 July and a working date of 10 July, 10 July passes, 11 July stops here
    // and 30 June stopped above. The two dates are not compared with each other, so records may
    // move forward or back.
    if (from > workingDate)
        return DateChangeCheck::FromAfterWorkingDate;
    if (to < sessionFrom)
        return DateChangeCheck::ToBeforeSession;
    if (to > workingDate)
        return DateChangeCheck::ToAfterWorkingDate;
    return DateChangeCheck::Ok;
}

std::optional<frame::Refusal> dateChangeRefusal(DateChangeCheck check, const QString& fromControl,
                                                const QString& toControl) {
    const auto refusal = [](const char* text, frame::MessageIcon icon, const QString& focus) {
        return frame::Refusal{QString::fromLatin1(text), QString(), icon, focus};
    };
    using frame::MessageIcon;
    // A value without a case falls through to nullopt, which callers read as permission, so a new
    // failing check needs its case here.
    switch (check) {
    case DateChangeCheck::Ok:
        break;
    case DateChangeCheck::FromMissing:
        return refusal("Please Select A Valid Transaction Date...", MessageIcon::Information, fromControl);
    case DateChangeCheck::ToMissing:
        return refusal("Transaction To Date is missing...", MessageIcon::Information, toControl);
    case DateChangeCheck::FromBeforeSession:
        return refusal(
            "From Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid Date.",
            MessageIcon::Critical, fromControl);
    case DateChangeCheck::FromAfterWorkingDate:
        return refusal("From Date Must Be Equal To Current Date. So! Please Enter a Valid Date.",
                       MessageIcon::Critical, fromControl);
    case DateChangeCheck::ToBeforeSession:
        return refusal(
            "Changed To Date Must Be Equal To Current Session Start Date. So! Please Enter a Valid Date.",
            MessageIcon::Critical, toControl);
    case DateChangeCheck::ToAfterWorkingDate:
        return refusal("Change To Date Must Be Equal To Current Date. So! Please Enter a Valid Date.",
                       MessageIcon::Critical, toControl);
    }
    return std::nullopt;
}

std::optional<frame::Refusal> dateChangeRefused(const QDate& from, const QDate& to) {
    return dateChangeRefusal(
        checkDateChange(from, to, frame::AppSettings.SessionFrom, frame::AppSettings.WorkingDate),
        QStringLiteral("dtp_From"), QStringLiteral("dtp_To"));
}

DateChangeCounts ChangeTransactionsDate(const QDate& from, const QDate& to, DateChangeScope scope) {
    DateChangeCounts counts;
    db::Transaction transaction;
    if ((counts.refused = dateChangeRefused(from, to)))
        return counts;
    // A voucher holds both its date and the DailyBalancesID of that day, so both change in the
    // same UPDATE.
    const qint64 dailyBalancesId = GetDailyBalancesID(to);
    // Each record moved counts a change, so that a window that read it before refuses to write it back.
    if (scope != DateChangeScope::Accounts)
        counts.documents = db::exec(
            QStringLiteral(
                "UPDATE data_SalesInfo SET SalesDate = ?, ChangeCount = ChangeCount + 1 WHERE SalesDate = ?"),
            {to, from});
    switch (scope) {
    case DateChangeScope::Accounts:
    case DateChangeScope::Inventory:
        // The ReadOnly flag separates the scopes: 1 for Inventory, 0 for Accounts. The values
        // follow the order of the question marks, with the old date last.
        counts.vouchers = db::exec(
            QStringLiteral(
                "UPDATE Voucher SET VoucherDate = ?, DailyBalancesID = ?, ChangeCount = ChangeCount + 1 "
                "WHERE ReadOnly = ? AND VoucherDate = ?"),
            {to, dailyBalancesId, scope == DateChangeScope::Inventory ? 1 : 0, from});
        break;
    case DateChangeScope::Both:
        counts.vouchers = db::exec(
            QStringLiteral(
                "UPDATE Voucher SET VoucherDate = ?, DailyBalancesID = ?, ChangeCount = ChangeCount + 1 "
                "WHERE VoucherDate = ?"),
            {to, dailyBalancesId, from});
        break;
    }
    // Documents and vouchers take the new date together, so the commit waits for both updates.
    transaction.commit();
    return counts;
}

} // namespace ledger
