// Eight workstations at once: each a process of its own with its own connection, saving, changing
// and deleting purchase and sales invoices (with their per-invoice postings) through the program's
// document writer for a bounded time; first a run that only saves, then the mixed one. After each
// run the book is checked: every invoice a workstation saved is there unless one deleted it, none
// is there twice or unasked, each holds the lines of its last write, and each one's vouchers are
// what its posting makes of it, with no voucher left over, and every account's kept days equal its
// lines.
//   bench_workstations FILE.db [--seconds N] [--workstations N]
//   bench_workstations --pg "host=…;port=…;user=…;database=…" [--seconds N] [--workstations N]
// The book is one made by bench_generate_book; the runs' invoices stay in it. Exits with 3 when a
// check fails, a write failed or the mixed run wrote less than half as fast as the saving one.
#include "bench/BenchRun.h"
#include "documents/core/DocumentRecord.h"
#include "documents/core/DocumentWriter.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Rights.h"
#include "ledger/core/KeptBalances.h"
#include "platform/appsystem/Users.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "purchasing/core/Cls_Purchase2.h"
#include "purchasing/core/PurchaseInvoice.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesDocument.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// The write requests and benchEmployee's rights objects share these keys, so the rights looked up
// before the runs are those under the key each request carries.
const char* kPurchaseKey = "mnuInvPurchase";
const char* kSalesKey = "mnuInvSales";

// One write a workstation made, as its log line holds it.
struct Write {
    QString op;     // insert, update, delete
    QString status; // ok; gone (the invoice was deleted meanwhile); error; deadlock
    // Stays 0 when the database threw, since runWorker sets it only after the writer has returned.
    qint64 id = 0;
    // The number of lines sent with an insert or update, and 0 for a delete that returned;
    // checkBook compares it with the lines stored.
    int lines = 0;
    QString text; // the invoice's description written, or the error
};

// Gives five fields parted by tabs and ended by a newline, such as insert, ok, 5001, 2 and the
// text. Tabs and newlines inside the text become spaces, because runWorkstations splits the log at
// newlines and parseLine at tabs. The text is filled in last, so a percent sign and digit in an
// error message is not taken for a placeholder.
QString logLine(const Write& w) {
    QString text = w.text;
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\n").arg(w.op, w.status).arg(w.id).arg(w.lines).arg(text);
}

// A line with fewer than five fields gives a blank Write; its empty status is none of the known
// ones, so runWorkstations counts it as an error.
Write parseLine(const QString& line) {
    const QStringList f = line.split(QLatin1Char('\t'));
    Write w;
    if (f.size() < 5)
        return w;
    w.op = f[0];
    w.status = f[1];
    w.id = f[2].toLongLong();
    w.lines = f[3].toInt();
    w.text = f.mid(4).join(QLatin1Char('\t'));
    return w;
}

// Series, menu key and posting must all speak of the same kind of invoice. The posting is passed
// as a bare pointer, so its object has to outlive the request; runWorker keeps both of its posting
// objects for the whole run.
documents::WriteRequest requestFor(bool purchase, int employee, documents::DocumentPosting* posting) {
    documents::WriteRequest r;
    r.series = purchase ? documents::Series::Purchase : documents::Series::Sales;
    r.menuKey = str(purchase ? kPurchaseKey : kSalesKey);
    r.employeeCode = employee;
    r.workingDate = frame::AppSettings.WorkingDate;
    r.dailyPosting = false;
    r.posting = posting;
    r.insertFailed = str("posting failed on insert");
    r.updateFailed = str("posting failed on update");
    r.deleteFailed = str("posting failed on delete");
    return r;
}

// ---- A workstation -------------------------------------------------------------------------------

struct WorkerOptions {
    // Above 0 in a workstation's process; 0 tells main that it is the parent, which starts the
    // workstations and checks the book.
    int number = 0;
    int run = 0; // texts of each run's writes differ from the other run's
    bool insertOnly = false;
    // The parent works out both times once and gives them to every workstation, so all write
    // during the same span however long each took to start.
    qint64 startAt = 0, until = 0; // ms since the epoch
    qint64 firstId = 0;            // the runs' invoices have keys above it
    int employee = 0;
    QString log;
};

