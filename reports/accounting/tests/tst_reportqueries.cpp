// The accounting reports' queries, filter clauses and criteria texts over the fixture book, and
// the report text as laid out.
#include "frame/core/AppSettings.h"
#include "platform/db/Clock.h"
#include "platform/db/Currency.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reports/accounting/core/TrialBalance.h"
#include "reports/accounting/tests/Book.h"
#include "reports/core/Criteria.h"
#include "tests/support/Fixture.h"
#include "tests/support/TestDb.h"

#include <QFile>
#include <QtTest>

#include <map>

using namespace reports;
using namespace reports::accounting;
using namespace bookfixture;
using frame::ReportFilters;

// Lets a ReportFilters value be held in a QVariant, which is how addColumn and QFETCH carry it
// from a _data slot to its test. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(frame::ReportFilters)

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// An empty optional or an invalid QDate stands for a filter that is not set. The titles are fixed
// texts that follow the presence of the ids, not their values, so session 3 is titled "Session
// 2025" too. decimals and overall keep the defaults of ReportFilters; tests that need others set
// them afterwards.
ReportFilters filtersOf(std::optional<int> session, std::optional<int> unit, const QDate& from,
                        const QDate& to) {
    ReportFilters f;
    f.sessionId = session;
    f.sessionTitle = session ? str("Session 2025") : QString();
    f.businessUnitId = unit;
    f.businessUnitTitle = unit ? str("City Shop") : QString();
    f.from = from;
    f.to = to;
    return f;
}

