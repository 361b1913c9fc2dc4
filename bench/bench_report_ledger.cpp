// Lays out and writes to PDF an account ledger of 10,000 and of 100,000 rows, and prints the
// times, the peak memory and the ratio of the two times (linear growth keeps it near 10).
// Build it without sanitizers (as ./run builds): they add a cost per allocation that grows with
// the heap and hides the engine's own growth.
#include "platform/report/Report.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace {

// Fields, formulas, totals and bands of the ledger as the report engine parses them. A formula is
// addressed by its pos: "@5" in a format takes the decimals from formula 5, and the running total
// Bal starts from the Opening formula, pos 4. runOnce fills these by the same numbers, so
// renumbering one side means renumbering the other.
const char* const kLedger = R"({
  "name": "bench_ledger",
  "title": "Account Ledger Report",
  "font": { "family": "Arial", "size": 8 },
  "fields": [
    { "name": "VoucherID", "type": "int32" }, { "name": "VoucherDate", "type": "datetime" },
    { "name": "VoucherNo", "type": "string", "length": 16 }, { "name": "AccountNo", "type": "int32" },
    { "name": "AccountTitle", "type": "string", "length": 150 }, { "name": "Opening", "type": "number" },
    { "name": "Debit", "type": "number" }, { "name": "Credit", "type": "number" },
    { "name": "DrOrCr", "type": "string", "length": 10 }, { "name": "Description", "type": "string", "length": 200 }
  ],
  "formulas": [ { "pos": 1, "name": "Company" }, { "pos": 2, "name": "Criteria" }, { "pos": 3, "name": "Footer" },
                { "pos": 4, "name": "Opening", "default": 0 }, { "pos": 5, "name": "Decimals", "default": 2 } ],
  "totals": [ { "name": "Dr", "op": "sum", "of": "Debit" }, { "name": "Cr", "op": "sum", "of": "Credit" },
              { "name": "Bal", "op": "running", "of": "Debit - Credit", "seed": "@Opening" } ],
  "bands": {
    "pageHeader": [
      { "height": 7, "elements": [ { "type": "formula", "pos": 1, "x": 0, "w": 190, "align": "center",
                                     "font": { "size": 13, "bold": true } } ] },
      { "height": 6, "elements": [ { "type": "title", "x": 0, "w": 190, "align": "center", "font": { "size": 11 } } ] },
      { "height": 5, "elements": [ { "type": "formula", "pos": 2, "x": 0, "w": 190, "align": "center" } ] },
      { "height": 6, "elements": [
        { "type": "text", "text": "Date", "x": 0, "w": 20, "font": { "bold": true } },
        { "type": "text", "text": "Voucher", "x": 21, "w": 20, "font": { "bold": true } },
        { "type": "text", "text": "Description", "x": 42, "w": 70, "font": { "bold": true } },
        { "type": "text", "text": "Debit", "x": 113, "w": 24, "align": "right", "font": { "bold": true } },
        { "type": "text", "text": "Credit", "x": 138, "w": 24, "align": "right", "font": { "bold": true } },
        { "type": "text", "text": "Balance", "x": 163, "w": 27, "align": "right", "font": { "bold": true } },
        { "type": "line", "x": 0, "y": 5.5, "w": 190, "h": 0 } ] } ],
    "reportHeader": { "height": 5, "elements": [
      { "type": "text", "text": "Opening Balance", "x": 42, "w": 70 },
      { "type": "formula", "pos": 4, "x": 163, "w": 27, "align": "right", "format": { "decimals": "@5", "thousands": true } } ] },
    "detail": { "height": 4.2, "elements": [
      { "type": "field", "field": "VoucherDate", "x": 0, "w": 20 },
      { "type": "field", "field": "VoucherNo", "x": 21, "w": 20 },
      { "type": "field", "field": "Description", "x": 42, "w": 70 },
      { "type": "field", "field": "Debit", "x": 113, "w": 24, "align": "right", "format": { "decimals": "@5" },
        "suppressIf": "Debit = 0" },
      { "type": "field", "field": "Credit", "x": 138, "w": 24, "align": "right", "format": { "decimals": "@5" },
        "suppressIf": "Credit = 0" },
      { "type": "total", "total": "Bal", "x": 163, "w": 27, "align": "right", "format": { "decimals": "@5" } } ] },
    "reportFooter": { "height": 6, "elements": [
      { "type": "line", "x": 113, "y": 0.5, "w": 77, "h": 0 },
      { "type": "text", "text": "Total", "x": 42, "w": 70, "font": { "bold": true } },
      { "type": "total", "total": "Dr", "x": 113, "w": 24, "align": "right", "font": { "bold": true } },
      { "type": "total", "total": "Cr", "x": 138, "w": 24, "align": "right", "font": { "bold": true } },
      { "type": "total", "total": "Bal", "x": 163, "w": 27, "align": "right", "font": { "bold": true } } ] },
    "pageFooter": { "height": 7, "elements": [
      { "type": "line", "x": 0, "y": 1, "w": 190, "h": 0 },
      { "type": "formula", "pos": 3, "x": 0, "y": 2, "w": 120, "h": 5 },
      { "type": "pageNumber", "text": "Page %1 of %2", "x": 130, "y": 2, "w": 60, "h": 5, "align": "right" } ] }
  }
})";

