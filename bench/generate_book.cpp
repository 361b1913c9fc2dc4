// Writes a large book straight into a new database, for the ledger benchmark:
//   bench_generate_book FILE.db [--scale S] [--seed N] [--sessions N] [--own-accounts]
//   bench_generate_book --pg "host=…;port=…;user=…;database=…" [--scale S] [--seed N] [--sessions N]
//                       [--own-accounts]
// At scale 1: about 300 accounts, 2,000 parties, 500 products, 10 sessions (the last current),
// 1,000,000 voucher lines and 200,000 inventory documents. The same seed gives the same book.
// `--sessions 1` puts every line and document into one current session.
// By default the parties share the detail accounts (a party's ledger holds its account's lines,
// whoever else posts there: at scale 10 about 74 parties an account). `--own-accounts` gives each
// party an account of its own, as the program does, and half the voucher lines go to the parties'.
#include "bench/BenchDb.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

// Multi-row INSERTs of one table through a statement prepared once; the rest of a batch goes
// through a shorter statement at flush().
class BatchInsert {
public:
    BatchInsert(QString table, QStringList columns)
        : m_table(std::move(table)), m_columns(std::move(columns)),
          m_rowsPerStatement(std::max<qsizetype>(1, std::min<qsizetype>(500, 30000 / m_columns.size()))),
          m_full(db::shared()) {
        m_full.prepare(statement(m_rowsPerStatement));
    }
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // Rows of this table refer to rows of `parent`: its pending rows go first.
    void after(BatchInsert* parent) { m_parent = parent; }
    void add(const QVariantList& row) {
        m_pending += row;
        ++m_rows;
        if (m_pending.size() == m_rowsPerStatement * m_columns.size())
            run(m_full);
    }
    void flush() {
        if (m_pending.isEmpty())
            return;
        QSqlQuery rest(db::shared());
        rest.prepare(statement(m_pending.size() / m_columns.size()));
        run(rest);
    }
    qint64 rows() const { return m_rows; }

private:
    QString statement(qsizetype rows) const {
        QStringList marks(m_columns.size(), QStringLiteral("?"));
        const QString one = QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
        QStringList all(rows, one);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(m_table, m_columns.join(QStringLiteral(", ")), all.join(QStringLiteral(", ")));
    }
    void run(QSqlQuery& q) {
        if (m_parent)
            m_parent->flush();
        for (qsizetype i = 0; i < m_pending.size(); ++i)
            q.bindValue(int(i), m_pending[i]);
        if (!q.exec())
            throw db::DbError(q.lastError().text(), m_table);
        m_pending.clear();
    }

    QString m_table;
    QStringList m_columns;
    qsizetype m_rowsPerStatement;
    QSqlQuery m_full;
    QVariantList m_pending;
    qint64 m_rows = 0;
    BatchInsert* m_parent = nullptr;
};

struct Sizes {
    int sessions = 10;
    int parties = 2000;
    int products = 500;
    qint64 voucherLines = 1000000;
    qint64 documents = 200000;
    bool ownAccounts = false;
};

struct Session {
    int id = 0;
    QDate from, to, lastDay; // lastDay: the working date of the current session
    bool current = false;
};

class Generator {
public:
    Generator(const Sizes& sizes, quint64 seed) : m_sizes(sizes), m_rng(seed) {}

    void run() {
        phase("accounts", [this] { accounts(); });
        phase("parties and products", [this] { partiesAndProducts(); });
        phase("sessions, working dates and openings", [this] { sessions(); });
        phase("vouchers", [this] { vouchers(); });
        phase("inventory documents", [this] { documents(); });
        phase("key sequences and statistics", [this] { finish(); });
    }

private:
    template <typename F> void phase(const char* name, F work) {
        QElapsedTimer t;
        t.start();
        m_transaction.emplace();
        work();
        m_transaction->commit();
        m_transaction.reset();
        out() << "  " << name << ": " << t.elapsed() << " ms\n";
        out().flush();
    }
    int pick(int n) { return int(m_rng() % quint64(n)); }
    // A long phase commits as it goes. PostgreSQL keeps every version of a kept total (a day's
    // balance, a series' count) updated within one transaction, and each upsert walks them, so a
    // single transaction grew quadratic in the lines per key: a one-session 10M book took hours.
    void commitEvery(qint64 n, std::initializer_list<BatchInsert*> batches) {
        if (n % 20000 != 0)
            return;
        for (BatchInsert* b : batches)
            b->flush();
        m_transaction->commit();
        m_transaction.emplace();
    }

