#include "reports/accounting/core/Ledgers.h"

#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "platform/db/Literals.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

#include <optional>

namespace reports::accounting {

namespace {

using db::str;

// The ten columns every ledger-like template reads, in its order: the money columns are 5 to 7.
const QList<int> kLedgerMoney{5, 6, 7};

QString dottedDate(const QDate& day) {
    return QLocale(QLocale::English).toString(day, QStringLiteral("dd.MM.yyyy"));
}

QString escapedForLike(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('!');
        out += c;
    }
    return out;
}

// The cash account's and the cash party's account's lines stay out of the books.
Statement cashAccountsLeftOut(const QString& column) {
    return {QStringLiteral(" AND (%1 NOT IN (?, ?))").arg(column),
            {qlonglong(frame::AppSettings.Cash), qlonglong(frame::AppSettings.CashPartyAccountNo)}};
}

// The books that print a cash closing take it as formula 6.
void setBookFormulas(report::Report& rpt, const QString& criteria, db::Currency opening, int decimals,
                     std::optional<db::Currency> closing = {}) {
    rpt.FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
    rpt.FormulaFields().Item(2).Text = criteria;
    rpt.FormulaFields().Item(3).Text = frame::AppSettings.LetterHeadFooter;
    rpt.FormulaFields().Item(4).Text = amountFormula(opening);
    rpt.FormulaFields().Item(5).Text = decimals;
    if (closing)
        rpt.FormulaFields().Item(6).Text = amountFormula(*closing);
}

report::Rows ledgerRows(const Statement& query) {
    return reportRows(query, kLedgerMoney);
}

} // namespace

db::Currency openingAsOf(const frame::ReportFilters& filters, db::AccountNo account) {
    const int session = filters.sessionId.value_or(0);
    const QDate day = filters.from.isValid() ? filters.from : ledger::GetSessionFrom(session);
    return ledger::GetOpeningBalanceAsOf(session, account, day);
}

db::Currency openingAsOfCash(const frame::ReportFilters& filters) {
    return openingAsOf(filters, frame::AppSettings.Cash);
}

db::Currency closingOfCash(const frame::ReportFilters& filters) {
    return closingOfCash(filters, openingAsOfCash(filters));
}

db::Currency closingOfCash(const frame::ReportFilters& filters, db::Currency opening) {
    Statement s;
    s.add(str("SELECT %1 FROM VoucherDetails INNER JOIN Voucher ON Voucher.VoucherID = "
              "VoucherDetails.VoucherID "
              "WHERE (VoucherDetails.AccountNo = ?)")
              .arg(moneySql(
                  str("COALESCE(SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount "
                      "ELSE -VoucherDetails.Amount END), 0)"))),
          {qlonglong(frame::AppSettings.Cash)});
    s.add(filterClauses(FilterColumns::of(str("Voucher")), filters));
    return opening + db::Currency::fromVariant(db::scalar(s.text, s.params));
}

QString likeContaining(const QString& text) {
    return QLatin1Char('%') + escapedForLike(text) + QLatin1Char('%');
}

QString likeStartingWith(const QString& text) {
    return escapedForLike(text) + QLatin1Char('%');
}

// ---- Account ledger --------------------------------------------------------------------------------

Statement accountLedgerQuery(const frame::ReportFilters& filters, const LedgerChoice& choice) {
    Statement s;
    s.add(choice.urdu ? str("SELECT VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitleUrdu, Opening, "
                            "Debit, Credit, DrOrCr, Description")
                      : str("SELECT VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, Opening, "
                            "Debit, Credit, DrOrCr, Description"));
    s.add(str(" FROM vw_VoucherDetailsWithOpening WHERE (0 = 0)"));
    s.add(filterClauses(FilterColumns::of(str("vw_VoucherDetailsWithOpening")), filters));
    s.add(str(" AND (vw_VoucherDetailsWithOpening.AccountNo = ?)"), {qlonglong(choice.account)});
    if (choice.amount != db::Currency())
        s.add(str(" AND (vw_VoucherDetailsWithOpening.Debit = ? OR vw_VoucherDetailsWithOpening.Credit = ?)"),
              {choice.amount.toSql(), choice.amount.toSql()});
    if (!choice.remarks.trimmed().isEmpty())
        s.add(str(" AND (UPPER(vw_VoucherDetailsWithOpening.Description) LIKE UPPER(?) ESCAPE '!')"),
              {likeContaining(choice.remarks)});
    // Within a day in the order the vouchers were entered: a sale's SV- before its CR-.
    s.add(str(" ORDER BY vw_VoucherDetailsWithOpening.VoucherDate, vw_VoucherDetailsWithOpening.VoucherID, "
              "vw_VoucherDetailsWithOpening.VoucherDetailID"));
    return s;
}

