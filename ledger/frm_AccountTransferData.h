#pragma once
// Moves the ledger entries of one account to another within a session and dates; between two party
// accounts the from party's inventory documents go along.
#include <QWidget>

class QLineEdit;
class QPushButton;
class QStatusBar;

namespace ui {
class DataCombo;
class DatePicker;
} // namespace ui

namespace ledger {

namespace toolwindows {
class AccountPair;
}

class frm_AccountTransferData : public QWidget {
    Q_OBJECT
public:
    explicit frm_AccountTransferData(QWidget* parent = nullptr);

    void PopulateSession();
    void PopulateAccounts();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void activateForm();
    void dateFromChanged();
    void transferClicked();
    QString accountText(const QLineEdit* number, const ui::DataCombo* title) const;

    ui::DataCombo* m_session = nullptr;
    QLineEdit* m_number = nullptr;
    ui::DataCombo* m_title = nullptr;
    QLineEdit* m_numberTo = nullptr;
    ui::DataCombo* m_titleTo = nullptr;
    ui::DatePicker* m_dateFrom = nullptr;
    ui::DatePicker* m_dateTo = nullptr;
    QPushButton* m_transfer = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_status = nullptr;
    toolwindows::AccountPair* m_from = nullptr;
    toolwindows::AccountPair* m_to = nullptr;
    bool m_activated = false;
    bool m_activationQueued = false;
    bool m_followsSubWindow = false;
};

} // namespace ledger
