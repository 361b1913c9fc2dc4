// Times the purchase invoices' work on a book made by bench_generate_book and prints the plan of
// every statement each operation runs, flagging any that reads a document or voucher table whole:
//   bench_purchasing FILE.db [--repeat N] [--no-plans]
//   bench_purchasing --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
// Saving an invoice of 20 lines with its posting, and the day's posting of 500 invoices, run inside
// a transaction that is rolled back, so the book stays as generated. Each operation is warmed once;
// the median and the fastest run are shown. Build it without sanitizers (as ./run builds).
#include "bench/BenchDb.h"
#include "bench/QueryPlans.h"
#include "documents/core/DocumentStore.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Navigator.h"
#include "ledger/core/Posting.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/core/Cls_Purchase2.h"
#include "purchasing/core/PurchaseEntry.h"
#include "purchasing/core/PurchaseInvoice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

// An operation times itself (its set-up and roll-back stay outside) and answers milliseconds.
struct Operation {
    QString name;
    std::function<double()> run;
    int runs = 20;
};

double median(std::vector<double> v) {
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

struct Book {
    int sessionId = 0;
    QDate day;
    QList<qint64> parties;
    QList<qint64> products;
};

qint64 writeInvoice(const Book& b, int lines, int n, const QDate& day) {
    documents::Fields h;
    h.set("Type", QStringLiteral("PURCHASE"))
        .set("SalesVNo", 0)
        .set("SalesDate", day)
        .set("SessionID", b.sessionId);
    h.set("BusinessUnitID", 1)
        .set("PartyID", b.parties[n % b.parties.size()])
        .set("BillNo", QString::number(n));
    h.set("Description", QStringLiteral("Benchmark purchase %1").arg(n))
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
    return documents::insertDocument(documents::Series::Purchase, h, rows);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const auto [repeat, plans] = bench::runOptionsFromArgs(args);
    db::ConnectionSettings settings;
    if (!bench::connectionFromArgs(args, settings)) {
        QTextStream(stderr) << "usage: bench_purchasing FILE.db | --pg \"host=…;port=…;user=…;database=…\" "
                               "[--repeat N] [--no-plans]\n";
        return 2;
    }
    QStringList flagged;
    try {
        db::openShared(settings);
        frame::LoadApplicationSettings();
        auto& s = frame::AppSettings;
        // Every charge and the cash post to Detail accounts of the book.
        const db::AccountNo detail =
            db::scalar(QStringLiteral("SELECT MIN(AccountNo) FROM Accounts WHERE AccountNature = 'Detail'"))
                .toLongLong();
        s.BardanaAccount = s.CommissionAccount = s.TulaiAccount = s.InventoryExpenseAccount =
            s.DiscountAccount = detail;
        s.Cash = s.CashPartyAccountNo = detail;
        s.DefaultPurchaseVoucher = QStringLiteral("Style-1");
        s.AutoProductPurchaseVoucherPost = false;

        Book book;
        book.sessionId = s.SessionID;
        book.day = s.WorkingDate.addDays(1);
        const db::Recordset parties = db::Recordset::open(QStringLiteral(
            "SELECT PartyID FROM gen_PartiesInfo WHERE AccountNo <> 0 ORDER BY PartyID LIMIT 50"));
        for (int r = 0; r < parties.recordCount(); ++r)
            book.parties << parties.at(r, 0).toLongLong();
        const db::Recordset products =
            db::Recordset::open(QStringLiteral("SELECT ProductID FROM gen_ProductsInfo WHERE "
                                               "AssociatedAccouunt IS NOT NULL ORDER BY ProductID LIMIT 50"));
        for (int r = 0; r < products.recordCount(); ++r)
            book.products << products.at(r, 0).toLongLong();
        if (book.parties.isEmpty() || book.products.isEmpty())
            qFatal("the book has no parties with accounts or no products with stock accounts");
        out() << "Book: " << db::scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo")).toLongLong()
              << " inventory documents, "
              << db::scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toLongLong()
              << " voucher lines; session " << book.sessionId << "\n\n";

        purchasing::Cls_Purchase2 perInvoice;
        purchasing::Cls_Purchase perDay;
        int serial = 0;
        frame::NavigationState browse;
        browse.Query.Table = QStringLiteral("data_SalesInfo");
        browse.Query.Key = QStringLiteral("SalesID");
        browse.Query.Where = {QStringLiteral("Type = ? AND SessionID = ?"),
                              {QStringLiteral("PURCHASE"), book.sessionId}};

        std::vector<Operation> operations{
            {QStringLiteral("save a 20-line invoice with its posting"),
             [&] {
                 db::Transaction t;
                 const double ms = timed([&] {
                     const qint64 id = writeInvoice(book, 20, ++serial, s.WorkingDate);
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
                     writeInvoice(book, 1 + i % 4, ++serial, book.day);
                 const double ms = timed([&] {
                     if (perDay.Add_PVAccountEntry(book.day,
                                                   ledger::VoucherPoster(ledger::PostedBy::DailyClosing)))
                         qFatal("the day's posting failed");
                 });
                 t.rollback();
                 return ms;
             },
             5},
            {QStringLiteral("purchase form: open the browse set"),
             [&] { return timed([&] { frame::NavigateRecord(browse, frame::kNavNewest); }); }},
            {QStringLiteral("purchase form: Previous"),
             [&] { return timed([&] { frame::NavigateRecord(browse, frame::kNavPrevious); }); }},
            {QStringLiteral("next purchase number"),
             [&] {
                 return timed([&] { documents::nextNumber(documents::Series::Purchase, book.sessionId); });
             }},
            {QStringLiteral("default rate of a product"),
             [&] { return timed([&] { purchasing::defaultRate(book.products.first()); }); }},
        };
        out() << qSetFieldWidth(44) << Qt::left << "operation" << qSetFieldWidth(0)
              << "  runs    median       min\n";
        for (const Operation& op : operations) {
            op.run();
            const int runs = repeat > 0 ? repeat : op.runs;
            std::vector<double> times;
            for (int i = 0; i < runs; ++i)
                times.push_back(op.run());
            out() << qSetFieldWidth(44) << Qt::left << op.name << qSetFieldWidth(0) << Qt::right << "  "
                  << qSetFieldWidth(4) << runs << qSetFieldWidth(0) << "  " << qSetFieldWidth(8)
                  << QString::number(median(times), 'f', 2) << qSetFieldWidth(0) << " ms "
                  << qSetFieldWidth(8)
                  << QString::number(*std::min_element(times.begin(), times.end()), 'f', 2)
                  << qSetFieldWidth(0) << " ms\n";
            out().flush();
        }
        if (plans) {
            for (const Operation& op : operations) {
                out() << "\n== " << op.name << "\n";
                bench::PlanCapture capture;
                if (!capture.available()) {
                    out() << "    plans not available: " << capture.whyUnavailable() << "\n";
                    flagged << QStringLiteral("no plans could be read");
                    break;
                }
                op.run();
                for (const bench::QueryPlan& p : capture.finish()) {
                    out() << "    " << p.sql.simplified().left(160) << "\n";
                    for (const QString& line : p.lines)
                        out() << "      | " << line << "\n";
                    if (!p.fullScans.isEmpty()) {
                        out() << "      !! FULL SCAN of " << p.fullScans.join(QStringLiteral(", ")) << "\n";
                        flagged << op.name + QStringLiteral(": ") + p.fullScans.join(QStringLiteral(", "));
                    }
                }
            }
            out() << "\n"
                  << (flagged.isEmpty() ? QStringLiteral("No full scans.\n")
                                        : QStringLiteral("FLAGGED full scans:\n  ") +
                                              flagged.join(QStringLiteral("\n  ")) + QStringLiteral("\n"));
        }
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "failed: " << e.message() << "\n" << e.statement() << "\n";
        return 1;
    }
    return flagged.isEmpty() ? 0 : 3;
}
