/*
 * Checks the lookups that turn a typed code into a key, a key into its code or remarks, an account
 * number into a party and a product into its commission flag, all against a real database. Before
 * a test row runs, init fills a few tables and keeps the generated keys in a hash under readable
 * names. The data tables use those names, and the test bodies swap a name for its key when they
 * call or compare. A lookup that finds nothing must answer 0, an empty text or false.
 */
#include "frame/core/Lookups.h"
#include "platform/db/Db.h"
#include "tests/support/TestDb.h"

#include <QHash>
#include <QSqlDatabase>
#include <QtTest>

namespace {

qint64 insert(const QString& sql, const QVariantList& params) {
    return db::insertReturningId(sql, params);
}

} // namespace

// Qt Test builds a test's data rows before it calls init for them, so a data row cannot hold a
// generated key; it holds a name that is looked up in ids once the test body runs.
class TestLookups : public QObject {
    Q_OBJECT
    QHash<QString, qint64> ids; // fixture rows by name

private Q_SLOTS:
    // Runs before every data row, not once per test function. The schema must be open before the
    // first insert, and ids is emptied so that no earlier key can answer for a row of this run.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        ids.clear();
        // Region, area and sector form a chain: the area needs the region's key and the sectors
        // need the area's, so the inserts have to stay in this order.
        const qint64 region = insert(QStringLiteral("INSERT INTO gen_RegionInfo (RegionTitle) VALUES (?) "
                                                    "RETURNING RegionID"),
                                     {QStringLiteral("North")});
        const qint64 area =
            insert(QStringLiteral("INSERT INTO gen_AreaInfo (AreaTitle, RegionID) VALUES (?, ?) "
                                  "RETURNING AreaID"),
                   {QStringLiteral("City"), region});

