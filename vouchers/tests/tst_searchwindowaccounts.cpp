// The accounting voucher search window: its nine kinds, the amounts it lists, its filters and the
// choice handed back to the voucher form that opened it.
#include "frame/core/AppSettings.h"
#include "frame/tests/SearchWindowDriver.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "tests/support/Fixture.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"
#include "vouchers/frm_SearchWindowAccounts.h"

#include <QPointer>
#include <QSignalSpy>
#include <memory>

using testsupport::SearchWindowDriver;
namespace fixture = testsupport::fixture;

namespace {

const QDate kSessionFrom(2025, 7, 1);
// With kSessionFrom this forms the date range a window opens with, 1 to 10 July 2025, so a voucher
// dated later is missing from a first search.
const QDate kWorkingDate(2025, 7, 10);
constexpr int kCash = 120001;
constexpr int kBank = 120002;
constexpr int kRent = 410001;
constexpr int kMainBranch = 1; // the unit a new book comes with

db::Currency money(double amount) {
    return db::Currency::fromDouble(amount);
}

// A voucher of two lines: debit one account, credit the other.
qint64 addVoucher(int session, const QString& number, const QDate& date, int debit, int credit, double amount,
                  QVariant unit = {}) {
    // The credit goes in as a negative amount, so the two lines of a voucher balance.
    const qint64 id = fixture::addVoucher(session, number, date,
                                          {{debit, money(amount), {}}, {credit, -money(amount), {}}});
    // The unit and narration are written afterwards. Without a unit argument the empty QVariant is
    // bound as NULL, which is how the cash and journal vouchers below come to have no business
    // unit.
    db::exec(QStringLiteral("UPDATE Voucher SET BusinessUnitID = ?, Description = ? WHERE VoucherID = ?"),
             {unit, QStringLiteral("Narration of ") + number, id});
    return id;
}

// Returns the AdvanceID, the key the search must hand back in place of the voucher's.
qint64 addAdvance(qint64 voucherId, const QString& type, int number) {
    return db::insertReturningId(
        QStringLiteral("INSERT INTO data_EmpAdvanceInfo (AccountVoucherID, AdvanceType, "
                       "AdvanceVNo) VALUES (?, ?, ?) RETURNING AdvanceID"),
        {voucherId, type, number});
}

// Session, unit and date are given apart from the voucher's, so a test can make a salary and its
// voucher disagree.
qint64 addSalary(qint64 voucherId, int number, int session, int unit, const QDate& date) {
    return db::insertReturningId(
        QStringLiteral("INSERT INTO data_EmpSalaryInfo (AccountVoucherID, SalaryVNo, "
                       "SessionID, BusinessUnitID, SalaryDate) VALUES (?, ?, ?, ?, ?) "
                       "RETURNING SalaryID"),
        {voucherId, number, session, unit, date});
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each row where a _data
// function supplies rows, so no test sees another's vouchers. A typical test opens a window of one
// kind through open(), sets filters with the driver, searches and compares a grid column. The
// expected lists depend on the vouchers that init() stores, so a voucher added there can change
// several of them.
class TestSearchWindowAccounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        const int old = fixture::addSession(QStringLiteral("Session 2024"), QDate(2024, 7, 1),
                                            QDate(2025, 6, 30), QDate(2025, 6, 30), false);
        const int s = fixture::addSession(QStringLiteral("Session 2025"), kSessionFrom, QDate(2026, 6, 30),
                                          kWorkingDate);
        const int city = fixture::addBusinessUnit(QStringLiteral("City Branch"));
        fixture::addAccount(kBank, QStringLiteral("City Bank Account"), 120000, false, {s});
        fixture::addAccount(410000, QStringLiteral("Shop Expenses"), 400000, true);
        fixture::addAccount(kRent, QStringLiteral("Shop Rent"), 410000, false, {s});

        // CP-1, CP-12, CP-120 and CP-012 contain or resemble one another, so a match on part of
        // the number, or one that ignores leading zeros, would return too many rows.
        addVoucher(s, "CP-1", {2025, 7, 2}, kRent, kCash, 100);
        m_cp12 = addVoucher(s, "CP-12", {2025, 7, 3}, kRent, kCash, 250.5);
        addVoucher(s, "CP-120", {2025, 7, 4}, kRent, kCash, 10);
        addVoucher(s, "CP-012", {2025, 7, 5}, kRent, kCash, 20);
        addVoucher(s, "CP-2", {2025, 7, 6}, kCash, kCash, 5); // no line off the cash account
        // Dated after the working date: it shows up only when the date filter is off.
        addVoucher(s, "CP-4", {2025, 7, 20}, kRent, kCash, 1);
        // Belongs to the earlier session, so it appears only once that session is chosen.
        addVoucher(old, "CP-3", {2025, 3, 1}, kRent, kCash, 30);
        addVoucher(s, "CR-1", {2025, 7, 2}, kCash, kRent, 40);
        // BP-1 and BP-2 differ in their unit, which shows whether the business unit filter is at
        // work.
        addVoucher(s, "BP-1", {2025, 7, 3}, kRent, kBank, 300, kMainBranch);
        addVoucher(s, "BP-2", {2025, 7, 4}, kRent, kBank, 15, city);
        addVoucher(s, "BR-1", {2025, 7, 3}, kBank, kRent, 80, kMainBranch);
        addVoucher(s, "JV-1", {2025, 7, 6}, kRent, kBank, 70);
        // The advance has number 7 while its voucher is CP-30, so a search by the wrong one of the
        // two numbers is noticed.
        m_advance =
            addAdvance(addVoucher(s, "CP-30", {2025, 7, 8}, kRent, kCash, 60, kMainBranch), "ADVANCE", 7);
        addAdvance(addVoucher(s, "CR-30", {2025, 7, 8}, kCash, kRent, 25, kMainBranch), "REPAY", 8);
        m_salary = addSalary(addVoucher(s, "CP-31", {2025, 7, 9}, kRent, kCash, 90, kMainBranch), 5, s,
                             kMainBranch, {2025, 7, 9});
        // The voucher is dated 9 July but the salary 25 July; the salary search must leave it out
        // of the opening range although its voucher falls inside.
        addSalary(addVoucher(s, "CP-32", {2025, 7, 9}, kRent, kCash, 95, kMainBranch), 6, s, kMainBranch,
                  {2025, 7, 25});
        // Has to follow the fixtures and come before the first window, because the voucher search
        // binds AppSettings.Cash.
        frame::LoadApplicationSettings();
        // With any other cash account the amounts and the absence of CP-2 would be wrong in later
        // tests, so the setting is checked here first.
        QCOMPARE(frame::AppSettings.Cash, double(kCash));
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
        m_caller = std::make_unique<QWidget>();
    }

