// The invoice window's line entry, its totals and charges, and its keys.
#include "documents/InvoiceForm.h"
#include "documents/InvoiceFormHelp.h"
#include "documents/NetAndCash.h"
#include "frame/UrduKeyboard.h"
#include "frame/core/Lookups.h"
#include "platform/db/Db.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace documents {

using namespace formhelp;

// ---- Lines ---------------------------------------------------------------------------------------

bool InvoiceForm::validateLine() {
    const InvoiceLine line = stripLine();
    // A copy of the grid's lines taken before the new one joins them. The rules compare the
    // strip's line with it, and the description below appends the line to it, so its text covers
    // the whole invoice as it is about to be.
    QList<InvoiceLine> all = gridLines();
    const LineRules rules{m_kind.oneProductOnAutoPost && frame::AppSettings.AutoProductPurchaseVoucherPost,
                          m_kind.layout.rateRequired, frame::AppSettings.AllowDuplicateInSystemVouchers};
    if (const auto refused = lineRefused(line, all, rules)) {
        // The refusal names its box by object name, so renaming the quantity box would stop a
        // refused quantity from being emptied.
        if (refused->focus == m_quantity->objectName())
            m_quantity->clear();
        showRefusal(*refused);
        return false;
    }
    // The line goes in: the invoice's description tells of it.
    if (m_kind.description)
        m_description->setText(
            m_kind.description(line, m_vehicle ? m_vehicle->text() : QString(), all << line));
    return true;
}

// The strip as one line, the single source for the check, the cells and the kept value. With no
// product chosen the key is 0. The amount is taken from its box, not worked out again, so an
// amount typed by hand stands.
InvoiceLine InvoiceForm::stripLine() const {
    return {chosenKey(m_product).value_or(0),
            m_productCode->text(),
            m_product->currentText(),
            number(m_quantity),
            number(m_weight),
            number(m_rate),
            db::Currency::fromDouble(number(m_amount)),
            m_lot ? m_lot->text().trimmed() : QString()};
}

QStringList InvoiceForm::stripCells() const {
    return invoiceCells(stripLine(), m_kind.layout.lotColumn);
}

QVariant InvoiceForm::stripValue() const {
    // Built from the same stripLine as the cells, so takeBack can later restore the line without
    // parsing texts.
    return QVariant::fromValue(stripLine());
}

void InvoiceForm::clearLine() {
    m_productCode->clear();
    frame::chooseQuietly(m_product, QVariant());
    // The lot box is null in a layout without lots, hence the test.
    for (QLineEdit* box : {m_lot, m_quantity, m_weight, m_rate, m_amount})
        if (box)
            box->clear();
}

bool InvoiceForm::stripEmpty() const {
    // These three count only where the layout sets takeBackNeedsValues. Without it, a strip
    // holding just a rate of "0", as productChosen leaves when no product is chosen, is still
    // empty; with it, that strip is not.
    const bool valuesEmpty =
        m_amount->text().isEmpty() && m_rate->text().isEmpty() && m_weight->text().isEmpty();
    return m_product->currentText().isEmpty() && (valuesEmpty || !m_kind.layout.takeBackNeedsValues) &&
           m_quantity->text().isEmpty() && m_productCode->text().isEmpty();
}

void InvoiceForm::takeBackLine(const QStringList& cells) {
    QList<InvoiceLine> read;
    readInvoiceLines({cells}, m_kind.layout.lotColumn, read);
    showInStrip(read.first());
}

void InvoiceForm::takeBack(const frame::GridLine& line) {
    showInStrip(line.value.value<InvoiceLine>());
}

void InvoiceForm::showInStrip(const InvoiceLine& line) {
    if (m_lot)
        m_lot->setText(line.lot.trimmed());
    m_productCode->setText(line.code);
    // The product is looked up by the line's code, not by the key the line carries.
    frame::chooseQuietly(m_product, frame::GetProductID(line.code.trimmed()));
    m_quantity->setText(numberText(line.quantity));
    m_weight->setText(numberText(line.weight));
    m_rate->setText(numberText(line.rate));
    // The line's own amount is put back as it was, not recomputed from quantity, weight and rate.
    m_amount->setText(line.amount.toPlainString());
}

