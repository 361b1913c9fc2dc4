// The voucher store: each kind's rows and sides, the save checks, numbering, update, delete and
// the guards re-checked inside the write.
#include "frame/core/AppSettings.h"
#include "ledger/tests/ClosedElsewhere.h"
#include "platform/db/Clock.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/Rights.h"
#include "tests/support/TestDb.h"
#include "vouchers/core/VoucherStore.h"
#include "vouchers/tests/StoredLines.h"

#include <QtTest>

using namespace vouchers;
using voucherstest::storedLines;
namespace fx = testsupport::fixture;
using testsupport::count;

// Both enums travel through the data tables as QVariant values, the kind in most tables and the
// refusal in those that test rights and posting.
Q_DECLARE_METATYPE(vouchers::VoucherKind)
Q_DECLARE_METATYPE(vouchers::Refusal)

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// The cash account is the contra side of cash vouchers. init does not add it as it adds the other
// three; it only writes this number into the configuration row.
constexpr int kCash = 120001;
constexpr int kBank = 120002;
constexpr int kRent = 120003;
constexpr int kSalary = 120004;
// These four are employee codes passed to the store as the user who writes. The code 99 is left
// without a log-in, so tests can use it as an unknown user.
constexpr int kAll = 7;       // every right
constexpr int kAddOnly = 8;   // may add, may neither edit nor delete
constexpr int kNoAdd = 10;    // may edit and delete, may not add
constexpr int kDisabled = 11; // every right, but the log-in is disabled
// The date lies nine days after the session's start on 1 July, which leaves room for valid earlier
// days; ten days back is 30 June, just outside.
const QDate kWorking(2025, 7, 10);

// The arguments run in a different order from the struct: the side comes last here so that cash
// and bank lines can omit it, while VoucherLine holds it before the remarks.
VoucherLine line(int account, const char* title, const char* amount, const char* remarks,
                 const char* side = "") {
    return {QString::number(account), str(title), str(amount), str(side), str(remarks)};
}

// A column name cannot be bound as a parameter, so it is put into the SQL text and only the id is
// bound. That also lets a caller pass an expression such as COALESCE(BankId, 0).
QString voucherText(qint64 voucherId, const char* column) {
    return db::scalar(str("SELECT %1 FROM Voucher WHERE VoucherID = ?").arg(str(column)), {voucherId})
        .toString();
}

// The voucher's change count as a window would have read it with the voucher now.
qint64 changes(qint64 voucherId) {
    // Updates and deletes hand this count back to the store. Reading it right before the call
    // keeps a stale count from being the reason for a refusal that a test wants to pin on
    // something else.
    return voucherText(voucherId, "ChangeCount").toLongLong();
}

} // namespace

// Each test, and each data row, starts from the book that init builds, so the tests may count on
// an empty Voucher table and on numbers that begin at 1. m_session is the one value the tests
// share, and init sets it again each time. The tests call the store directly and then read the
// tables back through storedLines, voucherText and count.
class TestVoucherStore : public QObject {
    Q_OBJECT

    int m_session = 0;

    // The header made here passes the save checks on its own, so a test changes just the field it
    // is about. The lines are left to the caller, and without them cash and journal vouchers are
    // refused as empty.
    VoucherEntry entry(VoucherKind kind, QList<VoucherLine> lines = {}) const {
        VoucherEntry e;
        e.kind = kind;
        e.sessionId = m_session;
        e.date = kWorking;
        e.number = str("1");
        e.remarks = str("Office");
        // Only kinds with a bank header get a unit and a bank account; the other kinds keep the
        // entry's defaults.
        if (kindInfo(kind).bankHeader) {
            e.businessUnitId = 1;
            e.bankAccountNo = kBank;
        }
        e.lines = std::move(lines);
        return e;
    }

