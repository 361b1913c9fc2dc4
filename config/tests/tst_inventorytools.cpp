// The unlock and re-posting tools driven through their named controls: the default range unlocks
// the day before the working date, a From after To is refused, and Start re-posts the session and
// closes with its message; a user without the tool's right is turned away.
#include "config/Config.h"
#include "config/frm_AccountsPostingInventroyPatch.h"
#include "config/frm_InventoryDateChange.h"
#include "documents/core/DocumentKinds.h"
#include "documents/frm_AccountsPostingInventroyVouchers.h"
#include "frame/core/FormRegistry.h"
#include "frame/forms/EntryForm.h"
#include "parties/tests/MasterDriver.h"
#include "purchasing/core/Cls_Purchase.h"
#include "purchasing/core/PurchaseKinds.h"
#include "sales/core/Cls_Sales.h"
#include "sales/core/Cls_Sales2.h"
#include "sales/core/SalesKinds.h"
#include "sales/tests/SalesBook.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtTest>

using namespace salestest;
using mastertest::click;
using mastertest::control;
using testsupport::count;
using testsupport::MsgBoxRecorder;

// Each test opens a real window, sets its controls by name, and reads the outcome from the
// recorded message boxes and from the database. The FormServices object is made before the window
// it serves.
class TestInventoryTools : public QObject {
    Q_OBJECT

    SalesBook m_book;
    sales::Cls_Sales2 m_sales;

    // 4 at 250 with no bardana and no cash, so the sale posts without needing a Bardana account.
    qint64 saveSale(const QDate& date, int number) {
        Sale e;
        e.number = number;
        e.date = date;
        e.party = m_book.customer1;
        e.billNo = QString::number(number);
        e.lines = {{m_book.productA, 4, 0, 250, 1000}};
        e.gross = 1000;
        return documents::insertDocument(salesRequest(&m_sales), saleHeader(e, m_book.session), linesOf(e))
            .id;
    }

    // The logged-in user's letters on the purchase, sales, unlock and re-posting keys.
    void grant(const char* letters) {
        // The old login row goes first so that a test can call this again after init and replace
        // the rights. Letters count by position: in QQAA the third and fourth belong to the two
        // tools registered as objects 3 and 4.
        db::exec(str("DELETE FROM LoginInfo WHERE EmployeeCode = 0"));
        testsupport::rights::addLogin(0, testsupport::rights::stored(str(letters)));
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeSalesBook();
        testsupport::rights::addObject(3, str("mnuModifyBackDateVouchers"));
        testsupport::rights::addObject(4, str("mnuHelpInventoryPatch"));
        grant("QQAA");
        purchasing::registerDocumentKinds();
        sales::registerDocumentKinds();
    }
    void cleanup() {
        mastertest::closeAll();
        // A window's own top-level children (its lists' popups) go with it.
        QList<QPointer<QWidget>> left;
        // The forms are collected before any is deleted, because a deletion changes the set of
        // top-level widgets. The QPointers turn null if deleting one form takes another with it,
        // and deleting null does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frame::ToolForm*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        // Deferred deletions wait for an event loop that is not running between tests, so they are
        // carried out here, before the document kinds are cleared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        documents::clearKindHooks();
    }
    void cleanupTestCase() { db::closeShared(); }

    void unlockWindow() {
        const qint64 before = saveSale(kWorking.addDays(-2), 1);
        const qint64 dayBefore = saveSale(kWorking.addDays(-1), 2);
        documents::lockOpenDocuments();
        testsupport::FormServices services;
        MsgBoxRecorder box;
        auto* form = mastertest::open(new config::frm_InventoryDateChange);
        QVERIFY(form);
        auto* from = control<QDateEdit>(form, "dtp_From");
        auto* to = control<QDateEdit>(form, "dtp_To");
        QCOMPARE(to->date(), kWorking.addDays(-1));

        // From is set before To, because a change of From moves To along and would undo the wrong
        // order wanted here.
        from->setDate(kWorking);
        to->setDate(kWorking.addDays(-1));
        click(form, "cmd_Transfer");
        QCOMPARE(box.lastText(), str("From Date Must Not Be After To Date. So! Please Enter a Valid Date."));
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE ReadOnly = 0")), 0);

        from->setDate(kWorking.addDays(-1));
        QCOMPARE(to->date(), kWorking.addDays(-1)); // the To date follows the From date
        click(form, "cmd_Transfer");
        QVERIFY(box.lastText().startsWith(
            str(" Now You Can Modify The Inventory Transactions Given Critera.....")));
        // The range was the single day before the working date, so the sale of two days before has
        // to stay locked.
        QCOMPARE(docColumn(dayBefore, "ReadOnly").toInt(), 0);
        QCOMPARE(docColumn(before, "ReadOnly").toInt(), 1);
    }

