// Times the sales invoices' work on a book made by bench_generate_book and prints the plan of every
// statement each operation runs, flagging any that reads a document or voucher table whole:
//   bench_sales FILE.db [--repeat N] [--no-plans]
//   bench_sales --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
// Saving an invoice of 20 lines with its posting, and re-posting the current session's purchases and
// sales from a date (per document, and by date as the daily closing posts), run inside a transaction
// that is rolled back, so the book stays as generated. The re-postings start from the dates that
// leave about 100 and about 1,000 documents after them: the larger one's time over the smaller's
// should follow the documents, and the time per document should not change with the size of the book.
// Each operation is warmed once; the median and the fastest run are shown. Build it without
// sanitizers (as ./run builds).
#include "bench/BenchRun.h"
#include "config/core/InventoryPatch.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentStore.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/core/Navigator.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/core/PurchaseKinds.h"
#include "sales/core/Cls_Sales.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesKinds.h"

namespace {

const char* kRepostable = "SELECT COUNT(*) FROM data_SalesInfo WHERE Type IN ('PURCHASE', 'SALES') AND "
                          "SessionID = ? AND SalesDate >= ?";

// The latest date from which at least `count` purchases and sales of the session lie before the
// working date (the session's first when it has fewer), and the purchases and sales each re-posting
// posts again from it: by date those before the working date, by document the working date's too.
struct Range {
    QDate from;
    qint64 byDate = 0;
    qint64 byDocument = 0;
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
    range.byDate = db::scalar(QString::fromLatin1(kRepostable) + QStringLiteral(" AND SalesDate < ?"),
                              {sessionId, range.from, workingDate})
                       .toLongLong();
    range.byDocument = db::scalar(QString::fromLatin1(kRepostable), {sessionId, range.from}).toLongLong();
    return range;
}

QString perDocument(double ms, qint64 documents) {
    return QString::number(ms / double(documents), 'f', 3);
}

} // namespace

int main(int argc, char** argv) {
    return bench::runDocumentBench(
        argc, argv, "bench_sales", [](const bench::DocumentBook& book, const bench::RunOptions& options) {
            const auto& s = frame::AppSettings;
            purchasing::registerDocumentKinds();
            sales::registerDocumentKinds();

            const Range near = rangeOf(book.sessionId, s.WorkingDate, 100);
            const Range far = rangeOf(book.sessionId, s.WorkingDate, 1000);
            const auto ratio = [](qint64 a, qint64 b) {
                return QString::number(double(a) / double(b), 'f', 2);
            };
            bench::out() << "Re-posting from " << near.from.toString(Qt::ISODate) << " and from "
                         << far.from.toString(Qt::ISODate) << " (working date "
                         << s.WorkingDate.toString(Qt::ISODate) << "): by document " << near.byDocument
                         << " and " << far.byDocument << " documents ("
                         << ratio(far.byDocument, near.byDocument) << "x), by date " << near.byDate << " and "
                         << far.byDate << " (" << ratio(far.byDate, near.byDate) << "x)\n\n";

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
                {QStringLiteral("sales form: the saved invoice shown"),
                 [&] {
                     frame::NavigationState browse;
                     browse.Query = documents::kindBrowseQuery(
                         documents::KindId::Sales, documents::invoiceBrowseColumns(), book.sessionId);
                     frame::NavigateRecord(browse, frame::kNavNewest);
                     db::Transaction t;
                     const qint64 id =
                         bench::writeInvoice(book, documents::Series::Sales, 20, ++serial, s.WorkingDate);
                     // As the window goes to the invoice it saved.
                     browse.Recount = true;
                     browse.Written = id;
                     const double ms = bench::timed([&] { frame::NavigateRecord(browse, id); });
                     if (browse.CurrentKey != id)
                         qFatal("the saved invoice was not shown");
                     t.rollback();
                     return ms;
                 }},
                {QStringLiteral("re-post by document, ~100 documents"), byDocument(near), 5},
                {QStringLiteral("re-post by document, ~1,000 documents"), byDocument(far), 5, 2},
                {QStringLiteral("re-post by date, ~100 documents"), byDate(near), 5},
                {QStringLiteral("re-post by date, ~1,000 documents"), byDate(far), 5, 4},
            };
            const std::vector<double> medians = bench::runOperations(operations, options.repeat);
            bench::out() << "\nPer document re-posted: by document "
                         << perDocument(medians[2], near.byDocument) << " and "
                         << perDocument(medians[3], far.byDocument) << " ms, by date "
                         << perDocument(medians[4], near.byDate) << " and "
                         << perDocument(medians[5], far.byDate) << " ms\n";
            return options.plans ? bench::printPlans(operations) : QStringList();
        });
}
