// Times the second sales layout's work on a book made by bench_generate_book and prints the plan of
// every statement each operation runs, flagging any that reads a document or voucher table whole:
//   bench_sales2 FILE.db [--repeat N] [--no-plans]
//   bench_sales2 --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
// Saving a sale of 20 lines, each naming its lot, supplier and vehicle, with a broker and every charge,
// built as the window builds it and posted with its "SV-" and "CR-" vouchers, inside a transaction
// that is rolled back; and the lot look-up of a line (the lot's newest purchase, of a product and of
// any), which only reads. Build it without sanitizers (as ./run builds).
#include "bench/BenchRun.h"
#include "documents/core/DocumentInput.h"
#include "platform/db/Transaction.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/LotLookup.h"
#include "sales/core/SalesEntry2.h"

namespace {

// A second-layout sale of `lines` lines as its window would hold it.
sales::SalesEntry2 saleOf(const bench::DocumentBook& b, int lines, int n, const QDate& day) {
    sales::SalesEntry2 s;
    documents::InvoiceEntry& e = s.invoice;
    e.sessionId = b.sessionId;
    e.businessUnitId = 1;
    e.partyId = b.parties[n % b.parties.size()];
    e.employeeId = 0; // the generated book has no salesmen
    e.date = e.billDate = day;
    e.number = QStringLiteral("0");
    e.billNo = QString::number(n);
    e.vehicleNo = QStringLiteral("LHR-%1").arg(n);
    e.description = QStringLiteral("%1 Bag Sale Bill").arg(n);
    for (int l = 0; l < lines; ++l) {
        const double quantity = 10 + l, weight = 400 + 10 * l, rate = 1000 + n % 97;
        const db::Currency amount = documents::lineAmount(quantity, weight, rate);
        e.total += amount;
        const documents::InvoiceLine line{
            b.products[(n + l) % b.products.size()],  QString(), QString(), quantity, weight, rate, amount,
            QStringLiteral("L%1").arg((n + l) % 5000)};
        s.lines << sales::SalesLine2{line, b.parties[(n + l + 1) % b.parties.size()],
                                     QStringLiteral("LHR-%1").arg(l)};
    }
    e.bardana = QStringLiteral("200");
    e.tulai = QStringLiteral("150");
    e.commission = documents::commissionOf(e.total).toPlainString();
    s.brokery = documents::brokeryOf(e.total).toPlainString();
    s.bhrti = QStringLiteral("30");
    s.loading = QStringLiteral("20");
    s.kraya = QStringLiteral("40");
    s.brokerId = b.parties[(n + 7) % b.parties.size()];
    s.supplierId = b.parties[(n + 1) % b.parties.size()];
    e.gross =
        sales::grossOf(e.total, {db::Currency::fromUnits(200 * 10000), documents::commissionOf(e.total),
                                 db::Currency::fromUnits(150 * 10000), db::Currency::fromUnits(30 * 10000),
                                 db::Currency::fromUnits(20 * 10000), db::Currency::fromUnits(40 * 10000)});
    e.discount = QStringLiteral("30");
    e.cash = n % 3 ? db::Currency() : db::Currency::fromUnits(5000 * 10000);
    e.freight = n % 2 ? QStringLiteral("0") : QStringLiteral("600");
    return s;
}

} // namespace

int main(int argc, char** argv) {
    return bench::runDocumentBench(
        argc, argv, "bench_sales2", [](const bench::DocumentBook& book, const bench::RunOptions& options) {
            const auto& s = frame::AppSettings;
            sales::Cls_Sales2 posting;
            int serial = 0;
            // A lot the book holds, and one of its products.
            const QString lot = QStringLiteral("L1234");
            const qint64 product =
                db::scalar(QStringLiteral("SELECT ProductID FROM data_SalesDetailInfo WHERE LotNo = ? "
                                          "ORDER BY SalesDetailID LIMIT 1"),
                           {lot})
                    .toLongLong();
            const auto lookup = [](const QString& text, std::optional<qint64> chosen) {
                return [text, chosen] {
                    return bench::timed([&] { (void)sales::newestLotPurchase(text, chosen); });
                };
            };
            std::vector<bench::Operation> saves{
                {QStringLiteral("save a 20-line second-layout sale with its posting"),
                 [&] {
                     db::Transaction t;
                     const double ms = bench::timed([&] {
                         const sales::SalesEntry2 sale = saleOf(book, 20, ++serial, s.WorkingDate);
                         try {
                             const qint64 id = documents::insertDocument(documents::Series::Sales,
                                                                         sales::salesHeader2(sale, false),
                                                                         sales::salesLines2(sale));
                             if (!posting.Add_SalesAccountVoucher(id))
                                 qFatal("the sale's posting failed");
                         } catch (const documents::InputRefused& e) {
                             qFatal("the sale was refused: %s", qPrintable(e.refusal().message));
                         }
                     });
                     t.rollback();
                     return ms;
                 }},
            };
            // The look-ups' rounds come after the saves': a save rolled back drops from the cache every
            // page it wrote (a committed one keeps them), so a look-up next to it read them again from
            // the file, more of them outside the mapped part the larger the book.
            std::vector<bench::Operation> lookups{
                {QStringLiteral("lot look-up, lot and product"), lookup(lot, product)},
                {QStringLiteral("lot look-up, lot of any product"), lookup(lot, std::nullopt)},
                {QStringLiteral("lot look-up, blanks: the product's newest purchase"),
                 lookup(QStringLiteral(" "), product)},
            };
            bench::runOperations(saves, options.repeat);
            bench::runOperations(lookups, options.repeat);
            if (!options.plans)
                return QStringList();
            QStringList flagged = bench::printPlans(saves);
            flagged << bench::printPlans(lookups);
            return flagged;
        });
}
