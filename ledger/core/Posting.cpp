/*
 * Turns a checked draft into a voucher header with its lines, rewrites a stored voucher, and
 * removes vouchers singly or by range. post() works in a fixed order: the draft's own checks, the
 * voucher lock, the number, the kept days' lock and sums, the header, then the lines, which need
 * the header's key. update() keeps the stored number and session, so it takes no voucher lock and
 * replaces the lines around a header update. These writes join the transaction the caller has
 * open, else they commit one of their own; claimVoucher() and lockDocumentsAndVouchers() open none
 * and lean on the caller's.
 */
#include "ledger/core/Posting.h"

#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Texts.h"
#include "platform/db/Transaction.h"
#include "platform/db/Literals.h"

#include <algorithm>
#include <optional>

namespace ledger {

namespace {

using db::sql;

// Joins the caller's transaction, or opens one of its own when the caller has none.
class JoinedTransaction {
public:
    JoinedTransaction() {
        // Decided once, at construction: m_own stays empty when a transaction is already open, and
        // that emptiness is what commit() later goes by.
        if (!db::Transaction::isOpen())
            m_own.emplace();
    }
    // Does nothing for a joined transaction: its owner commits, so work done here stands or falls
    // with the owner's.
    void commit() {
        if (m_own)
            m_own->commit();
    }

private:
    std::optional<db::Transaction> m_own;
};

// An absent value still gives a QVariant that carries T's type, so a missing businessUnitId is
// bound as a null int and not as an untyped value.
template <typename T> QVariant orNull(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant(QMetaType::fromType<T>());
}

[[noreturn]] void refuse(PostingRefused::Reason reason, const char* message, frame::MessageIcon icon) {
    throw PostingRefused(reason, {sql(message), sql("Saving Validation"), icon, {}});
}

// 2147483646 passes and 2147483647 is refused, so the `number + 1` of post()'s retry still fits an
// int.
void checkNumber(int number) {
    if (number > kHighestNumber)
        refuse(PostingRefused::Reason::NumberTooLarge,
               "This Voucher No is too large: the highest a voucher can take is 2147483646.",
               frame::MessageIcon::Critical);
}

// Debits equal credits to the last ten-thousandth, and every line moves something.
void checkText(const QString& text, int columnLength, const char* field) {
    if (const std::optional<QString> problem = db::textProblem(text, columnLength, sql(field)))
        throw PostingRefused(PostingRefused::Reason::TextNotStorable,
                             {*problem, sql("Saving Validation"), frame::MessageIcon::Information, {}});
}

// Looks at the draft alone and stops at the first problem, so post() and update() run it before
// they open a transaction or take a lock.
void check(const VoucherDraft& draft) {
    checkNumber(draft.number);
    checkText(draft.description, 255, "Remarks");
    for (const DraftLine& line : draft.lines)
        checkText(line.description, 400, "line's Remarks");
    db::Currency debit, credit;
    for (const DraftLine& line : draft.lines) {
        if (line.amount.isZero())
            refuse(PostingRefused::Reason::ZeroLine, "Account Amount is Missing...",
                   frame::MessageIcon::Information);
        // The sign is refused line by line because the totals would not show it: Dr 100 and Dr -40
        // against Cr 60 balance.
        if (line.amount < db::Currency())
            refuse(PostingRefused::Reason::NegativeLine, "A voucher line cannot carry a negative amount.",
                   frame::MessageIcon::Critical);
        (line.side == Side::Dr ? debit : credit) += line.amount;
    }
    if (debit != credit)
        refuse(PostingRefused::Reason::Unbalanced, "Total Debit And Total Credit Amount Must Be Equal...",
               frame::MessageIcon::Information);
}

// `a` + `b`, or nothing when the sum is past what Currency holds.
std::optional<db::Currency> sumThatFits(db::Currency a, db::Currency b) {
    // Currency counts ten-thousandths in 64 bits, so its top is 922337203685477.5807. The builtin
    // reports a sum past that instead of letting a signed overflow happen, which C++ leaves
    // undefined.
    std::int64_t units = 0;
    if (__builtin_add_overflow(a.units(), b.units(), &units))
        return std::nullopt;
    return db::Currency::fromUnits(units);
}

// A kept day's sum is read back through Currency: the draft may not take one of its accounts' days
// past it. Runs after the kept days' lock, so no other writer adds to them until the commit, and
// before anything is written. `replaced`: the voucher whose lines the draft replaces (0: none),
// taken off its days first.
void checkKeptDays(const VoucherDraft& draft, int sessionId, qint64 replaced) {
    // In post() the voucher lock is already held here. A write that needs both must take them in
    // that order, or two writers could each wait for the other.
    db::lockForNumbering(sql("AccountDayBalances"), sql("AccountNo"));
    QList<db::AccountNo> accounts;
    for (const DraftLine& line : draft.lines)
        if (!accounts.contains(line.accountNo))
            accounts.append(line.accountNo);
    for (const db::AccountNo account : accounts)
        for (const Side side : {Side::Dr, Side::Cr}) {
            // Each side of an account's day is held to the limit by itself. An empty `day` means
            // the sum is already too large: it stays empty through the remaining lines, the query
            // is skipped and the refusal below follows.
            std::optional<db::Currency> day = db::Currency();
            for (const DraftLine& line : draft.lines)
                if (day && line.accountNo == account && line.side == side)
                    day = sumThatFits(*day, line.amount);
            // check() has let no zero or negative line through, so a zero sum means that the draft
            // has no line for this account on this side.
            if (day && day->isZero())
                continue;
            const bool debit = side == Side::Dr;
            if (day) {
                // Kept is the day's stored sum, Own the part of it that the replaced voucher
                // brought. With 500 kept, 200 of it own, and 300 drafted, the day comes to 300 +
                // (500 - 200) = 600. Own counts only lines already on the draft's date, so for a
                // voucher moved here from another day it is 0 and nothing is taken off.
                const db::Recordset kept = db::Recordset::open(
                    sql("SELECT COALESCE((SELECT %1 FROM AccountDayBalances WHERE SessionID = ? AND "
                        "AccountNo = ? AND BalanceDate = ?), 0) AS Kept, COALESCE((SELECT SUM(Amount) FROM "
                        "VoucherDetails WHERE VoucherID = ? AND AccountNo = ? AND DrOrCr = ? AND "
                        "SessionID = ? AND VoucherDate = ?), 0) AS Own")
                        .arg(debit ? sql("Debit") : sql("Credit")),
                    {sessionId, account, draft.date, replaced, account, debit ? sql("Dr") : sql("Cr"),
                     sessionId, draft.date});
                // The recordset is opened outside the try, so an error from open() reaches the
                // caller as it is; one raised while the two sums are read becomes a DayTooLarge
                // refusal.
                try {
                    day = sumThatFits(*day, db::Currency::fromVariant(kept.value(sql("Kept"))) -
                                                db::Currency::fromVariant(kept.value(sql("Own"))));
                } catch (const db::DbError&) { // a day already past it (a book saved before this check)
                    day.reset();
                }
            }
            if (!day)
                throw PostingRefused(
                    PostingRefused::Reason::DayTooLarge,
                    {sql("The %1 of account %2 on %3 would come to more than the program can hold for one "
                         "day (922337203685477.5807); nothing was saved.")
                         .arg(debit ? sql("debits") : sql("credits"))
                         .arg(account)
                         .arg(draft.date.toString(sql("dd-MMM-yyyy"))),
                     sql("Saving Validation"),
                     frame::MessageIcon::Critical,
                     {}});
        }
}

// numberInTexts is optional, and calling an empty std::function would throw, so without one the
// text passes unchanged.
QString textFor(const VoucherDraft& draft, const QString& text, int number) {
    return draft.numberInTexts ? draft.numberInTexts(text, number) : text;
}

// number: the one just drawn; 0 for an update, whose texts stay as drafted.
void writeLines(qint64 voucherId, const VoucherDraft& draft, int number) {
    for (const DraftLine& line : draft.lines)
        db::exec(sql("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Description) "
                     "VALUES (?, ?, ?, ?, ?)"),
                 {voucherId, line.accountNo, line.amount.toSql(),
                  line.side == Side::Dr ? sql("Dr") : sql("Cr"),
                  number > 0 ? textFor(draft, line.description, number) : line.description});
}

void deleteLines(qint64 voucherId) {
    db::exec(sql("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {voucherId});
}

// Compares the stored text, prefix included, within one session: the same number under another
// prefix or in another session does not count as taken.
bool voucherNoTaken(int sessionId, const QString& voucherNo) {
    return db::scalar(sql("SELECT COUNT(*) FROM Voucher WHERE SessionID = ? AND VoucherNo = ?"),
                      {sessionId, voucherNo})
               .toLongLong() > 0;
}

// The closing mark comes from the poster and not from the draft. A draft that is merely readOnly
// therefore stays out of reach of unpost(ClosingVouchers), which asks for both flags.
qint64 insertHeader(const VoucherDraft& draft, const QString& voucherNo, int number, PostedBy by) {
    return db::insertReturningId(
        sql("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, BankId, "
            "DailyBalancesID, "
            "Description, ReadOnly, PostedByClosing) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING VoucherID"),
        {draft.date, voucherNo, draft.sessionId, orNull(draft.businessUnitId), orNull(draft.bankId),
         draft.dailyBalancesId, textFor(draft, draft.description, number), draft.readOnly ? 1 : 0,
         by == PostedBy::DailyClosing ? 1 : 0});
}

} // namespace

// Lines are stored in the order of these calls. Nothing is checked yet: a zero or negative amount
// is refused only when the draft is posted or updated.
void VoucherDraft::debit(db::AccountNo account, db::Currency amount, const QString& text) {
    lines.append({account, amount, Side::Dr, text});
}

void VoucherDraft::credit(db::AccountNo account, db::Currency amount, const QString& text) {
    lines.append({account, amount, Side::Cr, text});
}

// The base class is initialised before the members, so what() gets its copy of the message before
// the refusal is moved into m_refusal.
PostingRefused::PostingRefused(Reason reason, frame::Refusal refusal)
    : std::runtime_error(refusal.message.toStdString()), m_reason(reason), m_refusal(std::move(refusal)) {}

PostedVoucher VoucherPoster::post(const VoucherDraft& draft) const {
    check(draft);
    JoinedTransaction transaction;
    // Every other saver of vouchers waits until this transaction ends, so the number drawn next
    // stays free until it is saved.
    db::lockForNumbering(sql("Voucher"), sql("VoucherID"));
    int number = draft.number > 0 ? draft.number : GetNextVoucherNo(draft.series, draft.sessionId);
    // Tested ahead of the insert because the loop below answers a clash by moving on to another
    // number, which a voucher tied to its document's number must not do.
    if (draft.documentNumber) {
        const QString voucherNo = VoucherPrefix(draft.series) + QString::number(number);
        checkNumber(number);
        if (voucherNoTaken(draft.sessionId, voucherNo))
            throw PostingRefused(
                PostingRefused::Reason::NumberTaken,
                {sql("The document's voucher would be %1, but another voucher of the session (a day's "
                     "posting) already has that number.")
                     .arg(voucherNo),
                 sql("Saving Validation"),
                 frame::MessageIcon::Critical,
                 {}});
    }
    // Once is enough, ahead of the loop: the sums depend on accounts, sides and date, not on the
    // number that is finally taken.
    checkKeptDays(draft, draft.sessionId, 0);
    constexpr int kAttempts = 20;
    qint64 voucherId = 0;
    QString voucherNo;
    for (int attempt = 1;; ++attempt) {
        // Repeated on each pass, as the number may have grown since the last one.
        checkNumber(number);
        voucherNo = VoucherPrefix(draft.series) + QString::number(number);
        // A failed insert aborts a PostgreSQL transaction; the savepoint keeps the caller's work.
        db::exec(sql("SAVEPOINT voucher_no"));
        try {
            voucherId = insertHeader(draft, voucherNo, number, m_by);
            db::exec(sql("RELEASE SAVEPOINT voucher_no"));
            break;
        } catch (const db::DbError&) {
            // ROLLBACK TO undoes the failed insert but leaves the savepoint standing, hence the
            // RELEASE after it. Both must come before voucherNoTaken(), since PostgreSQL runs no
            // query in an aborted transaction. That query then tells a number clash, which is
            // tried again, from another database error, which is passed on.
            db::exec(sql("ROLLBACK TO SAVEPOINT voucher_no"));
            db::exec(sql("RELEASE SAVEPOINT voucher_no"));
            // A number proposed at entry and saved meanwhile by another workstation: the next free one.
            if (attempt >= kAttempts || !voucherNoTaken(draft.sessionId, voucherNo))
                throw;
        }
        // Moves forward on every retry, even if the series answers with a lower number: after 57
        // was taken, an answer of 60 gives 60, and an answer of 50 gives 58.
        number = std::max(number + 1, GetNextVoucherNo(draft.series, draft.sessionId));
    }
    // Uses the number that was saved, which after a retry differs from the one drafted, so that
    // texts quoting it match the header.
    writeLines(voucherId, draft, number);
    transaction.commit();
    return {voucherId, number, voucherNo};
}

PostedVoucher post(const VoucherDraft& draft) {
    return VoucherPoster().post(draft);
}

bool update(qint64 voucherId, const VoucherDraft& draft) {
    check(draft);
    JoinedTransaction transaction;
    // The stored session, not draft.sessionId, is the one whose days are checked, because the
    // voucher stays in it. No row gives an invalid value, and the answer is then false before
    // anything is touched.
    const QVariant session = db::scalar(sql("SELECT SessionID FROM Voucher WHERE VoucherID = ?"), {voucherId});
    if (!session.isValid())
        return false;
    checkKeptDays(draft, session.toInt(), voucherId);
    // The old lines go before the header moves: moved with it, they would be added to the new day
    // first, past what the day holds perhaps.
    deleteLines(voucherId);
    const int changed =
        db::exec(sql("UPDATE Voucher SET VoucherDate = ?, Description = ?, BusinessUnitID = ?, "
                     "BankId = ?, DailyBalancesID = ? WHERE VoucherID = ?"),
                 {draft.date, draft.description, orNull(draft.businessUnitId), orNull(draft.bankId),
                  draft.dailyBalancesId, voucherId});
    // The row can have gone since the session was read; the function then leaves without
    // committing and writes no new lines.
    if (changed == 0)
        return false;
    // 0 keeps numberInTexts out of it: the drafted texts are stored as they are, as is the
    // header's description above.
    writeLines(voucherId, draft, 0);
    transaction.commit();
    return true;
}

// With seenChanges 4 and a stored count of 4, the row goes to 5 and is Taken. With a stored count
// of 6 no row matches, and the second query only tells a changed voucher from one that is gone.
VoucherClaim claimVoucher(qint64 voucherId, qint64 seenChanges) {
    if (db::exec(
            sql("UPDATE Voucher SET ChangeCount = ChangeCount + 1 WHERE VoucherID = ? AND ChangeCount = ?"),
            {voucherId, seenChanges}) == 1)
        return VoucherClaim::Taken;
    return db::scalar(sql("SELECT VoucherID FROM Voucher WHERE VoucherID = ?"), {voucherId}).isValid()
               ? VoucherClaim::Changed
               : VoucherClaim::Missing;
}

void lockDocumentsAndVouchers() {
    db::lockForNumbering(sql("data_SalesInfo"), sql("SalesID"));
    db::lockForNumbering(sql("Voucher"), sql("VoucherID"));
}

namespace {

// Removes the vouchers (lines first: nothing cascades from the header) whose keys the statement
// `voucherIds` selects, its values bound.
int unpostSelected(const QString& voucherIds, const QVariantList& values) {
    JoinedTransaction transaction;
    // The selection runs twice, the second time with the lines already deleted. It must therefore
    // not depend on VoucherDetails, or the headers would be left behind.
    db::exec(sql("DELETE FROM VoucherDetails WHERE VoucherID IN (") + voucherIds + sql(")"), values);
    const int removed =
        db::exec(sql("DELETE FROM Voucher WHERE VoucherID IN (") + voucherIds + sql(")"), values);
    transaction.commit();
    return removed;
}

} // namespace

int unpost(const ClosingVouchers& range) {
    QString ids = sql("SELECT VoucherID FROM Voucher WHERE ReadOnly = 1 AND PostedByClosing = 1 "
                      "AND VoucherDate >= ?");
    QVariantList values{range.from};
    // The end is exclusive: from 1 March until 1 April takes in the vouchers of 31 March and
    // leaves those of 1 April. Each value is appended together with its placeholder, which keeps
    // the two in the same order.
    if (range.until.isValid()) {
        ids += sql(" AND VoucherDate < ?");
        values << range.until;
    }
    if (range.sessionId != 0) {
        ids += sql(" AND SessionID = ?");
        values << range.sessionId;
    }
    return unpostSelected(ids, values);
}

int unpost(const LinkedVouchers& range) {
    // The parentheses hold a condition with OR together when the NOT NULL test is joined to it by
    // AND.
    const QString documents = sql(" FROM data_SalesInfo WHERE (") + range.documents + sql(")");
    // The condition stands in both halves of the UNION, so its values are bound twice: one
    // placeholder in `documents` needs two values here. UNION also drops a key that both columns
    // or several documents name.
    return unpostSelected(sql("SELECT AccountVoucherID") + documents +
                              sql(" AND AccountVoucherID IS NOT NULL UNION SELECT CashVoucherID") +
                              documents + sql(" AND CashVoucherID IS NOT NULL"),
                          range.values + range.values);
}

bool unpost(qint64 voucherId) {
    JoinedTransaction transaction;
    // Lines first: nothing cascades from the header.
    deleteLines(voucherId);
    const bool removed = db::exec(sql("DELETE FROM Voucher WHERE VoucherID = ?"), {voucherId}) > 0;
    transaction.commit();
    return removed;
}

} // namespace ledger
