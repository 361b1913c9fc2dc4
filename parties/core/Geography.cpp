/*
 * Reads the lists that the geography and carrier windows offer and gets the number for a new
 * carrier. Each function builds its result anew when called and keeps nothing between calls, so a
 * window that needs current rows has to call again.
 */
#include "parties/core/Geography.h"

#include "frame/core/MasterRecords.h"

namespace parties {

db::Recordset activeRegions() {
    return db::Recordset::open(QStringLiteral(
        "SELECT RegionID, RegionTitle FROM gen_RegionInfo WHERE Discontinue = 0 ORDER BY RegionTitle"));
}

db::Recordset activeAreas(const QVariant& region) {
    // A null region needs its own query without the filter: bound as a parameter, NULL would match
    // no row, because RegionID = NULL is not true in SQL.
    if (region.isNull())
        return db::Recordset::open(QStringLiteral(
            "SELECT AreaID, AreaTitle FROM gen_AreaInfo WHERE Discontinue = 0 ORDER BY AreaTitle"));
    // A region that is not null but cannot be read as a number becomes 0 here, so it filters on
    // RegionID 0 and does not fall back to the full list.
    return db::Recordset::open(QStringLiteral("SELECT AreaID, AreaTitle FROM gen_AreaInfo "
                                              "WHERE Discontinue = 0 AND RegionID = ? ORDER BY AreaTitle"),
                               {region.toLongLong()});
}

qint64 nextCarrierCode() {
    return frame::nextNumber(QStringLiteral("gen_CarrierInfo"), QStringLiteral("CarrierCode"));
}

// Unlike the region and area lists, this one has no Discontinue filter. TransporterID only sets
// the order; the caller gets the name alone.
db::Recordset serviceCompanies() {
    return db::Recordset::open(
        QStringLiteral("SELECT ServiceCompany FROM gen_CarrierInfo ORDER BY TransporterID"));
}

} // namespace parties
