// The vouchers, inventory documents, party types, views and delete-guard rules of step 2, and the
// upgrade of a database that stopped at step 1.
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>
#include <algorithm>

using db::Currency;

namespace {

// Exercises the step 2 tables, views and rules through SQL, with small helpers that insert one row
// and mostly return its id. Sessions come first, then vouchers or documents, then their lines,
// because the foreign keys refuse a child without its parent. Most tests write rows and read them
// back through a view, comparing money as Currency values. Two tests leave the schema that init
// opened and start from an older version, so that ensureCurrent has rows to carry over.
QString str(const char* text) {
    return QString::fromUtf8(text);
}

using testsupport::count;
using testsupport::refused;

// The date is the same for each voucher, so tests tell vouchers apart by number and session only.
// A number may be used again in another session but not in the same one.
qint64 addVoucher(int session, const QString& no) {
    return db::insertReturningId(
        str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID) VALUES (?, ?, ?) "
            "RETURNING VoucherID"),
        {no, QDate(2025, 7, 5), session});
}

// The amount is given as text and goes through Currency, so no floating point value stands between
// the test and the stored money. The side must be exactly "Dr" or "Cr". The line's session is not
// given here, which lineCarriesItsVouchersSession depends on.
void addLine(qint64 voucher, int account, const char* amount, const char* side) {
    db::exec(str("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, Description) "
                 "VALUES (?, ?, ?, ?, ?)"),
             {voucher, account, Currency::fromString(str(amount)).toSql(), str(side), str("line")});
}

// Without a type an invalid QVariant is bound, which stores NULL and gives a party that joins to
// no type. The default account 0 likewise matches no opening balance in these tests.
int addParty(int code, const QString& title, const QVariant& type = {}, int account = 0) {
    return static_cast<int>(db::insertReturningId(
        str("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, PartyTypeID, AccountNo) VALUES (?, ?, ?, ?) "
            "RETURNING PartyID"),
        {code, title, type, account}));
}

using testsupport::fixture::addProduct;
using testsupport::fixture::addSessionRow;

// On a purchase, the party and vehicle given here are the supplier and the vehicle of the lot. For
// a sale the lot test leaves them empty and names them on the lines instead.
int addDocument(const char* type, int number, int session, const QVariant& party, const QString& vehicle) {
    return static_cast<int>(
        db::insertReturningId(str("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, "
                                  "PartyID, VehicleNo, CashReceived) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING SalesID"),
                              {str(type), number, QDate(2025, 7, 3), session, party, vehicle,
                               Currency::fromString(str("10")).toSql()}));
}

// A sale line must repeat the supplier and vehicle of the purchase it draws from, since the lot
// balance is grouped by both. Purchase lines leave them out and rely on their document's.
void addDocumentLine(int document, int product, double quantity, double weight, const QString& lot,
                     const QVariant& party = {}, const QString& vehicle = {}) {
    db::exec(str("INSERT INTO data_SalesDetailInfo (SalesID, ProductID, Quantity, Weight, UnitRate, Amount, "
                 "PartyID, LotNo, DVehicleNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {document, product, quantity, weight, 1200.0, Currency::fromString(str("0")).toSql(), party, lot,
              vehicle});
}

using testsupport::indexNames;

// Views count too: step 2 brings the first of them.
QStringList tableNames() {
    return testsupport::tableNames(QSql::AllTables);
}

} // namespace

