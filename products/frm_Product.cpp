/*
 * Runs the product window: a category combo filters the products, and the entry boxes edit one row
 * together with the title of its stock account. The account number comes from the record, a
 * proposal or a search, and each change of it reloads the title and withdraws the user's consent
 * to share an existing account. A save first passes the checks and entryRefusal(); writeWithin()
 * then repeats the account tests inside the transaction and makes, renames or removes the account
 * around the row. m_associate carries the consent into the insert, and m_leaving carries the old
 * account from the step before the row is written to the step after.
 */
#include "products/frm_Product.h"

#include "frame/SearchLists.h"
#include "frame/UrduKeyboard.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "ledger/core/OwnAccounts.h"
#include "platform/db/Currency.h"
#include "platform/db/Numbers.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "products/core/Catalogue.h"
#include "products/core/MasterRules.h"
#include "products/core/ProductRecords.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>

namespace products {

using frame::MessageIcon;
using frame::Refusal;

namespace {

frame::MasterSpec productSpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_ProductsInfo");
    m.key = QStringLiteral("ProductID");
    m.columns = {QStringLiteral("ProductID"),
                 QStringLiteral("ProductCode"),
                 QStringLiteral("ProductTitle"),
                 QStringLiteral("CategoryID"),
                 QStringLiteral("UnitID"),
                 QStringLiteral("Opening"),
                 QStringLiteral("UnitPrice"),
                 QStringLiteral("SalePrice"),
                 QStringLiteral("CalculateCommission"),
                 QStringLiteral("AssociatedAccouunt"),
                 QStringLiteral("Description"),
                 QStringLiteral("Discontinue")};
    // The id and the description have width 0: they travel with the row but are not shown.
    m.list = {{QStringLiteral("id"), 0, 1, QStringLiteral("ProductID")},
              {QStringLiteral("Code"), 1200, 4, QStringLiteral("ProductCode")},
              {QStringLiteral("Product Title"), 3200, 1, QStringLiteral("ProductTitle")},
              {QStringLiteral("Description"), 0, 1, QStringLiteral("Description")}};
    m.scrollRows = 11;
    m.highlightRow = true;
    m.lastRowAfterSave = true;
    // A product needs a category and a unit, so with either table empty there is nothing it could
    // be filed under.
    m.preconditions = {
        {QStringLiteral("gen_CategoryInfo"),
         QStringLiteral("No Product Category is Defined. Please First Make At least One Product Category.")},
        {QStringLiteral("gen_Units"),
         QStringLiteral("No Product Unit is Defined. Please First Make At least One Unit.")}};
    // The same column limits are used for the row as productTexts() gives to other callers.
    m.texts = productTexts();
    m.required = products::productRequired();
    return m;
}

// Digits with one decimal point after a digit, key by key.
class DecimalValidator : public QValidator {
public:
    using QValidator::QValidator;
    // There is no Intermediate answer: a key that breaks the form is refused at once. This works
    // because scaleTextAccepted() already accepts unfinished input such as "12." on the way to
    // "12.5".
    State validate(QString& input, int&) const override {
        return scaleTextAccepted(input) ? Acceptable : Invalid;
    }
};

// With nothing chosen, the result is a null that still has the integer type. A plain 0 would look
// like a key and be stored as one.
QVariant keyOrNull(const ui::DataCombo* combo) {
    const QVariant key = combo->boundText();
    return key.isNull() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(key.toLongLong());
}

// Both price columns are converted here, so they reach the database as currency values and not as
// raw doubles.
QVariant money(const QLineEdit* box) {
    return db::Currency::fromDouble(db::leadingNumber(box->text())).toSql();
}

} // namespace

// The window is the parent and so deletes the box. The object name has to match the focus name in
// the required-value lists and refusals, for example "txt_AccountNo".
QLineEdit* frm_Product::box(const char* name, int maxLength) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(maxLength);
    return b;
}