// A run's invoice from `from` on, chosen at random; nothing when there is none.
std::optional<std::pair<qint64, bool>> pickInvoice(qint64 firstId) {
    // An empty table has no maximum and reads as 0, which the next test treats like a book holding
    // none of the runs' invoices.
    const qint64 highest = db::scalar(str("SELECT MAX(SalesID) FROM data_SalesInfo")).toLongLong();
    if (highest <= firstId)
        return std::nullopt;
    // With firstId 5000 and highest 5010 the draw is 0 to 9, so the search starts somewhere from
    // 5001 to 5010 and never reaches the generated invoices.
    const qint64 from = firstId + 1 + QRandomGenerator::global()->bounded(highest - firstId);
    // Taking the first key at or after the draw steps over the gaps that deletes leave; an invoice
    // behind a gap is therefore picked more often than its neighbours.
    const db::Recordset rs = db::Recordset::open(
        str("SELECT SalesID, Type FROM data_SalesInfo WHERE SalesID >= ? AND Type IN ('PURCHASE', 'SALES') "
            "ORDER BY SalesID LIMIT 1"),
        {from});
    // Another workstation may have deleted the last invoices between the two queries, so an empty
    // answer is normal here and makes the caller insert instead.
    if (rs.isEmpty())
        return std::nullopt;
    return std::make_pair(rs.integer(str("SalesID")), rs.text(str("Type")) == str("PURCHASE"));
}

// Waits for the common start, then makes one write after another until the end time, recording the
// outcome of each. The records gather in memory and go to the log after the last write, so a
// process that dies midway leaves none of them. A log that can't be opened gives exit code 1,
// which the parent counts as an error.
int runWorker(const bench::DocumentBook& book, const WorkerOptions& o) {
    QFile log(o.log);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    purchasing::Cls_Purchase2 purchases;
    sales::Cls_Sales2 sales;
    const QDate day = frame::AppSettings.WorkingDate;
    while (QDateTime::currentMSecsSinceEpoch() < o.startAt)
        QThread::msleep(5);
    QString out;
    for (int serial = 1; QDateTime::currentMSecsSinceEpoch() < o.until; ++serial) {
        // Gives each workstation of each run its own span of numbers: run 2, workstation 3, write
        // 17 makes 20300017. The spans stay apart as long as there are fewer than 100 workstations
        // and fewer than 100000 writes by each.
        const int n = (o.run * 100 + o.number) * 100000 + serial;
        const int roll = QRandomGenerator::global()->bounded(100);
        Write w;
        // The roll is 0 to 99, so a mixed run asks for about 50 percent inserts, 30 percent
        // updates and 20 percent deletes.
        w.op = o.insertOnly || roll < 50 ? str("insert") : roll < 80 ? str("update") : str("delete");
        std::optional<std::pair<qint64, bool>> target;
        // The assignment inside the condition is meant: target is filled only for an update or
        // delete. When there is nothing to pick, the write becomes an insert and target stays
        // empty, which the code below relies on to tell the cases apart.
        if (w.op != str("insert") && !(target = pickInvoice(o.firstId)))
            w.op = str("insert");
        // A picked invoice keeps its stored kind, since series and posting must match it; a new
        // one is a purchase or a sale with equal chance.
        const bool purchase = target ? target->second : QRandomGenerator::global()->bounded(2) == 0;
        const documents::WriteRequest request =
            requestFor(purchase, o.employee,
                       purchase ? static_cast<documents::DocumentPosting*>(&purchases)
                                : static_cast<documents::DocumentPosting*>(&sales));
        // Goes round 2, 3, 4, 1 with the serial, so an update often changes the number of lines
        // and checkBook can notice lines left from an earlier write.
        w.lines = 1 + serial % 4;
        // Run, workstation and serial together make the text unique among all writes; checkBook
        // uses it to tell which write an invoice holds.
        w.text = QStringLiteral("Run %1 workstation %2 write %3").arg(o.run).arg(o.number).arg(serial);
        try {
            documents::WriteOutcome outcome;
            if (w.op == str("delete")) {
                outcome = documents::deleteDocument(request, target->first);
                w.id = target->first;
                w.lines = 0;
                // A delete must also answer with a key: one that was not refused but deleted
                // nothing counts as an error.
                w.status = outcome.refusal || !outcome.id ? str("error") : str("ok");
            } else {
                bench::InvoiceFields f = bench::invoiceFields(book, request.series, w.lines, n, day, !target);
                f.header.set("Description", w.text);
                outcome = target ? documents::updateDocument(request, target->first, f.header, f.lines)
                                 : documents::insertDocument(request, f.header, f.lines);
                w.id = target ? target->first : outcome.id;
                w.status = outcome.refusal ? str("error") : str("ok");
            }
            // An invoice deleted meanwhile is the one refusal two workstations may rightly meet.
            if (outcome.refusal && target && outcome.refusal->message.contains(str("no longer exists")))
                w.status = str("gone");
            // Only an error gives up its description for the message. Without a refusal it can
            // only be the delete that answered no key, as an insert or update becomes an error
            // through a refusal alone.
            if (w.status == str("error"))
                w.text = outcome.refusal ? outcome.refusal->message : str("nothing deleted");
        } catch (const db::DbError& e) {
            // A conflict is counted apart from other database errors. Either way the loop goes on
            // with the next write, and this one is not tried again here.
            w.status = e.isConflict() ? str("deadlock") : str("error");
            w.text = e.message();
        }
        out += logLine(w);
    }
    log.write(out.toUtf8());
    return 0;
}

