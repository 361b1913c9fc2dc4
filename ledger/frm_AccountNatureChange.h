#pragma once
// Turns a General account without child accounts into a Detail account, so that it can take
// postings. No menu item opens it.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace ui {
class DataCombo;
}

namespace ledger {

namespace toolwindows {
class AccountPair;
}

class frm_AccountNatureChange : public QWidget {
    Q_OBJECT
public:
    explicit frm_AccountNatureChange(QWidget* parent = nullptr);

    void PopulateAccounts();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void InitNatureChange();
    void activateForm();
    void changeClicked();
    QString accountText() const;

    QLineEdit* m_number = nullptr;
    ui::DataCombo* m_title = nullptr;
    QComboBox* m_nature = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_status = nullptr;
    toolwindows::AccountPair* m_account = nullptr;
    bool m_activated = false;
    bool m_activationQueued = false;
    bool m_followsSubWindow = false;
};

} // namespace ledger
