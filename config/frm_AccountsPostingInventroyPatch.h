#pragma once
// Re-posts the purchase and sales documents of a session from a date on: by date under
// daily-closing posting, else document by document, in one transaction.
#include "frame/forms/ToolForm.h"

class QDateEdit;
class QLabel;
class QProgressBar;

namespace ui {
class DataCombo;
}

namespace config {

class frm_AccountsPostingInventroyPatch : public frame::ToolForm {
    Q_OBJECT
public:
    explicit frm_AccountsPostingInventroyPatch(QWidget* parent = nullptr);

    void PopulateSession();

protected:
    QList<frame::StartCheck> startChecks() const override;
    void firstActivation() override;
    void actionClicked() override;

private:
    void sessionChosen();

    ui::DataCombo* m_session = nullptr;
    QDateEdit* m_from = nullptr;
    QLabel* m_progressLabel = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace config
