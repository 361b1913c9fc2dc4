#include "reports/trade/core/PartyBalances.h"

#include "frame/core/AppSettings.h"
#include "frame/core/Lookups.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Texts.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "reportlib/Cls_Accounts.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>
#include <vector>

namespace reports::trade {

namespace {

using db::str;

using reports::moneySql;

// The parties with their opening as of From (Opening.Opening) and their session lines of the period
// summed per account (Moves.Debit, Moves.Credit, and Moves.LastDate when asked); both may be missing
// unless `movedOnly`, where the sums drive and only the parties with lines are looked up.
Statement partiesWithMovements(const PartyPeriod& period, bool areaWise, bool lastDate = false,
                               bool movedOnly = false) {
    Statement s{str(" FROM "), {}};
    if (movedOnly) {
        s.add(partyMoves(period, lastDate));
        s.add(str(" Moves INNER JOIN gen_PartiesInfo Parties ON Parties.AccountNo = Moves.AccountNo") +
              partyAreas(areaWise) + str(" LEFT JOIN "));
        s.add(openingAsOf(period.from, period.parties));
        s.add(str(" Opening ON Opening.AccountNo = Parties.AccountNo"));
    } else {
        s.add(str("gen_PartiesInfo Parties") + partyAreas(areaWise) + str(" LEFT JOIN "));
        s.add(openingAsOf(period.from, period.parties));
        s.add(str(" Opening ON Opening.AccountNo = Parties.AccountNo LEFT JOIN "));
        s.add(partyMoves(period, lastDate));
        s.add(str(" Moves ON Moves.AccountNo = Parties.AccountNo"));
    }
    s.add(str(" WHERE "));
    s.add(chosenParties(period.parties, str("Parties")));
    return s;
}

// The chosen parties' accounts' lines of the period summed per account and voucher, from the lines'
// own covering index.
Statement accountVouchers(const PartyPeriod& period) {
    Statement s{
        str("(SELECT VoucherDetails.AccountNo, VoucherDetails.VoucherID, "
            "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END) AS Debit, "
            "SUM(CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN VoucherDetails.Amount ELSE 0 END) AS Credit "
            "FROM VoucherDetails"),
        {}};
    s.add(partyLines(period));
    s.add(str(" GROUP BY VoucherDetails.AccountNo, VoucherDetails.VoucherID)"));
    return s;
}

// A figure summed as the database sums it, so that it rounds where the statement would: amounts
// read as texts (PostgreSQL's exact decimals) exactly, numbers (SQLite's) as doubles rounded to the
// ten-thousandth once, when the figure is taken.
struct DatabaseSum {
    db::Currency exact;
    double number = 0;
    bool numbers = false;