// ---- The runs and the checks ---------------------------------------------------------------------

struct RunFigures {
    QString name;
    // The length asked for, not a measured one; a write begun just before the end time still
    // counts although it finishes after it.
    double seconds = 0;
    // writes counts only those that went through, so it equals inserts, updates and deletes
    // together; gone, errors and deadlocks lie outside it and do not raise the rate.
    int writes = 0, inserts = 0, updates = 0, deletes = 0, gone = 0, errors = 0, deadlocks = 0;
    qint64 serverDeadlocks = -1; // PostgreSQL's count of deadlocks it broke off, retried ones too
    QStringList errorTexts;
    double perSecond() const { return seconds > 0 ? writes / seconds : 0; }
};

// The server's figure runs on from earlier work in the same database, so only the difference
// between two calls says anything about a run. Other databases give -1, without the wait.
qint64 serverDeadlocks() {
    if (db::driver() != db::Driver::PostgreSQL)
        return -1;
    // The server's statistics arrive a moment after the sessions end.
    QThread::msleep(1500);
    // Drops the statistics this session may already have read, so that the next query sees current
    // ones.
    db::exec(str("SELECT pg_stat_clear_snapshot()"));
    return db::scalar(str("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()"))
        .toLongLong();
}

// Starts every workstation as a process of this same program, waits for all of them, then adds up
// their logs. The writes are appended to the caller's list and not replaced, because the second
// run also changes and deletes invoices of the first and the check needs the history of both.
RunFigures runWorkstations(const QString& name, int run, bool insertOnly, int workstations, int seconds,
                           qint64 firstId, int employee, const QStringList& connectionArgs,
                           QList<Write>& writes) {
    RunFigures f;
    f.name = name;
    // Read before the start time is set, since the wait inside it would otherwise use up part of
    // the four seconds the processes have to get ready.
    const qint64 deadlocksBefore = serverDeadlocks();
    // The directory and its logs are removed when this function returns, by which time each log
    // has been read.
    QTemporaryDir dir;
    // Four seconds leave room for starting the processes, connecting and loading the book. With 30
    // seconds a run, the workstations stop 34 seconds from now.
    const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 4000;
    const qint64 until = startAt + qint64(seconds) * 1000;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 1; w <= workstations; ++w) {
        auto p = std::make_unique<QProcess>();
        // A workstation's error messages appear on the parent's own error output, while its normal
        // output is dropped so that it can't mix with the figures.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
        QStringList args = connectionArgs;
        args << str("--worker") << QString::number(w) << str("--run") << QString::number(run)
             << str("--start-at") << QString::number(startAt) << str("--until") << QString::number(until)
             << str("--first-id") << QString::number(firstId) << str("--employee")
             << QString::number(employee) << str("--log") << dir.filePath(QStringLiteral("ws%1.log").arg(w));
        if (insertOnly)
            args << str("--insert-only");
        // Returns without waiting for the process to end, which is what lets the workstations run
        // side by side; the waiting is left to the second loop.
        p->start(QCoreApplication::applicationFilePath(), args);
        processes.push_back(std::move(p));
    }
    for (int w = 1; w <= workstations; ++w) {
        QProcess& p = *processes[size_t(w - 1)];
        // Waits without a time limit. Doing so one by one costs nothing, as all of them work
        // towards the same end time.
        p.waitForFinished(-1);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ++f.errors;
            f.errorTexts << QStringLiteral("workstation %1 ended with %2").arg(w).arg(p.exitCode());
        }
        QFile log(dir.filePath(QStringLiteral("ws%1.log").arg(w)));
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString& line :
             QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const Write write = parseLine(line);
            writes << write;
            if (write.status == str("ok")) {
                ++f.writes;
                // The conditional expression yields the counter itself and not a copy, so the
                // increment lands on the one chosen.
                ++(write.op == str("insert") ? f.inserts : write.op == str("update") ? f.updates : f.deletes);
            } else if (write.status == str("gone")) {
                ++f.gone;
            } else {
                ++(write.status == str("deadlock") ? f.deadlocks : f.errors);
                if (f.errorTexts.size() < 10)
                    f.errorTexts << write.op + str(": ") + write.text;
            }
        }
    }
    f.seconds = seconds;
    // A first reading of -1 means there is no server count; the field then keeps its -1 and
    // printRun leaves the figure out.
    if (deadlocksBefore >= 0)
        f.serverDeadlocks = serverDeadlocks() - deadlocksBefore;
    return f;
}

