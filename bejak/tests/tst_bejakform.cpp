// The Bejak bill window driven through its named controls: a bill built from a purchased lot sold on
// several invoices, its charges and Net, saved with its "BK-" voucher; the cell editor and line
// removal; the boxes' limits; the checks before a save; a bill found from another session; its prints.
#include "bejak/Bejak.h"
#include "bejak/frm_BejakBill.h"
#include "bejak/tests/BejakBook.h"
#include "frame/FormHelpers.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/MasterRecords.h"
#include "frame/frm_Main.h"
#include "parties/tests/MasterDriver.h"
#include "platform/db/Clock.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/TypingLimit.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"

#include <QDateEdit>
#include <QtTest>

using namespace bejaktest;
using mastertest::click;
using mastertest::control;
using testsupport::count;
using testsupport::MsgBoxRecorder;

namespace {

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

QStringList gridRows(QWidget* form) {
    auto* grid = control<QTableWidget>(form, "Grid");
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The charge boxes from Net QTY to Net Amount.
QStringList charges(QWidget* form) {
    QStringList out;
    for (const char* name :
         {"txt_NetQty", "txt_NetWeight", "txt_TotalAmount", "txt_KrayaTruck", "txt_Utrai", "txt_MasjidFund",
          "txt_Commission", "txt_Dlali", "txt_Munshiana", "txt_GrossAmount", "txt_NetAmount"})
        out << text(form, name);
    return out;
}

// A stored bill's lines: "product date lot quantity weight rate amount".
QStringList storedLines(qint64 salesId) {
    const db::Recordset rs = db::Recordset::open(
        str("SELECT ProductID, DDate, LotNo, Quantity, Weight, UnitRate, Amount FROM data_SalesDetailInfo "
            "WHERE SalesID = ? ORDER BY SalesDetailID"),
        {salesId});
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << QStringList{rs.at(r, str("ProductID")).toString(),
                           db::Recordset::toDate(rs.at(r, str("DDate"))).toString(Qt::ISODate),
                           rs.at(r, str("LotNo")).toString(),
                           db::plainNumber(rs.at(r, str("Quantity")).toDouble()),
                           db::plainNumber(rs.at(r, str("Weight")).toDouble()),
                           db::plainNumber(rs.at(r, str("UnitRate")).toDouble()),
                           db::Currency::fromVariant(rs.at(r, str("Amount"))).toPlainString()}
                   .join(QLatin1Char(' '));
    return out;
}

// New, then the purchase's lot imported (its number and Go).
void newBillFrom(QWidget* form, const QString& purchase) {
    click(form, "cmd_New");
    type(form, "txt_PVNo", purchase);
    click(form, "cmd_GOPV");
}

// Clicks the grid's cell, types into the cell editor and presses the key.
void editCell(QWidget* form, int row, int column, const QString& typed, Qt::Key key = Qt::Key_Return) {
    auto* grid = control<QTableWidget>(form, "Grid");
    grid->setCurrentCell(row, column);
    Q_EMIT grid->cellClicked(row, column);
    auto* editor = control<QLineEdit>(form, "txt_Grid");
    QVERIFY(editor->isVisible());
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, key);
}

} // namespace

class TestBejakForm : public QObject {
    Q_OBJECT

    SalesBook m_book;
    qint64 m_purchase = 0; // purchase 12

    bejak::frm_BejakBill* open() { return mastertest::open(new bejak::frm_BejakBill); }

    LotLine sold(double quantity, double weight, double rate) {
        return {m_book.productA, str("L7"), quantity, weight, rate, m_book.supplier, str("V-1")};
    }

