#pragma once
// The trading voucher window: one product bought from one party and sold straight on to another, with
// both rates, the values worked out from them, the freight and the difference; saved, changed and
// deleted together with its "TV-" voucher in one transaction, browsed, searched and printed as its
// posted voucher. The document form base with a header of fixed fields and no lines.
#include "documents/KindForm.h"
#include "trading/core/Cls_Sales3.h"
#include "trading/core/TradingVoucher.h"

class QDateEdit;
class QKeyEvent;
class QLineEdit;

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
}

namespace trading {

class frm_DPS : public documents::KindForm {
    Q_OBJECT
public:
    explicit frm_DPS(QWidget* parent = nullptr);

    // Recomputes the purchase value, the sale value and the difference from the boxes.
    void ComputeTradingAmounts();
    // Prints (or previews) the shown voucher's posted voucher.
    void PrintTradingVoucher();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // No lines: the strip hooks have nothing to do.
    bool validateLine() override { return false; }
    QStringList stripCells() const override { return {}; }
    void clearLine() override {}
    bool stripEmpty() const override { return true; }
    void takeBackLine(const QStringList&) override {}

    frame::BrowseQuery browseQuery() const override;
    void showHeader() override;
    void newRecordDefaults() override;
    QWidget* newRecordFocus() const override;
    void entryStarted(frame::RecordMode mode) override;
    void cancelled() override;
    void printDocument() override { PrintTradingVoucher(); }

private:
    static bool freightRefuses(const QLineEdit* box, const QKeyEvent* key);
    QWidget* buildHeader();
    QWidget* buildDeal(QWidget* parent);
    void bindFields();
    void makePickers();
    void fillLists() override;
    TradingEntry entry() const;
    documents::WriteRequest writeRequest() const override;
    std::variant<frame::Refusal, documents::Draft> draft(bool update) const override;

    mutable Cls_Sales3 m_posting; // its last failure is kept for the message

    // Header.
    QDateEdit* m_date = nullptr;
    ui::DataCombo* m_businessUnit = nullptr;
    QDateEdit* m_billDate = nullptr;
    QLineEdit* m_billNo = nullptr;
    QLineEdit* m_employeeCode = nullptr;
    ui::DataCombo* m_employee = nullptr;
    QLineEdit* m_vehicle = nullptr;
    QLineEdit* m_description = nullptr;
    // The deal.
    QLineEdit* m_productCode = nullptr;
    ui::DataCombo* m_product = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_weight = nullptr;
    QLineEdit* m_purchaseCode = nullptr;
    ui::DataCombo* m_purchaseParty = nullptr;
    QLineEdit* m_purchaseRate = nullptr;
    QLineEdit* m_purchaseAmount = nullptr;
    QLineEdit* m_salesCode = nullptr;
    ui::DataCombo* m_salesParty = nullptr;
    QLineEdit* m_salesRate = nullptr;
    QLineEdit* m_salesAmount = nullptr;
    QLineEdit* m_freight = nullptr;
    QLineEdit* m_difference = nullptr;

    frame::CodePicker* m_purchasePicker = nullptr;
    frame::CodePicker* m_salesPicker = nullptr;
    frame::CodePicker* m_employeePicker = nullptr;
    frame::CodePicker* m_productPicker = nullptr;
};

} // namespace trading
