/*
 * Runs the frame's search functions against a real database and checks what the search list shows
 * and which value it hands back. The list opens modally, so a call such as SearchAccountNo returns
 * once the list has closed. Each driver therefore queues a zero timer first, which fires inside
 * the list's own event loop, reads the grid and presses a key. The result is then read from
 * SelectedValue. Before each test init fills a new schema and creates the services that own the
 * list; cleanup deletes them.
 */
#include "frame/MainWindowServices.h"
#include "frame/SearchLists.h"
#include "frame/frm_Main.h"
#include "platform/db/Db.h"
#include "platform/searchlist/Zelto_Search.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

using Services = testsupport::SearchListServices;

// What a list showed while it was open.
struct Shown {
    QString caption;
    QStringList headers;    // captions of the visible columns
    QStringList firstCells; // first column of each row
    int fontSize = 0;
};

// Finds the grid by its object name, so renaming that object in the list breaks the drivers here
// and not the build.
QTableWidget* gridOf(searchlist::Zelto_Search& list) {
    return list.findChild<QTableWidget*>(QStringLiteral("Grid"));
}

// Opens a list, records what it shows, then types the filter and presses Enter (or Escape when
// choose is false).
Shown run(searchlist::Zelto_Search& list, const std::function<void()>& search, const QString& typed = {},
          bool choose = true) {
    Shown shown;
    // Must be queued before search(), which does not return while the list is open. Capturing by
    // reference is sound because search() runs within this function, so shown and typed outlive
    // the callback.
    QTimer::singleShot(0, &list, [&] {
        QTableWidget* grid = gridOf(list);
        shown.caption = list.windowTitle();
        shown.fontSize = grid->font().pointSize();
        // Key columns such as PartyID are in the grid but hidden; skipping them lets a test
        // compare just the captions a user sees.
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                shown.headers << grid->horizontalHeaderItem(c)->text();
        for (int r = 0; r < grid->rowCount(); ++r)
            shown.firstCells << grid->item(r, 0)->text();
        // Sorted as text so that expectations do not depend on the order in which the list put its
        // rows.
        shown.firstCells.sort();
        auto* filter = list.findChild<QLineEdit*>(QStringLiteral("txt_Search"));
        // With an empty text no key is typed, and Enter then takes the row that is current when
        // the list opens.
        QTest::keyClicks(filter, typed);
        QTest::keyClick(filter, choose ? Qt::Key_Return : Qt::Key_Escape);
        // If the key did not close the list, it is closed here; otherwise search() would never
        // return and the test would hang.
        if (list.isVisible())
            list.reject();
    });
    search();
    return shown;
}

} // namespace

class TestSearchLists : public QObject {
    Q_OBJECT
    Services* services = nullptr;
    // Keys of the rows that init inserts, used to bind document lines and to compare chosen
    // values.
    qint64 rice = 0, wheat = 0, supplier = 0;

    // Inserts one account at level 3. Unless told otherwise it is neither discontinued nor
    // read-only, so a test row differs from the plain case just by the flag it passes.
    static void account(int no, const char* title, const char* type, const char* nature, int parent,
                        int discontinue = 0, int readOnly = 0) {
        db::exec(QStringLiteral(
                     "INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, "
                     "ParentAccount, AccountLevel, Discontinue, ReadOnly) VALUES (?, ?, ?, ?, ?, 3, ?, ?)"),
                 {no, QString::fromLatin1(title), QString::fromLatin1(type), QString::fromLatin1(nature),
                  parent, discontinue, readOnly});
    }