frm_Product::frm_Product(QWidget* parent)
    : MasterForm({QStringLiteral("frm_Product"), QStringLiteral("  * Products Information *"), 0, 0,
                  frame::FormSpec{}.flags, QStringLiteral("mnuGeneralProducts"),
                  QStringLiteral("img_Desktop1"), QStringLiteral("formGraphicsLarge2")},
                 productSpec(), parent) {
    makeNavigationButtons();
    m_category = new ui::DataCombo(this);
    m_category->setObjectName(QStringLiteral("dbc_Category"));
    m_code = box("txt_Code", 8);
    // A code is a whole number.
    m_code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*$")), m_code));
    m_commission = new QCheckBox(QStringLiteral("Calculate Commission"), this);
    m_commission->setObjectName(QStringLiteral("Chk_CalculateCommission"));
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_discontinue"));
    m_title = box("txt_Title", 100);
    m_unit = new ui::DataCombo(this);
    m_unit->setObjectName(QStringLiteral("dbc_Unit"));
    m_opening = box("txt_Opening", 9);
    // The quantity is shown from the record and is not typed here, yet `values` writes the Opening
    // column back from this box.
    m_opening->setReadOnly(true);
    m_price = box("txt_unitprice", 9);
    m_price->setValidator(new DecimalValidator(m_price));
    m_salePrice = box("txt_SPrice", 9);
    m_salePrice->setValidator(new DecimalValidator(m_salePrice));
    m_description = box("txt_description", 100);
    frame::makeUrduBox(m_description);
    m_account = box("txt_AccountNo", 10);
    m_account->setAlignment(Qt::AlignCenter);
    // The number is chosen, not typed: it arrives from the record, from entryOpened() or from the
    // search.
    m_account->setReadOnly(true);
    // A read-only box still receives key presses, which lets eventFilter() open the search on F1.
    m_account->installEventFilter(this);
    m_accountTitle = box("txt_CashAccountTitle", 100);
    m_accountTitle->setFont(QFont(QStringLiteral("Georgia"), 9, -1, true));
    m_search = makeButton(QStringLiteral("cmd_CashAccount"), QStringLiteral("..."));

    bindText(m_code, QStringLiteral("ProductCode"));
    bindText(m_title, QStringLiteral("ProductTitle"));
    bindText(m_opening, QStringLiteral("Opening"));
    bindText(m_price, QStringLiteral("UnitPrice"));
    bindText(m_salePrice, QStringLiteral("SalePrice"));
    bindText(m_description, QStringLiteral("Description"));
    // The account's title has no column in the product row and so no binding; the textChanged
    // handler below fills it whenever this number changes.
    bindText(m_account, QStringLiteral("AssociatedAccouunt"));
    bindCheck(m_commission, QStringLiteral("CalculateCommission"));
    bindCheck(m_discontinue, QStringLiteral("Discontinue"));
    addFilter(m_category);

    // Consent was given for one account, so another number withdraws it. If it stayed, a product
    // could be tied to an existing account the user was never asked about.
    connect(m_account, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_associate = false;
        m_accountTitle->setText(ledger::GetAccountTitle(db::leadingKey(text).value_or(0)));
    });
    // The account's title follows the product's title as the user types it.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Loading a record also changes the title box. Without the focus test, the product's title
        // could then replace an account title that differs from it.
        if (focusWidget() == m_title)
            m_accountTitle->setText(text);
    });
    connect(m_search, &QPushButton::clicked, this, [this] { chooseAccount(false); });
    // Text that matches no category does not refilter, so the products shown stay put while the
    // user is still typing a name.
    connect(m_category, &QComboBox::currentIndexChanged, this, [this] {
        if (activated() && m_category->matchedWithList())
            filterChanged();
    });

    const QString save = QStringLiteral("Save Validation");
    const auto accountNo = [this] { return db::leadingKey(m_account->text()).value_or(0); };
    // The tests that need no answer stand before the one that asks. An account named by the
    // configuration, a party, an employee or another product is refused by tieRefusal() first, so
    // the user is not asked to agree to a tie that cannot be made.
    checks = {requiredCheck(QStringLiteral("CategoryID")),
              requiredCheck(QStringLiteral("UnitID")),
              requiredCheck(QStringLiteral("ProductCode")),
              requiredCheck(QStringLiteral("ProductTitle")),
              requiredCheck(QStringLiteral("AssociatedAccouunt")),
              {[this] { return !m_accountTitle->text().trimmed().isEmpty(); },
               {QStringLiteral(" Please Enter The Product Stock Account Title "), save,
                MessageIcon::Information, QStringLiteral("txt_CashAccountTitle")}},
              {[this] { return !tieRefusal(); },
               {kStockAccountNamed, QStringLiteral("Saving Validation"), MessageIcon::Information,
                QStringLiteral("txt_AccountNo")}},
              // The answer No has been given by the user; nothing more to show.
              {[this] { return accountMayBeUsed(); }, {}}};
    const QString repeated = QStringLiteral("Repetation Discouraged");
    // Both tests build their value as `values` does, so a title is compared in the form in which
    // it would be stored.
    duplicates = {{QStringLiteral("ProductCode"),
                   [this] { return QVariant(db::leadingKey(m_code->text()).value_or(0)); },
                   false,
                   {QStringLiteral("Product Code Already Exists"), repeated, MessageIcon::Information,
                    QStringLiteral("txt_Code")}},
                  {QStringLiteral("ProductTitle"),
                   [this] { return QVariant(stored(m_title)); },
                   true,
                   {QStringLiteral("Product Title Already Exists"), repeated, MessageIcon::Information,
                    QStringLiteral("txt_Title")}}};
    // The account title is missing here because it belongs to the chart of accounts; writeWithin()
    // writes it through the ledger functions.
    values = {
        {QStringLiteral("ProductCode"),
         [this] { return QVariant(db::leadingKey(m_code->text()).value_or(0)); }},
        {QStringLiteral("ProductTitle"), [this] { return QVariant(stored(m_title)); }},
        {QStringLiteral("Opening"), [this] { return QVariant(db::leadingNumber(m_opening->text())); }},
        {QStringLiteral("UnitPrice"), [this] { return money(m_price); }},
        {QStringLiteral("SalePrice"), [this] { return money(m_salePrice); }},
        {QStringLiteral("CategoryID"), [this] { return keyOrNull(m_category); }},
        {QStringLiteral("UnitID"), [this] { return keyOrNull(m_unit); }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }},
        {QStringLiteral("CalculateCommission"),
         [this] { return QVariant(m_commission->isChecked() ? 1 : 0); }},
        {QStringLiteral("AssociatedAccouunt"),
         [accountNo] {
             // An empty box reads as 0 and is passed on as null, so the row does not name an
             // account 0 that the required rule is meant to catch.
             return accountNo() > 0 ? QVariant(accountNo()) : QVariant(QMetaType::fromType<qint64>());
         }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_description)); }}};

    layOut(QStringLiteral("Products Information "),
           {{QStringLiteral("lbl_Category"), QStringLiteral("Category :"), m_category},
            {QStringLiteral("lbl_Code"), QStringLiteral("P.Code :"), m_code},
            {QStringLiteral("lbl_Commission"), QString(), m_commission},
            {QStringLiteral("lbl_Title"), QStringLiteral("Product Title :"), m_title},
            {QStringLiteral("lbl_Unit"), QStringLiteral("In Units :"), m_unit},
            {QStringLiteral("lbl_Opening"), QStringLiteral("Stock Qty :"), m_opening},
            {QStringLiteral("lbl_UnitPrice"), QStringLiteral("Puch. Price :"), m_price},
            {QStringLiteral("lbl_SPrice"), QStringLiteral("Sale Price :"), m_salePrice},
            {QStringLiteral("lbl_Description"), QStringLiteral("Description :"), m_description},
            {QStringLiteral("lbl_AccountNo"), QStringLiteral("Ass. Account :"), m_account},
            {QStringLiteral("lbl_AccountTitle"), QString(), m_accountTitle}},
           {m_search, m_discontinue});
    // The commission tick box and the opening box (which takes no key) are no stops on the way.
    routeEnter(m_code, [this] { return m_title; });
    routeEnter(m_unit, [this] { return m_price; });
    routeEnter(m_accountTitle, [this] { return newButton(); });
}

