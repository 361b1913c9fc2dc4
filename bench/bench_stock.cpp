// Times the product stock report's query (every product's stock at From and its movements to the
// working date) on a generated book beside a bare grouped sum over the same lines, and shows the
// plans the database chose for both, flagging a whole read of a document table that the bare sum
// does not make too.
//
//   bench_stock FILE.db | --pg "host=…;port=…;user=…;database=…" [--repeat N]
//
// Exits with 3 when the stock query reads a document table whole that the bare sum does not.
#include "bench/BenchDb.h"
#include "bench/QueryPlans.h"
#include "documents/core/StockAtDate.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each is warmed once, then the two take turns, so that a change in the machine's load falls on
// both alike.
void timeTurns(int repeat, const std::function<void()>& first, const std::function<void()>& second,
               std::vector<double>& firstRuns, std::vector<double>& secondRuns) {
    first();
    second();
    for (int i = 0; i < repeat; ++i) {
        for (auto [work, into] : {std::pair{&first, &firstRuns}, std::pair{&second, &secondRuns}}) {
            QElapsedTimer timer;
            timer.start();
            (*work)();
            into->push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
}

void print(QTextStream& out, const QString& name, const std::vector<double>& runs) {
    out << QStringLiteral("%1  median %2 ms  fastest %3 ms\n")
               .arg(name, -34)
               .arg(median(runs), 9, 'f', 1)
               .arg(*std::min_element(runs.begin(), runs.end()), 9, 'f', 1);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bench::RunOptions options = bench::runOptionsFromArgs(args);
    const int repeat = options.repeat > 0 ? options.repeat : 5;
    db::ConnectionSettings settings;
    if (!bench::connectionFromArgs(args, settings)) {
        QTextStream(stderr)
            << "usage: bench_stock FILE.db | --pg \"host=…;port=…;user=…;database=…\" [--repeat N]\n";
        return 2;
    }
    QTextStream out(stdout);
    QStringList flagged;
    try {
        db::openShared(settings);
        frame::LoadApplicationSettings();
        const auto& s = frame::AppSettings;
        // The middle of the session to the working date: an opening from earlier lines and movements.
        const QDate from = s.SessionFrom.addDays(s.SessionFrom.daysTo(s.WorkingDate) / 2);
        const documents::StockQuery stockQuery =
            documents::stockMovementsQuery({s.SessionID, from, s.WorkingDate, {}});
        // The same lines, summed per product and nothing more.
        const QString bare = QStringLiteral(
            "SELECT d.ProductID, SUM(d.Quantity), SUM(d.Weight) FROM data_SalesDetailInfo d "
            "INNER JOIN data_SalesInfo h ON h.SalesID = d.SalesID WHERE d.SessionID = ? AND h.SalesDate <= ? "
            "AND h.Type IN ('PURCHASE', 'STOCKIN', 'SALES', 'STOCKOUT') GROUP BY d.ProductID");
        const QVariantList bareValues{s.SessionID, s.WorkingDate};
        const qlonglong lines =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SessionID = ?"),
                       {s.SessionID})
                .toLongLong();
        out << "session " << s.SessionTitle << ", " << lines << " document lines; stock at "
            << from.toString(Qt::ISODate) << ", movements to " << s.WorkingDate.toString(Qt::ISODate) << "\n";

        int products = 0;
        std::vector<double> bareRuns, stockRuns;
        timeTurns(
            repeat, [&] { (void)db::Recordset::open(bare, bareValues).recordCount(); },
            [&] { products = db::Recordset::open(stockQuery.text, stockQuery.params).recordCount(); },
            bareRuns, stockRuns);
        print(out, QStringLiteral("bare grouped sum"), bareRuns);
        print(out, QStringLiteral("product stock (%1 products)").arg(products), stockRuns);
        out << QStringLiteral("%1x the bare sum\n")
                   .arg(median(stockRuns) / std::max(median(bareRuns), 0.001), 0, 'f', 2);

        if (options.plans) {
            // The plans of one run of a statement, shown; the large tables it reads whole.
            const auto planOf = [&](const QString& name, const QString& text, const QVariantList& values) {
                QStringList scans;
                bench::PlanCapture capture;
                if (!capture.available()) {
                    out << "plans not available: " << capture.whyUnavailable() << "\n";
                    return scans;
                }
                (void)db::Recordset::open(text, values);
                out << "\n== " << name << "\n";
                for (const bench::QueryPlan& plan : capture.finish()) {
                    out << plan.lines.join(QStringLiteral("\n")) << "\n";
                    scans << plan.fullScans;
                }
                return scans;
            };
            // A table the bare sum reads whole too (on a book of one session every document and
            // line is the session's) is the work itself; any other is flagged.
            const QStringList bareScans = planOf(QStringLiteral("bare grouped sum"), bare, bareValues);
            for (const QString& table :
                 planOf(QStringLiteral("product stock"), stockQuery.text, stockQuery.params))
                if (!bareScans.contains(table))
                    flagged << table;
        }
        if (!flagged.isEmpty())
            out << "FLAGGED full scans: " << flagged.join(QStringLiteral(", ")) << "\n";
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "database error: " << e.message() << "\n";
        return 1;
    }
    return flagged.isEmpty() ? 0 : 3;
}