        const QString party = QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AccountNo) "
                                             "VALUES (?, ?, ?) RETURNING PartyID");
        ids[QStringLiteral("party12")] = insert(party, {12, QStringLiteral("Karim Traders"), 200101});
        ids[QStringLiteral("partyGone")] = insert(party, {13, QStringLiteral("Gone Traders"), 200102});
        // Adding and then removing the party leaves a key that the database really gave out but
        // that has no row. Code 13 and account 200102 likewise become values that must find
        // nothing.
        db::exec(QStringLiteral("DELETE FROM gen_PartiesInfo WHERE PartyID = ?"),
                 {ids[QStringLiteral("partyGone")]});

        const QString employee = QStringLiteral(
            "INSERT INTO Employees (EmployeeCode, EmployeeName) VALUES (?, ?) RETURNING EmployeeID");
        ids[QStringLiteral("employee7")] = insert(employee, {7, QStringLiteral("Aslam")});

        const QString product = QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, "
                                               "CalculateCommission) VALUES (?, ?, ?) RETURNING ProductID");
        ids[QStringLiteral("product12")] = insert(product, {12, QStringLiteral("Rice"), 1});
        // A product text without a leading number counts as code 0. Only because this product
        // exists can the test tell that rule from a lookup that found nothing.
        ids[QStringLiteral("product0")] = insert(product, {0, QStringLiteral("Loose goods"), 0});

        ids[QStringLiteral("carrier41")] = insert(
            QStringLiteral(
                "INSERT INTO gen_CarrierInfo (CarrierCode, CarrierTitle, ServiceCompany, ContactPerson) "
                "VALUES (?, ?, ?, ?) RETURNING TransporterID"),
            {41, QStringLiteral("Khan Transport"), QStringLiteral("Khan"), QStringLiteral("Aslam")});
        // Sector keys are given here, not generated, so keyToText can use 3 and 4 as constants.
        // The description is the text the lookup returns, not the title.
        db::exec(QStringLiteral("INSERT INTO gen_SectorInfo (SectorID, SectorTitle, AreaID, Description) "
                                "VALUES (?, ?, ?, ?)"),
                 {3, QStringLiteral("Mandi"), area, QString::fromUtf8("منڈی")});
        // A NULL of string type: this sector exists but has no text to show, unlike a key with no
        // sector at all.
        db::exec(QStringLiteral("INSERT INTO gen_SectorInfo (SectorID, SectorTitle, AreaID, Description) "
                                "VALUES (?, ?, ?, ?)"),
                 {4, QStringLiteral("Bazaar"), area, QVariant(QMetaType(QMetaType::QString))});
        // No account is inserted in this fixture: 120001 must already be there once the schema is
        // open, and this only gives it a description.
        db::exec(QStringLiteral("UPDATE Accounts SET Description = ? WHERE AccountNo = ?"),
                 {QString::fromUtf8("نقد"), 120001});
    }

    void codeToKey_data() {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("row"); // fixture row expected; empty for 0
        QTest::newRow("party found") << "party"
                                     << "12"
                                     << "party12";
        QTest::newRow("party empty code") << "party"
                                          << ""
                                          << "";
        QTest::newRow("party not a number") << "party"
                                            << "abc"
                                            << "";
        QTest::newRow("party deleted") << "party"
                                       << "13"
                                       << "";
        QTest::newRow("employee found") << "employee"
                                        << "7"
                                        << "employee7";
        QTest::newRow("employee empty code") << "employee"
                                             << ""
                                             << "";
        QTest::newRow("employee unknown") << "employee"
                                          << "8"
                                          << "";
        // A carrier's code is a whole number as a party's is: a text that is none names no carrier.
        QTest::newRow("carrier found") << "carrier"
                                       << " 41 "
                                       << "carrier41";
        QTest::newRow("carrier empty code") << "carrier"
                                            << ""
                                            << "";
        // Texts that a lenient conversion could take for a number, such as digits with a letter
        // after them or an exponent. The last two are whole numbers above 2147483647, the largest
        // signed 32-bit value.
        for (const char* typed : {"A", "7x", "1e3", "41.0", "'", "12345678901", "2147483648"})
            QTest::addRow("carrier code %s", typed) << "carrier" << typed << "";
        // 2147483660 is 2147483648 + 12, so a conversion that dropped the high bit would arrive at
        // 12 and find party12 by mistake.
        QTest::newRow("party code past the column's range") << "party"
                                                            << "2147483660"
                                                            << "";
        QTest::newRow("product found") << "product"
                                       << "12"
                                       << "product12";
        QTest::newRow("product leading number") << "product"
                                                << "12abc"
                                                << "product12";
        QTest::newRow("product no number: code 0") << "product"
                                                   << "abc"
                                                   << "product0";
        // Neither cut to 12 nor rounded to 13. Product 12 exists, so cutting would give a key
        // where 0 is expected.
        QTest::newRow("product fraction names none") << "product"
                                                     << "12.5"
                                                     << "";
        QTest::newRow("product unknown") << "product"
                                         << "99"
                                         << "";
        // Past the key columns' 32 bits: names none on either database, never a server's error.
        for (const char* typed : {"2147483648", "99999999999999"})
            for (const char* lookup : {"party", "employee", "carrier", "product"})
                QTest::addRow("%s code %s", lookup, typed) << lookup << typed << "";
    }
    void codeToKey() {
        QFETCH(QString, lookup);
        QFETCH(QString, code);
        QFETCH(QString, row);
        qint64 found = -1;
        // A name that matches none of the first three goes to the product lookup, so a new lookup
        // needs a branch of its own.
        if (lookup == QLatin1String("party"))
            found = frame::GetPartyID(code);
        else if (lookup == QLatin1String("employee"))
            found = frame::GetEmployeeID(code);
        else if (lookup == QLatin1String("carrier"))
            found = frame::GetTransporterID(code);
        else
            found = frame::GetProductID(code);
        // An empty name means no match, reported as 0. The hash also gives 0 for a name it lacks,
        // so a row's name must be spelt exactly as in init.
        QCOMPARE(found, row.isEmpty() ? 0 : ids.value(row));
    }

    void keyToText_data() {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("row"); // fixture row, or "zero" / "partyGone" for a key without a row
        QTest::addColumn<QString>("expected");
        QTest::newRow("party code") << "partyCode"
                                    << "party12"
                                    << "12";
        QTest::newRow("party code of 0") << "partyCode"
                                         << "zero"
                                         << "";
        QTest::newRow("party code of a deleted party") << "partyCode"
                                                       << "partyGone"
                                                       << "";
        QTest::newRow("employee code") << "employeeCode"
                                       << "employee7"
                                       << "7";
        QTest::newRow("employee code of 0") << "employeeCode"
                                            << "zero"
                                            << "";
        QTest::newRow("carrier code") << "carrierCode"
                                      << "carrier41"
                                      << "41";
        QTest::newRow("carrier code of 0") << "carrierCode"
                                           << "zero"
                                           << "";
        QTest::newRow("product code") << "productCode"
                                      << "product12"
                                      << "12";
        QTest::newRow("product code of 0") << "productCode"
                                           << "zero"
                                           << "";
        QTest::newRow("sector title") << "sector"
                                      << "sector3" << QString::fromUtf8("منڈی");
        QTest::newRow("sector without a title") << "sector"
                                                << "sector4"
                                                << "";
        QTest::newRow("sector missing") << "sector"
                                        << "zero"
                                        << "";
        QTest::newRow("account title") << "account"
                                       << "cash" << QString::fromUtf8("نقد");
        QTest::newRow("account without a title") << "account"
                                                 << "assets"
                                                 << "";
        QTest::newRow("account missing") << "account"
                                         << "zero"
                                         << "";
        QTest::newRow("account past 32 bits") << "account"
                                              << "past32"
                                              << "";
    }
    void keyToText() {
        QFETCH(QString, lookup);
        QFETCH(QString, row);
        QFETCH(QString, expected);
        // Keys that do not depend on what the database generates. They are tried before ids, so a
        // fixture row must not reuse one of these names.
        const QHash<QString, qint64> fixed{
            {QStringLiteral("zero"), 0},        {QStringLiteral("sector3"), 3},
            {QStringLiteral("sector4"), 4},     {QStringLiteral("cash"), 120001},
            {QStringLiteral("assets"), 100000}, {QStringLiteral("past32"), 99999999999999}};
        const qint64 key = fixed.contains(row) ? fixed.value(row) : ids.value(row);
        QString found;
        if (lookup == QLatin1String("partyCode"))
            found = frame::GetPartyCode(key);
        else if (lookup == QLatin1String("employeeCode"))
            found = frame::GetEmployeeCode(key);
        else if (lookup == QLatin1String("carrierCode"))
            found = frame::GetCarrierCode(key);
        else if (lookup == QLatin1String("productCode"))
            found = frame::GetProductCode(key);
        else if (lookup == QLatin1String("sector"))
            found = frame::GetSectorRemarks(key);
        else
            found = frame::GetAccountRemarks(key);
        // QString treats a null and an empty string as equal, so this does not tell which of the
        // two a lookup returned.
        QCOMPARE(found, expected);
    }

    void partyByAccount() {
        QCOMPARE(frame::GetPartyIDByAccount(200101), ids.value(QStringLiteral("party12")));
        QCOMPARE(frame::GetPartyIDByAccount(200102), 0); // its party was deleted
        QCOMPARE(frame::GetPartyIDByAccount(0), 0);
        QCOMPARE(frame::GetPartyIDByAccount(99999999999999), 0);
    }

    // The flag is read by key, not by code. Key 0 has no product and answers false, just as a
    // product whose flag is 0 does.
    void calculateCommission() {
        QVERIFY(frame::GetCalculateCommission(ids.value(QStringLiteral("product12"))));
        QVERIFY(!frame::GetCalculateCommission(ids.value(QStringLiteral("product0"))));
        QVERIFY(!frame::GetCalculateCommission(0));
    }

    // A missing key gives an empty text, but a failing query must throw: swallowing the error
    // would make a broken database look like a sector without a description.
    void databaseErrorsReachTheCaller() {
        // The view has to go first: a database that tracks dependencies, as PostgreSQL does,
        // refuses to drop a table that a view still uses.
        db::exec(QStringLiteral("DROP VIEW vw_PartiesInfo")); // it reads the sectors
        db::exec(QStringLiteral("DROP TABLE gen_SectorInfo"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, frame::GetSectorRemarks(3));
    }
};

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
