#pragma once
// Unlocks the inventory documents of a date range within the current session, so that back-dated
// documents can be corrected.
#include "frame/forms/ToolForm.h"

class QDateEdit;

namespace config {

class frm_InventoryDateChange : public frame::ToolForm {
    Q_OBJECT
public:
    explicit frm_InventoryDateChange(QWidget* parent = nullptr);

protected:
    QList<frame::StartCheck> startChecks() const override;
    void firstActivation() override;
    void actionClicked() override;

private:
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
};

} // namespace config
