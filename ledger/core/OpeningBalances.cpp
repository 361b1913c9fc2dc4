/*
 * Reads, saves and prints the signed account openings of a session, where an OpeningBal above zero
 * is a debit and one below zero a credit. Both save functions open a transaction, check the
 * accounts inside it and hand the rows to writeOpening(); commit() comes last, so a return before
 * it leaves the database unchanged. The change count read with a row travels back with the save,
 * which is how a change made in between is noticed. Printing runs from the query through a table
 * of rows into a report object, which PrintOpeningBalances() passes to a sink. The one piece of
 * state held here is that sink, shared by the opening windows.
 */
#include "ledger/core/OpeningBalances.h"

#include "frame/core/AppSettings.h"
#include "frame/core/MasterRecords.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "schema/Procedures.h"

#include <QLocale>

namespace ledger {

namespace {

// Fills the VoucherNo column of each printed row, as the query behind the print reads no voucher.
constexpr int kOpeningVoucherNo = 786;

// Writes the row of the pair, or inserts it when the session has none for the account. Given the
// change count read with the row, only while the row still stands as read: nothing when written (or
// it already holds these amounts), else why not, nothing written.
std::optional<frame::Refusal> writeOpening(int sessionId, db::AccountNo accountNo, db::Currency opening,
                                           db::Currency debit, db::Currency credit,
                                           std::optional<qint64> seenChanges) {
    // The order matches the SET lists, the comparison and the end of the INSERT below, where the
    // values are bound by position. Change it in one place and the amounts land in the wrong
    // columns.
    const QVariantList amounts{opening.toSql(), debit.toSql(), credit.toSql()};
    if (seenChanges) {
        // A row left as it stands is not written, so that another window reading only it stays current.
        if (db::exec(
                QStringLiteral("UPDATE SessionBalances SET OpeningBal = ?, DrAmount = ?, CrAmount = ?, "
                               "ChangeCount = ChangeCount + 1 WHERE SessionID = ? AND AccountNo = ? AND "
                               "ChangeCount = ? AND NOT (OpeningBal = ? AND DrAmount = ? AND CrAmount = ?)"),
                amounts + QVariantList{sessionId, accountNo, *seenChanges} + amounts) == 1)
            return std::nullopt;
        // No row was updated, which has three possible causes, and reading the count again tells
        // them apart. With 4 as the count seen, no row means it was deleted, 5 means it was
        // changed, and 4 means it already holds these amounts, which counts as success.
        const QVariant now = db::scalar(
            QStringLiteral("SELECT ChangeCount FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"),
            {sessionId, accountNo});
        if (!now.isValid())
            return frame::claimRefusal(db::RowClaim::Missing, false);
        if (now.toLongLong() != *seenChanges)
            return frame::claimRefusal(db::RowClaim::Changed, false);
        return std::nullopt;
    }
    // Without a count the row is overwritten whatever it holds. ChangeCount still goes up, so a
    // window that read the row earlier is refused when it saves with its old count.
    const int changed = db::exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = ?, DrAmount = ?, "
                                                "CrAmount = ?, ChangeCount = ChangeCount + 1 "
                                                "WHERE SessionID = ? AND AccountNo = ?"),
                                 amounts + QVariantList{sessionId, accountNo});
    // The UPDATE raises ChangeCount in a row it matches, even when the amounts are equal, so 0
    // here means that the session has no row for the account. The INSERT leaves ChangeCount to the
    // column's default.
    if (changed == 0)
        db::exec(QStringLiteral(
                     "INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal, DrAmount, CrAmount) "
                     "VALUES (?, ?, ?, ?, ?)"),
                 QVariantList{sessionId, accountNo} + amounts);
    return std::nullopt;
}

// Shared by both catch blocks of PrintOpeningBalances(), so that a database error and a report
// error look alike to the user apart from the reason. The last part is empty because there is no
// input field to return to.
frame::Refusal printFailure(const QString& reason) {
    return {QStringLiteral("The Opening Balances could not be Printed.\n\n") + reason,
            QStringLiteral("Preview Report"),
            frame::MessageIcon::Critical,
            {}};
}

} // namespace

// The count spans all sessions: a single row of another session is enough to skip the fill. Count
// and fill share one transaction, and the early return has written nothing.
bool ensureSessionBalances(int currentSessionId) {
    db::Transaction transaction;
    if (db::scalar(QStringLiteral("SELECT COUNT(*) AS RecCount FROM SessionBalances")).toLongLong() != 0)
        return false;
    schema::sp_InsertIntoSessionBalances(currentSessionId);
    transaction.commit();
    return true;
}