bool frm_Product::loadFilters() {
    const db::Recordset units = allUnits();
    // Discontinued units are offered too, so that a product saved with one still shows it. The
    // first unit by title is preset.
    m_unit->setRows(units, QStringLiteral("UnitTitle"), QStringLiteral("UnitId"));
    if (!units.isEmpty())
        m_unit->setBoundText(units.at(0, QStringLiteral("UnitId")));
    const db::Recordset categories = activeCategories();
    {
        // Setting the rows and the bound key changes the current index, which would start
        // filterChanged() through the connection made in the constructor. With the signal held
        // back, the records are loaded once, by browse() below.
        const QSignalBlocker blocker(m_category);
        if (categories.isEmpty()) {
            m_category->clearRows();
            m_category->setEditText(QString());
        } else {
            m_category->setRows(categories, QStringLiteral("CategoryTitle"), QStringLiteral("CategoryID"));
            m_category->setBoundText(categories.at(0, QStringLiteral("CategoryID")));
        }
    }
    // Comes after the combo is filled, because browseWhere() takes its category from there.
    browse(frame::kNavNewest);
    return true;
}

// The navigator and the list show the same products of the category, discontinued ones too.
frame::BrowseCondition frm_Product::browseWhere() const {
    // A null key gives an empty condition, so with no category chosen the products of all
    // categories are shown. With category 3 chosen, the condition is "CategoryID = ?" with the
    // value 3.
    const QVariant category = m_category->boundText();
    if (category.isNull())
        return {};
    return {QStringLiteral("CategoryID = ?"), {category.toLongLong()}};
}

