#pragma once
// The revert of the last daily closing: drops the current working date and makes the day before
// current again. No menu item opens it.
#include <QWidget>

class QDateEdit;
class QPushButton;

namespace ledger {

class FrmDailyClosingRevert : public QWidget {
    Q_OBJECT
public:
    explicit FrmDailyClosingRevert(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void loadForm();
    void activateForm();
    void okClicked();

    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_activated = false;
    bool m_activationQueued = false;
    bool m_followsSubWindow = false;
};

} // namespace ledger
