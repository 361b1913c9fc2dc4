#pragma once
// The areas, each within a region; the region list filters the list and gives a new area its region.
#include "frame/forms/MasterForm.h"

class QCheckBox;
class QLineEdit;

namespace ui {
class DataCombo;
}

namespace parties {

class frm_AreaInfo : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_AreaInfo(QWidget* parent = nullptr);

protected:
    frame::BrowseCondition browseWhere() const override;
    frame::ListQuery listQuery() const override;
    bool loadFilters() override;
    QWidget* entryFocus() const override;
    QWidget* cancelFocus() const override;

private:
    ui::DataCombo* m_region = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_remarks = nullptr;
    QCheckBox* m_discontinue = nullptr;
};

} // namespace parties
