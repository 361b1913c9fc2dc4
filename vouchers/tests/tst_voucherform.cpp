// The voucher form driven as a person would: through its named controls, with the message boxes
// answered by the recorder.
#include "frame/MainWindowServices.h"
#include "frame/core/AppSettings.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Clock.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"
#include "tests/support/Fixture.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/Rights.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"
#include "vouchers/VoucherForm.h"
#include "vouchers/core/VoucherLines.h"
#include "vouchers/tests/StoredLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vouchers;
using voucherstest::storedLines;
namespace fx = testsupport::fixture;
using testsupport::count;
using testsupport::FormServices;
using testsupport::MsgBoxRecorder;

// QTest::addColumn and QFETCH keep their values in a QVariant, so the enum has to be a known
// metatype before a data row can carry a kind. The macro specialises a Qt template, which is why
// it stands outside the namespaces and names the type in full.
Q_DECLARE_METATYPE(vouchers::VoucherKind)

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// init() creates the other four accounts; this one it merely writes into gen_AppConfig as the cash
// account.
constexpr int kCash = 120001;
constexpr int kBank = 120002;
constexpr int kRent = 510001;
constexpr int kSalary = 510002;
constexpr int kPower = 510003;
// Serves as the fixed clock's day and as the session's working date. It lies nine days into the
// session that starts on 1 July 2025, so a shift of +1 is a late entry and a shift of -100 gives 1
// April 2025, before the session.
const QDate kWorking(2025, 7, 10);

