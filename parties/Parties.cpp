/*
 * Ties eight form names to factories, so that a window can be created from its name by code that
 * knows only QWidget and not the form's own class. Each factory creates its form on the heap,
 * passes on the parent it receives and hands back a raw pointer. The lambdas capture nothing, so
 * they stay usable after registerForms has returned.
 */
#include "parties/Parties.h"

#include "frame/core/FormRegistry.h"
#include "parties/frm_AreaInfo.h"
#include "parties/frm_BusinessUnitInfo.h"
#include "parties/frm_CarrierInfo.h"
#include "parties/frm_EmployeesInfo.h"
#include "parties/frm_PartiesInfo.h"
#include "parties/frm_PartyTypeInfo.h"
#include "parties/frm_RegionInfo.h"
#include "parties/frm_SectorInfo.h"

namespace parties {

void registerForms(frame::FormRegistry& registry) {
    // The key is a plain string, so renaming the class does not change it and the compiler cannot
    // spot a mismatch. The spelled-out return type gives all the factories one signature; without
    // it each lambda would return a pointer to its own form class.
    registry.add(QStringLiteral("frm_RegionInfo"),
                 [](QWidget* parent) -> QWidget* { return new frm_RegionInfo(parent); });
    registry.add(QStringLiteral("frm_AreaInfo"),
                 [](QWidget* parent) -> QWidget* { return new frm_AreaInfo(parent); });
    registry.add(QStringLiteral("frm_SectorInfo"),
                 [](QWidget* parent) -> QWidget* { return new frm_SectorInfo(parent); });
    registry.add(QStringLiteral("frm_BusinessUnitInfo"),
                 [](QWidget* parent) -> QWidget* { return new frm_BusinessUnitInfo(parent); });
    registry.add(QStringLiteral("frm_CarrierInfo"),
                 [](QWidget* parent) -> QWidget* { return new frm_CarrierInfo(parent); });
    registry.add(QStringLiteral("frm_PartyTypeInfo"),
                 [](QWidget* parent) -> QWidget* { return new frm_PartyTypeInfo(parent); });
    registry.add(QStringLiteral("frm_PartiesInfo"),
                 [](QWidget* parent) -> QWidget* { return new frm_PartiesInfo(parent); });
    registry.add(QStringLiteral("frm_EmployeesInfo"),
                 [](QWidget* parent) -> QWidget* { return new frm_EmployeesInfo(parent); });
}

} // namespace parties
