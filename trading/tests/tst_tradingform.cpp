// The trading voucher window driven through its named controls: a new deal with its values and
// difference saved and posted, the save checks (a box typed one digit past its length included), a
// change and a cancel, a delete, and the buttons its own rights open.
#include "documents/core/DocumentPosting.h"
#include "parties/tests/MasterDriver.h"
#include "platform/db/Clock.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"
#include "trading/core/TradingKinds.h"
#include "trading/frm_DPS.h"
#include "trading/tests/TradingBook.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

using namespace tradingtest;
using mastertest::click;
using mastertest::control;
using testsupport::MsgBoxRecorder;

namespace {

// Types by key events, so the box's length limit and its edit signals work as they do for a user;
// setText would not emit textEdited. The old text is selected and removed first, which also makes
// an empty text a way to clear the box.
void type(QWidget* form, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(form, name);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QString text(QWidget* form, const char* name) {
    return control<QLineEdit>(form, name)->text();
}

// The worked deal typed in: rice by weight from party 1 to party 4.
void typeDeal(QWidget* form, const QString& weight = str("400"), const QString& purchaseRate = str("80")) {
    // Each party's code is typed before its rate, since a change of the code can empty the rate.
    // With 10 bags and 400 Kg each amount is ten times its rate: 800 bought at 80 and 900 sold at
    // 90, a difference of 100. The negative freight is part of the deal too, and reaches the
    // voucher as lines of 50.
    type(form, "txt_VehicleNo", str("TRK-7"));
    type(form, "txt_ProductCode", str("1"));
    type(form, "txt_Quantity", str("10"));
    type(form, "txt_Weight", weight);
    type(form, "txt_PartyCodePurchase", str("1"));
    type(form, "txt_PurchaseRate", purchaseRate);
    type(form, "txt_PartyCodeSales", str("4"));
    type(form, "txt_SalesRate", str("90"));
    type(form, "txt_Freight", str("-50"));
}

} // namespace

// Most tests follow one path: init builds a book with one user's rights, the test opens the
// window, types into the named boxes, presses the buttons and compares the boxes, the message
// texts and the stored rows. The message recorder is created before the window, so that boxes
// raised while it opens are caught as well.
class TestTradingForm : public QObject {
    Q_OBJECT

    TradingBook m_book;
    // Taken anew from the registered trading kind before each test. Tests that need a stored deal
    // with its voucher pass it to the insert; those that need only a row to show pass null.
    std::unique_ptr<documents::DocumentPosting> m_posting;

    // The tests don't delete the window they get. The cleanup does it, so a check that fails and
    // returns early leaves no window for the next test.
    trading::frm_DPS* open() { return mastertest::open(new trading::frm_DPS); }

    // The worked deal saved under each number, its description as a new voucher's.
    void saveDeals(const QList<int>& numbers, documents::DocumentPosting* posting) {
        for (int number : numbers) {
            // Every number gets a fresh entry. The deals are saved in the order given, and the
            // window opens on the last one: after {2, 3} it shows number 3.
            trading::TradingEntry e = deal(m_book);
            e.number = QString::number(number);
            e.description = str("TV.No. ") + e.number;
            documents::insertDocument(tradingRequest(posting), trading::voucherHeader(e, false),
                                      trading::voucherLines(e));
        }
    }

