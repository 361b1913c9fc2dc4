#pragma once
// The product categories: a proposed code, a Discontinue box and a list in title order.
#include "frame/forms/MasterForm.h"

class QCheckBox;
class QLineEdit;

namespace products {

class frm_CategoryInfo : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_CategoryInfo(QWidget* parent = nullptr);

protected:
    frame::ListQuery listQuery() const override;
    QWidget* entryFocus() const override;
    void entryOpened(frame::RecordMode mode) override;

private:
    QLineEdit* m_code = nullptr;
    QCheckBox* m_discontinue = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_description = nullptr;
};

} // namespace products
