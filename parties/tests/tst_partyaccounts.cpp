// Party types, parties and employees: each party's own account written with it or not at all, the
// proposals of account numbers and codes, the delete guards, protected rows and codes never given
// twice.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/MasterRecords.h"
#include "frame/core/MenuTable.h"
#include "parties/Parties.h"
#include "parties/core/PartyRecords.h"
#include "parties/frm_EmployeesInfo.h"
#include "parties/frm_PartiesInfo.h"
#include "parties/frm_PartyTypeInfo.h"
#include "parties/tests/MasterDriver.h"
#include "platform/db/Currency.h"
#include "platform/ui/DataCombo.h"
#include "tests/support/Fixture.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

using namespace mastertest;
namespace fx = testsupport::fixture;

namespace {

// Compared whole with the last box in takenNumberIsRefused, so any change of wording in the window
// has to be made here too.
const QString kTaken = QStringLiteral("Current Account No. is Already Available In Accounts...");

// Picks the row whose text is the title. setCurrentIndex alone is a change made by code, and Qt
// emits activated only when the user picks, so byUser emits it by hand to set off what a real pick
// does. QVERIFY2 returns only from this helper: with a title not in the list the test is marked
// failed, but its next lines still run.
void choose(QWidget* form, const char* list, const QString& title, bool byUser) {
    auto* combo = control<ui::DataCombo>(form, list);
    const int row = combo->findText(title);
    QVERIFY2(row >= 0, qPrintable(title));
    combo->setCurrentIndex(row);
    if (byUser)
        Q_EMIT combo->activated(row);
}

} // namespace

