/*
 * Answers the questions the party type, party and employee windows put to the database: what their
 * pick lists hold, which code comes next, whether an account may be made and whether a row may be
 * deleted. Guards answer the first refusal that applies, or nothing when the way is clear, so the
 * order of tests decides which message the user sees. A party's account goes through
 * createPartyAccount(), which repeats the checks a window can make beforehand and writes only
 * after the last of them. Code numbers are worked out by reading the highest one in use, and
 * markEmployeeCode() then records the employee code that was given.
 */
#include "parties/core/PartyRecords.h"

#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/OwnAccounts.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"

#include <algorithm>

namespace parties {

using frame::MessageIcon;
using frame::Refusal;

namespace {

using db::sql;

// A null result reads as 0. MAX over no rows is NULL in SQL, so a caller that adds 1 gets 1 for an
// empty table, and a NULL account number reads as 0.
qint64 number(const char* text, const QVariantList& params = {}) {
    const QVariant value = db::scalar(sql(text), params);
    return value.isNull() ? 0 : value.toLongLong();
}

const QString kDeleteTitle = QStringLiteral("Delete Confirmation");

// Shared by the party and employee guards; owner is the word put into the message, "Party" or
// "Employee". Postings are tested before the opening balance, so an account with both answers with
// the postings.
std::optional<Refusal> accountRefusal(db::AccountNo account, const QString& owner, const QString& name) {
    if (ledger::AccountHasVoucherLines(account))
        return Refusal{QStringLiteral("This %1 Account is Used in Accounts Vouchers...").arg(owner),
                       kDeleteTitle,
                       MessageIcon::Critical,
                       {}};
    if (ledger::AccountHasOpening(account))
        return Refusal{
            // The three values go in with a single arg() call, which replaces them in one pass.
            // Chained calls would treat a "%1" inside a person's name as another place to fill.
            QStringLiteral("Information.....!  This %1 Account (%2 - %3)  Have Some Opening Balance. "
                           "So! Please First Delete its Opening Balance from Accounts Opening "
                           "Balances Form and Then Try Again Later..... ")
                .arg(owner, QString::number(account), name.trimmed()),
            kDeleteTitle,
            MessageIcon::Critical,
            {}};
    return std::nullopt;
}

} // namespace

// A const at namespace scope is normally private to its source file. The extern declaration in the
// header, seen first, is what lets other files link to this text and to kAccountTaken.
const QString kTypeAccountNotGeneral = QStringLiteral(
    "Please Select a General Account for This Party Type, its Parties' Accounts Stand Under It....");

const QString kAccountTaken = QStringLiteral("Current Account No. is Already Available In Accounts, Do You "
                                             "Want To Associate This Party To Current Account");

db::Recordset activePartyTypes() {
    return db::Recordset::open(sql("SELECT PartyTypeID, PartyTypeTitle FROM gen_PartyTypesInfo "
                                   "WHERE Discontinue = 0 ORDER BY PartyTypeTitle"));
}

db::Recordset activeSectors(const QVariant& area) {
    // A null area needs its own statement: in SQL, AreaID = NULL is true for no row, so binding
    // the null would give an empty list instead of every active sector.
    if (area.isNull())
        return db::Recordset::open(sql("SELECT SectorID, SectorTitle FROM gen_SectorInfo "
                                       "WHERE Discontinue = 0 ORDER BY SectorTitle"));
    return db::Recordset::open(sql("SELECT SectorID, SectorTitle FROM gen_SectorInfo "
                                   "WHERE Discontinue = 0 AND AreaID = ? ORDER BY SectorTitle"),
                               {area.toLongLong()});
}

// The types have no table of their own here. They are gathered from the parties' rows,
// discontinued parties included, so a type is listed as long as some party carries it.
db::Recordset businessTypes() {
    return db::Recordset::open(sql("SELECT DISTINCT BusinessType FROM gen_PartiesInfo "
                                   "WHERE BusinessType IS NOT NULL AND BusinessType <> ''"));
}

db::Recordset activeStaffGroups() {
    return db::Recordset::open(sql("SELECT StaffGroupID, StaffGroupTitle FROM gen_StaffGroups "
                                   "WHERE Discontinue = 0 ORDER BY StaffGroupTitle"));
}

db::Recordset activeBusinessUnits() {
    return db::Recordset::open(sql("SELECT BusinessUnitID, BusinessUnitTitle FROM gen_BusinessUnitsInfo "
                                   "WHERE Discontinue = 0 ORDER BY BusinessUnitTitle"));
}

qint64 nextPartyCode(bool bySector, const QVariant& sector) {
    // Asking by sector without a sector falls back to the highest code of all parties. One above
    // that maximum can't be held by another party, so this path needs no search.
    if (!bySector || sector.isNull())
        return number("SELECT MAX(PartyCode) FROM gen_PartiesInfo") + 1;
    // With 120 as the sector's highest code and 121 and 122 held by parties of other sectors, the
    // loop below steps to 123. Nothing is reserved: until the party is saved, a second caller can
    // be given the same code.
    qint64 code =
        number("SELECT MAX(PartyCode) FROM gen_PartiesInfo WHERE SectorID = ?", {sector.toLongLong()}) + 1;
    // Codes are unique over all parties: the next free one after the sector's highest.
    while (number("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyCode = ?", {code}) > 0)
        ++code;
    return code;
}

qint64 nextEmployeeCode() {
    // The highest of three sources counts, because a code may survive in only one of them. With 14
    // in Employees, 17 in LoginInfo and 20 in EmployeeCodeMark the next code is 21; with nothing
    // in any of them it is 1.
    const qint64 highest = std::max({number("SELECT MAX(EmployeeCode) FROM Employees"),
                                     number("SELECT MAX(EmployeeCode) FROM LoginInfo"),
                                     number("SELECT MAX(HighestCode) FROM EmployeeCodeMark")});
    return highest + 1;
}

void markEmployeeCode(qint64 code) {
    // The code is bound twice, as the new value and as the limit. The condition lets the mark only
    // rise: with 20 stored, 18 changes nothing and 21 replaces it.
    db::exec(sql("UPDATE EmployeeCodeMark SET HighestCode = ? WHERE HighestCode < ?"), {code, code});
}

std::optional<Refusal> newPartyAccountRefusal(const PartyAccount& account) {
    // In both cases no account would be made under this number, so there is nothing to refuse. A
    // caller that must know whether the number is taken has to ask separately, as
    // createPartyAccount() does.
    if (account.number <= 0 || ledger::AccountExists(account.number))
        return std::nullopt;
    // The type's account is looked at before the title, so when both are wrong the user is sent to
    // the party type first.
    if (!ledger::IsGeneralAccount(ledger::GetPartyTypeAccount(account.partyTypeId)))
        return Refusal{
            QStringLiteral("The Account of This Party Type is Not a General Account, So the Party's "
                           "Account Can Not be Made Under It...."),
            QStringLiteral("Save Validation"), MessageIcon::Information, QStringLiteral("dbc_PartyType")};
    return ledger::AccountTitleRefusal(account.title, account.number, false, QStringLiteral("txt_Title"));
}

const QList<frame::TextColumn>& partyTexts() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Each entry holds the column, the most characters it takes, the name shown to
    // the user and the control to focus. The column names don't always match the captions: Address
    // holds the party's name in Urdu.
    static const QList<frame::TextColumn> texts{
        {sql("PartyTitle"), 100, sql("Party Name"), sql("txt_Title")},
        {sql("Address"), 150, sql("Name In Urdu"), sql("txt_Address")},
        {sql("BusinessType"), 100, sql("Business"), sql("dbc_Business")},
        {sql("City"), 50, sql("City"), sql("txt_City")},
        {sql("Country"), 50, sql("Country"), sql("txt_Country")},
        {sql("NICNO"), 20, sql("NIC No"), sql("txt_NICNo")},
        {sql("MobilePhone"), 20, sql("Mobile No"), sql("txt_Mobile")},
        {sql("Email"), 30, sql("Email Add"), sql("txt_Email")},
        {sql("HomePhone"), 20, sql("Home Phone"), sql("txt_Phone")},
        {sql("Description"), 100, sql("Remarks"), sql("txt_Notes")}};
    return texts;
}

