#pragma once
// Moves every transaction of one date to another date of the current session: hand-entered
// vouchers, inventory documents with their posted vouchers, or both.
#include <QWidget>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace ledger {

class frm_AccountDateChange : public QWidget {
    Q_OBJECT
public:
    explicit frm_AccountDateChange(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void activateForm();
    void changeClicked();

    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QRadioButton* m_accounts = nullptr;
    QRadioButton* m_inventory = nullptr;
    QRadioButton* m_both = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_status = nullptr;
    bool m_activated = false;
    bool m_activationQueued = false;
    bool m_followsSubWindow = false;
};

} // namespace ledger
