#pragma once
// The units of measure, each within a unit category chosen in the category list.
#include "frame/forms/MasterForm.h"

class QCheckBox;
class QLineEdit;

namespace ui {
class DataCombo;
}

namespace products {

class frm_UnitsInformation : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_UnitsInformation(QWidget* parent = nullptr);

protected:
    frame::BrowseCondition browseWhere() const override;
    frame::ListQuery listQuery() const override;
    bool loadFilters() override;
    void reloadFilters() override;
    QWidget* entryFocus() const override;
    QWidget* cancelFocus() const override;

private:
    void fillCategories();

    ui::DataCombo* m_group = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_remarks = nullptr;
    QLineEdit* m_scale = nullptr;
    QCheckBox* m_discontinue = nullptr;
};

} // namespace products
