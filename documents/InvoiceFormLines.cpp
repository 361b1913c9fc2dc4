// The invoice window's line entry, its totals and charges, and its keys.
#include "documents/InvoiceForm.h"
#include "documents/InvoiceFormHelp.h"
#include "frame/FormHelpers.h"
#include "frame/UrduKeyboard.h"
#include "frame/core/Lookups.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace documents {

using namespace formhelp;

// ---- Lines ---------------------------------------------------------------------------------------

bool InvoiceForm::validateLine() {
    const auto say = [this](const char* text, const char* title, ui::MsgIcon icon, QWidget* focus) {
        ui::MsgBox(str(text), ui::MsgButtons::OK, icon, str(title));
        focusIfEnabled(focus);
        return false;
    };
    const auto product = chosenKey(m_product);
    if (m_kind.oneProductOnAutoPost && frame::AppSettings.AutoProductPurchaseVoucherPost &&
        grid()->rowCount() > 0)
        return say("You Can Purchase Only One Product In One Voucher", "", ui::MsgIcon::Information, nullptr);
    if (!product)
        return say(" Product Title is Missing", "Missing Information", ui::MsgIcon::Critical, m_product);
    if (!(number(m_quantity) > 0)) {
        m_quantity->clear();
        return say("Product Quantity is Missing", "", ui::MsgIcon::Information, m_quantity);
    }
    if (m_kind.layout.rateRequired && !(number(m_rate) > 0))
        return say("Product Rate is Missing", "Missing Informtion", ui::MsgIcon::Critical, m_rate);
    QList<InvoiceLine> all = gridLines();
    if (!frame::AppSettings.AllowDuplicateInSystemVouchers) {
        for (const InvoiceLine& line : all)
            if (line.itemId == *product)
                return say("This Product has Been Already Entered...", "Duplicate Dicouraged",
                           ui::MsgIcon::Information, m_product);
    }
    // The line goes in: the invoice's description tells of it.
    if (m_kind.description) {
        const InvoiceLine line = stripLine();
        m_description->setText(
            m_kind.description(line, m_vehicle ? m_vehicle->text() : QString(), all << line));
    }
    return true;
}

InvoiceLine InvoiceForm::stripLine() const {
    return {chosenKey(m_product).value_or(0),
            m_productCode->text(),
            m_product->currentText(),
            number(m_quantity),
            number(m_weight),
            db::Currency::fromDouble(number(m_rate)),
            db::Currency::fromDouble(number(m_amount)),
            m_lot ? m_lot->text().trimmed() : QString()};
}

QStringList InvoiceForm::stripCells() const {
    return invoiceCells(stripLine(), m_kind.layout.lotColumn);
}

void InvoiceForm::clearLine() {
    m_productCode->clear();
    {
        const QSignalBlocker block(m_product);
        m_product->setBoundText(QVariant());
    }
    for (QLineEdit* box : {m_lot, m_quantity, m_weight, m_rate, m_amount})
        if (box)
            box->clear();
}

bool InvoiceForm::stripEmpty() const {
    const bool valuesEmpty =
        m_amount->text().isEmpty() && m_rate->text().isEmpty() && m_weight->text().isEmpty();
    return m_product->currentText().isEmpty() && (valuesEmpty || !m_kind.layout.takeBackNeedsValues) &&
           m_quantity->text().isEmpty() && m_productCode->text().isEmpty();
}

void InvoiceForm::takeBackLine(const QStringList& cells) {
    QList<InvoiceLine> read;
    readInvoiceLines({cells}, m_kind.layout.lotColumn, read);
    const InvoiceLine& line = read.first();
    if (m_lot)
        m_lot->setText(line.lot.trimmed());
    m_productCode->setText(line.code);
    {
        const QSignalBlocker block(m_product);
        m_product->setBoundText(frame::GetProductID(line.code.trimmed()));
    }
    m_quantity->setText(numberText(line.quantity));
    m_weight->setText(numberText(line.weight));
    m_rate->setText(line.rate.toPlainString());
    m_amount->setText(line.amount.toPlainString());
}

db::Currency InvoiceForm::cellAmount(const QString& text) const {
    return db::Currency::fromDouble(db::leadingNumber(text));
}

namespace {

db::Currency typedMoney(const QLineEdit* box) {
    return db::Currency::fromDouble(number(box));
}

} // namespace