QList<OpeningLine> sessionOpenings(int sessionId, OpeningOrder order) {
    // The order column comes from this fixed pair, never from the caller's text.
    const QString orderBy = order == OpeningOrder::ByAccountNo
                                ? QStringLiteral("a.AccountNo")
                                : QStringLiteral("UPPER(a.AccountTitle), a.AccountNo");
    // The inner join leaves out accounts without a row in the session, while a row with a zero
    // opening stays, with both parts 0. Credit is still negative here and abs() below turns it
    // positive: an OpeningBal of -250 gives Debit 0 and Credit -250, shown as 250.
    const auto rs = db::Recordset::open(
        QStringLiteral("SELECT a.AccountNo, a.AccountTitle, "
                       "CASE WHEN b.OpeningBal > 0 THEN b.OpeningBal ELSE 0 END AS Debit, "
                       "CASE WHEN b.OpeningBal < 0 THEN b.OpeningBal ELSE 0 END AS Credit, b.ChangeCount "
                       "FROM Accounts a INNER JOIN SessionBalances b ON b.AccountNo = a.AccountNo "
                       "WHERE a.AccountNature = 'Detail' AND b.SessionID = ? ORDER BY ") +
            orderBy,
        {sessionId});
    QList<OpeningLine> lines;
    lines.reserve(rs.recordCount());
    for (int row = 0; row < rs.recordCount(); ++row)
        lines << OpeningLine{rs.at(row, QStringLiteral("AccountNo")).toLongLong(),
                             rs.at(row, QStringLiteral("AccountTitle")).toString(),
                             db::Currency::fromVariant(rs.at(row, QStringLiteral("Debit"))).abs(),
                             db::Currency::fromVariant(rs.at(row, QStringLiteral("Credit"))).abs(),
                             rs.at(row, QStringLiteral("ChangeCount")).toLongLong()};
    return lines;
}

db::Currency amountFromText(const QString& text) {
    // The exact decimal reading takes plain numbers only.
    return db::Currency::fromString(text);
}

// Works on whole ten-thousandths, so no binary fraction can disturb the half case. 1.2345 is 12345
// units: tens 1234, rest 5, and as 1234 is even it stays, giving 1.2340. 1.2355 has the odd tens
// 1235, which go up to 1236, giving 1.2360. The sign is taken off first and put back at the end,
// so -1.2355 gives -1.2360.
db::Currency roundToThousandths(db::Currency value) {
    const std::int64_t units = value.units() < 0 ? -value.units() : value.units();
    std::int64_t tens = units / 10;
    const std::int64_t rest = units % 10;
    if (rest > 5 || (rest == 5 && tens % 2 != 0))
        ++tens;
    const db::Currency rounded = db::Currency::fromUnits(tens * 10);
    return value.units() < 0 ? -rounded : rounded;
}

// Rounding at each step can differ from rounding the sum once: two cells of 0.0005 give 0, because
// each step falls back to 0.000, while their sum rounded once would be 0.001.
db::Currency columnTotal(const QList<QString>& cells) {
    db::Currency total;
    for (const QString& cell : cells)
        total = roundToThousandths(total + amountFromText(cell));
    return total;
}

// A missing account, another nature and a discontinued account all get the same message. The
// nature is compared without regard to case or outer spaces.
std::optional<frame::Refusal> openingAccountRefusal(db::AccountNo accountNo, bool discontinuedToo) {
    const auto rs = db::Recordset::open(
        QStringLiteral("SELECT AccountNature, Discontinue FROM Accounts WHERE AccountNo = ?"), {accountNo});
    if (rs.recordCount() == 1 &&
        rs.text(QStringLiteral("AccountNature"))
                .trimmed()
                .compare(QStringLiteral("Detail"), Qt::CaseInsensitive) == 0 &&
        (discontinuedToo || !db::toFlag(rs.at(0, QStringLiteral("Discontinue")))))
        return std::nullopt;
    return frame::Refusal{QStringLiteral("Sorry, No Data Found to update..."), QString(),
                          frame::MessageIcon::Information, QStringLiteral("txt_AccountNo")};
}

