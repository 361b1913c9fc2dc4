// The daily sales summary window's product lines, credit sales, totals and balance, and its keys.
#include "documents/DocumentLists.h"
#include "documents/InvoiceFormHelp.h"
#include "frame/FormHelpers.h"
#include "frame/core/Lookups.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "trading/frm_DSR.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace trading {

using documents::Picked;
using namespace documents::formhelp;

namespace {

// Moves product lines between the entry strip and the base's grid, credit sales between their
// boxes and their own grid, and keeps the amounts that follow from both. The base drives the
// product side through the overrides; the credit side is driven from the signals and keys wired
// here. Amounts run in one direction, total to gross to net to balance, and each step reads the
// held value of the one before it, so the earlier step has to be refreshed first. Checks stop at
// the first fault, show a message, put the focus on the box concerned and return false.
bool say(const char* text, const char* title, ui::MsgIcon icon, QWidget* focus) {
    ui::MsgBox(str(text), ui::MsgButtons::OK, icon, str(title));
    focusIfEnabled(focus);
    return false;
}

} // namespace

// ---- Product lines ---------------------------------------------------------------------------------

bool frm_DSR::validateLine() {
    const auto product = chosenKey(m_product);
    if (!product)
        return say(" Product Title is Missing", "Missing Information", ui::MsgIcon::Critical, m_product);
    // Written as "not above 0", so zero and negative quantities are refused too. The box is
    // emptied here, while a refused amount below stays as typed.
    if (!(number(m_quantity) > 0)) {
        m_quantity->clear();
        return say("Product Quantity is Missing", "", ui::MsgIcon::Information, m_quantity);
    }
    if (!(number(m_amount) > 0))
        return say("Product Amount is Missing", "Missing Informtion", ui::MsgIcon::Critical, m_amount);
    // Unless the setting allows duplicates, a product may stand on one line only. Lines are
    // compared by item id, so a different title or code text doesn't get the same product in
    // twice.
    if (!frame::AppSettings.AllowDuplicateInSystemVouchers) {
        for (const SummaryLine& line : gridSummaryLines())
            if (line.itemId == *product)
                return say("This Product has Been Already Entered...", "Duplicate Dicouraged",
                           ui::MsgIcon::Information, m_product);
    }
    return true;
}

SummaryLine frm_DSR::stripLine() const {
    // An item id of 0 stands for no product chosen, the case validateLine refuses.
    return {chosenKey(m_product).value_or(0), m_productCode->text(), m_product->currentText(),
            number(m_quantity), typedMoney(m_amount)};
}

QList<SummaryLine> frm_DSR::gridSummaryLines() const {
    return lineValues<SummaryLine>();
}

QStringList frm_DSR::stripCells() const {
    return summaryCells(stripLine());
}

QVariant frm_DSR::stripValue() const {
    // takeBack unwraps this same SummaryLine type. If the two differed, QVariant::value would
    // quietly give back an empty line.
    return QVariant::fromValue(stripLine());
}

void frm_DSR::clearLine() {
    m_productCode->clear();
    frame::chooseQuietly(m_product, QVariant());
    m_quantity->clear();
    m_amount->clear();
}

bool frm_DSR::stripEmpty() const {
    // The texts are tested, not their numbers, so a typed 0 still counts as something in the
    // strip.
    return m_product->currentText().isEmpty() && m_amount->text().isEmpty() && m_quantity->text().isEmpty() &&
           m_productCode->text().isEmpty();
}

void frm_DSR::takeBackLine(const QStringList& cells) {
    // Rebuilds the line from the text of its cells, for a caller that has no stored value;
    // takeBack uses the value itself. An item id that can't be read becomes 0.
    showInStrip({db::leadingKey(cells.value(int(LineCol::ItemID))).value_or(0),
                 cells.value(int(LineCol::Code)), cells.value(int(LineCol::Title)),
                 db::leadingNumber(cells.value(int(LineCol::Quantity))),
                 db::Currency::fromString(cells.value(int(LineCol::Amount)))});
}