    // A journal gets three lines because it must balance by itself: 500 Dr against 300 Cr and 200
    // Cr. The other kinds need no sides or balance here, since the store adds a contra row for
    // each line.
    VoucherEntry twoLines(VoucherKind kind) const {
        if (kind == VoucherKind::Journal)
            return entry(kind, {line(kRent, "Rent", "500", "r1", "Dr"),
                                line(kSalary, "Salaries", "300", "r2", "Cr"),
                                line(kBank, "Bank Alfa", "200", "r3", "Cr")});
        return entry(kind, {line(kRent, "Rent", "500", "r1"), line(kSalary, "Salaries", "300", "r2")});
    }

private Q_SLOTS:
    // Order matters here: the schema comes first, the session before the accounts that are linked
    // to its id, and the settings last, once the rows they are read from are in place.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // The clock is pinned to the working date, so the outcome does not depend on the day the
        // tests are run.
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 30)));
        m_session = fx::addSession(str("Session 2025"), QDate(2025, 7, 1), QDate(2026, 6, 30), kWorking);
        fx::addAccount(kBank, str("Bank Alfa"), 120000, false, {m_session});
        fx::addAccount(kRent, str("Rent"), 120000, false, {m_session});
        fx::addAccount(kSalary, str("Salaries"), 120000, false, {m_session});
        db::exec(str("UPDATE gen_AppConfig SET Cash = ?"), {kCash});
        int object = 1;
        // Each kind's menu key becomes a rights object, numbered from 1 in the order of allKinds,
        // before the log-ins that hold rights are added.
        for (const VoucherKind kind : allKinds())
            testsupport::rights::addObject(object++, str(kindInfo(kind).menuKey));
        testsupport::rights::addLogin(kAll, testsupport::rights::stored(str("QQQQQ")));
        testsupport::rights::addLogin(kAddOnly, testsupport::rights::stored(str("BBBBB")));
        testsupport::rights::addLogin(kNoAdd, testsupport::rights::stored(str("IIIII")));
        // This log-in gets the same rights text as kAll, so when it is refused the Disabled flag
        // set below is the one difference that can explain it.
        testsupport::rights::addLogin(kDisabled, testsupport::rights::stored(str("QQQQQ")));
        db::exec(str("UPDATE LoginInfo SET Disabled = 1 WHERE EmployeeCode = ?"), {kDisabled});
        // AppSettings keeps a loaded copy of the working date. A test that adds a session or
        // closes the day has to load again to follow the book, and dayClosedMeanwhile depends on
        // the copy lagging until then.
        frame::LoadApplicationSettings();
    }
    // A null time takes the pinned clock away after every test, so none leaks into the next one.
    void cleanup() { db::clock::setFixed({}); }
    void cleanupTestCase() { db::closeShared(); }

    void kindsTableInOrder() {
        // Callers take the prefix, menu key and bank header from kindInfo, so an entry out of
        // place would give one kind the data of another. Comparing the entry's own kind with the
        // one asked for catches that.
        for (const VoucherKind kind : allKinds())
            QCOMPARE(kindInfo(kind).kind, kind);
    }

    void contraLinesAndSides_data() {
        // Each expected row reads account, amount, side and remarks, in stored order, so the
        // position of the contra row is tested along with its side.
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QStringList>("rows");
        // A payment debits the line's account and credits cash with the same amount and remarks:
        // Rent 500 Dr is followed at once by 120001 500 Cr. There is one contra row per line, not
        // one total of 800.
        QTest::newRow("cash payment")
            << VoucherKind::CashPayment
            << QStringList{"120003 500 Dr r1", "120001 500 Cr r1", "120004 300 Dr r2", "120001 300 Cr r2"};
        // A receipt swaps the sides, but the line's own row still comes before its cash row.
        QTest::newRow("cash receipt")
            << VoucherKind::CashReceipt
            << QStringList{"120003 500 Cr r1", "120001 500 Dr r1", "120004 300 Cr r2", "120001 300 Dr r2"};
        // The journal is stored as entered, three lines giving three rows, because its own lines
        // already balance.
        QTest::newRow("journal") << VoucherKind::Journal
                                 << QStringList{"120003 500 Dr r1", "120004 300 Cr r2", "120002 200 Cr r3"};
        // The bank row's remarks join the line's title and remarks with a tilde, so the bank
        // account shows what each amount was for. In both bank kinds the debit row comes first,
        // which puts the bank row ahead on a receipt and behind on a payment.
        QTest::newRow("bank receipt") << VoucherKind::BankReceipt
                                      << QStringList{"120002 500 Dr Rent ~ r1", "120003 500 Cr r1",
                                                     "120002 300 Dr Salaries ~ r2", "120004 300 Cr r2"};
        QTest::newRow("bank payment") << VoucherKind::BankPayment
                                      << QStringList{"120003 500 Dr r1", "120002 500 Cr Rent ~ r1",
                                                     "120004 300 Dr r2", "120002 300 Cr Salaries ~ r2"};
    }
    void contraLinesAndSides() {
        QFETCH(VoucherKind, kind);
        QFETCH(QStringList, rows);
        const SaveResult saved = InsertVoucher(twoLines(kind), kAll);
        QVERIFY(saved.ok());
        QCOMPARE(storedLines(saved.voucherId), rows);
        // The table holds no earlier voucher, so every kind gets 1 behind its own prefix.
        QCOMPARE(saved.voucherNo, kindInfo(kind).prefixText() + str("1"));
        // COALESCE reads a null BankId as 0, so the comparison holds for kinds without a bank
        // whether the column is null or zero.
        const bool bank = kindInfo(kind).bankHeader;
        QCOMPARE(voucherText(saved.voucherId, "COALESCE(BankId, 0)"), QString::number(bank ? kBank : 0));
        // Only the bank kinds link the working date at insert; cash and journal wait for the closing.
        QCOMPARE(voucherText(saved.voucherId, "DailyBalancesID").toInt() != 0, bank);
        // A new voucher starts unposted. Once this flag is set, the store refuses updates and
        // deletes with Refusal::ReadOnly.
        QCOMPARE(voucherText(saved.voucherId, "ReadOnly"), str("0"));
    }

    void saveChecks_data() {
        // Many rows break more than one rule on purpose. The message expected then shows which
        // check runs first, and that order differs between the cash, journal and bank kinds, so
        // moving a check makes a row fail.
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<bool>("session");
        QTest::addColumn<bool>("unitAndBank"); // false: neither chosen
        QTest::addColumn<bool>("bank");
        QTest::addColumn<int>("dayShift"); // days after the working date
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("lines"); // 0 none, 1 balanced, 2 off by a cent
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("critical");
        const QString date = str("Date Missing"), saving = str("Saving Validation");
        const QString later = str("Entry Date Can't Greater then Current Date...");
        const QString earlier = str("Entry Date Can't Less Than Current Session Start Date...");
        const QString empty = str("Sorry, Empty Detail Of Voucher Not Allowed....");
        const QString unequal = str("Total Debit And Total Credit Amount Must Be Equal...");
        using K = VoucherKind;
        // This entry is also a day late, numbered 0 and without lines, yet the session is what
        // gets named, so that check comes before the other three.
        QTest::newRow("cash, no session")
            << K::CashPayment << false << true << true << 1 << str("0") << 0
            << str("Please Select The Session") << saving << str("dbc_Session") << false;
        QTest::newRow("cash, late and empty: date first")
            << K::CashPayment << true << true << true << 1 << str("1") << 0 << later << date
            << str("dtp_Date") << false;
        // Ten days before 10 July is 30 June, one day before the session starts.
        QTest::newRow("cash, before the session") << K::CashReceipt << true << true << true << -10 << str("1")
                                                  << 1 << earlier << date << str("dtp_Date") << false;
        QTest::newRow("cash, no number")
            << K::CashReceipt << true << true << true << 0 << str("") << 1 << str("Invalid or Missing V.No.")
            << saving << str("txt_VNo") << false;
        QTest::newRow("cash, empty") << K::CashPayment << true << true << true << 0 << str("1") << 0 << empty
                                     << saving << str("txt_AccountNo") << false;
        QTest::newRow("journal, empty") << K::Journal << true << true << true << 0 << str("1") << 0 << empty
                                        << saving << str("txt_AccountNo") << false;
        // The lines are 100 Dr against 99.99 Cr. A single cent is enough to refuse, because the
        // totals must be equal and no tolerance is allowed.
        QTest::newRow("journal, a cent off") << K::Journal << true << true << true << 0 << str("1") << 2
                                             << unequal << saving << str("txt_AccountNo") << false;
        // Here the journal parts from cash, where a late date is reported before the lines are
        // looked at.
        QTest::newRow("journal, unbalanced and late: balance first")
            << K::Journal << true << true << true << 1 << str("1") << 2 << unequal << saving
            << str("txt_AccountNo") << false;
        // The text "x" is no number, and the number check comes before the one for empty lines.
        QTest::newRow("journal, no number before empty")
            << K::Journal << true << true << true << 0 << str("x") << 0 << str("Invalid or Missing V.No.")
            << saving << str("txt_VNo") << false;
        // Both header fields are missing, and the unit is the one reported.
        QTest::newRow("bank, neither unit nor bank")
            << K::BankReceipt << true << false << false << 0 << str("1") << 1
            << str("Please Select The Business Unit") << saving << str("dbc_BusinessUnit") << false;
        // The date is a day late as well, so the bank account is checked before the date. This is
        // the one row with a critical icon and no title.
        QTest::newRow("bank, no bank account")
            << K::BankPayment << true << true << false << 1 << str("1") << 1
            << str("Bank Account is Missing...") << QString() << str("dbc_BankAccount") << true;
        // The number 0 is invalid too, but for bank kinds the date is checked first.
        QTest::newRow("bank, late before no number")
            << K::BankPayment << true << true << true << 1 << str("0") << 1 << later << date
            << str("dtp_Date") << false;
        // A signed 32-bit number ends at 2147483647, so 99999999999 must be refused as invalid,
        // not cut down to some other number.
        QTest::newRow("bank, number past 32 bits")
            << K::BankPayment << true << true << true << 0 << str("99999999999") << 1
            << str("Invalid or Missing V.No.") << saving << str("txt_VNo") << false;
        QTest::newRow("bank, no number")
            << K::BankReceipt << true << true << true << 0 << str("0") << 1 << str("Invalid or Missing V.No.")
            << saving << str("txt_VNo") << false;
    }
    void saveChecks() {
        QFETCH(VoucherKind, kind);
        QFETCH(bool, session);
        QFETCH(bool, unitAndBank);
        QFETCH(bool, bank);
        QFETCH(int, dayShift);
        QFETCH(QString, number);
        QFETCH(int, lines);
        VoucherEntry e = entry(kind);
        // Zero stands for nothing chosen, here for the session and below for the unit and the bank
        // account.
        if (!session)
            e.sessionId = 0;
        e.businessUnitId = unitAndBank ? 1 : 0;
        e.bankAccountNo = bank ? kBank : 0;
        e.date = kWorking.addDays(dayShift);
        e.number = number;
        // Lines value 1 gives 100 against 100, and value 2 gives 100 against 99.99. For 0 the
        // entry stays without lines.
        if (lines > 0)
            e.lines = {line(kRent, "Rent", "100", "a", "Dr"),
                       line(kSalary, "Salaries", lines == 1 ? "100" : "99.99", "b", "Cr")};
        // The user holds every right, so a refusal here can come only from the entry itself.
        const SaveResult saved = InsertVoucher(e, kAll);
        QVERIFY(saved.failure.has_value());
        // QTEST compares with the named data column directly, which is why message, title, focus
        // and critical are not fetched above.
        QTEST(saved.failure->message, "message");
        QTEST(saved.failure->title, "title");
        QTEST(saved.failure->focus, "focus");
        QTEST(saved.failure->icon == MessageIcon::Critical, "critical");
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // Another workstation closes the working date this one has loaded, before the write or while the
    // write waits for the closing's locks: a voucher saved into that day, changed or deleted there, or
    // moved into it, is refused by name with nothing written, and still so once the settings follow
    // the book; dated on the new working date it is saved.
    void dayClosedMeanwhile_data() {
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("whileClosing");
        // Every kind is tried with all four writes after the day has closed, and with a save that
        // meets the closing halfway. The two rows after the loop cover a change and a delete
        // during the closing, for one kind each.
        for (const VoucherKind kind : allKinds()) {
            const QString name = str(kindInfo(kind).menuKey);
            for (const char* write : {"save", "edit", "delete", "move into"})
                QTest::addRow("%s, %s, closed before", qPrintable(name), write)
                    << kind << str(write) << false;
            QTest::addRow("%s, save, closing as it begins", qPrintable(name)) << kind << str("save") << true;
        }
        QTest::newRow("a change, closing as it begins") << VoucherKind::Journal << str("move into") << true;
        QTest::newRow("a delete, closing as it begins") << VoucherKind::BankPayment << str("delete") << true;
    }
    void dayClosedMeanwhile() {
        QFETCH(VoucherKind, kind);
        QFETCH(QString, write);
        QFETCH(bool, whileClosing);
        const QDate next = kWorking.addDays(1);
        VoucherEntry e = twoLines(kind);
        qint64 id = 0;
        if (write != str("save")) {
            // Moved into the closed day from a day before the first working date, never closed.
            e.date = write == str("move into") ? kWorking.addDays(-1) : kWorking;
            // The voucher has to be stored while its day is still open. For "move into" it is
            // dated 9 July first, and the entry is then redated to 10 July, the day about to
            // close.
            id = InsertVoucher(e, kAll).voucherId;
            QVERIFY(id != 0);
            e.date = kWorking;
            e.remarks = str("Changed");
        }
        // With no voucher stored the snapshot is an empty list. Otherwise it holds the stored rows
        // plus the voucher date, so a move that changed nothing but the date would still be
        // noticed.
        const QStringList before = count(str("SELECT COUNT(*) FROM Voucher"))
                                       ? storedLines(id) << voucherText(id, "VoucherDate")
                                       : QStringList();
        SaveResult late;
        // Everything is captured by reference, so the same attempt can be repeated later against
        // newer settings. The change count is read again on each run, which keeps a stale count
        // from causing the refusal.
        const auto run = [&] {
            late = write == str("save")     ? InsertVoucher(e, kAll)
                   : write == str("delete") ? DeleteCurrentVoucher(kind, id, kAll, changes(id))
                                            : UpdateVoucher(id, e, kAll, changes(id));
        };
        // The helper is given the write to run during the closing, or an empty function when the
        // write should come afterwards. It returns an empty text when the closing itself went
        // well.
        QCOMPARE(closedelsewhere::closeWorkingDate(m_session, whileClosing ? run : std::function<void()>()),
                 QString());
        if (!whileClosing)
            run();
        // The first pass checks the write made while this workstation still had the old date
        // loaded. The pass ends by loading the settings and writing again, so the second pass
        // checks the same entry with up-to-date settings.
        for (const bool followed : {false, true}) {
            QVERIFY(late.failure.has_value());
            // The flag tells the caller that its loaded working date was out of date. Once the
            // settings follow the book the entry is still refused, but there is no move left to
            // report.
            QCOMPARE(late.workingDateMoved, !followed);
            QCOMPARE(late.failure->message, closedelsewhere::refusal(kWorking, next));
            QCOMPARE(late.failure->focus, str("dtp_Date"));
            // A refused save leaves no voucher, while a refused edit, delete or move leaves the
            // one stored earlier.
            QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), write == str("save") ? 0 : 1);
            if (id)
                QCOMPARE(storedLines(id) << voucherText(id, "VoucherDate"), before);
            frame::LoadApplicationSettings();
            QCOMPARE(frame::AppSettings.WorkingDate, next);
            run();
        }
        // With the date moved to 11 July, the new working date, the same entry must go through,
        // which shows that the closed day was the only obstacle.
        if (write == str("save")) {
            e.date = next;
            const SaveResult saved = InsertVoucher(e, kAll);
            QVERIFY(saved.ok());
            QVERIFY(!saved.workingDateMoved);
        }
    }

    // Every line the windows' line entry refuses, every account their title and bank lists lack, and
    // what their boxes never let through, handed to the store with no window: the window's own
    // message and focus (an account typed with a fraction is not rounded to its neighbour, one no book
    // holds is named, half a surrogate pair is not stored merged with the next character), nothing
    // written, on a new voucher and on a change alike. Each line is "account|amount|side"; 0 in bank
    // keeps the entry's bank.
    void windowRefusalsHoldInTheStore_data() {
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("bank");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        using K = VoucherKind;
        const QString none, typed = str("txt_AccountNo");
        // Rounded, 120003.6 would become 120004, a real account, and the amount would be posted to
        // Salaries without a word. The refusal quotes the text as typed.
        QTest::newRow("cash, a fraction of an account")
            << K::CashPayment << QStringList{"120003.6|500", "120004|300"} << 0 << none
            << str("Account 120003.6 does not exist") << typed;
        QTest::newRow("journal, a fraction of an account")
            << K::Journal << QStringList{"120003.6|500|Dr", "120004|300|Cr", "120002|200|Cr"} << 0 << none
            << str("Account 120003.6 does not exist") << typed;
        QTest::newRow("bank, an account no book holds")
            << K::BankPayment << QStringList{"199999|500", "120004|300"} << 0 << none
            << str("Account 199999 does not exist") << typed;
        QTest::newRow("journal, an account past 32 bits")
            << K::Journal << QStringList{"99999999999999|500|Dr", "120004|500|Cr"} << 0 << none
            << str("Account 99999999999999 does not exist") << typed;
        // 2147483648 is one more than a signed 32-bit integer can hold, the first value that would
        // wrap if it were narrowed without a check.
        QTest::newRow("cash, the first account past 32 bits")
            << K::CashPayment << QStringList{"2147483648|500"} << 0 << none
            << str("Account 2147483648 does not exist") << typed;
        // 0xDC00 is the second half of a surrogate pair with no first half before it, so it is not
        // a valid character by itself.
        QTest::newRow("cash, half a surrogate pair in the remarks")
            << K::CashReceipt << QStringList{"120003|500"} << 0 << QString(QChar(0xDC00)) + str("rent")
            << str("The Remarks holds a character that can't be saved; please type it again.") << typed;
        const QString title = str("dbc_AccountTitle"), amount = str("txt_Amount");
        const QString noTitle = str("Account Title is Missing"), noAmount = str("Account Amount is Missing");
        // 120000 is the account the fixture's own accounts are placed under; such a heading is not
        // offered as a title, so it is refused as if none had been chosen.
        QTest::newRow("cash payment, a General account")
            << K::CashPayment << QStringList{"120000|10"} << 0 << none << noTitle << title;
        QTest::newRow("journal, a root account") << K::Journal << QStringList{"100000|10|Dr", "120003|10|Cr"}
                                                 << 0 << none << noTitle + str("...") << title;
        // The first line is valid and the second is not, so the checks must go on past the first
        // line.
        QTest::newRow("bank receipt, a discontinued account")
            << K::BankReceipt << QStringList{"120003|5", "120005|10"} << 0 << none << noTitle << title;
        // The contra row goes to the cash account already, so a cash voucher may not name it as a
        // line too. The journal has no contra row and accepts it.
        QTest::newRow("cash payment, the cash account itself")
            << K::CashPayment << QStringList{"120001|10"} << 0 << none << noTitle << title;
        QTest::newRow("cash receipt, no title chosen")
            << K::CashReceipt << QStringList{"|10"} << 0 << none << noTitle << title;
        // The cash line passes, and the refusal comes from the second line, whose side is blank
        // after the last bar.
        QTest::newRow("journal, the cash account is a line like any") // then the next check
            << K::Journal << QStringList{"120001|10|Cr", "120003|10|"} << 0 << none
            << str("Dr or Cr Amount Choice is Missing") << str("Cbo_DrorCr");
        QTest::newRow("journal, a side the list lacks")
            << K::Journal << QStringList{"120003|10|Cx", "120004|10|Cr"} << 0 << none
            << str("Dr or Cr Amount Choice is Missing") << str("Cbo_DrorCr");
        QTest::newRow("cash payment, an exponent")
            << K::CashPayment << QStringList{"120003|1e15"} << 0 << none << noAmount << amount;
        QTest::newRow("cash receipt, a capital exponent")
            << K::CashReceipt << QStringList{"120003|1E3"} << 0 << none << noAmount << amount;
        QTest::newRow("bank payment, letters after the digits")
            << K::BankPayment << QStringList{"120003|12abc"} << 0 << none << noAmount << amount;
        // Read as numbers, the two amounts would be equal and the journal would balance, so
        // nothing but the amount check can stop this one.
        QTest::newRow("journal, exponents on both sides")
            << K::Journal << QStringList{"120003|1e15|Dr", "120004|1e15|Cr"} << 0 << none
            << noAmount + str("...") << amount;
        QTest::newRow("cash payment, nothing at two decimals")
            << K::CashPayment << QStringList{"120003|0.004"} << 0 << none << noAmount << amount;
        QTest::newRow("cash payment, a negative amount")
            << K::CashPayment << QStringList{"120003|-5"} << 0 << none << noAmount << amount;
        // The amounts differ, 10 and 5; the repeated account alone makes the second line a
        // duplicate.
        QTest::newRow("cash payment, an account entered twice")
            << K::CashPayment << QStringList{"120003|10", "120003|5"} << 0 << none
            << str("This Account Name Transiction has Been Already Entered...") << title;
        // The line itself is valid, so the refusal comes from the bank in the header, which must
        // be an account that the bank list would offer.
        QTest::newRow("bank payment, a General bank")
            << K::BankPayment << QStringList{"120003|10"} << 120000 << none
            << str("Bank Account is Missing...") << str("dbc_BankAccount");
        QTest::newRow("bank receipt, a discontinued bank")
            << K::BankReceipt << QStringList{"120003|10"} << 120005 << none
            << str("Bank Account is Missing...") << str("dbc_BankAccount");
    }
    void windowRefusalsHoldInTheStore() {
        QFETCH(VoucherKind, kind);
        QFETCH(QStringList, lines);
        QFETCH(int, bank);
        QFETCH(QString, remarks);
        // The account is added for every row and discontinued right after, so both the line and
        // the bank rows can refer to 120005.
        fx::addAccount(120005, str("Old Rent"), 120000, false, {m_session});
        db::exec(str("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = 120005"));
        VoucherEntry e = entry(kind);
        if (bank != 0)
            e.bankAccountNo = bank;
        if (!remarks.isEmpty())
            e.remarks = remarks;
        for (const QString& text : lines) {
            // QStringList::value gives an empty text for a part that is not there, so "120003|500"
            // simply has no side. The title is the same filler on every line, so the expected
            // refusals rest on the account number and not on the title text.
            const QStringList cells = text.split(QLatin1Char('|'));
            e.lines << VoucherLine{cells.value(0), str("a title"), cells.value(1), cells.value(2), str("r")};
        }
        const SaveResult saved = InsertVoucher(e, kAll);
        QVERIFY(saved.failure.has_value());
        QTEST(saved.failure->message, "message");
        QTEST(saved.failure->focus, "focus");
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        // The detail rows are counted as well, so a refusal that left lines behind without their
        // voucher would show up.
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);

        // The same faulty entry is now tried as a change to a valid voucher. The stored rows are
        // compared before and after, because an update that removed the old lines before checking
        // the new ones would lose them.
        const SaveResult sound = InsertVoucher(twoLines(kind), kAll);
        QVERIFY(sound.ok());
        const QStringList before = storedLines(sound.voucherId);
        const SaveResult changed = UpdateVoucher(sound.voucherId, e, kAll, changes(sound.voucherId));
        QVERIFY(changed.failure.has_value());
        QTEST(changed.failure->message, "message");
        QCOMPARE(storedLines(sound.voucherId), before);
    }

    // A change keeps what its voucher already held: a line on an account discontinued since, saved
    // again as it was loaded, is no new choice from the list.
    void changeKeepsTheAccountsItHeld() {
        fx::addAccount(120005, str("Old Rent"), 120000, false, {m_session});
        VoucherEntry e = entry(VoucherKind::CashPayment, {line(120005, "Old Rent", "10", "r")});
        const SaveResult saved = InsertVoucher(e, kAll);
        QVERIFY(saved.ok());
        // The account is discontinued only after the voucher is stored; the other way round, the
        // insert would be refused and there would be nothing to change.
        db::exec(str("UPDATE Accounts SET Discontinue = 1 WHERE AccountNo = 120005"));
        e.remarks = str("Changed");
        // The voucher already holds a line on 120005, so this account stays allowed for it.
        QVERIFY(UpdateVoucher(saved.voucherId, e, kAll, changes(saved.voucherId)).ok());
        QCOMPARE(voucherText(saved.voucherId, "Description"), str("Changed"));
        // The very same entry as a new voucher has no earlier lines to lean on, so the
        // discontinued account is refused. value_or turns an unexpected success into an empty
        // message, which fails the comparison instead of reading an empty optional.
        QCOMPARE(InsertVoucher(e, kAll).failure.value_or(CheckFailure{}).message,
                 str("Account Title is Missing"));
    }

    void datesAtTheSessionEdges() {
        // The entry starts on the working date, 10 July, and then moves to the session's first
        // day, 1 July. Both ends of the allowed range are included.
        VoucherEntry e = twoLines(VoucherKind::CashPayment);
        QVERIFY(InsertVoucher(e, kAll).ok());
        e.date = QDate(2025, 7, 1);
        QVERIFY(InsertVoucher(e, kAll).ok());
    }

    void bankVoucherWithoutLines() {
        // Bank kinds may be saved without any line, while cash and journal vouchers are refused as
        // empty. With no working-date record for 3 July the link is stored as 0 and the save still
        // succeeds.
        VoucherEntry e = entry(VoucherKind::BankReceipt);
        e.date = QDate(2025, 7, 3); // no working-date record that day
        const SaveResult saved = InsertVoucher(e, kAll);
        QVERIFY(saved.ok());
        QCOMPARE(storedLines(saved.voucherId), QStringList());
        QCOMPARE(voucherText(saved.voucherId, "DailyBalancesID"), str("0"));
    }

    void numbering() {
        // Each prefix counts by itself, so after CP-1 and CP-2 the first receipt is CR-1 and the
        // first journal JV-1.
        QCOMPARE(InsertVoucher(twoLines(VoucherKind::CashPayment), kAll).voucherNo, str("CP-1"));
        QCOMPARE(InsertVoucher(twoLines(VoucherKind::CashPayment), kAll).voucherNo, str("CP-2"));
        QCOMPARE(InsertVoucher(twoLines(VoucherKind::CashReceipt), kAll).voucherNo, str("CR-1"));
        QCOMPARE(InsertVoucher(twoLines(VoucherKind::Journal), kAll).voucherNo, str("JV-1"));
        // The next number follows the highest one and not the count of vouchers, and the digits
        // are compared as a number: as text "CP-10" would sort before "CP-2" and the next would
        // not be 11.
        fx::addVoucher(m_session, str("CP-10"), kWorking, {});
        QCOMPARE(InsertVoucher(twoLines(VoucherKind::CashPayment), kAll).voucherNo, str("CP-11"));
        // Bank vouchers keep the number drawn at New.
        VoucherEntry bank = twoLines(VoucherKind::BankPayment);
        // No bank payment exists yet, so a number drawn at save time would be 1; getting BP-5
        // proves that the entry's own number was kept.
        bank.number = str("5");
        QCOMPARE(InsertVoucher(bank, kAll).voucherNo, str("BP-5"));
        // A new session starts again at 1.
        const int next =
            fx::addSession(str("Session 2026"), QDate(2026, 7, 1), QDate(2027, 6, 30), QDate(2026, 7, 1));
        // The new session brings its own working date, 1 July 2026, and the settings have to be
        // loaded again before an entry on that day is saved.
        frame::LoadApplicationSettings();
        VoucherEntry later = twoLines(VoucherKind::CashPayment);
        later.sessionId = next;
        later.date = QDate(2026, 7, 1);
        const SaveResult saved = InsertVoucher(later, kAll);
        QCOMPARE(saved.voucherNo, str("CP-1"));
        QCOMPARE(voucherText(saved.voucherId, "SessionID"), QString::number(next));
    }

    void numberTakenMeanwhile() {
        // The form showed 1 with its default remarks; another workstation saved CP-1 first.
        VoucherEntry e = entry(VoucherKind::CashPayment, {line(kRent, "Rent", "10", "CP.V.No. 1"),
                                                          line(kSalary, "Salaries", "5", "own")});
        // The remarks quote number 1 in the header and in the first line, so the test can see
        // whether renumbering touches either of them.
        e.remarks = str("CP.V.No. 1");
        // The fixture writes CP-1 straight into the table, which plays the part of the other
        // workstation.
        fx::addVoucher(m_session, str("CP-1"), kWorking, {});
        const SaveResult saved = InsertVoucher(e, kAll);
        QCOMPARE(saved.voucherNo, str("CP-2"));
        // The remarks are stored as they stand, and the window is told of the number saved.
        QCOMPARE(voucherText(saved.voucherId, "Description"), str("CP.V.No. 1"));
        QCOMPARE(storedLines(saved.voucherId),
                 (QStringList{"120003 10 Dr CP.V.No. 1", "120001 10 Cr CP.V.No. 1", "120004 5 Dr own",
                              "120001 5 Cr own"}));
        const frame::WriteAnswer answer = answerOf(saved, Write::Add);
        // Without a notice the comparison gets an empty text and fails with a readable message,
        // instead of reading an optional that holds nothing.
        QCOMPARE(answer.notice ? answer.notice->message : QString(),
                 str("V.No 1 was saved by another user meanwhile, so this voucher was saved as V.No 2."));
        // A bank voucher whose shown number was taken moves on rather than doubling it, and says so.
        fx::addVoucher(m_session, str("BR-1"), kWorking, {});
        // The entry shows number 1, which BR-1 has taken, so a bank voucher keeps its drawn number
        // only while that number is free.
        const SaveResult bank = InsertVoucher(twoLines(VoucherKind::BankReceipt), kAll);
        QCOMPARE(bank.voucherNo, str("BR-2"));
        QCOMPARE(answerOf(bank, Write::Add).notice ? answerOf(bank, Write::Add).notice->message : QString(),
                 str("V.No 1 was saved by another user meanwhile, so this voucher was saved as V.No 2."));
        // Saved under the number shown: no word.
        VoucherEntry next = twoLines(VoucherKind::CashPayment);
        // CP-1 and CP-2 are taken by now, so 3 is both the number shown and the next one free, and
        // there is nothing to tell the user.
        next.number = str("3");
        const SaveResult third = InsertVoucher(next, kAll);
        QCOMPARE(third.voucherNo, str("CP-3"));
        QVERIFY(!answerOf(third, Write::Add).notice);
    }

    void quotesStayAsTyped() {
        VoucherEntry e = twoLines(VoucherKind::CashReceipt);
        // An apostrophe ends a text literal in SQL, so the remarks must come back neither cut
        // short nor with the quote doubled.
        e.remarks = str("Ali's share");
        const SaveResult saved = InsertVoucher(e, kAll);
        QCOMPARE(voucherText(saved.voucherId, "Description"), str("Ali's share"));
    }

    void updateRewritesEveryLine_data() {
        QTest::addColumn<VoucherKind>("kind");
        QTest::newRow("cash payment") << VoucherKind::CashPayment;
        QTest::newRow("bank receipt") << VoucherKind::BankReceipt;
    }
    void updateRewritesEveryLine() {
        QFETCH(VoucherKind, kind);
        VoucherEntry e = twoLines(kind);
        // There is no working-date record for 4 July, so the voucher starts with link 0 and the
        // update below has something to fill in.
        e.date = QDate(2025, 7, 4);
        const SaveResult saved = InsertVoucher(e, kAll);
        QVERIFY(saved.ok());
        QCOMPARE(voucherText(saved.voucherId, "DailyBalancesID"), str("0"));
        // One line replaces two, which shows whether rows of the old voucher stay behind after the
        // update.
        e.lines = {line(kSalary, "Salaries", "75", "changed")};
        e.date = kWorking;
        e.remarks = str("Edited");
        // The number in the entry is ignored on a change: the voucher keeps the one it was saved
        // under, both in the result and in the table.
        e.number = str("99");
        const SaveResult updated = UpdateVoucher(saved.voucherId, e, kAll, changes(saved.voucherId));
        QVERIFY(updated.ok());
        QCOMPARE(updated.voucherNo, saved.voucherNo);
        QCOMPARE(voucherText(saved.voucherId, "VoucherNo"), saved.voucherNo);
        QCOMPARE(voucherText(saved.voucherId, "SessionID"), QString::number(m_session));
        QCOMPARE(voucherText(saved.voucherId, "Description"), str("Edited"));
        // One line and its contra row make two; any remainder of the old four rows would raise the
        // count.
        QCOMPARE(storedLines(saved.voucherId).size(), 2);
        // The side depends on the kind, Cr for the bank receipt and Dr for the cash payment, so
        // either is accepted here.
        QVERIFY(storedLines(saved.voucherId).contains(str("120004 75 Cr changed")) ||
                storedLines(saved.voucherId).contains(str("120004 75 Dr changed")));
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE AccountNo = ?"), {kRent}), 0);
        // The new day's working-date record, for every kind.
        QCOMPARE(voucherText(saved.voucherId, "DailyBalancesID").toLongLong(),
                 count(str("SELECT DailyBalancesID FROM DailyBalances WHERE DailyDate = ?"), {kWorking}));
        // The comparison above would also pass if both values were 0, so the link has to be shown
        // to be a real one.
        QVERIFY(voucherText(saved.voucherId, "DailyBalancesID").toInt() != 0);
    }

    void deleteRemovesVoucherAndLines() {
        const SaveResult first = InsertVoucher(twoLines(VoucherKind::CashPayment), kAll);
        const SaveResult second = InsertVoucher(twoLines(VoucherKind::CashPayment), kAll);
        QCOMPARE(
            DeleteCurrentVoucher(VoucherKind::CashPayment, first.voucherId, kAll, changes(first.voucherId))
                .refusal,
            Refusal::None);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {first.voucherId}), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {first.voucherId}), 0);
        // Deleting the first voucher must leave the second one's two lines and two contra rows
        // alone.
        QCOMPARE(storedLines(second.voucherId).size(), 4);
        // A second delete of the same voucher reports Missing instead of None, so the caller can
        // tell that there was nothing left to delete.
        QCOMPARE(
            DeleteCurrentVoucher(VoucherKind::CashPayment, first.voucherId, kAll, changes(first.voucherId))
                .refusal,
            Refusal::Missing);
        // The highest number freed is given again.
        QCOMPARE(
            DeleteCurrentVoucher(VoucherKind::CashPayment, second.voucherId, kAll, changes(second.voucherId))
                .refusal,
            Refusal::None);
        // Both vouchers are gone, so no CP number remains in the session and counting starts again
        // at 1.
        QCOMPARE(InsertVoucher(twoLines(VoucherKind::CashPayment), kAll).voucherNo, str("CP-1"));
    }

    void refusedWritesChangeNothing_data() {
        QTest::addColumn<bool>("posted");
        QTest::addColumn<int>("employee");
        QTest::addColumn<Refusal>("refusal");
        // The user has every right here, so the refusal comes from the posted state alone.
        QTest::newRow("posted voucher") << true << kAll << Refusal::ReadOnly;
        QTest::newRow("no edit or delete right") << false << kAddOnly << Refusal::NoRight;
        // A code without a log-in gives the same answer as a log-in without the right; only a
        // disabled log-in has an answer of its own.
        QTest::newRow("unknown user") << false << 99 << Refusal::NoRight;
        QTest::newRow("disabled user") << false << kDisabled << Refusal::Disabled;
    }
    void refusedWritesChangeNothing() {
        QFETCH(bool, posted);
        QFETCH(int, employee);
        QFETCH(Refusal, refusal);
        // The fixture writes the voucher directly, because the store creates vouchers unposted and
        // this test needs a posted one as well. Its signed amounts, 40 and -40, add up to zero.
        const qint64 id = fx::addVoucher(m_session, str("CP-3"), kWorking,
                                         {{kRent, db::Currency::fromString(str("40")), str("x")},
                                          {kCash, db::Currency::fromString(str("-40")), str("x")}},
                                         posted);
        const QStringList before = storedLines(id);
        VoucherEntry e = twoLines(VoucherKind::CashPayment);
        e.remarks = str("Changed");
        // The entry is valid in itself, so the refusal can come only from the voucher's state or
        // the user. The delete below must be refused for the same reason, with the rows compared
        // after each attempt.
        const SaveResult updated = UpdateVoucher(id, e, employee, changes(id));
        QCOMPARE(updated.refusal, refusal);
        QVERIFY(!updated.ok());
        QCOMPARE(storedLines(id), before);
        QVERIFY(voucherText(id, "Description") != str("Changed"));
        QCOMPARE(DeleteCurrentVoucher(VoucherKind::CashPayment, id, employee, changes(id)).refusal, refusal);
        QCOMPARE(storedLines(id), before);
    }

    // A new voucher is written only for an enabled log-in that may add; a refusal spends no number.
    void insertRechecksTheUser_data() {
        QTest::addColumn<int>("employee");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("add right") << kAddOnly << Refusal::None;
        // The rights to edit and delete do not include the right to add, so this log-in is refused
        // although it could change a voucher already stored.
        QTest::newRow("edit and delete only") << kNoAdd << Refusal::NoRight;
        QTest::newRow("disabled user") << kDisabled << Refusal::Disabled;
        QTest::newRow("unknown user") << 99 << Refusal::NoRight;
    }
    void insertRechecksTheUser() {
        QFETCH(int, employee);
        QFETCH(Refusal, refusal);
        // One kind is taken from each of the cash, journal and bank groups, so the check on the
        // user is tried in every group.
        for (const VoucherKind kind :
             {VoucherKind::CashPayment, VoucherKind::Journal, VoucherKind::BankReceipt}) {
            const SaveResult saved = InsertVoucher(twoLines(kind), employee);
            QCOMPARE(saved.refusal, refusal);
            QCOMPARE(saved.ok(), refusal == Refusal::None);
        }
        // A permitted user leaves one voucher for each of the three kinds, a refused one leaves
        // none.
        const int written = refusal == Refusal::None ? 3 : 0;
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), written);
        if (refusal != Refusal::None) {
            QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
            // Had the refused attempts used up a number, this voucher would come out higher than
            // CP-1.
            QCOMPARE(InsertVoucher(twoLines(VoucherKind::CashPayment), kAll).voucherNo, str("CP-1"));
        }
    }

    void amountsRoundToCents() {
        // Halves go to the even cent: 0.125 -> 0.12, 0.375 -> 0.38; the journal then balances exactly.
        const VoucherEntry e = entry(VoucherKind::Journal, {line(kRent, "Rent", "0.125", "a", "Dr"),
                                                            line(kSalary, "Salaries", "0.375", "b", "Dr"),
                                                            line(kBank, "Bank Alfa", "0.5", "c", "Cr")});
        // The balance holds on the rounded amounts: 0.12 and 0.38 make 0.50 Dr against 0.50 Cr.
        // Rounding halves up would give 0.13 and 0.38, a cent too much, and the journal would be
        // refused.
        const SaveResult saved = InsertVoucher(e, kAll);
        QVERIFY(saved.ok());
        QCOMPARE(storedLines(saved.voucherId),
                 (QStringList{"120003 0.12 Dr a", "120004 0.38 Dr b", "120002 0.5 Cr c"}));
        // The third decimal is above a half cent here, 12.3456, so it rounds up to 12.35 under any
        // common rule.
        QCOMPARE(lineAmount(str("12.3456")), db::Currency::fromString(str("12.35")));
        // A text that is not plainly a number is no amount, not the number it begins with.
        QCOMPARE(lineAmount(str("12.3456abc")), db::Currency());
        QCOMPARE(lineAmount(str("1e15")), db::Currency());
        QCOMPARE(lineAmount(str("")), db::Currency());
    }

    void unbalancedJournalUpdateRefused() {
        VoucherEntry e = twoLines(VoucherKind::Journal);
        const SaveResult saved = InsertVoucher(e, kAll);
        const QStringList before = storedLines(saved.voucherId);
        // The debit becomes 500.01 against credits of 300 and 200. The check has to come before
        // the stored lines are replaced, or the old balanced journal would be lost.
        e.lines[0].amount = str("500.01");
        const SaveResult updated = UpdateVoucher(saved.voucherId, e, kAll, changes(saved.voucherId));
        QVERIFY(updated.failure.has_value());
        QCOMPARE(updated.failure->message, str("Total Debit And Total Credit Amount Must Be Equal..."));
        QCOMPARE(storedLines(saved.voucherId), before);
    }

    // The line entry never lets a zero amount into the grid; should one arrive, the store refuses it
    // as the line entry does and nothing is written.
    void zeroLineRefusedByThePostingPath() {
        VoucherEntry e = twoLines(VoucherKind::CashPayment);
        // The first line stays valid while 0.001 becomes zero at two decimals. One bad line
        // refuses the whole voucher, so the good line must not be stored either.
        e.lines[1].amount = str("0.001");
        const SaveResult saved = InsertVoucher(e, kAll);
        QVERIFY(saved.failure.has_value());
        QCOMPARE(saved.failure->message, str("Account Amount is Missing"));
        QCOMPARE(saved.failure->focus, str("txt_Amount"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), 0);
        const SaveResult first = InsertVoucher(twoLines(VoucherKind::CashPayment), kAll);
        e.lines[1].amount = str("");
        const SaveResult update = UpdateVoucher(first.voucherId, e, kAll, changes(first.voucherId));
        QVERIFY(update.failure.has_value());
        // The four rows are the two lines and their cash contra rows from before the refused
        // change. The number CP-1 checked below shows that the refused save had used none up.
        QCOMPARE(storedLines(first.voucherId).size(), 4);
        QCOMPARE(first.voucherNo, str("CP-1"));
    }

    void earlierSessionBankVoucherKeepsToItsDays() {
        // This session ends on 30 June 2025, the day before the one made in init begins, so a date
        // belongs to one or the other.
        const int old = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                       QDate(2024, 7, 1), false);
        frame::LoadApplicationSettings();
        const qint64 id = fx::addVoucher(old, str("BP-1"), QDate(2025, 6, 1), {});
        VoucherEntry e = twoLines(VoucherKind::BankPayment);
        e.date = QDate(2025, 6, 2);
        QVERIFY(UpdateVoucher(id, e, kAll, changes(id)).ok());
        // The entry carries the id of the session made in init, yet the voucher stays in the
        // session it was stored under.
        QCOMPARE(voucherText(id, "SessionID"), QString::number(old));
        e.date = QDate(2025, 7, 2); // inside the current session, past the voucher's own
        // 2 July comes before the working date and would suit a new voucher, but the upper limit
        // here is the end of the voucher's own session, 30 June, so it is refused as too late.
        const SaveResult refused = UpdateVoucher(id, e, kAll, changes(id));
        QVERIFY(refused.failure.has_value());
        QCOMPARE(refused.failure->message, str("Entry Date Can't Greater then Current Date..."));
    }
};

// The macro makes a main with a core application and no windows. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVoucherStore)
#include "tst_voucherstore.moc"
