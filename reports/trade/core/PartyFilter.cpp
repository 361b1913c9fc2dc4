/*
 * Builds the SQL that fills the party filter's lists, the conditions that narrow a query to the
 * chosen levels, and the printed criteria text. The party lists and the reports share
 * partyConditions, so a level narrows both by the same test. Keys travel as bound values beside
 * the text, so each piece is added together with its value to keep the placeholders in step.
 */
#include "reports/trade/core/PartyFilter.h"
#include "platform/db/Literals.h"

namespace reports::trade {

namespace {

using db::str;

// The party itself is passed empty, so a list still offers the other parties after one is chosen.
void narrowParties(Statement& s, const PartyChoices& c, bool byType) {
    s.add(partyConditions({c.region, c.area, c.sector, c.partyType, {}}, str("vw_PartiesInfo"), byType));
}

} // namespace

Statement regionsQuery(bool all) {
    return {all ? str("SELECT RegionID, RegionTitle FROM gen_RegionInfo ORDER BY RegionTitle, RegionID")
                : str("SELECT RegionID, RegionTitle FROM gen_RegionInfo WHERE Discontinue = 0 "
                      "ORDER BY RegionTitle, RegionID"),
            {}};
}

Statement areasQuery(const PartyChoices& c) {
    Statement s{str("SELECT AreaID, AreaTitle FROM gen_AreaInfo WHERE Discontinue = 0"), {}};
    if (c.region)
        s.add(str(" AND gen_AreaInfo.RegionID = ?"), {*c.region.key});
    s.add(str(" ORDER BY AreaTitle, AreaID"));
    return s;
}

Statement sectorsQuery(const PartyChoices& c, bool ordered) {
    Statement s{str("SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE Discontinue = 0"), {}};
    // Sectors are matched to a region through their area. With an area chosen too, both tests
    // apply, so an area outside the region yields no sectors.
    if (c.region)
        s.add(str(" AND gen_SectorInfo.AreaID IN (SELECT AreaID FROM gen_AreaInfo WHERE RegionID = ?)"),
              {*c.region.key});
    if (c.area)
        s.add(str(" AND gen_SectorInfo.AreaID = ?"), {*c.area.key});
    s.add(ordered ? str(" ORDER BY SectorTitle, SectorID") : str(" ORDER BY SectorID"));
    return s;
}

Statement partyTypesQuery() {
    return {str("SELECT PartyTypeID, PartyTypeTitle FROM gen_PartyTypesInfo ORDER BY PartyTypeTitle, "
                "PartyTypeID"),
            {}};
}

Statement partiesQuery(const PartyChoices& c, bool byType) {
    Statement s{str("SELECT PartyID, PartyTitle FROM vw_PartiesInfo WHERE (Discontinue = 0)"), {}};
    narrowParties(s, c, byType);
    s.add(str(" ORDER BY vw_PartiesInfo.PartyTitle, vw_PartiesInfo.PartyID"));
    return s;
}

// No order is set here, unlike partiesQuery.
Statement partyCodeSearchQuery(const PartyChoices& c, bool byType) {
    Statement s{str("SELECT PartyCode AS Code, PartyTitle, PartyTypeTitle, PartyID FROM vw_PartiesInfo "
                    "WHERE (Discontinue = 0)"),
                {}};
    narrowParties(s, c, byType);
    return s;
}

Statement partyNameSearchQuery(const PartyChoices& c, bool byType) {
    Statement s{str("SELECT PartyTitle, PartyCode, PartyTypeTitle, PartyID FROM vw_PartiesInfo "
                    "WHERE (Discontinue = 0)"),
                {}};
    narrowParties(s, c, byType);
    return s;
}

// Yields only " AND" pieces, so the caller's text must already hold a condition. Region 3 and
// sector 8 give " AND (vw_PartiesInfo.RegionID = ?) AND (vw_PartiesInfo.SectorID = ?)" with 3, 8
// bound; no choice gives nothing.
Statement partyConditions(const PartyChoices& c, const QString& view, bool byType) {
    Statement s;
    const auto add = [&](const Choice& choice, const char* column) {
        // The view and column go into the text itself, as a placeholder can stand only for a
        // value.
        if (choice)
            s.add(QStringLiteral(" AND (%1.%2 = ?)").arg(view, str(column)), {*choice.key});
    };
    add(c.region, "RegionID");
    add(c.area, "AreaID");
    add(c.sector, "SectorID");
    if (byType)
        add(c.partyType, "PartyTypeID");
    add(c.party, "PartyID");
    return s;
}

void addPartyCriteria(CriteriaLine& line, const PartyChoices& c) {
    const auto add = [&](const Choice& choice, const char* label) {
        if (choice)
            line.add(str(label), choice.text);
    };
    add(c.region, "Region : ");
    add(c.area, "Area : ");
    add(c.sector, "Sector : ");
    // Printed whenever chosen, even if the query was built with byType false.
    add(c.partyType, "P.Type : ");
    add(c.party, "Party : ");
}

} // namespace reports::trade