db::Currency InvoiceForm::cellAmount(const QString& text) const {
    return db::Currency::fromDouble(db::leadingNumber(text));
}

Charges InvoiceForm::charges() const {
    return {typedMoney(m_bardana), typedMoney(m_commission), typedMoney(m_tulai), typedMoney(m_discount),
            m_keptCharges};
}

void InvoiceForm::totalsRecalculated() {
    const LineTotals totals = computeLineTotals(gridLines(), entering());
    totalBox(0)->setText(numberText(totals.netQty));
    totalBox(1)->setText(numberText(totals.netWeight));
    // Held before the gross is worked out, because chargesEdited later starts from m_totalValue
    // and doesn't sum the grid again.
    showHeld(totalBox(2), m_totalValue, totals.total);
    const bool fromLines = m_kind.layout.grossFromLines;
    if (!fromLines && !entering()) {
        // A shown invoice keeps its stored gross amount.
        m_amounts->showNetOfDiscount();
        return;
    }
    // Worked from the lines (in every mode where the layout says so); without a line both are 0 and
    // the commission stays.
    const bool any = grid()->rowCount() > 0;
    // Must come before the amounts are shown: charges() reads the commission from this box.
    if (any && totals.commission)
        m_commission->setText(totals.commission->toPlainString());
    m_amounts->show(any ? grossAndNet(totals.total, charges(), true) : GrossAndNet{});
}

void InvoiceForm::productChosen() {
    // Outside entry the stored rate must stay, so a choice made then changes nothing.
    if (!entering())
        return;
    // The product's picker writes its code.
    const auto product = chosenKey(m_product);
    if (!product) {
        m_rate->setText(str("0"));
        return;
    }
    try {
        m_rate->setText(numberText(m_kind.partyRate ? m_kind.partyRate(*product, chosenKey(m_party))
                                                    : m_kind.defaultRate(*product)));
    } catch (const db::DbError& e) {
        // The throw comes before setText, so the rate box keeps its earlier text and entry goes
        // on.
        reportDbError(str("The product's rate could not be read."), e);
    }
    if (m_kind.layout.choiceRecomputesAmount)
        lineValuesEdited();
}

// The rate is the chosen party's: a party chosen reads the product's rate again.
void InvoiceForm::partyChanged() {
    // This replaces a rate typed by hand in the strip; lines already in the grid keep theirs.
    if (entering() && chosenKey(m_product))
        productChosen();
}

void InvoiceForm::lineValuesEdited() {
    if (entering())
        m_amount->setText(lineAmount(number(m_quantity), number(m_weight), number(m_rate)).toPlainString());
}

void InvoiceForm::chargesEdited() {
    if (entering())
        m_amounts->show(grossAndNet(m_totalValue, charges(), false));
}

// ---- Keys ----------------------------------------------------------------------------------------

bool InvoiceForm::keyPressed(QWidget* control, QKeyEvent* key) {
    // Selected text counts as replaced: with 9 characters in the box, one more key is swallowed
    // (10 > 9), but with 2 of them selected it passes (9 - 2 + 1 = 8).
    if (control == m_cash && cashTypesPast(m_cash, key))
        return true;
    // typeUrduKey is tested last because it acts on the box, so it runs only when both the layout
    // and the setting ask for it.
    if (control == m_description && m_kind.layout.urduDescription &&
        frame::AppSettings.ShowBUTitleAsCompanyName && frame::typeUrduKey(m_description, key))
        return true;
    // Enter in the carrier's code: once more on from where the base's move left the focus, past the
    // carrier's list.
    if (control == m_transCode && frame::isEnter(key))
        QTimer::singleShot(0, this, [this] { frame::MoveFocus(this, focusWidget()); });
    // False leaves the key to the base. The queued move above relies on this: it runs after this
    // event, when focusWidget() is already the control the base moved to.
    return false;
}

} // namespace documents
