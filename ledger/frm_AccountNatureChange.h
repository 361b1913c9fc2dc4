#pragma once
// Turns a General account without child accounts into a Detail account, so that it can take
// postings. No menu item opens it.
#include "frame/forms/ToolForm.h"

class QComboBox;
class QLineEdit;

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
}

namespace ledger {


class frm_AccountNatureChange : public frame::ToolForm {
    Q_OBJECT
public:
    explicit frm_AccountNatureChange(QWidget* parent = nullptr);

    void PopulateAccounts();

protected:
    QList<frame::StartCheck> startChecks() const override;
    void actionClicked() override;

private:
    void buildControls();
    void InitNatureChange();
    QString accountText() const;

    QLineEdit* m_number = nullptr;
    ui::DataCombo* m_title = nullptr;
    QComboBox* m_nature = nullptr;
    frame::CodePicker* m_account = nullptr;
};

} // namespace ledger
