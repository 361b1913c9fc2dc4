#include "ledger/core/AccountTransfer.h"

#include "frame/core/Lookups.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <QVariantList>

namespace ledger {

namespace {

// The session and date conditions on a table's session and date columns (fixed names of our own).
QString criteriaClause(const TransferCriteria& c, const QString& sessionColumn, const QString& dateColumn,
                       QVariantList& params) {
    QStringList tests;
    if (c.sessionId) {
        tests << sessionColumn + QStringLiteral(" = ?");
        params << *c.sessionId;
    }
    if (c.dateFrom.isValid()) {
        if (c.dateTo.isValid()) {
            tests << dateColumn + QStringLiteral(" BETWEEN ? AND ?");
            params << c.dateFrom << c.dateTo;
        } else {
            tests << dateColumn + QStringLiteral(" = ?");
            params << c.dateFrom;
        }
    }
    return tests.isEmpty() ? QString() : QStringLiteral(" AND ") + tests.join(QStringLiteral(" AND "));
}

} // namespace

TransferCounts TransferAccountData(const TransferCriteria& c) {
    TransferCounts counts;
    db::Transaction transaction;
    // Vouchers' lines and documents, in the order every document write takes them.
    lockDocumentsAndVouchers();

    // Each voucher and document moved counts a change, so that a window that read it before refuses
    // to write it back.
    QVariantList voucherParams{c.fromAccount};
    db::exec(QStringLiteral(
                 "UPDATE Voucher SET ChangeCount = ChangeCount + 1 WHERE VoucherID IN (SELECT VoucherID "
                 "FROM VoucherDetails WHERE AccountNo = ?)") +
                 criteriaClause(c, QStringLiteral("SessionID"), QStringLiteral("VoucherDate"), voucherParams),
             voucherParams);
    QVariantList lineParams{c.toAccount, c.fromAccount};
    const QString voucherTests =
        criteriaClause(c, QStringLiteral("SessionID"), QStringLiteral("VoucherDate"), lineParams);
    counts.lines = db::exec(QStringLiteral("UPDATE VoucherDetails SET AccountNo = ? WHERE AccountNo = ? "
                                           "AND VoucherID IN (SELECT VoucherID FROM Voucher WHERE 1 = 1") +
                                voucherTests + QStringLiteral(")"),
                            lineParams);

    // Documents move only between two parties: with one side no party's account, the documents
    // would be left with no party at all.
    const qint64 fromParty = frame::GetPartyIDByAccount(c.fromAccount);
    const qint64 toParty = frame::GetPartyIDByAccount(c.toAccount);
    if (fromParty > 0 && toParty > 0 && fromParty != toParty) {
        QVariantList documentParams{toParty, fromParty};
        const QString documentTests =
            criteriaClause(c, QStringLiteral("SessionID"), QStringLiteral("SalesDate"), documentParams);
        counts.documents = db::exec(
            QStringLiteral(
                "UPDATE data_SalesInfo SET PartyID = ?, ChangeCount = ChangeCount + 1 WHERE PartyID = ?") +
                documentTests,
            documentParams);
    }
    transaction.commit();
    return counts;
}

} // namespace ledger
