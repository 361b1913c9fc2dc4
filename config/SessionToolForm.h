#pragma once
// A maintenance tool over one session's documents from a date on: the session list, the From date
// that follows the session chosen, and a progress label and bar that the run reports to.
#include "config/core/InventoryPatch.h"
#include "frame/forms/ToolForm.h"

#include <optional>

class QDateEdit;
class QLabel;
class QProgressBar;

namespace ui {
class DataCombo;
}

namespace config {

class SessionToolForm : public frame::ToolForm {
    Q_OBJECT
public:
    void PopulateSession();

protected:
    // `sessions` lists the sessions offered (SessionID, SessionTitle), newest first.
    SessionToolForm(frame::FormSpec spec, frame::ToolSpec tool, QString sessions, QWidget* parent);

    QList<frame::StartCheck> startChecks() const override;
    // The status text, the sessions and the From date, as every activation sets them up.
    void setUpSession();
    // The session chosen; nothing after saying that none is.
    std::optional<int> chosenSession();
    QDate fromDate() const;
    // Shows the run's progress and lets the window repaint.
    PatchProgress progress();

private:
    void sessionChosen();

    QString m_sessions;
    ui::DataCombo* m_session = nullptr;
    QDateEdit* m_from = nullptr;
    QLabel* m_progressLabel = nullptr;
    QProgressBar* m_progress = nullptr;
};

} // namespace config
