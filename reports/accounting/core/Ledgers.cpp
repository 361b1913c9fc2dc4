#include "reports/accounting/core/Ledgers.h"

#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Texts.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"

#include <QHash>
#include <QLocale>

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
// sides and the cash closing from this one read. With From set, each row also carries the cash
// opening as of From (read once), so that a book costs one statement; with the opening, each line
// also carries its account's session opening. By date only: a day's lines are put in the books'
// order as they are read (a sort by the database would write every line out and back).
Statement periodLines(const frame::ReportFilters& filters, bool withOpening = false) {
    std::optional<ledger::OpeningColumns> cash;
    if (filters.from.isValid())
        cash = ledger::OpeningBalanceAsOfColumns(filters.sessionId.value_or(0), frame::AppSettings.Cash,
                                                 filters.from);
    Statement s;
    if (cash)
        s.add(cash->with, cash->params);
    s.add(str(
        "SELECT VoucherDetails.VoucherID, Voucher.VoucherDate, Voucher.VoucherNo, VoucherDetails.AccountNo, "
        "Accounts.AccountTitle, VoucherDetails.Amount, VoucherDetails.DrOrCr, VoucherDetails.Description, "
        "VoucherDetails.VoucherDetailID"));
    s.add(cash ? cash->columns : QString());
    s.add(withOpening ? str(", COALESCE(SessionBalances.OpeningBal, 0) AS Opening") : QString());
    s.add(str(" FROM Voucher INNER JOIN VoucherDetails ON Voucher.VoucherID = VoucherDetails.VoucherID "
              "LEFT JOIN Accounts ON Accounts.AccountNo = VoucherDetails.AccountNo"));
    if (withOpening)
        s.add(str(" LEFT JOIN SessionBalances ON SessionBalances.SessionID = Voucher.SessionID AND "
                  "SessionBalances.AccountNo = VoucherDetails.AccountNo"));
    s.add(str(" WHERE (0 = 0)"));
    s.add(filterClauses(FilterColumns::of(str("Voucher")), filters));
    s.add(str(" ORDER BY Voucher.VoucherDate"));
    return s;
}

enum PeriodColumn {
    kVoucherId,
    kDate,
    kVoucherNo,
    kAccount,
    kTitle,
    kAmount,
    kSide,
    kText,
    kDetailId,
    kCashOpening
};

// A period's line as the books read it: the cells as read, with what the books test taken once.
struct PeriodLine {
    QVariant voucher, date, number, account, title, side, text;
    QString numberText;
    db::Currency amount;
    db::Currency opening; // the account's session opening, when asked for
    qlonglong detail = 0;
    qlonglong voucherId = 0;
    db::AccountNo accountNo = 0;
    bool known = false;
    bool debited = false;
    bool credited = false;
};

// The books' order within a day: by voucher number, account, then as entered.
bool bookOrder(const PeriodLine& a, const PeriodLine& b) {
    if (const int c = db::compareCodePoints(a.numberText, b.numberText))
        return c < 0;
    if (a.accountNo != b.accountNo)
        return a.accountNo < b.accountNo;
    return a.detail < b.detail;
}

