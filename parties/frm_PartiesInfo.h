#pragma once
// The parties, browsed by area and sector; each new party gets its own ledger account under its
// type's account, written in the party's own transaction.
#include "frame/forms/MasterForm.h"
#include "platform/db/Keys.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ui {
class DataCombo;
class DatePicker;
} // namespace ui

namespace parties {

struct PartyAccount;

class frm_PartiesInfo : public frame::MasterForm {
    Q_OBJECT
public:
    explicit frm_PartiesInfo(QWidget* parent = nullptr);

    // Fills the sector list with the active sectors of the chosen area and chooses the first.
    void PopulateSector();

protected:
    frame::BrowseCondition browseWhere() const override;
    frame::ListQuery listQuery() const override;
    bool loadFilters() override;
    QWidget* entryFocus() const override;
    void entryOpened(frame::RecordMode mode) override;
    void clearFields() override;
    void showRecord() override;
    void setFieldsEditable(bool editable) override;
    std::optional<frame::Refusal> entryRefusal(frame::RecordMode mode) override;
    frame::WithinWrite writeWithin(frame::MasterWrite write) override;
    std::optional<frame::Refusal> deleteRefusal(qint64 key) override;
    frame::RefusalAnswer answerRefusal(const frame::Refusal& refused) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void proposeAccount();
    PartyAccount newAccount() const;
    QLineEdit* box(const char* name, int maxLength);

    ui::DataCombo* m_area = nullptr;
    ui::DataCombo* m_sector = nullptr;
    ui::DataCombo* m_type = nullptr;
    QComboBox* m_showIn = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_urdu = nullptr;
    ui::DatePicker* m_date = nullptr;
    QComboBox* m_business = nullptr;
    QLineEdit* m_mobile = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_country = nullptr;
    QLineEdit* m_nic = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_notes = nullptr;
    QLineEdit* m_remarks = nullptr;
    QCheckBox* m_discontinue = nullptr;
    bool m_associate = false;    // the user agreed to share an account that exists
    db::AccountNo m_leaving = 0; // the account of the party being deleted
};

} // namespace parties
