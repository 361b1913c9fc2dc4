// Times every document window's browse set on a generated book, as the windows move through it:
// open (the newest), First, Next, Last and Previous over the current session's documents of each
// kind, one-type sets and sets of several types alike; and the stock in/out window's save of a
// 20-line voucher and the saved voucher shown. Writes run in a transaction that is rolled back.
// Prints the plan of every statement and exits with 3 when one reads a large table whole.
//
//   bench_windows FILE.db | --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
#include "bench/BenchRun.h"
#include "documents/core/DocumentKinds.h"
#include "frame/core/Navigator.h"
#include "platform/db/Transaction.h"
#include "stock/core/StockVoucher.h"

#include <deque>

int main(int argc, char** argv) {
    return bench::runDocumentBench(
        argc, argv, "bench_windows", [](const bench::DocumentBook& book, const bench::RunOptions& options) {
            const auto& s = frame::AppSettings;
            std::vector<bench::Operation> operations;
            // One navigation state per window, moved through in the order of the operations.
            std::deque<frame::NavigationState> states;
            for (const documents::DocumentKind& kind : documents::documentKinds()) {
                frame::NavigationState& state = states.emplace_back();
                state.Query =
                    documents::kindBrowseQuery(kind.id, documents::invoiceBrowseColumns(), book.sessionId);
                const QString name = QString(kind.searchCaption).remove(QStringLiteral("Search Window - "));
                bench::out() << name << ": "
                             << db::scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo WHERE ") +
                                               state.Query.Where.Text,
                                           state.Query.Where.Values)
                                    .toLongLong()
                             << " documents in the set\n";
                for (const auto& [move, code] :
                     {std::pair{"open the browse set", frame::kNavNewest},
                      std::pair{"First", frame::kNavFirst}, std::pair{"Next", frame::kNavNext},
                      std::pair{"Last", frame::kNavLast}, std::pair{"Previous", frame::kNavPrevious}})
                    operations.push_back(
                        {name + QStringLiteral(": ") + QLatin1String(move), [&state, code = code] {
                             return bench::timed([&] { frame::NavigateRecord(state, code); });
                         }});
            }

            int serial = 0;
            const auto stockVoucher = [&] {
                stock::StockVoucherEntry e;
                e.sessionId = book.sessionId;
                e.businessUnitId = 1;
                e.date = s.WorkingDate;
                e.type = ++serial % 2 ? QStringLiteral("STOCKIN") : QStringLiteral("STOCKOUT");
                e.number = QString::number(stock::NextStockVoucherNo(book.sessionId));
                e.description = QStringLiteral("Benchmark stock voucher %1").arg(serial);
                for (int l = 0; l < 20; ++l) {
                    documents::InvoiceLine line;
                    line.itemId = book.products[(serial + l) % book.products.size()];
                    line.quantity = 10 + l;
                    line.weight = 400 + 10 * l;
                    e.lines << line;
                }
                return documents::insertDocument(documents::Series::Stock, stock::stockVoucherHeader(e),
                                                 stock::stockVoucherLines(e));
            };
            operations.push_back({QStringLiteral("stock window: save a 20-line voucher"), [&] {
                                      db::Transaction t;
                                      const double ms = bench::timed([&] { stockVoucher(); });
                                      t.rollback();
                                      return ms;
                                  }});
            operations.push_back(
                {QStringLiteral("stock window: the saved voucher shown"), [&] {
                     frame::NavigationState browse;
                     browse.Query = documents::kindBrowseQuery(
                         documents::KindId::StockInOut, documents::invoiceBrowseColumns(), book.sessionId);
                     frame::NavigateRecord(browse, frame::kNavNewest);
                     db::Transaction t;
                     const qint64 id = stockVoucher();
                     // As the window goes to the voucher it saved.
                     browse.Recount = true;
                     browse.Written = id;
                     const double ms = bench::timed([&] { frame::NavigateRecord(browse, id); });
                     if (browse.CurrentKey != id)
                         qFatal("the saved voucher was not shown");
                     t.rollback();
                     return ms;
                 }});
            bench::runOperations(operations, options.repeat);
            return options.plans ? bench::printPlans(operations) : QStringList();
        });
}