QString ledgerCriteria(const frame::ReportFilters& filters, const LedgerChoice& choice,
                       const QString& urduTitle) {
    const QDate to = filters.to.isValid() ? filters.to : filters.from;
    QString text;
    if (choice.urdu) {
        text = str("كھاتہ بنام : ") + choice.accountNoText + str(" - ") + urduTitle;
        if (filters.from.isValid()) {
            text += str(", ") + str("تاريخ: ") + dottedDate(filters.from);
            if (to != filters.from)
                text += str(" تا ") + dottedDate(to);
        }
        return text;
    }
    text = str("A/c Title: ") + choice.accountNoText + str(" - ") + choice.accountTitle;
    if (filters.from.isValid()) {
        if (to != filters.from)
            text += str(",  From: ") + dateText(filters.from) + str(" To ") + dateText(to);
        else
            text += str(",  Date: ") + dateText(filters.from);
    }
    return text;
}

std::unique_ptr<report::Report> accountLedgerReport(const frame::ReportFilters& filters,
                                                    const LedgerChoice& choice) {
    const db::Currency opening = openingAsOf(filters, choice.account);
    const report::Rows rows = ledgerRows(accountLedgerQuery(filters, choice));
    auto rpt =
        choice.urdu ? ravelko::instance().rpt_AccountLedgerU() : ravelko::instance().rpt_AccountLedger();
    rpt->Database().SetDataSource(rows);
    const auto& settings = frame::AppSettings;
    if (choice.urdu) {
        rpt->ReportTitle(str("اكاؤنٹ كھاتہ رجِسٹر"));
        const QString urduTitle = db::scalar(str("SELECT Description FROM Accounts WHERE AccountNo = ?"),
                                             {qlonglong(choice.account)})
                                      .toString();
        rpt->FormulaFields().Item(1).Text = settings.CompanyNameUrdu;
        rpt->FormulaFields().Item(2).Text = ledgerCriteria(filters, choice, urduTitle);
        rpt->FormulaFields().Item(3).Text = settings.LetterHeadFooterUrdu;
        rpt->FormulaFields().Item(4).Text = amountFormula(opening);
        rpt->FormulaFields().Item(5).Text = filters.decimals;
    } else {
        rpt->ReportTitle(str("Account Ledger Report"));
        setBookFormulas(*rpt, ledgerCriteria(filters, choice, {}), opening, filters.decimals);
    }
    return rpt;
}

// ---- All-accounts ledger and transaction book ------------------------------------------------------

Statement allAccountsLedgerQuery(const frame::ReportFilters& filters) {
    Statement s;
    // Credit before Debit: the layout's receipts are the amounts credited to the other accounts.
    s.add(
        str("SELECT VoucherID, VoucherDate, VoucherNo, AccountNo, AccountTitle, 0 AS Opening, Credit, Debit, "
            "DrOrCr, Description FROM vw_VouchersDetail WHERE (0 = 0)"));
    s.add(cashAccountsLeftOut(str("vw_VouchersDetail.AccountNo")));
    s.add(filterClauses(FilterColumns::of(str("vw_VouchersDetail")), filters));
    s.add(str(" ORDER BY vw_VouchersDetail.VoucherDate, vw_VouchersDetail.VoucherNo, "
              "vw_VouchersDetail.VoucherDetailID"));
    return s;
}

std::unique_ptr<report::Report> allAccountsLedgerReport(const frame::ReportFilters& filters) {
    const db::Currency opening = openingAsOf(filters, frame::AppSettings.Cash);
    const report::Rows rows = ledgerRows(allAccountsLedgerQuery(filters));
    if (rows.rowCount() == 0)
        return nullptr;
    auto rpt = ravelko::instance().rpt_AccountLedgerReportOverAll();
    rpt->ReportTitle(str("Accounts Ledger Report"));
    rpt->Database().SetDataSource(rows);
    setBookFormulas(*rpt, criteriaText(filters, false), opening, filters.decimals);
    return rpt;
}

std::unique_ptr<report::Report> transactionBookReport(const frame::ReportFilters& filters) {
    const BookRows book = transactionBookRows(filters);
    if (book.lines.rowCount() == 0)
        return nullptr;
    auto rpt = ravelko::instance().rpt_TransactionBookReport();
    rpt->ReportTitle(str("Daily Transactions Report"));
    rpt->Database().SetDataSource(book.lines);
    setBookFormulas(*rpt, criteriaText(filters, false), book.opening, filters.decimals, book.closing);
    return rpt;
}

