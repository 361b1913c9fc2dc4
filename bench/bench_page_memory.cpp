// What a long report's pages cost in memory once let go, on a synthetic report of short pages (a
// couple of rows each, in groups running over pages): the resident size and peak per page laid
// out, the layout per page, the first page, and the time to bring back a page let go (the worst
// of many spread over the report, and their mean), with the SHA-1 of every page's text.
//
// With --subreports the same rows fill the pages from within two subreports side by side of the
// report's one row (the second a third as long), as the day book's sides do.
//
//   bench_page_memory [PAGES] [--subreports]      (2,000,000 pages when none is given)
#include "bench/Memory.h"
#include "platform/report/Definition.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

void printMemory(const QString& stage) {
    bench::printMemory(out(), stage);
}

// A page header, a group's continued line, two detail rows and the page number on each page.
const char* const kDefinition = R"({
  "name": "rpt_Short", "page": { "size": [120, 40], "margins": [5, 5, 5, 5] },
  "fields": [ { "name": "Acc", "type": "string", "length": 10 }, { "name": "No", "type": "int32" },
              { "name": "Amount", "type": "number" } ],
  "totals": [ { "name": "Sum", "op": "sum", "of": "Amount", "reset": "group:1" },
              { "name": "Run", "op": "sum", "of": "Amount", "reset": "report" } ],
  "bands": {
    "pageHeader": { "height": 5, "elements": [ { "type": "text", "text": "Head", "x": 0, "w": 100 } ] },
    "groups": [ {
      "field": "Acc",
      "header": { "height": 5, "elements": [ { "type": "field", "field": "Acc", "x": 0, "w": 20 } ] },
      "continued": { "height": 5, "elements": [ { "type": "field", "field": "Acc", "x": 0, "w": 20 },
                                                 { "type": "text", "text": "continued", "x": 20, "w": 30 } ] },
      "footer": { "height": 5, "elements": [ { "type": "total", "total": "Sum", "x": 20, "w": 30 } ] }
    } ],
    "detail": { "height": 5, "elements": [ { "type": "field", "field": "No", "x": 0, "w": 20 },
                                           { "type": "field", "field": "Amount", "x": 20, "w": 30 },
                                           { "type": "total", "total": "Run", "x": 50, "w": 30 } ] },
    "pageFooter": { "height": 5, "elements": [ { "type": "pageNumber", "x": 0, "w": 100 } ] }
  }
})";

// The definition above as the content of two subreports of one row's band.
const char* const kSubreports = R"({
  "name": "rpt_ShortSides", "page": { "size": [240, 40], "margins": [5, 5, 5, 5] },
  "fields": [ { "name": "Day", "type": "string", "length": 10 } ],
  "subreports": [
    { "name": "Left.rpt",
      "fields": [ { "name": "Acc", "type": "string", "length": 10 }, { "name": "No", "type": "int32" },
                  { "name": "Amount", "type": "number" } ],
      "totals": [ { "name": "Sum", "op": "sum", "of": "Amount", "reset": "group:1" },
                  { "name": "Run", "op": "sum", "of": "Amount", "reset": "report" } ],
      "bands": {
        "pageHeader": { "height": 5, "elements": [ { "type": "text", "text": "Left", "x": 0, "w": 100 } ] },
        "groups": [ { "field": "Acc",
          "header": { "height": 5, "elements": [ { "type": "field", "field": "Acc", "x": 0, "w": 20 } ] },
          "footer": { "height": 5, "elements": [ { "type": "total", "total": "Sum", "x": 20, "w": 30 } ] } } ],
        "detail": { "height": 5, "elements": [ { "type": "field", "field": "No", "x": 0, "w": 20 },
                                               { "type": "field", "field": "Amount", "x": 20, "w": 30 },
                                               { "type": "total", "total": "Run", "x": 50, "w": 30 } ] } } },
    { "name": "Right.rpt",
      "fields": [ { "name": "Acc", "type": "string", "length": 10 }, { "name": "No", "type": "int32" },
                  { "name": "Amount", "type": "number" } ],
      "bands": {
        "detail": { "height": 5, "elements": [ { "type": "field", "field": "No", "x": 0, "w": 20 },
                                               { "type": "field", "field": "Amount", "x": 20, "w": 30 } ] } } } ],
  "bands": {
    "pageHeader": { "height": 5, "elements": [ { "type": "text", "text": "Head", "x": 0, "w": 100 } ] },
    "detail": { "height": 2, "elements": [
      { "type": "subreport", "name": "Left.rpt", "x": 0, "y": 0, "w": 110 },
      { "type": "subreport", "name": "Right.rpt", "x": 120, "y": 0, "w": 110 } ] },
    "pageFooter": { "height": 5, "elements": [ { "type": "pageNumber", "x": 0, "w": 100 } ] }
  }
})";