    void add(const QVariant& v) {
        if (v.isNull())
            return;
        if (v.typeId() == QMetaType::QString) {
            exact += db::Currency::fromVariant(v);
        } else {
            number += v.toDouble();
            numbers = true;
        }
    }
    DatabaseSum operator+(const DatabaseSum& o) const {
        return {exact + o.exact, number + o.number, numbers || o.numbers};
    }
    DatabaseSum operator-(const DatabaseSum& o) const {
        return {exact - o.exact, number - o.number, numbers || o.numbers};
    }
    db::Currency value() const {
        return numbers ? db::Currency::fromDouble(number + exact.toDouble()) : exact;
    }
};

QString opening() {
    return moneySql(str("COALESCE(Opening.Opening, 0)"));
}
QString debit() {
    return moneySql(str("COALESCE(Moves.Debit, 0)"));
}
QString credit() {
    return moneySql(str("COALESCE(Moves.Credit, 0)"));
}
// Compared at the ten-thousandth: a party whose lines net to zero is never listed for a residue.
QString balance() {
    return moneySql(
        str("COALESCE(Opening.Opening, 0) + COALESCE(Moves.Debit, 0) - COALESCE(Moves.Credit, 0)"));
}

} // namespace

// ---- Outstandings ----------------------------------------------------------------------------------

Statement outstandingsQuery(const PartyPeriod& period, bool detail) {
    if (!detail) {
        Statement s{str("SELECT Parties.PartyID, Parties.PartyCode, Parties.PartyTitle, ") +
                        moneySql(str("COALESCE(Opening.Opening, 0) + COALESCE(Moves.Debit, 0)")) +
                        str(" AS OpeningDebit, ") + credit() + str(" AS Credit, ") + balance() +
                        str(" AS Ending"),
                    {}};
        s.add(partiesWithMovements(period, false, false, true));
        s.add(str(" AND (") + balance() + str(" <> 0)"));
        s.add(str(" ORDER BY Parties.PartyTitle, Parties.PartyID"));
        return s;
    }
    // Each party account's lines of the period summed per voucher first, from the lines' own covering
    // index; only then the voucher, the party, its area and sector and its opening are joined to the
    // sums: no grouping by titles, no party looked up per line. The four amounts are read through
    // Currency at the ten-thousandth (the report's money columns): rounding each in SQL cost SQLite
    // a formatting of every figure, a quarter of the whole on a large book.
    const QString open = str("COALESCE(Opening.Opening, 0)");
    Statement s{str("SELECT Parties.AreaID, Areas.AreaTitle, Parties.SectorID, Sectors.SectorTitle, "
                    "Moves.AccountNo, Parties.PartyCode, Parties.PartyTitle, "
                    "Moves.VoucherID, Voucher.VoucherNo, Voucher.VoucherDate, ") +
                    open + str(" + Moves.Debit AS Opening, Moves.Credit AS Credit, ") + open +
                    str(" + Moves.Debit - Moves.Credit AS Balance, ") + open +
                    // Every row carries the whole opening; the layout's totals take it once a party.
                    str(" AS PartyOpening FROM "),
                {}};
    s.add(accountVouchers(period));
    s.add(str(" Moves INNER JOIN Voucher ON Voucher.VoucherID = Moves.VoucherID "
              "INNER JOIN gen_PartiesInfo Parties ON Parties.AccountNo = Moves.AccountNo") +
          partyAreas(true) + str(" LEFT JOIN "));
    s.add(openingAsOf(period.from, period.parties));
    s.add(str(" Opening ON Opening.AccountNo = Parties.AccountNo WHERE "));
    s.add(chosenParties(period.parties, str("Parties")));
    s.add(str(" ORDER BY Parties.PartyCode, Voucher.VoucherNo, Moves.VoucherID"));
    return s;
}

report::Rows outstandingsDetailRows(const PartyPeriod& period) {
    // A party's vouchers are its account's, and several parties may share an account: each
    // account's vouchers are summed and put in order once, as many rows as the lines have at most,
    // and each chosen party, in code order, then takes its account's run of them. Sorting the rows
    // of the report itself (every party's rows, several times the lines on a large book) wrote
    // gigabytes of sort files before the first page. The lines come an account at a time from
    // their covering index and are summed per voucher here: grouped and ordered by the database,
    // every line went through two sorts of its own.
    Statement lines{
        str("SELECT VoucherDetails.AccountNo, VoucherDetails.VoucherID, Voucher.VoucherNo, "
            "Voucher.VoucherDate, VoucherDetails.DrOrCr, VoucherDetails.Amount FROM VoucherDetails "
            "INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID"),
        {}};
    lines.add(partyLines(period));
    lines.add(str(" ORDER BY VoucherDetails.AccountNo"));
    Statement openings{str("SELECT Opening.AccountNo, Opening.Opening FROM "), {}};
    openings.add(openingAsOf(period.from, period.parties));
    openings.add(str(" Opening"));
    QHash<qlonglong, DatabaseSum> openingOf;
    {
        db::ReadNow read(openings.text, openings.params);
        QSqlQuery& q = read.query();
        while (read.next())
            openingOf[q.value(0).toLongLong()].add(q.value(1));
    }

    // Each account's vouchers by number (the order of the database's texts), then as entered.
    report::Rows moves;
    moves.columns = QStringList{str("AccountNo"), str("VoucherID"), str("VoucherNo"), str("VoucherDate"),
                                str("Opening"),   str("Credit"),    str("Balance"),   str("PartyOpening")};
    struct Line {
        QVariant account, voucher, number, date;
        QString numberText;
        qlonglong voucherId = 0;
        QVariant amount;
        bool debit = false, credit = false;
    };
    std::vector<Line> run;
    std::vector<const Line*> byNumber;
    const auto flush = [&] {
        if (run.empty())
            return;
        byNumber.clear();
        for (const Line& line : run)
            byNumber.push_back(&line);
        // Stable: a voucher's lines are summed in the index's order, as the database summed them.
        std::stable_sort(byNumber.begin(), byNumber.end(), [](const Line* a, const Line* b) {
            if (const int c = db::compareCodePoints(a->numberText, b->numberText))
                return c < 0;
            return a->voucherId < b->voucherId;
        });
        const DatabaseSum open = openingOf.value(run.front().account.toLongLong());
        for (size_t i = 0; i < byNumber.size();) {
            const Line& first = *byNumber[i];
            DatabaseSum debit, credit;
            for (; i < byNumber.size() && byNumber[i]->voucherId == first.voucherId; ++i) {
                if (byNumber[i]->debit)
                    debit.add(byNumber[i]->amount);
                else if (byNumber[i]->credit)
                    credit.add(byNumber[i]->amount);
            }
            moves.add(0, first.account);
            moves.add(1, first.voucher);
            moves.add(2, first.number);
            moves.add(3, first.date);
            moves.addAmount(4, (open + debit).value());
            moves.addAmount(5, credit.value());
            moves.addAmount(6, (open + debit - credit).value());
            moves.addAmount(7, open.value());
            moves.endRow();
        }
        run.clear();
    };
    {
        db::ReadNow read(lines.text, lines.params);
        QSqlQuery& q = read.query();
        qlonglong account = 0;
        while (read.next()) {
            const QVariant accountValue = q.value(0);
            const qlonglong accountNo = accountValue.toLongLong();
            if (!run.empty() && accountNo != account)
                flush();
            account = accountNo;
            Line& line = run.emplace_back();
            line.account = accountValue;
            line.voucher = q.value(1);
            line.number = q.value(2);
            line.date = q.value(3);
            line.numberText = line.number.toString();
            line.voucherId = line.voucher.toLongLong();
            const QString side = q.value(4).toString();
            line.debit = side == QLatin1String("Dr");
            line.credit = side == QLatin1String("Cr");
            line.amount = q.value(5);
        }
        flush();
    }

    Statement chosen{str("SELECT Parties.AreaID, Areas.AreaTitle, Parties.SectorID, Sectors.SectorTitle, "
                         "Parties.AccountNo, Parties.PartyCode, Parties.PartyTitle FROM gen_PartiesInfo "
                         "Parties") +
                         partyAreas(true) + str(" WHERE "),
                     {}};
    chosen.add(chosenParties(period.parties, str("Parties")));
    chosen.add(str(" ORDER BY Parties.PartyCode"));
    const report::Rows parties = queryRows(chosen);

    QHash<qlonglong, std::pair<int, int>> runs; // account: its first voucher row and the one after
    for (int r = 0, n = moves.rowCount(); r < n;) {
        const qlonglong account = moves.value(r, 0).toLongLong();
        int end = r + 1;
        while (end < n && moves.value(end, 0).toLongLong() == account)
            ++end;
        runs.insert(account, {r, end});
        r = end;
    }
    // The report groups by area, sector and account (its fifth column): its layout gathers each
    // group's rows where they come apart, in the order of their first rows, which costs an index of
    // every row. The parties, a few thousand, are put in that gathered order here instead.
    std::vector<int> order(size_t(parties.rowCount()));
    {
        const auto key = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
        QHash<QString, int> firsts; // each area, area's sector and sector's account: its first place
        const auto first = [&](const QString& k) {
            return firsts.insert(k, firsts.value(k, int(firsts.size()))).value();
        };
        std::vector<std::array<int, 3>> rank(order.size());
        for (int p = 0; p < int(order.size()); ++p) {
            order[size_t(p)] = p;
            if (!runs.contains(parties.value(p, 4).toLongLong()))
                continue; // no row of its own: it places no group
            const QString area = QStringLiteral("a") + key(parties.value(p, 0));
            const QString sector = area + QChar(0x1f) + key(parties.value(p, 2));
            const QString account = sector + QChar(0x1f) + key(parties.value(p, 4));
            rank[size_t(p)] = {first(area), first(sector), first(account)};
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return rank[size_t(a)] < rank[size_t(b)]; });
    }
    report::Rows out;
    out.columns = parties.columns.mid(0, 4) + moves.columns.mid(0, 1) + parties.columns.mid(5, 2) +
                  moves.columns.mid(1);
    for (const int p : order) {
        const auto run = runs.constFind(parties.value(p, 4).toLongLong());
        if (run == runs.constEnd())
            continue;
        QVariantList party;
        for (int c = 0; c < 7; ++c)
            party << parties.value(p, c);
        for (int m = run->first; m < run->second; ++m) {
            for (int c = 0; c < 4; ++c)
                out.add(c, party[c]);
            out.add(4, moves.value(m, 0));
            out.add(5, party[5]);
            out.add(6, party[6]);
            for (int c = 1; c < 4; ++c)
                out.add(6 + c, moves.value(m, c));
            for (int c = 4; c < 8; ++c) {
                if (const std::optional<db::Currency> amount = moves.amountAt(m, c))
                    out.addAmount(6 + c, *amount);
                else
                    out.add(6 + c, moves.value(m, c));
            }
            out.endRow();
        }
    }
    return out;
}