void frm_DSR::takeBack(const frame::GridLine& line) {
    showInStrip(line.value.value<SummaryLine>());
}

void frm_DSR::showInStrip(const SummaryLine& line) {
    m_productCode->setText(line.code);
    // The product is looked up by the line's trimmed code; the line's item id and title play no
    // part in the choice.
    frame::chooseQuietly(m_product, frame::GetProductID(line.code.trimmed()));
    m_quantity->setText(numberText(line.quantity));
    m_amount->setText(line.amount.toPlainString());
}

// ---- Credit sales ----------------------------------------------------------------------------------

// A credit sale is kept as values on its row's first cell; the cells only show it.
constexpr int kCreditValueRole = Qt::UserRole + 1;

// Gives exactly one entry for each row, in row order. A row without a first cell yields an empty
// sale instead of being skipped, because creditGridClicked uses the row number as an index into
// this list.
QList<CreditSale> frm_DSR::credits() const {
    QList<CreditSale> all;
    for (int r = 0; r < m_creditGrid->rowCount(); ++r) {
        const QTableWidgetItem* item = m_creditGrid->item(r, 0);
        all << (item ? item->data(kCreditValueRole).value<CreditSale>() : CreditSale());
    }
    return all;
}

void frm_DSR::appendCredit(const CreditSale& sale) {
    const QStringList cells = creditCells(sale);
    const int row = m_creditGrid->rowCount();
    m_creditGrid->insertRow(row);
    // Stops at the shorter of the cells and the columns, so neither list is read past its end.
    for (int c = 0; c < cells.size() && c < m_creditGrid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // Each header item carries its column's alignment as an int under Qt::UserRole, which is
        // why the sale itself is kept under the next role.
        if (const QTableWidgetItem* head = m_creditGrid->horizontalHeaderItem(c))
            item->setTextAlignment(Qt::Alignment(head->data(Qt::UserRole).toInt()));
        // The whole sale goes on column 0, the one cell credits() reads. A row added without it
        // would count as an empty sale in the total.
        if (c == 0)
            item->setData(kCreditValueRole, QVariant::fromValue(sale));
        // The table takes ownership of the item and deletes it with the row.
        m_creditGrid->setItem(row, c, item);
    }
}

bool frm_DSR::validateCreditSale() {
    const auto party = chosenKey(m_party);
    if (!party)
        return say(" Party Name is Missing", "Missing Information", ui::MsgIcon::Critical, m_party);
    if (!(number(m_csAmount) > 0))
        return say("Party Credit Amount is Missing", "", ui::MsgIcon::Information, m_csAmount);
    // The same rule as for products, by party id. A row clicked back into the boxes has already
    // left the grid, so its party can be added again.
    if (!frame::AppSettings.AllowDuplicateInSystemVouchers) {
        for (const CreditSale& sale : credits())
            if (sale.partyId == *party)
                return say("This Party Name has Been Already Entered...", "Duplicate Dicouraged",
                           ui::MsgIcon::Information, m_party);
    }
    return true;
}

void frm_DSR::addCreditSale() {
    if (!validateCreditSale())
        return;
    // The bill number is turned into a number and back to text, so the sale holds the number's
    // form and not the typed one.
    appendCredit({0, chosenKey(m_party).value_or(0), m_partyCode->text(), m_party->currentText(),
                  numberText(number(m_csBillNo)), typedMoney(m_csAmount), m_csDescription->text().trimmed()});
    // The boxes are cleared only after the sale is in the grid, since they are its source.
    computeCreditTotal();
    clearCreditSale();
    focusIfEnabled(m_partyCode);
}

void frm_DSR::clearCreditSale() {
    m_partyCode->clear();
    frame::chooseQuietly(m_party, QVariant());
    for (QLineEdit* box : {m_csAmount, m_csBillNo, m_csDescription})
        box->clear();
}

