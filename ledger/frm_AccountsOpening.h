#pragma once
// The opening balances grid: the openings of one session as Detail accounts with a Debit and a
// Credit column; the current session's openings are rewritten here, any session's printed.
#include "frame/core/Navigator.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace ledger {

class frm_AccountsOpening : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Browse, Edit };
    enum Column { ColKey = 0, ColAccountNo = 1, ColTitle = 2, ColDebit = 3, ColCredit = 4 };

    explicit frm_AccountsOpening(QWidget* parent = nullptr);

    // Fills the session list, newest first, and chooses the newest session.
    void FillCombo();
    void LoadOpeningGrid();
    void ComputeOpeningTotals();
    void UpdateOpeningBalances();
    // The checks and loading of the first activation; later activations only place the focus.
    void Form_Activate();

    Mode mode() const { return m_mode; }
    bool activated() const { return m_activated; }
    QString statusText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void sessionChosen();
    void setBrowseButtons();
    void refresh();
    void setMode(Mode mode);
    void editClicked();
    void closeClicked();
    void printClicked();
    void gridClicked(int row, int column);
    void openEditor(int row, int column);
    void hideEditor();
    void editorEnter();
    bool editorKeyRefused(const QString& typed) const;
    int chosenSession() const;
    QString chosenSessionTitle() const;

    QComboBox* m_session = nullptr;
    QCheckBox* m_orderBy = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_editor = nullptr;
    QLineEdit* m_netDebit = nullptr;
    QLineEdit* m_netCredit = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_update = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* m_statusPanel = nullptr;

    Mode m_mode = Mode::Browse;
    frame::NavigationState m_nav;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_activated = false;
    bool m_activationQueued = false;
    bool m_followsSubWindow = false;
    bool m_filling = false;
};

} // namespace ledger
