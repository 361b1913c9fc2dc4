#pragma once
// What the document benchmarks share: timing operations (a warm-up, then medians), printing their
// table and the plans of their statements, the book's accounts set for the postings, and invoices
// written into it.
#include "bench/BenchDb.h"
#include "bench/QueryPlans.h"
#include "documents/core/DocumentStore.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "purchasing/core/PurchaseInvoice.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

inline QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

// An operation times itself (its set-up and roll-back stay outside) and answers milliseconds.
struct Operation {
    QString name;
    std::function<double()> run;
    int runs = 20;
    int comparedTo = -1; // the operation whose median this one's is divided by
    // A report of one party, one product or one day: it may read no master list or view whole.
    bool slice = false;
};

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename Work> double timed(Work work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Warms each operation once, runs it `repeat` times (0: its own count) and prints the median and the
// fastest run, and the ratio of the medians where one is compared with another. Answers the medians.
// The runs take turns (one run of each operation, then the next round), so that a report and the
// bare query it is compared with meet the same moments of the machine's load.
inline bool skipped(const Operation& op) {
    return skippedOperations().contains(op.name);
}

inline std::vector<double> runOperations(const std::vector<Operation>& operations, int repeat) {
    for (const Operation& op : operations)
        if (!skipped(op))
            op.run();
    std::vector<std::vector<double>> times(operations.size());
    for (int round = 0;; ++round) {
        bool ran = false;
        for (size_t i = 0; i < operations.size(); ++i)
            if (!skipped(operations[i]) && round < (repeat > 0 ? repeat : operations[i].runs)) {
                times[i].push_back(operations[i].run());
                ran = true;
            }
        if (!ran)
            break;
    }
    out() << qSetFieldWidth(44) << Qt::left << "operation" << qSetFieldWidth(0)
          << "  runs    median       min   ratio\n";
    std::vector<double> medians;
    for (size_t i = 0; i < operations.size(); ++i) {
        const Operation& op = operations[i];
        if (times[i].empty()) {
            medians.push_back(0);
            out() << qSetFieldWidth(44) << Qt::left << op.name << qSetFieldWidth(0) << "  skipped\n";
            continue;
        }
        medians.push_back(median(times[i]));
        out() << qSetFieldWidth(44) << Qt::left << op.name << qSetFieldWidth(0) << Qt::right << "  "
              << qSetFieldWidth(4) << int(times[i].size()) << qSetFieldWidth(0) << "  " << qSetFieldWidth(8)
              << QString::number(medians.back(), 'f', 3) << qSetFieldWidth(0) << " ms " << qSetFieldWidth(8)
              << QString::number(*std::min_element(times[i].begin(), times[i].end()), 'f', 3)
              << qSetFieldWidth(0) << " ms";
        if (op.comparedTo >= 0 && medians[size_t(op.comparedTo)] > 0)
            out() << "  " << QString::number(medians.back() / medians[size_t(op.comparedTo)], 'f', 2) << "x "
                  << operations[size_t(op.comparedTo)].name;
        out() << "\n";
    }
    out().flush();
    return medians;
}

// Runs a statement (its text and values) and reads every row's columns, as a report's rows are read;
// answers milliseconds.
template <typename Statement> double readAll(const Statement& s) {
    return timed([&] {
        const db::Recordset rows = db::Recordset::open(s.text, s.params);
        for (int r = 0; r < rows.recordCount(); ++r)
            for (int c = 0; c < rows.fieldCount(); ++c)
                (void)rows.at(r, c);
    });
}

// Runs a statement and reads every row's columns as readAll() does, one row at a time and none
// held: a report of every line of a large book has tens of millions of rows. `each`, where given,
// is handed the query at every row. Answers milliseconds.
template <typename Statement>
double readEach(const Statement& s, const std::function<void(const QSqlQuery&)>& each = {}) {
    return timed([&] {
        QSqlQuery q = db::run(s.text, s.params);
        const int columns = q.record().count();
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                (void)q.value(c);
            if (each)
                each(q);
        }
    });
}