std::unique_ptr<report::Report> outstandingsReport(const PartyPeriod& period, bool detail) {
    const report::Rows rows =
        detail ? outstandingsDetailRows(period) : queryRows(outstandingsQuery(period, false), {3, 4, 5});
    if (rows.rowCount() == 0)
        return nullptr;
    auto rpt = detail ? ravelko::instance().rpt_AreaWisePartyOutStandingsReport()
                      : ravelko::instance().rpt_PartyWiseOutStandingsReport();
    rpt->ReportTitle(detail ? str("Area Wise Out Standings Bills Report")
                            : str("Parties Out Standings Balance Report"));
    rpt->Database().SetDataSource(rows);
    setEnglishFormulas(*rpt, partyCriteria(period));
    return rpt;
}

// ---- Sales and recovery ----------------------------------------------------------------------------

Statement salesRecoveryQuery(const PartyPeriod& period, SalesRecoveryChoice choice) {
    const QString area = choice.areaWise ? partyAreaColumns() : QString();
    QString select = str("SELECT ") + area +
                     str("Parties.PartyID, Parties.PartyCode, Parties.AccountNo, Parties.PartyTitle, ") +
                     opening() + str(" AS OpeningBalance, ");
    if (choice.activity)
        select += str("0 AS Purchase, 0 AS PReturn, ") + credit() +
                  str(" AS VoucherCredit, 0 AS Sales, 0 AS SReturn, ") + debit() + str(" AS VouchersDebit");
    else
        select +=
            debit() + str(" AS Debit, ") + credit() + str(" AS Credit, 0 AS TotalSales, 0 AS SalesRecovery");
    Statement s{select, {}};
    s.add(partiesWithMovements(period, choice.areaWise));
    // Parties without an area (or sector) last: the databases put a null at opposite ends.
    const QString areaOrder = choice.areaWise
                                  ? str("CASE WHEN Parties.AreaID IS NULL THEN 1 ELSE 0 END, "
                                        "Parties.AreaID, Areas.AreaTitle, CASE WHEN Parties.SectorID "
                                        "IS NULL THEN 1 ELSE 0 END, Parties.SectorID, Sectors.SectorTitle, ")
                                  : QString();
    s.add(str(" ORDER BY ") + areaOrder + str("Parties.PartyTitle, Parties.PartyID"));
    return s;
}

