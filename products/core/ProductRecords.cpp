/*
 * Reads and writes what surrounds a product row: pick lists, the next code, the stock account and
 * the delete guards. A function returning an optional Refusal answers nothing when the step may go
 * on, and the first reason found otherwise. An account number of 0 or less means that there is no
 * account. createProductStockAccount() ties the tests together: an existing account goes through
 * the tie test, a free number through the new-account test, and only then are the account and the
 * stock opening written.
 */
#include "products/core/ProductRecords.h"

#include "frame/core/AppSettings.h"
#include "frame/core/MasterRecords.h"
#include "ledger/core/AccountRecords.h"
#include "ledger/core/OwnAccounts.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"

namespace products {

using frame::MessageIcon;
using frame::Refusal;

namespace {

using db::sql;

// A null result becomes 0, which the account functions below read as no account.
qint64 number(const char* text, const QVariantList& params = {}) {
    const QVariant value = db::scalar(sql(text), params);
    return value.isNull() ? 0 : value.toLongLong();
}

// Read afresh at each call, so a changed configuration counts at once, even between the window's
// check and the insert.
db::AccountNo configuredStockAccount() {
    return number("SELECT StockAccount FROM gen_AppConfig");
}

} // namespace

const QString kStockAccountNamed = QStringLiteral(
    "This Account is Already Used in the Configuration or by another Party, Product or Employee. "
    "Please Select Another Account for This Product....");

const QString kStockAccountTaken = QStringLiteral("Current Account No. is Already Available In Accounts, Do "
                                                  "You Want To Associate This Product To Current Account");

db::Recordset activeCategories() {
    return db::Recordset::open(sql("SELECT CategoryID, CategoryTitle FROM gen_CategoryInfo "
                                   "WHERE Discontinue = 0 ORDER BY CategoryTitle"));
}

db::Recordset allUnits() {
    return db::Recordset::open(sql("SELECT UnitId, UnitTitle FROM gen_Units ORDER BY UnitTitle"));
}

const QList<frame::TextColumn>& productTexts() {
    static const QList<frame::TextColumn> texts{
        {sql("ProductTitle"), 100, sql("Product Title"), sql("txt_Title")},
        {sql("Description"), 100, sql("Description"), sql("txt_description")}};
    return texts;
}

qint64 nextProductCode() {
    return frame::nextNumber(QStringLiteral("gen_ProductsInfo"), QStringLiteral("ProductCode"));
}

std::optional<Refusal> newStockAccountRefusal(const StockAccount& account) {
    // A taken number is no refusal here, because createProductStockAccount() then ties the product
    // to that account instead of making one.
    if (account.number <= 0 || ledger::AccountExists(account.number))
        return std::nullopt;
    if (!ledger::IsGeneralAccount(configuredStockAccount()))
        return Refusal{
            QStringLiteral("The Stock Products Account of the Configuration is Not a General Account, "
                           "So the Product's Account Can Not be Made Under It...."),
            QStringLiteral("Save Validation"), MessageIcon::Information, QStringLiteral("txt_AccountNo")};
    // Passes false for `stored`, because the account does not exist yet and so has no title of its
    // own in the chart.
    return stockAccountTitleRefusal(account.title, account.number, false, account.productTitle);
}

std::optional<Refusal> stockAccountTieRefusal(qint64 productId, db::AccountNo account) {
    if (account <= 0)
        return std::nullopt;
    // The product's own row is left out of the last count, because inside the insert that row
    // already names the account. For product 7 and account 501, another product naming 501 refuses
    // the tie, while row 7 itself does not.
    if (ledger::AccountNamedByConfiguration(account) ||
        number("SELECT COUNT(*) FROM gen_PartiesInfo WHERE AccountNo = ?", {account}) > 0 ||
        number("SELECT COUNT(*) FROM Employees WHERE AccountNo = ?", {account}) > 0 ||
        number("SELECT COUNT(*) FROM gen_ProductsInfo WHERE AssociatedAccouunt = ? AND ProductID <> ?",
               {account, productId}) > 0)
        return Refusal{kStockAccountNamed, QStringLiteral("Saving Validation"), MessageIcon::Information,
                       QStringLiteral("txt_AccountNo")};
    return std::nullopt;
}

std::optional<Refusal> createProductStockAccount(qint64 productId, const StockAccount& account) {
    if (account.number <= 0)
        return std::nullopt;
    // Asked again inside the insert, since the number may have been free when the window checked
    // it. An existing account is left as it is: no account and no stock opening row are written
    // for it.
    if (ledger::AccountExists(account.number)) {
        // This refusal is a question. The window puts it to the user and, on Yes, saves again with
        // `associate` set, which leads to the tie test below.
        if (!account.associate)
            return Refusal{kStockAccountTaken, {}, MessageIcon::Question, {}};
        return stockAccountTieRefusal(productId, account.number);
    }
    // The refusals come before the first write, so a refused call leaves nothing of its own
    // behind.
    if (auto refused = newStockAccountRefusal(account))
        return refused;
    // The parent is the stock account as stored now, as the proposal read it.
    ledger::CreateOwnAccount(
        {account.number, account.title, account.description, configuredStockAccount(), account.sessionId});
    // The row starts at 0 in the session of the insert; productDeleteRefusal() counts openings
    // other than 0, so this row alone does not keep the product from being deleted.
    db::exec(sql("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal) VALUES (?, ?, 0)"),
             {account.sessionId, productId});
    return std::nullopt;
}

std::optional<Refusal> stockAccountTitleRefusal(const QString& title, db::AccountNo number, bool stored,
                                                const QString& productTitle) {
    // The length and NUL test comes first, so the chart is not searched for a title it could not
    // hold.
    if (auto refused = frame::textRefusal(
            {{sql("AccountTitle"), 100, sql("Stock Account Title"), sql("txt_CashAccountTitle")}},
            {{sql("AccountTitle"), title.trimmed()}}))
        return refused;
    // Spaces at the ends and letter case are ignored: the account title "rice " counts as named
    // after the product "Rice", and the focus goes to txt_Title, where the user would change both.
    const bool named = title.trimmed().compare(productTitle.trimmed(), Qt::CaseInsensitive) == 0;
    return ledger::AccountTitleRefusal(
        title, number, stored, named ? QStringLiteral("txt_Title") : QStringLiteral("txt_CashAccountTitle"));
}

std::optional<Refusal> retieStockAccount(qint64 productId, db::AccountNo stored, db::AccountNo now) {
    // An unchanged account is not tested again, so a product can still be saved when something
    // else has come to name its account since.
    return now == stored ? std::nullopt : stockAccountTieRefusal(productId, now);
}

void leaveStockAccount(db::AccountNo stored, db::AccountNo now) {
    // Without this test, saving a product that keeps its account would ask for the removal of the
    // account it still uses.
    if (stored != now)
        ledger::RemoveOwnAccount(stored);
}

db::AccountNo storedStockAccount(qint64 productId) {
    // Gives 0 for a product whose account column is null.
    return number("SELECT AssociatedAccouunt FROM gen_ProductsInfo WHERE ProductID = ?", {productId});
}

std::optional<Refusal> productDeleteRefusal(qint64 productId, const QString& accountTitle) {
    const QString title = QStringLiteral("Delete Confirmation");
    // With no account (0) the two account tests are skipped, but the stock openings and the sales
    // lines are still looked up by product.
    const db::AccountNo account = storedStockAccount(productId);
    if (account > 0 && ledger::AccountHasVoucherLines(account))
        return Refusal{QStringLiteral("This Product Stock Account is Used in Accounts Vouchers..."),
                       title,
                       MessageIcon::Critical,
                       {}};
    if (number("SELECT COUNT(*) FROM StockBalances WHERE ProductID = ? AND OpeningBal <> 0", {productId}) > 0)
        return Refusal{
            // Both values go into one arg() call, which fills the places in a single pass, so an
            // account title that itself contains "%1" is shown as it stands.
            QStringLiteral("Information.....!  This Product Stock Account (%1 - %2)  Have Some Opening "
                           "Stock. So! Please First Delete its Opening Stock from Stock Opening "
                           "Balances Form and Then Try Again Later..... ")
                .arg(QString::number(account), accountTitle.trimmed()),
            title,
            MessageIcon::Critical,
            {}};
    // An opening balance of its stock account keeps the product too: removing the product would
    // leave that balance on an account nobody owns.
    if (account > 0 && ledger::AccountHasOpening(account))
        return Refusal{
            QStringLiteral("Information.....!  This Product Stock Account (%1 - %2)  Have Some Opening "
                           "Balance. So! Please First Delete its Opening Balance from Accounts Opening "
                           "Balances Form and Then Try Again Later..... ")
                .arg(QString::number(account), accountTitle.trimmed()),
            title,
            MessageIcon::Critical,
            {}};
    // Sales lines name the product itself, so they keep it even when its account has neither
    // postings nor an opening.
    if (number("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE ProductID = ?", {productId}) > 0)
        return Refusal{
            QStringLiteral("This Product is Used in System Vouchers..."), title, MessageIcon::Critical, {}};
    return std::nullopt;
}

void removeStockOpenings(qint64 productId) {
    db::exec(sql("DELETE FROM StockBalances WHERE ProductID = ?"), {productId});
}

} // namespace products