frame::ListQuery frm_Product::listQuery() const {
    // Takes the navigator's own condition, so the two cannot drift apart. Discontinue is selected
    // for refreshList(), although the list has no column for it.
    const frame::BrowseCondition where = browseWhere();
    return {QStringLiteral("SELECT ProductID, ProductCode, ProductTitle, Description, Discontinue "
                           "FROM gen_ProductsInfo") +
                (where.Text.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.Text) +
                QStringLiteral(" ORDER BY ProductCode"),
            where.Values};
}

// A discontinued product's row is in italics.
void frm_Product::refreshList() {
    // The base fills the grid first; the italics are then laid over the finished rows.
    MasterForm::refreshList();
    const frame::ListQuery query = listQuery();
    // The same query is run a second time, and its row r is matched to grid row r by position.
    // This holds because both use the same condition and the same order by code; a sort in the
    // grid alone would put the italics on the wrong rows.
    const db::Recordset rows = db::Recordset::open(query.sql, query.params);
    // Bounded by both counts, since a row may be added or removed by someone else between the two
    // reads.
    for (int r = 0; r < rows.recordCount() && r < grid()->rowCount(); ++r) {
        if (!db::toFlag(rows.at(r, QStringLiteral("Discontinue"))))
            continue;
        // A cell without an item is passed over.
        for (int c = 0; c < grid()->columnCount(); ++c)
            if (QTableWidgetItem* item = grid()->item(r, c)) {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
            }
    }
}

QWidget* frm_Product::entryFocus() const {
    return m_code;
}

void frm_Product::entryOpened(frame::RecordMode mode) {
    if (mode == frame::RecordMode::New) {
        // The highest code plus one is a proposal the user may overwrite; the duplicate test on
        // ProductCode covers a code taken in the meantime.
        m_code->setText(QString::number(nextProductCode()));
        const db::AccountNo next = ledger::GetNextProductAccountNo();
        // Without a number to propose, the box is left empty. The required check then stops the
        // save, and F1 opens the search, which eventFilter() allows on an empty box.
        m_account->setText(next > 0 ? QString::number(next) : QString());
    }
    // Setting a text equal to the present one emits no textChanged, so the consent of an earlier
    // entry has to be cleared here as well.
    m_associate = false;
}