// A voucher's lines as sorted "account side amount" texts.
QStringList storedLines(qint64 voucherId) {
    const db::Recordset rs = db::Recordset::open(
        str("SELECT AccountNo, DrOrCr, Amount FROM VoucherDetails WHERE VoucherID = ?"), {voucherId});
    QStringList out;
    // Amounts pass through db::Currency so that they are spelled as draftLines spells them; the
    // two functions must keep the same format, since their results are compared as text.
    for (int r = 0; r < rs.recordCount(); ++r)
        out << QStringLiteral("%1 %2 %3")
                   .arg(rs.at(r, 0).toLongLong())
                   .arg(rs.at(r, 1).toString(), db::Currency::fromVariant(rs.at(r, 2)).toPlainString());
    // Sorting makes the comparison ignore the order of the lines, while a line stored twice still
    // makes the lists differ.
    out.sort();
    return out;
}

QStringList draftLines(const ledger::VoucherDraft& draft) {
    QStringList out;
    for (const ledger::DraftLine& l : draft.lines)
        out << QStringLiteral("%1 %2 %3")
                   .arg(l.accountNo)
                   .arg(l.side == ledger::Side::Dr ? str("Dr") : str("Cr"), l.amount.toPlainString());
    out.sort();
    return out;
}

struct CheckFigures {
    int invoices = 0, lost = 0, unasked = 0, duplicated = 0, wrongContent = 0, wrongVouchers = 0,
        leftoverVouchers = 0, numberedApart = 0, keptDaysApart = 0;
    QStringList examples;
    // None of the counts can be negative, so the sum is 0 only when each one is. numberedApart is
    // left out on purpose of the sum: it is reported but fails nothing.
    bool clean() const {
        return lost + unasked + duplicated + wrongContent + wrongVouchers + leftoverVouchers +
                   keptDaysApart ==
               0;
    }
};

