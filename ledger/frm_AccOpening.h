#pragma once
// The single-account opening window: sets one account's opening in the current session at a time.
#include "frame/forms/ToolForm.h"
#include "platform/db/Keys.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
}

namespace ledger {

class frm_AccOpening : public frame::ToolForm {
    Q_OBJECT
public:
    explicit frm_AccOpening(QWidget* parent = nullptr);

    // Fills the title list with the Detail accounts that are not discontinued, by title.
    void PopulateAccounts();
    void UpdateAccountOpening();

protected:
    QList<frame::StartCheck> startChecks() const override;
    void firstActivation() override;
    void laterActivation() override;
    QWidget* firstFocus() const override;
    void actionClicked() override;
    void enterPressed(QWidget* control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void makePicker();
    void titleChanged();
    void leaveTitleList();
    void clearEntry();
    void printClicked();
    db::AccountNo chosenAccount() const;
    bool amountKeyRefused(const QString& typed) const;

    QLineEdit* m_number = nullptr;
    ui::DataCombo* m_title = nullptr;
    QLineEdit* m_balance = nullptr;
    QLabel* m_current = nullptr;
    QLabel* m_new = nullptr;
    std::optional<qint64> m_seenChanges; // the chosen account's opening row's count as read
    QPushButton* m_print = nullptr;
    frame::CodePicker* m_picker = nullptr; // the number box and the title list
};

} // namespace ledger
