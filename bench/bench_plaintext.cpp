// The trial balance of the current session beside the plain-text ledger tools on the same book.
//
//   bench_plaintext BOOK --journal FILE   writes the session's openings and its vouchers up to the
//                                         working date as a plain-text journal those tools read
//   bench_plaintext BOOK --page FILE.pdf  the program's trial balance of that period, from start to
//                                         printed page (query, layout and PDF), as one run
//   bench_plaintext BOOK --program        the whole program once: `Accounts` started on the book,
//                                         logged in through its log-in window, the trial balance
//                                         opened, shown and printed, the program shut down; the
//                                         driver's steps printed
//   bench_plaintext BOOK --compare FILE [--repeat N] [--no-hledger] [--no-program]
//                                         times, in turns, the whole program as --program runs it,
//                                         the headless --page as a process of its own,
//                                         `ledger -f FILE bal` and `hledger -f FILE bal` (each warmed
//                                         once), prints the medians and their ratios, and checks
//                                         that each tool's balance of every account is the trial
//                                         balance's closing to the last digit
//
// BOOK is FILE.db (SQLite) or --pg "host=…;port=…;user=…;database=…". Accounts are named in the
// journal by their numbers from the root down ("100000:120000:120001"), so that the tools' sums of
// a parent are the trial balance's. Exits with 3 when the balances differ.
//
// The whole program runs the `Accounts` of this build with the benchmark's driver plugin (a user at
// the keyboard: bench/driver), its settings in a folder of the run's own, and logs in as the book's
// user "bench", whose password is made new at random for every benchmark run (the book's first
// administrator when it has no user yet).
#include "bench/BenchDb.h"
#include "bench/ReportBench.h"
#include "frame/core/AppSettings.h"
#include "platform/appsystem/Users.h"
#include "platform/db/Currency.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reports/accounting/core/TrialBalance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QString amountText(db::Currency c) {
    const qint64 u = c.units();
    const qint64 a = u < 0 ? -u : u;
    return QStringLiteral("%1%2.%3")
        .arg(u < 0 ? QStringLiteral("-") : QString())
        .arg(a / 10000)
        .arg(a % 10000, 4, 10, QLatin1Char('0'));
}

// Every account's journal name: its number under its parents' numbers.
QHash<qlonglong, QString> accountNames() {
    QHash<qlonglong, qlonglong> parent;
    const db::Recordset rows =
        db::Recordset::open(QStringLiteral("SELECT AccountNo, ParentAccount FROM Accounts"));
    for (int r = 0; r < rows.recordCount(); ++r)
        parent[rows.at(r, 0).toLongLong()] = rows.at(r, 1).toLongLong();
    QHash<qlonglong, QString> names;
    for (auto it = parent.cbegin(); it != parent.cend(); ++it) {
        QStringList chain{QString::number(it.key())};
        for (qlonglong p = it.value(); p != 0 && parent.contains(p) && chain.size() < 20; p = parent.value(p))
            chain.prepend(QString::number(p));
        names[it.key()] = chain.join(QLatin1Char(':'));
    }
    return names;
}

