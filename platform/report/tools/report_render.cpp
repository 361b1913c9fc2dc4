// report-render: renders a report definition with rows from a CSV file to a PDF, so a layout can
// be looked at without the program; --gallery renders every template from its sample folder.
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Prints both call forms to stderr and returns 2, so callers can write "return usage();" and the
// exit status tells a wrong command line from a failed render, which gives 1.
int usage() {
    QTextStream(stderr)
        << "usage: report-render <definition.json> <rows.csv> <out.pdf> [--title T] "
           "[--formula N=value ...] [--sub NAME=rows.csv ...] [--text]\n"
           "       report-render --gallery <templatesDir> <galleryDir> <outDir> [name ...] [--text]\n";
    return 2;
}

// Splits at the first '=' only, so the value may be empty or contain more of them: "3=a=b" gives
// key "3" and value "a=b". The outputs are written only on success.
bool splitPair(const QString& arg, QString* key, QString* value) {
    const qsizetype eq = arg.indexOf(QLatin1Char('='));
    // indexOf gives -1 when there is no '=' and 0 when the key is empty; both are refused.
    if (eq <= 0)
        return false;
    *key = arg.left(eq);
    *value = arg.mid(eq + 1);
    return true;
}

QString readUtf8(const QString& path) {
    QFile file(path);
    // Throwing a ReportError lets the catch in gallery() record an unreadable title.txt or
    // formulas.txt as the failure of that one template.
    if (!file.open(QIODevice::ReadOnly))
        throw report::ReportError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

// Fills a report from one sample folder: rows.csv, title.txt, formulas.txt, sub/<name>.csv.
void fillFromSample(report::Report& report, const QDir& sample) {
    const report::Rows rows = report::Rows::fromCsv(sample.filePath(QStringLiteral("rows.csv")));
    // Callers bind by position, so a sample whose header drifts from the fields would show the
    // wrong columns without any error: refuse it here.
    const auto& fields = report.definition().fields;
    QStringList expected;
    for (const auto& f : fields)
        expected << f.name;
    // Starting from the size comparison keeps the loop from running when the counts differ, so
    // columns[i] stays in range. Names must then match in order, ignoring letter case and the
    // spaces around a header cell.
    bool same = rows.columns.size() == expected.size();
    for (qsizetype i = 0; same && i < expected.size(); ++i)
        same = rows.columns[i].trimmed().compare(expected[i], Qt::CaseInsensitive) == 0;
    if (!same)
        throw report::ReportError(
            QStringLiteral("rows.csv header is \"%1\", the fields are \"%2\"")
                .arg(rows.columns.join(QLatin1Char(',')), expected.join(QLatin1Char(','))));
    report.Database().SetDataSource(rows);

    // The title is optional. Only the first line of the file counts, and the carriage return is
    // dropped so that files with Windows line ends give the same title.
    if (sample.exists(QStringLiteral("title.txt")))
        report.ReportTitle(readUtf8(sample.filePath(QStringLiteral("title.txt")))
                               .section(QLatin1Char('\n'), 0, 0)
                               .remove(QLatin1Char('\r')));

    if (sample.exists(QStringLiteral("formulas.txt"))) {
        const QStringList lines =
            readUtf8(sample.filePath(QStringLiteral("formulas.txt"))).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            line.remove(QLatin1Char('\r'));
            // Blank lines and lines with '#' in the first column are skipped. They still advance
            // i, so the number in the error below matches the line seen in an editor.
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            QString key, value;
            bool ok = false;
            // The comma expression runs toInt only to set ok, then tests !ok. When splitPair
            // fails, the || stops before an empty key is converted. "2 = abc" passes as number 2
            // with the value " abc": the key is trimmed, the value is not.
            if (!splitPair(line, &key, &value) || (key.trimmed().toInt(&ok), !ok))
                throw report::ReportError(
                    QStringLiteral("formulas.txt line %1: expected N=value").arg(i + 1));
            report.FormulaFields().Item(key.trimmed().toInt()).Text = value;
        }
    }

    // Subreport data is optional too. The file name without its four-character ".csv" ending is
    // the subreport name, so sub/lines.csv feeds the subreport "lines".
    const QDir subs(sample.filePath(QStringLiteral("sub")));
    if (subs.exists())
        for (const QFileInfo& csv : subs.entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
            report.OpenSubreport(csv.fileName().chopped(4))
                .Database()
                .SetDataSource(report::Rows::fromCsv(csv.filePath()));
}

// Renders every template of templatesDir (or the named ones) from its folder in galleryDir to
// outDir/<name>.pdf. Fails naming each template that has no sample folder or does not render.
int gallery(const QStringList& positional, bool text) {
    if (positional.size() < 3)
        return usage();
    const QDir templates(positional[0]), samples(positional[1]);
    const QString outDir = positional[2];
    QTextStream out(stdout), err(stderr);
    if (!templates.exists()) {
        err << "report-render: no templates folder " << positional[0] << "\n";
        return 1;
    }
    if (!QDir().mkpath(outDir)) {
        err << "report-render: cannot make " << outDir << "\n";
        return 1;
    }
    // Anything after the three folders is a template name. With none given, the names come from
    // the *.json files, less that ending, which is put back when the definition path is built.
    QStringList names = positional.mid(3);
    const bool all = names.isEmpty();
    if (all)
        for (const QFileInfo& f :
             templates.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            names << f.completeBaseName();
    if (names.isEmpty()) {
        err << "report-render: no templates in " << positional[0] << "\n";
        return 1;
    }

    QStringList failed;
    for (const QString& name : names) {
        const QString definition = templates.filePath(name + QStringLiteral(".json"));
        const QDir sample(samples.filePath(name));
        // An empty problem means success for this template, so every failing path has to put some
        // text here.
        QString problem;
        int pages = 0;
        if (!QFileInfo::exists(definition)) {
            problem = QStringLiteral("no template %1").arg(definition);
        } else if (!sample.exists(QStringLiteral("rows.csv"))) {
            problem = QStringLiteral("no sample folder (%1 with rows.csv)").arg(sample.path());
        } else {
            // The try block sits inside the loop so that a ReportError fails one template and the
            // rest are still rendered.
            try {
                auto report = report::Report::fromFile(definition);
                fillFromSample(*report, sample);
                const QString pdf = QDir(outDir).filePath(name + QStringLiteral(".pdf"));
                if (!report->exportPdf(pdf, &problem)) {
                    // A failed export without a message would otherwise be counted as rendered.
                    if (problem.isEmpty())
                        problem = QStringLiteral("cannot write %1").arg(pdf);
                } else {
                    pages = report->pageCount();
                    if (text) {
                        QFile txt(QDir(outDir).filePath(name + QStringLiteral(".txt")));
                        if (txt.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                            QTextStream ts(&txt);
                            for (int p = 0; p < pages; ++p)
                                ts << "--- page " << (p + 1) << " ---\n" << report->pageText(p) << "\n";
                        }
                    }
                }
            } catch (const report::ReportError& e) {
                problem = e.message();
            }
        }
        if (problem.isEmpty()) {
            out << name << ": " << pages << " page(s)\n";
        } else {
            err << name << ": FAILED: " << problem << "\n";
            failed << name;
        }
    }
    // This check makes sense only for a full run, since with named templates the other folders
    // would all look orphaned. It only warns and does not change the exit status.
    if (all && samples.exists())
        for (const QString& folder : samples.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (!names.contains(folder))
                err << folder << ": warning: sample folder without a template\n";
    // Both streams buffer, and err, declared last, is destroyed first. Flushing here puts the page
    // counts out ahead of the failure summary.
    out.flush();
    if (!failed.isEmpty()) {
        err << "report-render: " << failed.size() << " of " << names.size()
            << " template(s) failed: " << failed.join(QStringLiteral(", ")) << "\n";
        return 1;
    }
    out << names.size() << " template(s) rendered to " << outDir << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // This must come before QGuiApplication is constructed, because the platform plugin is chosen
    // there. "offscreen" lets the tool run without a display, and a value already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QStringList positional;
    QString title;
    bool titleGiven = false, text = false;
    QList<QPair<int, QString>> formulas;
    QList<QPair<QString, QString>> subs;
    bool galleryMode = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        QString key, value;
        // An option that takes a value matches only if another argument follows. A trailing
        // "--title" therefore falls through to the "--" branch below and ends in usage().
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
        } else if (a == QLatin1String("--gallery")) {
            galleryMode = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage();
        } else {
            positional << a;
        }
    }
    // Decided after the whole loop, so --gallery may stand anywhere among the arguments. Title,
    // formula and subreport options are refused here because gallery mode takes those from the
    // sample folders.
    if (galleryMode)
        return (titleGiven || !formulas.isEmpty() || !subs.isEmpty()) ? usage() : gallery(positional, text);
    if (positional.size() != 3)
        return usage();

    try {
        auto report = report::Report::fromFile(positional[0]);
        // Rows, title, formulas and subreports are all set before exportPdf, so the export sees
        // the complete input. Unlike in gallery mode, the CSV header is not compared with the
        // fields.
        report->Database().SetDataSource(report::Rows::fromCsv(positional[1]));
        if (titleGiven)
            report->ReportTitle(title);
        for (const auto& [n, value] : formulas)
            report->FormulaFields().Item(n).Text = value;
        for (const auto& [name, csv] : subs)
            report->OpenSubreport(name).Database().SetDataSource(report::Rows::fromCsv(csv));
        QString error;
        // exportPdf reports failure through its result and error text, while a ReportError goes to
        // the catch below; both end with status 1.
        if (!report->exportPdf(positional[2], &error)) {
            QTextStream(stderr) << "report-render: " << error << "\n";
            return 1;
        }
        QTextStream out(stdout);
        // Here the page text goes to stdout, whereas the gallery writes it to a .txt file beside
        // each PDF. Pages are indexed from 0 and labelled from 1.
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
