#pragma once
// The filters a report window starts with on the current session: From its first day, To the
// working date, two decimals.
#include "bench/BenchRun.h"
#include "frame/core/AppSettings.h"
#include "frame/core/ReportFilters.h"
#include "platform/report/Report.h"

#include <functional>
#include <memory>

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

// A report's timings as its window meets them: its query alone (`query`, in ms), the report made and
// shown to its first page, that page alone (the layout begun again; compared with the query) and
// every page laid out. `pages` and `rows` are set as they run.
inline std::vector<Operation> pageOperations(const QString& name, std::function<double()> query,
                                             std::function<std::unique_ptr<report::Report>()> make,
                                             int& pages, int& rows) {
    auto firstPage = std::make_shared<double>(0);
    return {
        {name + QStringLiteral(": query"), std::move(query)},
        {name + QStringLiteral(": made, first page shown"),
         [make, firstPage, &rows] {
             std::unique_ptr<report::Report> rpt;
             const double ms = timed([&] {
                 rpt = make();
                 if (!rpt || !rpt->pageReady(0))
                     qFatal("the report has no page");
             });
             rows = rpt->rows().rowCount();
             rpt->setReportTitle(rpt->reportTitle());
             *firstPage = timed([&] { rpt->pageReady(0); });
             return ms;
         },
         20, 0},
        {name + QStringLiteral(": first page alone"), [firstPage] { return *firstPage; }, 20, 0},
        {name + QStringLiteral(": every page laid out"),
         [make, &pages] {
             std::unique_ptr<report::Report> rpt = make();
             rpt->pageReady(0);
             rpt->setReportTitle(rpt->reportTitle());
             return timed([&] { pages = rpt->pageCount(); });
         }},
    };
}

} // namespace bench
