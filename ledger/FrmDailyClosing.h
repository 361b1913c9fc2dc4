#pragma once
// The daily closing form: ends the current working date and makes the next day the working date.
#include <QWidget>

class QDateEdit;
class QPushButton;

namespace ledger {

class FrmDailyClosing : public QWidget {
    Q_OBJECT
public:
    explicit FrmDailyClosing(QWidget* parent = nullptr);

    bool CurrentDateExist() const;
    bool GreaterDateExist() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void loadForm();
    void okClicked();

    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace ledger
