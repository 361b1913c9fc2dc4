#pragma once
// The voucher windows' lines without a window: how a line stands in the grid of its kind, the
// checks a line passes before it joins the grid, and the set the windows browse.
#include "frame/core/Navigator.h"
#include "frame/core/Refusal.h"
#include "vouchers/core/VoucherStore.h"

#include <QStringList>
#include <optional>

namespace db {
class Recordset;
}

namespace vouchers {

// A line's grid row: `key` in the hidden first cell, then the account number and title, the amount,
// the journal's side and the remarks.
QStringList gridCells(const KindInfo& kind, const VoucherLine& line,
                      const QString& key = QStringLiteral("0"));
// The line a grid row holds.
VoucherLine lineOfCells(const KindInfo& kind, const QStringList& cells);

// The line typed in the strip (`line.accountNo`: the account chosen, empty for none) before it joins
// the `entered` lines: an account chosen, an amount that is plainly a number and keeps something at
// two decimals, the journal's side ("Dr" or "Cr") and, unless `duplicates` are allowed, an account no
// line holds yet. The store runs it on every line it writes. The refusal
// names the control that takes the focus.
std::optional<frame::Refusal> checkLine(const KindInfo& kind, const VoucherLine& line,
                                        const QList<VoucherLine>& entered, bool duplicates);

// An account's balance at the working date as the windows show it: empty without an account, 0 when
// it could not be read.
QString balanceText(std::optional<qint64> account);

// The remarks a new voucher and a line without its own start from.
QString defaultRemarks(const KindInfo& kind, bool urdu, const QString& number);

// Go's voucher of the kind numbered `typed` in the session: none for a number with a fraction; the bank
// kinds look in every session, this one first. Throws db::DbError.
std::optional<qint64> findVoucher(const KindInfo& kind, double typed, int sessionId);

// The kind's vouchers the windows browse, of `session` when it is not null.
frame::BrowseQuery browseQuery(const KindInfo& kind, const QVariant& session);
// One voucher of the kind with the browsed columns, wherever its session. Throws db::DbError.
db::Recordset voucherRow(const KindInfo& kind, qint64 voucherId);
// The postable accounts in use a line may name (AccountNo, AccountTitle) by title: every one, but
// the cash account for the cash kinds. Throws db::DbError.
db::Recordset lineAccounts(const KindInfo& kind);
// The postable accounts in use under the bank accounts' parent, by title. Throws db::DbError.
db::Recordset bankAccounts();

} // namespace vouchers
