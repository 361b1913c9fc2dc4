#pragma once
// Rewrites the descriptions of a session's inventory documents from a date on, in one transaction;
// for administrators only.
#include "frame/forms/ToolForm.h"

class QDateEdit;
class QLabel;
class QProgressBar;

namespace ui {
class DataCombo;
}

namespace config {

class frm_InventroyRemarksUpdation : public frame::ToolForm {
    Q_OBJECT
public:
    explicit frm_InventroyRemarksUpdation(QWidget* parent = nullptr);

    void PopulateSession();

protected:
    QList<frame::StartCheck> startChecks() const override;
    void firstActivation() override;
    void actionClicked() override;

private:
    void sessionChosen();
    bool administrator() const;

    ui::DataCombo* m_session = nullptr;
    QDateEdit* m_from = nullptr;
    QLabel* m_progressLabel = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace config