void frm_Product::showRecord() {
    MasterForm::showRecord();
    // The unit combo is not bound to a column, so its key is taken from the current record by hand
    // after the base has filled the bound boxes.
    m_unit->setBoundText(navigation().Records.value(QStringLiteral("UnitID")));
}

void frm_Product::setFieldsEditable(bool editable) {
    MasterForm::setFieldsEditable(editable);
    // These three are not bound either and are switched here, in step with the bound boxes.
    m_unit->setEnabled(editable);
    m_search->setEnabled(editable);
    m_accountTitle->setEnabled(editable);
}

// A new product tied to an account that exists: the user says whether it may, once per save.
bool frm_Product::accountMayBeUsed() {
    // An edited product is not asked: tieRefusal() covers its change of account. Consent already
    // given for this number is not asked for again.
    if (mode() != frame::RecordMode::New || m_associate)
        return true;
    // A free number needs no consent, because the insert makes a new account under it.
    if (!ledger::AccountExists(db::leadingKey(m_account->text()).value_or(0)))
        return true;
    if (ui::MsgBox(kStockAccountTaken, ui::MsgButtons::YesNo, ui::MsgIcon::Question, {},
                   ui::MsgDefault::First) != ui::MsgResult::Yes)
        return false;
    // newAccount() hands this to createProductStockAccount(), which without it would refuse the
    // existing account with the same question.
    m_associate = true;
    return true;
}

frame::RefusalAnswer frm_Product::answerRefusal(const Refusal& refused) {
    // Covers a number that was free at the check but taken by the time of the insert. The refusal
    // is recognised by its message text, so both sides have to use the same constant.
    if (refused.message != kStockAccountTaken)
        return frame::RefusalAnswer::Show;
    // After No the save ends without a further message, since the user has just given the reason.
    if (ui::MsgBox(kStockAccountTaken, ui::MsgButtons::YesNo, ui::MsgIcon::Question, {},
                   ui::MsgDefault::First) != ui::MsgResult::Yes)
        return frame::RefusalAnswer::Quiet;
    // Set before the retry, so that the second insert ties the product to the account instead of
    // asking again.
    m_associate = true;
    return frame::RefusalAnswer::Retry;
}

// The account chosen for the product: a new product's that exists, or another than the stored one.
std::optional<Refusal> frm_Product::tieRefusal() const {
    const db::AccountNo number = db::leadingKey(m_account->text()).value_or(0);
    // A new product has no key yet and passes 0. A free number has nobody naming it as an account,
    // so there is nothing to test.
    if (mode() == frame::RecordMode::New)
        return ledger::AccountExists(number) ? stockAccountTieRefusal(0, number) : std::nullopt;
    const qint64 key = navigation().CurrentKey;
    // The stored account is read from the database and not from the box, so the comparison shows
    // whether the user has changed it: stored 501 and box 501 pass untested, while 502 goes
    // through the tie test.
    return retieStockAccount(key, storedStockAccount(key), number);
}

StockAccount frm_Product::newAccount() const {
    // The values fill StockAccount by position, so their order has to follow its fields. The
    // account takes over the product's description.
    return {db::leadingKey(m_account->text()).value_or(0),
            stored(m_accountTitle),
            stored(m_description),
            frame::AppSettings.SessionID,
            m_associate,
            stored(m_title)};
}

// The stock account's title may be held by no other account.
std::optional<Refusal> frm_Product::entryRefusal(frame::RecordMode mode) {
    // Gives the user the refusal before the write begins; createProductStockAccount() tests the
    // same again inside it.
    if (mode == frame::RecordMode::New)
        return newStockAccountRefusal(newAccount());
    // The account the update renames is the one the product is tied to by then.
    return stockAccountTitleRefusal(stored(m_accountTitle), db::leadingKey(m_account->text()).value_or(0),
                                    true, stored(m_title));
}

