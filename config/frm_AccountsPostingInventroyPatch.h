#pragma once
// Re-posts the purchase and sales documents of a session from a date on: by date under
// daily-closing posting, else document by document, in one transaction.
#include "config/SessionToolForm.h"

namespace config {

class frm_AccountsPostingInventroyPatch : public SessionToolForm {
    Q_OBJECT
public:
    explicit frm_AccountsPostingInventroyPatch(QWidget* parent = nullptr);

protected:
    void firstActivation() override;
    void actionClicked() override;
};

} // namespace config