// The period's lines, a day at a time in the books' order, with the cash opening as of From: from
// the first line's columns, or on its own where From is empty or the period has no line.
class PeriodRead {
public:
    PeriodRead(const frame::ReportFilters& filters, bool withOpening)
        : m_filters(filters), m_folded(filters.from.isValid()), m_withOpening(withOpening),
          m_opening(m_folded ? kCashOpening + 3 : kCashOpening), m_query(periodLines(filters, withOpening)),
          m_read(m_query.text, m_query.params) {}
    // The next day's lines in the books' order, kept until the day after is read; null once every
    // line is read.
    const std::vector<const PeriodLine*>* nextDay() { return readDay() ? &m_order : nullptr; }
    // Once every line is read.
    db::Currency cashOpening() {
        if (!m_cash) {
            m_read.query().finish();
            m_cash = openingAsOf(m_filters, frame::AppSettings.Cash);
        }
        return *m_cash;
    }

private:
    // Adds the next row to m_lines.
    bool readRow() {
        QSqlQuery& q = m_read.query();
        if (m_done || !m_read.next()) {
            m_done = true;
            return false;
        }
        if (m_folded && !m_cash)
            m_cash = ledger::OpeningFromColumns(q.value(kCashOpening), q.value(kCashOpening + 1),
                                                q.value(kCashOpening + 2));
        PeriodLine& line = m_lines.emplace_back();
        line.voucher = q.value(kVoucherId);
        line.date = q.value(kDate);
        line.number = q.value(kVoucherNo);
        line.account = q.value(kAccount);
        line.title = q.value(kTitle);
        line.side = q.value(kSide);
        line.text = q.value(kText);
        line.numberText = line.number.toString();
        line.amount = db::Currency::fromVariant(q.value(kAmount));
        if (m_withOpening)
            line.opening = db::Currency::fromVariant(q.value(m_opening));
        line.detail = q.value(kDetailId).toLongLong();
        line.voucherId = line.voucher.toLongLong();
        line.accountNo = line.account.toLongLong();
        // Every account has a title: a line without one is of an account unknown.
        line.known = !line.title.isNull();
        const QString side = line.side.toString();
        line.debited = side == QLatin1String("Dr");
        line.credited = side == QLatin1String("Cr");
        return true;
    }
    // The next day's lines; the first line of the day after, read to find the day's end, is kept
    // last and becomes the first of the next.
    bool readDay() {
        if (m_ahead) {
            std::swap(m_lines.front(), m_lines.back());
            m_lines.resize(1);
            m_ahead = false;
        } else {
            m_lines.clear();
            if (!readRow())
                return false;
        }
        while (readRow())
            if (m_lines.back().date != m_lines.front().date) {
                m_ahead = true;
                break;
            }
        m_order.clear();
        for (size_t i = 0; i + (m_ahead ? 1 : 0) < m_lines.size(); ++i)
            m_order.push_back(&m_lines[i]);
        std::sort(m_order.begin(), m_order.end(),
                  [](const PeriodLine* a, const PeriodLine* b) { return bookOrder(*a, *b); });
        return true;
    }

    const frame::ReportFilters& m_filters;
    bool m_folded;
    bool m_withOpening;
    int m_opening;
    Statement m_query;
    db::ReadNow m_read;
    std::optional<db::Currency> m_cash;
    std::vector<PeriodLine> m_lines;
    std::vector<const PeriodLine*> m_order;
    bool m_ahead = false;
    bool m_done = false;
};

report::Rows bookRowsSkeleton() {
    report::Rows rows;
    rows.columns = QStringList{str("VoucherID"),    str("VoucherDate"), str("VoucherNo"), str("AccountNo"),
                               str("AccountTitle"), str("Opening"),     str("Debit"),     str("Credit"),
                               str("DrOrCr"),       str("Description")};
    return rows;
}

// A line's row in the ledger layout, with the three money cells given.
void addLedgerRow(report::Rows& rows, const PeriodLine& line, db::Currency fifth, db::Currency sixth,
                  db::Currency seventh) {
    rows.add(0, line.voucher);
    rows.add(1, line.date);
    rows.add(2, line.number);
    rows.add(3, line.account);
    rows.add(4, line.title);
    rows.addAmount(5, fifth);
    rows.addAmount(6, sixth);
    rows.addAmount(7, seventh);
    rows.add(8, line.side);
    rows.add(9, line.text);
    rows.endRow();
}

// A book's row in the ledger layout, the amount under Debit or Credit.
void addBookRow(report::Rows& rows, const PeriodLine& line, bool underDebit) {
    addLedgerRow(rows, line, line.amount, underDebit ? line.amount : db::Currency(),
                 underDebit ? db::Currency() : line.amount);
}

} // namespace

