/*
 * Converts voucher lines to and from grid rows, checks a typed line, and builds the queries behind
 * browsing, finding and the account lists. The row layout and the checks depend on the kind's
 * family, above all on whether it is the journal with its extra side cell. checkLine() serves the
 * save as well: the store calls it inside its transaction for every line, passing the lines before
 * it. Nothing here writes to the database.
 */
#include "vouchers/core/VoucherLines.h"

#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"

#include <cmath>

namespace vouchers {

namespace {

using db::str;

// Shared by browseQuery() and voucherRow(), so a single voucher read again has the same columns as
// the browsed set.
const QStringList kBrowsedColumns{str("VoucherID"), str("VoucherDate"),    str("VoucherNo"),
                                  str("SessionID"), str("BusinessUnitID"), str("Description"),
                                  str("ReadOnly"),  str("BankId"),         str("ChangeCount")};

frame::Refusal refused(const QString& message, frame::MessageIcon icon, const char* focus) {
    return {message, QString(), icon, str(focus)};
}

// Postable accounts that are in use, by title; `extra` narrows them further.
db::Recordset postableAccounts(const QString& extra, const QVariantList& params) {
    // `extra` must begin with " AND", since it lands between the WHERE clause and ORDER BY. Its
    // values follow "Detail" because the placeholders are filled in order.
    return db::Recordset::open(str("SELECT AccountNo, AccountTitle FROM Accounts WHERE Discontinue = 0 AND "
                                   "UPPER(AccountNature) = UPPER(?)") +
                                   extra + str(" ORDER BY AccountTitle"),
                               QVariantList{str("Detail")} + params);
}

} // namespace

QStringList gridCells(const KindInfo& kind, const VoucherLine& line, const QString& key) {
    QStringList cells{key, line.accountNo, line.accountTitle, line.amount};
    if (kind.family == Family::Journal)
        cells << line.side;
    return cells << line.remarks;
}

// The inverse of gridCells(), without the key in cell 0. Remarks sit in cell 5 for the journal and
// cell 4 otherwise; value() gives an empty text for a cell that a short row lacks.
VoucherLine lineOfCells(const KindInfo& kind, const QStringList& cells) {
    const bool journal = kind.family == Family::Journal;
    return {cells.value(1), cells.value(2), cells.value(3), journal ? cells.value(4) : QString(),
            cells.value(journal ? 5 : 4)};
}

// The first failing check decides the refusal. The store clears the account number of an account
// that may not be chosen, so that it fails here as a missing title. An amount of 0.004 rounds to
// 0.00 and is refused, as is a negative one.
std::optional<frame::Refusal> checkLine(const KindInfo& kind, const VoucherLine& line,
                                        const QList<VoucherLine>& entered, bool duplicates) {
    using Icon = frame::MessageIcon;
    const bool journal = kind.family == Family::Journal;
    const QString dots = journal ? str("...") : QString();
    if (line.accountNo.isEmpty())
        return refused(str("Account Title is Missing") + dots, Icon::Critical, "dbc_AccountTitle");
    // The line keeps two decimals, so an amount that rounds to nothing is no amount.
    if (!(lineAmount(line.amount) > db::Currency()))
        return refused(str("Account Amount is Missing") + dots, Icon::Information, "txt_Amount");
    // The list offers "Dr" and "Cr" and no free text.
    const QString side = line.side.trimmed();
    if (journal && side.compare(str("Dr"), Qt::CaseInsensitive) != 0 &&
        side.compare(str("Cr"), Qt::CaseInsensitive) != 0)
        return refused(str("Dr or Cr Amount Choice is Missing"), Icon::None, "Cbo_DrorCr");
    // `entered` must not contain the line being checked, or it would count as its own duplicate.
    if (!duplicates)
        for (const VoucherLine& other : entered)
            if (other.accountNo == line.accountNo.trimmed())
                return refused(str("This Account Name Transiction has Been Already Entered..."),
                               Icon::Information, "dbc_AccountTitle");
    return std::nullopt;
}

QString balanceText(std::optional<qint64> account) {
    if (!account)
        return QString();
    // Only a database error becomes "0"; other exceptions pass through to the caller.
    try {
        return ledger::GetAccountBalance(*account, frame::AppSettings.WorkingDate,
                                         frame::AppSettings.SessionID, true)
            .toPlainString();
    } catch (const db::DbError&) {
        return str("0");
    }
}

QString defaultRemarks(const KindInfo& kind, bool urdu, const QString& number) {
    return kind.remarksCaption(urdu) + db::plainNumber(db::leadingNumber(number));
}

std::optional<qint64> findVoucher(const KindInfo& kind, double typed, int sessionId) {
    // 12.5 differs from its truncated 12 and finds nothing; NaN is unequal even to itself and ends
    // here too. The upper limit keeps huge values from the cast to qint64.
    if (typed != std::trunc(typed) || typed > 1e15)
        return std::nullopt;
    // The kind's prefix is put before the number, so 12 looks for "BP-12" among bank payments. For
    // bank kinds the last argument lets other sessions match after this one.
    return FindVoucherByNumber(kind.kind, static_cast<qint64>(typed), sessionId, kind.family == Family::Bank);
}

// The series as the index on the number's first three characters finds it.
frame::BrowseQuery browseQuery(const KindInfo& kind, const QVariant& session) {
    frame::BrowseQuery query;
    query.Table = str("Voucher");
    query.Key = str("VoucherID");
    query.Columns = kBrowsedColumns;
    // Works because each prefix is exactly three characters, such as "CP-"; one of another length
    // would match no voucher.
    query.Where = {str("SUBSTR(VoucherNo, 1, 3) = ?"), {kind.prefixText()}};
    // A null session leaves the browse open to all sessions. The condition and its value are added
    // together, so placeholders and values stay in step.
    if (!session.isNull()) {
        query.Where.Text += str(" AND SessionID = ?");
        query.Where.Values << session;
    }
    return query;
}

// The prefix condition leaves the result empty when the id belongs to a voucher of another kind.
db::Recordset voucherRow(const KindInfo& kind, qint64 voucherId) {
    return db::Recordset::open(str("SELECT ") + kBrowsedColumns.join(str(", ")) +
                                   str(" FROM Voucher WHERE VoucherID = ? AND SUBSTR(VoucherNo, 1, 3) = ?"),
                               {voucherId, kind.prefixText()});
}

db::Recordset lineAccounts(const KindInfo& kind) {
    // The cash account is the other side of every cash line, never a line of its own.
    if (kind.family == Family::Cash)
        return postableAccounts(str(" AND AccountNo <> ?"), {frame::AppSettings.Cash});
    return postableAccounts(QString(), {});
}

// AppSettings.BankAccount is the parent of the bank accounts; linesRefused() tests the same parent
// when a bank voucher is saved.
db::Recordset bankAccounts() {
    return postableAccounts(str(" AND ParentAccount = ?"), {frame::AppSettings.BankAccount});
}

} // namespace vouchers
