#pragma once
// What every party, trade and stock report window shares in its description.
#include "frame/forms/CriteriaForm.h"

namespace reports::trade {

// Described as every report window is.
inline frame::FormSpec tradeSpec(const char* name, const char* caption, const char* menuKey) {
    return frame::reportFormSpec(name, caption, menuKey);
}

// No session, business unit or decimals; Show is the default button where there are dates. The
// window chooses the rest.
inline frame::CriteriaSpec
tradeCriteria(const char* heading, bool dates = true,
              frame::CriteriaSpec::FromDefault from = frame::CriteriaSpec::FromDefault::SessionStart) {
    frame::CriteriaSpec criteria;
    criteria.heading = QString::fromUtf8(heading);
    criteria.session = false;
    criteria.businessUnit = false;
    criteria.decimals = false;
    criteria.requireSession = false;
    criteria.dates = dates;
    criteria.enterShows = dates;
    criteria.fromDefault = from;
    criteria.fromWithoutSession = from;
    return criteria;
}

} // namespace reports::trade
