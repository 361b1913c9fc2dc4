/*
 * Turns code texts into database ids, and ids back into codes or remarks, with at most one
 * single-value query per call. A code text is parsed to a whole number first, and one that cannot
 * be a code is answered 0 without a query. Results pass through integerOf or textOf, so a null
 * answer reaches the caller as 0 or an empty text; GetCalculateCommission goes through db::toFlag
 * instead.
 */
#include "frame/core/Lookups.h"

#include "platform/db/Db.h"
#include "platform/db/Keys.h"
#include "platform/db/Numbers.h"

#include <optional>

namespace frame {

namespace {

// The argument is bound to the statement's single placeholder, not joined into its text.
QVariant first(const char* sql, const QVariant& argument) {
    return db::scalar(QString::fromLatin1(sql), {argument});
}

// 0 doubles as the not-found answer of the id lookups, the same value they return for an unusable
// code.
qint64 integerOf(const QVariant& value) {
    return value.isNull() ? 0 : value.toLongLong();
}

QString textOf(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

// The codes are integer columns: PostgreSQL refuses to compare one with a text that is no number,
// or with a number past the column's range, and no such text can match, so it is not sent at all.
std::optional<qint64> wholeCode(const QString& code) {
    bool ok = false;
    // toInt limits the value to 32 bits: " 42 " gives 42, while an empty text, "12.5" and
    // "3000000000" fail and give no code.
    const int value = code.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

qint64 GetPartyID(const QString& partyCode) {
    const auto code = wholeCode(partyCode);
    if (!code)
        return 0;
    return integerOf(first("SELECT PartyID FROM gen_PartiesInfo WHERE PartyCode = ?", *code));
}

QString GetPartyCode(qint64 partyId) {
    return textOf(first("SELECT PartyCode FROM gen_PartiesInfo WHERE PartyID = ?", partyId));
}

qint64 GetEmployeeID(const QString& employeeCode) {
    const auto code = wholeCode(employeeCode);
    if (!code)
        return 0;
    return integerOf(first("SELECT EmployeeID FROM Employees WHERE EmployeeCode = ?", *code));
}

QString GetEmployeeCode(qint64 employeeId) {
    return textOf(first("SELECT EmployeeCode FROM Employees WHERE EmployeeID = ?", employeeId));
}

qint64 GetTransporterID(const QString& carrierCode) {
    const auto code = wholeCode(carrierCode);
    if (!code)
        return 0;
    return integerOf(first("SELECT TransporterID FROM gen_CarrierInfo WHERE CarrierCode = ?", *code));
}

QString GetCarrierCode(qint64 transporterId) {
    return textOf(first("SELECT CarrierCode FROM gen_CarrierInfo WHERE TransporterID = ?", transporterId));
}

qint64 GetProductID(const QString& productCode) {
    // Product codes are whole numbers; "12.5" names none of them.
    const std::optional<qint64> code = db::leadingKey(productCode);
    // The test for a missing code has to come first, since the second test reads the value.
    if (!code || !db::isStorableKey(*code))
        return 0;
    return integerOf(first("SELECT ProductID FROM gen_ProductsInfo WHERE ProductCode = ?", *code));
}

QString GetProductCode(qint64 productId) {
    return textOf(first("SELECT ProductCode FROM gen_ProductsInfo WHERE ProductID = ?", productId));
}

qint64 GetPartyIDByAccount(db::AccountNo accountNo) {
    // A number that isStorableKey refuses is answered without a query: 0 here, an empty text in
    // GetAccountRemarks.
    if (!db::isStorableKey(accountNo))
        return 0;
    return integerOf(first("SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo = ?", accountNo));
}

bool GetCalculateCommission(qint64 productId) {
    return db::toFlag(
        first("SELECT CalculateCommission FROM gen_ProductsInfo WHERE ProductID = ?", productId));
}

QString GetSectorRemarks(qint64 sectorId) {
    return textOf(first("SELECT Description AS Remarks FROM gen_SectorInfo WHERE SectorID = ?", sectorId));
}

QString GetAccountRemarks(db::AccountNo accountNo) {
    if (!db::isStorableKey(accountNo))
        return {};
    return textOf(first("SELECT Description AS Remarks FROM Accounts WHERE AccountNo = ?", accountNo));
}

} // namespace frame