// Joins the pages into one list and drops blank lines, so a comparison sees the order and wording
// of the lines but not where a page ends.
QStringList pageLines(report::Report& report) {
    QStringList lines;
    for (int page = 0; page < report.pageCount(); ++page)
        lines += report.pageText(page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines;
}

QStringList expectedLines(const QString& name) {
    // EXPECTED_DIR must be a string literal, as the compiler joins it to the "/" here. The file is
    // read without text mode: a carriage return at a line's end would stay in the line and make
    // the comparison fail.
    QFile file(QStringLiteral(EXPECTED_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {str("missing expected file ") + name};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "AccountNo opening debit credit" per row, amounts in their plain form.
QStringList trialRows(const ReportFilters& filters, std::optional<db::AccountNo> parent = {}) {
    // This is the report's own query with its bound values, so the row order and the choice of
    // accounts are tested along with the figures. The columns are read by name, whatever their
    // place in the SELECT.
    const Statement query = trialBalanceQuery(filters, parent);
    const db::Recordset rows = db::Recordset::open(query.text, query.params);
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(rows.at(r, str("AccountNo")).toString(),
                        db::Currency::fromVariant(rows.at(r, str("OpeningBal"))).toPlainString(),
                        db::Currency::fromVariant(rows.at(r, str("Debit"))).toPlainString(),
                        db::Currency::fromVariant(rows.at(r, str("Credit"))).toPlainString());
    return out;
}

// The trial balance's rows worked out from the session's lines one by one, as trialRows gives them.
QStringList rowsFromLines(const ReportFilters& filters, std::optional<db::AccountNo> parent = {}) {
    // opening is signed, debit positive and credit negative; debit and credit are plain sums over
    // the period. moved records that a line fell in the period, which the sums can't tell when its
    // amount is zero.
    struct Figures {
        db::Currency opening, debit, credit;
        bool moved = false;
    };
    std::map<qlonglong, Figures> byAccount;
    // The session must be set, since the optional is dereferenced without a test. The unit filter
    // is not read here, so the result stands for every unit.
    const db::Recordset openings = db::Recordset::open(
        str("SELECT AccountNo, OpeningBal FROM SessionBalances WHERE SessionID = ?"), {*filters.sessionId});
    for (int r = 0; r < openings.recordCount(); ++r)
        byAccount[openings.at(r, 0).toLongLong()].opening += db::Currency::fromVariant(openings.at(r, 1));
    // From without To means one day: with From 9 July and no To, last is 9 July as well. Without
    // From this value is not used, because the condition below then takes each line.
    const QDate last = filters.to.isValid() ? filters.to : filters.from;
    const db::Recordset lines = db::Recordset::open(
        str("SELECT AccountNo, VoucherDate, DrOrCr, Amount FROM VoucherDetails WHERE SessionID = ?"),
        {*filters.sessionId});
    for (int r = 0; r < lines.recordCount(); ++r) {
        Figures& f = byAccount[lines.at(r, 0).toLongLong()];
        const QDate day = lines.at(r, 1).toDate();
        const db::Currency amount = db::Currency::fromVariant(lines.at(r, 3));
        const bool debit = lines.at(r, 2).toString() == str("Dr");
        // Lines before From are folded into the opening by sign. For 210001 an opening of -3000
        // and 1800 credited before 9 July give -4800. A line after last meets neither condition
        // and is left out.
        if (filters.from.isValid() && day < filters.from) {
            f.opening += debit ? amount : -amount;
        } else if (!filters.from.isValid() || day <= last) {
            (debit ? f.debit : f.credit) += amount;
            f.moved = true;
        }
    }
    Statement chart{str("SELECT AccountNo FROM Accounts WHERE (0 = 0)"), {}};
    if (parent)
        chart.add(str(" AND (AccountNature = 'Detail') AND (ParentAccount = ?)"), {*parent});
    const db::Recordset accounts = db::Recordset::open(chart.text + str(" ORDER BY AccountNo"), chart.params);
    QStringList out;
    for (int r = 0; r < accounts.recordCount(); ++r) {
        const Figures f = byAccount[accounts.at(r, 0).toLongLong()];
        // Without overall an account needs a line in the period or an opening other than zero.
        // 310001 stays for its -14000 although nothing moved on it; 130002 has neither and is
        // dropped.
        if (!filters.overall && !f.moved && f.opening == db::Currency())
            continue;
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(accounts.at(r, 0).toString(), f.opening.toPlainString(), f.debit.toPlainString(),
                        f.credit.toPlainString());
    }
    return out;
}

enum class Change { None, BackDated, Deleted, Nought };

} // namespace

Q_DECLARE_METATYPE(Change)

class TestReportQueries : public QObject {
    Q_OBJECT

    Book m_book;

private Q_SLOTS:
    // Qt Test calls this before each data row as well as before each plain test, so a voucher
    // added by one row is gone for the next. The early-voucher rows rely on it: each adds the same
    // 100 and expects it once.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 0)));
        m_book = build();
    }
    void cleanup() { db::clock::setFixed({}); }
    void cleanupTestCase() { db::closeShared(); }

    // The clauses of the set filters only, in order, every value bound.
    void filterClauses_data() {
        // params lists the values in the order of the question marks: session, unit, dates. A
        // clause and its value must come and go together, or the values after it would bind to the
        // wrong marks.
        QTest::addColumn<ReportFilters>("filters");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("params");
        const QDate from(2025, 7, 9), to(2025, 7, 20);
        QTest::newRow("nothing set") << filtersOf({}, {}, {}, {}) << QString() << QVariantList{};
        QTest::newRow("session") << filtersOf(3, {}, {}, {}) << str(" AND (v.SessionID = ?)")
                                 << QVariantList{3};
        QTest::newRow("session and unit")
            << filtersOf(3, 2, {}, {}) << str(" AND (v.SessionID = ?) AND (v.BusinessUnitID = ?)")
            << QVariantList{3, 2};
        QTest::newRow("both dates") << filtersOf({}, {}, from, to)
                                    << str(" AND (v.VoucherDate BETWEEN ? AND ?)") << QVariantList{from, to};
        QTest::newRow("From alone") << filtersOf({}, {}, from, {}) << str(" AND (v.VoucherDate = ?)")
                                    << QVariantList{from};
        QTest::newRow("To alone: no date clause") << filtersOf({}, {}, {}, to) << QString() << QVariantList{};
        QTest::newRow("all") << filtersOf(3, 2, from, to)
                             << str(" AND (v.SessionID = ?) AND (v.BusinessUnitID = ?) "
                                    "AND (v.VoucherDate BETWEEN ? AND ?)")
                             << QVariantList{3, 2, from, to};
    }
    void filterClauses() {
        QFETCH(ReportFilters, filters);
        QFETCH(QString, text);
        QFETCH(QVariantList, params);
        // The reports:: prefix is needed, as inside the class the plain name finds the slot of the
        // same name first. The alias v given to FilterColumns::of stands before each column in the
        // expected clauses.
        const Statement s = reports::filterClauses(FilterColumns::of(str("v")), filters);
        QCOMPARE(s.text, text);
        QCOMPARE(s.params, params);
    }

    void criteriaText_data() {
        QTest::addColumn<ReportFilters>("filters");
        QTest::addColumn<bool>("withUnit");
        QTest::addColumn<QString>("text");
        const QDate from(2025, 7, 9), to(2025, 7, 20);
        // The date part brings a leading space of its own, so after the ", " separator two spaces
        // stand before "Date From". In the row "dates alone" the text still begins with that
        // space.
        QTest::newRow("session and dates")
            << filtersOf(1, {}, from, to) << true
            << str("Session: Session 2025,  Date From: 09-Jul-2025 To 20-Jul-2025");
        QTest::newRow("unit printed") << filtersOf(1, 2, from, {}) << true
                                      << str("Session: Session 2025, B-Unit: City Shop,  Dated: 09-Jul-2025");
        QTest::newRow("unit not printed")
            << filtersOf(1, 2, from, {}) << false << str("Session: Session 2025,  Dated: 09-Jul-2025");
        QTest::newRow("dates alone") << filtersOf({}, {}, from, to) << true
                                     << str(" Date From: 09-Jul-2025 To 20-Jul-2025");
        // To without From prints nothing, in line with filterClauses, which makes no clause of it.
        QTest::newRow("nothing") << filtersOf({}, {}, {}, to) << true << QString();
    }
    void criteriaText() {
        QFETCH(ReportFilters, filters);
        QFETCH(bool, withUnit);
        QFETCH(QString, text);
        QCOMPARE(reports::criteriaText(filters, withUnit), text);
    }

    // Per account: opening as of From, debits and credits of the session, unit and period (the
    // hand-worked figures of Book.cpp).
    void trialBalance_data() {
        // A switch and not an id: any other value makes the test filter by m_book.cityShop, an id
        // that comes from the book built in init.
        QTest::addColumn<int>("unit"); // 0: every unit
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("overall");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("early"); // a voucher of the session dated before its first day
        // In each row of this table the openings add up to zero and the debits equal the credits,
        // here 9600 on both sides. A row that breaks this has been worked out wrongly.
        QTest::newRow("whole period")
            << 0 << kSessionStart << false
            << QStringList{"120001 10000 1500 2600", "120002 5000 1000 0",    "130001 2000 3700 1500",
                           "150001 0 1800 0",        "210001 -3000 900 2900", "310001 -14000 0 0",
                           "410001 0 0 2600",        "510001 0 700 0"}
            << false;
        // Lines before 9 July move into the opening: 130001 has 2500 debit and 1500 credit by
        // then, so 2000 becomes 3000, and 1200 of its 3700 debit is left for the period.
        QTest::newRow("From inside the session")
            << 0 << QDate(2025, 7, 9) << false
            << QStringList{"120001 11500 0 2600", "120002 5000 1000 0",    "130001 3000 1200 0",
                           "150001 1800 0 0",     "210001 -4800 900 1100", "310001 -14000 0 0",
                           "410001 -2500 0 100",  "510001 0 700 0"}
            << false;
        // 120002 has no line of this unit but stays for its opening of 5000. 410001 has neither an
        // opening nor a line here and is not listed.
        QTest::newRow("one unit") << 1 << kSessionStart << false
                                  << QStringList{"120001 10000 0 1600",   "120002 5000 0 0",
                                                 "130001 2000 0 0",       "150001 0 1800 0",
                                                 "210001 -3000 900 1800", "310001 -14000 0 0",
                                                 "510001 0 700 0"}
                                  << false;
        // The opening as of From is every unit's; the period's lines are the unit's.
        QTest::newRow("one unit, From inside the session")
            << 1 << QDate(2025, 7, 9) << false
            << QStringList{"120001 11500 0 1600", "120002 5000 0 0",   "130001 3000 0 0",  "150001 1800 0 0",
                           "210001 -4800 900 0",  "310001 -14000 0 0", "410001 -2500 0 0", "510001 0 700 0"}
            << false;
        // With overall set, accounts with nothing to show are listed too, general ones included. A
        // general account carries no sum of those below it: 120000 reads 0 while 120001 reads
        // 10000.
        QTest::newRow("every account")
            << 1 << kSessionStart << true
            << QStringList{"100000 0 0 0",          "120000 0 0 0", "120001 10000 0 1600",
                           "120002 5000 0 0",       "130000 0 0 0", "130001 2000 0 0",
                           "130002 0 0 0",          "140000 0 0 0", "150000 0 0 0",
                           "150001 0 1800 0",       "200000 0 0 0", "210000 0 0 0",
                           "210001 -3000 900 1800", "300000 0 0 0", "310001 -14000 0 0",
                           "400000 0 0 0",          "410001 0 0 0", "410002 0 0 0",
                           "410003 0 0 0",          "500000 0 0 0", "510001 0 700 0"}
            << false;
        // Its lines belong to the opening as of any From, whatever unit is chosen.
        QTest::newRow("early voucher, whole period")
            << 0 << kSessionStart << false
            << QStringList{"120001 10000 1500 2600", "120002 5000 1000 0",    "130001 2100 3700 1500",
                           "150001 0 1800 0",        "210001 -3100 900 2900", "310001 -14000 0 0",
                           "410001 0 0 2600",        "510001 0 700 0"}
            << true;
        QTest::newRow("early voucher, From inside the session")
            << 0 << QDate(2025, 7, 9) << false
            << QStringList{"120001 11500 0 2600", "120002 5000 1000 0",    "130001 3100 1200 0",
                           "150001 1800 0 0",     "210001 -4900 900 1100", "310001 -14000 0 0",
                           "410001 -2500 0 100",  "510001 0 700 0"}
            << true;
        QTest::newRow("early voucher, one unit")
            << 1 << kSessionStart << false
            << QStringList{"120001 10000 0 1600",   "120002 5000 0 0",   "130001 2100 0 0", "150001 0 1800 0",
                           "210001 -3100 900 1800", "310001 -14000 0 0", "510001 0 700 0"}
            << true;
    }
    void trialBalance() {
        QFETCH(int, unit);
        QFETCH(QDate, from);
        QFETCH(bool, overall);
        QFETCH(QStringList, rows);
        QFETCH(bool, early);
        // The first account is debited and the second credited, here 130001 and 210001. Currency
        // units have four decimal places, so 1000000 units are 100, which turns 2000 into 2100 and
        // -3000 into -3100.
        if (early)
            testsupport::fixture::addTransfer(m_book.session, str("JV-90"), QDate(2025, 6, 28), kAkram,
                                              kBashir, db::Currency::fromUnits(1000000));
        ReportFilters f = filtersOf(m_book.session, {}, from, kWorking);
        if (unit)
            f.businessUnitId = m_book.cityShop;
        f.overall = overall;
        QCOMPARE(trialRows(f), rows);
    }

    // A voucher dated after To is no line of the trial balance, whether From is the session's first
    // day (one pass over the session's lines) or falls inside it (each account's own range).
    void trialBalanceEndsAtTo_data() {
        QTest::addColumn<QDate>("from");
        QTest::newRow("from the session's start") << kSessionStart;
        QTest::newRow("From inside the session") << QDate(2025, 7, 9);
    }
    void trialBalanceEndsAtTo() {
        QFETCH(QDate, from);
        const ReportFilters f = filtersOf(m_book.session, {}, from, kWorking);
        const QStringList before = trialRows(f);
        // Up to the session's latest voucher the pass reads the lines with no test of their date.
        const bool onePass = from == kSessionStart;
        // The query text is looked at both before and after the later voucher is added, because it
        // depends on the session's latest voucher: no upper bound at first, one as soon as a line
        // lies beyond To.
        if (onePass)
            QVERIFY(!trialBalanceQuery(f).text.contains(str("<= ?")));
        testsupport::fixture::addTransfer(m_book.session, str("JV-91"), kWorking.addDays(1), kAkram, kBashir,
                                          db::Currency::fromUnits(50000000));
        if (onePass)
            QVERIFY(trialBalanceQuery(f).text.contains(str("<= ?")));
        QCOMPARE(trialRows(f), before);
        ReportFilters later = f;
        // Moving To by one day must let the voucher in. Without this check the test would also
        // pass if the voucher had not been written at all.
        later.to = kWorking.addDays(1);
        QVERIFY(trialRows(later) != before);
    }

    // The session's figures come from its kept days: the same rows as its lines give, whatever
    // was written, back-dated or removed, the accounts listed by whether a line is in the period.
    void keptDaysMatchLines_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<Change>("change");
        const QDate inside(2025, 7, 9);
        QTest::newRow("whole session") << QDate() << QDate() << Change::None;
        QTest::newRow("the session's start to To") << kSessionStart << kWorking << Change::None;
        QTest::newRow("one day") << inside << QDate() << Change::None;
        QTest::newRow("From-To inside the session") << inside << QDate(2025, 7, 15) << Change::None;
        QTest::newRow("a period with no lines") << QDate(2025, 8, 1) << QDate(2025, 8, 31) << Change::None;
        QTest::newRow("back-dated voucher") << inside << kWorking << Change::BackDated;
        QTest::newRow("back-dated voucher, whole session") << QDate() << QDate() << Change::BackDated;
        QTest::newRow("deleted voucher, its day alone") << QDate(2025, 7, 25) << QDate() << Change::Deleted;
        QTest::newRow("deleted voucher, From-To") << inside << QDate(2025, 7, 31) << Change::Deleted;
        QTest::newRow("deleted voucher, whole session") << QDate() << QDate() << Change::Deleted;
        QTest::newRow("voucher of noughts, its day alone") << QDate(2025, 7, 25) << QDate() << Change::Nought;
    }
    void keptDaysMatchLines() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(Change, change);
        const QDate after(2025, 7, 25);
        switch (change) {
        case Change::None:
            break;
        case Change::BackDated:
            // 2 July lies before the From of 9 July in one row and inside the whole session in the
            // other, so the same voucher is tested once in the opening and once in the period.
            // 12345678 units are 1234.5678, which fills all four decimals.
            testsupport::fixture::addTransfer(m_book.session, str("JV-92"), QDate(2025, 7, 2), kRent, kOwner,
                                              db::Currency::fromUnits(12345678));
            break;
        case Change::Deleted: {
            // The voucher is written and then removed again by plain SQL, its lines before its
            // header, so the kept figures of 25 July have to follow the deletion too.
            const qint64 voucher = testsupport::fixture::addTransfer(
                m_book.session, str("JV-93"), after, kRent, kTulai, db::Currency::fromUnits(990000));
            db::exec(str("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {voucher});
            db::exec(str("DELETE FROM Voucher WHERE VoucherID = ?"), {voucher});
            break;
        }
        case Change::Nought:
            // Lines of zero change no sum, yet they count as movement on 25 July, so their
            // accounts belong in the list for that day.
            testsupport::fixture::addTransfer(m_book.session, str("JV-94"), after, kRent, kTulai,
                                              db::Currency());
            break;
        }
        for (const bool overall : {false, true}) {
            ReportFilters f = filtersOf(m_book.session, {}, from, to);
            f.overall = overall;
            const QStringList lines = rowsFromLines(f);
            // Two empty lists would compare equal and prove nothing.
            QVERIFY(!lines.isEmpty());
            QCOMPARE(trialRows(f), lines);
            QCOMPARE(trialRows(f, kCustomers), rowsFromLines(f, kCustomers));
        }
    }

    // The subsidiary sheet: the detail accounts directly under the general account.
    void subsidiarySheet() {
        const ReportFilters f = filtersOf(m_book.session, {}, kSessionStart, kWorking);
        QCOMPARE(trialRows(f, kCustomers), QStringList{"130001 2000 3700 1500"});
        // No detail account stands directly under 100000, so the result is an empty list and not
        // an error.
        QCOMPARE(trialRows(f, 100000), QStringList{});
    }

    // The laid-out trial balance: its totals balance and agree with the hand-worked figures.
    void trialBalanceText() {
        ReportFilters f = filtersOf(m_book.session, {}, kSessionStart, kWorking);
        f.decimals = 2;
        auto rpt = trialBalanceReport(f);
        QVERIFY(rpt);
        QCOMPARE(pageLines(*rpt), expectedLines(str("trial_balance.txt")));

        // The same filters go on to a second report. Its openings still take in every unit, while
        // its debits and credits are City Shop's.
        f.from = QDate(2025, 7, 9);
        f.businessUnitId = m_book.cityShop;
        f.decimals = 0;
        rpt = trialBalanceReport(f);
        QVERIFY(rpt);
        QCOMPARE(pageLines(*rpt), expectedLines(str("trial_balance_city_shop.txt")));
    }

    void emptyPeriodGivesNoReport() {
        ReportFilters f = filtersOf(m_book.oldSession, {}, QDate(2024, 8, 1), QDate(2024, 8, 31));
        // The old session's openings still stand, so the accounts with one are listed ...
        QCOMPARE(trialRows(f), (QStringList{"120001 1000 0 0", "310001 -1000 0 0"}));
        // ... and a session without openings or lines in the period has nothing to show.
        db::exec(str("UPDATE SessionBalances SET OpeningBal = 0 WHERE SessionID = ?"), {m_book.oldSession});
        // With the openings at zero no row is left, and the null report is how a caller learns of
        // it.
        QVERIFY(!trialBalanceReport(f));
        // With the third argument true a report comes back for the same empty period.
        QVERIFY(trialBalanceReport(f, kCustomers, true));
    }

    // A report's money columns read as Currency writes them, whichever way they came, and taken
    // over or copied alike.
    void moneyColumnsAsCurrencyWritesThem_data() {
        // given is sent to the database as text; expected is how the money column must read: four
        // decimals, no leading nought and no minus on zero.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("already so") << "-1234.5000"
                                    << "-1234.5000";
        QTest::newRow("nought") << "0.0000"
                                << "0.0000";
        QTest::newRow("negative nought") << "-0.0000"
                                         << "0.0000";
        QTest::newRow("leading nought") << "012.5000"
                                        << "12.5000";
        QTest::newRow("two places") << "12.50"
                                    << "12.5000";
        // The fifth decimal does not carry: 1.00005 ends as 1.0000, not 1.0001.
        QTest::newRow("five places") << "1.00005"
                                     << "1.0000";
        QTest::newRow("no places") << "7"
                                   << "7.0000";
        // The expected value is taken from Currency itself, so the row asks for the same reading
        // as Currency gives, whatever that is for text with a blank inside.
        QTest::newRow("blank inside") << "1 2.0000" << db::Currency::fromVariant(str("1 2.0000")).toString();
    }
    void moneyColumnsAsCurrencyWritesThem() {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        // The cast to VARCHAR makes the amount arrive as text, just as given; a column of a money
        // type would bring decimals of its own.
        const QString sql = str("SELECT CAST(? AS VARCHAR(40)) AS Amount, CAST(? AS VARCHAR(40)) AS Other");
        const db::Recordset copied = db::Recordset::open(sql, {given, given});
        // The named recordset has to be copied from, while the temporary below can be taken over,
        // so both ways are tried. {0} names the money columns by index.
        QCOMPARE(reportRows(copied, {0}).value(0, 0).toString(), expected);
        const report::Rows taken = reportRows(db::Recordset::open(sql, {given, given}), {0});
        QCOMPARE(taken.value(0, 0).toString(), expected);
        // Column 1 is not listed as money, so it keeps its text, "012.5000" for example with the
        // leading nought.
        QCOMPARE(taken.value(0, 1).toString(), given);
    }

    void chartOfAccountsText() {
        auto rpt = chartOfAccountsReport();
        QVERIFY(rpt);
        QCOMPARE(pageLines(*rpt), expectedLines(str("chart_of_accounts.txt")));
    }
};

// QTEST_MAIN supplies main, which runs the private slots. The moc file is included here because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestReportQueries)
#include "tst_reportqueries.moc"