void frm_DSR::creditGridClicked(int row) {
    if (!entering())
        return;
    // Taking a row up overwrites the boxes, so a party or an amount still waiting there stops it.
    if (!m_party->currentText().isEmpty() || !m_csAmount->text().isEmpty()) {
        ui::MsgBox(str("Please... First Clear the above Entry"), ui::MsgButtons::OK,
                   ui::MsgIcon::Information);
        return;
    }
    if (row < 0 || row >= m_creditGrid->rowCount())
        return;
    // A copy, taken before removeRow deletes the cell that stores the sale.
    const CreditSale sale = credits().at(row);
    m_partyCode->setText(sale.code);
    frame::chooseQuietly(m_party, sale.partyId);
    m_csBillNo->setText(numberText(db::leadingNumber(sale.billNo)));
    m_csAmount->setText(sale.amount.toPlainString());
    m_csDescription->setText(sale.description);
    // From here the sale exists only in the boxes: adding it again puts it back as the last row,
    // and clearing the boxes drops it.
    m_creditGrid->removeRow(row);
    computeCreditTotal();
}

// ---- Totals and balance ------------------------------------------------------------------------------

void frm_DSR::computeCreditTotal() {
    // No call to showBalance is needed: the text change of m_creditTotal triggers it through the
    // connection made in wireSignals.
    showHeld(m_creditTotal, m_creditValue, trading::computeCreditTotal(credits()));
}

// What the credit sales and the cash leave of the net amount; a summary saves only at 0.
void frm_DSR::showBalance() {
    // With net 2000, credit 1500 and cash 500 the balance is 0. With credit 1200 it is 300, still
    // to be accounted for; below 0, cash and credit exceed the net.
    showHeld(m_balance, m_balanceValue, m_netValue - (m_creditValue + typedMoney(m_cash)));
}

void frm_DSR::totalsRecalculated() {
    const SummaryTotals t = computeSummaryTotals(gridSummaryLines(), number(m_bardana), number(m_commission),
                                                 number(m_tulai), number(m_discount));
    // Refreshed whether or not an entry is under way, because chargesEdited builds the gross on
    // this held total.
    showHeld(m_total, m_totalValue, t.total);
    // A summary shown keeps its stored gross, and the net its discount leaves of it.
    if (entering()) {
        showHeld(m_gross, m_grossValue, t.gross);
        showHeld(m_net, m_netValue, t.net);
    }
    // With no line left the balance keeps what it showed; the save refuses an empty summary anyway.
    if (grid()->rowCount() > 0)
        showBalance();
}

void frm_DSR::chargesEdited() {
    if (!entering())
        return;
    // For example, total 2000 with bardana 50 and no other charge gives gross 2050; a discount of
    // 50 then leaves net 2000. The gross must be set first, as the net is taken from its held
    // value.
    showHeld(m_gross, m_grossValue,
             m_totalValue + typedMoney(m_bardana) + typedMoney(m_commission) + typedMoney(m_tulai));
    showHeld(m_net, m_netValue, m_grossValue - typedMoney(m_discount));
    showBalance();
}

void frm_DSR::discountChanged() {
    // Runs in every mode, also when code fills the discount box. It uses the gross held at that
    // moment, so the gross has to be in place before the discount for this net to come out right.
    showHeld(m_net, m_netValue, m_grossValue - typedMoney(m_discount));
    showBalance();
}

void frm_DSR::cashEdited() {
    // Comes before the balance, which reads the cash box again and so works with whatever this
    // call leaves in it.
    cashTyped(m_cash, m_netValue);
    showBalance();
}

// ---- Signals and keys ----------------------------------------------------------------------------------

