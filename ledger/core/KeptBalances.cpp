#include "ledger/core/KeptBalances.h"

#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace ledger {

using db::sql;

QList<KeptDayMismatch> checkKeptBalances() {
    // Each side summed apart and compared in Currency: SQLite's sums are doubles, equal to the
    // ten-thousandth once rounded, not always to the last bit.
    QSqlQuery q(db::shared());
    q.setForwardOnly(true);
    const QString text =
        sql("SELECT t.SessionID, t.AccountNo, t.BalanceDate, SUM(t.KeptDebit), SUM(t.KeptCredit), "
            "SUM(t.LineDebit), SUM(t.LineCredit) FROM ("
            "SELECT k.SessionID, k.AccountNo, k.BalanceDate, k.Debit AS KeptDebit, k.Credit AS KeptCredit, "
            "0 AS LineDebit, 0 AS LineCredit FROM AccountDayBalances k "
            "UNION ALL SELECT d.SessionID, d.AccountNo, d.VoucherDate, 0, 0, "
            "CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END, "
            "CASE WHEN d.DrOrCr = 'Dr' THEN 0 ELSE d.Amount END "
            "FROM VoucherDetails d WHERE d.SessionID IS NOT NULL AND d.VoucherDate IS NOT NULL) t "
            "GROUP BY t.SessionID, t.AccountNo, t.BalanceDate "
            "ORDER BY t.SessionID, t.AccountNo, t.BalanceDate");
    if (!q.exec(text))
        throw db::DbError(q.lastError().text(), text);
    QList<KeptDayMismatch> out;
    while (q.next()) {
        KeptDayMismatch m;
        try {
            m.keptDebit = db::Currency::fromVariant(q.value(3));
            m.keptCredit = db::Currency::fromVariant(q.value(4));
            m.lineDebit = db::Currency::fromVariant(q.value(5));
            m.lineCredit = db::Currency::fromVariant(q.value(6));
            if (m.keptDebit == m.lineDebit && m.keptCredit == m.lineCredit)
                continue;
        } catch (const db::DbError&) {
            // A sum past what Currency holds (posting refuses such a day now; an older book may
            // have one): compared as the database gives it.
            if (q.value(3) == q.value(5) && q.value(4) == q.value(6))
                continue;
            m = {};
            m.tooLarge = true;
        }
        m.sessionId = q.value(0).toInt();
        m.accountNo = q.value(1).toLongLong();
        m.day = db::Recordset::toDate(q.value(2));
        out.append(m);
    }
    return out;
}

int rebuildKeptBalances() {
    std::optional<db::Transaction> own;
    if (!db::Transaction::isOpen())
        own.emplace();
    // The writers of lines wait (the vouchers' lock, then the kept days' own, in the order every
    // line writer takes them), so no line is written between the removal and the sums.
    lockDocumentsAndVouchers();
    db::lockForNumbering(sql("AccountDayBalances"), sql("AccountNo"));
    db::exec(sql("DELETE FROM AccountDayBalances"));
    // Rounded back to ten-thousandths: a SQLite sum is a double.
    const int days =
        db::exec(sql("INSERT INTO AccountDayBalances (SessionID, AccountNo, BalanceDate, Debit, Credit) "
                     "SELECT d.SessionID, d.AccountNo, d.VoucherDate, "
                     "ROUND(SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END), 4), "
                     "ROUND(SUM(CASE WHEN d.DrOrCr = 'Dr' THEN 0 ELSE d.Amount END), 4) "
                     "FROM VoucherDetails d WHERE d.SessionID IS NOT NULL AND d.VoucherDate IS NOT NULL "
                     "GROUP BY d.SessionID, d.AccountNo, d.VoucherDate"));
    if (own)
        own->commit();
    return days;
}

} // namespace ledger
