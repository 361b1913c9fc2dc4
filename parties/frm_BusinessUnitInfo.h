#pragma once
// The business units that vouchers, documents and employees name.
#include "frame/forms/MasterForm.h"

class QCheckBox;
class QLineEdit;

namespace parties {

class frm_BusinessUnitInfo : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_BusinessUnitInfo(QWidget* parent = nullptr);

protected:
    frame::ListQuery listQuery() const override;
    QWidget* entryFocus() const override;

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_type = nullptr;
    QLineEdit* m_description = nullptr;
    QCheckBox* m_discontinue = nullptr;
};

} // namespace parties
