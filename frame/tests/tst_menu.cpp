// The menu tree, the menu control and the main window's dispatch of menu keys.
#include "DummyForms.h"
#include "frame/core/AppSettings.h"
#include "frame/core/MenuTable.h"
#include "frame/frm_Main.h"
#include "platform/db/Clock.h"
#include "platform/menu/SmartMenu.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using frame::frm_Main;
using frametest::DummyForms;

namespace {

// Walks depth first and puts each item before its own children, so the flat list keeps menu order.
// The pointers refer into the caller's tree, which must stay alive and unchanged while the list is
// used.
void collect(const QList<menu::SmartItem>& items, QList<const menu::SmartItem*>& out) {
    for (const menu::SmartItem& item : items) {
        out << &item;
        collect(item.subItems, out);
    }
}

// The drop-down menus are drawn in the plain menu font; only bold items are bold.
bool reportsFontBold(const menu::SmartMenu& control) {
    // Reads the font of the drop-down rather than of the action, because the action itself is bold
    // like the other top captions. The key must name an item that owns a menu, since menu() is
    // null for a plain action.
    return control.action("mnuMiscReport")->menu()->font().bold();
}

// Depth-first search that compares keys exactly and returns the first match, or null when there is
// none. The result points into the given tree, so a caller must not pass a temporary list and keep
// the pointer.
const menu::SmartItem* findItem(const QList<menu::SmartItem>& items, const QString& key) {
    for (const menu::SmartItem& item : items) {
        if (item.key == key)
            return &item;
        if (const menu::SmartItem* found = findItem(item.subItems, key))
            return found;
    }
    return nullptr;
}

// Names the open forms in the order their child windows were created, which is the default order
// of subWindowList(). It asks isHidden() and not isVisible() because several tests never show the
// main window, and children of an unshown parent do not count as visible.
QStringList openForms(frm_Main& w) {
    QStringList out;
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        if (!sub->isHidden() && sub->widget())
            out << sub->widget()->objectName();
    return out;
}

} // namespace