// Builds the rows from the index alone, so a given count yields the same ledger in each run, and
// the small ledger equals the first rows of the large one.
report::Rows ledgerRows(int count) {
    report::Rows rows;
    // The names repeat the fields of kLedger, and the values appended below follow this order; a
    // column moved here must move there too.
    rows.columns = QStringList{"VoucherID", "VoucherDate", "VoucherNo", "AccountNo", "AccountTitle",
                               "Opening",   "Debit",       "Credit",    "DrOrCr",    "Description"};
    rows.rows.reserve(count);
    const QDate start(2023, 7, 1);
    // Numbers padded to one width, so that a row of the large ledger is as much work as one of the small.
    for (int i = 0; i < count; ++i) {
        // Rows 0, 3, 6 and so on are credits, the other two of three debits. The unused side stays
        // 0, which the detail band's suppressIf leaves blank.
        const bool debit = i % 3 != 0;
        // Amounts run from 100 to just under 9,100 with varied decimals: for i = 250, 9250 % 9000
        // gives 250 and 250 % 100 gives 50, so the amount is 350.50.
        const double amount = 100 + (i * 37 % 9000) + (i % 100) / 100.0;
        // Forty rows share a date, so 10,000 rows span 250 days. The six digits of the voucher
        // number just hold the largest, JV-100000.
        rows.rows.append(
            {i + 1, start.addDays(i / 40), QStringLiteral("JV-%1").arg(i + 1, 6, 10, QLatin1Char('0')), 1101,
             QStringLiteral("Sundry Debtors"), 0, debit ? amount : 0.0, debit ? 0.0 : amount,
             debit ? QStringLiteral("Dr") : QStringLiteral("Cr"),
             QStringLiteral("Goods sold against bill %1").arg(i * 7 + 1000, 7, 10, QLatin1Char('0'))});
    }
    return rows;
}

// The process's highest resident memory so far, which Linux gives in KiB. It never falls again, so
// when it is read decides what it covers.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// User and system time of the whole process, all its threads together, since it started; only the
// difference of two readings measures a piece of work.
qint64 cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Whole milliseconds, the rest cut off: 2 s and 345,678 µs become 2345.
    auto ms = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The figures of one layout and export. The layout's time is contained in ms, not added to it.
struct Run {
    qint64 ms = 0;       // wall time, layout and PDF
    qint64 cpu = 0;      // processor time of the same
    qint64 layoutMs = 0; // wall time of the layout alone
    int pages = 0;
    qint64 bytes = 0;
};

// Makes a new Report over the shared definition for each run. Handing over the rows and setting
// the formulas come before the clock starts, so the times hold the layout and the PDF alone.
Run runOnce(const report::DefinitionPtr& def, const report::Rows& rows, const QString& path) {
    report::Report r(def);
    r.Database().SetDataSource(rows);
    r.ReportTitle(QStringLiteral("Account Ledger Report"));
    r.FormulaFields().Item(1).Text = QStringLiteral("Munaro Traders");
    r.FormulaFields().Item(2).Text =
        QStringLiteral("Account: 1101 Sundry Debtors  From 01-Jul-2023 To 30-Jun-2024");
    r.FormulaFields().Item(3).Text = QStringLiteral("Printed by Munaro Accounts");
    // Seeds the running balance and is printed on the opening balance line, so the first row's
    // balance is 25000 plus its debit less its credit.
    r.FormulaFields().Item(4).Text = 25000;
    r.FormulaFields().Item(5).Text = 2;
    QElapsedTimer timer;
    timer.start();
    const qint64 cpu0 = cpuMs();
    Run run;
    // Asking for the page count forces the whole layout, so the time read next separates it from
    // the export.
    run.pages = r.pageCount(); // the layout
    run.layoutMs = timer.elapsed();
    // Ends the process on a failed write, so no run without its PDF reaches the medians.
    if (!r.exportPdf(path))
        qFatal("cannot write %s", qPrintable(path));
    run.ms = timer.elapsed();
    run.cpu = cpuMs() - cpu0;
    run.bytes = QFileInfo(path).size();
    return run;
}