void InvoiceForm::totalsRecalculated() {
    const LineTotals totals = computeLineTotals(gridLines(), entering());
    totalBox(0)->setText(numberText(totals.netQty));
    totalBox(1)->setText(numberText(totals.netWeight));
    showHeld(totalBox(2), m_totalValue, totals.total);
    if (m_kind.layout.grossFromLines) {
        showGrossFromLines(totals);
        return;
    }
    if (!entering()) {
        // A shown invoice keeps its stored gross amount.
        showHeld(m_net, m_netValue, m_grossValue - typedMoney(m_discount));
        return;
    }
    if (totals.commission)
        m_commission->setText(totals.commission->toPlainString());
    const db::Currency gross =
        whole(totals.total + typedMoney(m_bardana) + typedMoney(m_commission) + typedMoney(m_tulai));
    showHeld(m_gross, m_grossValue, gross);
    showHeld(m_net, m_netValue, whole(gross - typedMoney(m_discount)));
}

void InvoiceForm::showGrossFromLines(const LineTotals& totals) {
    const bool any = grid()->rowCount() > 0;
    if (any && totals.commission)
        m_commission->setText(totals.commission->toPlainString());
    const db::Currency gross =
        any ? whole(totals.total + typedMoney(m_bardana) + typedMoney(m_commission) + typedMoney(m_tulai))
            : db::Currency();
    showHeld(m_gross, m_grossValue, gross);
    showHeld(m_net, m_netValue, any ? whole(gross - typedMoney(m_discount)) : db::Currency());
}

void InvoiceForm::productChosen() {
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
        reportDbError(str("The product's rate could not be read."), e);
    }
    if (m_kind.layout.choiceRecomputesAmount)
        lineValuesEdited();
}

// The rate is the chosen party's: a party chosen reads the product's rate again.
void InvoiceForm::partyChanged() {
    if (entering() && chosenKey(m_product))
        productChosen();
}

void InvoiceForm::lineValuesEdited() {
    if (!entering())
        return;
    m_amount->setText(lineAmount(number(m_quantity), number(m_weight), number(m_rate)).toPlainString());
}

void InvoiceForm::chargesEdited() {
    if (!entering())
        return;
    const db::Currency gross =
        m_totalValue + typedMoney(m_bardana) + typedMoney(m_commission) + typedMoney(m_tulai);
    showHeld(m_gross, m_grossValue, gross);
    showHeld(m_net, m_netValue, gross - typedMoney(m_discount));
}

void InvoiceForm::discountEdited() {
    if (!entering())
        return;
    showHeld(m_net, m_netValue, m_grossValue - typedMoney(m_discount));
}

// The cash follows the net amount for the cash party, and never stays above it.
void InvoiceForm::netChanged() {
    if (entering())
        cashFollowsNet(m_cash, m_cashValue, m_netValue, chosenKey(m_party) == frame::AppSettings.CashPartyID);
}

void InvoiceForm::cashEdited() {
    cashTyped(m_cash, m_cashValue, m_net, m_netValue);
}

// ---- Keys ----------------------------------------------------------------------------------------

bool InvoiceForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        if (handleKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
            return true;
    forgetUnmatchedText(watched, event);
    return DocumentForm::eventFilter(watched, event);
}

bool InvoiceForm::handleKey(QWidget* control, QKeyEvent* key) {
    for (QLineEdit* box : {numberBox(), m_billNo, m_quantity, m_weight, m_rate, m_bardana, m_commission,
                           m_tulai, m_discount, m_cash, m_freight})
        if (control == box && refusesNumberKey(box, key))
            return true;
    if (control == m_cash && cashTypesPast(m_cash, key))
        return true;
    if (control == m_description && m_kind.layout.urduDescription &&
        frame::AppSettings.ShowBUTitleAsCompanyName && frame::typeUrduKey(m_description, key))
        return true;
    if (m_kind.layout.salesmanWritesDescription &&
        ((control == m_employee && !key->text().isEmpty()) ||
         (control == m_employeeCode && frame::isEnter(key) && chosenKey(m_employee))))
        m_description->setText(documentKind(m_kind.kind).descriptionPrefix + numberText(number(numberBox())));
    // After the base's Enter has moved on, a box may send the focus elsewhere (the code boxes' pickers
    // route their own).
    if (!frame::isEnter(key))
        return false;
    const auto then = [this](QWidget* target) {
        QTimer::singleShot(0, this, [target] { focusIfEnabled(target); });
    };
    if (control == m_party && !m_kind.partyEnterToDate)
        then(m_vehicle);
    else if (control == m_transCode)
        // Once more on from where the base's move left the focus: past the carrier's list.
        QTimer::singleShot(0, this, [this] { frame::MoveFocus(this, focusWidget()); });
    else if (control == m_vehicle)
        then(m_productCode);
    return false;
}

} // namespace documents