class TestSchemaStep2 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this before each test and each row of constraint_data, so a test that opens an
    // older or empty book does not leave it to the next one.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    void upgradeFromStepOneKeepsTheDataAndMatchesTheBuild() {
        // Taken while the book from init is still open, because openEmpty below replaces it. These
        // lists are what the upgraded book has to match.
        const QStringList builtTables = tableNames();
        const QStringList builtIndexes = indexNames();
        const qint64 builtRules = count(str("SELECT COUNT(*) FROM TableRelationships"));

        testsupport::openEmpty();
        // Applies the first step alone, which leaves the book at version 1 with room for rows that
        // step 2 and the later steps must preserve.
        schema::applySteps(db::shared(), {schema::allSteps().front()});
        QCOMPARE(schema::storedVersion(db::shared()), 1);
        const int session = addSessionRow(str("Session 2025"), true);
        db::exec(str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (?, ?, ?)"),
                 {session, 120001, Currency::fromString(str("750.25")).toSql()});
        // The party shares account 120001 with the opening balance above, so the parties view can
        // show 750.25 for it after the upgrade.
        addParty(1, str("Akram Traders"), {}, 120001);

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        // The names are compared as whole lists, so a table, view or index that only one of the
        // two ways creates fails the test. The number of rules is compared below for the same
        // reason.
        QCOMPARE(tableNames(), builtTables);
        QCOMPARE(indexNames(), builtIndexes);
        QCOMPARE(count(str("SELECT COUNT(*) FROM TableRelationships")), builtRules);
        // The seed's seven and the four group accounts of the later step, all free in this book.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Accounts")), 11);
        // The views read the rows that were there before the upgrade.
        auto party = db::Recordset::open(str("SELECT PartyTitle, Opening FROM vw_PartiesInfo"));
        QCOMPARE(party.recordCount(), 1);
        QCOMPARE(party.money(str("Opening")), Currency::fromString(str("750.25")));
        // No voucher has been written, so the current balance is the opening balance alone.
        QCOMPARE(Currency::fromVariant(db::scalar(
                     str("SELECT CurrentBalance FROM CurrentAccountsBalance WHERE AccountNo = ?"), {120001})),
                 Currency::fromString(str("750.25")));
    }

    void voucherNumberIsUniqueWithinItsSession() {
        const int s1 = addSessionRow(str("Session 2025"), true);
        const int s2 = addSessionRow(str("Session 2024"), false);
        addVoucher(s1, str("CP-1"));
        QVERIFY(refused(str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID) VALUES (?, ?, ?)"),
                        {str("CP-1"), QDate(2025, 7, 6), s1}));
        addVoucher(s2, str("CP-1"));
        addVoucher(s1, str("CR-1"));
        // CP-1 in each of the two sessions and CR-1 in the first make three. The refused insert
        // left no row behind.
        QCOMPARE(count(str("SELECT COUNT(*) FROM Voucher")), 3);
    }

    void constraint_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<bool>("refusedExpected");
        const QString line =
            str("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, ?, ?, ?)");
        // The voucher's id is not known while the data table is built, so -1 holds its place until
        // constraint puts the real id in. This row is the accepted case that the refused ones vary
        // from, which shows that the statement itself is valid.
        QTest::newRow("line ok") << line << QVariantList{-1, 120001, 5, str("Dr")} << false;
        QTest::newRow("negative amount") << line << QVariantList{-1, 120001, -5, str("Dr")} << true;
        // The check on the side is case-sensitive: "DR" is refused although "Dr" is accepted.
        QTest::newRow("side neither Dr nor Cr") << line << QVariantList{-1, 120001, 5, str("DR")} << true;
        QTest::newRow("unknown account") << line << QVariantList{-1, 999999, 5, str("Cr")} << true;
        // No voucher has the id 987654, so the foreign key alone decides this row. The session and
        // document rows below use the same number in the same way.
        QTest::newRow("unknown voucher") << line << QVariantList{987654, 120001, 5, str("Cr")} << true;
        QTest::newRow("voucher without session")
            << str("INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID) VALUES (?, ?, ?)")
            << QVariantList{str("JV-1"), QDate(2025, 7, 1), 987654} << true;
        QTest::newRow("line without document")
            << str("INSERT INTO data_SalesDetailInfo (SalesID, Quantity) VALUES (?, ?)")
            << QVariantList{987654, 1.0} << true;
    }
    void constraint() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(bool, refusedExpected);
        const int session = addSessionRow(str("Session 2025"), true);
        const qint64 voucher = addVoucher(session, str("JV-9"));
        // Puts the new voucher's id in place of -1. The amount of -5 in the negative case is a
        // different value and stays as it is.
        for (QVariant& p : params)
            if (p == QVariant(-1))
                p = voucher;
        QCOMPARE(refused(sql, params), refusedExpected);
    }

    void newDocumentStartsOpenWithoutLinks() {
        const int session = addSessionRow(str("Session 2025"), true);
        const int doc = addDocument("PURCHASE", 1, session, {}, str("LHR-1"));
        // The insert in addDocument names neither ReadOnly nor the link columns, so the values
        // read here are the table's defaults.
        auto rs = db::Recordset::open(str("SELECT * FROM data_SalesInfo WHERE SalesID = ?"), {doc});
        QCOMPARE(rs.integer(str("ReadOnly")), 0);
        QVERIFY(rs.isNull(str("AccountVoucherID")));
        QVERIFY(rs.isNull(str("CashVoucherID")));
        QVERIFY(rs.isNull(str("DSRID")));
        // The bill number takes digits as text and as a number alike.
        db::exec(str("UPDATE data_SalesInfo SET BillNo = ? WHERE SalesID = ?"), {str("00123"), doc});
        // The leading zeros must survive, which they would not if the bill number were stored as a
        // number.
        QCOMPARE(db::scalar(str("SELECT BillNo FROM data_SalesInfo WHERE SalesID = ?"), {doc}).toString(),
                 str("00123"));
    }

    void vouchersDetailGivesEachLineItsSide() {
        const int session = addSessionRow(str("Session 2025"), true);
        const qint64 v = addVoucher(session, str("JV-1"));
        addLine(v, 120001, "250.5", "Dr");
        addLine(v, 120001, "100", "Cr");
        // Descending order puts "Dr" before "Cr", so the debit line of 250.5 is read first and the
        // credit line after moveNext.
        auto rs = db::Recordset::open(
            str("SELECT * FROM vw_VouchersDetail WHERE VoucherID = ? ORDER BY DrOrCr DESC"), {v});
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.text(str("DrOrCr")), str("Dr"));
        QCOMPARE(rs.money(str("Debit")), Currency::fromString(str("250.5")));
        // The side a line does not use must be zero and not NULL. The money comparison alone might
        // not tell the two apart, so the null test comes first.
        QVERIFY(!rs.isNull(str("Credit")));
        QCOMPARE(rs.money(str("Credit")), Currency());
        QCOMPARE(rs.text(str("VoucherNo")), str("JV-1"));
        QCOMPARE(rs.integer(str("SessionID")), session);
        QCOMPARE(rs.text(str("AccountTitle")), str("Cash In Hand"));
        QCOMPARE(rs.integer(str("ParentAccount")), 120000);
        QCOMPARE(rs.date(str("VoucherDate")), QDate(2025, 7, 5));
        rs.moveNext();
        QCOMPARE(rs.money(str("Debit")), Currency());
        QCOMPARE(rs.money(str("Credit")), Currency::fromString(str("100")));
    }

    void currentAccountsBalanceIsPerSession() {
        const int s1 = addSessionRow(str("Session 2025"), true);
        const int s2 = addSessionRow(str("Session 2024"), false);
        db::exec(
            str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (?, ?, ?), (?, ?, ?)"),
            {s1, 120001, Currency::fromString(str("1000")).toSql(), s2, 120001,
             Currency::fromString(str("5")).toSql()});
        // Only the first session gets a voucher. The second has the same account with its own
        // opening, so entries leaking between sessions would move its balance away from 5.
        const qint64 v = addVoucher(s1, str("JV-1"));
        addLine(v, 120001, "300", "Dr");
        addLine(v, 120001, "500", "Cr");
        auto rs = db::Recordset::open(str("SELECT SessionID, OpeningBal, CurrentBalance FROM "
                                          "CurrentAccountsBalance WHERE AccountNo = ? "
                                          "ORDER BY SessionID"),
                                      {120001});
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.money(str("OpeningBal")), Currency::fromString(str("1000")));
        // The opening of 1000 plus a debit of 300 less a credit of 500 gives 800: debits raise the
        // balance and credits lower it.
        QCOMPARE(rs.money(str("CurrentBalance")), Currency::fromString(str("800")));
        rs.moveNext();
        QCOMPARE(rs.money(str("CurrentBalance")), Currency::fromString(str("5")));
    }

    // A balance reads the session a line carries: an upgrade fills it in, and it follows the
    // voucher whatever a writer gives.
    void lineCarriesItsVouchersSession() {
        // At version 6 the lines are written without a session, so the values found after
        // ensureCurrent come from the upgrade.
        testsupport::openAtVersion(6);
        const int s1 = addSessionRow(str("Session 2025"), true);
        const int s2 = addSessionRow(str("Session 2024"), false);
        db::exec(
            str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (?, ?, ?), (?, ?, ?)"),
            {s1, 120001, Currency::fromString(str("1000")).toSql(), s2, 120001,
             Currency::fromString(str("5")).toSql()});
        const qint64 v1 = addVoucher(s1, str("JV-1"));
        const qint64 v2 = addVoucher(s2, str("JV-1"));
        addLine(v1, 120001, "300", "Dr");
        addLine(v2, 120001, "40", "Cr");
        schema::ensureCurrent(db::shared());

        // Counts the lines that agree with their voucher. A line whose session is NULL fails the
        // comparison and is not counted, so the result must equal the number of lines written so
        // far.
        const QString lineSessions = str("SELECT COUNT(*) FROM VoucherDetails d INNER JOIN Voucher v "
                                         "ON v.VoucherID = d.VoucherID WHERE d.SessionID = v.SessionID");
        QCOMPARE(count(lineSessions), 2);
        auto shown = [](const char* amount) { return Currency::fromString(str(amount)).toString(); };
        // Gives the balance of account 120001 in each session, ordered by session id, so s1 comes
        // before s2. Amounts are turned into text the same way on both sides of the comparison.
        auto balances = [] {
            QStringList out;
            auto rs = db::Recordset::open(str("SELECT SessionID, CurrentBalance FROM CurrentAccountsBalance "
                                              "WHERE AccountNo = ? ORDER BY SessionID"),
                                          {120001});
            for (; !rs.eof(); rs.moveNext())
                out << rs.money(str("CurrentBalance")).toString();
            return out;
        };
        // In s1, 1000 plus the debit of 300 is 1300. In s2, 5 less the credit of 40 is -35.
        QCOMPARE(balances(), (QStringList{shown("1300"), shown("-35")}));

        // The line names s2 while its voucher lies in s1. All three lines must still agree with
        // their vouchers, so the voucher's session wins over the one supplied.
        db::exec(str("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, SessionID) "
                     "VALUES (?, ?, ?, ?, ?)"),
                 {v1, 120001, Currency::fromString(str("7")).toSql(), str("Dr"), s2});
        QCOMPARE(count(lineSessions), 3);
        // The same holds for an update that sets the session on lines already stored: they keep
        // s1.
        db::exec(str("UPDATE VoucherDetails SET SessionID = ? WHERE VoucherID = ?"), {s2, v1});
        QCOMPARE(count(lineSessions), 3);
        // The 7 counts in s1, which rises from 1300 to 1307, while s2 stays at -35.
        QCOMPARE(balances(), (QStringList{shown("1307"), shown("-35")}));
        // The number changes together with the session because s2 already has a JV-1, and a number
        // is unique within its session.
        db::exec(str("UPDATE Voucher SET SessionID = ?, VoucherNo = ? WHERE VoucherID = ?"),
                 {s2, str("JV-2"), v1});
        QCOMPARE(count(lineSessions), 3);
        // The voucher takes its debits of 300 and 7 along: s1 falls back to its opening of 1000,
        // and s2 goes from -35 to 272.
        QCOMPARE(balances(), (QStringList{shown("1000"), shown("272")}));
    }

    void partiesViewJoinsTypeAndCurrentOpening() {
        // The older session gets an opening of 9 for the same account. The view must ignore it and
        // show the -40.5 of the current session, with one row for the party and not two.
        const int old = addSessionRow(str("Session 2024"), false);
        const int current = addSessionRow(str("Session 2025"), true);
        const int type = static_cast<int>(db::insertReturningId(
            str("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle, AssociatedAccouunt) VALUES (?, ?) "
                "RETURNING PartyTypeID"),
            {str("Buyers"), 120000}));
        addParty(1, str("Akram Traders"), type, 120001);
        addParty(2, str("No Type"), {}, 0);
        db::exec(
            str("INSERT INTO SessionBalances (SessionID, AccountNo, OpeningBal) VALUES (?, ?, ?), (?, ?, ?)"),
            {old, 120001, Currency::fromString(str("9")).toSql(), current, 120001,
             Currency::fromString(str("-40.5")).toSql()});
        auto rs = db::Recordset::open(str("SELECT * FROM vw_PartiesInfo ORDER BY PartyCode"));
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.text(str("PartyTypeTitle")), str("Buyers"));
        QCOMPARE(rs.money(str("Opening")), Currency::fromString(str("-40.5")));
        // This party has no area, region or sector, so the view has to leave those columns NULL
        // and keep the row.
        QVERIFY(rs.isNull(str("AreaTitle")));
        QVERIFY(rs.isNull(str("RegionID")));
        QVERIFY(rs.isNull(str("SectorTitle")));
        rs.moveNext();
        // A party without a type or a matching account is still listed, with both columns NULL.
        QVERIFY(rs.isNull(str("PartyTypeTitle")));
        QVERIFY(rs.isNull(str("Opening")));
    }

    void productsViewHoldsDiscontinuedProductsToo() {
        addProduct(1, str("Rice Basmati"));
        addProduct(2, str("Old Rice"), true);
        QCOMPARE(count(str("SELECT COUNT(*) FROM vw_ProductsInfo")), 2);
        // The view itself filters nothing out, so a reader that wants only products still on sale
        // must add this condition.
        QCOMPARE(count(str("SELECT COUNT(*) FROM vw_ProductsInfo WHERE Discontinue = 0")), 1);
        // Neither product was given a unit, and a missing unit must not drop the product from the
        // view.
        QCOMPARE(count(str("SELECT COUNT(*) FROM vw_ProductsInfo WHERE UnitTitle IS NULL")), 2);
    }

    void lotViewBalancesPurchasesAgainstSales() {
        const int session = addSessionRow(str("Session 2025"), true);
        const int supplier = addParty(1, str("Akram Traders"));
        const int rice = addProduct(1, str("Rice Basmati"));
        const int buy = addDocument("PURCHASE", 12, session, supplier, str("LHR-1"));
        addDocumentLine(buy, rice, 100, 4000, str("L1"));
        const int buy2 = addDocument("PURCHASE", 13, session, supplier, str("LHR-2"));
        addDocumentLine(buy2, rice, 40, 1600, str("L2"));
        const int sale = addDocument("SALES", 1, session, {}, QString());
        addDocumentLine(sale, rice, 30, 1200, str("L1"), supplier, str("LHR-1"));
        addDocumentLine(sale, rice, 20, 800, str("L1"), supplier, str("LHR-1"));
        // A stock-in document is neither purchase nor sale. Its 999 in lot L1 must not reach the
        // view, where it would change a balance or add a group.
        const int stockIn = addDocument("STOCKIN", 1, session, {}, QString());
        addDocumentLine(stockIn, rice, 999, 0, str("L1"));

        // Sales are set against a purchase only where supplier, vehicle, product and lot all
        // match. HAVING then drops the lots that are sold out.
        const QString balances =
            str("SELECT LotNo, SUM(InQuantity) - SUM(OutQuantity) AS BAL_QTY FROM vw_LotNo "
                "GROUP BY PartyTitle, VehicleNo, ProductID, ProductTitle, LotNo "
                "HAVING SUM(InQuantity) - SUM(OutQuantity) <> 0 ORDER BY LotNo");
        auto rs = db::Recordset::open(balances);
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.text(str("LotNo")), str("L1"));
        // 100 bought less 30 and 20 sold leaves 50. Both sale lines repeat supplier and vehicle
        // LHR-1, which brings them into the group of the purchase.
        QCOMPARE(rs.number(str("BAL_QTY")), 50.0);
        rs.moveNext();
        QCOMPARE(rs.number(str("BAL_QTY")), 40.0); // bought, nothing sold yet

        // Sells the remaining 50 of L1, so its balance becomes zero and only L2 is listed.
        addDocumentLine(sale, rice, 50, 2000, str("L1"), supplier, str("LHR-1"));
        QCOMPARE(db::Recordset::open(balances).recordCount(), 1);

        // In the view the number is text, a prefix and the plain number: purchase 12 reads PV-12,
        // and the padded form PV-012 finds nothing.
        QCOMPARE(count(str("SELECT COUNT(*) FROM vw_LotNo WHERE SalesVNo = ? AND SessionID = ? AND Type = ?"),
                       {str("PV-12"), session, str("PURCHASE")}),
                 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM vw_LotNo WHERE SalesVNo = ?"), {str("PV-012")}), 0);
        auto sold =
            db::Recordset::open(str("SELECT * FROM vw_LotNo WHERE Type = 'SALES' ORDER BY OutQuantity"));
        // The sales come in order of quantity, 20, 30 and 50, so the values below are those of the
        // line with 20 and a weight of 800.
        QCOMPARE(sold.recordCount(), 3);
        QCOMPARE(sold.number(str("InQuantity")), 0.0);
        QCOMPARE(sold.number(str("OutWeight")), 800.0);
        QCOMPARE(sold.text(str("VehicleNo")), str("LHR-1"));
        QCOMPARE(sold.text(str("PartyTitle")), str("Akram Traders"));
    }

    // Every rule names a table and column that exist now, so the guard's count runs.
    void relationshipRulesNameExistingColumns() {
        auto rules = db::Recordset::open(str("SELECT * FROM TableRelationships"));
        QVERIFY(rules.recordCount() > 0);
        for (rules.moveFirst(); !rules.eof(); rules.moveNext()) {
            const QString table = rules.text(str("TableName"));
            // Table and key names are stored in capitals, and the lookup in
            // sessionRulesFindItsVouchers compares them in that form.
            QCOMPARE(table, table.toUpper());
            QCOMPARE(rules.text(str("PrimaryKey")), rules.text(str("PrimaryKey")).toUpper());
            QVERIFY(!rules.text(str("ErrorMessage")).isEmpty());
            // Table and column names cannot be bound as parameters, so they are placed in the text
            // and only the key value is bound.
            const QString sql = str("SELECT COUNT(*) AS Counter FROM %1 WHERE %2 = ?")
                                    .arg(rules.text(str("ForeignTableName")), rules.text(str("ForeignKey")));
            QCOMPARE(count(sql, {1}), 0);
        }
    }

    void sessionRulesFindItsVouchers() {
        const int session = addSessionRow(str("Session 2025"), true);
        addVoucher(session, str("CP-1"));
        auto rules = db::Recordset::open(str("SELECT ForeignTableName, ForeignKey FROM TableRelationships "
                                             "WHERE TableName = 'SESSIONINFO' AND PrimaryKey = 'SESSIONID'"));
        // Adds up the rows found through each rule, since several tables may refer to a session.
        qint64 hits = 0;
        for (rules.moveFirst(); !rules.eof(); rules.moveNext())
            hits += count(str("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                              .arg(rules.text(str("ForeignTableName")), rules.text(str("ForeignKey"))),
                          {session});
        // One voucher gives exactly one hit: a rule has to cover Voucher, and no two rules may
        // count the same row.
        QCOMPARE(hits, 1);
    }
};

// Runs the tests under QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestSchemaStep2)
#include "tst_schema_step2.moc"
