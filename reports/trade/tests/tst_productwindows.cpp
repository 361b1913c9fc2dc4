// The product report windows driven through their named controls: defaults, the product filter's
// rules, Show and its refusals.
#include "ProductBook.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "reports/trade/ProductReports.h"
#include "reports/trade/TradeReports.h"
#include "tests/support/FormServices.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Rights.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace reports::trade;
using testbook::kStart;
using testsupport::MsgBoxRecorder;

namespace {

// Reads the literal as UTF-8, so expected texts compare the same whatever the platform's local
// encoding is.
QString str(const char* text) {
    return QString::fromUtf8(text);
}

// Finds a child by object name and by type T, so a control of another class under the right name
// counts as missing. The result is not null: a miss ends the whole test program through qFatal
// rather than failing one test.
template <typename T> T* control(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(str(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// init numbers these keys from 1 in this order and sizes the login's rights text from the array,
// so a key added here gets both its object and its letter.
const char* const kMenuKeys[] = {"mnuProductWiseDailySalesPurchase", "mnuProudctWiseStockReport",
                                 "mnuProductwiseDPLedger", "mnuRptPartyWisePurchase"};

// The fixed clock and the current daily balance both stand at this day. The expected texts
// "20-Jul-2025" and "Sunday, 20 July, 2025" are written out from it, so they must change with it.
const QDate kWorking(2025, 7, 20);

// Joins the text of all pages, so a search does not depend on where a page breaks. Without a
// report the text is empty, and a check that it contains something fails instead of crashing.
QString viewerText(frame::CriteriaForm* form) {
    const auto& source = form->viewer()->reportSource();
    if (!source)
        return {};
    QString text;
    for (int page = 0; page < source->pageCount(); ++page)
        text += source->pageText(page);
    return text;
}

// The click is delivered before this returns, and the tests read the viewer or the recorded
// message straight afterwards without waiting.
void show(QWidget* form) {
    QTest::mouseClick(control<QPushButton>(form, "cmd_Show"), Qt::LeftButton);
}

// Picks an item as a person does: the list focused, the row chosen.
void pick(ui::DataCombo* list, const char* text) {
    list->setFocus();
    const int row = list->findText(str(text));
    // On failure this leaves the helper alone: the calling test is marked failed but runs on with
    // the list's earlier choice.
    QVERIFY2(row >= 0, text);
    list->setCurrentIndex(row);
}

// Answers -1 when no report is shown, which keeps that case apart from a report with 0 rows.
int shownRows(frame::CriteriaForm* form) {
    return form->viewer()->reportSource() ? form->viewer()->reportSource()->rows().rowCount() : -1;
}

} // namespace

// Drives real windows against a test database that init prepares again before each test. A test
// opens a window with open, sets its named controls, presses Show and reads the result from the
// viewer's report source, or from the recorder when a message is expected. Windows still open at
// the end are deleted by cleanup.
class TestProductWindows : public QObject {
    Q_OBJECT

    testbook::ProductBook m_book;

    // Opens a window and waits up to ten seconds for one of three ends: it is activated, hidden or
    // deleted. A window that did not stay open comes back as null, so callers check the pointer
    // before using it. The QPointer is needed because the form may be gone by the time the wait
    // ends.
    template <typename Form> Form* open() {
        auto* form = new Form;
        QPointer<Form> guard(form);
        form->show();
        (void)QTest::qWaitFor([&guard] { return !guard || guard->activated() || !guard->isVisible(); },
                              10000);
        // Processing events by hand does not deliver deferred deletes, so they are sent here; a
        // form that asked to be deleted then shows as null in the guard.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard && guard->activated() && guard->isVisible() ? guard.data() : nullptr;
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // The clock is pinned before the book is made and the settings are loaded, so both run
        // under the same date as the windows opened later.
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 0)));
        m_book = testbook::makeProductBook();
        // Moves the current day's row to the working date. This comes before
        // LoadApplicationSettings, so settings read from the database already find the moved day.
        db::exec(str("UPDATE DailyBalances SET DailyDate = ? WHERE CurrentDate = 1"), {kWorking});
        frame::LoadApplicationSettings();
        int object = 1;
        for (const char* key : kMenuKeys)
            testsupport::rights::addObject(object++, str(key));
        // Clears a login row the schema or the book may hold for employee 0, leaving the one added
        // next as the sole source of that employee's rights.
        db::exec(str("DELETE FROM LoginInfo WHERE EmployeeCode = 0"));
        // The text has one letter per menu key: four keys give "QQQQ".
        testsupport::rights::addLogin(0,
                                      testsupport::rights::stored(QString(int(std::size(kMenuKeys)), u'Q')));
    }
    // Runs after failed tests too, so a test that stops early does not pass its windows or its
    // fixed clock on to the next one.
    void cleanup() {
        db::clock::setFixed({});
        // The windows are collected first and deleted afterwards, so the list is not walked while
        // it changes. The QPointers cover a window that goes away with an earlier one: its pointer
        // turns null, and deleting null does nothing.
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frame::CriteriaForm*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { db::closeShared(); }

    // Checks the names alone; no window is created. The names are the texts by which the registry
    // is asked for a form, so renaming a class does not excuse changing them here.
    void registered() {
        frame::FormRegistry registry;
        registerForms(registry);
        for (const char* name : {"frm_rpt_ProductSalePurchaseReport", "frm_rpt_ProductWiseStockReport",
                                 "frm_rpt_ProductLedgerReport", "frm_rpt_PartyWisePurchaseReport"})
            QVERIFY2(registry.contains(str(name)), name);
    }

    // The stock window: its kinds, the newest session, no category or product chosen, the period
    // from the session's start to the working date; Show lists every product.
    void stockDefaultsAndShow() {
        MsgBoxRecorder recorder;
        auto* form = open<frm_rpt_ProductWiseStockReport>();
        QVERIFY(form);
        auto* style = control<QComboBox>(form, "cbo_Style");
        QCOMPARE(style->count(), 3);
        QCOMPARE(style->currentText(), str("Quantity Wise Stock Report"));
        QCOMPARE(control<ui::DataCombo>(form, "dbc_Session")->currentText(), str("Session 2025"));
        // A null bound value means that no row is chosen, which is different from a chosen row
        // with an empty text.
        QVERIFY(control<ui::DataCombo>(form, "dbc_Category")->boundText().isNull());
        QVERIFY(control<ui::DataCombo>(form, "dbc_Product")->boundText().isNull());
        QCOMPARE(control<ui::DatePicker>(form, "dtp_From")->date(), kStart);
        QCOMPARE(control<ui::DatePicker>(form, "dtp_To")->date(), kWorking);
        QCOMPARE(control<ui::DataCombo>(form, "dbc_Group")->count(), 0);

        show(form);
        QVERIFY(recorder.messages().isEmpty());
        const QString text = viewerText(form);
        for (const char* product : {"Ghee", "Rice", "Wheat"})
            QVERIFY2(text.contains(str(product)), qPrintable(text));
        // Formula 1 holds the criteria line. Dates standing alone begin with a blank, so the blank
        // at the front belongs to the expected text.
        QCOMPARE(form->viewer()->reportSource()->formulaValue(1).toString(),
                 str(" Date From: 01-Jul-2025 To 20-Jul-2025"));

        // Without a session the openings have no session to come from.
        auto* session = control<ui::DataCombo>(form, "dbc_Session");
        // Both the chosen row and the typed text are cleared, so neither can still name a session
        // when Show is pressed.
        session->setCurrentIndex(-1);
        session->setEditText(QString());
        show(form);
        QCOMPARE(recorder.lastText(), str("Please Select A Session To View its Report."));
    }

    // A category offers its own products with none chosen; a code chooses its product, a row
    // chosen writes its code; Enter in the code box goes to Show once a product is chosen.
    void productFilterRules() {
        auto* form = open<frm_rpt_ProductWiseStockReport>();
        QVERIFY(form);
        auto* category = control<ui::DataCombo>(form, "dbc_Category");
        auto* product = control<ui::DataCombo>(form, "dbc_Product");
        auto* code = control<QLineEdit>(form, "txt_PCode");
        QCOMPARE(product->count(), 3);
        category->setBoundText(m_book.oil);
        QCOMPARE(product->count(), 1);
        // Even when the category leaves a single product, that product is not chosen by itself.
        QVERIFY(product->boundText().isNull());
        QVERIFY(code->text().isEmpty());
        category->setCurrentIndex(-1);
        category->setEditText(QString());
        QCOMPARE(product->count(), 3);

        code->setFocus();
        QTest::keyClicks(code, str("2"));
        QCOMPARE(product->currentText(), str("Wheat"));
        // The box goes from "2" to empty to "9". No product has the code 9, so the choice of Wheat
        // must be dropped and not linger from the earlier code.
        QTest::keyClick(code, Qt::Key_Backspace);
        QTest::keyClicks(code, str("9"));
        QVERIFY(product->boundText().isNull());
        QTest::keyClick(code, Qt::Key_Return);
        // With no product chosen, Enter leads to the product list. Either the list or its inner
        // line edit may report the focus, so both are accepted.
        QTRY_VERIFY(product->hasFocus() || product->lineEdit()->hasFocus());

        // A product picked in the list writes its code; Enter in the code box then goes to Show.
        product->setCurrentIndex(product->findText(str("Rice")));
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the test emits it to reach the window's handler.
        Q_EMIT product->activated(product->currentIndex());
        QCOMPARE(code->text(), str("1"));
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
        QTRY_VERIFY(control<QPushButton>(form, "cmd_Show")->hasFocus());

        // A typed text that names no product is cleared when the list is left.
        product->setFocus();
        product->setEditText(str("no such product"));
        // Moving the focus is enough to leave the list; the Close button is not pressed, and the
        // window stays open for the check.
        control<QPushButton>(form, "cmd_Close")->setFocus();
        QTRY_COMPARE(product->currentText(), QString());
    }

    void lotKind() {
        MsgBoxRecorder recorder;
        auto* form = open<frm_rpt_ProductWiseStockReport>();
        QVERIFY(form);
        // Row 2 is the last of the three stock kinds, the one by lot number.
        control<QComboBox>(form, "cbo_Style")->setCurrentIndex(2);
        show(form);
        QVERIFY(recorder.messages().isEmpty());
        QCOMPARE(form->viewer()->reportSource()->reportTitle(), str("Lot No.. Wise Stock Report"));
        QVERIFY(viewerText(form).contains(str("L1")));
    }

    // The ledger: the first product chosen with its code; Show without a product is refused.
    void ledger() {
        MsgBoxRecorder recorder;
        testsupport::SearchListServices services;
        auto* form = open<frm_rpt_ProductLedgerReport>();
        QVERIFY(form);
        auto* product = control<ui::DataCombo>(form, "dbc_Product");
        QCOMPARE(product->currentText(), str("Ghee"));
        QCOMPARE(control<QLineEdit>(form, "txt_PCode")->text(), str("3"));
        QVERIFY(!control<QCheckBox>(form, "Chk_QtyWise")->isChecked());
        QCOMPARE(control<QComboBox>(form, "cbo_Decimal")->currentText(), str("0"));
        QCOMPARE(control<QLabel>(form, "lbl_Decimal")->text(), str("Decimal"));

        product->setCurrentIndex(-1);
        product->setEditText(QString());
        show(form);
        QCOMPARE(recorder.lastText(), str("Pleases Select A Valid Product Title To View its Ledger."));
        QCOMPARE(recorder.messages().last().title, str("Missing Information"));
        // No earlier Show succeeded in this window, so an empty viewer proves that the refusal
        // came before any report was built.
        QVERIFY(!form->viewer()->reportSource());

        product->setBoundText(m_book.rice);
        control<QCheckBox>(form, "Chk_QtyWise")->setChecked(true);
        control<ui::DatePicker>(form, "dtp_From")->setDate(QDate(2025, 7, 3));
        control<QLineEdit>(form, "txt_VehicleNo")->setText(str("TRK-1"));
        // The refusal above is still recorded; without clearing it, the check for no messages
        // after the next Show would fail.
        recorder.clear();
        show(form);
        QVERIFY(recorder.messages().isEmpty());
        const auto& report = form->viewer()->reportSource();
        QVERIFY(report);
        QCOMPARE(report->formulaValue(2).toDouble(), 120.0);
        const QString text = viewerText(form);
        // The vehicle number must keep the customer's line and drop the stock voucher's. The whole
        // report text is printed on failure, which tells which half went wrong.
        QVERIFY2(text.contains(str("Customer One")) && !text.contains(str("STOCK IN OUT VOUCHER")),
                 qPrintable(text));

        // F1 in a box that holds text searches nothing.
        QTest::keyClick(control<QLineEdit>(form, "txt_VehicleNo"), Qt::Key_F1);
        QCOMPARE(control<QLineEdit>(form, "txt_VehicleNo")->text(), str("TRK-1"));
    }

    // Purchases and sales: the working date both ends, the first sector chosen; an empty result
    // still shows its report.
    void salePurchase() {
        MsgBoxRecorder recorder;
        auto* form = open<frm_rpt_ProductSalePurchaseReport>();
        QVERIFY(form);
        QCOMPARE(control<ui::DatePicker>(form, "dtp_From")->date(), kWorking);
        QCOMPARE(control<ui::DatePicker>(form, "dtp_To")->date(), kWorking);
        QCOMPARE(control<ui::DataCombo>(form, "dbc_Group")->currentText(), str("Alpha"));
        show(form);
        QVERIFY(recorder.messages().isEmpty());
        // Asks just for a report, not for rows, since a single day with nothing to list must still
        // show one.
        QVERIFY(form->viewer()->reportSource());

        control<ui::DatePicker>(form, "dtp_From")->setDate(kStart);
        // Widens the period to the book's own start and end, which brings the Wheat purchase into
        // the result.
        control<ui::DatePicker>(form, "dtp_To")->setDate(testbook::kEnd);
        show(form);
        QCOMPARE(form->viewer()->reportSource()->reportTitle(), str("Products Purchase Dtail Report"));
        QVERIFY(viewerText(form).contains(str("Wheat")));
        // Dates and sector stay as they were, so the change of title comes from this box alone.
        control<QCheckBox>(form, "Chk_Sales")->setChecked(true);
        show(form);
        QCOMPARE(form->viewer()->reportSource()->reportTitle(), str("Products Sales Detail Report"));
    }

    // Show is the default button of every dated product window: Enter in a field presses it. Closing
    // the stock window leaves the status line alone; the others put today's date back.
    void enterAndClose() {
        MsgBoxRecorder recorder;
        testsupport::FormServices services;
        auto* ledger = open<frm_rpt_ProductLedgerReport>();
        QVERIFY(ledger);
        QVERIFY(control<QPushButton>(ledger, "cmd_Show")->isDefault());
        auto* vehicle = control<QLineEdit>(ledger, "txt_VehicleNo");
        vehicle->setFocus();
        QTRY_VERIFY(vehicle->hasFocus());
        // Show is not clicked here, so the report checked next has to come from Return reaching
        // the default button.
        QTest::keyClick(vehicle, Qt::Key_Return);
        QVERIFY(ledger->viewer()->reportSource());
        QCOMPARE(services.status, str("Ready..."));
        // The window may be deleted once closed, so the pointer is not used after this.
        ledger->close();
        QCOMPARE(services.status, str("Sunday, 20 July, 2025"));

        auto* purchases = open<frm_rpt_ProductSalePurchaseReport>();
        QVERIFY(purchases);
        QVERIFY(control<QPushButton>(purchases, "cmd_Show")->isDefault());
        auto* stock = open<frm_rpt_ProductWiseStockReport>();
        QVERIFY(stock);
        QVERIFY(control<QPushButton>(stock, "cmd_Show")->isDefault());
        auto* style = control<QComboBox>(stock, "cbo_Style");
        style->setFocus();
        QTRY_VERIFY(style->hasFocus());
        QTest::keyClick(style, Qt::Key_Return);
        QVERIFY(recorder.messages().isEmpty());
        QCOMPARE(shownRows(stock), 3);
        // Puts a known text in place by hand. Had closing the stock window written the date, as
        // the ledger did above, the comparison below would fail.
        services.status = str("Ready...");
        stock->close();
        QCOMPARE(services.status, str("Ready..."));
    }

    // The product-wise trade window: purchases of the first product by title from the session's
    // start, shown even when empty; the kinds, the party on the document, the line or as broker, the
    // cash lines on products' accounts, and the criteria line.
    void tradeWindow() {
        MsgBoxRecorder recorder;
        auto* form = open<frm_rpt_PartyWisePurchaseReport>();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), str(" Product Wise Purchase Sales Activity Report"));
        auto* style = control<QComboBox>(form, "cbo_Style");
        QVERIFY(!style->isEditable());
        QCOMPARE(control<QLabel>(form, "lbl_Style")->text(), str("Report :"));
        QStringList kinds;
        // The order matters as well as the texts: later steps choose a kind by its row, 1 for
        // sales, 2 for trade and 3 for brokery.
        for (int i = 0; i < style->count(); ++i)
            kinds << style->itemText(i);
        QCOMPARE(kinds, (QStringList{str("PURCHASE WISE"), str("SALES WISE"), str("TRADE WISE"),
                                     str("BROKERY WISE")}));
        QCOMPARE(style->currentIndex(), 0);
        auto* freight = control<QCheckBox>(form, "Chk_WithFreight");
        QCOMPARE(freight->text(), str("Show Freight Wise Report"));
        QVERIFY(!freight->isChecked());
        // Looks the name up directly because control would end the program on a missing child, and
        // here missing is the expected answer.
        QVERIFY(!form->findChild<QWidget*>(str("dbc_PartyType")));
        auto* product = control<ui::DataCombo>(form, "dbc_Product");
        QCOMPARE(product->currentText(), str("Ghee"));
        auto* party = control<ui::DataCombo>(form, "dbc_Party");
        QCOMPARE(party->count(), 3);
        QVERIFY(control<QLineEdit>(form, "txt_PCode")->text().isEmpty());
        QCOMPARE(control<ui::DatePicker>(form, "dtp_From")->date(), kStart);
        QCOMPARE(control<ui::DatePicker>(form, "dtp_To")->date(), kWorking);
        QVERIFY(control<QPushButton>(form, "cmd_Show")->isDefault());