const QList<frame::TextColumn>& employeeTexts() {
    static const QList<frame::TextColumn> texts{
        {sql("EmployeeName"), 50, sql("Employee Name"), sql("txt_Title")},
        {sql("Address"), 200, sql("Address"), sql("txt_Address")},
        {sql("City"), 50, sql("City"), sql("txt_City")},
        {sql("Country"), 50, sql("Country"), sql("txt_Country")},
        {sql("NICNO"), 20, sql("NIC No"), sql("txt_NICNo")},
        {sql("MobilePhone"), 20, sql("Mobile No"), sql("txt_Mobile")},
        {sql("Email"), 30, sql("Email Add"), sql("txt_Email")},
        {sql("HomePhone"), 20, sql("Home Phone"), sql("txt_Phone")},
        {sql("Description"), 200, sql("Remarks"), sql("txt_Notes")}};
    return texts;
}

std::optional<Refusal> partyAccountTextRefusal(const QString& title, const QString& urduName) {
    // Both texts are trimmed before they are measured, so blanks at the ends don't count. An Urdu
    // name of 120 characters fits the party's own column of 150 but is refused here, where the
    // limit is 100.
    return frame::textRefusal(
        {{sql("AccountTitle"), 100, sql("Party Name"), sql("txt_Title")},
         {sql("Description"), 100, sql("Name In Urdu"), sql("txt_Address")}},
        {{sql("AccountTitle"), title.trimmed()}, {sql("Description"), urduName.trimmed()}});
}

