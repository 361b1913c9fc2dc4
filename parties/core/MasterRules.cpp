/*
 * Declares which fields of eight kinds of master record must be filled in, and the message that
 * goes with each. Every function returns a fresh list whose entries pair a column and its kind,
 * Text or Key, with a message, a caption and a widget name. Nothing is checked here; the lists are
 * only data for the caller. Columns and widgets are named by strings, so a renamed one must be
 * changed here by hand.
 */
#include "parties/core/MasterRules.h"

namespace parties {

namespace {

using frame::Required;

// A pointer to the frame's function, used as a short name. Default arguments do not work through a
// pointer, so every entry has to spell out all five.
constexpr auto rule = &frame::requiredValue;
constexpr const char* kSave = "Save Validation";
constexpr const char* kRepeated = "Repetation Discouraged";

} // namespace

QList<frame::RequiredValue> regionRequired() {
    return {rule("RegionTitle", Required::Text, " Please Enter The Region Title ", kSave, "txt_Name")};
}

// Both this list and the sector's caption their parent key with kRepeated, while their titles use
// kSave.
QList<frame::RequiredValue> areaRequired() {
    return {rule("RegionID", Required::Key, "Please Select a Valid Region", kRepeated, "dbc_Region"),
            rule("AreaTitle", Required::Text, " Please Enter The Area Title ", kSave, "txt_Title")};
}

QList<frame::RequiredValue> sectorRequired() {
    return {rule("SectorTitle", Required::Text, " Please Enter The Sector Title ", kSave, "txt_Title"),
            rule("AreaID", Required::Key, "Please Select a Valid Area", kRepeated, "")};
}

// The party needs its own AreaID as well as a SectorID, although a sector record requires an area
// too.
QList<frame::RequiredValue> partyRequired() {
    return {rule("PartyCode", Required::Key, " Please Enter The Party Code ", kSave, "txt_Code"),
            rule("PartyTitle", Required::Text, " Please Enter The Party Name ", kSave, "txt_Title"),
            rule("AreaID", Required::Key, " Please Select a Valid Area  ", kSave, "dbc_Area"),
            rule("SectorID", Required::Key, " Please Select a Valid Sector ", kSave, "dbc_Sector"),
            rule("PartyTypeID", Required::Key, " Please Select a Valid Party Type ", kSave, "dbc_PartyType")};
}

// CarrierCode is a Key although its widget is a txt_ one, in line with the integer that
// nextCarrierCode returns. ServiceCompany is Text although it has a dbc_ widget, because the
// carrier stores the company's name and not an id, as serviceCompanies shows.
QList<frame::RequiredValue> carrierRequired() {
    return {rule("CarrierCode", Required::Key, " Please Enter The Carrier Code ", kSave, "txt_code"),
            rule("CarrierTitle", Required::Text, " Please Enter Carrier Title ", kSave, "txt_carrier"),
            rule("ServiceCompany", Required::Text, " Please Enter / Select Service Company ", kSave,
                 "dbc_servicecompany"),
            rule("ContactPerson", Required::Text, " Please Enter Contact Person Name ", kSave,
                 "txt_ContactPerson")};
}

// The unit's type is required as Text held in the record itself, whereas a party refers to its
// type by key.
QList<frame::RequiredValue> businessUnitRequired() {
    return {
        rule("BusinessUnitTitle", Required::Text, " Please Enter The Business Unit Title ", "", "txt_Name"),
        rule("BusinessUnitType", Required::Text, " Please Enter The Business Unit Type ", "", "txt_Type")};
}

QList<frame::RequiredValue> partyTypeRequired() {
    return {rule("PartyTypeTitle", Required::Text, " Please Enter The Party Type Title ", kSave, "txt_Name")};
}

QList<frame::RequiredValue> employeeRequired() {
    return {
        rule("EmployeeName", Required::Text, " Please Enter The Employee Name ", kSave, "txt_Title"),
        rule("StaffGroupID", Required::Key, " Please Select Staff Group ", kSave, "dbc_StaffGroup"),
        rule("BusinessUnitID", Required::Key, " Please Select Business Unit ", kSave, "dbc_BusinessUnit")};
}

} // namespace parties
