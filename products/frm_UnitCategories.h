#pragma once
// The unit categories that group the units of measure.
#include "frame/forms/MasterForm.h"

class QCheckBox;
class QLineEdit;

namespace products {

class frm_UnitCategories : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_UnitCategories(QWidget* parent = nullptr);

protected:
    void reloadFilters() override;
    QWidget* entryFocus() const override;

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_remarks = nullptr;
    QCheckBox* m_discontinue = nullptr;
};

} // namespace products