        // No ghee was bought: the report still comes, empty, without a message.
        show(form);
        QVERIFY(recorder.messages().isEmpty());
        // A copy of the viewer's handle: it stays with this report when another is shown, so it is
        // fetched again after each later Show whose report is read through it.
        auto shown = form->viewer()->reportSource();
        QCOMPARE(shown->reportTitle(), str("Party Wise Purchase Report"));
        QCOMPARE(shown->rows().rowCount(), 0);
        QCOMPARE(shown->formulaValue(1).toString(),
                 str("Product : Ghee,  Date From: 01-Jul-2025 To 20-Jul-2025"));

        // Every product: the purchase's three lines, their amounts per 40 weight units, as worked out.
        product->setFocus();
        product->setEditText(QString());
        control<QPushButton>(form, "cmd_Close")->setFocus();
        QTRY_VERIFY(product->boundText().isNull());
        show(form);
        QStringList amounts;
        // Column 10 holds the amount. The values are sorted as text, which puts "10000" before
        // "5000", so the expected list is in text order and the report's own row order is not
        // tested.
        for (const QVariantList& row : form->viewer()->reportSource()->rows().toList())
            amounts << QString::number(row.value(10).toDouble(), 'g', 12);
        amounts.sort();
        QCOMPARE(amounts, (QStringList{str("10000"), str("10000"), str("5000")}));