BookRows dayBookRows(const frame::ReportFilters& filters, bool cashBook) {
    const db::AccountNo cash = frame::AppSettings.Cash;
    const db::AccountNo cashParty = frame::AppSettings.CashPartyAccountNo;
    BookRows book;
    book.lines = bookRowsSkeleton();
    db::Currency cashMoved;
    // A voucher number of a day at a time (every line of its vouchers), each row going straight
    // into the report's compact columns.
    std::vector<const PeriodLine*> group;
    // The group's vouchers that move cash: one most often, a few at most.
    std::vector<qlonglong> movingCash;
    // The group's lines in the book, each with its row there.
    std::vector<std::pair<const PeriodLine*, int>> chosen;
    // The sides' rows are the book's own, read where the book keeps them.
    std::vector<int> income, expense;
    const auto flush = [&] {
        movingCash.clear();
        for (const PeriodLine* line : group)
            if (line->accountNo == cash) {
                movingCash.push_back(line->voucherId);
                cashMoved += line->debited ? line->amount : -line->amount;
            }
        // The cash book: the lines of the vouchers that move cash, but the cash account's own; the
        // day book: every line but the cash account's and the cash party's.
        chosen.clear();
        for (const PeriodLine* line : group) {
            if (!line->known || line->accountNo == cash)
                continue;
            if (cashBook
                    ? std::find(movingCash.begin(), movingCash.end(), line->voucherId) == movingCash.end()
                    : line->accountNo == cashParty)
                continue;
            // Sides turned: a line credited stands under Debit (received).
            chosen.emplace_back(line, book.lines.rowCount());
            addBookRow(book.lines, *line, line->credited);
        }
        // The sides list a voucher's lines as they were entered, whatever their accounts.
        std::stable_sort(chosen.begin(), chosen.end(),
                         [](const auto& a, const auto& b) { return a.first->detail < b.first->detail; });
        for (const auto& [line, row] : chosen)
            (line->credited ? income : expense).push_back(row);
        group.clear();
    };
    PeriodRead read(filters, false);
    while (const std::vector<const PeriodLine*>* day = read.nextDay()) {
        for (const PeriodLine* line : *day) {
            if (!group.empty() && line->numberText != group.front()->numberText)
                flush();
            group.push_back(line);
        }
        flush();
    }
    // Both sides carry the amount under Debit: the book's fifth column holds it on every row.
    const std::vector<int> side{0, 1, 2, 3, 4, 5, 5, -1, 8, 9};
    book.income = report::Rows::chosenOf(book.lines, std::move(income), side);
    book.expense = report::Rows::chosenOf(book.lines, std::move(expense), side);
    book.opening = read.cashOpening();
    book.closing = book.opening + cashMoved;
    return book;
}

BookRows transactionBookRows(const frame::ReportFilters& filters) {
    const db::AccountNo cash = frame::AppSettings.Cash;
    const db::AccountNo cashParty = frame::AppSettings.CashPartyAccountNo;
    BookRows book;
    book.lines.columns = QStringList{
        str("VoucherID"), str("VoucherDate"), str("VoucherNo"), str("AccountNo"), str("AccountTitle"),
        str("Opening"),   str("Credit"),      str("Debit"),     str("DrOrCr"),    str("Description")};
    db::Currency cashMoved;
    PeriodRead read(filters, true);
    report::Rows& rows = book.lines;
    // Each row straight into the report's compact columns: a long period keeps no more than a
    // day's lines as values.
    while (const std::vector<const PeriodLine*>* day = read.nextDay())
        for (const PeriodLine* line : *day) {
            if (line->accountNo == cash)
                cashMoved += line->debited ? line->amount : -line->amount;
            if (line->accountNo == cash || line->accountNo == cashParty)
                continue;
            // The opening, then Credit before Debit (the layout's columns).
            addLedgerRow(rows, *line, line->opening, line->credited ? line->amount : db::Currency(),
                         line->debited ? line->amount : db::Currency());
        }
    book.opening = read.cashOpening();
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