// QtTest runs init before and cleanup after each test, and for a data-driven test around each of
// its rows. The tests count table rows from nothing (no parties, no employees), so they rely on
// init for a database without the rows of the test before.
class TestPartyAccounts : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    // Id of the session init adds. Opening balances and vouchers are written under it, and
    // partyAndAccountAreOneWrite counts up from it to get an id that fails.
    int m_session = 0;
    // Ids of the area and the sectors by title, filled by geography(). value() gives 0 for a title
    // that isn't there, so party() called before geography() would write 0 as its area and sector.
    QHash<QString, qint64> m_ids;

    // The id is looked up by title at each call, so no test has to know which number the book gave
    // a type.
    qint64 typeId(const QString& title) {
        return db::scalar(str("SELECT PartyTypeID FROM gen_PartyTypesInfo WHERE PartyTypeTitle = ?"), {title})
            .toLongLong();
    }
    // North → Alpha → sectors S1 and S2, and an empty sector S3.
    void geography() {
        // The order follows the keys: the area row needs the region's id and each sector needs the
        // area's. RETURNING hands back the new id within the same statement.
        const qint64 region = insert(
            str("INSERT INTO gen_RegionInfo (RegionTitle) VALUES (?) RETURNING RegionID"), {str("North")});
        m_ids[str("Alpha")] =
            insert(str("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES (?, ?) RETURNING AreaID"),
                   {str("Alpha"), region});
        // The three sectors differ only in the parties a test puts in them; S3 gets none, which is
        // the empty-sector case of partyCodes.
        for (const char* s : {"S1", "S2", "S3"})
            m_ids[str(s)] = insert(
                str("INSERT INTO gen_SectorInfo (SectorTitle, AreaID) VALUES (?, ?) RETURNING SectorID"),
                {str(s), m_ids.value(str("Alpha"))});
    }
    // A party of the sector without an account of its own.
    qint64 party(int code, const QString& title, const QString& sector, int account = 0) {
        // Written straight into the table, past the window's checks, and no account row is made. A
        // test that needs a real account adds it first and passes its number; otherwise AccountNo
        // is stored as 0. The type is Customers in every case.
        return insert(
            str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AreaID, SectorID, PartyTypeID, "
                "AccountNo) VALUES (?, ?, ?, ?, ?, ?) RETURNING PartyID"),
            {code, title, m_ids.value(str("Alpha")), m_ids.value(sector), typeId(str("Customers")), account});
    }
    // A party entered through the window; the entry is saved.
    void enterParty(QWidget* f, const QString& name, const QString& type = str("Customers"),
                    const QString& urdu = {}) {
        // The same button starts an entry and saves it: the first press opens a new record, the
        // second writes it. The type goes in as a user's pick because that is what proposes the
        // account number. If the save is refused the entry stays open, which the callers check
        // through the recorded message or the mode.
        click(f, "cmd_New");
        choose(f, "dbc_PartyType", type, true);
        type_(f, "txt_Title", name);
        // The box called txt_Address holds the party's name in Urdu, which also becomes the
        // Description of its account.
        if (!urdu.isEmpty())
            control<QLineEdit>(f, "txt_Address")->setText(urdu);
        click(f, "cmd_New");
    }
    // Replaces the whole text in one step without key events. setText emits textChanged but not
    // textEdited, so tests about typing itself use QTest::keyClicks instead.
    static void type_(QWidget* f, const char* name, const QString& text) {
        control<QLineEdit>(f, name)->setText(text);
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        addRightsObjects();
        grant('Q');
        m_session = fx::addCurrentSession();
        // Comes after the session row is added, so the settings are read from a database that
        // already has it. A test that changes gen_AppConfig later and needs the new value in
        // memory has to call this again, as partyCodes does.
        frame::LoadApplicationSettings();
        // The group accounts the types' parties stand under, in place of the ones the book comes with.
        if (qstrcmp(QTest::currentTestFunction(), "partyOnAFreshBook") != 0) {
            // The last argument makes these group accounts. An account added without it, like the
            // Till in typeAccountMustBeGeneral, is a Detail account, and no party's account can be
            // made under it.
            fx::addAccount(180000, str("Trade Debtors"), 100000, true);
            fx::addAccount(250000, str("Trade Creditors"), 200000, true);
            // From here on a first customer is proposed 180001 and a first supplier 250001, the
            // numbers most of the tests below are written against. The type Both keeps the account
            // it came with.
            db::exec(str("UPDATE gen_PartyTypesInfo SET AssociatedAccouunt = 180000 WHERE PartyTypeTitle = "
                         "'Customers'"));
            db::exec(str("UPDATE gen_PartyTypesInfo SET AssociatedAccouunt = 250000 WHERE PartyTypeTitle = "
                         "'Suppliers'"));
        }
        m_ids.clear();
        // A new recorder for each test, so texts() holds the boxes of that test alone, and an
        // empty list proves that nothing was asked or refused.
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
    }
    void cleanup() {
        // The windows close while the recorder is still there, so a box raised by closing one is
        // still caught. With the two lines the other way round it would have no recorder to meet.
        closeAll();
        m_box.reset();
    }
    void cleanupTestCase() { db::closeShared(); }

    void menuItemsOpenTheWindows() {
        // Follows the path of a menu click without the main window: the menu key gives a command,
        // formFor turns it into a form name, and the registry builds the window of that name. The
        // settings record is a default one, so the result doesn't depend on what init loaded.
        frame::FormRegistry registry;
        parties::registerForms(registry);
        for (const char* key : {"mnuAccPayables", "mnuAccReceiveables", "mnuSecurityEmployeeInfo"}) {
            const QString form = frame::formFor(frame::menuCommand(str(key)), frame::AppSettingsRecord{});
            QVERIFY2(registry.contains(form), key);
            // The object name must equal the name the window was registered under. The window gets
            // no owner here, so the test deletes it itself.
            QWidget* made = registry.create(form);
            QCOMPARE(made->objectName(), form);
            delete made;
        }
    }

    // The book's types are listed; one without an account shows none.
    void partyTypesComeWithTheBook() {
        // Done before the window opens, so the list is already read with the account missing.
        db::exec(
            str("UPDATE gen_PartyTypesInfo SET AssociatedAccouunt = NULL WHERE PartyTypeTitle = 'Both'"));
        auto* f = open(new parties::frm_PartyTypeInfo);
        QVERIFY(f);
        // The window opens on the last record of its list, so the two checks that follow look at
        // Both without any move to it.
        QCOMPARE(column(f, 1), (QStringList{str("Customers"), str("Suppliers"), str("Both")}));
        QVERIFY(control<QLineEdit>(f, "txt_AccountNo")->text().isEmpty());
        QVERIFY(control<QLineEdit>(f, "txt_CashAccountTitle")->text().isEmpty());
        // Making a grid row current moves the window to that record: row 0 is Customers, and the
        // boxes must now show its account and the account's title.
        control<QTableWidget>(f, "Grid")->setCurrentCell(0, 1);
        QCOMPARE(control<QLineEdit>(f, "txt_AccountNo")->text(), str("180000"));
        QCOMPARE(control<QLineEdit>(f, "txt_CashAccountTitle")->text(), str("Trade Debtors"));
    }

    void partyTypeIsKept() {
        auto* f = open(new parties::frm_PartyTypeInfo);
        QVERIFY(f);
        // The first save is refused for want of an account, but the entry stays open with its
        // title, so adding the number and pressing the button again is enough. The query then
        // finds the type as 'Brokers', which shows that the outer spaces were cut before saving.
        click(f, "cmd_New");
        type_(f, "txt_Name", str("  Brokers "));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), str("Please Select a Proper Account No for This Party Type...."));
        // The account's title appears as soon as the number is in the box, before any save.
        type_(f, "txt_AccountNo", str("120000"));
        QCOMPARE(control<QLineEdit>(f, "txt_CashAccountTitle")->text(), str("Cash & Bank"));
        click(f, "cmd_New");
        QCOMPARE(
            count(str("SELECT AssociatedAccouunt FROM gen_PartyTypesInfo WHERE PartyTypeTitle = 'Brokers'")),
            120000);
        // A title differing only in case is a repeat.
        click(f, "cmd_New");
        type_(f, "txt_Name", str("CUSTOMERS"));
        type_(f, "txt_AccountNo", str("120000"));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), str("Party Type Title Already Exists"));
        // Close drops the refused entry here and not the window, which is used again below.
        click(f, "cmd_Close");
        // A type a party uses stays.
        geography();
        // The party goes in behind the open window's back, so the delete guard has to look in the
        // database at that moment.
        party(1, str("Akram"), str("S1"));
        auto* grid = control<QTableWidget>(f, "Grid");
        grid->setCurrentCell(0, 1);
        click(f, "cmd_Delete");
        QCOMPARE(m_box->lastText(), str("This Party Type is Used in Parties Information..."));
        // Three types of the book and Brokers; the refused delete took none of them.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartyTypesInfo")), 4);
    }

    // New keeps the last party's type in the list; a key in the list proposes its number as a pick
    // does, so the party saves without choosing the type again.
    void keptTypeProposesOnAKey_data() {
        // The rows cover the ways a key can reach the list: Enter on the untouched text, typing
        // alone, and typing in another case followed by Enter. The last one needs a match that
        // ignores case.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::newRow("Enter") << QString() << true;
        QTest::newRow("the same type typed") << str("Customers") << false;
        QTest::newRow("typed, then Enter") << str("customers") << true;
    }
    void keptTypeProposesOnAKey() {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        geography();
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        enterParty(f, str("First Traders"));
        QCOMPARE(m_box->texts(), QStringList());
        click(f, "cmd_New");
        auto* list = control<ui::DataCombo>(f, "dbc_PartyType");
        QCOMPARE(list->currentText(), str("Customers"));
        // The type is still shown in the new entry, but no number is proposed yet. This is the
        // state the key press below has to get out of.
        QVERIFY(control<QLineEdit>(f, "txt_AccountNo")->text().isEmpty());
        list->setFocus();
        // Checked apart from the rest, because keys sent to a list that is hidden, disabled or
        // without focus would make the test fail for another reason.
        QVERIFY(list->isVisible() && list->isEnabled() && list->hasFocus());
        if (!typed.isEmpty()) {
            // With the old text selected the typed letters replace it; otherwise they could be
            // added to Customers and match no type.
            list->lineEdit()->selectAll();
            QTest::keyClicks(list, typed);
        }
        if (enter)
            QTest::keyClick(list, Qt::Key_Return);
        // First Traders holds 180001, so the highest number under 180000 plus one is 180002.
        QCOMPARE(control<QLineEdit>(f, "txt_AccountNo")->text(), str("180002"));
        type_(f, "txt_Title", str("Second Traders"));
        click(f, "cmd_New");
        QCOMPARE(m_box->texts(), QStringList());
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo WHERE AccountNo = 180002")), 1);
    }

    // The type kept from the last entry, reached by Enter, is replaced by what is typed, as a text
    // box's text is; the account number always follows the type the list shows, and none is left
    // proposed for a type the list no longer shows.
    void typeTypedOverTheKeptOne_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("type");    // the list's text after the Enter
        QTest::addColumn<QString>("account"); // the number proposed then
        // Cus is completed to Customers. The party saved before is a supplier under 250001, so
        // 180000 has no child yet and the proposal is 180001. Xyz begins no type, so both the list
        // and the number must end up empty.
        QTest::newRow("another type") << str("Cus") << str("Customers") << str("180001");
        QTest::newRow("no type") << str("Xyz") << QString() << QString();
    }
    void typeTypedOverTheKeptOne() {
        QFETCH(QString, typed);
        QFETCH(QString, type);
        QFETCH(QString, account);
        geography();
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        enterParty(f, str("First Suppliers"), str("Suppliers"));
        QCOMPARE(m_box->texts(), QStringList());
        click(f, "cmd_New");
        auto* list = control<ui::DataCombo>(f, "dbc_PartyType");
        QCOMPARE(list->currentText(), str("Suppliers"));
        // The sector is left with Enter, which moves the focus on to the type list. The test needs
        // that way in: nothing is selected by hand here, so the typed letters replace Suppliers
        // only because of how the list was reached.
        choose(f, "dbc_Sector", str("S1"), true);
        auto* sector = control<ui::DataCombo>(f, "dbc_Sector");
        sector->setFocus();
        QTest::keyClick(sector, Qt::Key_Return);
        QVERIFY(list->hasFocus());
        QTest::keyClicks(list, typed);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(list->currentText(), type);
        QCOMPARE(control<QLineEdit>(f, "txt_AccountNo")->text(), account);
        QCOMPARE(m_box->texts(), QStringList());
        // Without a type there is nothing to save, so this row ends here.
        if (type.isEmpty())
            return;
        type_(f, "txt_Title", str("First Customers"));
        click(f, "cmd_New");
        QCOMPARE(m_box->texts(), QStringList());
        // Number and type are asked for together: a number from one type stored with the other
        // would give a count of 0.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo WHERE AccountNo = ? AND PartyTypeID = ?"),
                       {account.toInt(), typeId(type)}),
                 1);
    }

    void accountProposal_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("existingChild");
        QTest::addColumn<QString>("proposed");
        // The proposal is the highest child of the type's own account plus one: 180004 gives
        // 180005, and no child gives 180001. In the last row 180004 stands under 180000 and not
        // under 250000, so a supplier still gets 250001.
        QTest::newRow("no child yet") << "Customers" << 0 << "180001";
        QTest::newRow("after the highest child") << "Customers" << 180004 << "180005";
        QTest::newRow("another type") << "Suppliers" << 180004 << "250001";
    }
    // A party gets the next number under its type's account, made with a zero opening in the
    // save's transaction.
    void accountProposal() {
        QFETCH(QString, type);
        QFETCH(int, existingChild);
        QFETCH(QString, proposed);
        geography();
        // Zero stands for no earlier child. Otherwise the account must exist before the type is
        // picked, since the pick works out the number.
        if (existingChild)
            fx::addAccount(existingChild, str("Earlier"), 180000);
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        click(f, "cmd_New");
        QVERIFY(control<QLineEdit>(f, "txt_AccountNo")->text().isEmpty());
        choose(f, "dbc_PartyType", type, true);
        QCOMPARE(control<QLineEdit>(f, "txt_AccountNo")->text(), proposed);
        type_(f, "txt_Title", str("  Akram Traders "));
        // The two Urdu words are parted by a line break. The account's Description must hold them
        // parted by a single space, as checked below.
        control<QLineEdit>(f, "txt_Address")
            ->setText(str("\u0627\u06a9\u0631\u0645\r\n\u0679\u0631\u06cc\u0688\u0631\u0632"));
        click(f, "cmd_New");
        const auto rs = db::Recordset::open(
            str("SELECT AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel, Description, "
                "Discontinue, ReadOnly, ThroughSystemOnly FROM Accounts WHERE AccountNo = ?"),
            {proposed.toLongLong()});
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.text(str("AccountTitle")), str("Akram Traders"));
        // Type names are compared as the table holds them, so the spelling ASSESTS has to stay as
        // it is in the stored data.
        QCOMPARE(rs.text(str("AccountType")), type == str("Suppliers") ? str("LIABILITIES") : str("ASSESTS"));
        QCOMPARE(rs.text(str("AccountNature")), str("Detail"));
        QCOMPARE(rs.value(str("ParentAccount")).toLongLong(), type == str("Suppliers") ? 250000 : 180000);
        // The level counts from the top of the chart: for a customer 100000 is the first, 180000
        // the second and 180001 the third.
        QCOMPARE(rs.value(str("AccountLevel")).toInt(), 3);
        QCOMPARE(rs.text(str("Description")),
                 str("\u0627\u06a9\u0631\u0645 \u0679\u0631\u06cc\u0688\u0631\u0632"));
        // Both flags must be set; with values of 0 and 1 a sum of 2 allows nothing else.
        // ThroughSystemOnly also lets the account be deleted along with its last party.
        QCOMPARE(rs.value(str("ReadOnly")).toInt() + rs.value(str("ThroughSystemOnly")).toInt(), 2);
        // The account needs its opening row in the current session from the start, with a balance
        // of zero, and exactly one of them.
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ? AND SessionID = ? "
                           "AND OpeningBal = 0"),
                       {proposed.toLongLong(), m_session}),
                 1);
        QCOMPARE(count(str("SELECT AccountNo FROM gen_PartiesInfo WHERE PartyTitle = 'Akram Traders'")),
                 proposed.toLongLong());
        // A rename follows into the account.
        click(f, "cmd_Edit");
        // The account is looked up by the number it had before the rename, so this also shows that
        // a new name doesn't move the party to another account.
        type_(f, "txt_Title", str("Akram & Sons"));
        click(f, "cmd_New");
        QCOMPARE(
            db::scalar(str("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?"), {proposed.toLongLong()})
                .toString(),
            str("Akram & Sons"));
    }

    // Without any set-up a customer's account comes under the book's own customers account.
    void partyOnAFreshBook() {
        // init knows this test by its function name and leaves out the 180000 and 250000 accounts
        // for it. If the test is renamed, the name in init must change too, or the number proposed
        // here becomes 180001 instead of 130001.
        geography();
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        click(f, "cmd_New");
        choose(f, "dbc_PartyType", str("Customers"), true);
        QCOMPARE(control<QLineEdit>(f, "txt_AccountNo")->text(), str("130001"));
        type_(f, "txt_Title", str("Akram Traders"));
        click(f, "cmd_New");
        QCOMPARE(count(str("SELECT AccountNo FROM gen_PartiesInfo WHERE PartyTitle = 'Akram Traders'")),
                 130001);
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 130001 AND ParentAccount = 130000 "
                      "AND AccountNature = 'Detail' AND AccountType = 'ASSESTS' AND AccountLevel = 3")),
            1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 130001 AND SessionID = ? "
                           "AND OpeningBal = 0"),
                       {m_session}),
                 1);
    }

    // The party and its account rows go together or not at all.
    void partyAndAccountAreOneWrite() {
        geography();
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        // Set after the window is open and before the entry, so the save itself is what fails. The
        // three counts below then check the party, its account and the opening row one by one, as
        // a partial write would leave at least one of them behind.
        frame::AppSettings.SessionID = m_session + 50; // the account's opening row then fails
        enterParty(f, str("Akram Traders"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 180001")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 180001")), 0);
    }

    void nameHeldByAnAccount_data() {
        QTest::addColumn<QString>("when");
        QTest::newRow("new party") << "insert";
        QTest::newRow("renamed party") << "update";
        QTest::newRow("title taken within the write") << "within";
    }
    // A party's account takes its name, which no other account may hold: refused before the write,
    // naming that account, and again within the write; nothing changes.
    void nameHeldByAnAccount() {
        QFETCH(QString, when);
        geography();
        // The name is held by an account under Cash & Bank that belongs to no party, so a check
        // among party names alone would not find it.
        fx::addAccount(120009, str("Akram Traders"), 120000);
        const QString message =
            str("Account Title Already Exists (120009 - Akram Traders), Please Choose Another Name");
        if (when == str("within")) {
            // Calls the account's write directly, past the check the window makes first; through
            // the window that earlier check would answer and this one would not be reached. The
            // title has outer spaces and another case, so the comparison has to ignore both.
            const auto refused = parties::createPartyAccount(
                {180001, int(typeId(str("Customers"))), str(" akram TRADERS "), {}, m_session, false});
            QVERIFY(refused);
            QCOMPARE(refused->message, message);
            QCOMPARE(refused->focus, str("txt_Title"));
            QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 180001")), 0);
            return;
        }
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        if (when == str("update")) {
            // The renamed party needs a name and account of its own first; Akram doesn't clash
            // with Akram Traders, so this save goes through.
            enterParty(f, str("Akram"));
            click(f, "cmd_Edit");
        } else {
            click(f, "cmd_New");
            choose(f, "dbc_PartyType", str("Customers"), true);
        }
        type_(f, "txt_Title", str(" akram TRADERS "));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), message);
        QCOMPARE(m_box->messages().last().title, str("Repetation Discouraged"));
        QVERIFY(control<QLineEdit>(f, "txt_Title")->hasFocus());
        // In the update case this also proves that the party kept its old name. The count of
        // accounts below must stay at 1, which is account 120009 itself.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo WHERE UPPER(PartyTitle) = 'AKRAM TRADERS'")),
                 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE UPPER(AccountTitle) = 'AKRAM TRADERS'")), 1);
    }

    void textsTheTablesCantTake_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The NUL is joined on as a QChar, because text read through a const char* ends at its
        // first NUL and would reach the box as plain Akram.
        const QString nul = str("Akram") + QChar(u'\0') + str(" Traders");
        // 120 letters, over the 100 the account's title can hold, so the refusal has to come from
        // the account's limit.
        const QString urdu = QString(120, QChar(0x0627));
        QTest::newRow("name with a NUL")
            << "insert"
            << "txt_Title" << nul
            << str("The Party Name holds a character that can't be saved; please "
                   "type it again.");
        QTest::newRow("remarks with a NUL on update")
            << "update"
            << "txt_Notes" << nul
            << str("The Remarks holds a character that can't be saved; please type it again.");
        // The Urdu name is the account's Urdu title too, which holds fewer characters.
        QTest::newRow("Urdu name too long for the account")
            << "insert"
            << "txt_Address" << urdu
            << str("The Name In Urdu is too long: it can hold at most 100 characters.");
        QTest::newRow("Urdu name too long for the account on update")
            << "update"
            << "txt_Address" << urdu
            << str("The Name In Urdu is too long: it can hold at most 100 characters.");
        // In this row the second column names a field of the table and not a box, since no window
        // is used. 101 characters is one over the limit.
        QTest::newRow("name too long, past the window")
            << "core"
            << "PartyTitle" << QString(101, QLatin1Char('x'))
            << str("The Party Name is too long: it can hold at most 100 characters.");
    }
    // Refused naming the field, with the focus on its box, and nothing changes: the same on both
    // databases, where PostgreSQL would answer with its own error.
    void textsTheTablesCantTake() {
        QFETCH(QString, when);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        geography();
        if (when == str("core")) {
            // Updates through the master record code with the text rules of parties::partyTexts(),
            // which must refuse by themselves. The party is made inside the argument list, and its
            // id is the record to update.
            const auto refused =
                frame::updateMaster({str("gen_PartiesInfo"), str("PartyID"), {}, 0, parties::partyTexts()},
                                    party(1, str("Akram"), str("S1")), {{box, text}}, {})
                    .refused;
            QVERIFY(refused);
            QCOMPARE(refused->message, message);
            QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTitle = 'Akram'")), 1);
            return;
        }
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        if (when == str("update")) {
            enterParty(f, str("Akram Traders"));
            click(f, "cmd_Edit");
        } else {
            click(f, "cmd_New");
            choose(f, "dbc_PartyType", str("Customers"), true);
            type_(f, "txt_Title", str("Akram Traders"));
        }
        // The Latin-1 copy of the name lives until the end of the whole statement, so the pointer
        // stays valid during the call. Kept in a variable without the byte array, it would dangle.
        type_(f, box.toLatin1().constData(), text);
        // Counts the parties that still have the plain name and neither remarks nor an Urdu name.
        // That is 0 before an insert and 1 before an update, so the same comparison serves both.
        // COALESCE makes NULL and empty text count alike.
        const QString plain =
            str("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTitle = 'Akram Traders' AND "
                "COALESCE(Description, '') = '' AND COALESCE(Address, '') = ''");
        // COUNT(Description) leaves out NULLs, so the text changes when an account is added and
        // also when one gets its first Urdu title: 10/4 would become 11/4 or 10/5.
        const QString accounts = str("SELECT COUNT(*) || '/' || COUNT(Description) FROM Accounts");
        const qint64 before = count(plain);
        const QString accountsBefore = db::scalar(accounts).toString();
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), message);
        QVERIFY(control<QLineEdit>(f, box.toLatin1().constData())->hasFocus());
        // Every party must still be a plain one: 0 and 0 after a refused insert, 1 and 1 after a
        // refused update.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo")), before);
        QCOMPARE(count(plain), before);
        QCOMPARE(db::scalar(accounts).toString(), accountsBefore);
    }

    void takenNumberIsRefused() {
        geography();
        // The number is in use but under 120000, so it isn't seen as a child of 180000 and the
        // window still proposes 180001. The clash comes to light only when saving.
        fx::addAccount(180001, str("Under another parent"), 120000);
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        enterParty(f, str("Akram Traders"));
        QCOMPARE(m_box->lastText(), kTaken);
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo")), 0);
        // The caption shows that the entry is still open for another try and was neither saved nor
        // dropped.
        QCOMPARE(control<QPushButton>(f, "cmd_New")->text(), str("&Save"));
    }

    // Another workstation saves a party with the code this entry proposes while this one saves:
    // the window's own message, whichever database, and the other's party alone is kept.
    void codeTakenMeanwhile() {
        geography();
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        click(f, "cmd_New");
        // The code is fixed when the entry starts, before the other party exists; that gap is what
        // the test is about.
        QCOMPARE(control<QLineEdit>(f, "txt_Code")->text(), str("1"));
        choose(f, "dbc_PartyType", str("Customers"), true);
        type_(f, "txt_Title", str("Akram Traders"));
        // The other party takes code 1 while the click on Save is running. The helper returns a
        // text, and an empty one means that the insert on the other side went through.
        QCOMPARE(whileAnotherInserts("gen_PartiesInfo", "PartyID",
                                     {{str("PartyCode"), 1}, {str("PartyTitle"), str("Other Traders")}},
                                     [f] { click(f, "cmd_New"); }),
                 QString());
        QCOMPARE(m_box->lastText(), str("Party Code Already Exists"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTitle = 'Other Traders'")), 1);
        // The account meant for the refused party must be gone as well, since it belongs to the
        // same write.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 180001")), 0);
    }

    void partyCodes_data() {
        QTest::addColumn<bool>("bySector");
        QTest::addColumn<QString>("sector");
        QTest::addColumn<QString>("proposed");
        // The parties hold codes 1 and 2 in S1, 3 and 5 in S2. Over all parties the highest is 5,
        // so 6. In S1 the next would be 3, which S2 holds, so 4. In S2 it is 5 plus one. S3 has no
        // code to go on from, and since 1, 2 and 3 are held it gets 4.
        QTest::newRow("all parties") << false << "S1"
                                     << "6";
        QTest::newRow("by sector, next code held elsewhere") << true << "S1"
                                                             << "4";
        QTest::newRow("by sector") << true << "S2"
                                   << "6";
        QTest::newRow("by sector, empty sector") << true << "S3"
                                                 << "4";
    }
    void partyCodes() {
        QFETCH(bool, bySector);
        QFETCH(QString, sector);
        QFETCH(QString, proposed);
        geography();
        party(1, str("A"), str("S1"));
        party(2, str("B"), str("S1"));
        party(3, str("C"), str("S2"));
        party(5, str("D"), str("S2"));
        // The setting is written to the table and then loaded again, because init read the
        // settings before this change.
        db::exec(str("UPDATE gen_AppConfig SET UsePartyCodeSectorBase = ?"), {bySector ? 1 : 0});
        frame::LoadApplicationSettings();
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        // The sector is set before New is pressed, as the code is proposed at that moment from the
        // sector shown.
        choose(f, "dbc_Sector", sector, false);
        click(f, "cmd_New");
        QCOMPARE(control<QLineEdit>(f, "txt_Code")->text(), proposed);
        choose(f, "dbc_PartyType", str("Customers"), true);
        type_(f, "txt_Title", str("New one"));
        click(f, "cmd_New");
        QCOMPARE(count(str("SELECT PartyCode FROM gen_PartiesInfo WHERE PartyTitle = 'New one'")),
                 proposed.toLongLong());
    }

    void deleteGuards_data() {
        // The messages are compared whole, so their spelling and spacing must match what the
        // window shows, including the doubled spaces and the blank at the end.
        QTest::addColumn<QString>("guard");
        QTest::addColumn<QString>("message");
        QTest::newRow("voucher line") << "voucher"
                                      << "This Party Account is Used in Accounts Vouchers...";
        QTest::newRow("opening of an older session") << "opening"
                                                     << "Information.....!  This Party Account (180001 - "
                                                        "Akram)  Have Some Opening Balance. So! Please First "
                                                        "Delete its Opening Balance from Accounts Opening "
                                                        "Balances Form and Then Try Again Later..... ";
        QTest::newRow("configured cash party") << "cash"
                                               << "Can Not Deltete the NET CASH SALE PARTY.";
    }
    void deleteGuards() {
        QFETCH(QString, guard);
        QFETCH(QString, message);
        geography();
        // The account is added by hand with an opening row in the current session, and the party
        // is then given its number. In this state nothing forbids the delete; each guard below
        // adds one reason.
        fx::addAccount(180001, str("Akram"), 180000, false, {m_session});
        const qint64 id = party(1, str("Akram"), str("S1"), 180001);
        // The voucher case books 5 between this account and another. The opening case puts -3 in a
        // session that isn't the current one, so the guard must look at all sessions and take a
        // negative balance as one too. The last case names the party as the cash party in the
        // settings.
        if (guard == str("voucher"))
            fx::addTransfer(m_session, str("JV-1"), QDate(2025, 7, 1), 180001, 120001,
                            db::Currency::fromString(str("5")));
        else if (guard == str("opening"))
            fx::setOpening(fx::addSessionRow(str("Session 2024"), false), 180001,
                           db::Currency::fromString(str("-3")));
        else
            db::exec(str("UPDATE gen_AppConfig SET CashPartyID = ?"), {id});
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        // There is one party, so the window is already on it.
        click(f, "cmd_Delete");
        QCOMPARE(m_box->lastText(), message);
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 180001")), 1);
    }

    // An account two parties share goes only with the last of them; one the chart keeps by hand stays.
    void sharedAccountGoesWithTheLastParty() {
        geography();
        fx::addAccount(180001, str("Akram"), 180000, false, {m_session});
        // Marks the account as one made with a party, as accountProposal finds it after a save.
        // Without the flag it would count as kept by hand and would stay even after the last
        // party.
        db::exec(str("UPDATE Accounts SET ThroughSystemOnly = 1 WHERE AccountNo = 180001"));
        party(1, str("Akram"), str("S1"), 180001);
        party(2, str("Akram Two"), str("S1"), 180001);
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        click(f, "cmd_Delete");
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 180001")), 1);
        // Now no party uses 180001, so the account goes, and its opening row with it.
        click(f, "cmd_Delete");
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 180001")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 180001")), 0);
    }

    void newPartyDefaults() {
        geography();
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        QCOMPARE(status(f), str("Record(s) : 0/0"));
        click(f, "cmd_New");
        // The open entry is counted as a record already, though nothing is saved yet.
        QCOMPARE(status(f), str("New Record:1/1"));
        QCOMPARE(control<QLineEdit>(f, "txt_Country")->text(), str("Pakistan"));
        QCOMPARE(control<QLineEdit>(f, "txt_NICNo")->text(), str("36302"));
        QCOMPARE(control<QComboBox>(f, "Cbo_ShowIn")->currentText(), str("BOTH"));
        QVERIFY(!control<QComboBox>(f, "dbc_Area")->isEnabled());
        // Nothing has been entered, so the title is missing as well as the account; the message
        // about the account is the one that must be shown.
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), str(" Please Enter The Party Account "));
    }

    // A type's account is the group its parties' accounts stand under: a Detail account is refused
    // in the type's window and again where a party's account would be made under it.
    void typeAccountMustBeGeneral_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("party type window") << "type";
        QTest::newRow("party window") << "party";
        QTest::newRow("within the party's write") << "within";
    }
    void typeAccountMustBeGeneral() {
        QFETCH(QString, where);
        // Added without the group flag, which makes it a Detail account under Cash & Bank.
        fx::addAccount(120009, str("Till"), 120000);
        const QString partyMessage = str("The Account of This Party Type is Not a General Account, So the "
                                         "Party's Account Can Not be Made Under It....");
        if (where == str("type")) {
            auto* f = open(new parties::frm_PartyTypeInfo);
            QVERIFY(f);
            click(f, "cmd_New");
            type_(f, "txt_Name", str("Brokers"));
            type_(f, "txt_AccountNo", str("120009"));
            click(f, "cmd_New");
            QCOMPARE(m_box->lastText(), parties::kTypeAccountNotGeneral);
            QCOMPARE(m_box->messages().last().title, str("Saving Validation"));
            QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartyTypesInfo WHERE PartyTypeTitle = 'Brokers'")),
                     0);
            // The refused entry is still open with its title, so a group account in place of the
            // wrong number is enough to save it.
            type_(f, "txt_AccountNo", str("120000"));
            click(f, "cmd_New");
            QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartyTypesInfo WHERE PartyTypeTitle = 'Brokers'")),
                     1);
            return;
        }
        // Written straight into the table, since the type window refuses to save such an account.
        db::exec(str("UPDATE gen_PartyTypesInfo SET AssociatedAccouunt = 120009 WHERE PartyTypeTitle = "
                     "'Customers'"));
        if (where == str("within")) {
            // 120010 is what the next number under 120009 would be. The direct call shows that the
            // write refuses by itself, without the window's check before it.
            const auto refused = parties::createPartyAccount(
                {120010, int(typeId(str("Customers"))), str("Akram"), {}, m_session, false});
            QVERIFY(refused);
            QCOMPARE(refused->message, partyMessage);
        } else {
            geography();
            auto* f = open(new parties::frm_PartiesInfo);
            QVERIFY(f);
            enterParty(f, str("Akram"));
            QCOMPARE(m_box->lastText(), partyMessage);
            QCOMPARE(f->mode(), frame::RecordMode::New);
            QCOMPARE(count(str("SELECT COUNT(*) FROM gen_PartiesInfo")), 0);
        }
        // Whichever way the refusal came, no account may have been made under the Till.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE ParentAccount = 120009")), 0);
    }

    // A discontinued type is neither listed nor reached.
    void discontinuedTypesStayOut() {
        db::exec(str("UPDATE gen_PartyTypesInfo SET Discontinue = 1 WHERE PartyTypeTitle = 'Both'"));
        auto* f = open(new parties::frm_PartyTypeInfo);
        QVERIFY(f);
        QCOMPARE(column(f, 1), (QStringList{str("Customers"), str("Suppliers")}));
        // The total counts only the listed types, and the window opens on the last of those, so
        // Both can't be reached by moving either.
        QCOMPARE(status(f), str("Record(s) : 2/2"));
        QCOMPARE(control<QLineEdit>(f, "txt_Name")->text(), str("Suppliers"));
    }

    // After Update the edited record is shown, not the list's last one.
    void updateShowsTheEditedRecord_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("party types") << "types";
        QTest::newRow("employees") << "employees";
    }
    void updateShowsTheEditedRecord() {
        QFETCH(QString, window);
        frame::MasterForm* f = nullptr;
        if (window == str("types")) {
            f = open(new parties::frm_PartyTypeInfo);
            QVERIFY(f);
            // The first record is edited on purpose: the window opens on the last one, so a jump
            // to the end after Update would be noticed.
            control<QTableWidget>(f, "Grid")->setCurrentCell(0, 1);
            click(f, "cmd_Edit");
            type_(f, "txt_Description", str("x"));
        } else {
            // The code is worked out from the rows already there, which gives 1 to Aslam and 2 to
            // Bilal.
            for (const char* name : {"Aslam", "Bilal"})
                insert(str("INSERT INTO Employees (EmployeeCode, EmployeeName, StaffGroupID, BusinessUnitID) "
                           "VALUES (?, ?, 1, 1) RETURNING EmployeeID"),
                       {count(str("SELECT COUNT(*) FROM Employees")) + 1, str(name)});
            f = open(new parties::frm_EmployeesInfo);
            QVERIFY(f);
            click(f, "cmd_First");
            click(f, "cmd_Edit");
            type_(f, "txt_Title", str("Aslam Khan"));
        }
        click(f, "cmd_New");
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        // Only the position is compared, as the total differs: three types but two employees.
        QVERIFY(status(f).startsWith(str("Record(s) : 1/")));
        QCOMPARE(control<QLineEdit>(f, window == str("types") ? "txt_Name" : "txt_Title")->text(),
                 window == str("types") ? str("Customers") : str("Aslam Khan"));
    }

    // Edit of a protected record is refused before any question.
    void protectedRecordsRefuseEditFirst_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("message");
        QTest::newRow("administrator") << "employees"
                                       << "Can Not Edit the Administrator Account.";
        QTest::newRow("cash sale party") << "parties"
                                         << "Can Not Edit the NET CASH SALE PARTY.";
    }
    void protectedRecordsRefuseEditFirst() {
        QFETCH(QString, window);
        QFETCH(QString, message);
        frame::MasterForm* f = nullptr;
        if (window == str("employees")) {
            insert(str("INSERT INTO Employees (EmployeeCode, EmployeeName, StaffGroupID, BusinessUnitID) "
                       "VALUES (1, 'Administrator', 1, 1) RETURNING EmployeeID"));
            f = open(new parties::frm_EmployeesInfo);
        } else {
            geography();
            party(1, str("Net Cash Sale"), str("S1"));
            f = open(new parties::frm_PartiesInfo);
        }
        QVERIFY(f);
        click(f, "cmd_Edit");
        // The whole list is compared and not just the last text, so a question asked before the
        // refusal would make this fail.
        QCOMPARE(m_box->texts(), QStringList{message});
        QCOMPARE(m_box->messages().last().title, str("Edit Validation"));
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
    }

    // The frames and boxes the two windows are known by.
    void namedControls_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("parties") << "parties"
                                 << QStringList{"FrameDataFields", "FrameBrowse", "Frame3", "txt_Remarks"};
        QTest::newRow("employees") << "employees" << QStringList{"FrameDataFields", "FrameBrowse", "Frame3"};
    }
    void namedControls() {
        QFETCH(QString, window);
        QFETCH(QStringList, controls);
        // The window is built but not shown, and the pointer deletes it at the end. The cast gives
        // both branches the common type QWidget*, which the conditional needs.
        std::unique_ptr<QWidget> f(window == str("parties")
                                       ? static_cast<QWidget*>(new parties::frm_PartiesInfo)
                                       : new parties::frm_EmployeesInfo);
        for (const QString& name : controls)
            QVERIFY2(f->findChild<QWidget*>(name), qPrintable(name));
        // findChild searches at every depth, so each box only has to be somewhere inside its frame
        // and may sit in a further container.
        QVERIFY(f->findChild<QWidget*>(str("FrameDataFields"))->findChild<QWidget*>(str("txt_Title")));
        QVERIFY(f->findChild<QWidget*>(str("FrameBrowse"))->findChild<QWidget*>(str("Grid")));
        QVERIFY(f->findChild<QWidget*>(str("Frame3"))->findChild<QWidget*>(str("cmd_New")));
    }

    // Text typed into a pick list that names none of its rows goes when the list is left.
    void typedAreaGoesOnLeaving() {
        geography();
        auto* f = open(new parties::frm_PartiesInfo);
        QVERIFY(f);
        // The list must really gain and lose the focus here, and Qt gives focus only within an
        // active window. The QTRY checks wait for the events that carry the change.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        auto* area = control<ui::DataCombo>(f, "dbc_Area");
        area->setFocus();
        QTRY_VERIFY(area->hasFocus());
        area->lineEdit()->selectAll();
        QTest::keyClicks(area->lineEdit(), str("Nowhere"));
        // While the focus is in the list the text stands, even though it names no area; it may go
        // only on leaving.
        QCOMPARE(area->currentText(), str("Nowhere"));
        control<QComboBox>(f, "dbc_Sector")->setFocus();
        QTRY_VERIFY(!area->hasFocus());
        QCOMPARE(area->currentText(), QString());
        // A chosen area stays when left.
        area->setFocus();
        QTRY_VERIFY(area->hasFocus());
        choose(f, "dbc_Area", str("Alpha"), true);
        control<QComboBox>(f, "dbc_Sector")->setFocus();
        QTRY_VERIFY(!area->hasFocus());
        QCOMPARE(area->currentText(), str("Alpha"));
    }

    // ---- employees ----

    void employeeCodesAreNeverGivenAgain() {
        auto* f = open(new parties::frm_EmployeesInfo);
        QVERIFY(f);
        for (const char* name : {"Aslam", "Bilal"}) {
            click(f, "cmd_New");
            type_(f, "txt_Title", str(name));
            click(f, "cmd_New");
        }
        // The first two codes are 1 and 2. The window then stands on the last one saved, so the
        // delete takes Bilal with code 2.
        QCOMPARE(column(f, 1), (QStringList{str("1"), str("2")}));
        click(f, "cmd_Delete");
        QCOMPARE(count(str("SELECT COUNT(*) FROM Employees")), 1);
        click(f, "cmd_New");
        // Highest code plus one would give 2 again, as only Aslam with code 1 is left. The answer
        // must be 3, because 2 has been given before.
        QCOMPARE(control<QLineEdit>(f, "txt_Code")->text(), str("3"));
        type_(f, "txt_Title", str(" aslam "));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), str("Employee Name Already Exists"));
    }

    // The salary shows as stored, so an Update that changes nothing else writes it back unchanged.
    void salaryShownAsStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The values grow past what a short number format can show: at six significant digits
        // 1234567 would read 1.23457e+06 and 123456.75 would read 123457, and the next Update
        // would store that.
        QTest::newRow("whole") << str("25000") << str("25000");
        QTest::newRow("seven digits") << str("1234567") << str("1234567");
        QTest::newRow("with paisas") << str("123456.75") << str("123456.75");
        QTest::newRow("a full box") << str("9999999.99") << str("9999999.99");
    }
    void salaryShownAsStored() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto* f = open(new parties::frm_EmployeesInfo);
        QVERIFY(f);
        click(f, "cmd_New");
        type_(f, "txt_Title", str("Aslam"));
        type_(f, "txt_MonthlySalary", typed);
        click(f, "cmd_New");
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        // Reads the salary without naming an employee, which works because the test has only one.
        const auto salary = [] {
            return db::Currency::fromVariant(db::scalar(str("SELECT MonthlySalary FROM Employees")))
                .toPlainString();
        };
        QCOMPARE(salary(), shown);
        QCOMPARE(control<QLineEdit>(f, "txt_MonthlySalary")->text(), shown);
        click(f, "cmd_Edit");
        // Only the name changes, so the salary is written back from the text in its box. A rounded
        // text would show up in the stored value below.
        type_(f, "txt_Title", str("Aslam Khan"));
        click(f, "cmd_New"); // Update
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        QCOMPARE(salary(), shown);
    }

    void protectedEmployees_data() {
        QTest::addColumn<int>("administrator");
        QTest::addColumn<QString>("message");
        QTest::newRow("with a log-in")
            << 0
            << "This Employee has a Log-in. Please First Remove the Log-in and Then Try "
               "Again...";
        QTest::newRow("the administrator's row") << 1 << "Can Not Delete the Administrator Account.";
    }
    void protectedEmployees() {
        QFETCH(int, administrator);
        QFETCH(QString, message);
        insert(str("INSERT INTO Employees (EmployeeCode, EmployeeName, StaffGroupID, BusinessUnitID) "
                   "VALUES (7, 'Boss', 1, 1) RETURNING EmployeeID"));
        // The log-in is tied to the employee's code, 7, and not to the row's id.
        testsupport::rights::addLogin(7, testsupport::rights::stored(QString(12, QLatin1Char('Q'))));
        // Both rows have a log-in and differ only in this flag. For an administrator the message
        // about that must win over the one about the log-in.
        db::exec(str("UPDATE LoginInfo SET IsAdministrator = ? WHERE EmployeeCode = 7"), {administrator});
        auto* f = open(new parties::frm_EmployeesInfo);
        QVERIFY(f);
        click(f, "cmd_Delete");
        QCOMPARE(m_box->lastText(), message);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Employees")), 1);
        // The refused delete leaves the window usable, and the next code is 7 plus one.
        click(f, "cmd_New");
        QCOMPARE(control<QLineEdit>(f, "txt_Code")->text(), str("8"));
    }

    void employeeInADocumentStays() {
        const qint64 id =
            insert(str("INSERT INTO Employees (EmployeeCode, EmployeeName, StaffGroupID, BusinessUnitID) "
                       "VALUES (1, 'Aslam', 1, 1) RETURNING EmployeeID"));
        // The sale refers to the employee by row id and not by code, so the id returned by the
        // insert is the one needed here.
        db::exec(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, EmployeeID) "
                     "VALUES ('SALES', 1, ?, ?, ?)"),
                 {QDate(2025, 7, 1), m_session, id});
        auto* f = open(new parties::frm_EmployeesInfo);
        QVERIFY(f);
        click(f, "cmd_Delete");
        QCOMPARE(m_box->lastText(), str("This Employee is Used in System Vouchers..."));
        QCOMPARE(count(str("SELECT COUNT(*) FROM Employees")), 1);
    }
};

// Makes the main function with a QApplication, which the widgets need. The class with Q_OBJECT is
// declared in a source file and not in a header, so its generated moc code has to be included
// below it.
QTEST_MAIN(TestPartyAccounts)
#include "tst_partyaccounts.moc"