// All accounts are checked before the first row is written. A line that is lost later in the
// second loop also drops the lines written before it, since commit() is not reached.
frame::WriteAnswer updateSessionOpenings(int sessionId, const QList<OpeningEntry>& lines) {
    db::Transaction transaction;
    frame::WriteAnswer answer;
    for (const OpeningEntry& line : lines)
        if ((answer.refused = openingAccountRefusal(line.accountNo, true)))
            return answer;
    for (const OpeningEntry& line : lines) {
        const db::Currency debit = roundToThousandths(line.debit);
        const db::Currency credit = roundToThousandths(line.credit);
        // The debit goes first when both cells are filled: debit 120 and credit 20 store an
        // OpeningBal of 120, with DrAmount 120 and CrAmount 20 both kept. Debit 0 and credit 75.5
        // store -75.5.
        if ((answer.lost = writeOpening(sessionId, line.accountNo, !line.debit.isZero() ? debit : -credit,
                                        debit, credit, line.seenChanges)))
            return answer;
    }
    transaction.commit();
    return answer;
}

// Offers the accounts that updateAccountOpening() accepts. It checks the account again when
// saving, because the account may have been discontinued since the list was read.
QList<AccountChoice> openingAccounts() {
    const auto rs = db::Recordset::open(QStringLiteral(
        "SELECT AccountNo, AccountTitle FROM Accounts WHERE Discontinue = 0 AND AccountNature = 'Detail' "
        "ORDER BY UPPER(AccountTitle), AccountNo"));
    QList<AccountChoice> out;
    for (int row = 0; row < rs.recordCount(); ++row)
        out << AccountChoice{rs.at(row, QStringLiteral("AccountNo")).toLongLong(),
                             rs.at(row, QStringLiteral("AccountTitle")).toString()};
    return out;
}

// The column is pasted into the SQL text, not bound as a parameter, so it has to be a column name
// or expression from the code, not user input.
QString holdsOpening(const QString& column) {
    return QStringLiteral("ROUND(%1, 4) <> 0").arg(column);
}

// The cut-off is coarser than that of holdsOpening(): 0.0049 becomes 0 here, while 0.005 is kept.
// The balance expression is pasted in twice, for the test and for the result.
QString storedOpening(const QString& balance) {
    return QStringLiteral("CASE WHEN ABS(ROUND(%1, 4)) < 0.005 THEN 0 ELSE ROUND(%1, 4) END").arg(balance);
}

// A NULL opening reads as 0 but still brings its row's count. Without a row the count is empty,
// and passing that on to updateAccountOpening() selects the write that inserts a missing row.
AccountOpening accountOpeningAsRead(int sessionId, db::AccountNo accountNo) {
    const auto rs =
        db::Recordset::open(QStringLiteral("SELECT COALESCE(OpeningBal, 0) AS Balance, ChangeCount "
                                           "FROM SessionBalances WHERE SessionID = ? AND AccountNo = ?"),
                            {sessionId, accountNo});
    if (rs.isEmpty())
        return {};
    return {db::Currency::fromVariant(rs.value(QStringLiteral("Balance"))),
            rs.integer(QStringLiteral("ChangeCount"))};
}

db::Currency accountOpening(int sessionId, db::AccountNo accountNo) {
    return accountOpeningAsRead(sessionId, accountNo).amount;
}

// Passing false refuses discontinued accounts, unlike the grid's save. The amount is stored
// without the rounding to three places that the grid applies.
frame::WriteAnswer updateAccountOpening(int sessionId, db::AccountNo accountNo, db::Currency amount,
                                        std::optional<qint64> seenChanges) {
    db::Transaction transaction;
    frame::WriteAnswer answer;
    if ((answer.refused = openingAccountRefusal(accountNo, false)))
        return answer;
    // Zero counts as a debit, which leaves all three amounts at 0. An amount of -40 stores
    // OpeningBal -40, DrAmount 0 and CrAmount 40.
    const bool credit = amount < db::Currency();
    if ((answer.lost = writeOpening(sessionId, accountNo, amount, credit ? db::Currency() : amount,
                                    credit ? amount.abs() : db::Currency(), seenChanges)))
        return answer;
    transaction.commit();
    return answer;
}

