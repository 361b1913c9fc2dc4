// Times what a report's pages cost beside its rows, on a generated book: for every party's ledger
// detail and summary and the outstandings detail over the current session, the report's query alone
// (its rows read as the report reads them), the report made and its first page laid out as the viewer
// shows it, that first page alone, and the whole report laid out (per page).
//
//   bench_pages FILE.db | --pg "host=…;port=…;user=…;database=…" [--repeat N]
//
// Exits with 3 when a report's first page takes more than 1.2 times its query and the layout of that
// page, or laying out the whole report more than 0.2 ms a page.
#include "bench/BenchRun.h"
#include "platform/report/Report.h"
#include "reports/trade/core/PartyBalances.h"
#include "reports/trade/core/PartyLedger.h"

#include <QGuiApplication>

namespace {

using bench::out;
using reports::trade::Statement;

struct PagedReport {
    QString name;
    Statement query;
    std::function<std::unique_ptr<report::Report>()> make;
};

} // namespace

int main(int argc, char** argv) {
    // The layout measures its texts with the fonts of a (window-less) application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::ReportBenchArgs run;
    if (const int failed = bench::openReportBench("bench_pages", {}, 0, run))
        return failed;
    const int repeat = run.options.repeat > 0 ? run.options.repeat : 3;
    try {
        const auto& s = frame::AppSettings;
        const reports::trade::PartyPeriod period{{}, s.SessionFrom, s.WorkingDate};
        using reports::trade::LedgerChoice;
        const std::vector<PagedReport> reports{
            {QStringLiteral("party ledger detail"),
             reports::trade::partyLedgerQuery(period, LedgerChoice{false, false}),
             [&] {
                 return reports::trade::partyLedgerReport(period, LedgerChoice{false, false});
             }},
            {QStringLiteral("party ledger summary"),
             reports::trade::partyLedgerQuery(period, LedgerChoice{false, true}),
             [&] {
                 return reports::trade::partyLedgerReport(period, LedgerChoice{false, true});
             }},
            {QStringLiteral("outstandings detail"), reports::trade::outstandingsQuery(period, true),
             [&] { return reports::trade::outstandingsReport(period, true); }},
        };
        out() << "session " << s.SessionTitle << " from " << period.from.toString(Qt::ISODate) << " to "
              << period.to.toString(Qt::ISODate) << "\n";
        bool failed = false;
        for (const PagedReport& r : reports) {
            int pages = 0;
            double firstPage = 0;
            const std::vector<bench::Operation> operations{
                {r.name + QStringLiteral(": query"), [&] { return bench::readAll(r.query); }},
                {r.name + QStringLiteral(": made, first page shown"),
                 [&] {
                     std::unique_ptr<report::Report> rpt;
                     const double ms = bench::timed([&] {
                         rpt = r.make();
                         if (!rpt || !rpt->pageReady(0))
                             qFatal("the report has no page");
                     });
                     // The first page alone, laid out again from the report's start.
                     rpt->setReportTitle(rpt->reportTitle());
                     firstPage = bench::timed([&] { rpt->pageReady(0); });
                     return ms;
                 },
                 20, 0},
                {r.name + QStringLiteral(": first page alone"), [&] { return firstPage; }, 20, 0},
                {r.name + QStringLiteral(": every page laid out"),
                 [&] {
                     std::unique_ptr<report::Report> rpt = r.make();
                     rpt->pageReady(0);
                     rpt->setReportTitle(rpt->reportTitle());
                     return bench::timed([&] { pages = rpt->pageCount(); });
                 }},
            };
            const std::vector<double> medians = bench::runOperations(operations, repeat);
            const double goal = 1.2 * (medians[0] + medians[2]);
            const double perPage = medians[3] / std::max(pages, 1);
            out() << r.name << ": " << pages << " pages, " << QString::number(perPage, 'f', 3)
                  << " ms a page; first page shown in " << QString::number(medians[1], 'f', 2) << " ms, "
                  << QString::number(medians[1] / (medians[0] + medians[2]), 'f', 2)
                  << "x the query and that page\n\n";
            if (medians[1] > goal) {
                out() << "FAILED: " << r.name << " shows its first page later than 1.2 times its query and "
                      << "that page\n";
                failed = true;
            }
            if (perPage > 0.2) {
                out() << "FAILED: " << r.name << " lays out its pages at more than 0.2 ms a page\n";
                failed = true;
            }
        }
        return failed ? 3 : 0;
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "database error: " << e.message() << "\n";
        return 1;
    }
}