// Takes a copy, since it sorts. An even count gives the mean of the middle two in whole numbers,
// 10 and 13 giving 11; the list must not be empty.
qint64 medianOf(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Like with like: each size is warmed once, then the two take turns for the same number of runs,
// so a busy spell of the machine weighs on both alike; each side counts with its median run. The
// small ledger runs before the large one's rows exist, so the peak memory after it is its own.
struct Turns {
    Run small, large; // the median of each field over the runs
    long smallPeakKb = 0, largePeakKb = 0;
};

// Each time gets its own median, so the three may stem from different runs. Pages and bytes are
// kept from the first run, as all runs lay out the same rows. Needs at least one run.
Run medianRun(const std::vector<Run>& runs) {
    std::vector<qint64> ms, cpu, layout;
    for (const Run& r : runs) {
        ms.push_back(r.ms);
        cpu.push_back(r.cpu);
        layout.push_back(r.layoutMs);
    }
    Run out = runs.front();
    out.ms = medianOf(ms);
    out.cpu = medianOf(cpu);
    out.layoutMs = medianOf(layout);
    return out;
}

// The order of the steps matters: the small ledger's peak is read before the large rows are built,
// as a later reading would include them.
Turns takeTurns(const report::DefinitionPtr& def, int small, int large, const QString& path, int runs) {
    Turns t;
    const report::Rows smallRows = ledgerRows(small);
    runOnce(def, smallRows, path);
    t.smallPeakKb = peakKb();
    const report::Rows largeRows = ledgerRows(large);
    runOnce(def, largeRows, path);
    std::vector<Run> smallRuns, largeRuns;
    for (int i = 0; i < runs; ++i) {
        smallRuns.push_back(runOnce(def, smallRows, path));
        largeRuns.push_back(runOnce(def, largeRows, path));
    }
    t.small = medianRun(smallRuns);
    t.large = medianRun(largeRuns);
    // Read after all runs, with both sets of rows still held, so it is the peak of the whole
    // comparison.
    t.largePeakKb = peakKb();
    return t;
}

} // namespace

int main(int argc, char** argv) {
    // Must precede the QGuiApplication, which picks its platform plugin when constructed.
    // Offscreen needs no display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    // Parsed once and shared by the runs, so parsing is in none of the times.
    const report::DefinitionPtr def = report::parseDefinition(QByteArray(kLedger), QStringLiteral("bench"));
    QTextStream out(stdout);
    runOnce(def, ledgerRows(500), dir.filePath(QStringLiteral("warm.pdf"))); // fonts and caches loaded once
    if (app.arguments().size() > 1) { // one size only, for profiling: bench_report_ledger ROWS
        // A single run without medians or verdict. An argument that is not a number converts to 0
        // and gives a ledger without rows.
        const Run r =
            runOnce(def, ledgerRows(app.arguments()[1].toInt()), dir.filePath(QStringLiteral("one.pdf")));
        out << r.ms << " ms, layout " << r.layoutMs << " ms, " << r.pages << " pages\n";
        return 0;
    }
    // Being odd, it makes each median a time that was really measured.
    constexpr int kRuns = 5;
    const Turns t = takeTurns(def, 10000, 100000, dir.filePath(QStringLiteral("ledger.pdf")), kRuns);
    const Run& small = t.small;
    const Run& large = t.large;
    auto print = [&out](const char* label, const Run& r, long peak) {
        out << label << r.ms << " ms (layout " << r.layoutMs << " ms, processor " << r.cpu << " ms), "
            << r.pages << " pages, " << r.bytes / 1024 << " KiB PDF, peak memory " << peak / 1024 << " MiB\n";
    };
    out << "median of " << kRuns << " runs each, after one warm-up run each\n";
    print("10,000 rows:  ", small, t.smallPeakKb);
    print("100,000 rows: ", large, t.largePeakKb);
    // A median of 0 ms gives a ratio of 0 instead of a division by zero.
    const double ratio = small.ms > 0 ? double(large.ms) / double(small.ms) : 0;
    const double cpuRatio = small.cpu > 0 ? double(large.cpu) / double(small.cpu) : 0;
    // Ten times the rows may take up to 11 times as long: 400 ms against 4,200 ms is 10.50 and
    // passes, against 4,500 ms is 11.25 and does not. Only wall time decides; the processor ratio
    // is shown for comparison.
    out << "time ratio 100k/10k: " << QString::number(ratio, 'f', 2) << " (processor time "
        << QString::number(cpuRatio, 'f', 2) << ")" << (ratio <= 11 ? ": linear" : ": TOO HIGH, above 11")
        << "\n";
    // The exit code repeats the printed verdict, so a script can act on it.
    return ratio <= 11 ? 0 : 1;
}
