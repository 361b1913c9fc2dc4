// Times the ledger's operations on a book made by bench_generate_book, and prints the plan of every
// statement each one runs, flagging any that reads a large table whole (the whole-book totals read
// every line by design and are not flagged):
//   bench_ledger FILE.db [--repeat N] [--no-plans]
//   bench_ledger --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
// Saving a voucher, the carry-forward and the daily closing run inside a transaction that is rolled
// back, so the book stays as generated. Every operation is warmed once and then run the same number
// of times; the median is shown, and a compared pair shows the ratio of their medians. Build it without
// sanitizers (as ./run builds).
#include "bench/BenchDb.h"
#include "bench/QueryPlans.h"
#include "documents/core/StockAtDate.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Navigator.h"
#include "ledger/core/DailyClosing.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/Posting.h"
#include "ledger/core/Sessions.h"
#include "ledger/frm_HirearichalChartofAccounts.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

struct Operation {
    QString name;
    std::function<void()> run;
    bool wholeBook = false; // reads every line by design: its plan is shown, not flagged
    int comparedTo = -1;    // the operation whose median this one's is divided by
    int runs = 20;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The busiest Detail account of the current session: the account whose balance costs the most.
int busiestAccount(int sessionId) {
    return db::scalar(QStringLiteral("SELECT d.AccountNo FROM VoucherDetails d "
                                     "INNER JOIN Voucher v ON v.VoucherID = d.VoucherID "
                                     "WHERE v.SessionID = ? GROUP BY d.AccountNo "
                                     "ORDER BY COUNT(*) DESC, d.AccountNo LIMIT 1"),
                      {sessionId})
        .toInt();
}

// The journal form's browse set: its series in the current session, as the voucher forms query it.
frame::NavigationState journalBrowse(int sessionId) {
    frame::NavigationState state;
    state.Query.Table = QStringLiteral("Voucher");
    state.Query.Key = QStringLiteral("VoucherID");
    state.Query.Columns = {QStringLiteral("VoucherID"),      QStringLiteral("VoucherDate"),
                           QStringLiteral("VoucherNo"),      QStringLiteral("SessionID"),
                           QStringLiteral("BusinessUnitID"), QStringLiteral("Description"),
                           QStringLiteral("ReadOnly"),       QStringLiteral("BankId")};
    state.Query.Where = {QStringLiteral("SUBSTR(VoucherNo, 1, 3) = ? AND SessionID = ?"),
                         {QStringLiteral("JV-"), sessionId}};
    if (frame::NavigateRecord(state, frame::kNavNewest) != frame::NavResult::Moved)
        qFatal("the journal browse set is empty");
    return state;
}

// Moves and, at an end of the set, starts again from the other end (outside the timing it would
// take only at the end of a set of thousands).
void move(frame::NavigationState& state, qint64 code) {
    const frame::NavResult r = frame::NavigateRecord(state, code);
    if (r == frame::NavResult::AtLast)
        frame::NavigateRecord(state, frame::kNavFirst);
    else if (r == frame::NavResult::AtFirst)
        frame::NavigateRecord(state, frame::kNavLast);
    else if (r != frame::NavResult::Moved)
        qFatal("a navigator move found no voucher");
}

void saveVoucher(db::AccountNo debit, db::AccountNo credit) {
    const auto& s = frame::AppSettings;
    ledger::VoucherDraft draft;
    draft.series = ledger::VoucherSeries::JV;
    draft.sessionId = s.SessionID;
    draft.date = s.WorkingDate;
    draft.dailyBalancesId = s.DailyBalancesID;
    draft.description = QStringLiteral("Benchmark voucher");
    draft.debit(debit, db::Currency::fromUnits(1234500), QStringLiteral("Benchmark debit"));
    draft.credit(credit, db::Currency::fromUnits(1234500), QStringLiteral("Benchmark credit"));
    db::Transaction transaction;
    ledger::post(draft);
    transaction.rollback();
}

void openChartWindow() {
    auto* form = new ledger::frm_HirearichalChartofAccounts;
    form->show();
    QApplication::processEvents();
    auto* tree = form->findChild<QTreeWidget*>();
    if (!tree || tree->topLevelItemCount() == 0)
        qFatal("the chart of accounts window showed no accounts");
    form->close();
    delete form;
    QApplication::processEvents();
}

void carryForward() {
    const auto& s = frame::AppSettings;
    const QDate start = ledger::GetSessionTo(s.SessionID).addDays(1);
    db::Transaction transaction;
    // The new session is not made current: the current one stays as the settings loaded it.
    const int newSession = static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                       "VALUES (?, ?, ?, 0) RETURNING SessionID"),
        {QStringLiteral("Benchmark next session"), start, start.addYears(1).addDays(-1)}));
    ledger::CarryForwardBalances(s.SessionID, newSession, start, static_cast<qint64>(s.CashPartyAccountNo),
                                 &documents::CarryForwardStockBalances);
    transaction.rollback();
}

