// Products with their stock accounts: the proposal under the stock account, the account and both
// zero openings written with the product or not at all, tying a product to an existing account,
// the delete guards, and discontinued products in both the list and the navigator.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/MenuTable.h"
#include "parties/tests/MasterDriver.h"
#include "platform/db/Recordset.h"
#include "products/Products.h"
#include "products/core/ProductRecords.h"
#include "products/frm_Product.h"
#include "tests/support/Fixture.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

using namespace mastertest;
namespace fx = testsupport::fixture;

// Drives the real product window against a database and then checks the tables by query, so the
// tests cover both what the user sees and what was written. A fresh schema, session,
// configuration, category and unit are set up before every test, and the tests may change any of
// them freely. A few cases call createProductStockAccount directly, to reach the refusals inside
// the write that the window's own earlier checks would otherwise answer first.
class TestProductAccounts : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    // The session that init makes current; the opening rows of new accounts and products are
    // looked up under it.
    int m_session = 0;
    qint64 m_category = 0;

    // Inserts a product straight into the table and returns its key. The window is bypassed, so no
    // stock account and no opening rows come with it; tests use this for products that must merely
    // exist.
    qint64 product(int code, const QString& title, int account, int discontinued = 0) {
        return insert(str("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, CategoryID, UnitID, "
                          "AssociatedAccouunt, Discontinue) VALUES (?, ?, ?, 1, ?, ?) RETURNING ProductID"),
                      {code, title, m_category, account, discontinued});
    }
    // A new product typed in; saved unless `save` is false.
    void enter(QWidget* f, const QString& title, bool save = true) {
        // One button serves both steps: the first click starts a new entry, and the click at the
        // end saves it.
        click(f, "cmd_New");
        auto* box = control<QLineEdit>(f, "txt_Title");
        box->setFocus();
        // The title is typed key by key, since the account title is expected to follow it as the
        // user types.
        QTest::keyClicks(box, title);
        if (save)
            click(f, "cmd_New");
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        addRightsObjects();
        grant('Q');
        m_session = fx::addCurrentSession();
        // A stock account in place of the one the book comes with.
        if (qstrcmp(QTest::currentTestFunction(), "productOnAFreshBook") != 0) {
            // The account is made before the configuration names it. Its number sets the
            // expectations below: the first product account under 170000 is 170001.
            fx::addAccount(170000, str("Stock Accounts"), 100000, true);
            db::exec(str("UPDATE gen_AppConfig SET StockAccount = 170000"));
        }
        // The settings are read after the session and the stock account are in place, so the
        // window works with this test's values and not with those left by the test before.
        frame::LoadApplicationSettings();
        m_category =
            insert(str("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle) VALUES (1, 'Grain') "
                       "RETURNING CategoryID"));
        insert(str(
            "INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES ('Kg', 1, 1) RETURNING UnitId"));
        // Takes the message boxes from here on, so a test can read their texts and set an answer
        // without a user.
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
    }
    void cleanup() {
        // Windows go before the recorder, so a message raised while closing is still caught.
        closeAll();
        m_box.reset();
    }
    void cleanupTestCase() { db::closeShared(); }

    // Follows the whole chain by name, from menu item to command, to form name, to registry entry.
    // A registry of its own is used, so the result does not depend on what other code has
    // registered.
    void menuItemOpensTheWindow() {
        frame::FormRegistry registry;
        products::registerForms(registry);
        const QString form =
            frame::formFor(frame::menuCommand(str("mnuGeneralProducts")), frame::AppSettingsRecord{});
        QCOMPARE(form, str("frm_Product"));
        QVERIFY(registry.contains(form));
    }

    // A value of 0 means no earlier child. The second row has 170003 as its lone child and expects
    // 170004, so the proposal goes one past the highest number and does not fill the gap at
    // 170001.
    void stockAccountProposal_data() {
        QTest::addColumn<int>("existingChild");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("first product") << 0 << "170001";
        QTest::newRow("after the highest child") << 170003 << "170004";
    }
    // The account follows the title as typed, and comes with a zero opening and a zero stock opening.
    void stockAccountProposal() {
        QFETCH(int, existingChild);
        QFETCH(QString, proposed);
        if (existingChild)
            fx::addAccount(existingChild, str("Earlier stock"), 170000);
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        // The two trailing blanks are deliberate: the account title box must show them as typed,
        // while the rows looked up after the save hold plain 'Rice'.
        enter(f, str("Rice  "), false);
        QCOMPARE(control<QLineEdit>(f, "txt_Code")->text(), str("1"));
        QCOMPARE(control<QLineEdit>(f, "txt_AccountNo")->text(), proposed);
        QCOMPARE(control<QLineEdit>(f, "txt_CashAccountTitle")->text(), str("Rice  "));
        click(f, "cmd_New");
        const qint64 id = count(str("SELECT ProductID FROM gen_ProductsInfo WHERE ProductTitle = 'Rice'"));
        QVERIFY(id > 0);
        QCOMPARE(count(str("SELECT AssociatedAccouunt FROM gen_ProductsInfo WHERE ProductID = ?"), {id}),
                 proposed.toLongLong());
        // The account must sit directly under the stock account, take its type from there and be
        // marked for use through the system only.
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ? AND AccountTitle = 'Rice' "
                      "AND ParentAccount = 170000 AND AccountType = 'ASSESTS' AND ThroughSystemOnly = 1"),
                  {proposed.toLongLong()}),
            1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = ? AND SessionID = ?"),
                       {proposed.toLongLong(), m_session}),
                 1);
        // The product has a stock opening row of its own, separate from the account's opening in
        // SessionBalances; both must exist for the current session.
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances WHERE ProductID = ? AND SessionID = ? "
                           "AND OpeningBal = 0"),
                       {id, m_session}),
                 1);
        QCOMPARE(status(f), str("Record(s) : 1/1"));
    }

    // Without any set-up a product's account comes under the book's own stock account.
    void productOnAFreshBook() {
        // Here init leaves the configuration alone, so the proposal comes from the account the
        // schema itself configures: 150000 gives 150001.
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        enter(f, str("Rice"), false);
        QCOMPARE(control<QLineEdit>(f, "txt_AccountNo")->text(), str("150001"));
        click(f, "cmd_New");
        const qint64 id = count(str("SELECT ProductID FROM gen_ProductsInfo WHERE ProductTitle = 'Rice'"));
        QCOMPARE(count(str("SELECT AssociatedAccouunt FROM gen_ProductsInfo WHERE ProductID = ?"), {id}),
                 150001);
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 150001 AND ParentAccount = 150000 "
                      "AND AccountNature = 'Detail' AND AccountType = 'ASSESTS'")),
            1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 150001 AND SessionID = ? "
                           "AND OpeningBal = 0"),
                       {m_session}),
                 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances WHERE ProductID = ? AND SessionID = ? "
                           "AND OpeningBal = 0"),
                       {id, m_session}),
                 1);
    }

    // Another workstation saves a product with the code this entry proposes while this one saves:
    // the window's own message, whichever database, and the other's product alone is kept.
    void codeTakenMeanwhile() {
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        enter(f, str("Rice"), false);
        QCOMPARE(control<QLineEdit>(f, "txt_Code")->text(), str("1"));
        // The save is passed in as a callback so that it runs while the other insert of code 1 is
        // under way. The window proposed code 1 earlier, when it was still free, so its own check
        // at that time could not have found the clash. An empty result means the helper has
        // nothing to report.
        QCOMPARE(whileAnotherInserts("gen_ProductsInfo", "ProductID",
                                     {{str("ProductCode"), 1}, {str("ProductTitle"), str("Wheat")}},
                                     [f] { click(f, "cmd_New"); }),
                 QString());
        QCOMPARE(m_box->lastText(), str("Product Code Already Exists"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductTitle = 'Wheat'")), 1);
        // The refused product must leave no account behind, even though its number was free.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 170001")), 0);
    }

    // Makes the last part of the save fail and then checks that the earlier parts are gone too:
    // product, account and stock opening stand or fall together.
    void productAndAccountAreOneWrite() {
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        // No session has this number. The setting is global, and init loads it again before the
        // next test.
        frame::AppSettings.SessionID = m_session + 50; // the account's opening row then fails
        enter(f, str("Rice"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 170001")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances")), 0);
    }

    // The focus column tells which box the user must correct: the product title when the account
    // title merely follows it, and the account title when the two were typed apart.
    void titleHeldByAnAccount_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("focus");
        QTest::newRow("new product") << "insert"
                                     << "txt_Title";
        QTest::newRow("account title typed apart") << "apart"
                                                   << "txt_CashAccountTitle";
        QTest::newRow("renamed product") << "update"
                                         << "txt_Title";
        QTest::newRow("title taken within the write") << "within"
                                                      << "txt_Title";
    }
    // The stock account's title may be held by no other account: refused before the write, naming
    // that account, and again within the write; nothing changes.
    void titleHeldByAnAccount() {
        QFETCH(QString, when);
        QFETCH(QString, focus);
        // The title is held by an account outside the stock account's children, so the rule has to
        // cover the whole chart of accounts.
        fx::addAccount(120009, str("Rice"), 120000);
        const QString message =
            str("Account Title Already Exists (120009 - Rice), Please Choose Another Name");
        if (when == str("within")) {
            // Called directly, as if the title had been taken after the window's check. The two
            // titles differ in case and blanks alone, so they count as the same and the focus goes
            // to the product title. The refusal comes before any row is needed, so a product key
            // of 0 will do.
            const auto refused = products::createProductStockAccount(
                0, {170001, str(" RICE "), {}, m_session, false, str("rice")});
            QVERIFY(refused);
            QCOMPARE(refused->message, message);
            QCOMPARE(refused->focus, focus);
            QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 170001")), 0);
            return;
        }
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        if (when == str("update")) {
            // Saves a product named Wheat with its own account first, then renames both titles to
            // the one already held, again with different case and blanks.
            enter(f, str("Wheat"));
            click(f, "cmd_Edit");
            control<QLineEdit>(f, "txt_Title")->setText(str(" rICE"));
            control<QLineEdit>(f, "txt_CashAccountTitle")->setText(str("rice "));
        } else {
            // Typing ' rICE' carries the clash into the account title by itself; Basmati is free,
            // so there the clash comes from the account title set on the next lines.
            enter(f, when == str("apart") ? str("Basmati") : str(" rICE"), false);
            if (when == str("apart"))
                control<QLineEdit>(f, "txt_CashAccountTitle")->setText(str("rice "));
        }
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), message);
        QCOMPARE(m_box->messages().last().title, str("Repetation Discouraged"));
        QVERIFY(control<QLineEdit>(f, focus.toLatin1().constData())->hasFocus());
        // Wheat is left out because the update case has saved it. Had the rename gone through, the
        // product would no longer be called Wheat and would be counted here.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo WHERE UPPER(ProductTitle) <> 'WHEAT'")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE UPPER(AccountTitle) = 'RICE'")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances WHERE ProductID IN "
                           "(SELECT ProductID FROM gen_ProductsInfo WHERE UPPER(ProductTitle) <> 'WHEAT')")),
                 0);
    }

    void textsTheTablesCantTake_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        const QString nul = str("can't be saved; please type it again.");
        QTest::newRow("title") << false << "txt_Title"
                               << str("The Product Title holds a character that ") + nul;
        QTest::newRow("description on update")
            << true << "txt_description" << str("The Description holds a character that ") + nul;
        QTest::newRow("stock account title") << false << "txt_CashAccountTitle"
                                             << str("The Stock Account Title holds a character that ") + nul;
        QTest::newRow("stock account title on update")
            << true << "txt_CashAccountTitle" << str("The Stock Account Title holds a character that ") + nul;
    }
    // A NUL is refused naming the field, the same on both databases (PostgreSQL would answer its
    // own error, even to the look-ups before the write); nothing changes.
    void textsTheTablesCantTake() {
        QFETCH(bool, update);
        QFETCH(QString, box);
        QFETCH(QString, message);
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        // The update cases need a saved product to edit; the others stay in the unsaved entry.
        enter(f, str("Wheat"), update);
        if (update)
            click(f, "cmd_Edit");
        auto* edited = control<QLineEdit>(f, box.toLatin1().constData());
        // The NUL is joined in as a character of its own, because a C string literal would be
        // taken to end at it.
        edited->setText(str("Wh") + QChar(u'\0') + str("eat"));
        const QString accounts = str("SELECT COUNT(*) FROM Accounts WHERE AccountTitle = 'Wheat'");
        // Counted beforehand because it differs by case: 1 when Wheat was saved with its account,
        // 0 when nothing has been saved yet.
        const qint64 before = count(accounts);
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), message);
        QVERIFY(edited->hasFocus());
        // Checks title and description together, so a saved product that had taken either edited
        // text would not be counted.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductTitle = 'Wheat' AND "
                           "COALESCE(Description, '') = ''")),
                 update ? 1 : 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo")), update ? 1 : 0);
        QCOMPARE(count(accounts), before);
    }

    void tyingToAnExistingAccount_data() {
        QTest::addColumn<bool>("agree");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void tyingToAnExistingAccount() {
        QFETCH(bool, agree);
        fx::addAccount(120009, str("Store Room"), 120000);
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        enter(f, str("Rice"), false);
        // Entering the number of an existing account brings in that account's title in place of
        // the one that followed the product.
        control<QLineEdit>(f, "txt_AccountNo")->setText(str("120009"));
        QCOMPARE(control<QLineEdit>(f, "txt_CashAccountTitle")->text(), str("Store Room"));
        // The answer must be set before the click, because the question is asked and answered
        // while the click is being handled.
        m_box->answer(agree ? ui::MsgResult::Yes : ui::MsgResult::No);
        click(f, "cmd_New");
        // The count of exactly 1 matters: the user's agreement has to hold for the rest of the
        // save without a second question.
        QCOMPARE(
            m_box->texts().count(str("Current Account No. is Already Available In Accounts, Do You Want To "
                                     "Associate This Product To Current Account")),
            1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo WHERE AssociatedAccouunt = 120009")),
                 agree ? 1 : 0);
        // Holds for both answers: a product tied to an existing account gets no zero stock
        // opening, unlike one whose account is made with it.
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE ParentAccount = 170000")), 0);
        // The caption shows the state of the entry: after a No it is still open to be saved, after
        // a Yes the window is ready for a new one.
        QCOMPARE(control<QPushButton>(f, "cmd_New")->text(), agree ? str("&New") : str("&Save"));
    }

    // A product may be tied only to an account that nothing else names: refused before any question,
    // before the write and within it; nothing changes.
    void accountNamedElsewhereIsRefused_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("holder");
        QTest::newRow("new product, the configured cash account") << "insert"
                                                                  << "config";
        QTest::newRow("edited product, a party's account") << "update"
                                                           << "party";
        QTest::newRow("edited product, an employee's account") << "update"
                                                               << "employee";
        QTest::newRow("edited product, another product's account") << "update"
                                                                   << "product";
        QTest::newRow("within the write, the configured cash account") << "within"
                                                                       << "config";
    }
    void accountNamedElsewhereIsRefused() {
        QFETCH(QString, when);
        QFETCH(QString, holder);
        fx::addAccount(120009, str("Store Room"), 120000);
        // The configured cash account needs no extra row to be in use, so the other holders are
        // the ones that insert a record naming 120009.
        db::AccountNo taken = 120001; // the configured cash account
        if (holder == str("party"))
            insert(str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AccountNo) VALUES (1, 'Akram', "
                       "120009) RETURNING PartyID"));
        else if (holder == str("employee"))
            insert(str("INSERT INTO Employees (EmployeeCode, EmployeeName, AccountNo) VALUES (9, 'Aslam', "
                       "120009) RETURNING EmployeeID"));
        else if (holder == str("product"))
            product(9, str("Maize"), 120009);
        if (holder != str("config"))
            taken = 120009;
        if (when == str("within")) {
            // The tie is passed as already agreed, so the refusal can come from nothing but the
            // account being named elsewhere.
            const auto refused = products::createProductStockAccount(
                0, {taken, str("Rice"), {}, m_session, true, str("Rice")});
            QVERIFY(refused);
            QCOMPARE(refused->message, products::kStockAccountNamed);
            QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances")), 0);
            return;
        }
        // Kept to show later that the refused save did not rename the account to the product's
        // title.
        const QString title =
            db::scalar(str("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?"), {taken}).toString();
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        const bool update = when == str("update");
        // In the update cases Rice is first saved with its own account 170001, and is then pointed
        // at the account in use.
        enter(f, str("Rice"), update);
        if (update)
            click(f, "cmd_Edit");
        // Drops messages from the first save, so the exact comparison below sees this attempt
        // alone.
        m_box->clear();
        control<QLineEdit>(f, "txt_AccountNo")->setText(QString::number(taken));
        click(f, "cmd_New");
        // Comparing the whole list, and not just its last text, also proves that the question
        // about tying was not asked before the refusal.
        QCOMPARE(m_box->texts(), QStringList{products::kStockAccountNamed});
        QCOMPARE(m_box->messages().last().title, str("Saving Validation"));
        // The window must stay in the mode it was in, with the entry open to be corrected.
        QCOMPARE(f->mode(), update ? frame::RecordMode::Edit : frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo WHERE ProductTitle = 'Rice' AND "
                           "AssociatedAccouunt = ?"),
                       {taken}),
                 0);
        QCOMPARE(db::scalar(str("SELECT AccountTitle FROM Accounts WHERE AccountNo = ?"), {taken}).toString(),
                 title);
        // In the update cases 170001 was made by the first save and must survive the refusal; for
        // a new product it must not have been made at all.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 170001")), update ? 1 : 0);
    }

    // The own account a product leaves goes as a delete would take it; one with postings stays.
    void leftOwnAccount_data() {
        QTest::addColumn<bool>("posted");
        QTest::newRow("unused") << false;
        QTest::newRow("with a voucher line") << true;
    }
    // Moves a product from the account made for it, 170001, to 120009, and checks what becomes of
    // the old account with and without a posting.
    void leftOwnAccount() {
        QFETCH(bool, posted);
        fx::addAccount(120009, str("Store Room"), 120000);
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        enter(f, str("Rice"));
        QCOMPARE(count(str("SELECT AssociatedAccouunt FROM gen_ProductsInfo")), 170001);
        // A single voucher line is enough to keep the old account, because removing it would leave
        // the voucher naming an account that is gone.
        if (posted)
            fx::addTransfer(m_session, str("JV-1"), QDate(2025, 7, 1), 170001, 120001,
                            db::Currency::fromString(str("5")));
        click(f, "cmd_Edit");
        control<QLineEdit>(f, "txt_AccountNo")->setText(str("120009"));
        click(f, "cmd_New");
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        QCOMPARE(count(str("SELECT AssociatedAccouunt FROM gen_ProductsInfo")), 120009);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 170001")), posted ? 1 : 0);
        // The old account's opening row goes or stays with the account itself.
        QCOMPARE(count(str("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 170001")), posted ? 1 : 0);
        // The stock opening belongs to the product and not to the account, so it stays in both
        // cases.
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances")), 1);
    }

    // Products' own accounts stand under the configured stock account, which must be a General one.
    void stockAccountMustBeGeneral_data() {
        QTest::addColumn<bool>("window");
        QTest::newRow("window") << true;
        QTest::newRow("within the write") << false;
    }
    void stockAccountMustBeGeneral() {
        QFETCH(bool, window);
        fx::addAccount(120009, str("Store Room"), 120000);
        // 120009 is an ordinary account that takes postings, so it can't have children of its own.
        // The setting is changed after init, in the database alone.
        db::exec(str("UPDATE gen_AppConfig SET StockAccount = 120009"));
        const QString message =
            str("The Stock Products Account of the Configuration is Not a General Account, So "
                "the Product's Account Can Not be Made Under It....");
        if (window) {
            auto* f = open(new products::frm_Product);
            QVERIFY(f);
            // The window must refuse and keep the new entry open, so the user loses nothing that
            // was typed.
            enter(f, str("Rice"));
            QCOMPARE(m_box->lastText(), message);
            QCOMPARE(f->mode(), frame::RecordMode::New);
        } else {
            // 120010 is the next number after the wrongly placed parent. The direct call shows
            // that the write checks the parent by itself and does not rely on the window.
            const auto refused = products::createProductStockAccount(
                0, {120010, str("Rice"), {}, m_session, false, str("Rice")});
            QVERIFY(refused);
            QCOMPARE(refused->message, message);
        }
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo")), 0);
        // Neither path may leave an account under 120009.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE ParentAccount = 120009")), 0);
    }

    // After Update the edited product is shown, not the list's last one.
    void updateShowsTheEditedProduct() {
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        enter(f, str("Rice"));
        enter(f, str("Wheat"));
        click(f, "cmd_First");
        QCOMPARE(control<QLineEdit>(f, "txt_Title")->text(), str("Rice"));
        click(f, "cmd_Edit");
        control<QLineEdit>(f, "txt_unitprice")->setText(str("12"));
        click(f, "cmd_New");
        QCOMPARE(f->mode(), frame::RecordMode::Browse);
        QCOMPARE(control<QLineEdit>(f, "txt_Title")->text(), str("Rice"));
        QCOMPARE(status(f), str("Record(s) : 1/2"));
    }

    // Three things hold a product back from deletion: a voucher line on its account, an opening
    // stock and an opening balance. The last row has no guard and an empty message, which stands
    // for a delete that succeeds.
    void deleteGuards_data() {
        QTest::addColumn<QString>("guard");
        QTest::addColumn<QString>("message");
        QTest::newRow("voucher line") << "voucher"
                                      << "This Product Stock Account is Used in Accounts Vouchers...";
        QTest::newRow("stock opening") << "stock"
                                       << "Information.....!  This Product Stock Account (170001 - Rice)  "
                                          "Have Some Opening Stock. So! Please "
                                          "First Delete its Opening Stock from Stock Opening Balances Form "
                                          "and Then Try Again Later..... ";
        QTest::newRow("account opening") << "opening"
                                         << "Information.....!  This Product Stock Account (170001 - Rice)  "
                                            "Have Some Opening Balance. So! Please "
                                            "First Delete its Opening Balance from Accounts Opening Balances "
                                            "Form and Then Try Again Later..... ";
        QTest::newRow("none") << ""
                              << "";
    }
    void deleteGuards() {
        QFETCH(QString, guard);
        QFETCH(QString, message);
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        enter(f, str("Rice"));
        const qint64 id = count(str("SELECT ProductID FROM gen_ProductsInfo"));
        // Each branch sets up one obstacle alone, so the message shows which guard answered. The
        // zero openings written with the product are not obstacles; changing them to 4 or 2 is
        // what makes them so.
        if (guard == str("voucher"))
            fx::addTransfer(m_session, str("JV-1"), QDate(2025, 7, 1), 170001, 120001,
                            db::Currency::fromString(str("5")));
        else if (guard == str("stock"))
            db::exec(str("UPDATE StockBalances SET OpeningBal = 4 WHERE ProductID = ?"), {id});
        else if (guard == str("opening"))
            fx::setOpening(m_session, 170001, db::Currency::fromString(str("2")));
        m_box->clear();
        click(f, "cmd_Delete");
        // An unhindered delete takes the product, its stock opening and its own account together,
        // and the navigator then reports an empty set.
        if (message.isEmpty()) {
            QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo")), 0);
            QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances")), 0);
            QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 170001")), 0);
            QCOMPARE(status(f), str("Record(s) : 0/0"));
            return;
        }
        QCOMPARE(m_box->lastText(), message);
        // After a refusal the product and its account must both still be there.
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 170001")), 1);
    }

    // A discontinued product is in the list and in the navigator alike.
    void discontinuedProductsAreReachable() {
        // Both products have account 0, as the account plays no part here; the second is marked
        // discontinued.
        product(1, str("Rice"), 0);
        product(2, str("Wheat"), 0, 1);
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        QCOMPARE(column(f, 2), (QStringList{str("Rice"), str("Wheat")}));
        // The window opens on the newest product, here the discontinued one, and counts it in the
        // total.
        QCOMPARE(status(f), str("Record(s) : 2/2"));
        auto* grid = control<QTableWidget>(f, "Grid");
        // Italics set a discontinued product apart in the list, where it is otherwise an ordinary
        // row.
        QVERIFY(grid->item(1, 2)->font().italic());
        // Moving the current cell must load that row's product into the boxes, for the
        // discontinued row as well as for the other.
        grid->setCurrentCell(0, 1);
        QCOMPARE(control<QLineEdit>(f, "txt_Title")->text(), str("Rice"));
        grid->setCurrentCell(1, 1);
        QCOMPARE(control<QLineEdit>(f, "txt_Title")->text(), str("Wheat"));
        QVERIFY(control<QCheckBox>(f, "chk_discontinue")->isChecked());
    }

    void codeAndTitleAreUnique() {
        product(7, str("Rice"), 0);
        auto* f = open(new products::frm_Product);
        QVERIFY(f);
        enter(f, str("Wheat"), false);
        // Codes are compared as numbers, so 007 clashes with the existing 7 although the texts
        // differ.
        control<QLineEdit>(f, "txt_Code")->setText(str("007"));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), str("Product Code Already Exists"));
        // A free code clears the first refusal, so the second save gets as far as the title.
        // Titles are compared without regard to case or outer blanks, so ' rice ' clashes with
        // Rice.
        control<QLineEdit>(f, "txt_Code")->setText(str("8"));
        control<QLineEdit>(f, "txt_Title")->setText(str(" rice "));
        // The existing product has no account, so this account title is free and the refusal must
        // come from the product title.
        control<QLineEdit>(f, "txt_CashAccountTitle")->setText(str("rice"));
        click(f, "cmd_New");
        QCOMPARE(m_box->lastText(), str("Product Title Already Exists"));
        QCOMPARE(count(str("SELECT COUNT(*) FROM gen_ProductsInfo")), 1);
    }
};

QTEST_MAIN(TestProductAccounts)
#include "tst_productaccounts.moc"