    // Under each root nine General accounts, under each six Detail accounts: with the seed rows
    // about 320 accounts on three levels. The General accounts the seed has already stay as seeded.
    void accounts() {
        std::vector<int> seeded;
        const db::Recordset existing = db::Recordset::open(
            QStringLiteral("SELECT AccountNo FROM Accounts WHERE AccountNature = 'General'"));
        for (int i = 0; i < existing.recordCount(); ++i)
            seeded.push_back(existing.at(i, 0).toInt());
        static const std::array<const char*, 5> types{"ASSESTS", "LIABILITIES", "CAPITAL", "REVENUES",
                                                      "EXPENSES"};
        BatchInsert ins(QStringLiteral("Accounts"),
                        {QStringLiteral("AccountNo"), QStringLiteral("AccountTitle"),
                         QStringLiteral("AccountType"), QStringLiteral("AccountNature"),
                         QStringLiteral("ParentAccount"), QStringLiteral("AccountLevel")});
        m_details.push_back(120001);
        for (int r = 1; r <= 5; ++r) {
            const QString type = QString::fromLatin1(types[r - 1]);
            for (int g = 1; g <= 9; ++g) {
                const int general = r * 100000 + g * 10000;
                if (std::find(seeded.begin(), seeded.end(), general) == seeded.end())
                    ins.add({general, QStringLiteral("General %1-%2").arg(r).arg(g), type,
                             QStringLiteral("General"), r * 100000, 2});
                for (int k = (general == 120000 ? 2 : 1); k <= 6; ++k) {
                    ins.add({general + k, QStringLiteral("Account %1-%2-%3").arg(r).arg(g).arg(k), type,
                             QStringLiteral("Detail"), general, 3});
                    m_details.push_back(general + k);
                }
            }
        }
        // Past the detail accounts' numbers, under the customers' General account.
        if (m_sizes.ownAccounts)
            for (int i = 1; i <= m_sizes.parties; ++i) {
                const int account = 1300000 + i;
                ins.add({account, QStringLiteral("Party %1").arg(i), QStringLiteral("ASSESTS"),
                         QStringLiteral("Detail"), 130000, 3});
                m_partyAccounts.push_back(account);
            }
        m_allAccounts = m_details;
        m_allAccounts.insert(m_allAccounts.end(), m_partyAccounts.begin(), m_partyAccounts.end());
        for (int r = 1; r <= 5; ++r) {
            m_allAccounts.push_back(r * 100000);
            for (int g = 1; g <= 9; ++g)
                m_allAccounts.push_back(r * 100000 + g * 10000);
        }
        ins.flush();
    }

    void partiesAndProducts() {
        BatchInsert parties(QStringLiteral("gen_PartiesInfo"),
                            {QStringLiteral("PartyID"), QStringLiteral("PartyCode"),
                             QStringLiteral("PartyTitle"), QStringLiteral("AccountNo"),
                             QStringLiteral("City")});
        for (int i = 1; i <= m_sizes.parties; ++i)
            parties.add({i, i, QStringLiteral("Party %1").arg(i),
                         m_sizes.ownAccounts ? m_partyAccounts[size_t(i - 1)]
                                             : m_details[size_t(i) % m_details.size()],
                         QStringLiteral("City %1").arg(i % 40)});
        BatchInsert products(QStringLiteral("gen_ProductsInfo"),
                             {QStringLiteral("ProductID"), QStringLiteral("ProductCode"),
                              QStringLiteral("ProductTitle"), QStringLiteral("UnitPrice"),
                              QStringLiteral("SalePrice"), QStringLiteral("AssociatedAccouunt")});
        // Each product has a stock account, so that purchases post.
        for (int i = 1; i <= m_sizes.products; ++i)
            products.add({i, i, QStringLiteral("Product %1").arg(i), 100 + i % 900, 120 + i % 900,
                          m_details[size_t(i * 7) % m_details.size()]});
        parties.flush();
        products.flush();
    }

