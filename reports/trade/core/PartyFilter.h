#pragma once
// The party filter without a window: the lists' queries, the report conditions on the parties'
// view with their bound values, and the criteria pieces. A level with no chosen item stands for
// "all": it narrows nothing.
#include "reports/trade/core/TradeReport.h"

#include <optional>

namespace reports::trade {

struct PartyChoices {
    Choice region;
    Choice area;
    Choice sector;
    Choice partyType;
    Choice party;
};

// ---- The lists -------------------------------------------------------------------------------------

// Regions in use by title; all regions (discontinued too) when `all`.
Statement regionsQuery(bool all = false);
// Areas in use, of the region when one is chosen, by title.
Statement areasQuery(const PartyChoices& choices);
// Sectors in use, of the region's areas and of the area when chosen; by title when `ordered`, else
// by key (the order they were entered).
Statement sectorsQuery(const PartyChoices& choices, bool ordered = false);
// Every party type, discontinued ones too, by title.
Statement partyTypesQuery();
// Active parties of the chosen region, area, sector and (when `byType`) party type, by title.
Statement partiesQuery(const PartyChoices& choices, bool byType = true);
// The search lists' rows: Code, PartyTitle, PartyTypeTitle, PartyID; PartyTitle, PartyCode,
// PartyTypeTitle, PartyID.
Statement partyCodeSearchQuery(const PartyChoices& choices, bool byType = true);
Statement partyNameSearchQuery(const PartyChoices& choices, bool byType = true);

// ---- The reports -----------------------------------------------------------------------------------

// " AND (view.RegionID = ?)" ... for each chosen level, the party type's only when `byType`.
Statement partyConditions(const PartyChoices& choices, const QString& view = QStringLiteral("vw_PartiesInfo"),
                          bool byType = true);
// "Region : ", "Area : ", "Sector : ", "P.Type : ", "Party : " with each chosen level's text.
void addPartyCriteria(CriteriaLine& line, const PartyChoices& choices);

} // namespace reports::trade
