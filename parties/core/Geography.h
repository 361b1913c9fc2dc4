#pragma once
// What the sales geography's and the carriers' windows read besides their own record: the pick
// lists of regions and areas, and the carrier code a new carrier gets.
#include "frame/core/Refusal.h"
#include "platform/db/Recordset.h"

#include <QVariant>

namespace parties {

// Regions with Discontinue 0, by title (RegionID, RegionTitle).
db::Recordset activeRegions();
// Areas with Discontinue 0 of the region (every region when `region` is null), by title (AreaID,
// AreaTitle).
db::Recordset activeAreas(const QVariant& region);
// The next carrier code: the highest stored code plus one, 1 for the first carrier.
qint64 nextCarrierCode();
// Every stored service company, repeats included, in the order of the table.
db::Recordset serviceCompanies();

} // namespace parties