std::unique_ptr<report::Report> salesRecoveryReport(const PartyPeriod& period, SalesRecoveryChoice choice) {
    const int first = choice.areaWise ? 8 : 4;
    const QList<int> money =
        choice.activity ? QList<int>{first, first + 3, first + 6} : QList<int>{first, first + 1, first + 2};
    const report::Rows rows = queryRows(salesRecoveryQuery(period, choice), money);
    if (rows.rowCount() == 0)
        return nullptr;
    auto& library = ravelko::instance();
    std::unique_ptr<report::Report> rpt;
    if (!choice.areaWise && choice.activity) {
        rpt = library.rpt_PartyWiseActivtyReport();
        rpt->ReportTitle(str("Party Wise Activity Report"));
    } else if (!choice.areaWise) {
        rpt = library.rpt_PartyWiseSaleAndRecoveryReport();
        rpt->ReportTitle(str("Party Wise Sales And Recovery Report"));
    } else if (choice.activity) {
        rpt = library.rpt_AreaWisePartyActivityReport();
        rpt->ReportTitle(str("Area Wise Party Activity Report"));
    } else {
        rpt = library.rpt_AreaWiseSaleAndRecoveryReport();
        rpt->ReportTitle(str("Area Wise Sales And Recvoery Report"));
    }
    rpt->Database().SetDataSource(rows);
    setEnglishFormulas(*rpt, partyCriteria(period));
    return rpt;
}

