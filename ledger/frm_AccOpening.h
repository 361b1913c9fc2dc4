#pragma once
// The single-account opening window: sets one account's opening in the current session at a time.
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace ledger {

class frm_AccOpening : public QWidget {
    Q_OBJECT
public:
    explicit frm_AccOpening(QWidget* parent = nullptr);

    // Fills the title list with the Detail accounts that are not discontinued, by title.
    void PopulateAccounts();
    void UpdateAccountOpening();
    // The checks and loading of the first activation; later activations only place the focus.
    void Form_Activate();

    bool activated() const { return m_activated; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void numberTyped(const QString& text);
    void titleChanged();
    void chooseAccount(int accountNo);
    void searchNumber();
    void searchTitle();
    void leaveTitleList();
    void clearEntry();
    void printClicked();
    int chosenAccount() const;
    bool amountKeyRefused(const QString& typed) const;
    static QString searchChoice();

    QLineEdit* m_number = nullptr;
    QComboBox* m_title = nullptr;
    QLineEdit* m_balance = nullptr;
    QLabel* m_current = nullptr;
    QLabel* m_new = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* m_statusPanel = nullptr;

    double m_storedOpening = 0;
    bool m_activated = false;
    bool m_activationQueued = false;
    bool m_followsSubWindow = false;
    bool m_typingNumber = false;
};

} // namespace ledger
