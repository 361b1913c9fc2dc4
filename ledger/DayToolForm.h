#pragma once
// What the daily closing and its revert share: the two dates (disabled), Ok and Cancel, in a
// window of their size, with Cancel the default button: Enter away from the buttons cancels.
#include "frame/forms/ToolForm.h"

class QDateEdit;

namespace ledger {

class DayToolForm : public frame::ToolForm {
    Q_OBJECT
protected:
    DayToolForm(const QString& name, const QString& caption, QWidget* parent);

    void enterPressed(QWidget* control) override;

    // The confirmation before the day is changed: true on Yes.
    static bool confirmed(const QString& question, bool critical);
    // A refusal the closing answered after it ran: told, the window stays.
    static void refused(const QString& message, bool critical);
    // The day's change is committed: the settings are reloaded (a failure there does not undo it,
    // the user only learns of it), the congratulation shown and the window closed.
    void dayChanged(const QString& reloadFailure, const QString& congratulation);

    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
};

} // namespace ledger
