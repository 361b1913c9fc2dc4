#pragma once
// What the party type, party and employee windows read and write besides their own row: the pick
// lists, the codes a new party or employee gets, the party's account rows and the delete guards.
// Nothing here asks the user; a guard answers a Refusal. Database errors reach the caller.
#include "frame/core/MasterRecords.h"
#include "frame/core/Refusal.h"
#include "platform/db/Keys.h"
#include "platform/db/Recordset.h"

#include <QVariant>
#include <optional>

namespace parties {

// ---- Pick lists (key, title; active rows by title) ------------------------------------------------
db::Recordset activePartyTypes();                  // PartyTypeID, PartyTypeTitle
db::Recordset activeSectors(const QVariant& area); // SectorID, SectorTitle; every area when null
db::Recordset businessTypes();                     // BusinessType, distinct
db::Recordset activeStaffGroups();                 // StaffGroupID, StaffGroupTitle
db::Recordset activeBusinessUnits();               // BusinessUnitID, BusinessUnitTitle

// ---- Codes ----------------------------------------------------------------------------------------

// A new party's code: one above the highest code of all parties; by sector, one above the highest
// code of the sector's parties (1 for a sector without any), stepping past codes other parties hold.
qint64 nextPartyCode(bool bySector, const QVariant& sector);

// A new employee's code: one above the highest code ever given, log-ins included, so that a deleted
// employee's code (and the log-in and rights kept under it) never passes to someone else.
qint64 nextEmployeeCode();
// Keeps the highest code given; inside the employee's insert.
void markEmployeeCode(qint64 code);

// ---- What the rows' text columns take ------------------------------------------------------------
const QList<frame::TextColumn>& partyTexts();
const QList<frame::TextColumn>& employeeTexts();

// ---- A party's account ------------------------------------------------------------------------------

struct PartyAccount {
    db::AccountNo number = 0;
    int partyTypeId = 0;
    QString title;
    QString urduName;
    int sessionId = 0;
    bool associate = false; // the user agreed to share an account that exists
};

// Why the party's own account may not be made under this number: its type's account is not a
// General account, or another account holds the party's name as its title. Nothing while the
// number is taken (the party then shares that account) or not above 0.
std::optional<frame::Refusal> newPartyAccountRefusal(const PartyAccount& account);

// Inside the party's insert: its account and zero opening, unless it shares an existing account.
// A number taken since the user was asked answers a refusal (kAccountTaken) and writes nothing, and
// so does what newPartyAccountRefusal() refuses.
std::optional<frame::Refusal> createPartyAccount(const PartyAccount& account);
// The party's name and Urdu name are its account's title and Urdu title, whose columns hold fewer
// characters than the party's Urdu name: why the account can't take them, or nothing.
std::optional<frame::Refusal> partyAccountTextRefusal(const QString& title, const QString& urduName);
extern const QString kAccountTaken;
// A party type's account must be a General account: accounts stand under it.
extern const QString kTypeAccountNotGeneral;

// The party's own account number as stored.
db::AccountNo storedPartyAccount(qint64 partyId);
db::AccountNo storedEmployeeAccount(qint64 employeeId);

// ---- Delete guards -------------------------------------------------------------------------------

std::optional<frame::Refusal> partyTypeInUse(qint64 partyTypeId);
// The configured cash party, and the account's postings and opening.
std::optional<frame::Refusal> partyDeleteRefusal(qint64 partyId, const QString& name);
// A log-in (the administrator's among them), the account's postings and opening, the documents.
std::optional<frame::Refusal> employeeDeleteRefusal(qint64 employeeId, const QString& name);

} // namespace parties

namespace parties {

// What a new party's or employee's city and e-mail start with.
inline const char* const kDefaultCity = "Multan";
inline const char* const kDefaultEmailSuffix = "@gmail.com";

} // namespace parties
