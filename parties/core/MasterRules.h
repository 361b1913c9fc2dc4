#pragma once
// The validation lists of the parties' master tables: what each write of a row must carry, with the
// window's message, title and focus. The windows check them in their order and every insert and
// update checks them again inside its transaction, so a second program meets them too.
#include "frame/core/MasterRecords.h"

namespace parties {

QList<frame::RequiredValue> regionRequired();       // gen_RegionInfo
QList<frame::RequiredValue> areaRequired();         // gen_AreaInfo
QList<frame::RequiredValue> sectorRequired();       // gen_SectorInfo
QList<frame::RequiredValue> partyRequired();        // gen_PartiesInfo
QList<frame::RequiredValue> carrierRequired();      // gen_CarrierInfo
QList<frame::RequiredValue> businessUnitRequired(); // gen_BusinessUnitsInfo
QList<frame::RequiredValue> partyTypeRequired();    // gen_PartyTypesInfo
QList<frame::RequiredValue> employeeRequired();     // Employees

} // namespace parties
