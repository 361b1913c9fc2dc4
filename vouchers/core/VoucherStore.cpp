#include "vouchers/core/VoucherStore.h"

#include "frame/core/AppSettings.h"
#include "frame/core/Rights.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace vouchers {

namespace {

// VoucherID and the running numbers are 32-bit.
constexpr double kMaxNumber = 2147483647.0;

QString str(const char* text) {
    return QString::fromUtf8(text);
}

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

void addLine(qint64 voucherId, double accountNo, db::Currency amount, bool credit, const QString& remarks) {
    ledger::AddVoucherDetail(voucherId, accountNo, credit ? amount : -amount, remarks);
}

QString renumbered(const KindInfo& kind, const QString& text, const QString& shown, const QString& drawn) {
    if (shown == drawn || text != kind.captionText() + shown)
        return text;
    return kind.captionText() + drawn;
}

// Every entered line with its contra line, in the kind's order.
void insertVoucherLines(const KindInfo& kind, qint64 voucherId, const VoucherEntry& entry,
                        const QString& shownNo = {}, const QString& drawnNo = {}) {
    // The contra account as it stands at this save.
    const double contra = kind.contra == ContraAccount::Cash   ? frame::AppSettings.Cash
                          : kind.contra == ContraAccount::Bank ? static_cast<double>(entry.bankAccountNo)
                                                               : 0.0;
    for (const VoucherLine& line : entry.lines) {
        const QString remarks = renumbered(kind, line.remarks, shownNo, drawnNo);
        const db::Currency amount = lineAmount(line.amount);
        const bool credit = isCredit(kind, line);
        const double account = db::leadingNumber(line.accountNo);
        if (kind.contra == ContraAccount::None) {
            addLine(voucherId, account, amount, credit, remarks);
            continue;
        }
        const QString contraRemarks =
            kind.contraWithTitle ? line.accountTitle + str(" ~ ") + remarks : remarks;
        if (kind.contraFirst)
            addLine(voucherId, contra, amount, !credit, contraRemarks);
        addLine(voucherId, account, amount, credit, remarks);
        if (!kind.contraFirst)
            addLine(voucherId, contra, amount, !credit, contraRemarks);
    }
}

// Inside the transaction: the voucher is still there, not posted, and the employee still has the right.
Refusal writable(const KindInfo& kind, qint64 voucherId, int employeeCode, const char* right) {
    const QVariant readOnly =
        db::scalar(str("SELECT ReadOnly FROM Voucher WHERE VoucherID = ?"), {voucherId});
    if (!readOnly.isValid())
        return Refusal::Missing;
    if (db::toFlag(readOnly))
        return Refusal::ReadOnly;
    const QStringList words = frame::GetUserRights(str(kind.menuKey), employeeCode).split(QLatin1Char(','));
    for (const QString& word : words)
        if (word.trimmed() == str(right))
            return Refusal::None;
    return Refusal::NoRight;
}

} // namespace

db::Currency lineAmount(const QString& text) {
    return db::Currency::fromDouble(db::roundHalfEven(db::leadingNumber(text), 2));
}

std::optional<CheckFailure> ValidateVoucher(const VoucherEntry& entry, int ownSessionId) {
    for (const SaveCheck check : kindInfo(entry.kind).checks)
        if (auto failure = runCheck(check, entry, ownSessionId))
            return failure;
    return std::nullopt;
}

SaveResult InsertVoucher(const VoucherEntry& entry) {
    SaveResult result;
    result.failure = ValidateVoucher(entry);
    if (result.failure)
        return result;
    const KindInfo& kind = kindInfo(entry.kind);
    const QString shown = db::plainNumber(db::leadingNumber(entry.number));
    QString remarks = entry.remarks;

    db::Transaction tx;
    const int proposed = kind.numberDrawnAtSave ? 0 : static_cast<int>(db::leadingNumber(entry.number));
    const ledger::NumberedVoucher numbered = ledger::InsertNumberedVoucher(
        kind.series, entry.sessionId,
        [&](const QString& voucherNo) {
            const QString drawn = voucherNo.mid(kind.prefixText().size());
            remarks = kind.numberDrawnAtSave ? renumbered(kind, entry.remarks, shown, drawn) : entry.remarks;
            if (!kind.bankHeader)
                return db::insertReturningId(
                    str("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Description) "
                        "VALUES (?, ?, ?, ?) RETURNING VoucherID"),
                    {entry.date, voucherNo, entry.sessionId, remarks});
            return db::insertReturningId(
                str("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, BusinessUnitID, BankId, "
                    "DailyBalancesID, Description) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING VoucherID"),
                {entry.date, voucherNo, entry.sessionId, entry.businessUnitId, entry.bankAccountNo,
                 ledger::GetDailyBalancesID(entry.date), remarks});
        },
        proposed);
    const QString drawn = QString::number(numbered.number);
    insertVoucherLines(kind, numbered.voucherId, entry, kind.numberDrawnAtSave ? shown : QString(),
                       kind.numberDrawnAtSave ? drawn : QString());
    tx.commit();
    result.voucherId = numbered.voucherId;
    result.voucherNo = numbered.voucherNo;
    return result;
}

SaveResult UpdateVoucher(qint64 voucherId, const VoucherEntry& entry, int employeeCode) {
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
    result.refusal = writable(kind, voucherId, employeeCode, "EDIT");
    if (result.refusal != Refusal::None)
        return result;
    if (kind.bankHeader) {
        db::exec(
            str("UPDATE Voucher SET BusinessUnitID = ?, BankId = ?, DailyBalancesID = ?, VoucherDate = ?, "
                "Description = ? WHERE VoucherID = ?"),
            {entry.businessUnitId, entry.bankAccountNo, ledger::GetDailyBalancesID(entry.date), entry.date,
             entry.remarks, voucherId});
    } else {
        const QDate oldDate = db::Recordset::toDate(
            db::scalar(str("SELECT VoucherDate FROM Voucher WHERE VoucherID = ?"), {voucherId}));
        db::exec(str("UPDATE Voucher SET VoucherDate = ?, Description = ? WHERE VoucherID = ?"),
                 {entry.date, entry.remarks, voucherId});
        // A new day means that day's working-date record, or none.
        if (oldDate != entry.date)
            db::exec(str("UPDATE Voucher SET DailyBalancesID = ? WHERE VoucherID = ?"),
                     {ledger::GetDailyBalancesID(entry.date), voucherId});
    }
    ledger::DeleteVoucher(voucherId, false);
    insertVoucherLines(kind, voucherId, entry);
    tx.commit();
    result.voucherId = voucherId;
    result.voucherNo = stored.at(0, str("VoucherNo")).toString();
    return result;
}

Refusal DeleteCurrentVoucher(VoucherKind kind, qint64 voucherId, int employeeCode) {
    db::Transaction tx;
    const Refusal refusal = writable(kindInfo(kind), voucherId, employeeCode, "DELETE");
    if (refusal != Refusal::None)
        return refusal;
    ledger::DeleteVoucher(voucherId, true);
    tx.commit();
    return Refusal::None;
}

} // namespace vouchers
