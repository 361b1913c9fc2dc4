// The chart of accounts' record rules: the checks of an entry, save, update with the renumbering
// rule, and delete with its order of refusals.
#include "frame/core/AppSettings.h"
#include "ledger/core/AccountRecords.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/OwnAccounts.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "tests/support/Fixture.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>
#include <memory>

using db::Currency;
using ledger::AccountEntry;
using ledger::AccountField;
using testsupport::MsgBoxRecorder;
namespace fx = testsupport::fixture;

// Exercises the rules that guard the chart of accounts, calling the ledger functions directly
// against a test database. Before each test, init opens the schema, adds an earlier and a current
// session, and loads the settings from which a save takes its session. Tests then add accounts,
// opening balances or references and call SaveAccount, UpdateAccount or DeleteRefusal. A refused
// save or update comes back as a result holding a field and a message, so the checks read that
// result, confirm that no message box appeared, and query the tables to see what was written.
Q_DECLARE_METATYPE(ledger::AccountField)

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

using testsupport::count;

// Builds an entry that passes the field checks for a free number, so a test can spoil a single
// field and know which rule answered. The number is text because the entry holds what was typed,
// including values that are not numbers. The default parent 120000 is a General account of the
// seeded chart.
AccountEntry detail(const char* number, const char* title, int parent = 120000) {
    AccountEntry e;
    e.number = str(number);
    e.title = str(title);
    e.type = str("ASSESTS");
    e.nature = str("Detail");
    e.parent = parent;
    return e;
}

AccountEntry general(const char* number, const char* title, int parent) {
    AccountEntry e = detail(number, title, parent);
    e.nature = str("General");
    return e;
}

// The text names 120002, while the account that reaches this refusal in deleteRefused is 120003;
// that test swaps the number before comparing. Adjacent literals are joined by the compiler, so
// the blanks at the ends of the pieces are part of the expected message.
const QString kOpeningMessage =
    str("Information.....!  This Account No  (120002 - Bank Alfalah)  Have Some Opening Balance. So! Please "
        "First "
        "Delete its Opening Balance from Accounts Opening Balances Form and Then Try Again Later..... ");
const QString kReadOnly = str("Sorry... This Account No is Read Only.  And Cannot Be Deleted...");
const QString kUsedInVouchers = str("This Account No is Used in Accounts Vouchers...");

// The control a refused field's focus names.
const QHash<AccountField, QString> kControls{{AccountField::Number, str("txt_AccountNo")},
                                             {AccountField::Title, str("txt_Title")},
                                             {AccountField::Type, str("Cbo_Type")},
                                             {AccountField::Nature, str("Cbo_Nature")},
                                             {AccountField::Parent, str("dbc_Parent")}};

} // namespace

class TestAccountRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so a row never
    // sees accounts left by another. The order matters: the sessions must be in the tables before
    // the settings are loaded, and the recorder comes last, so that it holds just what the test
    // itself causes.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_earlier =
            fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30), QDate(2024, 7, 1));
        m_session = fx::addCurrentSession();
        // Makes the session added just above the current one in the global settings. SaveAccount
        // and UpdateAccount write their opening row for that session, which later checks compare
        // with m_session.
        frame::LoadApplicationSettings();
        m_box = std::make_unique<MsgBoxRecorder>();
    }
    void cleanup() { m_box.reset(); }
    void cleanupTestCase() { db::closeShared(); }

    // Each row breaks one rule and leaves the other fields valid, so the expected message and
    // focus can come from that rule alone. The number 120002 is free in the seeded chart, which
    // keeps the duplicate check out of the way.
    void entryCheck_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nature");
        QTest::addColumn<int>("parent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<AccountField>("focus");
        const QString save = str("Save Validation");
        QTest::newRow("number empty")
            << str("  ") << str("T") << str("ASSESTS") << str("Detail") << 120000
            << str(" Please Enter The Account No. ") << save << AccountField::Number;
        QTest::newRow("title blank") << str("120002") << str(" \r\n ") << str("ASSESTS") << str("Detail")
                                     << 120000 << str(" Please Enter The Account Name or Title... ") << save
                                     << AccountField::Title;
        QTest::newRow("type empty") << str("120002") << str("T") << str("") << str("Detail") << 120000
                                    << str(" Please Select The Account Type... ") << save
                                    << AccountField::Type;
        QTest::newRow("nature empty")
            << str("120002") << str("T") << str("ASSESTS") << str(" ") << 120000
            << str(" Please Enter The Account Nature... ") << save << AccountField::Nature;
        // Zero stands for no parent, because the column is a plain int; entryCheck turns it into
        // an empty optional. This refusal carries a different caption from the other rows, hence
        // the caption column.
        QTest::newRow("no parent") << str("120002") << str("T") << str("ASSESTS") << str("Detail") << 0
                                   << str("Please Select a Valid Parent Account")
                                   << str("Repetation Discouraged") << AccountField::Parent;
        const QString length = str("Account No. Length Can't Be Less Than 6 Digits. ");
        // A lone 0 counts as a filled-in number, so it gets past the empty check and is refused by
        // the length rule.
        QTest::newRow("no proposal left 0") << str("0") << str("T") << str("ASSESTS") << str("General")
                                            << 200000 << length << save << AccountField::Number;
        // This row and the next three share one message although they fail differently: 12000 is
        // too short, 1200021 too long, 12000a has six characters but not six digits, and 012000
        // has six digits but starts with zero. A valid number therefore lies between 100000 and
        // 999999.
        QTest::newRow("five digits") << str("12000") << str("T") << str("ASSESTS") << str("Detail") << 120000
                                     << length << save << AccountField::Number;
        QTest::newRow("seven digits") << str("1200021") << str("T") << str("ASSESTS") << str("Detail")
                                      << 120000 << length << save << AccountField::Number;
        QTest::newRow("letter") << str("12000a") << str("T") << str("ASSESTS") << str("Detail") << 120000
                                << length << save << AccountField::Number;
        QTest::newRow("leading zero") << str("012000") << str("T") << str("ASSESTS") << str("Detail")
                                      << 120000 << length << save << AccountField::Number;
        // One character over the limit of 100, so the row fails if the comparison is off by one.
        QTest::newRow("title too long")
            << str("120002") << QString(101, QLatin1Char('t')) << str("ASSESTS") << str("Detail") << 120000
            << str("The Account Title is too long: it can hold at most 100 characters.") << save
            << AccountField::Title;
        // The NUL is appended as a QChar, since str would stop reading at it and deliver a plain,
        // acceptable "Cash".
        QTest::newRow("title with a NUL")
            << str("120002") << str("Cash") + QChar(u'\0') << str("ASSESTS") << str("Detail") << 120000
            << str("The Account Title holds a character that can't be saved; please type it again.") << save
            << AccountField::Title;
    }
    void entryCheck() {
        QFETCH(QString, number);
        QFETCH(QString, title);
        QFETCH(QString, type);
        QFETCH(QString, nature);
        QFETCH(int, parent);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(AccountField, focus);
        // The initializer is positional and follows the member order of AccountEntry, so a member
        // added in the middle of that type would shift the values here.
        AccountEntry e{number, title, type, nature, parent == 0 ? std::nullopt : std::optional<int>(parent),
                       false,  {}};
        const auto r = ledger::SaveAccount(e);
        QVERIFY(!r.ok);
        QCOMPARE(r.focus, focus);
        // SaveAccount reports a refusal through its result and shows nothing itself; displaying it
        // is left to the caller. A recorded message here would mean the core function had opened a
        // box of its own.
        QVERIFY(m_box->messages().isEmpty());
        QCOMPARE(r.refusal.message, message);
        QCOMPARE(r.refusal.title, caption);
        QCOMPARE(r.refusal.icon, frame::MessageIcon::Information);
        QCOMPARE(r.refusal.focus, kControls.value(focus));
        // The seeded chart holds 11 accounts and this test adds none, so 11 proves that the
        // refused entry was not inserted. A change to the seed must be carried into this number
        // and into duplicateOnSave.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts")), 11);
    }

    // Follows a General account directly below a root: it gets level 2, is marked read-only, and
    // receives one zero opening row for the current session. Blanks and line ends around both
    // titles are stripped before storing.
    void newGeneralAccountUnderARoot() {
        fx::addAccount(110000, str("Fixed Assets"), 100000, true, {m_session});
        // The expected 160000 depends on the children that the seed already gives 100000, not just
        // on the 110000 added above. Seeding further accounts below this root can move the
        // proposal.
        QCOMPARE(ledger::GetNextChildAccountNo(100000), 160000);
        AccountEntry e = general("160000", "  Receivables\r\n", 100000);
        e.urduTitle = str(" \u0648\u0635\u0648\u0644\u06CC ");
        QVERIFY(ledger::SaveAccount(e).ok);
        QVERIFY(m_box->messages().isEmpty());
        auto rs = db::Recordset::open(str("SELECT * FROM Accounts WHERE AccountNo = 160000"));
        QCOMPARE(rs.text(str("AccountTitle")), str("Receivables"));
        QCOMPARE(rs.text(str("AccountNature")), str("General"));
        QCOMPARE(rs.integer(str("AccountLevel")), 2);
        QCOMPARE(rs.integer(str("ReadOnly")), 1);
        QCOMPARE(rs.integer(str("ParentAccount")), 100000);
        QCOMPARE(rs.text(str("Description")), str("\u0648\u0635\u0648\u0644\u06CC"));
        QCOMPARE(rs.integer(str("ThroughSystemOnly")), 0);
        QCOMPARE(rs.integer(str("Discontinue")), 0);
        auto ob = db::Recordset::open(str("SELECT * FROM SessionBalances WHERE AccountNo = 160000"));
        QCOMPARE(ob.recordCount(), 1);
        QCOMPARE(ob.integer(str("SessionID")), m_session);
        QCOMPARE(ob.money(str("OpeningBal")), Currency());
        QCOMPARE(ob.money(str("DrAmount")), Currency());
        QCOMPARE(ob.money(str("CrAmount")), Currency());
    }

    // The counterpart for a Detail account: one level deeper than its level 2 parent and not
    // read-only. The first proposal under an empty parent is the parent's number plus one, 110001,
    // and once that is saved the next is 110002.
    void newDetailAccountUnderLevelTwo() {
        fx::addAccount(110000, str("Fixed Assets"), 100000, true);
        QCOMPARE(ledger::GetNextAccountNo(110000), 110001);
        QVERIFY(ledger::SaveAccount(detail("110001", "Furniture", 110000)).ok);
        auto rs = db::Recordset::open(str("SELECT * FROM Accounts WHERE AccountNo = 110001"));
        QCOMPARE(rs.integer(str("AccountLevel")), 3);
        QCOMPARE(rs.integer(str("ReadOnly")), 0);
        QCOMPARE(rs.text(str("AccountNature")), str("Detail"));
        QCOMPARE(ledger::GetNextAccountNo(110000), 110002);
    }

    void duplicateOnSave_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<AccountField>("focus");
        QTest::newRow("number taken")
            << str("120001") << str("Petty Cash") << str("Account No Already Exists") << AccountField::Number;
        // The seeded title differs from this one in case and outer blanks alone. The number 120002
        // is free, so the number check passes and the title check has to refuse.
        QTest::newRow("title in other case and blanks")
            << str("120002") << str("  cash in HAND ") << str("Account Name or Title Already Exists")
            << AccountField::Title;
    }
    void duplicateOnSave() {
        QFETCH(QString, number);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(AccountField, focus);
        // The arguments are placeholders: the fetched values are QStrings, which detail does not
        // accept, so both fields are overwritten below.
        AccountEntry e = detail("0", "", 120000);
        e.number = number;
        e.title = title;
        const auto r = ledger::SaveAccount(e);
        QVERIFY(!r.ok);
        QCOMPARE(r.focus, focus);
        QCOMPARE(r.refusal.message, message);
        QCOMPARE(r.refusal.title, str("Repetation Discouraged"));
        QCOMPARE(r.refusal.focus, kControls.value(focus));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts")), 11);
    }

    // A save whose opening row cannot be written leaves no account behind.
    void failedSaveWritesNothing() {
        // No session has this ID, so the account row could be inserted but its opening row cannot.
        // Finding no account 120002 afterwards shows that the two inserts succeed or fail
        // together. The changed global needs no restoring here, as init loads the settings again.
        frame::AppSettings.SessionID = 987654;
        QVERIFY_THROWS_EXCEPTION(db::DbError, ledger::SaveAccount(detail("120002", "Bank Alfalah")));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 120002")), 0);
    }

    // An update must refuse a title held by another account but accept the account's own,
    // otherwise a mere correction of case would be impossible. The refusal text is spelled
    // differently from the one for a save, so the two expected strings can't be shared.
    void updateTitleRules() {
        fx::addAccount(120002, str("Bank Alfalah"), 120000, false, {m_session});
        AccountEntry e = detail("120002", "CASH IN HAND");
        auto r = ledger::UpdateAccount(e, 120002);
        QVERIFY(!r.ok);
        QCOMPARE(r.focus, AccountField::Title);
        QCOMPARE(r.refusal.message, str("Accouunt Name or Title Already Exists"));
        QCOMPARE(r.refusal.title, str("Repetation Discouraged"));
        QCOMPARE(r.refusal.focus, str("txt_Title"));

        e.title = str("bank alfalah "); // its own title, in another case
        QVERIFY(ledger::UpdateAccount(e, 120002).ok);
        QVERIFY(m_box->messages().isEmpty());
        QCOMPARE(ledger::GetAccountTitle(120002), str("bank alfalah"));
    }

    void updateAddsAnOpeningRowOnlyWhenNoneExists_data() {
        QTest::addColumn<bool>("earlierRow");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("row in an earlier session") << true << 1;
        QTest::newRow("no row at all") << false << 1;
    }
    // Both rows end with one opening row, so the count alone can't tell them apart; the session
    // does. An account with a row in the earlier session keeps just that one, while an account
    // with none gets a row for the current session.
    void updateAddsAnOpeningRowOnlyWhenNoneExists() {
        QFETCH(bool, earlierRow);
        QFETCH(int, rowsAfter);
        fx::addAccount(120002, str("Bank Alfalah"), 120000, false,
                       earlierRow ? QList<int>{m_earlier} : QList<int>{});
        QVERIFY(ledger::UpdateAccount(detail("120002", "Bank Alfalah Ltd"), 120002).ok);
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 120002")), rowsAfter);
        // The count helper serves here to read a single number, the SessionID, from a query that
        // yields one row.
        QCOMPARE(count(str("SELECT SessionID FROM SessionBalances WHERE AccountNo = 120002")),
                 earlierRow ? m_earlier : m_session);
    }

    // Zero openings don't block a new number. The two rows, one per session, must move along to
    // 120007, and the old number must no longer be found.
    void renumberWithoutReferencesCarriesItsZeroOpenings() {
        fx::addAccount(120002, str("Bank Alfalah"), 120000, false, {m_earlier, m_session});
        QVERIFY(ledger::UpdateAccount(detail("120007", "Bank Alfalah"), 120002).ok);
        QCOMPARE(ledger::GetAccountNo(120002), QString());
        QCOMPARE(ledger::GetAccountTitle(120007), str("Bank Alfalah"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 120007")), 2);
    }

    void renumberRefused_data() {
        QTest::addColumn<QString>("reference");
        QTest::newRow("voucher line") << str("voucher");
        QTest::newRow("opening balance") << str("opening");
        QTest::newRow("party") << str("party");
        QTest::newRow("product") << str("product");
        QTest::newRow("configuration") << str("config");
    }
    // Each row creates one kind of reference to 120002 and then tries to change both number and
    // title. The opening is negative and lies in the earlier session, which shows that the rule
    // looks beyond the current session and beyond positive amounts.
    void renumberRefused() {
        QFETCH(QString, reference);
        fx::addAccount(120002, str("Bank Alfalah"), 120000, false, {m_session});
        if (reference == str("voucher"))
            fx::addTransfer(m_session, str("JV-1"), QDate(2025, 7, 2), 120002, 120001,
                            Currency::fromString(str("5")));
        else if (reference == str("opening"))
            fx::setOpening(m_earlier, 120002, Currency::fromString(str("-5")));
        else if (reference == str("party"))
            db::exec(
                str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AccountNo) VALUES (1, 'Akram', ?)"),
                {120002});
        else if (reference == str("product"))
            db::exec(str("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, AssociatedAccouunt) "
                         "VALUES (1, 'Rice', ?)"),
                     {120002});
        else
            db::exec(str("UPDATE gen_AppConfig SET DiscountAccount = ?"), {120002});

        const auto r = ledger::UpdateAccount(detail("120007", "Bank Alfalah Ltd"), 120002);
        QVERIFY(!r.ok);
        QCOMPARE(r.focus, AccountField::Number);
        QVERIFY(r.refusal.message.contains(str("Cannot Be Changed")));
        QCOMPARE(r.refusal.title, str("Save Validation"));
        // The refused entry also carried a new title. Finding the old one shows that the update is
        // dropped as a whole, not reduced to the fields that could have been changed.
        QCOMPARE(ledger::GetAccountTitle(120002), str("Bank Alfalah"));
        QCOMPARE(ledger::GetAccountNo(120007), QString());
    }

    // The account is added without openings or references, so what stands in the way is that
    // 120001 already exists. Both accounts must survive.
    void renumberToATakenNumberIsRefused() {
        fx::addAccount(120002, str("Bank Alfalah"), 120000);
        const auto r = ledger::UpdateAccount(detail("120001", "Bank Alfalah"), 120002);
        QVERIFY(!r.ok);
        QCOMPARE(r.focus, AccountField::Number);
        QCOMPARE(r.refusal.message, str("Account No Already Exists"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo IN (120001, 120002)")), 2);
    }

    void deleteRefused_data() {
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("nature");
        QTest::addColumn<QString>("message");
        // 120002 carries a voucher line and a non-zero opening: the voucher line is reported.
        QTest::newRow("voucher line wins") << 120002 << str("Detail") << kUsedInVouchers;
        QTest::newRow("non-zero opening") << 120003 << str("Detail") << kOpeningMessage;
        QTest::newRow("general with a child") << 120000 << str("General") << kReadOnly;
        QTest::newRow("root without children") << 300000 << str("General") << kReadOnly;
    }
    // All rows share one setup: 120002 has an opening of 10 and a voucher line, and 120003 has
    // just an opening. The seeded General accounts 120000 and 300000 are refused for what they
    // are, whatever was added here.
    void deleteRefused() {
        QFETCH(int, account);
        QFETCH(QString, nature);
        QFETCH(QString, message);
        // The blanks around the title must not reach the message, which is expected to read "Bank
        // Alfalah)" without them.
        const QString title = account == 120003 ? str(" Bank Alfalah ") : str("Other");
        fx::addAccount(120002, str("Bank HBL"), 120000, false, {m_session});
        fx::setOpening(m_session, 120002, Currency::fromString(str("10")));
        fx::addTransfer(m_session, str("JV-1"), QDate(2025, 7, 2), 120002, 120001,
                        Currency::fromString(str("5")));
        fx::addAccount(120003, str("Bank Alfalah"), 120000, false, {m_session});
        // The smallest amount with four decimals, and in the earlier session: an opening this
        // small, in a session other than the current one, still blocks the delete.
        fx::setOpening(m_earlier, 120003, Currency::fromString(str("0.0001")));

        const auto refusal = ledger::DeleteRefusal(account == 120003 ? 120002 + 1 : account, nature, title);
        QVERIFY(refusal);
        QString expected = message;
        if (account == 120003)
            expected.replace(str("120002"), str("120003"));
        QCOMPARE(refusal->message, expected);
        QCOMPARE(refusal->icon, frame::MessageIcon::Critical);
        QCOMPARE(refusal->title, str("Delete Confirmation"));
        // DeleteRefusal only decides; the rows are removed by the separate call DeleteAccountRows.
        // The account must still be there after the question was asked.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ?"), {account}), 1);
    }

    // The window asks before it deletes (frame/forms/RecordForm); the rows go with every zero opening.
    // An older SQLite book's opening of 10.10 + 20.20 - 30.30 as it was carried: no opening, as
    // PostgreSQL stores it.
    void aResidueIsNoOpening() {
        // In binary doubles the sum is off zero by a few 1e-15, far below the 0.0001 that
        // deleteRefused treats as a real opening. A plain comparison of the stored value with zero
        // would take it for a balance and block the delete.
        fx::addAccount(120002, str("Bank Alfalah"), 120000, false, {m_session});
        db::exec(str("UPDATE SessionBalances SET OpeningBal = ? WHERE AccountNo = 120002"),
                 {10.10 + 20.20 - 30.30});
        QVERIFY(!ledger::AccountHasOpening(120002));
        QVERIFY(!ledger::DeleteRefusal(120002, str("Detail"), str("Bank Alfalah")));
    }

    void deleteRemovesEveryZeroOpening() {
        fx::addAccount(120002, str("Bank Alfalah"), 120000, false, {m_earlier, m_session});
        fx::addAccount(110000, str("Fixed Assets"), 100000, true);
        QVERIFY(!ledger::DeleteRefusal(120002, str("Detail"), str("Bank Alfalah")));
        // DeleteAccountRows is called after DeleteRefusal has returned nothing, the order a caller
        // has to keep. The openings of both sessions must go with the account, not just the
        // current one.
        ledger::DeleteAccountRows(120002);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 120002")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 120002")), 0);

        // A General account without children on level 2 may go too.
        QVERIFY(!ledger::DeleteRefusal(110000, str("General"), str("Fixed Assets")));
    }

private:
    // Session IDs as the database assigned them, set anew by init for each test.
    int m_earlier = 0;
    int m_session = 0;
    std::unique_ptr<MsgBoxRecorder> m_box;
};

// Runs with a QCoreApplication and no GUI, so nothing in these tests may create a widget. Because
// the class with Q_OBJECT sits in a .cpp file, its generated .moc file has to be included after
// it.
QTEST_GUILESS_MAIN(TestAccountRecords)
#include "tst_accountrecords.moc"
