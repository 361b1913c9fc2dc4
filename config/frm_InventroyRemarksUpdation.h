#pragma once
// Rewrites the descriptions of a session's inventory documents from a date on, in one transaction;
// for administrators only.
#include "config/SessionToolForm.h"

namespace config {

class frm_InventroyRemarksUpdation : public SessionToolForm {
    Q_OBJECT
public:
    explicit frm_InventroyRemarksUpdation(QWidget* parent = nullptr);

protected:
    void firstActivation() override;
    void actionClicked() override;

private:
    bool administrator() const;
};

} // namespace config
