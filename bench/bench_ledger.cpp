// Times the ledger's operations on a book made by bench_generate_book, and prints the plan of every
// statement each one runs, flagging any that reads a large table whole:
//   bench_ledger FILE.db [--repeat N] [--no-plans]
//   bench_ledger --pg "host=…;port=…;user=…;database=…" [--repeat N] [--no-plans]
// The carry-forward and the daily closing run inside a transaction that is rolled back, so the
// book stays as generated. Build it without sanitizers (as ./run builds).
#include "bench/BenchDb.h"
#include "bench/QueryPlans.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/DailyClosing.h"
#include "ledger/core/LedgerServices.h"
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
    int repeat;
    std::function<void()> run;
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
    ledger::CarryForwardBalances(s.SessionID, newSession, start, static_cast<qint64>(s.CashPartyAccountNo));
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
    if (ledger::myNewWorkingDate(request, nullptr, nullptr) != ledger::ClosingResult::Closed)
        qFatal("the daily closing did not close the working date");
    transaction.rollback();
}

void printPlans(const QList<bench::QueryPlan>& plans, QStringList& flagged, const QString& operation) {
    for (const bench::QueryPlan& p : plans) {
        out() << "    " << p.sql.simplified() << "\n";
        for (const QString& line : p.lines)
            out() << "      | " << line << "\n";
        if (!p.fullScans.isEmpty()) {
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
    int repeat = 0;
    bool plans = true;
    if (const qsizetype i = args.indexOf(QStringLiteral("--repeat")); i >= 0 && i + 1 < args.size()) {
        repeat = args[i + 1].toInt();
        args.remove(i, 2);
    }
    if (const qsizetype i = args.indexOf(QStringLiteral("--no-plans")); i >= 0) {
        plans = false;
        args.remove(i);
    }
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

        const std::vector<Operation> operations{
            {QStringLiteral("account balance, whole session"), 50,
             [&] { ledger::GetAccountBalance(account, s.WorkingDate, s.SessionID, true); }},
            {QStringLiteral("account balance, as of ") + asOf.toString(Qt::ISODate), 50,
             [&] { ledger::GetAccountBalance(account, asOf, s.SessionID, false); }},
            {QStringLiteral("next voucher number (JV)"), 50,
             [&] { ledger::GetNextVoucherNo(ledger::VoucherSeries::JV, s.SessionID); }},
            {QStringLiteral("open the chart of accounts window"), 10, &openChartWindow},
            {QStringLiteral("session carry-forward (rolled back)"), 5, &carryForward},
            {QStringLiteral("daily closing (rolled back)"), 10, &dailyClosing},
        };
        out() << qSetFieldWidth(44) << Qt::left << "operation" << qSetFieldWidth(0)
              << "  runs    median       min\n";
        for (const Operation& op : operations) {
            op.run(); // warms the caches
            const int runs = repeat > 0 ? repeat : op.repeat;
            std::vector<double> times;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer t;
                t.start();
                op.run();
                times.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            out() << qSetFieldWidth(44) << Qt::left << op.name << qSetFieldWidth(0) << Qt::right << "  "
                  << qSetFieldWidth(4) << runs << qSetFieldWidth(0) << "  " << qSetFieldWidth(8)
                  << QString::number(median(times), 'f', 2) << qSetFieldWidth(0) << " ms "
                  << qSetFieldWidth(8)
                  << QString::number(*std::min_element(times.begin(), times.end()), 'f', 2)
                  << qSetFieldWidth(0) << " ms\n";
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
                printPlans(capture.finish(), flagged, op.name);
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