    // A second lot, bought as purchase 15 and sold once, for a second bill: a lot's sales are billed
    // once.
    void secondLot() {
        addPurchase(m_book.session, 15, kPurchaseDay, m_book.supplier, str("V-2"),
                    {LotLine{m_book.productA, str("L8"), 40, 0, 90, 0, {}}});
        addSale(m_book.session, 3, QDate(2025, 12, 6), m_book.customer1,
                {LotLine{m_book.productA, str("L8"), 20, 0, 1000, m_book.supplier, str("V-2")}});
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::clock::setFixed(QDateTime(kWorking, QTime(9, 30)));
        m_book = makeBejakBook();
        testsupport::rights::addLogin(0, testsupport::rights::stored(str("QQQ")));
        db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1)"));
        m_purchase = addPurchase(m_book.session, 12, kPurchaseDay, m_book.supplier, str("V-1"),
                                 {LotLine{m_book.productA, str("L7"), 100, 0, 90, 0, {}}}, 6500);
        addSale(m_book.session, 1, QDate(2025, 12, 3), m_book.customer1, {sold(50, 0, 1000)});
        addSale(m_book.session, 2, QDate(2025, 12, 5), m_book.customer2, {sold(30, 1200, 2000)});
    }
    void cleanup() {
        db::clock::setFixed({});
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<bejak::frm_BejakBill*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase() { db::closeShared(); }

    // In the child window the menu opens, Alt+G in the purchase number runs the import, though the
    // main window's General menu has the same letter.
    void altGImportsInTheChildWindow() {
        MsgBoxRecorder box;
        bejak::registerForms(frame::FormRegistry::instance());
        frame::frm_Main main;
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto* form = qobject_cast<bejak::frm_BejakBill*>(main.openForm(str("frm_BejakBill")));
        QVERIFY(form);
        QTRY_VERIFY(form->activated());
        click(form, "cmd_New");
        type(form, "txt_PVNo", str("12"));
        auto* number = control<QLineEdit>(form, "txt_PVNo");
        number->setFocus();
        QTest::keyClick(number, Qt::Key_G, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        if (popup)
            popup->close();
        QVERIFY(!popup);
        QTRY_COMPARE(gridRows(form).size(), 2);
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(text(form, "txt_PVNo"), str("12"));
        click(form, "cmd_Close"); // Cancel, answered Yes
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
    }

    // New, the purchase number, Go: the lot's sales with their charges; Save posts the "BK-" voucher.
    void billFromALotSavedAndPosted() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), str(" Supplier Bejak Bill"));
        click(form, "cmd_New");
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        QCOMPARE(text(form, "txt_description"), str("Bejak Bill.No. 1"));
        type(form, "txt_PVNo", str("12"));
        click(form, "cmd_GOPV");
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(gridRows(form), (QStringList{str("03-Dec-2025|Rice|L7|50|0|1000|50000"),
                                              str("05-Dec-2025|Rice|L7|30|1200|2000|60000")}));
        QCOMPARE(text(form, "txt_PartyCode"), str("1"));
        QCOMPARE(text(form, "txt_VehicleNo"), str("V-1"));
        QCOMPARE(text(form, "txt_LotNo"), str("L7"));
        QCOMPARE(control<QDateEdit>(form, "dtp_BillDate")->date(), kPurchaseDay);
        // 80 bags, 110000: Utrai 280, Masjid 8, Commission 3300, Dlali 330, Munshiana 165.
        QCOMPARE(charges(form), (QStringList{"80", "1200", "110000", "6500", "280", "8", "3300", "330", "165",
                                             "99417", "99417"}));
        type(form, "txt_Bardana", str("17"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("99400"));
        // A charge or discount with a fraction counts as the whole figure the bill posts (halves to
        // even), and the box shows that figure once it is left.
        type(form, "txt_Telephone", str("0.5"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("99400"));
        QTest::keyClick(control<QLineEdit>(form, "txt_Telephone"), Qt::Key_Return);
        QCOMPARE(text(form, "txt_Telephone"), str("0"));
        type(form, "txt_Discount", str("2.5"));
        QCOMPARE(text(form, "txt_NetAmount"), str("99398"));
        QTest::keyClick(control<QLineEdit>(form, "txt_Discount"), Qt::Key_Return);
        QCOMPARE(text(form, "txt_Discount"), str("2"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id =
            db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE Type = 'BEJAK'")).toLongLong();
        const qint64 bk = docColumn(id, "AccountVoucherID").toLongLong();
        QCOMPARE(header(bk, "VoucherNo").toString(), str("BK-1"));
        QVERIFY(voucherImbalance(bk).isZero());
        // The purchase paid the Kraya Truck (6500) but charged no Utrai: the bill's 280 reaches the
        // supplier's account.
        QCOMPARE(accountSum(kSupplier), db::Currency::fromDouble(-110000 + 3822 + 280));
        QVERIFY(voucherLines(bk).contains(str("510017 Cr 280 Bejak Bill.No. 1, Utrai")));
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "Expense")).toPlainString(), str("6500"));
        QCOMPARE(docColumn(id, "BillNo").toString(), str("12"));
        QCOMPARE(gridRows(form).size(), 2);
        QCOMPARE(text(form, "txt_GrossAmount"), str("99400"));
        QCOMPARE(text(form, "txt_NetAmount"), str("99398"));
        form->close();
    }

    // Cancel after editing an older bill shows the newest, as stored.
    void cancelShowsTheNewest() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        secondLot();
        auto* form = open();
        QVERIFY(form);
        using Bill = std::pair<const char*, const char*>; // purchase, bardana
        for (const auto& [purchase, bardana] : {Bill{"12", "17"}, Bill{"15", "18"}}) {
            newBillFrom(form, str(purchase));
            type(form, "txt_Bardana", str(bardana));
            click(form, "cmd_New"); // Save
        }
        QCOMPARE(box.texts(), QStringList());
        click(form, "cmd_First");
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        click(form, "cmd_Edit");
        type(form, "txt_Bardana", str("999"));
        click(form, "cmd_Close"); // Cancel, answered Yes
        QCOMPARE(box.lastText(), str("Do you want to Cancel Current Operation"));
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        QCOMPARE(text(form, "txt_Bardana"), str("18"));
    }

    // A number typed over the shown bill's and left without Go: Edit shows the bill's own number again
    // and Update keeps it, whether the typed number is free or another bill's.
    void numberLeftTypedIsNotWritten_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a free number") << str("9");
        QTest::newRow("another bill's") << str("1");
    }
    void numberLeftTypedIsNotWritten() {
        QFETCH(QString, typed);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        secondLot();
        auto* form = open();
        QVERIFY(form);
        for (const char* purchase : {"12", "15"}) {
            newBillFrom(form, str(purchase));
            click(form, "cmd_New"); // Save
        }
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        const qint64 id = form->navigation().CurrentKey;
        type(form, "txt_VNo", typed);
        click(form, "cmd_Edit");
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        QCOMPARE(text(form, "txt_VNo"), str("2"));
        type(form, "txt_Bardana", str("20"));
        click(form, "cmd_New"); // Update
        QCOMPARE(box.texts(), QStringList{str("Are you sure you want to Edit this Record...")});
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(docColumn(id, "SalesVNo").toInt(), 2);
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "Bardana")).toPlainString(), str("20"));
        QCOMPARE(header(docColumn(id, "AccountVoucherID").toLongLong(), "VoucherNo").toString(), str("BK-2"));
        QCOMPARE(
            count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'BEJAK' AND SalesVNo IN (1, 2)")), 2);
        QCOMPARE(text(form, "txt_VNo"), str("2"));
    }

    // The purchase a bill names is the one its lines were imported from: a number typed over it and
    // left without Go (the same purchase written otherwise, or another purchase's) is put back on
    // Update, and the bill's purchase stays guarded.
    void purchaseNumberLeftTypedIsPutBack_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("012") << str("012");
        QTest::newRow("another purchase's") << str("15");
    }
    void purchaseNumberLeftTypedIsPutBack() {
        QFETCH(QString, typed);
        secondLot();
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("12"));
        click(form, "cmd_New"); // Save
        const qint64 id = form->navigation().CurrentKey;
        QCOMPARE(docColumn(id, "PurchaseID").toLongLong(), m_purchase);
        click(form, "cmd_Edit");
        type(form, "txt_PVNo", typed);
        type(form, "txt_Bardana", str("20"));
        click(form, "cmd_New"); // Update
        QCOMPARE(box.texts(), QStringList{str("Are you sure you want to Edit this Record...")});
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(docColumn(id, "BillNo").toString(), str("12"));
        QCOMPARE(docColumn(id, "PurchaseID").toLongLong(), m_purchase);
        // Each line still names the sale line it was imported from.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo d INNER JOIN data_SalesDetailInfo s ON "
                           "s.SalesDetailID = d.FromSalesDetailID WHERE d.SalesID = ?"),
                       {id}),
                 count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ?"), {id}));
        QCOMPARE(text(form, "txt_PVNo"), str("12"));
        QCOMPARE(frame::tableRulesInUse(str("data_SalesInfo"), str("SalesID"), m_purchase),
                 str("\r\nThis Purchase is Used in Bejak Bills..."));
        const qint64 other =
            db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE Type = 'PURCHASE' AND SalesVNo = 15"))
                .toLongLong();
        QCOMPARE(frame::tableRulesInUse(str("data_SalesInfo"), str("SalesID"), other), QString());
    }

    // A bill whose purchase went (as an older book may hold one) guards nothing: the purchase that
    // takes the freed number is no bill's, and the window's delete guard lets it go.
    void freedNumberInheritsNoGuard() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("12"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        db::exec(str("DELETE FROM data_SalesDetailInfo WHERE SalesID = ?"), {m_purchase});
        db::exec(str("DELETE FROM data_SalesInfo WHERE SalesID = ?"), {m_purchase});
        const qint64 next = addPurchase(m_book.session, 12, kPurchaseDay, m_book.supplier, str("V-3"),
                                        {LotLine{m_book.productA, str("L3"), 5, 0, 90, 0, {}}});
        QString message;
        QVERIFY(!frame::RecordInUse(str("data_SalesInfo"), str("SalesID"), next, message));
        QCOMPARE(box.texts(), QStringList());
    }

    // A lot billed whole is refused naming its bill; after new sales the import takes only those and
    // says how many it left out.
    void lotBilledOnce() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("12"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        newBillFrom(form, str("12"));
        QCOMPARE(box.texts(),
                 QStringList{str("Every sale of this lot up to the bill date is already on Bejak "
                                 "Bill No. 1, so there is nothing left to bill.")});
        QCOMPARE(gridRows(form), QStringList());
        addSale(m_book.session, 3, QDate(2025, 12, 8), m_book.customer1, {sold(10, 0, 1000)});
        type(form, "txt_PVNo", str("12"));
        click(form, "cmd_GOPV");
        QCOMPARE(box.lastText(),
                 str("2 sale line(s) of this lot already on Bejak Bill No. 1 were left out."));
        QCOMPARE(gridRows(form), QStringList{str("08-Dec-2025|Rice|L7|10|0|1000|10000")});
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts().size(), 2);
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo d INNER JOIN data_SalesInfo s ON "
                           "s.SalesID = d.SalesID WHERE s.Type = 'BEJAK'")),
                 3);
    }

    // The lines travel as values: text written over the grid's cells before Save changes nothing the
    // save writes or posts.
    void cellTextIsNotSaved() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("12"));
        auto* grid = control<QTableWidget>(form, "Grid");
        for (int r = 0; r < grid->rowCount(); ++r)
            for (const int c : {0, 1, 3, 4, 5, 6, 7})
                grid->item(r, c)->setText(str("7"));
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = form->navigation().CurrentKey;
        QCOMPARE(storedLines(id),
                 (QStringList{str("%1 2025-12-03 L7 50 0 1000 50000").arg(m_book.productA),
                              str("%1 2025-12-05 L7 30 1200 2000 60000").arg(m_book.productA)}));
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "TotalAmount")).toPlainString(), str("110000"));
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "GrossAmount")).toPlainString(), str("99417"));
        QVERIFY(voucherImbalance(docColumn(id, "AccountVoucherID").toLongLong()).isZero());
    }

    // A value longer than the cell editor's typing limit is given to it whole and kept whole when the
    // cell is committed unchanged; the line's amount is worked out from all of it.
    void longValuesKeptThroughTheEditor_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("stored");
        QTest::newRow("quantity") << 4 << 123456789.125 << 0.0 << 2.0 << str("123456789.125 0 2 246913578");
        QTest::newRow("weight") << 5 << 1.0 << 1234567.12345 << 40.0 << str("1 1234567.12345 40 1234567");
        QTest::newRow("rate of five decimals")
            << 6 << 1.0 << 0.0 << 1234567.56789 << str("1 0 1234567.56789 1234568");
    }
    void longValuesKeptThroughTheEditor() {
        QFETCH(int, column);
        QFETCH(double, quantity);
        QFETCH(double, weight);
        QFETCH(double, rate);
        QFETCH(QString, stored);
        addPurchase(m_book.session, 14, kPurchaseDay, m_book.supplier, str("V-9"),
                    {LotLine{m_book.productA, str("L9"), 1, 0, 10, 0, {}}});
        addSale(m_book.session, 3, QDate(2025, 12, 6), m_book.customer1,
                {LotLine{m_book.productA, str("L9"), quantity, weight, rate, m_book.supplier, str("V-9")}});
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("14"));
        auto* grid = control<QTableWidget>(form, "Grid");
        QCOMPARE(grid->rowCount(), 1);
        const QString shown = grid->item(0, column)->text();
        QVERIFY(shown.size() > ui::typingLimit(control<QLineEdit>(form, "txt_Grid")));
        grid->setCurrentCell(0, column);
        Q_EMIT grid->cellClicked(0, column);
        auto* editor = control<QLineEdit>(form, "txt_Grid");
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), shown);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(control<QLineEdit>(form, "txt_Grid"), Qt::Key_Escape);
        QCOMPARE(grid->item(0, column)->text(), shown);
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        const QStringList lines = storedLines(form->navigation().CurrentKey);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().section(QLatin1Char(' '), 3), stored);
    }

    // The cell editor: a cell committed recomputes its amount and overwrites typed charges; a date
    // cell takes only a date; Esc leaves the cell; a double click removes the line after a yes.
    void cellEditingAndLineRemoval() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("12"));
        type(form, "txt_Commission", str("5"));
        editCell(form, 0, 4, str("40"));
        QCOMPARE(gridRows(form).first(), str("03-Dec-2025|Rice|L7|40|0|1000|40000"));
        QCOMPARE(text(form, "txt_Commission"), str("3000"));
        auto* editor = control<QLineEdit>(form, "txt_Grid");
        QVERIFY(editor->isVisible()); // on to the weight
        QTest::keyClicks(editor, str("-5"));
        QCOMPARE(editor->text(), str("0"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        editCell(form, 1, 1, str("31-Feb-2025"));
        QVERIFY(editor->isVisible()); // not a date: the cell keeps its own
        QCOMPARE(gridRows(form).at(1).section(QLatin1Char('|'), 0, 0), str("05-Dec-2025"));
        QTest::keyClick(editor, Qt::Key_Escape);
        editCell(form, 1, 1, str("4-Dec-2025"));
        QCOMPARE(gridRows(form).at(1).section(QLatin1Char('|'), 0, 0), str("04-Dec-2025"));
        QTest::keyClick(editor, Qt::Key_Escape);

        auto* grid = control<QTableWidget>(form, "Grid");
        grid->setCurrentCell(0, 2);
        box.answer(ui::MsgResult::No);
        Q_EMIT grid->cellDoubleClicked(0, 2);
        QCOMPARE(gridRows(form).size(), 2);
        Q_EMIT grid->cellDoubleClicked(0, 2);
        QCOMPARE(box.lastText(), str("Are you sure you want to Delete this Record..."));
        QCOMPARE(gridRows(form), QStringList{str("04-Dec-2025|Rice|L7|30|1200|2000|60000")});
        QCOMPARE(text(form, "txt_TotalAmount"), str("60000"));
        grid->setCurrentCell(0, 2);
        Q_EMIT grid->cellDoubleClicked(0, 2);
        QCOMPARE(gridRows(form), QStringList());
        QCOMPARE(charges(form).mid(0, 3), (QStringList{"0", "0", "0"}));
        click(form, "cmd_New"); // Save: no lines
        QCOMPARE(box.lastText(), str("Sorry, Empty Detail Of Voucher Not Allowed...."));
        QCOMPARE(form->mode(), frame::RecordMode::New);
        click(form, "cmd_Close");
        form->close();
    }

    // A box takes no more than its limit: one character more is dropped.
    void boxLimits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("limit");
        QTest::newRow("party code") << str("txt_PartyCode") << 8;
        QTest::newRow("vehicle") << str("txt_VehicleNo") << 15;
        QTest::newRow("lot") << str("txt_LotNo") << 12;
        QTest::newRow("default rate") << str("txt_Rate") << 10;
        QTest::newRow("description") << str("txt_description") << 100;
        QTest::newRow("utrai") << str("txt_Utrai") << 6;
        QTest::newRow("discount") << str("txt_Discount") << 6;
    }
    void boxLimits() {
        QFETCH(QString, name);
        QFETCH(int, limit);
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        click(form, "cmd_New");
        type(form, name.toLatin1().constData(), QString(limit + 1, QLatin1Char('7')));
        QCOMPARE(text(form, name.toLatin1().constData()), QString(limit, QLatin1Char('7')));
        click(form, "cmd_Close");
        form->close();
    }

    // Charges worked out from the lines are shown and saved whole, however long the box's typing
    // limit: 300,000 bags give Utrai 1,050,000.
    void computedChargesKeptWhole() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        addPurchase(m_book.session, 14, kPurchaseDay, m_book.supplier, str("V-9"),
                    {LotLine{m_book.productA, str("L9"), 300000, 0, 10, 0, {}}});
        addSale(m_book.session, 3, QDate(2025, 12, 6), m_book.customer1,
                {LotLine{m_book.productA, str("L9"), 300000, 0, 20, m_book.supplier, str("V-9")}});
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("14"));
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(text(form, "txt_TotalAmount"), str("6000000"));
        QCOMPARE(text(form, "txt_Utrai"), str("1050000"));
        const QString gross = text(form, "txt_GrossAmount");
        click(form, "cmd_New"); // Save
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id =
            db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE Type = 'BEJAK'")).toLongLong();
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "Tulai")).toPlainString(), str("1050000"));
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "GrossAmount")).toPlainString(), gross);
        const qint64 bk = docColumn(id, "AccountVoucherID").toLongLong();
        QVERIFY(voucherImbalance(bk).isZero());
        QCOMPARE(text(form, "txt_Utrai"), str("1050000"));
        form->close();
    }

    // A charge too large for money is refused by name as it is typed; the import refuses an unknown
    // number and a purchase with neither a lot nor a vehicle.
    void refusals() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        addPurchase(m_book.session, 13, kPurchaseDay, m_book.supplier, QString(),
                    {LotLine{m_book.productA, QString(), 10, 0, 90, 0, {}}});
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("13"));
        QVERIFY(box.lastText().startsWith(
            str("This purchase voucher has a line with neither a lot nor a vehicle")));
        type(form, "txt_PVNo", str("012"));
        click(form, "cmd_GOPV");
        QCOMPARE(box.lastText(), str("Sorry.. Voucher No Not Found..."));
        type(form, "txt_PVNo", str("12"));
        click(form, "cmd_GOPV");
        const QString dara = text(form, "txt_Dara");
        type(form, "txt_Dara", str("999999999999999"));
        QCOMPARE(box.lastText(), str("The Dara is out of range: no amount can be that large."));
        QCOMPARE(text(form, "txt_Dara"), dara);
        click(form, "cmd_Close");
        form->close();
    }

    // A figure that typing would take past the largest amount is refused by name at that key, and
    // goes whole: the box, Gross and Net are as they were before it was typed, none worked out from a
    // part of it; the window goes on, and Save stores the figures shown.
    void tooLargeFigureTypedIsRefusedByName_data() {
        QTest::addColumn<QStringList>("typing"); // "box=text", in order; the last is refused at its last key
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("saving"); // what Save says; empty: saved
        QTest::newRow("Kraya Truck and Bardana")
            << QStringList{str("txt_KrayaTruck=900000000000000"), str("txt_Bardana=90000000000000")}
            << str("The Bardana takes the Gross Amount out of range: no amount can be that large.")
            << str("txt_Bardana") << QString();
        QTest::newRow("one box past the largest amount")
            << QStringList{str("txt_Telephone=1000000000000000")}
            << str("The Telephone is out of range: no amount can be that large.") << str("txt_Telephone")
            << QString();
        // Gross at the very largest amount below zero: no discount is left to take off.
        QTest::newRow("discount past the net")
            << QStringList{str("txt_KrayaTruck=900000000000000"), str("txt_Dara=22337203791394"),
                           str("txt_Discount=1")}
            << str("The Discount takes the Net Amount out of range: no amount can be that large.")
            << str("txt_Discount")
            << str("Error Found Posting Bejak Account Voucher Transaction....\nAn amount came out larger "
                   "than "
                   "the program can hold (922337203685477.5807 either way).");
    }
    void tooLargeFigureTypedIsRefusedByName() {
        QFETCH(QStringList, typing);
        QFETCH(QString, message);
        QFETCH(QString, box);
        QFETCH(QString, saving);
        testsupport::SearchListServices services;
        MsgBoxRecorder messages;
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("12"));
        const QByteArray name = box.toLatin1();
        QString left, gross, net;
        for (const QString& typed : typing) {
            left = text(form, name.constData());
            gross = text(form, "txt_GrossAmount");
            net = text(form, "txt_NetAmount");
            type(form, typed.section(QLatin1Char('='), 0, 0).toLatin1().constData(),
                 typed.section(QLatin1Char('='), 1));
        }
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(text(form, name.constData()), left);
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(form, name.constData()));
        QCOMPARE(text(form, "txt_GrossAmount"), gross);
        QCOMPARE(text(form, "txt_NetAmount"), net);
        click(form, "cmd_New"); // Save
        if (!saving.isEmpty()) {
            // The voucher's debits together would pass the largest amount: refused, nothing saved.
            QCOMPARE(messages.texts(), QStringList{message} << saving);
            QCOMPARE(form->mode(), frame::RecordMode::New);
            QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = 'BEJAK'")), 0);
            return;
        }
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = form->navigation().CurrentKey;
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "GrossAmount")).toPlainString(), gross);
        QVERIFY(voucherImbalance(docColumn(id, "AccountVoucherID").toLongLong()).isZero());
    }

    // A cell whose line amount, or the lines' total, would pass the largest amount is refused by name
    // and stays open with what was typed; the line and every figure stay as they were.
    void tooLargeCellIsRefusedByName_data() {
        QTest::addColumn<QStringList>("before"); // "row|column|text" edits that fit
        QTest::addColumn<QString>("refused");    // the edit refused
        QTest::addColumn<QString>("message");
        QTest::newRow("the line's amount")
            << QStringList() << str("0|4|999999999999")
            << str("The Amount of line 1 is out of range: no amount can be that large.");
        // 500 bags at 999999999999 and 40000 weighed at 500000000000: each line holds its amount.
        QTest::newRow("the lines' total")
            << QStringList{str("0|6|999999999999"), str("0|4|500"), str("1|5|40000")}
            << str("1|6|500000000000")
            << str("The sales up to line 2 take the Total Amount out of range: no amount can be that large.");
    }
    void tooLargeCellIsRefusedByName() {
        QFETCH(QStringList, before);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        testsupport::SearchListServices services;
        MsgBoxRecorder messages;
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("12"));
        const auto edit = [&](const QString& cell) {
            const QStringList parts = cell.split(QLatin1Char('|'));
            editCell(form, parts[0].toInt(), parts[1].toInt(), parts[2]);
        };
        // Each edit that fits, its editor then closed where Enter moved it.
        for (const QString& cell : before) {
            edit(cell);
            QTest::keyClick(control<QLineEdit>(form, "txt_Grid"), Qt::Key_Escape);
        }
        QCOMPARE(messages.texts(), QStringList());
        const QStringList lines = gridRows(form);
        const QStringList figures = charges(form);
        edit(refused);
        QCOMPARE(messages.texts(), QStringList{message});
        auto* editor = control<QLineEdit>(form, "txt_Grid");
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), refused.section(QLatin1Char('|'), 2));
        QCOMPARE(gridRows(form), lines);
        QCOMPARE(charges(form), figures);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(form->mode(), frame::RecordMode::New);
    }

    // Removing a line that would take Gross past the largest amount (the charges stay, the total
    // falls) is refused by name after the question; the line stays.
    void lineRemovalPastTheLargestIsRefused() {
        testsupport::SearchListServices services;
        MsgBoxRecorder messages;
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("12"));
        type(form, "txt_KrayaTruck", str("900000000000000"));
        type(form, "txt_Dara", str("22337203791394"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("-922337203685477"));
        const QStringList lines = gridRows(form);
        const QStringList figures = charges(form);
        auto* grid = control<QTableWidget>(form, "Grid");
        grid->setCurrentCell(0, 2);
        Q_EMIT grid->cellDoubleClicked(0, 2);
        QCOMPARE(
            messages.texts(),
            (QStringList{str("Are you sure you want to Delete this Record..."),
                         str("The Dara takes the Gross Amount out of range: no amount can be that large.")}));
        QCOMPARE(gridRows(form), lines);
        QCOMPARE(charges(form), figures);
    }

    // Go that finds nothing to bill says why, and every total and charge follows the emptied grid,
    // also where the lot's sales would make a total past the largest amount.
    void goWithNothingToBillEmptiesEveryFigure_data() {
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing left to bill")
            << str("12")
            << str("Every sale of this lot up to the bill date is already on Bejak Bill No. 1, so there is "
                   "nothing left to bill.");
        QTest::newRow("no such purchase") << str("99") << str("Sorry.. Voucher No Not Found...");
        QTest::newRow("sales on the first layout")
            << str("17")
            << str("No sale of this lot and vehicle was found from 01-Dec-2025 (the purchase date) to "
                   "16-Dec-2025 (the bill date), so there is nothing to bill. Sales entered on the first "
                   "sales layout carry no lot or vehicle number and are never found here: such sales are "
                   "entered on the second sales layout.");
        QTest::newRow("a total past the largest amount")
            << str("18")
            << str("The sales up to line 2 take the Total Amount out of range: no amount can be that large.");
    }
    void goWithNothingToBillEmptiesEveryFigure() {
        QFETCH(QString, purchase);
        QFETCH(QString, message);
        testsupport::SearchListServices services;
        MsgBoxRecorder messages;
        secondLot();
        // Lot L6 on V-6, whose sale was entered on the first layout: no lot, no vehicle on its line.
        addPurchase(m_book.session, 17, kPurchaseDay, m_book.supplier, str("V-6"),
                    {LotLine{m_book.productA, str("L6"), 10, 0, 0, 0, {}}});
        addSale(m_book.session, 4, QDate(2025, 12, 7), m_book.customer1,
                {LotLine{m_book.productA, QString(), 10, 0, 1000, m_book.supplier, QString()}});
        // Lot L5 sold twice at a rate each sale can hold, but not their total.
        addPurchase(m_book.session, 18, kPurchaseDay, m_book.supplier, str("V-5"),
                    {LotLine{m_book.productA, str("L5"), 2, 0, 0, 0, {}}});
        for (int sale : {5, 6})
            addSale(
                m_book.session, sale, QDate(2025, 12, 8), m_book.customer1,
                {LotLine{m_book.productA, str("L5"), 1, 0, 500000000000000, m_book.supplier, str("V-5")}});
        auto* form = open();
        QVERIFY(form);
        newBillFrom(form, str("12"));
        click(form, "cmd_New"); // Save
        newBillFrom(form, str("15"));
        QCOMPARE(messages.texts(), QStringList());
        // 20 bags, 20000: Utrai 70, Masjid Fund 2, Commission 600, Dlali 60, Munshiana 30.
        QCOMPARE(charges(form),
                 (QStringList{"20", "0", "20000", "0", "70", "2", "600", "60", "30", "19238", "19238"}));
        type(form, "txt_PVNo", purchase);
        click(form, "cmd_GOPV");
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(gridRows(form), QStringList());
        QCOMPARE(charges(form), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
        QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(form, "txt_PVNo"));
        // Go again on a lot with sales fills it as ever.
        type(form, "txt_PVNo", str("15"));
        click(form, "cmd_GOPV");
        QCOMPARE(gridRows(form).size(), 1);
        QCOMPARE(text(form, "txt_TotalAmount"), str("20000"));
    }

    // A bill of another session chosen in the search window switches the window to that session;
    // Style-2 prints the bill, Style-1 its voucher.
    void searchChoiceAndPrints() {
        testsupport::SearchListServices services;
        MsgBoxRecorder box;
        const int old = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                       QDate(2025, 6, 30), false);
        bejak::Cls_Bejak posting;
        bejak::BejakEntry e =
            billOf(m_book, 4, {str("1|05-Dec-2024|Rice|L7|1|0|100|100")}, QDate(2024, 12, 5));
        e.sessionId = old;
        const qint64 id = documents::insertDocument(bejakRequest(&posting), bejak::bejakHeader(e, true),
                                                    bejak::bejakLines(e))
                              .id;
        QVERIFY(id > 0);
        auto* form = open();
        QVERIFY(form);
        form->sessionList()->setBoundText(m_book.session);
        QCOMPARE(form->navigation().CurrentKey, qint64(0));
        form->searchChoiceMade(id);
        QTRY_COMPARE(form->navigation().CurrentKey, id);
        QCOMPARE(text(form, "txt_VNo"), str("4"));
        QCOMPARE(form->sessionList()->boundText().toLongLong(), qint64(old));
        form->searchChoiceMade(id + 1000);
        QTRY_COMPARE(box.lastText(), str("Sorry.. Voucher No Not Found..."));
        control<QCheckBox>(form, "chk_AutoPrint")->setChecked(true); // printed at once: no viewer
        for (const char* style : {"Style-1", "Style-2"}) {
            control<QComboBox>(form, "cbo_PrintStyle")->setCurrentText(str(style));
            form->PrintBejakBill();
        }
        QCOMPARE(box.texts(), QStringList{str("Sorry.. Voucher No Not Found...")});
        form->close();
    }
};

QTEST_MAIN(TestBejakForm)
#include "tst_bejakform.moc"
