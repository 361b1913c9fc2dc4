// Times the reports a user runs for one day (the cash book and day book, the daily transactions
// book, the daily vouchers and the sales summary, each with From and To that day) beside bare
// queries reading the same day's rows, on a fixed day written into the book: the day after the
// working date gets the same 30 vouchers and 10 sales invoices on every book, inside a transaction
// that is rolled back, so that a larger book does not mean a larger day.
//
//   bench_day_reports FILE.db | --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
//
// A report is timed by its statements, as the party reports are: the daily vouchers' read back, the
// books' and the summary's as the rows they hand their templates (with the opening and closing);
// then the report as its window makes it (rows and template, not laid out) and the
// template alone. Then prints a digest of each report's page texts, for a change to compare
// before and after. Exits with 3 when a report's statements take more than three times their bare
// query or a plan reads a large table whole.
#include "bench/BenchRun.h"
#include "bench/ReportBench.h"
#include "ledger/core/Posting.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "reports/accounting/core/Balances.h"
#include "reports/accounting/core/DailyVouchers.h"
#include "reports/accounting/core/Ledgers.h"

#include <QCryptographicHash>
#include <QGuiApplication>

namespace {

using bench::out;
using bench::readAll;
using reports::Statement;

// The report's pages, every one laid out, as one SHA-1 of their texts.
QString pagesDigest(report::Report& rpt) {
    QCryptographicHash digest(QCryptographicHash::Sha1);
    const int pages = rpt.pageCount();
    for (int p = 0; p < pages; ++p)
        digest.addData(rpt.pageText(p).toUtf8());
    return QStringLiteral("%1 pages, SHA-1 %2").arg(pages).arg(QString::fromLatin1(digest.result().toHex()));
}

template <typename Make> double made(Make make) {
    return bench::timed([&] {
        if (!make())
            qFatal("a report of the fixed day came out empty");
    });
}

// The fixed day: ten cash payments, ten cash receipts and ten journal vouchers of two to four lines
// over the book's Detail accounts in a fixed order, and ten sales invoices of three lines.
void writeDay(const QDate& day) {
    const auto& s = frame::AppSettings;
    QList<db::AccountNo> accounts;
    const db::Recordset detail = db::Recordset::open(
        QStringLiteral(
            "SELECT AccountNo FROM Accounts WHERE AccountNature = 'Detail' AND AccountNo NOT IN (?, ?) "
            "ORDER BY AccountNo"),
        {qlonglong(s.Cash), qlonglong(s.CashPartyAccountNo)});
    for (int r = 0; r < detail.recordCount(); ++r)
        accounts << detail.at(r, 0).toLongLong();
    if (accounts.size() < 10)
        qFatal("the book has too few Detail accounts");
    for (int i = 0; i < 30; ++i) {
        ledger::VoucherDraft draft;
        const int kind = i % 3;
        draft.series = kind == 0   ? ledger::VoucherSeries::CP
                       : kind == 1 ? ledger::VoucherSeries::CR
                                   : ledger::VoucherSeries::JV;
        draft.sessionId = s.SessionID;
        draft.date = day;
        draft.businessUnitId = 1;
        draft.description = QStringLiteral("Day voucher %1").arg(i);
        const int others = 1 + i % 3;
        db::Currency total;
        for (int j = 0; j < others; ++j) {
            const db::AccountNo account = accounts[(i * 7 + j * 13) % accounts.size()];
            const db::Currency amount = db::Currency::fromUnits(qint64(1000 + 37 * i + 11 * j) * 10000);
            total += amount;
            const QString text = QStringLiteral("Day line %1-%2").arg(i).arg(j);
            if (kind == 1)
                draft.credit(account, amount, text);
            else
                draft.debit(account, amount, text);
        }
        const db::AccountNo against = kind == 2 ? accounts[(i * 7 + 5) % accounts.size()] : s.Cash;
        if (kind == 1)
            draft.debit(against, total, QStringLiteral("Day cash %1").arg(i));
        else
            draft.credit(against, total, QStringLiteral("Day cash %1").arg(i));
        ledger::post(draft);
    }
    bench::DocumentBook book;
    book.sessionId = s.SessionID;
    const db::Recordset parties = db::Recordset::open(
        QStringLiteral("SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo <> 0 ORDER BY PartyID LIMIT 10"));
    for (int r = 0; r < parties.recordCount(); ++r)
        book.parties << parties.at(r, 0).toLongLong();
    const db::Recordset products = db::Recordset::open(
        QStringLiteral("SELECT ProductID FROM gen_ProductsInfo ORDER BY ProductID LIMIT 20"));
    for (int r = 0; r < products.recordCount(); ++r)
        book.products << products.at(r, 0).toLongLong();
    if (book.parties.isEmpty() || book.products.isEmpty())
        qFatal("the book has no parties with accounts or no products");
    for (int n = 0; n < 10; ++n)
        bench::writeInvoice(book, documents::Series::Sales, 3, n, day);
}

} // namespace

