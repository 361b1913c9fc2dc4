#pragma once
// The invoice window, first layout, of every invoice kind (purchase, sale): the document form base
// with the invoice's header, product lines sold by count or weight, charges, discount, freight and
// cash, saved and posted through the document store in one transaction. A kind is an InvoiceKind:
// its specs, texts, series, posting and hooks.
#include "documents/InvoiceKind.h"
#include "documents/KindForm.h"
#include "documents/core/InvoiceAmounts.h"

class QDateEdit;
class QLineEdit;

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
}

namespace documents {

class NetAndCash;

class InvoiceForm : public KindForm {
    Q_OBJECT
public:
    // Prints (or previews) the shown invoice in the chosen style.
    void PrintInvoice();

protected:
    InvoiceForm(InvoiceKind kind, QWidget* parent);

    bool keyPressed(QWidget* control, QKeyEvent* key) override;

    bool validateLine() override;
    QStringList stripCells() const override;
    QVariant stripValue() const override;
    void clearLine() override;
    bool stripEmpty() const override;
    void takeBackLine(const QStringList& cells) override;
    void takeBack(const frame::GridLine& line) override;
    db::Currency cellAmount(const QString& text) const override;
    void totalsRecalculated() override;

    frame::BrowseQuery browseQuery() const override;
    void clearHeader() override;
    void showHeader() override;
    void newRecordDefaults() override;
    QWidget* newRecordFocus() const override;
    void printDocument() override { PrintInvoice(); }

private:
    QWidget* buildHeader();
    QList<frame::StripField> buildStrip();
    QWidget* buildCharges();
    void bindFields();
    void wireSignals();
    void makePickers();
    void fillLists() override;
    void productChosen();
    void lineValuesEdited();
    void chargesEdited();
    // The charges as typed.
    Charges charges() const;
    // The entry on screen; `unread` takes the first grid line that could not be read back.
    InvoiceEntry entry(std::optional<frame::Refusal>* unread = nullptr) const;
    // The grid's lines (`unread` takes the first whose rate money can't hold), and the strip's.
    QList<InvoiceLine> gridLines(std::optional<frame::Refusal>* unread = nullptr) const;
    InvoiceLine stripLine() const;
    void showInStrip(const InvoiceLine& line);
    void partyChanged();
    void arrangeDescription();
    WriteRequest writeRequest() const override;
    std::variant<frame::Refusal, Draft> draft(bool update) const override;

    InvoiceKind m_kind;

    // Header.
    ui::DataCombo* m_businessUnit = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_partyCode = nullptr;
    ui::DataCombo* m_party = nullptr;
    QLineEdit* m_vehicle = nullptr;
    QLineEdit* m_customerName = nullptr;
    QLineEdit* m_transCode = nullptr;
    ui::DataCombo* m_transporter = nullptr;
    QLineEdit* m_employeeCode = nullptr;
    ui::DataCombo* m_employee = nullptr;
    QDateEdit* m_billDate = nullptr;
    QLineEdit* m_billNo = nullptr;
    QLineEdit* m_bilityNo = nullptr;
    QLineEdit* m_description = nullptr;
    // Line strip.
    QLineEdit* m_productCode = nullptr;
    ui::DataCombo* m_product = nullptr;
    QLineEdit* m_lot = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_weight = nullptr;
    QLineEdit* m_rate = nullptr;
    QLineEdit* m_amount = nullptr;
    // Charges and net amounts.
    QLineEdit* m_bardana = nullptr;
    QLineEdit* m_commission = nullptr;
    QLineEdit* m_tulai = nullptr;
    QLineEdit* m_gross = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_net = nullptr;
    QLineEdit* m_cash = nullptr;
    QLineEdit* m_freight = nullptr;
    // The party, salesman, carrier and product code boxes with their lists.
    frame::CodePicker* m_partyPicker = nullptr;
    frame::CodePicker* m_employeePicker = nullptr;
    frame::CodePicker* m_transporterPicker = nullptr;
    frame::CodePicker* m_productPicker = nullptr;
    // The gross, net and cash held for the save, and the lines' total: the save writes these, never
    // the boxes' text.
    NetAndCash* m_amounts = nullptr;
    db::Currency m_totalValue;
    db::Currency m_keptCharges; // the layout's keptGrossCharges of the shown document, summed
};

} // namespace documents
