#pragma once
// The products, browsed by category; each new product gets its own stock account under the
// configured stock account, written in the product's own transaction.
#include "frame/forms/MasterForm.h"
#include "platform/db/Keys.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DataCombo;
}

namespace products {

struct StockAccount;

class frm_Product : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_Product(QWidget* parent = nullptr);

protected:
    frame::BrowseCondition browseWhere() const override;
    frame::ListQuery listQuery() const override;
    bool loadFilters() override;
    QWidget* entryFocus() const override;
    void entryOpened(frame::RecordMode mode) override;
    void showRecord() override;
    void refreshList() override;
    void setFieldsEditable(bool editable) override;
    std::optional<frame::Refusal> entryRefusal(frame::RecordMode mode) override;
    frame::WithinWrite writeWithin(frame::MasterWrite write) override;
    std::optional<frame::Refusal> deleteRefusal(qint64 key) override;
    frame::RefusalAnswer answerRefusal(const frame::Refusal& refused) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool accountMayBeUsed();
    std::optional<frame::Refusal> tieRefusal() const;
    StockAccount newAccount() const;
    void chooseAccount(bool afterF1);
    QLineEdit* box(const char* name, int maxLength);

    ui::DataCombo* m_category = nullptr;
    ui::DataCombo* m_unit = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_opening = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_salePrice = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_accountTitle = nullptr;
    QPushButton* m_search = nullptr;
    QCheckBox* m_commission = nullptr;
    QCheckBox* m_discontinue = nullptr;
    bool m_associate = false;    // the user agreed to tie the product to the account that exists
    db::AccountNo m_leaving = 0; // the account the product had before its update or delete
};

} // namespace products