    // Yearly sessions from July 2016; the current one has worked half a year. Every day up to the
    // working date has its working-date row; only the working date is current.
    void sessions() {
        BatchInsert info(QStringLiteral("SessionInfo"),
                         {QStringLiteral("SessionID"), QStringLiteral("SessionTitle"),
                          QStringLiteral("SessionFrom"), QStringLiteral("SessionTo"),
                          QStringLiteral("CurrentSession")});
        BatchInsert days(QStringLiteral("DailyBalances"),
                         {QStringLiteral("DailyBalancesID"), QStringLiteral("DailyDate"),
                          QStringLiteral("CurrentDate"), QStringLiteral("SessionId")});
        qint64 dayId = 0;
        for (int s = 0; s < m_sizes.sessions; ++s) {
            Session ses;
            ses.id = s + 1;
            ses.from = QDate(2016 + s, 7, 1);
            ses.to = ses.from.addYears(1).addDays(-1);
            ses.current = s == m_sizes.sessions - 1;
            ses.lastDay = ses.current ? ses.from.addDays(180) : ses.to;
            info.add({ses.id, QStringLiteral("Session %1-%2").arg(ses.from.year()).arg(ses.to.year() % 100),
                      ses.from, ses.to, ses.current ? 1 : 0});
            info.flush(); // the working dates refer to it
            for (QDate d = ses.from; d <= ses.lastDay; d = d.addDays(1)) {
                m_dayIds[d] = ++dayId;
                days.add({dayId, d, (ses.current && d == ses.lastDay) ? 1 : 0, ses.id});
            }
            m_sessions.push_back(ses);
        }
        info.flush();
        BatchInsert balances(
            QStringLiteral("SessionBalances"),
            {QStringLiteral("SessionID"), QStringLiteral("AccountNo"), QStringLiteral("OpeningBal")});
        BatchInsert stock(QStringLiteral("StockBalances"),
                          {QStringLiteral("SessionID"), QStringLiteral("ProductID"),
                           QStringLiteral("OpeningBal"), QStringLiteral("OpeningWeight")});
        for (const Session& ses : m_sessions) {
            for (int account : m_allAccounts) {
                const bool detail = account % 10000 != 0;
                const double opening = (ses.id == 1 && detail) ? double(pick(2000000) - 1000000) / 100 : 0.0;
                balances.add({ses.id, account, opening});
            }
            for (int p = 1; p <= m_sizes.products; ++p)
                stock.add({ses.id, p, ses.id == 1 ? double(pick(1000)) : 0.0,
                           ses.id == 1 ? double(pick(5000)) : 0.0});
        }
        days.flush();
        balances.flush();
        stock.flush();
    }

    QDate dayIn(const Session& ses) { return ses.from.addDays(pick(int(ses.from.daysTo(ses.lastDay)) + 1)); }
    // Closed days carry their working-date row and are locked; the working date is still open.
    bool closed(const Session& ses, const QDate& d) const { return !ses.current || d < ses.lastDay; }

    // Vouchers of 2 to 6 balanced lines, spread evenly over the sessions and their days. The "SV-"
    // and "PV-" ones stand for day postings, which never take a number a document of their series
    // has (that one is the document's own voucher's): they are numbered past every document.
    void vouchers() {
        static const std::array<const char*, 7> prefixes{"CP-", "CR-", "BP-", "BR-", "JV-", "SV-", "PV-"};
        constexpr int kFirstDayPosting = 5;
        BatchInsert head(QStringLiteral("Voucher"),
                         {QStringLiteral("VoucherID"), QStringLiteral("VoucherNo"),
                          QStringLiteral("VoucherDate"), QStringLiteral("SessionID"),
                          QStringLiteral("BusinessUnitID"), QStringLiteral("DailyBalancesID"),
                          QStringLiteral("Description"), QStringLiteral("ReadOnly")});
        BatchInsert lines(QStringLiteral("VoucherDetails"),
                          {QStringLiteral("VoucherDetailID"), QStringLiteral("VoucherID"),
                           QStringLiteral("AccountNo"), QStringLiteral("Amount"), QStringLiteral("DrOrCr"),
                           QStringLiteral("Description"), QStringLiteral("SessionID"),
                           QStringLiteral("VoucherDate")});
        lines.after(&head);
        const QString dr = QStringLiteral("Dr"), cr = QStringLiteral("Cr");
        qint64 voucherId = 0, lineId = 0;
        for (const Session& ses : m_sessions) {
            const qint64 target = m_sizes.voucherLines * ses.id / m_sizes.sessions;
            std::array<int, prefixes.size()> numbers{};
            std::vector<qint64> cents;
            while (lineId < target) {
                const int n = 2 + pick(5);
                const int p = pick(int(prefixes.size()));
                const QDate date = dayIn(ses);
                const bool locked = closed(ses, date);
                ++voucherId;
                head.add({voucherId,
                          QString::fromLatin1(prefixes[size_t(p)]) +
                              QString::number(++numbers[size_t(p)] +
                                              (p >= kFirstDayPosting ? m_sizes.documents : 0)),
                          date, ses.id, 1, locked ? QVariant(m_dayIds[date]) : QVariant(0),
                          QStringLiteral("Voucher %1").arg(voucherId), locked ? 1 : 0});
                // Debits first, then credits sharing the same total.
                const int debits = 1 + pick(n - 1);
                const int credits = n - debits;
                cents.assign(size_t(n), 0);
                qint64 total = 0;
                for (int i = 0; i < debits; ++i)
                    total += cents[size_t(i)] = 10000 + qint64(pick(5000000));
                qint64 left = total;
                for (int i = 0; i < credits - 1; ++i)
                    left -= cents[size_t(debits + i)] = total / credits * (50 + pick(50)) / 100;
                cents[size_t(n - 1)] = left;
                for (int i = 0; i < n; ++i)
                    lines.add({++lineId, voucherId, lineAccount(),
                               double(cents[size_t(i)]) / 100, i < debits ? dr : cr,
                               QStringLiteral("Line %1").arg(lineId), ses.id, date});
                commitEvery(voucherId, {&head, &lines});
            }
        }
        lines.flush();
        out() << "    " << head.rows() << " vouchers, " << lines.rows() << " voucher lines\n";
    }

