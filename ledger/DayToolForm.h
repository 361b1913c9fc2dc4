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

    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
};

} // namespace ledger
