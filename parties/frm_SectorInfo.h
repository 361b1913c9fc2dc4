#pragma once
// The sectors, each within an area; the region and area lists cascade and filter the list.
#include "frame/forms/MasterForm.h"

class QCheckBox;
class QLineEdit;

namespace ui {
class DataCombo;
}

namespace parties {

class frm_SectorInfo : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_SectorInfo(QWidget* parent = nullptr);

protected:
    frame::BrowseCondition browseWhere() const override;
    frame::ListQuery listQuery() const override;
    bool loadFilters() override;
    QWidget* entryFocus() const override;
    QWidget* cancelFocus() const override;

private:
    void fillAreas();

    ui::DataCombo* m_region = nullptr;
    ui::DataCombo* m_area = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_remarks = nullptr;
    QCheckBox* m_discontinue = nullptr;
};

} // namespace parties