// Builds from the logs what the book should hold, then walks the invoices above firstId and
// compares. It needs the writes of every run since firstId was taken, and all workstations must
// have ended, or invoices would seem lost or unasked.
CheckFigures checkBook(const QList<Write>& writes, qint64 firstId, qint64 firstVoucherId) {
    CheckFigures c;
    const auto example = [&c](const QString& text) {
        if (c.examples.size() < 10)
            c.examples << text;
    };
    QSet<qint64> inserted, deleted;
    QHash<qint64, QHash<QString, int>> written; // invoice → description written → its lines
    QHash<QString, int> descriptions;
    for (const Write& w : writes) {
        // Writes that failed are expected to leave nothing behind, so an invoice stored by a
        // failed insert shows up below as unasked.
        if (w.status != str("ok"))
            continue;
        if (w.op == str("insert")) {
            if (inserted.contains(w.id))
                ++c.duplicated, example(QStringLiteral("key %1 answered twice").arg(w.id));
            inserted.insert(w.id);
        }
        if (w.op == str("delete"))
            deleted.insert(w.id);
        else
            written[w.id].insert(w.text, w.lines);
    }
    // Takes invoices of any type above firstId, so whatever else is written to the book during the
    // runs is counted as unasked.
    const db::Recordset rs = db::Recordset::open(
        str("SELECT d.SalesID, d.Type, d.SalesVNo, d.Description, d.AccountVoucherID, d.CashVoucherID, "
            "(SELECT COUNT(*) FROM data_SalesDetailInfo l WHERE l.SalesID = d.SalesID) AS LineCount "
            "FROM data_SalesInfo d WHERE d.SalesID > ? ORDER BY d.SalesID"),
        {firstId});
    QSet<qint64> present;
    QSet<QString> numbers;
    const purchasing::PostingSettings purchaseSettings = purchasing::currentSettings();
    const sales::SalesSettings salesSettings = sales::currentSalesSettings();
    for (int r = 0; r < rs.recordCount(); ++r) {
        const qint64 id = rs.at(r, str("SalesID")).toLongLong();
        const QString type = rs.at(r, str("Type")).toString();
        const QString description = rs.at(r, str("Description")).toString();
        present.insert(id);
        ++c.invoices;
        // Also catches an invoice whose delete was answered as done but which is still there.
        if (!inserted.contains(id) || deleted.contains(id))
            ++c.unasked, example(QStringLiteral("invoice %1 is there unasked").arg(id));
        const QString number = type + QLatin1Char(' ') + rs.at(r, str("SalesVNo")).toString();
        // A number may be used once within its type, as in SALES 512. Descriptions are unique to a
        // write, so two invoices sharing one mean that a single write was stored twice.
        if (numbers.contains(number) || ++descriptions[description] > 1)
            ++c.duplicated, example(QStringLiteral("invoice %1 (%2) twice").arg(id).arg(number));
        numbers.insert(number);
        const QHash<QString, int> own = written.value(id);
        const auto found = own.constFind(description);
        // The description and the line count must come from the same write: one write's header
        // over another's lines is wrong. An invoice no successful write named has an empty table
        // here and is counted as well.
        if (found == own.constEnd() || *found != rs.at(r, str("LineCount")).toInt())
            ++c.wrongContent, example(QStringLiteral("invoice %1 holds no write of its own").arg(id));

        const bool purchase = type == str("PURCHASE");
        documents::VoucherPair expected;
        try {
            // The expected vouchers are made afresh from the stored document by the posting's own
            // builders, so the check compares what is stored with what the invoice now says,
            // whichever write came last.
            expected =
                purchase
                    ? purchasing::buildInvoiceVouchers(documents::readDocument(id).first(), purchaseSettings)
                    : sales::buildSalesVouchers(documents::readDocument(id, documents::WithRows::SummaryRows),
                                                salesSettings);
        } catch (const std::exception&) {
            ++c.wrongVouchers, example(QStringLiteral("invoice %1 can't be posted").arg(id));
            continue;
        }
        const QVariant posting = rs.at(r, str("AccountVoucherID"));
        const QVariant cash = rs.at(r, str("CashVoucherID"));
        const bool postingRight =
            !posting.isNull() && storedLines(posting.toLongLong()) == draftLines(expected.posting);
        // The cash voucher has to match in both directions: with no cash lines expected the
        // invoice may not point to one, and with some expected it must point to one holding just
        // those.
        const bool cashRight =
            expected.cash.lines.isEmpty()
                ? cash.isNull()
                : !cash.isNull() && storedLines(cash.toLongLong()) == draftLines(expected.cash);
        if (!postingRight || !cashRight)
            ++c.wrongVouchers,
                example(QStringLiteral("invoice %1's vouchers differ from its posting").arg(id));
        // The number sought is the invoice's own behind its prefix, so sale 512 should have
        // SV-512.
        if (!posting.isNull() &&
            db::scalar(str("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {posting}).toString() !=
                (purchase ? str("PV-") : str("SV-")) + rs.at(r, str("SalesVNo")).toString())
            ++c.numberedApart;
    }
    for (qint64 id : std::as_const(inserted))
        if (!deleted.contains(id) && !present.contains(id))
            ++c.lost, example(QStringLiteral("invoice %1 was saved and is gone").arg(id));
    // Adds two counts: vouchers that no invoice points to, and voucher lines whose voucher is
    // gone. The second finds lines that a deleted voucher left behind, which the first can't see.
    c.leftoverVouchers =
        int(db::scalar(
                str("SELECT COUNT(*) FROM Voucher v WHERE v.VoucherID > ? AND NOT EXISTS (SELECT 1 FROM "
                    "data_SalesInfo d WHERE d.AccountVoucherID = v.VoucherID OR d.CashVoucherID = "
                    "v.VoucherID)"),
                {firstVoucherId})
                .toLongLong()) +
        int(db::scalar(
                str("SELECT COUNT(*) FROM VoucherDetails l WHERE l.VoucherID > ? AND NOT EXISTS (SELECT 1 "
                    "FROM Voucher v WHERE v.VoucherID = l.VoucherID)"),
                {firstVoucherId})
                .toLongLong());
    if (c.leftoverVouchers)
        example(QStringLiteral("%1 vouchers or lines belong to no invoice").arg(c.leftoverVouchers));
    // Every account's kept days still equal its lines, however the workstations' writes met.
    for (const ledger::KeptDayMismatch& m : ledger::checkKeptBalances()) {
        ++c.keptDaysApart;
        example(QStringLiteral("account %1's kept %2 is %3/%4, its lines %5/%6")
                    .arg(m.accountNo)
                    .arg(m.day.toString(Qt::ISODate), m.keptDebit.toPlainString(),
                         m.keptCredit.toPlainString(), m.lineDebit.toPlainString(),
                         m.lineCredit.toPlainString()));
    }
    return c;
}

// The administrator's employee code, with the invoice windows' rights objects in place; the book's
// first administrator is set up (with a password nobody knows) when it has no user.
int benchEmployee() {
    appsystem::syncRightsObjects({{str(kPurchaseKey), str("Purchase")}, {str(kSalesKey), str("Sales")}});
    if (appsystem::userCount() == 0) {
        const QString password = QUuid::createUuid().toString(QUuid::WithoutBraces) + str("Aa1!");
        appsystem::createFirstAdministrator(str("Benchmark"), password, password);
    }
    // Disabled administrators are passed over, and the lowest login wins, so repeated runs on a
    // book use the same employee.
    const int code = db::scalar(str("SELECT EmployeeCode FROM LoginInfo WHERE IsAdministrator = 1 AND "
                                    "Disabled = 0 ORDER BY LoginID LIMIT 1"))
                         .toInt();
    // Tested before any workstation starts, because all their writes go out under this one
    // employee code.
    for (const char* key : {kPurchaseKey, kSalesKey})
        if (!frame::GetUserRights(str(key), code).contains(str("DELETE")))
            qFatal("the book's administrator may not add, edit and delete invoices");
    return code;
}

void printRun(const RunFigures& f) {
    // A field width stays set on the stream until changed, so it goes back to 0 after the name, or
    // everything that follows would be padded too.
    bench::out() << qSetFieldWidth(12) << Qt::left << f.name << qSetFieldWidth(0) << Qt::right
                 << QStringLiteral("%1 s  %2 writes (%3 saved, %4 changed, %5 deleted)  %6 per second  "
                                   "%7 gone meanwhile  %8 errors  %9 deadlocks")
                        .arg(f.seconds)
                        .arg(f.writes)
                        .arg(f.inserts)
                        .arg(f.updates)
                        .arg(f.deletes)
                        .arg(f.perSecond(), 0, 'f', 1)
                        .arg(f.gone)
                        .arg(f.errors)
                        .arg(f.deadlocks);
    if (f.serverDeadlocks >= 0)
        bench::out() << QStringLiteral(" (server: %1)").arg(f.serverDeadlocks);
    bench::out() << "\n";
    for (const QString& e : f.errorTexts)
        bench::out() << "    " << e << "\n";
}

void printCheck(const CheckFigures& c) {
    // The placeholders are filled by number and not by place in the text: the eighth value is
    // numberedApart and the ninth keptDaysApart, although %9 stands before %8.
    bench::out() << QStringLiteral(
                        "            checked %1 invoices: %2 lost, %3 there unasked, %4 duplicated, %5 "
                        "holding no write of their own, %6 with wrong vouchers, %7 vouchers or lines "
                        "left over, %9 kept days apart from their lines; %8 posting vouchers "
                        "numbered apart from their invoice\n")
                        .arg(c.invoices)
                        .arg(c.lost)
                        .arg(c.unasked)
                        .arg(c.duplicated)
                        .arg(c.wrongContent)
                        .arg(c.wrongVouchers)
                        .arg(c.leftoverVouchers)
                        .arg(c.numberedApart)
                        .arg(c.keptDaysApart);
    for (const QString& e : c.examples)
        bench::out() << "    " << e << "\n";
    // Shows the result at once instead of holding it back in the buffer during the next run.
    bench::out().flush();
}

// The value after `option` among the arguments, removed with it; `fallback` when missing.
QString take(QStringList& args, const char* option, const QString& fallback = {}) {
    const qsizetype at = args.indexOf(str(option));
    // An option without a value after it is left among the arguments and the fallback is used.
    if (at < 0 || at + 1 >= args.size())
        return fallback;
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

} // namespace

// One program plays both parts: with --worker above 0 it is a single workstation, otherwise the
// parent. The options are taken out first so that only the connection's arguments remain, and the
// parent hands those on to its workstations.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    WorkerOptions worker;
    worker.number = take(args, "--worker", str("0")).toInt();
    worker.run = take(args, "--run").toInt();
    worker.startAt = take(args, "--start-at").toLongLong();
    worker.until = take(args, "--until").toLongLong();
    worker.firstId = take(args, "--first-id").toLongLong();
    worker.employee = take(args, "--employee").toInt();
    worker.log = take(args, "--log");
    worker.insertOnly = args.removeAll(str("--insert-only")) > 0;
    const int seconds = take(args, "--seconds", str("30")).toInt();
    const int workstations = take(args, "--workstations", str("8")).toInt();
    // Copied before connectionFromArgs is given args to work on, so the workstations get the
    // connection's arguments as they were typed.
    QStringList ownArgs = args;
    db::ConnectionSettings settings;
    if (!bench::connectionFromArgs(args, settings) || seconds <= 0 || workstations <= 0) {
        QTextStream(stderr) << "usage: bench_workstations FILE.db | --pg \"host=…;port=…;user=…;database=…\" "
                               "[--seconds N] [--workstations N]\n";
        return 2;
    }
    try {
        db::openShared(settings);
        // Each workstation has opened its own connection above and loads the book for itself;
        // nothing but the arguments comes from the parent.
        if (worker.number > 0)
            return runWorker(bench::loadDocumentBook(), worker);
        const bench::DocumentBook book = bench::loadDocumentBook();
        const int employee = benchEmployee();
        // Both marks are taken before the first run, so everything above them belongs to the runs.
        // The check after the mixed run uses them too and so covers the invoices of both runs.
        const qint64 firstId =
            db::scalar(str("SELECT COALESCE(MAX(SalesID), 0) FROM data_SalesInfo")).toLongLong();
        const qint64 firstVoucherId =
            db::scalar(str("SELECT COALESCE(MAX(VoucherID), 0) FROM Voucher")).toLongLong();
        bench::out() << workstations << " workstations, " << seconds << " s a run, on "
                     << (settings.driver == db::Driver::PostgreSQL ? "PostgreSQL" : "SQLite") << "\n";
        bench::out().flush();
        QList<Write> writes;
        const RunFigures saving = runWorkstations(str("insert-only"), 1, true, workstations, seconds, firstId,
                                                  employee, ownArgs, writes);
        printRun(saving);
        const CheckFigures afterSaving = checkBook(writes, firstId, firstVoucherId);
        printCheck(afterSaving);
        const RunFigures mixed = runWorkstations(str("mixed"), 2, false, workstations, seconds, firstId,
                                                 employee, ownArgs, writes);
        printRun(mixed);
        const CheckFigures afterMixed = checkBook(writes, firstId, firstVoucherId);
        printCheck(afterMixed);
        // A saving run that wrote nothing gives 0, which falls below the limit and fails. At 120
        // writes per second saving and 54 mixed the ratio is 0.45, which fails as well.
        const double ratio = saving.perSecond() > 0 ? mixed.perSecond() / saving.perSecond() : 0;
        bench::out() << "mixed / insert-only writes per second: " << QString::number(ratio, 'f', 2) << "\n";
        // Invoices gone meanwhile are left out, as workstations may rightly meet that; a single
        // error or deadlock in either run is enough to fail.
        const bool failed = saving.errors + saving.deadlocks + mixed.errors + mixed.deadlocks > 0 ||
                            !afterSaving.clean() || !afterMixed.clean() || ratio < 0.5;
        return failed ? 3 : 0;
    } catch (const db::DbError& e) {
        // In a workstation this text reaches the parent's error output, and the exit code 1 is
        // counted there as an error of the run.
        QTextStream(stderr) << "failed: " << e.message() << "\n" << e.statement() << "\n";
        return 1;
    } catch (const appsystem::Refusal& e) {
        QTextStream(stderr) << "failed: " << e.message() << "\n";
        return 1;
    }
}
