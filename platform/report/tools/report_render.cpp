// report-render: renders a report definition with rows from a CSV file to a PDF, so a layout can
// be looked at without the program.
#include "platform/report/Report.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

int usage() {
    QTextStream(stderr) << "usage: report-render <definition.json> <rows.csv> <out.pdf> [--title T] "
                           "[--formula N=value ...] [--sub NAME=rows.csv ...] [--text]\n";
    return 2;
}

bool splitPair(const QString& arg, QString* key, QString* value) {
    const qsizetype eq = arg.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = arg.left(eq);
    *value = arg.mid(eq + 1);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QStringList positional;
    QString title;
    bool titleGiven = false, text = false;
    QList<QPair<int, QString>> formulas;
    QList<QPair<QString, QString>> subs;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        QString key, value;
        if (a == QLatin1String("--title") && i + 1 < args.size()) {
            title = args[++i];
            titleGiven = true;
        } else if (a == QLatin1String("--formula") && i + 1 < args.size()) {
            bool ok = false;
            if (!splitPair(args[++i], &key, &value) || (key.toInt(&ok), !ok))
                return usage();
            formulas.append({key.toInt(), value});
        } else if (a == QLatin1String("--sub") && i + 1 < args.size()) {
            if (!splitPair(args[++i], &key, &value))
                return usage();
            subs.append({key, value});
        } else if (a == QLatin1String("--text")) {
            text = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage();
        } else {
            positional << a;
        }
    }
    if (positional.size() != 3)
        return usage();

    try {
        auto report = report::Report::fromFile(positional[0]);
        report->Database().SetDataSource(report::Rows::fromCsv(positional[1]));
        if (titleGiven)
            report->ReportTitle(title);
        for (const auto& [n, value] : formulas)
            report->FormulaFields().Item(n).Text = value;
        for (const auto& [name, csv] : subs)
            report->OpenSubreport(name).Database().SetDataSource(report::Rows::fromCsv(csv));
        QString error;
        if (!report->exportPdf(positional[2], &error)) {
            QTextStream(stderr) << "report-render: " << error << "\n";
            return 1;
        }
        QTextStream out(stdout);
        if (text)
            for (int p = 0; p < report->pageCount(); ++p)
                out << "--- page " << (p + 1) << " ---\n" << report->pageText(p) << "\n";
        out << report->pageCount() << " page(s) written to " << positional[2] << "\n";
    } catch (const report::ReportError& e) {
        QTextStream(stderr) << "report-render: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
