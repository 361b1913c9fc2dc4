// Every window the program registers, at the program's fonts, on a small book that holds a record of
// every window's kind: as it opens, and after New and Edit where it has them, both as a window of its
// own and as the menu shows it, a child window of the main window (where another child window was
// left maximised); and the search lists the code boxes open. It opens at its declared size;
// nothing cut, nothing a person types into covered by another control, nothing past the edge, no
// wide empty band, no list row wider than its list.
#include "bejak/Bejak.h"
#include "config/Config.h"
#include "documents/core/DocumentStore.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/MenuTable.h"
#include "frame/forms/EntryForm.h"
#include "frame/frm_Main.h"
#include "frame/SearchLists.h"
#include "ledger/Ledger.h"
#include "parties/Parties.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "products/Products.h"
#include "purchasing/Purchasing.h"
#include "reports/accounting/AccountingReports.h"
#include "reports/trade/TradeReports.h"
#include "sales/Sales.h"
#include "stock/Stock.h"
#include "tests/support/Fixture.h"
#include "tests/support/FormServices.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Rights.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"
#include "trading/Trading.h"
#include "vouchers/Vouchers.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QtTest>

namespace fx = testsupport::fixture;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

const QDate kWorkingDate(2025, 7, 1);

// A document of the kind numbered 1 on the working date, with one line, as the document store keeps
// it.
void saveDocument(documents::Series series, const char* type, int session, int party, int product) {
    documents::Fields header;
    header.set("Type", str(type))
        .set("SalesVNo", 1)
        .set("SalesDate", kWorkingDate)
        .set("SessionID", session)
        .set("BusinessUnitID", 1)
        .setKey("PartyID", party)
        .set("Description", str("First lot of the day"));
    documents::Fields line;
    line.set("ProductID", product).set("Quantity", 2.0).set("Weight", 80.0).set("UnitRate", 100.0);
    line.setMoney("Amount", db::Currency::fromDouble(200.0));
    db::Transaction transaction;
    documents::insertDocument(series, header, {line});
    transaction.commit();
}