report::Rows shortRows(int count) {
    report::Rows rows(QStringList{QStringLiteral("Acc"), QStringLiteral("No"), QStringLiteral("Amount")});
    for (int i = 0; i < count; ++i) {
        rows.add(0, QStringLiteral("G%1").arg(i / 300, 6, 10, QLatin1Char('0')));
        rows.add(1, i);
        rows.add(2, double(i % 977) / 4);
        rows.endRow();
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool sides = args.contains(QStringLiteral("--subreports"));
    const QStringList numbers = args.filter(QRegularExpression(QStringLiteral("^\\d+$")));
    const int wanted = numbers.isEmpty() ? 2000000 : numbers.first().toInt();
    if (wanted <= 0 || numbers.size() + (sides ? 1 : 0) != args.size()) {
        out() << "usage: bench_page_memory [PAGES] [--subreports]\n";
        return 2;
    }
    report::Report r(
        report::parseDefinition(QByteArray(sides ? kSubreports : kDefinition), QStringLiteral("bench")));
    // About three rows a page; a group every 300 rows.
    const int count = wanted * 3;
    if (sides) {
        report::Rows day(QStringList{QStringLiteral("Day")});
        day.add(0, QStringLiteral("D1"));
        day.endRow();
        r.Database().SetDataSource(std::move(day));
        r.OpenSubreport(QStringLiteral("Left.rpt")).Database().SetDataSource(shortRows(count));
        r.OpenSubreport(QStringLiteral("Right.rpt")).Database().SetDataSource(shortRows(count / 3));
    } else {
        r.Database().SetDataSource(shortRows(count));
    }
    printMemory(QStringLiteral("rows made (%1)").arg(count));
    QElapsedTimer t;
    t.start();
    auto doc = report::startLayout(r);
    doc->layoutUntil(0);
    const double first = double(t.nsecsElapsed()) / 1e6;
    printMemory(QStringLiteral("first page (%1 ms)").arg(first, 0, 'f', 1));
    const double before = bench::memoryMb("VmRSS"), heap = bench::heapMb();
    t.restart();
    doc->layoutAll();
    const double all = double(t.nsecsElapsed()) / 1e6;
    const int pages = doc->pageCount();
    const double after = bench::memoryMb("VmRSS");
    printMemory(QStringLiteral("every page laid out (%1 pages, %2 ms, %3 ms a page)")
                    .arg(pages)
                    .arg(all, 0, 'f', 1)
                    .arg(all / pages, 0, 'f', 4));
    out() << "resident per page laid out: " << QString::number((after - before) * 1048576 / pages, 'f', 1)
          << " bytes, heap kept per page "
          << QString::number((bench::heapMb() - heap) * 1048576 / pages, 'f', 1) << " bytes" << Qt::endl;
    // Pages brought back one at a time, far apart so that none is at hand: every one of them at
    // each distance from the page a layout may begin again at.
    double worst = 0, sum = 0;
    int worstPage = 0, brought = 0;
    for (int p = pages / 3; p < pages && brought < 2000; p += 997, ++brought) {
        t.restart();
        doc->page(p);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        sum += ms;
        if (ms > worst) {
            worst = ms;
            worstPage = p;
        }
    }
    out() << "a page let go brought back: mean " << QString::number(sum / brought, 'f', 3) << " ms, worst "
          << QString::number(worst, 'f', 3) << " ms (page " << worstPage + 1 << ", " << brought << " pages)"
          << Qt::endl;
    QCryptographicHash digest(QCryptographicHash::Sha1);
    qsizetype chars = 0;
    t.restart();
    for (int p = 0; p < pages; ++p) {
        const QString text = doc->pageText(p);
        chars += text.size();
        digest.addData(text.toUtf8());
    }
    const double read = double(t.nsecsElapsed()) / 1e6;
    printMemory(QStringLiteral("every page read again (%1 characters, %2 ms, SHA-1 %3)")
                    .arg(chars)
                    .arg(read, 0, 'f', 1)
                    .arg(QString::fromLatin1(digest.result().toHex())));
    return 0;
}
