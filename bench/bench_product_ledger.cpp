// Times the reports of one product on a generated book beside the bare query of that product's own
// rows: its ledger (the opening and the lines), its stock, its lots and its purchases, over a slice
// of about 200 of its lines in the current session (the product closest to that count, cut at the
// day of its 200th line); its lots, which take no dates, beside the product's purchase and sale
// lines of the whole session. Checks that the ledger lists the bare query's lines with the same
// quantities, and shows the plans, flagging a full read of a large table.
//
//   bench_product_ledger FILE.db | --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
//                        [--product-lines N]   (the product's slice; 200 by default)
//
// Exits with 3 when a report takes more than three times the bare query, the ledger's figures differ
// from the bare query's, or a plan reads a large table whole.
#include "bench/BenchRun.h"
#include "reports/trade/core/StockReports.h"

namespace {

using bench::out;
using reports::trade::Statement;

// The lines a product ledger lists: those of the documents that move stock.
const char* const listedTypes = "('PURCHASE', 'STOCKIN', 'SALES', 'STOCKOUT')";

struct Moved {
    qlonglong lines = 0;
    double in = 0;
    double out = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ReportBenchArgs run;
    if (const int failed =
            bench::openReportBench("bench_product_ledger", QStringLiteral("--product-lines"), 200, run))
        return failed;
    const bench::RunOptions& options = run.options;
    const int sliceLines = run.slice;
    try {
        const auto& s = frame::AppSettings;
        // The product's lines of the session and their documents, read by the keys alone.
        const QString productLines =
            QStringLiteral(" FROM data_SalesDetailInfo INNER JOIN data_SalesInfo ON data_SalesInfo.SalesID = "
                           "data_SalesDetailInfo.SalesID WHERE data_SalesDetailInfo.SessionID = ? AND "
                           "data_SalesInfo.SalesDate BETWEEN ? AND ? AND data_SalesInfo.Type IN ") +
            QLatin1String(listedTypes);

        // One product's slice of about `sliceLines` lines on every size of book: the product whose
        // lines in the session come closest to that count, cut at the day of its last line of the
        // slice when it has more, so that a larger book does not mean a larger report of one product.
        const db::Recordset first = db::Recordset::open(
            QStringLiteral("SELECT data_SalesDetailInfo.ProductID, COUNT(*)") + productLines +
                QStringLiteral(" GROUP BY data_SalesDetailInfo.ProductID ORDER BY ABS(COUNT(*) - ?), "
                               "data_SalesDetailInfo.ProductID LIMIT 1"),
            {s.SessionID, s.SessionFrom, s.WorkingDate, sliceLines});
        if (first.recordCount() == 0) {
            QTextStream(stderr) << "no product has lines in the current session\n";
            return 1;
        }
        const qint64 productId = first.at(0, 0).toLongLong();
        const qlonglong sessionLines = first.at(0, 1).toLongLong();
        const QString productTitle =
            db::scalar(QStringLiteral("SELECT ProductTitle FROM gen_ProductsInfo WHERE ProductID = ?"),
                       {productId})
                .toString();
        const QVariant lastOfSlice =
            db::scalar(QStringLiteral("SELECT data_SalesInfo.SalesDate") + productLines +
                           QStringLiteral(" AND data_SalesDetailInfo.ProductID = ? ORDER BY "
                                          "data_SalesInfo.SalesDate LIMIT 1 OFFSET ?"),
                       {s.SessionID, s.SessionFrom, s.WorkingDate, productId, sliceLines - 1});
        const QDate to = lastOfSlice.isValid() ? lastOfSlice.toDate() : s.WorkingDate;
        const Statement bare{QStringLiteral("SELECT data_SalesInfo.SalesDate, data_SalesInfo.SalesVNo, "
                                            "data_SalesInfo.Type, data_SalesDetailInfo.Quantity, "
                                            "data_SalesDetailInfo.Weight") +
                                 productLines +
                                 QStringLiteral(" AND data_SalesDetailInfo.ProductID = ? ORDER BY "
                                                "data_SalesInfo.SalesDate, data_SalesInfo.SalesVNo, "
                                                "data_SalesDetailInfo.SalesDetailID"),
                             {s.SessionID, s.SessionFrom, to, productId}};
        const qlonglong sliceRows = db::Recordset::open(bare.text, bare.params).recordCount();
        out() << "session " << s.SessionTitle << " from " << s.SessionFrom.toString(Qt::ISODate)
              << "; one product (" << sliceLines << " lines sought): product " << productId << " ("
              << productTitle << "), " << sessionLines << " lines in the session, " << sliceRows << " to "
              << to.toString(Qt::ISODate) << "\n";

        reports::trade::ProductLedgerChoices ledger;
        ledger.products.product = {productId, productTitle};
        ledger.session = {s.SessionID, s.SessionTitle};
        ledger.quantities = true;
        ledger.from = s.SessionFrom;
        ledger.to = to;
        const Statement ledgerRows = reports::trade::productLedgerQuery(ledger);
        reports::trade::StockChoices stock;
        stock.products.product = {productId, productTitle};
        stock.sessionId = s.SessionID;
        stock.from = s.SessionFrom;
        stock.to = to;
        const Statement stockRows = reports::trade::productStockQuery(stock);
        stock.kind = reports::trade::StockKind::Lot;
        const Statement lotRows = reports::trade::productStockQuery(stock);
        reports::trade::SalePurchaseChoices purchases;
        purchases.products.product = {productId, productTitle};
        purchases.from = s.SessionFrom;
        purchases.to = to;
        const Statement purchaseRows = reports::trade::productSalePurchaseQuery(purchases);

        const Statement bareLotLines{
            QStringLiteral(
                "SELECT data_SalesInfo.Type, data_SalesInfo.PartyID, data_SalesDetailInfo.LotNo, "
                "data_SalesDetailInfo.Quantity FROM data_SalesDetailInfo INNER JOIN data_SalesInfo "
                "ON data_SalesInfo.SalesID = data_SalesDetailInfo.SalesID WHERE "
                "data_SalesDetailInfo.SessionID = ? AND data_SalesDetailInfo.ProductID = ? AND "
                "data_SalesInfo.Type IN ('PURCHASE', 'SALES')"),
            {s.SessionID, productId}};

        Moved bareMoved, ledgerMoved;
        const std::vector<bench::Operation> operations{
            {QStringLiteral("bare rows of one product"),
             [&] {
                 return bench::timed([&] {
                     const db::Recordset rows = db::Recordset::open(bare.text, bare.params);
                     bareMoved = {rows.recordCount(), 0, 0};
                     for (int r = 0; r < rows.recordCount(); ++r) {
                         const QString type = rows.at(r, 2).toString();
                         const bool in =
                             type == QLatin1String("PURCHASE") || type == QLatin1String("STOCKIN");
                         (in ? bareMoved.in : bareMoved.out) += rows.at(r, 3).toDouble();
                         (void)rows.at(r, 0), (void)rows.at(r, 1), (void)rows.at(r, 4);
                     }
                 });
             },
             20},
            {QStringLiteral("one product's ledger"),
             [&] {
                 return bench::timed([&] {
                     (void)reports::trade::productLedgerOpening(ledger);
                     const db::Recordset rows = db::Recordset::open(ledgerRows.text, ledgerRows.params);
                     ledgerMoved = {rows.recordCount(), 0, 0};
                     for (int r = 0; r < rows.recordCount(); ++r) {
                         for (int c = 0; c < rows.fieldCount(); ++c)
                             (void)rows.at(r, c);
                         ledgerMoved.in += rows.at(r, QStringLiteral("InQuantity")).toDouble();
                         ledgerMoved.out += rows.at(r, QStringLiteral("OutQuantity")).toDouble();
                     }
                 });
             },
             20, 0},
            {QStringLiteral("one product's stock"), [&] { return bench::readAll(stockRows); }, 20, 0},
            // Lots take no dates: their own rows are the product's purchase and sale lines of the
            // whole session, whatever the slice.
            {QStringLiteral("bare purchase and sale lines of the session"),
             [&] { return bench::readAll(bareLotLines); }, 20},
            {QStringLiteral("one product's lots"), [&] { return bench::readAll(lotRows); }, 20, 3},
            {QStringLiteral("one product's purchases"), [&] { return bench::readAll(purchaseRows); }, 20, 0},
        };
        const std::vector<double> medians = bench::runOperations(operations, options.repeat);

        bool failed = false;
        out() << "ledger " << ledgerMoved.lines << " lines, in " << ledgerMoved.in << ", out "
              << ledgerMoved.out << "; bare " << bareMoved.lines << " lines, in " << bareMoved.in << ", out "
              << bareMoved.out << "\n";
        if (ledgerMoved.lines != bareMoved.lines || ledgerMoved.in != bareMoved.in ||
            ledgerMoved.out != bareMoved.out) {
            out() << "FAILED: the ledger's lines differ from the bare query's\n";
            failed = true;
        }
        for (size_t i = 0; i < operations.size(); ++i) {
            const int base = operations[i].comparedTo;
            if (base >= 0 && medians[i] > 3.0 * medians[size_t(base)]) {
                out() << "FAILED: " << operations[i].name << " takes more than 3 times "
                      << operations[size_t(base)].name << "\n";
                failed = true;
            }
        }
        if (options.plans && !bench::printPlans(operations, true).isEmpty())
            failed = true;
        return failed ? 3 : 0;
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "database error: " << e.message() << "\n";
        return 1;
    }
}