    void repostingWindow() {
        const qint64 id = saveSale(kDay, 1);
        // The posting is noted as text before the ledger is emptied; the re-posting has to bring
        // back the same lines from the document.
        const QStringList posted = voucherLines(docColumn(id, "AccountVoucherID").toLongLong());
        db::exec(str("DELETE FROM VoucherDetails"));
        testsupport::FormServices services;
        MsgBoxRecorder box;
        auto* form = mastertest::open(new config::frm_AccountsPostingInventroyPatch);
        QVERIFY(form);
        QCOMPARE(control<QDateEdit>(form, "dtp_From")->date(), QDate(2025, 7, 1));
        // The window closes itself when the work is done and may be deleted with it, so the raw
        // pointer is not used after the click. A deleted window and a hidden one both count as
        // closed.
        QPointer<QWidget> guard(form);
        click(form, "cmd_Transfer");
        QCOMPARE(box.lastText(),
                 str(" All The Inventroy Vouchers In Given Criteria Have Been Posted Successfully....."));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard || !guard->isVisible());
        QCOMPARE(voucherLines(docColumn(id, "AccountVoucherID").toLongLong()), posted);
    }

    // A re-posting that fails says only why, and changes nothing.
    void repostingWindowFailure() {
        const qint64 id = saveSale(kDay, 1);
        // Bardana is written straight into the row, 1000 + 20 = 1020, after a save that needed no
        // Bardana account. With the account then cleared, the re-posting must fail at this sale.
        db::exec(str("UPDATE data_SalesInfo SET Bardana = 20, GrossAmount = 1020 WHERE SalesID = ?"), {id});
        frame::AppSettings.BardanaAccount = 0;
        const qlonglong lines = count(str("SELECT COUNT(*) FROM VoucherDetails"));
        testsupport::FormServices services;
        MsgBoxRecorder box;
        auto* form = mastertest::open(new config::frm_AccountsPostingInventroyPatch);
        QVERIFY(form);
        click(form, "cmd_Transfer");
        // Just the first line is compared; the message goes on with the document and the reason.
        QCOMPARE(box.lastText().section(QLatin1Char('\n'), 0, 0),
                 str("Date Can't be Closed Due to Sale Voucher Posting Error..."));
        QCOMPARE(box.messages().last().icon, ui::MsgIcon::Information);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails")), lines);
    }

    // The one-date progress window is a form of the entry base, registered under its name, and
    // stands in the middle of the child area while it works; it closes itself.
    void progressWindow() {
        config::registerForms(frame::FormRegistry::instance());
        QVERIFY(frame::FormRegistry::instance().contains(str("frm_AccountsPostingInventroyVouchers")));
        testsupport::FormServices services;
        services.area.resize(1200, 800);
        services.area.show();
        bool onBase = false;
        QRect placed;
        // run() returns when the work is over and the window is gone, so the window is looked at
        // from a timer that fires while run() processes events. If it finds other than one child
        // window, onBase stays false and the test fails.
        QTimer::singleShot(0, &services.area, [&] {
            const QList<QMdiSubWindow*> shown = services.area.subWindowList();
            if (shown.size() != 1)
                return;
            onBase = qobject_cast<frame::EntryForm*>(shown.first()->widget()) != nullptr;
            placed = shown.first()->geometry();
        });
        {
            db::Transaction t;
            QCOMPARE(documents::frm_AccountsPostingInventroyVouchers::run(kDay, m_book.session),
                     documents::RepostResult::Done);
            t.commit();
        }
        QVERIFY(onBase);
        const QSize client = services.area.viewport()->size();
        // One pixel is allowed for integer halving: a window 400 wide at x 400 in an area 1200
        // wide spans 400 to 799, and QRect puts its centre at 599, against 600 for the area.
        QVERIFY2(qAbs(placed.center().x() - client.width() / 2) <= 1 &&
                     qAbs(placed.center().y() - client.height() / 2) <= 1,
                 qPrintable(str("%1,%2 %3x%4 in %5x%6")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())
                                .arg(client.width())
                                .arg(client.height())));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(services.area.subWindowList().isEmpty());
    }

    void toolsFollowTheirRights() {
        // Two letters cover purchases and sales and leave nothing for the two tools, whose windows
        // must then fail to open.
        grant("QQ");
        testsupport::FormServices services;
        MsgBoxRecorder box;
        QVERIFY(!mastertest::open(new config::frm_InventoryDateChange));
        QCOMPARE(box.lastText(), str("Sorry, You are not Allowed to Use This Option."));
        QVERIFY(!mastertest::open(new config::frm_AccountsPostingInventroyPatch));
        QCOMPARE(box.lastText(), str("Sorry, You are not Allowed to Use This Option."));
    }
};

QTEST_MAIN(TestInventoryTools)
#include "tst_inventorytools.moc"
