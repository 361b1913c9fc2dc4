// Times the Bejak bill's lot import on a book made by bench_generate_book and prints the plan of
// every statement it runs, flagging any that reads a document or voucher table whole:
//   bench_bejak FILE.db [--repeat N] [--no-plans]
//   bench_bejak --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
// A large lot is written first, inside a transaction rolled back at the end: one purchase of it on
// the session's first day, sold on 300 invoices of four lines each spread over the session; among
// them stand the book's own documents, whose lots are other lots. The import reads the purchase by
// its typed number and every sale of its lot up to the working date. Build it without sanitizers.
#include "bejak/core/LotImport.h"
#include "bench/BenchRun.h"
#include "platform/db/Transaction.h"

namespace {

const QString kLot = QStringLiteral("BENCH-LOT");
const QString kVehicle = QStringLiteral("LHR-777");

// A document of `lines` lines of the lot, each line carrying what a second-layout line carries.
qint64 writeLotDocument(const bench::DocumentBook& b, documents::Series series, int lines, int n,
                        const QDate& day) {
    bench::InvoiceFields f = bench::invoiceFields(b, series, lines, n, day);
    const bool purchase = series == documents::Series::Purchase;
    f.header.set("VehicleNo", purchase ? kVehicle : QString());
    for (documents::Fields& line : f.lines) {
        line.set("LotNo", kLot);
        if (!purchase)
            line.set("DVehicleNo", kVehicle).set("PartyID", b.parties[0]);
    }
    return documents::insertDocument(series, f.header, f.lines);
}

} // namespace

int main(int argc, char** argv) {
    return bench::runDocumentBench(
        argc, argv, "bench_bejak", [](const bench::DocumentBook& book, const bench::RunOptions& options) {
            const auto& s = frame::AppSettings;
            db::Transaction t;
            const qint64 purchase = writeLotDocument(book, documents::Series::Purchase, 1, 1, s.SessionFrom);
            const QString typed =
                db::scalar(QStringLiteral("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?"),
                           {purchase})
                    .toString();
            const qint64 days = std::max<qint64>(1, s.SessionFrom.daysTo(s.WorkingDate));
            constexpr int kSales = 300, kLines = 4;
            for (int i = 0; i < kSales; ++i)
                writeLotDocument(book, documents::Series::Sales, kLines, i,
                                 s.SessionFrom.addDays(i % (days + 1)));
            int imported = 0;
            std::vector<bench::Operation> operations{
                {QStringLiteral("lot import, %1 sales lines").arg(kSales * kLines),
                 [&] {
                     return bench::timed([&] {
                         const bejak::LotImport lot =
                             bejak::ImportLotSales(book.sessionId, typed, s.WorkingDate, 0);
                         imported = int(lot.lines.size());
                     });
                 }},
                {QStringLiteral("the purchase's look-up alone (a number not found)"),
                 [&] {
                     return bench::timed([&] {
                         bejak::ImportLotSales(book.sessionId, QStringLiteral("999999"), s.WorkingDate, 0);
                     });
                 }},
            };
            bench::runOperations(operations, options.repeat);
            bench::out() << "lines imported: " << imported << "\n";
            if (imported != kSales * kLines)
                qFatal("the import found %d lines, not %d", imported, kSales * kLines);
            const QStringList flagged = options.plans ? bench::printPlans(operations) : QStringList();
            t.rollback();
            return flagged;
        });
}