std::optional<Refusal> createPartyAccount(const PartyAccount& account) {
    if (account.number <= 0)
        return std::nullopt;
    // Tested again at the time of writing, since the number may have been taken after the window
    // looked. An existing account is accepted only with the user's agreement in associate, and
    // then it is left as it is.
    if (ledger::AccountExists(account.number))
        return account.associate
                   ? std::nullopt
                   : std::optional<Refusal>(Refusal{kAccountTaken, {}, MessageIcon::Question, {}});
    // Both refusals have to come before CreateOwnAccount(), so that a refused party leaves no
    // account behind.
    if (auto refused = partyAccountTextRefusal(account.title, account.urduName))
        return refused;
    if (auto refused = newPartyAccountRefusal(account))
        return refused;
    // The new account is placed under the account of the party's type, the same one
    // newPartyAccountRefusal() has just found to be a General account.
    ledger::CreateOwnAccount({account.number, account.title, account.urduName,
                              ledger::GetPartyTypeAccount(account.partyTypeId), account.sessionId});
    return std::nullopt;
}

db::AccountNo storedPartyAccount(qint64 partyId) {
    return number("SELECT AccountNo FROM gen_PartiesInfo WHERE PartyID = ?", {partyId});
}

db::AccountNo storedEmployeeAccount(qint64 employeeId) {
    return number("SELECT AccountNo FROM Employees WHERE EmployeeID = ?", {employeeId});
}

std::optional<Refusal> partyTypeInUse(qint64 partyTypeId) {
    // Discontinued parties count too, so a type stays in use until no party row names it.
    if (number("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTypeID = ?", {partyTypeId}) > 0)
        return Refusal{QStringLiteral("This Party Type is Used in Parties Information..."),
                       kDeleteTitle,
                       MessageIcon::Critical,
                       {}};
    return std::nullopt;
}

std::optional<Refusal> partyDeleteRefusal(qint64 partyId, const QString& name) {
    // The cash party is tested first and is refused whatever its account holds.
    if (number("SELECT COUNT(*) FROM gen_AppConfig WHERE CashPartyID = ?", {partyId}) > 0)
        return Refusal{QStringLiteral("Can Not Deltete the NET CASH SALE PARTY."),
                       QStringLiteral("Delete Validation"),
                       MessageIcon::Information,
                       {}};
    const db::AccountNo account = storedPartyAccount(partyId);
    return accountRefusal(account, QStringLiteral("Party"), name);
}

std::optional<Refusal> employeeDeleteRefusal(qint64 employeeId, const QString& name) {
    const qint64 code = number("SELECT EmployeeCode FROM Employees WHERE EmployeeID = ?", {employeeId});
    // An administrator also has a log-in, so this test must stand before the general one below;
    // otherwise the user would be told to remove the administrator's log-in.
    if (number("SELECT COUNT(*) FROM LoginInfo WHERE EmployeeCode = ? AND IsAdministrator = 1", {code}) > 0)
        return Refusal{QStringLiteral("Can Not Delete the Administrator Account."),
                       QStringLiteral("Delete Validation"),
                       MessageIcon::Information,
                       {}};
    if (number("SELECT COUNT(*) FROM LoginInfo WHERE EmployeeCode = ?", {code}) > 0)
        return Refusal{QStringLiteral("This Employee has a Log-in. Please First Remove the Log-in and Then "
                                      "Try Again..."),
                       kDeleteTitle,
                       MessageIcon::Critical,
                       {}};
    if (auto refused = accountRefusal(storedEmployeeAccount(employeeId), QStringLiteral("Employee"), name))
        return refused;
    // Sales documents name the employee by EmployeeID while log-ins use EmployeeCode, which is why
    // the code is read at the top and the ID is used here.
    if (number("SELECT COUNT(*) FROM data_SalesInfo WHERE EmployeeID = ?", {employeeId}) > 0)
        return Refusal{QStringLiteral("This Employee is Used in System Vouchers..."),
                       kDeleteTitle,
                       MessageIcon::Critical,
                       {}};
    return std::nullopt;
}

} // namespace parties