    void cleanup() {
        // The window was given the caller's pointer, so it goes before the caller does.
        m_window.reset();
        m_caller.reset();
        m_box.reset();
    }

    void kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("unit");
        // The numbers stand in the expected grid order, by voucher date and then by number. For
        // cash payments CP-2 is absent for having no line off the cash account, CP-3 for its
        // session and CP-4 for its date.
        QTest::addColumn<QStringList>("numbers");
        // Cash and journal vouchers carry no business unit: their first list is not narrowed to one.
        QTest::newRow("cash payment")
            << 0 << "Search Window - Cash Payment Vouchers"
            << "CP-"
            << "" << QStringList{"CP-1", "CP-12", "CP-120", "CP-012", "CP-30", "CP-31", "CP-32"};
        // CR-30 is the voucher of a staff repayment. The voucher line search looks at the number's
        // prefix alone, so it is listed here too.
        QTest::newRow("cash receipt") << 1 << "Search Window - Cash Receipt Vouchers"
                                      << "CR-"
                                      << "" << QStringList{"CR-1", "CR-30"};
        // BP-2 falls inside the dates but belongs to City Branch, so the preselected Main Branch
        // keeps it out.
        QTest::newRow("bank payment") << 2 << "Search Window - Bank Payment Vouchers"
                                      << "BP-"
                                      << "Main Branch" << QStringList{"BP-1"};
        QTest::newRow("bank receipt") << 3 << "Search Window - Bank Receipt Vouchers"
                                      << "BR-"
                                      << "Main Branch" << QStringList{"BR-1"};
        QTest::newRow("journal") << 4 << "Search Window - Journal Vouchers"
                                 << "JV-"
                                 << "" << QStringList{"JV-1"};
        // The prefix is that of cash payments, but the preselected unit leaves just the three CP-
        // vouchers stored with Main Branch.
        QTest::newRow("opening balances") << 5 << "Search Window - Accounts Opeinig Balances"
                                          << "CP-"
                                          << "Main Branch" << QStringList{"CP-30", "CP-31", "CP-32"};
        QTest::newRow("staff advance") << 6 << "Search Window - Staff Advance Voucher"
                                       << "CP-"
                                       << "Main Branch" << QStringList{"CP-30"};
        // CP-30 stands in the same table as CR-30; the REPAY type alone separates them.
        QTest::newRow("staff advance return") << 7 << "Search Window - Staff Adv. Return Voucher"
                                              << "CR-"
                                              << "Main Branch" << QStringList{"CR-30"};
        // The salary's own date decides, not its voucher's.
        QTest::newRow("staff salary") << 8 << "Search Window - Staff Salary Voucher"
                                      << "CP-"
                                      << "Main Branch" << QStringList{"CP-31"};
    }
    void kinds() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        SearchWindowDriver w = open(kind);
        QCOMPARE(m_window->windowTitle(), caption);
        QCOMPARE(w.caption(), caption);
        // QTEST compares with the named column of the current data row. The checks up to the
        // search cover the state in which the window opens.
        QTEST(w.box("txt_VNo")->text(), "prefix");
        QCOMPARE(w.status(), QStringLiteral("Ready"));
        QCOMPARE(w.combo("dbc_Session")->currentText(), QStringLiteral("Session 2025"));
        QTEST(w.combo("dbc_BusinessUnit")->currentText(), "unit");
        QCOMPARE(w.date("dtp_From")->value(), QVariant(kSessionFrom));
        QCOMPARE(w.date("dtp_To")->value(), QVariant(kWorkingDate));
        QCOMPARE(w.headers(),
                 (QStringList{"ID", "Session", "V.No", "V.Date", "Amount", "Business Unit", "Description"}));
        w.search();
        QTEST(w.column(2), "numbers");
        // The count in the status must agree with the grid, for example "7 Items Found." for cash
        // payments.
        QCOMPARE(w.status(), QString::number(w.grid()->rowCount()) + QStringLiteral(" Items Found."));
    }

    void unknownKindSearchesNothing_data() {
        QTest::addColumn<int>("kind");
        // 9 and -1 lie just outside the known kinds on either side.
        QTest::newRow("9") << 9;
        QTest::newRow("negative") << -1;
    }
    // Without a kind there is no statement, so the status stays at "Ready" and does not become "0
    // Items Found.".
    void unknownKindSearchesNothing() {
        QFETCH(int, kind);
        SearchWindowDriver w = open(kind);
        QCOMPARE(w.caption(), QStringLiteral(" Search Window -"));
        QCOMPARE(w.box("txt_VNo")->text(), QString());
        QCOMPARE(w.grid()->columnCount(), 0);
        w.search();
        QCOMPARE(w.status(), QStringLiteral("Ready"));
    }

    void amountCountsTheLinesOffTheCashAccount_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("amount");
        QTest::newRow("cash payment") << 0 << "CP-12"
                                      << "250.5";
        // Neither line of BP-1 is on the cash account, so rent 300 and bank 300 are both counted.
        QTest::newRow("bank payment, both sides") << 2 << "BP-1"
                                                  << "600";
        // The same for JV-1: 70 on rent and 70 on the bank account.
        QTest::newRow("journal, both sides") << 4 << "JV-1"
                                             << "140";
        QTest::newRow("staff documents show none") << 6 << "CP-30"
                                                   << "";
    }
    void amountCountsTheLinesOffTheCashAccount() {
        QFETCH(int, kind);
        QFETCH(QString, number);
        SearchWindowDriver w = open(kind);
        w.search();
        const qsizetype row = w.column(2).indexOf(number);
        // indexOf() answers -1 for a missing number, and the at() calls below need a valid row.
        QVERIFY(row >= 0);
        QTEST(w.column(4).at(row), "amount");
        QCOMPARE(w.column(6).at(row), QStringLiteral("Narration of ") + number);
        QCOMPARE(w.column(1).at(row), QStringLiteral("Session 2025"));
    }

    void gridRowShowsTheVoucher() {
        SearchWindowDriver w = open(2);
        w.search();
        QCOMPARE(w.column(3), QStringList{"03-Jul-2025"});
        QCOMPARE(w.column(5), QStringList{"Main Branch"});
        // The key column is hidden from the user but stays in the grid, where the staff key test
        // reads it.
        QVERIFY(w.grid()->isColumnHidden(0));
    }

    void numberMatchesTheNumberPartExactly_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("12") << 0 << "12" << QStringList{"CP-12"};
        QTest::newRow("012") << 0 << "012" << QStringList{"CP-012"};
        QTest::newRow("120") << 0 << "120" << QStringList{"CP-120"};
        // The text is bound as a parameter, so the quote is just a character of a number that no
        // voucher has.
        QTest::newRow("a quote finds nothing") << 0 << "12'" << QStringList{};
        QTest::newRow("advance number") << 6 << "7" << QStringList{"CP-30"};
        // For staff kinds the text is read as a number, and its leading digits are enough.
        QTest::newRow("advance number, leading part") << 6 << "7x" << QStringList{"CP-30"};
        // Number 8 exists, but on the REPAY entry, which the type condition of kind 6 shuts out.
        QTest::newRow("a repayment's number") << 6 << "8" << QStringList{};
        QTest::newRow("salary number") << 8 << "5" << QStringList{"CP-31"};
        QTest::newRow("advance number past 32 bits") << 6 << "99999999999999" << QStringList{};
        // The largest signed 32-bit value is 2147483647, so this number is past it by 6. It must
        // find nothing, and raise no error either.
        QTest::newRow("salary number past 32 bits") << 8 << "2147483653" << QStringList{};
    }
    void numberMatchesTheNumberPartExactly() {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        SearchWindowDriver w = open(kind);
        w.type(w.box("txt_refNo"), typed);
        w.search();
        QTEST(w.column(2), "numbers");
        // A statement that failed would also leave the grid empty; the check for messages tells
        // the two cases apart.
        QVERIFY(m_box->messages().isEmpty());
    }

    // The number box matches what is typed: % and _ are no wildcards.
    void numberIsNoPattern_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        // Read as a pattern, % would match each of the CP- numbers.
        QTest::newRow("percent") << "%" << QStringList{};
        // As a pattern this would find CP-1, CP-12 and CP-120.
        QTest::newRow("percent after digits") << "1%" << QStringList{};
        // As a pattern this would find CP-12, since _ stands for one character.
        QTest::newRow("underscore") << "1_" << QStringList{};
    }
    void numberIsNoPattern() {
        QFETCH(QString, typed);
        SearchWindowDriver w = open(0);
        w.type(w.box("txt_refNo"), typed);
        w.search();
        QTEST(w.column(2), "numbers");
        QVERIFY(m_box->messages().isEmpty());
    }

    void dateFilters_data() {
        QTest::addColumn<bool>("fromTicked");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("toTicked");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("numbers");
        // Both ends count: CP-120 is dated 4 July and CP-012 5 July.
        QTest::newRow("range") << true << QDate(2025, 7, 4) << true << QDate(2025, 7, 5)
                               << QStringList{"CP-120", "CP-012"};
        // With only the first date ticked the search is for that single day, not for everything
        // from it onwards.
        QTest::newRow("one date") << true << QDate(2025, 7, 3) << false << QDate() << QStringList{"CP-12"};
        // With the dates off CP-4 of 20 July joins at the end, while the chosen session still
        // keeps CP-3 out.
        QTest::newRow("no date") << false << QDate() << true << QDate()
                                 << QStringList{"CP-1",  "CP-12", "CP-120", "CP-012",
                                                "CP-30", "CP-31", "CP-32",  "CP-4"};
    }
    void dateFilters() {
        SearchWindowDriver w = open(0);
        QFETCH(bool, fromTicked);
        QFETCH(QDate, from);
        QFETCH(bool, toTicked);
        QFETCH(QDate, to);
        w.setDate("dtp_From", fromTicked, from);
        if (fromTicked)
            w.setDate("dtp_To", toTicked, to);
        // The second date depends on the first. In the "no date" row toTicked is true, yet the box
        // must be unticked because dtp_From is.
        QCOMPARE(w.date("dtp_To")->isChecked(), fromTicked && toTicked);
        w.search();
        QTEST(w.column(2), "numbers");
    }

    void clearDropsTheBusinessUnitAndTheDates() {
        SearchWindowDriver w = open(2);
        w.type(w.box("txt_refNo"), "1");
        w.search();
        QCOMPARE(w.column(2), QStringList{"BP-1"});
        // Clear empties the unit, the number and the dates but keeps the session and the prefix,
        // so the next search still covers this session's BP- vouchers, now of both units.
        w.click("cmd_Clear");
        QCOMPARE(w.grid()->rowCount(), 0);
        QCOMPARE(w.status(), QStringLiteral("Ready..."));
        QCOMPARE(w.combo("dbc_BusinessUnit")->currentText(), QString());
        QCOMPARE(w.box("txt_refNo")->text(), QString());
        QVERIFY(!w.date("dtp_From")->isChecked());
        QVERIFY(!w.date("dtp_To")->isChecked());
        QCOMPARE(w.combo("dbc_Session")->currentText(), QStringLiteral("Session 2025"));
        QCOMPARE(w.box("txt_VNo")->text(), QStringLiteral("BP-"));
        w.search();
        QCOMPARE(w.column(2), (QStringList{"BP-1", "BP-2"}));
    }

    void choosingABusinessUnit() {
        SearchWindowDriver w = open(2);
        // Replaces the preselected Main Branch, so BP-1 gives way to BP-2.
        w.type(w.combo("dbc_BusinessUnit"), "City Branch");
        w.search();
        QCOMPARE(w.column(2), QStringList{"BP-2"});
        // A box whose text names no unit does not narrow the search.
        w.type(w.combo("dbc_BusinessUnit"), "Nowhere");
        w.search();
        QCOMPARE(w.column(2), (QStringList{"BP-1", "BP-2"}));
    }

    void choosingASessionTakesItsDates() {
        SearchWindowDriver w = open(0);
        w.type(w.combo("dbc_Session"), "Session 2024");
        QCOMPARE(w.date("dtp_From")->value(), QVariant(QDate(2024, 7, 1)));
        QCOMPARE(w.date("dtp_To")->value(), QVariant(QDate(2025, 6, 30)));
        // CP-3 is dated 1 March 2025. It is found only because the dates moved along with the
        // session; the opening range from July 2025 would miss it.
        w.search();
        QCOMPARE(w.column(2), QStringList{"CP-3"});
    }

    void theNewestSessionIsChosenFirst() {
        fixture::addSession(QStringLiteral("Session 2026"), QDate(2026, 7, 1), QDate(2027, 6, 30),
                            QDate(2026, 7, 1), false);
        SearchWindowDriver w = open(0);
        QCOMPARE(w.combo("dbc_Session")->currentText(), QStringLiteral("Session 2026"));
        // The session list picks the new session, but the dates still come from the one holding
        // the working date. The fixtures have no voucher that fits both, hence the empty result.
        QCOMPARE(w.date("dtp_From")->value(), QVariant(kSessionFrom));
        w.search();
        QCOMPARE(w.status(), QStringLiteral("0 Items Found."));
    }

    void choose_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Space") << "space";
    }
    void choose() {
        QFETCH(QString, how);
        SearchWindowDriver w = open(0);
        // The spy must be in place before the choice, as it records only signals sent after its
        // creation.
        QSignalSpy chosen(m_window.get(), &frm_SearchWindowAccounts::chosen);
        // The window disables its caller while it is open and has to enable it again once a row is
        // chosen.
        QVERIFY(!m_caller->isEnabled());
        w.search();
        w.chooseFirst(how);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toDouble(), double(m_cp12));
        // Compared as a double the key would pass in several numeric types, so its type is checked
        // on its own.
        QCOMPARE(m_window->gSelectedId().typeId(), QMetaType::LongLong);
        QCOMPARE(m_window->gSelectedId().toDouble(), double(m_cp12));
        // The current record has to stand on the chosen row, so that the caller can read further
        // fields from it.
        QCOMPARE(m_window->gCurrentRs().integer(QStringLiteral("VoucherID")), m_cp12);
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_caller->isEnabled());
    }

    void staffKindsHandBackTheirOwnKeys_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("keyColumn");
        QTest::newRow("advance") << 6 << "AdvanceID";
        QTest::newRow("salary") << 8 << "SalaryID";
    }
    void staffKindsHandBackTheirOwnKeys() {
        QFETCH(int, kind);
        QFETCH(QString, keyColumn);
        // Both keys were returned by init()'s inserts; the voucher's own VoucherID would be the
        // wrong answer here.
        const qint64 key = kind == 6 ? m_advance : m_salary;
        SearchWindowDriver w = open(kind);
        w.search();
        QCOMPARE(w.column(0), QStringList{QString::number(key)});
        QTest::keyClick(w.grid(), Qt::Key_Return);
        QCOMPARE(m_window->gSelectedId().toDouble(), double(key));
        QCOMPARE(m_window->gCurrentRs().integer(keyColumn), key);
    }

    void noRowsNoChoice() {
        SearchWindowDriver w = open(0);
        w.type(w.box("txt_refNo"), "99");
        w.search();
        QCOMPARE(w.status(), QStringLiteral("0 Items Found."));
        // With no rows the click lands on empty viewport. Neither it nor Enter or Space may close
        // the window or set a key.
        QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, w.grid()->viewport()->rect().center());
        QTest::keyClick(w.grid(), Qt::Key_Return);
        QTest::keyClick(w.grid(), Qt::Key_Space);
        QVERIFY(m_window->isVisible());
        QVERIFY(m_window->gSelectedId().isNull());
    }

    void cancelChoosesNothingAndEscapeDoesNothing() {
        SearchWindowDriver w = open(0);
        QSignalSpy chosen(m_window.get(), &frm_SearchWindowAccounts::chosen);
        w.search();
        // Escape is tried from the grid and from a text box, since the key arrives at a different
        // widget each time. Both must end in the empty escapePressed().
        QTest::keyClick(w.grid(), Qt::Key_Escape);
        QTest::keyClick(w.box("txt_refNo"), Qt::Key_Escape);
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_caller->isEnabled());
        w.click("Cmd_Cancel");
        QVERIFY(!m_window->isVisible());
        // A null key together with no chosen signal is how a cancelled search differs from a
        // choice.
        QVERIFY(m_window->gSelectedId().isNull());
        QCOMPARE(chosen.count(), 0);
        QVERIFY(m_caller->isEnabled());
    }

    void enterSearchesOnlyUntilTheGridHadTheFocus() {
        SearchWindowDriver w = open(0);
        w.type(w.box("txt_refNo"), "12");
        // The first Enter searches and moves the focus to the grid.
        QTest::keyClick(w.box("txt_refNo"), Qt::Key_Return);
        QCOMPARE(w.status(), QStringLiteral("1 Items Found."));
        QVERIFY(w.grid()->hasFocus());
        w.type(w.box("txt_refNo"), "1");
        // The grid has had the focus by now, so this Enter must not search: the grid stays empty
        // and the box keeps the focus until an explicit search.
        QTest::keyClick(w.box("txt_refNo"), Qt::Key_Return);
        QCOMPARE(w.grid()->rowCount(), 0);
        QVERIFY(w.box("txt_refNo")->hasFocus());
        w.search();
        QCOMPARE(w.column(2), QStringList{"CP-1"});
    }

    void openMakesANewWindowEachTime() {
        // These windows delete themselves, so QPointer is used to see them go, and m_window must
        // not own them.
        QPointer<frm_SearchWindowAccounts> first = frm_SearchWindowAccounts::open(m_caller.get(), 4);
        // A window may also be opened without a caller to disable or enable.
        QPointer<frm_SearchWindowAccounts> second = frm_SearchWindowAccounts::open(nullptr, 4);
        QVERIFY(first && second && first != second);
        QVERIFY(first->isVisible());
        QVERIFY(!m_caller->isEnabled());
        SearchWindowDriver(first).click("Cmd_Cancel");
        QVERIFY(m_caller->isEnabled());
        // The deletion may come only after the event loop has run, so the test waits for it. The
        // second window must outlive the first.
        QTRY_VERIFY(!first);
        QVERIFY(second);
        second->closeWindow();
        QTRY_VERIFY(!second);
    }

private:
    // Builds the window directly, not through the static open(), so that m_window owns it and the
    // test can still read the choice after it closes.
    SearchWindowDriver open(int kind) {
        m_window = std::make_unique<frm_SearchWindowAccounts>(m_caller.get(), kind);
        SearchWindowDriver driver(m_window.get());
        // The focus and key tests need an active window; if activation fails, the warning helps to
        // explain a later failure.
        if (!driver.showActive())
            qWarning("the search window did not become active");
        return driver;
    }

    // The keys of CP-12, the ADVANCE entry and salary number 5, set anew by each init().
    qint64 m_cp12 = 0;
    qint64 m_advance = 0;
    qint64 m_salary = 0;
    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    std::unique_ptr<QWidget> m_caller;
    // Declared last and therefore destroyed first, in the same order as in cleanup(), so the
    // caller outlives the window.
    std::unique_ptr<frm_SearchWindowAccounts> m_window;
};

// Supplies main() with the application object that widgets need. The moc file included below is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestSearchWindowAccounts)
#include "tst_searchwindowaccounts.moc"