    // One line of a purchase or a sale. For a purchase the vehicle stays unused, because there it
    // stands in the document's header.
    struct LotLine {
        qint64 product;
        double quantity;
        QString lot;
        QString vehicle;
    };
    // One purchase of the supplier on LHR-1 and one sale, with their lines; each sale line names the
    // supplier and its vehicle.
    void addLotDocuments(const QList<LotLine>& bought, const QList<LotLine>& sold) {
        const QString header = QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, PartyID, "
                                              "VehicleNo) VALUES (?, ?, ?, ?) RETURNING SalesID");
        // The purchase carries the party and the vehicle in its header, so its lines leave both
        // null.
        const qint64 purchase =
            db::insertReturningId(header, {QStringLiteral("PURCHASE"), 1, supplier, QStringLiteral("LHR-1")});
        // The sale's header has neither party nor vehicle; each of its lines names them instead,
        // which is how a sold quantity finds the purchase it came from.
        const qint64 sale = db::insertReturningId(header, {QStringLiteral("SALES"), 1, QVariant(), QVariant()});
        const QString line =
            QStringLiteral("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, PartyID, "
                           "LotNo, DVehicleNo) VALUES (?, ?, ?, ?, ?, ?)");
        for (const LotLine& l : bought)
            db::exec(line, {purchase, l.product, l.quantity, QVariant(), l.lot, QVariant()});
        for (const LotLine& l : sold)
            db::exec(line, {sale, l.product, l.quantity, supplier, l.lot, l.vehicle});
    }
    // The rows the lot (or vehicle) list shows, each row's cells; then `key` in the list.
    QList<QStringList> listedLots(bool vehicles, bool allLots, const QList<qint64>& products, Qt::Key key) {
        QList<QStringList> rows;
        // The same order as in run(): the timer is queued first and fires while the search call
        // below is still waiting on the list.
        QTimer::singleShot(0, &services->list, [&] {
            QTableWidget* grid = gridOf(services->list);
            for (int r = 0; r < grid->rowCount(); ++r) {
                QStringList cells;
                // Hidden columns are read too, so the cell positions stay fixed whatever the list
                // shows: the tests use 1 for the vehicle, 3 for the lot and 4 for the balance.
                for (int c = 0; c < grid->columnCount(); ++c)
                    cells << grid->item(r, c)->text();
                rows << cells;
            }
            // The key goes to the grid itself and not to the filter box that run() uses, so
            // choosing from the grid is covered as well.
            QTest::keyClick(grid, key);
            if (services->list.isVisible())
                services->list.reject();
        });
        // The vehicle search takes no product list, so products has no effect when vehicles is
        // true.
        if (vehicles)
            frame::SearchVehicleNo(allLots);
        else
            frame::SearchLotNo(allLots, products);
        return rows;
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        services = new Services;
        // A second account under group 120000. The expected lists also hold 120001, which comes
        // with the schema.
        account(120002, "Bank Alfalah", "ASSESTS", "Detail", 120000);
        // Discontinued, so it must be absent from the account lists, even from the one narrowed to
        // its own group 120000.
        account(120003, "Old Bank", "ASSESTS", "Detail", 120000, 1);
        // Read-only, which is what tells the two account lists apart: the number list drops it
        // when asked, the title list keeps it.
        account(500001, "Rent", "EXPENSES", "Detail", 500000, 0, 1);
        supplier = db::insertReturningId(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle) "
                                                        "VALUES (?, ?) RETURNING PartyID"),
                                         {21, QStringLiteral("Karim Traders")});
        // A discontinued party. The party queries bind Discontinue to 0, so code 22 must not
        // appear next to 21.
        db::exec(QStringLiteral(
                     "INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, Discontinue) VALUES (?, ?, 1)"),
                 {22, QStringLiteral("Closed Traders")});
        db::exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?)"),
                 {3, QStringLiteral("Aslam")});
        const QString product = QStringLiteral(
            "INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle) VALUES (?, ?) RETURNING ProductID");
        rice = db::insertReturningId(product, {31, QStringLiteral("Rice")});
        wheat = db::insertReturningId(product, {32, QStringLiteral("Wheat")});
    }
    void cleanup() {
        // Tests that work without these services delete them and set the pointer to null
        // themselves; deleting null here then does nothing.
        delete services;
        services = nullptr;
    }

    // In these rows nature 0 stands for the accounts that can be posted to and 1 for the group
    // accounts. An empty types or parents list means no restriction.
    void accountLists_data() {
        QTest::addColumn<bool>("byTitle");
        QTest::addColumn<int>("nature");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QList<qint64>>("parents");
        QTest::addColumn<QStringList>("numbers"); // of the rows shown
        using P = QList<qint64>;
        QTest::newRow("postable, not discontinued")
            << false << 0 << QStringList{} << false << P{} << QStringList{"120001", "120002", "500001"};
        QTest::newRow("group accounts") << false << 1 << QStringList{} << false << P{}
                                        << QStringList{"100000", "120000", "130000", "140000", "150000",
                                                       "200000", "210000", "300000", "400000", "500000"};
        QTest::newRow("bank group's accounts")
            << false << 0 << QStringList{} << false << P{120000} << QStringList{"120001", "120002"};
        // Several types widen the list. No postable CAPITAL account is expected here, so just the
        // EXPENSES account 500001 remains.
        QTest::newRow("types") << false << 0 << QStringList{"EXPENSES", "CAPITAL"} << false << P{}
                               << QStringList{"500001"};
        // The same call as the first row with the flag set: 120001, 120002 and 500001 lose 500001,
        // the read-only account.
        QTest::newRow("not read-only")
            << false << 0 << QStringList{} << true << P{} << QStringList{"120001", "120002"};
        QTest::newRow("title list ignores the read-only flag")
            << true << 0 << QStringList{} << true << P{} << QStringList{"120001", "120002", "500001"};
    }
    void accountLists() {
        QFETCH(bool, byTitle);
        QFETCH(int, nature);
        QFETCH(QStringList, types);
        QFETCH(bool, readOnly);
        QFETCH(QList<qint64>, parents);
        QFETCH(QStringList, numbers);
        searchlist::Zelto_Search& list = services->list;
        const Shown shown = run(list, [&] {
            if (byTitle)
                frame::SearchAccountTitle(nature, types, readOnly, parents);
            else
                frame::SearchAccountNo(nature, types, readOnly, parents);
        });
        QCOMPARE(shown.caption, QStringLiteral("Account No Search List ..."));
        QCOMPARE(shown.fontSize, 16);
        // The title list swaps the first two columns, so the account number moves from column 0 to
        // column 1.
        const int numberColumn = byTitle ? 1 : 0;
        QCOMPARE(shown.headers.value(numberColumn), QStringLiteral("AccountNo"));
        QStringList got;
        if (byTitle) {
            // The first column holds the titles; the numbers come back as the chosen values.
            QCOMPARE(shown.headers, (QStringList{"AccountTitle", "AccountNo", "AccountType"}));
            QCOMPARE(shown.firstCells.size(), numbers.size());
        } else {
            QCOMPARE(shown.headers, (QStringList{"AccountNo", "AccountTitle", "AccountType"}));
            QCOMPARE(shown.firstCells, numbers);
        }
        // No filter was typed, so the test does not fix which row Enter takes; it must be one of
        // the listed accounts, given back as a number even by the title list.
        QVERIFY(numbers.contains(list.SelectedValue()));
    }

    void titleListChoosesByTitleAndReturnsTheNumber() {
        // The lower-case text finds "Bank Alfalah". "Old Bank" does not compete, because it is
        // discontinued and never listed.
        run(
            services->list, [] { frame::SearchAccountTitle(0, {}, false, {}); }, QStringLiteral("bank"));
        QCOMPARE(services->list.SelectedValue(), QStringLiteral("120002"));
        // The beginning of a number is enough: 5000 leads to 500001, as the group account 500000
        // is not in a list of nature 0.
        run(
            services->list, [] { frame::SearchAccountNo(0, {}, false, {}); }, QStringLiteral("5000"));
        QCOMPARE(services->list.SelectedValue(), QStringLiteral("500001"));
    }

    void partyCodeReturnsTheCodeAndNameTheKey() {
        // PartyID comes last in the query and is not among the expected headers, so it must be
        // hidden. The code search returns PartyCode, the name search this key.
        const QString byCode = QStringLiteral("SELECT PartyCode AS Code, PartyTitle, PartyTypeTitle, PartyID "
                                              "FROM vw_PartiesInfo WHERE Discontinue = ?");
        Shown shown = run(
            services->list, [&] { frame::SearchPartyCode(byCode, {0}); }, QStringLiteral("21"));
        QCOMPARE(shown.caption, QStringLiteral("Help Window Party Code Search List ..."));
        QCOMPARE(shown.headers, (QStringList{"Code", "PartyTitle", "PartyTypeTitle"}));
        QCOMPARE(shown.firstCells, QStringList{"21"});
        QCOMPARE(services->list.SelectedValue(), QStringLiteral("21"));

        const QString byName = QStringLiteral("SELECT PartyTitle, PartyCode, PartyTypeTitle, PartyID FROM "
                                              "vw_PartiesInfo WHERE Discontinue = ?");
        shown = run(
            services->list, [&] { frame::SearchPartyName(byName, {0}); }, QStringLiteral("karim"));
        QCOMPARE(shown.caption, QStringLiteral("Help Window Party Name Search List ..."));
        QCOMPARE(shown.headers, (QStringList{"PartyTitle", "PartyCode", "PartyTypeTitle"}));
        // The same party now comes back as its PartyID and not as code 21, so callers must not mix
        // the two results.
        QCOMPARE(services->list.SelectedValue(), QString::number(supplier));
    }

    // The searches share one list object, so columns hidden or captioned by one search must not
    // remain in the next. The employee query has three columns, the product query four, and then
    // three again.
    void listsOneAfterAnotherShowOnlyTheirOwnColumns() {
        const QString employees =
            QStringLiteral("SELECT EmployeeCode AS Code, EmployeeName, EmployeeID FROM Employees");
        const QString products = QStringLiteral(
            "SELECT ProductCode AS Code, ProductTitle, UnitTitle, ProductID FROM vw_ProductsInfo");
        Shown shown = run(services->list, [&] { frame::SearchEmployeeCode(employees); });
        QCOMPARE(shown.headers, (QStringList{"Code", "EmployeeName"}));
        QCOMPARE(services->list.SelectedValue(), QStringLiteral("3"));
        shown = run(
            services->list, [&] { frame::SearchProductTitle(products); }, QStringLiteral("wh"));
        QCOMPARE(shown.caption, QStringLiteral("Help Window Product Title Search List ..."));
        // The product title search puts the title first and captions the code ProductCode,
        // although the query selects it first and calls it Code.
        QCOMPARE(shown.headers, (QStringList{"ProductTitle", "ProductCode", "UnitTitle"}));
        QCOMPARE(services->list.SelectedValue(), QString::number(wheat));
        shown = run(services->list, [&] { frame::SearchEmployeeName(employees); });
        // Unlike the product title search, this one keeps the query's own column order and
        // caption; just the returned value changes, from the code to EmployeeID.
        QCOMPARE(shown.headers, (QStringList{"Code", "EmployeeName"}));
        QCOMPARE(services->list.SelectedValue(),
                 db::scalar(QStringLiteral("SELECT EmployeeID FROM Employees")).toString());
    }

    // The balances behind these rows are L1 10 - 4 = 6, L2 5 - 2 = 3 and L3 3 - 3 = 0, so L3
    // appears just where all lots are asked for.
    void lots_data() {
        QTest::addColumn<bool>("vehicles");
        QTest::addColumn<bool>("allLots");
        QTest::addColumn<bool>("riceOnly");
        QTest::addColumn<QStringList>("lots");
        QTest::newRow("remaining lots") << false << false << false << QStringList{"L1", "L2"};
        QTest::newRow("remaining lots of one product") << false << false << true << QStringList{"L1"};
        QTest::newRow("all lots") << false << true << false << QStringList{"L1", "L2", "L3"};
        QTest::newRow("vehicles with remaining lots") << true << false << false << QStringList{"L1", "L2"};
    }
    void lots() {
        QFETCH(bool, vehicles);
        QFETCH(bool, allLots);
        QFETCH(bool, riceOnly);
        QFETCH(QStringList, lots);
        // Rice lot L1: 10 in, 4 out; wheat lot L2: 5 in, 2 out; wheat lot L3: 3 in, 3 out.
        const QString vehicle = QStringLiteral("LHR-1");
        addLotDocuments({{rice, 10, "L1", {}}, {wheat, 5, "L2", {}}, {wheat, 3, "L3", {}}},
                        {{rice, 4, "L1", vehicle}, {wheat, 2, "L2", vehicle}, {wheat, 3, "L3", vehicle}});
        QStringList shownLots;
        for (const QStringList& row : listedLots(vehicles, allLots, riceOnly ? QList<qint64>{rice} : QList<qint64>{},
                                                 Qt::Key_Return))
            shownLots << row.value(3);
        shownLots.sort();
        QCOMPARE(shownLots, lots);
        // The vehicle list gives back the vehicle and not the lot. Both remaining lots came on
        // LHR-1, so the result is the same whichever row Enter takes.
        if (vehicles)
            QCOMPARE(services->list.SelectedValue(), vehicle);
        else
            QVERIFY(lots.contains(services->list.SelectedValue()));
        QCOMPARE(services->list.ListFont().pointSize(), 14);
    }

    // A lot is one lot however a sale typed it: its balance stands once, under its purchase's texts.
    void lotsTypedAnyCase_data() {
        QTest::addColumn<bool>("vehicles");
        QTest::addColumn<QStringList>("sold"); // "lot|vehicle|quantity" of each rice sale
        QTest::addColumn<QStringList>("shown");
        // Rice lot L7 has 100 bought. Here 30 and 20 are sold under other spellings, with lower
        // case and trailing blanks, which leaves 100 - 50 = 50 in a single row.
        const QStringList part{"l7|lhr-1|30", "L7 |LHR-1 |20"};
        // The two sales take 30 + 70 = 100, so the balance is 0 and L7 must vanish. Matching by
        // exact text would leave it listed.
        const QStringList out{"l7|LHR-1|30", "L7|lhr-1 |70"};
        QTest::newRow("lots: part sold") << false << part << QStringList{"L2 LHR-1 5", "L7 LHR-1 50"};
        QTest::newRow("lots: sold out") << false << out << QStringList{"L2 LHR-1 5"};
        QTest::newRow("vehicles: part sold") << true << part << QStringList{"L2 LHR-1 5", "L7 LHR-1 50"};
        QTest::newRow("vehicles: sold out") << true << out << QStringList{"L2 LHR-1 5"};
    }
    void lotsTypedAnyCase() {
        QFETCH(bool, vehicles);
        QFETCH(QStringList, sold);
        QFETCH(QStringList, shown);
        QList<LotLine> sales;
        for (const QString& s : sold) {
            const QStringList parts = s.split(QLatin1Char('|'));
            // The parts are lot, vehicle and quantity, kept untrimmed because the trailing blanks
            // are what is being tested.
            sales << LotLine{rice, parts[2].toDouble(), parts[0], parts[1]};
        }
        addLotDocuments({{rice, 100, "L7", {}}, {wheat, 5, "L2", {}}}, sales);
        QStringList rows;
        // Escape is enough, since the rows are read before the key is sent and no choice is
        // checked. The balance goes through a double so that its number of decimals does not
        // matter.
        for (const QStringList& row : listedLots(vehicles, false, {}, Qt::Key_Escape))
            rows << row.value(3) + QLatin1Char(' ') + row.value(1) + QLatin1Char(' ') +
                        QString::number(row.value(4).toDouble());
        rows.sort();
        QCOMPARE(rows, shown);
    }

    void mainWindowHoldsTheOneControl() {
        // The test's own services go first, so that the instance asked for below is the one the
        // main window provides.
        delete services;
        services = nullptr;
        frame::frm_Main w;
        searchlist::Zelto_Search* list = frame::MainWindowServices::instance()->searchList();
        QVERIFY(list);
        // The control that the services hand out and the main window's child must be the same
        // object; a second list would keep its own SelectedValue.
        QCOMPARE(list, w.findChild<searchlist::Zelto_Search*>(QStringLiteral("Zelto_Search")));
        QVERIFY(list->isModal());
        const QString employees =
            QStringLiteral("SELECT EmployeeCode AS Code, EmployeeName, EmployeeID FROM Employees");
        run(*list, [&] { frame::SearchEmployeeCode(employees); });
        QCOMPARE(list->SelectedValue(), QStringLiteral("3"));
    }

    // With no services registered the searches must return at once. No timer is queued to close a
    // list, so one that did open would leave the test hanging.
    void withoutAMainWindowNothingHappens() {
        delete services;
        services = nullptr;
        frame::SearchPartyCode(QStringLiteral("SELECT PartyCode AS Code FROM gen_PartiesInfo"));
        frame::SearchLotNo(false, {});
    }
};

QTEST_MAIN(TestSearchLists)
#include "tst_searchlists.moc"
