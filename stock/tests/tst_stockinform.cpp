// The older purchase voucher driven through its named controls: a purchase saved and posted as any
// purchase, its line amounts and totals with the commission and the cash party, the save checks in
// their order, the boxes' lengths, the rights of the stock window's key and the working-date rule,
// every session browsed and found by number, update, cancel and delete, a failed posting, the print,
// and every control whole and within reach at the window's width.
#include "frame/frm_ReportViewer.h"
#include "platform/db/Clock.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "purchasing/core/PurchaseKinds.h"
#include "purchasing/tests/FormDriving.h"
#include "stock/frm_StockIn.h"
#include "tests/support/FormServices.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

using namespace purchasetest;
using testsupport::count;
using testsupport::FormServices;
using testsupport::MsgBoxRecorder;

namespace {

// The rights letters of the purchase invoice (object 1) and the stock in and out key (object 2).
void grantRights(const QString& purchase, const QString& stockInOut) {
    db::exec(str("DELETE FROM LoginInfo WHERE EmployeeCode = 0"));
    testsupport::rights::addLogin(0, testsupport::rights::stored(purchase + stockInOut));
}

void setPartyType(int partyId, const char* type) {
    db::exec(str("UPDATE gen_PartiesInfo SET PartyTypeID = (SELECT PartyTypeID FROM gen_PartyTypesInfo "
                 "WHERE PartyTypeTitle = ?) WHERE PartyID = ?"),
             {str(type), partyId});
}

// The stored line amounts, in order; of one voucher when given.
QStringList amounts(qint64 salesId = 0) {
    const db::Recordset rs = db::Recordset::open(
        str("SELECT Amount FROM data_SalesDetailInfo WHERE SalesID = ? OR ? = 0 ORDER BY SalesDetailID"),
        {salesId, salesId});
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << db::Currency::fromVariant(rs.at(r, 0)).toPlainString();
    return out;
}

QTableWidget* grid(QWidget* form) {
    return control<QTableWidget>(form, "Grid");
}

QString status(QWidget* form) {
    return control<QStatusBar>(form, "stb_Message")->findChild<QLabel*>()->text();
}

// A purchase as another window stores it, dated `date`, with one line; its key.
qint64 storePurchase(int session, int number, const QDate& date, double quantity, double weight, double rate,
                     int product) {
    const qint64 id = db::insertReturningId(
        str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, "
            "EmployeeID, BillNo, VehicleNo, Freight) VALUES ('PURCHASE', ?, ?, ?, 1, 1, 1, '5', 'LHR-1', 50) "
            "RETURNING SalesID"),
        {number, date, session});
    db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, UnitRate, Amount) "
                 "VALUES (?, ?, ?, ?, ?, 0)"),
             {id, product, quantity, weight, rate});
    return id;
}

} // namespace

class TestStockInForm : public QObject {
    Q_OBJECT

    Book m_book;
    QTemporaryDir m_dir;

    stock::frm_StockIn* open() { return openForm<stock::frm_StockIn>(); }

    void typeLine(QWidget* form, int code, const QString& quantity, const QString& weight,
                  const QString& rate) {
        type(form, "txt_ProductCode", QString::number(code));
        type(form, "txt_Quantity", quantity);
        type(form, "txt_Weight", weight);
        type(form, "txt_rate", rate);
    }

    void addLine(QWidget* form, int code, const char* quantity, const char* weight, const char* rate) {
        typeLine(form, code, str(quantity), str(weight), str(rate));
        button(form, "cmd_AddEntry")->click();
    }

