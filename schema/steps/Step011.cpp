// Step 11: the group accounts a book needs before its first party or product: one General account
// for each party type the program looks up by title, and the stock account that products' accounts
// go under. An upgraded book keeps every account, type and setting it already has.
#include "schema/steps/Builder.h"

namespace schema::steps {

namespace {

struct GroupAccount {
    int no;
    const char* title;
    const char* type;
    int parent;
};

enum class Owner { PartyType, StockSetting };

// A General account on level 2 for its owner while the owner has none and neither the number nor the
// title is taken. The owner is pointed at the number first, and the account is made only for an owner
// that took it, so that a book never gets an account that nothing names.
void groupAccount(Builder& b, const GroupAccount& a, Owner owner) {
    const QString title = QString::fromLatin1(a.title);
    const QString free = QStringLiteral("NOT EXISTS (SELECT 1 FROM Accounts WHERE AccountNo = ? "
                                        "OR UPPER(AccountTitle) = UPPER(CAST(? AS VARCHAR(100)))) "
                                        "AND EXISTS (SELECT 1 FROM Accounts WHERE AccountNo = ?)");
    const QString insert = QStringLiteral(
        "INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, "
        "AccountLevel, Description, Discontinue, ReadOnly, ThroughSystemOnly) "
        "SELECT CAST(? AS INTEGER), CAST(? AS VARCHAR(100)), CAST(? AS VARCHAR(20)), 'General', "
        "CAST(? AS INTEGER), 2, '', 0, 1, 0 FROM SchemaVersion WHERE ");
    const QVariantList row{a.no, title, QString::fromLatin1(a.type), a.parent};
    const QVariantList freeParams{a.no, title, a.parent};
    if (owner == Owner::StockSetting) {
        b.add(QStringLiteral(
                  "UPDATE gen_AppConfig SET StockAccount = ? WHERE COALESCE(StockAccount, 0) = 0 AND ") +
                  free,
              QVariantList{a.no} + freeParams);
        b.add(insert + QStringLiteral("EXISTS (SELECT 1 FROM gen_AppConfig WHERE StockAccount = ?) AND ") +
                  free + QStringLiteral(" LIMIT 1"),
              row + QVariantList{a.no} + freeParams);
        return;
    }
    const QString typeOfTitle =
        QStringLiteral("UPPER(TRIM(PartyTypeTitle)) = UPPER(CAST(? AS VARCHAR(100)))");
    b.add(QStringLiteral("UPDATE gen_PartyTypesInfo SET AssociatedAccouunt = ? WHERE ") + typeOfTitle +
              QStringLiteral(" AND COALESCE(AssociatedAccouunt, 0) = 0 AND ") + free,
          QVariantList{a.no, title} + freeParams);
    b.add(insert +
              QStringLiteral("EXISTS (SELECT 1 FROM gen_PartyTypesInfo WHERE AssociatedAccouunt = ? AND ") +
              typeOfTitle + QStringLiteral(") AND ") + free + QStringLiteral(" LIMIT 1"),
          row + QVariantList{a.no, title} + freeParams);
}

} // namespace

std::vector<Statement> step011(db::Driver driver) {
    Builder b(driver);
    // Numbered after the roots' seeded children. Customers and parties of both kinds owe us, so they
    // sit under the assets; we owe suppliers.
    static const GroupAccount types[] = {{130000, "Customers", "ASSESTS", 100000},
                                         {140000, "Both", "ASSESTS", 100000},
                                         {210000, "Suppliers", "LIABILITIES", 200000}};
    for (const GroupAccount& a : types)
        groupAccount(b, a, Owner::PartyType);
    groupAccount(b, {150000, "Stock", "ASSESTS", 100000}, Owner::StockSetting);
    return b.take();
}

} // namespace schema::steps