int main(int argc, char** argv) {
    // The report templates measure their texts with the fonts of a (window-less) application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::ReportBenchArgs run;
    if (const int failed = bench::openReportBench("bench_day_reports", {}, 0, run))
        return failed;
    const bench::RunOptions& options = run.options;
    try {
        const auto& s = frame::AppSettings;
        const QDate day = s.WorkingDate.addDays(1);
        const QDate sessionTo =
            db::scalar(QStringLiteral("SELECT SessionTo FROM SessionInfo WHERE SessionID = ?"), {s.SessionID})
                .toDate();
        if (day > sessionTo) {
            QTextStream(stderr) << "the working date is the session's last day\n";
            return 1;
        }
        db::Transaction transaction;
        writeDay(day);

        frame::ReportFilters f = bench::sessionFilters();
        f.from = f.to = day;
        // The day's lines, found as every book finds them: the day's vouchers, then their lines.
        const Statement bareLines{
            QStringLiteral("SELECT VoucherDetails.VoucherID, Voucher.VoucherDate, Voucher.VoucherNo, "
                           "VoucherDetails.AccountNo, VoucherDetails.DrOrCr, VoucherDetails.Amount, "
                           "VoucherDetails.Description FROM Voucher INNER JOIN VoucherDetails ON "
                           "VoucherDetails.VoucherID = Voucher.VoucherID WHERE Voucher.SessionID = ? AND "
                           "Voucher.VoucherDate BETWEEN ? AND ? ORDER BY Voucher.VoucherDate, "
                           "Voucher.VoucherID, VoucherDetails.VoucherDetailID"),
            {s.SessionID, day, day}};
        const Statement bareSales{
            QStringLiteral(
                "SELECT data_SalesInfo.SalesID, data_SalesInfo.PartyID, data_SalesInfo.GrossAmount, "
                "data_SalesInfo.SpecicalDiscount, data_SalesInfo.CashReceived, "
                "data_SalesDetailInfo.ProductID, data_SalesDetailInfo.Amount FROM data_SalesInfo "
                "INNER JOIN data_SalesDetailInfo ON data_SalesDetailInfo.SalesID = data_SalesInfo.SalesID "
                "WHERE data_SalesInfo.Type = 'SALES' AND data_SalesInfo.SessionID = ? AND "
                "data_SalesInfo.SalesDate BETWEEN ? AND ?"),
            {s.SessionID, day, day}};
        // The same with what the books and the summary show beside them, as they show them: the
        // lines' account titles in the books' order (by voucher number); the sales lines' party
        // and product titles.
        const Statement bareTitledLines{
            QStringLiteral(
                "SELECT VoucherDetails.VoucherID, Voucher.VoucherDate, Voucher.VoucherNo, "
                "VoucherDetails.AccountNo, Accounts.AccountTitle, VoucherDetails.DrOrCr, "
                "VoucherDetails.Amount, VoucherDetails.Description FROM Voucher INNER JOIN "
                "VoucherDetails ON VoucherDetails.VoucherID = Voucher.VoucherID LEFT JOIN Accounts "
                "ON Accounts.AccountNo = VoucherDetails.AccountNo WHERE Voucher.SessionID = ? AND "
                "Voucher.VoucherDate BETWEEN ? AND ? ORDER BY Voucher.VoucherDate, "
                "Voucher.VoucherNo, VoucherDetails.AccountNo, VoucherDetails.VoucherDetailID"),
            {s.SessionID, day, day}};
        const Statement bareTitledSales{
            QStringLiteral(
                "SELECT data_SalesInfo.SalesID, gen_PartiesInfo.PartyTitle, data_SalesInfo.GrossAmount, "
                "data_SalesInfo.SpecicalDiscount, data_SalesInfo.CashReceived, "
                "gen_ProductsInfo.ProductTitle, data_SalesDetailInfo.Amount FROM data_SalesInfo "
                "INNER JOIN data_SalesDetailInfo ON data_SalesDetailInfo.SalesID = data_SalesInfo.SalesID "
                "LEFT JOIN gen_PartiesInfo ON gen_PartiesInfo.PartyID = data_SalesInfo.PartyID "
                "LEFT JOIN gen_ProductsInfo ON gen_ProductsInfo.ProductID = data_SalesDetailInfo.ProductID "
                "WHERE data_SalesInfo.Type = 'SALES' AND data_SalesInfo.SessionID = ? AND "
                "data_SalesInfo.SalesDate BETWEEN ? AND ?"),
            {s.SessionID, day, day}};
        // The rows as the reports define them: the daily transactions book's lines carry their
        // accounts' session openings; the summary's rows are the day's sales summed per product and
        // per date and party (its plainest statement: by keys, untitled, unrounded, unordered).
        const Statement bareOpeningLines{
            QStringLiteral(
                "SELECT VoucherDetails.VoucherID, Voucher.VoucherDate, Voucher.VoucherNo, "
                "VoucherDetails.AccountNo, Accounts.AccountTitle, SessionBalances.OpeningBal, "
                "VoucherDetails.DrOrCr, VoucherDetails.Amount, VoucherDetails.Description FROM Voucher "
                "INNER JOIN VoucherDetails ON VoucherDetails.VoucherID = Voucher.VoucherID LEFT JOIN "
                "Accounts ON Accounts.AccountNo = VoucherDetails.AccountNo LEFT JOIN SessionBalances ON "
                "SessionBalances.SessionID = Voucher.SessionID AND SessionBalances.AccountNo = "
                "VoucherDetails.AccountNo WHERE Voucher.SessionID = ? "
                "AND Voucher.VoucherDate BETWEEN ? AND ? ORDER BY Voucher.VoucherDate, "
                "Voucher.VoucherNo, VoucherDetails.AccountNo, VoucherDetails.VoucherDetailID"),
            {s.SessionID, day, day}};
        const QString salesOfTheDay =
            QStringLiteral(" WHERE data_SalesInfo.Type = 'SALES' AND data_SalesInfo.SessionID = ? AND "
                           "data_SalesInfo.SalesDate BETWEEN ? AND ?");
        const Statement bareGroupedSales{
            QStringLiteral("SELECT data_SalesDetailInfo.ProductID, NULL, SUM(data_SalesDetailInfo.Amount), "
                           "NULL, NULL, NULL, NULL FROM data_SalesInfo INNER JOIN data_SalesDetailInfo ON "
                           "data_SalesDetailInfo.SalesID = data_SalesInfo.SalesID") +
                salesOfTheDay +
                QStringLiteral(
                    " GROUP BY data_SalesDetailInfo.ProductID UNION ALL SELECT data_SalesInfo.PartyID, "
                    "data_SalesInfo.SalesDate, SUM(data_SalesInfo.CashReceived), "
                    "SUM(data_SalesInfo.GrossAmount - data_SalesInfo.SpecicalDiscount - "
                    "data_SalesInfo.CashReceived), SUM(data_SalesInfo.Bardana), "
                    "SUM(data_SalesInfo.Commission), SUM(data_SalesInfo.Tulai) FROM data_SalesInfo") +
                salesOfTheDay + QStringLiteral(" GROUP BY data_SalesInfo.SalesDate, data_SalesInfo.PartyID"),
            {s.SessionID, day, day, s.SessionID, day, day}};
        const qlonglong lines = db::Recordset::open(bareLines.text, bareLines.params).recordCount();
        const qlonglong salesLines = db::Recordset::open(bareSales.text, bareSales.params).recordCount();
        out() << "session " << s.SessionTitle << "; the fixed day " << day.toString(Qt::ISODate) << ": "
              << lines << " voucher lines, " << salesLines << " sales lines\n";

        namespace acc = reports::accounting;
        const auto choiceOf = [](acc::DailyVouchersStyle style) {
            acc::VoucherChoice choice;
            choice.style = style;
            return choice;
        };
        // A book's statements as its report runs them: the cash opening, the period's lines (its
        // rows, sides and cash closing taken from them).
        const auto book = [&](auto rows) { return bench::timed([&] { (void)rows(); }); };
        const auto summary = [&] { return bench::timed([&] { (void)acc::summaryRows(f, false); }); };
        const std::vector<bench::Operation> operations{
            {QStringLiteral("bare voucher lines of the day"), [&] { return readAll(bareLines); }, 20},
            {QStringLiteral("cash book (style A)"),
             [&] { return book([&] { return acc::dayBookRows(f, true); }); }, 20, 0},
            {QStringLiteral("day book (style A)"),
             [&] { return book([&] { return acc::dayBookRows(f, false); }); }, 20, 0},
            {QStringLiteral("daily transactions book"),
             [&] { return book([&] { return acc::transactionBookRows(f); }); }, 20, 0},
            {QStringLiteral("daily vouchers (style A)"),
             [&] { return readAll(acc::dailyVouchersQuery(f, choiceOf(acc::DailyVouchersStyle::A))); }, 20,
             0},
            {QStringLiteral("daily vouchers (style C)"),
             [&] { return readAll(acc::dailyVouchersQuery(f, choiceOf(acc::DailyVouchersStyle::C))); }, 20,
             0},
            {QStringLiteral("bare sales lines of the day"), [&] { return readAll(bareSales); }, 20},
            {QStringLiteral("sales summary"), summary, 20, 6},
            // The reports as the windows make them (statements, rows and template), not laid out.
            {QStringLiteral("made: cash book (style A)"),
             [&] { return made([&] { return acc::dayBookReport(f, true, acc::DayBookStyle::A); }); }, 20, 0},
            {QStringLiteral("made: daily vouchers (style A)"),
             [&] {
                 return made(
                     [&] { return acc::dailyVouchersReport(f, choiceOf(acc::DailyVouchersStyle::A)); });
             },
             20, 0},
            {QStringLiteral("made: sales summary"),
             [&] { return made([&] { return acc::summaryReport(f, false); }); }, 20, 6},
            {QStringLiteral("the day book's template alone"),
             [&] { return made([&] { return ravelko::instance().rpt_DayBookReport(); }); }, 20},
            // The books' opening alone: the cash account's session before the day.
            {QStringLiteral("the cash opening as of the day"),
             [&] { return bench::timed([&] { (void)acc::openingAsOfCash(f); }); }, 20, 0},
            {QStringLiteral("bare voucher lines, titled, in the books' order"),
             [&] { return readAll(bareTitledLines); }, 20},
            {QStringLiteral("bare sales lines, titled"), [&] { return readAll(bareTitledSales); }, 20},
            {QStringLiteral("bare voucher lines, titled, with their openings, in the books' order"),
             [&] { return readAll(bareOpeningLines); }, 20},
            {QStringLiteral("bare sales of the day, summed as the summary"),
             [&] { return readAll(bareGroupedSales); }, 20},
        };
        const std::vector<double> medians = bench::runOperations(operations, options.repeat);
        // Beside the rows as they show them and as the reports define them (the last four
        // operations): the books beside their titled lines, the daily transactions book also beside
        // its lines with their openings, the summary beside its titled lines and its sums.
        const size_t titledLines = operations.size() - 4, titledSales = operations.size() - 3,
                     openingLines = operations.size() - 2, summedSales = operations.size() - 1;
        const std::vector<std::pair<size_t, size_t>> beside{{1, titledLines}, {2, titledLines},
                                                            {3, titledLines}, {3, openingLines},
                                                            {7, titledSales}, {7, summedSales}};
        for (const auto& [i, base] : beside) {
            if (!bench::skipped(operations[i]) && !bench::skipped(operations[base]) && medians[base] > 0)
                out() << operations[i].name << ": " << QString::number(medians[i] / medians[base], 'f', 2)
                      << "x " << operations[base].name << "\n";
        }
        bool failed = false;
        for (size_t i = 0; i < operations.size(); ++i) {
            const int base = operations[i].comparedTo;
            if (base >= 0 && !operations[i].name.startsWith(QLatin1String("made")) &&
                medians[i] > 3.0 * medians[size_t(base)]) {
                out() << "FAILED: " << operations[i].name << " takes more than 3 times "
                      << operations[size_t(base)].name << "\n";
                failed = true;
            }
        }
        const std::vector<std::pair<QString, std::function<std::unique_ptr<report::Report>()>>> texts{
            {QStringLiteral("cash book (style A)"),
             [&] { return acc::dayBookReport(f, true, acc::DayBookStyle::A); }},
            {QStringLiteral("cash book (style B)"),
             [&] { return acc::dayBookReport(f, true, acc::DayBookStyle::B); }},
            {QStringLiteral("day book (style A)"),
             [&] { return acc::dayBookReport(f, false, acc::DayBookStyle::A); }},
            {QStringLiteral("daily transactions book"), [&] { return acc::transactionBookReport(f); }},
            {QStringLiteral("sales summary"), [&] { return acc::summaryReport(f, false); }},
        };
        for (const auto& [name, make] : texts)
            out() << "page texts of " << name << ": " << pagesDigest(*make()) << "\n";
        if (options.plans && !bench::printPlans(operations, true).isEmpty())
            failed = true;
        transaction.rollback();
        return failed ? 3 : 0;
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "database error: " << e.message() << "\n" << e.statement() << "\n";
        return 1;
    } catch (const report::ReportError& e) {
        QTextStream(stderr) << "report error: " << e.message() << "\n";
        return 1;
    }
}
