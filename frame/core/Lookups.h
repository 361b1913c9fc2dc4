#pragma once
// Codes that users type, translated to the keys the tables link by, and back; and the Urdu titles
// the report forms print. Each is one query on the shared connection; a row that is not there (or a
// NULL column) gives 0, the empty text or false. Database errors reach the caller as db::DbError.
#include "platform/db/Keys.h"

#include <QString>

namespace frame {

// Party and employee codes are whole numbers: a code that is not one finds no row.
qint64 GetPartyID(const QString& partyCode);
QString GetPartyCode(qint64 partyId);
qint64 GetEmployeeID(const QString& employeeCode);
QString GetEmployeeCode(qint64 employeeId);
qint64 GetTransporterID(const QString& carrierCode);
QString GetCarrierCode(qint64 transporterId);
// The product code is read for the number it begins with: "12abc" looks up 12, "abc" looks up 0.
qint64 GetProductID(const QString& productCode);
QString GetProductCode(qint64 productId);
qint64 GetPartyIDByAccount(db::AccountNo accountNo);
bool GetCalculateCommission(qint64 productId);
// The sector's and the account's Urdu titles.
QString GetSectorRemarks(qint64 sectorId);
QString GetAccountRemarks(db::AccountNo accountNo);

} // namespace frame