// A current session with a supplier, a customer, a salesman, a carrier, two products with their
// openings, a region, area, sector, product category and unit, accounts and a business unit with
// long titles, a saved document of every inventory kind (a purchase, a sale, a daily sales summary,
// a trading voucher, a stock in voucher, a Bejak bill), a cash, bank and journal voucher of each
// kind with Urdu remarks, and an administrator with every right on every menu item.
void makeBook() {
    const int session = fx::addCurrentSession();
    const qint64 region = db::insertReturningId(
        str("INSERT INTO gen_RegionInfo (RegionTitle) VALUES ('Punjab') RETURNING RegionID"));
    const qint64 area = db::insertReturningId(
        str("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('Multan', ?) RETURNING AreaID"),
        {region});
    const qint64 sector = db::insertReturningId(
        str("INSERT INTO gen_SectorInfo (SectorTitle, AreaID) VALUES ('Grain Market', ?) RETURNING SectorID"),
        {area});
    const qint64 category =
        db::insertReturningId(str("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle) VALUES (1, "
                                  "'Grain') RETURNING CategoryID"));
    db::exec(str("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES ('Kg', 1, 1)"));
    fx::addAccount(410000, str("Trading Income"), 400000, true, {session});
    fx::addAccount(410001, str("Commission Income"), 410000, false, {session});
    fx::addAccount(510000, str("Office Expenses"), 500000, true, {session});
    fx::addAccount(510001, str("Telephone Charges"), 510000, false, {session});
    fx::addAccount(410002, str("Munshiana Income"), 410000, false, {session});
    fx::addAccount(220000, str("Funds Payable"), 200000, true, {session});
    fx::addAccount(220001, str("Masjid Fund Payable"), 220000, false, {session});
    // The configuration names its accounts by their titles.
    db::exec(str("UPDATE gen_AppConfig SET CommissionAccount = 410001, TelephoneAccount = 510001, "
                 "MunshianaAccount = 410002, MasjidFundAccount = 220001"));
    fx::addBusinessUnit(str("Rashid & Sons Commission Agents"));
    const int supplier = fx::addParty(1, str("Ali Traders"), 210001, 210000, session);
    const int customer = fx::addParty(2, str("Bashir Store"), 130001, 130000, session);
    db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1)"));
    db::exec(str("INSERT INTO gen_CarrierInfo (CarrierCode, CarrierTitle, ServiceCompany, ContactPerson) "
                 "VALUES (1, 'Ghazi Goods', 'Ghazi Goods Transport', 'Nadeem')"));
    int rice = 0;
    // Titles of the length a market's products have: a list shows them whole.
    for (const auto& [code, title] : {std::pair{1, "Rice"}, std::pair{2, "Super Basmati Rice Sella"}}) {
        const int product = fx::addProduct(code, str(title));
        rice = rice ? rice : product;
        db::exec(str("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) "
                     "VALUES (?, ?, ?, ?)"),
                 {session, product, 10 * code, 400 * code});
    }
    saveDocument(documents::Series::Purchase, "PURCHASE", session, supplier, rice);
    saveDocument(documents::Series::Sales, "SALES", session, customer, rice);
    saveDocument(documents::Series::DailySales, "SALES", session, customer, rice);
    saveDocument(documents::Series::Trading, "PSV", session, supplier, rice);
    saveDocument(documents::Series::Stock, "STOCKIN", session, 0, rice);
    saveDocument(documents::Series::Bejak, "BEJAK", session, customer, rice);
    // In the area, sector and category the party and product windows open on.
    db::exec(str("UPDATE gen_PartiesInfo SET AreaID = ?, SectorID = ?"), {area, sector});
    db::exec(str("UPDATE gen_ProductsInfo SET CategoryID = ?"), {category});
    const db::Currency amount = db::Currency::fromDouble(1500.0);
    // Remarks typed in Urdu, as the market's clerks write them.
    const QString remarks = str("ٹیلیفون کا بل");
    for (const char* voucherNo : {"CP-1", "CR-1", "BP-1", "BR-1", "JV-1"})
        fx::addVoucher(session, str(voucherNo), kWorkingDate, {{510001, amount, remarks}, {120001, -amount, remarks}});
    int object = 1;
    for (const frame::MenuCommand& command : frame::menuCommands())
        testsupport::rights::addObject(object++, command.key);
    // The all-accounts ledger follows a key that no menu item carries.
    testsupport::rights::addObject(object++, str("mnuReports_Accounts_Ledger"));
    testsupport::rights::addLogin(0, testsupport::rights::stored(QString(object - 1, QLatin1Char('Q'))));
    // The first user of a book is its administrator.
    db::exec(str("UPDATE LoginInfo SET IsAdministrator = 1 WHERE EmployeeCode = 0"));
    frame::LoadApplicationSettings();
}

// A general account chosen in the chart's tree, where New adds an account under it.
void chooseBeforeNew(QWidget* form) {
    auto* tree = form->findChild<QTreeWidget*>(str("TV"));
    if (!tree)
        return;
    tree->expandAll();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().startsWith(str("G:"))) {
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
            return;
        }
}

// Windows still laid out in a way the check finds at fault; each is a fault to mend, and the check
// tells as soon as one of them fits.
const QStringList kNotYetFitting{};

