// Times the party reports on a generated book beside bare queries reading the same voucher lines:
// every party's current balances, outstandings (summary and detail) and ledgers (summary, area-wise,
// detail), and one party's current balance and ledger detail over a slice of about 100 of its
// session lines (the party closest to that count, cut at the day of its 100th line). Checks that
// the balances' movements agree with the bare sum to the last digit and that every party's ledger
// detail shows the bare statement's rows, row for row, and the outstandings detail the same rows
// as its bare statements in the report's own order (a digest of each taken as the rows stream by in
// the untimed first run: they can be tens of millions); shows the plans, flagging a full read of a
// large table.
//
//   bench_party_balances FILE.db | --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
//                        [--party-lines N]   (the one party's slice; 100 by default)
//
// Exits with 3 when a report of every party takes more than twice its bare query, one party's
// more than three times, the movements or rows disagree, or a plan reads a large table whole.
#include "bench/BenchRun.h"
#include "platform/db/Currency.h"
#include "platform/report/Rows.h"
#include "reports/trade/core/PartyBalances.h"
#include "reports/trade/core/PartyBills.h"
#include "reports/trade/core/PartyLedger.h"

#include <QHash>

namespace {

using bench::out;
using reports::trade::Statement;

// A long result told without holding it: its rows counted and each row's values folded into one
// 64-bit digest, so that a wrong, missing, extra or moved row changes it; the amounts' sum beside it
// only to tell in which way two differ. Unordered, the rows' own digests are added up: two results
// that are the same rows in another order agree, a row changed, missing or extra does not.
struct RowDigest {
    qint64 rows = 0;
    quint64 hash = 0;
    db::Currency amounts;
    bool taken = false; // once a whole run has been folded
    bool ordered = true;

