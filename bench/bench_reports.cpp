// Times the trial balance and an account ledger on a generated book beside a bare grouped sum over
// the same lines on the same connection, and checks that the trial balance's totals balance to the
// last digit. The report's layout is timed apart from its query. Then shows the plans of the trial
// balance's statements, flagging a full read of a large table. Last, the trade reports of every party
// or product over the current session (the party bills' summary and detail, the product-wise trade),
// each beside its query alone (its rows read) and its first page alone: made and shown to its
// first page, and every page laid out.
//
//   bench_reports FILE.db | --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans] [--trade]
//
// With --trade it times the trade reports alone; with --trade N (1 to 5) only the Nth of them.
//
// Exits with 3 when the trial balance takes more than 1.2 times the bare sum, does not balance,
// differs from the bare sum or reads a large table whole, or when a trade report takes longer from
// its making to its first page than twice its query and that page laid out once.
#include "bench/BenchDb.h"
#include "bench/BenchRun.h"
#include "bench/QueryPlans.h"
#include "bench/ReportBench.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Currency.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reports/accounting/core/Ledgers.h"
#include "reports/accounting/core/TrialBalance.h"
#include "reports/core/Criteria.h"
#include "reports/trade/core/PartyBills.h"
#include "reports/trade/core/ProductTrade.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

using reports::Statement;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds of each of `repeat` runs after one to warm up.
std::vector<double> timeRuns(int repeat, const std::function<void()>& work) {
    work();
    std::vector<double> runs;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return runs;
}

// Like with like on a shared machine: each is warmed once, then the two take turns, `repeat` runs
// each, so that a change in the machine's load falls on both alike.
std::pair<std::vector<double>, std::vector<double>> timeTurns(int repeat, const std::function<void()>& first,
                                                              const std::function<void()>& second) {
    first();
    second();
    std::pair<std::vector<double>, std::vector<double>> runs;
    for (int i = 0; i < repeat; ++i)
        for (auto [work, into] : {std::pair{&first, &runs.first}, std::pair{&second, &runs.second}}) {
            QElapsedTimer timer;
            timer.start();
            (*work)();
            into->push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    return runs;
}

void print(QTextStream& out, const QString& name, const std::vector<double>& runs) {
    out << QStringLiteral("%1  median %2 ms  fastest %3 ms\n")
               .arg(name, -34)
               .arg(median(runs), 9, 'f', 1)
               .arg(*std::min_element(runs.begin(), runs.end()), 9, 'f', 1);
}

// The trade reports of every party or product over the session, each made as its window makes it:
// its query alone (its rows read), the report made and shown to its first page, that page alone (the
// layout begun again) and every page laid out. Answers whether each shows its first page within
// twice its query and that page.
bool tradeReports(int repeat, int only) {
    using namespace reports::trade;
    const auto& s = frame::AppSettings;
    const PartyPeriod period{{}, s.SessionFrom, s.WorkingDate};
    ProductTradeChoices trade;
    trade.sessionId = s.SessionID;
    trade.from = s.SessionFrom;
    trade.to = s.WorkingDate;
    ProductTradeChoices sales = trade;
    sales.kind = TradeKind::Sales;
    struct TradeReport {
        QString name;
        Statement query;
        std::function<std::unique_ptr<report::Report>()> make;
    };
    const std::vector<TradeReport> reports{
        {QStringLiteral("bills, purchase summary"), partyBillsQuery(period, BillStyle::PurchaseSummary),
         [&] { return partyBillsReport(period, BillStyle::PurchaseSummary); }},
        {QStringLiteral("bills, purchase detail"), partyBillsQuery(period, BillStyle::PurchaseDetail),
         [&] { return partyBillsReport(period, BillStyle::PurchaseDetail); }},
        {QStringLiteral("bills, sales summary"), partyBillsQuery(period, BillStyle::SalesSummary),
         [&] { return partyBillsReport(period, BillStyle::SalesSummary); }},
        {QStringLiteral("product-wise purchases"), productTradeQuery(trade),
         [&] { return productTradeReport(trade); }},
        {QStringLiteral("product-wise sales"), productTradeQuery(sales),
         [&] { return productTradeReport(sales); }},
    };
    bool met = true;
    for (size_t i = 0; i < reports.size(); ++i) {
        if (only > 0 && size_t(only) != i + 1)
            continue;
        const TradeReport& r = reports[i];
        bench::out() << "\n== " << r.name << " of the session\n";
        bench::out().flush();
        int rows = 0, pages = 0;
        const std::vector<bench::Operation> operations = bench::pageOperations(
            r.name, [&r] { return bench::readAll(r.query); }, r.make, pages, rows);
        const std::vector<double> medians = bench::runOperations(operations, repeat);
        // Every page's text, to compare builds by.
        QCryptographicHash digest(QCryptographicHash::Sha1);
        {
            std::unique_ptr<report::Report> rpt = r.make();
            for (int p = 0, n = rpt->pageCount(); p < n; ++p)
                digest.addData(rpt->pageText(p).toUtf8());
        }
        const double ratio = medians[1] / std::max(medians[0] + medians[2], 0.001);
        bench::out() << r.name << ": " << rows << " rows, " << pages << " pages, "
                     << QString::number(medians[3] / std::max(pages, 1), 'f', 3)
                     << " ms a page; first page shown in " << QString::number(medians[1], 'f', 2) << " ms, "
                     << QString::number(ratio, 'f', 2) << "x the query and that page, "
                     << QString::number(medians[1] / std::max(medians[0], 0.001), 'f', 2)
                     << "x the query; pages' SHA-1 " << digest.result().toHex() << "\n";
        if (ratio > 2) {
            bench::out() << "FAILED: " << r.name
                         << " shows its first page later than twice its query and that page\n";
            met = false;
        }
    }
    return met;
}

} // namespace