        // Trading lines by their own party.
        style->setCurrentIndex(2);
        pick(party, "Customer One");
        // In this window the code box belongs to the party: it stayed empty while Ghee was chosen
        // and takes 21 with the customer.
        QCOMPARE(control<QLineEdit>(form, "txt_PCode")->text(), str("21"));
        show(form);
        shown = form->viewer()->reportSource();
        QCOMPARE(shown->reportTitle(), str("Party Wise Trade Report"));
        QCOMPARE(shown->rows().rowCount(), 1);
        QCOMPARE(shown->rows().value(0, 1).toString(), str("1"));
        QCOMPARE(shown->formulaValue(1).toString(),
                 str("Party : Customer One,  Date From: 01-Jul-2025 To 20-Jul-2025"));

        // The party chosen is the broker of the sales bills.
        style->setCurrentIndex(3);
        pick(party, "Broker One");
        show(form);
        shown = form->viewer()->reportSource();
        QCOMPARE(shown->reportTitle(), str("Sale Bill Wise Brokery Report"));
        QCOMPARE(shown->rows().rowCount(), 1);
        // The party chosen is the broker, yet the row must name the customer of the bill.
        QCOMPARE(shown->rows().value(0, 4).toString(), str("Customer One"));

        // Sales of the Beta sector with the cash lines on the products' accounts, on one day.
        style->setCurrentIndex(1);
        pick(control<ui::DataCombo>(form, "dbc_Sector"), "Beta");
        // Choosing a sector drops the party, so Broker One no longer narrows the sales that
        // follow.
        QVERIFY(party->boundText().isNull());
        // Clicked rather than set, so that handlers tied to the user's click run too.
        QTest::mouseClick(freight, Qt::LeftButton);
        show(form);
        QCOMPARE(shownRows(form), 2);
        control<ui::DatePicker>(form, "dtp_From")->setDate(QDate(2025, 7, 6));
        // With From and To on the same day the two rows shrink to the one of 6 July, and the
        // criteria line changes from its "Date From" form to "Dated:".
        control<ui::DatePicker>(form, "dtp_To")->setDate(QDate(2025, 7, 6));
        show(form);
        shown = form->viewer()->reportSource();
        QCOMPARE(shown->rows().rowCount(), 1);
        QCOMPARE(shown->rows().value(0, 1).toString(), str("CP-1"));
        QCOMPARE(shown->formulaValue(1).toString(), str("Sector : Beta,  Dated: 06-Jul-2025"));
        // The recorder was not cleared in this test, so this covers all the Shows above.
        QVERIFY(recorder.messages().isEmpty());
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestProductWindows)
#include "tst_productwindows.moc"
