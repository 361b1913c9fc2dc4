// Times saving a daily sales summary on a book made by bench_generate_book and prints the plan of
// every statement it runs, flagging any that reads a document or voucher table whole:
//   bench_dsr FILE.db [--repeat N] [--no-plans]
//   bench_dsr --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
// A summary of 50 product lines and 20 credit sales is saved with its credit rows and its "SV-" and
// "CR-" postings, and saved again as an update that replaces its lines and credit rows, each inside a
// transaction that is rolled back, so the book stays as generated; the summary window's browse set
// is opened with a summary saved in it. Build it without sanitizers.
#include "bench/BenchRun.h"
#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentRecord.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/core/Navigator.h"
#include "platform/db/Transaction.h"
#include "sales/core/Cls_Sales2.h"
#include "trading/core/DailySales.h"

namespace {

// 50 lines and 20 credit sales, balanced: what the credit sales leave of the net is the cash.
trading::SummaryEntry summaryOf(const bench::DocumentBook& b, int n, const QDate& day) {
    trading::SummaryEntry e;
    e.sessionId = b.sessionId;
    e.businessUnitId = 1;
    e.employeeId = 0; // the generated book has no salesmen
    e.date = e.billDate = day;
    e.number = e.billNo = QString::number(n);
    e.description = QStringLiteral("SV.No. %1").arg(n);
    db::Currency total;
    for (int l = 0; l < 50; ++l) {
        const double amount = 1000 + 10 * l + n % 7;
        total += db::Currency::fromDouble(amount);
        e.lines << trading::SummaryLine{b.products[(n + l) % b.products.size()], QString(), QString(),
                                        double(5 + l), db::Currency::fromDouble(amount)};
    }
    db::Currency credit;
    for (int c = 0; c < 20; ++c) {
        credit += db::Currency::fromDouble(500 + c);
        e.credits << trading::CreditSale{0,
                                         b.parties[1 + c % (b.parties.size() - 1)],
                                         QString(),
                                         QString(),
                                         QString::number(c),
                                         db::Currency::fromDouble(500 + c),
                                         QStringLiteral("Credit %1").arg(c)};
    }
    const db::Currency net = total + db::Currency::fromDouble(200) - db::Currency::fromDouble(50);
    e.total = total;
    e.bardana = QStringLiteral("200");
    e.gross = total + db::Currency::fromDouble(200);
    e.discount = QStringLiteral("50");
    e.cash = (net - credit).toPlainString();
    e.balance = db::Currency();
    return e;
}

qint64 save(const bench::DocumentBook& b, sales::Cls_Sales2& posting, int n, const QDate& day) try {
    const trading::SummaryEntry e = summaryOf(b, n, day);
    const qint64 id = documents::insertDocument(
        documents::Series::DailySales, trading::summaryHeader(e, frame::AppSettings.CashPartyID, false),
        trading::summaryLines(e));
    trading::writeCreditRows(id, trading::creditRows(e));
    if (!posting.Add_SalesAccountVoucher(id))
        qFatal("the summary's posting failed: %s", qPrintable(posting.failure()));
    return id;
} catch (const documents::InputRefused& e) {
    qFatal("the summary was refused: %s", qPrintable(e.refusal().message));
}

} // namespace

int main(int argc, char** argv) {
    return bench::runDocumentBench(
        argc, argv, "bench_dsr", [](const bench::DocumentBook& book, const bench::RunOptions& options) {
            auto& s = frame::AppSettings;
            if (book.parties.size() < 2)
                qFatal("the book needs a cash party and credit customers");
            s.CashPartyID = int(book.parties[0]);
            sales::Cls_Sales2 posting;
            int serial = 0;
            std::vector<bench::Operation> operations{
                {QStringLiteral("save a summary, 50 lines, 20 credit sales"),
                 [&] {
                     db::Transaction t;
                     const double ms = bench::timed([&] { save(book, posting, ++serial, s.WorkingDate); });
                     t.rollback();
                     return ms;
                 }},
                {QStringLiteral("show it: the summary, its lines and credit sales read back"),
                 [&] {
                     db::Transaction t;
                     const qint64 id = save(book, posting, ++serial, s.WorkingDate);
                     const double ms = bench::timed([&] {
                         documents::readDocument(id, documents::WithRows::SummaryRows);
                         trading::loadSummaryLines(id);
                         trading::loadCreditSales(id);
                     });
                     t.rollback();
                     return ms;
                 }},
                {QStringLiteral("summary form: open the browse set"),
                 [&] {
                     db::Transaction t;
                     save(book, posting, ++serial, s.WorkingDate);
                     // The set the summary window browses, as it asks for it.
                     frame::NavigationState browse;
                     browse.Query = documents::kindBrowseQuery(
                         documents::KindId::DailySales,
                         documents::invoiceBrowseColumns() << QStringLiteral("CustomerName"), book.sessionId);
                     const double ms =
                         bench::timed([&] { frame::NavigateRecord(browse, frame::kNavNewest); });
                     if (browse.SetCount < 1)
                         qFatal("the saved summary was not counted");
                     t.rollback();
                     return ms;
                 }},
                {QStringLiteral("update it, lines and credit rows replaced"),
                 [&] {
                     db::Transaction t;
                     const qint64 id = save(book, posting, ++serial, s.WorkingDate);
                     // Other lines and credit sales under the number it was saved with, as the window
                     // changes a summary.
                     trading::SummaryEntry e = summaryOf(book, serial + 1, s.WorkingDate);
                     e.number =
                         db::scalar(QStringLiteral("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?"),
                                    {id})
                             .toString();
                     const double ms = bench::timed([&] {
                         documents::updateDocument(id, trading::summaryHeader(e, s.CashPartyID, true),
                                                   trading::summaryLines(e), s.WorkingDate);
                         trading::writeCreditRows(id, trading::creditRows(e));
                         if (!posting.Update_SalesAccountVoucher(id))
                             qFatal("the summary's posting failed: %s", qPrintable(posting.failure()));
                     });
                     t.rollback();
                     return ms;
                 }},
            };
            bench::runOperations(operations, options.repeat);
            return options.plans ? bench::printPlans(operations) : QStringList();
        });
}
