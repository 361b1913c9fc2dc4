#pragma once
// The stock in and stock out voucher: the document form base with a session, business unit, date,
// number, remarks and type over product lines of quantity and weight, one number series for both
// types, saved through the document store and never posted.
#include "documents/KindForm.h"
#include "stock/core/StockVoucher.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
}

namespace stock {

class frm_StockInOut : public documents::KindForm {
    Q_OBJECT
public:
    explicit frm_StockInOut(QWidget* parent = nullptr);

    // Previews the shown voucher, or prints it at once with Auto Print ticked.
    void PrintStockVoucher();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool validateLine() override;
    QStringList stripCells() const override;
    QVariant stripValue() const override;
    void clearLine() override;
    bool stripEmpty() const override;
    void takeBackLine(const QStringList& cells) override;
    void takeBack(const frame::GridLine& line) override;

    frame::BrowseQuery browseQuery() const override;
    void newRecordDefaults() override;
    QWidget* newRecordFocus() const override;
    void printDocument() override { PrintStockVoucher(); }
    void fetchUnlisted(qint64 key) override;

private:
    QWidget* buildHeader();
    QList<frame::StripField> buildStrip();
    void bindFields();
    void fillLists() override;
    StockVoucherEntry entry() const;
    documents::WriteRequest writeRequest() const override;
    std::variant<frame::Refusal, documents::Draft> draft(bool update) const override;

    ui::DataCombo* m_businessUnit = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_description = nullptr;
    QComboBox* m_type = nullptr;
    QLineEdit* m_productCode = nullptr;
    ui::DataCombo* m_product = nullptr;
    frame::CodePicker* m_productPicker = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_weight = nullptr;
};

} // namespace stock
