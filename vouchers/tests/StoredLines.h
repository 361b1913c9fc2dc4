#pragma once
// What the voucher tests read back: a voucher's stored lines as text.
#include "platform/db/Currency.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace voucherstest {

// The stored lines as "account amount side description", in the order written.
inline QStringList storedLines(qint64 voucherId) {
    const db::Recordset rows = db::Recordset::open(
        QStringLiteral("SELECT AccountNo, Amount, DrOrCr, Description FROM VoucherDetails WHERE VoucherID = ? "
                       "ORDER BY VoucherDetailID"),
        {voucherId});
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(rows.at(r, QStringLiteral("AccountNo")).toString(),
                        db::Currency::fromVariant(rows.at(r, QStringLiteral("Amount"))).toPlainString(),
                        rows.at(r, QStringLiteral("DrOrCr")).toString(),
                        rows.at(r, QStringLiteral("Description")).toString());
    return out;
}

} // namespace voucherstest