    // Documents with one to four product lines; purchases and sales most of them. The gross is the
    // lines' total (no charges), so that a purchase or sale posts balanced vouchers as saved ones do.
    void documents() {
        static const std::array<const char*, 10> types{"PURCHASE", "SALES", "PURCHASE", "SALES",
                                                       "PURCHASE", "SALES", "STOCKIN",  "STOCKOUT",
                                                       "PURCHASE", "SALES"};
        BatchInsert head(QStringLiteral("data_SalesInfo"),
                         {QStringLiteral("SalesID"), QStringLiteral("Type"), QStringLiteral("SalesVNo"),
                          QStringLiteral("SalesDate"), QStringLiteral("SessionID"),
                          QStringLiteral("BusinessUnitID"), QStringLiteral("PartyID"),
                          QStringLiteral("TotalAmount"), QStringLiteral("GrossAmount"),
                          QStringLiteral("Description"), QStringLiteral("ReadOnly")});
        BatchInsert lines(QStringLiteral("data_SalesDetailInfo"),
                          {QStringLiteral("SalesDetailID"), QStringLiteral("SalesID"),
                           QStringLiteral("ProductID"), QStringLiteral("Quantity"), QStringLiteral("Weight"),
                           QStringLiteral("UnitRate"), QStringLiteral("Amount"), QStringLiteral("InOrOut"),
                           QStringLiteral("LotNo"), QStringLiteral("SessionID")});
        lines.after(&head);
        qint64 salesId = 0, lineId = 0;
        for (const Session& ses : m_sessions) {
            const qint64 target = m_sizes.documents * ses.id / m_sizes.sessions;
            std::map<QString, int> numbers;
            while (salesId < target) {
                const QString type = QString::fromLatin1(types[size_t(pick(int(types.size())))]);
                const bool in = type == QLatin1String("PURCHASE") || type == QLatin1String("STOCKIN");
                const QDate date = dayIn(ses);
                const int n = 1 + pick(4);
                ++salesId;
                struct Item {
                    int product;
                    double qty, rate;
                };
                std::array<Item, 4> items{};
                qint64 total = 0;
                for (int i = 0; i < n; ++i) {
                    items[size_t(i)] = {1 + pick(m_sizes.products), double(1 + pick(200)),
                                        double(50 + pick(5000))};
                    total += qint64(items[size_t(i)].qty * items[size_t(i)].rate);
                }
                // Stock in and stock out draw from one series.
                const QString series =
                    type.startsWith(QLatin1String("STOCK")) ? QStringLiteral("STOCK") : type;
                head.add({salesId, type, ++numbers[series], date, ses.id, 1, 1 + pick(m_sizes.parties),
                          double(total), double(total), QStringLiteral("Document %1").arg(salesId),
                          closed(ses, date) ? 1 : 0});
                for (int i = 0; i < n; ++i) {
                    const Item& it = items[size_t(i)];
                    lines.add({++lineId, salesId, it.product, it.qty, it.qty * 40, it.rate, it.qty * it.rate,
                               in ? QStringLiteral("In") : QStringLiteral("Out"),
                               QStringLiteral("L%1").arg(salesId % 5000), ses.id});
                }
                commitEvery(salesId, {&head, &lines});
            }
        }
        lines.flush();
        out() << "    " << head.rows() << " documents, " << lines.rows() << " document lines\n";
    }