int main(int argc, char** argv) {
    // The layout measures its texts with the fonts of a (window-less) application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::ReportBenchArgs run;
    if (const int failed = bench::openReportBench("bench_reports", {}, 0, run))
        return failed;
    const bench::RunOptions& options = run.options;
    const int repeat = options.repeat > 0 ? options.repeat : 5;
    QTextStream out(stdout);
    try {
        const QStringList args = QCoreApplication::arguments();
        if (const qsizetype trade = args.indexOf(QStringLiteral("--trade")); trade >= 0)
            return tradeReports(options.repeat > 0 ? options.repeat : 5, args.value(trade + 1).toInt()) ? 0
                                                                                                        : 3;
        const auto& s = frame::AppSettings;

        // From the session's first day to its end, as a user asks for the session's trial balance.
        frame::ReportFilters filters = bench::sessionFilters();
        filters.to = db::scalar(QStringLiteral("SELECT SessionTo FROM SessionInfo WHERE SessionID = ?"),
                                {*filters.sessionId})
                         .toDate();

        // The floor of the trial balance's work: the plain grouped sum of the lines it sums, the
        // session's lines up to To, by their own session and account (and date, only when a voucher
        // of the session follows To), and nothing more.
        const auto bareOf = [](const frame::ReportFilters& f) {
            Statement bare{
                QStringLiteral(
                    "SELECT VoucherDetails.AccountNo, "
                    "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END), "
                    "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN VoucherDetails.Amount ELSE 0 END) "
                    "FROM VoucherDetails WHERE VoucherDetails.SessionID = ?"),
                {*f.sessionId}};
            if (reports::vouchersAfter(f.sessionId, f.to))
                bare.add(QStringLiteral(" AND VoucherDetails.VoucherDate <= ?"), {f.to});
            bare.add(QStringLiteral(" GROUP BY VoucherDetails.AccountNo"));
            return bare;
        };
        const qlonglong lines =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE SessionID = ? AND "
                                      "VoucherDate BETWEEN ? AND ?"),
                       {*filters.sessionId, filters.from, filters.to})
                .toLongLong();
        out << "session " << s.SessionTitle << ", " << lines << " voucher lines from "
            << filters.from.toString(Qt::ISODate) << " to " << filters.to.toString(Qt::ISODate) << "\n";

        // Both read their sums back through Currency, as the ledger's figures always are; the
        // trial balance's sums are checked against the bare sum's to the last digit.
        db::Currency debit, credit, opening;
        int accounts = 0;
        bool exact = true;
        const auto compare = [&](const QString& name, const frame::ReportFilters& f) {
            const Statement bare = bareOf(f);
            const Statement trial = reports::accounting::trialBalanceQuery(f);
            db::Currency bareDebit, bareCredit;
            const auto [bareRuns, trialRuns] = timeTurns(
                repeat,
                [&] {
                    const db::Recordset rows = db::Recordset::open(bare.text, bare.params);
                    bareDebit = bareCredit = db::Currency();
                    for (int r = 0; r < rows.recordCount(); ++r) {
                        bareDebit += db::Currency::fromVariant(rows.at(r, 1));
                        bareCredit += db::Currency::fromVariant(rows.at(r, 2));
                    }
                },
                [&] {
                    const db::Recordset rows = db::Recordset::open(trial.text, trial.params);
                    debit = credit = opening = db::Currency();
                    accounts = rows.recordCount();
                    for (int r = 0; r < rows.recordCount(); ++r) {
                        opening += db::Currency::fromVariant(rows.at(r, 6));
                        debit += db::Currency::fromVariant(rows.at(r, 7));
                        credit += db::Currency::fromVariant(rows.at(r, 8));
                    }
                });
            print(out, QStringLiteral("bare grouped sum, %1").arg(name), bareRuns);
            print(out, QStringLiteral("trial balance query, %1").arg(name), trialRuns);
            // Up to To the lines sum to the openings' lines and the period's, both balanced.
            const db::Currency sessionOpening = db::Currency::fromVariant(
                db::scalar(QStringLiteral("SELECT SUM(OpeningBal) FROM SessionBalances WHERE SessionID = ?"),
                           {*f.sessionId}));
            if (debit != credit || opening + debit - credit != sessionOpening + bareDebit - bareCredit) {
                out << "FAILED: " << name
                    << ": the trial balance does not balance or differs from the bare sum\n";
                exact = false;
            }
            const double ratio = median(trialRuns) / std::max(median(bareRuns), 0.001);
            out << QStringLiteral("trial balance, %1: %2 accounts, openings %3, debits %4, credits %5; %6x "
                                  "the bare sum\n")
                       .arg(name)
                       .arg(accounts)
                       .arg(opening.toPlainString(), debit.toPlainString(), credit.toPlainString())
                       .arg(ratio, 0, 'f', 2);
            return ratio;
        };
        const double ratio = compare(QStringLiteral("whole session"), filters);
        frame::ReportFilters later = filters;
        later.from = filters.from.addDays(filters.from.daysTo(s.WorkingDate) / 2);
        const double laterRatio = compare(QStringLiteral("from ") + later.from.toString(Qt::ISODate), later);
        // A month inside the session: the kept days of the period and of the opening before it.
        frame::ReportFilters month = later;
        month.to = std::min(later.from.addDays(30), filters.to);
        const double monthRatio =
            compare(QStringLiteral("from %1 to %2")
                        .arg(month.from.toString(Qt::ISODate), month.to.toString(Qt::ISODate)),
                    month);

        std::unique_ptr<report::Report> rpt = reports::accounting::trialBalanceReport(filters);
        const auto layoutRuns = timeRuns(repeat, [&] {
            rpt->FormulaFields().Item(5).Text = rpt->FormulaFields().Item(5).Text.toInt() == 2 ? 1 : 2;
            (void)rpt->pageCount();
        });
        print(out, QStringLiteral("trial balance layout (%1 pages)").arg(rpt->pageCount()), layoutRuns);

        // From Show to the first page, as the window makes the report and the viewer lays out its first
        // page, beside the floor of the whole session.
        const Statement bareSession = bareOf(filters);
        const auto [floorRuns, showRuns] = timeTurns(
            repeat, [&] { (void)db::Recordset::open(bareSession.text, bareSession.params).recordCount(); },
            [&] {
                std::unique_ptr<report::Report> shown = reports::accounting::trialBalanceReport(filters);
                if (!shown || !shown->pageReady(0))
                    qFatal("the trial balance has no page");
            });
        print(out, QStringLiteral("bare grouped sum of the session"), floorRuns);
        print(out, QStringLiteral("trial balance, Show to first page"), showRuns);
        const double showRatio = median(showRuns) / std::max(median(floorRuns), 0.001);
        out << QStringLiteral("trial balance, Show to first page: %1x the bare grouped sum\n")
                   .arg(showRatio, 0, 'f', 2);

        // The account with the most lines in the session.
        const db::AccountNo busiest =
            db::scalar(
                QStringLiteral(
                    "SELECT VoucherDetails.AccountNo FROM VoucherDetails WHERE VoucherDetails.SessionID = ? "
                    "GROUP BY VoucherDetails.AccountNo ORDER BY COUNT(*) DESC LIMIT 1"),
                {*filters.sessionId})
                .toLongLong();
        reports::accounting::LedgerChoice choice;
        choice.account = busiest;
        choice.accountNoText = QString::number(busiest);
        choice.accountTitle = ledger::GetAccountTitle(busiest);
        const Statement ledgerQuery = reports::accounting::accountLedgerQuery(filters, choice);
        // Its own rows: the account's lines of the period alone, with their voucher's number.
        Statement bareLedger;
        bareLedger.add(QStringLiteral(
                           "SELECT VoucherDetails.VoucherID, Voucher.VoucherNo, VoucherDetails.VoucherDate, "
                           "VoucherDetails.DrOrCr, VoucherDetails.Amount, VoucherDetails.Description FROM "
                           "VoucherDetails INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID "
                           "WHERE VoucherDetails.AccountNo = ?"),
                       {qlonglong(busiest)});
        bareLedger.add(reports::filterClauses({QStringLiteral("VoucherDetails.SessionID"), QString(),
                                               QStringLiteral("VoucherDetails.VoucherDate")},
                                              filters));
        int ledgerLines = 0;
        const auto [bareLedgerRuns, ledgerRuns] = timeTurns(
            repeat, [&] { (void)db::Recordset::open(bareLedger.text, bareLedger.params).recordCount(); },
            [&] {
                (void)reports::accounting::openingAsOf(filters, busiest);
                ledgerLines = db::Recordset::open(ledgerQuery.text, ledgerQuery.params).recordCount();
            });
        print(out, QStringLiteral("account's own lines, bare"), bareLedgerRuns);
        print(out, QStringLiteral("account ledger query (%1 lines)").arg(ledgerLines), ledgerRuns);
        out << QStringLiteral("account ledger query: %1x its own lines\n")
                   .arg(median(ledgerRuns) / std::max(median(bareLedgerRuns), 0.001), 0, 'f', 2);
        std::unique_ptr<report::Report> ledgerReport =
            reports::accounting::accountLedgerReport(filters, choice);
        const auto ledgerLayoutRuns = timeRuns(repeat, [&] {
            ledgerReport->FormulaFields().Item(5).Text =
                ledgerReport->FormulaFields().Item(5).Text.toInt() == 2 ? 1 : 2;
            (void)ledgerReport->pageCount();
        });
        print(out, QStringLiteral("account ledger layout"), ledgerLayoutRuns);

        bool failed = !exact;
        if (std::max({ratio, laterRatio, monthRatio, showRatio}) > 1.2) {
            out << "FAILED: the trial balance takes more than 1.2 times the bare sum\n";
            failed = true;
        }
        if (options.plans) {
            QStringList flagged;
            const auto show = [&out](const QList<bench::QueryPlan>& plans) {
                QStringList scans;
                for (const bench::QueryPlan& p : plans) {
                    out << "    " << p.sql.simplified().left(160) << "\n";
                    for (const QString& line : p.lines)
                        out << "      | " << line << "\n";
                    if (!p.fullScans.isEmpty())
                        out << "      !! FULL SCAN of " << p.fullScans.join(QStringLiteral(", ")) << "\n";
                    scans << p.fullScans;
                }
                return scans;
            };
            for (const frame::ReportFilters& f : {filters, later}) {
                out << "\n== bare grouped sum and trial balance from " << f.from.toString(Qt::ISODate)
                    << "\n";
                // A table the bare sum reads whole (on a book of one session, every line is the
                // session's) is the work itself; any other is flagged.
                QStringList bareScans;
                {
                    bench::PlanCapture capture;
                    if (!capture.available()) {
                        out << "    plans not available: " << capture.whyUnavailable() << "\n";
                        flagged << QStringLiteral("no plans could be read");
                        break;
                    }
                    const Statement bare = bareOf(f);
                    (void)db::Recordset::open(bare.text, bare.params);
                    bareScans = show(capture.finish());
                }
                bench::PlanCapture capture;
                const Statement trial = reports::accounting::trialBalanceQuery(f);
                (void)db::Recordset::open(trial.text, trial.params);
                for (const QString& table : show(capture.finish()))
                    if (!bareScans.contains(table))
                        flagged << table;
            }
            if (!flagged.isEmpty()) {
                out << "FAILED: a plan reads a large table whole: " << flagged.join(QStringLiteral(", "))
                    << "\n";
                failed = true;
            }
        }
        out.flush();
        if (!tradeReports(repeat, 0))
            failed = true;
        return failed ? 3 : 0;
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "database error: " << e.message() << "\n";
        return 1;
    } catch (const report::ReportError& e) {
        QTextStream(stderr) << "report error: " << e.message() << "\n";
        return 1;
    }
}
