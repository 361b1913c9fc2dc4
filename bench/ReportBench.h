#pragma once
// The filters a report window starts with on the current session: From its first day, To the
// working date, two decimals.
#include "frame/core/AppSettings.h"
#include "frame/core/ReportFilters.h"

namespace bench {

inline frame::ReportFilters sessionFilters() {
    const auto& s = frame::AppSettings;
    frame::ReportFilters f;
    f.sessionId = s.SessionID;
    f.sessionTitle = s.SessionTitle;
    f.from = s.SessionFrom;
    f.to = s.WorkingDate;
    f.decimals = 2;
    return f;
}

} // namespace bench