int writeJournal(const QString& path) {
    const frame::ReportFilters f = bench::sessionFilters();
    const QHash<qlonglong, QString> names = accountNames();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return 1;
    }
    QTextStream j(&file);
    // The openings need not balance: virtual postings, which neither tool balances.
    const db::Recordset openings = db::Recordset::open(
        QStringLiteral("SELECT AccountNo, SUM(OpeningBal) FROM SessionBalances WHERE SessionID = ? "
                       "GROUP BY AccountNo HAVING SUM(OpeningBal) <> 0 ORDER BY AccountNo"),
        {*f.sessionId});
    j << f.from.toString(Qt::ISODate) << " Openings\n";
    for (int r = 0; r < openings.recordCount(); ++r)
        j << "    (" << names.value(openings.at(r, 0).toLongLong()) << ")  "
          << amountText(db::Currency::fromVariant(openings.at(r, 1))) << "\n";
    j << "\n";
    const db::Recordset lines = db::Recordset::open(
        QStringLiteral(
            "SELECT Voucher.VoucherID, Voucher.VoucherDate, Voucher.VoucherNo, VoucherDetails.AccountNo, "
            "VoucherDetails.DrOrCr, VoucherDetails.Amount FROM Voucher INNER JOIN VoucherDetails ON "
            "VoucherDetails.VoucherID = Voucher.VoucherID WHERE Voucher.SessionID = ? AND "
            "Voucher.VoucherDate BETWEEN ? AND ? ORDER BY Voucher.VoucherDate, Voucher.VoucherID, "
            "VoucherDetails.VoucherDetailID"),
        {*f.sessionId, f.from, f.to});
    qlonglong voucher = -1, vouchers = 0;
    for (int r = 0; r < lines.recordCount(); ++r) {
        if (lines.at(r, 0).toLongLong() != voucher) {
            voucher = lines.at(r, 0).toLongLong();
            ++vouchers;
            j << (r ? "\n" : "") << lines.at(r, 1).toDate().toString(Qt::ISODate) << " "
              << lines.at(r, 2).toString() << "\n";
        }
        const db::Currency amount = db::Currency::fromVariant(lines.at(r, 5));
        j << "    " << names.value(lines.at(r, 3).toLongLong()) << "  "
          << amountText(lines.at(r, 4).toString() == QLatin1String("Dr") ? amount : -amount) << "\n";
    }
    j.flush();
    out() << "wrote " << vouchers << " vouchers, " << lines.recordCount() << " lines and "
          << openings.recordCount() << " openings of " << f.sessionTitle << " ("
          << f.from.toString(Qt::ISODate) << " to " << f.to.toString(Qt::ISODate) << ") to " << path << "\n";
    return 0;
}

// `opened`: when the book was open and its settings read, in milliseconds since main() began.
int printPage(const QString& path, const QElapsedTimer& clock, qint64 opened) {
    std::unique_ptr<report::Report> rpt = reports::accounting::trialBalanceReport(bench::sessionFilters());
    const qint64 queried = clock.elapsed();
    const int pages = rpt ? rpt->pageCount() : 0;
    const qint64 laidOut = clock.elapsed();
    QString error;
    if (!rpt || !rpt->exportPdf(path, &error)) {
        QTextStream(stderr) << "no page: " << error << "\n";
        return 1;
    }
    out() << pages << " pages; in the process: book open and settings read at " << opened
          << " ms, rows read at " << queried << " ms, laid out at " << laidOut << " ms, written at "
          << clock.elapsed() << " ms\n";
    return 0;
}

// Every Detail account's closing in the trial balance, zeros left out (the tools show none).
QHash<QString, db::Currency> trialClosings() {
    const QHash<qlonglong, QString> names = accountNames();
    const reports::Statement q = reports::accounting::trialBalanceQuery(bench::sessionFilters());
    const db::Recordset rows = db::Recordset::open(q.text, q.params);
    QHash<QString, db::Currency> closings;
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (rows.at(r, 2).toString() != QLatin1String("Detail"))
            continue;
        const db::Currency c = db::Currency::fromVariant(rows.at(r, 6)) +
                               db::Currency::fromVariant(rows.at(r, 7)) -
                               db::Currency::fromVariant(rows.at(r, 8));
        if (!c.isZero())
            closings[names.value(rows.at(r, 0).toLongLong())] = c;
    }
    return closings;
}

// A tool's flat balance: lines of an amount and an account name.
QHash<QString, db::Currency> toolBalances(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    QHash<QString, db::Currency> balances;
    static const QRegularExpression line(QStringLiteral("^\\s*(-?[0-9][0-9,]*(\\.[0-9]+)?)\\s+(\\S.*)$"));
    for (const QString& text : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const auto m = line.match(text);
        if (m.hasMatch())
            balances[m.captured(3).trimmed()] =
                db::Currency::fromString(m.captured(1).remove(QLatin1Char(',')));
    }
    return balances;
}

bool agrees(const QString& tool, const QHash<QString, db::Currency>& theirs,
            const QHash<QString, db::Currency>& ours) {
    int differing = 0;
    for (auto it = ours.cbegin(); it != ours.cend(); ++it)
        if (theirs.value(it.key()) != it.value())
            ++differing;
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it)
        if (!ours.contains(it.key()))
            ++differing;
    out() << tool << ": " << theirs.size() << " accounts, " << differing
          << " differ from the trial balance's " << ours.size() << "\n";
    return differing == 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Run {
    QString program;
    QStringList args;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QByteArray input;                    // written to its standard input at start
    std::function<void()> check = [] {}; // after each run: that it did its work
    bool showErrors = false;
};

