#pragma once
// The revert of the last daily closing: drops the current working date and makes the day before
// current again. No menu item opens it.
#include "ledger/DayToolForm.h"

namespace ledger {

class FrmDailyClosingRevert : public DayToolForm {
    Q_OBJECT
public:
    explicit FrmDailyClosingRevert(QWidget* parent = nullptr);

protected:
    QList<frame::StartCheck> startChecks() const override;
    void actionClicked() override;
};

} // namespace ledger