    // The worked voucher: rice by weight, wheat (commission) by count, charges, discount and cash.
    void enterVoucher(QWidget* form, bool startNew = true) {
        if (startNew)
            button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        type(form, "txt_CustomerName", str("Ali's shop"));
        addLine(form, 1, "10", "400", "1000");
        addLine(form, 2, "50", "", "30");
        type(form, "txt_Bardana", str("200"));
        type(form, "txt_Tulai", str("150"));
        type(form, "txt_SpecicalDisc", str("30"));
        type(form, "txt_CashPaid", str("5000"));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        printInto(m_dir);
        purchasing::registerDocumentKinds();
    }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        m_book = windowBook();
        testsupport::rights::addObject(2, str("mnuStockInOut"));
        grantRights(str("A"), str("Q"));
        setPartyType(m_book.supplier, "Customers");
        setPartyType(m_book.cashParty, "Both");
        setPartyType(fx::addParty(3, str("Seller S"), 210003, 210000, m_book.session), "Suppliers");
        db::exec(str("UPDATE gen_ProductsInfo SET SalePrice = 950 WHERE ProductID = ?"), {m_book.productA});
    }
    void cleanup() {
        db::clock::setFixed({});
        closeForms<stock::frm_StockIn>();
    }
    void cleanupTestCase() { db::closeShared(); }

    // A new voucher: the purchase series' next number, the bill number equal to it, no remarks; saved
    // as a purchase with its customer name and line amounts, and posted as one (or left to the day's
    // posting under daily closing).
    void savedAsAPurchase_data() {
        QTest::addColumn<bool>("dailyPosting");
        QTest::newRow("per document") << false;
        QTest::newRow("daily closing") << true;
    }
    void savedAsAPurchase() {
        QFETCH(bool, dailyPosting);
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = dailyPosting;
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), str("Purchase Invoice / Voucher"));
        QCOMPARE(status(form), str("Record:0/0"));
        button(form, "cmd_New")->click();
        QCOMPARE(focusName(form), str("dbc_BusinessUnit"));
        QCOMPARE(text(form, "txt_VNo"), str("1"));
        QCOMPARE(text(form, "txt_BillNo"), str("1"));
        QCOMPARE(text(form, "txt_description"), QString());
        QCOMPARE(control<QDateEdit>(form, "dtp_Date")->date(), kWorking);
        enterVoucher(form, false);
        QCOMPARE(text(form, "txt_NetQty"), str("60"));
        QCOMPARE(text(form, "txt_TotalAmount"), str("11500"));
        QCOMPARE(text(form, "txt_Commission"), str("180")); // 11500 / 64 = 179.6875
        QCOMPARE(text(form, "txt_GrossAmount"), str("12030"));
        QCOMPARE(text(form, "txt_NetAmount"), str("12000"));
        QCOMPARE(text(form, "txt_description"), QString()); // a line leaves the remarks alone
        button(form, "cmd_New")->click();                   // Save
        QCOMPARE(box.texts().join(str(" | ")), QString());
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        const qint64 id = db::scalar(str("SELECT SalesID FROM data_SalesInfo")).toLongLong();
        QCOMPARE(docColumn(id, "Type").toString(), str("PURCHASE"));
        QCOMPARE(docColumn(id, "CustomerName").toString(), str("Ali's shop"));
        QCOMPARE(docColumn(id, "BillNo").toString(), str("1"));
        QVERIFY(docColumn(id, "VehicleNo").isNull());
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "GrossAmount")).toPlainString(), str("12030"));
        QCOMPARE(db::Currency::fromVariant(docColumn(id, "CashReceived")).toPlainString(), str("5000"));
        QCOMPARE(amounts(), QStringList({str("10000"), str("1500")}));
        if (dailyPosting) {
            QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
        } else {
            const qint64 pv = docColumn(id, "AccountVoucherID").toLongLong();
            QCOMPARE(voucherLines(pv),
                     QStringList({str("510001 Dr 200"), str("510002 Dr 180"), str("510003 Dr 150"),
                                  str("410001 Cr 30"), str("210001 Cr 12000"), str("130001 Dr 10000"),
                                  str("130002 Dr 1500")}));
            QCOMPARE(voucherImbalance(pv), db::Currency());
            QCOMPARE(voucherImbalance(docColumn(id, "CashVoucherID").toLongLong()), db::Currency());
        }
        // Shown again: the session list shows the voucher's session and stays shut.
        QCOMPARE(status(form), str("Record:1/1"));
        QCOMPARE(text(form, "txt_CustomerName"), str("Ali's shop"));
        QVERIFY(!control<QComboBox>(form, "dbc_Session")->isEnabled());
        button(form, "cmd_New")->click();
        QCOMPARE(text(form, "txt_VNo"), str("2"));
    }

    // The line amount: per 40 weight units when weighed, else per piece; halves to the even unit.
    void lineAmount_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::newRow("counted") << str("10") << str("") << str("7") << str("70");
        QTest::newRow("weighed") << str("") << str("100") << str("50") << str("125");
        QTest::newRow("weighed, rounded") << str("") << str("81") << str("50") << str("101");
        QTest::newRow("half down to even") << str("") << str("20") << str("5") << str("2");
        QTest::newRow("half up to even") << str("") << str("28") << str("5") << str("4");
        QTest::newRow("the weight wins") << str("3") << str("40") << str("10") << str("10");
    }
    void lineAmount() {
        QFETCH(QString, quantity);
        QFETCH(QString, weight);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        typeLine(form, 2, quantity, weight, rate);
        QCOMPARE(text(form, "txt_Amount"), amount);
    }

    // The commission is a 64th of the whole total when the last line's product carries it; typed
    // charges show unrounded until the lines are summed again; without a line gross and net are 0.
    void totals_data() {
        QTest::addColumn<QStringList>("lines"); // "code quantity rate", in order
        QTest::addColumn<QString>("netQty");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("gross");
        QTest::newRow("6400 with commission")
            << QStringList{str("2 64 100")} << str("64") << str("100") << str("6500");
        QTest::newRow("6432, half to even")
            << QStringList{str("2 64 100.5")} << str("64") << str("100") << str("6532");
        QTest::newRow("last line without")
            << QStringList{str("2 64 100"), str("1 2.5 1")} << str("66") << str("0") << str("6402");
        QTest::newRow("quantities rounded as summed")
            << QStringList{str("2 2.5 10"), str("1 2.5 10")} << str("4") << str("0") << str("50");
    }
    void totals() {
        QFETCH(QStringList, lines);
        QFETCH(QString, netQty);
        QFETCH(QString, commission);
        QFETCH(QString, gross);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        for (const QString& line : lines) {
            const QStringList f = line.split(QLatin1Char(' '));
            addLine(form, f[0].toInt(), f[1].toLatin1().constData(), "", f[2].toLatin1().constData());
        }
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(text(form, "txt_NetQty"), netQty);
        QCOMPARE(text(form, "txt_Commission"), commission);
        QCOMPARE(text(form, "txt_GrossAmount"), gross);
        QCOMPARE(text(form, "txt_NetAmount"), gross);
    }

    void chargesTypedAndTakenBack() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        addLine(form, 1, "10", "", "10");
        type(form, "txt_Commission", str("2"));
        type(form, "txt_SpecicalDisc", str("5"));
        type(form, "txt_Bardana", str("20"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("122"));
        QCOMPARE(text(form, "txt_NetAmount"), str("117"));
        type(form, "txt_Bardana", str("20.5"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("122.5"));
        // The only line taken back: 0 whatever the charges, and the commission stays.
        QTest::mouseClick(grid(form)->viewport(), Qt::LeftButton, {},
                          grid(form)->visualRect(grid(form)->model()->index(0, 2)).center());
        QCOMPARE(grid(form)->rowCount(), 0);
        for (const char* name :
             {"txt_NetQty", "txt_NetWeight", "txt_TotalAmount", "txt_GrossAmount", "txt_NetAmount"})
            QCOMPARE(text(form, name), str("0"));
        QCOMPARE(text(form, "txt_Commission"), str("2"));
        button(form, "cmd_AddEntry")->click(); // back in: rice carries no commission
        QCOMPARE(text(form, "txt_Commission"), str("0"));
        QCOMPARE(text(form, "txt_GrossAmount"), str("120")); // 120.5 to the even unit
        QCOMPARE(text(form, "txt_NetAmount"), str("115"));
        QCOMPARE(box.texts(), QStringList());
    }

    // The cash party's cash follows the net amount; typed cash never passes it.
    void cashPartyAndCap() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("2"));
        addLine(form, 1, "45", "", "10");
        QCOMPARE(text(form, "txt_CashPaid"), str("450"));
        type(form, "txt_CashPaid", str("500"));
        QCOMPARE(text(form, "txt_CashPaid"), str("450"));
        type(form, "txt_CashPaid", str("300"));
        QCOMPARE(text(form, "txt_CashPaid"), str("300"));
        type(form, "txt_PartyCode", str("1"));
        addLine(form, 2, "1", "", "10");
        QCOMPARE(text(form, "txt_CashPaid"), str("300"));
    }

    // The product's sale price is its rate, and choosing it leaves the amount as it was; the line
    // checks in their order; a key in the salesman list writes the remarks.
    void lineEntry() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        typeLine(form, 2, str("3"), QString(), str("10"));
        QCOMPARE(text(form, "txt_Amount"), str("30"));
        type(form, "txt_ProductCode", str("1"));
        QCOMPARE(text(form, "txt_rate"), str("950"));
        QCOMPARE(text(form, "txt_Amount"), str("30"));
        button(form, "cmd_ClearEntry")->click();

        button(form, "cmd_AddEntry")->click();
        type(form, "txt_ProductCode", str("2"));
        button(form, "cmd_AddEntry")->click();
        type(form, "txt_Quantity", str("3"));
        button(form, "cmd_AddEntry")->click(); // wheat has no sale price: rate 0
        type(form, "txt_rate", str("7.5"));
        button(form, "cmd_AddEntry")->click();
        addLine(form, 2, "1", "", "1");
        QCOMPARE(box.texts(), QStringList({str(" Product Title is Missing"),
                                           str("Product Quantity is Missing"), str("Product Rate is Missing"),
                                           str("This Product has Been Already Entered...")}));
        QCOMPARE(box.messages().at(2).title, str("Missing Informtion"));
        QCOMPARE(grid(form)->rowCount(), 1);
        QCOMPARE(grid(form)->item(0, 6)->text(), str("22")); // 22.5 to the even unit

        QTest::keyClick(control<QComboBox>(form, "dbc_Employee"), Qt::Key_S);
        QCOMPARE(text(form, "txt_description"), str("PV.No. 1"));
        type(form, "txt_description", str("typed"));
        type(form, "txt_EmployeeCode", str("5"));
        QTest::keyClick(control<QLineEdit>(form, "txt_EmployeeCode"), Qt::Key_Return);
        QCOMPARE(text(form, "txt_description"), str("PV.No. 1"));
        QTRY_COMPARE(focusName(form), str("txt_CustomerName"));

        // Only customers and parties of both kinds are listed; a supplier's code chooses none.
        QCOMPARE(control<QComboBox>(form, "dbc_Party")->count(), 2);
        type(form, "txt_PartyCode", str("3"));
        QCOMPARE(control<QComboBox>(form, "dbc_Party")->currentIndex(), -1);
    }

    // The save checks in their order: each row fails its check and every later one.
    void checksInOrder_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("session") << 1 << str("Please Select The Session") << QString();
        QTest::newRow("business unit")
            << 2 << str("Please Select The Business Unit") << str("dbc_BusinessUnit");
        QTest::newRow("party") << 3 << str("Please Select The Party...") << str("dbc_Party");
        QTest::newRow("salesman") << 4 << str("Please Select The Sales Man...") << str("dbc_Employee");
        QTest::newRow("date")
            << 5 << str("Entry Date Must Be Equal To Current Sales Date. So! Please Enter a Valid Date.")
            << str("dtp_Date");
        QTest::newRow("number") << 6 << str("Invalid or Missing V.No.") << str("txt_ProductCode");
        QTest::newRow("bill number") << 7 << str("Invalid or Missing Bill.No.") << str("txt_BillNo");
        QTest::newRow("lines") << 8 << str("Sorry, Empty Detail Of Voucher Not Allowed....")
                               << str("txt_ProductCode");
        QTest::newRow("all pass") << 9 << QString() << QString();
    }
    void checksInOrder() {
        QFETCH(int, from);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        type(form, "txt_PartyCode", str("1"));
        if (from > 8)
            addLine(form, 1, "1", "", "10");
        if (from <= 7)
            type(form, "txt_BillNo", QString());
        if (from <= 6)
            control<QLineEdit>(form, "txt_VNo")->setText(str("0"));
        if (from <= 5)
            control<QDateEdit>(form, "dtp_Date")->setDate(kWorking.addDays(-1));
        const auto unchoose = [form](const char* name) {
            control<QComboBox>(form, name)->setCurrentIndex(-1);
        };
        if (from <= 4)
            unchoose("dbc_Employee");
        if (from <= 3)
            type(form, "txt_PartyCode", QString());
        if (from <= 2)
            unchoose("dbc_BusinessUnit");
        if (from <= 1)
            unchoose("dbc_Session");
        box.clear();
        button(form, "cmd_New")->click();
        QCOMPARE(box.lastText(), message);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), message.isEmpty() ? 1 : 0);
        if (message.isEmpty())
            return;
        // The date's message carries the program's title.
        QCOMPARE(box.messages().last().title == str("Saving Validation"), from != 5);
        QCOMPARE(form->mode(), frame::RecordMode::New);
        if (!focus.isEmpty())
            QCOMPARE(focusName(form), focus);
    }

    // A box takes no more than its length: one character more is not taken.
    void boxesTakeTheirLength_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        for (const auto& [name, length] :
             std::initializer_list<std::pair<const char*, int>>{{"txt_PartyCode", 8},
                                                                {"txt_EmployeeCode", 8},
                                                                {"txt_TransCode", 10},
                                                                {"txt_BillNo", 8},
                                                                {"txt_BilityNo", 10},
                                                                {"txt_CustomerName", 100},
                                                                {"txt_description", 100},
                                                                {"txt_ProductCode", 8},
                                                                {"txt_Quantity", 5},
                                                                {"txt_Weight", 5},
                                                                {"txt_rate", 8},
                                                                {"txt_Tulai", 6},
                                                                {"txt_SpecicalDisc", 6},
                                                                {"txt_CashPaid", 9}})
            QTest::newRow(name) << str(name) << length;
    }
    void boxesTakeTheirLength() {
        QFETCH(QString, name);
        QFETCH(int, length);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_New")->click();
        if (name == str("txt_CashPaid"))
            addLine(form, 1, "99999", "", "99999999"); // a net the cash may not pass is larger
        type(form, name.toLatin1().constData(), QString(length + 1, QLatin1Char('1')));
        QCOMPARE(text(form, name.toLatin1().constData()).size(), length);
    }

    // The buttons follow the rights on "mnuStockInOut", not the purchase's; Edit and Delete only on the
    // voucher's own date, locked or not.
    void rightsAndDate_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("enabled"); // New, Edit, Delete, Print
        QTest::newRow("everything") << str("Q") << 0 << false << str("1111");
        QTest::newRow("allowed alone") << str("A") << 0 << false << str("0000");
        QTest::newRow("edit and delete") << str("I") << 0 << false << str("0110");
        QTest::newRow("locked, its own day") << str("Q") << 0 << true << str("1111");
        QTest::newRow("earlier day, unlocked") << str("Q") << 1 << false << str("1001");
    }
    void rightsAndDate() {
        QFETCH(QString, letter);
        QFETCH(int, daysBack);
        QFETCH(bool, locked);
        QFETCH(QString, enabled);
        const qint64 id =
            storePurchase(m_book.session, 1, kWorking.addDays(-daysBack), 1, 0, 10, m_book.productA);
        db::exec(str("UPDATE data_SalesInfo SET ReadOnly = ? WHERE SalesID = ?"), {locked ? 1 : 0, id});
        grantRights(str("Q"), letter);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QString seen;
        for (const char* name : {"cmd_New", "cmd_Edit", "cmd_Delete", "cmd_Print"})
            seen += button(form, name)->isEnabled() ? str("1") : str("0");
        QCOMPARE(seen, enabled);
        QCOMPARE(focusName(form), str("txt_VNo"));
    }

    // Every session's purchases are browsed; Go finds a purchase by number in any session, and only a
    // purchase. A stored voucher's amounts are worked out again, unrounded.
    void everySessionAndGo_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("this session's") << str("3") << QString();
        QTest::newRow("another session's") << str("4") << QString();
        QTest::newRow("a sale's number") << str("9") << str("Sorry.. Voucher No Not Found...");
        QTest::newRow("zero") << str("0") << str("Invalid Voucher No...");
    }
    void everySessionAndGo() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const int old = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                       QDate(2025, 6, 30), false);
        storePurchase(old, 4, QDate(2025, 6, 30), 1, 25, 400, m_book.productA);
        storePurchase(m_book.session, 3, kWorking, 3, 0, 7.5, m_book.productB);
        db::exec(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID) "
                     "VALUES ('SALES', 9, ?, ?, 1)"),
                 {kWorking, m_book.session});
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(status(form), str("Record:2/2"));
        QCOMPARE(grid(form)->item(0, 6)->text(), str("22.5"));
        type(form, "txt_VNo", typed);
        button(form, "cmd_GO")->click();
        QCOMPARE(box.lastText(), message);
        if (!message.isEmpty())
            return;
        QCOMPARE(text(form, "txt_VNo"), typed);
        if (typed == str("4")) {
            QCOMPARE(grid(form)->item(0, 6)->text(), str("250"));
            QCOMPARE(control<QComboBox>(form, "dbc_Session")->currentText(), str("Session 2024"));
            QVERIFY(!button(form, "cmd_Edit")->isEnabled()); // not of the working date
        }
    }

    // An update keeps what another window stored in the columns this one has no box for, and the bill
    // number as typed; Cancel stays on the voucher; Delete takes its vouchers along.
    void updateCancelAndDelete() {
        const qint64 other = storePurchase(m_book.session, 1, kWorking, 2, 0, 100, m_book.productA);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterVoucher(form);
        type(form, "txt_BillNo", str("0012"));
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), QStringList());
        const qint64 id = db::scalar(str("SELECT MAX(SalesID) FROM data_SalesInfo")).toLongLong();
        QCOMPARE(docColumn(id, "SalesVNo").toInt(), 2);

        button(form, "cmd_First")->click();
        button(form, "cmd_Edit")->click();
        control<QLineEdit>(form, "txt_CustomerName")->setText(str("Line\r\nbroken"));
        button(form, "cmd_New")->click(); // Update
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(docColumn(other, "CustomerName").toString(), str("Line broken"));
        QCOMPARE(docColumn(other, "VehicleNo").toString(), str("LHR-1"));
        QCOMPARE(db::Currency::fromVariant(docColumn(other, "Freight")).toPlainString(), str("50"));
        QCOMPARE(amounts(other), QStringList({str("200")}));

        button(form, "cmd_Last")->click();
        button(form, "cmd_Edit")->click();
        type(form, "txt_CashPaid", str("0"));
        button(form, "cmd_New")->click(); // Update
        QCOMPARE(docColumn(id, "BillNo").toString(), str("0012"));
        QVERIFY(docColumn(id, "CashVoucherID").isNull());

        button(form, "cmd_First")->click();
        button(form, "cmd_Edit")->click();
        box.clear();
        box.answer(ui::MsgResult::Yes); // edit... already asked; the cancel question
        button(form, "cmd_Close")->click();
        QCOMPARE(box.texts(), QStringList({str("Cancel the Current Voucher???")}));
        QCOMPARE(box.messages().first().title, str("Voucher Cancellation"));
        QCOMPARE(box.messages().first().icon, ui::MsgIcon::Question);
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(text(form, "txt_VNo"), str("1")); // the voucher edited, not the newest

        button(form, "cmd_Last")->click();
        const qint64 pv = docColumn(id, "AccountVoucherID").toLongLong();
        QVERIFY(pv > 0);
        button(form, "cmd_Delete")->click();
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher WHERE VoucherID = ?"), {pv}), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {pv}), 0);
        QCOMPARE(text(form, "txt_VNo"), str("1"));
    }

    // A posting that cannot be made leaves nothing of the voucher, and the entry stays open.
    void failedWriteLeavesNothing() {
        db::exec(str("UPDATE gen_AppConfig SET BardanaAccount = 0"));
        frame::LoadApplicationSettings();
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        enterVoucher(form);
        button(form, "cmd_New")->click();
        QVERIFY2(
            box.lastText().startsWith(str("Error Found Posting Purchase Account Voucher Transaction....")),
            qPrintable(box.lastText()));
        QCOMPARE(form->mode(), frame::RecordMode::New);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo")), 0);
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 0);
    }

    // The print: the first layout for "Style-1", the second otherwise, titled as the Part's sales bill,
    // dated in formula 2, the customer's name for the party's (the party's when none was typed).
    // At the window's width, with a business unit of a long title, the header's lists show their rows
    // whole, the print style list and the auto-print check box their texts, nothing covers what a
    // person uses and no band stays empty; the check box is reached from the grid by Tab and ticked
    // by Space.
    void fitsItsWidth_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("browse") << QString();
        QTest::newRow("new") << str("cmd_New");
        QTest::newRow("edit") << str("cmd_Edit");
    }
    void fitsItsWidth() {
        QFETCH(QString, mode);
        fx::addBusinessUnit(str("Rashid & Sons Commission Agents"));
        storePurchase(m_book.session, 1, kWorking, 2, 0, 100, m_book.productA);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(form->width(), 706); // 10590 twips
        if (!mode.isEmpty()) {
            button(form, qPrintable(mode))->click();
            QVERIFY(form->mode() != frame::RecordMode::Browse);
            box.clear(); // the edit's question
        }
        QCOMPARE(testsupport::layoutFaults(form).join(str("; ")), QString());
        for (const char* name : {"dbc_Session", "dbc_BusinessUnit", "txt_VNo", "cmd_GO", "txt_PartyCode",
                                 "dbc_Party", "dtp_Date", "txt_TransCode", "dbc_Transporter", "DTBillDate",
                                 "txt_EmployeeCode", "dbc_Employee", "txt_BillNo", "txt_description",
                                 "txt_CustomerName", "txt_BilityNo", "cbo_PrintStyle", "chk_AutoPrint"}) {
            auto* w = control<QWidget>(form, name);
            QVERIFY2(w->isVisible(), name);
            QWidget* top = form->childAt(w->mapTo(form, w->rect().center()));
            QVERIFY2(top == w || w->isAncestorOf(top), name);
        }
        // Tab from the grid goes to the check box next; a click ticks it, Space clears it again.
        auto* autoPrint = control<QCheckBox>(form, "chk_AutoPrint");
        QWidget* next = grid(form)->nextInFocusChain();
        while (next != form &&
               !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        QCOMPARE(next, autoPrint);
        const bool ticked = autoPrint->isChecked();
        QTest::mouseClick(autoPrint, Qt::LeftButton, {}, autoPrint->rect().center());
        QCOMPARE(autoPrint->isChecked(), !ticked);
        QTest::keyClick(autoPrint, Qt::Key_Space);
        QCOMPARE(autoPrint->isChecked(), ticked);
        QCOMPARE(box.texts(), QStringList());
    }

    void print_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("partyShown");
        QTest::newRow("style 1, customer")
            << 0 << str("Ali's shop") << str("rpt_PV_Style1_Report") << str("Ali's shop");
        QTest::newRow("style 2, no customer")
            << 1 << QString() << str("rpt_PV_Style2_Report") << str("Party P");
    }
    void print() {
        QFETCH(int, style);
        QFETCH(QString, customer);
        QFETCH(QString, report);
        QFETCH(QString, partyShown);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(control<QComboBox>(form, "cbo_PrintStyle")->count(), 2);
        enterVoucher(form);
        type(form, "txt_CustomerName", customer);
        button(form, "cmd_New")->click();
        control<QComboBox>(form, "cbo_PrintStyle")->setCurrentIndex(style);
        button(form, "cmd_Print")->click();
        QCOMPARE(box.texts(), QStringList());
        QCOMPARE(services.area.subWindowList().size(), 1);
        auto* viewer =
            qobject_cast<frame::frm_ReportViewer*>(services.area.subWindowList().first()->widget());
        QVERIFY(viewer);
        QCOMPARE(viewer->Temp->name(), report);
        QCOMPARE(viewer->Temp->reportTitle(), str("Sales Bill Invoice."));
        QCOMPARE(viewer->Temp->FormulaFields().Item(2).Text.toString(), str(" Dated: 16-Dec-2025"));
        QCOMPARE(viewer->Temp->rows().rowCount(), 2);
        const QString page = viewer->Temp->pageText(0);
        QVERIFY2(page.contains(partyShown) && page.contains(str("Wheat")), qPrintable(page));
    }
};

QTEST_MAIN(TestStockInForm)
#include "tst_stockinform.moc"
