// Every window the program registers, at its declared size and the program's fonts, on a small book:
// as it opens, and after New and Edit where it has them. Nothing cut, nothing a person types into
// covered by another control, nothing past the edge, no wide empty band, no list row wider than its
// list.
#include "bejak/Bejak.h"
#include "config/Config.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/MenuTable.h"
#include "ledger/Ledger.h"
#include "parties/Parties.h"
#include "platform/db/Db.h"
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
#include "tests/support/TestDb.h"
#include "trading/Trading.h"
#include "vouchers/Vouchers.h"

#include <QtTest>

namespace fx = testsupport::fixture;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// A current session with a supplier, a customer, a salesman, two products with their openings, a
// region, area, sector, product category and unit, accounts and a business unit with long titles, and
// an administrator with every right on every menu item.
void makeBook() {
    const int session = fx::addCurrentSession();
    const qint64 region = db::insertReturningId(
        str("INSERT INTO gen_RegionInfo (RegionTitle) VALUES ('Punjab') RETURNING RegionID"));
    const qint64 area = db::insertReturningId(
        str("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES ('Multan', ?) RETURNING AreaID"),
        {region});
    db::exec(str("INSERT INTO gen_SectorInfo (SectorTitle, AreaID) VALUES ('Grain Market', ?)"), {area});
    db::exec(str("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle) VALUES (1, 'Grain')"));
    db::exec(str("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale) VALUES ('Kg', 1, 1)"));
    fx::addAccount(410000, str("Trading Income"), 400000, true, {session});
    fx::addAccount(410001, str("Commission Income"), 410000, false, {session});
    fx::addAccount(510000, str("Office Expenses"), 500000, true, {session});
    fx::addAccount(510001, str("Telephone Charges"), 510000, false, {session});
    fx::addBusinessUnit(str("Rashid & Sons Commission Agents"));
    fx::addParty(1, str("Ali Traders"), 210001, 210000, session);
    fx::addParty(2, str("Bashir Store"), 130001, 130000, session);
    db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1)"));
    for (const auto& [code, title] : {std::pair{1, "Rice"}, std::pair{2, "Wheat"}}) {
        const int product = fx::addProduct(code, str(title));
        db::exec(str("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) "
                     "VALUES (?, ?, ?, ?)"),
                 {session, product, 10 * code, 400 * code});
    }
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

// Windows still laid out in a way the check finds at fault; each is a fault to mend, and the check
// tells as soon as one of them fits.
const QStringList kNotYetFitting{};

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

    void everyWindowFits_data() {
        QTest::addColumn<QString>("form");
        for (const QString& name : frame::FormRegistry::instance().names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyWindowFits() {
        QFETCH(QString, form);
        testsupport::FormServices services;
        testsupport::MsgBoxRecorder box;
        const QStringList faults = testsupport::layoutFaults(form);
        if (kNotYetFitting.contains(form))
            QEXPECT_FAIL("", qPrintable(faults.join(str("; "))), Abort);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(faults.join(str("; ")) + str(" | ") + box.texts().join(str(" | "))));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
