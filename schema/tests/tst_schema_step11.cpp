// The group accounts of the party types and the stock account: a new book has them under the right
// roots, and a book that stopped at step 10 keeps every account and setting it has, with nothing
// made twice.
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "schema/Schema.h"
#include "schema/Steps.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

using testsupport::count;

// The account each owner names: a party type by its title, or the stock account setting.
qint64 ownersAccount(const QString& owner) {
    if (owner == str("StockAccount"))
        return count(str("SELECT COALESCE(StockAccount, 0) FROM gen_AppConfig"));
    return count(
        str("SELECT COALESCE(AssociatedAccouunt, 0) FROM gen_PartyTypesInfo WHERE PartyTypeTitle = ?"),
        {owner});
}

// Every account as number, title, parent and nature, in number order.
QStringList chart() {
    QStringList rows;
    const auto rs = db::Recordset::open(
        str("SELECT AccountNo, AccountTitle, ParentAccount, AccountNature FROM Accounts ORDER BY AccountNo"));
    for (int i = 0; i < rs.recordCount(); ++i)
        rows << QStringList{rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(),
                            rs.at(i, 3).toString()}
                    .join(u' ');
    return rows;
}

} // namespace

class TestSchemaStep11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchemaBuiltHere();
    }
    void cleanupTestCase() { db::closeShared(); }

    // Each owner names its account; the accounts themselves are among the seed's.
    void newBookOwnersNameTheirAccounts_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("account");
        QTest::newRow("customers") << "Customers" << 130000;
        QTest::newRow("both") << "Both" << 140000;
        QTest::newRow("suppliers") << "Suppliers" << 210000;
        QTest::newRow("stock") << "StockAccount" << 150000;
    }
    void newBookOwnersNameTheirAccounts() {
        QFETCH(QString, owner);
        QFETCH(int, account);
        QCOMPARE(ownersAccount(owner), account);
    }

    void upgradeKeepsWhatTheBookHas_data() {
        QTest::addColumn<QStringList>("book");
        // What Customers, Both, Suppliers and the stock account setting name afterwards.
        QTest::addColumn<QList<int>>("accounts");
        QTest::addColumn<int>("added");
        QTest::newRow("nothing set") << QStringList{} << QList<int>{130000, 140000, 210000, 150000} << 4;
        QTest::newRow("a type and the stock set already")
            << QStringList{"INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, "
                           "ParentAccount, AccountLevel) VALUES (180000, 'Debtors', 'ASSESTS', 'General', "
                           "100000, 2), (190000, 'Goods', 'ASSESTS', 'General', 100000, 2)",
                           "UPDATE gen_PartyTypesInfo SET AssociatedAccouunt = 180000 WHERE PartyTypeTitle = "
                           "'Customers'",
                           "UPDATE gen_AppConfig SET StockAccount = 190000"}
            << QList<int>{180000, 140000, 210000, 190000} << 2;
        QTest::newRow("the number taken")
            << QStringList{"INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, "
                           "ParentAccount, AccountLevel) VALUES (130000, 'Loans', 'ASSESTS', 'General', "
                           "100000, 2)"}
            << QList<int>{0, 140000, 210000, 150000} << 3;
        QTest::newRow("the title taken, in another case")
            << QStringList{"INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, "
                           "ParentAccount, AccountLevel) VALUES (120005, 'STOCK', 'ASSESTS', 'Detail', "
                           "120000, 3), (220000, 'Suppliers', 'LIABILITIES', 'General', 200000, 2)"}
            << QList<int>{130000, 140000, 0, 0} << 2;
    }
    // What was there stays as it was; an owner whose number or title is taken stays without.
    void upgradeKeepsWhatTheBookHas() {
        QFETCH(QStringList, book);
        QFETCH(QList<int>, accounts);
        QFETCH(int, added);
        testsupport::openAtVersion(10);
        QCOMPARE(schema::storedVersion(db::shared()), 10);
        for (const QString& sql : book)
            db::exec(sql);
        const QStringList before = chart();

        schema::ensureCurrent(db::shared());
        QCOMPARE(schema::storedVersion(db::shared()), schema::currentVersion());
        const QStringList after = chart();
        for (const QString& row : before)
            QVERIFY2(after.contains(row), qPrintable(row));
        QCOMPARE(after.size(), before.size() + added);
        const QStringList owners{str("Customers"), str("Both"), str("Suppliers"), str("StockAccount")};
        for (int i = 0; i < owners.size(); ++i)
            QCOMPARE(ownersAccount(owners[i]), accounts[i]);
        // Every account made is one that an owner names.
        for (const QString& row : after)
            if (!before.contains(row))
                QVERIFY2(accounts.contains(row.section(u' ', 0, 0).toInt()), qPrintable(row));
    }
};

QTEST_MAIN(TestSchemaStep11)
#include "tst_schema_step11.moc"