// A window declaring 400 x 300 px whose controls need `needs` px of height, made `high` px high.
class SizedForm : public frame::EntryForm {
public:
    SizedForm(int needs, int high)
        : EntryForm(frame::FormSpec{str("frm_Sized"), str("Sized"), 6000, 4500}, nullptr) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* controls = new QWidget(this);
        controls->setMinimumHeight(needs);
        layout->addWidget(controls);
        setFixedHeight(high);
    }
};

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        auto& registry = frame::FormRegistry::instance();
        ledger::registerForms(registry);
        vouchers::registerForms(registry);
        reports::accounting::registerForms(registry);
        reports::trade::registerForms(registry);
        config::registerForms(registry);
        parties::registerForms(registry);
        products::registerForms(registry);
        purchasing::registerForms(registry);
        sales::registerForms(registry);
        stock::registerForms(registry);
        trading::registerForms(registry);
        bejak::registerForms(registry);
    }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        try {
            makeBook();
        } catch (const db::DbError& e) {
            QFAIL(qPrintable(e.message() + str(": ") + e.statement()));
        }
    }
    void cleanupTestCase() { db::closeShared(); }

    // The size rule of the check itself, on a window of a declared height.
    void sizeRule_data() {
        QTest::addColumn<int>("needs");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("fits");
        QTest::newRow("at its declared height") << 100 << 300 << true;
        QTest::newRow("the pixel of the twips' rounding") << 100 << 301 << true;
        QTest::newRow("shorter than declared") << 100 << 280 << false;
        QTest::newRow("taller without need") << 100 << 318 << false;
        QTest::newRow("grown for its controls") << 315 << 315 << true;
        QTest::newRow("grown more than its controls need") << 305 << 318 << false;
        QTest::newRow("grown past a sixteenth") << 330 << 330 << false;
    }
    void sizeRule() {
        QFETCH(int, needs);
        QFETCH(int, high);
        QFETCH(bool, fits);
        SizedForm form(needs, high);
        QCOMPARE(form.width(), 400);
        const QStringList faults = testsupport::sizeFaults(&form);
        QVERIFY2(faults.isEmpty() == fits, qPrintable(faults.join(str("; "))));
    }

    // The search lists the code boxes open with F1, on the book's parties and products: every column
    // shows its heading whole.
    void searchListsFit_data() {
        QTest::addColumn<int>("list");
        QTest::newRow("party code") << 0;
        QTest::newRow("party name") << 1;
        QTest::newRow("product code") << 2;
        QTest::newRow("product title") << 3;
    }
    void searchListsFit() {
        QFETCH(int, list);
        testsupport::SearchListServices services;
        QStringList faults{str("did not open")};
        QTimer::singleShot(0, [&faults] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                faults = testsupport::clippedControls(shown) + testsupport::emptyBands(shown);
                shown->close();
            }
        });
        const QString parties = str("SELECT PartyCode AS Code, PartyTitle, PartyTypeTitle, PartyID FROM vw_PartiesInfo "
                                    "WHERE (Discontinue = 0)");
        const QString products = str("SELECT ProductCode AS Code, ProductTitle, ProductID FROM gen_ProductsInfo "
                                     "WHERE (Discontinue = 0)");
        const std::function<void()> open[] = {[&] { frame::SearchPartyCode(parties); },
                                              [&] { frame::SearchPartyName(parties); },
                                              [&] { frame::SearchProductCode(products); },
                                              [&] { frame::SearchProductTitle(products); }};
        open[list]();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(str("; "))));
    }

    void everyWindowFits_data() {
        QTest::addColumn<QString>("form");
        for (const QString& name : frame::FormRegistry::instance().names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyWindowFits() {
        QFETCH(QString, form);
        testsupport::MsgBoxRecorder box;
        QStringList faults;
        {
            testsupport::FormServices services;
            faults = testsupport::layoutFaults(form, nullptr, chooseBeforeNew);
        }
        {
            // As the menu shows it, on a screen of 1366 by 768, the most common one.
            frame::frm_Main main;
            main.setWindowState(Qt::WindowNoState);
            main.resize(1366, 768);
            main.show();
            // Where a window was left maximised, as a report's viewer often is.
            QMdiSubWindow* maximised = main.mdiArea()->addSubWindow(new QWidget);
            maximised->showMaximized();
            for (const QString& fault : testsupport::layoutFaults(form, &main, chooseBeforeNew))
                faults << str("child ") + fault;
        }
        if (kNotYetFitting.contains(form))
            QEXPECT_FAIL("", qPrintable(faults.join(str("; "))), Abort);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(faults.join(str("; ")) + str(" | ") + box.texts().join(str(" | "))));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
