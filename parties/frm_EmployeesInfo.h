#pragma once
// The employees: the users' codes, the salesmen, each with staff group and business unit. A code
// is given once and never again.
#include "frame/forms/MasterForm.h"

#include <QTime>

class QCheckBox;
class QLineEdit;

namespace ui {
class DataCombo;
class DatePicker;
} // namespace ui

namespace parties {

class frm_EmployeesInfo : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_EmployeesInfo(QWidget* parent = nullptr);

    void PopulateStaffGroup();
    void PopulateBusinessUnit();

protected:
    bool loadFilters() override;
    QWidget* entryFocus() const override;
    void entryOpened(frame::RecordMode mode) override;
    void clearFields() override;
    void showRecord() override;
    void setFieldsEditable(bool editable) override;
    frame::WithinWrite writeWithin(frame::MasterWrite write) override;
    std::optional<frame::Refusal> deleteRefusal(qint64 key) override;

private:
    QLineEdit* box(const char* name, int maxLength);

    ui::DataCombo* m_unit = nullptr;
    ui::DataCombo* m_group = nullptr;
    QCheckBox* m_discontinue = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    ui::DatePicker* m_hired = nullptr;
    QTime m_hiredAt; // the time of day the hire date carries
    QLineEdit* m_mobile = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_country = nullptr;
    QLineEdit* m_nic = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_notes = nullptr;
    QLineEdit* m_salary = nullptr;
    QCheckBox* m_salaried = nullptr;
    QCheckBox* m_salesman = nullptr;
    bool m_unitOpen = false; // the unit list may be chosen in Browse until the first entry
};

} // namespace parties