// Searches the whole widget tree for a child with both this type and this object name; the right
// name on another type counts as missing. A miss ends the run through qFatal, so callers may use
// the result without a null check.
template <typename T> T* control(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(str(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// QPushButton::click() does nothing on a disabled button. A click that came too early therefore
// shows up later, as an unchanged mode or row count, not at the click itself.
QPushButton* button(QWidget* form, const char* name) {
    return control<QPushButton>(form, name);
}

// Reads the first QLabel found under the status bar, so another label placed ahead of it there
// would be read instead. The text has the form Record:position/count, with 0/0 for an empty browse
// set.
QString statusText(QWidget* form) {
    return control<QStatusBar>(form, "stb_Message")->findChild<QLabel*>()->text();
}

// Turns each grid row into one string, leaving out column 0. A cell without an item becomes an
// empty piece, so the number of bars stays the same: a cash line with no remark reads
// "510001|Rent|10|", a journal line "510001|Rent|12.5|Dr|JV.No. 1".
QStringList gridRows(QWidget* form) {
    auto* grid = control<QTableWidget>(form, "Grid");
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows << cells.join(str("|"));
    }
    return rows;
}

// Debits less credits over every line of the book: nil when the ledger balances.
db::Currency ledgerDifference() {
    // SUM over no rows is NULL, which COALESCE turns into 0, so an empty book counts as balanced.
    // A debit of 500 with credits of 300 and 200 gives 500 - 300 - 200 = 0; a side other than 'Dr'
    // is subtracted.
    return db::Currency::fromVariant(db::scalar(str("SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount "
                                                    "ELSE -Amount END), 0) FROM VoucherDetails")));
}

// Looks the number up without regard to the session, so it suits tests where that number occurs
// once in the book. Callers require an id above 0 before they rely on it.
qint64 voucherId(const QString& voucherNo) {
    return db::scalar(str("SELECT VoucherID FROM Voucher WHERE VoucherNo = ?"), {voucherNo}).toLongLong();
}

} // namespace

// The tests share one pattern: a MsgBoxRecorder is set up, open() shows the form, named controls
// are worked, and then both the form and the database are checked. cmd_New has two roles, starting
// an entry while browsing and saving it in New or Edit mode; cmd_Close likewise cancels an open
// entry. QTest calls init() and cleanup() around each data row, so a row starts from a freshly
// prepared book and leaves no voucher window behind.
class TestVoucherForm : public QObject {
    Q_OBJECT

    int m_session = 0;
    // Holds the "printed" folder that the report setting points to. QTemporaryDir removes it with
    // its contents when the test object is destroyed.
    QTemporaryDir m_dir;

    // Replaces the login of employee 0 with one whose rights repeat the given letter five times,
    // so "Q" is stored from "QQQQQ". Only the first character of the argument is read. Because the
    // old row is deleted first, the method can also be called while a form is open, as
    // writesRecheckTheUser() does.
    void grant(const char* letter) {
        db::exec(str("DELETE FROM LoginInfo WHERE EmployeeCode = 0"));
        testsupport::rights::addLogin(0, testsupport::rights::stored(QString(5, QLatin1Char(letter[0]))));
    }

    // Opens the kind's form and lets its first activation run; null when it closed itself.
    VoucherForm* open(VoucherKind kind) {
        // The form is created without a parent and handed to the caller, who closes it; cleanup()
        // deletes one that is still around.
        auto* form = new VoucherForm(kind);
        // A form that fails its start checks may be deleted while the wait below runs. The
        // QPointer then turns null, where the plain pointer would dangle.
        QPointer<VoucherForm> guard(form);
        // Activation follows from the event loop after show(), so the wait has three ways to end
        // before its ten seconds: the form is deleted, has activated, or has been hidden again.
        form->show();
        (void)QTest::qWaitFor([&guard] { return !guard || guard->activated() || !guard->isVisible(); },
                              10000);
        // A form that closed itself may still be waiting for its deferred deletion. Delivering
        // those events now lets the guard show its final state before it is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard && guard->activated() ? guard.data() : nullptr;
    }

    // Fills the entry strip and presses Add. An empty side leaves the Dr/Cr box as it stands,
    // which is what the cash and bank tests want; an empty remark leaves the line to take the
    // form's default. Whether the line was accepted is for the caller to check in the grid or the
    // recorder.
    void typeLine(VoucherForm* form, int account, const QString& amount, const QString& side = {},
                  const QString& remarks = {}) {
        auto* number = control<QLineEdit>(form, "txt_AccountNo");
        number->setFocus();
        number->clear();
        // Key events are used here and for the amount because they pass through the box's input
        // filter and emit textEdited, neither of which setText() does.
        QTest::keyClicks(number, QString::number(account));
        auto* amountBox = control<QLineEdit>(form, "txt_Amount");
        amountBox->clear();
        QTest::keyClicks(amountBox, amount);
        if (!side.isEmpty())
            control<QComboBox>(form, "Cbo_DrorCr")->setCurrentText(side);
        auto* remark = control<QLineEdit>(form, "txt_RemarksDetail");
        // Set on each call, even when empty, so that a remark from an earlier line can't carry
        // over into this one.
        remark->setText(remarks);
        button(form, "cmd_AddEntry")->click();
    }

    // A new voucher of the kind with the given lines (account, amount[, side]), saved.
    void enterVoucher(VoucherForm* form, const QList<QStringList>& lines) {
        // The same button is pressed twice in this helper: here it starts the entry, and after the
        // lines it saves it.
        button(form, "cmd_New")->click();
        QCOMPARE(form->mode(), frame::RecordMode::New);
        // QStringList::value() returns an empty string past the end of the list, so {"510001",
        // "500"} gives a line with no side and no remark of its own.
        for (const QStringList& l : lines)
            typeLine(form, l[0].toInt(), l[1], l.value(2), l.value(3));
        button(form, "cmd_New")->click();
    }

private Q_SLOTS:
    // Runs once, before the first test. A failed check here makes QTest skip the test functions,
    // so none of them prints without the temporary folder. The "printed" folder itself isn't
    // created here; printing() counts the files that appear in it.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QSettings(str("Munaro"), str("Accounts"))
            .setValue(str("Reports/PdfFolder"), m_dir.filePath(str("printed")));
    }

    // Builds the book in order of dependence: schema, clock, session, the accounts that belong to
    // the session, the configuration that names accounts, and the rights. The application settings
    // are loaded last, once those rows are in place. Tests that need other rights or fewer rows
    // change them afterwards, before they open the form.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // With the clock fixed at 9:30 on the working date, checks such as "Entry Date Can't
        // Greater then Current Date" give the same result on whatever day the tests run. cleanup()
        // takes the fixed time away again.
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 30)));
        m_session = fx::addSession(str("Session 2025"), QDate(2025, 7, 1), QDate(2026, 6, 30), kWorking);
        // The bank account sits under 120000, the group that gen_AppConfig names as BankAccount
        // below. The three expense accounts sit under 500000, outside that group.
        fx::addAccount(kBank, str("Bank Alfa"), 120000, false, {m_session});
        fx::addAccount(kRent, str("Rent"), 500000, false, {m_session});
        fx::addAccount(kSalary, str("Salaries"), 500000, false, {m_session});
        fx::addAccount(kPower, str("Electricity"), 500000, false, {m_session});
        // Cash names one account, 120001, while BankAccount names a parent, 120000. Cash vouchers
        // thus have a fixed contra account, and bank vouchers let the user choose one.
        db::exec(str("UPDATE gen_AppConfig SET Cash = ?, BankAccount = ?"), {kCash, 120000});
        // Object numbers are handed out from 1 in the order of allKinds(), each with the menu key
        // of its kind.
        int object = 1;
        for (const VoucherKind kind : allKinds())
            testsupport::rights::addObject(object++, str(kindInfo(kind).menuKey));
        // Q is the letter that enables New, Edit, Delete and Print, as rightsAndPostedVouchers()
        // checks, so tests that don't deal with rights aren't held up by them.
        grant("Q");
        frame::LoadApplicationSettings();
    }
    // QTest also calls this after a failed check, when the test function has returned early and
    // its form may still be open.
    void cleanup() {
        db::clock::setFixed({});
        // A form a failed check left open (in an entry it refuses to close) goes with the test.
        QList<QPointer<QWidget>> left;
        // The windows are gathered first and deleted in a second loop, because a deletion changes
        // the list of top-level widgets. QPointers are kept since deleting one window can take
        // another with it; deleting the null pointer that remains is harmless.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<VoucherForm*>(w) || w->objectName() == str("frm_SearchWindowAccounts"))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        // Forms closed in the normal way may still be queued for deletion. They go now, so that
        // the next row doesn't find them among the top-level windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { db::closeShared(); }

    // Each kind writes its lines with their contra lines on the sides and in the order it keeps.
    void kindsWriteTheirLines_data() {
        // The column names and types have to match the QFETCH calls in kindsWriteTheirLines(). The
        // expected strings follow storedLines(): account, amount, side and remark, in stored
        // order.
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QString>("voucherNo");
        QTest::addColumn<QStringList>("expected");
        // Each entered line is followed at once by its contra line on the cash account, with the
        // same amount and remark on the other side. A payment debits the entered account and a
        // receipt credits it.
        QTest::newRow("cash payment") << VoucherKind::CashPayment << "CP-1"
                                      << QStringList{"510001 500 Dr CP.V.No. 1", "120001 500 Cr CP.V.No. 1",
                                                     "510002 300 Dr Advance", "120001 300 Cr Advance"};
        QTest::newRow("cash receipt") << VoucherKind::CashReceipt << "CR-1"
                                      << QStringList{"510001 500 Cr CR.V.No. 1", "120001 500 Dr CR.V.No. 1",
                                                     "510002 300 Cr Advance", "120001 300 Dr Advance"};
        // A journal has no contra lines, so the entered ones must balance by themselves: 500 debit
        // against 300 + 200 credit.
        QTest::newRow("journal") << VoucherKind::Journal << "JV-1"
                                 << QStringList{"510001 500 Dr JV.No. 1", "510002 300 Cr Advance",
                                                "510003 200 Cr JV.No. 1"};
        // For a bank receipt the contra line comes before the entered one. Its remark opens with
        // the title of the other account, so the bank's line for Rent reads "Rent ~ BR.V.No. 1".
        QTest::newRow("bank receipt")
            << VoucherKind::BankReceipt << "BR-1"
            << QStringList{"120002 500 Dr Rent ~ BR.V.No. 1", "510001 500 Cr BR.V.No. 1",
                           "120002 300 Dr Salaries ~ Advance", "510002 300 Cr Advance"};
        // A bank payment puts the contra line after the entered one, unlike the receipt, but
        // builds the bank's remark in the same way.
        QTest::newRow("bank payment")
            << VoucherKind::BankPayment << "BP-1"
            << QStringList{"510001 500 Dr BP.V.No. 1", "120002 500 Cr Rent ~ BP.V.No. 1",
                           "510002 300 Dr Advance", "120002 300 Cr Salaries ~ Advance"};
    }
    void kindsWriteTheirLines() {
        QFETCH(VoucherKind, kind);
        QFETCH(QString, voucherNo);
        QFETCH(QStringList, expected);
        MsgBoxRecorder box;
        VoucherForm* form = open(kind);
        QVERIFY(form);
        // The book has no vouchers yet, so browsing starts on an empty set.
        QCOMPARE(statusText(form), str("Record:0/0"));
        button(form, "cmd_New")->click();
        const bool bank = kind == VoucherKind::BankReceipt || kind == VoucherKind::BankPayment;
        // A new bank voucher starts on its bank account, emptied for the choice.
        QCOMPARE(QApplication::focusWidget(), bank ? form->findChild<QWidget*>(str("dbc_BankAccount"))
                                                   : form->findChild<QWidget*>(str("txt_AccountNo")));
        // The bank list was emptied by New, and the contra lines need an account, so it is chosen
        // before the lines are typed.
        if (bank)
            control<ui::DataCombo>(form, "dbc_BankAccount")->setBoundText(kBank);
        // The new entry is already counted as a record before it is saved, hence 1/1 and not 0/0.
        QCOMPARE(statusText(form), str("Record:1/1"));
        QCOMPARE(control<QLineEdit>(form, "txt_VNo")->text(), str("1"));
        // The captions show the second role of the two buttons: while an entry is open, cmd_New
        // saves and cmd_Close cancels.
        QCOMPARE(button(form, "cmd_New")->text(), str("&Save"));
        QCOMPARE(button(form, "cmd_Close")->text(), str("&Cancel"));
        QVERIFY(!button(form, "cmd_Search")->isEnabled());
        // The first line takes the default remark, the second its own; the journal adds a third.
        control<QLineEdit>(form, "txt_RemarksDetail")->clear();
        typeLine(form, kRent, str("500"), kind == VoucherKind::Journal ? str("Dr") : QString(), QString());
        // The blanks around the remark are typed on purpose: the stored lines expect "Advance"
        // without them.
        typeLine(form, kSalary, str("300"), kind == VoucherKind::Journal ? str("Cr") : QString(),
                 str(" Advance "));
        // Brings the credits to 300 + 200 = 500, equal to the debit; without it the journal would
        // be refused as unbalanced.
        if (kind == VoucherKind::Journal)
            typeLine(form, kPower, str("200"), str("Cr"), QString());
        button(form, "cmd_New")->click();
        // An empty list proves that no message box appeared from the opening of the form up to and
        // including the save.
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = voucherId(voucherNo);
        QVERIFY(id > 0);
        QCOMPARE(storedLines(id), expected);
        // After the save the form stays on the voucher just written, which is also the one record
        // of the browse set.
        QCOMPARE(form->navigation().CurrentKey, id);
        QCOMPARE(statusText(form), str("Record:1/1"));
        // The contra lines stay out of the grid.
        QCOMPARE(gridRows(form).size(), kind == VoucherKind::Journal ? 3 : 2);
        // Holds for the cash and bank kinds because of their contra lines, and for the journal
        // because its own lines balance.
        QCOMPARE(ledgerDifference(), db::Currency());
        form->close();
    }

    // Another workstation holds the voucher numbering past the lock wait: the save says so in one
    // sentence, writes nothing and keeps the entry; saved once the other is done.
    void lockWaitSaysItOnce() {
        // A copy of the settings in use, with the lock wait cut to 300 ms so that the refused save
        // returns quickly. The shared connection is reopened with it before the form is created.
        db::ConnectionSettings settings = testsupport::lastSettings();
        settings.lockWaitMs = 300;
        db::openShared(settings);
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::CashPayment);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        typeLine(form, kRent, str("500"));
        // Taken after New and after the line is typed, so that the save is the step that meets the
        // held numbering.
        testsupport::HeldNumbering other(str("Voucher"), str("VoucherID"));
        button(form, "cmd_New")->click(); // Save
        // Released before the checks, so that the second save below can take a number.
        other.release();
        // Comparing the whole list, not the last text, is what proves that the message came once.
        QCOMPARE(box.texts(), QStringList{db::busyMessage()});
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(gridRows(form).size(), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        box.clear();
        // Nothing is typed again: the entry kept by the refused save is complete enough to be
        // stored as it stands.
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 1);
        form->close();
    }

    // "emptied" names the table cleared before the form opens. An empty message stands for a form
    // that must open without complaint.
    void startChecksStopTheForm_data() {
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        // The messages are compared letter for letter, so their spelling here has to follow the
        // form's.
        const QString noSession =
            str("No Accounting Session is Strarted. Please First Strart A New Session.");
        const QString noDate = str("No Accounting Date is Strarted. Please First Strart A New Date.");
        const QString noUnit =
            str("No Business Unit is Defined. Please First Make At least one Business Unit.");
        QTest::newRow("cash, no session") << VoucherKind::CashPayment << "SessionInfo" << noSession;
        QTest::newRow("journal, no session") << VoucherKind::Journal << "SessionInfo" << noSession;
        QTest::newRow("bank, no session") << VoucherKind::BankReceipt << "SessionInfo" << noSession;
        QTest::newRow("bank, no working date") << VoucherKind::BankPayment << "DailyBalances" << noDate;
        // The counterpart to the row above: without a working date a bank form refuses to start,
        // while a cash form opens.
        QTest::newRow("cash, no working date") << VoucherKind::CashReceipt << "DailyBalances" << QString();
        QTest::newRow("bank, no business unit")
            << VoucherKind::BankReceipt << "gen_BusinessUnitsInfo" << noUnit;
    }
    void startChecksStopTheForm() {
        QFETCH(VoucherKind, kind);
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        if (emptied == str("SessionInfo")) {
            // The two balance tables are emptied before SessionInfo, so that no balance row is
            // left referring to a session that is gone.
            for (const char* table : {"SessionBalances", "DailyBalances", "SessionInfo"})
                db::exec(str("DELETE FROM ") + str(table));
        } else {
            db::exec(str("DELETE FROM ") + emptied);
        }
        MsgBoxRecorder box;
        VoucherForm* form = open(kind);
        QCOMPARE(box.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // open() returns null for a form that closed itself, so a refusal needs both the message
        // and the missing form.
        QCOMPARE(form != nullptr, message.isEmpty());
        if (form)
            form->close();
    }

    // The kind's checks in its order: the first that fails is the one the user hears of.
    void saveChecksInTheKindsOrder_data() {
        // Several rows break two rules at once, and the message expected tells which check comes
        // first. A row with one fault shows that its check works at all.
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<int>("dayShift"); // from the working date; -100 is before the session
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<bool>("clearLists");
        QTest::addColumn<QString>("message");
        const QString late = str("Entry Date Can't Greater then Current Date...");
        const QString early = str("Entry Date Can't Less Than Current Session Start Date...");
        // The entry is both a day late and without lines. A cash voucher reports the date, so its
        // date check comes before the check for empty detail.
        QTest::newRow("cash, late and empty") << VoucherKind::CashPayment << 1 << false << false << late;
        QTest::newRow("cash, empty") << VoucherKind::CashReceipt << 0 << false << false
                                     << str("Sorry, Empty Detail Of Voucher Not Allowed....");
        // 100 days before 10 July 2025 is 1 April 2025, ahead of the session start on 1 July.
        QTest::newRow("cash, before the session")
            << VoucherKind::CashPayment << -100 << true << false << early;
        // The journal turns the order round: with one debit of 100 and a date a day ahead, it is
        // the missing balance that is reported.
        QTest::newRow("journal, unbalanced and late")
            << VoucherKind::Journal << 1 << true << false
            << str("Total Debit And Total Credit Amount Must Be Equal...");
        // Both lists are emptied, and the business unit is asked for before the bank account.
        QTest::newRow("bank, no unit and no bank")
            << VoucherKind::BankReceipt << 0 << true << true << str("Please Select The Business Unit");
        QTest::newRow("bank, late") << VoucherKind::BankPayment << 1 << true << false << late;
    }
    void saveChecksInTheKindsOrder() {
        QFETCH(VoucherKind, kind);
        QFETCH(int, dayShift);
        QFETCH(bool, withLines);
        QFETCH(bool, clearLists);
        QFETCH(QString, message);
        MsgBoxRecorder box;
        VoucherForm* form = open(kind);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        // The bank account is set in either case: to kBank when the row tests something else, or
        // to an empty value when the row is about the missing choice.
        if (kind == VoucherKind::BankReceipt || kind == VoucherKind::BankPayment)
            control<ui::DataCombo>(form, "dbc_BankAccount")
                ->setBoundText(clearLists ? QVariant() : QVariant(kBank));
        if (clearLists)
            control<ui::DataCombo>(form, "dbc_BusinessUnit")->setBoundText(QVariant());
        control<QDateEdit>(form, "dtp_Date")->setDate(kWorking.addDays(dayShift));
        // A single line is enough for the cash and bank kinds, whose contra line balances it. For
        // the journal the same line leaves 100 debit against nothing.
        if (withLines)
            typeLine(form, kRent, str("100"), kind == VoucherKind::Journal ? str("Dr") : QString());
        // Taken before the save so that the refusal can be shown to leave the entered lines
        // untouched.
        const QStringList before = gridRows(form);
        button(form, "cmd_New")->click();
        // One message, although several rows have two faults: the save stops at the first check
        // that fails.
        QCOMPARE(box.texts(), QStringList{message});
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(gridRows(form), before);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        // Cancelling an entry asks first, and the form won't close while the entry is open, so the
        // answer is set before cmd_Close is pressed.
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Close")->click(); // cancel the entry
        form->close();
    }

    // The number shown at New is a proposal: a cash voucher takes the next free one when it is saved
    // and says so, its remarks kept as they stand; each kind and session counts on its own.
    void numberingAcrossKindsAndSessions() {
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::CashPayment);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        QCOMPARE(control<QLineEdit>(form, "txt_VNo")->text(), str("1"));
        QCOMPARE(control<QLineEdit>(form, "txt_RemarksMaster")->text(), str("CP.V.No. 1"));
        // Another workstation saves CP-1 meanwhile; CR-1 of this session and CP-5 of another don't count.
        fx::addTransfer(m_session, str("CP-1"), kWorking, kRent, kCash, db::Currency::fromString(str("10")));
        // A cash receipt numbered 1 on the same day shows that the count is kept apart for each
        // kind.
        fx::addTransfer(m_session, str("CR-1"), kWorking, kCash, kRent, db::Currency::fromString(str("10")));
        // A number 5 in the older session would make the next one 6 if sessions were counted
        // together. With CP-1 alone in this session the next is 2, as the test expects.
        const int old = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                       QDate(2025, 6, 30), false);
        fx::addTransfer(old, str("CP-5"), QDate(2025, 6, 1), kRent, kCash,
                        db::Currency::fromString(str("10")));
        typeLine(form, kRent, str("250"));
        button(form, "cmd_New")->click();
        // The save isn't refused: the user is told of both numbers and the voucher is stored under
        // the second.
        QCOMPARE(box.texts(),
                 QStringList{str(
                     "V.No 1 was saved by another user meanwhile, so this voucher was saved as V.No 2.")});
        const qint64 id = voucherId(str("CP-2"));
        QVERIFY(id > 0);
        // The remark was filled in at New, when the number was still 1, and it isn't rewritten
        // when the voucher becomes number 2. The line takes its default remark from the same text.
        QCOMPARE(db::scalar(str("SELECT Description FROM Voucher WHERE VoucherID = ?"), {id}).toString(),
                 str("CP.V.No. 1"));
        QCOMPARE(storedLines(id).first(), str("510001 250 Dr CP.V.No. 1"));
        QCOMPARE(control<QLineEdit>(form, "txt_VNo")->text(), str("2"));
        form->close();
    }

    void updateRewritesEveryLine() {
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::CashPayment);
        QVERIFY(form);
        // Both lines are given without a remark, so they are stored with the default "CP.V.No. 1";
        // the update is later checked against that.
        enterVoucher(form, {{"510001", "500"}, {"510002", "300"}});
        const qint64 id = voucherId(str("CP-1"));
        QVERIFY(id > 0);
        button(form, "cmd_Edit")->click();
        // No answer was given to the recorder, yet the edit goes on. The second button is the
        // default for this cash voucher, unlike the bank forms, where it is the first.
        QCOMPARE(box.messages().last().defaultButton, ui::MsgDefault::Second);
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        QCOMPARE(button(form, "cmd_New")->text(), str("&Update"));
        // An update keeps the voucher's number, so the number box is locked while editing.
        QVERIFY(!control<QLineEdit>(form, "txt_VNo")->isEnabled());
        // Take the rent line back, change its amount and add it again; add a third line.
        auto* grid = control<QTableWidget>(form, "Grid");
        grid->setCurrentCell(0, 2);
        // The signal is emitted directly, in place of a simulated double-click at a screen
        // position. The form responds by moving the row back into the entry strip, which leaves
        // one row in the grid.
        Q_EMIT grid->cellDoubleClicked(0, 2);
        QCOMPARE(control<QLineEdit>(form, "txt_AccountNo")->text(), str("510001"));
        QCOMPARE(control<ui::DataCombo>(form, "dbc_AccountTitle")->currentText(), str("Rent"));
        QCOMPARE(gridRows(form).size(), 1);
        auto* amount = control<QLineEdit>(form, "txt_Amount");
        amount->clear();
        QTest::keyClicks(amount, str("450"));
        button(form, "cmd_AddEntry")->click();
        // This line brings its own remark, while the rent line added just before keeps the one it
        // was loaded with.
        typeLine(form, kPower, str("75.5"), {}, str("July bill"));
        // The apostrophe has to reach the database unchanged, as the query after the save checks.
        control<QLineEdit>(form, "txt_RemarksMaster")->setText(str("Ali's share"));
        button(form, "cmd_New")->click();
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // The rent line was taken out and added again, so it now comes after the salary line, and
        // the order in the database follows the grid. Each line is again followed by its contra
        // line.
        QCOMPARE(storedLines(id), (QStringList{"510002 300 Dr CP.V.No. 1", "120001 300 Cr CP.V.No. 1",
                                               "510001 450 Dr CP.V.No. 1", "120001 450 Cr CP.V.No. 1",
                                               "510003 75.5 Dr July bill", "120001 75.5 Cr July bill"}));
        QCOMPARE(db::scalar(str("SELECT Description FROM Voucher WHERE VoucherID = ?"), {id}).toString(),
                 str("Ali's share"));
        // Rewriting the lines leaves the voucher row itself in place: the same id still carries
        // the same number.
        QCOMPARE(db::scalar(str("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {id}).toString(),
                 str("CP-1"));
        // 300 + 450 + 75.5 = 825.5. The cash contra lines aren't part of this total.
        QCOMPARE(control<QLineEdit>(form, "txt_NetAmount")->text(), str("825.5"));
        QCOMPARE(ledgerDifference(), db::Currency());
        form->close();
    }

    // The form moves to the voucher before the deleted one, or to the one after when there is none
    // before. Of 1, 2 and 3, deleting 2 shows 1, deleting 1 shows 2 and deleting 3 shows 2.
    void deleteShowsTheNeighbour_data() {
        QTest::addColumn<int>("deleted"); // 0-based among the three vouchers
        QTest::addColumn<QString>("shown");
        QTest::newRow("middle") << 1 << "1";
        QTest::newRow("first") << 0 << "2";
        QTest::newRow("last") << 2 << "2";
    }
    void deleteShowsTheNeighbour() {
        QFETCH(int, deleted);
        QFETCH(QString, shown);
        QList<qint64> ids;
        for (int n = 1; n <= 3; ++n)
            ids << fx::addTransfer(m_session, QStringLiteral("JV-%1").arg(n), kWorking, kRent, kSalary,
                                   db::Currency::fromString(str("10")));
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::Journal);
        QVERIFY(form);
        // The index counts from 0 and the voucher numbers from 1, so index 1 is found by going to
        // number 2.
        control<QLineEdit>(form, "txt_VNo")->setText(QString::number(deleted + 1));
        button(form, "cmd_GO")->click();
        QCOMPARE(form->navigation().CurrentKey, ids[deleted]);
        button(form, "cmd_Delete")->click();
        QCOMPARE(box.messages().last().text, str("Are you sure you want to Delete this Record..."));
        QCOMPARE(box.messages().last().defaultButton, ui::MsgDefault::Second);
        // The voucher row and its lines are counted separately, so that lines left behind by a
        // deletion would be noticed.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {ids[deleted]}), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {ids[deleted]}), 0);
        QCOMPARE(control<QLineEdit>(form, "txt_VNo")->text(), shown);
        // Only the count is compared, because the position differs between the data rows.
        QCOMPARE(statusText(form).right(2), str("/2"));
        form->close();
    }

    void deletingTheOnlyVoucherEmptiesTheForm() {
        fx::addTransfer(m_session, str("BR-1"), kWorking, kBank, kRent, db::Currency::fromString(str("10")));
        MsgBoxRecorder box;
        box.answer(ui::MsgResult::Yes);
        VoucherForm* form = open(VoucherKind::BankReceipt);
        QVERIFY(form);
        button(form, "cmd_Delete")->click();
        QCOMPARE(box.messages().last().defaultButton, ui::MsgDefault::First); // bank questions default to Yes
        QCOMPARE(statusText(form), str("Record:0/0"));
        QVERIFY(gridRows(form).isEmpty());
        // Without a record there is nothing to edit, delete, print, step to or search. cmd_New is
        // left out of the list, as it is not among the buttons expected to be off. The name is
        // passed as the message so that a failure tells which button it was.
        for (const char* name : {"cmd_Edit", "cmd_Delete", "cmd_Print", "cmd_Next", "cmd_Search"})
            QVERIFY2(!button(form, name)->isEnabled(), name);
        form->close();
    }

    void navigationAndGoTo() {
        // The gap between 2 and 7 is deliberate: it separates a voucher's number from its position
        // and gives Go a number that doesn't exist.
        for (const char* no : {"CP-1", "CP-2", "CP-7"})
            fx::addTransfer(m_session, str(no), kWorking, kRent, kCash, db::Currency::fromString(str("10")));
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::CashPayment);
        QVERIFY(form);
        auto* number = control<QLineEdit>(form, "txt_VNo");
        // A form opens on the last voucher of its set, here the third record, numbered 7.
        QCOMPARE(number->text(), str("7"));
        QCOMPARE(statusText(form), str("Record:3/3"));
        QCOMPARE(gridRows(form), QStringList{str("510001|Rent|10|")});
        // Next on the last record gives a message and stays where it is, without wrapping round to
        // the first.
        button(form, "cmd_Next")->click();
        QCOMPARE(box.lastText(), str("You are at the Last Record..."));
        QCOMPARE(number->text(), str("7"));
        button(form, "cmd_First")->click();
        QCOMPARE(statusText(form), str("Record:1/3"));
        button(form, "cmd_Next")->click();
        QCOMPARE(number->text(), str("2"));
        box.clear();
        // "007" is read as the number 7, "0" and an empty box are invalid, and 5 is a proper
        // number that falls in the gap.
        const QStringList tried{str("007"), str("0"), str(""), str("5")};
        const QStringList heard{QString(), str("Invalid Voucher No..."), str("Invalid Voucher No..."),
                                str("Sorry.. Voucher No Not Found...")};
        for (int i = 0; i < tried.size(); ++i) {
            // Cleared on each round, so that an empty last text means that this very attempt
            // raised no message.
            box.clear();
            number->setText(tried[i]);
            button(form, "cmd_GO")->click();
            QCOMPARE(box.lastText(), heard[i]);
            // The form stood on number 2 before, so a 7 in the box as plain digits shows that the
            // leading zeros are gone after the jump.
            if (i == 0)
                QCOMPARE(number->text(), str("7"));
        }
        form->close();
    }

    // The rights letters enable exactly the buttons they carry; a posted voucher is never editable.
    void rightsAndPostedVouchers_data() {
        // "enabled" lists the buttons by initial in the fixed order N, E, D, P, the order in which
        // the test builds its own string.
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QString>("enabled"); // of New, Edit, Delete, Print
        QTest::newRow("every right") << "Q" << false << "NEDP";
        QTest::newRow("allowed alone") << "A" << false << "";
        QTest::newRow("nothing") << "N" << false << "";
        QTest::newRow("add and print") << "H" << false << "NP";
        QTest::newRow("edit and delete") << "I" << false << "ED";
        // Posting takes away Edit and Delete even with full rights, but leaves New and Print.
        QTest::newRow("posted, every right") << "Q" << true << "NP";
    }
    void rightsAndPostedVouchers() {
        QFETCH(QString, letter);
        QFETCH(bool, posted);
        QFETCH(QString, enabled);
        // Takes the place of the full rights given in init(), before the first form is opened.
        grant(qPrintable(letter));
        // A positive amount is a debit and a negative one a credit, so the two lines cancel out.
        // The voucher is a journal, which leaves the browse sets of the other kinds empty.
        fx::addVoucher(m_session, str("JV-1"), kWorking,
                       {{kRent, db::Currency::fromString(str("10")), str("a")},
                        {kSalary, db::Currency::fromString(str("-10")), str("b")}},
                       posted);
        for (const VoucherKind kind : allKinds()) {
            MsgBoxRecorder box;
            VoucherForm* form = open(kind);
            QVERIFY(form);
            const bool shown = kind == VoucherKind::Journal;
            QString actual;
            // Kept in the order of the "enabled" column, since the letters gathered are compared
            // with it as one string.
            const QList<QPair<QChar, const char*>> buttons{
                {u'N', "cmd_New"}, {u'E', "cmd_Edit"}, {u'D', "cmd_Delete"}, {u'P', "cmd_Print"}};
            for (const auto& b : buttons)
                if (button(form, b.second)->isEnabled())
                    actual += b.first;
            QString expected = enabled;
            // With "NP" a form without vouchers keeps just N, since there is nothing to print.
            // With "ED" it keeps no button at all.
            if (!shown) // an empty browse set offers New alone
                expected = enabled.contains(u'N') ? str("N") : QString();
            // The message names the form and the letters found, which the data row alone wouldn't
            // tell, because one row covers several forms.
            QVERIFY2(actual == expected, qPrintable(str(kindInfo(kind).form) + str(": ") + actual));
            form->close();
        }
    }

    void totalsAndAmounts() {
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::Journal);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        // The amounts are normalised as they enter the grid: 012.50 becomes 12.5, and 0.125 comes
        // down to two decimals as 0.12.
        typeLine(form, kRent, str("012.50"), str("Dr"));
        typeLine(form, kSalary, str("0.125"), str("Cr"));
        QCOMPARE(gridRows(form),
                 (QStringList{"510001|Rent|12.5|Dr|JV.No. 1", "510002|Salaries|0.12|Cr|JV.No. 1"}));
        QCOMPARE(control<QLineEdit>(form, "txt_NetAmount")->text(), str("12.5"));
        QCOMPARE(control<QLineEdit>(form, "txt_NetCredit")->text(), str("0.12"));
        // An amount that rounds to nothing is no amount; a second line on an account is refused.
        typeLine(form, kPower, str("0.001"), str("Cr"));
        typeLine(form, kRent, str("5"), str("Cr"));
        // The 0.001 fails as a missing amount. The 5 fails because Rent is already in the grid,
        // although this time it is on the credit side.
        QCOMPARE(box.texts(), (QStringList{"Account Amount is Missing...",
                                           "This Account Name Transiction has Been Already Entered..."}));
        box.clear();
        // Unbalanced by the last digit: refused.
        control<QLineEdit>(form, "txt_AccountNo")->clear();
        // The credits are now 0.12 + 12.37 = 12.49 against a debit of 12.5, a difference of 0.01.
        typeLine(form, kPower, str("12.37"), str("Cr"));
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList{str("Total Debit And Total Credit Amount Must Be Equal...")});
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Close")->click();
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        form->close();
    }

    // The point is kept once and a second one is dropped, while the digits after it still go in:
    // "1.2.5" ends as "1.25". Signs, commas, blanks and letters are dropped in the same way.
    void amountBoxTakesDigitsAndOnePoint_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("second point") << "1.2.5"
                                      << "1.25";
        QTest::newRow("signs and grouping") << "-1,0+0$ "
                                            << "100";
        QTest::newRow("letters") << "12ab3"
                                 << "123";
    }
    void amountBoxTakesDigitsAndOnePoint() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::CashReceipt);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        // The account number box is held to the same rule as the amount box, and so it takes a
        // point as well.
        for (const char* name : {"txt_Amount", "txt_AccountNo"}) {
            auto* amount = control<QLineEdit>(form, name);
            amount->clear();
            // The text has to come as key presses, since setText() would put it in the box past
            // the filter.
            QTest::keyClicks(amount, typed);
            QCOMPARE(amount->text(), kept);
        }
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Close")->click();
        form->close();
    }

    // The cash account is the contra side of the voucher, so a line on it would post cash against
    // itself. The refusal is worded as a missing title. The rest of the test shows that neither a
    // cancel answered with No nor closing the window drops an open entry.
    void cashAccountIsNoLineOfACashVoucher() {
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::CashPayment);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        typeLine(form, kCash, str("10"));
        QCOMPARE(box.texts(), QStringList{str("Account Title is Missing")});
        QVERIFY(gridRows(form).isEmpty());
        box.answer(ui::MsgResult::No);
        button(form, "cmd_Close")->click();
        QCOMPARE(form->mode(), frame::RecordMode::New); // answered No: the entry stays
        // Closing is refused while the entry is open: the form gives its message and stays
        // visible.
        form->close();
        QCOMPARE(box.lastText(), str("Current Entry Must be Save or Cancel ? "));
        QVERIFY(form->isVisible());
        // Answered Yes, the same button now drops the entry, and the form can close.
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Close")->click();
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        form->close();
    }

    void printing_data() {
        QTest::addColumn<bool>("autoPrint");
        QTest::newRow("preview") << false;
        QTest::newRow("auto print") << true;
    }
    void printing() {
        QFETCH(bool, autoPrint);
        // Supplies the window area that previews open in, so it is created before the form and has
        // to outlive it.
        FormServices services;
        // The other data row may have left a PDF here. With the folder gone the count below starts
        // from nothing.
        QDir(m_dir.filePath(str("printed"))).removeRecursively();
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::CashReceipt);
        QVERIFY(form);
        control<QCheckBox>(form, "chk_AutoPrint")->setChecked(autoPrint);
        // Where auto print is ticked, the save at the end of this helper also prints, so both
        // counts are taken after it.
        enterVoucher(form, {{"510001", "500"}, {"510002", "300"}});
        const int previews = services.area.subWindowList().size();
        const int pdfs = int(QDir(m_dir.filePath(str("printed"))).entryList(QDir::Files).size());
        if (autoPrint) {
            QCOMPARE(previews, 0);
            QCOMPARE(pdfs, 1); // no printer here: the print is kept as a PDF
        } else {
            // A preview appears when Print is pressed, as the count of one after the click shows.
            QCOMPARE(previews, 0); // saving prints only when auto print is on
            button(form, "cmd_Print")->click();
            QCOMPARE(services.area.subWindowList().size(), 1);
            auto* viewer =
                qobject_cast<frame::frm_ReportViewer*>(services.area.subWindowList().first()->widget());
            QVERIFY(viewer);
            const QString page = viewer->Temp->pageText(0);
            QVERIFY2(page.contains(str("Rent")) && page.contains(str("Salaries")), qPrintable(page));
            // The page lists the entered accounts without the contra account, just as the grid
            // does.
            QVERIFY2(!page.contains(str("Cash In Hand")), qPrintable(page));
        }
        QVERIFY(button(form, "cmd_Print")->isEnabled());
        QCOMPARE(box.texts(), QStringList());
        form->close();
    }

    // A voucher chosen in the search window from another session is shown, and the buttons act on it.
    void searchChoiceOutsideTheBrowseSet() {
        // The older session lies outside the set that the form browses, so its voucher can be
        // reached only by the search here.
        const int old = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                       QDate(2025, 6, 30), false);
        const qint64 other = fx::addTransfer(old, str("CP-9"), QDate(2025, 6, 20), kRent, kCash,
                                             db::Currency::fromString(str("40")));
        fx::addTransfer(m_session, str("CP-1"), kWorking, kSalary, kCash,
                        db::Currency::fromString(str("15")));
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::CashPayment);
        QVERIFY(form);
        button(form, "cmd_Search")->click();
        // The form is disabled while the search window is open and comes back once a choice has
        // been taken up.
        QVERIFY(!form->isEnabled());
        // Hands the choice straight to the form, as if a row had been picked in the search window.
        form->searchChoiceMade(other);
        // A copy of the list, because closing a window in the loop can change the application's
        // own.
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows)
            if (w->objectName() == str("frm_SearchWindowAccounts"))
                w->close();
        // The form takes up the choice through the event loop after the search window has closed,
        // so the check waits for it.
        QTRY_COMPARE(form->navigation().CurrentKey, other);
        QVERIFY(form->isEnabled());
        QCOMPARE(control<QLineEdit>(form, "txt_VNo")->text(), str("9"));
        QCOMPARE(gridRows(form), QStringList{str("510001|Rent|40|")});
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Edit")->click();
        control<QLineEdit>(form, "txt_RemarksMaster")->setText(str("Corrected"));
        button(form, "cmd_New")->click();
        // Just the question before the edit was asked; the update itself went through without a
        // message.
        QCOMPARE(box.texts(), QStringList{str("Are you sure you want to Edit this Record...")});
        QCOMPARE(db::scalar(str("SELECT Description FROM Voucher WHERE VoucherID = ?"), {other}).toString(),
                 str("Corrected"));
        // The update leaves the voucher in its own session and doesn't move it to the one being
        // browsed.
        QCOMPARE(db::scalar(str("SELECT SessionID FROM Voucher WHERE VoucherID = ?"), {other}).toInt(), old);
        form->close();
    }

    // With Urdu on, the cash and journal remarks open with the Urdu caption and take Urdu letters;
    // the bank remarks stay English.
    void urduRemarks_data() {
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<bool>("urdu");
        QTest::newRow("cash receipt") << VoucherKind::CashReceipt << true;
        QTest::newRow("journal") << VoucherKind::Journal << true;
        QTest::newRow("bank payment") << VoucherKind::BankPayment << false;
    }
    void urduRemarks() {
        QFETCH(VoucherKind, kind);
        QFETCH(bool, urdu);
        // This setting is the switch that turns Urdu on in this test. It is set before the form is
        // opened and put back at the end.
        frame::AppSettings.ShowBUTitleAsCompanyName = true;
        MsgBoxRecorder box;
        VoucherForm* form = open(kind);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        auto* remarks = control<QLineEdit>(form, "txt_RemarksMaster");
        // Urdu stands at the right of both remark boxes; the bank's English at the left.
        for (const char* name : {"txt_RemarksMaster", "txt_RemarksDetail"}) {
            const QLineEdit* shown = control<QLineEdit>(form, name);
            // In a right-to-left box an alignment of Left is drawn at the right. visualAlignment()
            // takes the layout direction into account, so the comparison is about where the text
            // really stands, not about the flag.
            QCOMPARE(
                bool(QStyle::visualAlignment(shown->layoutDirection(), shown->alignment()) & Qt::AlignRight),
                urdu);
        }
        // The caption is asked for with Urdu on for each kind; for the bank it still opens with
        // the English words, as the next check shows. The 1 is the proposed voucher number.
        QCOMPARE(remarks->text(), kindInfo(kind).remarksCaption(true) + str("1"));
        QCOMPARE(remarks->text().startsWith(QString::fromLatin1(kindInfo(kind).numberCaption)), !urdu);
        remarks->clear();
        remarks->setFocus();
        // In an Urdu box the key yields another character, so the text differs from "b"; in the
        // bank's box it stays as typed.
        QTest::keyClicks(remarks, str("b"));
        QCOMPARE(remarks->text() == str("b"), !urdu);
        // Escape asks before an entry is dropped, and closes a browsing form.
        box.answer(ui::MsgResult::Yes);
        QTest::keyClick(remarks, Qt::Key_Escape);
        QCOMPARE(box.lastText(), str("Cancel the Current Voucher???"));
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // The form may delete itself on closing, so the wait below accepts either a deleted or a
        // hidden form.
        QPointer<VoucherForm> guard(form);
        QTest::keyClick(button(form, "cmd_New"), Qt::Key_Escape);
        QTRY_VERIFY(!guard || !guard->isVisible());
        frame::AppSettings.ShowBUTitleAsCompanyName = false;
    }

    // Escape in a number box asks before the entry is dropped, as anywhere else in the form.
    void escapeFromTheNumberBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("account number") << str("txt_AccountNo");
        QTest::newRow("amount") << str("txt_Amount");
    }
    void escapeFromTheNumberBoxes() {
        QFETCH(QString, box);
        MsgBoxRecorder recorder;
        VoucherForm* form = open(VoucherKind::Journal);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        // The name comes from the data row as a QString, so the child is looked up directly and
        // checked here, not through control().
        auto* field = form->findChild<QLineEdit*>(box);
        QVERIFY(field);
        QVERIFY(field->isEnabled());
        field->setFocus();
        QVERIFY(field->hasFocus());
        recorder.answer(ui::MsgResult::Yes);
        // These boxes drop most keys that aren't digits, so this checks that the filter lets
        // Escape through to the form.
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(recorder.lastText(), str("Cancel the Current Voucher???"));
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
    }

    // The journal's strip runs number, title, amount, Dr/Cr, remarks, Add, by Enter as by Tab; the
    // side chosen on the way is the line's.
    void journalStripOrder_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("visited"); // from the amount on
        // Enter in the remarks box adds the line and goes back to the account number, ready for
        // the next one. Tab stops on the Add button instead, which still has to be pressed.
        QTest::newRow("enter") << int(Qt::Key_Return)
                               << QStringList{"Cbo_DrorCr", "txt_RemarksDetail", "txt_AccountNo"};
        QTest::newRow("tab") << int(Qt::Key_Tab)
                             << QStringList{"Cbo_DrorCr", "txt_RemarksDetail", "cmd_AddEntry"};
    }
    void journalStripOrder() {
        QFETCH(int, key);
        QFETCH(QStringList, visited);
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::Journal);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        auto* number = control<QLineEdit>(form, "txt_AccountNo");
        number->setFocus();
        QTest::keyClicks(number, QString::number(kRent));
        // With a full account number typed, Enter passes over the title list and goes straight to
        // the amount.
        QTest::keyClick(number, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QWidget*>(str("txt_Amount")));
        QTest::keyClicks(QApplication::focusWidget(), str("25"));
        QStringList actual;
        for (int step = 0; step < visited.size(); ++step) {
            // The key goes to whichever widget holds the focus at that moment, so each step
            // depends on where the one before it ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            // Lets a focus change that was queued take effect before the name is recorded.
            QCoreApplication::processEvents();
            actual << QApplication::focusWidget()->objectName();
            // The first step ends on the Dr/Cr box. Changing it here, in mid-run, shows that the
            // line takes the side chosen on the way.
            if (step == 0)
                control<QComboBox>(form, "Cbo_DrorCr")->setCurrentText(str("Cr"));
        }
        QCOMPARE(actual, visited);
        // On the Enter path the line is already in the grid; on the Tab path Space presses the Add
        // button that now has the focus.
        if (key == Qt::Key_Tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(gridRows(form), QStringList{str("510001|Rent|25|Cr|JV.No. 1")});
        QCOMPARE(box.texts(), QStringList());
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Close")->click();
        form->close();
    }

    // After a search choice from another session, Go still finds the numbers of the session the
    // form browses.
    void goAfterAChoiceFromAnotherSession_data() {
        QTest::addColumn<VoucherKind>("kind");
        QTest::newRow("cash payment") << VoucherKind::CashPayment;
        QTest::newRow("journal") << VoucherKind::Journal;
    }
    void goAfterAChoiceFromAnotherSession() {
        QFETCH(VoucherKind, kind);
        const QString prefix = kindInfo(kind).prefixText();
        const int old = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                       QDate(2025, 6, 30), false);
        // Both sessions hold a voucher numbered 1, so going to the wrong one would show up as
        // another key.
        const qint64 other = fx::addTransfer(old, prefix + str("1"), QDate(2025, 6, 20), kRent, kSalary,
                                             db::Currency::fromString(str("40")));
        const qint64 first = fx::addTransfer(m_session, prefix + str("1"), kWorking, kSalary, kRent,
                                             db::Currency::fromString(str("15")));
        fx::addTransfer(m_session, prefix + str("2"), kWorking, kPower, kRent,
                        db::Currency::fromString(str("5")));
        MsgBoxRecorder box;
        VoucherForm* form = open(kind);
        QVERIFY(form);
        button(form, "cmd_Search")->click();
        form->searchChoiceMade(other);
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows)
            if (w->objectName() == str("frm_SearchWindowAccounts"))
                w->close();
        QTRY_COMPARE(form->navigation().CurrentKey, other);
        // The form is showing number 1 of the older session. Go must leave it for number 1 of the
        // browsed session, which is the first of the two vouchers there.
        control<QLineEdit>(form, "txt_VNo")->setText(str("1"));
        button(form, "cmd_GO")->click();
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->navigation().CurrentKey, first);
        QCOMPARE(statusText(form), str("Record:1/2"));
        form->close();
    }

    // A shown voucher whose stored amounts carry more than two decimals totals as the same lines
    // typed into the strip do: each line at its two decimals.
    void shownTotalsAsEntered_data() {
        // Cash: 0.12 + 0.12 + 2.34 = 2.58, where adding the stored amounts first would give
        // 2.5949. Journal: the debits come to 0.12 + 0.12 = 0.24, where the stored ones add up to
        // 0.25.
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QStringList>("lines"); // account, amount, side
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("cash payment")
            << VoucherKind::CashPayment
            << QStringList{"510001 0.125 Dr", "510002 0.125 Dr", "510003 2.3449 Dr"} << QStringList{"2.58"};
        QTest::newRow("journal") << VoucherKind::Journal
                                 << QStringList{"510001 0.125 Dr", "510002 0.125 Dr", "510003 0.25 Cr"}
                                 << QStringList{"0.24", "0.25"};
    }
    void shownTotalsAsEntered() {
        QFETCH(VoucherKind, kind);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, totals);
        QList<fx::Line> stored;
        for (const QString& l : lines) {
            // Splits "510003 0.25 Cr" into account, amount and side. The fixture marks a credit by
            // its sign, so the amount is negated.
            const QStringList f = l.split(u' ');
            const db::Currency amount = db::Currency::fromString(f[1]);
            stored << fx::Line{f[0].toInt(), f[2] == str("Cr") ? -amount : amount, str("x")};
        }
        fx::addVoucher(m_session, kindInfo(kind).prefixText() + str("1"), kWorking, stored);
        MsgBoxRecorder box;
        VoucherForm* form = open(kind);
        QVERIFY(form);
        // Reads the credit box only when the row expects a second total, which is the case for the
        // journal.
        const auto shownTotals = [form, &totals] {
            QStringList shown{control<QLineEdit>(form, "txt_NetAmount")->text()};
            if (totals.size() > 1)
                shown << control<QLineEdit>(form, "txt_NetCredit")->text();
            return shown;
        };
        QCOMPARE(gridRows(form).size(), lines.size());
        QCOMPARE(shownTotals(), totals);
        // Starts an empty entry, so the totals compared next come from the typed lines and not
        // from the voucher shown before.
        button(form, "cmd_New")->click();
        for (const QString& l : lines) {
            const QStringList f = l.split(u' ');
            typeLine(form, f[0].toInt(), f[1], kind == VoucherKind::Journal ? f[2] : QString());
        }
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(shownTotals(), totals);
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Close")->click();
        form->close();
    }

    // A user disabled, or a right withdrawn, after the form opened: the write is refused with the
    // reason and nothing is written.
    void writesRecheckTheUser_data() {
        // Each row pairs a write with something that happens to the user while the form is open.
        // "H" keeps New and Print without Edit and Delete; "I" is the reverse, so it is the one
        // used to withdraw the right to add.
        QTest::addColumn<QString>("write");  // save, update or delete
        QTest::addColumn<QString>("change"); // "disabled", or the rights letter given instead
        QTest::addColumn<QString>("message");
        const QString disabledNew = str("Your log-in has been disabled; the voucher was not saved.");
        const QString disabledOld = str("Your log-in has been disabled; the voucher was left as it was.");
        const QString noChange = str("You have no right to change or delete this voucher.");
        QTest::newRow("save, disabled") << "save"
                                        << "disabled" << disabledNew;
        QTest::newRow("save, add right withdrawn")
            << "save"
            << "I" << str("You have no right to add vouchers here; the voucher was not saved.");
        QTest::newRow("update, disabled") << "update"
                                          << "disabled" << disabledOld;
        QTest::newRow("update, edit right withdrawn") << "update"
                                                      << "H" << noChange;
        QTest::newRow("delete, disabled") << "delete"
                                          << "disabled" << disabledOld;
        QTest::newRow("delete, delete right withdrawn") << "delete"
                                                        << "H" << noChange;
    }
    void writesRecheckTheUser() {
        QFETCH(QString, write);
        QFETCH(QString, change);
        QFETCH(QString, message);
        const qint64 id = fx::addTransfer(m_session, str("CP-1"), kWorking, kRent, kCash,
                                          db::Currency::fromString(str("10")));
        const QStringList before = storedLines(id);
        MsgBoxRecorder box;
        box.answer(ui::MsgResult::Yes);
        VoucherForm* form = open(VoucherKind::CashPayment);
        QVERIFY(form);
        // The write is prepared while the user still has full rights. The change comes after that,
        // so the buttons are still enabled and the refusal has to come from the write itself.
        if (write == str("save")) {
            button(form, "cmd_New")->click();
            typeLine(form, kSalary, str("30"));
        } else if (write == str("update")) {
            button(form, "cmd_Edit")->click();
            control<QLineEdit>(form, "txt_RemarksMaster")->setText(str("Changed"));
        }
        if (change == str("disabled"))
            db::exec(str("UPDATE LoginInfo SET Disabled = 1 WHERE EmployeeCode = 0"));
        else
            grant(qPrintable(change));
        // cmd_New carries out both the save and the update, since an entry is open in either case.
        button(form, write == str("delete") ? "cmd_Delete" : "cmd_New")->click();
        QCOMPARE(box.lastText(), message);
        // The one voucher is the fixture's: a refused save adds none and a refused delete removes
        // none.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 1);
        QCOMPARE(storedLines(id), before);
        // The fixture stores the voucher number as the description, so "CP-1" means that the
        // remark "Changed" wasn't written.
        QCOMPARE(db::scalar(str("SELECT Description FROM Voucher WHERE VoucherID = ?"), {id}).toString(),
                 str("CP-1"));
        // A new voucher's entry stays open; the others show the voucher as it is.
        QCOMPARE(form->mode(), write == str("save") ? frame::RecordMode::New : frame::RecordMode::Browse);
        if (write == str("save"))
            button(form, "cmd_Close")->click();
        form->close();
    }

    // Window 1 shows a voucher; workstation 2, in its own window on its own connection, changes or
    // deletes it; window 1's Update or Delete is then refused with a message that says so, nothing
    // written, and window 1 shows the voucher as it now stands, ready for the next edit.
    void staleWritesAreRefused_data() {
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QString>("write");     // window 1's: update or delete
        QTest::addColumn<bool>("otherDeletes"); // else workstation 2 changes the remarks
        // Gives four rows for each kind: update and delete, each against a voucher changed
        // meanwhile and one deleted meanwhile.
        for (const VoucherKind kind : allKinds())
            for (const char* write : {"update", "delete"})
                for (const bool otherDeletes : {false, true})
                    QTest::newRow(qPrintable(
                        str("%1, %2, %3")
                            .arg(kindInfo(kind).prefixText(), str(write),
                                 otherDeletes ? str("deleted meanwhile") : str("changed meanwhile"))))
                        << kind << str(write) << otherDeletes;
    }
    void staleWritesAreRefused() {
        QFETCH(VoucherKind, kind);
        QFETCH(QString, write);
        QFETCH(bool, otherDeletes);
        // The second account follows the kind, so that the stored voucher has the contra line such
        // a form would write: cash, bank or, for a journal, simply another account.
        const qint64 id = fx::addTransfer(m_session, kindInfo(kind).prefixText() + str("1"), kWorking, kRent,
                                          kind == VoucherKind::Journal            ? kSalary
                                          : kindInfo(kind).family == Family::Bank ? kBank
                                                                                  : kCash,
                                          db::Currency::fromString(str("10")));
        // The fixture leaves the bank and the business unit empty, and the bank form refuses to
        // save without them. The statement needs no condition, as the book holds this one voucher.
        if (kindInfo(kind).family == Family::Bank)
            db::exec(str("UPDATE Voucher SET BankId = ?, BusinessUnitID = (SELECT MIN(BusinessUnitID) FROM "
                         "gen_BusinessUnitsInfo)"),
                     {kBank});
        const auto stored = [id] {
            return db::scalar(str("SELECT Description FROM Voucher WHERE VoucherID = ?"), {id}).toString();
        };
        const QString gone = str("This voucher no longer exists; another user may have deleted it.");
        MsgBoxRecorder box;
        VoucherForm* form = open(kind);
        QVERIFY(form);
        QCOMPARE(form->navigation().CurrentKey, id);
        const bool updates = write == str("update");
        // An update has its edit open before the other window writes. A delete needs no
        // preparation beyond showing the voucher.
        if (updates) {
            button(form, "cmd_Edit")->click();
            control<QLineEdit>(form, "txt_RemarksMaster")->setText(str("Window one"));
        }
        // A failed check inside the lambda leaves only the lambda, not the test, so the outcome is
        // compared again once it has returned.
        const QString failure = testsupport::asSecondWorkstation([&] {
            VoucherForm* other = open(kind);
            QVERIFY(other);
            if (otherDeletes) {
                button(other, "cmd_Delete")->click();
            } else {
                button(other, "cmd_Edit")->click();
                control<QLineEdit>(other, "txt_RemarksMaster")->setText(str("Workstation two"));
                button(other, "cmd_New")->click(); // Update
            }
            QCOMPARE(other->mode(), frame::RecordMode::Browse);
            // Deleted here, so that the second window is gone before window 1 goes on with its own
            // write.
            delete other;
        });
        QCOMPARE(failure, QString());
        // Both windows report to the same recorder, so the questions asked in the second one are
        // dropped before window 1 writes.
        box.clear();
        button(form, updates ? "cmd_New" : "cmd_Delete")->click();
        QCOMPARE(box.lastText(),
                 otherDeletes ? gone : frame::changedMeanwhile(str("voucher"), !updates).message);
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), otherDeletes ? 0 : 1);
        // With the voucher gone there is no further write to try, so the test ends with an empty
        // form.
        if (otherDeletes) {
            QVERIFY(!form->hasRow());
            form->close();
            return;
        }
        QCOMPARE(stored(), str("Workstation two"));
        QCOMPARE(control<QLineEdit>(form, "txt_RemarksMaster")->text(), str("Workstation two"));
        // Shown as it now stands, the voucher takes window 1's next write.
        box.clear();
        // The same write is now repeated from the refreshed view, and this time it has to reach
        // the database.
        if (updates) {
            button(form, "cmd_Edit")->click();
            control<QLineEdit>(form, "txt_RemarksMaster")->setText(str("Window one"));
            button(form, "cmd_New")->click();
            QCOMPARE(stored(), str("Window one"));
        } else {
            button(form, "cmd_Delete")->click();
            QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        }
        // The question before an edit or a delete is recorded too, so only a renewed complaint
        // about another user is looked for.
        QCOMPARE(box.texts().filter(str("another user")), QStringList());
        form->close();
    }

    // The bank strip's balance never runs over the amount's caption.
    void longBalanceClearOfTheAmountCaption() {
        // The transfer gives Rent a balance of fifteen characters, wide enough to push against the
        // caption beside it.
        fx::addTransfer(m_session, str("JV-1"), kWorking, kRent, kSalary,
                        db::Currency::fromString(str("987654321098.76")));
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::BankPayment);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        auto* number = control<QLineEdit>(form, "txt_AccountNo");
        number->setFocus();
        QTest::keyClicks(number, QString::number(kRent));
        auto* balance = control<QLabel>(form, "lbl_Balance");
        QCOMPARE(balance->text(), str("987654321098.76"));
        QLabel* amountCaption = nullptr;
        // The caption is found through its buddy, the amount box, and so the test needs no object
        // name for it.
        for (QLabel* label : balance->parentWidget()->findChildren<QLabel*>())
            if (label->buddy() == form->findChild<QWidget*>(str("txt_Amount")))
                amountCaption = label;
        QVERIFY(amountCaption);
        // Geometry means little before the layout has run, so the labels must be visible and
        // pending events handled before they are measured.
        QTRY_VERIFY(balance->isVisible() && amountCaption->isVisible());
        QCoreApplication::processEvents();
        // geometry() is relative to the parent widget, so the comparison relies on both labels
        // having the same one.
        QVERIFY(!balance->geometry().intersects(amountCaption->geometry()));
        // Staying clear of the caption by cutting the number short wouldn't do: the label must
        // also be wide enough for its whole text.
        QVERIFY(balance->width() >= balance->fontMetrics().horizontalAdvance(balance->text()));
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Close")->click();
        form->close();
    }

    // F1 in the bank list searches the accounts under the bank's; the choice shows with its balance.
    void bankListSearches() {
        // The receipt debits the bank with 75, which is the balance expected once the bank has
        // been chosen.
        fx::addTransfer(m_session, str("BR-1"), kWorking, kBank, kRent, db::Currency::fromString(str("75")));
        FormServices services;
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::BankPayment);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        auto* bank = control<ui::DataCombo>(form, "dbc_BankAccount");
        auto* balance = control<QLabel>(form, "lbl_BalanceBank");
        // Emptying the list also blanks the balance, so a later 75 can only come from the choice
        // made in the search.
        bank->setBoundText(QVariant());
        QCOMPARE(balance->text(), QString());
        bank->setFocus();
        // The key press below doesn't return until the list closes, so the typing is queued
        // beforehand and runs inside the list's own event loop. Naming the list as context drops
        // the call if the list is destroyed first.
        QTimer::singleShot(0, &services.list, [&services] {
            auto* filter = services.list.findChild<QLineEdit*>(str("txt_Search"));
            QTest::keyClicks(filter, str("Bank A"));
            QTest::keyClick(filter, Qt::Key_Return);
            // If Enter chose nothing, the list would stay open and hold up the test; rejecting it
            // lets the checks below fail instead.
            if (services.list.isVisible())
                services.list.reject();
        });
        QTest::keyClick(bank, Qt::Key_F1);
        QCOMPARE(bank->boundText().toLongLong(), qint64(kBank));
        QCOMPARE(balance->text(), balanceText(kBank));
        // The fixed figure is compared as well, since the line above would pass even if both sides
        // were wrong in the same way.
        QCOMPARE(balance->text(), str("75"));
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Close")->click();
        form->close();
    }

    // A text box of the header or the strip selects its whole text as it takes the focus, however it
    // came, so that what is typed next replaces it.
    void textBoxesSelectAsTheyTakeTheFocus() {
        MsgBoxRecorder box;
        VoucherForm* form = open(VoucherKind::CashPayment);
        QVERIFY(form);
        button(form, "cmd_New")->click();
        auto* remarks = control<QLineEdit>(form, "txt_RemarksMaster");
        QVERIFY(!remarks->text().isEmpty());
        // The focus is first moved elsewhere, because setFocus() on a box that already has it
        // causes no focus event.
        control<QLineEdit>(form, "txt_Amount")->setFocus();
        // Removes a selection left from before, so that the one found below must come from taking
        // the focus.
        remarks->deselect();
        // QLineEdit selects its text by itself when reached by Tab or a shortcut, but not for this
        // reason, so the selection has to be the form's doing.
        remarks->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(remarks->selectedText(), remarks->text());
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Close")->click();
        form->close();
    }

    // The bank forms offer the business unit whenever there is a choice, however they came back to
    // browsing.
    void businessUnitChoiceAfterEveryReturn_data() {
        QTest::addColumn<int>("units");
        QTest::newRow("one unit") << 1;
        QTest::newRow("two units") << 2;
    }
    void businessUnitChoiceAfterEveryReturn() {
        QFETCH(int, units);
        // One unit is there from the start, so only the second needs adding.
        if (units > 1)
            fx::addBusinessUnit(str("North Branch"));
        for (const char* no : {"BR-1", "BR-2"})
            fx::addTransfer(m_session, str(no), kWorking, kBank, kRent, db::Currency::fromString(str("10")));
        MsgBoxRecorder box;
        box.answer(ui::MsgResult::Yes);
        VoucherForm* form = open(VoucherKind::BankReceipt);
        QVERIFY(form);
        auto* unit = control<ui::DataCombo>(form, "dbc_BusinessUnit");
        // The box should be enabled exactly when there is more than one unit. This is checked on
        // opening, in a new entry, and after a cancel, a save and a delete.
        const bool choice = units > 1;
        QCOMPARE(unit->isEnabled(), choice);
        button(form, "cmd_New")->click();
        QCOMPARE(unit->isEnabled(), choice);
        button(form, "cmd_Close")->click(); // cancelled
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(unit->isEnabled(), choice);
        button(form, "cmd_New")->click();
        unit->setBoundText(unit->keyAt(0)); // the shown voucher named none
        control<ui::DataCombo>(form, "dbc_BankAccount")->setBoundText(kBank);
        typeLine(form, kSalary, str("50"));
        button(form, "cmd_New")->click(); // saved
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(unit->isEnabled(), choice);
        button(form, "cmd_Delete")->click(); // deleted
        // The two fixture receipts remain: the third voucher was saved and then deleted again.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 2);
        QCOMPARE(unit->isEnabled(), choice);
        // The question belongs to the delete. Cancelling asks too, but in other words, so it isn't
        // counted here.
        QCOMPARE(box.texts().filter(str("Are you sure")).size(), 1);
        form->close();
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the private slots. The moc
// file is included after it because a class with Q_OBJECT in a .cpp needs its generated code in
// the same unit.
QTEST_MAIN(TestVoucherForm)
#include "tst_voucherform.moc"