void frm_DSR::wireSignals() {
    watchKeys({sessionList(),  m_businessUnit, m_date,        numberBox(),   m_billDate, m_billNo,
               m_employeeCode, m_employee,     m_description, m_productCode, m_product,  m_quantity,
               m_amount,       m_partyCode,    m_party,       m_csBillNo,    m_csAmount, m_csDescription,
               m_bardana,      m_commission,   m_tulai,       m_discount,    m_cash});
    refuseNonNumbers({numberBox(), m_billNo, m_quantity, m_partyCode, m_csBillNo, m_csAmount, m_bardana,
                      m_commission, m_tulai, m_discount, m_cash});
    // After the base's Enter has moved on, a box may send the focus elsewhere.
    routeEnter(m_employeeCode,
               [this] { return chosenKey(m_employee) ? static_cast<QWidget*>(m_description) : m_employee; });
    // The choice is tested when Enter is handled, not when the route is set up: a known code leads
    // on to the quantity, an unknown one to the product list.
    routeEnter(m_productCode,
               [this] { return chosenKey(m_product) ? static_cast<QWidget*>(m_quantity) : m_product; });
    routeEnter(numberBox(), [this] { return goButton(); });
    documents::keepInStep(Picked::OtherParty, m_partyCode, m_party);
    documents::keepInStep(Picked::Salesman, m_employeeCode, m_employee);
    documents::keepInStep(Picked::Product, m_productCode, m_product);
    // textEdited fires for typing only, so filling these boxes from code doesn't work out the
    // gross anew.
    for (QLineEdit* box : {m_bardana, m_commission, m_tulai})
        connect(box, &QLineEdit::textEdited, this, &frm_DSR::chargesEdited);
    // textChanged also fires when code sets the text, so the net follows the discount of a summary
    // being shown.
    connect(m_discount, &QLineEdit::textChanged, this, &frm_DSR::discountChanged);
    connect(m_cash, &QLineEdit::textEdited, this, &frm_DSR::cashEdited);
    // This box is written by code, for which textEdited would never fire; textChanged is what
    // carries credit changes to the balance.
    connect(m_creditTotal, &QLineEdit::textChanged, this, &frm_DSR::showBalance);
    connect(m_addCredit, &QPushButton::clicked, this, &frm_DSR::addCreditSale);
    connect(m_clearCredit, &QPushButton::clicked, this, &frm_DSR::clearCreditSale);
    connect(m_creditGrid, &QTableWidget::cellClicked, this, &frm_DSR::creditGridClicked);
    connect(m_tabs, &QTabWidget::tabBarClicked, this, [this](int page) {
        // The zero timer lets the click finish first, so the focus is set after the page has
        // changed.
        QTimer::singleShot(0, this,
                           [this, page] { focusIfEnabled(page == 0 ? m_productCode : m_partyCode); });
    });
}

bool frm_DSR::keyPressed(QWidget* control, QKeyEvent* key) {
    // Search keys go first, so Enter in a list without a choice can open its name list instead of
    // moving on.
    if (handleSearchKey(control, key))
        return true;
    if (!frame::isEnter(key))
        return false;
    // After the base's Enter has moved on: the credit sale is added, or the cash typed leads to the
    // credit sales' page.
    if (control == m_csDescription) {
        QTimer::singleShot(0, this, &frm_DSR::addCreditSale);
    } else if (control == m_cash && !m_cash->text().trimmed().isEmpty()) {
        // An empty cash box leaves the page as it is. The page turns at once, but the focus waits
        // for the timer, or the base's own move would take it away.
        m_tabs->setCurrentIndex(1);
        QTimer::singleShot(0, this, [this] { focusIfEnabled(m_partyCode); });
    }
    // False even when something was scheduled above, so the base still does its usual Enter step.
    return false;
}

// F1 in an empty code box opens its code list, F1 in a list (or Enter while it has no choice) its
// name list; the credit parties' name list leaves the cash party out.
bool frm_DSR::handleSearchKey(QWidget* control, QKeyEvent* key) {
    const bool enter = frame::isEnter(key);
    const bool f1 = key->key() == Qt::Key_F1;
    if (!f1 && !enter)
        return false;
    for (const auto& [kind, box, list] : {std::tuple{Picked::OtherParty, m_partyCode, m_party},
                                          std::tuple{Picked::Salesman, m_employeeCode, m_employee},
                                          std::tuple{Picked::Product, m_productCode, m_product}})
        if (documents::searchKey(kind, box, list, control, f1))
            return true;
    return false;
}

} // namespace trading
