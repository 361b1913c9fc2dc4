// Times what a report's pages cost beside its rows, on a generated book: for every party's ledger
// detail and summary, the outstandings detail, the day book (style A) and the daily transactions
// book over the current session,
// the report's query alone (its rows read as the report reads them), the report made and its first
// page laid out as the viewer shows it, that first page alone, and the whole report laid out (per
// page).
//
//   bench_pages FILE.db | --pg "host=…;port=…;user=…;database=…" [--repeat N] [--memory N]
//               [--skip REPORT]…   (a report left out by its name, as printed)
//
// With --memory N (1 to 5) it makes that report alone, once, and prints the program's memory (its
// resident size and its peak, from /proc/self/status) after the rows are read, after the first page,
// after every page is laid out (as printing does) and after the pages are read again from the first,
// with the heap in use and what it grew by a page laid out.
//
// Exits with 3 when a report's first page takes more than 1.2 times its query and the layout of that
// page, or laying out the whole report more than 0.2 ms a page.
#include "bench/BenchRun.h"
#include "bench/Memory.h"
#include "bench/ReportBench.h"
#include "platform/report/Report.h"
#include "reports/accounting/core/Ledgers.h"
#include "reports/trade/core/PartyBalances.h"
#include "reports/trade/core/PartyLedger.h"

#include <QCryptographicHash>
#include <QGuiApplication>

namespace {

using bench::out;
using reports::trade::Statement;

struct PagedReport {
    QString name;
    std::function<double()> query; // its rows read alone, in ms
    std::function<std::unique_ptr<report::Report>()> make;
};

// A row at a time, none held: every party's detail over a 10M book is tens of millions of rows.
std::function<double()> reading(const Statement& query) {
    return [query] { return bench::readEach(query); };
}

void printMemory(const QString& stage) {
    bench::printMemory(out(), stage);
}

int measureMemory(const PagedReport& r) {
    printMemory(QStringLiteral("before"));
    std::unique_ptr<report::Report> rpt;
    const double made = bench::timed([&] { rpt = r.make(); });
    printMemory(QStringLiteral("%1: made (%2 ms, %3 rows)")
                    .arg(r.name)
                    .arg(made, 0, 'f', 1)
                    .arg(rpt->rows().rowCount()));
    const double first = bench::timed([&] { rpt->pageReady(0); });
    printMemory(QStringLiteral("first page (%1 ms)").arg(first, 0, 'f', 1));
    int pages = 0;
    const double heap = bench::heapMb();
    const double all = bench::timed([&] { pages = rpt->pageCount(); });
    printMemory(QStringLiteral("every page laid out (%1 pages, %2 ms)").arg(pages).arg(all, 0, 'f', 1));
    out() << "heap kept per page laid out: "
          << QString::number((bench::heapMb() - heap) * 1048576 / std::max(pages, 1), 'f', 1) << " bytes"
          << Qt::endl;
    qsizetype chars = 0;
    QCryptographicHash digest(QCryptographicHash::Sha1);
    const double read = bench::timed([&] {
        for (int p = 0; p < pages; ++p) {
            const QString text = rpt->pageText(p);
            chars += text.size();
            digest.addData(text.toUtf8());
            if (p % 4000 == 3999)
                printMemory(QStringLiteral("  page %1 read again").arg(p + 1));
        }
    });
    printMemory(QStringLiteral("every page read again (%1 characters, %2 ms, SHA-1 %3)")
                    .arg(chars)
                    .arg(read, 0, 'f', 1)
                    .arg(QString::fromLatin1(digest.result().toHex())));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The layout measures its texts with the fonts of a (window-less) application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::ReportBenchArgs run;
    if (const int failed = bench::openReportBench("bench_pages", QStringLiteral("--memory"), 0, run))
        return failed;
    const int repeat = run.options.repeat > 0 ? run.options.repeat : 3;
    try {
        const auto& s = frame::AppSettings;
        const reports::trade::PartyPeriod period{{}, s.SessionFrom, s.WorkingDate};
        const frame::ReportFilters filters = bench::sessionFilters();
        using reports::trade::LedgerChoice;
        const std::vector<PagedReport> reports{
            {QStringLiteral("party ledger detail"),
             reading(reports::trade::partyLedgerQuery(period, LedgerChoice{false, false})),
             [&] {
                 return reports::trade::partyLedgerReport(period, LedgerChoice{false, false});
             }},
            {QStringLiteral("party ledger summary"),
             reading(reports::trade::partyLedgerQuery(period, LedgerChoice{false, true})),
             [&] {
                 return reports::trade::partyLedgerReport(period, LedgerChoice{false, true});
             }},
            // Its rows as the report makes them: two statements, put together in the report's groups.
            {QStringLiteral("outstandings detail"),
             [&] { return bench::timed([&] { reports::trade::outstandingsDetailRows(period); }); },
             [&] { return reports::trade::outstandingsReport(period, true); }},
            // A report of subreports: the session's receipts beside its payments.
            {QStringLiteral("day book (style A)"),
             [&] { return bench::timed([&] { reports::accounting::dayBookRows(filters, false); }); },
             [&] {
                 return reports::accounting::dayBookReport(filters, false,
                                                           reports::accounting::DayBookStyle::A);
             }},
            {QStringLiteral("daily transactions book"),
             [&] { return bench::timed([&] { reports::accounting::transactionBookRows(filters); }); },
             [&] { return reports::accounting::transactionBookReport(filters); }},
        };
        if (run.slice > 0)
            return run.slice <= int(reports.size()) ? measureMemory(reports[size_t(run.slice - 1)]) : 2;
        out() << "session " << s.SessionTitle << " from " << period.from.toString(Qt::ISODate) << " to "
              << period.to.toString(Qt::ISODate) << "\n";
        bool failed = false;
        for (const PagedReport& r : reports) {
            if (bench::skippedOperations().contains(r.name))
                continue;
            int pages = 0, rows = 0;
            const std::vector<bench::Operation> operations =
                bench::pageOperations(r.name, r.query, r.make, pages, rows);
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
