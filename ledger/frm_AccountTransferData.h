#pragma once
// Moves the ledger entries of one account to another within a session and dates; between two party
// accounts the from party's inventory documents go along.
#include "frame/forms/ToolForm.h"

class QLineEdit;

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
class DatePicker;
} // namespace ui

namespace ledger {


class frm_AccountTransferData : public frame::ToolForm {
    Q_OBJECT
public:
    explicit frm_AccountTransferData(QWidget* parent = nullptr);

    void PopulateSession();
    void PopulateAccounts();

protected:
    QList<frame::StartCheck> startChecks() const override;
    void firstActivation() override;
    void actionClicked() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void dateFromChanged();
    QString accountText(const QLineEdit* number, const ui::DataCombo* title) const;

    ui::DataCombo* m_session = nullptr;
    QLineEdit* m_number = nullptr;
    ui::DataCombo* m_title = nullptr;
    QLineEdit* m_numberTo = nullptr;
    ui::DataCombo* m_titleTo = nullptr;
    ui::DatePicker* m_dateFrom = nullptr;
    ui::DatePicker* m_dateTo = nullptr;
    frame::CodePicker* m_from = nullptr;
    frame::CodePicker* m_to = nullptr;
};

} // namespace ledger
