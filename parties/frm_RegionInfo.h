#pragma once
// The regions: the top of the sales geography.
#include "frame/forms/MasterForm.h"

class QCheckBox;
class QLineEdit;

namespace parties {

class frm_RegionInfo : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_RegionInfo(QWidget* parent = nullptr);

protected:
    QWidget* entryFocus() const override;

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_remarks = nullptr;
    QCheckBox* m_discontinue = nullptr;
};

} // namespace parties