    // The logged-in user (employee 0) with these letters on the trading key and the summary's.
    static void grant(const QString& trading, const QString& summary = str("Q")) {
        // The old login goes first, because init has already granted rights when a test calls this
        // again. The stored letters stand in the order first key, trading, summary, so grant("N",
        // "Q") stores QNQ.
        db::exec(str("DELETE FROM LoginInfo WHERE EmployeeCode = 0"));
        testsupport::rights::addLogin(0, testsupport::rights::stored(str("Q") + trading + summary));
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 30)));
        // The schema has to exist before the book is filled, and the clock is fixed before it too,
        // so nothing made here depends on the real time of day.
        m_book = makeTradingBook();
        grant(str("Q"));
        trading::registerDocumentKinds();
        // The hook exists only once the kinds are registered, so this has to follow the line
        // above.
        m_posting = documents::documentKind(documents::KindId::Trading).hooks.posting();
    }
    void cleanup() {
        db::clock::setFixed({});
        // The windows are collected first and deleted afterwards. If deleting one takes another
        // along, its QPointer turns null and the delete does nothing.
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<trading::frm_DPS*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        // Objects waiting for deleteLater are destroyed now, while the kind hooks are still
        // registered, rather than in the middle of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        documents::clearKindHooks();
    }
    void cleanupTestCase() { db::closeShared(); }

    void newDealSavedAndPosted() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), str(" Direct Purchase - Sale / Trading Voucher"));
        // One button has three uses: while browsing it starts a new voucher, in a new one it
        // saves, and in an edit it updates. The mode at the time of the click decides which.
        click(form, "cmd_New");
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        QCOMPARE(text(form, "txt_BillNo"), str("1"));
        QCOMPARE(text(form, "txt_description"), str("TV.No. 1"));
        QCOMPARE(control<QDateEdit>(form, "dtp_Date")->date(), kWorking);
        // The difference is worked out from the two amounts, so the user can't type into it.
        QVERIFY(!control<QLineEdit>(form, "txt_Difference")->isEnabled());
        typeDeal(form);
        QCOMPARE(text(form, "txt_PurchaseAmount"), str("800"));
        QCOMPARE(text(form, "txt_SalesAmount"), str("900"));
        QCOMPARE(text(form, "txt_Difference"), str("100"));
        // The freight keeps its sign in the box and doesn't enter the difference, which is still
        // 900 - 800.
        QCOMPARE(text(form, "txt_Freight"), str("-50"));
        // Emptying the sales party's code empties its rate, and nothing is worked out again.
        type(form, "txt_PartyCodeSales", QString());
        QCOMPARE(text(form, "txt_SalesRate"), QString());
        QCOMPARE(text(form, "txt_SalesAmount"), str("900"));
        // The rate was emptied with the code, so both are typed again to make the deal complete
        // before it is saved.
        type(form, "txt_PartyCodeSales", str("4"));
        type(form, "txt_SalesRate", str("90"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        const qint64 tv = docColumn(id, "AccountVoucherID").toLongLong();
        QCOMPARE(header(tv, "VoucherNo").toString(), str("TV-1"));
        const QString in = str("TV.No. 1, 10 Bag, 400 Kg @80, Veh # TRK-7");
        const QString out = str("TV.No. 1, 10 Bag, 400 Kg @90, Veh # TRK-7");
        // The debits are 50 + 900 and the credits 800 + 50 + 100, 950 on each side. Party 1 is
        // credited for the purchase and party 4 debited for the sale, while account 130001 takes
        // the freight and the difference.
        QCOMPARE(voucherLines(tv), (QStringList{"210001 Cr 800 " + in, "210001 Dr 50 Freight Charges TRK-7",
                                                "210004 Dr 900 " + out, "130001 Cr 50 Freight Charges TRK-7",
                                                "130001 Cr 100 " + out}));
        QVERIFY(voucherImbalance(tv).isZero());
        // Shown again as stored.
        QCOMPARE(text(form, "txt_PartyCodeSales"), str("4"));
        QCOMPARE(text(form, "txt_SalesAmount"), str("900"));
        QCOMPARE(text(form, "txt_Difference"), str("100"));
        QCOMPARE(control<QLabel>(form, "lbl_Caption")->text(),
                 str("Direct Purchase - Sale / Trading Voucher"));
    }

    // Each check names its box; nothing is written and the entry stays open. A box takes no more
    // than its length: the tenth digit typed into the weight is dropped.
    void checksKeepTheEntry_data() {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("purchaseRate");
        QTest::addColumn<QString>("shownWeight");
        QTest::addColumn<QString>("message");
        // QTest stores these plain literals as QString, which is what the columns and QFETCH
        // expect.
        QTest::newRow("no weight") << "0"
                                   << "80"
                                   << "0"
                                   << "Invalid or Missing Product Weight";
        // Both boxes end up with nine nines. Each number fits its box, but the value worked out
        // from the two is too large for an amount, so the save is refused by the range check and
        // not by a missing value.
        QTest::newRow("one digit past the weight box")
            << "9999999999"
            << "999999999"
            << "999999999"
            << "The Purchase or Sale Value is out of range: no amount can be that large.";
        QTest::newRow("no purchase rate") << "400"
                                          << ""
                                          << "400"
                                          << "Invalid or Missing Product Purchase Rate";
    }
    void checksKeepTheEntry() {
        QFETCH(QString, weight);
        QFETCH(QString, purchaseRate);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        typeDeal(form, weight, purchaseRate);
        // QTEST compares with the data column of that name in the current row, so the expected
        // texts need no QFETCH.
        QTEST(text(form, "txt_Weight"), "shownWeight");
        click(form, "cmd_New");
        QTEST(box.lastText(), "message");
        // The window staying in New mode shows that the refused entry can still be corrected and
        // saved.
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(mastertest::count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
    }

    // A change rewrites the voucher in place; a cancelled change shows the stored deal again; a
    // delete takes the voucher along.
    void changeCancelDelete() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        typeDeal(form);
        click(form, "cmd_New");
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        const qint64 tv = docColumn(id, "AccountVoucherID").toLongLong();

        click(form, "cmd_Edit");
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        type(form, "txt_SalesRate", str("100"));
        // The sale is now 1000 and the purchase still 800.
        QCOMPARE(text(form, "txt_Difference"), str("200"));
        click(form, "cmd_New"); // Update
        // Only texts containing Error are ruled out, so a question asked before the update doesn't
        // fail the check.
        QCOMPARE(box.texts().filter(str("Error")), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // The same voucher id as before the change shows that the voucher was not replaced by a
        // new one.
        QCOMPARE(docColumn(id, "AccountVoucherID").toLongLong(), tv);
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "Difference")).toPlainString(), str("200"));
        QVERIFY(voucherImbalance(tv).isZero());

        click(form, "cmd_Edit");
        type(form, "txt_SalesRate", str("1"));
        click(form, "cmd_Close"); // Cancel, answered Yes
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // The stored rate of 100 is back, not the 1 typed before the cancel, and the amount has
        // returned to 1000 with it.
        QCOMPARE(text(form, "txt_SalesRate"), str("100"));
        QCOMPARE(text(form, "txt_SalesAmount"), str("1000"));

        click(form, "cmd_Delete");
        QCOMPARE(mastertest::count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(mastertest::count(str("SELECT COUNT(*) FROM Voucher")), 0);
        QCOMPARE(control<QStatusBar>(form, "stb_Message")->findChildren<QLabel*>().first()->text(),
                 str("Record:0/0"));
    }

    // Go finds a voucher by its whole number only: a fraction, or a number past any key, is not cut
    // to a voucher's number.
    void goTakesWholeNumbersOnly_data() {
        // The shown column is the number of the voucher the window is on afterwards. Vouchers 2
        // and 3 exist and it opens on 3, so 2 means that Go found its voucher and 3 that it stayed
        // where it was.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        const QString notFound = str("Sorry.. Voucher No Not Found...");
        QTest::newRow("whole") << str("2") << str("2") << QString();
        QTest::newRow("leading zeros") << str("002") << str("2") << QString();
        QTest::newRow("zero fraction") << str("2.0") << str("2") << QString();
        // Cut to a whole number this would be 2, a voucher that exists, so a wrong cut would be
        // seen as a move to it.
        QTest::newRow("fraction") << str("2.5") << str("3") << notFound;
        QTest::newRow("below one") << str("0.5") << str("3") << notFound;
        QTest::newRow("past any key") << str("20000000000000000002") << str("3") << notFound;
        // One more than 2147483647, the largest signed 32-bit number.
        QTest::newRow("past the number column") << str("2147483648") << str("3") << notFound;
        QTest::newRow("zero") << str("0") << str("3") << str("Invalid Voucher No...");
    }
    void goTakesWholeNumbersOnly() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        saveDeals({2, 3}, nullptr);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(text(form, "txt_VNo"), str("3"));
        type(form, "txt_VNo", typed);
        click(form, "cmd_GO");
        QCOMPARE(box.lastText(), message);
        // After a refusal the box keeps what was typed. After a find it shows the voucher's number
        // in plain form, so 002 and 2.0 both read 2.
        QCOMPARE(text(form, "txt_VNo"), message.isEmpty() ? shown : typed);
        // The navigation keeps the SalesID, not the voucher number. This is the check that shows
        // which record is current when the box still holds a refused text.
        QCOMPARE(form->navigation().CurrentKey,
                 db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = ?"), {shown.toInt()})
                     .toLongLong());
    }

    // A number typed over the shown one and left without Go: Edit shows the voucher's own number
    // again and Update keeps it, whether the typed number is free or another voucher's.
    void numberLeftTypedIsNotWritten_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a free number") << str("9");
        QTest::newRow("another voucher's") << str("1");
    }
    void numberLeftTypedIsNotWritten() {
        QFETCH(QString, typed);
        saveDeals({1, 2}, m_posting.get());
        // Voucher 2 is the last one saved and so the one the window opens on; its id is kept to
        // read the same row after the update.
        const qint64 id =
            db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 2")).toLongLong();
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        type(form, "txt_VNo", typed);
        click(form, "cmd_Edit");
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        type(form, "txt_SalesRate", str("100"));
        click(form, "cmd_New"); // Update
        // Neither a message about a changed voucher number nor one about saving may have come up;
        // the question before the update is allowed.
        QCOMPARE(box.texts().filter(str("V.No")), QStringList());
        QCOMPARE(box.texts().filter(str("Saved")), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // The number is stored twice, in the document and in its voucher's text, and both have to
        // remain 2.
        QCOMPARE(docColumn(id, "SalesVNo").toInt(), 2);
        QCOMPARE(header(docColumn(id, "AccountVoucherID").toLongLong(), "VoucherNo").toString(), str("TV-2"));
        QCOMPARE(text(form, "txt_VNo"), str("2"));
    }

    // Another workstation saves the proposed number first: the voucher is saved under the next, its
    // bill number and description (as proposed) and its voucher's texts follow, and the user is
    // told the number it was saved under.
    void secondWorkstationTakesTheNumber() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        QCOMPARE(text(form, "txt_description"), str("TV.No. 1"));
        typeDeal(form);
        // The moment matters: the window has already proposed number 1 and has not saved yet, so
        // the other connection can take that number in between.
        const QString failure = testsupport::asSecondWorkstation([&] {
            trading::TradingEntry e = deal(m_book);
            e.number = str("1");
            documents::insertDocument(tradingRequest(m_posting.get()), trading::voucherHeader(e, false),
                                      trading::voucherLines(e));
        });
        QCOMPARE(failure, QString());
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(),
                 QStringList{str("V.No 1 was saved by another user meanwhile, so this document was "
                                 "saved as V.No 2.")});
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // Two documents exist by now, so the one typed here is looked up by its new number.
        const qint64 id =
            db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = 2")).toLongLong();
        QCOMPARE(docColumn(id, "BillNo").toString(), str("2"));
        QCOMPARE(docColumn(id, "Description").toString(), str("TV.No. 2"));
        const qint64 tv = docColumn(id, "AccountVoucherID").toLongLong();
        QCOMPARE(header(tv, "VoucherNo").toString(), str("TV-2"));
        // Two checks are needed, as a voucher without lines would pass the first one alone.
        QVERIFY(voucherLines(tv).filter(str("TV.No. 1")).isEmpty());
        QVERIFY(!voucherLines(tv).filter(str("TV.No. 2")).isEmpty());
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        QCOMPARE(text(form, "txt_BillNo"), str("2"));
    }

    // The window follows its own key, whatever the daily sales summary's rights say.
    void buttonsFollowItsOwnRights_data() {
        // In the first two rows the summary's letter is the opposite of the trading one, so a
        // window that read the wrong key would get both buttons wrong. The letter J opens Edit but
        // not New.
        QTest::addColumn<QString>("trading");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("canAdd");
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("all") << "Q"
                             << "N" << true << true;
        QTest::newRow("none of its own") << "N"
                                         << "Q" << false << false;
        QTest::newRow("edit and print") << "J"
                                        << "Q" << false << true;
    }
    void buttonsFollowItsOwnRights() {
        QFETCH(QString, trading);
        QFETCH(QString, summary);
        documents::insertDocument(tradingRequest(nullptr), trading::voucherHeader(deal(m_book), false),
                                  trading::voucherLines(deal(m_book)));
        // Replaces the rights given by init, and does so before the window is opened. The deal
        // inserted above gives the window a record to stand on.
        grant(trading, summary);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QTEST(control<QPushButton>(form, "cmd_New")->isEnabled(), "canAdd");
        QTEST(control<QPushButton>(form, "cmd_Edit")->isEnabled(), "canEdit");
    }
};

// This main creates a QApplication, which the widgets need.
QTEST_MAIN(TestTradingForm)
#include "tst_tradingform.moc"