    static quint64 mix(quint64 x) {
        x += 0x9e3779b97f4a7c15ULL;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    }
    void fold(quint64 v) { row = mix(row ^ v); }
    // A NULL and each type read apart: an empty text is not a NULL one.
    void key(const QVariant& v) { fold(v.isNull() ? 0x6e756c6cULL : quint64(v.toLongLong()) * 2 + 1); }
    // Its characters themselves (FNV-1a), so that a digest is the same from one run to the next.
    void text(const QVariant& v) {
        if (v.isNull())
            return fold(0x6e756c6cULL);
        quint64 h = 0xcbf29ce484222325ULL;
        for (const QChar c : v.toString())
            h = (h ^ c.unicode()) * 0x100000001b3ULL;
        fold(h * 2 + 1);
    }
    void day(const QVariant& v) { fold(quint64(db::Recordset::toDate(v).toJulianDay())); }
    void amount(db::Currency a) {
        fold(quint64(a.units()));
        amounts += a;
    }
    void endRow() {
        ++rows;
        fold(0x726f77ULL);
        hash = ordered ? mix(hash ^ row) : hash + mix(row);
        row = 0;
    }
    bool operator==(const RowDigest& o) const { return rows == o.rows && hash == o.hash; }

private:
    quint64 row = 0;
};

QString described(const RowDigest& d) {
    return d.taken ? QStringLiteral("%1 rows, digest %2, amounts %3")
                         .arg(d.rows)
                         .arg(d.hash, 16, 16, QLatin1Char('0'))
                         .arg(d.amounts.toString())
                   : QStringLiteral("not read");
}

// Reads the statement's rows one at a time as readEach() does; the first run (the warm-up, whose
// time is not kept) also folds each row into `digest`, through `fold`, so that the runs timed read
// the rows and nothing more.
std::function<double()> readFolding(const Statement& s, std::vector<RowDigest*> digests,
                                    std::function<void(const QSqlQuery&)> fold) {
    return [s, digests = std::move(digests), fold = std::move(fold)] {
        if (digests.front()->taken)
            return bench::readEach(s);
        for (RowDigest* d : digests) {
            const bool ordered = d->ordered;
            *d = RowDigest();
            d->ordered = ordered;
        }
        const double ms = bench::readEach(s, fold);
        for (RowDigest* d : digests)
            d->taken = true;
        return ms;
    };
}

db::Currency money(const QSqlQuery& q, int column) {
    return db::Currency::fromVariant(q.value(column));
}

db::Currency money(const report::Rows& rows, int row, int column) {
    return rows.amountAt(row, column).value_or(db::Currency::fromVariant(rows.value(row, column)));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::ReportBenchArgs run;
    if (const int failed =
            bench::openReportBench("bench_party_balances", QStringLiteral("--party-lines"), 100, run))
        return failed;
    const bench::RunOptions& options = run.options;
    const int sliceLines = run.slice;
    try {
        const auto& s = frame::AppSettings;
        const reports::trade::PartyPeriod period{{}, s.SessionFrom, s.WorkingDate};
        const Statement balances = reports::trade::currentBalancesQuery(period, {false, true});
        // The same session lines of the parties' accounts, grouped by account and nothing more.
        const Statement bare{
            QStringLiteral(
                "SELECT VoucherDetails.AccountNo, SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN "
                "VoucherDetails.Amount ELSE -VoucherDetails.Amount END) FROM VoucherDetails "
                "WHERE VoucherDetails.SessionID = ? AND VoucherDetails.VoucherDate BETWEEN ? AND ? "
                "AND VoucherDetails.AccountNo IN (SELECT AccountNo FROM gen_PartiesInfo) "
                "GROUP BY VoucherDetails.AccountNo"),
            {s.SessionID, period.from, period.to}};
        // Every active party's lines, per party and in the ledger's order.
        const QString partyLines =
            QStringLiteral(" FROM gen_PartiesInfo INNER JOIN VoucherDetails ON VoucherDetails.AccountNo = "
                           "gen_PartiesInfo.AccountNo WHERE gen_PartiesInfo.Discontinue = 0 AND "
                           "VoucherDetails.SessionID = ? "
                           "AND VoucherDetails.VoucherDate BETWEEN ? AND ?");
        const Statement bareSummary{
            QStringLiteral(
                "SELECT gen_PartiesInfo.PartyID, SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN "
                "VoucherDetails.Amount ELSE 0 END), SUM(CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN "
                "VoucherDetails.Amount ELSE 0 END)") +
                partyLines + QStringLiteral(" GROUP BY gen_PartiesInfo.PartyID"),
            {s.SessionID, period.from, period.to}};
        const Statement bareDetail{
            QStringLiteral("SELECT gen_PartiesInfo.PartyID, VoucherDetails.VoucherDate, "
                           "VoucherDetails.Description, VoucherDetails.DrOrCr, VoucherDetails.Amount") +
                partyLines +
                QStringLiteral(" ORDER BY gen_PartiesInfo.PartyTitle, gen_PartiesInfo.PartyID, "
                               "VoucherDetails.VoucherDate, VoucherDetails.VoucherID, "
                               "VoucherDetails.VoucherDetailID"),
            {s.SessionID, period.from, period.to}};
        // Every active party's lines summed per voucher, with the voucher's number and date, in the
        // outstandings detail's order: the plainest statement of its rows.
        const qsizetype where = partyLines.indexOf(QStringLiteral(" WHERE "));
        const Statement bareOutstandings{
            QStringLiteral(
                "SELECT gen_PartiesInfo.PartyID, VoucherDetails.VoucherID, Voucher.VoucherNo, "
                "Voucher.VoucherDate, SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN "
                "VoucherDetails.Amount ELSE 0 END), SUM(CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN "
                "VoucherDetails.Amount ELSE 0 END)") +
                partyLines.left(where) +
                QStringLiteral(" INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID") +
                partyLines.mid(where) +
                QStringLiteral(
                    " GROUP BY gen_PartiesInfo.PartyID, gen_PartiesInfo.PartyCode, "
                    "VoucherDetails.VoucherID, Voucher.VoucherNo, Voucher.VoucherDate "
                    "ORDER BY gen_PartiesInfo.PartyCode, Voucher.VoucherNo, VoucherDetails.VoucherID"),
            {s.SessionID, period.from, period.to}};

        // The same with the columns the report shows (the party's code and title, its area and
        // sector), everything shown grouped.
        const Statement bareTitledOutstandings{
            QStringLiteral(
                "SELECT gen_AreaInfo.AreaTitle, gen_SectorInfo.SectorTitle, gen_PartiesInfo.PartyCode, "
                "gen_PartiesInfo.PartyTitle, VoucherDetails.VoucherID, Voucher.VoucherNo, "
                "Voucher.VoucherDate, SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN "
                "VoucherDetails.Amount ELSE 0 END), SUM(CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN "
                "VoucherDetails.Amount ELSE 0 END) FROM gen_PartiesInfo "
                "INNER JOIN VoucherDetails ON VoucherDetails.AccountNo = gen_PartiesInfo.AccountNo "
                "INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID "
                "LEFT JOIN gen_AreaInfo ON gen_AreaInfo.AreaID = gen_PartiesInfo.AreaID "
                "LEFT JOIN gen_SectorInfo ON gen_SectorInfo.SectorID = gen_PartiesInfo.SectorID "
                "WHERE gen_PartiesInfo.Discontinue = 0 AND VoucherDetails.SessionID = ? "
                "AND VoucherDetails.VoucherDate BETWEEN ? AND ? "
                "GROUP BY gen_AreaInfo.AreaTitle, gen_SectorInfo.SectorTitle, gen_PartiesInfo.PartyCode, "
                "gen_PartiesInfo.PartyTitle, VoucherDetails.VoucherID, Voucher.VoucherNo, "
                "Voucher.VoucherDate "
                "ORDER BY gen_PartiesInfo.PartyCode, Voucher.VoucherNo, VoucherDetails.VoucherID"),
            {s.SessionID, period.from, period.to}};

        // One party's slice of about `sliceLines` lines on every size of book: the party whose
        // session lines come closest to that count, cut at the day of its last line of the slice
        // when it has more, so that a larger book does not mean a larger report of one party.
        const db::Recordset first = db::Recordset::open(
            QStringLiteral(
                "SELECT gen_PartiesInfo.PartyID, gen_PartiesInfo.PartyTitle, gen_PartiesInfo.AccountNo, "
                "COUNT(*) FROM gen_PartiesInfo INNER JOIN VoucherDetails ON VoucherDetails.AccountNo = "
                "gen_PartiesInfo.AccountNo WHERE gen_PartiesInfo.Discontinue = 0 AND "
                "VoucherDetails.SessionID = ? AND VoucherDetails.VoucherDate BETWEEN ? AND ? "
                "GROUP BY gen_PartiesInfo.PartyID, gen_PartiesInfo.PartyTitle, gen_PartiesInfo.AccountNo "
                "ORDER BY ABS(COUNT(*) - ?), gen_PartiesInfo.PartyID LIMIT 1"),
            {s.SessionID, period.from, period.to, sliceLines});
        if (first.recordCount() == 0) {
            QTextStream(stderr) << "no party has lines in the current session\n";
            return 1;
        }
        const qint64 partyId = first.at(0, 0).toLongLong();
        const qlonglong account = first.at(0, 2).toLongLong();
        const qlonglong sessionLines = first.at(0, 3).toLongLong();
        const QVariant lastOfSlice = db::scalar(
            QStringLiteral("SELECT VoucherDate FROM VoucherDetails WHERE SessionID = ? AND AccountNo = ? "
                           "AND VoucherDate BETWEEN ? AND ? ORDER BY VoucherDate LIMIT 1 OFFSET ?"),
            {s.SessionID, account, period.from, period.to, sliceLines - 1});
        reports::trade::PartyPeriod one{
            {}, s.SessionFrom, lastOfSlice.isValid() ? lastOfSlice.toDate() : s.WorkingDate};
        one.parties.party = {partyId, first.at(0, 1).toString()};
        const Statement bareOne{
            QStringLiteral("SELECT VoucherDetails.VoucherDate, VoucherDetails.Description, "
                           "VoucherDetails.DrOrCr, VoucherDetails.Amount FROM VoucherDetails WHERE "
                           "VoucherDetails.SessionID = ? AND VoucherDetails.AccountNo = ? AND "
                           "VoucherDetails.VoucherDate BETWEEN ? AND ? ORDER BY VoucherDetails.VoucherDate, "
                           "VoucherDetails.VoucherID, VoucherDetails.VoucherDetailID"),
            {s.SessionID, account, one.from, one.to}};
        const qlonglong oneLines = db::Recordset::open(bareOne.text, bareOne.params).recordCount();
        out() << "session " << s.SessionTitle << " from " << period.from.toString(Qt::ISODate) << " to "
              << period.to.toString(Qt::ISODate) << "; one party (" << sliceLines << " lines sought): party "
              << partyId << " (" << first.at(0, 1).toString() << "), " << sessionLines
              << " lines in the session, " << oneLines << " to " << one.to.toString(Qt::ISODate) << "\n";

        // One party's bills: the party whose purchases over the book come closest to 50, up to the
        // day of its 50th, so that both sizes of book bill about the same documents.
        const int billDocuments = 50;
        const db::Recordset billParty = db::Recordset::open(
            QStringLiteral("SELECT PartyID, COUNT(*) FROM data_SalesInfo WHERE Type = 'PURCHASE' AND PartyID "
                           "IS NOT NULL "
                           "GROUP BY PartyID ORDER BY ABS(COUNT(*) - ?), PartyID LIMIT 1"),
            {billDocuments});
        const qint64 billPartyId = billParty.at(0, 0).toLongLong();
        reports::trade::PartyPeriod bills{
            {},
            db::scalar(QStringLiteral("SELECT MIN(SalesDate) FROM data_SalesInfo WHERE Type = 'PURCHASE' AND "
                                      "PartyID = ?"),
                       {billPartyId})
                .toDate(),
            s.WorkingDate};
        if (const QVariant last = db::scalar(
                QStringLiteral("SELECT SalesDate FROM data_SalesInfo WHERE Type = 'PURCHASE' AND PartyID = ? "
                               "ORDER BY SalesDate LIMIT 1 OFFSET ?"),
                {billPartyId, billDocuments - 1});
            last.isValid())
            bills.to = last.toDate();
        bills.parties.party = {billPartyId, QString()};
        const Statement bareBills{
            QStringLiteral(
                "SELECT data_SalesInfo.SalesID, data_SalesInfo.SalesVNo, data_SalesInfo.SalesDate, "
                "data_SalesDetailInfo.ProductID, data_SalesDetailInfo.Quantity, "
                "data_SalesDetailInfo.Weight, data_SalesDetailInfo.UnitRate FROM data_SalesInfo "
                "INNER JOIN data_SalesDetailInfo ON data_SalesDetailInfo.SalesID = data_SalesInfo.SalesID "
                "WHERE data_SalesInfo.PartyID = ? AND data_SalesInfo.Type = 'PURCHASE' AND "
                "data_SalesInfo.SalesDate BETWEEN ? AND ? ORDER BY data_SalesInfo.SalesID"),
            {billPartyId, bills.from, bills.to}};
        const Statement billSummary =
            reports::trade::partyBillsQuery(bills, reports::trade::BillStyle::PurchaseSummary);
        const Statement billDetail =
            reports::trade::partyBillsQuery(bills, reports::trade::BillStyle::PurchaseDetail);
        out() << "one party's bills: party " << billPartyId << ", "
              << db::Recordset::open(billSummary.text, billSummary.params).recordCount() << " purchases from "
              << bills.from.toString(Qt::ISODate) << " to " << bills.to.toString(Qt::ISODate) << "\n";

        using reports::trade::LedgerChoice;
        const Statement outstandings = reports::trade::outstandingsQuery(period, false);
        const Statement summary = reports::trade::partyLedgerQuery(period, LedgerChoice{false, true});
        const Statement areaSummary = reports::trade::partyLedgerQuery(period, LedgerChoice{true, true});
        const Statement detail = reports::trade::partyLedgerQuery(period, LedgerChoice{false, false});
        const Statement oneBalance = reports::trade::currentBalancesQuery(one, {false, true});
        const Statement oneDetail = reports::trade::partyLedgerQuery(one, LedgerChoice{false, false});

        QHash<qlonglong, db::Currency> bareMoves, reportMoves;
        int parties = 0;
        // Every party's rows, told by what the bare rows and the report's both show: the ledger's
        // party, day, description, debit and credit; the outstandings' voucher, its number, day,
        // debit and credit, then with the area, sector, party code and title.
        RowDigest bareLines, reportLines, bareVouchers, reportVouchers, bareTitled, reportTitled;
        bareVouchers.ordered = bareTitled.ordered = false;
        const auto line = [](RowDigest& d, const QSqlQuery& q, int party, int day, int text,
                             db::Currency debit, db::Currency credit) {
            d.key(q.value(party));
            d.day(q.value(day));
            d.text(q.value(text));
            d.amount(debit);
            d.amount(credit);
            d.endRow();
        };
        const auto drOrCr = [](const QSqlQuery& q, int side, int amount, const char* which) {
            return q.value(side).toString() == QLatin1String(which) ? money(q, amount) : db::Currency();
        };
        const auto voucher = [](RowDigest& d, const QSqlQuery& q, int first, db::Currency debit,
                                db::Currency credit) {
            d.key(q.value(first));
            d.text(q.value(first + 1));
            d.day(q.value(first + 2));
            d.amount(debit);
            d.amount(credit);
        };
        const auto titles = [](RowDigest& d, const QSqlQuery& q, std::initializer_list<int> columns) {
            for (const int c : columns)
                d.text(q.value(c));
        };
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
            {QStringLiteral("outstandings summary"), [&] { return bench::readAll(outstandings); }, 10, 0},
            {QStringLiteral("bare sum per party"), [&] { return bench::readAll(bareSummary); }, 10},
            {QStringLiteral("party ledger summary"), [&] { return bench::readAll(summary); }, 10, 3},
            {QStringLiteral("area-wise ledger summary"), [&] { return bench::readAll(areaSummary); }, 10, 3},
            {QStringLiteral("bare rows of every party"),
             readFolding(bareDetail, {&bareLines},
                         [&](const QSqlQuery& q) {
                             line(bareLines, q, 0, 1, 2, drOrCr(q, 3, 4, "Dr"), drOrCr(q, 3, 4, "Cr"));
                         }),
             3},
            {QStringLiteral("party ledger detail"),
             readFolding(
                 detail, {&reportLines},
                 [&](const QSqlQuery& q) { line(reportLines, q, 0, 7, 6, money(q, 4), money(q, 5)); }),
             3, 6},
            {QStringLiteral("bare rows of one party"), [&] { return bench::readAll(bareOne); }, 20, -1, true},
            {QStringLiteral("one party's current balance"), [&] { return bench::readAll(oneBalance); }, 20, 8,
             true},
            {QStringLiteral("one party's ledger detail"), [&] { return bench::readAll(oneDetail); }, 20, 8,
             true},
            {QStringLiteral("bare purchase lines of one party"), [&] { return bench::readAll(bareBills); },
             20, -1, true},
            {QStringLiteral("one party's bills (summary)"), [&] { return bench::readAll(billSummary); }, 20,
             11, true},
            {QStringLiteral("one party's bills (detail)"), [&] { return bench::readAll(billDetail); }, 20, 11,
             true},
            {QStringLiteral("bare outstandings rows of every party"),
             readFolding(bareOutstandings, {&bareVouchers},
                         [&](const QSqlQuery& q) {
                             voucher(bareVouchers, q, 1, money(q, 4), money(q, 5));
                             bareVouchers.endRow();
                         }),
             3},
            // As its report reads them: each account's vouchers once, then the parties' rows put
            // together in the report's groups (not in the statement's party order).
            {QStringLiteral("outstandings detail"),
             [&] {
                 report::Rows rows;
                 const double ms =
                     bench::timed([&] { rows = reports::trade::outstandingsDetailRows(period); });
                 if (!reportVouchers.taken) {
                     reportVouchers = reportTitled = RowDigest();
                     reportVouchers.ordered = reportTitled.ordered = false;
                     for (int r = 0, n = rows.rowCount(); r < n; ++r) {
                         // Its opening column is the party's opening and the voucher's debit.
                         const db::Currency debit = money(rows, r, 10) - money(rows, r, 13);
                         const db::Currency credit = money(rows, r, 11);
                         for (RowDigest* d : {&reportVouchers, &reportTitled}) {
                             if (d == &reportTitled)
                                 for (const int c : {1, 3, 5, 6})
                                     d->text(rows.value(r, c));
                             d->key(rows.value(r, 7));
                             d->text(rows.value(r, 8));
                             d->day(rows.value(r, 9));
                             d->amount(debit);
                             d->amount(credit);
                             d->endRow();
                         }
                     }
                     reportVouchers.taken = reportTitled.taken = true;
                 }
                 return ms;
             },
             3, 14},
            {QStringLiteral("bare outstandings rows, titles grouped"),
             readFolding(bareTitledOutstandings, {&bareTitled},
                         [&](const QSqlQuery& q) {
                             titles(bareTitled, q, {0, 1, 2, 3});
                             voucher(bareTitled, q, 4, money(q, 7), money(q, 8));
                             bareTitled.endRow();
                         }),
             3},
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
        // Every party's rows as the bare statements read them, beside the report's, where both ran.
        const struct {
            const char* name;
            const RowDigest &bare, &report;
        } rowChecks[] = {{"party ledger detail", bareLines, reportLines},
                         {"outstandings detail", bareVouchers, reportVouchers},
                         {"outstandings detail, titles", bareTitled, reportTitled}};
        for (const auto& check : rowChecks) {
            out() << check.name << ": " << described(check.report) << "; bare: " << described(check.bare);
            if (!check.bare.taken || !check.report.taken) {
                out() << "; not compared\n";
                continue;
            }
            out() << (check.bare == check.report ? "; the same\n" : "; DIFFERENT\n");
            if (!(check.bare == check.report)) {
                out() << "FAILED: " << check.name << " differs from the bare rows\n";
                failed = true;
            }
        }
        for (size_t i = 0; i < operations.size(); ++i) {
            const int base = operations[i].comparedTo;
            if (base < 0)
                continue;
            const double limit = operations[i].slice ? 3.0 : 2.0;
            if (medians[i] > limit * medians[size_t(base)]) {
                out() << "FAILED: " << operations[i].name << " takes more than " << limit << " times "
                      << operations[size_t(base)].name << "\n";
                failed = true;
            }
        }
        if (options.plans && !bench::printPlans(operations).isEmpty())
            failed = true;
        return failed ? 3 : 0;
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "database error: " << e.message() << "\n";
        return 1;
    }
}
