// The product reports without a window: the product filter's conditions and criteria, and each
// report's rows on a small book whose figures are worked out by hand.
#include "ProductBook.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reports/trade/core/ProductTrade.h"
#include "reports/trade/core/StockReports.h"
#include "reportlib/Cls_Accounts.h"
#include "reports/trade/tests/ReportText.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace reports::trade;
using reporttext::expectedLines;
using reporttext::pageLines;
using testbook::kEnd;
using testbook::kStart;

namespace {

// Wraps a UTF-8 literal as a QString, so that SQL text, names and expected lines are all converted
// the same way.
QString str(const char* text) {
    return QString::fromUtf8(text);
}

// Each row's columns joined by blanks, numbers in their plain form.
QStringList rowsOf(const Statement& query, const QList<int>& columns) {
    // The text and its values go to the recordset separately, so a query with the wrong number or
    // order of params fails here or returns other rows. The order of the rows is the query's own:
    // nothing is sorted, and a comparison with a fixed list therefore tests the ORDER BY too.
    const db::Recordset rows = db::Recordset::open(query.text, query.params);
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells;
        for (int c : columns) {
            // Numbers in their plain form, whichever type the driver hands back.
            const QString v = rows.at(r, c).toString();
            // Only text that parses completely as a number is reformatted. "TRK-1", "L1" and
            // "2025-07-10" stay as they are, and an empty cell stays empty, which leaves two
            // blanks in a row such as "Wheat  TRK-1 5".
            bool number = false;
            const double d = v.toDouble(&number);
            // Twelve significant digits drop trailing zeros and binary residue: 1000.00 becomes
            // "1000", and 0.00001 becomes "1e-05", the form the trade rows expect for a line
            // without weight.
            cells << (number ? QString::number(d, 'g', 12) : v);
        }
        out << cells.join(u' ');
    }
    return out;
}

// Pairs a key with its display text. The queries are checked by the key and the criteria lines by
// the text, so both have to belong to the same record wherever a test reads both.
Choice chosen(qint64 key, const char* text) {
    return Choice{key, str(text)};
}

// Rice's ledger in the book's session from `from` to the end of July.
ProductLedgerChoices riceLedger(const testbook::ProductBook& book, bool quantities, const QDate& from) {
    // The fields not set here, such as vehicle, lot and decimals, keep their defaults, so the
    // ledger is narrowed by product, session and dates alone.
    ProductLedgerChoices c;
    c.products.product = chosen(book.rice, "Rice");
    c.session = chosen(book.session, "Session 2025");
    c.quantities = quantities;
    c.from = from;
    c.to = kEnd;
    return c;
}

} // namespace

