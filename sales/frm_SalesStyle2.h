#pragma once
// The sales invoice, second layout: every line names its lot, and the lot its supplier and vehicle;
// one broker per invoice with his brokery outside the gross, and the Bhrti, Loading and Kraya charges
// inside it. A window of the document family: the document form base with the one store adapter
// over the document writer, the sales kind's posting and print.
#include "documents/KindForm.h"

#include <memory>

class QDateEdit;
class QLineEdit;

namespace documents {
class NetAndCash;
}

namespace ui {
class DataCombo;
}

namespace sales {

class Cls_Sales2;
struct SalesEntry2;
struct SalesLine2;

class frm_SalesStyle2 : public documents::KindForm {
    Q_OBJECT
public:
    explicit frm_SalesStyle2(QWidget* parent = nullptr);
    ~frm_SalesStyle2() override;

    // Prints (or previews) the shown invoice in the chosen style.
    void PrintInvoice();

protected:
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
    void newRecordDefaults() override;
    QWidget* newRecordFocus() const override;
    void printDocument() override { PrintInvoice(); }

private:
    QWidget* buildHeader();
    QList<frame::StripField> buildStrip();
    QWidget* buildCharges();
    void bindFields();
    void wireSignals();
    void fillLists() override;
    void setDescriptionLanguage();
    void productChosen();
    void lineValuesEdited();
    void chargesEdited();
    void lotLookup();
    bool handleSearchKey(QWidget* control, QKeyEvent* key);
    void showGrossAndNet(db::Currency gross);
    SalesEntry2 entry() const;
    // The strip's line, and the grid's lines as they were added or loaded.
    SalesLine2 stripLine() const;
    QList<SalesLine2> gridLines() const;
    documents::WriteRequest writeRequest() const override;
    std::variant<frame::Refusal, documents::Draft> draft(bool update) const override;

    std::shared_ptr<Cls_Sales2> m_posting;

    // Header.
    ui::DataCombo* m_businessUnit = nullptr;
    QLineEdit* m_partyCode = nullptr;
    ui::DataCombo* m_party = nullptr;
    QDateEdit* m_date = nullptr;
    QDateEdit* m_billDate = nullptr;
    QLineEdit* m_billNo = nullptr;
    QLineEdit* m_supplierCode = nullptr;
    ui::DataCombo* m_supplier = nullptr;
    QLineEdit* m_bilityNo = nullptr;
    QLineEdit* m_employeeCode = nullptr;
    ui::DataCombo* m_employee = nullptr;
    QLineEdit* m_vehicle = nullptr;
    ui::DataCombo* m_broker = nullptr;
    QLineEdit* m_description = nullptr;
    // Line strip.
    QLineEdit* m_productCode = nullptr;
    ui::DataCombo* m_product = nullptr;
    QLineEdit* m_lotNo = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_weight = nullptr;
    QLineEdit* m_rate = nullptr;
    QLineEdit* m_amount = nullptr;
    // Charges and net amounts.
    QLineEdit* m_brokery = nullptr;
    QLineEdit* m_bardana = nullptr;
    QLineEdit* m_commission = nullptr;
    QLineEdit* m_tulai = nullptr;
    QLineEdit* m_bhrti = nullptr;
    QLineEdit* m_loading = nullptr;
    QLineEdit* m_kraya = nullptr;
    QLineEdit* m_gross = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_net = nullptr;
    QLineEdit* m_cash = nullptr;
    QLineEdit* m_freight = nullptr;
    // The gross, net and cash held for the save, and the lines' total: the save writes these, never
    // the boxes' text.
    documents::NetAndCash* m_amounts = nullptr;
    db::Currency m_totalValue;
};

} // namespace sales