// QtTest runs each private slot between init() and cleanup(), and a slot with a matching _data
// slot once per row. The form registry, the settings and the clock are shared by the whole
// process, so each test fills in what it needs after init() has reset them. Tests add their dummy
// forms before building frm_Main, because a form registered later stays disabled in the menu until
// refreshMenuState() is called.
class TestMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Showing the main window activates it, and its first activation reads the database.
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        frame::FormRegistry::instance().clear();
        frame::AppSettings = frame::AppSettingsRecord{};
    }
    // QtTest calls this even after a failed check, so a moment fixed by versionMessage() or a form
    // left in the registry does not reach the next test.
    void cleanup() {
        frame::FormRegistry::instance().clear();
        db::clock::setFixed({});
    }

    void treeHasSevenBoldMenusInOrder() {
        const QList<menu::SmartItem> tree = frame::menuTree();
        QStringList captions, keys;
        for (const menu::SmartItem& top : tree) {
            captions << top.caption;
            keys << top.key;
            // A failed check returns from the slot at once, so the first menu that is not bold
            // ends the test before the lists are compared.
            QVERIFY(top.bold);
        }
        QCOMPARE(captions, QStringList({"&General", "Inventory", "Accounts", "Account Reports",
                                        "System Reports", "Utilities", "Window"}));
        // Keys are identifiers that the dispatch matches exactly, so odd spellings such as
        // mnuUtiltities are part of the contract and must change everywhere together.
        QCOMPARE(keys, QStringList({"mnu_General", "mnuInvSystem", "mnuAccounts", "mnuAccountsRpts",
                                    "mnuMiscReport", "mnuUtiltities", "mnuwin"}));
        // Each size counts direct children with separators included, not the contents of nested
        // submenus. The seven sizes add up to 18 + 11 + 7 + 17 + 7 + 16 + 10 = 86.
        QCOMPARE(tree[0].subItems.size(), 18);
        QCOMPARE(tree[1].subItems.size(), 11);
        QCOMPARE(tree[2].subItems.size(), 7);
        QCOMPARE(tree[3].subItems.size(), 17);
        QCOMPARE(tree[4].subItems.size(), 7);
        QCOMPARE(tree[5].subItems.size(), 16);
        QCOMPARE(tree[6].subItems.size(), 10);
    }

    // Unique keys matter because both findItem() and the control look items up by key; with a
    // duplicate, findItem() would never reach the second item.
    void everyKeyIsUniqueAndOnlyTheProductsSubmenuHasNone() {
        const QList<menu::SmartItem> tree = frame::menuTree();
        QList<const menu::SmartItem*> all;
        collect(tree, all);
        // The total covers every level: 7 top menus, their 86 direct children and 34 items nested
        // deeper, which makes 127. Adding or removing an item anywhere means changing this number,
        // and usually one of the sizes in the previous test.
        QCOMPARE(all.size(), 127);
        QSet<QString> seen;
        QStringList keyless;
        for (const menu::SmartItem* item : all) {
            // Keyless items are set aside before the uniqueness check, as two empty keys would
            // otherwise be reported as a duplicate. Their captions are compared as a whole list
            // below, so a second keyless item fails the test too.
            if (item->key.isEmpty()) {
                keyless << item->caption;
                continue;
            }
            QVERIFY2(!seen.contains(item->key), qPrintable(item->key));
            seen.insert(item->key);
            // A separator carries a key like other items but must have no caption.
            QVERIFY(!item->separator || item->caption.isEmpty());
        }
        QCOMPARE(keyless, QStringList({"Products Information"}));
        // The keyless submenu is item 13 of the first menu and holds six items.
        QCOMPARE(tree[0].subItems[12].subItems.size(), 6);
    }

    void items_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("bold");
        QTest::newRow("chart") << "mnuAccCOA"
                               << "Chart of Accounts"
                               << "Ctrl+E" << true;
        // An empty shortcut text has to give an action without a shortcut: both sides of the later
        // comparison are then empty key sequences.
        QTest::newRow("opening") << "mnuAccOpening"
                                 << "Account Opening Balances"
                                 << "" << false;
        // The blank at the end of the caption belongs to the expected text; trimming it here or in
        // the tree breaks the row.
        QTest::newRow("trailing blank") << "mnuRptAcc_AccLedgerPartyWise"
                                        << "Accounts Ledger Report "
                                        << "Ctrl+Shift+L" << true;
        QTest::newRow("shift") << "mnuBejakBill"
                               << "Supplier Bejak Bill"
                               << "Shift+F12" << false;
        QTest::newRow("alt ctrl") << "mnuProductwiseDPLedger"
                                  << "Product Wise Stock Report"
                                  << "Alt+Ctrl+P" << false;
        // This caption is also that of the keyless submenu, so the row can be told apart by its
        // key but not by its caption.
        QTest::newRow("submenu item") << "mnuGeneralProducts"
                                      << "Products Information"
                                      << "Ctrl+I" << true;
        QTest::newRow("misspelt") << "mnuHelpInventoryDescriptionPatch"
                                  << "Updation Of Inventroy Description"
                                  << "" << false;
        QTest::newRow("system window") << "mnuSecurityGroupsManagement"
                                       << "Groups Management"
                                       << "" << true;
    }
    // Checks each row twice, first in the plain tree and then in the action the control builds
    // from it, so a failure shows which of the two steps lost the value.
    void items() {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, bold);
        const QList<menu::SmartItem> tree = frame::menuTree();
        const menu::SmartItem* item = findItem(tree, key);
        // Stops the row here if the key is missing, since the next lines dereference the pointer.
        QVERIFY(item);
        QCOMPARE(item->caption, caption);
        QCOMPARE(item->shortcut, shortcut);
        QCOMPARE(item->bold, bold);

        menu::SmartMenu control;
        control.setItems(tree);
        QAction* action = control.action(key);
        QVERIFY(action);
        QCOMPARE(action->objectName(), key);
        QCOMPARE(action->text(), caption);
        // The tree stores the shortcut as text and the action as a key sequence, so the text is
        // parsed in the portable, language-independent form before comparing. The order of
        // modifiers, as in Alt+Ctrl+P, therefore matters for the item's text but not here.
        QCOMPARE(action->shortcut(), QKeySequence(shortcut, QKeySequence::PortableText));
        QCOMPARE(action->font().bold(), bold);
    }

    void controlBuildsMenusSeparatorsAndSubmenus() {
        menu::SmartMenu control;
        control.setItems(frame::menuTree());
        QCOMPARE(control.objectName(), QStringLiteral("SmartMenu"));
        QCOMPARE(control.actions().size(), 7);
        QCOMPARE(control.actions().first()->text(), QStringLiteral("&General"));
        QVERIFY(control.actions().first()->font().bold());
        QVERIFY(control.font().bold()); // the seven captions
        QVERIFY(!reportsFontBold(control));
        QVERIFY(control.action("mnuGeneralLine0")->isSeparator());
        // A submenu hangs on the action of its own item, so it is reached by the item's key;
        // menu() would be null if the item had been built as a plain entry.
        QMenu* reports = control.action("mnuMiscGeneralReport")->menu();
        QVERIFY(reports);
        QCOMPARE(reports->actions().size(), 5);
        QCOMPARE(reports->actions().at(2)->objectName(), QStringLiteral("mnumiscGeneralParties"));
        // The point size is fractional and tested against an open range instead of for equality:
        // 9.75 passes, while 9.7 and 9.8 do not.
        QVERIFY(control.font().pointSizeF() > 9.7 && control.font().pointSizeF() < 9.8);
        QVERIFY(control.font().families().contains(QStringLiteral("Verdana")));
        // An unknown key gives a null action, so callers that take a key from elsewhere must check
        // the result.
        QVERIFY(!control.action("unknown"));
        // Every key with an action is an item of the control.
        for (const frame::MenuCommand& command : frame::menuCommands())
            QVERIFY2(control.action(command.key), qPrintable(command.key));
    }

    // Choosing by key and triggering the action must both end in the same ItemClick signal with
    // the key as argument. Of the four attempts, the disabled item and the unknown key add
    // nothing, which leaves two signals in the order they were made.
    void chooseReportsEnabledItemsOnly() {
        menu::SmartMenu control;
        control.setItems(frame::menuTree());
        QSignalSpy spy(&control, &menu::SmartMenu::ItemClick);
        control.choose("mnuAccCPV");
        control.action("mnuAccCRV")->trigger();
        control.setItemEnabled("mnuAccJV", false);
        QVERIFY(!control.isItemEnabled("mnuAccJV"));
        control.choose("mnuAccJV");
        control.choose("no such key");
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0][0].toString(), QStringLiteral("mnuAccCPV"));
        QCOMPARE(spy[1][0].toString(), QStringLiteral("mnuAccCRV"));
    }

    void shortcutIsReportedAsAChoice() {
        testsupport::MsgBoxRecorder box;
        // The forms have to be registered before the main window is built; otherwise their items
        // start disabled and the key presses below would report nothing.
        DummyForms forms;
        forms.add("frm_HirearichalChartofAccounts");
        forms.add("frm_BejakBill");
        frm_Main w;
        w.show();
        w.activateWindow();
        // Qt delivers shortcuts to the active window, so sending keys before activation has
        // finished would make the test fail at random.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSignalSpy spy(w.smartMenu(), &menu::SmartMenu::ItemClick);
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0][0].toString(), QStringLiteral("mnuAccCOA"));
        QCOMPARE(spy[1][0].toString(), QStringLiteral("mnuBejakBill"));
        // The signal alone shows that the control noticed the key; the created form shows that the
        // main window also acted on it.
        QCOMPARE(forms["frm_BejakBill"].created, 1);
        // The item of an unregistered form is disabled, and so is its shortcut.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(spy.size(), 2);
    }

    void keysCompareExactly_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("opens");
        // The rows below vary this one key by case and by blanks, then use keys that exist in the
        // tree but stand for a menu or a separator. None of those may open the form.
        QTest::newRow("exact") << "mnuAccCPV" << true;
        QTest::newRow("case") << "mnuacccpv" << false;
        QTest::newRow("trailing blank") << "mnuAccCPV " << false;
        QTest::newRow("leading blank") << " mnuAccCPV" << false;
        QTest::newRow("menu") << "mnuAccounts" << false;
        QTest::newRow("separator") << "mnuAccLine0" << false;
        QTest::newRow("empty") << "" << false;
    }
    void keysCompareExactly() {
        QFETCH(QString, key);
        QFETCH(bool, opens);
        DummyForms forms;
        forms.add("frm_CashPaymentVoucher");
        testsupport::MsgBoxRecorder box;
        frm_Main w;
        // Calls the slot directly, past the control, because choose() would already drop an
        // unknown key and the comparison in the dispatch would not be tested.
        w.SmartMenu_ItemClick(key);
        QCOMPARE(forms["frm_CashPaymentVoucher"].created, opens ? 1 : 0);
        QCOMPARE(openForms(w).size(), opens ? 1 : 0);
        // A key without an action is ignored silently: it must not bring up a message either.
        QVERIFY(box.messages().isEmpty());
    }

    // Purchase and sales switch to the second form on exactly Style-2, and other values, empty
    // ones included, give the first. The opening balances work the other way round: Style-1
    // selects frm_AccountsOpening and the other values tested fall back to frm_AccOpening.
    void settingChoosesTheForm_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("form");
        QTest::newRow("purchase style-2") << "mnuInvPurchase"
                                          << "Style-2"
                                          << "frm_PurchaseStyle2";
        QTest::newRow("purchase style-1") << "mnuInvPurchase"
                                          << "Style-1"
                                          << "frm_PurchaseStyle1";
        QTest::newRow("purchase empty") << "mnuInvPurchase"
                                        << ""
                                        << "frm_PurchaseStyle1";
        QTest::newRow("purchase style-3") << "mnuInvPurchase"
                                          << "Style-3"
                                          << "frm_PurchaseStyle1";
        // The setting is compared with case, so style-2 does not match Style-2 and falls back to
        // the first form.
        QTest::newRow("purchase case") << "mnuInvPurchase"
                                       << "style-2"
                                       << "frm_PurchaseStyle1";
        QTest::newRow("sales style-2") << "mnuInvSales"
                                       << "Style-2"
                                       << "frm_SalesStyle2";
        QTest::newRow("sales empty") << "mnuInvSales"
                                     << ""
                                     << "frm_SalesStyle1";
        QTest::newRow("sales style-3") << "mnuInvSales"
                                       << "Style-3"
                                       << "frm_SalesStyle1";
        QTest::newRow("opening style-1") << "mnuAccOpening"
                                         << "Style-1"
                                         << "frm_AccountsOpening";
        QTest::newRow("opening empty") << "mnuAccOpening"
                                       << ""
                                       << "frm_AccOpening";
        QTest::newRow("opening style-2") << "mnuAccOpening"
                                         << "Style-2"
                                         << "frm_AccOpening";
        // This key opens the same form although its setting holds a value that switches the form
        // for other keys.
        QTest::newRow("dsr whatever") << "mnuInvDSR"
                                      << "Style-2"
                                      << "frm_DSR";
    }
    void settingChoosesTheForm() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, form);
        DummyForms forms;
        // Every candidate is registered, so a wrong choice opens a visible wrong form instead of
        // failing for want of one.
        const QStringList all = {
            "frm_PurchaseStyle1",  "frm_PurchaseStyle2", "frm_SalesStyle1", "frm_SalesStyle2",
            "frm_AccountsOpening", "frm_AccOpening",     "frm_DSR"};
        for (const QString& name : all)
            forms.add(name);
        frame::AppSettings.DefaultPurchaseVoucher = value;
        frame::AppSettings.DefaultSalesVoucher = value;
        frame::AppSettings.DefaultOpeiningPrintStyle = value;
        frame::AppSettings.DefaultDSRVoucher = value;
        frm_Main w;
        w.SmartMenu_ItemClick(key);
        QCOMPARE(openForms(w), QStringList{form});
        // Checks the creation counts as well as the open windows, which also catches a form that
        // was built and then discarded. For the row with Style-2 and mnuInvSales, frm_SalesStyle2
        // must count 1 and the other six 0.
        for (const QString& name : all)
            QCOMPARE(forms[name].created, name == form ? 1 : 0);
    }

    void settingIsReadAtTheMomentOfTheChoice() {
        DummyForms forms;
        forms.add("frm_PurchaseStyle1");
        forms.add("frm_PurchaseStyle2");
        frame::AppSettings.DefaultPurchaseVoucher = "Style-1";
        frm_Main w;
        w.SmartMenu_ItemClick("mnuInvPurchase");
        // The setting changes while the main window exists. A value cached when the window was
        // built would bring the first form forward again, and the list below would hold one name
        // instead of two.
        frame::AppSettings.DefaultPurchaseVoucher = "Style-2";
        w.SmartMenu_ItemClick("mnuInvPurchase");
        QCOMPARE(openForms(w), QStringList({"frm_PurchaseStyle1", "frm_PurchaseStyle2"}));
    }

    void oneInstancePerFormBroughtToTheFront() {
        DummyForms forms;
        forms.add("frm_HirearichalChartofAccounts");
        forms.add("frm_JournalVoucher");
        frm_Main w;
        w.show();
        w.SmartMenu_ItemClick("mnuAccCOA");
        QMdiSubWindow* chart = w.subWindowOf("frm_HirearichalChartofAccounts");
        QVERIFY(chart);
        w.SmartMenu_ItemClick("mnuAccJV");
        QCOMPARE(w.mdiArea()->activeSubWindow(), w.subWindowOf("frm_JournalVoucher"));
        // Minimising the chart while another form is active makes the next choice do three things:
        // find the existing window, restore it and activate it.
        chart->showMinimized();
        w.SmartMenu_ItemClick("mnuAccCOA");
        QCOMPARE(forms["frm_HirearichalChartofAccounts"].created, 1);
        // The same pointer as before proves that the window was reused and not replaced by a new
        // one of the same name.
        QCOMPARE(w.subWindowOf("frm_HirearichalChartofAccounts"), chart);
        QCOMPARE(w.mdiArea()->activeSubWindow(), chart);
        QVERIFY(!chart->isMinimized());
        QCOMPARE(openForms(w).size(), 2);
    }

    void closedFormLoadsAfresh() {
        DummyForms forms;
        forms.add("frm_RegionInfo");
        frm_Main w;
        w.show();
        w.SmartMenu_ItemClick("mnuGeneralRegion");
        QVERIFY(w.subWindowOf("frm_RegionInfo")->close());
        // The lookup must fail straight after close(), without waiting for the event loop;
        // otherwise the next choice would bring a dying window forward instead of loading a new
        // form.
        QVERIFY(!w.subWindowOf("frm_RegionInfo"));
        w.SmartMenu_ItemClick("mnuGeneralRegion");
        QCOMPARE(forms["frm_RegionInfo"].created, 2);
        QCOMPARE(openForms(w), QStringList{"frm_RegionInfo"});
    }

    void formClosingItselfClosesItsChildWindow() {
        DummyForms forms;
        forms.add("frm_AreaInfo");
        frm_Main w;
        w.show();
        w.SmartMenu_ItemClick("mnuGeneralArea");
        // A QPointer turns null when its object is destroyed, so the test can watch the child
        // window go without touching freed memory.
        QPointer<QMdiSubWindow> sub = w.subWindowOf("frm_AreaInfo");
        QVERIFY(sub->widget()->close());
        // The child window may be deleted later from the event loop, so the check polls while
        // events are processed instead of testing once.
        QTRY_VERIFY(!sub);
        QVERIFY(w.mdiArea()->subWindowList().isEmpty());
        w.SmartMenu_ItemClick("mnuGeneralArea");
        QCOMPARE(forms["frm_AreaInfo"].created, 2);
    }

    void formRefusingToCloseKeepsItsChildWindow() {
        DummyForms forms;
        forms.add("frm_AreaInfo").refuseClose = true;
        frm_Main w;
        w.show();
        w.SmartMenu_ItemClick("mnuGeneralArea");
        QMdiSubWindow* sub = w.subWindowOf("frm_AreaInfo");
        // Refusal has to hold on both routes, closing the child window and closing the form inside
        // it. Each close() returns false when the event is not accepted.
        QVERIFY(!sub->close());
        QVERIFY(!sub->widget()->close());
        // Lets the event loop run briefly, so that a close or deletion queued by the refused
        // attempts would show up in the checks that follow.
        QTest::qWait(20);
        QCOMPARE(w.subWindowOf("frm_AreaInfo"), sub);
        QVERIFY(sub->widget()->isVisible());
        // Lifts the refusal before the locals go away; they are destroyed in reverse order, the
        // main window before the dummy forms.
        forms["frm_AreaInfo"].refuseClose = false;
    }

    void unregisteredFormsShowDisabledItems() {
        DummyForms forms;
        forms.add("frm_CashPaymentVoucher");
        forms.add("frm_SalesStyle2");
        frm_Main w;
        menu::SmartMenu* control = w.smartMenu();
        QVERIFY(control->isItemEnabled("mnuAccCPV"));
        QVERIFY(!control->isItemEnabled("mnuAccBPV"));
        // An item without its form is greyed out but still shown, so the menu keeps its full
        // layout.
        QVERIFY(control->action("mnuAccBPV")->isVisible());
        // A choice between two forms is offered while either is there.
        QVERIFY(control->isItemEnabled("mnuInvSales"));
        QVERIFY(!control->isItemEnabled("mnuInvPurchase"));
        // Keys whose action is no form stay enabled.
        for (const char* key :
             {"mnwincascade", "mnuwinvertical", "mnuWinNew", "mnuGeneral_Logoff", "mnu_General_ShutDown",
              "mnuSecurityChangePassword", "mnuUtil_frmAbout"})
            QVERIFY2(control->isItemEnabled(key), key);

        control->choose("mnuAccBPV");
        QVERIFY(openForms(w).isEmpty());
        // A form registered later is offered once the menu is refreshed.
        forms.add("frm_BankPaymentVoucher");
        // The enabled state is a snapshot of the registry, so registering a form is not enough:
        // without this call the choice below would be dropped as disabled.
        w.refreshMenuState();
        control->choose("mnuAccBPV");
        QCOMPARE(openForms(w), QStringList{"frm_BankPaymentVoucher"});
    }

    // The sales item is enabled because one of its two forms exists, yet the setting names the
    // other one. The dispatch must then open nothing rather than substitute the form that is
    // there.
    void chosenFormOfAChoiceThatIsMissingOpensNothing() {
        DummyForms forms;
        forms.add("frm_SalesStyle2");
        frame::AppSettings.DefaultSalesVoucher = "Style-1";
        frm_Main w;
        w.SmartMenu_ItemClick("mnuInvSales");
        QVERIFY(openForms(w).isEmpty());
    }

    void versionMessage() {
        // The message contains the current date, so the clock is fixed first; 15 December 2025 is
        // a Monday, which gives the expected weekday.
        db::clock::setFixed(QDateTime(QDate(2025, 12, 15), QTime(9, 30)));
        testsupport::MsgBoxRecorder box;
        frm_Main w;
        w.SmartMenu_ItemClick("mnuWinNew");
        // The count is checked before first(), which must not be called on an empty list.
        QCOMPARE(box.messages().size(), 1);
        const ui::Message m = box.messages().first();
        QCOMPARE(
            m.text,
            QStringLiteral("Munaro    ---    Version : 1.0.32 \n \n Current Dated: Monday 15-December-2025"));
        QCOMPARE(m.title, ui::applicationTitle());
        QCOMPARE(m.icon, ui::MsgIcon::Information);
        QCOMPARE(m.buttons, ui::MsgButtons::OK);
    }

    void windowArrangement() {
        DummyForms forms;
        forms.add("frm_RegionInfo");
        forms.add("frm_AreaInfo");
        frm_Main w;
        // A maximised window would not take the size set next, and the layout checks below need
        // room for two child windows.
        w.setWindowState(Qt::WindowNoState);
        w.resize(800, 600);
        w.show();
        w.SmartMenu_ItemClick("mnuGeneralRegion");
        w.SmartMenu_ItemClick("mnuGeneralArea");
        QMdiSubWindow* a = w.subWindowOf("frm_RegionInfo");
        QMdiSubWindow* b = w.subWindowOf("frm_AreaInfo");

        // Vertical tiling puts the windows side by side: same top edge, different left edges and
        // the full height of the viewport. Horizontal tiling below swaps the axes, and cascading
        // moves both coordinates.
        w.SmartMenu_ItemClick("mnuwinvertical");
        QCOMPARE(a->y(), b->y());
        QVERIFY(a->x() != b->x());
        QCOMPARE(a->height(), w.mdiArea()->viewport()->height());

        w.SmartMenu_ItemClick("mnuwinhorizontal");
        QCOMPARE(a->x(), b->x());
        QVERIFY(a->y() != b->y());
        QCOMPARE(a->width(), w.mdiArea()->viewport()->width());

        w.SmartMenu_ItemClick("mnwincascade");
        QVERIFY(a->x() != b->x() && a->y() != b->y());

        a->showMinimized();
        b->showMinimized();
        // Arranging lines up the minimised windows from the left along the bottom, in creation
        // order: the first starts at 0 and the second where the first one ends. If the first is
        // 200 wide, the second must start at x = 200.
        w.SmartMenu_ItemClick("mnuwinArrange");
        QCOMPARE(a->y(), b->y());
        QCOMPARE(a->x(), 0);
        QCOMPARE(b->x(), a->width());
        QCOMPARE(a->geometry().bottom(), w.mdiArea()->viewport()->rect().bottom());
    }

    // No dummy form is added here, so the about window must be available without one. The second
    // choice has to reuse the first window, as with other forms.
    void aboutOpensOnce() {
        frm_Main w;
        w.show();
        w.SmartMenu_ItemClick("mnuUtil_frmAbout");
        w.SmartMenu_ItemClick("mnuUtil_frmAbout");
        QCOMPARE(openForms(w), QStringList{"frm_About"});
        QVERIFY(w.subWindowOf("frm_About")->windowFlags() & Qt::FramelessWindowHint);
    }
};

// Supplies main() with an application object and runs the slots of the class. The .moc file is
// included after it because a Q_OBJECT class defined in a source file needs its generated code in
// the same file.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
