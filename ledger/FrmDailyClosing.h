#pragma once
// The daily closing form: ends the current working date and makes the next day the working date.
#include "ledger/DayToolForm.h"

namespace ledger {

class FrmDailyClosing : public DayToolForm {
    Q_OBJECT
public:
    explicit FrmDailyClosing(QWidget* parent = nullptr);

    bool CurrentDateExist() const;
    bool GreaterDateExist() const;

protected:
    void actionClicked() override;
};

} // namespace ledger