    // The keys were written as given: PostgreSQL's identity sequences must continue after them.
    void finish() {
        if (db::driver() == db::Driver::PostgreSQL) {
            static const std::array<std::pair<const char*, const char*>, 10> keys{{
                {"sessioninfo", "sessionid"},
                {"dailybalances", "dailybalancesid"},
                {"sessionbalances", "sessionbalancesid"},
                {"stockbalances", "stockbalancesid"},
                {"gen_partiesinfo", "partyid"},
                {"gen_productsinfo", "productid"},
                {"voucher", "voucherid"},
                {"voucherdetails", "voucherdetailid"},
                {"data_salesinfo", "salesid"},
                {"data_salesdetailinfo", "salesdetailid"},
            }};
            for (const auto& [table, key] : keys)
                db::scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                          "(SELECT COALESCE(MAX(%2), 0) + 1 FROM %1), false)")
                               .arg(QLatin1String(table), QLatin1String(key)));
        }
    }

    int lineAccount() {
        if (m_sizes.ownAccounts && pick(2) == 0)
            return m_partyAccounts[size_t(pick(int(m_partyAccounts.size())))];
        return m_details[size_t(pick(int(m_details.size())))];
    }

    Sizes m_sizes;
    std::mt19937_64 m_rng;
    std::vector<int> m_details;
    std::vector<int> m_partyAccounts;
    std::vector<int> m_allAccounts;
    std::vector<Session> m_sessions;
    std::optional<db::Transaction> m_transaction;
    std::map<QDate, qint64> m_dayIds;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool ownAccounts = args.removeAll(QStringLiteral("--own-accounts")) > 0;
    double scale = 1.0;
    quint64 seed = 20240701;
    int sessions = 10;
    for (qsizetype i = 0; i + 1 < args.size();) {
        if (args[i] == QLatin1String("--scale")) {
            scale = args[i + 1].toDouble();
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--sessions")) {
            sessions = args[i + 1].toInt();
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--seed")) {
            seed = args[i + 1].toULongLong();
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    db::ConnectionSettings settings;
    if (scale <= 0 || sessions < 1 || !bench::connectionFromArgs(args, settings)) {
        QTextStream(stderr)
            << "usage: bench_generate_book FILE.db | --pg \"host=…;port=…;user=…;database=…\" "
               "[--scale S] [--seed N] [--sessions N] [--own-accounts]\n";
        return 2;
    }
    if (settings.driver == db::Driver::SQLite && QFileInfo::exists(settings.sqliteFile)) {
        QTextStream(stderr) << settings.sqliteFile << " exists: the book is written into a new database\n";
        return 2;
    }
    Sizes sizes;
    sizes.sessions = sessions;
    sizes.ownAccounts = ownAccounts;
    sizes.parties = std::max(10, int(sizes.parties * scale));
    sizes.products = std::max(10, int(sizes.products * scale));
    sizes.voucherLines = std::max<qint64>(100, qint64(double(sizes.voucherLines) * scale));
    sizes.documents = std::max<qint64>(20, qint64(double(sizes.documents) * scale));
    try {
        QElapsedTimer total;
        total.start();
        db::openShared(settings);
        if (settings.driver == db::Driver::SQLite)
            db::exec(QStringLiteral("PRAGMA synchronous = OFF")); // a lost run is simply run again
        schema::build(db::shared());
        out() << "Generating a book (scale " << scale << ", seed " << seed << ")\n";
        Generator(sizes, seed).run();
        // The statistics a user's book has: gathered after an upgrade and kept current at close.
        // PostgreSQL's own cleaner would mark the new pages visible soon after; an index that
        // covers a query is read alone only then.
        db::exec(settings.driver == db::Driver::SQLite ? QStringLiteral("ANALYZE")
                                                       : QStringLiteral("VACUUM ANALYZE"));
        out() << "Generated in " << total.elapsed() << " ms\n";
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "failed: " << e.message() << "\n" << e.statement() << "\n";
        return 1;
    }
    return 0;
}
