#pragma once
// Moves every transaction of one date to another date of the current session: hand-entered
// vouchers, inventory documents with their posted vouchers, or both.
#include "frame/forms/ToolForm.h"

class QDateEdit;
class QRadioButton;

namespace ledger {

class frm_AccountDateChange : public frame::ToolForm {
    Q_OBJECT
public:
    explicit frm_AccountDateChange(QWidget* parent = nullptr);

protected:
    QList<frame::StartCheck> startChecks() const override;
    void firstActivation() override;
    void actionClicked() override;

private:
    void buildControls();

    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QRadioButton* m_accounts = nullptr;
    QRadioButton* m_inventory = nullptr;
    QRadioButton* m_both = nullptr;
};

} // namespace ledger
