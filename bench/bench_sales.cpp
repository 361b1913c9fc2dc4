// Times the sales invoices' work on a book made by bench_generate_book and prints the plan of every
// statement each operation runs, flagging any that reads a document or voucher table whole:
//   bench_sales FILE.db [--repeat N] [--no-plans]
//   bench_sales --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
// Saving an invoice of 20 lines with its posting, and re-posting the current session's purchases and
// sales from a date (per document, and by date as the daily closing posts), run inside a transaction
// that is rolled back, so the book stays as generated. The re-postings start from the dates that
// leave about 100 and about 1,000 documents after them: the larger one's time over the smaller's
// should follow the documents, and the smaller one's should not change with the size of the book.
// Each operation is warmed once; the median and the fastest run are shown. Build it without
// sanitizers (as ./run builds).
#include "bench/BenchRun.h"
#include "config/core/InventoryPatch.h"
#include "documents/core/DocumentStore.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "purchasing/core/Cls_Purchase.h"
#include "sales/core/Cls_Sales.h"
#include "sales/core/Cls_Sales2.h"


namespace {

const char* kRepostable = "FROM data_SalesInfo WHERE Type IN ('PURCHASE', 'SALES') AND SessionID = ? "
                          "AND SalesDate >= ? AND SalesDate < ?";

// The latest date from which at least `count` purchases and sales of the session lie before the
// working date (the session's first when it has fewer), and how many do.
struct Range {
    QDate from;
    qint64 documents = 0;
};

Range rangeOf(int sessionId, const QDate& workingDate, int count) {
    const db::Recordset at = db::Recordset::open(
        QStringLiteral("SELECT SalesDate FROM data_SalesInfo WHERE Type IN ('PURCHASE', 'SALES') AND "
                       "SessionID = ? AND SalesDate < ? ORDER BY SalesDate DESC LIMIT 1 OFFSET ?"),
        {sessionId, workingDate, count - 1});
    Range range;
    range.from = at.isEmpty()
                     ? db::Recordset::toDate(db::scalar(
                           QStringLiteral("SELECT MIN(SalesDate) FROM data_SalesInfo WHERE SessionID = ?"),
                           {sessionId}))
                     : db::Recordset::toDate(at.at(0, 0));
    range.documents = db::scalar(QStringLiteral("SELECT COUNT(*) ") + QString::fromLatin1(kRepostable),
                                 {sessionId, range.from, workingDate})
                          .toLongLong();
    return range;
}

} // namespace

int main(int argc, char** argv) {
    return bench::runDocumentBench(
        argc, argv, "bench_sales", [](const bench::DocumentBook& book, const bench::RunOptions& options) {
            const auto& s = frame::AppSettings;
            purchasing::registerDayPosting();
            sales::registerDayPosting();

            const Range near = rangeOf(book.sessionId, s.WorkingDate, 100);
            const Range far = rangeOf(book.sessionId, s.WorkingDate, 1000);
            bench::out() << "Re-posting from " << near.from.toString(Qt::ISODate) << ": " << near.documents
                         << " documents; from " << far.from.toString(Qt::ISODate) << ": " << far.documents
                         << " documents ("
                         << QString::number(double(far.documents) / double(near.documents), 'f', 2)
                         << "x); working date " << s.WorkingDate.toString(Qt::ISODate) << "\n\n";

            sales::Cls_Sales2 perInvoice;
            int serial = 0;
            const auto byDocument = [&](const Range& range) {
                return [&, range] {
                    db::Transaction t;
                    const double ms = bench::timed([&] {
                        if (config::RepostByDocument(book.sessionId, range.from) !=
                            documents::RepostResult::Done)
                            qFatal("the re-posting by document failed");
                    });
                    t.rollback();
                    return ms;
                };
            };
            const auto byDate = [&](const Range& range) {
                return [&, range] {
                    db::Transaction t;
                    const double ms = bench::timed([&] {
                        if (config::RepostByDate(book.sessionId, range.from, s.WorkingDate) !=
                            documents::RepostResult::Done)
                            qFatal("the re-posting by date failed");
                    });
                    t.rollback();
                    return ms;
                };
            };
            std::vector<bench::Operation> operations{
                {QStringLiteral("save a 20-line invoice with its posting"),
                 [&] {
                     db::Transaction t;
                     const double ms = bench::timed([&] {
                         const qint64 id =
                             bench::writeInvoice(book, documents::Series::Sales, 20, ++serial, s.WorkingDate);
                         if (!perInvoice.Add_SalesAccountVoucher(id))
                             qFatal("the invoice's posting failed");
                     });
                     t.rollback();
                     return ms;
                 }},
                {QStringLiteral("re-post by document, ~100 documents"), byDocument(near), 5},
                {QStringLiteral("re-post by document, ~1,000 documents"), byDocument(far), 5, 1},
                {QStringLiteral("re-post by date, ~100 documents"), byDate(near), 5},
                {QStringLiteral("re-post by date, ~1,000 documents"), byDate(far), 5, 3},
            };
            const std::vector<double> medians = bench::runOperations(operations, options.repeat);
            bench::out() << "\nPer document re-posted: by document "
                         << QString::number(medians[1] / double(near.documents), 'f', 3) << " and "
                         << QString::number(medians[2] / double(far.documents), 'f', 3) << " ms, by date "
                         << QString::number(medians[3] / double(near.documents), 'f', 3) << " and "
                         << QString::number(medians[4] / double(far.documents), 'f', 3) << " ms\n";
            return options.plans ? bench::printPlans(operations) : QStringList();
        });
}