// Runs each operation once more, printing the plan of every statement it runs; answers the full
// scans of a large table found, and of a view built whole for an operation of one slice (every
// operation when `allSlices`), and "no plans could be read" when the plans are not available. A
// master list such an operation reads whole is flagged too, apart: PostgreSQL hashes a list of a few
// thousand rows rather than seek it row by row when it finds that cheaper, which is its choice to make.
inline QStringList printPlans(const std::vector<Operation>& operations, bool allSlices = false) {
    QStringList flagged, masters;
    for (const Operation& op : operations) {
        if (skipped(op))
            continue;
        out() << "\n== " << op.name << "\n";
        PlanCapture capture;
        if (!capture.available()) {
            out() << "    plans not available: " << capture.whyUnavailable() << "\n";
            flagged << QStringLiteral("no plans could be read");
            break;
        }
        op.run();
        for (const QueryPlan& p : capture.finish()) {
            out() << "    " << p.sql.simplified().left(160) << "\n";
            for (const QString& line : p.lines)
                out() << "      | " << line << "\n";
            QStringList whole = p.fullScans;
            QStringList lists;
            if (op.slice || allSlices)
                for (const QString& name : p.wholeMasters)
                    (name.startsWith(QLatin1String("view ")) ? whole : lists) << name;
            if (!whole.isEmpty()) {
                out() << "      !! FULL SCAN of " << whole.join(QStringLiteral(", ")) << "\n";
                flagged << op.name + QStringLiteral(": ") + whole.join(QStringLiteral(", "));
            }
            if (!lists.isEmpty()) {
                out() << "      !! master list read whole: " << lists.join(QStringLiteral(", ")) << "\n";
                masters << op.name + QStringLiteral(": ") + lists.join(QStringLiteral(", "));
            }
        }
    }
    out() << "\n"
          << (flagged.isEmpty() ? QStringLiteral("No full scans.\n")
                                : QStringLiteral("FLAGGED full scans:\n  ") +
                                      flagged.join(QStringLiteral("\n  ")) + QStringLiteral("\n"));
    if (!masters.isEmpty())
        out() << "FLAGGED master lists read whole for one party, product or day:\n  "
              << masters.join(QStringLiteral("\n  ")) << "\n";
    return flagged;
}

// A report benchmark's command line: the run options and the size of the slice of one party or one
// product.
struct ReportBenchArgs {
    RunOptions options;
    int slice = 0;
};

// Reads a report benchmark's command line (the book, "--repeat N", "--no-plans" and, when the
// benchmark has one, `sliceOption N`), opens the book and loads its settings. Answers 0, or the exit
// code when the benchmark cannot run: 2 for a wrong command line (the usage is printed), 1 when the
// book could not be opened.
inline int openReportBench(const char* name, const QString& sliceOption, int defaultSlice,
                           ReportBenchArgs& out) {
    QStringList args = QCoreApplication::arguments().mid(1);
    out.options = runOptionsFromArgs(args);
    out.slice = sliceOption.isEmpty() ? defaultSlice : countFromArgs(args, sliceOption, defaultSlice);
    db::ConnectionSettings settings;
    if (!connectionFromArgs(args, settings)) {
        QTextStream(stderr) << "usage: " << name << " FILE.db | --pg \"host=…;port=…;user=…;database=…\" "
                            << "[--repeat N] [--no-plans]";
        if (!sliceOption.isEmpty())
            QTextStream(stderr) << " [" << sliceOption << " N]";
        QTextStream(stderr) << "\n";
        return 2;
    }
    try {
        db::openShared(settings);
        // A book an older program made is brought to the current schema first, as the program's
        // start does; the time that took is told, since it is the upgrade's cost on that book.
        const int stored = schema::storedVersion(db::shared());
        QElapsedTimer upgrade;
        upgrade.start();
        schema::ensureCurrent(db::shared());
        if (stored != schema::currentVersion())
            QTextStream(stdout) << "schema brought from version " << stored << " to "
                                << schema::currentVersion() << " in " << upgrade.elapsed() << " ms\n";
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "database error: " << e.message() << "\n";
        return 1;
    }
    return 0;
}

// The generated book's parties with accounts and products with stock accounts (50 of each) in the
// current session, with every charge and cash account of the postings set to a Detail account.
struct DocumentBook {
    int sessionId = 0;
    QList<qint64> parties;
    QList<qint64> products;
};