// Runs each query or report against a book made anew in init and compares the result with literal
// rows. Most tests come in pairs: a _data slot lists the cases, and the slot of the same name
// fetches one case, fills a choices struct and compares. Query tests go through rowsOf with the
// column numbers that matter, report tests through the text lines of the printed page. Tests may
// change the database freely, since no later test relies on what they leave behind.
class TestProductQueries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before every test function and again before every data row, so each case
    // starts from its own book. The schema has to be open before the book can be written, and the
    // book has to exist before its session key can be put in the settings.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // A fixed clock keeps anything that reads the current time through db::clock the same on
        // every run, whatever day the tests are started.
        db::clock::setFixed(QDateTime(QDate(2025, 7, 20), QTime(9, 0)));
        m_book = testbook::makeProductBook();
        // These settings are global and outlive a test. They are set again each time because the
        // session key has to be that of the book just made.
        frame::AppSettings.CompanyName = str("Munaro Traders");
        frame::AppSettings.LetterHeadFooter = str("Main Bazar");
        frame::AppSettings.SessionID = m_book.session;
    }
    // QtTest calls this after a failed case as well, so the fixed moment set in init is always
    // replaced by an empty one before the next case begins.
    void cleanup() { db::clock::setFixed({}); }
    // The shared connection serves all cases and is closed once, after the last one.
    void cleanupTestCase() { db::closeShared(); }

    // ---- the filter ----

    void conditions_data() {
        // The expected text starts with " AND", so the conditions can only be appended to a query
        // that already has a WHERE. The number of values has to equal the number of question
        // marks, and the category comes before the product in the text.
        QTest::addColumn<bool>("category");
        QTest::addColumn<bool>("product");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("values");
        QTest::newRow("none") << false << false << "" << 0;
        QTest::newRow("category") << true << false << " AND (c.CategoryID = ?)" << 1;
        QTest::newRow("product") << false << true << " AND (d.ProductID = ?)" << 1;
        QTest::newRow("both") << true << true << " AND (c.CategoryID = ?) AND (d.ProductID = ?)" << 2;
    }
    void conditions() {
        QFETCH(bool, category);
        QFETCH(bool, product);
        QFETCH(QString, text);
        QFETCH(int, values);
        // The keys 7 and 9 need no records behind them: the statement is built and compared here
        // but not run.
        ProductChoices choices;
        if (category)
            choices.category = chosen(7, "Grain");
        if (product)
            choices.product = chosen(9, "Rice");
        // The caller names the columns, because each report's query has its own table aliases. The
        // conditions hold nothing but those names and placeholders; the keys travel in params.
        const Statement s = productConditions(choices, str("c.CategoryID"), str("d.ProductID"));
        QCOMPARE(s.text, text);
        QCOMPARE(s.params.size(), values);
        // A list without a column of its own adds nothing.
        QCOMPARE(productConditions(choices, QString(), QString()).text, QString());
    }

    void productsList() {
        // Column 1 is the name, and the names come back in alphabetical order without any choice
        // made.
        QCOMPARE(rowsOf(productsQuery({}), {1}), (QStringList{"Ghee", "Rice", "Wheat"}));
        ProductChoices grain{chosen(m_book.grain, "Grain"), {}};
        QCOMPARE(rowsOf(productsQuery(grain), {1}), (QStringList{"Rice", "Wheat"}));
        // With false as the second argument the chosen category is ignored and ghee, an oil, is
        // listed again.
        QCOMPARE(rowsOf(productsQuery(grain, false), {1}), (QStringList{"Ghee", "Rice", "Wheat"}));
        // A discontinued product leaves the list: of the two grains only rice remains. Its
        // category is still offered by categoriesQuery, as the last comparison shows.
        db::exec(str("UPDATE gen_ProductsInfo SET Discontinue = 1 WHERE ProductID = ?"), {m_book.wheat});
        QCOMPARE(rowsOf(productsQuery(grain), {1}), QStringList{"Rice"});
        QCOMPARE(rowsOf(categoriesQuery(), {1}), (QStringList{"Grain", "Oil"}));
    }

    void criteria_data() {
        // The number selects which report's criteria function is called in the switch below: 0
        // stock, 1 purchases, 2 ledger.
        QTest::addColumn<int>("report");
        QTest::addColumn<bool>("category");
        QTest::addColumn<bool>("product");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("text");
        const QDate end = kEnd;
        // The blank before "Date From" belongs to the date part, so it stays at the front when
        // nothing is chosen and doubles the blank after the comma when something is.
        QTest::newRow("stock, nothing chosen")
            << 0 << false << false << end << " Date From: 01-Jul-2025 To 31-Jul-2025";
        QTest::newRow("stock, category")
            << 0 << true << false << end << "Category : Grain,  Date From: 01-Jul-2025 To 31-Jul-2025";
        // An invalid end date stands for a report on one day and turns the range into "Dated:". An
        // end date equal to the start, as in the purchases case below, still prints as a range.
        QTest::newRow("stock, one day")
            << 0 << false << true << QDate() << "Product Name : Rice,  Dated: 01-Jul-2025";
        QTest::newRow("purchases, same day")
            << 1 << true << true << kStart
            << "Category : Grain, Product Name : Rice,  Date From: 01-Jul-2025 "
               "To 01-Jul-2025";
        // The ledger puts its session in front of the product choices; the other two criteria do
        // not name a session.
        QTest::newRow("ledger")
            << 2 << true << true << end
            << "Session: Session 2025, Category : Grain, Product Name : Rice,  Date From: "
               "01-Jul-2025 To 31-Jul-2025";
    }
    void criteria() {
        QFETCH(int, report);
        QFETCH(bool, category);
        QFETCH(bool, product);
        QFETCH(QDate, to);
        QFETCH(QString, text);
        ProductChoices choices;
        if (category)
            choices.category = chosen(m_book.grain, "Grain");
        if (product)
            choices.product = chosen(m_book.rice, "Rice");
        switch (report) {
        case 0:
            QCOMPARE(productStockCriteria({choices, m_book.session, StockKind::Quantity, {}, kStart, to}),
                     text);
            break;
        // Alpha is passed as the group, yet the expected text has no mention of it: the group
        // narrows the rows without appearing in the criteria.
        case 1:
            QCOMPARE(productSalePurchaseCriteria({choices, chosen(m_book.alpha, "Alpha"), false, kStart, to}),
                     text);
            break;
        case 2: {
            ProductLedgerChoices c;
            c.products = choices;
            c.session = chosen(m_book.session, "Session 2025");
            c.from = kStart;
            c.to = to;
            QCOMPARE(productLedgerCriteria(c), text);
            break;
        }
        }
    }

    // ---- purchases and sales ----

    void salePurchaseRows_data() {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<int>("group");    // 0 none, 1 Alpha, 2 Beta
        QTest::addColumn<int>("category"); // 0 none, 1 Grain, 2 Oil
        QTest::addColumn<bool>("wheat");
        QTest::addColumn<QStringList>("rows");
        // Two identical lines of one purchase keep a row each.
        QTest::newRow("purchases") << false << 0 << 0 << false
                                   << QStringList{"1 PURCHASE Rice 10 400 1000",
                                                  "1 PURCHASE Rice 10 400 1000", "1 PURCHASE Wheat 5 0 1000"};
        QTest::newRow("supplier's sector")
            << false << 1 << 1 << false
            << QStringList{"1 PURCHASE Rice 10 400 1000", "1 PURCHASE Rice 10 400 1000",
                           "1 PURCHASE Wheat 5 0 1000"};
        // The book's purchases belong to Alpha and its sale to Beta, so the same group that
        // empties this case finds the row in the sales case.
        QTest::newRow("another sector") << false << 2 << 0 << false << QStringList{};
        QTest::newRow("another category") << false << 0 << 2 << false << QStringList{};
        // This case sets the product without a category, which shows that each narrows the rows by
        // itself.
        QTest::newRow("one product") << false << 0 << 0 << true << QStringList{"1 PURCHASE Wheat 5 0 1000"};
        QTest::newRow("sales") << true << 2 << 0 << false << QStringList{"1 SALES Rice 4 160 1200"};
    }
    void salePurchaseRows() {
        QFETCH(bool, sales);
        QFETCH(int, group);
        QFETCH(int, category);
        QFETCH(bool, wheat);
        QFETCH(QStringList, rows);
        SalePurchaseChoices c;
        c.sales = sales;
        // Zero leaves the choice untouched, so no condition is added for it. That is a different
        // case from choosing a group without rows.
        if (group)
            c.group = group == 1 ? chosen(m_book.alpha, "Alpha") : chosen(m_book.beta, "Beta");
        if (category)
            c.products.category = category == 1 ? chosen(m_book.grain, "Grain") : chosen(m_book.oil, "Oil");
        if (wheat)
            c.products.product = chosen(m_book.wheat, "Wheat");
        c.from = kStart;
        c.to = kEnd;
        // The columns are voucher number, type, product, quantity, weight and rate. Rows are
        // compared in the query's order, so rice has to come before wheat.
        QCOMPARE(rowsOf(productSalePurchaseQuery(c), {1, 3, 6, 8, 9, 10}), rows);
    }

    // ---- stock ----

    void stockRows_data() {
        // The number is cast to StockKind in the test: 0 has to stay the quantity and 1 the
        // weight, or the rows would check the wrong report.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("rows");
        // Trading vouchers and Bejak bills move nothing; ghee has no opening row and still shows.
        QTest::newRow("quantity from the start")
            << 0 << kStart << 0 << QStringList{"Ghee 0 3 0", "Rice 100 20 5", "Wheat 0 5 0"};
        // What happened before the start date goes into the opening: rice has 100 + 20 bought - 4
        // sold = 116, and only the stock-out of 1 on the 5th is left as movement. Wheat shows its
        // 5 as opening although nothing moves in the period.
        QTest::newRow("quantity from the 4th")
            << 0 << QDate(2025, 7, 4) << 0 << QStringList{"Ghee 0 3 0", "Rice 116 0 1", "Wheat 5 0 0"};
        // The same sum in weight: 4000 + 2 x 400 - 160 = 4640. Wheat was bought without a weight,
        // so its row is all zeros but is still listed.
        QTest::newRow("weight from the 4th")
            << 1 << QDate(2025, 7, 4) << 0 << QStringList{"Ghee 0 30 0", "Rice 4640 0 40", "Wheat 0 0 0"};
        QTest::newRow("one category") << 0 << kStart << 2 << QStringList{"Ghee 0 3 0"};
    }
    void stockRows() {
        QFETCH(int, kind);
        QFETCH(QDate, from);
        QFETCH(int, category);
        QFETCH(QStringList, rows);
        StockChoices c;
        c.sessionId = m_book.session;
        c.kind = StockKind(kind);
        c.from = from;
        c.to = kEnd;
        if (category)
            c.products.category = chosen(m_book.oil, "Oil");
        // The columns are name, opening, in and out. From the first of the month rice has 20 in
        // and 5 out, the 5 being the sale of 4 and the stock-out of 1.
        QCOMPARE(rowsOf(productStockQuery(c), {1, 3, 4, 5}), rows);
        // The category stays set from above, so both conditions apply together. Rice is a grain:
        // with Oil chosen no row is left, and without a category exactly one.
        c.products.product = chosen(m_book.rice, "Rice");
        QCOMPARE(rowsOf(productStockQuery(c), {1}), category ? QStringList{} : QStringList{"Rice"});
    }

    void openLots() {
        StockChoices c;
        c.sessionId = m_book.session;
        c.kind = StockKind::Lot;
        // The party's key is given by the database when the book is made, so the expected rows are
        // put together at run time.
        const QString supplier = QString::number(m_book.supplier);
        // Wheat came in without a lot: it stands under an empty lot of its vehicle.
        QCOMPARE(rowsOf(productStockQuery(c), {0, 3, 4, 5, 6}),
                 (QStringList{supplier + str(" Rice L1 TRK-1 16"), supplier + str(" Wheat  TRK-1 5")}));
        // A lot sold out is left out, one oversold is listed below zero.
        db::exec(
            str("UPDATE data_SalesDetailInfo SET Quantity = 20 WHERE LotNo = 'L1' AND PartyID IS NOT NULL"));
        // Rice's lot took in 2 x 10. With 20 sold it stands at 0 and disappears; with 25 sold,
        // further down, it stands at -5 and is listed. Wheat's 5 are untouched in both cases.
        QCOMPARE(rowsOf(productStockQuery(c), {3}), QStringList{str("Wheat")});
        db::exec(
            str("UPDATE data_SalesDetailInfo SET Quantity = 25 WHERE LotNo = 'L1' AND PartyID IS NOT NULL"));
        QCOMPARE(rowsOf(productStockQuery(c), {3, 6}), (QStringList{str("Rice -5"), str("Wheat 5")}));
    }

    // A sale that typed the lot and its vehicle in other letters and with blanks sells from that lot:
    // one row under the purchase's texts, in the rows and on the printed page.
    void openLotsTypedAnyCase() {
        // Both fields change in letter case and in outer blanks at once. PartyID IS NOT NULL picks
        // the sale's line, so the purchase keeps the texts "L1" and "TRK-1" that the row has to
        // show.
        db::exec(str("UPDATE data_SalesDetailInfo SET LotNo = 'l1 ', DVehicleNo = ' trk-1' "
                     "WHERE LotNo = 'L1' AND PartyID IS NOT NULL"));
        StockChoices c;
        c.sessionId = m_book.session;
        c.kind = StockKind::Lot;
        c.title = str("Lot No.. Wise Stock Report");
        const QString supplier = QString::number(m_book.supplier);
        // 20 bought less 4 sold gives 16 in a single row. Compared letter by letter, the sale
        // would find no lot and the purchase would stay at 20.
        QCOMPARE(rowsOf(productStockQuery(c), {0, 3, 4, 5, 6}),
                 (QStringList{supplier + str(" Rice L1 TRK-1 16"), supplier + str(" Wheat  TRK-1 5")}));
        // The page is checked as well as the query, since the report groups and counts for itself:
        // a lot split in two would print "Lots: | 2" under rice. The grand total is 16 + 5 = 21.
        // The slice taken below leaves out the first three lines of the page.
        auto rpt = productStockReport(c);
        QVERIFY(rpt);
        // The lot's one group, its count and totals as printed.
        QCOMPARE(pageLines(*rpt).mid(3, 7),
                 (QStringList{str("Product: | Rice"), str("L1 | TRK-1 | Supplier One | 16.00"),
                              str("Lots: | 1 | Product Total | 16.00"), str("Product: | Wheat"),
                              str(" | TRK-1 | Supplier One | 5.00"), str("Lots: | 1 | Product Total | 5.00"),
                              str("Lots: | 2 | Grand Total | 21.00")}));
    }

    void stockReportText() {
        StockChoices c;
        c.sessionId = m_book.session;
        c.title = str("Quantity Wise Stock Report ");
        // Starting on the 4th gives the page an opening that includes earlier movement, 116 for
        // rice, and not just the session's opening figure.
        c.from = QDate(2025, 7, 4);
        c.to = kEnd;
        auto rpt = productStockReport(c);
        QVERIFY(rpt);
        QCOMPARE(pageLines(*rpt), expectedLines(str("product_stock.txt")));
        c.kind = StockKind::Lot;
        // Only the lines of purchases and sales are deleted. The stock vouchers keep theirs, so
        // the empty result also shows that those lines open no lot.
        db::exec(str("DELETE FROM data_SalesDetailInfo WHERE SalesID IN (SELECT SalesID FROM data_SalesInfo "
                     "WHERE Type IN ('PURCHASE', 'SALES'))"));
        QVERIFY(!productStockReport(c)); // nothing open: no report
    }

    // ---- ledger ----

    void ledgerOpening_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("quantities");
        QTest::addColumn<double>("opening");
        // On the session's first day nothing has moved yet, so the opening is the stored figure:
        // 100 by quantity and 4000 by weight.
        QTest::newRow("session start") << kStart << true << 100.0;
        QTest::newRow("session start, weight") << kStart << false << 4000.0;
        QTest::newRow("the 4th") << QDate(2025, 7, 4) << true << 116.0;
        // By the 6th the stock-out has happened too: 4000 + 800 - 160 - 40 = 4600. Lines dated on
        // the start day itself would belong to the period, not to the opening.
        QTest::newRow("the 6th, weight") << QDate(2025, 7, 6) << false << 4600.0;
    }
    void ledgerOpening() {
        QFETCH(QDate, from);
        QFETCH(bool, quantities);
        QFETCH(double, opening);
        ProductLedgerChoices c = riceLedger(m_book, quantities, from);
        QCOMPARE(productLedgerOpening(c), opening);
        // A product without an opening row starts from 0 and counts its lines.
        c.products.product = chosen(m_book.ghee, "Ghee");
        // Ghee's 3 units, weighing 30, came in after the opening for the 4th is taken and before
        // the one for the 6th. The earlier start dates therefore give 0, and the 6th gives 30 by
        // weight.
        QCOMPARE(productLedgerOpening(c), from > QDate(2025, 7, 4) ? (quantities ? 3.0 : 30.0) : 0.0);
    }

    void ledgerLines_data() {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QStringList>("rows");
        const QString supplier = str("Supplier One");
        QTest::newRow("all") << ""
                             << ""
                             << QStringList{"PURCHASE 10 0 Supplier One", "PURCHASE 10 0 Supplier One",
                                            "SALES 0 4 Customer One", "STOCKOUT 0 1 STOCK IN OUT VOUCHER"};
        // The typed text is matched without regard to case and outer blanks. The stock-out falls
        // away because its line does not carry this vehicle.
        QTest::newRow("vehicle, any case")
            << " trk-1 "
            << ""
            << QStringList{"PURCHASE 10 0 Supplier One", "PURCHASE 10 0 Supplier One",
                           "SALES 0 4 Customer One"};
        QTest::newRow("vehicle and lot")
            << "TRK-1"
            << "l1"
            << QStringList{"PURCHASE 10 0 Supplier One", "PURCHASE 10 0 Supplier One",
                           "SALES 0 4 Customer One"};
        // The lot text reaches the database as a value. If it were joined into the SQL, its OR
        // would be true for every row and the list would not be empty.
        QTest::newRow("a quote is a character") << ""
                                                << "L1' OR 'a' = 'a" << QStringList{};
    }
    void ledgerLines() {
        QFETCH(QString, vehicle);
        QFETCH(QString, lot);
        QFETCH(QStringList, rows);
        ProductLedgerChoices c;
        c.products.product = chosen(m_book.rice, "Rice");
        c.session = chosen(m_book.session, "Session 2025");
        c.quantities = true;
        c.vehicleNo = vehicle;
        c.lotNo = lot;
        c.from = kStart;
        c.to = kEnd;
        // The columns are type, in, out and the party's name. A stock voucher has a fixed text
        // where the others show the party.
        QCOMPARE(rowsOf(productLedgerQuery(c), {5, 6, 7, 9}), rows);
    }

    // A document's new date moves its lines in the ledger, its opening and the stock alike.
    void ledgerFollowsItsDocumentsDate_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QDate>("moved");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<double>("opening");
        QTest::addColumn<QStringList>("rows");
        // Moving the stock-out to the 10th takes it into the period, and the opening on the 6th
        // keeps 100 + 20 - 4 = 116.
        QTest::newRow("stock out later in the period")
            << "STOCKOUT" << QDate(2025, 7, 10) << QDate(2025, 7, 6) << 116.0
            << QStringList{"2025-07-10 STOCKOUT 0 1"};
        // The sale now lies past the end of July, so it counts neither in the opening, 100 + 20 =
        // 120, nor among the rows.
        QTest::newRow("sale after the period") << "SALES" << QDate(2025, 8, 2) << QDate(2025, 7, 4) << 120.0
                                               << QStringList{"2025-07-05 STOCKOUT 0 1"};
        // Without the purchase the opening is 100 - 4 - 1 = 95, and its two lines appear in the
        // period instead.
        QTest::newRow("purchase into the period")
            << "PURCHASE" << QDate(2025, 7, 8) << QDate(2025, 7, 6) << 95.0
            << QStringList{"2025-07-08 PURCHASE 10 0", "2025-07-08 PURCHASE 10 0"};
    }
    void ledgerFollowsItsDocumentsDate() {
        QFETCH(QString, type);
        QFETCH(QDate, moved);
        QFETCH(QDate, from);
        QFETCH(double, opening);
        QFETCH(QStringList, rows);
        // Only the document's own date is changed, not its lines. A query that took a date from
        // anywhere else would keep the old place.
        db::exec(str("UPDATE data_SalesInfo SET SalesDate = ? WHERE Type = ?"), {moved, type});
        const ProductLedgerChoices c = riceLedger(m_book, true, from);
        QCOMPARE(productLedgerOpening(c), opening);
        QCOMPARE(rowsOf(productLedgerQuery(c), {1, 5, 6, 7}), rows);
        StockChoices stock;
        stock.products.product = c.products.product;
        stock.sessionId = m_book.session;
        stock.from = from;
        stock.to = kEnd;
        double in = 0, out = 0;
        // Each expected row reads date, type, in, out, so sections 2 and 3 are the quantities.
        // Their sums are what the stock report has to show for the same period.
        for (const QString& row : rows) {
            in += row.section(u' ', 2, 2).toDouble();
            out += row.section(u' ', 3, 3).toDouble();
        }
        // The stock row is derived from the ledger's expected figures, which ties the two reports
        // together: the purchase case gives "95 20 0". Any rule on dates changed in one query has
        // to be changed in the other.
        const QString stockRow =
            QStringList{QString::number(opening), QString::number(in), QString::number(out)}.join(u' ');
        QCOMPARE(rowsOf(productStockQuery(stock), {3, 4, 5}), QStringList{stockRow});
    }

    void ledgerReportText() {
        ProductLedgerChoices c;
        c.products.product = chosen(m_book.rice, "Rice");
        c.session = chosen(m_book.session, "Session 2025");
        c.quantities = true;
        c.decimals = 1;
        c.from = QDate(2025, 7, 3);
        c.to = kEnd;
        auto rpt = productLedgerReport(c);
        // The opening travels to the page in a formula field. On the 3rd it is 100 + 20 = 120; the
        // sale of that day is a line of the period and is not yet taken off.
        QCOMPARE(rpt->FormulaFields().Item(3).Text.toDouble(), 120.0);
        QCOMPARE(pageLines(*rpt), expectedLines(str("product_ledger.txt")));
    }

    // ---- trade ----

    void tradeRows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("party"); // 0 none, 1 supplier, 2 customer, 3 broker
        QTest::addColumn<bool>("freight");
        QTest::addColumn<QStringList>("rows");
        // A weighed line's rate is per 40: 400 / 40 x 1000; a line without weight shows 0.00001.
        QTest::newRow("purchases") << 0 << 0 << false
                                   << QStringList{"PV-1 Supplier One Rice 400 10000",
                                                  "PV-1 Supplier One Rice 400 10000",
                                                  "PV-1 Supplier One Wheat 1e-05 5000"};
        // The supplier has no sales, so filtering by him leaves nothing, although his purchases
        // exist.
        QTest::newRow("sales of another party") << 1 << 1 << false << QStringList{};
        QTest::newRow("trading lines by their party")
            << 2 << 2 << false << QStringList{"1 Customer One Rice 2000 47500"};
        // A trading voucher has a line for each side, with its own party and rate: 2000 / 40 x 900
        // = 45000 bought and 2000 / 40 x 950 = 47500 sold.
        QTest::newRow("trading lines")
            << 2 << 0 << false
            << QStringList{"1 Supplier One Rice 2000 45000", "1 Customer One Rice 2000 47500"};
        QTest::newRow("brokerage by broker")
            << 3 << 3 << false << QStringList{"SV-1 Customer One sales bill 160 150"};
        // For brokerage the party filter looks at the bill's broker. Its customer finds nothing,
        // even though his name is printed in the row.
        QTest::newRow("brokerage of the customer as broker") << 3 << 2 << false << QStringList{};
        QTest::newRow("with the cash lines")
            << 1 << 0 << true << QStringList{"SV-1 Customer One Rice 160 4800", "CP-1 Rice Account 0 250"};
    }
    void tradeRows() {
        QFETCH(int, kind);
        QFETCH(int, party);
        QFETCH(bool, freight);
        QFETCH(QStringList, rows);
        ProductTradeChoices c;
        c.kind = TradeKind(kind);
        c.withFreight = freight;
        c.sessionId = m_book.session;
        // The data rows hold a position in this array instead of a key; position 0 is a filler
        // that the test below it skips.
        const int parties[] = {0, m_book.supplier, m_book.customer, m_book.broker};
        if (party)
            c.parties.party = chosen(parties[party], "Party");
        c.from = kStart;
        c.to = kEnd;
        QStringList got = rowsOf(productTradeQuery(c), {1, 4, 6, 8, 10});
        // The cash line has no party: its description and account stand in their places.
        for (QString& row : got)
            row = row.simplified();
        // The rows alone: their order is held by tradeRowsInTheirLinesOrder.
        got.sort();
        // QFETCH gave the test its own copy, so sorting the expected rows leaves the data table as
        // it was.
        rows.sort();
        QCOMPARE(got, rows);
    }

    // A document's lines print as they were entered, on either database, though the first was
    // changed since (a changed row moves to the end of a PostgreSQL table) and the products are not
    // in key order.
    void tradeRowsInTheirLinesOrder_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("purchase") << 0 << str("PURCHASE")
                                  << QStringList{"PV-2 Supplier One Wheat 40 10", "PV-2 Supplier One Rice 40 20",
                                                 "PV-2 Supplier One Wheat 40 30"};
        QTest::newRow("trading voucher")
            << 2 << str("PSV")
            << QStringList{"2 Customer One Wheat 40 10", "2 Supplier One Rice 40 20", "2 Customer One Wheat 40 30"};
    }
    void tradeRowsInTheirLinesOrder() {
        QFETCH(int, kind);
        QFETCH(QString, type);
        QFETCH(QStringList, rows);
        const QDate day(2025, 7, 8);
        // The 8th is used for both ends of the period, so the query returns this document alone
        // and the rows need no further filter.
        const int document = static_cast<int>(db::insertReturningId(
            str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, PartyID) VALUES (?, 2, ?, ?, "
                "?) RETURNING SalesID"),
            {type, day, m_book.session, m_book.supplier}));
        // Parties and products alternate, so sorting by either would bring the first and third
        // line together and break the expected order.
        const int lineParty[] = {m_book.customer, m_book.supplier, m_book.customer};
        const int product[] = {m_book.wheat, m_book.rice, m_book.wheat};
        QList<qint64> lines;
        // Each line weighs 40, which makes the amount equal to the rate: 10, 20 and 30 number the
        // lines in the order they were entered. Only a trading voucher's lines carry a party; a
        // purchase takes it from the document.
        for (int i = 0; i < 3; ++i)
            lines << db::insertReturningId(
                str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, UnitRate, PartyID) "
                    "VALUES (?, ?, 1, 40, ?, ?) RETURNING SalesDetailID"),
                {document, product[i], 10 * (i + 1), kind == 2 ? QVariant(lineParty[i]) : QVariant()});
        // The change comes after all three inserts, so a query without an ORDER BY on the lines
        // could return the first one last.
        db::exec(str("UPDATE data_SalesDetailInfo SET LotNo = 'L9' WHERE SalesDetailID = ?"), {lines.first()});
        ProductTradeChoices c;
        c.kind = TradeKind(kind);
        c.sessionId = m_book.session;
        c.from = day;
        c.to = day;
        QStringList got = rowsOf(productTradeQuery(c), {1, 4, 6, 8, 10});
        for (QString& row : got)
            row = row.simplified();
        // Unlike tradeRows, nothing is sorted here, because the order is what is being tested.
        QCOMPARE(got, rows);
    }

    // A line's amount is printed rounded once from its exact value, as the page rounds the rate
    // beside it. The same rows read as money before (taken at four places, then rounded again to
    // the page's two) stand beside it: only the amounts past four places may print otherwise.
    void lineAmountRoundedOnce_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("before");
        // The exact amount is 0.050001 / 40 x 1700 = 2.1250425, just over a half, and prints as
        // 2.13. Cut to four places first it becomes 2.1250, an exact half that goes to the even
        // 2.12.
        QTest::newRow("weighed, seven places") << 1.0 << 0.050001 << 1700.0 << "2.13" << "2.12";
        QTest::newRow("counted, six places") << 1.0 << 0.0 << 1.125049 << "1.13" << "1.12";
        QTest::newRow("six places past a half") << 1.0 << 0.0 << 0.005001 << "0.01" << "0.00";
        // An exact half goes to the even digit: 2.125 gives 2.12 and 2.135 gives 2.14. No digits
        // lie past the fourth place, so both ways agree.
        QTest::newRow("a half, to even below") << 1.0 << 0.0 << 2.125 << "2.12" << "2.12";
        QTest::newRow("a half, to even above") << 1.0 << 0.0 << 2.135 << "2.14" << "2.14";
        QTest::newRow("weighed half") << 5.0 << 50.0 << 1.7 << "2.12" << "2.12";
        QTest::newRow("four places") << 3.0 << 0.0 << 0.3333 << "1.00" << "1.00";
        // 3 x 0.1 is slightly more than 0.3 in binary; the residue must not show in print.
        QTest::newRow("a sum's residue") << 3.0 << 0.0 << 0.1 << "0.30" << "0.30";
        QTest::newRow("five places below a half") << 1.0 << 0.0 << 10.00449 << "10.00" << "10.00";
        // With a weight the quantity plays no part: 81 / 40 x 1000 = 2025. The quantity multiplies
        // the rate only when the weight is 0.
        QTest::newRow("weighed") << 2.0 << 81.0 << 1000.0 << "2,025.00" << "2,025.00";
        QTest::newRow("large") << 1000.0 << 0.0 << 1234.565 << "1,234,565.00" << "1,234,565.00";
    }
    void lineAmountRoundedOnce() {
        QFETCH(double, quantity);
        QFETCH(double, weight);
        QFETCH(double, rate);
        QFETCH(QString, printed);
        QFETCH(QString, before);
        // This day has no other documents, so the day's total and the report's total both equal
        // the single line's amount.
        const QDate day(2025, 7, 9);
        const qint64 document = db::insertReturningId(
            str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, PartyID) VALUES ('PURCHASE', "
                "9, ?, ?, ?) RETURNING SalesID"),
            {day, m_book.session, m_book.supplier});
        db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, UnitRate) "
                     "VALUES (?, ?, ?, ?, ?)"),
                 {document, m_book.rice, quantity, weight, rate});
        ProductTradeChoices c;
        c.kind = TradeKind::Purchase;
        c.sessionId = m_book.session;
        c.from = day;
        c.to = day;
        // The line's amount, the day's total and the report's: the last cell of each.
        const auto amounts = [](report::Report& rpt) {
            QStringList out;
            for (const QString& line : pageLines(rpt))
                if (line.startsWith(str("PV-9 ")) || line.contains(str("Total")))
                    out << line.section(str(" | "), -1);
            return out;
        };
        const auto rpt = productTradeReport(c);
        // Three equal cells are expected: line, day's total, grand total. A missing or extra total
        // line fails the comparison just as a wrong figure does.
        QCOMPARE(amounts(*rpt), QStringList(3, printed));
        // The same layout is filled by hand with column 10, the amount, passed to queryRows. The
        // difference between the two printouts thus comes from how the amount is read, not from
        // the page.
        const auto old = ravelko::instance().rpt_PartyWisePurchaseReport();
        old->Database().SetDataSource(queryRows(productTradeQuery(c), {10}));
        QCOMPARE(amounts(*old), QStringList(3, before));
    }

    // The brokerage a sale holds is printed as it is stored: none is no figure.
    void brokerageAsStored() {
        // NULL differs from 0 here: the bill has to stay in the report, with an empty cell in
        // place of a figure.
        db::exec(str("UPDATE data_SalesInfo SET Dlali = NULL WHERE Type = 'SALES'"));
        ProductTradeChoices c;
        c.kind = TradeKind::Brokery;
        c.sessionId = m_book.session;
        c.from = kStart;
        c.to = kEnd;
        const auto rpt = productTradeReport(c);
        const QStringList lines = pageLines(*rpt).filter(str("SV-1 "));
        // The count is checked first because a failed QCOMPARE leaves the function, so first() is
        // not called on an empty list.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().section(str(" | "), -1), QString());
    }

private:
    // Filled in init, which QtTest runs after the _data slot of the same test. Data rows therefore
    // cannot use these keys, which is why they hold small numbers or names that the test body
    // turns into choices.
    testbook::ProductBook m_book;
};

// The test class is defined in this source file, so the code moc generates for Q_OBJECT has to be
// included after it, as the last line does.
QTEST_MAIN(TestProductQueries)
#include "tst_productqueries.moc"