frame::WithinWrite frm_Product::writeWithin(frame::MasterWrite write) {
    // Each case returns a pair: the first function runs before the product row is written and the
    // second after it. They read the boxes when they run, so a retried save picks up the consent
    // given in between.
    switch (write) {
    case frame::MasterWrite::Insert:
        // There is no step before the row, because the account's stock opening needs the key the
        // insert gives.
        return {{}, [this](qint64 key) { return createProductStockAccount(key, newAccount()); }};
    case frame::MasterWrite::Update:
        return {[this](qint64 key) {
                    // Read before the row is written, because afterwards the row names the new
                    // account and the old number is gone. With 501 stored and 502 in the box,
                    // m_leaving is 501.
                    m_leaving = storedStockAccount(key);
                    return retieStockAccount(key, m_leaving, db::leadingKey(m_account->text()).value_or(0));
                },
                [this](qint64 key) -> std::optional<Refusal> {
                    // Read from the row just written, so the title test and the rename apply to
                    // the account the product really has now, 502 in that case.
                    const db::AccountNo own = storedStockAccount(key);
                    if (auto clash =
                            stockAccountTitleRefusal(stored(m_accountTitle), own, true, stored(m_title)))
                        return clash;
                    // The title and description are written even if the account stays the same,
                    // since this is how an edited title reaches the chart.
                    ledger::RenameOwnAccount(own, stored(m_accountTitle), stored(m_description));
                    // With 501 left for 502, the old account is offered for removal. If both
                    // numbers are equal, nothing happens.
                    leaveStockAccount(m_leaving, own);
                    return std::nullopt;
                }};
    case frame::MasterWrite::Delete:
        return {[this](qint64 key) -> std::optional<Refusal> {
                    // The deletion takes the account number away with the row, so it is kept for
                    // the step after. The stock openings go first, while the product they belong
                    // to still exists.
                    m_leaving = storedStockAccount(key);
                    removeStockOpenings(key);
                    return std::nullopt;
                },
                [this](qint64) -> std::optional<Refusal> {
                    // Waits until the row is gone, because until then the product itself still
                    // names the account.
                    ledger::RemoveOwnAccount(m_leaving);
                    return std::nullopt;
                }};
    }
    return {};
}

std::optional<Refusal> frm_Product::deleteRefusal(qint64 key) {
    // The title from the box is used just for the wording of the message; the account number is
    // read from the database.
    return productDeleteRefusal(key, m_accountTitle->text());
}

void frm_Product::chooseAccount(bool afterF1) {
    frame::SearchAccountTitle(0, {}, false, {});
    // An empty result means that nothing was chosen, and the box then keeps its number. A chosen
    // one is set as text, which loads its title and clears the consent through the textChanged
    // handler.
    const QString chosen = searchedValue();
    if (!chosen.isEmpty())
        m_account->setText(chosen);
    // After the search button the focus moves on in any case, provided the target is enabled.
    // After F1 it moves only if the account title is filled, so an abandoned search leaves the
    // user where they were.
    if (newButton()->isEnabled() && (!afterF1 || !m_accountTitle->text().trimmed().isEmpty()))
        newButton()->setFocus();
}

bool frm_Product::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_account && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // F1 searches only while the box is empty; with a number present the key goes on to the
        // base, and the search button is the way to change the account.
        if (key->key() == Qt::Key_F1 && m_account->isEnabled() && m_account->text().isEmpty()) {
            chooseAccount(true);
            // The key is used up here, so the box does not handle F1 as well.
            return true;
        }
    }
    // Other events go to the base class, so whatever it filters for its own controls still reaches
    // it.
    return MasterForm::eventFilter(watched, event);
}

} // namespace products