inline DocumentBook loadDocumentBook() {
    frame::LoadApplicationSettings();
    auto& s = frame::AppSettings;
    const db::AccountNo detail =
        db::scalar(QStringLiteral("SELECT MIN(AccountNo) FROM Accounts WHERE AccountNature = 'Detail'"))
            .toLongLong();
    s.BardanaAccount = s.CommissionAccount = s.TulaiAccount = s.InventoryExpenseAccount = s.DiscountAccount =
        detail;
    s.BrokeryAccount = s.BhrtiAccount = s.LoadingAccount = s.SvKrayaAccount = detail;
    s.Cash = s.CashPartyAccountNo = detail;
    s.DefaultPurchaseVoucher = QStringLiteral("Style-1");
    s.AutoProductPurchaseVoucherPost = false;

    DocumentBook book;
    book.sessionId = s.SessionID;
    const db::Recordset parties = db::Recordset::open(
        QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo <> 0 ORDER BY PartyID LIMIT 50"));
    for (int r = 0; r < parties.recordCount(); ++r)
        book.parties << parties.at(r, 0).toLongLong();
    const db::Recordset products =
        db::Recordset::open(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE AssociatedAccouunt "
                                           "IS NOT NULL ORDER BY ProductID LIMIT 50"));
    for (int r = 0; r < products.recordCount(); ++r)
        book.products << products.at(r, 0).toLongLong();
    if (book.parties.isEmpty() || book.products.isEmpty())
        qFatal("the book has no parties with accounts or no products with stock accounts");
    out() << "Book: " << db::scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo")).toLongLong()
          << " inventory documents, "
          << db::scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toLongLong()
          << " voucher lines; session " << book.sessionId << "\n\n";
    return book;
}

// A purchase or sales invoice of `lines` lines with charges, a discount, freight on every second and
// cash on every third; `n` varies the party, products, rate and texts. `newDocument`: with the type,
// number and session that an insert writes (an update leaves them).
struct InvoiceFields {
    documents::Fields header;
    QList<documents::Fields> lines;
};

inline InvoiceFields invoiceFields(const DocumentBook& b, documents::Series series, int lines, int n,
                                   const QDate& day, bool newDocument = true) {
    const bool purchase = series == documents::Series::Purchase;
    documents::Fields h;
    if (newDocument)
        h.set("Type", purchase ? QStringLiteral("PURCHASE") : QStringLiteral("SALES"))
            .set("SalesVNo", 0)
            .set("SessionID", b.sessionId);
    h.set("SalesDate", day);
    h.set("BusinessUnitID", 1)
        .set("PartyID", b.parties[n % b.parties.size()])
        .set("BillNo", QString::number(n));
    h.set("Description",
          (purchase ? QStringLiteral("Benchmark purchase %1") : QStringLiteral("Benchmark sale %1")).arg(n))
        .set("VehicleNo", QStringLiteral("LHR-%1").arg(n));
    QList<documents::Fields> rows;
    db::Currency total;
    for (int l = 0; l < lines; ++l) {
        const double quantity = 10 + l, weight = 400 + 10 * l, rate = 1000 + n % 97;
        const db::Currency amount = purchasing::lineAmount(quantity, weight, rate);
        total += amount;
        documents::Fields f;
        f.set("ProductID", b.products[(n + l) % b.products.size()])
            .set("Quantity", quantity)
            .set("Weight", weight);
        f.set("UnitRate", rate).setMoney("Amount", amount);
        rows << f;
    }
    const db::Currency commission = purchasing::commissionOf(total);
    h.setMoney("TotalAmount", total).set("Bardana", 200).setMoney("Commission", commission).set("Tulai", 150);
    h.setMoney("GrossAmount", total + commission + db::Currency::fromUnits(3500000))
        .set("SpecicalDiscount", 30);
    h.set("CashReceived", n % 3 ? 0 : 5000).set("Freight", n % 2 ? 0 : 600);
    return {h, rows};
}

// Writes such an invoice through the store (no posting) and answers its key.
inline qint64 writeInvoice(const DocumentBook& b, documents::Series series, int lines, int n,
                           const QDate& day) {
    const InvoiceFields f = invoiceFields(b, series, lines, n, day);
    return documents::insertDocument(series, f.header, f.lines);
}

// The main program of a document benchmark: opens the book the command line names with its settings
// (loadDocumentBook) and runs `body`, which answers the full scans its plans showed. Answers the exit
// code: 2 for a wrong command line, 1 when the database failed, 3 when a plan reads a large table whole.
inline int runDocumentBench(int argc, char** argv, const char* name,
                            const std::function<QStringList(const DocumentBook&, const RunOptions&)>& body) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const RunOptions options = runOptionsFromArgs(args);
    db::ConnectionSettings settings;
    if (!connectionFromArgs(args, settings)) {
        QTextStream(stderr) << "usage: " << name << " FILE.db | --pg \"host=…;port=…;user=…;database=…\" "
                            << "[--repeat N] [--no-plans]\n";
        return 2;
    }
    try {
        db::openShared(settings);
        // A book an older program made is brought to the current schema first, as the program's
        // start does, so that the windows' statements find what they read.
        schema::ensureCurrent(db::shared());
        return body(loadDocumentBook(), options).isEmpty() ? 0 : 3;
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "failed: " << e.message() << "\n" << e.statement() << "\n";
        return 1;
    }
}

} // namespace bench