// ---- Day book and cash book ------------------------------------------------------------------------

namespace {

// The period's voucher lines, each once, cash lines included: the books take their rows, their
// sides and the cash closing from this one read. Within a voucher by account, then as entered.
// With the opening, each line also carries its account's session opening.
Statement periodLines(const frame::ReportFilters& filters, bool withOpening = false) {
    Statement s;
    s.add(str("SELECT VoucherDetails.VoucherID, Voucher.VoucherDate, Voucher.VoucherNo, VoucherDetails.AccountNo, "
              "Accounts.AccountTitle, VoucherDetails.Amount, VoucherDetails.DrOrCr, VoucherDetails.Description, "
              "VoucherDetails.VoucherDetailID, Accounts.AccountNo AS KnownAccount"));
    s.add(withOpening ? str(", COALESCE(SessionBalances.OpeningBal, 0) AS Opening") : QString());
    s.add(str(" FROM Voucher INNER JOIN VoucherDetails ON Voucher.VoucherID = VoucherDetails.VoucherID "
              "LEFT JOIN Accounts ON Accounts.AccountNo = VoucherDetails.AccountNo"));
    if (withOpening)
        s.add(str(" LEFT JOIN SessionBalances ON SessionBalances.SessionID = Voucher.SessionID AND "
                  "SessionBalances.AccountNo = VoucherDetails.AccountNo"));
    s.add(str(" WHERE (0 = 0)"));
    s.add(filterClauses(FilterColumns::of(str("Voucher")), filters));
    s.add(str(" ORDER BY Voucher.VoucherDate, Voucher.VoucherNo, VoucherDetails.AccountNo, "
              "VoucherDetails.VoucherDetailID"));
    return s;
}

enum PeriodColumn { kVoucherId, kDate, kVoucherNo, kAccount, kTitle, kAmount, kSide, kText, kDetailId, kKnown, kOpening };

db::Currency signedCash(const db::Recordset& lines, int r) {
    const db::Currency amount = db::Currency::fromVariant(lines.at(r, kAmount));
    return lines.at(r, kSide).toString() == QLatin1String("Dr") ? amount : -amount;
}

report::Rows bookRowsSkeleton() {
    report::Rows rows;
    rows.columns = QStringList{str("VoucherID"), str("VoucherDate"), str("VoucherNo"), str("AccountNo"),
                               str("AccountTitle"), str("Opening"), str("Debit"), str("Credit"),
                               str("DrOrCr"), str("Description")};
    return rows;
}

// A period's line as the books read it.
struct PeriodLine {
    QVariant voucher, date, number, account, title, side, text;
    db::Currency amount;
    qlonglong detail = 0;
    bool known = false;
    bool credited() const { return side.toString() == QLatin1String("Cr"); }
};

// A book's row in the ledger layout, the amount under Debit or Credit.
void addBookRow(report::Rows& rows, const PeriodLine& line, bool underDebit) {
    rows.add(0, line.voucher);
    rows.add(1, line.date);
    rows.add(2, line.number);
    rows.add(3, line.account);
    rows.add(4, line.title);
    rows.addAmount(5, line.amount);
    rows.addAmount(6, underDebit ? line.amount : db::Currency());
    rows.addAmount(7, underDebit ? db::Currency() : line.amount);
    rows.add(8, line.side);
    rows.add(9, line.text);
    rows.endRow();
}

} // namespace

