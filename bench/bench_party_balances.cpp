// Times the party current balances on a generated book beside a bare grouped sum over the same
// voucher lines, checks that the balances' movements agree with the bare sum to the last digit,
// and shows the plans, flagging a full read of a large table.
//
//   bench_party_balances FILE.db | --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
//
// Exits with 3 when the report takes more than twice the bare sum, disagrees with it, or reads a
// large table whole.
#include "bench/BenchRun.h"
#include "platform/db/Currency.h"
#include "reports/trade/core/PartyBalances.h"

#include <QHash>

namespace {

using bench::out;
using reports::trade::Statement;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bench::RunOptions options = bench::runOptionsFromArgs(args);
    db::ConnectionSettings settings;
    if (!bench::connectionFromArgs(args, settings)) {
        QTextStream(stderr)
            << "usage: bench_party_balances FILE.db | --pg \"host=…;port=…;user=…;database=…\" "
               "[--repeat N] [--no-plans]\n";
        return 2;
    }
    try {
        db::openShared(settings);
        frame::LoadApplicationSettings();
        const auto& s = frame::AppSettings;
        const reports::trade::PartyPeriod period{{}, s.SessionFrom, s.WorkingDate};
        const Statement balances = reports::trade::currentBalancesQuery(period, {false, true});
        // The same session lines of the parties' accounts, grouped by account and nothing more.
        const Statement bare{
            QStringLiteral(
                "SELECT VoucherDetails.AccountNo, SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN "
                "VoucherDetails.Amount ELSE -VoucherDetails.Amount END) FROM VoucherDetails INNER JOIN "
                "Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID WHERE VoucherDetails.SessionID "
                "= ? AND Voucher.VoucherDate BETWEEN ? AND ? AND VoucherDetails.AccountNo IN (SELECT "
                "AccountNo FROM gen_PartiesInfo) GROUP BY VoucherDetails.AccountNo"),
            {s.SessionID, period.from, period.to}};
        out() << "session " << s.SessionTitle << " from " << period.from.toString(Qt::ISODate) << " to "
              << period.to.toString(Qt::ISODate) << "\n";

        QHash<qlonglong, db::Currency> bareMoves, reportMoves;
        int parties = 0;
        const std::vector<bench::Operation> operations{
            {QStringLiteral("bare grouped sum"),
             [&] {
                 return bench::timed([&] {
                     const db::Recordset rows = db::Recordset::open(bare.text, bare.params);
                     bareMoves.clear();
                     for (int r = 0; r < rows.recordCount(); ++r)
                         bareMoves[rows.at(r, 0).toLongLong()] = db::Currency::fromVariant(rows.at(r, 1));
                 });
             },
             10},
            {QStringLiteral("party current balances"),
             [&] {
                 return bench::timed([&] {
                     const db::Recordset rows = db::Recordset::open(balances.text, balances.params);
                     reportMoves.clear();
                     parties = rows.recordCount();
                     for (int r = 0; r < rows.recordCount(); ++r) {
                         const db::Currency moved = db::Currency::fromVariant(rows.at(r, 6)) -
                                                    db::Currency::fromVariant(rows.at(r, 5));
                         if (!rows.at(r, 7).isNull())
                             reportMoves[rows.at(r, 2).toLongLong()] = moved;
                     }
                 });
             },
             10, 0},
        };
        const std::vector<double> medians = bench::runOperations(operations, options.repeat);

        bool failed = false;
        int differing = 0;
        for (auto it = bareMoves.cbegin(); it != bareMoves.cend(); ++it)
            if (reportMoves.value(it.key()) != it.value())
                ++differing;
        out() << parties << " parties, " << bareMoves.size() << " with lines, " << differing
              << " differ from the bare sum\n";
        if (differing > 0) {
            out() << "FAILED: the balances' movements differ from the bare sum\n";
            failed = true;
        }
        if (medians[1] > 2.0 * medians[0]) {
            out() << "FAILED: the current balances take more than twice the bare sum\n";
            failed = true;
        }
        if (options.plans && !bench::printPlans(operations).isEmpty())
            failed = true;
        return failed ? 3 : 0;
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "database error: " << e.message() << "\n";
        return 1;
    }
}
