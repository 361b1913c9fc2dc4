// Times the purchase invoices' work on a book made by bench_generate_book and prints the plan of
// every statement each operation runs, flagging any that reads a document or voucher table whole:
//   bench_purchasing FILE.db [--repeat N] [--no-plans]
//   bench_purchasing --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
// Saving an invoice of 20 lines with its posting, and the day's posting of 500 invoices, run inside
// a transaction that is rolled back, so the book stays as generated. Each operation is warmed once;
// the median and the fastest run are shown. Build it without sanitizers (as ./run builds).
#include "bench/BenchRun.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentStore.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Navigator.h"
#include "ledger/core/Posting.h"
#include "platform/db/Transaction.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/core/Cls_Purchase2.h"
#include "purchasing/core/PurchaseEntry.h"
#include "purchasing/core/PurchaseInvoice.h"

#include <vector>

int main(int argc, char** argv) {
    return bench::runDocumentBench(
        argc, argv, "bench_purchasing",
        [](const bench::DocumentBook& book, const bench::RunOptions& options) {
            const auto& s = frame::AppSettings;
            const QDate nextDay = s.WorkingDate.addDays(1);

            purchasing::Cls_Purchase2 perInvoice;
            purchasing::Cls_Purchase perDay;
            int serial = 0;
            // The set the purchase window browses, as it asks for it.
            frame::NavigationState browse;
            browse.Query = documents::kindBrowseQuery(documents::KindId::Purchase,
                                                      documents::invoiceBrowseColumns(), book.sessionId);

            std::vector<bench::Operation> operations{
                {QStringLiteral("save a 20-line invoice with its posting"),
                 [&] {
                     db::Transaction t;
                     const double ms = bench::timed([&] {
                         const qint64 id = bench::writeInvoice(book, documents::Series::Purchase, 20,
                                                               ++serial, s.WorkingDate);
                         if (!perInvoice.Add_PurchaseAccountVoucher(id))
                             qFatal("the invoice's posting failed");
                     });
                     t.rollback();
                     return ms;
                 }},
                {QStringLiteral("daily posting of a day of 500 invoices"),
                 [&] {
                     db::Transaction t;
                     for (int i = 0; i < 500; ++i)
                         bench::writeInvoice(book, documents::Series::Purchase, 1 + i % 4, ++serial, nextDay);
                     const double ms = bench::timed([&] {
                         if (perDay.Add_PVAccountEntry(nextDay,
                                                       ledger::VoucherPoster(ledger::PostedBy::DailyClosing)))
                             qFatal("the day's posting failed");
                     });
                     t.rollback();
                     return ms;
                 },
                 5},
                {QStringLiteral("purchase form: open the browse set"),
                 [&] { return bench::timed([&] { frame::NavigateRecord(browse, frame::kNavNewest); }); }},
                {QStringLiteral("purchase form: Previous"),
                 [&] { return bench::timed([&] { frame::NavigateRecord(browse, frame::kNavPrevious); }); }},
                {QStringLiteral("next purchase number"),
                 [&] {
                     return bench::timed(
                         [&] { documents::nextNumber(documents::Series::Purchase, book.sessionId); });
                 }},
                {QStringLiteral("default rate of a product"),
                 [&] { return bench::timed([&] { purchasing::defaultRate(book.products.first()); }); }},
            };
            bench::runOperations(operations, options.repeat);
            return options.plans ? bench::printPlans(operations) : QStringList();
        });
}
