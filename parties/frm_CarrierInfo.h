#pragma once
// The carriers (transporters) of the inventory documents, with record buttons and a painted list row.
#include "frame/forms/MasterForm.h"

class QComboBox;
class QLineEdit;

namespace parties {

class frm_CarrierInfo : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_CarrierInfo(QWidget* parent = nullptr);

protected:
    bool loadFilters() override;
    QWidget* entryFocus() const override;
    void entryOpened(frame::RecordMode mode) override;

private:
    QLineEdit* m_code = nullptr;
    QLineEdit* m_carrier = nullptr;
    QComboBox* m_company = nullptr;
    QLineEdit* m_contact = nullptr;
    QLineEdit* m_ntn = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_description = nullptr;
};

} // namespace parties
