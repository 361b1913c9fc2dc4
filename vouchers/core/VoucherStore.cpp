#include "vouchers/core/VoucherStore.h"

#include "frame/core/AppSettings.h"
#include "frame/core/Rights.h"
#include "ledger/core/DailyClosing.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "vouchers/core/VoucherLines.h"

#include <QMap>
#include <cmath>

namespace vouchers {

namespace {

// VoucherID and the running numbers are 32-bit.
constexpr double kMaxNumber = 2147483647.0;

using db::str;

CheckFailure info(const char* message, const char* title, const char* focus) {
    return {str(message), str(title), MessageIcon::Information, str(focus)};
}

std::optional<CheckFailure> runCheck(SaveCheck check, const VoucherEntry& entry, int ownSessionId) {
    // An earlier session's voucher keeps to that session's days.
    const bool earlier = ownSessionId > 0 && ownSessionId != frame::AppSettings.SessionID;
    const QDate from = earlier ? ledger::GetSessionFrom(ownSessionId) : frame::AppSettings.SessionFrom;
    QDate last = frame::AppSettings.WorkingDate;
    if (earlier) {
        const QDate to = ledger::GetSessionTo(ownSessionId);
        if (to.isValid() && (!last.isValid() || to < last))
            last = to;
    }
    switch (check) {
    case SaveCheck::Session:
        if (entry.sessionId <= 0)
            return info("Please Select The Session", "Saving Validation", "dbc_Session");
        break;
    case SaveCheck::BusinessUnit:
        if (entry.businessUnitId <= 0)
            return info("Please Select The Business Unit", "Saving Validation", "dbc_BusinessUnit");
        break;
    case SaveCheck::BankAccount:
        if (entry.bankAccountNo <= 0)
            return CheckFailure{str("Bank Account is Missing..."), QString(), MessageIcon::Critical,
                                str("dbc_BankAccount")};
        break;
    case SaveCheck::NotAfterWorkingDate:
        if (last.isValid() && entry.date > last)
            return info("Entry Date Can't Greater then Current Date...", "Date Missing", "dtp_Date");
        break;
    case SaveCheck::NotBeforeSession:
        if (from.isValid() && entry.date < from)
            return info("Entry Date Can't Less Than Current Session Start Date...", "Date Missing",
                        "dtp_Date");
        break;
    case SaveCheck::Number:
        if (const double n = db::leadingNumber(entry.number); !(n > 0 && n <= kMaxNumber))
            return info("Invalid or Missing V.No.", "Saving Validation", "txt_VNo");
        break;
    case SaveCheck::Lines:
        if (entry.lines.isEmpty())
            return info("Sorry, Empty Detail Of Voucher Not Allowed....", "Saving Validation",
                        "txt_AccountNo");
        break;
    case SaveCheck::Balance: {
        // Summed from the rounded line amounts, so the totals compare to the last digit.
        db::Currency debit, credit;
        for (const VoucherLine& line : entry.lines)
            (line.side.trimmed().compare(str("Cr"), Qt::CaseInsensitive) == 0 ? credit : debit) +=
                lineAmount(line.amount);
        if (debit != credit)
            return info("Total Debit And Total Credit Amount Must Be Equal...", "Saving Validation",
                        "txt_AccountNo");
        break;
    }
    }
    return std::nullopt;
}

bool isCredit(const KindInfo& kind, const VoucherLine& line) {
    switch (kind.enteredSide) {
    case LineSide::Dr:
        return false;
    case LineSide::Cr:
        return true;
    case LineSide::OwnColumn:
        break;
    }
    return line.side.trimmed().compare(str("Cr"), Qt::CaseInsensitive) == 0;
}

void addLine(ledger::VoucherDraft& draft, db::AccountNo accountNo, db::Currency amount, bool credit,
             const QString& remarks) {
    if (credit)
        draft.credit(accountNo, amount, remarks);
    else
        draft.debit(accountNo, amount, remarks);
}

// The account number a grid cell spells; 0 for a number no account can have.
db::AccountNo accountOf(const QString& cell) {
    const double n = db::roundHalfEven(db::leadingNumber(cell));
    return std::fabs(n) < 1e15 ? static_cast<db::AccountNo>(n) : 0;
}

// The draft of the entry's header texts and of every entered line with its contra line, in the
// kind's order.
ledger::VoucherDraft draftOf(const KindInfo& kind, const VoucherEntry& entry) {
    ledger::VoucherDraft draft;
    draft.series = kind.series;
    draft.sessionId = entry.sessionId;
    draft.date = entry.date;
    draft.description = entry.remarks;
    // The contra account as it stands at this save.
    const db::AccountNo contra = kind.contra == ContraAccount::Cash   ? frame::AppSettings.Cash
                                 : kind.contra == ContraAccount::Bank ? entry.bankAccountNo
                                                                      : 0;
    for (const VoucherLine& line : entry.lines) {
        const db::Currency amount = lineAmount(line.amount);
        const bool credit = isCredit(kind, line);
        const db::AccountNo account = accountOf(line.accountNo);
        if (kind.contra == ContraAccount::None) {
            addLine(draft, account, amount, credit, line.remarks);
            continue;
        }
        const QString contraRemarks =
            kind.contraWithTitle ? line.accountTitle + str(" ~ ") + line.remarks : line.remarks;
        if (kind.contraFirst)
            addLine(draft, contra, amount, !credit, contraRemarks);
        addLine(draft, account, amount, credit, line.remarks);
        if (!kind.contraFirst)
            addLine(draft, contra, amount, !credit, contraRemarks);
    }
    return draft;
}

CheckFailure failureOf(const ledger::PostingRefused& refused) {
    CheckFailure failure = refused.refusal();
    if (failure.icon != MessageIcon::Critical)
        failure.icon = MessageIcon::Information;
    failure.focus = str("txt_AccountNo");
    return failure;
}

// Inside the transaction: the employee's log-in is still enabled and still holds the right; rights
// or a log-in changed since the window opened count from here.
Refusal allowed(const KindInfo& kind, int employeeCode, const char* right) {
    if (frame::LoginDisabled(employeeCode))
        return Refusal::Disabled;
    const QStringList words = frame::GetUserRights(str(kind.menuKey), employeeCode).split(QLatin1Char(','));
    for (const QString& word : words)
        if (word.trimmed() == str(right))
            return Refusal::None;
    return Refusal::NoRight;
}

// Inside the transaction: the voucher is still there as the window read it and not posted, and the
// employee may still. Its row is held from here to the end of the transaction.
Refusal writable(const KindInfo& kind, qint64 voucherId, qint64 seenChanges, int employeeCode,
                 const char* right) {
    switch (ledger::claimVoucher(voucherId, seenChanges)) {
    case ledger::VoucherClaim::Missing:
        return Refusal::Missing;
    case ledger::VoucherClaim::Changed:
        return Refusal::Changed;
    case ledger::VoucherClaim::Taken:
        break;
    }
    const QVariant readOnly =
        db::scalar(str("SELECT ReadOnly FROM Voucher WHERE VoucherID = ?"), {voucherId});
    if (!readOnly.isValid())
        return Refusal::Missing;
    if (db::toFlag(readOnly))
        return Refusal::ReadOnly;
    return allowed(kind, employeeCode, right);
}

// Inside the transaction, after the vouchers' lock that a closing takes too: the working date the
// book holds now, and whether it moved since the settings loaded it.
void followBook(SaveResult& result) {
    db::lockForNumbering(str("Voucher"), str("VoucherID"));
    const QDate current = ledger::bookWorkingDate();
    result.workingDateMoved = current.isValid() && current != frame::AppSettings.WorkingDate;
}

// A write into a closed day, refused against the day as the closing recorded it, whatever working
// date the window holds.
std::optional<CheckFailure> dayClosedRefused(const QDate& date, SaveResult& result) {
    const QString closed = ledger::closedDayRefusal(date);
    if (closed.isEmpty())
        return std::nullopt;
    result.dayClosed = true;
    return CheckFailure{closed, QString(), MessageIcon::Information, str("dtp_Date")};
}

// The stored voucher's own day closed: it is neither changed nor deleted.
std::optional<CheckFailure> storedDayRefused(qint64 voucherId, SaveResult& result) {
    return dayClosedRefused(db::Recordset::toDate(db::scalar(
                                str("SELECT VoucherDate FROM Voucher WHERE VoucherID = ?"), {voucherId})),
                            result);
}

// The entry's date against the working date the book holds now: a closed day is refused, and where
// it moved since the settings loaded it, a day after a working date taken back.
std::optional<CheckFailure> dateNowRefused(const VoucherEntry& entry, SaveResult& result) {
    followBook(result);
    if (auto closed = dayClosedRefused(entry.date, result))
        return closed;
    if (result.workingDateMoved && entry.date > ledger::bookWorkingDate())
        return info("Entry Date Can't Greater then Current Date...", "Date Missing", "dtp_Date");
    return std::nullopt;
}

// What a held account is: Detail or not, discontinued, and its parent.
struct AccountFacts {
    bool detail = false;
    bool discontinued = false;
    qint64 parent = 0;
};

// The account a text names as a whole number (a fraction is never rounded to another one), held to
// the end of the write so that a delete meanwhile waits for it; nothing when there is none.
std::optional<AccountFacts> heldAccount(const QString& text) {
    bool whole = false;
    const qint64 account = text.toLongLong(&whole);
    if (!whole || account <= 0 || !db::holdRow(str("Accounts"), str("AccountNo"), account, db::Hold::Named))
        return std::nullopt;
    const db::Recordset rs = db::Recordset::open(
        str("SELECT AccountNature, Discontinue, ParentAccount FROM Accounts WHERE AccountNo = ?"), {account});
    return AccountFacts{rs.text(str("AccountNature")).trimmed().compare(str("Detail"), Qt::CaseInsensitive) ==
                            0,
                        db::toFlag(rs.at(0, str("Discontinue"))), rs.integer(str("ParentAccount"))};
}

CheckFailure missingAccount(const QString& text) {
    return CheckFailure{str("Account %1 does not exist").arg(text), str("Saving Validation"),
                        MessageIcon::Information, str("txt_AccountNo")};
}

// Inside the transaction: every line as the window's line entry would have taken it, in order, each
// after the lines before it, on an account the kind's title list holds (Detail, not discontinued, and
// for the cash kinds not the cash account); then a bank voucher's bank as the bank list holds it.
// An update keeps what its voucher held already: an account its lines are on passes the list, and
// an account they repeat passes the duplicate rule. The first that fails.
std::optional<CheckFailure> linesRefused(const KindInfo& kind, const VoucherEntry& entry,
                                         const QList<VoucherLine>& stored = {}) {
    QMap<QString, int> held;
    for (const VoucherLine& line : stored)
        ++held[line.accountNo.trimmed()];
    QList<VoucherLine> before;
    for (const VoucherLine& line : entry.lines) {
        const QString text = line.accountNo.trimmed();
        VoucherLine chosen = line;
        if (!text.isEmpty()) {
            const std::optional<AccountFacts> account = heldAccount(text);
            if (!account)
                return missingAccount(text);
            const bool listed =
                account->detail && !account->discontinued &&
                !(kind.family == Family::Cash && text.toLongLong() == frame::AppSettings.Cash);
            // An account the list lacks is no title chosen.
            if (!listed && !held.contains(text))
                chosen.accountNo.clear();
        }
        const bool duplicates = frame::AppSettings.AllowDuplicateInAccountsVouchers || held.value(text) > 1;
        if (auto refused = checkLine(kind, chosen, before, duplicates))
            return refused;
        before << line;
    }
    if (kind.contra != ContraAccount::Bank)
        return std::nullopt;
    const QString bank = QString::number(entry.bankAccountNo);
    const std::optional<AccountFacts> account = heldAccount(bank);
    if (!account)
        return missingAccount(bank);
    if (!account->detail || account->discontinued || account->parent != frame::AppSettings.BankAccount)
        return CheckFailure{str("Bank Account is Missing..."), QString(), MessageIcon::Critical,
                            str("dbc_BankAccount")};
    return std::nullopt;
}

} // namespace

db::Currency lineAmount(const QString& text) {
    return db::Currency::fromDouble(db::roundHalfEven(db::plainNumberOf(text).value_or(0.0), 2));
}

std::optional<CheckFailure> ValidateVoucher(const VoucherEntry& entry, int ownSessionId) {
    for (const SaveCheck check : kindInfo(entry.kind).checks)
        if (auto failure = runCheck(check, entry, ownSessionId))
            return failure;
    return std::nullopt;
}

SaveResult InsertVoucher(const VoucherEntry& entry, int employeeCode) {
    SaveResult result;
    result.failure = ValidateVoucher(entry);
    if (result.failure)
        return result;
    const KindInfo& kind = kindInfo(entry.kind);
    ledger::VoucherDraft draft = draftOf(kind, entry);
    result.shownNumber = static_cast<qint64>(db::leadingNumber(entry.number));
    if (!kind.numberDrawnAtSave)
        draft.number = static_cast<int>(result.shownNumber);

    db::Transaction tx;
    if ((result.failure = dateNowRefused(entry, result)))
        return result;
    result.refusal = allowed(kind, employeeCode, "ADD NEW");
    if (result.refusal != Refusal::None || (result.failure = linesRefused(kind, entry)))
        return result;
    if (kind.bankHeader) {
        draft.businessUnitId = entry.businessUnitId;
        draft.bankId = entry.bankAccountNo;
        draft.dailyBalancesId = ledger::GetDailyBalancesID(entry.date);
    }
    try {
        const ledger::PostedVoucher posted = ledger::post(draft);
        tx.commit();
        result.voucherId = posted.voucherId;
        result.voucherNo = posted.voucherNo;
        result.number = posted.number;
    } catch (const ledger::PostingRefused& refused) {
        result.failure = failureOf(refused);
    }
    return result;
}

SaveResult UpdateVoucher(qint64 voucherId, const VoucherEntry& entry, int employeeCode, qint64 seenChanges) {
    SaveResult result;
    const KindInfo& kind = kindInfo(entry.kind);
    const db::Recordset stored =
        db::Recordset::open(str("SELECT VoucherNo, SessionID FROM Voucher WHERE VoucherID = ?"), {voucherId});
    if (stored.recordCount() == 0) {
        result.refusal = Refusal::Missing;
        return result;
    }
    result.failure = ValidateVoucher(entry, stored.at(0, str("SessionID")).toInt());
    if (result.failure)
        return result;

    db::Transaction tx;
    if ((result.failure = dateNowRefused(entry, result)) ||
        (result.failure = storedDayRefused(voucherId, result)))
        return result;
    result.refusal = writable(kind, voucherId, seenChanges, employeeCode, "EDIT");
    if (result.refusal != Refusal::None)
        return result;
    const QVariant storedBank =
        db::scalar(str("SELECT BankId FROM Voucher WHERE VoucherID = ?"), {voucherId});
    if ((result.failure =
             linesRefused(kind, entry, LoadVoucherLines(entry.kind, voucherId, storedBank.toLongLong()))))
        return result;
    ledger::VoucherDraft draft = draftOf(kind, entry);
    if (kind.bankHeader) {
        draft.businessUnitId = entry.businessUnitId;
        draft.bankId = entry.bankAccountNo;
        draft.dailyBalancesId = ledger::GetDailyBalancesID(entry.date);
    } else {
        // The cash and journal forms leave unit and bank as they are; a new day means that day's
        // working-date record, or none.
        const db::Recordset header =
            db::Recordset::open(str("SELECT VoucherDate, BusinessUnitID, BankId, DailyBalancesID FROM "
                                    "Voucher WHERE VoucherID = ?"),
                                {voucherId});
        if (!header.isNull(str("BusinessUnitID")))
            draft.businessUnitId = static_cast<int>(header.integer(str("BusinessUnitID")));
        if (!header.isNull(str("BankId")))
            draft.bankId = header.integer(str("BankId"));
        draft.dailyBalancesId = header.date(str("VoucherDate")) != entry.date
                                    ? ledger::GetDailyBalancesID(entry.date)
                                    : header.integer(str("DailyBalancesID"));
    }
    try {
        ledger::update(voucherId, draft);
    } catch (const ledger::PostingRefused& refused) {
        result.failure = failureOf(refused);
        return result;
    }
    tx.commit();
    result.voucherId = voucherId;
    result.voucherNo = stored.at(0, str("VoucherNo")).toString();
    return result;
}

SaveResult DeleteCurrentVoucher(VoucherKind kind, qint64 voucherId, int employeeCode, qint64 seenChanges) {
    SaveResult result;
    db::Transaction tx;
    followBook(result);
    if ((result.failure = storedDayRefused(voucherId, result)))
        return result;
    result.refusal = writable(kindInfo(kind), voucherId, seenChanges, employeeCode, "DELETE");
    if (result.refusal != Refusal::None)
        return result;
    ledger::unpost(voucherId);
    tx.commit();
    result.voucherId = voucherId;
    return result;
}

std::optional<qint64> FindVoucherByNumber(VoucherKind kind, qint64 number, int sessionId,
                                          bool otherSessions) {
    const QString voucherNo = kindInfo(kind).prefixText() + QString::number(number);
    const db::Recordset found =
        otherSessions
            ? db::Recordset::open(str("SELECT VoucherID FROM Voucher WHERE VoucherNo = ? ORDER BY CASE "
                                      "WHEN SessionID = ? THEN 0 ELSE 1 END, SessionID DESC"),
                                  {voucherNo, sessionId})
            : db::Recordset::open(str("SELECT VoucherID FROM Voucher WHERE VoucherNo = ? AND SessionID = ?"),
                                  {voucherNo, sessionId});
    if (found.isEmpty())
        return std::nullopt;
    return found.at(0, str("VoucherID")).toLongLong();
}

frame::Refusal refusalOf(const CheckFailure& failure) {
    return failure;
}

std::optional<frame::Refusal> refusalOf(Refusal refusal, Write write) {
    const bool adding = write == Write::Add;
    QString text;
    switch (refusal) {
    case Refusal::Changed:
        return frame::changedMeanwhile(str("voucher"), write == Write::Delete);
    case Refusal::Missing:
        text = str("This voucher no longer exists; another user may have deleted it.");
        break;
    case Refusal::ReadOnly:
        text = str("This voucher was made by posting and can't be changed or deleted here.");
        break;
    case Refusal::NoRight:
        text = adding ? str("You have no right to add vouchers here; the voucher was not saved.")
                      : str("You have no right to change or delete this voucher.");
        break;
    case Refusal::Disabled:
        text = adding ? str("Your log-in has been disabled; the voucher was not saved.")
                      : str("Your log-in has been disabled; the voucher was left as it was.");
        break;
    case Refusal::None:
        return std::nullopt;
    }
    return frame::Refusal{text, QString(), frame::MessageIcon::Critical, QString()};
}

frame::WriteAnswer answerOf(const SaveResult& result, Write write) {
    frame::WriteAnswer answer;
    if (result.failure)
        answer.refused = refusalOf(*result.failure);
    else if (write == Write::Add && result.refusal != Refusal::None)
        answer.refused = refusalOf(result.refusal, write);
    else
        answer.lost = refusalOf(result.refusal, write);
    answer.id = result.voucherId;
    if (result.ok() && write == Write::Add)
        answer.notice = frame::savedUnderAnotherNumber(result.shownNumber, result.number, str("voucher"));
    return answer;
}

QList<VoucherLine> LoadVoucherLines(VoucherKind kind, qint64 voucherId, db::AccountNo bankAccount) {
    const KindInfo& info = kindInfo(kind);
    QString sql = str("SELECT VoucherDetails.AccountNo, VoucherDetails.DrOrCr, VoucherDetails.Amount, "
                      "VoucherDetails.Description, Accounts.AccountTitle FROM VoucherDetails "
                      "LEFT JOIN Accounts ON VoucherDetails.AccountNo = Accounts.AccountNo "
                      "WHERE VoucherDetails.VoucherID = ?");
    QVariantList params{voucherId};
    if (info.contra != ContraAccount::None) {
        sql += str(" AND VoucherDetails.AccountNo <> ?");
        params << (info.contra == ContraAccount::Cash ? frame::AppSettings.Cash : bankAccount);
    }
    sql += str(" ORDER BY VoucherDetails.VoucherDetailID");
    const db::Recordset rows = db::Recordset::open(sql, params);
    QList<VoucherLine> lines;
    for (int r = 0; r < rows.recordCount(); ++r)
        lines << VoucherLine{rows.at(r, str("AccountNo")).toString(),
                             rows.at(r, str("AccountTitle")).toString(),
                             db::Currency::fromVariant(rows.at(r, str("Amount"))).toPlainString(),
                             rows.at(r, str("DrOrCr")).toString(), rows.at(r, str("Description")).toString()};
    return lines;
}

} // namespace vouchers
