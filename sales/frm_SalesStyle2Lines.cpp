// The second sales layout's line entry with the lot look-up, its totals and charges, and its keys.
#include "sales/frm_SalesStyle2.h"

#include "documents/DocumentLists.h"
#include "documents/InvoiceFormHelp.h"
#include "documents/NetAndCash.h"
#include "frame/FormHelpers.h"
#include "frame/SearchLists.h"
#include "frame/UrduKeyboard.h"
#include "frame/core/Lookups.h"
#include "frame/forms/EntryForm.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "sales/core/LotLookup.h"
#include "sales/core/SalesEntry.h"
#include "sales/core/SalesEntry2.h"

#include <algorithm>

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace sales {

using documents::Picked;
using namespace documents::formhelp;

// ---- Lines ---------------------------------------------------------------------------------------

bool frm_SalesStyle2::validateLine() {
    const auto say = [](const char* text, const char* title, ui::MsgIcon icon, QWidget* focus) {
        ui::MsgBox(str(text), ui::MsgButtons::OK, icon, str(title));
        focusIfEnabled(focus);
        return false;
    };
    const auto product = chosenKey(m_product);
    if (!product)
        return say("Product Title is Missing", "Missing Information", ui::MsgIcon::Critical, m_product);
    if (!(number(m_quantity) > 0))
        return say("Product Quantity is Missing", "", ui::MsgIcon::Information, m_quantity);
    if (!(number(m_rate) > 0))
        return say("Product Rate is Missing", "Missing Informtion", ui::MsgIcon::Critical, m_rate);
    if (const auto tooLarge = documents::lineAmountRefused(stripLine().line, gridLines().size() + 1)) {
        showRefusal(*tooLarge);
        return false;
    }
    if (!frame::AppSettings.AllowDuplicateInSystemVouchers) {
        for (const SalesLine2& line : gridLines())
            if (line.line.itemId == *product)
                return say("This Product has Been Already Entered...", "Duplicate Dicouraged",
                           ui::MsgIcon::Information, m_product);
    }
    // The line goes in: the description names the invoice's bags and this line's vehicle.
    const Totals2 totals = computeTotals2(gridLines() << stripLine(), false, false);
    m_description->setText(salesDescription2(totals.lines.netQty, m_vehicle->text(),
                                             frame::AppSettings.ShowBUTitleAsCompanyName));
    return true;
}

SalesLine2 frm_SalesStyle2::stripLine() const {
    const documents::InvoiceLine line{chosenKey(m_product).value_or(0),
                                      m_productCode->text(),
                                      m_product->currentText(),
                                      number(m_quantity),
                                      number(m_weight),
                                      number(m_rate),
                                      typedMoney(m_amount),
                                      m_lotNo->text().trimmed()};
    return {line, chosenKey(m_supplier).value_or(0), m_vehicle->text().trimmed()};
}

QList<SalesLine2> frm_SalesStyle2::gridLines() const {
    return lineValues<SalesLine2>();
}

QStringList frm_SalesStyle2::stripCells() const {
    return cells2(stripLine());
}

QVariant frm_SalesStyle2::stripValue() const {
    return QVariant::fromValue(stripLine());
}

// The supplier and the vehicle stay for the next line of the same lot.
void frm_SalesStyle2::clearLine() {
    m_productCode->clear();
    frame::chooseQuietly(m_product, QVariant());
    for (QLineEdit* box : {m_lotNo, m_quantity, m_weight, m_rate, m_amount})
        box->clear();
}

bool frm_SalesStyle2::stripEmpty() const {
    return m_product->currentText().isEmpty() && m_amount->text().isEmpty() && m_rate->text().isEmpty() &&
           m_weight->text().isEmpty() && m_quantity->text().isEmpty() && m_productCode->text().isEmpty();
}

void frm_SalesStyle2::takeBackLine(const QStringList& cells) {
    const auto cell = [&](Col2 column) { return cells.value(int(column)); };
    const auto numeric = [&](Col2 column) { return db::leadingNumber(cell(column)); };
    const documents::InvoiceLine line{db::leadingKey(cell(Col2::ItemID)).value_or(0),
                                      cell(Col2::Code),
                                      cell(Col2::Title),
                                      numeric(Col2::Quantity),
                                      numeric(Col2::Weight),
                                      numeric(Col2::Rate),
                                      db::Currency::fromDouble(numeric(Col2::Amount)),
                                      cell(Col2::LotNo)};
    takeBack({cells, QVariant::fromValue(SalesLine2{line, db::leadingKey(cell(Col2::SupplierID)).value_or(0),
                                                    cell(Col2::VehicleNo)})});
}

void frm_SalesStyle2::takeBack(const frame::GridLine& taken) {
    const SalesLine2 line = taken.value.value<SalesLine2>();
    // The product's own handling writes its code and default rate; the line's rate then replaces it.
    m_product->setBoundText(line.line.itemId);
    m_quantity->setText(numberText(line.line.quantity));
    m_lotNo->setText(line.line.lot.trimmed());
    m_weight->setText(numberText(line.line.weight));
    m_rate->setText(numberText(line.line.rate));
    m_amount->setText(line.line.amount.toPlainString());
    // The supplier's code box follows only the user's choice, so it keeps what it showed.
    m_supplier->setBoundText(line.supplierId);
    m_vehicle->setText(line.vehicleNo.trimmed());
    QTimer::singleShot(0, this, [this] { focusIfEnabled(m_lotNo); });
}

db::Currency frm_SalesStyle2::cellAmount(const QString& text) const {
    return db::Currency::fromDouble(db::leadingNumber(text));
}

void frm_SalesStyle2::showGrossAndNet(db::Currency gross) {
    m_amounts->show(gross, documents::whole(gross - typedMoney(m_discount)));
}

void frm_SalesStyle2::totalsRecalculated() {
    const QList<SalesLine2> rows = gridLines();
    const Totals2 totals = computeTotals2(rows, entering(), chosenKey(m_broker).has_value());
    totalBox(0)->setText(numberText(totals.lines.netQty));
    totalBox(1)->setText(numberText(totals.lines.netWeight));
    showHeld(totalBox(2), m_totalValue, totals.lines.total);
    if (!entering()) {
        // A shown invoice keeps its stored amounts.
        m_amounts->showNetOfDiscount();
        return;
    }
    if (rows.isEmpty()) {
        // Without lines the amounts start again from nothing; the commission keeps its value.
        m_brokery->setText(str("0"));
        m_amounts->show(db::Currency(), db::Currency());
        return;
    }
    if (totals.lines.commission)
        m_commission->setText(totals.lines.commission->toPlainString());
    if (totals.brokery)
        m_brokery->setText(totals.brokery->toPlainString());
    chargesEdited();
}

void frm_SalesStyle2::productChosen() {
    const auto product = chosenKey(m_product);
    if (!product) {
        if (!m_productCode->hasFocus())
            m_productCode->clear();
        m_rate->setText(str("0"));
        return;
    }
    try {
        if (!m_productCode->hasFocus())
            m_productCode->setText(frame::GetProductCode(*product));
        m_rate->setText(numberText(lastRate(*product)));
    } catch (const db::DbError& e) {
        reportDbError(str("The product's rate could not be read."), e);
    }
    lineValuesEdited();
}

void frm_SalesStyle2::lineValuesEdited() {
    if (!entering())
        return;
    m_amount->setText(
        documents::lineAmount(number(m_quantity), number(m_weight), number(m_rate)).toPlainString());
}

// Brokery and freight stand outside the gross.
void frm_SalesStyle2::chargesEdited() {
    if (!entering())
        return;
    showGrossAndNet(
        grossOf(m_totalValue, {typedMoney(m_bardana), typedMoney(m_commission), typedMoney(m_tulai),
                               typedMoney(m_bhrti), typedMoney(m_loading), typedMoney(m_kraya)}));
}

// Enter in the lot box: the lot's newest purchase gives the line's supplier and vehicle, and the lot
// as the purchase wrote it (as the save stores it); an empty box looks nothing up.
void frm_SalesStyle2::lotLookup() {
    const QString lot = m_lotNo->text();
    if (lot.isEmpty())
        return;
    try {
        const std::optional<LotPurchase> found = newestLotPurchase(lot, chosenKey(m_product));
        const std::optional<qint64> supplier = found ? found->supplierId : std::nullopt;
        m_supplierCode->setText(supplier ? frame::GetPartyCode(*supplier) : QString());
        m_supplier->setBoundText(supplier ? QVariant(*supplier) : QVariant());
        m_vehicle->setText(found ? found->vehicleNo : QString());
        if (found)
            m_lotNo->setText(found->lotNo);
    } catch (const db::DbError& e) {
        reportDbError(str("The lot could not be looked up."), e);
    }
}

// ---- Keys ----------------------------------------------------------------------------------------

void frm_SalesStyle2::wireSignals() {
    watchKeys({sessionList(), m_businessUnit, m_date,         numberBox(),   m_partyCode,   m_party,
               m_billDate,    m_billNo,       m_supplierCode, m_supplier,    m_bilityNo,    m_employeeCode,
               m_employee,    m_vehicle,      m_broker,       m_description, m_productCode, m_product,
               m_lotNo,       m_quantity,     m_weight,       m_rate,        m_brokery,     m_bardana,
               m_commission,  m_tulai,        m_bhrti,        m_loading,     m_kraya,       m_discount,
               m_cash,        m_freight});
    refuseNonNumbers({numberBox(), m_billNo, m_quantity, m_weight, m_rate, m_brokery, m_bardana, m_commission,
                      m_tulai, m_bhrti, m_loading, m_kraya, m_discount, m_cash, m_freight});
    // After the base's Enter has moved on, a box may send the focus elsewhere.
    routeEnter(m_date, [this] { return m_productCode; });
    routeEnter(m_partyCode,
               [this] { return chosenKey(m_party) ? static_cast<QWidget*>(m_productCode) : m_party; });
    routeEnter(m_employeeCode,
               [this] { return chosenKey(m_employee) ? static_cast<QWidget*>(m_vehicle) : m_employee; });
    routeEnter(m_productCode,
               [this] { return chosenKey(m_product) ? static_cast<QWidget*>(m_lotNo) : m_product; });
    routeEnter(m_lotNo, [this] { return m_quantity; });
    documents::keepInStep(Picked::Party, m_partyCode, m_party);
    documents::keepInStep(Picked::Party, m_supplierCode, m_supplier);
    documents::keepInStep(Picked::Salesman, m_employeeCode, m_employee);
    // The product's own handling writes its code.
    documents::keepInStep(Picked::Product, m_productCode, m_product, false);
    connect(m_product, &QComboBox::currentIndexChanged, this, &frm_SalesStyle2::productChosen);
    for (QLineEdit* box : {m_quantity, m_weight, m_rate})
        connect(box, &QLineEdit::textEdited, this, &frm_SalesStyle2::lineValuesEdited);
    for (QLineEdit* box : {m_bardana, m_commission, m_tulai, m_bhrti, m_loading, m_kraya})
        connect(box, &QLineEdit::textEdited, this, &frm_SalesStyle2::chargesEdited);
}

bool frm_SalesStyle2::keyPressed(QWidget* control, QKeyEvent* key) {
    if (control == m_cash && cashTypesPast(m_cash, key))
        return true;
    // Under the Urdu switch the description box takes the Urdu letter of each typed key.
    if (control == m_description && frame::AppSettings.ShowBUTitleAsCompanyName &&
        frame::typeUrduKey(m_description, key))
        return true;
    if (handleSearchKey(control, key))
        return true;
    // Enter in the lot box looks the lot up; the focus goes on to the quantity (wireSignals).
    if (control == m_lotNo && frame::isEnter(key))
        lotLookup();
    return false;
}

// F1 in a code box opens its code list, F1 in a list (or Enter while it has no choice) its name list;
// F1 in an empty lot box lists the lots with something left, of the chosen product.
bool frm_SalesStyle2::handleSearchKey(QWidget* control, QKeyEvent* key) {
    const bool enter = frame::isEnter(key);
    const bool f1 = key->key() == Qt::Key_F1;
    if (!f1 && !enter)
        return false;
    const auto emptyCode = [](const QLineEdit* box) { return box->text().trimmed().isEmpty(); };
    if (f1 && control == m_lotNo) {
        if (emptyCode(m_lotNo)) {
            const auto product = chosenKey(m_product);
            frame::SearchLotNo(false, product ? QList<qint64>{*product} : QList<qint64>{});
            const QString chosen = searchChoice();
            if (!chosen.isEmpty())
                m_lotNo->setText(chosen);
        }
        return true;
    }
    for (auto [box, list] : {std::pair{m_partyCode, m_party}, std::pair{m_supplierCode, m_supplier}})
        if (f1 && control == box && emptyCode(box)) {
            documents::searchCode(Picked::Party, box, list);
            return true;
        }
    for (auto [list, box] : {std::pair{m_party, m_partyCode}, std::pair{m_supplier, m_supplierCode},
                             std::pair{m_broker, static_cast<QLineEdit*>(nullptr)}})
        if (control == list && (f1 || !chosenKey(list))) {
            documents::searchName(Picked::Party, list, box);
            if (enter) // Enter still moves on, as on any field
                QTimer::singleShot(0, this, [this, list] { frame::MoveFocus(this, list); });
            return true;
        }
    for (auto [kind, box, list] : {std::tuple{Picked::Salesman, m_employeeCode, m_employee},
                                   std::tuple{Picked::Product, m_productCode, m_product}})
        if (documents::searchKey(kind, box, list, control, f1))
            return true;
    // F1 in a code box that holds a code does nothing else.
    return f1 && (control == m_partyCode || control == m_supplierCode);
}

} // namespace sales