BookRows dayBookRows(const frame::ReportFilters& filters, bool cashBook) {
    const db::AccountNo cash = frame::AppSettings.Cash;
    const db::AccountNo cashParty = frame::AppSettings.CashPartyAccountNo;
    BookRows book;
    book.opening = openingAsOf(filters, cash);
    book.lines = book.income = book.expense = bookRowsSkeleton();
    db::Currency cashMoved;
    // Read a voucher number of a day at a time (every line of its vouchers), each row going
    // straight into the report's compact columns.
    std::vector<PeriodLine> group;
    QSet<qlonglong> movingCash;
    std::vector<size_t> chosen;
    const auto flush = [&] {
        movingCash.clear();
        for (const PeriodLine& line : group)
            if (line.account.toLongLong() == cash) {
                movingCash.insert(line.voucher.toLongLong());
                cashMoved += line.side.toString() == QLatin1String("Dr") ? line.amount : -line.amount;
            }
        // The cash book: the lines of the vouchers that move cash, but the cash account's own; the
        // day book: every line but the cash account's and the cash party's.
        chosen.clear();
        for (size_t i = 0; i < group.size(); ++i) {
            const PeriodLine& line = group[i];
            const db::AccountNo account = line.account.toLongLong();
            if (!line.known || account == cash)
                continue;
            if (cashBook ? !movingCash.contains(line.voucher.toLongLong()) : account == cashParty)
                continue;
            // Sides turned: a line credited stands under Debit (received).
            addBookRow(book.lines, line, line.credited());
            chosen.push_back(i);
        }
        // The sides list a voucher's lines as they were entered, whatever their accounts, and
        // both carry their amounts under Debit.
        std::stable_sort(chosen.begin(), chosen.end(),
                         [&](size_t a, size_t b) { return group[a].detail < group[b].detail; });
        for (const size_t i : chosen)
            addBookRow(group[i].credited() ? book.income : book.expense, group[i], true);
        group.clear();
    };
    const Statement query = periodLines(filters);
    db::ReadNow read(query.text, query.params);
    QSqlQuery& q = read.query();
    while (q.next()) {
        PeriodLine line{q.value(kVoucherId),
                        q.value(kDate),
                        q.value(kVoucherNo),
                        q.value(kAccount),
                        q.value(kTitle),
                        q.value(kSide),
                        q.value(kText),
                        db::Currency::fromVariant(q.value(kAmount)),
                        q.value(kDetailId).toLongLong(),
                        !q.value(kKnown).isNull()};
        if (!group.empty() && (line.date != group.front().date || line.number != group.front().number))
            flush();
        group.push_back(std::move(line));
    }
    flush();
    book.closing = book.opening + cashMoved;
    return book;
}

BookRows transactionBookRows(const frame::ReportFilters& filters) {
    const db::AccountNo cash = frame::AppSettings.Cash;
    const db::AccountNo cashParty = frame::AppSettings.CashPartyAccountNo;
    BookRows book;
    book.opening = openingAsOf(filters, cash);
    const Statement query = periodLines(filters, true);
    const db::Recordset lines = db::Recordset::open(query.text, query.params);
    book.lines.columns = QStringList{str("VoucherID"), str("VoucherDate"), str("VoucherNo"), str("AccountNo"),
                                     str("AccountTitle"), str("Opening"), str("Credit"), str("Debit"),
                                     str("DrOrCr"), str("Description")};
    book.lines.rows.reserve(lines.recordCount());
    // An account's opening is printed on each of its lines: turned into text once an account.
    QHash<qlonglong, QString> openings;
    const QString zero = db::Currency().toString();
    db::Currency cashMoved;
    for (int r = 0; r < lines.recordCount(); ++r) {
        const db::AccountNo account = lines.at(r, kAccount).toLongLong();
        if (account == cash)
            cashMoved += signedCash(lines, r);
        if (account == cash || account == cashParty)
            continue;
        auto opening = openings.constFind(account);
        if (opening == openings.cend())
            opening = openings.insert(account, db::Currency::fromVariant(lines.at(r, kOpening)).toString());
        const QString side = lines.at(r, kSide).toString();
        const QString amount = db::Currency::fromVariant(lines.at(r, kAmount)).toString();
        book.lines.rows << QVariantList{lines.at(r, kVoucherId), lines.at(r, kDate), lines.at(r, kVoucherNo),
                                        lines.at(r, kAccount), lines.at(r, kTitle), *opening,
                                        side == QLatin1String("Cr") ? amount : zero,
                                        side == QLatin1String("Dr") ? amount : zero, side, lines.at(r, kText)};
    }
    book.closing = book.opening + cashMoved;
    return book;
}

std::unique_ptr<report::Report> dayBookReport(const frame::ReportFilters& filters, bool cashBook,
                                              DayBookStyle style) {
    BookRows book = dayBookRows(filters, cashBook);
    if (book.lines.rowCount() == 0)
        return nullptr;
    auto rpt = style == DayBookStyle::A ? ravelko::instance().rpt_DayBookReport()
                                        : ravelko::instance().rpt_TransactionBookReport();
    rpt->ReportTitle(cashBook ? str("Cash Book Report") : str("Day Book Report"));
    // Moved, so that each row is let go as the report keeps it.
    rpt->Database().SetDataSource(std::move(book.lines));
    if (style == DayBookStyle::A) {
        report::Report& income = rpt->OpenSubreport(str("Sub_Income.rpt"));
        income.Database().SetDataSource(std::move(book.income));
        income.FormulaFields().Item(1).Text = filters.decimals;
        report::Report& expense = rpt->OpenSubreport(str("Sub_Expense.rpt"));
        expense.Database().SetDataSource(std::move(book.expense));
        expense.FormulaFields().Item(1).Text = filters.decimals;
    }
    setBookFormulas(*rpt, criteriaText(filters, true), book.opening, filters.decimals, book.closing);
    return rpt;
}

} // namespace reports::accounting
