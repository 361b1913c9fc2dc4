#pragma once
// What the product window reads and writes besides its own row: its lists, the code a new product
// gets, the product's stock account with its zero openings, and the delete guards. Nothing here asks
// the user. Database errors reach the caller.
#include "frame/core/MasterRecords.h"
#include "frame/core/Refusal.h"
#include "platform/db/Keys.h"
#include "platform/db/Recordset.h"

#include <optional>

namespace products {

db::Recordset activeCategories(); // CategoryID, CategoryTitle
db::Recordset allUnits();         // UnitId, UnitTitle, discontinued ones too

// What the row's text columns take.
const QList<frame::TextColumn>& productTexts();

// The highest code of every product plus one; 1 for the first.
qint64 nextProductCode();

struct StockAccount {
    db::AccountNo number = 0;
    QString title;
    QString description;
    int sessionId = 0;
    bool associate = false; // the user agreed to tie the product to an account that exists
    QString productTitle;   // where the refusal of a taken title puts the focus
};

// Why the product's stock account may not take `title`: too long for the chart or holding a NUL, or
// another account holds it. `number` is a new
// product's account (made only while free) or, `stored`, a saved product's. The focus goes to the
// product's title when the account is named after it, else to the account title box.
std::optional<frame::Refusal> stockAccountTitleRefusal(const QString& title, db::AccountNo number,
                                                       bool stored, const QString& productTitle);

// Why a new stock account may not be made under this number: the configured stock account is not
// a General account, or another account holds the title. Nothing while the number is taken (the
// product is then tied to that account) or not above 0.
std::optional<frame::Refusal> newStockAccountRefusal(const StockAccount& account);

// Why the product (0: a new one) may not be tied to this existing account: a configuration setting,
// a party, an employee or another product names it already.
std::optional<frame::Refusal> stockAccountTieRefusal(qint64 productId, db::AccountNo account);
extern const QString kStockAccountNamed;

// Inside the product's insert: the stock account under the configured stock account, its zero
// opening and the product's zero stock opening, unless the product is tied to an existing account.
// A number taken since the user was asked answers kStockAccountTaken and writes nothing, and so
// does what newStockAccountRefusal() or stockAccountTieRefusal() refuses.
std::optional<frame::Refusal> createProductStockAccount(qint64 productId, const StockAccount& account);
extern const QString kStockAccountTaken;

// Inside the product's update, around its row: the account it is tied to now may be tied (before),
// and the account it leaves goes, when the program made it and nothing names it any more (after).
std::optional<frame::Refusal> retieStockAccount(qint64 productId, db::AccountNo stored, db::AccountNo now);
void leaveStockAccount(db::AccountNo stored, db::AccountNo now);

db::AccountNo storedStockAccount(qint64 productId);

// Postings on its account, a stock opening in any session, a document line.
std::optional<frame::Refusal> productDeleteRefusal(qint64 productId, const QString& accountTitle);
// Inside the delete, before the product row goes: its stock openings of every session.
void removeStockOpenings(qint64 productId);

} // namespace products