// ---- Current balances ------------------------------------------------------------------------------

Statement currentBalancesQuery(const PartyPeriod& period, BalanceChoice choice) {
    Statement s{str("SELECT Parties.PartyID, Parties.PartyCode, Parties.AccountNo, ") +
                    (choice.urdu ? str("COALESCE(Parties.Address, Parties.PartyTitle) AS PartyTitle, ")
                                 : str("Parties.PartyTitle, ")) +
                    opening() + str(" AS OpeningBalance, ") + credit() + str(" AS VoucherCredit, ") +
                    debit() + str(" AS VouchersDebit, Moves.LastDate AS VouchersDate"),
                {}};
    s.add(partiesWithMovements(period, false, true));
    s.add(str(" AND (Parties.PartyID <> ?)"), {frame::AppSettings.CashPartyID});
    if (!choice.zeroToo)
        s.add(str(" AND (") + balance() + str(" <> 0)"));
    s.add(choice.urdu ? str(" ORDER BY SUBSTR(COALESCE(Parties.Address, ''), 1, 1), Parties.PartyTitle, "
                            "Parties.PartyID")
                      : str(" ORDER BY Parties.PartyTitle, Parties.PartyID"));
    return s;
}

QString urduDates(const QDate& from, const QDate& to) {
    const QLocale english(QLocale::English);
    QString text = str("تاريخ : ") + english.toString(from, QStringLiteral("dd.MM.yyyy"));
    if (to.isValid() && to != from)
        text += str(" تا ") + english.toString(to, QStringLiteral("dd.MM.yyyy"));
    return text;
}

std::unique_ptr<report::Report> currentBalancesReport(const PartyPeriod& period, BalanceChoice choice) {
    const report::Rows rows = queryRows(currentBalancesQuery(period, choice), {4, 5, 6});
    auto rpt = choice.urdu ? ravelko::instance().rpt_PartyWiseEndingBalanceReportA()
                           : ravelko::instance().rpt_PartyWiseEndingBalanceReport();
    rpt->Database().SetDataSource(rows);
    if (choice.urdu) {
        rpt->ReportTitle(frame::GetSectorRemarks(period.parties.sector.key.value_or(0)));
        setUrduFormulas(*rpt, creditListHeading() + str(", ") + urduDates(period.from, period.to));
    } else {
        rpt->ReportTitle(str("Party Wise Current Balance Report"));
        setEnglishFormulas(*rpt, partyCriteria(period));
    }
    return rpt;
}

} // namespace reports::trade