QString shortDate(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

std::unique_ptr<report::Report> openingBalancesReport(int sessionId, const QString& titleText,
                                                      const QString& datedText) {
    // The left joins keep an opening in the print even when its session or account record is
    // missing; the titles are then empty. The filter drops zero and NULL openings, so the ELSE
    // branches see negative ones: -250 prints as Cr 250.
    const auto rs = db::Recordset::open(
        QStringLiteral("SELECT s.SessionTitle, b.AccountNo, a.AccountTitle, "
                       "CASE WHEN b.OpeningBal > 0 THEN 'Dr' ELSE 'Cr' END AS DrorCr, "
                       "CASE WHEN b.OpeningBal > 0 THEN b.OpeningBal ELSE -b.OpeningBal END AS DebitAmount "
                       "FROM SessionBalances b "
                       "LEFT JOIN SessionInfo s ON s.SessionID = b.SessionID "
                       "LEFT JOIN Accounts a ON a.AccountNo = b.AccountNo "
                       "WHERE b.SessionID = ? AND ") +
            holdsOpening(QStringLiteral("b.OpeningBal")) +
            QStringLiteral(
                " ORDER BY CASE WHEN b.OpeningBal > 0 THEN 0 ELSE 1 END, UPPER(a.AccountTitle), b.AccountNo"),
        {sessionId});
    if (rs.isEmpty())
        return nullptr;

    const frame::AppSettingsRecord& settings = frame::AppSettings;
    const QString workingDate = shortDate(settings.WorkingDate);
    report::Rows rows;
    // Each row below supplies its ten values by position, so this list and that one must keep the
    // same order.
    rows.columns = {QStringLiteral("SessionTitle"), QStringLiteral("BuTitle"),
                    QStringLiteral("Date"),         QStringLiteral("VoucherNo"),
                    QStringLiteral("Description"),  QStringLiteral("AccountNo"),
                    QStringLiteral("AccountTitle"), QStringLiteral("DrorCr"),
                    QStringLiteral("DebitAmount"),  QStringLiteral("DetailDes")};
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QString session = rs.at(row, QStringLiteral("SessionTitle")).toString();
        rows.rows << QVariantList{
            session,
            settings.CompanyName,
            workingDate,
            kOpeningVoucherNo,
            QStringLiteral("Opening Balances of ") + session,
            rs.at(row, QStringLiteral("AccountNo")).toLongLong(),
            rs.at(row, QStringLiteral("AccountTitle")).toString(),
            rs.at(row, QStringLiteral("DrorCr")).toString(),
            db::Currency::fromVariant(rs.at(row, QStringLiteral("DebitAmount"))).toDouble(),
            QStringLiteral("Opening of ") + session};
    }

    const Cls_Accounts& library = ravelko::instance();
    // The journal's layout in either print style: the cash voucher's one total would add the debit
    // and the credit openings together.
    auto report = library.rpt_JV_Stlyle1_Report();
    report->Database().SetDataSource(std::move(rows));
    report->ReportTitle(QStringLiteral("Accounts Opening Balances of Current ") + titleText);
    // Formula fields are addressed by their position in the layout, so these numbers depend on the
    // report that was chosen above.
    report->FormulaFields().Item(1).Text = settings.CompanyName;
    report->FormulaFields().Item(2).Text = datedText;
    report->FormulaFields().Item(3).Text = settings.LetterHeadFooter;
    return report;
}

namespace {
// The static is built on the first call, so the sink exists whenever it is first set or read,
// whatever the order in which the program's globals are initialised.
ReportSink& printSink() {
    static ReportSink sink;
    return sink;
}
} // namespace

void setOpeningPrintSink(ReportSink sink) {
    printSink() = std::move(sink);
}

// Hands out a reference to the stored sink, not a copy: a later setOpeningPrintSink() also changes
// what a caller sees through it.
const ReportSink& openingPrintSink() {
    return printSink();
}

std::optional<frame::Refusal> PrintOpeningBalances(int sessionId, const QString& titleText,
                                                   const QString& datedText, const ReportSink& sink) {
    std::unique_ptr<report::Report> report;
    // The try block covers building the report, not handing it over, so an exception thrown by the
    // sink reaches the caller.
    try {
        report = openingBalancesReport(sessionId, titleText, datedText);
    } catch (const db::DbError& e) {
        return printFailure(e.message());
    } catch (const std::exception& e) {
        return printFailure(QString::fromUtf8(e.what()));
    }
    if (!report)
        return frame::Refusal{QStringLiteral("No Data Found To Preview Report...."),
                              QStringLiteral("Preview Report"),
                              frame::MessageIcon::Information,
                              {}};
    // Calling an empty std::function would throw, so an empty sink is skipped; the report is then
    // released and the result is still nullopt.
    if (sink)
        sink(std::move(report));
    return std::nullopt;
}

} // namespace ledger