double runMs(const Run& run) {
    QProcess p;
    p.setProcessEnvironment(run.env);
    p.setProcessChannelMode(run.showErrors ? QProcess::ForwardedChannels : QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(run.program, run.args);
    if (!run.input.isEmpty()) {
        p.write(run.input);
        p.closeWriteChannel();
    }
    p.waitForFinished(-1);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    (void)p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed", qPrintable(run.program));
    run.check();
    return ms;
}

// The whole program on the book: `Accounts` with the driver, settings of its own naming the book
// and the PDF folder, and the user "bench" with a new password. `dir` holds the settings and the
// printed page while the runs last.
Run programRun(const db::ConnectionSettings& book, const QTemporaryDir& dir) {
    const QString bin = QCoreApplication::applicationDirPath();
    Run run;
    run.program = QDir(bin).absoluteFilePath(QStringLiteral("../app/Accounts"));
    const QString config = dir.filePath(QStringLiteral("config")), pdf = dir.filePath(QStringLiteral("pdf"));
    QDir().mkpath(pdf);
    {
        QSettings settings(config + QStringLiteral("/Munaro/Accounts.conf"), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Connection"));
        if (book.driver == db::Driver::SQLite) {
            settings.setValue(QStringLiteral("Driver"), QStringLiteral("SQLite"));
            settings.setValue(QStringLiteral("SQLiteFile"), QFileInfo(book.sqliteFile).absoluteFilePath());
        } else {
            settings.setValue(QStringLiteral("Driver"), QStringLiteral("PostgreSQL"));
            settings.setValue(QStringLiteral("Host"), book.host);
            settings.setValue(QStringLiteral("Port"), book.port);
            settings.setValue(QStringLiteral("Database"), book.database);
            settings.setValue(QStringLiteral("User"), book.user);
        }
        settings.endGroup();
        settings.setValue(QStringLiteral("Reports/PdfFolder"), pdf);
    }
    run.env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    run.env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    run.env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    run.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    run.env.remove(QStringLiteral("ACCOUNTS_DB"));
    run.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.env.insert(QStringLiteral("QT_PLUGIN_PATH"), QDir(bin).absoluteFilePath(QStringLiteral("plugins")));
    run.env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("accountsdriver"));

    // A new password for every benchmark run, kept nowhere but in this process.
    QString password;
    for (int i = 0; i < 24; ++i)
        password += QLatin1Char(
            "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"[QRandomGenerator::system()->bounded(
                56)]);
    const QString user = QStringLiteral("bench");
    if (appsystem::userCount() == 0) {
        appsystem::createFirstAdministrator(user, password, password);
    } else {
        bool found = false;
        for (const appsystem::UserRecord& u : appsystem::users())
            if (u.loginName.compare(user, Qt::CaseInsensitive) == 0) {
                appsystem::saveUser(u, password, password);
                found = true;
            }
        if (!found)
            qFatal("the book has users but none named \"bench\": the benchmark cannot log in");
    }
    run.input = (user + QLatin1Char('\n') + password + QLatin1Char('\n')).toUtf8();
    run.check = [pdf] {
        QDir folder(pdf);
        const QStringList printed = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (printed.size() != 1 || QFileInfo(folder.filePath(printed.front())).size() == 0)
            qFatal("the program printed %d pages to %s, not one", int(printed.size()), qPrintable(pdf));
        folder.remove(printed.front());
    };
    return run;
}

int compare(const QStringList& book, const db::ConnectionSettings& settings, const QString& journal,
            int repeat, bool hledger, bool program) {
    const QHash<QString, db::Currency> ours = trialClosings();
    bool exact = agrees(
        QStringLiteral("ledger"),
        toolBalances(QStringLiteral("ledger"), {QStringLiteral("-f"), journal, QStringLiteral("bal"),
                                                QStringLiteral("--flat"), QStringLiteral("--no-total")}),
        ours);
    if (hledger)
        exact = agrees(QStringLiteral("hledger"),
                       toolBalances(QStringLiteral("hledger"),
                                    {QStringLiteral("-f"), journal, QStringLiteral("bal"),
                                     QStringLiteral("--flat"), QStringLiteral("--no-total")}),
                       ours) &&
                exact;
    QTemporaryDir dir;
    struct Contender {
        QString name;
        Run run;
        std::vector<double> runs;
    };
    std::vector<Contender> all;
    if (program)
        all.push_back(
            {QStringLiteral("the whole program: log-in to printed page"), programRun(settings, dir), {}});
    Run headless;
    headless.program = QCoreApplication::applicationFilePath();
    headless.args = book + QStringList{QStringLiteral("--page"), dir.filePath(QStringLiteral("trial.pdf"))};
    all.push_back({QStringLiteral("headless: book to printed page"), headless, {}});
    Run ledger;
    ledger.program = QStringLiteral("ledger");
    ledger.args = {QStringLiteral("-f"), journal, QStringLiteral("bal")};
    all.push_back({QStringLiteral("ledger bal"), ledger, {}});
    if (hledger) {
        Run h = ledger;
        h.program = QStringLiteral("hledger");
        all.push_back({QStringLiteral("hledger bal"), h, {}});
    }
    for (Contender& c : all)
        (void)runMs(c.run);
    for (int i = 0; i < repeat; ++i)
        for (Contender& c : all)
            c.runs.push_back(runMs(c.run));
    for (const Contender& c : all) {
        out() << QStringLiteral("%1  median %2 ms  fastest %3 ms")
                     .arg(c.name, -38)
                     .arg(median(c.runs), 9, 'f', 0)
                     .arg(*std::min_element(c.runs.begin(), c.runs.end()), 9, 'f', 0);
        if (&c != &all.front())
            out() << QStringLiteral("  %1x the %2")
                         .arg(median(c.runs) / median(all.front().runs), 0, 'f', 1)
                         .arg(program ? QStringLiteral("whole program") : QStringLiteral("headless run"));
        out() << "\n";
    }
    if (!exact)
        out() << "FAILED: a tool's balances differ from the trial balance\n";
    return exact ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    // The layout measures its texts with the fonts of a (window-less) application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const auto take = [&](const char* option) {
        const qsizetype i = args.indexOf(QLatin1String(option));
        if (i < 0 || i + 1 >= args.size())
            return QString();
        const QString value = args[i + 1];
        args.remove(i, 2);
        return value;
    };
    const QString journal = take("--journal"), page = take("--page"), against = take("--compare");
    const QString repeatText = take("--repeat");
    const int repeat = std::max(1, repeatText.isEmpty() ? 5 : repeatText.toInt());
    const bool hledger = !args.removeOne(QStringLiteral("--no-hledger"));
    const bool program = !args.removeOne(QStringLiteral("--no-program"));
    const bool programOnce = args.removeOne(QStringLiteral("--program"));
    const QStringList book = args;
    db::ConnectionSettings settings;
    if (!bench::connectionFromArgs(args, settings) ||
        (journal.isEmpty() && page.isEmpty() && against.isEmpty() && !programOnce)) {
        QTextStream(stderr)
            << "usage: bench_plaintext FILE.db | --pg \"host=…;port=…;user=…;database=…\" "
               "--journal FILE | --page FILE.pdf | --program | --compare FILE [--repeat N] [--no-hledger] "
               "[--no-program]\n";
        return 2;
    }
    try {
        db::openShared(settings);
        frame::LoadApplicationSettings();
        if (!journal.isEmpty())
            return writeJournal(journal);
        if (!page.isEmpty())
            return printPage(page, clock, clock.elapsed());
        if (programOnce) {
            QTemporaryDir dir;
            Run run = programRun(settings, dir);
            run.showErrors = true;
            out() << "the whole program: " << runMs(run) << " ms\n";
            return 0;
        }
        return compare(book, settings, against, repeat, hledger, program);
    } catch (const appsystem::Refusal& e) {
        QTextStream(stderr) << "cannot set up the user: " << e.message() << "\n";
        return 1;
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "database error: " << e.message() << "\n";
        return 1;
    } catch (const report::ReportError& e) {
        QTextStream(stderr) << "report error: " << e.message() << "\n";
        return 1;
    }
}
