#include "config/core/InventoryPatch.h"

#include "ledger/core/Posting.h"
#include "ledger/core/TransactionDateChange.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "purchasing/core/Cls_Purchase2.h"
#include "sales/core/Cls_Sales2.h"

namespace config {

namespace {

QString sql(const char* text) {
    return QString::fromLatin1(text);
}

QString shown(const QDate& day) {
    return day.toString(sql("dd-MMM-yyyy"));
}

void report(const PatchProgress& progress, int value, int maximum, const QString& label) {
    if (progress)
        progress(value, maximum, label);
}

// Removes the vouchers (lines first) that the subquery names; its values are bound.
void deleteVouchers(const QString& voucherIds, const QVariantList& values) {
    db::exec(sql("DELETE FROM VoucherDetails WHERE VoucherID IN (") + voucherIds + sql(")"), values);
    db::exec(sql("DELETE FROM Voucher WHERE VoucherID IN (") + voucherIds + sql(")"), values);
}

const char* kClosingVouchers = "SELECT VoucherID FROM Voucher WHERE ReadOnly = 1 AND PostedByClosing = 1 "
                               "AND SessionID = ? AND VoucherDate >= ?";

} // namespace

documents::RepostResult RepostByDate(int sessionId, const QDate& from, const QDate& workingDate,
                                     const PatchProgress& progress) {
    report(progress, 0, 0, {});
    ledger::lockDocumentsAndVouchers();
    const db::Recordset dates = db::Recordset::open(
        sql("SELECT SalesDate FROM data_SalesInfo WHERE SessionID = ? AND SalesDate >= ? AND SalesDate < ? "
            "GROUP BY SalesDate ORDER BY SalesDate"),
        {sessionId, from, workingDate});
    if (dates.isEmpty())
        return documents::RepostResult::Done;
    const int total = dates.recordCount();
    report(progress, 0, total, sql("Deleting Inventory Auto Accounts Transaction..."));
    deleteVouchers(sql(kClosingVouchers) + sql(" AND VoucherDate < ?"), {sessionId, from, workingDate});
    for (int i = 0; i < total; ++i) {
        const QDate day = db::Recordset::toDate(dates.at(i, sql("SalesDate")));
        report(progress, i, total, sql("Posting Inventory Auto Accounts Transactions of Date ") + shown(day));
        const documents::RepostResult result = documents::PostInventoryVouchersOfDate(day, sessionId);
        if (result != documents::RepostResult::Done)
            return result;
        report(progress, i + 1, total, {});
    }
    return documents::RepostResult::Done;
}

documents::RepostResult RepostByDocument(int sessionId, const QDate& from, const PatchProgress& progress) {
    report(progress, 0, 0, {});
    ledger::lockDocumentsAndVouchers();
    const db::Recordset rows = db::Recordset::open(
        sql("SELECT SalesID, SalesVNo, SalesDate, Type FROM data_SalesInfo WHERE (DSRID IS NULL OR DSRID = "
            "SalesID) AND SessionID = ? AND SalesDate >= ? ORDER BY SalesDate, SalesID"),
        {sessionId, from});
    if (rows.isEmpty())
        return documents::RepostResult::Done;
    const int total = rows.recordCount();
    report(progress, 0, total, sql("Deleting Inventory Auto Accounts Transaction..."));
    // Only what the purchase and sales postings made: their documents' linked vouchers and the day
    // postings' of the range. Trading and Bejak postings and hand-entered vouchers stay.
    const QString documentsOfRange =
        sql("FROM data_SalesInfo WHERE Type IN ('PURCHASE', 'SALES') AND SessionID = ? AND SalesDate >= ?");
    deleteVouchers(sql("SELECT AccountVoucherID ") + documentsOfRange +
                       sql(" AND AccountVoucherID IS NOT NULL "
                           "UNION SELECT CashVoucherID ") +
                       documentsOfRange + sql(" AND CashVoucherID IS NOT NULL UNION ") +
                       sql(kClosingVouchers),
                   {sessionId, from, sessionId, from, sessionId, from});
    db::exec(sql("UPDATE data_SalesInfo SET AccountVoucherID = NULL, CashVoucherID = NULL ") +
                 documentsOfRange.mid(sql("FROM data_SalesInfo ").size()),
             {sessionId, from});

    purchasing::Cls_Purchase2 purchases;
    sales::Cls_Sales2 sales;
    for (int i = 0; i < total; ++i) {
        const qint64 salesId = rows.at(i, sql("SalesID")).toLongLong();
        const QString type = rows.at(i, sql("Type")).toString();
        const QString of = rows.at(i, sql("SalesVNo")).toString() + sql(" of Date ") +
                           shown(db::Recordset::toDate(rows.at(i, sql("SalesDate"))));
        if (type == sql("PURCHASE")) {
            report(progress, i, total, sql("Posting Purchase Accounts Vouchers of V.No ") + of);
            if (!purchases.Add_PurchaseAccountVoucher(salesId))
                return documents::RepostResult::PurchaseFailed;
        } else if (type == sql("SALES")) {
            report(progress, i, total, sql("Posting Sales Accounts Vouchers of V.No ") + of);
            if (!sales.Add_SalesAccountVoucher(salesId))
                return documents::RepostResult::SalesFailed;
        }
        report(progress, i + 1, total, {});
    }
    return documents::RepostResult::Done;
}

std::optional<frame::Refusal> checkUnlockRange(const QDate& from, const QDate& to, const QDate& sessionFrom,
                                               const QDate& workingDate) {
    const ledger::DateChangeCheck check = ledger::checkDateChange(from, to, sessionFrom, workingDate);
    if (check != ledger::DateChangeCheck::Ok)
        return ledger::dateChangeRefusal(check, sql("dtp_From"), sql("dtp_To"));
    if (from > to)
        return frame::Refusal{sql("From Date Must Not Be After To Date. So! Please Enter a Valid Date."),
                              QString(), frame::MessageIcon::Critical, sql("dtp_From")};
    return std::nullopt;
}

} // namespace config