void dailyClosing() {
    const auto& s = frame::AppSettings;
    ledger::ClosingRequest request;
    request.closedDate = s.WorkingDate;
    request.newDate = s.WorkingDate.addDays(1);
    request.currentDailyBalancesId = static_cast<qint64>(s.DailyBalancesID);
    request.sessionId = s.SessionID;
    db::Transaction transaction;
    if (ledger::myNewWorkingDate(request, {}) != ledger::ClosingResult::Closed)
        qFatal("the daily closing did not close the working date");
    transaction.rollback();
}

void printPlans(const QList<bench::QueryPlan>& plans, QStringList& flagged, const QString& operation,
                bool wholeBook) {
    for (const bench::QueryPlan& p : plans) {
        out() << "    " << p.sql.simplified() << "\n";
        for (const QString& line : p.lines)
            out() << "      | " << line << "\n";
        if (!p.fullScans.isEmpty() && wholeBook) {
            out() << "      (reads " << p.fullScans.join(QStringLiteral(", "))
                  << " whole: a whole-book total)\n";
        } else if (!p.fullScans.isEmpty()) {
            out() << "      !! FULL SCAN of " << p.fullScans.join(QStringLiteral(", ")) << "\n";
            flagged << operation + QStringLiteral(": ") + p.fullScans.join(QStringLiteral(", ")) +
                           QStringLiteral(" in ") + p.sql.simplified().left(120);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const auto [repeat, plans] = bench::runOptionsFromArgs(args);
    db::ConnectionSettings settings;
    if (!bench::connectionFromArgs(args, settings)) {
        QTextStream(stderr) << "usage: bench_ledger FILE.db | --pg \"host=…;port=…;user=…;database=…\" "
                               "[--repeat N] [--no-plans]\n";
        return 2;
    }
    // A message box would wait for a person: print it and answer it instead.
    ui::setMsgBoxResponder([](const ui::Message& m) {
        QTextStream(stderr) << "message: " << m.text << "\n";
        return m.buttons == ui::MsgButtons::YesNo || m.buttons == ui::MsgButtons::YesNoCancel
                   ? ui::MsgResult::No
                   : ui::MsgResult::OK;
    });
    QStringList flagged;
    try {
        db::openShared(settings);
        frame::LoadApplicationSettings();
        const auto& s = frame::AppSettings;
        const int account = busiestAccount(s.SessionID);
        const QDate asOf = s.SessionFrom.addDays(s.SessionFrom.daysTo(s.WorkingDate) / 2);
        out() << "Book: " << db::scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails")).toLongLong()
              << " voucher lines, "
              << db::scalar(QStringLiteral("SELECT COUNT(*) FROM data_SalesInfo")).toLongLong()
              << " inventory documents; session " << s.SessionID << ", working date "
              << s.WorkingDate.toString(Qt::ISODate) << ", account " << account << "\n\n";

        const db::AccountNo other =
            db::scalar(QStringLiteral("SELECT MIN(AccountNo) FROM Accounts WHERE AccountNature = 'Detail' "
                                      "AND AccountNo <> ?"),
                       {account})
                .toLongLong();
        frame::NavigationState browse = journalBrowse(s.SessionID);

        std::vector<Operation> operations{
            {QStringLiteral("account balance, whole session"),
             [&] { ledger::GetAccountBalance(account, s.WorkingDate, s.SessionID, true); }},
            {QStringLiteral("account balance, as of ") + asOf.toString(Qt::ISODate),
             [&] { ledger::GetAccountBalance(account, asOf, s.SessionID, false); }},
            {QStringLiteral("next voucher number (JV)"),
             [&] { ledger::GetNextVoucherNo(ledger::VoucherSeries::JV, s.SessionID); }},
            {QStringLiteral("journal form: First"), [&] { move(browse, frame::kNavFirst); }},
            {QStringLiteral("journal form: Next"), [&] { move(browse, frame::kNavNext); }},
            {QStringLiteral("journal form: Last"), [&] { move(browse, frame::kNavLast); }},
            {QStringLiteral("journal form: Previous"), [&] { move(browse, frame::kNavPrevious); }},
            {QStringLiteral("save a journal voucher (rolled back)"), [&] { saveVoucher(account, other); }},
            {QStringLiteral("open the chart of accounts window"), &openChartWindow},
            {QStringLiteral("daily closing (rolled back)"), &dailyClosing},
            {QStringLiteral("session carry-forward (rolled back)"), &carryForward, false, -1, 5},
            // The pair sums the same lines and hands back one row each, so that the ratio is that
            // of the database's work, not of the rows the client reads.
            {QStringLiteral("bare grouped sum of every line"),
             [] {
                 db::scalar(
                     QStringLiteral("SELECT SUM(t.Movement) FROM (SELECT AccountNo, "
                                    "SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END) AS Movement "
                                    "FROM VoucherDetails GROUP BY AccountNo) t"));
             },
             true, -1, 5},
        };
        operations.push_back(
            {QStringLiteral("CurrentAccountsBalance, whole book"),
             [] { db::scalar(QStringLiteral("SELECT SUM(CurrentBalance) FROM CurrentAccountsBalance")); },
             true, int(operations.size()) - 1, 5});
        operations.push_back(
            {QStringLiteral("CurrentAccountsBalance, every row read"),
             [] {
                 db::Recordset::open(QStringLiteral("SELECT AccountNo, SessionID, OpeningBal, CurrentBalance "
                                                    "FROM CurrentAccountsBalance"));
             },
             true, int(operations.size()) - 2, 5});
        out() << qSetFieldWidth(44) << Qt::left << "operation" << qSetFieldWidth(0)
              << "  runs    median       min   ratio\n";
        std::vector<double> medians;
        for (const Operation& op : operations) {
            op.run(); // one warm-up run for every operation
            const int runs = repeat > 0 ? repeat : op.runs;
            std::vector<double> times;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer t;
                t.start();
                op.run();
                times.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            medians.push_back(median(times));
            out() << qSetFieldWidth(44) << Qt::left << op.name << qSetFieldWidth(0) << Qt::right << "  "
                  << qSetFieldWidth(4) << runs << qSetFieldWidth(0) << "  " << qSetFieldWidth(8)
                  << QString::number(medians.back(), 'f', 2) << qSetFieldWidth(0) << " ms "
                  << qSetFieldWidth(8)
                  << QString::number(*std::min_element(times.begin(), times.end()), 'f', 2)
                  << qSetFieldWidth(0) << " ms";
            if (op.comparedTo >= 0 && medians[size_t(op.comparedTo)] > 0)
                out() << "  " << QString::number(medians.back() / medians[size_t(op.comparedTo)], 'f', 2)
                      << "x " << operations[size_t(op.comparedTo)].name;
            out() << "\n";
            out().flush();
        }
        if (plans) {
            out() << "\nQuery plans ("
                  << (db::driver() == db::Driver::SQLite ? "EXPLAIN QUERY PLAN" : "EXPLAIN") << ")\n";
            for (const Operation& op : operations) {
                out() << "\n== " << op.name << "\n";
                bench::PlanCapture capture;
                if (!capture.available()) {
                    out() << "    plans not available: " << capture.whyUnavailable() << "\n";
                    flagged << QStringLiteral("no plans could be read");
                    break;
                }
                op.run();
                printPlans(capture.finish(), flagged, op.name, op.wholeBook);
            }
            out() << "\n";
            if (flagged.isEmpty())
                out() << "No operation reads VoucherDetails, Voucher, data_SalesInfo or data_SalesDetailInfo "
                         "whole.\n";
            else
                out() << "FLAGGED full scans:\n  " << flagged.join(QStringLiteral("\n  ")) << "\n";
        }
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "failed: " << e.message() << "\n" << e.statement() << "\n";
        return 1;
    }
    return flagged.isEmpty() ? 0 : 3;
}
